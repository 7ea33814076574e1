#include "app/forms/TAsideWork.h"

#include <atomic>
#include <exception>
#include <thread>

#include "platform/base/MainThread.h"

namespace {

std::atomic<int> Out { 0 };

}  // namespace

/// What the thread and the handle share; read and written on the user-interface thread only.
struct TAsideWork::TShared {
  bool Wanted { true };
  bool Ran { false };
  /// The handle's part after the work's own last part; gone with the handle.
  TLastPart Then;
};

TAsideWork::TAsideWork(std::function<void()> AWork, TLastPart AThen)
    : TAsideWork([Work = std::move(AWork)] {
        Work();
        return TLastPart();
      }) {
  FShared->Then = std::move(AThen);
}

TAsideWork::TAsideWork(std::function<TLastPart()> AWork) : FShared(std::make_shared<TShared>()) {
  ++Out;
  try {
    std::thread([Shared = FShared, Work = std::move(AWork)]() mutable {
      TLastPart Last;
      std::exception_ptr Failure;
      try {
        Last = Work();
      } catch (...) {
        Failure = std::current_exception();
      }
      // What the work holds goes before the thread counts as returned.
      Work = nullptr;
      Queue([Shared, Last = std::move(Last), Failure] {
        if (!Shared->Wanted) return;
        Shared->Ran = true;
        if (Failure) std::rethrow_exception(Failure);
        if (Last) Last();
        // Then may free the handle, and with it what it holds.
        if (const TLastPart Then = std::move(Shared->Then)) Then();
      });
      --Out;
      WakeWaiters();
    }).detach();
  } catch (...) {
    --Out;
    throw;
  }
}

TAsideWork::~TAsideWork() {
  FShared->Wanted = false;
  FShared->Then = nullptr;
}

bool TAsideWork::Running() const { return !FShared->Ran; }

int TAsideWork::ThreadsOut() { return Out; }
