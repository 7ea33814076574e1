/*
 * Lists the entries of one folder that match a semicolon-separated mask and a set of file kinds,
 * in a sorted, skinned list where folders show in brackets. ReadFileNames does the reading only
 * once a window handle exists; SetMask, SetFileType, ApplyDirectory and CreateWnd call it. A
 * linked directory box sets the folder through ApplyDirectory, while ApplyFilePath splits typed
 * text into folder, mask or a name to select. Change records the selection, copies it (or the
 * mask) into a linked edit and fires OnChange.
 */
#include "skin/dialogs/TskSkinFileListBox.h"

#include <optional>
#include <set>
#include <vector>

#include "platform/base/FileUtils.h"
#include "platform/base/Masks.h"
#include "platform/base/SysUtils.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/FindData.h"
#include "platform/ui/toolkit/TEdit.h"
#include "skin/dialogs/TskSkinDirectoryListBox.h"
#include "skin/dialogs/TskSkinFilterComboBox.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "skin/dialogs/skHourGlass.h"

namespace {

constexpr int ListWidth = 145;
/// A reading this long shows the hourglass.
constexpr int BusyCount = 100;
// Attribute bits that SearchFolder checks alongside the platform's hidden and directory bits.
constexpr uint32_t SystemAttribute = 0x04;
constexpr uint32_t VolumeAttribute = 0x08;
/// Kinds a folder search finds only when they are asked for.
constexpr uint32_t SearchedOnRequest =
  FILE_ATTRIBUTE_HIDDEN | SystemAttribute | VolumeAttribute | FILE_ATTRIBUTE_DIRECTORY;

/// The attribute bits of the first six kinds of FileType.
uint32_t AttributesOf(TskFileType FileType) {
  uint32_t Attr = 0;
  for (TskFileAttr Kind : { skftReadOnly, skftHidden, skftSystem, skftVolumeID, skftDirectory, skftArchive })
    if (FileType.Contains(Kind)) Attr |= 1u << unsigned(Kind);
  return Attr;
}

/// What a search for Attr finds of Folder: name and attribute bits of each entry.
std::vector<TFindData> SearchFolder(const String& Folder, uint32_t Attr) {
  std::vector<TFindData> Found;
  // When folders are asked for, "." and ".." are added by hand as folder entries.
  if (Attr & FILE_ATTRIBUTE_DIRECTORY)
    for (const char* Dot : { ".", ".." }) Found.push_back({ .FileName = Dot, .Attributes = FILE_ATTRIBUTE_DIRECTORY });
  for (const TDirEntry& Entry : ListAnsweringDirectory(Folder)) {
    TFindData Data;
    // Entries whose data cannot be read are left out.
    if (!GetFindData(AppendPathPart(Folder, Entry.Name), Data)) continue;
    Data.FileName = Entry.Name;
    // An entry is kept unless it has a hidden, system, volume or folder bit that Attr does not ask
    // for. For example, with only read-only asked for, a hidden file is dropped and a plain
    // read-only file kept.
    if ((Data.Attributes & SearchedOnRequest & ~Attr) == 0) Found.push_back(Data);
  }
  return Found;
}

/// The patterns of a mask, in order.
std::vector<String> Patterns(const String& Mask) {
  std::vector<String> List;
  size_t Start = 0;
  // Splits on ';' and keeps empty pieces: "*.c;*.h" gives {"*.c", "*.h"}, "a;" gives {"a", ""} and
  // "" gives {""}.
  for (size_t Semicolon; (Semicolon = Mask.find(';', Start)) != String::npos; Start = Semicolon + 1)
    List.push_back(Mask.substr(Start, Semicolon - Start));
  List.push_back(Mask.substr(Start));
  return List;
}

/// The index of the item that is exactly Name; -1 for none.
int IndexOfName(TStrings* Items, const String& Name) {
  // The comparison is exact, so case counts.
  for (int I = 0; I < Items->Count(); ++I)
    if (Items->Strings(I) == Name) return I;
  return -1;
}

}  // namespace

TskSkinFileListBox::TskSkinFileListBox(TComponent* AOwner)
    : TskSkinListBox(AOwner), FDirectory(GetCurrentDir()) {
  SetWidth(ListWidth);
  SetMultiSelect(false);
  SetSorted(true);
}

TskSkinFileListBox::~TskSkinFileListBox() {
  // Unlinks every partner so none keeps a pointer to this box.
  if (FDirList) FDirList->SetFileList(nullptr);
  if (FFilterCombo) FFilterCombo->SetFileList(nullptr);
  SetFileEdit(nullptr);
}

String TskSkinFileListBox::Drive() const { return DriveOfPath(FDirectory); }

void TskSkinFileListBox::SetDrive(const String& Value) {
  if (Value != Drive()) ApplyFilePath(Value);
}

String TskSkinFileListBox::FileName() const {
  const String Name = SelectedName();
  // Empty when nothing is selected; otherwise the selected row appended to the folder.
  return Name.empty() ? String() : AppendPathPart(FDirectory, Name);
}

void TskSkinFileListBox::SetMask(const String& Value) {
  if (Value == FMask) return;
  FMask = Value;
  ReadFileNames();
}

void TskSkinFileListBox::SetFileType(TskFileType Value) {
  if (Value == FFileType) return;
  FFileType = Value;
  ReadFileNames();
}

void TskSkinFileListBox::SetFileEdit(TEdit* Value) {
  if (FFileEdit == Value) return;
  if (FFileEdit) FFileEdit->RemoveFreeNotification(this);
  FFileEdit = Value;
  if (!FFileEdit) return;
  FFileEdit->FreeNotification(this);
  // A new edit shows the selected name, or the mask when nothing is selected.
  FFileEdit->SetText(ItemIndex() >= 0 ? SelectedName() : FMask);
}

void TskSkinFileListBox::ApplyFilePath(const String& EditText) {
  // Text naming the current file changes nothing.
  if (EditText.empty() || SameFileName(EditText, FileName())) return;
  String NewDrive, DirPart, FilePart;
  SplitEditPath(EditText, FDirectory, NewDrive, DirPart, FilePart);
  // A linked directory box gets the whole text, and its Change then calls ApplyDirectory on this
  // list. Without a box, the folder part is applied directly.
  if (FDirList) FDirList->SetDirectory(EditText);
  else ApplyDirectory(DirPart);
  // A file part with a wildcard becomes the mask, and a plain name is selected.
  if (FilePart.find_first_of("*?") != String::npos) {
    SetMask(FilePart);
  } else if (!FilePart.empty()) {
    SelectFileName(FilePart);
    // A name that exists but is not listed becomes the mask, so it appears: with mask "*.txt", an
    // existing "notes.md" sets the mask to "notes.md" and is then selected.
    if (AnsweringFileExists(AppendPathPart(FDirectory, FilePart)) && ItemIndex() < 0) {
      SetMask(FilePart);
      SelectFileName(FilePart);
    }
  }
}

void TskSkinFileListBox::ApplyDirectory(const String& Folder) {
  // The enterable check runs before FDirectory changes.
  if (SameFileName(Folder, FDirectory)) return;
  CheckAnsweringFolderEnterable(Folder);
  FDirectory = Folder;
  ReadFileNames();
}

void TskSkinFileListBox::ListBoxClick() {
  TskSkinListBox::ListBoxClick();
  // Change fires only when the clicked row differs from the last one reported.
  if (ItemIndex() != FLastSel) Change();
}

void TskSkinFileListBox::CreateWnd() {
  TskSkinListBox::CreateWnd();
  // The first reading happens here, since ReadFileNames needs a handle.
  ReadFileNames();
}

void TskSkinFileListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinListBox::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FFileEdit) FFileEdit = nullptr;
  if (AComponent == FDirList) FDirList = nullptr;
  if (AComponent == FFilterCombo) FFilterCombo = nullptr;
}

void TskSkinFileListBox::Change() {
  // FLastSel is what ListBoxClick compares against.
  FLastSel = ItemIndex();
  if (FFileEdit) {
    FFileEdit->SetText(FLastSel >= 0 ? SelectedName() : FMask);
    FFileEdit->SelectAll();
  }
  if (OnChange) OnChange(this);
}

void TskSkinFileListBox::ReadFileNames() {
  // Without a window handle there is nothing to fill.
  if (!HandleAllocated()) return;
  const uint32_t Attr = AttributesOf(FFileType);
  CheckAnsweringFolderEnterable(FDirectory);
  Clear();
  {
    // The hourglass is made only when the 101st item is added and goes at the end of the block, so
    // short readings never show it.
    std::optional<TskHourGlass> Busy;
    const std::vector<TFindData> Found = SearchFolder(FDirectory, Attr);
    std::set<String> Listed;
    Items()->BeginUpdate();
    // Each pattern runs over all entries in turn; Listed stops an entry that matches several
    // patterns from being added twice.
    for (const String& Pattern : Patterns(FMask))
      for (const TFindData& Entry : Found) {
        if (!SearchFinds(Entry.FileName, Pattern)) continue;
        // Unless normal files are asked for, an entry needs at least one asked-for attribute bit.
        if (!FFileType.Contains(skftNormal) && (Entry.Attributes & Attr) == 0) continue;
        if (!Listed.insert(Entry.FileName).second) continue;
        Items()->Add(Entry.Attributes & FILE_ATTRIBUTE_DIRECTORY ? "[" + Entry.FileName + "]" : Entry.FileName);
        if (Items()->Count() == BusyCount + 1 && !Busy) Busy.emplace();
      }
    Items()->EndUpdate();
  }
  UpDateScrollBar();
  Change();
}

void TskSkinFileListBox::SelectFileName(const String& Name) {
  if (SameFileName(Name, SelectedName())) return;
  // A name not in the list gives -1, which clears the selection.
  SetItemIndex(IndexOfName(Items(), Name));
  Change();
}

String TskSkinFileListBox::SelectedName() const {
  const int Index = ItemIndex();
  // Empty for no selection or an index past the end.
  return Index >= 0 && Index < Items()->Count() ? Items()->Strings(Index) : String();
}
