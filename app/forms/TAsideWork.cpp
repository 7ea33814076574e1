#include "app/forms/TAsideWork.h"

#include <atomic>
#include <exception>
#include <thread>

#include "platform/base/MainThread.h"

namespace {

std::atomic<int> Out { 0 };

}  // namespace

/// What the thread and the handle share; both flags are read and written on the user-interface thread only.
struct TAsideWork::TShared {
  bool Wanted { true };
  bool Ran { false };
};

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
      });
      --Out;
      WakeWaiters();
    }).detach();
  } catch (...) {
    --Out;
    throw;
  }
}

TAsideWork::~TAsideWork() { FShared->Wanted = false; }

bool TAsideWork::Running() const { return !FShared->Ran; }

int TAsideWork::ThreadsOut() { return Out; }
