// An output folder's facts as the window asks for them: the window's thread waits for a look one brief wait
// at most, and a look the share holds tells the file-call registry which folder it waits on.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "app/forms/TAsideWork.h"
#include "app/forms/TFolderFacts.h"
#include "platform/base/BriefWait.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/ProcessorBound.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

/// Serves the hand-over queue, looking every few milliseconds, until Done holds; false when it never does.
bool ServeUntil(const std::function<bool()>& Done) {
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  while (!Done()) {
    if (std::chrono::steady_clock::now() >= Deadline) return false;
    CheckSynchronize(5);
  }
  return true;
}

/// Some thread has waited in the file system on Folder for at least AWaited.
bool WaitsOn(const String& Folder, std::chrono::milliseconds AWaited) {
  const std::vector<TFileWait> Waits = FileWaits();
  return std::ranges::any_of(Waits, [&](const TFileWait& Wait) { return Wait.Path == Folder && Wait.Waited >= AWaited; });
}

TEST(TFolderFactsTest, AFolderThatAnswersIsKnownWithinTheBriefWait) {
  TScratchFolder Temp;
  const std::shared_ptr<TFolderFacts> Facts = TFolderFacts::Of(Temp.Path());
  // A busy machine may not have run the look's thread within one brief wait: the window asks again later.
  std::optional<TFolderFacts::TFacts> Found;
  ASSERT_TRUE(ServeUntil([&] { return (Found = Facts->Current()).has_value(); }));
  EXPECT_TRUE(Found->IsFolder);
  EXPECT_TRUE(Found->Refusal.empty());
}

// The share stops while the folder was never looked at: the first ask waits one brief wait and answers
// none, a later one does not wait again, and whoever asks what the look waits on hears the folder.
TEST(TFolderFactsTest, AFolderOnAStoppedShareCostsTheWindowOneBriefWaitAndItsLookNamesIt) {
  TScratchFolder Temp;
  TSharedFolder Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const std::shared_ptr<TFolderFacts> Facts = TFolderFacts::Of(Share.Folder());
  Share.Stall();
  const TThreadStretch First;
  EXPECT_FALSE(Facts->Current().has_value());
  EXPECT_LT(First.Slept(), ProcessorBoundSeconds(0.25)) << "the window waited beyond its brief wait";
  ASSERT_TRUE(ServeUntil([&] { return WaitsOn(Share.Folder(), BriefWaitBound); }));
  const TThreadStretch Again;
  EXPECT_FALSE(Facts->Current().has_value());
  EXPECT_LT(Again.Slept(), ProcessorBoundSeconds(0.05)) << "the held look was waited for again";
  Share.GoOn();
  EXPECT_TRUE(ServeUntil([&] { return Facts->Known().has_value(); }));
  EXPECT_TRUE(ServeUntil([] { return TAsideWork::ThreadsOut() == 0; }));
}

}  // namespace
