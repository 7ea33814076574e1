#pragma once
// Calls to the file system that may never return: a call on a network or user-space share that stopped
// answering waits in the system for as long as the share does, and nothing can break it. Every blocking
// call of the file functions and of the engine's input and output is made marked, so that whoever owns a
// thread (a conversion task, a long work, a playback) can tell a thread that is merely slow from one stuck
// in such a share, and leave it to itself.
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Types.h"

/// Marks the calling thread as waiting in the file system while it lives. Marks nest: the thread counts as
/// waiting since the file system last answered it, the beginning of the innermost call or the end of the
/// last one inside the outermost. errno is left as the call left it. A mark may name the path the call
/// waits on, so that whoever tells of the wait can name it; the innermost mark that names one counts.
class TFileCall {
public:
  TFileCall();
  /// A mark naming APath.
  explicit TFileCall(std::string_view APath);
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
/// Runs ACall marked with APath and answers what it answers.
template <typename TCall>
auto FileCall(std::string_view APath, TCall&& ACall) -> decltype(ACall()) {
  const TFileCall Mark(APath);
  return ACall();
}

/// One thread's wait in the file system: the answer to "is it stuck?" for whoever owns or watches a thread.
struct TFileWait {
  Cardinal ThreadID { 0 };
  /// The path its innermost naming mark names; "" when no mark of the call names one.
  String Path;
  std::chrono::steady_clock::time_point Since;
  /// How long it has waited when asked.
  std::chrono::milliseconds Waited { 0 };
};
/// Which thread waits on which path since when: every thread waiting in the file system now, or only
/// AThreadID's wait (none while it waits in none).
std::vector<TFileWait> FileWaits();
std::optional<TFileWait> FileWaitOf(Cardinal AThreadID);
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
