// Stretches of a stream's time kept merged, and how much of them another set covers.
#include <gtest/gtest.h>

#include "engine/transcode/TTimeCoverage.h"

namespace {

constexpr Int64 Ms = 1000;

TEST(TimeCoverageTest, StretchesMergeWhereTheyOverlapOrNearlyTouch) {
  TTimeCoverage Time;
  Time.Add(0, 40 * Ms);
  Time.Add(41 * Ms, 80 * Ms);    // a millisecond of rounding between frames
  Time.Add(200 * Ms, 300 * Ms);  // after a pause
  Time.Add(250 * Ms, 260 * Ms);  // inside
  Time.Add(10 * Ms, 5 * Ms);     // reversed: nothing
  EXPECT_EQ(Time.Length(), 80 * Ms + 100 * Ms);
  Time.Add(60 * Ms, 210 * Ms);   // bridges both
  EXPECT_EQ(Time.Length(), 300 * Ms);
}

TEST(TimeCoverageTest, OverlapIsTheTimeBothCoverAndAddingCoversEither) {
  TTimeCoverage Held;
  Held.Add(0, 100 * Ms);
  Held.Add(500 * Ms, 1000 * Ms);
  TTimeCoverage Decoded;
  Decoded.Add(50 * Ms, 600 * Ms);
  Decoded.Add(900 * Ms, 1200 * Ms);
  EXPECT_EQ(Held.Overlap(Decoded), 50 * Ms + 100 * Ms + 100 * Ms);
  EXPECT_EQ(Decoded.Overlap(Held), Held.Overlap(Decoded));
  EXPECT_EQ(Held.Overlap(TTimeCoverage()), 0);
  Held.Add(Decoded);
  EXPECT_EQ(Held.Length(), 1200 * Ms);
}

TEST(TimeCoverageTest, RemovingTakesOutOnlyWhatItSpans) {
  TTimeCoverage Time;
  Time.Add(0, 100 * Ms);
  Time.Add(200 * Ms, 300 * Ms);
  Time.Remove(40 * Ms, 60 * Ms);    // splits a stretch
  EXPECT_EQ(Time.Length(), 180 * Ms);
  Time.Remove(90 * Ms, 210 * Ms);   // the ends of two stretches and the pause between
  EXPECT_EQ(Time.Length(), 160 * Ms);
  Time.Remove(120 * Ms, 150 * Ms);  // a pause: nothing
  Time.Remove(20 * Ms, 10 * Ms);    // reversed: nothing
  EXPECT_EQ(Time.Length(), 160 * Ms);
  TTimeCoverage Held;
  Held.Add(0, 300 * Ms);
  EXPECT_EQ(Held.Overlap(Time), 40 * Ms + 30 * Ms + 90 * Ms);
  Time.Remove(0, 300 * Ms);
  EXPECT_EQ(Time.Length(), 0);
}

}  // namespace
