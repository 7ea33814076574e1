#include "app/jobs/FileListText.h"

#include <gtest/gtest.h>

#include "platform/base/SysUtils.h"

namespace {

/// Count files /v/0.mkv, /v/1.mkv, ... each refused for Cause.
std::vector<TFileCause> Refusals(int Count, const String& Cause) {
  std::vector<TFileCause> Refused;
  for (int i = 0; i < Count; ++i) Refused.emplace_back("/v/" + IntToStr(i) + ".mkv", Cause);
  return Refused;
}

/// The lines of Text.
std::vector<String> Lines(const String& Text) {
  std::vector<String> Split { "" };
  for (char C : Text) {
    if (C == '\n')
      Split.emplace_back();
    else
      Split.back().push_back(C);
  }
  return Split;
}

// A single file keeps its own line; several start with the summary, the full list's cause in it when it
// refused them all; at most a screenful are named and the rest counted.
TEST(FileListTextTest, RefusedAddsGiveASummaryLineFirstThenAtMostAScreenfulOfFiles) {
  const String Full = ListFullCause();
  EXPECT_EQ(Full, "列表最多 501 个文件");
  EXPECT_EQ(RefusedAddsText(Refusals(1, "broken"), true), "/v/0.mkv: broken");
  EXPECT_EQ(RefusedAddsText(Refusals(1, "broken"), false), "broken");
  EXPECT_EQ(RefusedAddsText(Refusals(1, Full), false), "1 个文件未添加：列表最多 501 个文件");
  EXPECT_EQ(RefusedAddsText(Refusals(2, "Too many open files"), true),
            "2 个文件未添加\n/v/0.mkv: Too many open files\n/v/1.mkv: Too many open files");

  const std::vector<String> Many = Lines(RefusedAddsText(Refusals(99, Full), true));
  ASSERT_EQ(Many.size(), size_t(1 + MostNamedFiles + 1));
  EXPECT_EQ(Many.front(), "99 个文件未添加：列表最多 501 个文件");
  EXPECT_EQ(Many[1], "/v/0.mkv");
  EXPECT_EQ(Many[MostNamedFiles], "/v/" + IntToStr(MostNamedFiles - 1) + ".mkv");
  EXPECT_EQ(Many.back(), "……另有 " + IntToStr(99 - MostNamedFiles) + " 个文件");

  std::vector<TFileCause> Mixed = Refusals(2, Full);
  Mixed.emplace_back("/v/odd.mkv", "/v/odd.mkv: not a media file");
  EXPECT_EQ(RefusedAddsText(Mixed, true),
            "3 个文件未添加\n/v/0.mkv: " + Full + "\n/v/1.mkv: " + Full + "\n/v/odd.mkv: not a media file");
}

// The rows a batch failed take the same shape, each named with its cause (a cause that names its file
// stands alone): one row keeps its own line, more start with the count.
TEST(FileListTextTest, FailedRowsGiveASummaryLineFirstThenAtMostAScreenfulOfFilesWithTheirCauses) {
  EXPECT_EQ(FailedRowsText(Refusals(1, "No space left on device")), "/v/0.mkv: No space left on device");
  const std::vector<String> Many = Lines(FailedRowsText(Refusals(37, "No space left on device")));
  ASSERT_EQ(Many.size(), size_t(1 + MostNamedFiles + 1));
  EXPECT_EQ(Many.front(), "37 个文件转换失败");
  EXPECT_EQ(Many[1], "/v/0.mkv: No space left on device");
  EXPECT_EQ(Many[MostNamedFiles], "/v/" + IntToStr(MostNamedFiles - 1) + ".mkv: No space left on device");
  EXPECT_EQ(Many.back(), "……另有 17 个文件");
  EXPECT_EQ(FailedRowsText({ { "/v/a.mkv", "/v/a.mkv: Not enough memory" }, { "/v/b.mkv", "broken" } }),
            "2 个文件转换失败\n/v/a.mkv: Not enough memory\n/v/b.mkv: broken");
  EXPECT_EQ(Lines(FailedRowsText(Refusals(MostNamedFiles, "x"))).size(), size_t(1 + MostNamedFiles))
    << "no count line when every file is named";
}

}  // namespace
