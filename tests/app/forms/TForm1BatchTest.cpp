// Running a batch on the scripted engine: the rebuild of the tasks from the rows, the commands before,
// during and after a batch, progress and ends reaching their own rows, failed tasks, Stop, Pause and
// Resume, the after-done actions, and closing the window during a batch.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/forms/TAsideWork.h"
#include "platform/base/FileUtils.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "platform/gdi/FontFace.h"
#include "platform/ui/toolkit/TEdit.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/app/forms/FailingAllocation.h"
#include "tests/app/forms/JobRowTesting.h"
#include "tests/app/forms/WindowPictureChecks.h"
#include "tests/engine/THangingReads.h"
#include "tests/app/support/ShareWaits.h"
#include "tests/app/support/TRescue.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

using testing::ElementsAre;

class TForm1BatchTest : public BatchTest {
protected:
  String Output(const String& AName) const { return Form->FileOutPutPath + "/" + AName; }

  /// A progress report of ADone of 10 seconds at AFps, AKiB written.
  static TProgressInfo Report(Int64 ADoneSeconds, int AFps = 25, Int64 ABytes = 1048576) {
    return { .FPS = AFps, .CurrentSize = ABytes, .CurrentDuration = ADoneSeconds * 1000000, .TotalDuration = 10000000 };
  }

  /// Answers every skinned message box with OK, recording caption and text in Boxes (the failures' box).
  void RecordBoxes() {
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Boxes.push_back(ABox->Caption() + ": " + MessageText(ABox));
      Press(ABox, "OK");
    });
  }
  /// Answers every skinned message box with OK, recording caption and text.
  void RecordTold() {
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Told.push_back(ABox->Caption() + ": " + MessageText(ABox));
      Press(ABox, "OK");
    });
  }

  // ---- The output folder, a real one ----
  void PutOutput(const String& AName, const String& ABytes) const {
    std::ofstream(Output(AName), std::ios::binary) << ABytes;
  }
  String OutputText(const String& AName) const {
    std::ifstream File(Output(AName), std::ios::binary);
    return String(std::istreambuf_iterator<char>(File), {});
  }
  /// The output file of each task the engine was given, in task order.
  std::vector<String> TaskOutputs() const {
    std::vector<String> Files;
    for (const auto& Task : Engine.Tasks()) Files.push_back(Task.Outputs.at(0).FileName);
    return Files;
  }
  /// Renames the output of row ARow to AName through the rename editor.
  void Rename(int ARow, const String& AName) {
    Row(ARow)->SetSelected(true);
    Click(Form->skSkinButton21);
    Key(VK_END);
    Key(VK_HOME, { VK_SHIFT });
    TypeText(AName);
    Key(VK_RETURN);
  }
  /// Chooses AFolder as the output folder through 浏览... and the folder dialog, and waits until it is taken.
  void BrowseTo(const String& AFolder) {
    Answer("TskSelDirDlgForm", [this, AFolder](TCustomForm* ABox) {
      auto* Dialog = static_cast<TskSelDirDlgForm*>(ABox);
      Dialog->DirTreeView->SetPath(AFolder);
      Click(Dialog->OkButton);
    });
    Click(Form->skSkinButton5);
    Answer("TskSelDirDlgForm", {});
    ASSERT_TRUE(PumpUntil([&] { return Form->FileOutPutPath == AFolder; }));
  }
  void SetOverwrite() { Form5->skSkinCheckRadioBox3->SetChecked(true); }
  /// Two rows whose outputs go into AFolder; the boxes are recorded in Told from now on.
  void AddRowsWritingTo(const String& AFolder) {
    Form->FileOutPutPath = AFolder;
    AddRows(2);
    RecordTold();
    Engine.ClearCalls();
  }
  /// A row whose source lies on Share, the share then stopped; the boxes are recorded in Told from now on.
  void AddSourceOnStalledShare(TSharedFolder& Share) {
    CopyOfClip(HomeDir() + "/shared", "a.mkv");
    AddFile(Share.Folder() + "/a.mkv");
    ASSERT_EQ(RowCount(), 1);
    RecordTold();
    Engine.ClearCalls();
    Share.Stall();
  }
  /// 开始, Share stalled once the build's first row is being made, the folder step past: returns once the
  /// build's worker waits on Share at the second row.
  void StartAndStallAtTheSecondRow(TSharedFolder& Share) {
    Engine.HoldAdding(Media().Folder + "/a.mkv");
    Click(Form->skSkinButton2);
    ASSERT_TRUE(PumpUntil([&] { return Engine.AddingHeld(); }));
    Share.Stall();
    Engine.ReleaseAdding();
    ASSERT_TRUE(PumpUntil(AThreadWaitsOnAShare));
  }
  /// Stops the running batch and waits for its end.
  void StopBatch() {
    Click(Form->skSkinButton10);
    ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  }

  std::vector<String> Boxes;
  std::vector<String> Told;
};

const TCommandStates BeforeStart { { "Add", "on" },         { "Remove", "on" },      { "Rename", "on" },
                                   { "Clear", "on" },       { "Start", "on" },       { "StartButton", "on" },
                                   { "Stop", "off" },       { "Pause", "off" },      { "Resume", "off" },
                                   { "Settings", "on" } };
const TCommandStates AfterStart { { "Add", "off" },         { "Remove", "off" },     { "Rename", "off" },
                                  { "Clear", "off" },       { "Start", "off" },      { "StartButton", "off" },
                                  { "Stop", "on" },         { "Pause", "on" },       { "Resume", "off" },
                                  { "Settings", "off" } };

/// Seconds since ABegan.
double SecondsSince(std::chrono::steady_clock::time_point ABegan) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - ABegan).count();
}

/// States differing from Base in Changes.
TCommandStates With(TCommandStates Base, const TCommandStates& Changes) {
  for (const auto& [Group, State] : Changes) Base[Group] = State;
  return Base;
}

TEST_F(TForm1BatchTest, StartRebuildsTheTasksFromTheRowsWithTheOptionsThreadCountAndPriority) {
  AddRows(2);
  SetThreadCount(4);
  Form5->skSkinCheckRadioBox9->SetChecked(true);
  Engine.ClearCalls();
  StartBatch();
  const String A = Media().Folder + "/a.mkv", B = Media().Folder + "/b.mkv";
  EXPECT_THAT(Engine.Calls(),
              ElementsAre("SetThreadPriority(tpIdle)", "ClearTasksKeepingInputs",
                          "PrepareTask(" + A + ", " + Output("a.wmv") + ")", "InsertTask(0)",
                          "PrepareTask(" + B + ", " + Output("b.wmv") + ")", "InsertTask(1)", "Start(4)"));
  const TOutputOptions& Options = Engine.Tasks()[1].Outputs[0].Options;
  EXPECT_EQ(Options.VideoCodec, "wmv2");
  EXPECT_EQ(Options.AudioCodec, "wmav2");
  EXPECT_EQ(Options.VideoBitrate, 816000);
  EXPECT_EQ(Options.AudioVolume, 256) << "the slot's other fields go as they are";
  EXPECT_EQ(Form->JobSlots.OO1[1].VideoBitrate, 816000) << "the cells are written into the slot";
  EXPECT_EQ(Engine.Tasks()[1].Input.FileName, B);
  EXPECT_EQ(Commands(), AfterStart);
  EXPECT_EQ(PauseFace(), "pause");
}

// A row whose task or output the engine refuses is marked failed, logged, told in the batch's one box at
// its end and not run; the other rows' reports reach them and nobody else.
TEST_F(TForm1BatchTest, ARowTheEngineRefusesIsMarkedFailedAndTheOthersGetTheirOwnReports) {
  AddRows(4);
  Engine.FailAddTask(Media().Folder + "/b.mkv", "b is gone");
  Engine.FailSetOutputFile(Output("c.wmv"), "Unknown encoder 'msmpeg4v1'");
  RecordBoxes();
  StartBatch();
  EXPECT_TRUE(Boxes.empty()) << "told at the batch's end";
  ASSERT_EQ(Engine.TasksCount(), 2);
  EXPECT_EQ(Engine.Tasks()[1].FileName, Media().Folder + "/d.mkv");
  EXPECT_EQ(Cell(1, 3), "失败");
  EXPECT_EQ(Cell(2, 3), "失败");
  // The preview's open of the last row added reports in its own time, so its lines may come between.
  const std::vector<String> Lines = Log();
  const std::vector<String> First { "", "***File open error: b is gone", "" };
  const std::vector<String> Second { "", "***Cannot do convert, error: Unknown encoder 'msmpeg4v1'", "" };
  const auto FirstAt = std::ranges::search(Lines, First).begin();
  ASSERT_NE(FirstAt, Lines.end());
  EXPECT_NE(std::ranges::search(FirstAt + 3, Lines.end(), Second.begin(), Second.end()).begin(), Lines.end())
    << "the log holds the refusals in row order";

  Engine.RunToEnd();
  EXPECT_THAT(Boxes, ElementsAre("ZorvikWMV格式转换器: 2 个文件转换失败\n" + Media().Folder + "/b.mkv: b is gone\n" +
                                 Media().Folder + "/c.mkv: Unknown encoder 'msmpeg4v1'"));
  EXPECT_EQ(Cell(0, 3), "100%");
  EXPECT_THAT(Progress(1), ElementsAre("失败", "", "", ""));
  EXPECT_THAT(Progress(2), ElementsAre("失败", "", "", ""));
  EXPECT_THAT(Progress(3), ElementsAre("100%", "25", "00:00:02", "0.19MB"));
}

// A format change keeps a row's base name, so two rows may come to name one output: with overwriting on the
// later one fails and the file is written by one job only.
TEST_F(TForm1BatchTest, OfTwoRowsNamingOneOutputTheLaterFailsAndOnlyTheFirstRuns) {
  AddRows(3);
  SetOverwrite();
  Form->lvFiles->Items()->Item(2)->SubItems()->Put(JobCell::OutputFile, "a.wmv");
  RecordBoxes();
  StartBatch();
  ASSERT_EQ(Engine.TasksCount(), 2);
  EXPECT_EQ(Engine.Tasks()[1].FileName, Media().Folder + "/b.mkv");
  EXPECT_EQ(Cell(2, 3), "失败");
  const std::vector<String> Lines = Log();
  EXPECT_NE(std::ranges::find(Lines, "***Cannot do convert, error: another job writes " + Output("a.wmv")), Lines.end());
  Engine.RunToEnd();
  EXPECT_THAT(Boxes, ElementsAre("ZorvikWMV格式转换器: " + Media().Folder + "/c.mkv: another job writes " + Output("a.wmv")));
  EXPECT_EQ(Cell(0, 3), "100%");
  EXPECT_EQ(Cell(2, 3), "失败");
}

// A batch in which no row can run (one file gone, as the engine finds a deleted one, the other naming the
// same output) still ends: both rows failed, Clear and the settings offered, the after-done action carried
// out, and the cleared list takes a new file.
TEST_F(TForm1BatchTest, ABatchWhoseEveryRowFailsStillEnds) {
  AddRows(2);
  SetOverwrite();
  Engine.FailAddTask(Media().Folder + "/a.mkv", "a is gone");
  Form->lvFiles->Items()->Item(1)->SubItems()->Put(JobCell::OutputFile, "a.wmv");
  RecordBoxes();
  StartBatch();
  EXPECT_EQ(Engine.TasksCount(), 0);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  EXPECT_EQ(Boxes.size(), 1u);
  EXPECT_THAT(std::vector<String>({ Cell(0, 3), Cell(1, 3) }), ElementsAre("失败", "失败"));
  EXPECT_EQ(Commands(), With(AfterStart, { { "Clear", "on" }, { "Stop", "off" }, { "Pause", "off" },
                                           { "Settings", "on" } }));
  EXPECT_EQ(Shell.Requests, (std::vector<TRecordingShellOpenService::TRequest> { { Form->FileOutPutPath, "" } }));
  Click(Form->skSkinButton8);
  EXPECT_EQ(RowCount(), 0);
  AddFile(Media().Clip);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(Commands(), BeforeStart);
}

// A Stop while Start is still building the tasks builds no further task and runs none: the batch ends as a
// stopped one does, quietly, with no after-done action. The engine keeps the inputs it opened, as after any other
// stop: it is not started, which would let them go.
TEST_F(TForm1BatchTest, AStopWhileTheTasksAreBuiltEndsTheBatchWithoutRunningAny) {
  AddRows(3);
  Engine.HoldAdding(Media().Folder + "/b.mkv");
  Engine.ClearCalls();
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return Engine.AddingHeld(); }));
  Click(Form->skSkinButton10);
  Engine.ReleaseAdding();
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains(testing::StartsWith("PrepareTask(" + Media().Folder + "/c.mkv"))));
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains("Start(1)")));
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains("ClearTasks")));
  EXPECT_EQ(Engine.Calls().back(), "ClearTasksKeepingInputs");
  EXPECT_EQ(Engine.TasksCount(), 0);
  EXPECT_EQ(Commands(), With(AfterStart, { { "Clear", "on" }, { "StartButton", "on" }, { "Stop", "off" },
                                           { "Pause", "off" }, { "Settings", "on" } }));
  EXPECT_TRUE(Shell.Requests.empty()) << "the default action, opening the folder, is not run";
  EXPECT_THAT(Progress(0), ElementsAre("", "", "", ""));
}

// The build runs on its own: the options and preset dialogs stay offered while it goes on, and with the
// options dialog open the build reaches its end and the engine runs; Stop then acts at once.
TEST_F(TForm1BatchTest, TheBuildGoesOnWhileTheOptionsDialogIsOpenAndStopActsAtOnce) {
  AddRows(3);
  Engine.HoldAdding(Media().Folder + "/b.mkv");
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return Engine.AddingHeld(); }));
  EXPECT_TRUE(Form->skSkinButton19->Enabled() && Form->N24->Enabled() && Form->skSkinButton24->Enabled());
  bool RanWhileOpen = false;
  Answer("Form5", [&](TCustomForm* Box) {
    Engine.ReleaseAdding();
    RanWhileOpen = PumpUntil([&] { return Engine.Working(); });
    Box->SetModalResult(mrCancel);
  });
  Click(Form->skSkinButton19);
  EXPECT_TRUE(RanWhileOpen) << "the build did not reach its end while the dialog was open";
  EXPECT_EQ(Engine.TasksCount(), 3);
  Engine.ClearCalls();
  Click(Form->skSkinButton10);
  EXPECT_THAT(Engine.Calls(), ElementsAre("Stop"));
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
}

// The add commands are off while the tasks are built; one given all the same through its hidden button opens
// no dialog and adds nothing, and the build goes on to its run.
TEST_F(TForm1BatchTest, AnAddGivenWhileTheTasksAreBuiltOpensNoDialogAndTheBuildRunsOn) {
  AddRows(3);
  const String Later = Media().Folder + "/later";
  CopyOfClip(Later, "z.mkv");
  Engine.HoldAdding(Media().Folder + "/b.mkv");
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return Engine.AddingHeld(); }));
  std::vector<String> Opened;
  Answer("TskOpenDlgForm", [&](TCustomForm* Box) {
    Opened.push_back("files");
    Click(static_cast<TskOpenDlgForm*>(Box)->CancelButton);
  });
  Form->skSkinSelectDirectoryDialog1->SetDirectory(Later);
  Answer("TskSelDirDlgForm", [&](TCustomForm* Box) {
    Opened.push_back("folder");
    Display->PumpUntilIdle();
    Click(static_cast<TskSelDirDlgForm*>(Box)->OkButton);
  });
  for (TButton* Add : { Form->btnAdd, Form->Button8, Form->Button12 }) Add->Click();
  EXPECT_THAT(Opened, testing::IsEmpty());
  Engine.ReleaseAdding();
  WaitForLongWork();
  EXPECT_TRUE(Engine.Working()) << "the build did not reach its run";
  EXPECT_EQ(Engine.TasksCount(), 3);
  EXPECT_EQ(RowCount(), 3);
}

// With 自动重命名输出文件 on, Start checks each row's output name against the disk again: a file there before
// the row's format changed (a), one that came after the add (b) and one whose name a rename took (c) each
// give way to the next free number, which the row shows; the user's files stay as they are.
TEST_F(TForm1BatchTest, AtStartANameTakenOnDiskGivesWayToTheNextFreeNumber) {
  PutOutput("a.mp4", "the user's a");
  AddRows(3);
  Row(0)->SetSelected(true);
  ChooseFormat(2, 0);
  ASSERT_EQ(Cell(0, JobCell::OutputFile), "a.mp4");
  PutOutput("b.wmv", "the user's b");
  PutOutput("holiday.wmv", "the user's holiday");
  Rename(2, "holiday");
  ASSERT_EQ(Cell(2, JobCell::OutputFile), "holiday.wmv");
  StartBatch();
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a_1.mp4", "b_1.wmv", "holiday_1.wmv"));
  EXPECT_THAT(TaskOutputs(), ElementsAre(Output("a_1.mp4"), Output("b_1.wmv"), Output("holiday_1.wmv")));
  Engine.RunToEnd();
  EXPECT_EQ(OutputText("a.mp4"), "the user's a");
  EXPECT_EQ(OutputText("b.wmv"), "the user's b");
  EXPECT_EQ(OutputText("holiday.wmv"), "the user's holiday");
}

// (d) A folder chosen with 浏览... after the add is the one whose files count.
TEST_F(TForm1BatchTest, AtStartTheNameIsCheckedInTheFolderChosenAfterTheAdd) {
  AddRows(1);
  const String Other = HomeDir() + "/其他输出";
  std::filesystem::create_directories(Other);
  std::ofstream(Other + "/a.wmv") << "the user's a";
  BrowseTo(Other);
  ASSERT_EQ(Form->FileOutPutPath, Other);
  StartBatch();
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "a_1.wmv");
  EXPECT_THAT(TaskOutputs(), ElementsAre(Other + "/a_1.wmv"));
}

// Rows give way to each other: of two naming one output the later takes a number, passing over the names
// later rows show. A row may write over its own output of an earlier batch of the list (a stopped batch
// started again), and over nothing else: once the user replaced that file it gives way too.
TEST_F(TForm1BatchTest, AtStartRowsGiveWayToEachOtherAndOnlyTheirOwnEarlierOutputIsWrittenOver) {
  AddRows(3);
  Row(1)->SubItems()->Put(JobCell::OutputFile, "a.wmv");
  Row(2)->SubItems()->Put(JobCell::OutputFile, "a_1.wmv");
  StartBatch();
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "a_2.wmv", "a_1.wmv"));
  for (const char* Name : { "a.wmv", "a_2.wmv", "a_1.wmv" }) PutOutput(Name, "converted");  // as the tasks write
  StopBatch();

  StartBatch();
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "a_2.wmv", "a_1.wmv")) << "their own outputs";
  StopBatch();
  // The end reads its outputs' stamps on a thread of its own, at once; the user's change comes after it.
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  std::filesystem::remove(Output("a.wmv"));
  PutOutput("a.wmv", "the user's a");
  StartBatch();
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a_3.wmv", "a_2.wmv", "a_1.wmv"));
  EXPECT_EQ(OutputText("a.wmv"), "the user's a");
}

// Whatever the overwrite choice, no output replaces a file the list converts: with overwriting on and the
// output folder the input folder, the row whose output is another row's input, and the row whose output is
// its own input, fail at Start, named in one box with both files, and nothing runs for them.
TEST_F(TForm1BatchTest, AnOutputThatWouldReplaceAnInputOfTheListFailsItsRow) {
  SetOverwrite();
  BrowseTo(Media().Folder);
  const String X = CopyOfClip(Media().Folder, "x.mkv"), XWmv = CopyOfClip(Media().Folder, "x.wmv");
  const String Y = CopyOfClip(Media().Folder, "y.wmv");
  for (const String& File : { X, XWmv, Y }) AddFile(File);
  ASSERT_THAT(Column(JobCell::OutputFile), ElementsAre("x.wmv", "x_1.wmv", "y.wmv"));
  RecordBoxes();
  StartBatch();
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("失败", "", "失败"));
  EXPECT_THAT(TaskOutputs(), ElementsAre(Media().Folder + "/x_1.wmv"));
  Engine.RunToEnd();
  EXPECT_THAT(Boxes, ElementsAre("ZorvikWMV格式转换器: 2 个文件转换失败\n" + X + ": the output " + XWmv +
                                 " would replace the input " + XWmv + "\n" + "the output " + Y +
                                 " would replace the input " + Y));
}

TEST_F(TForm1BatchTest, ProgressOfInterleavedTasksReachesEachItsOwnRowAlsoAfterTheRowsMoved) {
  AddRows(3);
  SetThreadCount(2);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(0, Report(1, 30, 524288)));
  ASSERT_TRUE(Engine.EmitProgress(1, Report(2, 40, 1048576)));
  EXPECT_THAT(Progress(0), ElementsAre("10%", "30", "00:00:01", "0.5MB"));
  EXPECT_THAT(Progress(1), ElementsAre("20%", "40", "00:00:02", "1MB"));
  EXPECT_THAT(Progress(2), ElementsAre("", "", "", ""));

  Form->lvFiles->Items()->Item(0)->SetSelected(true);
  Click(Form->skSkinButton4);  // a's row is now second
  ASSERT_TRUE(Engine.EmitProgress(1, Report(5, 41, 2097152)));
  ASSERT_TRUE(Engine.EmitProgress(0, Report(3, 31, 1572864)));
  EXPECT_EQ(Form->lvFiles->Items()->Item(1)->Caption(), Media().Folder + "/a.mkv");
  EXPECT_THAT(Progress(1), ElementsAre("30%", "31", "00:00:03", "1.5MB"));
  EXPECT_THAT(Progress(0), ElementsAre("50%", "41", "00:00:05", "2MB"));
  Engine.Finish(1);
  EXPECT_EQ(Cell(0, 3), "100%");
  EXPECT_EQ(Cell(1, 3), "30%");
}

// The percentage has no upper bound, no total gives "N/A", and a rate of 0 keeps the last one shown.
TEST_F(TForm1BatchTest, ProgressTextsWithoutTotalPastTheTotalAndWithoutRate) {
  AddRows(1);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(0, Report(4, 25)));
  TProgressInfo NoTotal = Report(5, 0, 3 * 1048576);
  NoTotal.TotalDuration = 0;
  ASSERT_TRUE(Engine.EmitProgress(0, NoTotal));
  EXPECT_THAT(Progress(0), ElementsAre("N/A", "25", "00:00:05", "3MB"));
  TProgressInfo Past = Report(0);
  Past.CurrentDuration = 10300000;
  ASSERT_TRUE(Engine.EmitProgress(0, Past));
  EXPECT_THAT(Progress(0), ElementsAre("103%", "25", "00:00:10", "1MB"));
}

// A source of unknown length has no whole to reach: once converted, its row shows the time converted, not
// a share of it; a source whose length is known reads 100 %.
TEST_F(TForm1BatchTest, ARowOfUnknownLengthEndsWithItsConvertedTimeRatherThanAFullShare) {
  AddRows(2);
  SetThreadCount(2);
  StartBatch();
  TProgressInfo NoTotal = Report(8);
  NoTotal.TotalDuration = -1;
  ASSERT_TRUE(Engine.EmitProgress(0, NoTotal));
  ASSERT_TRUE(Engine.EmitProgress(1, Report(10)));
  Engine.Finish(0);
  Engine.Finish(1);
  EXPECT_THAT(Progress(0), ElementsAre("N/A", "25", "00:00:08", "1MB"));
  EXPECT_EQ(Cell(1, JobCell::Progress), "100%");
}

// The converted time cuts to whole seconds as the source's time does, so a 4.97 s clip reads the same in both.
TEST_F(TForm1BatchTest, TheConvertedTimeCutsToWholeSecondsAsTheSourcesTimeDoes) {
  AddRows(1);
  StartBatch();
  const std::pair<Int64, String> Cases[] { { 999999, "00:00:00" }, { 4970000, "00:00:04" }, { 61999999, "00:01:01" } };
  for (const auto& [Done, Shown] : Cases) {
    TProgressInfo Near = Report(0);
    Near.CurrentDuration = Done;
    ASSERT_TRUE(Engine.EmitProgress(0, Near));
    EXPECT_EQ(Cell(0, JobCell::ConvertedTime), Shown) << Done;
  }
}

// Failed tasks mark their rows as they end and are told together at the batch's end with the rows that
// failed at Start, in one plain box titled with the program's name: a line for each naming its file, those
// of the Start first; the after-done action follows once the box is closed.
TEST_F(TForm1BatchTest, FailedTasksMarkTheirRowsAndAreToldInOneBoxAtTheBatchEnd) {
  AddRows(4);
  Engine.FailAddTask(Media().Folder + "/d.mkv", "d is gone");
  SetThreadCount(3);
  SetAfterDone(Form5->skSkinCheckRadioBox1);
  StartBatch();
  Engine.Fail(0, "Error while opening encoder for output stream #0:0");
  Engine.Finish(1);
  EXPECT_EQ(Cell(0, 3), "失败") << "marked as the task ends";
  EXPECT_TRUE(Boxes.empty());
  TCommandStates WhileBoxOpen;
  std::vector<String> ShownRows;
  size_t OpenedBefore = 1;
  Answer("TskMessageForm", [&](TCustomForm* ABox) {
    Boxes.push_back(ABox->Caption() + ": " + MessageText(ABox));
    ShownRows = Column(3);
    WhileBoxOpen = Commands();
    OpenedBefore = Shell.Requests.size();
    Press(ABox, "OK");
  });
  Engine.Fail(2, Media().Folder + "/c.mkv: No such file or directory");
  EXPECT_THAT(Boxes, ElementsAre("ZorvikWMV格式转换器: 3 个文件转换失败\n" + Media().Folder + "/d.mkv: d is gone\n" +
                                 Media().Folder + "/a.mkv: Error while opening encoder for output stream #0:0\n" +
                                 Media().Folder + "/c.mkv: No such file or directory"));
  EXPECT_THAT(ShownRows, ElementsAre("失败", "100%", "失败", "失败"));
  EXPECT_EQ(WhileBoxOpen["Clear"], "on") << "the box belongs to the batch end";
  EXPECT_EQ(OpenedBefore, 0u);
  EXPECT_EQ(Shell.Requests.size(), 1u) << "the output folder opens once the box is closed";
}

// An allocation that fails on the user-interface thread while a task's progress is shown fails only that
// task's row, told with its input in the one box at the batch's end; the other row converts.
TEST_F(TForm1BatchTest, MemoryRunningOutWhileAReportIsShownFailsOnlyItsRow) {
  AddRows(2);
  SetThreadCount(2);
  RecordBoxes();
  StartBatch();
  const IFFConverter::TProgressEvent Handler = Engine.OnProgress;
  Engine.OnProgress = [&](TObject* ASender, PProgressInfo AInfo) {
    std::optional<TFailingAllocation> Failing;
    if (AInfo->TaskIndex == 0) Failing.emplace();
    Handler(ASender, AInfo);
  };
  ASSERT_TRUE(Engine.EmitProgress(0, Report(1)));
  ASSERT_TRUE(Engine.EmitProgress(1, Report(1)));
  EXPECT_EQ(Cell(0, JobCell::Progress), "失败");
  EXPECT_TRUE(Boxes.empty()) << "nothing is told in the middle of the batch";
  Engine.Finish(1);
  EXPECT_THAT(Boxes, ElementsAre("ZorvikWMV格式转换器: " + Media().Folder + "/a.mkv: Not enough memory"));
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("失败", "100%"));
}

// A batch that fails throughout (40 rows of long paths on a full disk) gives one box, on a small screen as on
// a large one: the count first, then a screenful of the files with their causes, the text scrolling within
// the work area and the button covering none of it. The pictures go into the build folder for review
// (failed-rows-<width>x<height>.png).
TEST_F(TForm1BatchTest, FortyFailedRowsWithLongPathsGiveOneBoxWithinTheWorkArea) {
  UseTestFontFace(false);
  const ScopeGuard TestFace([] { UseTestFontFace(true); });
  const String Folder = Media().Folder + "/家庭录像/二零二六年春节期间在老家拍摄的全部视频/camera-card-copied-on-the-way-home";
  for (int i = 0; i < 40; ++i) CopyOfClip(Folder, Format("第%02d段-holiday-recording-from-the-camera.mkv", i));
  SetThreadCount(1);
  for (const TRect WorkArea : { Rect(0, 0, 1280, 800), Rect(0, 0, 1024, 600), Rect(0, 0, 800, 600) }) {
    const String Size = IntToStr(WorkArea.Width()) + "x" + IntToStr(WorkArea.Height());
    SCOPED_TRACE(Size);
    Display->SetWorkArea(WorkArea);
    AddFolder(Folder);
    ASSERT_EQ(RowCount(), 40);
    int Boxes = 0;
    Answer("TskMessageForm", [&](TCustomForm* Shown) {
      ++Boxes;
      auto* Box = static_cast<TskMessageForm*>(Shown);
      Display->PumpUntilIdle();
      Display->SaveWindowPng(Box->Handle(), String(REVIEW_PICTURES) + "failed-rows-" + Size + ".png");
      const String Text = MessageText(Box);
      EXPECT_THAT(Text, testing::StartsWith("40 个文件转换失败\n" + Folder + "/第"));
      EXPECT_THAT(Text, testing::EndsWith(".mkv: No space left on device\n……另有 20 个文件"));
      EXPECT_LE(Box->Height(), WorkArea.Height());
      EXPECT_LE(Box->Width(), WorkArea.Width());
      const TControl* Message = Box->MessageScroll ? static_cast<TControl*>(Box->MessageScroll) : Box->Message;
      auto* Ok = dynamic_cast<TControl*>(Box->FindComponent("OK"));
      ASSERT_NE(Ok, nullptr);
      EXPECT_GE(Ok->Top(), Message->Top() + Message->Height()) << "the button covers no text";
      EXPECT_LE(Ok->Top() + Ok->Height(), Box->ClientHeight());
      Press(Box, "OK");
    });
    StartBatch();
    for (int Task = 0; Task < 40; ++Task) Engine.Fail(Task, "No space left on device");
    ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
    EXPECT_EQ(Boxes, 1);
    Answer("TskMessageForm", {});
    Click(Form->skSkinButton8);
  }
}

// Ends that come after the batch end, once the list was cleared and a new file took the old row's slot,
// write no row; a failure's box still shows, at once.
TEST_F(TForm1BatchTest, EndsAfterTheBatchEndAndAClearWriteNoRowButShowTheirBox) {
  AddRows(2);
  SetThreadCount(2);
  SetAfterDone(Form5->skSkinCheckRadioBox5);
  StartBatch();
  Engine.HoldDeliveries(true);
  Engine.Finish(0);
  Engine.Fail(1, "late failure");
  Engine.ReleaseDelivery(-1);
  Click(Form->skSkinButton8);
  ASSERT_EQ(RowCount(), 0);
  AddFile(Media().Clip);
  RecordBoxes();
  Engine.ReleaseDelivery(0);
  Engine.ReleaseDelivery(1);
  EXPECT_THAT(Boxes, ElementsAre("ZorvikWMV格式转换器: late failure"));
  EXPECT_THAT(Progress(0), ElementsAre("", "", "", "")) << "the new row in slot 0 is not the finished task's";
}

TEST_F(TForm1BatchTest, CommandsAfterPauseResumeAndTheBatchEnd) {
  AddRows(2);
  EXPECT_EQ(Commands(), BeforeStart);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(0, Report(1)));

  Click(Form->skSkinButton11);
  EXPECT_TRUE(Engine.Paused());
  EXPECT_EQ(Commands(), With(AfterStart, { { "Pause", "off" }, { "Resume", "on" } }));
  EXPECT_EQ(PauseFace(), "resume");
  EXPECT_FALSE(Engine.EmitProgress(0, Report(2))) << "the paused engine reports nothing";
  EXPECT_THAT(Progress(0), ElementsAre("10%", "25", "00:00:01", "1MB"));

  Click(Form->skSkinButton12);
  EXPECT_FALSE(Engine.Paused());
  EXPECT_EQ(Commands(), AfterStart);
  EXPECT_EQ(PauseFace(), "pause");
  ASSERT_TRUE(Engine.EmitProgress(0, Report(3)));
  EXPECT_EQ(Cell(0, 3), "30%");

  SetAfterDone(Form5->skSkinCheckRadioBox5);
  Engine.RunToEnd();
  EXPECT_EQ(Commands(), With(AfterStart, { { "Clear", "on" }, { "Stop", "off" }, { "Pause", "off" },
                                           { "Settings", "on" } }));
  EXPECT_THAT(std::vector<String>({ Cell(0, 3), Cell(1, 3) }), ElementsAre("100%", "100%"));
}

// Pause holds the whole batch from the moment Resume shows: given while the tasks are built it pauses the
// run from its start, and a task the engine starts while paused (another one ended) is paused too.
TEST_F(TForm1BatchTest, PauseHoldsTheWholeBatchFromTheBuildOn) {
  AddRows(3);
  Engine.HoldAdding(Media().Folder + "/b.mkv");
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return Engine.AddingHeld(); }));
  Click(Form->skSkinButton11);
  EXPECT_EQ(PauseFace(), "resume");
  EXPECT_EQ(Commands(), With(AfterStart, { { "Pause", "off" }, { "Resume", "on" } }));
  Engine.ReleaseAdding();
  WaitForLongWork();
  ASSERT_TRUE(Engine.Working());
  EXPECT_FALSE(Engine.EmitProgress(0, Report(1))) << "the run started paused";
  Engine.Finish(0);
  EXPECT_FALSE(Engine.EmitProgress(1, Report(1))) << "the task started after the end is paused too";
  EXPECT_THAT(Progress(1), ElementsAre("", "", "", ""));
  Click(Form->skSkinButton12);
  EXPECT_TRUE(Engine.EmitProgress(1, Report(1)));
  EXPECT_EQ(Cell(1, 3), "10%");
}

// Each end belongs to its own batch: Start at once after a Stop waits for the stopped run's end, which ends
// only the stopped batch, asking for no power-off; the new one then builds at once and runs to its own end,
// which powers off once.
TEST_F(TForm1BatchTest, AStoppedRunsLateEndEndsOnlyItsOwnBatch) {
  AddRows(2);
  SetAfterDone(Form5->skSkinCheckRadioBox2);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(0, Report(4)));
  Engine.HoldDeliveries(true);
  Click(Form->skSkinButton10);
  Engine.ClearCalls();
  Click(Form->skSkinButton2);
  EXPECT_THAT(Engine.Calls(), ElementsAre()) << "nothing is built before the stopped run has ended";
  Engine.HoldDeliveries(false);
  for (int Task : Engine.HeldDeliveries()) Engine.ReleaseDelivery(Task);
  WaitForLongWork();
  ASSERT_TRUE(PumpUntil([&] { return Engine.Working() && !Engine.Terminated(); }));
  EXPECT_EQ(Engine.Calls().back(), "Start(1)");
  EXPECT_EQ(Commands(), AfterStart) << "the new batch runs";
  EXPECT_EQ(Power.Calls, 0) << "the stopped batch asked for nothing before the new one began";
  Engine.RunToEnd();
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("100%", "100%"));
  EXPECT_TRUE(Form->btnClear->Enabled());
  EXPECT_EQ(Power.Calls, 1);
}

// Renaming is locked while a batch runs, on every path: the button and the menu are off, a double click
// and the menu's handler open no editor. A name being edited at Start is committed first, and the task
// writes the name the row shows.
TEST_F(TForm1BatchTest, RenamingIsLockedOnEveryPathWhileABatchRuns) {
  AddRows(2);
  Row(1)->SetSelected(true);
  Click(Form->skSkinButton21);
  ASSERT_TRUE(Form->edt->Visible());
  Key(VK_END);
  Key(VK_HOME, { VK_SHIFT });
  TypeText("newname");
  StartBatch();
  EXPECT_FALSE(Form->edt->Visible());
  EXPECT_EQ(Cell(1, JobCell::OutputFile), "newname.wmv");
  EXPECT_THAT(TaskOutputs(), ElementsAre(Output("a.wmv"), Output("newname.wmv")));

  Row(0)->SetSelected(true);
  Form->lvFilesDblClick(Form->lvFiles);
  EXPECT_FALSE(Form->edt->Visible()) << "double click";
  Form->N26Click(Form->N26);
  EXPECT_FALSE(Form->edt->Visible()) << "menu";
  EXPECT_EQ(Commands()["Rename"], "off");
  Engine.RunToEnd();
  Form->lvFilesDblClick(Form->lvFiles);
  EXPECT_FALSE(Form->edt->Visible()) << "after the end, until the list is cleared";
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "a.wmv");
}

// Stop ends the batch at once and quietly, and the visible Start converts the same rows again, with the
// pause button in front even after a Pause before the Stop; that batch's end plays the sound.
TEST_F(TForm1BatchTest, StopEndsTheBatchQuietlyAndStartConvertsAgain) {
  AddRows(2);
  std::filesystem::create_directories(InstallDir() + "sounds");
  std::ofstream(InstallDir() + "sounds/ring001.wav") << "RIFF";
  SetAfterDone(Form5->skSkinCheckRadioBox4);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(0, Report(4)));
  Click(Form->skSkinButton11);

  Engine.HoldDeliveries(true);
  Click(Form->skSkinButton10);
  EXPECT_THAT(Engine.Calls(), testing::Contains("Stop"));
  EXPECT_EQ(Commands(), With(AfterStart, { { "StartButton", "on" }, { "Stop", "off" }, { "Pause", "off" },
                                           { "Resume", "on" }, { "Settings", "on" } }));
  EXPECT_TRUE(Sound.Played.empty()) << "not before the batch end";
  for (int Task : Engine.HeldDeliveries()) Engine.ReleaseDelivery(Task);
  Engine.HoldDeliveries(false);
  EXPECT_TRUE(Sound.Played.empty()) << "a stopped batch ends quietly";
  EXPECT_EQ(Commands(), With(AfterStart, { { "Clear", "on" }, { "StartButton", "on" }, { "Stop", "off" },
                                           { "Pause", "off" }, { "Settings", "on" } }));
  EXPECT_EQ(PauseFace(), "resume");
  EXPECT_EQ(Cell(0, 3), "40%") << "a stopped task keeps its last report";

  Engine.ClearCalls();
  StartBatch();
  EXPECT_THAT(std::vector<String>(Engine.Calls().begin(), Engine.Calls().begin() + 2),
              ElementsAre("SetThreadPriority(tpNormal)", "ClearTasksKeepingInputs"));
  EXPECT_EQ(Engine.Calls().back(), "Start(1)");
  EXPECT_EQ(Engine.TasksCount(), 2);
  EXPECT_EQ(PauseFace(), "pause");
  EXPECT_EQ(Commands(), AfterStart);
  Engine.RunToEnd();
  EXPECT_THAT(std::vector<String>({ Cell(0, 3), Cell(1, 3) }), ElementsAre("100%", "100%"));
  EXPECT_THAT(Sound.Played, ElementsAre(InstallDir() + "sounds/ring001.wav"));
}

// Whatever the after-done choice, a Stop runs none of it: no folder opens, no power-off, no sound. The same
// rows run to their end afterwards run the chosen action once.
TEST_F(TForm1BatchTest, AStopRunsNoAfterDoneActionAndARunToTheEndRunsItOnce) {
  AddRows(1);
  std::filesystem::create_directories(InstallDir() + "sounds");
  std::ofstream(InstallDir() + "sounds/ring001.wav") << "RIFF";
  struct Case {
    TskSkinCheckRadioBox* Radio;
    size_t Opened;
    int PoweredOff;
    size_t Played;
  };
  const Case Cases[] = { { Form5->skSkinCheckRadioBox1, 1, 0, 0 }, { Form5->skSkinCheckRadioBox2, 0, 1, 0 },
                         { Form5->skSkinCheckRadioBox4, 0, 0, 1 }, { Form5->skSkinCheckRadioBox5, 0, 0, 0 } };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Radio->Caption());
    Shell.Requests.clear();
    Power.Calls = 0;
    Sound.Played.clear();
    SetAfterDone(C.Radio);
    Form->btnStart->Click();
    WaitForLongWork();
    ASSERT_TRUE(Engine.EmitProgress(0, Report(4)));
    StopBatch();
    EXPECT_TRUE(Shell.Requests.empty());
    EXPECT_EQ(Power.Calls, 0);
    EXPECT_TRUE(Sound.Played.empty());

    StartBatch();
    Engine.RunToEnd();
    EXPECT_EQ(Shell.Requests.size(), C.Opened);
    EXPECT_EQ(Power.Calls, C.PoweredOff);
    EXPECT_EQ(Sound.Played.size(), C.Played);
  }
}

TEST_F(TForm1BatchTest, ShutDownAsksThePowerServiceOnceAfterTheBatchEnd) {
  AddRows(2);
  SetAfterDone(Form5->skSkinCheckRadioBox2);
  StartBatch();
  Engine.HoldDeliveries(true);
  Engine.RunToEnd();
  Engine.ReleaseDelivery(0);
  Engine.ReleaseDelivery(1);
  EXPECT_EQ(Power.Calls, 0);
  Engine.ReleaseDelivery(-1);
  EXPECT_EQ(Power.Calls, 1);
  EXPECT_TRUE(Sound.Played.empty());
}

// The default action opens the output folder; "nothing" does nothing.
TEST_F(TForm1BatchTest, TheDefaultActionOpensTheOutputFolderAndNothingDoesNothing) {
  AddRows(1);
  StartBatch();
  Engine.RunToEnd();
  EXPECT_EQ(Shell.Requests, (std::vector<TRecordingShellOpenService::TRequest> { { Form->FileOutPutPath, "" } }));
  SetAfterDone(Form5->skSkinCheckRadioBox5);
  Form->btnStart->Click();
  WaitForLongWork();
  Engine.RunToEnd();
  EXPECT_EQ(Shell.Requests.size(), 1u);
  EXPECT_EQ(Power.Calls, 0);
  EXPECT_TRUE(Sound.Played.empty());
}

// The sound plays only when the file is beside the program; the choice in force at the batch end counts.
TEST_F(TForm1BatchTest, TheSoundActionPlaysNothingWithoutTheFile) {
  AddRows(1);
  SetAfterDone(Form5->skSkinCheckRadioBox2);
  StartBatch();
  SetAfterDone(Form5->skSkinCheckRadioBox4);
  Engine.RunToEnd();
  EXPECT_TRUE(Sound.Played.empty());
  EXPECT_EQ(Power.Calls, 0) << "the choice changed during the batch is the one carried out";
}

// 开始 checks the output folder before anything of the batch: a folder files cannot go into is told once in
// the skinned box, naming it and the cause, and no batch begins; once it takes files, 开始 runs.
TEST_F(TForm1BatchTest, AnOutputFolderFilesCannotGoIntoIsToldAtStartAndNoBatchBegins) {
  AddRows(2);
  RecordTold();
  Engine.ClearCalls();
  {
    std::filesystem::permissions(Form->FileOutPutPath, std::filesystem::perms(0555));
    const ScopeGuard Writable([&] { std::filesystem::permissions(Form->FileOutPutPath, std::filesystem::perms(0755)); });
    TRespectFileModes AsAnyUser;
    Click(Form->skSkinButton2);
    ASSERT_TRUE(PumpUntil([&] { return !Told.empty() && !Form->LongWorkRunning(); }));
  }
  EXPECT_THAT(Told, ElementsAre("提示: 输出文件夹无法使用：" + Form->FileOutPutPath + "\n原因：没有写入权限"));
  EXPECT_THAT(Engine.Calls(), ElementsAre());
  EXPECT_EQ(Commands(), BeforeStart);
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("", ""));

  Told.clear();
  StartBatch();
  EXPECT_TRUE(Told.empty());
  EXPECT_EQ(Engine.Calls().back(), "Start(1)");
}

// The output folder on a card that was pulled after a batch wrote there: nothing is made beneath its empty
// mount point, where the results would hide once the card is back; one box says the disk seems gone and no
// batch begins. The stopped batch's list stands as it stood: Clear and the visible Start offered.
TEST_F(TForm1BatchTest, AnOutputFolderOnACardThatIsGoneIsRefusedInOneBoxAndNothingIsMade) {
  TCardVolume Card(HomeDir() + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const String Folder = Card.Folder() + "/out";
  Form->FileOutPutPath = Folder;
  AddRows(2);
  StartBatch();
  StopBatch();
  const TCommandStates Stopped = Commands();
  std::filesystem::remove_all(Folder);
  Card.Pull();
  RecordTold();
  Engine.ClearCalls();
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty() && !Form->LongWorkRunning(); }));
  EXPECT_THAT(Told, ElementsAre("提示: 输出文件夹无法使用：" + Folder + "\n原因：所在的磁盘似乎已不在（" + Card.Folder() +
                                " 下没有挂载磁盘）"));
  EXPECT_TRUE(std::filesystem::is_empty(Card.Folder()));
  EXPECT_THAT(Engine.Calls(), ElementsAre());
  EXPECT_EQ(Commands(), Stopped);
}

// 开始 on an output folder whose share stops answering: the folder's work waits on the build's worker, and
// the window answers meanwhile, 开始 itself within a tenth of a second of processor time, a Pause taken
// while the share still hangs; once the share goes on, the batch runs, paused. (Should 开始 wait for the
// share, the share goes on after a while so that the test ends and fails.)
TEST_F(TForm1BatchTest, StartOnAShareThatStopsAnsweringLeavesTheWindowAnswering) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  AddRowsWritingTo(Share.Folder());
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  const TThreadStretch Starting;
  Form->btnStart->Click();
  const double Spent = Starting.Ran();
  ASSERT_FALSE(Rescue.Disarm()) << "开始 waited for the share";
  EXPECT_LT(Spent, ProcessorBoundSeconds(0.1));
  Click(Form->skSkinButton11);
  EXPECT_TRUE(Form->skSkinButton12->Visible()) << "the pause was taken while the share did not answer";
  EXPECT_TRUE(Form->LongWorkRunning());
  EXPECT_THAT(Engine.Calls(), ElementsAre());
  Share.GoOn();
  WaitForLongWork();
  EXPECT_THAT(Engine.Calls(), testing::IsSupersetOf({ String("Start(1)"), String("Pause") }));
}

// The output folder's share stops answering during 开始's folder step: a box names it as not answering
// while the build waits; 停止 ends the build at once, without waiting for the folder, and names it again as
// given up; no task is made, also once the share goes on. A close during the folder step ends the program
// as quickly, the step left to itself.
TEST_F(TForm1BatchTest, AStopOrACloseWhileTheOutputFolderDoesNotAnswerEndsTheBuildAtOnce) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  AddRowsWritingTo(Share.Folder());
  Share.Stall();
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  EXPECT_EQ(Form->UnansweringFolder(), Share.Folder());
  auto Began = std::chrono::steady_clock::now();
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return !Form->LongWorkRunning() && Told.size() == 2; }));
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(2.0));
  const String Silent = "提示: 输出文件夹无法使用：" + Share.Folder() + "\n原因：文件夹没有响应，";
  EXPECT_THAT(Told, ElementsAre(Silent + "正在等待它响应，按停止可放弃准备任务", Silent + "已停止准备任务"));
  EXPECT_EQ(Commands()["StartButton"], "on");
  EXPECT_EQ(Commands()["Stop"], "off");

  Click(Form->skSkinButton2);
  ASSERT_TRUE(Form->LongWorkRunning());
  TRescue Rescue([&] { Share.GoOn(); });
  Began = std::chrono::steady_clock::now();
  Form->Close();
  ASSERT_TRUE(PumpUntil([&] { return App->Terminated(); }));
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(2.0));
  ASSERT_FALSE(Rescue.Disarm()) << "the close waited for the share";
  Share.GoOn();
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  EXPECT_THAT(Engine.Calls(), ElementsAre()) << "a step left to itself made no task";
}

// 开始 with a row's source on a share that stopped answering, and no 停止: within two seconds of waiting on
// it a box names the source's folder as not answering, 开始 itself having taken the window no time; the
// row waits with 停止 offered, and its task joins the batch once the share answers.
TEST_F(TForm1BatchTest, StartOnASourceWhoseShareDoesNotAnswerSaysSoAndRunsOnceItAnswers) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  ASSERT_NO_FATAL_FAILURE(AddSourceOnStalledShare(Share));
  TRescue Rescue([&] { Share.GoOn(); });
  const TThreadStretch Start;
  Form->btnStart->Click();
  EXPECT_LT(Start.Slept(), ProcessorBoundSeconds(0.1)) << "开始 waited";
  EXPECT_LT(Start.Ran(), ProcessorBoundSeconds(0.1));
  // Timed from the build's first wait on the share, after the output folder's look, which a busy machine
  // slows.
  ASSERT_TRUE(PumpUntil([&] { return Form->UnansweringFolder() == Share.Folder(); }));
  const auto Began = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(2.0));
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  EXPECT_THAT(Told, ElementsAre("提示: 源文件所在的文件夹没有响应：" + Share.Folder() + "\n正在等待它响应，按停止可放弃准备任务"));
  EXPECT_EQ(Commands()["Stop"], "on");
  EXPECT_EQ(Engine.TasksCount(), 0);
  Share.GoOn();
  ASSERT_TRUE(PumpUntil([&] { return Engine.TasksCount() == 1; }));
  EXPECT_THAT(Engine.Calls(), testing::Contains(String("Start(1)")));
  EXPECT_EQ(Told.size(), 1u);
}

// 开始 with a row's source on a share that stopped answering: once its folder was named as not answering,
// 停止 ends the build at once and names the source's folder as given up; no task is made.
TEST_F(TForm1BatchTest, AStopWhileASourcesShareDoesNotAnswerNamesItsFolder) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  ASSERT_NO_FATAL_FAILURE(AddSourceOnStalledShare(Share));
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  EXPECT_EQ(Form->UnansweringFolder(), Share.Folder());
  const auto Began = std::chrono::steady_clock::now();
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return !Form->LongWorkRunning() && Told.size() == 2; }));
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(2.0));
  const String Silent = "提示: 源文件所在的文件夹没有响应：" + Share.Folder() + "\n";
  EXPECT_THAT(Told, ElementsAre(Silent + "正在等待它响应，按停止可放弃准备任务", Silent + "已停止准备任务"));
  Share.GoOn();
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  EXPECT_EQ(Engine.TasksCount(), 0);
}

// A row's source on a share that stops answering once the folder step is past: 停止 while the build's worker
// waits on it ends the build within two seconds, the source's folder named as given up; once the share
// answers, the row left to itself makes no task, and the next 开始 builds each row once.
TEST_F(TForm1BatchTest, AStopWhileARowWaitsOnASourcesShareEndsTheBuildAndTheRowNeverComesBack) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  AddRows(1);
  CopyOfClip(HomeDir() + "/shared", "b.mkv");
  AddFile(Share.Folder() + "/b.mkv");
  ASSERT_EQ(RowCount(), 2);
  RecordTold();
  ASSERT_NO_FATAL_FAILURE(StartAndStallAtTheSecondRow(Share));
  TRescue Rescue([&] { Share.GoOn(); });
  const auto Began = std::chrono::steady_clock::now();
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return !Form->LongWorkRunning() && !Told.empty(); }));
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(2.0));
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  EXPECT_THAT(Told, ElementsAre("提示: 源文件所在的文件夹没有响应：" + Share.Folder() + "\n已停止准备任务"));
  EXPECT_EQ(Commands()["StartButton"], "on");
  EXPECT_EQ(Commands()["Stop"], "off");

  Share.GoOn();
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  Display->PumpUntilIdle();
  EXPECT_EQ(Engine.TasksCount(), 0) << "the row left to itself made a task";
  StartBatch();
  EXPECT_THAT(TaskOutputs(), ElementsAre(Output("a.wmv"), Output("b.wmv")));
  EXPECT_EQ(Told.size(), 1u);
}

// The output folder's share stops answering once the folder step found it usable, while the first row's
// task is being made: the second row's name is looked at against the share on the build's worker, which
// waits there, while the window answers at once (a Pause taken); once the share answers the batch runs,
// paused, with both rows.
TEST_F(TForm1BatchTest, AShareThatStopsAfterTheFolderStepHoldsTheBuildAndNeverTheWindow) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  AddRowsWritingTo(Share.Folder());
  ASSERT_NO_FATAL_FAILURE(StartAndStallAtTheSecondRow(Share));
  TRescue Rescue([&] { Share.GoOn(); });
  const TThreadStretch Pause;
  Click(Form->skSkinButton11);
  EXPECT_LT(Pause.Slept(), ProcessorBoundSeconds(0.1)) << "the pause waited";
  EXPECT_TRUE(Form->skSkinButton12->Visible()) << "the pause was taken while the share did not answer";
  EXPECT_TRUE(Form->LongWorkRunning());
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  Share.GoOn();
  WaitForLongWork();
  EXPECT_THAT(TaskOutputs(), ElementsAre(Share.Folder() + "/a.wmv", Share.Folder() + "/b.wmv"));
  EXPECT_THAT(Engine.Calls(), testing::IsSupersetOf({ String("Start(1)"), String("Pause") }));
  EXPECT_THAT(Told, ElementsAre());
}

// A close while an add reads a file that does not answer ends the program at once; the add left to itself
// touches nothing of the windows, freed before the file answers.
TEST_F(TForm1BatchTest, ACloseDuringAnAddFromAShareThatStopsAnsweringEndsAtOnce) {
  const String File = CopyOfClip(Media().Folder, "a.mkv");
  THangingReads Share(File);
  Share.Hang();
  Form->OpenDialog1->SetFileName(File);
  Answer("TskOpenDlgForm", [this](TCustomForm* Dialog) { Click(static_cast<TskOpenDlgForm*>(Dialog)->OpenButton); });
  Form->btnAdd->Click();
  Answer("TskOpenDlgForm", {});
  ASSERT_TRUE(PumpUntil([&] { return Share.Waiting(); }));
  TRescue Rescue([&] { Share.Answer(); });
  const auto Began = std::chrono::steady_clock::now();
  Form->Close();
  ASSERT_TRUE(PumpUntil([&] { return App->Terminated(); }));
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(2.0));
  ASSERT_FALSE(Rescue.Disarm()) << "the close waited for the file";
  for (TCustomForm* Window : std::initializer_list<TCustomForm*> { Form7, Form5, Form2, Form1 }) delete Window;
  Form = Form1 = nullptr;
  Form2 = nullptr;
  Form5 = nullptr;
  Form7 = nullptr;
  Share.Answer();
  // The add runs on to its end against the engine, which the program never frees under it.
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
}

// A format choice with the output folder on a share that stopped answering answers at once: the row takes
// the format under its name, looked at against the disk again at Start.
TEST_F(TForm1BatchTest, AFormatChoiceWhileTheOutputFolderDoesNotAnswerAnswersAtOnce) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  BrowseTo(Share.Folder());
  AddRows(1);
  Row(0)->SetSelected(true);
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  const auto Began = std::chrono::steady_clock::now();
  ChooseFormat(2, 0);
  const double Spent = SecondsSince(Began);
  ASSERT_FALSE(Rescue.Disarm()) << "the choice waited for the share";
  EXPECT_LT(Spent, ProcessorBoundSeconds(0.1));
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "a.mp4");
}

// While a batch runs, 设置... rewrites none of its rows, the selected one included: 确定 sets only the main
// window's choice, for the files added later, and 取消 leaves that choice too. Each row ends with the cells
// of the file its task wrote. Between batches 设置... sets the selected row again.
TEST_F(TForm1BatchTest, ThePresetDialogDuringABatchChangesNoRowOfIt) {
  AddRows(2);
  StartBatch();
  Row(1)->SetSelected(true);
  const std::vector<String> Cells[] = { CellsOf(Row(0)), CellsOf(Row(1)) };
  const auto PickMp4 = [this](TskSkinButton* (TForm7::*Close)) {
    Answer("Form7", [this, Close](TCustomForm*) {
      Pick(Form7->skSkinOfficeComboBox2, 2);
      Click(Form7->*Close);
    });
    Click(Form->skSkinButton24);
    Answer("Form7", {});
  };
  PickMp4(&TForm7::skSkinButton3);
  EXPECT_EQ(Form->skSkinOfficeComboBox2->ItemIndex(), 0) << "取消";
  PickMp4(&TForm7::skSkinButton2);
  EXPECT_EQ(Form->skSkinOfficeComboBox2->ItemIndex(), 2) << "确定 sets the choice for later files";
  EXPECT_EQ(CellsOf(Row(0)), Cells[0]);
  EXPECT_EQ(CellsOf(Row(1)), Cells[1]);
  Engine.RunToEnd();
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "b.wmv"));
  EXPECT_THAT(TaskOutputs(), ElementsAre(Output("a.wmv"), Output("b.wmv")));
  EXPECT_THAT(Column(JobCell::FormatCode), ElementsAre("100", "100"));

  Row(1)->SetSelected(true);
  PickMp4(&TForm7::skSkinButton2);
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "b.wmv")) << "converted rows keep their files";
}

// A converted row keeps describing the file written after its batch's end too: selecting it, a category
// chosen in the main window and a format chosen in 设置... and confirmed write none of its cells. After a
// Stop the row the batch did not convert takes the choice, which the next Start converts it with.
TEST_F(TForm1BatchTest, AChoiceAfterABatchLeavesTheRowsItConvertedAndGoesToTheOthers) {
  AddRows(2);
  SetAfterDone(Form5->skSkinCheckRadioBox5);
  StartBatch();
  Engine.Finish(0);
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  const std::vector<String> Converted = CellsOf(Row(0));
  Row(0)->SetSelected(true);
  EXPECT_EQ(CellsOf(Row(0)), Converted) << "selected";
  ChooseFormat(2, 0);
  EXPECT_EQ(CellsOf(Row(0)), Converted) << "the category combo";
  Answer("Form7", [this](TCustomForm*) {
    Pick(Form7->skSkinOfficeComboBox2, 3);
    Click(Form7->skSkinButton2);
  });
  Click(Form->skSkinButton24);
  Answer("Form7", {});
  EXPECT_EQ(CellsOf(Row(0)), Converted) << "设置... and 确定";

  Row(1)->SetSelected(true);
  ChooseFormat(2, 0);
  EXPECT_EQ(Cell(1, JobCell::OutputFile), "b.mp4") << "the row the stopped batch did not convert";
  StartBatch();
  EXPECT_THAT(TaskOutputs(), ElementsAre(Output("a.wmv"), Output("b.mp4")));
}

// Closing during a batch answers at once, never waiting on the user-interface thread: the engine is told
// to stop, and the window closes when the stopped run's end comes. Nothing of the batch shows meanwhile:
// not the end that was already on its way with the window's handler, not its failure box, not the
// after-done action.
TEST_F(TForm1BatchTest, ClosingDuringABatchAnswersAtOnceAndClosesWhenTheStoppedRunEndsShowingNothing) {
  AddRows(2);
  SetAfterDone(Form5->skSkinCheckRadioBox2);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(0, Report(2)));
  Engine.HoldDeliveries(true);
  Engine.Fail(0, "broken");
  const auto Began = std::chrono::steady_clock::now();
  Form->Close();
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(0.5)) << "answers at once";
  EXPECT_THAT(Engine.Calls(), testing::Contains("Stop"));
  EXPECT_FALSE(App->Terminated()) << "closed before the engine's run ended";
  for (int Task : Engine.HeldDeliveries()) Engine.ReleaseDelivery(Task);
  Display->PumpUntilIdle();
  EXPECT_TRUE(App->Terminated());
  EXPECT_EQ(Power.Calls, 0);
  EXPECT_EQ(Cell(0, 3), "20%");
}

// The run's end already on its way with the window's handler when the window is closed (between the
// engine's hand-overs): the window leaves the screen at once, waits for that end and closes with it; a
// second close meanwhile waits alike, and one afterwards closes too. Nothing of the batch shows.
TEST_F(TForm1BatchTest, ARunsEndOnItsWayWhenTheWindowClosesCompletesTheClose) {
  AddRows(1);
  SetAfterDone(Form5->skSkinCheckRadioBox2);
  StartBatch();
  Engine.HoldDeliveries(true);
  Engine.Finish(0);
  ASSERT_THAT(Engine.HeldDeliveries(), testing::UnorderedElementsAre(0, -1));
  Form->Close();
  EXPECT_FALSE(Form->Visible());
  Form->Close();
  Display->PumpUntilIdle();
  EXPECT_FALSE(App->Terminated()) << "closed before the run's end was handled";
  for (int Task : Engine.HeldDeliveries()) Engine.ReleaseDelivery(Task);
  EXPECT_TRUE(PumpUntil([&] { return App->Terminated(); }));
  EXPECT_TRUE(Form->CloseQuery());
  EXPECT_EQ(Power.Calls, 0);
  EXPECT_NE(Cell(0, 3), "100%") << "the task's end came while closing";
}

// Stopped, a task that does not answer (its source on a share that stopped answering) is ended by the engine
// for it: its row fails and the batch's box names its file as not answering; the other row stops as usual.
TEST_F(TForm1BatchTest, ATaskThatDoesNotAnswerAStopFailsItsRowNamingItsFile) {
  AddRows(2);
  SetThreadCount(2);
  std::vector<String> Shown;
  for (const char* Box : { "MessageBox", "TskMessageForm" })
    Answer(Box, [&](TCustomForm* ABox) {
      Shown.push_back(MessageText(ABox));
      Press(ABox, "OK");
    });
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(1, Report(2)));
  Engine.NotAnswering(1);
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && !Shown.empty(); }));
  EXPECT_NE(Cell(0, 3), FailedText);
  EXPECT_EQ(Cell(1, 3), FailedText);
  EXPECT_THAT(Shown, ElementsAre(testing::HasSubstr(Media().Folder + "/b.mkv: 文件没有响应，已放弃转换")));
}

// The window during a batch, one row done, one converting, one refused at Start: the product frame with its
// title, and each row's cells drawn; its picture goes into the build folder for a person to review
// (TForm1-batch.png: the rows' texts and the commands of a running batch).
class TForm1BatchPicture : public TForm1BatchTest {
protected:
  void BeforeForms() override { UseTestFontFace(false); }
  void TearDown() override {
    TForm1BatchTest::TearDown();
    UseTestFontFace(true);
  }
};

TEST_F(TForm1BatchPicture, TheWindowDuringABatchShowsItsFrameAndEveryRowsCells) {
  AddRows(3);
  Engine.FailAddTask(Media().Folder + "/c.mkv", "c is gone");
  SetThreadCount(2);
  StartBatch();
  ASSERT_TRUE(Engine.EmitProgress(1, Report(6, 48, 5767168)));
  ASSERT_TRUE(Engine.EmitProgress(0, Report(9, 52, 8 * 1048576)));
  SetAfterDone(Form5->skSkinCheckRadioBox5);
  Engine.Finish(0);
  Display->PumpUntilIdle();
  ExpectProductCaption(*Display, Form);
  const TPoint Origin = Form->lvFiles->ClientOrigin();
  for (int I = 0; I < 3; ++I) {
    const TRect R = Row(I)->DisplayRect(drBounds).Offset(Origin.X, Origin.Y);
    int Ink = 0;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) {
        const TColor C = Display->PixelAt(X, Y);
        Ink += GetRValue(C) < 128 && GetGValue(C) < 128 && GetBValue(C) < 128 ? 1 : 0;
      }
    EXPECT_GT(Ink, 200) << "row " << I << "'s texts";
  }
  Display->SaveWindowPng(Form->Handle(), REVIEW_PICTURES "TForm1-batch.png");
}

}  // namespace
