/*
 * A speed button with a drop-down strip that opens a tracked menu, and the painting of it. The
 * strip sits at the right edge, or at the bottom when the new style has its track position at the
 * bottom; MainPart and StripPart split the button between the caption and the strip.
 * CreateButtonImage picks the painter: the "resizetoolbutton" record for the new style, a styled
 * painter, a tracked-part image, or the base class. Closing either menu clears the tracked and
 * down state, fires OnHideTrackMenu, and repaints unless the handler destroyed the button.
 */
#include "skin/controls/TskSkinMenuSpeedButton.h"

#include "platform/gdi/TCanvas.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skPainters.h"
#include "skin/core/skSkinColors.h"
#include "skin/core/skUtils.h"

TskSkinMenuSpeedButton::TskSkinMenuSpeedButton(TComponent* AOwner) : TskSkinMenuTracking(AOwner) {}

void TskSkinMenuSpeedButton::SetNewStyle(bool Value) {
  FNewStyle = Value;
  // Turning the new style on also switches the skin record; turning it off keeps whatever record
  // name is set.
  if (Value) SetSkinDataName("resizetoolbutton");
}

void TskSkinMenuSpeedButton::SetTrackPosition(TskTrackPosition Value) {
  FTrackPosition = Value;
  Repaint();
}

// Example: an 80×24 button with DropDownWidth 12 has its strip at x 68..80 over the full height,
// or at y 12..24 over the full width when it sits at the bottom.
TRect TskSkinMenuSpeedButton::StripPart() {
  const int W = Width(), H = Height();
  if (FNewStyle && FTrackPosition == sktpBottom) return Rect(0, H - DropDownWidth, W, H);
  return Rect(W - DropDownWidth, 0, W, H);
}

TRect TskSkinMenuSpeedButton::MainPart() {
  const int W = Width(), H = Height();
  if (FNewStyle && FTrackPosition == sktpBottom) return Rect(0, 0, W, H - DropDownWidth);
  return Rect(0, 0, W - DropDownWidth, H);
}

TRect TskSkinMenuSpeedButton::DropDownPart() {
  // A skinned button with no styled name uses the base class's drop-down part; any other button
  // uses the strip.
  if (Skinned() && !StyledName()) return TskSkinMenuTracking::DropDownPart();
  return StripPart();
}

// A flat button does not stay opaque under an open menu.
void TskSkinMenuSpeedButton::BeforeMenuOpens() {
  if (Flat() && !Transparent()) SetTransparentNoRedraw(true);
}

// A popup menu (HotFirst) clears the hot state before OnHideTrackMenu runs, so the handler sees
// the button as not hot; an images menu clears it only afterwards.
void TskSkinMenuSpeedButton::MenuClosed(bool HotFirst) {
  FMenuTracked = false;
  SetDown(false);
  if (HotFirst) FMouseIn = false;
  const std::weak_ptr<bool> Life = LifeToken();
  if (OnHideTrackMenu) OnHideTrackMenu(this);
  // An expired token means the handler destroyed the button, so no member may be touched after
  // this point.
  if (Life.expired()) return;
  FMouseIn = false;
  Repaint();
}

void TskSkinMenuSpeedButton::PopupMenuClosed() { MenuClosed(true); }

void TskSkinMenuSpeedButton::ImagesMenuClosed() { MenuClosed(false); }

// A flat button draws its styled background only when hot or while its menu is tracked; a button
// that is not flat always draws it.
bool TskSkinMenuSpeedButton::DrawsStyledBackground(bool AMouseIn) { return !Flat() || AMouseIn || FMenuTracked; }

void TskSkinMenuSpeedButton::DrawDropDownMark(TCanvas* C, const TRect& R, bool Pressed, bool AMouseIn) {
  if (FDrawStandardArrow)
    DrawArrow(C, R, C->Font()->Color(), FArrowType);
  else
    TskSkinMenuTracking::DrawDropDownMark(C, R, Pressed, AMouseIn);
}

void TskSkinMenuSpeedButton::CreateButtonImage(TBitmap* B, const TRect& R, bool ADown, bool AMouseIn) {
  if (FNewStyle && SkinDataName() == "resizetoolbutton")
    CreateNewStyleImage(B, ADown, AMouseIn);
  else if (StyledName())
    CreateStyledImage(B, ADown, AMouseIn);
  else if (!CreateTrackedPartImage(B))
    TskSkinMenuTracking::CreateButtonImage(B, R, ADown, AMouseIn);
}

// Transparent and not pressed: caption, image and the flat marker straight over what lies behind.
void TskSkinMenuSpeedButton::Paint() {
  GetSkinData();
  // An opaque button, one pressed with the pointer inside, or one with its menu open is painted by
  // the base class.
  if ((FDown && FMouseIn) || FMenuTracked || !Transparent()) {
    TskSkinMenuTracking::Paint();
    return;
  }
  TCanvas* C = Canvas();
  const bool Own = Skinned() && !StyledName();
  if (Own) {
    int W = Width(), H = Height();
    // NewClRect is read below only after CalcSize has run.
    CalcSize(W, H);
  }
  const TRect K = Own ? NewClRect : MainPart();
  SelectTransparentFont(C);
  if (!Enabled()) C->Font()->SetColor(clBtnShadow);
  DrawContent(C, K, false, false);
  // The mark area runs from the caption area's right edge to the button's edge.
  TRect M = Own ? Rect(K.Right, K.Top, Width(), K.Bottom) : StripPart();
  // Disabled, the mark greys with the caption: the skin's marker pictures only the enabled look.
  if (!Skinned()) {
    DrawDropDownArrow(C, M, Enabled() ? clBtnText : C->Font()->Color());
    return;
  }
  if (ResizeMode != 1) M.Left -= 2;
  // When enabled, the skin's flat marker piece is used if the skin has one; otherwise an arrow is
  // drawn in the skin's text colour.
  if (!Enabled())
    DrawDropDownArrow(C, M, C->Font()->Color());
  else if (!IsEmptyRect(MenuMarkerFlatRect))
    DrawMarkerPiece(C, M, MenuMarkerFlatRect);
  else
    DrawDropDownArrow(C, M, SkinData()->SkinColors()->cBtnText());
}

void TskSkinMenuSpeedButton::CreateControlDefaultImage(TBitmap* B) {
  TCanvas* C = B->Canvas();
  const TRect Whole = Rect(0, 0, B->Width(), B->Height());
  const bool Pressed = FDown && FMouseIn;
  auto Face = [&](const TRect& R, bool Hot, bool Down) { DrawDefaultFace(C, R, Hot, Down, true); };
  // Parts splits the face into main part and strip: only in track mode, and for the new style only
  // while hot.
  const bool Parts = TrackButtonMode() && (!FNewStyle || FMouseIn);
  if (!Parts) {
    Face(Whole, FMouseIn, Pressed);
  } else if (!FNewStyle) {
    // In the old style both halves look hot while the menu is tracked or the pointer is in; the
    // main half looks down only when pressed with no menu open, and the strip looks down when the
    // menu is open or the button is pressed.
    Face(MainPart(), FMenuTracked || FMouseIn, !FMenuTracked && Pressed);
    Face(StripPart(), FMenuTracked || FMouseIn, FMenuTracked || Pressed);
  } else {
    Face(MainPart(), true, !FMenuTracked && FDown);
    Face(StripPart(), true, FMenuTracked);
  }
  SelectFontFace(C);
  if (!Enabled()) C->Font()->SetColor(clBtnShadow);
  DrawContent(C, MainPart(), FDown, FMouseIn);
  // The arrow moves 2 pixels right and down when its part shows the pressed look.
  const bool Shifted = FNewStyle ? Pressed && TrackButtonMode() && FMenuTracked : Pressed || FMenuTracked;
  const int Shift = Shifted ? 2 : 0;
  DrawDropDownArrow(C, StripPart().Offset(Shift, Shift), clBtnText);
}

// ---- New style ----

const TskDataSkinButtonControl* TskSkinMenuSpeedButton::ModelRecord(const String& Name) {
  // Null when there is no skin, the name is missing, or the record is not a button record.
  TskSkinData* Model = SkinData();
  const int Index = Model ? Model->GetControlIndex(Name) : -1;
  return Index < 0 ? nullptr : dynamic_cast<const TskDataSkinButtonControl*>(Model->CtrlList[Index].get());
}

// Picks the down picture only when the button is also active; an empty active rectangle falls back
// to the normal one, and an empty down rectangle to the active one.
void TskSkinMenuSpeedButton::DrawRecordImage(TCanvas* C, const TskDataSkinButtonControl& Record, const TRect& Q,
                                             bool Down, bool Active) {
  TBitmap* Source = ModelPicture(SkinData(), Record.PictureIndex);
  if (!Source || Q.Width() <= 0 || Q.Height() <= 0) return;
  const TRect& N = Record.SkinRect;
  const TRect& A = IsEmptyRect(Record.ActiveSkinRect) ? N : Record.ActiveSkinRect;
  const TRect& D = IsEmptyRect(Record.DownSkinRect) ? A : Record.DownSkinRect;
  // The stretch grows the corner points and the client rectangle by the difference between the
  // target size and the skin rectangle. Example: a skin rectangle 40 wide drawn 100 wide gives d =
  // 60, so the right corners and the client's right edge move 60 to the right.
  const int d = Q.Width() - RectWidth(N), dH = Q.Height() - RectHeight(N);
  const TRect& Cl = Record.ClRect;
  TBitmap Image;
  ComposeSkinImage(Record.LTPoint, Record.RTPoint, Record.LBPoint, Record.RBPoint, Cl, Record.LTPoint,
                   { Record.RTPoint.X + d, Record.RTPoint.Y }, { Record.LBPoint.X, Record.LBPoint.Y + dH },
                   { Record.RBPoint.X + d, Record.RBPoint.Y + dH }, Rect(Cl.Left, Cl.Top, Cl.Right + d, Cl.Bottom + dH),
                   &Image, Source, Down && Active ? D : Active ? A : N, Q.Width(), Q.Height(), true, Record.LeftStretch,
                   Record.TopStretch, Record.RightStretch, Record.BottomStretch, Record.StretchEffect,
                   Record.StretchType);
  C->Draw(Q.Left, Q.Top, &Image);
}

void TskSkinMenuSpeedButton::CreateNewStyleImage(TBitmap* B, bool ADown, bool AMouseIn) {
  const TskDataSkinButtonControl* Record = ModelRecord("resizetoolbutton");
  // Falls back to "resizebutton"; with neither record present, the bitmap is left as it is.
  if (!Record) Record = ModelRecord("resizebutton");
  if (!Record) return;
  TCanvas* C = B->Canvas();
  const TRect Whole = Rect(0, 0, B->Width(), B->Height());
  const TRect P = StripPart();
  const bool PartShown = FMouseIn && TrackButtonMode();
  TRect K = PartShown ? MainPart() : Whole;
  const TskDataSkinButtonControl* PartRecord = Record;
  if (PartShown) {
    // A record of its own for the part lies over the whole button's image.
    if (const auto* Own = ModelRecord(FTrackPosition == sktpBottom ? "htracktoolbutton" : "vtracktoolbutton")) {
      PartRecord = Own;
      K = Whole;
    }
  }
  // While the menu is open in track mode, the main part is never drawn pressed.
  const bool Pressed = ADown && AMouseIn && !(FMenuTracked && TrackButtonMode());
  DrawRecordImage(C, *Record, K, Pressed, AMouseIn);
  // The strip's down look follows the open menu, not the pointer.
  if (PartShown) DrawRecordImage(C, *PartRecord, P, FMenuTracked, AMouseIn);
  SelectButtonFont(C, Pressed, AMouseIn);
  DrawContent(C, MainPart(), ADown, AMouseIn);
  if (FDrawStandardArrow)
    DrawArrow(C, P, C->Font()->Color(), FArrowType);
  else if (!IsEmptyRect(MenuMarkerRect))
    DrawMenuMarker(C, P, AMouseIn, (ADown && AMouseIn) || FMenuTracked);
  else
    DrawDropDownArrow(C, P, FMenuTracked ? DownFontColor : C->Font()->Color());
}
