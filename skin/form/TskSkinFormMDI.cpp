// The frame's multiple-document support: the messages between the frames of an MDI main form and of its
// children, the arrangements, the window-menu items and the tabs of the children.
#include <cmath>

#include "platform/base/TemporaryChange.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TMainMenu.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/winsys/MdiArrangement.h"
#include "platform/ui/winsys/MdiClient.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/core/skSkinMessages.h"
#include "skin/core/skUtils.h"
#include "skin/form/TskCustomRibbon.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/TskSkinMDIClient.h"
#include "skin/form/TskSkinMDITabsBar.h"
#include "skin/form/TskSkinMainMenuBar.h"
#include "skin/form/skFormFinders.h"
#include "skin/form/skFormMessages.h"

namespace {

/// The suffix of a child's window-menu item name.
constexpr const char* ChildItemSuffix = "_BSFCHILDITEM";

// Null when there is no Application object.
TCustomForm* MainForm() { return Application ? Application->MainForm() : nullptr; }

// Compares only the tail: "Doc1_BSFCHILDITEM" matches the child suffix, and a name shorter than
// the suffix never does.
bool EndsWith(const String& S, const String& Suffix) {
  return S.size() >= Suffix.size() && S.compare(S.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
}

}  // namespace

// ---- Finding the frames ---------------------------------------------------------------------------------

TskSkinForm* TskSkinForm::MDIMainFrame() const {
  // Non-null only when the application's main form is an MDI form that has a frame.
  TCustomForm* Main = MainForm();
  return Main && Main->FormStyle() == fsMDIForm ? GetSkinFormComponent(Main) : nullptr;
}

LRESULT TskSkinForm::SendToMainForm(UINT Msg, WPARAM WParam) {
  TCustomForm* Main = MainForm();
  // The send is synchronous; with no main form or handle the result is 0, which
  // WM_MDIQUERYMAXIMIZED reads as not maximized.
  return Main && Main->HandleAllocated() ? SendMessage(Main->Handle(), Msg, WParam, 0) : 0;
}

std::vector<TskSkinForm*> TskSkinForm::MDIChildFrames() const {
  std::vector<TskSkinForm*> Frames;
  for (int i = 0; i < FForm->MDIChildCount(); ++i)
    if (TskSkinForm* Frame = GetSkinFormComponent(FForm->MDIChildren(i))) Frames.push_back(Frame);
  return Frames;
}

TRect TskSkinForm::MDIClientArea() const {
  // Starts from the whole client area and shrinks it by each visible aligned control. A client of
  // 800 by 600 with a 30-high top bar and a bottom bar at 580 gives (0, 30, 800, 580).
  TRect R = Rect(0, 0, FForm->ClientWidth(), FForm->ClientHeight());
  for (int i = 0; i < FForm->ControlCount(); ++i) {
    TControl* C = FForm->Controls(i);
    if (!C->Visible()) continue;
    switch (C->Align()) {
    case alLeft: R.Left = std::max(R.Left, C->Left() + C->Width()); break;
    case alTop: R.Top = std::max(R.Top, C->Top() + C->Height()); break;
    case alRight: R.Right = std::min(R.Right, C->Left()); break;
    case alBottom: R.Bottom = std::min(R.Bottom, C->Top()); break;
    default: break;
    }
  }
  return R;
}

String TskSkinForm::CaptionText() const {
  String Text = FForm->Caption();
  // Only an MDI main form with a maximized child gets a child caption, as in "Main - [Doc1]".
  if (FForm->FormStyle() != fsMDIForm || !FMDIChildMaximized) return Text;
  TskSkinForm* Child = GetSkinFormComponent(FForm->ActiveMDIChild());
  // If the active child is not the maximized one, any maximized child is used instead.
  if (!Child || Child->WindowState() != wsMaximized) Child = GetMaximizedMDIChildSkinForm();
  return Child ? Text + " - [" + Child->Form()->Caption() + "]" : Text;
}

// ---- Messages --------------------------------------------------------------------------------------------

bool TskSkinForm::HandleMDIMessage(TMessage& Message) {
  const TFormStyle Style = FForm->FormStyle();
  if (Style == fsMDIForm) {
    // The updates every restore path needs: frame repaint, menu bar and ribbon buttons, and scroll
    // bars.
    auto CommonUpdate = [this] {
      UpDateFormNC();
      if (FMainMenuBar) FMainMenuBar->MDIChildRestore();
      if (FSkinRibbon) FSkinRibbon->MDIChildRestore();
      UpdateMDIScrollBars(true);
    };
    switch (Message.Msg) {
    case WM_MDICHILDMAXIMIZED:
      // MaximizeAll maximizes each child, and each child reports back here; the guard stops that
      // loop.
      if (FInMaximizeAll) return false;
      FMDIChildMaximized = true;
      UpDateFormNC();
      if (FMainMenuBar) FMainMenuBar->MDIChildMaximize();
      if (FSkinRibbon) FSkinRibbon->MDIChildMaximize();
      {
        const TemporaryChange Maximizing(FInMaximizeAll, true);
        MaximizeAll();
      }
      return false;
    case WM_MDICHILDRESTORED:
      if (FInRestoreAll) return false;
      // After one child restores, the main form stays in maximized mode if another child is still
      // maximized.
      FMDIChildMaximized = GetMaximizedMDIChildSkinForm() != nullptr;
      CommonUpdate();
      return false;
    case WM_MDIRESTOREALL:
    case WM_MDIRESTOREALLEXCEPT:
      // With no maximized child there is nothing to restore.
      if (FInRestoreAll || !FMDIChildMaximized) return false;
      {
        const TemporaryChange Restoring(FInRestoreAll, true);
        if (Message.Msg == WM_MDIRESTOREALL)
          RestoreAll();
        else
          RestoreAllExcept(HWND(Message.WParam));
      }
      FMDIChildMaximized = false;
      // After all other children are restored around a minimizing one, WM_MDINEXT activates the
      // next child.
      if (Message.Msg == WM_MDIRESTOREALLEXCEPT && FForm->ClientHandle())
        SendMessage(FForm->ClientHandle(), WM_MDINEXT, 0, 0);
      CommonUpdate();
      return false;
    // Children ask this on showing; the answer is 1 or 0.
    case WM_MDIQUERYMAXIMIZED: Message.Result = FMDIChildMaximized ? 1 : 0; return false;
    case WM_MDICHILDMOVED:
      if (FStopCheckChildMove) return false;
      // The moved child's handle is held only while the scroll bars update, and is 0 at every
      // other time.
      ChangeVisibleChildHanle = HWND(Message.WParam);
      UpdateMDIScrollBars(true);
      ChangeVisibleChildHanle = 0;
      return false;
    case WM_ACTIVATE:
      if (FSkinnableForm) UpDateMergedItems();
      return true;
    case WM_AFTERCHANGESKINDATA:
      // Children are refit only when the changed skin is this frame's own.
      if (reinterpret_cast<TskSkinData*>(Message.WParam) == FSD) RefitMDIChildren();
      return true;
    default: return true;
    }
  }
  // Forms that are neither MDI main nor child get every message passed on.
  if (Style != fsMDIChild) return true;
  TskSkinForm* Main = MDIMainFrame();
  // Only a skinnable child tracks its maximized state in FWindowState.
  const bool Maximized = FSkinnableForm && FWindowState == wsMaximized;
  switch (Message.Msg) {
  case WM_MDICHILDREFIT:
    if (Maximized) {
      // A maximized child is set to fill the main frame's client area from its origin.
      const TRect Area = Main ? Main->MDIClientArea() : TRect();
      FForm->SetBounds(0, 0, Area.Width(), Area.Height());
    }
    return true;
  case WM_SHOWWINDOW:
    // A hidden child no longer counts for the scroll bars, whether its frame is skinnable or not.
    if (!Message.WParam) SendToMainForm(WM_MDICHILDMOVED, WPARAM(FForm->Handle()));
    if (!FSkinnableForm || !Main) return true;
    if (Message.WParam) {
      Main->AddChildToMenu(FForm);
      Main->AddChildToBar(FForm);
      // A child shown while others are maximized is maximized too, if it allows maximizing.
      if (SendToMainForm(WM_MDIQUERYMAXIMIZED) == 1 && FBorderIcons.Contains(TskBorderIcon::biMaximize))
        SetWindowState(wsMaximized);
    } else {
      Main->DeleteChildFromMenu(FForm);
      Main->DeleteChildFromBar(FForm);
    }
    return true;
  case WM_DESTROY:
    // The state is reset before the main form recounts maximized children.
    FWindowState = FWindowStateInit = wsNormal;
    SendToMainForm(WM_MDICHILDRESTORED);
    if (Main) {
      // The tab and the menu item must not outlive the child, whether it hid first or not.
      Main->DeleteChildFromMenu(FForm);
      Main->DeleteChildFromBar(FForm);
      Main->UpDateMergedItems();
      if (Main->FMDITabsBar) Main->FMDITabsBar->UpdateActiveTab();
    }
    // The move notice makes the scroll bars drop the destroyed child.
    SendToMainForm(WM_MDICHILDMOVED, WPARAM(FForm->Handle()));
    return true;
  case WM_SETTEXT:
    if (!FSkinnableForm || !Main) return true;
    // The caption is set first so the menu item and tab read the new text; if the old procedure
    // fails, nothing follows.
    if (!CallOldWindowProc(Message)) return false;
    Main->UpDateChildCaptionInMenu(FForm);
    Main->RefreshMDIBarTab(FForm);
    if (Maximized) Main->UpDateFormNC();
    return false;
  case WM_NCACTIVATE:
    if (!FSkinnableForm || !Main) return true;
    // The merged menu, active tab and menu check mark follow the child that gains or loses
    // activation.
    Main->UpDateMergedItems();
    if (Main->FMDITabsBar) Main->FMDITabsBar->UpdateActiveTab();
    Main->UpDateChildActiveInMenu();
    return true;
  case WM_NCCALCSIZE:
    // A maximized child has no frame: its whole window is client.
    if (!Maximized) return true;
    // Result 0 with the rectangle untouched leaves the whole window as client area.
    Message.Result = 0;
    return false;
  case WM_NCPAINT:
    if (!Maximized) return true;
    Message.Result = 0;
    return false;
  case WM_NCHITTEST:
    if (!Maximized) return true;
    // Every point hits the client, so the frame cannot be used for dragging or sizing.
    Message.Result = HTCLIENT;
    return false;
  default: return true;
  }
}

void TskSkinForm::AfterMDIMessage(const TMessage& Message) {
  if (FForm->FormStyle() != fsMDIChild) return;
  switch (Message.Msg) {
  case WM_MOVE:
  // Sent after the message is processed, so the main form measures the child's new place; WParam
  // is 0 here.
  case WM_SIZE: SendToMainForm(WM_MDICHILDMOVED); break;
  case WM_SHOWWINDOW:
    if (Message.WParam) {
      SendToMainForm(WM_MDICHILDMOVED);
    } else if (TskSkinForm* Main = FSkinnableForm ? MDIMainFrame() : nullptr) {
      // The active child hid: the client passed the activation on, maybe to no child at all.
      Main->UpDateMergedItems();
    }
    break;
  default: break;
  }
}

void TskSkinForm::UpDateMergedItems() {
  // The merge is refreshed only when a child menu is merged or the child has a main menu.
  if (FMainMenuBar && (FMainMenuBar->ChildMenuIn() || FMainMenuBar->GetChildMainMenu())) FMainMenuBar->UpDateItems();
}

// ---- A child's states ---------------------------------------------------------------------------------

void TskSkinForm::MaximizeMDIChild() {
  TskSkinForm* Main = MDIMainFrame();
  const TRect Area = Main ? Main->MDIClientArea() : TRect();
  // Fills the main frame's client area, the same rectangle WM_MDICHILDREFIT uses.
  FForm->SetBounds(0, 0, Area.Width(), Area.Height());
}

void TskSkinForm::MDIChildStateChanged(TWindowState Value) {
  switch (Value) {
  case wsMaximized: SendToMainForm(WM_MDICHILDMAXIMIZED); break;
  case wsMinimized:
    // A minimized child restores its siblings except itself; a normal child asks for all to be
    // restored.
    SendToMainForm(WM_MDICHILDRESTORED);
    SendToMainForm(WM_MDIRESTOREALLEXCEPT, WPARAM(FForm->Handle()));
    break;
  case wsNormal:
    SendToMainForm(WM_MDICHILDRESTORED);
    SendToMainForm(WM_MDIRESTOREALL);
    break;
  }
}

void TskSkinForm::RefitMDIChildren() {
  // Without an MDI client window there are no children to refit.
  if (!FForm->ClientHandle()) return;
  for (TskSkinForm* Child : MDIChildFrames())
    if (Child->Form()->HandleAllocated()) SendMessage(Child->Form()->Handle(), WM_MDICHILDREFIT, 0, 0);
  // Without MDI scroll bars, minimized children are placed again.
  if (!FShowMDIScrollBars) ArrangeMinimizedMDIChildren();
}

void TskSkinForm::ArrangeMinimizedMDIChildren() {
  for (TskSkinForm* Child : MDIChildFrames())
    if (Child->FSkinnableForm && Child->FWindowState == wsMinimized) {
      const TPoint P = Child->MinimizedPosition();
      // Only the position changes; the size is kept.
      Child->Form()->SetBounds(P.X, P.Y, Child->Form()->Width(), Child->Form()->Height());
    }
}

// ---- Arrangements -------------------------------------------------------------------------------------

void TskSkinForm::MinimizeAll() {
  if (FForm->FormStyle() != fsMDIForm) return;
  for (TskSkinForm* Child : MDIChildFrames()) Child->SetWindowState(wsMinimized);
}

void TskSkinForm::MaximizeAll() {
  if (FForm->FormStyle() != fsMDIForm) return;
  for (TskSkinForm* Child : MDIChildFrames())
    if (Child->BorderIcons().Contains(TskBorderIcon::biMaximize)) Child->SetWindowState(wsMaximized);
}

void TskSkinForm::CloseAll() {
  if (FForm->FormStyle() != fsMDIForm) return;
  // Runs backwards, since closing a child can remove it from the list.
  for (int i = FForm->MDIChildCount() - 1; i >= 0; --i)
    if (TCustomForm* Child = FForm->MDIChildren(i)) Child->Close();
}

// A zero handle matches no child, so every child is restored.
void TskSkinForm::RestoreAll() { RestoreAllExcept(0); }

void TskSkinForm::RestoreAllExcept(HWND AFormHandle) {
  if (FForm->FormStyle() != fsMDIForm) return;
  for (TskSkinForm* Child : MDIChildFrames()) {
    // Only a child with an allocated handle can match the excluded one.
    if (AFormHandle && Child->Form()->HandleAllocated() && Child->Form()->Handle() == AFormHandle) continue;
    // A child already in the normal state but rolled up is unrolled instead.
    if (Child->WindowState() != wsNormal)
      Child->SetWindowState(wsNormal);
    else if (Child->RollUpState())
      Child->SetRollUpState(false);
  }
}

void TskSkinForm::Tile() {
  if (FForm->FormStyle() != fsMDIForm) return;
  // Children are restored first, so tiling works on normal-state sizes.
  RestoreAll();
  const std::vector<TskSkinForm*> Children = MDIChildFrames();
  const TRect Area = MDIClientArea();
  const std::vector<TRect> Places =
      MdiTileRects(Rect(0, 0, Area.Width(), Area.Height()), int(Children.size()), FTileMode == tbHorizontal);
  for (size_t i = 0; i < Places.size(); ++i)
    Children[i]->Form()->SetBounds(Places[i].Left, Places[i].Top, Places[i].Width(), Places[i].Height());
}

void TskSkinForm::Cascade() {
  if (FForm->FormStyle() != fsMDIForm) return;
  RestoreAll();
  const std::vector<TskSkinForm*> Children = MDIChildFrames();
  const TRect Area = MDIClientArea();
  // A skin whose client area starts at the frame's top would give no step at all.
  const int Step = std::max(1, FSkinSupport ? NewClRect.Top : CaptionHeight() + 3);
  const std::vector<TRect> Places = MdiCascadeRects(Rect(0, 0, Area.Width(), Area.Height()), int(Children.size()),
                                                    Step, TSize { GetMinWidth(), GetMinHeight() });
  for (size_t i = 0; i < Places.size(); ++i) {
    TCustomForm* Child = Children[i]->Form();
    // Single-border children keep their size and are only moved.
    const bool KeepSize = Child->BorderStyle() == bsSingle;
    Child->SetBounds(Places[i].Left, Places[i].Top, KeepSize ? Child->Width() : Places[i].Width(),
                     KeepSize ? Child->Height() : Places[i].Height());
  }
}

// ---- Window menu and tabs -----------------------------------------------------------------------------

void TskSkinForm::AddChildToMenu(TCustomForm* Child) {
  TMenuItem* WindowMenu = FForm->WindowMenu();
  TskSkinForm* ChildFrame = GetSkinFormComponent(Child);
  if (!WindowMenu || !ChildFrame) return;
  // The item is named after the child, so "Doc1" gets "Doc1_BSFCHILDITEM"; an item that already
  // exists is not added twice.
  const String Name = Child->Name() + ChildItemSuffix;
  for (int i = 0; i < WindowMenu->Count(); ++i)
    if (WindowMenu->Items(i)->Name() == Name) return;
  // The item is owned by the child's frame, while its clicks go to the main frame.
  auto* Item = new TMenuItem(ChildFrame);
  Item->SetName(Name);
  Item->SetCaption(Child->Caption());
  Item->OnClick = [this](TObject* Sender) { MDIItemClick(Sender); };
  WindowMenu->Add(Item);
}

void TskSkinForm::DeleteChildFromMenu(TCustomForm* Child) {
  TMenuItem* WindowMenu = FForm->WindowMenu();
  if (!WindowMenu) return;
  const String Name = Child->Name() + ChildItemSuffix;
  // Searches from the end and removes and deletes only the first match it finds.
  for (int i = WindowMenu->Count() - 1; i >= 0; --i)
    if (TMenuItem* Item = WindowMenu->Items(i); Item->Name() == Name) {
      WindowMenu->Remove(Item);
      delete Item;
      return;
    }
}

void TskSkinForm::UpDateChildCaptionInMenu(TCustomForm* Child) {
  TMenuItem* WindowMenu = FForm->WindowMenu();
  if (!WindowMenu) return;
  const String Name = Child->Name() + ChildItemSuffix;
  for (int i = 0; i < WindowMenu->Count(); ++i)
    if (WindowMenu->Items(i)->Name() == Name) WindowMenu->Items(i)->SetCaption(Child->Caption());
}

void TskSkinForm::UpDateChildActiveInMenu() {
  TMenuItem* WindowMenu = FForm->WindowMenu();
  if (!WindowMenu) return;
  TCustomForm* Active = FForm->ActiveMDIChild();
  // With no active child, every child item is unchecked.
  const String ActiveName = Active ? Active->Name() + ChildItemSuffix : String();
  for (int i = 0; i < WindowMenu->Count(); ++i)
    if (TMenuItem* Item = WindowMenu->Items(i); EndsWith(Item->Name(), ChildItemSuffix))
      Item->SetChecked(Active && Item->Name() == ActiveName);
}

void TskSkinForm::MDIItemClick(TObject* Sender) {
  auto* Item = dynamic_cast<TMenuItem*>(Sender);
  if (!Item || !EndsWith(Item->Name(), ChildItemSuffix)) return;
  // Strips the suffix to get the child name; every child with that name is shown.
  const String Name = Item->Name().substr(0, Item->Name().size() - String(ChildItemSuffix).size());
  for (int i = 0; i < FForm->MDIChildCount(); ++i) {
    TCustomForm* Child = FForm->MDIChildren(i);
    if (Child->Name() != Name) continue;
    // A minimized child is restored first so Show makes it visible in its normal state.
    if (TskSkinForm* Frame = GetSkinFormComponent(Child); Frame && Frame->WindowState() == wsMinimized)
      Frame->SetWindowState(wsNormal);
    Child->Show();
  }
}

void TskSkinForm::SetMDITabsBar(TskSkinMDITabsBar* Value) {
  // The old bar is unregistered, so its removal no longer reaches this frame.
  if (FMDITabsBar) FMDITabsBar->RemoveFreeNotification(this);
  FMDITabsBar = Value;
  if (FMDITabsBar) FMDITabsBar->FreeNotification(this);
}

void TskSkinForm::AddChildToBar(TCustomForm* Child) {
  if (!FMDITabsBar) return;
  TskSkinForm* ChildFrame = GetSkinFormComponent(Child);
  bool Accept = true;
  // The child's frame can refuse the tab through OnAcceptToMDITabsBar; a child without a frame is
  // accepted.
  if (ChildFrame && ChildFrame->OnAcceptToMDITabsBar) ChildFrame->OnAcceptToMDITabsBar(Child, Accept);
  if (!Accept) return;
  // A child that already has a tab gets no second one.
  for (int i = 0; i < FMDITabsBar->TabCount(); ++i)
    if (FMDITabsBar->Tabs(i)->Child == Child) return;
  FMDITabsBar->AddTab(Child);
}

void TskSkinForm::DeleteChildFromBar(TCustomForm* Child) {
  if (FMDITabsBar) FMDITabsBar->DeleteTab(Child);
}

void TskSkinForm::RefreshMDIBarTab(TCustomForm* Child) {
  if (FMDITabsBar) FMDITabsBar->RefreshTab(Child);
}
