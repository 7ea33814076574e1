#include "app/snapshots/SnapshotNames.h"

#include "platform/base/FileUtils.h"

String SnapshotBaseName(const String& AFileName) { return ChangeFileExt(ExtractFileName(AFileName), ""); }

String SnapshotFileName(const String& AFolder, const String& ABaseName, const String& AExtension) {
  return AFolder + PathDelim + ABaseName + AExtension;
}

TPublishRule SnapshotNumbering() {
  TPublishRule Rule;
  Rule.FirstNumber = 1;
  return Rule;
}
