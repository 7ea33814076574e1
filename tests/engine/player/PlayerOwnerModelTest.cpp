// The player's owner model and its races: the play thread owns the playback and carries out the commands,
// which the user-interface thread gives without ever waiting for the playback's threads; the playback's
// threads rest until a change concerns them; a player that goes waits for its threads and serves nothing, but
// not for a share that does not answer.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/libav/UnicodeProtocol.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/engine/THangingReads.h"
#include "tests/engine/player/PlayerFixture.h"

namespace {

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

/// What is wrong with how ACall answers on the user-interface thread, empty when nothing: it waited longer
/// than this build's 20 ms (for a lock, a join or anything else it slept on; not the time a busy machine kept
/// its thread from a processor, though a lock's holder it kept from one is waited for), it ran longer than
/// this build runs 20 ms of work, or it served the hand-over queue (a closure queued before it still waits
/// after it).
String AnswerFaults(const std::function<void()>& ACall) {
  const auto Served = std::make_shared<bool>(false);
  Queue([Served] { *Served = true; });
  const TThreadStretch Stretch;
  ACall();
  const int Slept = int(Stretch.Slept() * 1000), Ran = int(Stretch.Ran() * 1000);
  String Faults;
  const int Bound = int(ProcessorBoundSeconds(0.020) * 1000);
  if (Slept > Bound) Faults += Format("it waited %d ms; ", Slept);
  if (Ran > Bound) Faults += Format("it ran %d ms; ", Ran);
  if (*Served) Faults += "it served the hand-over queue";
  return Faults;
}

/// While it lives, every read of the engine's files that returns once Fail was called fails with EIO, as
/// those of a share that answers again with its time-out do, and is counted.
class TFailingAnswers {
public:
  TFailingAnswers() {
    FFailing = false;
    FFailed = 0;
    FInner = ReplaceDescriptorRead(&Read);
  }
  ~TFailingAnswers() {
    ReplaceDescriptorRead(FInner);
    FFailing = false;
  }
  TFailingAnswers(const TFailingAnswers&) = delete;
  TFailingAnswers& operator=(const TFailingAnswers&) = delete;

  void Fail() { FFailing = true; }
  /// The reads that failed so far.
  int Failed() const { return FFailed; }

private:
  static ssize_t Read(int ADescriptor, void* ABuffer, size_t ASize) {
    const ssize_t Result = FInner.load()(ADescriptor, ABuffer, ASize);
    if (!FFailing) return Result;
    ++FFailed;
    errno = EIO;
    return -1;
  }

  static inline std::atomic<TDescriptorRead> FInner { nullptr };
  static inline std::atomic<bool> FFailing { false };
  static inline std::atomic<int> FFailed { 0 };
};

}  // namespace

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

TEST_F(PlayerTest, AStateHandlerCanStopButNotReopenThePlayer) {
  bool Reopened = true;
  Player.OnState = [&](TObject*, TPlayState AState) {
    Add(TReport::rkState, AState);
    if (AState != psPause) return;
    // A report's handler may stop the player but not open it again.
    Reopened = Player.Open(MediaFixtures().ClipMKV, Window, false);
    Player.Stop();
  };
  ASSERT_TRUE(Opens(MediaFixtures().ClipAVI, Window, true)) << Player.LastErrMsg();
  ASSERT_TRUE(Eventually([&] { return CountState(psStop) == 1; }, Patience));
  EXPECT_FALSE(Reopened);
  EXPECT_EQ(CountState(psPause), 1);
  EXPECT_EQ(States().back(), psStop);
  StopPlaying();
  EXPECT_FALSE(Record.Bound());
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
    { "seek to 1 s", [&] { Player.Seek(1000000, {}); } },
    { "seek to 0.5 s", [&] { Player.Seek(500000, {}); } },
    { "stop", [&] { Player.Stop(); } },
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
        AnswersAtOnce("the stop", [&] { Player.Stop(); });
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
    Player.Stop();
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

// The player's owner goes while the clip's share does not answer, as the clip plays or as it opens: the end
// waits for the share no longer than a call counts as held by it. The reader is left to itself, which the
// process's end sees until the share answers and the reader has ended, touching nothing of the gone player.
TEST_F(PlayerTest, ThePlayerGoesWithoutWaitingForAShareThatDoesNotAnswer) {
  for (const bool Playing : { true, false }) {
    SCOPED_TRACE(Playing ? "stalled while playing" : "stalled while opening");
    THangingReads Share(MediaFixtures().LongMKV);
    auto Going = std::make_unique<TFFPlayer>(nullptr);
    std::atomic<int> Positions { 0 };
    Going->OnPosition = [&](TObject*, Int64) { ++Positions; };
    if (!Playing) Share.Hang();
    ASSERT_TRUE(Going->Open(MediaFixtures().LongMKV, Window, false));
    if (Playing) {
      ASSERT_TRUE(Eventually([&] { return Positions > 0; }, Patience));
      // The clip may be read whole by now: a seek reads it again.
      Share.Hang();
      Going->Seek(0, { sfAny });
    }
    ASSERT_TRUE(Eventually([&] { return Share.Waiting(); }, Patience));
    const auto Start = std::chrono::steady_clock::now();
    Going.reset();
    EXPECT_LE(MillisecondsSince(Start), StuckFileCallBound.count() + long(ProcessorBoundSeconds(2.0) * 1000));
    EXPECT_FALSE(Record.Bound()) << "the window paints itself again";
    EXPECT_EQ(TCustomPlayer::ThreadsLeft(), 1);
    EXPECT_FALSE(FileCallsReturn());
    Share.Answer();
    EXPECT_TRUE(Eventually([] { return TCustomPlayer::ThreadsLeft() == 0; }, Patience));
  }
}

// A reader left to a share that stopped answering during a seek gives the seek up at its next look at the
// close once the share answers: the seek's search for a key frame at or before its target (a seek and a read
// for each step back) would take each of them to the share again, for seconds on a slow one. The share
// answers every read with an error, which sends a search that goes on back through all of its steps.
TEST_F(PlayerTest, AReaderLeftDuringASeekGivesTheSeekUpWhenTheShareAnswers) {
  THangingReads Share(MediaFixtures().ClipMKV);
  TFailingAnswers Answers;
  ASSERT_TRUE(Opens(MediaFixtures().ClipMKV, Window, false)) << Player.LastErrMsg();
  // At the end the reader has read the file whole and rests: the seek's are the only reads.
  ASSERT_TRUE(Eventually([&] { return CountState(psEnd) == 1; }, Patience));
  Share.Hang();
  Player.Seek(1500000, {});
  ASSERT_TRUE(Eventually([&] { return Share.Waiting(); }, Patience));
  Player.Stop();
  ASSERT_TRUE(Eventually([&] { return CountState(psStop) == 1; }, Patience));
  ASSERT_EQ(TCustomPlayer::ThreadsLeft(), 1) << "the reader is left to the share";
  Answers.Fail();
  Share.Answer();
  ASSERT_TRUE(Eventually([] { return TCustomPlayer::ThreadsLeft() == 0; }, Patience));
  // The read that waited, and at most one more to end the packet it was reading.
  EXPECT_LE(Answers.Failed(), 2);
}
