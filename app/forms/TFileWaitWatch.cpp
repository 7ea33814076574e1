#include "app/forms/TFileWaitWatch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"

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

/// What the watching thread shares with the watch and with the hand-overs it queued.
struct TFileWaitWatch::TShared {
  std::mutex Lock;
  std::condition_variable Ending;
  bool Ended { false };
  /// The window's part; read and cleared on the user-interface thread only.
  TThen Then;
};

TFileWaitWatch::TFileWaitWatch(TThen AThen) : FShared(std::make_shared<TShared>()) {
  FShared->Then = std::move(AThen);
  try {
    FThread = std::thread([Shared = FShared] {
      std::set<String> Shown;
      std::unique_lock Guard(Shared->Lock);
      while (!Shared->Ended) {
        if (std::set<String> Paths = HeldPaths(); Paths != Shown) {
          Shown = Paths;
          Queue([Shared, Paths = std::move(Paths)] {
            // Then may end the watch: it runs from a copy.
            if (const TThen Then = Shared->Then) Then(Paths);
          });
        }
        Shared->Ending.wait_for(Guard, LookEvery, [&] { return Shared->Ended; });
      }
    });
  } catch (const std::system_error&) {
  }
}

TFileWaitWatch::~TFileWaitWatch() {
  FShared->Then = nullptr;
  {
    std::lock_guard Guard(FShared->Lock);
    FShared->Ended = true;
  }
  FShared->Ending.notify_all();
  if (FThread.joinable()) FThread.join();
}
