/*
 * Shows the current folder as a chain of rows from "/" down to it, followed by its visible
 * subfolders. Each row's object is one of three bitmap pointers (opened, current, closed), and
 * that tag decides both how the row is drawn and which path GetItemPath maps it back to.
 * SetDirectory, DriveChange and UpdateList rebuild the rows with BuildList and then call Change,
 * which passes the folder to a linked file list, refreshes a linked label and fires OnChange.
 * Links to the file list, drive combo and label are watched through free notifications and cleared
 * in Notification and the destructor. Double-click or Enter opens the selected row through
 * OpenCurrent.
 */
#include "skin/dialogs/TskSkinDirectoryListBox.h"

#include <algorithm>
#include <vector>

#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TemporaryChange.h"
#include "platform/gdi/EmbeddedResources.h"
#include "platform/gdi/TCanvas.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/Volumes.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/core/skCaptionText.h"
#include "skin/dialogs/TskSkinDriveComboBox.h"
#include "skin/dialogs/TskSkinFileListBox.h"
#include "skin/dialogs/skFileCtrlPaths.h"

namespace {

// Starting width in pixels, set by the constructor.
constexpr int ListWidth = 145;
/// Pixels per level of the chain.
constexpr int LevelIndent = 4;
/// Room for an item without a picture.
constexpr int PictureRoom = 16;
// Pixels between a row's picture and its text; GetItemWidth and DrawItem both add it, so measured
// and drawn widths agree.
constexpr int TextGap = 4;

/// The visible subfolders of Folder in name order; none when it cannot be read or does not answer.
std::vector<String> SubFolders(const String& Folder) {
  std::vector<String> Names;
  // Names starting with a dot are skipped, which also drops "." and ".." if the listing returns
  // them.
  for (const TDirEntry& Entry : ListAnsweringDirectory(Folder))
    if (Entry.Kind == TFileKind::Folder && !Entry.Name.starts_with(".")) Names.push_back(Entry.Name);
  // Ordering ignores case whatever the volume's rule, so "b" and "B" sort together.
  std::sort(Names.begin(), Names.end(), [](const String& A, const String& B) { return AnsiCompareText(A, B) < 0; });
  return Names;
}

/// The names of the folders on the way from "/" to Folder.
std::vector<String> PathParts(const String& Folder) {
  std::vector<String> Parts;
  size_t Start = 0;
  // Empty pieces from a leading, doubled or trailing separator are skipped: "/usr//lib/" gives
  // {"usr", "lib"}, and "/" gives none.
  while (Start < Folder.size()) {
    size_t Slash = Folder.find(PathDelim, Start);
    if (Slash == String::npos) Slash = Folder.size();
    if (Slash > Start) Parts.push_back(Folder.substr(Start, Slash - Start));
    Start = Slash + 1;
  }
  return Parts;
}

}  // namespace

TskSkinDirectoryListBox::TskSkinDirectoryListBox(TComponent* AOwner) : TskSkinListBox(AOwner) {
  // DrawItem uses only the index and rectangle; the draw state and the two ints are ignored.
  OnDrawItem = [this](TCanvas* C, int Index, int, int, TRect& R, TOwnerDrawState) { DrawItem(C, Index, R); };
  SetWidth(ListWidth);
  SetSorted(false);
  ReadBitmaps();
  FDirectory = GetCurrentDir();
  // Rows are filled now, but the selection and scroll bar wait for CreateWnd, because BuildList
  // needs a window handle for them.
  BuildList();
}

TskSkinDirectoryListBox::~TskSkinDirectoryListBox() {
  // Unlinks every partner so none keeps a pointer to this box once it is gone.
  SetFileList(nullptr);
  if (FDriveCombo) FDriveCombo->SetDirList(nullptr);
  SetDirLabel(nullptr);
}

void TskSkinDirectoryListBox::SetDirectory(const String& Value) {
  // An empty value, or one equal to the current folder under the volume's case rule, changes
  // nothing.
  if (Value.empty() || FileCompareText(Value, FDirectory) == 0) return;
  String NewDrive, DirPart, FilePart;
  SplitEditPath(Value, FDirectory, NewDrive, DirPart, FilePart);
  if (NewDrive != Drive()) {
    // FInSetDir stays raised only for this block, so DriveChange stores the drive root and leaves
    // the rebuild to the end of this method.
    TemporaryChange InSetDir(FInSetDir, true);
    if (FDriveCombo) FDriveCombo->SetDrive(NewDrive);
    else DriveChange(NewDrive);
  }
  // DirPart then replaces whatever root DriveChange stored.
  FDirectory = DirPart;
  BuildList();
  Change();
}

String TskSkinDirectoryListBox::Drive() const { return DriveOfPath(FDirectory); }

void TskSkinDirectoryListBox::SetDrive(const String& Value) {
  // The drive string goes through SetDirectory as a path.
  if (Value != Drive()) SetDirectory(Value);
}

// Keeps a two-way link in which the file list's FDirList points back here.
void TskSkinDirectoryListBox::SetFileList(TskSkinFileListBox* Value) {
  if (FFileList == Value) return;
  if (FFileList) {
    FFileList->FDirList = nullptr;
    FFileList->RemoveFreeNotification(this);
  }
  FFileList = Value;
  if (FFileList) {
    // A file list taken from another directory box is first released from it, so a file list is
    // linked to at most one box.
    if (FFileList->FDirList) FFileList->FDirList->SetFileList(nullptr);
    FFileList->FDirList = this;
    FFileList->FreeNotification(this);
  }
}

void TskSkinDirectoryListBox::SetDirLabel(TskSkinStdLabel* Value) {
  if (FDirLabel == Value) return;
  if (FDirLabel) FDirLabel->RemoveFreeNotification(this);
  FDirLabel = Value;
  if (FDirLabel) FDirLabel->FreeNotification(this);
  // The label shows the folder at once, and also whenever a label is unlinked.
  UpdateDirLabel();
}

String TskSkinDirectoryListBox::DisplayCase(const String& S) const {
  // Case is lowered only when names neither keep case nor are case sensitive; BuildList always
  // sets FPreserveCase, so after it the text comes back unchanged.
  return FPreserveCase || FCaseSensitive ? S : LowerCase(S);
}

int TskSkinDirectoryListBox::FileCompareText(const String& A, const String& B) const {
  return FCaseSensitive ? AnsiCompareFileName(A, B) : AnsiCompareText(A, B);
}

// Maps a row back to a full path by its tag. Row 0 is the root, a closed row is a child of the
// folder, and the current row is the folder itself. An opened row N is the folder cut at its
// (N+1)-th separator.
String TskSkinDirectoryListBox::GetItemPath(int Index) const {
  if (Index < 0 || Index >= Items()->Count()) return String();
  if (Index == 0) return String(1, PathDelim);
  const TObject* Kind = Items()->Objects(Index);
  if (Kind == ClosedBMP.get()) return AppendPathPart(FDirectory, Items()->Strings(Index));
  if (Kind == CurrentBMP.get()) return FDirectory;
  // An ancestor: Directory up to its (Index + 1)-th "/".
  size_t Slash = 0;
  // Example with "/usr/lib/x" and row 2: Found 0 finds the slash at 0, Found 1 finds it at 4, and
  // Found 2 finds it at 8, giving "/usr/lib". If there are too few slashes, npos keeps the whole
  // folder.
  for (int Found = 0; Found <= Index && Slash != String::npos; ++Found)
    Slash = FDirectory.find(PathDelim, Found == 0 ? 0 : Slash + 1);
  return FDirectory.substr(0, Slash);
}

// With no selection GetItemPath is empty, and SetDirectory ignores it.
void TskSkinDirectoryListBox::OpenCurrent() { SetDirectory(GetItemPath(ItemIndex())); }

void TskSkinDirectoryListBox::UpdateList() {
  BuildList();
  Change();
}

// Moves to the new drive's root only when it exists. A missing or empty drive leaves the folder as
// it is but still rebuilds, unless SetDirectory is running.
void TskSkinDirectoryListBox::DriveChange(const String& NewDrive) {
  if (NewDrive == Drive()) return;
  if (!NewDrive.empty() && FolderExists(NewDrive)) FDirectory = NewDrive;
  if (FInSetDir) return;
  BuildList();
  Change();
}

void TskSkinDirectoryListBox::ListBoxDblClick() {
  TskSkinListBox::ListBoxDblClick();
  OpenCurrent();
}

void TskSkinDirectoryListBox::ListBoxKeyPress(char32_t& Key) {
  TskSkinListBox::ListBoxKeyPress(Key);
  // Key 13 is Enter.
  if (Key == 13) OpenCurrent();
}

int TskSkinDirectoryListBox::GetItemWidth(int Index, TCanvas* Canvas) {
  const auto* B = dynamic_cast<const TBitmap*>(Items()->Objects(Index));
  // Base text width + level indent + picture width (PictureRoom when there is no bitmap) +
  // TextGap, which is where DrawItem puts the text.
  return TskSkinListBox::GetItemWidth(Index, Canvas) + ItemIndent(Index) + (B ? B->Width() : PictureRoom) + TextGap;
}

void TskSkinDirectoryListBox::CreateWnd() {
  TskSkinListBox::CreateWnd();
  // Rebuilt here because only with a handle does BuildList set the selection and scroll bar.
  BuildList();
}

void TskSkinDirectoryListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TskSkinListBox::Notification(AComponent, Operation);
  // Clears the pointer to any partner being removed, so later calls never reach a freed object.
  if (Operation != opRemove) return;
  if (AComponent == FFileList) FFileList = nullptr;
  if (AComponent == FDriveCombo) FDriveCombo = nullptr;
  if (AComponent == FDirLabel) FDirLabel = nullptr;
}

void TskSkinDirectoryListBox::Change() {
  // The file list follows first, then the label, then the handler, which thus sees both already
  // updated.
  if (FFileList) FFileList->ApplyDirectory(FDirectory);
  UpdateDirLabel();
  if (OnChange) OnChange(this);
}

void TskSkinDirectoryListBox::BuildList() {
  // Names on a FAT, exFAT or NTFS volume compare without case; they show as the volume keeps them.
  const std::vector<TVolume> Volumes = ReadVolumes();
  const TVolume* Volume = VolumeOfPath(Volumes, FDirectory);
  // A path on no known volume counts as case sensitive.
  FCaseSensitive = !Volume || !Volume->CaseInsensitive;
  FPreserveCase = true;
  TStrings* List = Items();
  List->BeginUpdate();
  List->Clear();
  const std::vector<String> Parts = PathParts(FDirectory);
  // Example "/usr/lib": "/" and "usr" are opened, "lib" is current, and the subfolders follow as
  // closed rows. Row 0 is current only when the folder is the root itself.
  List->AddObject(String(1, PathDelim), Parts.empty() ? CurrentBMP.get() : OpenedBMP.get());
  for (size_t I = 0; I < Parts.size(); ++I)
    List->AddObject(Parts[I], I + 1 == Parts.size() ? CurrentBMP.get() : OpenedBMP.get());
  // The current folder is the last chain row; it is selected once the list is filled.
  const int NewSelect = List->Count() - 1;
  for (const String& Name : SubFolders(FDirectory)) List->AddObject(Name, ClosedBMP.get());
  List->EndUpdate();
  // Without a handle, the selection and scroll bar are left for CreateWnd.
  if (!HandleAllocated()) return;
  SetItemIndex(NewSelect);
  UpDateScrollBar();
}

void TskSkinDirectoryListBox::ReadBitmaps() {
  // The three bitmaps' pointers are the tags the rows carry.
  LoadFromResourceName(*OpenedBMP, "BS_OPENFOLDER");
  LoadFromResourceName(*ClosedBMP, "BS_CLOSEDFOLDER");
  LoadFromResourceName(*CurrentBMP, "BS_CURRENTFOLDER");
}

void TskSkinDirectoryListBox::UpdateDirLabel() {
  if (!FDirLabel) return;
  TCanvas* Canvas = FDirLabel->Canvas();
  Canvas->Font()->Assign(FDirLabel->Font());
  // An auto-sizing label gets this box's width as its room; otherwise it gets its own width.
  // Either way the text is measured in the label's font.
  const int Room = FDirLabel->AutoSize() ? Width() : FDirLabel->Width();
  FDirLabel->SetCaption(ShortenPathToWidth(FDirectory, Canvas, Room));
}

int TskSkinDirectoryListBox::ItemIndent(int Index) const {
  // Chain rows indent by their row index, and subfolder rows by CountBackslashes of the folder
  // plus one. Each level is LevelIndent pixels, plus 2; for example, row 2 gets 2*4+2 = 10.
  const int Level = Items()->Objects(Index) == ClosedBMP.get() ? CountBackslashes(FDirectory) + 1 : Index;
  return Level * LevelIndent + 2;
}

void TskSkinDirectoryListBox::DrawItem(TCanvas* Cnvs, int Index, const TRect& R) {
  if (Index < 0 || Index >= Items()->Count()) return;
  const int Indent = ItemIndent(Index);
  const int Scroll = ListBox->HorizontalExtentValue();
  int W = PictureRoom;
  // The picture is shifted left by the horizontal scroll and centred in the row: a row from 0 to
  // 20 with a 16-high bitmap puts it at top (0+20-16)/2 = 2.
  if (auto* B = dynamic_cast<TBitmap*>(Items()->Objects(Index))) {
    W = B->Width();
    const int H = B->Height();
    Cnvs->BrushCopy(Bounds(R.Left + Indent - Scroll, (R.Top + R.Bottom - H) / 2, W, H), B, Rect(0, 0, W, H),
                    B->TransparentColor());
  }
  // A clear brush keeps the text from painting over its background.
  Cnvs->Brush()->SetStyle(bsClear);
  // The text starts after the indent, the picture width and TextGap, less the scroll.
  DrawClippedTextIndent(Cnvs, Items()->Strings(Index), R, W + Indent - Scroll + TextGap);
}
