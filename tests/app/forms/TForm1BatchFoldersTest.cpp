// A batch's folders on the scripted engine: an output folder files cannot go into or whose card is gone,
// and sources and outputs on a share that stops answering, which hold the build and never the window.
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/forms/TAsideWork.h"
#include "platform/base/ScopeGuard.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/app/forms/TForm1BatchFixture.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/THangingReads.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

using testing::ElementsAre;

/// The batch's folders on a share of each kind: one that passes the server's file numbers and one that
/// numbers its own files.
class TForm1BatchShareTest : public TForm1BatchTest, public ::testing::WithParamInterface<TShareKind> {};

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
TEST_P(TForm1BatchShareTest, StartOnAShareThatStopsAnsweringLeavesTheWindowAnswering) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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
TEST_P(TForm1BatchShareTest, AStopOrACloseWhileTheOutputFolderDoesNotAnswerEndsTheBuildAtOnce) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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
TEST_P(TForm1BatchShareTest, StartOnASourceWhoseShareDoesNotAnswerSaysSoAndRunsOnceItAnswers) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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
TEST_P(TForm1BatchShareTest, AStopWhileASourcesShareDoesNotAnswerNamesItsFolder) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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
TEST_P(TForm1BatchShareTest, AStopWhileARowWaitsOnASourcesShareEndsTheBuildAndTheRowNeverComesBack) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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
TEST_P(TForm1BatchShareTest, AShareThatStopsAfterTheFolderStepHoldsTheBuildAndNeverTheWindow) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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
TEST_P(TForm1BatchShareTest, AFormatChoiceWhileTheOutputFolderDoesNotAnswerAnswersAtOnce) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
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

INSTANTIATE_TEST_SUITE_P(Shares, TForm1BatchShareTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

}  // namespace
