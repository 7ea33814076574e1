/*
 * Lists one shell folder's entries in an owner-data list view, so the items carry nothing and
 * OwnerDataFetch fills each one from the TskShellFolder at its index in FFolders. GoToItemIDList
 * replaces the root folder object, and UpdateFolder then moves the linked tree and combo box to
 * it, reads the folder and enumerates the details columns. FUpdating stops the links' echo back
 * into this list. Entries hold a pointer to FRootFolder, so every path clears them before the root
 * object is reset or replaced. Sorting happens when a folder is read and again on each column
 * click; auto refresh rebuilds the change notifier for each new root.
 */
#include "skin/dialogs/TskCustomShellListView.h"

#include <algorithm>

#include "platform/base/FileUtils.h"
#include "platform/base/Masks.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TemporaryChange.h"
#include "platform/gdi/TCanvas.h"
#include "platform/shell/SystemImageList.h"
#include "platform/ui/toolkit/THintWindow.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/winsys/Messages.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skCaptionText.h"
#include "skin/dialogs/TskCustomShellComboBox.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskShellChangeNotifier.h"
#include "skin/dialogs/skDialogText.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "skin/dialogs/skHourGlass.h"
#include "skin/dialogs/skShellContextMenu.h"

namespace {

// These are the messages IContextMenu2::HandleMenuMsg takes while a shell context menu is open, so
// its owner-drawn submenus can draw.
bool IsMenuMessage(UINT Msg) {
  return Msg == WM_INITMENUPOPUP || Msg == WM_DRAWITEM || Msg == WM_MEASUREITEM || Msg == WM_MENUCHAR;
}

/// The order of two items by a value that sorts smaller first.
template <class T> int Order(T A, T B) {
  // Only operator< is needed; for bool false sorts before true.
  return A < B ? -1 : B < A ? 1 : 0;
}

/// A folder before a non-folder; 0 when both are of one kind.
int FoldersFirst(const TskShellFolder& A, const TskShellFolder& B) {
  // For folder A and file B this is Order(false, true) = -1, so A comes first.
  return Order(!A.IsFolder(), !B.IsFolder());
}

/// The find data of an entry; an entry without (Computer, a name gone meanwhile) has size and time -1.
TFindData FindDataOf(const TskShellFolder& Entry) {
  TFindData data;
  // With -1, entries without find data sort before every entry with a nonnegative size or time
  // when ascending.
  if (!GetFindData(Entry.FullObjectName(), data)) data = { {}, -1, -1, 0 };
  return data;
}

/// A column of the details view that has a text of the string table: its name there, its built-in text,
/// alignment and width in characters, and the header the shell namespace gives it.
struct TBuiltInColumn {
  const char* Name;
  const char* Text;
  TShellColumnAlign Align;
  int Chars;
  const char* ShellHeader;
};

// The order matters: AddBuiltInColumns takes the first Count rows, so 1 gives only Name, and
// CompareColumn treats column 0 as name, 1 as size, 2 as type and 3 as modified.
constexpr TBuiltInColumn BuiltInColumns[] = {
  { "FLV_NAME", "Name", TShellColumnAlign::Left, 25, "Name" },
  { "FLV_SIZE", "Size", TShellColumnAlign::Right, 10, "Size" },
  { "FLV_TYPE", "Type", TShellColumnAlign::Left, 10, "Type" },
  { "FLV_MODIFIED", "Modified", TShellColumnAlign::Left, 14, "Date modified" },
};

TAlignment AlignmentOf(TShellColumnAlign Align) {
  switch (Align) {
    case TShellColumnAlign::Right: return taRightJustify;
    case TShellColumnAlign::Center: return taCenter;
    case TShellColumnAlign::Left: break;
  }
  return taLeftJustify;
}

}  // namespace

// In owner-data mode the list asks OwnerDataFetch for each item it shows. With HideSelection off,
// the selection stays visible when focus leaves.
TskCustomShellListView::TskCustomShellListView(TComponent* AOwner) : TskSkinCustomListView(AOwner) {
  SetOwnerData(true);
  SetHideSelection(false);
}

// The notifier goes first, so no Refresh can run during teardown; unlinking also clears each
// link's pointer back to this list.
TskCustomShellListView::~TskCustomShellListView() {
  FNotifier.reset();
  SetShellTreeView(nullptr);
  SetShellComboBox(nullptr);
  ClearEntries();
}

// Empty until a root folder object exists.
String TskCustomShellListView::Path() const {
  return FRootFolder ? FRootFolder->PathName() : String();
}

// The path is parsed from the desktop, and nothing changes when it fails.
void TskCustomShellListView::SetPath(const String& Value) {
  TItemIDListPtr id = DesktopShellFolder()->ParseDisplayName(Value);
  if (!id) throw EInvalidPath(Format("Error setting path: \"%s\"", Value));
  GoToItemIDList(id.get());
}

// Gives null for -1 (no selection) and for any index past the entries.
TskShellFolder* TskCustomShellListView::EntryAt(int Index) const {
  return Index >= 0 && Index < int(FFolders.size()) ? FFolders[size_t(Index)].get() : nullptr;
}

TskShellFolder* TskCustomShellListView::SelectedFolder() {
  return EntryAt(ItemIndex());
}

// A selected folder gives an empty string.
String TskCustomShellListView::GetSelectedFile() {
  TskShellFolder* entry = SelectedFolder();
  return entry && !entry->IsFolder() ? entry->FullObjectName() : String();
}

// AFiles is emptied even when nothing is selected, and selected folders are skipped.
void TskCustomShellListView::GetSelectedFiles(TStrings* AFiles) {
  AFiles->Clear();
  for (TListItem* item = GetNextItem(nullptr, sdAll, { isSelected }); item;
       item = GetNextItem(item, sdAll, { isSelected }))
    if (TskShellFolder* entry = EntryAt(item->Index()); entry && !entry->IsFolder())
      AFiles->Add(entry->FullObjectName());
}

// ---- Navigation ------------------------------------------------------------------------------------------

void TskCustomShellListView::Back() {
  // A root with no item IDs is the desktop, which has no parent. The ID is copied because
  // GoToItemIDList frees the old root object before it reads ID.
  if (!FRootFolder || ItemIDCount(FRootFolder->AbsoluteID()) == 0) return;
  TItemIDListPtr parent = CopyItemIDList(FRootFolder->AbsoluteID());
  RemoveLastItemID(parent.get());
  GoToItemIDList(parent.get());
}

void TskCustomShellListView::Refresh() {
  const int index = ItemIndex();
  ClearSelection();
  // The ID is copied before the root object that owns it is freed; without a root the desktop is
  // shown.
  TItemIDListPtr shown = FRootFolder ? CopyItemIDList(FRootFolder->AbsoluteID()) : DesktopItemIDList();
  ClearEntries();
  FRootFolder.reset();  // no root object counts as another folder: the list is read again
  GoToItemIDList(shown.get());
  // The old index is restored only if the new list still reaches it.
  if (index >= 0 && index < Items()->Count()) SetItemIndex(index);
}

void TskCustomShellListView::GoToItemIDList(PCItemIDList ID) {
  // Calls made while the links are being moved are ignored, and so is the folder already shown.
  // Clearing FSettingRoot makes UpdateFolder select this folder in the links rather than
  // re-rooting the tree.
  if (FUpdating || (FRootFolder && SameItemIDList(FRootFolder->AbsoluteID(), ID))) return;
  ClearEntries();
  FRootFolder.reset();
  FSettingRoot = false;
  FRootFolder = CreateRootFromItemIDList(ID);
  FRootLoaded = true;
  UpdateFolder();
  if (OnPathChanged) OnPathChanged(this);
}

void TskCustomShellListView::UpdateFolder() {
  if (FUpdating) return;
  // FUpdating is set while the links are moved and the folder is read, so calls back from the tree
  // or combo box return at once.
  TemporaryChange updating(FUpdating, true);
  const bool autoRefresh = FAutoRefresh;
  // Turning auto refresh off discards the notifier, and restoring it builds a new one for the new
  // root's path, so the watch follows the folder.
  SetAutoRefresh(false);
  // After SetRoot the tree takes the new root. Otherwise the tree and combo box only select the
  // folder shown.
  if (FSettingRoot) {
    if (FTreeView) FTreeView->SetRoot(FRoot);
  } else if (FRootFolder) {
    if (FTreeView) FTreeView->SelectByItemIDList(FRootFolder->AbsoluteID());
    if (FComboBox) FComboBox->SelectByItemIDList(FRootFolder->AbsoluteID());
  }
  FSettingRoot = false;
  ReadFolder();
  if (ViewStyle() == vsReport) EnumColumns();
  SetAutoRefresh(autoRefresh);
}

void TskCustomShellListView::MakeRootFolder() {
  // The new root object is made before the entries are cleared, so a throwing CreateRootFolder
  // leaves the entries and the old root in place.
  std::unique_ptr<TskShellFolder> root = CreateRootFolder(FOldRoot, FRoot);
  ClearEntries();
  FRootFolder = std::move(root);
  FRootLoaded = true;
}

// ---- Properties ------------------------------------------------------------------------------------------

void TskCustomShellListView::SetRoot(const TRoot& Value) {
  if (Value == FRoot) return;
  FOldRoot = FRoot;
  FRoot = Value;
  MakeRootFolder();
  // This flag makes the next UpdateFolder hand FRoot to the tree.
  FSettingRoot = true;
  UpdateFolder();
}

void TskCustomShellListView::SetObjectTypes(TShellObjectTypes Value) {
  FObjectTypes = Value;
  // While loading, Loaded reads the folder later.
  if (!ComponentState().Contains(csLoading)) UpdateFolder();
}

void TskCustomShellListView::SetMask(const String& Value) {
  if (Value == FMask) return;
  FMask = Value;
  UpdateFolder();
}

void TskCustomShellListView::SetSorted(bool Value) {
  if (Value == FSorted) return;
  FSorted = Value;
  // Only the entries are read again; the links do not move.
  ReadFolder();
}

void TskCustomShellListView::SetViewStyle(TViewStyle Value) {
  TskSkinCustomListView::SetViewStyle(Value);
  if (Value == vsReport) EnumColumns();
  if (Value == vsList && !FFolders.empty()) FitListColumn(LongestName());
}

// While loading only the flag is kept, and Loaded calls this again. Otherwise the old notifier is
// always discarded; true makes a new one that watches the root folder alone, without its subtree,
// and refreshes on a change.
void TskCustomShellListView::SetAutoRefresh(bool Value) {
  FAutoRefresh = Value;
  if (ComponentState().Contains(csLoading)) return;
  FNotifier.reset();
  if (!Value) return;
  FNotifier = std::make_unique<TskShellChangeNotifier>(nullptr);
  FNotifier->SetWatchSubTree(false);
  if (FRootFolder) FNotifier->SetRoot(FRootFolder->PathName());
  FNotifier->SetOnChange([this] { Refresh(); });
}

void TskCustomShellListView::SetShellTreeView(TskCustomShellTreeView* Value) {
  if (Value == FTreeView) return;
  if (FTreeView) {
    FTreeView->RemoveFreeNotification(this);
    // Friend access clears the old tree's pointer back to this list. The new tree is told of its
    // own freeing through Notification, takes this list's root and links back.
    FTreeView->FListView = nullptr;
  }
  FTreeView = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  Value->SetRoot(FRoot);
  Value->SetShellListView(this);
}

void TskCustomShellListView::SetShellComboBox(TskCustomShellComboBox* Value) {
  if (Value == FComboBox) return;
  if (FComboBox) {
    FComboBox->RemoveFreeNotification(this);
    // Unlinks the old combo box as the tree is unlinked above, then links the new one the same
    // way.
    FComboBox->FListView = nullptr;
  }
  FComboBox = Value;
  if (!Value) return;
  Value->FreeNotification(this);
  Value->SetRoot(FRoot);
  Value->SetShellListView(this);
}

// ---- Reading and sorting ---------------------------------------------------------------------------------

void TskCustomShellListView::ClearEntries() {
  // The item count drops before the entries are freed, so the list fetches nothing from freed
  // entries.
  Items()->SetCount(0);
  FFolders.clear();
}

bool TskCustomShellListView::Accepts(const TskShellFolder& Entry) const {
  const String name = ExtractFileName(Entry.FullObjectName());
  size_t start = 0;
  // The mask splits at ';' or '|'. "*" accepts every name; a pattern counts only if it has a '.'.
  // For "*.txt|*.doc" the name "a.doc" fails the first pattern and matches the second. An empty
  // mask yields one empty pattern, so it accepts no file.
  while (start <= FMask.size()) {
    const size_t end = std::min(FMask.find_first_of(";|", start), FMask.size());
    const String pattern = FMask.substr(start, end - start);
    if (pattern == "*" || (pattern.find('.') != String::npos && SearchFinds(name, pattern))) return true;
    start = end + 1;
  }
  return false;
}

void TskCustomShellListView::ReadFolder() {
  // With no window during loading, Loaded reads the folder later.
  if (!HandleAllocated() && ComponentState().Contains(csLoading)) return;
  Items()->BeginUpdate();
  ClearEntries();
  // With no root or no shell folder, the list stays empty.
  if (IShellFolder* folder = FRootFolder ? FRootFolder->ShellFolder() : nullptr) {
    TskHourGlass busy;
    std::vector<TItemIDListPtr> ids;
    folder->EnumObjects(ObjectTypesToEnumFlags(FObjectTypes), ids);
    for (const TItemIDListPtr& id : ids) {
      auto entry = std::make_unique<TskShellFolder>(FRootFolder.get(), id.get(), BindItemFolder(folder, id.get()));
      // Folders are always offered as accepted, but OnAddFolder can change the verdict either way.
      bool accept = entry->IsFolder() || Accepts(*entry);
      if (OnAddFolder) OnAddFolder(this, entry.get(), accept);
      if (accept) FFolders.push_back(std::move(entry));
    }
    // A stable sort keeps the namespace's order among entries that compare equal.
    if (FSorted)
      std::stable_sort(FFolders.begin(), FFolders.end(),
                       [this](const auto& A, const auto& B) { return CompareBase(A.get(), B.get()) < 0; });
  }
  Items()->SetCount(int(FFolders.size()));
  Items()->EndUpdate();
  if (ViewStyle() == vsList && !FFolders.empty()) FitListColumn(LongestName());
}

// Measures in code points, not pixels; on a tie the first name found is kept.
String TskCustomShellListView::LongestName() const {
  String longest;
  for (const auto& entry : FFolders) {
    const String name = entry->DisplayName();
    if (CodePointCount(name) > CodePointCount(longest)) longest = name;
  }
  return longest;
}

void TskCustomShellListView::FitListColumn(const String& LongestName) {
  if (!HandleAllocated()) return;
  Canvas()->Font()->Assign(Font());
  // A column never passes the list's edge: a name too long for it is shortened, whole in its hint.
  SendMessage(Handle(), LVM_SETCOLUMNWIDTH, 0, std::min(Canvas()->TextWidth(LongestName) + 32, ClientWidth()));
}

void TskCustomShellListView::NameHint(THintInfo& Info) {
  // The icon view gives no hint.
  TListItem* Item = ViewStyle() == vsIcon ? nullptr : GetItemAt(Info.CursorPos.X, Info.CursorPos.Y);
  TskShellFolder* Entry = Item ? EntryAt(Item->Index()) : nullptr;
  if (!Entry) {
    // Away from the names the list asks again at the next stop of the cursor.
    Info.CursorRect = Bounds(Info.CursorPos.X, Info.CursorPos.Y, 1, 1);
    return;
  }
  const TRect Label = Item->DisplayRect(drLabel);
  Info.CursorRect = Label;
  Canvas()->Font()->Assign(Font());
  const String Name = Entry->DisplayName();
  // The hint shows only when the name is wider than its label less 3 pixels in the details view,
  // or less 2 otherwise; CursorRect keeps the decision until the cursor leaves the label.
  const int Room = Label.Width() - (ViewStyle() == vsReport ? 3 : 2);
  if (GetTextWidthW(Canvas(), Name) > Room) Info.HintStr = Name;
}

int TskCustomShellListView::CompareBase(const TskShellFolder* A, const TskShellFolder* B) const {
  if (!A || !B) return 0;
  if (const int kinds = FoldersFirst(*A, *B)) return kinds;
  // CompareIDs carries its order in the low 16 bits of its result, read as signed: 0xFFFF gives
  // -1.
  return int(short(FRootFolder->ShellFolder()->CompareIDs(0, A->RelativeID(), B->RelativeID()) & 0xFFFF));
}

int TskCustomShellListView::CompareColumn(TskShellFolder* A, TskShellFolder* B, int Column) {
  int result = CompareBase(A, B);
  const int kinds = FoldersFirst(*A, *B);
  bool byColumn = true;
  if (Column != 0) {
    // Detail 4 is loaded for both entries on each comparison.
    A->LoadColumnDetails(FRootFolder.get(), Handle(), 4);
    B->LoadColumnDetails(FRootFolder.get(), Handle(), 4);
    // Only details that hold times come from a file-system folder whose find data can be read.
    byColumn = A->DetailText(4).find(':') != String::npos;
  }
  // Without time details every column keeps CompareBase's order. Column 0 always sorts by name,
  // folders first.
  if (byColumn) {
    switch (Column) {
      case 0:
        result = kinds ? kinds : AnsiCompareText(A->DisplayName(), B->DisplayName());
        break;
      case 1:
        // Two folders keep CompareBase's order, and two files compare by size.
        if (kinds) result = kinds;
        else if (!A->IsFolder()) result = Order(FindDataOf(*A).Size, FindDataOf(*B).Size);
        break;
      case 2:
        result = kinds ? kinds : AnsiCompareText(A->DetailText(2), B->DetailText(2));
        break;
      case 3:
        result = kinds ? kinds : Order(FindDataOf(*A).LastWriteTime, FindDataOf(*B).LastWriteTime);
        break;
      default:
        break;
    }
  }
  // Columns past 3 keep CompareBase's result, and the direction flips any result.
  return FSortDirection ? -result : result;
}

void TskCustomShellListView::ColClick(TListColumn* Column) {
  TskSkinCustomListView::ColClick(Column);
  // With fewer than four columns, only the name column sorts.
  if (!FRootFolder || (Columns()->Count() < 4 && Column->Index() != 0)) return;
  FOldSortColumn = FSortColumn;
  FSortColumn = Column->Index();
  // Clicking column 1 twice sorts it descending; clicking column 2 next sorts ascending again.
  FSortDirection = FSortColumn == FOldSortColumn && FSortColumn != -1 ? !FSortDirection : false;
  Items()->BeginUpdate();
  std::stable_sort(FFolders.begin(), FFolders.end(),
                   [this](const auto& A, const auto& B) { return CompareColumn(A.get(), B.get(), FSortColumn) < 0; });
  Items()->EndUpdate();
  // Only FFolders is reordered, so a repaint makes the owner-data items fetch the new order.
  Invalidate();
}

// ---- Columns ---------------------------------------------------------------------------------------------

void TskCustomShellListView::EnumColumns() {
  if (!FRootFolder || !FRootFolder->ShellFolder()) return;
  Columns()->BeginUpdate();
  Columns()->Clear();
  if (HandleAllocated()) FRootFolder->SetViewHandle(Handle());
  std::vector<String> added;
  if (IShellFolder2* folder = FRootFolder->ShellFolder2()) {
    bool metDefault = false;
    TShellDetails header;
    // The loop ends when GetDetailsOf gives no header. It keeps columns up to the first one not on
    // by default that follows a default one: with states default, default, not default, the first
    // two show.
    for (int column = 0; folder->GetDetailsOf(nullptr, column, header); ++column) {
      uint32_t state = 0;
      folder->GetDefaultColumnState(column, state);
      if (state & SHCOLSTATE_ONBYDEFAULT) metDefault = true;
      else if (metDefault) break;
      header.Text = ColumnText(header.Text);
      AddColumn(header, added);
    }
  } else {
    // A root without a file-system name gets only the Name column.
    AddBuiltInColumns(FRootFolder->FullObjectName().empty() ? 1 : 4, added);
  }
  Columns()->EndUpdate();
}

String TskCustomShellListView::ColumnText(const String& ShellHeader) const {
  const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
  // Without skin string data the shell's header stays. A header matching a shell header, in any
  // case, takes DialogText's text for that column's name, so "Date modified" takes FLV_MODIFIED's.
  if (!strings) return ShellHeader;
  for (const TBuiltInColumn& column : BuiltInColumns)
    if (SameText(ShellHeader, column.ShellHeader)) return DialogText(strings, column.Name, column.Text);
  return ShellHeader;
}

void TskCustomShellListView::AddBuiltInColumns(int Count, std::vector<String>& Added) {
  const TskResourceStrData* strings = SkinData() ? SkinData()->ResourceStrData() : nullptr;
  for (int index = 0; index < Count; ++index) {
    const TBuiltInColumn& column = BuiltInColumns[index];
    // Count must not pass the table's four rows; here strings may be null.
    AddColumn({ column.Align, column.Chars, DialogText(strings, column.Name, column.Text) }, Added);
  }
}

void TskCustomShellListView::AddColumn(const TShellDetails& Header, std::vector<String>& Added) {
  // Empty captions and captions already added, in any case, are skipped.
  if (Header.Text.empty()) return;
  for (const String& caption : Added)
    if (SameText(caption, Header.Text)) return;
  Added.push_back(Header.Text);
  TListColumn* column = Columns()->Add();
  column->SetCaption(Header.Text);
  column->SetAlignment(AlignmentOf(Header.Align));
  const int charWidth = HandleAllocated() ? Canvas()->TextWidth("X") : 8;
  // Width is characters times the width of "X", or 8 pixels without a window: 25 characters at 7
  // pixels give 175.
  column->SetWidth(Header.CharWidth * charWidth);
}

// ---- Items -----------------------------------------------------------------------------------------------

bool TskCustomShellListView::OwnerDataFetch(TListItem* Item, TItemRequest Request) {
  TskShellFolder* entry = EntryAt(Item->Index());
  // An index past the entries leaves the item unfilled.
  if (!entry) return true;
  // When the skin draws, the caption and icon are filled whatever was asked; vsIcon asks for the
  // large icon.
  if (Request.Contains(irText) || DrawSkin()) Item->SetCaption(entry->DisplayName());
  if (Request.Contains(irImage) || DrawSkin()) Item->SetImageIndex(entry->ImageIndex(ViewStyle() == vsIcon));
  if (ViewStyle() == vsReport) {
    const int count = Columns()->Count();
    entry->LoadColumnDetails(FRootFolder.get(), HandleAllocated() ? Handle() : 0, count);
    // Sub-items take details 1 to count-1, and column 0 is the caption.
    for (int column = 1; column < count; ++column) Item->SubItems()->Add(entry->DetailText(column));
  }
  return true;
}

int TskCustomShellListView::OwnerDataFind(TItemFind Find, const String& FindString, TPoint, void*, int StartIndex,
                                          TSearchDirection, bool Wrap) {
  const int count = int(FFolders.size());
  // Only string finds are served; the search direction is not used.
  if ((Find != ifPartialString && Find != ifExactString) || StartIndex < 0 || StartIndex >= count) return -1;
  const String wanted = UpperCase(FindString);
  int index = StartIndex;
  // Matches a case-insensitive prefix. With 5 entries, StartIndex 3 and Wrap, indexes 3, 4, 0, 1
  // and 2 are tried.
  do {
    if (UpperCase(FFolders[size_t(index)]->DisplayName()).starts_with(wanted)) return index;
    if (++index >= count) {
      if (!Wrap) return -1;
      index = 0;
    }
  } while (index != StartIndex);
  return -1;
}

// ---- Keys, clicks, menus, editing ------------------------------------------------------------------------

void TskCustomShellListView::KeyDown(Word& Key, TShiftState Shift) {
  TskSkinCustomListView::KeyDown(Key, Shift);
  // Keys act only with AutoNavigate; Backspace is left to the label editor while editing.
  if (!FAutoNavigate) return;
  TskShellFolder* entry = SelectedFolder();
  if (Key == VK_BACK && !IsEditing()) {
    Back();
  } else if (Key == VK_RETURN && Shift.Contains(ssAlt)) {
    InvokeItemVerb(entry, "properties", SkinData());
    // Clearing Key keeps the base class from acting on Alt+Enter.
    Key = 0;
  } else if (Key == VK_RETURN && entry && entry->IsFolder()) {
    TItemIDListPtr id = CopyItemIDList(entry->AbsoluteID());  // the entry goes with the folder it is listed in
    GoToItemIDList(id.get());
  } else if (Key == VK_F5) {
    Refresh();
  }
}

void TskCustomShellListView::DblClick() {
  TskShellFolder* entry = SelectedFolder();
  // Navigation happens before the base handling runs, so it runs with the new folder shown.
  if (FAutoNavigate && entry && entry->IsFolder()) {
    TItemIDListPtr id = CopyItemIDList(entry->AbsoluteID());
    GoToItemIDList(id.get());
  }
  TskSkinCustomListView::DblClick();
}

void TskCustomShellListView::DoContextPopup(TPoint MousePos, bool& Handled) {
  TskShellFolder* entry = SelectedFolder();
  if (!FAutoContext || !entry) {
    TskSkinCustomListView::DoContextPopup(MousePos, Handled);
    return;
  }
  InvokeShellContextMenu(this, entry, MousePos.X, MousePos.Y, SkinData());
  Handled = true;
  // The list is read again after the menu, so changes made by its command show.
  Refresh();
}

void TskCustomShellListView::Edit(int Index, const String* Text) {
  TskShellFolder* entry = EntryAt(Index);
  // A null or empty name leaves the entry as it is.
  if (!entry || !Text || Text->empty()) return;
  entry->Rename(*Text);
  Invalidate();
  // The tree's selected node is refreshed, so it shows the renamed entry.
  if (FTreeView && FTreeView->Selected()) FTreeView->Refresh(FTreeView->Selected());
}

void TskCustomShellListView::ExecuteCommand(const String& Verb, bool& Handled) {
  if (!SameText(Verb, "rename")) return;
  // Rename is handled even with no selection; other verbs are left to the shell.
  if (TListItem* item = Selected()) item->EditCaption();
  Handled = true;
}

void TskCustomShellListView::CommandCompleted(const String& Verb, bool Succeeded) {
  // Only a successful delete or paste reads the folder again.
  if (Succeeded && (SameText(Verb, "delete") || SameText(Verb, "paste"))) Refresh();
}

// ---- Window ----------------------------------------------------------------------------------------------

void TskCustomShellListView::WndProc(TMessage& Message) {
  // Name hints are answered here and never reach the base class.
  if (Message.Msg == CM_HINTSHOW) {
    NameHint(*reinterpret_cast<THintInfo*>(Message.LParam));
    Message.Result = 0;
    return;
  }
  // Menu messages go to the open shell context menu and then also to the base class.
  if (IsMenuMessage(Message.Msg))
    if (IContextMenu2* menu = ActiveContextMenu2()) {
      menu->HandleMenuMsg(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 0;
    }
  TskSkinCustomListView::WndProc(Message);
}

void TskCustomShellListView::CreateWnd() {
  TskSkinCustomListView::CreateWnd();
  // The shell's system image lists serve both views, so ImageIndex values index them directly.
  SendMessage(Handle(), LVM_SETIMAGELIST, LVSIL_SMALL, LPARAM(ShellSystemImageList(false)));
  SendMessage(Handle(), LVM_SETIMAGELIST, LVSIL_NORMAL, LPARAM(ShellSystemImageList(true)));
  // The first window makes the root object if none was made yet, then reads the folder.
  if (!FRootLoaded) MakeRootFolder();
  UpdateFolder();
}

void TskCustomShellListView::DestroyWnd() {
  // The entries go with the window, and CreateWnd reads them again.
  ClearEntries();
  TskSkinCustomListView::DestroyWnd();
}

void TskCustomShellListView::Loaded() {
  TskSkinCustomListView::Loaded();
  // Reads the folder and builds the notifier that were put off while loading.
  ReadFolder();
  SetAutoRefresh(FAutoRefresh);
}

void TskCustomShellListView::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinCustomListView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Forgets a linked tree or combo box as it is freed.
  if (AComponent == FTreeView) FTreeView = nullptr;
  if (AComponent == FComboBox) FComboBox = nullptr;
}
