/*
 * Keeps the folder items in FItemsEx, each owning a TskShellFolder, in step with a shell root, and
 * copies their captions into Items, the strings the box shows. BuildItems lists the root and its
 * children, plus the computer folder's children under a desktop root; ShowItemIDList rebuilds that
 * list and adds the ancestor chain down to a target folder. FUpdating stops a selection pushed to
 * a linked tree or list view from coming back and rebuilding again. Two owner-draw callbacks paint
 * each item's icon and caption, indented by level only in the drop-down list.
 */
#include "skin/dialogs/TskCustomShellComboBox.h"

#include <algorithm>

#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TemporaryChange.h"
#include "platform/gdi/TCanvas.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/SystemImageList.h"
#include "platform/ui/toolkit/ImageListCalls.h"
#include "skin/boxctrls/TskPopupListBox.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskCustomShellTreeView.h"

namespace {

// Icon room in pixels when shell images are off and no image list is set (see ApplyShellImages).
constexpr int PlainIconSize = 16;
/// The room between an item's icon and its text.
constexpr int IconGap = 4;

/// Locks Items for update until the guard ends.
auto LockForUpdate(TCollection& Items) {
  // The guard is returned by value, so a caller must hold it in a named variable: a discarded
  // temporary would call EndUpdate at the end of the same statement.
  Items.BeginUpdate();
  return ScopeGuard([&Items] { Items.EndUpdate(); });
}

}  // namespace

TskItemEx* TskItemsEx::InsertFolder(int Index, const String& ACaption, int AImageIndex, int ASelectedIndex,
                                    int AIndent, std::unique_ptr<TskShellFolder> AFolder) {
  TskItemEx* item = Insert(Index);
  item->Caption = ACaption;
  item->ImageIndex = AImageIndex;
  item->SelectedImageIndex = ASelectedIndex;
  item->Indent = AIndent;
  item->Data = std::move(AFolder);
  return item;
}

void TskItemEx::Assign(TPersistent* Source) {
  const auto* source = dynamic_cast<const TskItemEx*>(Source);
  if (!source) {
    TCollectionItem::Assign(Source);
    return;
  }
  Caption = source->Caption;
  Indent = source->Indent;
  ImageIndex = source->ImageIndex;
  SelectedImageIndex = source->SelectedImageIndex;
  // The source's folder belongs to its own list, and its parent may go with that list: the copy is a
  // root object of the same folder, which needs no parent but the desktop.
  const TskShellFolder* folder = source->Data.get();
  Data = folder ? std::make_unique<TskShellFolder>(DesktopFolderObject(), folder->AbsoluteID(),
                                                   folder->ShellFolderRef())
                : nullptr;
}

TskCustomShellComboBox::TskCustomShellComboBox(TComponent* AOwner) : TskSkinCustomComboBox(AOwner) {
  FControlStyle.Include(csClickEvents);  // a click rebuilds the items (Click)
  FImages = ShellSystemImageList(false);
  ImageList_GetIconSize(FImages, &FImageWidth, &FImageHeight);
  // The drop-down list draws items indented by level; the other callback (OnComboBoxDrawItem)
  // draws them flush left.
  ListBox()->OnDrawItem = [this](TCanvas* C, int Index, int, int H, TRect& TextRect, TOwnerDrawState) {
    DrawFolderItem(C, Index, H, TextRect, true);
  };
  OnComboBoxDrawItem = [this](TCanvas* C, int Index, int, int H, TRect& TextRect, TOwnerDrawState) {
    DrawFolderItem(C, Index, H, TextRect, false);
  };
}

TskCustomShellComboBox::~TskCustomShellComboBox() {
  // Unlinking clears each view's back pointer and free notification before this box goes.
  SetShellTreeView(nullptr);
  SetShellListView(nullptr);
}

String TskCustomShellComboBox::Path() const {
  TskShellFolder* folder = ItemFolder(ItemIndex());
  return folder ? folder->PathName() : String();
}

void TskCustomShellComboBox::SetPath(const String& Value) {
  TItemIDListPtr id = DesktopShellFolder()->ParseDisplayName(Value);
  // A null list means the desktop could not parse the text as a shell path.
  if (!id) throw EInvalidPath(Format("Error setting path: \"%s\"", Value));
  ShowItemIDList(id.get());
}

void TskCustomShellComboBox::SelectByItemIDList(PCItemIDList ID) {
  if (FUpdating) return;
  // Nothing is rebuilt when the selected item already shows ID; FUpdating stops a linked view that
  // answers this box's own change from rebuilding it again.
  if (TskShellFolder* selected = ItemFolder(ItemIndex()); selected && SameItemIDList(selected->AbsoluteID(), ID))
    return;
  TemporaryChange updating(FUpdating, true);
  ShowItemIDList(ID);
}

void TskCustomShellComboBox::ShowAgain() {
  TskShellFolder* selected = ItemFolder(ItemIndex());
  if (!selected || FUpdating) return;
  TemporaryChange updating(FUpdating, true);
  ShowItemIDList(selected->AbsoluteID());
}

bool TskCustomShellComboBox::ShowsAnOldLook() const {
  const TskShellFolder* selected = ItemFolder(ItemIndex());
  // True when the caption stored when the item was built no longer equals what the folder now
  // reports as its display name.
  return selected && Items()->Strings(ItemIndex()) != selected->DisplayName();
}

TskShellFolder* TskCustomShellComboBox::ItemFolder(int Index) const {
  if (Index < 0 || FItemsEx.Count() == 0) return nullptr;
  // An index past the end reads the last item: with 5 items, Index 9 gives item 4.
  return FItemsEx.Items(std::min(Index, FItemsEx.Count() - 1))->Data.get();
}

int TskCustomShellComboBox::IndexOfItemIDList(PCItemIDList ID) const {
  // Searches from the end, so with duplicates the last matching item's index is returned; -1 when
  // none matches.
  for (int index = FItemsEx.Count() - 1; index >= 0; --index)
    if (const TskShellFolder* folder = FItemsEx.Items(index)->Data.get();
        folder && SameItemIDList(folder->AbsoluteID(), ID))
      return index;
  return -1;
}

// ---- Properties and links --------------------------------------------------------------------------------

void TskCustomShellComboBox::SetItemsEx(const TskItemsEx& Value) {
  auto locked = LockForUpdate(FItemsEx);
  FItemsEx.Assign(const_cast<TskItemsEx*>(&Value));  // Assign only reads its source
  RebuildItems();
}

void TskCustomShellComboBox::SetRoot(const TRoot& Value) {
  if (Value == FRoot) return;  // paths compare with letter case
  // The previous root is kept for BuildItems, which passes both roots to CreateRootFolder.
  FOldRoot = FRoot;
  FRoot = Value;
  RootChanged();
}

void TskCustomShellComboBox::SetObjectTypes(TShellObjectTypes Value) {
  FObjectTypes = Value;
  RootChanged();
}

void TskCustomShellComboBox::SetShellTreeView(TskCustomShellTreeView* Value) {
  if (Value == FTreeView) return;
  if (FTreeView) {
    FTreeView->RemoveFreeNotification(this);
    FTreeView->FComboBox = nullptr;
  }
  FTreeView = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  // The view takes this box's root before it is linked back to the box.
  Value->SetRoot(FRoot);
  Value->SetShellComboBox(this);
}

void TskCustomShellComboBox::SetShellListView(TskCustomShellListView* Value) {
  if (Value == FListView) return;
  if (FListView) {
    FListView->RemoveFreeNotification(this);
    FListView->FComboBox = nullptr;
  }
  FListView = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  Value->SetRoot(FRoot);
  Value->SetShellComboBox(this);
}

void TskCustomShellComboBox::SetImageList(TCustomImageList* Value) {
  if (Value == FImageList) return;
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (Value) Value->FreeNotification(this);
  ApplyShellImages(FUseShellImages);
}

void TskCustomShellComboBox::ApplyShellImages(bool Value) {
  FUseShellImages = Value;
  // Size order: an image list's own size wins, then PlainIconSize when shell images are off, else
  // the system list's icon size.
  if (FImageList) {
    FImageWidth = FImageList->Width();
    FImageHeight = FImageList->Height();
  } else if (!Value) {
    FImageWidth = FImageHeight = PlainIconSize;
  } else {
    ImageList_GetIconSize(FImages, &FImageWidth, &FImageHeight);
  }
  Invalidate();
}

void TskCustomShellComboBox::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinCustomComboBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FTreeView) FTreeView = nullptr;
  if (AComponent == FListView) FListView = nullptr;
  // Losing the image list falls back to the shell or plain icon sizes.
  if (AComponent == FImageList) {
    FImageList = nullptr;
    ApplyShellImages(FUseShellImages);
  }
}

// ---- Items -----------------------------------------------------------------------------------------------

void TskCustomShellComboBox::RootChanged() {
  {
    TemporaryChange updating(FUpdating, true);
    // On failure the items are built once more before the error is passed on; if that second build
    // throws, its exception replaces the first.
    try {
      BuildItems();
    } catch (const Exception&) {
      BuildItems();  // the root text is the old one again
      throw;
    }
  }
  // The views get the new root only after a build that did not throw.
  if (FTreeView) FTreeView->SetRoot(FRoot);
  if (FListView) FListView->SetRoot(FRoot);
}

void TskCustomShellComboBox::ClearFolderItems() {
  FItemsEx.Clear();
  RebuildItems();
}

void TskCustomShellComboBox::RebuildItems() {
  Items()->BeginUpdate();
  // Items holds FItemsEx's captions one for one and in the same order, which DrawFolderItem relies
  // on when it indexes both with the same Index.
  Items()->Clear();
  for (int index = 0; index < FItemsEx.Count(); ++index) Items()->Add(FItemsEx.Items(index)->Caption);
  Items()->EndUpdate();
}

void TskCustomShellComboBox::BuildItems() {
  // While loading nothing is built; Loaded builds once the properties are in.
  if (ComponentState().Contains(csLoading)) return;
  auto locked = LockForUpdate(FItemsEx);
  ClearFolderItems();
  FRootFolder = CreateRootFolder(FOldRoot, FRoot);
  // Item 0 is the root, as a folder object with a null parent over the root folder's id and shell
  // folder.
  AddFolderItem(0, std::make_unique<TskShellFolder>(nullptr, FRootFolder->AbsoluteID(), FRootFolder->ShellFolderRef()));
  AddStandardItems();
  RebuildItems();
  SetItemIndex(0);
}

void TskCustomShellComboBox::AddStandardItems() {
  auto locked = LockForUpdate(FItemsEx);
  // With the desktop root, e.g. desktop at 0 and its children at 1..n, the computer item is found
  // among them and its drives are inserted right after it.
  AddChildren(0, ItemFolder(0));
  if (FRoot != "rfDesktop") return;
  TItemIDListPtr computer = SHGetSpecialFolderLocation(CSIDL_DRIVES);
  if (const int index = IndexOfItemIDList(computer.get()); index >= 0) AddChildren(index, ItemFolder(index));
}

void TskCustomShellComboBox::AddChildren(int Index, TskShellFolder* Folder) {
  IShellFolder* shell = Folder->ShellFolder();
  std::vector<TItemIDListPtr> ids;
  if (!shell || !shell->EnumObjects(ObjectTypesToEnumFlags(FObjectTypes), ids)) return;  // unreadable: none
  std::stable_sort(ids.begin(), ids.end(), [shell](const TItemIDListPtr& A, const TItemIDListPtr& B) {
    // CompareIDs with column 0; the order is the signed low 16 bits of the result, so 0xFFFF (-1)
    // puts A before B.
    return short(shell->CompareIDs(0, A.get(), B.get()) & 0xFFFF) < 0;
  });
  // Children go directly after their parent, in the sorted order.
  for (size_t k = 0; k < ids.size(); ++k) InsertFolderItem(Index + 1 + int(k), Folder, ids[k].get());
}

void TskCustomShellComboBox::InsertFolderItem(int Index, TskShellFolder* Parent, PCItemIDList ID) {
  AddFolderItem(Index, std::make_unique<TskShellFolder>(Parent, ID, BindItemFolder(Parent->ShellFolder(), ID)));
}

int TskCustomShellComboBox::FolderIcon(const TskShellFolder& Folder) const {
  return FUseShellImages ? ShellImageIndex(Folder.AbsoluteID(), false, false) : -1;
}

void TskCustomShellComboBox::AddFolderItem(int Index, std::unique_ptr<TskShellFolder> Folder) {
  const String caption = Folder->DisplayName();
  const int icon = FolderIcon(*Folder);
  const int indent = Folder->Level();
  FItemsEx.InsertFolder(Index, caption, icon, icon, indent, std::move(Folder));
}

void TskCustomShellComboBox::ShowItemIDList(PCItemIDList ID) {
  const TItemIDListPtr target = CopyItemIDList(ID);  // ID may be an item's own list, freed by the rebuild
  auto locked = LockForUpdate(FItemsEx);
  BuildItems();
  const std::vector<TItemIDListPtr> ancestors = ItemIDAncestors(target.get());
  size_t listed = ancestors.size();
  int index = -1;
  while (listed > 0 && index < 0) index = IndexOfItemIDList(ancestors[--listed].get());
  // If no ancestor is listed, the list stays as BuildItems left it, with the root selected.
  if (index < 0) return;
  for (size_t next = listed + 1; next < ancestors.size(); ++next, ++index)
    InsertFolderItem(index + 1, ItemFolder(index), LastItemIDCopy(ancestors[next].get()).get());
  if (IndexOfItemIDList(target.get()) < 0)
    InsertFolderItem(index + 1, ItemFolder(index), LastItemIDCopy(target.get()).get());
  RebuildItems();
  SetItemIndex(IndexOfItemIDList(target.get()));
}

// ---- Selection -------------------------------------------------------------------------------------------

void TskCustomShellComboBox::Change() {
  // Changes made while FItemsEx is locked, as during rebuilds, are not reported at all.
  if (FItemsEx.UpdateCount() > 0) return;
  TskSkinCustomComboBox::Change();
  TskShellFolder* folder = ItemFolder(ItemIndex());
  // While the drop-down is open the linked views are not moved; FUpdating keeps their answer from
  // coming back here.
  if (!folder || FUpdating || IsPopupVisible()) return;
  TemporaryChange updating(FUpdating, true);
  if (FTreeView) FTreeView->SelectByItemIDList(folder->AbsoluteID());
  if (FListView) FListView->GoToItemIDList(folder->AbsoluteID());
}

void TskCustomShellComboBox::Click() {
  if (TskShellFolder* folder = ItemFolder(ItemIndex())) {
    TemporaryChange updating(FUpdating, true);
    ShowItemIDList(folder->AbsoluteID());
  }
  TskSkinCustomComboBox::Click();
}

// ---- Painting --------------------------------------------------------------------------------------------

void TskCustomShellComboBox::DrawFolderItem(TCanvas* Canvas, int Index, int ItemHeight, const TRect& TextRect,
                                            bool Indented) {
  if (Index < 0 || Index >= FItemsEx.Count()) return;
  const TskItemEx* item = FItemsEx.Items(Index);
  // Half an icon width per level: indent 2 with 16-pixel icons shifts the item 16 pixels.
  const int offset = Indented ? item->Indent * FImageWidth / 2 : 0;
  const int centre = TextRect.Top + TextRect.Height() / 2;
  if (FImages)
    ImageList_DrawEx(FImages, item->ImageIndex, Canvas->Handle(), TextRect.Left + offset, centre - FImageHeight / 2,
                     FImageWidth, FImageHeight, CLR_NONE, CLR_NONE, ILD_NORMAL);
  const int left = TextRect.Left + offset + FImageWidth + IconGap;
  // The caption is centred on the row by the height of "Wg"; an odd font height moves it up one
  // more pixel.
  int top = centre - Canvas->TextHeight("Wg") / 2;
  if (Canvas->Font()->Height() % 2 != 0) --top;
  Canvas->Brush()->SetStyle(bsClear);
  // Text is clipped to the right of the icon, over the whole item height.
  Canvas->TextRect(Rect(left, 0, TextRect.Right, ItemHeight), left, top, Items()->Strings(Index));
}

// ---- Window ----------------------------------------------------------------------------------------------

void TskCustomShellComboBox::CreateWnd() {
  TskSkinCustomComboBox::CreateWnd();
  ApplyShellImages(FUseShellImages);
  if (FItemsEx.Count() == 0) BuildItems();  // Items always follow the folder items, with the window or not
}

void TskCustomShellComboBox::DestroyWnd() {
  // Dropping the folder items here is undone by CreateWnd, which rebuilds when none are left.
  ClearFolderItems();
  TskSkinCustomComboBox::DestroyWnd();
}

void TskCustomShellComboBox::Loaded() {
  TskSkinCustomComboBox::Loaded();
  BuildItems();
}
