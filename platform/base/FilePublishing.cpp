#include "platform/base/FilePublishing.h"

#include <stdio.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/FolderNames.h"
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

bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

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

/// Whether FileName names the very file Judged describes, unchanged.
bool StillJudged(const String& FileName, const struct stat& Judged) {
  const TFileCall Call;
  struct stat Now {};
  return lstat(FileName.c_str(), &Now) == 0 && TFileStamp::Of(Now) == TFileStamp::Of(Judged);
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

/// Gives File the name Candidate in place of the regular file Judged describes there, on a folder that
/// cannot exchange two names: the file judged is moved aside under a plain name of its own and checked,
/// File takes the free name (GiveName, checked after), and only then the file judged goes. Anything but the
/// file judged found at the name is put back and the name is taken (EEXIST); where File cannot take the
/// name, the file judged is put back, or stays under its plain name when another took the name meanwhile.
bool ReplaceByMovingAside(const TOpenFile& File, const String& Candidate, const struct stat& Judged) {
  const TFileCall Call;
  const String Aside = KeptFileName(Candidate, RandomFileLetters());
  if (Aside.empty()) {
    errno = ENAMETOOLONG;
    return false;
  }
  // The file judged gone meanwhile leaves the name free.
  if (!RenameNoReplace(Candidate, Aside)) return errno == ENOENT && GiveName(File, Candidate);
  if (!StillJudged(Aside, Judged)) {
    RenameNoReplace(Aside, Candidate);
    errno = EEXIST;
    return false;
  }
  if (GiveName(File, Candidate)) {
    if (StillJudged(Aside, Judged)) unlink(Aside.c_str());
    return true;
  }
  const int Error = errno;
  RenameNoReplace(Aside, Candidate);
  errno = Error;
  return false;
}

/// Gives File the name Candidate in place of the regular file Judged describes there. The two names are
/// exchanged and the file that comes out is checked: anything but the file judged (the name taken by
/// another meanwhile) is put back and the name is taken (EEXIST). False with errno ENOENT when File's name
/// no longer names it.
bool ReplaceName(const TOpenFile& File, const String& Candidate, const struct stat& Judged) {
  const TFileCall Call;
  if (!NamesFile(File.FileName, File.Descriptor)) {
    errno = ENOENT;
    return false;
  }
  if (renameat2(AT_FDCWD, File.FileName.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    return ReplaceByMovingAside(File, Candidate, Judged);
  }
  const bool Ours = NamesFile(Candidate, File.Descriptor);
  if (Ours && StillJudged(File.FileName, Judged)) {
    unlink(File.FileName.c_str());
    return true;
  }
  renameat2(AT_FDCWD, File.FileName.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_EXCHANGE);
  errno = Ours ? EEXIST : ENOENT;
  return false;
}

/// Publishes File under Candidate: true when it took the name; false with errno EEXIST when the name is
/// taken for it, any other errno when the publishing failed.
bool TakeName(const TOpenFile& File, const String& Candidate, const TPublishRule& Rule) {
  const TFileCall Call;
  struct stat Info {};
  if (OccupantOf(Candidate, Info) == TOccupant::RegularFile && MayReplace(Candidate, Info, Rule)) {
    // A file the user may not write is not replaced behind their back because its folder allows it.
    if (faccessat(AT_FDCWD, Candidate.c_str(), W_OK, AT_EACCESS) == 0) return ReplaceName(File, Candidate, Info);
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
         SameFile(Named, Opened);
}

int SyncAndClose(int Descriptor) {
  const TFileCall Call;
  int Error = SyncFileData(Descriptor) == 0 || errno == EINVAL ? 0 : errno;
  if (::close(Descriptor) != 0 && Error == 0 && errno != EINTR) Error = errno;
  return Error;
}

bool IsKeptFile(const String& Candidate, const struct stat& Info, const TPublishRule& Rule) {
  const TFileStamp Stamp = TFileStamp::Of(Info);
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

bool RenameNoReplace(const String& OldName, const String& NewName) {
  const TFileCall Call;
  if (renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system without the flag: a hard link fails on a taken name instead of replacing it.
  if (link(OldName.c_str(), NewName.c_str()) == 0) {
    unlink(OldName.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // Nor hard links (many shared and user-space file systems), or OldName is a folder.
  return RenameOntoPlaceholder(OldName, NewName);
}

bool GiveName(const TOpenFile& File, const String& Candidate) {
  const TFileCall Call;
  if (linkat(AT_FDCWD, DescriptorFileName(File.Descriptor).c_str(), AT_FDCWD, Candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    // Whatever took the name from the link at once is another's: the name is taken.
    if (!NamesFile(Candidate, File.Descriptor)) {
      errno = EEXIST;
      return false;
    }
    if (NamesFile(File.FileName, File.Descriptor)) unlink(File.FileName.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != ENOENT && errno != EMLINK && errno != EXDEV)
    return false;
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

String PublishFile(const TOpenFile& File, const String& FinalName, const TPublishRule& Rule) {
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
    } else if (Asked ? TakeName(File, Candidate, Rule) : GiveName(File, Candidate)) {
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
