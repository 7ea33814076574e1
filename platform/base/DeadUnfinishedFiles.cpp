#include "platform/base/DeadUnfinishedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TUnfinishedFile.h"

namespace {

/// Whether every writer in Folder sees the locks taken there: a file system of this machine's kernel.
/// User-space and network file systems grant a lock per mount or per computer, so a writer elsewhere
/// holding one goes unseen.
bool LocksSeenByAll(const String& Folder) {
  const TFileCall Call;
  struct statfs Info {};
  if (statfs(Folder.c_str(), &Info) != 0) return false;
  switch (static_cast<unsigned long>(Info.f_type)) {
  case EXT4_SUPER_MAGIC:
  case XFS_SUPER_MAGIC:
  case BTRFS_SUPER_MAGIC:
  case F2FS_SUPER_MAGIC:
  case TMPFS_MAGIC:
  case RAMFS_MAGIC:
  case OVERLAYFS_SUPER_MAGIC:
  case MSDOS_SUPER_MAGIC:
  case EXFAT_SUPER_MAGIC:
  case REISERFS_SUPER_MAGIC:
    return true;
  default:
    return false;
  }
}

bool ProcessRuns(Int64 Process) { return kill(pid_t(Process), 0) == 0 || errno == EPERM; }

String Left(const String& FileName, const String& Why) { return Format("Left the unfinished file %s: %s", FileName, Why); }

/// Why the unfinished file Name may still have a live writer; "" when its writer is provably gone.
String Doubt(const TUnfinishedName& Name, bool LocksSeen) {
  if (!LocksSeen) return "its folder is on a shared or user-space file system, where a writer elsewhere goes unseen";
  if (Name.Machine != ThisMachine()) return "it was written on another computer";
  if (Name.Process != getpid() && ProcessRuns(Name.Process))
    return Format("the process that wrote it (%d) may still run", Name.Process);
  return String();
}

/// Clears the unfinished file FileName when its writer is provably gone: the line to log, "" for none.
String Clear(const String& FileName, const TUnfinishedName& Name, bool LocksSeen) {
  const TFileCall Call;
  struct stat Info {};
  if (lstat(FileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return String();
  const int Found = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Found < 0) return Left(FileName, std::strerror(errno));
  ScopeGuard Closing([Found] { ::close(Found); });
  // A writer that holds its lock is alive wherever locks are seen at all.
  if (flock(Found, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? String() : Left(FileName, std::strerror(errno));
  if (const String Why = Doubt(Name, LocksSeen); !Why.empty()) return Left(FileName, Why);
  if (!NamesFile(FileName, Found)) return String();
  if (IsKeptUnfinishedFile(Info)) {
    const String Plain = KeptFileName(Name.FinalName, Name.Letters);
    if (Plain.empty() || !GiveName({ Found, FileName }, Plain))
      return Left(FileName, "a complete file, which the folder gives no name: " + String(std::strerror(errno)));
    fchmod(Found, Info.st_mode | S_IWUSR);
    return Format("The complete file kept as %s is named %s", FileName, Plain);
  }
  if (unlink(FileName.c_str()) != 0) return Left(FileName, std::strerror(errno));
  return Format("Removed %s, left unfinished by a run that ended", FileName);
}

}  // namespace

std::vector<String> RemoveDeadUnfinishedFiles(const String& Folder) {
  const TFileCall Call;
  std::vector<String> Lines;
  const String Path = Folder.empty() ? String(".") : Folder;
  DIR* Listing = opendir(Path.c_str());
  if (!Listing) return Lines;
  const bool LocksSeen = LocksSeenByAll(Path);
  while (const dirent* Entry = readdir(Listing)) {
    const String FileName = IncludeTrailingPathDelimiter(Path) + Entry->d_name;
    const std::optional<TUnfinishedName> Name = ParseUnfinishedFileName(FileName);
    if (!Name) continue;
    if (String Line = Clear(FileName, *Name, LocksSeen); !Line.empty()) Lines.push_back(std::move(Line));
  }
  closedir(Listing);
  return Lines;
}
