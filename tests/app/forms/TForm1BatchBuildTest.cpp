// 开始 building a batch on the scripted engine: the tasks rebuilt from the rows with the options, rows the
// engine refuses, output names checked against the disk and against each other, the commands while the
// tasks are built, and the rows' cells during and after a batch.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/forms/TAsideWork.h"
#include "platform/ui/toolkit/TEdit.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "tests/app/forms/JobRowTesting.h"
#include "tests/app/forms/TForm1BatchFixture.h"

namespace {

using testing::ElementsAre;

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

}  // namespace
