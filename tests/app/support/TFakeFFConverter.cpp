#include "tests/app/support/TFakeFFConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <new>
#include <optional>
#include <utility>

#include "engine/libav/FFUtils.h"
#include "engine/libav/FFmpegLoader.h"
#include "platform/base/Exception.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"

namespace {

/// How long a step waits for the front end's handlers before the test fails.
constexpr Cardinal DeliveryTimeout = 30000;

const char* const PriorityNames[] = { "tpIdle", "tpLowest", "tpLower", "tpNormal", "tpHigher", "tpHighest",
                                      "tpTimeCritical" };

/// The end of task ATaskIndex (-1: the batch): converted to its end when AFinished, failed with AError when
/// that is not empty.
TTerminateInfo EndOf(int ATaskIndex, bool AFinished, const String& AError = {}) {
  TTerminateInfo Info;
  Info.TaskIndex = ATaskIndex;
  Info.Finished = AFinished;
  Info.Exception = !AError.empty();
  Info.ExceptionMsg = AError;
  return Info;
}

/// A task PrepareTask made, as the scripted engine keeps it until InsertTask.
struct TFakeMade : TPreparedTask::TMade {
  TFakeFFConverter::TTask Task;
};

String BoolText(bool Value) { return Value ? "True" : "False"; }

/// The message of the file's scripted failure; empty when none.
String FailureOf(const std::vector<std::pair<String, String>>& AFailures, const String& AFileName) {
  const auto Found = std::ranges::find(AFailures, AFileName, &std::pair<String, String>::first);
  return Found == AFailures.end() ? String() : Found->second;
}

}  // namespace

/// A running task's thread: it waits for the reports the test sends and hands each to the user-interface
/// thread, blocking until the handler ran.
class TFakeFFConverter::TWorker : public TThread {
public:
  TWorker(TFakeFFConverter& AOwner, String AFileName) : FOwner(AOwner), FFileName(std::move(AFileName)) {}
  ~TWorker() override {
    Terminate();
    WakeWaiters();
    TerminateAndWait();
  }

  /// On the user-interface thread: sends AInfo and returns once its handler ran, serving hand-overs
  /// meanwhile; the text of an exception the handler raised, if it did.
  std::optional<String> Report(const TProgressInfo& AInfo) {
    {
      std::lock_guard Lock(FLock);
      FReport = AInfo;
      FHasReport = true;
      FError.reset();
    }
    WakeWaiters();
    WaitServing([this] { return !HasReport(); });
    std::lock_guard Lock(FLock);
    return FError;
  }

protected:
  void Execute() override {
    for (;;) {
      WaitServing([this] { return Terminated() || HasReport(); });
      if (Terminated()) return;
      TProgressInfo Info;
      {
        std::lock_guard Lock(FLock);
        Info = FReport;
      }
      std::optional<String> Error;
      try {
        Synchronize([&] {
          if (const TProgressEvent Handler = FOwner.OnProgress) Handler(FOwner.Sender(), &Info);
        });
      } catch (const std::bad_alloc&) {
        // As the engine's task fails when an allocation does, its handlers' on the user-interface thread too.
        Error = ErrorText(FFileName, AVERROR(ENOMEM));
      } catch (const std::exception& E) {
        Error = E.what();
      }
      {
        std::lock_guard Lock(FLock);
        FError = Error;
        FHasReport = false;
      }
      WakeWaiters();
    }
  }

private:
  bool HasReport() {
    std::lock_guard Lock(FLock);
    return FHasReport;
  }

  TFakeFFConverter& FOwner;
  const String FFileName;  // the task's input
  std::mutex FLock;
  TProgressInfo FReport;
  bool FHasReport { false };
  std::optional<String> FError;
};

/// The short-lived thread of one end: it calls the handler it was given, once let go when it is held and
/// once the delivery it comes after has delivered.
class TFakeFFConverter::TDelivery : public TThread {
public:
  TDelivery(TTerminateEvent AHandler, TObject* ASender, const TTerminateInfo& AInfo, bool AHeld, TDelivery* AAfter)
      : FHandler(std::move(AHandler)), FSender(ASender), FInfo(AInfo), FHeld(AHeld), FAfter(AAfter) {}
  ~TDelivery() override {
    Drop();
    TerminateAndWait();
  }

  int TaskIndex() const { return FInfo.TaskIndex; }
  /// Waiting to be let go.
  bool Waiting() const { return FHeld && !FReleased && !FDelivered; }
  bool Delivered() const { return FDelivered; }
  void Release() {
    FReleased = true;
    WakeWaiters();
  }
  /// The handler will not be called, unless it is being called already.
  void Drop() {
    FDropped = true;
    WakeWaiters();
  }

protected:
  void Execute() override {
    ScopeGuard Done([this] {
      FDelivered = true;
      WakeWaiters();
    });
    WaitServing([this] { return FDropped || ((!FHeld || FReleased) && (!FAfter || FAfter->Delivered())); });
    if (!FDropped && FHandler) FHandler(FSender, FInfo);
  }

private:
  TTerminateEvent FHandler;
  TObject* FSender;
  TTerminateInfo FInfo;
  const bool FHeld;
  TDelivery* const FAfter;
  std::atomic<bool> FReleased { false };
  std::atomic<bool> FDropped { false };
  std::atomic<bool> FDelivered { false };
};

TFakeFFConverter::TFakeFFConverter() : FProbe(std::make_unique<TAVProbe>(nullptr)) {}

TFakeFFConverter::~TFakeFFConverter() {
  for (const auto& Delivery : FDeliveries) Delivery->Drop();
  // The latest first: none goes while a later one may still read it.
  while (!FDeliveries.empty()) FDeliveries.pop_back();
  FWorkers.clear();
}

// ---- Libraries ----

bool TFakeFFConverter::AVLibLoaded() const { return FLoaded && FLoadFailure.empty(); }

bool TFakeFFConverter::LoadAVLib(const String& APath) {
  Record("LoadAVLib(" + APath + ")");
  if (!FLoadFailure.empty()) {
    FLastErrMsg = FLoadFailure;
    return false;
  }
  FLoaded = ::LoadAVLib(APath, TranscoderLibraries, FLastErrMsg);
  return FLoaded;
}

void TFakeFFConverter::FailLoadAVLib(const String& AMessage) { FLoadFailure = AMessage; }

// ---- The list ----

void TFakeFFConverter::CheckWorking(const String& AOperation) const {
  if (FWorking) throw Exception(Format("Cannot %s while working.", AOperation));
}

void TFakeFFConverter::CheckIndex(int ATaskIndex) const {
  if (ATaskIndex < 0 || ATaskIndex >= TasksCount()) throw EListError(Format("List index out of bounds (%d)", ATaskIndex));
}

void TFakeFFConverter::BeginAdding(const String& AFileName, const String& ACall) {
  if (!IsMainThread() && AFileName == FHeldAdding) {
    FAddingHeld = true;
    WakeWaiters();
    WaitServing([this] { return !FAddingHeld; });
  }
  Record(ACall);
  if (WhileAdding) Synchronize([&] { WhileAdding(AFileName); });
}

TFakeFFConverter::TTask TFakeFFConverter::NewTask(const String& AFileName, const TInputOptions* AOptions) {
  TTask Task;
  Task.FileName = AFileName;
  if (AOptions)
    Task.Input = *AOptions;
  else
    InitInputOptions(Task.Input);
  if (Task.Input.FileName.empty()) Task.Input.FileName = AFileName;
  return Task;
}

TFakeFFConverter::TOutput TFakeFFConverter::NewOutput(const String& AFileName, const TOutputOptions* AOptions) {
  TOutput Output;
  Output.FileName = AFileName;
  if (AOptions)
    Output.Options = *AOptions;
  else
    InitOutputOptions(Output.Options);
  if (Output.Options.FileName.empty()) Output.Options.FileName = AFileName;
  return Output;
}

int TFakeFFConverter::AddTask(const String& AFileName, TInputOptions* AOptions) {
  BeginAdding(AFileName, "AddTask(" + AFileName + ")");
  CheckWorking("AddTask");
  if (AOptions && AOptions->FileName.empty()) AOptions->FileName = AFileName;
  if (const String Failure = FailureOf(FAddTaskFailures, AFileName); !Failure.empty()) {
    FLastErrMsg = Failure;
    return -1;
  }
  FTasks.push_back(NewTask(AFileName, AOptions));
  return TasksCount() - 1;
}

bool TFakeFFConverter::SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) {
  Record(Format("SetOutputFile(%d, %s)", ATaskIndex, AFileName));
  CheckWorking("SetOutputFile");
  CheckIndex(ATaskIndex);
  if (AOptions && AOptions->FileName.empty()) AOptions->FileName = AFileName;
  if (const String Failure = FailureOf(FOutputFailures, AFileName); !Failure.empty()) {
    FLastErrMsg = Failure;
    return false;
  }
  FTasks[size_t(ATaskIndex)].Outputs.push_back(NewOutput(AFileName, AOptions));
  return true;
}

TPreparedTask TFakeFFConverter::PrepareTask(const String& AFileName, TInputOptions* AInput, const String& AOutputFile,
                                            TOutputOptions* AOutput) {
  BeginAdding(AFileName, Format("PrepareTask(%s, %s)", AFileName, AOutputFile));
  TPreparedTask Prepared;
  Prepared.OutputFile = AOutputFile;
  // The engine opens the input here, marked: a source whose share stopped answering holds it.
  FileCall([&] { return std::ifstream(AFileName, std::ios::binary).is_open(); });
  if (AInput && AInput->FileName.empty()) AInput->FileName = AFileName;
  Prepared.InputError = FailureOf(FAddTaskFailures, AFileName);
  if (!Prepared.InputError.empty()) return Prepared;
  if (AOutput && AOutput->FileName.empty()) AOutput->FileName = AOutputFile;
  auto Made = std::make_unique<TFakeMade>();
  Made->Task = NewTask(AFileName, AInput);
  Prepared.OutputError = FailureOf(FOutputFailures, AOutputFile);
  if (Prepared.OutputError.empty()) Made->Task.Outputs.push_back(NewOutput(AOutputFile, AOutput));
  Prepared.Made = std::move(Made);
  return Prepared;
}

int TFakeFFConverter::InsertTask(TPreparedTask&& ATask) {
  Record(Format("InsertTask(%d)", TasksCount()));
  CheckWorking("InsertTask");
  auto* Made = dynamic_cast<TFakeMade*>(ATask.Made.get());
  if (!ATask.Ready() || !Made) return -1;
  FTasks.push_back(std::move(Made->Task));
  return TasksCount() - 1;
}

void TFakeFFConverter::OweTask() {
  Record("OweTask");
  if (!FWorking || (!FTerminated && !FStopRequested)) ++FOwed;
}

int TFakeFFConverter::JoinRun(TPreparedTask&& ATask) {
  Record(Format("JoinRun(%d)", TasksCount()));
  if (FOwed <= 0 || FTerminated) return -1;
  --FOwed;
  auto* Made = dynamic_cast<TFakeMade*>(ATask.Made.get());
  if (!ATask.Ready() || !Made) {
    EndIfComplete();
    return -1;
  }
  FTasks.push_back(std::move(Made->Task));
  if (FWorking) {
    FTasks.back().State = tsPending;
    FWorkers.emplace_back();
    const auto Running = std::ranges::count(FTasks, tsRunning, &TTask::State);
    if (Running < FThreadCount) StartNext();
  }
  return TasksCount() - 1;
}

void TFakeFFConverter::ForgoTask() {
  Record("ForgoTask");
  if (FOwed <= 0) return;
  --FOwed;
  EndIfComplete();
}

void TFakeFFConverter::EndIfComplete() {
  if (!FWorking || FTerminated || FOwed > 0) return;
  if (std::ranges::any_of(FTasks, [](const TTask& Task) { return Task.State != tsEnded; })) return;
  FTerminated = true;
  Deliver(EndOf(-1, true));
}

void TFakeFFConverter::RemoveTask(int ATaskIndex) {
  Record(Format("RemoveTask(%d)", ATaskIndex));
  CheckWorking("RemoveTask");
  CheckIndex(ATaskIndex);
  FTasks.erase(FTasks.begin() + ATaskIndex);
}

void TFakeFFConverter::ClearTasks() {
  Record("ClearTasks");
  EmptyList();
}

void TFakeFFConverter::ClearTasksKeepingInputs() {
  Record("ClearTasksKeepingInputs");
  EmptyList();
}

void TFakeFFConverter::EmptyList() {
  if (FWorking && !FTerminated) throw Exception("Cannot ClearTasks while working.");
  FTasks.clear();
  FWorkers.clear();
  if (FReporting.empty()) FRetired.clear();
  // A delivery waiting for an earlier one reads it: they go together, once all have delivered.
  if (std::ranges::all_of(FDeliveries, [](const auto& Delivery) { return Delivery->Delivered(); })) FDeliveries.clear();
  FWorking = false;
  FTerminated = false;
  FOwed = 0;
  FLastErrMsg.clear();
}

void TFakeFFConverter::HoldAdding(const String& AFileName) { FHeldAdding = AFileName; }

void TFakeFFConverter::ReleaseAdding() {
  FHeldAdding.clear();
  FAddingHeld = false;
  WakeWaiters();
}

void TFakeFFConverter::FailAddTask(const String& AFileName, const String& AMessage) {
  FAddTaskFailures.emplace_back(AFileName, AMessage);
}

void TFakeFFConverter::FailSetOutputFile(const String& AFileName, const String& AMessage) {
  FOutputFailures.emplace_back(AFileName, AMessage);
}

// ---- Settings ----

void TFakeFFConverter::SetThreadPriority(TThreadPriority Value) {
  Record(Format("SetThreadPriority(%s)", PriorityNames[Value]));
  FThreadPriority = Value;
}

void TFakeFFConverter::SetPreview(bool Value) {
  Record("SetPreview(" + BoolText(Value) + ")");
  FPreview = Value;
}

// ---- The run ----

void TFakeFFConverter::Start(int AThreadCount) {
  Record(Format("Start(%d)", AThreadCount));
  CheckWorking("StartTask");
  FWorking = true;
  FTerminated = false;
  FStopRequested = false;
  FThreadCount = std::max(AThreadCount, 1);
  // A run without a task or one owed ends at once, as the engine's does: the batch end goes out on its own
  // thread.
  if (FTasks.empty() && FOwed == 0) {
    FTerminated = true;
    Deliver(EndOf(-1, true));
    return;
  }
  FWorkers.clear();
  FWorkers.resize(FTasks.size());
  for (TTask& Task : FTasks) {
    Task.State = tsPending;
    Task.Paused = false;
  }
  for (int Started = 0; Started < FThreadCount && StartNext(); ++Started) {
  }
}

bool TFakeFFConverter::StartNext() {
  if (FStopRequested) return false;
  const auto Next = std::ranges::find(FTasks, tsPending, &TTask::State);
  if (Next == FTasks.end()) return false;
  Next->State = tsRunning;
  auto& Worker = FWorkers[size_t(Next - FTasks.begin())];
  Worker = std::make_unique<TWorker>(*this, Next->FileName);
  Worker->Start();
  return true;
}

void TFakeFFConverter::Stop() {
  Record("Stop");
  if (!FWorking || FTerminated) return;
  FStopRequested = true;
  FOwed = 0;
  for (TTask& Task : FTasks) Task.Paused = false;
  TDelivery* Last = nullptr;
  for (int I = 0; I < TasksCount(); ++I)
    if (FTasks[size_t(I)].State == tsPending || FTasks[size_t(I)].State == tsRunning) {
      StopWorker(I);
      FTasks[size_t(I)].State = tsEnded;
      TTerminateInfo End = EndOf(I, false);
      if (std::ranges::find(FNotAnswering, I) != FNotAnswering.end()) {
        End = EndOf(I, false, FTasks[size_t(I)].FileName + ": the file does not answer");
        End.Abandoned = true;
      }
      Last = &Deliver(End, Last);
    }
  FTerminated = true;
  Deliver(EndOf(-1, true), Last);
}

void TFakeFFConverter::Pause() {
  Record("Pause");
  for (TTask& Task : FTasks)
    if (Task.State == tsRunning) Task.Paused = true;
}

void TFakeFFConverter::Resume() {
  Record("Resume");
  for (TTask& Task : FTasks) Task.Paused = false;
}

bool TFakeFFConverter::Paused() const {
  return std::ranges::any_of(FTasks, [](const TTask& Task) { return Task.State == tsRunning && Task.Paused; });
}

// ---- Steps ----

bool TFakeFFConverter::EmitProgress(int ATaskIndex, TProgressInfo AInfo) {
  CheckIndex(ATaskIndex);
  if (FTasks[size_t(ATaskIndex)].State != tsRunning || FTasks[size_t(ATaskIndex)].Paused) return false;
  AInfo.TaskIndex = ATaskIndex;
  TWorker* Worker = FWorkers[size_t(ATaskIndex)].get();
  std::optional<String> Error;
  {
    FReporting.push_back(Worker);
    ScopeGuard Reported([this] {
      FReporting.pop_back();
      if (FReporting.empty()) FRetired.clear();
    });
    Error = Worker->Report(AInfo);
  }
  // The handler may have ended the task itself (a Stop inside it).
  if (Error && ATaskIndex < TasksCount() && FTasks[size_t(ATaskIndex)].State == tsRunning)
    EndTask(ATaskIndex, EndOf(ATaskIndex, false, *Error), true);
  return true;
}

void TFakeFFConverter::Finish(int ATaskIndex, bool AFinished) {
  CheckIndex(ATaskIndex);
  if (FTasks[size_t(ATaskIndex)].State != tsRunning) {
    ADD_FAILURE() << "Finish: task " << ATaskIndex << " is not running";
    return;
  }
  TTerminateInfo End = EndOf(ATaskIndex, AFinished);
  // As the engine's, a task converted to its end tells the name its output was published under.
  const std::vector<TOutput>& Outputs = FTasks[size_t(ATaskIndex)].Outputs;
  if (AFinished && !Outputs.empty()) End.OutputFileName = Outputs.front().FileName;
  EndTask(ATaskIndex, End, true);
}

void TFakeFFConverter::Fail(int ATaskIndex, const String& AMessage) {
  CheckIndex(ATaskIndex);
  if (FTasks[size_t(ATaskIndex)].State != tsRunning) {
    ADD_FAILURE() << "Fail: task " << ATaskIndex << " is not running";
    return;
  }
  EndTask(ATaskIndex, EndOf(ATaskIndex, false, AMessage), true);
}

void TFakeFFConverter::RunToEnd() {
  constexpr Int64 Length = 2000000;
  for (;;) {
    const auto Running = std::ranges::find(FTasks, tsRunning, &TTask::State);
    if (Running == FTasks.end()) return;
    const int Index = int(Running - FTasks.begin());
    for (const Int64 Done : { Length / 2, Length })
      EmitProgress(Index, { .FrameNumber = int(Done * 25 / 1000000), .FPS = 25, .CurrentSize = Done / 10,
                            .CurrentDuration = Done, .TotalDuration = Length });
    if (FTasks[size_t(Index)].State == tsRunning) Finish(Index);
  }
}

void TFakeFFConverter::EndTask(int ATaskIndex, const TTerminateInfo& AInfo, bool AWait) {
  StopWorker(ATaskIndex);
  FTasks[size_t(ATaskIndex)].State = tsEnded;
  // As in the engine, the next task starts as the end goes out, before its handler runs.
  const bool NextStarted = StartNext();
  TDelivery& End = Deliver(AInfo);
  if (AWait) WaitUntilDelivered(End);
  // A handler may have stopped the run meanwhile, which ended the batch already.
  if (FTerminated || NextStarted || FOwed > 0) return;
  if (std::ranges::any_of(FTasks, [](const TTask& Task) { return Task.State != tsEnded; })) return;
  FTerminated = true;
  TDelivery& BatchEnd = Deliver(EndOf(-1, true));
  if (AWait) WaitUntilDelivered(BatchEnd);
}

void TFakeFFConverter::StopWorker(int ATaskIndex) {
  if (size_t(ATaskIndex) >= FWorkers.size() || !FWorkers[size_t(ATaskIndex)]) return;
  // Told to end and joined later, as the engine's tasks end on their own: nothing waits for it here. A
  // worker whose report is being handled waits for that handler, which is running on this thread.
  std::unique_ptr<TWorker> Worker = std::move(FWorkers[size_t(ATaskIndex)]);
  Worker->Terminate();
  WakeWaiters();
  FRetired.push_back(std::move(Worker));
}

TFakeFFConverter::TDelivery& TFakeFFConverter::Deliver(const TTerminateInfo& AInfo, TDelivery* AAfter) {
  FDeliveries.push_back(std::make_unique<TDelivery>(OnTerminate, Sender(), AInfo, FHoldDeliveries, AAfter));
  FDeliveries.back()->Start();
  return *FDeliveries.back();
}

void TFakeFFConverter::WaitUntilDelivered(TDelivery& ADelivery) {
  if (ADelivery.Waiting()) return;
  if (!WaitServing([&] { return ADelivery.Delivered(); }, DeliveryTimeout))
    ADD_FAILURE() << "the end of task " << ADelivery.TaskIndex() << " was not handled within " << DeliveryTimeout
                  << " ms";
}

void TFakeFFConverter::ReleaseDelivery(int ATaskIndex) {
  const auto Held = std::ranges::find_if(FDeliveries, [&](const auto& Delivery) {
    return Delivery->TaskIndex() == ATaskIndex && Delivery->Waiting();
  });
  if (Held == FDeliveries.end()) {
    ADD_FAILURE() << "ReleaseDelivery: no end of task " << ATaskIndex << " is held";
    return;
  }
  TDelivery& Delivery = **Held;
  Delivery.Release();
  WaitUntilDelivered(Delivery);
}

std::vector<int> TFakeFFConverter::HeldDeliveries() const {
  std::vector<int> Held;
  for (const auto& Delivery : FDeliveries)
    if (Delivery->Waiting()) Held.push_back(Delivery->TaskIndex());
  return Held;
}
