/*
 * Each free function draws one piece through a single-use TPieceBatch, so it shares Add's check
 * for empty rectangles and the blit that batched drawing uses.
 */
#include "skin/core/skPieces.h"

namespace {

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

void TPieceBatch::Draw() {
  if (FCount != 0)
    PieceBlt(FDst, FSrc, FPieces.data(), FCount);
  // The count resets even when nothing was pending, so Add refills from the first slot.
  FCount = 0;
}
