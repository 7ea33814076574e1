// What does not answer in the output folder holds only what lies there: an add of files that answer gives
// its row at once with the name the rows leave free, settled by 开始 once the folder answers, and a row whose
// output name waits on a share leaves the other rows to name theirs and convert.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <tuple>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/engine/TFFConverterEngine.h"
#include "app/forms/TFolderFacts.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "tests/ProcessorBound.h"
#include "tests/app/forms/SilentShareFixture.h"
#include "tests/app/support/TRescue.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// The share's tests on the real engine, whose output checks touch the output folder.
class TForm1SilentOutputTest : public SilentShareTest {
protected:
  IFFConverter& Converter() override { return *Real; }
  /// The engine goes before the windows, as in the program.
  void TearDown() override {
    Share.reset();
    Real.reset();
    SilentShareTest::TearDown();
  }

  /// Makes AFolder the output folder as the window shows it, and waits until its look answered.
  void WriteTo(const String& AFolder) {
    Form->FileOutPutPath = AFolder;
    Form->Video_OutPut_Folder_Edit->SetText(AFolder);
    TFolderFacts::Of(AFolder)->Look(false);
    ASSERT_TRUE(PumpUntil([&] { return TFolderFacts::Of(AFolder)->Known().has_value(); }));
  }

  std::optional<TFFConverterEngine> Real { std::in_place };
};

/// The test run through the single add (its file a.mkv) and through the folder add, on a share of each kind.
class TForm1SilentOutputAddTest : public TForm1SilentOutputTest,
                                  public testing::WithParamInterface<std::tuple<TShareKind, bool>> {
protected:
  TShareKind ShareKind() const override { return std::get<0>(GetParam()); }
  /// Adds Folder's a.mkv through the add the parameter names.
  void AddLocal(const String& Folder) {
    if (std::get<1>(GetParam()))
      AddFolder(Folder);
    else
      AddFile(Folder + "/a.mkv");
  }
};

// The output folder's share stops after its look answered: an add of a local file gives its row within a
// second, with the adds and 浏览... on; the name the folder holds already is left free by 开始 once the share
// answers.
TEST_P(TForm1SilentOutputAddTest, ALocalAddGivesItsRowAtOnceAndStartSettlesItsName) {
  const String Local = Media().Folder + "/local";
  CopyOfClip(Local, "a.mkv");
  std::ofstream(HomeDir() + "/shared/a.wmv") << "an earlier file";
  ASSERT_NO_FATAL_FAILURE(WriteTo(Share->Folder()));
  Share->Stall();
  TRescue Rescue([&] { Share->GoOn(); });
  const auto Began = std::chrono::steady_clock::now();
  AddLocal(Local);
  const double Took = SecondsSince(Began);
  ASSERT_FALSE(Rescue.Disarm()) << "the add waited for the share";
  EXPECT_LT(Took, ProcessorBoundSeconds(1.0));
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv"));
  EXPECT_EQ(Commands()["Add"], "on");
  EXPECT_EQ(Commands()["Settings"], "on") << "浏览... is off";
  EXPECT_THAT(Told, ElementsAre());

  Share->GoOn();
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }, 120000));
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a_1.wmv"));
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("100%"));
}

INSTANTIATE_TEST_SUITE_P(Adds, TForm1SilentOutputAddTest,
                         testing::Combine(testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<TShareKind, bool>>& Info) {
                           return testing::PrintToString(std::get<0>(Info.param)) + (std::get<1>(Info.param) ? "Folder" : "OneFile");
                         });

using TForm1SilentNamingTest = SilentShareKindTest;

// Row a's output name in a local folder is the mount point of a share that does not answer: its naming waits
// there alone, while rows b and c name their outputs in the same folder and convert to their end.
TEST_P(TForm1SilentNamingTest, ARowWhoseOutputNameWaitsOnAShareHoldsNoOtherRowsNaming) {
  const String Folder = HomeDir() + "/out";
  Form->FileOutPutPath = Folder;
  AddRows(3);
  TStalledShare Silent(HomeDir() + "/elsewhere", Folder + "/a.wmv", GetParam());
  if (!Silent.Mounted()) GTEST_SKIP() << Silent.Refusal();
  Silent.WaitUntilForgotten();
  StartBatch();
  // Rows left to wait join the run in the order their names come.
  EXPECT_THAT(TaskInputs(), UnorderedElementsAre(Media().Folder + "/b.mkv", Media().Folder + "/c.mkv"));
  Engine.RunToEnd();
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("", "100%", "100%"));
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("a.wmv", "b.wmv", "c.wmv"));
  EXPECT_FALSE(Silent.Rescued()) << "the other rows waited for the share";
  Silent.End();
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() || Engine.Tasks().size() == 3; }));
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
}

INSTANTIATE_TEST_SUITE_P(Shares, TForm1SilentNamingTest, testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         testing::PrintToStringParamName());

}  // namespace
