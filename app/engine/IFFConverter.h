#pragma once
// What the converter's windows use of the task-list component, behind an interface so that the front end
// runs on the real engine in the program and on a scripted one in its tests.
#include <functional>

#include "engine/probe/AVProbe.h"
#include "engine/tasklist/ConverterTypes.h"
#include "engine/tasklist/TInputOptions.h"
#include "engine/tasklist/TOutputOptions.h"
#include "platform/base/TThread.h"

class TObject;

/// The main window's conversion engine (`FFConverter`): a list of tasks built while idle, run by Start,
/// reporting progress and ends through the three events. An event member is read each time before it is
/// raised, so clearing it detaches the handler; a task end already handed to its delivery thread keeps the
/// handler it was given. From Start until ClearTasks the list operations raise "Cannot %s while working.".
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
  /// Adds an output to task ATaskIndex; False with LastErrMsg. A bad index raises EListError.
  virtual bool SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) = 0;
  /// Deletes task ATaskIndex; later tasks move down by one. A bad index raises EListError.
  virtual void RemoveTask(int ATaskIndex) = 0;
  /// Frees every task and ends the working state; raises "Cannot ClearTasks while working." during a run.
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
