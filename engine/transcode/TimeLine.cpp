// The time line of a transcoder run's input streams: the task's offsets and scales, and the discontinuities
// a stream's time stamps make (a jump inside a stream, streams that start far apart), which the output
// continues across instead of filling them with copies of a picture or with silence.
#include <algorithm>
#include <cstdlib>

#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/StreamTimeLine.h"
#include "engine/task/FFmpeg.h"
#include "engine/transcode/TTranscoder.h"
#include "platform/base/SysUtils.h"

void TTranscoder::AdjustTimestamps(TAVInputStream& AIst, int AFile, AVPacket* APacket) {
  const AVRational TimeBase = AIst.st->time_base;
  if (!AIst.lead_taken) {
    // A sound that starts hours after the file's pictures starts the sound-only output.
    AIst.ts_shift = LeadBeyondGap(FTask.Finput_files[AFile]->Context, AIst.st);
    AIst.lead_taken = true;
  }
  const Int64 Offset = LibAVUtil.av_rescale_q(FTask.Finput_files_ts_offset[AFile] - AIst.ts_shift, AV_TIME_BASE_Q, TimeBase);
  if (APacket->dts != AV_NOPTS_VALUE) APacket->dts += Offset;
  if (APacket->pts != AV_NOPTS_VALUE) APacket->pts += Offset;
  if (AIst.index < TCustomFFmpeg::MaxStreams) {
    if (const double Scale = FTask.Finput_files_ts_scale[AFile][AIst.index]; Scale != 0) {
      if (APacket->pts != AV_NOPTS_VALUE) APacket->pts = Round(double(APacket->pts) * Scale);
      if (APacket->dts != AV_NOPTS_VALUE) APacket->dts = Round(double(APacket->dts) * Scale);
    }
  }
  // A stream a demuxer found only after the others' clock was set may bring its first time stamp from before
  // the wrap of the clock that the others set: it reads as a whole clock period later than it plays.
  if (AIst.next_pts == AV_NOPTS_VALUE && APacket->dts != AV_NOPTS_VALUE && AIst.st->pts_wrap_bits < 63) {
    const Int64 Period = Int64(1) << AIst.st->pts_wrap_bits;
    if (!NearAnotherClock(AIst, LibAVUtil.av_rescale_q(APacket->dts, TimeBase, AV_TIME_BASE_Q), LongestFilledGap) &&
        NearAnotherClock(AIst, LibAVUtil.av_rescale_q(APacket->dts - Period, TimeBase, AV_TIME_BASE_Q), LongestFilledGap)) {
      APacket->dts -= Period;
      if (APacket->pts != AV_NOPTS_VALUE) APacket->pts -= Period;
    }
  }
  if (APacket->dts == AV_NOPTS_VALUE || AIst.next_pts == AV_NOPTS_VALUE || S.Fcopy_ts) return;
  const AVFormatContext* Input = FTask.Finput_files[AFile]->Context;
  const Int64 Dts = LibAVUtil.av_rescale_q(APacket->dts, TimeBase, AV_TIME_BASE_Q);
  const Int64 Delta = Dts - AIst.next_pts;
  if (Input->iformat->flags & AVFMT_TS_DISCONT) {
    // A format whose clock may jump anywhere (a broadcast): every stream of the file follows the jump. A
    // stream that jumps to where another stream's clock runs left a stretch without packets (a damaged start
    // whose data its demuxer joined to one packet, a pause): the clock did not jump, and its pictures keep
    // their time.
    if (std::llabs(Delta) <= Int64(S.Fdts_delta_threshold * 1000000) && Dts + 1 >= AIst.pts) return;
    if (Delta > 0 && IsTimedStream(AIst.st) && NearAnotherClock(AIst, Dts, Int64(S.Fdts_delta_threshold * 1000000))) return;
    FTask.Finput_files_ts_offset[AFile] -= Delta;
    if (S.Fverbose > 2)
      FTask.Log(llVerbose, Format("timestamp discontinuity %d, new offset= %d", Delta, FTask.Finput_files_ts_offset[AFile]));
  } else {
    // Elsewhere the jumps are the stream's own (a splice, a clock that jumped): each stream follows its own.
    if (std::llabs(Delta) <= LongestFilledGap || !IsTimedStream(AIst.st) || NearAnotherClock(AIst, Dts, LongestFilledGap)) return;
    AIst.ts_shift += Delta;
    if (S.Fverbose > 2)
      FTask.Log(llVerbose, Format("stream #%d.%d: timestamp discontinuity %d", AIst.file_index, AIst.index, Delta));
  }
  const Int64 Shift = LibAVUtil.av_rescale_q(Delta, AV_TIME_BASE_Q, TimeBase);
  APacket->dts -= Shift;
  if (APacket->pts != AV_NOPTS_VALUE) APacket->pts -= Shift;
}

bool TTranscoder::NearAnotherClock(const TAVInputStream& AIst, Int64 ATime, Int64 AReach) const {
  const TAVInputFile& File = Finput_file_table[AIst.file_index];
  for (int I = 0; I < File.nb_streams; ++I) {
    const TAVInputStream& Other = *Fist_table[File.ist_index + I];
    if (&Other != &AIst && IsTimedStream(Other.st) && Other.next_pts != AV_NOPTS_VALUE && std::llabs(ATime - Other.next_pts) <= AReach)
      return true;
  }
  return false;
}
