#include "app/forms/TLongWork.h"

#include <exception>

#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TForm.h"

/// What the worker and the queued parts share with the work: they outlive it, and run nothing once it is gone.
struct TLongWork::TShared {
  std::atomic<bool> Cancelled { false };
  /// The work while it lives; cleared on the user-interface thread when it goes.
  TLongWork* Owner;
  int Total;
  TPrepare Prepare;
  std::function<void()> Done;
};

TLongWork::TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, TPrepare APrepare,
                     std::function<void()> ADone)
    : FWindow(AWindow), FActivity(AActivity), FTotal(ATotal), FCaption(AWindow.Caption()),
      FShared(std::make_shared<TShared>()) {
  FShared->Owner = this;
  FShared->Total = ATotal;
  FShared->Prepare = std::move(APrepare);
  FShared->Done = std::move(ADone);
  FWorker = std::make_unique<TAsideWork>([Shared = FShared] { return Work(Shared); });
}

TLongWork::~TLongWork() {
  FShared->Cancelled = true;
  FShared->Owner = nullptr;
  FWorker.reset();
  if (FShown) FWindow.SetCaption(FCaption);
}

TAsideWork::TLastPart TLongWork::Work(const std::shared_ptr<TShared>& AShared) {
  std::exception_ptr Failure;
  try {
    for (int Step = 0; Step < AShared->Total && !AShared->Cancelled; ++Step) {
      TSlowPart Slow;
      Synchronize([&] {
        if (!AShared->Cancelled) Slow = AShared->Prepare(Step);
      });
      TFinish Finish = Slow ? Slow() : TFinish();
      Queue([AShared, Finish = std::move(Finish), Step] {
        if (!AShared->Owner) return;
        if (Finish) Finish();
        if (AShared->Owner) AShared->Owner->Stepped(Step + 1);
      });
    }
  } catch (...) {
    // Done must still come, or the window would stay locked for good; the error follows it.
    AShared->Cancelled = true;
    Failure = std::current_exception();
  }
  return [AShared, Failure] {
    TLongWork* Owner = AShared->Owner;
    if (!Owner) return;
    if (Owner->FShown) Owner->FWindow.SetCaption(Owner->FCaption);
    Owner->FShown = false;
    // Done may free the work, and with it what is shared.
    const std::function<void()> Done = AShared->Done;
    Done();
    if (Failure) std::rethrow_exception(Failure);
  };
}

void TLongWork::Cancel() { FShared->Cancelled = true; }

bool TLongWork::Cancelled() const { return FShared->Cancelled; }

void TLongWork::Stepped(int ADone) {
  if (TClock::now() - FBegan < Slice) return;
  FShown = true;
  FWindow.SetCaption(Format("%s - %s %d/%d", FCaption, FActivity, ADone, FTotal));
}
