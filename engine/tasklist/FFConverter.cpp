#include "engine/tasklist/FFConverter.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/MyUtils.h"
#include "engine/libav/TServingLock.h"
#include "engine/task/TConvertThread.h"
#include "engine/tasklist/FreeAside.h"
#include "engine/tasklist/OptionText.h"
#include "engine/tasklist/OptionTranslation.h"
#include "engine/tasklist/TOutputOptionsTranslation.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"

namespace {

/// The tasks whose event handlers run on this thread, innermost last: a Stop called from such a handler
/// cannot wait for those tasks, which wait for the handler.
thread_local std::vector<const TFFmpeg*> HandlerTasks;

class THandlerScope {
public:
  explicit THandlerScope(const TFFmpeg* ATask) { HandlerTasks.push_back(ATask); }
  ~THandlerScope() { HandlerTasks.pop_back(); }
  THandlerScope(const THandlerScope&) = delete;
  THandlerScope& operator=(const THandlerScope&) = delete;
};

bool InsideHandlerOf(const TFFmpeg* ATask) { return std::ranges::find(HandlerTasks, ATask) != HandlerTasks.end(); }

/// How ATask, task AIndex of the list, ended, as its run tells it.
TTerminateInfo EndOf(const TFFmpeg& ATask, int AIndex) {
  return { AIndex, ATask.Finished(), ATask.FatalException(), ATask.FatalMessage(), ATask.PublishedFileName() };
}

/// Whether an input of these options is opened as a probe opens a file: no forced format, start time,
/// program or option text.
bool OpenedPlainly(const TInputOptions* AOptions) {
  return !AOptions || (AOptions->FileFormat.empty() && AOptions->ExtOptions.empty() &&
                       AOptions->TimeStart == AV_NOPTS_VALUE && AOptions->ProgramID < 0);
}

}  // namespace

/// Delivers one end report (its own copy) on a thread of its own; a task's end then tells the component it
/// was delivered.
class TCustomFFConverter::TDoTerminateThread : public TThread {
public:
  TDoTerminateThread(TCustomFFConverter& AOwner, TTerminateEvent AOnTerminate, const TTerminateInfo& ATerminateInfo)
      : FOwner(AOwner), FOnTerminate(std::move(AOnTerminate)), FTerminateInfo(ATerminateInfo) {}
  ~TDoTerminateThread() override { TerminateAndWait(); }

protected:
  void Execute() override { FOwner.Deliver(FOnTerminate, FTerminateInfo); }

private:
  TCustomFFConverter& FOwner;
  TTerminateEvent FOnTerminate;
  TTerminateInfo FTerminateInfo;
};

/// From a Stop until the run's end, abandons the stopped tasks that wait in the file system for
/// StopAnswerBound; it wakes when a call to the file system begins and when one under way reaches the bound.
class TCustomFFConverter::TStopWatch : public TThread {
public:
  explicit TStopWatch(TCustomFFConverter& AOwner) : FOwner(AOwner) {}
  ~TStopWatch() override {
    Terminate();
    WakeFileCallWatchers();
    TerminateAndWait();
  }

protected:
  void Execute() override {
    for (;;) {
      // Read before the look at the calls under way: a call beginning after the look changes it.
      const Cardinal Seen = FileCallChanges();
      if (Terminated()) return;
      const std::optional<TClock::time_point> Next = FOwner.AbandonUnanswering();
      if (!Next) return;
      WaitForFileCallChange(Seen, *Next);
    }
  }

private:
  TCustomFFConverter& FOwner;
};

/// From a run's start in thread mode until its end, lets a running task stuck in the file system give its
/// place up (YieldUnanswering); it looks again when a wait under way can reach the bound, and at least once
/// a bound.
class TCustomFFConverter::TRunWatch : public TThread {
public:
  explicit TRunWatch(TCustomFFConverter& AOwner) : FOwner(AOwner) {}
  ~TRunWatch() override {
    {
      std::lock_guard Guard(FLock);
      FEnd = true;
    }
    FWake.notify_all();
    TerminateAndWait();
  }

protected:
  void Execute() override {
    for (;;) {
      const std::optional<TClock::time_point> Next = FOwner.YieldUnanswering();
      std::unique_lock Guard(FLock);
      if (!Next || FWake.wait_until(Guard, *Next, [this] { return FEnd; })) return;
    }
  }

private:
  TCustomFFConverter& FOwner;
  std::mutex FLock;
  std::condition_variable FWake;
  bool FEnd { false };
};

TCustomFFConverter::TCustomFFConverter(TComponent* AOwner)
    : TFFBaseComponent(AOwner), FAVProbe(std::make_unique<TAVProbe>(nullptr)) {}

TCustomFFConverter::~TCustomFFConverter() { StopAndRelease(); }

void TCustomFFConverter::BeforeDestruction() {
  // Deleted: the threads stop while the object is whole, so none reaches it halfway through its destructors.
  StopAndRelease();
  TFFBaseComponent::BeforeDestruction();
}

void TCustomFFConverter::StopAndRelease() {
  // Nothing the component owns may go while a thread it started can still reach it: the run is stopped
  // first, the tasks are freed (joining their threads), then the threads that deliver end reports are
  // joined; the locks go last, with the members.
  if (FWorking && !FTerminated) {
    Stop();
    WaitServing([this] {
      for (int I = 0; I < TasksCount(); ++I)
        if (!Task(I)->EndCounted && !InsideHandlerOf(Task(I))) return false;
      return true;
    });
  }
  FStopWatch.reset();
  FRunWatch.reset();
  std::vector<std::unique_ptr<TFFmpeg>> Tasks;
  {
    TServingLock Lock(FTerminateLock);
    Tasks = FFFmpegList.ExtractAll();
  }
  for (const auto& Freed : Tasks) LetProbeGo(Freed.get());
  Tasks.clear();
  FAbandoned.clear();
  FProbedInputs.Clear();
  WaitForFreesAside();
  JoinDeliveryThreads();
}

bool TCustomFFConverter::AbandonedThreadsWait() {
  if (FreesAside() > 0) return true;
  const auto Waits = [](const TFFmpeg& ATask) { return ATask.Abandoned && !ATask.Worker->Finished(); };
  if (std::ranges::any_of(FAbandoned, [&](const auto& ATask) { return Waits(*ATask); })) return true;
  TServingLock Lock(FTerminateLock);
  for (int I = 0; I < TasksCount(); ++I)
    if (Waits(*Task(I))) return true;
  return false;
}

void TCustomFFConverter::FreeTasks(std::vector<std::unique_ptr<TFFmpeg>> ATasks) {
  // Freeing a task waits for its thread: one that waits in a share that stopped answering is kept until it
  // returned. The others go on a thread of their own, since closing a task's files may wait on such a share.
  const auto Returned = [](const std::unique_ptr<TFFmpeg>& ATask) {
    return !ATask->Abandoned || !ATask->Worker || ATask->Worker->Finished();
  };
  std::vector<std::unique_ptr<TFFmpeg>> Freed;
  for (auto& Abandoned : FAbandoned)
    if (Returned(Abandoned)) Freed.push_back(std::move(Abandoned));
  std::erase(FAbandoned, nullptr);
  for (auto& Task : ATasks) (Returned(Task) ? Freed : FAbandoned).push_back(std::move(Task));
  if (Freed.empty()) return;
  FreeAside([Tasks = std::make_shared<std::vector<std::unique_ptr<TFFmpeg>>>(std::move(Freed))] { Tasks->clear(); });
}

bool TCustomFFConverter::AVLibLoaded() const { return FFLoader.Loaded(TranscoderLibraries); }

bool TCustomFFConverter::LoadAVLib(const String& APath) { return ::LoadAVLib(APath, TranscoderLibraries, FLastErrMsg); }

void TCustomFFConverter::UnloadAVLib() { FFLoader.Unload(TranscoderLibraries); }

int TCustomFFConverter::AddTask(const String& AFileName, TInputOptions* AOptions) {
  CheckWorking("AddTask");
  auto NewTask = std::make_unique<TFFmpeg>(FCustomMaxFiles);
  if (!AVLibLoaded()) {
    FLastErrMsg = "libav not loaded.";
    return -1;
  }
  AVFormatContext* Probed = ProbedInput(AFileName, AOptions);
  // The probe's file was handed over: the probe describes the task's input or nothing.
  const bool Lent = Probed && Probed == FAVProbe->FileHandle();
  if (!OpenFirstInput(*NewTask, AFileName, AOptions, Probed, FLastErrMsg)) {
    if (Lent) FAVProbe->CloseFile();
    return -1;
  }
  if (Lent) {
    FAVProbe->SetFileHandle(NewTask->InputContext(0));
    FProbeLentTo = NewTask.get();
    FLentContext = NewTask->InputContext(0);
  }
  return AppendTask(std::move(NewTask));
}

TOpenedTask TCustomFFConverter::OpenTask(const String& AFileName, TInputOptions* AOptions) {
  TOpenedTask Opened;
  auto NewTask = std::make_unique<TFFmpeg>(FCustomMaxFiles);
  if (!AVLibLoaded()) {
    Opened.FError = "libav not loaded.";
    return Opened;
  }
  AVFormatContext* Kept = OpenedPlainly(AOptions) ? FProbedInputs.Take(AFileName) : nullptr;
  if (OpenFirstInput(*NewTask, AFileName, AOptions, Kept, Opened.FError)) Opened.FTask = std::move(NewTask);
  return Opened;
}

int TCustomFFConverter::InsertTask(TOpenedTask&& ATask) {
  CheckWorking("InsertTask");
  if (!ATask.Opened()) {
    FLastErrMsg = ATask.Error();
    return -1;
  }
  return AppendTask(std::move(ATask.FTask));
}

void TCustomFFConverter::OweTask() {
  TServingLock Lock(FTerminateLock);
  // A run that ended, or was stopped, takes no task any more; the next one may be owed any.
  if (!FWorking || (!FTerminated && !FStopRequested)) ++FOwedTasks;
}

int TCustomFFConverter::JoinRun(TOpenedTask&& ATask) {
  TServingLock Lock(FTerminateLock);
  if (!ATask.Opened()) {
    ForgoTask();
    FLastErrMsg = ATask.Error();
    return -1;
  }
  return JoinTask(std::move(ATask.FTask));
}

int TCustomFFConverter::JoinTask(std::unique_ptr<TFFmpeg> ATask) {
  // One hold of the lock: no end of another task may end the run between the debt's settling and the join.
  TServingLock Lock(FTerminateLock);
  if (FOwedTasks <= 0 || FTerminated) {
    FLastErrMsg = "The run takes no more tasks.";
    std::vector<std::unique_ptr<TFFmpeg>> Refused;
    Refused.push_back(std::move(ATask));
    FreeTasks(std::move(Refused));
    return -1;
  }
  --FOwedTasks;
  const int Index = AppendTask(std::move(ATask));
  if (!FWorking) return Index;
  ++FPendingTasks;
  // The tasks started and not yet counted convert now, but for those that gave their place up: a place
  // left free goes to this one.
  if (FCurrentTask - FCompleteTasks - int(FYielded.size()) < FSimultaneousTasks) StartNextTask();
  return Index;
}

void TCustomFFConverter::ForgoTask() {
  TServingLock Lock(FTerminateLock);
  if (FOwedTasks <= 0) return;
  --FOwedTasks;
  if (FWorking) EndIfComplete();
}

void TCustomFFConverter::EndIfComplete() {
  if (!FTerminated && FOwedTasks == 0 && FPendingTasks < 1 && FCompleteTasks >= TasksCount()) DoAllTerminated();
}

bool TCustomFFConverter::OpenFirstInput(TFFmpeg& ATask, const String& AFileName, TInputOptions* AOptions,
                                        AVFormatContext* AProbed, String& AError) {
  try {
    ATask.ResetTask();
    ATask.ApplyOption("v", IntToStr(FVerbose));
    if (!OpenInput(ATask, AFileName, AOptions, AProbed)) {
      AError = ATask.LastErrMsg();
      return false;
    }
  } catch (const std::exception& E) {
    AError = E.what();
    return false;
  }
  ATask.InputStamp = TFileStamp::Of(AFileName);
  ATask.InputName = AFileName;
  return true;
}

AVFormatContext* TCustomFFConverter::ProbedInput(const String& AFileName, const TInputOptions* AOptions) {
  if (!OpenedPlainly(AOptions)) return nullptr;
  if (AVFormatContext* Own = FAVProbe->HandOverFile(AFileName)) return Own;
  return FProbedInputs.Take(AFileName);
}

void TCustomFFConverter::LetProbeGo(const TFFmpeg* ATask) {
  if (!ATask || ATask != FProbeLentTo) return;
  if (FAVProbe->FileHandle() == FLentContext) FAVProbe->CloseFile();
  FProbeLentTo = nullptr;
  FLentContext = nullptr;
}

int TCustomFFConverter::AddTask(const String& AFileName, const String& AExtOptions) {
  TInputOptions Options = InputOptionsFromText(AExtOptions);
  return AddTask(AFileName, &Options);
}

bool TCustomFFConverter::AddInputFile(int ATaskIndex, const String& AFileName, TInputOptions* AOptions) {
  CheckWorking("AddInputFile");
  TFFmpeg* Target = Task(ATaskIndex);
  if (Target->nb_input_files() >= Target->MaxFiles()) {
    FLastErrMsg = Format("max input files %d reached", Target->MaxFiles());
    return false;
  }
  const int Index = Target->nb_input_files();
  try {
    if (!AOptions) Target->ResetInputOptions(Index);
    if (OpenInput(*Target, AFileName, AOptions)) return true;
    Target->ResetInputOptions(Index);
    FLastErrMsg = Target->LastErrMsg();
  } catch (const std::exception& E) {
    FLastErrMsg = E.what();
  }
  return false;
}

bool TCustomFFConverter::AddInputFile(int ATaskIndex, const String& AFileName, const String& AExtOptions) {
  TInputOptions Options = InputOptionsFromText(AExtOptions);
  return AddInputFile(ATaskIndex, AFileName, &Options);
}

bool TCustomFFConverter::SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) {
  CheckWorking("SetOutputFile");
  return AddOutput(*Task(ATaskIndex), AFileName, AOptions, FLastErrMsg);
}

bool TCustomFFConverter::SetOutputFile(TOpenedTask& ATask, const String& AFileName, TOutputOptions* AOptions) {
  return ATask.Opened() && AddOutput(*ATask.FTask, AFileName, AOptions, ATask.FError);
}

bool TCustomFFConverter::AddOutput(TFFmpeg& ATask, const String& AFileName, TOutputOptions* AOptions, String& AError) {
  TFFmpeg* Target = &ATask;
  if (Target->nb_output_files() >= Target->MaxFiles()) {
    AError = Format("max output files %d reached", Target->MaxFiles());
    return false;
  }
  const int Index = Target->nb_output_files();
  try {
    std::optional<TOutputOptionsTranslation> Translation;
    if (AOptions) {
      if (AOptions->FileName.empty()) AOptions->FileName = AFileName;
      Target->SetOutputOptions(Index, *AOptions);
      Translation.emplace(*Target, *Target->OutputOptions(Index));
      Translation->ApplyBeforeOpen();
      if (AOptions->CustomHook)
        Target->OnCustomHook = [this, Target](TObject*, TBitmap* ABitmap, int AFrameNumber, Int64 APTS, bool& AUpdate,
                                              bool& AStopHook) {
          DoCustomHook(Target, ABitmap, AFrameNumber, APTS, AUpdate, AStopHook);
        };
    } else {
      Target->ResetOutputOptions(Index);
    }
    if (AOptions) Target->SetPublishRule(AOptions->Publishing);
    if (Target->OpenOutputFile(AFileName, AOptions && AOptions->Join) > 0) {
      if (Translation) Translation->AddNewStreams();
      return true;
    }
    Target->ResetOutputOptions(Index);
    AError = Target->LastErrMsg();
  } catch (const std::exception& E) {
    AError = E.what();
  }
  return false;
}

bool TCustomFFConverter::SetOutputFile(int ATaskIndex, const String& AFileName, const String& AExtOptions) {
  TOutputOptions Options = OutputOptionsFromText(AExtOptions);
  return SetOutputFile(ATaskIndex, AFileName, &Options);
}

void TCustomFFConverter::ClearTasks(bool AKeepInputs) {
  if (FWorking && !FTerminated) throw Exception("Cannot ClearTasks while working.");
  // Freed after the lock is left: freeing a task waits for its threads, which may need the lock.
  std::vector<std::unique_ptr<TFFmpeg>> Tasks;
  {
    TServingLock Lock(FTerminateLock);
    Tasks = FFFmpegList.ExtractAll();
    FCompleteTasks = 0;
    FCurrentTask = -1;
    FPendingTasks = 0;
    FTerminated = false;
    FThreadMode = false;
    FWorking = false;
    FOwedTasks = 0;
    FYielded.clear();
  }
  // Inputs kept by an earlier clear and not taken since stay too: a build stopped half way leaves the
  // rows it did not reach with theirs.
  if (!AKeepInputs) FProbedInputs.Clear();
  for (const auto& Freed : Tasks) {
    LetProbeGo(Freed.get());
    if (AKeepInputs && OpenedPlainly(Freed->InputOptions(0)))
      if (AVFormatContext* Parked = Freed->ReleaseParkedInput()) FProbedInputs.Keep(Freed->InputStamp, Parked);
  }
  FreeTasks(std::move(Tasks));
  FLastErrMsg.clear();
}

void TCustomFFConverter::Exchange(int ATaskIndex1, int ATaskIndex2) {
  CheckWorking("Exchange");
  TServingLock Lock(FTerminateLock);
  FFFmpegList.Exchange(ATaskIndex1, ATaskIndex2);
}

void TCustomFFConverter::RemoveTask(int ATaskIndex) {
  CheckWorking("RemoveTask");
  std::vector<std::unique_ptr<TFFmpeg>> Removed;
  {
    TServingLock Lock(FTerminateLock);
    Removed.push_back(FFFmpegList.Extract(ATaskIndex));
  }
  LetProbeGo(Removed.back().get());
  FreeTasks(std::move(Removed));
}

void TCustomFFConverter::Start(int AThreadCount) {
  CheckWorking("StartTask");
  FProbedInputs.Clear();
  FRunWatch.reset();
  {
    TServingLock Lock(FTerminateLock);
    FCompleteTasks = 0;
    FCurrentTask = 0;
    FPendingTasks = TasksCount();
    FTerminated = false;
    FThreadMode = AThreadCount > 0;
    if (!FThreadMode) FOwedTasks = 0;
    FSimultaneousTasks = FThreadMode ? std::max(1, std::min(AThreadCount, TasksCount() + FOwedTasks)) : 1;
    FWorking = true;
    FStopRequested = false;
    FYielded.clear();
    // A run with nothing to run still ends, so whoever waits for the run's end is never left waiting.
    if (TasksCount() == 0 && FOwedTasks == 0) return DoAllTerminated();
  }
  if (FThreadMode) {
    // Without a thread for the watch the run still runs, each task holding its place until it ends.
    try {
      FRunWatch = std::make_unique<TRunWatch>(*this);
      FRunWatch->Start();
    } catch (...) {
      FRunWatch.reset();
    }
  }
  while (FPendingTasks > 0) {
    StartNextTask();
    if (FThreadMode && --AThreadCount == 0) break;
  }
}

void TCustomFFConverter::Stop() {
  FStopRequested = true;
  // Under the lock no task is half way through its start: each one runs, ended, or never started.
  TServingLock Lock(FTerminateLock);
  FPendingTasks = 0;
  // No task owed comes any more: a run that waited only for those ends now.
  if (std::exchange(FOwedTasks, 0) > 0 && FWorking) EndIfComplete();
  if (FWorking && !FTerminated && (!FStopWatch || FStopWatch->Finished())) {
    // Without a thread for the watch the run still ends, once every task answered.
    try {
      FStopWatch = std::make_unique<TStopWatch>(*this);
      FStopWatch->Start();
    } catch (...) {
    }
  }
  for (int I = 0; I < TasksCount(); ++I) {
    TFFmpeg* Stopped = Task(I);
    try {
      Stopped->CancelConvert(false);
    } catch (...) {
      // No thread could be made to report the end of a task that never ran: it ends here, unfailed.
      TConvertThread::EndUnstarted(*Stopped, nullptr);
    }
  }
}

void TCustomFFConverter::Pause() { FFFmpegList.PauseAll(); }

void TCustomFFConverter::Resume() { FFFmpegList.ResumeAll(); }

void TCustomFFConverter::SetPreview(bool Value) {
  FFFmpegList.SetPreview(Value);
  FPreview = Value;
}

void TCustomFFConverter::SetPreviewBitmap(bool Value) {
  FFFmpegList.SetPreviewBitmap(Value);
  FPreviewBitmap = Value;
}

TAVProbe* TCustomFFConverter::AVProbes(int ATaskIndex, int AFileIndex) const { return Task(ATaskIndex)->AVProbe(AFileIndex); }

void TCustomFFConverter::DoCustomHook(TFFmpeg* ATask, TBitmap* ABitmap, int AFrameNumber, Int64 APTS, bool& AUpdate,
                                      bool& AStopHook) {
  if (!OnCustomHook) return;
  TServingLock Lock(FHookLock);
  FHookInfo = { FFFmpegList.IndexOf(ATask), ABitmap, AFrameNumber, APTS, AUpdate, AStopHook };
  {
    THandlerScope Scope(ATask);
    TCanvas* Canvas = ABitmap->Canvas();
    Canvas->Lock();
    ScopeGuard Unlocked([&] { Canvas->Unlock(); });
    OnCustomHook(this, &FHookInfo);
  }
  AUpdate = FHookInfo.Update;
  AStopHook = FHookInfo.StopHook;
}

// Each event carries its own record, and no lock is held while the user-interface thread runs a handed-over
// handler: a busy user-interface thread then delays only the task whose event it is running, never the
// others. Handlers called directly on the workers still run one at a time.

void TCustomFFConverter::DoPreviewBitmap(TFFmpeg* ATask, TBitmap* ABitmap, int AFrameNumber, Int64 APTS) {
  if (!OnPreviewBitmap) return;
  const TPreviewInfo Info { FFFmpegList.IndexOf(ATask), ABitmap, AFrameNumber, APTS };
  const auto Fire = [this, ATask, &Info] {
    THandlerScope Scope(ATask);
    OnPreviewBitmap(this, Info);
  };
  if (FTriggerEventInMainThread) return RunInMainThread(Fire);
  TServingLock Lock(FPreviewLock);
  Fire();
}

void TCustomFFConverter::DoProgress(TFFmpeg* ATask, int AFileIndex, int AFrameNumber, int AFPS, float AQuality,
                                    float ABitRate, Int64 ACurrentSize, Int64 ACurrentDuration, Int64 ATotalDuration) {
  if (!OnProgress || ATask->Abandoned) return;
  TProgressInfo Info { FFFmpegList.IndexOf(ATask), AFileIndex, AFrameNumber, AFPS, AQuality, ABitRate,
                       ACurrentSize, ACurrentDuration, ATotalDuration };
  const auto Fire = [this, ATask, &Info] {
    THandlerScope Scope(ATask);
    OnProgress(this, &Info);
  };
  if (FTriggerEventInMainThread) return RunInMainThread(Fire);
  TServingLock Lock(FProgressLock);
  Fire();
}

void TCustomFFConverter::DoTerminate(TFFmpeg* ATask) {
  TServingLock Lock(FTerminateLock);
  if (!ATask) return DoAllTerminated();
  const int Index = FFFmpegList.IndexOf(ATask);
  // A task freed out of the list, or one that was counted already, has nothing more to report.
  if (Index < 0 || ATask->EndCounted) return;
  // The end counts whatever happens to its report (a handler that raised, no memory for the report), so
  // the run still ends.
  std::exception_ptr HandlerError;
  try {
    const TTerminateInfo Info = EndOf(*ATask, Index);
    if (OnTerminate && FThreadMode) DeliverTaskEnd(Info);
    if (OnTerminate && !FThreadMode) {
      // Called directly without the lock, so that a handler may stop the run: the tasks it cancels report
      // their ends from threads of their own, which take the lock.
      FTerminateLock.Leave();
      ScopeGuard Again([this] { FTerminateLock.EnterServing(); });
      THandlerScope Scope(ATask);
      OnTerminate(this, Info);
    }
  } catch (...) {
    HandlerError = std::current_exception();
  }
  CountEnd(ATask);
  if (HandlerError) std::rethrow_exception(HandlerError);
}

void TCustomFFConverter::CheckWorking(const String& AOperation) {
  if (FWorking) throw Exception(Format("Cannot %s while working.", AOperation));
}

void TCustomFFConverter::StartThread(TThread& AThread) { AThread.Resume(); }

int TCustomFFConverter::AppendTask(std::unique_ptr<TFFmpeg> ATask) {
  TFFmpeg* Raw = ATask.get();
  // The outlets as the list's are now: a task made off the list may have waited for its insertion.
  TPostHooks Hooks;
  if (FPreview) Hooks.Include(phPreview);
  if (FPreviewBitmap) Hooks.Include(phBitmap);
  ATask->SetPostHooks(Hooks);
  ATask->OnPreviewBitmap = [this, Raw](TObject*, TBitmap* ABitmap, int AFrameNumber, Int64 APTS) {
    DoPreviewBitmap(Raw, ABitmap, AFrameNumber, APTS);
  };
  ATask->OnProgress = [this, Raw](TObject*, int AFileIndex, int AFrameNumber, int AFPS, float AQuality, float ABitRate,
                                  Int64 ACurrentSize, Int64 ACurrentDuration, Int64 ATotalDuration) {
    DoProgress(Raw, AFileIndex, AFrameNumber, AFPS, AQuality, ABitRate, ACurrentSize, ACurrentDuration, ATotalDuration);
  };
  ATask->OnTerminate = [this, Raw](TObject*) { DoTerminate(Raw); };
  TServingLock Lock(FTerminateLock);
  return FFFmpegList.Add(std::move(ATask));
}

bool TCustomFFConverter::OpenInput(TFFmpeg& ATask, const String& AFileName, TInputOptions* AOptions,
                                   AVFormatContext* AProbed) {
  const int Index = ATask.nb_input_files();
  if (AOptions) {
    if (AOptions->FileName.empty()) AOptions->FileName = AFileName;
    ATask.SetInputOptions(Index, *AOptions);
    // Options of a plain open apply nothing that could fail before the probed file is taken over.
    ApplyInputOptions(ATask, *AOptions);
  }
  if (!(AProbed ? ATask.OpenInputFile(AFileName, AProbed) : ATask.OpenInputFile(AFileName))) return false;
  ATask.GetAVProbe(Index)->SetFileHandle(ATask.InputContext(Index));
  return true;
}

void TCustomFFConverter::StartNextTask() {
  TFFmpeg* Next = nullptr;
  {
    TServingLock Lock(FTerminateLock);
    // Once Stop was asked for, no task starts any more, even one whose start was under way meanwhile.
    if (FStopRequested) FPendingTasks = 0;
    if (FPendingTasks <= 0) return;
    --FPendingTasks;
    Next = Task(FCurrentTask++);
    // A task that ended before this run (stopped before it was ever started) counts as completed at once.
    if (Next->EndCounted) return CountEnd(Next);
    Next->ReportInterval = Int64(FProgressInterval) * 1000;
    Next->SimultaneousTasks = FSimultaneousTasks;
    // In thread mode the task starts under the lock, so a Stop that comes after the choice of the task
    // finds it started and ends it.
    if (FThreadMode) return StartWorker(*Next);
  }
  Next->StartConvert(false, FThreadPriority);
}

void TCustomFFConverter::StartWorker(TFFmpeg& ATask) {
  try {
    if (TThread* Worker = ATask.StartConvert(true, FThreadPriority)) {
      ATask.Worker = Worker;
      StartThread(*Worker);
    }
  } catch (...) {
    // The system has no thread (or no memory) for it now: the task fails with the cause, its end starts the
    // next one, and the run goes on to its end.
    TConvertThread::EndUnstarted(ATask, std::current_exception());
  }
}

std::optional<TCustomFFConverter::TClock::time_point> TCustomFFConverter::AbandonUnanswering() {
  TServingLock Lock(FTerminateLock);
  auto Next = TClock::time_point::max();
  for (int I = 0; I < TasksCount() && !FTerminated; ++I) {
    TFFmpeg& Stopped = *Task(I);
    // A thread not yet started, or one that never started, waits in no call.
    if (Stopped.EndCounted || !Stopped.Worker || Stopped.Worker->Finished()) continue;
    const std::optional<TFileWait> Wait = FileWaitOf(Stopped.Worker->ThreadID());
    if (!Wait) continue;
    if (Wait->Waited >= StopAnswerBound) Abandon(Stopped, I, Wait->Path);
    else Next = std::min(Next, TClock::now() + (StopAnswerBound - Wait->Waited));
  }
  // A run started since has stopped nothing yet: its Stop watches it anew.
  if (FTerminated || !FWorking || !FStopRequested) return std::nullopt;
  return Next;
}

std::optional<TCustomFFConverter::TClock::time_point> TCustomFFConverter::YieldUnanswering() {
  TServingLock Lock(FTerminateLock);
  if (FTerminated || !FWorking || FStopRequested) return std::nullopt;
  auto Next = TClock::now() + StuckFileCallBound;
  for (int I = 0; I < std::min(int(FCurrentTask), TasksCount()); ++I) {
    TFFmpeg& Running = *Task(I);
    if (Running.EndCounted || !Running.Worker || Running.Worker->Finished() || FYielded.contains(&Running)) continue;
    const std::optional<std::chrono::milliseconds> Waited = FileCallUnderWay(Running.Worker->ThreadID());
    if (!Waited) continue;
    if (*Waited < StuckFileCallBound) {
      Next = std::min(Next, TClock::now() + (StuckFileCallBound - *Waited));
      continue;
    }
    // Its run goes on once its share answers; meanwhile its file holds only its own task.
    FYielded.insert(&Running);
    if (FPendingTasks > 0) StartNextTask();
  }
  return Next;
}

void TCustomFFConverter::Abandon(TFFmpeg& ATask, int AIndex, const String& AWaitedOn) {
  ATask.Abandoned = true;
  // Decided with the task's own publishing: a run that gave its outputs their names tells its own end.
  const bool Unpublished = ATask.AbandonRun();
  try {
    if (OnTerminate) {
      // Told by the file its call waits on, which may be the output's as well as the input's.
      const String Unanswered = !AWaitedOn.empty()        ? AWaitedOn
                                : !ATask.InputName.empty() ? ATask.InputName
                                                           : String("the input");
      const String Cause = Unanswered + ": the file does not answer";
      // Only a worker of thread mode is ever abandoned.
      DeliverTaskEnd(Unpublished ? TTerminateInfo { AIndex, false, true, Cause, "", true, AWaitedOn } : EndOf(ATask, AIndex));
    }
  } catch (...) {
    // No memory for the report: the end still counts, so that the run ends.
  }
  CountEnd(&ATask);
}

void TCustomFFConverter::CountEnd(TFFmpeg* ATask) {
  ++FCompleteTasks;
  // A task that gave its place up starts none: its place went to another already.
  const bool Yielded = FYielded.erase(ATask) > 0;
  // Last, however the rest goes: a wait for the counts then also finds the run's end decided.
  ScopeGuard Counted([ATask] {
    ATask->EndCounted = true;
    WakeWaiters();
  });
  // The whole-run end may be delivered here directly; the destruction's wait must not wait for the task
  // whose count is still under way.
  THandlerScope Scope(ATask);
  if (FPendingTasks < 1) {
    EndIfComplete();
  } else if (FThreadMode && !Yielded) {
    StartNextTask();
  }
}

void TCustomFFConverter::DoAllTerminated() {
  const TTerminateInfo Info { -1, true, false, "", "" };
  if (FThreadMode) {
    // The delivery runs on its own: the run is marked ended first, so its handler finds it ended. It waits
    // for the tasks' deliveries, every one of which has started by now: the run's end is the last report.
    FTerminated = true;
    // A watch of the run's stopped tasks has nothing more to watch.
    WakeFileCallWatchers();
    if (OnTerminate) DeliverRunEnd(Info);
  } else {
    // Here the handler runs inside the last task's end, which must not be freed under it: the list opens
    // for ClearTasks only afterwards.
    if (OnTerminate) OnTerminate(this, Info);
    FTerminated = true;
  }
  WakeWaiters();
}

bool TCustomFFConverter::StartDeliveryThread(const TTerminateInfo& AInfo) {
  try {
    std::erase_if(FDeliveryThreads, [](const auto& AThread) { return AThread->Finished(); });
    FDeliveryThreads.reserve(FDeliveryThreads.size() + 1);
    auto Thread = std::make_shared<TDoTerminateThread>(*this, OnTerminate, AInfo);
    StartThread(*Thread);
    FDeliveryThreads.push_back(std::move(Thread));
    return true;
  } catch (...) {
    return false;
  }
}

void TCustomFFConverter::DeliverTaskEnd(const TTerminateInfo& AInfo) {
  ++FDeliveriesUnderway;
  if (StartDeliveryThread(AInfo)) return;
  try {
    QueueDelivery(AInfo);
  } catch (...) {
    // Nothing can carry this report; the run's end must not wait for it.
    --FDeliveriesUnderway;
  }
}

void TCustomFFConverter::DeliverRunEnd(const TTerminateInfo& AInfo) {
  // The run's end is the last report: while tasks' ends are on their way, the last of them delivers it.
  if (FDeliveriesUnderway > 0) {
    FOwedRunEnds.push_back({ OnTerminate, AInfo });
    return;
  }
  if (!StartDeliveryThread(AInfo)) QueueDelivery(AInfo);
}

void TCustomFFConverter::QueueDelivery(const TTerminateInfo& AInfo) {
  Queue([Alive = std::weak_ptr(FAlive), Handler = OnTerminate, AInfo] {
    if (const auto Owner = Alive.lock()) (*Owner)->Deliver(Handler, AInfo);
  });
}

void TCustomFFConverter::Deliver(const TTerminateEvent& AHandler, const TTerminateInfo& AInfo) {
  std::exception_ptr HandlerError;
  try {
    if (AHandler) AHandler(this, AInfo);
  } catch (...) {
    HandlerError = std::current_exception();
  }
  if (AInfo.TaskIndex >= 0) {
    std::vector<TOwedRunEnd> Owed;
    {
      TServingLock Lock(FTerminateLock);
      if (--FDeliveriesUnderway == 0) Owed = std::exchange(FOwedRunEnds, {});
    }
    for (const TOwedRunEnd& RunEnd : Owed) Deliver(RunEnd.Handler, RunEnd.Info);
  }
  if (HandlerError) std::rethrow_exception(HandlerError);
}

void TCustomFFConverter::JoinDeliveryThreads() {
  std::vector<std::shared_ptr<TDoTerminateThread>> Threads;
  {
    TServingLock Lock(FTerminateLock);
    Threads = std::exchange(FDeliveryThreads, {});
  }
  Threads.clear();
}
