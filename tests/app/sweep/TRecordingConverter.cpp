/*
 * Wraps a TFFConverterEngine so that each task given an output file is recorded by index, and an
 * end the engine reports for a recorded task is stored once the window's OnTerminate handler has
 * returned. SetOutputFile, InsertTask and JoinRun add records only when the engine accepts them.
 * RemoveTask and the clears drop records, and Start resets the run's end. Ends are written on the
 * engine's threads while EndOf and Ended read, all under FLock.
 */
#include "tests/app/sweep/TRecordingConverter.h"

#include <algorithm>

#include "platform/base/MainThread.h"

TRecordingConverter::TRecordingConverter() {
  // The handler is copied first and called only when set, so one cleared meanwhile is skipped
  // rather than called empty.
  FEngine.OnProgress = [this](TObject* Sender, PProgressInfo AProgressInfo) {
    if (const TProgressEvent Handler = OnProgress) Handler(Sender, AProgressInfo);
  };
  FEngine.OnCustomHook = [this](TObject* Sender, PHookInfo AHookInfo) {
    if (const TCustomHookEvent Handler = OnCustomHook) Handler(Sender, AHookInfo);
  };
  // The engine's ends come on threads of their own; the window may clear its handler on its thread. An
  // end is recorded once the window's handler returned, so a recorded end is one the window has shown.
  FEngine.OnTerminate = [this](TObject* Sender, const TTerminateInfo& ATerminateInfo) {
    TTerminateEvent Handler;
    Synchronize([&] { Handler = OnTerminate; });
    if (Handler) Handler(Sender, ATerminateInfo);
    RecordEnd(ATerminateInfo);
  };
}

bool TRecordingConverter::Ended() const {
  std::lock_guard Held(FLock);
  // The run's end alone is not enough: any recorded task still without an end keeps this false.
  return FEnded && std::ranges::all_of(FTasks, [](const TTask& ATask) { return ATask.End.has_value(); });
}

std::optional<TRecordingConverter::TTaskEnd> TRecordingConverter::EndOf(const String& AOutputFile) const {
  std::lock_guard Held(FLock);
  for (const TTask& Task : FTasks)
    if (Task.OutputFile == AOutputFile) return Task.End;
  return std::nullopt;
}

bool TRecordingConverter::SetOutputFile(int ATaskIndex, const String& AFileName, TOutputOptions* AOptions) {
  // A refused output leaves no record.
  if (!FEngine.SetOutputFile(ATaskIndex, AFileName, AOptions)) return false;
  RecordOutput(ATaskIndex, AFileName);
  return true;
}

TPreparedTask TRecordingConverter::PrepareTask(const String& AFileName, TInputOptions* AInput,
                                               const String& AOutputFile, TOutputOptions* AOutput) {
  return FEngine.PrepareTask(AFileName, AInput, AOutputFile, AOutput);
}

int TRecordingConverter::InsertTask(TPreparedTask&& ATask) {
  // Copied before the task is moved into the engine.
  const String OutputFile = ATask.OutputFile;
  const int Index = FEngine.InsertTask(std::move(ATask));
  if (Index >= 0) RecordOutput(Index, OutputFile);
  return Index;
}

int TRecordingConverter::JoinRun(TPreparedTask&& ATask) {
  const String OutputFile = ATask.OutputFile;
  const int Index = FEngine.JoinRun(std::move(ATask));
  if (Index >= 0) RecordOutput(Index, OutputFile);
  return Index;
}

void TRecordingConverter::RecordOutput(int ATaskIndex, const String& AOutputFile) {
  std::lock_guard Held(FLock);
  // Grows to reach the index, e.g. index 3 on an empty list makes four entries, the first three
  // with no file and no end; assigning also clears an earlier end.
  if (FTasks.size() <= size_t(ATaskIndex)) FTasks.resize(size_t(ATaskIndex) + 1);
  FTasks[size_t(ATaskIndex)] = { AOutputFile, std::nullopt };
}

void TRecordingConverter::RemoveTask(int ATaskIndex) {
  FEngine.RemoveTask(ATaskIndex);
  std::lock_guard Held(FLock);
  // Later records move down one index; an out-of-range index erases nothing.
  if (size_t(ATaskIndex) < FTasks.size()) FTasks.erase(FTasks.begin() + ATaskIndex);
}

void TRecordingConverter::ClearTasks() {
  FEngine.ClearTasks();
  ForgetTasks();
}

void TRecordingConverter::ClearTasksKeepingInputs() {
  FEngine.ClearTasksKeepingInputs();
  ForgetTasks();
}

void TRecordingConverter::ForgetTasks() {
  std::lock_guard Held(FLock);
  FTasks.clear();
}

void TRecordingConverter::Start(int AThreadCount) {
  {
    std::lock_guard Held(FLock);
    // Reset before starting, so the previous run's end does not count for this one.
    FEnded = false;
  }
  FEngine.Start(AThreadCount);
}

void TRecordingConverter::RecordEnd(const TTerminateInfo& AInfo) {
  {
    std::lock_guard Held(FLock);
    // A negative index is the whole run's end; a task index beyond the records is ignored.
    if (AInfo.TaskIndex < 0) FEnded = true;
    if (AInfo.TaskIndex >= 0 && size_t(AInfo.TaskIndex) < FTasks.size())
      FTasks[size_t(AInfo.TaskIndex)].End = TTaskEnd { AInfo.Finished, AInfo.ExceptionMsg };
  }
  // A user-interface thread waiting for the ends sees this one at once.
  WakeWaiters();
}
