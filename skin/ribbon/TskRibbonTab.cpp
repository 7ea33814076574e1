/*
 * Each tab holds a page pointer and a visibility flag and finds its ribbon through the collection
 * that holds it. Tabs report to that ribbon when they are freed (TabFreeing), hidden (a neighbour
 * is selected) or moved (FTabIndex follows the selected tab). The collection makes a page for each
 * tab added in code through CreatePage, frees the page before deleting its tab, and repaints the
 * ribbon on every update outside loading.
 */
#include "skin/ribbon/TskRibbonTab.h"

#include <utility>

#include "platform/base/TemporaryChange.h"
#include "platform/ui/toolkit/TCustomForm.h"
#include "skin/ribbon/TskRibbon.h"
#include "skin/ribbon/TskRibbonPage.h"
#include "skin/ribbon/skUniqueName.h"

// ---- TskRibbonTab ----

TskRibbonTab::TskRibbonTab(TCollection* Collection) : TCollectionItem(Collection) {}

TskRibbonTab::~TskRibbonTab() {
  // The tab is still in its collection here, so Index() is its current position.
  if (TskRibbon* R = Ribbon()) R->TabFreeing(Index());
}

TskRibbon* TskRibbonTab::Ribbon() const {
  // Null also once the tab collection is down to its base, freeing its last items.
  auto* Tabs = dynamic_cast<TskRibbonTabs*>(Collection());
  return Tabs ? Tabs->Ribbon() : nullptr;
}

void TskRibbonTab::SetPage(TskRibbonPage* Value) {
  if (Value == FPage) return;
  FPage = Value;
  if (TskRibbon* R = Ribbon(); R && FPage) R->WatchPage(FPage);
  if (FPage && FPage->Ribbon) FPage->Ribbon->SetTabIndex(Index());
}

void TskRibbonTab::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  TskRibbon* R = Ribbon();
  if (!R) return;
  if (!FVisible && FPage && FPage->Visible()) FPage->Hide();
  // When no other visible tab exists the selection stays on the hidden tab and the ribbon is only
  // repainted.
  if (!FVisible && R->TabIndex() == Index()) {
    if (R->SelectVisibleTab(Index() + 1, 1) || R->SelectVisibleTab(Index() - 1, -1)) return;
  }
  R->Repaint();
}

void TskRibbonTab::SetIndex(int Value) {
  TskRibbon* R = Ribbon();
  const TskRibbonTab* Selected = R ? R->SelectedTab() : nullptr;
  TCollectionItem::SetIndex(Value);
  // The selected tab object is remembered before the move and FTabIndex is rewritten without
  // events; example: moving tab 3 to 0 turns a selected tab 1 into 2.
  if (Selected) R->FTabIndex = Selected->Index();
}

void TskRibbonTab::Assign(TPersistent* Source) {
  auto* Tab = dynamic_cast<TskRibbonTab*>(Source);
  if (!Tab) return TCollectionItem::Assign(Source);
  // Only the page is copied, not visibility; SetPage may select this tab.
  SetPage(Tab->FPage);
}

// ---- TskRibbonTabs ----

TskRibbonTab* TskRibbonTabs::Add() {
  TskRibbonTab* Tab = TTypedCollection::Add();
  CreatePage(Tab);
  return Tab;
}

TskRibbonTab* TskRibbonTabs::Insert(int Index) {
  TskRibbonTab* Tab = TTypedCollection::Insert(Index);
  CreatePage(Tab);
  return Tab;
}

void TskRibbonTabs::Delete(int Index) {
  TskRibbonTab* Tab = Items(Index);
  // The pointer is cleared before deletion, so TabFreeing does not hide a page already freed.
  delete std::exchange(Tab->FPage, nullptr);
  TTypedCollection::Delete(Index);
}

void TskRibbonTabs::CreatePage(TskRibbonTab* Tab) {
  // No page is made while the ribbon is loading.
  if (!FRibbon || FRibbon->ComponentState().Contains(csLoading)) return;
  TCustomForm* Form = GetParentForm(FRibbon);
  auto* Page = new TskRibbonPage(Form);
  Page->SetParent(FRibbon);
  Page->Ribbon = FRibbon;
  Page->UpDateSize();
  Page->SetName(MakeUniqueName("skRibbonPage%d", Form));
  Tab->FPage = Page;
  FRibbon->WatchPage(Page);
  Page->SetCaption(Page->Name());
  {
    // The flag is restored when this scope ends; selecting the new tab fires OnChangingPage and
    // OnChangePage.
    const TemporaryChange Selecting(FRibbon->FStopCheckTabIndex, true);
    FRibbon->SetTabIndex(Tab->Index());
  }
  FRibbon->Repaint();
}

void TskRibbonTabs::Update(TCollectionItem* Item) {
  TTypedCollection::Update(Item);
  if (FRibbon && !FRibbon->ComponentState().Contains(csLoading)) FRibbon->Repaint();
}

TPersistent* TskRibbonTabs::GetOwner() const { return FRibbon; }
