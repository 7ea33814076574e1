/*
 * Caption buttons of a skinned form are drawn from skin data or a built-in look, and a click runs
 * the button's caption command. The constructor copies the command, restore rects and hints from
 * TskDataSkinStdButton data; without such data FSkinSupport stays off and DefaultDraw paints a
 * flat face with a glyph. Maximize, minimize and roll-up buttons switch to their restore images
 * while the form is in that state. A system-menu button over a shown icon draws the form icon
 * instead and skips the base button's hover, layer and morph handling.
 */
#include "skin/form/TskSkinStdButtonObject.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TApplication.h"
#include "skin/core/TskBitmap.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skCaptionGlyphs.h"
#include "skin/core/skDataSkinObjects.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/skCaptionCommands.h"

namespace {

// The built-in hot and pressed faces (the program's small-element colours).
constexpr TColor HotFrame = RGB(59, 107, 183);
constexpr TColor HotFill = RGB(193, 212, 243);
constexpr TColor DownFill = RGB(162, 188, 228);

}  // namespace

TskSkinStdButtonObject::TskSkinStdButtonObject(TskSkinForm* AParent, TskDataSkinObject* AData)
    : TskSkinButtonObject(AParent, AData) {
  // Only std-button data turns on skin support; other data leaves the base button's setup alone.
  auto* Data = dynamic_cast<TskDataSkinStdButton*>(AData);
  if (!Data) return;
  FSkinSupport = true;
  FData = Data;
  Command = Data->Command;
  RestoreRect = Data->RestoreRect;
  RestoreActiveRect = Data->RestoreActiveRect;
  RestoreInActiveRect = Data->RestoreInActiveRect;
  RestoreDownRect = Data->RestoreDownRect;
  RestoreHint = Data->RestoreHint;
  // FTempHint keeps the normal hint so MouseEnter can swap between it and RestoreHint.
  FTempHint = Data->Hint;
}

bool TskSkinStdButtonObject::IconCase() const {
  return Command == cmSysMenu && Parent->ShowIcon() && SkinRectInAPicture;
}

// A minimized main form counts only when MainFormMinimized is true. Hover hints pass true and
// drawing passes false, so the main form's minimize button keeps its normal image while its hint
// turns to the restore hint.
bool TskSkinStdButtonObject::RestoreLook(bool MainFormMinimized) const {
  switch (Command) {
  case cmMaximize: return Parent->WindowState() == wsMaximized;
  case cmMinimize:
    return Parent->WindowState() == wsMinimized &&
           (MainFormMinimized || !Application || Application->MainForm() != Parent->Form());
  case cmRollUp: return Parent->RollUpState();
  default: return false;
  }
}

bool TskSkinStdButtonObject::PointInObject(int X, int Y) {
  // In the icon case any point counts as inside the button.
  if (FSkinSupport && IconCase()) return true;
  return TskSkinButtonObject::PointInObject(X, Y);
}

void TskSkinStdButtonObject::ShowLayer() {
  if (!IconCase()) TskSkinButtonObject::ShowLayer();
}

void TskSkinStdButtonObject::HideLayer() {
  if (!IconCase()) TskSkinButtonObject::HideLayer();
}

bool TskSkinStdButtonObject::CanMorphing() { return !IconCase() && TskSkinButtonObject::CanMorphing(); }

// ---- Drawing -------------------------------------------------------------------------------------------

void TskSkinStdButtonObject::Draw(TCanvas* Cnvs, bool UpDate) {
  if (!FSkinSupport) {
    DefaultDraw(Cnvs);
    return;
  }
  // Nothing is drawn when the skin is unusable or the button lies left of the application-menu
  // caption offset.
  if (!SkinUsable() || (Parent->AppMenuCaptionDrawn() && ObjectRect.Left < Parent->AppMenuCaptionOffset())) return;
  if (IconCase()) {
    Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
    // The icon takes no morph, so the morph factor is reset.
    FMorphKf = 0;
    return;
  }
  const bool Restore = RestoreLook(false) && !IsEmptyRect(RestoreRect);
  // Disabled buttons, and buttons without a restore look on an inactive form that has an inactive
  // image, are left to the base drawing.
  if (!Enabled || (!Restore && !Parent->GetFormActive() && !IsEmptyRect(InActiveSkinRect))) {
    TskSkinButtonObject::Draw(Cnvs, UpDate);
    return;
  }
  if (!Restore) {
    // A pressed system-menu button shows its down image even with the mouse outside.
    if (Command == cmSysMenu && FDown && !IsEmptyRect(DownRect))
      CopyPicture(Cnvs, ActivePicture, DownRect);
    else
      TskSkinButtonObject::Draw(Cnvs, UpDate);
    return;
  }
  // Restore images are checked in order: inactive form, pressed with the mouse inside, morph in
  // progress, hot, then normal.
  if (!Parent->FormActiveFlag() && !IsEmptyRect(RestoreInActiveRect))
    CopyPicture(Cnvs, ActivePicture, RestoreInActiveRect);
  else if (FDown && FMouseIn && !IsEmptyRect(RestoreDownRect))
    CopyPicture(Cnvs, ActivePicture, RestoreDownRect);
  else if (EnableMorphing() && InTransition())
    DrawMorph(Cnvs, ActivePicture, RestoreRect, RestoreActiveRect);
  else if (Active && !IsEmptyRect(RestoreActiveRect))
    CopyPicture(Cnvs, ActivePicture, RestoreActiveRect);
  else
    CopyPicture(Cnvs, ActivePicture, RestoreRect);
}

void TskSkinStdButtonObject::DrawAlpha(TCanvas* Cnvs, TskBitmap*) {
  if (!FData || !SkinUsable()) return;
  if (Command == cmSysMenu && Parent->ShowIcon()) {
    Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
    return;
  }
  const bool Restore = RestoreLook(false);
  // Restore variants are used only when they exist; otherwise the plain image is used.
  auto Pick = [Restore](const std::unique_ptr<TskBitmap>& Plain, const std::unique_ptr<TskBitmap>& RestoreVariant) {
    return Restore && RestoreVariant ? RestoreVariant.get() : Plain.get();
  };
  const TskDataSkinStdButton& D = *FData;
  TskBitmap* Image;
  if (Parent->FormActiveFlag() || IsEmptyRect(InActiveSkinRect)) {
    // A pressed system-menu button keeps its down image even when the mouse is outside it.
    if (FDown && (FMouseIn || Command == cmSysMenu) && !IsEmptyRect(DownRect))
      Image = Pick(D.FAlphaDownImage, D.FAlphaRestoreDownImage);
    else if (FMouseIn && !IsEmptyRect(ActiveSkinRect))
      Image = Pick(D.FAlphaActiveImage, D.FAlphaRestoreActiveImage);
    else
      Image = Pick(D.FAlphaNormalImage, D.FAlphaRestoreNormalImage);
  } else {
    Image = Pick(D.FAlphaInActiveImage, D.FAlphaInActiveRestoreImage);
  }
  if (!Image || Image->Empty()) return;
  BLENDFUNCTION Blend;
  Blend.AlphaFormat = AC_SRC_ALPHA;
  const TRect& R = ObjectRect;
  // The image is stretched to the button's rect with per-pixel alpha.
  AlphaBlend(Cnvs->Handle(), R.Left, R.Top, R.Width(), R.Height(), Image->DC(), 0, 0, Image->Width(), Image->Height(),
             Blend);
}

void TskSkinStdButtonObject::DefaultDraw(TCanvas* Cnvs) {
  if (Command == cmSysMenu && Parent->ShowIcon()) {
    Parent->DrawFormIcon(Cnvs, ObjectRect.Left, ObjectRect.Top);
    return;
  }
  const int W = ObjectRect.Width(), H = ObjectRect.Height();
  // An empty rect draws nothing.
  if (W <= 0 || H <= 0) return;
  TBitmap Face;
  Face.SetSize(W, H);
  TCanvas* C = Face.Canvas();
  const TRect R = Rect(0, 0, W, H);
  if (FMouseIn) {
    C->Brush()->SetColor(FDown ? DownFill : HotFill);
    C->FillRect(R);
    C->Brush()->SetColor(HotFrame);
    C->FrameRect(R);
  } else {
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
  }
  const TColor Glyph = Enabled ? clBtnText : clBtnShadow;
  // Example: a 20 by 18 button gives X = 5 and Y = 5.
  const int X = W / 2 - 5, Y = H / 2 - 4;
  switch (Command) {
  case cmClose: DrawCloseGlyph(C, X, Y, Glyph); break;
  case cmMaximize:
    if (Parent->WindowState() == wsMaximized)
      DrawRestoreGlyph(C, X, Y, Glyph);
    else
      DrawMaximizeGlyph(C, X, Y, Glyph);
    break;
  case cmMinimize:
    if (Parent->WindowState() == wsMinimized)
      DrawRestoreGlyph(C, X, Y, Glyph);
    else
      DrawMinimizeGlyph(C, X, Y, Glyph);
    break;
  case cmSysMenu: DrawSysMenuGlyph(C, X, Y, Glyph); break;
  case cmRollUp:
    if (Parent->RollUpState())
      DrawRollDownGlyph(C, X, Y, Glyph);
    else
      DrawRollUpGlyph(C, X, Y, Glyph);
    break;
  case cmMinimizeToTray: DrawMinimizeToTrayGlyph(C, X, Y, Glyph); break;
  case cmDefault: break;
  }
  Cnvs->Draw(ObjectRect.Left, ObjectRect.Top, &Face);
}

// ---- Mouse ---------------------------------------------------------------------------------------------

void TskSkinStdButtonObject::MouseEnter() {
  // cmDefault buttons keep their hint. Others show RestoreHint only when it is set and the restore
  // look applies.
  if (Command != cmDefault)
    Hint = !RestoreHint.empty() && RestoreLook(true) ? RestoreHint : FTempHint;
  if (!IconCase()) TskSkinButtonObject::MouseEnter();
}

void TskSkinStdButtonObject::MouseLeave() {
  if (!IconCase()) TskSkinButtonObject::MouseLeave();
}

void TskSkinStdButtonObject::MouseDown(int, int, TMouseButton Button) {
  // Only a left press on an enabled button that is not already down is handled.
  if (!Enabled || Button != mbLeft || FDown) return;
  if (!IconCase()) SetDown(true);
  if (Command == cmSysMenu) {
    // The system menu opens even in the icon case, where the button itself is not set down.
    MenuItem = Parent->SystemMenuItems();
    ShowMenu();
  }
}

void TskSkinStdButtonObject::MouseUp(int X, int Y, TMouseButton Button) {
  // Click is read before the base MouseUp runs.
  const bool Click = Active && Button == mbLeft;
  // Close lets the base button finish its release before the command runs; other commands run
  // first.
  if (Command == cmClose) {
    TskSkinButtonObject::MouseUp(X, Y, Button);
    if (Click) ButtonClick();
    return;
  }
  if (Click) ButtonClick();
  if (!IconCase()) TskSkinButtonObject::MouseUp(X, Y, Button);
}

void TskSkinStdButtonObject::DblClick() {
  // Double-clicking the system-menu button closes the form.
  if (Command == cmSysMenu) Parent->Form()->Close();
}

// The caption command gets a callback that hides the button's layer.
void TskSkinStdButtonObject::ButtonClick() { RunCaptionCommand(*Parent, Command, [this] { HideLayer(); }); }
