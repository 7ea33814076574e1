// Stretches of a stream's time kept merged, and how much of them another set covers.
#include <gtest/gtest.h>

#include "engine/transcode/TTimeCoverage.h"

namespace {

// Times count in units of which a millisecond is 1000, so 41 * Ms lies one millisecond after 40 *
// Ms.
constexpr Int64 Ms = 1000;

TEST(TimeCoverageTest, StretchesMergeWhereTheyOverlapOrNearlyTouch) {
  TTimeCoverage Time;
  Time.Add(0, 40 * Ms);
  Time.Add(41 * Ms, 80 * Ms);    // a millisecond of rounding between frames
  Time.Add(200 * Ms, 300 * Ms);  // after a pause
  Time.Add(250 * Ms, 260 * Ms);  // inside
  Time.Add(10 * Ms, 5 * Ms);     // reversed: nothing
  // 0–40 and 41–80 merge into 0–80, and 250–260 adds nothing to 200–300, so the total is 80 + 100.
  EXPECT_EQ(Time.Length(), 80 * Ms + 100 * Ms);
  Time.Add(60 * Ms, 210 * Ms);   // bridges both
  // 60–210 joins 0–80 and 200–300 into the single stretch 0–300.
  EXPECT_EQ(Time.Length(), 300 * Ms);
}

TEST(TimeCoverageTest, OverlapIsTheTimeBothCoverAndAddingCoversEither) {
  TTimeCoverage Held;
  Held.Add(0, 100 * Ms);
  Held.Add(500 * Ms, 1000 * Ms);
  TTimeCoverage Decoded;
  Decoded.Add(50 * Ms, 600 * Ms);
  Decoded.Add(900 * Ms, 1200 * Ms);
  // Common time: 50–100, 500–600 and 900–1000.
  EXPECT_EQ(Held.Overlap(Decoded), 50 * Ms + 100 * Ms + 100 * Ms);
  EXPECT_EQ(Decoded.Overlap(Held), Held.Overlap(Decoded));
  EXPECT_EQ(Held.Overlap(TTimeCoverage()), 0);
  Held.Add(Decoded);
  EXPECT_EQ(Held.Length(), 1200 * Ms);
}

TEST(TimeCoverageTest, WithoutGapsAndNearness) {
  TTimeCoverage Held;
  Held.Add(0, 100 * Ms);
  Held.Add(300 * Ms, 400 * Ms);
  Held.Add(600 * Ms, 700 * Ms);
  TTimeCoverage Shown;
  Shown.Add(50 * Ms, 320 * Ms);
  Shown.Add(350 * Ms, 360 * Ms);
  const TTimeCoverage Missing = Held.Without(Shown);
  // Held minus Shown leaves 0–50, 320–350, 360–400 and 600–700.
  EXPECT_EQ(Missing.Length(), 50 * Ms + 30 * Ms + 40 * Ms + 100 * Ms);
  EXPECT_EQ(Missing.Overlap(Shown), 0);
  // Only the holes between stretches count, 100–300 and 400–600, not the time before the first
  // stretch or after the last.
  EXPECT_EQ(Held.Gaps().Length(), 200 * Ms + 200 * Ms);
  EXPECT_EQ(TTimeCoverage().Gaps().Length(), 0);
  // 450–550 lies exactly 50 from both 400 and 600, so a tolerance of 49 falls short.
  EXPECT_TRUE(Held.Near(450 * Ms, 550 * Ms, 50 * Ms));
  EXPECT_FALSE(Held.Near(450 * Ms, 550 * Ms, 49 * Ms));
  EXPECT_TRUE(Held.Near(350 * Ms, 351 * Ms, 0));
}

}  // namespace
