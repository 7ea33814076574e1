#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/player/PlayerAudioOutput.h"
#include "engine/player/PlayerClocks.h"
#include "engine/player/PlayerDecoders.h"
#include "engine/player/PlayerStream.h"
#include "engine/player/PlayerVideoOutput.h"
#include "engine/player/TPacketQueue.h"
#include "engine/player/TPlaybackHost.h"
#include "engine/player/TPlayEvent.h"
#include "engine/player/TPlayerEventQueue.h"
#include "engine/player/TVideoState.h"
#include "tests/engine/TRecordingSurface.h"

namespace {

using TKind = TPlayEvent::TKind;

std::vector<std::pair<TKind, Int64>> Drain(TPlayEvent& ARing) {
  std::vector<std::pair<TKind, Int64>> Events;
  Int64 Value = 0;
  for (TKind Kind; (Kind = ARing.PopEvent(Value)) != TPlayEvent::ekNone;) Events.emplace_back(Kind, Value);
  return Events;
}

}  // namespace

TEST(PlayEventRingTest, PositionsCollapseIntoTheLatestStatesAllStayAndAFullRingDropsItsOldest) {
  TPlayEvent Ring;
  for (int I = 1; I <= 11; ++I) Ring.PushEvent(TPlayEvent::ekPosition, I * 1000);
  EXPECT_EQ(Drain(Ring), (std::vector<std::pair<TKind, Int64>> { { TPlayEvent::ekPosition, 11000 } }));

  // A reopened file's stop, play and pause, pushed before the reader looks, all reach it.
  for (const Int64 State : { 0, 1, 2 }) Ring.PushEvent(TPlayEvent::ekState, State);
  EXPECT_EQ(Drain(Ring), (std::vector<std::pair<TKind, Int64>> {
                             { TPlayEvent::ekState, 0 }, { TPlayEvent::ekState, 1 }, { TPlayEvent::ekState, 2 } }));

  // Alternating kinds fill all nine usable slots; a tenth report pushes out the oldest.
  for (int I = 0; I < 9; ++I) Ring.PushEvent(I % 2 ? TPlayEvent::ekState : TPlayEvent::ekPosition, I);
  Ring.PushEvent(TPlayEvent::ekOpenFail, 9);
  const auto Events = Drain(Ring);
  ASSERT_EQ(Events.size(), 9u);
  EXPECT_EQ(Events.front(), std::make_pair(TPlayEvent::ekState, Int64(1)));
  EXPECT_EQ(Events.back(), std::make_pair(TPlayEvent::ekOpenFail, Int64(9)));
  for (size_t I = 1; I < Events.size(); ++I) EXPECT_EQ(Events[I].second, Events[I - 1].second + 1);
}

namespace {

TPlayerEvent Event(TPlayerEventType AType, const String& AName = {}) {
  TPlayerEvent Result;
  Result.Type = AType;
  Result.FileName = AName;
  return Result;
}

/// The events waiting in AQueue, taken out, each its type and file name.
std::vector<std::pair<TPlayerEventType, String>> Waiting(TPlayerEventQueue& AQueue) {
  std::vector<std::pair<TPlayerEventType, String>> Events;
  while (!AQueue.Leave()) {
    const TPlayerEvent Taken = AQueue.Wait();
    Events.emplace_back(Taken.Type, Taken.FileName);
  }
  return Events;
}

}  // namespace

// Commands replace the waiting ones they make pointless; the events of the playback stay, unless an open
// replaces the playback they belong to.
TEST(PlayerEventQueueTest, AnOpenReplacesAWaitingOpenWithAllAfterItAndASeekEveryWaitingSeek) {
  const struct {
    const char* Name;
    std::vector<TPlayerEvent> Queued;
    TPlayerEvent Command;
    int SeeksDropped;
    std::vector<std::pair<TPlayerEventType, String>> Left;
  } Cases[] = {
    { "open after open", { Event(pcOpen, "a"), Event(pcSeek), Event(peRefresh), Event(pcPause), Event(pcSeekRelative) },
      Event(pcOpen, "b"), 2, { { pcOpen, "b" } } },
    { "open after the playback's events", { Event(peRefresh), Event(pcPause), Event(pcOpen, "a"), Event(pcClose) },
      Event(pcOpen, "b"), 0, { { peRefresh, "" }, { pcPause, "" }, { pcOpen, "b" } } },
    { "seek", { Event(pcSeek), Event(pcPause), Event(pcSeekRelative), Event(peRefresh) }, Event(pcSeek), 2,
      { { pcPause, "" }, { peRefresh, "" }, { pcSeek, "" } } },
    { "relative seek", { Event(pcSeek), Event(pcSeekRelative) }, Event(pcSeekRelative), 0,
      { { pcSeek, "" }, { pcSeekRelative, "" }, { pcSeekRelative, "" } } },
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TPlayerEventQueue Queue;
    ASSERT_TRUE(Queue.PushCommand(Event(pcOpen, "first")).Start);
    ASSERT_EQ(Queue.Wait().FileName, "first");
    for (const TPlayerEvent& Queued : Case.Queued)
      if (Queued.Type >= pcOpen) Queue.PushCommand(Queued);
      else Queue.Push(Queued);
    const auto Pushed = Queue.PushCommand(Case.Command);
    EXPECT_FALSE(Pushed.Start) << "a thread takes the events";
    EXPECT_EQ(Pushed.SeeksDropped, Case.SeeksDropped);
    EXPECT_EQ(Waiting(Queue), Case.Left);
  }
}

TEST(PlayerLayoutTest, PictureRectKeepsTheAspectCentredWithEvenSides) {
  const struct {
    float AspectRatio;
    int Width, Height;
    AVRational SampleAspect;
    int AreaWidth, AreaHeight;
    TRect Expected;
  } Cases[] = {
    { 0, 720, 576, { 16, 15 }, 640, 360, { 80, 0, 560, 360 } },          // the picture's own aspect, 4:3
    { 16.0f / 9, 720, 576, { 16, 15 }, 640, 360, { 0, 0, 640, 360 } },  // a forced aspect
    { -1, 720, 576, { 16, 15 }, 640, 360, { 0, 0, 640, 360 } },         // fill the area
    { 16.0f / 9, 1920, 1080, { 1, 1 }, 400, 400, { 0, 88, 400, 312 } },  // too wide: the height follows
    { 0, 320, 240, { 0, 1 }, 320, 240, { 0, 0, 320, 240 } },            // no sample aspect: square pixels
  };
  for (const auto& Case : Cases) {
    const TRect R = PictureRect(Case.AspectRatio, Case.Width, Case.Height, Case.SampleAspect, Case.AreaWidth, Case.AreaHeight);
    EXPECT_EQ(R, Case.Expected) << Case.Width << "x" << Case.Height << " aspect " << Case.AspectRatio;
  }
}

TEST(PlayerSubtitleTest, PaletteBecomesYUVAAndRectanglesBlendClipped) {
  EXPECT_EQ(RGBAToYUVA(0x80FF0000), 0x80515AF0u);  // red: Y 81, U 90, V 240, alpha kept

  // A 4 x 4 picture of Y 100, U and V 128 under an opaque subtitle colour of Y 200, U 50, V 60 (index 1),
  // or a half-transparent one with U 100, V 120 (index 2).
  const uint32_t Palette[256] = { 0, 0xFFC8323C, 0x80C86478 };
  const struct {
    const char* Name;
    int X, Y, W, H;
    uint8_t Index;
    std::vector<int> Luma;  // 16 values, row by row
    int U00, V00;           // the chroma of the top-left block
  } Cases[] = {
    { "a whole 2x2 block", 0, 0, 2, 2, 1, { 200, 200, 100, 100, 200, 200, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }, 50, 60 },
    { "one pixel", 1, 1, 1, 1, 1, { 100, 100, 100, 100, 100, 200, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }, 50, 60 },
    // Two pixels of a block share their average alpha: (2 * 128) >> 2 = 64.
    { "an odd column", 1, 0, 1, 2, 2, { 100, 150, 100, 100, 100, 150, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }, 120, 125 },
    // A rectangle starting left of and above the picture is moved into it, not cut.
    { "clipped at negative x and y", -1, -1, 2, 2, 1, { 200, 200, 100, 100, 200, 200, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100 }, 50, 60 },
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    uint8_t Y[16], U[4], V[4];
    std::fill(std::begin(Y), std::end(Y), 100);
    std::fill(std::begin(U), std::end(U), 128);
    std::fill(std::begin(V), std::end(V), 128);
    std::vector<uint8_t> Pixels(size_t(Case.W) * Case.H, Case.Index);
    AVSubtitleRect Rect {};
    Rect.x = Case.X;
    Rect.y = Case.Y;
    Rect.w = Case.W;
    Rect.h = Case.H;
    Rect.nb_colors = 3;
    Rect.data[0] = Pixels.data();
    Rect.data[1] = reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(Palette));
    Rect.linesize[0] = Case.W;
    BlendSubtitleRect({ Y, U, V, 4, 2, 2 }, Rect, 4, 4);
    EXPECT_EQ(std::vector<int>(std::begin(Y), std::end(Y)), Case.Luma);
    EXPECT_EQ(U[0], Case.U00);
    EXPECT_EQ(V[0], Case.V00);
    EXPECT_EQ(std::vector<int>(U + 1, U + 4), std::vector<int>(3, 128)) << "other blocks untouched";
  }
}

TEST(PlayerClockTest, TargetTimeFollowsTheAudioMaster) {
  const struct {
    const char* Name;
    double Pts;
    double AudioClock;
    double Expected;
  } Cases[] = {
    { "in step", 1.04, 1.0, 0.04 },
    { "video 0.2 s behind: show at once", 1.04, 1.2, 0.0 },
    { "video 0.2 s ahead: wait twice as long", 1.04, 0.8, 0.08 },
    { "11 s apart: no correction", 1.04, 12.0, 0.04 },
    { "a 10 s time-stamp jump keeps the last duration", 11.0, 1.0, 0.04 },
  };
  for (const auto& Case : Cases) {
    TVideoState State;
    State.audio_stream = State.video_stream = 0;
    State.paused = 1;  // the video clock stands at the picture on screen
    State.video_current_pts = 1.0;
    State.audio_output_clock = Case.AudioClock;
    State.frame_last_pts = 1.0;
    State.frame_last_delay = 0.04;
    EXPECT_NEAR(ComputeTargetTime(State, Case.Pts), Case.Expected, 1e-9) << Case.Name;
  }
}

TEST(PlayerClockTest, SoundFollowingTheVideoIsCorrectedByAtMostTenPercentAfterTwentyBuffers) {
  for (const double Drift : { 0.1, -0.1 }) {
    SCOPED_TRACE(Drift);
    TVideoState State;
    State.av_sync_type = AV_SYNC_VIDEO_MASTER;
    State.audio_stream = State.video_stream = 0;
    State.paused = 1;
    State.video_current_pts = 5.0;
    State.audio_output_clock = 5.0 + Drift;
    State.audio_tgt_freq = 44100;
    State.audio_tgt_channels = 2;
    State.audio_diff_avg_coef = 0.904837;
    State.audio_diff_threshold = 2048.0 / 44100;
    // 1024 stereo sample frames, numbered, in a buffer just big enough for them.
    State.audio_buf2.resize(4096);
    for (int I = 0; I < 1024; ++I) reinterpret_cast<uint32_t*>(State.audio_buf2.data())[I] = uint32_t(I);
    for (int I = 0; I < 20; ++I) ASSERT_EQ(SynchronizeAudio(State, 4096, 0), 4096);
    const int Size = SynchronizeAudio(State, 4096, 0);
    if (Drift < 0) {
      EXPECT_EQ(Size, 921 * 4);
      continue;
    }
    EXPECT_EQ(Size, 1126 * 4);
    ASSERT_GE(State.audio_buf2.size(), size_t(Size));
    const auto* Frames = reinterpret_cast<const uint32_t*>(State.audio_buf2.data());
    for (int I = 1024; I < 1126; ++I) EXPECT_EQ(Frames[I], 1023u) << "the last frame repeats";
  }
}

/// Tests that call into FFmpeg and SDL.
class PlayerLibrariesTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    String Error;
    ASSERT_TRUE(LoadAVLib("", PlayerLibraries, Error)) << Error;
  }
};

class PacketQueueTest : public PlayerLibrariesTest {
protected:
  void SetUp() override { Queue.Init(); }
  void TearDown() override { Queue.Done(); }

  /// Puts a packet of ASize bytes whose first byte is AMark; the queue takes its reference over.
  void Put(int ASize, uint8_t AMark) {
    AVPacket* Packet = LibAVCodec.av_packet_alloc();
    ASSERT_EQ(LibAVCodec.av_new_packet(Packet, ASize), 0);
    Packet->data[0] = AMark;
    EXPECT_EQ(Queue.Put(Packet), 0);
    EXPECT_EQ(Packet->buf, nullptr) << "the putter keeps no reference to let go of after the getter read it";
    LibAVCodec.av_packet_free(&Packet);
  }

  TPacketQueue Queue;
};

TEST_F(PacketQueueTest, CountsBytesPlusSeventyTwoAndPassesTheFlushMarkerItself) {
  Put(100, 1);
  EXPECT_EQ(Queue.Put(FlushPacket()), 0);
  Put(50, 2);
  EXPECT_EQ(Queue.nb_packets, 3);
  EXPECT_EQ(Queue.size, 150 + 3 * TPacketQueue::NodeSize);
  AVPacket* Packet = nullptr;
  ASSERT_EQ(Queue.Get(Packet, false), 1);
  EXPECT_EQ(Packet->data[0], 1);
  TPacketQueue::FreePacket(Packet);
  ASSERT_EQ(Queue.Get(Packet, false), 1);
  EXPECT_EQ(Packet, FlushPacket());
  EXPECT_EQ(Queue.size, 50 + TPacketQueue::NodeSize);
  Queue.Flush();
  EXPECT_EQ(Queue.nb_packets, 0);
  EXPECT_EQ(Queue.size, 0);
  EXPECT_EQ(Queue.Get(Packet, false), 0);
}

TEST_F(PacketQueueTest, AbortWakesABlockedGetter) {
  int Result = 0;
  std::thread Getter([&] {
    AVPacket* Packet = nullptr;
    Result = Queue.Get(Packet, true);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  Queue.Abort();
  Getter.join();
  EXPECT_EQ(Result, -1);
  Put(10, 3);
  AVPacket* Packet = nullptr;
  EXPECT_EQ(Queue.Get(Packet, false), -1) << "an aborted queue gives nothing more";
}

namespace {

/// Answers of a player that does nothing with them.
class TQuietCalls : public IPlaybackCalls {
public:
  void SetState(TPlayState) override {}
  void UpdatePosition(TVideoState&) override {}
  bool DoHook(TVideoState&, const uint8_t* const[4], const int[4], AVPixelFormat, uint8_t* const[4], const int[4],
              AVPixelFormat, int, int, double) override {
    return false;
  }
  void ReportError(const String&, bool) override {}
  void SetLastErrMsg(const String&) override {}
  void LogMessage(TLogLevel, const String&) override {}
  void PostEvent(TPlayerEventType) override {}
  bool Plays(const TVideoState&) override { return true; }
  void DetachProbe() override {}
  bool OnUiThread(const std::function<void()>& AWork) override {
    AWork();
    return true;
  }
};

/// A player that only lends the engine its settings and surface.
class TQuietHost : public TPlaybackHost {
public:
  TQuietHost() : TPlaybackHost(FCalls) {}

private:
  TQuietCalls FCalls;
};

using PlayerSpectrumTest = PlayerLibrariesTest;

}  // namespace

TEST_F(PlayerSpectrumTest, ColumnStaysInsideItsArea) {
  TSurfaceRecord Record;
  TQuietHost Host;
  Host.FSurface = std::make_unique<TRecordingSurface>(Record);
  Host.FSurface->SetMode(320, 301);  // one row below the area shows any stray write
  TVideoState State;
  State.Owner = &Host;
  State.width = 320;
  State.height = 300;
  State.audio_tgt_channels = 2;
  State.audio_tgt_freq = 44100;
  State.show_audio = saRDFT;
  State.paused = 1;  // draws from last_i_start
  // A loud tone on a strong constant level, so the lowest bins, drawn at the bottom, are bright.
  for (int I = 0; I < SAMPLE_ARRAY_SIZE; ++I)
    State.sample_array[I] = int16_t(8000 + 12000 * std::sin(I / 2 * 0.05));
  DisplayAudio(State);
  EXPECT_EQ(State.rdft_bits, 10) << "the smallest transform covering twice the height";
  EXPECT_EQ(State.xpos, 1);
  EXPECT_NE(Record.Pixel(0, 299), (Fixture::TRGB { 0, 0, 0 }));
  EXPECT_EQ(Record.Pixel(0, 300), (Fixture::TRGB { 0, 0, 0 })) << "nothing below the area";
  EXPECT_EQ(Record.Pixel(1, 299), (Fixture::TRGB { 0, 0, 0 })) << "one column per call";
}

using PlayerSoundTest = PlayerLibrariesTest;

TEST_F(PlayerSoundTest, MuteAndVolumeReachTheSoundGivenToTheDevice) {
  const struct {
    bool Mute;
    int Volume;
    int16_t Expected;
  } Cases[] = { { false, SDL_MIX_MAXVOLUME, 10000 }, { false, SDL_MIX_MAXVOLUME / 2, 5000 }, { false, 0, 0 },
                { true, SDL_MIX_MAXVOLUME, 0 } };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.Mute) + " " + std::to_string(Case.Volume));
    TQuietHost Host;
    Host.FMute = Case.Mute;
    Host.FAudioVolume = Case.Volume;
    TVideoState State;
    State.Owner = &Host;
    State.audio_tgt_channels = 2;
    State.audio_tgt_freq = 44100;
    // Decoded sound waiting to be played: 256 stereo sample frames of 10000.
    std::vector<int16_t> Decoded(512, 10000);
    State.audio_buf = reinterpret_cast<uint8_t*>(Decoded.data());
    State.audio_buf_size = int(Decoded.size() * sizeof(int16_t));
    std::vector<int16_t> Played(512, -1);
    AudioCallback(&State, reinterpret_cast<uint8_t*>(Played.data()), int(Played.size() * sizeof(int16_t)));
    EXPECT_EQ(std::ranges::count(Played, Case.Expected), 512);
  }
}

// Sound that has all been handed out stays so while the output asks for more: the reader, rung once when the
// sound ran out, finds it so whenever it looks.
TEST_F(PlayerSoundTest, SoundThatHasAllBeenHandedOutStaysSoWhileTheOutputAsksForMore) {
  TQuietHost Host;
  TVideoState State;
  State.Owner = &Host;
  State.audioq.Init(&State.read_bell);
  const uint64_t Rings = State.read_bell.Rings();
  double Pts = 0;
  EXPECT_EQ(DecodeAudioFrame(State, Pts), -1);
  ASSERT_TRUE(State.audio_played_out);
  std::atomic<bool> Asking { true };
  std::atomic<bool> SeenUnset { false };
  std::thread Reader([&] {
    while (Asking)
      if (!State.audio_played_out) SeenUnset = true;
  });
  for (int I = 0; I < 100000; ++I) DecodeAudioFrame(State, Pts);
  Asking = false;
  Reader.join();
  EXPECT_FALSE(SeenUnset);
  EXPECT_EQ(State.read_bell.Rings(), Rings + 1) << "rung once, when the sound ran out";
  State.audioq.Done();
}

using PlayerPauseTest = PlayerLibrariesTest;

// A resume moves the pictures still to come on by as long as the playback stood still: from when the
// picture on screen came there, or, while none of the current run (the start, a seek) is on screen yet, from
// when that run's first picture was ready. A resume that comes before any picture was shown, as after a
// seek made right after opening paused, must not put the pictures off by the machine's uptime.
TEST_F(PlayerPauseTest, AResumeDelaysThePicturesToComeByTheTimeThePlaybackStoodStill) {
  const struct {
    const char* Name;
    double ShownAgo;     // seconds since the picture on screen came there, < 0 none
    double RunStartAgo;  // seconds since the current run's first picture was ready
    double DueAgo;       // seconds since the last picture queued was due
    double DueAfterResume;
  } Cases[] = {
    { "paused while playing", 2.0, 10.0, 1.96, 0.04 },
    { "opened paused, nothing shown yet", -1, 0.5, 0.5, 0.0 },
    { "sought while paused, the run's first picture not shown yet", 3.0, 1.0, 0.96, 0.04 },
  };
  for (const auto& Case : Cases) {
    TQuietHost Host;
    TVideoState State;
    State.Owner = &Host;
    State.paused = 1;
    const double Now = SystemTime();
    if (Case.ShownAgo >= 0) {
      State.video_current_pts = 1.0;
      State.video_current_pts_drift = 1.0 - (Now - Case.ShownAgo);
      State.video_current_pts_time = Now - Case.ShownAgo;
    }
    State.frame_timer_start = Now - Case.RunStartAgo;
    State.frame_timer = Now - Case.DueAgo;
    TogglePauseState(State);
    const double After = SystemTime();
    EXPECT_FALSE(State.paused) << Case.Name;
    // The resume happened somewhere between Now and After, however busy the machine.
    EXPECT_GE(State.frame_timer, Now + Case.DueAfterResume - 1e-6) << Case.Name;
    EXPECT_LE(State.frame_timer, After + Case.DueAfterResume + 1e-6) << Case.Name;
    // The clock of the picture on screen goes on from its time, not by as long as the playback stood still:
    // an input the reader did not pause (a file, or any before the reader saw the pause) held nothing back.
    if (Case.ShownAgo >= 0) {
      const double Clock = GetVideoClock(State);
      EXPECT_GE(Clock, 1.0 - 1e-6) << Case.Name;
      EXPECT_LE(Clock, 1.0 + (SystemTime() - Now) + 1e-6) << Case.Name;
    }
  }
}
