#pragma once
// The shape of an output's pixels: where neither the codec nor the container can say it, a player shows
// every pixel square, and a picture of other pixels must be made of square ones to keep its shape.
extern "C" {
#include <libavcodec/codec_id.h>
#include <libavformat/avformat.h>
#include <libavutil/rational.h>
}

/// A part of a frame, in pixels.
struct TPictureBox {
  int X { 0 };
  int Y { 0 };
  int Width { 0 };
  int Height { 0 };
  friend bool operator==(const TPictureBox&, const TPictureBox&) = default;
};

/// ASampleAspect when a picture's pixels can have that shape, at most eight times as wide as high or as
/// high as wide; else unknown (0:1), which a player shows square. A damaged or hostile stream can say any
/// shape, and a frame grown to show one such would grow without bound.
AVRational MeaningfulPixelAspect(AVRational ASampleAspect);
/// Whether a player shows the pixels of a frame AWidth x AHeight of ACodec in AFormat with the shape
/// ASampleAspect: square ones always; others where the container or the codec says any shape, and MPEG-1 and
/// MPEG-2 for the shapes their tables hold (within 1 %).
bool CarriesPixelAspect(const AVOutputFormat* AFormat, AVCodecID ACodec, AVRational ASampleAspect, int AWidth, int AHeight);
/// The largest centred part of a frame AWidth x AHeight that shows a picture of ADisplayAspect (width to
/// height) in square pixels; its sides and offsets are even.
TPictureBox SquarePixelBox(int AWidth, int AHeight, double ADisplayAspect);
/// The part of a frame AFrameWidth x AFrameHeight of AFramePixel pixels that a picture AWidth x AHeight of
/// APicturePixel pixels fills when it keeps its shape (SquarePixelBox); a shape MeaningfulPixelAspect does
/// not take counts as square. For a picture of another size than the one an output was opened with.
TPictureBox FittedPictureBox(int AFrameWidth, int AFrameHeight, AVRational AFramePixel, int AWidth, int AHeight, AVRational APicturePixel);
