/*
 * Checks the file and path helpers against the disk and the environment: pure string splitting and
 * expansion of names, then existence, kind, opening, creating, renaming and listing of real files
 * in a fresh scratch folder, and last the folders the process derives from its executable and its
 * environment. The fixture tests build files through Write and pass full paths made from Dir, so
 * each test sees only its own folder. The tests that change HOME or XDG_CONFIG_HOME save the old
 * values first and put them back at the end, so later tests see the environment as it was.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

// The folder part keeps its trailing slash in Path but drops it in Dir, except that the root stays
// "/". The extension starts at the last dot of the name part only, so "u.v1/movie" has none, and a
// leading dot makes the whole ".hidden" the extension. Colons and backslashes are plain name
// characters here.
TEST(PathTest, SplittingNames) {
  struct TCase {
    String Name, Path, Dir, File, Ext;
  };
  for (const TCase& c : std::vector<TCase> {
           { "/home/u/movie.avi", "/home/u/", "/home/u", "movie.avi", ".avi" },
           { "/home/u/movie", "/home/u/", "/home/u", "movie", "" },
           { "/home/u.v1/movie", "/home/u.v1/", "/home/u.v1", "movie", "" },
           { "/home/u/archive.tar.gz", "/home/u/", "/home/u", "archive.tar.gz", ".gz" },
           { "/home/u/.hidden", "/home/u/", "/home/u", ".hidden", ".hidden" },
           { "/home/u/name.", "/home/u/", "/home/u", "name.", "." },
           { "/media/C:/a:b.mp4", "/media/C:/", "/media/C:", "a:b.mp4", ".mp4" },
           { "/tmp/back\\slash.wmv", "/tmp/", "/tmp", "back\\slash.wmv", ".wmv" },
           { "/home/u/", "/home/u/", "/home/u", "", "" },
           { "/movie.avi", "/", "/", "movie.avi", ".avi" },
           { "movie.avi", "", "", "movie.avi", ".avi" },
           { "视频/片段.MKV", "视频/", "视频", "片段.MKV", ".MKV" },
           { "", "", "", "", "" },
       }) {
    EXPECT_EQ(ExtractFilePath(c.Name), c.Path) << c.Name;
    EXPECT_EQ(ExtractFileDir(c.Name), c.Dir) << c.Name;
    EXPECT_EQ(ExtractFileName(c.Name), c.File) << c.Name;
    EXPECT_EQ(ExtractFileExt(c.Name), c.Ext) << c.Name;
    // No case has a drive, not even "/media/C:", so this is always empty.
    EXPECT_EQ(ExtractFileDrive(c.Name), "") << c.Name;
  }
}

// Only the last extension is replaced or added, so "x.tar.gz" with "" loses only ".gz", and
// ".hidden" is all extension, giving "/a/.txt".
TEST(PathTest, ChangingExtensionsAndDelimiters) {
  EXPECT_EQ(ChangeFileExt("/a/movie.avi", ".mp4"), "/a/movie.mp4");
  EXPECT_EQ(ChangeFileExt("/a.b/movie", ".mp4"), "/a.b/movie.mp4");
  EXPECT_EQ(ChangeFileExt("/a/x.tar.gz", ""), "/a/x.tar");
  EXPECT_EQ(ChangeFileExt("/a/.hidden", ".txt"), "/a/.txt");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  // An empty path gains the delimiter and so becomes the root.
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a"), "/a");
}

// Names compare byte for byte with case: 'X' (0x58) sorts before 'x' (0x78), hence a negative
// result.
TEST(PathTest, FileNamesCompareWithCase) {
  EXPECT_FALSE(SameFileName("/a/X.avi", "/a/x.avi"));
  EXPECT_TRUE(SameFileName("/a/x.avi", "/a/x.avi"));
  EXPECT_LT(AnsiCompareFileName("/a/X.avi", "/a/x.avi"), 0);
  EXPECT_EQ(AnsiCompareFileName("视频", "视频"), 0);
}

// "." and ".." fold as text: ".." never climbs above the root, a relative name gains the current
// folder in front, and "/no such/x:y" comes back as it was although it does not exist.
TEST(PathTest, ExpandFileNameFoldsDotsWithoutTouchingTheDisk) {
  const String cwd = GetCurrentDir();
  EXPECT_EQ(ExpandFileName("/a/./b//c/../d.mp4"), "/a/b/d.mp4");
  EXPECT_EQ(ExpandFileName("/a/b/"), "/a/b/");
  EXPECT_EQ(ExpandFileName("/../.."), "/");
  EXPECT_EQ(ExpandFileName("/no such/x:y"), "/no such/x:y");
  EXPECT_EQ(ExpandFileName("x.avi"), IncludeTrailingPathDelimiter(cwd) + "x.avi");
  EXPECT_EQ(ExpandFileName("sub/../y"), IncludeTrailingPathDelimiter(cwd) + "y");
  EXPECT_EQ(ExpandFileName(""), "");
}

/// A fresh temporary folder, removed with everything in it afterwards.
class FileUtilsTest : public testing::Test {
protected:
  // The trailing slash lets every test write Dir + name.
  void SetUp() override {
    Dir = Scratch.Path() + "/";
  }

  // The stream is a temporary, so it closes and flushes at the end of this statement, before the
  // next line looks at the file.
  void Write(const String& Name, const String& Bytes) { std::ofstream(Dir + Name, std::ios::binary) << Bytes; }

  TScratchFolder Scratch;
  String Dir;
};

// FileExists follows links and holds only for files, matching names with case. FileSizeOf gives 0
// for a folder and -1 when nothing is there.
TEST_F(FileUtilsTest, ExistenceFollowsLinksAndTellsFoldersFromFiles) {
  Write("file.avi", "12345");
  ASSERT_EQ(mkdir((Dir + "folder").c_str(), 0777), 0);
  ASSERT_EQ(symlink((Dir + "file.avi").c_str(), (Dir + "link.avi").c_str()), 0);
  ASSERT_EQ(symlink((Dir + "folder").c_str(), (Dir + "folderlink").c_str()), 0);
  ASSERT_EQ(symlink((Dir + "gone").c_str(), (Dir + "dangling").c_str()), 0);
  EXPECT_TRUE(FileExists(Dir + "file.avi"));
  EXPECT_TRUE(FileExists(Dir + "link.avi"));
  EXPECT_FALSE(FileExists(Dir + "folder"));
  EXPECT_FALSE(FileExists(Dir + "dangling"));
  EXPECT_FALSE(FileExists(Dir + "FILE.AVI"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(DirectoryExists(Dir + "folder"));
  EXPECT_TRUE(DirectoryExists(Dir + "folderlink"));
  EXPECT_FALSE(DirectoryExists(Dir + "file.avi"));
  EXPECT_EQ(FileSizeOf(Dir + "file.avi"), 5);
  EXPECT_EQ(FileSizeOf(Dir + "link.avi"), 5);
  EXPECT_EQ(FileSizeOf(Dir + "folder"), 0);
  EXPECT_EQ(FileSizeOf(Dir + "missing"), -1);
  // The star is taken as a literal character, not a pattern, so nothing matches.
  EXPECT_EQ(FileSizeOf(Dir + "*.avi"), -1);
}

// An empty reason means a regular file, also when reached through a link. Otherwise the reason is
// either the system's error text or the kind of thing found.
TEST_F(FileUtilsTest, OnlyRegularFilesAreFilesToRead) {
  Write("file.avi", "12345");
  ASSERT_EQ(symlink((Dir + "file.avi").c_str(), (Dir + "link.avi").c_str()), 0);
  ASSERT_EQ(mkfifo((Dir + "pipe.avi").c_str(), 0666), 0);
  const std::pair<String, String> Cases[] = {
    { Dir + "file.avi", "" },
    { Dir + "link.avi", "" },
    { Dir + "missing.avi", "No such file or directory" },
    { "", "No such file or directory" },
    { Dir, "Is a directory" },
    { Dir + "pipe.avi", "Is a named pipe" },
    { "/dev/zero", "Is a device" },
  };
  for (const auto& [Name, Reason] : Cases) EXPECT_EQ(WhyNotRegularFile(Name), Reason) << Name;
  const int Handle = open("/dev/null", O_RDONLY | O_CLOEXEC);
  EXPECT_EQ(WhyNotRegularFile(Handle), "Is a device");
  close(Handle);
  // The descriptor form reports an invalid descriptor with the system's text for EBADF.
  EXPECT_EQ(WhyNotRegularFile(-1), "Bad file descriptor");
}

// The open that a reader of untrusted names uses: one open that never waits, kept only for a regular file,
// whose reads then wait for data as usual.
TEST_F(FileUtilsTest, OpeningToReadKeepsOnlyARegularFileAndNeverWaitsOnAPipe) {
  Write("file.avi", "12345");
  ASSERT_EQ(symlink((Dir + "file.avi").c_str(), (Dir + "link.avi").c_str()), 0);
  // No process writes to this pipe, so a blocking open for reading would wait here for ever and
  // hang the test.
  ASSERT_EQ(mkfifo((Dir + "pipe.avi").c_str(), 0666), 0);
  for (const String& Name : { Dir + "file.avi", Dir + "link.avi" }) {
    struct stat Info {};
    const int Handle = OpenRegularFile(Name, Info);
    ASSERT_GE(Handle, 0) << Name;
    // The open itself does not wait, yet the handle it returns must block on reads as usual and
    // must not leak into child processes.
    EXPECT_EQ(fcntl(Handle, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(Handle, F_GETFD) & FD_CLOEXEC, 0);
    char Bytes[8] {};
    EXPECT_EQ(read(Handle, Bytes, sizeof Bytes), 5);
    EXPECT_STREQ(Bytes, "12345");
    close(Handle);
  }
  struct TCase {
    String Name;
    int Error;
    mode_t Type;
  };
  // For the wrong kind errno must be 0 and Info must hold the mode found, so a caller can tell why
  // from Info; only a missing name leaves ENOENT.
  const TCase Cases[] = {
    { Dir + "missing.avi", ENOENT, 0 },
    { "", ENOENT, 0 },
    { Dir, 0, S_IFDIR },
    { Dir + "pipe.avi", 0, S_IFIFO },
    { "/dev/zero", 0, S_IFCHR },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    struct stat Info {};
    // Preset to a value no case expects, so the check proves that OpenRegularFile sets errno
    // itself, zero included.
    errno = EINTR;
    EXPECT_EQ(OpenRegularFile(Case.Name, Info), -1);
    EXPECT_EQ(errno, Case.Error);
    // Type 0 marks the missing names, which have no mode to check.
    if (Case.Type) EXPECT_EQ(Info.st_mode & S_IFMT, Case.Type);
  }
}

// CreateDir makes one level and fails on an existing folder, a missing parent or an empty name.
// ForceDirectories makes every level, accepts an existing folder, and fails where a file stands in
// the way. MkDir throws instead of returning false, and its message names the path.
TEST_F(FileUtilsTest, CreatingFolders) {
  EXPECT_TRUE(CreateDir(Dir + "one"));
  EXPECT_FALSE(CreateDir(Dir + "one"));
  EXPECT_FALSE(CreateDir(Dir + "no/parent"));
  EXPECT_FALSE(CreateDir(""));
  EXPECT_TRUE(ForceDirectories(Dir + "输出/a/b/"));
  EXPECT_TRUE(DirectoryExists(Dir + "输出/a/b"));
  EXPECT_TRUE(ForceDirectories(Dir + "输出/a"));
  EXPECT_FALSE(ForceDirectories(""));
  Write("file", "x");
  EXPECT_FALSE(ForceDirectories(Dir + "file/sub"));
  MkDir(Dir + "two");
  EXPECT_TRUE(DirectoryExists(Dir + "two"));
  try {
    MkDir(Dir + "two");
    ADD_FAILURE() << "no exception";
  } catch (const EInOutError& e) {
    EXPECT_NE(String(e.what()).find(Dir + "two"), String::npos) << e.what();
  }
}

TEST_F(FileUtilsTest, AFolderCanBeEnteredOnlyWhenItIsASearchableFolder) {
  MkDir(Dir + "进入");
  Write("file", "x");
  MkDir(Dir + "locked");
  // Without the execute bit the folder can be listed by name but not searched, so it cannot be
  // entered.
  chmod((Dir + "locked").c_str(), 0600);
  EXPECT_NO_THROW(CheckFolderEnterable(Dir + "进入"));
  const bool Root = geteuid() == 0;  // root may search any folder
  for (const String Name : { "missing", "file", "locked", "" }) {
    if (Root && Name == "locked") continue;
    SCOPED_TRACE(Name);
    try {
      // The empty name is passed on as it is, because Dir + "" would be the scratch folder itself,
      // which can be entered.
      CheckFolderEnterable(Name.empty() ? Name : Dir + Name);
      ADD_FAILURE() << "no exception";
    } catch (const EInOutError& e) {
      EXPECT_NE(String(e.what()).find("Cannot enter the folder \"" + (Name.empty() ? Name : Dir + Name) + "\""),
                String::npos) << e.what();
    }
  }
  // Gives the folder its search right back once the checks are done.
  chmod((Dir + "locked").c_str(), 0700);
}

TEST_F(FileUtilsTest, RenameNeverReplacesAndDeleteLeavesFolders) {
  Write("a", "first");
  Write("b", "second");
  // The rename is refused because "b" exists, and "b" keeps its 6 bytes.
  EXPECT_FALSE(RenameFile(Dir + "a", Dir + "b"));
  EXPECT_EQ(FileSizeOf(Dir + "b"), 6);
  EXPECT_TRUE(RenameFile(Dir + "a", Dir + "c"));
  EXPECT_FALSE(FileExists(Dir + "a"));
  EXPECT_EQ(FileSizeOf(Dir + "c"), 5);
  EXPECT_TRUE(DeleteFile(Dir + "c"));
  EXPECT_FALSE(DeleteFile(Dir + "c"));
  ASSERT_TRUE(CreateDir(Dir + "folder"));
  // DeleteFile removes files only; a folder is left in place and the call returns false.
  EXPECT_FALSE(DeleteFile(Dir + "folder"));
  EXPECT_TRUE(DirectoryExists(Dir + "folder"));
}

TEST_F(FileUtilsTest, ListingTellsKindsWithoutOpeningAndKeepsRawNames) {
  // Bytes 0xFF and 0xFE are not valid UTF-8; the listing must hand them back unchanged so that the
  // name can be used again, as the FileExists check below shows.
  const String rawName = "bad\xFF\xFEname.avi";
  Write(".hidden", "");
  Write("clip.mp4", "1234");
  Write(rawName, "x");
  ASSERT_TRUE(CreateDir(Dir + "sub"));
  ASSERT_EQ(symlink((Dir + "clip.mp4").c_str(), (Dir + "link.mp4").c_str()), 0);
  ASSERT_EQ(symlink((Dir + "nowhere").c_str(), (Dir + "dangling").c_str()), 0);
  // A pipe nobody writes to: opening it would block the listing forever.
  ASSERT_EQ(mkfifo((Dir + "pipe").c_str(), 0666), 0);

  // Preset to -1 so the check proves the listing writes 0 on success.
  int error = -1;
  std::vector<TDirEntry> entries = ListDirectory(Dir, &error);
  EXPECT_EQ(error, 0);
  // The order of a folder listing is not fixed, so both sides are sorted by name.
  std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.Name < b.Name; });
  std::vector<std::pair<String, TFileKind>> kinds;
  for (auto& e : entries) kinds.emplace_back(e.Name, e.Kind);
  EXPECT_EQ(kinds, (std::vector<std::pair<String, TFileKind>> {
                       { ".hidden", TFileKind::Regular }, { rawName, TFileKind::Regular },
                       { "clip.mp4", TFileKind::Regular }, { "dangling", TFileKind::Other },
                       { "link.mp4", TFileKind::Regular }, { "pipe", TFileKind::Other },
                       { "sub", TFileKind::Folder } }));
  // Despite the variable's name this is the link: its size of 4 and its time are those of
  // clip.mp4, so a link is reported through its target.
  auto clip = std::find_if(entries.begin(), entries.end(), [](auto& e) { return e.Name == "link.mp4"; });
  EXPECT_EQ(clip->Size, 4);
  // Written just now, so the time lies within a minute of the clock.
  EXPECT_NEAR(double(clip->LastWriteTime), double(time(nullptr)), 60);
  EXPECT_TRUE(FileExists(Dir + rawName));

  // What Answers refuses is neither looked at nor listed: the folder "sub" and the link "link.mp4"; each
  // entry's own path is asked once (Answers follows a link itself), nothing else.
  std::vector<String> asked;
  // The callback gets each full path once and decides whether the entry is kept; a refused entry
  // is dropped without its kind being checked.
  entries = ListDirectory(Dir, &error, [&](const String& path) {
    asked.push_back(path);
    return path != Dir + "sub" && path != Dir + "link.mp4";
  });
  EXPECT_EQ(error, 0);
  kinds.clear();
  for (auto& e : entries) kinds.emplace_back(e.Name, e.Kind);
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::pair<String, TFileKind>> {
                       { ".hidden", TFileKind::Regular }, { rawName, TFileKind::Regular },
                       { "clip.mp4", TFileKind::Regular }, { "dangling", TFileKind::Other },
                       { "pipe", TFileKind::Other } }));
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<String> { Dir + ".hidden", Dir + rawName, Dir + "clip.mp4", Dir + "dangling",
                                          Dir + "link.mp4", Dir + "pipe", Dir + "sub" }));

  // A failure yields an empty list and leaves errno's value in error: ENOENT for a missing folder,
  // ENOTDIR for a file.
  EXPECT_TRUE(ListDirectory(Dir + "missing", &error).empty());
  EXPECT_EQ(error, ENOENT);
  EXPECT_TRUE(ListDirectory(Dir + "clip.mp4", &error).empty());
  EXPECT_EQ(error, ENOTDIR);
}

TEST_F(FileUtilsTest, DirEntryOfOnePath) {
  Write("x.wmv", "abc");
  TDirEntry entry;
  // Name holds only the last part of the path, not the folder.
  ASSERT_TRUE(GetDirEntry(Dir + "x.wmv", entry));
  EXPECT_EQ(entry.Name, "x.wmv");
  EXPECT_EQ(entry.Kind, TFileKind::Regular);
  EXPECT_EQ(entry.Size, 3);
  ASSERT_TRUE(GetDirEntry(Dir, entry));
  EXPECT_EQ(entry.Kind, TFileKind::Folder);
  EXPECT_FALSE(GetDirEntry(Dir + "missing", entry));
}

// ExePath is the folder of /proc/self/exe with its trailing slash, and an override gains the slash
// as well.
TEST(ProcessPathTest, ExePathIsTheExecutablesFolderUnlessOverridden) {
  const String exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(ExePath(), ExtractFilePath(exe));
  OverrideExePath("/opt/zorvik");
  EXPECT_EQ(ExePath(), "/opt/zorvik/");
  // An empty override brings back the executable's own folder.
  OverrideExePath("");
  EXPECT_EQ(ExePath(), ExtractFilePath(exe));
}

TEST(ProcessPathTest, HomeAndEnvironment) {
  const String saved = GetEnvironmentVariable("HOME");
  setenv("HOME", "/tmp/some home/", 1);
  // A trailing slash in HOME is dropped.
  EXPECT_EQ(GetHomeDir(), "/tmp/some home");
  unsetenv("HOME");
  // Even with HOME unset a folder is still found.
  EXPECT_FALSE(GetHomeDir().empty());
  setenv("HOME", saved.c_str(), 1);
  // An unset variable reads as an empty string.
  EXPECT_EQ(GetEnvironmentVariable("ZORVIK_SURELY_UNSET_VARIABLE"), "");
}

// The configuration folder follows XDG_CONFIG_HOME only when it is absolute, as the convention asks.
TEST(ProcessPathTest, UserConfigDirFollowsAnAbsoluteXdgConfigHomeElseTheHomesConfig) {
  const String savedHome = GetEnvironmentVariable("HOME");
  // The copy below holds the value; the pointer only records whether the variable was set.
  const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
  const String saved = savedConfig ? savedConfig : "";
  setenv("HOME", "/home/u", 1);
  struct TCase {
    const char* Config;  // nullptr: unset
    String Expected;
  };
  // Unset, empty and relative values all fall back to HOME + "/.config"; an absolute value is used
  // as given, less a trailing slash.
  for (const TCase& c : std::vector<TCase> { { nullptr, "/home/u/.config" },
                                             { "", "/home/u/.config" },
                                             { "relative/config", "/home/u/.config" },
                                             { "/etc/user-config/", "/etc/user-config" },
                                             { "/srv/配置", "/srv/配置" } }) {
    if (c.Config) setenv("XDG_CONFIG_HOME", c.Config, 1);
    else unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetUserConfigDir(), c.Expected) << (c.Config ? c.Config : "unset");
  }
  setenv("HOME", savedHome.c_str(), 1);
  if (savedConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

// Judged by the rights this process really has: also the superuser is refused a read-only folder once it
// gives up its power to override modes.
TEST(ProcessPathTest, DirectoryWritableByTheProcesssEffectiveRights) {
  // Not a fixture test, so it makes its own scratch folder.
  const TScratchFolder Scratch;
  const String dir = Scratch.Path();
  std::ofstream(dir + "/file") << "x";
  EXPECT_TRUE(DirectoryWritable(dir));
  // An existing file is refused because it is not a folder.
  EXPECT_FALSE(DirectoryWritable(dir + "/file")) << "a file is no folder";
  EXPECT_FALSE(DirectoryWritable(dir + "/missing"));
  // Read and search only, with no write right for anyone.
  chmod(dir.c_str(), 0555);
  {
    // While this lives, even the superuser is held to the folder's modes, so the 0555 folder must
    // read as not writable.
    TRespectFileModes respect;
    EXPECT_FALSE(DirectoryWritable(dir));
  }
}

} // namespace
