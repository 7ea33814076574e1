/*
 * Turns a main menu into a row of objects drawn on a bar. CreateMenu rebuilds ObjectList with one
 * item object per visible top-level menu item, merged with a child or merge menu's items by group.
 * While an MDI child is maximized, four buttons sit at the head of ObjectList, so every item's
 * object index is its item index plus FButtonsCount. PaintMenuBar composes the background in a
 * bitmap, lets CalcItemsRect size the items area, has each visible object draw itself and copies
 * the result out. Hover runs through TestActive, fed by mouse messages and a 50 ms poll; its
 * indices into ObjectList go back to -1 whenever the list is rebuilt.
 */
#include "skin/form/TskSkinMainMenuBar.h"

#include <algorithm>

#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TTimer.h"
#include "platform/ui/winsys/Input.h"
#include "skin/controls/TskSkinGeometry.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skComposers.h"
#include "skin/core/skDataSkinBarControls.h"
#include "skin/core/skDataSkinObjects.h"
#include "skin/core/skPainters.h"
#include "skin/core/skParentBackground.h"
#include "skin/core/skRecordImages.h"
#include "skin/core/skUtils.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/TskSkinMainMenuBarItem.h"
#include "skin/form/TskSkinMainMenuBarButton.h"
#include "skin/form/TskSkinMenu.h"
#include "skin/form/skFormFinders.h"
#include "skin/form/skFormMessages.h"

namespace {

/// The width of the overflow marker at the right end of the items area.
constexpr int MarkerWidth = 5;

/// The top-level items the bar shows: Menu's, or with a child menu Menu's items of the groups Child has
/// no item of and all of Child's, in ascending group order. The sort is stable, so items of one group
/// keep their menu order.
std::vector<TMenuItem*> BarMenuItems(TMainMenu* Menu, TMainMenu* Child) {
  std::vector<TMenuItem*> Items;
  TMenuItem* Own = Menu->Items();
  TMenuItem* Merged = Child ? Child->Items() : nullptr;
  // Only called when Merged is non-null; the check before each call keeps it so.
  auto MergedHasGroup = [Merged](Byte Group) {
    for (int i = 0; i < Merged->Count(); ++i)
      if (Merged->Items(i)->GroupIndex() == Group) return true;
    return false;
  };
  for (int i = 0; i < Own->Count(); ++i)
    if (!Merged || !MergedHasGroup(Own->Items(i)->GroupIndex())) Items.push_back(Own->Items(i));
  if (!Merged) return Items;
  for (int i = 0; i < Merged->Count(); ++i) Items.push_back(Merged->Items(i));
  // Example: own items in groups 0, 1 and 2 with a child menu in groups 1 and 5 keep own 0 and own
  // 2, add both child items, and sort to own 0, child 1, own 2, child 5.
  std::stable_sort(Items.begin(), Items.end(),
                   [](const TMenuItem* A, const TMenuItem* B) { return A->GroupIndex() < B->GroupIndex(); });
  return Items;
}

}  // namespace

TskSkinMainMenuBar::TskSkinMainMenuBar(TComponent* AOwner)
    : TskSkinControl(AOwner), FDefItemFont(std::make_unique<TFont>()) {
  SetSkinDataName("mainmenubar");
  FDefItemFont->SetName("Tahoma");
  FDefItemFont->SetHeight(13);
  FDefItemFont->SetColor(clBtnText);
  // All three timers start off and are owned by the bar; the morph and animate timers switch
  // themselves off once no object steps.
  FMouseTimer = new TTimer(this);
  FMouseTimer->SetEnabled(false);
  FMouseTimer->SetInterval(50);
  FMouseTimer->OnTimer = [this](TObject*) { MouseTimerProc(); };
  FMorphTimer = new TTimer(this);
  FMorphTimer->SetEnabled(false);
  FMorphTimer->SetInterval(25);
  FMorphTimer->OnTimer = [this](TObject*) { MorphTimerProc(); };
  FAnimateTimer = new TTimer(this);
  FAnimateTimer->SetEnabled(false);
  FAnimateTimer->SetInterval(25);
  FAnimateTimer->OnTimer = [this](TObject*) { AnimateTimerProc(); };
  SetHeight(22);
  SetAlign(alTop);
}

TskSkinMainMenuBar::~TskSkinMainMenuBar() = default;

// Items hold pointers to the menu items they show, so losing the main menu must drop every object
// at once.
void TskSkinMainMenuBar::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FMainMenu) {
    FMainMenu = nullptr;
    ClearObjects();
  }
  if (AComponent == FMergeMenu) FMergeMenu = nullptr;
  if (AComponent == FChildMenu) {
    // The items of a menu being freed leave the bar.
    FChildMenu = nullptr;
    // No rebuild while the bar itself is being destroyed.
    if (!ComponentState().Contains(csDestroying)) UpDateItems();
  }
  if (AComponent == BSF) BSF = nullptr;
}

void TskSkinMainMenuBar::SetMainMenu(TMainMenu* Value) {
  // Only the current menu stays linked for removal notices.
  if (FMainMenu) FMainMenu->RemoveFreeNotification(this);
  FMainMenu = Value;
  if (FMainMenu) FMainMenu->FreeNotification(this);
  CreateMenu();
  Invalidate();
}

void TskSkinMainMenuBar::SetSkinForm(TskSkinForm* Value) {
  if (BSF) BSF->RemoveFreeNotification(this);
  BSF = Value;
  if (BSF) BSF->FreeNotification(this);
}

void TskSkinMainMenuBar::SetDefItemFont(TFont* Value) {
  FDefItemFont->Assign(Value);
  if (FIndex == -1) Invalidate();
}

void TskSkinMainMenuBar::SetDefaultHeight(int Value) {
  FDefaultHeight = Value;
  // Reads the record first so the check below sees whether the current skin has one.
  GetSkinData();
  if (!FSkinSupport && Value > 0) SetHeight(Value);
}

void TskSkinMainMenuBar::SetDefaultWidth(int Value) {
  FDefaultWidth = Value;
  GetSkinData();
  if (!FSkinSupport && Value > 0) SetWidth(Value);
}

void TskSkinMainMenuBar::SetToolBarMode(bool Value) {
  FToolBarMode = Value;
  Invalidate();
}

void TskSkinMainMenuBar::SetToolBarModeItemTransparent(bool Value) {
  FToolBarModeItemTransparent = Value;
  Invalidate();
}

bool TskSkinMainMenuBar::ItemsTransparent() const {
  return FSkinSupport && (ItemTransparent || (FToolBarMode && FToolBarModeItemTransparent));
}

void TskSkinMainMenuBar::UpDateItems() {
  // Rebuilding replaces every object, so the old hot indices mean nothing; the poll finds the hot
  // object again among the new ones.
  CreateMenu();
  Invalidate();
  ActiveObject = OldActiveObject = -1;
  FMouseTimer->SetEnabled(true);
}

void TskSkinMainMenuBar::Merge(TMainMenu* Menu) {
  FMergeMenu = Menu;
  // The new merge menu is linked so its removal clears FMergeMenu.
  if (FMergeMenu) FMergeMenu->FreeNotification(this);
  UpDateItems();
}

void TskSkinMainMenuBar::UnMerge() {
  FMergeMenu = nullptr;
  UpDateItems();
}

TMainMenu* TskSkinMainMenuBar::GetChildMainMenu() const {
  if (FMergeMenu) return FMergeMenu;
  TCustomForm* Main = Application ? Application->MainForm() : nullptr;
  TCustomForm* Child = Main ? Main->ActiveMDIChild() : nullptr;
  if (!Child || Child->ComponentState().Contains(csDestroying)) return nullptr;
  // Only the first TMainMenu among the child's components is looked at; if that one is being
  // destroyed the result is null without looking further.
  for (int i = 0; i < Child->ComponentCount(); ++i)
    if (auto* Menu = dynamic_cast<TMainMenu*>(Child->Components(i)))
      return Menu->ComponentState().Contains(csDestroying) ? nullptr : Menu;
  return nullptr;
}

void TskSkinMainMenuBar::SetChildMenu(TMainMenu* Value) {
  // Setting the same menu again changes no links.
  if (Value == FChildMenu) return;
  // A menu the bar follows as its own or as the merge menu keeps that link.
  if (FChildMenu && FChildMenu != FMainMenu && FChildMenu != FMergeMenu) FChildMenu->RemoveFreeNotification(this);
  FChildMenu = Value;
  if (FChildMenu) FChildMenu->FreeNotification(this);
}

void TskSkinMainMenuBar::UpDateEnabledItems() {
  // Relies on every item having a MenuItem, which CreateMenu sets for each one it makes.
  for (int i = 0; i < ItemCount(); ++i) Item(i)->Enabled = Item(i)->MenuItem->Enabled();
  Invalidate();
}

TskSkinMainMenuBarItem* TskSkinMainMenuBar::Item(int Index) const {
  // Index counts items only and skips the MDI buttons at the list's head; it is not range-checked.
  return static_cast<TskSkinMainMenuBarItem*>(ObjectList[size_t(FButtonsCount + Index)].get());
}

int TskSkinMainMenuBar::ItemCount() const { return int(ObjectList.size()) - FButtonsCount; }

// ---- Skin ----------------------------------------------------------------------------------------------

void TskSkinMainMenuBar::GetSkinData() {
  // The base class finds SkinRecord first; every value copied below then stays until the next
  // call.
  TskSkinControl::GetSkinData();
  // A record of another kind under the bar's name counts as none.
  const auto* Record = dynamic_cast<const TskDataSkinMainMenuBar*>(SkinRecord());
  FSkinSupport = Record != nullptr;
  if (!Record) return;
  SkinRect = Record->SkinRect;
  ItemsRect = Record->ItemsRect;
  MenuBarItem = Record->MenuBarItem;
  CloseButton = Record->CloseButton;
  MaxButton = Record->MaxButton;
  MinButton = Record->MinButton;
  SysMenuButton = Record->SysMenuButton;
  TrackMarkColor = Record->TrackMarkColor;
  TrackMarkActiveColor = Record->TrackMarkActiveColor;
  StretchEffect = Record->StretchEffect;
  ItemTransparent = Record->ItemTransparent;
  Picture = TskSkinGeometry::ModelPicture(SkinData(), Record->PictureIndex);
}

void TskSkinMainMenuBar::BeforeChangeSkinData() {
  // Support goes off before the base class switches skins, and the objects go because they were
  // built from the old skin's records.
  FSkinSupport = false;
  TskSkinControl::BeforeChangeSkinData();
  ClearObjects();
}

void TskSkinMainMenuBar::ChangeSkinData() {
  GetSkinData();
  CreateMenu();
  // The skin's height wins when the bar sizes by the skin; otherwise a positive DefaultHeight
  // applies and zero keeps the height.
  if (FSkinSupport && FUseSkinSize)
    SetHeight(RectHeight(SkinRect));
  else if (FDefaultHeight > 0)
    SetHeight(FDefaultHeight);
  Invalidate();
}

void TskSkinMainMenuBar::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  GetSkinData();
  // Example: with a SkinRect 24 high, any requested height becomes 24.
  if (FSkinSupport && FUseSkinSize) AHeight = RectHeight(SkinRect);
  TskSkinControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  CalcItemsRect();
  Invalidate();
}

// ---- Objects -------------------------------------------------------------------------------------------

void TskSkinMainMenuBar::ClearObjects() {
  // The MDI buttons go too, so FButtonsCount returns to 0.
  ObjectList.clear();
  FButtonsCount = 0;
  ActiveObject = OldActiveObject = MouseCaptureObject = -1;
}

// ---- MDI buttons ---------------------------------------------------------------------------------------

void TskSkinMainMenuBar::MDIChildMaximize() {
  // Inserting the buttons shifts every item's index by four, which is why the hot and capture
  // indices reset.
  if (FMDIChildMax) return;
  FMDIChildMax = true;
  OldActiveObject = ActiveObject = MouseCaptureObject = -1;
  CreateMDIButtons();
  if (TskSkinForm* Child = GetMaximizedMDIChildSkinForm()) UpdateMDIButtons(Child->BorderIcons());
  Invalidate();
}

void TskSkinMainMenuBar::MDIChildRestore() {
  // Another child still maximized keeps the buttons and only refreshes their enabled state.
  if (TskSkinForm* Child = GetMaximizedMDIChildSkinForm()) {
    UpdateMDIButtons(Child->BorderIcons());
    return;
  }
  if (!FMDIChildMax) return;
  FMDIChildMax = false;
  DeleteMDIButtons();
  Invalidate();
}

void TskSkinMainMenuBar::CreateMDIButtons() {
  // Clearing first keeps the button count at four or none.
  DeleteMDIButtons();
  TskSkinData* SD = SkinData();
  const bool Skinned = FSkinSupport && SD && !SD->Empty;
  auto Make = [&](const String& RecordName, const char* BuiltInName, TskStdCommand Command) {
    TskDataSkinMainMenuBarButton* Record = nullptr;
    if (Skinned)
      if (const int Index = SD->GetIndex(RecordName); Index >= 0)
        Record = dynamic_cast<TskDataSkinMainMenuBarButton*>(SD->ObjectList[size_t(Index)].get());
    auto Button = std::make_unique<TskSkinMainMenuBarButton>(this, Record, Command);
    Button->IDName = Skinned ? RecordName : String(BuiltInName);
    ObjectList.insert(ObjectList.begin(), std::move(Button));
    ++FButtonsCount;
  };
  // Each goes to the head, so the bar holds system menu, close, restore, minimize, then the items.
  Make(MinButton, "MinButton", cmMinimize);
  Make(MaxButton, "MaxButton", cmMaximize);
  Make(CloseButton, "CloseButton", cmClose);
  Make(SysMenuButton, "SysMenuButton", cmSysMenu);
}

void TskSkinMainMenuBar::UpdateMDIButtons(TskBorderIcons BorderIcons) {
  for (int i = 0; i < FButtonsCount; ++i) {
    auto* Button = static_cast<TskSkinMainMenuBarButton*>(ObjectList[size_t(i)].get());
    // Only minimize and system menu depend on BorderIcons; close and maximize are always enabled.
    Button->Enabled = !(Button->Command == cmMinimize && !BorderIcons.Contains(TskBorderIcon::biMinimize)) &&
                      !(Button->Command == cmSysMenu && !BorderIcons.Contains(TskBorderIcon::biSystemMenu));
  }
  Invalidate();
}

void TskSkinMainMenuBar::DeleteMDIButtons() {
  ActiveObject = MouseCaptureObject = -1;
  // Removes exactly the leading FButtonsCount objects; OldActiveObject is left as it was.
  ObjectList.erase(ObjectList.begin(), ObjectList.begin() + FButtonsCount);
  FButtonsCount = 0;
}

void TskSkinMainMenuBar::PlaceMDIButtons() {
  // Nothing is placed unless a child is maximized and all four buttons exist.
  if (!FMDIChildMax || FButtonsCount != 4) return;
  auto Size = [this](const TskMenuBarObject* B) {
    const bool Own = static_cast<const TskSkinMainMenuBarButton*>(B)->FSkinSupport;
    // Buttons without their own record are square, with a side equal to the items area's height.
    return Own ? TSize { B->SkinRect.Width(), B->SkinRect.Height() }
               : TSize { NewItemsRect.Height(), NewItemsRect.Height() };
  };
  auto Top = [this](int H) { return NewItemsRect.Top + (NewItemsRect.Height() - H) / 2; };
  TskMenuBarObject* SysMenu = ObjectList[0].get();
  const TSize S = Size(SysMenu);
  SysMenu->ObjectRect = Bounds(NewItemsRect.Left, Top(S.cy), S.cx, S.cy);
  NewItemsRect.Left += S.cx + 2;
  // Example: an area from 2 to 198, 18 high, with square buttons puts the system menu at 2 and
  // moves Left to 22; close goes to 180 and Right becomes 178, so the second button sits at 160
  // and the third at 140.
  for (int i = 1; i < 4; ++i) {
    TskMenuBarObject* B = ObjectList[size_t(i)].get();
    const TSize BS = Size(B);
    B->ObjectRect = Bounds(NewItemsRect.Right - BS.cx, Top(BS.cy), BS.cx, BS.cy);
    NewItemsRect.Right -= BS.cx + 2;
  }
}

void TskSkinMainMenuBar::CreateMenu() {
  ClearObjects();
  FChildMenuIn = false;
  // A child menu is sought only with a main menu and a frame, and only when the frame's form is an
  // MDI main form or a merge menu is set.
  TMainMenu* Child = FMainMenu && BSF && (BSF->Form()->FormStyle() == fsMDIForm || FMergeMenu) ? GetChildMainMenu()
                                                                                               : nullptr;
  // Runs before the early return so a bar without a main menu drops its link to any child menu.
  SetChildMenu(Child);
  if (!FMainMenu) return;
  TskSkinData* SD = SkinData();
  TskDataSkinMainMenuItem* Record = nullptr;
  if (FSkinSupport && SD && !SD->Empty)
    if (const int Index = SD->GetIndex(MenuBarItem); Index >= 0)
      Record = dynamic_cast<TskDataSkinMainMenuItem*>(SD->ObjectList[size_t(Index)].get());
  FChildMenuIn = Child != nullptr;
  // Once a child menu is in, scrolling stays off even after the child goes.
  if (FChildMenuIn) FScrollMenu = false;
  for (TMenuItem* MenuItem : BarMenuItems(FMainMenu, Child)) {
    // Hidden menu items get no object at all.
    if (!MenuItem->Visible()) continue;
    auto Object = std::make_unique<TskSkinMainMenuBarItem>(this, Record);
    Object->IDName = MenuItem->Name();
    Object->Enabled = Object->OldEnabled = MenuItem->Enabled();
    Object->MenuItem = MenuItem;
    ObjectList.push_back(std::move(Object));
  }
  // ClearObjects removed the buttons, so a maximized child needs them made again.
  if (FMDIChildMax) {
    CreateMDIButtons();
    if (TskSkinForm* Child = GetMaximizedMDIChildSkinForm()) UpdateMDIButtons(Child->BorderIcons());
  }
}

void TskSkinMainMenuBar::CalcItemsRect() {
  if (FSkinSupport) {
    // The area's right edge keeps its distance from the skin picture's right edge. Example: a
    // SkinRect 200 wide with ItemsRect.Right 190 on a bar 500 wide gives a right edge of 490.
    NewItemsRect = Rect(ItemsRect.Left, ItemsRect.Top, Width() + ItemsRect.Right - RectWidth(SkinRect),
                        ItemsRect.Bottom);
    if (!FUseSkinSize) NewItemsRect.Bottom = Height() + ItemsRect.Bottom - RectHeight(SkinRect);
  } else {
    // Without a record the area is the bar inset by 2 pixels on every side.
    NewItemsRect = Rect(2, 2, Width() - 2, Height() - 2);
  }
  // Must come last, because placing the buttons narrows the area just computed.
  PlaceMDIButtons();
}

// ---- Painting ------------------------------------------------------------------------------------------

void TskSkinMainMenuBar::Paint() { PaintMenuBar(Canvas()); }

// SkinData is only read when a record is in use.
bool TskSkinMainMenuBar::ShowsParentBackground() const { return FSkinSupport && SkinData()->MainMenuBarTransparent; }

void TskSkinMainMenuBar::PaintBackground(TBitmap* B) {
  TCanvas* C = B->Canvas();
  if (ShowsParentBackground()) {
    DrawParentBackground(this, C);
    return;
  }
  // The tool panel look applies only when the bar does not take its height from the skin; without
  // a panel picture it falls through to the bar's own look.
  if (FSkinSupport && FToolBarMode && !FUseSkinSize) {
    const auto* Panel = FindControlRecord<TskDataSkinCustomControl>(SkinData(), "resizetoolpanel");
    if (!Panel) Panel = FindControlRecord<TskDataSkinCustomControl>(SkinData(), "panel");
    if (TBitmap* Source = Panel ? TskSkinGeometry::ModelPicture(SkinData(), Panel->PictureIndex) : nullptr) {
      ComposeRecordImage(*Panel, Source, Panel->SkinRect, Width(), Height(), B);
      return;
    }
  }
  if (!FSkinSupport || !Picture) {
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Rect(0, 0, Width(), Height()));
  } else if (FUseSkinSize) {
    ComposeHorzStripImage(ItemsRect.Left, RectWidth(SkinRect) - ItemsRect.Right, B, Picture, SkinRect, Width(),
                          Height(), StretchEffect);
  } else {
    const int h = RectHeight(SkinRect);
    // The rect passed spans the items area's columns and the rows from h/4 to h - h/4; for h = 22
    // that is 5 to 17.
    ComposeStretchedSkinImage(B, Picture, SkinRect, Rect(ItemsRect.Left, h / 4, ItemsRect.Right, h - h / 4), true);
  }
}

void TskSkinMainMenuBar::PaintMenuBar(TCanvas* Target) {
  // Reads the record again so the background, area and marker all use the current skin.
  GetSkinData();
  TBitmap B;
  B.SetSize(Width(), Height());
  TCanvas* C = B.Canvas();
  PaintBackground(&B);
  // Placed after the background and before the objects so the MDI buttons and the marker match the
  // current size.
  CalcItemsRect();
  // Cleared before the objects draw, so only what this paint's drawing sets decides whether the
  // marker appears.
  Scroll = false;
  PaintBuffer = &B;
  // Each item starts with an empty rect, which TestActive never hits; the MDI buttons keep their
  // placed rects.
  for (int i = 0; i < ItemCount(); ++i) Item(i)->ObjectRect = TRect();
  for (const auto& Object : ObjectList)
    if (Object->Visible) Object->Draw(C);
  PaintBuffer = nullptr;
  if (Scroll && FScrollMenu) DrawMarker(C);
  Target->Draw(0, 0, &B);
}

TRect TskSkinMainMenuBar::MarkerRect() const {
  // Lies at the right end of the area after the MDI buttons narrowed it. Example: Right 178 gives
  // 173 to 178.
  return Rect(NewItemsRect.Right - MarkerWidth, NewItemsRect.Top, NewItemsRect.Right, NewItemsRect.Bottom);
}

void TskSkinMainMenuBar::DrawMarker(TCanvas* C) {
  const TColor Color = FSkinSupport ? (MarkerActive ? TrackMarkActiveColor : TrackMarkColor)
                                    : (MarkerActive ? clBtnText : clBtnShadow);
  DrawArrow(C, MarkerRect(), Color, 2);
}

void TskSkinMainMenuBar::DrawObject(TskMenuBarObject* AObject) {
  // Drawing needs a window handle; without one the call does nothing.
  if (!HandleAllocated()) return;
  // A transparent item must have the bar's background under it, so the whole bar is painted again.
  if (ItemsTransparent() && dynamic_cast<TskSkinMainMenuBarItem*>(AObject)) {
    Repaint();
    return;
  }
  if (AObject->Visible) AObject->Draw(Canvas());
}

void TskSkinMainMenuBar::CheckParentBackground() {
  if (ShowsParentBackground()) Invalidate();
}

// ---- Timers --------------------------------------------------------------------------------------------

void TskSkinMainMenuBar::MorphTimerProc() {
  // Steps every object that can morph on each 25 ms tick and stops the timer once none can.
  bool Stepped = false;
  for (const auto& Object : ObjectList)
    if (Object->EnableMorphing() && Object->CanMorphing()) {
      Object->DoMorphing();
      Stepped = true;
    }
  if (!Stepped) FMorphTimer->SetEnabled(false);
}

void TskSkinMainMenuBar::AnimateTimerProc() {
  bool Stepped = false;
  for (int i = 0; i < ItemCount(); ++i) {
    TskSkinMainMenuBarItem* I = Item(i);
    if (!I->EnableAnimation()) continue;
    // An active item counts up until CurrentFrame passes FrameCount, and an inactive one counts
    // down to 0. Example: with FrameCount 4 an active item goes 0 to 5 over five ticks.
    if (I->Active && I->CurrentFrame <= I->FrameCount)
      ++I->CurrentFrame;
    else if (!I->Active && I->CurrentFrame > 0)
      --I->CurrentFrame;
    else
      continue;
    DrawObject(I);
    Stepped = true;
  }
  if (!Stepped) FAnimateTimer->SetEnabled(false);
}

// ---- Mouse ---------------------------------------------------------------------------------------------

void TskSkinMainMenuBar::MouseTimerProc() {
  // Polls the pointer because the bar gets no message once it stops moving.
  TPoint P;
  GetCursorPos(&P);
  P = ScreenToClient(P);
  // The edges count as inside: X equal to Width still tests the point.
  if (P.X < 0 || P.Y < 0 || P.X > Width() || P.Y > Height()) {
    FMouseTimer->SetEnabled(false);
    // Testing a point no object holds makes the hot object cold, except in menu mode.
    TestActive(-1, -1);
    return;
  }
  TestActive(P.X, P.Y);
  // A pointer at rest changes nothing more: its next move over the bar starts the poll again.
  if (P == FLastPolled) FMouseTimer->SetEnabled(false);
  FLastPolled = P;
}

void TskSkinMainMenuBar::TestActive(int X, int Y) {
  // Hit testing walks ObjectList in order, so the MDI buttons are tested before the items.
  if (ObjectList.empty()) return;
  OldActiveObject = ActiveObject;
  int Hit = -1;
  for (int i = 0; i < int(ObjectList.size()); ++i)
    if (ObjectList[size_t(i)]->Enabled && ObjectList[size_t(i)]->ObjectRect.Contains({ X, Y })) {
      Hit = i;
      break;
    }
  // In menu mode the hot item stays hot off the bar.
  if (Hit == -1 && MenuActive && OldActiveObject != -1) Hit = OldActiveObject;
  // While an object holds the capture, only that object can be hot, and only while the pointer is
  // over it.
  if (MouseCaptureObject != -1 && MouseCaptureObject != Hit) Hit = -1;
  // Guards an index kept from before the list shrank, which menu mode can hold on to.
  if (Hit >= int(ObjectList.size())) Hit = -1;
  ActiveObject = Hit;
  // Only enabled objects get leave and enter, and only when the hot index changes.
  if (ActiveObject != OldActiveObject) {
    if (OldActiveObject != -1 && ObjectList[size_t(OldActiveObject)]->Enabled)
      ObjectList[size_t(OldActiveObject)]->MouseLeave();
    if (ActiveObject != -1 && ObjectList[size_t(ActiveObject)]->Enabled) ObjectList[size_t(ActiveObject)]->MouseEnter();
  }
  if (Scroll && FScrollMenu) {
    const bool In = MarkerRect().Contains({ X, Y });
    // The marker is redrawn only when its state flips.
    if (In != MarkerActive) {
      MarkerActive = In;
      if (HandleAllocated()) DrawMarker(Canvas());
    }
  }
}

void TskSkinMainMenuBar::MouseMove(TShiftState Shift, int X, int Y) {
  // Any move over the bar restarts the poll that the pointer at rest stopped.
  FMouseTimer->SetEnabled(true);
  TskSkinControl::MouseMove(Shift, X, Y);
}

void TskSkinMainMenuBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TskSkinControl::MouseDown(Button, Shift, X, Y);
  // Hit testing first lets a press act on the object under the pointer even without a move before
  // it.
  TestActive(X, Y);
  if (ActiveObject != -1) {
    MouseCaptureObject = ActiveObject;
    TskMenuBarObject* Object = ObjectList[size_t(ActiveObject)].get();
    Object->MouseDown(X, Y, Button);
    // A double click reaches the object as a press followed by DblClick.
    if (Shift.Contains(ssDouble)) Object->DblClick();
  } else if (Scroll && FScrollMenu && MarkerRect().Contains({ X, Y })) {
    PopupHiddenItems();
  }
}

void TskSkinMainMenuBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The captured index is checked against the current list size before use.
  if (MouseCaptureObject != -1 && MouseCaptureObject < int(ObjectList.size()))
    ObjectList[size_t(MouseCaptureObject)]->MouseUp(X, Y, Button);
  MouseCaptureObject = -1;
  TskSkinControl::MouseUp(Button, Shift, X, Y);
}

void TskSkinMainMenuBar::PopupHiddenItems() {
  if (!BSF || !FMainMenu) return;
  int Shown = 0;
  // The count of shown items goes to the popup together with all of MainMenu's top-level items.
  for (int i = 0; i < ItemCount(); ++i) Shown += Item(i)->Shown();
  const TPoint Corner = ClientToScreen({ MarkerRect().Left, MarkerRect().Top });
  const TRect R = Bounds(Corner.X, Corner.Y, MarkerWidth, RectHeight(MarkerRect()));
  BSF->SkinMenuOpen();
  // When no menu opens, the frame's menu state is closed again.
  if (!BSF->SkinMenu->Popup(nullptr, SkinData(), Shown, R, FMainMenu->Items(), false)) BSF->SkinMenuClose();
}

void TskSkinMainMenuBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  // Painting covers the whole bar from its bitmap, so background erasing is skipped.
  case WM_ERASEBKGND: Message.Result = 1; return;
  case WM_SKINMENUCLOSED:
    // The child's system menu closed: its button comes up.
    for (int i = 0; i < FButtonsCount; ++i)
      if (auto* B = static_cast<TskSkinMainMenuBarButton*>(ObjectList[size_t(i)].get()); B->Command == cmSysMenu && B->FDown) {
        B->FDown = false;
        if (i != ActiveObject) B->Active = B->FMouseIn = false;
        B->ReDraw();
      }
    break;
  case CM_MOUSEENTER:
    TskSkinControl::Dispatch(Message);
    FMouseTimer->SetEnabled(true);
    return;
  case CM_MOUSELEAVE:
    // Leaving the bar stops the poll and clears the hot object, as the poll would.
    TskSkinControl::Dispatch(Message);
    FMouseTimer->SetEnabled(false);
    TestActive(-1, -1);
    return;
  case WM_SIZE:
    TskSkinControl::Dispatch(Message);
    // A new size means a new items area and new MDI button places.
    CalcItemsRect();
    return;
  case WM_MOVE:
    TskSkinControl::Dispatch(Message);
    // What shows through an unaligned transparent bar moved with it.
    if (ShowsParentBackground() && Align() == alNone) Invalidate();
    return;

  default: break;
  }
  TskSkinControl::Dispatch(Message);
}

// ---- Menu mode -----------------------------------------------------------------------------------------

std::vector<TskSkinMainMenuBarItem*> TskSkinMainMenuBar::ShownItems() const {
  // Disabled items and those Shown reports false for are left out, so keyboard moves skip them.
  std::vector<TskSkinMainMenuBarItem*> Result;
  for (int i = 0; i < ItemCount(); ++i)
    if (Item(i)->Enabled && Item(i)->Shown()) Result.push_back(Item(i));
  return Result;
}

int TskSkinMainMenuBar::FindLit(const std::vector<TskSkinMainMenuBarItem*>& Items) {
  // Pressed counts as lit too, so moving from an item with an open menu starts at it.
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i]->Active || Items[i]->FDown) return int(i);
  return -1;
}

void TskSkinMainMenuBar::MenuEnter() {
  MenuActive = true;
  // Repainted at once so the underlines appear.
  Repaint();
  if (ItemCount() > 0) {
    TskSkinMainMenuBarItem* First = Item(0);
    // An item already hot stays the starting point; otherwise the first item is.
    for (int i = 0; i < ItemCount(); ++i)
      if (Item(i)->Active) {
        First = Item(i);
        break;
      }
    First->MouseEnter();
    // The object index includes the MDI buttons ahead of the items.
    ActiveObject = int(std::find_if(ObjectList.begin(), ObjectList.end(),
                                    [First](const auto& O) { return O.get() == First; }) -
                       ObjectList.begin());
  }
  if (!BSF) return;
  // Without a frame, menu mode shows only on the bar.
  BSF->InstallMenuMessageHook();
  BSF->InMainMenu = true;
  if (BSF->OnMainMenuEnter) BSF->OnMainMenuEnter(this);
}

bool TskSkinMainMenuBar::FindAccelItem(Word Key) {
  // Accelerators work only while the frame's form is visible.
  if (!BSF || !BSF->Form()->Visible()) return false;
  for (TskSkinMainMenuBarItem* I : ShownItems()) {
    if (!IsAccel(char32_t(Key), I->MenuItem->Caption())) continue;
    I->MouseEnter();
    // With a menu already open, an item with subitems is only made hot, not pressed.
    if (!BSF->InMenu || I->MenuItem->Count() == 0) I->MouseDown(0, 0, mbLeft);
    return true;
  }
  return false;
}

void TskSkinMainMenuBar::NextMainMenuItem() {
  const std::vector<TskSkinMainMenuBarItem*> Items = ShownItems();
  if (Items.empty()) return;
  const int Lit = FindLit(Items);
  if (Lit == -1) {
    Items.front()->MouseEnter();
    return;
  }
  // Wraps forward. Example: with three items, Lit 2 gives (2 + 1) % 3 = 0.
  TskSkinMainMenuBarItem* Next = Items[size_t(Lit + 1) % Items.size()];
  // A pressed item is not sent MouseLeave.
  if (!Items[size_t(Lit)]->FDown) Items[size_t(Lit)]->MouseLeave();
  Next->MouseEnter();
}

void TskSkinMainMenuBar::PriorMainMenuItem() {
  const std::vector<TskSkinMainMenuBarItem*> Items = ShownItems();
  if (Items.empty()) return;
  const int Lit = FindLit(Items);
  if (Lit == -1) {
    Items.back()->MouseEnter();
    return;
  }
  // Adding the size keeps the index from going negative. Example: Lit 0 of 3 gives (0 + 3 - 1) % 3
  // = 2.
  TskSkinMainMenuBarItem* Prior = Items[size_t(Lit + int(Items.size()) - 1) % Items.size()];
  if (!Items[size_t(Lit)]->FDown) Items[size_t(Lit)]->MouseLeave();
  Prior->MouseEnter();
}

bool TskSkinMainMenuBar::OpenActiveItem() {
  for (int i = 0; i < ItemCount(); ++i) {
    TskSkinMainMenuBarItem* I = Item(i);
    // A hot item is pressed only when the frame has no menu open; a pressed leaf is pressed again.
    if ((I->FDown && I->MenuItem->Count() == 0) || (I->Active && BSF && !BSF->InMenu)) {
      // Cleared before the press so the item is not both hot and pressed.
      I->Active = false;
      I->MouseDown(0, 0, mbLeft);
      return true;
    }
  }
  return false;
}

void TskSkinMainMenuBar::MenuClose() {
  // Only the first pressed item goes back to hot.
  for (int i = 0; i < ItemCount(); ++i)
    if (TskSkinMainMenuBarItem* I = Item(i); I->FDown) {
      I->FDown = false;
      I->Active = true;
      DrawObject(I);
      return;
    }
}

void TskSkinMainMenuBar::MenuExit() {
  MenuActive = false;
  Repaint();
  for (int i = 0; i < ItemCount(); ++i) {
    TskSkinMainMenuBarItem* I = Item(i);
    // Only the first hot or pressed item is reset; the loop stops after it.
    if (!I->FDown && !I->Active) continue;
    I->Active = false;
    I->FMouseIn = false;
    I->FDown = false;
    // An animated item not already animating out jumps to frame 0 and is drawn at once.
    if (I->EnableAnimation() && !I->InActiveAnimation) {
      I->CurrentFrame = 0;
      DrawObject(I);
    } else {
      I->ReDraw();
    }
    break;
  }
  // Nothing stays hot after menu mode ends, so the next hover starts fresh.
  ActiveObject = OldActiveObject = -1;
}
