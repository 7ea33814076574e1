// A batch's end with its outputs on a share that stopped answering: the window goes on answering, and what
// the batch wrote is still known as its jobs' own.
#include <gmock/gmock.h>

#include <fstream>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/app/support/ShareWaits.h"
#include "tests/app/support/TRescue.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

using testing::ElementsAre;

/// Batch ends beside a share of each kind.
class TForm1BatchEndTest : public BatchTest, public ::testing::WithParamInterface<TShareKind> {};

// The end reads the outputs' stamps on a thread of its own; the next Start's build waits for them, so the
// outputs the stopped batch wrote are written over again rather than given way to.
TEST_P(TForm1BatchEndTest, AnEndWhileTheOutputFolderDoesNotAnswerLeavesTheWindowAnsweringAndTheOutputsOwned) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Form->FileOutPutPath = Share.Folder();
  AddRows(2);
  StartBatch();
  ASSERT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "b.wmv"));
  // As the tasks write, past the share, which knows nothing of the files yet.
  for (const char* Name : { "a.wmv", "b.wmv" }) std::ofstream(HomeDir() + "/shared/" + Name) << "converted";
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  Engine.HoldDeliveries(true);
  Click(Form->skSkinButton10);
  const TThreadStretch End;
  for (int Task : Engine.HeldDeliveries()) Engine.ReleaseDelivery(Task);
  Engine.HoldDeliveries(false);
  EXPECT_LT(End.Slept(), ProcessorBoundSeconds(0.1)) << "the end waited";
  EXPECT_TRUE(Form->btnClear->Enabled()) << "the batch ended";
  ASSERT_TRUE(PumpUntil(AThreadWaitsOnAShare)) << "the outputs' stamps are read";
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  Share.GoOn();

  Engine.ClearCalls();
  StartBatch();
  EXPECT_EQ(Engine.Calls().back(), "Start(1)") << "the second batch runs";
  std::vector<String> Outputs;
  for (const auto& Task : Engine.Tasks()) Outputs.push_back(Task.Outputs.at(0).FileName);
  EXPECT_THAT(Outputs, ElementsAre(Share.Folder() + "/a.wmv", Share.Folder() + "/b.wmv")) << "the batch's own outputs";
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "b.wmv"));
}

INSTANTIATE_TEST_SUITE_P(Shares, TForm1BatchEndTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

}  // namespace
