#pragma once
// The player's video output in a window of the window system.
#include <memory>
#include <mutex>

#include "engine/player/IVideoSurface.h"
#include "platform/ui/winsys/VideoSurface.h"
#include "platform/ui/winsys/VideoWindow.h"

/// A window's video surface seen as the player's IVideoSurface: the window's resizes and repaints become
/// the player's notices; its focus changes and mouse presses are the window's own business. Without a
/// window it makes one of its own, titled "FFPlayer", whose client area takes the size of each mode.
class TWindowVideoSurface : public IVideoSurface {
public:
  /// Binds AWindow, or a window of its own for 0; nullptr with the window system's reason in AError.
  static std::unique_ptr<IVideoSurface> Bind(HWND AWindow, String& AError);
  ~TWindowVideoSurface() override;

  TSize ClientSize() override;
  void SetMode(int AWidth, int AHeight) override;
  TSize Mode() override;
  uint8_t* Lock(int& AStride) override;
  void Unlock() override;
  void Update(const TRect& ARect) override;
  void SetListener(TListener AListener) override;
  void SetFullScreen(bool AOn) override;
  bool FullScreen() override;
  TSize ScreenSize() override;

private:
  TWindowVideoSurface(std::unique_ptr<VideoWindow> AWindow, std::unique_ptr<VideoSurface> ASurface);
  void Notify(VideoSurface::Event AEvent);
  void Tell(TNotice ANotice, TSize ASize);

  std::unique_ptr<VideoWindow> FWindow;  // the window of its own; goes after the surface bound to it
  std::unique_ptr<VideoSurface> FSurface;
  std::mutex FListenerLock;
  TListener FListener;
};
