#pragma once
// The texts of the job list: its columns, and the time and size forms of its cells.
#include <array>
#include <utility>
#include <vector>

#include "platform/base/Types.h"

/// Sec seconds as "%.2d:%.2d:%.2d" of hours, minutes and seconds; the hours go past 23 for a day and more
/// (3661 gives "01:01:01", 90000 gives "25:00:00").
String SecToDate(int Sec);

/// Bytes in megabytes with at most two decimals: Bytes / 1024 / 1024 * 100 rounded half to even, divided
/// by 100, in the shortest general form with "." as separator, followed by "MB" (1200000 gives "1.14MB",
/// 1572864 gives "1.5MB", 1023 gives "0MB").
String SizeText(Int64 Bytes);

/// One column of the job list: its caption, width and maximum width (0: no limit). Hidden columns have
/// width 0 and maximum width 1, so the user can never widen them.
struct TJobColumn {
  const char* Caption;
  int Width;
  int MaxWidth;
};

constexpr int JobColumnCount = 25;

/// The job list's columns in order: the input file (the row's caption), then one per cell 0..23.
extern const std::array<TJobColumn, JobColumnCount> JobColumns;

/// The progress cell of a row whose task could not be made or failed while it ran.
constexpr const char* FailedText = "失败";

/// A file and why it could not be added or converted.
using TFileCause = std::pair<String, String>;

/// One line a file for a message box: the cause alone where it already names its file (or where NameFiles is
/// false), "<file>: <cause>" otherwise.
String FileCauseLines(const std::vector<TFileCause>& Causes, bool NameFiles);
