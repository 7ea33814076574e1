/*
 * Makes and owns a framed top-level window for a player, creating and destroying it on the UI
 * thread through Synchronize. The window class uses the default procedure and a black background.
 * Each window's procedure is then replaced by a callable that hands WM_CLOSE to OnClose instead of
 * closing.
 */
#include "platform/ui/winsys/VideoWindow.h"

#include "platform/base/MainThread.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/winsys/FullScreen.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"

namespace {

const String ClassName = "ZorvikVideoWindow";

bool RegisterVideoWindowClass() {
  WNDCLASS Class;
  // Repeated Create calls reuse the class that is already registered.
  if (GetClassInfo(ClassName, &Class))
    return true;
  Class = WNDCLASS {};
  Class.lpfnWndProc = DefWindowProcInstance();
  Class.lpszClassName = ClassName;
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  return RegisterClass(Class) != 0;
}

}  // namespace

std::unique_ptr<VideoWindow> VideoWindow::Create(const String& Title, TSize ClientSize, String& Error) {
  std::unique_ptr<VideoWindow> Result(new VideoWindow);
  Synchronize([&] {
    if (!RegisterVideoWindowClass()) {
      Error = "the video window's class cannot be registered";
      return;
    }
    // The window is created at the client size first; SetClientSize then grows the frame around
    // that client area.
    Result->FWnd = CreateWindowEx(0, ClassName, Title, WS_OVERLAPPEDWINDOW, 0, 0, ClientSize.cx, ClientSize.cy, 0, 0);
    if (!Result->FWnd) {
      Error = "the video window cannot be made";
      return;
    }
    // The procedure is swapped only after creation, so the creation messages reach the class's
    // default procedure.
    SetWindowLongPtr(Result->FWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&Result->FProc));
    Result->SetClientSize(ClientSize);
    Result->Centre();
    ShowWindow(Result->FWnd, SW_SHOW);
  });
  // Result itself is never null here. FWnd tells whether creation worked; on failure the object is
  // discarded and Error explains why.
  if (!Result->FWnd)
    return nullptr;
  return Result;
}

VideoWindow::VideoWindow()
    : FProc([this](HWND W, UINT Msg, WPARAM WParam, LPARAM LParam) { return Handle(W, Msg, WParam, LParam); }) {}

VideoWindow::~VideoWindow() {
  if (!FWnd)
    return;
  Synchronize([this] {
    // The window leaves full screen before it is destroyed.
    SetWindowFullScreen(FWnd, false);
    DestroyWindow(FWnd);
  });
}

void VideoWindow::SetClientSize(TSize Size) {
  // The handle, not the object: a size asked for from another thread may come after the window went.
  const auto Resize = [Wnd = FWnd, Size] {
    if (!IsWindow(Wnd) || IsWindowFullScreen(Wnd))
      return;
    TRect Outer, Client;
    GetWindowRect(Wnd, &Outer);
    GetClientRect(Wnd, &Client);
    // The frame's size is the outer size minus the client size. For example, an outer 816 x 639
    // around an 800 x 600 client, asked for 1024 x 768, becomes 1040 x 807.
    SetWindowPos(Wnd, 0, 0, 0, Outer.Width() - Client.Width() + Size.cx, Outer.Height() - Client.Height() + Size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  if (IsMainThread())
    Resize();
  else
    Queue(Resize);
}

void VideoWindow::Centre() {
  MONITORINFO Monitor;
  GetMonitorInfo(MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &Monitor);
  TRect Outer;
  GetWindowRect(FWnd, &Outer);
  const TRect& Work = Monitor.rcWork;
  // Integer halving puts any odd leftover pixel to the right of and below the window.
  SetWindowPos(FWnd, 0, Work.Left + (Work.Width() - Outer.Width()) / 2, Work.Top + (Work.Height() - Outer.Height()) / 2, 0,
               0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT VideoWindow::Handle(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // WM_CLOSE is never passed on, so DefWindowProc does not destroy the window; only the destructor
  // does.
  if (Msg == WM_CLOSE) {
    if (OnClose)
      OnClose();
    return 0;
  }
  return DefWindowProc(Wnd, Msg, WParam, LParam);
}
