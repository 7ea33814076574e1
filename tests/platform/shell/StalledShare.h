#pragma once
// A share that does not answer while a test runs, and that never holds the test for ever.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/platform/base/SharedFolder.h"

/// A TSharedFolder that stops answering as soon as it is mounted, until End or the end of the object.
/// Should the test wait on it, the share goes on after RescueSeconds, so that the test ends (and fails on
/// Rescued) instead of hanging.
class TStalledShare {
public:
  static constexpr int RescueSeconds = 10;

  TStalledShare(const String& ASource, const String& AFolder)
      : FShare(ASource, AFolder), FMounted(FShare.Mounted()) {
    if (!FMounted) return;
    FShare.Stall();
    FRescue = std::thread([this] {
      std::unique_lock Guard(FLock);
      if (FEndCalled.wait_for(Guard, std::chrono::seconds(RescueSeconds), [this] { return FEnded; })) return;
      FRescued = true;
      FShare.GoOn();
    });
  }
  ~TStalledShare() { End(); }
  TStalledShare(const TStalledShare&) = delete;
  TStalledShare& operator=(const TStalledShare&) = delete;

  /// Whether the share was mounted (asking the stalled share itself would wait).
  bool Mounted() const { return FMounted; }
  const String& Refusal() const { return FShare.Refusal(); }
  const String& Folder() const { return FShare.Folder(); }
  /// The share answers again.
  void End() {
    {
      std::lock_guard Guard(FLock);
      FEnded = true;
    }
    FEndCalled.notify_all();
    if (FRescue.joinable()) FRescue.join();
    FShare.GoOn();
  }
  /// The test waited on the share until the rescue let it go on.
  bool Rescued() {
    std::lock_guard Guard(FLock);
    return FRescued;
  }

private:
  TSharedFolder FShare;
  bool FMounted { false };
  std::mutex FLock;
  std::condition_variable FEndCalled;
  bool FEnded { false };
  bool FRescued { false };
  std::thread FRescue;
};
