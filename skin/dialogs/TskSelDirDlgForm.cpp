/*
 * Builds and runs the folder chooser form: an optional tool bar with a path edit and a New Folder
 * button, a shell folder tree on its own skinned scroll bars, and OK and Cancel buttons that close
 * the modal form with their results. CreateEx builds the tool bar only when asked, then the tree,
 * then the buttons, so DirEdit and NewFolderToolButton exist only with the tool bar, and the code
 * touching DirEdit checks for that. Enter in the edit moves the tree to a typed folder, and each
 * tree selection is written back to the edit. A 100 ms timer watches the shared mount probes and
 * refreshes tree nodes whose text no longer matches their folder's display name.
 */
#include "skin/dialogs/TskSelDirDlgForm.h"

#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/TMountProbes.h"
#include "platform/ui/toolkit/TTimer.h"
#include "platform/ui/winsys/Messages.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskPngImageList.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "skin/form/TskSkinForm.h"
#include "skin/dialogs/skDialogText.h"

namespace {

constexpr int ToolBarHeight = 25;
constexpr int ToolButtonWidth = 27;
constexpr int ToolButtonHeight = 25;
constexpr int SpacerWidth = 5;
constexpr int ScrollBarSize = 19;
constexpr int BottomPanelHeight = 50;
constexpr int ButtonTop = 15;
constexpr int OkButtonLeft = 20;
constexpr int CancelButtonLeft = 100;
constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 25;
constexpr char32_t EnterKey = 13;

}  // namespace

TskSelDirDlgForm::TskSelDirDlgForm(TComponent* AOwner, TskSkinData* ACtrlSkinData, bool AShowToolBar)
    : TForm(AOwner),
      CtrlSD(ACtrlSkinData),
      ShowToolBar(AShowToolBar),
      FStrings(ACtrlSkinData ? ACtrlSkinData->ResourceStrData() : nullptr) {
  SetKeyPreview(true);
  SetPosition(poScreenCenter);
  PngImgList = new TskPngImageList(this);
  // The only own picture, so a New Folder button on this list uses index 0.
  AddResourcePngs(PngImgList, { "BS_NEWFOLDER_PNG" });
  BSF = new TskSkinForm(this);
  FLookTimer = new TTimer(this);
  // Ticks every 100 ms; LookTimerTick decides when a tick does work.
  FLookTimer->SetInterval(100);
  FLookTimer->OnTimer = [this](TObject* Sender) { LookTimerTick(Sender); };
}

std::unique_ptr<TskSelDirDlgForm> TskSelDirDlgForm::CreateEx(
    TComponent* AOwner, TskSkinData* ACtrlSkinData, bool AShowToolBar, bool AToolButtonsTransparent,
    TCustomImageList* AToolBarImageList, int AToolButtonImageIndex, bool ATreeShowLines,
    TCustomImageList* ATreeButtonImageList, int ATreeButtonExpandImageIndex, int ATreeButtonNoExpandImageIndex) {
  std::unique_ptr<TskSelDirDlgForm> Form(new TskSelDirDlgForm(AOwner, ACtrlSkinData, AShowToolBar));
  if (AShowToolBar) Form->CreateToolBar(AToolButtonsTransparent, AToolBarImageList, AToolButtonImageIndex);
  Form->CreateTree(ATreeShowLines, ATreeButtonImageList, ATreeButtonExpandImageIndex, ATreeButtonNoExpandImageIndex);
  Form->CreateButtons();
  return Form;
}

String TskSelDirDlgForm::Text(const char* Name, const char* Builtin) const { return DialogText(FStrings, Name, Builtin); }

void TskSelDirDlgForm::CreateToolBar(bool AToolButtonsTransparent, TCustomImageList* AToolBarImageList,
                                     int AToolButtonImageIndex) {
  ToolPanel = new TskSkinToolBar(this);
  ToolPanel->SetDefaultHeight(ToolBarHeight);
  ToolPanel->SetHeight(ToolBarHeight);
  ToolPanel->SetBorderStyle(TskSkinBorderStyle::bvNone);
  ToolPanel->SetAlign(alTop);
  ToolPanel->SetParent(this);
  // With a borrowed list the button takes the caller's index; with the own list it takes index 0.
  ToolPanel->SetImages(AToolBarImageList ? AToolBarImageList : PngImgList);

  // Right-aligned controls line up in creation order from left to right: the spacer first.
  auto* Spacer = new TskSkinBevel(this);
  Spacer->SetShape(bsSpacer);
  Spacer->SetWidth(SpacerWidth);
  Spacer->SetAlign(alRight);
  Spacer->SetParent(ToolPanel);

  NewFolderToolButton = new TskSkinSpeedButton(this);
  NewFolderToolButton->SetDefaultWidth(ToolButtonWidth);
  NewFolderToolButton->SetDefaultHeight(ToolButtonHeight);
  NewFolderToolButton->SetBounds(0, 0, ToolButtonWidth, ToolButtonHeight);
  NewFolderToolButton->SetAlign(alRight);
  NewFolderToolButton->SetImageIndex(AToolBarImageList ? AToolButtonImageIndex : 0);
  NewFolderToolButton->SetHint(Text("MSG_BTN_NEWFOLDER_HINT", "Create New Folder"));
  NewFolderToolButton->SetShowHint(true);
  NewFolderToolButton->SetFlat(AToolButtonsTransparent);
  NewFolderToolButton->SetParent(ToolPanel);
  NewFolderToolButton->OnClick = [this](TObject* Sender) { NewFolderButtonClick(Sender); };

  // Made last and client-aligned, the edit takes the width the spacer and button leave.
  DirEdit = new TskSkinEdit(this);
  DirEdit->SetAlign(alClient);
  DirEdit->SetParent(ToolPanel);
  DirEdit->OnKeyPress = [this](TObject* Sender, char32_t& Key) { DirEditKeyPress(Sender, Key); };
}

void TskSelDirDlgForm::CreateTree(bool ATreeShowLines, TCustomImageList* ATreeButtonImageList,
                                  int ATreeButtonExpandImageIndex, int ATreeButtonNoExpandImageIndex) {
  DirTreeViewPanel = new TskSkinPanel(this);
  DirTreeViewPanel->SetBorderStyle(TskSkinBorderStyle::bvFrame);
  DirTreeViewPanel->SetAlign(alClient);
  DirTreeViewPanel->SetParent(this);

  VScrollBar = new TskSkinScrollBar(this);
  VScrollBar->SetKind(sbVertical);
  VScrollBar->SetSkinDataName("vscrollbar");
  VScrollBar->SetDefaultHeight(0);
  VScrollBar->SetDefaultWidth(ScrollBarSize);
  VScrollBar->SetWidth(ScrollBarSize);
  VScrollBar->SetAlign(alRight);
  VScrollBar->SetParent(DirTreeViewPanel);

  HScrollBar = new TskSkinScrollBar(this);
  HScrollBar->SetDefaultHeight(ScrollBarSize);
  HScrollBar->SetBothMarkerWidth(ScrollBarSize);
  HScrollBar->SetAlign(alBottom);
  HScrollBar->SetParent(DirTreeViewPanel);

  DirTreeView = new TskSkinDirTreeView(this);
  DirTreeView->SetAlign(alClient);
  DirTreeView->SetParent(DirTreeViewPanel);
  // Hidden folders are added to the kinds the tree lists.
  DirTreeView->SetObjectTypes(DirTreeView->ObjectTypes() + TShellObjectTypes { otHidden });
  DirTreeView->SetHideSelection(false);
  DirTreeView->SetShowLines(ATreeShowLines);
  DirTreeView->SetButtonImageList(ATreeButtonImageList);
  DirTreeView->SetButtonExpandImageIndex(ATreeButtonExpandImageIndex);
  DirTreeView->SetButtonNoExpandImageIndex(ATreeButtonNoExpandImageIndex);
  // The tree scrolls through these skinned bars.
  DirTreeView->SetVScrollBar(VScrollBar);
  DirTreeView->SetHScrollBar(HScrollBar);
  DirTreeView->OnChange = [this](TObject* Sender, TTreeNode* Node) { DirTreeViewChange(Sender, Node); };
}

void TskSelDirDlgForm::CreateButtons() {
  BottomPanel = new TskSkinPanel(this);
  BottomPanel->SetBorderStyle(TskSkinBorderStyle::bvNone);
  BottomPanel->SetHeight(BottomPanelHeight);
  BottomPanel->SetAlign(alBottom);
  BottomPanel->SetParent(this);

  // Each button closes the modal form with Result when pressed.
  auto AddButton = [this](const String& Caption, int Left, TModalResult Result) {
    auto* Button = new TskSkinButton(this);
    Button->SetCaption(Caption);
    Button->SetCanFocused(true);
    Button->SetDefaultHeight(ButtonHeight);
    Button->SetBounds(Left, ButtonTop, ButtonWidth, ButtonHeight);
    Button->SetAnchors({});
    Button->SetParent(BottomPanel);
    Button->SetModalResult(Result);
    return Button;
  };
  OkButton = AddButton(Text("MSG_BTN_OK", "OK"), OkButtonLeft, mrOk);
  // Default makes Enter press OK, unless Dispatch holds Enter back for the path edit; Cancel makes
  // Escape press Cancel.
  OkButton->SetDefault(true);
  CancelButton = AddButton(Text("MSG_BTN_CANCEL", "Cancel"), CancelButtonLeft, mrCancel);
  CancelButton->SetCancel(true);
}

void TskSelDirDlgForm::Dispatch(TMessage& Message) {
  // While the path edit has focus, Enter's dialog key is swallowed, so the default OK button does
  // not close the form and the key reaches DirEditKeyPress instead.
  if (Message.Msg == CM_DIALOGKEY && Message.WParam == VK_RETURN && DirEdit && DirEdit->Focused()) {
    Message.Result = 0;
    return;
  }
  TForm::Dispatch(Message);
}

void TskSelDirDlgForm::ShowPathError(const String& Path) {
  // A skinned box with the form's skin and the controls' skin; its text is fixed English, not from
  // the string table.
  TskSkinMessage Box(nullptr);
  Box.SetSkinData(BSF->SkinData());
  Box.SetCtrlSkinData(CtrlSD);
  Box.MessageDlg(Format("Error setting path: \"%s\"", Path), mtError, { mbOK }, 0);
}

void TskSelDirDlgForm::DirEditKeyPress(TObject*, char32_t& Key) {
  // Only Enter acts; an empty edit does nothing.
  if (Key != EnterKey) return;
  const String Typed = DirEdit->Text();
  if (Typed.empty()) return;
  // Only an absolute path names one folder: a relative one would depend on the process's current folder.
  if (Typed.front() != '/' || !FolderExists(Typed)) return ShowPathError(Typed);
  // E.g. "docs" or a missing "/nowhere" gets the message, while an existing "/tmp" moves the tree;
  // the tree may still refuse an existing path, which is told the same way.
  try {
    DirTreeView->SetPath(Typed);
  } catch (const EInvalidPath&) {
    ShowPathError(Typed);
  }
}

void TskSelDirDlgForm::DirTreeViewChange(TObject*, TTreeNode*) {
  // DirEdit exists only with the tool bar.
  if (ShowToolBar) DirEdit->SetText(DirTreeView->Path());
}

void TskSelDirDlgForm::NewFolderButtonClick(TObject*) {
  // Nothing happens without a selected folder.
  TskShellFolder* Folder = DirTreeView->SelectedFolder();
  if (!Folder) return;
  // Only a folder of the file system can hold a new folder: virtual nodes (Computer) have no path.
  const String Parent = Folder->FullObjectName();
  if (Parent.empty() || Parent.front() != '/') return;
  // No numbering: when the folder already exists the click does nothing.
  const String Full = AppendPathPart(Parent, Text("MSG_NEWFOLDER", "New Folder"));
  if (FolderExists(Full)) return;
  MkAnsweringDir(Full);
  // Relisting the selected node shows the new folder under it.
  DirTreeView->Refresh(DirTreeView->Selected());
}

void TskSelDirDlgForm::LookTimerTick(TObject*) {
  // A tick does work only when the probes' answer count moved since the last work, or when
  // FNextLook has passed.
  const auto Now = std::chrono::steady_clock::now();
  const Cardinal Answered = TMountProbes::Shared().Answered();
  const bool Changed = Answered != FProbesSeen;
  if (!Changed && Now < FNextLook) return;
  // E.g. a count change sets the next look 300 ms on; with no change the next look comes a
  // SharedSilence later.
  FProbesSeen = Answered;
  // A path's state is kept a quarter of a second after it was found (PathAnswers), so a probe's answer
  // shows in it a moment later; and a volume still looked at turns silent without any probe returning.
  FNextLook = Now + (Changed ? std::chrono::milliseconds(300) : TMountProbes::SharedSilence);
  // Each listing of a parent shows all its children as they stand now; the bound keeps a volume that keeps
  // changing its answer from holding the tick.
  for (int Left = DirTreeView->Items()->Count(); Left > 0; --Left) {
    // Each pass refreshes the parent of the first node still out of date, stopping once none is
    // left or after as many passes as the tree had items.
    TTreeNode* Old = NodeShowingAnOldLook();
    if (!Old) return;
    // Refreshing the parent relists the out-of-date node together with all its siblings.
    DirTreeView->Refresh(Old->Parent());
  }
}

TTreeNode* TskSelDirDlgForm::NodeShowingAnOldLook() const {
  // Walks every node in tree order; a root is skipped, as it has no parent to relist.
  for (TTreeNode* Node = DirTreeView->Items()->GetFirstNode(); Node; Node = Node->GetNext()) {
    const TskShellFolder* Folder = static_cast<const TskShellFolder*>(Node->Data());
    // Data holds the node's shell folder; a text that differs from its current display name marks
    // an out-of-date look.
    if (Node->Parent() && Folder && Node->Text() != Folder->DisplayName()) return Node;
  }
  return nullptr;
}
