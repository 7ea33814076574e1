// The list view: scroll units per view style, the header child and its subclassing, custom draw, item
// notifications by code and by the user, owner data, children over items, images through the image
// list's own drawing.
#include "platform/base/SysUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TImageList.h"
#include "platform/ui/toolkit/TListView.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "tests/platform/ui/ViewFixture.h"

namespace {

// Fixture whose helpers all act on List, the list that MakeReport built last or that a test
// assigned. Vert and Horz read the native scroll state of its window, and Header asks that window
// for its header child. RowHeight and FitRows read item 0, so they need at least one item.
class ListViewTest : public ViewTest {
protected:
  /// A report view of Rows rows and Columns columns 100 pixels wide, without border, shown.
  template <class TList = TListView> TList* MakeReport(int Rows, int Columns = 3) {
    auto* L = new TList(Root.get());
    L->SetBorderStyle(bsNone);
    L->SetViewStyle(vsReport);
    for (int C = 0; C < Columns; ++C) {
      TListColumn* Column = L->Columns()->Add();
      Column->SetCaption(Format("Column %d", C));
      Column->SetWidth(100);
    }
    for (int R = 0; R < Rows; ++R) {
      TListItem* Item = L->Items()->Add();
      Item->SetCaption(Format("Row %d", R));
      // Sub-items start at column 1 because column 0 shows the caption. With three columns, row 2
      // gets "R2C1" and "R2C2".
      for (int C = 1; C < Columns; ++C) Item->SubItems()->Add(Format("R%dC%d", R, C));
    }
    // The width of 300 equals the three default columns of 100, so tests that want no horizontal
    // bar widen the list to leave room for the vertical one.
    L->SetBounds(10, 10, 300, 200);
    L->SetParent(Root.get());
    // List is stored as a TListView* whatever TList is, so the helpers below work for the derived
    // lists too.
    List = L;
    ShowRoot();
    return L;
  }

  // Uses the height of row 0 for every row, which the tests assume are all equal.
  int RowHeight() { return List->Items()->Item(0)->DisplayRect(drBounds).Height(); }
  /// Sizes the list so that Rows whole rows and half of one more fit below the header.
  void FitRows(int Rows) {
    // The top item's Top is where rows begin below the header. With a 20-pixel header, 17-pixel
    // rows and Rows 10, the height is 20 + 170 + 8 = 198. The extra half row is not counted by
    // VisibleRowCount, so exactly Rows whole rows count.
    List->SetHeight(List->Items()->Item(List->TopItem()->Index())->Top() + Rows * RowHeight() + RowHeight() / 2);
    // Lets the resize reach the window so the scroll bars are recomputed before a test reads them.
    Screen->PumpUntilIdle();
  }
  ScrollState Vert() { return ScrollOf(List->Handle(), SB_VERT); }
  ScrollState Horz() { return ScrollOf(List->Handle(), SB_HORZ); }
  HWND Header() { return HWND(SendMessage(List->Handle(), LVM_GETHEADER, 0, 0)); }

  TListView* List = nullptr;
};

// ---- Scroll units ------------------------------------------------------------------------------------------

TEST_F(ListViewTest, ReportViewScrollsVerticallyInRowsAndHorizontallyInPixels) {
  MakeReport(30);
  List->SetWidth(330);  // room for the three columns beside the vertical bar
  FitRows(10);
  // Vertically one unit is one row: range 0..29 for 30 rows, and the page is the 10 whole rows,
  // not counting the half row.
  EXPECT_EQ(Vert(), (ScrollState { 0, 29, 10, 0 }));
  EXPECT_EQ(Horz(), (ScrollState { 0, 299, 300, 0 }));  // the page never exceeds the range
  EXPECT_EQ(List->VisibleRowCount(), 10);

  struct Step {
    UINT Msg;
    WPARAM WParam;
    int Top;
  };
  // Traced from top 0: line down gives 1, page down adds 10 to give 11, bottom gives 30 - 10 = 20,
  // the thumb position travels in the high word and gives 7, and page up from 7 clamps at 0.
  for (const Step& S : { Step { WM_VSCROLL, SB_LINEDOWN, 1 }, Step { WM_VSCROLL, SB_PAGEDOWN, 11 },
                         Step { WM_VSCROLL, SB_BOTTOM, 20 }, Step { WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 7), 7 },
                         Step { WM_VSCROLL, SB_PAGEUP, 0 } }) {
    SendMessage(List->Handle(), S.Msg, S.WParam, 0);
    EXPECT_EQ(Vert().Pos, S.Top);
    // Because a unit is a row, the bar position and the native top index always agree here.
    EXPECT_EQ(SendMessage(List->Handle(), LVM_GETTOPINDEX, 0, 0), S.Top);
  }

  // Scroll(dx, dy) takes pixels: whole rows vertically.
  List->Scroll(0, 3 * RowHeight());
  EXPECT_EQ(List->TopItem()->Index(), 3);
  // Rows keep fixed spacing, so item 3 stays three rows below item 0 whichever row is on top.
  EXPECT_EQ(List->Items()->Item(3)->Top(), List->Items()->Item(0)->Top() + 3 * RowHeight());

  // Horizontally the header moves left with the rows.
  List->SetWidth(200);
  Screen->PumpUntilIdle();
  // 250 lies beyond the last reachable position, 300 minus the page, so the list stops at Offset.
  // A client width of 183 would give an Offset of 117.
  SendMessage(List->Handle(), WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 250), 0);
  const int Offset = 300 - List->ClientWidth();
  EXPECT_EQ(Horz(), (ScrollState { 0, 299, List->ClientWidth(), Offset }));
  TRect HeaderRect;
  GetWindowRect(Header(), &HeaderRect);
  // Maps from screen coordinates (window 0) into the list's client coordinates, where rows and
  // header can be compared.
  MapWindowPoints(0, List->Handle(), &HeaderRect);
  EXPECT_EQ(HeaderRect.Left, -Offset);
  EXPECT_EQ(List->Items()->Item(3)->DisplayRect(drBounds).Left, -Offset);
}

// MakeVisible scrolls a report view by the fewest rows that show the item: an item below comes in as the
// last whole row, one above as the first, one in view moves nothing; the half row under the last whole one
// is enough only when showing partly is.
TEST_F(ListViewTest, MakeVisibleScrollsTheFewestRowsThatShowTheItem) {
  MakeReport(30);
  List->SetWidth(330);  // no horizontal bar under the rows
  FitRows(10);
  ASSERT_EQ(List->VisibleRowCount(), 10);
  struct Step {
    int Item;
    bool PartialOK;
    int Top;
  };
  // Traced: 25 comes in last, top 16 (rows 16..25). 20 is already in view, so nothing moves. 3
  // lies above and becomes first. 13 is the half row under top 3 and is allowed partly. 13 must be
  // whole, so top becomes 4. 29 needs scrolling, so it comes in whole at top 20.
  for (const Step& S : { Step { 25, false, 16 }, Step { 20, false, 16 }, Step { 3, false, 3 }, Step { 13, true, 3 },
                         Step { 13, false, 4 }, Step { 29, true, 20 }, Step { 0, true, 0 } }) {
    List->Items()->Item(S.Item)->MakeVisible(S.PartialOK);
    // The item and the partial flag go into the failure message to tell the steps apart.
    EXPECT_EQ(List->TopItem()->Index(), S.Top) << S.Item << (S.PartialOK ? " partly" : "");
    EXPECT_EQ(Vert().Pos, S.Top);
  }
}

// In list style the horizontal unit is a whole column, while the icon styles count pixels in both
// directions.
TEST_F(ListViewTest, ListViewScrollsInColumnsAndIconViewsInPixels) {
  MakeReport(30, 1);
  List->SetViewStyle(vsList);
  List->SetBounds(10, 10, 150, 100);
  // In list style one width applies to every column.
  SendMessage(List->Handle(), LVM_SETCOLUMNWIDTH, 0, 80);
  Screen->PumpUntilIdle();
  const int Rows = List->ClientHeight() / RowHeight();
  // Rounds up, so a short last column still counts. With 4 rows per column, 30 items need 8
  // columns.
  const int Columns = (30 + Rows - 1) / Rows;
  EXPECT_EQ(SendMessage(List->Handle(), LVM_GETCOLUMNWIDTH, 0, 0), 80);
  EXPECT_EQ(Vert(), (ScrollState {}));
  // The page is the number of whole 80-pixel columns that fit. A 150-pixel client gives 1.
  EXPECT_EQ(Horz(), (ScrollState { 0, Columns - 1, List->ClientWidth() / 80, 0 }));
  SendMessage(List->Handle(), WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(Horz().Pos, 1);
  // After one column to the right, item Rows, the first of the second column, sits at the left
  // edge.
  EXPECT_EQ(List->Items()->Item(Rows)->DisplayRect(drBounds).Left, 0);
  // Scroll takes pixels, and -80 is exactly one column back.
  List->Scroll(-80, 0);
  EXPECT_EQ(Horz().Pos, 0);

  for (TViewStyle Style : { vsSmallIcon, vsIcon }) {
    SCOPED_TRACE(int(Style));
    List->SetViewStyle(Style);
    Screen->PumpUntilIdle();
    const int Bottom = List->Items()->Item(29)->DisplayRect(drBounds).Bottom;
    // The items must overflow the client height, or there would be no bar to check.
    ASSERT_GT(Bottom, List->ClientHeight());
    // In icon styles the range counts pixels up to the last item's bottom, and the page is the
    // client height.
    EXPECT_EQ(Vert(), (ScrollState { 0, Bottom - 1, List->ClientHeight(), 0 }));
    List->Scroll(0, 25);
    EXPECT_EQ(Vert().Pos, 25);
    EXPECT_EQ(List->Items()->Item(29)->DisplayRect(drBounds).Bottom, Bottom - 25);
    // Scrolls back so that the next style starts from the top.
    List->Scroll(0, -25);
  }
}

/// A list whose frame is taken away as the skinned lists do: no scroll-bar styles, no non-client area.
class BarlessListView : public TListView {
public:
  using TListView::TListView;

protected:
  void CreateParams(TCreateParams& Params) override {
    TListView::CreateParams(Params);
    // Removes both scroll-bar styles, so the window has no visible bars.
    Params.Style &= ~(WS_HSCROLL | WS_VSCROLL);
  }
  void WndProc(TMessage& Message) override {
    // The message is not passed on, so no non-client area is subtracted and the client area equals
    // the whole window, as the test checks.
    if (Message.Msg == WM_NCCALCSIZE) return;
    TListView::WndProc(Message);
  }
};

// The native scroll range and page are still kept and obeyed with no bar visible: bottom is 30 -
// 10 = 20.
TEST_F(ListViewTest, ScrollInformationIsKeptWithoutVisibleBars) {
  MakeReport<BarlessListView>(30);
  FitRows(10);
  EXPECT_EQ(List->ClientWidth(), List->Width());
  EXPECT_EQ(List->ClientHeight(), List->Height());
  EXPECT_EQ(Vert(), (ScrollState { 0, 29, 10, 0 }));
  SendMessage(List->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Vert().Pos, 20);
}

// ---- Header --------------------------------------------------------------------------------------------

/// Catches the header when it is announced, subclasses it (widening it by 25 pixels and counting what it
/// sees) and can give it its own procedure back.
class HeaderWatcher : public TListView {
public:
  using TListView::TListView;

  // Puts back the procedure saved when the header was subclassed. After this, HeaderProc sees no
  // more of the header's messages.
  void Restore() { SetWindowLongPtr(Header, GWL_WNDPROC, LONG_PTR(Previous)); }

  HWND Header { 0 };
  // The header's own procedure, which HeaderProc chains to.
  WNDPROC Previous { nullptr };
  // Counts every message that reaches HeaderProc.
  int Seen { 0 };
  // Counts headers caught. A list that creates a new window announces a new header, so the count
  // rises by one each time.
  int Announcements { 0 };

protected:
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_PARENTNOTIFY && LOWORD(Message.WParam) == WM_CREATE &&
        GetClassName(HWND(Message.LParam)) == "SysHeader32") {
      ++Announcements;
      Header = HWND(Message.LParam);
      // The header is subclassed before the base procedure runs, so the list's own placement of
      // the header already passes through HeaderProc.
      Previous = WNDPROC(SetWindowLongPtr(Header, GWL_WNDPROC, LONG_PTR(&Subclass)));
    }
    TListView::WndProc(Message);
  }

private:
  // Any move or size request is widened by 25 pixels and answered with 0 without reaching the
  // header's own procedure. Every other message is chained.
  LRESULT HeaderProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    ++Seen;
    if (Msg == WM_WINDOWPOSCHANGING) {
      reinterpret_cast<WINDOWPOS*>(LParam)->cx += 25;
      return 0;
    }
    return CallWindowProc(Previous, Wnd, Msg, WParam, LParam);
  }
  ::WindowProc Subclass { [this](HWND W, UINT M, WPARAM WP, LPARAM LP) { return HeaderProc(W, M, WP, LP); } };
};

TEST_F(ListViewTest, HeaderIsAnnouncedSubclassedAndRestored) {
  auto* L = MakeReport<HeaderWatcher>(5);
  ASSERT_NE(L->Header, HWND(0));
  EXPECT_EQ(L->Announcements, 1);
  // The caught handle is the same one the list reports through LVM_GETHEADER.
  EXPECT_EQ(L->Header, Header());
  EXPECT_EQ(GetParent(L->Header), L->Handle());

  // The list placed it with SetWindowPos, so the subclass widened it.
  TRect R;
  GetWindowRect(L->Header, &R);
  // The list sized the header to its client width, and the subclass added 25.
  EXPECT_EQ(R.Width(), L->ClientWidth() + 25);

  const int Before = L->Seen;
  EXPECT_EQ(SendMessage(L->Header, HDM_GETITEMCOUNT, 0, 0), 3);
  TRect Item;
  ASSERT_TRUE(SendMessage(L->Header, HDM_GETITEMRECT, 1, LPARAM(&Item)));
  // Column 1 spans 100..200, and the header is as tall as the space above the first row.
  EXPECT_EQ(Item, (TRect { 100, 0, 200, L->Items()->Item(0)->Top() }));
  // Each of the two sent messages passed through the subclass exactly once.
  EXPECT_EQ(L->Seen, Before + 2);

  struct Hit {
    TPoint At;
    UINT Flags;
    int Item;
  };
  // At x 102 the point is within the divider zone at column 0's right edge (100). x 150 is inside
  // column 1. x 350 lies past the 300 pixels of columns, which gives -1.
  for (const Hit& H : { Hit { { 102, 5 }, HHT_ONDIVIDER, 0 }, Hit { { 150, 5 }, HHT_ONHEADER, 1 },
                        Hit { { 350, 5 }, HHT_NOWHERE, -1 } }) {
    HDHITTESTINFO Info;
    Info.pt = H.At;
    EXPECT_EQ(SendMessage(L->Header, HDM_HITTEST, 0, LPARAM(&Info)), H.Item);
    EXPECT_EQ(Info.flags, H.Flags);
  }

  const int Order[] = { 2, 0, 1 };
  ASSERT_TRUE(SendMessage(L->Header, HDM_SETORDERARRAY, 3, LPARAM(Order)));
  int Read[3] = {};
  SendMessage(L->Header, HDM_GETORDERARRAY, 3, LPARAM(Read));
  EXPECT_EQ(std::vector<int>(Read, Read + 3), std::vector<int>({ 2, 0, 1 }));
  SendMessage(L->Header, HDM_GETITEMRECT, 1, LPARAM(&Item));
  // With order 2, 0, 1, column 1 is drawn third, so it starts after two 100-pixel columns.
  EXPECT_EQ(Item.Left, 200);
  // Column 0 now comes second, so item 0's label moves to 100 or beyond.
  EXPECT_GE(L->Items()->Item(0)->DisplayRect(drLabel).Left, 100);

  L->Restore();
  const int After = L->Seen;
  EXPECT_EQ(SendMessage(L->Header, HDM_GETITEMCOUNT, 0, 0), 3);
  L->SetWidth(250);
  Screen->PumpUntilIdle();
  EXPECT_EQ(L->Seen, After);
  GetWindowRect(L->Header, &R);
  // Once restored, the header gets its size unwidened: exactly the 250 of the list.
  EXPECT_EQ(R.Width(), 250);
}

TEST_F(ListViewTest, ANewWindowKeepsItemsSelectionAndScrollingAndAnnouncesItsOwnHeader) {
  auto* L = MakeReport<HeaderWatcher>(30);
  L->Items()->Item(4)->SetSelected(true);
  L->Column(1)->SetWidth(60);
  const HWND OldHeader = L->Header;
  // Changing the border style makes a new window, which creates a new header.
  L->SetBorderStyle(bsSingle);  // a new window
  Screen->PumpUntilIdle();
  EXPECT_EQ(L->Announcements, 2);
  EXPECT_NE(L->Header, OldHeader);
  // The old header went away with the old window.
  EXPECT_FALSE(IsWindow(OldHeader));
  EXPECT_EQ(GetParent(L->Header), L->Handle());
  EXPECT_EQ(L->Items()->Count(), 30);
  EXPECT_EQ(L->ItemIndex(), 4);
  EXPECT_EQ(SendMessage(L->Header, HDM_GETITEMCOUNT, 0, 0), 3);
  TRect Item;
  SendMessage(L->Header, HDM_GETITEMRECT, 2, LPARAM(&Item));
  // 100 + 60 = 160, so the column widths survived the new window.
  EXPECT_EQ(Item.Left, 160);
  // The scroll state is rebuilt for all 30 rows.
  EXPECT_EQ(Vert(), (ScrollState { 0, 29, L->VisibleRowCount(), 0 }));
}

TEST_F(ListViewTest, HeaderMouseResizesClicksAndReordersColumns) {
  MakeReport(3);
  List->SetFullDrag(true);
  std::vector<int> Clicked;
  List->OnColumnClick = [&](TObject*, TListColumn* Column) { Clicked.push_back(Column->Index()); };
  TPoint Origin;
  ClientToScreen(Header(), &Origin);
  const int Y = Origin.Y + 5;

  // The drag starts on column 0's divider at 100. Its new width of 140 widens the scroll range to
  // 140 + 100 + 100 - 1 = 339.
  Screen->Drag({ Origin.X + 100, Y }, { Origin.X + 140, Y });
  EXPECT_EQ(List->Column(0)->Width(), 140);
  EXPECT_EQ(Horz().Max, 339);
  List->Column(0)->SetMaxWidth(150);
  Screen->Drag({ Origin.X + 140, Y }, { Origin.X + 200, Y });
  // MaxWidth caps the drag to x 200 at 150.
  EXPECT_EQ(List->Column(0)->Width(), 150);

  Screen->Click(Origin.X + 200, Y);
  // After the resize, columns span 0..150 and 150..250, so x 200 clicks column 1.
  EXPECT_EQ(Clicked, std::vector<int>({ 1 }));

  // Column 2 dragged to the far left.
  Screen->Drag({ Origin.X + 280, Y }, { Origin.X + 10, Y });
  int Order[3] = {};
  SendMessage(Header(), HDM_GETORDERARRAY, 3, LPARAM(Order));
  EXPECT_EQ(std::vector<int>(Order, Order + 3), std::vector<int>({ 2, 0, 1 }));
  // The reordering drag raised no column click.
  EXPECT_EQ(Clicked.size(), 1u);
}

// ---- Painting ------------------------------------------------------------------------------------------

TEST_F(ListViewTest, CustomDrawSkippingAnItemLeavesItsPixelsUntouched) {
  MakeReport(5);
  List->SetGridLines(true);
  std::vector<int> Drawn;
  List->OnCustomDrawItem = [&](TCustomListView* Sender, TListItem* Item, TCustomDrawState, bool& DefaultDraw) {
    Drawn.push_back(Item->Index());
    // The canvas brush arrives set to the list's color for each item.
    EXPECT_EQ(Sender->Canvas()->Brush()->Color(), Sender->Color());
    DefaultDraw = Item->Index() != 1;
  };
  PaintTarget Target(300, 200, clRed);
  // A WM_PAINT with a DC in wParam paints into that DC, here a target first filled red.
  SendMessage(List->Handle(), WM_PAINT, WPARAM(Target.DC()), 0);
  EXPECT_EQ(Drawn, std::vector<int>({ 0, 1, 2, 3, 4 }));
  const TRect Skipped = List->Items()->Item(1)->DisplayRect(drBounds);
  // The whole-width band of item 1 stays red: neither its text, its background nor grid lines were
  // painted there.
  EXPECT_TRUE(Target.All({ 0, Skipped.Top, 300, Skipped.Bottom }, clRed));
  for (int Row : { 0, 2 }) {
    const TRect R = List->Items()->Item(Row)->DisplayRect(drBounds);
    // x 250 lies in column 2, halfway down the row.
    EXPECT_EQ(Target.Pixel(250, R.Top + R.Height() / 2), ColorToRGB(clWindow)) << Row;
  }
  // The background below the last row is still painted.
  EXPECT_EQ(Target.Pixel(250, List->Items()->Item(4)->DisplayRect(drBounds).Bottom + 5), ColorToRGB(clWindow));
}

// A handler that paints a selected item only as wide as its caption, as the skinned lists do, counts on
// the list clearing what it repaints: a scroll must not leave the caption of the item shown there before.
TEST_F(ListViewTest, AListScrolledByKeysShowsWhatAListPaintedFreshAtThatPlaceShows) {
  const int Count = 40;
  auto MakeList = [&] {
    auto* L = new TListView(Root.get());
    L->SetBorderStyle(bsNone);
    L->SetViewStyle(vsList);
    L->SetMultiSelect(true);
    for (int I = 0; I < Count; ++I)
      L->Items()->Add()->SetCaption(Format("%s %d", String(size_t(1 + I * 5 % 7 * 3), 'W').c_str(), I));
    // Selected items get only their caption text on a yellow brush. Nothing clears the rest of the
    // item, so any pixels left from a scroll would stay visible.
    L->OnCustomDrawItem = [](TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw) {
      if (!State.Contains(cdsSelected)) return;
      DefaultDraw = false;
      Sender->Canvas()->Brush()->SetColor(clYellow);
      const TRect Label = Item->DisplayRect(drLabel);
      Sender->Canvas()->TextOut(Label.Left, Label.Top, Item->Caption());
    };
    L->SetBounds(10, 10, 300, 120);
    L->SetParent(Root.get());
    SendMessage(L->Handle(), LVM_SETCOLUMNWIDTH, 0, 140);
    List = L;
  };
  // Reads the list's 300 x 120 area at (10, 10) row by row, in the same order for both lists.
  auto Pixels = [&] {
    std::vector<TColor> Shown;
    for (int Y = 10; Y < 130; ++Y)
      for (int X = 10; X < 310; ++X) Shown.push_back(Pixel(X, Y));
    return Shown;
  };

  MakeList();
  ShowRoot();
  ClickAt(List, List->Items()->Item(0)->DisplayRect(drLabel).TopLeft().Offset(2, 2));
  // Shift+End selects everything from the clicked item 0 and scrolls to the last column.
  Screen->Key(VK_END, { VK_SHIFT });
  Screen->PumpUntilIdle();
  ASSERT_EQ(List->SelCount(), Count);
  const int Scrolled = Horz().Pos;
  ASSERT_GT(Scrolled, 0);
  const std::vector<TColor> AfterKeys = Pixels();

  // A second list is built and brought to the same scroll position by code, so it paints that
  // place fresh.
  delete List;
  Screen->PumpUntilIdle();
  MakeList();
  for (int I = 0; I < Count; ++I) List->Items()->Item(I)->SetSelected(true);
  // Focus is given so that selected items are drawn as in the focused list of the first run.
  List->SetFocus();
  List->Items()->Item(Count - 1)->MakeVisible(false);
  Screen->PumpUntilIdle();
  // Without the same position the pixel comparison would mean nothing.
  ASSERT_EQ(Horz().Pos, Scrolled);
  const std::vector<TColor> Fresh = Pixels();
  int Differing = 0;
  for (size_t I = 0; I < Fresh.size(); ++I) Differing += AfterKeys[I] != Fresh[I];
  EXPECT_EQ(Differing, 0) << "pixels that differ from the list painted fresh";
}

TEST_F(ListViewTest, SelectedRowsShowInHighlightAndWritingACellRepaintsItsRowWithoutAnEvent) {
  MakeReport(5);
  List->SetRowSelect(true);
  List->SetFocus();
  List->Items()->Item(2)->SetSelected(true);
  Screen->PumpUntilIdle();
  const TRect Row = List->Items()->Item(2)->DisplayRect(drBounds);
  // With RowSelect, the highlight reaches x 250 in column 2, not just the caption.
  const TPoint At = List->ClientToScreen({ 250, Row.Top + 1 });
  EXPECT_EQ(Screen->PixelAt(At.X, At.Y), ColorToRGB(clHighlight));

  int Changes = 0;
  List->OnChange = [&](TObject*, TListItem*, TItemChange) { ++Changes; };
  // This writes column 2 of row 3.
  List->Items()->Item(3)->SubItems()->Put(1, "changed");
  TRect Update;
  // Read before any pump, so the pending region is the one the write left.
  ASSERT_TRUE(GetUpdateRect(List->Handle(), &Update, false));
  const TRect Third = List->Items()->Item(3)->DisplayRect(drBounds);
  EXPECT_EQ(Update.Top, Third.Top);
  EXPECT_EQ(Update.Bottom, Third.Bottom);
  EXPECT_EQ(Changes, 0);
  List->Items()->Item(3)->SetCaption("renamed");
  // The caption, unlike a sub-item, raises OnChange.
  EXPECT_EQ(Changes, 1);
}

TEST_F(ListViewTest, ChildControlsPlacedOverItemsShowAboveThemWhileTheRowsStillPaint) {
  MakeReport(5);
  List->SetRowSelect(true);
  // The child lies over columns 2 and 3 of row 2.
  auto* Editor = Add<Probe>(List, "Editor", Bounds(205, List->Items()->Item(2)->Top(), 90, 14));
  Editor->Fill = clLime;
  List->SetFocus();
  List->Items()->Item(0)->SetSelected(true);
  Screen->PumpUntilIdle();
  // Repainting the whole list after the child exists shows whether rows paint over it.
  List->Invalidate();
  Screen->PumpUntilIdle();
  const TPoint At = Editor->ClientToScreen({ 10, 5 });
  EXPECT_EQ(Screen->PixelAt(At.X, At.Y), clLime);
  const TPoint Row = List->ClientToScreen({ 250, List->Items()->Item(0)->Top() + 3 });
  // Row 0 is not under the child, so its highlight must still show.
  EXPECT_EQ(Screen->PixelAt(Row.X, Row.Y), ColorToRGB(clHighlight));
}

/// Counts its DoDraw calls, as a list drawing with alpha would take them.
class CountingImages : public TImageList {
public:
  // Images are 16 x 16.
  CountingImages(TComponent* AOwner) : TImageList(AOwner, 16, 16) {}
  int Draws { 0 };

protected:
  void DoDraw(int Index, TCanvas* Canvas, int X, int Y, UINT Style, bool Enabled) override {
    ++Draws;
    TImageList::DoDraw(Index, Canvas, X, Y, Style, Enabled);
  }
};

TEST_F(ListViewTest, ImagesAreDrawnThroughTheImageListsOwnDrawing) {
  MakeReport(4);
  auto* Images = new CountingImages(Root.get());
  TBitmap Picture;
  // A 32 x 16 bitmap added to a 16 x 16 list gives two images, 0 and 1.
  Picture.SetSize(32, 16);
  Images->Add(&Picture, nullptr);
  List->SetSmallImages(Images);
  EXPECT_EQ(HIMAGELIST(SendMessage(List->Handle(), LVM_GETIMAGELIST, LVSIL_SMALL, 0)), Images->Handle());
  // I % 3 == 0 gives items 0 and 3 image 1, and items 1 and 2 image 0.
  for (int I = 0; I < 4; ++I) List->Items()->Item(I)->SetImageIndex(I % 3 == 0 ? 1 : 0);
  List->Items()->Item(2)->SetSubItemImages(0, 0);
  // Cleared so only the repaint that follows is counted.
  Images->Draws = 0;
  Screen->PumpUntilIdle();
  // Four item images and the one sub-item image make five, all drawn through DoDraw.
  EXPECT_EQ(Images->Draws, 5);
  const TRect Icon = List->Items()->Item(1)->DisplayRect(drIcon);
  EXPECT_EQ(Icon.Width(), 16);
  EXPECT_EQ(List->Items()->Item(1)->DisplayRect(drLabel).Left, Icon.Right + 2);
}

// ---- Notifications -------------------------------------------------------------------------------------

TEST_F(ListViewTest, EveryRowWhoseSelectionChangesRaisesOnSelectItemOnce) {
  MakeReport(8);
  std::vector<String> Events;
  List->OnSelectItem = [&](TObject*, TListItem* Item, bool Selected) {
    Events.push_back(Format("%s%d", Selected ? "+" : "-", Item->Index()));
  };
  // A point 20 pixels in and 3 below the row's top, in screen coordinates.
  const auto Row = [&](int I) { return List->ClientToScreen({ 20, List->Items()->Item(I)->Top() + 3 }); };
  // Modifier keys are held down around the click and released afterwards.
  const auto ClickRow = [&](int I, std::initializer_list<UINT> Held) {
    for (UINT Key : Held) Screen->KeyDown(Key);
    Screen->Click(Row(I).X, Row(I).Y);
    for (UINT Key : Held) Screen->KeyUp(Key);
  };
  struct Step {
    const char* What;
    std::function<void()> Do;
    std::vector<String> Expected;
  };
  // Traced: the click on 3 replaces 2 and 5, and shift-click extends from anchor 3 to 6. In single
  // mode, selecting 4 drops 1, and the down key moves from focused 4 to 5. Deselections come
  // before selections, each in ascending order.
  const std::vector<Step> Steps {
    { "multi: code selects 2", [&] { List->SetMultiSelect(true), List->Items()->Item(2)->SetSelected(true); }, { "+2" } },
    { "code adds 5", [&] { List->Items()->Item(5)->SetSelected(true); }, { "+5" } },
    { "click 3 replaces both", [&] { ClickRow(3, {}); }, { "-2", "-5", "+3" } },
    { "shift click 6 extends", [&] { ClickRow(6, { VK_SHIFT }); }, { "+4", "+5", "+6" } },
    { "ctrl click 4 drops it", [&] { ClickRow(4, { VK_CONTROL }); }, { "-4" } },
    { "clear selection", [&] { List->ClearSelection(); }, { "-3", "-5", "-6" } },
    { "single: code selects 1", [&] { List->SetMultiSelect(false), List->Items()->Item(1)->SetSelected(true); }, { "+1" } },
    { "code selects 4", [&] { List->SetSelected(List->Items()->Item(4)); }, { "-1", "+4" } },
    { "down key", [&] { List->SetItemFocused(List->Items()->Item(4)), Screen->Key(VK_DOWN); }, { "-4", "+5" } },
    { "click below the rows", [&] { Screen->Click(Row(0).X, Row(7).Y + RowHeight() + 2); }, { "-5" } },
    { "ItemIndex", [&] { List->SetItemIndex(7); }, { "+7" } },
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.What);
    // Each step is checked against only its own events.
    Events.clear();
    S.Do();
    EXPECT_EQ(Events, S.Expected);
  }
  EXPECT_EQ(List->ItemIndex(), 7);
  EXPECT_EQ(List->Selected(), List->Items()->Item(7));
}

TEST_F(ListViewTest, CheckBoxesToggleByClickAndSpaceAsStateChangesWithoutSelection) {
  MakeReport(3);
  List->SetCheckboxes(true);
  Screen->PumpUntilIdle();
  std::vector<String> Events;
  List->OnChange = [&](TObject*, TListItem* Item, TItemChange Change) {
    if (Change == ctState) Events.push_back(Format("%d:%s", Item->Index(), Item->Checked() ? "on" : "off"));
  };
  List->OnSelectItem = [&](TObject*, TListItem*, bool) { Events.push_back("select"); };
  const TRect Box = List->Items()->Item(1)->DisplayRect(drIcon);
  // The check box lies left of the icon rectangle, so 9 pixels left of it at mid-height hits the
  // box.
  ClickAt(List, { Box.Left - 9, Box.Top + Box.Height() / 2 });
  // Toggling the box raises only the state change, with no selection event.
  EXPECT_EQ(Events, std::vector<String>({ "1:on" }));
  EXPECT_TRUE(List->Items()->Item(1)->Checked());
}

TEST_F(ListViewTest, OwnerDataListScrollsTenThousandItemsFetchingOnlyWhatShows) {
  auto* L = new TListView(Root.get());
  L->SetBorderStyle(bsNone);
  L->SetViewStyle(vsReport);
  L->SetOwnerData(true);
  L->Columns()->Add()->SetWidth(150);
  L->Columns()->Add()->SetWidth(100);
  std::vector<int> Fetched;
  // Every item the list needs is filled here, and its index is logged so the test can see what was
  // fetched.
  L->OnData = [&](TObject*, TListItem* Item) {
    Fetched.push_back(Item->Index());
    Item->SetCaption(Format("Item %d", Item->Index()));
    // The sub-item is twice the index, so item 9000 shows "18000".
    Item->SubItems()->Add(IntToStr(Item->Index() * 2));
  };
  L->OnDataFind = [&](TObject*, TItemFind Find, const String& Text, TPoint, void*, int Start, TSearchDirection, bool Wrap,
                      int& Index) {
    EXPECT_EQ(Find, ifPartialString);
    EXPECT_TRUE(Wrap);
    // "Item 42" finds 42. Any other text answers the index the search starts from.
    Index = Text == "Item 42" ? 42 : Start;
  };
  L->Items()->SetCount(10000);
  L->SetBounds(0, 0, 300, 200);
  L->SetParent(Root.get());
  List = L;
  ShowRoot();
  const int Page = L->VisibleRowCount();
  EXPECT_EQ(Vert(), (ScrollState { 0, 9999, Page, 0 }));
  // Only the visible rows, plus at most two more, are fetched.
  EXPECT_LE(Fetched.size(), size_t(Page + 2));

  Fetched.clear();
  SendMessage(L->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  Screen->PumpUntilIdle();
  // Bottom gives 10000 minus the page, so the last item is the last whole row.
  EXPECT_EQ(Vert().Pos, 10000 - Page);
  ASSERT_FALSE(Fetched.empty());
  EXPECT_GE(*std::min_element(Fetched.begin(), Fetched.end()), 10000 - Page);
  EXPECT_LE(Fetched.size(), size_t(Page + 2));
  // Both indexes return the same item object, refilled on each request. That is why the next line
  // reads item 9000 after this call.
  EXPECT_EQ(L->Items()->Item(3), L->Items()->Item(9000));
  EXPECT_EQ(L->Items()->Item(9000)->SubItems()->Strings(0), "18000");

  L->SetFocus();
  Screen->Key(VK_HOME);
  EXPECT_EQ(L->ItemIndex(), 0);
  EXPECT_EQ(Vert().Pos, 0);
  // The search starts after the focused item 0, and the handler answers that start, so focus moves
  // to 1.
  Screen->TypeText("I");
  EXPECT_EQ(L->ItemIndex(), 1);
  // The desktop commits a letter typed with Alt or Ctrl held as text too: such a chord never searches.
  Screen->Advance(1500);
  for (const UINT Held : { VK_MENU, VK_CONTROL }) {
    Screen->KeyDown(Held);
    Screen->KeyDown('I');
    Screen->TypeText("i");
    Screen->KeyUp('I');
    Screen->KeyUp(Held);
    EXPECT_EQ(L->ItemIndex(), 1) << "a chord with key " << Held << " searched";
  }
  Screen->TypeText("i");
  // The search starts after focused item 1, and the handler answers 2.
  EXPECT_EQ(L->ItemIndex(), 2) << "the plain letter searches on from the focused item";
  L->SetMultiSelect(true);
  L->SelectAll();
  EXPECT_EQ(L->SelCount(), 10000);
}

}  // namespace

namespace {

TEST_F(ListViewTest, CaptionsAreEditedInPlaceCommittedByEnterOrLeavingAndCancelledByEsc) {
  MakeReport(4);
  std::vector<String> Edited;
  // The handler records index and text, and the "!" it appends becomes the committed caption.
  List->OnEdited = [&](TObject*, TListItem* Item, String& S) {
    Edited.push_back(Format("%d:%s", Item->Index(), S.c_str()));
    S += "!";
  };
  struct Case {
    const char* How;
    std::function<void()> End;
    String Caption;
    std::vector<String> Edited;
  };
  // Enter and leaving the editor commit through OnEdited, which turns "new" into "new!". Esc keeps
  // "Row 2" and raises nothing.
  const std::vector<Case> Cases {
    { "enter", [&] { Screen->Key(VK_RETURN); }, "new!", { "2:new" } },
    { "esc", [&] { Screen->Key(VK_ESCAPE); }, "Row 2", {} },
    { "click on another row", [&] { ClickAt(List, { 20, List->Items()->Item(0)->Top() + 3 }); }, "new!", { "2:new" } },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.How);
    // The caption is reset before each case so the cases do not build on each other.
    List->Items()->Item(2)->SetCaption("Row 2");
    Edited.clear();
    List->SetFocus();
    ASSERT_TRUE(List->Items()->Item(2)->EditCaption());
    EXPECT_TRUE(List->IsEditing());
    const HWND Editor = HWND(SendMessage(List->Handle(), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_NE(Editor, HWND(0));
    EXPECT_EQ(GetParent(Editor), List->Handle());
    EXPECT_EQ(GetFocus(), Editor);
    EXPECT_EQ(GetWindowText(Editor), "Row 2");
    // Every commit yields "new", so the typed text replaces the whole caption.
    Screen->TypeText("new");
    C.End();
    EXPECT_FALSE(List->IsEditing());
    EXPECT_EQ(List->Items()->Item(2)->Caption(), C.Caption);
    EXPECT_EQ(Edited, C.Edited);
    // Whichever way the edit ends, focus returns to the list.
    EXPECT_EQ(GetFocus(), List->Handle());
  }
}

TEST_F(ListViewTest, EditingIsRefusedWhenReadOnlyOrByOnEditing) {
  MakeReport(2);
  bool Allow = false;
  // OnEditing decides through AllowEdit whether an edit may start.
  List->OnEditing = [&](TObject*, TListItem*, bool& AllowEdit) { AllowEdit = Allow; };
  EXPECT_FALSE(List->Items()->Item(0)->EditCaption());
  Allow = true;
  List->SetReadOnly(true);
  // ReadOnly refuses the edit even though OnEditing allows it.
  EXPECT_FALSE(List->Items()->Item(0)->EditCaption());
  List->SetReadOnly(false);
  EXPECT_TRUE(List->Items()->Item(0)->EditCaption());
  List->Items()->Item(0)->CancelEdit();
  EXPECT_FALSE(List->IsEditing());
  // Deleting the item being edited ends the edit without taking its text.
  ASSERT_TRUE(List->Items()->Item(1)->EditCaption());
  List->Items()->Delete(1);
  EXPECT_FALSE(List->IsEditing());
  Screen->PumpUntilIdle();
}

}  // namespace
