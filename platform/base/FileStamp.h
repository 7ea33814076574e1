#pragma once
// The identity and state of a file on disk at one moment.
#include <sys/stat.h>

#include <optional>

#include "platform/base/Types.h"

/// What a file on disk is at one moment (links followed): a file replaced, rewritten or touched since no
/// longer matches. Two stamps of one device and inode name the same file.
struct TFileStamp {
  dev_t Device { 0 };
  ino_t Inode { 0 };
  Int64 Size { -1 };
  Int64 Modified { 0 };  // nanoseconds
  bool operator==(const TFileStamp&) const = default;
  bool SameFile(const TFileStamp& Other) const { return Device == Other.Device && Inode == Other.Inode; }
  /// The stamp of FileName now; none when nothing of that name can be found.
  static std::optional<TFileStamp> Of(const String& FileName);
  /// The stamp of the file Info describes.
  static TFileStamp Of(const struct stat& Info);
};
