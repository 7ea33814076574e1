// The player's sound and its clocks: the position a sound or a picture gives, the sound device, and playing
// without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/ScratchFolder.h"
#include "tests/engine/TLogRecorder.h"
#include "tests/engine/player/PlayerFixture.h"
#include "tests/platform/shell/ShellTestSupport.h"

namespace {

/// Whether SDL's sound device is open: its thread runs.
bool SoundDeviceOpen() {
  for (const auto& Task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream Name(Task.path() / "comm");
    std::string Comm;
    if (std::getline(Name, Comm) && Comm.starts_with("SDLAudio")) return true;
  }
  return false;
}

/// How far the process has read AFile through the descriptor it holds open on it; -1 without one.
Int64 ReadOffset(const String& AFile) {
  for (const auto& Descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code Error;
    if (std::filesystem::read_symlink(Descriptor.path(), Error) != std::filesystem::path(AFile)) continue;
    std::ifstream Info("/proc/self/fdinfo/" + Descriptor.path().filename().string());
    for (std::string Line; std::getline(Info, Line);)
      if (Line.starts_with("pos:")) return std::stoll(Line.substr(4));
  }
  return -1;
}

/// Whether ARecord shows a stereo wave: two bands of 120 rows with a white line between them, each holding
/// its channel's wave.
bool ShowsStereoWave(TSurfaceRecord& ARecord) {
  if (ARecord.Mode() != TSize { Fixture::Width, Fixture::Height }) return false;
  const Fixture::TRGB White { 255, 255, 255 };
  for (int X = 0; X < Fixture::Width; ++X)
    if (!(ARecord.Pixel(X, 120) == White)) return false;
  int Upper = 0, Lower = 0, Outside = 0;
  for (int Y = 0; Y < Fixture::Height; ++Y) {
    if (Y == 120) continue;
    for (int X = 0; X < Fixture::Width; X += 4) {
      if (!(ARecord.Pixel(X, Y) == White)) continue;
      if (Y >= 60 - 54 && Y <= 60 + 54) ++Upper;
      else if (Y >= 180 - 54 && Y <= 180 + 54) ++Lower;
      else ++Outside;
    }
  }
  return Upper > 0 && Lower > 0 && Outside == 0;
}

}  // namespace

TEST_F(PlayerTest, SoundOnlyFilePlaysWithTheWaveAndEndsOnce) {
  ASSERT_TRUE(Opens(MediaFixtures().AudioMP3, Window, false)) << Player.LastErrMsg();
  EXPECT_EQ(Player.VideoStreamIndex(), -1);
  EXPECT_EQ(Player.AudioStreamIndex(), 0);
  EXPECT_EQ(Player.ShowAudio(), saWave);

  ASSERT_TRUE(Eventually([&] { return ShowsStereoWave(Record); }, Patience));

  ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == 1; }, Patience));
  const auto Positions = Values(TReport::rkPosition);
  ASSERT_FALSE(Positions.empty());
  EXPECT_TRUE(MovesForward(Positions));
  EXPECT_GE(Positions.back(), 900000);
  Serve(300);
  EXPECT_EQ(CountState(psEnd), 1) << "the end of a sound-only file is reported once";
}

// A seek moves a sound-only file's position at once, paused too, as it moves a video's: the rewind the
// preview makes at the end (seek to the start, then pause) and a seek made while paused. Playing goes on
// from there.
TEST_F(PlayerTest, ASoundOnlyPositionFollowsTheSeeksMadeWhilePaused) {
  const struct {
    String File;
    Int64 Landing;  // how far from its target a seek may land: the demuxer lands on a packet
  } Cases[] = { { MediaFixtures().AudioWAV8k, 0 }, { MediaFixtures().AudioMP3, 30000 } };
  int Ends = 0, Pauses = 0;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File);
    ASSERT_NO_FATAL_FAILURE(PlayToTheEndAndRewindPaused(Case.File, Ends, Pauses));
    // The sound played between the rewind and the pause, a packet at most.
    EXPECT_TRUE(Eventually([&] { return LastPosition() >= 0 && LastPosition() < 300000; }, Patience))
        << "the position stayed at " << LastPosition();

    SeekAndWait(500000, {});
    EXPECT_TRUE(Eventually([&] { return std::abs(LastPosition() - 500000) <= Case.Landing; }, Patience))
        << "the position stayed at " << LastPosition();
    const Int64 Landed = LastPosition();
    Serve(300);
    EXPECT_EQ(LastPosition(), Landed) << "paused, the position holds";
    EXPECT_TRUE(Player.Paused());

    const size_t Resumed = Reports().size();
    Player.Resume();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    const auto Positions = Values(TReport::rkPosition, Resumed);
    ASSERT_FALSE(Positions.empty());
    EXPECT_GE(Positions.front(), Landed) << "playing goes on from where the seek landed";
    EXPECT_TRUE(MovesForward(Positions));
    StopPlaying();
  }
}

// A sound-only file's position follows the sound's clock, which is read whole: playing, it never steps back
// by more than the 40 ms a picture lasts.
TEST_F(PlayerTest, ASoundOnlyPositionNeverStepsBack) {
  int Ends = 0;
  for (const String& File : { MediaFixtures().AudioWAV8k, MediaFixtures().AudioMP3 }) {
    SCOPED_TRACE(File);
    const size_t Mark = Reports().size();
    ASSERT_TRUE(Opens(File, Window, false)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    const auto Positions = Values(TReport::rkPosition, Mark);
    ASSERT_GT(Positions.size(), 2u);
    for (size_t I = 1; I < Positions.size(); ++I)
      EXPECT_GE(Positions[I], Positions[I - 1] - 40000) << "after " << Positions[I - 1];
    StopPlaying();
  }
}

// Sound whose packets last long ends once the last of it was handed to the device, not once its last packet
// was taken: the end is reported with the position at the file's end. The same on the player's own clock,
// without a sound device.
TEST_F(PlayerTest, SoundWithLongPacketsEndsWhenItWasAllPlayed) {
  TLogRecorder Log(llWarning);
  int Ends = 0;
  for (const bool Device : { true, false }) {
    std::optional<TEnvironmentOverride> NoDummyDriver;
    if (!Device) NoDummyDriver.emplace("SDL_AUDIODRIVER", std::nullopt);
    for (const String& File : { MediaFixtures().AudioWAV8k, MediaFixtures().AudioFLAC96k }) {
      SCOPED_TRACE(File + (Device ? " on the dummy device" : " on the player's own clock"));
      const size_t From = Reports().size();
      ASSERT_TRUE(Opens(File, Window, false)) << Player.LastErrMsg();
      if (!Device && std::ranges::none_of(Log.From(&Player), [](const TLogRecorder::TEvent& AEvent) {
            return AEvent.Text.starts_with("no sound device");
          }))
        GTEST_SKIP() << "this machine has a sound device";
      ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
      ++Ends;
      const auto Played = Reports();
      const auto Opened = std::find_if(Played.begin() + std::ptrdiff_t(From), Played.end(),
                                       [](const TReport& R) { return R.Kind == TReport::rkFileOpen; });
      const auto End = std::find_if(Opened, Played.end(),
                                    [](const TReport& R) { return R.Kind == TReport::rkState && R.Value == psEnd; });
      const auto LastPosition = std::find_if(std::make_reverse_iterator(End), std::make_reverse_iterator(Opened),
                                             [](const TReport& R) { return R.Kind == TReport::rkPosition; });
      ASSERT_NE(LastPosition, std::make_reverse_iterator(Opened));
      EXPECT_EQ(LastPosition->Value, Opened->Value) << "the position when the end was reported";
      StopPlaying();
    }
  }
}

// A paused file closed, by the opening of the next one or by a stop, plays none of its sound on its way out
// (SDL's disk device writes what the player plays; it starts its file afresh each time it is opened).
TEST_F(PlayerTest, APausedFileClosedPlaysNoneOfItsSound) {
  const TScratchFolder Folder;
  const String Sound = Folder / "sound.raw";
  const TEnvironmentOverride Driver("SDL_AUDIODRIVER", "disk"), Output("SDL_DISKAUDIOFILE", Sound);
  const auto Silent = [&] {
    const String Played = ReadFile(Sound);
    return std::ranges::all_of(Played, [](char AByte) { return AByte == 0; });
  };
  for (int Pauses = 1; Pauses <= 4; ++Pauses) {
    ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
    EXPECT_TRUE(Silent()) << "the file before played its sound as it closed";
    ASSERT_GE(PausedFrame(Pauses), 0);
  }
  StopPlaying();
  EXPECT_TRUE(Silent()) << "the stop played the sound";
  // The device records what is played (else silence above would prove nothing): a file played fills it.
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, false)) << Player.LastErrMsg();
  EXPECT_TRUE(Eventually([&] { return !Silent(); }, Patience)) << "the disk sound device records nothing";
  StopPlaying();
}

// The AVI's packets carry no presentation time and the last pictures the decoder gives up carry none at all;
// a raw H.264 stream carries no time stamps whatever: the pictures follow those before them instead of
// sending the position back to the start.
TEST_F(PlayerTest, PicturesWithoutATimeKeepThePositionMovingForward) {
  int Ends = 0;
  for (const String& File : { MediaFixtures().BFramesAVI, MediaFixtures().RawH264 }) {
    SCOPED_TRACE(File);
    const size_t From = Reports().size();
    ASSERT_TRUE(Opens(File, Window, false)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    const auto Positions = Values(TReport::rkPosition, From);
    EXPECT_TRUE(MovesForward(Positions));
    ASSERT_FALSE(Positions.empty());
    EXPECT_GE(Positions.back(), 1900000);
    StopPlaying();
  }
}

// Without a sound device (a server, a container, a desktop whose sound server is not running) files with
// sound play without it, on a clock of the player's own: position, wave and end as with a device, and the
// log says once that there is no device. The test's own dummy sound driver is taken away for this.
TEST_F(PlayerTest, WithoutASoundDeviceFilesPlaySilentlyOnTheirOwnClock) {
  TLogRecorder Log(llWarning);
  const TEnvironmentOverride NoDummyDriver("SDL_AUDIODRIVER", std::nullopt);
  int Ends = 0;
  for (const String& File : { MediaFixtures().AudioMP3, MediaFixtures().ClipAVI }) {
    SCOPED_TRACE(File);
    const size_t From = Reports().size();
    ASSERT_TRUE(Opens(File, Window, false)) << Player.LastErrMsg();
    const auto Logged = Log.From(&Player);
    const bool NoDevice = std::ranges::any_of(Logged, [](const TLogRecorder::TEvent& AEvent) {
      return AEvent.Text.starts_with("no sound device, playing without sound");
    });
    if (!NoDevice) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_EQ(Player.AudioStreamIndex(), File == MediaFixtures().AudioMP3 ? 0 : 1);
    if (File == MediaFixtures().AudioMP3) {
      EXPECT_TRUE(Eventually([&] { return ShowsStereoWave(Record); }, Patience));
    }
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    const auto Positions = Values(TReport::rkPosition, From);
    EXPECT_TRUE(MovesForward(Positions));
    ASSERT_FALSE(Positions.empty());
    EXPECT_GE(Positions.back(), 900000);
    StopPlaying();
  }
  const auto Logged = Log.From(&Player);
  EXPECT_EQ(std::ranges::count_if(Logged, [](const TLogRecorder::TEvent& AEvent) {
              return AEvent.Text.starts_with("no sound device");
            }),
            1);
}

// Each switch of the sound stream closes one packet queue and opens another while the read thread fills
// them: it waits for the switch instead of putting packets into a queue being closed. The play thread makes
// the switches, in the order asked for.
TEST_F(PlayerTest, SwitchingTheSoundStreamToAndFroWhilePlayingKeepsPlaying) {
  ASSERT_TRUE(Opens(MediaFixtures().TwoSoundsMKV, Window, false)) << Player.LastErrMsg();
  const int First = Player.AudioStreamIndex();
  ASSERT_TRUE(First == 1 || First == 2) << First;
  const int Second = 3 - First;
  ASSERT_TRUE(Eventually([&] { return !Values(TReport::rkPosition).empty(); }, Patience));
  const Int64 Before = Values(TReport::rkPosition).back();
  for (int I = 0; I < 100; ++I) {
    // The whole file is soon read: seeks back keep the read thread putting packets while the switches go on.
    if (I % 10 == 0) Player.Seek(Before, {});
    const int Wanted = I % 2 == 0 ? Second : First;
    Player.SetAudioStreamIndex(Wanted);
    ASSERT_TRUE(Eventually([&] { return Player.AudioStreamIndex() == Wanted; }, Patience)) << I;
  }
  Player.SetAudioStreamIndex(0);
  EXPECT_TRUE(Eventually([&] { return Player.LastErrMsg() == "the stream type is not matched."; }, Patience))
      << Player.LastErrMsg();
  EXPECT_EQ(Player.AudioStreamIndex(), First);
  EXPECT_EQ(Player.VideoStreamIndex(), 0);
  const size_t Mark = Reports().size();
  EXPECT_TRUE(Eventually([&] {
    const auto Positions = Values(TReport::rkPosition, Mark);
    return !Positions.empty() && Positions.back() >= Before + 200000;
  }, Patience)) << "the position keeps moving";
}

// The sound device closes as soon as the sound has ended, though the pictures play on, whatever is left of
// the file: a clip whose sound lasts 1 s of its 2 s, and one whose sound lasts 5 s of its 90 s, whose rest
// is not read ahead meanwhile, waiting for sound that does not come.
TEST_F(PlayerTest, TheSoundDeviceClosesWithinASecondOfTheSoundsEnd) {
  const struct {
    String File;
    Int64 SoundEnd;  // µs
    bool LongRest;   // the pictures go on long after the sound: watched only around the sound's end
  } Cases[] = { { MediaFixtures().ShortSoundOGG, 1000000, false }, { MediaFixtures().SoundEndsLongBeforeMKV, 5000000, true } };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File);
    const int Ends = CountState(psEnd);
    ASSERT_TRUE(Opens(Case.File, Window, false)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return SoundDeviceOpen(); }, Patience)) << "no sound device opened";
    ASSERT_TRUE(Eventually([&] { return LastPosition() >= Case.SoundEnd; }, Patience));
    const auto SoundEnded = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return !SoundDeviceOpen(); }, Patience));
    EXPECT_LE(MillisecondsSince(SoundEnded), 1000);
    EXPECT_EQ(CountState(psEnd), Ends) << "the pictures play on";
    if (Case.LongRest) {
      const Int64 Read = ReadOffset(Case.File);
      EXPECT_GT(Read, 0) << "the file is open";
      EXPECT_LT(Read, Int64(std::filesystem::file_size(Case.File) / 2)) << Read;
    } else EXPECT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    StopPlaying();
  }
}

// Pictures that go on after all of the sound has played keep their own pace: the last 6 s of a clip whose
// sound ends at 4 s of its 10 s play in 6 s, however fast the sound device played the first 4 s.
TEST_F(PlayerTest, PicturesAfterTheSoundsEndKeepTheirPace) {
  ASSERT_TRUE(Opens(MediaFixtures().SoundEndsEarlyMKV, Window, false)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return LastPosition() >= 4000000; }, Patience));
  const auto SoundEnded = std::chrono::steady_clock::now();
  ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == 1; }, Patience));
  const long Played = MillisecondsSince(SoundEnded);
  EXPECT_LE(Played, 6600) << "slow motion after the sound's end";
  EXPECT_GE(Played, 5400) << "the pictures hurried";
}
