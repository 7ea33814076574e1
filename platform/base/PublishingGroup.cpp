/*
 * Tracks which member of a group holds each file name, so that no two members hold one name. A
 * name is keyed by its folder part plus the folder rules' key of its name part. Under
 * case-insensitive rules, "Out/A.txt" and "Out/a.TXT" therefore collide.
 */
#include "platform/base/PublishingGroup.h"

#include "platform/base/FileUtils.h"

int TPublishingGroup::Join(const String& FinalName) {
  const String NameKey = Key(FinalName);
  std::lock_guard Guard(FLock);
  FHolders.emplace(NameKey, FMembers);
  // Members are numbered 0, 1, 2 in the order they join. Join records the final name without
  // checking other holders.
  return FMembers++;
}

TPublishingGroup::THold TPublishingGroup::Hold(const String& FileName, int Member) {
  const String NameKey = Key(FileName);
  std::lock_guard Guard(FLock);
  const auto [First, Last] = FHolders.equal_range(NameKey);
  bool Held = false;
  for (auto Holder = First; Holder != Last; ++Holder) {
    if (Holder->second != Member) return THold::Refused;
    Held = true;
  }
  if (Held) return THold::Already;
  FHolders.emplace(NameKey, Member);
  return THold::New;
}

void TPublishingGroup::Release(const String& FileName, int Member) {
  const String NameKey = Key(FileName);
  std::lock_guard Guard(FLock);
  const auto [First, Last] = FHolders.equal_range(NameKey);
  for (auto Holder = First; Holder != Last; ++Holder)
    if (Holder->second == Member) {
      FHolders.erase(Holder);
      return;
    }
}

String TPublishingGroup::Key(const String& FileName) const {
  return ExtractFilePath(FileName) + FNames.Key(ExtractFileName(FileName));
}
