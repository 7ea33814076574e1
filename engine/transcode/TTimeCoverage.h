#pragma once
// A set of stretches of a stream's time line, kept merged, and how much of it another set covers.
#include <map>

#include "platform/base/Types.h"

/// Stretches of time (µs), each from its start up to its end; stretches that overlap or lie less than Join
/// apart merge, the gap between them covered.
class TTimeCoverage {
public:
  /// Frames that follow each other, their times rounded to a millisecond, leave gaps of that much between them.
  static constexpr Int64 Join = 2000;

  /// Adds the stretch from AFrom up to ATo; an empty or reversed one adds nothing.
  void Add(Int64 AFrom, Int64 ATo);
  /// Adds every stretch of AOther.
  void Add(const TTimeCoverage& AOther);
  /// The time the stretches cover together.
  Int64 Length() const;
  /// The time that both these stretches and AOther's cover.
  Int64 Overlap(const TTimeCoverage& AOther) const;
  /// The parts of these stretches that AOther does not cover.
  TTimeCoverage Without(const TTimeCoverage& AOther) const;
  /// The stretches between these, from the end of each to the start of the next.
  TTimeCoverage Gaps() const;
  /// Whether a stretch reaches within AMargin of the stretch from AFrom up to ATo.
  bool Near(Int64 AFrom, Int64 ATo, Int64 AMargin) const;
  /// Each stretch, its start mapped to its end, in order.
  const std::map<Int64, Int64>& Stretches() const { return FStretches; }

private:
  std::map<Int64, Int64> FStretches;  // start -> end, disjoint and apart
};
