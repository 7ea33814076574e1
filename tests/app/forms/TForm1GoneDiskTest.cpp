// Output and snapshot folders on disks that come and go: a stored folder whose disk is out is never made on
// the disk beneath its mount point, its disk is recorded where it is first found, one box says the disk
// seems gone, and a read-only card is told once, at 开始, not by every add.
#include <gmock/gmock.h>
#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/engine/TFFConverterEngine.h"
#include "app/settings/WritableCheck.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/app/forms/PreviewFixture.h"
#include "tests/platform/base/CardVolume.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

String GoneText(const String& MountPoint) { return "所在的磁盘似乎已不在（" + MountPoint + " 下没有挂载磁盘）"; }

String SettingsText(const String& InstallDir) {
  std::ostringstream Text;
  Text << std::ifstream(InstallDir + "option.ini", std::ios::binary).rdbuf();
  return Text.str();
}

/// Batch tests whose settings file a test writes before the windows are made, with the places where the
/// system mounts disks under the home folder's "sys"; every skinned box is answered with OK and recorded
/// in Told, the start-up's included.
class TForm1GoneDiskTest : public BatchTest {
protected:
  void BeforeForms() override {
    OverrideMountPlacesRoot(Places());
    if (!Settings.empty()) std::ofstream(InstallDir() + "option.ini", std::ios::binary) << Settings;
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Told.push_back(ABox->Caption() + ": " + MessageText(ABox));
      Press(ABox, "OK");
    });
  }
  void TearDown() override {
    BatchTest::TearDown();
    OverrideMountPlacesRoot("");
  }

  String Places() const { return HomeDir() + "/sys"; }
  /// Where the desktop mounts the user's disks.
  String UserMedia() const { return Places() + "/media/" + getpwuid(geteuid())->pw_name; }
  /// 开始 clicked; returns once it told something and no work is under way.
  void StartToldOnce() {
    Told.clear();
    Engine.ClearCalls();
    Click(Form->skSkinButton2);
    ASSERT_TRUE(PumpUntil([&] { return !Told.empty() && !Form->LongWorkRunning(); }));
  }
  String FolderUnusable(const String& Folder, const String& Cause) const {
    return "提示: 输出文件夹无法使用：" + Folder + "\n原因：" + Cause;
  }

  /// The settings file's text the windows start with; none when empty.
  String Settings;
  std::vector<String> Told;
};

/// Settings of an earlier version, which remember no disk: the output folder on a card that is out, whose
/// mount point the desktop removed with it.
class TForm1EarlierSettingsTest : public TForm1GoneDiskTest {
protected:
  void BeforeForms() override {
    fs::create_directories(UserMedia());
    Settings = "[OutPath]\nOutPath=" + Folder() + "\n[Skin]\nSetSkin=0\n";
    TForm1GoneDiskTest::BeforeForms();
  }
  String Folder() const { return UserMedia() + "/CARD/视频"; }
};

// The start-up says once that the disk seems gone, as does each 开始, and nothing is made beneath the place
// where the card is mounted; the adds meanwhile go on without a word.
TEST_F(TForm1EarlierSettingsTest, AFolderOnACardThatIsOutIsNeverMade) {
  const String Gone = FolderUnusable(Folder(), GoneText(UserMedia() + "/CARD"));
  ASSERT_TRUE(PumpUntil([&] { return !Told.empty(); }));
  EXPECT_THAT(Told, ElementsAre(Gone));
  Told.clear();
  AddRows(2);
  EXPECT_TRUE(Told.empty());
  StartToldOnce();
  EXPECT_THAT(Told, ElementsAre(Gone));
  EXPECT_THAT(Engine.Calls(), ElementsAre());
  EXPECT_TRUE(fs::is_empty(UserMedia()));
}

/// Settings of an earlier version with the output folder on a card that is in at start-up.
class TForm1CardAtStartTest : public TForm1GoneDiskTest {
protected:
  void BeforeForms() override {
    Card.emplace(HomeDir() + "/card");
    Settings = "[OutPath]\nOutPath=" + Folder() + "\n[Skin]\nSetSkin=0\n";
    TForm1GoneDiskTest::BeforeForms();
  }
  String Folder() const { return Card->Folder() + "/out"; }
  std::optional<TCardVolume> Card;
};

// The disk of a stored folder is recorded once the folder is found on it: the card in at start-up is
// remembered beside the folder, and once it is out and its mount point removed, 开始 makes nothing and says
// the disk seems gone.
TEST_F(TForm1CardAtStartTest, ACardFoundAtStartIsRecordedAndOnceItIsOutItsFolderIsNotMade) {
  if (!Card->Mounted()) GTEST_SKIP() << Card->Refusal();
  ASSERT_TRUE(PumpUntil([&] { return SettingsText(InstallDir()).find("OutPathDisk") != String::npos; }));
  EXPECT_THAT(SettingsText(InstallDir()), testing::StartsWith("[OutPath]\nOutPath=" + Folder() + "\nOutPathDisk=" +
                                                               Card->Folder() + "\n[Skin]\nSetSkin=0\n"));
  EXPECT_TRUE(fs::is_directory(Folder()));
  EXPECT_TRUE(Told.empty());
  AddRows(1);
  Card->Pull();
  fs::remove(Card->Folder());
  StartToldOnce();
  EXPECT_THAT(Told, ElementsAre(FolderUnusable(Folder(), GoneText(Card->Folder()))));
  EXPECT_THAT(Engine.Calls(), ElementsAre());
  EXPECT_FALSE(fs::exists(Card->Folder()));
}

/// The windows on the real engine, which checks at each add that the output's folder takes files.
class TForm1ReadOnlyCardTest : public TForm1GoneDiskTest {
protected:
  IFFConverter& Converter() override { return *Real; }
  /// The engine goes before the windows, as in the program.
  void TearDown() override {
    Real.reset();
    TForm1GoneDiskTest::TearDown();
  }
  std::optional<TFFConverterEngine> Real { std::in_place };
};

// A card mounted read-only takes no file: each add is taken without a word, a format the engine cannot
// write still refuses its add, and 开始 says once that the folder's file system is read-only.
TEST_F(TForm1ReadOnlyCardTest, AReadOnlyCardIsToldOnceAtStartNotByEachAdd) {
  TCardVolume Card(HomeDir() + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const String Folder = Card.Folder() + "/out";
  fs::create_directory(Folder);
  ASSERT_EQ(mount(nullptr, Card.Folder().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0);
  Form->FileOutPutPath = Folder;
  Form->Video_OutPut_Folder_Edit->SetText(Folder);
  AddRows(2);
  EXPECT_EQ(RowCount(), 2);
  EXPECT_TRUE(Told.empty());
  ChooseFormat(4, 9);
  AddFile(CopyOfClip(Media().Folder, "c.mkv"));
  EXPECT_EQ(RowCount(), 2);
  ASSERT_EQ(Told.size(), 1u);
  EXPECT_THAT(Told[0], testing::Not(testing::HasSubstr("Read-only")));
  StartToldOnce();
  EXPECT_THAT(Told, ElementsAre(FolderUnusable(Folder, "所在的文件系统只读")));
  EXPECT_THAT(Progress(0), ElementsAre("", "", "", ""));
  EXPECT_TRUE(fs::is_empty(Folder));
}

/// Snapshots of the preview with the real player.
class TForm1GoneSnapshotDiskTest : public PreviewFixture {
protected:
  void Snap() {
    Click(Form->skSkinButton22);
    PumpUntil([this] { return !Form->SnapshotRunning(); });
  }
};

// A snapshot folder of an earlier version on a card records the card once a snapshot found it there; with
// the card out and its mount point removed, a snapshot makes nothing and one box says the disk seems gone.
TEST_F(TForm1GoneSnapshotDiskTest, ASnapshotFolderOnACardThatIsOutIsNotMadeAndOneBoxSaysSo) {
  TCardVolume Card(HomeDir() + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const String Shots = Card.Folder() + "/shots";
  std::ofstream(InstallDir() + "option.ini", std::ios::app) << "[SnapShot]\nDir=" + Shots + "\nPicture=BMP\n";
  OpenPaused(Media().Clip);
  Snap();
  EXPECT_TRUE(fs::exists(Shots + "/clip_1.bmp"));
  EXPECT_THAT(SettingsText(InstallDir()),
              testing::EndsWith("[SnapShot]\nDir=" + Shots + "\nPicture=BMP\nDirDisk=" + Card.Folder() + "\n"));
  std::vector<String> Told;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Told.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });
  Card.Pull();
  fs::remove(Card.Folder());
  Snap();
  EXPECT_THAT(Told, ElementsAre("提示: 快照文件夹无法使用：" + Shots + "\n原因：" + GoneText(Card.Folder())));
  EXPECT_FALSE(fs::exists(Card.Folder()));
}

}  // namespace
