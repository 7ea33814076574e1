#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "platform/base/TTerminationSignals.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"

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

// Catchers come and go while another thread takes signal after signal; a catcher made afterwards hears
// exactly the signals raised while it lives, none of those its forerunners were sent, and none is lost.
TEST(TerminationSignalsTest, ACatcherHearsEverySignalOfItsOwnTimeAndNoOther) {
  struct sigaction Quiet {}, Earlier {};
  Quiet.sa_handler = [](int) {};
  sigemptyset(&Quiet.sa_mask);
  ASSERT_EQ(sigaction(SIGHUP, &Quiet, &Earlier), 0);
  std::atomic<bool> Done { false };
  std::thread Raiser([&] {
    while (!Done) raise(SIGHUP);
  });
  for (int Round = 0; Round < 100; ++Round) TTerminationSignals Signals([] {});
  Done = true;
  Raiser.join();

  int Requests = 0;
  {
    TTerminationSignals Signals([&] { ++Requests; });
    for (int I = 0; I < 50; ++I) ASSERT_EQ(raise(SIGHUP), 0);
  }
  // Gone, the catcher's watcher has handed over every request it read.
  CheckSynchronize();
  EXPECT_EQ(Requests, 50);
  sigaction(SIGHUP, &Earlier, nullptr);
}

// A UI thread held in the file system serves no request: the watcher ends the program itself, with the
// signal, within the bound; a request served in time ends nothing of itself.
TEST(TerminationSignalsTest, AUIThreadHeldInTheFileSystemDoesNotKeepTheProgramFromEnding) {
  using namespace std::chrono;
  // The held thread serves nothing while it waits: a wait of its own, not one that serves the queue.
  std::mutex Lock;
  std::condition_variable EndCame;
  int Ended = 0;
  int Requests = 0;
  TTerminationSignals Signals([&] { ++Requests; },
                              [&](int ASignal) {
                                std::lock_guard Guard(Lock);
                                Ended = ASignal;
                                EndCame.notify_all();
                              });
  ASSERT_EQ(raise(SIGHUP), 0);
  ASSERT_TRUE(WaitServing([&] { return Requests == 1; }, PatienceMs));
  EXPECT_EQ(Ended, 0) << "a served request ends nothing";

  ASSERT_EQ(raise(SIGTERM), 0);
  const auto Began = steady_clock::now();
  const bool Came = FileCall("/media/share/clip.mp4", [&] {
    std::unique_lock Guard(Lock);
    return EndCame.wait_for(Guard, milliseconds(PatienceMs), [&] { return Ended != 0; });
  });
  EXPECT_TRUE(Came);
  EXPECT_EQ(Ended, SIGTERM);
  EXPECT_LT(duration<double>(steady_clock::now() - Began).count(), ProcessorBoundSeconds(2.0));
  ASSERT_TRUE(WaitServing([&] { return Requests == 2; }, PatienceMs));
}

}  // namespace
