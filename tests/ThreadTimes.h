#pragma once
// How the calling thread spent a stretch of time: running, waiting for a processor that a busy machine
// did not give it, or sleeping (on a lock, a join, a file-system call waiting on a share, ...). A call that
// must answer at once is judged by what it slept and what it ran, not by a busy machine's delays.
#include <chrono>
#include <fstream>

#include "platform/base/Types.h"

/// The calling thread's times from construction on; read them on the same thread.
class TThreadStretch {
public:
  // The times are read before the clock starts and after it stops: a wait for a processor while they are
  // read falls outside the stretch instead of counting as sleep.
  TThreadStretch() : FBefore(Read()), FStart(std::chrono::steady_clock::now()) {}

  /// Seconds the thread ran on a processor.
  double Ran() const { return double(Read().Running - FBefore.Running) / 1e9; }
  /// Seconds the thread neither ran nor waited for a processor.
  double Slept() const {
    const double Took = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    const TTimes Now = Read();
    return Took - double(Now.Running - FBefore.Running) / 1e9 - double(Now.Waiting - FBefore.Waiting) / 1e9;
  }

private:
  /// Nanoseconds since the thread started.
  struct TTimes {
    Int64 Running { 0 };
    Int64 Waiting { 0 };
  };
  static TTimes Read() {
    std::ifstream Stat("/proc/thread-self/schedstat");
    TTimes Times;
    Stat >> Times.Running >> Times.Waiting;
    return Times;
  }

  TTimes FBefore;
  std::chrono::steady_clock::time_point FStart;
};
