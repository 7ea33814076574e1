#pragma once
// Whether the program can write where the user's settings send it, with the cause in the user's words.
#include "platform/base/Types.h"

/// Makes Folder with its missing parents and answers why it could not, naming no folder but the one in
/// its way ("不是完整的路径", "<folder> 不是文件夹", "无法创建：..."); "" when Folder exists now.
String MakeFolder(const String& Folder);

/// Makes the missing Folder as MakeFolder does, but only where it lands on the disk it was on: where its
/// disk is gone (WhyDiskGone), nothing is made on the disk that holds the mount point and the answer says
/// so. The disk of a Folder that exists, or was made, is noted for later calls.
String MakeFolderOnItsDisk(const String& Folder);
/// Why the missing absolute Folder would be made on another disk than its own, where the results would hide
/// beneath a mount point once the disk is back: "所在的磁盘似乎已不在（<mount point> 下没有挂载磁盘）"; "" when
/// it would not. Its disk is gone where the path leads through the root of a disk that is not mounted now:
/// - a root this run found a folder on, or the settings remember (NoteFormerDiskRoot), that is missing, or
///   is the nearest folder of the path that exists and is an empty folder, no disk's root, that takes
///   folders;
/// - where the system mounts the disks that come and go: /media/<user>/<label>, /media/<label> and
///   /run/media/<user>/<label> that are missing or empty, no disk's root; /mnt/<name> or /mnt itself when
///   it is the nearest folder that exists and empty, no disk's root (a missing one may never have been a
///   mount point).
/// An empty folder elsewhere, or one holding files, is the user's own.
String WhyDiskGone(const String& Folder);
/// Makes WhyDiskGone take the places where the system mounts disks (/media, /run/media, /mnt) under the
/// folder Root, so tests can place them; "" goes back to the system's own.
void OverrideMountPlacesRoot(const String& Root);
/// The root of the mounted disk that holds the existing folder Folder: the nearest folder of its path on
/// another disk than its parent, or "/".
String DiskRootOf(const String& Folder);
/// Root was the root of a mounted disk (as the settings remember where their folder was): once it is an
/// empty folder, its disk is gone. "/" notes nothing.
void NoteFormerDiskRoot(const String& Root);

/// Why files cannot be written into Folder, which this does not make: "不是完整的路径", "文件夹不存在",
/// "<folder> 不是文件夹", or the existing folder's refusal ("没有写入权限", "所在的文件系统只读", ...); ""
/// when they can.
String WhyFolderUnwritable(const String& Folder);

/// Makes Folder where it is missing, on its own disk only (MakeFolderOnItsDisk), and answers why files
/// cannot be written into it (WhyFolderUnwritable); "" when they can.
String MakeFolderForWriting(const String& Folder);

/// Why File (which may not exist yet) cannot be written: its folder's cause (the folder made first where it
/// can be), the file's own refusal, or, when the modes allow it, "写入失败（磁盘可能已满）"; never "".
String WhyFileUnwritable(const String& File);
/// Why a write of File failed with the system's reason Error (an errno value), in the user's words; where
/// there is none (0), WhyFileUnwritable's finding.
String WhyWriteFailed(const String& File, int Error);
