/*
 * Keeps, per thread and under one lock, the time each thread's TFileCall began: the constructor
 * records it, the destructor removes it, and FileCallUnderWay reads it from any thread to measure
 * how long that call has run.
 */
#include "engine/libav/FileCalls.h"

#include <mutex>
#include <unordered_map>

#include "platform/base/MainThread.h"

namespace {

using TClock = std::chrono::steady_clock;

/// The calls under way, by thread: when each began.
struct TCallsUnderWay {
  std::mutex Lock;
  std::unordered_map<Cardinal, TClock::time_point> Began;
};

TCallsUnderWay& CallsUnderWay() {
  static TCallsUnderWay* const Calls = new TCallsUnderWay;  // never freed: threads may call in at exit
  return *Calls;
}

}  // namespace

TFileCall::TFileCall() {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  // Keyed by thread only: a nested mark on the same thread restarts the clock, and the first one
  // to end removes the entry.
  Calls.Began[GetCurrentThreadId()] = TClock::now();
}

TFileCall::~TFileCall() {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  Calls.Began.erase(GetCurrentThreadId());
}

std::chrono::milliseconds FileCallUnderWay(Cardinal AThreadID) {
  TCallsUnderWay& Calls = CallsUnderWay();
  std::lock_guard Lock(Calls.Lock);
  const auto Call = Calls.Began.find(AThreadID);
  if (Call == Calls.Began.end()) return {};
  return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - Call->second);
}
