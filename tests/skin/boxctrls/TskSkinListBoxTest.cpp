/*
 * Tests the skinned list box and its inner list. The caption buttons step the selection and repeat
 * while held. The vertical and horizontal bars come and go with hidden rows or long items. Rows,
 * client, caption text and glyph are painted from skin records. Properties and drag events pass
 * through to the inner list. ListBoxTest makes a list with numbered items and pumps the display,
 * and SkinnedListBoxTest adds a box skin model. Each test drives the Display with pointer moves,
 * presses, keys, wheel notches and time advances, then reads properties or screen pixels.
 */
#include <gtest/gtest.h>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/TFont.h"
#include "platform/ui/toolkit/TPanel.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "resources/EmbeddedSkins.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/boxctrls/TskSkinListBox.h"
#include "skin/boxctrls/skBoxMessages.h"
#include "skin/boxctrls/skTabStops.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/skBuiltInLook.h"
#include "skin/core/skDataSkinListControls.h"
#include "skin/core/skUtils.h"
#include "tests/skin/boxctrls/BoxSkin.h"
#include "tests/skin/controls/SkinControlFixture.h"
#include "tests/skin/support/EmbeddedSkinModels.h"
#include "tests/skin/support/TskSkinModelBuilder.h"

namespace {

class ListBoxTest : public SkinControlTest {
protected:
  // Adds a list at Bounds, 120 x 120 at (10, 10) by default, and fills it with Count numbered item
  // strings. It then pumps the display, so the list has reacted to the additions, scroll bar
  // included, before the test looks at it.
  TskSkinListBox* NewList(int Count, TRect Bounds = Rect(10, 10, 130, 130)) {
    auto* List = Add<TskSkinListBox>(Bounds);
    for (int I = 0; I < Count; ++I) List->Items()->Add("第" + std::to_string(I) + "项");
    Display->PumpUntilIdle();
    return List;
  }
};

TEST_F(ListBoxTest, HoldingTheDownCaptionButtonRepeatsAndReleaseStepsOnce) {
  auto* List = NewList(10);
  List->SetCaptionMode(true);
  List->SetItemIndex(0);
  Display->PumpUntilIdle();
  int Clicks = 0;
  List->OnListBoxClick = [&](TObject*) { ++Clicks; };
  // A is taken as the caption button width. The point Width - 17 - 2 - 8, row 8, is the middle of
  // the second button from the right, which these tests treat as the down button. For the default
  // width of 120 that is column 93.
  const int A = 17;
  const TPoint Down = At(List, List->Width() - A - 2 - A / 2, 8);
  Display->MoveTo(Down.X, Down.Y);
  Display->ButtonDown(Down.X, Down.Y);
  // Held for a second, the repeat has moved the selection from 0 to 5. The release then steps once
  // more, to 6, and OnListBoxClick never fires for button steps.
  Display->Advance(1000);
  EXPECT_EQ(List->ItemIndex(), 5);
  Display->ButtonUp(Down.X, Down.Y);
  EXPECT_EQ(List->ItemIndex(), 6);
  EXPECT_EQ(Clicks, 0);
}

TEST_F(ListBoxTest, DownCaptionButtonStaysOnTheLastItem) {
  auto* List = NewList(3);
  List->SetCaptionMode(true);
  List->SetItemIndex(2);
  // Same down-button point as above. The release lands 200 pixels to the right, off the button, so
  // it runs the default step, and on the last item that step leaves the index at 2.
  const TPoint Down = At(List, List->Width() - 17 - 2 - 8, 8);
  Display->MoveTo(Down.X, Down.Y);
  Display->ButtonDown(Down.X, Down.Y);
  Display->Advance(1000);
  Display->ButtonUp(Down.X + 200, Down.Y);
  EXPECT_EQ(List->ItemIndex(), 2);
}

TEST_F(ListBoxTest, TheVerticalBarExistsOnlyWhileRowsAreHidden) {
  auto* List = NewList(0);
  // With no rows nothing is hidden, so no vertical bar exists at all, not merely a hidden one.
  EXPECT_EQ(List->ScrollBar, nullptr);
  for (int I = 0; I < 20; ++I) List->Items()->Add("row");
  Display->PumpUntilIdle();
  ASSERT_NE(List->ScrollBar, nullptr);
  // Max is the index of the last row, 20 - 1. The inner list must end at or left of the bar, never
  // under it.
  EXPECT_EQ(List->ScrollBar->Max(), 19);
  EXPECT_LE(List->ListBox->BoundsRect().Right, List->ScrollBar->Left());
  // A row count of 20 makes every row visible, so the bar is freed again.
  List->SetRowCount(20);
  EXPECT_EQ(List->ScrollBar, nullptr);
  // Back to automatic rows at the full height, then emptied: the bar must not come back once there
  // are no rows.
  List->SetRowCount(0);
  List->SetHeight(130);
  List->Clear();
  Display->PumpUntilIdle();
  EXPECT_EQ(List->ScrollBar, nullptr);
}

TEST_F(ListBoxTest, WheelAndKeysMoveTheListAndTheBarFollows) {
  auto* List = NewList(30);
  ASSERT_NE(List->ScrollBar, nullptr);
  List->ListBox->SetFocus();
  const TPoint P = At(List->ListBox, 20, 20);
  // A negative delta is one notch down: the top row moves by exactly one and the bar's position
  // follows it.
  Display->Wheel(-WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(List->TopIndex(), 1);
  EXPECT_EQ(List->ScrollBar->Position(), 1);
  List->SetItemIndex(1);
  // Two page-downs from item 1 scroll the list. The only check is that the bar follows the top
  // index and that the list moved past row 1.
  Display->Key(VK_NEXT);
  Display->Key(VK_NEXT);
  Display->PumpUntilIdle();
  EXPECT_EQ(List->ScrollBar->Position(), List->TopIndex());
  EXPECT_GT(List->TopIndex(), 1);
}

TEST_F(ListBoxTest, SelectingFromCodeFiresNoListEvent) {
  auto* List = NewList(5);
  int Events = 0;
  List->OnListBoxClick = [&](TObject*) { ++Events; };
  List->OnClick = [&](TObject*) { ++Events; };
  // A selection set from code must not raise either the list's own click event or the control's
  // OnClick.
  List->SetItemIndex(2);
  EXPECT_EQ(List->ItemIndex(), 2);
  EXPECT_EQ(Events, 0);
}

TEST_F(ListBoxTest, PrintBackgroundAnswersOnlyItsKey) {
  auto* List = NewList(0);
  const HWND Wnd = List->ListBox->Handle();
  // The reply echoes the lParam only when that lParam is the key. Any other value, such as 1, gets
  // some other answer.
  EXPECT_EQ(SendMessage(Wnd, WM_SKINPRINTBKGNDEX, 0, SkinPrintNCExKey), SkinPrintNCExKey);
  EXPECT_NE(SendMessage(Wnd, WM_SKINPRINTBKGNDEX, 0, 1), SkinPrintNCExKey);
}

TEST(TabStopsTest, DigitsOnlyLinesCountAndOverflowIsZero) {
  struct Case {
    const char* Text;
    int Value;
  };
  // Only an all-digit string that fits in an int converts. A trailing letter, the empty string, a
  // 30-digit run and INT_MAX + 1 all give 0, while INT_MAX itself converts.
  const Case Cases[] = { { "40", 40 }, { "12a", 0 }, { "", 0 }, { "123456789012345678901234567890", 0 },
                         { "2147483647", 2147483647 }, { "2147483648", 0 } };
  for (const Case& C : Cases) EXPECT_EQ(DigitsToInt(C.Text), C.Value) << C.Text;
}

TEST_F(ListBoxTest, SelectedRowsAreHighlightedAndAnEmptySkinClientFillsWithWindowColour) {
  auto* List = NewList(3);
  List->SetItemIndex(1);
  const TRect Row = List->ListBox->ItemRect(1);
  // ItemRect is in the inner list's client coordinates, so the screen position of its client
  // origin is added before sampling the display.
  const TPoint Inner = List->ListBox->ClientToScreen({ 0, 0 });
  Display->PumpUntilIdle();
  // Without a skin, the selected row's right end, 3 pixels in from the right and 2 below its top,
  // shows the highlight colour. The client area below the three rows shows the window colour.
  EXPECT_EQ(Display->PixelAt(Inner.X + Row.Right - 3, Inner.Y + Row.Top + 2), ColorToRGB(clHighlight));
  EXPECT_EQ(Display->PixelAt(Inner.X + 10, Inner.Y + List->ListBox->Height() - 3), ColorToRGB(clWindow));
}

class SkinnedListBoxTest : public ListBoxTest {
protected:
  void SetUp() override {
    ListBoxTest::SetUp();
    // The base SetUp has to run first, because the skin is built into the fixture's Model.
    BuildBoxSkin(Model);
  }
  /// The colour at the right end of row Row of the inner list (no text reaches there).
  TColor RowColour(TskSkinListBox* List, int Row) {
    // The sample sits 3 pixels in from the row's right end and 2 up from its bottom, away from any
    // text.
    const TRect R = List->ListBox->ItemRect(Row);
    return Shown(List->ListBox, R.Right - 3, R.Top + R.Height() - 2);
  }
};

TEST_F(SkinnedListBoxTest, RowsShowTheirRecordPicturesAndTheClientPictureIsTiledBelow) {
  auto* List = NewList(5);
  List->SetSkinData(&Model);
  List->SetItemIndex(1);
  // The row height comes from the skin's item picture, not from the font.
  EXPECT_EQ(List->ListBox->ItemHeight(), 16) << "rows as high as the item picture";
  EXPECT_EQ(Shown(List, 0, 0), BoxSkin::ListFrame);
  EXPECT_EQ(RowColour(List, 0), BoxSkin::Row);
  EXPECT_EQ(RowColour(List, 1), BoxSkin::RowSelected);
  // Three pixels above the bottom of the inner list lies below the five rows, where the client
  // picture is tiled.
  EXPECT_EQ(Shown(List->ListBox, 50, List->ListBox->Height() - 3), BoxSkin::ListClient);
  List->ListBox->SetFocus();
  // Once the inner list has focus, the selected row switches to the focused picture while other
  // rows keep the plain one.
  EXPECT_EQ(RowColour(List, 1), BoxSkin::RowFocused);
  EXPECT_EQ(RowColour(List, 2), BoxSkin::Row);
}

TEST_F(SkinnedListBoxTest, WithoutSkinItemHeightTheItemPicturesStretchToTheRows) {
  auto* List = NewList(5);
  // Turned off before the skin is applied, so the row height stays 20 and each row picture is
  // stretched to fit it.
  List->SetUseSkinItemHeight(false);
  List->SetSkinData(&Model);
  List->SetItemIndex(1);
  ASSERT_EQ(List->ListBox->ItemHeight(), 20);
  EXPECT_EQ(RowColour(List, 0), BoxSkin::Row);
  EXPECT_EQ(RowColour(List, 1), BoxSkin::RowSelected);
}

TEST_F(SkinnedListBoxTest, AnEmptyClientPictureFillsTheBackgroundWithTheWindowColour) {
  // A client rectangle from column 2 to column 2 has no width, so the client picture is empty. It
  // is set before the list is made, so the list reads it when the skin is applied.
  FindSkinRecord<TskDataSkinListBox>(Model, "listbox")->ClRect = Rect(2, 2, 2, 58);
  auto* List = NewList(2);
  List->SetSkinData(&Model);
  ASSERT_GT(List->ListBox->Width(), 0);
  // The empty client picture falls back to the window colour, while the rows are still drawn.
  EXPECT_EQ(Shown(List->ListBox, 50, List->ListBox->Height() - 3), ColorToRGB(clWindow));
  EXPECT_EQ(RowColour(List, 0), BoxSkin::Row) << "rows still come from their pictures";
}

TEST_F(ListBoxTest, LongItemsGetOnlyAHorizontalBarThatScrollsByDrawingOffsetAndGoesWithTheItems) {
  auto* List = NewList(0);
  // Enabled before any items are added, so each Add measures the item width for the horizontal
  // bar.
  List->SetHorizontalExtent(true);
  for (int I = 0; I < 3; ++I) List->Items()->Add("一行很长很长很长很长很长的文字，比列表宽得多 " + std::to_string(I));
  Display->PumpUntilIdle();
  ASSERT_NE(List->HScrollBar, nullptr);
  EXPECT_EQ(List->ScrollBar, nullptr);
  EXPECT_LE(List->ListBox->BoundsRect().Bottom, List->HScrollBar->Top()) << "the list ends above the bar";
  // The bar's Max equals the measured width of the last item, whose text is the same as the others
  // apart from its final digit.
  EXPECT_EQ(List->HScrollBar->Max(), List->GetItemWidth(2, List->ListBox->Canvas()));
  const int Step = List->HScrollBar->SmallChange();
  ASSERT_GT(Step, 0);
  List->ListBox->SetFocus();
  Display->Key(VK_RIGHT);
  Display->Key(VK_RIGHT);
  // Each right-arrow moves the drawing offset by one SmallChange, so two presses give 2 * Step.
  EXPECT_EQ(List->ListBox->HorizontalExtentValue(), 2 * Step);
  const TPoint P = At(List->ListBox, 20, 20);
  // A positive delta is one notch up and takes the offset back by one step, from 2 * Step to Step.
  Display->Wheel(WHEEL_DELTA, P.X, P.Y);
  EXPECT_EQ(List->ListBox->HorizontalExtentValue(), Step);
  EXPECT_EQ(List->ItemIndex(), -1) << "the keys scroll, they do not select";
  // Clearing removes the bar and resets the offset to 0. The inner list then reaches down to 2
  // pixels above the control's bottom, as it does with no bar.
  List->Clear();
  Display->PumpUntilIdle();
  EXPECT_EQ(List->HScrollBar, nullptr);
  EXPECT_EQ(List->ListBox->HorizontalExtentValue(), 0);
  EXPECT_EQ(List->ListBox->BoundsRect().Bottom, List->Height() - 2);
}

TEST_F(ListBoxTest, ACaptionButtonLosesItsHotLookWhenThePointerLeavesTheControl) {
  auto* List = NewList(3);
  List->SetDefaultCaptionHeight(10);
  List->SetCaptionMode(true);
  const int A = 7;
  // With a 10-pixel caption the buttons are 7 wide. Width - 3 * 7 - 2 + 1 = 98 for a 120-wide
  // list, one pixel into the third button from the right, at row 3.
  const TPoint Check = { List->Width() - 3 * A - 2 + 1, 3 };
  EXPECT_EQ(Shown(List, Check.X, Check.Y), ColorToRGB(clBtnShadow));
  MoveTo(List, Check.X, Check.Y);
  // Hovering paints that button in the built-in hot colour. Column Width - 25, two pixels to the
  // left, lies outside the buttons and stays unchanged.
  EXPECT_EQ(Shown(List, Check.X, Check.Y), BuiltInHotColor);
  EXPECT_NE(Shown(List, List->Width() - 3 * A - 4, 4), BuiltInHotColor) << "the buttons are 7 wide";
  // Row 300 is below the control, so the pointer has left it and the button must drop back to its
  // resting colour.
  MoveTo(List, Check.X, 300);
  EXPECT_EQ(Shown(List, Check.X, Check.Y), ColorToRGB(clBtnShadow));
}

TEST_F(ListBoxTest, ACaptionButtonFiresItsEventOnlyOverItAndElseRunsTheDefaultStep) {
  struct Case {
    const char* Name;
    bool Assigned;
    int ReleaseDX;
    int Events;
    int Index;
  };
  // With a handler, a release over the button fires it once and skips the default step, so the
  // index stays 0. A release 200 pixels away fires nothing and steps from 0 to 1, with or without
  // a handler.
  const Case Cases[] = {
    { "event, released over the button", true, 0, 1, 0 },
    { "event, released away", true, 200, 0, 1 },
    { "no event, released away", false, 200, 0, 1 },
  };
  for (const Case& C : Cases) {
    auto* List = NewList(3);
    List->SetCaptionMode(true);
    List->SetItemIndex(0);
    int Events = 0;
    if (C.Assigned) List->OnDownButtonClick = [&](TObject*) { ++Events; };
    const TPoint Down = At(List, List->Width() - 17 - 2 - 8, 8);
    Display->MoveTo(Down.X, Down.Y);
    Display->ButtonDown(Down.X, Down.Y);
    Display->MoveTo(Down.X + C.ReleaseDX, Down.Y);
    Display->ButtonUp(Down.X + C.ReleaseDX, Down.Y);
    EXPECT_EQ(Events, C.Events) << C.Name;
    EXPECT_EQ(List->ItemIndex(), C.Index) << C.Name;
    // Each case deletes its list so the next case starts from a fresh control with no handler.
    delete List;
  }
}

TEST_F(SkinnedListBoxTest, HiddenCaptionButtonsAreCoveredByTheCaptionStrip) {
  auto* List = NewList(3);
  List->SetSkinDataName("captionlist");
  List->SetCaptionMode(true);
  List->SetSkinData(&Model);
  // Points near the right end of the caption strip: 8 pixels from the edge for the up button and
  // 22 for the down button, both at row 8.
  const TPoint UpButton { List->Width() - 8, 8 }, DownButton { List->Width() - 22, 8 };
  EXPECT_EQ(Shown(List, UpButton.X, UpButton.Y), BoxSkin::CaptionButton);
  List->SetShowCaptionButtons(false);
  // Once the buttons are hidden, both button positions show the strip's own picture.
  EXPECT_EQ(Shown(List, UpButton.X, UpButton.Y), BoxSkin::CaptionStrip);
  EXPECT_EQ(Shown(List, DownButton.X, DownButton.Y), BoxSkin::CaptionStrip);
}

TEST_F(SkinnedListBoxTest, TheSkinnedCaptionStaysDrawnWhenCaptionModeGoesOff) {
  auto* List = NewList(3);
  List->SetSkinDataName("captionlist");
  List->SetSkinData(&Model);
  List->SetCaption("WWWW");
  // Pumps the display first, then scans columns 2 to 59 of rows 2 to 16 for any pixel in the
  // skin's caption text colour.
  const auto CaptionShown = [&] {
    Display->PumpUntilIdle();
    for (int Y = 2; Y < 17; ++Y)
      for (int X = 2; X < 60; ++X)
        if (Shown(List, X, Y) == BoxSkin::CaptionText) return true;
    return false;
  };
  List->SetCaptionMode(true);
  EXPECT_TRUE(CaptionShown());
  // With caption mode off, the skinned record still draws its caption strip and text after a full
  // repaint.
  List->SetCaptionMode(false);
  List->Repaint();
  EXPECT_TRUE(CaptionShown()) << "the record's caption strip keeps its text";
}

/// Where the ink of Text starts in Font of Colour on Background, drawn at (0, 0): its first column and row.
TPoint InkStart(TFont* Font, TColor Colour, TColor Background, const String& Text, int* TextHeight) {
  // Fills a 60 x 40 bitmap with Background and writes Text at (0, 0) with a clear brush, so only
  // glyph pixels differ from the background. The smallest differing column and the smallest
  // differing row are kept separately and may come from different pixels. With no ink at all the
  // result stays (60, 40).
  TBitmap B;
  B.SetSize(60, 40);
  B.Canvas()->Brush()->SetColor(Background);
  B.Canvas()->FillRect(Rect(0, 0, 60, 40));
  B.Canvas()->SetFont(Font);
  B.Canvas()->Font()->SetColor(Colour);
  B.Canvas()->Brush()->SetStyle(bsClear);
  B.Canvas()->TextOut(0, 0, Text);
  *TextHeight = B.Canvas()->TextHeight(Text);
  TPoint Start { 60, 40 };
  for (int Y = 0; Y < 40; ++Y)
    for (int X = 0; X < 60; ++X)
      if (ColorToRGB(B.Canvas()->Pixels(X, Y)) != ColorToRGB(Background))
        Start = { std::min(Start.X, X), std::min(Start.Y, Y) };
  return Start;
}

TEST_F(SkinnedListBoxTest, TheCaptionTextSitsAtItsOffsetsAndTheSkinnedGlyphLeavesItsBackgroundOut) {
  auto* Record = FindSkinRecord<TskDataSkinListBox>(Model, "captionlist");
  // The record's font and the local CaptionFont are set to the same face and height, so InkStart
  // measures the same ink the skinned caption draws.
  Record->CaptionFontName = "Tahoma";
  Record->CaptionFontHeight = 13;
  TFont CaptionFont;
  CaptionFont.SetName("Tahoma");
  CaptionFont.SetHeight(13);
  for (bool Skinned : { false, true }) {
    SCOPED_TRACE(Skinned ? "skinned" : "built-in");
    auto* List = NewList(3);
    List->SetSkinDataName("captionlist");
    // Caption buttons are hidden so that only the text and the strip fall inside the scanned area.
    List->SetShowCaptionButtons(false);
    List->SetCaption("W");
    List->SetCaptionMode(true);
    if (Skinned) List->SetSkinData(&Model);
    const TColor Strip = Skinned ? BoxSkin::CaptionStrip : ColorToRGB(clBtnShadow);
    int TextHeight = 0;
    const TPoint Ink = Skinned ? InkStart(&CaptionFont, BoxSkin::CaptionText, Strip, "W", &TextHeight)
                               : InkStart(List->DefaultCaptionFont(), List->DefaultCaptionFont()->Color(), Strip,
                                          "W", &TextHeight);
    // The text's place: 2 pixels into the record's caption rectangle (2, 1, 30, 17), its middle at the
    // rectangle's; built-in 3 pixels in and its middle a pixel above the 20-pixel strip's.
    const TPoint Expected = Skinned ? TPoint { 2 + 2 + Ink.X, 1 + 16 / 2 - TextHeight / 2 + Ink.Y }
                                    : TPoint { 3 + Ink.X, (20 - 2) / 2 - TextHeight / 2 + Ink.Y };
    Display->PumpUntilIdle();
    TPoint Found { 100, 100 };
    // Scans the top-left 30 x 17 pixels for anything other than the strip or the list frame, and
    // keeps the smallest column and row. The start of (100, 100) shows up in the comparison if
    // nothing is found.
    for (int Y = 0; Y < 17; ++Y)
      for (int X = 0; X < 30; ++X) {
        const TPoint P = At(List, X, Y);
        const TColor C = Display->PixelAt(P.X, P.Y);
        if (C != Strip && C != BoxSkin::ListFrame)
          Found = { std::min(Found.X, X), std::min(Found.Y, Y) };
      }
    EXPECT_EQ(Found, Expected);
    if (!Skinned) {
      delete List;
      continue;
    }

    TBitmap Glyph;  // a blue square on fuchsia, which the bottom-left pixel names as transparent
    Glyph.SetSize(8, 8);
    Glyph.Canvas()->Brush()->SetColor(clFuchsia);
    Glyph.Canvas()->FillRect(Rect(0, 0, 8, 8));
    Glyph.Canvas()->Brush()->SetColor(clBlue);
    Glyph.Canvas()->FillRect(Rect(0, 0, 4, 4));
    // The glyph is expected at (4, 5): 2 + 2 pixels in from the left, and 1 + 16 / 2 - 8 / 2 = 5
    // down, centred in the 16-high caption rectangle.
    List->SetGlyph(&Glyph);
    EXPECT_EQ(Shown(List, 4, 5), clBlue) << "the glyph 2 pixels in, centred in the caption rectangle";
    // Pixels just left of and just above (4, 5) show the strip, so the glyph starts exactly there.
    EXPECT_EQ(Shown(List, 3, 5), Strip);
    EXPECT_EQ(Shown(List, 4, 4), Strip);
    // (9, 11) is glyph pixel (5, 6), in the fuchsia part, which must not be drawn.
    EXPECT_EQ(Shown(List, 9, 11), Strip) << "the glyph's background is left out";
    delete List;
  }
}

TEST_F(ListBoxTest, TheTestSkinShowsTheCaptionAndItsButtonsFromTheListBoxRecord) {
  std::unique_ptr<TskSkinData> Skin = LoadEmbeddedSkin(TestSkinContainer());
  auto* Record = FindSkinRecord<TskDataSkinListBox>(*Skin, "listbox");
  ASSERT_NE(Record, nullptr);
  ASSERT_FALSE(IsEmptyRect(Record->CaptionRect));
  // The record's picture, which is the source the skin's rectangles are read from.
  TBitmap* Picture = Skin->FActivePictures[size_t(Record->PictureIndex)].get();
  const TPoint Corner { Record->SkinRect.Left, Record->SkinRect.Top };
  // The fill of a rectangle of the picture, at its centre.
  const auto Fill = [&](const TRect& R) {
    // Samples a single pixel of the picture at the centre of R, taken as that rectangle's fill
    // colour.
    return Picture->Canvas()->Pixels((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  };
  auto* List = NewList(4, Rect(10, 10, 170, 120));
  List->SetCaption("WWWW");
  List->SetCaptionMode(true);
  List->SetSkinData(Skin.get());
  // The buttons stand in the frame's fixed top-right corner, which moves with the right edge.
  const int DX = List->Width() - Record->SkinRect.Width();
  const std::pair<const char*, TRect> Buttons[] = {
    { "up", Record->UpButtonRect }, { "down", Record->DownButtonRect }, { "check", Record->CheckButtonRect }
  };
  for (const auto& [Name, R] : Buttons) {
    ASSERT_FALSE(IsEmptyRect(R)) << Name;
    // Button rectangles are relative to the record's skin rectangle. They are offset by its corner
    // to sample the picture, and by DX to sample the control.
    EXPECT_EQ(Shown(List, (R.Left + R.Right) / 2 + DX, (R.Top + R.Bottom) / 2), Fill(R.Offset(Corner.X, Corner.Y)))
        << Name;
  }
  const TRect Caption = Record->CaptionRect;
  bool TextShown = false;
  Display->PumpUntilIdle();
  for (int Y = Caption.Top; Y < Caption.Bottom && !TextShown; ++Y)
    for (int X = Caption.Left; X < Caption.Right + DX && !TextShown; ++X) {
      const TPoint P = At(List, X, Y);
      TextShown = Display->PixelAt(P.X, P.Y) == ColorToRGB(Record->CaptionFontColor);
    }
  EXPECT_TRUE(TextShown) << "the caption in the record's caption colour";

  const TRect& Down = Record->DownButtonRect;
  MoveTo(List, (Down.Left + Down.Right) / 2 + DX, (Down.Top + Down.Bottom) / 2);
  // The active rectangle is used as given, without the corner offset, and its fill must show while
  // the pointer rests on the down button.
  EXPECT_EQ(Shown(List, (Down.Left + Down.Right) / 2 + DX, (Down.Top + Down.Bottom) / 2),
            Fill(Record->ActiveDownButtonRect))
      << "the hot down button";
}

TEST_F(ListBoxTest, TheInnerListsOwnPropertiesPassThrough) {
  auto* List = NewList(3);
  TPopupMenu Menu(nullptr);
  TFont Font;
  Font.SetName("Arial");
  Font.SetHeight(17);
  List->SetExtandedSelect(false);
  List->SetAutoComplete(false);
  List->SetListBoxFont(&Font);
  List->SetListBoxTabStop(false);
  List->SetListBoxPopupMenu(&Menu);
  List->SetListBoxDragMode(dmAutomatic);
  List->SetListBoxDragKind(dkDock);
  List->SetListBoxDragCursor(crHandPoint);
  TskListBox* Inner = List->ListBox;
  EXPECT_FALSE(Inner->ExtendedSelect());
  EXPECT_FALSE(Inner->AutoComplete());
  // The inner list gets the font's height but not the same object: the list keeps a copy.
  EXPECT_EQ(Inner->Font()->Height(), 17) << "a copy of the font";
  EXPECT_NE(Inner->Font(), &Font);
  EXPECT_FALSE(Inner->TabStop());
  EXPECT_EQ(Inner->PopupMenu(), &Menu);
  EXPECT_EQ(Inner->DragMode(), dmAutomatic);
  EXPECT_EQ(Inner->DragKind(), dkDock);
  EXPECT_EQ(Inner->DragCursor(), crHandPoint);
  EXPECT_EQ(List->ListBoxCanvas(), Inner->Canvas());
  // The menu is a local that dies with the test, so the inner list's reference to it is cleared
  // first.
  List->SetListBoxPopupMenu(nullptr);
}

}  // namespace

namespace {

// A drag out of the list starts and ends on the inner list; a drag onto it asks the list's handlers.
TEST_F(ListBoxTest, TheInnerListsDragEventsArriveThroughTheListBox) {
  auto* List = NewList(3);
  auto* Other = Add<TPanel>(Bounds(200, 10, 80, 80));
  TskListBox* Inner = List->ListBox;
  AppLog Events;
  // Gives each object taking part a short label, so the log reads as plain text.
  const auto Name = [&](TObject* Object) {
    return Object == Inner ? "inner" : Object == Other ? "other" : Object ? "?" : "null";
  };
  List->SetListBoxDragMode(dmAutomatic);
  List->SetOnListBoxStartDrag([&](TObject* Sender) { Events.push_back(std::string("start ") + Name(Sender)); });
  List->SetOnListBoxEndDrag([&](TObject* Sender, TObject* Target, int, int) {
    Events.push_back(std::string("end ") + Name(Sender) + " on " + Name(Target));
  });
  List->SetOnListBoxDragOver([&](TObject* Sender, TObject* Source, int, int, TDragState State, bool& Accept) {
    if (State == dsDragEnter) Events.push_back(std::string("over ") + Name(Sender) + " from " + Name(Source));
    // Accepts only drags that come from the other panel. A drag of the list's own rows is refused,
    // yet the enter still logs.
    Accept = Source == Other;
  });
  List->SetOnListBoxDragDrop([&](TObject* Sender, TObject* Source, int, int) {
    Events.push_back(std::string("drop on ") + Name(Sender) + " from " + Name(Source));
  });
  Other->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = true; };
  Other->OnDragDrop = [&](TObject*, TObject* Source, int, int) {
    Events.push_back(std::string("drop on other from ") + Name(Source));
  };

  Press(Inner, 10, 5);
  MoveTo(Inner, 10, 30);  // still over the list: it refuses its own rows
  MoveTo(Other, 40, 40);
  Release(Other, 40, 40);
  // Expected order: start, enter over the list itself, drop on the panel, then end with the panel
  // as target.
  EXPECT_EQ(Events, (AppLog { "start inner", "over inner from inner", "drop on other from inner", "end inner on other" }));

  Events.clear();
  // The second drag starts on the panel, so the list's start and end handlers stay silent. Only
  // its drag-over and drop handlers run, with the panel as source.
  Other->SetDragMode(dmAutomatic);
  Press(Other, 40, 40);
  MoveTo(Inner, 10, 30);
  Release(Inner, 10, 30);
  EXPECT_EQ(Events, (AppLog { "over inner from other", "drop on inner from other" }));
}

}  // namespace
