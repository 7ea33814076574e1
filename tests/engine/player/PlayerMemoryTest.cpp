// The player short of memory: a decoder whose buffers memory refuses gives no picture or sound and often no
// error, which would play as damage or not be told at all.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/FFUtils.h"
#include "platform/base/ScopeGuard.h"
#include "tests/engine/player/PlayerFixture.h"

// Memory that refuses the decoders' buffers once the file plays is told as the engine tells it of a
// conversion, naming the file, and the player plays on to a stop it was asked for.
TEST_F(PlayerTest, ADecoderWhoseBuffersMemoryRefusesIsToldAsNotEnoughMemory) {
  static decltype(LibAVCodec.avcodec_default_get_buffer2) GetBuffer;
  static std::atomic<int> Given;
  GetBuffer = LibAVCodec.avcodec_default_get_buffer2;
  Given = 0;
  LibAVCodec.avcodec_default_get_buffer2 = [](AVCodecContext* AContext, AVFrame* AFrame, int AFlags) {
    return ++Given > 10 ? AVERROR(ENOMEM) : GetBuffer(AContext, AFrame, AFlags);
  };
  // The decoders' threads call through the entry until the playback ended.
  ScopeGuard Restore([&] {
    StopPlaying();
    LibAVCodec.avcodec_default_get_buffer2 = GetBuffer;
  });
  const String& Clip = MediaFixtures().ClipAVI;
  ASSERT_TRUE(Opens(Clip, Window, false)) << Player.LastErrMsg();
  const String Told = ErrorText(Clip, AVERROR(ENOMEM));
  EXPECT_EQ(Told, Clip + ": Not enough memory");
  EXPECT_TRUE(Eventually([&] { return Player.LastErrMsg() == Told; }, Patience)) << Player.LastErrMsg();
}
