#include "engine/transcode/TStreamLoss.h"

#include <algorithm>

void TStreamLoss::Read(Int64 AFrom, Int64 ATo, Int64 ABytes) {
  FRead.Add(AFrom, ATo);
  FPackets.emplace_back(ATo, ABytes);
  FBytes += ABytes;
}

void TStreamLoss::Lose(Int64 AFrom, Int64 ATo) { FLost.Add(AFrom, ATo); }

void TStreamLoss::Damage(Int64 ATime) { FDamage.Add(ATime, ATime + 1); }

void TStreamLoss::Report(Int64 AFrom, Int64 ATo) { FReports.Add(AFrom, std::max(ATo, AFrom + 1)); }

void TStreamLoss::Decoded(Int64 AFrom, Int64 ATo) { FDecoded.Add(AFrom, ATo); }

void TStreamLoss::DropFrame(Int64 AFrom, Int64 ATo) {
  FDropped.Add(AFrom, ATo);
  Damage(AFrom);
}

TTimeCoverage TStreamLoss::ShownTime() const { return FDecoded.Without(FDropped); }

TTimeCoverage TStreamLoss::ExpectedTime() const {
  TTimeCoverage Expected = FRead;
  Expected.Add(FLost);
  // Where something was damaged: reported damage, the decoder's word of trouble, stretches lost before they
  // were packets, and packets that decoded to less than they hold: less time than they take, or one frame of
  // the data of the many frames the stretch after them lacks.
  TTimeCoverage Damaged = FDamage;
  Damaged.Add(FReports);
  Damaged.Add(FLost);
  Damaged.Add(FRead.Without(ShownTime()));
  const TTimeCoverage Gaps = Expected.Gaps();
  TTimeCoverage Joined;
  std::vector<std::pair<Int64, Int64>> ByEnd;
  for (const auto& [From, To] : Gaps.Stretches())
    if (Damaged.Near(From, To, Nearby) || HoldsFramesOf(From, To, ByEnd)) Joined.Add(From, To);
  Expected.Add(Joined);
  return Expected;
}

bool TStreamLoss::HoldsFramesOf(Int64 AFrom, Int64 ATo, std::vector<std::pair<Int64, Int64>>& AByEnd) const {
  if (FPackets.empty() || FBytes <= 0) return false;
  // The stream's pace and its frames' size are those of all its packets, a joined one among them: a stream
  // that lost most of its frames into one packet still has the pace of the rest.
  const auto& Read = FRead.Stretches();
  const double Count = double(FPackets.size());
  const double Pace = double(Read.rbegin()->second - Read.begin()->first) / Count;
  if (Pace <= 0) return false;
  const double Frames = double(ATo - AFrom) / Pace;
  if (Frames < ManyFrames) return false;
  if (AByEnd.empty()) {
    AByEnd = FPackets;
    std::ranges::sort(AByEnd);
  }
  Int64 Bytes = 0;
  for (auto Packet = std::ranges::lower_bound(AByEnd, std::pair { AFrom - Nearby, Int64(0) }); Packet != AByEnd.end() && Packet->first <= AFrom; ++Packet)
    Bytes = std::max(Bytes, Packet->second);
  return double(Bytes) / (double(FBytes) / Count) >= Frames / 2;
}

bool TStreamLoss::AnyShown() const { return ShownTime().Length() > 0; }

Int64 TStreamLoss::Expected() const { return ExpectedTime().Length(); }

Int64 TStreamLoss::Lost() const {
  const TTimeCoverage Expected = ExpectedTime();
  return Expected.Length() - Expected.Overlap(ShownTime());
}

bool TStreamLoss::Damaged() const {
  return FDamage.Length() > 0 || FLost.Length() > 0 || ExpectedTime().Length() > FRead.Length();
}
