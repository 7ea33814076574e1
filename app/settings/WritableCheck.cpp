#include "app/settings/WritableCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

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

/// Whether the existing folder Folder is a mount point whose disk is gone, where a folder made would land
/// on the disk beneath: an empty folder that is no disk's root and takes new folders (one that takes none
/// refuses with its own cause), and that was a disk's root when this run, or the settings, last found a
/// folder there (an empty folder where no disk was is no mount point).
bool IsEmptyMountPoint(const fs::path& Folder) {
  std::error_code Error;
  if (!fs::is_directory(Folder, Error) || !fs::is_empty(Folder, Error) || Error || IsDiskRoot(Folder)) return false;
  if (faccessat(AT_FDCWD, Folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
  std::lock_guard Guard(SeenRootsLock);
  return SeenRoots.contains(Folder.string());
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
  if (Folder.starts_with(PathDelim) && !DirectoryExists(Folder)) {
    const fs::path Nearest = TopMissingPart(Folder).parent_path();
    if (IsEmptyMountPoint(Nearest)) return "所在的磁盘似乎已不在（" + Nearest.string() + " 下没有挂载磁盘）";
  }
  String Why = MakeFolder(Folder);
  if (Why.empty()) NoteDiskRoot(std::string(Folder));
  return Why;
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
