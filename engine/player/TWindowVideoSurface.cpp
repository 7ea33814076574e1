/*
 * Adapts a window's video surface to the player's IVideoSurface, and makes a window of its own
 * when given none. Drawing, mode and full-screen calls pass straight to the surface, but SetMode
 * first sizes the owned window's client area. The constructor sets callbacks for the surface's
 * events and the owned window's close. Notify turns those events into notices, and Tell hands each
 * notice to whichever listener is set at that moment.
 */
#include "engine/player/TWindowVideoSurface.h"

namespace {

/// The size of a window of its own before the first mode, the size the player's default mode has.
constexpr TSize OwnWindowSize { 640, 480 };

}  // namespace

// If binding the surface fails, returning nullptr destroys the window made here along with Own.
std::unique_ptr<IVideoSurface> TWindowVideoSurface::Bind(HWND AWindow, String& AError) {
  std::unique_ptr<VideoWindow> Own;
  if (!AWindow) {
    Own = VideoWindow::Create("FFPlayer", OwnWindowSize, AError);
    if (!Own) return nullptr;
    AWindow = Own->Handle();
  }
  std::unique_ptr<VideoSurface> Surface = VideoSurface::Bind(AWindow, AError);
  if (!Surface) return nullptr;
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<IVideoSurface>(new TWindowVideoSurface(std::move(Own), std::move(Surface)));
}

TWindowVideoSurface::TWindowVideoSurface(std::unique_ptr<VideoWindow> AWindow, std::unique_ptr<VideoSurface> ASurface)
    : FWindow(std::move(AWindow)), FSurface(std::move(ASurface)) {
  // Set once, before the window can report anything; the player's listener comes and goes behind it.
  FSurface->OnEvent = [this](VideoSurface::Event AEvent) { Notify(AEvent); };
  if (FWindow) FWindow->OnClose = [this] { Tell(vnClose, {}); };
}

TWindowVideoSurface::~TWindowVideoSurface() = default;

TSize TWindowVideoSurface::ClientSize() { return FSurface->ClientSize(); }

void TWindowVideoSurface::SetMode(int AWidth, int AHeight) {
  // A window passed in from outside keeps its own size; only the owned window follows the mode.
  if (FWindow) FWindow->SetClientSize({ AWidth, AHeight });
  FSurface->SetMode(AWidth, AHeight);
}

TSize TWindowVideoSurface::Mode() { return FSurface->Mode(); }

uint8_t* TWindowVideoSurface::Lock(int& AStride) {
  Surface* Pixels = FSurface->Lock();
  // When locking fails, this returns nullptr with a stride of 0, so callers must check the
  // pointer.
  AStride = Pixels ? Pixels->Stride() : 0;
  return Pixels ? Pixels->Row(0) : nullptr;
}

void TWindowVideoSurface::Unlock() { FSurface->Unlock(); }

void TWindowVideoSurface::Update(const TRect& ARect) { FSurface->Update(ARect); }

void TWindowVideoSurface::SetListener(TListener AListener) {
  std::lock_guard Lock(FListenerLock);
  FListener = std::move(AListener);
}

void TWindowVideoSurface::SetFullScreen(bool AOn) { FSurface->SetFullScreen(AOn); }

bool TWindowVideoSurface::FullScreen() { return FSurface->FullScreen(); }

TSize TWindowVideoSurface::ScreenSize() { return FSurface->ScreenSize(); }

void TWindowVideoSurface::Notify(VideoSurface::Event AEvent) {
  // The size is read when the notice is sent, not taken from the event.
  if (AEvent == VideoSurface::Event::Resized) Tell(vnResize, FSurface->ClientSize());
  else if (AEvent == VideoSurface::Event::Exposed) Tell(vnExpose, {});
}

void TWindowVideoSurface::Tell(TNotice ANotice, TSize ASize) {
  TListener Listener;
  {
    std::lock_guard Lock(FListenerLock);
    Listener = FListener;
  }
  // The call runs outside the lock, so a listener may call SetListener without deadlocking. A
  // listener replaced meanwhile can still receive this one notice.
  if (Listener) Listener(ANotice, ASize);
}
