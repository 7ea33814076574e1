/*
 * Tests the task list of the converter without running a conversion. Tasks are added, opened off
 * the list and inserted, removed, exchanged and cleared, and each step is checked through the
 * task's probes, `LastErrMsg` and the files on disk. Clears that keep inputs let a later `AddTask`
 * or `InsertTask` take over an open instead of reading the file again, until a clear without
 * keeping or a `Start` lets them go. The last test checks that the input and output option records
 * turn into the matching task settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/tasklist/FFConverter.h"
#include "engine/tasklist/OptionTranslation.h"
#include "engine/tasklist/TOutputOptionsTranslation.h"
#include "platform/base/DateUtils.h"
#include "platform/base/Exception.h"
#include "tests/engine/TaskTesting.h"
#include "tests/platform/base/RespectFileModes.h"

namespace fs = std::filesystem;

namespace {

class FFConverterListTest : public TTaskTest {
protected:
  // Adds a task for the shared AVI clip with default options; a refusal fails the test but does
  // not end it, and the -1 it returns goes back to the caller.
  int AddClip() {
    const int Index = Converter.AddTask(Media().ClipAVI);
    EXPECT_GE(Index, 0) << Converter.LastErrMsg();
    return Index;
  }

  // The fixture is made anew for each test, so every test starts with an empty list whose first
  // task gets index 0.
  TFFConverter Converter { nullptr };
};

}  // namespace

TEST_F(FFConverterListTest, AddTaskOpensTheInputAndSharesItWithTheTasksProbe) {
  TInputOptions Options;
  Options.Tag = 7;
  EXPECT_EQ(Converter.AddTask(Media().ClipAVI, &Options), 0);
  EXPECT_EQ(Options.FileName, Media().ClipAVI);  // filled in, in the caller's record
  TAVProbe* Probe = Converter.AVProbes(0, 0);
  ASSERT_NE(Probe, nullptr);
  EXPECT_EQ(Probe->VideoStreamCount(), 1);
  EXPECT_EQ(Probe->AudioStreamCount(), 1);
  // The task has only one input, so asking for a second probe gives null rather than failing.
  EXPECT_EQ(Converter.AVProbes(0, 1), nullptr);

  const String Missing = Folder.Path("missing.avi");
  // A failed add leaves the list as it was and only sets `LastErrMsg`, as the unchanged count of 1
  // shows after each refusal.
  EXPECT_EQ(Converter.AddTask(Missing), -1);
  EXPECT_EQ(Converter.LastErrMsg(), Missing + ": No such file or directory");
  EXPECT_EQ(Converter.TasksCount(), 1);
  EXPECT_EQ(Converter.AddTask(Media().ClipAVI, "f=nosuchformat"), -1);
  EXPECT_EQ(Converter.LastErrMsg(), "Unknown input format: \"nosuchformat\"");
  EXPECT_EQ(Converter.TasksCount(), 1);
}

// A task for the file the component's probe opened, or for a file whose task was cleared with its input
// kept, takes that open over instead of reading the file again: the file, unreadable by then, is still
// added. Each open serves one task; a file rewritten since, and anything after a Start, is opened anew.
TEST_F(FFConverterListTest, AddTaskTakesOverTheProbesOpenAndKeptInputsOfUnchangedFiles) {
  const String Clip = Folder.Path("clip.avi");
  fs::copy_file(Media().ClipAVI, Clip);
  // The component's own probe opens the copy before it is made unreadable, so an add that succeeds
  // after this can only have taken over that open.
  ASSERT_TRUE(Converter.AVProbe()->LoadFile(Clip)) << Converter.AVProbe()->LastErrMsg();
  fs::permissions(Clip, fs::perms::none);
  TRespectFileModes AsAnyUser;
  ASSERT_EQ(Converter.AddTask(Clip), 0) << Converter.LastErrMsg();
  EXPECT_EQ(Converter.AVProbe()->FileHandle(), Converter.AVProbes(0, 0)->FileHandle()) << "the probe describes the task's input";
  EXPECT_EQ(Converter.AVProbe()->VideoStreamCount(), 1);
  // Each open serves one task: the probe's open went to task 0, and the file itself can no longer
  // be read.
  EXPECT_EQ(Converter.AddTask(Clip), -1);
  EXPECT_EQ(Converter.LastErrMsg(), Clip + ": Permission denied");

  Converter.ClearTasks(true);
  EXPECT_EQ(Converter.AVProbe()->FileHandle(), nullptr) << "the probe let go of the freed task's input";
  ASSERT_EQ(Converter.AddTask(Clip), 0) << Converter.LastErrMsg();
  // The taken-over open works as a full input: an output can be set on it.
  EXPECT_TRUE(Converter.SetOutputFile(0, Folder.Path("out.avi"))) << Converter.LastErrMsg();
  // The kept open was used by the task just added, so nothing is left to take over.
  EXPECT_EQ(Converter.AddTask(Clip), -1);

  Converter.ClearTasks(true);
  // Moving the modification time one second on is enough for the file to count as rewritten, so
  // its kept open is not used.
  fs::last_write_time(Clip, fs::last_write_time(Clip) + std::chrono::seconds(1));
  EXPECT_EQ(Converter.AddTask(Clip), -1) << "rewritten since it was read";
  const String Other = Folder.Path("other.avi");
  fs::copy_file(Media().ClipAVI, Other);
  ASSERT_EQ(Converter.AddTask(Other), 0);
  Converter.ClearTasks(true);
  fs::permissions(Other, fs::perms::none);
  // The kept open of Other is still there when the run starts; the `ClearTasks` after it does not
  // keep inputs.
  Converter.Start(1);
  Converter.ClearTasks();
  EXPECT_EQ(Converter.AddTask(Other), -1) << "a Start lets the kept inputs go";
}

// A clear that keeps inputs also keeps those an earlier one kept and no task took since: a build stopped
// half way leaves the files it did not reach open for the next build, unread again.
TEST_F(FFConverterListTest, AKeepingClearKeepsTheInputsKeptBeforeAndNotTakenSince) {
  const String First = Folder.Path("first.avi"), Second = Folder.Path("second.avi");
  fs::copy_file(Media().ClipAVI, First);
  fs::copy_file(Media().ClipAVI, Second);
  ASSERT_EQ(Converter.AddTask(First), 0) << Converter.LastErrMsg();
  ASSERT_EQ(Converter.AddTask(Second), 1) << Converter.LastErrMsg();
  Converter.ClearTasks(true);
  fs::permissions(First, fs::perms::none);
  fs::permissions(Second, fs::perms::none);
  TRespectFileModes AsAnyUser;
  ASSERT_EQ(Converter.AddTask(First), 0) << Converter.LastErrMsg();
  Converter.ClearTasks(true);
  // Second was kept by the first clear and never taken, so the second keeping clear still holds
  // it, and it is added without reading the file.
  EXPECT_EQ(Converter.AddTask(Second), 0) << "kept by the first clear: " << Converter.LastErrMsg();
  EXPECT_EQ(Converter.AddTask(First), 1) << "kept by the second: " << Converter.LastErrMsg();
  Converter.ClearTasks(true);
  // A keeping clear followed by a plain one drops everything, including what the keeping clear
  // held.
  Converter.ClearTasks();
  EXPECT_EQ(Converter.AddTask(First), -1) << "a clear without keeping lets them go";
}

// A task made off the list on another thread, its input opened there, reaches the list only through
// InsertTask, which reads no disk: it takes over an input a keeping clear kept (the file unreadable by then),
// and what could not be opened or added is told by the task, then by InsertTask.
TEST_F(FFConverterListTest, ATaskMadeOffTheListOnAnotherThreadIsTakenInWithoutTheDisk) {
  const String Clip = Folder.Path("clip.avi"), Missing = Folder.Path("missing.avi");
  fs::copy_file(Media().ClipAVI, Clip);
  ASSERT_EQ(Converter.AddTask(Clip), 0) << Converter.LastErrMsg();
  Converter.ClearTasks(true);
  fs::permissions(Clip, fs::perms::none);
  TRespectFileModes AsAnyUser;
  TInputOptions Options;
  TOpenedTask Kept, Gone, Refused;
  bool KeptOutput = false, RefusedOutput = true;
  // `OpenTask` and `SetOutputFile` on a `TOpenedTask` work on another thread and keep their
  // failure in the task's `Error` instead of touching the list.
  std::thread([&] {
    Kept = Converter.OpenTask(Clip, &Options);
    KeptOutput = Converter.SetOutputFile(Kept, Folder.Path("out.avi"));
    Gone = Converter.OpenTask(Missing);
    Refused = Converter.OpenTask(Media().ClipAVI);
    TOutputOptions Tagged;
    Tagged.VideoTag = "DX5";
    RefusedOutput = Converter.SetOutputFile(Refused, Folder.Path("tagged.avi"), &Tagged);
  }).join();
  EXPECT_EQ(Converter.TasksCount(), 0) << "nothing reaches the list before it is taken in";
  ASSERT_TRUE(Kept.Opened()) << Kept.Error();
  EXPECT_TRUE(KeptOutput) << Kept.Error();
  EXPECT_EQ(Options.FileName, Clip);
  EXPECT_FALSE(Gone.Opened());
  EXPECT_EQ(Gone.Error(), Missing + ": No such file or directory");
  EXPECT_FALSE(RefusedOutput);
  EXPECT_EQ(Refused.Error().substr(0, 34), "video tag parameter must be 4 char");

  // `InsertTask` only moves the opened task in; the kept input taken on the other thread serves it
  // here.
  EXPECT_EQ(Converter.InsertTask(std::move(Kept)), 0);
  EXPECT_EQ(Converter.AVProbes(0, 0)->VideoStreamCount(), 1);
  // A task that could not be opened is refused, and its own error becomes `LastErrMsg`.
  EXPECT_EQ(Converter.InsertTask(std::move(Gone)), -1);
  EXPECT_EQ(Converter.LastErrMsg(), Missing + ": No such file or directory");
  EXPECT_EQ(Converter.TasksCount(), 1);
  Converter.Start(1);
  try {
    // Once a run has started, `InsertTask` throws instead of returning -1.
    Converter.InsertTask(std::move(Refused));
    ADD_FAILURE() << "taken in during a run";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message, "Cannot InsertTask while working.");
  }
}

TEST_F(FFConverterListTest, InputsAndOutputsUpToTheTasksLimit) {
  // The limit counts inputs and outputs of one task: two of each fit, and the third is refused
  // with the limit named.
  Converter.SetCustomMaxFiles(2);
  AddClip();
  EXPECT_TRUE(Converter.AddInputFile(0, Media().ClipMKV));
  EXPECT_NE(Converter.AVProbes(0, 1), nullptr);
  EXPECT_FALSE(Converter.AddInputFile(0, Media().ClipMP4));
  EXPECT_EQ(Converter.LastErrMsg(), "max input files 2 reached");
  EXPECT_TRUE(Converter.SetOutputFile(0, Folder.Path("a.avi")));
  EXPECT_TRUE(Converter.SetOutputFile(0, Folder.Path("b.avi"), "vcodec=mpeg4"));
  EXPECT_FALSE(Converter.SetOutputFile(0, Folder.Path("c.avi")));
  EXPECT_EQ(Converter.LastErrMsg(), "max output files 2 reached");
  // Task 1 does not exist, so this is an index error that is thrown, not a false return.
  EXPECT_THROW(Converter.AddInputFile(1, Media().ClipAVI), EListError);
}

TEST_F(FFConverterListTest, ARefusedOptionFailsTheOutputAndKeepsTheTask) {
  AddClip();
  TOutputOptions Options;
  Options.VideoTag = "DX5";
  EXPECT_FALSE(Converter.SetOutputFile(0, Folder.Path("out.avi"), &Options));
  EXPECT_EQ(Converter.LastErrMsg().substr(0, 34), "video tag parameter must be 4 char");
  // A plain file where a folder should be makes the output path impossible to create.
  std::ofstream(Folder.Path("plain"), std::ios::binary) << "a file, no folder";
  EXPECT_FALSE(Converter.SetOutputFile(0, Folder.Path("plain/sub/out.avi")));
  EXPECT_NE(Converter.LastErrMsg().find("Not a directory"), String::npos) << Converter.LastErrMsg();
  // Neither refused output removed the task, and a valid output is still accepted after them.
  EXPECT_EQ(Converter.TasksCount(), 1);
  EXPECT_TRUE(Converter.SetOutputFile(0, Folder.Path("out.avi")));
}

TEST_F(FFConverterListTest, RemovingAndExchangingTasksMovesTheirIndexes) {
  AddClip();
  ASSERT_EQ(Converter.AddTask(Media().ClipMKV), 1);
  ASSERT_EQ(Converter.AddTask(Media().ClipMP4), 2);
  // Removing task 0 moves the MKV task to 0 and the MP4 task to 1.
  Converter.RemoveTask(0);
  EXPECT_EQ(Converter.TasksCount(), 2);
  EXPECT_EQ(Converter.AVProbes(0, 0)->FileName(), Media().ClipMKV);
  // Exchanging 0 and 1 brings the MP4 task to index 0.
  Converter.Exchange(0, 1);
  EXPECT_EQ(Converter.AVProbes(0, 0)->FileName(), Media().ClipMP4);
  try {
    // Only indexes 0 and 1 remain, so 2 is out of bounds and the message names it.
    Converter.RemoveTask(2);
    ADD_FAILURE();
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message, "List index out of bounds (2)");
  }
}

TEST_F(FFConverterListTest, AddingThenRemovingAJobLeavesTheDiskAsItWas) {
  const String Existing = Folder.Path("existing.avi");
  WriteFile(Existing, "keep these bytes");
  const String Fresh = Folder.Path("fresh.avi");
  // Round 0 removes the tasks one at a time and round 1 clears the list; in both rounds an
  // existing output keeps its bytes and a new name leaves no file behind.
  for (int Round = 0; Round < 2; ++Round) {
    AddClip();
    AddClip();
    ASSERT_TRUE(Converter.SetOutputFile(0, Existing)) << Converter.LastErrMsg();
    ASSERT_TRUE(Converter.SetOutputFile(1, Fresh)) << Converter.LastErrMsg();
    if (Round == 0) {
      Converter.RemoveTask(1);
      Converter.RemoveTask(0);
    } else {
      Converter.ClearTasks();
    }
    EXPECT_EQ(ReadFile(Existing), "keep these bytes");
    EXPECT_FALSE(fs::exists(Fresh));
  }
}

TEST_F(FFConverterListTest, TheTaskUnderstandsWhatTheRecordsWrite) {
  TFFmpeg Task(20);
  TInputOptions Input;
  Input.TimeStart = 250000;
  Input.ProgramID = 3;
  // Only the fields set here are checked; the record's other fields keep their defaults.
  ApplyInputOptions(Task, Input);
  EXPECT_EQ(Task.Settings().Fstart_time, 250000);
  EXPECT_EQ(Task.Settings().Fopt_programid, 3);

  TOutputOptions Output;
  Output.TimeStart = 1500000;
  Output.TimeLength = 2250000;
  Output.Info.TimeStamp = EncodeDate(2020, 2, 29) + EncodeTime(23, 59, 58, 0);
  Output.Info.Year = 2020;
  Output.Info.Title = "a=b";
  Output.InputSync = true;
  Output.AudioVolume = 512;
  TOutputOptionsTranslation(Task, Output).ApplyBeforeOpen();
  const TFFmpegSettings& S = Task.Settings();
  EXPECT_EQ(S.Fstart_time, 1500000);
  EXPECT_EQ(S.Frecording_time, 2250000);
  // The task's total output length follows the recording time set from `TimeLength`.
  EXPECT_EQ(Task.TotalOutputDuration(), 2250000);
  EXPECT_EQ(S.Frecording_timestamp, LocalDateTimeToUnix(Output.Info.TimeStamp));
  // Metadata keeps the order year, then title, and a value containing '=' is stored whole.
  EXPECT_EQ(S.Fmetadata, (std::vector<std::pair<String, String>> { { "year", "2020" }, { "title", "a=b" } }));
  EXPECT_TRUE(S.Finput_sync);
  EXPECT_EQ(S.Faudio_volume, 512);

  // A zero time stamp means the current time, so the stamp must fall between the time before the
  // call and one second after it.
  Output.Info.TimeStamp = 0.0;
  const Int64 Before = time(nullptr);
  TOutputOptionsTranslation(Task, Output).ApplyBeforeOpen();
  EXPECT_GE(Task.Settings().Frecording_timestamp, Before);
  EXPECT_LE(Task.Settings().Frecording_timestamp, Int64(time(nullptr)) + 1);
}
