#pragma once
// Files written whole: a writer creates an unfinished file of its own beside the final name, exclusively
// and never through a link, writes and closes it, and only then publishes it under its final name. A
// reader, another program or a crash therefore never finds half a file under a result's name; after a
// crash only an unfinished file stays, under a name no result has.
#include <fcntl.h>

#include <optional>
#include <vector>

#include "platform/base/FileStamp.h"
#include "platform/base/Types.h"

/// The open flags that make a new file and nothing else: the name must be free, and a link (dangling or
/// not) makes it taken instead of being followed.
inline constexpr int ExclusiveCreateFlags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

/// FileName with "_" + Number before the extension of its name part: ("/o/a.wmv", 2) gives "/o/a_2.wmv",
/// ("/o/a", 2) gives "/o/a_2".
String NumberedFileName(const String& FileName, Int64 Number);

/// A file being written: its descriptor (open for writing, owned by the writer) and its name.
struct TUnfinishedFile {
  int Descriptor { -1 };
  String FileName;
};
/// Creates an unfinished file in FinalName's folder with ExclusiveCreateFlags (mode 0666 less the umask),
/// named "<final name>.<six random letters>.unfinished" (the final name cut to leave room on a file
/// system's 255-byte names). Descriptor -1 with errno when the folder takes no new file.
TUnfinishedFile CreateUnfinishedFile(const String& FinalName);
/// Whether the name part of FileName has the form CreateUnfinishedFile gives: such a name is no result's.
bool IsUnfinishedFileName(const String& FileName);

/// How a complete file takes its final name.
struct TPublishRule {
  /// A regular file of the name is replaced by a rename (a file this process may not write is refused
  /// with EACCES). Off: the publishing replaces nothing and a taken name gives way to the next number.
  bool Replace { false };
  /// With Replace off, the one file that may still be replaced: the name's file when it is still exactly
  /// this one (a job's own output of an earlier run).
  std::optional<TFileStamp> Replaceable;
  /// Files never replaced whatever Replace says (the inputs being read): the name is taken.
  std::vector<TFileStamp> Kept;
  /// The first name tried: 0 for the final name itself, n for NumberedFileName(final name, n).
  Int64 FirstNumber { 0 };

  /// The rule that replaces a regular file at the name and keeps nothing else.
  static TPublishRule Replacing() {
    TPublishRule Rule;
    Rule.Replace = true;
    return Rule;
  }
};

/// Renames OldName to NewName without ever replacing anything of that name (a link included): renameat2
/// with RENAME_NOREPLACE, or link and unlink on a file system without it, or where that fails too (no hard
/// links, a folder) a rename after finding the name free. False with errno (EEXIST when the name is taken).
bool RenameNoReplace(const String& OldName, const String& NewName);

/// Publishes the complete, closed file UnfinishedName: under FinalName (or its first number, see
/// FirstNumber) when Rule lets it take that name, else under the next number whose name is free (a
/// numbered name is never replaced, whatever Rule says). A link, a folder or anything else that is not a
/// regular file is never replaced and makes its name taken. Returns
/// the name the file has now; "" with errno when it could not be given one (the folder gone, the disk
/// gone, the name refused), UnfinishedName then staying as it was.
String PublishFile(const String& UnfinishedName, const String& FinalName, const TPublishRule& Rule);
