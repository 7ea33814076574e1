#pragma once
// A file system small enough for a test to fill, so that writes into it fail as on a full disk.
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/Types.h"

/// While it lives, a tmpfs of ABytes is mounted on the folder AFolder (made when missing), where every
/// process of the machine sees it; at the end it is unmounted and the folder removed. Mounting needs the
/// right to mount: without it nothing is mounted and Refusal() says why, for the test to skip.
class TSmallVolume {
public:
  TSmallVolume(const String& AFolder, Int64 ABytes) : FFolder(AFolder) {
    std::filesystem::create_directories(AFolder);
    const String Options = "size=" + std::to_string(ABytes);
    if (mount("zorvik-test", AFolder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, Options.c_str()) == 0)
      FMounted = true;
    else
      FRefusal = "a tmpfs cannot be mounted on " + AFolder + " (" + std::strerror(errno) +
                 "): the test needs the right to mount";
  }
  ~TSmallVolume() {
    if (FMounted) umount2(FFolder.c_str(), MNT_DETACH);
    std::error_code Ignored;
    std::filesystem::remove(FFolder, Ignored);
  }
  TSmallVolume(const TSmallVolume&) = delete;
  TSmallVolume& operator=(const TSmallVolume&) = delete;

  bool Mounted() const { return FMounted; }
  /// Why nothing was mounted; empty once mounted.
  const String& Refusal() const { return FRefusal; }
  const String& Folder() const { return FFolder; }
  /// Writes the file AName into the volume, as large as leaves ALeft bytes free, and answers its path.
  String Fill(const String& AName, Int64 ALeft) const {
    struct statvfs Info {};
    statvfs(FFolder.c_str(), &Info);
    const Int64 Free = Int64(Info.f_bavail) * Int64(Info.f_frsize);
    const String Path = FFolder + "/" + AName;
    std::ofstream(Path, std::ios::binary) << String(size_t(std::max<Int64>(Free - ALeft, 0)), 'k');
    return Path;
  }

private:
  String FFolder;
  String FRefusal;
  bool FMounted { false };
};
