#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "engine/task/FFmpeg.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "tests/Patience.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/TaskTesting.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SharedFolder.h"

namespace fs = std::filesystem;

namespace {

/// Runs of a task into a real folder: its output takes its name only when complete.
class OutputPublishingTest : public TTaskTest {
protected:
  /// What the job list asks with automatic renaming on: nothing is replaced.
  static TPublishRule Renaming() { return {}; }
  /// Converts the AVI clip into AOutput under ARule on this thread; AOnFirstReport runs once, while the run
  /// writes (another program, the user, a pulled disk at work meanwhile).
  void Convert(TCustomFFmpeg& ATask, const String& AOutput, const TPublishRule& ARule = Renaming(),
               std::function<void()> AOnFirstReport = {}) {
    ATask.ReportInterval = 0;
    ATask.OnProgress = [&AOnFirstReport](TObject*, int, int, int, float, float, Int64, Int64, Int64) {
      if (AOnFirstReport) std::exchange(AOnFirstReport, {})();
    };
    ASSERT_TRUE(ATask.OpenInputFile(Media().ClipAVI)) << ATask.LastErrMsg();
    ATask.SetPublishRule(ARule);
    ASSERT_GT(ATask.OpenOutputFile(AOutput, false), 0) << ATask.LastErrMsg();
    ATask.StartConvert(false, tpNormal);
  }
  /// Whether AFileName reads back as the whole clip's pictures.
  static bool PlaysWhole(const String& AFileName) {
    int Pictures = 0;
    DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame*) {
      Pictures += ADecoder->codec_type == AVMEDIA_TYPE_VIDEO;
    });
    return Pictures == Fixture::FrameCount;
  }
  /// The unfinished files left in AFolder.
  static int UnfinishedFiles(const String& AFolder) {
    int Count = 0;
    for (const auto& Entry : fs::directory_iterator(AFolder)) Count += IsUnfinishedFileName(Entry.path().string());
    return Count;
  }
  /// The name of the one unfinished file in AFolder; "" when there is none.
  static String UnfinishedFile(const String& AFolder) {
    for (const auto& Entry : fs::directory_iterator(AFolder))
      if (IsUnfinishedFileName(Entry.path().string())) return Entry.path().string();
    return String();
  }
};

// While the run writes, nothing is under the result's name; a file another program puts there meanwhile
// stays, and the result takes the next free number, which the task reports.
TEST_F(OutputPublishingTest, AFileAppearingDuringTheRunGivesWayToTheNextNumber) {
  const String Output = Folder.Path("s8.avi");
  TCustomFFmpeg Task(20);
  bool EmptyWhileWriting = false;
  Convert(Task, Output, Renaming(), [&] {
    EmptyWhileWriting = !fs::exists(Output) && UnfinishedFiles(Folder.Path("")) == 1;
    WriteFile(Output, "downloaded");
  });
  ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
  EXPECT_TRUE(EmptyWhileWriting);
  EXPECT_EQ(ReadFile(Output), "downloaded");
  EXPECT_EQ(Task.PublishedFileName(), Folder.Path("s8_1.avi"));
  EXPECT_TRUE(PlaysWhole(Folder.Path("s8_1.avi")));
  EXPECT_EQ(UnfinishedFiles(Folder.Path("")), 0);
}

// A link at the result's name, dangling or to a file, is neither written through nor replaced, whether
// the output may replace files or not; a plain file is replaced only when it may be.
TEST_F(OutputPublishingTest, ALinkAtTheNameIsNeverWrittenThroughNorReplaced) {
  WriteFile(Folder.Path("target.txt"), "target");
  for (const bool Replace : { false, true }) {
    SCOPED_TRACE(Replace ? "replacing" : "not replacing");
    const String Sub = Folder.Path(Replace ? "r" : "n");
    fs::create_directory(Sub);
    fs::create_symlink(Folder.Path("target.txt"), Sub + "/-rf.avi");
    fs::create_symlink(Folder.Path("nowhere.avi"), Sub + "/dangling.avi");
    WriteFile(Sub + "/plain.avi", "plain");
    TPublishRule Rule;
    Rule.Replace = Replace;
    const struct {
      String Name;
      String Published;
    } Cases[] = { { "-rf.avi", "-rf_1.avi" }, { "dangling.avi", "dangling_1.avi" }, { "plain.avi", Replace ? "plain.avi" : "plain_1.avi" } };
    for (const auto& Case : Cases) {
      TCustomFFmpeg Task(20);
      Convert(Task, Sub + "/" + Case.Name, Rule);
      ASSERT_TRUE(Task.Finished()) << Case.Name << ": " << Task.FatalMessage();
      EXPECT_EQ(Task.PublishedFileName(), Sub + "/" + Case.Published);
      EXPECT_TRUE(PlaysWhole(Sub + "/" + Case.Published)) << Case.Name;
    }
    EXPECT_TRUE(fs::is_symlink(Sub + "/-rf.avi"));
    EXPECT_TRUE(fs::is_symlink(Sub + "/dangling.avi"));
    if (!Replace) {
      EXPECT_EQ(ReadFile(Sub + "/plain.avi"), "plain");
    }
  }
  EXPECT_EQ(ReadFile(Folder.Path("target.txt")), "target");
  EXPECT_FALSE(fs::exists(Folder.Path("nowhere.avi")));
}

// Two runs writing one name at once, as two copies of the program on one folder: both results stay.
TEST_F(OutputPublishingTest, TwoRunsOnOneNameKeepBothResults) {
  const String Output = Folder.Path("clip.avi");
  TCustomFFmpeg First(20);
  TCustomFFmpeg Second(20);
  std::thread Other([&] { Convert(Second, Output); });
  Convert(First, Output);
  Other.join();
  ASSERT_TRUE(First.Finished()) << First.FatalMessage();
  ASSERT_TRUE(Second.Finished()) << Second.FatalMessage();
  EXPECT_NE(First.PublishedFileName(), Second.PublishedFileName());
  for (const String& Name : { Output, Folder.Path("clip_1.avi") }) EXPECT_TRUE(PlaysWhole(Name)) << Name;
  EXPECT_TRUE(First.PublishedFileName() == Output || Second.PublishedFileName() == Output);
}

// The output folder removed while the run writes (a pulled disk alike): the task fails with the cause and
// reports no name, as no file exists.
TEST_F(OutputPublishingTest, AFolderRemovedDuringTheRunFailsTheTaskWithItsCause) {
  fs::create_directory(Folder.Path("out"));
  const String Output = Folder.Path("out/clip.avi");
  TCustomFFmpeg Task(20);
  Convert(Task, Output, Renaming(), [&] { fs::remove_all(Folder.Path("out")); });
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), Output + ": No such file or directory");
  EXPECT_EQ(Task.PublishedFileName(), "");
  EXPECT_FALSE(fs::exists(Folder.Path("out")));
}

// An output folder missing when the output is chosen (a card not put back yet) is no refusal then; a run
// that starts while it is still missing fails saying the folder is gone.
TEST_F(OutputPublishingTest, AFolderMissingWhenTheRunStartsFailsTheTaskSayingItIsGone) {
  const String Output = Folder.Path("card/clip.avi");
  TCustomFFmpeg Task(20);
  Convert(Task, Output);
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), Output + ": the output folder is gone");
  EXPECT_EQ(Task.PublishedFileName(), "");
}

// A crash leaves an unfinished file; the next run neither takes it for a result nor trips over it.
TEST_F(OutputPublishingTest, AnUnfinishedFileOfAnEarlierRunIsNoResult) {
  const String Leftover = Folder.Path("clip.avi.Ab12Cd.unfinished");
  WriteFile(Leftover, "half");
  TCustomFFmpeg Task(20);
  Convert(Task, Folder.Path("clip.avi"));
  ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
  EXPECT_EQ(Task.PublishedFileName(), Folder.Path("clip.avi"));
  EXPECT_EQ(ReadFile(Leftover), "half");
}

// A muxer that reads its file back to finish it (MP4's fast start moves the index to the front) reads the
// file it wrote, not whatever is under the result's name yet: nothing, or the older file being replaced.
TEST_F(OutputPublishingTest, AMuxerReadingItsFileBackReadsTheFileItWrote) {
  WriteFile(Folder.Path("older.mp4"), String(100000, 'x'));
  for (const char* Name : { "fresh.mp4", "older.mp4" }) {
    SCOPED_TRACE(Name);
    const String Output = Folder.Path(Name);
    TCustomFFmpeg Task(20);
    ASSERT_TRUE(Task.OpenInputFile(Media().ClipAVI)) << Task.LastErrMsg();
    Task.ApplyOption("movflags", "faststart");
    Task.SetPublishRule(TPublishRule::Replacing());
    ASSERT_GT(Task.OpenOutputFile(Output, false), 0) << Task.LastErrMsg();
    Task.StartConvert(false, tpNormal);
    ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
    EXPECT_EQ(Task.PublishedFileName(), Output);
    EXPECT_TRUE(PlaysWhole(Output));
  }
  EXPECT_EQ(UnfinishedFiles(Folder.Path("")), 0);
}

// Another user of a shared folder swaps the unfinished file for a link while the run writes: the result's
// name gets the file the run wrote, never the link, whose target stays untouched. A replacing run, which
// must go by the unfinished name, fails instead, keeps the output under a plain name and says so.
TEST_F(OutputPublishingTest, OnlyTheFileTheRunWroteIsPublished) {
  WriteFile(Folder.Path("target.txt"), "target");
  for (const bool Replace : { false, true }) {
    SCOPED_TRACE(Replace ? "replacing" : "not replacing");
    const String Sub = Folder.Path(Replace ? "r" : "n");
    fs::create_directory(Sub);
    const String Output = Sub + "/clip.avi";
    if (Replace) WriteFile(Output, "older");
    String Swapped;
    TCustomFFmpeg Task(20);
    Convert(Task, Output, Replace ? TPublishRule::Replacing() : Renaming(), [&] {
      Swapped = UnfinishedFile(Sub);
      fs::rename(Swapped, Sub + "/taken");
      fs::create_symlink(Folder.Path("target.txt"), Swapped);
    });
    ASSERT_FALSE(Swapped.empty());
    EXPECT_TRUE(fs::is_symlink(Swapped)) << "what was put in its place stays";
    if (!Replace) {
      ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
      EXPECT_EQ(Task.PublishedFileName(), Output);
      EXPECT_FALSE(fs::is_symlink(Output));
      EXPECT_TRUE(PlaysWhole(Output));
      continue;
    }
    EXPECT_TRUE(Task.FatalException());
    EXPECT_EQ(ReadFile(Output), "older");
    EXPECT_EQ(Task.PublishedFileName(), "");
    const String Message = Task.FatalMessage();
    const String Kept = Message.substr(Message.rfind(' ') + 1);
    EXPECT_EQ(Message, Output + ": another file was put in place of " + Swapped + "; the converted file is kept as " + Kept);
    EXPECT_FALSE(IsUnfinishedFileName(Kept));
    EXPECT_TRUE(PlaysWhole(Kept)) << Kept;
  }
  EXPECT_EQ(ReadFile(Folder.Path("target.txt")), "target");
}

// A complete output whose name is refused for any reason but being taken is never lost: a file the user
// may not write is a taken name, a numbered name too long for the folder is cut to fit, and where the
// folder refuses every name the output stays, as the failure says, and the next clean-up of the folder
// gives it a plain name once the folder takes names again.
TEST_F(OutputPublishingTest, ARefusedNameNeverCostsTheOutput) {
  TRespectFileModes AsAnyUser;
  // 254 bytes: the name fits, its numbered names do not.
  String Long;
  for (int I = 0; I < 83; ++I) Long += "视";
  const String LongOutput = Folder.Path(Long + "x.avi");
  {
    TCustomFFmpeg Task(20);
    Convert(Task, LongOutput, Renaming(), [&] { WriteFile(LongOutput, "downloaded"); });
    ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
    const String Published = Task.PublishedFileName();
    EXPECT_TRUE(Published.ends_with("_1.avi")) << Published;
    EXPECT_LE(fs::path(Published).filename().string().size(), 255u);
    EXPECT_TRUE(PlaysWhole(Published));
    EXPECT_EQ(ReadFile(LongOutput), "downloaded");
  }
  {
    const String Output = Folder.Path("readonly.avi");
    WriteFile(Output, "the user's");
    fs::permissions(Output, fs::perms::owner_read);
    TCustomFFmpeg Task(20);
    Convert(Task, Output, TPublishRule::Replacing());
    ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
    EXPECT_EQ(Task.PublishedFileName(), Folder.Path("readonly_1.avi"));
    EXPECT_TRUE(PlaysWhole(Folder.Path("readonly_1.avi")));
    EXPECT_EQ(ReadFile(Output), "the user's");
  }
  {
    fs::create_directory(Folder.Path("locked"));
    const String Output = Folder.Path("locked/clip.avi");
    TCustomFFmpeg Task(20);
    Convert(Task, Output, Renaming(),
            [&] { fs::permissions(Folder.Path("locked"), fs::perms::owner_read | fs::perms::owner_exec); });
    EXPECT_TRUE(Task.FatalException());
    const String Message = Task.FatalMessage();
    const String Prefix = Output + ": Permission denied; the converted file is kept as ";
    const String Suffix = ", and named when a batch next starts in that folder";
    ASSERT_TRUE(Message.starts_with(Prefix) && Message.ends_with(Suffix)) << Message;
    const String Kept = Message.substr(Prefix.size(), Message.size() - Prefix.size() - Suffix.size());
    EXPECT_TRUE(IsUnfinishedFileName(Kept) && fs::exists(Kept)) << Kept;
    fs::permissions(Folder.Path("locked"), fs::perms::owner_all);
    const std::vector<String> Lines = RemoveDeadUnfinishedFiles(Folder.Path("locked"));
    ASSERT_EQ(Lines.size(), 1u);
    const String Named = Lines[0].substr(Lines[0].rfind(' ') + 1);
    EXPECT_TRUE(Named.starts_with(Folder.Path("locked/clip.")) && Named.ends_with(".avi")) << Named;
    EXPECT_TRUE(PlaysWhole(Named));
    EXPECT_EQ(UnfinishedFiles(Folder.Path("locked")), 0);
  }
}

// A card pulled while the run writes onto it: the task fails saying the output folder is gone, and
// reports no name.
TEST_F(OutputPublishingTest, APulledCardFailsTheTaskSayingTheFolderIsGone) {
  TCardVolume Card(Folder.Path("card"), TCardFormat::Fat32);
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const String Output = Card.Folder() + "/clip.avi";
  TCustomFFmpeg Task(20);
  Convert(Task, Output, Renaming(), [&] { Card.Pull(); });
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), Output + ": the output folder is gone");
  EXPECT_EQ(Task.PublishedFileName(), "");
}

// A write the disk reports failing only when the file is synced and closed (a full network share, a
// pulled stick) fails the task with the cause, and nothing of the output takes a name.
TEST_F(OutputPublishingTest, AFailureAtTheCloseFailsTheTask) {
  const auto Synced = SyncFileData;
  SyncFileData = [](int) {
    errno = EIO;
    return -1;
  };
  ScopeGuard Restore([&] { SyncFileData = Synced; });
  const String Output = Folder.Path("clip.avi");
  TCustomFFmpeg Task(20);
  Convert(Task, Output);
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), Output + ": I/O error");
  EXPECT_EQ(Task.PublishedFileName(), "");
  EXPECT_FALSE(fs::exists(Output));
  EXPECT_EQ(UnfinishedFiles(Folder.Path("")), 0);
}

// A run abandoned while the closing of its output waits on a share that stopped answering (its failure told
// for it) publishes nothing once the call returns: nothing takes the output's name, nothing unfinished
// stays. A run abandoned once its output had its name keeps it: its own outcome stands.
TEST_F(OutputPublishingTest, AnAbandonedRunPublishesNothingOnceItsStalledCallReturns) {
  static TCustomFFmpeg* Stalled = nullptr;
  static bool Abandoned = false;
  const auto Synced = SyncFileData;
  SyncFileData = [](int ADescriptor) {
    // The run is abandoned while it waits here.
    if (Stalled) Abandoned = std::exchange(Stalled, nullptr)->AbandonRun();
    return ::fsync(ADescriptor);
  };
  ScopeGuard Restore([&] { SyncFileData = Synced; });
  const String Output = Folder.Path("clip.avi");
  TCustomFFmpeg Task(20);
  Stalled = &Task;
  Convert(Task, Output);
  EXPECT_TRUE(Abandoned);
  EXPECT_EQ(Task.PublishedFileName(), "");
  EXPECT_FALSE(fs::exists(Output));
  EXPECT_EQ(UnfinishedFiles(Folder.Path("")), 0);

  TCustomFFmpeg Published(20);
  Convert(Published, Folder.Path("published.avi"));
  EXPECT_FALSE(Published.AbandonRun());
  EXPECT_EQ(Published.PublishedFileName(), Folder.Path("published.avi"));
  EXPECT_TRUE(PlaysWhole(Folder.Path("published.avi")));
}

// A run abandoned once its output took a name where it replaced nothing takes the name back on every disk:
// on cards whose drivers give each spelling a number of its own or date a file anew at a rename, and on
// shares, one of them numbering its own files. Nothing of the run stays.
TEST_F(OutputPublishingTest, ARunAbandonedAfterItsOutputTookAFreeNameLeavesNothing) {
  TCardVolume ExFat(Folder.Path("exfat"), TCardFormat::ExFat);
  TCardVolume Fat32(Folder.Path("fat32"), TCardFormat::Fat32);
  TSharedFolder Passing(Folder.Path("passed"), Folder.Path("passing"), TShareKind::PassesNumbers);
  TSharedFolder Numbering(Folder.Path("numbered"), Folder.Path("numbering"), TShareKind::OwnNumbers);
  fs::create_directory(Folder.Path("disk"));
  std::vector<std::pair<String, String>> Disks { { Folder.Path("disk"), Folder.Path("disk") } };
  if (ExFat.Mounted()) Disks.emplace_back(ExFat.Folder(), ExFat.Folder());
  if (Fat32.Mounted()) Disks.emplace_back(Fat32.Folder(), Fat32.Folder());
  if (Passing.Mounted()) Disks.emplace_back(Passing.Folder(), Folder.Path("passed"));
  if (Numbering.Mounted()) Disks.emplace_back(Numbering.Folder(), Folder.Path("numbered"));
  static TCustomFFmpeg* Abandoning = nullptr;
  static bool Abandoned = false;
  const auto Publishing = WhilePublishing;
  WhilePublishing = [](const String&, bool Named) {
    if (Named && Abandoning) Abandoned = std::exchange(Abandoning, nullptr)->AbandonRun();
  };
  ScopeGuard Restore([&] { WhilePublishing = Publishing; });
  for (const auto& [Disk, Source] : Disks) {
    SCOPED_TRACE(Disk);
    TCustomFFmpeg Task(20);
    Abandoning = &Task;
    Abandoned = false;
    Convert(Task, Disk + "/clip.avi");
    EXPECT_TRUE(Abandoned);
    EXPECT_EQ(Task.PublishedFileName(), "");
    WaitUntilRemovedFilesAreGone(Source);
    EXPECT_TRUE(fs::is_empty(Source)) << fs::directory_iterator(Source)->path();
  }
  if (Disks.size() < 5)
    GTEST_SKIP() << "not checked on every disk: " << ExFat.Refusal() << "; " << Fat32.Refusal() << "; "
                 << Passing.Refusal() << "; " << Numbering.Refusal();
}

/// Runs of a task into a share of each kind.
class OutputPublishingShareTest : public OutputPublishingTest, public ::testing::WithParamInterface<TShareKind> {};

// 直接覆盖 into a share that stops answering inside the publishing, the older file at the output's name
// already moved away for the result: 停止 abandons the run, and once the share answers again and the run's
// thread returned, the older file is whole under its name and nothing of the run stays, also on a share
// that numbers its own files. (Should the stop wait for the share, the share goes on after a while so that
// the test ends and fails.)
TEST_P(OutputPublishingShareTest, ARunAbandonedOnAStalledShareWhileItReplacesAFileLeavesThatFileWhole) {
  TSharedFolder Share(Folder.Path("shared"), Folder.Path("share"), GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const String Output = Share.Folder() + "/clip.avi";
  WriteFile(Output, "the older file");
  static TSharedFolder* Stalling = nullptr;
  static std::atomic<bool> Stalled = false;
  Stalling = &Share;
  Stalled = false;
  const auto Replacing = WhileReplacing;
  WhileReplacing = [](const String&) {
    if (TSharedFolder* Stopping = std::exchange(Stalling, nullptr)) {
      Stopping->Stall();
      Stalled = true;
      WakeWaiters();
    }
  };
  ScopeGuard Restore([&] {
    WhileReplacing = Replacing;
    Stalling = nullptr;
  });

  TFFConverter Converter(nullptr);
  TInputOptions Input;
  InitInputOptions(Input);
  const int Index = Converter.AddTask(Media().ClipAVI, &Input);
  ASSERT_GE(Index, 0) << Converter.LastErrMsg();
  TOutputOptions Options;
  InitOutputOptions(Options);
  Options.VideoCodec = "mpeg4";
  Options.AudioCodec = "mp2";
  ASSERT_TRUE(Converter.SetOutputFile(Index, Output, &Options)) << Converter.LastErrMsg();
  const TConverterEnds Ends(Converter);
  Converter.Start(1);
  ASSERT_TRUE(WaitServing([] { return Stalled.load(); }, PatienceMs));
  TRescue Rescue([&] { Share.GoOn(); });
  Converter.Stop();
  const bool Ended = WaitServing([&] { return Ends.Count() >= 2; }, PatienceMs);
  ASSERT_FALSE(Rescue.Disarm()) << "the stop waited for the share";
  ASSERT_TRUE(Ended);
  EXPECT_TRUE(Ends.First().Abandoned) << Ends.First().ExceptionMsg;
  Share.GoOn();
  ASSERT_TRUE(WaitServing([&] { return !Converter.AbandonedThreadsWait(); }, PatienceMs));
  EXPECT_EQ(ReadFile(Folder.Path("shared/clip.avi")), "the older file");
  WaitUntilRemovedFilesAreGone(Folder.Path("shared"));
  std::set<String> Left;
  for (const auto& Entry : fs::directory_iterator(Folder.Path("shared"))) Left.insert(Entry.path().filename().string());
  EXPECT_EQ(Left, std::set<String> { "clip.avi" });
}

INSTANTIATE_TEST_SUITE_P(Shares, OutputPublishingShareTest,
                         ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

}  // namespace
