#include "app/jobs/WrittenOutputs.h"

std::optional<TFileStamp> TWrittenOutputs::TOwn::StampOf(const String& AFileName) const {
  if (AFileName != FileName || TFileStamp::Of(AFileName) != Stamp) return std::nullopt;
  return Stamp;
}

std::optional<TWrittenOutputs::TOwn> TWrittenOutputs::Own(int Slot) const {
  const auto Found = FOwn.find(Slot);
  if (Found == FOwn.end()) return std::nullopt;
  return Found->second;
}

void TWrittenOutputs::Writing(int Slot, const String& FileName, std::optional<TFileStamp> Before, bool WasOwn) {
  FNamed[Slot] = { FileName, std::move(Before), WasOwn };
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
