/*
 * Builds snapshot names: the base is the file name without its last extension, and the full name
 * joins folder and base with the characters the folder refuses replaced, numbered from 1.
 */
#include "app/snapshots/SnapshotNames.h"

#include "platform/base/FileUtils.h"
#include "platform/base/FolderNames.h"

String SnapshotBaseName(const String& AFileName) { return ChangeFileExt(ExtractFileName(AFileName), ""); }

String SnapshotFileName(const String& AFolder, const String& ABaseName, const String& AExtension) {
  return AFolder + PathDelim + TFolderNames::Of(AFolder).Accepted(ABaseName + AExtension);
}

TPublishRule SnapshotNumbering() {
  TPublishRule Rule;
  Rule.FirstNumber = 1;
  return Rule;
}
