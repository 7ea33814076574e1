/*
 * Each queued errand carries the generation it was handed over under and a shared reference to the
 * state, which keeps that state alive after the object is gone. Carry checks the generation before
 * running the errand, and Run waits on a ticket that the errand fills in.
 */
#include "engine/player/TUiErrands.h"

#include "platform/base/MainThread.h"

TUiErrands::TUiErrands() : FShared(std::make_shared<TShared>()) {}

TUiErrands::~TUiErrands() { Close(); }

void TUiErrands::Carry(TShared& AShared, unsigned AGeneration, TTicket* ATicket, const std::function<void()>& AWork) {
  // RunLock is held from the check through the run, so Close, which takes it after clearing Open,
  // returns only once a running errand has ended.
  std::lock_guard Running(AShared.RunLock);
  bool Runs;
  {
    std::lock_guard Lock(AShared.Lock);
    Runs = AShared.Open && AShared.Generation == AGeneration;
  }
  std::exception_ptr Failure;
  if (Runs) {
    try {
      AWork();
    } catch (...) {
      // A posted errand has no waiter, so its exception leaves on the user-interface thread.
      if (!ATicket) throw;
      Failure = std::current_exception();
    }
  }
  if (!ATicket) return;
  {
    std::lock_guard Lock(AShared.Lock);
    ATicket->Finished = true;
    ATicket->Ran = Runs;
    ATicket->Failure = Failure;
  }
  AShared.Done.notify_all();
}

bool TUiErrands::Run(const std::function<void()>& AWork) {
  if (IsMainThread()) {
    AWork();
    return true;
  }
  const auto Ticket = std::make_shared<TTicket>();
  unsigned Generation;
  {
    std::lock_guard Lock(FShared->Lock);
    if (!FShared->Open) return false;
    Generation = FShared->Generation;
  }
  Queue([Shared = FShared, Generation, Ticket, AWork] { Carry(*Shared, Generation, Ticket.get(), AWork); });
  std::unique_lock Lock(FShared->Lock);
  // Close or a change of generation also ends the wait; the ticket was then never filled in, so
  // Ran is false.
  FShared->Done.wait(Lock, [&] { return Ticket->Finished || !FShared->Open || FShared->Generation != Generation; });
  if (Ticket->Failure) std::rethrow_exception(Ticket->Failure);
  return Ticket->Ran;
}

void TUiErrands::Post(std::function<void()> AWork) {
  unsigned Generation;
  {
    std::lock_guard Lock(FShared->Lock);
    if (!FShared->Open) return;
    Generation = FShared->Generation;
  }
  Queue([Shared = FShared, Generation, Work = std::move(AWork)] { Carry(*Shared, Generation, nullptr, Work); });
}

void TUiErrands::Close() {
  {
    std::lock_guard Lock(FShared->Lock);
    if (!FShared->Open) return;
    FShared->Open = false;
    ++FShared->Generation;
  }
  FShared->Done.notify_all();
  // An errand running on the user-interface thread while another thread closes ends first.
  std::lock_guard Running(FShared->RunLock);
}

void TUiErrands::Reopen() {
  std::lock_guard Lock(FShared->Lock);
  FShared->Open = true;
}
