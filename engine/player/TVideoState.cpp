#include "engine/player/TVideoState.h"

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFilterStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/SwResampleStubs.h"
#include "engine/libav/SwScaleStubs.h"

TVideoState::TVideoState() = default;

// Threads, decoders and the file are closed by the playback's closing steps; what is left are buffers. A
// state that never held any needs no library.
TVideoState::~TVideoState() {
  for (TSubPicture& Picture : subpq)
    if (Picture.sub.rects) LibAVCodec.avsubtitle_free(&Picture.sub);
  if (audio_src_layout.nb_channels) LibAVUtil.av_channel_layout_uninit(&audio_src_layout);
  if (rdft) LibAVCodec.av_rdft_end(rdft);
  if (rdft_data) LibAVUtil.av_freep(&rdft_data);
}

void TVideoState::RingEveryBell() {
  rest_bell.Ring();
  read_bell.Ring();
  refresh_bell.Ring();
}

TSharedPictureHandle TVideoState::ShownPicture(int& AWidth, int& AHeight, double& APts) {
  // A frame that holds no reference yet is let go of without waiting for a turn.
  TAVFrameHandle Picture(LibAVUtil.av_frame_alloc());
  std::lock_guard Lock(shown_lock);
  AWidth = shown_width;
  AHeight = shown_height;
  APts = shown_pts;
  if (!Picture || !AWidth || !shown || !shown->data[0] || LibAVUtil.av_frame_ref(Picture, shown) < 0) return {};
  return TSharedPictureHandle(Picture.release());
}

void TVideoState::AskRefresh() {
  refresh_asked = true;
  refresh_bell.Ring();
}
