#include "skin/core/skPieces.h"

namespace {

bool IsEmpty(const TRect& R) { return R.Width() <= 0 || R.Height() <= 0; }

// One piece on its own.
void DrawPiece(HDC Dst, HDC Src, const TRect& D, const TRect& S, bool RepeatX, bool RepeatY) {
  TPieceBatch Batch(Dst, Src);
  Batch.Add(D, S, RepeatX, RepeatY);
  Batch.Draw();
}

}  // namespace

void CopyPiece(HDC Dst, HDC Src, const TRect& D, const TRect& S) { DrawPiece(Dst, Src, D, S, false, false); }

void TilePieceX(HDC Dst, HDC Src, const TRect& D, const TRect& S) { DrawPiece(Dst, Src, D, S, true, false); }

void TilePieceY(HDC Dst, HDC Src, const TRect& D, const TRect& S) { DrawPiece(Dst, Src, D, S, false, true); }

void TilePiece(HDC Dst, HDC Src, const TRect& D, const TRect& S) { DrawPiece(Dst, Src, D, S, true, true); }

void TPieceBatch::Add(const TRect& D, const TRect& S, bool RepeatX, bool RepeatY) {
  if (IsEmpty(D) || IsEmpty(S))
    return;
  if (FCount == FPieces.size())
    Draw();
  FPieces[FCount++] = { D.Left, D.Top, D.Width(), D.Height(), S.Left, S.Top, S.Width(), S.Height(), RepeatX, RepeatY };
}

void TPieceBatch::Draw() {
  if (FCount != 0)
    PieceBlt(FDst, FSrc, FPieces.data(), FCount);
  FCount = 0;
}
