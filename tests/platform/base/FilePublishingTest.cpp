#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/FilePublishing.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

namespace fs = std::filesystem;

class FilePublishingTest : public ::testing::Test {
protected:
  void SetUp() override {
    char Pattern[] = "/tmp/publishing-XXXXXX";
    ASSERT_NE(mkdtemp(Pattern), nullptr);
    Dir = String(Pattern) + "/";
  }
  void TearDown() override {
    for (const TUnfinishedFile& File : Written) close(File.Descriptor);
    fs::permissions(Dir, fs::perms::owner_all);
    fs::remove_all(Dir);
  }

  void Write(const String& Name, const String& Bytes) { std::ofstream(Dir + Name, std::ios::binary) << Bytes; }
  static String Read(const String& Path) {
    std::ostringstream Text;
    Text << std::ifstream(Path, std::ios::binary).rdbuf();
    return Text.str();
  }
  /// A complete unfinished file for FinalName holding Bytes, its descriptor open until the test ends.
  TUnfinishedFile Finished(const String& FinalName, const String& Bytes) {
    const TUnfinishedFile File = CreateUnfinishedFile(Dir + FinalName);
    EXPECT_GE(File.Descriptor, 0);
    EXPECT_EQ(write(File.Descriptor, Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
    Written.push_back(File);
    return File;
  }
  /// The names in the folder, sorted.
  std::vector<String> Names() const {
    std::vector<String> Found;
    for (const auto& Entry : fs::directory_iterator(Dir)) Found.push_back(Entry.path().filename().string());
    std::sort(Found.begin(), Found.end());
    return Found;
  }

  String Dir;
  std::vector<TUnfinishedFile> Written;
};

TEST(NumberedFileNameTest, TheNumberGoesBeforeTheExtensionOfTheNamePart) {
  EXPECT_EQ(NumberedFileName("/o/a.wmv", 2), "/o/a_2.wmv");
  EXPECT_EQ(NumberedFileName("/o/a.b.mp4", 10), "/o/a.b_10.mp4");
  EXPECT_EQ(NumberedFileName("/o.d/a", 1), "/o.d/a_1");
}

// An unfinished file is new, of its own, beside its final name, and its name says it is unfinished; it is
// never made through a link or over anything there.
TEST_F(FilePublishingTest, AnUnfinishedFileIsCreatedExclusivelyUnderANameNoResultHas) {
  const TUnfinishedFile First = CreateUnfinishedFile(Dir + "clip.wmv");
  const TUnfinishedFile Second = CreateUnfinishedFile(Dir + "clip.wmv");
  ASSERT_GE(First.Descriptor, 0);
  ASSERT_GE(Second.Descriptor, 0);
  close(First.Descriptor);
  close(Second.Descriptor);
  EXPECT_NE(First.FileName, Second.FileName);
  EXPECT_TRUE(First.FileName.starts_with(Dir + "clip.wmv.")) << First.FileName;
  EXPECT_TRUE(IsUnfinishedFileName(First.FileName));
  EXPECT_FALSE(fs::exists(Dir + "clip.wmv"));
  for (const char* Name : { "clip.wmv", "clip_1.wmv", "a.unfinished", "clip.wmv.ab.unfinished" })
    EXPECT_FALSE(IsUnfinishedFileName(Dir + Name)) << Name;

  const String Long(250, 'x');
  const TUnfinishedFile LongOne = CreateUnfinishedFile(Dir + Long + ".wmv");
  ASSERT_GE(LongOne.Descriptor, 0) << strerror(errno);
  close(LongOne.Descriptor);
  EXPECT_LE(fs::path(LongOne.FileName).filename().string().size(), 255u);

  EXPECT_LT(CreateUnfinishedFile(Dir + "gone/clip.wmv").Descriptor, 0);
  EXPECT_EQ(errno, ENOENT);
}

// Without replacing, a taken name (a file, a folder, a link dangling or not) gives way to the next number.
TEST_F(FilePublishingTest, PublishingWithoutReplacingTakesTheNextFreeNumber) {
  Write("clip.wmv", "user's");
  ASSERT_EQ(symlink((Dir + "elsewhere.txt").c_str(), (Dir + "clip_1.wmv").c_str()), 0);
  Write("target.txt", "target");
  ASSERT_EQ(symlink((Dir + "target.txt").c_str(), (Dir + "clip_2.wmv").c_str()), 0);
  fs::create_directory(Dir + "clip_3.wmv");
  const TUnfinishedFile Unfinished = Finished("clip.wmv", "video");
  EXPECT_EQ(PublishFile(Unfinished, Dir + "clip.wmv", {}), Dir + "clip_4.wmv");
  EXPECT_EQ(Read(Dir + "clip_4.wmv"), "video");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "user's");
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_FALSE(fs::exists(Dir + "elsewhere.txt"));
  EXPECT_FALSE(fs::exists(Unfinished.FileName));

  EXPECT_EQ(PublishFile(Finished("free.wmv", "v"), Dir + "free.wmv", {}), Dir + "free.wmv");
  TPublishRule FromOne;
  FromOne.FirstNumber = 1;
  EXPECT_EQ(PublishFile(Finished("shot.png", "p"), Dir + "shot.png", FromOne), Dir + "shot_1.png");
}

// Replacing takes a regular file's place, never a link's, a folder's or a kept file's; a job's own earlier
// output is replaced only while it is still as it was.
TEST_F(FilePublishingTest, ReplacingTakesOnlyARegularFilesPlace) {
  Write("clip.wmv", "old");
  TPublishRule Replace;
  Replace.Replace = true;
  EXPECT_EQ(PublishFile(Finished("clip.wmv", "new"), Dir + "clip.wmv", Replace), Dir + "clip.wmv");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "new");

  Write("target.txt", "target");
  ASSERT_EQ(symlink((Dir + "target.txt").c_str(), (Dir + "-rf.wmv").c_str()), 0);
  EXPECT_EQ(PublishFile(Finished("-rf.wmv", "new"), Dir + "-rf.wmv", Replace), Dir + "-rf_1.wmv");
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_TRUE(fs::is_symlink(Dir + "-rf.wmv"));

  Write("-rf_1.wmv", "the user's");
  EXPECT_EQ(PublishFile(Finished("-rf.wmv", "again"), Dir + "-rf.wmv", Replace), Dir + "-rf_2.wmv")
    << "a number taken instead of the name replaces nothing";
  EXPECT_EQ(Read(Dir + "-rf_1.wmv"), "the user's");

  Write("input.mp4", "input");
  TPublishRule KeepInput = Replace;
  KeepInput.Kept.push_back(*TFileStamp::Of(Dir + "input.mp4"));
  EXPECT_EQ(PublishFile(Finished("input.mp4", "new"), Dir + "input.mp4", KeepInput), Dir + "input_1.mp4");
  EXPECT_EQ(Read(Dir + "input.mp4"), "input");

  Write("own.wmv", "own");
  TPublishRule Own;
  Own.Replaceable = TFileStamp::Of(Dir + "own.wmv");
  EXPECT_EQ(PublishFile(Finished("own.wmv", "again"), Dir + "own.wmv", Own), Dir + "own.wmv");
  EXPECT_EQ(Read(Dir + "own.wmv"), "again");
  Write("own.wmv", "changed by the user");
  EXPECT_EQ(PublishFile(Finished("own.wmv", "third"), Dir + "own.wmv", Own), Dir + "own_1.wmv");
  EXPECT_EQ(Read(Dir + "own.wmv"), "changed by the user");
}

// A memory card shows a file under every spelling of its name, each with an inode number of its own: an
// input is kept from being replaced under another spelling by its name, compared as the card compares it.
TEST(FilePublishingCardTest, AnInputUnderAnotherSpellingIsNotReplaced) {
  TCardVolume Card(fs::temp_directory_path().string() + "/publishing-card-" + std::to_string(getpid()));
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const String Input = Card.Folder() + "/CLIP.WMV";
  std::ofstream(Input, std::ios::binary) << "input";
  TPublishRule KeepInput = TPublishRule::Replacing();
  KeepInput.Kept.push_back(*TFileStamp::Of(Input));
  KeepInput.KeptNames.push_back(Input);

  const TUnfinishedFile File = CreateUnfinishedFile(Card.Folder() + "/CLIP.wmv");
  ASSERT_GE(File.Descriptor, 0);
  ASSERT_EQ(write(File.Descriptor, "new", 3), 3);
  EXPECT_EQ(PublishFile(File, Card.Folder() + "/CLIP.wmv", KeepInput), Card.Folder() + "/CLIP_1.wmv");
  close(File.Descriptor);
  std::ostringstream Kept;
  Kept << std::ifstream(Input, std::ios::binary).rdbuf();
  EXPECT_EQ(Kept.str(), "input");
}

// A name refused for any reason but being taken costs no complete file: a file this process may not write
// is taken, a numbered name too long for the folder is cut to what it takes; where no name can be had,
// the publishing says why and the file stays, for a plain name of its own.
TEST_F(FilePublishingTest, ARefusedNameGivesWayAndTheFileSurvives) {
  TRespectFileModes AsAnyUser;
  Write("kept.jpg", "old");
  fs::permissions(Dir + "kept.jpg", fs::perms::owner_read);
  EXPECT_EQ(PublishFile(Finished("kept.jpg", "new"), Dir + "kept.jpg", TPublishRule::Replacing()), Dir + "kept_1.jpg");
  EXPECT_EQ(Read(Dir + "kept.jpg"), "old");
  EXPECT_EQ(Read(Dir + "kept_1.jpg"), "new");

  // 83 three-byte characters and an extension, 254 bytes: the name fits, its numbered names do not.
  String Long;
  for (int I = 0; I < 83; ++I) Long += "视";
  Write(Long + ".mpeg", "user's");
  const String Published = PublishFile(Finished(Long + ".mpeg", "video"), Dir + Long + ".mpeg", {});
  const String Name = fs::path(Published).filename().string();
  EXPECT_LE(Name.size(), 255u);
  EXPECT_TRUE(Name.ends_with("_1.mpeg")) << Name;
  EXPECT_TRUE(Long.starts_with(Name.substr(0, Name.size() - 7))) << "cut at a whole character";
  EXPECT_EQ(Read(Published), "video");
  EXPECT_EQ(Read(Dir + Long + ".mpeg"), "user's");

  fs::create_directory(Dir + "out");
  Write("out/clip.wmv", "user's");
  const TUnfinishedFile Refused = Finished("out/clip.wmv", "video");
  fs::permissions(Dir + "out", fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(PublishFile(Refused, Dir + "out/clip.wmv", {}), "");
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(KeepUnfinishedFile(Refused, Dir + "out/clip.wmv"), Refused.FileName) << "no other name to be had";
  fs::permissions(Dir + "out", fs::perms::owner_all);
  const String Kept = KeepUnfinishedFile(Refused, Dir + "out/clip.wmv");
  EXPECT_TRUE(Kept.starts_with(Dir + "out/clip.") && Kept.ends_with(".wmv")) << Kept;
  EXPECT_FALSE(IsUnfinishedFileName(Kept));
  EXPECT_EQ(Read(Kept), "video");
  EXPECT_FALSE(fs::exists(Refused.FileName));

  fs::create_directory(Dir + "gone");
  const TUnfinishedFile Orphan = Finished("gone/clip.wmv", "video");
  fs::remove_all(Dir + "gone");
  EXPECT_EQ(PublishFile(Orphan, Dir + "gone/clip.wmv", {}), "");
  EXPECT_EQ(errno, ENOENT);
}

// Someone who may write the folder swaps the unfinished file for a link while it is written: the file
// written is published all the same, and never the link, which stays with its target untouched; a
// replacing publishing, which must go by the name, refuses.
TEST_F(FilePublishingTest, OnlyTheFileWrittenIsPublished) {
  Write("target.txt", "target");
  Write("clip.wmv", "old");
  for (const bool Replace : { false, true }) {
    SCOPED_TRACE(Replace ? "replacing" : "not replacing");
    const TUnfinishedFile File = Finished("clip.wmv", "video");
    ASSERT_EQ(rename(File.FileName.c_str(), (Dir + "aside").c_str()), 0);
    ASSERT_EQ(symlink((Dir + "target.txt").c_str(), File.FileName.c_str()), 0);
    EXPECT_FALSE(StillNamed(File));
    const TPublishRule Rule = Replace ? TPublishRule::Replacing() : TPublishRule();
    EXPECT_EQ(PublishFile(File, Dir + "clip.wmv", Rule), Replace ? "" : Dir + "clip_1.wmv");
    EXPECT_TRUE(fs::is_symlink(File.FileName));
    fs::remove(File.FileName);
    fs::remove(Dir + "aside");
  }
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "old");
  EXPECT_FALSE(fs::is_symlink(Dir + "clip_1.wmv"));
  EXPECT_EQ(Read(Dir + "clip_1.wmv"), "video");
}

// The unfinished files of a run that died go; a live run's, held by another process, stay until it ends,
// and nothing else of the folder is touched.
TEST_F(FilePublishingTest, OnlyUnfinishedFilesNoLiveRunHoldsAreRemoved) {
  const TUnfinishedFile Live = CreateUnfinishedFile(Dir + "live.wmv");
  ASSERT_GE(Live.Descriptor, 0);
  int Pipe[2];
  ASSERT_EQ(pipe(Pipe), 0);
  const pid_t Child = fork();
  if (Child == 0) {
    // The child keeps the live file open, and so its lock, until the test lets it go.
    close(Pipe[1]);
    char Byte;
    _exit(int(read(Pipe[0], &Byte, 1)));
  }
  ASSERT_GT(Child, 0);
  close(Pipe[0]);
  close(Live.Descriptor);
  Write("dead.wmv.Ab12Cd.unfinished", "half");
  Write("target.txt", "target");
  ASSERT_EQ(symlink((Dir + "target.txt").c_str(), (Dir + "link.wmv.Xy34Zw.unfinished").c_str()), 0);
  Write("clip.wmv", "result");
  EXPECT_EQ(RemoveDeadUnfinishedFiles(Dir), 1);
  const String LiveName = fs::path(Live.FileName).filename().string();
  EXPECT_EQ(Names(), (std::vector<String> { "clip.wmv", "link.wmv.Xy34Zw.unfinished", LiveName, "target.txt" }));

  close(Pipe[1]);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  EXPECT_EQ(RemoveDeadUnfinishedFiles(Dir), 1);
  EXPECT_FALSE(fs::exists(Live.FileName));
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
}

TEST_F(FilePublishingTest, RenamingWithoutReplacingRefusesATakenName) {
  Write("a", "a");
  Write("b", "b");
  ASSERT_EQ(symlink((Dir + "nowhere").c_str(), (Dir + "link").c_str()), 0);
  EXPECT_FALSE(RenameNoReplace(Dir + "a", Dir + "b"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(RenameNoReplace(Dir + "a", Dir + "link"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(RenameNoReplace(Dir + "a", Dir + "c"));
  EXPECT_EQ(Names(), (std::vector<String> { "b", "c", "link" }));
}

}  // namespace
