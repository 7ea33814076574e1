/*
 * Checks which names a rename accepts for an output file, and that the refusal text agrees with
 * that choice: an empty refusal means the name is taken.
 */
#include <gtest/gtest.h>

#include "app/jobs/OutputRename.h"

namespace {

TEST(OutputRenameTest, NamesThatCouldLeaveTheOutputFolderAreRefusedLikeAnEmptyOne) {
  // String("a\0b", 3) keeps the null byte between its letters, where the plain literal would stop
  // after "a".
  const std::pair<String, bool> Cases[] = {
    { "holiday", true },    { "holiday.mp4", true },  { "假期 视频", true },  { "...", true },
    { ".hidden", true },    { "a:b", true },          { "", false },          { ".", false },
    { "..", false },        { "../x", false },        { "a/b", false },       { "/", false },
    { "x\\y", false },      { String("a\0b", 3), false }, { "a.unfinished", true },
  };
  for (const auto& [Text, Acceptable] : Cases) {
    EXPECT_EQ(IsAcceptableOutputName(Text), Acceptable) << Text;
    // Each case must be accepted by both calls or refused by both.
    EXPECT_EQ(OutputNameRefusal(Text).empty(), Acceptable) << Text;
  }
}

TEST(OutputRenameTest, ARefusalSaysWhatIsWrongWithTheName) {
  EXPECT_EQ(OutputNameRefusal(""), "文件名不能为空。");
  EXPECT_EQ(OutputNameRefusal(".."), "文件名不能是“.”或“..”。");
  EXPECT_EQ(OutputNameRefusal("a/b"), "文件名不能包含“/”、“\\”或空字符。");
}

}  // namespace
