// Blits between device contexts and pattern fills.
#include <span>

#include "platform/gdi/Blitter.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiHandles.h"
#include "platform/gdi/PixelOps.h"

namespace {

// Maps the four raster operations that read the source to engine kinds. Any other code returns
// false and leaves Kind as it was, so StretchBlt fails.
bool SourceOperation(uint32_t Rop, BlitOperation::Kind& Kind) {
  switch (Rop) {
    case SRCCOPY: Kind = BlitOperation::Copy; return true;
    case SRCAND: Kind = BlitOperation::And; return true;
    case SRCPAINT: Kind = BlitOperation::Or; return true;
    case SRCINVERT: Kind = BlitOperation::Xor; return true;
    default: return false;
  }
}

// These are the five operations that read no source. BitBlt and StretchBlt send them to PatBlt and
// never look at the source DC.
bool IsPatternOperation(uint32_t Rop) {
  return Rop == PATCOPY || Rop == PATINVERT || Rop == DSTINVERT || Rop == BLACKNESS || Rop == WHITENESS;
}

// Maps both rectangles to their surfaces and calls Engine(destination DC, destination point, source
// surface, source point); false for a dead handle or a source DC that draws nowhere.
template <class Fn> bool DeviceBlit(HDC Dest, int X, int Y, HDC Src, int XSrc, int YSrc, Fn&& Engine) {
  DeviceContext* D = LiveDC(Dest);
  // Blitting a DC onto itself reuses the same context, so source and destination are one surface.
  DeviceContext* S = Src == Dest ? D : LiveDC(Src);
  const Surface* Source = S ? S->Target() : nullptr;
  // A source DC whose target is null draws nowhere, and that fails the whole call.
  if (!D || !Source)
    return false;
  // Only the two corner points pass through the contexts' mapping. The widths and heights reach
  // the engine as given.
  Engine(*D, D->LogicalToSurface(TPoint { X, Y }), *Source, S->LogicalToSurface(TPoint { XSrc, YSrc }));
  return true;
}

// Runs the copy engine between two device contexts.
bool DeviceBlit(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                int SrcHeight, const BlitOperation& Operation) {
  // The engine runs inside this call, so capturing the extents and Operation by reference is
  // enough.
  return DeviceBlit(Dest, X, Y, Src, XSrc, YSrc, [&](DeviceContext& D, TPoint DP, const Surface& S, TPoint SP) {
    Blit(D, DP.X, DP.Y, Width, Height, S, SP.X, SP.Y, SrcWidth, SrcHeight, Operation);
  });
}

}  // namespace

bool PatBlt(HDC DC, int X, int Y, int Width, int Height, uint32_t Rop) {
  DeviceContext* D = LiveDC(DC);
  if (!D || !IsPatternOperation(Rop))
    return false;
  const TRect R = D->LogicalToSurface(TRect { X, Y, X + Width, Y + Height });
  const BrushObject* Brush = D->Brush();
  switch (Rop) {
    case PATCOPY:
      // With the null brush, PATCOPY and PATINVERT draw nothing yet still return true.
      if (!Brush->IsNull())
        D->FillSolid(R, Brush->Color());
      break;
    case PATINVERT:
      if (!Brush->IsNull())
        D->MixRect(R, Brush->Color(), R2_XORPEN);
      break;
    // DSTINVERT inverts the destination whatever brush is selected.
    case DSTINVERT: D->MixRect(R, clBlack, R2_NOT); break;
    case BLACKNESS: D->FillSolid(R, clBlack); break;
    case WHITENESS: D->FillSolid(R, clWhite); break;
  }
  return true;
}

bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, uint32_t Rop) {
  // Equal extents make the centre formula the identity. For example, with Width 4, column dx takes
  // floor((2dx + 1) * 4 / 8) = dx.
  return StretchBlt(Dest, X, Y, Width, Height, Src, XSrc, YSrc, Width, Height, Rop);
}

bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                int SrcHeight, uint32_t Rop) {
  // Pattern operations are handled before the source is looked up, so they succeed even with a
  // dead source DC.
  if (IsPatternOperation(Rop))
    return PatBlt(Dest, X, Y, Width, Height, Rop);
  BlitOperation Operation;
  if (!SourceOperation(Rop, Operation.Op))
    return false;
  return DeviceBlit(Dest, X, Y, Width, Height, Src, XSrc, YSrc, SrcWidth, SrcHeight, Operation);
}

bool TileBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
             int SrcHeight, bool RepeatX, bool RepeatY) {
  return DeviceBlit(Dest, X, Y, Src, XSrc, YSrc, [&](DeviceContext& D, TPoint DP, const Surface& S, TPoint SP) {
    TileBlit(D, DP.X, DP.Y, Width, Height, S, SP.X, SP.Y, SrcWidth, SrcHeight, RepeatX, RepeatY);
  });
}

bool PieceBlt(HDC Dest, HDC Src, const BlitPiece* Pieces, size_t Count) {
  // Passing (0, 0) makes DO and SO the surface points of each context's logical origin, which
  // every piece then adds. BlitTarget looks the clip up once for all pieces, and a Count of 0
  // draws nothing but still returns true.
  return DeviceBlit(Dest, 0, 0, Src, 0, 0, [&](DeviceContext& DC, TPoint DO, const Surface& S, TPoint SO) {
    const BlitTarget D(DC);
    for (const BlitPiece& P : std::span(Pieces, Count)) {
      // Pieces that repeat neither way use a default BlitOperation, which is Copy.
      if (P.RepeatX || P.RepeatY)
        TileBlit(D, P.X + DO.X, P.Y + DO.Y, P.Width, P.Height, S, P.XSrc + SO.X, P.YSrc + SO.Y, P.SrcWidth,
                 P.SrcHeight, P.RepeatX, P.RepeatY);
      else
        Blit(D, P.X + DO.X, P.Y + DO.Y, P.Width, P.Height, S, P.XSrc + SO.X, P.YSrc + SO.Y, P.SrcWidth,
             P.SrcHeight, BlitOperation {});
    }
  });
}

bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                    int SrcHeight, TColor Key) {
  // Negative extents are rejected here rather than mirrored as StretchBlt mirrors them.
  if (Width < 0 || Height < 0 || SrcWidth < 0 || SrcHeight < 0)
    return false;
  BlitOperation Operation;
  Operation.Op = BlitOperation::Transparent;
  // The key is reduced to colour bits and compared against the low 24 bits of each source pixel.
  Operation.Key = ColorToPixel(Key);
  return DeviceBlit(Dest, X, Y, Width, Height, Src, XSrc, YSrc, SrcWidth, SrcHeight, Operation);
}

bool AlphaBlend(HDC Dest, int X, int Y, int Width, int Height, HDC Src, int XSrc, int YSrc, int SrcWidth,
                int SrcHeight, BLENDFUNCTION Blend) {
  // Only the source-over blend is accepted. Any other BlendOp fails before a DC is looked up.
  if (Width < 0 || Height < 0 || SrcWidth < 0 || SrcHeight < 0 || Blend.BlendOp != AC_SRC_OVER)
    return false;
  BlitOperation Operation;
  Operation.Op = BlitOperation::Alpha;
  Operation.Blend = Blend;
  return DeviceBlit(Dest, X, Y, Width, Height, Src, XSrc, YSrc, SrcWidth, SrcHeight, Operation);
}
