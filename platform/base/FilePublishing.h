#pragma once
// Files written whole: a writer creates an unfinished file of its own beside the final name, exclusively
// and never through a link (TUnfinishedFile), writes and closes it, and only then publishes it under its
// final name. A reader, another program or a crash therefore never finds half a file under a result's
// name; after a crash only an unfinished file stays, under a name no result has, which a clean-up removes
// once its writer is provably gone (RemoveDeadUnfinishedFiles). Here: how a complete file takes a name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/FileStamp.h"
#include "platform/base/PublishingGroup.h"
#include "platform/base/Types.h"
#include "platform/base/UnfinishedFileName.h"

/// The open flags that make a new file and nothing else: the name must be free, and a link (dangling or
/// not) makes it taken instead of being followed.
inline constexpr int ExclusiveCreateFlags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

/// FileName with "_" + Number before the extension of its name part: ("/o/a.wmv", 2) gives "/o/a_2.wmv",
/// ("/o/a", 2) gives "/o/a_2".
String NumberedFileName(const String& FileName, Int64 Number);
/// The plain name a complete file refused FinalName is kept under: "<stem>.<Letters><extension>" beside
/// it, the stem cut to what the folder takes; "" when even that is too long.
String KeptFileName(const String& FinalName, const String& Letters);

/// A name of the file Descriptor has open that reaches it wherever its own names went.
String DescriptorFileName(int Descriptor);
/// Whether FileName names, without a link, the regular file Descriptor has open: its inode, or on a file
/// system that numbers each name of a file itself, a file that cannot be told from it (TFileStamp::SameFile).
bool NamesFile(const String& FileName, int Descriptor);

/// The call that makes written data durable (fsync); a test puts a failing disk's in its place.
inline int (*SyncFileData)(int Descriptor) = ::fsync;
/// Makes what was written through Descriptor durable and closes it: 0, or the errno of the step that
/// failed (a write error a network share or a pulled stick reports only there). The descriptor is closed
/// either way.
int SyncAndClose(int Descriptor);

/// How a complete file takes its final name.
struct TPublishRule {
  /// A regular file of the name is replaced (a file this process may not write makes the name taken).
  /// Off: the publishing replaces nothing and a taken name gives way to the next number.
  bool Replace { false };
  /// With Replace off, the one file that may still be replaced: the name's file when it is still exactly
  /// this one (a job's own output of an earlier run).
  std::optional<TFileStamp> Replaceable;
  /// Files never replaced whatever Replace says (the inputs being read): the name is taken.
  std::vector<TFileStamp> Kept;
  /// The names of the kept files: a folder that compares names without case can show one file under two
  /// spellings with two inode numbers, so a kept file is also found by its name as the folder compares it.
  std::vector<String> KeptNames;
  /// The first name tried: 0 for the final name itself, n for NumberedFileName(final name, n).
  Int64 FirstNumber { 0 };
  /// The first name or none: a taken name fails the publishing (EEXIST) instead of giving way to a number.
  bool OnlyFirstName { false };
  /// The batch this publishing is one of, and its member there: a name another member holds (its final
  /// name, or one it published under) is taken whatever Replace says, and the name taken is held after.
  std::shared_ptr<TPublishingGroup> Group;
  int Member { -1 };

  /// The rule that replaces a regular file at the name and keeps nothing else.
  static TPublishRule Replacing() {
    TPublishRule Rule;
    Rule.Replace = true;
    return Rule;
  }
};
/// Whether Rule keeps the file Info describes, found under the name Candidate: it is never replaced.
bool IsKeptFile(const String& Candidate, const struct stat& Info, const TPublishRule& Rule);

/// Renames OldName to NewName without ever replacing anything of that name (a link included): renameat2
/// with RENAME_NOREPLACE, or link and unlink on a file system without it, or where that fails too (no hard
/// links, a folder, a link numbered apart from its file, which is removed at once) a rename onto a
/// placeholder that reserved the name, created exclusively and found still the one made. False with errno
/// (EEXIST when the name is taken).
bool RenameNoReplace(const String& OldName, const String& NewName);
/// Called between reserving a name with a placeholder and renaming onto it; a test plants another
/// writer's file there.
inline void (*BetweenReserveAndRename)(const String& NewName) = [](const String&) {};

/// A complete file with a descriptor open on it and the name it was written under, as its owner lends it.
struct TOpenFile {
  int Descriptor { -1 };
  String FileName;
};
/// Gives File the name Candidate without replacing anything there: a link made from its descriptor, or
/// where the folder has no links (or the link cannot be told for the file, which it then removes at once),
/// a rename of its name once that was found still naming it. Candidate is checked to name the file
/// afterwards, on either path; a file put at File's name meanwhile stays where it is. At most one name is
/// made. False with errno (EEXIST when the name is taken, ENOENT when File's name no longer names it).
bool GiveName(const TOpenFile& File, const String& Candidate);
/// Publishes the complete File under FinalName (or its first number, see FirstNumber) when Rule lets it
/// take that name, else under the next number whose name is free (a numbered name is never replaced,
/// whatever Rule says) and that no other member of Rule's group holds. A link, a folder, a file this process may not write or anything else that is not a
/// replaceable regular file makes its name taken; a name too long for the folder is cut (never inside a
/// character) to leave room for its number. A replaced name is exchanged with File's and the file coming
/// out checked, or where the folder cannot exchange names, the file there is moved aside under a plain
/// name and checked first, and goes only once File took the name: whatever comes between, it is put back
/// or stays. Every name taken is checked to name File. Returns the name File has now; "" with errno when it
/// could not be given one (EEXIST for a taken first name under OnlyFirstName, ENOENT when File's name no
/// longer names it, or why the folder refused).
String PublishFile(const TOpenFile& File, const String& FinalName, const TPublishRule& Rule);
