#pragma once
// The identity and state of a file on disk at one moment.
#include <sys/stat.h>

#include <cstddef>
#include <optional>

#include "platform/base/Types.h"

/// What a file on disk is at one moment (links followed): a file replaced, rewritten or touched since no
/// longer matches. Two stamps of one device and inode name the same file. A user-space or network file
/// system shows one share under another device number at each of its mounts, and one that numbers its
/// files itself (sshfs, unionfs-fuse) gives one file another inode number at each mount and each name: where
/// one of two stamps is on such a file system, what it keeps of a file decides instead (SameFile).
struct TFileStamp {
  dev_t Device { 0 };
  ino_t Inode { 0 };
  Int64 Size { -1 };
  Int64 Modified { 0 };  // nanoseconds
  /// The file is on a user-space or network file system (known only for a stamp taken by name or by
  /// descriptor).
  bool Shared { false };
  /// A digest of the first and last SampledBytes of a regular file, read when the stamp was taken by name or
  /// by descriptor; none for anything else, or when the file could not be read.
  std::optional<size_t> Sample;

  static constexpr Int64 SampledBytes = 4096;

  /// The same file in the same state (Shared and Sample aside, which a stamp taken from a stat cannot know).
  bool operator==(const TFileStamp& Other) const {
    return Device == Other.Device && Inode == Other.Inode && Size == Other.Size && Modified == Other.Modified;
  }
  /// Whether the two stamps cannot be told apart as files: one device and inode; or, where one of them is on
  /// a user-space or network file system, one size, one modification time to the second (what such a file
  /// system keeps of it) and one sample where both were read, else one inode number and time. A file that
  /// cannot be told from another this way is taken to be it: an output is never put in place of a file it
  /// cannot tell from its input.
  bool SameFile(const TFileStamp& Other) const;
  /// The stamp of FileName now; none when nothing of that name can be found.
  static std::optional<TFileStamp> Of(const String& FileName);
  /// The stamp of the file Descriptor has open; none when it cannot be asked.
  static std::optional<TFileStamp> OfOpen(int Descriptor);
  /// The stamp of the file Info describes.
  static TFileStamp Of(const struct stat& Info);
};
