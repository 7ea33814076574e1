#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/MainThread.h"
#include "platform/base/TCriticalSection.h"

// The test program's initial thread (gtest's main) is the UI thread throughout.
namespace {

using namespace std::chrono;

long VoluntarySwitchesOfThisThread() {
  rusage Usage {};
  getrusage(RUSAGE_THREAD, &Usage);
  return Usage.ru_nvcsw;
}

// The holder hands work to the UI thread while it holds the lock: a UI thread waiting for the lock without
// serving would never let it finish.
TEST(TCriticalSectionTest, TheUIThreadWaitingForTheLockServesTheHolderUntilItLeaves) {
  TCriticalSection Lock;
  std::atomic<bool> Holding { false }, Left { false };
  bool RanOnTheUIThread = false;
  std::thread Holder([&] {
    Lock.Enter();
    Holding.store(true);
    Synchronize([&] { RanOnTheUIThread = IsMainThread(); });
    Left.store(true);
    Lock.Leave();
  });
  while (!Holding.load()) std::this_thread::yield();
  Lock.EnterServing();
  EXPECT_TRUE(Left.load());
  EXPECT_TRUE(RanOnTheUIThread);
  Lock.Leave();
  Holder.join();
}

// The UI thread sleeps until the holder leaves instead of looking again every few milliseconds: a holder
// that keeps the lock for a fifth of a second costs it a few wakes, where a 1-ms look would cost hundreds.
TEST(TCriticalSectionTest, TheUIThreadWaitingForTheLockIsWokenByTheLeaveNotByATimer) {
  TCriticalSection Lock;
  std::atomic<bool> Holding { false };
  std::thread Holder([&] {
    Lock.Enter();
    Holding.store(true);
    std::this_thread::sleep_for(milliseconds(200));
    Lock.Leave();
  });
  while (!Holding.load()) std::this_thread::yield();
  const long Before = VoluntarySwitchesOfThisThread();
  Lock.EnterServing();
  const long Wakes = VoluntarySwitchesOfThisThread() - Before;
  Lock.Leave();
  Holder.join();
  EXPECT_LT(Wakes, 20);
}

}  // namespace
