// The player's pictures in a real window of the window system, composed by the headless presenter.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "engine/player/FFPlay.h"
#include "engine/libav/FFmpegLoader.h"
#include "platform/base/MainThread.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/winsys/Ui.h"
#include "tests/Patience.h"
#include "tests/engine/fixtures/MediaFixtures.h"

namespace {

Fixture::TRGB ScreenPixel(HeadlessPresenter& AScreen, int X, int Y) {
  const TColor Colour = AScreen.PixelAt(X, Y);
  return { Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF };
}

/// Runs the window system's loop and the hand-over queue until ADone holds or AMilliseconds pass.
bool PumpUntil(HeadlessPresenter& AScreen, const std::function<bool()>& ADone, int AMilliseconds) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMilliseconds);
  for (;;) {
    AScreen.PumpUntilIdle();
    if (ADone()) return true;
    if (std::chrono::steady_clock::now() >= Deadline) return false;
    WaitServing([] { return false; }, 10);
  }
}

}  // namespace

TEST(PlayerWindowTest, PicturesReachTheWindowSurviveRepaintsAndLeaveWithTheStop) {
  MediaFixtures();
  String Error;
  ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
  HeadlessPresenter Screen({ 640, 480 });
  WNDCLASS Class;
  Class.lpszClassName = "PlayerPanel";
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(Class);
  const HWND Panel = CreateWindowEx(0, "PlayerPanel", "", WS_POPUP | WS_VISIBLE, 0, 0, Fixture::Width,
                                    Fixture::Height, 0, 0);
  auto ShownFrame = [&] { return Fixture::FrameNumberOf([&](int X, int Y) { return ScreenPixel(Screen, X, Y); }); };

  TFFPlayer Player(nullptr);
  ASSERT_TRUE(Player.Open(MediaFixtures().ClipAVI, Panel, true)) << Player.LastErrMsg();
  ASSERT_TRUE(PumpUntil(Screen, [&] { return ShownFrame() >= 1 && Player.PlayState() == psPause; }, PatienceMs));
  PumpUntil(Screen, [] { return false; }, 150);
  const int Shown = ShownFrame();
  InvalidateRect(Panel, nullptr, true);
  Screen.PumpUntilIdle();
  EXPECT_EQ(ShownFrame(), Shown) << "a repaint while paused shows the picture again";

  Player.Stop();
  EXPECT_TRUE(PumpUntil(Screen, [&] { return ScreenPixel(Screen, 100, 100) == Fixture::TRGB { 255, 255, 255 }; }, PatienceMs))
      << "the window paints itself again";
}

namespace {

/// The top-level window titled ATitle, 0 when none.
HWND TopLevelTitled(const String& ATitle) {
  HWND Found = 0;
  EnumWindows([&](HWND AWnd) {
    if (GetWindowText(AWnd) == ATitle) Found = AWnd;
    return !Found;
  });
  return Found;
}

TRect WindowRect(HWND AWnd) {
  TRect R;
  GetWindowRect(AWnd, &R);
  return R;
}

TSize ClientSize(HWND AWnd) {
  TRect R;
  GetClientRect(AWnd, &R);
  return { R.Width(), R.Height() };
}

}  // namespace

// Given no window, the player plays into a window of its own sized to the pictures; full screen it covers
// the monitor and comes back; closing it stops the playback and the window goes.
TEST(PlayerWindowTest, AWindowOfItsOwnShowsThePicturesGoesFullScreenAndClosingItStops) {
  MediaFixtures();
  String Error;
  ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
  HeadlessPresenter Screen({ 640, 480 });
  std::atomic<int> Stops { 0 };
  TFFPlayer Player(nullptr);
  Player.OnState = [&](TObject*, TPlayState AState) { Stops += AState == psStop; };
  ASSERT_TRUE(Player.Open(MediaFixtures().ClipAVI, 0, true)) << Player.LastErrMsg();
  HWND Own = 0;
  ASSERT_TRUE(PumpUntil(Screen, [&] { return (Own = TopLevelTitled("FFPlayer")) != 0; }, PatienceMs));
  EXPECT_EQ(Player.ScreenHandle(), HWND(0));
  TPoint Origin { 0, 0 };
  const auto ShownFrame = [&] {
    Origin = { 0, 0 };
    ClientToScreen(Own, &Origin);
    return Fixture::FrameNumberOf([&](int X, int Y) { return ScreenPixel(Screen, Origin.X + X, Origin.Y + Y); });
  };
  ASSERT_TRUE(PumpUntil(Screen, [&] { return ShownFrame() >= 1 && Player.PlayState() == psPause; }, 20000));
  EXPECT_EQ(ClientSize(Own), (TSize { Fixture::Width, Fixture::Height })) << "sized to the pictures";
  const TRect Windowed = WindowRect(Own);

  Player.set_is_full_screen(true);
  EXPECT_TRUE(Player.FullScreen());
  EXPECT_TRUE(PumpUntil(Screen, [&] { return WindowRect(Own) == TRect { 0, 0, 640, 480 }; }, 20000));
  // The picture fills the monitor: its red patch, at the bottom left, is twice as far down.
  EXPECT_TRUE(PumpUntil(Screen, [&] {
    const Fixture::TRGB Patch = ScreenPixel(Screen, 40, 2 * (Fixture::PatchTop + 20));
    return Patch.R > 200 && Patch.G < 60 && Patch.B < 60;
  }, 20000));

  Player.set_is_full_screen(false);
  EXPECT_TRUE(PumpUntil(Screen, [&] { return WindowRect(Own) == Windowed && ShownFrame() >= 1; }, 20000));
  EXPECT_EQ(ClientSize(Own), (TSize { Fixture::Width, Fixture::Height }));

  SendMessage(Own, WM_CLOSE, 0, 0);
  EXPECT_TRUE(PumpUntil(Screen, [&] { return Stops == 1 && !IsWindow(Own); }, 20000));
  EXPECT_EQ(Player.VideoStreamIndex(), -1);
}

// Full screen, the window played into leaves its form to cover the monitor; the stop puts it back.
TEST(PlayerWindowTest, AWindowPlayedIntoGoesFullScreenAndTheStopPutsItBack) {
  MediaFixtures();
  String Error;
  ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
  HeadlessPresenter Screen({ 640, 480 });
  WNDCLASS Class;
  Class.lpszClassName = "PlayerForm";
  Class.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClass(Class);
  const HWND Form = CreateWindowEx(0, "PlayerForm", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0);
  const HWND Panel = CreateWindowEx(0, "PlayerForm", "", WS_CHILD | WS_VISIBLE, 20, 30, 200, 150, Form, 0);
  TFFPlayer Player(nullptr);
  Player.set_is_full_screen(true);
  ASSERT_TRUE(Player.Open(MediaFixtures().ClipAVI, Panel, true)) << Player.LastErrMsg();
  EXPECT_TRUE(PumpUntil(Screen, [&] { return WindowRect(Panel) == TRect { 0, 0, 640, 480 }; }, 20000));
  EXPECT_EQ(GetParent(Panel), HWND(0));
  EXPECT_TRUE(PumpUntil(Screen, [&] {
    const Fixture::TRGB Patch = ScreenPixel(Screen, 40, 2 * (Fixture::PatchTop + 20));
    return Player.PlayState() == psPause && Patch.R > 200 && Patch.G < 60 && Patch.B < 60;
  }, 20000));
  Player.Stop();
  EXPECT_TRUE(PumpUntil(Screen, [&] { return GetParent(Panel) == Form; }, PatienceMs));
  EXPECT_EQ(WindowRect(Panel), (TRect { 20, 30, 220, 180 }));
  DestroyWindow(Form);
}

// A player with a window of its own can be freed at any step of an open, also while the play thread sizes
// the window to the first picture: the play thread never waits for the user-interface thread, which waits
// for it. Its window goes with it.
TEST(PlayerWindowTest, APlayerWithAWindowOfItsOwnCanBeFreedWhileItOpens) {
  MediaFixtures();
  String Error;
  ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
  HeadlessPresenter Screen({ 640, 480 });
  for (int Round = 0; Round < 50; ++Round) {
    SCOPED_TRACE(Round);
    auto Player = std::make_unique<TFFPlayer>(nullptr);
    std::atomic<bool> Opened { false };
    Player->OnFileOpen = [&](TObject*, Int64, int, int, int&, int&) { Opened = true; };
    ASSERT_TRUE(Player->Open(MediaFixtures().ClipAVI, 0, Round % 2 == 0)) << Player->LastErrMsg();
    // Freed after one turn of the loop, once its window is there, or once the file is open and its first
    // picture on its way.
    const std::function<bool()> Steps[] = { [] { return true; }, [] { return TopLevelTitled("FFPlayer") != 0; },
                                            [&] { return Opened.load(); } };
    ASSERT_TRUE(PumpUntil(Screen, Steps[Round % 3], PatienceMs));
    Player.reset();
    Screen.PumpUntilIdle();
    EXPECT_EQ(TopLevelTitled("FFPlayer"), HWND(0));
  }
}
