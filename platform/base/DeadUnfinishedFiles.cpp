#include "platform/base/DeadUnfinishedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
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

bool ProcessRuns(Int64 Process) { return kill(pid_t(Process), 0) == 0 || errno == EPERM; }

String Left(const String& FileName, const String& Why) { return Format("Left the unfinished file %s: %s", FileName, Why); }

/// Why the unfinished file Name may still have a live writer; "" when its writer is provably gone.
String Doubt(const TUnfinishedName& Name) {
  if (Name.Machine != ThisMachine()) return "it was written on another computer";
  if (Name.Boot != ThisBoot())
    return ThisBootKnown() ? String() : "this computer's start cannot be told from the one it was written in";
  if (Name.Process != getpid() && ProcessRuns(Name.Process))
    return Format("the process that wrote it (%d) may still run", Name.Process);
  return String();
}

/// What became of a file whose writer is gone, said for the log.
String Removed(const String& FileName, const TUnfinishedName& Name) {
  return Format(Name.Boot == ThisBoot() ? "Removed %s, left unfinished by a run that ended"
                                        : "Removed %s, left unfinished by a run before this computer last started",
                FileName);
}

/// Clears the unfinished file FileName when its writer is provably gone: the line to log, "" for none. A
/// writer of this machine and boot that holds its lock is alive, on any file system: its kernel is this one.
String Clear(const String& FileName, const TUnfinishedName& Name) {
  const TFileCall Call;
  struct stat Info {};
  if (lstat(FileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return String();
  const int Found = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Found < 0) return Left(FileName, std::strerror(errno));
  ScopeGuard Closing([Found] { ::close(Found); });
  const int LockError = flock(Found, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  if (LockError == EWOULDBLOCK) return String();
  if (const String Why = Doubt(Name); !Why.empty()) return Left(FileName, Why);
  // Where no lock can be taken, only a writer of an earlier boot is provably gone.
  if (LockError != 0 && Name.Boot == ThisBoot()) return Left(FileName, std::strerror(LockError));
  if (!NamesFile(FileName, Found)) return String();
  if (IsKeptUnfinishedFile(Info)) {
    const String Plain = KeptFileName(Name.FinalName, Name.Letters);
    if (Plain.empty() || !GiveName({ Found, FileName }, Plain))
      return Left(FileName, "a complete file, which the folder gives no name: " + String(std::strerror(errno)));
    UnmarkComplete(Found, Info);
    return Format("The complete file kept as %s is named %s", FileName, Plain);
  }
  if (unlink(FileName.c_str()) != 0) return Left(FileName, std::strerror(errno));
  return Removed(FileName, Name);
}

}  // namespace

std::vector<String> RemoveDeadUnfinishedFiles(const String& Folder) {
  const TFileCall Call;
  std::vector<String> Lines;
  const String Path = Folder.empty() ? String(".") : Folder;
  DIR* Listing = opendir(Path.c_str());
  if (!Listing) return Lines;
  while (const dirent* Entry = readdir(Listing)) {
    const String FileName = IncludeTrailingPathDelimiter(Path) + Entry->d_name;
    const std::optional<TUnfinishedName> Name = ParseUnfinishedFileName(FileName);
    if (!Name) continue;
    if (String Line = Clear(FileName, *Name); !Line.empty()) Lines.push_back(std::move(Line));
  }
  closedir(Listing);
  return Lines;
}
