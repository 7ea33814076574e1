#include "engine/transcode/FrameBounds.h"

#include <algorithm>
#include <climits>
#include <cmath>

TFrameSize LargestFrame(AVCodecID ACodec) {
  switch (ACodec) {
    case AV_CODEC_ID_MPEG1VIDEO: return { 4095, 4095 };  // 12-bit sides
    case AV_CODEC_ID_MPEG2VIDEO: return { 16383, 16383 };  // 14 bits with the sequence extension
    case AV_CODEC_ID_MPEG4: return { 8191, 8191 };  // 13-bit sides
    case AV_CODEC_ID_H263:
    case AV_CODEC_ID_H263P: return { 2048, 1152 };  // the largest custom picture format
    case AV_CODEC_ID_FLV1: return { 65535, 65535 };
    case AV_CODEC_ID_MJPEG: return { 65500, 65500 };
    default: return { INT_MAX, INT_MAX };
  }
}

TFrameSize FitWithin(TFrameSize ASize, TFrameSize ABound) {
  if (ASize.Width <= ABound.Width && ASize.Height <= ABound.Height) return ASize;
  const auto EvenDown = [](int AValue) { return std::max(2, AValue & ~1); };
  const auto EvenNear = [](double AValue) { return std::max(2, int(std::lround(AValue / 2)) * 2); };
  const double Shape = double(ASize.Width) / ASize.Height;
  // The side that is furthest past its bound meets it; the other follows the shape.
  if (double(ASize.Width) / ABound.Width >= double(ASize.Height) / ABound.Height) {
    const int Width = EvenDown(ABound.Width);
    return { Width, std::min(EvenDown(ABound.Height), EvenNear(Width / Shape)) };
  }
  const int Height = EvenDown(ABound.Height);
  return { std::min(EvenDown(ABound.Width), EvenNear(Height * Shape)), Height };
}
