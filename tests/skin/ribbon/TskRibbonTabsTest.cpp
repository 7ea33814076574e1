// The ribbon's tabs and pages, tab switching by code, mouse, keys and wheel, and its caption-area and MDI
// buttons' clicks, popup menus and hints.
#include "platform/ui/toolkit/TImageList.h"
#include "platform/ui/toolkit/TPanel.h"
#include "skin/form/TskSkinHint.h"
#include "tests/skin/controls/RecordingMenus.h"
#include "tests/skin/ribbon/RibbonFixture.h"

namespace {

TEST_F(RibbonTest, EachNewTabGetsAPageNamedForItAndBecomesTheSelectedTab) {
  // Each Add fires one changing and change pair, since each new tab becomes the selected one.
  LogPageEvents();
  for (int i = 0; i < 3; ++i) Ribbon->Tabs()->Add();
  for (int i = 0; i < 3; ++i) {
    TskRibbonPage* Page = Ribbon->Tabs()->GetItem(i)->Page();
    ASSERT_TRUE(Page);
    // Pages are numbered from 1 in the order of adding, owned by the form, parented to the ribbon,
    // with the name as caption.
    EXPECT_EQ(Page->Name(), "skRibbonPage" + std::to_string(i + 1));
    EXPECT_EQ(Page->Caption(), Page->Name());
    EXPECT_EQ(Page->Owner(), Form);
    EXPECT_EQ(Page->Parent(), Ribbon);
    EXPECT_EQ(Page->Visible(), i == 2) << "only the selected tab's page shows";
  }
  EXPECT_EQ(Ribbon->TabIndex(), 2);
  EXPECT_EQ(Log, AppLog({ "changing", "change", "changing", "change", "changing", "change" }));

  Ribbon->Tabs()->Clear();
  auto* Kept = dynamic_cast<TskRibbonPage*>(Form->FindComponent("skRibbonPage3"));
  ASSERT_TRUE(Kept) << "Clear keeps the pages";
  EXPECT_FALSE(Kept->Visible()) << "a page whose tab left is hidden";
  // A panel already named skRibbonPage4 makes the next page skip to 5.
  auto* Taken = new TPanel(Form);
  Taken->SetName("skRibbonPage4");
  TskRibbonPage* Added = Ribbon->Tabs()->Add()->Page();
  EXPECT_EQ(Added->Name(), "skRibbonPage5") << "names skip those the form holds";
  EXPECT_TRUE(Added->Visible());
  EXPECT_FALSE(Kept->Visible()) << "only the new tab's page shows";
}

TEST_F(RibbonTest, ARibbonBuiltLikeAStoredFormBindsItsStoredPagesWhenLoaded) {
  auto* Built = new TskRibbon(Form);
  // While loading, tabs get no pages of their own; stored pages are set on them and bound at
  // EndLoading.
  Built->BeginLoading();
  Built->SetParent(Form);
  TskRibbonPage* Pages[2];
  for (TskRibbonPage*& Page : Pages) {
    TskRibbonTab* Tab = Built->Tabs()->Add();
    EXPECT_EQ(Tab->Page(), nullptr) << "no page is made while loading";
    Page = new TskRibbonPage(Form);
    Page->SetParent(Built);
    Tab->SetPage(Page);
  }
  // The index set during loading shows its effect once EndLoading runs: page 1 shows and page 0 is
  // hidden.
  Built->SetTabIndex(1);
  Built->EndLoading();
  EXPECT_EQ(Pages[0]->Ribbon, Built);
  EXPECT_FALSE(Pages[0]->Visible());
  EXPECT_TRUE(Pages[1]->Visible());
  EXPECT_EQ(Built->ActivePage(), Pages[1]);
  EXPECT_EQ(Pages[1]->BoundsRect(), Built->GetPageBounds()) << "bound pages take the page area";
}

TEST_F(RibbonTest, DeletingATabFreesItsPageAndAPageFreedElsewhereIsForgottenByItsTab) {
  Ribbon->Tabs()->Add();
  Ribbon->Tabs()->Add();
  // Deleting tab 0 also frees skRibbonPage1, and the selection, which was on index 1, follows its
  // tab to index 0.
  Ribbon->Tabs()->Delete(0);
  EXPECT_FALSE(Form->FindComponent("skRibbonPage1"));
  TskRibbonTab* Tab = Ribbon->Tabs()->GetItem(0);
  EXPECT_EQ(Ribbon->TabIndex(), 0) << "the selection follows its tab";
  EXPECT_EQ(Ribbon->ActivePage(), Tab->Page());
  // Freeing the page directly clears it from its tab and from ActivePage.
  delete Tab->Page();
  EXPECT_EQ(Tab->Page(), nullptr);
  EXPECT_EQ(Ribbon->ActivePage(), nullptr);
  Layout();  // the strip draws a tab without a page as an empty caption
  // A tab with no page still takes a 30-pixel strip.
  EXPECT_EQ(Tab->ItemRect.Width(), 30);
}

TEST_F(RibbonTest, InsertingDeletingMovingOrFreeingTabsKeepsOneSelectedTabWhosePageAloneShows) {
  const struct {
    const char* Change;
    int At;
    int To;  // where "move" puts the tab
    int ExpectedIndex;
    // Each case starts from four tabs with index 2 selected. For example, "delete at 0" shifts the
    // selected tab to index 1, "delete at 2" selects the old tab 3 now at index 2, and any insert
    // selects the new tab.
    int ExpectedTab;  // the tab of the original four now selected; -1: the inserted one
  } Cases[] = {
    { "insert", 0, 0, 0, -1 }, { "insert", 2, 0, 2, -1 }, { "insert", 3, 0, 3, -1 },
    { "delete", 0, 0, 1, 2 },  { "delete", 3, 0, 2, 2 },  { "delete", 2, 0, 2, 3 },
    { "move", 2, 0, 0, 2 },    { "move", 2, 3, 3, 2 },    { "move", 0, 3, 1, 2 },
    { "move", 3, 0, 3, 2 },    { "move", 1, 2, 1, 2 },
    { "free", 0, 0, 1, 2 },    { "free", 3, 0, 2, 2 },    { "free", 2, 0, 2, 3 },
  };
  for (const auto& C : Cases) {
    Ribbon->Tabs()->Clear();
    TskRibbonTab* Original[4];
    // AddTab(4) appears to give each tab a page, and each page is recorded so a freed tab's page
    // can still be checked.
    for (TskRibbonTab*& Tab : Original) Tab = AddTab(4);
    TskRibbonPage* Pages[4];
    for (int i = 0; i < 4; ++i) Pages[i] = Original[i]->Page();
    Ribbon->SetTabIndex(2);
    const std::string Change = C.Change;
    TskRibbonPage* Expected = C.ExpectedTab < 0 ? nullptr : Pages[C.ExpectedTab];
    // An insert selects the new tab, so the expected page is the new tab's page.
    if (Change == "insert") Expected = Ribbon->Tabs()->Insert(C.At)->Page();
    else if (Change == "delete") Ribbon->Tabs()->Delete(C.At);
    else if (Change == "move") Original[C.At]->SetIndex(C.To);
    else delete Original[C.At];
    const std::string Case = Change + " at " + std::to_string(C.At);
    EXPECT_EQ(Ribbon->TabIndex(), C.ExpectedIndex) << Case;
    EXPECT_EQ(Ribbon->ActivePage(), Expected) << Case;
    for (int i = 0; i < Ribbon->Tabs()->Count(); ++i) {
      const TskRibbonPage* Page = Ribbon->Tabs()->GetItem(i)->Page();
      EXPECT_EQ(Page->Visible(), Page == Expected) << Case << ", tab " << i;
    }
    if (Change == "free") {
      EXPECT_FALSE(Pages[C.At]->Visible()) << Case << ": a freed tab's page is hidden";
    }
  }
  Ribbon->Tabs()->Clear();
  // With every tab gone the index is -1.
  EXPECT_EQ(Ribbon->TabIndex(), -1) << "no tab is left to select";
}

TEST_F(RibbonTest, HidingTheSelectedTabSelectsTheNextVisibleOneElseTheOneBefore) {
  for (int i = 0; i < 3; ++i) AddTab(4);
  Ribbon->SetTabIndex(1);
  // Hiding selected tab 1 selects the next visible tab, 2, and hides tab 1's page.
  Ribbon->Tabs()->GetItem(1)->SetVisible(false);
  EXPECT_EQ(Ribbon->TabIndex(), 2);
  EXPECT_FALSE(Ribbon->Tabs()->GetItem(1)->Page()->Visible());
  // Tab 2 has no visible tab after it, so the one before it, 0, is selected.
  Ribbon->Tabs()->GetItem(2)->SetVisible(false);
  EXPECT_EQ(Ribbon->TabIndex(), 0);
  Ribbon->Tabs()->GetItem(0)->SetVisible(false);
  EXPECT_EQ(Ribbon->TabIndex(), 0) << "no visible tab left: the index stays";
  EXPECT_FALSE(Ribbon->Tabs()->GetItem(0)->Page()->Visible());
  // With no visible tab, setting an index gives -1.
  Ribbon->SetTabIndex(1);
  EXPECT_EQ(Ribbon->TabIndex(), -1) << "with no visible tab the index becomes -1";
}

TEST_F(RibbonTest, SelectingByIndexOrPageShowsHiddenTabsAndIgnoresWhatNoTabHolds) {
  for (int i = 0; i < 3; ++i) AddTab(4);
  LogPageEvents();
  // An index past the last tab leaves the selection at 2.
  Ribbon->SetTabIndex(5);
  EXPECT_EQ(Ribbon->TabIndex(), 2);
  Ribbon->Tabs()->GetItem(0)->SetVisible(false);
  // Selecting the page of the hidden tab 0 shows the tab again and fires one changing and change
  // pair.
  Ribbon->SetActivePage(Ribbon->Tabs()->GetItem(0)->Page());
  EXPECT_EQ(Ribbon->TabIndex(), 0);
  EXPECT_TRUE(Ribbon->Tabs()->GetItem(0)->Visible());
  EXPECT_TRUE(Ribbon->ActivePage()->Visible());
  EXPECT_EQ(Log, AppLog({ "changing", "change" }));
  Ribbon->ActivePage()->Hide();
  // Selecting the same index shows its page again and fires no events.
  Ribbon->SetTabIndex(0);
  EXPECT_TRUE(Ribbon->ActivePage()->Visible()) << "the same index shows its page again";
  auto* Stranger = new TskRibbonPage(Form);
  // A page that belongs to no tab is ignored.
  Ribbon->SetActivePage(Stranger);
  EXPECT_EQ(Ribbon->TabIndex(), 0);
  EXPECT_EQ(Log.size(), 2u) << "no further events";
}

TEST_F(RibbonTest, ClickingATabSelectsItAndFocusesTheRibbonKeysAndTheWheelMoveOverVisibleTabs) {
  for (int i = 0; i < 4; ++i) AddTab(4);
  Ribbon->SetTabIndex(0);
  Layout();
  LogPageEvents();
  // Clicking the selected tab fires no events but still focuses the ribbon.
  ClickOnRect(Ribbon, Ribbon->Tabs()->GetItem(0)->ItemRect);
  EXPECT_TRUE(Log.empty()) << "the selected tab fires nothing";
  EXPECT_TRUE(Ribbon->Focused());
  ClickOnRect(Ribbon, Ribbon->Tabs()->GetItem(1)->ItemRect);
  EXPECT_EQ(Log, AppLog({ "changing", "change" }));
  EXPECT_EQ(Ribbon->TabIndex(), 1);

  Ribbon->Tabs()->GetItem(2)->SetVisible(false);
  const struct {
    UINT Key;
    int Expected;
  } Keys[] = { { VK_RIGHT, 3 }, { VK_RIGHT, 3 }, { VK_LEFT, 1 }, { VK_NEXT, 3 }, { VK_PRIOR, 0 }, { VK_DOWN, 1 } };
  for (const auto& K : Keys) {
    Display->Key(K.Key);
    Display->PumpUntilIdle();
    EXPECT_EQ(Ribbon->TabIndex(), K.Expected) << "key " << K.Key;
  }
  // A point inside the ribbon in screen coordinates, used for the wheel.
  const TPoint P = At(Ribbon, 200, 60);
  Display->Wheel(-WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Ribbon->TabIndex(), 3) << "down the wheel: the next visible tab";
  Display->Wheel(WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(Ribbon->TabIndex(), 1);

  Ribbon->SetTabIndex(0);
  Display->Key(VK_LEFT);
  Display->PumpUntilIdle();
  // Left from the first tab moves the focus to the application button.
  EXPECT_TRUE(Ribbon->AppButton()->Focused()) << "left of the first tab lies the application button";
  Display->Wheel(-WHEEL_DELTA, P.X, P.Y);
  Display->PumpUntilIdle();
  // With the focus on the application button, the wheel does not change tabs.
  EXPECT_EQ(Ribbon->TabIndex(), 0) << "the wheel needs the ribbon's focus";
}

class RibbonButtonsTest : public RibbonTest {
protected:
  // Adds two caption-area buttons that log "click <i>" and lays the ribbon out so their ItemRects
  // are set.
  void SetUp() override {
    RibbonTest::SetUp();
    auto* Images = new TImageList(Form);
    Images->SetSize(16, 16);
    Ribbon->SetButtonsImageList(Images);
    for (int i = 0; i < 2; ++i) {
      TskRibbonButtonItem* Button = Ribbon->Buttons()->Add();
      Button->OnClick = [this, i](TObject* S) { Log.push_back((S == Ribbon ? "click " : "click? ") + std::to_string(i)); };
    }
    Layout();
  }
  TskRibbonButtonItem* Button(int i) { return Ribbon->Buttons()->GetItem(i); }
  TPoint Centre(int i) {
    const TRect R = Button(i)->ItemRect;
    return { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
  }
};

TEST_F(RibbonButtonsTest, AButtonClicksOnlyWhenReleasedOverItAndADisabledOneIsNeverHot) {
  EXPECT_TRUE(Ribbon->Tabs()->Count() == 0) << "the buttons work without any tab";
  ClickAt(Ribbon, Centre(0).X, Centre(0).Y);
  EXPECT_EQ(Log, AppLog({ "click 0" }));
  Press(Ribbon, Centre(1).X, Centre(1).Y);
  EXPECT_TRUE(Button(1)->Down);
  // Releasing away from the pressed button clears Down and Active without a click.
  Release(Ribbon, 200, 60);
  EXPECT_EQ(Log.size(), 1u);
  EXPECT_FALSE(Button(1)->Down);
  EXPECT_FALSE(Button(1)->Active);
  Button(0)->SetEnabled(false);
  // A disabled button does not become Active under the pointer, and a click on it logs nothing.
  MoveTo(Ribbon, Centre(0).X, Centre(0).Y);
  EXPECT_FALSE(Button(0)->Active);
  ClickAt(Ribbon, Centre(0).X, Centre(0).Y);
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(RibbonButtonsTest, RemovingTheButtonsUnderThePointerLeavesNothingForTheReleaseToClick) {
  const TPoint Over = Centre(1);
  Press(Ribbon, Over.X, Over.Y);
  // The buttons are cleared between press and release, so neither the release nor a later click
  // finds anything to click.
  Ribbon->Buttons()->Clear();
  Release(Ribbon, Over.X, Over.Y);
  ClickAt(Ribbon, Over.X, Over.Y);
  EXPECT_TRUE(Log.empty());
}

TEST_F(RibbonButtonsTest, MDIButtonsRemovedUnderThePointerLeaveNothingForTheReleaseToClick) {
  Ribbon->MDIChildMaximize();
  Layout();
  ASSERT_EQ(Ribbon->MDIButtons()->Count(), 3);
  const TRect R = Ribbon->MDIButtons()->GetItem(0)->ItemRect;
  const TPoint Over { (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 };
  Press(Ribbon, Over.X, Over.Y);
  // Restoring removes the MDI buttons between the press and the release.
  Ribbon->MDIChildRestore();
  ASSERT_EQ(Ribbon->MDIButtons()->Count(), 0);
  Release(Ribbon, Over.X, Over.Y);
  ClickAt(Ribbon, Centre(0).X, Centre(0).Y);
  EXPECT_EQ(Log, AppLog({ "click 0" })) << "the caption-area buttons still work";
}

TEST_F(RibbonButtonsTest, AButtonWithAPopupMenuStaysPressedUntilTheMenuCloses) {
  TRecordingPopupMenu Menu(&Log);
  Button(1)->PopupMenu = &Menu;
  ClickAt(Ribbon, Centre(1).X, Centre(1).Y);
  // The menu opens on the press and the click is logged on the release.
  EXPECT_EQ(Log, AppLog({ "popup.Open", "click 1" })) << "opened on the press, clicked on the release";
  const TPoint Corner = Ribbon->ClientToScreen(Button(1)->ItemRect.TopLeft());
  // The menu is placed at the button's top-left corner on screen, 22 by 23 pixels.
  EXPECT_EQ(Menu.At, Bounds(Corner.X, Corner.Y, 22, 23));
  EXPECT_TRUE(Button(1)->Down);
  MoveTo(Ribbon, 200, 60);
  // The button stays down while the pointer leaves and is released only when the menu closes.
  EXPECT_TRUE(Button(1)->Down);
  Menu.Close();
  EXPECT_FALSE(Button(1)->Down);
}

TEST_F(RibbonButtonsTest, HintsShowOverButtonsWithHintsOnlyWithASkinHintAndTheSwitchOn) {
  Button(0)->SetHint("帮助");
  Ribbon->SetButtonsShowHint(true);
  // With no hint component set, hovering a button with a hint shows nothing.
  MoveTo(Ribbon, Centre(0).X, Centre(0).Y);  // no hint component: nothing happens
  MoveTo(Ribbon, 200, 60);
  auto* Hint = new TskSkinHint(Form);
  Ribbon->SetSkinHint(Hint);
  MoveTo(Ribbon, Centre(0).X, Centre(0).Y);
  // The hint shows once the application's hint pause has passed, and leaving the button hides it.
  Display->Advance(App->HintPause() + 10);
  EXPECT_TRUE(Hint->IsVisible());
  MoveTo(Ribbon, 200, 60);
  EXPECT_FALSE(Hint->IsVisible());
  // Deleting the hint component clears the ribbon's reference to it.
  delete Hint;
  EXPECT_EQ(Ribbon->SkinHint(), nullptr);
}

TEST_F(RibbonTest, ButtonItemsCopyTheirLookButNotTheirCommand) {
  TskRibbonButtonItem* A = Ribbon->Buttons()->Add();
  EXPECT_EQ(A->ImageIndex(), -1);
  EXPECT_TRUE(A->Enabled() && A->Visible());
  EXPECT_TRUE(A->Hint().empty());
  EXPECT_EQ(A->PopupMenu, nullptr);
  A->SetImageIndex(3);
  A->SetHint("h");
  A->SetEnabled(false);
  A->OnClick = [](TObject*) {};
  TskRibbonButtonItem* B = Ribbon->Buttons()->Add();
  // Assign copies the image index, hint and enabled state but not OnClick.
  B->Assign(A);
  EXPECT_EQ(B->ImageIndex(), 3);
  EXPECT_EQ(B->Hint(), "h");
  EXPECT_FALSE(B->Enabled());
  EXPECT_FALSE(B->OnClick);
  // A tab cannot take its values from a button item, and Assign throws EConvertError.
  EXPECT_THROW(Ribbon->Tabs()->Add()->Assign(A), EConvertError);
}

}  // namespace
