#pragma once
// The identity and state of a file on disk at one moment.
#include <sys/stat.h>

#include <optional>

#include "platform/base/Types.h"

/// What a file on disk is at one moment (links followed): a file replaced, rewritten or touched since no
/// longer matches. Two stamps of one device and inode name the same file; so do two stamps of one inode,
/// size and modification time where one of them is on a user-space or network file system, which shows one
/// share under another device number at each of its mounts.
struct TFileStamp {
  dev_t Device { 0 };
  ino_t Inode { 0 };
  Int64 Size { -1 };
  Int64 Modified { 0 };  // nanoseconds
  /// The file is on a user-space or network file system (known only for a stamp taken by name).
  bool Shared { false };
  /// The same file in the same state (Shared aside, which a stamp taken from a descriptor cannot know).
  bool operator==(const TFileStamp& Other) const {
    return Device == Other.Device && Inode == Other.Inode && Size == Other.Size && Modified == Other.Modified;
  }
  bool SameFile(const TFileStamp& Other) const;
  /// The stamp of FileName now; none when nothing of that name can be found.
  static std::optional<TFileStamp> Of(const String& FileName);
  /// The stamp of the file Info describes.
  static TFileStamp Of(const struct stat& Info);
};
