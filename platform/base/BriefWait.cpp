/*
 * Limits the UI thread's wait for another thread's work to what remains of BriefWaitBound since
 * that work began.
 */
#include "platform/base/BriefWait.h"

#include <algorithm>

#include "platform/base/MainThread.h"

bool WaitBriefly(const std::function<bool()>& Done, std::chrono::steady_clock::time_point ABegan) {
  using namespace std::chrono;
  const auto Left = ceil<milliseconds>(ABegan + BriefWaitBound - steady_clock::now());
  // Work begun 100 ms ago gets 0 ms, and a start time in the future still gets at most the bound.
  return WaitServing(Done, Cardinal(std::clamp(Left, milliseconds(0), BriefWaitBound).count()));
}
