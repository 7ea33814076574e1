/*
 * A skinned page control built on the native tab control. GetSkinData copies the tab-control
 * record into members, and it runs again before size, erase and adjust-rect handling. Room for
 * close buttons and tab images is reserved through a placeholder image list whose width (or
 * height, for side tabs) is grown, so the native control makes each tab larger. The native answers
 * to TCM_ADJUSTRECT and TCM_GETITEMRECT are then adjusted for the skin's borders and the tab
 * offset, and mouse x is shifted to match. When single-line tabs overflow, a skinned up-down
 * scrolls them, and hover and close-button state is kept on the tab sheets.
 */
#include "skin/controls/TskSkinPageControl.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TBitmap.h"
#include "platform/ui/toolkit/TImageList.h"
#include "platform/ui/toolkit/ViewMessages.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/controls/TskSkinUpDown.h"
#include "skin/controls/skCheckParentBg.h"
#include "skin/controls/skControlMessages.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinBarControls.h"

TskSkinPageControl::TskSkinPageControl(TComponent* AOwner)
    : TPageControl(AOwner), FTempImages(std::make_unique<TImageList>(nullptr)),
      FDefaultFont(std::make_unique<TFont>()) {
  // A 1×1 list set as the native image list; only its size matters, and the tab images themselves
  // are kept in FImages.
  FTempImages->SetSize(1, 1);
  TCustomTabControl::SetImages(FTempImages.get());
  FDefaultFont->SetName("Tahoma");
  FDefaultFont->SetColor(clBtnText);
  FDefaultFont->SetHeight(13);
  SetFont(FDefaultFont.get());
}

// Detaches the placeholder list from the native control before the member holding it is destroyed.
TskSkinPageControl::~TskSkinPageControl() { TCustomTabControl::SetImages(nullptr); }

// ---- Skin ------------------------------------------------------------------------------------------------

void TskSkinPageControl::SetSkinData(TskSkinData* Value) {
  // Stops notifications from the old model only when it is being replaced; the skin is applied
  // only when the new model is not empty.
  if (FSD && FSD != Value) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
  if (FSD && !FSD->Empty) ChangeSkinData();
}

void TskSkinPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TPageControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FSD) {
    FSD = nullptr;
    // Losing the skin sets FIndex to -1, so the control lays out and paints unskinned.
    FIndex = -1;
  }
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FSkinUpDown) FSkinUpDown = nullptr;
}

void TskSkinPageControl::GetSkinData() {
  // Reset first, so no background picture is used when no record is found.
  BGPictureIndex = -1;
  FIndex = FSD && !FSD->Empty ? FSD->GetControlIndex(FSkinDataName) : -1;
  auto* Record = FIndex == -1 ? nullptr : dynamic_cast<TskDataSkinTabControl*>(FSD->CtrlList[FIndex].get());
  if (!Record) return;
  Picture = TskSkinGeometry::ModelPicture(FSD, Record->PictureIndex);
  SkinRect = Record->SkinRect;
  ClRect = Record->ClRect;
  TabRect = Record->TabRect;
  // The fallbacks run in order: active falls back to the tab rectangle; focus falls back to the
  // record's active rectangle, then to the resolved one. Example: with only TabRect set, both
  // ActiveTabRect and FocusTabRect end up equal to TabRect.
  ActiveTabRect = Record->ActiveTabRect.IsEmpty() ? TabRect : Record->ActiveTabRect;
  FocusTabRect = Record->FocusTabRect.IsEmpty() ? Record->ActiveTabRect : Record->FocusTabRect;
  if (FocusTabRect.IsEmpty()) FocusTabRect = ActiveTabRect;
  MouseInTabRect = Record->MouseInTabRect;
  TabsBGRect = Record->TabsBGRect;
  LTPoint = Record->LTPoint;
  RTPoint = Record->RTPoint;
  LBPoint = Record->LBPoint;
  RBPoint = Record->RBPoint;
  TabLeftOffset = Record->TabLeftOffset;
  TabRightOffset = Record->TabRightOffset;
  FontName = Record->FontName;
  FontStyle = Record->FontStyle;
  FontHeight = Record->FontHeight;
  FontColor = Record->FontColor;
  ActiveFontColor = Record->ActiveFontColor;
  FocusFontColor = Record->FocusFontColor;
  MouseInFontColor = Record->MouseInFontColor;
  UpDown = Record->UpDown;
  BGPictureIndex = Record->BGPictureIndex;
  TabStretchEffect = Record->TabStretchEffect;
  ShowFocus = Record->ShowFocus;
  FocusOffsetX = Record->FocusOffsetX;
  FocusOffsetY = Record->FocusOffsetY;
  LeftStretch = Record->LeftStretch;
  TopStretch = Record->TopStretch;
  RightStretch = Record->RightStretch;
  BottomStretch = Record->BottomStretch;
  StretchEffect = Record->StretchEffect;
  StretchType = Record->StretchType;
  // The close button's mouse-over and pressed images fall back to the normal and mouse-over ones; the
  // fallback is kept here, the shared record stays as the skin wrote it.
  CloseButtonRect = Record->CloseButtonRect;
  CloseButtonActiveRect = Record->CloseButtonActiveRect.IsEmpty() ? CloseButtonRect : Record->CloseButtonActiveRect;
  CloseButtonDownRect = Record->CloseButtonDownRect.IsEmpty() ? CloseButtonActiveRect : Record->CloseButtonDownRect;
  ButtonTransparent = Record->ButtonTransparent;
  ButtonTransparentColor = Record->ButtonTransparentColor;
  TabLeftBottomActiveRect = Record->TabLeftBottomActiveRect;
  TabLeftBottomFocusRect =
      Record->TabLeftBottomFocusRect.IsEmpty() ? TabLeftBottomActiveRect : Record->TabLeftBottomFocusRect;
}

void TskSkinPageControl::SetTabSize() {
  // The height is an explicit TabHeight, else the skin's tab height, else FDefaultItemHeight; the
  // width is TabWidth as set.
  const int H = TabHeight() > 0 ? TabHeight() : FIndex != -1 ? TabRect.Height() : FDefaultItemHeight;
  Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(Word(TabWidth()), Word(H)));
}

// Side tabs grow the list's height, top or bottom tabs its width, never below 1. Re-sending the
// list makes the native control measure the tabs again. Example: a width of 1 plus a 14-pixel
// close button gives 15; removing the button gives 1 again.
void TskSkinPageControl::GrowTempImages(int Amount) {
  if (Sided())
    FTempImages->SetHeight(std::max(FTempImages->Height() + Amount, 1));
  else
    FTempImages->SetWidth(std::max(FTempImages->Width() + Amount, 1));
  Perform(TCM_SETIMAGELIST, 0, LPARAM(FTempImages->Handle()));
  Realign();
}

void TskSkinPageControl::ChangeSkinData() {
  GetSkinData();
  if (FShowCloseButtons) {
    const int Old = FCloseSize;
    // Swapping the close size grows the list by the difference only. Example: 14 changed to a skin
    // button 16 wide grows it by 2.
    FCloseSize = FIndex == -1 || CloseButtonRect.IsEmpty() ? 14 : CloseButtonRect.Width();
    GrowTempImages(FCloseSize - Old);
  }
  // The charset comes from the skin's resource strings when present, and otherwise from the
  // default font.
  const TFontCharset Charset =
      FSD && FSD->ResourceStrData() ? FSD->ResourceStrData()->CharSet() : FDefaultFont->Charset();
  if (FIndex == -1 || !FUseSkinFont) {
    SetFont(FDefaultFont.get());
  } else {
    Font()->SetName(FontName);
    Font()->SetHeight(FontHeight);
    Font()->SetStyle(FontStyle);
  }
  Font()->SetCharset(Charset);
  if (FIndex != -1) Font()->SetColor(FontColor);
  SetTabSize();
  // The scroller is synced, then destroyed and rebuilt, so it takes the new skin's up-down record
  // and sizes.
  SyncScroller();
  Realign();
  DestroyScroller();
  CheckScroller();
  if (ActivePage()) ActivePage()->Invalidate();
  Invalidate();
}

void TskSkinPageControl::Loaded() {
  TPageControl::Loaded();
  // Sizes the tabs on load only while no skin record is found.
  if (FIndex != -1) return;
  SetTabSize();
  SyncScroller();
  Realign();
}

void TskSkinPageControl::UpDateTabs() {
  SetTabSize();
  // Multi-line tabs never have a scroller.
  if (MultiLine()) DestroyScroller();
  Realign();
}

void TskSkinPageControl::SetDefaultItemHeight(int Value) {
  FDefaultItemHeight = Value;
  // The default height applies only unskinned; with a skin record, the height comes from TabRect.
  if (FIndex != -1) return;
  Perform(TCM_SETITEMSIZE, 0, MAKELPARAM(Word(TabWidth()), Word(Value)));
  SyncScroller();
  Realign();
}

// ---- Options ---------------------------------------------------------------------------------------------

void TskSkinPageControl::SetTabExtededDraw(bool Value) {
  FTabExtendedDraw = Value;
  Invalidate();
}

void TskSkinPageControl::SetTabMargin(int Value) {
  // Values below -1 are ignored.
  if (Value < -1 || Value == FTabMargin) return;
  FTabMargin = Value;
  Repaint();
}

void TskSkinPageControl::SetTabSpacing(int Value) {
  if (Value == FTabSpacing) return;
  FTabSpacing = Value;
  Repaint();
}

void TskSkinPageControl::SetTabLayout(TskButtonLayout Value) {
  if (Value == FTabLayout) return;
  FTabLayout = Value;
  Repaint();
}

void TskSkinPageControl::SetTextInHorizontal(bool Value) {
  FTextInHorizontal = Value;
  Invalidate();
}

void TskSkinPageControl::SetTabsBGTransparent(bool Value) {
  if (FTabsBGTransparent == Value) return;
  FTabsBGTransparent = Value;
  Invalidate();
}

void TskSkinPageControl::SetTabsInCenter(bool Value) {
  // Centring needs a fixed TabWidth; otherwise the call changes nothing, not even FTabsInCenter.
  // Turning it on forces top, single-line tabs with a transparent tab background, and turning it
  // off does not restore them.
  if (TabWidth() == 0) return;
  FTabsInCenter = Value;
  if (Value) {
    SetTabPosition(tpTop);
    SetMultiLine(false);
    FTabsBGTransparent = true;
  }
  Invalidate();
}

void TskSkinPageControl::SetTabsOffset(int Value) {
  FTabsOffset = Value;
  // A positive offset forces the same top, single-line, transparent layout as centring, and it is
  // kept when the offset is cleared.
  if (Value > 0) {
    SetTabPosition(tpTop);
    SetMultiLine(false);
    FTabsBGTransparent = true;
  }
  Invalidate();
}

void TskSkinPageControl::SetShowCloseButtons(bool Value) {
  if (FShowCloseButtons != Value) {
    FShowCloseButtons = Value;
    // Toggling adds or removes one close-button size from the placeholder list.
    GrowTempImages(Value ? FCloseSize : -FCloseSize);
  }
  Invalidate();
}

void TskSkinPageControl::SetHideBorder(bool Value) {
  FHideBorder = Value;
  Realign();
  Invalidate();
}

void TskSkinPageControl::SetTabImages(TCustomImageList* Value) {
  // The old list's size is taken off before the new one's is added; side tabs use heights.
  if (FImages) GrowTempImages(-(Sided() ? FImages->Height() : FImages->Width()));
  FImages = Value;
  if (FImages) {
    FImages->FreeNotification(this);
    GrowTempImages(Sided() ? FImages->Height() : FImages->Width());
  }
  Invalidate();
}

// ---- Geometry --------------------------------------------------------------------------------------------

int TskSkinPageControl::VisibleTabCount() const {
  int N = 0;
  for (int I = 0; I < PageCount(); ++I) N += Pages(I)->TabVisible() ? 1 : 0;
  return N;
}

// Maps an index among visible tabs to its page, because hidden pages have no native tab. Example:
// pages A (hidden), B, C give tab 1 = C. Returns null when that page is not a
// TskSkinCustomTabSheet.
TskSkinCustomTabSheet* TskSkinPageControl::SheetOfTab(int Index) const {
  for (int I = 0, Tab = 0; I < PageCount(); ++I) {
    if (!Pages(I)->TabVisible()) continue;
    if (Tab++ == Index) return dynamic_cast<TskSkinCustomTabSheet*>(Pages(I));
  }
  return nullptr;
}

// An explicit offset wins. Centring example: width 400, TabWidth 80 and 3 visible tabs give 200 -
// 120 = 80; the result is never negative.
int TskSkinPageControl::TabsOffsetNow() {
  if (FTabsOffset > 0) return FTabsOffset;
  if (!FTabsInCenter || TabWidth() == 0) return 0;
  return std::max(Width() / 2 - (TabWidth() * VisibleTabCount()) / 2, 0);
}

TRect TskSkinPageControl::PageArea() {
  TRect R = GetClientRect();
  // TCM_ADJUSTRECT passes through WndProc, so the result already includes AdjustPageArea.
  Perform(TCM_ADJUSTRECT, 0, LPARAM(&R));
  return R;
}

void TskSkinPageControl::AdjustPageArea(TRect& R) {
  if (FHideBorder) {
    // With the border hidden, the page covers the whole control and starts 2 pixels above it.
    R = Rect(0, -2, Width(), Height());
    return;
  }
  const bool Skin = FIndex != -1;
  const int L = ClRect.Left, T = ClRect.Top;
  // The skin's border widths: the right one is the skin width past ClRect.Right, so SkinRect 100
  // wide with ClRect.Right 96 gives 4. Unskinned, the page keeps a 1-pixel border.
  const int Rb = SkinRect.Width() - ClRect.Right, Bb = SkinRect.Height() - ClRect.Bottom;
  const int CW = ClientWidth(), CH = ClientHeight();
  switch (TabPosition()) {
  case tpTop:
    R = Skin ? Rect(L, R.Top - 6 + T, CW - Rb, CH - Bb) : Rect(1, R.Top - 5, CW - 1, CH - 1);
    if (FHideTabs) R.Top -= 1;
    break;
  case tpBottom:
    R = Skin ? Rect(L, R.Top - 4 + T, CW - Rb, R.Bottom + 4 - Bb) : Rect(1, 1, CW - 1, R.Bottom + 3);
    if (Skin && FHideTabs) R.Bottom += 1;
    break;
  case tpLeft:
    R = Skin ? Rect(R.Left + L - 4, R.Top - 4 + T, CW - Rb, CH - Bb) : Rect(R.Left - 3, R.Top - 5, CW - 1, CH - 1);
    if (FHideTabs) R.Left -= 1;
    break;
  case tpRight:
    R = Skin ? Rect(L, R.Top - 4 + T, R.Right - Rb + 4, CH - Bb) : Rect(R.Left - 3, R.Top - 5, R.Right + 3, CH - 1);
    if (FHideTabs) R.Right += 1;
    break;
  }
}

void TskSkinPageControl::AdjustTabRect(TRect& R) {
  switch (TabPosition()) {
  case tpTop:
    R = R.Offset(MultiLine() ? 0 : -2, -2);
    // Top tabs move right by the centring or offset amount; mouse messages shift x back by the
    // same amount, so drawing and native hit tests agree.
    if (CenteredOrOffset()) R = R.Offset(TabsOffsetNow(), 0);
    break;
  case tpBottom:
    R = R.Offset(MultiLine() ? 0 : -2, 2);
    break;
  case tpLeft:
    R = R.Offset(-2, 0);
    break;
  case tpRight:
    R = R.Offset(2, 0);
    break;
  }
}

// ---- Messages --------------------------------------------------------------------------------------------

void TskSkinPageControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SKINPRINTNC:
    Message.Result = SKINPRINTNC_ANSWER;
    return;
  case WM_SIZE:
    // The skin data is refreshed before the native size handling, which asks TCM_ADJUSTRECT for
    // the page area.
    GetSkinData();
    TPageControl::WndProc(Message);
    if (!MultiLine()) CheckScroller();
    return;
  case WM_ERASEBKGND:
    // With visible tabs the erase is answered as done without drawing; with none, a skinned
    // control paints its page background, and an unskinned one falls through to the native
    // handling.
    if (VisibleTabCount() > 0) {
      Message.Result = 1;
      return;
    }
    GetSkinData();
    if (FIndex != -1) {
      PaintPageAreaBackground(HDC(Message.WParam));
      Message.Result = 1;
      return;
    }
    break;
  case WM_CHECKPARENTBG:
    if (FTabsBGTransparent) Repaint();
    return;
  case WM_MOUSEWHEEL:
    TPageControl::WndProc(Message);
    // The high word of WParam is the signed wheel delta; pages change only when wheel support is
    // on and the control has focus.
    if (FMouseWheelSupport && Focused()) WheelPages(int16_t(HIWORD(Message.WParam)));
    return;
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
    // Centred or offset tabs are repainted on focus changes.
    if (CenteredOrOffset()) Invalidate();
    break;
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
    // X is moved left by the offset so the native hit test finds a tab drawn at the shifted place;
    // MouseDown and MouseUp add it back.
    if (CenteredOrOffset())
      Message.LParam =
          MAKELPARAM(Word(GET_X_LPARAM(Message.LParam) - TabsOffsetNow()), Word(GET_Y_LPARAM(Message.LParam)));
    break;
  case CM_MOUSELEAVE:
    TPageControl::WndProc(Message);
    MouseLeft();
    return;
  }
  TPageControl::WndProc(Message);
  switch (Message.Msg) {
  case TCM_ADJUSTRECT:
    // Only the window-to-display direction (WParam 0) is adjusted.
    if (Message.WParam == 0 && Message.LParam) {
      GetSkinData();
      AdjustPageArea(*reinterpret_cast<TRect*>(Message.LParam));
    }
    break;
  case TCM_GETITEMRECT:
    // Adjusted only when the native call succeeded and the style draws tabs.
    if (Message.Result && Style() == tsTabs) AdjustTabRect(*reinterpret_cast<TRect*>(Message.LParam));
    break;
  case TCM_SETCURSEL:
    // No repaint while loading.
    if (!ComponentState().Contains(csLoading)) Invalidate();
    break;
  case WM_HSCROLL:
    // Scrolling moves the tabs, so the whole control is repainted.
    Repaint();
    break;
  }
}

void TskSkinPageControl::Change() {
  // The scroller's position follows the tabs scrolled off the start before change handlers run.
  SyncScroller();
  TPageControl::Change();
  Invalidate();
  if (ActivePage()) ActivePage()->Invalidate();
}

void TskSkinPageControl::WheelPages(int Delta) {
  if (Delta == 0 || !ActivePage()) return;
  // A negative delta moves to later pages and a positive one to earlier pages, skipping hidden
  // ones and stopping at either end without wrapping. Example: active page 2, page 3 hidden, page
  // 4 visible, delta -120 selects page 4.
  const int Step = Delta < 0 ? 1 : -1;
  for (int I = ActivePage()->PageIndex() + Step; I >= 0 && I < PageCount(); I += Step)
    if (Pages(I)->TabVisible()) {
      SetActivePage(Pages(I));
      Change();
      return;
    }
}

// ---- Hidden tabs and border ------------------------------------------------------------------------------

void TskSkinPageControl::HideTabs() {
  // FOldTabHeight is -1 while the tabs are shown; the guard keeps a second call from overwriting
  // the saved settings.
  if (FOldTabHeight != -1 || VisibleTabCount() == 0) return;
  FHideTabs = true;
  FOldTabPosition = TabPosition();
  FOldMultiLine = MultiLine();
  if (Sided()) SetTabPosition(tpTop);
  SetMultiLine(false);
  FOldTabHeight = TabHeight();
  // A 1-pixel single row on top stands in for no tabs.
  SetTabHeight(1);
  DestroyScroller();
  Realign();
}

void TskSkinPageControl::ShowTabs() {
  if (FOldTabHeight == -1) return;
  SetTabPosition(FOldTabPosition);
  SetMultiLine(FOldMultiLine);
  FHideTabs = false;
  SetTabHeight(FOldTabHeight);
  // A restored height of 0 or less is recomputed from the skin or the default.
  if (TabHeight() <= 0) SetTabSize();
  FOldTabHeight = -1;
  Realign();
  if (!MultiLine()) CheckScroller();
}

void TskSkinPageControl::HideBorderAndTabs() {
  // Saves nothing: ShowBorderAndTabs restores tab settings only when HideTabs saved them.
  SetTabPosition(tpTop);
  FHideTabs = true;
  FHideBorder = true;
  DestroyScroller();
  Realign();
}

void TskSkinPageControl::ShowBorderAndTabs() {
  FHideBorder = false;
  FHideTabs = false;
  ShowTabs();
  Realign();
}

// ---- Scroller --------------------------------------------------------------------------------------------

// A row of side tabs runs downward: its tabs end at their bottoms, the row at the control's height.
int TskSkinPageControl::TabEnd(int Index) {
  const TRect R = ItemRect(Index);
  return Sided() ? R.Bottom : R.Right;
}

int TskSkinPageControl::HiddenTabCount() {
  // Counts tabs ending past the row's end less 3 pixels, or at or before 0 (scrolled off the
  // start). Example: width 300 gives a row end of 297, so a tab ending at 310 counts.
  const int RowEnd = (Sided() ? Height() : Width()) - 3;
  int N = 0;
  for (int I = 0; I < TabCount(); ++I) N += TabEnd(I) > RowEnd || TabEnd(I) <= 0 ? 1 : 0;
  return N;
}

int TskSkinPageControl::TabsScrolledOffLeft() {
  int N = 0;
  for (int I = 0; I < TabCount(); ++I) N += TabEnd(I) <= 0 ? 1 : 0;
  return N;
}

void TskSkinPageControl::LayoutChanged() {
  TPageControl::LayoutChanged();
  // Skipped during destruction, when no scroller may be created.
  if (!MultiLine() && !ComponentState().Contains(csDestroying)) CheckScroller();
}

// Deletes and clears in one step; Notification also clears the pointer if the up-down is destroyed
// elsewhere.
void TskSkinPageControl::DestroyScroller() { delete std::exchange(FSkinUpDown, nullptr); }

void TskSkinPageControl::CheckScroller() {
  if (!HandleAllocated()) return;
  const int N = HiddenTabCount();
  // Without hidden tabs, or with multi-line tabs, no scroller exists.
  if (N == 0 || MultiLine()) {
    DestroyScroller();
    return;
  }
  // Created only while tabs are shown; an existing one gets its maximum refreshed to the hidden
  // count on every call.
  if (!FSkinUpDown && !FHideTabs) {
    FSkinUpDown = new TskSkinUpDown(this);
    FSkinUpDown->SetMin(0);
    FSkinUpDown->SetMax(N);
    FSkinUpDown->SetPosition(TabsScrolledOffLeft());
    FSkinUpDown->SetIncrement(1);
    FSkinUpDown->OnChange = [this](TObject* Sender) { ScrollerChange(Sender); };
    FSkinUpDown->SetSkinDataName(UpDown);
    // Parented before the skin is set.
    FSkinUpDown->SetParent(this);
    FSkinUpDown->SetSkinData(FSD);
  }
  if (FSkinUpDown) {
    FSkinUpDown->SetMax(N);
    ShapeScroller();
    PlaceScroller();
  }
}

// A row's scroller has left and right arrows; a column's has up and down arrows, the lower one scrolling
// on to the later tabs (the opposite of the up-down's own sense, where the upper button counts up). The
// skin's scroller record pictures a row, so a column's buttons are drawn at their own size.
void TskSkinPageControl::ShapeScroller() {
  const int D = FDefaultItemHeight;
  const bool Column = Sided();
  FSkinUpDown->SetOrientation(Column ? udVertical : udHorizontal);
  FSkinUpDown->SetIncrement(Column ? -1 : 1);
  FSkinUpDown->SetUseSkinSize(!Column);
  // Each button is D square. Example: D = 20 gives 40×20 for a row and 20×40 for a column.
  FSkinUpDown->SetBounds(FSkinUpDown->Left(), FSkinUpDown->Top(), Column ? D : 2 * D, Column ? 2 * D : D);
  FSkinUpDown->Repaint();
}

// The scroller sits at the end of the tab row, beside the page area: right of a row above or below it,
// under a column at its side.
void TskSkinPageControl::PlaceScroller() {
  const TRect Display = PageArea();
  const bool Skin = FIndex != -1;
  const int W = FSkinUpDown->Width(), H = FSkinUpDown->Height();
  // The default is the bottom-right corner; for top or left tabs it moves just outside the skin
  // border of the page area, clamped at 0.
  int Left = Width() - W, Top = Height() - H;
  switch (TabPosition()) {
  case tpTop: Top = Skin ? std::max(Display.Top - H - ClRect.Top, 0) : 0; break;
  case tpBottom:
    if (Skin) Top = std::min(SkinRect.Height() + Display.Bottom - ClRect.Bottom, Height() - H);
    break;
  case tpLeft: Left = Skin ? std::max(Display.Left - W - ClRect.Left, 0) : 0; break;
  case tpRight:
    if (Skin) Left = std::min(SkinRect.Width() + Display.Right - ClRect.Right, Width() - W);
    break;
  }
  FSkinUpDown->SetBounds(Left, Top, W, H);
}

void TskSkinPageControl::ScrollerChange(TObject*) {
  const int N = HiddenTabCount();
  if (N > 0) FSkinUpDown->SetMax(N);
  // The position is sent as the native thumb position, so the native control scrolls the tabs; the
  // WM_HSCROLL handling then repaints.
  Perform(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, Word(FSkinUpDown->Position())), 0);
}

void TskSkinPageControl::SyncScroller() {
  if (!FSkinUpDown) return;
  FSkinUpDown->SetPosition(TabsScrolledOffLeft());
  Invalidate();
}

// ---- Mouse -----------------------------------------------------------------------------------------------

TRect TskSkinPageControl::CloseArea(TskSkinCustomTabSheet* Page, int TabIndex) {
  const TRect T = ItemRect(TabIndex);
  // The sheet's ButtonRect is relative to its tab, so it is moved by the tab's corner.
  return Page->ButtonRect.Offset(T.Left, T.Top);
}

// Sets FActiveTabIndex to the tab under the point and FActiveTab to its page index; (-1, -1) hits
// nothing. When the hovered tab changes, the previous tab's button state is cleared unless it is
// the selected tab.
void TskSkinPageControl::TestActive(int X, int Y) {
  if (FHideTabs) return;
  FOldActiveTab = FActiveTab;
  FOldActiveTabIndex = FActiveTabIndex;
  FActiveTabIndex = -1;
  for (int I = 0; I < TabCount(); ++I)
    if (ItemRect(I).Contains({ X, Y })) {
      FActiveTabIndex = I;
      break;
    }
  TskSkinCustomTabSheet* Page = FActiveTabIndex == -1 ? nullptr : SheetOfTab(FActiveTabIndex);
  FActiveTab = Page ? Page->PageIndex() : -1;
  if (FActiveTabIndex != FOldActiveTabIndex) {
    if (FOldActiveTabIndex != -1 && FOldActiveTabIndex != TabIndex())
      if (TskSkinCustomTabSheet* Old = SheetOfTab(FOldActiveTabIndex)) {
        Old->ButtonMouseIn = false;
        Old->ButtonMouseDown = false;
      }
    Invalidate();
  }
  if (FShowCloseButtons && Page) {
    const bool In = CloseArea(Page, FActiveTabIndex).Contains({ X, Y });
    // Repaints only when the pointer crosses the close button's edge, not on every move.
    if (In != Page->ButtonMouseIn) {
      Page->ButtonMouseIn = In;
      if (!In) Page->ButtonMouseDown = false;
      Invalidate();
    }
  }
}

void TskSkinPageControl::MouseLeft() {
  TestActive(-1, -1);
  // After TestActive(-1, -1), FOldActiveTabIndex holds the tab last under the pointer.
  if (FOldActiveTabIndex != -1 && FOldActiveTabIndex != TabIndex())
    if (TskSkinCustomTabSheet* Old = SheetOfTab(FOldActiveTabIndex)) {
      Old->ButtonMouseIn = false;
      Old->ButtonMouseDown = false;
      Invalidate();
    }
}

void TskSkinPageControl::MouseMove(TShiftState Shift, int X, int Y) {
  TPageControl::MouseMove(Shift, X, Y);
  TestActive(X, Y);
}

void TskSkinPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TPageControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FHideTabs) return;
  // Centred or offset tabs arrive here with x moved back for the native hit test.
  const int AX = X + (CenteredOrOffset() ? TabsOffsetNow() : 0);
  TestActive(AX, Y);
  if (!FShowCloseButtons || FActiveTabIndex == -1) return;
  TskSkinCustomTabSheet* Page = SheetOfTab(FActiveTabIndex);
  if (!Page) return;
  const bool In = CloseArea(Page, FActiveTabIndex).Contains({ AX, Y });
  Page->ButtonMouseIn = In;
  // A press inside the close area arms the button; MouseUp closes only when the release is inside
  // too.
  Page->ButtonMouseDown = In;
  Invalidate();
}

void TskSkinPageControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TPageControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || FHideTabs || !FShowCloseButtons) return;
  const int AX = X + (CenteredOrOffset() ? TabsOffsetNow() : 0);
  TestActive(AX, Y);
  if (FActiveTabIndex == -1) return;
  TskSkinCustomTabSheet* Page = SheetOfTab(FActiveTabIndex);
  if (!Page) return;
  const bool In = CloseArea(Page, FActiveTabIndex).Contains({ AX, Y });
  Page->ButtonMouseIn = In;
  Page->ButtonMouseDown = false;
  Invalidate();
  // CloseActivePage acts on ActivePage.
  if (In) CloseActivePage();
}

bool TskSkinPageControl::PointerOver() {
  TPoint P;
  return GetCursorPos(&P) && GetClientRect().Contains(ScreenToClient(P));
}

void TskSkinPageControl::CloseActivePage() {
  auto* Page = dynamic_cast<TskSkinCustomTabSheet*>(ActivePage());
  if (!Page) return;
  bool CanClose = true;
  // OnClose can veto the close by clearing CanClose.
  if (OnClose) OnClose(Page, CanClose);
  if (!CanClose) {
    // Still under the pointer, the button keeps its hover look; the pointer gone, nothing else clears it.
    if (!PointerOver()) {
      Page->ButtonMouseIn = false;
      Page->ButtonMouseDown = false;
      Invalidate();
    }
    return;
  }
  // Closing hides the tab; the page is deleted only with FFreeOnClose, and OnAfterClose runs after
  // that.
  Page->SetTabVisible(false);
  if (FFreeOnClose) delete Page;
  if (OnAfterClose) OnAfterClose(this);
}

// ---- Tab sheet -------------------------------------------------------------------------------------------

TskSkinCustomTabSheet::TskSkinCustomTabSheet(TComponent* AOwner)
    : TTabSheet(AOwner), FWallPaper(std::make_unique<TBitmap>()) {
  // A sheet fills its page area.
  SetAlign(alClient);
}

// Detached from its control before destruction.
TskSkinCustomTabSheet::~TskSkinCustomTabSheet() { SetPageControl(nullptr); }

void TskSkinCustomTabSheet::SetWallPaper(TBitmap* Value) {
  // Assigned into the sheet's own bitmap, which the sheet owns.
  FWallPaper->Assign(Value);
  Invalidate();
}

void TskSkinCustomTabSheet::WndProc(TMessage& Message) {
  switch (Message.Msg) {
  case WM_SKINPRINTNC:
    Message.Result = SKINPRINTNC_ANSWER;
    return;
  case WM_ERASEBKGND:
    // The sheet paints its own background on every erase and reports it done.
    PaintBG(HDC(Message.WParam));
    Message.Result = 1;
    return;
  }
  TTabSheet::WndProc(Message);
  if (Message.Msg != WM_SIZE) return;
  Repaint();
  // Children showing parts of a stretched skin background must follow the new size.
  auto* Control = dynamic_cast<TskSkinPageControl*>(PageControl());
  TskSkinData* Model = Control ? Control->SkinData() : nullptr;
  if (Model && !Model->Empty && Control->StretchEffect) SendCheckParentBg(this);
}
