#include "engine/libav/KeyFrameSeek.h"

#include <algorithm>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVHandles.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"

namespace {

/// How long after its packet's decoding time a picture of AStream is shown when its packets carry no time
/// of their own (AVI): a decoder that reorders pictures gives each out as many frames later as it holds
/// back, stamped with the time of the packet it was given then.
Int64 HeldBack(const AVStream* AStream) {
  const Int64 Frame = LibAVUtil.av_rescale_q(FrameStep(AStream->r_frame_rate), AV_TIME_BASE_Q, AStream->time_base);
  return Int64(std::max(AStream->codecpar->video_delay, 0)) * Frame;
}

/// Whether reading on from the reader's place gives AStream a key frame shown at or before ALatest. Reading
/// stops at the first key frame of the stream, at a packet of it decoded after ALatest (every later one is
/// decoded later still, and no picture is shown before it is decoded) or at the end.
bool LeadsToKeyFrame(AVFormatContext* AContext, int AStream, Int64 ALatest) {
  const TAVPacketHandle Packet(LibAVCodec.av_packet_alloc());
  if (!Packet) return false;
  const Int64 Held = HeldBack(AContext->streams[AStream]);
  for (;;) {
    if (InterruptAsked(AContext)) return false;
    const int Read = LibAVFormat.av_read_frame(AContext, Packet);
    if (Read == AVERROR(EAGAIN)) continue;
    if (Read < 0) return false;
    const bool Ours = Packet->stream_index == AStream;
    const bool Key = Packet->flags & AV_PKT_FLAG_KEY;
    const Int64 Shown = Packet->pts != AV_NOPTS_VALUE   ? Packet->pts
                        : Packet->dts != AV_NOPTS_VALUE ? Packet->dts + Held
                                                        : AV_NOPTS_VALUE;
    const Int64 Decoded = Packet->dts;
    LibAVCodec.av_packet_unref(Packet);
    if (!Ours) continue;
    if (Key) return Shown == AV_NOPTS_VALUE || Shown <= ALatest;
    if (Decoded != AV_NOPTS_VALUE && Decoded > ALatest) return false;
  }
}

/// Seeks AStream to ATime with AFlags (AVSEEK_FLAG_BACKWARD: back to the last key frame at or before it)
/// and keeps that when reading on from there leads to a key frame shown at or before ALatest: the result of
/// the seek kept, else -1.
int SeekBackTo(AVFormatContext* AContext, int AStream, Int64 ATime, Int64 ALatest, int AFlags) {
  if (LibAVFormat.av_seek_frame(AContext, AStream, ATime, AFlags) < 0 || !LeadsToKeyFrame(AContext, AStream, ALatest)) return -1;
  return LibAVFormat.av_seek_frame(AContext, AStream, ATime, AFlags);
}

}  // namespace

int SeekToKeyFrame(AVFormatContext* AContext, int AStream, Int64 ATarget, TKeyFrameRule ARule,
                   const std::function<int()>& ASeek) {
  const int Result = ASeek();
  // A forward step that finds no key frame after its target has nowhere to go.
  if (AStream < 0 || (Result < 0 && ARule == TKeyFrameRule::krAny)) return Result;
  const AVStream* Stream = AContext->streams[AStream];
  const Int64 Start = Stream->start_time != AV_NOPTS_VALUE ? Stream->start_time : 0;
  const Int64 Latest = std::max(ATarget, Start);
  // A search that found nothing at the target (some readers' searches fail between their index entries)
  // goes back further like one that landed past the last key frame.
  if (Result >= 0 && LeadsToKeyFrame(AContext, AStream, ARule == TKeyFrameRule::krAny ? INT64_MAX : Latest))
    return ASeek();
  // Each try looks at the owner's abort first: the byte stream's reads need not, and on a share that answers
  // slowly the tries would go on for seconds after the owner gave the seek up. A try ends the search when
  // its seek is kept or the seek was given up (AVERROR_EXIT).
  int Kept = -1;
  const auto Ends = [&](Int64 ATime, Int64 ALast, int AFlags) {
    Kept = InterruptAsked(AContext) ? AVERROR_EXIT : SeekBackTo(AContext, AStream, ATime, ALast, AFlags);
    return Kept >= 0 || Kept == AVERROR_EXIT;
  };
  // Each try goes back twice as far as the one before, from one frame: a key frame far back is reached in
  // a few dozen seeks, each reading no more than the way back to the target.
  const Int64 Frame = LibAVUtil.av_rescale_q(FrameStep(Stream->r_frame_rate), AV_TIME_BASE_Q, Stream->time_base);
  for (Int64 Back = std::max<Int64>(Frame, 1); Back < ATarget - Start; Back *= 2)
    if (Ends(ATarget - Back, Latest, AVSEEK_FLAG_BACKWARD)) return Kept;
  // At worst the start: a search for a second before it first, as a key frame decoded before the
  // stream's first shown time (B-frames) is found only so. An index may count its times from the file's
  // start rather than the stream's (pictures stamped hours after the sound): its first entry, found
  // forward from before both, is the start there. Where no key frame comes at or before the target even
  // so, the first one is taken.
  const Int64 Second = LibAVUtil.av_rescale_q(AV_TIME_BASE, AV_TIME_BASE_Q, Stream->time_base);
  const Int64 Earliest = std::min<Int64>(Start, 0) - Second;
  for (const Int64 Last : { Latest, INT64_MAX }) {
    for (const Int64 Time : { Start - Second, Start })
      if (Ends(Time, Last, AVSEEK_FLAG_BACKWARD)) return Kept;
    if (Ends(Earliest, Last, 0)) return Kept;
  }
  if (InterruptAsked(AContext)) return AVERROR_EXIT;
  if (Result >= 0) ASeek();
  return Result;
}
