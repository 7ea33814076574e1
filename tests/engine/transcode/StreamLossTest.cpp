// What a viewer loses of a stream: the time the file holds of it against what the kept frames show, with
// stretches without packets counted as lost only where damage lies next to them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/transcode/TStreamLoss.h"

namespace {

// Times count a thousand units to the millisecond, so Frame is 40 ms, one picture of a 25/s
// stream.
constexpr Int64 Ms = 1000;
constexpr Int64 Frame = 40 * Ms;
// The packet size of one ordinary picture; cases multiply it to make one packet hold as many bytes
// as that many pictures.
constexpr Int64 PictureBytes = 2000;

/// Pictures AFirst .. ALast - 1 of a 25/s stream read as packets of PictureBytes, each decoded unless
/// ADecoded says not.
void Pictures(TStreamLoss& ALoss, int AFirst, int ALast, const std::function<bool(int)>& ADecoded = [](int) { return true; }) {
  // Picture P spans P * Frame up to (P + 1) * Frame: picture 3 is read as 120 ms to 160 ms.
  for (int Picture = AFirst; Picture < ALast; ++Picture) {
    ALoss.Read(Picture * Frame, (Picture + 1) * Frame, PictureBytes);
    if (ADecoded(Picture)) ALoss.Decoded(Picture * Frame, (Picture + 1) * Frame);
  }
}

// Expected, Lost and Damaged are compared with TStreamLoss::Expected(), Lost() and Damaged() after
// Feed has run.
struct TCase {
  const char* Name;
  std::function<void(TStreamLoss&)> Feed;
  Int64 Expected;
  Int64 Lost;
  bool Damaged;
};

TEST(StreamLossTest, CountsWhatAViewerMisses) {
  const TCase Cases[] = {
    { "a whole stream", [](TStreamLoss& L) { Pictures(L, 0, 250); }, 250 * Frame, 0, false },
    { "a slide every 2 s: pauses of the media",
      [](TStreamLoss& L) {
        // Slides 0, 50, 100, 150 and 200 hold one picture each, so Expected is 5 frames: the gaps
        // between them count neither as expected nor as lost.
        for (int Slide = 0; Slide < 5; ++Slide) Pictures(L, Slide * 50, Slide * 50 + 1);
      },
      5 * Frame, 0, false },
    { "a packet the decoder refused",
      [](TStreamLoss& L) {
        // Picture 40 is read but never decoded, and that one frame is all that is lost.
        Pictures(L, 0, 100, [](int P) { return P != 40; });
        L.Damage(40 * Frame);
      },
      100 * Frame, Frame, true },
    { "pictures joined to the one before them, which the decoder concealed damage in",
      [](TStreamLoss& L) {
        Pictures(L, 0, 40);
        // The gap of pictures 40 to 44 follows damage at picture 39, so its 5 frames count as
        // lost.
        L.Damage(39 * Frame);
        Pictures(L, 45, 100);
      },
      100 * Frame, 5 * Frame, true },
    { "pictures joined to the one before them, which the decoder told of in its log",
      [](TStreamLoss& L) {
        Pictures(L, 0, 40);
        Pictures(L, 45, 100);
        L.Report(45 * Frame, 47 * Frame);
      },
      100 * Frame, 5 * Frame, true },
    { "the decoder's log alone is no damage",
      [](TStreamLoss& L) {
        Pictures(L, 0, 100);
        L.Report(50 * Frame, 53 * Frame);
      },
      100 * Frame, 0, false },
    { "a pause far from damage stays a pause",
      [](TStreamLoss& L) {
        // The gap of pictures 25 to 74 lies far from the damage at picture 0, so Expected is 25 +
        // 25 = 50 frames and only picture 0 is lost.
        Pictures(L, 0, 25, [](int P) { return P != 0; });
        L.Damage(0);
        Pictures(L, 75, 100);
      },
      50 * Frame, Frame, true },
    { "a damaged start the demuxer dropped",
      [](TStreamLoss& L) {
        L.Lose(0, 50 * Frame);
        Pictures(L, 50, 250);
      },
      250 * Frame, 50 * Frame, true },
    { "a start joined to one packet that decodes to nothing",
      [](TStreamLoss& L) {
        Pictures(L, 0, 1, [](int) { return false; });
        Pictures(L, 250, 500);
      },
      500 * Frame, 250 * Frame, true },
    { "a start joined to one packet that decodes to one picture",
      [](TStreamLoss& L) {
        // One packet holding the bytes of 250 pictures gives a single picture, so 249 frames are
        // lost.
        L.Read(0, Frame, 250 * PictureBytes);
        L.Decoded(0, Frame);
        Pictures(L, 250, 500);
      },
      500 * Frame, 249 * Frame, true },
    { "a start joined to one packet, most of a short stream",
      [](TStreamLoss& L) {
        L.Read(0, Frame, 750 * PictureBytes);
        L.Decoded(0, Frame);
        Pictures(L, 750, 1000);
      },
      1000 * Frame, 749 * Frame, true },
    { "a large picture before a pause of moving pictures",
      [](TStreamLoss& L) {
        Pictures(L, 0, 100);
        // Here a packet 30 times the usual size before a gap, with no damage anywhere, leaves 101
        // + 100 = 201 frames expected and nothing lost.
        L.Read(100 * Frame, 101 * Frame, 30 * PictureBytes);
        L.Decoded(100 * Frame, 101 * Frame);
        Pictures(L, 200, 300);
      },
      201 * Frame, 0, false },
    { "still pictures of many sizes, one a second",
      [](TStreamLoss& L) {
        for (int Still = 0; Still < 60; ++Still) {
          L.Read(Still * 25 * Frame, (Still * 25 + 1) * Frame, (Still % 3 == 0 ? 40 : 1) * PictureBytes);
          L.Decoded(Still * 25 * Frame, (Still * 25 + 1) * Frame);
        }
      },
      60 * Frame, 0, false },
    { "pictures read in decoding order, one lost between them",
      [](TStreamLoss& L) {
        // Pictures 4 to 6 are never read and 7 and 8 are read but not decoded: 5 of 13 frames
        // lost.
        for (const int P : { 0, 3, 1, 2, 9, 7, 8, 12, 10, 11 }) {
          L.Read(P * Frame, (P + 1) * Frame, PictureBytes);
          if (P != 7 && P != 8) L.Decoded(P * Frame, (P + 1) * Frame);
        }
      },
      13 * Frame, 5 * Frame, true },
    { "sound packets of three frames that decode to one, nothing damaged",
      [](TStreamLoss& L) {
        for (int P = 0; P < 50; ++P) {
          // Each 60 ms packet of 180 bytes decodes only its first 20 ms, so 2000 of 3000 ms are
          // lost without damage.
          L.Read(P * 3 * 20 * Ms, (P + 1) * 3 * 20 * Ms, 3 * 60);
          L.Decoded(P * 3 * 20 * Ms, (P * 3 + 1) * 20 * Ms);
        }
      },
      3000 * Ms, 2000 * Ms, false },
    { "a frame dropped as damage",
      [](TStreamLoss& L) {
        Pictures(L, 0, 100);
        L.DropFrame(10 * Frame, 12 * Frame);
      },
      100 * Frame, 2 * Frame, true },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // A fresh TStreamLoss per case keeps each case's totals apart.
    TStreamLoss Loss;
    Case.Feed(Loss);
    EXPECT_EQ(Loss.Expected(), Case.Expected);
    EXPECT_EQ(Loss.Lost(), Case.Lost);
    EXPECT_EQ(Loss.Damaged(), Case.Damaged);
  }
}

TEST(StreamLossTest, NothingShownUntilAFrameIsKept) {
  TStreamLoss Loss;
  Loss.Read(0, Frame, PictureBytes);
  EXPECT_FALSE(Loss.AnyShown());
  Loss.Decoded(0, Frame);
  EXPECT_TRUE(Loss.AnyShown());
  // Dropping the only kept frame leaves nothing shown again.
  Loss.DropFrame(0, Frame);
  EXPECT_FALSE(Loss.AnyShown());
}

}  // namespace
