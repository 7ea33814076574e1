#pragma once
// A share that answers every call, but slowly, as over a VPN or a busy wireless link: a TSharedFolder
// whose daemon a thread of the test stops and lets go on in turn, so that a call waits up to the pause.
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/platform/base/SharedFolder.h"

/// While it lives, every call on the share waits up to Pause, the daemon let go on for a moment in between.
class TSlowShare {
public:
  TSlowShare(const String& ASource, const String& AFolder, std::chrono::milliseconds APause)
      : FShare(ASource, AFolder) {
    if (!FShare.Mounted()) return;
    FSlowing = std::thread([this, APause] {
      while (!FEnd) {
        FShare.Stall();
        std::this_thread::sleep_for(APause);
        FShare.GoOn();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
  }
  ~TSlowShare() {
    FEnd = true;
    if (FSlowing.joinable()) FSlowing.join();
  }
  TSlowShare(const TSlowShare&) = delete;
  TSlowShare& operator=(const TSlowShare&) = delete;

  bool Mounted() const { return FShare.Mounted(); }
  const String& Refusal() const { return FShare.Refusal(); }
  const String& Folder() const { return FShare.Folder(); }

private:
  TSharedFolder FShare;
  std::atomic<bool> FEnd { false };
  std::thread FSlowing;
};
