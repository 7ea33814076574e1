#pragma once
// The files a skin ini names lie in the ini file's folder.
#include <cstdint>

#include "platform/base/Types.h"

/// The path of the picture file Name in a skin's Folder (which ends in "/"). Skins are downloaded from
/// anywhere, so a name that would lead out of the folder (absolute, or with a ".." part) is refused before
/// anything is opened, for reading and writing alike: Mode is how the file is to be opened (TFileStream's
/// modes), and the refusal is the error that stream raises, EFCreateError "Cannot create file ..." for
/// fmCreate and EFOpenError "Cannot open file ..." otherwise.
String SkinPicturePath(const String& Folder, const String& Name, uint16_t Mode);
