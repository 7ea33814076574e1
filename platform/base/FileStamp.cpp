#include "platform/base/FileStamp.h"

#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace {

constexpr unsigned long FuseMagic = 0x65735546;
constexpr unsigned long CifsMagic = 0xFF534D42;
constexpr unsigned long Smb2Magic = 0xFE534D42;
constexpr unsigned long CephMagic = 0x00C36400;
constexpr unsigned long V9fsMagic = 0x01021997;

/// Whether Info describes a user-space (FUSE) or network file system: one that the same share can be
/// mounted from several times, under a device number of its own each time.
bool IsSharedFileSystem(const struct statfs& Info) {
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

/// The digest of the first and last bytes of the regular file Descriptor has open to read, Size bytes long;
/// none when they cannot all be read.
std::optional<size_t> SampleOf(int Descriptor, Int64 Size) {
  const Int64 Part = std::min(Size, TFileStamp::SampledBytes);
  String Bytes(size_t(2 * Part), '\0');
  const auto ReadAt = [&](char* Into, Int64 Offset) {
    return FileCall([&] { return pread(Descriptor, Into, size_t(Part), off_t(Offset)); }) == ssize_t(Part);
  };
  if (!ReadAt(Bytes.data(), 0) || !ReadAt(Bytes.data() + Part, Size - Part)) return std::nullopt;
  return std::hash<std::string_view>()(Bytes);
}

/// The sample of the regular file FileName names, read when it is still the file Stamp describes.
std::optional<size_t> SampleOfName(const String& FileName, const TFileStamp& Stamp) {
  // Opened without waiting on a lock or a device (a file swapped for a pipe meanwhile), to read only.
  const int Descriptor = FileCall([&] { return open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
  if (Descriptor < 0) return std::nullopt;
  struct stat Opened {};
  std::optional<size_t> Sample;
  if (FileCall([&] { return fstat(Descriptor, &Opened); }) == 0 && TFileStamp::Of(Opened) == Stamp)
    Sample = SampleOf(Descriptor, Stamp.Size);
  close(Descriptor);
  return Sample;
}

}  // namespace

bool TFileStamp::SameFile(const TFileStamp& Other) const {
  if (Device == Other.Device && Inode == Other.Inode) return true;
  if (!Shared && !Other.Shared) return false;
  if (Sample && Other.Sample)
    return Size == Other.Size && Modified / 1000000000 == Other.Modified / 1000000000 && *Sample == *Other.Sample;
  return Inode == Other.Inode && Size == Other.Size && Modified == Other.Modified;
}

std::optional<TFileStamp> TFileStamp::Of(const String& FileName) {
  struct stat Info {};
  if (FileCall([&] { return stat(FileName.c_str(), &Info); }) != 0) return std::nullopt;
  TFileStamp Stamp = Of(Info);
  struct statfs Volume {};
  Stamp.Shared = FileCall([&] { return statfs(FileName.c_str(), &Volume); }) == 0 && IsSharedFileSystem(Volume);
  if (S_ISREG(Info.st_mode)) Stamp.Sample = SampleOfName(FileName, Stamp);
  return Stamp;
}

std::optional<TFileStamp> TFileStamp::OfOpen(int Descriptor) {
  struct stat Info {};
  if (FileCall([&] { return fstat(Descriptor, &Info); }) != 0) return std::nullopt;
  TFileStamp Stamp = Of(Info);
  struct statfs Volume {};
  Stamp.Shared = FileCall([&] { return fstatfs(Descriptor, &Volume); }) == 0 && IsSharedFileSystem(Volume);
  // A descriptor open only to write is read through a descriptor of its own on the same file.
  if (S_ISREG(Info.st_mode)) Stamp.Sample = SampleOfName(DescriptorFileName(Descriptor), Stamp);
  return Stamp;
}

TFileStamp TFileStamp::Of(const struct stat& Info) {
  return { Info.st_dev, Info.st_ino, Int64(Info.st_size), Int64(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec,
           false, std::nullopt };
}
