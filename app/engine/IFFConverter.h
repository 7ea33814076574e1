#pragma once
// What the converter's windows use of the task-list component, behind an interface so that the front end
// runs on the real engine in the program and on a scripted one in its tests.
#include <functional>
#include <memory>

#include "engine/probe/AVProbe.h"
#include "engine/tasklist/ConverterTypes.h"
#include "engine/tasklist/TInputOptions.h"
#include "engine/tasklist/TOutputOptions.h"
#include "platform/base/TThread.h"

class TObject;

/// A task of one input and one output made off the engine's list (IFFConverter::PrepareTask), on any
/// thread, for the list to take in on the user-interface thread (InsertTask).
struct TPreparedTask {
  /// What the engine made; one never taken in is freed on a thread of its own (its files may be on a share
  /// that stopped answering).
  class TMade {
  public:
    virtual ~TMade() = default;
  };
  /// The output file it writes, as given.
  String OutputFile;
  /// Why the input could not be opened; "" when it was.
  String InputError;
  /// Why the output could not be added to the opened input; "" when it was, or when the input failed.
  String OutputError;
  std::unique_ptr<TMade> Made;

  /// Both files were taken: the list can take the task in.
  bool Ready() const { return InputError.empty() && OutputError.empty() && Made; }
};

/// The main window's conversion engine (`FFConverter`): a list of tasks built while idle, run by Start,
/// reporting progress and ends through the three events. An event member is read each time before it is
/// raised, so clearing it detaches the handler; a task end already handed to its delivery thread keeps the
/// handler it was given. From Start until ClearTasks the list operations raise "Cannot %s while working.",
/// but JoinRun of a task owed to the run (OweTask).
class IFFConverter {
public:
  using TProgressEvent = std::function<void(TObject* Sender, PProgressInfo AProgressInfo)>;
  using TTerminateEvent = std::function<void(TObject* Sender, const TTerminateInfo& ATerminateInfo)>;
  using TCustomHookEvent = std::function<void(TObject* Sender, PHookInfo AHookInfo)>;

  virtual ~IFFConverter() = default;

  virtual bool AVLibLoaded() const = 0;
  /// Loads the transcoder's libraries from APath, then the system's; False with LastErrMsg on failure.
  virtual bool LoadAVLib(const String& APath) = 0;
  virtual String LastErrMsg() const = 0;

  /// The engine's own probe, used by the add commands to open each input before its task is made.
  virtual TAVProbe* AVProbe() = 0;
  /// Appends a task for AFileName; its index, or -1 with LastErrMsg. A task for the file AVProbe opened
  /// last takes the probe's opened file over (the probe then describes the task's input) instead of
  /// reading it again.
  virtual int AddTask(const String& AFileName, TInputOptions* AOptions) = 0;
  /// AddTask and SetOutputFile of AOutputFile made off the list, for a worker: the engine opens the input
  /// here, which may wait on a share that stopped answering, and keeps the task out of the list, which
  /// this call never touches. The option records get the file names as those two calls give them.
  virtual TPreparedTask PrepareTask(const String& AFileName, TInputOptions* AInput, const String& AOutputFile,
                                    TOutputOptions* AOutput) = 0;
  /// Appends a task PrepareTask made, reading no disk; its index, or -1 with nothing appended when it is
  /// not ready (its errors tell why). From Start until ClearTasks it raises "Cannot InsertTask while
  /// working.".
  virtual int InsertTask(TPreparedTask&& ATask) = 0;
  /// One task more is being prepared (PrepareTask) for the next run or the run under way: the run does not
  /// end before it joined (JoinRun) or was given up (ForgoTask), unless the run is stopped. ClearTasks
  /// forgets what is owed.
  virtual void OweTask() = 0;
  /// Takes in a task owed, prepared by PrepareTask, reading no disk: appended as InsertTask appends, also
  /// during a run, which starts it as soon as it has a place for it. Its index, or -1 with nothing appended
  /// when it is not ready or the run takes no task any more (stopped); the debt is settled either way.
  virtual int JoinRun(TPreparedTask&& ATask) = 0;
  /// A task owed will not come: a run whose every task ended then ends.
  virtual void ForgoTask() = 0;
  /// Adds an output to task ATaskIndex; False with LastErrMsg. A bad index raises EListError.
  virtual bool SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) = 0;
  /// Deletes task ATaskIndex; later tasks move down by one. A bad index raises EListError.
  virtual void RemoveTask(int ATaskIndex) = 0;
  /// Frees every task and ends the working state; raises "Cannot ClearTasks while working." during a run.
  /// Like RemoveTask it never waits for a close: what holds files is freed on a thread of its own.
  virtual void ClearTasks() = 0;
  /// As ClearTasks, keeping the opened inputs of the tasks that never ran, with those kept before and not
  /// taken since, until the list is started or cleared by ClearTasks: a task added meanwhile for the same
  /// unchanged file takes one over instead of reading the file again, so a list built anew from its rows
  /// costs no second reading of every file.
  virtual void ClearTasksKeepingInputs() = 0;
  virtual int TasksCount() const = 0;

  virtual TThreadPriority ThreadPriority() const = 0;
  virtual void SetThreadPriority(TThreadPriority Value) = 0;
  /// The engine's live preview of conversions, switched at once for every task.
  virtual bool Preview() const = 0;
  virtual void SetPreview(bool Value) = 0;

  /// AThreadCount > 0: up to that many tasks at once on worker threads, returning at once.
  virtual void Start(int AThreadCount) = 0;
  /// Stops every task and answers at once: the batch end (OnTerminate, TaskIndex -1) follows once every
  /// task of the run has reported its end. A task that does not answer (its run waits in a share that
  /// stopped answering) is abandoned within about a second: its end comes failed, with Abandoned set, and
  /// nothing of it comes later.
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;

  /// Raised on the user-interface thread (a blocking hand-over) at most about every 500 ms per task.
  TProgressEvent OnProgress;
  /// Raised once per task and once for the whole batch (TaskIndex -1, always last), on a short-lived thread
  /// of the engine's, or on the user-interface thread when the system has no thread for it.
  TTerminateEvent OnTerminate;
  TCustomHookEvent OnCustomHook;
};
