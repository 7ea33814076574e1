/*
 * Each call reads and changes the state under one mutex, so whichever of Settle and Abandon comes
 * first decides.
 */
#include "engine/task/TPublishGate.h"

bool TPublishGate::Enter() {
  std::lock_guard Lock(FLock);
  if (FState == Abandoned) return false;
  // A repeated Enter while publishing or settled keeps that state and still returns true.
  if (FState == Open) FState = Publishing;
  return true;
}

bool TPublishGate::Settle() {
  std::lock_guard Lock(FLock);
  if (FState == Abandoned) return true;
  FState = Settled;
  return false;
}

bool TPublishGate::Abandon() {
  std::lock_guard Lock(FLock);
  if (FState == Settled) return false;
  FState = Abandoned;
  return true;
}
