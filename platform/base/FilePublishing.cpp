#include "platform/base/FilePublishing.h"

#include <stdio.h>
#include <sys/file.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/FolderNames.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"

namespace {

/// FileName with Insert before the extension of its name part, the rest of the name part cut so that it
/// holds at most Longest bytes; "" when even an empty rest would be too long.
String NameWithInsert(const String& FileName, const String& Insert, size_t Longest) {
  const String Extension = ExtractFileExt(FileName);
  const String Stem = ExtractFileName(FileName.substr(0, FileName.size() - Extension.size()));
  const size_t Added = Insert.size() + Extension.size();
  if (Stem.size() + Added > Longest && Added >= Longest) return String();
  return ExtractFilePath(FileName) + CutUtf8(Stem, Longest - Added) + Insert + Extension;
}

/// The longest name the folder of FileName takes, as it says.
size_t LongestNameIn(const String& FileName) {
  const TFileCall Call;
  const String Folder = ExtractFileDir(FileName).empty() ? String(".") : ExtractFileDir(FileName);
  const long Longest = pathconf(Folder.c_str(), _PC_NAME_MAX);
  return Longest > 0 ? size_t(Longest) : 255;
}

bool SameInode(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

/// Whether Named, found under FileName, is Opened, the file Descriptor has open on the same file system:
/// one inode, or on a file system that numbers its own files (one number per name), a file that cannot be
/// told from it by what such a file system keeps (TFileStamp::SameFile).
bool SameFile(const String& FileName, const struct stat& Named, int Descriptor, const struct stat& Opened) {
  if (Named.st_dev != Opened.st_dev) return false;
  if (SameInode(Named, Opened)) return true;
  const std::optional<TFileStamp> ByName = TFileStamp::Of(FileName);
  const std::optional<TFileStamp> ByDescriptor = TFileStamp::OfOpen(Descriptor);
  return ByName && ByDescriptor && *ByName == TFileStamp::Of(Named) && ByName->SameFile(*ByDescriptor);
}

/// What stands under a name a publishing may take.
enum class TOccupant { None, RegularFile, Other };

TOccupant OccupantOf(const String& FileName, struct stat& Info) {
  const TFileCall Call;
  if (lstat(FileName.c_str(), &Info) != 0) return TOccupant::None;
  return S_ISREG(Info.st_mode) ? TOccupant::RegularFile : TOccupant::Other;
}

/// Whether Rule lets the regular file described by Info, under Candidate, be replaced.
bool MayReplace(const String& Candidate, const struct stat& Info, const TPublishRule& Rule) {
  if (IsKeptFile(Candidate, Info, Rule)) return false;
  return Rule.Replace || (Rule.Replaceable && *Rule.Replaceable == TFileStamp::Of(Info));
}

/// Whether FileName names, without a link, the very file Judged describes: the same device, inode, kind
/// and size, which a rename cannot change; never its times, which a card's driver sets anew at a rename.
bool StillJudged(const String& FileName, const struct stat& Judged) {
  const TFileCall Call;
  struct stat Now {};
  return lstat(FileName.c_str(), &Now) == 0 && SameInode(Now, Judged) &&
         (Now.st_mode & S_IFMT) == (Judged.st_mode & S_IFMT) && Now.st_size == Judged.st_size;
}

/// Whether FileName names, without a link, the file open as Judged, as it is now.
bool StillJudged(const String& FileName, int Judged) {
  const TFileCall Call;
  struct stat Opened {};
  return Judged >= 0 && fstat(Judged, &Opened) == 0 && StillJudged(FileName, Opened);
}

/// Opens the regular file Judged describes under FileName, to know it wherever a rename takes it, and locks
/// it where the folder locks: the descriptor, or -1 with errno (EEXIST when the name names another file
/// now, or this one changed). A file the process may not read is opened as a path only.
int OpenJudged(const String& FileName, const struct stat& Judged) {
  const TFileCall Call;
  int Opened = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Opened < 0 && errno == EACCES) Opened = ::open(FileName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (Opened < 0) {
    // A link put at the name meanwhile makes it taken.
    if (errno == ELOOP) errno = EEXIST;
    return -1;
  }
  struct stat Info {};
  if (fstat(Opened, &Info) != 0 || !S_ISREG(Info.st_mode) || !(TFileStamp::Of(Info) == TFileStamp::Of(Judged))) {
    ::close(Opened);
    errno = EEXIST;
    return -1;
  }
  flock(Opened, LOCK_EX | LOCK_NB);
  return Opened;
}

/// What a placeholder reserving a name for the file OldName holds: OldName's name part, so that a clean-up
/// knows the placeholder a dead writer of an unfinished file left as its own, and random letters, so that
/// no other writer's placeholder holds the same.
String PlaceholderText(const String& OldName) { return ExtractFileName(OldName) + "\n" + RandomFileLetters(); }

/// Reserves the free name NewName for what OldName is (a file or a folder) with a placeholder of the same
/// kind created exclusively, a file holding PlaceholderText or an empty folder: what it holds, or none with
/// errno (EEXIST when the name is taken).
std::optional<String> Reserve(const String& NewName, const String& OldName, bool Folder) {
  if (Folder) return mkdir(NewName.c_str(), 0700) == 0 ? std::optional(String()) : std::nullopt;
  const int Placeholder = ::open(NewName.c_str(), O_WRONLY | ExclusiveCreateFlags, 0600);
  if (Placeholder < 0) return std::nullopt;
  const String Text = PlaceholderText(OldName);
  const bool Written = write(Placeholder, Text.data(), Text.size()) == ssize_t(Text.size());
  ::close(Placeholder);
  if (Written) return Text;
  unlink(NewName.c_str());
  errno = EIO;
  return std::nullopt;
}

/// What the regular file FileName (not a link) holds, up to Limit bytes; none where it cannot be read.
std::optional<String> HeadOf(const String& FileName, size_t Limit) {
  const int File = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (File < 0) return std::nullopt;
  struct stat Info {};
  String Held(Limit, '\0');
  const ssize_t Read = fstat(File, &Info) == 0 && S_ISREG(Info.st_mode) ? read(File, Held.data(), Held.size()) : -1;
  ::close(File);
  if (Read < 0) return std::nullopt;
  Held.resize(size_t(Read));
  return Held;
}

/// Whether NewName still names the placeholder Reserved describes, holding Text.
bool StillReserved(const String& NewName, const struct stat& Reserved, const String& Text) {
  if (!StillJudged(NewName, Reserved)) return false;
  return S_ISDIR(Reserved.st_mode) || HeadOf(NewName, Text.size() + 1) == Text;
}

/// Renames OldName to NewName where the folder can neither rename without replacing nor link: the name is
/// reserved first with a placeholder made exclusively, and the rename replaces only that placeholder once it
/// was found still the one made. A file another writer put at the name in between stays (EEXIST). A crash
/// in between leaves the placeholder, which names OldName (IsPlaceholderOf).
bool RenameOntoPlaceholder(const String& OldName, const String& NewName) {
  struct stat Old {};
  if (lstat(OldName.c_str(), &Old) != 0) return false;
  const std::optional<String> Text = Reserve(NewName, OldName, S_ISDIR(Old.st_mode));
  if (!Text) return false;
  struct stat Reserved {};
  if (lstat(NewName.c_str(), &Reserved) != 0) {
    errno = EEXIST;
    return false;
  }
  BetweenReserveAndRename(NewName);
  if (!StillReserved(NewName, Reserved, *Text)) {
    errno = EEXIST;
    return false;
  }
  if (rename(OldName.c_str(), NewName.c_str()) == 0) return true;
  const int Error = errno;
  if (StillReserved(NewName, Reserved, *Text)) {
    if (S_ISDIR(Reserved.st_mode)) rmdir(NewName.c_str());
    else unlink(NewName.c_str());
  }
  errno = Error;
  return false;
}

/// Gives File the name Candidate in place of the regular file open as Replaced, on a folder that cannot
/// exchange two names: the file is moved aside under a plain name of its own and checked, and File takes
/// the free name (GiveName, checked after); the file moved aside is kept there (Displaced). Anything but
/// the file replaced found at the name is put back and the name is taken (EEXIST); where File cannot take
/// the name, the file moved aside is put back, or stays under its plain name when another took the name
/// meanwhile.
bool ReplaceByMovingAside(const TOpenFile& File, const String& Candidate, int Replaced, TDisplacedFile& Displaced) {
  const TFileCall Call;
  const String Aside = KeptFileName(Candidate, RandomFileLetters());
  if (Aside.empty()) {
    errno = ENAMETOOLONG;
    return false;
  }
  // The file replaced gone meanwhile leaves the name free.
  if (!RenameNoReplace(Candidate, Aside)) return errno == ENOENT && GiveName(File, Candidate);
  WhileReplacing(Candidate);
  if (!StillJudged(Aside, Replaced)) {
    RenameNoReplace(Aside, Candidate);
    errno = EEXIST;
    return false;
  }
  if (GiveName(File, Candidate)) {
    Displaced = TDisplacedFile(Candidate, Aside, Replaced, File.Descriptor);
    return true;
  }
  const int Error = errno;
  RenameNoReplace(Aside, Candidate);
  errno = Error;
  return false;
}

/// Gives File the name Candidate in place of the regular file Judged describes there, which is kept aside
/// (Displaced). It is opened first; then the two names are exchanged and the file that comes out is checked
/// against it: anything else (the name taken by another meanwhile) is put back and the name is taken
/// (EEXIST). False with errno ENOENT when File's name no longer names it.
bool ReplaceName(const TOpenFile& File, const String& Candidate, const struct stat& Judged, TDisplacedFile& Displaced) {
  const TFileCall Call;
  if (!NamesFile(File.FileName, File.Descriptor)) {
    errno = ENOENT;
    return false;
  }
  const int Replaced = OpenJudged(Candidate, Judged);
  // The file judged gone meanwhile leaves the name free.
  if (Replaced < 0) return errno == ENOENT && GiveName(File, Candidate);
  const ScopeGuard Closing([Replaced] { ::close(Replaced); });
  if (renameat2(AT_FDCWD, File.FileName.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    return ReplaceByMovingAside(File, Candidate, Replaced, Displaced);
  }
  WhileReplacing(Candidate);
  const bool Ours = NamesFile(Candidate, File.Descriptor);
  if (Ours && StillJudged(File.FileName, Replaced)) {
    Displaced = TDisplacedFile(Candidate, File.FileName, Replaced, File.Descriptor);
    return true;
  }
  renameat2(AT_FDCWD, File.FileName.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_EXCHANGE);
  errno = Ours ? EEXIST : ENOENT;
  return false;
}

/// Publishes File under Candidate: true when it took the name, a file replaced there kept aside in
/// Displaced; false with errno EEXIST when the name is taken for it, any other errno when the publishing
/// failed.
bool TakeName(const TOpenFile& File, const String& Candidate, const TPublishRule& Rule, TDisplacedFile& Displaced) {
  const TFileCall Call;
  struct stat Info {};
  if (OccupantOf(Candidate, Info) == TOccupant::RegularFile && MayReplace(Candidate, Info, Rule)) {
    // A file the user may not write is not replaced behind their back because its folder allows it.
    if (faccessat(AT_FDCWD, Candidate.c_str(), W_OK, AT_EACCESS) == 0)
      return ReplaceName(File, Candidate, Info, Displaced);
    errno = EEXIST;
    return false;
  }
  return GiveName(File, Candidate);
}

bool IsKeptName(const String& Candidate, const String& KeptName) {
  const TFileCall Call;
  // A card's driver can give each spelling of a folder its own inode number: the folder's own name rule
  // decides.
  const auto FolderOf = [](const String& FileName) {
    const String Folder = ExtractFileDir(FileName);
    return Folder.empty() ? String(".") : Folder;
  };
  const TFolderNames Names = TFolderNames::Of(FolderOf(Candidate));
  return Names.SameFolder(FolderOf(Candidate), FolderOf(KeptName)) &&
         Names.Same(ExtractFileName(Candidate), ExtractFileName(KeptName));
}

}  // namespace

String NumberedFileName(const String& FileName, Int64 Number) {
  const String Extension = ExtractFileExt(FileName);
  return FileName.substr(0, FileName.size() - Extension.size()) + "_" + IntToStr(Number) + Extension;
}

String KeptFileName(const String& FinalName, const String& Letters) {
  return NameWithInsert(FinalName, "." + Letters, LongestNameIn(FinalName));
}

String DescriptorFileName(int Descriptor) { return "/proc/self/fd/" + IntToStr(Descriptor); }

bool NamesFile(const String& FileName, int Descriptor) {
  const TFileCall Call;
  struct stat Named {};
  struct stat Opened {};
  return lstat(FileName.c_str(), &Named) == 0 && S_ISREG(Named.st_mode) && fstat(Descriptor, &Opened) == 0 &&
         SameFile(FileName, Named, Descriptor, Opened);
}

void RemoveOpenFile(const String& FileName, int& Descriptor) {
  const TFileCall Call;
  const bool Still = Descriptor >= 0 && NamesFile(FileName, Descriptor);
  if (Descriptor >= 0) ::close(std::exchange(Descriptor, -1));
  if (Still) unlink(FileName.c_str());
}

int SyncAndClose(int Descriptor) {
  const TFileCall Call;
  int Error = SyncFileData(Descriptor) == 0 || errno == EINVAL ? 0 : errno;
  if (::close(Descriptor) != 0 && Error == 0 && errno != EINTR) Error = errno;
  return Error;
}

bool IsKeptFile(const String& Candidate, const struct stat& Info, const TPublishRule& Rule) {
  // Taken by name, the stamp knows its file system and holds the sample that tells the file where its
  // inode number cannot (a share that numbers its own files).
  const std::optional<TFileStamp> Named = TFileStamp::Of(Candidate);
  const TFileStamp Stamp = Named && *Named == TFileStamp::Of(Info) ? *Named : TFileStamp::Of(Info);
  return std::any_of(Rule.Kept.begin(), Rule.Kept.end(), [&](const TFileStamp& Kept) { return Kept.SameFile(Stamp); }) ||
         std::any_of(Rule.KeptNames.begin(), Rule.KeptNames.end(),
                     [&](const String& KeptName) { return IsKeptName(Candidate, KeptName); });
}

bool IsPlaceholderOf(const String& Candidate, const String& FileName) {
  const TFileCall Call;
  // The name part, a line's end and the random letters (PlaceholderText).
  const String Name = ExtractFileName(FileName) + "\n";
  const size_t Longest = Name.size() + 16;
  struct stat Info {};
  if (lstat(Candidate.c_str(), &Info) != 0 || Info.st_size <= off_t(Name.size()) || Info.st_size > off_t(Longest))
    return false;
  const std::optional<String> Held = HeadOf(Candidate, Longest + 1);
  return Held && Held->size() > Name.size() && Held->size() <= Longest && Held->starts_with(Name) &&
         std::all_of(Held->begin() + ptrdiff_t(Name.size()), Held->end(),
                     [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; });
}

bool IsOlderPlaceholder(const String& Candidate, struct stat& Info) {
  const TFileCall Call;
  constexpr size_t Letters = 6;
  if (lstat(Candidate.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode) || Info.st_nlink != 1 ||
      Info.st_size != off_t(Letters))
    return false;
  if ((Info.st_mode & 0777) != 0600 && (Info.st_mode & S_IXUSR) == 0) return false;
  const std::optional<String> Held = HeadOf(Candidate, Letters + 1);
  return Held && Held->size() == Letters &&
         std::all_of(Held->begin(), Held->end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)) != 0; });
}

bool RenameNoReplace(const String& OldName, const String& NewName) {
  const TFileCall Call;
  if (renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system without the flag: a hard link fails on a taken name instead of replacing it. One that
  // gives the link a number of its own would show the file under another identity than it has: the link,
  // made by this call, goes at once, and the file is renamed as where there are no links.
  if (link(OldName.c_str(), NewName.c_str()) == 0) {
    struct stat Old {};
    struct stat New {};
    if (lstat(OldName.c_str(), &Old) != 0 || lstat(NewName.c_str(), &New) != 0 || Old.st_ino == New.st_ino) {
      unlink(OldName.c_str());
      return true;
    }
    unlink(NewName.c_str());
  } else if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
    return false;
  }
  // Nor hard links (many shared and user-space file systems), or OldName is a folder.
  return RenameOntoPlaceholder(OldName, NewName);
}

bool GiveName(const TOpenFile& File, const String& Candidate) {
  const TFileCall Call;
  if (linkat(AT_FDCWD, DescriptorFileName(File.Descriptor).c_str(), AT_FDCWD, Candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    if (NamesFile(Candidate, File.Descriptor)) {
      if (NamesFile(File.FileName, File.Descriptor)) unlink(File.FileName.c_str());
      return true;
    }
    // The link made the name, so the file there is the link (a link or a folder is another's, put there at
    // once: the name is taken). Where the check cannot tell it for the file, the link goes at once and the
    // file's own name is renamed instead: a name made is never left behind while another is tried.
    struct stat Linked {};
    if (lstat(Candidate.c_str(), &Linked) == 0) {
      if (!S_ISREG(Linked.st_mode)) {
        errno = EEXIST;
        return false;
      }
      unlink(Candidate.c_str());
    }
  } else if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != ENOENT && errno != EMLINK &&
             errno != EXDEV) {
    return false;
  }
  // A folder without hard links (many shared and removable file systems) or no /proc: the file's name is
  // renamed once it was found still naming the file, and a file put there in between is put back.
  if (!NamesFile(File.FileName, File.Descriptor)) {
    errno = ENOENT;
    return false;
  }
  if (!RenameNoReplace(File.FileName, Candidate)) return false;
  if (NamesFile(Candidate, File.Descriptor)) return true;
  RenameNoReplace(Candidate, File.FileName);
  errno = ENOENT;
  return false;
}

String PublishFile(const TOpenFile& File, const String& FinalName, const TPublishRule& Rule, TDisplacedFile* Displaced) {
  TDisplacedFile Replaced;
  // Without an owner to settle it, a file replaced goes once File took its name.
  const ScopeGuard Settling([&] {
    if (Displaced) *Displaced = std::move(Replaced);
    else Replaced.Settle();
  });
  const Int64 First = std::max<Int64>(Rule.FirstNumber, 0);
  size_t Longest = String::npos;
  for (Int64 Number = First;;) {
    const bool Asked = Number == First && Longest == String::npos;
    const String Candidate = Number == 0 ? FinalName : NameWithInsert(FinalName, "_" + IntToStr(Number), Longest);
    if (Candidate.empty()) {
      errno = ENAMETOOLONG;
      return String();
    }
    // A name another member of the batch holds is taken. Only the name asked for may be replaced; a number
    // taken instead never replaces anything.
    const auto Hold = Rule.Group ? Rule.Group->Hold(Candidate, Rule.Member) : TPublishingGroup::THold::Already;
    if (Hold == TPublishingGroup::THold::Refused) {
      errno = EEXIST;
    } else if (Asked ? TakeName(File, Candidate, Rule, Replaced) : GiveName(File, Candidate)) {
      return Candidate;
    } else if (Hold == TPublishingGroup::THold::New) {
      const int Error = errno;
      Rule.Group->Release(Candidate, Rule.Member);
      errno = Error;
    }
    if (Rule.OnlyFirstName) return String();
    if (errno == ENAMETOOLONG) {
      // Too long for the folder: the next names are cut to what it takes, a number first.
      Longest = std::min(ExtractFileName(Candidate).size() - 1, LongestNameIn(FinalName));
      Number = std::max<Int64>(Number, 1);
    } else if (errno == EEXIST) {
      ++Number;
    } else {
      return String();
    }
  }
}

TDisplacedFile::TDisplacedFile(String FileName, String KeptName, int Displaced, int Published)
    : FFileName(std::move(FileName)), FKeptName(std::move(KeptName)), FDisplaced(fcntl(Displaced, F_DUPFD_CLOEXEC, 0)),
      FPublished(fcntl(Published, F_DUPFD_CLOEXEC, 0)) {}

TDisplacedFile::TDisplacedFile(TDisplacedFile&& Other) noexcept
    : FFileName(std::move(Other.FFileName)), FKeptName(std::exchange(Other.FKeptName, String())),
      FDisplaced(std::exchange(Other.FDisplaced, -1)), FPublished(std::exchange(Other.FPublished, -1)) {}

TDisplacedFile& TDisplacedFile::operator=(TDisplacedFile&& Other) noexcept {
  if (this == &Other) return *this;
  Release();
  FFileName = std::move(Other.FFileName);
  FKeptName = std::exchange(Other.FKeptName, String());
  FDisplaced = std::exchange(Other.FDisplaced, -1);
  FPublished = std::exchange(Other.FPublished, -1);
  return *this;
}

void TDisplacedFile::Settle() {
  if (!*this) return;
  RemoveOpenFile(FKeptName, FDisplaced);
  Release();
}

bool TDisplacedFile::TakeBack() {
  if (!*this) return true;
  const TFileCall Call;
  const bool Back = PutBack();
  const int Error = errno;
  if (!Back) KeepUnderPlainName();
  Release();
  errno = Error;
  return Back;
}

bool TDisplacedFile::PutBack() {
  if (!StillJudged(FKeptName, FDisplaced)) {
    errno = ENOENT;
    return false;
  }
  // Where the folder exchanges names, the name never stands empty meanwhile. The published file is known
  // by the file layer's identity: a share that numbers its own files can show its name under another
  // number than its descriptor.
  const bool Published = NamesFile(FFileName, FPublished);
  if (Published && renameat2(AT_FDCWD, FKeptName.c_str(), AT_FDCWD, FFileName.c_str(), RENAME_EXCHANGE) == 0) {
    if (StillJudged(FFileName, FDisplaced) && NamesFile(FKeptName, FPublished)) {
      RemoveOpenFile(FKeptName, FPublished);
      return true;
    }
    renameat2(AT_FDCWD, FKeptName.c_str(), AT_FDCWD, FFileName.c_str(), RENAME_EXCHANGE);
    errno = EEXIST;
    return false;
  }
  if (Published && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // Otherwise the published file is moved aside first, so that nothing else is ever replaced.
  String Away;
  if (Published) {
    Away = KeptFileName(FFileName, RandomFileLetters());
    if (Away.empty()) {
      errno = ENAMETOOLONG;
      return false;
    }
    if (!RenameNoReplace(FFileName, Away)) return false;
    if (!NamesFile(Away, FPublished)) {
      RenameNoReplace(Away, FFileName);
      errno = EEXIST;
      return false;
    }
  }
  if (!RenameNoReplace(FKeptName, FFileName)) {
    const int Error = errno;
    if (!Away.empty()) RenameNoReplace(Away, FFileName);
    errno = Error;
    return false;
  }
  if (!Away.empty()) RemoveOpenFile(Away, FPublished);
  return true;
}

void TDisplacedFile::KeepUnderPlainName() {
  if (!IsUnfinishedFileName(FKeptName) || !StillJudged(FKeptName, FDisplaced)) return;
  for (int Tries = 0; Tries < 8; ++Tries)
    if (const String Plain = KeptFileName(FFileName, RandomFileLetters());
        Plain.empty() || GiveName({ FDisplaced, FKeptName }, Plain) || errno != EEXIST)
      return;
}

void TDisplacedFile::Release() {
  // A close on a share hands it the file's last writes and waits for its answer.
  const TFileCall Call;
  if (FDisplaced >= 0) ::close(FDisplaced);
  if (FPublished >= 0) ::close(FPublished);
  FDisplaced = FPublished = -1;
  FFileName.clear();
  FKeptName.clear();
}
