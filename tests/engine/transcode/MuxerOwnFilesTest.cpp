// The files a muxer opens under names of its own (the segments of a segmented output): what stays of them,
// and a task held writing them by a share that stops answering.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <new>
#include <set>
#include <vector>

#include "engine/task/FFmpeg.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/TaskTesting.h"
#include "tests/platform/base/SharedFolder.h"

namespace fs = std::filesystem;

namespace {

/// The segmenting muxer's options: a segment about every half second.
const String SegmentEvery = "segment_time=0.5\n";

/// The names of the files in AFolder.
std::set<String> FileNames(const String& AFolder) {
  std::set<String> Names;
  for (const auto& Entry : fs::directory_iterator(AFolder)) Names.insert(Entry.path().filename().string());
  return Names;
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

// A task writing a segmented output to a share that stops answering is abandoned within the bound once
// stopped, told as such; once the share answers again and its thread returned, none of its segments and
// nothing unfinished is left. (Should the stop wait for the share, the share goes on after a while so
// that the test ends and fails.)
TEST_F(MuxerOwnFilesTest, ATaskHeldWritingItsSegmentsIsAbandonedAndLeavesNoFile) {
  TSharedFolder Share(Folder.Path("shared"), Folder.Path("share"));
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  TFFConverter Converter(nullptr);
  TInputOptions Input;
  InitInputOptions(Input);
  const int Index = Converter.AddTask(Media().LongMKV, &Input);
  ASSERT_GE(Index, 0) << Converter.LastErrMsg();
  TOutputOptions Output;
  InitOutputOptions(Output);
  Output.FileFormat = "segment";
  Output.VideoCodec = "mpeg4";
  Output.AudioCodec = "mp2";
  Output.ExtOptions = SegmentEvery;
  ASSERT_TRUE(Converter.SetOutputFile(Index, Share.Folder() + "/part%03d.ts", &Output)) << Converter.LastErrMsg();
  std::mutex EndsLock;
  std::vector<TTerminateInfo> Ends;
  Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AInfo) {
    std::lock_guard Lock(EndsLock);
    Ends.push_back(AInfo);
    WakeWaiters();
  };
  const auto EndCount = [&] {
    std::lock_guard Lock(EndsLock);
    return Ends.size();
  };
  Converter.SetProgressInterval(100);
  Converter.OnProgress = [&](TObject*, PProgressInfo) { WakeWaiters(); };
  Converter.Start(1);
  ASSERT_TRUE(WaitServing([&] { return FileNames(Folder.Path("shared")).size() >= 2; }, PatienceMs));
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  using namespace std::chrono;
  const auto Stopped = steady_clock::now();
  Converter.Stop();
  const bool Ended = WaitServing([&] { return EndCount() >= 2; }, PatienceMs);
  const auto Waited = duration_cast<milliseconds>(steady_clock::now() - Stopped);
  ASSERT_FALSE(Rescue.Disarm()) << "the stop waited for the share";
  ASSERT_TRUE(Ended);
  EXPECT_LE(Waited.count(), TFFConverter::StopAnswerBound.count() + long(ProcessorBoundSeconds(2.0) * 1000));
  {
    std::lock_guard Lock(EndsLock);
    EXPECT_TRUE(Ends.front().Abandoned);
  }
  Share.GoOn();
  ASSERT_TRUE(WaitServing([&] { return !Converter.AbandonedThreadsWait(); }, PatienceMs));
  EXPECT_EQ(FileNames(Folder.Path("shared")), std::set<String> {});
}
