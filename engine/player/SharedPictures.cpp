/*
 * Runs each release, unref and make-writable of a shared picture under one process-wide mutex,
 * created on first use, so these steps happen one at a time across threads.
 */
#include "engine/player/SharedPictures.h"

#include <mutex>

namespace {

std::mutex& ReleaseLock() {
  static std::mutex Lock;
  return Lock;
}

}  // namespace

void TSharedPictureFree::operator()(AVFrame* P) const {
  const std::lock_guard Turn(ReleaseLock());
  LibAVUtil.av_frame_free(&P);
}

int MakeSharedPictureWritable(AVFrame* APicture) {
  const std::lock_guard Turn(ReleaseLock());
  return LibAVUtil.av_frame_make_writable(APicture);
}

void UnrefSharedPicture(AVFrame* APicture) {
  const std::lock_guard Turn(ReleaseLock());
  LibAVUtil.av_frame_unref(APicture);
}
