/*
 * Implements a form window on top of TWinControl. It turns border, border-icon and form-style
 * settings into native window styles, places the window the first time it shows, runs modal loops,
 * tracks the form's active control and keyboard movement between controls, and hosts
 * multiple-document children inside a client window. Window messages enter through Dispatch, which
 * sends showing, activation, closing, sizing and document messages to the handlers here. Close,
 * CloseModal and Release decide a form's end, and a posted CM_RELEASE deletes it. GDefaultSlot is
 * shared by every form, and the document methods scan Screen's list of forms to find children.
 */
#include "platform/ui/toolkit/TCustomForm.h"

#include <algorithm>
#include <memory>

#include "platform/base/Exception.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/MdiClient.h"
#include "platform/ui/winsys/MessageLoop.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/toolkit/ModalResponders.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TScreen.h"
#include "platform/ui/winsys/Ui.h"

namespace {

/// Forms placed where the system puts new windows go down and right in steps, eight steps a round.
int GDefaultSlot = 0;

// Gives the ShowWindow command for a top-level form's first show; any state other than minimized
// or maximized shows the window normally.
int ShowCommand(TWindowState State) {
  switch (State) {
  case wsMinimized: return SW_SHOWMINIMIZED;
  case wsMaximized: return SW_SHOWMAXIMIZED;
  default: return SW_SHOWNORMAL;
  }
}

// The primary display's full rectangle at the origin; used for centring and when a monitor query
// fails.
TRect PrimaryScreen() { return Bounds(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

// The usable area, without taskbars, of the monitor nearest R; if the monitor query fails the
// whole primary screen is used instead.
TRect WorkAreaOf(const TRect& R) {
  MONITORINFO Info;
  if (!GetMonitorInfo(MonitorFromRect(R, MONITOR_DEFAULTTONEAREST), &Info)) return PrimaryScreen();
  return Info.rcWork;
}

/// Every visible, enabled top-level window but Modal, disabled and held for Modal; answers them.
std::vector<HWND> DisableTaskWindows(HWND Modal) {
  std::vector<HWND> Windows;
  // The list is filled before any window is held, and the callback always returns true, so every
  // top-level window is visited.
  EnumWindows([&](HWND Wnd) {
    if (Wnd != Modal && IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) Windows.push_back(Wnd);
    return true;
  });
  for (HWND Wnd : Windows) HoldForModal(Wnd, Modal);
  return Windows;
}

// Re-enables only the windows DisableTaskWindows returned, so windows that were disabled before
// the modal loop stay disabled.
void EnableTaskWindows(const std::vector<HWND>& Windows) {
  for (HWND Wnd : Windows) EnableWindow(Wnd, true);
}

// Used by SetFormStyle: moving into or out of either of these styles needs a new window.
bool IsMDIStyle(TFormStyle Style) { return Style == fsMDIForm || Style == fsMDIChild; }

/// The client window children are made in: the application's main form's.
HWND ApplicationMDIClient() {
  // With no application or no main form this gives 0, and an MDI child then has no parent client.
  TCustomForm* Main = Application ? Application->MainForm() : nullptr;
  return Main ? Main->ClientHandle() : 0;
}

void RunHandler(const TNotifyEvent& Event, TObject* Sender) {
  // An empty handler is skipped; an exception from the handler passes on to the caller.
  if (Event) {
    const TNotifyEvent Handler = Event;  // the handler may replace or free its owner
    Handler(Sender);
  }
}

}  // namespace

// A new form is hidden, 320 by 240 and button-face coloured. An icon change is sent on to the
// window, and the form joins Screen's list, which the document methods scan.
TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>()) {
  FCanvas->SetControl(this);
  FVisible = false;
  FControlStyle = { csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks };
  FWidth = 320;
  FHeight = 240;
  SetColor(clBtnFace);
  FIcon->OnChange = [this](TObject*) { IconChanged(); };
  if (Screen) Screen->AddForm(this);
}

// OnDestroy runs here only if the screen's removal notice has not already run it, because
// DoDestroy is guarded by FDestroyed.
TCustomForm::~TCustomForm() {
  DoDestroy();
  // A deleted form's window went in BeforeDestruction; one that was not deleted still has its window,
  // which goes in TWinControl's destructor, where this class's DestroyWindowHandle no longer runs.
  DestroyMDIChildHandles();
  if (Screen) Screen->RemoveForm(this);
  if (Application) Application->FormDestroyed(this);
  FCanvas->SetControl(nullptr);
}

// The steps run in a fixed order: components exist before properties are assigned, references
// resolve before loading ends, and OnCreate runs only after EndLoading.
void TCustomForm::BuildComponents() {
  FCreating = true;
  CreateComponents();
  BeginLoading();
  AssignProperties();
  ResolveReferences();
  EndLoading();
  DoCreate();
  FCreating = false;
  // Visible set while building: the form shows now that it is complete.
  if (FVisible) Perform(CM_VISIBLECHANGED, 1, 0);
}

// ---- Frame and placement -------------------------------------------------------------------------------

void TCustomForm::CreateParams(TCreateParams& Params) {
  // A form is top-level only with neither a parent control nor a parent window. The base class's
  // child, caption and frame bits are cleared so that the border style alone decides them.
  TWinControl::CreateParams(Params);
  const bool TopLevel = !Parent() && !ParentWindow();
  Params.Style &= ~(WS_CHILD | WS_GROUP | WS_TABSTOP | WS_CAPTION | WS_THICKFRAME);
  if (!TopLevel) Params.Style |= WS_CHILD;
  switch (FBorderStyle) {
  case bsNone:
    // A borderless child gets no frame bits at all; only a top-level borderless form becomes a
    // popup.
    if (TopLevel) Params.Style |= WS_POPUP;
    break;
  case bsSingle:
  case bsToolWindow: Params.Style |= WS_CAPTION | WS_BORDER; break;
  case bsSizeable:
  case bsSizeToolWin: Params.Style |= WS_CAPTION | WS_THICKFRAME; break;
  case bsDialog:
    // For example, bsDialog with biSystemMenu and biHelp gives WS_POPUP, WS_CAPTION and
    // WS_SYSMENU, plus a modal frame, an edge and a help button.
    Params.Style |= WS_POPUP | WS_CAPTION;
    Params.ExStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    break;
  }
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
  if (FBorderStyle != bsNone) {
    if (FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
    // Minimize and maximize boxes go only on bsSingle and bsSizeable frames; tool windows and
    // dialogs never get them, even when the icons are set.
    if (FBorderStyle == bsSingle || FBorderStyle == bsSizeable) {
      if (FBorderIcons.Contains(biMinimize)) Params.Style |= WS_MINIMIZEBOX;
      if (FBorderIcons.Contains(biMaximize)) Params.Style |= WS_MAXIMIZEBOX;
    }
    if (FBorderStyle == bsDialog && FBorderIcons.Contains(biHelp)) Params.ExStyle |= WS_EX_CONTEXTHELP;
  }
  if (FFormStyle == fsStayOnTop && TopLevel) Params.ExStyle |= WS_EX_TOPMOST;
  if (TopLevel && Application) {
    // Top-level forms are owned by the application's window.
    Params.WndParent = Application->Handle();
    // The application's window never shows, so the main form carries the program's taskbar entry.
    if (Application->MainForm() == this) Params.ExStyle |= WS_EX_APPWINDOW;
  }
  // An MDI child drops popup, taskbar and topmost bits and is parented to the main form's client
  // window, whatever the border style set above.
  if (FFormStyle == fsMDIChild) {
    Params.Style = (Params.Style & ~WS_POPUP) | WS_CHILD | WS_CLIPSIBLINGS;
    Params.ExStyle = (Params.ExStyle & ~(WS_EX_APPWINDOW | WS_EX_TOPMOST)) | WS_EX_MDICHILD;
    Params.WndParent = ApplicationMDIClient();
  }
}

// The frame changes in place: the window (and its children, a video surface among them) stays.
void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // Without a window this does nothing; the stored value is used when the window is created.
  UpdateWindowStyles();
}

void TCustomForm::SetBorderIcons(TBorderIcons Value) {
  if (FBorderIcons == Value) return;
  FBorderIcons = Value;
  UpdateWindowStyles();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  // For example, fsNormal to fsStayOnTop only patches styles, but fsNormal to fsMDIForm rebuilds
  // the window. An MDI child is made through WM_MDICREATE and a frame needs its client window, so
  // neither can be reached by restyling.
  const bool WindowKindChanges = IsMDIStyle(FFormStyle) || IsMDIStyle(Value);
  FFormStyle = Value;
  if (WindowKindChanges && HandleAllocated())
    RecreateWnd();
  else
    UpdateWindowStyles();
}

// Does nothing without a window. Otherwise it recomputes the styles as for creation and writes
// them onto the live window.
void TCustomForm::UpdateWindowStyles() {
  if (!HandleAllocated()) return;
  TCreateParams Params;
  CreateParams(Params);
  // The live visible, disabled, minimized and maximized bits are kept, so a restyle does not hide,
  // enable or restore the window.
  const DWORD Kept = GetWindowLong(FHandle, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
  const DWORD Style = (Params.Style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE)) | Kept;
  SetWindowLong(FHandle, GWL_STYLE, Style);
  // The topmost band is set through SetWindowPos with HWND_TOPMOST or HWND_NOTOPMOST, not through
  // the extended style bit. SWP_FRAMECHANGED makes the system redraw the frame with the new
  // styles.
  SetWindowLong(FHandle, GWL_EXSTYLE, Params.ExStyle & ~WS_EX_TOPMOST);
  const HWND Band = FFormStyle == fsStayOnTop && !Parent() ? HWND_TOPMOST : HWND_NOTOPMOST;
  const UINT KeepOrder = FFormStyle == fsMDIChild ? SWP_NOZORDER : 0;
  SetWindowPos(FHandle, Band, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED | KeepOrder);
}

void TCustomForm::SetWindowState(TWindowState Value) {
  if (FWindowState == Value) return;
  FWindowState = Value;
  // Without a shown window only the field changes; ShowingChanged applies it through ShowCommand
  // at the next show.
  if (!HandleAllocated() || !Showing()) return;
  ShowWindow(FHandle, Value == wsMinimized ? SW_MINIMIZE : Value == wsMaximized ? SW_SHOWMAXIMIZED : SW_RESTORE);
}

TMonitor* TCustomForm::Monitor() { return Screen ? Screen->MonitorFromWindow(Handle()) : nullptr; }

// The form's current size is kept when centring. For example, 320 by 240 on a 1920 by 1080 primary
// screen gives left (1920-320)/2 = 800 and top (1080-240)/2 = 420.
TRect TCustomForm::PlacedBounds() {
  const int W = Width(), H = Height();
  const auto CentreOn = [W, H](const TRect& Area) {
    return Bounds(Area.Left + (Area.Width() - W) / 2, Area.Top + (Area.Height() - H) / 2, W, H);
  };
  TRect R = BoundsRect();
  switch (FPosition) {
  case poScreenCenter: R = CentreOn(PrimaryScreen()); break;
  case poDesktopCenter:
    R = CentreOn(Bounds(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                        GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)));
    break;
  case poMainFormCenter:
  case poOwnerFormCenter: {
    // Owner centring uses the owner only if it is a form; otherwise, and for main-form centring,
    // the main form is used. The primary screen is used when the anchor is missing, is this form,
    // or has no window.
    TCustomForm* Anchor = FPosition == poOwnerFormCenter ? dynamic_cast<TCustomForm*>(Owner()) : nullptr;
    if (!Anchor && Application) Anchor = Application->MainForm();
    R = CentreOn(Anchor && Anchor != this && Anchor->HandleAllocated() ? Anchor->BoundsRect() : PrimaryScreen());
    break;
  }
  case poDefault:
  case poDefaultPosOnly:
  case poDefaultSizeOnly: {
    // For example, the slot steps the offset by 24 px: slots 0 to 7 give offsets 0 to 168, and the
    // ninth form placed this way starts again at 0. The default size is three quarters of the work
    // area, so a 1920 by 1040 area gives 1440 by 780.
    const TRect Work = WorkAreaOf(R);
    if (FPosition != poDefaultSizeOnly) {
      const int Step = 24 * GDefaultSlot;
      GDefaultSlot = (GDefaultSlot + 1) % 8;
      R = Bounds(Work.Left + Step, Work.Top + Step, R.Width(), R.Height());
    }
    if (FPosition != poDefaultPosOnly) R = Bounds(R.Left, R.Top, Work.Width() * 3 / 4, Work.Height() * 3 / 4);
    // The system's own choice happens once; afterwards the form stays where it is put.
    FPosition = poDesigned;
    return R;
  }
  // poDesigned and any other position return the current bounds unchanged.
  default: return R;
  }
  // A centred form keeps its caption on the work area.
  const TRect Work = WorkAreaOf(R);
  // Only the left and top edges are pulled onto the work area: a form at left -50 on an area
  // starting at 0 moves right by 50, while a right edge past the area stays.
  const int DX = std::max(Work.Left - R.Left, 0), DY = std::max(Work.Top - R.Top, 0);
  return Bounds(R.Left + DX, R.Top + DY, W, H);
}

// ---- Showing and closing -------------------------------------------------------------------------------

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
  // An MDI child is also made the active child of its client; showing alone does not do that.
  if (FFormStyle == fsMDIChild && HandleAllocated())
    SendMessage(GetParent(FHandle), WM_MDIACTIVATE, WPARAM(FHandle), 0);
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::ShowingChanged() {
  // A form inside another control or window only shows or hides, without moving, resizing or
  // taking the activation.
  if (Parent() || ParentWindow()) {
    SetWindowPos(FHandle, 0, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | (Showing() ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return;
  }
  if (Showing()) {
    DoShow();
    // OnShow may hide the form or lose its window, so placement and showing go on only if both
    // still hold.
    if (!Showing() || !HandleAllocated()) return;
    if (FPosition != poDesigned) {
      const TRect R = PlacedBounds();
      SetBounds(R.Left, R.Top, R.Width(), R.Height());
    }
    ShowWindow(FHandle, ShowCommand(FWindowState));
  } else {
    DoHide();
    // OnHide runs before the window is hidden.
    if (HandleAllocated()) ShowWindow(FHandle, SW_HIDE);
  }
}

// The answer starts as true and only the handler can turn it false; the handler is copied before
// the call, as in RunHandler.
bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery) {
    const TCloseQueryEvent Handler = OnCloseQuery;
    Handler(this, CanClose);
  }
  return CanClose;
}

void TCustomForm::Close() {
  // While modal, closing only sets mrCancel; the modal loop then calls CloseModal, which runs the
  // query and OnClose.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  // The default action is caHide, and OnClose may change it; caNone stops here.
  TCloseAction Action = caHide;
  DoClose(Action);
  if (Action == caNone) return;
  // For the main form, any action other than caNone ends the application. For other forms, caFree
  // and any action not named here go through Release.
  if (Application && Application->MainForm() == this)
    Application->Terminate();
  else if (Action == caHide)
    Hide();
  else if (Action == caMinimize)
    SetWindowState(wsMinimized);
  else
    Release();
}

// The form is deleted later, when the loop dispatches CM_RELEASE, so the code still running on it
// can return first.
void TCustomForm::Release() { PostMessage(Handle(), CM_RELEASE, 0, 0); }

// Called by the modal loop once a result is set. A refused query or a caNone answer sets the
// result back to mrNone, so the loop goes on; caFree also posts a release, and the result stands.
void TCustomForm::CloseModal() {
  TCloseAction Action = caNone;
  if (CloseQuery()) {
    Action = caHide;
    DoClose(Action);
  }
  if (Action == caNone)
    FModalResult = mrNone;
  else if (Action == caFree)
    Release();
}

TModalResult TCustomForm::ShowModal() {
  // The form must be hidden, enabled, not already modal and not an MDI child.
  if (Visible() || !Enabled() || FModal || FFormStyle == fsMDIChild)
    throw EInvalidOperation("Cannot make a visible window modal");
  // A control holding the mouse capture is told to end its mode before the capture is dropped.
  if (const HWND Captured = GetCapture()) SendMessage(Captured, WM_CANCELMODE, 0, 0);
  ReleaseCapture();
  HandleNeeded();
  const HWND ActiveWindow = GetActiveWindow();
  const TCursor SavedCursor = Screen ? Screen->Cursor() : crDefault;
  if (Screen) Screen->SetCursor(crDefault);
  FModal = true;
  // The modal form's own window is left out of the disabled set, so it alone takes input.
  const std::vector<HWND> Disabled = DisableTaskWindows(FHandle);
  bool HadFocus = false;
  // Whatever way the loop ends, the other windows come back and get the activation back. While the program
  // has the keyboard focus, the window it goes back to takes that too: without a window manager nothing
  // hands it on when the dialog's native window goes, and keys would reach no window.
  ScopeGuard Restore([&] {
    EnableTaskWindows(Disabled);
    if (ActiveWindow && IsWindow(ActiveWindow)) {
      if (HadFocus)
        SetForegroundWindow(ActiveWindow);
      else
        SetActiveWindow(ActiveWindow);
    }
    if (Screen) Screen->SetCursor(SavedCursor);
    FModal = false;
  });
  // Guards end in reverse order: ShowingEnds first, then HideAfter, which records HadFocus and
  // hides, then Restore. Restore can therefore read HadFocus; declaring them in another order
  // would break that.
  ScopeGuard HideAfter([this, &HadFocus] {
    HadFocus = GetForegroundWindow() != 0;
    Hide();
  });
  Show();
  // Cleared after Show, so a result set earlier or during OnShow does not end the loop at once.
  FModalResult = mrNone;
  // A responder answers from inside the loop, unless the form was answered before or this showing ended.
  const auto Showing = std::make_shared<bool>(true);
  ScopeGuard ShowingEnds([Showing] { *Showing = false; });
  if (TModalResponder Responder = ModalResponderFor(*this))
    Queue([this, Responder = std::move(Responder), Showing] {
      if (*Showing && FModalResult == mrNone) Responder(this);
    });
  RunModalLoop([this] {
    // A quit or application termination sets mrCancel without CloseModal; a set result goes
    // through CloseModal, which may reset it. The loop ends once the result is not mrNone.
    if (QuitPending() || (Application && Application->Terminated()))
      FModalResult = mrCancel;
    else if (FModalResult != mrNone)
      CloseModal();
    return FModalResult != mrNone;
  });
  return FModalResult;
}

// ---- Activation and focus ------------------------------------------------------------------------------

void TCustomForm::SetActive(bool Value) {
  // On activation with no active control, the first focusable tab stop in tab order is chosen.
  // CM_ACTIVATE then reaches Activate and OnActivate through Dispatch.
  FActive = Value;
  if (Value) {
    if (!FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
    // The screen's active form is the top-level one; a child is active within its frame.
    if (Screen && FFormStyle != fsMDIChild) Screen->SetActiveForm(this);
    Perform(CM_ACTIVATE, 0, 0);
  } else {
    Perform(CM_DEACTIVATE, 0, 0);
  }
}

void TCustomForm::SetWindowFocus() {
  // An MDI frame with no control of its own passes the focus to its active child.
  if (FFormStyle == fsMDIForm && !FActiveControl)
    if (TCustomForm* Child = ActiveMDIChild()) {
      Child->SetWindowFocus();
      return;
    }
  // The form's own window takes the focus when the active control cannot.
  TWinControl* Target = FActiveControl && FActiveControl->CanFocus() ? FActiveControl : this;
  ::SetFocus(Target->Handle());
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  const bool Loading = ComponentState().Contains(csLoading);
  // A null control is allowed and clears the choice. While loading, only the check that the
  // control belongs to this form applies, and the focus does not move.
  if (Control && (Control == this || GetParentForm(Control) != this || (!Loading && !Control->CanFocus())))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  FActiveControl = Control;
  if (Loading) return;
  if (FActive) SetWindowFocus();
  if (Screen && Screen->ActiveForm() == this) Screen->SetActiveControl(FActiveControl);
}

void TCustomForm::SetFocus() {
  // An active form uses the base focusing; an inactive one must be visible and enabled.
  if (FActive) {
    TWinControl::SetFocus();
    return;
  }
  if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  SetWindowFocus();
}

void TCustomForm::FocusControl(TWinControl* Control) {
  // The form itself takes the focus directly and is not stored as its own active control.
  if (Control == this) {
    ::SetFocus(Handle());
    return;
  }
  const bool WasActive = FActive;
  SetActiveControl(Control);
  // SetActiveControl moves the focus only on an active form, so an inactive one is focused here
  // instead.
  if (!WasActive) SetFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  // The form itself is stored as no active control, and the screen's record follows when this is
  // the active form.
  FActiveControl = Control == this ? nullptr : Control;
  if (Screen && Screen->ActiveForm() == this) Screen->SetActiveControl(FActiveControl);
  return TWinControl::SetFocusedControl(Control);
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  TWinControl::DefocusControl(Control, Removing);
  // Acts only when the control being defocused is, or contains, the active control.
  if (!Control->ContainsControl(FActiveControl)) return;
  FActiveControl = nullptr;
  // Focus goes to the form's own window so it is not left on the control, except while the form is
  // being destroyed.
  if (FActive && !ComponentState().Contains(csDestroying) && HandleAllocated()) ::SetFocus(FHandle);
}

// Walks the tab-order list in a circle. An absent CurControl starts just before the first control:
// for example, with three controls going forward, Start is 2 and the walk tries 0, 1 and 2.
// CheckParent keeps to CurControl's siblings, so with a null CurControl nothing matches. One full
// round without a match gives nullptr.
TWinControl* TCustomForm::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  const int Count = int(List.size());
  if (Count == 0) return nullptr;
  const auto Found = std::find(List.begin(), List.end(), CurControl);
  const int Start = Found != List.end() ? int(Found - List.begin()) : GoForward ? Count - 1 : 0;
  int I = Start;
  do {
    I = GoForward ? (I + 1) % Count : (I + Count - 1) % Count;
    TWinControl* C = List[size_t(I)];
    if (C != CurControl && C->CanFocus() && (!CheckTabStop || C->TabStop()) &&
        (!CheckParent || (CurControl && C->Parent() == CurControl->Parent())))
      return C;
  } while (I != Start);
  return nullptr;
}

void TCustomForm::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // When tab stops are not checked, the search keeps to CurControl's siblings.
  if (TWinControl* Next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop)) Next->SetFocus();
}

// ---- Keys and menu -------------------------------------------------------------------------------------

bool TCustomForm::IsShortCut(TMessage& Message) {
  TWMKey Key = KeyMessage(Message);
  bool Handled = false;
  // OnShortCut is asked first; the main menu sees the key only if the handler left it unhandled.
  if (OnShortCut) {
    const TShortCutEvent Handler = OnShortCut;
    Handler(Key, Handled);
  }
  if (!Handled && FMenu) Handled = FMenu->IsShortCut(Key);
  return Handled;
}

void TCustomForm::CMDialogKey(TMessage& Message) {
  const Word Key = Word(Message.WParam);
  const TShiftState Shift = KeyDataToShiftState(Message.LParam);
  // Tab without Ctrl moves through tab stops, and Shift reverses it. Arrows move among the active
  // control's siblings whatever their tab stops, with right and down going forward. Both are
  // marked handled even when no control is found.
  if (!Shift.Contains(ssAlt)) {
    if (Key == VK_TAB && !Shift.Contains(ssCtrl)) {
      SelectNext(FActiveControl, !Shift.Contains(ssShift), true);
      Message.Result = 1;
      return;
    }
    if ((Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN) && FActiveControl) {
      if (TWinControl* Next = FindNextControl(FActiveControl, Key == VK_RIGHT || Key == VK_DOWN, false, true))
        Next->SetFocus();
      Message.Result = 1;
      return;
    }
  }
  // Any other key, and any key with Alt, goes to the base dispatch.
  TWinControl::Dispatch(Message);
}

void TCustomForm::SetMenu(TMainMenu* Value) {
  if (FMenu == Value) return;
  // Free notifications let Notification clear the pointer when the menu is freed.
  if (FMenu) FMenu->RemoveFreeNotification(this);
  FMenu = Value;
  if (FMenu) FMenu->FreeNotification(this);
}

void TCustomForm::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // Only removals matter: each reference to the removed component is cleared so it is not used
  // afterwards.
  if (Operation != opRemove) return;
  if (AComponent == FMenu) FMenu = nullptr;
  if (AComponent == FWindowMenu) FWindowMenu = nullptr;
  if (AComponent == FActiveControl) FActiveControl = nullptr;
}

// ---- Events --------------------------------------------------------------------------------------------

// An error of OnCreate is shown like one of any handler the loop runs; the form stays, complete.
void TCustomForm::DoCreate() {
  try {
    RunHandler(OnCreate, this);
  } catch (...) {
    ReportLoopException(std::current_exception());
  }
}

// Runs once, from the screen's removal notice or the destructor; an exception cannot leave it, since
// destruction goes on either way.
void TCustomForm::DoDestroy() {
  // A second call, from whichever path comes later, does nothing.
  if (FDestroyed) return;
  FDestroyed = true;
  try {
    RunHandler(OnDestroy, this);
  } catch (...) {
    ReportLoopException(std::current_exception());
  }
}

void TCustomForm::DoShow() { RunHandler(OnShow, this); }

void TCustomForm::DoHide() { RunHandler(OnHide, this); }

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) {
    const TCloseEvent Handler = OnClose;
    Handler(this, Action);
  }
}

void TCustomForm::Activate() { RunHandler(OnActivate, this); }

void TCustomForm::Deactivate() { RunHandler(OnDeactivate, this); }

void TCustomForm::Paint() { RunHandler(OnPaint, this); }

void TCustomForm::PaintWindow(HDC DC) {
  // The canvas is bound to DC only while Paint runs, and Paint runs OnPaint.
  FCanvas->PaintOn(DC, [this] { Paint(); });
}

// ---- Messages ------------------------------------------------------------------------------------------

void TCustomForm::WMActivate(TMessage& Message) {
  // The high word of WParam is nonzero when the window is minimized.
  const bool Activating = LOWORD(Message.WParam) != WA_INACTIVE;
  // Losing the activation (to another form or another program) ends the active control's modes.
  if (!Activating) SendCancelMode(nullptr);
  SetActive(Activating);
  // When activated and not minimized, the form sets the focus itself and skips the default
  // handling.
  if (Activating && !HIWORD(Message.WParam) && HandleAllocated()) {
    SetWindowFocus();
    Message.Result = 0;
    return;
  }
  DefaultHandler(Message);
}

void TCustomForm::CreateWnd() {
  // The frame's own window must exist before its client window can be made inside it; the icon is
  // then sent to the new window.
  TWinControl::CreateWnd();
  if (FFormStyle == fsMDIForm) CreateClientWindow();
  IconChanged();
}

void TCustomForm::CreateWindowHandle(const TCreateParams& Params) {
  // Only an MDI child is made differently: its client is asked to create it with WM_MDICREATE, and
  // the parent comes from CreateParams.
  if (FFormStyle != fsMDIChild) {
    TWinControl::CreateWindowHandle(Params);
    return;
  }
  MDICREATESTRUCT Create;
  Create.szClass = Params.WinClassName;
  Create.szTitle = Params.Caption;
  Create.x = Params.X;
  Create.y = Params.Y;
  Create.cx = Params.Width;
  Create.cy = Params.Height;
  Create.style = Params.Style;
  Create.lParam = LPARAM(Params.Param);
  if (!SendMessage(Params.WndParent, WM_MDICREATE, 0, LPARAM(&Create))) FHandle = 0;
}

void TCustomForm::DestroyWindowHandle() {
  // Child windows live inside the client window, so they go before the frame's own window; the
  // client handle is cleared because its window went with the frame.
  DestroyMDIChildHandles();
  TWinControl::DestroyWindowHandle();
  FClientHandle = 0;
}

// ---- Multiple documents --------------------------------------------------------------------------------

void TCustomForm::CreateClientWindow() {
  // The client lists its children under FWindowMenu. It is put at the bottom of the z-order, so
  // the frame's other controls stay above it.
  RegisterMdiClientClass();
  CLIENTCREATESTRUCT Create;
  Create.hWindowMenu = FWindowMenu;
  const TRect R = ClientRect();
  FClientHandle = CreateWindowEx(0, MdiClientClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                 R.Left, R.Top, R.Width(), R.Height(), FHandle, 0, &Create);
  if (!FClientHandle) throw EOutOfResources("Cannot create the document client window");
  SetWindowPos(FClientHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Realign();
  // Only for the main form: children's parent client comes from the main form, so visible children
  // still without windows are updated now that a client exists.
  if (!Screen || Application->MainForm() != this) return;
  for (int I = 0; I < Screen->FormCount(); ++I) {
    TCustomForm* Form = Screen->Forms(I);
    if (Form->FFormStyle == fsMDIChild && Form->Visible() && !Form->HandleAllocated()) Form->UpdateControlState();
  }
}

// Visits forms in Screen's list that are MDI children whose window's parent is this client; Visit
// returns false to stop the scan.
template <class F> void TCustomForm::ForEachMDIChild(F Visit) const {
  if (!FClientHandle || !Screen) return;
  for (int I = 0; I < Screen->FormCount(); ++I) {
    TCustomForm* Form = Screen->Forms(I);
    if (Form->FFormStyle == fsMDIChild && Form->HandleAllocated() && GetParent(Form->FHandle) == FClientHandle)
      if (!Visit(Form)) return;
  }
}

void TCustomForm::DestroyMDIChildHandles() {
  // Handles are gathered first and destroyed after the scan has finished.
  std::vector<TCustomForm*> Children;
  ForEachMDIChild([&](TCustomForm* Child) {
    Children.push_back(Child);
    return true;
  });
  for (TCustomForm* Child : Children) Child->DestroyHandle();
}

int TCustomForm::MDIChildCount() const {
  int Count = 0;
  ForEachMDIChild([&](TCustomForm*) {
    ++Count;
    return true;
  });
  return Count;
}

TCustomForm* TCustomForm::MDIChildren(int Index) const {
  TCustomForm* Found = nullptr;
  ForEachMDIChild([&](TCustomForm* Child) {
    // Index counts down to the match: for example, Index 1 skips the first child and returns the
    // second. An out-of-range or negative Index gives nullptr.
    if (Index-- == 0) Found = Child;
    return !Found;
  });
  return Found;
}

TCustomForm* TCustomForm::ActiveMDIChild() const {
  if (!FClientHandle) return nullptr;
  // The client names its active child; a handle that maps to no form gives nullptr.
  return dynamic_cast<TCustomForm*>(FindControl(HWND(SendMessage(FClientHandle, WM_MDIGETACTIVE, 0, 0))));
}

void TCustomForm::SetWindowMenu(TMenuItem* Value) {
  if (FWindowMenu == Value) return;
  if (FWindowMenu) FWindowMenu->RemoveFreeNotification(this);
  FWindowMenu = Value;
  if (FWindowMenu) FWindowMenu->FreeNotification(this);
}

void TCustomForm::Tile() {
  // FTileMode chooses side-by-side or stacked tiling.
  if (FClientHandle)
    SendMessage(FClientHandle, WM_MDITILE, FTileMode == tbHorizontal ? MDITILE_HORIZONTAL : MDITILE_VERTICAL, 0);
}

void TCustomForm::Cascade() {
  if (FClientHandle) SendMessage(FClientHandle, WM_MDICASCADE, 0, 0);
}

void TCustomForm::ArrangeIcons() {
  if (FClientHandle) SendMessage(FClientHandle, WM_MDIICONARRANGE, 0, 0);
}

void TCustomForm::Next() {
  if (FClientHandle) SendMessage(FClientHandle, WM_MDINEXT, 0, 0);
}

void TCustomForm::Previous() {
  // A nonzero LParam makes WM_MDINEXT go to the previous child.
  if (FClientHandle) SendMessage(FClientHandle, WM_MDINEXT, 0, 1);
}

void TCustomForm::AlignControls(TControl* AControl, TRect& Rect) {
  // After aligned controls take their space, the client window fills the remaining Rect and stays
  // at the bottom.
  TWinControl::AlignControls(AControl, Rect);
  if (FClientHandle)
    SetWindowPos(FClientHandle, HWND_BOTTOM, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), SWP_NOACTIVATE);
}

void TCustomForm::MDIChildActivated() {
  SetActive(true);
  // The focus moves only when this child's top-level window is the active one, so activating a
  // child in a background frame does not take the focus.
  if (GetActiveWindow() == GetAncestor(FHandle, GA_ROOT)) SetWindowFocus();
}

void TCustomForm::DefaultHandler(TMessage& Message) {
  // MDI children and frames with a client need the system's MDI default procedures; other forms
  // use the base handling.
  if (HandleAllocated() && FFormStyle == fsMDIChild)
    Message.Result = DefMDIChildProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
  else if (HandleAllocated() && FClientHandle)
    Message.Result = DefFrameProc(FHandle, FClientHandle, Message.Msg, Message.WParam, Message.LParam);
  else
    TWinControl::DefaultHandler(Message);
}

HICON TCustomForm::IconHandle() const {
  // Falls back to the application's icon, and to 0 without an application.
  if (!FIcon->Empty()) return FIcon->Handle();
  return Application ? Application->Icon()->Handle() : 0;
}

void TCustomForm::IconChanged() {
  if (HandleAllocated()) SendMessage(Handle(), WM_SETICON, ICON_BIG, LPARAM(IconHandle()));
}

void TCustomForm::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_CLOSE:
    // Closing goes through Close, so the query and OnClose apply; result 0 keeps the default
    // destruction from running.
    Close();
    Message.Result = 0;
    return;
  case WM_ACTIVATE: WMActivate(Message); return;
  case WM_SIZE:
    // Only a shown window tells its state: the creation's WM_SIZE must not undo a state set before.
    if (Showing() && Message.WParam <= SIZE_MAXIMIZED)
      FWindowState = Message.WParam == SIZE_MINIMIZED   ? wsMinimized
                     : Message.WParam == SIZE_MAXIMIZED ? wsMaximized
                                                        : wsNormal;
    TWinControl::Dispatch(Message);
    return;
  case WM_SYSCOMMAND:
    // The low four bits of the command are masked off before the comparison. Minimizing the main
    // form minimizes the application instead.
    if ((Message.WParam & 0xFFF0) == SC_MINIMIZE && Application && Application->MainForm() == this) {
      Application->Minimize();
      Message.Result = 0;
      return;
    }
    TWinControl::Dispatch(Message);
    return;
  case WM_PAINT:
    // The flag is set only while the base class paints.
    FControlState.Include(csCustomPaint);
    TWinControl::Dispatch(Message);
    FControlState.Exclude(csCustomPaint);
    return;
  case WM_MDIACTIVATE:
    if (FFormStyle == fsMDIChild && HandleAllocated()) {
      // LParam names the child being activated and WParam the one being deactivated; the message
      // then goes on to the default MDI handling.
      if (HWND(Message.LParam) == FHandle)
        MDIChildActivated();
      else if (HWND(Message.WParam) == FHandle)
        SetActive(false);
    }
    DefaultHandler(Message);
    return;
  case CM_SHOWINGCHANGED: ShowingChanged(); return;
  case CM_DIALOGKEY: CMDialogKey(Message); return;
  case CM_ACTIVATE: Activate(); return;
  case CM_DEACTIVATE: Deactivate(); return;
  // Nothing touches the form after deletion; this case is reached through Release.
  case CM_RELEASE: delete this; return;
  case CM_ICONCHANGED:
    // Only a form without its own icon follows the application's icon.
    if (FIcon->Empty()) IconChanged();
    return;
  default: TWinControl::Dispatch(Message); return;
  }
}
