#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/FilePublishing.h"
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
    fs::permissions(Dir, fs::perms::owner_all);
    fs::remove_all(Dir);
  }

  void Write(const String& Name, const String& Bytes) { std::ofstream(Dir + Name, std::ios::binary) << Bytes; }
  static String Read(const String& Path) {
    std::ostringstream Text;
    Text << std::ifstream(Path, std::ios::binary).rdbuf();
    return Text.str();
  }
  /// A complete unfinished file for FinalName holding Bytes.
  String Finished(const String& FinalName, const String& Bytes) {
    const TUnfinishedFile File = CreateUnfinishedFile(Dir + FinalName);
    EXPECT_GE(File.Descriptor, 0);
    EXPECT_EQ(write(File.Descriptor, Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
    close(File.Descriptor);
    return File.FileName;
  }
  /// The names in the folder, sorted.
  std::vector<String> Names() const {
    std::vector<String> Found;
    for (const auto& Entry : fs::directory_iterator(Dir)) Found.push_back(Entry.path().filename().string());
    std::sort(Found.begin(), Found.end());
    return Found;
  }

  String Dir;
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
  const String Unfinished = Finished("clip.wmv", "video");
  EXPECT_EQ(PublishFile(Unfinished, Dir + "clip.wmv", {}), Dir + "clip_4.wmv");
  EXPECT_EQ(Read(Dir + "clip_4.wmv"), "video");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "user's");
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_FALSE(fs::exists(Dir + "elsewhere.txt"));
  EXPECT_FALSE(fs::exists(Unfinished));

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

// A publishing that cannot happen says why and leaves the finished data where it was.
TEST_F(FilePublishingTest, AFailedPublishingGivesTheReasonAndKeepsTheUnfinishedFile) {
  TRespectFileModes AsAnyUser;
  Write("kept.jpg", "old");
  fs::permissions(Dir + "kept.jpg", fs::perms::owner_read);
  TPublishRule Replace;
  Replace.Replace = true;
  const String Unfinished = Finished("kept.jpg", "new");
  EXPECT_EQ(PublishFile(Unfinished, Dir + "kept.jpg", Replace), "");
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(Read(Dir + "kept.jpg"), "old");
  EXPECT_EQ(Read(Unfinished), "new");

  fs::create_directory(Dir + "out");
  const String Orphan = Finished("out/clip.wmv", "video");
  fs::remove_all(Dir + "out");
  EXPECT_EQ(PublishFile(Orphan, Dir + "out/clip.wmv", {}), "");
  EXPECT_EQ(errno, ENOENT);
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
