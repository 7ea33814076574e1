#pragma once
// Whether a thread of the test's process waits for a user-space share's answer: work a test left on a
// stalled share has reached it, and waits there.
#include <filesystem>
#include <fstream>

#include "platform/base/Types.h"

/// A thread of this process sleeps in the kernel until a user-space file system (a bindfs share) answers
/// one of its calls.
inline bool AThreadWaitsOnAShare() {
  for (const auto& Thread : std::filesystem::directory_iterator("/proc/self/task")) {
    String Waits;
    std::ifstream(Thread.path() / "wchan") >> Waits;
    if (Waits == "request_wait_answer") return true;
  }
  return false;
}
