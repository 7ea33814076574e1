/*
 * Shows an icon in the notification area through Shell_NotifyIconW, turns its mouse callbacks into
 * component events, cycles its image from an image list on a timer, and hides or restores the main
 * form for minimize-to-tray. A hidden utility window running TrayWndProc receives the shell's
 * callback message. IconData is the one record that every add, modify and delete call sends, and
 * PrepareIconData refreshes it from FIcon and the hint before each call. The application window
 * and the owner form are subclassed so that minimizing, a restarted taskbar and activation are
 * caught, and the destructor puts the old procedures back. ClickTimer, set to the double-click
 * time, tells single clicks apart from double clicks.
 */
#include "skin/form/TskTrayIcon.h"

#include "platform/base/TemporaryChange.h"
#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "platform/ui/toolkit/TScreen.h"
#include "platform/ui/toolkit/TTimer.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/UtilityWindow.h"
#include "skin/form/skFormMessages.h"

namespace {

/// The full record's size, with the balloon's icon handle.
constexpr DWORD IconDataSize = 956;
// These flags go with every call; ShowBalloonHint adds NIF_INFO for one call and then resets
// uFlags to this value.
constexpr UINT IconDataFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;

// Reads the keys' state at the moment of the call, because the callback's LParam carries only the
// mouse message. A negative result means the key is down.
TShiftState AsyncShiftState() {
  TShiftState Shift;
  if (GetAsyncKeyState(VK_SHIFT) < 0) Shift.Include(ssShift);
  if (GetAsyncKeyState(VK_CONTROL) < 0) Shift.Include(ssCtrl);
  if (GetAsyncKeyState(VK_MENU) < 0) Shift.Include(ssAlt);
  return Shift;
}

// Returns a copy with the mouse button added, so that Shift held with the left button gives
// {ssShift, ssLeft}.
TShiftState With(TShiftState Shift, TShiftStateItem Button) {
  Shift.Include(Button);
  return Shift;
}

/// The application window is never shown on this desktop (the main form carries the taskbar button), so
/// restoring it matters only once something made it iconic.
void RestoreApplicationWindow() {
  if (Application && IsIconic(Application->Handle())) ShowWindow(Application->Handle(), SW_RESTORE);
}

}  // namespace

// ---- Life ----------------------------------------------------------------------------------------------

TskTrayIcon::TskTrayIcon(TComponent* AOwner) : TComponent(AOwner) {
  // The shell broadcasts this registered message when a taskbar starts, and AppWndProc compares
  // against it to add the icon again.
  WM_TASKBARCREATED = RegisterWindowMessage("TaskbarCreated");
  // This window is the hWnd the shell sends WM_TRAYICONCALLBACK to, so it must exist before
  // IconData names it.
  FHandle = AllocateHWnd([this](TMessage& Message) { return TrayWndProc(Message); }, "TskTrayIconWindow");
  IconData.cbSize = IconDataSize;
  IconData.hWnd = FHandle;
  // hWnd and uID together identify the icon, so NIM_MODIFY and NIM_DELETE reach the icon that
  // NIM_ADD created.
  IconData.uID = 1;
  IconData.uFlags = IconDataFlags;
  IconData.uCallbackMessage = WM_TRAYICONCALLBACK;
  // This timer stays off until SetCycleIcons(true).
  AnimateTimer = new TTimer(this);
  AnimateTimer->SetEnabled(false);
  AnimateTimer->SetInterval(FAnimateTimerInterval);
  AnimateTimer->OnTimer = [this](TObject* Sender) { CycleTimerProc(Sender); };
  ClickTimer = new TTimer(this);
  ClickTimer->SetEnabled(false);
  // A single click is reported only after this interval passes without a double click.
  ClickTimer->SetInterval(GetDoubleClickTime());
  ClickTimer->OnTimer = [this](TObject* Sender) { ClickTimerProc(Sender); };
  // Falls back to the application's icon when no icon is set and LoadDefaultIcon allows it.
  if (FIcon->Empty() && LoadDefaultIcon() && Application) FIcon->Assign(Application->Icon());
  IconData.hIcon = FIcon->Handle();
  // Only a windowed owner is hooked; a null FOwnerControl also makes ShowMainForm and HideMainForm
  // do nothing.
  FOwnerControl = dynamic_cast<TWinControl*>(AOwner);
  HookApp();
  if (FOwnerControl) HookOwner();
}

TskTrayIcon::~TskTrayIcon() {
  // Removes the icon from the area before the window that its callbacks go to is freed.
  HideTrayIcon();
  if (FDesignPreview) SetDesignPreview(false);
  DeallocateHWnd(FHandle);
  // Taking a procedure out by identity leaves any subclass installed after it in place.
  if (NewAppProc && IsWindow(FAppWnd)) SetWindowLongPtr(FAppWnd, GWL_WNDPROC, LONG_PTR(OldAppProc));
  // An owner being destroyed takes its window, and the procedures on it, along.
  if (NewWndProc && !FOwnerControl->ComponentState().Contains(csDestroying) && FOwnerControl->HandleAllocated())
    SetWindowLongPtr(FOwnerControl->Handle(), GWL_WNDPROC, LONG_PTR(OldWndProc));
}

void TskTrayIcon::Loaded() {
  TComponent::Loaded();
  // Starting minimized forces the icon on and minimize-to-tray on, and keeps the main form and the
  // application window hidden from the start.
  if (FOwnerControl && FMinimizedOnStart) {
    FIconVisible = true;
    FMinimizeToTray = true;
    if (Application) {
      Application->SetShowMainForm(false);
      ShowWindow(Application->Handle(), SW_HIDE);
    }
  }
  // Applies the streamed icon and hint, then shows or hides the icon as the streamed visibility
  // says.
  UpdateTrayIcon();
  SetIconVisible(FIconVisible);
}

void TskTrayIcon::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Only removals matter: the references to a freed list or menu are dropped so that they are
  // never used again.
  if (Operation != opRemove) return;
  if (AComponent == FIconList) FIconList = nullptr;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
}

// ---- The notification area -----------------------------------------------------------------------------

bool TskTrayIcon::PrepareIconData() {
  // Runs before each shell call, so changes made to FIcon in place also reach the shell. The tip
  // is empty when the hint is empty or ShowHint is off.
  IconData.hIcon = FIcon->Handle();
  IconData.szTip = !FHint.empty() && FShowHint ? FHint : String();
  return true;
}

bool TskTrayIcon::ShowTrayIcon() {
  // While a design preview is being set, the stored visibility is left as it is.
  if (!SettingPreview) FIconVisible = true;
  return PrepareIconData() && Shell_NotifyIconW(NIM_ADD, &IconData);
}

bool TskTrayIcon::HideTrayIcon() {
  if (!SettingPreview) FIconVisible = false;
  return PrepareIconData() && Shell_NotifyIconW(NIM_DELETE, &IconData);
}

bool TskTrayIcon::UpdateTrayIcon() { return PrepareIconData() && Shell_NotifyIconW(NIM_MODIFY, &IconData); }

void TskTrayIcon::SetIconVisible(bool Value) {
  if (Value)
    ShowTrayIcon();
  else
    HideTrayIcon();
}

void TskTrayIcon::SetDesignPreview(bool Value) {
  FDesignPreview = Value;
  // With SettingPreview held true, Show/HideTrayIcon change the icon without touching
  // FIconVisible.
  const TemporaryChange Setting(SettingPreview, true);
  SetIconVisible(Value);
}

void TskTrayIcon::SetIcon(TIcon* Value) {
  FIcon->Assign(Value);
  UpdateTrayIcon();
}

void TskTrayIcon::SetHint(const String& Value) {
  FHint = Value;
  UpdateTrayIcon();
}

void TskTrayIcon::SetShowHint(bool Value) {
  FShowHint = Value;
  UpdateTrayIcon();
}

bool TskTrayIcon::ShowBalloonHint(const String& Title, const String& Text, TskBalloonHintIcon IconType) {
  // Hides any balloon first, then sends the text, the title and the icon type in one NIF_INFO
  // modify call. uFlags is then reset so that later modify calls do not send the balloon again.
  HideBalloonHint();
  IconData.uFlags |= NIF_INFO;
  IconData.szInfo = Text;
  IconData.szInfoTitle = Title;
  IconData.dwInfoFlags = DWORD(IconType);
  const bool Shown = Shell_NotifyIconW(NIM_MODIFY, &IconData);
  IconData.uFlags = IconDataFlags;
  return Shown;
}

bool TskTrayIcon::HideBalloonHint() {
  // An empty szInfo sent with NIF_INFO takes the current balloon away.
  IconData.uFlags |= NIF_INFO;
  IconData.szInfo.clear();
  return Shell_NotifyIconW(NIM_MODIFY, &IconData);
}

bool TskTrayIcon::BitmapToIcon(TBitmap* Bitmap, TIcon* Icon, TColor MaskColor) {
  // Builds a 16x16 image list, adds the bitmap with MaskColor as its transparent colour and takes
  // image 0 out as the icon.
  TCustomImageList List(nullptr, 16, 16);
  List.AddMasked(Bitmap, MaskColor);
  List.GetIcon(0, Icon);
  return true;
}

// ---- Cycling -------------------------------------------------------------------------------------------

void TskTrayIcon::SetIconList(TCustomImageList* Value) {
  FIconList = Value;
  // The free notification lets Notification clear FIconList when the list is freed. Setting a list
  // starts again at image 0.
  if (FIconList) FIconList->FreeNotification(this);
  SetIconIndex(0);
}

void TskTrayIcon::SetIconIndex(int Value) {
  if (FIconList && FIconList->Count() > 0) {
    // Out-of-range values are clamped: with 4 images, 9 gives 3 and -2 gives 0. With no list or an
    // empty list, the index becomes 0 and FIcon is left as it is.
    FIconIndex = std::clamp(Value, 0, FIconList->Count() - 1);
    FIconList->GetIcon(FIconIndex, FIcon.get());
  } else {
    FIconIndex = 0;
  }
  UpdateTrayIcon();
}

void TskTrayIcon::SetCycleIcons(bool Value) {
  FCycleIcons = Value;
  // Turning cycling on starts again at image 0; turning it off only stops the timer and keeps the
  // current image.
  if (FCycleIcons) SetIconIndex(0);
  AnimateTimer->SetEnabled(FCycleIcons);
}

void TskTrayIcon::SetAnimateTimerInterval(Cardinal Value) {
  FAnimateTimerInterval = Value;
  AnimateTimer->SetInterval(Value);
}

void TskTrayIcon::CycleTimerProc(TObject*) {
  if (!FIconList || FIconList->Count() == 0) return;
  // Shows the image at FIconIndex, reports the index that comes next through OnCycle, then
  // advances. With 3 images, index 2 shows image 2 and reports Next 0.
  FIconList->GetIcon(FIconIndex, FIcon.get());
  const int Next = FIconIndex + 1 < FIconList->Count() ? FIconIndex + 1 : 0;
  DoCycle(Next);
  UpdateTrayIcon();
  FIconIndex = Next;
}

// ---- The icon's mouse ----------------------------------------------------------------------------------

bool TskTrayIcon::TrayWndProc(TMessage& Message) {
  switch (Message.Msg) {
  // Mouse callbacks are acted on only while FEnabled is true, but they are consumed either way.
  case WM_TRAYICONCALLBACK:
    if (FEnabled) TrayCallback(Message.LParam);
    return true;
  case WM_DESTROY:
  case WM_CLOSE:
  case WM_QUERYENDSESSION:
  case WM_QUIT:
  case WM_USERCHANGED:
  case WM_NCDESTROY:
    // These messages are answered with 1 and not passed to the default handling, so close, quit
    // and session messages do not take down the hidden window.
    Message.Result = 1;
    return true;
  default: return false;
  }
}

void TskTrayIcon::TrayCallback(LPARAM MouseMessage) {
  TPoint P;
  // The callback carries no point, so the cursor's screen position stands in; every mouse event
  // gets screen coordinates.
  GetCursorPos(&P);
  const TShiftState Shift = AsyncShiftState();
  switch (MouseMessage) {
  case WM_MOUSEMOVE: DoMouseMove(Shift, P.X, P.Y); break;
  case WM_LBUTTONDOWN:
    // Switching the timer off and on again starts its interval over from this press.
    ClickTimer->SetEnabled(false);
    ClickTimer->SetEnabled(true);
    DoMouseDown(mbLeft, With(Shift, ssLeft), P.X, P.Y);
    FClickStart = true;
    if (FPopupByLeftButton) PopupAtCursor();
    break;
  case WM_LBUTTONUP:
    if (FClickStart) {
      // If the timer is still running, ClickTimerProc fires the click later unless a double click
      // comes first. With a 500 ms double-click time and the button held for 700 ms, the timer has
      // already stopped, so the click fires here on release.
      FClickReady = true;
      // Held past the double-click time: the click is complete now.
      if (!ClickTimer->Enabled()) {
        FClickStart = FClickReady = false;
        DoClick();
      }
    }
    FClickStart = false;
    DoMouseUp(mbLeft, With(Shift, ssLeft), P.X, P.Y);
    break;
  case WM_LBUTTONDBLCLK:
    // Cancels the pending single click; IsDblClick also makes the running timer skip it. When the
    // menu opens with the right button, the menu's default item runs.
    FClickReady = false;
    IsDblClick = true;
    DoDblClick();
    if (FPopupMenu && FPopupMenu->AutoPopup() && !FPopupByLeftButton) ClickDefaultItem();
    break;
  case WM_RBUTTONDOWN:
    DoMouseDown(mbRight, With(Shift, ssRight), P.X, P.Y);
    // The menu opens on the press, so the matching up arrives after Popup.
    PopupAtCursor();
    break;
  case WM_RBUTTONUP: DoMouseUp(mbRight, With(Shift, ssRight), P.X, P.Y); break;
  case WM_MBUTTONDOWN: DoMouseDown(mbMiddle, With(Shift, ssMiddle), P.X, P.Y); break;
  case WM_MBUTTONUP: DoMouseUp(mbMiddle, With(Shift, ssMiddle), P.X, P.Y); break;
  // The shell sends this when the user clicks the balloon.
  case NIN_BALLOONUSERCLICK:
    if (OnBalloonHintClick) OnBalloonHintClick(this);
    break;
  default: break;
  }
}

void TskTrayIcon::ClickTimerProc(TObject*) {
  // Runs once per press: it stops the wait and reports a single click only if the button was
  // released and no double click came. It then clears IsDblClick for the next gesture.
  ClickTimer->SetEnabled(false);
  if (!IsDblClick && FClickReady) {
    FClickReady = false;
    DoClick();
  }
  IsDblClick = false;
}

// The hidden windows of the component and of the application never take the activation on this desktop;
// the owner form is brought forward so that the menu closes with it.
void TskTrayIcon::PopupAtCursor() {
  TPoint P;
  if (!FPopupMenu || !FPopupMenu->AutoPopup() || !GetCursorPos(&P)) return;
  // Pending messages are handled before the menu opens, which is why FPopupMenu is checked again
  // afterwards.
  if (Application) Application->ProcessMessages();
  TWinControl* Owner = FOwnerControl;
  if (Owner) SetForegroundWindow(Owner->Handle());
  // The menu may have gone while messages were handled.
  if (!FPopupMenu) return;
  FPopupMenu->SetPopupComponent(this);
  FPopupMenu->Popup(P.X, P.Y);
  // A no-op message is posted to the owner once Popup returns, and only while the owner still has
  // a handle.
  if (Owner && Owner->HandleAllocated()) PostMessage(Owner->Handle(), WM_NULL, 0, 0);
}

void TskTrayIcon::ClickDefaultItem() {
  // Only top-level items are searched; the first one marked Default is clicked, and nothing
  // happens when none is marked.
  TMenuItem* Items = FPopupMenu->Items();
  for (int i = 0; i < Items->Count(); ++i)
    if (Items->Items(i)->Default()) {
      Items->Items(i)->Click();
      return;
    }
}

void TskTrayIcon::SetPopupMenu(TPopupMenu* Value) {
  FPopupMenu = Value;
  if (FPopupMenu) FPopupMenu->FreeNotification(this);
}

void TskTrayIcon::DoClick() {
  // Each Do method fires its event only when a handler is assigned.
  if (OnClick) OnClick(this);
}

void TskTrayIcon::DoDblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TskTrayIcon::DoCycle(int NextIndex) {
  if (OnCycle) OnCycle(this, NextIndex);
}

void TskTrayIcon::DoMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TskTrayIcon::DoMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TskTrayIcon::DoMouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

// ---- Minimize to tray ----------------------------------------------------------------------------------

// A desktop without a notification area would leave no way back to a hidden main form: it then stays
// minimized where the desktop shows it, and the icon comes when an area starts ("TaskbarCreated").
void TskTrayIcon::DoMinimizeToTray() {
  // NIM_ADD fails, for example, when the icon is already in the area, so a successful modify also
  // lets the form hide.
  if (ShowTrayIcon() || Shell_NotifyIconW(NIM_MODIFY, &IconData)) HideMainForm();
}

void TskTrayIcon::ShowMainForm() {
  // Restores and shows the main form, then posts WM_SHOWFROMTRAY so that the form finishes its own
  // restore from its message queue. Both this and HideMainForm set TrayRestoreTag.
  TCustomForm* Main = Application ? Application->MainForm() : nullptr;
  if (!FOwnerControl || !Main) return;
  RestoreApplicationWindow();
  if (Main->WindowState() == wsMinimized) Main->SetWindowState(wsNormal);
  Main->SetVisible(true);
  Main->SetTag(TrayRestoreTag);
  PostMessage(Main->Handle(), WM_SHOWFROMTRAY, 0, 0);
}

void TskTrayIcon::HideMainForm() {
  TCustomForm* Main = Application ? Application->MainForm() : nullptr;
  // Needs a windowed owner and a main form; the application window is hidden as well.
  if (!FOwnerControl || !Main) return;
  Main->SetVisible(false);
  ShowWindow(Application->Handle(), SW_HIDE);
  Main->SetTag(TrayRestoreTag);
}

void TskTrayIcon::HookApp() {
  if (!Application) return;
  FAppWnd = Application->Handle();
  // The thunk calls AppWndProc, and the old procedure is kept so every message is passed on.
  // NewAppProc must stay alive while it is installed; the destructor's body restores the old
  // procedure before this member is freed.
  NewAppProc = std::make_unique<WindowProc>(
      [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return AppWndProc(Wnd, Msg, WParam, LParam); });
  OldAppProc = WNDPROC(SetWindowLongPtr(FAppWnd, GWL_WNDPROC, LONG_PTR(NewAppProc.get())));
}

void TskTrayIcon::HookOwner() {
  // Needs a non-null FOwnerControl, which the constructor checks before calling here.
  NewWndProc = std::make_unique<WindowProc>(
      [this](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) { return OwnerWndProc(Wnd, Msg, WParam, LParam); });
  OldWndProc = WNDPROC(SetWindowLongPtr(FOwnerControl->Handle(), GWL_WNDPROC, LONG_PTR(NewWndProc.get())));
}

LRESULT TskTrayIcon::AppWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Each branch only adds work; every message still reaches the old procedure at the end.
  if (Msg == WM_SIZE && WParam == SIZE_MINIMIZED && FMinimizeToTray) {
    DoMinimizeToTray();
  } else if (Msg == WM_WINDOWPOSCHANGED && SettingMDIForm && Application->MainForm()) {
    if (Application->MainForm()->FormStyle() == fsMDIForm && FMinimizedOnStart) ShowWindow(Wnd, SW_HIDE);
    SettingMDIForm = false;
  } else if (Msg == WM_TASKBARCREATED && FIconVisible) {
    ShowTrayIcon();
  }
  return CallWindowProc(OldAppProc, Wnd, Msg, WParam, LParam);
}

LRESULT TskTrayIcon::OwnerWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // For WM_ACTIVATE, LParam is the other window in the activation; when that is the focused
  // control's parent or the control itself, focus is not set again.
  if (Msg == WM_ACTIVATE && (LOWORD(WParam) == WA_ACTIVE || LOWORD(WParam) == WA_CLICKACTIVE)) {
    // The control that had the focus gets it back, unless the activation comes from its own window.
    if (TWinControl* Focused = Screen ? Screen->ActiveControl() : nullptr) {
      TWinControl* Losing = Focused->Parent() ? Focused->Parent() : Focused;
      if (!Losing->HandleAllocated() || HWND(LParam) != Losing->Handle()) Focused->SetFocus();
    }
  } else if (Msg == WM_SHOWWINDOW && WParam && LParam == 0) {
    RestoreApplicationWindow();
    SetForegroundWindow(Wnd);
  }
  return CallWindowProc(OldWndProc, Wnd, Msg, WParam, LParam);
}
