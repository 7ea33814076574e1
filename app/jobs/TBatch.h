#pragma once
// The job list's batch: its one state, the commands each state offers, its failures and the order of its end.
#include <vector>

#include "app/jobs/JobTexts.h"
#include "app/jobs/TaskRoutes.h"

/// Where a batch stands. Idle: no batch since the list was last cleared. Building: Start makes the tasks
/// from the rows. Running and Paused: the engine converts. Stopping: a Stop was given and the batch waits
/// for its end. Ended: the batch's end was handled; the rows keep their results until the list is cleared.
enum class TBatchState { Idle, Building, Running, Paused, Stopping, Ended };

/// The main window's commands whose offer the batch decides. Start is the hidden button with its menu item,
/// StartButton the visible button, which a Stop offers again; Settings is the group of the format, the presets
/// and the output folder's browse button, which the batch's own steps lock and unlock.
enum class TBatchCommand { Add, Remove, Rename, Clear, Start, StartButton, Stop, Pause, Resume, Settings };

/// When a row failed: while its task was made at Start, or while the task ran.
enum class TBatchPhase { Start, Run };

/// The batch of the main window, from Start to its end: the window shows its state and forwards the user's
/// commands to it; it decides what each state offers in one table, collects the failures of both phases for
/// the one box of its end, and knows which engine run's end is its own. It calls nothing: each transition
/// answers what the window must do.
class TBatch {
public:
  TBatchState State() const { return FState == TBatchState::Running && FPaused ? TBatchState::Paused : FState; }
  /// Whether Command is offered now; the commands that act on rows also need the list to have rows.
  bool Offers(TBatchCommand Command, bool HasRows) const;

  /// Start was given. True when the build begins now; false while a stopped run's end is still to come, when
  /// the Start is kept and StartKept answers true once that end was handled; false too while building or
  /// closing.
  bool Begin();
  /// The build made every task it could: the engine runs them now, and is paused at once when a Pause came
  /// during the build (answered true).
  bool Built();
  /// A Stop: true when the engine runs and must be stopped; a build stops at its next row and the batch ends
  /// when it did (BuildStopped).
  bool Stop();
  /// The build stopped before its end: the batch ends without running.
  void BuildStopped() { FState = TBatchState::Ended; }
  /// The build found before its first task that no batch can run (the output folder takes no files): the
  /// batch never began, and the list stands as before Start.
  void BuildRefused();
  /// Pause and Resume, of the build as of the run: a batch paused while it builds starts its run paused. True
  /// when the engine runs and must be told.
  bool Pause();
  bool Resume();
  /// While paused every task the engine starts must be paused too: the engine pauses only the tasks that
  /// convert when told, and starts the next one when a task ends.
  bool Paused() const { return FPaused; }
  /// The engine's end of a run. True when it ends this batch; false for the end of an earlier run, or when
  /// no run is under way.
  bool RunEnded();
  /// The list was cleared: the next batch starts from nothing.
  void Cleared() { FState = TBatchState::Idle; }

  /// The window closes: a batch under way ends as a Stop ends it, no Start begins any more, and the end asks
  /// for no after-done action and carries out no kept Start. True when the window may go now; false while
  /// the engine's run for this batch is still to end (the engine must be stopped): the close goes with that
  /// end, which RunEnded then answers for a closing batch.
  bool Close();
  bool Closing() const { return FClosing; }
  /// The window is gone: an end of the engine's that still comes is no one's.
  void Gone();
  /// A Start given while stopping, to be carried out now that the stopped batch has ended (never while
  /// closing); cleared by the answer.
  bool TakeKeptStart();
  /// The rows belong to a batch under way, from Start until its end was handled: their cells describe the
  /// files their tasks write, so no format or preset choice may rewrite them meanwhile.
  bool HoldsRows() const { return FState != TBatchState::Idle && FState != TBatchState::Ended; }
  /// The batch has ended and ran to its end: no Stop was given, during the build or the run, and the window
  /// is not closing. A stopped batch ends quietly, as closing the window does: only a batch that ran to its
  /// end asks for the after-done action, which may power the computer off.
  bool RanToEnd() const { return FState == TBatchState::Ended && !FStopGiven && !FClosing; }

  /// A row that failed, with its input file and the cause.
  void Fail(TBatchPhase Phase, const String& FileName, const String& Cause);
  /// The failures told at the end, those of the Start first, then those of the run in the order they came;
  /// the list is emptied.
  std::vector<TFileCause> TakeFailures();

  /// The slot each task of the batch was built from.
  TTaskRoutes Routes;

private:
  bool SetPaused(bool Paused);

  struct TFailure {
    TBatchPhase Phase;
    TFileCause FileCause;
  };

  TBatchState FState { TBatchState::Idle };
  /// The engine was started for this batch and its end has not come.
  bool FRunOwed { false };
  /// Paused by the user and not resumed, from the build on.
  bool FPaused { false };
  /// A Stop was given: Start's visible button stays offered after the end, and the end asks for no
  /// after-done action.
  bool FStopGiven { false };
  bool FStartKept { false };
  bool FClosing { false };
  /// Where the list stood when the batch began, for a build that is refused.
  TBatchState FStateBeforeBegin { TBatchState::Idle };
  bool FStopGivenBeforeBegin { false };
  std::vector<TFailure> FFailures;
};
