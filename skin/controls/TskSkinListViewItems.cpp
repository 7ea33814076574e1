// The skinned list view's item painter: items drawn from the skin's list-box record.
#include <algorithm>

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/ImageListCalls.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skCaptionText.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/core/skDataSkinListControls.h"

/// The painter as OnCustomDrawItem holds it; its type tells the list its own painter from any other.
struct TskSkinCustomListView::TItemPainter {
  // The list view whose SkinDrawItem each custom-draw call is forwarded to.
  TskSkinCustomListView* List;
  void operator()(TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw) const {
    List->SkinDrawItem(Sender, Item, State, DefaultDraw);
  }
};

namespace {

// Returns null both when the name is not in the model (index -1) and when the record there is of
// another type, so callers test one pointer for both cases.
template <class TRecord> TRecord* FindRecord(TskSkinData* Model, const String& Name) {
  const int Index = Model->GetControlIndex(Name);
  return Index == -1 ? nullptr : dynamic_cast<TRecord*>(Model->CtrlList[Index].get());
}

}  // namespace

bool TskSkinCustomListView::IsOurPainterInstalled() const {
  // std::function::target yields null unless the stored callable is exactly a TItemPainter, so a
  // handler assigned by user code is never mistaken for this painter.
  return OnCustomDrawItem.target<TItemPainter>() != nullptr;
}

void TskSkinCustomListView::SetDrawSkin(bool Value) {
  FDrawSkin = Value;
  if (Value) {
    OnCustomDrawItem = TItemPainter { this };
    SetFullDrag(false);
  } else if (IsOurPainterInstalled()) {
    OnCustomDrawItem = nullptr;
  }
  // Invalidate only once a window exists; before that, the first paint draws with the new setting
  // anyway.
  if (HandleAllocated()) Invalidate();
}

int TskSkinCustomListView::ColumnWidth(int Index) {
  return int(SendMessage(Handle(), LVM_GETCOLUMNWIDTH, WPARAM(Index), 0));
}

// Finds an image list set on the native control directly, not through SmallImages or LargeImages;
// FThirdImages is reset to 0 on every call and stays 0 when either property is set or the native
// control has no list for the current view.
void TskSkinCustomListView::FetchThirdImages() {
  FThirdImages = 0;
  if (SmallImages() || LargeImages()) return;
  const HIMAGELIST List =
      HIMAGELIST(SendMessage(Handle(), LVM_GETIMAGELIST, ViewStyle() == vsIcon ? LVSIL_NORMAL : LVSIL_SMALL, 0));
  if (!List) return;
  FThirdImages = int(List);
  ImageList_GetIconSize(List, &FThirdImageWidth, &FThirdImageHeight);
  FThirdImagesCount = ImageList_GetImageCount(List);
}

void TskSkinCustomListView::SkinDrawItem(TCustomListView*, TListItem* Item, TCustomDrawState State,
                                         bool& DefaultDraw) {
  // With no skin, an empty skin or no list-box record, DefaultDraw is left as passed, so the list
  // draws the item itself.
  if (!FSD || FSD->Empty) return;
  FetchThirdImages();
  auto* Record = FindRecord<TskDataSkinListBox>(FSD, FItemSkinDataName);
  if (!Record) return;
  // From here on the item is drawn here, and the default drawing is turned off.
  DefaultDraw = false;
  auto* Check = FindRecord<TskDataSkinCheckRadioControl>(FSD, FCheckSkinDataName);

  TCanvas* LC = Canvas();
  const TViewStyle Style = ViewStyle();
  const String& Caption = Item->Caption();
  TRect L = Item->DisplayRect(drLabel);
  // Label keeps the full label rectangle; only L is narrowed or moved below.
  const TRect Label = L;
  // A list item's label is as wide as its text, but never past its column: a longer name is shortened.
  if (Style == vsList) L.Right = std::min(Label.Right, L.Left + GetTextWidthW(LC, Caption) + 2);
  if (Style == vsIcon) L = L.Offset(2, 0);
  TRect I = Item->DisplayRect(drIcon);
  const TRect Bd = Item->DisplayRect(drBounds);
  TRect E;
  // E is the area the selection highlight covers: the whole label in icon view, the narrowed label
  // plus 4 pixels (plus 16 more for an empty caption) in list view, and the select bounds from the
  // label's left edge in report view.
  if (Style == vsIcon) {
    E = Label;
  } else if (Style == vsList) {
    E = Rect(L.Left, L.Top, L.Right + 4 + (Caption.empty() ? 16 : 0), L.Bottom);
  } else {
    E = Item->DisplayRect(drSelectBounds);
    E.Left = L.Left;
  }
  E.Bottom -= 1;
  const bool Wrapped = Style == vsIcon && IconOptions()->WrapText();
  const int Indent = Style == vsReport ? 3 : 2;

  // A zero-width highlight area is treated as unselected, so no empty bitmap is created.
  const bool Selected = Item->Selected() && E.Width() > 0;
  if (Selected) {
    // A selected item is composed off-screen in a bitmap the size of E, then copied to E's corner
    // in one draw.
    TBitmap B;
    B.SetSize(E.Width(), E.Height());
    TCanvas* BC = B.Canvas();
    const bool Focus = Focused();
    if (TBitmap* Picture = TskSkinGeometry::ModelPicture(FSD, Record->PictureIndex))
      ComposeStretchedSkinImage(&B, Picture, Focus ? Record->FocusItemRect : Record->ActiveItemRect,
                                Record->ItemTextRect, true);
    // T is L in bitmap coordinates: with E.Left = 20 and L.Left = 20, T.Left becomes 0.
    TRect T = L.Offset(-E.Left, -E.Top);
    BC->SetFont(Font());
    BC->Font()->SetColor(Focus ? Record->FocusFontColor : Record->ActiveFontColor);
    BC->Brush()->SetStyle(bsClear);
    String Text = Caption;
    // The width is measured on the control's canvas, less the indent of the view style: 0 for
    // list, 3 for report, 2 for icon.
    ShortenText(LC, Text, L.Width() - (Style == vsList ? 0 : Style == vsReport ? 3 : 2));
    if (Wrapped) {
      T.Right -= 4;
      // Wrapped text uses the full caption, not the shortened one.
      DrawWrappedText(BC, Caption, T, true);
    } else {
      T.Left += Indent;
      DrawLeftText(BC, Text, T);
    }
    // With row select, the sub-items go into the same bitmap: shifting left by E.Left maps column
    // positions computed from Bd into the bitmap, and the cells span its full height.
    if (Style == vsReport && RowSelect() && Item->SubItems()->Count() > 0)
      DrawSubItems(Item, State, BC, Bd, 0, B.Height(), E.Left, true);
    LC->Draw(E.Left, E.Top, &B);
  } else {
    // An unselected item is cleared with the canvas's current brush, except for its bottom pixel
    // row.
    LC->FillRect(Rect(Bd.Left, Bd.Top, Bd.Right, Bd.Bottom - 1));
    String Text = Caption;
    ShortenText(LC, Text, L.Width() - Indent);
    if (Wrapped)
      DrawWrappedText(LC, Caption, Rect(L.Left, L.Top, L.Right - 4, L.Bottom), false);
    else
      DrawLeftText(LC, Text, Rect(L.Left + Indent, L.Top, L.Right, L.Bottom));
  }

  // The icon and the check box go straight onto the control's canvas, after the text, whether or
  // not the item is selected.
  DrawItemIcon(Item, I);
  if (Checkboxes() && Check)
    DrawItemCheck(Item, I, Bd, TskSkinGeometry::ModelPicture(FSD, Check->PictureIndex),
                  Item->Checked() ? Check->CheckImageRect : Check->UnCheckImageRect);
  // Sub-items are drawn here only when they were not already drawn into the selected row's bitmap.
  if (Style == vsReport && Item->SubItems()->Count() > 0 && (!Item->Selected() || !RowSelect()))
    DrawSubItems(Item, State, LC, Bd, Bd.Top, Bd.Bottom, 0, false);
  if (Style == vsReport && FDrawSkinLines) DrawSkinLinesOf(Item, Bd);
}

void TskSkinCustomListView::DrawItemIcon(TListItem* Item, TRect& I) {
  TCanvas* LC = Canvas();
  const bool Icon = ViewStyle() == vsIcon;
  auto Place = [&](int W) {
    if (!Icon) return I.TopLeft();
    const TPoint P { I.Left + I.Width() / 2 - W / 2, I.Top + 2 };
    if (Checkboxes()) I.Left = P.X;
    return P;
  };
  // A native image list found by FetchThirdImages takes precedence over the control's own lists;
  // outside icon view its image cell is cleared first.
  if (FThirdImages) {
    const TPoint P = Place(FThirdImageWidth);
    if (!Icon) LC->FillRect(Bounds(P.X, P.Y, FThirdImageWidth, FThirdImageHeight));
    ImageList_DrawEx(HIMAGELIST(FThirdImages), Item->ImageIndex(), LC->Handle(), P.X, P.Y, 0, 0, CLR_NONE, CLR_NONE,
                     ILD_NORMAL);
    return;
  }
  TCustomImageList* Images = Icon ? LargeImages() : SmallImages();
  // An image index outside the list's range draws nothing.
  if (!Images || Item->ImageIndex() < 0 || Item->ImageIndex() >= Images->Count()) return;
  const TPoint P = Place(Images->Width());
  Images->Draw(LC, P.X, P.Y, Item->ImageIndex());
}

// Copies the piece P of the check picture into a transparent bitmap and puts it one pixel left of
// the icon. In icon view it is bottom-aligned with the icon; otherwise it is centred on the icon's
// height from the item's top. Example: Bd.Top = 100, icon 16 high, check 13 high gives Y = 100 + 8
// - 6 - 1 = 101. It never goes above Bd.Top.
void TskSkinCustomListView::DrawItemCheck(TListItem*, const TRect& I, const TRect& Bd, TBitmap* Picture,
                                          const TRect& P) {
  if (!Picture || P.IsEmpty()) return;
  TBitmap B;
  B.SetSize(P.Width(), P.Height());
  B.Canvas()->CopyRect(Rect(0, 0, P.Width(), P.Height()), Picture->Canvas(), P);
  B.SetTransparent(true);
  const int X = I.Left - P.Width() - 1;
  const int Y = ViewStyle() == vsIcon ? I.Bottom - P.Height() - 1 : Bd.Top + I.Height() / 2 - P.Height() / 2 - 1;
  Canvas()->Draw(X, std::max(Y, Bd.Top), &B);
}

// X starts after column 0, and sub-item J goes to column J + 1; the loop stops when sub-items or
// columns run out, whichever comes first. ShiftLeft moves the cells into a bitmap's coordinates,
// and each cell is inset by 3 pixels on both sides.
void TskSkinCustomListView::DrawSubItems(TListItem* Item, TCustomDrawState State, TCanvas* Canvas, const TRect& Bd,
                                         int Top, int Bottom, int ShiftLeft, bool InSelectedRow) {
  int X = ColumnWidth(0);
  for (int J = 0; J < Item->SubItems()->Count() && J + 1 < Columns()->Count(); ++J) {
    const int W = ColumnWidth(J + 1);
    TRect C = Rect(Bd.Left + X - ShiftLeft, Top, Bd.Left + X + W - ShiftLeft, Bottom);
    // Inside a selected row the composed highlight stays behind the cells, so they are not
    // cleared.
    if (!InSelectedRow) Canvas->FillRect(C);
    C.Left += 3;
    C.Right -= 3;
    // When set, the handler replaces the default cell drawing entirely.
    if (OnDrawSkinSubItem)
      OnDrawSkinSubItem(this, Item, J, State, Canvas, C);
    else
      DrawSubItemDefault(Item, J, Canvas, C, InSelectedRow);
    X += W;
  }
}

// C is taken by value, so moving its left edge past the sub-item image stays local.
void TskSkinCustomListView::DrawSubItemDefault(TListItem* Item, int SubItem, TCanvas* Canvas, TRect C,
                                               bool InSelectedRow) {
  TCustomImageList* Images = SmallImages();
  const int Image = Item->SubItemImages(SubItem);
  if (Images && Image >= 0 && Image < Images->Count()) {
    Images->Draw(Canvas, C.Left, C.Top, Image);
    C.Left += Images->Width() + 3;
  }
  String Text = Item->SubItems()->Strings(SubItem);
  ShortenText(Canvas, Text, C.Width());
  if (InSelectedRow) {
    Canvas->Brush()->SetStyle(bsClear);
    if (Canvas->Font()->Height() % 2 != 0) C.Top += 1;
  }
  // Alignment comes from column SubItem + 1, which matches the sub-item-to-column mapping in
  // DrawSubItems.
  DrawAlignedText(Canvas, Text, C, Column(SubItem + 1)->Alignment());
}

// Draws a vertical line at each column's right edge (the running sum of the widths), and a line
// along the item's bottom row out to the control's width; the first item also gets a line just
// above its top, so the grid has a top edge.
void TskSkinCustomListView::DrawSkinLinesOf(TListItem* Item, const TRect& Bd) {
  TCanvas* LC = Canvas();
  LC->Pen()->SetColor(FLineColor);
  int X = 0;
  for (int K = 0; K < Columns()->Count(); ++K) {
    X += ColumnWidth(K);
    LC->MoveTo(Bd.Left + X, Bd.Top);
    LC->LineTo(Bd.Left + X, Bd.Bottom);
  }
  LC->MoveTo(Bd.Left, Bd.Bottom - 1);
  LC->LineTo(Width(), Bd.Bottom - 1);
  if (Item->Index() == 0) {
    LC->MoveTo(Bd.Left, Bd.Top - 1);
    LC->LineTo(Width(), Bd.Top - 1);
  }
}
