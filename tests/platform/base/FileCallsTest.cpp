#include "platform/base/FileCalls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#include "platform/base/MainThread.h"
#include "platform/base/TEvent.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"

namespace {

using namespace std::chrono;

/// A thread held in a marked call (a share that stopped answering) until Answer.
class TStalledCall {
public:
  TStalledCall()
      : FThread([this] {
          FileCall([this] {
            FThreadID = GetCurrentThreadId();
            return FAnswer.WaitFor();
          });
        }) {
    while (FThreadID == 0) std::this_thread::yield();
  }
  ~TStalledCall() {
    Answer();
    FThread.join();
  }
  TStalledCall(const TStalledCall&) = delete;
  TStalledCall& operator=(const TStalledCall&) = delete;

  void Answer() { FAnswer.SetEvent(); }
  Cardinal ThreadID() const { return FThreadID; }

private:
  TEvent FAnswer;
  std::atomic<Cardinal> FThreadID { 0 };
  std::thread FThread;
};

/// Whether ACondition holds within the tests' patience, looked at as often as the processor allows.
template <typename TCondition>
bool Eventually(TCondition ACondition) {
  const auto Until = steady_clock::now() + milliseconds(PatienceMs);
  while (!ACondition()) {
    if (steady_clock::now() > Until) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace

// A thread counts as waiting from the beginning of its marked call, and inside nested marks from the file
// system's last answer; outside every mark it waits in none. The call's errno reaches its caller.
TEST(FileCallsTest, AThreadWaitsSinceTheFileSystemLastAnsweredIt) {
  const Cardinal Self = GetCurrentThreadId();
  EXPECT_FALSE(FileCallUnderWay(Self));
  {
    const TFileCall Outer;
    ASSERT_TRUE(FileCallUnderWay(Self));
    // Waited longer than the bound below, which a busy machine's delay before the check must not reach.
    const auto Bound = duration_cast<milliseconds>(duration<double>(ProcessorBoundSeconds(0.05)));
    ASSERT_TRUE(Eventually([&] { return *FileCallUnderWay(Self) >= Bound; }));
    const int Error = FileCall([] {
      errno = EEXIST;
      return -1;
    });
    EXPECT_EQ(Error, -1);
    EXPECT_EQ(errno, EEXIST);
    ASSERT_TRUE(FileCallUnderWay(Self));
    EXPECT_LT(*FileCallUnderWay(Self), Bound) << "answered by the inner call";
  }
  EXPECT_FALSE(FileCallUnderWay(Self));
}

// Every wait can be told by the path it waits on: the innermost mark that names one, an outer one's once an
// inner one names none; the registry lists each waiting thread once, with that path.
TEST(FileCallsTest, AWaitNamesThePathItsInnermostNamingMarkNames) {
  const Cardinal Self = GetCurrentThreadId();
  const String Share = "/media/share", Clip = "/media/share/clip.mp4";
  const auto PathNow = [&] { return FileWaitOf(Self)->Path; };
  {
    const TFileCall Unnamed;
    EXPECT_EQ(PathNow(), "");
    const TFileCall Outer(Share);
    EXPECT_EQ(PathNow(), Share);
    FileCall(Clip, [&] {
      EXPECT_EQ(PathNow(), Clip);
      const TFileCall Inner;
      EXPECT_EQ(PathNow(), Clip) << "an unnamed inner call keeps the path";
      return 0;
    });
    EXPECT_EQ(PathNow(), Share);
    std::vector<TFileWait> Waits = FileWaits();
    std::erase_if(Waits, [&](const TFileWait& AWait) { return AWait.ThreadID != Self; });
    ASSERT_EQ(Waits.size(), 1u);
    EXPECT_EQ(Waits.front().Path, Share);
    EXPECT_LE(Waits.front().Since, steady_clock::now());
  }
  EXPECT_FALSE(FileWaitOf(Self));
}

// A watcher wakes when a call begins on another thread and when it is woken; without either it waits until
// its time.
TEST(FileCallsTest, AWatcherWakesForACallBeginningAndForAWake) {
  Cardinal Seen = FileCallChanges();
  std::thread Caller([] { FileCall([] { return 0; }); });
  WaitForFileCallChange(Seen, steady_clock::time_point::max());
  Caller.join();

  Seen = FileCallChanges();
  auto Woken = std::async(std::launch::async, [Seen] { WaitForFileCallChange(Seen, steady_clock::time_point::max()); });
  WakeFileCallWatchers();
  EXPECT_EQ(Woken.wait_for(milliseconds(PatienceMs)), std::future_status::ready);

  const auto Began = steady_clock::now();
  WaitForFileCallChange(FileCallChanges(), Began + milliseconds(20));
  EXPECT_GE(steady_clock::now() - Began, milliseconds(20));
}

// The program's end waits for the calls under way that answer, and gives up on one that has waited for the
// bound, without waiting for it further.
TEST(FileCallsTest, TheCallsUnderWayAreWaitedForUntilOneHasWaitedForTheBound) {
  {
    TStalledCall Answering;
    auto Returned = std::async(std::launch::async, [] { return FileCallsReturn(); });
    Answering.Answer();
    EXPECT_TRUE(Returned.get());
  }
  TStalledCall Stalled;
  EXPECT_FALSE(FileCallsReturn());
  EXPECT_GE(*FileCallUnderWay(Stalled.ThreadID()), StuckFileCallBound);
}
