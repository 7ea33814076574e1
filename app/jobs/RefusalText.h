#pragma once
// The one box an add command shows for the files it refused: a summary line first, then at most a
// screenful of them, so that a folder of hundreds of refused files still gives a box the user can read.
#include <vector>

#include "app/jobs/JobTexts.h"

/// The cause kept for a file refused because every job slot since the list was last cleared is taken.
String ListFullCause();

/// At most this many refused files are named; the others are counted.
constexpr int MostNamedRefusals = 20;

/// The text for Refused (in the order refused). One file refused for its own cause: its line as
/// FileCauseLines gives it. Otherwise a summary line first, "<n> 个文件未添加", followed by
/// "：" + ListFullCause() when the full list refused them all; then, when NameFiles, a line for each of the
/// first MostNamedRefusals files (only its name when the summary gave the cause, else as FileCauseLines
/// gives it) and "……另有 <m> 个文件" for the rest.
String RefusedAddsText(const std::vector<TFileCause>& Refused, bool NameFiles);
