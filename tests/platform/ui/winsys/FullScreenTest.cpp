// Full screen for a window and a player's window of its own: a window covers its monitor without frame
// above the others and comes back as it was; the own window sizes its client area, reports a close and
// takes a video surface that goes full screen.
#include "platform/ui/winsys/FullScreen.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "platform/base/MainThread.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/VideoSurface.h"
#include "platform/ui/winsys/VideoWindow.h"
#include "tests/Patience.h"
#include "tests/platform/ui/InputFixture.h"

namespace {

class FullScreen : public InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    Form = CreateTop({ 100, 50, 500, 350 }, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Panel = CreateChild(Form, { 10, 10, 220, 145 }, WS_CHILD | WS_VISIBLE | WS_BORDER, 0, WS_EX_CLIENTEDGE);
    Screen->PumpUntilIdle();
  }

  static TRect WindowRect(HWND Wnd) {
    TRect R;
    GetWindowRect(Wnd, &R);
    return R;
  }
  static TSize ClientSize(HWND Wnd) {
    TRect R;
    GetClientRect(Wnd, &R);
    return { R.Width(), R.Height() };
  }

  const TRect Monitor { 0, 0, 1280, 800 };
  HWND Form { 0 };
  HWND Panel { 0 };
};

}  // namespace

TEST_F(FullScreen, AWindowCoversItsMonitorWithoutFrameAboveTheOthersAndComesBackAsItWas) {
  const HWND Other = CreateTop({ 0, 0, 100, 100 }, WS_POPUP | WS_VISIBLE, 0, WS_EX_TOPMOST);
  const struct {
    const char* Name;
    HWND Wnd;
  } Cases[] = { { "a framed top-level window", Form }, { "a child window with a border", Panel } };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const HWND Wnd = Case.Wnd;
    const HWND Parent = GetParent(Wnd);
    const DWORD Style = GetWindowLong(Wnd, GWL_STYLE), ExStyle = GetWindowLong(Wnd, GWL_EXSTYLE);
    const TRect Before = WindowRect(Wnd);

    ASSERT_TRUE(SetWindowFullScreen(Wnd, true));
    EXPECT_TRUE(IsWindowFullScreen(Wnd));
    EXPECT_EQ(WindowRect(Wnd), Monitor);
    EXPECT_EQ(ClientSize(Wnd), (TSize { 1280, 800 })) << "no frame";
    EXPECT_FALSE(GetWindowLong(Wnd, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLong(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetTopWindow(0), Wnd) << "above the other windows, top-most ones too";
    EXPECT_TRUE(SetWindowFullScreen(Wnd, true)) << "asked again";
    EXPECT_EQ(WindowRect(Wnd), Monitor);

    ASSERT_TRUE(SetWindowFullScreen(Wnd, false));
    EXPECT_FALSE(IsWindowFullScreen(Wnd));
    EXPECT_EQ(GetParent(Wnd), Parent);
    EXPECT_EQ(DWORD(GetWindowLong(Wnd, GWL_STYLE)), Style);
    EXPECT_EQ(DWORD(GetWindowLong(Wnd, GWL_EXSTYLE)), ExStyle);
    EXPECT_EQ(WindowRect(Wnd), Before);
  }
  EXPECT_FALSE(SetWindowFullScreen(HWND(0x7fff), true)) << "no such window";
  DestroyWindow(Other);
}

TEST_F(FullScreen, AnOwnWindowSizesItsClientAreaAndReportsACloseWithoutGoing) {
  String Error;
  auto Own = VideoWindow::Create("FFPlayer", { 320, 240 }, Error);
  ASSERT_TRUE(Own) << Error;
  const HWND Wnd = Own->Handle();
  int Closes = 0;
  Own->OnClose = [&] { ++Closes; };
  EXPECT_EQ(ClientSize(Wnd), (TSize { 320, 240 }));
  EXPECT_TRUE(IsWindowVisible(Wnd));
  EXPECT_EQ(GetParent(Wnd), HWND(0));
  EXPECT_TRUE((GetWindowLong(Wnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) << "a framed window";
  EXPECT_EQ(GetWindowText(Wnd), "FFPlayer");
  const TRect Placed = WindowRect(Wnd);
  EXPECT_EQ(Placed.Left + Placed.Width() / 2, 640) << "in the middle of the monitor";

  Own->SetClientSize({ 200, 100 });
  EXPECT_EQ(ClientSize(Wnd), (TSize { 200, 100 }));
  EXPECT_EQ(WindowRect(Wnd).TopLeft(), Placed.TopLeft()) << "it stays where it is";

  SendMessage(Wnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(Closes, 1);
  EXPECT_TRUE(IsWindow(Wnd));

  // Its picture goes full screen with it; sizing the client area waits until it comes back.
  auto Surface = VideoSurface::Bind(Wnd, Error);
  ASSERT_TRUE(Surface) << Error;
  std::vector<VideoSurface::Event> Events;
  Surface->OnEvent = [&](VideoSurface::Event E) { Events.push_back(E); };
  EXPECT_EQ(Surface->ScreenSize(), (TSize { 1280, 800 }));
  Surface->SetFullScreen(true);
  EXPECT_TRUE(Surface->FullScreen());
  EXPECT_EQ(Surface->ClientSize(), (TSize { 1280, 800 }));
  EXPECT_NE(std::ranges::find(Events, VideoSurface::Event::Resized), Events.end());
  Own->SetClientSize({ 320, 240 });
  EXPECT_EQ(WindowRect(Wnd), Monitor);
  Surface->SetFullScreen(false);
  EXPECT_EQ(Surface->ClientSize(), (TSize { 200, 100 }));

  Own.reset();
  EXPECT_FALSE(IsWindow(Wnd));
}

// Sized from another thread, the window changes when the UI thread next serves its hand-over queue, and the
// caller does not wait for that: a player sizing its window never waits for the UI thread, which may be
// waiting for the player. A size that comes after the window went does nothing.
TEST_F(FullScreen, AnOwnWindowSizedFromAnotherThreadChangesWhenTheQueueIsServed) {
  String Error;
  auto Own = VideoWindow::Create("FFPlayer", { 320, 240 }, Error);
  ASSERT_TRUE(Own) << Error;
  const HWND Wnd = Own->Handle();
  // Asks for Size on another thread: true once the call returned, which it does without the UI thread.
  const auto AskedElsewhere = [&](TSize Size) {
    std::promise<void> Returned;
    std::thread Sizer([&] {
      Own->SetClientSize(Size);
      Returned.set_value();
    });
    const bool Answered =
        Returned.get_future().wait_for(std::chrono::milliseconds(PatienceMs)) == std::future_status::ready;
    // A call that waits for the UI thread ends once the queue is served.
    if (!Answered) CheckSynchronize();
    Sizer.join();
    return Answered;
  };
  ASSERT_TRUE(AskedElsewhere({ 200, 100 })) << "the call waited for the UI thread";
  EXPECT_EQ(ClientSize(Wnd), (TSize { 320, 240 })) << "not before the queue is served";
  CheckSynchronize();
  EXPECT_EQ(ClientSize(Wnd), (TSize { 200, 100 }));

  ASSERT_TRUE(AskedElsewhere({ 100, 50 }));
  Own.reset();
  CheckSynchronize();
  EXPECT_FALSE(IsWindow(Wnd)) << "the size asked for meets no window";
}

TEST_F(FullScreen, UnbindingASurfaceInFullScreenPutsItsWindowBack) {
  String Error;
  auto Surface = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(Surface) << Error;
  const TRect Before = WindowRect(Panel);
  Surface->SetFullScreen(true);
  ASSERT_EQ(WindowRect(Panel), Monitor);
  Surface->OnEvent = [&](VideoSurface::Event) { ADD_FAILURE() << "a notice while going away"; };
  Surface.reset();
  EXPECT_FALSE(IsWindowFullScreen(Panel));
  EXPECT_EQ(GetParent(Panel), Form);
  EXPECT_EQ(WindowRect(Panel), Before);
}
