// Frames of an MDI main form and its children: tabs for the children, activation by a tab click, a maximized
// child's buttons on the menu bar, its caption that neither animates nor tracks the pointer and the main
// form's caption that follows its activity, the active child's frame, tiling and cascading, closing by a
// tab's close button, the tab bar's layout and drag reordering, a maximized child's frame left out of
// printing, and menu-closing messages reaching the main form's skinned controls.
#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/winsys/MdiArrangement.h"
#include "skin/controls/IskSkinChangeable.h"
#include "skin/core/skUtils.h"
#include "skin/form/TskActiveSkinObject.h"
#include "skin/form/TskSkinCaptionObject.h"
#include "skin/form/TskSkinMDITabsBar.h"
#include "skin/form/TskSkinMainMenuBar.h"
#include "skin/form/TskSkinMainMenuBarButton.h"
#include "skin/form/TskSkinMenu.h"
#include "skin/form/TskSkinPopupWindow.h"
#include "skin/form/skFormFinders.h"
#include "skin/form/skFormMessages.h"
#include "tests/skin/form/MDIFormFixture.h"

namespace {

// Children join the tab bar and the Window menu in the order they are created. The newest child,
// C, is the active one, so it holds the active tab and the checked menu item. Each menu item is
// named after its child with the suffix _BSFCHILDITEM.
TEST_F(MDIFrame, ThreeChildrenGetTabsAndMenuItemsAndATabClickActivatesItsChild) {
  TForm* A = NewChild("A");
  TForm* B = NewChild("B");
  TForm* C = NewChild("C");
  ASSERT_EQ(Tabs->TabCount(), 3);
  EXPECT_EQ(Tabs->Tabs(0)->Child, A);
  EXPECT_EQ(Tabs->Tabs(2)->Child, C);
  EXPECT_TRUE(Tabs->Tabs(2)->Active);
  ASSERT_EQ(WindowMenu->Count(), 3);
  EXPECT_EQ(WindowMenu->Items(1)->Name(), "B_BSFCHILDITEM");
  EXPECT_EQ(WindowMenu->Items(1)->Caption(), "B");
  EXPECT_TRUE(WindowMenu->Items(2)->Checked());

  // The click lands 10 pixels inside the first tab's left edge and halfway down, so it hits A's
  // tab. It must move the active tab and the menu's check mark together.
  const TRect First = Tabs->Tabs(0)->ObjectRect;
  ClickTabs(First.Left + 10, First.Top + First.Height() / 2);
  EXPECT_EQ(Main->ActiveMDIChild(), A);
  EXPECT_TRUE(Tabs->Tabs(0)->Active);
  EXPECT_FALSE(Tabs->Tabs(2)->Active);
  EXPECT_TRUE(WindowMenu->Items(0)->Checked());
  EXPECT_FALSE(WindowMenu->Items(2)->Checked());

  // The menu item's caption follows a rename of its child at once, without pumping messages first.
  B->SetCaption("Renamed");
  EXPECT_EQ(WindowMenu->Items(1)->Caption(), "Renamed");
}

TEST_F(MDIFrame, AChildsSystemMenuOpensAtItsButtonOnTheScreen) {
  TForm* Child = NewChild("A", Bounds(30, 40, 250, 180));
  TskSkinForm* ChildFrame = FrameOf(Child);
  const int Index = ChildFrame->GetIndex("sysmenubutton");
  ASSERT_NE(Index, -1);
  TRect Window;
  ASSERT_TRUE(GetWindowRect(Child->Handle(), &Window));
  // If the window's screen position matched its parent-relative bounds, a menu placed in client
  // coordinates would also pass the checks below, so the test requires them to differ.
  ASSERT_NE(Window.TopLeft(), Child->BoundsRect().TopLeft()) << "the MDI client does not start at the screen's origin";
  // The frame's object rects are relative to the window's top-left, so shifting by the window's
  // screen position gives the button's place on the screen.
  const TRect Button = ChildFrame->ObjectList[size_t(Index)]->ObjectRect.Offset(Window.Left, Window.Top);
  Display->Click((Button.Left + Button.Right) / 2, (Button.Top + Button.Bottom) / 2);
  Display->PumpUntilIdle();
  ASSERT_TRUE(ChildFrame->SkinMenu->Visible());
  // The first popup level must open with its top-left corner at the button's bottom-left corner.
  const TRect Level = ChildFrame->SkinMenu->PopupList().at(0)->BoundsRect();
  EXPECT_EQ(Level.Left, Button.Left);
  EXPECT_EQ(Level.Top, Button.Bottom);
}

TEST_F(MDIFrame, MaximizingAChildShowsItsButtonsOnTheMenuBarAndRestoringRemovesThem) {
  TForm* A = NewChild("A");
  TForm* B = NewChild("B");
  FrameOf(B)->SetWindowState(wsMaximized);
  Display->PumpUntilIdle();
  EXPECT_TRUE(Frame->MDIChildMaximized());
  EXPECT_EQ(FrameOf(A)->WindowState(), wsMaximized) << "every child that can maximizes";
  // The maximized child takes the client area's size and sits at the client's origin, with a
  // client width equal to its full width.
  const TRect Area = Frame->MDIClientArea();
  EXPECT_EQ(B->BoundsRect(), Rect(0, 0, Area.Width(), Area.Height()));
  EXPECT_EQ(B->ClientWidth(), B->Width()) << "a maximized child has no frame";
  EXPECT_EQ(Frame->CaptionText(), "Main - [B]");
  ASSERT_EQ(Bar->ButtonsCount(), 4);
  // These are the buttons in the bar's list order. The checks below place the system menu at the
  // left and put close at the far right, after the maximize button.
  const TskStdCommand Order[] = { cmSysMenu, cmClose, cmMaximize, cmMinimize };
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(static_cast<TskSkinMainMenuBarButton*>(Bar->Object(i))->Command, Order[i]) << i;
  EXPECT_LT(Bar->Object(0)->ObjectRect.Right, Bar->Object(3)->ObjectRect.Left) << "system menu left, others right";
  EXPECT_GT(Bar->Object(1)->ObjectRect.Left, Bar->Object(2)->ObjectRect.Left) << "close at the right end";
  ASSERT_EQ(Bar->ItemCount(), 2) << "the menu items stay";

  // A child shown while another is maximized opens maximized.
  TForm* C = NewChild("C");
  EXPECT_EQ(FrameOf(C)->WindowState(), wsMaximized);

  // The restore button on the bar restores every child and takes the buttons away.
  const TRect Restore = Bar->Object(2)->ObjectRect;
  // The pointer first moves onto the middle of object 2, and 60 ms pass before the click lands
  // there. The bar's centre point is converted to screen coordinates.
  const TPoint P = Bar->ClientToScreen({ Restore.Left + Restore.Width() / 2, Restore.Top + Restore.Height() / 2 });
  Display->MoveTo(P.X, P.Y);
  Display->Advance(60);
  Display->Click(P.X, P.Y);
  Display->PumpUntilIdle();
  EXPECT_FALSE(Frame->MDIChildMaximized());
  EXPECT_EQ(Bar->ButtonsCount(), 0);
  for (TForm* Child : { A, B, C }) EXPECT_EQ(FrameOf(Child)->WindowState(), wsNormal) << Child->Name();
  // B gets back its normal bounds, 250 by 180 at (10, 10), and the main caption drops the child's
  // name.
  EXPECT_EQ(B->BoundsRect(), Bounds(10, 10, 250, 180));
  EXPECT_EQ(Frame->CaptionText(), "Main");
}

TEST_F(MDIFrame, TheActiveChildsFrameIsTheOneTheMainFormNamesAlsoWhileAnotherFormIsActive) {
  NewChild("A");
  TForm* B = NewChild("B");
  EXPECT_EQ(GetActiveMDIChildSkinForm(), FrameOf(B));
  // A separate form is shown and becomes the screen's active form.
  TForm* Tool = NewForm(Bounds(900, 100, 200, 100));
  Tool->Show();
  Display->PumpUntilIdle();
  // With the screen's active form proven to be the tool form, the next check shows that the lookup
  // follows the main form's active child and not the focused form.
  ASSERT_EQ(Screen->ActiveCustomForm(), Tool);
  EXPECT_EQ(GetActiveMDIChildSkinForm(), FrameOf(B));
}

// The children's caption plays a two-frame animation when its form becomes active; a maximized child's
// caption is on the main form's menu bar: it takes the activity without playing, and its buttons track
// no pointer.
TEST_F(MDIFrame, AMaximizedChildsCaptionNeitherAnimatesNorTracksThePointer) {
  BuildFrameSkin(Model);
  AddFrameObjects(Model);
  // AddFrameObjects appends the caption record last, so back() is that record. The reference cast
  // throws std::bad_cast if anything else ends up there.
  auto& CaptionRecord = dynamic_cast<TskDataSkinCaption&>(*Model.ObjectList.back());
  // Two frames at 25 ms each: a caption that played its animation reads CurrentFrame 1 afterwards,
  // and one that did not play stays at 0.
  CaptionRecord.AnimateSkinRect = Rect(0, 0, 400, 30);
  CaptionRecord.FrameCount = 2;
  CaptionRecord.AnimateInterval = 25;
  // The skin change is announced in three steps, before, during and after, in this order.
  for (UINT Message : { WM_BEFORECHANGESKINDATA, WM_CHANGESKINDATA, WM_AFTERCHANGESKINDATA })
    Model.SendSkinDataMessage(Message);
  TForm* Child = NewChild("A");
  TskSkinForm* ChildFrame = FrameOf(Child);
  // The caption is looked up by name on each call, so every check reads whatever object the list
  // holds at that moment.
  auto Caption = [&] {
    return dynamic_cast<TskSkinCaptionObject*>(ChildFrame->ObjectList[size_t(ChildFrame->GetIndex("caption"))].get());
  };
  ASSERT_TRUE(ChildFrame->GetFormActive());
  ChildFrame->SetSkinData(&Model);
  EXPECT_EQ(Caption()->CurrentFrame, 1) << "a normal child's caption plays on a skin's arrival";

  ChildFrame->SetWindowState(wsMaximized);
  Display->PumpUntilIdle();
  ChildFrame->SetSkinData(&Model);
  EXPECT_TRUE(Caption()->Active);
  EXPECT_EQ(Caption()->CurrentFrame, 0) << "skin applied";
  // Active is cleared by hand so that the WM_ACTIVATE below must set it again, which proves
  // activation reaches the caption without starting the animation.
  Caption()->Active = false;
  SendMessage(Child->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_TRUE(Caption()->Active);
  EXPECT_EQ(Caption()->CurrentFrame, 0) << "activated";

  const TRect Close = ChildFrame->ObjectList[size_t(ChildFrame->GetIndex("closebutton"))]->ObjectRect;
  // The pointer sits on the centre of the close button, yet a maximized child's frame must leave
  // its active object at -1, meaning none.
  ChildFrame->TrackActiveObject((Close.Left + Close.Right) / 2, (Close.Top + Close.Bottom) / 2, true);
  EXPECT_EQ(ChildFrame->ActiveObject, -1);
}

// The main form's caption names the maximized child; it is painted again whenever a maximized child's
// activity changes, also when only that child hears of it.
TEST_F(MDIFrame, AMaximizedChildsActivityRepaintsTheMainFormsCaption) {
  TForm* A = NewChild("A");
  TForm* B = NewChild("B");
  FrameOf(B)->SetWindowState(wsMaximized);
  Display->PumpUntilIdle();
  std::vector<String> Painted;
  // Each paint of the main form's caption records the text it shows at that moment, so the test
  // can see both when a paint happens and what it says.
  Frame->OnCaptionPaint = [&](TCanvas*, const TRect&, bool) { Painted.push_back(Frame->CaptionText()); };
  const TRect First = Tabs->Tabs(0)->ObjectRect;
  ClickTabs(First.Left + 10, First.Top + First.Height() / 2);
  ASSERT_EQ(Main->ActiveMDIChild(), A);
  ASSERT_FALSE(Painted.empty());
  EXPECT_EQ(Painted.back(), "Main - [A]");

  // WM_NCACTIVATE goes only to the maximized child, never through the main form. Both the inactive
  // and the active state must still repaint the main caption exactly once.
  for (WPARAM Active : { 0, 1 }) {
    Painted.clear();
    SendMessage(A->Handle(), WM_NCACTIVATE, Active, 0);
    EXPECT_EQ(Painted.size(), 1u) << Active;
  }
  // The hook captures locals by reference, so it is removed before they go out of scope.
  Frame->OnCaptionPaint = nullptr;
}

TEST_F(MDIFrame, AMaximizedChildPrintsNoFrameForOutsideWindows) {
  BuildFrameSkin(Model);
  for (UINT Message : { WM_BEFORECHANGESKINDATA, WM_CHANGESKINDATA, WM_AFTERCHANGESKINDATA })
    Model.SendSkinDataMessage(Message);
  TForm* Child = NewChild("A");
  TBitmap Print;
  // The bitmap is as large as the child in its normal state. The fuchsia fill marks every pixel
  // that no print has covered.
  Print.SetSize(Child->Width(), Child->Height());
  Print.Canvas()->Brush()->SetColor(clFuchsia);
  Print.Canvas()->FillRect(Rect(0, 0, Print.Width(), Print.Height()));
  const HDC PrintDC = Print.Canvas()->Handle();
  FrameOf(Child)->SetWindowState(wsMaximized);
  Display->PumpUntilIdle();
  // Both prints use the same device context. A maximized child answers 0 and leaves pixel (2, 2)
  // fuchsia, while a restored child answers SkinNCPrinted and paints over that pixel with its
  // frame.
  EXPECT_EQ(SendMessage(Child->Handle(), WM_SKINPRINTNC, WPARAM(PrintDC), 0), 0);
  EXPECT_EQ(Print.Canvas()->Pixels(2, 2), clFuchsia) << "nothing was painted";
  FrameOf(Child)->SetWindowState(wsNormal);
  Display->PumpUntilIdle();
  EXPECT_EQ(SendMessage(Child->Handle(), WM_SKINPRINTNC, WPARAM(PrintDC), 0), SkinNCPrinted);
  EXPECT_NE(Print.Canvas()->Pixels(2, 2), clFuchsia) << "a restored child prints its frame";
}

/// A control that keeps its skin binding itself, as the skinned edits do, logging what cancels its modes.
class TSelfBoundControl : public TWinControl, public IskSkinChangeable {
public:
  using TWinControl::TWinControl;
  // The control neither reports skin data nor reacts to a skin change. Only its being an
  // IskSkinChangeable matters to the main form's broadcast.
  TskSkinData* SkinData() const override { return nullptr; }
  void ChangeSkinData() override {}
  int CancelModes { 0 };

protected:
  // CM_CANCELMODE is counted before the base dispatch runs, so the count holds no matter what the
  // base class does with the message.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_CANCELMODE) ++CancelModes;
    TWinControl::Dispatch(Message);
  }
};

TEST_F(MDIFrame, AMenuClosingMessageCancelsTheModesOfEverySkinnedControlOfTheMainForm) {
  auto* Control = Place<TSelfBoundControl>(Main, Main, Bounds(0, 50, 100, 20));
  Display->PumpUntilIdle();
  // Each of these three messages, sent to the main form, must pass exactly one CM_CANCELMODE on to
  // the control.
  for (UINT Message : { UINT(WM_CANCELMODE), UINT(WM_LBUTTONDOWN), UINT(WM_MOVE) }) {
    const int Before = Control->CancelModes;
    SendMessage(Main->Handle(), Message, 0, 0);
    EXPECT_EQ(Control->CancelModes, Before + 1) << Message;
  }
}

TEST_F(MDIFrame, ClosingTheLastMaximizedChildClearsTheButtons) {
  TForm* A = NewChild("A");
  FrameOf(A)->SetWindowState(wsMaximized);
  ASSERT_EQ(Bar->ButtonsCount(), 4);
  // caFree makes Close destroy the child. The bar is therefore checked after the last maximized
  // child is gone, not just hidden.
  A->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  A->Close();
  Display->PumpUntilIdle();
  // With no children left, the bar's buttons, the tabs and the Window menu items are all removed.
  EXPECT_EQ(Bar->ButtonsCount(), 0);
  EXPECT_EQ(Tabs->TabCount(), 0);
  EXPECT_EQ(WindowMenu->Count(), 0);
}

TEST_F(MDIFrame, TileAndCascadePlaceOneToFourChildrenInTheClientArea) {
  std::vector<TForm*> Children;
  for (int Count = 1; Count <= 4; ++Count) {
    Children.push_back(NewChild(std::string(1, char('A' + Count - 1))));
    const TRect Area = Frame->MDIClientArea();
    // The expected rects are relative to the client, so the client area is shifted to the origin
    // before the layout helpers compute them.
    const TRect Zero = Rect(0, 0, Area.Width(), Area.Height());
    for (TTileMode Mode : { tbHorizontal, tbVertical }) {
      Frame->SetTileMode(Mode);
      Frame->Tile();
      // MdiTileRects supplies the expected layout for this number of children, with horizontal
      // tiling when the mode is tbHorizontal.
      const std::vector<TRect> Expected = MdiTileRects(Zero, Count, Mode == tbHorizontal);
      for (int i = 0; i < Count; ++i) EXPECT_EQ(Children[size_t(i)]->BoundsRect(), Expected[size_t(i)]) << Count << " " << i;
    }
    Frame->Cascade();
    // Built-in look: the step is the caption's height (19) and 3.
    const std::vector<TRect> Expected =
        MdiCascadeRects(Zero, Count, 22, TSize { Frame->GetMinWidth(), Frame->GetMinHeight() });
    for (int i = 0; i < Count; ++i) EXPECT_EQ(Children[size_t(i)]->BoundsRect(), Expected[size_t(i)]) << Count << " " << i;
    // The last child is at the corner, each earlier one a step further in.
    EXPECT_EQ(Children.back()->Left(), 0);
    // With a single child there is no earlier child to check against the step.
    if (Count > 1) {
      EXPECT_EQ(Children[size_t(Count - 2)]->Left(), 22);
    }
  }
}

TEST_F(MDIFrame, CascadeStepsAtLeastOnePixelWhenTheSkinsClientStartsAtTheTop) {
  BuildFrameSkin(Model);
  // The skin's client area and both top corner points start at row 0. In this case the cascade
  // step must still be at least one pixel.
  Model.ClRect = Rect(10, 0, 190, 90);
  Model.LTPoint = { 10, 0 };
  Model.RTPoint = { 190, 0 };
  Frame->SetSkinData(&Model);
  TForm* A = NewChild("A");
  TForm* B = NewChild("B");
  Frame->Cascade();
  EXPECT_EQ(B->Left(), 0);
  // The earlier child A sits one step in from B, at (1, 1), and the last child B stays at the
  // corner.
  EXPECT_EQ(A->Left(), 1);
  EXPECT_EQ(A->Top(), 1);
}

TEST_F(MDIFrame, ATabsCloseButtonClosesItsChildAlsoWhenThePressBeganElsewhere) {
  NewChild("A");
  TForm* B = NewChild("B");
  // After a repaint, tab 1 must have a non-empty close button rect. That rect is relative to the
  // tab's own rect, which is why the two are added to find the button.
  Tabs->Repaint();
  Display->PumpUntilIdle();
  TskMDITab* Tab = Tabs->Tabs(1);
  ASSERT_FALSE(IsEmptyRect(Tab->ButtonRect));
  const TPoint Button { Tab->ObjectRect.Left + Tab->ButtonRect.Left + 5, Tab->ObjectRect.Top + Tab->ButtonRect.Top + 5 };
  // The press starts on the bar at (300, 10), away from the button, and only the release lands on
  // the button.
  const TPoint From = Tabs->ClientToScreen({ 300, 10 });
  const TPoint To = Tabs->ClientToScreen(Button);
  Display->ButtonDown(From.X, From.Y);
  Display->MoveTo(To.X, To.Y);
  Display->ButtonUp(To.X, To.Y);
  Display->PumpUntilIdle();
  // B is hidden and its tab is removed, leaving A's tab as the only one.
  EXPECT_FALSE(B->Visible());
  ASSERT_EQ(Tabs->TabCount(), 1);
  EXPECT_EQ(Tabs->Tabs(0)->Child->Name(), "A");
}

TEST_F(MDIFrame, TabsShareTheBarAndHideBelowTheirMinimumWidth) {
  Tabs->SetShowCloseButtons(false);
  Tabs->SetAlign(alNone);
  Tabs->SetBounds(0, 22, 300, 21);
  for (int i = 0; i < 6; ++i) NewChild(std::string(1, char('A' + i)));
  Tabs->CalcTabRects();
  // The 285 pixels after the 15-pixel start are shared six ways: 285 / 6 = 47 with 3 left over.
  // The tabs start at 15, 62, 109, 156, 203 and 250, and the last tab takes the rest, from 250 to
  // 300, so it is 50 wide.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Tabs->Tabs(i)->ObjectRect.Left, 15 + 47 * i) << i;
  EXPECT_EQ(Tabs->Tabs(0)->ObjectRect.Width(), 47);
  EXPECT_EQ(Tabs->Tabs(5)->ObjectRect.Right, 300);
  // At a minimum of 60 pixels, only 285 / 60 = 4 tabs fit, so two are hidden. The visible tabs
  // keep 60 pixels without stretching: tab 3 spans 195 to 255, and x 270 hits no tab.
  Tabs->SetMinTabWidth(60);
  Tabs->CalcTabRects();
  EXPECT_EQ(Tabs->HiddenCount(), 2);
  EXPECT_EQ(Tabs->Tabs(3)->ObjectRect, Rect(195, 0, 255, 21));
  EXPECT_FALSE(Tabs->Tabs(4)->Visible);
  EXPECT_EQ(Tabs->GetTab(270, 10), nullptr);
}

TEST_F(MDIFrame, DraggingATabPastAnotherTabsCentreMovesIt) {
  Tabs->SetShowCloseButtons(false);
  for (int i = 0; i < 4; ++i) NewChild(std::string(1, char('A' + i)));
  Tabs->CalcTabRects();
  auto Names = [this] {
    std::string S;
    for (int i = 0; i < Tabs->TabCount(); ++i) S += Tabs->Tabs(i)->Child->Name();
    return S;
  };
  auto DragTab = [this](int Index, int DX) {
    const TRect R = Tabs->Tabs(Index)->ObjectRect;
    const TPoint From = Tabs->ClientToScreen({ R.Left + 10, 10 });
    Display->Drag(From, { From.X + DX, From.Y });
    Display->PumpUntilIdle();
  };
  const int W = Tabs->Tabs(0)->ObjectRect.Width();
  // Each drag starts 10 pixels inside tab 1's left edge. A third of a tab width leaves it short of
  // C's centre, so the order is unchanged.
  DragTab(1, W / 3);
  EXPECT_EQ(Names(), "ABCD") << "released before any centre";
  // Two and a half widths plus 5 pixels carry the drag past the centres of both C and D, so B
  // moves to the end.
  DragTab(1, 2 * W + W / 2 + 5);
  EXPECT_EQ(Names(), "ACDB");
}

}  // namespace
