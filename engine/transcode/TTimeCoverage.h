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
  /// Takes the stretch from AFrom up to ATo out of the stretches; an empty or reversed one takes nothing.
  void Remove(Int64 AFrom, Int64 ATo);
  /// The time the stretches cover together.
  Int64 Length() const;
  /// The time that both these stretches and AOther's cover.
  Int64 Overlap(const TTimeCoverage& AOther) const;

private:
  std::map<Int64, Int64> FStretches;  // start -> end, disjoint and apart
};
