#include "app/jobs/WrittenOutputs.h"

#include <utility>
#include <vector>

namespace {

/// What AStamp holds once ready: the stamp read, or none; nothing when it was dropped unread.
template <typename TFuture>
std::optional<std::optional<TFileStamp>> ReadyStamp(const TFuture& AStamp) {
  try {
    return AStamp.get();
  } catch (const std::future_error&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<TFileStamp> TWrittenOutputs::TOwn::StampOf(const String& AFileName) const {
  const auto Deadline = std::chrono::steady_clock::now() + ReadBound;
  for (const TSlotFile* File = FFile.get(); File; File = File->Earlier.get()) {
    // Only the stamp of the name asked about is waited for: another name's, unread (its share may not
    // answer), leaves the job owning nothing here rather than holding the caller.
    const bool Named = File->FileName == AFileName;
    const auto Ready = Named ? File->Stamp.wait_until(Deadline) : File->Stamp.wait_for(std::chrono::seconds(0));
    if (Ready != std::future_status::ready) return std::nullopt;
    const auto Read = ReadyStamp(File->Stamp);
    if (!Read) return std::nullopt;
    if (!*Read) continue;
    if (!Named || TFileStamp::Of(AFileName) != **Read) return std::nullopt;
    return **Read;
  }
  return std::nullopt;
}

std::optional<TWrittenOutputs::TOwn> TWrittenOutputs::Own(int Slot) const {
  const auto Found = FOwn.find(Slot);
  if (Found == FOwn.end()) return std::nullopt;
  // Known without waiting: an end that left the slot's file to the one before, or never read it.
  for (const TSlotFile* File = Found->second.get(); File; File = File->Earlier.get()) {
    if (File->Stamp.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return TOwn(Found->second);
    const auto Read = ReadyStamp(File->Stamp);
    if (!Read) return std::nullopt;
    if (*Read) return TOwn(Found->second);
  }
  return std::nullopt;
}

void TWrittenOutputs::Writing(int Slot, const String& FileName, std::optional<TFileStamp> Before, bool WasOwn) {
  FNamed[Slot] = { FileName, std::move(Before), WasOwn };
}

void TWrittenOutputs::Published(int Slot, const String& FileName) {
  FNamed[Slot] = { FileName, std::nullopt, false, true };
  FWrote.insert(Slot);
}

std::function<void()> TWrittenOutputs::BatchEnded() {
  struct TRead {
    TNamed Named;
    std::shared_ptr<std::promise<std::optional<TFileStamp>>> Stamp;
  };
  std::vector<TRead> Reads;
  for (auto& [Slot, Named] : std::exchange(FNamed, {})) {
    auto Stamp = std::make_shared<std::promise<std::optional<TFileStamp>>>();
    auto& Own = FOwn[Slot];
    Own = std::make_shared<const TSlotFile>(TSlotFile { Named.FileName, Stamp->get_future().share(), Own });
    Reads.push_back({ std::move(Named), std::move(Stamp) });
  }
  return [Reads = std::move(Reads)] {
    for (const TRead& Read : Reads) {
      const std::optional<TFileStamp> Now = TFileStamp::Of(Read.Named.FileName);
      // A file its job never reached (the batch stopped before it) is as it was: still the user's, or still
      // the job's own.
      const TNamed& Output = Read.Named;
      Read.Stamp->set_value(Now && (Output.Published || Output.WasOwn || Now != Output.Before) ? Now : std::nullopt);
    }
  };
}

void TWrittenOutputs::Clear() {
  FOwn.clear();
  FNamed.clear();
  FWrote.clear();
}
