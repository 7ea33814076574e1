#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/FileCalls.h"
#include "platform/shell/TMountProbes.h"
#include "tests/ProcessorBound.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/SlowShare.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

using namespace std::chrono_literals;

TEST(TMountProbesTest, AFolderAnswersAsOneAndAnythingElseAsNoFolder) {
  TScratchFolder Temp;
  WriteFile(Temp / "file", "x");
  TMountProbes Probes(60s, 60s);
  const std::vector<String> Points { Temp.Path(), Temp / "file", Temp / "missing" };
  // A busy machine may not have run a probe's thread within the caller's brief wait: it is looked at still.
  EXPECT_TRUE(WaitUntil([&] { return !std::ranges::count(Probes.Ask(Points), TMountAnswer::Looking); }));
  EXPECT_EQ(Probes.Ask(Points),
            (std::vector<TMountAnswer> { TMountAnswer::Folder, TMountAnswer::NoFolder, TMountAnswer::NoFolder }));
  EXPECT_TRUE(Probes.Ask({}).empty());
}

// A mount that does not answer holds the first caller for one brief wait at most, later callers not at all,
// is silent once its probe has waited the silence bound (as the file-call registry tells its wait on the
// mount point), and costs one probe however often it is asked about; once it answers, its answer counts.
TEST(TMountProbesTest, AMountThatDoesNotAnswerIsSilentAfterItsSilenceAndCostsOneProbe) {
  TScratchFolder Temp;
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  TMountProbes Probes(0ms, 500ms);
  const TThreadStretch First;
  EXPECT_EQ(Probes.Ask({ Share.Folder() }), std::vector<TMountAnswer> { TMountAnswer::Looking });
  EXPECT_LT(First.Slept(), ProcessorBoundSeconds(0.25)) << "the first caller waited beyond its brief wait";
  const TThreadStretch Second;
  EXPECT_EQ(Probes.Ask({ Share.Folder() }), std::vector<TMountAnswer> { TMountAnswer::Looking });
  EXPECT_LT(Second.Slept(), ProcessorBoundSeconds(0.05)) << "the next caller waited for the probe again";
  ASSERT_TRUE(WaitUntil([&] { return Probes.Ask({ Share.Folder() }).front() == TMountAnswer::Silent; }));
  const std::vector<TFileWait> Waits = FileWaits();
  EXPECT_TRUE(std::ranges::any_of(Waits, [&](const TFileWait& Wait) { return Wait.Path == Share.Folder(); }))
    << "the probe's wait is not told by the file-call registry";
  const TThreadStretch Again;
  EXPECT_EQ(Probes.Ask({ Share.Folder(), Share.Folder() }),
            (std::vector<TMountAnswer> { TMountAnswer::Silent, TMountAnswer::Silent }));
  EXPECT_LT(Again.Slept(), ProcessorBoundSeconds(0.05)) << "the silent mount was waited for again";
  EXPECT_EQ(Probes.ProbesOut(), 1);
  EXPECT_FALSE(Share.Rescued());

  Share.End();
  EXPECT_TRUE(WaitUntil([&] { return Probes.Ask({ Share.Folder() }).front() == TMountAnswer::Folder; }));
  EXPECT_EQ(Probes.ProbesOut(), 0);
}

// A probe out past the caller's bound is only looked at still: the mount is silent once its probe has waited
// the silence bound, and a share that answers each call slowly is a folder, never silent.
TEST(TMountProbesTest, ASlowShareIsLookedAtAndAnswersWhereAStoppedOneTurnsSilent) {
  TScratchFolder Temp;
  TMountProbes Probes(60s, 2s);
  {
    TSlowShare Slow(Temp / "slow-source", Temp / "slow", 200ms);
    if (!Slow.Mounted()) GTEST_SKIP() << Slow.Refusal();
    bool Answered = false;
    EXPECT_TRUE(WaitUntil([&] {
      const TMountAnswer Answer = Probes.Ask({ Slow.Folder() }).front();
      EXPECT_NE(Answer, TMountAnswer::Silent) << "a slow share taken for a silent one";
      Answered = Answer == TMountAnswer::Folder;
      return Answered || Answer == TMountAnswer::Silent;
    }));
    EXPECT_TRUE(Answered);
  }
  TStalledShare Stopped(Temp / "source", Temp / "share");
  if (!Stopped.Mounted()) GTEST_SKIP() << Stopped.Refusal();
  Stopped.WaitUntilForgotten();
  const auto Asked = std::chrono::steady_clock::now();
  EXPECT_EQ(Probes.Ask({ Stopped.Folder() }), std::vector<TMountAnswer> { TMountAnswer::Looking });
  ASSERT_TRUE(WaitUntil([&] { return Probes.Ask({ Stopped.Folder() }).front() != TMountAnswer::Looking; }));
  EXPECT_EQ(Probes.Ask({ Stopped.Folder() }).front(), TMountAnswer::Silent);
  EXPECT_GE(std::chrono::steady_clock::now() - Asked, 2s);
  EXPECT_EQ(Probes.ProbesOut(), 1);
  EXPECT_FALSE(Stopped.Rescued());
}

}  // namespace
