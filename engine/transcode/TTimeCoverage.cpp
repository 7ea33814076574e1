#include "engine/transcode/TTimeCoverage.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

void TTimeCoverage::Add(Int64 AFrom, Int64 ATo) {
  if (ATo <= AFrom) return;
  // The stretches that overlap the new one or lie close to it are taken into it.
  auto First = FStretches.upper_bound(AFrom);
  if (First != FStretches.begin() && std::prev(First)->second + Join >= AFrom) --First;
  auto Last = First;
  while (Last != FStretches.end() && Last->first <= ATo + Join) {
    AFrom = std::min(AFrom, Last->first);
    ATo = std::max(ATo, Last->second);
    ++Last;
  }
  FStretches.erase(First, Last);
  FStretches.emplace(AFrom, ATo);
}

void TTimeCoverage::Add(const TTimeCoverage& AOther) {
  for (const auto& [From, To] : AOther.FStretches) Add(From, To);
}

void TTimeCoverage::Remove(Int64 AFrom, Int64 ATo) {
  if (ATo <= AFrom) return;
  auto First = FStretches.upper_bound(AFrom);
  if (First != FStretches.begin() && std::prev(First)->second > AFrom) --First;
  // What the stretches it touches hold before and after it stays.
  std::vector<std::pair<Int64, Int64>> Kept;
  auto Last = First;
  for (; Last != FStretches.end() && Last->first < ATo; ++Last) {
    if (Last->first < AFrom) Kept.emplace_back(Last->first, AFrom);
    if (Last->second > ATo) Kept.emplace_back(ATo, Last->second);
  }
  FStretches.erase(First, Last);
  FStretches.insert(Kept.begin(), Kept.end());
}

Int64 TTimeCoverage::Length() const {
  Int64 Total = 0;
  for (const auto& [From, To] : FStretches) Total += To - From;
  return Total;
}

Int64 TTimeCoverage::Overlap(const TTimeCoverage& AOther) const {
  Int64 Total = 0;
  auto Mine = FStretches.begin();
  auto Theirs = AOther.FStretches.begin();
  while (Mine != FStretches.end() && Theirs != AOther.FStretches.end()) {
    Total += std::max<Int64>(0, std::min(Mine->second, Theirs->second) - std::max(Mine->first, Theirs->first));
    if (Mine->second < Theirs->second) ++Mine;
    else ++Theirs;
  }
  return Total;
}
