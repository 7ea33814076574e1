#pragma once
// How the player's threads rest while paused: instead of looking again every few milliseconds, a thread
// waits until another rings (the pause ended, a seek was asked for or carried out, the playback closes)
// and then looks again. A wait also ends by itself after its limit, so a change nobody rang for costs a
// short delay, never a hang.
#include <chrono>
#include <condition_variable>
#include <mutex>

/// Wakes the threads resting in RestWhile; see the file comment.
class TRestBell {
public:
  /// Wakes every resting thread to look at its condition again. Any thread; call it after the change.
  void Ring() {
    { std::lock_guard Lock(FLock); }
    FRung.notify_all();
  }
  /// Waits while AStill() holds, looking again at each ring, at most ALimitMs.
  template <class TCondition> void RestWhile(TCondition AStill, int ALimitMs) {
    std::unique_lock Lock(FLock);
    FRung.wait_for(Lock, std::chrono::milliseconds(ALimitMs), [&] { return !AStill(); });
  }

  /// How long a resting thread waits for a ring at most, in ms.
  static constexpr int Limit = 100;

private:
  std::mutex FLock;
  std::condition_variable FRung;
};
