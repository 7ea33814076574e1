/*
 * Drives the window of a TCustomListView: Handle routes the window's messages to layout,
 * scrolling, painting, mouse and keyboard input, type-ahead search and label editing, and the list
 * calls back through CountChanged, RedrawItem, LayoutChanged, ItemInserted and ItemDeleted. Items
 * are placed by arithmetic in four styles (report, list, small icons, large icons), using
 * measurements held in FMetrics and measured again only when FMetricsStale is set. FTop means a
 * different unit per style: the top row in report view, the first shown column in list view, and a
 * pixel offset in the icon views; FScrollX is a pixel offset. Nothing is laid out or painted
 * between WM_CREATE (Attach) and WM_NCDESTROY (Detach) only, and nothing is redrawn while
 * FUpdating holds, until SetUpdating(false) lays out again.
 */
#include "platform/ui/toolkit/NativeListView.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/ImageListCalls.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/toolkit/NativeHeader.h"
#include "platform/ui/winsys/ScrollBars.h"
#include "platform/ui/toolkit/TCustomListView.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/toolkit/ViewSupport.h"
#include "platform/ui/toolkit/ViewScrolling.h"
#include "platform/ui/winsys/VirtualKeys.h"

namespace {

/// The check box and the room it takes in front of the icon.
constexpr int CheckBoxSize = 13;
// The check box is centred in this room: (18 - 13) / 2 = 2 pixels from its left edge, so the icon
// starts 18 pixels further right when check boxes are on.
constexpr int StateWidth = 18;
/// Inset of the caption column's content and of the text in the other cells.
constexpr int ColumnInset = 4;
// Sub-item text is inset by this on both sides, so a column narrower than 12 pixels gets no text
// at all (PaintReportRow skips it).
constexpr int CellPadding = 6;
/// Rows (or columns in list view) one notch of the wheel scrolls.
constexpr int WheelLines = 3;
/// Type-ahead starts again after this pause (milliseconds).
constexpr DWORD SearchPause = 1000;
/// Room of an icon when there is no image list.
constexpr int DefaultIcon = 32;

}  // namespace

// Only the list is kept here; there is no window, header or metrics until Attach runs on
// WM_CREATE.
NativeListView::NativeListView(TCustomListView& List) : FList(List) {}

NativeListView::~NativeListView() = default;

// ---- Messages ------------------------------------------------------------------------------------------

bool NativeListView::Handle(TMessage& Message) {
  // Cases that do not set Result return 0, e.g. LVM_GETIMAGELIST for an unknown list kind or
  // LVM_GETITEMRECT with a bad index.
  Message.Result = 0;
  switch (Message.Msg) {
  // The window handle is taken on creation and dropped on WM_NCDESTROY; both return false and so
  // do not claim the message.
  case WM_CREATE: Attach(FList.FHandle); return false;
  case WM_NCDESTROY: Detach(); return false;
  case WM_SIZE: Relayout(); return false;
  // Row, header and cell sizes depend on the font, so metrics are measured again and the header
  // gets the same font before the layout is redone.
  case WM_SETFONT:
    FMetricsStale = true;
    if (FHeader && FHeader->Handle()) SendMessage(FHeader->Handle(), WM_SETFONT, Message.WParam, Message.LParam);
    LayoutChanged();
    return true;
  case WM_PAINT: {
    // A paint before Attach draws nothing here and is left to other handling.
    if (!FWnd) return false;
    PaintMessage(FWnd, Message.WParam, [this](HDC DC) { Paint(DC); });
    return true;
  }
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Selection colours and the focus rectangle depend on focus (see PaintReportRow), so the whole
    // client area is repainted.
    if (FWnd) InvalidateRect(FWnd, nullptr, true);
    return false;
  case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; return true;
  case WM_KEYDOWN: KeyDown(Message.WParam); return true;
  case WM_CHAR: CharTyped(char32_t(Message.WParam)); return true;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONDBLCLK: MouseDown(LParamToPoint(Message.LParam), Message.WParam, false); return true;
  case WM_RBUTTONDOWN: MouseDown(LParamToPoint(Message.LParam), Message.WParam, true); return true;
  case WM_MOUSEWHEEL: {
    // The wheel delta is negated so a forward turn scrolls up; whole notches only: +240 gives -2,
    // so report view moves 6 rows up, while +60 rounds to 0 and does nothing.
    const int Notches = -int16_t(HIWORD(Message.WParam)) / WHEEL_DELTA;
    if (FList.ViewStyle() == vsList)
      ScrollLines(SB_HORZ, Notches);
    else
      ScrollLines(SB_VERT, Notches * WheelLines);
    return true;
  }
  case WM_VSCROLL: OnScroll(SB_VERT, Message.WParam); return true;
  case WM_HSCROLL: OnScroll(SB_HORZ, Message.WParam); return true;
  // The reply is the list kept for that kind, or 0 for any other kind.
  case LVM_GETIMAGELIST:
    Message.Result = LRESULT(Message.WParam == LVSIL_NORMAL  ? FNormalImages
                             : Message.WParam == LVSIL_SMALL ? FSmallImages
                             : Message.WParam == LVSIL_STATE ? FStateImages
                                                             : 0);
    return true;
  // Returns the previous list of that kind; an unknown kind changes nothing. Row heights and cells
  // derive from image sizes, so metrics are marked stale.
  case LVM_SETIMAGELIST: {
    HIMAGELIST* Slot = Message.WParam == LVSIL_NORMAL  ? &FNormalImages
                       : Message.WParam == LVSIL_SMALL ? &FSmallImages
                       : Message.WParam == LVSIL_STATE ? &FStateImages
                                                       : nullptr;
    if (!Slot) return true;
    Message.Result = LRESULT(*Slot);
    *Slot = HIMAGELIST(Message.LParam);
    FMetricsStale = true;
    LayoutChanged();
    return true;
  }
  case LVM_GETITEMCOUNT: Message.Result = FList.ItemCount(); return true;
  // LParam points to a rectangle whose Left carries the part code in and which receives the part
  // out; Result becomes 1 only when the code and the index are both in range.
  case LVM_GETITEMRECT: {
    auto* R = reinterpret_cast<TRect*>(Message.LParam);
    const int Index = int(Message.WParam);
    if (!R || Index < 0 || Index >= FList.ItemCount() || R->Left < LVIR_BOUNDS || R->Left > LVIR_SELECTBOUNDS)
      return true;
    *R = ItemPart(Index, R->Left);
    Message.Result = 1;
    return true;
  }
  case LVM_ENSUREVISIBLE:
    EnsureVisible(int(Message.WParam), Message.LParam != 0);
    Message.Result = 1;
    return true;
  case LVM_SCROLL:
    ScrollBy(int(intptr_t(Message.WParam)), int(Message.LParam));
    Message.Result = 1;
    return true;
  // In list view all columns share one width, so the index is not looked at.
  case LVM_GETCOLUMNWIDTH: {
    const int Index = int(Message.WParam);
    if (FMetricsStale) UpdateMetrics();
    if (FList.ViewStyle() == vsList)
      Message.Result = FMetrics.ListColumnWidth;
    else if (FList.ViewStyle() == vsReport && Index >= 0 && Index < FList.Columns()->Count())
      Message.Result = FList.Column(Index)->Width();
    return true;
  }
  case LVM_SETCOLUMNWIDTH: {
    const int Index = int(Message.WParam);
    // A list view width below 1 becomes 1, so the width set here always takes the place of the
    // computed one (UpdateMetrics uses it only when above 0) and divisions by it never meet zero.
    if (FList.ViewStyle() == vsList) {
      FListColumnWidth = std::max(int(Message.LParam), 1);
      FMetricsStale = true;
      LayoutChanged();
      Message.Result = 1;
    } else if (Index >= 0 && Index < FList.Columns()->Count()) {
      FList.Column(Index)->SetWidth(int(Message.LParam));
      Message.Result = 1;
    }
    return true;
  }
  case LVM_GETHEADER: Message.Result = LRESULT(FHeader ? FHeader->Handle() : 0); return true;
  case LVM_GETTOPINDEX:
    // Report view's FTop is the top row itself; list view's FTop counts columns, so its first item
    // is FTop times the rows per column (FTop 3 with 10 rows gives 30); the icon views answer 0.
    Message.Result = FList.ViewStyle() == vsReport ? FTop : FList.ViewStyle() == vsList ? FTop * RowsPerColumn() : 0;
    return true;
  case LVM_GETCOUNTPERPAGE: Message.Result = CountPerPage(); return true;
  case LVM_GETSELECTEDCOUNT: Message.Result = FList.SelCount(); return true;
  // The reply is the editor's handle when an edit began, else 0.
  case LVM_EDITLABEL: Message.Result = BeginEdit(int(Message.WParam)) ? LRESULT(FEditor.Handle()) : 0; return true;
  case LVM_GETEDITCONTROL: Message.Result = LRESULT(FEditor.Handle()); return true;
  case LVM_CANCELEDITLABEL: EndEdit(true); return true;
  default: return false;
  }
}

// ---- What the list view tells the window ---------------------------------------------------------------

// The items from From on moved or are new: the scroll state follows, and what shows from the first
// of them down is painted again (nothing when they all lie below the client area).
void NativeListView::CountChanged(int From) {
  // While updating, SetUpdating(false) later lays out and repaints everything, so nothing is done
  // now.
  if (!FWnd || FUpdating) return;
  if (FMetricsStale) UpdateMetrics();
  const int OldTop = FTop, OldX = FScrollX;
  UpdateScrolling();
  // When scrolling moved, the change starts at or before the first item, or items flow in columns
  // or cells (every later item moves), the whole client area is repainted.
  if (FTop != OldTop || FScrollX != OldX || From <= 0 || FList.ViewStyle() != vsReport) {
    if (FScrollX != OldX) PlaceHeader();
    InvalidateRect(FWnd, nullptr, true);
    return;
  }
  const TRect C = Client();
  // Only rows from From down are repainted; e.g. area top 20, FTop 10, From 15 and row height 18
  // give 20 + 5 * 18 = 110 down to the bottom. An item above the view is clamped to the area's
  // top.
  const TRect R { C.Left, std::max(ItemBounds(From).Top, ItemArea().Top), C.Right, C.Bottom };
  if (R.Top < R.Bottom) InvalidateRect(FWnd, &R, true);
}

// Rows that do not show cost nothing, so filling a long list stays cheap.
void NativeListView::RedrawItem(int Index) {
  if (!FWnd || FUpdating || Index < 0 || Index >= FList.ItemCount()) return;
  if (FMetricsStale) UpdateMetrics();
  if (FList.ViewStyle() == vsReport) {
    // Shown rows run from FTop to FTop + FShownRows (one past the full page, for a row shown in
    // part); rows whose top falls below the area are also left out.
    if (Index < FTop || Index > FTop + FShownRows) return;
    const TRect Area = ItemArea();
    const int Top = Area.Top + (Index - FTop) * FMetrics.ItemHeight;
    const TRect Row { Area.Left, Top, Area.Right, Top + FMetrics.ItemHeight };
    if (Top < Area.Bottom) InvalidateRect(FWnd, &Row, true);
    return;
  }
  // Other styles compare the item's cell with the client area and skip it when they do not
  // overlap.
  const TRect R = ItemBounds(Index);
  const TRect Visible = Client();
  if (R.Bottom <= Visible.Top || R.Top >= Visible.Bottom || R.Right <= Visible.Left || R.Left >= Visible.Right) return;
  InvalidateRect(FWnd, &R, true);
}

void NativeListView::LayoutChanged() {
  // Set before the early return, so the next measurement recomputes even when the window does not
  // exist yet or an update is in progress.
  FMetricsStale = true;
  if (!FWnd || FUpdating) return;
  // Report view needs the header window; it is created here when the style switched to report.
  if (FList.ViewStyle() == vsReport) EnsureHeader();
  Relayout();
  // Column widths or order may have changed, so the header is repainted too.
  if (FHeader && FHeader->Handle()) InvalidateRect(FHeader->Handle(), nullptr, false);
}

void NativeListView::SetUpdating(bool Updating) {
  // Ending an update catches up on all layout and painting skipped while it lasted.
  FUpdating = Updating;
  if (!Updating) LayoutChanged();
}

// ---- Window ---------------------------------------------------------------------------------------------

void NativeListView::Attach(HWND Wnd) {
  FWnd = Wnd;
  FMetricsStale = true;
  // Report view gets its header at once, before the first layout places it.
  if (FList.ViewStyle() == vsReport) EnsureHeader();
  Relayout();
}

void NativeListView::Detach() {
  // The editor and the header are torn down while FWnd still names the window they belong to;
  // clearing FWnd then makes every later call return early.
  FEditor.Discard();
  FHeader.reset();
  FWnd = 0;
}

void NativeListView::EnsureHeader() {
  // A header whose window was destroyed is dropped and made again for the current window.
  if (FWnd && (!FHeader || !FHeader->Handle())) {
    FHeader.reset();
    FHeader = std::make_unique<NativeHeader>(FList, *this, FWnd);
  }
}

// ---- Layout ---------------------------------------------------------------------------------------------

void NativeListView::UpdateMetrics() {
  FMetricsStale = false;
  // Text sizes come from a memory DC with the list's font selected; no window DC is needed.
  const HDC DC = CreateCompatibleDC(nullptr);
  SelectObject(DC, FList.Font()->Handle());
  TEXTMETRIC TM;
  GetTextMetrics(DC, TM);
  DeleteDC(DC);
  const TSize Small = ImageSize(FSmallImages), Large = ImageSize(FNormalImages);
  FMetrics.TextHeight = TM.tmHeight;
  // E.g. font height 16 gives 20, 16-pixel small icons 18 and check boxes 17, so rows are 20 high;
  // report view with grid lines adds 1 for the line drawn at each row's top.
  FMetrics.ItemHeight = std::max({ TM.tmHeight + 4, Small.cy + 2, FList.Checkboxes() ? CheckBoxSize + 4 : 0 });
  if (FList.GridLines() && FList.ViewStyle() == vsReport) ++FMetrics.ItemHeight;
  FMetrics.HeaderHeight = TM.tmHeight + 8;
  const int IconW = Large.cx ? Large.cx : DefaultIcon, IconH = Large.cy ? Large.cy : DefaultIcon;
  // Large icon cells: e.g. a 32-pixel icon and font height 16 give max(75, 75) = 75 wide and 32 +
  // 32 + 12 = 76 high, room for two lines of caption.
  FMetrics.IconCell = { std::max(IconW + 43, 75), IconH + 2 * TM.tmHeight + 12 };
  // Unless LVM_SETCOLUMNWIDTH set one, a list column holds about 16 average characters plus the
  // small icon and 8 pixels: average width 7 and 16-pixel icons give 136.
  FMetrics.ListColumnWidth =
      FListColumnWidth > 0 ? FListColumnWidth : 16 * std::max(TM.tmAveCharWidth, 1) + Small.cx + 8;
  FMetrics.TotalColumnWidth = 0;
  // The sum covers every column, in whatever order they are shown.
  for (int I = 0; I < FList.Columns()->Count(); ++I) FMetrics.TotalColumnWidth += FList.Column(I)->Width();
}

TRect NativeListView::Client() const {
  TRect R;
  if (FWnd) ::GetClientRect(FWnd, &R);
  return R;
}

int NativeListView::HeaderHeight() {
  if (FMetricsStale) UpdateMetrics();
  return FMetrics.HeaderHeight;
}

TRect NativeListView::ItemArea() {
  TRect R = Client();
  // Report view keeps the header's height above the rows; the top is clamped so the area never
  // turns inside out in a very short window.
  if (FList.ViewStyle() == vsReport && FList.ShowColumnHeaders()) R.Top = std::min(R.Bottom, R.Top + HeaderHeight());
  return R;
}

int NativeListView::TotalColumnWidth() {
  if (FMetricsStale) UpdateMetrics();
  return FMetrics.TotalColumnWidth;
}

// Columns are summed in display order (FColumnOrder) up to Index; an index not in that order gets
// the width of all of them.
int NativeListView::ColumnLeft(int Index) const {
  int Left = 0;
  for (int Column : FList.FColumnOrder) {
    if (Column == Index) break;
    Left += FList.Column(Column)->Width();
  }
  return Left;
}

// In the header's own coordinates, which start at 0 and do not scroll; PlaceHeader shifts the
// whole header window instead.
TRect NativeListView::HeaderItemRect(int Index) {
  if (Index < 0 || Index >= FList.Columns()->Count()) return {};
  const int Left = ColumnLeft(Index);
  return { Left, 0, Left + FList.Column(Index)->Width(), HeaderHeight() };
}

// At least 1, so the divisions and modulos by it in ItemBounds and ContentSize are safe; e.g. a
// 200-pixel area with 20-pixel rows holds 10.
int NativeListView::RowsPerColumn() {
  if (FMetricsStale) UpdateMetrics();
  return std::max(1, ItemArea().Height() / FMetrics.ItemHeight);
}

// Large icons use icon cells, small icons list-width cells; at least 1 per row however narrow the
// window.
int NativeListView::ItemsPerRow() {
  if (FMetricsStale) UpdateMetrics();
  const int Cell = FList.ViewStyle() == vsIcon ? FMetrics.IconCell.cx : FMetrics.ListColumnWidth;
  return std::max(1, Client().Width() / Cell);
}

// Report view counts only rows shown in full; list view multiplies rows by fully shown columns;
// the icon views have no page and answer the whole count.
int NativeListView::CountPerPage() {
  if (FMetricsStale) UpdateMetrics();
  switch (FList.ViewStyle()) {
  case vsReport: return std::max(0, ItemArea().Height() / FMetrics.ItemHeight);
  case vsList: return RowsPerColumn() * std::max(1, Client().Width() / FMetrics.ListColumnWidth);
  default: return FList.ItemCount();
  }
}

// Client coordinates of an item's whole cell, derived from its index alone; nothing is stored per
// item.
TRect NativeListView::ItemBounds(int Index) {
  if (FMetricsStale) UpdateMetrics();
  const int H = FMetrics.ItemHeight;
  switch (FList.ViewStyle()) {
  case vsReport: {
    // E.g. area top 20, FTop 10, row height 18: item 12 starts at 20 + 2 * 18 = 56; the row spans
    // every column, shifted left by FScrollX.
    const int Top = ItemArea().Top + (Index - FTop) * H;
    return { -FScrollX, Top, TotalColumnWidth() - FScrollX, Top + H };
  }
  case vsList: {
    const int Rows = RowsPerColumn(), W = FMetrics.ListColumnWidth;
    // Items fill columns top to bottom; with 10 rows, width 136 and FTop 2, item 37 lies in column
    // 3, shown second (X 136), row 7. List view has no header, so Y starts at 0.
    const int X = (Index / Rows - FTop) * W, Y = (Index % Rows) * H;
    return { X, Y, X + W, Y + H };
  }
  case vsSmallIcon: {
    const int PerRow = ItemsPerRow(), W = FMetrics.ListColumnWidth;
    // Small icons fill rows left to right; FTop here is a pixel offset, subtracted like FScrollX.
    const int X = (Index % PerRow) * W - FScrollX, Y = (Index / PerRow) * H - FTop;
    return { X, Y, X + W, Y + H };
  }
  case vsIcon: {
    const int PerRow = ItemsPerRow();
    const TSize Cell = FMetrics.IconCell;
    const int X = (Index % PerRow) * Cell.cx - FScrollX, Y = (Index / PerRow) * Cell.cy - FTop;
    return { X, Y, X + Cell.cx, Y + Cell.cy };
  }
  }
  return {};
}

TRect NativeListView::CheckBoxRect(int Index) {
  const TRect Icon = ItemPart(Index, LVIR_ICON);
  // Large icons carry the box at the icon's lower left, just outside it; other styles centre it in
  // the StateWidth room before the icon.
  if (FList.ViewStyle() == vsIcon)
    return Bounds(Icon.Left - CheckBoxSize - 1, Icon.Bottom - CheckBoxSize - 1, CheckBoxSize, CheckBoxSize);
  const int X = Icon.Left - StateWidth + (StateWidth - CheckBoxSize) / 2;
  return Bounds(X, Icon.Top + (Icon.Height() - CheckBoxSize) / 2, CheckBoxSize, CheckBoxSize);
}

// Report, list and small icons: check box, icon, label left to right; large icons: the icon centred
// above its label.
TRect NativeListView::ItemPart(int Index, int Code) {
  // Parts are measured from ItemBounds, so they follow scrolling like the item.
  const TRect B = ItemBounds(Index);
  if (Code == LVIR_BOUNDS) return B;
  TRect Icon, Label;
  if (FList.ViewStyle() == vsIcon) {
    const TSize Size = ImageSize(FNormalImages);
    // Without a normal image list the icon keeps the default room, so the label still starts below
    // an empty square.
    const int W = Size.cx ? Size.cx : DefaultIcon, H = Size.cy ? Size.cy : DefaultIcon;
    Icon = Bounds(B.Left + (B.Width() - W) / 2, B.Top + 2, W, H);
    Label = { B.Left + 2, Icon.Bottom + 2, B.Right - 2, B.Bottom - 2 };
  } else {
    int Left = B.Left, Right = B.Right;
    if (FList.ViewStyle() == vsReport) {
      // With no columns there is no caption cell: only the select bounds are the whole row, every
      // other part is an empty rectangle at its left edge.
      if (FList.Columns()->Count() == 0) return Code == LVIR_SELECTBOUNDS ? B : TRect { B.Left, B.Top, B.Left, B.Bottom };
      // The caption column (0) may be shown anywhere in the column order, so its left comes from
      // ColumnLeft.
      Left = ColumnLeft(0) - FScrollX;
      Right = Left + FList.Column(0)->Width();
    }
    // The icon follows the inset and, with check boxes, the room for the box.
    const int X = Left + (FList.ViewStyle() == vsReport ? ColumnInset : 2) + (FList.Checkboxes() ? StateWidth : 0);
    const int W = ImageSize(FSmallImages).cx;
    // Both edges are clamped to the column's right, so a narrow caption column squeezes icon and
    // label to nothing instead of spilling into the next column.
    Icon = { std::min(X, Right), B.Top, std::min(X + W, Right), B.Bottom };
    // The 2-pixel gap is kept only when there is an icon.
    Label = { std::min(Icon.Right + (W ? 2 : 0), Right), B.Top, Right, B.Bottom };
  }
  switch (Code) {
  case LVIR_ICON: return Icon;
  case LVIR_LABEL: return Label;
  default:
    // Row select makes the whole row selectable; otherwise select bounds are the union of icon and
    // label.
    if (FList.ViewStyle() == vsReport && FList.RowSelect()) return B;
    return { std::min(Icon.Left, Label.Left), std::min(Icon.Top, Label.Top), Label.Right, std::max(Icon.Bottom, Label.Bottom) };
  }
}

int NativeListView::ItemAt(TPoint P) { return ItemAtPoint(P, true); }

// The index is computed from the point by the same arithmetic as ItemBounds, then checked against
// the item's cell. With OnlyParts, a point in the cell but away from the icon, label and check box
// hits nothing, unless report view selects whole rows.
int NativeListView::ItemAtPoint(TPoint P, bool OnlyParts) {
  if (FMetricsStale) UpdateMetrics();
  const int Count = FList.ItemCount();
  int Index = -1;
  switch (FList.ViewStyle()) {
  case vsReport: {
    const TRect Area = ItemArea();
    if (P.Y < Area.Top) return -1;
    // Points above the rows, e.g. on the header, were rejected just before.
    Index = FTop + (P.Y - Area.Top) / FMetrics.ItemHeight;
    break;
  }
  case vsList: {
    // Division rounds toward zero, so a point a few pixels left of 0 would land in column FTop;
    // the P.X test below rejects it.
    const int Col = P.X / FMetrics.ListColumnWidth + FTop, Row = P.Y / FMetrics.ItemHeight;
    if (P.X < 0 || Row >= RowsPerColumn()) return -1;
    Index = Col * RowsPerColumn() + Row;
    break;
  }
  default: {
    const TSize Cell = FList.ViewStyle() == vsIcon ? FMetrics.IconCell : TSize { FMetrics.ListColumnWidth, FMetrics.ItemHeight };
    // Icon views work in content coordinates, undoing the scroll offsets; a point past the last
    // cell of a row hits nothing instead of wrapping to the next row.
    const int X = P.X + FScrollX, Y = P.Y + FTop;
    if (X < 0 || Y < 0 || X / Cell.cx >= ItemsPerRow()) return -1;
    Index = (Y / Cell.cy) * ItemsPerRow() + X / Cell.cx;
  }
  }
  // Also rejects the empty cells after the last item and the gap below the last row.
  if (Index < 0 || Index >= Count || !ItemBounds(Index).Contains(P)) return -1;
  if (!OnlyParts || (FList.ViewStyle() == vsReport && FList.RowSelect())) return Index;
  const bool OnCheck = FList.Checkboxes() && CheckBoxRect(Index).Contains(P);
  return OnCheck || ItemPart(Index, LVIR_SELECTBOUNDS).Contains(P) ? Index : -1;
}

// Pixel size of all items laid out: report view is all columns wide; list view is as high as its
// rows and as wide as its columns, e.g. 25 items in 10 rows make 3 columns; icon views have one
// row of cells wide, e.g. 25 items at 4 per row make 4 cells by 7 rows.
TSize NativeListView::ContentSize() {
  if (FMetricsStale) UpdateMetrics();
  const int Count = FList.ItemCount();
  switch (FList.ViewStyle()) {
  case vsReport: return { TotalColumnWidth(), Count * FMetrics.ItemHeight };
  case vsList: {
    const int Rows = RowsPerColumn();
    return { (Count + Rows - 1) / Rows * FMetrics.ListColumnWidth, Rows * FMetrics.ItemHeight };
  }
  default: {
    const int PerRow = ItemsPerRow();
    const TSize Cell = FList.ViewStyle() == vsIcon ? FMetrics.IconCell : TSize { FMetrics.ListColumnWidth, FMetrics.ItemHeight };
    const int Rows = (Count + PerRow - 1) / PerRow;
    return { std::min(Count, PerRow) * Cell.cx, Rows * Cell.cy };
  }
  }
}

// Scroll positions are clamped to what the content allows, the scroll information published, and the
// header placed. Showing or hiding a bar resizes the client area, which lays out again (bounded).
void NativeListView::Relayout() {
  // Changing the scroll bars resizes the client area, whose WM_SIZE calls Relayout again; the
  // depth limit stops this after three nested levels.
  if (!FWnd || FLayoutDepth > 2) return;
  ++FLayoutDepth;
  if (FMetricsStale) UpdateMetrics();
  UpdateScrolling();
  PlaceHeader();
  InvalidateRect(FWnd, nullptr, true);
  --FLayoutDepth;
}

// A bar that comes or goes changes the client area while the state is published; the state is then
// published again for the area as it is now.
void NativeListView::UpdateScrolling() {
  const TRect Before = Client();
  UpdateScrollInfo();
  // A second pass is needed only when a bar came or went, since pages and clamping depend on the
  // client size.
  if (Client() != Before) UpdateScrollInfo();
}

void NativeListView::UpdateScrollInfo() {
  const TSize Content = ContentSize();
  const TRect C = Client();
  switch (FList.ViewStyle()) {
  // The vertical bar counts rows, not pixels, matching FTop.
  case vsReport: {
    const int Count = FList.ItemCount(), Page = CountPerPage();
    FShownRows = Page + 1;
    // FTop stops where the last page is still full: 50 items with a page of 10 let FTop go from 0
    // to 40.
    FTop = std::clamp(FTop, 0, std::max(0, Count - std::max(Page, 1)));
    FScrollX = std::clamp(FScrollX, 0, std::max(0, Content.cx - C.Width()));
    PublishScrollState(FWnd, SB_VERT, 0, std::max(Count - 1, 0), Page, FTop);
    PublishScrollState(FWnd, SB_HORZ, 0, std::max(Content.cx - 1, 0), C.Width(), FScrollX);
    break;
  }
  case vsList: {
    // Columns are rounded up: 25 items in 10 rows make 3; with 2 columns a page FTop goes from 0
    // to 1.
    const int Columns = (FList.ItemCount() + RowsPerColumn() - 1) / RowsPerColumn();
    const int Page = std::max(1, C.Width() / FMetrics.ListColumnWidth);
    FTop = std::clamp(FTop, 0, std::max(0, Columns - Page));
    FScrollX = 0;
    // List view never scrolls vertically, so the vertical bar gets an empty range.
    PublishScrollState(FWnd, SB_VERT, 0, 0, 0, 0);
    PublishScrollState(FWnd, SB_HORZ, 0, std::max(Columns - 1, 0), Page, FTop);
    break;
  }
  default:
    // Icon views scroll by pixels both ways.
    FTop = std::clamp(FTop, 0, std::max(0, Content.cy - C.Height()));
    FScrollX = std::clamp(FScrollX, 0, std::max(0, Content.cx - C.Width()));
    PublishScrollState(FWnd, SB_VERT, 0, std::max(Content.cy - 1, 0), C.Height(), FTop);
    PublishScrollState(FWnd, SB_HORZ, 0, std::max(Content.cx - 1, 0), C.Width(), FScrollX);
  }
}

void NativeListView::PlaceHeader() {
  if (!FHeader || !FHeader->Handle()) return;
  const bool Show = FList.ViewStyle() == vsReport && FList.ShowColumnHeaders();
  const TRect C = Client();
  // The header moves left with the horizontal scroll and grows by as much, so its right edge stays
  // at the client area's right; it is hidden outside report view or when column headers are off.
  SetWindowPos(FHeader->Handle(), 0, -FScrollX, 0, C.Width() + FScrollX, HeaderHeight(),
               SWP_NOZORDER | SWP_NOACTIVATE | (Show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---- Scrolling ------------------------------------------------------------------------------------------

void NativeListView::ScrollTo(int X, int Y) {
  // Takes positions in the units of the current style and lets UpdateScrolling clamp them; when
  // clamping leaves both as they were nothing is repainted.
  if (!FWnd) return;
  const int OldX = FScrollX, OldTop = FTop;
  FScrollX = X;
  FTop = Y;
  UpdateScrolling();
  if (FScrollX == OldX && FTop == OldTop) return;
  // An open editor would not move with its item, so the edit ends (keeping its text) before
  // anything moves.
  EndEdit(false);
  if (FScrollX != OldX) PlaceHeader();
  InvalidateRect(FWnd, nullptr, true);
}

// Report view: vertical lines are rows, horizontal ones a step of the font's height; list view: columns;
// icon views: half an item.
void NativeListView::ScrollLines(int Bar, int Lines) {
  if (FMetricsStale) UpdateMetrics();
  const TViewStyle Style = FList.ViewStyle();
  if (Bar == SB_VERT) {
    // Report rows, half a large icon cell, or one small item's height; list view ignores vertical
    // lines since it cannot scroll that way.
    const int Step = Style == vsReport ? 1 : Style == vsIcon ? FMetrics.IconCell.cy / 2 : FMetrics.ItemHeight;
    if (Style != vsList) ScrollTo(FScrollX, FTop + Lines * Step);
  } else if (Style == vsList) {
    // List view scrolls horizontally by whole columns.
    ScrollTo(0, FTop + Lines);
  } else {
    ScrollTo(FScrollX + Lines * std::max(FMetrics.TextHeight, 1), FTop);
  }
}

void NativeListView::OnScroll(int Bar, WPARAM WParam) {
  SCROLLINFO Info;
  // SIF_ALL asks for range, page, position and track position, which RequestedScrollPosition
  // needs.
  Info.fMask = SIF_ALL;
  if (!FWnd || !GetScrollInfo(FWnd, Bar, &Info)) return;
  // A line is a row, a column or a step of the font's height, which ScrollLines knows.
  if (LOWORD(WParam) == SB_LINEUP || LOWORD(WParam) == SB_LINEDOWN)
    return ScrollLines(Bar, LOWORD(WParam) == SB_LINEUP ? -1 : 1);
  // The position comes in the bar's units, which UpdateScrollInfo made the same as FTop or
  // FScrollX of the style.
  const std::optional<int> Pos = RequestedScrollPosition(FWnd, Bar, WParam, Info, Info.nPos, 0);
  if (!Pos) return;
  if (Bar == SB_VERT)
    ScrollTo(FScrollX, *Pos);
  else if (FList.ViewStyle() == vsList)
    ScrollTo(0, *Pos);
  else
    ScrollTo(*Pos, FTop);
}

void NativeListView::ScrollBy(int DX, int DY) {
  if (FMetricsStale) UpdateMetrics();
  switch (FList.ViewStyle()) {
  // LVM_SCROLL gives pixels; report rows take the vertical amount in whole rows, so less than one
  // row does nothing (DY 30 with 20-pixel rows moves 1).
  case vsReport: ScrollTo(FScrollX + DX, FTop + DY / FMetrics.ItemHeight); break;
  // List view turns the horizontal amount into whole columns and ignores the vertical one.
  case vsList: ScrollTo(0, FTop + DX / FMetrics.ListColumnWidth); break;
  default: ScrollTo(FScrollX + DX, FTop + DY);
  }
}

void NativeListView::EnsureVisible(int Index, bool PartialOK) {
  if (!FWnd || Index < 0 || Index >= FList.ItemCount()) return;
  switch (FList.ViewStyle()) {
  case vsReport: {
    const int Page = std::max(CountPerPage(), 1);
    // The item just below the last full row counts as shown when partial showing is allowed and
    // some of it does show: a 190-pixel area with 20-pixel rows holds 9 full rows and 10 pixels of
    // the next.
    const bool Partly = PartialOK && Index == FTop + Page && ItemArea().Height() % FMetrics.ItemHeight;
    // Above the view the item becomes the top row; below it, the bottom full row.
    if (Index < FTop)
      ScrollTo(FScrollX, Index);
    else if (Index >= FTop + Page && !Partly)
      ScrollTo(FScrollX, Index - Page + 1);
    break;
  }
  case vsList: {
    // List view brings the item's whole column into view, scrolling no further than needed.
    const int Column = Index / RowsPerColumn(), Page = std::max(1, Client().Width() / FMetrics.ListColumnWidth);
    if (Column < FTop)
      ScrollTo(0, Column);
    else if (Column >= FTop + Page)
      ScrollTo(0, Column - Page + 1);
    break;
  }
  default: {
    const TRect B = ItemBounds(Index), C = Client();
    int Y = FTop;
    // Icon views scroll vertically only; an item below the view scrolls up by its overshoot but
    // never so far that its own top leaves the client top, which matters for items taller than the
    // window.
    if (B.Top < C.Top)
      Y += B.Top - C.Top;
    else if (B.Bottom > C.Bottom)
      Y += std::min(B.Bottom - C.Bottom, B.Top - C.Top);
    ScrollTo(FScrollX, Y);
  }
  }
}

// ---- Painting -------------------------------------------------------------------------------------------

bool NativeListView::ShowsSelection() const { return !FList.HideSelection() || GetFocus() == FWnd; }

// Whatever the list invalidates is erased to its background first (WM_ERASEBKGND), so an item that a
// custom-draw handler paints only in part, or skips, never shows what was there before. Painted here,
// each item covers its own cell (or row) whole, and what no item covers is painted afterwards; through
// WM_PAINT with a DC (nothing erased) a skipped item keeps the pixels it had.
void NativeListView::Paint(HDC DC) {
  if (FMetricsStale) UpdateMetrics();
  TRect Clip;
  GetClipBox(DC, &Clip);
  // Starts as the whole clip box; each painted item's rectangle is cut out of it, and what remains
  // is filled with the background afterwards.
  const HRGN Rest = CreateRectRgnIndirect(Clip);
  const int Count = FList.ItemCount();
  int First = 0, Last = Count - 1;
  switch (FList.ViewStyle()) {
  case vsReport: {
    const int Top = ItemArea().Top;
    // E.g. area top 20, rows 20 high, clip 50 to 130 and FTop 5 give rows 6 to 11, the last
    // rounded up so a row cut by the clip bottom is painted.
    First = FTop + std::max(0, (Clip.Top - Top) / FMetrics.ItemHeight);
    Last = FTop + (Clip.Bottom - Top + FMetrics.ItemHeight - 1) / FMetrics.ItemHeight;
    break;
  }
  case vsList: {
    const int Rows = RowsPerColumn();
    // List view turns the clip's left and right into columns and those into item indexes,
    // including the whole last column.
    First = (FTop + std::max(0, Clip.Left / FMetrics.ListColumnWidth)) * Rows;
    Last = (FTop + (Clip.Right + FMetrics.ListColumnWidth - 1) / FMetrics.ListColumnWidth) * Rows;
    break;
  }
  default: {
    const int PerRow = ItemsPerRow();
    const int CellH = FList.ViewStyle() == vsIcon ? FMetrics.IconCell.cy : FMetrics.ItemHeight;
    // Icon views work in content pixels, so FTop is added to the clip before dividing by the cell
    // height; Last may pass the count, which the loop checks.
    First = std::max(0, (FTop + Clip.Top) / CellH) * PerRow;
    Last = ((FTop + Clip.Bottom) / CellH + 1) * PerRow;
  }
  }
  FList.FCanvas->PaintOn(DC, [&] {
    // The count is read again on every pass, since custom-draw handlers run for each item may
    // change the list.
    for (int I = std::max(First, 0); I <= Last && I < FList.ItemCount(); ++I) {
      TRect R = ItemBounds(I);
      // Report rows are widened to the clip so the row's own fill, which runs the full client
      // width, counts as painted.
      if (FList.ViewStyle() == vsReport) R = { Clip.Left, R.Top, Clip.Right, R.Bottom };
      if (!Clip.Intersects(R)) continue;
      PaintItem(DC, I);
      const HRGN Done = CreateRectRgnIndirect(R);
      CombineRgn(Rest, Rest, Done, RGN_DIFF);
      DeleteObject(Done);
    }
  });
  HBRUSH Back = CreateSolidBrush(ColorToRGB(FList.Color()));
  FillRgn(DC, Rest, Back);
  DeleteObject(Back);
  DeleteObject(Rest);
  // Grid lines go on below the last item down to the clip bottom, so empty rows still show the
  // grid.
  if (FList.ViewStyle() == vsReport && FList.GridLines()) {
    const TRect Area = ItemArea();
    PaintGridLines(DC, Area.Top + (std::min(Count, Last + 1) - FTop) * FMetrics.ItemHeight, Clip.Bottom);
  }
}

void NativeListView::PaintItem(HDC DC, int Index) {
  // The item is fetched with text and image before the custom-draw handler sees it.
  TListItem* Item = FList.FetchItem(Index, { irText, irImage });
  const bool Selected = FList.IsItemSelected(Index);
  const bool HasFocus = GetFocus() == FWnd;
  TCustomDrawState State;
  if (Selected) State.Include(cdsSelected);
  if (FList.FFocusIndex == Index && HasFocus) State.Include(cdsFocused);
  if (FList.IsItemChecked(Index)) State.Include(cdsChecked);
  TCanvas* Canvas = FList.Canvas();
  // The handler may change the brush and font colours; whatever they hold afterwards become the
  // item's background and text colours below.
  Canvas->Brush()->SetColor(FList.Color());
  Canvas->Font()->Assign(FList.Font());
  // DC changes the handler makes are undone, so they do not reach the default drawing or later
  // items.
  const int Saved = SaveDC(DC);
  const bool DefaultDraw = FList.CustomDrawItem(Item, State, cdPrePaint);
  Canvas->Refresh();
  RestoreDC(DC, Saved);
  // The handler returns false to skip the default drawing; an index its changes left past the end
  // draws nothing.
  if (!DefaultDraw || Index >= FList.ItemCount()) return;
  // Fetched again after the handler: always for ordinary lists, and for owner-data lists when the
  // item object no longer holds this index.
  if (!FList.OwnerData() || Item->Index() != Index) Item = FList.FetchItem(Index, { irText, irImage });
  const TColor Back = Canvas->Brush()->Color(), Text = Canvas->Font()->Color();
  SelectObject(DC, FList.Font()->Handle());
  SetBkMode(DC, TRANSPARENT);
  if (FList.ViewStyle() == vsReport)
    PaintReportRow(DC, Index, Item, Selected, Back, Text);
  else
    PaintIconItem(DC, Index, Item, Selected, Back, Text);
}

void NativeListView::PaintReportRow(HDC DC, int Index, TListItem* Item, bool Selected, TColor Back, TColor Text) {
  const TRect B = ItemBounds(Index), C = Client();
  const bool Grid = FList.GridLines();
  // With grid lines the row's first pixel line is left for the line PaintGridLines draws there.
  const int Top = B.Top + (Grid ? 1 : 0);
  PaintFill(DC, { C.Left, Top, C.Right, B.Bottom }, Back);
  const bool Focused = GetFocus() == FWnd;
  const bool ShowSelected = Selected && ShowsSelection();
  // Without focus a selection shows in button-face colour with plain text.
  const TColor SelectBack = Focused ? clHighlight : clBtnFace, SelectText = Focused ? clHighlightText : clWindowText;
  const TRect Label = ItemPart(Index, LVIR_LABEL);
  TRect Selection;
  if (FList.RowSelect()) {
    Selection = { B.Left, Top, B.Right, B.Bottom };
  } else {
    TSize Extent;
    GetTextExtentPoint32(DC, Item->Caption(), Extent);
    // Without row select only the caption text plus 6 pixels is highlighted, never past the
    // caption column's label.
    Selection = { Label.Left, Top, std::min(Label.Right, Label.Left + Extent.cx + 6), B.Bottom };
  }
  if (ShowSelected) PaintFill(DC, Selection, SelectBack);
  // Check box and caption belong to the caption column, so with no columns neither is drawn.
  if (FList.Checkboxes() && FList.Columns()->Count()) PaintCheckBox(DC, CheckBoxRect(Index), Item->Checked());
  const TRect Icon = ItemPart(Index, LVIR_ICON);
  if (FSmallImages && Icon.Width())
    DrawImage(DC, FSmallImages, Item->ImageIndex(), Icon.Left, Top + (B.Bottom - Top - ImageSize(FSmallImages).cy) / 2);
  const unsigned Format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  SetTextColor(DC, ColorToRGB(ShowSelected ? SelectText : Text));
  TRect CaptionRect { Label.Left + 3, Top, Label.Right - 3, B.Bottom };
  if (FList.Columns()->Count()) DrawText(DC, Item->Caption(), CaptionRect, Format | DT_LEFT);
  // Without row select the highlight covers only the caption, so sub-item text keeps the normal
  // colour.
  SetTextColor(DC, ColorToRGB(ShowSelected && FList.RowSelect() ? SelectText : Text));
  for (int Column = 1; Column < FList.Columns()->Count(); ++Column) {
    TListColumn* Col = FList.Column(Column);
    const int Left = ColumnLeft(Column) - FScrollX;
    TRect Cell { Left + CellPadding, Top, Left + Col->Width() - CellPadding, B.Bottom };
    // Cells too narrow for their padding, and columns beyond the item's sub-items, are left blank.
    if (Cell.Right <= Cell.Left || Column - 1 >= Item->SubItems()->Count()) continue;
    const int Image = Item->SubItemImages(Column - 1);
    // A sub-item image takes the cell's left and pushes its text right by the image width plus 3.
    if (FSmallImages && Image >= 0) {
      const TSize Size = ImageSize(FSmallImages);
      DrawImage(DC, FSmallImages, Image, Cell.Left, Top + (B.Bottom - Top - Size.cy) / 2);
      Cell.Left += Size.cx + 3;
    }
    const unsigned Align = Col->Alignment() == taRightJustify ? DT_RIGHT : Col->Alignment() == taCenter ? DT_CENTER : DT_LEFT;
    DrawText(DC, Item->SubItems()->Strings(Column - 1), Cell, Format | Align);
  }
  if (Grid) PaintGridLines(DC, B.Top, B.Bottom);
  // The focus rectangle follows the selection's shape, drawn in the window text colour.
  if (FList.FFocusIndex == Index && Focused) {
    SetTextColor(DC, ColorToRGB(clWindowText));
    DrawFocusRect(DC, Selection);
  }
}

// Horizontal lines at the top of every row between Top and Bottom, vertical ones at the right edge of
// every column.
void NativeListView::PaintGridLines(HDC DC, int Top, int Bottom) {
  const TRect C = Client();
  const TColor Color = clBtnFace;
  // Rows are 1-based from the area top: the first line drawn is the first row boundary at or below
  // Top, e.g. area top 20, height 21, Top 50 give (30 + 20) / 21 = 2 rows down, Y 62.
  const int H = FMetrics.ItemHeight, First = ItemArea().Top;
  for (int Y = First + std::max(0, (Top - First + H - 1) / H) * H; Y < Bottom; Y += H) PaintLine(DC, C.Left, Y, C.Right, Y, Color);
  int X = -FScrollX;
  // One vertical line on the last pixel of each column, in display order and scrolled with the
  // rows.
  for (int Column : FList.FColumnOrder) {
    X += FList.Column(Column)->Width();
    PaintLine(DC, X - 1, Top, X - 1, Bottom, Color);
  }
}

void NativeListView::PaintIconItem(HDC DC, int Index, TListItem* Item, bool Selected, TColor Back, TColor Text) {
  const TRect B = ItemBounds(Index);
  PaintFill(DC, B, Back);
  const bool Large = FList.ViewStyle() == vsIcon;
  const HIMAGELIST Images = Large ? FNormalImages : FSmallImages;
  const TRect Icon = ItemPart(Index, LVIR_ICON);
  // The icon is centred vertically in its part, which for small icons is the row's height.
  if (Images) DrawImage(DC, Images, Item->ImageIndex(), Icon.Left, Icon.Top + (Icon.Height() - ImageSize(Images).cy) / 2);
  if (FList.Checkboxes()) PaintCheckBox(DC, CheckBoxRect(Index), Item->Checked());
  const TRect Label = ItemPart(Index, LVIR_LABEL);
  // Only large icons wrap captions, and only when the icon options ask for it; other styles keep
  // one line, centred vertically.
  const bool Wrap = Large && FList.IconOptions()->WrapText();
  const unsigned Format = DT_NOPREFIX | DT_END_ELLIPSIS | (Large ? DT_CENTER : DT_SINGLELINE | DT_VCENTER) | (Wrap ? DT_WORDBREAK : 0);
  TRect Extent { Label.Left + 2, Label.Top, Label.Right - 2, Label.Bottom };
  // DT_CALCRECT only measures: Extent becomes the text's size, nothing is drawn.
  DrawText(DC, Item->Caption(), Extent, Format | DT_CALCRECT);
  TRect Selection;
  if (Large) {
    // Large icons highlight the measured text centred in the label, no wider than the label and no
    // taller than it, with 2 pixels of margin each side.
    const int W = std::min(Extent.Width(), Label.Width() - 4);
    Selection = Bounds(Label.Left + (Label.Width() - W) / 2 - 2, Label.Top, W + 4, std::min(Extent.Height(), Label.Height()) + 2);
  } else {
    // Small icons and list view highlight from the label's left to the text's end plus 4, the full
    // row high.
    Selection = { Label.Left, B.Top, std::min(Label.Right, Label.Left + Extent.Width() + 4), B.Bottom };
  }
  const bool Focused = GetFocus() == FWnd;
  const bool ShowSelected = Selected && ShowsSelection();
  if (ShowSelected) PaintFill(DC, Selection, Focused ? clHighlight : clBtnFace);
  // Selected text without focus uses the window text colour, as the button-face background needs.
  SetTextColor(DC, ColorToRGB(ShowSelected && Focused ? clHighlightText : ShowSelected ? clWindowText : Text));
  TRect TextRect = Large ? TRect { Selection.Left + 2, Selection.Top + 1, Selection.Right - 2, Selection.Bottom }
                         : TRect { Selection.Left + 2, B.Top, Label.Right, B.Bottom };
  DrawText(DC, Item->Caption(), TextRect, Format);
  if (FList.FFocusIndex == Index && Focused) {
    SetTextColor(DC, ColorToRGB(clWindowText));
    DrawFocusRect(DC, Selection);
  }
}

// A white box framed in shadow colour; an unchecked box stops there.
void NativeListView::PaintCheckBox(HDC DC, const TRect& R, bool Checked) {
  PaintFill(DC, R, clWindow);
  HBRUSH Frame = CreateSolidBrush(ColorToRGB(clBtnShadow));
  FrameRect(DC, R, Frame);
  DeleteObject(Frame);
  if (!Checked) return;
  // A tick three pixels thick from the left middle down to the bottom third and up to the top right.
  const TColor Ink = ColorToRGB(clWindowText);
  // Each pass draws both strokes one pixel lower, giving them their three-pixel thickness.
  const int X = R.Left + 3, Y = R.Top + 5;
  for (int I = 0; I < 3; ++I) {
    PaintLine(DC, X, Y + I, X + 2, Y + 2 + I, Ink);
    PaintLine(DC, X + 2, Y + 2 + I, X + 7, Y - 3 + I, Ink);
  }
}

void NativeListView::DrawImage(HDC DC, HIMAGELIST List, int Index, int X, int Y) {
  // A negative or too large image index draws nothing, so items without an image need no checks
  // elsewhere.
  if (List && Index >= 0 && Index < ImageList_GetImageCount(List))
    ImageList_DrawEx(List, Index, DC, X, Y, 0, 0, CLR_NONE, CLR_NONE, ILD_NORMAL);
}

// ---- Input ----------------------------------------------------------------------------------------------

void NativeListView::MouseDown(TPoint P, WPARAM Keys, bool Right) {
  // Both single and double left clicks come here; an edit in progress ends, keeping its text, and
  // the list takes the focus.
  if (!FWnd) return;
  EndEdit(false);
  if (GetFocus() != FWnd) SetFocus(FWnd);
  const int Index = ItemAtPoint(P, true);
  if (Index < 0) {
    // A click on no item clears the selection unless Shift or Ctrl is held, which keeps it.
    if (!(Keys & (MK_SHIFT | MK_CONTROL))) FList.SelectOnly(-1, false);
    return;
  }
  if (Right) {
    // A right click on a selected item keeps the whole selection for a context menu; on another
    // item it selects only that one.
    if (!FList.IsItemSelected(Index)) FList.SelectOnly(Index, true);
    FList.SetFocusIndex(Index);
    return;
  }
  // A click on the check box toggles it and leaves selection and focus as they are.
  if (FList.Checkboxes() && CheckBoxRect(Index).Contains(P)) {
    FList.ToggleChecked(Index);
    return;
  }
  const bool Multi = FList.MultiSelect();
  if (Multi && (Keys & MK_SHIFT)) {
    // Shift extends from the anchor, which stays where it was so further Shift clicks pivot on it.
    FList.SelectRange(FList.FAnchorIndex >= 0 ? FList.FAnchorIndex : Index, Index);
    FList.SetFocusIndex(Index);
  } else if (Multi && (Keys & MK_CONTROL)) {
    // Ctrl toggles one item and moves the anchor to it.
    FList.SetItemState(Index, !FList.IsItemSelected(Index), true);
    FList.FAnchorIndex = Index;
  } else {
    FList.SelectOnly(Index, true);
    FList.FAnchorIndex = Index;
  }
  // Partial showing is allowed, so clicking a row cut by the bottom edge does not scroll.
  EnsureVisible(Index, true);
}

// The item a navigation key moves to from Index; Home and End go to the ends whatever the focus,
// and any other key with nothing focused goes to the first item.
int NativeListView::NeighbourOf(int Index, WPARAM Key) {
  const int Count = FList.ItemCount(), Last = Count - 1;
  const TViewStyle Style = FList.ViewStyle();
  const int Page = std::max(CountPerPage(), 1);
  const int Across = Style == vsList ? RowsPerColumn() : ItemsPerRow();
  if (Key == VK_HOME) return 0;
  if (Key == VK_END) return Last;
  if (Index < 0) return 0;
  int Step = 0;
  switch (Style) {
  case vsReport:
    if (Key == VK_UP) Step = -1;
    if (Key == VK_DOWN) Step = 1;
    // Page Up moves to the top row, or, when already there, a page up less one: FTop 10, page 10,
    // focus 10 goes to 1.
    if (Key == VK_PRIOR) return std::max(0, Index == FTop ? Index - (Page - 1) : FTop);
    // Page Down moves to the bottom full row, or a page down from it: FTop 10, page 10, focus 15
    // goes to 19, and 19 goes to 28, never past the last item.
    if (Key == VK_NEXT) return std::min(Last, Index == FTop + Page - 1 ? Index + Page - 1 : FTop + Page - 1);
    break;
  case vsList:
    if (Key == VK_UP) Step = -1;
    if (Key == VK_DOWN) Step = 1;
    // In list view Left and Right, and the page keys, step a whole column of RowsPerColumn items.
    if (Key == VK_LEFT || Key == VK_PRIOR) Step = -Across;
    if (Key == VK_RIGHT || Key == VK_NEXT) Step = Across;
    break;
  default:
    if (Key == VK_LEFT) Step = -1;
    if (Key == VK_RIGHT) Step = 1;
    // In the icon views Up and Down, and the page keys, step a whole row of ItemsPerRow items.
    if (Key == VK_UP || Key == VK_PRIOR) Step = -Across;
    if (Key == VK_DOWN || Key == VK_NEXT) Step = Across;
  }
  const int Target = Index + Step;
  // A step past either end stops at the first or last item in list view; other styles stay on the
  // current item.
  return Target < 0 || Target > Last ? (Step < 0 ? (Style == vsList ? 0 : Index) : (Style == vsList ? Last : Index)) : Target;
}

void NativeListView::MoveFocus(int Index, bool Shift, bool Ctrl) {
  if (Index < 0 || Index >= FList.ItemCount()) return;
  // Shift selects from the anchor to the new item; Ctrl moves only the focus, leaving the
  // selection for Space to toggle.
  if (FList.MultiSelect() && Shift) {
    FList.SelectRange(FList.FAnchorIndex >= 0 ? FList.FAnchorIndex : Index, Index);
    FList.SetFocusIndex(Index);
  } else if (FList.MultiSelect() && Ctrl) {
    FList.SetFocusIndex(Index);
  } else {
    FList.SelectOnly(Index, true);
    FList.FAnchorIndex = Index;
  }
  EnsureVisible(Index, false);
}

void NativeListView::KeyDown(WPARAM Key) {
  if (FList.ItemCount() == 0) return;
  // A negative key state means the key is held down.
  const bool Shift = GetKeyState(VK_SHIFT) < 0, Ctrl = GetKeyState(VK_CONTROL) < 0;
  const int Focus = FList.FFocusIndex;
  switch (Key) {
  case VK_LEFT:
  case VK_RIGHT:
    // Report view rows have nothing left or right, so these keys scroll horizontally.
    if (FList.ViewStyle() == vsReport) {
      ScrollLines(SB_HORZ, Key == VK_LEFT ? -1 : 1);
      return;
    }
    [[fallthrough]];
  case VK_UP:
  case VK_DOWN:
  case VK_PRIOR:
  case VK_NEXT:
  case VK_HOME:
  case VK_END: MoveFocus(NeighbourOf(Focus, Key), Shift, Ctrl); return;
  case VK_SPACE:
    if (Focus < 0) return;
    // With check boxes Space toggles the focused item's box; otherwise only Ctrl+Space in
    // multi-select lists toggles its selection.
    if (FList.Checkboxes())
      FList.ToggleChecked(Focus);
    else if (Ctrl && FList.MultiSelect())
      FList.SetItemState(Focus, !FList.IsItemSelected(Focus), true);
    return;
  default: return;
  }
}

// Typing finds the next item whose caption starts with what was typed (letters without case), from the
// focused item on and wrapping; owner-data lists search through OwnerDataFind.
void NativeListView::CharTyped(char32_t Char) {
  const int Count = FList.ItemCount();
  if (!TypesAhead(Char) || Count == 0) return;
  const DWORD Now = GetTickCount();
  // The tick count is unsigned, so the difference stays right when it wraps.
  if (Now - FSearchTime > SearchPause) FSearch.clear();
  FSearchTime = Now;
  FSearch += CodePointToUtf8(Char);
  const int Focus = std::max(FList.FFocusIndex, 0);
  // A first character searches from the item after the focus, so typing the same letter again
  // moves on; longer text searches from the focus, which the earlier match set, so "ab" refines
  // "a" in place.
  const int Start = CodePointCount(FSearch) == 1 ? (Focus + 1) % Count : Focus;
  int Found = -1;
  if (FList.OwnerData()) {
    Found = FList.OwnerDataFind(ifPartialString, FSearch, {}, nullptr, Start, sdAll, true);
  } else {
    for (int N = 0; N < Count && Found < 0; ++N) {
      const int I = (Start + N) % Count;
      // The search wraps around through all items once and stops at the first match.
      if (StartsWithText(FList.Items()->Item(I)->Caption(), FSearch)) Found = I;
    }
  }
  // An owner-data answer outside the list is ignored.
  if (Found >= 0 && Found < Count) MoveFocus(Found, false, false);
}

// ---- Editing --------------------------------------------------------------------------------------------

// The editor lies over the caption's label, at least one line of the font high.
bool NativeListView::BeginEdit(int Index) {
  if (!FWnd || Index < 0 || Index >= FList.ItemCount()) return false;
  EndEdit(false);  // whose handlers, like OnEditing's, may change the list
  // CanEdit may run handlers that change the list, so the index is checked against the count
  // again.
  if (Index >= FList.ItemCount() || !FList.CanEdit(FList.FetchItem(Index, { irText }))) return false;
  if (Index >= FList.ItemCount()) return false;
  EnsureVisible(Index, false);
  TRect R = ItemPart(Index, LVIR_LABEL);
  // The editor is at least one line of the font plus 6 high; large icon labels, which may be
  // taller, get exactly that.
  R.Bottom = std::max(R.Bottom, R.Top + FMetrics.TextHeight + 6);
  if (FList.ViewStyle() == vsIcon) R.Bottom = R.Top + FMetrics.TextHeight + 6;
  // Set before the editor starts; ItemInserted and ItemDeleted keep it on the same item while the
  // edit lasts.
  FEditIndex = Index;
  // When editing ends the text, or null, goes to FList.Edit with the index the edit now refers to,
  // and FEditIndex is cleared first.
  FEditor.Begin(&FList, R, FList.FetchItem(Index, { irText })->Caption(), [this](const String* Text) {
    const int Edited = FEditIndex;
    FEditIndex = -1;
    FList.Edit(Edited, Text);
  });
  return true;
}

void NativeListView::ItemInserted(int Index) {
  // An insertion at or before the edited item moves it down one.
  if (Editing() && FEditIndex >= Index) ++FEditIndex;
  CountChanged(Index);
}

void NativeListView::ItemDeleted(int Index) {
  // A deletion before the edited item moves it up one; deleting the edited item itself leaves the
  // index unchanged.
  if (Editing() && FEditIndex > Index) --FEditIndex;
  CountChanged(Index);
}
