/*
 * Draws and drives a tree view inside its own window: Handle turns window messages into painting,
 * scrolling, mouse and key handling, and answers a set of tree-view queries. The owning tree view
 * reports added and removed nodes, expansion, selection and layout changes through the
 * notification methods, which mostly mark cached metrics or rows stale and invalidate the window.
 * Rows() lazily rebuilds, in depth-first order, the flat list of shown nodes, their row indices
 * and the widest label. Painting, hit-testing and key navigation index that list, offset by the
 * top row FTop and the sideways offset FScrollX. Calls back into the tree view can change or
 * delete nodes, so several paths look a node up again by its id before touching it.
 */
#include "platform/ui/toolkit/NativeTreeView.h"

#include <algorithm>
#include <cstring>

#include "platform/base/Clock.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/ImageListCalls.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/ScrollBars.h"
#include "platform/ui/toolkit/TCustomTreeView.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/toolkit/ViewSupport.h"
#include "platform/ui/toolkit/ViewScrolling.h"
#include "platform/ui/winsys/VirtualKeys.h"

namespace {

/// The expand button's side.
constexpr int ButtonSize = 9;
// Rows scrolled per wheel notch of WHEEL_DELTA.
constexpr int WheelLines = 3;
// Milliseconds without typing after which the type-ahead search starts over.
constexpr DWORD SearchPause = 1000;

/// A dotted horizontal or vertical line (end excluded) whose dots fall on even x + y, so lines meet.
void Dotted(HDC DC, int X1, int Y1, int X2, int Y2, TColor Color) {
  // Example: from (3,4) to (3,8) visits Y 4 to 7 and sets only Y 5 and 7, where 3 + Y is even.
  const TColor C = ColorToRGB(Color);
  if (Y1 == Y2) {
    for (int X = std::min(X1, X2); X < std::max(X1, X2); ++X)
      if (((X + Y1) & 1) == 0) SetPixel(DC, X, Y1, C);
  } else {
    for (int Y = std::min(Y1, Y2); Y < std::max(Y1, Y2); ++Y)
      if (((X1 + Y) & 1) == 0) SetPixel(DC, X1, Y, C);
  }
}

}  // namespace

NativeTreeView::NativeTreeView(TCustomTreeView& Tree) : FTree(Tree) {}

NativeTreeView::~NativeTreeView() {
  // The measuring DC is created lazily by UpdateMetrics, so it may not exist.
  if (FMeasure) DeleteDC(FMeasure);
}

// ---- Messages ------------------------------------------------------------------------------------------

bool NativeTreeView::Handle(TMessage& Message) {
  // True means the message was handled here and Message.Result holds the answer; false lets
  // default processing run as well.
  Message.Result = 0;
  switch (Message.Msg) {
  case WM_CREATE: Attach(FTree.FHandle); return false;
  case WM_NCDESTROY: Detach(); return false;
  case WM_SIZE:
    UpdateScrolling();
    if (FWnd) InvalidateRect(FWnd, nullptr, false);
    return false;
  // A new font changes the item height and every label width, so all cached layout is dropped.
  case WM_SETFONT: LayoutChanged(); return true;
  case WM_PAINT: {
    if (!FWnd) return false;
    // The rows and the widest one are brought up to date before painting starts, so a bar that comes
    // or goes changes the frame before the paint, not during it.
    if (FRowsStale) {
      Rows();
      UpdateScrolling();
    }
    PaintMessage(FWnd, Message.WParam, [this](HDC DC) { Paint(DC); });
    return true;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Only the selected row looks different with and without focus (highlight colour, focus
    // rectangle), so only it is redrawn.
    RedrawNode(FTree.Selected());
    return false;
  // Asks dialog navigation to hand arrow keys and characters to this window instead of moving
  // between controls.
  case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
  case WM_KEYDOWN: KeyDown(Message.WParam); return true;
  case WM_CHAR: CharTyped(char32_t(Message.WParam)); return true;
  case WM_LBUTTONDOWN: MouseDown(LParamToPoint(Message.LParam), false, false); return true;
  case WM_LBUTTONDBLCLK: MouseDown(LParamToPoint(Message.LParam), false, true); return true;
  case WM_RBUTTONDOWN: MouseDown(LParamToPoint(Message.LParam), true, false); return true;
  case WM_MOUSEWHEEL:
    // The signed delta sits in the high word; -240 gives -2 * 3, moving FTop down six rows, while
    // a partial delta of 60 truncates to no scroll.
    ScrollTo(FScrollX, FTop - int16_t(HIWORD(Message.WParam)) / WHEEL_DELTA * WheelLines);
    return true;
  case WM_VSCROLL: OnScroll(SB_VERT, Message.WParam); return true;
  case WM_HSCROLL: OnScroll(SB_HORZ, Message.WParam); return true;
  case TVM_GETITEMRECT: {
    // The caller stores the item handle in the first bytes of the rectangle, so it is copied out
    // before the rectangle is overwritten.
    auto* R = reinterpret_cast<TRect*>(Message.LParam);
    if (!R) return true;
    HTREEITEM Id = 0;
    std::memcpy(&Id, R, sizeof(HTREEITEM));
    TTreeNode* Node = FTree.Items()->GetNodeFromId(Id);
    if (!Node || !Node->IsVisible()) return true;
    // WParam nonzero asks for the label only, zero for the whole line; both are in client
    // coordinates, so a row outside the window gets a rectangle outside it too.
    const int Row = RowOf(Node);
    *R = Message.WParam ? TextRect(Node, Row) : LineRect(Row);
    Message.Result = 1;
    return true;
  }
  case TVM_GETCOUNT: Message.Result = FTree.Items()->Count(); return true;
  case TVM_GETINDENT: Message.Result = FTree.FIndent; return true;
  case TVM_SETINDENT:
    FTree.FIndent = int(Message.WParam);
    LayoutChanged();
    return true;
  case TVM_GETIMAGELIST:
    // Any list kind other than normal or state yields 0.
    Message.Result = LRESULT(Message.WParam == TVSIL_NORMAL ? FNormalImages : Message.WParam == TVSIL_STATE ? FStateImages : 0);
    return true;
  case TVM_SETIMAGELIST: {
    HIMAGELIST* Slot = Message.WParam == TVSIL_NORMAL ? &FNormalImages : Message.WParam == TVSIL_STATE ? &FStateImages : nullptr;
    if (!Slot) return true;
    // The old list is returned; since image sizes feed the item height and icon offsets, the
    // layout is redone.
    Message.Result = LRESULT(*Slot);
    *Slot = HIMAGELIST(Message.LParam);
    LayoutChanged();
    return true;
  }
  case TVM_GETVISIBLECOUNT: Message.Result = VisibleCount(); return true;
  case TVM_ENSUREVISIBLE: {
    TTreeNode* Node = FTree.Items()->GetNodeFromId(HTREEITEM(Message.LParam));
    if (Node) EnsureVisible(Node);
    // 1 when the id named a node, 0 otherwise.
    Message.Result = Node != nullptr;
    return true;
  }
  case TVM_GETITEMHEIGHT:
    // Metrics are computed lazily, so a query may be the first thing to need them.
    if (FMetricsStale) UpdateMetrics();
    Message.Result = FItemHeight;
    return true;
  case TVM_EDITLABEL:
    // The editor's window handle when editing began, else 0.
    Message.Result = BeginEdit(FTree.Items()->GetNodeFromId(HTREEITEM(Message.LParam))) ? LRESULT(FEditor.Handle()) : 0;
    return true;
  case TVM_ENDEDITLABELNOW:
    // WParam nonzero reaches End as true, the same value used when the edited node is being
    // removed.
    FEditor.End(Message.WParam != 0);
    Message.Result = 1;
    return true;
  default: return false;
  }
}

// ---- What the tree view tells the window ---------------------------------------------------------------

void NativeTreeView::NodeAdded(TTreeNode* Node) {
  // FVisibleCount is kept up to date between rebuilds because UpdateScrollInfo uses it without
  // calling Rows(); the next rebuild replaces it with the exact count.
  if (Node->IsVisible()) ++FVisibleCount;
  FRowsStale = true;
  // During an update only the stale flag is set; SetUpdating(false) applies everything at once.
  if (!FWnd || FUpdating) return;
  UpdateScrolling();
  InvalidateRect(FWnd, nullptr, false);
}

void NativeTreeView::NodeRemoving(TTreeNode* Node) {
  // An edit of this node or any descendant is ended before the node goes, so the edit callback
  // never gets a removed node.
  if (FEditor.Active() && (FEditNode == Node || FEditNode->HasAsParent(Node))) FEditor.End(true);
  // The node's own row and, if expanded, all rows shown under it vanish: an expanded node whose
  // first child is expanded with three children and whose second child is a leaf loses 1 + (1 + 3)
  // + 1 = 6.
  if (Node->IsVisible()) FVisibleCount -= 1 + (Node->Expanded() ? VisibleBelow(Node) : 0);
  FRowsStale = true;
}

void NativeTreeView::StructureChanged() {
  FRowsStale = true;
  if (!FWnd || FUpdating) return;
  UpdateScrolling();
  InvalidateRect(FWnd, nullptr, false);
}

void NativeTreeView::ExpansionChanged(TTreeNode* Node) {
  // Read after the flag changed: expanding adds the rows now shown beneath, collapsing removes the
  // same number.
  if (Node->IsVisible()) FVisibleCount += (Node->Expanded() ? 1 : -1) * VisibleBelow(Node);
  StructureChanged();
}

void NativeTreeView::SelectionChanged(TTreeNode* Old, TTreeNode* New) {
  // The new node is scrolled into view before its rectangle is invalidated, so the rectangle uses
  // the final FTop.
  RedrawNode(Old);
  if (New) EnsureVisible(New);
  RedrawNode(New);
}

void NativeTreeView::RedrawNode(TTreeNode* Node) {
  if (!Node) return;
  // Dropping the cached width makes the next layout measure the text again.
  Node->FTextWidth = -1;
  // With stale rows FRow may be out of date, so no single-row rectangle is computed here.
  if (!FWnd || FUpdating || FRowsStale || !Node->IsVisible()) return;
  const TRect R = LineRect(RowOf(Node));
  InvalidateRect(FWnd, &R, false);
}

void NativeTreeView::LayoutChanged() {
  FMetricsStale = true;
  FRowsStale = true;
  // Every node, shown or not, loses its width, since font or image changes affect all of them.
  for (TTreeNode* N = FTree.Items()->GetFirstNode(); N; N = N->GetNext()) N->FTextWidth = -1;
  if (!FWnd || FUpdating) return;
  UpdateScrolling();
  InvalidateRect(FWnd, nullptr, false);
}

void NativeTreeView::SetUpdating(bool Updating) {
  FUpdating = Updating;
  if (!Updating) StructureChanged();
}

TTreeNode* NativeTreeView::TopNode() {
  const auto& List = Rows();
  // An FTop past the end, as with an empty tree, gives null.
  return FTop < int(List.size()) ? List[size_t(FTop)] : nullptr;
}

void NativeTreeView::SetTopNode(TTreeNode* Node) {
  // Hidden nodes are ignored; ScrollTo clamps, so a node near the end may not land at the very
  // top.
  if (Node && Node->IsVisible()) ScrollTo(FScrollX, RowOf(Node));
}

TTreeNode* NativeTreeView::NodeAt(TPoint P) {
  TTreeNode* Node = nullptr;
  // HitTest fills Node for any point on a row, including the indent and the space right of the
  // label.
  HitTest(P, Node);
  return Node;
}

// ---- Layout ---------------------------------------------------------------------------------------------

void NativeTreeView::Attach(HWND Wnd) {
  FWnd = Wnd;
  // A new window starts with nothing measured and no rows built.
  FMetricsStale = FRowsStale = true;
  UpdateScrolling();
}

void NativeTreeView::Detach() {
  // Clearing FWnd makes every later notification skip window work until the next WM_CREATE.
  FEditor.Discard();
  FEditNode = nullptr;
  FWnd = 0;
}

void NativeTreeView::UpdateMetrics() {
  FMetricsStale = false;
  if (!FMeasure) FMeasure = CreateCompatibleDC(nullptr);
  SelectObject(FMeasure, FTree.Font()->Handle());
  TEXTMETRIC TM;
  GetTextMetrics(FMeasure, TM);
  FTextHeight = TM.tmHeight;
  // Rows fit the text with 3 spare pixels and either image list with 2: a 13-pixel font and
  // 16-pixel normal images with no taller state images give 18.
  FItemHeight = std::max({ TM.tmHeight + 3, ImageSize(FNormalImages).cy + 2, ImageSize(FStateImages).cy + 2 });
}

TRect NativeTreeView::Client() const {
  TRect R;
  if (FWnd) ::GetClientRect(FWnd, &R);
  return R;
}

int NativeTreeView::VisibleCount() {
  if (FMetricsStale) UpdateMetrics();
  // Only whole rows count: a 100-pixel client with 18-pixel rows holds 5.
  return std::max(0, Client().Height() / FItemHeight);
}

const std::vector<TTreeNode*>& NativeTreeView::Rows() {
  if (!FRowsStale) return FRows;
  if (FMetricsStale) UpdateMetrics();
  FRowsStale = false;
  FRows.clear();
  FContentWidth = 0;
  std::vector<TTreeNode*> Pending;
  // Roots go on the stack in reverse so the first root pops first; children are pushed the same
  // way, giving pre-order.
  for (auto It = FTree.Items()->FRoots.rbegin(); It != FTree.Items()->FRoots.rend(); ++It) Pending.push_back(It->get());
  while (!Pending.empty()) {
    TTreeNode* Node = Pending.back();
    Pending.pop_back();
    // Each node caches its row so RowOf is a lookup once the list is built.
    Node->FRow = int(FRows.size());
    FRows.push_back(Node);
    // TextRect subtracts FScrollX, so it is added back to get the unscrolled right edge.
    FContentWidth = std::max(FContentWidth, TextRect(Node, Node->FRow).Right + FScrollX);
    // Children of collapsed nodes are not visited, so their FRow keeps an old value.
    if (Node->FExpanded)
      for (auto It = Node->FChildren.rbegin(); It != Node->FChildren.rend(); ++It) Pending.push_back(It->get());
  }
  FVisibleCount = int(FRows.size());
  return FRows;
}

int NativeTreeView::RowOf(const TTreeNode* Node) {
  // The node must be shown, or the returned FRow is left over from an earlier rebuild.
  Rows();
  return Node->FRow;
}

int NativeTreeView::VisibleBelow(const TTreeNode* Node) {
  int N = 0;
  // The recursion goes as deep as the tree and ignores the given node's own expanded flag.
  for (const auto& Child : Node->FChildren) N += 1 + (Child->FExpanded ? VisibleBelow(Child.get()) : 0);
  return N;
}

// With ShowRoot, roots get a column for their button and lines; without it a root starts at column
// 0 and gets no button.
int NativeTreeView::LevelOffset(const TTreeNode* Node) const { return Node->Level() + (FTree.ShowRoot() ? 1 : 0); }

int NativeTreeView::TextWidth(TTreeNode* Node) {
  if (Node->FTextWidth < 0) {
    if (FMetricsStale) UpdateMetrics();
    TSize Size;
    // Measured with the tree font in the measuring DC, not in the DC being painted.
    GetTextExtentPoint32(FMeasure, Node->Text(), Size);
    Node->FTextWidth = Size.cx;
  }
  return Node->FTextWidth;
}

// The whole line is not scrolled sideways; every part of it is.
TRect NativeTreeView::LineRect(int Row) const {
  // Rows above FTop get negative tops.
  const int Top = (Row - FTop) * FItemHeight;
  return { 0, Top, Client().Width(), Top + FItemHeight };
}

TRect NativeTreeView::ButtonRect(const TTreeNode* Node, int Row) const {
  // The button takes the column just before the node's content: with indent 19 and ShowRoot, a
  // level-1 node has offset 2, column 1, and spans x 19 to 38 before scrolling.
  const int Column = LevelOffset(Node) - 1;
  // An empty rectangle here is what callers test with Width() to skip buttons and lines.
  if (Column < 0) return {};
  const int Indent = FTree.FIndent, Top = (Row - FTop) * FItemHeight;
  return { Column * Indent - FScrollX, Top, (Column + 1) * Indent - FScrollX, Top + FItemHeight };
}

TRect NativeTreeView::StateIconRect(const TTreeNode* Node, int Row) const {
  const int Left = LevelOffset(Node) * FTree.FIndent - FScrollX, Top = (Row - FTop) * FItemHeight;
  return { Left, Top, Left + ImageSize(FStateImages).cx, Top + FItemHeight };
}

TRect NativeTreeView::IconRect(const TTreeNode* Node, int Row) const {
  const TRect State = StateIconRect(Node, Row);
  return { State.Right, State.Top, State.Right + ImageSize(FNormalImages).cx, State.Bottom };
}

TRect NativeTreeView::TextRect(TTreeNode* Node, int Row) {
  const TRect Icon = IconRect(Node, Row);
  // The one-pixel gap follows an icon only when the icon has width.
  const int Left = Icon.Right + (Icon.Width() ? 1 : 0);
  // Four pixels of padding around the label; PaintRow draws the text 2 pixels in.
  return { Left, Icon.Top, Left + TextWidth(Node) + 4, Icon.Bottom };
}

NativeTreeView::HitPart NativeTreeView::HitTest(TPoint P, TTreeNode*& Node) {
  Node = nullptr;
  if (FMetricsStale) UpdateMetrics();
  const auto& List = Rows();
  if (P.Y < 0 || P.X < 0 || P.X >= Client().Width()) return HitPart::Nowhere;
  // Example: FTop 10, y 40 and 18-pixel rows give row 12.
  const int Row = FTop + P.Y / FItemHeight;
  if (Row >= int(List.size())) return HitPart::Nowhere;
  Node = List[size_t(Row)];
  // Checked from the label leftwards, so where rectangles touch the label wins.
  if (TextRect(Node, Row).Contains(P)) return HitPart::Label;
  if (IconRect(Node, Row).Contains(P)) return HitPart::Icon;
  if (StateIconRect(Node, Row).Contains(P)) return HitPart::StateIcon;
  if (FTree.ShowButtons() && Node->HasChildren() && ButtonRect(Node, Row).Contains(P)) return HitPart::Button;
  // Left of the state icon is indent, including the button column when buttons are hidden; the
  // rest is right of the label.
  return P.X < StateIconRect(Node, Row).Left ? HitPart::Indent : HitPart::Right;
}

// ---- Scrolling ------------------------------------------------------------------------------------------

void NativeTreeView::UpdateScrolling() {
  // Showing or hiding a bar resizes the client and sends WM_SIZE, which calls back here; the depth
  // cap stops that from recursing without end.
  if (!FWnd || FLayoutDepth > 2) return;
  ++FLayoutDepth;
  const TRect Before = Client();
  UpdateScrollInfo();
  // A bar that appeared or went changes the page size and may change whether the other bar is
  // needed, so one more pass follows.
  if (Client() != Before) UpdateScrollInfo();
  --FLayoutDepth;
}

void NativeTreeView::UpdateScrollInfo() {
  if (FMetricsStale) UpdateMetrics();
  const int Page = VisibleCount(), Width = Client().Width();
  // FTop is clamped so the last page is full: 50 rows with 10 per page allow at most 40.
  FTop = std::clamp(FTop, 0, std::max(0, FVisibleCount - std::max(Page, 1)));
  FScrollX = std::clamp(FScrollX, 0, std::max(0, FContentWidth - Width));
  // The range ends at count - 1 and the page is the rows that fit, so the thumb spans the shown
  // part.
  PublishScrollState(FWnd, SB_VERT, 0, std::max(FVisibleCount - 1, 0), Page, FTop);
  PublishScrollState(FWnd, SB_HORZ, 0, std::max(FContentWidth - 1, 0), Width, FScrollX);
}

void NativeTreeView::ScrollTo(int X, int Top) {
  if (!FWnd) return;
  const int OldX = FScrollX, OldTop = FTop;
  FScrollX = X;
  FTop = Top;
  UpdateScrolling();
  // Clamping may bring back the old position, in which case nothing is redrawn.
  if (FScrollX == OldX && FTop == OldTop) return;
  // The editor sits in client coordinates, so it is ended whenever the contents move.
  FEditor.End(false);
  InvalidateRect(FWnd, nullptr, false);
}

// Vertical steps are rows, horizontal ones a step of the font's height; the thumb positions are full
// 32-bit ones when the caller set them in the scroll information first.
void NativeTreeView::OnScroll(int Bar, WPARAM WParam) {
  SCROLLINFO Info;
  Info.fMask = SIF_ALL;
  if (!FWnd || !GetScrollInfo(FWnd, Bar, &Info)) return;
  // A 16-pixel font makes each sideways line step 16 pixels.
  const int Line = Bar == SB_VERT ? 1 : std::max(FTextHeight, 1);
  const std::optional<int> Pos = RequestedScrollPosition(FWnd, Bar, WParam, Info, Bar == SB_VERT ? FTop : FScrollX, Line);
  // An empty request leaves the view as it is.
  if (!Pos) return;
  if (Bar == SB_VERT)
    ScrollTo(FScrollX, *Pos);
  else
    ScrollTo(*Pos, FTop);
}

void NativeTreeView::EnsureVisible(TTreeNode* Node) {
  // The id is taken before expanding, since ExpandNode calls into the tree, which may delete Node.
  const HTREEITEM Id = Node->ItemId();
  std::vector<TTreeNode*> Ancestors;
  for (TTreeNode* P = Node->Parent(); P; P = P->Parent()) Ancestors.push_back(P);
  for (auto It = Ancestors.rbegin(); It != Ancestors.rend(); ++It)
    if (!(*It)->Expanded() && !FTree.ExpandNode(*It, true)) return;
  // The node is looked up again because the expansions above ran the tree's handlers.
  if (!FWnd || FTree.Items()->GetNodeFromId(Id) != Node || !Node->IsVisible()) return;
  const int Row = RowOf(Node), Page = std::max(VisibleCount(), 1);
  // A row above the view goes to the top; one below goes to the bottom: FTop 5, page 10 and row 20
  // give a new top of 11.
  if (Row < FTop)
    ScrollTo(FScrollX, Row);
  else if (Row >= FTop + Page)
    ScrollTo(FScrollX, Row - Page + 1);
}

// ---- Painting -------------------------------------------------------------------------------------------

void NativeTreeView::Paint(HDC DC) {
  if (FMetricsStale) UpdateMetrics();
  TRect Clip;
  GetClipBox(DC, &Clip);
  const int Count = int(Rows().size());
  // Only rows touching the clip box are painted: clip top 40 with 18-pixel rows starts 2 rows
  // below FTop, and Last rounds up.
  const int First = FTop + std::max(0, Clip.Top / FItemHeight);
  const int Last = std::min(Count - 1, FTop + (Clip.Bottom + FItemHeight - 1) / FItemHeight);
  FTree.FCanvas->PaintOn(DC, [&] {
    // The size is checked each row because custom-draw and image handlers can change the tree.
    for (int Row = First; Row <= Last && Row < int(Rows().size()); ++Row) PaintRow(DC, Row);
  });
  const TRect C = Client();
  // Fills below the last painted row; with no rows Last is -1, and the fill starts at the client's
  // top.
  PaintFill(DC, { C.Left, std::max((std::max(Last, First - 1) + 1 - FTop) * FItemHeight, 0), C.Right, C.Bottom }, FTree.Color());
}

// A custom-draw handler that declines the default drawing gets the row to itself: nothing of it is
// painted here.
void NativeTreeView::PaintRow(HDC DC, int Row) {
  TTreeNode* Node = FRows[size_t(Row)];
  // The id lets later steps notice that a handler deleted the node.
  const HTREEITEM Id = Node->ItemId();
  const bool Selected = FTree.Selected() == Node, Focused = GetFocus() == FWnd;
  TCustomDrawState State;
  if (Selected) State.Include(cdsSelected);
  if (Selected && Focused) State.Include(cdsFocused);
  TCanvas* Canvas = FTree.Canvas();
  Canvas->Brush()->SetColor(FTree.Color());
  Canvas->Font()->Assign(FTree.Font());
  bool PaintImages = true;
  // Whatever the handler does to the DC's state is undone before the default drawing.
  const int Saved = SaveDC(DC);
  const bool DefaultDraw = FTree.CustomDrawItem(Node, State, cdPrePaint, PaintImages);
  Canvas->Refresh();
  RestoreDC(DC, Saved);
  // A rebuild or deletion during the handler means the row index no longer matches this node.
  if (!DefaultDraw || FRowsStale || FTree.Items()->GetNodeFromId(Id) != Node) return;
  // Colours are read after the handler so it can set them through the canvas.
  const TColor Back = Canvas->Brush()->Color(), Text = Canvas->Font()->Color();
  PaintFill(DC, LineRect(Row), Back);
  if (FTree.ShowLines()) PaintLines(DC, Node, Row);
  if (FTree.ShowButtons() && Node->HasChildren()) {
    const TRect B = ButtonRect(Node, Row);
    if (B.Width()) PaintButton(DC, B, Node->Expanded());
  }
  if (PaintImages) {
    if (FStateImages && Node->StateIndex() >= 0) {
      const TRect R = StateIconRect(Node, Row);
      ImageList_DrawEx(FStateImages, Node->StateIndex(), DC, R.Left, R.Top + (R.Height() - ImageSize(FStateImages).cy) / 2,
                       0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
    }
    if (FNormalImages) {
      // These let the tree's handlers set the node's indices, which are read from the node
      // afterwards.
      if (Selected)
        FTree.GetSelectedIndex(Node);
      else
        FTree.GetImageIndex(Node);
      if (FTree.Items()->GetNodeFromId(Id) != Node) return;
      const int Image = Selected ? Node->SelectedIndex() : Node->ImageIndex();
      const TRect R = IconRect(Node, Row);
      // Out-of-range indices are skipped rather than drawn.
      if (Image >= 0 && Image < ImageList_GetImageCount(FNormalImages))
        ImageList_DrawEx(FNormalImages, Image, DC, R.Left, R.Top + (R.Height() - ImageSize(FNormalImages).cy) / 2, 0, 0,
                         CLR_NONE, CLR_NONE, ILD_NORMAL);
    }
  }
  const TRect T = TextRect(Node, Row);
  // Without focus the selection shows in button face, or not at all when HideSelection is set.
  const bool ShowSelected = Selected && (Focused || !FTree.HideSelection());
  if (ShowSelected) PaintFill(DC, T, Focused ? clHighlight : clBtnFace);
  SelectObject(DC, FTree.Font()->Handle());
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, ColorToRGB(ShowSelected ? (Focused ? clHighlightText : clWindowText) : Text));
  TRect TextArea { T.Left + 2, T.Top, T.Right, T.Bottom };
  DrawText(DC, Node->Text(), TextArea, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  if (Selected && Focused) {
    SetTextColor(DC, ColorToRGB(clWindowText));
    DrawFocusRect(DC, T);
  }
}

// A dotted connector from the button's centre to the icon, the node's own vertical line up to its
// predecessor and down to its next sibling, and the lines of the ancestors that have siblings below.
void NativeTreeView::PaintLines(HDC DC, TTreeNode* Node, int Row) {
  // No button column means no lines, as for roots without ShowRoot.
  const TRect B = ButtonRect(Node, Row);
  if (!B.Width()) return;
  const TColor Color = clBtnShadow;
  const int X = B.Left + B.Width() / 2, Y = B.Top + B.Height() / 2;
  Dotted(DC, X, Y, StateIconRect(Node, Row).Left, Y, Color);
  // The first root has neither a previous sibling nor a parent, so nothing is drawn upward from
  // it.
  if (Node->GetPrevSibling() || Node->Parent()) Dotted(DC, X, B.Top, X, Y, Color);
  if (Node->GetNextSibling()) Dotted(DC, X, Y, X, B.Bottom, Color);
  for (TTreeNode* P = Node->Parent(); P; P = P->Parent()) {
    const TRect PB = ButtonRect(P, Row);
    // Each ancestor with a sibling below passes its vertical line through this row in its own
    // button column.
    if (PB.Width() && P->GetNextSibling()) Dotted(DC, PB.Left + PB.Width() / 2, B.Top, PB.Left + PB.Width() / 2, B.Bottom, Color);
  }
}

void NativeTreeView::PaintButton(HDC DC, const TRect& R, bool Expanded) {
  const int X = R.Left + R.Width() / 2, Y = R.Top + R.Height() / 2;
  // A 9-pixel box centred on the column's midpoint spans X - 4 to X + 5.
  const TRect Box = Bounds(X - ButtonSize / 2, Y - ButtonSize / 2, ButtonSize, ButtonSize);
  PaintFill(DC, Box, clWindow);
  HBRUSH Frame = CreateSolidBrush(ColorToRGB(clBtnShadow));
  FrameRect(DC, Box, Frame);
  DeleteObject(Frame);
  // A 5-pixel minus sign; a collapsed node adds the vertical bar to make a plus.
  PaintLine(DC, X - 2, Y, X + 3, Y, clWindowText);
  if (!Expanded) PaintLine(DC, X, Y - 2, X, Y + 3, clWindowText);
}

// ---- Input ----------------------------------------------------------------------------------------------

void NativeTreeView::MouseDown(TPoint P, bool Right, bool Double) {
  if (!FWnd) return;
  // Any click ends an edit in progress before the click is handled.
  FEditor.End(false);
  if (GetFocus() != FWnd) SetFocus(FWnd);
  TTreeNode* Node = nullptr;
  const HitPart Part = HitTest(P, Node);
  if (!Node) return;
  // The indent and the space right of the label are not the item.
  const bool OnItem = Part == HitPart::Label || Part == HitPart::Icon || Part == HitPart::StateIcon;
  if (Right) {
    if (OnItem && FTree.RightClickSelect()) FTree.Select(Node);
    return;
  }
  if (Part == HitPart::Button) {
    FTree.ExpandNode(Node, !Node->Expanded());
    return;
  }
  if (!OnItem) return;
  const HTREEITEM Id = Node->ItemId();
  FTree.Select(Node);
  // The double-click toggles only if the node survived Select's handlers.
  if (Double && FTree.Items()->GetNodeFromId(Id) == Node) FTree.ExpandNode(Node, !Node->Expanded());
}

void NativeTreeView::KeyDown(WPARAM Key) {
  const auto& List = Rows();
  if (List.empty()) return;
  TTreeNode* Current = FTree.Selected();
  // With no shown selection Row is -1, so Up, Down and Page Down all land on row 0.
  const int Row = Current && Current->IsVisible() ? RowOf(Current) : -1;
  const int Last = int(List.size()) - 1, Page = std::max(VisibleCount(), 1);
  int Target = -1;
  switch (Key) {
  case VK_UP: Target = std::max(Row - 1, 0); break;
  case VK_DOWN: Target = std::min(Row + 1, Last); break;
  case VK_HOME: Target = 0; break;
  case VK_END: Target = Last; break;
  case VK_PRIOR: Target = std::max(Row - (Page - 1), 0); break;
  // Example: row 3 with 10 rows per page moves to row 12.
  case VK_NEXT: Target = std::min(std::max(Row, 0) + Page - 1, Last); break;
  case VK_LEFT:
    if (!Current) return;
    if (Current->Expanded())
      FTree.ExpandNode(Current, false);
    else if (Current->Parent())
      FTree.Select(Current->Parent());
    return;
  case VK_RIGHT:
    if (!Current) return;
    if (!Current->Expanded() && Current->HasChildren())
      FTree.ExpandNode(Current, true);
    else if (Current->Expanded() && Current->GetFirstChild())
      FTree.Select(Current->GetFirstChild());
    return;
  case VK_ADD:
  case VK_SUBTRACT:
    if (Current) FTree.ExpandNode(Current, Key == VK_ADD);
    return;
  default: return;
  }
  // Target is already in range; the clamp keeps the index inside the list.
  FTree.Select(Rows()[size_t(std::clamp(Target, 0, int(Rows().size()) - 1))]);
}

// Typing selects the next row whose text starts with what was typed (letters without case), wrapping.
void NativeTreeView::CharTyped(char32_t Char) {
  const auto& List = Rows();
  if (!TypesAhead(Char) || List.empty()) return;
  const DWORD Now = GetTickCount();
  // Unsigned subtraction keeps the pause right across a tick-count wrap.
  if (Now - FSearchTime > SearchPause) FSearch.clear();
  FSearchTime = Now;
  FSearch += CodePointToUtf8(Char);
  const int Count = int(List.size());
  const int Current = FTree.Selected() && FTree.Selected()->IsVisible() ? RowOf(FTree.Selected()) : -1;
  // One character starts at the next row, so repeating a letter cycles through matches; longer
  // text starts at the current row so it stays while it still matches.
  const int Start = CodePointCount(FSearch) == 1 ? (Current + 1) % Count : std::max(Current, 0);
  for (int N = 0; N < Count; ++N) {
    TTreeNode* Node = Rows()[size_t((Start + N) % Count)];
    if (StartsWithText(Node->Text(), FSearch)) {
      FTree.Select(Node);
      return;
    }
  }
}

// The editor lies over the node's text, wide enough to type into.
bool NativeTreeView::BeginEdit(TTreeNode* Node) {
  if (!FWnd || !Node) return false;
  FEditor.End(false);
  const HTREEITEM Id = Node->ItemId();
  if (FTree.Items()->GetNodeFromId(Id) != Node || !FTree.CanEdit(Node) || FTree.Items()->GetNodeFromId(Id) != Node)
    return false;
  EnsureVisible(Node);
  if (!Node->IsVisible()) return false;
  TRect R = TextRect(Node, RowOf(Node));
  // At least 8 font heights wide, else one height past the text: a 16-pixel font gives the larger
  // of Right + 16 and Left + 128.
  R.Right = std::max(R.Right + FTextHeight, R.Left + 8 * FTextHeight);
  R.Bottom = std::max(R.Bottom, R.Top + FTextHeight + 6);
  FEditNode = Node;
  FEditor.Begin(&FTree, R, Node->Text(), [this](const String* Text) {
    // The node is cleared before Edit is called, so a second call of this callback does nothing.
    TTreeNode* Edited = FEditNode;
    FEditNode = nullptr;
    if (Edited) FTree.Edit(Edited, Text);
  });
  return true;
}
