// The player opening files and closing them: what it plays, what it refuses, and the play thread only an
// open starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/libav/libsdl.h"
#include "platform/base/Exception.h"
#include "tests/engine/FilesNamingFiles.h"
#include "tests/engine/player/PlayerFixture.h"

namespace {

int ThreadCount() {
  int Count = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/task")) ++Count;
  return Count;
}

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

// Only an open starts the play thread: on a closed player the other commands have nothing to act on, and a
// seek refused so is not waited for. A play thread the system refuses fails the open that asked for it, and
// the next open plays.
TEST_F(PlayerTest, OnlyAnOpenStartsThePlayThreadAndARefusedOneFailsOnlyItsOpen) {
  const int Threads = ThreadCount();
  const std::pair<const char*, std::function<void()>> Commands[] = {
    { "pause", [&] { Player.Pause(); } },
    { "resume", [&] { Player.Resume(); } },
    { "toggled pause", [&] { Player.TogglePause(); } },
    { "step", [&] { Player.StepToNextFrame(); } },
    { "seek", [&] { Player.Seek(1000000, {}); } },
    { "relative seek", [&] { Player.SeekRelative(1, {}); } },
    { "stop", [&] { Player.Stop(); } },
    { "close", [&] { Player.Close(); } },
  };
  for (const auto& [Name, Call] : Commands) {
    SCOPED_TRACE(Name);
    Call();
    EXPECT_TRUE(Player.Closed());
    EXPECT_FALSE(Player.Seeking());
    EXPECT_EQ(ThreadCount(), Threads);
  }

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
