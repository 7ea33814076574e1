#pragma once
// Leaving a playback's reader to a call of the file system that does not return (a share that stopped
// answering): the play thread decides it once, and the reader learns it on its way back from the call,
// before it touches anything of the player again.
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/base/ScopeGuard.h"

/// Whether the play thread left the reader to itself, decided against the reader's own looks: while the play
/// thread hands the playback over, a reader back from its call waits at its look; from then on the reader
/// owns what is left of the playback and touches nothing of the player.
class TReaderLeave {
public:
  /// The play thread: when AStuck holds (asked here, so that a reader coming back meanwhile waits at its next
  /// look), runs AHandOver, marks the reader left and answers true; otherwise false and nothing changes.
  bool LeaveIf(const std::function<bool()>& AStuck, const std::function<void()>& AHandOver) {
    {
      std::lock_guard Lock(FLock);
      if (!AStuck()) return false;
      FState = TState::Leaving;
    }
    const ScopeGuard Left([this] {
      {
        std::lock_guard Lock(FLock);
        FState = TState::Left;
      }
      FHandedOver.notify_all();
    });
    AHandOver();
    return true;
  }
  /// The reader: whether it was left; waits while the play thread hands the playback over.
  bool Left() {
    std::unique_lock Lock(FLock);
    FHandedOver.wait(Lock, [this] { return FState != TState::Leaving; });
    return FState == TState::Left;
  }

private:
  enum class TState { Kept, Leaving, Left };
  std::mutex FLock;
  std::condition_variable FHandedOver;
  TState FState { TState::Kept };
};
