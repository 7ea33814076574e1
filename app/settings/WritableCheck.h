#pragma once
// Whether the program can write where the user's settings send it, with the cause in the user's words.
#include "platform/base/Types.h"

/// Makes Folder with its missing parents and answers why it could not, naming no folder but the one in
/// its way ("不是完整的路径", "<folder> 不是文件夹", "无法创建：..."); "" when Folder exists now.
String MakeFolder(const String& Folder);

/// Makes the missing Folder as MakeFolder does, but only where it lands on the disk it was on: where the
/// nearest folder of its path that exists is an empty mount point whose disk is gone (a card pulled, a share
/// not mounted), nothing is made beneath it on the disk that holds the mount point, and the answer is
/// "所在的磁盘似乎已不在（<mount point> 下没有挂载磁盘）". An empty mount point is an empty folder, no disk's
/// root, that would take the folder and that was a disk's root when this run last found a folder on it, or
/// that the settings name as the root of the disk their folder was on (NoteFormerDiskRoot); an empty folder
/// where no disk was is the user's own. The disk of a Folder that exists, or was made, is noted for later
/// calls.
String MakeFolderOnItsDisk(const String& Folder);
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
