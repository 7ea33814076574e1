// The task-list component running real conversions of the generated clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <vector>

#include "engine/tasklist/FFConverter.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/TEvent.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/winsys/Ui.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/engine/THangingReads.h"
#include "tests/engine/TaskTesting.h"

namespace fs = std::filesystem;

namespace {

class FFConverterConvertTest : public TTaskTest {
protected:
  /// Adds a task converting AInput to AOutput (in the scratch folder) with the given video codec and further
  /// output options.
  void AddJob(const String& AInput, const String& AOutput, const String& AVideoCodec = "mpeg4",
              const String& AExtOptions = "") {
    TInputOptions Input;
    InitInputOptions(Input);
    const int Index = Converter->AddTask(AInput, &Input);
    ASSERT_GE(Index, 0) << Converter->LastErrMsg();
    TOutputOptions Output;
    InitOutputOptions(Output);
    Output.VideoCodec = AVideoCodec;
    Output.AudioCodec = "mp2";
    Output.ExtOptions = AExtOptions;
    ASSERT_TRUE(Converter->SetOutputFile(Index, Folder.Path(AOutput), &Output)) << Converter->LastErrMsg();
  }
  /// Records every end report; the whole run's end is index -1.
  void RecordEnds() {
    Converter->OnTerminate = [this](TObject*, const TTerminateInfo& AInfo) {
      std::lock_guard Lock(EndsLock);
      Ends.push_back(AInfo);
      WakeWaiters();
    };
  }
  bool WaitForEnds(size_t ACount) {
    return WaitServing([&] {
      std::lock_guard Lock(EndsLock);
      return Ends.size() >= ACount;
    }, 60000);
  }
  /// The end report of task AIndex.
  TTerminateInfo EndOf(int AIndex) {
    std::lock_guard Lock(EndsLock);
    for (const TTerminateInfo& End : Ends)
      if (End.TaskIndex == AIndex) return End;
    ADD_FAILURE() << "no end of task " << AIndex;
    return {};
  }

  /// Stops the run of one task that waits in a share that stopped answering: the task is told abandoned.
  /// Once AAnswer lets the share answer and the task's thread returned, nothing stands under AOutput's name
  /// and nothing unfinished is left.
  void StopAbandoningTheOnlyTask(const std::function<void()>& AAnswer, const String& AOutput) {
    Converter->Stop();
    ASSERT_TRUE(WaitForEnds(2));
    EXPECT_TRUE(EndOf(0).Abandoned);
    AAnswer();
    ASSERT_TRUE(WaitServing([&] { return !Converter->AbandonedThreadsWait(); }, PatienceMs));
    EXPECT_FALSE(fs::exists(Folder.Path(AOutput)));
    for (const auto& Entry : fs::directory_iterator(Folder.Path("")))
      EXPECT_FALSE(IsUnfinishedFileName(Entry.path().string())) << Entry.path();
  }

  std::mutex EndsLock;
  std::vector<TTerminateInfo> Ends;
  /// The preview tests' screen; it outlives the converter, whose threads wake it until they are joined.
  std::optional<HeadlessPresenter> Screen;
  std::unique_ptr<TFFConverter> Converter { std::make_unique<TFFConverter>(nullptr) };
};

/// The preview windows open now.
std::vector<HWND> PreviewWindows() {
  std::vector<HWND> Found;
  EnumWindows([&](HWND AWnd) {
    if (GetClassName(AWnd) == "TPreviewForm" && IsWindowVisible(AWnd)) Found.push_back(AWnd);
    return true;
  });
  return Found;
}

}  // namespace

// An allocation that fails in the progress handler on the user-interface thread fails only the task whose
// report it was handling, naming its input and the cause, and leaves no output; the other task converts. A
// last report, given once the output is whole and has its name, whose handler fails undoes nothing.
TEST_F(FFConverterConvertTest, MemoryRunningOutInAProgressHandlerFailsOnlyThatTask) {
  AddJob(Media().LongMKV, "0.avi");
  AddJob(Media().ClipMKV, "1.avi");
  Converter->SetProgressInterval(100);
  Converter->OnProgress = [&](TObject*, PProgressInfo AInfo) {
    const bool Last = AInfo->FileIndex < 0;
    if (IsMainThread() && (AInfo->TaskIndex == 0) != Last) throw std::bad_alloc();
  };
  RecordEnds();
  Converter->Start(2);
  ASSERT_TRUE(WaitForEnds(3));
  const TTerminateInfo Failed = EndOf(0);
  EXPECT_FALSE(Failed.Finished);
  EXPECT_EQ(Failed.ExceptionMsg, Media().LongMKV + ": Not enough memory");
  EXPECT_FALSE(fs::exists(Folder.Path("0.avi")));
  const TTerminateInfo Converted = EndOf(1);
  EXPECT_TRUE(Converted.Finished);
  EXPECT_FALSE(Converted.Exception) << Converted.ExceptionMsg;
  EXPECT_TRUE(fs::exists(Folder.Path("1.avi")));
}

// A task whose source stops answering mid-read is abandoned once stopped, told failed as not answering.
// When the share answers again, its run discards what it wrote: nothing appears under the output's name and
// nothing unfinished stays.
TEST_F(FFConverterConvertTest, AnAbandonedTaskLeavesNoFileOnceItsShareAnswers) {
  const String Source = Folder.Path("share.mkv");
  fs::copy_file(Media().LongMKV, Source);
  THangingReads Share(Source);
  AddJob(Source, "share.avi");
  Converter->SetProgressInterval(100);
  Converter->OnProgress = [&](TObject*, PProgressInfo) { Share.Hang(); };
  RecordEnds();
  Converter->Start(1);
  ASSERT_TRUE(WaitServing([&] { return Share.Waiting(); }, PatienceMs));
  StopAbandoningTheOnlyTask([&] { Share.Answer(); }, "share.avi");
}

// The same for a task whose output's share stops answering as the stopped run makes its file durable, in
// the sync that only the publishing makes.
TEST_F(FFConverterConvertTest, ATaskStuckMakingItsOutputDurableIsAbandonedAndLeavesNoFile) {
  static std::atomic<int> Syncs { 0 };
  static TEvent Answer;
  Syncs = 0;
  Answer.ResetEvent();
  const auto Synced = SyncFileData;
  // The byte stream's sync answers; the unfinished file's own, the last before its name, does not.
  SyncFileData = [](int ADescriptor) {
    if (++Syncs == 2) {
      WakeWaiters();
      Answer.WaitFor();
    }
    return ::fsync(ADescriptor);
  };
  ScopeGuard Restore([&] { SyncFileData = Synced; });
  AddJob(Media().LongMKV, "share.avi");
  Converter->SetProgressInterval(100);
  std::atomic<bool> Reported { false };
  Converter->OnProgress = [&](TObject*, PProgressInfo) { Reported = true; };
  RecordEnds();
  Converter->Start(1);
  ASSERT_TRUE(WaitServing([&] { return Reported.load(); }, PatienceMs));
  StopAbandoningTheOnlyTask([&] {
    EXPECT_EQ(Syncs, 2);
    Answer.SetEvent();
  }, "share.avi");
}

// The same for a task whose output's share stops answering as its muxer reads back what it wrote to finish
// it (MP4's fast start moving the index to the front): once stopped, it is abandoned within the bound.
TEST_F(FFConverterConvertTest, ATaskStuckInItsMuxersSecondPassIsAbandonedAndLeavesNoFile) {
  THangingReads Share(THangingReads::TFolder { Folder.Path("") });
  // The task reads nothing else in the output's folder: its source lies elsewhere.
  Share.Hang();
  AddJob(Media().ClipMKV, "share.mp4", "mpeg4", "movflags=faststart\n");
  RecordEnds();
  Converter->Start(1);
  ASSERT_TRUE(WaitServing([&] { return Share.Waiting(); }, PatienceMs));
  using namespace std::chrono;
  const auto Stopped = steady_clock::now();
  StopAbandoningTheOnlyTask([&] {
    const auto Waited = duration_cast<milliseconds>(steady_clock::now() - Stopped);
    EXPECT_LE(Waited.count(), TFFConverter::StopAnswerBound.count() + long(ProcessorBoundSeconds(2.0) * 1000));
    Share.Answer();
  }, "share.mp4");
}

TEST_F(FFConverterConvertTest, ThreeClipsTwoAtATimeAndAFailingOne) {
  AddJob(Media().ClipAVI, "0.avi");
  AddJob(Media().ClipMKV, "1.avi");
  AddJob(Media().ClipMP4, "2.avi");
  AddJob(Media().ClipAVI, "3.avi", "h263");  // 320 x 240 is no size the H.263 encoder takes
  Converter->SetProgressInterval(100);
  std::map<int, std::vector<TProgressInfo>> Progress;
  bool AllOnTheUserInterfaceThread = true;
  Converter->OnProgress = [&](TObject*, PProgressInfo AInfo) {
    AllOnTheUserInterfaceThread = AllOnTheUserInterfaceThread && IsMainThread();
    Progress[AInfo->TaskIndex].push_back(*AInfo);
  };
  RecordEnds();
  Converter->Start(2);
  ASSERT_TRUE(WaitForEnds(5));
  EXPECT_TRUE(AllOnTheUserInterfaceThread);
  for (int Task = 0; Task < 3; ++Task) {
    SCOPED_TRACE(Task);
    const TTerminateInfo End = EndOf(Task);
    EXPECT_TRUE(End.Finished);
    EXPECT_FALSE(End.Exception) << End.ExceptionMsg;
    // Reports come in order, the last one at the end of the output.
    const std::vector<TProgressInfo>& Reports = Progress[Task];
    ASSERT_FALSE(Reports.empty());
    for (size_t I = 1; I < Reports.size(); ++I) EXPECT_GE(Reports[I].CurrentDuration, Reports[I - 1].CurrentDuration);
    EXPECT_NEAR(double(Reports.back().TotalDuration), 2000000.0, 50000.0);  // the input's own length
    EXPECT_GE(Reports.back().CurrentDuration * 100 / Reports.back().TotalDuration, 95);

    TAVProbe Probe(nullptr);
    ASSERT_TRUE(Probe.LoadFile(Folder.Path(IntToStr(Task) + ".avi"))) << Probe.LastErrMsg();
    EXPECT_TRUE(Probe.FirstVideoStreamInfo().CodecName.starts_with("mpeg4(")) << Probe.FirstVideoStreamInfo().CodecName;
    EXPECT_EQ(Probe.FirstVideoStreamInfo().Width, Fixture::Width);
    EXPECT_TRUE(Probe.FirstAudioStreamInfo().CodecName.starts_with("mp2(")) << Probe.FirstAudioStreamInfo().CodecName;
    EXPECT_NEAR(double(Probe.FileStreamInfo().Duration), 2000000.0, 100000.0);
  }
  const TTerminateInfo Failed = EndOf(3);
  EXPECT_TRUE(Failed.Exception);
  EXPECT_FALSE(Failed.Finished);
  EXPECT_FALSE(Failed.ExceptionMsg.empty());
  EXPECT_TRUE(EndOf(-1).Finished);
  EXPECT_TRUE(Converter->Terminated());
  Converter->ClearTasks();
  EXPECT_FALSE(Converter->Working());
}

TEST_F(FFConverterConvertTest, PreviewWindowsComeAndGoWithThePreviewSwitch) {
  Screen.emplace();
  AddJob(Media().ClipAVI, "0.avi");
  AddJob(Media().ClipMKV, "1.avi");
  RecordEnds();
  Converter->SetPreview(true);
  Converter->Start(2);
  // The first picture of each task opens its window. On a busy machine the first task may be done, and its
  // window gone, before the second shows its first picture, so the windows are counted as they come.
  std::set<HWND> Seen;
  ASSERT_TRUE(WaitServing([&] {
    for (HWND Window : PreviewWindows()) Seen.insert(Window);
    return Seen.size() == 2;
  }, 20000));
  Converter->Pause();
  const std::vector<HWND> Windows(Seen.begin(), Seen.end());
  Converter->SetPreview(false);
  // A window whose picture is being handed over goes once that picture was shown.
  EXPECT_TRUE(WaitServing([&] { return std::ranges::none_of(Windows, [](HWND AWnd) { return IsWindow(AWnd); }); }, 20000));
  Converter->Resume();
  ASSERT_TRUE(WaitForEnds(3));
  EXPECT_TRUE(PreviewWindows().empty());
  EXPECT_TRUE(EndOf(0).Finished);
  EXPECT_TRUE(EndOf(1).Finished);
}

TEST_F(FFConverterConvertTest, AClosedPreviewStopsPreviewingAndTheConversionGoesOn) {
  Screen.emplace();
  AddJob(Media().ClipAVI, "0.avi");
  RecordEnds();
  Converter->SetPreview(true);
  Converter->Start(1);
  ASSERT_TRUE(WaitServing([] { return PreviewWindows().size() == 1; }, 20000));
  Converter->Pause();
  Screen->RequestClose(PreviewWindows().front());
  Screen->PumpUntilIdle();
  EXPECT_TRUE(PreviewWindows().empty());
  Converter->Resume();
  ASSERT_TRUE(WaitForEnds(2));
  EXPECT_TRUE(PreviewWindows().empty());  // no window came back for that task
  EXPECT_TRUE(EndOf(0).Finished);
}

TEST_F(FFConverterConvertTest, PreviewPicturesAndTheCustomHook) {
  Screen.emplace();
  AddJob(Media().ClipAVI, "0.avi");
  ASSERT_TRUE(Converter->SetOutputFile(0, Folder.Path("hooked.avi"), "Hook=1<CRLF>vcodec=mpeg4<CRLF>acodec=mp2"))
      << Converter->LastErrMsg();
  RecordEnds();
  // With both outlets on, pictures go to the event and no window opens.
  Converter->SetPreview(true);
  Converter->SetPreviewBitmap(true);
  int Previews = 0;
  Converter->OnPreviewBitmap = [&](TObject*, const TPreviewInfo& AInfo) {
    EXPECT_TRUE(IsMainThread());
    EXPECT_EQ(AInfo.TaskIndex, 0);
    EXPECT_EQ(AInfo.Bitmap->Width(), Fixture::Width);
    EXPECT_TRUE(PreviewWindows().empty());
    ++Previews;
  };
  std::atomic<int> Hooked { 0 };
  std::atomic<bool> HookedOnWorkerWithCanvasLocked { true };
  Converter->OnCustomHook = [&](TObject*, PHookInfo AInfo) {
    HookedOnWorkerWithCanvasLocked = HookedOnWorkerWithCanvasLocked && !IsMainThread() && AInfo->Bitmap->Canvas()->LockCount() > 0 &&
                                     AInfo->TaskIndex == 0 && AInfo->Update;
    ++Hooked;
    AInfo->Update = false;
    AInfo->StopHook = Hooked == 3;  // no more pictures after the third
  };
  Converter->Start(1);
  ASSERT_TRUE(WaitForEnds(2));
  EXPECT_TRUE(EndOf(0).Finished) << EndOf(0).ExceptionMsg;
  EXPECT_GT(Previews, 0);
  EXPECT_EQ(Hooked, 3);
  EXPECT_TRUE(HookedOnWorkerWithCanvasLocked);
}

TEST_F(FFConverterConvertTest, DestroyingTheComponentDuringARunEndsEveryTaskFirst) {
  for (int I = 0; I < 3; ++I) AddJob(Media().ClipAVI, IntToStr(I) + ".avi");
  std::atomic<bool> Reported { false };
  Converter->SetProgressInterval(100);
  Converter->OnProgress = [&](TObject*, PProgressInfo) { Reported = true; };
  RecordEnds();
  Converter->Start(2);
  ASSERT_TRUE(WaitServing([&] { return Reported.load(); }, 20000));
  Converter.reset();
  std::lock_guard Lock(EndsLock);
  EXPECT_EQ(Ends.size(), 4u);  // every end was delivered before the component went
}

// A task's last progress report tells the output's real end: the length a probe reads from the written file
// and the file's size, whatever the last packets' own ends say.
TEST_F(FFConverterConvertTest, TheLastReportTellsTheWrittenLengthAndSize) {
  struct TFamily {
    const char* Output;
    const char* VideoCodec;
    const char* AudioCodec;
    bool NoVideo;
  };
  const TFamily Families[] = {
    { "avi.avi", "mpeg4", "mp2", false },      { "wmv.wmv", "wmv2", "wmav2", false }, { "mp4.mp4", "libx264", "aac", false },
    { "mkv.mkv", "mpeg4", "libmp3lame", false }, { "sound.mp3", "", "libmp3lame", true }, { "flv.flv", "flv", "libmp3lame", false },
  };
  for (const TFamily& Family : Families) {
    TInputOptions Input;
    InitInputOptions(Input);
    const int Index = Converter->AddTask(Media().ClipMP4, &Input);
    ASSERT_GE(Index, 0) << Converter->LastErrMsg();
    TOutputOptions Output;
    InitOutputOptions(Output);
    Output.VideoCodec = Family.VideoCodec;
    Output.AudioCodec = Family.AudioCodec;
    Output.DisableVideo = Family.NoVideo;
    ASSERT_TRUE(Converter->SetOutputFile(Index, Folder.Path(Family.Output), &Output)) << Converter->LastErrMsg();
  }
  std::mutex ReportsLock;
  std::map<int, TProgressInfo> Last;
  Converter->OnProgress = [&](TObject*, PProgressInfo AInfo) {
    std::lock_guard Lock(ReportsLock);
    Last[AInfo->TaskIndex] = *AInfo;
  };
  RecordEnds();
  Converter->Start(2);
  ASSERT_TRUE(WaitForEnds(std::size(Families) + 1));
  for (int Task = 0; Task < int(std::size(Families)); ++Task) {
    const String Output = Folder.Path(Families[Task].Output);
    SCOPED_TRACE(Output);
    EXPECT_TRUE(EndOf(Task).Finished) << EndOf(Task).ExceptionMsg;
    TAVProbe Probe(nullptr);
    ASSERT_TRUE(Probe.LoadFile(Output)) << Probe.LastErrMsg();
    ASSERT_TRUE(Last.contains(Task));
    EXPECT_EQ(Last[Task].CurrentDuration, Probe.FileStreamInfo().Duration);
    EXPECT_EQ(Last[Task].CurrentSize, FileSizeOf(Output));
  }
}
