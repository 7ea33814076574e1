#pragma once
// A re-entrant lock: the thread that holds it may enter it again.
#include <mutex>

#include "platform/base/TObject.h"

/// A recursive lock; every Enter is matched by a Leave on the same thread. Enter does not serve the
/// hand-over queue; EnterServing does, for code that may wait for the lock on the UI thread.
class TCriticalSection : public TObject {
public:
  void Enter() { FLock.lock(); }
  /// Leaves the lock and wakes a UI thread waiting for a lock in EnterServing.
  void Leave();
  bool TryEnter() { return FLock.try_lock(); }
  /// Enters the lock. On the UI thread the wait serves the hand-over queue (WaitServing) and a Leave wakes
  /// it, so a thread that holds the lock while it hands work to the UI thread can finish and leave it.
  void EnterServing();
  void Acquire() { Enter(); }
  void Release() { Leave(); }

private:
  std::recursive_mutex FLock;
};
