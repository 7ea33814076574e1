#pragma once
// The folder a step on a thread of its own waits on, for the window to name.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/base/FileCalls.h"
#include "platform/base/Types.h"

/// The folder that work on a thread of its own waits on now: a folder on a share that stopped answering
/// holds the work there, and the window names it, once the work has waited on it too long and once the
/// user gives the work up. Whether the work is held is asked of the file calls of the thread that named
/// the folder last (FileWaitOf), as everywhere in the program: a share that answers each call, however
/// slowly, holds no work.
class TAwaitedFolder {
public:
  /// From now on the calling thread's work waits on AFolder.
  void Set(const String& AFolder);
  /// The work waits on no folder now, until it sets one again.
  void Answered() { Set(String()); }
  /// The work waits on no folder any more, for good.
  void Done();
  /// The folder the work waits on now, held in the file system or not; "" when none.
  String Named();
  /// The wait in the file system of the work's thread, while it waits on a folder; none while it waits in
  /// no call.
  std::optional<TFileWait> Held();
  /// The folder the work waits on, once its thread has waited in one call to the file system for at least
  /// APatience; "" otherwise.
  String Beyond(std::chrono::milliseconds APatience);
  /// Waits until the work is done and answers "", or, from AFrom on, until the work's thread has waited in
  /// one call to the file system for APatience and answers the folder it waits on.
  String Silent(std::chrono::milliseconds APatience, std::chrono::steady_clock::time_point AFrom = {});

private:
  /// Under FLock.
  std::optional<TFileWait> HeldLocked() const;

  std::mutex FLock;
  std::condition_variable FChanged;
  String FFolder;
  /// The thread that named the folder.
  Cardinal FThread { 0 };
  bool FDone { false };
};
