#include "platform/base/TCriticalSection.h"

#include <atomic>

#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"

namespace {

// The UI thread's waits in EnterServing under way, whichever lock each waits for. The count is the
// process's, not the lock's: a Leave reads it after unlocking, when another thread may already have taken
// the lock and freed it.
std::atomic<int> ServingWaits { 0 };

}  // namespace

void TCriticalSection::Leave() {
  FLock.unlock();
  // Orders the unlock before the read, as the waiter's count comes before its try: either the waiter's try
  // finds the lock free or this read finds the waiter.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (ServingWaits.load() != 0) WakeWaiters();
}

void TCriticalSection::EnterServing() {
  if (!IsMainThread()) {
    Enter();
    return;
  }
  if (TryEnter()) return;
  ++ServingWaits;
  const ScopeGuard Counted([] { --ServingWaits; });
  WaitServing([this] { return TryEnter(); });
}
