// Long work on a worker: each step prepared and finished on the window's thread and its slow part on the
// worker, the progress in the caption once a slice has passed, Done last; a cancel or the work's end stops
// what follows, and the window's parts of work handed aside stay with their handles.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/forms/TLongWork.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/platform/ui/AppFixture.h"

namespace {

using namespace std::chrono_literals;

class TLongWorkTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    Window = NewForm({ 0, 0, 300, 200 });
    Window->SetCaption("Converter");
  }
  /// Serves the hand-over queue until Done holds.
  static bool ServeUntil(const std::function<bool()>& Done) { return WaitServing(Done, PatienceMs); }

  TForm* Window { nullptr };
};

// The parts run where they belong and in order, the slow parts while the window's thread is free; the
// caption shows the progress of long steps and comes back at the end, before Done.
TEST_F(TLongWorkTest, EachStepIsPreparedAndFinishedOnTheWindowsThreadAndItsSlowPartOnTheWorker) {
  std::vector<String> Parts;
  std::atomic<bool> SlowOnWorker { true };
  std::vector<String> Captions;
  bool Done = false;
  std::unique_ptr<TLongWork> Work;
  Work = std::make_unique<TLongWork>(
    *Window, "Adding", 3,
    [&](int Step) -> TLongWork::TSlowPart {
      Parts.push_back("prepare " + std::to_string(Step));
      if (Step == 1) return {};  // done on the window's thread alone
      return [&, Step]() -> TLongWork::TFinish {
        SlowOnWorker = SlowOnWorker && !IsMainThread();
        std::this_thread::sleep_for(40ms);  // longer than a slice
        return [&, Step] {
          Parts.push_back("finish " + std::to_string(Step));
          Captions.push_back(Window->Caption());
        };
      };
    },
    [&] {
      Captions.push_back(Window->Caption());
      Done = true;
    });
  ASSERT_TRUE(ServeUntil([&] { return Done; }));
  EXPECT_EQ(Parts, (std::vector<String> { "prepare 0", "finish 0", "prepare 1", "prepare 2", "finish 2" }));
  EXPECT_TRUE(SlowOnWorker);
  EXPECT_EQ(Captions, (std::vector<String> { "Converter", "Converter - Adding 2/3", "Converter" }))
    << "a step's caption follows its finish; Done finds the window's own";
}

TEST_F(TLongWorkTest, WorkWithinOneSliceLeavesTheCaption) {
  std::vector<String> Captions;
  bool Done = false;
  TLongWork Work(
    *Window, "Adding", 100,
    [&](int) -> TLongWork::TSlowPart {
      Captions.push_back(Window->Caption());
      return {};
    },
    [&] { Done = true; });
  ASSERT_TRUE(ServeUntil([&] { return Done; }));
  EXPECT_EQ(Window->Caption(), "Converter");
  EXPECT_EQ(Captions.size(), 100u);
}

// A cancel stops the work after the step under way, whose finish still runs, and Done follows; work
// destroyed before its end waits for no slow part under way (one that may never return) and runs nothing
// more once that part returned, Done included.
TEST_F(TLongWorkTest, ACancelEndsAfterTheStepUnderWayAndTheWorksEndRunsNothingMore) {
  std::vector<int> Finished;
  bool Done = false;
  std::unique_ptr<TLongWork> Work;
  Work = std::make_unique<TLongWork>(
    *Window, "Adding", 10,
    [&](int Step) -> TLongWork::TSlowPart {
      if (Step == 2) Work->Cancel();
      return [&, Step]() -> TLongWork::TFinish { return [&, Step] { Finished.push_back(Step); }; };
    },
    [&] { Done = true; });
  ASSERT_TRUE(ServeUntil([&] { return Done; }));
  EXPECT_TRUE(Work->Cancelled());
  EXPECT_EQ(Finished, (std::vector<int> { 0, 1, 2 }));
  ASSERT_TRUE(ServeUntil([] { return TAsideWork::ThreadsOut() == 0; }));

  std::atomic<bool> InSlowPart { false }, LetGo { false };
  bool Ran = false;
  Work = std::make_unique<TLongWork>(
    *Window, "Adding", 3,
    [&](int) -> TLongWork::TSlowPart {
      return [&]() -> TLongWork::TFinish {
        InSlowPart = true;
        WakeWaiters();
        while (!LetGo) std::this_thread::sleep_for(1ms);
        return [&] { Ran = true; };
      };
    },
    [&] { Ran = true; });
  ASSERT_TRUE(ServeUntil([&] { return InSlowPart.load(); }));
  Work.reset();
  EXPECT_EQ(TAsideWork::ThreadsOut(), 1) << "the slow part is still under way";
  LetGo = true;
  ASSERT_TRUE(ServeUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  CheckSynchronize();
  EXPECT_FALSE(Ran);
  EXPECT_EQ(Window->Caption(), "Converter");
}

// A part that raises ends the work as a cancel does: no later step is prepared, Done still runs, and the
// error reaches the window's thread after it.
TEST_F(TLongWorkTest, APartThatRaisesEndsTheWorkWithDoneAndTheErrorAfterIt) {
  for (const bool InSlowPart : { false, true }) {
    SCOPED_TRACE(InSlowPart ? "slow part" : "prepare");
    std::vector<int> Prepared;
    bool Done = false;
    String Raised;
    std::unique_ptr<TLongWork> Work;
    Work = std::make_unique<TLongWork>(
      *Window, "Adding", 5,
      [&](int Step) -> TLongWork::TSlowPart {
        Prepared.push_back(Step);
        if (Step == 1 && !InSlowPart) throw std::runtime_error("refused");
        return [Step, InSlowPart]() -> TLongWork::TFinish {
          if (Step == 1 && InSlowPart) throw std::runtime_error("refused");
          return {};
        };
      },
      [&] { Done = true; });
    try {
      ServeUntil([&] { return Done; });
    } catch (const std::runtime_error& E) {
      Raised = E.what();
    }
    EXPECT_TRUE(Done);
    EXPECT_EQ(Raised, "refused");
    EXPECT_TRUE(Work->Cancelled());
    EXPECT_EQ(Prepared, (std::vector<int> { 0, 1 }));
  }
}

// The window's part of work handed aside stays with its handle: it runs on the window's thread after the
// worker's part with what that part left in their shared state, and once the handle is gone while the
// worker's part still runs, nothing of the window's part is held any more, nor runs later. Both for one
// piece of work and for a step of long work.
TEST_F(TLongWorkTest, TheWindowsPartStaysWithTheHandleAndGoesWithIt) {
  struct TCase {
    const char* Name;
    std::function<std::shared_ptr<void>(std::function<void()> AWorker, std::function<void()> AThen)> Start;
  };
  const TCase Cases[] = {
    { "aside work", [](std::function<void()> AWorker, std::function<void()> AThen) {
        return std::shared_ptr<void>(std::make_shared<TAsideWork>(std::move(AWorker), std::move(AThen)));
      } },
    { "a step of long work", [this](std::function<void()> AWorker, std::function<void()> AThen) {
        return std::shared_ptr<void>(std::make_shared<TLongWork>(
          *Window, "Adding", 1,
          [AWorker, AThen](int) {
            return TLongWork::TStep { .Slow = [AWorker]() -> TLongWork::TFinish {
                                        AWorker();
                                        return {};
                                      },
                                      .Then = AThen };
          },
          [] {}));
      } },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    auto Found = std::make_shared<int>(0);
    bool ThenOnWindowThread = false;
    int Seen = 0;
    auto Handle = Case.Start([Found] { *Found = 42; }, [&, Found] {
      ThenOnWindowThread = IsMainThread();
      Seen = *Found;
    });
    ASSERT_TRUE(ServeUntil([&] { return Seen != 0; }));
    EXPECT_TRUE(ThenOnWindowThread);
    EXPECT_EQ(Seen, 42);
    ASSERT_TRUE(ServeUntil([] { return TAsideWork::ThreadsOut() == 0; }));
    Handle.reset();

    std::atomic<bool> InWorker { false }, LetGo { false };
    const auto Held = std::make_shared<int>(0);  // what the window's part holds of the window
    Handle = Case.Start(
      [&] {
        InWorker = true;
        WakeWaiters();
        while (!LetGo) std::this_thread::sleep_for(1ms);
      },
      [Held] { ++*Held; });
    ASSERT_TRUE(ServeUntil([&] { return InWorker.load(); }));
    Handle.reset();
    EXPECT_EQ(Held.use_count(), 1) << "the worker holds the window's part";
    LetGo = true;
    ASSERT_TRUE(ServeUntil([] { return TAsideWork::ThreadsOut() == 0; }));
    CheckSynchronize();
    EXPECT_EQ(*Held, 0) << "the window's part ran after its handle went";
  }
}

}  // namespace
