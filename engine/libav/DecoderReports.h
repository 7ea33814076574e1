#pragma once
// What decoders tell beside their answers: of damage only in their log (the lines a decoder logs as errors,
// and the line in which the H.264 decoder tells of pictures missing from its stream, which it logs as a
// detail), and of memory that refused them a picture's or a sound's buffer.
#include <atomic>

extern "C" {
#include <libavcodec/avcodec.h>
}

/// What a decoder tells beside its answers, from any of its threads: the count of its reports of damage,
/// and whether memory refused a buffer it asked for (it may then give no frame and no error).
struct TDecoderReports {
  std::atomic<int> Count { 0 };
  std::atomic<bool> MemoryRefused { false };
};

/// Counts ADecoder's reports of damage and notes the buffers memory refuses it into AReports from now on,
/// also those of its threads: the decoder's opaque and buffer function are taken for it (before it opens, for
/// its threads to have them). nullptr stops reporting for the contexts made from ADecoder from then on; a
/// decoder with threads reports for the last time when it is flushed.
void ReportDamageTo(AVCodecContext* ADecoder, TDecoderReports* AReports);

/// Counts a line FFmpeg logs (AObject the object logging it, ALevel and AFormat the line's level and
/// format) when AObject is a codec context given a count by ReportDamageTo and the line tells of damage.
void CountDecoderReport(void* AObject, int ALevel, const char* AFormat);
