#include "platform/base/FileStamp.h"

#include "platform/base/FileCalls.h"
#include <linux/magic.h>
#include <sys/statfs.h>

namespace {

constexpr unsigned long FuseMagic = 0x65735546;
constexpr unsigned long CifsMagic = 0xFF534D42;
constexpr unsigned long Smb2Magic = 0xFE534D42;
constexpr unsigned long CephMagic = 0x00C36400;
constexpr unsigned long V9fsMagic = 0x01021997;

/// Whether the file system holding FileName is a user-space (FUSE) or network one: one that the same share
/// can be mounted from several times, under a device number of its own each time.
bool OnSharedFileSystem(const String& FileName) {
  struct statfs Info {};
  if (FileCall([&] { return statfs(FileName.c_str(), &Info); }) != 0) return false;
  switch (static_cast<unsigned long>(Info.f_type)) {
  case FuseMagic:
  case NFS_SUPER_MAGIC:
  case CifsMagic:
  case Smb2Magic:
  case SMB_SUPER_MAGIC:
  case CODA_SUPER_MAGIC:
  case AFS_SUPER_MAGIC:
  case CephMagic:
  case V9fsMagic:
    return true;
  default:
    return false;
  }
}

}  // namespace

bool TFileStamp::SameFile(const TFileStamp& Other) const {
  if (Inode != Other.Inode) return false;
  if (Device == Other.Device) return true;
  return (Shared || Other.Shared) && Size == Other.Size && Modified == Other.Modified;
}

std::optional<TFileStamp> TFileStamp::Of(const String& FileName) {
  struct stat Info {};
  if (FileCall([&] { return stat(FileName.c_str(), &Info); }) != 0) return std::nullopt;
  TFileStamp Stamp = Of(Info);
  Stamp.Shared = OnSharedFileSystem(FileName);
  return Stamp;
}

TFileStamp TFileStamp::Of(const struct stat& Info) {
  return { Info.st_dev, Info.st_ino, Int64(Info.st_size), Int64(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec };
}

