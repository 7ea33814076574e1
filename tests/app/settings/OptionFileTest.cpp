#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "app/settings/OptionFile.h"
#include "app/settings/WritableCheck.h"
#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TIniFile.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SmallVolume.h"

namespace {

namespace fs = std::filesystem;

// The program installed in a folder of its own, run by a user whose home is another.
class OptionFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    Root = Scratch.Path();
    Home = Root + "/home";
    Install = Root + "/install";
    fs::create_directories(Home);
    fs::create_directories(Install);
    SavedHome = GetEnvironmentVariable("HOME");
    SavedConfig = GetEnvironmentVariable("XDG_CONFIG_HOME");
    setenv("HOME", Home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (Root + "/config").c_str(), 1);
    OverrideExePath(Install);
  }
  void TearDown() override {
    OverrideExePath("");
    setenv("HOME", SavedHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", SavedConfig.c_str(), 1);
  }

  String Ini() const { return Install + "/option.ini"; }
  void Put(const String& Text) const { std::ofstream(Ini(), std::ios::binary) << Text; }
  String Get() const {
    std::ostringstream text;
    text << std::ifstream(Ini(), std::ios::binary).rdbuf();
    return text.str();
  }
  String OutputFolder() const { return Home + "/Zorvik视频软件/输出"; }
  String SnapshotFolder() const { return Home + "/Zorvik视频软件/快照"; }

  /// The settings file of an installed program, whose folder it may not write.
  String ConfigIni() const { return Root + "/config/zorvik/option.ini"; }
  String GetConfig() const {
    std::ostringstream text;
    text << std::ifstream(ConfigIni(), std::ios::binary).rdbuf();
    return text.str();
  }

  TScratchFolder Scratch;
  String Root, Home, Install, SavedHome, SavedConfig;
};

TEST_F(OptionFileTest, NamesAndDefaultFoldersFollowTheInstallFolderAndHome) {
  EXPECT_EQ(OptionFileName(), Ini());
  EXPECT_EQ(DefaultOutputFolder(), OutputFolder());
  EXPECT_EQ(DefaultSnapshotFolder(), SnapshotFolder());
}

// The main window reads the output folder, then the skin; the options dialog then reads its five keys.
// A first start leaves exactly these seven keys in this order, and a second start changes nothing.
TEST_F(OptionFileTest, FirstStartWritesTheSevenDefaultsInTheOrderTheyAreRead) {
  auto startUp = [] {
    std::vector<String> values { ReadOutputFolder(), ReadOption(okSetSkin) };
    for (const TOptionKey* key : { &okThreadCount, &okAfterDone, &okThreadPriority, &okOverwriteFile, &okShowPreview })
      values.push_back(ReadOption(*key));
    return values;
  };
  const String expected = "[OutPath]\n"
                          "OutPath=" + OutputFolder() + "\n"
                          "[Skin]\n"
                          "SetSkin=0\n"
                          "[Options]\n"
                          "Thread_Count=0\n"
                          "After_Done=0\n"
                          "Thread_Priority=3\n"
                          "Overwrite_File=1\n"
                          "Show_Preview=0\n";
  const std::vector<String> defaults { OutputFolder(), "0", "0", "0", "3", "1", "0" };

  EXPECT_EQ(startUp(), defaults);
  EXPECT_EQ(Get(), expected);
  EXPECT_TRUE(DirectoryExists(OutputFolder()));
  EXPECT_FALSE(DirectoryExists(SnapshotFolder()));

  EXPECT_EQ(startUp(), defaults);
  EXPECT_EQ(Get(), expected);
}

// Every case starts from a hand-written CRLF file with comments, a foreign section and a blank line; only
// the line of the key read may change, everything else stays byte for byte.
TEST_F(OptionFileTest, MissingAndInvalidValuesAreWrittenBackAndValidOnesTaken) {
  struct Case {
    const TOptionKey* Key;
    String Stored;     // the key's line as found in the file ("" = no line)
    String Expected;   // what the read gives
    String Written;    // the key's line afterwards
  } cases[] = {
    { &okAfterDone, "After_Done=", "0", "After_Done=0" },
    { &okAfterDone, "After_Done=5", "0", "After_Done=0" },
    { &okAfterDone, "After_Done=Error", "0", "After_Done=0" },
    { &okAfterDone, "After_Done=2", "2", "After_Done=2" },
    { &okAfterDone, "after_done = 1", "1", "after_done = 1" },
    { &okThreadPriority, "Thread_Priority=4", "3", "Thread_Priority=3" },
    { &okThreadPriority, "Thread_Priority=0", "0", "Thread_Priority=0" },
    { &okOverwriteFile, "Overwrite_File=2", "1", "Overwrite_File=1" },
    { &okOverwriteFile, "OVERWRITE_FILE=0", "0", "OVERWRITE_FILE=0" },
    { &okShowPreview, "Show_Preview=yes", "0", "Show_Preview=0" },
    { &okShowPreview, "Show_Preview=1", "1", "Show_Preview=1" },
    { &okThreadCount, "Thread_Count=7", "7", "Thread_Count=7" },
    { &okThreadCount, "Thread_Count=many", "many", "Thread_Count=many" },
    { &okThreadCount, "Thread_Count=", "0", "Thread_Count=0" },
    { &okPicture, "Picture=jpg", "BMP", "Picture=BMP" },
    { &okPicture, "Picture=GIF", "GIF", "Picture=GIF" },
    { &okSetSkin, "SetSkin=-1", "-1", "SetSkin=-1" },
    { &okSetSkin, "SetSkin=one", "one", "SetSkin=one" },
    { &okSetSkin, "SetSkin=Error", "0", "SetSkin=0" },
  };
  auto file = [](const TOptionKey& Key, const String& Line) {
    return "; written by hand\r\n"
           "[Other]\r\n"
           "After_Done=9\r\n"
           "\r\n"
           "[" + LowerCase(Key.Section) + "]\r\n"
           "; the key follows\r\n" +
           (Line.empty() ? String() : Line + "\r\n") +
           "Unknown=kept\r\n"
           "\r\n"
           "; trailing note\r\n";
  };
  for (const Case& c : cases) {
    Put(file(*c.Key, c.Stored));
    EXPECT_EQ(ReadOption(*c.Key), c.Expected) << c.Stored;
    EXPECT_EQ(Get(), file(*c.Key, c.Written)) << c.Stored;
  }
}

// An absent key is added to its section (in any case of the name), after its last key and with the name
// as the program spells it; an absent section is added at the end.
TEST_F(OptionFileTest, AbsentKeysAndSectionsAreAddedWhereTheyBelong) {
  Put("[options]\r\nthread_count=4\r\n\r\n[Skin]\r\nSetSkin=0\r\n");
  EXPECT_EQ(ReadOption(okAfterDone), "0");
  EXPECT_EQ(ReadOption(okPicture), "BMP");
  EXPECT_EQ(Get(), "[options]\r\nthread_count=4\r\nAfter_Done=0\n\r\n[Skin]\r\nSetSkin=0\r\n[SnapShot]\nPicture=BMP\n");
}

// The confirmed options are written in the dialog's order; keys already there keep their places.
TEST_F(OptionFileTest, WriteOptionsWritesEveryValueInOrder) {
  Put("[Options]\r\nThread_Count=0\r\nAfter_Done=0\r\nThread_Priority=3\r\n");
  WriteOptions({ { &okThreadCount, "4" }, { &okAfterDone, "3" }, { &okShowPreview, "1" },
                 { &okThreadPriority, "0" }, { &okOverwriteFile, "0" } });
  EXPECT_EQ(Get(), "[Options]\r\nThread_Count=4\r\nAfter_Done=3\r\nThread_Priority=0\r\nShow_Preview=1\n"
                   "Overwrite_File=0\n");
  WriteOption(okOutPath, "/media/外部");
  EXPECT_EQ(ReadOutputFolder(), "/media/外部");
}

// The window and a snapshot's work write the file at once: each write reads the whole file and replaces it,
// so a write that came between another's read and write would be lost, or refused.
TEST_F(OptionFileTest, TwoWritersOfDifferentKeysAtOnceLoseNoChange) {
  constexpr int KeysEach = 60;
  auto keysOf = [](const String& Writer) {
    std::vector<TOptionKey> keys;
    for (int i = 0; i < KeysEach; ++i) keys.push_back({ "Options", Writer + IntToStr(i), "", {} });
    return keys;
  };
  const std::vector<TOptionKey> window = keysOf("Window"), snapshot = keysOf("Snapshot");
  std::atomic<int> ready { 0 }, refused { 0 };
  auto write = [&](const std::vector<TOptionKey>& Keys, bool AsAGroup) {
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    for (const TOptionKey& key : Keys) {
      try {
        if (AsAGroup) WriteOptions({ { &key, "1" } });
        else WriteOption(key, "1");
      } catch (const EIniFileException&) {
        ++refused;
      }
    }
  };
  std::thread other(write, std::cref(snapshot), true);
  write(window, false);
  other.join();
  EXPECT_EQ(refused.load(), 0) << "a write refused for another's";
  for (const auto* keys : { &window, &snapshot })
    for (const TOptionKey& key : *keys) EXPECT_EQ(ReadOption(key), "1") << key.Ident;
}

struct FolderRead {
  const char* Name;
  const TOptionKey* Key;
  std::function<String()> Read;
  /// The read makes a stored folder that is missing.
  bool MakesStored;
};

// Missing, "Error" and relative values (a path with a drive letter is relative here) give the default
// folder, written back and created; an absolute folder is taken as it is and nothing is written. The
// snapshot folder's read creates it with its parents; the output folder's leaves it to the start-up's
// check, which may wait on a share.
TEST_F(OptionFileTest, FolderReadsTakeAbsoluteFoldersAndReplaceTheRest) {
  const FolderRead reads[] = {
    { "output", &okOutPath, ReadOutputFolder, false },
    { "snapshot", &okSnapshotDir, ReadSnapshotFolder, true },
  };
  for (const FolderRead& read : reads) {
    const String line = "[" + read.Key->Section + "]\n" + read.Key->Ident + "=";
    const String defaultFolder = read.Key->DefaultValue();
    for (const char* stored : { "Error", "", "videos", "C:\\Zorvik视频软件\\输出" }) {
      Put(line + stored + "\n");
      EXPECT_EQ(read.Read(), defaultFolder) << read.Name << " " << stored;
      EXPECT_EQ(Get(), line + defaultFolder + "\n") << read.Name << " " << stored;
      EXPECT_TRUE(DirectoryExists(defaultFolder)) << read.Name;
      fs::remove_all(Home + "/Zorvik视频软件");
    }
    fs::remove(Ini());
    EXPECT_EQ(read.Read(), defaultFolder) << read.Name;
    EXPECT_EQ(Get(), line + defaultFolder + "\n") << read.Name;

    const String chosen = Root + "/新 文件夹/" + read.Name + "/深";
    Put(line + chosen + "\n");
    EXPECT_EQ(read.Read(), chosen) << read.Name;
    EXPECT_EQ(DirectoryExists(chosen), read.MakesStored) << read.Name;
    EXPECT_EQ(Get(), line + chosen + "\n") << read.Name;
  }
}

// A folder that cannot be created is still the folder named; the write that fails comes later.
TEST_F(OptionFileTest, AFolderThatCannotBeCreatedIsStillTaken) {
  std::ofstream(Root + "/plain") << "a file";
  Put("[OutPath]\nOutPath=" + Root + "/plain/out\n");
  EXPECT_EQ(ReadOutputFolder(), Root + "/plain/out");
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Root + "/plain/out\n");
}

// A stored folder on a card that was pulled is still the folder named, but is not made beneath the card's
// empty mount point, where the results would hide once the card is back; with the card in, it is made.
TEST_F(OptionFileTest, AStoredFolderOnAPulledCardIsNotMadeBeneathItsMountPoint) {
  TCardVolume Card(Root + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  Put("[OutPath]\nOutPath=" + Card.Folder() + "/out\n");
  EXPECT_EQ(ReadOutputFolder(), Card.Folder() + "/out");
  EXPECT_EQ(MakeFolderForWriting(Card.Folder() + "/out"), "");
  EXPECT_TRUE(DirectoryExists(Card.Folder() + "/out"));
  fs::remove(Card.Folder() + "/out");
  Card.Pull();
  EXPECT_EQ(ReadOutputFolder(), Card.Folder() + "/out");
  EXPECT_EQ(MakeFolderForWriting(Card.Folder() + "/out"), "所在的磁盘似乎已不在（" + Card.Folder() + " 下没有挂载磁盘）");
  EXPECT_TRUE(fs::is_empty(Card.Folder()));
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Card.Folder() + "/out\n");
}

// The output folder chosen on a card remembers the card's root: once the card is out, a start finds the
// mount point in the home folder empty and makes nothing there, and the folder's check says the disk seems
// gone; an empty folder where no disk was takes the folder.
TEST_F(OptionFileTest, AStoredFolderRemembersItsDiskAndIsNotMadeWhereThatDiskIsGone) {
  {
    TCardVolume Card(Home + "/card");
    if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
    fs::create_directory(Card.Folder() + "/out");
    WriteOutputFolder(Card.Folder() + "/out", DiskRootOf(Card.Folder() + "/out"));
    EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Card.Folder() + "/out\nOutPathDisk=" + Card.Folder() + "\n");
  }
  fs::create_directory(Home + "/card");
  EXPECT_EQ(ReadOutputFolder(), Home + "/card/out");
  EXPECT_TRUE(fs::is_empty(Home + "/card"));
  EXPECT_EQ(MakeFolderForWriting(Home + "/card/out"), "所在的磁盘似乎已不在（" + Home + "/card 下没有挂载磁盘）");

  fs::create_directory(Home + "/empty");
  Put("[OutPath]\nOutPath=" + Home + "/empty/out\nOutPathDisk=/\n");
  EXPECT_EQ(ReadOutputFolder(), Home + "/empty/out");
  EXPECT_EQ(MakeFolderForWriting(Home + "/empty/out"), "");
  EXPECT_TRUE(DirectoryExists(Home + "/empty/out"));
}

// Settings of an earlier version remember no disk beside their folders: the disk a folder is first found
// on is recorded then, the snapshot folder's by its own read, which makes the folder on the card; a disk
// already recorded stays, a record the file refuses passes without a note, and a folder on the home
// folder's disk records none. The snapshot folder chosen on a card remembers the card as the output folder
// does.
TEST_F(OptionFileTest, AFolderOfAnEarlierVersionGetsItsDiskRecordedWhereItIsFirstFound) {
  TCardVolume Card(Root + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const String Shots = Card.Folder() + "/shots";
  Put("[SnapShot]\nDir=" + Shots + "\n");
  EXPECT_EQ(ReadSnapshotFolder(), Shots);
  EXPECT_TRUE(DirectoryExists(Shots));
  EXPECT_EQ(Get(), "[SnapShot]\nDir=" + Shots + "\nDirDisk=" + Card.Folder() + "\n");

  const String Out = Card.Folder() + "/out";
  Put("[OutPath]\nOutPath=" + Out + "\n");
  RecordFolderDisk(okOutPath, Out, Card.Folder());
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Out + "\nOutPathDisk=" + Card.Folder() + "\n");
  RecordFolderDisk(okOutPath, Out, Root + "/other");
  RecordFolderDisk(okOutPath, Root + "/elsewhere", Root + "/other");
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Out + "\nOutPathDisk=" + Card.Folder() + "\n") << "first found, kept";
  Put("[OutPath]\nOutPath=" + Out + "\n");
  fs::permissions(Ini(), fs::perms(0444));
  {
    TRespectFileModes Respect;
    TakeSettingsNotes();
    RecordFolderDisk(okOutPath, Out, Card.Folder());
    EXPECT_TRUE(TakeSettingsNotes().empty()) << "a record refused is no default the user must hear of";
  }
  fs::permissions(Ini(), fs::perms(0644));
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Out + "\n");

  Put("[OutPath]\nOutPath=" + Home + "/out\n[SnapShot]\nDir=" + Home + "/shots\n");
  RecordFolderDisk(okOutPath, Home + "/out", DiskRootOf(Home));
  EXPECT_EQ(ReadSnapshotFolder(), Home + "/shots");
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + Home + "/out\n[SnapShot]\nDir=" + Home + "/shots\n");

  WriteSnapshotFolder(Shots, DiskRootOf(Shots));
  EXPECT_EQ(Get(),
            "[OutPath]\nOutPath=" + Home + "/out\n[SnapShot]\nDir=" + Shots + "\nDirDisk=" + Card.Folder() + "\n");
}

// A memory card keeps no file modes, and its driver dates a file anew when it renames it (the older
// settings file is written long before here): the settings beside a program on it are saved all the same.
TEST_F(OptionFileTest, TheSettingsSaveOnACardThatKeepsNoModes) {
  TCardVolume Card(Root + "/card", TCardFormat::Fat32);
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  OverrideExePath(Card.Folder());
  std::ofstream(Card.Folder() + "/option.ini", std::ios::binary) << "[Options]\nAfter_Done=0\n";
  ASSERT_TRUE(DateBack(Card.Folder() + "/option.ini"));
  ASSERT_EQ(OptionFileName(), Card.Folder() + "/option.ini");
  EXPECT_NO_THROW(WriteOptions({ { &okAfterDone, "3" }, { &okThreadCount, "2" } }));
  std::ostringstream Text;
  Text << std::ifstream(Card.Folder() + "/option.ini", std::ios::binary).rdbuf();
  EXPECT_EQ(Text.str(), "[Options]\nAfter_Done=3\nThread_Count=2\n");
  std::vector<String> Left;
  for (const auto& Entry : fs::directory_iterator(Card.Folder())) Left.push_back(Entry.path().filename().string());
  EXPECT_EQ(Left, std::vector<String> { "option.ini" }) << "nothing of the save stays beside it";
  OverrideExePath(Install);
}

// A write refused by the disk tells the disk's own reason, not a guess from the modes.
TEST_F(OptionFileTest, ARefusedWriteTellsItsOwnCause) {
  TSmallVolume Full(Root + "/full", 64 << 10);
  if (!Full.Mounted()) GTEST_SKIP() << Full.Refusal();
  OverrideExePath(Full.Folder());
  std::ofstream(Full.Folder() + "/option.ini", std::ios::binary) << "[Options]\n";
  Full.Fill("ballast", 0);
  TakeSettingsNotes();
  EXPECT_EQ(ReadOption(okAfterDone), "0");
  EXPECT_EQ(TakeSettingsNotes(), std::vector<String> { "设置文件无法写入：" + Full.Folder() + "/option.ini\n原因：磁盘空间已满" });
  OverrideExePath(Install);
}

// A settings file that may not be written: values that need no write-back are read as usual; a refused
// write-back raises nothing, the default stands and one note names the file and the cause, however many
// reads meet it; the file stays as it was. Explicit writes still raise the toolkit's error.
TEST_F(OptionFileTest, AnUnwritableFileReadsWithItsDefaultsAndTheRefusalIsNotedOnce) {
  TakeSettingsNotes();
  const String stored = "[Options]\r\nAfter_Done=2\r\nShow_Preview=yes\r\n";
  Put(stored);
  fs::permissions(Ini(), fs::perms(0444));
  {
    TRespectFileModes respect;
    EXPECT_EQ(ReadOption(okAfterDone), "2");
    EXPECT_TRUE(TakeSettingsNotes().empty()) << "nothing to write back";
    EXPECT_EQ(ReadOption(okShowPreview), "0");
    EXPECT_EQ(ReadOption(okSetSkin), "0");
    EXPECT_EQ(ReadOutputFolder(), OutputFolder());
    EXPECT_EQ(TakeSettingsNotes(), std::vector<String> { "设置文件无法写入：" + Ini() + "\n原因：没有写入权限" });
    EXPECT_EQ(ReadOption(okPicture), "BMP");
    EXPECT_TRUE(TakeSettingsNotes().empty()) << "told once a run";
    EXPECT_THROW(WriteOptions({ { &okThreadCount, "2" }, { &okAfterDone, "1" } }), EIniFileException);
  }
  EXPECT_EQ(Get(), stored);
  EXPECT_TRUE(DirectoryExists(OutputFolder()));
}

// A folder value longer than a setting may be is never taken cut short: the default folder is used, the
// file keeps the value, and a note names the key and the folder used; a value of the longest length is
// taken whole.
TEST_F(OptionFileTest, AnOverlongFolderIsNotCutButToldAndTheDefaultUsed) {
  TakeSettingsNotes();
  String longest = Root + "/";
  while (longest.size() < TIniFile::MaxValueLength) longest += longest.size() % 200 == 0 ? '/' : 'd';
  ASSERT_TRUE(FitsOptionValue(longest));
  const String over = longest + "x";
  EXPECT_FALSE(FitsOptionValue(over));
  EXPECT_TRUE(FitsOptionValue(String(TIniFile::MaxValueLength / 3, 'a') + "输出"));

  Put("[OutPath]\nOutPath=" + longest + "\n");
  EXPECT_EQ(ReadOutputFolder(), longest);
  EXPECT_TRUE(TakeSettingsNotes().empty());

  Put("[OutPath]\nOutPath=" + over + "\n");
  EXPECT_EQ(ReadOutputFolder(), OutputFolder());
  EXPECT_EQ(Get(), "[OutPath]\nOutPath=" + over + "\n") << "the user's value is kept";
  EXPECT_EQ(TakeSettingsNotes(), std::vector<String> { "设置文件 " + Ini() + " 中的 OutPath 超过 2047 个字符，未使用；"
                                                       "本次使用默认文件夹 " + OutputFolder() });
}

// A file that is there but cannot be read goes aside under the first free name, as it was; one that reads,
// or none, stays where it is.
TEST_F(OptionFileTest, AnUnreadableFileIsMovedAsideUnderTheFirstFreeName) {
  EXPECT_FALSE(KeepUnreadableOptionFileAside()) << "no file";
  Put("[Options]\nAfter_Done=2\n");
  EXPECT_FALSE(KeepUnreadableOptionFileAside()) << "a file that reads";
  EXPECT_EQ(Get(), "[Options]\nAfter_Done=2\n");

  std::ofstream(Ini() + ".damaged") << "an earlier one";
  const String binary("[Options]\0\1\2", 12);
  Put(binary);
  const std::optional<TUnreadableOptionFile> found = KeepUnreadableOptionFileAside();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Cause, "The file \"" + Ini() + "\" is not a text file");
  EXPECT_EQ(found->KeptAs, Ini() + ".damaged-2");
  EXPECT_FALSE(fs::exists(Ini()));
  std::ifstream kept(found->KeptAs, std::ios::binary);
  EXPECT_EQ(String(std::istreambuf_iterator<char>(kept), {}), binary);
}

// Where the file cannot be moved either, it is never written over: every key reads as its default without
// a write-back, and only a confirmed write is refused.
TEST_F(OptionFileTest, AnUnreadableFileThatCannotBeMovedReadsAsDefaultsAndIsNotWritten) {
  std::ofstream(Install + "/" + InstalledMarkName) << "";
  fs::create_directories(Root + "/config/zorvik");
  std::ofstream(ConfigIni()) << "[Options]\nAfter_Done=2\n";
  fs::permissions(ConfigIni(), fs::perms::none);
  fs::permissions(Root + "/config/zorvik", fs::perms(0555));
  {
    TRespectFileModes respect;
    const TUnreadableOptionFile found =
        KeepUnreadableOptionFileAside().value_or(TUnreadableOptionFile { "none", "none" });
    EXPECT_EQ(found.Cause, "Cannot open file \"" + ConfigIni() + "\". Permission denied");
    EXPECT_EQ(found.KeptAs, "");
    EXPECT_EQ(ReadOutputFolder(), OutputFolder());
    EXPECT_TRUE(DirectoryExists(OutputFolder()));
    EXPECT_EQ(ReadOption(okAfterDone), "0");
    EXPECT_EQ(ReadOption(okSetSkin), "0");
    EXPECT_THROW(WriteOptions({ { &okAfterDone, "1" } }), EIniFileException);
  }
  fs::permissions(Root + "/config/zorvik", fs::perms(0755));
  fs::permissions(ConfigIni(), fs::perms(0644));
  EXPECT_EQ(GetConfig(), "[Options]\nAfter_Done=2\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(Root + "/config/zorvik"), fs::directory_iterator()), 1);
}

// The install marks an installed copy: whoever runs it, the superuser too, may write its folder, yet its
// settings live in the user's configuration folder and the folder keeps only what the install put there.
TEST_F(OptionFileTest, AnInstalledCopyKeepsTheSettingsInTheUsersConfigFolderThoughItMayWriteItsFolder) {
  std::ofstream(Install + "/" + InstalledMarkName) << "";
  Put("[Options]\nAfter_Done=2\n");
  EXPECT_EQ(OptionFileName(), ConfigIni());
  EXPECT_EQ(ReadOption(okAfterDone), "0") << "the file beside the program is not read";
  WriteOptions({ { &okThreadCount, "2" } });
  EXPECT_EQ(GetConfig(), "[Options]\nAfter_Done=0\nThread_Count=2\n");
  EXPECT_EQ(Get(), "[Options]\nAfter_Done=2\n");
}

// An installed program may not write its folder: its settings live in the user's configuration folder,
// made at the first read, by the same rules; a file left beside the program is neither read nor changed.
TEST_F(OptionFileTest, AProgramFolderThatMayNotBeWrittenKeepsTheSettingsInTheUsersConfigFolder) {
  Put("[Options]\nAfter_Done=2\n");
  fs::permissions(Install, fs::perms(0555));
  TRespectFileModes respect;
  EXPECT_EQ(OptionFileName(), ConfigIni());
  EXPECT_EQ(ReadOutputFolder(), OutputFolder());
  EXPECT_EQ(ReadOption(okAfterDone), "0") << "the file beside the program is not read";
  WriteOptions({ { &okThreadCount, "2" }, { &okShowPreview, "yes" } });
  EXPECT_EQ(ReadOption(okThreadCount), "2");
  EXPECT_EQ(ReadOption(okShowPreview), "0") << "an invalid value is replaced as anywhere";
  EXPECT_EQ(GetConfig(), "[OutPath]\nOutPath=" + OutputFolder() +
                             "\n[Options]\nAfter_Done=0\nThread_Count=2\nShow_Preview=0\n");
  EXPECT_EQ(Get(), "[Options]\nAfter_Done=2\n");

  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(OptionFileName(), Home + "/.config/zorvik/option.ini") << "without XDG_CONFIG_HOME";
  EXPECT_TRUE(DirectoryExists(Home + "/.config/zorvik"));

  // Where neither folder may be written, a write-back is refused, noted naming the file it was meant for.
  TakeSettingsNotes();
  fs::permissions(Home + "/.config/zorvik", fs::perms(0555));
  EXPECT_EQ(ReadOption(okPicture), "BMP");
  EXPECT_EQ(TakeSettingsNotes(), std::vector<String> { "设置文件无法写入：" + Home +
                                                       "/.config/zorvik/option.ini\n原因：没有写入权限" });
  fs::permissions(Home + "/.config/zorvik", fs::perms(0755));
}

}  // namespace
