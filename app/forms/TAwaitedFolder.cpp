/*
 * Keeps, under one lock, the folder a worker waits on and the thread that named it: Set and Done
 * change them and wake every waiter on FChanged, and the other calls only read them. Whether the
 * work is held is asked of FileWaitOf for that thread.
 */
#include "app/forms/TAwaitedFolder.h"

#include "platform/base/MainThread.h"

void TAwaitedFolder::Set(const String& AFolder) {
  {
    std::lock_guard Guard(FLock);
    FFolder = AFolder;
    FThread = GetCurrentThreadId();
  }
  FChanged.notify_all();
}

void TAwaitedFolder::Done() {
  {
    std::lock_guard Guard(FLock);
    FFolder.clear();
    FDone = true;
  }
  FChanged.notify_all();
}

String TAwaitedFolder::Named() {
  std::lock_guard Guard(FLock);
  return FFolder;
}

std::optional<TFileWait> TAwaitedFolder::Held() {
  std::lock_guard Guard(FLock);
  return HeldLocked();
}

std::optional<TFileWait> TAwaitedFolder::HeldLocked() const {
  // After Answered, FFolder is empty, so no wait counts even while the thread is in a file call.
  if (FFolder.empty() || FThread == 0) return std::nullopt;
  return FileWaitOf(FThread);
}

String TAwaitedFolder::Beyond(std::chrono::milliseconds APatience) {
  std::lock_guard Guard(FLock);
  const std::optional<TFileWait> Wait = HeldLocked();
  return Wait && Wait->Waited >= APatience ? FFolder : String();
}

String TAwaitedFolder::Silent(std::chrono::milliseconds APatience, std::chrono::steady_clock::time_point AFrom) {
  using TClock = std::chrono::steady_clock;
  std::unique_lock Guard(FLock);
  for (;;) {
    // Once Done has run, every call answers "" at once, whatever folder was named before.
    if (FDone) return "";
    const TClock::time_point Now = TClock::now();
    // Before AFrom nothing is answered; a Set or Done wakes the wait early, and the loop looks
    // again.
    if (Now < AFrom) {
      FChanged.wait_until(Guard, AFrom);
      continue;
    }
    // With no folder named there is nothing to time, so only a Set or Done ends this wait.
    if (FFolder.empty()) {
      FChanged.wait(Guard);
      continue;
    }
    const std::optional<TFileWait> Wait = HeldLocked();
    if (Wait && Wait->Waited >= APatience) return FFolder;
    // A call beginning after this look cannot have waited APatience before the next one.
    FChanged.wait_until(Guard, (Wait ? Wait->Since : Now) + APatience);
  }
}
