#pragma once
// One input stream in the working tables of a transcoder run.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/transcode/TTimeCoverage.h"
#include "platform/base/Types.h"

/// A stream of an input file as a run uses it: its decoder, whether anything reads it, and its clock in
/// microseconds (the time of the frame being handled and of the one expected next).
struct TAVInputStream {
  AVCodecContext* dec() const { return dec_slot ? *dec_slot : nullptr; }

  int file_index { 0 };
  int index { 0 };                        // stream number in its file
  AVStream* st { nullptr };
  AVCodecContext** dec_slot { nullptr };  // the file's decoder context of the stream; empty once freed
  bool discard { true };                  // no output stream takes it (yet)
  bool decoding_needed { false };
  bool decoder_open { false };
  bool memory_failed { false };           // memory refused a buffer its decoder asked for
  Int64 start { 0 };                      // wall-clock time of the set-up, for rate emulation
  Int64 next_pts { AV_NOPTS_VALUE };
  Int64 pts { 0 };
  Int64 ts_shift { 0 };                   // µs taken off the stream's times: the discontinuities continued across
  bool lead_taken { false };              // ts_shift holds the stream's lead over its file's other streams
  bool is_start { true };                 // no audio sync correction happened yet
  bool showed_multi_packet_warning { false };
  bool decoder_flushed { false };         // flushed at the end of its file in join mode
  int packets_read { 0 };                 // packets the run read of it for an output
  // What of the stream's time the run read and decoded (µs, the run's time line): the packets read for an
  // output and the stretches between them whose data the file lost, against what the decoded frames show.
  TTimeCoverage read_time;
  TTimeCoverage decoded_time;
  // Stretches without packets after a packet that holds more of the stream's bytes than its own time takes:
  // lost where no packet read later (a picture shown before those decoded first) covers them.
  TTimeCoverage folded_time;
  Int64 read_end { AV_NOPTS_VALUE };      // the latest end of a packet read
  Int64 read_end_byte { -1 };             // the file position after that packet, -1 = unknown
  Int64 file_bytes_then { 0 };            // the file's packet bytes read up to that packet, itself included
  Int64 read_bytes { 0 };                 // bytes of the packets read of it, but the last one's
  Int64 last_size { 0 };                  // bytes of the packet read last
  Int64 last_span { 0 };                  // how long it lasts (µs)
  // Whether the file, not the decoder, lost some of the stream: a packet the decoder refused or the demuxer
  // marked as corrupt, or a stretch of data no packet came from.
  bool damage_seen { false };
};
