#include "platform/base/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"

namespace {

using TClock = std::chrono::steady_clock;

/// One thread's marks: the path each names ("" for none), innermost last, and since when it waits.
struct TWaiting {
  std::vector<String> Paths;
  TClock::time_point Since;
};

/// The calls under way, by thread, and the watchers waiting for a change.
struct TCallsUnderWay {
  std::mutex Lock;
  std::condition_variable Changed;
  std::unordered_map<Cardinal, TWaiting> Threads;
  Cardinal Changes { 0 };
  int Watchers { 0 };

  /// Under Lock: counts a change and wakes the watchers, when any wait.
  void Change() {
    ++Changes;
    if (Watchers > 0) Changed.notify_all();
  }
};

TCallsUnderWay& CallsUnderWay() {
  static TCallsUnderWay* const Calls = new TCallsUnderWay;  // never freed: threads may call in at exit
  return *Calls;
}

/// The wait of AThread as AWaiting holds it, asked at ANow. Called under the lock.
TFileWait WaitOf(Cardinal AThread, const TWaiting& AWaiting, TClock::time_point ANow) {
  TFileWait Wait { AThread, String(), AWaiting.Since,
                   std::chrono::duration_cast<std::chrono::milliseconds>(ANow - AWaiting.Since) };
  const auto Named = std::find_if(AWaiting.Paths.rbegin(), AWaiting.Paths.rend(), [](const String& APath) {
    return !APath.empty();
  });
  if (Named != AWaiting.Paths.rend()) Wait.Path = *Named;
  return Wait;
}

}  // namespace

TFileCall::TFileCall() : TFileCall(std::string_view()) {}

TFileCall::TFileCall(std::string_view APath) {
  const int Error = errno;
  TCallsUnderWay& Calls = CallsUnderWay();
  {
    std::lock_guard Lock(Calls.Lock);
    TWaiting& Waiting = Calls.Threads[GetCurrentThreadId()];
    Waiting.Paths.emplace_back(APath);
    Waiting.Since = TClock::now();
    Calls.Change();
  }
  errno = Error;
}

TFileCall::~TFileCall() {
  const int Error = errno;
  TCallsUnderWay& Calls = CallsUnderWay();
  {
    std::lock_guard Lock(Calls.Lock);
    const auto Waiting = Calls.Threads.find(GetCurrentThreadId());
    // The file system answered just now: an outer mark waits again from here.
    Waiting->second.Paths.pop_back();
    if (Waiting->second.Paths.empty()) Calls.Threads.erase(Waiting);
    else Waiting->second.Since = TClock::now();
    Calls.Change();
  }
  errno = Error;
}

std::vector<TFileWait> FileWaits() {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  const TClock::time_point Now = TClock::now();
  std::vector<TFileWait> Waits;
  for (const auto& [Thread, Waiting] : Calls.Threads) Waits.push_back(WaitOf(Thread, Waiting, Now));
  return Waits;
}

std::optional<TFileWait> FileWaitOf(Cardinal AThreadID) {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  const auto Waiting = Calls.Threads.find(AThreadID);
  if (Waiting == Calls.Threads.end()) return std::nullopt;
  return WaitOf(AThreadID, Waiting->second, TClock::now());
}

std::optional<std::chrono::milliseconds> FileCallUnderWay(Cardinal AThreadID) {
  const std::optional<TFileWait> Wait = FileWaitOf(AThreadID);
  if (!Wait) return std::nullopt;
  return Wait->Waited;
}

bool FileCallsReturn() {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::unique_lock Lock(Calls.Lock);
  // A wait is the same while its thread waits since the same moment.
  std::vector<std::pair<Cardinal, TClock::time_point>> Asked;
  for (const auto& [Thread, Waiting] : Calls.Threads) Asked.emplace_back(Thread, Waiting.Since);
  ++Calls.Watchers;
  ScopeGuard Left([&] { --Calls.Watchers; });
  for (;;) {
    std::erase_if(Asked, [&](const auto& AWait) {
      const auto Waiting = Calls.Threads.find(AWait.first);
      return Waiting == Calls.Threads.end() || Waiting->second.Since != AWait.second;
    });
    if (Asked.empty()) return true;
    const TClock::time_point First = std::ranges::min(Asked, {}, [](const auto& AWait) { return AWait.second; }).second;
    if (TClock::now() - First >= StuckFileCallBound) return false;
    Calls.Changed.wait_until(Lock, First + StuckFileCallBound);
  }
}

Cardinal FileCallChanges() {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  return Calls.Changes;
}

void WaitForFileCallChange(Cardinal ASeen, TClock::time_point AUntil) {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::unique_lock Lock(Calls.Lock);
  const auto Changed = [&] { return Calls.Changes != ASeen; };
  ++Calls.Watchers;
  if (AUntil == TClock::time_point::max()) Calls.Changed.wait(Lock, Changed);
  else Calls.Changed.wait_until(Lock, AUntil, Changed);
  --Calls.Watchers;
}

void WakeFileCallWatchers() {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  Calls.Change();
}
