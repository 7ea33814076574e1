// Long work on the window's thread: between its steps, once a slice of time has passed, the loop turns
// (what other threads hand over is served) with the progress in the caption; work that ends within one
// slice changes nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/forms/TLongWork.h"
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

  TForm* Window { nullptr };
};

TEST_F(TLongWorkTest, TheLoopTurnsBetweenLongStepsWithTheProgressShown) {
  std::atomic<bool> Served { false };
  std::vector<String> Captions;
  std::thread Other([&] { Synchronize([&] { Served = true; Captions.push_back(Window->Caption()); }); });
  while (!HandOversPending()) std::this_thread::sleep_for(1ms);
  {
    TLongWork Work(*Window, "Adding", 3);
    for (int Done = 1; Done <= 3; ++Done) {
      std::this_thread::sleep_for(40ms);  // a step longer than a slice
      Work.Step(Done);
    }
    EXPECT_EQ(Window->Caption(), "Converter - Adding 3/3");
  }
  EXPECT_TRUE(Served) << "the other thread's hand-over was served during the work";
  WaitServing([&] { return Served.load(); }, 10000);
  Other.join();
  EXPECT_EQ(Captions, std::vector<String> { "Converter - Adding 1/3" });
  EXPECT_EQ(Window->Caption(), "Converter");
}

TEST_F(TLongWorkTest, WorkWithinOneSliceChangesNothing) {
  {
    TLongWork Work(*Window, "Adding", 100);
    for (int Done = 1; Done <= 100; ++Done) Work.Step(Done);
  }
  EXPECT_EQ(Window->Caption(), "Converter");
}

}  // namespace
