#pragma once
// Long work on the window's thread that leaves the window painting and answering.
#include <chrono>

#include "platform/base/Types.h"

class TCustomForm;

/// Work of many steps done on the window's thread: adding a large folder, building the tasks of a long
/// list. After a step, once a slice of time has passed since the loop last turned, it shows
/// "<activity> n/total" in the window's caption and lets the loop handle what waits: paints, input,
/// hand-overs of other threads. The caller has switched off the commands the work must not meet. Work
/// that ends within one slice never turns the loop and changes nothing; at its end the caption comes back.
class TLongWork {
public:
  TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal);
  ~TLongWork();
  TLongWork(const TLongWork&) = delete;
  TLongWork& operator=(const TLongWork&) = delete;

  /// ADone steps of the total are done.
  void Step(int ADone);

private:
  using TClock = std::chrono::steady_clock;
  /// The longest the loop waits while the work goes on: well under what a user notices as a stall.
  static constexpr std::chrono::milliseconds Slice { 30 };

  TCustomForm& FWindow;
  String FActivity;
  int FTotal;
  String FCaption;  // the window's own, given back at the end
  bool FShown { false };
  TClock::time_point FTurned { TClock::now() };
};
