#pragma once
// Files written whole: a writer creates an unfinished file of its own beside the final name, exclusively
// and never through a link, writes and closes it, and only then publishes it under its final name. A
// reader, another program or a crash therefore never finds half a file under a result's name; after a
// crash only an unfinished file stays, under a name no result has, and the next writer in that folder
// removes it once no live writer holds it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

/// A file being written: a descriptor of it (open for writing, owned by the writer) and its name.
struct TUnfinishedFile {
  int Descriptor { -1 };
  String FileName;
};
/// Creates an unfinished file in FinalName's folder with ExclusiveCreateFlags (mode 0666 less the umask),
/// named "<final name>.<six random letters>.unfinished" (the final name cut to leave room on a file
/// system's 255-byte names), and locks it (flock) for as long as a descriptor of it stays open, so that
/// RemoveDeadUnfinishedFiles leaves it alone. Descriptor -1 with errno when the folder takes no new file.
TUnfinishedFile CreateUnfinishedFile(const String& FinalName);
/// Whether the name part of FileName has the form CreateUnfinishedFile gives: such a name is no result's.
bool IsUnfinishedFileName(const String& FileName);
/// A name of the file Descriptor has open that reaches it wherever its own names went.
String DescriptorFileName(int Descriptor);
/// Whether File.FileName still names the regular file File.Descriptor has open (and not a file or link
/// someone put in its place).
bool StillNamed(const TUnfinishedFile& File);
/// Closes File's descriptor and removes its name where that still names the file; anything else put at the
/// name stays. File is left empty.
void DiscardUnfinishedFile(TUnfinishedFile& File);
/// Removes the unfinished files in Folder that no live writer holds (their lock free): regular files of
/// the unfinished form only, never a link or anything else of that form. Returns how many went.
int RemoveDeadUnfinishedFiles(const String& Folder);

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
/// links, a folder) a rename after finding the name free. False with errno (EEXIST when the name is taken).
bool RenameNoReplace(const String& OldName, const String& NewName);

/// Publishes the complete, synced unfinished File (its descriptor still open): under FinalName (or its
/// first number, see FirstNumber) when Rule lets it take that name, else under the next number whose name
/// is free (a numbered name is never replaced, whatever Rule says). A link, a folder, a file this process
/// may not write or anything else that is not a replaceable regular file makes its name taken; a name too
/// long for the folder is cut (never inside a character) to leave room for its number. Only the file File
/// has open is published: it is linked into place from its descriptor, or renamed after its unfinished
/// name was found still naming it; anything put at the unfinished name meanwhile stays where it is.
/// Returns the name the file has now; "" with errno when it could not be given one (the folder gone, the
/// disk gone, the folder refusing, ENOENT when the unfinished name no longer names the file).
String PublishFile(const TUnfinishedFile& File, const String& FinalName, const TPublishRule& Rule);
/// Gives the complete File, refused its final name, a plain name beside FinalName that no result and no
/// unfinished file has ("<stem>.<letters><extension>"), so that it stays and is found. Returns the name
/// it has now: that one, else its unfinished name where that still names it, else "".
String KeepUnfinishedFile(const TUnfinishedFile& File, const String& FinalName);
