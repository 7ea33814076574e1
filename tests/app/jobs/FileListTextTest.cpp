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

// Both boxes' texts take one shape: a single file keeps its own line; several start with the summary (the
// full list's cause in it when it refused them all, a cause that names its file standing alone); at most a
// screenful of files are named and the rest counted.
TEST(FileListTextTest, ASummaryLineComesFirstThenAtMostAScreenfulOfFiles) {
  const String Full = ListFullCause();
  std::vector<TFileCause> Mixed = Refusals(2, Full);
  Mixed.emplace_back("/v/odd.mkv", "/v/odd.mkv: not a media file");
  const struct {
    const char* What;
    String Text;
    String Expected;
  } Few[] = {
    { "one refused", RefusedAddsText(Refusals(1, "broken"), true), "/v/0.mkv: broken" },
    { "one refused, files not named", RefusedAddsText(Refusals(1, "broken"), false), "broken" },
    { "one refused by the full list", RefusedAddsText(Refusals(1, Full), false), "1 个文件未添加：列表最多 501 个文件" },
    { "two refused", RefusedAddsText(Refusals(2, "Too many open files"), true),
      "2 个文件未添加\n/v/0.mkv: Too many open files\n/v/1.mkv: Too many open files" },
    { "refused for several causes", RefusedAddsText(Mixed, true),
      "3 个文件未添加\n/v/0.mkv: 列表最多 501 个文件\n/v/1.mkv: 列表最多 501 个文件\n/v/odd.mkv: not a media file" },
    { "one failed", FailedRowsText(Refusals(1, "No space left on device")), "/v/0.mkv: No space left on device" },
    { "two failed", FailedRowsText({ { "/v/a.mkv", "/v/a.mkv: Not enough memory" }, { "/v/b.mkv", "broken" } }),
      "2 个文件转换失败\n/v/a.mkv: Not enough memory\n/v/b.mkv: broken" },
  };
  for (const auto& Case : Few) EXPECT_EQ(Case.Text, Case.Expected) << Case.What;

  const struct {
    const char* What;
    int Count;
    String Text;
    String Summary;
    String Cause;  // as each named file's line shows it
  } Many[] = {
    { "refused by the full list", 99, RefusedAddsText(Refusals(99, Full), true), "99 个文件未添加：列表最多 501 个文件", "" },
    { "failed", 37, FailedRowsText(Refusals(37, "No space left on device")), "37 个文件转换失败",
      ": No space left on device" },
  };
  for (const auto& Case : Many) {
    SCOPED_TRACE(Case.What);
    const std::vector<String> Shown = Lines(Case.Text);
    ASSERT_EQ(Shown.size(), size_t(1 + MostNamedFiles + 1));
    EXPECT_EQ(Shown.front(), Case.Summary);
    EXPECT_EQ(Shown[1], "/v/0.mkv" + Case.Cause);
    EXPECT_EQ(Shown[MostNamedFiles], "/v/" + IntToStr(MostNamedFiles - 1) + ".mkv" + Case.Cause);
    EXPECT_EQ(Shown.back(), "……另有 " + IntToStr(Case.Count - MostNamedFiles) + " 个文件");
  }
  EXPECT_EQ(Lines(FailedRowsText(Refusals(MostNamedFiles, "x"))).size(), size_t(1 + MostNamedFiles))
    << "no count line when every file is named";
}

}  // namespace
