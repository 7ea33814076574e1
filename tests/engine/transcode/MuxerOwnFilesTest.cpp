// The files a muxer opens under names of its own (the segments of a segmented output): what stays of them,
// and a task held writing them by a share that stops answering.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "engine/task/FFmpeg.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "platform/base/UnfinishedFileName.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/TaskTesting.h"
#include "tests/platform/base/SharedFolder.h"

namespace fs = std::filesystem;

namespace {

/// The names of the files in AFolder.
std::set<String> FileNames(const String& AFolder) {
  std::set<String> Names;
  for (const auto& Entry : fs::directory_iterator(AFolder)) Names.insert(Entry.path().filename().string());
  return Names;
}

/// Waits, serving the hand-over queue, until some thread of the process has waited in the file system for
/// StuckFileCallBound (a task held by a share that stopped answering): true; false after PatienceMs.
bool AThreadIsHeldInTheFileSystem() {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  std::atomic<bool> Held { false };
  std::atomic<bool> Ended { false };
  std::thread Watch([&] {
    for (Cardinal Seen = FileCallChanges(); !Held && std::chrono::steady_clock::now() < Deadline; Seen = FileCallChanges()) {
      if (!FileCallsReturn()) Held = true;
      else WaitForFileCallChange(Seen, Deadline);
    }
    Ended = true;
    WakeWaiters();
  });
  WaitServing([&] { return Ended.load(); });
  Watch.join();
  return Held;
}

class MuxerOwnFilesTest : public TTaskTest {};

}  // namespace

// A segmented output keeps every segment its run made once complete, each playing; a run that fails once
// it has made segments leaves none of them.
TEST_F(MuxerOwnFilesTest, TheSegmentsOfARunStayOnlyWhenItCompletes) {
  for (const bool Fails : { false, true }) {
    SCOPED_TRACE(Fails ? "failing" : "completing");
    const String Out = Folder.Path(Fails ? "failing" : "completing");
    fs::create_directory(Out);
    TCustomFFmpeg Task(20);
    Task.ReportInterval = 0;
    Task.OnProgress = [&](TObject*, int, int, int, float, float, Int64, Int64, Int64) {
      if (Fails && FileNames(Out).size() >= 2) throw std::bad_alloc();
    };
    ASSERT_TRUE(Task.OpenInputFile(Media().ClipAVI)) << Task.LastErrMsg();
    Task.ApplyOption("f", "segment");
    Task.ApplyOption("segment_time", "0.5");
    Task.ApplyOption("vcodec", "mpeg4");
    Task.ApplyOption("acodec", "mp2");
    ASSERT_GT(Task.OpenOutputFile(Out + "/part%03d.avi", false), 0) << Task.LastErrMsg();
    Task.StartConvert(false, tpNormal);
    EXPECT_EQ(Task.Finished(), !Fails) << Task.FatalMessage();
    const std::set<String> Left = FileNames(Out);
    if (Fails) {
      EXPECT_TRUE(Left.empty()) << *Left.begin();
      continue;
    }
    ASSERT_GE(Left.size(), 2u);
    int Pictures = 0;
    for (const String& Name : Left)
      DecodeFile(Out + "/" + Name, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame*) {
        Pictures += ADecoder->codec_type == AVMEDIA_TYPE_VIDEO;
      });
    EXPECT_EQ(Pictures, Fixture::FrameCount);
  }
}

/// The muxer's own files on a share of each kind.
class MuxerOwnFilesShareTest : public MuxerOwnFilesTest, public ::testing::WithParamInterface<TShareKind> {};

// A task held by a share that stops answering (writing a segmented output's segments there, or a first
// pass's statistics) is abandoned within the bound once stopped, told as such; once the
// share answers again and its thread returned, no result and none of its segments is left, also on a share
// that numbers its own files. (Should the stop wait for the share, the share goes on after a while so that
// the test ends and fails.)
TEST_P(MuxerOwnFilesShareTest, ATaskHeldWritingToAShareIsAbandonedAndLeavesNoResult) {
  TSharedFolder Share(Folder.Path("shared"), Folder.Path("share"), GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const struct {
    const char* Name;
    String Format;
    String Output;
    String Options;
    size_t WrittenFirst;  // how many files the task writes to the share before the share stops answering
  } Cases[] = {
    { "segments", "segment", Share.Folder() + "/part%03d.ts", "segment_time=0.5\n", 2 },
    { "statistics", "", Folder.Path("pass.avi"), "pass=1\npasslogfile=" + Share.Folder() + "/pass\n", 0 },
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TFFConverter Converter(nullptr);
    TInputOptions Input;
    InitInputOptions(Input);
    const int Index = Converter.AddTask(Media().LongMKV, &Input);
    ASSERT_GE(Index, 0) << Converter.LastErrMsg();
    TOutputOptions Output;
    InitOutputOptions(Output);
    Output.FileFormat = Case.Format;
    Output.VideoCodec = "mpeg4";
    Output.AudioCodec = "mp2";
    Output.ExtOptions = Case.Options;
    ASSERT_TRUE(Converter.SetOutputFile(Index, Case.Output, &Output)) << Converter.LastErrMsg();
    const TConverterEnds Ends(Converter);
    Converter.SetProgressInterval(100);
    Converter.OnProgress = [&](TObject*, PProgressInfo) { WakeWaiters(); };
    Converter.Start(1);
    ASSERT_TRUE(WaitServing([&] { return FileNames(Folder.Path("shared")).size() >= Case.WrittenFirst; }, PatienceMs));
    Share.Stall();
    TRescue Rescue([&] { Share.GoOn(); });
    ASSERT_TRUE(AThreadIsHeldInTheFileSystem());
    using namespace std::chrono;
    const auto Stopped = steady_clock::now();
    Converter.Stop();
    const bool Ended = WaitServing([&] { return Ends.Count() >= 2; }, PatienceMs);
    const auto Waited = duration_cast<milliseconds>(steady_clock::now() - Stopped);
    ASSERT_FALSE(Rescue.Disarm()) << "the stop waited for the share";
    ASSERT_TRUE(Ended);
    EXPECT_LE(Waited.count(), TFFConverter::StopAnswerBound.count() + long(ProcessorBoundSeconds(2.0) * 1000));
    EXPECT_TRUE(Ends.First().Abandoned);
    Share.GoOn();
    ASSERT_TRUE(WaitServing([&] { return !Converter.AbandonedThreadsWait(); }, PatienceMs));
    EXPECT_FALSE(fs::exists(Folder.Path("pass.avi")));
    for (const String& Name : FileNames(Folder.Path("shared")))
      EXPECT_FALSE(Name.starts_with("part")) << Name;
    for (const String& Name : FileNames(Folder.Path("")))
      EXPECT_FALSE(IsUnfinishedFileName(Folder.Path(Name))) << Name;
  }
}

INSTANTIATE_TEST_SUITE_P(Shares, MuxerOwnFilesShareTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());
