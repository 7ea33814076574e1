#pragma once
// Clearing a folder of what dead runs of this program left there.
#include <vector>

#include "platform/base/Types.h"

/// Clears Folder of the unfinished files (UnfinishedFileName) whose writer is provably gone: written by a
/// process of this machine that no longer runs (or by this process), on a file system whose locks every
/// writer there sees, and no writer holding its lock. Such a file is removed, or given a plain name where
/// it is a complete file kept unfinished (IsKeptUnfinishedFile). Nothing else is touched: no file of
/// another form, no link or folder of that form, and none in doubt (a shared or user-space file system,
/// another computer's file, a writer that may still run). Answers the lines to log: each file removed or
/// named, and each unfinished file in doubt that stays.
std::vector<String> RemoveDeadUnfinishedFiles(const String& Folder);
