#include "engine/tasklist/TProbedInputs.h"

#include <algorithm>

#include "engine/libav/MediaInput.h"
#include "engine/libav/UnicodeProtocol.h"

void TProbedInputs::Keep(const std::optional<TFileStamp>& AStamp, AVFormatContext* AContext) {
  if (AStamp && AContext->url) return FKept.push_back({ FFmpegToName(AContext->url), *AStamp, AContext });
  CloseMediaInput(&AContext);
}

AVFormatContext* TProbedInputs::Take(const String& AFileName) {
  const auto Kept = std::ranges::find(FKept, AFileName, &TKept::FileName);
  if (Kept == FKept.end()) return nullptr;
  AVFormatContext* Context = Kept->Context;
  const bool Unchanged = TFileStamp::Of(AFileName) == Kept->Stamp;
  FKept.erase(Kept);
  if (Unchanged) return Context;
  CloseMediaInput(&Context);
  return nullptr;
}

void TProbedInputs::Clear() {
  for (TKept& Kept : FKept) CloseMediaInput(&Kept.Context);
  FKept.clear();
}
