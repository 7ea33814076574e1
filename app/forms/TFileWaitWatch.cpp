#include "app/forms/TFileWaitWatch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/base/FileCalls.h"

namespace {

/// How often the calls under way are looked at: a wait is told at most this long after it reached the
/// bound, and the registry is read a few times a second while the watch lives.
constexpr std::chrono::milliseconds LookEvery { StuckFileCallBound / 4 };

/// The paths waited on for StuckFileCallBound or longer now.
std::set<String> HeldPaths() {
  std::set<String> Paths;
  for (const TFileWait& Wait : FileWaits())
    if (Wait.Waited >= StuckFileCallBound && !Wait.Path.empty()) Paths.insert(Wait.Path);
  return Paths;
}

}  // namespace

/// What the watching thread shares with the watch: whether the watch is gone.
struct TFileWaitWatch::TShared {
  std::mutex Lock;
  std::condition_variable Ending;
  bool Ended { false };
};

TFileWaitWatch::TFileWaitWatch(TThen AThen) : FThen(std::move(AThen)), FShared(std::make_shared<TShared>()) {
  Watch({});
}

TFileWaitWatch::~TFileWaitWatch() {
  {
    std::lock_guard Guard(FShared->Lock);
    FShared->Ended = true;
  }
  FShared->Ending.notify_all();
}

// Without a thread for it nothing is told: the work watched goes on as it would.
void TFileWaitWatch::Watch(std::set<String> AShown) {
  auto Found = std::make_shared<std::set<String>>();
  FWork.reset();
  try {
    FWork = std::make_unique<TAsideWork>(
      [Shared = FShared, Shown = std::move(AShown), Found] {
        std::unique_lock Guard(Shared->Lock);
        while (!Shared->Ended) {
          if (std::set<String> Paths = HeldPaths(); Paths != Shown) {
            *Found = std::move(Paths);
            return;
          }
          Shared->Ending.wait_for(Guard, LookEvery, [&] { return Shared->Ended; });
        }
      },
      [this, Found] {
        // Then may end the watch: it runs last, from copies.
        const TThen Then = FThen;
        const std::set<String> Paths = *Found;
        Watch(Paths);
        Then(Paths);
      });
  } catch (const std::system_error&) {
  }
}
