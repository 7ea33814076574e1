// A probe's seek ends on a picture at or before its target in files whose search tends to land past it:
// pictures stamped hours after their sound (ASF), and Xvid's packed layout (AVI, whose packets carry no
// display times, each picture a packet after its own time).
#include <gtest/gtest.h>

#include "engine/probe/AVProbe.h"
#include "platform/base/SysUtils.h"
#include "tests/engine/fixtures/MediaFixtures.h"

namespace {

class ProbeSeekLandingTest : public testing::Test {
protected:
  static void SetUpTestSuite() { MediaFixtures(); }

  /// The time of the frame the current picture shows, read from its frame number (µs).
  Int64 ShownTime() {
    TBitmap Bitmap;
    if (!Probe.CopyToBitmap(&Bitmap)) return -1;
    const int Frame = Fixture::FrameNumberOf([&](int X, int Y) {
      const auto* Row = static_cast<const uint8_t*>(Bitmap.ScanLine(Y));
      return Fixture::TRGB { Row[X * 3 + 2], Row[X * 3 + 1], Row[X * 3] };
    });
    return Int64(Frame) * 1000000 / Fixture::FrameRate;
  }

  TAVProbe Probe { nullptr };
};

}  // namespace

// The probe's times are those of decoding: a picture of reordered frames is told by the number it shows.
TEST_F(ProbeSeekLandingTest, EveryBackwardSeekShowsAPictureAtOrBeforeItsTarget) {
  const struct {
    String File;
    Int64 Length;  // µs of pictures
    bool Numbered;  // the picture shows its frame number
  } Cases[] = { { MediaFixtures().VideoHoursLateASF, 2000000, false }, { MediaFixtures().PackedXvidAVI, 4000000, true } };
  for (const auto& Case : Cases)
    for (int Percent = 5; Percent <= 95; Percent += 5) {
      const Int64 Target = Case.Length * Percent / 100;
      SCOPED_TRACE(Case.File + Format(" to %d µs", Target));
      ASSERT_TRUE(Probe.LoadFile(Case.File)) << Probe.LastErrMsg();
      ASSERT_TRUE(Probe.Seek(Target, { sfBackward })) << Probe.LastErrMsg();
      ASSERT_TRUE(Probe.Decode()) << Probe.LastErrMsg();
      EXPECT_LE(Case.Numbered ? ShownTime() : Probe.FrameInfo().PTS, Target);
    }
}
