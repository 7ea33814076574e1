// The output folder on a share that stops answering: the start-up's check, a format choice and 浏览... each
// leave the window answering, and say so where the folder does not answer.
#include <gmock/gmock.h>

#include <fstream>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/forms/TAsideWork.h"
#include "app/forms/TFolderFacts.h"
#include "platform/base/FileUtils.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/app/support/TRescue.h"
#include "tests/platform/base/SharedFolder.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

using testing::ElementsAre;

/// The windows made by the test, on settings it wrote first, beside a share of each kind.
class TSilentStartTest : public JobListTest, public ::testing::WithParamInterface<TShareKind> {
protected:
  /// Answers every skinned message box with OK, recording its text.
  void RecordTold() {
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Told.push_back(MessageText(ABox));
      Press(ABox, "OK");
    });
  }

  std::vector<String> Told;
};

/// The windows made at the test's start, with rows added through the window's own add, beside a share of
/// each kind.
class TSilentOutputFolderTest : public BatchTest, public ::testing::WithParamInterface<TShareKind> {
protected:
  /// Makes AFolder the output folder as the window shows it, and waits until its look answered.
  void WriteTo(const String& AFolder) {
    Form->FileOutPutPath = AFolder;
    Form->Video_OutPut_Folder_Edit->SetText(AFolder);
    TFolderFacts::Of(AFolder)->Look(false);
    ASSERT_TRUE(PumpUntil([&] { return TFolderFacts::Of(AFolder)->Known().has_value(); }));
  }
};

// A start whose output folder lies on a share that does not answer: the window is shown, having waited for
// nothing, and answers a choice; once the folder has not answered for as long as a share that answers takes,
// one box says so. Once the share answers, the folder is made there and nothing more is told.
TEST_P(TSilentStartTest, AStartWithTheOutputFolderOnASilentShareShowsTheWindowAndTellsTheFolder) {
  TStalledShare Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Share.WaitUntilForgotten();
  const String Folder = Share.Folder() + "/输出";
  std::ofstream(InstallDir() + "option.ini") << "[OutPath]\nOutPath=" + Folder + "\n[Skin]\nSetSkin=0\n";
  RecordTold();
  const TThreadStretch Starting;
  TForm1* Form = Start();
  const double Slept = Starting.Slept();
  ASSERT_FALSE(Share.Rescued()) << "the start waited for the share";
  EXPECT_LT(Slept, ProcessorBoundSeconds(0.1));
  EXPECT_TRUE(Form->Visible());
  EXPECT_EQ(Form->FileOutPutPath, Folder);
  const TThreadStretch Choosing;
  Form->skSkinOfficeComboBox2->SetItemIndex(2);
  EXPECT_LT(Choosing.Slept(), ProcessorBoundSeconds(0.1)) << "the choice waited";

  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  ASSERT_FALSE(Share.Rescued()) << "told only once the share answered";
  EXPECT_THAT(Told, ElementsAre("输出文件夹无法使用：" + Folder + "\n原因：文件夹没有响应，恢复响应后将再检查"));
  Share.End();
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  EXPECT_TRUE(DirectoryExists(Folder)) << "made once the share answered";
  EXPECT_EQ(Told.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shares, TSilentStartTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

// The output folder's look answered, then its share stops: a format choice takes the folder's facts as that
// look found them, asks the share nothing and answers at once; the row takes the format under its name.
TEST_P(TSilentOutputFolderTest, AFormatChoiceAfterTheFoldersLookAnsweredAsksTheStoppedShareNothing) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  ASSERT_NO_FATAL_FAILURE(WriteTo(Share.Folder()));
  AddRows(1);
  Row(0)->SetSelected(true);
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  const TThreadStretch Choosing;
  ChooseFormat(2, 0);
  const double Slept = Choosing.Slept();
  const int Looks = TAsideWork::ThreadsOut();
  ASSERT_FALSE(Rescue.Disarm()) << "the choice waited for the share";
  Share.GoOn();
  EXPECT_LT(Slept, ProcessorBoundSeconds(0.1));
  EXPECT_EQ(Looks, 0) << "the choice looked at the folder";
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "a.mp4");
}

// 浏览... picks a folder whose share stops as the dialog closes: the window answers, and once the folder has
// not answered for as long as a share that answers takes, a box says it is not used; the output folder stays.
TEST_P(TSilentOutputFolderTest, AFolderChosenOnAShareThatStopsIsToldAndNotTaken) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const String Before = Form->FileOutPutPath;
  std::vector<String> Told;
  Answer("TskMessageForm", [&](TCustomForm* ABox) {
    Told.push_back(MessageText(ABox));
    Press(ABox, "OK");
  });
  Answer("TskSelDirDlgForm", [&](TCustomForm* ABox) {
    auto* Dialog = static_cast<TskSelDirDlgForm*>(ABox);
    Dialog->DirTreeView->SetPath(Share.Folder());
    Share.Stall();
    Click(Dialog->OkButton);
  });
  TRescue Rescue([&] { Share.GoOn(); });
  Click(Form->skSkinButton5);
  EXPECT_EQ(Form->FileOutPutPath, Before);
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  ASSERT_FALSE(Rescue.Disarm()) << "the choice waited for the share";
  Share.GoOn();
  EXPECT_THAT(Told, ElementsAre("输出文件夹没有响应，未使用：\n" + Share.Folder()));
  EXPECT_EQ(Form->FileOutPutPath, Before);
  EXPECT_EQ(Form->Video_OutPut_Folder_Edit->Text(), Before);
}

INSTANTIATE_TEST_SUITE_P(Shares, TSilentOutputFolderTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

}  // namespace
