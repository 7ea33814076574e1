/*
 * A skinned control with two buttons that steps an integer position within FMin..FMax: button 0
 * adds FIncrement and button 1 subtracts it. Button rectangles come from the skin when it is
 * skinned with FUseSkinSize, otherwise from halves of the control split by orientation. Images
 * come from the skin picture with per-state patches, from the "resizebutton" skin entry stretched
 * to each button, or from the built-in look. Mouse handling tracks the hot button (ActiveButton)
 * and the held one (CaptureButton). A press starts FRepeat, whose timer ticks call Tick; leaving
 * pauses it, coming back resumes it, and release stops it and counts as a click.
 */
#include "skin/controls/TskSkinUpDown.h"

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/skBuiltInLook.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skUtils.h"

namespace {

constexpr TColor DisabledArrowColor = RGB(128, 128, 128);

}  // namespace

TskSkinUpDown::TskSkinUpDown(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
  FWidth = 50;
  FHeight = 25;
  SetSkinDataName("hupdown");
}

void TskSkinUpDown::SetUseSkinSize(bool Value) {
  FUseSkinSize = Value;
  CalcButtonRects();
  Repaint();
}

void TskSkinUpDown::SetOrientation(TUDOrientation Value) {
  FOrientation = Value;
  CalcButtonRects();
  Repaint();
}

void TskSkinUpDown::SetPosition(int Value) {
  // Out-of-range values are ignored without OnChange, not clamped: with FMax 10, position 9 and
  // increment 2, SetPosition(11) leaves 9.
  if (Value < FMin || Value > FMax) return;
  FPosition = Value;
  if (OnChange) OnChange(this);
}

void TskSkinUpDown::SetMin(int Value) {
  FMin = Value;
  // Moving a bound clamps FPosition but does not fire OnChange.
  if (FPosition < FMin) FPosition = FMin;
}

void TskSkinUpDown::SetMax(int Value) {
  FMax = Value;
  if (FPosition > FMax) FPosition = FMax;
}

void TskSkinUpDown::GetSkinData() {
  TskSkinCustomControl::GetSkinData();
  if (const auto* R = dynamic_cast<const TskDataSkinUpDownControl*>(SkinRecord())) {
    UpButtonRect = R->UpButtonRect;
    ActiveUpButtonRect = R->ActiveUpButtonRect;
    // A missing down patch falls back to the active one, so a pressed button still shows a hover
    // image.
    DownUpButtonRect = IsEmptyRect(R->DownUpButtonRect) ? R->ActiveUpButtonRect : R->DownUpButtonRect;
    DownButtonRect = R->DownButtonRect;
    ActiveDownButtonRect = R->ActiveDownButtonRect;
    DownDownButtonRect = IsEmptyRect(R->DownDownButtonRect) ? R->ActiveDownButtonRect : R->DownDownButtonRect;
    LTPt = RTPt = LBPt = RBPt = TPoint {};
    ClRect = TRect {};
  }
  // Rectangles are recomputed because the skin's button rectangles may have changed.
  CalcButtonRects();
}

void TskSkinUpDown::CalcSize(int& W, int& H) {
  // Without FUseSkinSize the control keeps its own size and region rather than the skin's.
  if (FUseSkinSize) TskSkinCustomControl::CalcSize(W, H);
}

void TskSkinUpDown::SetControlRegion() {
  if (FUseSkinSize) TskSkinCustomControl::SetControlRegion();
}

void TskSkinUpDown::CalcButtonRects() {
  if (FIndex != -1 && FUseSkinSize) {
    Buttons[0].R = UpButtonRect;
    Buttons[1].R = DownButtonRect;
  } else if (FOrientation == udVertical) {
    // Vertical: up is the top half, down the bottom; height 25 gives 0..12 and 12..25. Horizontal:
    // down is the left half, up the right half.
    Buttons[0].R = Rect(0, 0, FWidth, FHeight / 2);
    Buttons[1].R = Rect(0, FHeight / 2, FWidth, FHeight);
  } else {
    Buttons[1].R = Rect(0, 0, FWidth / 2, FHeight);
    Buttons[0].R = Rect(FWidth / 2, 0, FWidth, FHeight);
  }
}

int TskSkinUpDown::ArrowKind(int I) const {
  if (FOrientation == udVertical) return I == 0 ? 3 : 4;
  return I == 0 ? 2 : 1;
}

void TskSkinUpDown::CreateControlDefaultImage(TBitmap* B) {
  CalcButtonRects();
  TCanvas* C = B->Canvas();
  for (int I = 0; I < 2; ++I) {
    const TskCBButtonX& Button = Buttons[I];
    // The pressed look shows only while the button is both held and hovered.
    DrawBuiltInButton(C, Button.R, Button.MouseIn, Button.MouseIn && Button.Down);
    DrawArrow(C, Button.R, Enabled() ? clBlack : DisabledArrowColor, ArrowKind(I));
  }
}

void TskSkinUpDown::CreateControlSkinImage(TBitmap* B) {
  // Without skin size, each button is drawn separately from the "resizebutton" entry, stretched to
  // its own rectangle.
  if (!FUseSkinSize) {
    for (int I = 0; I < 2; ++I) DrawResizeButton(B, I);
    return;
  }
  if (!Picture) {
    CreateControlDefaultImage(B);
    return;
  }
  // The base draws the normal image, then each hovered button gets its active or down patch copied
  // over it; an empty patch leaves the normal image.
  TskSkinCustomControl::CreateControlSkinImage(B);
  for (int I = 0; I < 2; ++I) {
    const TskCBButtonX& Button = Buttons[I];
    if (!Button.MouseIn) continue;
    const TRect& State = I == 0 ? (Button.Down ? DownUpButtonRect : ActiveUpButtonRect)
                                : (Button.Down ? DownDownButtonRect : ActiveDownButtonRect);
    if (!IsEmptyRect(State)) B->Canvas()->CopyRect(Button.R, Picture->Canvas(), State);
  }
}

void TskSkinUpDown::DrawResizeButton(TBitmap* B, int I) {
  const TskCBButtonX& Button = Buttons[I];
  const int W = Button.R.Width(), H = Button.R.Height();
  // An empty button rectangle, such as half of a 1-pixel-wide control, draws nothing.
  if (W <= 0 || H <= 0) return;
  TBitmap Image;
  Image.SetSize(W, H);
  const int Index = SkinData()->GetControlIndex("resizebutton");
  auto* R = Index == -1 ? nullptr : dynamic_cast<TskDataSkinButtonControl*>(SkinData()->CtrlList[Index].get());
  TBitmap* Source = R ? ModelPicture(SkinData(), R->PictureIndex) : nullptr;
  if (R && Source) {
    // Active falls back to the normal rectangle and down falls back to active.
    const TRect Active = IsEmptyRect(R->ActiveSkinRect) ? R->SkinRect : R->ActiveSkinRect;
    const TRect Down = IsEmptyRect(R->DownSkinRect) ? Active : R->DownSkinRect;
    const TRect& State = Button.MouseIn ? (Button.Down ? Down : Active) : R->SkinRect;
    const int dW = W - RectWidth(R->SkinRect), dH = H - RectHeight(R->SkinRect);
    ComposeSkinImage(R->LTPoint, R->RTPoint, R->LBPoint, R->RBPoint, R->ClRect, R->LTPoint,
                     { R->RTPoint.X + dW, R->RTPoint.Y }, { R->LBPoint.X, R->LBPoint.Y + dH },
                     { R->RBPoint.X + dW, R->RBPoint.Y + dH },
                     Rect(R->ClRect.Left, R->ClRect.Top, R->ClRect.Right + dW, R->ClRect.Bottom + dH), &Image, Source,
                     State, W, H, true, R->LeftStretch, R->TopStretch, R->RightStretch, R->BottomStretch,
                     R->StretchEffect, R->StretchType);
    const TColor Color = !Enabled()       ? R->DisabledFontColor
                         : !Button.MouseIn ? R->FontColor
                         : Button.Down     ? R->DownFontColor
                                           : R->ActiveFontColor;
    DrawArrow(Image.Canvas(), Rect(0, 0, W, H), Color, ArrowKind(I));
  }
  // Without a "resizebutton" entry or its picture, nothing is composed into Image before it is
  // drawn.
  B->Canvas()->Draw(Button.R.Left, Button.R.Top, &Image);
}

// ---- Mouse ----

void TskSkinUpDown::TestActive(int X, int Y) {
  int Hot = -1;
  // The first button containing the point wins; the inclusive test gives a shared edge to button
  // 0.
  for (int I = 0; I < 2 && Hot == -1; ++I)
    if (PtInRectIncl(Buttons[I].R, TPoint { X, Y })) Hot = I;
  // While a button is held, only that button can become hot, so sliding onto the other one does
  // not activate it.
  if (CaptureButton != -1 && Hot != CaptureButton) Hot = -1;
  if (Hot == ActiveButton) return;
  OldActiveButton = ActiveButton;
  ActiveButton = Hot;
  if (OldActiveButton != -1) ButtonLeave(OldActiveButton);
  if (ActiveButton != -1) ButtonEnter(ActiveButton);
}

void TskSkinUpDown::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TestActive(X, Y);
  // Clears hover on the button that was not pressed, or on button 0 when none is hot.
  Buttons[ActiveButton == -1 ? 0 : 1 - ActiveButton].MouseIn = false;
  if (ActiveButton != -1) {
    CaptureButton = ActiveButton;
    ButtonDown(ActiveButton);
  }
  TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinUpDown::MouseMove(TShiftState Shift, int X, int Y) {
  TestActive(X, Y);
  TskSkinCustomControl::MouseMove(Shift, X, Y);
}

void TskSkinUpDown::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (CaptureButton != -1) ButtonUp(CaptureButton);
  CaptureButton = -1;
  TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinUpDown::ButtonEnter(int I) {
  Buttons[1 - I].MouseIn = false;
  Buttons[I].MouseIn = true;
  Repaint();
  if (FIncrement != 0 && Buttons[I].Down) FRepeat.Resume();
}

void TskSkinUpDown::ButtonLeave(int I) {
  Buttons[I].MouseIn = false;
  Repaint();
  if (FIncrement != 0 && Buttons[I].Down) FRepeat.Pause();
}

void TskSkinUpDown::ButtonDown(int I) {
  Buttons[I].Down = true;
  Buttons[I].MouseIn = true;
  Repaint();
  if (FIncrement == 0) return;
  // Repeat mode 2 is up and mode 1 is down; Tick treats mode 1 as a decrement.
  FRepeat.Start(I == 0 ? 2 : 1);
}

// The release over the button is a click: one more step, then the button's event.
void TskSkinUpDown::ButtonUp(int I) {
  if (FIncrement != 0) FRepeat.Stop();
  Buttons[I].Down = false;
  // A release outside the button is not a click: no step and no event.
  Buttons[I].MouseIn = I == ActiveButton;
  Repaint();
  if (!Buttons[I].MouseIn) return;
  if (I == 0) {
    if (FIncrement != 0) SetPosition(FPosition + FIncrement);
    if (OnUpButtonClick) OnUpButtonClick(this);
  } else {
    if (FIncrement != 0) SetPosition(FPosition - FIncrement);
    if (OnDownButtonClick) OnDownButtonClick(this);
  }
}

void TskSkinUpDown::Tick() {
  // FRepeat.Tick decides when a step is due. Each step moves by FIncrement, and SetPosition
  // ignores steps past either end.
  if (FRepeat.Tick()) SetPosition(FRepeat.Mode() == 1 ? FPosition - FIncrement : FPosition + FIncrement);
}

void TskSkinUpDown::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SIZE:
    TskSkinCustomControl::Dispatch(Message);
    CalcButtonRects();
    return;
  case WM_TIMER:
    // Timers with any other id are dropped without base handling.
    if (Message.WParam == TskAutoRepeat::TimerId) Tick();
    return;
  case CM_MOUSEENTER:
  case CM_MOUSELEAVE:
    // The pointer may leave before the move that takes it off the held button arrives: the held button's
    // repeat pauses here then.
    if (Message.Msg == CM_MOUSELEAVE && ActiveButton != -1) ButtonLeave(ActiveButton);
    // Entry and exit reset hot tracking, so the next mouse move evaluates both buttons afresh.
    ActiveButton = OldActiveButton = -1;
    TskSkinCustomControl::Dispatch(Message);
    if (Message.Msg == CM_MOUSELEAVE) {
      Buttons[0].MouseIn = Buttons[1].MouseIn = false;
      Repaint();
    }
    return;
  default: TskSkinCustomControl::Dispatch(Message);
  }
}
