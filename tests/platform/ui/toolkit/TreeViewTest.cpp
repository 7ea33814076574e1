// The tree view: expansion with its questions and the rows and scroll information that follow, the
// 32-bit thumb position, selection by code and by the user (chords never search), custom draw that skips a node, editing in
// place, and image lists set through the window procedure.
#include "platform/base/SysUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TImageList.h"
#include "platform/ui/toolkit/TTreeView.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "tests/platform/ui/ViewFixture.h"

namespace {

// The fixture keeps the tree last made in Tree, so that RowHeight, Vert and AddFamily act on it;
// MakeTree must therefore run first in each test.
class TreeViewTest : public ViewTest {
protected:
  /// A tree without border, Rows rows high (and half a row more), shown.
  template <class TTree = TTreeView> TTree* MakeTree(int Rows = 10) {
    auto* T = new TTree(Root.get());
    T->SetBorderStyle(bsNone);
    T->SetBounds(10, 10, 200, 100);
    T->SetParent(Root.get());
    Tree = T;
    ShowRoot();
    // Half a row more than Rows rows means only whole rows count as visible. With the default of
    // 10 rows, TVM_GETVISIBLECOUNT gives 10, as the first test checks.
    T->SetHeight(RowHeight() * Rows + RowHeight() / 2);
    // The new height has to reach the window, with its rows and scroll information, before the
    // caller measures anything.
    Screen->PumpUntilIdle();
    return T;
  }
  int RowHeight() { return int(SendMessage(Tree->Handle(), TVM_GETITEMHEIGHT, 0, 0)); }
  ScrollState Vert() { return ScrollOf(Tree->Handle(), SB_VERT); }
  /// A top-level node A with Children children, then top-level nodes B and C.
  TTreeNode* AddFamily(int Children) {
    // The tree ends up with Children + 3 nodes: AddFamily(20) gives 23, the count the first test
    // expects.
    TTreeNode* A = Tree->Items()->Add(nullptr, "A");
    for (int I = 0; I < Children; ++I) Tree->Items()->AddChild(A, Format("A%d", I));
    Tree->Items()->Add(nullptr, "B");
    Tree->Items()->Add(nullptr, "C");
    return A;
  }

  TTreeView* Tree = nullptr;
};

TEST_F(TreeViewTest, ExpandingAndCollapsingAskFirstAndChangeTheRowsAndTheScrollInformation) {
  MakeTree();
  TTreeNode* A = AddFamily(20);
  std::vector<String> Events;
  bool AllowExpansion = true;
  Tree->OnExpanding = [&](TObject*, TTreeNode* Node, bool& Allow) {
    Events.push_back("expanding " + Node->Text());
    Allow = AllowExpansion;
  };
  Tree->OnExpanded = [&](TObject*, TTreeNode* Node) { Events.push_back("expanded " + Node->Text()); };
  Tree->OnCollapsing = [&](TObject*, TTreeNode* Node, bool&) { Events.push_back("collapsing " + Node->Text()); };
  Tree->OnCollapsed = [&](TObject*, TTreeNode* Node) { Events.push_back("collapsed " + Node->Text()); };
  Tree->OnChange = [&](TObject*, TTreeNode* Node) { Events.push_back("change " + Node->Text()); };
  Screen->PumpUntilIdle();
  // Visible count and total count differ because A's 20 children are hidden while it is collapsed.
  EXPECT_EQ(SendMessage(Tree->Handle(), TVM_GETVISIBLECOUNT, 0, 0), 10);
  EXPECT_EQ(SendMessage(Tree->Handle(), TVM_GETCOUNT, 0, 0), 23);
  // Only three rows show (A, B and C), so the maximum is 2 and the page is 3 rather than 10.
  EXPECT_EQ(Vert(), (ScrollState { 0, 2, 3, 0 }));  // the page never exceeds the range
  // A child of a collapsed node has no row, so its rectangle is empty.
  EXPECT_EQ(A->Item(3)->DisplayRect(false), TRect {});

  // A refused expansion still raises OnExpanding, but it raises no OnExpanded. That is why
  // "expanding A" appears twice and "expanded A" only once.
  AllowExpansion = false;
  A->Expand(false);
  EXPECT_FALSE(A->Expanded());
  AllowExpansion = true;
  A->Expand(false);
  EXPECT_EQ(Events, std::vector<String>({ "expanding A", "expanding A", "expanded A" }));
  // Expanded, 23 rows give a maximum of 22 with a page of 10.
  EXPECT_EQ(Vert(), (ScrollState { 0, 22, 10, 0 }));
  // A3 is the fifth row (A, A0, A1, A2, A3), so it spans from 4 to 5 row heights.
  EXPECT_EQ(A->Item(3)->DisplayRect(false), (TRect { 0, 4 * RowHeight(), Tree->ClientWidth(), 5 * RowHeight() }));

  SendMessage(Tree->Handle(), WM_VSCROLL, SB_BOTTOM, 0);
  // The bottom position is 23 - 10 = 13. Row 13 is A12, because row 0 is A and row 1 is A0.
  EXPECT_EQ(Vert().Pos, 13);
  EXPECT_EQ(Tree->TopItem(), A->Item(12));
  // A15 lies inside A, so the collapse below has to move the selection away from it.
  A->Item(15)->SetSelected(true);

  // A click on A's button collapses it; the selection inside moves to A.
  SendMessage(Tree->Handle(), WM_VSCROLL, SB_TOP, 0);
  Events.clear();
  const TRect Line = A->DisplayRect(false);
  // Without a border, half the indent from the client's left edge lands on the button of a
  // top-level node.
  ClickAt(Tree, { Tree->Indent() / 2, Line.Top + Line.Height() / 2 });
  // The selection moves while A collapses, so OnChange comes between OnCollapsing and OnCollapsed.
  EXPECT_EQ(Events, std::vector<String>({ "collapsing A", "change A", "collapsed A" }));
  EXPECT_EQ(Tree->Selected(), A);
  // After the collapse, the scroll information matches the collapsed state again.
  EXPECT_EQ(Vert(), (ScrollState { 0, 2, 3, 0 }));
}

TEST_F(TreeViewTest, ANodeWhoseChildrenComeOnDemandLosesItsButtonWhenNoneCome) {
  MakeTree();
  TTreeNode* Lazy = Tree->Items()->Add(nullptr, "lazy");
  TTreeNode* Empty = Tree->Items()->Add(nullptr, "empty");
  Lazy->SetHasChildren(true);
  Empty->SetHasChildren(true);
  Tree->OnExpanding = [&](TObject*, TTreeNode* Node, bool&) {
    // Only Lazy gets a child while it expands. Empty expands with none, so it loses both its
    // expansion and its button.
    if (Node == Lazy) Tree->Items()->AddChild(Node, "child");
  };
  Lazy->Expand(false);
  Empty->Expand(false);
  EXPECT_TRUE(Lazy->Expanded());
  // Lazy, its child and Empty make three rows, so the maximum is 2.
  EXPECT_EQ(Vert().Max, 2);
  EXPECT_FALSE(Empty->Expanded());
  EXPECT_FALSE(Empty->HasChildren());
  Lazy->DeleteChildren();
  EXPECT_FALSE(Lazy->HasChildren());
  EXPECT_FALSE(Lazy->Expanded());
  // Deleting Lazy's only child takes its button and its expansion, which leaves two rows and a
  // maximum of 1.
  EXPECT_EQ(Vert().Max, 1);
}

TEST_F(TreeViewTest, ThumbPositionsAboveSixteenBitsComeFromTheScrollInformation) {
  MakeTree();
  // The update brackets add all 70000 nodes in one batch, and the scroll information follows once
  // at EndUpdate.
  Tree->Items()->BeginUpdate();
  for (int I = 0; I < 70000; ++I) Tree->Items()->Add(nullptr, "node");
  Tree->Items()->EndUpdate();
  Screen->PumpUntilIdle();
  // The maximum is 69999, beyond what a 16-bit field holds.
  EXPECT_EQ(Vert(), (ScrollState { 0, 69999, 10, 0 }));

  SCROLLINFO Info;
  Info.fMask = SIF_POS;
  Info.nPos = 68000;
  SetScrollInfo(Tree->Handle(), SB_VERT, Info, true);
  // The message carries only 68000 & 0xFFFF = 2464. The top row of 68000 comes from the scroll
  // information set just before.
  SendMessage(Tree->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, Word(68000 & 0xFFFF)), 0);
  EXPECT_EQ(Tree->TopItem()->AbsoluteIndex(), 68000);
  EXPECT_EQ(Vert().Pos, 68000);

  // Without the scroll information set first, the message's own position counts.
  SendMessage(Tree->Handle(), WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
  EXPECT_EQ(Tree->TopItem()->AbsoluteIndex(), 100);
}

TEST_F(TreeViewTest, SelectionChangesByCodeAndByTheUserAskOnChangingAndReportOnChange) {
  MakeTree();
  TTreeNode* A = AddFamily(3);
  A->Expand(false);
  std::vector<String> Events;
  String Refuse;
  // A change is refused only when the node's text equals Refuse. Clearing the selection (a null
  // node) is always allowed.
  Tree->OnChanging = [&](TObject*, TTreeNode* Node, bool& Allow) { Allow = !Node || Node->Text() != Refuse; };
  Tree->OnChange = [&](TObject*, TTreeNode* Node) { Events.push_back(Node ? Node->Text() : "none"); };
  const auto ClickText = [&](TTreeNode* Node) {
    // Three pixels inside the text rectangle land on the label, not on the button.
    const TRect T = Node->DisplayRect(true);
    ClickAt(Tree, { T.Left + 3, T.Top + 3 });
  };
  struct Step {
    const char* What;
    std::function<void()> Do;
    std::vector<String> Expected;
    const char* SelectedText;
  };
  // The desktop commits a letter typed with Alt or Ctrl held as text too: such a chord never searches,
  // also after the pause that starts a new search.
  const auto Chord = [&](UINT Held) {
    Screen->Advance(1500);
    Screen->KeyDown(Held);
    Screen->KeyDown('C');
    Screen->TypeText("c");
    Screen->KeyUp('C');
    Screen->KeyUp(Held);
  };
  // The steps share the tree's state and must run in this order. "refused" starts from C, which
  // "end key" selected. "left key goes to the parent" reports two changes: the selection by code
  // to A2, then the key's move to A.
  const std::vector<Step> Steps {
    { "code", [&] { Tree->SetSelected(A->Item(1)); }, { "A1" }, "A1" },
    { "same again", [&] { A->Item(1)->SetSelected(true); }, {}, "A1" },
    { "click", [&] { ClickText(A); }, { "A" }, "A" },
    { "down key", [&] { Screen->Key(VK_DOWN); }, { "A0" }, "A0" },
    { "end key", [&] { Screen->Key(VK_END); }, { "C" }, "C" },
    { "refused", [&] { Refuse = "B", Screen->Key(VK_UP); }, {}, "C" },
    { "left key goes to the parent", [&] { Refuse = "", Tree->SetSelected(A->Item(2)), Screen->Key(VK_LEFT); }, { "A2", "A" }, "A" },
    { "typing", [&] { Screen->TypeText("b"); }, { "B" }, "B" },
    { "typing with Alt held", [&] { Chord(VK_MENU); }, {}, "B" },
    { "typing with Ctrl held", [&] { Chord(VK_CONTROL); }, {}, "B" },
    { "none", [&] { Tree->SetSelected(nullptr); }, { "none" }, "" },
  };
  for (const Step& S : Steps) {
    SCOPED_TRACE(S.What);
    Events.clear();
    S.Do();
    EXPECT_EQ(Events, S.Expected);
    // An empty selected text stands for no selection at all.
    EXPECT_EQ(Tree->Selected() ? Tree->Selected()->Text() : String(), S.SelectedText);
  }
}

TEST_F(TreeViewTest, CustomDrawSkippingANodeLeavesItsRowUntouched) {
  MakeTree();
  AddFamily(2)->Expand(false);
  std::vector<String> Drawn;
  Tree->OnAdvancedCustomDrawItem = [&](TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState, TCustomDrawStage Stage,
                                       bool&, bool& DefaultDraw) {
    EXPECT_EQ(Stage, cdPrePaint);
    // At pre-paint, the canvas brush already holds the tree's own color.
    EXPECT_EQ(Sender->Canvas()->Brush()->Color(), Sender->Color());
    Drawn.push_back(Node->Text());
    // Leaving DefaultDraw false for A0 means nothing, not even a background, is drawn on its row.
    DefaultDraw = Node->Text() != "A0";
  };
  // The target starts out red, so any pixel the tree does not paint stays red.
  PaintTarget Target(200, 300, clRed);
  SendMessage(Tree->Handle(), WM_PAINT, WPARAM(Target.DC()), 0);
  EXPECT_EQ(Drawn, std::vector<String>({ "A", "A0", "A1", "B", "C" }));
  const int H = RowHeight();
  // A0 is row 1, from H to 2H, and it stays wholly red.
  EXPECT_TRUE(Target.All({ 0, H, 200, 2 * H }, clRed));
  // Rows 0 and 2 get the window background even at x = 190, right of their text.
  EXPECT_EQ(Target.Pixel(190, H / 2), ColorToRGB(clWindow));
  EXPECT_EQ(Target.Pixel(190, 2 * H + H / 2), ColorToRGB(clWindow));
}

TEST_F(TreeViewTest, TextsAreEditedInPlace) {
  MakeTree();
  TTreeNode* A = AddFamily(1);
  // OnEdited trims the committed text, so " new " becomes "new". Escape cancels the edit and does
  // not call it.
  Tree->OnEdited = [&](TObject*, TTreeNode*, String& S) { S = Trim(S); };
  Tree->SetFocus();
  ASSERT_TRUE(A->EditText());
  EXPECT_TRUE(Tree->IsEditing());
  Screen->TypeText(" new ");
  Screen->Key(VK_RETURN);
  EXPECT_EQ(A->Text(), "new");
  ASSERT_TRUE(A->EditText());
  Screen->TypeText("other");
  Screen->Key(VK_ESCAPE);
  EXPECT_EQ(A->Text(), "new");
  EXPECT_FALSE(Tree->IsEditing());
  Tree->SetReadOnly(true);
  // A read-only tree refuses to start editing.
  EXPECT_FALSE(A->EditText());
}

/// Replaces every image list the tree is given by its own, as a shell tree keeps its system list.
class ImageKeeper : public TTreeView {
public:
  using TTreeView::TTreeView;
  // Own is the handle that WndProc puts in place of the list passed with TVSIL_NORMAL.
  HIMAGELIST Own { 0 };

protected:
  void WndProc(TMessage& Message) override {
    // Only the normal list is replaced. The LParam of TVM_SETIMAGELIST carries the list handle, so
    // the window receives Own instead.
    if (Message.Msg == TVM_SETIMAGELIST && Message.WParam == TVSIL_NORMAL) Message.LParam = LPARAM(Own);
    TTreeView::WndProc(Message);
  }
};

TEST_F(TreeViewTest, ImageListsReachTheWindowThroughItsProcedureAndDrawThroughTheList) {
  auto* T = MakeTree<ImageKeeper>();
  TImageList Mine(nullptr, 16, 16), Theirs(nullptr, 16, 16);
  TBitmap Picture;
  Picture.SetSize(16, 16);
  Mine.Add(&Picture, nullptr);
  T->Own = Mine.Handle();
  T->SetImages(&Theirs);
  // The window reports Mine, although SetImages was given Theirs.
  EXPECT_EQ(HIMAGELIST(SendMessage(T->Handle(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)), Mine.Handle());
  TTreeNode* A = AddFamily(0);
  int Asked = 0;
  T->OnGetImageIndex = [&](TObject*, TTreeNode* Node) {
    ++Asked;
    Node->SetImageIndex(0);
  };
  Screen->PumpUntilIdle();
  // A, B and C are the only rows, and each is asked for its image once.
  EXPECT_EQ(Asked, 3);
  // The text begins after the indent, the 16-pixel image from Mine, and one more pixel.
  EXPECT_EQ(A->DisplayRect(true).Left, T->Indent() + 16 + 1);
  // This clears the tree's list before Mine and Theirs go out of scope at the end of the test.
  T->SetImages(nullptr);
}

}  // namespace
