/*
 * Draws a caption-area skin object from a horizontal strip of equally wide frames, animates it on
 * mouse entry and leave, and turns clicks into caption commands or popup menus. MouseEnter and
 * MouseLeave set the play direction and ask the parent form to run its animation timer. Each
 * ChangeFrame call counts ticks and moves FFrame one step once TimerInterval is reached. Draw
 * picks the picture from FFrame or from the down, inactive or restore rectangles. While
 * FMenuTracking is set, the mouse handlers only record FMouseIn, and layers go to the parent's
 * menu layer manager.
 */
#include "skin/form/TskSkinAnimateObject.h"

#include <algorithm>

#include "platform/ui/toolkit/TMenuItem.h"
#include "skin/core/TskLayerManager.h"
#include "skin/core/skDataSkinObjects.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/skCaptionCommands.h"

namespace {

// ChangeFrame adds this step to FInc on each call; it equals the 25 interval the form frame gives
// its animation timer.
constexpr int AnimateTick = 25;

}  // namespace

TskSkinAnimateObject::TskSkinAnimateObject(TskSkinForm* AParent, TskDataSkinObject* AData)
    : TskActiveSkinObject(AParent, AData) {
  // Data of any other kind leaves every field at its default.
  auto* Data = dynamic_cast<TskDataSkinAnimate*>(AData);
  if (!Data) return;
  // The interval is at least one tick: a skin value of 10 becomes 25, so a frame lasts at least
  // one ChangeFrame call.
  TimerInterval = std::max(Data->TimerInterval, AnimateTick);
  CountFrames = Data->CountFrames;
  Cycle = Data->Cycle;
  ButtonStyle = Data->ButtonStyle;
  Command = Data->Command;
  DownSkinRect = Data->DownSkinRect;
  RestoreRect = Data->RestoreRect;
  RestoreActiveRect = Data->RestoreActiveRect;
  RestoreInActiveRect = Data->RestoreInActiveRect;
  RestoreDownRect = Data->RestoreDownRect;
  RestoreHint = Data->RestoreHint;
  // The plain hint is kept apart so MouseEnter can switch between it and RestoreHint.
  FTempHint = Data->Hint;
}

// True when the form is already in the state this button's command leads to (maximized, minimized
// or rolled up), so the button shows its restore pictures and hint; any other command gives false.
bool TskSkinAnimateObject::RestoreLook() const {
  switch (Command) {
  case cmMaximize: return Parent->WindowState() == wsMaximized;
  case cmMinimize: return Parent->WindowState() == wsMinimized;
  case cmRollUp: return Parent->RollUpState();
  default: return false;
  }
}

void TskSkinAnimateObject::ShowLayer() {
  if (MenuItem)
    ShowLayerOn(Parent->MenuLayerManager());
  else
    TskActiveSkinObject::ShowLayer();
}

TRect TskSkinAnimateObject::ScreenObjectRect() const { return Parent->FrameToScreen(ObjectRect); }

void TskSkinAnimateObject::HideLayer() {
  // The same choice of manager as ShowLayer, so the layer that was shown is the one hidden.
  TskLayerManager* Manager = MenuItem ? Parent->MenuLayerManager() : Parent->LayerManager();
  if (Manager->IsVisible) Manager->Hide();
}

void TskSkinAnimateObject::Draw(TCanvas* Cnvs, bool) {
  if (!SkinUsable()) return;
  // The restore pictures are used only when the skin supplies a restore strip.
  const bool Restore = RestoreLook() && !IsEmptyRect(RestoreRect);
  const TRect Strip = Restore ? RestoreRect : SkinRect;
  const TRect Down = Restore ? RestoreDownRect : DownSkinRect;
  const TRect InActive = Restore ? RestoreInActiveRect : InActiveSkinRect;
  // The frame width always comes from SkinRect, also when the restore strip is drawn.
  const int W = SkinRect.Width();
  // Frame N counts from 1: with W = 20 and N = 3 the source runs from Strip.Left + 40 to
  // Strip.Left + 60.
  auto FrameRect = [&](int N) { return Rect(Strip.Left + W * (N - 1), Strip.Top, Strip.Left + W * N, Strip.Bottom); };
  TRect Source;
  // Order of precedence: an open menu, then an inactive form, then a press with the mouse inside,
  // then the current animation frame.
  if (FMenuTracking) {
    // Without a down picture an open menu shows the last frame, and FFrame is pinned there so play
    // resumes from it.
    if (IsEmptyRect(Down)) FFrame = CountFrames;
    Source = IsEmptyRect(Down) ? FrameRect(CountFrames) : Down;
  } else if (!Parent->GetFormActive() && !IsEmptyRect(InActive)) {
    Source = InActive;
  } else if (FDown && FMouseIn && !IsEmptyRect(Down)) {
    Source = Down;
  } else {
    Source = FrameRect(FFrame);
  }
  CopyPicture(Cnvs, ActivePicture, Source);
}

// ---- Animation -----------------------------------------------------------------------------------------

void TskSkinAnimateObject::SetFrame(int Value) {
  FFrame = Value;
  // Play wraps: with CountFrames = 4, forward from 4 gives 5 and then 1; backward from 1 gives 0
  // and then 4.
  if (Increment && FFrame > CountFrames) FFrame = 1;
  if (!Increment && FFrame <= 0) FFrame = CountFrames;
  // Every frame change repaints the object at once.
  Parent->DrawSkinObject(this);
}

void TskSkinAnimateObject::ChangeFrame() {
  // With TimerInterval = 100, Start sets FInc to 25; calls raise it to 50, 75 and 100, and the
  // fourth call steps and resets it to 25, so a frame lasts four calls.
  if (FInc < TimerInterval) {
    FInc += AnimateTick;
    return;
  }
  if (Increment) {
    SetFrame(FFrame + 1);
    // A non-cycling forward play stops on the last frame; a cycling one wraps to 1 on the next
    // step.
    if (!Cycle && FFrame == CountFrames) Active = false;
  } else {
    SetFrame(FFrame - 1);
    // Backward play always stops on frame 1.
    if (FFrame == 1) Active = false;
  }
  FInc = AnimateTick;
}

void TskSkinAnimateObject::Start() {
  FInc = AnimateTick;
  FFrame = 1;
  Active = true;
  Parent->EnableAnimateTimer();
}

void TskSkinAnimateObject::Stop() {
  // SetFrame repaints frame 1 before the object goes inactive.
  SetFrame(1);
  Active = false;
  FInc = AnimateTick;
}

void TskSkinAnimateObject::Animate() {
  // While held down with a down picture, Draw shows that picture rather than a frame, so a repaint
  // is all that is needed.
  if (!FDown || IsEmptyRect(DownSkinRect))
    Parent->EnableAnimateTimer();
  else
    Parent->DrawSkinObject(this);
}

// ---- Mouse ---------------------------------------------------------------------------------------------

void TskSkinAnimateObject::MouseEnter() {
  // The hint is chosen anew on each entry, so it follows the form's current state; cmDefault
  // objects keep their hint as it is.
  if (Command != cmDefault) Hint = !RestoreHint.empty() && RestoreLook() ? RestoreHint : FTempHint;
  FMouseIn = true;
  // While a menu is open, entry changes nothing beyond FMouseIn: no animation, event or layer.
  if (FMenuTracking) return;
  if (ButtonStyle) {
    Active = true;
    Increment = true;
    Animate();
  }
  if (Parent->OnMouseEnterEvent) Parent->OnMouseEnterEvent(IDName);
  ShowLayer();
}

void TskSkinAnimateObject::MouseLeave() {
  // A second leave without an entry in between does nothing.
  if (!FMouseIn) return;
  FMouseIn = false;
  if (FMenuTracking) return;
  if (ButtonStyle) {
    Active = true;
    Increment = false;
    Animate();
  }
  if (Parent->OnMouseLeaveEvent) Parent->OnMouseLeaveEvent(IDName);
  HideLayer();
}

void TskSkinAnimateObject::MouseDown(int X, int Y, TMouseButton Button) {
  TskActiveSkinObject::MouseDown(X, Y, Button);
  if (Button == mbLeft && !IsEmptyRect(DownSkinRect)) {
    // The strip is set to its last frame, so after release the reverse play starts from the fully
    // hovered look.
    FFrame = CountFrames;
    FDown = true;
    Parent->DrawSkinObject(this);
  }
  // The system-menu button acts on the press; every other command acts on the release.
  if (Command == cmSysMenu && FMouseIn && ButtonStyle && Button == mbLeft) RunCommand();
}

void TskSkinAnimateObject::MouseUp(int X, int Y, TMouseButton Button) {
  TskActiveSkinObject::MouseUp(X, Y, Button);
  // A release during menu tracking does nothing more after the base handling.
  if (FMenuTracking) return;
  if (Button == mbLeft && !IsEmptyRect(DownSkinRect)) {
    FDown = false;
    Parent->DrawSkinObject(this);
    Parent->EnableAnimateTimer();
  }
  // The command runs only if the mouse is still inside, so releasing outside cancels it.
  if (Command != cmSysMenu && FMouseIn && ButtonStyle && Button == mbLeft) RunCommand();
}

void TskSkinAnimateObject::DblClick() {
  // A double click on the system-menu button closes the form.
  if (Command == cmSysMenu) Parent->Form()->Close();
}

void TskSkinAnimateObject::RunCommand() {
  // Commands that RunCaptionCommand handles end here; only the unhandled ones reach the menu
  // cases.
  if (RunCaptionCommand(*Parent, Command)) return;
  switch (Command) {
  case cmSysMenu:
    // The system menu's items are fetched again on each run.
    MenuItem = Parent->SystemMenuItems();
    ShowMenu();
    break;
  case cmDefault:
    if (MenuItem) ShowMenu();
    break;
  default: break;
  }
}

void TskSkinAnimateObject::ShowMenu() {
  // A missing or empty menu leaves FMenuTracking unset, and nothing is shown.
  if (!MenuItem || MenuItem->Count() == 0) return;
  // Other layers are hidden first; because MenuItem is now set, ShowLayer draws on the menu layer
  // manager.
  Parent->HideLayers();
  if (FMouseIn) ShowLayer();
  FMenuTracking = true;
  // FMenuTracking is set before the popup, so Draw and the mouse handlers treat the object as
  // tracking while the menu is up.
  Parent->PopupSkinMenuItems(MenuItem, ScreenObjectRect(), FPopupUp);
}
