#include "platform/base/TTerminationSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"

namespace {

/// The pipe from the signal handler to the watcher, made once and never closed: a handler that read its
/// descriptor just before a catcher went still writes to this pipe, never to a file that took the number.
struct TSignalPipe {
  int Read { -1 };
  int Write { -1 };
};

const TSignalPipe& SignalPipe() {
  static const TSignalPipe Pipe = [] {
    int Ends[2];
    if (pipe2(Ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
    // A burst of signals must never block the handler: a full pipe already holds a request to end.
    fcntl(Ends[1], F_SETFL, O_NONBLOCK);
    return TSignalPipe { Ends[0], Ends[1] };
  }();
  return Pipe;
}

/// A catcher lives: the handler passes signals on.
std::atomic<bool> Catching { false };
/// Handlers between their check of Catching and the end of their write.
std::atomic<int> HandlersWriting { 0 };
/// What the pipe carries to stop the watcher (no signal has the number 0).
constexpr char StopWatching = 0;

/// Writes AByte, again when a signal interrupted the write; false when the pipe is full.
bool WriteByte(char AByte) {
  for (;;) {
    if (::write(SignalPipe().Write, &AByte, 1) == 1) return true;
    if (errno != EINTR) return false;
  }
}

/// Only what is safe in a signal handler: one write to the pipe, errno kept for the interrupted code.
void NoteSignal(int ASignal) {
  const int Saved = errno;
  ++HandlersWriting;
  if (Catching) WriteByte(char(ASignal));
  --HandlersWriting;
  errno = Saved;
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> AOnSignal, TOnHeld AOnHeld)
    : FOnSignal(std::move(AOnSignal)), FOnHeld(std::move(AOnHeld)) {
  SignalPipe();
  FWatcher = std::thread([this] { Watch(); });
  Catching = true;
  struct sigaction Action {};
  Action.sa_handler = NoteSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  for (size_t I = 0; I < std::size(Caught); ++I) sigaction(Caught[I], &Action, &FEarlier[I]);
}

TTerminationSignals::~TTerminationSignals() {
  for (size_t I = 0; I < std::size(Caught); ++I) sigaction(Caught[I], &FEarlier[I], nullptr);
  // A handler already past its check on another thread finishes its write before the stop is written, so
  // the next catcher's watcher finds nothing of this one's in the pipe. A handler on this thread has
  // always finished by now.
  Catching = false;
  while (HandlersWriting > 0) sched_yield();
  // The watcher empties a full pipe: the stop waits for room rather than being lost.
  while (!WriteByte(StopWatching)) {
    pollfd Room { SignalPipe().Write, POLLOUT, 0 };
    poll(&Room, 1, -1);
  }
  FWatcher.join();
}

void TTerminationSignals::EndAtOnce(int ASignal) { std::_Exit(128 + ASignal); }

bool TTerminationSignals::AllServed() const { return *FServed == FHandedOver; }

void TTerminationSignals::Watch() {
  using TClock = std::chrono::steady_clock;
  constexpr auto LookAgain = std::chrono::milliseconds(100);
  TClock::time_point Unserved;
  int LastSignal = 0;
  for (;;) {
    // While a request waits, the watcher wakes to look whether its UI thread is held.
    int Timeout = -1;
    if (!AllServed()) {
      const auto Due = std::max(Unserved + HeldBound, TClock::now() + std::chrono::milliseconds(1));
      Timeout = int(std::chrono::ceil<std::chrono::milliseconds>(std::min(Due - TClock::now(), TClock::duration(LookAgain))).count());
    }
    pollfd Readable { SignalPipe().Read, POLLIN, 0 };
    const int Ready = poll(&Readable, 1, Timeout);
    if (Ready < 0 && errno != EINTR) return;
    if (Ready <= 0) {
      if (!AllServed() && TClock::now() - Unserved >= HeldBound && FileWaitOf(MainThreadID())) {
        FOnHeld(LastSignal);
        // Told again a bound later should the thread still be held.
        Unserved = TClock::now();
      }
      continue;
    }
    char Byte;
    const ssize_t Count = ::read(SignalPipe().Read, &Byte, 1);
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0 || Byte == StopWatching) return;
    if (AllServed()) Unserved = TClock::now();
    LastSignal = Byte;
    ++FHandedOver;
    Queue([OnSignal = FOnSignal, Served = FServed] {
      ++*Served;
      OnSignal();
    });
  }
}
