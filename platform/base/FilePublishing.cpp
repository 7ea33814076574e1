#include "platform/base/FilePublishing.h"

#include <dirent.h>
#include <stdio.h>
#include <sys/file.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <random>

#include "platform/base/FileUtils.h"
#include "platform/base/FolderNames.h"
#include "platform/base/SysUtils.h"

namespace {

constexpr std::string_view UnfinishedSuffix = ".unfinished";
constexpr size_t RandomLetters = 6;
/// The longest final name kept in an unfinished name: room for the random part and the suffix within
/// the 255 bytes most file systems allow.
constexpr size_t LongestKeptName = 255 - 1 - RandomLetters - UnfinishedSuffix.size();

String RandomLettersText() {
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device Source;
  std::uniform_int_distribution<size_t> Pick(0, sizeof Letters - 2);
  String Text;
  for (size_t I = 0; I < RandomLetters; ++I) Text += Letters[Pick(Source)];
  return Text;
}

/// Name cut to at most Limit bytes without splitting a UTF-8 sequence.
String CutName(const String& Name, size_t Limit) {
  if (Name.size() <= Limit) return Name;
  size_t End = Limit;
  while (End > 0 && (static_cast<unsigned char>(Name[End]) & 0xC0) == 0x80) --End;
  return Name.substr(0, End);
}

/// FileName with Insert before the extension of its name part, the rest of the name part cut so that it
/// holds at most Longest bytes; "" when even an empty rest would be too long.
String NameWithInsert(const String& FileName, const String& Insert, size_t Longest) {
  const String Extension = ExtractFileExt(FileName);
  const String Stem = ExtractFileName(FileName.substr(0, FileName.size() - Extension.size()));
  const size_t Added = Insert.size() + Extension.size();
  if (Stem.size() + Added > Longest && Added >= Longest) return String();
  return ExtractFilePath(FileName) + CutName(Stem, Longest - Added) + Insert + Extension;
}

/// The longest name the folder of FileName takes, as it says.
size_t LongestNameIn(const String& FileName) {
  const String Folder = ExtractFileDir(FileName).empty() ? String(".") : ExtractFileDir(FileName);
  const long Longest = pathconf(Folder.c_str(), _PC_NAME_MAX);
  return Longest > 0 ? size_t(Longest) : 255;
}

bool SameFile(const struct stat& A, const struct stat& B) { return A.st_dev == B.st_dev && A.st_ino == B.st_ino; }

/// Whether FileName names, without a link, the regular file Descriptor has open.
bool NamesFile(const String& FileName, int Descriptor) {
  struct stat Named {};
  struct stat Opened {};
  return lstat(FileName.c_str(), &Named) == 0 && S_ISREG(Named.st_mode) && fstat(Descriptor, &Opened) == 0 &&
         SameFile(Named, Opened);
}

/// What stands under a name a publishing may take.
enum class TOccupant { None, RegularFile, Other };

TOccupant OccupantOf(const String& FileName, struct stat& Info) {
  if (lstat(FileName.c_str(), &Info) != 0) return TOccupant::None;
  return S_ISREG(Info.st_mode) ? TOccupant::RegularFile : TOccupant::Other;
}

/// Whether Rule lets the regular file described by Info, under Candidate, be replaced.
bool MayReplace(const String& Candidate, const struct stat& Info, const TPublishRule& Rule) {
  if (IsKeptFile(Candidate, Info, Rule)) return false;
  return Rule.Replace || (Rule.Replaceable && *Rule.Replaceable == TFileStamp::Of(Info));
}

/// Gives File the name Candidate without replacing anything there: a link made from its descriptor, so
/// that only the file written is published whatever stands at its unfinished name by now, which is then
/// removed only where it is still that file. False with errno (EEXIST when the name is taken).
bool LinkNoReplace(const TUnfinishedFile& File, const String& Candidate) {
  if (linkat(AT_FDCWD, DescriptorFileName(File.Descriptor).c_str(), AT_FDCWD, Candidate.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    if (StillNamed(File)) unlink(File.FileName.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != ENOENT && errno != EMLINK && errno != EXDEV)
    return false;
  // A folder without hard links (many shared and removable file systems) or no /proc: the unfinished name
  // is renamed once it was found still naming the file, and a file put there in between is put back.
  if (!StillNamed(File)) {
    errno = ENOENT;
    return false;
  }
  if (!RenameNoReplace(File.FileName, Candidate)) return false;
  if (NamesFile(Candidate, File.Descriptor)) return true;
  RenameNoReplace(Candidate, File.FileName);
  errno = ENOENT;
  return false;
}

/// Gives File the name Candidate in place of the regular file Judged describes there. The two names are
/// exchanged and the file that comes out is checked: anything but the file judged (the name taken by
/// another meanwhile) is put back and the name is taken (EEXIST). False with errno ENOENT when the
/// unfinished name no longer names File.
bool ReplaceName(const TUnfinishedFile& File, const String& Candidate, const struct stat& Judged) {
  if (!StillNamed(File)) {
    errno = ENOENT;
    return false;
  }
  if (renameat2(AT_FDCWD, File.FileName.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    // A file system that cannot exchange names: only the look before the rename is left.
    return rename(File.FileName.c_str(), Candidate.c_str()) == 0;
  }
  struct stat Displaced {};
  const bool Ours = NamesFile(Candidate, File.Descriptor);
  if (Ours && lstat(File.FileName.c_str(), &Displaced) == 0 && TFileStamp::Of(Displaced) == TFileStamp::Of(Judged)) {
    unlink(File.FileName.c_str());
    return true;
  }
  renameat2(AT_FDCWD, File.FileName.c_str(), AT_FDCWD, Candidate.c_str(), RENAME_EXCHANGE);
  errno = Ours ? EEXIST : ENOENT;
  return false;
}

/// Publishes File under Candidate: true when it took the name; false with errno EEXIST when the name is
/// taken for it, any other errno when the publishing failed.
bool TakeName(const TUnfinishedFile& File, const String& Candidate, const TPublishRule& Rule) {
  struct stat Info {};
  if (OccupantOf(Candidate, Info) == TOccupant::RegularFile && MayReplace(Candidate, Info, Rule)) {
    // A file the user may not write is not replaced behind their back because its folder allows it.
    if (faccessat(AT_FDCWD, Candidate.c_str(), W_OK, AT_EACCESS) == 0) return ReplaceName(File, Candidate, Info);
    errno = EEXIST;
    return false;
  }
  return LinkNoReplace(File, Candidate);
}

}  // namespace

String NumberedFileName(const String& FileName, Int64 Number) {
  const String Extension = ExtractFileExt(FileName);
  return FileName.substr(0, FileName.size() - Extension.size()) + "_" + IntToStr(Number) + Extension;
}

TUnfinishedFile CreateUnfinishedFile(const String& FinalName) {
  const String Stem = ExtractFilePath(FinalName) + CutName(ExtractFileName(FinalName), LongestKeptName) + ".";
  for (;;) {
    TUnfinishedFile File { -1, Stem + RandomLettersText() + String(UnfinishedSuffix) };
    File.Descriptor = ::open(File.FileName.c_str(), O_WRONLY | ExclusiveCreateFlags, 0666);
    // Another writer's unfinished file (or anything planted) under the same random name: draw again.
    if (File.Descriptor < 0 && errno == EEXIST) continue;
    if (File.Descriptor < 0) return File;
    // A removal of dead files that found it before its lock was taken holds it or took its name already:
    // make another. A file system without locks keeps the file unlocked.
    if (flock(File.Descriptor, LOCK_EX | LOCK_NB) == 0 ? StillNamed(File) : errno != EWOULDBLOCK) return File;
    ::close(File.Descriptor);
  }
}

bool IsUnfinishedFileName(const String& FileName) {
  const String Name = ExtractFileName(FileName);
  const size_t Tail = RandomLetters + UnfinishedSuffix.size();
  if (Name.size() <= Tail + 1 || !Name.ends_with(UnfinishedSuffix) || Name[Name.size() - Tail - 1] != '.') return false;
  const auto Letters = std::string_view(Name).substr(Name.size() - Tail, RandomLetters);
  return std::all_of(Letters.begin(), Letters.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)); });
}

String DescriptorFileName(int Descriptor) { return "/proc/self/fd/" + IntToStr(Descriptor); }

bool StillNamed(const TUnfinishedFile& File) { return File.Descriptor >= 0 && NamesFile(File.FileName, File.Descriptor); }

void DiscardUnfinishedFile(TUnfinishedFile& File) {
  if (File.Descriptor < 0) return;
  if (StillNamed(File)) unlink(File.FileName.c_str());
  ::close(File.Descriptor);
  File = {};
}

int RemoveDeadUnfinishedFiles(const String& Folder) {
  DIR* Listing = opendir(Folder.empty() ? "." : Folder.c_str());
  if (!Listing) return 0;
  int Removed = 0;
  while (const dirent* Entry = readdir(Listing)) {
    if (!IsUnfinishedFileName(Entry->d_name)) continue;
    TUnfinishedFile Found { -1, IncludeTrailingPathDelimiter(Folder) + Entry->d_name };
    struct stat Info {};
    if (lstat(Found.FileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) continue;
    Found.Descriptor = ::open(Found.FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Found.Descriptor < 0) continue;
    // Only a lock taken at once proves that no writer holds the file; a file system without locks proves nothing.
    if (flock(Found.Descriptor, LOCK_EX | LOCK_NB) == 0 && StillNamed(Found) && unlink(Found.FileName.c_str()) == 0) ++Removed;
    ::close(Found.Descriptor);
  }
  closedir(Listing);
  return Removed;
}

int SyncAndClose(int Descriptor) {
  int Error = SyncFileData(Descriptor) == 0 || errno == EINVAL ? 0 : errno;
  if (::close(Descriptor) != 0 && Error == 0 && errno != EINTR) Error = errno;
  return Error;
}

namespace {

/// Whether Folder1 and Folder2 are one folder, whatever their spellings.
bool SameFolder(const String& Folder1, const String& Folder2) {
  const std::optional<TFileStamp> Stamp1 = TFileStamp::Of(Folder1.empty() ? "." : Folder1);
  const std::optional<TFileStamp> Stamp2 = TFileStamp::Of(Folder2.empty() ? "." : Folder2);
  return Stamp1 && Stamp2 && Stamp1->SameFile(*Stamp2);
}

bool IsKeptName(const String& Candidate, const String& KeptName) {
  const String Folder = ExtractFileDir(Candidate);
  return SameFolder(Folder, ExtractFileDir(KeptName)) &&
         TFolderNames::Of(Folder).Same(ExtractFileName(Candidate), ExtractFileName(KeptName));
}

}  // namespace

bool IsKeptFile(const String& Candidate, const struct stat& Info, const TPublishRule& Rule) {
  const TFileStamp Stamp = TFileStamp::Of(Info);
  return std::any_of(Rule.Kept.begin(), Rule.Kept.end(), [&](const TFileStamp& Kept) { return Kept.SameFile(Stamp); }) ||
         std::any_of(Rule.KeptNames.begin(), Rule.KeptNames.end(),
                     [&](const String& KeptName) { return IsKeptName(Candidate, KeptName); });
}

bool RenameNoReplace(const String& OldName, const String& NewName) {
  if (renameat2(AT_FDCWD, OldName.c_str(), AT_FDCWD, NewName.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system without the flag: a hard link fails on a taken name instead of replacing it.
  if (link(OldName.c_str(), NewName.c_str()) == 0) {
    unlink(OldName.c_str());
    return true;
  }
  if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // Nor hard links (many shared and user-space file systems), or OldName is a folder: only a look before the
  // rename is left, which a name taken in between still loses to.
  struct stat Info {};
  if (lstat(NewName.c_str(), &Info) == 0) errno = EEXIST;
  return errno == ENOENT && rename(OldName.c_str(), NewName.c_str()) == 0;
}

String PublishFile(const TUnfinishedFile& File, const String& FinalName, const TPublishRule& Rule) {
  const Int64 First = std::max<Int64>(Rule.FirstNumber, 0);
  size_t Longest = String::npos;
  for (Int64 Number = First;;) {
    const bool Asked = Number == First && Longest == String::npos;
    const String Candidate = Number == 0 ? FinalName : NameWithInsert(FinalName, "_" + IntToStr(Number), Longest);
    if (Candidate.empty()) {
      errno = ENAMETOOLONG;
      return String();
    }
    // Only the name asked for may be replaced; a number taken instead never replaces anything.
    if (Asked ? TakeName(File, Candidate, Rule) : LinkNoReplace(File, Candidate)) return Candidate;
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

String KeepUnfinishedFile(const TUnfinishedFile& File, const String& FinalName) {
  const String Letters = IsUnfinishedFileName(File.FileName)
                           ? File.FileName.substr(File.FileName.size() - UnfinishedSuffix.size() - RandomLetters, RandomLetters)
                           : RandomLettersText();
  const String Plain = NameWithInsert(FinalName, "." + Letters, LongestNameIn(FinalName));
  if (!Plain.empty() && LinkNoReplace(File, Plain)) return Plain;
  return StillNamed(File) ? File.FileName : String();
}
