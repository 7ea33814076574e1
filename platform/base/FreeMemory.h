#pragma once
// Keeping the memory the program holds close to what it uses, and telling whether there is room for more.
#include <cstddef>

/// Returns to the system the memory the allocator holds free, in the arenas of every thread that ever
/// allocated: threads that come and go (a batch's conversions, its workers) each leave an arena behind,
/// whose freed blocks otherwise stay resident for the rest of the program's life.
void ReleaseFreeMemory();

/// Lets the allocator keep at most AllocatorArenas arenas for all threads together; called once at the
/// program's start, before any thread is made. Without a bound each of up to eight arenas a processor
/// fills and fragments with what its threads allocated, and the program's memory grows batch after batch.
void LimitAllocatorArenas();
constexpr int AllocatorArenas = 4;

/// Whether the process could take ABytes more memory now: the room left in its address space, which a limit
/// of it (ulimit -v) bounds. A library that fails for lack of memory often says only that it failed; this
/// tells that cause from another.
bool RoomForMemory(size_t ABytes);
