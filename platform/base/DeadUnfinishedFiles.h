#pragma once
// Clearing a folder of what dead runs of this program left there.
#include <vector>

#include "platform/base/Types.h"

/// Clears Folder of the unfinished files (UnfinishedFileName) whose writer is provably gone: written by this
/// machine in an earlier boot and last written to before this boot began, or in this boot by a process that
/// no longer runs (or by this process, or in a process namespace that has no such process any more) and
/// holds no lock on it, on any file system. Such a file is removed, or named where it is complete (marked
/// so, IsKeptUnfinishedFile, or told so by the placeholder its publishing left: one naming it, or an earlier
/// version's that provably reserved a name for it): under the name its publishing had taken or reserved
/// (the placeholder goes), else a plain name. Nothing else is touched: no file of another form, no link or
/// folder of that form, and none in doubt (another computer's file, a writer that may still run). Answers
/// the lines to log: each file removed or named, with why its writer is gone, and each unfinished file in
/// doubt that stays, with why.
std::vector<String> RemoveDeadUnfinishedFiles(const String& Folder);
