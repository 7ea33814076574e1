/*
 * Hands any held task to FreeAside on destruction and when another task is move-assigned over it.
 */
#include "engine/tasklist/TOpenedTask.h"

#include <utility>

#include "engine/tasklist/FreeAside.h"

TOpenedTask& TOpenedTask::operator=(TOpenedTask&& AOther) noexcept {
  if (this == &AOther) return *this;
  Drop();
  FTask = std::move(AOther.FTask);
  FError = std::move(AOther.FError);
  return *this;
}

TOpenedTask::~TOpenedTask() { Drop(); }

void TOpenedTask::Drop() {
  if (!FTask) return;
  // Wrapped in a shared_ptr because std::function needs a copyable callable.
  FreeAside([Task = std::shared_ptr<TFFmpeg>(std::move(FTask))]() mutable { Task.reset(); });
}
