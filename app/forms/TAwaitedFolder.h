#pragma once
// The folder a step on a thread of its own waits on, for the window to name.
#include <chrono>
#include <mutex>

#include "platform/base/Types.h"

/// The folder that work on another thread waits on now and since when: a folder on a share that stopped
/// answering holds the work there, and the window names it once the user gives the work up.
class TAwaitedFolder {
public:
  /// From now on the work waits on AFolder; "" when it waits on none.
  void Set(const String& AFolder) {
    std::lock_guard Guard(FLock);
    FFolder = AFolder;
    FSince = std::chrono::steady_clock::now();
  }
  /// The folder waited on for longer than APatience; "" when none is.
  String Beyond(std::chrono::milliseconds APatience) {
    std::lock_guard Guard(FLock);
    return std::chrono::steady_clock::now() - FSince > APatience ? FFolder : String();
  }

private:
  std::mutex FLock;
  String FFolder;
  std::chrono::steady_clock::time_point FSince;
};
