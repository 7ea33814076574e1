#pragma once
// The pictures the player's threads share by reference: the picture queue's overlays, the picture on
// screen, and the snapshots' references to it. Every step that lets go of such a reference, or copies a
// still shared picture to write it, takes one process-wide lock, and nothing else while it holds it. The
// libraries count a picture's references atomically, where the thread sanitizer cannot see it: taken in
// turn, each thread's letting go of a picture it read comes, for the sanitizer as in fact, before the
// release of whoever lets go last and frees the pixels.
#include "engine/libav/AVHandles.h"

/// Frees a reference to a shared picture in turn.
struct TSharedPictureFree {
  void operator()(AVFrame* P) const;
};
/// A reference to a shared picture, let go of in turn.
using TSharedPictureHandle = TAVHandle<AVFrame, TSharedPictureFree>;

/// av_frame_make_writable of a shared picture, in turn: a picture still shared is copied and let go of.
int MakeSharedPictureWritable(AVFrame* APicture);
/// av_frame_unref of a shared picture, in turn.
void UnrefSharedPicture(AVFrame* APicture);
