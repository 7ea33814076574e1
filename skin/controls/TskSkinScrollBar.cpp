/*
 * A skinned scroll bar control. It keeps a position between Min and the last position that a page
 * allows, and lays out two step buttons and a thumb along a track. It paints them with either a
 * built-in look or rectangles cut from a skin picture, and turns mouse, key, wheel and timer input
 * into position changes. CalcRects rebuilds Buttons (0 thumb, 1 increase, 2 decrease) and
 * NewTrackArea from the current values, and painting, hit tests and paging read those rectangles
 * right after it. Held buttons and track clicks start FRepeat, whose timer messages reach Tick
 * through Dispatch; a thumb drag keeps its start state from ButtonDown for CalcPosition.
 */
#include "skin/controls/TskSkinScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/controls/skBuiltInLook.h"
#include "skin/controls/skClickFocus.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skUtils.h"

namespace {

/// Buttons and thumb without skin.
constexpr int DefaultButtonSize = 17;
constexpr int DefaultThumbLength = 16;

// std::nearbyint follows the current rounding mode, which by default sends halves to the even
// integer: 2.5 gives 2, 3.5 gives 4.
int RoundHalfEven(double Value) { return int(std::nearbyint(Value)); }

TRect Moved(const TRect& R, int DX, int DY) { return { R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY }; }

}  // namespace

// Starts as a 200 by 19 horizontal bar that reads the "hscrollbar" skin entry.
TskSkinScrollBar::TskSkinScrollBar(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
  FWidth = 200;
  FHeight = 19;
  SetDefaultHeight(19);
  SetSkinDataName("hscrollbar");
}

// Example: Min 0, Max 100, PageSize 10 gives Last 91, so 95 becomes 91; without a page Last is Max
// itself.
int TskSkinScrollBar::Clamped(int Value) const {
  // A page larger than the range leaves only Min.
  const int Last = std::max(FPageSize > 0 ? FMax - FPageSize + 1 : FMax, FMin);
  return std::clamp(Value, FMin, Last);
}

// OnChange fires only when the clamped value really differs, so repeated requests past an end
// raise no events.
void TskSkinScrollBar::SetPosition(int Value) {
  Value = Clamped(Value);
  if (Value == FPosition) return;
  FPosition = Value;
  Repaint();
  if (OnChange) OnChange(this);
}

// Same clamping as SetPosition but raises no OnChange.
void TskSkinScrollBar::SimplySetPosition(int AValue) {
  AValue = Clamped(AValue);
  if (AValue == FPosition) return;
  FPosition = AValue;
  Repaint();
}

// All four values are taken as given with no check that Min is below Max; only the position is
// clamped against them, and no OnChange is raised.
void TskSkinScrollBar::SetRange(int AMin, int AMax, int APosition, int APageSize) {
  FMin = AMin;
  FMax = AMax;
  FPageSize = APageSize;
  FPosition = Clamped(APosition);
  Repaint();
}

// Only pulls the position up to the new Min; it is not checked against the page or Max.
void TskSkinScrollBar::SetMin(int Value) {
  FMin = Value;
  if (FPosition < FMin) FPosition = FMin;
  Repaint();
}

// The position counts from Min: a page that no longer fits beside it moves it back to the last position
// a page allows.
void TskSkinScrollBar::SetMax(int Value) {
  FMax = Value;
  if (FPageSize > 0) {
    // Example: Min 0, PageSize 10, Position 95, new Max 100: 100 < 10 + 95, so Position becomes
    // 91.
    if (FMax - FMin < FPageSize + (FPosition - FMin)) FPosition = std::max(FMax - FPageSize + 1, FMin);
  } else if (FPosition > FMax) {
    FPosition = FMax;
  }
  Repaint();
}

void TskSkinScrollBar::SetPageSize(int Value) {
  // A page that does not fit between the position and Max is ignored. Example: Min 0, Max 99,
  // Position 95: 100 >= Value + 95 accepts up to 5, while 10 is dropped, but the bar still
  // repaints.
  if (FMax - FMin + 1 >= Value + (FPosition - FMin)) FPageSize = Value;
  Repaint();
}

void TskSkinScrollBar::SetSmallChange(int Value) {
  FSmallChange = Value;
  Repaint();
}

void TskSkinScrollBar::SetLargeChange(int Value) {
  FLargeChange = Value;
  Repaint();
}

void TskSkinScrollBar::SetKind(TScrollBarKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  Repaint();
}

// Switching on remembers the current skin name so switching off can restore it; the skin data is
// then reloaded. With FIndex -1 the built-in look only needs a repaint.
void TskSkinScrollBar::SetBoth(bool Value) {
  if (Value == FBoth) return;
  FBoth = Value;
  if (FBoth) {
    FNormalSkinDataName = SkinDataName();
    SetSkinDataName(FBothSkinDataName);
  } else if (!FNormalSkinDataName.empty()) {
    SetSkinDataName(FNormalSkinDataName);
  }
  GetSkinData();
  if (FIndex == -1)
    Repaint();
  else
    ChangeSkinData();
}

void TskSkinScrollBar::SetBothMarkerWidth(int Value) {
  // Negative widths are ignored; the marker width only changes the built-in layout, so only that
  // case repaints.
  if (Value < 0) return;
  FBothMarkerWidth = Value;
  if (FIndex == -1) Repaint();
}

void TskSkinScrollBar::SetCanFocused(bool Value) {
  FCanFocused = Value;
  SetTabStop(Value);
}

// Missing state rectangles fall back: button down states to the active ones, and thumb and glyph
// down states to active and then to normal.
void TskSkinScrollBar::GetSkinData() {
  TskSkinCustomControl::GetSkinData();
  const auto* R = dynamic_cast<const TskDataSkinScrollBarControl*>(SkinRecord());
  if (!R) return;
  TrackArea = R->TrackArea;
  UpButtonRect = R->UpButtonRect;
  ActiveUpButtonRect = R->ActiveUpButtonRect;
  DownUpButtonRect = IsEmptyRect(R->DownUpButtonRect) ? R->ActiveUpButtonRect : R->DownUpButtonRect;
  DownButtonRect = R->DownButtonRect;
  ActiveDownButtonRect = R->ActiveDownButtonRect;
  DownDownButtonRect = IsEmptyRect(R->DownDownButtonRect) ? R->ActiveDownButtonRect : R->DownDownButtonRect;
  ThumbRect = R->ThumbRect;
  ActiveThumbRect = IsEmptyRect(R->ActiveThumbRect) ? R->ThumbRect : R->ActiveThumbRect;
  DownThumbRect = IsEmptyRect(R->DownThumbRect) ? ActiveThumbRect : R->DownThumbRect;
  ThumbOffset1 = R->ThumbOffset1;
  ThumbOffset2 = R->ThumbOffset2;
  ThumbTransparent = R->ThumbTransparent;
  ThumbTransparentColor = R->ThumbTransparentColor;
  ThumbStretchEffect = R->ThumbStretchEffect;
  ThumbMinSize = R->ThumbMinSize;
  ThumbMinPageSize = R->ThumbMinPageSize;
  GlyphRect = R->GlyphRect;
  ActiveGlyphRect = IsEmptyRect(R->ActiveGlyphRect) ? R->GlyphRect : R->ActiveGlyphRect;
  DownGlyphRect = IsEmptyRect(R->DownGlyphRect) ? ActiveGlyphRect : R->DownGlyphRect;
  GlyphTransparent = R->GlyphTransparent;
  GlyphTransparentColor = R->GlyphTransparentColor;
}

void TskSkinScrollBar::CalcSize(int& W, int& H) {
  TskSkinCustomControl::CalcSize(W, H);
  CalcRects();
}

void TskSkinScrollBar::CalcRects() {
  const bool Horz = Horizontal();
  const int Range = FMax - FMin;
  // P is the position as a fraction of the whole range, for a bar without a page; T is the
  // fraction of the range that a page leaves free.
  const double P = Range == 0 ? 0 : double(FPosition - FMin) / Range;
  const int PageRange = FMax - FPageSize + 1 - FMin;
  // When the page covers the whole range there is nowhere to move, and the thumb is put at the end
  // of a horizontal bar and the start of a vertical one.
  const double T = PageRange > 0 ? double(FPosition - FMin) / PageRange : Horz ? 1 : 0;
  TRect& Thumb = Buttons[0].R;
  TRect& Increase = Buttons[1].R;
  TRect& Decrease = Buttons[2].R;
  int Length = 0, Thickness = 0;
  double Ratio = 0;
  if (FIndex == -1) {
    if (Horz) {
      const int W = FWidth - (FBoth ? FBothMarkerWidth : 0);
      Decrease = Rect(1, 1, DefaultButtonSize, FHeight - 1);
      Increase = Rect(W - DefaultButtonSize, 1, W - 1, FHeight - 1);
      NewTrackArea = Rect(DefaultButtonSize, 1, W - DefaultButtonSize, FHeight - 1);
    } else {
      Decrease = Rect(1, 1, FWidth - 1, DefaultButtonSize);
      Increase = Rect(1, FHeight - DefaultButtonSize, FWidth - 1, FHeight - 1);
      NewTrackArea = Rect(1, DefaultButtonSize, FWidth - 1, FHeight - DefaultButtonSize);
    }
    const int TrackLength = Horz ? NewTrackArea.Width() : NewTrackArea.Height();
    Length = DefaultThumbLength;
    Ratio = P;
    if (FPageSize > 0) {
      const int Units = Range + 1;
      // Example: track 166, PageSize 10, Min 0, Max 99: Units 100, 166 * 10 / 100 = 16.6 rounds to
      // 17, above the minimum of 16.
      Length = std::max(Units == 0 ? 0 : RoundHalfEven(double(TrackLength) * FPageSize / Units), DefaultThumbLength);
      Ratio = T;
    }
    Thickness = Horz ? NewTrackArea.Height() : NewTrackArea.Width();
  } else {
    // D is how much longer the control is than the skin picture along its axis; the track grows by
    // D, and parts beyond RTPt.X or LBPt.Y move by D so the far button stays at the end.
    const int D = Horz ? FWidth - RectWidth(SkinRect) : FHeight - RectHeight(SkinRect);
    NewTrackArea = TrackArea;
    (Horz ? NewTrackArea.Right : NewTrackArea.Bottom) += D;
    auto Place = [&](const TRect& R) {
      if (Horz) return R.Left > RTPt.X ? Moved(R, D, 0) : R;
      return R.Top > LBPt.Y ? Moved(R, 0, D) : R;
    };
    // The increase button is placed from UpButtonRect and the decrease button from DownButtonRect.
    Increase = Place(UpButtonRect);
    Decrease = Place(DownButtonRect);
    const int TrackLength = Horz ? NewTrackArea.Width() : NewTrackArea.Height();
    const int StartLength = ThumbMinSize != 0 ? ThumbMinSize : Horz ? ThumbRect.Width() : ThumbRect.Height();
    if (FPageSize > 0) {
      const int Units = Range + 1;
      Length = std::max(Units == 0 ? 0 : RoundHalfEven(double(TrackLength) * FPageSize / Units), StartLength);
      Ratio = T;
    } else {
      // Without a page the thumb has a fixed length and moves by P.
      Length = ThumbMinPageSize != 0 ? ThumbMinPageSize : StartLength;
      Ratio = P;
    }
    Thickness = Horz ? ThumbRect.Height() : ThumbRect.Width();
  }
  const int TrackStart = Horz ? NewTrackArea.Left : NewTrackArea.Top;
  const int TrackEnd = Horz ? NewTrackArea.Right : NewTrackArea.Bottom;
  Length = std::min(Length, std::max(TrackEnd - TrackStart, 0));  // a page beyond the range fills the track
  const int Half = Length / 2;
  Offset1 = TrackStart + Half;
  Offset2 = TrackEnd - Half;
  // Example: built-in horizontal bar 200 wide, track 17..183, Length 17: Half 8, Offset1 25,
  // Offset2 175, T 0.5 gives BOffset 75 and a thumb from 92 to 108. Its width is 2 * Half, so an
  // odd Length loses one pixel.
  BOffset = RoundHalfEven((Offset2 - Offset1) * Ratio);
  const int From = Offset1 + BOffset - Half, To = Offset1 + BOffset + Half;
  const int AcrossStart = Horz ? NewTrackArea.Top : NewTrackArea.Left;
  const int AcrossThickness = Horz ? NewTrackArea.Height() : NewTrackArea.Width();
  // The built-in thumb sits at the start of the track across the bar; a skinned thumb is centred
  // across it.
  const int Across = FIndex == -1 ? AcrossStart : AcrossStart + AcrossThickness / 2 - Thickness / 2;
  Thumb = Horz ? Rect(From, Across, To, Across + Thickness) : Rect(Across, From, Across + Thickness, To);
}

// A is the pointer travel along the bar since the press. Adding the thumb offset saved at the
// press gives the new offset, which becomes a fraction of the span and then a position. Example:
// span 150, OldBOffset 75, A 30: K 0.7, Min 0, Max 99, PageSize 10, Units 90, result 63.
int TskSkinScrollBar::CalcPosition(int A) {
  const TRect& Thumb = Buttons[0].R;
  if (FPageSize > 0) {
    const int Half = (Horizontal() ? Thumb.Width() : Thumb.Height()) / 2;
    // With a page the ends are rebuilt from the thumb size as last laid out, so the span matches
    // the thumb being dragged.
    Offset1 = (Horizontal() ? NewTrackArea.Left : NewTrackArea.Top) + Half;
    Offset2 = (Horizontal() ? NewTrackArea.Right : NewTrackArea.Bottom) - Half;
  }
  const int Span = Offset2 - Offset1;
  const double K = std::clamp(Span > 0 ? double(A + OldBOffset) / Span : 0.0, 0.0, 1.0);
  const int Units = FPageSize > 0 ? FMax - FMin - FPageSize + 1 : FMax - FMin;
  return FMin + RoundHalfEven(Units * K);
}

// ---- Painting ----

bool TskSkinScrollBar::ThumbPressedLook() { return Buttons[0].Down || (FCanFocused && Focused()); }

// The thumb is drawn only while enabled; the step buttons are always drawn, each with an arrow
// whose kind depends on the button and the orientation.
void TskSkinScrollBar::CreateControlDefaultImage(TBitmap* B) {
  TskSkinCustomControl::CreateControlDefaultImage(B);
  CalcRects();
  TCanvas* C = B->Canvas();
  if (Enabled()) DrawBuiltInButton(C, Buttons[0].R, Buttons[0].MouseIn || ThumbPressedLook(), ThumbPressedLook());
  const bool Horz = Horizontal();
  for (int I : { 2, 1 }) {
    const TskCBButtonX& Button = Buttons[I];
    DrawBuiltInButton(C, Button.R, Button.MouseIn, Button.Down && Button.MouseIn);
    const int Kind = I == 1 ? (Horz ? 2 : 4) : (Horz ? 1 : 3);
    DrawArrow(C, Button.R, clBlack, Kind);
  }
}

// Without a picture the built-in look is used instead.
void TskSkinScrollBar::CreateControlSkinImage(TBitmap* B) {
  if (!Picture) {
    CreateControlDefaultImage(B);
    return;
  }
  TskSkinCustomControl::CreateControlSkinImage(B);
  CalcRects();
  // A disabled bar shows only the base skin picture, without thumb or button states.
  if (!Enabled()) return;
  DrawSkinButton(B, 2, ActiveDownButtonRect, DownDownButtonRect);
  DrawSkinButton(B, 1, ActiveUpButtonRect, DownUpButtonRect);
  DrawSkinThumb(B);
}

// The normal look of the buttons is part of the bar's picture; only a hot or pressed button is drawn over it.
void TskSkinScrollBar::DrawSkinButton(TBitmap* B, int I, const TRect& ActiveRect, const TRect& DownRect) {
  const TskCBButtonX& Button = Buttons[I];
  if (!Button.MouseIn) return;
  const TRect& State = Button.Down ? DownRect : ActiveRect;
  // An empty state rectangle means the skin has no image for that state, and the normal look
  // stays.
  if (IsEmptyRect(State)) return;
  B->Canvas()->CopyRect(Button.R, Picture->Canvas(), State);
}

void TskSkinScrollBar::DrawSkinThumb(TBitmap* B) {
  const TskCBButtonX& Thumb = Buttons[0];
  const bool Horz = Horizontal();
  const TRect& State = ThumbPressedLook() ? DownThumbRect : Thumb.MouseIn ? ActiveThumbRect : ThumbRect;
  const int W = Thumb.R.Width(), H = Thumb.R.Height();
  // A zero-sized thumb or a missing state image draws nothing.
  if (W <= 0 || H <= 0 || IsEmptyRect(State)) return;
  TBitmap Image;
  Image.SetSize(W, H);
  // A thumb whose length can vary is built from the state image by the strip composer with
  // ThumbOffset1, ThumbOffset2 and the stretch effect; a fixed thumb is copied from the top-left
  // of the state image at its own size.
  if (FPageSize > 0 || ThumbMinPageSize != 0) {
    if (Horz)
      ComposeHorzStripImage(ThumbOffset1, ThumbOffset2, &Image, Picture, State, W, H, ThumbStretchEffect);
    else
      ComposeVertStripImage(ThumbOffset1, ThumbOffset2, &Image, Picture, State, W, H, ThumbStretchEffect);
  } else {
    Image.Canvas()->CopyRect(Rect(0, 0, W, H), Picture->Canvas(), Bounds(State.Left, State.Top, W, H));
  }
  const TRect& Glyph = ThumbPressedLook() ? DownGlyphRect : Thumb.MouseIn ? ActiveGlyphRect : GlyphRect;
  // The glyph is centred on the thumb and drawn only when it is shorter than the thumb along the
  // bar.
  if (!IsEmptyRect(Glyph) && (Horz ? Glyph.Width() < W : Glyph.Height() < H)) {
    TBitmap GlyphImage;
    GlyphImage.SetSize(Glyph.Width(), Glyph.Height());
    GlyphImage.Canvas()->CopyRect(Rect(0, 0, Glyph.Width(), Glyph.Height()), Picture->Canvas(), Glyph);
    if (GlyphTransparent) {
      GlyphImage.SetTransparentColor(GlyphTransparentColor);
      GlyphImage.SetTransparent(true);
    }
    Image.Canvas()->Draw(W / 2 - Glyph.Width() / 2, H / 2 - Glyph.Height() / 2, &GlyphImage);
  }
  if (ThumbTransparent) {
    Image.SetTransparentColor(ThumbTransparentColor);
    Image.SetTransparent(true);
  }
  B->Canvas()->Draw(Thumb.R.Left, Thumb.R.Top, &Image);
}

// ---- Mouse ----

void TskSkinScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Rectangles are rebuilt first so the hit test matches the current values; the thumb is tested
  // before the increase and decrease buttons, and the first hit wins.
  if (Button == mbLeft) {
    MouseD = true;
    CalcRects();
    const TPoint P { X, Y };
    int Hit = -1;
    for (int I = 0; I < 3 && Hit == -1; ++I)
      if (Buttons[I].R.Contains(P)) Hit = I;
    if (Hit != -1) {
      CaptureButton = Hit;
      ButtonDown(Hit, X, Y);
    } else if (NewTrackArea.Contains(P)) {
      // The pointer and the thumb's top-left corner go through Along; a click before the thumb
      // pages back by LargeChange, any other track click pages forward.
      const bool Before = Along(X, Y) < Along(Buttons[0].R.Left, Buttons[0].R.Top);
      SetPosition(Before ? FPosition - FLargeChange : FPosition + FLargeChange);
      // Modes 3 and 4 are the page repeats that Tick continues while the button is held.
      FRepeat.Start(Before ? 3 : 4);
      TNotifyEvent& Paged = Before ? OnPageUp : OnPageDown;
      if (Paged) Paged(this);
    }
  }
  TskSkinCustomControl::MouseDown(Button, Shift, X, Y);
}

void TskSkinScrollBar::MouseMove(TShiftState Shift, int X, int Y) {
  MX = X;
  MY = Y;
  TestActive(X, Y);
  // While the thumb is dragged, the travel since the press is turned into a position; SetPosition
  // raises OnChange for each change.
  if (FDown) SetPosition(CalcPosition(Along(X, Y) - OMPos));
  TskSkinCustomControl::MouseMove(Shift, X, Y);
}

void TskSkinScrollBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    MouseD = false;
    if (FRepeat.Mode() == 3 || FRepeat.Mode() == 4) FRepeat.Stop();
    // Read before CaptureButton is reset: OnLastChange fires once at the end of a thumb drag, even
    // if the position did not change.
    const bool Dragged = CaptureButton == 0;
    if (CaptureButton != -1) ButtonUp(CaptureButton);
    CaptureButton = -1;
    if (Dragged && OnLastChange) OnLastChange(this);
  }
  TskSkinCustomControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinScrollBar::TestActive(int X, int Y) {
  int Hot = -1;
  for (int I = 0; I < 3 && Hot == -1; ++I)
    if (Buttons[I].R.Contains(TPoint { X, Y })) Hot = I;
  // While a part is captured only that part can be hot, so moving off it leaves none hot.
  if (CaptureButton != -1 && Hot != CaptureButton) Hot = -1;
  if (Hot == ActiveButton) return;
  OldActiveButton = ActiveButton;
  ActiveButton = Hot;
  if (OldActiveButton != -1) ButtonLeave(OldActiveButton);
  if (ActiveButton != -1) ButtonEnter(ActiveButton);
}

void TskSkinScrollBar::ButtonDown(int I, int X, int Y) {
  Buttons[I].Down = true;
  Repaint();
  // A step button acts once at once, then starts repeat mode 2 for increase or 1 for decrease.
  if (I == 1) {
    StepUp();
    FRepeat.Start(2);
  } else if (I == 2) {
    StepDown();
    FRepeat.Start(1);
  } else {
    const TRect& Thumb = Buttons[0].R;
    OMPos = Along(X, Y);
    OldBOffset = BOffset;
    OldPosition = FPosition;
    // The room left after the thumb; when the thumb is at the far end, the room before it is used
    // instead.
    FScrollWidth = Along(NewTrackArea.Right, NewTrackArea.Bottom) - Along(Thumb.Right, Thumb.Bottom);
    if (FScrollWidth <= 0) FScrollWidth = Along(Thumb.Left, Thumb.Top) - Along(NewTrackArea.Left, NewTrackArea.Top);
    FDown = true;
    Repaint();
  }
}

void TskSkinScrollBar::ButtonUp(int I) {
  Buttons[I].Down = false;
  // The hover look stays only if the pointer is still over the part.
  if (I != ActiveButton) Buttons[I].MouseIn = false;
  Repaint();
  if (I == 0)
    FDown = false;
  else
    FRepeat.Stop();
}

void TskSkinScrollBar::ButtonEnter(int I) {
  Buttons[I].MouseIn = true;
  Repaint();
  // A held step button's repeat resumes when the pointer comes back over it and, in ButtonLeave,
  // pauses when it leaves.
  if (I != 0 && Buttons[I].Down) FRepeat.Resume();
}

void TskSkinScrollBar::ButtonLeave(int I) {
  Buttons[I].MouseIn = false;
  Repaint();
  if (I != 0 && Buttons[I].Down) FRepeat.Pause();
}

void TskSkinScrollBar::StepUp() {
  // A handler replaces the default step: when OnUpButtonClick is set, the position is not changed
  // here.
  if (OnUpButtonClick)
    OnUpButtonClick(this);
  else
    SetPosition(FPosition + FSmallChange);
}

void TskSkinScrollBar::StepDown() {
  if (OnDownButtonClick)
    OnDownButtonClick(this);
  else
    SetPosition(FPosition - FSmallChange);
}

// The first tick ends the long wait; then each tick repeats what the held button or track does. A page
// repeat ends once the thumb has reached the pointer.
void TskSkinScrollBar::Tick() {
  // FRepeat.Tick decides whether this timer message acts at all.
  if (!FRepeat.Tick()) return;
  switch (FRepeat.Mode()) {
  case 1: StepDown(); break;
  case 2: StepUp(); break;
  case 3:
  case 4: {
    TestActive(MX, MY);
    CalcRects();
    const TRect& Thumb = Buttons[0].R;
    const int Pointer = Along(MX, MY);
    // Example: paging back stops once the pointer is no longer before the thumb's leading edge, so
    // the thumb settles under the pointer.
    const bool Toward = FRepeat.Mode() == 3 ? Pointer < Along(Thumb.Left, Thumb.Top)
                                       : Pointer >= Along(Thumb.Right, Thumb.Bottom);
    if (!Toward) {
      FRepeat.Stop();
      break;
    }
    SetPosition(FRepeat.Mode() == 3 ? FPosition - FLargeChange : FPosition + FLargeChange);
    TNotifyEvent& Paged = FRepeat.Mode() == 3 ? OnPageUp : OnPageDown;
    if (Paged) Paged(this);
    break;
  }
  default: break;
  }
}

void TskSkinScrollBar::MouseLeft() {
  // The hover look is cleared only when no part is held and no drag is running. A page repeat
  // stops when the pointer leaves during a press; step repeats are paused through ButtonLeave
  // instead.
  const bool Held = std::any_of(std::begin(Buttons), std::end(Buttons), [](const TskCBButtonX& B) { return B.Down; });
  if (!Held && !FDown && ActiveButton != -1) {
    Buttons[ActiveButton].MouseIn = false;
    ActiveButton = -1;
    Repaint();
  }
  if (MouseD && (FRepeat.Mode() == 3 || FRepeat.Mode() == 4)) FRepeat.Stop();
}

// ---- Keys, wheel, focus ----

void TskSkinScrollBar::KeyDown(Word& Key, TShiftState Shift) {
  // Arrow keys move by SmallChange only for a bar that can take the focus; left and up decrease.
  if (FCanFocused) {
    if (Key == VK_LEFT || Key == VK_UP) SetPosition(FPosition - FSmallChange);
    if (Key == VK_RIGHT || Key == VK_DOWN) SetPosition(FPosition + FSmallChange);
  }
  TskSkinCustomControl::KeyDown(Key, Shift);
}

void TskSkinScrollBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_TIMER:
    // Timer messages with other ids are dropped and do not reach the base class.
    if (Message.WParam == TskAutoRepeat::TimerId) Tick();
    return;
  case CM_MOUSELEAVE:
    TskSkinCustomControl::Dispatch(Message);
    MouseLeft();
    return;
  case CM_WANTSPECIALKEY:
    // Claims the arrow keys so they reach KeyDown instead of moving the focus.
    if (FCanFocused && (Message.WParam == VK_LEFT || Message.WParam == VK_RIGHT || Message.WParam == VK_UP ||
                        Message.WParam == VK_DOWN)) {
      Message.Result = 1;
      return;
    }
    break;
  case WM_MOUSEWHEEL:
    if (FCanFocused && Focused()) {
      // The wheel delta is the signed high word; a delta of zero or less steps forward, a positive
      // one steps back.
      const int Delta = int16_t(HIWORD(Message.WParam));
      SetPosition(Delta <= 0 ? FPosition + FSmallChange : FPosition - FSmallChange);
      return;
    }
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    // A click first takes the focus; when the focus is refused the click is dropped.
    if (FCanFocused && !Focused() && !TakeFocusForClick(*this, FClicksDisabled)) return;
    break;
  case CN_COMMAND:
    if (FClicksDisabled) return;
    break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case CM_ENABLEDCHANGED:
    // The base class handles the message first, then the repaint shows the new focus or enabled
    // look.
    TskSkinCustomControl::Dispatch(Message);
    Repaint();
    return;
  case WM_ERASEBKGND:
    // Asked to paint into a foreign DC outside its own painting, the bar draws itself there.
    if (!FromWMPaint && Message.WParam) PaintWindow(reinterpret_cast<HDC>(Message.WParam));
    // Result 1 reports the background as handled, so no separate erase happens.
    Message.Result = 1;
    return;
  default: break;
  }
  TskSkinCustomControl::Dispatch(Message);
}
