#include "app/jobs/TBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enum TBatchCommand;

/// The commands a batch offers with rows in the list, as a string of on (1) and off (0) in enum order.
String Offered(const TBatch& Batch, bool HasRows = true) {
  String Flags;
  for (TBatchCommand Command : { Add, Remove, Rename, Clear, Start, StartButton, Stop, Pause, Resume, Settings })
    Flags += Batch.Offers(Command, HasRows) ? '1' : '0';
  return Flags;
}

//                                  Add Rem Ren Clr Sta StB Stp Pau Res Set
constexpr const char* IdleWithRows = "1" "1" "1" "1" "1" "1" "0" "0" "0" "1";
constexpr const char* Converting   = "0" "0" "0" "0" "0" "0" "1" "1" "0" "0";
constexpr const char* PausedRun    = "0" "0" "0" "0" "0" "0" "1" "0" "1" "0";
constexpr const char* EndedRun     = "0" "0" "0" "1" "0" "0" "0" "0" "0" "1";

// One table gives every command's state from the batch's: before, while building, running, paused, after
// a Stop, and after the end.
TEST(TBatchTest, EachStateOffersItsCommands) {
  TBatch Batch;
  EXPECT_EQ(Offered(Batch), IdleWithRows);
  EXPECT_EQ(Offered(Batch, false), "1000000001") << "an empty list offers only the add and the settings";
  ASSERT_TRUE(Batch.Begin());
  EXPECT_EQ(Batch.State(), TBatchState::Building);
  EXPECT_EQ(Offered(Batch), Converting);
  EXPECT_FALSE(Batch.Built());
  EXPECT_EQ(Offered(Batch), Converting);
  EXPECT_TRUE(Batch.Pause());
  EXPECT_EQ(Batch.State(), TBatchState::Paused);
  EXPECT_EQ(Offered(Batch), PausedRun);
  EXPECT_TRUE(Batch.Stop());
  EXPECT_EQ(Batch.State(), TBatchState::Stopping);
  EXPECT_EQ(Offered(Batch), "0000010011") << "the visible Start and the settings come back; the pause shows as it was";
  EXPECT_TRUE(Batch.RunEnded());
  EXPECT_EQ(Offered(Batch), "0001010001") << "after a Stop the visible Start stays offered";
  Batch.Cleared();
  EXPECT_EQ(Offered(Batch), IdleWithRows);

  ASSERT_TRUE(Batch.Begin());
  Batch.Built();
  EXPECT_TRUE(Batch.RunEnded());
  EXPECT_EQ(Batch.State(), TBatchState::Ended);
  EXPECT_EQ(Offered(Batch), EndedRun);
}

// A Pause given while the tasks are being built holds the run from its start; Resume before the run lets it go.
TEST(TBatchTest, APauseDuringTheBuildPausesTheRunFromItsStart) {
  TBatch Batch;
  ASSERT_TRUE(Batch.Begin());
  EXPECT_FALSE(Batch.Pause()) << "no engine to tell yet";
  EXPECT_EQ(Offered(Batch), PausedRun);
  EXPECT_TRUE(Batch.Built()) << "the run is paused at once";
  EXPECT_EQ(Batch.State(), TBatchState::Paused);
  EXPECT_TRUE(Batch.Resume());

  Batch.RunEnded();
  ASSERT_TRUE(Batch.Begin());
  Batch.Pause();
  EXPECT_FALSE(Batch.Resume());
  EXPECT_FALSE(Batch.Built()) << "resumed before the run began";
}

// Each end belongs to its own batch: a Start while a stopped run's end is still to come waits for that end,
// which ends the stopped batch only, and quietly; a second end, or one when no run is under way, ends
// nothing. Only a batch that ran to its end without a Stop counts as run to its end.
TEST(TBatchTest, EachRunsEndEndsOnlyItsOwnBatch) {
  TBatch Batch;
  ASSERT_TRUE(Batch.Begin());
  Batch.Built();
  ASSERT_TRUE(Batch.Stop());
  EXPECT_FALSE(Batch.Begin()) << "kept until the stopped run ends";
  EXPECT_TRUE(Batch.RunEnded());
  EXPECT_FALSE(Batch.RanToEnd()) << "stopped";
  EXPECT_TRUE(Batch.TakeKeptStart());
  EXPECT_FALSE(Batch.TakeKeptStart());
  ASSERT_TRUE(Batch.Begin());
  EXPECT_FALSE(Batch.RunEnded()) << "the new batch has not run yet";
  EXPECT_EQ(Batch.State(), TBatchState::Building);
  EXPECT_FALSE(Batch.RanToEnd()) << "not ended yet";
  Batch.Built();
  EXPECT_FALSE(Batch.RanToEnd()) << "running";
  EXPECT_TRUE(Batch.RunEnded());
  EXPECT_TRUE(Batch.RanToEnd()) << "the kept Start's batch ran to its end";
  EXPECT_FALSE(Batch.RunEnded());
  EXPECT_FALSE(Batch.Stop()) << "a Stop after the end stops nothing";
  EXPECT_TRUE(Batch.RanToEnd());
}

// A Stop while building stops the build, not the engine; the batch then ends without a run.
TEST(TBatchTest, AStopWhileBuildingEndsTheBatchWithoutARun) {
  TBatch Batch;
  ASSERT_TRUE(Batch.Begin());
  EXPECT_FALSE(Batch.Stop()) << "the engine does not run";
  EXPECT_FALSE(Batch.Stop()) << "stopping already";
  EXPECT_FALSE(Batch.Begin());
  Batch.BuildStopped();
  EXPECT_EQ(Batch.State(), TBatchState::Ended);
  EXPECT_FALSE(Batch.RanToEnd());
  EXPECT_FALSE(Batch.RunEnded());
  EXPECT_TRUE(Batch.TakeKeptStart());
}

// A close goes at once unless the engine's run for the batch is still to end; then the close goes with that
// end, also when a Stop came first, and a second close waits alike. A closing batch begins nothing and ends
// quietly: no after-done action, no kept Start.
TEST(TBatchTest, ACloseGoesAtOnceOrWithTheRunsEndAndEndsTheBatchQuietly) {
  TBatch Idle;
  EXPECT_TRUE(Idle.Close());
  EXPECT_TRUE(Idle.Closing());
  EXPECT_FALSE(Idle.Begin());

  TBatch Building;
  ASSERT_TRUE(Building.Begin());
  EXPECT_TRUE(Building.Close()) << "no run is owed: the build ends with the window";
  EXPECT_FALSE(Building.RunEnded());

  for (bool StoppedFirst : { false, true }) {
    SCOPED_TRACE(StoppedFirst);
    TBatch Running;
    ASSERT_TRUE(Running.Begin());
    Running.Built();
    if (StoppedFirst) {
      Running.Stop();
      EXPECT_FALSE(Running.Begin()) << "kept";
    }
    EXPECT_FALSE(Running.Close());
    EXPECT_EQ(Running.State(), TBatchState::Stopping);
    EXPECT_FALSE(Running.Close()) << "a second close waits for the same end";
    EXPECT_TRUE(Running.RunEnded());
    EXPECT_TRUE(Running.Closing());
    EXPECT_FALSE(Running.RanToEnd());
    EXPECT_FALSE(Running.TakeKeptStart());
    EXPECT_TRUE(Running.Close());
  }

  TBatch Ended;
  ASSERT_TRUE(Ended.Begin());
  Ended.Built();
  Ended.RunEnded();
  EXPECT_TRUE(Ended.Close());
  EXPECT_FALSE(Ended.RanToEnd()) << "a close during the end's box asks for no after-done action";

  TBatch Gone;
  ASSERT_TRUE(Gone.Begin());
  Gone.Built();
  Gone.Gone();
  EXPECT_FALSE(Gone.RunEnded()) << "the end of a window that is gone is no one's";
}

// A build refused before its first task (an output folder that takes no files) leaves the list as it stood
// before Start: a fresh list offers everything again, a stopped batch's list Clear and the visible Start;
// a Stop given during the refused build counts for nothing.
TEST(TBatchTest, ARefusedBuildLeavesTheListAsBeforeStart) {
  TBatch Fresh;
  ASSERT_TRUE(Fresh.Begin());
  Fresh.Pause();
  Fresh.BuildRefused();
  EXPECT_EQ(Fresh.State(), TBatchState::Idle);
  EXPECT_EQ(Offered(Fresh), IdleWithRows);

  TBatch Stopped;
  ASSERT_TRUE(Stopped.Begin());
  Stopped.Stop();
  Stopped.BuildStopped();
  const String AfterStop = Offered(Stopped);
  ASSERT_TRUE(Stopped.Begin());
  Stopped.Stop();
  Stopped.BuildRefused();
  EXPECT_EQ(Stopped.State(), TBatchState::Ended);
  EXPECT_EQ(Offered(Stopped), AfterStop);
  EXPECT_TRUE(Stopped.Close()) << "no run is owed";
}

// The failures of both phases are told together, those of the Start first; a new batch starts with none.
TEST(TBatchTest, FailuresOfTheStartComeBeforeThoseOfTheRun) {
  TBatch Batch;
  ASSERT_TRUE(Batch.Begin());
  Batch.Fail(TBatchPhase::Start, "/a.mkv", "a is gone");
  Batch.Built();
  Batch.Fail(TBatchPhase::Run, "/b.mkv", "broken");
  Batch.Fail(TBatchPhase::Start, "/c.mkv", "c is gone");
  EXPECT_EQ(Batch.TakeFailures(), (std::vector<TFileCause> { { "/a.mkv", "a is gone" }, { "/c.mkv", "c is gone" },
                                                              { "/b.mkv", "broken" } }));
  EXPECT_TRUE(Batch.TakeFailures().empty());
  Batch.Fail(TBatchPhase::Run, "/d.mkv", "late");
  Batch.RunEnded();
  ASSERT_TRUE(Batch.Begin());
  EXPECT_TRUE(Batch.TakeFailures().empty());
}

}  // namespace
