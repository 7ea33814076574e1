#include "platform/display/X11ConnectionLoss.h"

#include <X11/Xlib.h>

#include <csignal>

X11ConnectionLoss::X11ConnectionLoss() : FPrevious(XSetIOErrorHandler(&OnIOError)) {}

X11ConnectionLoss::~X11ConnectionLoss() { XSetIOErrorHandler(FPrevious); }

// Xlib ends the process when this handler returns, so it never does: it raises, and the call that met the
// loss unwinds to its caller. Every connection of the process is told apart from none: once one is lost,
// the display is gone for the program.
int X11ConnectionLoss::OnIOError(Display*) {
  if (!FLost.exchange(true)) raise(SIGTERM);
  throw EDisplayLost("The X server's connection was lost");
}
