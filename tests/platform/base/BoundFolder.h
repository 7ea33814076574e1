#pragma once
// One folder seen through a second mount, as two computers see one network folder: through bindfs, a
// user-space file system, whose locks are granted per mount.
#include <sys/mount.h>

#include <filesystem>

#include "platform/base/Types.h"
#include "tests/platform/base/RunQuietly.h"

/// While it lives, the folder ASource is mounted again on AFolder (made when missing) through bindfs; at
/// the end it is unmounted and AFolder removed. Mounting needs bindfs installed and the right to mount:
/// without them nothing is mounted and Refusal() says why, for the test to skip.
class TBoundFolder {
public:
  TBoundFolder(const String& ASource, const String& AFolder) : FFolder(AFolder) {
    std::filesystem::create_directories(AFolder);
    FMounted = RunQuietly({ "bindfs", ASource, AFolder });
    if (!FMounted) FRefusal = "bindfs cannot mount " + ASource + " again: it needs bindfs, /dev/fuse and the right to mount";
  }
  ~TBoundFolder() {
    if (FMounted) umount2(FFolder.c_str(), MNT_DETACH);
    std::error_code Ignored;
    std::filesystem::remove(FFolder, Ignored);
  }
  TBoundFolder(const TBoundFolder&) = delete;
  TBoundFolder& operator=(const TBoundFolder&) = delete;

  bool Mounted() const { return FMounted; }
  /// Why nothing was mounted; empty once mounted.
  const String& Refusal() const { return FRefusal; }
  const String& Folder() const { return FFolder; }

private:
  String FFolder;
  String FRefusal;
  bool FMounted { false };
};
