// What a running batch shows on the scripted engine: progress and ends reaching their own rows, failed
// tasks told in one box at the batch's end, and the window's picture during a batch.
#include <gmock/gmock.h>

#include <optional>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "platform/base/ScopeGuard.h"
#include "platform/gdi/FontFace.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/dialogs/TskMessageForm.h"
#include "tests/app/forms/FailingAllocation.h"
#include "tests/app/forms/TForm1BatchFixture.h"
#include "tests/app/forms/WindowPictureChecks.h"

namespace {

using testing::ElementsAre;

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
