#include "app/settings/WritableCheck.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "platform/base/FileUtils.h"

namespace {

namespace fs = std::filesystem;

/// The refusal Error (an errno value) in the user's words.
String CauseOf(int Error) {
  switch (Error) {
  case EACCES:
  case EPERM: return "没有写入权限";
  case EROFS: return "所在的文件系统只读";
  case ENOSPC:
  case EDQUOT: return "磁盘空间已满";
  case ENAMETOOLONG: return "路径过长";
  case ENOTDIR: return "路径中有一项不是文件夹";
  default: return std::generic_category().message(Error);
  }
}

/// The part of the absolute path Folder that is missing nearest to the root: its parent exists.
fs::path TopMissingPart(const String& Folder) {
  fs::path Missing = std::string(Folder);
  while (Missing.has_relative_path() && !fs::exists(Missing.parent_path())) Missing = Missing.parent_path();
  return Missing;
}

/// Whether Folder is on another disk than its parent: the root of a mounted disk ("/" is none).
bool IsDiskRoot(const fs::path& Folder) {
  struct stat Own {};
  struct stat Parent {};
  return Folder.has_relative_path() && stat(Folder.c_str(), &Own) == 0 &&
         stat(Folder.parent_path().c_str(), &Parent) == 0 && Own.st_dev != Parent.st_dev;
}

/// The roots of mounted disks this run found folders on, kept for as long as it runs: once the disk is gone
/// its root is an empty mount point.
std::mutex SeenRootsLock;
std::set<String> SeenRoots;

/// Notes the root of the disk that holds the existing folder Folder, when that is a mounted disk's.
void NoteDiskRoot(const fs::path& Folder) { NoteFormerDiskRoot(DiskRootOf(Folder.string())); }

/// Whether Folder is an empty folder and no disk's root: a mount point whose disk is not mounted, where it
/// is one.
bool IsBareFolder(const fs::path& Folder) {
  std::error_code Error;
  return fs::is_directory(Folder, Error) && fs::is_empty(Folder, Error) && !Error && !IsDiskRoot(Folder);
}

/// The absolute path Folder in its plain form: no "." or "..", no separator at its end.
fs::path Plain(const String& Folder) {
  const fs::path Path = fs::path(std::string(Folder)).lexically_normal();
  return Path.has_filename() || !Path.has_relative_path() ? Path : Path.parent_path();
}

bool Exists(const fs::path& Folder) {
  std::error_code Error;
  return fs::exists(Folder, Error);
}

/// The names of Folder's path beneath At, in order; none where Folder is At or lies elsewhere.
std::vector<fs::path> NamesBeneath(const fs::path& Folder, const fs::path& At) {
  const fs::path Relative = Folder.lexically_relative(At);
  if (Relative.empty() || Relative == "." || *Relative.begin() == "..") return {};
  return { Relative.begin(), Relative.end() };
}

/// A root this run found a folder on, or the settings remember, that Folder's path leads through while its
/// disk is gone: missing, or the nearest folder of the path that exists (Nearest), empty, no disk's root and
/// taking new folders (one that takes none refuses with its own cause); "" when there is none.
fs::path GoneFormerRoot(const fs::path& Folder, const fs::path& Nearest) {
  std::set<String> Roots;
  {
    std::lock_guard Guard(SeenRootsLock);
    Roots = SeenRoots;
  }
  for (const String& Root : Roots) {
    const fs::path Point = Plain(Root);
    if (Folder != Point && NamesBeneath(Folder, Point).empty()) continue;
    if (!Exists(Point)) return Point;
    if (Point == Nearest && IsBareFolder(Point) && faccessat(AT_FDCWD, Point.c_str(), W_OK | X_OK, AT_EACCESS) == 0)
      return Point;
  }
  return {};
}

/// Under which folder the system's places for mounting disks lie: "" for the system's own root.
std::mutex PlacesLock;
String PlacesRoot;

fs::path Place(const char* Name) {
  std::lock_guard Guard(PlacesLock);
  return std::string(PlacesRoot + Name);
}

/// The name of the user this process runs as; "" when the system does not know it.
String UserName() {
  const long Size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> Buffer(Size > 0 ? size_t(Size) : 16384);
  passwd Entry {};
  passwd* Found = nullptr;
  return getpwuid_r(geteuid(), &Entry, Buffer.data(), Buffer.size(), &Found) == 0 && Found ? Found->pw_name : "";
}

/// The mount point on Folder's path, in a place where the system mounts the disks that come and go, whose
/// disk is gone (Nearest the nearest folder of the path that exists); "" when there is none. The desktop
/// mounts a user's disk at /media/<user>/<label> or /run/media/<user>/<label>, and one for all at
/// /media/<label>, and removes the folder when the disk goes: nothing but mount points lives there. /mnt
/// also holds folders of the system's own, so only an empty one is taken for a mount point there.
fs::path GoneSystemMountPoint(const fs::path& Folder, const fs::path& Nearest) {
  fs::path Point;
  if (const auto Names = NamesBeneath(Folder, Place("/run/media")); Names.size() >= 2) {
    Point = Place("/run/media") / Names[0] / Names[1];
  } else if (const auto Names = NamesBeneath(Folder, Place("/media")); !Names.empty()) {
    Point = Place("/media") / Names[0];
    if (Names.size() >= 2 && Names[0] == std::string(UserName())) Point /= Names[1];
  } else if (const auto Names = NamesBeneath(Folder, Place("/mnt")); !Names.empty()) {
    return (Nearest == Place("/mnt") || Nearest == Place("/mnt") / Names[0]) && IsBareFolder(Nearest) ? Nearest
                                                                                                       : fs::path();
  }
  return !Point.empty() && (!Exists(Point) || IsBareFolder(Point)) ? Point : fs::path();
}

}  // namespace

String DiskRootOf(const String& Folder) {
  fs::path Root = std::string(Folder);
  while (Root.has_relative_path() && !IsDiskRoot(Root)) Root = Root.parent_path();
  return Root.string();
}

void NoteFormerDiskRoot(const String& Root) {
  if (!fs::path(std::string(Root)).has_relative_path()) return;
  std::lock_guard Guard(SeenRootsLock);
  SeenRoots.insert(Root);
}

String MakeFolder(const String& Folder) {
  if (!Folder.starts_with(PathDelim)) return "不是完整的路径";
  ForceDirectories(Folder);
  if (DirectoryExists(Folder)) return "";
  // Not made: the nearest part that exists says why.
  const fs::path Missing = TopMissingPart(Folder);
  const String Existing = Missing.parent_path().string();
  if (!DirectoryExists(Existing)) return Existing + " 不是文件夹";
  const int Error = mkdir(Missing.c_str(), 0777) == 0 ? 0 : errno;
  if (Error == 0) return MakeFolder(Folder);
  return "无法创建：" + CauseOf(Error);
}

String MakeFolderOnItsDisk(const String& Folder) {
  if (String Why = WhyDiskGone(Folder); !Why.empty()) return Why;
  String Why = MakeFolder(Folder);
  if (Why.empty()) NoteDiskRoot(std::string(Folder));
  return Why;
}

String WhyDiskGone(const String& Folder) {
  if (!Folder.starts_with(PathDelim) || DirectoryExists(Folder)) return "";
  const fs::path Whole = Plain(Folder);
  const fs::path Nearest = TopMissingPart(Whole.string()).parent_path();
  fs::path Point = GoneFormerRoot(Whole, Nearest);
  if (Point.empty()) Point = GoneSystemMountPoint(Whole, Nearest);
  return Point.empty() ? String() : "所在的磁盘似乎已不在（" + Point.string() + " 下没有挂载磁盘）";
}

void OverrideMountPlacesRoot(const String& Root) {
  std::lock_guard Guard(PlacesLock);
  PlacesRoot = Root;
}

String WhyFolderUnwritable(const String& Folder) {
  if (!Folder.starts_with(PathDelim)) return "不是完整的路径";
  if (FileExists(Folder)) return Folder + " 不是文件夹";
  if (!DirectoryExists(Folder)) return "文件夹不存在";
  return faccessat(AT_FDCWD, Folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? String() : CauseOf(errno);
}

String MakeFolderForWriting(const String& Folder) {
  if (String Why = MakeFolderOnItsDisk(Folder); !Why.empty()) return Why;
  return WhyFolderUnwritable(Folder);
}

String WhyFileUnwritable(const String& File) {
  const String Folder = ExtractFileDir(File);
  if (String Why = MakeFolder(Folder); !Why.empty()) return Why;
  if (String Why = WhyFolderUnwritable(Folder); !Why.empty()) return Why;
  if (FileExists(File) && faccessat(AT_FDCWD, File.c_str(), W_OK, AT_EACCESS) != 0) return CauseOf(errno);
  return "写入失败（磁盘可能已满）";
}

String WhyWriteFailed(const String& File, int Error) { return Error != 0 ? CauseOf(Error) : WhyFileUnwritable(File); }
