// The skinned page control: the page area inside the skin's frame, the reported tab rectangles, the
// skinned tab scroller, hidden tabs and border, close buttons, wheel paging, the focus mark, and the tabs
// and frame drawn from the skin's pieces, with the bitmap turning routines the side and bottom tabs use.
#include "platform/base/SysUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TImageList.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/controls/TskSkinPageControl.h"
#include "skin/controls/TskSkinUpDown.h"
#include "skin/controls/skControlMessages.h"
#include "skin/controls/skTabBitmaps.h"
#include "skin/core/skDataSkinBarControls.h"
#include "tests/skin/controls/SkinControlFixture.h"

namespace {

// Tests the skinned page control by placing it on the fixture's form, adding sheets, pumping the
// display until idle, and then checking the reported tab rectangles, the sheet bounds and the
// pixels read back with Shown. Each test builds its control with MakePages. The tests that need a
// skin first fill the shared Model with BuildSkin and then attach it with SetSkinData. Layout and
// painting run on the message loop, so most steps pump until idle before reading geometry or
// colours. Tab calls TabRect qualified with TCustomTabControl, so that class's version runs
// without virtual dispatch.
class SkinPageControlTest : public SkinControlTest {
protected:
  // Creates the control at Bounds and Count sheets owned by Form, captioned "页 0", "页 1" and so
  // on, and attaches each through SetPageControl. A second call repoints Pages at the new control,
  // but Sheets keeps the earlier sheets at its front.
  TskSkinPageControl* MakePages(int Count, TRect Bounds = ::Bounds(10, 10, 300, 200), int TabWidth = 0) {
    Pages = Add<TskSkinPageControl>(Bounds);
    // Zero leaves the control's default tab width.
    if (TabWidth) Pages->SetTabWidth(TabWidth);
    for (int I = 0; I < Count; ++I) {
      auto* Sheet = new TskSkinTabSheet(Form);
      Sheet->SetCaption(Format("页 %d", I));
      Sheet->SetPageControl(Pages);
      Sheets.push_back(Sheet);
    }
    // Pumps so that the tab rectangles and sheet bounds are laid out before the caller reads them.
    Display->PumpUntilIdle();
    return Pages;
  }
  /// A skin with a "tab" record: page piece 40 x 40 with a 4-pixel frame (navy) around a silver client,
  /// tabs 20 high (normal green, selected 23 high red, under the mouse yellow).
  void BuildSkin() {
    TskSkinModelBuilder Skin(Model);
    // The pieces lie side by side in one 200 x 60 picture, and Paint returns the rectangle it
    // filled so that it can be stored as the piece.
    const int Picture = Skin.AddPicture(200, 60);
    auto& Tab = Skin.Add<TskDataSkinTabControl>("tab", "tab");
    Tab.PictureIndex = Picture;
    Tab.SkinRect = Skin.Paint(Picture, Rect(0, 0, 40, 40), clNavy);
    Skin.Paint(Picture, Rect(4, 4, 36, 36), clSilver);
    // The client rectangle is the silver square inset 4 pixels from the 40 x 40 navy piece, which
    // gives the 4-pixel frame the geometry test expects on the left, right and bottom.
    Tab.ClRect = Rect(4, 4, 36, 36);
    Tab.LTPoint = { 4, 4 };
    Tab.RTPoint = { 36, 4 };
    Tab.LBPoint = { 4, 36 };
    Tab.RBPoint = { 36, 36 };
    // The tab pieces start at x 40, 80 and 120. The selected piece is 23 high against 20 for the
    // others, so it stands 3 pixels taller.
    Tab.TabRect = Skin.Paint(Picture, Rect(40, 0, 80, 20), clGreen);
    Tab.ActiveTabRect = Skin.Paint(Picture, Rect(80, 0, 120, 23), clRed);
    Tab.MouseInTabRect = Skin.Paint(Picture, Rect(120, 0, 160, 20), clYellow);
    Tab.TabsBGRect = Skin.Paint(Picture, Rect(160, 0, 170, 10), clTeal);
    Tab.TabLeftOffset = 3;
    Tab.TabRightOffset = 3;
    Skin.Finish();
  }

  /// The tab's rectangle as the control reports it.
  TRect Tab(int Index) { return Pages->TCustomTabControl::TabRect(Index); }

  // Null until MakePages runs.
  TskSkinPageControl* Pages { nullptr };
  // Sheets in creation order, so Sheets[I] carries the caption "页 I".
  std::vector<TskSkinTabSheet*> Sheets;
};

// ---- Geometry ----------------------------------------------------------------------------------------------

TEST_F(SkinPageControlTest, SheetsFillThePageAreaInsideTheFrameOrTheWholeControlWithoutBorder) {
  // Without a skin the sheet is inset 1 pixel on the left, right and bottom.
  MakePages(2);
  const TRect Native = Tab(0);
  TRect Area = Sheets[0]->BoundsRect();
  EXPECT_EQ(Area.Left, 1);
  EXPECT_EQ(Area.Right, Pages->ClientWidth() - 1);
  EXPECT_EQ(Area.Bottom, Pages->ClientHeight() - 1);
  EXPECT_EQ(Native.Top, 0) << "tabs are reported 2 pixels higher than the native row";

  // With the skin the inset grows to the 4 pixels between SkinRect and ClRect.
  BuildSkin();
  Pages->SetSkinData(&Model);
  Display->PumpUntilIdle();
  Area = Sheets[0]->BoundsRect();
  EXPECT_EQ(Area.Left, 4);
  EXPECT_EQ(Area.Right, Pages->ClientWidth() - 4);
  EXPECT_EQ(Area.Bottom, Pages->ClientHeight() - 4);
  EXPECT_EQ(Tab(0).Height(), 20) << "tabs take the skin's tab height";

  // With the border hidden, the sheet spans the control's full width and height and starts 2
  // pixels above its top.
  Pages->SetHideBorder(true);
  EXPECT_EQ(Sheets[0]->BoundsRect(), Rect(0, -2, Pages->Width(), Pages->Height()));
}

// The default item height wins over an explicit tab height of 30, and it still applies once the
// tab height is reset to 0.
TEST_F(SkinPageControlTest, WithoutASkinTheDefaultItemHeightSizesTheTabsAlsoUnderATabHeight) {
  MakePages(2);
  Pages->SetTabHeight(30);
  Pages->SetDefaultItemHeight(24);
  EXPECT_EQ(Tab(0).Height(), 24);
  Pages->SetTabHeight(0);
  Pages->SetDefaultItemHeight(18);
  EXPECT_EQ(Tab(1).Height(), 18);
}

/// A windowed control that counts the background notices sent to it.
class TNoticedChild : public TWinControl {
public:
  using TWinControl::TWinControl;
  // Counts WM_CHECKPARENTBG messages only.
  int BackgroundNotices { 0 };

protected:
  void WndProc(TMessage& Message) override {
    // The count comes before the base call, so normal handling still runs for every message.
    if (Message.Msg == WM_CHECKPARENTBG) ++BackgroundNotices;
    TWinControl::WndProc(Message);
  }
};

// Each SetWidth differs from the one before (300, 280, 260, 240), so every step is a real resize.
// The three steps cover no skin, a tiled skin and a stretched skin.
TEST_F(SkinPageControlTest, AResizedSheetTellsItsChildrenOnlyOverAStretchedSkin) {
  BuildSkin();
  MakePages(1);
  auto* Child = Add<TNoticedChild>(Bounds(5, 5, 30, 20), Sheets[0]);
  Display->PumpUntilIdle();
  Pages->SetWidth(280);
  Display->PumpUntilIdle();
  EXPECT_EQ(Child->BackgroundNotices, 0) << "no skin";

  Pages->SetSkinData(&Model);
  Pages->SetWidth(260);
  Display->PumpUntilIdle();
  EXPECT_EQ(Child->BackgroundNotices, 0) << "a tiled background does not move";

  // The record in the model is changed in place, and ChangeSkinData is called before the next
  // resize.
  FindSkinRecord<TskDataSkinTabControl>(Model, "tab")->StretchEffect = true;
  Pages->ChangeSkinData();
  Pages->SetWidth(240);
  Display->PumpUntilIdle();
  EXPECT_GE(Child->BackgroundNotices, 1);
}

// The width is 400 and three tabs are 60 wide, which leaves 400 - 180 = 220 and gives an offset of
// 220 / 2 = 110.
TEST_F(SkinPageControlTest, CentredTabsAreRefusedWithoutAWidthAndOtherwiseMovedByTheOffset) {
  MakePages(3, Bounds(0, 0, 400, 200));
  // Without a set tab width the request is ignored and TabsInCenter stays false.
  Pages->SetTabsInCenter(true);
  EXPECT_FALSE(Pages->TabsInCenter());
  Pages->SetTabWidth(60);
  const TRect Before = Tab(0);
  Pages->SetTabsInCenter(true);
  EXPECT_TRUE(Pages->TabsInCenter());
  EXPECT_EQ(Pages->TabsOffsetNow(), 110);
  EXPECT_EQ(Tab(0), Before.Offset(110, 0));

  // The click lands in tab 2's shifted rectangle, 8 pixels down.
  ClickAt(Pages, Tab(2).Left + 10, 8);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->ActivePage(), Sheets[2]) << "the click is moved back for the native hit test";
}

// ---- Scroller ----------------------------------------------------------------------------------------------

TEST_F(SkinPageControlTest, OverflowingTabsScrollByWholeTabsWithTheSkinnedUpDown) {
  // Ten tabs of 80 need 800 pixels, more than the width of 400, so the scroller appears after the
  // resize.
  MakePages(10, Bounds(0, 0, 500, 200), 80);
  Pages->SetWidth(400);
  Display->PumpUntilIdle();
  TskSkinUpDown* Scroller = Pages->SkinUpDown();
  ASSERT_NE(Scroller, nullptr);
  EXPECT_EQ(Scroller->Max(), 6) << "tabs 5 to 9 do not show whole, the fifth ends past Width - 3";
  EXPECT_EQ(Scroller->Left(), Pages->Width() - Scroller->Width());
  EXPECT_EQ(Scroller->Position(), 0);

  // Position 1 moves the row left by one whole tab.
  Scroller->SetPosition(1);
  Display->PumpUntilIdle();
  EXPECT_LE(Tab(0).Right, 0) << "the first tab scrolled off";
  EXPECT_GT(Tab(1).Right, 0);

  // At 900 wide all 800 pixels of tabs fit.
  Pages->SetWidth(900);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->SkinUpDown(), nullptr) << "wide enough: no scroller";
  Pages->SetMultiLine(true);
  Pages->SetWidth(300);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->SkinUpDown(), nullptr) << "never in multi-line";
}

// The tabs past the visible run stop at the scroller's near edge: no piece or caption of a hidden tab shows
// above or below a scroller lower than the row, in a row at the top or the bottom.
TEST_F(SkinPageControlTest, TabsPastTheVisibleRunAreCutOffAtTheScroller) {
  // Runs four cases: a row at the top or bottom, with the first tab or the fifth one selected.
  MakePages(10, Bounds(0, 0, 500, 200), 80);
  BuildSkin();
  Pages->SetSkinData(&Model);
  for (TTabPosition Position : { tpTop, tpBottom })
    for (int Selected : { 0, 4 }) {
      SCOPED_TRACE(Format("%s, tab %d selected", Position == tpTop ? "top" : "bottom", Selected));
      Pages->SetTabPosition(Position);
      Pages->SetActivePageIndex(Selected);
      // Alternates between 390 and 391 so that every case sees a size change, which brings the
      // scroller.
      Pages->SetWidth(Pages->Width() == 390 ? 391 : 390);
      Display->PumpUntilIdle();
      TskSkinUpDown* Scroller = Pages->SkinUpDown();
      ASSERT_NE(Scroller, nullptr);
      int Under = 0;
      while (Under < 10 && Tab(Under).Right <= Scroller->Left()) ++Under;
      ASSERT_LT(Tab(Under).Left, Scroller->Left()) << "a tab reaches under the scroller";
      // The row band stops 4 pixels short of the page area, which is the frame's width, so the
      // band holds only tab pixels.
      const TRect Row = Position == tpTop ? Rect(0, 0, Pages->Width(), Pages->PageArea().Top - 4)
                                          : Rect(0, Pages->PageArea().Bottom + 4, Pages->Width(), Pages->Height());
      int TabPixels = 0;
      for (int Y = Row.Top; Y < Row.Bottom; ++Y)
        for (int X = Scroller->Left(); X < Row.Right; ++X) {
          if (Scroller->BoundsRect().Contains({ X, Y })) continue;
          const TColor C = Shown(Pages, X, Y);
          TabPixels += C == clGreen || C == clRed || C == clYellow || C == clBlack ? 1 : 0;
        }
      EXPECT_EQ(TabPixels, 0);
      // The cut-off tab still paints left of the scroller, red when it is the selected one.
      EXPECT_EQ(Shown(Pages, Tab(Under).Left + 2, Tab(Under).Top + 5), Under == Selected ? clRed : clGreen)
          << "the tab shows up to the scroller";
    }
}

TEST_F(SkinPageControlTest, SideTabsThatDoNotFitScrollDownwardWithTheUpDownUnderTheirColumn) {
  // Eight tabs in a control 150 high do not fit a side column. The test runs four cases, built-in
  // or skinned and left or right.
  MakePages(8, Bounds(10, 10, 300, 150));
  BuildSkin();
  for (bool Skinned : { false, true })
    for (TTabPosition Position : { tpLeft, tpRight }) {
      SCOPED_TRACE(Format("%s, %s", Skinned ? "skinned" : "built-in", Position == tpLeft ? "left" : "right"));
      // Null removes the skin for the built-in cases.
      Pages->SetSkinData(Skinned ? &Model : nullptr);
      Pages->SetTabPosition(Position);
      Pages->SetActivePageIndex(0);
      Pages->SetWidth(Pages->Width() + 1);  // a size change brings the scroller
      Display->PumpUntilIdle();
      TskSkinUpDown* Scroller = Pages->SkinUpDown();
      ASSERT_NE(Scroller, nullptr);
      EXPECT_GT(Tab(7).Top, Pages->Height()) << "the row runs on below the control";
      EXPECT_EQ(Scroller->Orientation(), udVertical);
      EXPECT_EQ(Scroller->Width(), 20) << "up and down buttons of the tab height";
      EXPECT_EQ(Scroller->Height(), 40);
      EXPECT_EQ(Scroller->Top() + Scroller->Height(), Pages->Height()) << "at the column's end";
      EXPECT_FALSE(Scroller->BoundsRect().Intersects(Pages->PageArea())) << "beside the page area";
      EXPECT_EQ(Scroller->Left() < Pages->Width() / 2, Position == tpLeft) << "on the column's side";

      // The scroller is 40 high, so y 30 falls in the lower of its two 20-pixel buttons and y 10
      // in the upper.
      ClickAt(Scroller, 10, 30);  // the lower button
      Display->PumpUntilIdle();
      EXPECT_EQ(Scroller->Position(), 1);
      EXPECT_LE(Tab(0).Bottom, 0) << "the lower button scrolls on";
      ClickAt(Scroller, 10, 10);
      Display->PumpUntilIdle();
      EXPECT_GT(Tab(0).Bottom, 0) << "the upper button scrolls back";

      // Moving to Max must bring the last tab fully inside the control.
      Scroller->SetPosition(Scroller->Max());
      Display->PumpUntilIdle();
      EXPECT_LE(Tab(0).Bottom, 0);
      EXPECT_LE(Tab(7).Bottom, Pages->Height()) << "the last tab brought into the control";
      EXPECT_GT(Tab(7).Top, 0);
      // Resets the position so that the next case starts with tab 0 in view.
      Scroller->SetPosition(0);
    }
  // Back to a top row with 80-wide tabs, so the row overflows and the scroller turns horizontal.
  Pages->SetTabPosition(tpTop);
  Pages->SetTabWidth(80);
  Pages->SetWidth(Pages->Width() + 1);
  Display->PumpUntilIdle();
  ASSERT_NE(Pages->SkinUpDown(), nullptr);
  EXPECT_EQ(Pages->SkinUpDown()->Orientation(), udHorizontal) << "a row's scroller has left and right arrows";
}

// ---- Hidden tabs -------------------------------------------------------------------------------------------

TEST_F(SkinPageControlTest, HiddenTabsKeepTheirFormerSettingsUntilShownAgain) {
  // HideTabs stores the tab position and height, then forces a top row with height 1.
  MakePages(3);
  Pages->SetTabPosition(tpLeft);
  Pages->SetTabHeight(24);
  Pages->HideTabs();
  EXPECT_TRUE(Pages->HideTabsState());
  EXPECT_EQ(Pages->TabPosition(), tpTop);
  EXPECT_EQ(Pages->TabHeight(), 1);
  // A second HideTabs must not overwrite the stored values with the hidden ones, so ShowTabs
  // restores the left row and the height of 24.
  Pages->HideTabs();
  Pages->ShowTabs();
  EXPECT_EQ(Pages->TabPosition(), tpLeft);
  EXPECT_EQ(Pages->TabHeight(), 24) << "hiding twice kept the first saved height";
  EXPECT_FALSE(Pages->HideTabsState());

  // With no visible tab, HideTabs leaves the state unchanged.
  for (auto* Sheet : Sheets) Sheet->SetTabVisible(false);
  Pages->HideTabs();
  EXPECT_FALSE(Pages->HideTabsState()) << "nothing to hide";
}

// TabIndex counts visible tabs only. Hiding Sheets[0] moves Sheets[2] to index 1, and tab 2 then
// belongs to Sheets[3].
TEST_F(SkinPageControlTest, AHiddenTabKeepsTabIndexAmongTheVisibleTabs) {
  MakePages(4);
  Pages->SetActivePage(Sheets[2]);
  Sheets[0]->SetTabVisible(false);
  EXPECT_EQ(Pages->TabIndex(), 1);
  EXPECT_EQ(Pages->ActivePage(), Sheets[2]);
  Display->PumpUntilIdle();
  ClickAt(Pages, Tab(2).Left + 5, Tab(2).Top + 5);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->ActivePage(), Sheets[3]);
}

// ---- Close buttons -----------------------------------------------------------------------------------------

TEST_F(SkinPageControlTest, ACloseButtonClosesItsPageUnlessRefusedAndFreesItWithFreeOnClose) {
  // Allow is the answer the handler gives. Leave makes the handler move the pointer off the
  // control before it returns.
  MakePages(3);
  Pages->SetShowCloseButtons(true);
  Display->PumpUntilIdle();
  bool Allow = false, Leave = false;
  Pages->OnClose = [&](TObject* Sender, bool& CanClose) {
    Log.push_back("Close " + static_cast<TTabSheet*>(Sender)->Caption());
    CanClose = Allow;
    if (Leave) MoveTo(Pages, -5, -5);  // as when the question was answered elsewhere
  };
  Pages->OnAfterClose = [&](TObject*) { Log.push_back("AfterClose"); };
  // Finds the sheet whose visible tab index is Index, activates it, and clicks the centre of its
  // ButtonRect. ButtonRect is relative to the tab, so it is offset by the tab's top-left corner.
  auto ClickClose = [&](int Index) {
    TskSkinCustomTabSheet* Sheet = nullptr;
    for (int I = 0; I < Pages->PageCount(); ++I)
      if (Pages->Pages(I)->TabIndex() == Index) Sheet = dynamic_cast<TskSkinCustomTabSheet*>(Pages->Pages(I));
    Pages->SetActivePage(Sheet);
    Display->PumpUntilIdle();
    const TRect T = Tab(Index);
    const TRect Button = Sheet->ButtonRect.Offset(T.Left, T.Top);
    ASSERT_FALSE(Button.IsEmpty());
    ClickAt(Pages, Button.Left + Button.Width() / 2, Button.Top + Button.Height() / 2);
    Display->PumpUntilIdle();
  };
  // A refusal logs the request only, with no AfterClose, and the tab stays visible.
  ClickClose(1);
  EXPECT_EQ(std::exchange(Log, {}), (AppLog { "Close 页 1" }));
  EXPECT_TRUE(Sheets[1]->TabVisible());
  EXPECT_TRUE(Sheets[1]->ButtonMouseIn) << "refused under the pointer: the button keeps its hover look";
  Leave = true;
  ClickClose(1);
  EXPECT_EQ(std::exchange(Log, {}), (AppLog { "Close 页 1" }));
  EXPECT_FALSE(Sheets[1]->ButtonMouseIn) << "refused with the pointer gone: no hover look";
  Leave = false;

  // An allowed close hides the tab and does not free the sheet.
  Allow = true;
  ClickClose(1);
  EXPECT_EQ(std::exchange(Log, {}), (AppLog { "Close 页 1", "AfterClose" }));
  EXPECT_FALSE(Sheets[1]->TabVisible());

  // A release over the close button closes, wherever the press was.
  const TRect Second = Tab(1), Close = Sheets[2]->ButtonRect.Offset(Second.Left, Second.Top);
  Press(Pages, Second.Left + 2, Second.Top + 2);
  Release(Pages, Close.Left + 1, Close.Top + 1);
  Display->PumpUntilIdle();
  EXPECT_EQ(std::exchange(Log, {}), (AppLog { "Close 页 2", "AfterClose" }));
  // Shows the tab again so that the FreeOnClose case has a second visible tab.
  Sheets[2]->SetTabVisible(true);

  // With FreeOnClose the closed sheet is destroyed. Both the page count and the form's component
  // count drop by one.
  Pages->SetFreeOnClose(true);
  const int Owned = Form->ComponentCount();
  ClickClose(1);  // the third page is the second visible tab now
  EXPECT_EQ(std::exchange(Log, {}), (AppLog { "Close 页 2", "AfterClose" }));
  EXPECT_EQ(Pages->PageCount(), 2);
  EXPECT_EQ(Form->ComponentCount(), Owned - 1) << "the closed page was freed";
}

TEST_F(SkinPageControlTest, TheBuiltInCloseGlyphIsBlackAndTurnsWhiteUnderTheMouse) {
  MakePages(2);
  Pages->SetShowCloseButtons(true);
  Display->PumpUntilIdle();
  const TRect T = Tab(1);
  const TRect B = Sheets[1]->ButtonRect.Offset(T.Left, T.Top);
  // Pumps, then scans the button's rectangle for any pixel of the given colour.
  auto Glyph = [&](TColor Colour) {
    Display->PumpUntilIdle();
    for (int X = B.Left; X < B.Right; ++X)
      for (int Y = B.Top; Y < B.Bottom; ++Y)
        if (Shown(Pages, X, Y) == Colour) return true;
    return false;
  };
  EXPECT_TRUE(Glyph(clBlack));
  // Hovering over the button's centre repaints the glyph.
  MoveTo(Pages, B.Left + B.Width() / 2, B.Top + B.Height() / 2);
  EXPECT_TRUE(Glyph(clWhite));
}

// ---- Wheel -------------------------------------------------------------------------------------------------

TEST_F(SkinPageControlTest, TheWheelChangesPagesOnlyWithTheFocus) {
  // Without the focus the wheel leaves the first page active.
  MakePages(3);
  Pages->SetMouseWheelSupport(true);
  const TPoint P = At(Pages, 100, 100);
  Display->Wheel(-WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
  Pages->SetFocus();
  // A negative delta moves to the next page and a positive one to the previous page.
  Display->Wheel(-WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->ActivePage(), Sheets[1]);
  Display->Wheel(WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
  Display->Wheel(WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]) << "nothing before the first page";
}

// ---- Painting ----------------------------------------------------------------------------------------------

TEST_F(SkinPageControlTest, TurningRoutinesMapEveryPixel) {
  // A 3 x 2 bitmap of six distinct colours, so every pixel's destination can be checked.
  TBitmap B;
  B.SetSize(3, 2);
  const TColor Colours[2][3] = { { clRed, clLime, clBlue }, { clYellow, clAqua, clFuchsia } };
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) B.Canvas()->SetPixels(X, Y, Colours[Y][X]);
  TBitmap Ccw, Cw, Flip;
  Ccw.Assign(&B);
  Cw.Assign(&B);
  Flip.Assign(&B);
  // The counter-clockwise turn sends (X, Y) to (Y, 2 - X), so red at (0, 0) ends at (0, 2). The
  // clockwise turn sends it to (1 - Y, X), so red lands at (1, 0). The flip sends it to (X, 1 -
  // Y).
  BitmapRotate90_1(&Ccw);
  BitmapRotate90_2(&Cw);
  BitmapFlipVert(&Flip);
  ASSERT_EQ(Ccw.Width(), 2);
  ASSERT_EQ(Ccw.Height(), 3);
  for (int Y = 0; Y < 2; ++Y)
    for (int X = 0; X < 3; ++X) {
      EXPECT_EQ(Ccw.Canvas()->Pixels(Y, 2 - X), Colours[Y][X]);
      EXPECT_EQ(Cw.Canvas()->Pixels(1 - Y, X), Colours[Y][X]);
      EXPECT_EQ(Flip.Canvas()->Pixels(X, 1 - Y), Colours[Y][X]);
    }
  TBitmap Target;
  Target.SetSize(4, 4);
  // Draws the clockwise-turned bitmap at (1, 1), so red, which turns to (1, 0), lands at (2, 1).
  DrawBitmapRotate90_2(Target.Canvas(), &B, 1, 1);
  EXPECT_EQ(Target.Canvas()->Pixels(1 + 1, 1 + 0), clRed);
}

// Checks the selected tab's left edge and its fill without the focus, an unselected tab's
// button-face fill, and the shadow line just left of the sheet.
TEST_F(SkinPageControlTest, BuiltInTabsShowTheirStatesAndThePageFrame) {
  MakePages(3);
  const TRect Selected = Tab(0);
  const TRect Other = Tab(2);
  EXPECT_EQ(Shown(Pages, Selected.Left, Selected.Top + 5), TColor(0xB76B3B));
  EXPECT_EQ(Shown(Pages, Selected.Left + 2, Selected.Top + 2), TColor(0xF3D4C1)) << "selected without the focus";
  EXPECT_EQ(Shown(Pages, Other.Left + 2, Other.Top + 2), ColorToRGB(clBtnFace));
  const TRect Area = Sheets[0]->BoundsRect();
  EXPECT_EQ(Shown(Pages, Area.Left - 1, Area.Top + 10), ColorToRGB(clBtnShadow));
  // Taking the focus changes the selected tab's fill.
  Pages->SetFocus();
  EXPECT_EQ(Shown(Pages, Selected.Left + 2, Selected.Top + 2), TColor(0xE4BCA2));
}

// The focus shows on the selected tab as a dotted frame round its caption, clear of the text, in the
// built-in look and over a skin whose record asks for no frame of its own.
TEST_F(SkinPageControlTest, TheFocusFramesTheSelectedTabsCaptionWithDots) {
  BuildSkin();
  auto* Record = FindSkinRecord<TskDataSkinTabControl>(Model, "tab");
  // Both colours are blue, so the caption's ink is the same with and without the focus, and the
  // dotted mark, drawn in that ink, widens the box.
  Record->ActiveFontColor = Record->FocusFontColor = clBlue;
  for (const bool Skinned : { false, true }) {
    SCOPED_TRACE(Skinned ? "skinned" : "built-in");
    // The skinned control sits 190 pixels to the right, so the two 180-wide controls do not
    // overlap on the form.
    MakePages(3, Bounds(10 + (Skinned ? 190 : 0), 10, 180, 120), 60);
    if (Skinned) Pages->SetSkinData(&Model);
    const TColor Ink = Skinned ? clBlue : ColorToRGB(Pages->Font()->Color());
    const TRect T = Tab(0);
    // The smallest rectangle holding the selected tab's pixels in the caption's colour.
    auto InkBox = [&] {
      TRect Box;
      for (int Y = T.Top; Y < T.Bottom; ++Y)
        for (int X = T.Left; X < T.Right; ++X)
          if (Shown(Pages, X, Y) == Ink) Box = Box.Union(Rect(X, Y, X + 1, Y + 1));
      return Box;
    };
    const TRect Text = InkBox();
    ASSERT_FALSE(Text.IsEmpty()) << "no caption drawn";
    Pages->SetFocus();
    const TRect Marked = InkBox();
    // The mark must lie more than 1 pixel beyond the caption on the left and right, and beyond it
    // on the top and bottom.
    EXPECT_TRUE(Marked.Left < Text.Left - 1 && Marked.Top < Text.Top && Marked.Right > Text.Right + 1 &&
                Marked.Bottom > Text.Bottom)
        << "the mark does not surround the caption clear of it";
    int Dots = 0;
    for (int X = Marked.Left; X < Marked.Right; ++X) Dots += Shown(Pages, X, Marked.Top) == Ink;
    // Alternate dots fill about half the frame's top, so twice the count is within 1 of the width.
    EXPECT_NEAR(Dots * 2, Marked.Width(), 1) << "every other pixel of the frame's top is a dot";
  }
}

// Three 60-wide tabs over a 300-wide control leave the row free at x 290, where only the teal
// background shows.
TEST_F(SkinPageControlTest, SkinnedTabsFrameAndRowComeFromTheirPieces) {
  BuildSkin();
  MakePages(3, Bounds(10, 10, 300, 200), 60);
  Pages->SetSkinData(&Model);
  Display->PumpUntilIdle();
  const TRect Selected = Tab(0);
  const TRect Other = Tab(1);
  EXPECT_EQ(Shown(Pages, Selected.Left + 5, Selected.Top + 2), clRed);
  EXPECT_EQ(Shown(Pages, Other.Left + 5, Other.Top + 2), clGreen);
  EXPECT_EQ(Shown(Pages, 290, 3), clTeal) << "the row's background right of the tabs";
  const TRect Area = Sheets[0]->BoundsRect();
  // x 1 lies inside the 4-pixel navy band on the left.
  EXPECT_EQ(Shown(Pages, 1, Area.Top + 20), clNavy) << "the frame's left band";
  // The selected piece is 3 pixels taller than the row, so it covers the first pixel below the
  // reported tab.
  EXPECT_EQ(Shown(Pages, Selected.Left + 5, Selected.Bottom + 1), clRed)
      << "the taller selected tab reaches into the frame";
  EXPECT_EQ(Shown(Pages, 20, Area.Top + 20), clSilver) << "the sheet's background is the client piece";

  // Hovering over the unselected tab switches it to the yellow piece.
  MoveTo(Pages, Other.Left + 5, Other.Top + 5);
  EXPECT_EQ(Shown(Pages, Other.Left + 5, Other.Top + 2), clYellow);

  // Moves the pointer into the page area first, so no tab is hovered when the row moves to the
  // bottom.
  MoveTo(Pages, 150, 100);
  Pages->SetTabPosition(tpBottom);
  Display->PumpUntilIdle();
  const TRect Bottom = Tab(1);
  EXPECT_EQ(Shown(Pages, Bottom.Left + 5, Bottom.Bottom - 3), clGreen);
}

TEST_F(SkinPageControlTest, AStretchedClientPieceLinesUpOnTheSheetWithTheControlsOwnBackground) {
  BuildSkin();
  // Index 0 is the picture BuildSkin added.
  TBitmap* Picture = TskSkinGeometry::ModelPicture(&Model, 0);
  Picture->Canvas()->Brush()->SetColor(clMaroon);
  // The client piece runs from y 4 to 36. Maroon from y 20 splits its 32 rows into two halves of
  // 16, silver above and maroon below.
  Picture->Canvas()->FillRect(Rect(4, 20, 36, 36));  // the client piece: silver above, maroon below
  FindSkinRecord<TskDataSkinTabControl>(Model, "tab")->StretchEffect = true;
  MakePages(2, Bounds(10, 10, 300, 200));
  Pages->SetSkinData(&Model);
  const int Middle = Pages->Height() / 2;
  // Both probes must fall on the sheet and not on the tab row.
  ASSERT_GT(Middle - 5, Sheets[0]->Top());
  for (bool TabsShown : { true, false }) {
    SCOPED_TRACE(TabsShown ? "on the sheet" : "on the control");
    // Hiding every tab makes the control paint the page area itself instead of the sheet.
    for (auto* Sheet : Sheets) Sheet->SetTabVisible(TabsShown);
    EXPECT_EQ(Shown(Pages, 20, Middle - 5), clSilver);
    EXPECT_EQ(Shown(Pages, 20, Middle + 5), clMaroon) << "the piece's halves meet at the control's middle";
  }
}

// One 12 x 12 red image is given to tab 1 only.
TEST_F(SkinPageControlTest, TabImagesWidenTheTabsAndShowCentredOrByTheExtendedLayout) {
  MakePages(2);
  const int Plain = Tab(1).Width();
  TImageList Images(nullptr);
  Images.SetSize(12, 12);
  TBitmap Red;
  Red.SetSize(12, 12);
  Red.Canvas()->Brush()->SetColor(clRed);
  Red.Canvas()->FillRect(Rect(0, 0, 12, 12));
  Images.Add(&Red, nullptr);
  Sheets[1]->SetImageIndex(0);
  Pages->SetTabImages(&Images);
  Display->PumpUntilIdle();
  // Adding a list widens every tab by the image width, even tabs without an image.
  EXPECT_EQ(Tab(1).Width(), Plain + 12) << "each tab keeps room for an image";
  auto ShowsRed = [&](int From, int To) {
    const TRect T = Tab(1);
    for (int X = T.Left + From; X < T.Left + To; ++X)
      if (Shown(Pages, X, T.Top + T.Height() / 2) == clRed) return true;
    return false;
  };
  // With centring, red does not reach the first 6 pixels of the tab.
  EXPECT_FALSE(ShowsRed(0, 6)) << "the image and text are centred as one group";
  EXPECT_TRUE(ShowsRed(0, Tab(1).Width()));

  // A negative margin is clamped to -1.
  Pages->SetTabExtededDraw(true);
  Pages->SetTabMargin(-5);
  EXPECT_EQ(Pages->TabMargin(), -1);
  Pages->SetTabMargin(0);
  EXPECT_TRUE(ShowsRed(0, 3)) << "with margin 0 the image starts at the tab's left edge";
  // Removing the list returns the tabs to their plain width.
  Pages->SetTabImages(nullptr);
  Display->PumpUntilIdle();
  EXPECT_EQ(Tab(1).Width(), Plain);
}

// A single sheet whose tab is hidden leaves the control with no visible tab.
TEST_F(SkinPageControlTest, WithoutVisibleTabsTheControlPaintsThePageAreaFromTheClientPiece) {
  BuildSkin();
  MakePages(1);
  Pages->SetSkinData(&Model);
  Sheets[0]->SetTabVisible(false);
  Pages->Invalidate();
  // The control answers the skin's non-client print message with SKINPRINTNC_ANSWER.
  EXPECT_EQ(SendMessage(Pages->Handle(), WM_SKINPRINTNC, 0, 0), SKINPRINTNC_ANSWER);
  EXPECT_EQ(Shown(Pages, 150, 100), clSilver);
}

}  // namespace
