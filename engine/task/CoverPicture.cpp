/*
 * Checks a cover by decoding it: a decoder context is filled from the stream's parameters, opened,
 * given the one attached packet and then a flush, and asked for one frame; any failed step gives
 * false.
 */
#include "engine/task/CoverPicture.h"

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVHandles.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/TCodecLockScope.h"

bool CoverDecodes(const AVStream* AStream) {
  if (!(AStream->disposition & AV_DISPOSITION_ATTACHED_PIC) || AStream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) return true;
  const AVCodec* Decoder = LibAVCodec.avcodec_find_decoder(AStream->codecpar->codec_id);
  if (!Decoder || AStream->attached_pic.size <= 0) return false;
  TAVCodecContextHandle Context(LibAVCodec.avcodec_alloc_context3(Decoder));
  TAVFrameHandle Picture(LibAVUtil.av_frame_alloc());
  if (!Context || !Picture || LibAVCodec.avcodec_parameters_to_context(Context, AStream->codecpar) < 0) return false;
  int Opened;
  {
    TCodecLockScope Lock;
    Opened = LibAVCodec.avcodec_open2(Context, Decoder, nullptr);
  }
  // The null packet ends the stream, so a decoder that holds frames back still yields the cover.
  const bool Decoded = Opened >= 0 && LibAVCodec.avcodec_send_packet(Context, &AStream->attached_pic) >= 0 &&
                 LibAVCodec.avcodec_send_packet(Context, nullptr) >= 0 && LibAVCodec.avcodec_receive_frame(Context, Picture) >= 0;
  // Freeing happens under the codec lock, as opening did.
  TCodecLockScope Lock;
  Context.reset();
  return Decoded;
}
