#pragma once
// The signals that ask a program to end (logout, shut-down, kill, Ctrl+C in a terminal), turned into an
// ordinary request on the user-interface thread so the program ends as its user would end it.
#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

/// While it lives, SIGTERM, SIGINT and SIGHUP no longer end the process: each one that arrives runs
/// OnSignal on the UI thread through the hand-over queue (Queue), where the message loop serves it. Only
/// one may live at a time. Its end gives the signals back their earlier handling. What the handler writes
/// for the watcher is never lost: a write a signal interrupts is made again, and the pipe it goes through
/// stays open for the process's life, so no handler ever writes to a descriptor that was closed or reused.
/// A UI thread held in the file system (a share that stopped answering, see FileCalls.h) serves no request:
/// when one has waited HeldBound unserved while that thread waits in a file call, OnHeld runs on the
/// watcher with the signal, by default ending the process at once as the signal would have.
class TTerminationSignals {
public:
  using TOnHeld = std::function<void(int ASignal)>;
  /// How long a request waits for a held UI thread before OnHeld runs: well within the two seconds a
  /// session's end gives a program.
  static constexpr std::chrono::milliseconds HeldBound { 1000 };

  explicit TTerminationSignals(std::function<void()> AOnSignal, TOnHeld AOnHeld = EndAtOnce);
  ~TTerminationSignals();
  TTerminationSignals(const TTerminationSignals&) = delete;
  TTerminationSignals& operator=(const TTerminationSignals&) = delete;

  /// Ends the process with the status of one ended by ASignal, without its destructors or handlers.
  [[noreturn]] static void EndAtOnce(int ASignal);

private:
  /// The watcher thread: hands each signal noted in the pipe over to the UI thread, until the pipe says stop,
  /// and watches that the UI thread serves them.
  void Watch();
  /// Whether the requests handed over all ran.
  bool AllServed() const;

  static constexpr int Caught[] = { SIGTERM, SIGINT, SIGHUP };
  std::function<void()> FOnSignal;
  TOnHeld FOnHeld;
  /// Requests handed over, and those that ran: shared with the requests, which may run after this is gone.
  unsigned FHandedOver { 0 };
  std::shared_ptr<std::atomic<unsigned>> FServed { std::make_shared<std::atomic<unsigned>>(0) };
  struct sigaction FEarlier[std::size(Caught)] {};
  std::thread FWatcher;
};
