#include "platform/base/FreeMemory.h"

#include <malloc.h>
#include <sys/mman.h>

void ReleaseFreeMemory() { malloc_trim(0); }

void LimitAllocatorArenas() { mallopt(M_ARENA_MAX, AllocatorArenas); }

bool RoomForMemory(size_t ABytes) {
  // Address space only, reserved and given back: no page is touched or counted against the memory.
  void* Reserved = mmap(nullptr, ABytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (Reserved == MAP_FAILED) return false;
  munmap(Reserved, ABytes);
  return true;
}
