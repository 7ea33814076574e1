#include "platform/base/TTerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/base/MainThread.h"

namespace {

/// The pipe's writing end, for the signal handler; -1 while no TTerminationSignals lives.
std::atomic<int> SignalPipe { -1 };
/// What the pipe carries to stop the watcher (no signal has the number 0).
constexpr char StopWatching = 0;

/// Only what is safe in a signal handler: one write to the pipe, errno kept for the interrupted code.
void NoteSignal(int ASignal) {
  const int Saved = errno;
  const char Byte = char(ASignal);
  if (const int Pipe = SignalPipe.load(); Pipe >= 0) [[maybe_unused]] const ssize_t Written = ::write(Pipe, &Byte, 1);
  errno = Saved;
}

}  // namespace

TTerminationSignals::TTerminationSignals(std::function<void()> AOnSignal) : FOnSignal(std::move(AOnSignal)) {
  if (pipe2(FPipe, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe2");
  // A burst of signals must never block the handler: a full pipe already holds a request to end.
  fcntl(FPipe[1], F_SETFL, O_NONBLOCK);
  SignalPipe = FPipe[1];
  FWatcher = std::thread([this] { Watch(); });
  struct sigaction Action {};
  Action.sa_handler = NoteSignal;
  sigemptyset(&Action.sa_mask);
  Action.sa_flags = SA_RESTART;
  for (size_t I = 0; I < std::size(Caught); ++I) sigaction(Caught[I], &Action, &FEarlier[I]);
}

TTerminationSignals::~TTerminationSignals() {
  for (size_t I = 0; I < std::size(Caught); ++I) sigaction(Caught[I], &FEarlier[I], nullptr);
  SignalPipe = -1;
  ssize_t Written;
  do Written = ::write(FPipe[1], &StopWatching, 1);
  while (Written < 0 && errno == EINTR);
  FWatcher.join();
  ::close(FPipe[0]);
  ::close(FPipe[1]);
}

void TTerminationSignals::Watch() {
  for (;;) {
    char Byte;
    const ssize_t Count = ::read(FPipe[0], &Byte, 1);
    if (Count < 0 && errno == EINTR) continue;
    if (Count <= 0 || Byte == StopWatching) return;
    Queue(FOnSignal);
  }
}
