#pragma once
// The picture a player showed at one moment, taken for a snapshot.
#include <memory>

#include "engine/libav/TRGBConvertContext.h"
#include "engine/player/SharedPictures.h"
#include "platform/base/Types.h"

/// The picture on screen held by a reference of its own, with the snapshot's size and its time: taking it
/// costs a few stores, it stays as it was whatever the playback does, and its conversion to a bitmap, the
/// slow part, runs on whichever thread asks for it. Empty (0 x 0, PTS -1) without a video stream.
class TScreenPicture {
public:
  TScreenPicture() = default;
  /// APicture (none before the first picture) of a stream whose snapshots are AWidth x AHeight, shown at
  /// APTS microseconds from the file's start.
  TScreenPicture(TSharedPictureHandle APicture, int AWidth, int AHeight, Int64 APTS);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  /// -1 without a picture.
  Int64 PTS() const { return FPicture ? FPTS : -1; }
  /// The picture as a 24-bit bitmap of its own.
  std::unique_ptr<TBitmap> Bitmap() const;
  /// Draws the picture into AContext's bitmap (made on first use): first the snapshot's size in black, then
  /// the picture at its own size; 0 x 0 when the conversion fails.
  void DrawInto(TRGBConvertContext& AContext) const;

private:
  TSharedPictureHandle FPicture;
  int FWidth { 0 };
  int FHeight { 0 };
  Int64 FPTS { -1 };
};
