#pragma once
// A window of its own for a player that was given none: a framed top-level window whose client area the
// player binds a video surface to and sizes to its pictures. Closing it asks the player to stop; the window
// stays until its owner destroys it.
#include <functional>
#include <memory>

#include "platform/base/Types.h"
#include "platform/ui/winsys/UiTypes.h"
#include "platform/ui/winsys/WindowProc.h"

/// A player's own top-level window (see the file comment). Every member may be called from any thread; the
/// work is done on the UI thread.
class VideoWindow {
public:
  /// Makes and shows the window with the title and a client area of ClientSize; null with Error set when
  /// it cannot be made.
  static std::unique_ptr<VideoWindow> Create(const String& Title, TSize ClientSize, String& Error);
  /// Destroys the window.
  ~VideoWindow();
  VideoWindow(const VideoWindow&) = delete;
  VideoWindow& operator=(const VideoWindow&) = delete;

  HWND Handle() const { return FWnd; }
  /// Gives the client area that size (the frame grows around it); nothing while in full screen. From another
  /// thread it returns at once, and the UI thread sizes the window when it next serves its hand-over queue.
  void SetClientSize(TSize Size);

  /// Told on the UI thread when the user closes the window; set it before the window may be closed.
  std::function<void()> OnClose;

private:
  VideoWindow();
  /// Places the window in the middle of the primary monitor's work area.
  void Centre();
  LRESULT Handle(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);

  HWND FWnd { 0 };
  WindowProc FProc;
};
