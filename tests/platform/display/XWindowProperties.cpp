/*
 * Reads a window's X properties, depth and pixels for tests. Each public function opens its own
 * connection to the display named by the environment and closes it on return through Connection,
 * so calls share no state and need no order. The atom-list, UTF-8 and cardinal readers go through
 * Read, which copies the property's data into a vector and frees Xlib's buffer. Legacy text is
 * read with XGetTextProperty and converted to UTF-8. On any failure a function returns an empty
 * value, nullopt or 0.
 */
#include "tests/platform/display/XWindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace {

using Connection = std::unique_ptr<Display, int (*)(Display*)>;

// Null when no display can be opened; every caller checks before use.
Connection Open() { return Connection(XOpenDisplay(nullptr), XCloseDisplay); }

/// The property's items of Format bits, as raw bytes; empty when unset.
std::vector<unsigned char> Read(Display* D, unsigned long Window, const char* Name, Atom Type, int& Format,
                                unsigned long& Count) {
  Atom ActualType;
  unsigned long After;
  unsigned char* Data = nullptr;
  Count = 0;
  if (XGetWindowProperty(D, Window, XInternAtom(D, Name, False), 0, 1024, False, Type, &ActualType, &Format, &Count,
                         &After, &Data) != Success || !Data)
    return {};
  const size_t Bytes = Format == 32 ? Count * sizeof(long) : Count * size_t(Format / 8);
  std::vector<unsigned char> Result(Data, Data + Bytes);
  XFree(Data);
  return Result;
}

}  // namespace

std::vector<std::string> XAtomListProperty(unsigned long Window, const char* Name) {
  std::vector<std::string> Names;
  const Connection D = Open();
  if (!D) return Names;
  int Format = 0;
  unsigned long Count = 0;
  const std::vector<unsigned char> Raw = Read(D.get(), Window, Name, XA_ATOM, Format, Count);
  // Items are read as long to match that client layout.
  const auto* Atoms = reinterpret_cast<const long*>(Raw.data());
  // The Format test in the loop condition makes a property of another format yield no names.
  for (unsigned long I = 0; Format == 32 && I < Count; ++I)
    if (char* AtomName = XGetAtomName(D.get(), Atom(Atoms[I]))) {
      Names.emplace_back(AtomName);
      XFree(AtomName);
    }
  return Names;
}

std::string XUtf8Property(unsigned long Window, const char* Name) {
  const Connection D = Open();
  if (!D) return {};
  int Format = 0;
  unsigned long Count = 0;
  const std::vector<unsigned char> Raw =
      Read(D.get(), Window, Name, XInternAtom(D.get(), "UTF8_STRING", False), Format, Count);
  return std::string(Raw.begin(), Raw.end());
}

XLegacyText XLegacyTextProperty(unsigned long Window, const char* Name) {
  const Connection D = Open();
  XTextProperty Property;
  if (!D || !XGetTextProperty(D.get(), Window, &Property, XInternAtom(D.get(), Name, False))) return {};
  XLegacyText Result;
  if (char* Type = XGetAtomName(D.get(), Property.encoding)) {
    Result.Type = Type;
    XFree(Type);
  }
  char** List = nullptr;
  int Count = 0;
  // A positive result counts characters that could not be converted, so the partly converted text
  // is still kept. All the pieces are joined into one string.
  if (Xutf8TextPropertyToTextList(D.get(), &Property, &List, &Count) >= Success && List) {
    for (int I = 0; I < Count; ++I) Result.Text += List[I];
    XFreeStringList(List);
  }
  XFree(Property.value);
  return Result;
}

std::optional<uint32_t> XCardinalProperty(unsigned long Window, const char* Name) {
  const Connection D = Open();
  if (!D) return std::nullopt;
  int Format = 0;
  unsigned long Count = 0;
  const std::vector<unsigned char> Raw = Read(D.get(), Window, Name, XA_CARDINAL, Format, Count);
  // Only the first item is returned.
  if (Format != 32 || Count == 0) return std::nullopt;
  return uint32_t(*reinterpret_cast<const long*>(Raw.data()));
}

int XWindowDepth(unsigned long Window) {
  const Connection D = Open();
  XWindowAttributes A;
  return D && XGetWindowAttributes(D.get(), Window, &A) ? A.depth : 0;
}

uint32_t XWindowPixel(unsigned long Window, int X, int Y) {
  const Connection D = Open();
  if (!D) return 0;
  // A 1×1 image at X,Y; the pixel value is in the window's own visual format.
  XImage* Image = XGetImage(D.get(), Window, X, Y, 1, 1, AllPlanes, ZPixmap);
  if (!Image) return 0;
  const uint32_t Pixel = uint32_t(XGetPixel(Image, 0, 0));
  XDestroyImage(Image);
  return Pixel;
}
