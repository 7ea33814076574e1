// Every wait on a share that stopped answering is told where the user looks, naming its folder: a row whose
// source stops while it converts, a preview whose file lies on a silent share, and the snapshot folder
// opened while its share is silent.
#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/engine/TFFConverterEngine.h"
#include "platform/base/FileCalls.h"
#include "platform/ui/toolkit/TComboBox.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "skin/controls/TskSkinPanel.h"
#include "tests/ProcessorBound.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/app/forms/PreviewFixture.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/THangingReads.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

using testing::ElementsAre;

/// Seconds since ABegan.
double SecondsSince(std::chrono::steady_clock::time_point ABegan) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - ABegan).count();
}

/// How long a told wait may take: the bound of a stuck call, then the window's own work, which the
/// sanitizers slow.
double TellingBound() {
  return std::chrono::duration<double>(StuckFileCallBound).count() + ProcessorBoundSeconds(1.0);
}

/// A batch on the real engine.
class TForm1SilentBatchWordsTest : public BatchTest {
protected:
  IFFConverter& Converter() override { return *Real; }
  /// The engine goes before the windows, as in the program: its threads end while the window is whole.
  void TearDown() override {
    Real.reset();
    BatchTest::TearDown();
  }

  std::optional<TFFConverterEngine> Real { std::in_place };
};

// A source whose reads stop answering while its row converts: within a few seconds the row says it does not
// answer and the caption names the source's folder, also when the row has not reported its progress yet;
// once it answers the row shows its progress again and the caption is the program's.
TEST_F(TForm1SilentBatchWordsTest, AConvertingRowWhoseSourceStopsAnsweringSaysSoNamingItsFolder) {
  SetThreadCount(1);
  const String Folder = Media().Folder + "/share";
  std::filesystem::create_directories(Folder);
  const String Source = Folder + "/long.mkv";
  std::filesystem::copy_file(MediaFixtures().LongMKV, Source);
  AddFile(Source);
  // The preview goes to the row added last: only the batch reads the source.
  AddFile(CopyOfClip(Media().Folder, "local.mkv"));
  const String Own = Form->Caption();
  // The reads stop at the source's middle, past what building the row's task reads and before the index
  // and tags its opening reads at the end: a fast machine converts the whole clip before a hang that a
  // progress report would set.
  const auto Size = off_t(std::filesystem::file_size(Source));
  THangingReads Share(Source, Size / 2, Size - 64 * 1024);
  Share.Hang();
  StartBatch();
  ASSERT_TRUE(PumpUntil([&] { return Share.Waiting(); }));
  const auto Began = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 3) == "没有响应"; }));
  EXPECT_LT(SecondsSince(Began), TellingBound());
  EXPECT_EQ(Form->Caption(), Own + " - 源文件所在的文件夹没有响应：" + Folder);
  EXPECT_TRUE(PumpUntil([&] { return Cell(1, 3) == "100%"; })) << "the other row converts meanwhile";
  EXPECT_EQ(Cell(0, 3), "没有响应");

  Share.Answer();
  ASSERT_TRUE(PumpUntil([&] { return Cell(0, 3).ends_with("%") && Form->Caption() == Own; }));
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  EXPECT_EQ(Form->Caption(), Own);
}

/// The preview and the snapshot commands beside a share, HomeDir()/share of HomeDir()/shared, that stops
/// answering; every skinned box is answered with OK and recorded in Told.
class TForm1SilentPreviewWordsTest : public PreviewFixture {
protected:
  void SetUp() override {
    PreviewFixture::SetUp();
    Share.emplace(HomeDir() + "/shared", HomeDir() + "/share");
    if (!Share->Mounted()) GTEST_SKIP() << Share->Refusal();
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Told.push_back(MessageText(ABox));
      Press(ABox, "OK");
    });
  }
  void TearDown() override {
    Share.reset();
    PreviewFixture::TearDown();
  }

  std::optional<TSharedFolder> Share;
  std::vector<String> Told;
};

// A file selected on a silent share: the preview forgets the previous file's length, position and streams
// at once, and within a few seconds its caption says the folder does not answer, its hint naming it; once
// the share answers the file opens and the word goes.
TEST_F(TForm1SilentPreviewWordsTest, APreviewedFileOnASilentShareForgetsThePreviousFileAndSaysItsFolderDoesNotAnswer) {
  CopyOfClip(HomeDir() + "/shared", "far.mkv");
  OpenPaused(Media().Clip);
  ASSERT_NE(Form->Label2->Caption(), "N/A");
  const String Own = Form->skSkinPanel3->Caption();
  Share->Stall();
  TRescue Rescue([&] { Share->GoOn(); });
  OpenInPreview(Share->Folder() + "/far.mkv");
  EXPECT_EQ(Form->Label2->Caption(), "N/A");
  EXPECT_EQ(Form->Label3->Caption(), "N/A");
  EXPECT_EQ(Form->cboVideo->Items()->Count(), 0);
  const auto Began = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([&] { return Form->skSkinPanel3->Caption() != Own; }));
  const double Spent = SecondsSince(Began);
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  EXPECT_LT(Spent, TellingBound());
  EXPECT_EQ(Form->skSkinPanel3->Caption(), Own + " - 文件夹没有响应");
  EXPECT_EQ(Form->skSkinPanel3->Hint(), "源文件所在的文件夹没有响应：" + Share->Folder());

  Share->GoOn();
  ASSERT_TRUE(PumpUntil([&] { return Form->Label2->Caption() != "N/A"; }));
  EXPECT_EQ(Form->skSkinPanel3->Caption(), Own);
  EXPECT_EQ(Form->skSkinPanel3->Hint(), "");
}

// 打开快照目录 on a silent share: said within about a second, naming the folder; once the share answers the
// folder is made but the file manager is not opened, long after the click.
TEST_F(TForm1SilentPreviewWordsTest, OpeningASilentSnapshotFolderSaysSoAtOnceAndOpensNothingLate) {
  const String Shots = Share->Folder() + "/shots";
  std::ofstream(InstallDir() + "option.ini", std::ios::app) << "[SnapShot]\nDir=" << Shots << "\n";
  Share->Stall();
  TRescue Rescue([&] { Share->GoOn(); });
  const auto Began = std::chrono::steady_clock::now();
  Form->MenuItem1->Click();
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  const double Spent = SecondsSince(Began);
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  EXPECT_LT(Spent, ProcessorBoundSeconds(1.0));
  EXPECT_THAT(Told, ElementsAre("快照文件夹没有响应：\n" + Shots));

  Share->GoOn();
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; }));
  Display->PumpUntilIdle();
  EXPECT_TRUE(std::filesystem::is_directory(Shots));
  EXPECT_THAT(Shell.Opened, ElementsAre());
}

}  // namespace
