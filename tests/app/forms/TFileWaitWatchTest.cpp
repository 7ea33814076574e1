// The watch on the file calls under way: a path waited on for the bound is handed to the window, and again
// once it was answered.
#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "app/forms/TFileWaitWatch.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/platform/ui/AppFixture.h"

namespace {

using testing::ElementsAre;

/// A thread in a marked call on a path, as one stuck in a share that stopped answering, until Answer.
class THeldCall {
public:
  explicit THeldCall(const String& APath)
      : FThread([this, APath] {
          const TFileCall Mark(APath);
          std::unique_lock Guard(FLock);
          FAnswered.wait(Guard, [this] { return FDone; });
        }) {}
  ~THeldCall() { Answer(); }
  void Answer() {
    {
      std::lock_guard Guard(FLock);
      FDone = true;
    }
    FAnswered.notify_all();
    if (FThread.joinable()) FThread.join();
  }

private:
  std::mutex FLock;
  std::condition_variable FAnswered;
  bool FDone { false };
  std::thread FThread;
};

class TFileWaitWatchTest : public AppTest {
protected:
  /// Serves the hand-over queue until Done holds.
  static bool ServeUntil(const std::function<bool()>& Done) { return WaitServing(Done, PatienceMs); }
};

// A wait is told with its path once it has lasted the bound, not before; its answer is told as the empty
// set.
TEST_F(TFileWaitWatchTest, APathHeldForTheBoundIsToldAndAgainOnceItIsAnswered) {
  std::vector<std::set<String>> Told;
  TFileWaitWatch Watch([&](const std::set<String>& Paths) { Told.push_back(Paths); });
  const auto Began = std::chrono::steady_clock::now();
  THeldCall Held("/share/held.mkv");
  ASSERT_TRUE(ServeUntil([&] { return !Told.empty(); }));
  EXPECT_GE(std::chrono::steady_clock::now() - Began, StuckFileCallBound);
  EXPECT_THAT(Told, ElementsAre(std::set<String> { "/share/held.mkv" }));
  Held.Answer();
  ASSERT_TRUE(ServeUntil([&] { return Told.size() == 2; }));
  EXPECT_EQ(Told.back(), std::set<String> {});
}

}  // namespace
