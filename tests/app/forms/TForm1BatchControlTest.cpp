// Controlling a batch on the scripted engine: Pause and Resume, Stop and a new 开始, the after-done
// actions, and closing the window during a batch.
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "tests/ProcessorBound.h"
#include "tests/app/forms/TForm1BatchFixture.h"

namespace {

using testing::ElementsAre;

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

}  // namespace
