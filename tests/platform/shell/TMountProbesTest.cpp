#include <gtest/gtest.h>

#include "platform/shell/TMountProbes.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

using namespace std::chrono_literals;

TEST(TMountProbesTest, AFolderAnswersAsOneAndAnythingElseAsNoFolder) {
  TScratchFolder Temp;
  WriteFile(Temp / "file", "x");
  TMountProbes Probes(60s, 0ms);
  EXPECT_EQ(Probes.Ask({ Temp.Path(), Temp / "file", Temp / "missing" }),
            (std::vector<TMountAnswer> { TMountAnswer::Folder, TMountAnswer::NoFolder, TMountAnswer::NoFolder }));
  EXPECT_TRUE(Probes.Ask({}).empty());
}

// A mount that does not answer holds the first caller for the bound, later callers not at all, and costs
// one probe however often it is asked about; once it answers, its answer counts.
TEST(TMountProbesTest, AMountThatDoesNotAnswerIsSilentAfterOneBoundAndCostsOneProbe) {
  TScratchFolder Temp;
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  TMountProbes Probes(500ms, 0ms);
  EXPECT_EQ(Probes.Ask({ Share.Folder() }), std::vector<TMountAnswer> { TMountAnswer::Silent });
  const TThreadStretch Again;
  EXPECT_EQ(Probes.Ask({ Share.Folder(), Share.Folder() }),
            (std::vector<TMountAnswer> { TMountAnswer::Silent, TMountAnswer::Silent }));
  EXPECT_LT(Again.Slept(), 0.25) << "the silent mount was waited for again";
  EXPECT_EQ(Probes.ProbesOut(), 1);
  EXPECT_FALSE(Share.Rescued());

  Share.End();
  EXPECT_TRUE(WaitUntil([&] { return Probes.Ask({ Share.Folder() }).front() == TMountAnswer::Folder; }));
  EXPECT_EQ(Probes.ProbesOut(), 0);
}

}  // namespace
