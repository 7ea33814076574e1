#pragma once
// The signals that ask a program to end (logout, shut-down, kill, Ctrl+C in a terminal), turned into an
// ordinary request on the user-interface thread so the program ends as its user would end it.
#include <csignal>
#include <functional>
#include <thread>

/// While it lives, SIGTERM, SIGINT and SIGHUP no longer end the process: each one that arrives runs
/// OnSignal on the UI thread through the hand-over queue (Queue), where the message loop serves it. Only
/// one may live at a time. Its end gives the signals back their earlier handling. What the handler writes
/// for the watcher is never lost: a write a signal interrupts is made again, and the pipe it goes through
/// stays open for the process's life, so no handler ever writes to a descriptor that was closed or reused.
class TTerminationSignals {
public:
  explicit TTerminationSignals(std::function<void()> AOnSignal);
  ~TTerminationSignals();
  TTerminationSignals(const TTerminationSignals&) = delete;
  TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
  /// The watcher thread: hands each signal noted in the pipe over to the UI thread, until the pipe says stop.
  void Watch();

  static constexpr int Caught[] = { SIGTERM, SIGINT, SIGHUP };
  std::function<void()> FOnSignal;
  struct sigaction FEarlier[std::size(Caught)] {};
  std::thread FWatcher;
};
