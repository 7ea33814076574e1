// The skinned page control's painting: page frame, tab row, tabs with their close buttons, the page-area
// background while no tab shows, and the tab sheets' background.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/Text.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/controls/TskSkinPageControl.h"
#include "skin/controls/TskSkinUpDown.h"
#include "skin/controls/skTabBitmaps.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skCaptionGlyphs.h"
#include "skin/core/skCaptionText.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skParentBackground.h"

namespace {

// Colours of the built-in look, used when there is no skin record: OutlineColor frames the
// selected tab, PressedColor fills it while the control has the focus, and HotColor fills it
// otherwise and fills an unselected tab under the pointer.
constexpr TColor OutlineColor = TColor(0xB76B3B);
constexpr TColor PressedColor = TColor(0xE4BCA2);
constexpr TColor HotColor = TColor(0xF3D4C1);

/// A one-pixel frame of Frame on R with Fill inside it.
void FillFramed(TCanvas* C, const TRect& R, TColor Frame, TColor Fill) {
  // FrameRect paints with the brush, so the brush takes Frame first. The fill then starts one
  // pixel in, leaving the frame untouched; R = (0,0,40,20) fills (1,1,39,19).
  C->Brush()->SetColor(Frame);
  C->FrameRect(R);
  C->Brush()->SetColor(Fill);
  C->FillRect(Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1));
}

/// Piece (pw x ph) repeated from Area's top-left corner over Area, or stretched by the stretch rules; an
/// empty piece draws nothing.
void FillWithPiece(TCanvas* C, TBitmap* Piece, const TRect& Area, bool Stretch, TskStretchType Type) {
  const int PW = Piece->Width(), PH = Piece->Height();
  // Returning on an empty piece keeps the tiling loop below from dividing by zero and the stretch
  // loops from stepping by zero.
  if (PW <= 0 || PH <= 0) return;
  if (Stretch && Type == skstFull) {
    C->StretchDraw(Area, Piece);
    return;
  }
  // skstHorz lays copies at the piece's own width, each stretched to the area's full height. The
  // last copy can run past Area.Right. skstVert does the same downward.
  if (Stretch && Type == skstHorz) {
    for (int X = Area.Left; X < Area.Right; X += PW) C->StretchDraw(Rect(X, Area.Top, X + PW, Area.Bottom), Piece);
    return;
  }
  if (Stretch && Type == skstVert) {
    for (int Y = Area.Top; Y < Area.Bottom; Y += PH) C->StretchDraw(Rect(Area.Left, Y, Area.Right, Y + PH), Piece);
    return;
  }
  // The loops run to the quotient inclusive, so one extra column and row cover a partial
  // remainder. An area 100 wide with a piece 30 wide gives tiles at 0, 30, 60 and 90. The last
  // tile reaches past the area's right edge.
  for (int X = 0; X <= Area.Width() / PW; ++X)
    for (int Y = 0; Y <= Area.Height() / PH; ++Y) C->Draw(Area.Left + X * PW, Area.Top + Y * PH, Piece);
}

/// Where Text lands drawn on one line centred in R (DT_SINGLELINE | DT_VCENTER | DT_CENTER).
TRect CenteredTextBox(TCanvas* C, const String& Text, const TRect& R) {
  TRect T;
  // DT_CALCRECT only measures the text with the canvas's current font. T starts empty, so the box
  // takes its size from the text.
  DrawTextWide(C, Text, T, DT_CALCRECT | DT_SINGLELINE);
  // Integer halves centre the box. For R 60x20 and text 31x13, the box starts at R.Left+14 and
  // R.Top+3.
  return Bounds(R.Left + (R.Width() - T.Width()) / 2, R.Top + (R.Height() - T.Height()) / 2, T.Width(), T.Height());
}

/// The focus mark round a tab's caption Box: dots a little away from the text, kept inside the tab's
/// picture (W x H) less its outer pixel.
void DrawCaptionFocus(TCanvas* C, const TRect& Box, int W, int H) {
  // Example: Box (2,4,30,17) in a 40x20 picture grows to (-1,3,33,18), and the intersection with
  // (1,1,39,19) leaves (1,3,33,18).
  DrawDotFrame(C, Rect(Box.Left - 3, Box.Top - 1, Box.Right + 3, Box.Bottom + 1).Intersection(Rect(1, 1, W - 1, H - 1)));
}

}  // namespace

void TskSkinPageControl::PaintWindow(HDC DC) {
  // A control with no size paints nothing. GetSkinData refreshes the record's geometry before the
  // frame and tabs read it.
  if (Width() <= 0 || Height() <= 0) return;
  GetSkinData();
  // The save and restore keep the brush, font and clipping set while painting from reaching the
  // caller's DC.
  const int Saved = SaveDC(DC);
  {
    TCanvas C;
    C.SetHandle(DC);
    // FIndex -1 means there is no record, so the built-in look is drawn.
    if (FIndex == -1)
      DrawDefaultPage(&C);
    else
      DrawSkinPageFrame(&C);
    // Tabs come after the frame so they lie over it.
    DrawTabs(&C);
    // Detaches the caller's DC before the canvas goes out of scope and before RestoreDC runs.
    C.SetHandle(nullptr);
  }
  RestoreDC(DC, Saved);
}

void TskSkinPageControl::DrawDefaultPage(TCanvas* C) {
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(GetClientRect());
  if (FHideBorder) return;
  // Unless the border is hidden, a one-pixel shadow line is drawn just outside the page area.
  const TRect A = PageArea();
  C->Brush()->SetColor(clBtnShadow);
  C->FrameRect(Rect(A.Left - 1, A.Top - 1, A.Right + 1, A.Bottom + 1));
}

TRect TskSkinPageControl::SkinFrame() {
  // Grows the page area by the record's frame margins: ClRect.Left and ClRect.Top on the left and
  // top, SkinRect.Width()-ClRect.Right and SkinRect.Height()-ClRect.Bottom on the right and
  // bottom. With SkinRect 100x80, ClRect (4,6,96,76) and page area (10,30,210,190), the frame is
  // (6,24,214,194).
  const TRect A = PageArea();
  return Rect(A.Left - ClRect.Left, A.Top - ClRect.Top, A.Right + SkinRect.Width() - ClRect.Right,
              A.Bottom + SkinRect.Height() - ClRect.Bottom);
}

TRect TskSkinPageControl::SelectedArea() {
  const int Selected = TabIndex();
  // Returns an empty rectangle when nothing is selected, no tab is visible or there is no active
  // page. Callers then exclude nothing.
  if (Selected < 0 || Selected >= PageCount() || VisibleTabCount() == 0 || !ActivePage()) return {};
  TRect R = ItemRect(Selected);
  // D is how much taller the active tab picture is than a normal one, and the area grows by D on
  // the side facing the frame. For top tabs of heights 20 and 22, item (4,2,60,22) becomes
  // (4,2,60,24).
  const int D = ActiveTabRect.Height() - TabRect.Height();
  switch (TabPosition()) {
  case tpTop: R.Bottom += D; break;
  case tpBottom: R.Top -= D; break;
  case tpLeft: R.Right += D; break;
  case tpRight: R.Left -= D; break;
  }
  return R;
}

void TskSkinPageControl::DrawSkinPageFrame(TCanvas* C) {
  if (FHideBorder || !Picture) return;
  const TRect F = SkinFrame();
  // DW and DH are how far the frame outgrows the record's picture. The right and bottom corner
  // points and the client rectangle's far edges move by them, while the left and top stay.
  const int DW = F.Width() - SkinRect.Width(), DH = F.Height() - SkinRect.Height();
  TBitmap Left, Top, Right, Bottom;
  ComposeFrameBands(LTPoint, RTPoint, LBPoint, RBPoint, ClRect, LTPoint, { RTPoint.X + DW, RTPoint.Y },
                    { LBPoint.X, LBPoint.Y + DH }, { RBPoint.X + DW, RBPoint.Y + DH },
                    Rect(ClRect.Left, ClRect.Top, ClRect.Right + DW, ClRect.Bottom + DH), &Left, &Top, &Right,
                    &Bottom, Picture, SkinRect, F.Width(), F.Height(), LeftStretch, TopStretch, RightStretch,
                    BottomStretch);
  const HDC DC = C->Handle();
  const int Saved = SaveDC(DC);
  const TRect Selected = SelectedArea();
  // In tab style the selected tab's area is cut out of the clipping, so the frame is not painted
  // under it. Button styles and hidden tabs keep the whole frame.
  if (!Selected.IsEmpty() && !FHideTabs && Style() == tsTabs)
    ExcludeClipRect(DC, Selected.Left, Selected.Top, Selected.Right, Selected.Bottom);
  // The top band lies at the frame's top. The left and right bands start below it, and the bottom
  // band ends at the frame's bottom.
  C->Draw(F.Left, F.Top, &Top);
  C->Draw(F.Left, F.Top + Top.Height(), &Left);
  C->Draw(F.Left + F.Width() - Right.Width(), F.Top + Top.Height(), &Right);
  C->Draw(F.Left, F.Top + F.Height() - Bottom.Height(), &Bottom);
  RestoreDC(DC, Saved);
}

TRect TskSkinPageControl::ScrollerBand() {
  // Without a scroller, or while it is hidden, the band is empty and nothing is excluded.
  if (!FSkinUpDown || !FSkinUpDown->Visible()) return {};
  const TRect S = FSkinUpDown->BoundsRect();
  // For side tabs the band runs from the scroller's top down across the full width. Otherwise it
  // runs from its left edge to the right. A scroller at left 300 in a 360x200 control gives
  // (300,0,360,200).
  return Sided() ? Rect(0, S.Top, Width(), Height()) : Rect(S.Left, 0, Width(), Height());
}

template <class TDraw> void TskSkinPageControl::DrawOutsideScrollerBand(TCanvas* C, TPoint Origin, TDraw&& Draw) {
  const HDC DC = C->Handle();
  const int Saved = SaveDC(DC);
  // The band is in control coordinates, and shifting by -Origin puts it in C's coordinates. A row
  // starting at (0,170) turns (300,0,360,200) into (300,-170,60,30) in width terms, that is
  // (300,-170,360,30).
  const TRect Band = ScrollerBand().Offset(-Origin.X, -Origin.Y);
  if (!Band.IsEmpty()) ExcludeClipRect(DC, Band.Left, Band.Top, Band.Right, Band.Bottom);
  Draw();
  // Restoring drops the exclusion, so later drawing on C is not cut.
  RestoreDC(DC, Saved);
}

void TskSkinPageControl::DrawTabs(TCanvas* C) {
  // Nothing is drawn while tabs are hidden or there are no pages.
  if (FHideTabs || PageCount() == 0) return;
  const int Selected = TabIndex();
  if (FIndex == -1) {
    // The built-in look draws every tab straight onto C in index order, with no taller selected
    // area. The tab equal to FActiveTabIndex is drawn as under the pointer.
    DrawOutsideScrollerBand(C, { 0, 0 }, [&] {
      for (int I = 0; I < TabCount(); ++I) DrawTab(I, ItemRect(I), I == Selected, I == FActiveTabIndex, C);
    });
    return;
  }
  const TRect F = SkinFrame();
  TRect Row;
  // Row is the strip between the control's edge and the frame on the tabs' side.
  switch (TabPosition()) {
  case tpTop: Row = Rect(0, 0, Width(), F.Top); break;
  case tpBottom: Row = Rect(0, F.Bottom, Width(), Height()); break;
  case tpLeft: Row = Rect(0, 0, F.Left, F.Bottom); break;
  case tpRight: Row = Rect(F.Right, 0, Width(), Height()); break;
  }
  // The row is built off-screen in S, background first and then the unselected tabs, and goes to C
  // in one draw.
  if (Row.Width() > 0 && Row.Height() > 0 && Picture) {
    TBitmap S;
    S.SetSize(Row.Width(), Row.Height());
    if (FTabsBGTransparent) {
      DrawParentBackgroundAt(this, Row, S.Canvas());
    } else {
      // The piece is TabsBGRect, or when that is empty the record's client piece: ClRect moved
      // into the picture by SkinRect's corner.
      const TRect Piece =
          TabsBGRect.IsEmpty() ? ClRect.Offset(SkinRect.Left, SkinRect.Top) : TabsBGRect;
      TBitmap P;
      P.SetSize(Piece.Width(), Piece.Height());
      P.Canvas()->CopyRect(Rect(0, 0, Piece.Width(), Piece.Height()), Picture->Canvas(), Piece);
      // The piece is tiled and never stretched.
      FillWithPiece(S.Canvas(), &P, Rect(0, 0, S.Width(), S.Height()), false, skstFull);
    }
    // The row's background reaches under the scroller; only the tabs stop at it.
    DrawOutsideScrollerBand(S.Canvas(), Row.TopLeft(), [&] {
      // Unselected tabs go into S at row-relative positions. The selected tab is drawn later on C
      // so its taller picture can reach past the row into the frame.
      for (int I = 0; I < TabCount(); ++I)
        if (I != Selected)
          DrawTab(I, ItemRect(I).Offset(-Row.Left, -Row.Top), false, I == FActiveTabIndex, S.Canvas());
    });
    const HDC DC = C->Handle();
    const int Saved = SaveDC(DC);
    const TRect Area = SelectedArea();
    // The selected tab is painted over this spot afterwards, so the row is kept out of it.
    if (!Area.IsEmpty()) ExcludeClipRect(DC, Area.Left, Area.Top, Area.Right, Area.Bottom);
    C->Draw(Row.Left, Row.Top, &S);
    RestoreDC(DC, Saved);
  }
  // TabIndex can be -1 with no selection.
  if (Selected < 0 || Selected >= PageCount()) return;
  TRect R = ItemRect(Selected);
  // For bottom and right tabs the taller active picture is moved back by D, so it ends where the
  // tab does and its extra pixels reach into the frame. A bottom tab with D = 2 and item top 178
  // draws from 176.
  const int D = ActiveTabRect.Height() - TabRect.Height();
  if (D != 0 && Style() == tsTabs) {
    if (TabPosition() == tpBottom) R = R.Offset(0, -D);
    if (TabPosition() == tpRight) R = R.Offset(-D, 0);
  }
  // The selected tab is drawn last, over its neighbours, and is still cut at the scroller band.
  DrawOutsideScrollerBand(C, { 0, 0 }, [&] { DrawTab(Selected, R, true, Selected == FActiveTabIndex, C); });
}

void TskSkinPageControl::SelectTabFont(TCanvas* C, bool Active, bool MouseIn, TColor ButtonColor, bool ButtonStyle) {
  C->SetFont(Font());
  // The skin's resource strings, when present, give the charset in place of the control font's
  // own.
  const TFontCharset Charset = FSD && FSD->ResourceStrData() ? FSD->ResourceStrData()->CharSet() : Font()->Charset();
  // The record's font name, style and height replace the control font's only with a record and
  // UseSkinFont on.
  if (FIndex != -1 && FUseSkinFont) {
    C->Font()->SetName(FontName);
    C->Font()->SetStyle(FontStyle);
    C->Font()->SetHeight(FontHeight);
  }
  C->Font()->SetCharset(Charset);
  if (FIndex == -1) return;
  // Colour priority: the button colour in button styles, then the hover colour for an unselected
  // tab, then the focus colour for the selected tab while focused, then the active or normal
  // colour.
  if (ButtonStyle)
    C->Font()->SetColor(ButtonColor);
  else if (MouseIn && !Active)
    C->Font()->SetColor(MouseInFontColor);
  else if (Active && Focused())
    C->Font()->SetColor(FocusFontColor);
  else
    C->Font()->SetColor(Active ? ActiveFontColor : FontColor);
}

void TskSkinPageControl::DrawTabBackground(TBitmap* B, bool Active, bool MouseIn, const TRect& Rct) {
  TCanvas* C = B->Canvas();
  const int W = B->Width(), H = B->Height();
  if (FIndex == -1) {
    if (MouseIn && !Active) {
      C->Brush()->SetColor(HotColor);
      C->FillRect(Rect(0, 0, W, H));
    } else if (!Active) {
      C->Brush()->SetColor(clBtnFace);
      C->FillRect(Rect(0, 0, W, H));
    } else {
      FillFramed(C, Rect(0, 0, W, H), OutlineColor, Focused() ? PressedColor : HotColor);
    }
    SelectTabFont(C, Active, MouseIn, clBlack, false);
    return;
  }
  if (Style() != tsTabs) {
    // Button styles paint each tab from the button record named by ButtonTabSkinDataName. Without
    // that record or its picture the bitmap stays as sized, and the text takes FontColor.
    const int Index = FSD->GetControlIndex(FButtonTabSkinDataName);
    auto* Button = Index == -1 ? nullptr : dynamic_cast<TskDataSkinButtonControl*>(FSD->CtrlList[Index].get());
    TColor Color = FontColor;
    if (TBitmap* P = Button ? TskSkinGeometry::ModelPicture(FSD, Button->PictureIndex) : nullptr) {
      // The hot piece falls back to the normal one, and the down piece falls back to the hot one.
      const TRect Hot = Button->ActiveSkinRect.IsEmpty() ? Button->SkinRect : Button->ActiveSkinRect;
      const TRect Down = Button->DownSkinRect.IsEmpty() ? Hot : Button->DownSkinRect;
      const TRect S = Active ? Down : MouseIn ? Hot : Button->SkinRect;
      Color = Active ? Button->DownFontColor : MouseIn ? Button->ActiveFontColor : Button->FontColor;
      // The record's corners are stretched to the tab's size. A 23x22 record on an 80x20 tab gives
      // DW 57 and DH -2.
      const int DW = W - Button->SkinRect.Width(), DH = H - Button->SkinRect.Height();
      ComposeSkinImage(Button->LTPoint, Button->RTPoint, Button->LBPoint, Button->RBPoint, Button->ClRect,
                       Button->LTPoint, { Button->RTPoint.X + DW, Button->RTPoint.Y },
                       { Button->LBPoint.X, Button->LBPoint.Y + DH }, { Button->RBPoint.X + DW, Button->RBPoint.Y + DH },
                       Rect(Button->ClRect.Left, Button->ClRect.Top, Button->ClRect.Right + DW,
                            Button->ClRect.Bottom + DH),
                       B, P, S, W, H, true, Button->LeftStretch, Button->TopStretch, Button->RightStretch,
                       Button->BottomStretch, Button->StretchEffect, Button->StretchType);
    }
    SelectTabFont(C, Active, MouseIn, Color, true);
    return;
  }
  // Picture choice: MouseInTabRect for a hovered unselected tab when it exists, FocusTabRect for
  // the focused selected tab, TabRect for other unselected tabs, and ActiveTabRect otherwise.
  TRect State = ActiveTabRect;
  if (MouseIn && !Active && !MouseInTabRect.IsEmpty())
    State = MouseInTabRect;
  else if (Active && Focused())
    State = FocusTabRect;
  else if (!Active)
    State = TabRect;
  if (Picture && !State.IsEmpty()) {
    // With a fixed TabHeight, an active tab's bitmap grows by the extra height of its taller
    // picture. TabRect 20 high with ActiveTabRect 23 turns an 80x20 tab into 80x23. The inner
    // rectangle passed keeps TabLeftOffset and TabRightOffset at the sides and M = 5 at top and
    // bottom.
    if (TabHeight() > 0) {
      int Grow = 0;
      if (Active && ActiveTabRect.Height() - TabRect.Height() > 0)
        Grow = ActiveTabRect.Height() - TabRect.Height();
      else if (Active && Focused() && FocusTabRect.Height() - TabRect.Height() > 0)
        Grow = FocusTabRect.Height() - TabRect.Height();
      B->SetSize(W, H + Grow);
      const int M = TabRect.Height() / 4;
      ComposeStretchedSkinImage(B, Picture, State,
                                Rect(TabLeftOffset, M, State.Width() - TabRightOffset, State.Height() - M), true);
    } else {
      // With TabHeight 0 the tab is composed as a horizontal strip, with the left and right
      // offsets at its ends.
      ComposeHorzStripImage(TabLeftOffset, TabRightOffset, B, Picture, State, W, H, TabStretchEffect);
    }
  }
  const bool Single = !MultiLine() && (TabPosition() == tpTop || TabPosition() == tpBottom);
  // Rct.Left 0 marks the first tab at the control's edge. For the selected tab of a single top or
  // bottom row, the corner piece is copied over the bitmap's bottom-left.
  if (Active && Rct.Left == 0 && !TabLeftBottomActiveRect.IsEmpty() && Single && Picture) {
    const TRect Corner = Focused() ? TabLeftBottomFocusRect : TabLeftBottomActiveRect;
    C->CopyRect(Rect(0, B->Height() - Corner.Height(), Corner.Width(), B->Height()), Picture->Canvas(), Corner);
  }
  // Bottom tabs reuse the top pictures flipped. The flip happens before any text is drawn, so the
  // text stays upright.
  if (TabPosition() == tpBottom) BitmapFlipVert(B);
  SelectTabFont(C, Active, MouseIn, clBlack, false);
}

void TskSkinPageControl::DrawTab(int TabIndex, const TRect& Rct, bool Active, bool MouseIn, TCanvas* C) {
  if (FHideTabs) return;
  // Index counts visible tabs, and SheetOfTab maps it to its page.
  TskSkinCustomTabSheet* Page = SheetOfTab(TabIndex);
  if (!Page) return;
  const bool HasImage = FImages && Page->ImageIndex() >= 0 && Page->ImageIndex() < FImages->Count();
  // Side tabs are built lying down: a left tab 24 wide and 90 tall gets a 90x24 bitmap, rotated
  // when drawn.
  const int W = Sided() ? Rct.Height() : Rct.Width();
  const int H = Sided() ? Rct.Width() : Rct.Height();
  if (W <= 0 || H <= 0) return;
  TBitmap B;
  B.SetSize(W, H);
  DrawTabBackground(&B, Active, MouseIn, Rct);
  TCanvas* BC = B.Canvas();
  TRect R = Rect(0, 0, B.Width(), B.Height());
  // For horizontal text on side tabs the background is rotated now, so the text is drawn upright.
  // The font chosen by DrawTabBackground is saved and set again on the canvas taken after the
  // rotation.
  if (Sided() && FTextInHorizontal) {
    TFont Saved;
    Saved.Assign(BC->Font());
    if (TabPosition() == tpLeft)
      BitmapRotate90_1(&B);
    else
      BitmapRotate90_2(&B);
    BC = B.Canvas();
    BC->SetFont(&Saved);
    R = Rect(0, 0, B.Width(), B.Height());
  }
  // The focus shows on the selected tab: along the tab where the skin asks for that, else round its caption.
  const bool FocusMark = Active && Focused();
  // The skin's focus frame is dotted along the whole tab, inset by FocusOffsetX and FocusOffsetY,
  // with the brush set to the skin's face colour first.
  const bool SkinFocusFrame = FocusMark && FIndex != -1 && ShowFocus;
  if (SkinFocusFrame) {
    BC->Brush()->SetStyle(bsSolid);
    BC->Brush()->SetColor(FSD->SkinColors()->cBtnFace());
    DrawDotFrame(BC, Rect(R.Left + FocusOffsetX, R.Top + FocusOffsetY, R.Right - FocusOffsetX, R.Bottom - FocusOffsetY));
  }
  BC->Brush()->SetStyle(bsClear);
  int Shift = 0;
  // With records whose normal and active heights differ, unselected tabs move their text 2 pixels:
  // down for top and left tabs, up for the others. The image follows through Shift.
  if (FIndex != -1 && TabRect.Height() != ActiveTabRect.Height() && !Active) {
    const int Down = TabPosition() == tpTop || TabPosition() == tpLeft ? 2 : -2;
    R.Top += Down;
    if (HasImage) Shift = Down;
  }
  // The close button keeps FCloseSize+2 pixels, 16 by default, and with a record 3 more are cut
  // from the text area. R.Right 80 becomes 64 in the built-in look, 61 with a record. The button
  // then sits between R.Right and the bitmap's right edge.
  const int Close = FShowCloseButtons ? FCloseSize + 2 : 0;
  const int CloseCut = FIndex == -1 ? Close : Close + 3;
  // What the focus mark goes round: the caption's text where this paints it, else the tab's inside.
  TRect Caption = Rect(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3);
  if (OnDrawSkinTab) {
    // The handler draws over the whole bitmap and is given the page's PageIndex.
    OnDrawSkinTab(Page->PageIndex(), Rect(0, 0, B.Width(), B.Height()), Active, MouseIn, BC);
  } else if (FTabExtendedDraw) {
    DrawImageAndText(BC, Rect(R.Left, R.Top, R.Right - Close, R.Bottom), FTabMargin, FTabSpacing, FTabLayout,
                     Page->Caption(), HasImage ? Page->ImageIndex() : -1, FImages, false, Page->Enabled(), false, 0);
    if (Close > 0) R.Right -= CloseCut;
  } else if (HasImage) {
    const String& Text = Page->Caption();
    TRect TR;
    if (!Text.empty()) DrawTextWide(BC, Text, TR, DT_CALCRECT);
    const int TW = Text.empty() ? 0 : TR.Width() + 2, TH = TR.Height();
    const int IW = FImages->Width(), IH = FImages->Height();
    // The image and text are centred as one group in the width left of the close button. For width
    // 100, no close button, text 40 (+2) and image 16, X = 50-30 = 20. The image sits at 20 and
    // the text at 38..80.
    const int X = (B.Width() - Close) / 2 - (TW + IW + 2) / 2;
    TRect Box = Rect(X + IW + 2, B.Height() / 2 + Shift - TH / 2, X + IW + 2 + TW, B.Height() / 2 + Shift - TH / 2 + TH);
    if (!Text.empty()) Caption = Box;
    DrawTextWide(BC, Text, Box, DT_CENTER);
    FImages->Draw(BC, X, B.Height() / 2 + Shift - IH / 2, Page->ImageIndex(), Page->Enabled());
    if (Close > 0) R.Right -= CloseCut;
  } else {
    if (Close > 0) R.Right -= CloseCut;
    // The caption box is measured with the same single-line centred flags, so the focus mark goes
    // round the text as drawn.
    if (!Page->Caption().empty()) Caption = CenteredTextBox(BC, Page->Caption(), R);
    DrawTextWide(BC, Page->Caption(), R, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  // The dotted mark round the caption shows only when the skin's own focus frame is not used.
  if (FocusMark && !SkinFocusFrame) DrawCaptionFocus(BC, Caption, B.Width(), B.Height());
  if (FShowCloseButtons) {
    // A tab no longer under the pointer clears its button's hover state, so the button is not left
    // lit.
    if (!MouseIn) Page->ButtonMouseIn = false;
    DrawCloseButton(Rect(R.Right, R.Top + Shift, B.Width(), R.Bottom), B.Width(), B.Height(), Page, BC);
  }
  // Lying side-tab bitmaps are rotated as they are drawn. Horizontal-text tabs were already
  // rotated, and top and bottom tabs are drawn as they are.
  if (TabPosition() == tpLeft && !FTextInHorizontal)
    DrawBitmapRotate90_1(C, &B, Rct.Left, Rct.Top);
  else if (TabPosition() == tpRight && !FTextInHorizontal)
    DrawBitmapRotate90_2(C, &B, Rct.Left, Rct.Top);
  else
    C->Draw(Rct.Left, Rct.Top, &B);
}

void TskSkinPageControl::DrawCloseButton(const TRect& A, int BW, int BH, TskSkinCustomTabSheet* Page, TCanvas* C) {
  // The pressed look shows only while the pointer is still over the pressed button.
  const bool Down = Page->ButtonMouseDown && Page->ButtonMouseIn;
  TRect P;
  if (FIndex == -1) {
    // The built-in button is a 14x14 box centred vertically at A's left. Its glyph sits 2 pixels
    // in and turns white on hover.
    const int M = A.Height() / 2 + A.Top;
    P = Rect(A.Left, M - 7, A.Left + 14, M + 7);
    DrawCloseGlyph(C, P.Left + 2, P.Top + 2, Page->ButtonMouseIn ? clWhite : clBlack);
  } else if (CloseButtonRect.IsEmpty()) {
    // This button is built from the "resizetoolbutton" record scaled to FCloseSize square. Without
    // that record's picture nothing is drawn, and ButtonRect keeps its former value.
    const int Index = FSD->GetControlIndex("resizetoolbutton");
    auto* Button = Index == -1 ? nullptr : dynamic_cast<TskDataSkinButtonControl*>(FSD->CtrlList[Index].get());
    TBitmap* Source = Button ? TskSkinGeometry::ModelPicture(FSD, Button->PictureIndex) : nullptr;
    if (!Source) return;
    const int Size = FCloseSize;
    const TRect Hot = Button->ActiveSkinRect.IsEmpty() ? Button->SkinRect : Button->ActiveSkinRect;
    const TRect S = Down ? (Button->DownSkinRect.IsEmpty() ? Hot : Button->DownSkinRect)
                         : Page->ButtonMouseIn ? Hot : Button->SkinRect;
    TBitmap Image;
    const int DW = Size - Button->SkinRect.Width(), DH = Size - Button->SkinRect.Height();
    ComposeSkinImage(Button->LTPoint, Button->RTPoint, Button->LBPoint, Button->RBPoint, Button->ClRect,
                     Button->LTPoint, { Button->RTPoint.X + DW, Button->RTPoint.Y },
                     { Button->LBPoint.X, Button->LBPoint.Y + DH }, { Button->RBPoint.X + DW, Button->RBPoint.Y + DH },
                     Rect(Button->ClRect.Left, Button->ClRect.Top, Button->ClRect.Right + DW, Button->ClRect.Bottom + DH),
                     &Image, Source, S, Size, Size, true, Button->LeftStretch, Button->TopStretch,
                     Button->RightStretch, Button->BottomStretch, Button->StretchEffect, Button->StretchType);
    // The glyph is offset by Size/2-5, which for Size 14 gives 2, as in the built-in look.
    DrawCloseGlyph(Image.Canvas(), Size / 2 - 5, Size / 2 - 5,
                   Down ? Button->DownFontColor : Page->ButtonMouseIn ? Button->ActiveFontColor : Button->FontColor);
    const int T = A.Height() / 2 + A.Top - Size / 2;
    P = Rect(A.Left, T, A.Left + Size, T + Size);
    C->Draw(P.Left, P.Top, &Image);
  } else if (Picture) {
    // The record's own close pieces are drawn unscaled, with ButtonTransparentColor keyed out when
    // ButtonTransparent is on.
    const TRect S = Down ? CloseButtonDownRect : Page->ButtonMouseIn ? CloseButtonActiveRect : CloseButtonRect;
    const int T = A.Height() / 2 + A.Top - S.Height() / 2;
    P = Rect(A.Left, T, A.Left + S.Width(), T + S.Height());
    TBitmap Image;
    Image.SetSize(S.Width(), S.Height());
    Image.Canvas()->CopyRect(Rect(0, 0, S.Width(), S.Height()), Picture->Canvas(), S);
    if (ButtonTransparent) {
      Image.SetTransparentMode(tmFixed);
      Image.SetTransparentColor(ButtonTransparentColor);
      Image.SetTransparent(true);
    }
    C->Draw(P.Left, P.Top, &Image);
  }
  // ButtonRect is stored in the tab's final orientation, through the same rotation used to draw.
  // For a left tab with BW 90, P (70,5,84,19) becomes (5,6,19,20).
  if (TabPosition() == tpLeft && !FTextInHorizontal)
    P = Rect(P.Top, BW - P.Right, P.Bottom, BW - P.Left);
  else if (TabPosition() == tpRight && !FTextInHorizontal)
    P = Rect(BH - P.Bottom, P.Left, BH - P.Top, P.Right);
  Page->ButtonRect = P;
}

void TskSkinPageControl::DrawClientPiece(TCanvas* C, const TRect& Area) {
  TBitmap Piece;
  // The piece is the record's client piece, or the separate picture BGPictureIndex. If that lookup
  // fails the piece stays empty and nothing is drawn.
  if (BGPictureIndex == -1) {
    if (!Picture) return;
    const TRect Source = ClRect.Offset(SkinRect.Left, SkinRect.Top);
    Piece.SetSize(Source.Width(), Source.Height());
    Piece.Canvas()->CopyRect(Rect(0, 0, Source.Width(), Source.Height()), Picture->Canvas(), Source);
  } else if (TBitmap* G = TskSkinGeometry::ModelPicture(FSD, BGPictureIndex)) {
    Piece.Assign(G);
  }
  FillWithPiece(C, &Piece, Area, StretchEffect, StretchType);
}

void TskSkinPageControl::PaintPageAreaBackground(HDC DC) {
  TCanvas C;
  C.SetHandle(DC);
  // The piece covers the control's whole extent in the DC's coordinates.
  DrawClientPiece(&C, Rect(0, 0, Width(), Height()));
  C.SetHandle(nullptr);
}

void TskSkinCustomTabSheet::PaintBG(HDC DC) {
  auto* Control = dynamic_cast<TskSkinPageControl*>(PageControl());
  // A sheet not inside a skinned page control paints nothing here.
  if (Width() < 1 || Height() < 1 || !Control) return;
  // Refreshes the control's record data, so the geometry read below is current.
  Control->GetSkinData();
  TCanvas C;
  C.SetHandle(DC);
  // A wallpaper takes priority and is tiled from the sheet's top-left corner.
  if (!FWallPaper->Empty()) {
    FillWithPiece(&C, FWallPaper.get(), Rect(0, 0, Width(), Height()), false, skstFull);
  } else if (Control->FIndex == -1) {
    C.Brush()->SetColor(clBtnFace);
    C.FillRect(Rect(0, 0, Width(), Height()));
  } else {
    // A stretched client piece spans the control, as its own background does: the sheet shows the part
    // that falls on it, so the two line up. A background picture fills the sheet alone.
    const bool Spans = Control->BGPictureIndex == -1 && Control->StretchEffect && Control->Width() > 0 &&
                       Control->Height() > 0;
    // A sheet at (4,26) in a 300x200 control draws over (-4,-26,296,174), so only its own part of
    // the stretched piece shows.
    Control->DrawClientPiece(&C, Spans ? Bounds(-Left(), -Top(), Control->Width(), Control->Height())
                                       : Rect(0, 0, Width(), Height()));
  }
  C.SetHandle(nullptr);
}
