// The scripted engine keeps the real one's list rules, reports only when the test says so, from threads
// of its own, and records what it was asked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/app/support/TFakeFFConverter.h"

namespace {

using testing::ElementsAre;

// Fixture around one TFakeFFConverter and the record of its end reports; ends are pushed from
// threads other than the test's, so Ends, EndThreads and OnTheUserInterfaceThread are written
// under EndsLock in the handler that RecordEnds installs.
class FakeFFConverterTest : public testing::Test {
protected:
  /// Adds a task for AFileName with one output "<AFileName>.wmv"; its index.
  int AddJob(const String& AFileName) {
    // The options are initialised before AddTask, which is handed a pointer to them.
    TInputOptions Input;
    InitInputOptions(Input);
    const int Index = Fake.AddTask(AFileName, &Input);
    // A refused add answers -1 (a FailAddTask script does so), and then no output is set, so Calls
    // shows no SetOutputFile for that file.
    if (Index >= 0) {
      TOutputOptions Output;
      InitOutputOptions(Output);
      Output.VideoCodec = "wmv2";
      // A scripted SetOutputFile failure makes this expectation fail, so tests that script one
      // call SetOutputFile themselves.
      EXPECT_TRUE(Fake.SetOutputFile(Index, AFileName + ".wmv", &Output));
    }
    return Index;
  }

  /// Records every end with the thread it came on.
  void RecordEnds() {
    // Replaces any earlier OnTerminate; each end checks that the fake passes its own Sender, keeps
    // the end info and notes its thread.
    Fake.OnTerminate = [this](TObject* Sender, const TTerminateInfo& AInfo) {
      std::lock_guard Lock(EndsLock);
      EXPECT_EQ(Sender, Fake.Sender());
      Ends.push_back(AInfo);
      EndThreads.insert(GetCurrentThreadId());
      // Once any end has come on the main thread this stays true.
      OnTheUserInterfaceThread = OnTheUserInterfaceThread || IsMainThread();
      // Called with EndsLock still held, so a woken waiter's predicate, which takes the same lock,
      // sees the end already pushed.
      WakeWaiters();
    };
  }
  /// Waits, serving the hand-overs, until ACount ends were recorded.
  bool WaitForEnds(size_t ACount) {
    // The predicate takes EndsLock because ends are pushed from other threads; false means ACount
    // ends did not arrive within PatienceMs.
    return WaitServing([&] {
      std::lock_guard Lock(EndsLock);
      return Ends.size() >= ACount;
    }, PatienceMs);
  }
  // Renders each end as index, state and any message: task 1 stopped by an exception saying "X"
  // gives "1 stopped: X", and the end of the whole batch gives "-1 finished".
  std::vector<String> EndTexts() {
    std::lock_guard Lock(EndsLock);
    std::vector<String> Texts;
    for (const TTerminateInfo& End : Ends)
      Texts.push_back(Format("%d %s%s", End.TaskIndex, End.Finished ? "finished" : "stopped",
                             End.Exception ? ": " + End.ExceptionMsg : String()));
    return Texts;
  }

  /// The message of the exception Call raises; empty when it raises none.
  static String Raised(const std::function<void()>& Call) {
    try {
      Call();
    } catch (const Exception& E) {
      return E.Message;
    }
    return {};
  }

  TFakeFFConverter Fake;
  std::mutex EndsLock;
  std::vector<TTerminateInfo> Ends;
  // A set of thread ids, so its size counts distinct threads: four ends on four threads give 4.
  std::set<Cardinal> EndThreads;
  bool OnTheUserInterfaceThread { false };
};

TEST_F(FakeFFConverterTest, TheListFollowsTheEnginesRulesBeforeDuringAndAfterABatch) {
  // With no task yet, index 0 is already out of bounds, and the message carries the index.
  EXPECT_EQ(Raised([&] { Fake.SetOutputFile(0, "x", nullptr); }), "List index out of bounds (0)");
  RecordEnds();
  Fake.Start(1);
  EXPECT_TRUE(Fake.Working());
  // Even a run over an empty list reports one end, the batch's own, with index -1.
  ASSERT_TRUE(WaitServing([&] { return EndTexts() == std::vector<String> { "-1 finished" }; }, 10000))
    << "an empty list runs nothing and still ends";
  Fake.ClearTasks();
  AddJob("a.mkv");
  AddJob("b.mkv");
  // Removing index 0 moves b.mkv down to index 0.
  Fake.RemoveTask(0);
  ASSERT_EQ(Fake.TasksCount(), 1);
  EXPECT_EQ(Fake.Tasks()[0].FileName, "b.mkv");
  EXPECT_EQ(Fake.Tasks()[0].Input.FileName, "b.mkv") << "an empty FileName becomes the file's";
  ASSERT_EQ(Fake.Tasks()[0].Outputs.size(), 1u);
  EXPECT_EQ(Fake.Tasks()[0].Outputs[0].Options.VideoCodec, "wmv2");

  Fake.Start(1);
  // Each locked call raises a message naming the call; Start reports itself as StartTask.
  const std::vector<std::pair<std::function<void()>, String>> WhileWorking = {
    { [&] { AddJob("c.mkv"); }, "Cannot AddTask while working." },
    { [&] { Fake.SetOutputFile(0, "d.wmv", nullptr); }, "Cannot SetOutputFile while working." },
    { [&] { Fake.RemoveTask(0); }, "Cannot RemoveTask while working." },
    { [&] { Fake.Start(1); }, "Cannot StartTask while working." },
    { [&] { Fake.ClearTasks(); }, "Cannot ClearTasks while working." },
  };
  for (const auto& [Call, Message] : WhileWorking) EXPECT_EQ(Raised(Call), Message);
  Fake.RunToEnd();
  EXPECT_TRUE(Fake.Terminated());
  EXPECT_EQ(Raised([&] { AddJob("c.mkv"); }), "Cannot AddTask while working.") << "also after the batch end";
  Fake.ClearTasks();
  EXPECT_FALSE(Fake.Working());
  // After the clear, indices begin again at 0.
  EXPECT_EQ(AddJob("c.mkv"), 0);
}

TEST_F(FakeFFConverterTest, ScriptedFailuresAnswerWithTheirMessagesAndLeaveNothingBehind) {
  // Failures are scripted by name: AddTask by input file, SetOutputFile by output file, LoadAVLib
  // for every path.
  Fake.FailAddTask("bad.mkv", "Invalid data found when processing input");
  Fake.FailSetOutputFile("full.mkv.wmv", "Unknown encoder 'msmpeg4v1'");
  Fake.FailLoadAVLib("libavcodec.so.59: cannot open shared object file");
  EXPECT_FALSE(Fake.LoadAVLib("/opt/zorvik/LibAV"));
  EXPECT_FALSE(Fake.AVLibLoaded());
  EXPECT_EQ(Fake.LastErrMsg(), "libavcodec.so.59: cannot open shared object file");
  EXPECT_EQ(AddJob("bad.mkv"), -1);
  EXPECT_EQ(Fake.LastErrMsg(), "Invalid data found when processing input");
  EXPECT_EQ(Fake.TasksCount(), 0);
  TInputOptions Input;
  InitInputOptions(Input);
  ASSERT_EQ(Fake.AddTask("full.mkv", &Input), 0);
  // The failed output leaves the task at index 0 with no outputs rather than removing it.
  EXPECT_FALSE(Fake.SetOutputFile(0, "full.mkv.wmv", nullptr));
  EXPECT_EQ(Fake.LastErrMsg(), "Unknown encoder 'msmpeg4v1'");
  EXPECT_TRUE(Fake.Tasks()[0].Outputs.empty());
  // Failed calls are recorded too, in call order; the query calls made here do not appear.
  EXPECT_THAT(Fake.Calls(), ElementsAre("LoadAVLib(/opt/zorvik/LibAV)", "AddTask(bad.mkv)", "AddTask(full.mkv)",
                                        "SetOutputFile(0, full.mkv.wmv)"));
}

// As the engine's, a task prepared off the list reaches it only through InsertTask, and only when both its
// files were taken; the scripted failures reach the prepared task.
TEST_F(FakeFFConverterTest, PreparedTasksReachTheListOnlyThroughInsertTaskWhenReady) {
  Fake.FailAddTask("bad.mkv", "Invalid data found when processing input");
  Fake.FailSetOutputFile("full.mkv.wmv", "Unknown encoder 'msmpeg4v1'");
  TInputOptions Input;
  InitInputOptions(Input);
  // PrepareTask never touches the list: a scripted failure lands in the prepared task's InputError
  // or OutputError instead of raising.
  TPreparedTask Ready = Fake.PrepareTask("a.mkv", &Input, "a.mkv.wmv", nullptr);
  TPreparedTask Bad = Fake.PrepareTask("bad.mkv", nullptr, "bad.mkv.wmv", nullptr);
  TPreparedTask Full = Fake.PrepareTask("full.mkv", nullptr, "full.mkv.wmv", nullptr);
  EXPECT_EQ(Fake.TasksCount(), 0);
  // PrepareTask writes the file name into the options it is given, as AddTask does.
  EXPECT_EQ(Input.FileName, "a.mkv");
  EXPECT_EQ(Bad.InputError, "Invalid data found when processing input");
  EXPECT_EQ(Full.OutputError, "Unknown encoder 'msmpeg4v1'");
  // A prepared task carrying either error is refused with -1, though Calls still records the index
  // it would have taken, 0.
  EXPECT_EQ(Fake.InsertTask(std::move(Bad)), -1);
  EXPECT_EQ(Fake.InsertTask(std::move(Full)), -1);
  ASSERT_EQ(Fake.InsertTask(std::move(Ready)), 0);
  ASSERT_EQ(Fake.TasksCount(), 1);
  EXPECT_EQ(Fake.Tasks()[0].Outputs.at(0).FileName, "a.mkv.wmv");
  EXPECT_THAT(Fake.Calls(), ElementsAre("PrepareTask(a.mkv, a.mkv.wmv)", "PrepareTask(bad.mkv, bad.mkv.wmv)",
                                        "PrepareTask(full.mkv, full.mkv.wmv)", "InsertTask(0)", "InsertTask(0)",
                                        "InsertTask(0)"));
  Fake.Start(1);
  // PrepareTask still works while a run is going; only InsertTask raises.
  EXPECT_EQ(Raised([&] { Fake.InsertTask(Fake.PrepareTask("b.mkv", nullptr, "b.mkv.wmv", nullptr)); }),
            "Cannot InsertTask while working.");
}

// As the engine's, a run owed tasks takes each in as it joins, started while the run has a place, and ends
// only once none is owed: a task not ready settles its debt too; after the end a task is refused.
TEST_F(FakeFFConverterTest, ARunOwedTasksTakesThemInAsTheyJoinAndEndsOnceNoneIsOwed) {
  RecordEnds();
  Fake.FailAddTask("bad.mkv", "Invalid data found when processing input");
  AddJob("a.mkv");
  // Two owed tasks keep the run from ending after a.mkv alone.
  Fake.OweTask();
  Fake.OweTask();
  Fake.Start(2);
  // The second of Start(2)'s two places is free, so b.mkv is inserted at 1 and started at once.
  ASSERT_EQ(Fake.JoinRun(Fake.PrepareTask("b.mkv", nullptr, "b.mkv.wmv", nullptr)), 1);
  EXPECT_EQ(Fake.Tasks()[1].State, TFakeFFConverter::tsRunning) << "a place was free";
  Fake.Finish(0);
  Fake.Finish(1);
  EXPECT_FALSE(Fake.Terminated()) << "a task is still owed";
  // bad.mkv was prepared with an input error, so it is refused with -1, yet it settles the last
  // debt and the run ends: three ends, -1 last.
  EXPECT_EQ(Fake.JoinRun(Fake.PrepareTask("bad.mkv", nullptr, "bad.mkv.wmv", nullptr)), -1);
  ASSERT_TRUE(WaitForEnds(3));
  EXPECT_THAT(EndTexts(), ElementsAre("0 finished", "1 finished", "-1 finished"));
  EXPECT_EQ(Fake.JoinRun(Fake.PrepareTask("c.mkv", nullptr, "c.mkv.wmv", nullptr)), -1) << "the run ended";
}

TEST_F(FakeFFConverterTest, TasksRunUpToTheThreadCountAndReportFromThreadsOfTheirOwn) {
  // Three tasks with two places: the third stays pending until an end frees a place.
  for (const char* Name : { "a.mkv", "b.mkv", "c.mkv" }) AddJob(Name);
  std::vector<int> Progress;
  bool ProgressOnTheUserInterfaceThread = true;
  // The flag stays true only if every report came on the main thread.
  Fake.OnProgress = [&](TObject*, PProgressInfo AInfo) {
    ProgressOnTheUserInterfaceThread = ProgressOnTheUserInterfaceThread && IsMainThread();
    Progress.push_back(AInfo->TaskIndex);
  };
  RecordEnds();
  Fake.SetThreadPriority(tpLower);
  Fake.Start(2);
  const auto States = [&] {
    std::vector<TFakeFFConverter::TTaskState> Result;
    for (const auto& Task : Fake.Tasks()) Result.push_back(Task.State);
    return Result;
  };
  EXPECT_THAT(States(), ElementsAre(TFakeFFConverter::tsRunning, TFakeFFConverter::tsRunning, TFakeFFConverter::tsPending));
  EXPECT_FALSE(Fake.EmitProgress(2, {})) << "a pending task reports nothing";
  EXPECT_TRUE(Fake.EmitProgress(1, {}));
  EXPECT_TRUE(Fake.EmitProgress(0, {}));
  // Reports are delivered before EmitProgress returns, in the order they were emitted.
  EXPECT_THAT(Progress, ElementsAre(1, 0));
  EXPECT_TRUE(ProgressOnTheUserInterfaceThread);

  // Fail ends task 1 with the engine's message and frees its place for task 2.
  Fake.Fail(1, "Error while opening encoder for output stream #0:0");
  EXPECT_EQ(States()[2], TFakeFFConverter::tsRunning) << "an end starts the next task";
  const auto Began = std::chrono::steady_clock::now();
  Fake.Stop();
  // The bound scales with ProcessorBoundSeconds so a slow or loaded machine does not fail the
  // timing.
  EXPECT_LT(std::chrono::steady_clock::now() - Began, std::chrono::duration<double>(ProcessorBoundSeconds(0.5)))
      << "a Stop answers at once";
  ASSERT_TRUE(WaitForEnds(4));
  // The failed task ends first, then the stopped tasks in index order, then the batch.
  EXPECT_THAT(EndTexts(), ElementsAre("1 stopped: Error while opening encoder for output stream #0:0", "0 stopped",
                                      "2 stopped", "-1 finished"));
  EXPECT_FALSE(OnTheUserInterfaceThread);
  EXPECT_EQ(EndThreads.size(), 4u) << "every end on a thread of its own";
  // A superset because Calls also holds the adds and outputs made by AddJob.
  EXPECT_THAT(Fake.Calls(), testing::IsSupersetOf({ "SetThreadPriority(tpLower)", "Start(2)", "Stop" }));
}

TEST_F(FakeFFConverterTest, APausedRunReportsNothingAndARaisingProgressHandlerFailsItsTask) {
  AddJob("a.mkv");
  RecordEnds();
  // Every report raises, so the first delivered one fails its task.
  Fake.OnProgress = [](TObject*, PProgressInfo) { throw Exception("Cannot write the row"); };
  Fake.Start(1);
  Fake.Pause();
  // While paused, a report answers false and the handler is not called.
  EXPECT_FALSE(Fake.EmitProgress(0, {}));
  Fake.Resume();
  // The raised message becomes task 0's stop message; with no other task the batch ends right
  // after it.
  EXPECT_TRUE(Fake.EmitProgress(0, {}));
  EXPECT_THAT(EndTexts(), ElementsAre("0 stopped: Cannot write the row", "-1 finished"));
}

TEST_F(FakeFFConverterTest, AStopInsideAProgressHandlerEndsTheRunWithoutWaitingForThatHandler) {
  AddJob("a.mkv");
  AddJob("b.mkv");
  RecordEnds();
  // Stop is called from inside the handler on the main thread.
  Fake.OnProgress = [&](TObject*, PProgressInfo) { Fake.Stop(); };
  Fake.Start(1);
  // The pending b.mkv is stopped too, so three ends arrive although only one task ever ran.
  EXPECT_TRUE(Fake.EmitProgress(0, {}));
  ASSERT_TRUE(WaitForEnds(3));
  EXPECT_THAT(EndTexts(), ElementsAre("0 stopped", "1 stopped", "-1 finished"));
}

TEST_F(FakeFFConverterTest, HeldEndsGoInTheOrderTheTestReleasesThemAndClearedHandlersAreKept) {
  AddJob("a.mkv");
  AddJob("b.mkv");
  RecordEnds();
  // Ends queue instead of being delivered until the test releases them.
  Fake.HoldDeliveries(true);
  Fake.Start(2);
  Fake.Finish(0);
  Fake.Finish(1);
  // Held ends are listed by task index, -1 for the batch, in the order they happened.
  EXPECT_THAT(Fake.HeldDeliveries(), ElementsAre(0, 1, -1));
  Fake.OnTerminate = nullptr;  // an end already on its thread keeps the handler it was given
  // Released ends go in release order, not in the order they happened.
  Fake.ReleaseDelivery(-1);
  Fake.ReleaseDelivery(1);
  EXPECT_THAT(EndTexts(), ElementsAre("-1 finished", "1 finished"));
  EXPECT_THAT(Fake.HeldDeliveries(), ElementsAre(0));
}

TEST(FakeFFConverterLifeTest, DestroyingTheEngineDropsTheEndsStillHeld) {
  // Counts handler calls from outside the fake's scope, so it can be read after the destructor
  // ran.
  int Handled = 0;
  {
    TFakeFFConverter Fake;
    TInputOptions Input;
    InitInputOptions(Input);
    Fake.AddTask("a.mkv", &Input);
    Fake.OnTerminate = [&](TObject*, const TTerminateInfo&) { ++Handled; };
    Fake.HoldDeliveries(true);
    Fake.Start(1);
    Fake.Stop();
    EXPECT_THAT(Fake.HeldDeliveries(), ElementsAre(0, -1));
  }
  // Destroying the fake drops its held ends without calling the handler.
  EXPECT_EQ(Handled, 0);
}

}  // namespace
