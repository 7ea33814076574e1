#pragma once
// The files and folders the process's threads wait on for longer than a share that answers takes, watched
// for the window, which names them where its work waits on them.
#include <functional>
#include <memory>
#include <set>

#include "app/forms/TAsideWork.h"
#include "platform/base/Types.h"

/// Watches the file calls under way (FileWaits) on a thread of its own: whenever the paths waited on for
/// StuckFileCallBound or longer (shares that stopped answering) change, Then runs on the user-interface
/// thread with them, an empty set once none is waited on so long any more. Destroying the watch waits for
/// nothing, and Then never runs afterwards.
class TFileWaitWatch {
public:
  using TThen = std::function<void(const std::set<String>& APaths)>;
  explicit TFileWaitWatch(TThen AThen);
  ~TFileWaitWatch();
  TFileWaitWatch(const TFileWaitWatch&) = delete;
  TFileWaitWatch& operator=(const TFileWaitWatch&) = delete;

private:
  struct TShared;
  /// Watches until the paths differ from AShown, then hands them to Then and watches on.
  void Watch(std::set<String> AShown);

  TThen FThen;
  std::shared_ptr<TShared> FShared;
  std::unique_ptr<TAsideWork> FWork;
};
