// The frame's caption objects: which objects the skin or the built-in frame gives, which of them the
// form's border icons enable and show, their hints, the hover tracking and mouse routing, and the timers
// that drive their transitions and animations.
#include <algorithm>
#include <optional>

#include "platform/ui/toolkit/TMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "platform/ui/toolkit/TTimer.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/core/TskLayerManager.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinObjects.h"
#include "skin/form/TskQuickButtonItems.h"
#include "skin/form/TskSkinAnimateObject.h"
#include "skin/form/TskSkinCaptionObject.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/TskSkinHint.h"
#include "skin/form/TskSkinMenu.h"
#include "skin/form/TskSkinStdButtonObject.h"
#include "skin/form/TskUserObject.h"

namespace {

/// The object a skin record gives; null for the records of menus and the main menu bar, and for kinds
/// that are no frame object.
std::unique_ptr<TskActiveSkinObject> ObjectFor(TskSkinForm* Frame, TskDataSkinObject* Data) {
  // Menu, menu item and menu-bar button records give no frame object. This test runs first, so
  // none of the tests below can claim such a record.
  if (dynamic_cast<TskDataSkinMainMenuItem*>(Data) || dynamic_cast<TskDataSkinMenuItem*>(Data) ||
      dynamic_cast<TskDataSkinMainMenuBarButton*>(Data))
    return nullptr;
  // The first test that matches decides the kind. A standard-button record therefore becomes a
  // standard button object even if its type would also pass the plain button test on the next
  // line.
  if (dynamic_cast<TskDataSkinStdButton*>(Data)) return std::make_unique<TskSkinStdButtonObject>(Frame, Data);
  if (dynamic_cast<TskDataSkinButton*>(Data)) return std::make_unique<TskSkinButtonObject>(Frame, Data);
  if (dynamic_cast<TskDataSkinCaption*>(Data)) return std::make_unique<TskSkinCaptionObject>(Frame, Data);
  if (dynamic_cast<TskDataSkinAnimate*>(Data)) return std::make_unique<TskSkinAnimateObject>(Frame, Data);
  if (dynamic_cast<TskDataUserObject*>(Data)) return std::make_unique<TskUserObject>(Frame, Data);
  return nullptr;
}

/// The command of a button object (a standard button, or an animated one in button style); nullopt for
/// any other object.
std::optional<TskStdCommand> ButtonCommand(TskActiveSkinObject* Object) {
  // An animated object that is not in button style gives nullopt. SetObjectStates and
  // SetDefaultHints then leave it alone.
  if (auto* Std = dynamic_cast<TskSkinStdButtonObject*>(Object)) return Std->Command;
  if (auto* Animate = dynamic_cast<TskSkinAnimateObject*>(Object); Animate && Animate->ButtonStyle)
    return Animate->Command;
  return std::nullopt;
}

// Each entry pairs a button command with two things: the name looked up in the skin's resource
// strings, and the built-in text used when the skin has no string data.
struct TDefaultHint {
  TskStdCommand Command;
  const char* Name;
  const char* Text;
};

// cmDefault has no entry, so custom objects keep whatever Hint they already carry.
constexpr TDefaultHint DefaultHints[] = {
  { cmClose, "CLOSEBUTTON_HINT", "Close" },        { cmMaximize, "MAXBUTTON_HINT", "Maximize" },
  { cmMinimize, "MINBUTTON_HINT", "Minimize" },    { cmSysMenu, "MENUBUTTON_HINT", "System menu" },
  { cmRollUp, "ROLLUPBUTTON_HINT", "Roll Up" },    { cmMinimizeToTray, "TRAYBUTTON_HINT", "Minimize to Tray" },
};

// When the form's border icons are those of a dialog, SetObjectStates shows this object in place
// of the ordinary close button.
const char* const DialogCloseButton = "dialogclosebutton";

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------

TskActiveSkinObject* TskSkinForm::ObjectAt(int Index) const {
  // Any index outside the list, including the -1 that means "no object", gives null. Callers can
  // pass ActiveObject, MouseCaptureObject or a GetIndex result straight in.
  return Index >= 0 && Index < int(ObjectList.size()) ? ObjectList[size_t(Index)].get() : nullptr;
}

void TskSkinForm::ClearObjects() {
  // The three indices point into this list. They are reset together with it, because after a
  // rebuild they would name other objects or none.
  ObjectList.clear();
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
}

// Linear search. If two objects share an ID name, the first wins.
int TskSkinForm::GetIndex(const String& AIDName) const {
  for (size_t i = 0; i < ObjectList.size(); ++i)
    if (ObjectList[i]->IDName == AIDName) return int(i);
  return -1;
}

void TskSkinForm::CreateSkinObjects() {
  ClearObjects();
  // Objects keep the order of the skin's records. That order is also the hover priority, since
  // TrackActiveObject takes the first object that contains the point.
  for (auto& Data : FSD->ObjectList)
    if (auto Object = ObjectFor(this, Data.get())) ObjectList.push_back(std::move(Object));
  SetObjectStates();
}

// Without a skin, the frame gets six standard buttons. Their pictures are marked as in a picture,
// so SetObjectStates hides each one that its border icon disables.
void TskSkinForm::CreateDefaultObjects() {
  ClearObjects();
  const std::pair<const char*, TskStdCommand> Buttons[] = {
    { "closebutton", cmClose },   { "maxbutton", cmMaximize },         { "minbutton", cmMinimize },
    { "rollupbutton", cmRollUp }, { "sysmenubutton", cmSysMenu },      { "traybutton", cmMinimizeToTray },
  };
  for (const auto& [Name, Command] : Buttons) {
    auto Button = std::make_unique<TskSkinStdButtonObject>(this, nullptr);
    Button->IDName = Name;
    Button->Command = Command;
    Button->SkinRectInAPicture = true;
    // A 1×1 placeholder at the origin stands in for every rectangle until layout gives the button
    // its place.
    Button->SkinRect = Button->ActiveSkinRect = Button->DownRect = Button->ObjectRect = Rect(0, 0, 1, 1);
    ObjectList.push_back(std::move(Button));
  }
  SetObjectStates();
}

void TskSkinForm::SetObjectStates() {
  // DialogIcons is true for no border icons, or for the system menu alone. For example,
  // {biSystemMenu, biMinimize} gives false.
  const bool DialogIcons = FBorderIcons.Empty() || FBorderIcons == TskBorderIcons { TskBorderIcon::biSystemMenu };
  const bool HasDialogClose = GetIndex(DialogCloseButton) >= 0;
  for (auto& Object : ObjectList) {
    const std::optional<TskStdCommand> Command = ButtonCommand(Object.get());
    if (!Command) continue;
    // With the caption buttons hidden, each button object is disabled. One whose skin rect is not
    // in a picture stays visible, drawn but inert.
    if (FHideCaptionButtons) {
      Object->Enabled = false;
      Object->Visible = !Object->SkinRectInAPicture;
      continue;
    }
    // Enabled follows the border icon. A picture-based object disappears when disabled; any other
    // stays visible in its disabled state.
    auto FromIcon = [&](bool Enabled) {
      Object->Enabled = Enabled;
      Object->Visible = Object->SkinRectInAPicture ? Enabled : true;
    };
    switch (*Command) {
    case cmMaximize: FromIcon(FBorderIcons.Contains(TskBorderIcon::biMaximize)); break;
    case cmMinimize: FromIcon(FBorderIcons.Contains(TskBorderIcon::biMinimize)); break;
    case cmRollUp: FromIcon(FBorderIcons.Contains(TskBorderIcon::biRollUp)); break;
    case cmMinimizeToTray: FromIcon(FBorderIcons.Contains(TskBorderIcon::biMinimizeToTray)); break;
    case cmSysMenu: FromIcon(FBorderIcons.Contains(TskBorderIcon::biSystemMenu) && !FDisableSystemMenu); break;
    // A custom object is hidden unless OnActivateCustomObject sets the flag. Without that handler,
    // every such object is hidden.
    case cmDefault: {
      bool ObjectVisible = false;
      if (OnActivateCustomObject) OnActivateCustomObject(Object->IDName, ObjectVisible);
      Object->Visible = ObjectVisible;
      break;
    }
    case cmClose:
      // An animated object in button style that carries the close command is left as it is.
      if (!dynamic_cast<TskSkinStdButtonObject*>(Object.get())) break;
      // Example: with icons {biSystemMenu} and a skin that has both "closebutton" and
      // "dialogclosebutton", only the dialog close is enabled and shown. Without dialog icons, the
      // dialog close is hidden and the ordinary close keeps the state it has.
      if (DialogIcons && HasDialogClose)
        Object->Enabled = Object->Visible = Object->IDName == DialogCloseButton;
      else if (Object->IDName == DialogCloseButton)
        Object->Enabled = Object->Visible = false;
      break;
    }
  }
  // Hints are set again after every pass, so a rebuilt object list gets them too.
  SetDefaultHints();
}

void TskSkinForm::SetDefaultHints() {
  // Nothing changes unless default hints are wanted and the frame has skin data.
  if (!FUseDefaultObjectHint || !FSD) return;
  TskResourceStrData* Strings = FSD->ResourceStrData();
  auto Text = [Strings](const char* Name, const char* BuiltIn) {
    // With string data, every name is looked up there. The built-in text is used only when the
    // skin has no string data at all.
    return Strings ? Strings->GetResStr(Name) : String(BuiltIn);
  };
  const String Restore = Text("RESTORE_HINT", "Restore");
  for (auto& Object : ObjectList) {
    const std::optional<TskStdCommand> Command = ButtonCommand(Object.get());
    if (!Command) continue;
    const auto Hint = std::find_if(std::begin(DefaultHints), std::end(DefaultHints),
                                   [&](const TDefaultHint& H) { return H.Command == *Command; });
    // A command with no table entry keeps its current Hint.
    if (Hint != std::end(DefaultHints)) Object->Hint = Text(Hint->Name, Hint->Text);
    if (auto* Std = dynamic_cast<TskSkinStdButtonObject*>(Object.get())) {
      // Both button kinds keep a copy of the hint just set in FTempHint, next to the restore text.
      Std->FTempHint = Std->Hint;
      Std->RestoreHint = Restore;
    } else if (auto* Animate = dynamic_cast<TskSkinAnimateObject*>(Object.get())) {
      Animate->FTempHint = Animate->Hint;
      Animate->RestoreHint = Restore;
    }
  }
}

// An unknown ID gives a null object and nothing happens. For a matching button, AMenu must not be
// null, because its Items() is read.
void TskSkinForm::LinkMenu(const String& AIDName, TMenu* AMenu, bool APopupUp) {
  TskActiveSkinObject* Object = ObjectAt(GetIndex(AIDName));
  if (auto* Button = dynamic_cast<TskSkinButtonObject*>(Object)) {
    Button->MenuItem = AMenu->Items();
    Button->FPopupUp = APopupUp;
  } else if (auto* Animate = dynamic_cast<TskSkinAnimateObject*>(Object); Animate && Animate->ButtonStyle) {
    Animate->MenuItem = AMenu->Items();
    Animate->FPopupUp = APopupUp;
  }
}

void TskSkinForm::SetEnabled(const String& AIDName, bool Value) {
  // An unknown ID name is ignored.
  if (TskActiveSkinObject* Object = ObjectAt(GetIndex(AIDName))) Object->Enabled = Value;
}

void TskSkinForm::UserObjectDraw(const String& AIDName) {
  // Only a user object is drawn. An object of any other kind with that name is ignored.
  if (auto* Object = dynamic_cast<TskUserObject*>(ObjectAt(GetIndex(AIDName)))) DrawSkinObject(Object);
}

// ---- Hover and mouse -----------------------------------------------------------------------------------

void TskSkinForm::TrackActiveObject(int X, int Y, bool InFrame) {
  // A full border's windows track the objects they show themselves; a resize through the border and a
  // maximized MDI child (its buttons are on the main form's menu bar) track nothing.
  if (ObjectList.empty() || !GetFormActive() || FSizeMove || FBorderLayerChangeSize || PreviewMode ||
      SkinnedMaximizedMDIChild() || FForm->BorderStyle() == bsNone || FullBorderShown())
    return;
  // The previous hot object is kept so that leave and enter are sent only when the hot object
  // changes.
  OldActiveObject = ActiveObject;
  int Found = -1;
  // The first enabled, visible object wins if its rectangle holds the point and its own shape test
  // agrees. PointInObject gets the point relative to the object's top-left corner.
  for (size_t i = 0; i < ObjectList.size() && Found < 0; ++i) {
    TskActiveSkinObject* Object = ObjectList[i].get();
    if (Object->Enabled && Object->Visible && Object->ObjectRect.Contains({ X, Y }) &&
        Object->PointInObject(X - Object->ObjectRect.Left, Y - Object->ObjectRect.Top))
      Found = int(i);
  }
  // InFrame false means no hot object at all. For example, the poll passes (-1, -1, false) when
  // the pointer leaves the window.
  ActiveObject = InFrame ? Found : -1;
  // While an object holds the press, no other object can become hot. Example: press on object 0,
  // then move over object 1: Found is 1, but ActiveObject becomes -1.
  if (MouseCaptureObject != -1 && MouseCaptureObject != ActiveObject) ActiveObject = -1;
  if (ActiveObject == OldActiveObject) return;
  // The object being left gets MouseLeave only if it is still enabled and visible, and only then
  // is its hint hidden.
  if (TskActiveSkinObject* Old = ObjectAt(OldActiveObject); Old && Old->Enabled && Old->Visible) {
    Old->MouseLeave();
    if (FShowObjectHint && FSkinHint && !Old->Hint.empty()) FSkinHint->HideHint();
  }
  if (TskActiveSkinObject* New = ObjectAt(ActiveObject); New && New->Enabled && New->Visible) {
    New->MouseEnter();
    if (FShowObjectHint && FSkinHint && !New->Hint.empty()) FSkinHint->ActivateHint2(New->Hint);
  }
}

// Caption objects keep their state. Animated objects drop hover and go back to frame 1. All others
// drop hover and morphing.
void TskSkinForm::ResetObjectStates() {
  for (auto& Object : ObjectList) {
    if (auto* Animate = dynamic_cast<TskSkinAnimateObject*>(Object.get())) {
      Animate->FMouseIn = Animate->Active = false;
      Animate->FFrame = 1;
    } else if (!dynamic_cast<TskSkinCaptionObject*>(Object.get())) {
      Object->Active = Object->FMouseIn = false;
      Object->FMorphKf = 0;
    }
  }
}

// The press goes to the hot object and is remembered as the capture, so the release finds the same
// object.
void TskSkinForm::ObjectMouseDown(TPoint P, TMouseButton Button) {
  TskActiveSkinObject* Object = ObjectAt(ActiveObject);
  if (!Object) return;
  MouseCaptureObject = ActiveObject;
  // Caption objects are pressed without taking the mouse capture.
  if (!dynamic_cast<TskSkinCaptionObject*>(Object)) SetCapture(FForm->Handle());
  Object->MouseDown(P.X, P.Y, Button);
}

void TskSkinForm::ObjectMouseUp(TPoint P, TMouseButton Button) {
  TskActiveSkinObject* Object = ObjectAt(MouseCaptureObject);
  if (!Object) return;
  // Capture is released only if the form still holds it.
  if (!dynamic_cast<TskSkinCaptionObject*>(Object) && GetCapture() == FForm->Handle()) ReleaseCapture();
  MouseCaptureObject = -1;
  Object->MouseUp(P.X, P.Y, Button);
}

void TskSkinForm::AfterMouseMessage(const TMessage& Message) {
  switch (Message.Msg) {
  // These client-area releases are handled before the FSkinnableForm test. They end a press with
  // the point (-1, -1), which is outside the frame.
  case WM_LBUTTONUP: ObjectMouseUp({ -1, -1 }, mbLeft); return;
  case WM_RBUTTONUP: ObjectMouseUp({ -1, -1 }, mbRight); return;
  default: break;
  }
  if (!FSkinnableForm) return;
  const TPoint P = FramePoint(Message.LParam);
  // For these non-client messages, WParam is the hit-test code.
  const int Hit = int(Message.WParam);
  switch (Message.Msg) {
  case WM_NCMOUSEMOVE:
    // Moves go to the object holding the press while there is one, otherwise to the hot object.
    if (TskActiveSkinObject* Object = ObjectAt(MouseCaptureObject != -1 ? MouseCaptureObject : ActiveObject))
      Object->MouseMove(P.X, P.Y);
    break;
  case WM_NCLBUTTONDOWN:
    // By now the form's procedure has run the move loop for this press. If WM_EXITSIZEMOVE has set
    // FSizeMoveDone, the press was a drag, so no object is pressed for it.
    if (FSizeMoveDone) {
      FSizeMoveDone = false;
      break;
    }
    TrackActiveObject(P.X, P.Y, true);
    ObjectMouseDown(P, mbLeft);
    // A press on the caption itself is not kept as the capture, so later moves and releases are
    // not routed to it.
    if (Hit == HTCAPTION) MouseCaptureObject = -1;
    break;
  case WM_NCLBUTTONUP: ObjectMouseUp(P, mbLeft); break;
  case WM_NCLBUTTONDBLCLK:
    TrackActiveObject(P.X, P.Y, true);
    ObjectMouseDown(P, mbLeft);
    // The double click first presses the object, then double-clicks it. The release that follows
    // ends the press.
    if (TskActiveSkinObject* Object = ObjectAt(ActiveObject)) Object->DblClick();
    if (Hit != HTCAPTION) break;
    CaptionDblClick();
    MouseCaptureObject = -1;
    break;
  case WM_NCRBUTTONDOWN:
    // A right press on the caption opens the skinned system menu at the cursor, as a zero-size
    // rectangle there. On any other part of the frame it does nothing.
    if (Hit != HTCAPTION) break;
    MouseCaptureObject = -1;
    if (!FDisableSystemMenu) {
      TPoint Cursor;
      GetCursorPos(&Cursor);
      PopupSkinMenuItems(SystemMenuItems(), Rect(Cursor.X, Cursor.Y, Cursor.X, Cursor.Y), false);
    }
    break;
  case WM_NCRBUTTONDBLCLK:
    if (Hit == HTCAPTION) MouseCaptureObject = -1;
    break;
  default: break;
  }
}

// ---- Timers --------------------------------------------------------------------------------------------

void TskSkinForm::EnableMorphTimer() { FMorphTimer->SetEnabled(true); }

void TskSkinForm::EnableAnimateTimer() { FAnimateTimer->SetEnabled(true); }

void TskSkinForm::MouseTimerTick(TObject*) {
  // The poll watches the pointer over the frame of the active form only, and stops itself anywhere else:
  // the hit test starts it again when the pointer comes onto an object.
  if (!GetFormActive() || !FForm->HandleAllocated() || FSizeMove) {
    FMouseTimer->SetEnabled(false);
    return;
  }
  TPoint Cursor;
  GetCursorPos(&Cursor);
  // The pointer over any other window, including a child control, clears the hover and stops the
  // poll.
  if (WindowFromPoint(Cursor) != FForm->Handle()) {
    FMouseTimer->SetEnabled(false);
    TrackActiveObject(-1, -1, false);
    return;
  }
  TRect Window;
  GetWindowRect(FForm->Handle(), &Window);
  const TPoint P { Cursor.X - Window.Left, Cursor.Y - Window.Top };
  // With skin support, NewClRect is in window coordinates like P. Otherwise the form's own client
  // rectangle is tested in client coordinates.
  const bool InClient = FSkinSupport ? NewClRect.Contains(P) : FForm->ClientRect().Contains(FForm->ScreenToClient(Cursor));
  if (!InClient) {
    // The pointer is on the frame: the poll keeps running and the hover follows it.
    TrackActiveObject(P.X, P.Y, true);
    return;
  }
  // The pointer is in the client area: polling stops and any hot object is cleared, because (-1,
  // -1) finds none.
  FMouseTimer->SetEnabled(false);
  if (ActiveObject != -1) TrackActiveObject(-1, -1, true);
}

// The timer runs while any object still morphs, and stops itself on the first tick where none
// does.
void TskSkinForm::MorphTimerTick(TObject*) {
  bool Changed = false;
  for (size_t i = 0; i < ObjectList.size(); ++i) {
    TskActiveSkinObject* Object = ObjectList[i].get();
    if (Object->EnableMorphing() && Object->CanMorphing()) {
      Object->DoMorphing();
      Changed = true;
    }
  }
  if (!Changed) FMorphTimer->SetEnabled(false);
}

void TskSkinForm::AnimateTimerTick(TObject*) {
  bool Changed = false;
  for (size_t i = 0; i < ObjectList.size(); ++i) {
    TskActiveSkinObject* Object = ObjectList[i].get();
    if (auto* Animate = dynamic_cast<TskSkinAnimateObject*>(Object)) {
      // An active animated object steps on unless it is pressed and has a down picture; then it
      // holds still.
      if (Animate->Active && (!Animate->FDown || IsEmptyRect(Animate->DownSkinRect))) {
        Animate->ChangeFrame();
        Changed = true;
      }
    } else if (auto* Caption = dynamic_cast<TskSkinCaptionObject*>(Object); Caption && Caption->EnableAnimation()) {
      // AnimationTick comes first in the expression so it runs on every tick. With Changed first,
      // || would skip it once something had changed.
      Changed = Caption->AnimationTick() || Changed;
    }
  }
  if (!Changed) FAnimateTimer->SetEnabled(false);
}

bool TskSkinForm::SkinnedMaximizedMDIChild() const {
  return FSkinnableForm && FForm->FormStyle() == fsMDIChild && FWindowState == wsMaximized;
}

void TskSkinForm::UpdateActiveState(bool Animate) {
  const bool Active = GetFormActive();
  // On deactivation the quick buttons lose both hover and press.
  if (!Active)
    for (int i = 0; i < FQuickButtons->Count(); ++i)
      FQuickButtons->Items(i)->Active = FQuickButtons->Items(i)->Down = false;
  for (auto& Object : ObjectList) {
    auto* Caption = dynamic_cast<TskSkinCaptionObject*>(Object.get());
    // Only the first caption object whose state differs is updated; the loop breaks after it.
    if (!Caption || Caption->Active == Active) continue;
    Caption->Active = Active;
    if (Animate) {
      if (Caption->EnableAnimation()) {
        Caption->FIncTime = 25;
        // Example: activation starts the animation at frame 1. Deactivation starts it at
        // FrameCount when InActiveAnimation is set, otherwise at 0.
        Caption->CurrentFrame = Active ? 1 : Caption->InActiveAnimation ? Caption->FrameCount : 0;
        EnableAnimateTimer();
      }
      UpDateFormNC();
      if (Caption->EnableMorphing()) EnableMorphTimer();
    } else if (Caption->EnableMorphing()) {
      // Without animation, the morph jumps straight to its end: MorphSteps when active, 0 when
      // not.
      Caption->FMorphKf = Active ? TskActiveSkinObject::MorphSteps : 0;
    }
    break;
  }
  // The activation events fire on every call, even when no caption object changed.
  if (Active && OnActivate) OnActivate(this);
  if (!Active && OnDeActivate) OnDeActivate(this);
}

// ---- Services to the objects ---------------------------------------------------------------------------

void TskSkinForm::HideLayers() {
  if (FLayerManager->IsVisible) FLayerManager->Hide();
  if (FMenuLayerManager->IsVisible) FMenuLayerManager->Hide();
}

// The window's own screen rectangle: an MDI child's Left and Top are in its MDI client's coordinates.
TRect TskSkinForm::FrameToScreen(const TRect& R) const {
  TRect Window;
  // When there is no window rectangle, the form's Left and Top are used instead.
  if (FForm->HandleAllocated() && GetWindowRect(FForm->Handle(), &Window)) return R.Offset(Window.Left, Window.Top);
  return R.Offset(FForm->Left(), FForm->Top());
}

void TskSkinForm::PopupSkinMenuItems(TMenuItem* AItem, const TRect& R, bool PopupUp) {
  // Menu mode is entered before the popup. It is left again at once if Popup reports that nothing
  // was shown.
  SkinMenuOpen();
  // An opening that shows nothing must not leave the form in menu mode with every key swallowed.
  if (!SkinMenu->Popup(nullptr, FMSD ? FMSD : FSD, 0, R, AItem, PopupUp)) SkinMenuClose();
}

// Every caption's quick button is released first. Then only the first object found with an open
// menu is released, and the method returns.
void TskSkinForm::ReleaseMenuObject() {
  for (auto& Object : ObjectList)
    if (auto* Caption = dynamic_cast<TskSkinCaptionObject*>(Object.get())) Caption->ReleasePopupQuickButton();
  for (auto& Object : ObjectList) {
    if (auto* Button = dynamic_cast<TskSkinButtonObject*>(Object.get()); Button && Button->MenuItem && Button->FDown) {
      Button->SetDown(false);
      return;
    }
    if (auto* Animate = dynamic_cast<TskSkinAnimateObject*>(Object.get());
        Animate && Animate->MenuItem && Animate->FMenuTracking) {
      // The animated object is set active at its last frame, with Increment cleared, and the timer
      // is restarted so AnimateTimerTick steps it from there.
      Animate->Active = true;
      Animate->FFrame = Animate->CountFrames;
      Animate->FDown = Animate->FMenuTracking = Animate->Increment = false;
      EnableAnimateTimer();
      return;
    }
  }
}
