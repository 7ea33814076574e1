#pragma once
// Full screen for any window of the window system (UI thread). Full screen, a window is lifted out of its
// parent when it is a child, loses its frame, stays above the other windows and covers the monitor it is
// on; back from full screen it has its parent, styles, place and size again.
#include "platform/ui/winsys/UiTypes.h"

/// Puts Wnd into full screen (On) or back (off); asking for the state it is in changes nothing. False when
/// Wnd names no window.
bool SetWindowFullScreen(HWND Wnd, bool On);
bool IsWindowFullScreen(HWND Wnd);
