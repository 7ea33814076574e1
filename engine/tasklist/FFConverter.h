#pragma once
// The task-list component: converts a list of jobs, one or several at a time, and reports their progress
// and ends.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/probe/AVProbe.h"
#include "engine/tasklist/ConverterTypes.h"
#include "engine/libav/TFFBaseComponent.h"
#include "engine/tasklist/TFFmpegList.h"
#include "engine/tasklist/TOpenedTask.h"
#include "engine/tasklist/TProbedInputs.h"
#include "platform/base/FileCalls.h"
#include "platform/base/TCriticalSection.h"
#include "platform/base/TThread.h"

/// Keeps an ordered list of conversion tasks, each one job with its input and output files made from the
/// option records, and runs it: in thread mode up to N tasks at once, each on a worker of its own, every
/// finished task starting the next, and a task whose run has waited in one call to the file system for
/// StuckFileCallBound (a share that stopped answering) giving its place to the next meanwhile; in
/// synchronous mode one after another on the calling thread.
///
/// The list is built on the user-interface thread while the component is idle (a task whose input may be
/// slow to open is made on a worker, OpenTask, and taken in there, InsertTask); from Start until
/// ClearTasks every list operation raises "Cannot %s while working.", but JoinRun of a task owed to the run. Failed list operations answer by
/// result and keep the reason in LastErrMsg. Every task reports its end exactly once (OnTerminate), then
/// the whole run ends with OnTerminate of task index -1: in thread mode each on a short-lived thread of its
/// own, the whole-run event once every task's handler of the run returned; in synchronous mode on the
/// calling thread. A task whose worker cannot be made or started (the system out of threads or memory)
/// ends failed with the cause and the run goes on; a report for which no thread can be made is handed to
/// the user-interface thread instead (Queue), the whole-run report still after every task's: the run's
/// end always comes. Progress and preview events are handed to the user-interface thread, the task
/// waiting until the handler ran, while TriggerEventInMainThread is on. Destroying the component during a
/// run stops it and waits for every thread it started, those of abandoned tasks and the frees handed aside
/// too (see Stop and ClearTasks).
class TCustomFFConverter : public TFFBaseComponent {
public:
  using TProgressEvent = std::function<void(TObject* Sender, PProgressInfo AProgressInfo)>;
  using TTerminateEvent = std::function<void(TObject* Sender, const TTerminateInfo& ATerminateInfo)>;
  using TCustomHookEvent = std::function<void(TObject* Sender, PHookInfo AHookInfo)>;
  using TPreviewBitmapEvent = std::function<void(TObject* Sender, const TPreviewInfo& APreviewInfo)>;

  explicit TCustomFFConverter(TComponent* AOwner);
  ~TCustomFFConverter() override;

  /// Whether the transcoder's libraries are loaded; LoadAVLib loads them from APath (then the system),
  /// False with LastErrMsg on failure.
  bool AVLibLoaded() const;
  bool LoadAVLib(const String& APath);
  void UnloadAVLib();

  /// Adds a task converting AFileName, configured by AOptions (nullptr: defaults; an empty FileName in it
  /// is set to AFileName); returns its index, or -1 with LastErrMsg when the file cannot be opened or an
  /// option is refused (no task is left behind then). Without a forced format, start time, program or
  /// option text the task takes over the file AVProbe opened last when it is AFileName (the probe then
  /// describes the task's input), or a kept input of it (ClearTasks), instead of reading the file again.
  int AddTask(const String& AFileName, TInputOptions* AOptions = nullptr);
  /// The same with the record read from option text (see OptionText.h).
  int AddTask(const String& AFileName, const String& AExtOptions);
  /// Makes a task converting AFileName as AddTask does, but outside the list and on any thread, since
  /// opening the input reads the disk: the list takes it in later (InsertTask) on its own thread. A kept
  /// input of the unchanged file (ClearTasks) is taken over; the probe's file is not, the probe being the
  /// list thread's. The answer tells whether the input was opened, and why not.
  TOpenedTask OpenTask(const String& AFileName, TInputOptions* AOptions = nullptr);
  /// Appends ATask, made by OpenTask, reading no disk; returns its index, or -1 with LastErrMsg when its
  /// input was not opened.
  int InsertTask(TOpenedTask&& ATask);
  /// One task more is being made (OpenTask) for the next run, or for the run under way: the run does not
  /// end before that task joined it (JoinRun) or was given up (ForgoTask), unless it is stopped. Thread mode
  /// only; ClearTasks forgets what is owed.
  void OweTask();
  /// Takes in ATask, one owed (OweTask), reading no disk: appended to the list as InsertTask does, and
  /// during a run started at once when fewer of the run's tasks convert than it runs at once. Returns its
  /// index, or -1 with LastErrMsg when its input was not opened or when the run takes no task any more
  /// (stopped, or no task owed); the debt is settled either way.
  int JoinRun(TOpenedTask&& ATask);
  /// A task owed (OweTask) will not come: a run whose every task ended then ends.
  void ForgoTask();
  /// Adds another input to task ATaskIndex; False with LastErrMsg ("max input files %d reached" when it
  /// has CustomMaxFiles inputs). A bad index raises EListError.
  bool AddInputFile(int ATaskIndex, const String& AFileName, TInputOptions* AOptions = nullptr);
  bool AddInputFile(int ATaskIndex, const String& AFileName, const String& AExtOptions);
  /// Adds an output file to task ATaskIndex; False with LastErrMsg ("max output files %d reached" when it
  /// has CustomMaxFiles outputs). Nothing is written to disk before the run. A bad index raises EListError.
  bool SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions = nullptr);
  bool SetOutputFile(int ATaskIndex, const String& AFileName, const String& AExtOptions);
  /// Adds an output file to ATask, made by OpenTask, on any thread; False with the reason in ATask's Error,
  /// or when its input was not opened.
  bool SetOutputFile(TOpenedTask& ATask, const String& AFileName, TOutputOptions* AOptions = nullptr);
  /// Takes every task out of the list and makes the component idle again; during a run (until its end) it
  /// raises "Cannot ClearTasks while working.". With AKeepInputs the opened inputs of the tasks that never
  /// ran are kept, with those kept before and not taken since, until the list is started or cleared without
  /// keeping: a task added meanwhile for the same file, unchanged on disk, takes one over instead of opening
  /// and reading the file again. What closes files (the tasks, the inputs let go) is freed on a thread of
  /// its own (FreeAside), as by RemoveTask and Start: the calling thread never waits for a close.
  void ClearTasks(bool AKeepInputs = false);
  void Exchange(int ATaskIndex1, int ATaskIndex2);
  void RemoveTask(int ATaskIndex);

  /// Runs the list: AThreadCount > 0 in thread mode with at most that many tasks at once, returning at
  /// once; otherwise one task after another, returning when all ended. An empty list runs nothing and
  /// reports the run's end at once, as a run does.
  void Start(int AThreadCount);
  /// Starts no further task and stops every task, answering at once: the tasks end side by side, one never
  /// started reporting its end (Finished False) from a thread of its own, and the run's end report follows
  /// once every task's end was reported. Nothing waits on the calling thread. A stopped task whose run
  /// waits in a call to the file system that has lasted StopAnswerBound (a share that stopped answering)
  /// is abandoned: its end is reported for it, failed with "<file>: the file does not answer" (the file the
  /// call waits on, else the input), Abandoned set and UnansweredPath naming that file, its thread is left to return when it may, and what it reports later is ignored;
  /// nothing it wrote appears under an output's name afterwards (a run whose outputs had their names for
  /// good before reports its own end instead).
  void Stop();
  /// How long a stopped task's call to the file system may last before the task is abandoned.
  static constexpr std::chrono::milliseconds StopAnswerBound = StuckFileCallBound;
  /// Whether a thread of an abandoned task, or a free handed aside (FreeAside), still waits: destroying the
  /// component would wait for it.
  bool AbandonedThreadsWait();
  /// Holds every running task before its next packet, until Resume or Stop.
  void Pause();
  void Resume();

  /// The component's own probe, for the application's use.
  TAVProbe* AVProbe() const { return FAVProbe.get(); }
  /// The probe of input AFileIndex of task ATaskIndex, nullptr while that input has none. It shares the
  /// task's opened input, which the task's run closes: it describes the input until the list is started.
  /// A bad task index raises EListError, a bad file index std::out_of_range.
  TAVProbe* AVProbes(int ATaskIndex, int AFileIndex) const;
  const String& LastErrMsg() const { return FLastErrMsg; }
  int TasksCount() const { return FFFmpegList.Count(); }
  /// The most inputs and the most outputs of a task added from now on (1 to 512).
  int CustomMaxFiles() const { return FCustomMaxFiles; }
  void SetCustomMaxFiles(int Value) { FCustomMaxFiles = Value; }
  void* UserData() const { return FData; }
  void SetUserData(void* Value) { FData = Value; }
  /// The verbosity given to tasks added from now on.
  int Verbose() const { return FVerbose; }
  void SetVerbose(int Value) { FVerbose = Value; }
  /// True once the whole run ended.
  bool Terminated() const { return FTerminated; }
  /// True from Start until ClearTasks.
  bool Working() const { return FWorking; }

protected:
  void BeforeDestruction() override;
  const String& About() const { return FAbout; }
  void SetAbout(const String& Value) { FAbout = Value; }
  String Version() const { return "3.3"; }
  /// Milliseconds between progress events of a running task; 100 or less becomes 100.
  int ProgressInterval() const { return FProgressInterval; }
  void SetProgressInterval(int Value) { FProgressInterval = Value <= 100 ? 100 : Value; }
  TThreadPriority ThreadPriority() const { return FThreadPriority; }
  void SetThreadPriority(TThreadPriority Value) { FThreadPriority = Value; }
  bool TriggerEventInMainThread() const { return FTriggerEventInMainThread; }
  void SetTriggerEventInMainThread(bool Value) { FTriggerEventInMainThread = Value; }
  /// Whether tasks show what they encode in a preview window of their own; also switches running tasks
  /// (switching it off closes their windows).
  bool Preview() const { return FPreview; }
  void SetPreview(bool Value);
  /// Whether tasks hand what they encode to OnPreviewBitmap (which then replaces the window); also
  /// switches running tasks.
  bool PreviewBitmap() const { return FPreviewBitmap; }
  void SetPreviewBitmap(bool Value);

  /// On the task's thread, never handed over, with the bitmap's canvas locked.
  TCustomHookEvent OnCustomHook;
  TPreviewBitmapEvent OnPreviewBitmap;
  TProgressEvent OnProgress;
  TTerminateEvent OnTerminate;

  /// The tasks' reports, installed on every task the component adds.
  virtual void DoCustomHook(TFFmpeg* ATask, TBitmap* ABitmap, int AFrameNumber, Int64 APTS, bool& AUpdate, bool& AStopHook);
  virtual void DoPreviewBitmap(TFFmpeg* ATask, TBitmap* ABitmap, int AFrameNumber, Int64 APTS);
  virtual void DoProgress(TFFmpeg* ATask, int AFileIndex, int AFrameNumber, int AFPS, float AQuality, float ABitRate,
                          Int64 ACurrentSize, Int64 ACurrentDuration, Int64 ATotalDuration);
  /// A task's end; nullptr raises the whole run's end.
  virtual void DoTerminate(TFFmpeg* ATask);

  /// Raises "Cannot %s while working." with AOperation from Start until ClearTasks.
  void CheckWorking(const String& AOperation);
  /// Installs the component's reports on ATask and appends it; returns its index.
  int AppendTask(std::unique_ptr<TFFmpeg> ATask);
  /// JoinRun of ATask, whose input was opened: appended when a task is owed and the run has not ended, and
  /// started at once during a run that has a place for it; -1 with LastErrMsg, ATask freed aside, otherwise.
  int JoinTask(std::unique_ptr<TFFmpeg> ATask);
  /// Starts AThread, a task's worker or a delivery thread, unless it runs already; raises when no thread
  /// can be made (EThread, std::bad_alloc).
  virtual void StartThread(TThread& AThread);

private:
  class TDoTerminateThread;
  class TStopWatch;
  class TRunWatch;

  TFFmpeg* Task(int AIndex) const { return FFFmpegList.Items(AIndex); }
  /// Readies ATask, new, and opens AFileName as its first input (AProbed taken over when given); false with
  /// the reason in AError.
  bool OpenFirstInput(TFFmpeg& ATask, const String& AFileName, TInputOptions* AOptions, AVFormatContext* AProbed,
                      String& AError);
  /// Adds output AFileName to ATask; false with the reason in AError.
  bool AddOutput(TFFmpeg& ATask, const String& AFileName, TOutputOptions* AOptions, String& AError);
  /// Opens AFileName as ATask's next input; AProbed, when given, is taken over instead (see AddTask).
  bool OpenInput(TFFmpeg& ATask, const String& AFileName, TInputOptions* AOptions, AVFormatContext* AProbed = nullptr);
  /// The opened file AddTask of AFileName with AOptions takes over, handed over; nullptr when none.
  AVFormatContext* ProbedInput(const String& AFileName, const TInputOptions* AOptions);
  /// ATask is about to be freed: the component's probe, when it describes the input ATask took over from
  /// it, lets go of it.
  void LetProbeGo(const TFFmpeg* ATask);
  void StartNextTask();
  /// Under FTerminateLock: ends the run (or a Stop of a list never started) when every task of the list
  /// ended and none is owed or pending.
  void EndIfComplete();
  /// Under FTerminateLock: runs ATask on a worker of its own, or ends it failed when none can be started.
  void StartWorker(TFFmpeg& ATask);
  /// Under FTerminateLock: counts ATask's end, then ends the run or starts the next task.
  void CountEnd(TFFmpeg* ATask);
  void DoAllTerminated();
  /// Under FTerminateLock: delivers a task's end AInfo on a thread of its own, else through the
  /// user-interface thread.
  void DeliverTaskEnd(const TTerminateInfo& AInfo);
  /// Under FTerminateLock: delivers the run's end once the tasks' ends under way were delivered (the last
  /// of them delivers it), on a thread of its own, else through the user-interface thread.
  void DeliverRunEnd(const TTerminateInfo& AInfo);
  /// Under FTerminateLock: starts a delivery thread for AInfo with the handler assigned now; false when
  /// none could be made.
  bool StartDeliveryThread(const TTerminateInfo& AInfo);
  /// Hands the delivery of AInfo to the user-interface thread; dropped when the component is gone by then.
  void QueueDelivery(const TTerminateInfo& AInfo);
  /// Calls AHandler with AInfo; a task's end then counts as delivered, and the last one under way delivers
  /// the run's ends left to it. The handler's exception is raised again afterwards.
  void Deliver(const TTerminateEvent& AHandler, const TTerminateInfo& AInfo);
  void JoinDeliveryThreads();
  /// Stops the run, waits until every task's end was counted, frees the tasks (joining their threads) and
  /// joins the delivery threads.
  void StopAndRelease();
  using TClock = std::chrono::steady_clock;
  /// After a Stop: abandons every task whose run has waited in the file system for StopAnswerBound.
  /// Answers when a task's wait under way reaches the bound (time_point::max() for none); none once the
  /// run has ended.
  std::optional<TClock::time_point> AbandonUnanswering();
  /// During a run in thread mode: every running task whose run has waited in one call to the file system
  /// for StuckFileCallBound gives its place to the next pending task, once. Answers when the next wait under
  /// way can reach the bound; none once the run has ended or was stopped.
  std::optional<TClock::time_point> YieldUnanswering();
  /// Under FTerminateLock: leaves ATask's run to itself and reports its end for it, failed as not
  /// answering (or as its run ended, where its outputs already had their names), and counts it.
  /// AWaitedOn: the path the task's stuck call waits on, "" when its mark names none.
  void Abandon(TFFmpeg& ATask, int AIndex, const String& AWaitedOn);
  /// Frees ATasks on a thread of its own, but for the abandoned ones whose thread still waits, which are
  /// kept until it returned.
  void FreeTasks(std::vector<std::unique_ptr<TFFmpeg>> ATasks);

  String FAbout;
  String FLastErrMsg;
  void* FData { nullptr };
  int FCustomMaxFiles { 20 };
  bool FPreview { false };
  bool FPreviewBitmap { false };
  std::atomic<int> FProgressInterval { 500 };
  std::atomic<TThreadPriority> FThreadPriority { tpNormal };
  std::atomic<bool> FTriggerEventInMainThread { true };
  int FVerbose { 1 };
  int FSimultaneousTasks { 1 };  // tasks the current run converts at once
  int FOwedTasks { 0 };  // tasks owed to the next run or the run under way (OweTask), under FTerminateLock
  THookInfo FHookInfo;
  TCriticalSection FHookLock;
  TCriticalSection FPreviewLock;   // preview events called directly on the workers, one at a time
  TCriticalSection FProgressLock;  // progress events called directly on the workers, one at a time
  TCriticalSection FTerminateLock;  // run counters, the list's changes, the start of tasks, the deliveries
  std::unique_ptr<TAVProbe> FAVProbe;
  const TFFmpeg* FProbeLentTo { nullptr };       // the task that took over the probe's file, which the probe describes
  AVFormatContext* FLentContext { nullptr };     // that file
  TProbedInputs FProbedInputs;
  TFFmpegList FFFmpegList;
  std::atomic<int> FCompleteTasks { 0 };
  std::atomic<int> FCurrentTask { -1 };
  std::atomic<int> FPendingTasks { 0 };
  std::atomic<bool> FTerminated { false };
  std::atomic<bool> FThreadMode { false };
  std::atomic<bool> FWorking { false };
  std::atomic<bool> FStopRequested { false };  // no task starts until the next Start
  std::vector<std::shared_ptr<TDoTerminateThread>> FDeliveryThreads;
  std::unique_ptr<TStopWatch> FStopWatch;  // from a Stop until the run's end
  std::unique_ptr<TRunWatch> FRunWatch;    // from a thread mode run's start until its end
  std::set<const TFFmpeg*> FYielded;       // running tasks that gave their place up (YieldUnanswering), not ended
  std::vector<std::unique_ptr<TFFmpeg>> FAbandoned;  // out of the list, their threads still waiting
  int FDeliveriesUnderway { 0 };  // task ends on delivery threads not yet delivered
  struct TOwedRunEnd {
    TTerminateEvent Handler;
    TTerminateInfo Info;
  };
  std::vector<TOwedRunEnd> FOwedRunEnds;  // run ends waiting for the tasks' ends on their way
  /// Queued deliveries hold it weakly: one served after the component went delivers nothing.
  std::shared_ptr<TCustomFFConverter*> FAlive { std::make_shared<TCustomFFConverter*>(this) };
};

/// The task-list component with its settings and events for forms.
class TFFConverter : public TCustomFFConverter {
public:
  using TCustomFFConverter::TCustomFFConverter;

  using TCustomFFConverter::About;
  using TCustomFFConverter::OnCustomHook;
  using TCustomFFConverter::OnPreviewBitmap;
  using TCustomFFConverter::OnProgress;
  using TCustomFFConverter::OnTerminate;
  using TCustomFFConverter::Preview;
  using TCustomFFConverter::PreviewBitmap;
  using TCustomFFConverter::ProgressInterval;
  using TCustomFFConverter::SetAbout;
  using TCustomFFConverter::SetPreview;
  using TCustomFFConverter::SetPreviewBitmap;
  using TCustomFFConverter::SetProgressInterval;
  using TCustomFFConverter::SetThreadPriority;
  using TCustomFFConverter::SetTriggerEventInMainThread;
  using TCustomFFConverter::ThreadPriority;
  using TCustomFFConverter::TriggerEventInMainThread;
  using TCustomFFConverter::Version;
};
