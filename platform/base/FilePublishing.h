#pragma once
// Files written whole: a writer creates an unfinished file of its own beside the final name, exclusively
// and never through a link (TUnfinishedFile), writes and closes it, and only then publishes it under its
// final name. A reader, another program or a crash therefore never finds half a file under a result's
// name; after a crash only an unfinished file stays, under a name no result has (beside the placeholder
// that reserved its name, where the crash cut its publishing short), which a clean-up removes, or names
// where it is complete, once its writer is provably gone (RemoveDeadUnfinishedFiles). Here: how a
// complete file takes a name.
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

/// Removes the file open as Descriptor where FileName still names it (NamesFile, both looked at now: a stamp
/// taken before would hold times a card's driver sets anew at a rename), the descriptor closed first (-1
/// after): a user-space file system keeps a file removed while open under a hidden name until it is closed.
void RemoveOpenFile(const String& FileName, int& Descriptor);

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
/// Whether Candidate is a placeholder RenameNoReplace left reserving a name for the file FileName: one
/// that a crash between the reserving and the rename left behind.
bool IsPlaceholderOf(const String& Candidate, const String& FileName);
/// Whether Candidate (described into Info) has the form of the placeholders earlier versions reserved names
/// with: a regular file of one name holding six letters and digits and nothing else, made for its owner
/// alone, or where the file system gives every file its owner's right to run it (as a card's driver does),
/// with whatever modes it shows. Only its place beside a dead writer's file can tell whose it is.
bool IsOlderPlaceholder(const String& Candidate, struct stat& Info);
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
/// The file a replacing publishing took the name of, kept aside in its folder until the publishing is
/// final (under the unfinished name it was exchanged with, or a plain name of its own), followed by a
/// descriptor opened on it before it moved and locked where the folder locks, so that no clean-up takes it.
/// Settle removes it; TakeBack puts it back under its name in place of the file published there. Move-only;
/// destroyed undecided, it stays where it is kept.
class TDisplacedFile {
public:
  /// Keeps nothing.
  TDisplacedFile() = default;
  /// The file open as Displaced, moved from FileName to KeptName, whose name the file open as Published
  /// took: both descriptors are duplicated.
  TDisplacedFile(String FileName, String KeptName, int Displaced, int Published);
  ~TDisplacedFile() { Release(); }
  TDisplacedFile(TDisplacedFile&& Other) noexcept;
  TDisplacedFile& operator=(TDisplacedFile&& Other) noexcept;

  /// Whether a file is kept aside, undecided.
  explicit operator bool() const { return !FKeptName.empty(); }
  /// The name the file had and the published file took; "" when nothing is kept.
  const String& FileName() const { return FFileName; }
  /// Where the file is kept until it is settled.
  const String& KeptName() const { return FKeptName; }
  /// The publishing is final: the file kept aside goes, where its kept name still names it.
  void Settle();
  /// The publishing is taken back: the file kept aside takes its name again, and the published file found
  /// there goes; anything else put at the name meanwhile stays. False with errno when the file could not
  /// take its name back: it stays then under a plain name beside it (never under an unfinished name, which
  /// a clean-up would remove), and the published file stays where it is. Either way nothing is kept after.
  bool TakeBack();

private:
  /// Puts the file kept back under its name, removing the published file there: false with errno.
  bool PutBack();
  /// Moves the file kept from an unfinished name to a plain one, where it is still there.
  void KeepUnderPlainName();
  /// Closes the descriptors and keeps nothing, leaving the files where they are.
  void Release();

  String FFileName;
  String FKeptName;
  int FDisplaced { -1 };
  int FPublished { -1 };
};
/// Called once a replacing publishing moved the file it replaces away from FileName, before it checks what
/// it moved; a test stops a share there.
inline void (*WhileReplacing)(const String& FileName) = [](const String&) {};

/// Publishes the complete File under FinalName (or its first number, see FirstNumber) when Rule lets it
/// take that name, else under the next number whose name is free (a numbered name is never replaced,
/// whatever Rule says) and that no other member of Rule's group holds. A link, a folder, a file this process may not write or anything else that is not a
/// replaceable regular file makes its name taken; a name too long for the folder is cut (never inside a
/// character) to leave room for its number. A replaced name is exchanged with File's, or where the folder
/// cannot exchange names, the file there is moved aside under a plain name first; the file that comes out
/// is checked against a descriptor opened on it before it moved (device, inode, size, never times, which
/// a card's driver sets anew at a rename), and whatever comes between, it is put back or stays. Every name
/// taken is checked to name File. Returns the name File has now; "" with errno when it could not be given one (EEXIST for a taken first name under OnlyFirstName, ENOENT when File's name no
/// longer names it, or why the folder refused). The file a replaced name held goes once File took the
/// name; with Displaced given, it is kept aside there instead (empty when nothing was replaced), for its
/// owner to settle once the publishing is final or to take the name back.
String PublishFile(const TOpenFile& File, const String& FinalName, const TPublishRule& Rule,
                   TDisplacedFile* Displaced = nullptr);
