#include "app/engine/TFFConverterEngine.h"

#include <utility>

#include "engine/tasklist/FFConverter.h"
#include "platform/base/MainThread.h"

TFFConverterEngine::TFFConverterEngine() : FConverter(std::make_unique<TFFConverter>(nullptr)) {
  // Each handler is copied before it runs, so a handler may clear or replace its own event.
  FConverter->OnProgress = [this](TObject* Sender, PProgressInfo AProgressInfo) {
    if (const TProgressEvent Handler = OnProgress) Handler(Sender, AProgressInfo);
  };
  // The hook runs on the task's thread and is never handed over: it reads the member there.
  FConverter->OnCustomHook = [this](TObject* Sender, PHookInfo AHookInfo) {
    if (const TCustomHookEvent Handler = OnCustomHook) Handler(Sender, AHookInfo);
  };
  // The member belongs to the user-interface thread, which may clear it at any time: it is read there.
  FConverter->OnTerminate = [this](TObject* Sender, const TTerminateInfo& ATerminateInfo) {
    TTerminateEvent Handler;
    Synchronize([&] { Handler = OnTerminate; });
    if (Handler) Handler(Sender, ATerminateInfo);
  };
}

TFFConverterEngine::~TFFConverterEngine() {
  // The component's threads still call into the events above until it is gone.
  FConverter.reset();
}

bool TFFConverterEngine::AVLibLoaded() const { return FConverter->AVLibLoaded(); }

bool TFFConverterEngine::LoadAVLib(const String& APath) { return FConverter->LoadAVLib(APath); }

String TFFConverterEngine::LastErrMsg() const { return FConverter->LastErrMsg(); }

TAVProbe* TFFConverterEngine::AVProbe() { return FConverter->AVProbe(); }

int TFFConverterEngine::AddTask(const String& AFileName, TInputOptions* AOptions) {
  return FConverter->AddTask(AFileName, AOptions);
}

namespace {

/// What the component made off its list, as the window's engine hands it on.
struct TEngineMade : TPreparedTask::TMade {
  explicit TEngineMade(TOpenedTask ATask) : Task(std::move(ATask)) {}
  TOpenedTask Task;
};

}  // namespace

TPreparedTask TFFConverterEngine::PrepareTask(const String& AFileName, TInputOptions* AInput,
                                              const String& AOutputFile, TOutputOptions* AOutput) {
  TPreparedTask Prepared;
  Prepared.OutputFile = AOutputFile;
  TOpenedTask Opened = FConverter->OpenTask(AFileName, AInput);
  if (!Opened.Opened()) Prepared.InputError = Opened.Error();
  else if (!FConverter->SetOutputFile(Opened, AOutputFile, AOutput)) Prepared.OutputError = Opened.Error();
  Prepared.Made = std::make_unique<TEngineMade>(std::move(Opened));
  return Prepared;
}

int TFFConverterEngine::InsertTask(TPreparedTask&& ATask) {
  auto* Made = dynamic_cast<TEngineMade*>(ATask.Made.get());
  if (!ATask.Ready() || !Made) return -1;
  return FConverter->InsertTask(std::move(Made->Task));
}

void TFFConverterEngine::OweTask() { FConverter->OweTask(); }

int TFFConverterEngine::JoinRun(TPreparedTask&& ATask) {
  auto* Made = dynamic_cast<TEngineMade*>(ATask.Made.get());
  if (!ATask.Ready() || !Made) {
    FConverter->ForgoTask();
    return -1;
  }
  return FConverter->JoinRun(std::move(Made->Task));
}

void TFFConverterEngine::ForgoTask() { FConverter->ForgoTask(); }

bool TFFConverterEngine::SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) {
  return FConverter->SetOutputFile(ATaskIndex, AFileName, AOptions);
}

void TFFConverterEngine::RemoveTask(int ATaskIndex) { FConverter->RemoveTask(ATaskIndex); }

void TFFConverterEngine::ClearTasks() { FConverter->ClearTasks(); }

void TFFConverterEngine::ClearTasksKeepingInputs() { FConverter->ClearTasks(true); }

int TFFConverterEngine::TasksCount() const { return FConverter->TasksCount(); }

TThreadPriority TFFConverterEngine::ThreadPriority() const { return FConverter->ThreadPriority(); }

void TFFConverterEngine::SetThreadPriority(TThreadPriority Value) { FConverter->SetThreadPriority(Value); }

bool TFFConverterEngine::Preview() const { return FConverter->Preview(); }

void TFFConverterEngine::SetPreview(bool Value) { FConverter->SetPreview(Value); }

void TFFConverterEngine::Start(int AThreadCount) { FConverter->Start(AThreadCount); }

void TFFConverterEngine::Stop() { FConverter->Stop(); }

void TFFConverterEngine::Pause() { FConverter->Pause(); }

void TFFConverterEngine::Resume() { FConverter->Resume(); }

bool TFFConverterEngine::AbandonedThreadsWait() { return FConverter->AbandonedThreadsWait(); }
