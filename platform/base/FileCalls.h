#pragma once
// Calls to the file system that may never return: a call on a network or user-space share that stopped
// answering waits in the system for as long as the share does, and nothing can break it. Every blocking
// call of the file functions and of the engine's input and output is made marked, so that whoever owns a
// thread (a conversion task, a long work, a playback) can tell a thread that is merely slow from one stuck
// in such a share, and leave it to itself.
#include <chrono>
#include <optional>

#include "platform/base/Types.h"

/// Marks the calling thread as waiting in the file system while it lives. Marks nest: the thread counts as
/// waiting since the file system last answered it, the beginning of the innermost call or the end of the
/// last one inside the outermost. errno is left as the call left it.
class TFileCall {
public:
  TFileCall();
  ~TFileCall();
  TFileCall(const TFileCall&) = delete;
  TFileCall& operator=(const TFileCall&) = delete;
};

/// Runs ACall marked and answers what it answers.
template <typename TCall>
auto FileCall(TCall&& ACall) -> decltype(ACall()) {
  const TFileCall Mark;
  return ACall();
}

/// How long thread AThreadID has waited in the file system (see TFileCall); none while it waits in none.
std::optional<std::chrono::milliseconds> FileCallUnderWay(Cardinal AThreadID);
/// How long a thread may wait in the file system before it counts as held by a share that stopped
/// answering, and may be left to itself.
inline constexpr std::chrono::milliseconds StuckFileCallBound { 1000 };
/// Waits until every thread that waits in the file system now has been answered: true; false as soon as
/// one of them has waited for StuckFileCallBound.
bool FileCallsReturn();

/// A count that changes whenever a marked call begins or ends on any thread, or WakeFileCallWatchers is
/// called.
Cardinal FileCallChanges();
/// Waits until FileCallChanges differs from ASeen (read before the watcher looked at the calls under way,
/// so that none beginning meanwhile is missed) or AUntil has come (never for time_point::max()).
void WaitForFileCallChange(Cardinal ASeen, std::chrono::steady_clock::time_point AUntil);
/// Wakes every watcher waiting in WaitForFileCallChange: a watcher to end, or what it watches changed.
void WakeFileCallWatchers();
