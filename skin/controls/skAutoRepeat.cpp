/*
 * Runs the repeat on timer TimerId of the control's window; a new SetTimer with that id replaces
 * the pending one, so a change of pace needs no kill first.
 */
#include "skin/controls/skAutoRepeat.h"

#include "platform/ui/toolkit/TWinControl.h"

void TskAutoRepeat::Start(int Mode) {
  FMode = Mode;
  FWaiting = true;
  SetTimer(FirstDelay);
}

void TskAutoRepeat::Stop() {
  FMode = 0;
  Pause();
}

void TskAutoRepeat::Pause() {
  if (FControl.HandleAllocated()) KillTimer(FControl.Handle(), TimerId);
}

void TskAutoRepeat::Resume() { SetTimer(ResumeInterval); }

// The first tick only ends the wait and switches to the steady interval; each later tick reports a
// step while a mode is set.
bool TskAutoRepeat::Tick() {
  if (!FWaiting) return FMode != 0;
  FWaiting = false;
  SetTimer(FInterval);
  return false;
}

void TskAutoRepeat::SetTimer(UINT Elapse) { ::SetTimer(FControl.Handle(), TimerId, Elapse); }
