// Placement: z-order, SetWindowPos and its messages, showing and window states, coordinates.
#include <algorithm>

#include "platform/gdi/Capabilities.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowSystem.h"
#include "platform/ui/winsys/WindowSystemOps.h"

namespace {

WindowSystem& WS() { return WindowSystem::Get(); }

constexpr int MaxCoordinate = 32767;  // messages carry coordinates in 16 bits

// Topmost windows come first among the desktop's children, so this count is also the index where
// the normal band starts.
size_t TopmostCount(const std::vector<Window*>& Siblings) {
  return size_t(std::count_if(Siblings.begin(), Siblings.end(), [](const Window* S) { return (S->ExStyle & WS_EX_TOPMOST) != 0; }));
}

/// Moves the windows W owns (and theirs) directly above W, keeping their order, when in W's band.
void RaiseOwned(Window& W) {
  auto& S = W.Parent->Children;
  std::vector<Window*> Owned;
  std::vector<HWND> Owners { W.Handle };
  // Owners grows while the loop runs, so windows owned by owned windows are collected as well. The
  // duplicate check stops a window from being collected twice, and owned windows in the other
  // topmost band are left where they are.
  for (size_t I = 0; I < Owners.size(); ++I)
    for (Window* T : S)
      if (T->Owner == Owners[I] && T != &W && std::find(Owned.begin(), Owned.end(), T) == Owned.end() &&
          (T->ExStyle & WS_EX_TOPMOST) == (W.ExStyle & WS_EX_TOPMOST)) {
        Owned.push_back(T);
        Owners.push_back(T->Handle);
      }
  if (Owned.empty())
    return;
  // The collected windows keep their present relative order. They are removed and put back as one
  // block just before W, which places them above W because index 0 is topmost.
  std::vector<Window*> Ordered;
  for (Window* T : S)
    if (std::find(Owned.begin(), Owned.end(), T) != Owned.end())
      Ordered.push_back(T);
  std::erase_if(S, [&](Window* T) { return std::find(Owned.begin(), Owned.end(), T) != Owned.end(); });
  S.insert(std::find(S.begin(), S.end(), &W), Ordered.begin(), Ordered.end());
}

/// Applies a z-order request; true when the order changed.
bool Reorder(Window& W, HWND InsertAfter, UINT Flags) {
  auto& S = W.Parent->Children;
  // Clearing topmost on a window that is not topmost changes nothing and leaves the order
  // untouched.
  if (W.IsTopLevel() && InsertAfter == HWND_NOTOPMOST && !(W.ExStyle & WS_EX_TOPMOST))
    return false;
  // The old order and extended style are kept so that only a real change is reported to the
  // presenter.
  const std::vector<Window*> Before = S;
  const DWORD ExBefore = W.ExStyle;
  // LinkWindow may set or clear WS_EX_TOPMOST, so the style is compared as well as the order.
  UnlinkWindow(W);
  LinkWindow(W, InsertAfter);
  if (W.IsTopLevel() && !(Flags & SWP_NOOWNERZORDER))
    RaiseOwned(W);
  const bool Changed = S != Before || W.ExStyle != ExBefore;
  if (Changed && W.IsTopLevel())
    if (IPresenter* P = WS().Presenter())
      P->ZOrderChanged();
  return Changed;
}

TRect ScreenBounds() {
  TRect R;
  for (const TMonitorArea& M : PlatformCapabilities().Monitors) {
    const TRect& B = M.Bounds;
    // The first monitor seeds the union because the starting rectangle is empty. With no monitors
    // the result stays empty.
    if (R.Width() == 0 && R.Height() == 0)
      R = B;
    else
      R = { std::min(R.Left, B.Left), std::min(R.Top, B.Top), std::max(R.Right, B.Right), std::max(R.Bottom, B.Bottom) };
  }
  return R;
}

bool SetWindowPosImpl(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags, bool ForceSize);

/// Goes to a window state (0, WS_MINIMIZE or WS_MAXIMIZE), showing the window when ShowFlags says so.
void ChangeState(HWND Wnd, DWORD NewState, UINT ShowFlags) {
  Window* W = WS().Find(Wnd);
  const DWORD Old = W->Style & (WS_MINIMIZE | WS_MAXIMIZE);
  // In the same state only the show flags are applied, with no move, size or z-order change.
  if (Old == NewState) {
    SetWindowPosImpl(Wnd, 0, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | ShowFlags, false);
    return;
  }
  // RestoreRect is saved only when leaving the normal state, so going from maximized to minimized
  // keeps the normal placement.
  if (Old == 0)
    W->RestoreRect = W->Rect;
  // This is set only when going from maximized to minimized; SW_RESTORE in ShowWindow reads it.
  W->RestoreMaximized = NewState == WS_MINIMIZE && Old == WS_MAXIMIZE;
  W->Style = (W->Style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | NewState;
  if (W->IsTopLevel())
    if (IPresenter* P = WS().Presenter())
      P->WindowStateChanged(Wnd);
  TRect Target = W->Rect;
  if (NewState == WS_MAXIMIZE) {
    const MINMAXINFO Info = QueryMinMaxInfo(Wnd);
    Target = Bounds(Info.ptMaxPosition.X, Info.ptMaxPosition.Y, Info.ptMaxSize.X, Info.ptMaxSize.Y);
  } else if (NewState == 0) {
    Target = W->RestoreRect;
  }
  // QueryMinMaxInfo and the presenter call may run window code, so the window is looked up again.
  if (!WS().Find(Wnd))
    return;
  // ForceSize keeps SWP_NOCLIENTSIZE out of WM_WINDOWPOSCHANGED even when the rectangle does not
  // change.
  SetWindowPosImpl(Wnd, 0, Target.Left, Target.Top, Target.Width(), Target.Height(),
                   SWP_NOZORDER | SWP_FRAMECHANGED | ShowFlags, true);
  // Minimizing takes input away from the window and hides its owned popups. Coming back from
  // minimized shows again the popups that were hidden with it.
  if (NewState == WS_MINIMIZE) {
    if (IInputLayer* Input = WS().InputLayer())
      Input->WindowHidden(Wnd);
    ShowOwnedPopups(Wnd, false);
  } else if (Old == WS_MINIMIZE) {
    ShowOwnedPopups(Wnd, true);
  }
}

void RepaintAfterMove(Window& W, const Region& OldShape, bool WasShown, const TRect& OldClient, bool Moved,
                      bool Sized, UINT Flags, bool ZChanged) {
  const bool Shown = WindowSystem::IsShown(W);
  Window& Parent = *W.Parent;
  // Only a window whose parent is not the desktop exposes part of its parent: the old shape minus
  // the new one, or all of the old shape if the window is now hidden.
  if (WasShown && !Parent.IsDesktop()) {
    const Region Exposed = Shown ? OldShape.Subtract(ShapeInParent(W)) : OldShape;
    if (!Exposed.Empty())
      InvalidateArea(Parent, Exposed, true, true, true, false);
  }
  if (!Shown)
    return;
  const bool Child = !W.IsTopLevel();
  const UINT ClassStyle = W.Class->Def.style;
  // The whole client area is repainted when the window is shown, when a child moves or changes
  // z-order, or when a CS_HREDRAW or CS_VREDRAW class changed that dimension.
  const bool Whole = (Flags & SWP_SHOWWINDOW) || (Moved && Child) || (ZChanged && Child) ||
                     (Sized && (((ClassStyle & CS_HREDRAW) && OldClient.Width() != W.Client.Width()) ||
                                ((ClassStyle & CS_VREDRAW) && OldClient.Height() != W.Client.Height())));
  if (Whole)
    InvalidateArea(W, ClientArea(W), true, true, true, true);
  else if (Sized || (Flags & SWP_FRAMECHANGED)) {
    Region Fresh = ClientArea(W);
    // When the client's top-left stays put, only the uncovered part is invalidated. For example,
    // growing from 200 x 100 to 300 x 100 invalidates x 200 to 300.
    if (OldClient.TopLeft() == W.Client.TopLeft())
      Fresh = Fresh.Subtract(Region(Rect(0, 0, OldClient.Width(), OldClient.Height())));
    InvalidateArea(W, Fresh, true, true, false, true);
  }
}

bool SetWindowPosImpl(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags, bool ForceSize) {
  Window* W = WS().Find(Wnd);
  if (!W || W->IsDesktop())
    return false;
  const TRect Old = W->Rect;
  // The flags replace the ignored arguments with values from the current rectangle.
  if (Flags & SWP_NOSIZE) {
    Width = Old.Width();
    Height = Old.Height();
  }
  if (Flags & SWP_NOMOVE) {
    X = Old.Left;
    Y = Old.Top;
  }
  // Asking to show and hide at once means show. Then the request that matches the current
  // visibility is dropped, so showing a visible window or hiding a hidden one does nothing.
  if ((Flags & SWP_SHOWWINDOW) && (Flags & SWP_HIDEWINDOW))
    Flags &= ~SWP_HIDEWINDOW;
  Flags &= (W->Style & WS_VISIBLE) ? ~SWP_SHOWWINDOW : ~SWP_HIDEWINDOW;
  // Only the size is clamped. WM_GETMINMAXINFO runs window code, so the record is looked up again.
  if (!(Flags & SWP_NOSIZE) && UsesMinMaxInfo(*W)) {
    const TRect Clamped = ClampToTrackSize(Wnd, Bounds(X, Y, Width, Height));
    Width = Clamped.Width();
    Height = Clamped.Height();
    if (!(W = WS().Find(Wnd)))
      return false;
  }
  // Negative sizes reach the window as 0.
  WINDOWPOS Pos { Wnd, InsertAfter, X, Y, std::max(Width, 0), std::max(Height, 0), Flags };
  if (!(Flags & SWP_NOSENDCHANGING)) {
    SendMessage(Wnd, WM_WINDOWPOSCHANGING, 0, LPARAM(&Pos));
    if (!(W = WS().Find(Wnd)))
      return false;
  }
  // The window may change the position, size or flags in WM_WINDOWPOSCHANGING, and its answer is
  // what gets applied.
  Flags = Pos.flags;
  const TRect New = Bounds(Flags & SWP_NOMOVE ? Old.Left : Pos.x, Flags & SWP_NOMOVE ? Old.Top : Pos.y,
                           Flags & SWP_NOSIZE ? Old.Width() : std::max(Pos.cx, 0),
                           Flags & SWP_NOSIZE ? Old.Height() : std::max(Pos.cy, 0));
  const bool Moved = New.TopLeft() != Old.TopLeft();
  const bool Sized = New.Width() != Old.Width() || New.Height() != Old.Height();
  const TRect OldClient = W->Client;
  // WM_NCCALCSIZE runs with the new rectangle before Rect changes, so W->Client is already fresh
  // when Rect is set.
  if (Sized || (Flags & SWP_FRAMECHANGED)) {
    if (!RecalcClientArea(Wnd, New, Old, &Pos))
      return false;
    W = WS().Find(Wnd);
  }
  // The old shape and visibility are read before Rect changes, for RepaintAfterMove.
  const Region OldShape = ShapeInParent(*W);
  const bool WasShown = WindowSystem::IsShown(*W);
  W->Rect = New;
  // While the window is minimized or maximized, RestoreRect keeps the placement to return to.
  if (!(W->Style & (WS_MINIMIZE | WS_MAXIMIZE)))
    W->RestoreRect = New;
  const bool ZChanged = !(Flags & SWP_NOZORDER) && Reorder(*W, Pos.hwndInsertAfter, Flags);
  if (Flags & SWP_SHOWWINDOW)
    W->Style |= WS_VISIBLE;
  if (Flags & SWP_HIDEWINDOW)
    W->Style &= ~WS_VISIBLE;
  const bool TopLevel = W->IsTopLevel();
  if (TopLevel && Sized)
    ResizeBacking(*W);
  if (!(Flags & SWP_NOREDRAW))
    RepaintAfterMove(*W, OldShape, WasShown, OldClient, Moved, Sized, Flags, ZChanged);
  if (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
    WS().PaintMayBePending();

  // Activation is asked only for a shown top-level window that lacks SWP_NOACTIVATE and
  // WS_EX_NOACTIVATE.
  const bool Activate = !(Flags & SWP_NOACTIVATE) && !(W->ExStyle & WS_EX_NOACTIVATE);
  if (TopLevel)
    if (IPresenter* P = WS().Presenter()) {
      if (Moved || Sized)
        P->WindowMoved(Wnd);
      if (Flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW))
        P->WindowVisibilityChanged(Wnd, Activate);
    }
  if (IInputLayer* Input = WS().InputLayer()) {
    if (Flags & SWP_HIDEWINDOW)
      Input->WindowHidden(Wnd);
    else if (TopLevel && Activate && WindowSystem::IsShown(*W))
      Input->ActivateRequested(Wnd);
  }
  // The presenter or the input layer may destroy the window. The move still counts as done, and no
  // WM_WINDOWPOSCHANGED is sent.
  if (!(W = WS().Find(Wnd)))
    return true;

  // For example, a window moved from (10, 10) to (20, 10) with a client offset of (8, 30) has
  // client origins (18, 40) and (28, 40), so SWP_NOCLIENTMOVE stays off.
  const TPoint OldClientPos { Old.Left + OldClient.Left, Old.Top + OldClient.Top };
  const TPoint NewClientPos { W->Rect.Left + W->Client.Left, W->Rect.Top + W->Client.Top };
  const bool ClientSized = OldClient.Width() != W->Client.Width() || OldClient.Height() != W->Client.Height();
  Pos.x = W->Rect.Left;
  Pos.y = W->Rect.Top;
  Pos.cx = W->Rect.Width();
  Pos.cy = W->Rect.Height();
  // The flags the window gets describe what actually changed, added to the flags that were
  // applied.
  Pos.flags = Flags | (Moved ? 0 : SWP_NOMOVE) | (Sized ? 0 : SWP_NOSIZE) |
              (NewClientPos != OldClientPos ? 0 : SWP_NOCLIENTMOVE) | (ClientSized || ForceSize ? 0 : SWP_NOCLIENTSIZE);
  SendMessage(Wnd, WM_WINDOWPOSCHANGED, 0, LPARAM(&Pos));
  return true;
}

}  // namespace

// ---- Tree links ----------------------------------------------------------------------------------------

void UnlinkWindow(Window& W) {
  if (W.Parent)
    std::erase(W.Parent->Children, &W);
}

void LinkWindow(Window& W, HWND InsertAfter) {
  auto& S = W.Parent->Children;
  // For a child, HWND_BOTTOM appends it, a named sibling puts it after that sibling, and HWND_TOP,
  // the topmost codes or a missing sibling put it first.
  if (!W.IsTopLevel()) {
    auto At = S.begin();
    if (InsertAfter == HWND_BOTTOM)
      At = S.end();
    else if (InsertAfter != HWND_TOP && InsertAfter != HWND_TOPMOST && InsertAfter != HWND_NOTOPMOST) {
      const auto It = std::find_if(S.begin(), S.end(), [&](const Window* C) { return C->Handle == InsertAfter; });
      if (It != S.end())
        At = std::next(It);
    }
    S.insert(At, &W);
    return;
  }
  // HWND_TOPMOST joins the topmost band and HWND_NOTOPMOST or HWND_BOTTOM leaves it; any other
  // value keeps the current band.
  if (InsertAfter == HWND_TOPMOST)
    W.ExStyle |= WS_EX_TOPMOST;
  else if (InsertAfter == HWND_NOTOPMOST || InsertAfter == HWND_BOTTOM)
    W.ExStyle &= ~WS_EX_TOPMOST;
  // W is not counted when it was unlinked first, as Reorder does.
  const size_t Band = TopmostCount(S);
  const bool Topmost = (W.ExStyle & WS_EX_TOPMOST) != 0;
  size_t Index = Topmost ? 0 : Band;
  if (InsertAfter == HWND_BOTTOM) {
    Index = S.size();
  } else if (InsertAfter != HWND_TOP && InsertAfter != HWND_TOPMOST && InsertAfter != HWND_NOTOPMOST) {
    const auto It = std::find_if(S.begin(), S.end(), [&](const Window* C) { return C->Handle == InsertAfter; });
    if (It != S.end())
      Index = Topmost ? std::min(size_t(It - S.begin()) + 1, Band) : std::max(size_t(It - S.begin()) + 1, Band);
  }
  S.insert(S.begin() + std::ptrdiff_t(Index), &W);
}

// ---- Sizes ---------------------------------------------------------------------------------------------

bool UsesMinMaxInfo(const Window& W) { return W.IsTopLevel() || (W.Style & WS_THICKFRAME); }

MINMAXINFO QueryMinMaxInfo(HWND Wnd) {
  MINMAXINFO Info;
  Window* W = WS().Find(Wnd);
  if (!W)
    return Info;
  TRect Work;
  if (W->IsTopLevel()) {
    const auto& Monitors = PlatformCapabilities().Monitors;
    // The monitor handle is used as a one-based index into the capability list. A handle out of
    // range falls back to the desktop's rectangle.
    const size_t Index = size_t(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST)) - 1;
    Work = Index < Monitors.size() ? Monitors[Index].WorkArea : WS().Desktop().Rect;
  } else {
    // A child maximizes into its parent's client area, with the origin at 0, 0.
    Work = Rect(0, 0, W->Parent->Client.Width(), W->Parent->Client.Height());
  }
  Info.ptMaxSize = { Work.Width(), Work.Height() };
  Info.ptMaxPosition = Work.TopLeft();
  const TRect Screen = ScreenBounds();
  // The track limit is at least 32767 on each axis, and larger only when the monitors together
  // span more.
  Info.ptMaxTrackSize = { std::max(MaxCoordinate, Screen.Width()), std::max(MaxCoordinate, Screen.Height()) };
  SendMessage(Wnd, WM_GETMINMAXINFO, 0, LPARAM(&Info));
  return Info;
}

TRect ClampToTrackSize(HWND Wnd, TRect R) {
  const MINMAXINFO Info = QueryMinMaxInfo(Wnd);
  // The maximum is raised to the minimum when a window asks for a minimum above it, so std::clamp
  // never gets a lower bound above the upper bound.
  const int MaxW = std::max(Info.ptMaxTrackSize.X, Info.ptMinTrackSize.X);
  const int MaxH = std::max(Info.ptMaxTrackSize.Y, Info.ptMinTrackSize.Y);
  return Bounds(R.Left, R.Top, std::clamp(R.Width(), Info.ptMinTrackSize.X, MaxW),
                std::clamp(R.Height(), Info.ptMinTrackSize.Y, MaxH));
}

bool RecalcClientArea(HWND Wnd, const TRect& NewRect, const TRect& OldRect, WINDOWPOS* Pos) {
  Window* W = WS().Find(Wnd);
  if (!W)
    return false;
  NCCALCSIZE_PARAMS Params;
  Params.rgrc[0] = NewRect;
  Params.rgrc[1] = OldRect;
  // The old client rectangle in parent coordinates is the old window origin plus the client
  // offset.
  Params.rgrc[2] = Bounds(OldRect.Left + W->Client.Left, OldRect.Top + W->Client.Top, W->Client.Width(), W->Client.Height());
  Params.lppos = Pos;
  SendMessage(Wnd, WM_NCCALCSIZE, 1, LPARAM(&Params));
  if (!(W = WS().Find(Wnd)))
    return false;
  // An answer outside the window rectangle is cut back to it.
  const int Width = NewRect.Width(), Height = NewRect.Height();
  const TRect& A = Params.rgrc[0];
  const int Left = std::clamp(A.Left - NewRect.Left, 0, Width);
  const int Top = std::clamp(A.Top - NewRect.Top, 0, Height);
  // The client is stored in window coordinates. For example, a new rectangle (100, 100, 900, 700)
  // and an answer of (108, 130, 1000, 692) give the client (8, 30, 800, 592).
  W->Client = { Left, Top, std::clamp(A.Right - NewRect.Left, Left, Width), std::clamp(A.Bottom - NewRect.Top, Top, Height) };
  return true;
}

WPARAM SizeType(const Window& W) {
  // Minimized takes precedence over maximized.
  if (W.Style & WS_MINIMIZE)
    return SIZE_MINIMIZED;
  return (W.Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

// ---- Placement calls -----------------------------------------------------------------------------------

bool SetWindowPos(HWND Wnd, HWND InsertAfter, int X, int Y, int Width, int Height, UINT Flags) {
  return SetWindowPosImpl(Wnd, InsertAfter, X, Y, Width, Height, Flags, false);
}

bool MoveWindow(HWND Wnd, int X, int Y, int Width, int Height, bool Repaint) {
  // Passing false for Repaint adds SWP_NOREDRAW, which skips RepaintAfterMove.
  return SetWindowPos(Wnd, 0, X, Y, Width, Height, SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0 : SWP_NOREDRAW));
}

// No SWP_NOACTIVATE is given, so a top-level window may also be activated.
bool BringWindowToTop(HWND Wnd) { return SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

bool ShowWindow(HWND Wnd, int Command) {
  Window* W = WS().Find(Wnd);
  if (!W || W->IsDesktop())
    return false;
  const bool WasVisible = (W->Style & WS_VISIBLE) != 0;
  // Hiding a hidden window returns false. Otherwise WM_SHOWWINDOW comes before the style changes,
  // and the result is the earlier visibility.
  if (Command == SW_HIDE) {
    if (!WasVisible)
      return false;
    SendMessage(Wnd, WM_SHOWWINDOW, 0, 0);
    SetWindowPos(Wnd, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
  }
  // SW_SHOW and SW_SHOWNA keep the current state.
  DWORD State = W->Style & (WS_MINIMIZE | WS_MAXIMIZE);
  UINT Flags = SWP_SHOWWINDOW;
  switch (Command) {
  case SW_MINIMIZE:
  case SW_SHOWMINNOACTIVE:
  case SW_SHOWMINIMIZED:
    State = WS_MINIMIZE;
    Flags |= SWP_NOACTIVATE;
    break;
  case SW_SHOWMAXIMIZED:
    State = WS_MAXIMIZE;
    break;
  case SW_RESTORE:
    // A restore from a minimize that came from maximized returns to maximized; every other restore
    // returns to normal.
    State = (State == WS_MINIMIZE && W->RestoreMaximized) ? WS_MAXIMIZE : 0;
    break;
  case SW_SHOWNOACTIVATE:
    State = 0;
    Flags |= SWP_NOACTIVATE;
    break;
  case SW_SHOWNA:
    Flags |= SWP_NOACTIVATE;
    break;
  case SW_SHOW:
    break;
  default:  // SW_SHOWNORMAL, SW_SHOWDEFAULT
    State = 0;
    break;
  }
  if (!WasVisible) {
    // WM_SHOWWINDOW is sent only when the window becomes visible, and the window may destroy
    // itself while handling it.
    SendMessage(Wnd, WM_SHOWWINDOW, 1, 0);
    if (!WS().Find(Wnd))
      return false;
  }
  ChangeState(Wnd, State, Flags);
  return WasVisible;
}

bool ShowOwnedPopups(HWND Owner, bool Show) {
  if (!WS().Find(Owner))
    return false;
  std::vector<HWND> Owned;
  // Handles are collected first because showing and hiding send messages that may change the list;
  // each handle is looked up again.
  for (const Window* T : WS().TopLevelWindows())
    if (T->Owner == Owner)
      Owned.push_back(T->Handle);
  for (HWND H : Owned) {
    Window* T = WS().Find(H);
    if (!T)
      continue;
    const bool Visible = (T->Style & WS_VISIBLE) != 0;
    if (!Show && Visible) {
      SendMessage(H, WM_SHOWWINDOW, 0, SW_PARENTCLOSING);
      SetWindowPos(H, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if ((T = WS().Find(H)))
        T->HiddenWithOwner = true;
    } else if (Show && !Visible && T->HiddenWithOwner) {
      T->HiddenWithOwner = false;
      SendMessage(H, WM_SHOWWINDOW, 1, SW_PARENTOPENING);
      SetWindowPos(H, 0, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return true;
}

// ---- Coordinates ---------------------------------------------------------------------------------------

bool GetWindowRect(HWND Wnd, TRect* R) {
  const Window* W = WS().Find(Wnd);
  if (!W || !R)
    return false;
  const TPoint O = WindowSystem::ScreenOrigin(*W);
  *R = Bounds(O.X, O.Y, W->Rect.Width(), W->Rect.Height());
  return true;
}

bool GetClientRect(HWND Wnd, TRect* R) {
  const Window* W = WS().Find(Wnd);
  if (!W || !R)
    return false;
  *R = Rect(0, 0, W->Client.Width(), W->Client.Height());
  return true;
}

namespace {

bool ClientOrigin(HWND Wnd, TPoint& Origin) {
  // A null handle stands for the screen, with the origin at 0, 0. MapWindowPoints allows it;
  // ClientToScreen and ScreenToClient refuse null first.
  if (!Wnd) {
    Origin = {};
    return true;
  }
  const Window* W = WS().Find(Wnd);
  if (!W)
    return false;
  Origin = WindowSystem::ClientScreenOrigin(*W);
  return true;
}

}  // namespace

bool ClientToScreen(HWND Wnd, TPoint* P) {
  TPoint O;
  if (!Wnd || !P || !ClientOrigin(Wnd, O))
    return false;
  P->X += O.X;
  P->Y += O.Y;
  return true;
}

bool ScreenToClient(HWND Wnd, TPoint* P) {
  TPoint O;
  if (!Wnd || !P || !ClientOrigin(Wnd, O))
    return false;
  P->X -= O.X;
  P->Y -= O.Y;
  return true;
}

int MapWindowPoints(HWND From, HWND To, TPoint* Points, UINT Count) {
  TPoint A, B;
  if (!ClientOrigin(From, A) || !ClientOrigin(To, B))
    return 0;
  // For example, From's client at screen (100, 50) and To's at (40, 20) add (60, 30) to every
  // point. The result packs DX into the low word and DY into the high word.
  const int DX = A.X - B.X, DY = A.Y - B.Y;
  for (UINT I = 0; I < Count; ++I) {
    Points[I].X += DX;
    Points[I].Y += DY;
  }
  return int(MAKELONG(Word(DX), Word(DY)));
}

int MapWindowPoints(HWND From, HWND To, TRect* R) {
  // Both corners are mapped, so the rectangle keeps its size.
  TPoint Corners[2] = { R->TopLeft(), R->BottomRight() };
  const int Result = MapWindowPoints(From, To, Corners, 2);
  *R = { Corners[0].X, Corners[0].Y, Corners[1].X, Corners[1].Y };
  return Result;
}

// ---- State ---------------------------------------------------------------------------------------------

bool EnableWindow(HWND Wnd, bool Enable) {
  Window* W = WS().Find(Wnd);
  if (!W)
    return false;
  const bool WasDisabled = (W->Style & WS_DISABLED) != 0;
  // Nothing changes when the window is already in the asked state. Either way the result is the
  // earlier disabled state.
  if (Enable == !WasDisabled)
    return WasDisabled;
  if (!Enable) {
    // WM_CANCELMODE is sent before the style changes, and the window may be gone after it.
    SendMessage(Wnd, WM_CANCELMODE, 0, 0);
    if (!(W = WS().Find(Wnd)))
      return WasDisabled;
    W->Style |= WS_DISABLED;
    if (IInputLayer* Input = WS().InputLayer())
      Input->WindowDisabled(Wnd);
  } else {
    W->Style &= ~WS_DISABLED;
    // Enabling drops the modal holder, whatever call enabled the window.
    W->ModalHolder = 0;
  }
  SendMessage(Wnd, WM_ENABLE, Enable ? 1 : 0, 0);
  return WasDisabled;
}

bool HoldForModal(HWND Wnd, HWND Modal) {
  const bool WasDisabled = EnableWindow(Wnd, false);
  // The holder is recorded for a disabled top-level window, including one that was disabled before
  // this call.
  if (Window* W = WS().Find(Wnd); W && W->IsTopLevel() && (W->Style & WS_DISABLED))
    W->ModalHolder = Modal;
  return WasDisabled;
}

bool IsWindowEnabled(HWND Wnd) {
  const Window* W = WS().Find(Wnd);
  return W && !(W->Style & WS_DISABLED);
}

bool IsWindowVisible(HWND Wnd) {
  const Window* W = WS().Find(Wnd);
  return W && WindowSystem::IsShown(*W);
}

bool IsIconic(HWND Wnd) {
  const Window* W = WS().Find(Wnd);
  return W && (W->Style & WS_MINIMIZE);
}

bool IsZoomed(HWND Wnd) {
  const Window* W = WS().Find(Wnd);
  return W && (W->Style & WS_MAXIMIZE);
}
