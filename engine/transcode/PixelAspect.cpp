/*
 * Decides whether an output can keep pixels that are not square and, where it cannot, finds the
 * part of a frame that shows a picture in square pixels. CarriesPixelAspect checks the codec first
 * and falls back to a fixed list of container names. SquarePixelBox trims the frame's width or its
 * height to the wanted aspect. FittedPictureBox turns both pixel shapes into one aspect and hands
 * it to SquarePixelBox.
 */
#include "engine/transcode/PixelAspect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

/// Whether AValue is within 1 % of AExpected.
bool Near(double AValue, double AExpected) { return std::fabs(AValue / AExpected - 1) <= 0.01; }

/// Containers that store a stream's pixel shape whatever its codec.
bool ContainerCarriesShape(const AVOutputFormat* AFormat) {
  static constexpr const char* Names[] = { "mp4", "mov", "3gp",  "3g2", "ipod", "psp",        "ismv",
                                           "matroska", "webm", "avi", "asf", "asf_stream", "nut" };
  return AFormat && std::any_of(std::begin(Names), std::end(Names),
                                [&](const char* AName) { return std::strcmp(AFormat->name, AName) == 0; });
}

/// The shapes an MPEG-1 stream can say: a pixel's height to its width, by code.
constexpr double MPEG1PixelHeights[] = { 1.0, 0.6735, 0.7031, 0.7615, 0.8055, 0.8437, 0.8935, 0.9157,
                                         0.9815, 1.0255, 1.0695, 1.0950, 1.1575, 1.2015 };
/// The display aspects an MPEG-2 stream can say besides square pixels.
constexpr double MPEG2DisplayAspects[] = { 4.0 / 3.0, 16.0 / 9.0, 2.21 };

}  // namespace

AVRational MeaningfulPixelAspect(AVRational ASampleAspect) {
  constexpr double Widest = 8;
  // A zero or negative part gives Shape 0, which fails the range test, so the result is 0:1.
  const double Shape = ASampleAspect.num > 0 && ASampleAspect.den > 0 ? av_q2d(ASampleAspect) : 0;
  return Shape >= 1 / Widest && Shape <= Widest ? ASampleAspect : AVRational { 0, 1 };
}

bool CarriesPixelAspect(const AVOutputFormat* AFormat, AVCodecID ACodec, AVRational ASampleAspect, int AWidth, int AHeight) {
  // An unknown shape is shown square, so there is nothing that could be lost.
  if (ASampleAspect.num <= 0 || ASampleAspect.den <= 0) return true;
  const double Shape = av_q2d(ASampleAspect);
  if (Near(Shape, 1)) return true;
  // The MPEG video decoders report the shape of their own tables, whatever the container says.
  if (ACodec == AV_CODEC_ID_MPEG1VIDEO)
    return std::any_of(std::begin(MPEG1PixelHeights), std::end(MPEG1PixelHeights),
                       [&](double APixelHeight) { return Near(Shape, 1 / APixelHeight); });
  if (ACodec == AV_CODEC_ID_MPEG2VIDEO) {
    // The stream stores the display aspect, so it is rebuilt from the size: 720x576 at 16:15 gives
    // 1.0667 * 720 / 576 = 1.333, which matches 4:3.
    const double Display = Shape * AWidth / AHeight;
    return std::any_of(std::begin(MPEG2DisplayAspects), std::end(MPEG2DisplayAspects),
                       [&](double AAspect) { return Near(Display, AAspect); });
  }
  switch (ACodec) {
    case AV_CODEC_ID_MPEG4:
    case AV_CODEC_ID_H264:
    case AV_CODEC_ID_HEVC:
    case AV_CODEC_ID_THEORA:
    case AV_CODEC_ID_MJPEG: return true;
    default: return ContainerCarriesShape(AFormat);
  }
}

TPictureBox SquarePixelBox(int AWidth, int AHeight, double ADisplayAspect) {
  // This rounds to the nearest even value, never below 2: 853.3 gives lround(426.67) * 2 = 854.
  const auto Even = [](double AValue) { return std::max(2, int(std::lround(AValue / 2)) * 2); };
  int Width = AWidth, Height = AHeight;
  if (ADisplayAspect > 0 && !Near(double(AWidth) / AHeight, ADisplayAspect)) {
    // Example: 1920x1080 at 4/3 has a ratio of 1.778, which is above 1.333, so Width becomes 1440.
    if (double(AWidth) / AHeight > ADisplayAspect) Width = std::min(AWidth, Even(AHeight * ADisplayAspect));
    else Height = std::min(AHeight, Even(AWidth / ADisplayAspect));
  }
  // A crop is split evenly between the two sides, with the offset rounded down to an even value:
  // 480 gives 240, and 6 gives 2.
  return { (AWidth - Width) / 4 * 2, (AHeight - Height) / 4 * 2, Width, Height };
}

TPictureBox FittedPictureBox(int AFrameWidth, int AFrameHeight, AVRational AFramePixel, int AWidth, int AHeight, AVRational APicturePixel) {
  const auto Shape = [](AVRational AAspect) {
    const AVRational Meaningful = MeaningfulPixelAspect(AAspect);
    return Meaningful.num ? av_q2d(Meaningful) : 1.0;
  };
  // The picture's display aspect, divided by the frame's pixel shape, is the aspect the frame's
  // own pixel grid must have.
  const double Display = AWidth * Shape(APicturePixel) / AHeight;
  return SquarePixelBox(AFrameWidth, AFrameHeight, Display / Shape(AFramePixel));
}
