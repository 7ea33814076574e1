// A row whose source or output lies on a share that stops answering waits alone: the other rows are built
// and converted meanwhile, a row given up is not waited for again while its share is still silent, and what
// an earlier batch left on a silent share holds no later batch.
#include <gmock/gmock.h>

#include <fstream>

#include "app/catalogue/ISelectedJobRow.h"
#include "tests/ProcessorBound.h"
#include "tests/app/forms/SilentShareFixture.h"
#include "tests/app/support/ShareWaits.h"
#include "tests/app/support/TRescue.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using TForm1SilentRowTest = SilentShareKindTest;

const String Waiting = "\n正在等待它响应，按停止可放弃准备任务";

// Three rows, the middle one's source on a share that stopped answering, two tasks at once: the other two
// are built and converted to their end while it waits, its folder named once; the batch waits for it, and
// once the share answers its task joins the run and converts too.
TEST_P(TForm1SilentRowTest, TheOtherRowsConvertWhileASilentSourceWaitsAndItJoinsOnceItAnswers) {
  const String Shared = AddRowsAroundASharedSource();
  SetThreadCount(2);
  Share->Stall();
  TRescue Rescue([&] { Share->GoOn(); });
  StartBatch();
  ASSERT_FALSE(Rescue.Disarm()) << "the build waited for the share";
  EXPECT_THAT(TaskInputs(), ElementsAre(Media().Folder + "/a.mkv", Media().Folder + "/c.mkv"));
  Engine.RunToEnd();
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("100%", "", "100%"));
  EXPECT_THAT(Told, ElementsAre("提示: 源文件所在的文件夹没有响应：" + Share->Folder() + Waiting));
  EXPECT_EQ(Commands()["Stop"], "on") << "the batch waits for the silent row";

  Share->GoOn();
  ASSERT_TRUE(PumpUntil([&] { return Engine.Tasks().size() == 3 && Engine.Tasks()[2].State == TFakeFFConverter::tsRunning; }));
  EXPECT_EQ(Engine.Tasks()[2].FileName, Shared);
  Engine.RunToEnd();
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("100%", "100%", "100%"));
  EXPECT_TRUE(Form->btnClear->Enabled()) << "the batch ended";
  EXPECT_EQ(Told.size(), 1u);
}

// 停止 while the silent row waits gives it up and names its folder; 开始 again with the share still silent
// makes no second task for any row and fails the silent row at once, telling its folder at the batch's end.
TEST_P(TForm1SilentRowTest, AStopGivesTheSilentRowUpAndTheNextStartFailsItAtOnce) {
  const String Shared = AddRowsAroundASharedSource();
  SetThreadCount(2);
  Share->Stall();
  TRescue Rescue([&] { Share->GoOn(); });
  StartBatch();
  Engine.RunToEnd();
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && Told.size() == 2; }));
  const String Silent = "提示: 源文件所在的文件夹没有响应：" + Share->Folder();
  EXPECT_THAT(Told, ElementsAre(Silent + Waiting, Silent + "\n已停止准备任务"));

  Engine.ClearCalls();
  Told.clear();
  const auto Began = std::chrono::steady_clock::now();
  StartBatch();
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(0.5)) << "the build waited for the silent row";
  EXPECT_THAT(TaskInputs(), ElementsAre(Media().Folder + "/a.mkv", Media().Folder + "/c.mkv"));
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains(HasSubstr(Shared))));
  EXPECT_EQ(Cell(1, JobCell::Progress), FailedText);
  Engine.RunToEnd();
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && !Told.empty(); }));
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  EXPECT_THAT(Told, ElementsAre(HasSubstr(Shared)));
  EXPECT_THAT(Told, ElementsAre(HasSubstr("源文件所在的文件夹没有响应：" + Share->Folder())));
  Share->GoOn();
}

// A batch into a folder on the share is stopped after its tasks wrote, the share silent by then, so that
// its end's stamps cannot be read: 开始 into a local folder builds and starts within a second, and names
// no folder as not answering.
TEST_P(TForm1SilentRowTest, TheNextStartIntoALocalFolderAfterASilentEndStartsAtOnce) {
  Form->FileOutPutPath = Share->Folder();
  AddRows(2);
  StartBatch();
  for (const char* Name : { "a.wmv", "b.wmv" }) std::ofstream(HomeDir() + "/shared/" + Name) << "converted";
  Share->Stall();
  TRescue Rescue([&] { Share->GoOn(); });
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  ASSERT_TRUE(PumpUntil(AThreadWaitsOnAShare)) << "the end's stamps are read";

  Form->FileOutPutPath = HomeDir() + "/local";
  Engine.ClearCalls();
  const auto Began = std::chrono::steady_clock::now();
  StartBatch();
  EXPECT_LT(SecondsSince(Began), ProcessorBoundSeconds(1.0));
  ASSERT_FALSE(Rescue.Disarm()) << "the build waited for the share";
  EXPECT_THAT(Engine.Calls(), testing::Contains(String("Start(1)")));
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "b.wmv"));
  EXPECT_EQ(Form->UnansweringFolder(), "");
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  EXPECT_THAT(Told, ElementsAre());
  Share->GoOn();
}

INSTANTIATE_TEST_SUITE_P(Shares, TForm1SilentRowTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

}  // namespace
