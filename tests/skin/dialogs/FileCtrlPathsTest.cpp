// Path helpers of the file controls: joining, shortening a path to a width, splitting a typed path, the
// folder test and the volume texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "tests/platform/shell/ShellTestSupport.h"

namespace {

// Calls the path helpers of skFileCtrlPaths with tables of inputs and compares the strings they
// return. Shortening to a width runs on a small bitmap canvas with the fixed-advance test face,
// where the 20-character path measures 120, so each width in its table maps to a whole number of
// characters. Splitting a typed path runs in a scratch folder holding 视频, its subfolder 子目录 and
// the file 片段.avi. Those tests check both the parts returned and that the process's current folder
// is unchanged, and typed folders that cannot be entered must raise EInOutError.
TEST(FileCtrlPathsTest, AppendPathPartAddsOneSeparator) {
  EXPECT_EQ(AppendPathPart("/", "x"), "/x");
  EXPECT_EQ(AppendPathPart("/a", "x"), "/a/x");
  EXPECT_EQ(AppendPathPart("/a/", "文件"), "/a/文件");
  EXPECT_EQ(CountBackslashes("/a/b"), 2);
  EXPECT_EQ(CountBackslashes("/"), 1);
}

TEST(FileCtrlPathsTest, CutFirstFolderDropsOneFolderAtATime) {
  // Most rows feed in the previous row's result. The first folder after the root becomes "...",
  // and each further cut removes the folder after that marker. A path with nothing left to cut,
  // "/" or ".../", becomes empty.
  const std::vector<std::pair<String, String>> Steps {
    { "/a/b/c/", "/.../b/c/" }, { "/.../b/c/", "/.../c/" }, { "/.../c/", "/.../" }, { "/", "" },
    { ".../", "" },             { "a/b/", ".../b/" },       { "/视频/片段/", "/.../片段/" },
    // A folder whose name starts with a dot is a folder, not the marker of an earlier cut.
    { "/.config/a/", "/.../a/" },
  };
  for (const auto& [Before, After] : Steps) {
    String S = Before;
    CutFirstFolder(S);
    EXPECT_EQ(S, After) << Before;
  }
}

TEST(FileCtrlPathsTest, ShortenPathToWidthCutsFoldersUntilThePathFits) {
  UseTestFontFace(true);
  TBitmap Sheet;
  Sheet.SetSize(10, 10);
  TCanvas* Canvas = Sheet.Canvas();
  Canvas->Font()->SetHeight(-10);  // 6 pixels a character
  const String Path = "/alpha/beta/file.txt";
  ASSERT_EQ(Canvas->TextWidth(Path), 120);
  // Traced at 6 pixels a character: "/.../beta/file.txt" is 18 characters, or 108, so it is the
  // result from 119 down to 108. "/.../file.txt" is 78, ".../file.txt" is 72 and the bare name is
  // 48. Below that the name is returned whole even though it does not fit, as the cases at widths
  // 10 and 1 show.
  const std::vector<std::pair<int, String>> Cases {
    { 120, Path },          { 119, "/.../beta/file.txt" }, { 108, "/.../beta/file.txt" }, { 107, "/.../file.txt" },
    { 77, ".../file.txt" }, { 71, "file.txt" },            { 10, "file.txt" },
  };
  for (const auto& [MaxLen, Shown] : Cases) EXPECT_EQ(ShortenPathToWidth(Path, Canvas, MaxLen), Shown) << MaxLen;
  EXPECT_EQ(ShortenPathToWidth("file.txt", Canvas, 1), "file.txt");
  UseTestFontFace(false);
}

class SplitEditPathTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(mkdir((Dir / "视频").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((Dir / "视频/子目录").c_str(), 0755), 0);
    WriteFile(Dir / "视频/片段.avi", "x");
    Base = Dir / "视频";
  }

  TScratchFolder Dir;
  String Base;
};

TEST_F(SplitEditPathTest, ATypedPathSplitsIntoFolderAndNameWithoutChangingTheCurrentFolder) {
  const String Before = GetCurrentDir();
  struct Case {
    String Typed, Dir, File;
  };
  // Typed parts are resolved against Base, not the current folder. A plain name stays the file
  // part. A folder name, with or without a trailing slash or in square brackets, becomes the
  // folder. Wildcards stay as the file part, and ".." climbs to the scratch folder.
  const Case Cases[] = {
    { "片段.avi", Base, "片段.avi" },
    { Base + "/片段.avi", Base, "片段.avi" },
    { "子目录", Base + "/子目录", "" },
    { "子目录/", Base + "/子目录", "" },
    { "[子目录]", Base + "/子目录", "" },
    { "*.avi", Base, "*.avi" },
    { "子目录/*.mp4", Base + "/子目录", "*.mp4" },
    { "..", Dir.Path(), "" },
    { "/", "/", "" },
  };
  for (const Case& C : Cases) {
    // Drive starts as "?" so the check below shows it was overwritten with the drive of the
    // resolved folder.
    String Drive = "?", DirPart, FilePart;
    SplitEditPath(C.Typed, Base, Drive, DirPart, FilePart);
    EXPECT_EQ(DirPart, C.Dir) << C.Typed;
    EXPECT_EQ(FilePart, C.File) << C.Typed;
    EXPECT_EQ(Drive, DriveOfPath(C.Dir)) << C.Typed;
  }
  EXPECT_EQ(GetCurrentDir(), Before);
}

TEST_F(SplitEditPathTest, AFolderThatCannotBeEnteredRaises) {
  // Each of these raises: a missing folder, a missing folder followed by a name, and a file used
  // as a folder.
  for (const String Typed : { "没有", "没有/片段.avi", "片段.avi/x" }) {
    String Drive, DirPart, FilePart;
    EXPECT_THROW(SplitEditPath(Typed, Base, Drive, DirPart, FilePart), EInOutError) << Typed;
  }
}

TEST_F(SplitEditPathTest, FolderExistsOnlyForFolders) {
  // A link that points to a folder counts as a folder.
  ASSERT_EQ(symlink((Base + "/子目录").c_str(), (Dir / "link").c_str()), 0);
  EXPECT_TRUE(FolderExists(Base));
  EXPECT_TRUE(FolderExists(Dir / "link"));
  EXPECT_FALSE(FolderExists(Base + "/片段.avi"));
  EXPECT_FALSE(FolderExists(Base + "/没有"));
  EXPECT_FALSE(FolderExists(""));
}

TEST(FileCtrlPathsTest, VolumeTextsOfAFolderThatIsNoMountPoint) {
  EXPECT_EQ(DriveOfPath("/"), "/");
  // A path that is no mount point gives empty brackets for both the label and the network name.
  // The case changes leave the CJK character as it is.
  EXPECT_EQ(GetVolumeLabelText("/no/such/mount", tcLowerCase), "[]");
  EXPECT_EQ(GetNetworkDriveName("/no/such/mount", tcUpperCase), "[]");
  EXPECT_EQ(InTextCase("System 盘", tcUpperCase), "SYSTEM 盘");
  EXPECT_EQ(InTextCase("System 盘", tcLowerCase), "system 盘");
}

}  // namespace
