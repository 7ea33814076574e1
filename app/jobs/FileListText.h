#pragma once
// The one text a box gives a list of files with their causes (the files an add refused, the rows a batch
// failed): a summary line first, then at most a screenful of the files, so that hundreds of files still give
// a box the user can read.
#include <vector>

#include "app/jobs/JobTexts.h"

/// The cause kept for a file refused because every job slot since the list was last cleared is taken.
String ListFullCause();

/// At most this many files are named; the others are counted.
constexpr int MostNamedFiles = 20;

/// The text for Files (in the order met). One file with a cause of its own: its line as FileCauseLines gives
/// it. Otherwise a summary line first, "<n> " + Summary, followed by "：" + SharedCause when SharedCause is
/// not empty and every file has it; then, when NameFiles, a line for each of the first MostNamedFiles files
/// (only its name when the summary gave the cause, else as FileCauseLines gives it) and "……另有 <m> 个文件"
/// for the rest.
String FileListText(const std::vector<TFileCause>& Files, const String& Summary, const String& SharedCause,
                    bool NameFiles);

/// The files an add command refused: FileListText with the summary "个文件未添加", ListFullCause() shared.
String RefusedAddsText(const std::vector<TFileCause>& Refused, bool NameFiles);

/// The rows a batch failed, each named with its cause: FileListText with the summary "个文件转换失败".
String FailedRowsText(const std::vector<TFileCause>& Failed);
