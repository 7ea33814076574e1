// The player's seeks and steps: the picture each one lands on, its time, and the position reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "tests/engine/TLogRecorder.h"
#include "tests/engine/player/PlayerFixture.h"

// Stepping shows the next picture and pauses again, once per call; the state reports the step once. A seek
// made after the steps stays paused.
TEST_F(PlayerTest, EachStepShowsTheNextPictureAndStaysPaused) {
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  int Shown = PausedFrame(1);
  ASSERT_GE(Shown, 0);
  for (int Step = 0; Step < 3; ++Step) {
    Player.StepToNextFrame();
    ASSERT_TRUE(Eventually([&] { return Record.ShownFrame() != Shown; }, Patience)) << Step;
    EXPECT_EQ(StillFrame([&] { return Record.ShownFrame(); }), Shown + 1) << Step;
    EXPECT_TRUE(Player.Paused());
    ++Shown;
  }
  EXPECT_EQ(CountState(psStep), 1);
  SeekAndWait(0, {});
  EXPECT_TRUE(Eventually([&] { return Record.ShownFrame() == 0; }, Patience)) << Record.ShownFrame();
  EXPECT_EQ(StillFrame([&] { return Record.ShownFrame(); }), 0);
  EXPECT_TRUE(Player.Paused());
}

// A picture long in the making (a busy machine, a slow hook) is late when it is ready: a file opened paused
// still shows its second picture, a step its next one, however late they come.
TEST_F(PlayerTest, AStepShowsItsPictureHoweverLateItComes) {
  Player.SetHook(true);
  int Pauses = 0;
  for (const int Making : { 300, 800 }) {
    SCOPED_TRACE(Making);
    Player.OnHook = [Making](TObject*, TBitmap*, Int64) { std::this_thread::sleep_for(std::chrono::milliseconds(Making)); };
    ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
    int Shown = PausedFrame(++Pauses);
    ASSERT_EQ(Shown, 1);
    for (int Step = 0; Step < 3; ++Step) {
      Player.StepToNextFrame();
      ASSERT_TRUE(Eventually([&] { return Record.ShownFrame() != Shown; }, Patience)) << Step;
      ASSERT_EQ(StillFrame([&] { return Record.ShownFrame(); }), Shown + 1) << Step;
      ++Shown;
    }
  }
}

// Seeks made while paused show the picture they land on, with its time, and stay paused. A relative seek
// counts from the picture on screen: forward it lands on the first key frame (every 12th frame) at or after
// the target, back on the last picture at or before it. A byte seek lands on the first key frame from that
// byte and reports the time that picture has in the file.
TEST_F(PlayerTest, RelativeAndByteSeeksWhilePausedShowTheKeyFrameTheyLandOn) {
  const Int64 Middle = Int64(std::filesystem::file_size(MediaFixtures().ClipAVI) / 2);
  const struct {
    const char* Name;
    std::function<void()> Seek;
    int Frame;
  } Cases[][2] = {
    { { "+1 s from the start", [&] { SeekRelativeAndWait(1.0, {}); }, 36 },
      { "then -0.5 s", [&] { SeekRelativeAndWait(-0.5, {}); }, 23 } },
    { { "+1.5 s from the start", [&] { SeekRelativeAndWait(1.5, {}); }, 48 },
      { "then -0.5 s", [&] { SeekRelativeAndWait(-0.5, {}); }, 35 } },
    { { "to the middle byte", [&] { SeekAndWait(Middle, { sfByte }); }, 24 },
      { "then the bytes of -0.5 s", [&] { SeekRelativeAndWait(-0.5, { sfByte }); }, 12 } },
  };
  int Pauses = 0;
  for (const auto& Steps : Cases) {
    ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
    ASSERT_GE(PausedFrame(++Pauses), 0);
    for (const auto& Step : Steps) {
      SCOPED_TRACE(Step.Name);
      Step.Seek();
      EXPECT_TRUE(Eventually([&] { return Record.ShownFrame() == Step.Frame; }, Patience)) << Record.ShownFrame();
      EXPECT_EQ(StillFrame([&] { return Record.ShownFrame(); }), Step.Frame);
      Int64 Pts = 0;
      EXPECT_EQ(SnapshotFrame(Pts), Step.Frame);
      EXPECT_EQ(Pts, Step.Frame * 40000);
      EXPECT_TRUE(Eventually([&] { return LastPosition() == Step.Frame * 40000; }, Patience))
          << "the position reported is " << LastPosition();
      EXPECT_TRUE(Player.Paused());
    }
  }
}

// A play-time limit with looping seeks back to the start once per loop, not once per position report, also
// where a seek takes long to show its first picture (MPEG-TS with one key frame; pictures without sound
// whose first one is 0.8 s in the making, as on a busy machine): meanwhile the clock of the picture before
// the seek runs on past the limit, which is no position of the playback. How far past the limit the first
// position at it lies is up to the machine; the positions after it are the next loop's.
TEST_F(PlayerTest, APlayTimeLimitWithLoopingSeeksBackOncePerLoop) {
  const struct {
    String File;
    Int64 Limit;
    int Making;  // ms the first picture takes to be ready
  } Cases[] = { { MediaFixtures().ClipAVI, 400000, 0 }, { MediaFixtures().OneKeyTS, 1000000, 0 },
                { MediaFixtures().ChapterMKV, 400000, 800 } };
  Player.SetHook(true);
  for (const auto& [File, Limit, Making] : Cases) {
    SCOPED_TRACE(File + Format(", first picture ready after %d ms", Making));
    Player.OnHook = [Making](TObject*, TBitmap*, Int64 APTS) {
      if (APTS == 0) std::this_thread::sleep_for(std::chrono::milliseconds(Making));
    };
    Player.SetPlayTime(Limit);
    Player.SetRepeatType(rtLoop);
    const size_t Mark = Reports().size();
    const int Ends = CountState(psEnd);
    ASSERT_TRUE(Opens(File, Window, false)) << Player.LastErrMsg();
    const unsigned Seeks = Player.SeekCount();
    // Three loops: three times the position falls back (within a loop it never steps back).
    const auto Loops = [&] {
      const auto Positions = Values(TReport::rkPosition, Mark);
      int Falls = 0;
      for (size_t I = 1; I < Positions.size(); ++I)
        if (Positions[I] < Positions[I - 1]) ++Falls;
      return Falls;
    };
    ASSERT_TRUE(Eventually([&] { return Loops() >= 3; }, Patience));
    EXPECT_LE(Player.SeekCount() - Seeks, unsigned(Loops() + 1)) << "one seek a loop";
    const auto Positions = Values(TReport::rkPosition, Mark);
    for (size_t I = 0; I + 1 < Positions.size(); ++I)
      EXPECT_FALSE(Positions[I] >= Limit && Positions[I + 1] >= Positions[I])
          << "the limit holds: " << Positions[I + 1] << " µs reported after " << Positions[I] << " µs";
    EXPECT_EQ(CountState(psEnd), Ends);
    // Between two falls the position climbs to the limit again.
    const auto Last = std::ranges::find_if(Positions.rbegin(), Positions.rend() - 1, [&](const Int64& APosition) {
      return APosition < *(&APosition - 1);
    });
    ASSERT_NE(Last, Positions.rend() - 1);
    EXPECT_GE(*std::max_element(Positions.begin(), Last.base() - 1), Limit * 9 / 10);
    StopPlaying();
  }
}

// MPEG-TS's search lands on any packet, and a seek past a file's last key frame lands where no picture
// follows. Played for a second, paused, sought and played on as the preview's slider does, each of these
// files shows the picture at its target (decoded from the key frame before it) and plays on from it, the
// position with the pictures.
TEST_F(PlayerTest, ASeekShowsThePictureAtItsTargetAndPlaysOnFromIt) {
  const TMediaFixtures& Files = MediaFixtures();
  const String Clips[] = { Files.KeysTS, Files.OneKeyTS, Files.OneKeyMP4 };
  // A quarter, half and three quarters into the four seconds, and the rewind to the start.
  const struct {
    Int64 Target;
    TSeekFlags Flags;
  } Seeks[] = { { 1000000, {} }, { 2000000, {} }, { 3000000, {} }, { 0, { sfAny } } };
  for (const auto& Clip : Clips)
    for (const auto& Seek : Seeks) {
      SCOPED_TRACE(Clip + Format(" to %d µs", Seek.Target));
      const size_t Mark = Reports().size();
      ASSERT_TRUE(Opens(Clip, Window, false)) << Player.LastErrMsg();
      // Past the first target, so that its picture is not the one on screen already.
      ASSERT_TRUE(Eventually([&] {
        const auto Positions = Values(TReport::rkPosition, Mark);
        return !Positions.empty() && Positions.back() >= 1200000;
      }, Patience));
      const size_t Before = Record.ShownFrames().size();
      Player.Pause();
      Player.Seek(Seek.Target, Seek.Flags);
      Player.Resume();
      // The picture at the target comes, then the pictures after it. (The file's time line starts with its
      // sound, a little before its first picture: the picture at the target may be the one before.)
      const int Landing = int(Seek.Target * Fixture::FrameRate / 1000000);
      const auto Moved = [&] {
        const auto Frames = Record.ShownFrames();
        const auto Found = std::find_if(Frames.begin() + std::ptrdiff_t(std::min(Before, Frames.size())), Frames.end(),
                                        [&](int AFrame) { return AFrame == Landing || AFrame == Landing - 1; });
        return Found != Frames.end() && *std::max_element(Found, Frames.end()) >= Landing + 10;
      };
      EXPECT_TRUE(Eventually(Moved, Patience)) << Text(Record.ShownFrames());
      EXPECT_TRUE(Eventually([&] {
        Int64 Pts = 0;
        Player.CurrentFrame(Pts);
        return std::abs(LastPosition() - Pts) <= 300000;
      }, Patience)) << "the position follows the picture";
      StopPlaying();
    }
}

// An ASF file whose pictures are stamped 1000 hours after its sound plays on the time line the probe and the
// conversion give it: its length is that of the media, positions run from 0 to there, and a seek to the
// middle shows a picture at or before it. At the end the rewind shows its start; sought to the middle
// again and played on, the pictures keep their pace from there while the sound's clock still tells the end.
TEST_F(PlayerTest, StreamsThatStartHoursApartPlayOnOneTimeLine) {
  ASSERT_TRUE(Opens(MediaFixtures().VideoHoursLateASF, Window, true)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return CountState(psPause) == 1; }, Patience));
  const auto Opened = Values(TReport::rkFileOpen);
  ASSERT_EQ(Opened.size(), 1u);
  const Int64 Length = Opened.front();
  EXPECT_NEAR(double(Length), 2000000.0, 100000.0);
  SeekAndWait(Length / 2, {});
  Int64 Pts = -1;
  EXPECT_TRUE(Eventually([&] {
    Player.CurrentFrame(Pts);
    return Pts >= Length / 2 - 200000 && Pts <= Length / 2;
  }, Patience)) << "the picture shown is at " << Pts;
  EXPECT_TRUE(Eventually([&] { return LastPosition() == Pts; }, Patience))
      << "the position reported is " << LastPosition();
  const size_t Mark = Reports().size();
  Player.Resume();
  ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == 1; }, Patience));
  const auto Positions = Values(TReport::rkPosition);
  EXPECT_GE(*std::ranges::min_element(Positions), 0);
  EXPECT_LE(*std::ranges::max_element(Positions), Length);
  EXPECT_GE(*std::ranges::max_element(Positions), Length - 200000);
  EXPECT_TRUE(MovesForward(Values(TReport::rkPosition, Mark)));

  // At the end the preview rewinds and pauses: the start is shown, not the key frame after it (0.48 s).
  Player.Seek(0, { sfAny });
  Player.Pause();
  EXPECT_TRUE(Eventually([&] {
    Player.CurrentFrame(Pts);
    return CountState(psPause) == 2 && !Player.Seeking() && Pts >= 0 && Pts < 480000;
  }, Patience)) << "the rewind shows the picture at " << Pts;

  // Sought to the middle as the slider seeks (pause, seek, play): no picture comes before its time, though
  // the sound's clock tells where it was until the sound from the middle is decoded. A late machine shows
  // them later, never sooner.
  const auto Resumed = std::chrono::steady_clock::now();
  Player.Pause();
  Player.Seek(Length / 2, {});
  Player.Resume();
  Int64 Ahead = 0;
  bool Landed = false;
  Eventually([&] {
    Player.CurrentFrame(Pts);
    const auto Elapsed = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - Resumed);
    // The picture from before stays on screen until the seek lands.
    Landed = Landed || (Pts > Length / 2 - 500000 && Pts <= Length / 2);
    if (Landed) Ahead = std::max(Ahead, Pts - Length / 2 - Int64(Elapsed.count()));
    return CountState(psEnd) == 2;
  }, Patience);
  EXPECT_TRUE(Landed) << "no picture from the middle was shown";
  EXPECT_LE(Ahead, 2 * 1000000 / Fixture::FrameRate) << "pictures came that long before their time";
}

// A seek shows the last picture at or before its target, also where the target lies in the later part of a
// picture's time (0.75 s: 18 at 0.72 s, not 19 at 0.76 s), where B-frames come out of the decoder after
// the pictures they follow, and where a file's times are in milliseconds.
TEST_F(PlayerTest, ASeekShowsTheLastPictureAtOrBeforeItsTarget) {
  const TMediaFixtures& Files = MediaFixtures();
  const struct {
    String File;
    Int64 Target;
  } Cases[] = { { Files.ClipAVI, 750000 },      { Files.ClipAVI, 1010000 }, { Files.ReorderedMP4, 1010000 },
                { Files.ReorderedMP4, 750000 }, { Files.ClipMKV, 750000 },  { Files.BFramesAVI, 1010000 } };
  int Pauses = 0;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File + Format(" to %d µs", Case.Target));
    ASSERT_TRUE(Opens(Case.File, Window, true)) << Player.LastErrMsg();
    ASSERT_GE(PausedFrame(++Pauses), 0);
    SeekAndWait(Case.Target, {});
    const int Frame = int(Case.Target * Fixture::FrameRate / 1000000);
    const Int64 Time = Int64(Frame) * 1000000 / Fixture::FrameRate;
    EXPECT_TRUE(Eventually([&] { return LastPosition() == Time; }, Patience))
        << "the position reported is " << LastPosition();
    if (Case.File != Files.BFramesAVI) {
      EXPECT_EQ(StillFrame([&] { return Record.ShownFrame(); }), Frame);
    }
    Int64 Pts = 0;
    Player.CurrentFrame(Pts);
    EXPECT_EQ(Pts, Time);
    StopPlaying();
  }
}

// Paused seeks across the whole length show a picture at or before their target and report its time, in
// files whose search tends to land past it: pictures stamped hours after their sound (ASF, whose index
// counts from the sound), and Xvid's packed layout (AVI, no display times, each picture a packet late).
TEST_F(PlayerTest, EverySeekAcrossTheLengthShowsAPictureAtOrBeforeItsTarget) {
  const struct {
    String File;
    Int64 Length;
    bool Numbered;  // the picture shows its frame number
  } Cases[] = { { MediaFixtures().VideoHoursLateASF, 2000000, false }, { MediaFixtures().PackedXvidAVI, 4000000, true } };
  int Pauses = 0;
  for (const auto& Case : Cases) {
    ASSERT_TRUE(Opens(Case.File, Window, true)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psPause) == Pauses + 1; }, Patience));
    ++Pauses;
    for (int Percent = 5; Percent <= 95; Percent += 5) {
      const Int64 Target = Case.Length * Percent / 100;
      SCOPED_TRACE(Case.File + Format(" to %d µs", Target));
      SeekAndWait(Target, {});
      ASSERT_TRUE(Eventually([&] { return !Player.Seeking(); }, Patience));
      Int64 Pts = -1;
      ASSERT_TRUE(Eventually([&] { return Player.CurrentFrame(Pts) != nullptr && Pts >= 0 && LastPosition() == Pts; }, Patience))
          << "the picture shown is at " << Pts << ", the position reported " << LastPosition();
      EXPECT_LE(Pts, Target);
      EXPECT_GT(Pts, Target - 500000) << "a key frame comes every 0.48 s";
      // The picture is told by the number it shows where it has one: the times of this file's pictures, as
      // the libraries give them, run two frames behind them.
      if (Case.Numbered) {
        EXPECT_LE(Int64(StillFrame([&] { return Record.ShownFrame(); })) * 1000000 / Fixture::FrameRate, Target);
      }
    }
    StopPlaying();
  }
}

// The RealMedia reader's search finds nothing at some targets: such a seek goes back further like any other
// and shows the last picture at or before its target, instead of reporting the failure and staying where it
// was.
TEST_F(PlayerTest, ASeekWhoseSearchFailsAtItsTargetGoesBackFurther) {
  TLogRecorder Log(llError);
  ASSERT_TRUE(Opens(MediaFixtures().KeysRM, Window, true)) << Player.LastErrMsg();
  ASSERT_GE(PausedFrame(1), 0);
  for (const auto& [Target, Frame] : { std::pair { Int64(2584000), 64 }, { Int64(2800000), 70 }, { Int64(3112000), 77 } }) {
    SCOPED_TRACE(Target);
    SeekAndWait(Target, {});
    EXPECT_TRUE(Eventually([&] { return Record.ShownFrame() == Frame; }, Patience)) << Record.ShownFrame();
    EXPECT_TRUE(Eventually([&] { return LastPosition() == Frame * 40000; }, Patience))
        << "the position reported is " << LastPosition();
  }
  for (const auto& Event : Log.From(&Player)) ADD_FAILURE() << Event.Text;
}

// Rewound at its end as the preview does (seek to the start, pause), an MPEG-TS whose first key frame is
// decoded before its first shown time shows its start and plays again.
TEST_F(PlayerTest, TheRewindAtTheEndOfAnMPEGTSShowsItsStartAndPlaysAgain) {
  int Ends = 0, Pauses = 0;
  for (const String& File : { MediaFixtures().KeysTS, MediaFixtures().OneKeyTS }) {
    SCOPED_TRACE(File);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEndAndRewindPaused(File, Ends, Pauses));
    const int Rewound = StillFrame([&] { return Record.ShownFrame(); });
    EXPECT_GE(Rewound, 0);
    EXPECT_LT(Rewound, 12);
    Player.Resume();
    EXPECT_TRUE(Eventually([&] { return Record.ShownFrame() >= Rewound + 10; }, Patience)) << Record.ShownFrame();
    StopPlaying();
  }
}

// Seeks asked for in quick succession, as a fast drag of the slider or a key pressed twice asks for them, end
// on the picture of the last one, none of them dropped: each one asked for while another is still pending
// replaces it.
TEST_F(PlayerTest, QuickSeeksLandOnTheLastOne) {
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  ASSERT_GE(PausedFrame(1), 0);
  for (const int Count : { 2, 10 }) {
    SCOPED_TRACE(Count);
    // The targets before the last lie at or before 0.5 s; the last, 1.5 s, shows frame 37.
    for (int I = 1; I < Count; ++I) Player.Seek(500000 * I / (Count - 1), {});
    Player.Seek(1500000, {});
    ASSERT_TRUE(Eventually([&] { return !Player.Seeking(); }, Patience));
    EXPECT_EQ(StillFrame([&] { return Record.ShownFrame(); }), 37);
    EXPECT_TRUE(Eventually([&] { return LastPosition() == 1480000; }, Patience)) << "the position is " << LastPosition();
    Player.Seek(0, {});
    ASSERT_TRUE(Eventually([&] { return !Player.Seeking() && Record.ShownFrame() == 0; }, Patience));
  }
}
