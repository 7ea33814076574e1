#pragma once
// One input stream in the working tables of a transcoder run.
#include <deque>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/libav/DecoderReports.h"
#include "engine/transcode/TStreamLoss.h"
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
  Int64 start { 0 };                      // wall-clock time of the set-up, for rate emulation
  Int64 next_pts { AV_NOPTS_VALUE };
  Int64 pts { 0 };
  Int64 ts_shift { 0 };                   // µs taken off the stream's times: the discontinuities continued across
  bool lead_taken { false };              // ts_shift holds the stream's lead over its file's other streams
  bool is_start { true };                 // no audio sync correction happened yet
  bool showed_multi_packet_warning { false };
  bool decoder_flushed { false };         // flushed at the end of its file in join mode
  int packets_read { 0 };                 // packets the run read of it for an output
  bool start_stated { false };            // the file states where the stream starts, rather than a start given it
  bool lead_counted { false };            // its first packet read for an output was measured against its stated start
  TStreamLoss loss;                       // what of its time the file holds and the decoded frames show (µs, the run's time line)
  TDecoderReports reports;                // what its decoder told of damage in its log, and of memory refused
  int reports_noted { 0 };                // of those, the ones counted into loss
  std::deque<Int64> sent_times;           // the times of the packets sent to its decoder last, as many as it has threads and one
};
