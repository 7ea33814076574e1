/*
 * Wraps an owner-drawn TskListBox, created as a child in the constructor, in a skinned frame, and
 * forwards most list properties and events to it. CalcRects lays the inner list and the optional
 * scroll bars out inside the frame. In the built-in look that frame is a thin border plus an
 * optional caption; with a skin it is the skin's client rectangle stretched to the window size.
 * UpDateScrollBar reads the inner list's native scroll ranges and creates or frees skinned
 * TskSkinScrollBar controls to mirror them. Moving a bar is sent back to the list as a scroll
 * message or a horizontal offset. GetSkinData and ChangeSkinData copy the skin record and re-apply
 * item height, bar skins and layout.
 */
#include "skin/boxctrls/TskSkinCustomListBox.h"

#include <algorithm>
#include <utility>

#include "platform/base/ScopeGuard.h"
#include "platform/base/TStringList.h"
#include "platform/base/TemporaryChange.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "platform/ui/winsys/ScrollBars.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinListControls.h"
#include "skin/core/skUtils.h"

namespace {

// BarThickness is the built-in bar's distance from the window edge and the default size of a new
// bar. The drawn bar is one pixel thinner, so it ends one pixel inside the border: for example, a
// vertical bar at FWidth - 20 with width 19 ends at FWidth - 1.
constexpr int BarThickness = 20;
constexpr int BuiltInBarThickness = 19;

}  // namespace

TskSkinCustomListBox::TskSkinCustomListBox(TComponent* AOwner)
    : TskSkinCustomControl(AOwner), FTabWidths(std::make_unique<TStringList>()),
      FGlyph(std::make_unique<TBitmap>()), FDefaultCaptionFont(std::make_unique<TFont>()) {
  FControlStyle = { csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks, csReplicatable };
  SetForcebackGround(true);
  SetDrawbackGround(false);
  FDefaultCaptionFont->SetName("Tahoma");
  FDefaultCaptionFont->SetHeight(13);
  // A change to the caption font repaints the caption, but only in the built-in look.
  FDefaultCaptionFont->OnChange = [this](TObject* Sender) { DefaultCaptionFontChanged(Sender); };
  Font()->SetName("Tahoma");
  Font()->SetHeight(13);
  Font()->SetColor(clWindowText);
  FWidth = 120;
  FHeight = 120;
  SetSkinDataName("listbox");
  // The inner list is owner-drawn with a fixed row height, so every row is DefaultItemHeight tall
  // until a skin's item height replaces it.
  ListBox = new TskListBox(this);
  ListBox->SkinListBox = this;
  ListBox->SetStyle(lbOwnerDrawFixed);
  ListBox->SetItemHeight(FDefaultItemHeight);
  ListBox->SetParent(this);
  ListBox->SetVisible(true);
  // Places the list in the built-in frame at the default 120 x 120 size before any skin is
  // applied.
  CalcRects();
}

TskSkinCustomListBox::~TskSkinCustomListBox() {
  // Stops the repeat timer before the child controls are freed. Pointers already cleared by
  // Notification are null, so deleting them does nothing.
  FRepeat.Stop();
  delete ScrollBar;
  delete HScrollBar;
  delete ListBox;
}

void TskSkinCustomListBox::CreateParams(TCreateParams& Params) {
  TskSkinCustomControl::CreateParams(Params);
  // Without the horizontal and vertical redraw styles, a resize does not invalidate the whole
  // window. SetBounds repaints explicitly in the built-in look instead.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// ---- Pass-throughs to the inner list ----

TStrings* TskSkinCustomListBox::Items() const { return ListBox->Items(); }
// Setters that can change the item count or the layout end with UpDateScrollBar, so the skinned
// bars follow the list's new native ranges.
void TskSkinCustomListBox::SetItems(TStrings* Value) {
  ListBox->Items()->Assign(Value);
  UpDateScrollBar();
}
int TskSkinCustomListBox::ItemIndex() const { return ListBox->ItemIndex(); }
void TskSkinCustomListBox::SetItemIndex(int Value) { ListBox->SetItemIndex(Value); }
int TskSkinCustomListBox::TopIndex() const { return ListBox->TopIndex(); }
void TskSkinCustomListBox::SetTopIndex(int Value) { ListBox->SetTopIndex(Value); }
bool TskSkinCustomListBox::Sorted() const { return ListBox->Sorted(); }
void TskSkinCustomListBox::SetSorted(bool Value) {
  // Hides the vertical bar before re-sorting but keeps the control; a later UpDateScrollBar
  // decides whether it is shown again or freed.
  if (ScrollBar) ScrollBar->SetVisible(false);
  ListBox->SetSorted(Value);
}
bool TskSkinCustomListBox::ExtandedSelect() const { return ListBox->ExtendedSelect(); }
void TskSkinCustomListBox::SetExtandedSelect(bool Value) { ListBox->SetExtendedSelect(Value); }
bool TskSkinCustomListBox::AutoComplete() const { return ListBox->AutoComplete(); }
void TskSkinCustomListBox::SetAutoComplete(bool Value) { ListBox->SetAutoComplete(Value); }
TFont* TskSkinCustomListBox::ListBoxFont() const { return ListBox->Font(); }
void TskSkinCustomListBox::SetListBoxFont(TFont* Value) { ListBox->Font()->Assign(Value); }
bool TskSkinCustomListBox::ListBoxTabStop() const { return ListBox->TabStop(); }
void TskSkinCustomListBox::SetListBoxTabStop(bool Value) { ListBox->SetTabStop(Value); }
int TskSkinCustomListBox::ListBoxTabOrder() const { return ListBox->TabOrder(); }
void TskSkinCustomListBox::SetListBoxTabOrder(int Value) { ListBox->SetTabOrder(Value); }
TPopupMenu* TskSkinCustomListBox::ListBoxPopupMenu() const { return ListBox->PopupMenu(); }
void TskSkinCustomListBox::SetListBoxPopupMenu(TPopupMenu* Value) { ListBox->SetPopupMenu(Value); }
TDragMode TskSkinCustomListBox::ListBoxDragMode() const { return ListBox->DragMode(); }
void TskSkinCustomListBox::SetListBoxDragMode(TDragMode Value) { ListBox->SetDragMode(Value); }
TDragKind TskSkinCustomListBox::ListBoxDragKind() const { return ListBox->DragKind(); }
void TskSkinCustomListBox::SetListBoxDragKind(TDragKind Value) { ListBox->SetDragKind(Value); }
TCursor TskSkinCustomListBox::ListBoxDragCursor() const { return ListBox->DragCursor(); }
void TskSkinCustomListBox::SetListBoxDragCursor(TCursor Value) { ListBox->SetDragCursor(Value); }
const TNotifyEvent& TskSkinCustomListBox::OnListBoxStartDrag() const { return ListBox->OnStartDrag; }
void TskSkinCustomListBox::SetOnListBoxStartDrag(TNotifyEvent Value) { ListBox->OnStartDrag = std::move(Value); }
const TDragOverEvent& TskSkinCustomListBox::OnListBoxDragOver() const { return ListBox->OnDragOver; }
void TskSkinCustomListBox::SetOnListBoxDragOver(TDragOverEvent Value) { ListBox->OnDragOver = std::move(Value); }
const TDragDropEvent& TskSkinCustomListBox::OnListBoxDragDrop() const { return ListBox->OnDragDrop; }
void TskSkinCustomListBox::SetOnListBoxDragDrop(TDragDropEvent Value) { ListBox->OnDragDrop = std::move(Value); }
const TEndDragEvent& TskSkinCustomListBox::OnListBoxEndDrag() const { return ListBox->OnEndDrag; }
void TskSkinCustomListBox::SetOnListBoxEndDrag(TEndDragEvent Value) { ListBox->OnEndDrag = std::move(Value); }
TCanvas* TskSkinCustomListBox::ListBoxCanvas() const { return ListBox->Canvas(); }
bool TskSkinCustomListBox::MultiSelect() const { return ListBox->MultiSelect(); }
void TskSkinCustomListBox::SetMultiSelect(bool Value) { ListBox->SetMultiSelect(Value); }
int TskSkinCustomListBox::SelCount() const { return ListBox->SelCount(); }
bool TskSkinCustomListBox::Selected(int Index) const { return ListBox->Selected(Index); }
void TskSkinCustomListBox::SetSelected(int Index, bool Value) { ListBox->SetSelected(Index, Value); }
int TskSkinCustomListBox::Columns() const { return ListBox->Columns(); }
void TskSkinCustomListBox::SetColumns(int Value) {
  ListBox->SetColumns(Value);
  UpDateScrollBar();
}
void TskSkinCustomListBox::Clear() {
  ListBox->Clear();
  UpDateScrollBar();
}
int TskSkinCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const { return ListBox->ItemAtPos(Pos, Existing); }
TRect TskSkinCustomListBox::ItemRect(int Item) const { return ListBox->ItemRect(Item); }

// ---- Setters ----

void TskSkinCustomListBox::SetShowCaptionButtons(bool Value) {
  if (FShowCaptionButtons == Value) return;
  FShowCaptionButtons = Value;
  Repaint();
}

void TskSkinCustomListBox::SetTabWidths(TStrings* Value) {
  FTabWidths->Assign(Value);
  // An empty tab list needs no repaint of the rows.
  if (FTabWidths->Count() > 0) ListBox->Invalidate();
}

void TskSkinCustomListBox::SetHorizontalExtent(bool Value) {
  FHorizontalExtent = Value;
  UpDateScrollBar();
}

void TskSkinCustomListBox::SetRowCount(int Value) {
  FRowCount = Value;
  // A RowCount of 0 leaves the height alone; any other value sizes the window to show exactly that
  // many rows.
  if (FRowCount != 0) SetHeight(CalcHeight(FRowCount));
  UpDateScrollBar();
}

void TskSkinCustomListBox::SetImages(TCustomImageList* Value) {
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  ListBox->Repaint();
}

void TskSkinCustomListBox::SetImageIndex(int Value) {
  FImageIndex = Value;
  ListBox->Repaint();
}

void TskSkinCustomListBox::SetDefaultItemHeight(int Value) {
  FDefaultItemHeight = Value;
  // With a skin whose item height is in use, ChangeSkinData sets the row height from SItemRect, so
  // the default applies only without a skin or with UseSkinItemHeight off.
  if (FIndex == -1 || !FUseSkinItemHeight) ListBox->SetItemHeight(Value);
}

void TskSkinCustomListBox::SetDefaultCaptionHeight(int Value) {
  FDefaultCaptionHeight = Value;
  // The default caption height matters only in the built-in look with the caption shown; a skin
  // takes its caption from CaptionRect.
  if (FIndex == -1 && FCaptionMode) {
    CalcRects();
    Repaint();
  }
}

void TskSkinCustomListBox::SetDefaultCaptionFont(TFont* Value) { FDefaultCaptionFont->Assign(Value); }

void TskSkinCustomListBox::DefaultCaptionFontChanged(TObject*) {
  if (FIndex == -1 && FCaptionMode) Repaint();
}

void TskSkinCustomListBox::SetCaptionMode(bool Value) {
  FCaptionMode = Value;
  if (FIndex == -1) {
    CalcRects();
    Repaint();
  }
}

void TskSkinCustomListBox::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  if (FCaptionMode) Repaint();
}

void TskSkinCustomListBox::SetGlyph(TBitmap* Value) {
  FGlyph->Assign(Value);
  Repaint();
}

void TskSkinCustomListBox::SetNumGlyphs(int Value) {
  FNumGlyphs = Value;
  Repaint();
}

void TskSkinCustomListBox::SetSpacing(int Value) {
  FSpacing = Value;
  Repaint();
}

void TskSkinCustomListBox::DefaultFontChange() {
  if (FIndex == -1) Font()->Assign(DefaultFont());
}

// Clears the pointer to any child or image list being removed, so the destructor and later calls
// never use a freed object.
void TskSkinCustomListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == ScrollBar) ScrollBar = nullptr;
  if (AComponent == HScrollBar) HScrollBar = nullptr;
  if (AComponent == ListBox) ListBox = nullptr;
}

// ---- Geometry ----

int TskSkinCustomListBox::CalcHeight(int AItemsCount) {
  int H;
  if (FIndex == -1) {
    // Built-in look: rows plus the 4 pixels of border. For example, 5 rows of 16 pixels with a
    // 20-pixel caption give 5*16 + 4 + 20 = 104.
    H = AItemsCount * ListBox->ItemHeight() + 4;
    if (FCaptionMode) H += FDefaultCaptionHeight;
  } else {
    // Skin: the frame height is the skin picture's height minus its client height. For example,
    // 100 - 80 = 20 pixels, plus the rows.
    H = SkinRect.Height() - ClRect.Height() + AItemsCount * ListBox->ItemHeight();
  }
  if (HScrollBar) H += HScrollBar->Height();
  return H;
}

// Without a caption the top border still takes one pixel.
int TskSkinCustomListBox::DefaultCaptionSpace() const { return FCaptionMode ? FDefaultCaptionHeight : 1; }

void TskSkinCustomListBox::CalcRects() {
  const bool Skin = FIndex != -1;
  const int CapH = DefaultCaptionSpace();
  // The skin's client rectangle grows by however much the window exceeds the skin picture. For
  // example, ClRect (5,5,95,95) with a 100 x 100 SkinRect in a 200 x 150 window gives
  // (5,5,195,145).
  if (Skin)
    NewClRect = Rect(ClRect.Left, ClRect.Top, ClRect.Right + FWidth - SkinRect.Width(),
                     ClRect.Bottom + FHeight - SkinRect.Height());
  int HsH = 0;
  // The horizontal-extent bar is placed only when the list has no columns. HsH is the height it
  // takes from the list area; in the built-in look this is one less than the bar, because the bar
  // overlaps the border by a pixel.
  if (Columns() == 0 && HScrollBar && HScrollBar->Visible()) {
    if (!Skin) {
      HScrollBar->SetBounds(1, FHeight - BarThickness, FWidth - 2, BuiltInBarThickness);
      HsH = HScrollBar->Height() - 1;
    } else {
      HScrollBar->SetBounds(NewClRect.Left, NewClRect.Bottom - HScrollBar->Height(), NewClRect.Width(),
                            HScrollBar->Height());
      HsH = HScrollBar->Height();
    }
  }
  // CalcRects positions ScrollBar only while it is visible, so a hidden bar leaves the whole area
  // to the list.
  if (ScrollBar && ScrollBar->Visible()) {
    if (!Skin && Columns() <= 0) {
      ScrollBar->SetBounds(FWidth - BarThickness, CapH, BuiltInBarThickness, FHeight - 1 - CapH - HsH);
      ListRect = Rect(2, CapH + 1, ScrollBar->Left(), FHeight - 2 - HsH);
    } else if (!Skin) {
      ScrollBar->SetBounds(1, FHeight - BarThickness, FWidth - 2, BuiltInBarThickness);
      ListRect = Rect(2, CapH + 1, FWidth - 2, ScrollBar->Top());
    } else if (Columns() <= 0) {
      ScrollBar->SetBounds(NewClRect.Right - ScrollBar->Width(), NewClRect.Top, ScrollBar->Width(),
                           NewClRect.Height() - HsH);
      ListRect = Rect(NewClRect.Left, NewClRect.Top, NewClRect.Right - ScrollBar->Width(), NewClRect.Bottom - HsH);
    } else {
      ScrollBar->SetBounds(NewClRect.Left, NewClRect.Bottom - ScrollBar->Height(), NewClRect.Width(),
                           ScrollBar->Height());
      ListRect = Rect(NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom - ScrollBar->Height());
    }
  } else {
    ListRect = Skin ? Rect(NewClRect.Left, NewClRect.Top, NewClRect.Right, NewClRect.Bottom - HsH)
                    : Rect(2, CapH + 1, FWidth - 2, FHeight - 2 - HsH);
  }
  if (ListBox) ListBox->SetBoundsRect(ListRect);
}

// In the built-in look the frame is drawn to the window size, so a resize must repaint it, since
// the redraw class styles are off.
void TskSkinCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TskSkinCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FIndex == -1) Repaint();
}

// ---- Scroll bars ----

int TskSkinCustomListBox::HorizontalPage() {
  // The text width that fits in a row. Without a skin it is the list width less the border. With a
  // skin it is the list width less the item's margins outside ItemTextRect. With images it is less
  // a further image width plus 4.
  int Page = FIndex == -1 ? ListBox->Width() - 4 : ListBox->Width() + ItemTextRect.Width() - SItemRect.Width();
  if (FImages) Page -= FImages->Width() + 4;
  return Page;
}

void TskSkinCustomListBox::UpDateScrollBar() {
  // FUpdatingBars stops re-entry from the bar creation and layout calls below. TemporaryChange
  // restores it on every return.
  if (!ListBox || FUpdatingBars) return;
  const TemporaryChange Updating(FUpdatingBars, true);
  const HWND Wnd = ListBox->HandleAllocated() ? ListBox->Handle() : 0;
  // The native ranges exist only once the list has a window, so before that no bar is changed.
  if (!Wnd) return;
  const int Count = ListBox->Count();
  const int RowHeight = std::max(1, ListBox->ItemHeight());
  int Min = 0, Max = 0;
  // Column mode mirrors the list's native horizontal range and returns before any
  // horizontal-extent or vertical handling. For example, a 160-pixel list with 16-pixel rows and 3
  // columns shows 30 items, so the bar appears from 31 items.
  if (Columns() >= 1) {
    GetScrollRange(Wnd, SB_HORZ, &Min, &Max);
    const int Pos = GetScrollPos(Wnd, SB_HORZ);
    if (Min < Max && Pos <= Max && Columns() <= Max && (ListBox->Height() / RowHeight) * Columns() < Count) {
      if (!ScrollBar) ShowVScrollBar();
      ScrollBar->SetRange(Min, Max, Pos, Columns());
    } else if (ScrollBar) {
      HideVScrollBar();
    }
    return;
  }
  // FStopUpDateHScrollBar skips item measuring while ChangeSkinData rebuilds the layout;
  // ChangeSkinData calls this again afterwards.
  if (FHorizontalExtent && !FStopUpDateHScrollBar) {
    TCanvas* C = ListBox->Canvas();
    // Items are measured in the font they are drawn with: the skin font when skinned with
    // UseSkinFont, else the list's font.
    if (FIndex != -1 && UseSkinFont()) {
      C->Font()->SetName(FontName);
      C->Font()->SetStyle(FontStyle);
      C->Font()->SetHeight(FontHeight);
    } else {
      C->Font()->Assign(ListBox->Font());
    }
    int Widest = 0;
    for (int I = 0; I < Count; ++I) Widest = std::max(Widest, GetItemWidth(I, C));
    const int Page = HorizontalPage();
    // The bar ranges over the widest item in pixels with the visible width as its page; each click
    // scrolls by the width of a "0".
    if (Page < Widest) {
      if (!HScrollBar) ShowHScrollBar();
      HScrollBar->SetRange(0, Widest, HScrollBar->Position(), Page);
      const int Step = C->TextWidth("0");
      HScrollBar->SetSmallChange(Step);
      HScrollBar->SetLargeChange(Step);
    } else if (HScrollBar) {
      HideHScrollBar();
    }
  } else if (HScrollBar) {
    HideHScrollBar();
  }
  // When RowCount rows are sized to hold exactly the current items, every row is visible, so no
  // vertical bar is needed.
  if (FRowCount > 0 && FRowCount == Count) {
    if (ScrollBar) HideVScrollBar();
    return;
  }
  GetScrollRange(Wnd, SB_VERT, &Min, &Max);
  const int Pos = GetScrollPos(Wnd, SB_VERT);
  // RowHeight is at least 1, so a zero item height cannot divide by zero; the bar appears only
  // when more items exist than whole rows fit.
  const int Page = ListBox->Height() / RowHeight;
  if (Min < Max && Pos <= Max && Page < Count) {
    if (!ScrollBar) ShowVScrollBar();
    ScrollBar->SetRange(Min, Max, Pos, Page);
    ScrollBar->SetLargeChange(Page);
  } else if (ScrollBar) {
    HideVScrollBar();
  }
}

void TskSkinCustomListBox::ShowVScrollBar() {
  ScrollBar = new TskSkinScrollBar(this);
  ScrollBar->SetKind(Columns() <= 0 ? sbVertical : sbHorizontal);
  ScrollBar->SetBounds(0, 0, BarThickness, 100);
  ScrollBar->SetRange(0, ScrollBar->Max(), 0, 0);
  ScrollBar->OnChange = [this](TObject* Sender) { VScrollBarChange(Sender); };
  // An empty skin name gives the built-in look; otherwise the record's vertical or horizontal bar
  // name applies, according to the bar's kind.
  ScrollBar->SetSkinDataName(FIndex == -1 ? String() : Columns() <= 0 ? VScrollBarName : HScrollBarName);
  ScrollBar->SetSkinData(SkinData());
  // With both bars shown, the horizontal one switches to its "both" form, which leaves room for
  // the corner where the bars meet.
  if (HScrollBar) {
    if (FIndex == -1) {
      HScrollBar->SetBoth(true);
      HScrollBar->SetBothMarkerWidth(BuiltInBarThickness);
    } else {
      HScrollBar->SetSkinDataName(BothScrollBarName);
      HScrollBar->SetBothSkinDataName(BothScrollBarName);
      HScrollBar->SetBoth(true);
    }
    HScrollBar->SetSkinData(SkinData());
  }
  ScrollBar->SetParent(this);
  CalcRects();
  ScrollBar->SetVisible(true);
  // CalcRects sets the bounds only for a visible bar, so the bar is laid out again once SetVisible
  // has made it visible.
  CalcRects();
  ScrollBar->Repaint();
}

void TskSkinCustomListBox::ShowHScrollBar() {
  HScrollBar = new TskSkinScrollBar(this);
  HScrollBar->SetKind(sbHorizontal);
  HScrollBar->SetBounds(0, 0, 100, BarThickness);
  HScrollBar->OnChange = [this](TObject* Sender) { HScrollBarChange(Sender); };
  if (FIndex == -1) {
    HScrollBar->SetSkinDataName("");
    if (ScrollBar) {
      HScrollBar->SetBoth(true);
      HScrollBar->SetBothMarkerWidth(BuiltInBarThickness);
    }
  } else {
    // An existing vertical bar makes the new horizontal bar use the record's both-bars skin and
    // its "both" form.
    const String& Name = ScrollBar ? BothScrollBarName : HScrollBarName;
    HScrollBar->SetSkinDataName(Name);
    HScrollBar->SetBothSkinDataName(Name);
    HScrollBar->SetBoth(ScrollBar != nullptr);
  }
  HScrollBar->SetSkinData(SkinData());
  HScrollBar->SetParent(this);
  HScrollBar->SetVisible(true);
  CalcRects();
  HScrollBar->Repaint();
}

void TskSkinCustomListBox::HideVScrollBar() {
  // The member is cleared before the control is freed, so the following CalcRects lays out as if
  // no bar existed. Callers call this only with a bar present.
  TskSkinScrollBar* Bar = std::exchange(ScrollBar, nullptr);
  Bar->SetVisible(false);
  delete Bar;
  CalcRects();
}

void TskSkinCustomListBox::HideHScrollBar() {
  // Resets the list's horizontal offset to 0 first, so the text is not left scrolled once the bar
  // is gone.
  ListBox->SetHorizontalExtentValue(0);
  TskSkinScrollBar* Bar = std::exchange(HScrollBar, nullptr);
  Bar->SetVisible(false);
  delete Bar;
  CalcRects();
  ListBox->Repaint();
}

void TskSkinCustomListBox::VScrollBarChange(TObject*) {
  // Sends the bar position to the native list as a thumb position. It travels in a 16-bit word, so
  // positions above 65535 lose their high bits. Column mode scrolls horizontally.
  SendMessage(ListBox->Handle(), Columns() > 0 ? WM_HSCROLL : WM_VSCROLL,
              MAKEWPARAM(SB_THUMBPOSITION, Word(ScrollBar->Position())), 0);
}

// The horizontal bar's position is a pixel offset, applied directly as the list's horizontal
// extent value.
void TskSkinCustomListBox::HScrollBarChange(TObject*) { ListBox->SetHorizontalExtentValue(HScrollBar->Position()); }

// ---- Skin ----

void TskSkinCustomListBox::GetSkinData() {
  TskSkinCustomControl::GetSkinData();
  // Anything other than a list-box record leaves the copied fields as they were.
  const auto* R = dynamic_cast<const TskDataSkinListBox*>(SkinRecord());
  if (!R) return;
  FontName = R->FontName;
  FontStyle = R->FontStyle;
  FontHeight = R->FontHeight;
  SItemRect = R->SItemRect;
  // An empty state rectangle in the record falls back to a neighbouring one: active and focus
  // items to the plain item, pressed buttons to their active look.
  ActiveItemRect = IsEmptyRect(R->ActiveItemRect) ? R->SItemRect : R->ActiveItemRect;
  FocusItemRect = IsEmptyRect(R->FocusItemRect) ? R->SItemRect : R->FocusItemRect;
  ItemLeftOffset = R->ItemLeftOffset;
  ItemRightOffset = R->ItemRightOffset;
  ItemTextRect = R->ItemTextRect;
  FontColor = R->FontColor;
  ActiveFontColor = R->ActiveFontColor;
  FocusFontColor = R->FocusFontColor;
  CaptionRect = R->CaptionRect;
  CaptionFontName = R->CaptionFontName;
  CaptionFontStyle = R->CaptionFontStyle;
  CaptionFontHeight = R->CaptionFontHeight;
  CaptionFontColor = R->CaptionFontColor;
  UpButtonRect = R->UpButtonRect;
  ActiveUpButtonRect = R->ActiveUpButtonRect;
  DownUpButtonRect = IsEmptyRect(R->DownUpButtonRect) ? R->ActiveUpButtonRect : R->DownUpButtonRect;
  DownButtonRect = R->DownButtonRect;
  ActiveDownButtonRect = R->ActiveDownButtonRect;
  DownDownButtonRect = IsEmptyRect(R->DownDownButtonRect) ? R->ActiveDownButtonRect : R->DownDownButtonRect;
  CheckButtonRect = R->CheckButtonRect;
  ActiveCheckButtonRect = R->ActiveCheckButtonRect;
  DownCheckButtonRect = IsEmptyRect(R->DownCheckButtonRect) ? R->ActiveCheckButtonRect : R->DownCheckButtonRect;
  VScrollBarName = R->VScrollBarName;
  HScrollBarName = R->HScrollBarName;
  BothScrollBarName = R->BothScrollBarName;
  ShowFocus = R->ShowFocus;
  ButtonsArea = R->ButtonsArea;
  DisabledButtonsRect = R->DisabledButtonsRect;
}

void TskSkinCustomListBox::ChangeSkinData() {
  TskSkinCustomControl::ChangeSkinData();
  // Stops width measuring while height and rectangles change. It is cleared before the single
  // UpDateScrollBar below, which runs with the final geometry.
  FStopUpDateHScrollBar = true;
  if (FIndex == -1) {
    ListBox->SetItemHeight(FDefaultItemHeight);
    Font()->Assign(DefaultFont());
  } else if (FUseSkinItemHeight) {
    ListBox->SetItemHeight(SItemRect.Height());
  }
  if (ScrollBar) {
    ScrollBar->SetSkinDataName(FIndex == -1 ? String() : Columns() <= 0 ? VScrollBarName : HScrollBarName);
    ScrollBar->SetSkinData(SkinData());
  }
  if (HScrollBar) {
    if (FIndex == -1) {
      HScrollBar->SetSkinDataName("");
      if (ScrollBar) {
        HScrollBar->SetBoth(true);
        HScrollBar->SetBothMarkerWidth(BuiltInBarThickness);
      }
    } else {
      HScrollBar->SetSkinDataName(ScrollBar ? BothScrollBarName : HScrollBarName);
      HScrollBar->SetBoth(ScrollBar != nullptr);
    }
    HScrollBar->SetSkinData(SkinData());
  }
  // The new frame height changes what RowCount rows need, so the window is resized before the
  // layout is recomputed.
  if (FRowCount != 0) SetHeight(CalcHeight(FRowCount));
  CalcRects();
  FStopUpDateHScrollBar = false;
  UpDateScrollBar();
  ListBox->ForgetTile();
  ListBox->Repaint();
}

// ---- What the inner list calls ----

int TskSkinCustomListBox::GetItemWidth(int Index, TCanvas* Canvas) { return Canvas->TextWidth(Items()->Strings(Index)); }

// The inner list calls these forwarders; each raises the owner's matching event with this wrapper
// as Sender, and does nothing when no handler is set.
void TskSkinCustomListBox::ListBoxMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnListBoxMouseDown) OnListBoxMouseDown(this, Button, Shift, X, Y);
}
void TskSkinCustomListBox::ListBoxMouseMove(TShiftState Shift, int X, int Y) {
  if (OnListBoxMouseMove) OnListBoxMouseMove(this, Shift, X, Y);
}
void TskSkinCustomListBox::ListBoxMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnListBoxMouseUp) OnListBoxMouseUp(this, Button, Shift, X, Y);
}
void TskSkinCustomListBox::ListBoxClick() {
  if (OnListBoxClick) OnListBoxClick(this);
}
void TskSkinCustomListBox::ListBoxDblClick() {
  if (OnListBoxDblClick) OnListBoxDblClick(this);
}
void TskSkinCustomListBox::ListBoxKeyDown(Word& Key, TShiftState Shift) {
  if (OnListBoxKeyDown) OnListBoxKeyDown(this, Key, Shift);
}
void TskSkinCustomListBox::ListBoxKeyUp(Word& Key, TShiftState Shift) {
  if (OnListBoxKeyUp) OnListBoxKeyUp(this, Key, Shift);
}
void TskSkinCustomListBox::ListBoxKeyPress(char32_t& Key) {
  if (OnListBoxKeyPress) OnListBoxKeyPress(this, Key);
}
// Marks every message passed to it as handled, without looking at the message.
void TskSkinCustomListBox::ListBoxWProc(TMessage&, bool& Handled) { Handled = true; }
