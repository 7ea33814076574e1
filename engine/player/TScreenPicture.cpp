/*
 * Holds a shared reference to a shown picture and converts it to a 24-bit bitmap on demand.
 */
#include "engine/player/TScreenPicture.h"

#include <cstring>

TScreenPicture::TScreenPicture(TSharedPictureHandle APicture, int AWidth, int AHeight, Int64 APTS)
    : FPicture(std::move(APicture)), FWidth(AWidth), FHeight(AHeight), FPTS(APTS) {}

std::unique_ptr<TBitmap> TScreenPicture::Bitmap() const {
  TRGBConvertContext Context;
  DrawInto(Context);
  return std::move(Context.Bitmap);
}

void TScreenPicture::DrawInto(TRGBConvertContext& AContext) const {
  if (!AContext.Bitmap) AContext.Bitmap = CreateBitmap(0, 0, pf24bit);
  TBitmap& Bitmap = *AContext.Bitmap;
  Bitmap.SetSize(FWidth, FHeight);
  // Blackens every row at the snapshot's size at 3 bytes per pixel, so without a picture the
  // result is a black bitmap of that size.
  for (int Y = 0; Y < Bitmap.Height(); ++Y) std::memset(Bitmap.ScanLine(Y), 0, size_t(Bitmap.Width()) * 3);
  if (!FPicture) return;
  if (!FrameToBitmap(AContext, FPicture->data, FPicture->linesize, AV_PIX_FMT_YUV420P, FPicture->height,
                     FPicture->width, FPicture->colorspace, FPicture->color_range))
    Bitmap.SetSize(0, 0);
}
