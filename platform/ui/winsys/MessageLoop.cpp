/*
 * Drives the UI thread one step at a time. ProcessNextMessage serves pending hand-overs first.
 * Otherwise it takes one queued message, asking the presenter for native events only once the
 * queue is dry, runs it past the hooks and the filter, and dispatches it. WM_QUIT is never
 * dispatched: it is recorded as received, or, while RunModalLoop nests, held back until the nested
 * loop ends. Exceptions caught around each step go to ReportLoopException. That function hands
 * them to the calling thread's innermost TExceptionsToCaller, else to the installed handler, else
 * to stderr.
 */
#include "platform/ui/winsys/MessageLoop.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <utility>

#include "platform/base/MainThread.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/WindowSystem.h"

namespace {

/// Read by other threads too (ModalLoopRunning).
std::atomic<int> GModalDepth { 0 };
// GDeferredQuit holds the exit code of a WM_QUIT met while GModalDepth > 0. GQuitReceived holds
// one met at depth zero.
std::optional<int> GDeferredQuit;
std::optional<int> GQuitReceived;
TMessageFilter GMessageFilter;

TLoopExceptionHandler& ExceptionHandler() {
  static TLoopExceptionHandler Handler;
  return Handler;
}

void DefaultReport(std::exception_ptr Error) {
  try {
    std::rethrow_exception(Error);
  } catch (const std::exception& E) {
    std::fprintf(stderr, "Unhandled exception: %s\n", E.what());
  } catch (...) {
    std::fprintf(stderr, "Unhandled exception\n");
  }
}

// Answers true even when a hand-over threw, so the caller counts the step as done and does not go
// on to wait.
bool ServeHandOvers() {
  if (!HandOversPending())
    return false;
  try {
    CheckSynchronize(0);
  } catch (...) {
    ReportLoopException(std::current_exception());
  }
  return true;
}

bool TakeMessage(TMsg& Msg) {
  if (PeekMessage(&Msg, 0, 0, 0, PM_REMOVE))
    return true;
  // Native events turn into queued input only when asked; asking costs, so only when the queue is dry.
  if (IPresenter* P = WindowSystem::Get().Presenter()) {
    P->PumpEvents();
    return PeekMessage(&Msg, 0, 0, 0, PM_REMOVE);
  }
  return false;
}

}  // namespace

void SetMessageFilter(TMessageFilter Filter) { GMessageFilter = std::move(Filter); }

bool ProcessNextMessage() {
  if (ServeHandOvers())
    return true;
  TMsg Msg;
  if (!TakeMessage(Msg)) {
    WindowSystem::Get().FlushDuePresents();
    return false;
  }
  if (Msg.message == WM_QUIT) {
    (GModalDepth > 0 ? GDeferredQuit : GQuitReceived) = int(Msg.wParam);
    return true;
  }
  try {
    // Hooks and the filter take Msg by reference and may rewrite it; a hook that turns it into
    // WM_NULL counts as having taken it. The copy keeps the original kind for the WM_PAINT check
    // below.
    const TMsg Retrieved = Msg;
    if (!MessageHooks().Run(Msg) && Msg.message != WM_NULL && !(GMessageFilter && GMessageFilter(Msg))) {
      TranslateMessage(Msg);
      DispatchMessage(Msg);
    } else if (Retrieved.message == WM_PAINT) {
      // A paint a hook swallowed would be generated again at once, for ever.
      RedrawWindow(Retrieved.hwnd, nullptr, nullptr, RDW_VALIDATE | RDW_NOCHILDREN | RDW_NOERASE | RDW_NOFRAME);
    }
  } catch (...) {
    ReportLoopException(std::current_exception());
  }
  return true;
}

void ProcessPendingMessages() {
  while (ProcessNextMessage()) {
  }
}

void WaitForWork() {
  WindowSystem& WS = WindowSystem::Get();
  if (HandOversPending() || !WS.Queue().Empty() || WS.PaintPending())
    return;
  WS.WaitForEvents(WS.NextWakeDue());
}

void WaitForWorkUntil(Int64 Deadline) {
  WindowSystem& WS = WindowSystem::Get();
  if (HandOversPending() || !WS.Queue().Empty() || WS.PaintPending())
    return;
  const std::optional<Int64> Due = WS.NextWakeDue();
  // The wait ends at the earlier of the next due wake and Deadline: due 120 with deadline 100
  // waits until 100; no due wake waits until 100 as well.
  WS.WaitForEvents(Due ? std::min(*Due, Deadline) : Deadline);
}

void HandleMessage() {
  if (!ProcessNextMessage())
    WaitForWork();
}

void RunModalLoop(const std::function<bool()>& Done) {
  ++GModalDepth;
  struct Leave {
    ~Leave() {
      // The guard also runs when Done or a step throws. A reposted quit that an outer modal loop
      // meets is deferred again at that level, so it climbs out one loop at a time.
      if (--GModalDepth >= 0 && GDeferredQuit) {
        PostQuitMessage(*GDeferredQuit);
        GDeferredQuit.reset();
      }
    }
  } Guard;
  // Done is checked again after an empty step so that no wait begins once the loop is already
  // finished.
  while (!Done())
    if (!ProcessNextMessage() && !Done())
      WaitForWork();
}

bool QuitPending() { return GDeferredQuit.has_value(); }

bool ModalLoopRunning() { return GModalDepth > 0; }

std::optional<int> QuitReceived() { return GQuitReceived; }

void ClearQuit() {
  GQuitReceived.reset();
  GDeferredQuit.reset();
}

MessageHookStack& MessageHooks() {
  static MessageHookStack Hooks;
  return Hooks;
}

void SetLoopExceptionHandler(TLoopExceptionHandler Handler) { ExceptionHandler() = std::move(Handler); }

namespace {

thread_local TExceptionsToCaller* GExceptionsToCaller = nullptr;

}  // namespace

// Instances chain through FOuter as a per-thread stack, so they must be destroyed in the reverse
// order of construction.
TExceptionsToCaller::TExceptionsToCaller() : FOuter(std::exchange(GExceptionsToCaller, this)) {}

TExceptionsToCaller::~TExceptionsToCaller() { GExceptionsToCaller = FOuter; }

void TExceptionsToCaller::Rethrow() {
  // Clearing FError makes a second Rethrow do nothing.
  if (FError) std::rethrow_exception(std::exchange(FError, nullptr));
}

void ReportLoopException(std::exception_ptr Error) {
  if (TExceptionsToCaller* Caller = GExceptionsToCaller) {
    // Only the first exception is kept; later ones on the same thread are dropped while it is
    // pending.
    if (!Caller->FError) Caller->FError = Error;
    return;
  }
  if (const TLoopExceptionHandler& Handler = ExceptionHandler()) {
    try {
      Handler(Error);
      return;
    } catch (...) {
      // A failing handler must not take the loop down: fall back to the plain report.
    }
  }
  DefaultReport(Error);
}
