#include "platform/base/TEvent.h"

#include <chrono>

#include "platform/base/MainThread.h"

TEvent::TEvent(bool ManualReset, bool InitialState) : FManualReset(ManualReset), FSignaled(InitialState) {}

void TEvent::SetEvent() {
  bool servingWaiters;
  {
    std::lock_guard lock(FLock);
    FSignaled = true;
    servingWaiters = FServingWaiters > 0;
  }
  FChanged.notify_all();
  // Waking the UI thread's waits costs it a turn of its loop: only for a wait of its own on this event.
  if (servingWaiters) WakeWaiters();
}

void TEvent::ResetEvent() {
  std::lock_guard lock(FLock);
  FSignaled = false;
}

TWaitResult TEvent::WaitFor(Cardinal Timeout) {
  if (IsMainThread()) return WaitServingFor(Timeout);
  std::unique_lock lock(FLock);
  // The predicate form re-checks after every wake-up, so a spurious one never ends the wait early.
  auto signaled = [this] { return FSignaled; };
  if (Timeout == INFINITE) FChanged.wait(lock, signaled);
  else if (!FChanged.wait_for(lock, std::chrono::milliseconds(Timeout), signaled)) return wrTimeout;
  if (!FManualReset) FSignaled = false;
  return wrSignaled;
}

TWaitResult TEvent::WaitServingFor(Cardinal Timeout) {
  {
    std::lock_guard lock(FLock);
    ++FServingWaiters;
  }
  const bool signaled = WaitServing([this] { return TryConsume(); }, Timeout);
  std::lock_guard lock(FLock);
  --FServingWaiters;
  return signaled ? wrSignaled : wrTimeout;
}

bool TEvent::TryConsume() {
  std::lock_guard lock(FLock);
  if (!FSignaled) return false;
  if (!FManualReset) FSignaled = false;
  return true;
}
