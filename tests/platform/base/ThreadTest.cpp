/*
 * Tests TThread and the TEvent, TMutex and TCriticalSection primitives, with the test's own thread
 * as the UI thread. TTestThread runs a closure as Execute and can flag its own destruction.
 * Workers hand work to the UI thread through Synchronize and OnTerminate, and the tests show that
 * these hand-overs complete only because the UI thread keeps serving them while it waits in
 * WaitFor, in an event wait or in WaitServing. Priorities are checked as Linux nice values and
 * scheduling policies of the worker.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/MainThread.h"
#include "platform/base/TCriticalSection.h"
#include "platform/base/TEvent.h"
#include "platform/base/TMutex.h"
#include "platform/base/TThread.h"
#include "tests/Patience.h"

namespace {

using namespace std::chrono;

// A thread whose Execute is a closure; it can report its own destruction.
class TTestThread : public TThread {
public:
  // Destroyed may be null; then the destructor reports nothing.
  explicit TTestThread(std::function<void(TTestThread&)> Body, std::atomic<bool>* Destroyed = nullptr)
      : FBody(std::move(Body)), FDestroyed(Destroyed) {}
  ~TTestThread() override {
    // The flag is set only after TerminateAndWait returns, so a test that sees it true knows the
    // body is no longer running.
    TerminateAndWait();
    if (FDestroyed) *FDestroyed = true;
    WakeWaiters();
  }
  using TThread::SetReturnValue;

protected:
  void Execute() override { FBody(*this); }

private:
  std::function<void(TTestThread&)> FBody;
  std::atomic<bool>* FDestroyed;
};

int NiceOf(Cardinal ThreadID) {
  // On Linux, PRIO_PROCESS with a thread id reads that single thread's nice value rather than the
  // whole process's.
  return getpriority(PRIO_PROCESS, static_cast<id_t>(ThreadID));
}

TEST(ThreadTest, ANewThreadWaitsForStartAndWaitForReturnsItsResult) {
  std::atomic<bool> ran { false };
  TTestThread thread([&](TTestThread& self) {
    ran = true;
    self.SetReturnValue(42);
  });
  // A new thread stays suspended until Start or Resume: it has no ID yet, and WaitFor throws
  // EThread because there is nothing to wait for.
  EXPECT_TRUE(thread.Suspended());
  EXPECT_EQ(thread.ThreadID(), 0u);
  EXPECT_THROW(thread.WaitFor(), EThread);
  EXPECT_FALSE(ran);

  thread.Resume();
  EXPECT_FALSE(thread.Suspended());
  EXPECT_NE(thread.ThreadID(), 0u);
  EXPECT_NE(thread.ThreadID(), GetCurrentThreadId());
  EXPECT_EQ(thread.WaitFor(), 42);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(thread.Finished());
  EXPECT_FALSE(thread.FatalException());
  // Starting twice throws, while a second Resume is accepted and does nothing.
  EXPECT_THROW(thread.Start(), EThread);
  thread.Resume();  // a started thread is left as it is
}

TEST(ThreadTest, DestroyingAThreadTerminatesARunningOneAndSkipsANeverStartedOne) {
  std::atomic<bool> sawTerminated { false }, neverStartedRan { false };
  {
    // Its body spins until Terminated, so the test would hang if destroying a running thread did
    // not terminate it.
    auto running = std::make_unique<TTestThread>([&](TTestThread& self) {
      while (!self.Terminated()) std::this_thread::yield();
      sawTerminated = true;
    });
    running->Start();
    TTestThread neverStarted([&](TTestThread&) { neverStartedRan = true; });
  }
  EXPECT_TRUE(sawTerminated);
  EXPECT_FALSE(neverStartedRan);
}

TEST(ThreadTest, AnExceptionEscapingExecuteIsKeptWithItsText) {
  struct TCase {
    std::function<void()> Throw;
    const char* Message;
  };
  const TCase cases[] = {
    { [] { throw EConvertError("bad number"); }, "bad number" },
    { [] { throw std::runtime_error("plain failure"); }, "plain failure" },
    { [] { throw 7; }, "Unknown exception" },
  };
  for (const auto& c : cases) {
    TTestThread thread([&](TTestThread&) { c.Throw(); });
    thread.Start();
    thread.WaitFor();
    EXPECT_TRUE(thread.FatalException()) << c.Message;
    EXPECT_EQ(thread.FatalExceptionMessage(), c.Message);
  }
}

TEST(ThreadTest, OnTerminateRunsOnTheUIThreadWhileItWaits) {
  TTestThread thread([](TTestThread&) {});
  TObject* sender = nullptr;
  bool onUIThread = false;
  thread.OnTerminate = [&](TObject* Sender) {
    sender = Sender;
    onUIThread = IsMainThread();
  };
  thread.Start();
  thread.WaitFor();  // would dead-lock unless WaitFor serves the hand-over of OnTerminate
  EXPECT_EQ(sender, &thread);
  EXPECT_TRUE(onUIThread);
}

TEST(ThreadTest, AFreeOnTerminateThreadFreesItselfAfterOnTerminate) {
  std::atomic<bool> destroyed { false };
  // This starts true, so the check also fails if OnTerminate never runs.
  std::atomic<bool> destroyedBeforeOnTerminate { true };
  bool onUIThread = false;
  // The thread is allocated with new because with FreeOnTerminate it deletes itself, and the test
  // must not delete it.
  auto* thread = new TTestThread([](TTestThread&) {}, &destroyed);
  thread->SetFreeOnTerminate(true);
  thread->OnTerminate = [&](TObject*) {
    onUIThread = IsMainThread();
    destroyedBeforeOnTerminate = destroyed.load();
  };
  thread->Start();
  // WaitServing serves hand-overs while it polls; OnTerminate has to run on this thread before the
  // thread frees itself.
  EXPECT_TRUE(WaitServing([&] { return destroyed.load(); }, PatienceMs));
  EXPECT_TRUE(onUIThread);
  EXPECT_FALSE(destroyedBeforeOnTerminate);
}

TEST(ThreadTest, WaitForRefusesAFreeOnTerminateThreadAndTheThreadItself) {
  TEvent release;
  std::atomic<bool> selfWaitRaised { false };
  TTestThread thread([&](TTestThread& self) {
    try {
      // A thread that waits for itself gets EThread rather than waiting forever.
      self.WaitFor();
    } catch (const EThread&) {
      selfWaitRaised = true;
    }
    release.WaitFor();
  });
  thread.Start();
  // The worker is blocked on release, so it cannot free itself while the flag is briefly on; the
  // flag is cleared again before release so the final WaitFor is allowed.
  thread.SetFreeOnTerminate(true);
  EXPECT_THROW(thread.WaitFor(), EThread);
  thread.SetFreeOnTerminate(false);
  release.SetEvent();
  thread.WaitFor();
  EXPECT_TRUE(selfWaitRaised);
}

TEST(ThreadTest, TheUIThreadWaitingForOneWorkerServesTheHandOversOfEight) {
  constexpr int Threads = 8;
  constexpr int Calls = 25;
  // 8 workers times 25 calls gives 200 increments. The counter needs no lock because only the UI
  // thread touches it.
  int counter = 0;  // UI thread only
  std::vector<std::unique_ptr<TTestThread>> threads;
  for (int i = 0; i < Threads; ++i) {
    threads.push_back(std::make_unique<TTestThread>([&](TTestThread& self) {
      for (int c = 0; c < Calls; ++c) self.Synchronize([&] { ++counter; });
    }));
    threads.back()->Start();
  }
  // The UI thread waits for the last worker first, so that one wait has to serve the hand-overs of
  // all eight.
  threads.back()->WaitFor();
  for (auto& t : threads) t->WaitFor();
  EXPECT_EQ(counter, Threads * Calls);
}

TEST(ThreadTest, AHandOverThatWaitsForAnotherHandingOverThreadCompletes) {
  std::vector<int> order;  // UI thread only
  TTestThread outer([&](TTestThread& self) {
    // The outer method runs on the UI thread and waits there for inner, so inner's hand-over must
    // be served from inside that wait. The order 1, 2, 3 shows it ran nested.
    self.Synchronize([&] {
      order.push_back(1);
      TTestThread inner([&](TTestThread& innerSelf) { innerSelf.Synchronize([&] { order.push_back(2); }); });
      inner.Start();
      inner.WaitFor();
      order.push_back(3);
    });
  });
  outer.Start();
  outer.WaitFor();
  EXPECT_EQ(order, (std::vector<int> { 1, 2, 3 }));
}

TEST(ThreadTest, AnExceptionInASynchronizedMethodReachesTheThread) {
  TTestThread thread([](TTestThread& self) { self.Synchronize([] { throw EListError("List index out of bounds (5)"); }); });
  thread.Start();
  thread.WaitFor();
  EXPECT_EQ(thread.FatalExceptionMessage(), "List index out of bounds (5)");
}

TEST(ThreadTest, PrioritiesBecomeNiceValuesOfTheThread) {
  struct TCase {
    TThreadPriority Priority;
    std::vector<int> Nice;  // accepted values: a raise may fall back to 0 without privileges
  };
  const TCase cases[] = {
    { tpLowest, { 19 } }, { tpLower, { 10 } }, { tpHigher, { -5, 0 } }, { tpTimeCritical, { -15, 0 } },
  };
  for (const auto& c : cases) {
    // 99 lies outside the nice range, so a body that never ran fails the check.
    int nice = 99;
    TTestThread thread([&](TTestThread&) { nice = NiceOf(GetCurrentThreadId()); });
    thread.SetPriority(c.Priority);
    thread.Start();
    thread.WaitFor();
    EXPECT_NE(std::find(c.Nice.begin(), c.Nice.end(), nice), c.Nice.end()) << c.Priority << " gave " << nice;
  }
}

TEST(ThreadTest, PriorityChangesApplyToARunningThread) {
  TEvent go;
  int policy = -1;
  TTestThread thread([&](TTestThread&) {
    go.WaitFor();
    policy = sched_getscheduler(0);
  });
  thread.Start();
  EXPECT_EQ(NiceOf(thread.ThreadID()), NiceOf(GetCurrentThreadId()));  // inherited from its creator
  thread.SetPriority(tpLowest);
  // SetPriority on a running thread changes its nice value at once.
  EXPECT_EQ(NiceOf(thread.ThreadID()), 19);
  thread.SetPriority(tpIdle);
  EXPECT_EQ(thread.Priority(), tpIdle);
  go.SetEvent();
  thread.WaitFor();
  // tpIdle switches the scheduling policy to SCHED_IDLE; the worker reads its own policy only
  // after go is set.
  EXPECT_EQ(policy, SCHED_IDLE);
}

TEST(ThreadTest, EventsTimeOutOrReportTheSignalByResetKind) {
  struct TCase {
    bool ManualReset;
    bool InitialState;
    TWaitResult First, Second;
  };
  // A manual event left unset times out twice, a set manual event stays set, and a set auto-reset
  // event is consumed by the first wait.
  const TCase cases[] = {
    { true, false, wrTimeout, wrTimeout },
    { true, true, wrSignaled, wrSignaled },
    { false, true, wrSignaled, wrTimeout },
  };
  for (const auto& c : cases) {
    TEvent event(c.ManualReset, c.InitialState);
    auto start = steady_clock::now();
    EXPECT_EQ(event.WaitFor(15), c.First);
    EXPECT_EQ(event.WaitFor(15), c.Second);
    auto timeouts = (c.First == wrTimeout) + (c.Second == wrTimeout);
    // Each timeout must take the full 15 ms; for example, the auto-reset case times out once, so
    // at least 15 ms must pass.
    EXPECT_GE(steady_clock::now() - start, milliseconds(15 * timeouts));
  }
  TEvent manual(true, false);
  manual.SetEvent();
  manual.ResetEvent();
  // ResetEvent clears a manual event, and WaitFor(0) only polls it.
  EXPECT_EQ(manual.WaitFor(0), wrTimeout);
}

TEST(ThreadTest, SettingAnEventReleasesWaitersOnAnyThread) {
  TEvent autoReset(false, false);
  TEvent reached(true, false);
  TWaitResult workerResult = wrError;
  TTestThread waiter([&](TTestThread&) {
    reached.SetEvent();
    workerResult = autoReset.WaitFor(PatienceMs);
  });
  waiter.Start();
  // reached lets the main thread know the worker is about to wait. An auto-reset event set
  // slightly early stays set until the worker's wait takes it.
  ASSERT_EQ(reached.WaitFor(PatienceMs), wrSignaled);
  autoReset.SetEvent();
  waiter.WaitFor();
  EXPECT_EQ(workerResult, wrSignaled);
  EXPECT_EQ(autoReset.WaitFor(0), wrTimeout);  // the worker consumed it

  TEvent forUI(true, false);
  TTestThread setter([&](TTestThread& self) {
    self.Synchronize([] {});  // only completes while the UI thread's event wait serves hand-overs
    forUI.SetEvent();
  });
  setter.Start();
  EXPECT_EQ(forUI.WaitFor(PatienceMs), wrSignaled);
}

TEST(ThreadTest, AMutexIsOwnedReEnteredAndTriedForAWhile) {
  TMutex mutex;
  TEvent held, release;
  TTestThread owner([&](TTestThread&) {
    mutex.Acquire();
    mutex.Acquire();
    held.SetEvent();
    release.WaitFor();
    mutex.Release();
    mutex.Release();
  });
  owner.Start();
  held.WaitFor();
  auto start = steady_clock::now();
  // While the owner holds the mutex at two levels, another thread times out after at least 20 ms,
  // and releasing a mutex this thread does not own throws.
  EXPECT_EQ(mutex.WaitFor(20), wrTimeout);
  EXPECT_GE(steady_clock::now() - start, milliseconds(20));
  EXPECT_THROW(mutex.Release(), EThread);
  release.SetEvent();
  EXPECT_EQ(mutex.WaitFor(PatienceMs), wrSignaled);
  owner.WaitFor();
  // The main thread took one level, so one Release empties it and the next one throws.
  mutex.Release();
  EXPECT_THROW(mutex.Release(), EThread);
}

TEST(ThreadTest, ACriticalSectionIsReEnteredByItsHolderOnly) {
  TCriticalSection section;
  // Enter and Acquire each add a level. Another thread's TryEnter fails until both levels are
  // left, and succeeds afterwards.
  section.Enter();
  section.Acquire();
  bool otherGotIt = true;
  std::thread([&] { otherGotIt = section.TryEnter(); }).join();
  EXPECT_FALSE(otherGotIt);
  section.Release();
  section.Leave();
  std::thread([&] {
    otherGotIt = section.TryEnter();
    if (otherGotIt) section.Leave();
  }).join();
  EXPECT_TRUE(otherGotIt);
}

}  // namespace
