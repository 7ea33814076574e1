#include "app/jobs/WrittenOutputs.h"

std::optional<TFileStamp> TWrittenOutputs::OwnStamp(int Slot, const String& FileName) const {
  const auto Own = FOwn.find(Slot);
  if (Own == FOwn.end() || Own->second.FileName != FileName || TFileStamp::Of(FileName) != Own->second.Stamp)
    return std::nullopt;
  return Own->second.Stamp;
}

void TWrittenOutputs::Writing(int Slot, const String& FileName) {
  FNamed[Slot] = { FileName, TFileStamp::Of(FileName), IsOwn(Slot, FileName) };
}

void TWrittenOutputs::Published(int Slot, const String& FileName) {
  FNamed[Slot] = { FileName, std::nullopt, false, true };
  FWrote.insert(Slot);
}

void TWrittenOutputs::BatchEnded() {
  for (const auto& [Slot, Named] : FNamed) {
    const std::optional<TFileStamp> Now = TFileStamp::Of(Named.FileName);
    // A file its job never reached (the batch stopped before it) is as it was: still the user's, or still
    // the job's own.
    if (Now && (Named.Published || Named.WasOwn || Now != Named.Before)) FOwn[Slot] = { Named.FileName, *Now };
  }
  FNamed.clear();
}

void TWrittenOutputs::Clear() {
  FOwn.clear();
  FNamed.clear();
  FWrote.clear();
}
