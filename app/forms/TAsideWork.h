#pragma once
// Work that may wait on a disk that stops answering, done on a thread nobody joins.
#include <functional>
#include <memory>

/// Work on a thread of its own that is never waited for: its last part comes back to the user-interface
/// thread through the queued hand-over, unless the handle is gone by then. Destroying the handle waits for
/// nothing; the thread is left to return when it may (a share that stopped answering may hold it for good),
/// and what it hands back later does nothing. Everything but the work is for the user-interface thread.
class TAsideWork {
public:
  using TLastPart = std::function<void()>;
  /// Runs AWork at once. Its answer runs on the user-interface thread; an error AWork raises is raised
  /// there instead, from the queued hand-over.
  explicit TAsideWork(std::function<TLastPart()> AWork);
  /// Runs AWork at once, then AThen on the user-interface thread, an error AWork raises raised there
  /// instead. AThen, which may touch the window, stays with the handle and goes with it: the thread holds
  /// AWork alone, which keeps a state of its own (shared with AThen for what it found), never the window.
  TAsideWork(std::function<void()> AWork, TLastPart AThen);
  ~TAsideWork();
  TAsideWork(const TAsideWork&) = delete;
  TAsideWork& operator=(const TAsideWork&) = delete;

  /// The last part has not run yet.
  bool Running() const;
  /// Threads of aside work, of this handle or of any gone before, that have not returned yet: a program
  /// that ends with some does not wait for them.
  static int ThreadsOut();

private:
  struct TShared;
  std::shared_ptr<TShared> FShared;
};
