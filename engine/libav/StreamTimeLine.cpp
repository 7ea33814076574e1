/*
 * Puts every timed stream's start into AV_TIME_BASE units, finds how far a stream starts beyond a
 * gap longer than LongestFilledGap, and measures the file with such streams moved back to the
 * earliest start.
 */
#include "engine/libav/StreamTimeLine.h"

#include <algorithm>

#include "engine/libav/AVUtilStubs.h"

bool IsTimedStream(const AVStream* AStream) {
  const AVMediaType Type = AStream->codecpar->codec_type;
  return (Type == AVMEDIA_TYPE_AUDIO || Type == AVMEDIA_TYPE_VIDEO) && !(AStream->disposition & AV_DISPOSITION_ATTACHED_PIC);
}

Int64 StreamStart(const AVStream* AStream) {
  if (AStream->start_time == AV_NOPTS_VALUE) return AV_NOPTS_VALUE;
  return LibAVUtil.av_rescale_q(AStream->start_time, AStream->time_base, AV_TIME_BASE_Q);
}

Int64 LeadBeyondGap(const AVFormatContext* AFile, const AVStream* AStream) {
  const Int64 Start = StreamStart(AStream);
  if (!IsTimedStream(AStream) || Start == AV_NOPTS_VALUE) return 0;
  Int64 Earliest = Start;
  for (unsigned I = 0; I < AFile->nb_streams; ++I) {
    const AVStream* Other = AFile->streams[I];
    // The stream itself is among AFile's streams, so Earliest never exceeds Start and the lead is
    // never negative.
    if (const Int64 OtherStart = StreamStart(Other); IsTimedStream(Other) && OtherStart != AV_NOPTS_VALUE)
      Earliest = std::min(Earliest, OtherStart);
  }
  // With video at 0 s, sound starting at 90 s leads by 90,000,000 µs; sound at 30 s gives 0.
  return Start - Earliest > LongestFilledGap ? Start - Earliest : 0;
}

Int64 TimeLineDuration(const AVFormatContext* AFile) {
  Int64 Earliest = AV_NOPTS_VALUE;
  Int64 Latest = AV_NOPTS_VALUE;
  bool Moved = false;
  for (unsigned I = 0; I < AFile->nb_streams; ++I) {
    const AVStream* Stream = AFile->streams[I];
    const Int64 Start = StreamStart(Stream);
    if (!IsTimedStream(Stream) || Start == AV_NOPTS_VALUE) continue;
    // One timed stream of unknown length makes the whole result the file's own duration.
    if (Stream->duration == AV_NOPTS_VALUE || Stream->duration <= 0) return AFile->duration;
    const Int64 Lead = LeadBeyondGap(AFile, Stream);
    Moved = Moved || Lead > 0;
    const Int64 Placed = Start - Lead;
    const Int64 End = Placed + LibAVUtil.av_rescale_q(Stream->duration, Stream->time_base, AV_TIME_BASE_Q);
    Earliest = Earliest == AV_NOPTS_VALUE ? Placed : std::min(Earliest, Placed);
    Latest = Latest == AV_NOPTS_VALUE ? End : std::max(Latest, End);
  }
  // With video at 0 s lasting 10 s and sound at 90 s lasting 10 s, the sound is placed at 0 s,
  // giving 10 s.
  return Moved ? Latest - Earliest : AFile->duration;
}
