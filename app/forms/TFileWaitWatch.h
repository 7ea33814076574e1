#pragma once
// The files and folders the process's threads wait on for longer than a share that answers takes, watched
// for the window, which names them where its work waits on them.
#include <functional>
#include <memory>
#include <set>
#include <thread>

#include "platform/base/Types.h"

/// Watches the file calls under way (FileWaits) on a thread of its own: whenever the paths waited on for
/// StuckFileCallBound or longer (shares that stopped answering) change, Then runs on the user-interface
/// thread with them (the queued hand-over), an empty set once none is waited on so long any more. The
/// thread reads the calls' registry only, never a disk: destroying the watch ends it and joins it at once,
/// and Then never runs afterwards. Without a thread for it nothing is told.
class TFileWaitWatch {
public:
  using TThen = std::function<void(const std::set<String>& APaths)>;
  explicit TFileWaitWatch(TThen AThen);
  ~TFileWaitWatch();
  TFileWaitWatch(const TFileWaitWatch&) = delete;
  TFileWaitWatch& operator=(const TFileWaitWatch&) = delete;

private:
  struct TShared;
  std::shared_ptr<TShared> FShared;
  std::thread FThread;
};
