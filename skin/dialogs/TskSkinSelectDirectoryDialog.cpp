/*
 * Runs a folder picker as a component. Execute creates the form with the tool bar and tree
 * settings, records it in FDlgFrm for the length of the run, and hands it to ShowDialog.
 * ShowDialog skins the frame and controls, opens the tree at the start folder, sizes the client
 * area and shows it modally. On OK the selected node's full object name becomes FDirectory, and an
 * empty name counts as no answer. The two skin data and the two image lists are held through
 * FBorrowed, which every setter and the removal notification go through.
 */
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"

#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "skin/dialogs/skDialogFrame.h"
#include "skin/form/TskSkinForm.h"

namespace {

// Client width and height used while DialogWidth or DialogHeight is below 1.
constexpr int DefaultClientSize = 280;

/// The start folder of Tree: Directory when it is an existing absolute folder, else Computer expanded. A
/// folder on a volume that does not answer shows as not answering: the folders of such a volume cannot be
/// listed, so one below the first that does not answer opens at that one.
void OpenAt(TskSkinDirTreeView* Tree, const String& Directory) {
  // The tree's window is created before any folder is set or expanded.
  Tree->HandleNeeded();
  // Only an absolute path that DirectoryCanBeShown accepts is tried; an empty or relative
  // Directory goes straight to Computer.
  if (!Directory.empty() && Directory.front() == '/' && DirectoryCanBeShown(Directory)) {
    try {
      Tree->SetPath(Directory);
      // While SetPath leaves nothing selected, the loop climbs one parent at a time. For /mnt/a/b
      // it tries /mnt/a, then /mnt, then /, and stops at the first that selects a node; "/" itself
      // is still tried before the loop ends.
      for (String Folder = Directory; !Tree->Selected() && Folder != "/";) {
        Folder = ExtractFileDir(Folder);
        Tree->SetPath(Folder);
      }
      // Returns even when no node ended up selected, so Computer is expanded only when the path
      // was refused or raised EInvalidPath.
      return;
    } catch (const EInvalidPath&) {
      // a folder the namespace cannot reach opens like a missing one
    }
  }
  Tree->ExpandMyComputer();
}

}  // namespace

// FBorrowed is given this component and the four pointer fields it keeps track of.
TskSkinSelectDirectoryDialog::TskSkinSelectDirectoryDialog(TComponent* AOwner)
    : TComponent(AOwner),
      FDefaultFont(DialogDefaultFont()),
      FBorrowed(this, FSD, FCtrlFSD, FToolBarImageList, FTreeButtonImageList) {}

// Each setter is called with null so FBorrowed drops its link to every component still set before
// the dialog goes.
TskSkinSelectDirectoryDialog::~TskSkinSelectDirectoryDialog() {
  SetSkinData(nullptr);
  SetCtrlSkinData(nullptr);
  SetToolBarImageList(nullptr);
  SetTreeButtonImageList(nullptr);
}

bool TskSkinSelectDirectoryDialog::Execute() {
  // OnShow fires before the form is created.
  if (OnShow) OnShow(this);
  std::unique_ptr<TskSelDirDlgForm> Form = TskSelDirDlgForm::CreateEx(
      Application, FCtrlFSD, FShowToolBar, FToolButtonsTransparent, FToolBarImageList, FToolButtonImageIndex,
      FTreeShowLines, FTreeButtonImageList, FTreeButtonExpandImageIndex, FTreeButtonNoExpandImageIndex);
  // FDlgFrm points at the form only during this run; the guard resets it.
  FDlgFrm = Form.get();
  // The guard runs on every exit, including the early returns and an exception from ShowDialog.
  // Because it is declared after Form, it is destroyed first, so OnClose fires while the form
  // still exists.
  ScopeGuard Close([this] {
    if (OnClose) OnClose(this);
    FDlgFrm = nullptr;
  });
  if (!ShowDialog(*Form)) return false;
  // Only a folder of the file system is an answer: Computer and the like have no path.
  TskShellFolder* Chosen = Form->DirTreeView->SelectedFolder();
  const String Path = Chosen ? Chosen->FullObjectName() : String();
  // No selected node, or a node without a path, leaves FDirectory as it was and answers false.
  if (Path.empty()) return false;
  FDirectory = Path;
  return true;
}

bool TskSkinSelectDirectoryDialog::ShowDialog(TskSelDirDlgForm& Form) {
  TskSkinForm* Frame = Form.BSF;
  SetUpDialogFrame(Form, *Frame, FTitle,
                   { .SkinData = FSD, .MenusSkinData = FCtrlFSD, .MinWidth = FDialogMinWidth,
                     .MinHeight = FDialogMinHeight, .AlphaBlend = FAlphaBlend,
                     .AlphaBlendAnimation = FAlphaBlendAnimation, .AlphaBlendValue = FAlphaBlendValue });

  TskSkinDirTreeView* Tree = Form.DirTreeView;
  Form.DirTreeViewPanel->SetSkinData(FCtrlFSD);
  Tree->SetDefaultFont(FDefaultFont.get());
  Tree->SetSkinData(FCtrlFSD);
  // The tree's draw skin and item skin name are taken only when control skin data is set.
  if (FCtrlFSD) {
    Tree->SetDrawSkin(FCtrlFSD->DlgTreeViewDrawSkin());
    Tree->SetItemSkinDataName(FCtrlFSD->DlgTreeViewItemSkinDataName());
  }
  OpenAt(Tree, FDirectory);

  Form.VScrollBar->SetSkinData(FCtrlFSD);
  Form.HScrollBar->SetSkinData(FCtrlFSD);
  Form.BottomPanel->SetSkinData(FCtrlFSD);
  for (TskSkinButton* Button : { Form.OkButton, Form.CancelButton }) {
    Button->SetSkinData(FCtrlFSD);
    Button->SetDefaultFont(FDefaultFont.get());
  }
  // ToolPanel can be null; the New Folder button and the edit are then left alone.
  if (Form.ToolPanel) {
    Form.ToolPanel->SetSkinData(FCtrlFSD);
    Form.NewFolderToolButton->SetSkinData(FCtrlFSD);
    Form.DirEdit->SetSkinData(FCtrlFSD);
  }

  // A size below 1 means unset: DialogWidth 0 gives a client area 280 wide, while 500 gives 500.
  SetDialogClientSize(Form, *Frame,
                      { FDialogWidth < 1 ? DefaultClientSize : FDialogWidth,
                        FDialogHeight < 1 ? DefaultClientSize : FDialogHeight });
  Form.SetActiveControl(Tree);

  const TModalResult Result = Form.ShowModal();
  // The size is read back after every modal run, OK or Cancel, so the next Execute reopens at it.
  FDialogWidth = Form.ClientWidth();
  FDialogHeight = Form.ClientHeight();
  return Result == mrOk;
}

// Each of the four setters goes through FBorrowed, which updates the field itself.
void TskSkinSelectDirectoryDialog::SetSkinData(TskSkinData* Value) { FBorrowed.Set(FSD, Value); }

void TskSkinSelectDirectoryDialog::SetCtrlSkinData(TskSkinData* Value) { FBorrowed.Set(FCtrlFSD, Value); }

void TskSkinSelectDirectoryDialog::SetToolBarImageList(TCustomImageList* Value) {
  FBorrowed.Set(FToolBarImageList, Value);
}

void TskSkinSelectDirectoryDialog::SetTreeButtonImageList(TCustomImageList* Value) {
  FBorrowed.Set(FTreeButtonImageList, Value);
}

void TskSkinSelectDirectoryDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove) FBorrowed.Forget(AComponent);
}
