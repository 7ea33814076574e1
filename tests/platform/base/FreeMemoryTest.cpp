#include "platform/base/FreeMemory.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "tests/MemoryBound.h"

namespace {

// A thread that allocated much in small blocks and freed it all leaves that memory resident in its arena
// until it is released: then the process's resident memory falls by most of it.
TEST(FreeMemoryTest, WhatAnEndedThreadFreedGoesBackToTheSystem) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's allocator keeps its own memory";
#endif
  constexpr size_t Blocks = 16384, BlockBytes = 4096;  // 64 MiB, each block far below the size that is mapped alone
  // A block allocated last and kept, as a long-lived object is, stops the arena from shrinking by itself.
  std::unique_ptr<char[]> Kept;
  std::thread Worker([&] {
    std::vector<std::unique_ptr<char[]>> Held;
    for (size_t I = 0; I < Blocks; ++I) {
      Held.emplace_back(new char[BlockBytes]);
      std::memset(Held.back().get(), 1, BlockBytes);
    }
    Kept.reset(new char[BlockBytes]);
  });
  Worker.join();
  const double Before = ResidentMiB();
  ReleaseFreeMemory();
  EXPECT_LT(ResidentMiB(), Before - 32) << "resident before: " << Before << " MiB";
}

/// How many arenas the allocator keeps now.
int Arenas() {
  char* Text = nullptr;
  size_t Size = 0;
  FILE* Stream = open_memstream(&Text, &Size);
  malloc_info(0, Stream);
  std::fclose(Stream);
  int Count = 0;
  for (const char* At = Text; (At = std::strstr(At, "<heap nr=")); ++At) ++Count;
  std::free(Text);
  return Count;
}

// Once limited, threads allocating side by side share the arenas there are, up to the bound, instead of
// each making one of its own.
TEST(FreeMemoryTest, ThreadsShareABoundedNumberOfArenas) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's allocator keeps its own memory";
#endif
  LimitAllocatorArenas();
  const int Before = Arenas();
  constexpr int Threads = 16;
  std::atomic<int> Holding { 0 };
  std::vector<std::thread> Workers;
  for (int I = 0; I < Threads; ++I)
    Workers.emplace_back([&] {
      std::unique_ptr<char[]> Block(new char[1024]);
      ++Holding;
      while (Holding < Threads) std::this_thread::yield();  // every thread holds a block at once
    });
  for (std::thread& Worker : Workers) Worker.join();
  EXPECT_LE(Arenas(), std::max(Before, AllocatorArenas));
}

// Room for more memory is what the address space still takes: whatever its limit leaves, and never more than
// the address space has at all.
TEST(FreeMemoryTest, RoomForMemoryIsWhatTheAddressSpaceStillTakes) {
  EXPECT_TRUE(RoomForMemory(size_t(1) << 20));
  EXPECT_FALSE(RoomForMemory(size_t(1) << 62));
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer reserves terabytes of address space for its shadow memory, so no limit on the "
                  "address space can be set under it";
#endif
  // Under a limit 64 MiB above what the process holds, in a child, so the limit goes with it.
  const pid_t Child = fork();
  if (Child == 0) {
    long Pages = 0;
    std::ifstream("/proc/self/statm") >> Pages;
    const rlim_t Limit = rlim_t(Pages) * sysconf(_SC_PAGESIZE) + (rlim_t(64) << 20);
    const rlimit Bound { Limit, Limit };
    if (setrlimit(RLIMIT_AS, &Bound) != 0) _exit(3);
    _exit(RoomForMemory(size_t(16) << 20) ? (RoomForMemory(size_t(256) << 20) ? 2 : 0) : 1);
  }
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status));
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "1: no room for 16 MiB, 2: room for 256 MiB, 3: no limit set";
}

}  // namespace
