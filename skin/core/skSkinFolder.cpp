/*
 * Builds a picture path from a skin folder and a name, and throws the file-stream error that
 * matches the open mode when the name is absolute or has a ".." part.
 */
#include "skin/core/skSkinFolder.h"

#include "platform/base/Exception.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TFileStream.h"

namespace {

bool LeavesFolder(const String& Name) {
  if (!Name.empty() && Name[0] == '/') return true;
  for (size_t start = 0; start <= Name.size();) {
    size_t end = Name.find('/', start);
    if (end == String::npos) end = Name.size();
    // Parts are compared whole: in "a/../b" the second part matches, while "..x" or "x.." does
    // not.
    if (Name.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

String SkinPicturePath(const String& Folder, const String& Name, uint16_t Mode) {
  const String path = Folder + Name;
  if (!LeavesFolder(Name)) return path;
  constexpr const char* Why = "\"%s\". The name leads out of the skin's folder";
  if ((Mode & fmCreate) == fmCreate) throw EFCreateError(Format(String("Cannot create file ") + Why, path));
  throw EFOpenError(Format(String("Cannot open file ") + Why, path));
}
