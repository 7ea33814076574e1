#include "platform/base/TUnfinishedFile.h"

#include <sys/file.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

constexpr mode_t WritePermissions = S_IWUSR | S_IWGRP | S_IWOTH;
/// The modification time that marks a complete file kept where the file system keeps no modes: noon of
/// 1 July 1980, which the FAT family stores in every time zone, and which no file just written has, nor
/// one written by a clock that was never set: that starts in 1970, which the FAT family dates to its first
/// instant, 1 January 1980 00:00. A day either side is taken too, so that a card read in another time zone
/// still shows the mark.
constexpr time_t CompleteMark = 331300800;
constexpr time_t CompleteMarkSlack = 86400;
/// The mark earlier versions set, 2 January 1980 00:00, taken within less than half a day: the FAT
/// family's first instant, read in any time zone, is at least that far from it.
constexpr time_t EarlierCompleteMark = 315619200;
constexpr time_t EarlierCompleteMarkSlack = 43200 - 1;
/// Kept files whose file system would take neither mark: this process still knows them as complete.
std::mutex KeptUnmarkedLock;
std::set<std::pair<dev_t, ino_t>> KeptUnmarked;

void ForgetComplete(const struct stat& Info) {
  const std::lock_guard Guard(KeptUnmarkedLock);
  KeptUnmarked.erase({ Info.st_dev, Info.st_ino });
}

/// Takes the complete mark of the file open as Descriptor away, leaving the modes and the modification time
/// it had before (Before).
void RestoreUnmarked(int Descriptor, const struct stat& Before) {
  const TFileCall Call;
  struct stat Now {};
  if (fstat(Descriptor, &Now) != 0) return;
  ForgetComplete(Now);
  if ((Now.st_mode & 07777) != (Before.st_mode & 07777)) fchmod(Descriptor, Before.st_mode & 07777);
  if (Now.st_mtim.tv_sec != Before.st_mtim.tv_sec || Now.st_mtim.tv_nsec != Before.st_mtim.tv_nsec) {
    const timespec Times[2] = { Before.st_atim, Before.st_mtim };
    futimens(Descriptor, Times);
  }
}

String FolderOf(const String& FileName) { return ExtractFileDir(FileName).empty() ? String(".") : ExtractFileDir(FileName); }

TPublishing Failed(TPublishing::TFailure Failure, int Error, String Reason) {
  return TPublishing { String(), Failure, Error, std::move(Reason) };
}

}  // namespace

TUnfinishedFile::TUnfinishedFile(int ADescriptor, String AFileName, String AFinalName)
    : FDescriptor(ADescriptor), FFileName(std::move(AFileName)), FFinalName(std::move(AFinalName)),
      FFolder(TFileStamp::Of(FolderOf(FFinalName))) {}

TUnfinishedFile TUnfinishedFile::Create(const String& FinalName) {
  const TFileCall Call;
  for (;;) {
    const String Name = UnfinishedFileName(FinalName, RandomFileLetters());
    const int Descriptor = ::open(Name.c_str(), O_WRONLY | ExclusiveCreateFlags, 0666);
    // Anything planted under the same random name: draw again.
    if (Descriptor < 0 && errno == EEXIST) continue;
    if (Descriptor < 0) return TUnfinishedFile();
    // A clean-up that found it before its lock was taken holds it or took its name already: make another.
    // A file system without locks keeps the file unlocked.
    if (flock(Descriptor, LOCK_EX | LOCK_NB) == 0 ? NamesFile(Name, Descriptor) : errno != EWOULDBLOCK)
      return TUnfinishedFile(Descriptor, Name, FinalName);
    if (NamesFile(Name, Descriptor)) unlink(Name.c_str());
    ::close(Descriptor);
  }
}

TUnfinishedFile::TUnfinishedFile(TUnfinishedFile&& Other) noexcept
    : FDescriptor(std::exchange(Other.FDescriptor, -1)), FClosed(Other.FClosed),
      FUnmarked(std::exchange(Other.FUnmarked, std::nullopt)), FFileName(std::move(Other.FFileName)),
      FFinalName(std::move(Other.FFinalName)), FFolder(Other.FFolder) {}

TUnfinishedFile& TUnfinishedFile::operator=(TUnfinishedFile&& Other) noexcept {
  if (this == &Other) return *this;
  Discard();
  FDescriptor = std::exchange(Other.FDescriptor, -1);
  FClosed = Other.FClosed;
  FUnmarked = std::exchange(Other.FUnmarked, std::nullopt);
  FFileName = std::move(Other.FFileName);
  FFinalName = std::move(Other.FFinalName);
  FFolder = Other.FFolder;
  return *this;
}

bool TUnfinishedFile::StillNamed() const { return FDescriptor >= 0 && NamesFile(FFileName, FDescriptor); }

int TUnfinishedFile::Close() {
  const TFileCall Call;
  if (FDescriptor < 0) return EBADF;
  FClosed = true;
  if (SyncFileData(FDescriptor) != 0 && errno != EINVAL) return errno;
  struct stat Info {};
  if (fstat(FDescriptor, &Info) != 0) return errno;
  return Info.st_nlink == 0 ? ENOENT : 0;
}

TPublishing TUnfinishedFile::Publish(const TPublishRule& Rule, TDisplacedFile* Displaced) {
  if (FDescriptor < 0) return Failed(TPublishing::Lost, EBADF, std::strerror(EBADF));
  if (const int Error = FClosed ? 0 : Close(); Error != 0) return Failed(TPublishing::Lost, Error, std::strerror(Error));
  MarkCompleteOnce();
  WhilePublishing(FFileName, false);
  const String Name = PublishFile({ FDescriptor, FFileName }, FFinalName, Rule, Displaced);
  if (Name.empty()) return Unpublished(errno);
  WhilePublishing(Name, true);
  Unmark();
  Release();
  return TPublishing { Name };
}

TPublishing TUnfinishedFile::Unpublished(int Error) const {
  const TFileCall Call;
  struct stat Info {};
  if (fstat(FDescriptor, &Info) != 0 || Info.st_nlink == 0) return Failed(TPublishing::Lost, Error, std::strerror(Error));
  if (StillNamed()) return Failed(TPublishing::Refused, Error, std::strerror(Error));
  const std::optional<TFileStamp> Folder = TFileStamp::Of(FolderOf(FFinalName));
  if (!Folder || !FFolder || !Folder->SameFile(*FFolder)) return Failed(TPublishing::FolderGone, Error, "the folder is gone");
  struct stat There {};
  return Failed(TPublishing::Displaced, Error,
                lstat(FFileName.c_str(), &There) == 0 ? "another file was put in place of " + FFileName
                                                      : FFileName + " was moved away");
}

String TUnfinishedFile::Keep() {
  if (FDescriptor < 0) {
    errno = EBADF;
    return String();
  }
  // The file's own letters first, so that its kept name shows which unfinished file it was.
  const std::optional<TUnfinishedName> Unfinished = ParseUnfinishedFileName(FFileName);
  String Letters = Unfinished ? Unfinished->Letters : RandomFileLetters();
  for (int Tries = 0; Tries < 8; ++Tries, Letters = RandomFileLetters()) {
    const String Plain = KeptFileName(FFinalName, Letters);
    if (Plain.empty()) {
      errno = ENAMETOOLONG;
      break;
    }
    if (GiveName({ FDescriptor, FFileName }, Plain)) {
      Unmark();
      Release();
      return Plain;
    }
    if (errno != EEXIST) break;
  }
  const int Error = errno;
  MarkComplete(FDescriptor);
  Release();
  errno = Error;
  return String();
}

void TUnfinishedFile::Discard() {
  const TFileCall Call;
  if (FDescriptor < 0) return;
  if (StillNamed()) unlink(FFileName.c_str());
  struct stat Info {};
  if (FUnmarked && fstat(FDescriptor, &Info) == 0) ForgetComplete(Info);
  Release();
}

void TUnfinishedFile::MarkCompleteOnce() {
  const TFileCall Call;
  struct stat Info {};
  if (FUnmarked || fstat(FDescriptor, &Info) != 0) return;
  FUnmarked = Info;
  MarkComplete(FDescriptor);
}

void TUnfinishedFile::Unmark() {
  if (FUnmarked) RestoreUnmarked(FDescriptor, *FUnmarked);
  FUnmarked.reset();
}

void TUnfinishedFile::Release() {
  const TFileCall Call;
  if (FDescriptor >= 0) ::close(FDescriptor);
  FDescriptor = -1;
  FClosed = false;
  FUnmarked.reset();
  FFileName.clear();
  FFinalName.clear();
  FFolder.reset();
}

void MarkComplete(int Descriptor) {
  const TFileCall Call;
  struct stat Info {};
  if (fstat(Descriptor, &Info) != 0) return;
  fchmod(Descriptor, Info.st_mode & ~WritePermissions & 07777);
  if (fstat(Descriptor, &Info) == 0 && IsKeptUnfinishedFile(Info)) return;
  const timespec Times[2] = { { CompleteMark, 0 }, { CompleteMark, 0 } };
  futimens(Descriptor, Times);
  if (fstat(Descriptor, &Info) == 0 && IsKeptUnfinishedFile(Info)) return;
  const std::lock_guard Guard(KeptUnmarkedLock);
  KeptUnmarked.emplace(Info.st_dev, Info.st_ino);
}

bool IsKeptUnfinishedFile(const struct stat& Info) {
  if ((Info.st_mode & WritePermissions) == 0 || IsDatedComplete(Info)) return true;
  const std::lock_guard Guard(KeptUnmarkedLock);
  return KeptUnmarked.contains({ Info.st_dev, Info.st_ino });
}

bool IsDatedComplete(const struct stat& Info) {
  return std::abs(Info.st_mtim.tv_sec - CompleteMark) <= CompleteMarkSlack ||
         std::abs(Info.st_mtim.tv_sec - EarlierCompleteMark) <= EarlierCompleteMarkSlack;
}

void UnmarkComplete(int Descriptor, const struct stat& Info) {
  const TFileCall Call;
  ForgetComplete(Info);
  fchmod(Descriptor, (Info.st_mode | S_IWUSR) & 07777);
  if (IsDatedComplete(Info)) futimens(Descriptor, nullptr);
}
