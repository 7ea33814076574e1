/*
 * Builds skin images by cutting pieces out of a source picture's skin rectangle and laying them
 * out at a new size. Each function sizes its destination bitmap first, queues copies and tiles in
 * a TPieceBatch bound to the destination's and the source's device contexts, and puts them on the
 * destination with one Draw. The nine-part composers take the source corner points and client
 * rectangle, both relative to the skin rectangle, plus their new positions, and copy corners whole
 * while bands and centre are stretched or repeated. The strip composers do the same along one axis
 * with two ends and a middle. ComposeFrameBands writes the four frame borders into separate
 * bitmaps instead of one image.
 */
#include "skin/core/skComposers.h"

#include <algorithm>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "skin/core/skPieces.h"
#include "skin/core/skUtils.h"

namespace {

// Everything one nine-part composition works with.
struct TNineParts {
  // Corner points of the source frame, relative to Skin's top-left: LT to RT bounds the top band's
  // middle, LB to RB the bottom's, LT to LB the left side's and RT to RB the right side's.
  TPoint LT, RT, LB, RB;
  TRect Cl;
  // The same points and client rectangle in destination coordinates, where the pieces land.
  TPoint NewLT, NewRT, NewLB, NewRB;
  TRect NewCl;
  TBitmap* Dest;
  TBitmap* Source;
  // The part of Source the skin occupies; W and H are the destination's size.
  TRect Skin;
  int W, H;
  // DrawClient decides whether the centre is queued, the four side flags choose stretching over
  // repeating per band, and StretchEffect and StretchType apply to the centre only.
  bool DrawClient, LeftStretch, TopStretch, RightStretch, BottomStretch, StretchEffect;
  TskStretchType StretchType;
};

// BandX and BandY differ only in which of Add's two flags carries !Stretch: the first for
// horizontal bands, the second for vertical ones.
void BandX(TPieceBatch& B, bool Stretch, const TRect& Dst, const TRect& Src) { B.Add(Dst, Src, !Stretch, false); }

void BandY(TPieceBatch& B, bool Stretch, const TRect& Dst, const TRect& Src) { B.Add(Dst, Src, false, !Stretch); }

// The centre piece Src into Dst by the stretch settings.
void Centre(TPieceBatch& B, const TRect& Dst, const TRect& Src, bool StretchEffect, TskStretchType StretchType) {
  const int CW = RectWidth(Src), CH = RectHeight(Src);
  // A non-positive piece size is refused here because the loops below step by CW or CH and would
  // never end with a step of zero or less.
  if (IsEmptyRect(Dst) || CW <= 0 || CH <= 0)
    return;
  if (!StretchEffect) {
    B.Tile(Dst, Src);
    return;
  }
  switch (StretchType) {
    case skstFull: B.Copy(Dst, Src); break;
    // Copies stretched one way at the piece's own size the other way, side by side; the last one is cut
    // at the client edge, which needs no clipping because the uncut axis maps one to one.
    case skstHorz:
      // Example: Dst.Left 10, Dst.Right 35 and CW 10 give copies at 10 and 20 of width 10 and one
      // at 30 of width 5, taken from the source's first 5 columns.
      for (int X = Dst.Left; X < Dst.Right; X += CW) {
        const int Width = std::min(CW, Dst.Right - X);
        B.Copy(TRect { X, Dst.Top, X + Width, Dst.Bottom }, TRect { Src.Left, Src.Top, Src.Left + Width, Src.Bottom });
      }
      break;
    case skstVert:
      for (int Y = Dst.Top; Y < Dst.Bottom; Y += CH) {
        const int Height = std::min(CH, Dst.Bottom - Y);
        B.Copy(TRect { Dst.Left, Y, Dst.Right, Y + Height }, TRect { Src.Left, Src.Top, Src.Right, Src.Top + Height });
      }
      break;
  }
}

// With LeftPartOnly the right band and right corners are left out, and the top band, bottom band
// and centre run on to the right edge W.
void ComposeNineParts(const TNineParts& P, bool LeftPartOnly) {
  // Dest gets its new size before any check, so a call that draws nothing still leaves Dest at W
  // by H, a negative size clamped to 0.
  P.Dest->SetSize(std::max(P.W, 0), std::max(P.H, 0));
  // Nothing is drawn when the source corner points enclose no width or no height, when Source is
  // missing, or when either bitmap is empty.
  if (P.RB.X == P.LT.X || P.RB.Y == P.LT.Y || !P.Source || P.Source->Empty() || P.Dest->Empty())
    return;
  TPieceBatch B(P.Dest->Canvas()->Handle(), P.Source->Canvas()->Handle());
  // Source coordinates are the skin-relative values shifted by Skin's top-left: with Skin.Left 100
  // and LT.X 8 the top band's middle starts at source column 108.
  const int SL = P.Skin.Left, ST = P.Skin.Top, SR = P.Skin.Right, SB = P.Skin.Bottom, W = P.W, H = P.H;
  const TRect& Cl = P.Cl;
  const TRect& NCl = P.NewCl;

  // The top band reads the skin's top border (Cl.Top rows) and fills NCl.Top rows; the bottom band
  // reads the rows from Cl.Bottom to the skin's bottom.
  BandX(B, P.TopStretch, TRect { P.NewLT.X, 0, LeftPartOnly ? W : P.NewRT.X, NCl.Top },
        TRect { SL + P.LT.X, ST, SL + P.RT.X, ST + Cl.Top });
  BandX(B, P.BottomStretch, TRect { P.NewLB.X, NCl.Bottom, LeftPartOnly ? W : P.NewRB.X, H },
        TRect { SL + P.LB.X, ST + Cl.Bottom, SL + P.RB.X, SB });
  // The left band spans between the new left corner points; its width is the client rectangle's
  // left edge, in the skin and in the destination.
  BandY(B, P.LeftStretch, TRect { 0, P.NewLT.Y, NCl.Left, P.NewLB.Y },
        TRect { SL, ST + P.LT.Y, SL + Cl.Left, ST + P.LB.Y });
  if (!LeftPartOnly)
    BandY(B, P.RightStretch, TRect { NCl.Right, P.NewRT.Y, W, P.NewRB.Y },
          TRect { SL + Cl.Right, ST + P.RT.Y, SR, ST + P.RB.Y });

  // The corners, each L-shaped and copied as two pieces.
  B.Copy(TRect { 0, 0, P.NewLT.X, NCl.Top }, TRect { SL, ST, SL + P.LT.X, ST + Cl.Top });
  // Corner pieces are queued after the bands; the second piece of each corner fills the side
  // column between the client rectangle's top or bottom and the corner point.
  B.Copy(TRect { 0, NCl.Top, NCl.Left, P.NewLT.Y }, TRect { SL, ST + Cl.Top, SL + Cl.Left, ST + P.LT.Y });
  if (!LeftPartOnly) {
    B.Copy(TRect { P.NewRT.X, 0, W, NCl.Top }, TRect { SL + P.RT.X, ST, SR, ST + Cl.Top });
    B.Copy(TRect { NCl.Right, NCl.Top, W, P.NewRT.Y }, TRect { SL + Cl.Right, ST + Cl.Top, SR, ST + P.RT.Y });
  }
  B.Copy(TRect { 0, P.NewLB.Y, NCl.Left, H }, TRect { SL, ST + P.LB.Y, SL + Cl.Left, SB });
  B.Copy(TRect { NCl.Left, NCl.Bottom, P.NewLB.X, H }, TRect { SL + Cl.Left, ST + Cl.Bottom, SL + P.LB.X, SB });
  if (!LeftPartOnly) {
    B.Copy(TRect { P.NewRB.X, NCl.Bottom, W, H }, TRect { SL + P.RB.X, ST + Cl.Bottom, SR, SB });
    B.Copy(TRect { NCl.Right, P.NewRB.Y, W, NCl.Bottom }, TRect { SL + Cl.Right, ST + P.RB.Y, SR, ST + Cl.Bottom });
  }

  // The centre is the client rectangle; without DrawClient nothing is queued for it.
  if (P.DrawClient) {
    const TRect CentreDst { NCl.Left, NCl.Top, LeftPartOnly ? W : NCl.Right, NCl.Bottom };
    Centre(B, CentreDst, TRect { SL + Cl.Left, ST + Cl.Top, SL + Cl.Right, ST + Cl.Bottom }, P.StretchEffect,
           P.StretchType);
  }
  // Nothing queued above reaches Dest before this call.
  B.Draw();
}

// The strip's middle from the source columns SL + LeftWidth .. SR - RightWidth into Dst.
void StripMiddleX(TPieceBatch& B, const TRect& Skin, int LeftWidth, int RightWidth, const TRect& Dst, bool Stretch) {
  // Both end widths are cut off the source, so the middle piece is the skin's width less LeftWidth
  // and RightWidth, whatever part of Dest it fills.
  BandX(B, Stretch, Dst, TRect { Skin.Left + LeftWidth, Skin.Top, Skin.Right - RightWidth, Skin.Bottom });
}

// Prepares a horizontal strip: Dest's size and the two device contexts; false when there is nothing to draw.
bool StartHorzStrip(TBitmap* Dest, TBitmap* Source, const TRect& SkinRect, int NewWidth, HDC& D, HDC& S) {
  // The strip's height comes from SkinRect, not from the caller, and Dest is resized even when
  // false is returned.
  Dest->SetSize(std::max(NewWidth, 0), std::max(RectHeight(SkinRect), 0));
  if (Dest->Empty() || !Source || Source->Empty())
    return false;
  D = Dest->Canvas()->Handle();
  S = Source->Canvas()->Handle();
  return true;
}

}  // namespace

void ComposeSkinImage(const TPoint& LTPoint, const TPoint& RTPoint, const TPoint& LBPoint, const TPoint& RBPoint,
                      const TRect& ClRect, const TPoint& NewLTPoint, const TPoint& NewRTPoint,
                      const TPoint& NewLBPoint, const TPoint& NewRBPoint, const TRect& NewClRect, TBitmap* Dest,
                      TBitmap* Source, const TRect& SkinRect, int NewWidth, int NewHeight, bool DrawClient,
                      bool LeftStretch, bool TopStretch, bool RightStretch, bool BottomStretch, bool StretchEffect,
                      TskStretchType StretchType) {
  ComposeNineParts({ LTPoint, RTPoint, LBPoint, RBPoint, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint,
                     NewClRect, Dest, Source, SkinRect, NewWidth, NewHeight, DrawClient, LeftStretch, TopStretch,
                     RightStretch, BottomStretch, StretchEffect, StretchType },
                   false);
}

// Forwards every argument unchanged, so a popup image is composed exactly like a form image.
void ComposePopupSkinImage(const TPoint& LTPoint, const TPoint& RTPoint, const TPoint& LBPoint,
                           const TPoint& RBPoint, const TRect& ClRect, const TPoint& NewLTPoint,
                           const TPoint& NewRTPoint, const TPoint& NewLBPoint, const TPoint& NewRBPoint,
                           const TRect& NewClRect, TBitmap* Dest, TBitmap* Source, const TRect& SkinRect,
                           int NewWidth, int NewHeight, bool DrawClient, bool LeftStretch, bool TopStretch,
                           bool RightStretch, bool BottomStretch, bool StretchEffect, TskStretchType StretchType) {
  ComposeSkinImage(LTPoint, RTPoint, LBPoint, RBPoint, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint,
                   NewClRect, Dest, Source, SkinRect, NewWidth, NewHeight, DrawClient, LeftStretch, TopStretch,
                   RightStretch, BottomStretch, StretchEffect, StretchType);
}

// The nine-part layout with the right side left out; the top and bottom bands and the centre reach
// Dest's right edge.
void ComposeSkinImageLeftPart(const TPoint& LTPoint, const TPoint& RTPoint, const TPoint& LBPoint,
                              const TPoint& RBPoint, const TRect& ClRect, const TPoint& NewLTPoint,
                              const TPoint& NewRTPoint, const TPoint& NewLBPoint, const TPoint& NewRBPoint,
                              const TRect& NewClRect, TBitmap* Dest, TBitmap* Source, const TRect& SkinRect,
                              int NewWidth, int NewHeight, bool DrawClient, bool LeftStretch, bool TopStretch,
                              bool RightStretch, bool BottomStretch, bool StretchEffect, TskStretchType StretchType) {
  ComposeNineParts({ LTPoint, RTPoint, LBPoint, RBPoint, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint,
                     NewClRect, Dest, Source, SkinRect, NewWidth, NewHeight, DrawClient, LeftStretch, TopStretch,
                     RightStretch, BottomStretch, StretchEffect, StretchType },
                   true);
}

// Works at Dest's current size, so the caller sizes Dest first; the corner points sit on the
// client rectangle's corners and every band and the centre are stretched.
void ComposeStretchedSkinImage(TBitmap* Dest, TBitmap* Source, const TRect& SkinRect, const TRect& ClRect,
                               bool DrawClient) {
  const int W = Dest->Width(), H = Dest->Height();
  // The client rectangle grows by the size difference: SkinRect 100 by 40, ClRect {5, 5, 95, 35}
  // and Dest 200 by 60 give {5, 5, 195, 55}.
  const TRect NewCl { ClRect.Left, ClRect.Top, ClRect.Right + W - RectWidth(SkinRect),
                      ClRect.Bottom + H - RectHeight(SkinRect) };
  ComposeSkinImage(ClRect.TopLeft(), TPoint { ClRect.Right, ClRect.Top }, TPoint { ClRect.Left, ClRect.Bottom },
                   ClRect.BottomRight(), ClRect, NewCl.TopLeft(), TPoint { NewCl.Right, NewCl.Top },
                   TPoint { NewCl.Left, NewCl.Bottom }, NewCl.BottomRight(), NewCl, Dest, Source, SkinRect, W, H,
                   DrawClient, true, true, true, true, true, skstFull);
}

// The unnamed parameter is not read; the height comes from SkinRect.
void ComposeHorzStripImage(int LeftWidth, int RightWidth, TBitmap* Dest, TBitmap* Source, const TRect& SkinRect,
                           int NewWidth, int, bool Stretch) {
  HDC D, S;
  if (!StartHorzStrip(Dest, Source, SkinRect, NewWidth, D, S))
    return;
  TPieceBatch B(D, S);
  const int W = Dest->Width(), H = Dest->Height();
  // A zero end width queues no copy for that end.
  if (LeftWidth != 0)
    B.Copy(TRect { 0, 0, LeftWidth, H }, TRect { SkinRect.Left, SkinRect.Top, SkinRect.Left + LeftWidth, SkinRect.Bottom });
  if (RightWidth != 0)
    B.Copy(TRect { W - RightWidth, 0, W, H }, TRect { SkinRect.Right - RightWidth, SkinRect.Top, SkinRect.Right, SkinRect.Bottom });
  // Example: W 120, LeftWidth 10 and RightWidth 12 put the middle at columns 10 to 108 and take it
  // from SkinRect.Left + 10 to SkinRect.Right - 12.
  StripMiddleX(B, SkinRect, LeftWidth, RightWidth, TRect { LeftWidth, 0, W - RightWidth, H }, Stretch);
  B.Draw();
}

// Leaves out the right end: the middle runs to Dest's right edge, but its source still stops
// RightWidth columns short of SkinRect.Right.
void ComposeHorzStripImageLeft(int LeftWidth, int RightWidth, TBitmap* Dest, TBitmap* Source,
                               const TRect& SkinRect, int NewWidth, int, bool Stretch) {
  HDC D, S;
  if (!StartHorzStrip(Dest, Source, SkinRect, NewWidth, D, S))
    return;
  TPieceBatch B(D, S);
  const int W = Dest->Width(), H = Dest->Height();
  if (LeftWidth != 0)
    B.Copy(TRect { 0, 0, LeftWidth, H }, TRect { SkinRect.Left, SkinRect.Top, SkinRect.Left + LeftWidth, SkinRect.Bottom });
  StripMiddleX(B, SkinRect, LeftWidth, RightWidth, TRect { LeftWidth, 0, W, H }, Stretch);
  B.Draw();
}

// Fills all of Dest with the middle piece only; the two widths just trim the source.
void ComposeHorzStripImageMiddle(int LeftWidth, int RightWidth, TBitmap* Dest, TBitmap* Source,
                                 const TRect& SkinRect, int NewWidth, int, bool Stretch) {
  HDC D, S;
  if (!StartHorzStrip(Dest, Source, SkinRect, NewWidth, D, S))
    return;
  TPieceBatch B(D, S);
  StripMiddleX(B, SkinRect, LeftWidth, RightWidth, TRect { 0, 0, Dest->Width(), Dest->Height() }, Stretch);
  B.Draw();
}

// The vertical counterpart of ComposeHorzStripImage: the width comes from SkinRect, the unnamed
// width parameter is not read, and the ends are rows at the top and bottom.
void ComposeVertStripImage(int TopHeight, int BottomHeight, TBitmap* Dest, TBitmap* Source,
                           const TRect& SkinRect, int, int NewHeight, bool Stretch) {
  Dest->SetSize(std::max(RectWidth(SkinRect), 0), std::max(NewHeight, 0));
  if (Dest->Empty() || !Source || Source->Empty())
    return;
  TPieceBatch B(Dest->Canvas()->Handle(), Source->Canvas()->Handle());
  const int W = Dest->Width(), H = Dest->Height();
  if (TopHeight != 0)
    B.Copy(TRect { 0, 0, W, TopHeight }, TRect { SkinRect.Left, SkinRect.Top, SkinRect.Right, SkinRect.Top + TopHeight });
  if (BottomHeight != 0)
    B.Copy(TRect { 0, H - BottomHeight, W, H },
           TRect { SkinRect.Left, SkinRect.Bottom - BottomHeight, SkinRect.Right, SkinRect.Bottom });
  BandY(B, Stretch, TRect { 0, TopHeight, W, H - BottomHeight },
        TRect { SkinRect.Left, SkinRect.Top + TopHeight, SkinRect.Right, SkinRect.Bottom - BottomHeight });
  B.Draw();
}

// The corner points and client rectangles are read as in the nine-part composers; each band bitmap
// is sized to its own border.
void ComposeFrameBands(const TPoint& LTPoint, const TPoint& RTPoint, const TPoint& LBPoint, const TPoint& RBPoint,
                       const TRect& ClRect, const TPoint& NewLTPoint, const TPoint& NewRTPoint,
                       const TPoint& NewLBPoint, const TPoint& NewRBPoint, const TRect& NewClRect,
                       TBitmap* LeftBand, TBitmap* TopBand, TBitmap* RightBand, TBitmap* BottomBand, TBitmap* Source,
                       const TRect& SkinRect, int NewWidth, int NewHeight, bool LeftStretch, bool TopStretch,
                       bool RightStretch, bool BottomStretch) {
  if (!Source || Source->Empty())
    return;
  const HDC S = Source->Canvas()->Handle();
  const int SL = SkinRect.Left, ST = SkinRect.Top, SR = SkinRect.Right, SB = SkinRect.Bottom;
  const int W = NewWidth, H = NewHeight;

  // Top and bottom bands take their source rows at the new thickness; their middles are stretched
  // between the new corner points or repeated from the band's left edge, and the ends cover them.
  if (const int T = NewClRect.Top; W > 0 && T > 0 && RTPoint.X - LTPoint.X > 0) {
    // Reached only when the band has width, height and a source middle; otherwise TopBand is
    // neither resized nor drawn.
    TopBand->SetSize(W, T);
    TPieceBatch Pieces(TopBand->Canvas()->Handle(), S);
    const TRect Middle { SL + LTPoint.X, ST, SL + RTPoint.X, ST + T };
    if (TopStretch)
      Pieces.Copy(TRect { NewLTPoint.X, 0, NewRTPoint.X, T }, Middle);
    else
      Pieces.TileX(TRect { 0, 0, W, T }, Middle);
    Pieces.Copy(TRect { 0, 0, NewLTPoint.X, T }, TRect { SL, ST, SL + LTPoint.X, ST + T });
    Pieces.Copy(TRect { NewRTPoint.X, 0, W, T }, TRect { SL + RTPoint.X, ST, SR, ST + T });
    Pieces.Draw();
  }
  // The bottom band's source rows are aligned to the skin's bottom: a band 6 high reads rows SB -
  // 6 to SB.
  if (const int B = H - NewClRect.Bottom; W > 0 && B > 0 && RBPoint.X - LBPoint.X > 0) {
    BottomBand->SetSize(W, B);
    TPieceBatch Pieces(BottomBand->Canvas()->Handle(), S);
    const TRect Middle { SL + LBPoint.X, SB - B, SL + RBPoint.X, SB };
    if (BottomStretch)
      Pieces.Copy(TRect { NewLBPoint.X, 0, NewRBPoint.X, B }, Middle);
    else
      Pieces.TileX(TRect { 0, 0, W, B }, Middle);
    Pieces.Copy(TRect { 0, 0, NewLBPoint.X, B }, TRect { SL, SB - B, SL + LBPoint.X, SB });
    Pieces.Copy(TRect { NewRBPoint.X, 0, W, B }, TRect { SL + RBPoint.X, SB - B, SR, SB });
    Pieces.Draw();
  }

  // The side bands fill the height the top and bottom bands leave; their ends keep the skin's own
  // distances from the client rectangle's corners.
  const int M = H - BottomBand->Height() - TopBand->Height();
  // M is the height between the top and bottom band bitmaps, so H 400 with bands 30 and 8 high
  // leaves 362 rows; the left band reads source columns at its new width L from the skin's left
  // edge.
  if (const int L = NewClRect.Left; L > 0 && M > 0 && LBPoint.Y - LTPoint.Y > 0) {
    LeftBand->SetSize(L, M);
    TPieceBatch Pieces(LeftBand->Canvas()->Handle(), S);
    // Band row 0 is the client rectangle's top in the skin: ClRect.Top 30, LT.Y 40, ClRect.Bottom
    // 200, LB.Y 190 and M 300 put the stretched middle at rows 10 to 290 and the ends at 0 to 10
    // and 290 to 300.
    const TRect Middle { SL, ST + LTPoint.Y, SL + L, ST + LBPoint.Y };
    if (LeftStretch)
      Pieces.Copy(TRect { 0, LTPoint.Y - ClRect.Top, L, M + LBPoint.Y - ClRect.Bottom }, Middle);
    else
      Pieces.TileY(TRect { 0, 0, L, M }, Middle);
    if (LTPoint.Y - ClRect.Top > 0)
      Pieces.Copy(TRect { 0, 0, L, LTPoint.Y - ClRect.Top }, TRect { SL, ST + ClRect.Top, SL + L, ST + LTPoint.Y });
    if (ClRect.Bottom - LBPoint.Y > 0)
      Pieces.Copy(TRect { 0, M + LBPoint.Y - ClRect.Bottom, L, M },
                  TRect { SL, ST + LBPoint.Y, SL + L, ST + ClRect.Bottom });
    Pieces.Draw();
  }
  // The right band's source runs from the client rectangle's right edge to the skin's right edge
  // whatever the new width R is; its rows are placed as in the left band.
  if (const int R = W - NewClRect.Right; R >= 1 && M >= 1 && RBPoint.Y - RTPoint.Y >= 1) {
    RightBand->SetSize(R, M);
    TPieceBatch Pieces(RightBand->Canvas()->Handle(), S);
    const TRect Middle { SL + ClRect.Right, ST + RTPoint.Y, SR, ST + RBPoint.Y };
    if (RightStretch)
      Pieces.Copy(TRect { 0, RTPoint.Y - ClRect.Top, R, M + RBPoint.Y - ClRect.Bottom }, Middle);
    else
      Pieces.TileY(TRect { 0, 0, R, M }, Middle);
    if (RTPoint.Y - ClRect.Top > 0)
      Pieces.Copy(TRect { 0, 0, R, RTPoint.Y - ClRect.Top }, TRect { SL + ClRect.Right, ST + ClRect.Top, SR, ST + RTPoint.Y });
    if (ClRect.Bottom - RBPoint.Y >= 1)
      Pieces.Copy(TRect { 0, M + RBPoint.Y - ClRect.Bottom, R, M },
                  TRect { SL + ClRect.Right, ST + RBPoint.Y, SR, ST + ClRect.Bottom });
    Pieces.Draw();
  }
}
