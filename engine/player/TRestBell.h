#pragma once
// How the player's threads rest: instead of looking again every few milliseconds, a thread waits until
// another rings its bell after a change that concerns it (the pause changed, a seek was asked for or carried
// out, a packet was taken, a picture was queued, the playback closes) and then looks again. There is no
// limit to a rest: a change that concerns a thread must ring its bell, or the thread misses it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

/// Wakes the threads resting on it; see the file comment.
class TRestBell {
public:
  using TClock = std::chrono::steady_clock;

  /// Wakes every resting thread to look at its condition again. Any thread; call it after the change.
  void Ring() {
    {
      std::lock_guard Lock(FLock);
      ++FRings;
    }
    FRung.notify_all();
  }
  /// Waits while AStill() holds, looking again at each ring.
  template <class TCondition> void RestWhile(TCondition AStill) {
    std::unique_lock Lock(FLock);
    FRung.wait(Lock, [&] { return !AStill(); });
  }
  /// As RestWhile, but until ADue at the latest: a time the thread has something to do by itself.
  template <class TCondition> void RestWhileUntil(TCondition AStill, TClock::time_point ADue) {
    std::unique_lock Lock(FLock);
    FRung.wait_until(Lock, ADue, [&] { return !AStill(); });
  }

  /// How many times the bell rang so far: taken before a thread looks at what it has to do, and handed to
  /// RestAfter, no ring between the two is missed.
  uint64_t Rings() {
    std::lock_guard Lock(FLock);
    return FRings;
  }
  /// Waits until the bell rang after its AHeard-th ring, or until ADue.
  void RestAfter(uint64_t AHeard, TClock::time_point ADue) {
    std::unique_lock Lock(FLock);
    FRung.wait_until(Lock, ADue, [&] { return FRings != AHeard; });
  }
  /// Waits until the bell rang after its AHeard-th ring.
  void RestAfter(uint64_t AHeard) {
    std::unique_lock Lock(FLock);
    FRung.wait(Lock, [&] { return FRings != AHeard; });
  }

private:
  std::mutex FLock;
  std::condition_variable FRung;
  uint64_t FRings { 0 };
};
