#include "app/jobs/WrittenOutputs.h"

#include <memory>
#include <utility>

TWrittenOutputs::TOwnMap TWrittenOutputs::FilesOf(const TOwnFiles& AFiles) {
  try {
    return AFiles.get();
  } catch (const std::future_error&) {
    return {};
  }
}

std::optional<TFileStamp> TWrittenOutputs::TOwn::StampOf(const String& AFileName) const {
  const auto Files = FilesOf(FFiles);
  const auto Found = Files.find(FSlot);
  if (Found == Files.end() || AFileName != Found->second.FileName || TFileStamp::Of(AFileName) != Found->second.Stamp)
    return std::nullopt;
  return Found->second.Stamp;
}

TWrittenOutputs::TWrittenOutputs() { Clear(); }

std::optional<TWrittenOutputs::TOwn> TWrittenOutputs::Own(int Slot) const {
  const bool Known = FOwn.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  if (Known && !FilesOf(FOwn).contains(Slot)) return std::nullopt;
  return TOwn(Slot, FOwn);
}

void TWrittenOutputs::Writing(int Slot, const String& FileName, std::optional<TFileStamp> Before, bool WasOwn) {
  FNamed[Slot] = { FileName, std::move(Before), WasOwn };
}

void TWrittenOutputs::Published(int Slot, const String& FileName) {
  FNamed[Slot] = { FileName, std::nullopt, false, true };
  FWrote.insert(Slot);
}

std::function<void()> TWrittenOutputs::BatchEnded() {
  auto Stamps = std::make_shared<std::promise<TOwnMap>>();
  // The batches' ends are read in turn: each starts from what the one before left owned.
  TOwnFiles Earlier = std::exchange(FOwn, Stamps->get_future().share());
  return [Stamps, Earlier = std::move(Earlier), Named = std::exchange(FNamed, {})] {
    TOwnMap Own = FilesOf(Earlier);
    for (const auto& [Slot, Output] : Named) {
      const std::optional<TFileStamp> Now = TFileStamp::Of(Output.FileName);
      // A file its job never reached (the batch stopped before it) is as it was: still the user's, or still
      // the job's own.
      if (Now && (Output.Published || Output.WasOwn || Now != Output.Before)) Own[Slot] = { Output.FileName, *Now };
    }
    Stamps->set_value(std::move(Own));
  };
}

void TWrittenOutputs::Clear() {
  std::promise<TOwnMap> Nothing;
  Nothing.set_value({});
  FOwn = Nothing.get_future().share();
  FNamed.clear();
  FWrote.clear();
}
