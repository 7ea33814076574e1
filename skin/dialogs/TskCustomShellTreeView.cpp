/*
 * Shows the shell namespace as a tree that is filled on demand. Each node's Data owns a
 * TskShellFolder, which the Delete override frees, and a folder's children are read only when it
 * is first expanded. InitRoot builds the one top node from Root. Selecting a node pushes its
 * folder to a linked shell list view and shell combo box; FUpdating is held meanwhile so their
 * answers do not select again. SelectByItemIDList goes the other way, expanding each ancestor to
 * reach an ID, and Refresh rebuilds a subtree beside the old one, keeping its expansion, selection
 * and scroll.
 */
#include "skin/dialogs/TskCustomShellTreeView.h"

#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TemporaryChange.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/IShellOpenService.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/SystemImageList.h"
#include "platform/ui/toolkit/TPopupMenu.h"
#include "platform/ui/winsys/Messages.h"
#include "platform/ui/winsys/Ui.h"
#include "skin/dialogs/TskCustomShellComboBox.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskShellChangeNotifier.h"
#include "skin/dialogs/skHourGlass.h"
#include "skin/dialogs/skShellContextMenu.h"

namespace {

// These are the messages a shell context menu needs while it is up in order to draw and fill its
// submenus; WndProc hands them to the active IContextMenu2.
bool IsMenuMessage(UINT Msg) {
  return Msg == WM_INITMENUPOPUP || Msg == WM_DRAWITEM || Msg == WM_MEASUREITEM || Msg == WM_MENUCHAR;
}

}  // namespace

TskCustomShellTreeView::TskCustomShellTreeView(TComponent* AOwner) : TskSkinCustomTreeView(AOwner) {
  SetShowRoot(false);
  // A right click selects the node under it, so DoContextPopup's shell menu acts on that node's
  // folder.
  SetRightClickSelect(true);
}

TskCustomShellTreeView::~TskCustomShellTreeView() {
  // The notifier goes first, so no change callback can refresh while the links are cut and the
  // nodes are freed; ClearNodes frees each node's folder through Delete.
  FNotifier.reset();
  SetShellListView(nullptr);
  SetShellComboBox(nullptr);
  ClearNodes();
}

TskShellFolder* TskCustomShellTreeView::FolderOf(const TTreeNode* Node) {
  return Node ? static_cast<TskShellFolder*>(Node->Data()) : nullptr;
}

String TskCustomShellTreeView::Path() const {
  TskShellFolder* folder = SelectedFolder();
  return folder ? folder->PathName() : String();
}

void TskCustomShellTreeView::SetPath(const String& Value) {
  // FPath is kept so that CreateWnd can apply the same path again when the window is made anew.
  FPath = Value;
  TItemIDListPtr id = DesktopShellFolder()->ParseDisplayName(Value);
  // A null ID means the desktop could not parse the name.
  if (!id) throw EInvalidPath(Format("Error setting path: \"%s\"", Value));
  SelectByItemIDList(id.get());
  if (TTreeNode* node = Selected()) {
    node->Expand(false);
    // SelectionChanged also rebuilds the AutoRefresh notifier for the new node, which the
    // selection made under FUpdating skipped in CanChange.
    SelectionChanged(node);
  }
  FPath = Value;
}

TskShellFolder* TskCustomShellTreeView::SelectedFolder() const {
  return FolderOf(Selected());
}

TskShellFolder* TskCustomShellTreeView::NodeFolder(int Index) const {
  return FolderOf(Items()->Item(Index));
}

void TskCustomShellTreeView::SetRoot(const TRoot& Value) {
  if (Value == FRoot) return;  // paths compare with letter case
  // CreateRootFolder is handed both the former root and the new one.
  FOldRoot = FRoot;
  FRoot = Value;
  RootChanged();
}

void TskCustomShellTreeView::SetObjectTypes(TShellObjectTypes Value) {
  FObjectTypes = Value;
  RootChanged();
}

void TskCustomShellTreeView::SetUseShellImages(bool Value) {
  FUseShellImages = Value;
  SendOwnImageList();
}

void TskCustomShellTreeView::SetShellListView(TskCustomShellListView* Value) {
  if (Value == FListView) return;
  if (FListView) {
    FListView->RemoveFreeNotification(this);
    // The former list is unlinked through its field directly, not through its setter, so unlinking
    // does not call back here.
    FListView->FTreeView = nullptr;
  }
  // FListView is assigned before the list's setter runs, so a call back into this setter with the
  // same list returns at the first check.
  FListView = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  // The list takes this tree's Root before the link, so both show the same namespace.
  Value->SetRoot(FRoot);
  Value->SetShellTreeView(this);
}

void TskCustomShellTreeView::SetShellComboBox(TskCustomShellComboBox* Value) {
  if (Value == FComboBox) return;
  if (FComboBox) {
    FComboBox->RemoveFreeNotification(this);
    FComboBox->FTreeView = nullptr;
  }
  FComboBox = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  Value->SetRoot(FRoot);
  Value->SetShellTreeView(this);
}

void TskCustomShellTreeView::SetAutoRefresh(bool Value) {
  FAutoRefresh = Value;
  // While loading, only the flag is stored; Loaded calls this again once all properties are in.
  if (ComponentState().Contains(csLoading)) return;
  FNotifier.reset();
  if (!Value) return;
  // SelectionChanged sets FNodeToMonitor only for the span of this call, so the watched folder is
  // the chosen node's; otherwise it is the root folder.
  TskShellFolder* watched = FNodeToMonitor ? FolderOf(FNodeToMonitor) : FRootFolder.get();
  FNotifier = std::make_unique<TskShellChangeNotifier>(nullptr);
  // Only the folder itself is watched, not its subfolders; each change rebuilds the selected
  // node's subtree.
  FNotifier->SetWatchSubTree(false);
  if (watched) FNotifier->SetRoot(watched->PathName());
  FNotifier->SetOnChange([this] {
    if (Selected()) Refresh(Selected());
  });
}

// ---- Root ------------------------------------------------------------------------------------------------

void TskCustomShellTreeView::InitRoot() {
  // Loaded builds the root once all properties are read.
  if (ComponentState().Contains(csLoading)) return;
  String failure;
  try {
    // A root that cannot be made leaves FRootFolder as it was (null before the first root). The
    // tree is still rebuilt from that former folder, and the error is raised only afterwards.
    FRootFolder = CreateRootFolder(FOldRoot, FRoot);
  } catch (const Exception& E) {
    failure = E.Message;
  }
  if (FRootFolder) {
    // While this flag is set, CreateWnd skips InitRoot and SetPath, so a window made while nodes
    // are added does not start a second root build inside this one.
    TemporaryChange loading(FLoadingRoot, true);
    ClearNodes();
    PCItemIDList id = FRootFolder->AbsoluteID();
    // The node gets its own TskShellFolder sharing the root's shell folder, because Delete frees
    // every node's folder while FRootFolder stays owned by its unique_ptr.
    TTreeNode* node = Items()->AddObject(nullptr, ItemDisplayText(DesktopShellFolder().get(), id, SHGDN_NORMAL),
                                         new TskShellFolder(nullptr, id, FRootFolder->ShellFolderRef()));
    if (ShowsShellImages()) SetShellIcons(node, id);
    node->SetHasChildren(FRootFolder->SubFolders());
    node->Expand(false);
    node->SetSelected(true);
  }
  if (!failure.empty()) throw Exception(failure);
}

void TskCustomShellTreeView::RootChanged() {
  if (FUpdating) return;
  {
    TemporaryChange updating(FUpdating, true);
    InitRoot();
  }
  if (FListView) FListView->SetRoot(FRoot);
}

// ---- Nodes -----------------------------------------------------------------------------------------------

void TskCustomShellTreeView::SetShellIcons(TTreeNode* Node, PCItemIDList AbsoluteID) {
  Node->SetImageIndex(ShellImageIndex(AbsoluteID, false, false));
  Node->SetSelectedIndex(ShellImageIndex(AbsoluteID, false, true));
}

void TskCustomShellTreeView::AddFolderNode(TTreeNode* Node, PCItemIDList ID, TTreeNode* ParentNode) {
  TskShellFolder* parent = FolderOf(ParentNode);
  // ParentNode must carry a folder; PopulateNode returns before calling this when it does not.
  auto* folder = new TskShellFolder(parent, ID, BindItemFolder(parent->ShellFolder(), ID));
  Node->SetData(folder);
  Node->SetText(folder->DisplayName());
  if (ShowsShellImages()) {
    SetShellIcons(Node, folder->AbsoluteID());
    // A selected index of 0 is taken as none and falls back to the normal icon.
    if (Node->SelectedIndex() == 0) Node->SetSelectedIndex(Node->ImageIndex());
  }
  bool hasChildren = folder->SubFolders();
  // With files shown, a folder may need a button for its files alone, so its items are enumerated
  // rather than relying on SubFolders.
  if (FObjectTypes.Contains(otNonFolders) && folder->ShellFolder())
    hasChildren = FolderHasItems(folder->ShellFolder(), ObjectTypesToEnumFlags(FObjectTypes));
  Node->SetHasChildren(hasChildren);
  bool canAdd = true;
  // A handler may refuse the folder by clearing the flag; the node, already added and filled in,
  // is then removed.
  if (OnAddFolder) OnAddFolder(this, folder, canAdd);
  if (!canAdd) Node->Delete();
}

void TskCustomShellTreeView::PopulateNode(TTreeNode* Node) {
  TskShellFolder* folder = FolderOf(Node);
  if (!folder || !folder->ShellFolder()) return;
  TskHourGlass busy;
  Items()->BeginUpdate();
  std::vector<TItemIDListPtr> items;
  if (folder->ShellFolder()->EnumObjects(ObjectTypesToEnumFlags(FObjectTypes), items))
    for (const TItemIDListPtr& id : items) AddFolderNode(Items()->AddChild(Node, String()), id.get(), Node);
  IShellFolder* shell = folder->ShellFolder();
  // Children are ordered as the parent shell folder orders them. CompareIDs answers an HRESULT
  // whose low 16 bits hold the signed result, so 0xFFFF becomes -1 and 1 stays 1.
  Node->CustomSort([shell](TTreeNode* A, TTreeNode* B) {
    return int(short(shell->CompareIDs(0, FolderOf(A)->RelativeID(), FolderOf(B)->RelativeID()) & 0xFFFF));
  });
  Items()->EndUpdate();
}

TTreeNode* TskCustomShellTreeView::FindNodeByItemIDList(PCItemIDList ID, TTreeNode* Start) const {
  if (!Start) return nullptr;
  const int level = Start->Level();
  // Walks Start and its descendants in tree order; the walk ends at the first later node no deeper
  // than Start, which lies outside its subtree.
  for (TTreeNode* node = Start; node && (node == Start || node->Level() > level); node = node->GetNext())
    if (SameItemIDList(FolderOf(node)->AbsoluteID(), ID)) return node;
  return nullptr;
}

void TskCustomShellTreeView::ClearNodes() {
  Items()->BeginUpdate();
  Items()->Clear();  // Delete frees each node's folder
  Items()->EndUpdate();
}

void TskCustomShellTreeView::Delete(TTreeNode* Node) {
  delete FolderOf(Node);
  // Data is cleared so the node no longer points at the freed folder while the base deletes it.
  Node->SetData(nullptr);
  TskSkinCustomTreeView::Delete(Node);
}

// ---- Selection and refresh -------------------------------------------------------------------------------

void TskCustomShellTreeView::SelectByItemIDList(PCItemIDList ID) {
  if (ComponentState().Contains(csLoading)) return;
  if (TskShellFolder* selected = SelectedFolder(); selected && SameItemIDList(selected->AbsoluteID(), ID)) return;
  TTreeNode* found = nullptr;
  {
    // FUpdating keeps CanChange from calling SelectionChanged at each step of the walk; the linked
    // controls are told once, at the end.
    TemporaryChange updating(FUpdating, true);
    Items()->BeginUpdate();
    TTreeNode* node = Items()->GetFirstNode();
    // Each ancestor found below the last match is expanded, which fills its children through
    // CanExpand so the next one can be found among them. An ancestor that is not found leaves the
    // search at the last match.
    for (const TItemIDListPtr& ancestor : ItemIDAncestors(ID))
      if (TTreeNode* step = FindNodeByItemIDList(ancestor.get(), node)) {
        step->Expand(false);
        node = step;
      }
    found = FindNodeByItemIDList(ID, node);
    SetSelected(found);
    Items()->EndUpdate();
  }
  // Without a match, the list and the combo box keep their folder.
  if (!found) return;
  if (FListView) FListView->GoToItemIDList(FolderOf(found)->AbsoluteID());
  if (FComboBox) FComboBox->SelectByItemIDList(FolderOf(found)->AbsoluteID());
}

void TskCustomShellTreeView::ExpandMyComputer() {
  // CSIDL_DRIVES is the computer's folder of drives.
  TItemIDListPtr computer = SHGetSpecialFolderLocation(CSIDL_DRIVES);
  SelectByItemIDList(computer.get());
  if (Selected()) Selected()->Expand(false);
}

bool TskCustomShellTreeView::CanChange(TTreeNode* Node) {
  const bool allowed = TskSkinCustomTreeView::CanChange(Node);
  // Only a user's change reaches the linked controls here; changes made under FUpdating are pushed
  // by the code that made them.
  if (allowed && !FUpdating && Node) SelectionChanged(Node);
  return allowed;
}

void TskCustomShellTreeView::SelectionChanged(TTreeNode* Node) {
  // The notifier is dropped first and rebuilt at the end, with FNodeToMonitor pointing at Node
  // only for that rebuild, so AutoRefresh watches the newly selected folder.
  const bool autoRefresh = FAutoRefresh;
  SetAutoRefresh(false);
  TskShellFolder* folder = FolderOf(Node);
  // An item that is no folder makes the list and combo box show its parent folder.
  if (!folder->IsFolder() && Node->Parent()) folder = FolderOf(Node->Parent());
  {
    TemporaryChange updating(FUpdating, true);
    if (FComboBox) FComboBox->SelectByItemIDList(folder->AbsoluteID());
    if (FListView) FListView->GoToItemIDList(folder->AbsoluteID());
  }
  TemporaryChange monitored(FNodeToMonitor, Node);
  SetAutoRefresh(autoRefresh);
}

bool TskCustomShellTreeView::CanExpand(TTreeNode* Node) {
  bool allowed = TskSkinCustomTreeView::CanExpand(Node);
  if (!allowed) return false;
  TskShellFolder* folder = FolderOf(Node);
  if (folder->IsFolder()) {
    // Children are read on the first expansion only: that is, for a node that claims children but
    // has none yet.
    if (Node->HasChildren() && Node->Count() == 0) PopulateNode(Node);
  } else {
    const String path = folder->PathName();
    // Expanding an item that is no folder opens it with the shell, using its own directory as the
    // working folder.
    IShellOpenService::Current().Open(path, ExtractFileDir(path));
  }
  // An expansion that found nothing drops the node's button.
  Node->SetHasChildren(Node->Count() > 0);
  return allowed;
}

void TskCustomShellTreeView::Refresh(TTreeNode* Node) {
  TskShellFolder* folder = FolderOf(Node);
  if (!folder || !folder->ShellFolder()) return;
  // The top item and the selection are kept as copied IDs, because the folders of the old nodes
  // are freed when Node is deleted.
  TItemIDListPtr top = TopItem() ? CopyItemIDList(FolderOf(TopItem())->AbsoluteID()) : nullptr;
  TItemIDListPtr selected = Selected() ? CopyItemIDList(FolderOf(Selected())->AbsoluteID()) : nullptr;
  TskHourGlass busy;
  Items()->BeginUpdate();
  // The fresh node takes a new folder with the same parent, relative ID and shell folder, and is
  // inserted before Node to take its place.
  auto* copy = new TskShellFolder(FolderOf(Node->Parent()), folder->RelativeID(), folder->ShellFolderRef());
  TTreeNode* fresh = Items()->InsertObject(Node, folder->DisplayName(), copy);
  PopulateNode(fresh);
  if (ShowsShellImages()) SetShellIcons(fresh, FolderOf(fresh)->AbsoluteID());
  fresh->SetHasChildren(fresh->Count() > 0 || FolderOf(fresh)->SubFolders());
  const int level = Node->Level();
  // Each expanded node of the old subtree, Node included, is expanded again at its match in the
  // fresh subtree; this must happen before Node is deleted, while the old nodes still exist.
  for (TTreeNode* old = Node; old && (old == Node || old->Level() > level); old = old->GetNext())
    if (old->Expanded())
      if (TTreeNode* same = FindNodeByItemIDList(FolderOf(old)->AbsoluteID(), fresh)) same->Expand(false);
  Node->Delete();
  // The selection and the top item are looked up from the first node, since they may lie outside
  // the rebuilt subtree.
  if (selected) SetSelected(FindNodeByItemIDList(selected.get(), Items()->GetFirstNode()));
  if (top)
    if (TTreeNode* node = FindNodeByItemIDList(top.get(), Items()->GetFirstNode())) SetTopItem(node);
  Items()->EndUpdate();
}

// ---- Commands, editing, menus ----------------------------------------------------------------------------

void TskCustomShellTreeView::ExecuteCommand(const String& Verb, bool& Handled) {
  // Rename is done by the tree's own in-place edit rather than by the shell.
  if (SameText(Verb, "rename") && Selected()) {
    Selected()->EditText();
    Handled = true;
  }
}

void TskCustomShellTreeView::CommandCompleted(const String& Verb, bool Succeeded) {
  if (!Succeeded || !Selected()) return;
  if (SameText(Verb, "delete")) {
    // The node goes only when the file is gone from disk, so a delete that left the item in place
    // keeps its node.
    if (!AnsweringFileExists(SelectedFolder()->PathName())) Selected()->Delete();
  } else if (SameText(Verb, "paste")) {
    Refresh(Selected());
  }
}

void TskCustomShellTreeView::DoContextPopup(TPoint MousePos, bool& Handled) {
  auto* menu = dynamic_cast<TPopupMenu*>(PopupMenuComponent());
  // The shell's menu is used unless a popup menu that pops up by itself is assigned.
  if (FAutoContext && !(menu && menu->AutoPopup())) {
    InvokeShellContextMenu(this, SelectedFolder(), MousePos.X, MousePos.Y, SkinData());
    Handled = true;
    return;
  }
  TskSkinCustomTreeView::DoContextPopup(MousePos, Handled);
}

void TskCustomShellTreeView::Edit(TTreeNode* Node, const String* Text) {
  // A null Text is a cancelled edit.
  if (!Text) return;
  String name = *Text;
  // OnEdited may change the name before the rename is made.
  if (OnEdited) OnEdited(this, Node, name);
  if (FolderOf(Node)->Rename(name)) Node->SetText(name);
  // The parent is read again so the renamed node sorts into its place.
  if (Node->Parent()) Refresh(Node->Parent());
}

// ---- Window and images -----------------------------------------------------------------------------------

HIMAGELIST TskCustomShellTreeView::OwnImageList() const {
  // An assigned Images list wins over the system image list.
  if (Images()) return Images()->Handle();
  return FUseShellImages ? ShellSystemImageList(false) : 0;
}

void TskCustomShellTreeView::SendOwnImageList() {
  if (!HandleAllocated()) return;
  // FImageListChanging lets this message pass through WndProc unchanged.
  TemporaryChange changing(FImageListChanging, true);
  SendMessage(Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(OwnImageList()));
}

void TskCustomShellTreeView::GetImageIndex(TTreeNode* Node) {
  // Without Images, the indices set from the shell when nodes were added are left as they are.
  if (Images()) TskSkinCustomTreeView::GetImageIndex(Node);
}

void TskCustomShellTreeView::GetSelectedIndex(TTreeNode* Node) {
  if (Images()) TskSkinCustomTreeView::GetSelectedIndex(Node);
}

void TskCustomShellTreeView::WndProc(TMessage& Message) {
  if (IsMenuMessage(Message.Msg)) {
    if (IContextMenu2* menu = ActiveContextMenu2()) menu->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
    Message.Result = 0;
    return;  // never passed on
  }
  // Any other attempt to set the normal image list is turned into this control's own list.
  if (Message.Msg == TVM_SETIMAGELIST && Message.WParam == TVSIL_NORMAL && !FImageListChanging)
    Message.LParam = LPARAM(OwnImageList());
  TskSkinCustomTreeView::WndProc(Message);
}

void TskCustomShellTreeView::CreateWnd() {
  TskSkinCustomTreeView::CreateWnd();
  // Nodes of the former window are dropped; the root and the path are built again for this one.
  ClearNodes();
  if (!Images()) SendOwnImageList();
  if (FLoadingRoot) return;
  InitRoot();
  if (!FPath.empty()) SetPath(FPath);
}

void TskCustomShellTreeView::DestroyWnd() {
  // The nodes and their folders go with the window; CreateWnd builds them again.
  ClearNodes();
  TskSkinCustomTreeView::DestroyWnd();
}

void TskCustomShellTreeView::Loaded() {
  TskSkinCustomTreeView::Loaded();
  InitRoot();
  // AutoRefresh was only stored while loading; the notifier is made now.
  SetAutoRefresh(FAutoRefresh);
}

void TskCustomShellTreeView::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinCustomTreeView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A linked control that is being freed is forgotten, so no later call reaches it.
  if (AComponent == FListView) FListView = nullptr;
  if (AComponent == FComboBox) FComboBox = nullptr;
}
