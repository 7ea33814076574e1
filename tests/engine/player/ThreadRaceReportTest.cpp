// The thread sanitizer's suppressions (tests/thread-races.supp) hide no race of our code with the libraries'
// pictures: a picture that one thread lets go of for good while another reads its pixels, unordered, is
// still reported, in either order, the release inside the libraries' reference counting included.
#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/libav/AVHandles.h"
#include "engine/libav/FFmpegLoader.h"
#include "platform/base/SysUtils.h"

namespace {

/// Reads a picture's pixels on this thread while another drops its last reference, before the read
/// (AReleaseFirst) or after it; a relaxed flag orders the two for the processor but not for the sanitizer.
void ReadAndReleaseUnordered(bool AReleaseFirst) {
  String Error;
  ASSERT_TRUE(FFLoader.Loaded(TLibraries { avUtil }) || LoadAVLib("", TLibraries { avUtil }, Error)) << Error;
  TAVFrameHandle Picture(LibAVUtil.av_frame_alloc());
  ASSERT_TRUE(Picture);
  Picture->format = AV_PIX_FMT_YUV420P;
  Picture->width = 64;
  Picture->height = 48;
  ASSERT_GE(LibAVUtil.av_frame_get_buffer(Picture, 0), 0);
  const uint8_t* Pixels = Picture->data[0];
  const int Size = Picture->linesize[0] * Picture->height;
  std::atomic<bool> ReadDone { false }, Released { false };
  std::thread Releaser([&] {
    while (!AReleaseFirst && !ReadDone.load(std::memory_order_relaxed)) std::this_thread::yield();
    Picture.reset();
    Released.store(true, std::memory_order_relaxed);
  });
  while (AReleaseFirst && !Released.load(std::memory_order_relaxed)) std::this_thread::yield();
  int Sum = 0;
  for (int I = 0; I < Size; ++I) Sum += Pixels[I];
  ReadDone.store(true, std::memory_order_relaxed);
  Releaser.join();
  EXPECT_GE(Sum, 0);
}

}  // namespace

// The racing halves, run only in a child process of the test below: disabled, so that no run of the suite
// meets them.
TEST(ThreadRaceReportTest, DISABLED_ReadThenRelease) { ReadAndReleaseUnordered(false); }
TEST(ThreadRaceReportTest, DISABLED_ReleaseThenRead) { ReadAndReleaseUnordered(true); }

TEST(ThreadRaceReportTest, APictureReleasedUnorderedWithAReadIsReportedDespiteTheSuppressions) {
#if !defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "only the thread sanitizer's build reports races";
#else
  const String Self = std::filesystem::read_symlink("/proc/self/exe").string();
  for (const char* Order : { "ReadThenRelease", "ReleaseThenRead" }) {
    SCOPED_TRACE(Order);
    const String Command = Format("TSAN_OPTIONS=halt_on_error=1:suppressions=%s '%s' --gtest_also_run_disabled_tests "
                                  "--gtest_filter=ThreadRaceReportTest.DISABLED_%s 2>&1",
                                  THREAD_RACES_SUPPRESSIONS, Self, Order);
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
