// The codec lock held for a reading of stream information, and let go while the file is read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>

#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/TCodecLockForReading.h"
#include "engine/libav/TCodecLockScope.h"
#include "engine/probe/AVProbe.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/engine/THangingReads.h"
#include "tests/engine/fixtures/MediaFixtures.h"

namespace {

/// Whether another thread can take CodecLock now.
bool CodecLockFree() {
  bool Free = false;
  std::thread([&] {
    Free = CodecLock.TryEnter();
    if (Free) CodecLock.Leave();
  }).join();
  return Free;
}

class CodecLockForReadingTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    String Error;
    ASSERT_TRUE(LoadAVLib("", ProbeLibraries, Error)) << Error;
    MediaFixtures();
  }
};

}  // namespace

// A reading lets go of the lock for a call of the byte streams and holds it again after; a let-go under the
// lock taken for anything else (a codec's open) lets go of nothing.
TEST_F(CodecLockForReadingTest, OnlyAReadingLetsGoOfTheLockForItsFileCalls) {
  {
    const TCodecLockForReading Reading;
    EXPECT_FALSE(CodecLockFree());
    {
      const TCodecLockLetGo LetGo;
      EXPECT_TRUE(CodecLockFree());
      {
        const TCodecLockLetGo Nested;
        EXPECT_TRUE(CodecLockFree());
      }
      EXPECT_TRUE(CodecLockFree());
    }
    EXPECT_FALSE(CodecLockFree());
  }
  EXPECT_TRUE(CodecLockFree());
  const TCodecLockScope Opening;
  const TCodecLockLetGo LetGo;
  EXPECT_FALSE(CodecLockFree());
}

// A probe held by a file that stops answering while it reads the file's stream information holds no other
// codec open of the process: a probe of another file reads its streams and decodes a picture meanwhile.
// Once the file answers, the held probe reads it whole.
TEST_F(CodecLockForReadingTest, AReaderHeldByAFileThatDoesNotAnswerHoldsNoOtherCodecOpen) {
  // A transport stream holds no header: whatever lies past its middle is read for its stream information.
  const String Held = MediaFixtures().ClipTS;
  struct stat Info {};
  ASSERT_EQ(stat(Held.c_str(), &Info), 0);
  THangingReads Share(Held, Info.st_size / 2);
  Share.Hang();
  std::atomic<bool> HeldRead { false };
  std::thread Reader([&] {
    TAVProbe Probe(nullptr);
    HeldRead = Probe.LoadFile(Held);
  });
  ASSERT_TRUE(WaitServing([&] { return Share.Waiting(); }, PatienceMs));
  std::atomic<bool> Decoded { false };
  std::thread Other([&] {
    TAVProbe Probe(nullptr);
    Decoded = Probe.LoadFile(MediaFixtures().ClipMP4) && Probe.Decode();
    WakeWaiters();
  });
  const bool OtherEnded = WaitServing([&] { return Decoded.load(); }, PatienceMs);
  EXPECT_TRUE(Share.Waiting()) << "the held probe was answered meanwhile";
  Share.Answer();
  Other.join();
  Reader.join();
  EXPECT_TRUE(OtherEnded) << "the other probe waited for the file that did not answer";
  EXPECT_TRUE(HeldRead);
}
