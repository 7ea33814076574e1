#pragma once
// A scripted conversion engine for the front end's tests: the list rules of the real one, reports that a
// test sends when it wants them, from real threads, and a record of every call.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "app/engine/IFFConverter.h"

/// An IFFConverter that converts nothing. Its list keeps what the front end gave it and follows the real
/// engine's rules: a bad index raises EListError "List index out of bounds (%d)"; from Start until
/// ClearTasks AddTask, SetOutputFile, RemoveTask and Start raise "Cannot %s while working." (the operation
/// "StartTask" for Start), and ClearTasks raises "Cannot ClearTasks while working." until the batch end.
/// AddTask and SetOutputFile succeed unless a failure was scripted for the file, and like the engine write
/// the file name into a given record whose FileName is empty, failing or not. LoadAVLib loads the
/// transcoder libraries for real, so AVProbe is the engine's own working probe.
///
/// Start(N) starts up to N tasks (N < 1 counts as 1: there is no synchronous mode) in list order, each on
/// a worker thread of its own; every end starts the next pending task before its handler runs, as the engine's does. A Start with no task sends the batch
/// end at once (not waiting for its handler). Nothing is reported until the test
/// asks: EmitProgress sends a report from the task's worker through a blocking hand-over to the
/// user-interface thread, as the engine does, and Finish or Fail ends a task, whose end goes out on a
/// short-lived thread of its own with the OnTerminate handler assigned at that moment; after the last end
/// the batch end (TaskIndex -1) follows on another one. Both return once the reports ran, serving
/// hand-overs meanwhile, unless deliveries are held (HoldDeliveries). Stop answers at once, as the engine's
/// does: it ends every pending and running task unfinished, their ends and then the batch's delivered in
/// list order, each on a thread of its own that waits for the one before it.
///
/// Pause pauses the tasks running then, as the engine's does: a task that starts later runs unpaused, and a
/// paused task reports nothing until Resume.
///
/// PrepareTask makes a task as AddTask and SetOutputFile do, opening the input as the engine does (so that
/// a source on a share that stopped answering holds it), and keeps it off the list until InsertTask or
/// JoinRun; a run owed tasks (OweTask) ends only once each joined or was given up, or on Stop.
///
/// Every call is for the user-interface thread, but for AddTask, SetOutputFile and RemoveTask, which the
/// window's add makes on a worker, and PrepareTask, which the window's build of its tasks makes on one.
/// Destruction ends the workers and drops held deliveries.
class TFakeFFConverter : public IFFConverter {
public:
  enum TTaskState { tsIdle, tsPending, tsRunning, tsEnded };

  struct TOutput {
    String FileName;
    TOutputOptions Options;
  };
  /// A task as the front end made it.
  struct TTask {
    String FileName;
    TInputOptions Input;
    std::vector<TOutput> Outputs;
    TTaskState State { tsIdle };
    bool Paused { false };
  };

  TFakeFFConverter();
  ~TFakeFFConverter() override;

  // ---- IFFConverter ----
  bool AVLibLoaded() const override;
  bool LoadAVLib(const String& APath) override;
  String LastErrMsg() const override { return FLastErrMsg; }
  TAVProbe* AVProbe() override { return FProbe.get(); }
  int AddTask(const String& AFileName, TInputOptions* AOptions) override;
  bool SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) override;
  TPreparedTask PrepareTask(const String& AFileName, TInputOptions* AInput, const String& AOutputFile,
                            TOutputOptions* AOutput) override;
  int InsertTask(TPreparedTask&& ATask) override;
  void OweTask() override;
  int JoinRun(TPreparedTask&& ATask) override;
  void ForgoTask() override;
  void RemoveTask(int ATaskIndex) override;
  void ClearTasks() override;
  /// As ClearTasks (the scripted engine opens no input), recorded under its own name.
  void ClearTasksKeepingInputs() override;
  int TasksCount() const override { return int(FTasks.size()); }
  TThreadPriority ThreadPriority() const override { return FThreadPriority; }
  void SetThreadPriority(TThreadPriority Value) override;
  bool Preview() const override { return FPreview; }
  void SetPreview(bool Value) override;
  void Start(int AThreadCount) override;
  void Stop() override;
  void Pause() override;
  void Resume() override;

  // ---- The script ----
  /// LoadAVLib answers False with AMessage, and AVLibLoaded False.
  void FailLoadAVLib(const String& AMessage);
  /// AddTask of AFileName answers -1 with AMessage; PrepareTask's input fails with it.
  void FailAddTask(const String& AFileName, const String& AMessage);
  /// SetOutputFile with the output AFileName answers False with AMessage; PrepareTask's output fails with it.
  void FailSetOutputFile(const String& AFileName, const String& AMessage);
  /// Runs first in every AddTask and PrepareTask with its file name, on the user-interface thread (handed
  /// over from a worker, which waits for it): a test acting while the window builds its tasks.
  std::function<void(const String& AFileName)> WhileAdding;
  /// An AddTask or PrepareTask of AFileName made on a worker waits there, before anything else, until
  /// ReleaseAdding: the window's build stands at that file for as long as the test wants.
  void HoldAdding(const String& AFileName);
  void ReleaseAdding();
  /// An AddTask or PrepareTask waits for ReleaseAdding.
  bool AddingHeld() const { return FAddingHeld; }
  /// Task ATaskIndex does not answer a Stop: the Stop ends it as the engine ends a task it abandoned,
  /// failed with Abandoned set.
  void NotAnswering(int ATaskIndex) { FNotAnswering.push_back(ATaskIndex); }

  // ---- Steps ----
  /// Sends AInfo (its TaskIndex set to ATaskIndex) as a progress report of a running task and returns once
  /// the handler ran; False, with nothing sent, while the task is not running or is paused. A
  /// handler that raises ends the task with the exception's text, as in the engine: one whose allocation
  /// failed with "<input>: Not enough memory".
  bool EmitProgress(int ATaskIndex, TProgressInfo AInfo);
  /// Ends running task ATaskIndex, converted to its end when AFinished (its first output then published under
  /// its own name); see the class comment.
  void Finish(int ATaskIndex, bool AFinished = true);
  /// Ends running task ATaskIndex with an error (Exception True, ExceptionMsg AMessage).
  void Fail(int ATaskIndex, const String& AMessage);
  /// Converts the whole list in order: each task reports half and all of its 2-second length, then ends
  /// finished.
  void RunToEnd();
  /// While held, an end waits on its delivery thread until ReleaseDelivery; Finish, Fail and Stop then
  /// return without waiting for it. Turning the hold off releases nothing already waiting.
  void HoldDeliveries(bool AHold) { FHoldDeliveries = AHold; }
  /// Lets the held end of task ATaskIndex (-1: the batch end) go and returns once its handler ran.
  void ReleaseDelivery(int ATaskIndex);
  /// The task indexes (-1: the batch end) whose ends wait on their delivery threads.
  std::vector<int> HeldDeliveries() const;

  // ---- What happened ----
  /// Every call the front end made, refused ones included, in order: "LoadAVLib(<path>)",
  /// "AddTask(<file>)", "SetOutputFile(<index>, <file>)", "PrepareTask(<file>, <output file>)",
  /// "InsertTask(<index>)", "OweTask", "JoinRun(<index>)", "ForgoTask", "RemoveTask(<index>)", "ClearTasks",
  /// "ClearTasksKeepingInputs",
  /// "SetThreadPriority(<tpName>)", "SetPreview(True|False)", "Start(<n>)", "Stop", "Pause",
  /// "Resume".
  const std::vector<String>& Calls() const { return FCalls; }
  void ClearCalls() { FCalls.clear(); }
  const std::vector<TTask>& Tasks() const { return FTasks; }
  /// From Start until ClearTasks.
  bool Working() const { return FWorking; }
  /// The batch end went out (or waits on its delivery thread).
  bool Terminated() const { return FTerminated; }
  /// A running task is paused.
  bool Paused() const;
  /// The object the events name as their Sender.
  TObject* Sender() { return &FSender; }

private:
  class TWorker;
  class TDelivery;

  void Record(const String& ACall) {
    std::lock_guard Lock(FCallsLock);
    FCalls.push_back(ACall);
  }
  void CheckWorking(const String& AOperation) const;
  /// What AddTask and PrepareTask do first: a held file waits, WhileAdding runs, and the call is recorded.
  void BeginAdding(const String& AFileName, const String& ACall);
  /// The record of a new task of AFileName, made from AOptions (nullptr: the defaults).
  static TTask NewTask(const String& AFileName, const TInputOptions* AOptions);
  /// The record of output AFileName, made from AOptions (nullptr: the defaults).
  static TOutput NewOutput(const String& AFileName, const TOutputOptions* AOptions);
  /// Ends the run when every task ended and none is owed, the batch end going out without a wait.
  void EndIfComplete();
  /// Both clears: every task gone and the engine idle; raises during a batch.
  void EmptyList();
  void CheckIndex(int ATaskIndex) const;
  /// Starts the first pending task; false when none is pending.
  bool StartNext();
  /// Ends a running or pending task and, with the last end, the batch; with AWait returns once the ends
  /// that are not held ran.
  void EndTask(int ATaskIndex, const TTerminateInfo& AInfo, bool AWait);
  /// Hands AInfo to a delivery thread of its own with the handler assigned now, delivering after AAfter.
  TDelivery& Deliver(const TTerminateInfo& AInfo, TDelivery* AAfter = nullptr);
  void WaitUntilDelivered(TDelivery& ADelivery);
  void StopWorker(int ATaskIndex);

  TObject FSender;
  std::unique_ptr<TAVProbe> FProbe;
  String FLastErrMsg;
  String FLoadFailure;
  bool FLoaded { false };
  std::vector<std::pair<String, String>> FAddTaskFailures;
  std::vector<std::pair<String, String>> FOutputFailures;
  std::vector<int> FNotAnswering;
  std::vector<TTask> FTasks;
  std::vector<std::unique_ptr<TWorker>> FWorkers;  // by task index, while the batch runs
  std::vector<TWorker*> FReporting;                 // the workers whose reports are being handled
  std::vector<std::unique_ptr<TWorker>> FRetired;   // ended, joined when no report is being handled
  std::vector<std::unique_ptr<TDelivery>> FDeliveries;
  std::vector<String> FCalls;
  std::mutex FCallsLock;
  String FHeldAdding;
  std::atomic<bool> FAddingHeld { false };
  TThreadPriority FThreadPriority { tpNormal };
  bool FPreview { false };
  int FThreadCount { 1 };
  int FOwed { 0 };  // tasks owed to the next run or the run under way (OweTask)
  bool FWorking { false };
  bool FTerminated { false };
  bool FStopRequested { false };  // no task starts until the next Start
  bool FHoldDeliveries { false };
};
