/*
 * Keeps opened contexts under a lock in a list searched by file name. Take hands one out only
 * while the file's stamp still matches. Whatever else is let go is closed off the calling thread,
 * except a changed file's context in Take.
 */
#include "engine/tasklist/TProbedInputs.h"

#include <algorithm>
#include <utility>

#include "engine/libav/MediaInput.h"
#include "engine/libav/UnicodeProtocol.h"
#include "engine/tasklist/FreeAside.h"

void TProbedInputs::Keep(const std::optional<TFileStamp>& AStamp, AVFormatContext* AContext) {
  if (AStamp && AContext->url) {
    std::lock_guard Guard(FLock);
    return FKept.push_back({ FFmpegToName(AContext->url), *AStamp, AContext });
  }
  FreeAside([AContext]() mutable { CloseMediaInput(&AContext); });
}

AVFormatContext* TProbedInputs::Take(const String& AFileName) {
  std::optional<TKept> Taken;
  {
    std::lock_guard Guard(FLock);
    const auto Kept = std::ranges::find(FKept, AFileName, &TKept::FileName);
    if (Kept == FKept.end()) return nullptr;
    // Copied and erased under the lock, so the stamp check below reads the disk with the lock
    // released.
    Taken = *Kept;
    FKept.erase(Kept);
  }
  if (TFileStamp::Of(AFileName) == Taken->Stamp) return Taken->Context;
  CloseMediaInput(&Taken->Context);
  return nullptr;
}

void TProbedInputs::Clear() {
  std::vector<TKept> Kept;
  {
    std::lock_guard Guard(FLock);
    Kept = std::exchange(FKept, {});
  }
  if (Kept.empty()) return;
  FreeAside([Kept = std::move(Kept)]() mutable {
    for (TKept& Closed : Kept) CloseMediaInput(&Closed.Context);
  });
}
