/*
 * Turns a decoded picture's planes into a 24-bit bitmap kept in the context. Rows are copied
 * straight across when the picture already matches the bitmap's layout. Otherwise the scaler first
 * converts the picture into a buffer the context owns. The bitmap, the buffer and the scaler
 * context stay between calls, so later pictures reuse them. ResetRGBContext, which the destructor
 * also calls, frees all of them and restores the start values.
 */
#include "engine/libav/TRGBConvertContext.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/PictureColours.h"
#include "engine/libav/SwScaleStubs.h"
#include "platform/gdi/TCanvas.h"

namespace {

/// The widest block of pixels the scaler stores at once, and the alignment its vector stores want.
constexpr int ScalerBlockPixels = 32;
constexpr int ScalerAlignment = 64;

// A 24-bit row padded to a multiple of 4 bytes: width 5 gives (15 + 3) & ~3 = 16.
int BitmapRowSize(int AWidth) { return (AWidth * 3 + 3) & ~3; }

int RoundUp(int AValue, int AMultiple) { return (AValue + AMultiple - 1) / AMultiple * AMultiple; }

}  // namespace

TRGBConvertContext::~TRGBConvertContext() { ResetRGBContext(*this); }

void ResetRGBContext(TRGBConvertContext& AContext) {
  AContext.Bitmap.reset();
  if (AContext.RGBBuf) LibAVUtil.av_freep(&AContext.RGBBuf);
  if (AContext.toRGB_convert_ctx) LibSwScale.sws_freeContext(AContext.toRGB_convert_ctx);
  if (AContext.fromRGB_convert_ctx) LibSwScale.sws_freeContext(AContext.fromRGB_convert_ctx);
  // sws_freeContext cannot clear the caller's pointer, so both are nulled here for later calls and
  // the destructor.
  AContext.toRGB_convert_ctx = nullptr;
  AContext.fromRGB_convert_ctx = nullptr;
  AContext.RGBPixFmt = AV_PIX_FMT_BGR24;
  AContext.BMPPixFmt = pf24bit;
  AContext.RGBBufSize = 0;
  std::ranges::fill(AContext.RGBPicture, nullptr);
  std::ranges::fill(AContext.RGBPictureLineSize, 0);
  AContext.RGBPictureRef = nullptr;
  AContext.PictureColours = {};
}

int ScalerRowPitch(int AWidth, int ABytesPerPixel) {
  // Width 6 at 3 bytes: 6 rounds up to 32 pixels, which is 96 bytes, and 96 rounds up to 128.
  return RoundUp(RoundUp(AWidth, ScalerBlockPixels) * ABytesPerPixel, ScalerAlignment);
}

// Computed in size_t so the product cannot overflow before FrameToBitmap compares it with INT_MAX.
size_t ScalerBufferSize(int APitch, int AHeight) { return size_t(APitch) * AHeight + ScalerAlignment; }

std::unique_ptr<TBitmap> CreateBitmap(int AWidth, int AHeight, TPixelFormat APixelFormat) {
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetPixelFormat(APixelFormat);
  Bitmap->SetSize(AWidth, AHeight);
  Bitmap->Canvas()->Brush()->SetStyle(bsClear);
  return Bitmap;
}

bool FrameToBitmap(TRGBConvertContext& AContext, const uint8_t* const AData[4], const int ALineSize[4],
                   AVPixelFormat APixFmt, int AHeight, int AWidth, AVColorSpace AMatrix, AVColorRange ARange) {
  if (!AContext.Bitmap) AContext.Bitmap = CreateBitmap(AWidth, AHeight, AContext.BMPPixFmt);
  // Resized on every call, since each picture may have a different size from the last.
  AContext.Bitmap->SetSize(AWidth, AHeight);
  const int RowSize = BitmapRowSize(AWidth);
  const uint8_t* const* Source = AData;
  const int* SourceLineSize = ALineSize;
  // Width 6 gives a bitmap row of 20 bytes, so a tightly packed 18-byte BGR24 row still goes
  // through the scaler.
  if (APixFmt != AContext.RGBPixFmt || AWidth % 2 != 0 || AHeight % 2 != 0 || ALineSize[0] != RowSize) {
    // The scaler's rows are its own, rounded up to its blocks: a tightly packed buffer would be overrun.
    if (AWidth <= 0 || AHeight <= 0) return false;
    const int Pitch = ScalerRowPitch(AWidth, 3);
    const size_t Size = ScalerBufferSize(Pitch, AHeight);
    // RGBBufSize is an int, so a larger buffer could not be recorded.
    if (Size > size_t(INT_MAX)) return false;
    // The buffer only grows and serves smaller pictures as it is. On a failed allocation the size
    // drops to 0, so the next call tries again.
    if (int(Size) > AContext.RGBBufSize) {
      LibAVUtil.av_freep(&AContext.RGBBuf);
      AContext.RGBBuf = static_cast<uint8_t*>(LibAVUtil.av_malloc(Size));
      AContext.RGBBufSize = AContext.RGBBuf ? int(Size) : 0;
      if (!AContext.RGBBuf) return false;
    }
    // Only plane 0 points into the buffer; the other planes stay null.
    std::ranges::fill(AContext.RGBPicture, nullptr);
    std::ranges::fill(AContext.RGBPictureLineSize, 0);
    AContext.RGBPicture[0] = AContext.RGBBuf;
    AContext.RGBPictureLineSize[0] = Pitch;
    AContext.toRGB_convert_ctx =
        LibSwScale.sws_getCachedContext(AContext.toRGB_convert_ctx, AWidth, AHeight, APixFmt, AWidth, AHeight,
                                        AContext.RGBPixFmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!AContext.toRGB_convert_ctx) return false;
    // Kept so that the conversion back writes values in the same matrix and range it read them in.
    AContext.PictureColours = ReadColours(APixFmt, AHeight, AMatrix, ARange);
    SetScalerColours(AContext.toRGB_convert_ctx, AContext.PictureColours, {});
    LibSwScale.sws_scale(AContext.toRGB_convert_ctx, AData, ALineSize, 0, AHeight, AContext.RGBPicture,
                         AContext.RGBPictureLineSize);
    Source = AContext.RGBPicture;
    SourceLineSize = AContext.RGBPictureLineSize;
  }
  AContext.RGBPictureRef = Source;
  // A row never copies more than the bitmap's row holds.
  const size_t Copied = size_t(std::min(SourceLineSize[0], RowSize));
  // With the scaler's 128-byte pitch and a 20-byte bitmap row, each row copies 20 bytes.
  for (int Y = 0; Y < AHeight; ++Y)
    std::memcpy(AContext.Bitmap->ScanLine(Y), Source[0] + size_t(Y) * SourceLineSize[0], Copied);
  return true;
}

bool FrameToBitmap(TRGBConvertContext& AContext, const AVFrame* AFrame) {
  // The frame's height is passed before its width, matching the parameter order.
  return FrameToBitmap(AContext, AFrame->data, AFrame->linesize, AVPixelFormat(AFrame->format), AFrame->height,
                       AFrame->width, AFrame->colorspace, AFrame->color_range);
}
