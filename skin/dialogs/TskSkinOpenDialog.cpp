/*
 * Runs the open dialog: Execute makes the form through the virtual CreateForm, hands it every
 * setting through Prepare, shows it modally and copies what it showed back through KeepLayout,
 * while FDlgFrm points at the form so GetSelectedFile and SetFileName can reach it. The skin data
 * and the toolbar image list are held through FBorrowed, which forgets a component once it is
 * removed. The start folder is the first usable one of StartFolders, and the executable's folder
 * is the last resort.
 */
#include "skin/dialogs/TskSkinOpenDialog.h"

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskCustomShellComboBox.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskOpenDlgForm.h"
#include "skin/dialogs/TskSkinFilterComboBox.h"
#include "skin/dialogs/skDialogFrame.h"
#include "skin/form/TskSkinForm.h"

namespace {

// Used when DialogWidth or DialogHeight is below 1, so a first run opens with a 450 x 290 client
// area.
constexpr int DefaultClientWidth = 450;
constexpr int DefaultClientHeight = 290;

}  // namespace

// FBorrowed is given references to the three borrowed members so its Set and Forget can change
// them in place.
TskSkinOpenDialog::TskSkinOpenDialog(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(DialogDefaultFont()), FBorrowed(this, FSD, FCtrlFSD, FToolBarImageList) {}

// Clears the three through their setters, so FBorrowed sees each reference set to null.
TskSkinOpenDialog::~TskSkinOpenDialog() {
  SetSkinData(nullptr);
  SetCtrlSkinData(nullptr);
  SetToolBarImageList(nullptr);
}

// OnShow fires before the form exists; GetSelectedFile answers empty inside it.
bool TskSkinOpenDialog::Execute() {
  if (OnShow) OnShow(this);
  auto Form = CreateForm();
  FDlgFrm = Form.get();
  // The guard is declared after Form and so runs before Form is freed: OnClose still sees DlgFrm,
  // and it fires even when Prepare or ShowModal throws.
  ScopeGuard Finish([this] {
    if (OnClose) OnClose(this);
    FDlgFrm = nullptr;
  });
  Prepare(*Form);
  const bool Ok = Form->ShowModal() == mrOk;
  // Comes before the result check so a cancelled run also keeps the file type, size and view
  // style.
  KeepLayout(*Form);
  if (!Ok) return false;
  // In save mode the typed name is completed by the form's extension rule; FileName and Files
  // change only on OK.
  FFileName = FSaveMode ? Form->CompleteSaveName(Form->FileName) : Form->FileName;
  Form->FileListView->GetSelectedFiles(FFiles.get());
  return true;
}

std::unique_ptr<TskOpenDlgForm> TskSkinOpenDialog::CreateForm() {
  return TskOpenDlgForm::CreateEx(Application, FSaveMode, FCtrlFSD, FToolButtonsTransparent, FToolBarImageList);
}

void TskSkinOpenDialog::KeepLayout(TskOpenDlgForm& Form) {
  // ItemIndex is 0-based and FilterIndex is 1-based: item 2 gives 3, and no selection (-1) gives
  // 0.
  FFilterIndex = Form.FilterComboBox->ItemIndex() + 1;
  FDialogWidth = Form.ClientWidth();
  FDialogHeight = Form.ClientHeight();
  ListViewStyle = Form.FileListView->ViewStyle();
}

// A relative folder is taken from the current folder. A folder on a volume that does not answer is opened
// all the same, to show as not answering.
std::vector<String> TskSkinOpenDialog::StartFolders() const {
  // For FileName "C:\a\b.txt" the list is {"C:\a", InitialDir when usable, executable folder}; a
  // bare name gives an empty folder and is skipped.
  std::vector<String> Folders;
  const String Folder = ExtractFileDir(FFileName);
  if (!Folder.empty() && DirectoryCanBeShown(Folder)) Folders.push_back(ExpandFileName(Folder));
  if (!FInitialDir.empty() && DirectoryCanBeShown(FInitialDir)) Folders.push_back(ExpandFileName(FInitialDir));
  // Always appended, so the list is never empty and ShowStartFolder can take back() safely.
  Folders.push_back(ExePath());
  return Folders;
}

// A folder found a moment ago may be gone, or its share stopped, by the time the list is set to it: it is
// passed over as a missing one is, and the dialog opens all the same.
void TskSkinOpenDialog::ShowStartFolder(TskSkinFileListView& List) const {
  const std::vector<String> Folders = StartFolders();
  // Every folder but the last is tried under the catch: with {"C:\a", exe} a throw for "C:\a"
  // falls through to the executable's folder.
  for (size_t I = 0; I + 1 < Folders.size(); ++I) {
    try {
      List.SetRoot(Folders[I]);
      return;
    } catch (const Exception&) {
    }
  }
  // Unguarded, so a failure here leaves Execute through the guard, which still fires OnClose.
  List.SetRoot(Folders.back());
}

void TskSkinOpenDialog::Prepare(TskOpenDlgForm& Form) {
  Form.OverwritePromt = FOverwritePromt;
  Form.OnFolderChange = OnFolderChange;
  Form.CheckFileExists = FCheckFileExists;
  Form.DefaultExt = FDefaultExt;
  TskSkinForm* Frame = Form.BSF;
  SetUpDialogFrame(Form, *Frame, FTitle,
                   { .SkinData = FSD, .MenusSkinData = FCtrlFSD, .MinWidth = FDialogMinWidth,
                     .MinHeight = FDialogMinHeight, .AlphaBlend = FAlphaBlend,
                     .AlphaBlendAnimation = FAlphaBlendAnimation, .AlphaBlendValue = FAlphaBlendValue });
  Frame->SetMenusAlphaBlend(FCtrlAlphaBlend);
  Frame->SetMenusAlphaBlendValue(FCtrlAlphaBlendValue);
  Frame->SetMenusAlphaBlendAnimation(FCtrlAlphaBlendAnimation);
  for (TskSkinComboBase* Combo : { static_cast<TskSkinComboBase*>(Form.ShellBox),
                                   static_cast<TskSkinComboBase*>(Form.FilterComboBox) }) {
    Combo->SetAlphaBlend(FCtrlAlphaBlend);
    Combo->SetAlphaBlendValue(FCtrlAlphaBlendValue);
    Combo->SetAlphaBlendAnimation(FCtrlAlphaBlendAnimation);
  }

  Form.OpenButton->SetDefaultFont(FDefaultFont.get());
  Form.CancelButton->SetDefaultFont(FDefaultFont.get());
  Form.ShellBox->SetDefaultFont(FDefaultFont.get());
  TskSkinFileListView* List = Form.FileListView;
  List->SetDefaultFont(FDefaultFont.get());
  Form.SelectViewStyle(ListViewStyle);

  ShowStartFolder(*List);
  // Runs after the root is set, so the folder combo points at the folder the list actually opened.
  if (const TskShellFolder* Root = List->RootFolder()) Form.ShellBox->SelectByItemIDList(Root->AbsoluteID());
  List->SetHeaderSkinDataName(FLVHeaderSkinDataName);
  List->SetSkinData(FCtrlFSD);
  if (FCtrlFSD) {
    List->SetDrawSkin(FCtrlFSD->DlgListViewDrawSkin());
    List->SetItemSkinDataName(FCtrlFSD->DlgListViewItemSkinDataName());
  }
  List->SetMultiSelect(FMultiSelection);
  if (FShowHiddenFiles) List->SetObjectTypes(List->ObjectTypes() + TShellObjectTypes { otHidden });

  // The box rebuilds its items and selects the first when its window is made: make it first.
  Form.FilterComboBox->SetFilter(FFilter);
  // The handle is forced before the index is set; otherwise its creation would reset the selection
  // to the first item.
  Form.FilterComboBox->HandleNeeded();
  // FilterIndex 1 selects item 0.
  Form.FilterComboBox->SetItemIndex(FFilterIndex - 1);
  // Called with the box as Sender, so the list takes the mask of the chosen type as it would after
  // a user's choice.
  Form.FCBChange(Form.FilterComboBox);

  for (TskSkinControl* Control : std::initializer_list<TskSkinControl*> {
         Form.FileListViewPanel, Form.BottomPanel, Form.ToolPanel, Form.FLVHScrollBar, Form.FLVVScrollBar })
    Control->SetSkinData(FCtrlFSD);
  // The tool buttons switch to "resizetoolbutton" only when a non-empty control skin has that
  // record; otherwise they keep their own record names.
  const bool ResizeButtons = FCtrlFSD && !FCtrlFSD->Empty && FCtrlFSD->GetControlIndex("resizetoolbutton") >= 0;
  for (TskSkinSpeedButton* Button : { Form.BackToolButton, Form.UpToolButton, Form.NewFolderToolButton,
                                      static_cast<TskSkinSpeedButton*>(Form.StyleToolButton) }) {
    Button->SetSkinData(FCtrlFSD);
    if (ResizeButtons) Button->SetSkinDataName("resizetoolbutton");
  }
  Form.FileNameEdit->SetSkinData(FCtrlFSD);
  Form.FilterComboBox->SetSkinData(FCtrlFSD);
  Form.OpenButton->SetSkinData(FCtrlFSD);
  Form.CancelButton->SetSkinData(FCtrlFSD);
  for (TskSkinStdLabel* Label : { Form.Drivelabel, Form.OpenFileLabel, Form.FileTypeLabel })
    Label->SetSkinData(FCtrlFSD);
  Form.ShellBox->SetSkinData(FCtrlFSD);
  Form.ShellBox->SetSkinDataName("combobox");

  // With both sizes at 0 the client area is 450 x 290; a stored size from an earlier run is used
  // as it stands.
  SetDialogClientSize(Form, *Frame,
                      { FDialogWidth < 1 ? DefaultClientWidth : FDialogWidth,
                        FDialogHeight < 1 ? DefaultClientHeight : FDialogHeight });

  // Focuses the first item only when the start folder has items.
  if (List->Items()->Count() > 0) List->SetItemFocused(List->Items()->Item(0));
  // Only the name part is shown; the folder part went into choosing the start folder.
  Form.FileNameEdit->SetText(ExtractFileName(FFileName));
  Form.InitHistory();
}

// Empty whenever no dialog is running.
String TskSkinOpenDialog::GetSelectedFile() { return FDlgFrm ? FDlgFrm->FileListView->GetSelectedFile() : String(); }

void TskSkinOpenDialog::SetFileName(const String& Value) {
  FFileName = Value;
  // The name edit is written only while a form exists; otherwise only the stored name changes.
  if (FDlgFrm) FDlgFrm->FileNameEdit->SetText(Value);
}

void TskSkinOpenDialog::SetSkinData(TskSkinData* Value) { FBorrowed.Set(FSD, Value); }

void TskSkinOpenDialog::SetCtrlSkinData(TskSkinData* Value) { FBorrowed.Set(FCtrlFSD, Value); }

void TskSkinOpenDialog::SetToolBarImageList(TCustomImageList* Value) { FBorrowed.Set(FToolBarImageList, Value); }

void TskSkinOpenDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // On removal FBorrowed forgets whichever of the three references points at AComponent.
  if (Operation == opRemove) FBorrowed.Forget(AComponent);
}
