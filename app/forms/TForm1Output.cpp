// The output folder and the skin index.
#include <optional>
#include <utility>
#include <vector>

#include "app/forms/TFolderFacts.h"
#include "app/forms/TForm1.h"
#include "app/settings/OptionFile.h"
#include "platform/base/FileCalls.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TIniFile.h"
#include "platform/shell/IShellOpenService.h"
#include "platform/ui/toolkit/TButton.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/core/TskCompressedSkinList.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/TskSkinListItems.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"

// The default folder stands until the read gives one: a read whose write-back is refused to the end still
// leaves an absolute folder, never the field's own text, which names the control.
void TForm1::Button17Click(TObject*) {
  FileOutPutPath = DefaultOutputFolder();
  const ScopeGuard Show([this] { Video_OutPut_Folder_Edit->SetText(FileOutPutPath); });
  FileOutPutPath = ReadOutputFolder();
}

// What the folder's last look found: the folder may sit on a share that stopped answering since.
void TForm1::Button16Click(TObject*) {
  const std::optional<TFolderFacts::TFacts> Facts = TFolderFacts::Of(FileOutPutPath)->Known();
  if (Facts && Facts->IsFolder) WriteOutputFolder(FileOutPutPath, Facts->DiskRoot);
}

// A value naming no shipped skin (letters, or a number outside the list) is taken as the default and written
// back like a missing one: left as it was, it would start the program unskinned every time without a word.
void TForm1::Button3Click(TObject*) {
  int Index = 0;
  if (!TryStrToInt(ReadOption(okSetSkin), Index) || Index < 0 ||
      Index >= skCompressedSkinList1->Skins()->Count()) {
    Index = 0;
    WriteBackOption(okSetSkin, okSetSkin.Default);
  }
  skSkinData1->SetSkinIndex(Index);
}

// A cancelled dialog changes nothing: the dialog's folder after a cancel is the one of its last confirmed
// run, which may have been the snapshot folder's. A later choice replaces one whose folder did not answer
// yet; one that does not answer at all is refused.
void TForm1::skSkinButton5Click(TObject*) {
  if (!skSkinSelectDirectoryDialog2->Execute()) return;
  LookAtChosenFolder(skSkinSelectDirectoryDialog2->Directory(), FFolderChoice,
                     [this](const String& Folder, const std::optional<TFolderFacts::TFacts>& Found) {
                       if (Found) return TakeOutputFolder(Folder, Found->IsFolder);
                       skSkinMessage1->MessageDlg2("输出文件夹没有响应，未使用：\n" + Folder, "提示", mtWarning, { mbOK }, 0);
                     });
}

void TForm1::LookAtChosenFolder(const String& Folder, std::unique_ptr<TAsideWork>& Waiting, TFolderChosen Then) {
  const std::shared_ptr<TFolderFacts> Facts = TFolderFacts::Of(Folder);
  Waiting.reset();
  if (const std::optional<TFolderFacts::TFacts> Found = Facts->Current()) return Then(Folder, Found);
  Waiting = std::make_unique<TAsideWork>([Facts, &Waiting, Then = std::move(Then)]() -> TAsideWork::TLastPart {
    return [Folder = Facts->Folder(), Found = Facts->Await(StuckFileCallBound), &Waiting, Then] {
      Waiting.reset();
      Then(Folder, Found);
    };
  });
}

// A folder too long to be stored is refused: stored, it would come back as another folder.
void TForm1::TakeOutputFolder(const String& Folder, bool IsFolder) {
  if (!IsFolder) return;
  if (!FitsOptionValue(Folder)) {
    skSkinMessage1->MessageDlg2("输出文件夹的路径超过 " + IntToStr(int(TIniFile::MaxValueLength)) +
                                  " 个字符，无法保存，未使用：\n" + Folder,
                                "提示", mtWarning, { mbOK }, 0);
    return;
  }
  Video_OutPut_Folder_Edit->SetText(Folder);
  FileOutPutPath = Folder;
  Button16->Click();
  lvFiles->SetFocus();
}

void TForm1::skSkinButton6Click(TObject*) {
  Button20->Click();
  lvFiles->SetFocus();
}

// The field never takes the focus: it shows the folder and nothing is typed into it.
void TForm1::Video_OutPut_Folder_EditClick(TObject*) { lvFiles->SetFocus(); }

void TForm1::Button20Click(TObject*) { Services.ShellOpen->Open(Video_OutPut_Folder_Edit->Text(), ""); }

bool TForm1::TellSettings(std::vector<String> Problems, const String& FolderCause) {
  if (FUnreadableSettings) {
    const String Kept = FUnreadableSettings->KeptAs.empty() ? "原设置文件无法移开，保持不变，本次运行不写入它。"
                                                            : "原设置文件已保存为 " + FUnreadableSettings->KeptAs + "。";
    Problems.insert(Problems.begin(), FUnreadableSettings->Cause + "\n程序使用默认设置启动。" + Kept);
    FUnreadableSettings.reset();
  }
  for (String& Note : TakeSettingsNotes()) Problems.push_back(std::move(Note));
  if (!FolderCause.empty()) Problems.push_back("输出文件夹无法使用：" + FileOutPutPath + "\n原因：" + FolderCause);
  String Text;
  for (const String& Problem : Problems) Text += (Text.empty() ? "" : "\n\n") + Problem;
  if (!Text.empty()) skSkinMessage1->MessageDlg2(Text, "提示", mtWarning, { mbOK }, 0);
  return FolderCause.empty();
}
