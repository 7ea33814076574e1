/*
 * Each painting helper creates the GDI object it needs and deletes it before returning; the text
 * helpers count by code points and compare with the system's case rules.
 */
#include "platform/ui/toolkit/ViewSupport.h"

#include "platform/base/SysUtils.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/VirtualKeys.h"

void PaintMessage(HWND Wnd, WPARAM WParam, const std::function<void(HDC)>& Paint) {
  if (WParam) {
    Paint(reinterpret_cast<HDC>(WParam));
    return;
  }
  PAINTSTRUCT PS;
  const HDC DC = BeginPaint(Wnd, &PS);
  Paint(DC);
  EndPaint(Wnd, &PS);
}

void PaintFill(HDC DC, const TRect& R, TColor Color) {
  if (R.Width() <= 0 || R.Height() <= 0) return;
  HBRUSH Brush = CreateSolidBrush(ColorToRGB(Color));
  FillRect(DC, R, Brush);
  DeleteObject(Brush);
}

void PaintLine(HDC DC, int X1, int Y1, int X2, int Y2, TColor Color) {
  HPEN Pen = CreatePen(PS_SOLID, 1, ColorToRGB(Color));
  HGDIOBJ Old = SelectObject(DC, Pen);
  MoveToEx(DC, X1, Y1, nullptr);
  LineTo(DC, X2, Y2);
  // The old object goes back into the DC first, so the pen is no longer selected when it is
  // deleted.
  SelectObject(DC, Old);
  DeleteObject(Pen);
}

TSize ImageSize(HIMAGELIST List) {
  int W = 0, H = 0;
  if (!ImageList_GetIconSize(List, &W, &H)) return { 0, 0 };
  return { W, H };
}

bool TypesAhead(char32_t Char) {
  // The high bit of GetKeyState is set while that key is held down.
  const bool Chord = (GetKeyState(VK_MENU) | GetKeyState(VK_CONTROL)) & 0x8000;
  return Char >= 0x20 && Char != 0x7F && !Chord;
}

bool StartsWithText(const String& Text, const String& Prefix) {
  // Text is cut to as many code points as Prefix has before the caseless comparison.
  const size_t Cut = CodePointOffset(Text, CodePointCount(Prefix));
  return AnsiCompareText(Text.substr(0, Cut), Prefix) == 0;
}
