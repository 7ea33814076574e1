/*
 * Formats the job list's time and size cells and the file-and-cause lines of its boxes, and
 * defines its column table. The two helpers set the width pair that marks a column as shown or
 * hidden.
 */
#include "app/jobs/JobTexts.h"

#include "platform/base/SysUtils.h"

String SecToDate(int Sec) {
  int s = Sec % 60;
  // Subtracting s first keeps the division exact: for 3725, s is 5, 3720 / 60 is 62, and % 60
  // gives 2 minutes.
  int m = (Sec - s) / 60 % 60;
  // A file of a day or more shows its hours past 23: starting again at 00 would show a wrong length.
  int h = (Sec - s - m * 60) / 3600;
  return Format("%.2d:%.2d:%.2d", h, m, s);
}

String SizeText(Int64 Bytes) {
  double hundredths = double(Round(double(Bytes) / 1024 / 1024 * 100));
  return FloatToStr(hundredths / 100) + "MB";
}

String FileCauseLines(const std::vector<TFileCause>& Causes, bool NameFiles) {
  String Text;
  for (const auto& [FileName, Cause] : Causes) {
    // Named is also true whenever NameFiles is false, so then only the cause is shown; lines are
    // joined with a newline, with none before the first.
    const bool Named = !NameFiles || Cause.find(FileName) != String::npos;
    Text += (Text.empty() ? "" : "\n") + (Named ? Cause : FileName + ": " + Cause);
  }
  return Text;
}

namespace {
constexpr TJobColumn Shown(const char* Caption, int Width) { return { Caption, Width, 0 }; }
constexpr TJobColumn Hidden(const char* Caption) { return { Caption, 0, 1 }; }
}  // namespace

const std::array<TJobColumn, JobColumnCount> JobColumns { {
  Shown("输入文件", 80),
  Shown("视频时间", 70),
  Shown("文件大小", 70),
  Shown("输出文件", 80),
  Shown("转换进度", 70),
  Hidden(""),
  Shown("当前时间", 80),
  Shown("转换大小", 80),
  Hidden("视频序号"),
  Hidden("视频类别"),
  Hidden("视频选项"),
  Hidden("视频编码"),
  Hidden("音频编码"),
  Hidden("声音频道"),
  Hidden("VideoTag"),
  Hidden("FileExt"),
  Hidden("视频分辨率"),
  Hidden("视频比特率"),
  Hidden("视频帧率"),
  Hidden("音频比特率"),
  Hidden("音频采样率"),
  Hidden("视频缩放"),
  Hidden("视频能否"),
  Hidden("TargetType"),
  Hidden("NormType"),
} };
