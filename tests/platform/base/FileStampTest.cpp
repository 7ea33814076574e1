#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/FileStamp.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

class FileStampTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = Scratch.Path() + "/";
  }

  void Write(const String& Name, const String& Bytes) { std::ofstream(Dir + Name, std::ios::binary) << Bytes; }

  TScratchFolder Scratch;
  String Dir;
};

// A stamp tells one file through its links and names, and no longer matches once the file was rewritten or
// another file took its name.
TEST_F(FileStampTest, AStampMatchesTheSameFileAsItWas) {
  Write("file.avi", "12345");
  ASSERT_EQ(symlink((Dir + "file.avi").c_str(), (Dir + "link.avi").c_str()), 0);
  const std::optional<TFileStamp> Stamp = TFileStamp::Of(Dir + "file.avi");
  ASSERT_TRUE(Stamp);
  EXPECT_EQ(Stamp->Size, 5);
  EXPECT_EQ(TFileStamp::Of(Dir + "link.avi"), Stamp);
  EXPECT_EQ(TFileStamp::Of(Dir + "missing.avi"), std::nullopt);

  Write("file.avi", "543210");
  const std::optional<TFileStamp> Rewritten = TFileStamp::Of(Dir + "file.avi");
  ASSERT_TRUE(Rewritten);
  EXPECT_TRUE(Rewritten->SameFile(*Stamp));
  EXPECT_NE(Rewritten, Stamp);

  Write("other.avi", "543210");
  ASSERT_EQ(std::rename((Dir + "other.avi").c_str(), (Dir + "file.avi").c_str()), 0);
  EXPECT_FALSE(TFileStamp::Of(Dir + "file.avi")->SameFile(*Stamp));
}

// On a share that numbers its files itself, one file shows under another inode number through each mount
// and each link: the stamps still tell it, through the folder shared, two mounts, a link and a descriptor,
// and tell it from a file of the same size and time that holds other bytes. A copy that holds the same bytes
// under the same time cannot be told from it and is taken to be it.
TEST_F(FileStampTest, AShareThatNumbersItsOwnFilesStillTellsOneFile) {
  const TSharedFolder One(Dir + "source", Dir + "one", TShareKind::OwnNumbers);
  if (!One.Mounted()) GTEST_SKIP() << One.Refusal();
  const TSharedFolder Two(Dir + "source", Dir + "two", TShareKind::OwnNumbers);
  if (!Two.Mounted()) GTEST_SKIP() << Two.Refusal();
  // Long enough that its first and last blocks are apart, and the other file differs in its middle only.
  const String Bytes = String(TFileStamp::SampledBytes, 'a') + "middle" + String(TFileStamp::SampledBytes, 'z');
  String Other = Bytes;
  Other[0] = 'b';
  String Middle = Bytes;
  Middle[TFileStamp::SampledBytes + 1] = 'I';
  Write("source/film.wmv", Bytes);
  for (const auto& [Name, Content] : { std::pair { "other.wmv", Other }, std::pair { "copy.wmv", Middle } }) {
    Write("source/" + String(Name), Content);
    std::filesystem::last_write_time(Dir + "source/" + Name, std::filesystem::last_write_time(Dir + "source/film.wmv"));
  }
  // A file looked at through one mount only sets the numbers of the two mounts apart.
  ASSERT_TRUE(TFileStamp::Of(One.Folder() + "/other.wmv"));
  ASSERT_EQ(link((One.Folder() + "/film.wmv").c_str(), (One.Folder() + "/link.wmv").c_str()), 0);
  const int Descriptor = open((One.Folder() + "/film.wmv").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(Descriptor, 0);
  const std::optional<TFileStamp> Open = TFileStamp::OfOpen(Descriptor);
  close(Descriptor);
  ASSERT_TRUE(Open);
  const std::optional<TFileStamp> Source = TFileStamp::Of(Dir + "source/film.wmv");
  const std::optional<TFileStamp> ThroughOne = TFileStamp::Of(One.Folder() + "/film.wmv");
  ASSERT_TRUE(Source && ThroughOne);
  EXPECT_TRUE(ThroughOne->Shared);
  const struct {
    String Name;
    bool Same;
  } Cases[] = {
    { Two.Folder() + "/film.wmv", true },  { One.Folder() + "/link.wmv", true },  { Two.Folder() + "/link.wmv", true },
    { Dir + "source/link.wmv", true },     { Two.Folder() + "/other.wmv", false }, { Dir + "source/other.wmv", false },
    { Two.Folder() + "/copy.wmv", true },
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const std::optional<TFileStamp> Stamp = TFileStamp::Of(Case.Name);
    ASSERT_TRUE(Stamp);
    for (const TFileStamp& Known : { *Source, *ThroughOne, *Open }) {
      EXPECT_EQ(Stamp->SameFile(Known), Case.Same);
      EXPECT_EQ(Known.SameFile(*Stamp), Case.Same);
    }
  }
  EXPECT_NE(TFileStamp::Of(Two.Folder() + "/film.wmv")->Inode, ThroughOne->Inode) << "the mounts number alike";
}

}  // namespace
