#pragma once
// Whether the program can write where the user's settings send it, with the cause in the user's words.
#include "platform/base/Types.h"

/// Makes Folder with its missing parents and answers why files cannot be written into it, naming no
/// folder but the one in its way ("没有写入权限", "所在的文件系统只读", "无法创建：...", ...); "" when they can.
String WhyFolderUnusable(const String& Folder);

/// Why File (which may not exist yet) cannot be written: its folder's cause, the file's own refusal, or,
/// when the modes allow it, "写入失败（磁盘可能已满）"; never "".
String WhyFileUnwritable(const String& File);
