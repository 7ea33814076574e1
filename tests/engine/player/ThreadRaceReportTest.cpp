// The thread sanitizer's suppressions (tests/thread-races.supp) leave our code's races with the libraries
// reported: memory of the libraries that one thread lets go of while another reads it, unordered, is reported
// in either order, whether it is freed plainly or as the last reference to a picture or a packet (the
// release the libraries count atomically, out of the sanitizer's sight).
#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFmpegLoader.h"
#include "platform/base/SysUtils.h"

namespace {

/// Memory of the libraries to read, and how another thread lets go of it.
struct TReleased {
  uint8_t* Pixels { nullptr };
  int Size { 0 };
  std::function<void()> Release;
  std::function<void()> CleanUp;
};

/// The memory of the release named AKind: "free" (av_free), "frame" (a picture's only reference, through
/// av_frame_unref) or "packet" (a packet's only reference, through av_packet_unref).
TReleased ReleasedMemory(const String& AKind) {
  constexpr int Width = 64, Height = 48;
  if (AKind == "frame") {
    AVFrame* Frame = LibAVUtil.av_frame_alloc();
    Frame->format = AV_PIX_FMT_GRAY8;
    Frame->width = Width;
    Frame->height = Height;
    if (LibAVUtil.av_frame_get_buffer(Frame, 0) < 0) return {};
    return { Frame->data[0], Frame->linesize[0] * Height, [Frame] { LibAVUtil.av_frame_unref(Frame); },
             [Frame]() mutable { LibAVUtil.av_frame_free(&Frame); } };
  }
  if (AKind == "packet") {
    AVPacket* Packet = LibAVCodec.av_packet_alloc();
    if (LibAVCodec.av_new_packet(Packet, Width * Height) < 0) return {};
    return { Packet->data, Packet->size, [Packet] { LibAVCodec.av_packet_unref(Packet); },
             [Packet]() mutable { LibAVCodec.av_packet_free(&Packet); } };
  }
  auto* Pixels = static_cast<uint8_t*>(LibAVUtil.av_mallocz(Width * Height));
  return { Pixels, Width * Height, [Pixels] { LibAVUtil.av_free(Pixels); }, [] {} };
}

/// Reads memory of the libraries on this thread while another lets go of it as AKind says, before the read
/// (AReleaseFirst) or after it; a relaxed flag orders the two for the processor but not for the sanitizer.
void ReadAndReleaseUnordered(const String& AKind, bool AReleaseFirst) {
  String Error;
  const TLibraries Needed { avUtil, avCodec };
  ASSERT_TRUE(FFLoader.Loaded(Needed) || LoadAVLib("", Needed, Error)) << Error;
  const TReleased Memory = ReleasedMemory(AKind);
  ASSERT_NE(Memory.Pixels, nullptr);
  std::atomic<bool> ReadDone { false }, Released { false };
  std::thread Releaser([&] {
    while (!AReleaseFirst && !ReadDone.load(std::memory_order_relaxed)) std::this_thread::yield();
    Memory.Release();
    Released.store(true, std::memory_order_relaxed);
  });
  while (AReleaseFirst && !Released.load(std::memory_order_relaxed)) std::this_thread::yield();
  int Sum = 0;
  for (int I = 0; I < Memory.Size; ++I) Sum += Memory.Pixels[I];
  ReadDone.store(true, std::memory_order_relaxed);
  Releaser.join();
  Memory.CleanUp();
  EXPECT_GE(Sum, 0);
}

/// The racing case a child process runs: "<kind> <order>" in THREAD_RACE_CASE.
constexpr const char* RaceCase = "THREAD_RACE_CASE";

}  // namespace

// The racing halves, run only in a child process of the test below: disabled, so that no run of the suite
// meets them.
TEST(ThreadRaceReportTest, DISABLED_ReadAndReleaseUnordered) {
  const char* Case = std::getenv(RaceCase);
  ASSERT_NE(Case, nullptr);
  const String Kind = String(Case).substr(0, String(Case).find(' '));
  ReadAndReleaseUnordered(Kind, String(Case).ends_with("release-first"));
}

TEST(ThreadRaceReportTest, MemoryReleasedUnorderedWithAReadIsReportedDespiteTheSuppressions) {
#if !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "only the thread sanitizer's build reports races";
#else
  const String Self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const char* Kind : { "free", "frame", "packet" })
    for (const char* Order : { "read-first", "release-first" }) {
      const String Case = Format("%s %s", Kind, Order);
      SCOPED_TRACE(Case);
      const String Command =
          Format("%s='%s' TSAN_OPTIONS=halt_on_error=1:suppressions=%s '%s' --gtest_also_run_disabled_tests "
                 "--gtest_filter=ThreadRaceReportTest.DISABLED_ReadAndReleaseUnordered 2>&1",
                 RaceCase, Case, THREAD_RACES_SUPPRESSIONS, Self);
      FILE* Child = popen(Command.c_str(), "r");
      ASSERT_NE(Child, nullptr);
      String Output;
      char Buffer[4096];
      while (const size_t Read = fread(Buffer, 1, sizeof Buffer, Child)) Output.append(Buffer, Read);
      const int Status = pclose(Child);
      EXPECT_THAT(Output, testing::HasSubstr("WARNING: ThreadSanitizer:"));
      EXPECT_NE(Status, 0) << "the report fails the run";
    }
#endif
}
