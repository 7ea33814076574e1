// The application menu: its item layout and scroll range, keys, its placement over the form, the event
// order of showing it and choosing a command, Escape through the message hook, the application button,
// the MDI buttons, and its built-in and caption painting.
#include <vector>

#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TEdit.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/form/TskSkinForm.h"
#include "tests/skin/ribbon/RibbonFixture.h"

namespace {

// Gives each test an 800 by 600 client area with an application menu parented to the form and set
// on the ribbon.
class AppMenuTest : public RibbonTest {
protected:
  void SetUp() override {
    RibbonTest::SetUp();
    Form->SetClientWidth(800);
    Form->SetClientHeight(600);
    Menu = new TskAppMenu(Form);
    Menu->SetParent(Form);
    Ribbon->SetAppMenu(Menu);
  }
  /// Items of the kinds in Kinds: 'c' a command item logging "click <index>", 'p' a page item.
  void AddItems(const std::string& Kinds) {
    for (char Kind : Kinds) {
      TskAppMenuItem* Item = Menu->Items()->Add();
      const int I = Item->Index();
      if (Kind == 'p')
        Item->SetPage(Menu->CreatePage());
      else
        Item->OnClick = [this, I](TObject* S) { Log.push_back((S == Ribbon ? "click " : "click? ") + std::to_string(I)); };
    }
  }
  void LogMenuEvents() {
    // Returns a handler that logs its event's name when the sender is the ribbon and "?"
    // otherwise, so both the order and the sender can be checked from the log.
    const auto Logger = [this](const char* Name) {
      return [this, Name](TObject* S) { Log.push_back(S == Ribbon ? Name : "?"); };
    };
    Menu->OnShowingMenu = Logger("showing");
    Menu->OnShowMenu = Logger("show");
    Menu->OnHidingMenu = Logger("hiding");
    Menu->OnHideMenu = Logger("hide");
    Ribbon->OnMenuClose = Logger("menu close");
  }
  // Pumps until idle so whatever the key starts is finished before the test checks it.
  void Key(UINT K) {
    Display->Key(K);
    Display->PumpUntilIdle();
  }

  TskAppMenu* Menu { nullptr };
};

TEST_F(AppMenuTest, CommandItemsAreInsetPageItemsSpanTheColumnWithGapsAndTheRangeEndsAtTheLastItem) {
  AddItems("ccppc");
  Menu->CalcItemRects();
  // For "ccppc": commands are inset 8 pixels on each side of the 100-wide column and are 28 tall,
  // and page items span the whole width, are 35 tall and have an 8-pixel gap on each side (63 to
  // 71, 106 to 114, 149 to 157).
  const TRect Expected[] = { Rect(8, 7, 92, 35), Rect(8, 35, 92, 63), Rect(0, 71, 100, 106), Rect(0, 114, 100, 149),
                             Rect(8, 157, 92, 185) };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Menu->Items()->GetItem(i)->ItemRect, Expected[i]) << i;
  Menu->Show();
  Menu->SetBounds(0, 0, 300, 150);
  Menu->UpdateScrollInfo();
  ASSERT_TRUE(Menu->ScrollBar());
  // With a 150-pixel height the list overflows; Max is 186, one past the last item's bottom of
  // 185.
  EXPECT_EQ(Menu->ScrollBar()->Max(), 186);
  // The bar takes the right-hand 19 pixels over the full height.
  EXPECT_EQ(Menu->ScrollBar()->BoundsRect(), Rect(281, 0, 300, 150));
  Menu->SetBounds(0, 0, 300, 400);
  EXPECT_FALSE(Menu->ScrollBar()) << "a list that fits has no bar";

  Menu->Items()->GetItem(0)->SetVisible(false);
  Menu->Items()->GetItem(1)->SetVisible(false);
  Menu->CalcItemRects();
  // With the first two commands hidden, the page item that now comes first starts at Top 30.
  EXPECT_EQ(Menu->Items()->GetItem(2)->ItemRect, Rect(0, 30, 100, 65)) << "a list that starts with a page item";

  BuildRibbonSkin(Model, false);
  auto* Record = FindSkinRecord<TskDataSkinAppMenu>(Model, "appmenu");
  // Making the page picture equal to the command picture lets the next check show that both kinds
  // then share full width and 28-pixel rows.
  Record->PageItemRect = Record->ItemRect;
  Menu->SetSkinData(&Model);
  // Loads the skin record now so CalcItemRects uses it.
  Menu->GetSkinData();
  Menu->Items()->GetItem(0)->SetVisible(true);
  Menu->CalcItemRects();
  EXPECT_EQ(Menu->Items()->GetItem(0)->ItemRect, Rect(0, 7, 100, 35)) << "equal pictures: full width, packed";
  EXPECT_EQ(Menu->Items()->GetItem(2)->ItemRect, Rect(0, 35, 100, 63));
  Menu->SetItemWidth(50);
  // A width of 50 is not taken, and ItemWidth stays at 100.
  EXPECT_EQ(Menu->ItemWidth(), 100);
}

TEST_F(AppMenuTest, KeysMoveOverUsableItemsWithoutWrappingAndActOnTheSelectedItem) {
  // Item 1 is disabled and item 2 is hidden, so only items 0, 3 and 4 can be selected.
  AddItems("cccpc");
  Menu->Items()->GetItem(1)->SetEnabled(false);
  Menu->Items()->GetItem(2)->SetVisible(false);
  Menu->Show();
  Menu->SetFocus();
  Menu->SetItemIndex(0);
  const struct {
    UINT Key;
    int Index;
  } Keys[] = { { VK_UP, 0 }, { VK_DOWN, 3 }, { VK_RIGHT, 4 }, { VK_DOWN, 4 }, { VK_PRIOR, 0 }, { VK_NEXT, 4 },
               { VK_LEFT, 3 }, { VK_TAB, 4 } };
  for (const auto& K : Keys) {
    Key(K.Key);
    EXPECT_EQ(Menu->ItemIndex(), K.Index) << "key " << K.Key;
  }
  // Up from 4 selects item 3, the page item that Enter acts on below.
  Key(VK_UP);
  auto* Edit = new TEdit(Form);
  Edit->SetParent(Menu->Items()->GetItem(3)->Page());
  Menu->Items()->GetItem(3)->Page()->SetFirstActiveControl(Edit);
  Key(VK_RETURN);
  EXPECT_TRUE(Edit->Focused()) << "Enter on a page item focuses its first control";
  // Enter on a page item moves focus into its page and fires no command.
  EXPECT_TRUE(Log.empty());
}

TEST_F(AppMenuTest, TheMenuCoversTheClientAreaBelowTheApplicationButtonOrAllOfItWithABackButton) {
  AddItems("cp");
  Ribbon->ShowAppMenu();
  EXPECT_TRUE(Menu->Visible());
  // Without a skin the menu starts 25 pixels down, below the application button, and fills the
  // rest of the client area.
  EXPECT_EQ(Menu->BoundsRect(), Bounds(0, 25, 800, 575));
  EXPECT_TRUE(Menu->Focused());
  Ribbon->HideAppMenu(nullptr);
  EXPECT_FALSE(Menu->Visible());
  BuildRibbonSkin(Model);
  Ribbon->SetSkinData(&Model);
  Menu->SetSkinData(&Model);
  Ribbon->ShowAppMenu();
  // With the skin's back button the menu covers the whole client area from the top.
  EXPECT_EQ(Menu->BoundsRect(), Bounds(0, 0, 800, 600));
  Form->SetClientHeight(500);
  EXPECT_EQ(Menu->Height(), 500) << "anchored while shown";
  Ribbon->HideAppMenu(nullptr);
}

TEST_F(AppMenuTest, WithoutItemsOrWithoutAMenuNothingShowsAndTheButtonStaysUp) {
  LogMenuEvents();
  // The menu has no items, so pressing the application button neither shows it nor leaves the
  // button down, and no event fires.
  ClickOnRect(Ribbon, Ribbon->AppButton()->BoundsRect());
  EXPECT_FALSE(Menu->Visible());
  EXPECT_FALSE(Ribbon->AppButton()->Down());
  EXPECT_TRUE(Log.empty());
  // With no menu set, ShowAppMenu and HideAppMenu fire no event.
  Ribbon->SetAppMenu(nullptr);
  Ribbon->ShowAppMenu();
  Ribbon->HideAppMenu(nullptr);
  EXPECT_TRUE(Log.empty());
}

TEST_F(AppMenuTest, ShowingAndChoosingACommandFireTheEventsInOrderAndTheCommandRunsAfterTheMenuIsHidden) {
  // Item 0 is a page item, so the menu opens on it, and Down selects the command at index 1.
  AddItems("pc");
  LogMenuEvents();
  Menu->Items()->GetItem(1)->OnClick = [this](TObject*) {
    // Logs "click" only when the menu is already hidden, which is how the test shows the command
    // runs after hiding.
    Log.push_back(Menu->Visible() ? "click while shown" : "click");
  };
  ClickOnRect(Ribbon, Ribbon->AppButton()->BoundsRect());
  ASSERT_TRUE(Menu->Visible());
  EXPECT_TRUE(Ribbon->AppButton()->MenuTracked()) << "held pressed while the menu shows";
  EXPECT_EQ(Menu->ItemIndex(), 0);
  Key(VK_DOWN);
  Key(VK_RETURN);
  // Hiding starts before the command, and "menu close" and "hide" come after it.
  EXPECT_EQ(Log, AppLog({ "showing", "show", "hiding", "click", "menu close", "hide" }));
  EXPECT_FALSE(Ribbon->AppButton()->MenuTracked());
  EXPECT_FALSE(Ribbon->AppButton()->Down());
  Log.clear();
  ClickOnRect(Ribbon, Ribbon->AppButton()->BoundsRect());
  // The second press on the application button closes the menu, and no command runs.
  ClickOnRect(Ribbon, Ribbon->AppButton()->BoundsRect());
  EXPECT_FALSE(Menu->Visible()) << "a second press closes the menu";
  EXPECT_EQ(Log, AppLog({ "showing", "show", "hiding", "menu close", "hide" }));
}

TEST_F(AppMenuTest, EscapeClosesTheMenuThroughAHookThatHoldsBackTheApplicationsOwnHooks) {
  AddItems("c");
  // Attaching a skinned frame to the ribbon makes the frame the ribbon's BSF, and this test
  // expects Escape to reach the menu through it.
  auto* Frame = new TskSkinForm(Form);
  Frame->SetSkinRibbon(Ribbon);
  EXPECT_EQ(Ribbon->BSF, Frame);
  int AppHook = 0;
  // Counts WM_KEYDOWN messages that reach the application's own hook.
  App->OnMessage().Push(&AppHook, [&](TMsg& Msg, bool&) { AppHook += Msg.message == WM_KEYDOWN; });
  LogMenuEvents();
  Ribbon->ShowAppMenu();
  Key('A');
  // While the menu shows, a key press does not reach the application's hook.
  EXPECT_EQ(AppHook, 0) << "held back while the menu shows";
  Key(VK_ESCAPE);
  EXPECT_FALSE(Menu->Visible());
  EXPECT_EQ(Log, AppLog({ "showing", "show", "hiding", "menu close", "hide" })) << "no item's command";
  Key('A');
  EXPECT_EQ(AppHook, 1);
  // The hook captures the local AppHook by reference, so it is removed before the test returns.
  App->OnMessage().Remove(&AppHook);
}

TEST_F(AppMenuTest, ClearingOrReplacingAShownMenuGivesTheApplicationItsHooksBack) {
  AddItems("c");
  int AppHook = 0;
  App->OnMessage().Push(&AppHook, [&](TMsg& Msg, bool&) { AppHook += Msg.message == WM_KEYDOWN; });
  auto* Other = new TskAppMenu(Form);
  Other->SetParent(Form);
  // Each pass shows the original menu and then sets either another menu or none in its place.
  for (TskAppMenu* Replacement : { Other, static_cast<TskAppMenu*>(nullptr) }) {
    Ribbon->SetAppMenu(Menu);
    Ribbon->ShowAppMenu();
    ASSERT_TRUE(Menu->Visible());
    Ribbon->SetAppMenu(Replacement);
    EXPECT_FALSE(Menu->Visible()) << "the old menu leaves the form";
    // The counter is reset only after the replacement, so the 1 expected below comes from the 'A'
    // alone.
    AppHook = 0;
    Key('A');
    EXPECT_EQ(AppHook, 1) << (Replacement ? "replaced" : "cleared");
  }
  App->OnMessage().Remove(&AppHook);
}

TEST_F(AppMenuTest, TheMouseChoosesACommandOnItsReleaseAnEmptyPressSelectsNothingAndTheBackButtonCloses) {
  AddItems("pccc");
  BuildRibbonSkin(Model);
  Ribbon->SetSkinData(&Model);
  Menu->SetSkinData(&Model);
  Ribbon->ShowAppMenu();
  Display->PumpUntilIdle();
  // The centre of item i's rectangle in menu client coordinates.
  const auto Middle = [this](int i) {
    const TRect R = Menu->Items()->GetItem(i)->ItemRect;
    return TPoint { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
  };
  Press(Menu, Middle(1).X, Middle(1).Y);
  EXPECT_EQ(Menu->ItemIndex(), 1) << "the press selects";
  // The release falls over item 2 rather than the pressed item 1, so nothing is chosen and the
  // menu stays open.
  Release(Menu, Middle(2).X, Middle(2).Y);
  EXPECT_TRUE(Menu->Visible()) << "released over another item: nothing is chosen";
  ClickAt(Menu, Middle(1).X, Middle(1).Y);
  EXPECT_FALSE(Menu->Visible());
  EXPECT_EQ(Log, AppLog({ "click 1" }));

  Ribbon->ShowAppMenu();
  // Kept so the test can show that a press on empty space leaves the shown page as it is.
  TskAppMenuPage* Page = Menu->ActivePage();
  // Thirty pixels above the bottom lies below the four items, so the press hits no item and clears
  // the selection to -1.
  ClickAt(Menu, 50, Menu->Height() - 30);
  EXPECT_EQ(Menu->ItemIndex(), -1) << "an empty press";
  EXPECT_EQ(Menu->ActivePage(), Page);
  EXPECT_TRUE(Menu->Visible());
  const TPoint Wheel = Menu->ClientToScreen(Middle(2));
  Menu->SetItemIndex(1);
  // A negative wheel delta selects the next item and a positive one the item before.
  Display->Wheel(-WHEEL_DELTA, Wheel.X, Wheel.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Menu->ItemIndex(), 2) << "down the wheel: the next item";
  Display->Wheel(WHEEL_DELTA, Wheel.X, Wheel.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Menu->ItemIndex(), 1);
  ClickAt(Menu, 23 + 10, 10);  // the back button takes the application button's place
  EXPECT_FALSE(Menu->Visible());
  // The log still holds only the earlier "click 1".
  EXPECT_EQ(Log.size(), 1u) << "closed without a command";
}

TEST_F(AppMenuTest, TheGripSizesASizeableFormAndSelectingScrollsTheItemIntoView) {
  // Twenty commands in a 300-pixel client area overflow the menu and bring a scroll bar.
  AddItems("cccccccccccccccccccc");
  auto* Frame = new TskSkinForm(Form);
  Frame->SetSkinRibbon(Ribbon);
  Ribbon->ShowAppMenu();
  Form->SetClientHeight(300);
  Display->PumpUntilIdle();
  const auto HitAtCorner = [this] {
    // Sends WM_NCHITTEST at a point 5 pixels in from the menu's bottom-right corner, in screen
    // coordinates.
    const TPoint P = Menu->ClientToScreen({ Menu->Width() - 5, Menu->Height() - 5 });
    return SendMessage(Menu->Handle(), WM_NCHITTEST, 0, MAKELPARAM(P.X, P.Y));
  };
  EXPECT_EQ(HitAtCorner(), HTBOTTOMRIGHT);
  Frame->SetWindowState(wsMaximized);
  EXPECT_NE(HitAtCorner(), HTBOTTOMRIGHT) << "a maximized form has no grip";
  Frame->SetWindowState(wsNormal);

  ASSERT_TRUE(Menu->ScrollBar());
  TskSkinScrollBar* Bar = Menu->ScrollBar();
  Menu->SetItemIndex(19);
  Display->PumpUntilIdle();
  // Selecting the last item scrolls to Max - PageSize + 1, the largest position that still shows a
  // full page.
  EXPECT_EQ(Bar->Position(), Bar->Max() - Bar->PageSize() + 1) << "the last item: the end";
  EXPECT_EQ(Menu->ScrollOffset(), Bar->Position());
  Menu->SetItemIndex(5);
  Display->PumpUntilIdle();
  const TRect Fifth = Menu->Items()->GetItem(5)->ItemRect;
  // Selecting item 5 must bring its whole rectangle inside the menu's height.
  EXPECT_GE(Fifth.Top, 0);
  EXPECT_LE(Fifth.Bottom, Menu->Height());
  Menu->SetItemIndex(0);
  EXPECT_EQ(Bar->Position(), 0);
}

TEST_F(AppMenuTest, RemovingItemsWhileScrolledToTheEndLeavesEveryItemInReach) {
  // With 8 items left the list still overflows 150 pixels, and with 2 it fits, so both outcomes
  // are checked.
  for (int Left : { 8, 2 }) {
    SCOPED_TRACE(Left);
    Menu->Items()->Clear();
    AddItems("cccccccccccc");
    Menu->Show();
    Menu->SetBounds(0, 0, 300, 150);
    Menu->UpdateScrollInfo();
    ASSERT_TRUE(Menu->ScrollBar());
    Menu->ScrollBar()->SetPosition(Menu->ScrollBar()->Max());
    while (Menu->Items()->Count() > Left) Menu->Items()->Delete(Menu->Items()->Count() - 1);
    Menu->CalcItemRects();
    if (const TskSkinScrollBar* Bar = Menu->ScrollBar()) {
      EXPECT_EQ(Menu->ScrollOffset(), Bar->Position());
      EXPECT_EQ(Bar->Position(), Bar->Max() - Bar->PageSize() + 1) << "still at the end of what is left";
      // The last item left must end 2 pixels above the 150-pixel bottom.
      EXPECT_EQ(Menu->Items()->GetItem(Left - 1)->ItemRect.Bottom, 150 - 2);
    } else {
      EXPECT_EQ(Menu->ScrollOffset(), 0);
      // With no bar, the offset goes back to 0 and the first item is back at 7.
      EXPECT_EQ(Menu->Items()->GetItem(0)->ItemRect.Top, 7) << "the first item back in its place";
    }
  }
}

TEST_F(AppMenuTest, TheFramesViewOfTheRibbonReachesItsTabsAndItsMenu) {
  AddItems("c");
  Ribbon->Tabs()->Add()->Page()->SetCaption("开始(&S)");
  Ribbon->Tabs()->Add()->SetVisible(false);
  // Uses the ribbon through its TskCustomRibbon view.
  TskCustomRibbon* View = Ribbon;
  // TabCount includes the hidden second tab.
  ASSERT_EQ(View->TabCount(), 2);
  EXPECT_EQ(View->TabCaption(0), "开始(&S)");
  View->SelectTabPage(1);
  EXPECT_EQ(Ribbon->TabIndex(), 1);
  EXPECT_TRUE(Ribbon->Tabs()->GetItem(1)->Visible()) << "a hidden tab shows again";
  Ribbon->ShowAppMenu();
  EXPECT_TRUE(View->AppMenuShown());
  EXPECT_EQ(View->AppMenuItemWidth(), 100);
  // Without a skin the caption offset equals the item width of 100, and no caption is drawn.
  EXPECT_EQ(View->GetAppMenuCaptionOffset(), 100);
  EXPECT_FALSE(View->CanDrawAppMenuCaption());
  View->HideAppMenu(nullptr);
  EXPECT_FALSE(View->AppMenuShown());
}

TEST_F(AppMenuTest, TheApplicationButtonsKeysOpenTheMenuOrHandTheFocusToTheRibbon) {
  AddItems("c");
  TskAppButton* Button = Ribbon->AppButton();
  Button->SetFocus();
  // Up on the application button hands the focus to the ribbon and does not open the menu.
  Key(VK_UP);
  EXPECT_TRUE(Ribbon->Focused());
  EXPECT_FALSE(Menu->Visible());
  Button->SetFocus();
  // Enter opens the menu only on its release, while Down opens it on the press.
  Display->KeyDown(VK_RETURN);
  Display->PumpUntilIdle();
  EXPECT_FALSE(Menu->Visible()) << "Enter opens at its release";
  Display->KeyUp(VK_RETURN);
  Display->PumpUntilIdle();
  EXPECT_TRUE(Menu->Visible());
  Ribbon->HideAppMenu(nullptr);
  Button->SetFocus();
  Display->KeyDown(VK_DOWN);
  Display->PumpUntilIdle();
  EXPECT_TRUE(Menu->Visible());
}

TEST_F(AppMenuTest, MDIButtonsComeOnceForAMaximizedChildStayWhileOneIsMaximizedAndCloseIt) {
  Form->SetFormStyle(fsMDIForm);
  TskSkinForm* Frames[2];
  for (TskSkinForm*& Frame : Frames) {
    TForm* Child = NewForm(Bounds(0, 0, 200, 150));
    Child->SetFormStyle(fsMDIChild);
    Child->OnClose = [this](TObject*, TCloseAction&) { Log.push_back("child closes"); };
    Frame = new TskSkinForm(Child);
    Frame->SetWindowState(wsMaximized);
  }
  // Two calls with two maximized children still give a single set of three buttons.
  Ribbon->MDIChildMaximize();
  Ribbon->MDIChildMaximize();
  ASSERT_EQ(Ribbon->MDIButtons()->Count(), 3);
  Frames[0]->SetWindowState(wsNormal);
  // Restoring one child keeps the buttons, since the other child is still maximized.
  Ribbon->MDIChildRestore();
  EXPECT_EQ(Ribbon->MDIButtons()->Count(), 3) << "another child is still maximized";
  Layout();
  // Button 0 closes the active child and button 1 restores it.
  ClickOnRect(Ribbon, Ribbon->MDIButtons()->GetItem(0)->ItemRect);
  EXPECT_EQ(Log, AppLog({ "child closes" }));
  ClickOnRect(Ribbon, Ribbon->MDIButtons()->GetItem(1)->ItemRect);
  EXPECT_EQ(Frames[1]->WindowState(), wsNormal) << "restore";
  // With no child left maximized, the restore removes all three buttons.
  Ribbon->MDIChildRestore();
  EXPECT_EQ(Ribbon->MDIButtons()->Count(), 0);
}

TEST_F(AppMenuTest, WithoutSkinTheMenuIsShadowWithTheSelectedItemOnAFaceAndTheShownPagesArrow) {
  AddItems("cp");
  Ribbon->ShowAppMenu();
  Menu->SetItemIndex(0);
  Display->PumpUntilIdle();
  const TRect Command = Menu->Items()->GetItem(0)->ItemRect, PageItem = Menu->Items()->GetItem(1)->ItemRect;
  // Without a skin the background is clBtnShadow, and the selected command has a cl3DDkShadow
  // outline around a clBtnFace fill.
  EXPECT_EQ(Shown(Menu, 2, 2), ColorToRGB(clBtnShadow));
  EXPECT_EQ(Shown(Menu, Command.Left, Command.Top + 5), ColorToRGB(cl3DDkShadow)) << "the command's outline";
  EXPECT_EQ(Shown(Menu, Command.Left + 3, Command.Top + 5), ColorToRGB(clBtnFace));
  // The shown page's item reaches its page with a clWindow arrow at the middle of its right edge.
  EXPECT_EQ(Shown(Menu, PageItem.Right - 1, (PageItem.Top + PageItem.Bottom) / 2), ColorToRGB(clWindow))
      << "the arrow joining the shown page's item to its page";
  EXPECT_EQ(Menu->GetAppMenuCaptionOffset(), 100);
  EXPECT_FALSE(Menu->CanDrawAppMenuCaption());
}

TEST_F(AppMenuTest, SkinnedTheSelectedItemShownPageItemBackButtonAndPageShowTheirPieces) {
  using namespace RibbonSkin;
  AddItems("cpc");
  BuildRibbonSkin(Model);
  Ribbon->SetSkinData(&Model);
  Menu->SetSkinData(&Model);
  Ribbon->ShowAppMenu();
  Menu->SetItemIndex(0);
  Display->PumpUntilIdle();
  TskAppMenuPage* Page = Menu->ActivePage();
  ASSERT_TRUE(Page);
  ASSERT_EQ(Page, Menu->Items()->GetItem(1)->Page());
  // Corners of each piece, clear of the captions.
  const auto Corners = [](const TRect& R) {
    return std::vector<TPoint> { { R.Left + 2, R.Top + 2 }, { R.Right - 3, R.Bottom - 3 } };
  };
  const TRect Area = Page->BoundsRect();
  const std::pair<TRect, TColor> Pieces[] = {
    { Menu->Items()->GetItem(0)->ItemRect, MenuItem },      // the selected command
    { Menu->Items()->GetItem(1)->ItemRect, MenuPageItem },  // the item of the shown page
    { Menu->Items()->GetItem(2)->ItemRect, clBtnShadow },   // a command not selected: the menu's own colour
    { Menu->BackButtonRect(), Back },
    { Rect(Area.Left - 8, Area.Top + 20, Area.Left - 2, Area.Bottom - 20), Frame },  // the frame around the page
  };
  for (const auto& [R, Colour] : Pieces)
    for (const TPoint& P : Corners(R))
      EXPECT_EQ(Shown(Menu, P.X, P.Y), ColorToRGB(Colour)) << P.X << "," << P.Y;
  // Samples the page's own client area through the page window, where the skin's MenuClient colour
  // is expected.
  for (const TPoint& P : Corners(Rect(0, 0, Page->Width(), Page->Height())))
    EXPECT_EQ(Shown(Page, P.X, P.Y), MenuClient) << "the page, at " << P.X << "," << P.Y;
}

TEST_F(AppMenuTest, TheCaptionPieceIsStretchedIntoTheFramesBandAfterTheOffsets) {
  BuildRibbonSkin(Model);
  Menu->SetSkinData(&Model);
  // Loads the skin record so CanDrawAppMenuCaption and the offset can use it.
  Menu->GetSkinData();
  ASSERT_TRUE(Menu->CanDrawAppMenuCaption());
  EXPECT_EQ(Menu->GetAppMenuCaptionOffset(), 104);
  TBitmap Band;
  Band.SetSize(120, 30);
  Band.Canvas()->Brush()->SetColor(clWhite);
  Band.Canvas()->FillRect(Rect(0, 0, 120, 30));
  // The target rectangle is 100 wide on a 120-wide white band, so any drawing past column 99 shows
  // as a colour other than white.
  Menu->DrawAppMenuCaption(Band.Canvas(), Rect(0, 0, 100, 30));
  EXPECT_EQ(Band.Canvas()->Pixels(3, 10), clWhite);
  EXPECT_EQ(Band.Canvas()->Pixels(4, 5), clWhite);
  EXPECT_EQ(Band.Canvas()->Pixels(50, 20), RibbonSkin::Caption);
  // The piece covers column 103 even though the target is 100 wide, stops at column 104, which
  // matches the offset of 104, and leaves columns up to 3 and the point (4, 5) white.
  EXPECT_EQ(Band.Canvas()->Pixels(103, 29), RibbonSkin::Caption);
  EXPECT_EQ(Band.Canvas()->Pixels(104, 20), clWhite);
}

}  // namespace
