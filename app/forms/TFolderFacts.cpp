#include "app/forms/TFolderFacts.h"

#include <sys/statvfs.h>

#include <map>
#include <utility>

#include "app/forms/TAsideWork.h"
#include "app/settings/WritableCheck.h"
#include "platform/base/BriefWait.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/MainThread.h"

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
      FLookThread = GetCurrentThreadId();
    }
    TFacts Found = LookOnce(Make);
    std::lock_guard Guard(FLock);
    FKnown = std::move(Found);
    FAnswered = true;
    if (!FMakeAsked) {
      FLooking = false;
      FLookThread = 0;
      FLooked.notify_all();
      WakeWaiters();
      return;
    }
  }
}

// Every call of the look is marked with the folder, so that whoever asks what a thread waits on hears it.
TFolderFacts::TFacts TFolderFacts::LookOnce(bool AMake) const {
  const TFileCall Call(FFolder);
  Reach(FFolder);
  TFacts Found;
  if (AMake) Found.Refusal = MakeFolderForWriting(FFolder);
  Found.IsFolder = DirectoryExists(FFolder);
  if (Found.IsFolder) Found.DiskRoot = DiskRootOf(FFolder);
  if (Found.Refusal.empty()) Found.Names = TFolderNames::Of(FFolder);
  return Found;
}

// A look the file system has held for a while already is not waited for again: the brief wait counts from
// the beginning of the call that holds it.
std::optional<TFolderFacts::TFacts> TFolderFacts::Current() {
  Look(false);
  Cardinal Thread;
  {
    std::lock_guard Guard(FLock);
    Thread = FLookThread;
  }
  const std::optional<TFileWait> Held = Thread ? FileWaitOf(Thread) : std::nullopt;
  const bool Looked = WaitBriefly(
    [this] {
      std::lock_guard Guard(FLock);
      return !FLooking;
    },
    Held ? Held->Since : std::chrono::steady_clock::now());
  if (!Looked) return std::nullopt;
  std::lock_guard Guard(FLock);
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

// A look that takes long through many calls a slow share answers is waited for to its end.
std::optional<TFolderFacts::TFacts> TFolderFacts::Await(std::chrono::milliseconds APatience) {
  using TClock = std::chrono::steady_clock;
  std::unique_lock Guard(FLock);
  for (;;) {
    if (!FLooking) return FKnown;
    const std::optional<TFileWait> Held = FLookThread ? FileWaitOf(FLookThread) : std::nullopt;
    if (Held && Held->Waited >= APatience) return std::nullopt;
    // A call beginning after this look cannot have waited APatience before the next one.
    FLooked.wait_until(Guard, (Held ? Held->Since : TClock::now()) + APatience);
  }
}

// The kernel answers a folder's own attributes from its cache, but asks the disk or the share for its file
// system's figures.
void TFolderFacts::Reach(const String& AFolder) {
  struct statvfs FileSystem {};
  statvfs(AFolder.c_str(), &FileSystem);
}
