// The corpus itself, and every clip of it through the probe and the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/player/FFPlay.h"
#include "engine/probe/AVProbe.h"
#include "platform/base/MainThread.h"
#include "platform/gdi/TBitmap.h"
#include "tests/Patience.h"
#include "tests/engine/TRecordingSurface.h"
#include "tests/engine/corpus/MediaCorpus.h"

namespace {

constexpr HWND Window = 7;

/// The player telling the position of the first picture shown after a seek as the player works it out: its
/// reports are delivered on its own threads as they are made, so none gives way to the next on the way to
/// the handler, as one may on a busy machine.
class TLandingPlayer : public TFFPlayer {
public:
  explicit TLandingPlayer(TComponent* AOwner) : TFFPlayer(AOwner) {
    SetTriggerEventInMainThread(false);
    // A seek's first position is reported once its picture is on screen.
    OnPosition = [this](TObject*, Int64) {
      if (FSeekCount == FWatched && Landed < 0) Landed = CurrentPTS();
    };
  }
  /// Watches the next seek asked for: the seek may land before the caller runs again on a busy machine.
  void WatchNextSeek() {
    Landed = -1;
    FWatched = FSeekCount + 1;
  }
  std::atomic<Int64> Landed { -1 };

private:
  std::atomic<unsigned> FWatched { 0 };  // the number of the watched seek among those asked for
};

class CorpusPlayTest : public testing::TestWithParam<TCorpusClip> {
protected:
  static void SetUpTestSuite() { LoadCorpusLibraries(); }
};

}  // namespace

TEST(MediaCorpusTest, TheFolderHoldsEveryClipOfTheTableAndNoOther) {
  std::vector<String> Listed;
  for (const TCorpusClip& Clip : CorpusClips()) Listed.push_back(Clip.Name);
  std::ranges::sort(Listed);
  EXPECT_EQ(CorpusFolderNames(), Listed);
}

TEST_P(CorpusPlayTest, ProbedDecodedAndPlayedToTheEnd) {
  const TCorpusClip& Clip = GetParam();
  const String File = CorpusFile(Clip);

  // The probe opens it and steps through its pictures as the preview does.
  TAVProbe Probe(nullptr);
  ASSERT_TRUE(Probe.LoadFile(File)) << Probe.LastErrMsg();
  TBitmap Picture;
  for (int Step = 0; Step < 3 && Probe.Decode(); ++Step) Probe.CopyToBitmap(&Picture);
  Probe.DecodeNextKeyFrame();
  Probe.DecodePreviousFrame();

  // What the header promises the libraries decode, unless the table says why not.
  const TDecodedSpan Span = DecodeSpan(File);
  ASSERT_TRUE(Span.Video || Span.Audio) << "nothing decodes";
  const double Promised = double(Probe.FileStreamInfo().Duration) / 1e6;
  const double Decoded = Span.Longest(true);
  if (*Clip.DecodesLess) EXPECT_LT(Decoded, Promised - 0.5) << "decodes whole now: " << Clip.DecodesLess;
  else EXPECT_NEAR(Decoded, Promised, 0.5);

  // The player plays it, from near its end, to the end.
  TSurfaceRecord Record;
  SetVideoSurfaceBinder([&](HWND, String&) -> std::unique_ptr<IVideoSurface> {
    return std::make_unique<TRecordingSurface>(Record);
  });
  std::atomic<bool> Ended { false };
  {
    TFFPlayer Player(nullptr);
    Player.OnState = [&](TObject*, TPlayState AState) {
      Ended = Ended || AState == psEnd;
      WakeWaiters();
    };
    ASSERT_TRUE(Player.Open(File, Window, false)) << Player.LastErrMsg();
    WaitServing([] { return false; }, 300);
    Player.Seek(Int64(std::max(0.0, Decoded - 1.2) * 1e6), {});
    EXPECT_TRUE(WaitServing([&] { return bool(Ended); }, PatienceMs)) << "the player does not reach the end";
    Player.Stop();
  }
  SetVideoSurfaceBinder(nullptr);
}

// The slider's release pauses, seeks and plays on: the first picture after the seek, and the position the
// player works out for it, is at or before the target, at a few places across the clip.
TEST_P(CorpusPlayTest, TheSlidersSeekStartsAtOrBeforeItsTarget) {
  const String File = CorpusFile(GetParam());
  const TDecodedSpan Span = DecodeSpan(File);
  if (!Span.Video || Span.CoverPicture) GTEST_SKIP() << "no pictures to land on";
  TSurfaceRecord Record;
  SetVideoSurfaceBinder([&](HWND, String&) -> std::unique_ptr<IVideoSurface> {
    return std::make_unique<TRecordingSurface>(Record);
  });
  std::atomic<int> Pauses { 0 };
  {
    TLandingPlayer Player(nullptr);
    Player.OnState = [&](TObject*, TPlayState AState) {
      if (AState == psPause) ++Pauses;
      WakeWaiters();
    };
    ASSERT_TRUE(Player.Open(File, Window, true)) << Player.LastErrMsg();
    ASSERT_TRUE(WaitServing([&] { return Pauses == 1; }, PatienceMs));
    const Int64 Length = Player.AVProbe()->FileStreamInfo().Duration;
    ASSERT_GT(Length, 0);
    for (const int Percent : { 20, 45, 70 }) {
      const Int64 Target = Length * Percent / 100;
      SCOPED_TRACE(Format("to %d µs", Target));
      if (!Player.Paused()) {
        const int Paused = Pauses;
        Player.Pause();
        ASSERT_TRUE(WaitServing([&] { return Pauses > Paused; }, PatienceMs));
      }
      Player.WatchNextSeek();
      Player.Seek(Target, {});
      Player.Resume();
      ASSERT_TRUE(WaitServing([&] { return Player.Landed >= 0; }, PatienceMs)) << "no picture after the seek";
      EXPECT_LE(Player.Landed, Target);
    }
    Player.Stop();
  }
  SetVideoSurfaceBinder(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Clips, CorpusPlayTest, testing::ValuesIn(CorpusClips()),
                         [](const testing::TestParamInfo<TCorpusClip>& AInfo) {
                           String Name = AInfo.param.Name;
                           std::ranges::replace_if(Name, [](char C) { return !std::isalnum(static_cast<unsigned char>(C)); }, '_');
                           return Name;
                         });
