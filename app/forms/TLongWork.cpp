#include "app/forms/TLongWork.h"

#include <exception>

#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TForm.h"

/// What the worker and the queued parts share with the work: they outlive it, and run nothing once it is gone.
struct TLongWork::TShared {
  std::atomic<bool> Cancelled { false };
  /// Cleared on the user-interface thread when the work goes.
  bool Alive { true };
};

class TLongWork::TWorker : public TThread {
public:
  TWorker(TLongWork& AOwner, TPrepare APrepare, std::function<void()> ADone)
      : FOwner(AOwner), FShared(AOwner.FShared), FPrepare(std::move(APrepare)), FDone(std::move(ADone)) {}
  ~TWorker() override { TerminateAndWait(); }

protected:
  void Execute() override {
    std::exception_ptr Failure;
    try {
      for (int Step = 0; Step < FOwner.FTotal && !FShared->Cancelled; ++Step) {
        TSlowPart Slow;
        Synchronize([&] {
          if (!FShared->Cancelled) Slow = FPrepare(Step);
        });
        TFinish Finish = Slow ? Slow() : TFinish();
        Queue([Shared = FShared, Owner = &FOwner, Finish = std::move(Finish), Step] {
          if (!Shared->Alive) return;
          if (Finish) Finish();
          if (Shared->Alive) Owner->Stepped(Step + 1);
        });
      }
    } catch (...) {
      // Done must still come, or the window would stay locked for good; the error follows it.
      FShared->Cancelled = true;
      Failure = std::current_exception();
    }
    Queue([Shared = FShared, Owner = &FOwner, Done = FDone, Failure] {
      if (!Shared->Alive) return;
      if (Owner->FShown) Owner->FWindow.SetCaption(Owner->FCaption);
      Owner->FShown = false;
      Done();
      if (Failure) std::rethrow_exception(Failure);
    });
  }

private:
  TLongWork& FOwner;
  std::shared_ptr<TShared> FShared;
  TPrepare FPrepare;
  std::function<void()> FDone;
};

TLongWork::TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, TPrepare APrepare,
                     std::function<void()> ADone)
    : FWindow(AWindow), FActivity(AActivity), FTotal(ATotal), FCaption(AWindow.Caption()),
      FShared(std::make_shared<TShared>()) {
  FWorker = std::make_unique<TWorker>(*this, std::move(APrepare), std::move(ADone));
  FWorker->Start();
}

TLongWork::~TLongWork() {
  FShared->Cancelled = true;
  FShared->Alive = false;
  FWorker.reset();
  if (FShown) FWindow.SetCaption(FCaption);
}

void TLongWork::Cancel() { FShared->Cancelled = true; }

bool TLongWork::Cancelled() const { return FShared->Cancelled; }

void TLongWork::Stepped(int ADone) {
  if (TClock::now() - FBegan < Slice) return;
  FShown = true;
  FWindow.SetCaption(Format("%s - %s %d/%d", FCaption, FActivity, ADone, FTotal));
}
