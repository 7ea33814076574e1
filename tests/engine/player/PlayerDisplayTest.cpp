// The player on a real X server through the SDL2 presenter: the screen shows the clip's picture. Skipped
// without DISPLAY.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "engine/player/FFPlay.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/player/PlayerVideoOutput.h"
#include "platform/base/Clock.h"
#include "platform/display/SdlPresenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/winsys/InputLayer.h"
#include "platform/ui/winsys/MessageLoop.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowSystem.h"
#include "tests/Patience.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tests/platform/display/XScreenshot.h"

namespace {

/// Runs the loop on native events until ADone holds or the patience of a test has passed.
bool RunUntil(const std::function<bool()>& ADone) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  while (!ADone()) {
    if (std::chrono::steady_clock::now() > Limit) return false;
    WindowSystem::Get().WaitForEvents(CurrentClock().Now() + 20);
    ProcessPendingMessages();
  }
  return true;
}

class PlayerDisplay : public testing::Test {
protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    // The screen is what is tested; a machine without a sound device still plays through the silent one.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    MediaFixtures();
    String Error;
    ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
    WindowSystem::Get().Reset();
    Presenter = std::make_unique<SdlPresenter>();
    InputLayer::Get().Reset();
  }
  void TearDown() override {
    Player.reset();
    WindowSystem::Get().Reset();
    Presenter.reset();
  }

  std::unique_ptr<SdlPresenter> Presenter;
  std::unique_ptr<TFFPlayer> Player;
};

TEST_F(PlayerDisplay, AClipPlaysInAWindowAndTheScreenShowsItsPicture) {
  WNDCLASS Class;
  Class.lpszClassName = "PlayerPanel";
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(Class);
  const TRect Bounds { 100, 120, 100 + Fixture::Width, 120 + Fixture::Height };
  const HWND Panel = CreateWindowEx(0, "PlayerPanel", "", WS_POPUP | WS_VISIBLE, Bounds.Left, Bounds.Top,
                                    Fixture::Width, Fixture::Height, 0, 0);
  ProcessPendingMessages();

  Player = std::make_unique<TFFPlayer>(nullptr);
  ASSERT_TRUE(Player->Open(MediaFixtures().ClipAVI, Panel, true)) << Player->LastErrMsg();
  XScreenshot Shot;
  int Frame = -1;
  const bool Shown = RunUntil([&] {
    if (!Shot.Take(Bounds)) return false;
    Frame = Fixture::FrameNumberOf([&](int X, int Y) {
      const TColor Colour = Shot.At(Bounds.Left + X, Bounds.Top + Y);
      return Fixture::TRGB { Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF };
    });
    return Frame >= 1 && Player->PlayState() == psPause;
  });
  EXPECT_TRUE(Shown) << "the screen shows frame " << Frame;
}

// Given no window, the player shows the clip in a native window of its own; full screen, the picture fills
// the screen's height, centred, and back it is in the window again.
TEST_F(PlayerDisplay, AWindowOfItsOwnShowsThePictureAndGoesFullScreen) {
  Player = std::make_unique<TFFPlayer>(nullptr);
  ASSERT_TRUE(Player->Open(MediaFixtures().ClipAVI, 0, true)) << Player->LastErrMsg();
  HWND Own = 0;
  ASSERT_TRUE(RunUntil([&] {
    EnumWindows([&](HWND AWnd) {
      if (GetWindowText(AWnd) == "FFPlayer") Own = AWnd;
      return !Own;
    });
    return Own != 0;
  }));
  XScreenshot Shot;
  // The frame a part of the screen shows, the picture scaled into APicture (screen coordinates).
  const auto FrameIn = [&](const TRect& APicture) {
    if (!Shot.Take(APicture)) return -1;
    return Fixture::FrameNumberOf([&](int X, int Y) {
      const TColor Colour = Shot.At(APicture.Left + X * APicture.Width() / Fixture::Width,
                                    APicture.Top + Y * APicture.Height() / Fixture::Height);
      return Fixture::TRGB { Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF };
    });
  };
  const auto InTheWindow = [&] {
    TPoint Origin { 0, 0 };
    ClientToScreen(Own, &Origin);
    return TRect { Origin.X, Origin.Y, Origin.X + Fixture::Width, Origin.Y + Fixture::Height };
  };
  int Frame = -1;
  ASSERT_TRUE(RunUntil([&] {
    Frame = FrameIn(InTheWindow());
    return Frame >= 1 && Player->PlayState() == psPause;
  })) << "the window shows frame " << Frame;

  MONITORINFO Monitor;
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(Own, MONITOR_DEFAULTTONEAREST), &Monitor));
  const TRect& Screen = Monitor.rcMonitor;
  const TRect Picture = PictureRect(0, Fixture::Width, Fixture::Height, { 1, 1 }, Screen.Width(), Screen.Height())
                            .Offset(Screen.Left, Screen.Top);
  Player->set_is_full_screen(true);
  int Shown = -1;
  EXPECT_TRUE(RunUntil([&] { return (Shown = FrameIn(Picture)) == Frame; })) << "full screen shows frame " << Shown;

  Player->set_is_full_screen(false);
  EXPECT_TRUE(RunUntil([&] { return (Shown = FrameIn(InTheWindow())) == Frame; })) << "the window shows frame " << Shown;
}

}  // namespace
