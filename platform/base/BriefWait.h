#pragma once
// The user-interface thread's one wait for work that may touch a user's disk.
//
// A folder's look or a mount point's probe runs on a thread of its own, since a share that stops answering
// holds it for good; the user-interface thread may wait for such work a moment, never longer, so that a
// local disk's answer is taken at once and a silent share is not seen.
#include <chrono>
#include <functional>

/// How long the UI thread ever waits for work on another thread that may touch a user's disk: long enough
/// for a local disk's answer, short enough not to be seen.
inline constexpr std::chrono::milliseconds BriefWaitBound { 80 };

/// WaitServing until Done() holds or BriefWaitBound has passed since ABegan (when the work began, or now),
/// never longer, and Done()'s last value: work that has run the bound already is not waited for at all.
/// Whoever changes what Done reads calls WakeWaiters() afterwards.
bool WaitBriefly(const std::function<bool()>& Done,
                 std::chrono::steady_clock::time_point ABegan = std::chrono::steady_clock::now());
