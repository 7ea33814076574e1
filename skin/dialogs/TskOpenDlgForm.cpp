/*
 * Builds an open or save file dialog in code. CreateEx makes the form, then the toolbar (a look-in
 * shell combo box, Back, Up, New Folder and a view-style menu), the bottom panel (name edit,
 * filter combo box, Open or Save, and Cancel) and finally the shell list, which is linked to the
 * combo box. Each folder the list shows goes onto FolderHistory for Back. The Open button, Enter
 * and a double click end in Accept, which sets FileName and closes with mrOk. A 100 ms timer
 * finishes a typed name that is looked up off the UI thread, and refreshes the list when mount
 * probes answer or paths stay silent.
 */
#include "skin/dialogs/TskOpenDlgForm.h"

#include <mutex>
#include <system_error>
#include <thread>

#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TemporaryChange.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/Volumes.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/toolkit/TTimer.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskPngImageList.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskCustomShellComboBox.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskSkinFilterComboBox.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "skin/dialogs/skShellItemIDs.h"
#include "skin/dialogs/skShellTypes.h"
#include "skin/form/TskSkinForm.h"
#include "skin/form/TskSkinPopupMenu.h"
#include "skin/dialogs/skDialogText.h"

namespace {

constexpr int ToolBarHeight = 25;
constexpr int SpacerWidth = 10;
constexpr int ShellBoxWidth = 190;
constexpr TSize ToolButtonSize { 27, 25 };
constexpr int StyleButtonWidth = 37;
constexpr int BottomPanelHeight = 80;
constexpr int ScrollBarThickness = 19;
constexpr int LabelLeft = 10;
constexpr int EditLeft = 70;
constexpr int FirstRowTop = 10;
constexpr int SecondRowTop = 45;
constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 25;
constexpr int ComboHeight = 21;
/// Edit and combo leave this much of the client width to the labels and buttons.
constexpr int FieldMargin = 160;
/// The buttons start this far left of the client area's right edge.
constexpr int ButtonMargin = 80;
constexpr char KeyEnter = 13;

/// The extension of a mask's first pattern; "" when the mask holds ".*".
String MaskExt(const String& Mask) {
  // A mask holding ".*" gives no extension; otherwise the first pattern's extension is used, so
  // "*.txt;*.log" gives ".txt".
  if (Mask.find(".*") != String::npos) return "";
  return ExtractFileExt(Mask.substr(0, Mask.find(';')));
}

}  // namespace

// Shared by the form and a detached thread: Name and Began are set before the thread starts, and
// Done and Found are written and read only under Lock.
struct TskOpenDlgForm::TTypedLookup {
  String Name;
  std::chrono::steady_clock::time_point Began { std::chrono::steady_clock::now() };
  std::mutex Lock;
  bool Done { false };
  bool Found { false };
};

TskOpenDlgForm::TskOpenDlgForm(TComponent* AOwner, bool ASaveMode, TskSkinData* ACtrlSkinData)
    : TForm(AOwner), SaveMode(ASaveMode), CtrlSD(ACtrlSkinData),
      FStrings(ACtrlSkinData ? ACtrlSkinData->ResourceStrData() : nullptr) {
  SetKeyPreview(true);
  SetPosition(poScreenCenter);
  BSF = new TskSkinForm(this);
  PngImgList = new TskPngImageList(this);
  // The order sets the glyph indices the tool buttons use: back 0, up 1, new folder 2, view style
  // 3.
  AddResourcePngs(PngImgList, { "BS_BACK_PNG", "BS_UP_PNG", "BS_NEWFOLDER_PNG", "BS_LVSTYLE_PNG" });
  FLookTimer = new TTimer(this);
  FLookTimer->SetInterval(100);
  FLookTimer->OnTimer = [this](TObject* Sender) { LookTimerTick(Sender); };
}

TskOpenDlgForm::~TskOpenDlgForm() = default;

std::unique_ptr<TskOpenDlgForm> TskOpenDlgForm::CreateEx(TComponent* AOwner, bool ASaveMode,
                                                         TskSkinData* ACtrlSkinData, bool AToolButtonsTransparent,
                                                         TCustomImageList* AToolBarImageList) {
  std::unique_ptr<TskOpenDlgForm> Form(new TskOpenDlgForm(AOwner, ASaveMode, ACtrlSkinData));
  Form->BuildToolBar(AToolButtonsTransparent, AToolBarImageList);
  Form->BuildBottomPanel();
  // BuildList comes after BuildToolBar because it links ShellBox and checks ListMenuItem, both of
  // which are made there.
  Form->BuildList();
  Form->SetActiveControl(Form->FileNameEdit);
  return Form;
}

void TskOpenDlgForm::BuildToolBar(bool AToolButtonsTransparent, TCustomImageList* AToolBarImageList) {
  ToolPanel = new TskSkinToolBar(this);
  ToolPanel->SetSkinDataName("toolpanel");
  ToolPanel->SetDefaultHeight(ToolBarHeight);
  ToolPanel->SetBorderStyle(TskSkinBorderStyle::bvNone);
  ToolPanel->SetAlign(alTop);
  ToolPanel->SetParent(this);
  ToolPanel->SetImages(AToolBarImageList ? AToolBarImageList : PngImgList);

  auto AddSpacer = [this](TAlign Align) {
    auto* Spacer = new TskSkinBevel(this);
    Spacer->SetShape(bsSpacer);
    Spacer->SetWidth(SpacerWidth);
    Spacer->SetAlign(Align);
    Spacer->SetParent(ToolPanel);
  };
  AddSpacer(alLeft);
  Drivelabel = new TskSkinStdLabel(this);
  Drivelabel->SetAutoSize(true);
  Drivelabel->SetLayout(tlCenter);
  Drivelabel->SetCaption(Text("FLV_LOOKIN", "Look in: "));
  Drivelabel->SetAlign(alLeft);
  Drivelabel->SetParent(ToolPanel);

  ShellBox = new TskSkinShellComboBox(this);
  ShellBox->SetWidth(ShellBoxWidth);
  ShellBox->SetAlign(alClient);
  ShellBox->SetParent(ToolPanel);
  ShellBox->SetDropDownCount(10);

  // Right-aligned controls line up in creation order from left to right.
  int Right = 0;
  auto PlaceRight = [&Right](TControl* Control) {
    Control->SetLeft(Right);
    Right += Control->Width();
    Control->SetAlign(alRight);
  };
  auto AddToolButton = [&](TskSkinSpeedButton* Button, int Glyph, const char* HintName, const char* Hint) {
    Button->SetImageIndex(Glyph);
    Button->SetHint(Text(HintName, Hint));
    Button->SetShowHint(true);
    Button->SetFlat(AToolButtonsTransparent);
    PlaceRight(Button);
    Button->SetParent(ToolPanel);
  };
  auto NewToolButton = [this] {
    auto* Button = new TskSkinSpeedButton(this);
    Button->SetSkinDataName("toolbutton");
    Button->SetDefaultWidth(ToolButtonSize.cx);
    Button->SetDefaultHeight(ToolButtonSize.cy);
    return Button;
  };
  BackToolButton = NewToolButton();
  AddToolButton(BackToolButton, 0, "MSG_BTN_BACK_HINT", "Go To Last Folder Visited");
  BackToolButton->OnClick = [this](TObject* Sender) { BackToolButtonClick(Sender); };
  UpToolButton = NewToolButton();
  AddToolButton(UpToolButton, 1, "MSG_BTN_UP_HINT", "Up One Level");
  UpToolButton->OnClick = [this](TObject* Sender) { UpToolButtonClick(Sender); };
  NewFolderToolButton = NewToolButton();
  AddToolButton(NewFolderToolButton, 2, "MSG_BTN_NEWFOLDER_HINT", "Create New Folder");
  NewFolderToolButton->OnClick = [this](TObject* Sender) { NewFolderToolButtonClick(Sender); };
  auto* Spacer = new TskSkinBevel(this);
  Spacer->SetShape(bsSpacer);
  Spacer->SetWidth(SpacerWidth);
  PlaceRight(Spacer);
  Spacer->SetParent(ToolPanel);

  StylePopupMenu = new TskSkinPopupMenu(this);
  auto AddViewItem = [this](const char* Name, const char* Builtin, TViewStyle Style) {
    auto* Item = new TMenuItem(this);
    Item->SetCaption(Text(Name, Builtin));
    Item->SetRadioItem(true);
    // Each item captures its own style; SelectViewStyle then moves the check mark to that item.
    Item->OnClick = [this, Style](TObject*) { SelectViewStyle(Style); };
    StylePopupMenu->Items()->Add(Item);
    return Item;
  };
  IconMenuItem = AddViewItem("MSG_LV_ICON", "Large icons", vsIcon);
  SmallIconMenuItem = AddViewItem("MSG_LV_SMALLICON", "Small icons", vsSmallIcon);
  ListMenuItem = AddViewItem("MSG_LV_LIST", "List", vsList);
  ReportMenuItem = AddViewItem("MSG_LV_DETAILS", "Details", vsReport);
  StyleToolButton = new TskSkinMenuSpeedButton(this);
  StyleToolButton->SetSkinDataName("toolmenubutton");
  StyleToolButton->SetDefaultWidth(StyleButtonWidth);
  StyleToolButton->SetSkinPopupMenu(StylePopupMenu);
  AddToolButton(StyleToolButton, 3, "MSG_BTN_VIEWMENU_HINT", "View Menu");
}

void TskOpenDlgForm::BuildList() {
  FileListViewPanel = new TskSkinPanel(this);
  FileListViewPanel->SetBorderStyle(TskSkinBorderStyle::bvFrame);
  FileListViewPanel->SetAlign(alClient);
  FileListViewPanel->SetParent(this);

  FLVHScrollBar = new TskSkinScrollBar(this);
  FLVHScrollBar->SetSkinDataName("hscrollbar");
  FLVHScrollBar->SetDefaultHeight(ScrollBarThickness);
  FLVHScrollBar->SetBothMarkerWidth(ScrollBarThickness);
  FLVHScrollBar->SetAlign(alBottom);
  FLVHScrollBar->SetParent(FileListViewPanel);
  FLVVScrollBar = new TskSkinScrollBar(this);
  FLVVScrollBar->SetSkinDataName("vscrollbar");
  FLVVScrollBar->SetKind(sbVertical);
  FLVVScrollBar->SetDefaultWidth(ScrollBarThickness);
  FLVVScrollBar->SetAlign(alRight);
  FLVVScrollBar->SetParent(FileListViewPanel);

  FileListView = new TskSkinFileListView(this);
  FileListView->SetAlign(alClient);
  FileListView->SetParent(FileListViewPanel);
  // vsList matches the List menu item that is checked below.
  FileListView->SetViewStyle(vsList);
  FileListView->SetShowColumnHeaders(true);
  FileListView->SetHideSelection(false);
  FileListView->SetShowHint(true);
  FileListView->SetHScrollBar(FLVHScrollBar);
  FileListView->SetVScrollBar(FLVVScrollBar);
  // The combo box shows the list's folder and moves the list when its own selection changes.
  FileListView->SetShellComboBox(ShellBox);
  FileListView->OnChange = [this](TObject* Sender, TListItem* Item, TItemChange Change) {
    FLVChange(Sender, Item, Change);
  };
  FileListView->OnPathChanged = [this](TObject* Sender) { FLVPathChange(Sender); };
  FileListView->OnDblClick = [this](TObject* Sender) { FLVDBLClick(Sender); };
  FileListView->OnKeyPress = [this](TObject* Sender, char32_t& Key) { FLVKeyPress(Sender, Key); };
  ListMenuItem->SetChecked(true);
}

void TskOpenDlgForm::BuildBottomPanel() {
  BottomPanel = new TskSkinPanel(this);
  BottomPanel->SetHeight(BottomPanelHeight);
  BottomPanel->SetBorderStyle(TskSkinBorderStyle::bvNone);
  BottomPanel->SetAlign(alBottom);
  BottomPanel->SetParent(this);
  // The fields stretch with the form through their anchors. At a client width of 500, the edit
  // starts at 70 and is 340 pixels wide, and the buttons start at 420.
  const int FieldWidth = ClientWidth() - FieldMargin;
  const int ButtonLeft = ClientWidth() - ButtonMargin;

  auto AddLabel = [this](const String& Caption, int Top) {
    auto* Label = new TskSkinStdLabel(this);
    Label->SetAutoSize(true);
    Label->SetLeft(LabelLeft);
    Label->SetTop(Top);
    Label->SetCaption(Caption);
    Label->SetParent(BottomPanel);
    return Label;
  };
  auto AddButton = [this, ButtonLeft](const String& Caption, int Top) {
    auto* Button = new TskSkinButton(this);
    Button->SetCaption(Caption);
    Button->SetCanFocused(true);
    Button->SetDefaultHeight(ButtonHeight);
    Button->SetBounds(ButtonLeft, Top, ButtonWidth, ButtonHeight);
    Button->SetAnchors({ akTop, akRight });
    Button->SetParent(BottomPanel);
    return Button;
  };
  OpenFileLabel = AddLabel(Text("MSG_FILENAME", "File name:"), FirstRowTop);
  FileNameEdit = new TskSkinEdit(this);
  FileNameEdit->SetBounds(EditLeft, FirstRowTop, FieldWidth, FileNameEdit->Height());
  FileNameEdit->SetAnchors({ akLeft, akTop, akRight });
  FileNameEdit->SetParent(BottomPanel);
  FileNameEdit->OnKeyPress = [this](TObject* Sender, char32_t& Key) { EditKeyPress(Sender, Key); };
  OpenButton = AddButton(SaveMode ? Text("MSG_BTN_SAVE", "&Save") : Text("MSG_BTN_OPEN", "&Open"), FirstRowTop);
  OpenButton->OnClick = [this](TObject* Sender) { OpenButtonClick(Sender); };

  FileTypeLabel = AddLabel(Text("MSG_FILETYPE", "File type:"), SecondRowTop);
  FilterComboBox = new TskSkinFilterComboBox(this);
  FilterComboBox->SetDefaultHeight(ComboHeight);
  FilterComboBox->SetBounds(EditLeft, SecondRowTop, FieldWidth, ComboHeight);
  FilterComboBox->SetAnchors({ akLeft, akTop, akRight });
  FilterComboBox->SetParent(BottomPanel);
  FilterComboBox->OnChange = [this](TObject* Sender) { FCBChange(Sender); };
  CancelButton = AddButton(Text("MSG_BTN_CANCEL", "Cancel"), SecondRowTop);
  CancelButton->SetModalResult(mrCancel);
  CancelButton->SetCancel(true);
}

String TskOpenDlgForm::Text(const char* Name, const char* Builtin) const { return DialogText(FStrings, Name, Builtin); }

void TskOpenDlgForm::SelectViewStyle(TViewStyle Style) {
  FileListView->SetViewStyle(Style);
  IconMenuItem->SetChecked(Style == vsIcon);
  SmallIconMenuItem->SetChecked(Style == vsSmallIcon);
  ListMenuItem->SetChecked(Style == vsList);
  ReportMenuItem->SetChecked(Style == vsReport);
}

void TskOpenDlgForm::InitHistory() {
  // The first folder shown becomes the first history entry and the base of the look summary.
  NoteShownLook();
  AddToHistory();
}

void TskOpenDlgForm::AddToHistory() {
  const TskShellFolder* Root = FileListView->RootFolder();
  if (!Root) return;
  // A folder equal to the last entry is not added again, so a repeated path change does not make
  // Back stop twice at the same folder.
  if (!FolderHistory.empty() && SameItemIDList(FolderHistory.back().get(), Root->AbsoluteID())) return;
  FolderHistory.push_back(CopyItemIDList(Root->AbsoluteID()));
}

void TskOpenDlgForm::FLVPathChange(TObject*) {
  NoteShownLook();
  // StopAddToHistory is held while Back navigates; Back then drops the last entry itself.
  if (!StopAddToHistory) AddToHistory();
  // Focus goes to the first item so keys act in the new folder at once.
  if (FileListView->Items()->Count() > 0) FileListView->SetItemFocused(FileListView->Items()->Item(0));
  FireFolderChange();
}

TskOpenDlgForm::TLookSummary TskOpenDlgForm::LookSummary() const {
  TLookSummary Summary;
  const auto Count = [&Summary](const String& Path) {
    const TPathState State = PathState(Path);
    if (State == TPathState::Looking) ++Summary.Looking;
    else if (State == TPathState::Silent) ++Summary.Silent;
  };
  // The shown folder and each entry are counted, so a change in any of their states alters the
  // summary.
  if (const TskShellFolder* Root = FileListView->RootFolder()) Count(Root->FullObjectName());
  for (int I = 0; I < FileListView->EntryCount(); ++I) Count(FileListView->EntryAt(I)->FullObjectName());
  return Summary;
}

void TskOpenDlgForm::NoteShownLook() {
  FShownLook = LookSummary();
  FShownSince = std::chrono::steady_clock::now();
}

void TskOpenDlgForm::LookUpTypedName(const String& Name) {
  auto Lookup = std::make_shared<TTypedLookup>();
  Lookup->Name = Name;
  try {
    // The thread holds its own share of the lookup, so it may finish after the form has let go of
    // it.
    std::thread([Lookup] {
      const bool Found = FileExists(Lookup->Name);
      std::lock_guard Guard(Lookup->Lock);
      Lookup->Found = Found;
      Lookup->Done = true;
    }).detach();
  } catch (const std::system_error&) {
    // No thread for it now: the name is not there, as one that is not found.
    return;
  }
  // FLookup is set only once a thread is running, so the timer never waits on a lookup that could
  // not start.
  FLookup = std::move(Lookup);
}

void TskOpenDlgForm::LookTimerTick(TObject*) {
  const auto Now = std::chrono::steady_clock::now();
  if (FLookup) {
    bool Done = false, Found = false;
    {
      std::lock_guard Guard(FLookup->Lock);
      Done = FLookup->Done;
      Found = FLookup->Found;
    }
    const String Name = FLookup->Name;
    // A lookup is dropped when it is done or when it has run past TypedLookupBound; one still
    // running is then left to its thread.
    if (Done || Now - FLookup->Began >= TypedLookupBound) FLookup.reset();
    // A name that was found accepts the dialog; one that is done but not found ends silently.
    if (Done && Found) return Accept(Name);
    // Not done yet dropped means the bound ran out, so the folder is reported as not answering.
    if (!Done && !FLookup) {
      TskSkinMessage Box(this);
      Box.SetSkinData(BSF->SkinData());
      Box.SetCtrlSkinData(CtrlSD);
      Box.MessageDlg(Format("The folder \"%s\" does not answer.", ExtractFileDir(Name)), mtWarning, { mbOK }, 0);
      return;
    }
  }
  // A change in the count of answered probes schedules a fresh look 300 ms later.
  if (const Cardinal Answered = TMountProbes::Shared().Answered(); Answered != FProbesSeen) {
    FProbesSeen = Answered;
    // A path's state is kept a quarter of a second after it was found, so a probe's answer shows in it a
    // moment later.
    FLookDue = Now + std::chrono::milliseconds(300);
  }
  // Entries still looking after SharedSilence make a look due even without a probe answer.
  const bool SilenceDue = FShownLook.Looking > 0 && Now - FShownSince >= TMountProbes::SharedSilence;
  if (!SilenceDue && (!FLookDue || Now < *FLookDue)) return;
  // Each due time is spent at once, so only one look is made per schedule.
  FLookDue.reset();
  // The box's line was named when it was built, maybe before the list was: each is compared on its own.
  if (!ShellBox->ShowsAnOldLook() && (FShownLook == TLookSummary {} || LookSummary() == FShownLook)) return;
  // The list and the combo box's line are read again only when the box shows an old look, or when
  // the summary, if it was not empty when shown, differs now.
  FileListView->Refresh();
  ShellBox->ShowAgain();
}

void TskOpenDlgForm::FireFolderChange() {
  if (OnFolderChange) OnFolderChange(this);
}

void TskOpenDlgForm::BackToolButtonClick(TObject*) {
  // Back needs a folder before the current one: with [A, B, C] the list goes to B and C is popped,
  // leaving [A, B].
  if (FolderHistory.size() < 2) return;
  {
    const TemporaryChange GoingBack(StopAddToHistory, true);
    FileListView->GoToItemIDList(FolderHistory[FolderHistory.size() - 2].get());
  }
  FolderHistory.pop_back();
}

void TskOpenDlgForm::UpToolButtonClick(TObject*) { FileListView->Back(); }

void TskOpenDlgForm::NewFolderToolButtonClick(TObject*) {
  const String Folder = FileListView->Path();
  // A path without a delimiter is a virtual folder, with no file-system place to make a folder in.
  if (Folder.find(PathDelim) == String::npos) return;
  ++NewFolderCount;
  String Name = Text("MSG_NEWFOLDER", "New Folder");
  // The count rises on every attempt, so "New Folder" is followed by "New Folder(2)", then "New
  // Folder(3)"; a name that already exists is skipped, and the next click tries the next number.
  if (NewFolderCount > 1) Name += "(" + std::to_string(NewFolderCount) + ")";
  const String Full = AppendPathPart(Folder, Name);
  if (FolderExists(Full)) return;
  MkAnsweringDir(Full);
  FileListView->Refresh();
  // Messages are handled so the refreshed list has its items before the new one is searched for.
  Application->ProcessMessages();
  for (int I = 0; I < FileListView->EntryCount(); ++I)
    if (FileListView->EntryAt(I)->DisplayName() == Name) {
      // The new folder's caption is opened for editing so it can be named at once.
      FileListView->Items()->Item(I)->EditCaption();
      return;
    }
}

String TskOpenDlgForm::ListFolder() const { return IncludeTrailingPathDelimiter(FileListView->Path()); }

String TskOpenDlgForm::FilterExt() { return MaskExt(FilterComboBox->Mask()); }

// DefaultExt, which is stored without a dot, wins over the filter's extension.
String TskOpenDlgForm::TypedNameExt() { return DefaultExt.empty() ? FilterExt() : "." + DefaultExt; }

String TskOpenDlgForm::CompleteSaveName(const String& Name) {
  String Result = Name;
  // With the filter "*.txt", "report" becomes "report.txt"; with "*.*" and DefaultExt "doc", it
  // becomes "report.doc".
  if (ExtractFileExt(Result).empty()) Result += FilterExt();
  if (ExtractFileExt(Result).empty() && !DefaultExt.empty()) Result += "." + DefaultExt;
  return Result;
}

void TskOpenDlgForm::Accept(const String& Name) {
  FileName = Name;
  SetModalResult(mrOk);
}

bool TskOpenDlgForm::OverwriteConfirmed(const String& Name) {
  // No prompt is shown when prompting is off or when nothing exists under the name a save would
  // complete to.
  if (!OverwritePromt || !AnsweringFileExists(CompleteSaveName(Name))) return true;
  TskSkinMessage Question(this);
  Question.SetSkinData(BSF->SkinData());
  Question.SetCtrlSkinData(CtrlSD);
  return Question.MessageDlg(Text("MSG_OVERWRITE", "Do you want to overwrite old file?"), mtWarning,
                             { mbOK, mbCancel }, 0) == mrOk;
}

String TskOpenDlgForm::TypedFile(const String& Typed) const {
  // A name starting with the delimiter stands alone; any other name is taken inside the shown
  // folder.
  const String Full = Typed.starts_with(PathDelim) ? Typed : ListFolder() + Typed;
  // A virtual folder has no path of the file system to fold against.
  return Full.starts_with(PathDelim) ? ExpandFileName(Full) : Full;
}

bool TskOpenDlgForm::FolderOfNameExists(const String& Name) {
  const String Folder = ExtractFileDir(Name);
  if (FolderExists(Folder)) return true;
  TskSkinMessage Box(this);
  Box.SetSkinData(BSF->SkinData());
  Box.SetCtrlSkinData(CtrlSD);
  Box.MessageDlg(Format("The folder \"%s\" does not exist.", Folder), mtError, { mbOK }, 0);
  return false;
}

void TskOpenDlgForm::OpenButtonClick(TObject*) {
  const String Sel = FileListView->GetSelectedFile();
  const String Typed = FileNameEdit->Text();
  auto Completed = [this](const String& Name) { return ExtractFileExt(Name).empty() ? Name + TypedNameExt() : Name; };
  if (SaveMode) {
    // Save refuses an empty name or one holding a wildcard.
    if (Typed.empty() || (FileListView->Path() + PathDelim + Typed).find('*') != String::npos) return;
    const String Name = TypedFile(Typed);
    // A name with no file part, or one in a folder that does not exist, saves nothing.
    if (ExtractFileName(Name).empty() || !FolderOfNameExists(Name)) return;
    if (AnsweringDirectoryExists(CompleteSaveName(Name))) return;  // a folder is no file to save into
    if (OverwriteConfirmed(Name)) Accept(Name);
    return;
  }
  String Candidate;
  // In open mode with no selection and CheckFileExists set, the typed name, completed with
  // TypedNameExt, must exist.
  if (Sel.empty() && CheckFileExists && !Typed.empty()) {
    Candidate = Completed(TypedFile(Typed));
    // A volume that has not answered just now may be a slow one: the name is looked for off this thread.
    if (!PathAnswers(Candidate)) return LookUpTypedName(Candidate);
    if (!FileExists(Candidate)) return;
  }
  // An empty edit stops here even when something is selected; FLVChange normally fills the edit
  // with the selected file's name.
  if (Typed.empty()) return;
  if (!CheckFileExists) {
    // Without CheckFileExists, a selection is taken as it is; a typed name needs only an existing
    // folder and must not itself name a folder.
    if (!Sel.empty()) return Accept(Sel);
    const String Name = Completed(TypedFile(Typed));
    if (!AnsweringDirectoryExists(Name) && FolderOfNameExists(Name)) Accept(Name);
    return;
  }
  // FileName is kept only when the chosen file exists.
  FileName = Sel.empty() ? Candidate : Sel;
  if (AnsweringFileExists(FileName)) SetModalResult(mrOk);
  else FileName.clear();
}

void TskOpenDlgForm::EditKeyPress(TObject* Sender, char32_t& Key) {
  if (Key != KeyEnter) return;
  const String Typed = FileNameEdit->Text();
  // A wildcard filters the list, a path naming a folder opens it, and anything else that does not
  // end in a delimiter is tried as Open.
  if (Typed.find('*') != String::npos)
    FileListView->SetMask(Typed);
  else if (Typed.find(PathDelim) != String::npos && FolderExists(TypedFile(Typed))) {
    // A folder gone since the look, or whose share stopped since, is ignored as one that does not exist.
    try {
      FileListView->SetPath(TypedFile(Typed));
    } catch (const EInvalidPath&) {
      return;
    }
    // The folder is open now; left in the edit, its path would be taken as a name in it.
    FileNameEdit->SetText("");
  } else if (!Typed.ends_with(PathDelim))
    OpenButtonClick(Sender);
}

void TskOpenDlgForm::FLVChange(TObject*, TListItem*, TItemChange) {
  const String Sel = FileListView->GetSelectedFile();
  // Only a selected file fills the edit; selecting a folder leaves the typed name alone.
  if (!Sel.empty()) FileNameEdit->SetText(ExtractFileName(Sel));
  FireFolderChange();
}

void TskOpenDlgForm::FLVKeyPress(TObject* Sender, char32_t& Key) {
  if (Key == KeyEnter && !FileListView->GetSelectedFile().empty()) OpenButtonClick(Sender);
}

void TskOpenDlgForm::FLVDBLClick(TObject*) {
  const String Sel = FileListView->GetSelectedFile();
  if (Sel.empty()) return;
  // A save by double click asks before overwriting too.
  if (SaveMode && !OverwriteConfirmed(Sel)) return;
  Accept(Sel);
}

void TskOpenDlgForm::FCBChange(TObject*) {
  FileListView->SetMask(FilterComboBox->Mask());
  if (!SaveMode) return;
  const String Ext = FilterExt();
  const String Typed = FileNameEdit->Text();
  // In save mode the typed name follows the new filter, so "report.txt" becomes "report.csv" under
  // "*.csv"; a filter holding ".*" leaves the name as it is.
  if (!Ext.empty() && !Typed.empty()) FileNameEdit->SetText(ChangeFileExt(Typed, Ext));
}
