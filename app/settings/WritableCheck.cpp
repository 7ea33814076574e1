#include "app/settings/WritableCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/base/FileUtils.h"

namespace {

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

/// Why the calling thread may not write into the existing folder Folder; "" when it may.
String WhyNotWritable(const String& Folder) {
  return faccessat(AT_FDCWD, Folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? String() : CauseOf(errno);
}

}  // namespace

String WhyFolderUnusable(const String& Folder) {
  if (!Folder.starts_with(PathDelim)) return "不是完整的路径";
  ForceDirectories(Folder);
  if (DirectoryExists(Folder)) return WhyNotWritable(Folder);
  // Not made: the nearest part that exists says why.
  std::filesystem::path Missing = std::string(Folder);
  while (Missing.has_relative_path() && !std::filesystem::exists(Missing.parent_path())) Missing = Missing.parent_path();
  const String Existing = Missing.parent_path().string();
  if (!DirectoryExists(Existing)) return Existing + " 不是文件夹";
  const int Error = mkdir(Missing.c_str(), 0777) == 0 ? 0 : errno;
  if (Error == 0) return WhyFolderUnusable(Folder);
  return "无法创建：" + CauseOf(Error);
}

String WhyFileUnwritable(const String& File) {
  if (const String Why = WhyFolderUnusable(ExtractFileDir(File)); !Why.empty()) return Why;
  if (FileExists(File) && faccessat(AT_FDCWD, File.c_str(), W_OK, AT_EACCESS) != 0) return CauseOf(errno);
  return "写入失败（磁盘可能已满）";
}
