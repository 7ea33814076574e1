/*
 * A skinned panel for toolbars that passes image lists, flat style, captions and skin data to its
 * speed buttons, and centres other plain children vertically. When scrolling is allowed and the
 * children reach past the client width, UpdateScroll shows two scroll buttons in the non-client
 * area. WM_NCCALCSIZE then narrows the client area by their width. SPosition, SMax and SPage hold
 * the scroll state, and children are shifted with ScrollBy. Hit tests, mouse messages and two
 * timers drive the buttons' MouseIn and Down state and their redraws: one timer repeats scroll
 * steps while a button is held or hot, the other polls for the pointer leaving the window.
 */
#include "skin/controls/TskSkinToolBar.h"

#include <algorithm>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TCustomForm.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/skBuiltInLook.h"
#include "skin/controls/skKeepFocus.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skUtils.h"

namespace {

// ScrollTimer repeats ScrollStep. LeaveTimer checks every LeaveInterval milliseconds whether the
// cursor has left the window. ArrowLeft and ArrowRight are the kinds passed to DrawArrow.
constexpr UINT_PTR ScrollTimer = 1;
constexpr UINT_PTR LeaveTimer = 2;
constexpr UINT LeaveInterval = 100;
constexpr int ArrowLeft = 1;
constexpr int ArrowRight = 2;

}  // namespace

TskSkinToolBar::TskSkinToolBar(TComponent* AOwner) : TskSkinPanel(AOwner) {
  SetForcebackGround(false);
  SetSkinDataName("toolpanel");
  SetDefaultHeight(0);
  FHeight = 25;
  SetBorderStyle(TskSkinBorderStyle::bvNone);
}

// Calls Do on each direct child that is a TskSkinSpeedButton; all other children are skipped.
template <class F> void TskSkinToolBar::ForSpeedButtons(F Do) {
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* Button = dynamic_cast<TskSkinSpeedButton*>(Controls(i))) Do(Button);
}

// ---- Properties ----

void TskSkinToolBar::SetScrollOffset(int Value) {
  // Negative values are ignored; 0 makes ScrollStep move by the whole client width.
  if (Value >= 0) FScrollOffset = Value;
}

void TskSkinToolBar::SetScrollTimerInterval(int Value) {
  // Zero or negative intervals are ignored, so SetTimer always gets a positive period.
  if (Value > 0) FScrollTimerInterval = Value;
}

void TskSkinToolBar::SetImages(TCustomImageList* Value) {
  // Only an old list that is being replaced loses the free notification. The new list registers
  // one, so Notification can clear the pointer when that list is destroyed.
  if (FImages && FImages != Value) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  ForSpeedButtons([](TskSkinSpeedButton* B) { B->Repaint(); });
}

void TskSkinToolBar::SetHotImages(TCustomImageList* Value) {
  if (FHotImages && FHotImages != Value) FHotImages->RemoveFreeNotification(this);
  FHotImages = Value;
  if (FHotImages) FHotImages->FreeNotification(this);
}

void TskSkinToolBar::SetDisabledImages(TCustomImageList* Value) {
  if (FDisabledImages && FDisabledImages != Value) FDisabledImages->RemoveFreeNotification(this);
  FDisabledImages = Value;
  if (FDisabledImages) FDisabledImages->FreeNotification(this);
}

void TskSkinToolBar::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinPanel::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Clearing goes through the setters, so the freed list is unregistered and the pointer becomes
  // null.
  if (AComponent == FImages) SetImages(nullptr);
  if (AComponent == FHotImages) SetHotImages(nullptr);
  if (AComponent == FDisabledImages) SetDisabledImages(nullptr);
}

void TskSkinToolBar::SetFlat(bool Value) {
  FFlat = Value;
  ForSpeedButtons([Value](TskSkinSpeedButton* B) { B->SetFlat(Value); });
}

void TskSkinToolBar::SetShowCaptions(bool Value) {
  if (Value == FShowCaptions) return;
  FShowCaptions = Value;
  // Button captions change only when FAutoShowHideCaptions is set. The bar's width switches only
  // when both stored widths are nonzero.
  if (FAutoShowHideCaptions) ForSpeedButtons([Value](TskSkinSpeedButton* B) { B->SetShowCaption(Value); });
  if (FWidthWithCaptions != 0 && FWidthWithoutCaptions != 0)
    SetWidth(Value ? FWidthWithCaptions : FWidthWithoutCaptions);
}

void TskSkinToolBar::SetSkinData(TskSkinData* Value) {
  TskSkinPanel::SetSkinData(Value);
  // Only speed buttons and bevels get the new skin data; other children keep theirs.
  for (int i = 0; i < ControlCount(); ++i) {
    if (auto* Button = dynamic_cast<TskSkinSpeedButton*>(Controls(i)))
      Button->SetSkinData(Value);
    else if (auto* Bevel = dynamic_cast<TskSkinBevel*>(Controls(i)))
      Bevel->SetSkinData(Value);
  }
}

void TskSkinToolBar::GetSkinData() {
  TskSkinPanel::GetSkinData();
  ButtonData = nullptr;
  if (FIndex == -1) return;
  const int Index = SkinData()->GetControlIndex("resizebutton");
  // ButtonData stays null without a skin or when the skin has no "resizebutton" entry;
  // DrawScrollButton then uses the built-in look.
  if (Index != -1) ButtonData = dynamic_cast<TskDataSkinButtonControl*>(SkinData()->CtrlList[Index].get());
}

// ---- Layout ----

void TskSkinToolBar::CentreChildren() {
  if (!HandleAllocated() || !FAdjustControls) return;
  const TRect R = GetSkinClientRect();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* Child = Controls(i);
    // Skin controls and aligned children are left where they are.
    if (dynamic_cast<TskSkinControl*>(Child) || dynamic_cast<TskGraphicSkinControl*>(Child) ||
        Child->Align() != alNone)
      continue;
    // Example: client Top 2, height 21 and child height 15 give 10 + 2 - 7 = 5.
    const int Top = RectHeight(R) / 2 + R.Top - Child->Height() / 2;
    if (Child->Top() != Top) Child->SetTop(Top);
  }
}

void TskSkinToolBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const int OldWidth = FWidth;
  TskSkinPanel::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FAdjustControls)
    for (int i = 0; i < ControlCount(); ++i) {
      TControl* Child = Controls(i);
      // Passes each child its own current bounds, so each child gets a SetBounds call after the
      // bar is resized.
      Child->SetBounds(Child->Left(), Child->Top(), Child->Width(), Child->Height());
    }
  if (!FCanScroll) return;
  // Growth since the previous width: 200 to 260 gives 60. Shrinking or the first sizing gives 0.
  // UpdateScroll uses this to scroll children back into view.
  FHSizeOffset = FWidth > OldWidth && OldWidth != 0 ? FWidth - OldWidth : 0;
  UpdateScroll();
  CentreChildren();
}

void TskSkinToolBar::AdjustClientRect(TRect& R) {
  TskSkinPanel::AdjustClientRect(R);
  // Without scroll buttons the inherited rectangle stays as it is.
  if (!Buttons[0].Visible) return;
  const int CW = ClientWidth(), CH = ClientHeight();
  // The rectangle starts SPosition to the left of zero and is at least the client width wide, so
  // aligned children lay out across the whole scrolled strip.
  const TRect Scrolled = Rect(-SPosition, 0, -SPosition + std::max(SMax, CW), CH);
  R.Left = Scrolled.Left;
  R.Right = Scrolled.Right;
  if (FIndex == -1) {
    R.Top = 1;
    R.Bottom = CH - 1;
  } else if (BorderStyle() != TskSkinBorderStyle::bvNone || ResizeMode != 1) {
    R.Top = NewClRect.Top;
    R.Bottom = NewClRect.Bottom;
  } else {
    R.Top = Scrolled.Top;
    R.Bottom = Scrolled.Bottom;
  }
}

// ---- Scrolling ----

void TskSkinToolBar::MoveChildren(int DX) {
  ScrollBy(DX, 0);
  Repaint();
}

void TskSkinToolBar::UpdateScroll() {
  if (!FCanScroll || FWidth == 0) return;
  // A is the right end of the rightmost visible child in current, scrolled coordinates. Ext adds
  // SPosition back to get the full content width: SPosition 30 and a child ending at 250 give Ext
  // 280.
  int A = 0;
  for (int i = 0; i < ControlCount(); ++i)
    if (Controls(i)->Visible()) A = std::max(A, Controls(i)->Left() + Controls(i)->Width());
  const int CW = ClientWidth();
  const int P0 = SPosition;
  const int Ext = P0 + A;
  if (A == 0) {
    SetScrollButtonsVisible(false);
    return;
  }
  // The content is wider than the client area. Showing the buttons may remake the window and
  // change the client width, so it is read again as CWNow.
  if (CW < Ext) {
    SetScrollButtonsVisible(true);
    const int CWNow = ClientWidth();
    const int P = SPosition;
    // The bar grew while scrolled and now has room past the content, so children move right by the
    // growth, capped at SPosition. Example: P 30 and growth 60 give an offset of 30 and SPosition
    // 0.
    if (P > 0 && CWNow > A && FHSizeOffset > 0) {
      FHSizeOffset = std::min(FHSizeOffset, P);
      SMax = Ext - 1;
      SPosition = P - FHSizeOffset;
      SPage = CWNow;
      MoveChildren(FHSizeOffset);
      SOldPosition = SPosition;
      return;
    }
    // The content shrank with no growth: children move right by the free space CWNow - A.
    if (FHSizeOffset == 0 && Ext - 1 < SMax && P > 0 && CWNow > A) {
      SMax = Ext - 1;
      SPosition = P - (CWNow - A);
      SPage = CWNow;
      MoveChildren(CWNow - A);
    } else {
      SMax = Ext - 1;
      SPage = CWNow;
    }
    FHSizeOffset = 0;
    SOldPosition = SPosition;
    return;
  }
  // The content fits: children shift back by P0 to position zero, the state is reset and the
  // buttons are hidden.
  if (P0 > 0) MoveChildren(P0);
  FHSizeOffset = SMax = SPosition = SPage = 0;
  SetScrollButtonsVisible(false);
}

void TskSkinToolBar::ScrollStep(bool Left) {
  // Example: with SMax 279 and SPage 200, a right step stops at 80, the largest position that
  // still fills the page.
  const int Step = FScrollOffset != 0 ? FScrollOffset : ClientWidth();
  if (Left)
    SPosition = std::max(SPosition - Step, 0);
  else
    SPosition = std::min(SPosition + Step, SMax - SPage + 1);
  // At either end the position does not change; the timer stops, so a held button stops repeating.
  if (SPosition == SOldPosition) {
    StopScrollTimer();
    return;
  }
  // Children move by the difference: scrolling right by 50 moves them 50 pixels left.
  MoveChildren(SOldPosition - SPosition);
  UpdateScroll();
}

// The client area changes with the buttons: the window is made again, and the control that had the focus
// inside the bar gets it back.
void TskSkinToolBar::SetScrollButtonsVisible(bool Value) {
  if (Buttons[0].Visible == Value) return;
  Buttons[0].Visible = Buttons[1].Visible = Value;
  // FMouseIn is reset, so the next hit test starts the leave timer again.
  FMouseIn = false;
  RemakeKeepingFocus(*this, [this] { RecreateWnd(); });
}

void TskSkinToolBar::StartScrollTimer(int Mode) {
  TimerMode = Mode;
  // The mode is recorded even without a handle: 1 scrolls left and 2 scrolls right, as
  // ScrollStep(TimerMode == 1) reads it.
  if (HandleAllocated()) SetTimer(Handle(), ScrollTimer, FScrollTimerInterval);
}

void TskSkinToolBar::StopScrollTimer() {
  // Mode 0 means no scroll timer is running, so extra stops do nothing.
  if (TimerMode == 0) return;
  TimerMode = 0;
  if (HandleAllocated()) KillTimer(Handle(), ScrollTimer);
}

// ---- Painting ----

void TskSkinToolBar::CreateControlSkinImage(TBitmap* B) {
  // With scroll buttons and ResizeMode 2, the horizontal-strip composer builds the image, with
  // fixed ends taken from LTPt.X and the right offset of RTPt.X.
  if (Buttons[0].Visible && ResizeMode == 2 && Picture) {
    ComposeHorzStripImageMiddle(LTPt.X, RectWidth(SkinRect) - RTPt.X, B, Picture, SkinRect, FWidth, FHeight,
                                StretchEffect);
    return;
  }
  TskSkinPanel::CreateControlSkinImage(B);
}

void TskSkinToolBar::DrawScrollButton(TCanvas* C, int Index) {
  const TScrollButton& Button = Buttons[Index];
  // A button looks pressed only while the pointer is over it and it is either held or FHotScroll
  // is set.
  const bool Pressed = Button.MouseIn && (Button.Down || FHotScroll);
  const int W = RectWidth(Button.R), H = RectHeight(Button.R);
  TBitmap B;
  B.SetSize(W, H);
  TColor ArrowColor = clBtnText;
  TBitmap* ButtonPicture = ButtonData ? ModelPicture(SkinData(), ButtonData->PictureIndex) : nullptr;
  if (ButtonData && ButtonPicture) {
    const TskDataSkinButtonControl& D = *ButtonData;
    TRect Source = D.SkinRect;
    ArrowColor = D.FontColor;
    // The pressed state uses the down rectangle when the skin has one, and hover uses the active
    // one; each comes with its own arrow colour.
    if (!IsEmptyRect(D.DownSkinRect) && Pressed) {
      Source = D.DownSkinRect;
      ArrowColor = D.DownFontColor;
    } else if (Button.MouseIn && !IsEmptyRect(D.ActiveSkinRect)) {
      Source = D.ActiveSkinRect;
      ArrowColor = D.ActiveFontColor;
    }
    // DX and DY are how much larger the button is than the skin rectangle. The right and bottom
    // anchors and the client rectangle move by them: a 16x20 skin in a 16x25 button gives DY 5.
    const int DX = W - RectWidth(D.SkinRect), DY = H - RectHeight(D.SkinRect);
    const TPoint NewRT { D.RTPoint.X + DX, D.RTPoint.Y }, NewLB { D.LBPoint.X, D.LBPoint.Y + DY },
        NewRB { D.RBPoint.X + DX, D.RBPoint.Y + DY };
    const TRect NewCl { D.ClRect.Left, D.ClRect.Top, D.ClRect.Right + DX, D.ClRect.Bottom + DY };
    ComposeSkinImage(D.LTPoint, D.RTPoint, D.LBPoint, D.RBPoint, D.ClRect, D.LTPoint, NewRT, NewLB, NewRB, NewCl, &B,
                     ButtonPicture, Source, W, H, true, D.LeftStretch, D.TopStretch, D.RightStretch, D.BottomStretch,
                     D.StretchEffect, D.StretchType);
  } else {
    DrawBuiltInButton(B.Canvas(), Rect(0, 0, W, H), Button.MouseIn, Pressed);
  }
  DrawArrow(B.Canvas(), Rect(0, 0, W, H), ArrowColor, Index == 0 ? ArrowLeft : ArrowRight);
  C->Draw(Button.R.Left, Button.R.Top, &B);
}

void TskSkinToolBar::DrawScrollButtons() {
  if (!HandleAllocated() || !Buttons[0].Visible) return;
  // A window DC reaches the non-client area where the buttons sit; the button rectangles are
  // window coordinates set in WM_SIZE.
  const HDC DC = GetWindowDC(Handle());
  TCanvas C;
  C.SetHandle(DC);
  GetSkinData();
  DrawScrollButton(&C, 0);
  DrawScrollButton(&C, 1);
  C.SetHandle(nullptr);
  ReleaseDC(Handle(), DC);
}

// ---- Messages ----

int TskSkinToolBar::ButtonOf(WPARAM HitCode) {
  // Turns the hit codes that WM_NCHITTEST returns over the buttons into indexes 0 and 1; anything
  // else gives -1.
  if (HitCode == WPARAM(HTLEFTSCROLL)) return 0;
  if (HitCode == WPARAM(HTRIGHTSCROLL)) return 1;
  return -1;
}

void TskSkinToolBar::MouseLeft() {
  FMouseIn = false;
  TPoint P;
  // If the cursor is still over this window, only FMouseIn is cleared.
  if (GetCursorPos(&P) && WindowFromPoint(P) == Handle()) return;
  // Only the first hovered button is cleared.
  for (TScrollButton& Button : Buttons)
    if (Button.MouseIn) {
      Button.MouseIn = false;
      break;
    }
  StopScrollTimer();
  DrawScrollButtons();
}

void TskSkinToolBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_DESTROY:
    // Both timers are killed on destroy, so a remade window starts with no timers and TimerMode 0.
    KillTimer(Handle(), ScrollTimer);
    KillTimer(Handle(), LeaveTimer);
    TimerMode = 0;
    FMouseIn = false;
    break;
  case WM_SETCURSOR:
    // Over the scroll buttons the hit code becomes HTCLIENT before default handling, so the cursor
    // chosen is the one for the client area.
    if (ButtonOf(LOWORD(Message.LParam)) != -1)
      Message.LParam = MAKELPARAM(HTCLIENT, HIWORD(Message.LParam));
    break;
  case WM_WINDOWPOSCHANGING:
    TskSkinPanel::Dispatch(Message);
    // Only unaligned bars update scrolling here; children are centred in every case.
    if (Align() == alNone) UpdateScroll();
    CentreChildren();
    return;
  default: break;
  }
  // Without FCanScroll the scroll handling below is skipped and the panel handles the message.
  if (!FCanScroll) return TskSkinPanel::Dispatch(Message);
  switch (Message.Msg) {
  case WM_NCCALCSIZE: {
    TskSkinPanel::Dispatch(Message);
    GetSkinData();
    auto* R = reinterpret_cast<TRect*>(Message.LParam);
    // The client area loses ScrollButtonWidth on each side whose button is visible, which leaves
    // the buttons in the non-client area.
    if (Buttons[0].Visible) R->Left += ScrollButtonWidth;
    if (Buttons[1].Visible) R->Right -= ScrollButtonWidth;
    return;
  }
  case WM_SIZE:
    TskSkinPanel::Dispatch(Message);
    if (Buttons[0].Visible) {
      // Button rectangles sit at the two ends of the window and take its full height.
      Buttons[0].R = Rect(0, 0, ScrollButtonWidth, FHeight);
      Buttons[1].R = Rect(FWidth - ScrollButtonWidth, 0, FWidth, FHeight);
      DrawScrollButtons();
    }
    return;
  case WM_NCPAINT: DrawScrollButtons(); return;
  case WM_NCHITTEST: {
    if (!FMouseIn) {
      FMouseIn = true;
      // The first hit test after entry starts the leave timer, but only when the buttons are
      // shown; FMouseIn keeps it from being restarted.
      if (Buttons[0].Visible) SetTimer(Handle(), LeaveTimer, LeaveInterval);
    }
    const TPoint P = ScreenToClient(LParamToPoint(Message.LParam));
    // A point left of the client area (negative X) is over the left button; a point at or past
    // ClientWidth is over the right one.
    if (P.X < 0 && Buttons[0].Visible) {
      Message.Result = HTLEFTSCROLL;
      return;
    }
    if (P.X >= ClientWidth() && Buttons[1].Visible) {
      Message.Result = HTRIGHTSCROLL;
      return;
    }
    TskSkinPanel::Dispatch(Message);
    return;
  }
  case WM_NCMOUSEMOVE: {
    const int I = ButtonOf(Message.WParam);
    if (I == -1) break;
    if (!Buttons[I].MouseIn) {
      Buttons[I].MouseIn = true;
      Buttons[1 - I].MouseIn = false;
      DrawScrollButtons();
      // With hot scroll, hovering alone starts repeated scrolling toward that button (mode I + 1).
      if (FHotScroll) StartScrollTimer(I + 1);
    }
    return;
  }
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK: {
    const int I = ButtonOf(Message.WParam);
    if (I == -1) break;
    Buttons[I].Down = true;
    DrawScrollButtons();
    StartScrollTimer(I + 1);
    return;
  }
  case WM_NCLBUTTONUP: {
    const int I = ButtonOf(Message.WParam);
    if (I == -1) break;
    Buttons[I].Down = false;
    DrawScrollButtons();
    StopScrollTimer();
    // Releasing the button gives one more step in its direction, even after timer steps.
    ScrollStep(I == 0);
    return;
  }
  case WM_MOUSEMOVE:
    // A move inside the client area means the pointer is off the scroll buttons, so the hovered
    // one is cleared and its repeat stops.
    for (TScrollButton& Button : Buttons)
      if (Button.MouseIn && Button.Visible) {
        Button.MouseIn = false;
        StopScrollTimer();
        DrawScrollButtons();
        break;
      }
    break;
  case WM_TIMER:
    TskSkinPanel::Dispatch(Message);
    // The scroll timer steps in the direction of TimerMode. The leave timer kills itself and calls
    // MouseLeft once the cursor is no longer over this window.
    if (Message.WParam == ScrollTimer && TimerMode != 0) ScrollStep(TimerMode == 1);
    if (Message.WParam == LeaveTimer) {
      TPoint P;
      if (!GetCursorPos(&P) || WindowFromPoint(P) != Handle()) {
        KillTimer(Handle(), LeaveTimer);
        MouseLeft();
      }
    }
    return;
  default: break;
  }
  TskSkinPanel::Dispatch(Message);
}
