#pragma once
// The form of the open and save file dialogs, built in code by TskSkinOpenDialog: a tool bar ("Look in: ",
// the shell combo box, Back, Up, New Folder and the view-style menu button), the shell file list with its
// external scroll bars, and a bottom panel with the file name edit, the file-type combo box and the Open
// (Save) and Cancel buttons. Texts come from the string table of the controls' skin model, else the
// built-in English texts.
//
// A typed name is taken as typed when absolute, else from the list's folder. Open: a selected file, or a
// typed name (completed with the typed-name extension) that exists, closes the form as OK with FileName
// the chosen path; with CheckFileExists off the typed name need not exist. Save: the typed name need not
// exist; with OverwritePromt an existing file is first confirmed through the skinned message box (only OK
// accepts; Cancel keeps the form open). A typed name that names a folder is never accepted, and one whose
// folder does not exist keeps the form open with a message box naming that folder. Enter in the name edit
// makes a typed pattern ("*") the list's mask, opens a typed path of an existing folder, ignores another
// path ending in "/", else acts as Open. The process's current folder is never changed. A typed name on a
// volume that has not answered just now (a slow share, or one that stopped) is looked up off the window's
// thread: taken once it is found there, and told in a message box if no answer comes within
// TypedLookupBound. A folder, or an entry of it, shown as looked at or not answering is shown again once
// its volume's probe answers or the silence bound passes.
//
// The history records every folder shown (a folder shown again right after itself once); Back returns
// to the one before and forgets the one left. New Folder creates "New Folder", then "New Folder(2)", ...
// in the shown folder and starts renaming it. The form owns its picture list and frees it with itself.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "platform/shell/ItemIDList.h"
#include "platform/shell/TMountProbes.h"
#include "platform/ui/toolkit/TForm.h"
#include "platform/ui/toolkit/ViewTypes.h"

class TCustomImageList;
class TListItem;
class TMenuItem;
class TskPngImageList;
class TskResourceStrData;
class TskSkinButton;
class TskSkinData;
class TskSkinEdit;
class TskSkinFileListView;
class TskSkinFilterComboBox;
class TskSkinForm;
class TskSkinMenuSpeedButton;
class TskSkinPanel;
class TskSkinPopupMenu;
class TskSkinScrollBar;
class TskSkinShellComboBox;
class TskSkinSpeedButton;
class TskSkinStdLabel;
class TskSkinToolBar;
class TTimer;

/// The open/save dialog's form; see the file comment.
class TskOpenDlgForm : public TForm {
public:
  /// Builds the form; AToolBarImageList (borrowed) gives the tool glyphs, else the built-in pictures.
  static std::unique_ptr<TskOpenDlgForm> CreateEx(TComponent* AOwner, bool ASaveMode, TskSkinData* ACtrlSkinData,
                                                  bool AToolButtonsTransparent, TCustomImageList* AToolBarImageList);
  ~TskOpenDlgForm() override;

  /// Records the list's folder as the start of the history.
  void InitHistory();
  /// The extension a typed name without one gets: "." + DefaultExt, else that of the selected file type's
  /// first pattern, "" for a mask holding ".*".
  String TypedNameExt();
  /// The selected file type's first-pattern extension; "" when its mask holds ".*".
  String FilterExt();
  /// FileName completed as a save returns it: the file type's extension, else "." + DefaultExt, when it
  /// has none.
  String CompleteSaveName(const String& FileName);
  /// The number of folders in the history.
  int HistoryCount() const { return int(FolderHistory.size()); }
  /// How long a typed name on a volume that has not answered is looked for before the dialog tells so.
  static constexpr std::chrono::milliseconds TypedLookupBound = TMountProbes::SharedSilence;
  /// A typed name is being looked up off the window's thread.
  bool LookingUpTypedName() const { return FLookup != nullptr; }

  TskPngImageList* PngImgList { nullptr };
  String DefaultExt;
  bool OverwritePromt { false };
  /// The accepted file.
  String FileName;
  TskSkinForm* BSF { nullptr };
  TskSkinPanel* FileListViewPanel { nullptr };
  TskSkinPanel* BottomPanel { nullptr };
  TskSkinScrollBar* FLVHScrollBar { nullptr };
  TskSkinScrollBar* FLVVScrollBar { nullptr };
  TskSkinFileListView* FileListView { nullptr };
  TskSkinEdit* FileNameEdit { nullptr };
  TskSkinFilterComboBox* FilterComboBox { nullptr };
  TskSkinShellComboBox* ShellBox { nullptr };
  TskSkinButton* OpenButton { nullptr };
  TskSkinButton* CancelButton { nullptr };
  TskSkinStdLabel* Drivelabel { nullptr };
  TskSkinStdLabel* OpenFileLabel { nullptr };
  TskSkinStdLabel* FileTypeLabel { nullptr };
  TskSkinToolBar* ToolPanel { nullptr };
  TskSkinSpeedButton* NewFolderToolButton { nullptr };
  TskSkinSpeedButton* UpToolButton { nullptr };
  TskSkinSpeedButton* BackToolButton { nullptr };
  TskSkinMenuSpeedButton* StyleToolButton { nullptr };
  TskSkinPopupMenu* StylePopupMenu { nullptr };
  TMenuItem* IconMenuItem { nullptr };
  TMenuItem* SmallIconMenuItem { nullptr };
  TMenuItem* ReportMenuItem { nullptr };
  TMenuItem* ListMenuItem { nullptr };
  TNotifyEvent OnFolderChange;
  bool CheckFileExists { true };

  /// Marks the view menu's item of Style and shows the list in it.
  void SelectViewStyle(TViewStyle Style);
  void BackToolButtonClick(TObject* Sender);
  void UpToolButtonClick(TObject* Sender);
  void NewFolderToolButtonClick(TObject* Sender);
  void OpenButtonClick(TObject* Sender);
  /// The file-type box's selection changed: the list's mask follows; in save mode a typed name takes the
  /// type's extension.
  void FCBChange(TObject* Sender);

protected:
  // A descendant form is built by its own CreateEx through these steps.
  TskOpenDlgForm(TComponent* AOwner, bool ASaveMode, TskSkinData* ACtrlSkinData);
  void BuildToolBar(bool AToolButtonsTransparent, TCustomImageList* AToolBarImageList);
  void BuildList();
  void BuildBottomPanel();
  /// The table's text of Name, else Builtin without a table.
  String Text(const char* Name, const char* Builtin) const;

private:
  /// Appends the list's folder unless the history ends with it.
  void AddToHistory();
  /// The list's folder with a trailing "/".
  String ListFolder() const;
  /// The file a typed name names: an absolute one as typed, a relative one from the folder shown, "." and
  /// ".." parts folded away.
  String TypedFile(const String& Typed) const;
  /// True when the folder of Name exists; else says so in a message box, naming the folder.
  bool FolderOfNameExists(const String& Name);
  /// Asks the overwrite question about FileName when it must; true when the save may go on.
  bool OverwriteConfirmed(const String& Name);
  /// Closes as OK with Name as the accepted file.
  void Accept(const String& Name);
  void FLVChange(TObject* Sender, TListItem* Item, TItemChange Change);
  void FLVPathChange(TObject* Sender);
  void FLVDBLClick(TObject* Sender);
  void FLVKeyPress(TObject* Sender, char32_t& Key);
  void EditKeyPress(TObject* Sender, char32_t& Key);
  void FireFolderChange();
  /// Looks Name up on a thread of its own: taken as the accepted file once found; told once the bound passed.
  void LookUpTypedName(const String& Name);
  /// Every tenth of a second: a looked-up name's answer or its bound, and the shown folder's volumes.
  void LookTimerTick(TObject* Sender);
  /// How many of the shown folder and its entries are looked at, and not answering, now.
  struct TLookSummary {
    int Looking { 0 };
    int Silent { 0 };
    bool operator==(const TLookSummary&) const = default;
  };
  TLookSummary LookSummary() const;
  /// Notes what the list shows now, to show it again once that changes.
  void NoteShownLook();

  /// A typed name looked up off the window's thread; shared with that thread.
  struct TTypedLookup;
  std::shared_ptr<TTypedLookup> FLookup;
  TTimer* FLookTimer { nullptr };
  TLookSummary FShownLook;
  Cardinal FProbesSeen { 0 };
  std::chrono::steady_clock::time_point FShownSince;
  /// When the views are looked at again after a probe answered; none while no answer waits for it.
  std::optional<std::chrono::steady_clock::time_point> FLookDue;

  bool SaveMode { false };
  std::vector<TItemIDListPtr> FolderHistory;
  bool StopAddToHistory { false };
  TskSkinData* CtrlSD { nullptr };
  int NewFolderCount { 0 };
  TskResourceStrData* FStrings { nullptr };
};
