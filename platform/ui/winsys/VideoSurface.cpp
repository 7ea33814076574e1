/*
 * Binds a player's picture to an existing window by replacing the window's procedure with one that
 * paints a back buffer and reports size changes, exposures, focus changes and mouse presses to the
 * listener. Bind installs that procedure on the UI thread and records the surface in a
 * process-wide slot, so only one surface is bound at a time. The destructor puts back the saved
 * procedure and frees the slot. Producers write the buffer between Lock and Unlock under a
 * recursive mutex. WM_PAINT only tries that mutex; when it is busy, the paint marks a repaint
 * owed, and Unlock turns that mark into a fresh invalidation.
 */
#include "platform/ui/winsys/VideoSurface.h"

#include <algorithm>

#include "platform/base/MainThread.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/winsys/FullScreen.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowSystem.h"

namespace {

// Guards Bound. It is taken inside Bind's UI-thread work and in the destructor, so two binds
// cannot both find the slot empty.
std::mutex BoundLock;
/// The surface bound now, if any.
VideoSurface* Bound = nullptr;

/// Runs Proc on the UI thread (at once when already there).
void OnUiThread(const std::function<void()>& Proc) {
  if (IsMainThread())
    Proc();
  else
    Synchronize(Proc);
}

}  // namespace

std::unique_ptr<VideoSurface> VideoSurface::Bind(HWND Wnd, String& Error) {
  std::unique_ptr<VideoSurface> Result;
  // Result and Error are filled through references from inside the UI-thread call. On either
  // failure Result stays null, and Bind returns null.
  OnUiThread([&] {
    if (!IsWindow(Wnd)) {
      Error = "no such window";
      return;
    }
    std::lock_guard<std::mutex> Guard(BoundLock);
    // The slot stays taken until the destructor runs, even after the window's WM_DESTROY has
    // detached the surface.
    if (Bound) {
      Error = "another player shows its video already";
      return;
    }
    Result.reset(new VideoSurface(Wnd));
    Bound = Result.get();
    // Attach reads the client size and then swaps in FProc, saving the old procedure that Handle
    // forwards to.
    Result->Attach();
  });
  return Result;
}

VideoSurface::VideoSurface(HWND Wnd)
    : FWnd(Wnd), FProc([this](HWND W, UINT Msg, WPARAM WParam, LPARAM LParam) {
        return Handle(W, Msg, WParam, LParam);
      }) {}

VideoSurface::~VideoSurface() {
  OnUiThread([this] {
    // Leaving full screen resizes the window: its notice would reach a listener going away.
    OnEvent = nullptr;
    Detach();
  });
  // The slot is freed only after Detach, so no other Bind can attach while this surface still
  // holds the window's procedure.
  std::lock_guard<std::mutex> Guard(BoundLock);
  if (Bound == this)
    Bound = nullptr;
}

void VideoSurface::Attach() {
  TRect Client;
  GetClientRect(FWnd, &Client);
  FClientSize = { Client.Width(), Client.Height() };
  // The old procedure is kept both for forwarding messages and for restoring in Detach.
  FPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtr(FWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&FProc)));
  FAttached = true;
}

void VideoSurface::Detach() {
  if (!FAttached)
    return;
  // The flag is cleared first so that a second call does nothing (WM_DESTROY first, then the
  // destructor). A window that is already gone has no procedure to restore.
  FAttached = false;
  if (!IsWindow(FWnd))
    return;
  // exchange tests and clears the flag in one step, so full screen is left at most once.
  if (FFullScreen.exchange(false))
    SetWindowFullScreen(FWnd, false);
  SetWindowLongPtr(FWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(FPrevious));
  // The window is invalidated with erase so that its own painting replaces the last picture.
  InvalidateRect(FWnd, nullptr, true);
}

TSize VideoSurface::ClientSize() const {
  std::lock_guard<std::recursive_mutex> Guard(FLock);
  return FClientSize;
}

void VideoSurface::SetMode(int Width, int Height) {
  {
    std::lock_guard<std::recursive_mutex> Guard(FLock);
    // A width or height of zero or less drops the buffer, e.g. SetMode(640, 0) leaves Mode() at 0
    // x 0. Every pixel of a new buffer starts opaque black.
    FBuffer = Width > 0 && Height > 0 ? std::make_unique<Surface>(Width, Height, SurfaceFormat::Bgra32) : nullptr;
    if (FBuffer)
      for (int Y = 0; Y < Height; ++Y)
        std::fill_n(FBuffer->Row32(Y), Width, 0xFF000000u);
  }
  // The window is invalidated outside the lock and through InvalidateOwn, so this repaint is the
  // surface's own and is not told as an exposure.
  InvalidateOwn(FWnd, nullptr);
}

TSize VideoSurface::Mode() const {
  std::lock_guard<std::recursive_mutex> Guard(FLock);
  return FBuffer ? TSize { FBuffer->Width(), FBuffer->Height() } : TSize {};
}

Surface* VideoSurface::Lock() {
  // Returns with the mutex still held, even when the buffer is null, and the caller must call
  // Unlock on the same thread. Because the mutex is recursive, SetMode, Fill and Mode may be
  // called while holding it.
  FLock.lock();
  return FBuffer.get();
}

void VideoSurface::Unlock() {
  FLock.unlock();
  // The flag is read after the mutex is released. A paint that lost its try_lock earlier is
  // repainted here; a later paint finds the mutex free.
  if (FRepaintOwed.exchange(false))
    InvalidateOwn(FWnd, nullptr);
}

void VideoSurface::Fill(const TRect& R, TColor Color) {
  std::lock_guard<std::recursive_mutex> Guard(FLock);
  if (!FBuffer)
    return;
  const TColor RGBColor = ColorToRGB(Color);
  // The colour is packed as opaque BGRA with red in bits 16 to 23, e.g. pure red becomes
  // 0xFFFF0000.
  const uint32_t Pixel = 0xFF000000u | (uint32_t(GetRValue(RGBColor)) << 16) | (uint32_t(GetGValue(RGBColor)) << 8) |
                         GetBValue(RGBColor);
  // R is clipped to the buffer. For example, R from (-10, 5) to (50, 600) on a 640 x 480 buffer
  // fills columns 0 to 49 of rows 5 to 479, and an empty span fills nothing.
  const int Left = std::max(R.Left, 0), Right = std::min(R.Right, FBuffer->Width());
  for (int Y = std::max(R.Top, 0); Y < std::min(R.Bottom, FBuffer->Height()); ++Y)
    if (Right > Left)
      std::fill_n(FBuffer->Row32(Y) + Left, Right - Left, Pixel);
}

// This only invalidates R. PaintPicture copies the whole buffer on the next WM_PAINT.
void VideoSurface::Update(const TRect& R) { InvalidateOwn(FWnd, &R); }

void VideoSurface::Clear() {
  {
    std::lock_guard<std::recursive_mutex> Guard(FLock);
    FBuffer.reset();
  }
  InvalidateRect(FWnd, nullptr, true);
}

void VideoSurface::SetFullScreen(bool On) {
  OnUiThread([this, On] {
    // Nothing changes when the surface is unbound, the window is already in the asked state, or
    // SetWindowFullScreen fails. The flag follows only a success.
    if (FAttached && On != FFullScreen && SetWindowFullScreen(FWnd, On))
      FFullScreen = On;
  });
}

TSize VideoSurface::ScreenSize() const {
  TSize Size;
  OnUiThread([&] {
    MONITORINFO Monitor;
    // If the monitor query fails, Size stays default-constructed.
    if (GetMonitorInfo(MonitorFromWindow(FWnd, MONITOR_DEFAULTTONEAREST), &Monitor))
      Size = { Monitor.rcMonitor.Width(), Monitor.rcMonitor.Height() };
  });
  return Size;
}

bool VideoSurface::PaintPicture(HWND Wnd) {
  std::unique_lock<std::recursive_mutex> Guard(FLock, std::try_to_lock);
  PAINTSTRUCT Paint;
  if (!Guard.owns_lock()) {
    // The producer is writing: the UI thread never waits for it. The area is validated, or WM_PAINT
    // would come back at once and spin the loop; the producer's Unlock paints it again.
    FRepaintOwed = true;
    BeginPaint(Wnd, &Paint);
    EndPaint(Wnd, &Paint);
    return true;
  }
  // Returning false makes Handle pass WM_PAINT on to the window's previous procedure, which paints
  // for itself.
  if (!FBuffer)
    return false;
  // The player scales its pictures to the mode it chose, so the buffer shows at its own size; client
  // area beyond it is black, like the margins the player leaves.
  const HDC DC = BeginPaint(Wnd, &Paint);
  const HDC Source = CreateSurfaceDC(*FBuffer);
  BitBlt(DC, 0, 0, FBuffer->Width(), FBuffer->Height(), Source, 0, 0, SRCCOPY);
  DeleteDC(Source);
  const HBRUSH Black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Two black strips are filled. For example, a 640 x 360 buffer in an 800 x 600 client fills x
  // 640 to 800 over all rows, then y 360 to 600 for x below 640.
  FillRect(DC, Rect(FBuffer->Width(), 0, FClientSize.cx, FClientSize.cy), Black);
  FillRect(DC, Rect(0, FBuffer->Height(), FBuffer->Width(), FClientSize.cy), Black);
  EndPaint(Wnd, &Paint);
  WindowSystem::Get().PicturePainted(Wnd);
  return true;
}

void VideoSurface::Notify(Event What) {
  if (OnEvent)
    OnEvent(What);
}

LRESULT VideoSurface::Handle(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
  // The procedure is read once at entry, so the final forward still reaches it after Detach
  // restores it during this message, as on WM_DESTROY.
  const WNDPROC Previous = FPrevious;
  switch (Msg) {
  case WM_PAINT:
    // The exposure is told before the picture is painted.
    if (UpdateExposes(Wnd))
      Notify(Event::Exposed);
    if (PaintPicture(Wnd))
      return 0;
    break;
  case WM_ERASEBKGND: {
    std::unique_lock<std::recursive_mutex> Guard(FLock, std::try_to_lock);
    // Returning 1 skips the erase while a picture exists, since the paint covers the client area,
    // and also when the producer holds the lock, because the UI thread never waits for it.
    if (!Guard.owns_lock() || FBuffer)
      return 1;
    break;
  }
  case WM_SIZE: {
    // The previous procedure handles WM_SIZE first. The size then comes from LParam's low and high
    // words: e.g. 0x02580320 gives 800 x 600.
    const LRESULT Result = CallWindowProc(Previous, Wnd, Msg, WParam, LParam);
    {
      std::lock_guard<std::recursive_mutex> Guard(FLock);
      FClientSize = { LOWORD(uintptr_t(LParam)), HIWORD(uintptr_t(LParam)) };
    }
    Notify(Event::Resized);
    return Result;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    Notify(Msg == WM_SETFOCUS ? Event::FocusGained : Event::FocusLost);
    break;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    // The press takes the focus before the listener hears of it; break then forwards it to the
    // window's own handling.
    SetFocus(Wnd);
    Notify(Event::MousePressed);
    break;
  case WM_DESTROY:
    // The old procedure is put back here, and WM_DESTROY still reaches it through Previous.
    Detach();
    break;
  }
  return CallWindowProc(Previous, Wnd, Msg, WParam, LParam);
}
