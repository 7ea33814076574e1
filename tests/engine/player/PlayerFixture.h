#pragma once
// The player's tests' shared set-up: a player playing into a recording surface, the reports it gave, and the
// waits that serve the hand-over queue where those reports arrive.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/libav/FFmpegLoader.h"
#include "engine/player/FFPlay.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/engine/TRecordingSurface.h"
#include "tests/engine/fixtures/MediaFixtures.h"

/// How long a wait for a state may take: generous, as a loaded machine plays and decodes late; the waits end
/// as soon as the state holds.
constexpr int Patience = int(PatienceMs);

/// Serves the hand-over queue (where the player's reports arrive) until ADone holds or AMilliseconds pass.
inline bool Eventually(const std::function<bool()>& ADone, int AMilliseconds) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AMilliseconds);
  while (!ADone()) {
    if (std::chrono::steady_clock::now() >= Deadline) return false;
    WaitServing([] { return false; }, 10);
  }
  return true;
}

/// Serves the hand-over queue for AMilliseconds.
inline void Serve(int AMilliseconds) { Eventually([] { return false; }, AMilliseconds); }

/// Serves until AFrame has answered the same picture for 300 ms (pictures decoded before a pause may still be
/// on their way to the screen), at most Patience; that picture.
inline int StillFrame(const std::function<int()>& AFrame) {
  int Frame = AFrame();
  for (int Waited = 0; Waited < Patience; Waited += 300) {
    Serve(300);
    if (AFrame() == Frame) return Frame;
    Frame = AFrame();
  }
  return Frame;
}

/// Milliseconds since AStart.
inline long MillisecondsSince(std::chrono::steady_clock::time_point AStart) {
  return long(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - AStart).count());
}

/// Whether the positions move forward: the clock of the picture on screen may step back by part of a frame
/// when a picture comes late, never by more.
inline bool MovesForward(const std::vector<Int64>& APositions) {
  for (size_t I = 1; I < APositions.size(); ++I)
    if (APositions[I] < APositions[I - 1] - 1000000 / Fixture::FrameRate) return false;
  return APositions.size() > 1 && APositions.back() > APositions.front();
}

/// The frame numbers, each followed by a space.
inline String Text(const std::vector<int>& AFrames) {
  String Result;
  for (const int Frame : AFrames) Result += std::to_string(Frame) + " ";
  return Result;
}

/// A pixel of a 24-bit bitmap.
inline Fixture::TRGB BitmapPixel(TBitmap& ABitmap, int AX, int AY) {
  const auto* Row = static_cast<const uint8_t*>(ABitmap.ScanLine(AY));
  return { Row[AX * 3 + 2], Row[AX * 3 + 1], Row[AX * 3] };
}

/// A player playing into the test's window, whose surface records what is shown, with the reports it gave
/// in arrival order.
class PlayerTest : public testing::Test {
protected:
  /// The test's window: the only one the player can play into.
  static constexpr HWND Window = 7;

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
    Player.Stop();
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
    Player.Stop();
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
  /// The frame the player's snapshot shows, with its time in APTS; -1 when the snapshot is not the clip's
  /// size.
  int SnapshotFrame(Int64& APTS) {
    TBitmap* Snapshot = Player.CurrentFrame(APTS);
    EXPECT_EQ(Snapshot->Width(), Fixture::Width);
    EXPECT_EQ(Snapshot->Height(), Fixture::Height);
    if (Snapshot->Width() != Fixture::Width) return -1;
    return Fixture::FrameNumberOf([&](int X, int Y) { return BitmapPixel(*Snapshot, X, Y); });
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
