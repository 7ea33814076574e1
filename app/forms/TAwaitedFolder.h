#pragma once
// The folder a step on a thread of its own waits on, for the window to name.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/base/Types.h"

/// The folder that work on another thread waits on now and since when: a folder on a share that stopped
/// answering holds the work there, and the window names it, once the work has waited on it too long and
/// once the user gives the work up.
class TAwaitedFolder {
public:
  /// From now on the work waits on AFolder.
  void Set(const String& AFolder) {
    {
      std::lock_guard Guard(FLock);
      FFolder = AFolder;
      FSince = std::chrono::steady_clock::now();
    }
    FChanged.notify_all();
  }
  /// The work waits on no folder now, until it sets one again.
  void Answered() { Set(String()); }
  /// The work waits on no folder any more, for good.
  void Done() {
    {
      std::lock_guard Guard(FLock);
      FFolder.clear();
      FDone = true;
    }
    FChanged.notify_all();
  }
  /// The folder waited on for longer than APatience; "" when none is.
  String Beyond(std::chrono::milliseconds APatience) {
    std::lock_guard Guard(FLock);
    return std::chrono::steady_clock::now() - FSince > APatience ? FFolder : String();
  }
  /// Waits until the work has waited on one folder for longer than APatience and answers that folder, or
  /// until the work is done and answers "".
  String Silent(std::chrono::milliseconds APatience) {
    std::unique_lock Guard(FLock);
    for (;;) {
      if (FDone) return "";
      if (FFolder.empty()) {
        FChanged.wait(Guard);
        continue;
      }
      const auto Due = FSince + APatience;
      if (std::chrono::steady_clock::now() > Due) return FFolder;
      FChanged.wait_until(Guard, Due);
    }
  }

  /// Waits until the work waits on no folder, or AUntil has come; answers the folder it still waits on
  /// then, "" when none.
  String StillAwaited(std::chrono::steady_clock::time_point AUntil) {
    std::unique_lock Guard(FLock);
    FChanged.wait_until(Guard, AUntil, [this] { return FFolder.empty(); });
    return FFolder;
  }

private:
  std::mutex FLock;
  std::condition_variable FChanged;
  String FFolder;
  std::chrono::steady_clock::time_point FSince;
  bool FDone { false };
};
