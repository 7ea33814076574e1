#include "app/forms/TFolderFacts.h"

#include <sys/statvfs.h>

#include <map>
#include <utility>

#include "app/forms/TAsideWork.h"
#include "app/settings/WritableCheck.h"
#include "platform/base/FileUtils.h"

std::shared_ptr<TFolderFacts> TFolderFacts::Of(const String& AFolder) {
  static std::mutex Lock;
  static std::map<String, std::shared_ptr<TFolderFacts>> Folders;
  std::lock_guard Guard(Lock);
  std::shared_ptr<TFolderFacts>& Facts = Folders[AFolder];
  if (!Facts) Facts = std::make_shared<TFolderFacts>(AFolder);
  return Facts;
}

void TFolderFacts::Look(bool AMake) {
  {
    std::lock_guard Guard(FLock);
    FMakeAsked = FMakeAsked || AMake;
    if (FLooking) return;
    FLooking = true;
    FBegan = TClock::now();
  }
  TAsideWork([Self = shared_from_this()] {
    Self->LookWhileAsked();
    return TAsideWork::TLastPart();
  });
}

void TFolderFacts::LookWhileAsked() {
  for (;;) {
    bool Make;
    {
      std::lock_guard Guard(FLock);
      Make = std::exchange(FMakeAsked, false);
    }
    Reach(FFolder);
    TFacts Found;
    if (Make) Found.Refusal = MakeFolderForWriting(FFolder);
    Found.IsFolder = DirectoryExists(FFolder);
    if (Found.IsFolder) Found.DiskRoot = DiskRootOf(FFolder);
    if (Found.Refusal.empty()) Found.Names = TFolderNames::Of(FFolder);
    std::lock_guard Guard(FLock);
    FKnown = std::move(Found);
    FAnswered = true;
    if (!FMakeAsked) {
      FLooking = false;
      FLooked.notify_all();
      return;
    }
    FBegan = TClock::now();
  }
}

std::optional<TFolderFacts::TFacts> TFolderFacts::Current() {
  Look(false);
  std::unique_lock Guard(FLock);
  const auto Deadline = FBegan + (FAnswered ? Patience : FirstPatience);
  if (!FLooked.wait_until(Guard, Deadline, [this] { return !FLooking; })) return std::nullopt;
  return FKnown;
}

std::optional<TFolderFacts::TFacts> TFolderFacts::Known() {
  std::lock_guard Guard(FLock);
  return FAnswered ? std::optional(FKnown) : std::nullopt;
}

TFolderFacts::TFacts TFolderFacts::Await() {
  std::unique_lock Guard(FLock);
  FLooked.wait(Guard, [this] { return !FLooking; });
  return FKnown;
}

std::optional<TFolderFacts::TFacts> TFolderFacts::Await(std::chrono::milliseconds ABound) {
  std::unique_lock Guard(FLock);
  if (!FLooked.wait_for(Guard, ABound, [this] { return !FLooking; })) return std::nullopt;
  return FKnown;
}

// The kernel answers a folder's own attributes from its cache, but asks the disk or the share for its file
// system's figures.
void TFolderFacts::Reach(const String& AFolder) {
  struct statvfs FileSystem {};
  statvfs(AFolder.c_str(), &FileSystem);
}
