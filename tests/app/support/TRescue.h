#pragma once
// A way out for a test whose window might wait for a share that does not answer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// Runs Action on a thread of its own unless disarmed within ten seconds: a share that does not answer goes
/// on, so that a test whose window waits for it ends, and fails, instead of hanging.
class TRescue {
public:
  explicit TRescue(std::function<void()> AAction)
      : FThread([this, Action = std::move(AAction)] {
          std::unique_lock Guard(FLock);
          if (FChanged.wait_for(Guard, std::chrono::seconds(10), [this] { return FDisarmed; })) return;
          FActed = true;
          Action();
        }) {}
  ~TRescue() { Disarm(); }
  /// Answers whether the action ran, the window having waited.
  bool Disarm() {
    {
      std::lock_guard Guard(FLock);
      FDisarmed = true;
    }
    FChanged.notify_all();
    if (FThread.joinable()) FThread.join();
    return FActed;
  }

private:
  std::mutex FLock;
  std::condition_variable FChanged;
  bool FDisarmed { false };
  bool FActed { false };
  std::thread FThread;
};
