#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/player/FFPlay.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/libsdl.h"
#include "engine/probe/AVProbe.h"
#include "platform/base/Exception.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/engine/FilesNamingFiles.h"
#include "tests/engine/TLogRecorder.h"
#include "tests/engine/TRecordingSurface.h"
#include "tests/engine/TurnedClips.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tests/platform/shell/ShellTestSupport.h"

namespace {

constexpr HWND Window = 7;

/// Serves the hand-over queue (where the player's reports arrive) until ADone holds or AMilliseconds pass.
bool Eventually(const std::function<bool()>& ADone, int AMilliseconds) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMilliseconds);
  while (!ADone()) {
    if (std::chrono::steady_clock::now() >= Deadline) return false;
    WaitServing([] { return false; }, 10);
  }
  return true;
}

/// Serves the hand-over queue for AMilliseconds.
void Serve(int AMilliseconds) { Eventually([] { return false; }, AMilliseconds); }

/// How long a wait for a state may take: generous, as a loaded machine plays and decodes late; the waits end
/// as soon as the state holds.
constexpr int Patience = int(PatienceMs);

/// Serves until AFrame has answered the same picture for 300 ms (pictures decoded before a pause may still be
/// on their way to the screen), at most Patience; that picture.
int StillFrame(const std::function<int()>& AFrame) {
  int Frame = AFrame();
  for (int Waited = 0; Waited < Patience; Waited += 300) {
    Serve(300);
    if (AFrame() == Frame) return Frame;
    Frame = AFrame();
  }
  return Frame;
}

/// How many times the playback's threads (the reader, the decoders, the refresh, the silent sound thread and
/// SDL's sound device thread) went to sleep of their own accord so far, the threads still running.
long PlaybackWakeUps() {
  static const std::set<std::string> Names { "read", "video", "subtitle", "refresh", "sound" };
  long Count = 0;
  for (const auto& Task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream Name(Task.path() / "comm");
    std::string Comm;
    if (!std::getline(Name, Comm) || (!Names.contains(Comm) && !Comm.starts_with("SDLAudio"))) continue;
    std::ifstream Status(Task.path() / "status");
    for (std::string Line; std::getline(Status, Line);)
      if (Line.starts_with("voluntary_ctxt_switches:")) Count += std::stol(Line.substr(Line.find(':') + 1));
  }
  return Count;
}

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

/// Milliseconds since AStart.
long MillisecondsSince(std::chrono::steady_clock::time_point AStart) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - AStart).count());
}

/// Nanoseconds the calling thread has waited for a processor so far.
/// The nanoseconds the calling thread has run on a processor, and waited for one, since it started.
struct TThreadTimes {
  Int64 Running { 0 };
  Int64 Waiting { 0 };
};
TThreadTimes ThreadTimes() {
  std::ifstream Stat("/proc/thread-self/schedstat");
  TThreadTimes Times;
  Stat >> Times.Running >> Times.Waiting;
  return Times;
}

/// What is wrong with how ACall answers on the user-interface thread, empty when nothing: it waited more than
/// 20 ms (for a lock, a join or anything else it slept on; not the time a busy machine kept its thread from a
/// processor), it ran longer than this build runs 20 ms of work, or it served the hand-over queue (a closure
/// queued before it still waits after it).
String AnswerFaults(const std::function<void()>& ACall) {
  const auto Served = std::make_shared<bool>(false);
  Queue([Served] { *Served = true; });
  const TThreadTimes Before = ThreadTimes();
  const auto Start = std::chrono::steady_clock::now();
  ACall();
  const long Took = MillisecondsSince(Start);
  const TThreadTimes After = ThreadTimes();
  const long Ran = long((After.Running - Before.Running) / 1000000);
  const long Slept = Took - Ran - long((After.Waiting - Before.Waiting) / 1000000);
  String Faults;
  if (Slept > 20) Faults += Format("it waited %d ms; ", int(Slept));
  if (Ran > long(ProcessorBoundSeconds(0.020) * 1000)) Faults += Format("it ran %d ms; ", int(Ran));
  if (*Served) Faults += "it served the hand-over queue";
  return Faults;
}

int ThreadCount() {
  int Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/task")) ++Count;
  return Count;
}

/// Whether the positions move forward: the clock of the picture on screen may step back by part of a frame
/// when a picture comes late, never by more.
bool MovesForward(const std::vector<Int64>& APositions) {
  for (size_t I = 1; I < APositions.size(); ++I)
    if (APositions[I] < APositions[I - 1] - 1000000 / Fixture::FrameRate) return false;
  return APositions.size() > 1 && APositions.back() > APositions.front();
}

String Text(const std::vector<int>& AFrames) {
  String Result;
  for (const int Frame : AFrames) Result += std::to_string(Frame) + " ";
  return Result;
}

/// A pixel of a 24-bit bitmap.
Fixture::TRGB BitmapPixel(TBitmap& ABitmap, int AX, int AY) {
  const auto* Row = static_cast<const uint8_t*>(ABitmap.ScanLine(AY));
  return { Row[AX * 3 + 2], Row[AX * 3 + 1], Row[AX * 3] };
}

int BitmapFrame(TBitmap& ABitmap) {
  return Fixture::FrameNumberOf([&](int X, int Y) { return BitmapPixel(ABitmap, X, Y); });
}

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

class PlayerTest : public testing::Test {
protected:
  /// One report of the player, in arrival order.
  struct TReport {
    enum { rkFileOpen, rkState, rkPosition } Kind;
    Int64 Value;
  };

  static void SetUpTestSuite() {
    MediaFixtures();
    String Error;
    ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
  }

  void SetUp() override {
    SetVideoSurfaceBinder([this](HWND AWindow, String& AError) -> std::unique_ptr<IVideoSurface> {
      if (AWindow != Window) {
        AError = "not the test's window";
        return nullptr;
      }
      return std::make_unique<TRecordingSurface>(Record);
    });
    Player.OnFileOpen = [this](TObject*, Int64 ADuration, int, int, int&, int&) { Add(TReport::rkFileOpen, ADuration); };
    Player.OnState = [this](TObject*, TPlayState AState) { Add(TReport::rkState, AState); };
    Player.OnPosition = [this](TObject*, Int64 APTS) { Add(TReport::rkPosition, APTS); };
    Player.OnOpenFail = [this](TObject*, const String& AMessage) {
      std::lock_guard Lock(FLock);
      FFailures.push_back(AMessage);
    };
  }
  void TearDown() override {
    Player.Stop(true);
    SetVideoSurfaceBinder(nullptr);
  }

  void Add(decltype(TReport::Kind) AKind, Int64 AValue) {
    std::lock_guard Lock(FLock);
    FReports.push_back({ AKind, AValue });
  }
  std::vector<TReport> Reports() {
    std::lock_guard Lock(FLock);
    return FReports;
  }
  std::vector<Int64> Values(decltype(TReport::Kind) AKind, size_t AFrom = 0) {
    std::vector<Int64> Result;
    const auto All = Reports();
    for (size_t I = AFrom; I < All.size(); ++I)
      if (All[I].Kind == AKind) Result.push_back(All[I].Value);
    return Result;
  }
  std::vector<Int64> States(size_t AFrom = 0) { return Values(TReport::rkState, AFrom); }
  /// The reasons of the failed opens reported so far.
  std::vector<String> Failures() {
    std::lock_guard Lock(FLock);
    return FFailures;
  }
  /// Asks the player to open AFile and waits for the answer: true once the file was opened (its OnFileOpen
  /// ran), false when it failed.
  bool Opens(const String& AFile, HWND AWindow, bool APaused) {
    const size_t Opened = Values(TReport::rkFileOpen).size(), Failed = Failures().size();
    if (!Player.Open(AFile, AWindow, APaused)) return false;
    Eventually([&] { return Values(TReport::rkFileOpen).size() > Opened || Failures().size() > Failed; }, Patience);
    return Values(TReport::rkFileOpen).size() > Opened;
  }
  /// Stops the playback and waits until it ended: its threads and the window let go, psStop reported.
  void StopPlaying() {
    const int Stops = CountState(psStop);
    const bool Plays = Player.VideoStreamIndex() >= 0 || Player.AudioStreamIndex() >= 0;
    Player.Stop(true);
    EXPECT_TRUE(!Plays || Eventually([&] { return CountState(psStop) > Stops; }, Patience)) << "no stop reported";
  }
  /// Seeks and waits until the seek landed: with video, the first picture after it was decoded.
  void SeekAndWait(Int64 ATarget, TSeekFlags AFlags) {
    Player.Seek(ATarget, AFlags);
    EXPECT_TRUE(Eventually([&] { return !Player.Seeking(); }, Patience)) << "the seek did not land";
  }
  void SeekRelativeAndWait(double ADelta, TSeekFlags AFlags) {
    Player.SeekRelative(ADelta, AFlags);
    EXPECT_TRUE(Eventually([&] { return !Player.Seeking(); }, Patience)) << "the seek did not land";
  }
  /// The position reported last, -1 before any.
  Int64 LastPosition() {
    const auto Positions = Values(TReport::rkPosition);
    return Positions.empty() ? -1 : Positions.back();
  }
  int CountState(TPlayState AState) { return int(std::ranges::count(States(), Int64(AState))); }
  /// Plays AFile to its end and rewinds it paused, as the preview does at the end. AEnds and APauses count
  /// the ends and pauses reported so far and move on with this one's.
  void PlayToTheEndAndRewindPaused(const String& AFile, int& AEnds, int& APauses) {
    ASSERT_TRUE(Opens(AFile, Window, false)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == AEnds + 1; }, Patience));
    ++AEnds;
    Player.Seek(0, { sfAny });
    Player.Pause();
    ASSERT_TRUE(Eventually([&] { return CountState(psPause) == APauses + 1; }, Patience));
    ++APauses;
    // The picture the rewind lands on may take long to come on a busy machine.
    ASSERT_TRUE(Eventually([&] { return !Player.Seeking(); }, Patience));
  }
  /// Waits for the APauses-th psPause and for the pictures decoded by then to be shown; the frame on screen.
  int PausedFrame(int APauses) {
    if (!Eventually([&] { return CountState(psPause) == APauses; }, Patience)) return -1;
    // The pause is reported once its pictures were decoded, which a busy machine may draw long after: the
    // empty surface of a file opened paused is no picture to hold.
    if (!Eventually([&] { return !Record.ShownFrames().empty(); }, Patience)) return -1;
    return StillFrame([&] { return Record.ShownFrame(); });
  }
  int SnapshotFrame(Int64& APTS) {
    TBitmap* Snapshot = Player.CurrentFrame(APTS);
    EXPECT_EQ(Snapshot->Width(), Fixture::Width);
    EXPECT_EQ(Snapshot->Height(), Fixture::Height);
    return Snapshot->Width() == Fixture::Width ? BitmapFrame(*Snapshot) : -1;
  }

  /// Whether the surface shows a stereo wave: two bands of 120 rows with a white line between them, each
  /// holding its channel's wave.
  bool ShowsStereoWave() {
    if (Record.Mode() != TSize { Fixture::Width, Fixture::Height }) return false;
    const Fixture::TRGB White { 255, 255, 255 };
    for (int X = 0; X < Fixture::Width; ++X)
      if (!(Record.Pixel(X, 120) == White)) return false;
    int Upper = 0, Lower = 0, Outside = 0;
    for (int Y = 0; Y < Fixture::Height; ++Y) {
      if (Y == 120) continue;
      for (int X = 0; X < Fixture::Width; X += 4) {
        if (!(Record.Pixel(X, Y) == White)) continue;
        if (Y >= 60 - 54 && Y <= 60 + 54) ++Upper;
        else if (Y >= 180 - 54 && Y <= 180 + 54) ++Lower;
        else ++Outside;
      }
    }
    return Upper > 0 && Lower > 0 && Outside == 0;
  }

  /// The player with the count of the seeks asked of it, and the playback's events posted as its threads
  /// post them.
  class TCountingPlayer : public TFFPlayer {
  public:
    using TFFPlayer::TFFPlayer;
    unsigned SeekCount() const { return FSeekCount; }
    using TFFPlayer::PostEvent;
  };

  TSurfaceRecord Record;
  TCountingPlayer Player { nullptr };

private:
  std::mutex FLock;
  std::vector<TReport> FReports;
  std::vector<String> FFailures;
};

}  // namespace

TEST_F(PlayerTest, ClipOpensPausedPlaysPausesSeeksAndEndsOnce) {
  const String& Clip = MediaFixtures().ClipAVI;
  ASSERT_TRUE(Opens(Clip, Window, true)) << Player.LastErrMsg();
  EXPECT_EQ(Player.VideoStreamIndex(), 0);
  EXPECT_EQ(Player.AudioStreamIndex(), 1);

  // Opened paused: the first two pictures passed on are shown, then the player holds at the second (frame 1,
  // or a later one when a late display made the decoder skip pictures).
  ASSERT_TRUE(Eventually([&] { return CountState(psPause) == 1 && Record.ShownFrame() >= 1; }, Patience))
      << "frame " << Record.ShownFrame();
  const int Opened = StillFrame([&] { return Record.ShownFrame(); });
  EXPECT_LE(Opened, 3);
  // psPlay comes first, unless the delivery was slower than the pictures: unread states collapse.
  EXPECT_EQ(States().back(), psPause);
  EXPECT_EQ(Reports().front().Kind, TReport::rkFileOpen);
  EXPECT_EQ(Record.Mode(), (TSize { Fixture::Width, Fixture::Height }));
  Int64 Pts = 0;
  EXPECT_EQ(SnapshotFrame(Pts), Opened) << "the snapshot is the picture on screen";
  EXPECT_EQ(Pts, Opened * 40000);

  // Real play: the position moves on, no faster than the time that passes, and so do the pictures.
  const size_t Mark = Reports().size();
  const auto Resumed = std::chrono::steady_clock::now();
  Player.Resume();
  std::set<int> Shown;
  ASSERT_TRUE(Eventually([&] {
    Shown.insert(Record.ShownFrame());
    const auto Positions = Values(TReport::rkPosition, Mark);
    return Positions.size() >= 5 && Positions.back() > 200000 && Shown.size() >= 6;
  }, Patience)) << Values(TReport::rkPosition, Mark).size() << " positions, " << Shown.size() << " pictures";
  const auto Played = std::chrono::steady_clock::now() - Resumed;
  const auto Positions = Values(TReport::rkPosition, Mark);
  EXPECT_TRUE(MovesForward(Positions));
  EXPECT_LT(Positions.back(), Opened * 40000 + std::chrono::duration_cast<std::chrono::microseconds>(Played).count() + 100000);

  // Pausing holds the picture and the position.
  Player.Pause();
  ASSERT_TRUE(Eventually([&] { return CountState(psPause) == 2; }, Patience));
  const int Held = StillFrame([&] { return Record.ShownFrame(); });
  const size_t Paused = Values(TReport::rkPosition).size();
  Serve(300);
  EXPECT_EQ(Record.ShownFrame(), Held);
  EXPECT_EQ(SnapshotFrame(Pts), Held);
  EXPECT_EQ(Values(TReport::rkPosition).size(), Paused);

  // A seek to 1.5 s shows the last picture at or before it (37 at 1.48 s, decoded from the key frame at
  // 1.44 s) and stays paused.
  SeekAndWait(1500000, {});
  ASSERT_TRUE(Eventually([&] { return Record.ShownFrame() == 37; }, Patience)) << "frame " << Record.ShownFrame();
  EXPECT_EQ(SnapshotFrame(Pts), 37);
  EXPECT_EQ(Pts, 1480000);
  EXPECT_TRUE(Player.Paused());
  ASSERT_TRUE(Eventually([&] { return LastPosition() == 1480000; }, Patience));

  // Playing on reaches the end, which is reported once.
  Player.Resume();
  ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == 1; }, Patience));
  EXPECT_GE(Record.ShownFrame(), Fixture::FrameCount - 4) << "the last pictures were shown";
  Serve(300);
  EXPECT_EQ(CountState(psEnd), 1);

  // Rewound and paused at the end, as the preview does, the player holds near the start: pausing still
  // lets the pictures decoded by then be shown.
  Player.Seek(0, { sfAny });
  Player.Pause();
  ASSERT_TRUE(Eventually([&] { return CountState(psPause) == 3; }, Patience));
  const int Rewound = StillFrame([&] { return Record.ShownFrame(); });
  EXPECT_GE(Rewound, 0);
  EXPECT_LT(Rewound, 12);
  Serve(300);
  EXPECT_EQ(Record.ShownFrame(), Rewound);
  // Its time is the rewound picture's, also for the first picture, whose time is 0: not the end's.
  EXPECT_EQ(SnapshotFrame(Pts), Rewound);
  EXPECT_EQ(Pts, Rewound * 40000);
  EXPECT_TRUE(Eventually([&] { return LastPosition() == Rewound * 40000; }, Patience))
      << "the position stayed at " << LastPosition();

  Player.SetRepeatType(rtNone);
  StopPlaying();
  EXPECT_EQ(Player.RepeatType(), rtStop) << "per-file settings last one playback";
  EXPECT_EQ(States().back(), psStop);
  EXPECT_FALSE(Record.Bound()) << "the window paints itself again";
  EXPECT_EQ(Player.VideoStreamIndex(), -1);
}

TEST_F(PlayerTest, PlayingFromTheStartToTheEndShowsEveryPictureOnceInOrder) {
  std::vector<int> ShownAtTheEnd;
  Player.OnState = [&](TObject*, TPlayState AState) {
    if (AState == psEnd) ShownAtTheEnd = Record.ShownFrames();
    Add(TReport::rkState, AState);
  };
  // The first picture takes long to be ready, as that of a big picture size does: no picture is late for it.
  std::atomic<int> Hooked { 0 };
  Player.SetHook(true);
  Player.OnHook = [&](TObject*, TBitmap*, Int64) {
    if (Hooked++ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  // A machine busy with other work makes a real-time player drop late pictures, as it should; what is
  // checked here is that none is lost at the start or at the end.
  Player.framedrop = 0;
  std::vector<int> Expected(Fixture::FrameCount);
  std::iota(Expected.begin(), Expected.end(), 0);
  int Ends = 0;
  for (const String& Clip : { MediaFixtures().ClipAVI, MediaFixtures().ReorderedMP4, MediaFixtures().ClipMKV }) {
    SCOPED_TRACE(Clip);
    Hooked = 0;
    ASSERT_TRUE(Opens(Clip, Window, false)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    // Pictures shown after the end was reported would come too late for a player that closes at the end.
    EXPECT_EQ(Text(ShownAtTheEnd), Text(Expected));
  }
}

TEST_F(PlayerTest, SoundOnlyFilePlaysWithTheWaveAndEndsOnce) {
  ASSERT_TRUE(Opens(MediaFixtures().AudioMP3, Window, false)) << Player.LastErrMsg();
  EXPECT_EQ(Player.VideoStreamIndex(), -1);
  EXPECT_EQ(Player.AudioStreamIndex(), 0);
  EXPECT_EQ(Player.ShowAudio(), saWave);

  ASSERT_TRUE(Eventually([&] { return ShowsStereoWave(); }, Patience));

  ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == 1; }, Patience));
  const auto Positions = Values(TReport::rkPosition);
  ASSERT_FALSE(Positions.empty());
  EXPECT_TRUE(MovesForward(Positions));
  EXPECT_GE(Positions.back(), 900000);
  Serve(300);
  EXPECT_EQ(CountState(psEnd), 1) << "the end of a sound-only file is reported once";
}

// Held as it opens, paused or at its end, nothing changes until the user acts, and nothing of the playback
// wakes: the reader, the decoders, the refresh and the sound (SDL's device is closed, the silent sound thread
// rests) wait until a change that concerns them rings them, with no time limit. A held clip and a sound
// file's wave are drawn once, and once more each time the window asks for its picture (an exposure). Each
// change they rested through wakes them: a seek while paused shows where it landed, the resume plays to the
// end, where they rest again. (Resting at most 100 ms at a time, and with the device only paused, they woke
// about 10 and 43 times a second; a change whose ring is missing leaves its thread resting for good.)
TEST_F(PlayerTest, AHeldPausedOrEndedPlayerRestsAndWakesForEachChange) {
  const auto Settled = [&] {
    const int Before = Record.Updates();
    Serve(300);
    return Record.Updates() == Before;
  };
  const auto Rests = [&](const char* AState) {
    const long Woken = PlaybackWakeUps();
    Serve(1000);
    EXPECT_LE(PlaybackWakeUps() - Woken, 3) << "the playback rests while " << AState;
  };
  int Ends = 0;
  for (const String& File : { MediaFixtures().ClipAVI, MediaFixtures().AudioMP3, MediaFixtures().SubtitleMKV }) {
    SCOPED_TRACE(File);
    ASSERT_TRUE(Opens(File, Window, true)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return Player.Paused() && Record.Updates() > 0 && Settled(); }, Patience))
        << "still drawing: " << Record.Updates() << " updates";
    Rests("held as it opened");
    const int Drawn = Record.Updates();
    Record.Notify(IVideoSurface::vnExpose, {});
    EXPECT_TRUE(Eventually([&] { return Record.Updates() > Drawn; }, Patience)) << "an exposure draws again";
    Serve(300);
    EXPECT_EQ(Record.Updates(), Drawn + 1);

    Player.Seek(1000000, {});
    EXPECT_TRUE(Eventually([&] { return std::abs(LastPosition() - 1000000) <= 40000; }, Patience))
        << "the position stayed at " << LastPosition();
    ASSERT_TRUE(Eventually([&] { return !Player.Seeking() && Settled(); }, Patience));
    Rests("paused after a seek");
    Player.Resume();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    ASSERT_TRUE(Eventually(Settled, Patience));
    Rests("at the end");
    StopPlaying();
  }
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
  const TTempFolder Folder;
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

// Media that other producers wrote: streams made while the stream information is read, a sound stream that
// appears only near the end (reached by a seek), a cover picture beside the sound, an odd picture size.
TEST_F(PlayerTest, FilesFromOtherProducersPlayToTheirEnd) {
  const struct {
    String File;
    Int64 Start;  // where playing starts, microseconds
  } Cases[] { { MediaFixtures().ProducedFLV, 0 },
              { MediaFixtures().LateSoundFLV, 7000000 },
              { MediaFixtures().CoverArtMP3, 0 },
              { MediaFixtures().OddSizeMP4, 0 } };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.File);
    const size_t From = Reports().size();
    ASSERT_TRUE(Opens(Case.File, Window, Case.Start > 0)) << Player.LastErrMsg();
    if (Case.Start > 0) {
      SeekAndWait(Case.Start, {});
      Player.Resume();
    }
    EXPECT_TRUE(Eventually([&] { return std::ranges::count(States(From), Int64(psEnd)) == 1; }, Patience));
    StopPlaying();
  }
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
      EXPECT_TRUE(Eventually([&] { return ShowsStereoWave(); }, Patience));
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
    if (I % 10 == 0) Player.Seek(Before, {}, false);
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

// Opened paused at a start time, the player shows the first two pictures from there (the key frame at 0.96 s
// and the next), with their positions.
TEST_F(PlayerTest, OpeningAtAStartTimeShowsThePicturesFromThere) {
  Player.start_time = 1000000;
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  const int Shown = PausedFrame(1);
  EXPECT_GE(Shown, 25);
  EXPECT_LE(Shown, 27);
  Int64 Pts = 0;
  EXPECT_EQ(SnapshotFrame(Pts), Shown);
  EXPECT_EQ(Pts, Shown * 40000);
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
      Player.Seek(Seek.Target, Seek.Flags, false);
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
  Player.Seek(Length / 2, {}, false);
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

TEST_F(PlayerTest, UnplayableFilesFailOpenAndLeaveNoThread) {
  const String Garbage = MediaFixtures().Folder + "/garbage.avi";
  {
    std::ofstream Out(Garbage, std::ios::binary);
    for (int I = 0; I < 4096; ++I) Out.put(char((I * 7919 + 13) % 251));
  }
  const String Missing = MediaFixtures().Folder + "/missing.avi";
  // A pipe nobody writes to would block the open for good.
  const String Pipe = MediaFixtures().Folder + "/pipe-" + std::to_string(::getpid()) + ".avi";
  ASSERT_EQ(mkfifo(Pipe.c_str(), 0666), 0);
  // A playlist and a clip list posing as clips would play the clips they name.
  const String Playlist = MediaFixtures().Folder + "/playlist-" + std::to_string(::getpid()) + ".avi";
  WritePlaylist(Playlist, MediaFixtures().KeysTS);
  const String List = MediaFixtures().Folder + "/list-" + std::to_string(::getpid()) + ".mkv";
  WriteConcatList(List, std::filesystem::path(MediaFixtures().ClipAVI).filename().string());
  const String NotMedia = ": Not a media file: a playlist or list that names other files";
  // An address that reads the files named in it would play the clips it names.
  const String Joined = "concat:" + MediaFixtures().ClipAVI + "|" + MediaFixtures().ClipMKV;
  const struct {
    String File;
    String Message;
  } Cases[] = {
    { Garbage, Garbage + ": Invalid data found when processing input" },
    { Missing, Missing + ": No such file or directory" },
    { Pipe, Pipe + ": Is a named pipe" },
    { Playlist, Playlist + NotMedia },
    { List, List + NotMedia },
    { Joined, Joined + ": Unsupported network protocol" },
  };
  // The player's own play thread starts with its first command and stays. A thread sanitizer starts one of
  // its own with the process's first thread: it is there before the count.
  std::thread([] {}).join();
  const int Threads = ThreadCount() + 1;
  for (const auto& Case : Cases) {
    EXPECT_FALSE(Opens(Case.File, Window, false));
    ASSERT_FALSE(Failures().empty());
    EXPECT_EQ(Failures().back(), Case.Message);
    EXPECT_EQ(Player.LastErrMsg(), Case.Message);
    EXPECT_LE(ThreadCount(), Threads) << "no thread of the attempt is left";
    EXPECT_FALSE(Record.Bound());
  }
  for (const String& Made : { Pipe, Playlist, List }) ::unlink(Made.c_str());
  Serve(50);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(PlayerTest, OpeningASecondFileStopsTheFirstWithoutAStaleStop) {
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, false)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return !Values(TReport::rkPosition).empty(); }, Patience));
  ASSERT_TRUE(Opens(MediaFixtures().ClipMKV, Window, true)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return CountState(psPause) == 1; }, Patience));
  Serve(200);

  const auto All = Reports();
  const auto SecondOpen = std::find_if(All.begin() + 1, All.end(), [](const TReport& R) { return R.Kind == TReport::rkFileOpen; });
  ASSERT_NE(SecondOpen, All.end());
  auto IsStop = [](const TReport& R) { return R.Kind == TReport::rkState && R.Value == psStop; };
  EXPECT_EQ(std::count_if(All.begin(), SecondOpen, IsStop), 1) << "the first file's stop comes before the second opens";
  EXPECT_EQ(std::count_if(SecondOpen, All.end(), IsStop), 0);
  const int Shown = PausedFrame(1);
  EXPECT_GE(Shown, 1);
  EXPECT_LE(Shown, 3);
}

TEST_F(PlayerTest, AStateHandlerCanStopButNotReopenThePlayer) {
  bool Reopened = true;
  Player.OnState = [&](TObject*, TPlayState AState) {
    Add(TReport::rkState, AState);
    if (AState != psPause) return;
    // A report's handler may stop the player but not open it again.
    Reopened = Player.Open(MediaFixtures().ClipMKV, Window, false);
    Player.Stop(true);
  };
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return CountState(psStop) == 1; }, Patience));
  EXPECT_FALSE(Reopened);
  EXPECT_EQ(CountState(psPause), 1);
  EXPECT_EQ(States().back(), psStop);
  StopPlaying();
  EXPECT_FALSE(Record.Bound());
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

TEST_F(PlayerTest, RefusalsOfOpenAndFormat) {
  EXPECT_FALSE(Opens(MediaFixtures().ClipAVI, Window + 1, false));
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_EQ(Failures().back(), "Could not initialize SDL with ScreenHandle(8): not the test's window");
  EXPECT_EQ(Player.LastErrMsg(), Failures().back());
  EXPECT_THROW(Player.SetFormat("nosuch"), Exception);
  Player.SetFormat("avi");
  EXPECT_EQ(Player.Format(), "avi");

  FFLoader.Unload(lbSDL);
  EXPECT_FALSE(Player.Open(MediaFixtures().ClipAVI, Window, false));
  EXPECT_EQ(Player.LastErrMsg(), "libav or libsdl not loaded.");
  EXPECT_TRUE(Player.LoadAVLib(""));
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
    ASSERT_TRUE(Opens(MediaFixtures().*Case.Clip, Window, true)) << Player.LastErrMsg();
    ASSERT_TRUE(Eventually([&] { return CountState(psPause) == Pauses + 1; }, Patience));
    ++Pauses;
    Serve(150);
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

// Every command of the user-interface thread answers at once, in whatever order they come, a file opening,
// playing, seeking or closing meanwhile: none waits for the playback's threads or serves the hand-over queue
// (a closure queued before it is still waiting after it), and each takes 20 ms at most.
TEST_F(PlayerTest, CommandsAnswerAtOnceInAnyOrder) {
  const String& Clip = MediaFixtures().ClipAVI;
  const std::vector<std::pair<const char*, std::function<void()>>> Commands {
    { "open", [&] { Player.Open(Clip, Window, false); } },
    { "open paused", [&] { Player.Open(Clip, Window, true); } },
    { "play", [&] { Player.Resume(); } },
    { "pause", [&] { Player.Pause(); } },
    { "seek", [&] { Player.Seek(1000000, {}); } },
    { "waited seek", [&] { Player.Seek(500000, {}, true); } },
    { "stop", [&] { Player.Stop(true); } },
    { "volume", [&] { Player.SetAudioVolume(64); } },
    { "close", [&] { Player.Close(); } },
    { "sound display", [&] { Player.ToggleAudioDisplay(); } },
    { "sound stream", [&] { Player.SetAudioStreamIndex(1); } },
    { "snapshot", [&] { Player.CurrentFrame(); } },
  };
  const std::vector<std::vector<int>> Orders {
    { 0, 2, 4, 3, 6, 8 }, { 1, 5, 2, 8 }, { 6, 0, 0, 4, 4, 4, 3, 6 }, { 4, 2, 1, 6, 1, 5, 7, 3, 8 }, { 8, 0, 8, 1, 6 },
    { 0, 11, 9, 10, 11, 4, 11, 6, 11, 1, 10, 9, 9, 8, 11 },
  };
  for (const auto& Order : Orders) {
    String Done;
    for (const int Index : Order) {
      const auto& [Name, Call] = Commands[size_t(Index)];
      Done += String(" ") + Name;
      EXPECT_EQ(AnswerFaults(Call), "") << Done;
      // The next command meets the file opening, or playing.
      Serve(Index == 0 ? 100 : 10);
    }
    Player.Close();
    ASSERT_TRUE(Eventually([&] { return Player.Closed(); }, Patience)) << Done;
  }
}

// The snapshot button answers at once whatever the playback does: each snapshot taken while the player
// stops and opens a file again, closes and opens it again, or seeks, waits 20 ms at most and serves nothing
// (a closure queued before it is still waiting after it); so do the commands that start each round.
TEST_F(PlayerTest, SnapshotsAnswerAtOnceWhileThePlayerStopsOpensOrSeeks) {
  const String& Clip = MediaFixtures().ClipAVI;
  String Round;
  const auto AnswersAtOnce = [&](const char* AName, const std::function<void()>& ACall) {
    EXPECT_EQ(AnswerFaults(ACall), "") << AName << " in " << Round;
  };
  // Snapshots taken until ADone holds.
  const auto SnapshotsUntil = [&](const std::function<bool()>& ADone) {
    return Eventually([&] {
      AnswersAtOnce("a snapshot", [&] { Player.CurrentFrame(); });
      return ADone();
    }, Patience);
  };
  // Opens the clip again and takes snapshots until it plays.
  const auto OpensAgain = [&] {
    const size_t Mark = Reports().size();
    AnswersAtOnce("the open", [&] { Player.Open(Clip, Window, false); });
    return SnapshotsUntil([&] {
      return !Values(TReport::rkFileOpen, Mark).empty() && !Values(TReport::rkPosition, Mark).empty();
    });
  };
  int Index = 0;
  const std::vector<std::pair<const char*, std::function<bool()>>> Rounds {
    { "stop and open", [&] {
        AnswersAtOnce("the stop", [&] { Player.Stop(true); });
        return OpensAgain();
      } },
    { "close and open", [&] {
        AnswersAtOnce("the close", [&] { Player.Close(); });
        return SnapshotsUntil([&] { return Player.Closed(); }) && OpensAgain();
      } },
    { "seek", [&] {
        AnswersAtOnce("the seek", [&] { Player.Seek(Index % 2 ? 1500000 : 200000, {}); });
        return SnapshotsUntil([&] { return !Player.Seeking(); });
      } },
  };
  ASSERT_TRUE(Opens(Clip, Window, false)) << Player.LastErrMsg();
  for (; Index < 24; ++Index) {
    const auto& [Name, Run] = Rounds[size_t(Index) % Rounds.size()];
    Round = Format("round %d (%s)", Index, Name);
    ASSERT_TRUE(Run()) << Round << " did not end";
  }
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

// Only an open starts the play thread: on a closed player the other commands have nothing to act on. A play
// thread the system refuses fails the open that asked for it, and the next open plays.
TEST_F(PlayerTest, OnlyAnOpenStartsThePlayThreadAndARefusedOneFailsOnlyItsOpen) {
  const int Threads = ThreadCount();
  Player.Pause();
  Player.Resume();
  Player.TogglePause();
  Player.StepToNextFrame();
  Player.Seek(1000000, {});
  Player.SeekRelative(1, {});
  EXPECT_TRUE(Player.Closed());
  EXPECT_FALSE(Player.Seeking());
  EXPECT_EQ(ThreadCount(), Threads);

  static decltype(LibSDL.SDL_CreateThread) CreateThread;
  static std::atomic<bool> Refuse;
  CreateThread = LibSDL.SDL_CreateThread;
  Refuse = true;
  LibSDL.SDL_CreateThread = [](SDL_ThreadFunction AFunction, const char* AName, void* AData) -> SDL_Thread* {
    if (std::string_view(AName) == "play" && Refuse.exchange(false)) return nullptr;
    return CreateThread(AFunction, AName, AData);
  };
  EXPECT_FALSE(Opens(MediaFixtures().ClipAVI, Window, false));
  LibSDL.SDL_CreateThread = CreateThread;
  ASSERT_EQ(Failures().size(), 1u);
  EXPECT_EQ(Failures().back(), "SDL_CreateThread() failed.");
  EXPECT_TRUE(Player.Closed());

  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, false)) << Player.LastErrMsg();
  EXPECT_TRUE(Eventually([&] { return !Values(TReport::rkPosition).empty(); }, Patience)) << "the next open plays";
}

// A thread of the playback that the system refuses (its refresh, its video decoder) fails the open with the
// reason, as a refused play thread does: the file is not shown as open when it would never play. The next
// open plays.
TEST_F(PlayerTest, ARefusedThreadOfThePlaybackFailsItsOpenAndTheNextOpenPlays) {
  static decltype(LibSDL.SDL_CreateThread) CreateThread;
  static const char* Refused;
  static std::atomic<bool> Refuse;
  CreateThread = LibSDL.SDL_CreateThread;
  for (const char* Name : { "refresh", "video" }) {
    SCOPED_TRACE(Name);
    Refused = Name;
    Refuse = true;
    LibSDL.SDL_CreateThread = [](SDL_ThreadFunction AFunction, const char* AName, void* AData) -> SDL_Thread* {
      if (std::string_view(AName) == Refused && Refuse.exchange(false)) return nullptr;
      return CreateThread(AFunction, AName, AData);
    };
    const size_t Failed = Failures().size(), Opened = Values(TReport::rkFileOpen).size();
    EXPECT_FALSE(Opens(MediaFixtures().ClipAVI, Window, false));
    LibSDL.SDL_CreateThread = CreateThread;
    ASSERT_EQ(Failures().size(), Failed + 1) << "the open failed once";
    EXPECT_EQ(Failures().back(), "SDL_CreateThread() failed.");
    EXPECT_EQ(Values(TReport::rkFileOpen).size(), Opened) << "no file was told open";
    EXPECT_FALSE(Record.Bound());

    const size_t Mark = Reports().size();
    ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, false)) << Player.LastErrMsg();
    EXPECT_TRUE(Eventually([&] {
      const auto Positions = Values(TReport::rkPosition, Mark);
      return !Positions.empty() && Positions.back() > 0;
    }, Patience)) << "the next open plays";
    StopPlaying();
  }
}

// An event a decoder asked for just before a stop and an open ended its playback, left behind the open, is of
// a playback that is gone: carried out on the new one, it would give a picture being decoded a new overlay.
// The new playback shows every picture whole, once, in order.
TEST_F(PlayerTest, EventsOfAStoppedPlaybackLeftBehindAnOpenLeaveTheNextOneWhole) {
  Player.framedrop = 0;
  std::vector<int> Expected(Fixture::FrameCount);
  std::iota(Expected.begin(), Expected.end(), 0);
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, false)) << Player.LastErrMsg();
  int Ends = 0, Pauses = 0;
  for (int Round = 0; Round < 4; ++Round) {
    SCOPED_TRACE(Round);
    Player.Stop(false);
    ASSERT_TRUE(Player.Open(MediaFixtures().ClipAVI, Window, true));
    for (const TPlayerEventType Type : { peAllocPicture, peRefresh, peAllocPicture }) Player.PostEvent(Type);
    ASSERT_EQ(PausedFrame(++Pauses), 1) << "the second picture, whole, where a file opened paused holds";
    std::vector<int> ShownAtTheEnd;
    Player.OnState = [&](TObject*, TPlayState AState) {
      if (AState == psEnd) ShownAtTheEnd = Record.ShownFrames();
      Add(TReport::rkState, AState);
    };
    Player.Resume();
    ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == Ends + 1; }, Patience));
    ++Ends;
    EXPECT_EQ(Text(ShownAtTheEnd), Text(Expected));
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

// Opens asked for in quick succession while playing, as quick clicks on the rows of a list ask for them, open
// at most the first and the last: each one replaces the open still waiting, with what was asked after it.
TEST_F(PlayerTest, QuickOpensOpenAtMostTheFirstAndTheLast) {
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, false)) << Player.LastErrMsg();
  const size_t Before = Values(TReport::rkFileOpen).size();
  for (int I = 0; I < 19; ++I) {
    Player.Open(MediaFixtures().ClipMKV, Window, I % 2 == 0);
    Player.Seek(500000, {});
  }
  Player.Open(MediaFixtures().LongMKV, Window, false);
  // Only the last file lasts 20 s.
  ASSERT_TRUE(Eventually([&] { return Values(TReport::rkFileOpen).back() > 10000000; }, Patience));
  EXPECT_TRUE(Eventually([&] { return !Player.Seeking(); }, Patience)) << "a seek dropped still counts";
  Serve(300);
  EXPECT_LE(Values(TReport::rkFileOpen).size() - Before, 2u);
  EXPECT_GT(Values(TReport::rkFileOpen).back(), 10000000) << "the last file stays open";
}

// The player's owner goes while a file plays: the end waits for the playback's threads, a bounded wait that
// serves nothing (the closure queued before it is still waiting), and the reports not delivered by then
// are dropped.
TEST_F(PlayerTest, ThePlayerGoesWhilePlayingWithoutServingAnything) {
  for (const bool Paused : { false, true }) {
    SCOPED_TRACE(Paused ? "paused" : "playing");
    auto Going = std::make_unique<TFFPlayer>(nullptr);
    std::atomic<int> Positions { 0 };
    Going->OnPosition = [&](TObject*, Int64) { ++Positions; };
    ASSERT_TRUE(Going->Open(MediaFixtures().LongMKV, Window, Paused));
    ASSERT_TRUE(Eventually([&] { return Positions > 0; }, Patience));
    bool Served = false;
    Queue([&] { Served = true; });
    const auto Start = std::chrono::steady_clock::now();
    Going.reset();
    EXPECT_LE(MillisecondsSince(Start), 10000);
    EXPECT_FALSE(Served) << "the end served the hand-over queue";
    EXPECT_FALSE(Record.Bound()) << "the window paints itself again";
    ASSERT_TRUE(Eventually([&] { return Served; }, Patience));
  }
}
