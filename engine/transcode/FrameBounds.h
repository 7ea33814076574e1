#pragma once
// The largest frames the encoders' streams can describe: a frame grown or taken from a source must not
// outgrow them, or the encoder refuses to open.
extern "C" {
#include <libavcodec/codec_id.h>
}

/// A frame's size in pixels.
struct TFrameSize {
  int Width { 0 };
  int Height { 0 };
  friend bool operator==(const TFrameSize&, const TFrameSize&) = default;
};

/// The largest frame a stream of ACodec can describe (the sides its headers hold); INT_MAX a side for a
/// codec whose stream sets no bound of its own.
TFrameSize LargestFrame(AVCodecID ACodec);
/// ASize when it lies within ABound; else the largest frame of ASize's shape (width to height) within
/// ABound, its sides even.
TFrameSize FitWithin(TFrameSize ASize, TFrameSize ABound);
