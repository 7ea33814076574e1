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
/// root, that would take the folder and that either was a disk's root when this run last found Folder, or
/// lies outside the home folder, where the system mounts cards and shares. (A folder deleted from an
/// otherwise empty folder there reads so too: the user is told rather than results written where they may
/// hide.) The disk of a Folder that exists, or was made, is noted for later calls.
String MakeFolderOnItsDisk(const String& Folder);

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
