// The folder a step waits on counts as silent only while the step's thread is held in one call to the file
// system: a step that named its folder long ago and keeps being answered is never taken for stuck.
#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <thread>
#include <utility>

#include "app/forms/TAwaitedFolder.h"
#include "platform/base/FileCalls.h"
#include "tests/Patience.h"

namespace {

using namespace std::chrono;

const String Folder = "/share/clips";
constexpr milliseconds Patience { 50 };

/// Whether ACondition holds within the tests' patience.
template <typename TCondition>
bool Eventually(TCondition ACondition) {
  const auto Until = steady_clock::now() + milliseconds(PatienceMs);
  while (!ACondition()) {
    if (steady_clock::now() > Until) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

/// Work on a thread of its own that names Folder, then, as the test lets it, is held in one call to the file
/// system, is answered, and ends.
class THeldWork {
public:
  explicit THeldWork(TAwaitedFolder& AAwaited)
      : FThread([this, &AAwaited] {
          AAwaited.Set(Folder);
          FNamed.count_down();
          FCall.wait();
          {
            const TFileCall Call(Folder);
            FAnswer.wait();
          }
          FEnd.wait();
          AAwaited.Done();
        }) {
    FNamed.wait();
  }
  ~THeldWork() {
    EnterCall();
    Answer();
    End();
    FThread.join();
  }
  THeldWork(const THeldWork&) = delete;
  THeldWork& operator=(const THeldWork&) = delete;

  void EnterCall() { Once(FCallLet, FCall); }
  void Answer() { Once(FAnswerLet, FAnswer); }
  void End() { Once(FEndLet, FEnd); }

private:
  static void Once(bool& ALet, std::latch& ALatch) {
    if (!std::exchange(ALet, true)) ALatch.count_down();
  }

  std::latch FNamed { 1 }, FCall { 1 }, FAnswer { 1 }, FEnd { 1 };
  bool FCallLet { false }, FAnswerLet { false }, FEndLet { false };
  std::thread FThread;
};

TEST(TAwaitedFolderTest, AFolderNamedLongAgoIsHeldOnlyWhileTheCallUnderWayHasWaited) {
  TAwaitedFolder Awaited;
  THeldWork Work(Awaited);
  std::this_thread::sleep_for(3 * Patience);
  EXPECT_EQ(Awaited.Named(), Folder);
  EXPECT_FALSE(Awaited.Held());
  EXPECT_EQ(Awaited.Beyond(Patience), "") << "a step in no call was taken for held";

  Work.EnterCall();
  EXPECT_TRUE(Eventually([&] { return Awaited.Beyond(Patience) == Folder; }));
  EXPECT_EQ(Awaited.Held()->Path, Folder);
  Work.Answer();
  EXPECT_TRUE(Eventually([&] { return !Awaited.Held(); }));
  EXPECT_EQ(Awaited.Beyond(milliseconds(0)), "");
  EXPECT_EQ(Awaited.Named(), Folder) << "the step still names its folder between its calls";

  Work.End();
  EXPECT_TRUE(Eventually([&] { return Awaited.Named().empty(); }));
}

// A watch on the step: it is silent for a step in no call however long ago it named its folder, speaks once
// one call has waited its patience (not before the moment it was given), and ends quietly with the step.
TEST(TAwaitedFolderTest, TheWatchSpeaksForOneCallHeldPastItsPatienceNotForTimeSinceTheFolderWasNamed) {
  {
    TAwaitedFolder Awaited;
    THeldWork Work(Awaited);
    auto Watch = std::async(std::launch::async, [&] { return Awaited.Silent(Patience); });
    std::this_thread::sleep_for(3 * Patience);
    EXPECT_EQ(Watch.wait_for(milliseconds(0)), std::future_status::timeout) << "a step in no call was told as silent";
    Work.EnterCall();
    ASSERT_EQ(Watch.wait_for(milliseconds(PatienceMs)), std::future_status::ready);
    EXPECT_EQ(Watch.get(), Folder);
  }
  {
    TAwaitedFolder Awaited;
    THeldWork Work(Awaited);
    Work.EnterCall();
    const auto From = steady_clock::now() + 4 * Patience;
    auto Watch = std::async(std::launch::async, [&] { return Awaited.Silent(Patience, From); });
    ASSERT_EQ(Watch.wait_for(milliseconds(PatienceMs)), std::future_status::ready);
    EXPECT_GE(steady_clock::now(), From);
    EXPECT_EQ(Watch.get(), Folder);
  }
  {
    TAwaitedFolder Awaited;
    THeldWork Work(Awaited);
    auto Watch = std::async(std::launch::async, [&] { return Awaited.Silent(milliseconds(PatienceMs)); });
    Work.EnterCall();
    Work.Answer();
    Work.End();
    ASSERT_EQ(Watch.wait_for(milliseconds(PatienceMs)), std::future_status::ready);
    EXPECT_EQ(Watch.get(), "");
  }
}

}  // namespace
