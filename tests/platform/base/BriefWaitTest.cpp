#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/base/BriefWait.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"

// The test program's initial thread (gtest's main) is the UI thread throughout.
namespace {

using namespace std::chrono;

// The brief wait serves hand-overs and ends when the work is done; work never done costs the bound counted
// from its beginning, and work that began a bound ago costs nothing.
TEST(BriefWaitTest, WaitBrieflyWaitsNoLongerThanOneBoundFromTheWorksBeginning) {
  std::atomic<bool> done { false };
  bool served = false;
  std::thread worker([&] {
    Synchronize([&] { served = true; });
    done.store(true);
    WakeWaiters();
  });
  const auto patience = steady_clock::now() + milliseconds(PatienceMs);
  while (!WaitBriefly([&] { return done.load(); }) && steady_clock::now() < patience) {}
  worker.join();
  EXPECT_TRUE(done.load());
  EXPECT_TRUE(served);

  const auto start = steady_clock::now();
  EXPECT_FALSE(WaitBriefly([] { return false; }));
  EXPECT_GE(steady_clock::now() - start, BriefWaitBound);

  const TThreadStretch late;
  EXPECT_FALSE(WaitBriefly([] { return false; }, steady_clock::now() - BriefWaitBound));
  EXPECT_LT(late.Slept(), ProcessorBoundSeconds(0.01));
}

}  // namespace
