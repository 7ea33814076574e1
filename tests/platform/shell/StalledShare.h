#pragma once
// A share that does not answer while a test runs, and that never holds the test for ever.
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/shell/TMountProbes.h"
#include "tests/platform/base/SharedFolder.h"

/// A TSharedFolder (of the kind AKind) that stops answering as soon as it is mounted, until End or the end of the object.
/// Should the test wait on it, the share goes on after RescueSeconds, so that the test ends (and fails on
/// Rescued) instead of hanging.
class TStalledShare {
public:
  static constexpr int RescueSeconds = 10;

  TStalledShare(const String& ASource, const String& AFolder, TShareKind AKind = TShareKind::PassesNumbers)
      : FShare(ASource, AFolder, AKind), FMounted(FShare.Mounted()) {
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
    for (std::thread& Look : FLooks) Look.join();
    FLooks.clear();
  }
  /// Waits until the system no longer answers a look at the share's folder from what it kept of it (a
  /// mount keeps its folder's attributes about a second): from then on a look at the folder itself waits
  /// on the share, as on a share that stopped answering long ago.
  void WaitUntilForgotten() {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (std::chrono::steady_clock::now() < Deadline) {
      auto Answered = std::make_shared<std::atomic<bool>>(false);
      FLooks.emplace_back([Folder = Folder(), Answered] {
        struct stat Attributes {};
        ::stat(Folder.c_str(), &Attributes);
        *Answered = true;
      });
      const auto LookBound = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
      while (!*Answered && std::chrono::steady_clock::now() < LookBound)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (!*Answered) return;
    }
  }
  /// Waits until the process's volume probes (TMountProbes::Shared) take the share for silent, no longer for
  /// one still looked at: from then on it shows as not answering.
  void WaitUntilSilent() {
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (TMountProbes::Shared().Ask({ Folder() }).front() != TMountAnswer::Silent &&
           std::chrono::steady_clock::now() < Deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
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
  /// Looks at the share's folder, each ending once the share answers.
  std::vector<std::thread> FLooks;
};
