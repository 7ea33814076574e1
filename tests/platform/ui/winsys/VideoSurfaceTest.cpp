// The player's picture in a window: it replaces the window's painting at its own size, survives repaints
// and a producer holding the buffer, goes away on Clear and unbinding, and reports the window's events.
#include <future>
#include <thread>

#include "platform/ui/winsys/VideoSurface.h"
#include "tests/platform/ui/InputFixture.h"

namespace {

class Video : public InputTest {
protected:
  void SetUp() override {
    InputTest::SetUp();
    Form = CreateTop({ 0, 0, 400, 300 });
    Panel = CreateChild(Form, { 10, 10, 220, 145 });
    PaintWith(Panel, clLime);
    Screen->PumpUntilIdle();
  }
  TColor PanelPixel(int X, int Y) { return PixelAt(Form, 10 + X, 10 + Y); }

  HWND Form { 0 };
  HWND Panel { 0 };
};

TEST_F(Video, ThePictureReplacesTheWindowsPaintingUntilCleared) {
  String Error;
  auto Surface = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(Surface) << Error;
  EXPECT_EQ(Surface->ClientSize(), (TSize { 210, 135 }));
  EXPECT_EQ(Surface->Mode(), (TSize {}));
  Surface->SetMode(210, 135);
  EXPECT_EQ(Surface->Mode(), (TSize { 210, 135 }));
  Surface->Fill({ 0, 0, 10, 10 }, clRed);
  Surface->Update({ 0, 0, 10, 10 });
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(5, 5), clRed);
  EXPECT_EQ(PanelPixel(100, 100), clBlack);

  InvalidateRect(Panel, nullptr, true);  // a repaint while paused
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(5, 5), clRed);

  Surface->Clear();
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(5, 5), clLime);

  Surface->SetMode(210, 135);
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(5, 5), clBlack);
  Surface.reset();
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(5, 5), clLime);
  EXPECT_TRUE(VideoSurface::Bind(Panel, Error)) << "the window is free again";
}

TEST_F(Video, AFrameFromAnotherThreadShowsAtItsOwnSizeInTheTopLeftCorner) {
  String Error;
  auto Output = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(Output);
  std::thread Player([&] {
    Output->SetMode(105, 67);
    Output->Fill({ 0, 0, 105, 67 }, clRed);
    Output->Update({ 0, 0, 105, 67 });
  });
  Player.join();
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(0, 0), clRed);
  EXPECT_EQ(PanelPixel(104, 66), clRed);
  EXPECT_EQ(PanelPixel(105, 30), clBlack) << "the player scaled the picture already: no second scaling";
  EXPECT_EQ(PanelPixel(50, 67), clBlack);
  EXPECT_EQ(PanelPixel(209, 134), clBlack);
}

TEST_F(Video, APaintWhileTheProducerHoldsTheBufferDoesNotSpinAndRepaintsOnRelease) {
  String Error;
  auto Output = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(Output);
  Output->SetMode(210, 135);
  Screen->PumpUntilIdle();
  std::promise<void> Held, Release;
  std::thread Player([&] {
    Output->Lock();
    Output->Fill({ 0, 0, 210, 135 }, clRed);
    Held.set_value();
    Release.get_future().wait();
    Output->Unlock();
  });
  Held.get_future().wait();
  int Paints = 0;
  Output->OnEvent = [&](VideoSurface::Event E) { Paints += E == VideoSurface::Event::Exposed; };
  InvalidateRect(Panel, nullptr, false);
  int Steps = 0;
  while (ProcessNextMessage() && ++Steps < 50) {
  }
  EXPECT_LT(Steps, 50) << "the loop goes idle while the buffer is held";
  EXPECT_EQ(Paints, 1);

  Release.set_value();
  Player.join();
  Screen->PumpUntilIdle();
  EXPECT_EQ(PanelPixel(100, 100), clRed) << "the paint that found the buffer held is made up";
}

// A player draws its picture again whenever its window is exposed. The repaints that show what the player
// itself marked are no exposure, or the two would keep each other busy for ever: each frame is presented
// once, a window where nothing changes is presented no more, and only a repaint asked for by others
// reaches the player.
TEST_F(Video, EachFrameIsPresentedOnceAndOnlyARepaintAskedByOthersIsAnExposure) {
  String Error;
  auto Output = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(Output);
  const TRect Whole { 0, 0, 210, 135 };
  int Exposures = 0;
  bool RedrawDue = false;  // the player's answer comes later, from its own thread
  Output->OnEvent = [&](VideoSurface::Event E) {
    Exposures += E == VideoSurface::Event::Exposed;
    RedrawDue = RedrawDue || E == VideoSurface::Event::Exposed;
  };
  // Runs the loop, and the player's redraws, until both rest; false when they never do.
  const auto Rest = [&] {
    for (int Steps = 0; Steps < 100; ++Steps) {
      if (RedrawDue) {
        RedrawDue = false;
        Output->Update(Whole);
      }
      if (!ProcessNextMessage() && !RedrawDue)
        return true;
    }
    return false;
  };
  Output->SetMode(210, 135);
  ASSERT_TRUE(Rest()) << "a new mode";
  const int Before = Screen->Presents();
  for (const TColor Frame : { clRed, clBlue, clYellow }) {
    Output->Fill(Whole, Frame);
    Output->Update(Whole);
    ASSERT_TRUE(Rest()) << "a frame";
    EXPECT_EQ(PanelPixel(100, 100), Frame);
  }
  EXPECT_EQ(Screen->Presents() - Before, 3);
  EXPECT_EQ(Exposures, 0);

  Screen->Advance(2000);
  EXPECT_EQ(Screen->Presents() - Before, 3) << "nothing changed, nothing is presented";

  const TRect Part { 0, 0, 20, 20 };
  InvalidateRect(Panel, &Part, false);
  ASSERT_TRUE(Rest()) << "an exposure";
  EXPECT_EQ(Exposures, 1);
  EXPECT_EQ(PanelPixel(100, 100), clYellow);
}

// A playing clip changes its picture and, a moment later from another thread, its time and slider. While
// pictures keep coming, their window's other changes go out with the next picture: one present per
// picture. Other windows are not held, and once the pictures stop what was held goes out a whole gap
// after the picture that did not come, without anything waking the loop.
TEST_F(Video, WhilePicturesKeepComingTheirWindowsOtherChangesGoOutWithTheNextPicture) {
  String Error;
  auto Output = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(Output);
  Output->SetMode(210, 135);
  const HWND Slider = CreateChild(Form, { 10, 160, 220, 180 });
  PaintWith(Slider, clBlue);
  const HWND Other = CreateTop({ 500, 0, 600, 100 });
  Screen->Advance(1000);
  const auto Frame = [&] {
    Output->Update({ 0, 0, 210, 135 });
    Screen->PumpUntilIdle();
    Screen->Advance(2);
    InvalidateRect(Slider, nullptr, false);
    Screen->Advance(38);
  };
  Frame();
  Frame();  // two pictures 40 ms apart are a moving picture
  const int Before = Screen->Presents();
  for (int Pictures = 0; Pictures < 10; ++Pictures)
    Frame();
  ASSERT_EQ(Screen->Presents() - Before, 10) << "one present per picture, its slider with it";

  InvalidateRect(Other, nullptr, false);
  Screen->PumpUntilIdle();
  EXPECT_EQ(Screen->Presents() - Before, 11) << "another window goes out at once";

  Screen->Advance(10);
  EXPECT_EQ(Screen->Presents() - Before, 11) << "the next picture is not late yet";
  ASSERT_TRUE(WindowSystem::Get().NextWakeDue());
  WaitForWork();
  EXPECT_FALSE(ProcessNextMessage());
  EXPECT_EQ(Screen->Presents() - Before, 12) << "the pictures stopped: the wait ends when the slider is due";

  InvalidateRect(Slider, nullptr, false);
  Screen->PumpUntilIdle();
  EXPECT_EQ(Screen->Presents() - Before, 13) << "without moving pictures nothing is held";
}

TEST_F(Video, OnlyOneWindowIsBoundAndOnlyAWindowCanBe) {
  String Error;
  auto First = VideoSurface::Bind(Panel, Error);
  ASSERT_TRUE(First);
  EXPECT_FALSE(VideoSurface::Bind(Form, Error));
  EXPECT_FALSE(Error.empty());
  Error.clear();
  First.reset();
  EXPECT_FALSE(VideoSurface::Bind(HWND(12345), Error));
  EXPECT_FALSE(Error.empty());
}

TEST_F(Video, TheWindowsEventsReachTheListenerAndAPressFocusesIt) {
  String Error;
  auto Surface = VideoSurface::Bind(Panel, Error);
  std::vector<VideoSurface::Event> Events;
  Surface->OnEvent = [&](VideoSurface::Event E) { Events.push_back(E); };

  SetWindowPos(Panel, 0, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(Surface->ClientSize(), (TSize { 300, 200 }));
  Screen->Click(50, 50);

  EXPECT_EQ(GetFocus(), Panel);
  EXPECT_EQ(Count(Panel, WM_LBUTTONDOWN), 1) << "the window's own handling goes on";
  for (const auto E : { VideoSurface::Event::Resized, VideoSurface::Event::Exposed,
                        VideoSurface::Event::FocusGained, VideoSurface::Event::MousePressed })
    EXPECT_NE(std::find(Events.begin(), Events.end(), E), Events.end()) << int(E);
}

}  // namespace
