#pragma once
// Copying and repeating rectangular pieces of a skin picture: the drawing steps that the image
// composers and the region builders share.
#include <array>
#include <cstddef>

#include "platform/base/Types.h"
#include "platform/gdi/Gdi.h"

/// Copies S of Src onto D of Dst, stretching (nearest neighbour) when the sizes differ. A rectangle of
/// no positive width or height draws nothing, so pieces of skins resized below their corners never
/// mirror.
void CopyPiece(HDC Dst, HDC Src, const TRect& D, const TRect& S);
/// Repeats S side by side from D.Left, the last copy cut at D.Right (its source cut by the same amount);
/// the rows are D's and S's. A source of no width draws nothing.
void TilePieceX(HDC Dst, HDC Src, const TRect& D, const TRect& S);
/// The same downwards from D.Top, cut at D.Bottom.
void TilePieceY(HDC Dst, HDC Src, const TRect& D, const TRect& S);
/// Repeats S both ways from D's top-left, the last column and row of copies cut at D's edges.
void TilePiece(HDC Dst, HDC Src, const TRect& D, const TRect& S);

/// The pieces of one image from one picture, collected and drawn a batch at a time in one blit: the
/// pixels of CopyPiece, TilePieceX, TilePieceY and TilePiece called in the same order. Draw draws what
/// is pending; a full batch draws itself before it takes more.
class TPieceBatch {
public:
  TPieceBatch(HDC Dst, HDC Src) : FDst(Dst), FSrc(Src) {}
  TPieceBatch(const TPieceBatch&) = delete;
  TPieceBatch& operator=(const TPieceBatch&) = delete;

  void Copy(const TRect& D, const TRect& S) { Add(D, S, false, false); }
  void TileX(const TRect& D, const TRect& S) { Add(D, S, true, false); }
  void TileY(const TRect& D, const TRect& S) { Add(D, S, false, true); }
  void Tile(const TRect& D, const TRect& S) { Add(D, S, true, true); }
  /// S over D, repeated along the axes asked for and stretched along the others. Inline: the rectangles
  /// are built just before, and go straight into the batch.
  void Add(const TRect& D, const TRect& S, bool RepeatX, bool RepeatY) {
    if (D.Width() <= 0 || D.Height() <= 0 || S.Width() <= 0 || S.Height() <= 0)
      return;
    if (FCount == FPieces.size())
      Draw();
    FPieces[FCount++] = { D.Left, D.Top, D.Width(), D.Height(), S.Left, S.Top, S.Width(), S.Height(), RepeatX, RepeatY };
  }
  void Draw();

private:

  HDC FDst;
  HDC FSrc;
  std::array<BlitPiece, 16> FPieces;
  size_t FCount { 0 };
};
