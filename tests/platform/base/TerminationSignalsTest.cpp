#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>

#include "platform/base/MainThread.h"
#include "platform/base/TTerminationSignals.h"
#include "tests/Patience.h"

namespace {

/// Whether ASignal's handling is the system's default now.
bool DefaultHandling(int ASignal) {
  struct sigaction Now {};
  sigaction(ASignal, nullptr, &Now);
  return Now.sa_handler == SIG_DFL;
}

// Each of the three signals reaches the UI thread as a request, in its queue, and never ends the process;
// once the catcher is gone, the signals are handled as before it.
TEST(TerminationSignalsTest, EachSignalRunsTheRequestOnTheUIThread) {
  int Requests = 0;
  bool OnUIThread = true;
  {
    TTerminationSignals Signals([&] {
      ++Requests;
      OnUIThread = OnUIThread && IsMainThread();
    });
    int Expected = 0;
    for (int Signal : { SIGTERM, SIGINT, SIGHUP }) {
      ASSERT_EQ(raise(Signal), 0);
      ++Expected;
      ASSERT_TRUE(WaitServing([&] { return Requests == Expected; }, PatienceMs)) << "signal " << Signal;
    }
    // A signal sent to the process, not to this thread, arrives the same way.
    ASSERT_EQ(kill(getpid(), SIGTERM), 0);
    ASSERT_TRUE(WaitServing([&] { return Requests == 4; }, PatienceMs));
  }
  EXPECT_TRUE(OnUIThread);
  for (int Signal : { SIGTERM, SIGINT, SIGHUP }) EXPECT_TRUE(DefaultHandling(Signal)) << Signal;
}

}  // namespace
