// The player's display: what it puts on screen and in its snapshots (the picture's place in the window, its
// turn, its colours, the hook's drawing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>

#include "engine/probe/AVProbe.h"
#include "platform/base/Exception.h"
#include "tests/engine/TLogRecorder.h"
#include "tests/engine/TurnedClips.h"
#include "tests/engine/player/PlayerFixture.h"

namespace {

/// The mean colour of bar ABar of the colour bars shown in the rectangle AArea, away from the bar's edges
/// and from the rectangle's top and bottom, read through APixel.
Fixture::TRGB BarMean(const std::function<Fixture::TRGB(int, int)>& APixel, const TRect& AArea, int ABar) {
  const int BarCount = int(std::size(Fixture::Bars));
  const int Width = AArea.Right - AArea.Left, Height = AArea.Bottom - AArea.Top;
  const int Left = AArea.Left + ABar * Width / BarCount, Right = AArea.Left + (ABar + 1) * Width / BarCount;
  const int Margin = (Right - Left) / 4;
  Fixture::TRGB Sum;
  int Count = 0;
  for (int Y = AArea.Top + Height / 4; Y < AArea.Bottom - Height / 4; ++Y)
    for (int X = Left + Margin; X < Right - Margin; ++X, ++Count) {
      const Fixture::TRGB Pixel = APixel(X, Y);
      Sum = { Sum.R + Pixel.R, Sum.G + Pixel.G, Sum.B + Pixel.B };
    }
  return Count ? Fixture::TRGB { Sum.R / Count, Sum.G / Count, Sum.B / Count } : Fixture::TRGB {};
}

/// The failures of the bars read through APixel in AArea: each bar's mean within 6 levels of its colour.
String BarFaults(const std::function<Fixture::TRGB(int, int)>& APixel, const TRect& AArea) {
  String Faults;
  for (int Bar = 0; Bar < int(std::size(Fixture::Bars)); ++Bar) {
    const Fixture::TRGB Mean = BarMean(APixel, AArea, Bar), Drawn = Fixture::Bars[Bar];
    if (std::abs(Mean.R - Drawn.R) > 6 || std::abs(Mean.G - Drawn.G) > 6 || std::abs(Mean.B - Drawn.B) > 6)
      Faults += Format(" bar %d shows %d,%d,%d for %d,%d,%d;", Bar, Mean.R, Mean.G, Mean.B, Drawn.R, Drawn.G, Drawn.B);
  }
  return Faults;
}

}  // namespace

// Turned upside down, the pictures keep their colours: the red patch of the bottom band shows at the top.
TEST_F(PlayerTest, AVerticalFlipShowsThePictureUpsideDown) {
  Player.OnFileOpen = [&](TObject*, Int64 ADuration, int, int, int& AScreenWidth, int& AScreenHeight) {
    Add(TReport::rkFileOpen, ADuration);
    AScreenWidth = Record.Client.cx;
    AScreenHeight = Record.Client.cy;
  };
  Record.Client = { Fixture::Width, Fixture::Height };
  Player.SetVerticalFlip(true);
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  ASSERT_GE(PausedFrame(1), 0);
  const Fixture::TRGB Red = Record.Pixel(40, 239 - (Fixture::PatchTop + 20));
  EXPECT_TRUE(Red.R > 200 && Red.G < 60 && Red.B < 60) << Red.R << " " << Red.G << " " << Red.B;
}

TEST_F(PlayerTest, APictureNarrowerThanTheWindowLeavesTheBordersBesideItBlack) {
  // 320 x 240 in 210 x 135: the picture is 180 columns wide, a width the scaler does not write in whole
  // blocks, centred between black borders of 15 columns.
  Record.Client = { 210, 135 };
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return CountState(psPause) == 1; }, Patience));
  Serve(150);
  ASSERT_EQ(Record.Mode(), (TSize { 210, 135 }));
  int Touched = 0;
  for (int Y = 0; Y < 135; ++Y)
    for (int X = 0; X < 210; ++X)
      if ((X < 15 || X >= 195) && !(Record.Pixel(X, Y) == Fixture::TRGB {})) ++Touched;
  EXPECT_EQ(Touched, 0) << "border pixels written";
  const Fixture::TRGB Patch = Record.Pixel(20, 130);
  EXPECT_TRUE(Patch.R > 240 && Patch.G < 16 && Patch.B < 16) << "the picture's red patch is there";
}

TEST_F(PlayerTest, ATurnedClipIsShownReportedAndSnappedAsItStands) {
  TSize Reported;
  // The screen answered is the window, sized to the shown picture: the picture fills it.
  Player.OnFileOpen = [&](TObject*, Int64 ADuration, int AFrameWidth, int AFrameHeight, int& AScreenWidth,
                          int& AScreenHeight) {
    Add(TReport::rkFileOpen, ADuration);
    Reported = { AFrameWidth, AFrameHeight };
    AScreenWidth = Record.Client.cx;
    AScreenHeight = Record.Client.cy;
  };
  int Pauses = 0;
  for (const TTurnedClip& Case : TurnedClips) {
    SCOPED_TRACE(Case.Name);
    const TSize Shown { Case.Width, Case.Height };
    Record.Client = Shown;
    const int Updates = Record.Updates();
    ASSERT_TRUE(Opens(MediaFixtures().*Case.Clip, Window, true)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psPause) == Pauses + 1 && Record.Updates() > Updates; }, Patience));
    ++Pauses;
    EXPECT_EQ(Reported, Shown);
    ASSERT_EQ(Record.Mode(), Shown);
    const auto OnScreen = [&](int X, int Y) { return Record.Pixel(X, Y); };
    ExpectColourAt(OnScreen, Case.Red, { 255, 0, 0 });
    ExpectColourAt(OnScreen, Case.White, { 255, 255, 255 });
    Int64 Pts = 0;
    TBitmap& Snapshot = *Player.CurrentFrame(Pts);
    ASSERT_EQ((TSize { Snapshot.Width(), Snapshot.Height() }), Shown);
    const auto Snapped = [&](int X, int Y) { return BitmapPixel(Snapshot, X, Y); };
    ExpectColourAt(Snapped, Case.Red, { 255, 0, 0 });
    ExpectColourAt(Snapped, Case.White, { 255, 255, 255 });
  }
}

// The preview shows a picture's colours as a player does (the matrix and range its tags say, else BT.601
// below 720 lines and BT.709 from 720): on screen, in the player's snapshot and in the probe's picture,
// colour bars in HD, SD, full range and BT.709-tagged SD keep every bar within 6 levels of its colour.
TEST_F(PlayerTest, ThePreviewShowsEveryBarInItsColour) {
  int Pauses = 0;
  for (const TBarsClip& Clip : MediaFixtures().BarsClips) {
    SCOPED_TRACE(Clip.File);
    const int Updates = Record.Updates();
    ASSERT_TRUE(Opens(Clip.File, Window, true)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psPause) == Pauses + 1 && Record.Updates() > Updates; }, Patience));
    ++Pauses;
    // On screen the picture keeps its shape inside the window: it spans the pixels that are not black.
    const TSize Mode = Record.Mode();
    const int Middle = Mode.cy / 2;
    TRect Shown { 0, 0, Mode.cx, Mode.cy };
    const auto Black = [&](int AX, int AY) {
      const Fixture::TRGB Pixel = Record.Pixel(AX, AY);
      return Pixel.R + Pixel.G + Pixel.B < 30;
    };
    while (Shown.Left < Mode.cx && Black(Shown.Left, Middle)) ++Shown.Left;
    while (Shown.Right > Shown.Left && Black(Shown.Right - 1, Middle)) --Shown.Right;
    while (Shown.Top < Mode.cy && Black(Mode.cx / 2, Shown.Top)) ++Shown.Top;
    while (Shown.Bottom > Shown.Top && Black(Mode.cx / 2, Shown.Bottom - 1)) --Shown.Bottom;
    EXPECT_EQ(BarFaults([&](int AX, int AY) { return Record.Pixel(AX, AY); }, Shown), "") << "on screen";
    const TRect Whole { 0, 0, Clip.Width, Clip.Height };
    TBitmap* Snapshot = Player.CurrentFrame();
    ASSERT_EQ(Snapshot->Width(), Clip.Width);
    EXPECT_EQ(BarFaults([&](int AX, int AY) { return BitmapPixel(*Snapshot, AX, AY); }, Whole), "")
        << "in the snapshot";
    StopPlaying();

    TAVProbe Probe(nullptr);
    ASSERT_TRUE(Probe.LoadFile(Clip.File)) << Probe.LastErrMsg();
    ASSERT_TRUE(Probe.Decode());
    TBitmap Picture;
    ASSERT_TRUE(Probe.CopyToBitmap(&Picture));
    EXPECT_EQ(BarFaults([&](int AX, int AY) { return BitmapPixel(Picture, AX, AY); }, Whole), "")
        << "in the probe's picture";
  }
}

TEST_F(PlayerTest, HookDrawsOnThePicturesAndAFailingHookLeavesThemAlone) {
  TLogRecorder Log(llError);
  Player.SetHook(true);
  // A red square where the clip shows its grey background.
  static const auto PaintSquare = [](TBitmap* ABitmap) {
    for (int Y = 40; Y < 80; ++Y) {
      auto* Row = static_cast<uint8_t*>(ABitmap->ScanLine(Y));
      for (int X = 40; X < 80; ++X) {
        Row[X * 3] = 0;
        Row[X * 3 + 1] = 0;
        Row[X * 3 + 2] = 255;
      }
    }
  };
  Player.OnHook = [](TObject*, TBitmap* ABitmap, Int64) { PaintSquare(ABitmap); };
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  ASSERT_GE(PausedFrame(1), 0);
  const Fixture::TRGB Drawn = Record.Pixel(60, 60);
  EXPECT_GT(Drawn.R, 200);
  EXPECT_LT(Drawn.G, 60);
  EXPECT_LT(Drawn.B, 60);

  Player.OnHook = [](TObject*, TBitmap* ABitmap, Int64) {
    PaintSquare(ABitmap);
    throw Exception("boom");
  };
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  const int Shown = PausedFrame(2);
  ASSERT_GE(Shown, 0);
  const Fixture::TRGB Kept = Record.Pixel(60, 60), Original = Fixture::Pixel(Shown, 60, 60);
  EXPECT_NEAR(Kept.R, Original.R, 8);
  EXPECT_NEAR(Kept.G, Original.G, 8);
  EXPECT_NEAR(Kept.B, Original.B, 8);
  const auto Logged = Log.From(&Player);
  EXPECT_NE(std::ranges::find(Logged, TLogRecorder::TEvent { &Player, llError, "Error occurs OnHook: boom" }), Logged.end());
}
