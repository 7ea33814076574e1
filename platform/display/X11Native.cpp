/*
 * Wraps the X display and window behind an SDL window and makes the Xlib requests the presenter
 * needs on it: raising, transient-for, the bounding shape, names, on-screen geometry and whether a
 * window manager runs. Of builds the wrapper from SDL's window-manager info, and each setter
 * flushes so its request reaches the server at once.
 */
#include "platform/display/X11Native.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <climits>
#include <string>
#include <vector>

namespace {

Display* Server(void* D) { return static_cast<Display*>(D); }

}  // namespace

// Answers nothing for a null window or one SDL does not run on X11, so callers skip the X-only
// work there.
std::optional<X11Native> X11Native::Of(SDL_Window* W) {
  if (!W) return std::nullopt;
  SDL_SysWMinfo Info;
  // SDL_GetWindowWMInfo reads the version filled in here and fails without it.
  SDL_VERSION(&Info.version);
  if (!SDL_GetWindowWMInfo(W, &Info) || Info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Native(Info.info.x11.display, Info.info.x11.window);
}

void X11Native::Raise() const {
  XRaiseWindow(Server(FDisplay), FWindow);
  XFlush(Server(FDisplay));
}

void X11Native::SetTransientFor(const std::optional<X11Native>& Owner) const {
  if (Owner)
    XSetTransientForHint(Server(FDisplay), FWindow, Owner->FWindow);
  else
    XDeleteProperty(Server(FDisplay), FWindow, XInternAtom(Server(FDisplay), "WM_TRANSIENT_FOR", False));
  XFlush(Server(FDisplay));
}

void X11Native::SetShape(const std::optional<std::vector<TRect>>& Shape) const {
  Display* D = Server(FDisplay);
  int EventBase, ErrorBase;
  // Without the SHAPE extension the native window stays rectangular.
  if (!XShapeQueryExtension(D, &EventBase, &ErrorBase)) return;
  if (!Shape) {
    // A None mask puts back the window's whole rectangle.
    XShapeCombineMask(D, FWindow, ShapeBounding, 0, 0, None, ShapeSet);
  } else {
    std::vector<XRectangle> Rects;
    // XRectangle holds 16-bit fields, so empty rectangles and those that do not fit are skipped:
    // one 70000 pixels wide is left out.
    for (const TRect& R : *Shape)
      if (R.Width() > 0 && R.Height() > 0 && R.Left >= SHRT_MIN && R.Top >= SHRT_MIN && R.Width() <= USHRT_MAX &&
          R.Height() <= USHRT_MAX)
        Rects.push_back({ short(R.Left), short(R.Top), static_cast<unsigned short>(R.Width()),
                          static_cast<unsigned short>(R.Height()) });
    XShapeCombineRectangles(D, FWindow, ShapeBounding, 0, 0, Rects.data(), int(Rects.size()), ShapeSet, Unsorted);
  }
  XFlush(D);
}

void X11Native::SetName(const String& Name) const {
  Display* D = Server(FDisplay);
  const Atom Utf8 = XInternAtom(D, "UTF8_STRING", False);
  const auto* Bytes = reinterpret_cast<const unsigned char*>(Name.data());
  // UTF-8 names for window managers that read the EWMH properties; the legacy WM_NAME and
  // WM_ICON_NAME follow in compound text.
  for (const char* Property : { "_NET_WM_NAME", "_NET_WM_ICON_NAME" })
    XChangeProperty(D, FWindow, XInternAtom(D, Property, False), Utf8, 8, PropModeReplace, Bytes, int(Name.size()));
  char* List[] = { const_cast<char*>(Name.c_str()) };
  XTextProperty Text;
  // A positive answer counts characters no charset holds; the text is made all the same.
  if (Xutf8TextListToTextProperty(D, List, 1, XStdICCTextStyle, &Text) >= Success) {
    XSetWMName(D, FWindow, &Text);
    XSetWMIconName(D, FWindow, &Text);
    XFree(Text.value);
  } else {
    // Better no legacy name than one in the wrong encoding.
    XDeleteProperty(D, FWindow, XA_WM_NAME);
    XDeleteProperty(D, FWindow, XA_WM_ICON_NAME);
  }
  XFlush(D);
}

std::optional<TRect> X11Native::Geometry() const {
  Display* D = Server(FDisplay);
  XWindowAttributes A;
  if (!XGetWindowAttributes(D, FWindow, &A)) return std::nullopt;
  int X = 0, Y = 0;
  ::Window Child;
  // The window's origin in root coordinates gives its screen place, whatever frame the window
  // manager put around it.
  if (!XTranslateCoordinates(D, FWindow, A.root, 0, 0, &X, &Y, &Child)) return std::nullopt;
  return TRect { X, Y, X + A.width, Y + A.height };
}

bool X11Native::DesktopIconifies() const {
  Display* D = Server(FDisplay);
  XWindowAttributes A;
  if (!XGetWindowAttributes(D, FWindow, &A)) return false;
  // A window manager owns the selection WM_Sn of its screen n: on screen 0, WM_S0.
  const String Selection = "WM_S" + std::to_string(XScreenNumberOfScreen(A.screen));
  return XGetSelectionOwner(D, XInternAtom(D, Selection.c_str(), False)) != None;
}
