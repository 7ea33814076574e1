// The thread sanitizer's suppressions (tests/thread-races.supp) name only the release inside the libraries'
// reference counting: memory of the libraries that one thread frees while another reads it, unordered, is
// still reported, in either order.
#include <gmock/gmock.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFmpegLoader.h"
#include "platform/base/SysUtils.h"

namespace {

/// Reads memory of the libraries on this thread while another frees it, before the read (AReleaseFirst) or
/// after it; a relaxed flag orders the two for the processor but not for the sanitizer.
void ReadAndReleaseUnordered(bool AReleaseFirst) {
  String Error;
  ASSERT_TRUE(FFLoader.Loaded(TLibraries { avUtil }) || LoadAVLib("", TLibraries { avUtil }, Error)) << Error;
  constexpr int Size = 64 * 48;
  auto* Pixels = static_cast<uint8_t*>(LibAVUtil.av_mallocz(Size));
  ASSERT_NE(Pixels, nullptr);
  std::atomic<bool> ReadDone { false }, Released { false };
  std::thread Releaser([&] {
    while (!AReleaseFirst && !ReadDone.load(std::memory_order_relaxed)) std::this_thread::yield();
    LibAVUtil.av_free(Pixels);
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

TEST(ThreadRaceReportTest, MemoryFreedUnorderedWithAReadIsReportedDespiteTheSuppressions) {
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
