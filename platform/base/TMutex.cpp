/*
 * Implements a re-entrant mutex whose FOwner and FCount, guarded by FLock, record who holds it and
 * how often. Other threads wait on FReleased; the UI thread polls TryTake through WaitServing,
 * counted in FServingWaiters so that Release knows to call WakeWaiters. Release drops one count
 * and wakes waiters only when the count reaches zero.
 */
#include "platform/base/TMutex.h"

#include <chrono>

#include "platform/base/Exception.h"
#include "platform/base/MainThread.h"

TMutex::TMutex(bool InitialOwner) {
  // The creating thread holds it once and must Release once.
  if (InitialOwner) TryTake(GetCurrentThreadId());
}

TWaitResult TMutex::WaitFor(Cardinal Timeout) {
  const Cardinal caller = GetCurrentThreadId();
  if (IsMainThread()) return WaitServingFor(caller, Timeout);
  std::unique_lock lock(FLock);
  // The owner never waits: a second WaitFor just raises its count to 2.
  auto free = [&] { return FCount == 0 || FOwner == caller; };
  if (Timeout == INFINITE) FReleased.wait(lock, free);
  else if (!FReleased.wait_for(lock, std::chrono::milliseconds(Timeout), free)) return wrTimeout;
  FOwner = caller;
  ++FCount;
  return wrSignaled;
}

TWaitResult TMutex::WaitServingFor(Cardinal Caller, Cardinal Timeout) {
  {
    std::lock_guard lock(FLock);
    ++FServingWaiters;
  }
  // Counted before trying, so a Release during the wait sees the UI wait and wakes it.
  const bool taken = WaitServing([&] { return TryTake(Caller); }, Timeout);
  std::lock_guard lock(FLock);
  --FServingWaiters;
  return taken ? wrSignaled : wrTimeout;
}

void TMutex::Release() {
  bool servingWaiters;
  {
    std::lock_guard lock(FLock);
    if (FCount == 0 || FOwner != GetCurrentThreadId())
      throw EThread("Mutex released by a thread that does not own it");
    // Nested acquisitions leave the mutex held; only the last Release frees it.
    if (--FCount > 0) return;
    FOwner = 0;
    servingWaiters = FServingWaiters > 0;
  }
  // Notified after FLock is left, so woken waiters can take FLock at once.
  FReleased.notify_all();
  // Waking the UI thread's waits costs it a turn of its loop: only for a wait of its own on this mutex.
  if (servingWaiters) WakeWaiters();
}

bool TMutex::TryTake(Cardinal Caller) {
  std::lock_guard lock(FLock);
  if (FCount != 0 && FOwner != Caller) return false;
  FOwner = Caller;
  ++FCount;
  return true;
}
