#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/base/FileStamp.h"
#include "tests/ScratchFolder.h"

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

}  // namespace
