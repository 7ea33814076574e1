#pragma once
// The X server's connection lost (the server ended, a remote session dropped). Xlib's own answer ends the
// process at once, leaving the program's work half done; here the loss is handled as a request to end,
// as SIGTERM is, and the Xlib call that met it unwinds without Xlib being used again.
#include <atomic>

#include "platform/base/Exception.h"

/// Raised out of the Xlib call, on whatever thread made it, that found the X server's connection lost.
ZORVIK_DECLARE_EXCEPTION(EDisplayLost, Exception)

/// While it lives, a lost X connection raises SIGTERM once for the process (its termination path, as a
/// logout's would) and EDisplayLost out of the Xlib call that met it, instead of Xlib ending the process:
/// whoever calls Xlib catches that and, once Lost holds, calls Xlib no more. One at a time; it gives back
/// the handler it found when it goes.
class X11ConnectionLoss {
public:
  X11ConnectionLoss();
  ~X11ConnectionLoss();
  X11ConnectionLoss(const X11ConnectionLoss&) = delete;
  X11ConnectionLoss& operator=(const X11ConnectionLoss&) = delete;

  /// The connection was lost (any thread may ask).
  static bool Lost() { return FLost.load(); }

private:
  static int OnIOError(struct _XDisplay* ADisplay);

  inline static std::atomic<bool> FLost { false };
  int (*FPrevious)(struct _XDisplay*) { nullptr };
};
