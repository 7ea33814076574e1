// Snapshots of the preview with the real player: the picture on screen saved in the snapshot folder under
// the previewed file's name with a number per type, the picture types chosen in the settings menu, the
// folder commands, the capture button's save dialog, and the failures.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/settings/OptionFile.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TGIFImage.h"
#include "platform/gdi/TJPEGImage.h"
#include "platform/gdi/TPngImage.h"
#include "platform/ui/toolkit/TMemo.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/winsys/Input.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskOpenDlgForm.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "skin/dialogs/TskSkinSavePictureDialog.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"
#include "skin/form/TskSkinPopupMenu.h"
#include "tests/app/forms/PreviewFixture.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

namespace fs = std::filesystem;

/// The frame number a saved picture shows, read through the project's picture class of its type; -1 when
/// it does not hold a picture of the clip's size.
template <class TPicture> int SavedFrame(const String& AFileName) {
  TPicture Picture;
  Picture.LoadFromFile(AFileName);
  TBitmap Bitmap;
  Bitmap.Assign(&Picture);
  Bitmap.SetPixelFormat(pf24bit);
  if (Bitmap.Width() != Fixture::Width || Bitmap.Height() != Fixture::Height) return -1;
  return Fixture::FrameNumberOf([&](int X, int Y) {
    const auto* Row = static_cast<const uint8_t*>(Bitmap.ScanLine(Y));
    return Fixture::TRGB { Row[X * 3 + 2], Row[X * 3 + 1], Row[X * 3] };
  });
}

class TForm1SnapshotTest : public PreviewFixture {
protected:
  String Folder() const { return HomeDir() + "/Zorvik视频软件/快照"; }
  String Ini() const {
    std::ostringstream Text;
    Text << std::ifstream(InstallDir() + "option.ini", std::ios::binary).rdbuf();
    return Text.str();
  }
  /// The [SnapShot] section as the file holds it.
  String SnapshotSection() const {
    const String Text = Ini();
    const size_t At = Text.find("[SnapShot]");
    return At == String::npos ? String() : Text.substr(At);
  }
  void PutSnapshotSection(const String& ALines) const {
    std::ofstream(InstallDir() + "option.ini", std::ios::app) << "[SnapShot]\n" << ALines;
  }
  std::vector<String> FilesInFolder() const {
    std::vector<String> Names;
    if (fs::is_directory(Folder()))
      for (const auto& Entry : fs::directory_iterator(Folder())) Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
  }
  /// The program ended and started again.
  void Restart() {
    delete Form7;
    delete Form5;
    delete Form2;
    delete Form1;
    Form7 = nullptr;
    Form5 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
    Form = Start();
  }
  /// Takes a snapshot with its button and waits until the window heard how it went.
  void Snap() {
    Click(Form->skSkinButton22);
    PumpUntil([this] { return !Form->SnapshotRunning(); });
  }
  std::vector<bool> Ticks() const { return { Form->BMP1->Checked(), Form->JPG1->Checked(), Form->GIF1->Checked(), Form->PNG1->Checked() }; }
};

TEST_F(TForm1SnapshotTest, EachTypeSavesThePictureOnScreenNumberedPerTypeAlsoAfterARestart) {
  OpenPaused(Media().Clip);
  const int Shown = PanelFrame();
  Snap();
  EXPECT_EQ(SnapshotSection(), "[SnapShot]\nDir=" + Folder() + "\nPicture=BMP\n");
  EXPECT_EQ(SavedFrame<TBitmap>(Folder() + "/clip_1.bmp"), Shown);

  Form->PNG1->Click();
  EXPECT_EQ(Ticks(), (std::vector<bool> { false, false, false, true }));
  Snap();
  EXPECT_EQ(SavedFrame<TPngImage>(Folder() + "/clip_1.png"), Shown);
  Form->JPG1->Click();
  Snap();
  EXPECT_EQ(SavedFrame<TJPEGImage>(Folder() + "/clip_1.jpg"), Shown);
  Form->GIF1->Click();
  Snap();
  EXPECT_EQ(SavedFrame<TGIFImage>(Folder() + "/clip_1.gif"), Shown);
  Form->BMP1->Click();
  Snap();
  EXPECT_EQ(FilesInFolder(), (std::vector<String> { "clip_1.bmp", "clip_1.gif", "clip_1.jpg", "clip_1.png", "clip_2.bmp" }));

  // The stored type survives the restart; the menu shows it once a snapshot has read it.
  Form->PNG1->Click();
  Restart();
  EXPECT_EQ(Ticks(), (std::vector<bool> { true, false, false, false }));
  OpenPaused(Media().Clip);
  Snap();
  EXPECT_EQ(Ticks(), (std::vector<bool> { false, false, false, true }));
  EXPECT_EQ(SavedFrame<TPngImage>(Folder() + "/clip_2.png"), PanelFrame());
}

// A snapshot of a large picture costs the window only its own reference to the picture on screen: the
// conversion to a bitmap and every copy run on the snapshot's thread, the first snapshot's included.
TEST_F(TForm1SnapshotTest, SnapshotsOfAPlayingLargePictureCostTheWindowAlmostNothing) {
  const String Clip = HomeDir() + "/large.ts";
  WriteResizingClip(Clip, { { 1920, 1080 } }, 4.0);
  OpenPaused(Clip);
  Click(Form->skSkinButton13);
  ASSERT_TRUE(PumpUntil([&] { return Count("Resume") == 1; }));
  for (int Snapshot = 0; Snapshot < 10; ++Snapshot) {
    const TThreadStretch Taking;
    Form->skSkinButton22Click(Form->skSkinButton22);
    EXPECT_LT(Taking.Ran(), ProcessorBoundSeconds(0.02)) << "snapshot " << Snapshot;
    ASSERT_TRUE(PumpUntil([this] { return !Form->SnapshotRunning(); }));
  }
  ASSERT_EQ(FilesInFolder().size(), 10u);
  TBitmap Saved;
  Saved.LoadFromFile(Folder() + "/large_10.bmp");
  EXPECT_EQ((TSize { Saved.Width(), Saved.Height() }), (TSize { 1920, 1080 }));
}

/// Snapshots into a folder on a share of each kind.
class TForm1SnapshotShareTest : public TForm1SnapshotTest, public ::testing::WithParamInterface<TShareKind> {};

// The snapshot folder on a share that stops answering: the button answers at once, the picture is written
// on a thread of its own, and once the share goes on it is there, its type ticked in the menu.
TEST_P(TForm1SnapshotShareTest, TheButtonAnswersAtOnceWhileTheSnapshotFolderDoesNotAnswer) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  PutSnapshotSection("Dir=" + Share.Folder() + "\nPicture=PNG\n");
  OpenPaused(Media().Clip);
  const int Shown = PanelFrame();
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  const auto Began = std::chrono::steady_clock::now();
  Click(Form->skSkinButton22);
  const std::chrono::duration<double> Spent = std::chrono::steady_clock::now() - Began;
  const bool Running = Form->SnapshotRunning();
  ASSERT_FALSE(Rescue.Disarm()) << "the button waited for the share";
  Share.GoOn();
  EXPECT_LT(Spent.count(), ProcessorBoundSeconds(0.1));
  EXPECT_TRUE(Running) << "written before the share went on";
  ASSERT_TRUE(PumpUntil([&] { return !Form->SnapshotRunning(); }));
  EXPECT_EQ(SavedFrame<TPngImage>(Share.Folder() + "/clip_1.png"), Shown);
  EXPECT_EQ(Ticks(), (std::vector<bool> { false, false, false, true }));
}

// The snapshot folder's commands with their folders on a share that stops answering: 设置快照目录 stores
// nothing once the chosen folder has not answered for as long as a share that answers takes, and says so;
// 打开快照目录 answers at once and opens the folder once the share answers, the share recorded as its disk.
TEST_P(TForm1SnapshotShareTest, TheFolderCommandsAnswerAtOnceWhileTheFolderDoesNotAnswer) {
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  fs::create_directories(HomeDir() + "/shared/shots");
  const String Shots = Share.Folder() + "/shots";
  PutSnapshotSection("Dir=" + Share.Folder() + "\n");
  std::vector<String> Told;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Told.push_back(MessageText(Box));
    Press(Box, "OK");
  });
  Answer("TskSelDirDlgForm", [&](TCustomForm* Dialog) {
    static_cast<TskSelDirDlgForm*>(Dialog)->DirTreeView->SetPath(Shots);
    Share.Stall();
    Click(static_cast<TskSelDirDlgForm*>(Dialog)->OkButton);
  });
  TRescue Rescue([&] { Share.GoOn(); });
  Form->MenuItem2->Click();
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  const TThreadStretch Opening;
  Form->MenuItem1->Click();
  const double Slept = Opening.Slept();
  const bool Opened = !Shell.Opened.empty();
  ASSERT_FALSE(Rescue.Disarm()) << "a command waited for the share";
  Share.GoOn();
  EXPECT_THAT(Told, testing::ElementsAre("快照文件夹没有响应，未使用：\n" + Shots));
  EXPECT_LT(Slept, ProcessorBoundSeconds(0.1));
  EXPECT_FALSE(Opened) << "opened before the share answered";
  ASSERT_TRUE(PumpUntil([&] { return !Shell.Opened.empty(); }));
  EXPECT_EQ(Shell.Opened, std::vector<String> { Share.Folder() });
  EXPECT_EQ(SnapshotSection(), "[SnapShot]\nDir=" + Share.Folder() + "\nDirDisk=" + Share.Folder() + "\n")
    << "the stored folder found on the share records its disk";
}

INSTANTIATE_TEST_SUITE_P(Shares, TForm1SnapshotShareTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

TEST_F(TForm1SnapshotTest, NoPictureSavesNoFileButTheFolderAndTypeAreSettled) {
  Snap();
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_EQ(SnapshotSection(), "[SnapShot]\nDir=" + Folder() + "\nPicture=BMP\n");
  EXPECT_TRUE(FilesInFolder().empty()) << "nothing is open";

  // Without pictures the player is paused from the start and reports no pause of its own; a resume before
  // its play is reported would collapse into that report.
  AddFile(Media().Tone);
  PumpUntil([&] { return Count("Play") == 1; });
  Click(Form->skSkinButton13);
  PumpUntil([&] { return Count("Resume") == 1; });
  Snap();
  EXPECT_TRUE(FilesInFolder().empty()) << "a sound-only file has no picture";
}

TEST_F(TForm1SnapshotTest, AnInvalidStoredTypeIsRewrittenAndThePressOpensTheMenuAtTheCursor) {
  PutSnapshotSection("Picture=jpg\n");
  Click(Form->skSkinButton23);
  TPoint Cursor;
  GetCursorPos(&Cursor);
  EXPECT_EQ(Form->skSkinPopupMenu2->PopupPointAt(), Cursor);
  Key(VK_ESCAPE);
  EXPECT_EQ(SnapshotSection(), "[SnapShot]\nPicture=BMP\n");
  EXPECT_EQ(Ticks(), (std::vector<bool> { true, false, false, false }));

  WriteOption(okPicture, "GIF");
  Click(Form->skSkinButton23);
  Key(VK_ESCAPE);
  EXPECT_EQ(Ticks(), (std::vector<bool> { false, false, true, false }));
}

TEST_F(TForm1SnapshotTest, AFolderThatCannotBeWrittenShowsTheCreationErrorAndLeavesNoFile) {
  TRespectFileModes AsAnyUser;
  const String Locked = HomeDir() + "/locked";
  fs::create_directories(Locked);
  fs::permissions(Locked, fs::perms::owner_read | fs::perms::owner_exec);
  PutSnapshotSection("Dir=" + Locked + "\n");
  OpenPaused(Media().Clip);
  String Shown;
  Answer("MessageBox", [&](TCustomForm* Box) {
    Shown = MessageText(Box);
    Press(Box, "OK");
  });
  Snap();
  EXPECT_EQ(Shown, "Cannot create file \"" + Locked + "/clip_1.bmp\". Permission denied");
  EXPECT_TRUE(fs::is_empty(Locked));
  fs::permissions(Locked, fs::perms::owner_all);
}

TEST_F(TForm1SnapshotTest, TheFolderCommandsOpenTheFolderAndStoreOnlyAChosenOne) {
  Form->MenuItem1->Click();
  ASSERT_TRUE(PumpUntil([&] { return !Shell.Opened.empty(); }));
  EXPECT_EQ(Shell.Opened, std::vector<String> { Folder() });
  EXPECT_TRUE(fs::is_directory(Folder()));

  // The dialog starts where the output folder's browse left it.
  const String Chosen = HomeDir() + "/shots";
  fs::create_directories(Chosen);
  Form->skSkinSelectDirectoryDialog2->SetDirectory(Chosen);
  Answer("TskSelDirDlgForm", [&](TCustomForm* Dialog) { Click(static_cast<TskSelDirDlgForm*>(Dialog)->CancelButton); });
  Form->MenuItem2->Click();
  EXPECT_NE(SnapshotSection().find("Dir=" + Folder() + "\n"), String::npos) << "a cancel stores nothing";

  Answer("TskSelDirDlgForm", [&](TCustomForm* Dialog) { Click(static_cast<TskSelDirDlgForm*>(Dialog)->OkButton); });
  Form->MenuItem2->Click();
  ASSERT_TRUE(PumpUntil([&] { return SnapshotSection().find("Dir=" + Chosen + "\n") != String::npos; }));
  OpenPaused(Media().Awkward);
  Snap();
  EXPECT_TRUE(fs::exists(Chosen + "/测试 视频.a.b_1.bmp"));
}

TEST_F(TForm1SnapshotTest, TheCaptureButtonWritesBmpForABmpNameAndJpegForAnyOther) {
  OpenPaused(Media().Clip);
  const int Shown = PanelFrame();
  const String Shots = HomeDir() + "/captures";
  fs::create_directories(Shots);
  Form->SavePictureDialog1->SetInitialDir(Shots);
  const auto SaveAs = [&](const String& AName) {
    Answer("TskOpenPictureDlgForm", [&, AName](TCustomForm* Dialog) {
      auto* Save = static_cast<TskOpenDlgForm*>(Dialog);
      Save->FileNameEdit->SetText(AName);
      Click(Save->OpenButton);
    });
    Form->btnCapture->Click();
    PumpUntil([this] { return !Form->SnapshotRunning(); });
  };
  SaveAs("shot.BMP");
  EXPECT_EQ(SavedFrame<TBitmap>(Shots + "/shot.BMP"), Shown);
  SaveAs("shot.png");
  EXPECT_EQ(SavedFrame<TJPEGImage>(Shots + "/shot.png"), Shown) << "JPEG whatever the name says";
  EXPECT_FALSE(fs::exists(Folder())) << "no snapshot folder or type is used";
}

TEST_F(TForm1SnapshotTest, TheCaptureDialogKeepsANameInAMissingFolderOpenAndSavesATypedAbsolutePath) {
  OpenPaused(Media().Clip);
  const int Shown = PanelFrame();
  const String Shots = HomeDir() + "/captures";
  fs::create_directories(Shots);
  Form->SavePictureDialog1->SetInitialDir(HomeDir());
  String Said, Missing;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Said = MessageText(Box);
    Press(Box, "OK");
  });
  Answer("TskOpenPictureDlgForm", [&](TCustomForm* Dialog) {
    auto* Save = static_cast<TskOpenDlgForm*>(Dialog);
    Missing = IncludeTrailingPathDelimiter(Save->FileListView->Path()) + "nosuch";
    Save->FileNameEdit->SetText("nosuch/shot.bmp");
    Click(Save->OpenButton);
    EXPECT_EQ(Save->ModalResult(), mrNone) << "the dialog stays open";
    Save->FileNameEdit->SetText(Shots + "/shot.bmp");
    Click(Save->OpenButton);
  });
  Form->btnCapture->Click();
  ASSERT_TRUE(PumpUntil([this] { return !Form->SnapshotRunning(); }));
  EXPECT_EQ(Said, "The folder \"" + Missing + "\" does not exist.");
  EXPECT_EQ(SavedFrame<TBitmap>(Shots + "/shot.bmp"), Shown);
  EXPECT_FALSE(fs::exists(Missing));
}

// A file chosen in the capture dialog that may not be written over keeps its name: the picture takes the
// next number, and the user is told the name it took.
TEST_F(TForm1SnapshotTest, TheCaptureButtonTellsTheNameItsPictureTook) {
  TRespectFileModes AsAnyUser;
  OpenPaused(Media().Clip);
  const int Shown = PanelFrame();
  const String Shots = HomeDir() + "/captures";
  fs::create_directories(Shots);
  std::ofstream(Shots + "/shot.jpg") << "the user's";
  fs::permissions(Shots + "/shot.jpg", fs::perms::owner_read);
  Form->SavePictureDialog1->SetInitialDir(Shots);
  std::vector<String> Said;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Said.push_back(MessageText(Box));
    Press(Box, "OK");
  });
  Answer("TskOpenPictureDlgForm", [&](TCustomForm* Dialog) {
    auto* Save = static_cast<TskOpenDlgForm*>(Dialog);
    Save->FileNameEdit->SetText("shot.jpg");
    Click(Save->OpenButton);
  });
  Form->btnCapture->Click();
  ASSERT_TRUE(PumpUntil([this] { return !Form->SnapshotRunning(); }));
  ASSERT_EQ(Said.size(), 2u) << "the dialog asks before the file is written over, then the name is told";
  EXPECT_EQ(Said[1], Shots + "/shot.jpg 不能覆盖，图片已保存为 " + Shots + "/shot_1.jpg");
  EXPECT_EQ(SavedFrame<TJPEGImage>(Shots + "/shot_1.jpg"), Shown);
  fs::permissions(Shots + "/shot.jpg", fs::perms::owner_all);
  EXPECT_EQ(fs::file_size(Shots + "/shot.jpg"), 10u);
}

// A complete picture the snapshot folder gives no name (made read-only as the picture reaches the disk)
// stays, as the failure says; the next snapshot into that folder gives it a plain name and logs it.
TEST_F(TForm1SnapshotTest, APictureKeptUnnamedIsNamedByTheNextSnapshot) {
  TRespectFileModes AsAnyUser;
  static String Locking;
  Locking = HomeDir() + "/shots";
  fs::create_directories(Locking);
  PutSnapshotSection("Dir=" + Locking + "\n");
  OpenPaused(Media().Clip);
  String Shown;
  Answer("MessageBox", [&](TCustomForm* Box) {
    Shown = MessageText(Box);
    Press(Box, "OK");
  });
  const auto Synced = SyncFileData;
  SyncFileData = [](int Descriptor) {
    if (fs::read_symlink(DescriptorFileName(Descriptor)).string().starts_with(Locking + "/"))
      fs::permissions(Locking, fs::perms::owner_read | fs::perms::owner_exec);
    return ::fsync(Descriptor);
  };
  Snap();
  SyncFileData = Synced;
  fs::permissions(Locking, fs::perms::owner_all);
  EXPECT_EQ(Shown, "Cannot create file \"" + Locking +
                     "/clip_1.bmp\". Permission denied; the picture is kept, and named by the next snapshot taken into that folder");

  Snap();
  std::vector<String> Names;
  for (const auto& Entry : fs::directory_iterator(Locking)) Names.push_back(Entry.path().string());
  std::sort(Names.begin(), Names.end());
  ASSERT_EQ(Names.size(), 2u);
  EXPECT_EQ(Names[1], Locking + "/clip_1.bmp");
  EXPECT_TRUE(Names[0].starts_with(Locking + "/clip.") && Names[0].ends_with(".bmp")) << Names[0];
  EXPECT_EQ(SavedFrame<TBitmap>(Names[0]), SavedFrame<TBitmap>(Names[1]));
  EXPECT_NE(Form->mmoLog->Lines()->Text().find("***The complete file kept as "), String::npos) << Form->mmoLog->Lines()->Text();
  EXPECT_NE(Form->mmoLog->Lines()->Text().find(" is named " + Names[0]), String::npos);
}

}  // namespace
