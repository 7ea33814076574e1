// Glyph and caption painting: the shared layout rule, glyph faces, shortening, single-line captions,
// wrapped and clipped text. Text is measured and drawn with the fixed-advance test face.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/TImageList.h"
#include "skin/core/skCaptionText.h"
#include "skin/core/skGlyphText.h"

namespace {

// Checks the glyph and caption painters by painting on a 60 x 40 white 32-bit sheet and reading
// its pixels back. The fixture turns the fixed-advance test face on before the font is set up and
// turns it off in TearDown, so TextWidth("a") gives one advance A that predicts where each
// character lands; most positions below are written in A. Results are read either as the bounding
// box of one colour (black ink, red or lime image, purple marker) or as a full snapshot, compared
// with a reference or with the sheet before a call that must paint nothing. The layout rule is
// also checked directly, without painting.
class skGlyphTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Turned on before the font is configured, so the font set below and every later measurement
    // use the test face; TearDown turns it off again for the tests that follow.
    UseTestFontFace(true);
    Sheet.SetPixelFormat(pf32bit);
    Sheet.SetSize(60, 40);
    Clear();
    Canvas()->Font()->SetHeight(-10);
    Canvas()->Font()->SetColor(clBlack);
  }
  void TearDown() override { UseTestFontFace(false); }

  TCanvas* Canvas() { return Sheet.Canvas(); }
  void Clear() {
    // The style is set back to solid each time because several tests switch the brush to bsClear
    // before drawing text.
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(clWhite);
    Canvas()->FillRect(TRect { 0, 0, 60, 40 });
  }
  // The colours of the sheet, row by row.
  std::vector<TColor> Snapshot() {
    std::vector<TColor> Pixels;
    for (int Y = 0; Y < 40; ++Y)
      for (int X = 0; X < 60; ++X) Pixels.push_back(Canvas()->Pixels(X, Y));
    return Pixels;
  }
  // The bounding box of the pixels of one colour, within Area.
  TRect BoxOf(TColor Color, TRect Area = { 0, 0, 60, 40 }) {
    // Starts inverted, so a colour that never occurs gives Right and Bottom of -1; the
    // disabled-image check relies on BoxOf(clRed).Right being -1.
    TRect Box { 60, 40, -1, -1 };
    for (int Y = Area.Top; Y < Area.Bottom; ++Y)
      for (int X = Area.Left; X < Area.Right; ++X)
        if (Canvas()->Pixels(X, Y) == Color)
          Box = { std::min(Box.Left, X), std::min(Box.Top, Y), std::max(Box.Right, X + 1), std::max(Box.Bottom, Y + 1) };
    return Box;
  }

  TBitmap Sheet;
};

// A strip of three 4 x 3 images: each image's pixels are its own colour except the bottom-left one, which
// is white (the transparent colour of each cut-out image).
void MakeStrip(TBitmap& Strip) {
  const TColor Colours[] { clRed, clLime, clBlue };
  Strip.SetPixelFormat(pf24bit);
  Strip.SetSize(12, 3);
  for (int I = 0; I < 3; ++I) {
    Strip.Canvas()->Brush()->SetColor(Colours[I]);
    Strip.Canvas()->FillRect(TRect { 4 * I, 0, 4 * I + 4, 3 });
    // Only the corner turns white, so each image keeps three coloured pixels in its bottom row and
    // its bounding box stays the full 4 x 3.
    Strip.Canvas()->SetPixels(4 * I, 2, clWhite);
  }
}

// A list of 8 x 6 images holding one opaque red image.
void MakeImages(TImageList& Images) {
  TBitmap Red;
  Red.SetPixelFormat(pf24bit);
  Red.SetSize(8, 6);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect(TRect { 0, 0, 8, 6 });
  // Only one image is added, so 0 is the only valid index; later tests use -1 and 1 as indices
  // that have no image.
  Images.Add(&Red, nullptr);
}

}  // namespace

TEST(skGlyphTextLayoutTest, PlacesGlyphAndTextByLayoutAndMargin) {
  struct Case {
    TskButtonLayout Layout;
    int Margin;
    // Glyph size, text size and the spacing between them, then the expected top-left corners of
    // the glyph and the text.
    int GW, GH, TW, TH, Spacing;
    int GX, GY, TX, TY;
  };
  // R = (10, 20, 110, 60): centre (60, 40).
  const Case Cases[] {
    { blGlyphLeft, -1, 16, 10, 30, 8, 4, 35, 35, 55, 36 },
    { blGlyphRight, -1, 16, 10, 30, 8, 4, 69, 35, 35, 36 },
    { blGlyphTop, -1, 16, 10, 30, 8, 4, 52, 29, 45, 43 },
    { blGlyphBottom, -1, 16, 10, 30, 8, 4, 52, 41, 45, 29 },
    { blGlyphLeft, 3, 16, 10, 30, 8, 4, 13, 35, 33, 36 },
    { blGlyphRight, 3, 16, 10, 30, 8, 4, 91, 35, 57, 36 },
    { blGlyphTop, 3, 16, 10, 30, 8, 4, 52, 23, 45, 37 },
    { blGlyphBottom, 3, 16, 10, 30, 8, 4, 52, 47, 45, 35 },
    { blGlyphLeft, -1, 0, 0, 30, 8, 4, 45, 40, 45, 36 },    // no glyph: no spacing either
    { blGlyphLeft, -1, 15, 15, 0, 0, 1, 52, 33, 68, 40 },   // no caption: half of 16 each side
    { blGlyphTop, 0, 0, 0, 30, 8, 7, 60, 20, 45, 20 },
  };
  // Traced for the first row: glyph 16 + spacing 4 + text 30 = 50 wide, centred in R's width of
  // 100, gives GX = 10 + 25 = 35 and TX = 35 + 16 + 4 = 55. In the left and right layouts each
  // part sits at the middle row minus half its height: GY = 40 - 5 = 35 and TY = 40 - 4 = 36. Half
  // heights round down, so the 15-high glyph in the no-caption row sits at 40 - 7 = 33. With
  // margin 3 the group is pinned to that edge instead: blGlyphRight gives GX = 110 - 3 - 16 = 91
  // and TX = 91 - 4 - 30 = 57.
  for (const Case& C : Cases) {
    int GX, GY, TX, TY;
    CalcGlyphTextLayout(C.Layout, TRect { 10, 20, 110, 60 }, C.GW, C.GH, C.TW, C.TH, C.Spacing, C.Margin, GX, GY, TX, TY);
    EXPECT_EQ((std::vector<int> { GX, GY, TX, TY }), (std::vector<int> { C.GX, C.GY, C.TX, C.TY }))
        << "layout " << C.Layout << " margin " << C.Margin << " glyph " << C.GW;
  }
}

TEST_F(skGlyphTextTest, StripImagesAreCutOutAndLoseTheirBottomLeftColour) {
  TBitmap Strip;
  MakeStrip(Strip);
  // Black under the target area makes the transparent corner visible: a pixel still black there
  // shows that the white source pixel was skipped.
  Canvas()->Brush()->SetColor(clBlack);
  Canvas()->FillRect(TRect { 0, 0, 10, 10 });
  // The strip is cut into 3 images and image 2 comes out lime, which is the second image, so this
  // index counts from 1.
  DrawGlyphFromStrip(Canvas(), 2, 2, &Strip, 3, 2);
  EXPECT_EQ(BoxOf(clLime), (TRect { 2, 2, 6, 5 }));
  EXPECT_EQ(Canvas()->Pixels(2, 4), clBlack) << "the transparent corner";
  const auto Before = Snapshot();
  // A zero image count must paint nothing, and so must an empty bitmap; both are compared with the
  // snapshot taken above.
  DrawGlyphFromStrip(Canvas(), 2, 2, &Strip, 0, 1);
  TBitmap Empty;
  DrawGlyphFromStrip(Canvas(), 2, 2, &Empty, 1, 1);
  EXPECT_EQ(Snapshot(), Before);
}

TEST_F(skGlyphTextTest, PressedFacesMoveOnePixelButTheEmptyFaceBarMovesOnlyDown) {
  TBitmap Strip;
  MakeStrip(Strip);
  const TRect R { 0, 0, 60, 40 };
  // Draws the strip's first, red image with the marker turned on by the flag before clPurple.
  // These unpressed boxes are the reference for the pressed paint that follows.
  DrawGlyphAndText(Canvas(), R, -1, 2, blGlyphLeft, "ab", &Strip, 3, 1, false, true, clPurple);
  const TRect Glyph = BoxOf(clRed), Text = BoxOf(clBlack), Bar = BoxOf(clPurple);
  Clear();
  DrawGlyphAndText(Canvas(), R, -1, 2, blGlyphLeft, "ab", &Strip, 3, 1, true, true, clPurple);
  // Shifts a box one pixel right and one pixel down, which is the offset a pressed face gets.
  const auto Moved = [](TRect B) { return TRect { B.Left + 1, B.Top + 1, B.Right + 1, B.Bottom + 1 }; };
  EXPECT_EQ(BoxOf(clRed), Moved(Glyph));
  EXPECT_EQ(BoxOf(clBlack), Moved(Text));
  EXPECT_EQ(BoxOf(clPurple), Moved(Bar));
  EXPECT_EQ(Bar.Left, Glyph.Left);
  EXPECT_EQ(Bar.Right, Glyph.Right) << "the marker spans the glyph";
  EXPECT_EQ(Bar.Top, Glyph.Top + 1) << "over the glyph's last two rows (of three) and the row below";
  EXPECT_EQ(Bar.Bottom, Glyph.Top + 4);

  for (bool Down : { false, true }) {
    Clear();
    // With neither a caption nor a glyph the bar fills a fixed area of R, and Down adds its one
    // pixel only to the top and bottom; the bool becomes 0 or 1 in the expected box.
    DrawGlyphAndText(Canvas(), TRect { 0, 0, 30, 20 }, -1, 2, blGlyphLeft, "", nullptr, 1, 1, Down, true, clPurple);
    EXPECT_EQ(BoxOf(clPurple), (TRect { 4, 4 + Down, 28, 16 + Down })) << "down " << Down;
  }
}

TEST_F(skGlyphTextTest, CaptionsWithoutAGlyphAreCentredAndUnderlinedByTheMarker) {
  const int Advance = Canvas()->TextWidth("a");
  // Caption "abcd" is 4A wide and centred on column 30, so on its own it would start at 30 - 2A.
  // The bar starts there and ends at 30 + 2A + 2, and the ink starts one column in. With an
  // advance of 6, the bar runs from 18 to 44 and the ink starts at 19.
  DrawGlyphAndText(Canvas(), TRect { 0, 0, 60, 40 }, -1, 4, blGlyphLeft, "abcd", nullptr, 1, 1, false, true, clPurple);
  const TRect Text = BoxOf(clBlack), Bar = BoxOf(clPurple);
  EXPECT_EQ(Text.Left, 30 - 2 * Advance + 1) << "text rectangle two pixels wider, the line centred in it";
  EXPECT_EQ(Bar.Left, 30 - 2 * Advance);
  EXPECT_EQ(Bar.Right, 30 + 2 * Advance + 2);
  EXPECT_EQ(Bar.Height(), 3);
}

TEST_F(skGlyphTextTest, ShortenedTextsFitWithThreeDots) {
  const int A = Canvas()->TextWidth("a");
  struct Case {
    int MaxWidth;
    const char* Want;
  };
  // A width of 6A holds the whole text. At one pixel less, the kept start shrinks until start plus
  // "..." fits: "ab..." is 5A, so it is the result from 6A - 1 down to 5A. Below 4A only the dots
  // remain, and a non-empty text at width 0 still comes back as "...".
  const Case Cases[] { { 6 * A, "abcdef" }, { 6 * A - 1, "ab..." }, { 5 * A, "ab..." }, { 5 * A - 1, "a..." },
                       { 3 * A, "..." }, { 0, "..." } };
  for (const Case& C : Cases) {
    String Text = "abcdef", TextW = "abcdef";
    ShortenText(Canvas(), Text, C.MaxWidth);
    ShortenTextW(Canvas(), TextW, C.MaxWidth);
    EXPECT_EQ(Text, C.Want) << C.MaxWidth;
    EXPECT_EQ(TextW, C.Want) << C.MaxWidth;
  }
  // Each CJK character is one advance wide in the test face but several bytes in UTF-8. At 5A - 1,
  // "日本..." (5A) does not fit, so only one character is kept.
  String Wide = "日本語です";
  ShortenText(Canvas(), Wide, 5 * A - 1);
  EXPECT_EQ(Wide, "日...") << "characters, not bytes, are taken off";
}

// The longest start that fits with "..." is kept. ShortenTextW measures the way DrawText does, with "&"
// prefixes and with lines: a start ending in a line break puts "..." on a line of its own.
TEST_F(skGlyphTextTest, ShorteningKeepsTheLongestStartThatFits) {
  const int A = Canvas()->TextWidth("a");
  struct Case {
    const char* Text;
    int MaxWidth;
    const char* Want;   // ShortenText
    const char* WantW;  // ShortenTextW
  };
  // In the test face every character, CJK included, is one advance wide. "a&bc&&def" at 5A shows
  // where the two functions differ: ShortenText counts "&" as a character and keeps "a&" plus the
  // dots, while ShortenTextW leaves the prefix mark out of the width, so "a&b" measures as two
  // characters. For multi-line text ShortenTextW measures the widest line: "0123456789" and
  // "ABCDEFG..." are both 10A. An empty text stays empty at width 0 but becomes "..." at -1.
  const Case Cases[] {
    { "abcdefghij", 10 * A, "abcdefghij", "abcdefghij" },
    { "abcdefghij", 10 * A - 1, "abcdef...", "abcdef..." },
    { "abcdefghij", 8 * A + 5, "abcde...", "abcde..." },
    { "abcdefg", 6 * A, "abc...", "abc..." },
    { "abcdef", 2 * A, "...", "..." },
    { "视频格式转换器", 7 * A, "视频格式转换器", "视频格式转换器" },
    { "视频格式转换器", 6 * A, "视频格...", "视频格..." },
    { "输出/video_视频.mp4", 10 * A, "输出/vide...", "输出/vide..." },
    { "输出/video_视频.mp4", 13 * A, "输出/video_视...", "输出/video_视..." },
    { "", 0, "", "" },
    { "", -1, "...", "..." },
    { "a", A, "a", "a" },
    { "a", A - 1, "...", "..." },
    { "视", A - 1, "...", "..." },
    { "a&bc&&def", 5 * A, "a&...", "a&b..." },
    { "ab\n0123456789\nABCDEFGHIJK", 10 * A, "ab\n01234...", "ab\n0123456789\nABCDEFG..." },
    { "abcd\nxyzuvw", 5 * A, "ab...", "abcd\nxy..." },
  };
  for (const Case& C : Cases) {
    String Text = C.Text, TextW = C.Text;
    ShortenText(Canvas(), Text, C.MaxWidth);
    ShortenTextW(Canvas(), TextW, C.MaxWidth);
    EXPECT_EQ(Text, C.Want) << C.Text << " in " << C.MaxWidth;
    EXPECT_EQ(TextW, C.WantW) << C.Text << " in " << C.MaxWidth;
  }
}

TEST_F(skGlyphTextTest, CaptionsStartingWithWGetTwoMorePixels) {
  // A caption starting with a capital W is centred in a rectangle two pixels wider, so its ink
  // moves one column right compared with "wide", which has the same width.
  DrawCenteredCaption(Canvas(), "wide", TRect { 0, 0, 40, 20 });
  const TRect Lower = BoxOf(clBlack);
  Clear();
  DrawCenteredCaption(Canvas(), "Wide", TRect { 0, 0, 40, 20 });
  EXPECT_EQ(BoxOf(clBlack).Left, Lower.Left + 1) << "centred in a rectangle two pixels wider";

  Clear();
  // Left-aligned text gets no such extra width: the ink starts at the rectangle's left edge.
  DrawLeftText(Canvas(), "Wide", TRect { 5, 0, 40, 20 });
  EXPECT_EQ(BoxOf(clBlack).Left, 5);

  Clear();
  DrawAlignedText(Canvas(), "ab", TRect { 0, 0, 40, 20 }, taRightJustify);
  EXPECT_EQ(BoxOf(clBlack).Right, 40 - 1) << "the last glyph box is one column narrower than its advance";
  const auto Before = Snapshot();
  // Each of these painters returns without painting on an empty string, including the wrapped one
  // with word breaking on.
  DrawLeftCaption(Canvas(), "", TRect { 0, 0, 40, 20 });
  DrawWrappedText(Canvas(), "", TRect { 0, 0, 40, 20 }, true);
  DrawClippedText(Canvas(), "", TRect { 0, 0, 40, 20 });
  EXPECT_EQ(Snapshot(), Before) << "empty texts draw nothing";
}

TEST_F(skGlyphTextTest, OverlongWordsAreBrokenOrCutAndTheFollowingWordsKept) {
  const int A = Canvas()->TextWidth("a");
  // R is five characters wide, so "abcdefgh" cannot fit on one line and must be broken or cut.
  const TRect R { 0, 0, 5 * A, 40 };
  // What DrawWrappedText must draw, drawn directly for comparison.
  const auto Reference = [&](const char* Text) {
    Clear();
    TRect Area = R;
    // DrawTextW, with word breaking and centring, draws a text that was already broken or cut by
    // hand; the resulting pixels are what DrawWrappedText has to match exactly.
    DrawTextW(Canvas()->Handle(), Text, Area, DT_WORDBREAK | DT_CENTER);
    return Snapshot();
  };
  const auto Wrapped = [&](const char* Text, bool BreakWords) {
    Clear();
    DrawWrappedText(Canvas(), Text, R, BreakWords);
    return Snapshot();
  };
  // The cut word keeps its own blank after the dots, and the blank that ended it follows.
  EXPECT_EQ(Wrapped("abcdefgh ij", false), Reference("ab...  ij"));
  // With breaking on, the long word is split after five characters, the width of R, and the rest
  // wraps as a word of its own. A text with no overlong word draws the same as DrawTextW draws it.
  EXPECT_EQ(Wrapped("abcdefgh ij", true), Reference("abcde fgh ij"));
  EXPECT_EQ(Wrapped("ab cd", false), Reference("ab cd"));
}

TEST_F(skGlyphTextTest, ClippedTextStartsTwoPixelsInAndStaysInside) {
  Canvas()->Brush()->SetStyle(bsClear);
  // The text starts at 10 + 2 = 12. With an advance of 6, the glyphs sit at 12, 18 and 24, so the
  // third is cut at the right edge, 27, and the rest are not drawn.
  DrawClippedText(Canvas(), "abcdefghijkl", TRect { 10, 4, 27, 24 });
  const TRect Box = BoxOf(clBlack);
  EXPECT_EQ(Box.Left, 12);
  EXPECT_EQ(Box.Right, 27) << "the third glyph is cut at the right edge";
  EXPECT_EQ(Box.Top, 14 - Canvas()->TextHeight("abc") / 2) << "the test face's boxes start at the cell's top";
  Clear();
  // With an odd height the ink lands one row above the even-height position, which is the middle
  // row 14 minus half the text height, rounded down.
  Canvas()->Font()->SetHeight(-11);
  Canvas()->Brush()->SetStyle(bsClear);
  DrawClippedText(Canvas(), "abc", TRect { 10, 4, 30, 24 });
  EXPECT_EQ(BoxOf(clBlack).Top, 14 - Canvas()->TextHeight("abc") / 2 - 1) << "an odd font height goes one up";
  Clear();
  Canvas()->Brush()->SetStyle(bsClear);
  // The indent adds to the two-pixel inset: 10 + 2 + 5 = 17.
  DrawClippedTextIndent(Canvas(), "abc", TRect { 10, 4, 50, 24 }, 5);
  EXPECT_EQ(BoxOf(clBlack).Left, 17);
}

TEST_F(skGlyphTextTest, ImageFacesPlaceTheListImageAndTheCaptionByLayout) {
  // An 8 x 6 list holding one image: index 0 is red, and no other index is valid.
  TImageList Images(nullptr, 8, 6);
  MakeImages(Images);
  const int A = Canvas()->TextWidth("a");
  struct Case {
    TskButtonLayout Layout;
    TRect Image;
    int TextLeft;  // where the caption's ink starts: one pixel into its rectangle
  };
  // R = (0, 0, 60, 40), margin 3, spacing 2, caption "ab" (2A wide).
  const Case Cases[] {
    { blGlyphLeft, { 3, 17, 11, 23 }, 3 + 8 + 2 + 1 },
    { blGlyphRight, { 49, 17, 57, 23 }, 49 - 2 - 2 * A + 1 },
    { blGlyphTop, { 26, 3, 34, 9 }, 30 - A + 1 },
    { blGlyphBottom, { 26, 31, 34, 37 }, 30 - A + 1 },
  };
  // Traced for blGlyphLeft: the image is pinned at the margin, x = 3, and centred vertically at 20
  // - 3 = 17. The caption rectangle starts after the image and the spacing, at 3 + 8 + 2 = 13, and
  // its ink starts one column later. For blGlyphRight the image ends at 60 - 3 = 57, so it starts
  // at 49, and the caption ends 2 pixels before it.
  for (const Case& C : Cases) {
    Clear();
    // After the caption come the image index, the list, pressed, enabled, marker on, and the
    // marker colour.
    DrawImageAndText(Canvas(), TRect { 0, 0, 60, 40 }, 3, 2, C.Layout, "ab", 0, &Images, false, true, false, clPurple);
    EXPECT_EQ(BoxOf(clRed), C.Image) << "layout " << C.Layout;
    EXPECT_EQ(BoxOf(clBlack).Left, C.TextLeft) << "layout " << C.Layout;
  }

  Clear();
  // With the marker on and no caption, the bar covers the image columns 3 to 10 over the image's
  // last two rows, 21 and 22 of rows 17 to 22, plus row 23.
  DrawImageAndText(Canvas(), TRect { 0, 0, 60, 40 }, 3, 2, blGlyphLeft, "", 0, &Images, false, true, true, clPurple);
  EXPECT_EQ(BoxOf(clPurple), (TRect { 3, 21, 11, 24 })) << "the image's last two rows and the row below";
  Clear();
  // Pressed and disabled: no pure red remains, and the greyed image is looked for one pixel right
  // and down of its normal place, in columns 4 to 11 and rows 18 to 23.
  DrawImageAndText(Canvas(), TRect { 0, 0, 60, 40 }, 3, 2, blGlyphLeft, "", 0, &Images, true, false, false, clPurple);
  EXPECT_EQ(BoxOf(clRed).Right, -1) << "a disabled face greys its image";
  int Drawn = 0;
  for (int Y = 18; Y < 24; ++Y)
    for (int X = 4; X < 12; ++X) Drawn += Canvas()->Pixels(X, Y) != clWhite;
  EXPECT_GT(Drawn, 0) << "but still draws it, moved down";
}

TEST_F(skGlyphTextTest, ImageFacesWithoutAUsableImageShowTheCaptionAloneAndKeepTheirBar) {
  TImageList Images(nullptr, 8, 6);
  MakeImages(Images);
  const TRect R { 0, 0, 60, 40 };
  // Reference paint with no list at all; a face with no usable image must leave exactly these
  // pixels.
  DrawImageAndText(Canvas(), R, -1, 2, blGlyphLeft, "ab", 0, nullptr, false, true, false, clPurple);
  const auto Alone = Snapshot();
  // -1 is below the list's range and 1 is past its only image.
  for (int Index : { -1, 1 }) {
    Clear();
    DrawImageAndText(Canvas(), R, -1, 2, blGlyphLeft, "ab", Index, &Images, false, true, false, clPurple);
    EXPECT_EQ(Snapshot(), Alone) << "index " << Index;
  }

  Clear();
  DrawImageAndText(Canvas(), R, -1, 2, blGlyphLeft, "ab", 0, &Images, false, true, false, clPurple);
  const TRect Image = BoxOf(clRed), Text = BoxOf(clBlack);
  Clear();
  // Pressing moves both the image and the caption one pixel right and one pixel down.
  DrawImageAndText(Canvas(), R, -1, 2, blGlyphLeft, "ab", 0, &Images, true, true, false, clPurple);
  EXPECT_EQ(BoxOf(clRed), (TRect { Image.Left + 1, Image.Top + 1, Image.Right + 1, Image.Bottom + 1 }));
  EXPECT_EQ(BoxOf(clBlack), (TRect { Text.Left + 1, Text.Top + 1, Text.Right + 1, Text.Bottom + 1 }));

  for (bool Down : { false, true }) {
    Clear();
    // Unlike DrawGlyphAndText, whose empty-face bar moves down when pressed, this bar stays at (4,
    // 4, 28, 16) whether pressed or not.
    DrawImageAndText(Canvas(), TRect { 0, 0, 30, 20 }, -1, 2, blGlyphLeft, "", 0, nullptr, Down, true, true, clPurple);
    EXPECT_EQ(BoxOf(clPurple), (TRect { 4, 4, 28, 16 })) << "down " << Down;
  }
}

TEST_F(skGlyphTextTest, TheLeftImageFaceAlignsTheCaptionLinesLeft) {
  const int A = Canvas()->TextWidth("a");
  // Five advances wide, so "a abcd" breaks after "a".
  const TRect R { 0, 0, 5 * A, 40 };
  // "a abcd" breaks into "a" over "abcd", two lines centred on R's middle row, where the second starts.
  const int SecondLine = 20;
  // Paints with either face and returns the left ink edge of the first line (rows above 20) and of
  // the second line (rows from 20 down).
  const auto LineLefts = [&](bool LeftAligned) {
    Clear();
    (LeftAligned ? DrawImageAndTextLeft : DrawImageAndText)(Canvas(), R, -1, 0, blGlyphTop, "a abcd", 0, nullptr,
                                                             false, true, false, clPurple);
    return std::pair { BoxOf(clBlack, TRect { 0, 0, 60, SecondLine }).Left,
                       BoxOf(clBlack, TRect { 0, SecondLine, 60, 40 }).Left };
  };
  const auto Centred = LineLefts(false), Left = LineLefts(true);
  // The left face starts both lines at the same column. The centred face puts "abcd", the widest
  // line, one column further right, and "a" more than one advance right of that.
  EXPECT_EQ(Left.first, Left.second);
  EXPECT_EQ(Centred.second, Left.second + 1) << "the widest line centred in a rectangle two pixels wider";
  EXPECT_GT(Centred.first, Centred.second + A);
}
