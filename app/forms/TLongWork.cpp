#include "app/forms/TLongWork.h"

#include <exception>

#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TForm.h"

/// What the worker and the queued parts share with the work: they outlive it, and run nothing once it is gone.
struct TLongWork::TShared {
  std::atomic<bool> Cancelled { false };
  /// The work while it lives; read and cleared on the user-interface thread only.
  TLongWork* Owner;
  int Total;
};

TLongWork::TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, TPrepare APrepare,
                     std::function<void()> ADone)
    : TLongWork(AWindow, AActivity, ATotal,
                TPrepareStep([Prepare = std::move(APrepare)](int AStep) { return TStep { Prepare(AStep), {} }; }),
                std::move(ADone)) {}

TLongWork::TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, TPrepareStep APrepare,
                     std::function<void()> ADone)
    : FWindow(AWindow), FActivity(AActivity), FTotal(ATotal), FCaption(AWindow.Caption()),
      FPrepare(std::move(APrepare)), FDone(std::move(ADone)), FShared(std::make_shared<TShared>()) {
  FShared->Owner = this;
  FShared->Total = ATotal;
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
        if (!AShared->Cancelled && AShared->Owner) Slow = AShared->Owner->Prepare(Step);
      });
      TFinish Finish = Slow ? Slow() : TFinish();
      // What the slow part holds goes on the worker.
      Slow = nullptr;
      Queue([AShared, Finish = std::move(Finish), Step] {
        if (AShared->Owner) AShared->Owner->Finish(Step, Finish);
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
    Owner->FThens.clear();
    // Done may free the work.
    const std::function<void()> Done = Owner->FDone;
    Done();
    if (Failure) std::rethrow_exception(Failure);
  };
}

TLongWork::TSlowPart TLongWork::Prepare(int AStep) {
  TStep Parts = FPrepare(AStep);
  if (Parts.Then) FThens[AStep] = std::move(Parts.Then);
  return std::move(Parts.Slow);
}

void TLongWork::Finish(int AStep, const TFinish& AFinish) {
  TFinish Then;
  if (const auto Found = FThens.find(AStep); Found != FThens.end()) {
    Then = std::move(Found->second);
    FThens.erase(Found);
  }
  // Either part may free the work, and with it what is shared.
  const std::shared_ptr<TShared> Shared = FShared;
  if (AFinish) AFinish();
  if (Then && Shared->Owner) Then();
  if (Shared->Owner) Stepped(AStep + 1);
}

void TLongWork::Cancel() { FShared->Cancelled = true; }

bool TLongWork::Cancelled() const { return FShared->Cancelled; }

void TLongWork::Stepped(int ADone) {
  if (TClock::now() - FBegan < Slice) return;
  FShown = true;
  FWindow.SetCaption(Format("%s - %s %d/%d", FCaption, FActivity, ADone, FTotal));
}
