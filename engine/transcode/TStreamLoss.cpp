#include "engine/transcode/TStreamLoss.h"

#include <algorithm>

void TStreamLoss::Read(Int64 AFrom, Int64 ATo) { FRead.Add(AFrom, ATo); }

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
  // were packets, and packets that decoded to less than they hold.
  TTimeCoverage Damaged = FDamage;
  Damaged.Add(FReports);
  Damaged.Add(FLost);
  Damaged.Add(FRead.Without(ShownTime()));
  const TTimeCoverage Gaps = Expected.Gaps();
  TTimeCoverage Joined;
  for (const auto& [From, To] : Gaps.Stretches())
    if (Damaged.Near(From, To, Nearby)) Joined.Add(From, To);
  Expected.Add(Joined);
  return Expected;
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
