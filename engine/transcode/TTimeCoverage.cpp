/*
 * Keeps covered time as a map of disjoint stretches, ordered by start. Add merges each new stretch
 * with any it overlaps or lies within Join of, so the map stays disjoint. Without, Gaps and Near
 * rely on that order, and Overlap walks two such maps side by side.
 */
#include "engine/transcode/TTimeCoverage.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

void TTimeCoverage::Add(Int64 AFrom, Int64 ATo) {
  if (ATo <= AFrom) return;
  // The stretches that overlap the new one or lie close to it are taken into it.
  auto First = FStretches.upper_bound(AFrom);
  // The stretch before AFrom joins when its end comes within Join of it. For example, 0–10000 and
  // a new 11500–20000 become 0–20000, since 10000 + 2000 ≥ 11500.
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
    // Advancing whichever stretch ends first meets every intersecting pair, because the
    // later-ending stretch may still overlap the other map's next one.
    if (Mine->second < Theirs->second) ++Mine;
    else ++Theirs;
  }
  return Total;
}

TTimeCoverage TTimeCoverage::Without(const TTimeCoverage& AOther) const {
  TTimeCoverage Result;
  for (const auto& [Start, To] : FStretches) {
    Int64 From = Start;
    // The other's stretches that reach into this one cut it, in order.
    auto Cut = AOther.FStretches.upper_bound(From);
    // Step back to the last cut starting at or before From, since it may reach past From; the loop
    // skips it if it ends too early.
    if (Cut != AOther.FStretches.begin()) --Cut;
    for (; Cut != AOther.FStretches.end() && Cut->first < To && From < To; ++Cut) {
      if (Cut->second <= From) continue;
      // The pieces go through Add, so those at most Join apart merge again, and a cut of Join or
      // less leaves no hole.
      Result.Add(From, Cut->first);
      From = std::max(From, Cut->second);
    }
    Result.Add(From, To);
  }
  return Result;
}

TTimeCoverage TTimeCoverage::Gaps() const {
  TTimeCoverage Result;
  for (auto Next = FStretches.begin(); Next != FStretches.end() && std::next(Next) != FStretches.end(); ++Next)
    Result.Add(Next->second, std::next(Next)->first);
  return Result;
}

bool TTimeCoverage::Near(Int64 AFrom, Int64 ATo, Int64 AMargin) const {
  // The first stretch that ends at or after the reach's start decides: the ones before end too early.
  const Int64 From = AFrom - AMargin;
  auto First = FStretches.upper_bound(From);
  if (First != FStretches.begin() && std::prev(First)->second >= From) return true;
  return First != FStretches.end() && First->first <= ATo + AMargin;
}
