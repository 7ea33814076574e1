#pragma once
// What decoders tell of damage only in their log: the lines a decoder logs as errors, and the line in which
// the H.264 decoder tells of pictures missing from its stream (which it logs as a detail).
#include <atomic>

extern "C" {
#include <libavcodec/avcodec.h>
}

/// The count of a decoder's reports of damage.
struct TDecoderReports {
  std::atomic<int> Count { 0 };
};

/// Counts ADecoder's reports of damage into AReports from now on, also those of its threads: the decoder's
/// opaque is taken for it. nullptr stops counting for the contexts made from ADecoder from then on; a
/// decoder with threads counts for the last time when it is flushed.
void ReportDamageTo(AVCodecContext* ADecoder, TDecoderReports* AReports);

/// Counts a line FFmpeg logs (AObject the object logging it, ALevel and AFormat the line's level and
/// format) when AObject is a codec context given a count by ReportDamageTo and the line tells of damage.
void CountDecoderReport(void* AObject, int ALevel, const char* AFormat);
