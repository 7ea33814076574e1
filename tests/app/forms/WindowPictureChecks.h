#pragma once
// What a picture of one of the converter's windows in the product skin must show, read from the headless
// screen: the frame's caption band in the skin's blue with the title's light text on it.
#include <gtest/gtest.h>

#include "platform/display/HeadlessPresenter.h"
#include "platform/ui/toolkit/TCustomForm.h"

/// The product skin's caption blue.
inline constexpr TColor ProductCaptionBlue = RGB(43, 123, 223);

/// The pixels of screen rectangle R that are not Colour.
inline int PixelsNotOf(HeadlessPresenter& Display, const TRect& R, TColor Colour) {
  int N = 0;
  for (int Y = R.Top; Y < R.Bottom; ++Y)
    for (int X = R.Left; X < R.Right; ++X) N += Display.PixelAt(X, Y) != Colour ? 1 : 0;
  return N;
}

/// Expects Form's frame in the product skin: its caption band blue beyond the title, the title drawn at its
/// left in the band.
inline void ExpectProductCaption(HeadlessPresenter& Display, TCustomForm* Form) {
  Display.PumpUntilIdle();
  const TRect F = Form->BoundsRect();
  EXPECT_EQ(Display.PixelAt(F.Left + F.Width() * 2 / 3, F.Top + 5), ProductCaptionBlue)
      << Form->Name() << ": the caption band";
  EXPECT_GT(PixelsNotOf(Display, { F.Left + 8, F.Top + 6, F.Left + 120, F.Top + 22 }, ProductCaptionBlue), 50)
      << Form->Name() << ": the title's text";
}
