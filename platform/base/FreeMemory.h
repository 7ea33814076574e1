#pragma once
// Giving memory the program no longer uses back to the system.

/// Returns to the system the memory the allocator holds free, in the arenas of every thread that ever
/// allocated: threads that come and go (a batch's conversions, its workers) each leave an arena behind,
/// whose freed blocks otherwise stay resident for the rest of the program's life.
void ReleaseFreeMemory();
