#pragma once
// The mounted file systems the namespace shows under Computer, in place of drives.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

/// A mounted file system shown under Computer.
struct TVolume {
  String MountPoint;        // absolute path
  String FileSystem;        // the type it is mounted as: ext4, vfat, nfs, ...
  String Source;            // the mounted device or remote source
  String Label;             // "" when none is known
  bool Removable { false }; // mounted under /media or /run/media
  bool CaseInsensitive { false }; // FAT, exFAT or NTFS: names that differ only in case are one
};

/// The volumes of a mount table in the kernel's mountinfo format: the root "/" first (always, whatever
/// the table holds), then, ordered by mount point, every mount of a real file system wherever it is
/// mounted; pseudo file systems (proc, sysfs, tmpfs, cgroup, ...) are left out. A mount point mounted
/// over keeps its latest mount. Labels are not filled in.
std::vector<TVolume> ParseMountInfo(std::string_view Text);
/// The volumes of this system now (/proc/self/mountinfo) whose mount point is a folder this user can
/// enter and read (the root always), with labels from /dev/disk/by-label. Mount points are probed off the
/// calling thread (TMountProbes::Shared): a volume that has not answered within its short bound is left
/// out, and the call returns without waiting for it; once it answers it is listed again.
std::vector<TVolume> ReadVolumes();
/// Whether Path may be asked about by a caller that must not wait: false when the system's look at Path
/// would reach a volume whose probe (as for ReadVolumes) has not answered within the bound, mounted at
/// Path or at a folder above it, or at any place a link on the way leads to (links leading to links
/// included, Path's own last part too). The path is walked as the system walks it, each part looked at
/// only once the volumes holding it answered; where that look stops (nothing there), so does the walk.
/// A mount point that answered that it is no folder to list still answers. A relative Path is taken from
/// the current folder. An answer is kept for a quarter of a second, until the mount table changes: views
/// ask about every item they draw.
bool PathAnswers(const String& Path);
/// How the look at a path stands for a caller that must not wait (see PathAnswers).
enum class TPathState {
  Answers,  // it may be asked about now
  Looking,  // a volume on the way has not answered yet, and has not waited long enough to be called silent
  Silent,   // a volume on the way has not answered for TMountProbes::SharedSilence
};
/// PathAnswers of Path, telling a volume still looked at from one that does not answer.
TPathState PathState(const String& Path);
/// Where the folder Folder leads, links followed, when it answers (PathAnswers); none when it does not,
/// or when the system's look at it stops short. A listing asks about its entries from there.
std::optional<String> AnsweringPlace(const String& Folder);
/// PathAnswers of the entry Name of the folder at Place (from AnsweringPlace): only Name itself, and where
/// it leads, is looked at, however long ago Place was found.
bool EntryAnswers(const String& Place, const String& Name);
/// The mount points at Folder or below it (absolute and folded) whose volume has not answered its probe
/// within the bound (looked at still, or silent): a walk through Folder's tree would wait on each.
std::vector<String> SilentMountsIn(const String& Folder);
/// Makes ReadVolumes and PathAnswers read Text, a mount table in the mountinfo format,
/// instead of this system's, so tests can mount a file system of any type on a folder of their own; ""
/// goes back to this system's table.
void OverrideMountTable(const String& Text);
/// True for the file systems whose names compare without case (FAT, exFAT, NTFS).
bool IsCaseInsensitiveFileSystem(std::string_view FileSystem);
/// Of Volumes, the one whose mount point is Path or the longest folder above it; Path is absolute and
/// folded (no "." or ".." parts, no repeated or trailing "/"). Null when none holds it.
const TVolume* VolumeOfPath(const std::vector<TVolume>& Volumes, std::string_view Path);
/// True for paths under /media or /run/media, where removable media are mounted.
bool IsRemovablePath(std::string_view Path);
/// How a volume shows: "File System" for "/", else its label (or the last part of its mount point)
/// followed by " (" + mount point + ")".
String VolumeDisplayName(const TVolume& Volume);
