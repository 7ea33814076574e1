#include "platform/base/FilePublishing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/base/FileUtils.h"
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

/// What stands under a name a publishing may take.
enum class TOccupant { None, RegularFile, Other };

TOccupant OccupantOf(const String& FileName, struct stat& Info) {
  if (lstat(FileName.c_str(), &Info) != 0) return TOccupant::None;
  return S_ISREG(Info.st_mode) ? TOccupant::RegularFile : TOccupant::Other;
}

/// Whether Rule lets a regular file described by Info be replaced.
bool MayReplace(const struct stat& Info, const TPublishRule& Rule) {
  const TFileStamp Stamp = TFileStamp::Of(Info);
  if (std::any_of(Rule.Kept.begin(), Rule.Kept.end(), [&](const TFileStamp& Kept) { return Kept.SameFile(Stamp); }))
    return false;
  return Rule.Replace || (Rule.Replaceable && *Rule.Replaceable == Stamp);
}

/// Publishes UnfinishedName under Candidate: true when it took the name; false with errno EEXIST when the
/// name is taken for it, any other errno when the publishing failed.
bool TakeName(const String& UnfinishedName, const String& Candidate, const TPublishRule& Rule) {
  struct stat Info {};
  if (OccupantOf(Candidate, Info) == TOccupant::RegularFile && MayReplace(Info, Rule)) {
    // A file the user may not write is not replaced behind their back because its folder allows it.
    if (faccessat(AT_FDCWD, Candidate.c_str(), W_OK, AT_EACCESS) != 0) return false;
    return rename(UnfinishedName.c_str(), Candidate.c_str()) == 0;
  }
  return RenameNoReplace(UnfinishedName, Candidate);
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
    if (File.Descriptor >= 0 || errno != EEXIST) return File;
  }
}

bool IsUnfinishedFileName(const String& FileName) {
  const String Name = ExtractFileName(FileName);
  const size_t Tail = RandomLetters + UnfinishedSuffix.size();
  if (Name.size() <= Tail + 1 || !Name.ends_with(UnfinishedSuffix) || Name[Name.size() - Tail - 1] != '.') return false;
  const auto Letters = std::string_view(Name).substr(Name.size() - Tail, RandomLetters);
  return std::all_of(Letters.begin(), Letters.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)); });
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

String PublishFile(const String& UnfinishedName, const String& FinalName, const TPublishRule& Rule) {
  const Int64 First = std::max<Int64>(Rule.FirstNumber, 0);
  for (Int64 Number = First;; ++Number) {
    const String Candidate = Number == 0 ? FinalName : NumberedFileName(FinalName, Number);
    // Only the name asked for may be replaced; a number taken instead never replaces anything.
    if (Number == First ? TakeName(UnfinishedName, Candidate, Rule) : RenameNoReplace(UnfinishedName, Candidate))
      return Candidate;
    if (errno != EEXIST) return String();
  }
}
