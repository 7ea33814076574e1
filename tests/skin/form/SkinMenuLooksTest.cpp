// How skinned menu rows look: the built-in look's fills, lines and marks, glyphs, row kinds, rows drawn
// from a skin with their hover transition in fifths, records that cannot be used, and pictures of open
// menus in the program's two skins and the built-in look.
#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "platform/ui/toolkit/TTimer.h"
#include "skin/controls/TskSkinGeometry.h"
#include "tests/skin/form/MenuFixture.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

// Builds on MenuTest's NewMenu, Level, Row, Hover and Display, and adds a full menu for the
// pictures, the routine that opens and saves one, and a screen pixel reader.
class SkinMenuLooks : public MenuTest {
protected:
  /// The full menu of the pictures: a submenu, check and radio items, shortcuts, a disabled item, a
  /// header and separators.
  TskSkinPopupMenu* FullMenu() {
    // Captions are indexed 0 to 10 in this order, and the lines below depend on it: 0 header, 3
    // and 7 separators, 4 check, 5 and 6 radio pair, 8 submenu parent, 9 disabled, 10 exit.
    TskSkinPopupMenu* Menu = NewMenu({ "-格式-", "添加文件(&A)", "添加文件夹", "-", "自动关机", "高质量",
                                       "快速", "-", "最近的文件", "禁用的项", "退出(&X)" });
    TMenuItem* Items = Menu->Items();
    // Disabling the dashed caption is what makes row 0 a header rather than an ordinary row.
    Items->Items(0)->SetEnabled(false);
    Items->Items(1)->SetShortCut(ShortCut('O', { ssCtrl }));
    Items->Items(4)->SetChecked(true);
    Items->Items(5)->SetRadioItem(true);
    Items->Items(6)->SetRadioItem(true);
    // Item 5 is checked only after items 5 and 6 are both radio items, so the check lands on a
    // radio item and item 6 stays unchecked.
    Items->Items(5)->SetChecked(true);
    Items->Items(9)->SetEnabled(false);
    Items->Items(10)->SetShortCut(ShortCut(VK_F4, { ssAlt }));
    // Giving item 8 children is what turns its row into a submenu row that the hover below can
    // open.
    AddItem(Items->Items(8), "a.wmv");
    AddItem(Items->Items(8), "b.avi");
    return Menu;
  }

  /// Opens FullMenu with its submenu open, checks what the look draws and saves the screen part to a PNG
  /// under the test folder. Skinned, the window's top-left corner is the skin picture's, unstretched.
  void SaveOpenMenu(const String& Name, TskSkinData* Skin) {
    TskSkinPopupMenu* Menu = FullMenu();
    // A zero-size rectangle anchors the menu at the single point (200, 150).
    ASSERT_TRUE(Menu->PopupFromRect(Rect(200, 150, 200, 150), false));
    Hover(RowPoint(Level(0), "最近的文件"));
    // Moving the display clock on by 600 ms lets the hover open the submenu, and the next assert
    // expects exactly a second level.
    Display->Advance(600);
    ASSERT_EQ(Levels().size(), 2u);
    // Pumping here lets every pending paint reach the screen before pixels are compared.
    Display->PumpUntilIdle();
    TskSkinPopupWindow* W = Level(0);
    const TRect Opened = Row(W, "最近的文件")->ObjectRect, Plain = Row(W, "添加文件夹")->ObjectRect;
    // Samples each row 4 pixels in from its right edge and 3 down, away from the caption, so the
    // two reads differ only by the hot fill.
    EXPECT_NE(At(W, Opened.Right - 4, Opened.Top + 3), At(W, Plain.Right - 4, Plain.Top + 3))
        << Name << ": the row whose submenu is open is drawn hot";
    // The submenu's left edge must lie within 8 pixels of the parent window's right edge.
    EXPECT_NEAR(Level(1)->Left(), W->Left() + W->Width(), 8) << Name << ": the submenu opens beside its row";
    if (Skin) {
      ASSERT_NE(W->PW, nullptr) << Name;
      TBitmap* Picture = TskSkinGeometry::ModelPicture(Skin, W->PW->WindowPictureIndex);
      ASSERT_NE(Picture, nullptr) << Name;
      // Halving LTPoint picks a point inside the picture's unstretched top-left corner, for
      // example LTPoint (10, 8) gives (5, 4), which must have the same colour on screen and in the
      // picture.
      const TPoint Corner { W->PW->LTPoint.X / 2, W->PW->LTPoint.Y / 2 };
      EXPECT_EQ(At(W, Corner.X, Corner.Y), ColorToRGB(Picture->Canvas()->Pixels(Corner.X, Corner.Y))) << Name;
    } else {
      // With the built-in look, column 0 is the outer frame line in clBtnShadow.
      EXPECT_EQ(At(W, 0, 5), ColorToRGB(clBtnShadow)) << Name;
    }
    // The picture is written to gtest's temporary folder as "menu-<Name>.png".
    Display->SaveScreenPng(testing::TempDir() + "menu-" + Name + ".png");
    // Hiding the menu lets the next call open a fresh one with no level left over.
    Frame->SkinMenu->Hide();
  }

  /// The colour at (X, Y) of Window's client area on the screen.
  TColor At(TskSkinPopupWindow* Window, int X, int Y) {
    // Pumps before every read so the pixel reflects everything painted so far.
    Display->PumpUntilIdle();
    const TPoint P = Window->ClientToScreen({ X, Y });
    return Display->PixelAt(P.X, P.Y);
  }
};

// Uses FullMenu with no skin data, so every colour checked here comes from the built-in look.
TEST_F(SkinMenuLooks, TheBuiltInLookHasABandAFrameHotRowsSeparatorLinesAndHeaders) {
  TskSkinPopupMenu* Menu = FullMenu();
  Menu->PopupFromRect(Rect(200, 150, 200, 150), false);
  TskSkinPopupWindow* W = Level(0);
  EXPECT_EQ(At(W, 0, 5), ColorToRGB(clBtnShadow)) << "outer frame";
  EXPECT_EQ(At(W, 1, 5), ColorToRGB(clWindow)) << "inner frame";
  const TRect Header = Row(W, "-格式-")->ObjectRect;
  // A disabled caption written as "-text-" is drawn as a header on a clBtnShadow fill.
  EXPECT_EQ(At(W, Header.Left + 1, Header.Top + 1), ColorToRGB(clBtnShadow)) << "a disabled -text- row is a header";
  const TRect Hot = Row(W, "添加文件(&A)")->ObjectRect;
  // Row 0 is disabled, so the first enabled row, "添加文件(&A)", is the one highlighted when the menu
  // opens.
  EXPECT_EQ(At(W, Hot.Right - 3, Hot.Top + 2), RGB(193, 212, 243)) << "the row highlighted at opening";
  const TRect Line = Row(W, "-")->ObjectRect;
  // A separator row is 4 pixels tall, with a clWindow line at Top + 1 and a clBtnShadow line at
  // Top + 2.
  EXPECT_EQ(Line.Height(), 4);
  EXPECT_EQ(At(W, Line.Left + 30, Line.Top + 2), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(W, Line.Left + 30, Line.Top + 1), ColorToRGB(clWindow));
  const TRect Plain = Row(W, "添加文件夹")->ObjectRect;
  // An ordinary row is 20 pixels tall, and its right end stays clWindow when it is not hot.
  EXPECT_EQ(Plain.Height(), 20);
  EXPECT_EQ(At(W, Plain.Right - 3, Plain.Top + 2), ColorToRGB(clWindow));
  // The tick's middle stroke passes (X + 2, Y + 6) with X, Y = (text left + 3, centre - 4).
  const TRect Checked = Row(W, "自动关机")->ObjectRect;
  // For a 20-pixel row at Top t, Centre is t + 2 + 8 = t + 10, so the pixel read next is (Left +
  // 7, t + 12), taking text left as Left + 2.
  const int Centre = Checked.Top + 2 + (Checked.Height() - 4) / 2;
  EXPECT_EQ(At(W, Checked.Left + 2 + 3 + 2, Centre - 4 + 6), ColorToRGB(clWindowText));
}

TEST_F(SkinMenuLooks, AnItemsOwnBitmapComesBeforeAnImageOfTheMenusList) {
  // Fills a 16 by 16 bitmap with one colour so that each source can be told apart by colour.
  const auto Square = [](TBitmap& B, TColor Colour) {
    B.SetSize(16, 16);
    B.Canvas()->Brush()->SetColor(Colour);
    B.Canvas()->FillRect(Rect(0, 0, 16, 16));
  };
  auto* Images = new TCustomImageList(Main, 16, 16);
  TBitmap Red, Blue;
  Square(Red, clRed);
  Square(Blue, clBlue);
  // Only red goes into the list, so image index 0 is red and blue can come only from an item's own
  // bitmap.
  Images->Add(&Red, nullptr);
  TskSkinPopupMenu* Menu = NewMenu({ "both", "list only", "bitmap only" });
  Menu->SetImages(Images);
  Menu->Items()->Items(0)->SetImageIndex(0);
  Menu->Items()->Items(0)->Bitmap()->Assign(&Blue);
  Menu->Items()->Items(1)->SetImageIndex(0);
  Menu->Items()->Items(2)->Bitmap()->Assign(&Blue);
  ASSERT_TRUE(Menu->PopupFromRect(Rect(100, 100, 100, 100), false));
  TskSkinPopupWindow* W = Level(0);
  // Scans the leftmost 40 columns of the row, where the glyph is drawn, and reports whether any
  // pixel has the colour.
  const auto Shows = [&](const String& Caption, TColor Colour) {
    const TRect R = Row(W, Caption)->ObjectRect;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Left + 40; ++X)
        if (At(W, X, Y) == ColorToRGB(Colour)) return true;
    return false;
  };
  EXPECT_TRUE(Shows("both", clBlue));
  // Row "both" has both sources, and the list's red must not appear beside the item's blue.
  EXPECT_FALSE(Shows("both", clRed));
  EXPECT_TRUE(Shows("list only", clRed));
  EXPECT_TRUE(Shows("bitmap only", clBlue));
}

TEST_F(SkinMenuLooks, RowKindsFollowTheCaptionAndTheEnabledState) {
  // Each caption tests one rule: a lone "-" is a separator, a dashed caption on a disabled item is
  // a header, and "-x-" stays an ordinary row because it is left enabled.
  TskSkinPopupMenu* Menu = NewMenu({ "-", "-标题-", "-x-", "文件" });
  Menu->Items()->Items(1)->SetEnabled(false);
  // Set before the popup so the leading "-" is still present as a row for Row(W, "-") to find.
  Menu->SetAutoLineReduction(maManual);
  Menu->PopupFromRect(Rect(100, 100, 100, 100), false);
  TskSkinPopupWindow* W = Level(0);
  struct Kind {
    const char* Caption;
    bool Separator;
    bool Header;
  };
  for (const Kind& K : { Kind { "-", true, false }, Kind { "-标题-", false, true }, Kind { "-x-", false, false },
                         Kind { "文件", false, false } }) {
    EXPECT_EQ(Row(W, K.Caption)->IsSeparator(), K.Separator) << K.Caption;
    EXPECT_EQ(Row(W, K.Caption)->IsHeader(), K.Header) << K.Caption;
  }
}

TEST_F(SkinMenuLooks, SkinnedRowsMorphToTheirHotImageInFiveStepsAndBackInFive) {
  // BuildMenuSkin gives the frame a skin whose row, window and hot fills are the fixture's
  // MenuRowFill, MenuWindowFill and MenuRowHot colours.
  BuildMenuSkin(Model);
  TskSkinPopupMenu* Menu = NewMenu({ "一", "二" });
  Menu->PopupFromRect(Rect(100, 100, 100, 100), false);
  TskSkinPopupWindow* W = Level(0);
  ASSERT_NE(W->PW, nullptr);
  TskSkinMenuItem* Second = Row(W, "二");
  EXPECT_EQ(Second->ObjectRect.Height(), 20);
  EXPECT_EQ(At(W, Second->ObjectRect.Left + 1, Second->ObjectRect.Top + 1), MenuRowFill);
  EXPECT_EQ(At(W, 1, 1), MenuWindowFill);
  // Moves the clock on before the hover so the samples below count steps from MouseEnter alone.
  Display->Advance(200);
  Second->MouseEnter(false);
  std::vector<int> Steps;
  // Six samples 20 ms apart, one more than the five steps, show that the count stops at 5 and the
  // timer is switched off.
  for (int i = 0; i < 6; ++i) {
    Display->Advance(20);
    Steps.push_back(Second->MorphSteps());
  }
  EXPECT_EQ(Steps, (std::vector<int> { 1, 2, 3, 4, 5, 5 }));
  EXPECT_FALSE(W->MorphTimer()->Enabled()) << "the timer stops once nothing changes";
  EXPECT_EQ(At(W, Second->ObjectRect.Left + 1, Second->ObjectRect.Top + 1), MenuRowHot);
  // Leaving the row runs the same five steps back, 4 down to 0, ending on the plain row fill.
  Second->MouseLeave();
  Steps.clear();
  for (int i = 0; i < 6; ++i) {
    Display->Advance(20);
    Steps.push_back(Second->MorphSteps());
  }
  EXPECT_EQ(Steps, (std::vector<int> { 4, 3, 2, 1, 0, 0 }));
  EXPECT_EQ(At(W, Second->ObjectRect.Left + 1, Second->ObjectRect.Top + 1), MenuRowFill);
}

TEST_F(SkinMenuLooks, WithoutSkinSizesRowsTakeTheDefaultHeightAndStretchTheSkinImages) {
  BuildMenuSkin(Model);
  // With skin sizes off, rows take DefMenuItemHeight, here 30, and the skin's row images are
  // stretched to that height.
  Frame->SetUseSkinSizeInMenu(false);
  Frame->SetDefMenuItemHeight(30);
  TskSkinPopupMenu* Menu = NewMenu({ "一", "-", "二" });
  Menu->PopupFromRect(Rect(100, 100, 100, 100), false);
  TskSkinPopupWindow* W = Level(0);
  const TRect Second = Row(W, "二")->ObjectRect;
  EXPECT_EQ(Second.Height(), 30);
  EXPECT_EQ(Row(W, "-")->ObjectRect.Height(), 4) << "separators keep the divider's height";
  // The rows add up to 30 + 4 + 30 = 64, and the window is 10 pixels taller than its rows.
  EXPECT_EQ(W->Height(), 30 + 4 + 30 + 10);
  EXPECT_EQ(At(W, Second.Left + 1, Second.Top + 1), MenuRowFill);
  // The fill is read at both the top and the bottom of the 30-pixel row to show that the image is
  // stretched over its full height.
  EXPECT_EQ(At(W, Second.Left + 1, Second.Bottom - 2), MenuRowFill);
  // The separator row keeps its 4-pixel height but still draws the skin's divider colour.
  EXPECT_EQ(At(W, Second.Left + 3, Row(W, "-")->ObjectRect.Top + 1), MenuDivider);
}

TEST_F(SkinMenuLooks, ARecordThatCannotBeUsedGivesTheBuiltInLook) {
  BuildMenuSkin(Model);
  TskSkinPopupMenu* Menu = NewMenu({ "一" });
  // The good index is kept so it can be restored later, leaving only the missing record as the
  // cause in the second half.
  const int Good = Model.PopupWindow->WindowPictureIndex;
  Model.PopupWindow->WindowPictureIndex = 99;
  Menu->PopupFromRect(Rect(100, 100, 100, 100), false);
  // With index 99 there is no picture, so PW stays null and the window falls back to the built-in
  // look: one 20-pixel row plus 4.
  EXPECT_EQ(Level(0)->PW, nullptr) << "a picture index beyond the skin's pictures";
  EXPECT_EQ(Level(0)->Height(), 20 + 4);
  // Hidden before the next popup so Level(0) refers to the new window.
  Frame->SkinMenu->Hide();
  Model.PopupWindow->WindowPictureIndex = Good;
  // Clearing ObjectList removes the menu-item record while the window picture stays valid.
  Model.ObjectList.clear();
  Menu->PopupFromRect(Rect(100, 100, 100, 100), false);
  EXPECT_EQ(Level(0)->PW, nullptr) << "no menu-item record";
  EXPECT_EQ(At(Level(0), 0, 5), ColorToRGB(clBtnShadow));
}

// Runs the built-in look first, then each embedded skin.
TEST_F(SkinMenuLooks, PicturesOfOpenMenusInEachLook) {
  SaveOpenMenu("builtin", nullptr);
  for (const auto& [Name, Container] : { std::pair { "product", ProductSkinContainer() },
                                         std::pair { "testskin", TestSkinContainer() } }) {
    // The skin lives only for one pass of the loop, so the menus are handed nullptr before it is
    // destroyed at the end of the pass.
    const std::unique_ptr<TskSkinData> Skin = LoadEmbeddedSkin(Container);
    Frame->SetMenusSkinData(Skin.get());
    SaveOpenMenu(Name, Skin.get());
    Frame->SetMenusSkinData(nullptr);
  }
}

TEST_F(SkinMenuLooks, TheFramesSystemMenuOpensSkinnedWithTheGlyphsItsItemsAreNamedFor) {
  // The captions are ordinary text, and only the names BSF_RESTORE and BSF_CLOSE are expected to
  // bring glyphs; "Plain" is the control case.
  auto* System = new TPopupMenu(Main);
  for (const auto& [Name, Caption] : { std::pair { "BSF_RESTORE", "还原" }, std::pair { "BSF_CLOSE", "关闭" },
                                       std::pair { "Plain", "帮助" } }) {
    auto* Item = new TMenuItem(System);
    Item->SetName(Name);
    Item->SetCaption(Caption);
    System->Items()->Add(Item);
  }
  Frame->SetSystemMenu(System);
  // The user's items as they are, without the frame's own merged in.
  Frame->SetUseDefaultSysMenu(false);
  // Alt+Space opens the frame's system menu as a single skinned level and sets InMenu.
  Display->Key(VK_SPACE, { VK_MENU });
  ASSERT_EQ(Levels().size(), 1u);
  EXPECT_TRUE(Frame->InMenu);
  // Dark pixels in each row's glyph column, left of the caption.
  const auto GlyphPixels = [&](const char* Caption) {
    const TRect R = Row(Level(0), Caption)->ObjectRect;
    int Count = 0;
    for (int Y = R.Top + 2; Y < R.Bottom - 2; ++Y)
      for (int X = R.Left + 4; X < R.Left + 18; ++X) Count += At(Level(0), X, Y) == ColorToRGB(clWindowText);
    return Count;
  };
  EXPECT_GT(GlyphPixels("还原"), 10);
  EXPECT_GT(GlyphPixels("关闭"), 10);
  EXPECT_EQ(GlyphPixels("帮助"), 0);
  // Escape closes the system menu and clears InMenu.
  Display->Key(VK_ESCAPE);
  EXPECT_FALSE(Frame->InMenu);
}

}  // namespace
