#include "platform/base/FreeMemory.h"

#include <malloc.h>

void ReleaseFreeMemory() { malloc_trim(0); }

void LimitAllocatorArenas() { mallopt(M_ARENA_MAX, AllocatorArenas); }
