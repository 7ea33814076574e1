// The ribbon's tab selection, hover tracking, mouse, keys, wheel and the popup menus of its buttons.
#include "platform/gdi/TCanvas.h"
#include "platform/ui/winsys/Messages.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/controls/IskSkinPopupMenu.h"
#include "skin/form/TskSkinHint.h"
#include "skin/ribbon/TskAppButton.h"
#include "skin/ribbon/TskAppMenu.h"
#include "skin/ribbon/TskRibbon.h"
#include "skin/ribbon/TskRibbonPage.h"

namespace {

/// The index of the first item of Items whose rectangle contains P and that Qualifies; -1 for none.
template <class F> int HotButton(TskRibbonButtonItems* Items, TPoint P, F Qualifies) {
  // Items are tried in collection order, so where rectangles overlap the lower index wins;
  // Qualifies runs first, so a rejected item never claims a point its rectangle from the last
  // layout still covers.
  for (int i = 0; i < Items->Count(); ++i)
    if (Qualifies(Items->Items(i)) && Items->Items(i)->ItemRect.Contains(P)) return i;
  return -1;
}

/// Makes Hot the only hot item; true when a flag changed.
bool MarkHot(TskRibbonButtonItems* Items, int Hot) {
  bool Changed = false;
  for (int i = 0; i < Items->Count(); ++i) {
    TskRibbonButtonItem* Item = Items->Items(i);
    Changed = Changed || Item->Active != (i == Hot);
    Item->Active = i == Hot;
  }
  return Changed;
}

bool InRange(TskRibbonButtonItems* Items, int Index) { return Index >= 0 && Index < Items->Count(); }

}  // namespace

// ---- Selection ----

void TskRibbon::SetTabIndex(int Value) {
  // With no visible tab the selection drops to -1 whatever Value is; FStopCheckTabIndex, set by
  // TskRibbonTabs::CreatePage around its call, skips this check.
  if ((FTabs->Count() == 0 || !HasVisibleTab()) && !FStopCheckTabIndex) {
    FTabIndex = -1;
    Repaint();
    return;
  }
  if (Value < 0 || Value >= FTabs->Count()) return;
  TskRibbonTab* Tab = FTabs->Items(Value);
  // Selecting a hidden tab writes the flag directly, so SetVisible's hiding and reselecting do not
  // run.
  Tab->FVisible = true;
  if (Value != FTabIndex) {
    // OnChangingPage fires while FTabIndex still holds the old tab; the new page is shown and
    // brought to front before the old one is hidden, so the page area never shows neither, and
    // OnChangePage fires last.
    if (OnChangingPage) OnChangingPage(this);
    const int Old = FTabIndex;
    FTabIndex = Value;
    if (TskRibbonPage* Page = Tab->Page()) {
      Page->SetParent(this);
      Page->Show();
      Page->BringToFront();
    }
    // The old index is checked because tabs may have been removed since it was stored.
    if (Old >= 0 && Old < FTabs->Count())
      if (TskRibbonPage* OldPage = FTabs->Items(Old)->Page()) OldPage->Hide();
    if (OnChangePage) OnChangePage(this);
  } else if (TskRibbonPage* Page = Tab->Page(); Page && !Page->Visible()) {
    Page->Show();
  }
  Repaint();
}

TskRibbonTab* TskRibbon::SelectedTab() const {
  return FTabIndex >= 0 && FTabIndex < FTabs->Count() ? FTabs->Items(FTabIndex) : nullptr;
}

void TskRibbon::TabFreeing(int Index) {
  // The tab is still in the collection: the indices after it drop by one once it has left.
  if (Index > FTabIndex) return;
  if (Index < FTabIndex) {
    --FTabIndex;
    return;
  }
  // The page outlives its tab (Clear keeps pages) but must not stay over the next selected tab's page.
  if (TskRibbonPage* Page = FTabs->Items(Index)->Page()) Page->Hide();
  // Inside a collection update (Clear, or the ribbon freeing its tabs) no other tab is selected.
  const bool Reselect = FTabs->UpdateCount() == 0;
  // Example: freeing selected tab 2 of 5 selects tab 3 through SetTabIndex, events included, then
  // stores 2, its index after the removal; stepping back to tab 1 needs no shift.
  if (Reselect && SelectVisibleTab(Index + 1, 1)) --FTabIndex;
  else if (!Reselect || !SelectVisibleTab(Index - 1, -1)) FTabIndex = -1;
}

TskRibbonPage* TskRibbon::ActivePage() const {
  return FTabIndex >= 0 && FTabIndex < FTabs->Count() ? FTabs->Items(FTabIndex)->Page() : nullptr;
}

void TskRibbon::SetActivePage(TskRibbonPage* Page) {
  // The visibility check comes before the tab is marked visible, so a page whose tab is the only
  // hidden one is selected only if some other tab is visible.
  if (!Page || !HasVisibleTab()) return;
  const int Index = TabIndexOfPage(Page);
  if (Index == -1) return;
  FTabs->Items(Index)->FVisible = true;
  SetTabIndex(Index);
}

int TskRibbon::TabCount() const { return FTabs->Count(); }

String TskRibbon::TabCaption(int Index) const {
  const TskRibbonPage* Page = FTabs->GetItem(Index)->Page();
  return Page ? Page->Caption() : String();
}

void TskRibbon::SelectTabPage(int Index) { SetActivePage(FTabs->GetItem(Index)->Page()); }

bool TskRibbon::SelectVisibleTab(int From, int Step) {
  // A start outside the tabs runs no pass: FindLastTab on an empty collection starts at -1 and
  // selects nothing.
  for (int i = From; i >= 0 && i < FTabs->Count(); i += Step)
    if (FTabs->Items(i)->Visible()) {
      SetTabIndex(i);
      return true;
    }
  return false;
}

void TskRibbon::FindFirstTab() { SelectVisibleTab(0, 1); }

void TskRibbon::FindLastTab() { SelectVisibleTab(FTabs->Count() - 1, -1); }

void TskRibbon::FindNextTab() {
  // Nothing happens without a selection or on the last tab; when every later tab is hidden the
  // selection stays.
  if (FTabIndex == -1 || FTabIndex == FTabs->Count() - 1) return;
  SelectVisibleTab(FTabIndex + 1, 1);
}

void TskRibbon::FindPriorTab(bool FocusAppButton) {
  // On tab 0 the focus moves before the early return, so the application button gets the focus and
  // the selection is unchanged.
  if (FTabIndex == 0 && FocusAppButton && FAppButton && FAppButton->CanFocus()) FAppButton->SetFocus();
  if (FTabIndex <= 0) return;
  SelectVisibleTab(FTabIndex - 1, -1);
}

// ---- Hover ----

void TskRibbon::TestActive(int X, int Y) {
  const TPoint P { X, Y };
  const int Tab = TabFromPoint(P);
  if (Tab != FTabActive) {
    // The old hot index is range-checked since tabs may have been freed after it was recorded.
    if (FTabActive >= 0 && FTabActive < FTabs->Count()) FTabs->Items(FTabActive)->Active = false;
    if (Tab != -1) FTabs->Items(Tab)->Active = true;
    FOldTabActive = FTabActive;
    FTabActive = Tab;
    Repaint();
  }
  TrackHotMDIButton(P);
  TrackHotButton(P);
}

// Both trackers run with empty collections too, so a hot index left by removed buttons is forgotten.
void TskRibbon::TrackHotMDIButton(TPoint P) {
  // MDI buttons qualify whatever their Enabled and Visible flags, unlike the caption-area buttons
  // below.
  const int Hot = HotButton(FMDIButtons.get(), P, [](TskRibbonButtonItem*) { return true; });
  const bool Changed = MarkHot(FMDIButtons.get(), Hot);
  if (Changed || Hot != FMDIActiveButton) {
    FMDIOldActiveButton = FMDIActiveButton;
    FMDIActiveButton = Hot;
    Repaint();
  }
}

void TskRibbon::TrackHotButton(TPoint P) {
  const int Hot =
      HotButton(FButtons.get(), P, [](TskRibbonButtonItem* Item) { return Item->Enabled() && Item->Visible(); });
  const bool Changed = MarkHot(FButtons.get(), Hot);
  // Unlike the MDI tracker, the old index is overwritten on every call, not only on a change.
  const bool HotChanged = Hot != FActiveButton;
  FOldActiveButton = FActiveButton;
  FActiveButton = Hot;
  const bool Hints = FButtonsShowHint && FSkinHint;
  // A hint opens only when the hot index moves onto a button with a non-empty hint; it is hidden
  // only when flags changed and nothing is hot, that is when the pointer just left a button.
  if (HotChanged && Hot != -1 && Hints && !FButtons->Items(Hot)->Hint().empty())
    FSkinHint->ActivateHint2(FButtons->Items(Hot)->Hint());
  if (Changed && Hints && Hot == -1) FSkinHint->HideHint();
  if (Changed || HotChanged) Repaint();
}

// ---- Mouse ----

void TskRibbon::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TskCustomRibbon::MouseDown(Button, Shift, X, Y);
  // Capture is cleared on every press, right button included, so a release can only click a button
  // pressed by this left press.
  FMouseCaptureButton = FMouseCaptureMDIButton = -1;
  if (Button != mbLeft) return;
  // Hover is recomputed first, so the hot indices below reflect the press point even with no mouse
  // move before it.
  TestActive(X, Y);
  if (const int Tab = TabFromPoint({ X, Y }); Tab != -1) {
    if (AppMenuShown()) HideAppMenu(nullptr);
    if (Tab != FTabIndex) SetTabIndex(Tab);
    if (!Focused() && CanFocus()) SetFocus();
  }
  // Only the hot MDI button goes down; the others also lose their hover look.
  if (FMDIActiveButton != -1) {
    for (int i = 0; i < FMDIButtons->Count(); ++i) {
      TskRibbonButtonItem* Item = FMDIButtons->Items(i);
      Item->Down = i == FMDIActiveButton;
      if (i != FMDIActiveButton) Item->Active = false;
    }
    FMouseCaptureMDIButton = FMDIActiveButton;
    Repaint();
  }
  if (FActiveButton != -1) {
    for (int i = 0; i < FButtons->Count(); ++i) {
      TskRibbonButtonItem* Item = FButtons->Items(i);
      if (i != FActiveButton) {
        Item->Down = Item->Active = false;
        continue;
      }
      Item->Down = true;
      FMouseCaptureButton = i;
      if (Item->PopupMenu) {
        FPopupButton = i;
        PopupButtonMenu(Item->ItemRect, Item->PopupMenu);
      }
    }
    Repaint();
  }
  if (FButtonsShowHint && FSkinHint) FSkinHint->HideHint();
}

void TskRibbon::MouseMove(TShiftState Shift, int X, int Y) {
  TskCustomRibbon::MouseMove(Shift, X, Y);
  TestActive(X, Y);
}

void TskRibbon::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TskCustomRibbon::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  TestActive(X, Y);
  TNotifyEvent Click;
  // A click needs the release to land on a button that is still Down, that is one pressed here;
  // released elsewhere, the captured button is only reset. An MDI button's click takes precedence
  // over a caption-area button's.
  if (InRange(FMDIButtons.get(), FMDIActiveButton)) {
    const bool WasDown = FMDIButtons->Items(FMDIActiveButton)->Down;
    for (int i = 0; i < FMDIButtons->Count(); ++i) FMDIButtons->Items(i)->Down = false;
    if (WasDown) Click = FMDIButtons->Items(FMDIActiveButton)->OnClick;
  } else if (InRange(FMDIButtons.get(), FMouseCaptureMDIButton)) {
    TskRibbonButtonItem* Item = FMDIButtons->Items(FMouseCaptureMDIButton);
    Item->Down = Item->Active = false;
  }
  if (InRange(FButtons.get(), FActiveButton)) {
    const bool WasDown = FButtons->Items(FActiveButton)->Down;
    for (int i = 0; i < FButtons->Count(); ++i)
      if (i != FPopupButton) FButtons->Items(i)->Down = false;
    if (WasDown && !Click) Click = FButtons->Items(FActiveButton)->OnClick;
  } else if (InRange(FButtons.get(), FMouseCaptureButton)) {
    TskRibbonButtonItem* Item = FButtons->Items(FMouseCaptureButton);
    Item->Down = Item->Active = false;
  }
  // The handler was copied and runs last, after capture is reset and the ribbon repainted, so a
  // handler that changes the button collections finds no pending index into them.
  FMouseCaptureButton = FMouseCaptureMDIButton = -1;
  Repaint();
  if (Click) Click(this);
}

void TskRibbon::PopupButtonMenu(const TRect& R, IskSkinPopupMenu* Menu) {
  // The screen rectangle handed to the menu is the button's, one pixel taller.
  const TPoint P = ClientToScreen(R.TopLeft());
  // A menu that cannot open sends no close notice: the button does not wait for one.
  if (!Menu->PopupFromRect2(this, Rect(P.X, P.Y, P.X + R.Width(), P.Y + R.Height() + 1), false)) FPopupButton = -1;
}

void TskRibbon::MenuClosed() {
  // The index is range-checked because the buttons may have changed while the menu was open.
  if (InRange(FButtons.get(), FPopupButton)) FButtons->Items(FPopupButton)->Down = false;
  FPopupButton = -1;
  Repaint();
}

// ---- Keys and messages ----

void TskRibbon::KeyDown(Word& Key, TShiftState Shift) {
  TskCustomRibbon::KeyDown(Key, Shift);
  // Page Down goes to the last visible tab and Page Up to the first; Left and Up may pass the
  // focus to the application button from the first tab, the wheel never does.
  switch (Key) {
  case VK_NEXT: FindLastTab(); break;
  case VK_PRIOR: FindFirstTab(); break;
  case VK_LEFT:
  case VK_UP: FindPriorTab(true); break;
  case VK_RIGHT:
  case VK_DOWN: FindNextTab(); break;
  default: break;
  }
}

void TskRibbon::MouseWheel(TMessage& Message) {
  if (!Focused()) return;
  // The high word of WParam is the signed wheel delta: turning toward the user (negative) selects
  // the next tab, away from the user the prior one.
  if (short(HIWORD(Message.WParam)) < 0)
    FindNextTab();
  else
    FindPriorTab(false);
}

void TskRibbon::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  // The whole ribbon is drawn on the erase DC; the canvas only borrows that DC and is detached
  // before it goes out of scope, and Result 1 reports the background as erased.
  case WM_ERASEBKGND: {
    TCanvas C;
    C.SetHandle(HDC(Message.WParam));
    DrawRibbon(&C);
    C.SetHandle(nullptr);
    WMEraseReady = true;
    Message.Result = 1;
    return;
  }
  // Asking for arrow keys keeps dialog navigation from taking them, so they reach KeyDown.
  case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
  case WM_SKINMENUCLOSED: MenuClosed(); return;
  default: break;
  }
  // These messages are handled after the base class: focus changes and resizing repaint the strip,
  // and leaving the control clears hover.
  TskCustomRibbon::Dispatch(Message);
  switch (Message.Msg) {
  case WM_SETFOCUS:
  case WM_KILLFOCUS:
  case WM_SIZE: Repaint(); break;
  case WM_MOUSEWHEEL: MouseWheel(Message); break;
  case CM_MOUSELEAVE: TestActive(-1, -1); break;
  default: break;
  }
}
