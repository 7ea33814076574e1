#include "platform/base/DeadUnfinishedFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TUnfinishedFile.h"

namespace {

/// How far a share's clock may lag this one's: a file it dates that much before this boot began may still
/// have been written since, by another computer made from the same system image.
constexpr time_t ShareClockMargin = 5 * 60;

bool ProcessRuns(Int64 Process) { return kill(pid_t(Process), 0) == 0 || errno == EPERM; }

String Left(const String& FileName, const String& Why) { return Format("Left the unfinished file %s: %s", FileName, Why); }

/// When the file Info describes was last written to: its modification time, or where that is the mark of a
/// complete file, when it was marked.
time_t LastWritten(const struct stat& Info) { return IsDatedComplete(Info) ? Info.st_ctim.tv_sec : Info.st_mtim.tv_sec; }

/// The processes this one sees, by their ids here.
std::vector<String> SeenProcesses() {
  std::vector<String> Processes;
  DIR* Listing = opendir("/proc");
  if (!Listing) return Processes;
  while (const dirent* Entry = readdir(Listing))
    if (Entry->d_name[0] >= '1' && Entry->d_name[0] <= '9') Processes.push_back(Entry->d_name);
  closedir(Listing);
  return Processes;
}

/// The process namespace of the process Process (its id here); 0 where it cannot be looked at.
Int64 NamespaceOf(const String& Process) {
  struct stat Info {};
  return stat(("/proc/" + Process + "/ns/pid").c_str(), &Info) == 0 ? Int64(Info.st_ino) : 0;
}

/// The id of the process Process (its id here) in its own process namespace where that is one nested in
/// this one's; 0 where it runs in this one's, or has ended.
Int64 NestedIdOf(const String& Process) {
  std::ifstream Status("/proc/" + Process + "/status");
  for (String Line; std::getline(Status, Line);) {
    if (!Line.starts_with("NSpid:")) continue;
    // Its id in each namespace from this one's down to its own.
    std::istringstream Ids(Line.substr(6));
    Int64 Id = 0;
    int Namespaces = 0;
    for (Int64 Next = 0; Ids >> Next; ++Namespaces) Id = Next;
    return Namespaces > 1 ? Id : 0;
  }
  return 0;
}

/// The process namespaces an older name may name: this process's, the first one and those of the processes
/// this one sees.
std::vector<Int64> KnownNamespaces() {
  std::set<Int64> Namespaces { ThisNamespace(), FirstNamespace };
  for (const String& Process : SeenProcesses())
    if (const Int64 Namespace = NamespaceOf(Process); Namespace != 0) Namespaces.insert(Namespace);
  return { Namespaces.begin(), Namespaces.end() };
}

/// Whether a process of the id Process in the process namespace Namespace (0: any), nested in this one's,
/// may run: one of that id whose namespace cannot be looked at may be it.
bool NestedRunning(Int64 Namespace, Int64 Process) {
  for (const String& Seen : SeenProcesses()) {
    if (NestedIdOf(Seen) != Process) continue;
    const Int64 SeenNamespace = NamespaceOf(Seen);
    if (SeenNamespace == 0 || Namespace == 0 || SeenNamespace == Namespace) return true;
  }
  return false;
}

/// Why the unfinished file Name (Info), written on this machine in this boot, may still have a live writer;
/// "" when its writer is provably gone.
String ProcessDoubt(const TUnfinishedName& Name) {
  if (Name.Namespace != 0 && Name.Namespace == ThisNamespace()) {
    if (Name.Process != getpid() && ProcessRuns(Name.Process))
      return Format("the process that wrote it (%d) may still run", Name.Process);
    return String();
  }
  if ((Name.Namespace == 0 && ProcessRuns(Name.Process)) || NestedRunning(Name.Namespace, Name.Process))
    return Format("the process that wrote it (%d, in a process namespace of its own) may still run", Name.Process);
  // Only a process of the first namespace sees every process of the machine.
  if (ThisNamespace() != FirstNamespace)
    return "it was written in another process namespace of this computer, whose processes this one cannot see";
  return String();
}

/// Why the unfinished file Name (Info) may still have a live writer; "" when its writer is provably gone.
/// Name is in the current form where it is this machine's.
String Doubt(const TUnfinishedName& Name, const struct stat& Info) {
  if (Name.Form != TUnfinishedName::Current)
    return "its name, of an older version, cannot tell another computer from a start or a sandbox of this one";
  if (Name.Machine != ThisMachine()) return "it was written on another computer";
  if (Name.Boot != ThisBoot()) {
    if (!ThisBootKnown()) return "this computer's start cannot be told from the one it was written in";
    // Computers made from one system image share the machine's id: only a file last written before this
    // boot began is surely of an earlier one.
    if (LastWritten(Info) >= ThisBootBegan() - ShareClockMargin)
      return "it was written to after this computer last started, so another computer made from the same "
             "system image may still write it";
    return String();
  }
  return ProcessDoubt(Name);
}

/// What became of a file whose writer is gone, said for the log.
String Removed(const String& FileName, const TUnfinishedName& Name) {
  return Format(Name.Boot == ThisBoot() ? "Removed %s, left unfinished by a run that ended"
                                        : "Removed %s, left unfinished by a run before this computer last started",
                FileName);
}

/// Whether Candidate is a name a publishing of a file written for FinalName tries: FinalName itself or one
/// of its numbers (NumberedFileName).
bool IsPublishedNameOf(const String& Candidate, const String& FinalName) {
  if (Candidate == FinalName) return true;
  const String Extension = ExtractFileExt(FinalName);
  const String Stem = FinalName.substr(0, FinalName.size() - Extension.size()) + "_";
  if (Candidate.size() <= Stem.size() + Extension.size() || !Candidate.starts_with(Stem) || !Candidate.ends_with(Extension))
    return false;
  const String Number = Candidate.substr(Stem.size(), Candidate.size() - Stem.size() - Extension.size());
  return Number[0] != '0' && std::all_of(Number.begin(), Number.end(), [](char C) { return C >= '0' && C <= '9'; });
}

/// Whether Candidate is the placeholder an earlier version's publishing of the complete file FileName (Name,
/// Info) reserved a name with, which a crash left behind: one of the older form (IsOlderPlaceholder) made no
/// earlier than the file was last written, at a name its publishing tries, with no other unfinished file
/// of Unfinished written for that final name. Anything else may be a user's file.
bool IsOlderPlaceholderOf(const String& Candidate, const TUnfinishedName& Name, const struct stat& Info,
                          const std::vector<String>& Unfinished) {
  struct stat Placeholder {};
  if (!IsPublishedNameOf(Candidate, Name.FinalName) || !IsOlderPlaceholder(Candidate, Placeholder) ||
      Placeholder.st_mtim.tv_sec < LastWritten(Info))
    return false;
  return std::count_if(Unfinished.begin(), Unfinished.end(), [&](const String& Other) {
           const std::optional<TUnfinishedName> OtherName = ParseUnfinishedFileName(Other);
           return OtherName && OtherName->FinalName == Name.FinalName;
         }) == 1;
}

/// The name among Others that a placeholder holds for FileName (Name, Info): reserved by a publishing of
/// the complete file that a crash cut short, one naming it (IsPlaceholderOf), or one an earlier version
/// left (IsOlderPlaceholderOf, Unfinished the folder's unfinished files). None where there is none.
std::optional<String> ReservedName(const String& FileName, const TUnfinishedName& Name, const struct stat& Info,
                                   const std::vector<String>& Others, const std::vector<String>& Unfinished) {
  auto Found = std::find_if(Others.begin(), Others.end(), [&](const String& Other) { return IsPlaceholderOf(Other, FileName); });
  if (Found == Others.end())
    Found = std::find_if(Others.begin(), Others.end(),
                         [&](const String& Other) { return IsOlderPlaceholderOf(Other, Name, Info, Unfinished); });
  return Found == Others.end() ? std::nullopt : std::optional(*Found);
}

/// The name among Others of the file Info describes: a link a publishing cut short had made. None where
/// there is none.
std::optional<String> LinkedName(const struct stat& Info, const std::vector<String>& Others) {
  if (Info.st_nlink < 2) return std::nullopt;
  const auto Found = std::find_if(Others.begin(), Others.end(), [&](const String& Other) {
    struct stat There {};
    return lstat(Other.c_str(), &There) == 0 && There.st_dev == Info.st_dev && There.st_ino == Info.st_ino;
  });
  return Found == Others.end() ? std::nullopt : std::optional(*Found);
}

/// Names the complete file FileName (open as Found, described by Info) whose writer Name is gone: where
/// its publishing was cut short, under the name it had taken already, or had reserved with the placeholder
/// Reserved (which goes); else under a plain name beside its final name. Others are the folder's other
/// names.
String NameComplete(const String& FileName, const TUnfinishedName& Name, int Found, const struct stat& Info,
                    const std::optional<String>& Reserved, const std::vector<String>& Others) {
  const auto Named = [&](const String& As) {
    UnmarkComplete(Found, Info);
    return Format("The complete file kept as %s is named %s", FileName, As);
  };
  if (const std::optional<String> Linked = LinkedName(Info, Others)) {
    if (unlink(FileName.c_str()) != 0) return Left(FileName, std::strerror(errno));
    return Named(*Linked);
  }
  if (Reserved && unlink(Reserved->c_str()) == 0 && GiveName({ Found, FileName }, *Reserved)) return Named(*Reserved);
  const String Plain = KeptFileName(Name.FinalName, Name.Letters);
  if (Plain.empty() || !GiveName({ Found, FileName }, Plain))
    return Left(FileName, "a complete file, which the folder gives no name: " + String(std::strerror(errno)));
  return Named(Plain);
}

/// Clears the unfinished file FileName when its writer is provably gone: the line to log, "" for none. A
/// writer of this machine and boot that holds its lock is alive, on any file system: its kernel is this one.
/// Others are the folder's other names, Unfinished its unfinished files.
String Clear(const String& FileName, TUnfinishedName Name, const std::vector<String>& Others,
             const std::vector<String>& Unfinished) {
  const TFileCall Call;
  struct stat Info {};
  if (lstat(FileName.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode)) return String();
  const int Found = ::open(FileName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Found < 0) return Left(FileName, std::strerror(errno));
  ScopeGuard Closing([Found] { ::close(Found); });
  const int LockError = flock(Found, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
  if (LockError == EWOULDBLOCK) return String();
  if (Name.Form != TUnfinishedName::Current) RecogniseOlderName(Name, KnownNamespaces());
  if (const String Why = Doubt(Name, Info); !Why.empty()) return Left(FileName, Why);
  // Where no lock can be taken, only a writer of an earlier boot is provably gone.
  if (LockError != 0 && Name.Boot == ThisBoot()) return Left(FileName, std::strerror(LockError));
  if (!NamesFile(FileName, Found)) return String();
  // A placeholder naming it tells it complete too, where the file system kept no mark.
  const std::optional<String> Reserved = ReservedName(FileName, Name, Info, Others, Unfinished);
  if (IsKeptUnfinishedFile(Info) || Reserved) return NameComplete(FileName, Name, Found, Info, Reserved, Others);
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
  std::vector<String> Unfinished;
  std::vector<String> Others;
  while (const dirent* Entry = readdir(Listing)) {
    const String Name = Entry->d_name;
    if (Name == "." || Name == "..") continue;
    (IsUnfinishedFileName(Name) ? Unfinished : Others).push_back(IncludeTrailingPathDelimiter(Path) + Name);
  }
  closedir(Listing);
  for (const String& FileName : Unfinished)
    if (String Line = Clear(FileName, *ParseUnfinishedFileName(FileName), Others, Unfinished); !Line.empty())
      Lines.push_back(std::move(Line));
  return Lines;
}
