/*
 * Path text helpers and thin wrappers over POSIX file calls. The name helpers work on strings
 * only, splitting at the last "/" (NameStart) and at the last dot after it (ExtensionStart). The
 * file functions stat, open, create, list and remove through the system, mostly passing the path
 * to FileCall or holding a TFileCall naming it. Failures come back as false, -1, "" or an errno
 * message, except in MkDir and CheckFolderEnterable, which throw EInOutError. ExePath and
 * OverrideExePath share one lock-guarded override.
 */
#include "platform/base/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/base/Exception.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/SysUtils.h"

namespace {

// The name part starts one past the last "/", or at 0 when there is none: "a/b.txt" gives 2.
size_t NameStart(const String& FileName) {
  size_t slash = FileName.rfind(PathDelim);
  return slash == String::npos ? 0 : slash + 1;
}

/// Index of the dot that starts the extension, or npos.
size_t ExtensionStart(const String& FileName) {
  size_t dot = FileName.rfind('.');
  // A dot inside a folder part is no extension. In "dir.v2/name" the dot at 3 lies before the name
  // start 7, so the result is npos and ExtractFileExt gives "".
  return dot == String::npos || dot < NameStart(FileName) ? String::npos : dot;
}

TFileKind KindOf(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return TFileKind::Regular;
  if (S_ISDIR(st.st_mode)) return TFileKind::Folder;
  return TFileKind::Other;
}

/// Fills Entry from the entry Name relative to the folder descriptor Dir (AT_FDCWD for the current one),
/// following links; a dangling link is an Other entry.
bool StatEntry(int Dir, const char* Name, TDirEntry& Entry) {
  struct stat st {};
  // The first fstatat follows links. Only when it fails is the entry itself looked at, so a
  // dangling link is still found; only this second look can report a link, which then becomes
  // Other.
  if (fstatat(Dir, Name, &st, 0) != 0 && fstatat(Dir, Name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  Entry.Kind = S_ISLNK(st.st_mode) ? TFileKind::Other : KindOf(st);
  Entry.Size = Entry.Kind == TFileKind::Regular ? Int64(st.st_size) : 0;
  // Only whole seconds of the modification time are kept.
  Entry.LastWriteTime = Int64(st.st_mtim.tv_sec);
  return true;
}

bool StatFollowing(const String& FileName, struct stat& st) {
  // An empty name is refused before stat runs, so errno is left untouched.
  return !FileName.empty() && FileCall(FileName, [&] { return stat(FileName.c_str(), &st); }) == 0;
}

String WhatItIs(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return String();
  if (S_ISDIR(st.st_mode)) return std::system_category().message(EISDIR);
  if (S_ISFIFO(st.st_mode)) return "Is a named pipe";
  if (S_ISSOCK(st.st_mode)) return "Is a socket";
  return "Is a device";
}

std::mutex ExePathLock;
String ExePathOverride;

String ExecutableFolder() {
  String target(256, '\0');
  for (;;) {
    // readlink writes no terminating NUL, and a result that fills the buffer may be cut short. The
    // buffer is therefore doubled (256, 512, ...) until the result fits. A failed readlink gives
    // "./".
    ssize_t n = readlink("/proc/self/exe", target.data(), target.size());
    if (n < 0) return "./";
    if (size_t(n) < target.size()) {
      target.resize(size_t(n));
      return ExtractFilePath(target);
    }
    target.resize(target.size() * 2);
  }
}

} // namespace

String ExtractFilePath(const String& FileName) { return FileName.substr(0, NameStart(FileName)); }

String ExtractFileDir(const String& FileName) {
  String path = ExtractFilePath(FileName);
  // The trailing "/" is dropped unless the path is just "/": "/a" gives "/", "a/b/" gives "a/b",
  // and "a" gives "".
  if (path.size() > 1) path.pop_back();
  return path;
}

String ExtractFileName(const String& FileName) { return FileName.substr(NameStart(FileName)); }

String ExtractFileExt(const String& FileName) {
  size_t dot = ExtensionStart(FileName);
  return dot == String::npos ? String() : FileName.substr(dot);
}

String ChangeFileExt(const String& FileName, const String& Extension) {
  return FileName.substr(0, ExtensionStart(FileName)) + Extension;
}

String ExtractFileDrive(const String&) { return String(); }

String IncludeTrailingPathDelimiter(const String& S) {
  return !S.empty() && S.back() == PathDelim ? S : S + PathDelim;
}

String ExcludeTrailingPathDelimiter(const String& S) {
  return !S.empty() && S.back() == PathDelim ? S.substr(0, S.size() - 1) : S;
}

String ExpandFileName(const String& FileName) {
  if (FileName.empty()) return String();
  // A relative name is placed under the current folder before folding. With the current folder
  // "/home/u", "x/../y" gives "/home/u/y".
  String path = FileName[0] == PathDelim ? FileName : IncludeTrailingPathDelimiter(GetCurrentDir()) + FileName;
  std::vector<String> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(PathDelim, start);
    if (end == String::npos) end = path.size();
    String part = path.substr(start, end - start);
    // A ".." above the root is dropped, so "/../a" gives "/a". Empty parts from repeated "/" and
    // "." parts are skipped.
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  String result;
  for (const String& part : parts) result += PathDelim + part;
  // When every part folds away, as for "/a/..", the root is left.
  if (result.empty()) return String(1, PathDelim);
  // A trailing "/" of the input is kept: "/a/b/" gives "/a/b/".
  if (FileName.back() == PathDelim) result += PathDelim;
  return result;
}

int AnsiCompareFileName(const String& S1, const String& S2) { return CompareStr(S1, S2); }

bool SameFileName(const String& S1, const String& S2) { return S1 == S2; }

bool FileExists(const String& FileName) {
  struct stat st {};
  return StatFollowing(FileName, st) && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const String& Directory) {
  struct stat st {};
  return StatFollowing(Directory, st) && S_ISDIR(st.st_mode);
}

String WhyNotRegularFile(const String& FileName) {
  struct stat st {};
  // With an empty name no stat ran and errno tells nothing, so ENOENT's message is given.
  if (!StatFollowing(FileName, st)) return std::system_category().message(FileName.empty() ? ENOENT : errno);
  return WhatItIs(st);
}

String WhyNotRegularFile(int Handle) {
  struct stat st {};
  if (fstat(Handle, &st) != 0) return std::system_category().message(errno);
  return WhatItIs(st);
}

int OpenRegularFile(const String& FileName, struct stat& Info) {
  const TFileCall Call(FileName);
  // O_NONBLOCK keeps the open of a pipe without a writer from waiting. An empty name is not opened
  // and is reported as ENOENT.
  const int Handle = FileName.empty() ? -1 : open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (Handle < 0) {
    if (FileName.empty()) errno = ENOENT;
    return -1;
  }
  // Only the open had to be kept from waiting: reads of a regular file wait for the disk as usual.
  int Error = 0;
  // A failed fstat keeps its errno. Something other than a regular file leaves Error 0, with Info
  // describing it. A regular file has O_NONBLOCK cleared and is returned.
  if (fstat(Handle, &Info) != 0) Error = errno;
  else if (!S_ISREG(Info.st_mode)) Error = 0;
  else if (fcntl(Handle, F_SETFL, fcntl(Handle, F_GETFL) & ~O_NONBLOCK) == 0) return Handle;
  else Error = errno;
  // Error is saved before close and set again afterwards, so close cannot overwrite it.
  close(Handle);
  errno = Error;
  return -1;
}

bool CreateDir(const String& Dir) {
  return !Dir.empty() && FileCall(Dir, [&] { return mkdir(Dir.c_str(), 0777); }) == 0;
}

void MkDir(const String& Dir) {
  if (CreateDir(Dir)) return;
  // CreateDir skips mkdir for an empty name, so errno was not set; ENOENT is reported for it.
  int error = Dir.empty() ? ENOENT : errno;
  throw EInOutError("Cannot create the folder \"" + Dir + "\": " + std::generic_category().message(error));
}

void CheckFolderEnterable(const String& Dir) {
  struct stat info {};
  int error = 0;
  const TFileCall Call(Dir);
  // The checks run in order and stop at the first failure: missing, not a folder, then no search
  // right (X_OK).
  if (Dir.empty()) error = ENOENT;
  else if (::stat(Dir.c_str(), &info) != 0) error = errno;
  else if (!S_ISDIR(info.st_mode)) error = ENOTDIR;
  else if (::access(Dir.c_str(), X_OK) != 0) error = errno;
  if (error != 0)
    throw EInOutError("Cannot enter the folder \"" + Dir + "\": " + std::generic_category().message(error));
}

bool ForceDirectories(const String& Dir) {
  String dir = Dir;
  while (dir.size() > 1 && dir.back() == PathDelim) dir.pop_back();
  // The trailing "/" were stripped above while a lone "/" was kept, so only "" fails here.
  if (dir.empty()) return false;
  if (DirectoryExists(dir)) return true;
  String parent = ExtractFileDir(dir);
  // The parent is made first, recursively. A name without "/" has the parent "" and is created
  // directly. CreateDir's result is ignored because the check below decides.
  if (!parent.empty() && parent != dir && !ForceDirectories(parent)) return false;
  CreateDir(dir);
  return DirectoryExists(dir);  // someone else may have created it meanwhile
}

bool DeleteFile(const String& FileName) {
  return !FileName.empty() && FileCall(FileName, [&] { return unlink(FileName.c_str()); }) == 0;
}

bool RenameFile(const String& OldName, const String& NewName) {
  // A rename must never replace an existing file silently.
  return !OldName.empty() && !NewName.empty() && RenameNoReplace(OldName, NewName);
}

Int64 FileSizeOf(const String& FileName) {
  TDirEntry entry;
  // StatEntry gives a folder Size 0.
  return GetDirEntry(FileName, entry) ? entry.Size : -1;
}

String GetCurrentDir() {
  String buffer(256, '\0');
  // getcwd fails with ERANGE when the buffer is too small; the buffer is then doubled and the call
  // retried. Any other error gives "".
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return String();
    buffer.resize(buffer.size() * 2);
  }
  // The buffer is cut at the terminating NUL to the path's length.
  buffer.resize(buffer.find('\0'));
  return buffer;
}

String GetEnvironmentVariable(const String& Name) {
  const char* value = std::getenv(Name.c_str());
  return value ? String(value) : String();
}

String GetHomeDir() {
  String home = GetEnvironmentVariable("HOME");
  if (home.empty()) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no bound, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    struct passwd pw {};
    struct passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
      home = found->pw_dir;
  }
  while (home.size() > 1 && home.back() == PathDelim) home.pop_back();
  return home;
}

String GetUserConfigDir() {
  const String config = GetEnvironmentVariable("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME counts; a relative or empty one falls back to the home
  // folder. "/" alone is returned as it is, and "/cfg/" becomes "/cfg".
  if (config.starts_with(PathDelim)) return config.size() > 1 ? ExcludeTrailingPathDelimiter(config) : config;
  return GetHomeDir() + "/.config";
}

bool DirectoryWritable(const String& Dir) {
  // AT_EACCESS checks with the effective IDs. Creating entries in a folder needs both W_OK and
  // X_OK.
  return DirectoryExists(Dir) && FileCall(Dir, [&] { return faccessat(AT_FDCWD, Dir.c_str(), W_OK | X_OK, AT_EACCESS); }) == 0;
}

String ExePath() {
  // The folder is found once, on the first call, by thread-safe static initialisation. The
  // override, read under the lock, wins whenever it is set.
  static const String folder = ExecutableFolder();
  std::lock_guard lock(ExePathLock);
  return ExePathOverride.empty() ? folder : ExePathOverride;
}

void OverrideExePath(const String& Dir) {
  std::lock_guard lock(ExePathLock);
  ExePathOverride = Dir.empty() ? Dir : IncludeTrailingPathDelimiter(Dir);
}

bool GetDirEntry(const String& FileName, TDirEntry& Entry) {
  const TFileCall Call(FileName);
  if (FileName.empty() || !StatEntry(AT_FDCWD, FileName.c_str(), Entry)) return false;
  // The trailing "/" is dropped first, so "a/b/" gives the name "b".
  Entry.Name = ExtractFileName(ExcludeTrailingPathDelimiter(FileName));
  return true;
}

std::vector<TDirEntry> ListDirectory(const String& Directory, int* Error,
                                     const std::function<bool(const String& Path)>& Answers) {
  const TFileCall Call(Directory);
  std::vector<TDirEntry> entries;
  if (Error) *Error = 0;
  // closedir closes the folder when dir leaves scope, on every return.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(Directory.c_str()), closedir);
  if (!dir) {
    if (Error) *Error = errno;
    return entries;
  }
  const String folder = IncludeTrailingPathDelimiter(Directory);
  while (dirent* d = readdir(dir.get())) {
    String name = d->d_name;
    if (name == "." || name == "..") continue;
    // Answers runs before any look-up of the entry, so an entry it refuses is never passed to
    // stat.
    if (Answers && !Answers(folder + name)) continue;
    // The look-up is relative to the open folder's descriptor, so it stays in the folder that was
    // opened even if Directory's path changes meanwhile.
    TDirEntry entry;
    entry.Name = name;
    // An entry that vanished between the listing and the look-up is left out.
    if (StatEntry(dirfd(dir.get()), d->d_name, entry)) entries.push_back(std::move(entry));
  }
  return entries;
}
