#include "platform/ui/winsys/FullScreen.h"

#include <map>

#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"

namespace {

/// What a window in full screen goes back to.
struct TWindowedState {
  HWND Parent;  // 0 for a top-level window
  DWORD Style;
  DWORD ExStyle;
  TRect Rect;  // in the parent's client coordinates, or the screen's
};

/// The windowed states by window. A window is in full screen while it carries the mark: a state left by a
/// window destroyed in full screen is never taken for a later window given the same handle.
std::map<HWND, TWindowedState>& WindowedStates() {
  static std::map<HWND, TWindowedState> States;
  return States;
}

const String FullScreenMark = "ZorvikFullScreen";

constexpr DWORD FrameStyles = WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZE | WS_MAXIMIZE;
constexpr DWORD FrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

void Enter(HWND Wnd) {
  TWindowedState State { 0, DWORD(GetWindowLong(Wnd, GWL_STYLE)), DWORD(GetWindowLong(Wnd, GWL_EXSTYLE)), {} };
  GetWindowRect(Wnd, &State.Rect);
  if (State.Style & WS_CHILD) {
    State.Parent = GetParent(Wnd);
    MapWindowPoints(0, State.Parent, &State.Rect);
  }
  MONITORINFO Monitor;
  GetMonitorInfo(MonitorFromWindow(Wnd, MONITOR_DEFAULTTONEAREST), &Monitor);
  WindowedStates()[Wnd] = State;
  SetProp(Wnd, FullScreenMark, 1);
  SetWindowLong(Wnd, GWL_STYLE, (State.Style & ~FrameStyles) | WS_POPUP);
  SetWindowLong(Wnd, GWL_EXSTYLE, State.ExStyle & ~FrameExStyles);
  if (State.Parent) SetParent(Wnd, 0);
  const TRect& R = Monitor.rcMonitor;
  SetWindowPos(Wnd, HWND_TOPMOST, R.Left, R.Top, R.Width(), R.Height(), SWP_FRAMECHANGED);
}

void Leave(HWND Wnd, const TWindowedState& AState) {
  if (AState.Parent) SetWindowPos(Wnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowLong(Wnd, GWL_STYLE, AState.Style);
  SetWindowLong(Wnd, GWL_EXSTYLE, AState.ExStyle);
  if (AState.Parent) SetParent(Wnd, AState.Parent);
  const TRect& R = AState.Rect;
  SetWindowPos(Wnd, AState.Parent ? HWND_TOP : (AState.ExStyle & WS_EX_TOPMOST ? HWND_TOPMOST : HWND_NOTOPMOST),
               R.Left, R.Top, R.Width(), R.Height(), SWP_FRAMECHANGED);
}

}  // namespace

bool SetWindowFullScreen(HWND Wnd, bool On) {
  if (!IsWindow(Wnd))
    return false;
  if (On == IsWindowFullScreen(Wnd))
    return true;
  if (On) {
    Enter(Wnd);
    return true;
  }
  RemoveProp(Wnd, FullScreenMark);
  const auto It = WindowedStates().find(Wnd);
  const TWindowedState State = It->second;
  WindowedStates().erase(It);
  Leave(Wnd, State);
  return true;
}

bool IsWindowFullScreen(HWND Wnd) { return IsWindow(Wnd) && GetProp(Wnd, FullScreenMark) != 0; }
