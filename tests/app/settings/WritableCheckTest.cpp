#include "app/settings/WritableCheck.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

namespace fs = std::filesystem;

class WritableCheckTest : public ::testing::Test {
protected:
  void SetUp() override {
    Root = Scratch.Path();
  }
  TScratchFolder Scratch;
  String Root;
};

// Each way a folder cannot take files says why in the user's words; a folder that can is made with its
// parents. A settings file in such a folder gets its folder's cause, one the modes allow is taken for full.
TEST_F(WritableCheckTest, EachUnusableFolderSaysWhyAndAUsableOneIsMade) {
  fs::create_directories(Root + "/locked");
  fs::permissions(Root + "/locked", fs::perms(0555));
  std::ofstream(Root + "/plain") << "a file";
  TRespectFileModes AsAnyUser;
  struct Case {
    String Folder;
    String Cause;
  };
  const Case Cases[] = {
    { Root + "/new/deep", "" },
    { Root + "/locked", "没有写入权限" },
    { Root + "/locked/out/deep", "无法创建：没有写入权限" },
    { Root + "/plain/out", Root + "/plain 不是文件夹" },
    { "videos", "不是完整的路径" },
  };
  for (const Case& C : Cases) EXPECT_EQ(MakeFolderForWriting(C.Folder), C.Cause) << C.Folder;
  EXPECT_TRUE(DirectoryExists(Root + "/new/deep"));
  EXPECT_EQ(WhyFileUnwritable(Root + "/locked/out/option.ini"), "无法创建：没有写入权限");
  std::ofstream(Root + "/new/option.ini") << "";
  fs::permissions(Root + "/new/option.ini", fs::perms(0444));
  EXPECT_EQ(WhyFileUnwritable(Root + "/new/option.ini"), "没有写入权限");
  fs::permissions(Root + "/new/option.ini", fs::perms(0644));
  EXPECT_EQ(WhyFileUnwritable(Root + "/new/option.ini"), "写入失败（磁盘可能已满）");
}

// The check makes nothing: a missing folder is told as missing, the plain file in its place as no folder.
TEST_F(WritableCheckTest, TheCheckAloneMakesNoFolder) {
  std::ofstream(Root + "/plain") << "a file";
  EXPECT_EQ(WhyFolderUnwritable(Root + "/new"), "文件夹不存在");
  EXPECT_EQ(WhyFolderUnwritable(Root + "/plain"), Root + "/plain 不是文件夹");
  EXPECT_EQ(WhyFolderUnwritable(Root), "");
  EXPECT_FALSE(fs::exists(Root + "/new"));
}

// A card pulled leaves its mount point empty: a folder on it is not made on the disk beneath, where results
// would hide once the card is back; with the card in, and on the disk that holds the mount point, it is.
TEST_F(WritableCheckTest, AFolderOnACardThatIsGoneIsNotMadeBeneathItsEmptyMountPoint) {
  TCardVolume Card(Root + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  EXPECT_EQ(MakeFolderOnItsDisk(Card.Folder() + "/out/deep"), "") << "the card is in: made on it";
  EXPECT_TRUE(DirectoryExists(Card.Folder() + "/out/deep"));
  Card.Pull();
  EXPECT_EQ(MakeFolderOnItsDisk(Card.Folder() + "/out/deep"), "所在的磁盘似乎已不在（" + Card.Folder() + " 下没有挂载磁盘）");
  EXPECT_EQ(MakeFolderForWriting(Card.Folder() + "/out"), "所在的磁盘似乎已不在（" + Card.Folder() + " 下没有挂载磁盘）");
  EXPECT_TRUE(fs::is_empty(Card.Folder()));
  EXPECT_EQ(MakeFolderOnItsDisk(Root + "/beside/out"), "") << "beside the mount point, on its disk";
  EXPECT_TRUE(DirectoryExists(Root + "/beside/out"));
}

// An empty folder is a mount point only where a disk was: the root of the disk the settings remember their
// folder on, in the home folder or not; any other empty folder is the user's own, and a folder deleted
// from it is made again, outside the home folder too.
TEST_F(WritableCheckTest, AnEmptyFolderIsAMountPointOnlyWhereADiskWas) {
  const String SavedHome = GetEnvironmentVariable("HOME");
  setenv("HOME", (Root + "/home").c_str(), 1);
  const ScopeGuard GiveBack([&] { setenv("HOME", SavedHome.c_str(), 1); });
  for (const String& Empty : { Root + "/home/videos", Root + "/mnt/new", Root + "/home/card", Root + "/mnt/disk" })
    fs::create_directories(Empty);
  NoteFormerDiskRoot(Root + "/home/card");
  NoteFormerDiskRoot(Root + "/mnt/disk");
  NoteFormerDiskRoot("/");
  for (const String& Made : { Root + "/home/videos/out", Root + "/mnt/new/out" }) {
    EXPECT_EQ(MakeFolderOnItsDisk(Made), "") << Made;
    EXPECT_TRUE(DirectoryExists(Made)) << Made;
  }
  for (const String& Gone : { Root + "/home/card", Root + "/mnt/disk" }) {
    EXPECT_EQ(MakeFolderOnItsDisk(Gone + "/out"), "所在的磁盘似乎已不在（" + Gone + " 下没有挂载磁盘）") << Gone;
    EXPECT_TRUE(fs::is_empty(Gone)) << Gone;
  }
  EXPECT_EQ(DiskRootOf(Root + "/home/videos"), DiskRootOf(Root));
}

/// The places where the system mounts disks that come and go, under a test's own folder while it lives.
class TMountPlaces {
public:
  explicit TMountPlaces(const String& ARoot) : Root(ARoot) { OverrideMountPlacesRoot(ARoot); }
  ~TMountPlaces() { OverrideMountPlacesRoot(""); }
  TMountPlaces(const TMountPlaces&) = delete;
  TMountPlaces& operator=(const TMountPlaces&) = delete;
  const String Root;
};

String GoneText(const String& MountPoint) { return "所在的磁盘似乎已不在（" + MountPoint + " 下没有挂载磁盘）"; }

String UserName() { return getpwuid(geteuid())->pw_name; }

// Settings that remember no disk are judged by the path: where the system mounts disks, a folder whose
// mount point is missing (removed with the card) or empty is not made on the disk beneath, and the answer
// names that mount point; a folder there holding files, a folder in /mnt that may never have been a mount
// point, and an empty folder of the user's own are made.
TEST_F(WritableCheckTest, WithoutARememberedDiskAFolderWhereDisksAreMountedIsJudgedByItsPath) {
  const TMountPlaces Places(Root + "/sys");
  const String Media = Places.Root + "/media", User = Media + "/" + UserName(), RunMedia = Places.Root + "/run/media";
  const String Mnt = Places.Root + "/mnt";
  for (const String& Folder :
       { User + "/BARE", Media + "/EMPTY", RunMedia + "/" + UserName(), Mnt + "/empty", Root + "/home/videos" })
    fs::create_directories(Folder);
  for (const String& Held : { User + "/OTHER", Media + "/plain", Mnt + "/plain" }) {
    fs::create_directories(Held);
    std::ofstream(Held + "/file") << "held";
  }
  struct Case {
    String Folder;
    String Cause;
  };
  const Case Cases[] = {
    { User + "/CARD/out", GoneText(User + "/CARD") },
    { User + "/BARE/out/deep", GoneText(User + "/BARE") },
    { Media + "/EMPTY/out", GoneText(Media + "/EMPTY") },
    { Media + "/GONE/out/", GoneText(Media + "/GONE") },
    { RunMedia + "/" + UserName() + "/CARD/out", GoneText(RunMedia + "/" + UserName() + "/CARD") },
    { RunMedia + "/other/CARD/out", GoneText(RunMedia + "/other/CARD") },
    { Mnt + "/empty/out", GoneText(Mnt + "/empty") },
    { Media + "/plain/out", "" },
    { Mnt + "/new/out", "" },
    { Mnt + "/plain/out", "" },
    { Root + "/home/videos/out", "" },
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(MakeFolderOnItsDisk(C.Folder), C.Cause) << C.Folder;
    EXPECT_EQ(DirectoryExists(C.Folder), C.Cause.empty()) << C.Folder;
  }
  EXPECT_FALSE(fs::exists(User + "/CARD"));
  EXPECT_TRUE(fs::is_empty(User + "/BARE"));
}

// A card whose mount point the desktop removes when it goes: with the card in, the folder is made on it;
// once it is out, its folder's parents are missing up to the user's place, and nothing is made, where the
// system mounts disks and, for a disk this run found the folder on, anywhere else.
TEST_F(WritableCheckTest, AFolderOnACardRemovedWithItsMountPointIsNotMade) {
  const TMountPlaces Places(Root + "/sys");
  for (const String& MountPoint : { Places.Root + "/media/" + UserName() + "/CARD", Root + "/home/card" }) {
    TCardVolume Card(MountPoint);
    if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
    EXPECT_EQ(MakeFolderOnItsDisk(MountPoint + "/out/deep"), "") << "the card is in: made on it";
    EXPECT_TRUE(DirectoryExists(MountPoint + "/out/deep"));
    Card.Pull();
    fs::remove(MountPoint);
    EXPECT_EQ(MakeFolderOnItsDisk(MountPoint + "/out/deep"), GoneText(MountPoint));
    EXPECT_EQ(MakeFolderForWriting(MountPoint + "/out"), GoneText(MountPoint));
    EXPECT_FALSE(fs::exists(MountPoint));
  }
}

}  // namespace
