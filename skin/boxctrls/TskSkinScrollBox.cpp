/*
 * Scrolls child controls with two external skinned scroll bars and paints a skinned or built-in
 * frame in the non-client area, plus a tiled or stretched background. AdoptBar wires each bar's
 * change to BarChange, which moves the children by the position difference stored in OldPos.
 * GetRange rebuilds a bar's range from the visible children's extent and shows or hides the bar,
 * realigning when the box is aligned. SetBounds records any growth in SizeOffset so that GetRange
 * can bring back content that was scrolled away. WM_NCCALCSIZE insets the client area by the
 * frame, and the paint and print messages draw that frame through PaintNCFrame.
 */
#include "skin/boxctrls/TskSkinScrollBox.h"

#include <algorithm>

#include "platform/base/TemporaryChange.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowClass.h"
#include "skin/boxctrls/skBoxMessages.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/skClickFocus.h"
#include "skin/controls/skControlMessages.h"
#include "skin/controls/skExternalScrollBar.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "skin/core/skUtils.h"

TskSkinScrollBox::TskSkinScrollBox(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
  FControlStyle.Include(csAcceptsControls);
  SetSkinDataName("scrollbox");
  SetColor(clWindow);
  FWidth = 150;
  FHeight = 150;
}

void TskSkinScrollBox::CreateParams(TCreateParams& Params) {
  TskSkinCustomControl::CreateParams(Params);
  // Class-level full redraws on resize are dropped; WM_SIZE repaints the frame explicitly instead.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TskSkinScrollBox::GetSkinData() {
  TskSkinCustomControl::GetSkinData();
  // The index is reset first, so a record of another kind leaves no background picture behind.
  BGPictureIndex = -1;
  if (const auto* R = dynamic_cast<const TskDataSkinScrollBoxControl*>(SkinRecord())) BGPictureIndex = R->BGPictureIndex;
}

void TskSkinScrollBox::ChangeSkinData() {
  TskSkinCustomControl::ChangeSkinData();
  // Recreating the window runs WM_NCCALCSIZE again with the new frame insets, then the parent
  // realigns its children.
  RecreateWnd();
  if (Parent()) Parent()->Realign();
}

void TskSkinScrollBox::SetBorderStyle(TskSkinBorderStyle Value) {
  FBorderStyle = Value;
  RecreateWnd();
}

void TskSkinScrollBox::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Bars being destroyed are forgotten, so GetRange and the other bar code stop touching them.
  if (AComponent == FVScrollBar) FVScrollBar = nullptr;
  if (AComponent == FHScrollBar) FHScrollBar = nullptr;
}

// ---- Bars ------------------------------------------------------------------------------------------------

void TskSkinScrollBox::AdoptBar(TskSkinScrollBar*& Field, TskSkinScrollBar* Value, bool Vertical) {
  Field = Value;
  if (Value) {
    Value->SetCanFocused(false);
    // The bar cannot take focus, its changes scroll along its own axis, and its last change
    // repaints the box. The range is then recomputed; a null bar makes GetRange return at once.
    AttachExternalScrollBar(Value, this, [this, Vertical](TObject*) { BarChange(Vertical); });
    Value->OnLastChange = [this](TObject*) { Invalidate(); };
  }
  GetRange(Vertical);
}

void TskSkinScrollBox::SetVScrollBar(TskSkinScrollBar* Value) { AdoptBar(FVScrollBar, Value, true); }
void TskSkinScrollBox::SetHScrollBar(TskSkinScrollBar* Value) { AdoptBar(FHScrollBar, Value, false); }

void TskSkinScrollBox::Scroll(bool Vertical, int Delta) {
  if (Vertical)
    ScrollBy(0, -Delta);
  else
    ScrollBy(-Delta, 0);
  // A stretched skin background does not move with the children, so the whole box is repainted
  // after each scroll.
  if (FIndex != -1 && StretchEffect) Invalidate();
}

void TskSkinScrollBox::BarChange(bool Vertical) {
  const int Position = Bar(Vertical)->Position();
  // Example: OldPos 20 and position 50 scroll by 30, which moves the children up 30 pixels.
  Scroll(Vertical, Position - OldPos(Vertical));
  OldPos(Vertical) = Position;
}

void TskSkinScrollBox::UpDateScrollRange() {
  GetHRange();
  GetVRange();
}

void TskSkinScrollBox::GetRange(bool Vertical) {
  TskSkinScrollBar* B = Bar(Vertical);
  // While ShowBar is realigning, FInCheckScrollBars is set and this returns, so the resizes it
  // causes do not recurse here.
  if (!B || FInCheckScrollBars || !Parent()) return;
  const int Page = Vertical ? ClientHeight() : ClientWidth();
  int Extent = 0;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* C = Controls(i);
    // The extent is measured in scrolled coordinates; adding Pos gives the full content size.
    if (C->Visible()) Extent = std::max(Extent, Vertical ? C->Top() + C->Height() : C->Left() + C->Width());
  }
  const int Pos = B->Position();
  int& Offset = SizeOffset(Vertical);
  bool Shown = B->Visible();
  if (Page < Extent + Pos) {
    Shown = true;
    // Example: page 100, lowest child edge 250 at position 0 gives range 0..249 with page 100.
    const int Max = Pos + Extent - 1;
    if (Pos > 0 && Extent < Page && Offset > 0) {
      // The box grew while scrolled: the content comes back by the growth.
      Offset = std::min(Offset, Pos);
      B->SetRange(0, Max, Pos - Offset, Page);
      Scroll(Vertical, -Offset);
    } else if (Offset == 0 && Max < B->Max() && Pos > 0 && Extent < Page) {
      // The content shrank while scrolled: it comes back as far as it leaves room.
      const int D = std::min(Pos, Page - Extent);
      Scroll(Vertical, -D);
      B->SetRange(0, Max, Pos - D, Page);
    } else {
      B->SetRange(0, Max, Pos, Page);
    }
    // The growth is used up, and OldPos is synchronised so the next BarChange measures from the
    // range's actual position.
    Offset = 0;
    OldPos(Vertical) = B->Position();
  } else {
    // Content that fits returns to the origin before the range is zeroed and the bar hidden.
    if (Pos > 0) Scroll(Vertical, -Pos);
    Offset = 0;
    OldPos(Vertical) = 0;
    B->SetRange(0, 0, 0, 0);
    Shown = false;
  }
  ShowBar(B, Shown);
  // The horizontal bar is told whether both bars currently show.
  if (FVScrollBar && FHScrollBar) FHScrollBar->SetBoth(FVScrollBar->Visible() && FHScrollBar->Visible());
}

void TskSkinScrollBox::ShowBar(TskSkinScrollBar* ABar, bool Show) {
  if (!ShowExternalScrollBar(ABar, Show, FInCheckScrollBars) || Align() == alNone) return;
  // The guard is set only for this realignment and restored when Checking goes out of scope.
  const TemporaryChange Checking(FInCheckScrollBars, true);
  Parent()->AlignChildren();
  AlignChildren();
}

void TskSkinScrollBox::VScroll(int APosition) {
  if (!FVScrollBar || FVScrollBar->PageSize() == 0) return;
  // A PageSize of 0 means no range is set. The vertical target is capped at Max minus PageSize,
  // but the horizontal one is not.
  FVScrollBar->SetPosition(std::min(APosition, FVScrollBar->Max() - FVScrollBar->PageSize()));
}

void TskSkinScrollBox::HScroll(int APosition) {
  if (!FHScrollBar || FHScrollBar->PageSize() == 0) return;
  FHScrollBar->SetPosition(APosition);
}

// The bars' own limit lets the last row of the content show, which VScroll's does not.
void TskSkinScrollBox::ScrollToControl(TControl* C) {
  if (!C || C->Parent() != this) return;
  if (FHScrollBar && FHScrollBar->Visible()) {
    const int Pos = FHScrollBar->Position();
    if (C->Left() < 0)
      FHScrollBar->SetPosition(Pos + C->Left());
    else if (C->Left() + C->Width() > ClientWidth())
      FHScrollBar->SetPosition(Pos + std::min(C->Left(), C->Left() + C->Width() - ClientWidth()));
  }
  if (FVScrollBar && FVScrollBar->Visible()) {
    const int Pos = FVScrollBar->Position();
    if (C->Top() < 0)
      FVScrollBar->SetPosition(Pos + C->Top());
    else if (C->Top() + C->Height() > ClientHeight())
      FVScrollBar->SetPosition(Pos + std::min(C->Top(), C->Top() + C->Height() - ClientHeight()));
  }
}

// While a bar shows, the children are laid out over the whole scrolled extent.
void TskSkinScrollBox::AdjustClientRect(TRect& Rect) {
  if (FHScrollBar && FHScrollBar->Visible()) {
    // Example: position 30, Max 400, ClientWidth 100 gives Left -30 and Right 370, so aligned
    // children fill the whole scrolled width.
    Rect.Left = -FHScrollBar->Position();
    Rect.Right = Rect.Left + std::max(FHScrollBar->Max(), ClientWidth());
  } else {
    Rect.Left = 0;
    Rect.Right = ClientWidth();
  }
  if (FVScrollBar && FVScrollBar->Visible()) {
    Rect.Top = -FVScrollBar->Position();
    Rect.Bottom = Rect.Top + std::max(FVScrollBar->Max(), ClientHeight());
  } else {
    Rect.Top = 0;
    Rect.Bottom = ClientHeight();
  }
  TskSkinCustomControl::AdjustClientRect(Rect);
}

void TskSkinScrollBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int OldWidth = FWidth, OldHeight = FHeight;
  TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // Growth is recorded only when the size increased and was not 0 before; GetHRange then consumes
  // it.
  FHSizeOffset = OldWidth != 0 && FWidth > OldWidth ? FWidth - OldWidth : 0;
  GetHRange();
  FVSizeOffset = OldHeight != 0 && FHeight > OldHeight ? FHeight - OldHeight : 0;
  GetVRange();
}

// ---- Frame -----------------------------------------------------------------------------------------------

bool TskSkinScrollBox::HasFrame() const {
  // No frame is drawn for bvNone, nor when a skin record supplies its own background picture.
  return FBorderStyle != TskSkinBorderStyle::bvNone && !(FIndex != -1 && BGPictureIndex != -1);
}

void TskSkinScrollBox::PaintBuiltInFrame(HDC DC) {
  TCanvas C;
  C.SetHandle(DC);
  const TRect R = Rect(0, 0, FWidth, FHeight);
  const auto Edges = [&](TColor TopLeft, TColor BottomRight) {
    C.Pen()->SetColor(TopLeft);
    C.MoveTo(R.Left, R.Bottom - 1);
    C.LineTo(R.Left, R.Top);
    C.LineTo(R.Right - 1, R.Top);
    C.Pen()->SetColor(BottomRight);
    C.LineTo(R.Right - 1, R.Bottom - 1);
    // LineTo leaves out its end point, so ending at Left - 1 still draws the corner pixel at Left.
    C.LineTo(R.Left - 1, R.Bottom - 1);
  };
  switch (FBorderStyle) {
  case TskSkinBorderStyle::bvFrame: Edges(clBtnShadow, clBtnShadow); break;
  case TskSkinBorderStyle::bvRaised: Edges(clBtnShadow, clBtnHighlight); break;
  case TskSkinBorderStyle::bvLowered: Edges(clBtnHighlight, clBtnShadow); break;
  default: break;
  }
  // The DC belongs to the caller, so it is detached before the local canvas is destroyed.
  C.SetHandle(nullptr);
}

void TskSkinScrollBox::PaintNCFrame(HDC DC) {
  GetSkinData();
  if (FIndex == -1 || !Picture) return PaintBuiltInFrame(DC);
  TBitmap Left, Top, Right, Bottom;
  // The four bands are composed from the record's corners and stretch settings at the current
  // size. They are placed top, left, right and bottom, with the side bands starting below the top
  // band.
  ComposeFrameBands(LTPt, RTPt, LBPt, RBPt, ClRect, NewLTPoint, NewRTPoint, NewLBPoint, NewRBPoint, NewClRect, &Left,
                    &Top, &Right, &Bottom, Picture, SkinRect, FWidth, FHeight, LeftStretch, TopStretch, RightStretch,
                    BottomStretch);
  const int TopHeight = NewClRect.Top, BottomHeight = FHeight - NewClRect.Bottom;
  BitBlt(DC, 0, 0, Top.Width(), Top.Height(), Top.Canvas()->Handle(), 0, 0, SRCCOPY);
  BitBlt(DC, 0, TopHeight, Left.Width(), Left.Height(), Left.Canvas()->Handle(), 0, 0, SRCCOPY);
  BitBlt(DC, FWidth - Right.Width(), TopHeight, Right.Width(), Right.Height(), Right.Canvas()->Handle(), 0, 0,
         SRCCOPY);
  BitBlt(DC, 0, FHeight - BottomHeight, Bottom.Width(), Bottom.Height(), Bottom.Canvas()->Handle(), 0, 0, SRCCOPY);
}

// ---- Background ------------------------------------------------------------------------------------------

void TskSkinScrollBox::CreateControlDefaultImage(TBitmap* B) {
  B->Canvas()->Brush()->SetColor(Color());
  B->Canvas()->FillRect(Rect(0, 0, B->Width(), B->Height()));
}

void TskSkinScrollBox::TileBackground(TBitmap* Tile, const TRect& Source) {
  TCanvas* C = Canvas();
  const int W = ClientWidth(), H = ClientHeight();
  const int TileW = Source.Width(), TileH = Source.Height();
  // A source with no width or height paints nothing; this also keeps the tiling loops from running
  // forever.
  if (TileW <= 0 || TileH <= 0) return;
  const auto Put = [&](const TRect& Dest) { C->CopyRect(Dest, Tile->Canvas(), Source); };
  // Full stretch puts one copy over the whole box. The horizontal mode tiles across at full
  // height, the vertical mode tiles down at full width, and anything else tiles both ways.
  if (StretchEffect && StretchType == skstFull) return Put(Rect(0, 0, FWidth, FHeight));
  if (StretchEffect && StretchType == skstHorz) {
    for (int X = 0; X < W; X += TileW) Put(Rect(X, 0, X + TileW, FHeight));
    return;
  }
  if (StretchEffect && StretchType == skstVert) {
    for (int Y = 0; Y < H; Y += TileH) Put(Rect(0, Y, FWidth, Y + TileH));
    return;
  }
  for (int Y = 0; Y < H; Y += TileH)
    for (int X = 0; X < W; X += TileW) Put(Rect(X, Y, X + TileW, Y + TileH));
}

void TskSkinScrollBox::Paint() {
  GetSkinData();
  if (FIndex == -1 || !Picture) return TskSkinCustomControl::Paint();
  if (ClientWidth() < 1 || ClientHeight() < 1) return;
  // Without a background picture the record's client part of the main picture is tiled, shifted by
  // SkinRect into the picture.
  if (BGPictureIndex == -1) return TileBackground(Picture, ClRect.Offset(SkinRect.Left, SkinRect.Top));
  // If ModelPicture returns null, nothing is painted.
  if (TBitmap* Background = ModelPicture(SkinData(), BGPictureIndex))
    TileBackground(Background, Rect(0, 0, Background->Width(), Background->Height()));
}

// ---- Messages --------------------------------------------------------------------------------------------

void TskSkinScrollBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_NCCALCSIZE: {
    GetSkinData();
    // Without a frame the base handler is skipped, so the client area stays the whole window.
    if (!HasFrame()) return;
    auto* R = reinterpret_cast<TRect*>(Message.LParam);
    // Skinned insets are the record's frame thicknesses: a SkinRect 100 wide with ClRect.Right 96
    // gives a right inset of 4.
    const TRect Insets = FIndex != -1 && Picture ? Rect(ClRect.Left, ClRect.Top, RectWidth(SkinRect) - ClRect.Right,
                                                        RectHeight(SkinRect) - ClRect.Bottom)
                                                 : Rect(1, 1, 1, 1);
    *R = Rect(R->Left + Insets.Left, R->Top + Insets.Top, R->Right - Insets.Right, R->Bottom - Insets.Bottom);
    return;
  }
  case WM_NCPAINT:
    GetSkinData();
    if (HasFrame()) {
      // A window DC covers the non-client frame, which the client canvas cannot reach.
      const HDC DC = GetWindowDC(Handle());
      PaintNCFrame(DC);
      ReleaseDC(Handle(), DC);
    }
    return;
  // The whole window, frame included, counts as client area for hit-testing.
  case WM_NCHITTEST: Message.Result = HTCLIENT; return;
  case WM_SKINPRINTNC:
  case WM_SKINPRINTNCEX: {
    const bool Extended = Message.Msg == WM_SKINPRINTNCEX;
    // The extended print request is answered only when LParam carries the matching key; otherwise
    // it falls through to the base handler.
    if (Extended && Message.LParam != SkinPrintNCExKey) break;
    GetSkinData();
    const bool Painted = Message.WParam && HasFrame();
    if (Painted) PaintNCFrame(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = Extended ? SkinPrintNCExKey : Painted ? SKINPRINTNC_ANSWER : 0;
    return;
  }
  case WM_SIZE:
    TskSkinCustomControl::Dispatch(Message);
    // Frame bands stretch with the size, and class redraws are off, so the frame is repainted
    // after every resize.
    if (HandleAllocated()) SendMessage(Handle(), WM_NCPAINT, 1, 0);
    return;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // A click on an unfocused, focusable box first takes focus; if TakeFocusForClick fails, the
    // click is swallowed.
    if (FCanFocused && !Focused() && !TakeFocusForClick(*this, FClicksDisabled)) return;
    break;
  case CN_COMMAND:
    if (FClicksDisabled) return;
    break;
  case CM_VISIBLECHANGED:
    TskSkinCustomControl::Dispatch(Message);
    // Hiding the box hides its bars; showing it recomputes both ranges, which show the bars again
    // where needed.
    if (!Visible()) {
      for (TskSkinScrollBar* B : { FVScrollBar, FHScrollBar })
        if (B) ShowBar(B, false);
    } else {
      UpDateScrollRange();
    }
    return;
  default: break;
  }
  TskSkinCustomControl::Dispatch(Message);
}
