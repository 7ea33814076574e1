#pragma once
// The repeat of a held button (or of a held track) of a skinned control, on the control's window timer.
#include "platform/ui/winsys/Ui.h"

class TWinControl;

/// The auto-repeat of one control: Start begins a long wait, after which every tick is a step of the mode
/// given (a number of the control's own, not 0) until Stop. Pause stops the ticks and keeps the mode (the
/// pointer left the held button); Resume restarts them at ResumeInterval, the wait not begun again.
class TskAutoRepeat {
public:
  /// The timer's id on the control's window.
  static constexpr UINT_PTR TimerId = 1;
  static constexpr UINT FirstDelay = 500;
  /// The pace of the ticks when the pointer comes back to the held button.
  static constexpr UINT ResumeInterval = 50;

  TskAutoRepeat(TWinControl& Control, UINT Interval) : FControl(Control), FInterval(Interval) {}

  int Mode() const { return FMode; }
  void Start(int Mode);
  void Stop();
  void Pause();
  void Resume();
  /// A WM_TIMER tick with TimerId: true when a step of Mode is due; the tick that ends the long wait is none.
  bool Tick();

private:
  void SetTimer(UINT Elapse);

  TWinControl& FControl;
  UINT FInterval;
  int FMode { 0 };
  bool FWaiting { false };
};
