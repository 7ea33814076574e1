#include "engine/libav/TCodecLockForReading.h"

#include <cerrno>

#include "engine/libav/FFmpegLoader.h"

namespace {

/// Whether this thread holds CodecLock for a reading now (and a call of the byte streams may let go of it).
thread_local bool HeldForReading = false;

}  // namespace

TCodecLockForReading::TCodecLockForReading() { HeldForReading = true; }

TCodecLockForReading::~TCodecLockForReading() { HeldForReading = false; }

TCodecLockLetGo::TCodecLockLetGo() : FLeft(HeldForReading) {
  if (!FLeft) return;
  HeldForReading = false;
  CodecLock.Leave();
}

TCodecLockLetGo::~TCodecLockLetGo() {
  if (!FLeft) return;
  const int Error = errno;
  CodecLock.EnterServing();
  HeldForReading = true;
  errno = Error;
}
