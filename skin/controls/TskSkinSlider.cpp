/*
 * Implements a slider whose thumb moves along a ruler between a minimum and a maximum value, drawn
 * from a skin record's picture or else from an image list, built-in bitmaps or user images.
 * AdjustElements builds the ruler bitmap for the current length and places the ruler, the thumb
 * and the strip of marks. ValueToPos and PosToValue map between values and thumb pixels over
 * TrackLength, and PlacedPos snaps a pixel to one that some value reaches. The user drags the
 * thumb, presses the ruler beside it (a step at once, then one every 400 ms on window timer 1), or
 * uses Home, End and the arrows. OnChange fires on each change of the value, and OnChanged after a
 * drag, after a ruler press and after each key. Painting goes through a memory context, so the
 * slider appears in one copy.
 */
#include "skin/controls/TskSkinSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/base/TemporaryChange.h"
#include "platform/gdi/EmbeddedResources.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skParentBackground.h"
#include "skin/core/skSkinColors.h"
#include "skin/core/skUtils.h"

namespace {

// Pixels left free before the ruler and the thumb, and at both ends of the track; BuildRuler takes
// 2 * Margin off the control's length.
constexpr int Margin = 6;
// Window timer id of the repeated step while the ruler is held; Dispatch swallows WM_TIMER with
// any id.
constexpr UINT_PTR JumpTimer = 1;
// Milliseconds between repeated steps; JumpStep takes the first step at the press itself.
constexpr UINT JumpInterval = 400;

/// Round to the nearest integer, halves to the even neighbour.
int RoundEven(double X) { return int(std::nearbyint(X)); }

void Fill(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

}  // namespace

// Image indexes Names directly, so it must lie within its four entries.
void DefaultSliderImage(TskSliderImage Image, TBitmap* B) {
  static constexpr const char* Names[] = { "BS_HTB", "BS_HRL", "BS_VTB", "BS_VRL" };
  LoadFromResourceName(*B, Names[Image]);
  // The bottom-left pixel is the key colour of the automatic transparency.
  B->SetTransparent(true);
}

// AdjustElements does nothing while FCreating holds, so layout happens once at the end, after the
// default images are loaded.
TskSkinCustomSlider::TskSkinCustomSlider(TComponent* AOwner)
    : TskSkinControl(AOwner), FRuler(std::make_unique<TBitmap>()) {
  FControlStyle = { csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks };
  SetTabStop(true);
  FWidth = 150;
  FHeight = 40;
  // Each image starts as its built-in picture; SetImage can replace it with a user image.
  for (int i = siHThumb; i <= siVRuler; ++i) {
    FImages[i] = std::make_unique<TBitmap>();
    DefaultSliderImage(TskSliderImage(i), FImages[i].get());
  }
  SetSkinDataName("slider");
  FCreating = false;
  AdjustElements();
}

// The handlers are cleared first, so nothing reached while the base destructor runs calls them.
TskSkinCustomSlider::~TskSkinCustomSlider() {
  OnChange = nullptr;
  OnChanged = nullptr;
  OnDrawPoints = nullptr;
}

// ---- Properties ----

void TskSkinCustomSlider::SetValue(int Value) {
  // The upper bound never falls below the lower, as std::clamp requires; with range 0..100, 150
  // becomes 100 and -3 becomes 0.
  const int V = std::clamp(Value, FMinValue, std::max(FMinValue, FMaxValue));
  const int Old = FValue;
  FValue = V;
  // The thumb moves even when the value is unchanged, which repositions it after a layout change;
  // ThumbMove recomputes the value from the pixel only during a drag.
  ThumbMove(ValueToPos(V));
  if (V != Old) Change();
}

void TskSkinCustomSlider::SetMinValue(int Value) {
  if (Value != FMinValue) SetRange(Value, FMaxValue);
}

void TskSkinCustomSlider::SetMaxValue(int Value) {
  if (Value != FMaxValue) SetRange(FMinValue, Value);
}

void TskSkinCustomSlider::SetRange(int Min, int Max) {
  // An empty or inverted range is refused whole: neither bound changes.
  if (Max <= Min) return;
  FMinValue = Min;
  FMaxValue = Max;
  // An increment wider than the range shrinks to fit it; range 0..3 with increment 5 leaves an
  // increment of 3.
  if (Max < Min + FIncrement) FIncrement = Max - Min;
  if (FOptions.Contains(soShowPoints)) Invalidate();
  // Re-clamps the value into the new range before RangeChanged, firing OnChange if the value
  // moved.
  SetValue(FValue);
  RangeChanged();
}

void TskSkinCustomSlider::SetIncrement(int Value) {
  // Zero and negative increments are ignored, since PosToValue and JumpTo divide by it.
  if (Value <= 0 || Value == FIncrement) return;
  FIncrement = Value;
  SetValue(FValue);
  Invalidate();
}

void TskSkinCustomSlider::SetOrientation(TskSliderOrientation Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  AdjustElements();
  // Width and height are swapped, so a horizontal slider becomes a vertical one of the same size;
  // this is skipped while loading.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
}

void TskSkinCustomSlider::SetOptions(TskSliderOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  Invalidate();
}

void TskSkinCustomSlider::SetTransparent(bool Value) {
  FTransparent = Value;
  Invalidate();
}

void TskSkinCustomSlider::SetEdgeSize(int Value) {
  const int Length = Vertical() ? FImages[siVRuler]->Height() : FImages[siHRuler]->Width();
  // The two edges must leave a middle in the ruler image of the current orientation; a 40-pixel
  // ruler accepts at most 19.
  if (2 * Value >= Length || Value == FEdgeSize) return;
  FEdgeSize = Value;
  AdjustElements();
}

void TskSkinCustomSlider::SetNumThumbStates(int Value) {
  // Thumb bitmaps hold one look, or two side by side: normal, then pressed or disabled.
  Value = std::clamp(Value, 1, 2);
  if (Value == FNumThumbStates) return;
  FNumThumbStates = Value;
  AdjustElements();
}

void TskSkinCustomSlider::SetUseSkinThumb(bool Value) {
  FUseSkinThumb = Value;
  AdjustElements();
}

void TskSkinCustomSlider::SetThumbImageList(TCustomImageList* Value) {
  // The free notification moves to the new list, so Notification can clear the pointer when that
  // list is destroyed.
  if (FThumbImageList && FThumbImageList != Value) FThumbImageList->RemoveFreeNotification(this);
  FThumbImageList = Value;
  if (FThumbImageList) FThumbImageList->FreeNotification(this);
  AdjustElements();
}

void TskSkinCustomSlider::SetImage(TskSliderImage Image, TBitmap* Value) {
  if (Value) {
    FImages[Image]->Assign(Value);
    UseAsUserImage(Image);
    AdjustElements();
    return;
  }
  // A null image restores the built-in one and drops its user flag; outside streaming, the
  // matching opaque option is cleared too, and the built-in picture is drawn transparent.
  DefaultSliderImage(Image, FImages[Image].get());
  FUserImages.Exclude(Image);
  if (!ComponentState().Contains(csReading))
    FOptions.Exclude(Image == siHThumb || Image == siVThumb ? soThumbOpaque : soRulerOpaque);
  AdjustElements();
}

void TskSkinCustomSlider::UseAsUserImage(TskSliderImage Image) {
  FImages[Image]->SetTransparent(true);
  FUserImages.Include(Image);
}

void TskSkinCustomSlider::Loaded() {
  TskSkinControl::Loaded();
  // Images read from the stream are marked transparent again, then everything is laid out once now
  // that loading has ended.
  for (int i = siHThumb; i <= siVRuler; ++i)
    if (FUserImages.Contains(TskSliderImage(i))) UseAsUserImage(TskSliderImage(i));
  AdjustElements();
}

void TskSkinCustomSlider::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinControl::Notification(AComponent, Operation);
  // Clearing the pointer lets ThumbSource fall back to the bitmaps.
  if (Operation == opRemove && AComponent == FThumbImageList) FThumbImageList = nullptr;
}

// ---- Skin ----

void TskSkinCustomSlider::GetSkinData() {
  TskSkinControl::GetSkinData();
  // Cleared first: without a record, or with a picture index outside the skin's list, the thumb
  // and the ruler fall back to the non-skin sources.
  Picture = nullptr;
  const auto* R = dynamic_cast<const TskDataSkinSlider*>(SkinRecord());
  if (!R) return;
  if (R->PictureIndex >= 0 && R->PictureIndex < int(SkinData()->FActivePictures.size()))
    Picture = SkinData()->FActivePictures[R->PictureIndex].get();
  HRulerRect = R->HRulerRect;
  HThumbRect = R->HThumbRect;
  VRulerRect = R->VRulerRect;
  VThumbRect = R->VThumbRect;
  SkinEdgeSize = R->EdgeSize;
  BGColor = R->BGColor;
  PointsColor = R->PointsColor;
}

void TskSkinCustomSlider::ChangeSkinData() { AdjustElements(); }

// ---- Geometry ----

TskSkinCustomSlider::TThumbSource TskSkinCustomSlider::ThumbSource() const {
  // The skin thumb needs a skin (FIndex != -1), FUseSkinThumb and a picture; otherwise an assigned
  // image list wins over the bitmaps.
  if (FIndex != -1 && FUseSkinThumb && Picture) return TThumbSource::Skin;
  if (FThumbImageList) return TThumbSource::List;
  return TThumbSource::Bitmap;
}

TSize TskSkinCustomSlider::ThumbSize(bool AVertical) const {
  switch (ThumbSource()) {
  case TThumbSource::Skin: {
    const TRect& R = AVertical ? VThumbRect : HThumbRect;
    return { RectWidth(R), RectHeight(R) };
  }
  case TThumbSource::List: return { FThumbImageList->Width(), FThumbImageList->Height() };
  default: {
    const TBitmap* B = FImages[AVertical ? siVThumb : siHThumb].get();
    return { B->Width(), B->Height() };
  }
  }
}

int TskSkinCustomSlider::ThumbStates() const {
  switch (ThumbSource()) {
  // The record's thumb rectangle holds both looks side by side; an image list gives the second
  // look through a second index instead.
  case TThumbSource::Skin: return 2;
  case TThumbSource::List: return 1;
  default: return FNumThumbStates;
  }
}

void TskSkinCustomSlider::BuildRuler() {
  // The ruler's length is the control's length less a margin at each end, so a width of 150 gives
  // 138; it is never negative.
  const int L = std::max(0, (Vertical() ? FHeight : FWidth) - 2 * Margin);
  // With a skin picture, the record's ruler rectangle is composed to length L with
  // SkinEdgeSize-pixel ends.
  if (FIndex != -1 && Picture) {
    if (Vertical())
      ComposeVertStripImage(SkinEdgeSize, SkinEdgeSize, FRuler.get(), Picture, VRulerRect, RectWidth(VRulerRect), L,
                            false);
    else
      ComposeHorzStripImage(SkinEdgeSize, SkinEdgeSize, FRuler.get(), Picture, HRulerRect, L, RectHeight(HRulerRect),
                            false);
    return;
  }
  BuildBitmapRuler(L);
}

// The left end, whole middles, then the last r pixels of a middle with the right end fill L exactly.
void TskSkinCustomSlider::BuildBitmapRuler(int L) {
  TBitmap* B = FImages[Vertical() ? siVRuler : siHRuler].get();
  const int E = FEdgeSize, Len = Vertical() ? B->Height() : B->Width(), Thick = Vertical() ? B->Width() : B->Height();
  const int M = Len - 2 * E, A = L - 2 * E;
  if (Vertical())
    FRuler->SetSize(Thick, L);
  else
    FRuler->SetSize(L, Thick);
  FRuler->SetTransparent(true);
  // A middle of zero pixels or fewer leaves the ruler sized but blank.
  if (M <= 0) return;
  // E.g. a 20-pixel image with 4-pixel edges (M = 12) and L = 50: A = 42, N = 3, R = 6; pixels
  // 0..16 go to 0, middles go to 16 and 28, and pixels 10..20 go to 40, ending at 50.
  const int N = A / M, R = A % M;
  const auto Copy = [&](int From, int To, int Dest) {
    const TRect Src = Vertical() ? Rect(0, From, Thick, To) : Rect(From, 0, To, Thick);
    const TRect Dst = Vertical() ? Bounds(0, Dest, Thick, To - From) : Bounds(Dest, 0, To - From, Thick);
    FRuler->Canvas()->CopyRect(Dst, B->Canvas(), Src);
  };
  if (N < 0) return;
  // The first copy takes the left end together with one whole middle.
  Copy(0, Len - E, 0);
  for (int i = 1; i < N; ++i) Copy(E, E + M, E + i * M);
  if (N > 0) Copy(E + M - R, 2 * E + M, E + N * M);
}

void TskSkinCustomSlider::AdjustElements() {
  if (FCreating) return;
  GetSkinData();
  // The value is set aside and reapplied at the end, because the thumb rectangle is rebuilt at the
  // start of the track.
  const int Remembered = FValue;
  BuildRuler();
  const int RW = FRuler->Width(), RH = FRuler->Height();
  const int S = ThumbStates();
  if (!Vertical()) {
    const TSize T = ThumbSize(false);
    // The thumb's width is that of one look: a 22-pixel two-look strip gives an 11-pixel thumb.
    const int TW = T.cx / S, TH = T.cy;
    // The thicker of thumb and ruler sits at the margin and the thinner is centred across it; a
    // 20-high thumb over a 10-high ruler puts the ruler at y 11, and the marks start one pixel
    // below the thicker, at y 27.
    if (TH > RH) {
      FThumbRect = Rect(Margin, Margin, Margin + TW, Margin + TH);
      FRulerOrg = { Margin, Margin + (TH - RH) / 2 };
      FPointsRect = Rect(Margin, TH + 7, Margin + RW, FHeight - 1);
    } else {
      const int Top = Margin + (RH - TH) / 2;
      FThumbRect = Rect(Margin, Top, Margin + TW, Top + TH);
      FRulerOrg = { Margin, Margin };
      FPointsRect = Rect(Margin, RH + 7, Margin + RW, FHeight - 1);
    }
  } else {
    const TSize T = ThumbSize(true);
    const int VW = T.cx / S, VH = T.cy;
    // Same as the horizontal case, but across the width, with the marks to the right of the
    // thicker element.
    if (VW > RW) {
      FThumbRect = Rect(Margin, Margin, Margin + VW, Margin + VH);
      FRulerOrg = { Margin + (VW - RW) / 2, Margin };
      FPointsRect = Rect(7 + VW, Margin, FWidth - 1, Margin + RH);
    } else {
      const int Left = Margin + (RW - VW) / 2;
      FThumbRect = Rect(Left, Margin, Left + VW, Margin + VH);
      FRulerOrg = { Margin, Margin };
      FPointsRect = Rect(RW + 7, Margin, FWidth - 1, Margin + RH);
    }
  }
  SetValue(Remembered);
  Invalidate();
}

int TskSkinCustomSlider::TrackLength() const {
  const int RW = FRuler->Width(), RH = FRuler->Height();
  switch (ThumbSource()) {
  // The distance the thumb's leading edge travels: the ruler's length less one thumb length (one
  // look's width for horizontal strips; vertical thumbs keep their looks side by side, so only the
  // height counts); a 138-pixel ruler and an 11-pixel thumb give 127.
  case TThumbSource::Skin: return Vertical() ? RH - RectHeight(VThumbRect) : RW - RectWidth(HThumbRect) / 2;
  case TThumbSource::List: return Vertical() ? RH - FThumbImageList->Height() : RW - FThumbImageList->Width();
  default:
    return Vertical() ? RH - FImages[siVThumb]->Height() : RW - FImages[siHThumb]->Width() / FNumThumbStates;
  }
}

int TskSkinCustomSlider::VerticalThumbHeight() const { return ThumbSize(true).cy; }

// A zero range or track has no proportion: every value sits at the start of the track.
int TskSkinCustomSlider::ValueToPos(int V) const {
  const int Len = TrackLength(), Range = FMaxValue - FMinValue;
  const int Offset = Len > 0 && Range > 0 ? RoundEven(double(Len) * (V - FMinValue) / Range) : 0;
  // Vertical sliders run upwards, so the minimum puts the thumb's bottom at FHeight - Margin;
  // horizontally, a track of 100, range 0..50 and value 25 give 6 + 50 = 56; the result never
  // falls below Margin.
  const int P = Vertical() ? FHeight - Margin - Offset - VerticalThumbHeight() : Margin + Offset;
  return std::max(P, Margin);
}

int TskSkinCustomSlider::PosToValue(int P) const {
  const int Len = TrackLength(), Range = FMaxValue - FMinValue;
  if (Len <= 0 || Range <= 0) return FMinValue;
  // A vertical pixel is first turned into the thumb's distance from the bottom, the inverse of
  // ValueToPos.
  if (Vertical()) P = FHeight - P - VerticalThumbHeight();
  const double X = double(P - Margin) * Range / Len;
  // Without soSmooth the value snaps to a multiple of the increment counted from FMinValue; track
  // 100, range 0..50, increment 5 and P 40 give X = 34 * 50 / 100 = 17, then 3.4 rounds to 3, so
  // the value is 15.
  const int V = FOptions.Contains(soSmooth) ? RoundEven(X) : FIncrement * RoundEven(double(RoundEven(X)) / FIncrement);
  return std::min(std::max(V, 0) + FMinValue, FMaxValue);
}

int TskSkinCustomSlider::PlacedPos(int P) const {
  const int Last = Margin + std::max(TrackLength(), 0);
  // The pixel is clamped to the track and then snapped through its value, so the thumb stops only
  // where some value puts it.
  P = std::clamp(P, Margin, Last);
  return std::min(ValueToPos(PosToValue(P)), Last);
}

void TskSkinCustomSlider::ThumbMove(int P) {
  const int Old = FValue;
  const int Placed = PlacedPos(P);
  const TRect OldRect = FThumbRect;
  if (Vertical())
    FThumbRect = Bounds(FThumbRect.Left, Placed, RectWidth(FThumbRect), RectHeight(FThumbRect));
  else
    FThumbRect = Bounds(Placed, FThumbRect.Top, RectWidth(FThumbRect), RectHeight(FThumbRect));
  if (HandleAllocated()) {
    // Both the old and the new rectangle are invalidated, so the thumb's old place is redrawn as
    // well.
    InvalidateRect(Handle(), &OldRect, false);
    InvalidateRect(Handle(), &FThumbRect, false);
  }
  // Outside a drag only the rectangle moves, since SetValue has already stored the value.
  if (!FSliding) return;
  FValue = PosToValue(Placed);
  if (FValue != Old) Change();
}

// ---- Value by the user ----

void TskSkinCustomSlider::JumpTo(TskJumpMode Mode) {
  int Target;
  switch (Mode) {
  case jmHome: Target = FMinValue; break;
  case jmEnd: Target = FMaxValue; break;
  // Steps start from the multiple of the increment (counted from zero) nearest to the value: value
  // 7 with increment 5 gives 10 next and 0 prior; value 8 gives 15 and 5.
  case jmNext: Target = FIncrement * RoundEven(double(FValue) / FIncrement) + FIncrement; break;
  case jmPrior: Target = FIncrement * RoundEven(double(FValue) / FIncrement) - FIncrement; break;
  default: return;
  }
  if (Target >= FMaxValue)
    Target = FMaxValue;
  else if (Target <= FMinValue)
    Target = FMinValue;
  // SetValue runs, and so OnChange fires, only when the clamped target differs from the value.
  if (Target != FValue) SetValue(Target);
}

TskJumpMode TskSkinCustomSlider::JumpModeAt(TPoint P) const {
  // Values grow rightwards and upwards, so a point above a vertical thumb means next; a point
  // within the thumb's span gives jmNone.
  if (!Vertical()) {
    if (P.X < FThumbRect.Left) return jmPrior;
    if (P.X > FThumbRect.Right) return jmNext;
  } else {
    if (P.Y < FThumbRect.Top) return jmNext;
    if (P.Y > FThumbRect.Bottom) return jmPrior;
  }
  return jmNone;
}

void TskSkinCustomSlider::JumpStep() {
  // No step is taken once the pointer is no longer on the side where the press began, e.g. after
  // the thumb has passed it; the timer still runs until the button is released.
  if (JumpModeAt(FMousePos) != FStartJump) return;
  JumpTo(FStartJump);
  // The first step happens at the press; the timer then repeats JumpStep every JumpInterval.
  if (!FTimerActive && HandleAllocated()) {
    SetTimer(Handle(), JumpTimer, JumpInterval);
    FTimerActive = true;
  }
}

void TskSkinCustomSlider::StopJumping() {
  // Without a running ruler press nothing happens, so MouseUp can call this after a drag too;
  // otherwise the timer stops and OnChanged fires once.
  if (!FTracking) return;
  if (FTimerActive && HandleAllocated()) KillTimer(Handle(), JumpTimer);
  FTimerActive = false;
  FTracking = false;
  Changed();
}

void TskSkinCustomSlider::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TskSkinControl::MouseDown(Button, Shift, X, Y);
  // Only a single left press acts, after the base handler has run.
  if (Button != mbLeft || Shift.Contains(ssDouble)) return;
  if (CanFocus()) SetFocus();
  const TPoint P { X, Y };
  if (FThumbRect.Contains(P)) {
    ThumbMouseDown(Button, Shift, X, Y);
    return;
  }
  TRect Track = Bounds(FRulerOrg.X, FRulerOrg.Y, FRuler->Width(), FRuler->Height());
  if (Vertical()) {
    // The ruler's hit area is widened by 3 pixels across the bar, so a press just beside a thin
    // ruler still counts.
    Track.Left -= 3;
    Track.Right += 3;
  } else {
    Track.Top -= 3;
    Track.Bottom += 3;
  }
  // Presses off the widened ruler, or while the slider may not be changed, start nothing.
  if (!Track.Contains(P) || !CanModify() || FReadOnly) return;
  FTracking = true;
  FMousePos = P;
  // The side of the thumb at the press fixes the direction for the whole press.
  FStartJump = JumpModeAt(P);
  JumpStep();
}

void TskSkinCustomSlider::MouseMove(TShiftState Shift, int X, int Y) {
  // While the left button drags the thumb, the thumb follows the pointer; during a ruler press
  // only the pointer is recorded for the next timer step.
  if (Shift.Contains(ssLeft) && FSliding)
    ThumbMouseMove(Shift, X, Y);
  else if (FTracking)
    FMousePos = { X, Y };
  TskSkinControl::MouseMove(Shift, X, Y);
}

void TskSkinCustomSlider::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Both kinds of press are ended, whichever one was running.
  StopJumping();
  if (FSliding) ThumbMouseUp(Button, Shift, X, Y);
  TskSkinControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinCustomSlider::ThumbMouseDown(TMouseButton Button, TShiftState, int X, int Y) {
  if (CanFocus()) SetFocus();
  if (Button != mbLeft || !CanModify() || FReadOnly) return;
  FSliding = true;
  FThumbDown = true;
  // FHit is the offset at which the thumb was grabbed, so the thumb keeps that offset under the
  // pointer instead of moving its leading edge there.
  FHit = Vertical() ? Y - FThumbRect.Top : X - FThumbRect.Left;
  // Repainting at once shows the thumb's pressed look.
  Repaint();
}

void TskSkinCustomSlider::ThumbMouseMove(TShiftState Shift, int X, int Y) {
  if (!Shift.Contains(ssLeft) || !CanModify() || FReadOnly) return;
  ThumbMove(Vertical() ? Y - FHit : X - FHit);
}

void TskSkinCustomSlider::ThumbMouseUp(TMouseButton Button, TShiftState, int, int) {
  if (Button != mbLeft) return;
  FSliding = false;
  FThumbDown = false;
  Repaint();
  // OnChanged fires once after the drag; OnChange already fired for each change of the value
  // during it.
  if (CanModify() && !FReadOnly) Changed();
}

void TskSkinCustomSlider::KeyDown(Word& Key, TShiftState Shift) {
  TskJumpMode Mode = jmNone;
  // Only unmodified keys act; Up on a vertical slider moves toward the maximum, because values
  // grow upwards.
  if (!Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt)) {
    if (Key == VK_HOME) Mode = jmHome;
    else if (Key == VK_END) Mode = jmEnd;
    else if (!Vertical() && Key == VK_LEFT) Mode = jmPrior;
    else if (!Vertical() && Key == VK_RIGHT) Mode = jmNext;
    else if (Vertical() && Key == VK_UP) Mode = jmNext;
    else if (Vertical() && Key == VK_DOWN) Mode = jmPrior;
  }
  if (Mode != jmNone && CanModify() && !FReadOnly) {
    // The key is zeroed so the base handler does not act on it; OnChanged fires after each such
    // key, even when the value was already at the end.
    Key = 0;
    JumpTo(Mode);
    Changed();
  }
  TskSkinControl::KeyDown(Key, Shift);
}

void TskSkinCustomSlider::Change() {
  if (OnChange) OnChange(this);
}

void TskSkinCustomSlider::Changed() {
  if (OnChanged) OnChanged(this);
}

// ---- Painting ----

void TskSkinCustomSlider::DrawThumb(TCanvas* C, TPoint P) {
  // The second look is used while pressed or disabled; in a paint copy only the disabled state
  // counts.
  const bool Second = ControlState().Contains(csPaintCopy) ? !Enabled() : FThumbDown || !Enabled();
  switch (ThumbSource()) {
  case TThumbSource::Skin: {
    const TRect& R = Vertical() ? VThumbRect : HThumbRect;
    const int W = RectWidth(R) / 2;
    TBitmap B;
    B.SetSize(W, RectHeight(R));
    // The right half of the record's thumb rectangle holds the second look.
    B.Canvas()->CopyRect(Rect(0, 0, W, B.Height()), Picture->Canvas(), Bounds(R.Left + (Second ? W : 0), R.Top, W, B.Height()));
    B.SetTransparent(true);
    C->Draw(P.X, P.Y, &B);
    return;
  }
  case TThumbSource::List: {
    const int Index = Second ? FThumbActiveImageIndex : FThumbImageIndex;
    // An index outside the list draws no thumb.
    if (Index >= 0 && Index < FThumbImageList->Count()) FThumbImageList->Draw(C, P.X, P.Y, Index, true);
    return;
  }
  default: {
    TBitmap* Source = FImages[Vertical() ? siVThumb : siHThumb].get();
    const int W = Source->Width() / FNumThumbStates;
    TBitmap B;
    B.SetSize(W, Source->Height());
    B.Canvas()->CopyRect(Rect(0, 0, W, B.Height()), Source->Canvas(),
                         Bounds(FNumThumbStates == 2 && Second ? W : 0, 0, W, B.Height()));
    B.SetTransparent(!FOptions.Contains(soThumbOpaque));
    C->Draw(P.X, P.Y, &B);
  }
  }
}

void TskSkinCustomSlider::Paint() {
  GetSkinData();
  TPoint P = FThumbRect.TopLeft();
  // A paint copy places the thumb for GetSliderValue instead of using the live rectangle, moving
  // it along the bar only.
  if (ControlState().Contains(csPaintCopy)) {
    const int Placed = PlacedPos(ValueToPos(GetSliderValue()));
    (Vertical() ? P.Y : P.X) = Placed;
  }
  TCanvas* C = Canvas();
  // A transparent slider first draws the parent's background into a bitmap; otherwise it fills
  // with the control's colour, or with the record's BGColor when skinned.
  if (FTransparent) {
    TBitmap Back;
    Back.SetSize(FWidth, FHeight);
    DrawParentBackground(this, Back.Canvas());
    C->Draw(0, 0, &Back);
  } else {
    Fill(C, ClientRect(), FIndex == -1 ? Color() : BGColor);
  }
  if (FRuler->Width() > 0) {
    // The ruler is drawn opaque only with soRulerOpaque and no skin.
    FRuler->SetTransparent(!(FOptions.Contains(soRulerOpaque) && FIndex == -1));
    C->Draw(FRulerOrg.X, FRulerOrg.Y, FRuler.get());
  }
  if (FOptions.Contains(soShowFocus) && FFocused) {
    if (FIndex != -1) C->Font()->SetColor(SkinData()->SkinColors()->cBtnText());
    DrawDotFrame(C, Rect(2, 2, FWidth - 2, FHeight - 2));
  }
  if (FOptions.Contains(soShowPoints)) {
    // An assigned OnDrawPoints replaces the default marks, which come one per increment, 3 pixels
    // long and 5 at both ends.
    if (OnDrawPoints)
      OnDrawPoints(this);
    else
      DefaultDrawPoints(FIncrement, 3, 5);
  }
  DrawThumb(C, P);
}

void TskSkinCustomSlider::DefaultDrawPoints(int PointsStep, int PointsHeight, int ExtremePointsHeight) {
  if (PointsStep <= 0) return;
  TCanvas* C = Canvas();
  const int Len = TrackLength();
  const bool Skin = ThumbSource() == TThumbSource::Skin;
  const int F = Skin ? RectWidth(HThumbRect) : FImages[siHThumb]->Width();
  const int G = Skin ? RectHeight(VThumbRect) : FImages[siVThumb]->Height();
  const int E = Skin ? 2 : FNumThumbStates;
  C->Pen()->SetColor(FIndex == -1 ? clWindowText : PointsColor);
  // K multiplies the step until the marks lie at least 4 pixels apart or a single gap spans the
  // track; range 0..100, step 1 and track 120 give 101 marks 1 pixel apart at K = 1, and 26 marks
  // 4 pixels apart at K = 4.
  int K = 0, Count, Spacing;
  do {
    ++K;
    Count = RoundEven(double(FMaxValue - FMinValue) / (PointsStep * K)) + 1;
    Spacing = Count > 1 ? Len / (Count - 1) : Len;
  } while (Spacing < 4 && Spacing < Len);
  int V = FMinValue;
  for (int i = 1; i <= Count; ++i) {
    // The last mark is put on the maximum, whatever the step left over.
    if (i == Count) V = FMaxValue;
    const int Height = V == FMinValue || V == FMaxValue ? ExtremePointsHeight : PointsHeight;
    const int P = ValueToPos(V);
    if (!Vertical()) {
      // Marks sit under the thumb's centre: its position plus half the width of one look, or half
      // the thumb's height when vertical.
      const int X = P + (F / E) / 2;
      C->MoveTo(X, FPointsRect.Top);
      C->LineTo(X, FPointsRect.Top + Height);
    } else {
      const int Y = P + G / 2;
      C->MoveTo(FPointsRect.Left, Y);
      C->LineTo(FPointsRect.Left + Height, Y);
    }
    V += PointsStep * K;
  }
}

// The whole slider is drawn into a memory context of the client size and copied in one go.
void TskSkinCustomSlider::PaintBuffered(TMessage& Message) {
  PAINTSTRUCT PS;
  HDC DC = reinterpret_cast<HDC>(Message.WParam);
  // With a device context in WParam the slider paints into it; otherwise it opens its own paint
  // cycle.
  const bool Began = !DC;
  if (Began) DC = BeginPaint(Handle(), &PS);
  const HDC Mem = CreateCompatibleDC(DC);
  const HBITMAP Bmp = CreateCompatibleBitmap(DC, FWidth, FHeight);
  const HGDIOBJ Old = SelectObject(Mem, Bmp);
  // The background is erased into the memory context before WM_PAINT is dispatched again with that
  // context; FPaintBuffered makes Dispatch hand this message to the base instead of buffering
  // again, and TemporaryChange restores the flag at the end of the block.
  Perform(WM_ERASEBKGND, WPARAM(Mem), LPARAM(Mem));
  {
    const TemporaryChange Buffering(FPaintBuffered, true);
    TMessage Buffered { WM_PAINT, WPARAM(Mem), 0, 0 };
    TskSkinControl::Dispatch(Buffered);
  }
  BitBlt(DC, 0, 0, FWidth, FHeight, Mem, 0, 0, SRCCOPY);
  // The old bitmap is selected back before the bitmap and the context are deleted.
  SelectObject(Mem, Old);
  DeleteObject(Bmp);
  DeleteDC(Mem);
  if (Began) EndPaint(Handle(), &PS);
}

void TskSkinCustomSlider::CheckParentBackground() {
  // Only a transparent slider shows the parent's background, so only it repaints.
  if (FTransparent) Repaint();
}

void TskSkinCustomSlider::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT:
    // The WM_PAINT sent by PaintBuffered goes straight to the base.
    if (FPaintBuffered) break;
    PaintBuffered(Message);
    return;
  case WM_SIZE:
    TskSkinControl::Dispatch(Message);
    // The ruler is rebuilt and the thumb placed again for the new size, except while reading.
    if (!ComponentState().Contains(csReading)) AdjustElements();
    return;
  case WM_MOVE:
    TskSkinControl::Dispatch(Message);
    // A move changes the parent's background under a transparent slider.
    if (FTransparent) Invalidate();
    return;
  case WM_TIMER:
    // Every WM_TIMER ends here; only the jump timer acts, and only during a ruler press.
    if (Message.WParam == JumpTimer && FTracking) JumpStep();
    return;
  // Arrow keys reach KeyDown instead of moving the dialog's focus.
  case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
  case CM_ENABLEDCHANGED:
    TskSkinControl::Dispatch(Message);
    // The thumb is redrawn because its look depends on the enabled state.
    if (HandleAllocated()) InvalidateRect(Handle(), &FThumbRect, false);
    return;
  case CM_FOCUSCHANGED: {
    // LParam is the control that now has the focus.
    const bool Now = reinterpret_cast<TControl*>(Message.LParam) == this;
    if (Now != FFocused) {
      FFocused = Now;
      if (FOptions.Contains(soShowFocus)) Invalidate();
    }
    break;
  }
  default: break;
  }
  TskSkinControl::Dispatch(Message);
}
