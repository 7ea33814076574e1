// Adding several files and whole folders.
#include "app/forms/TForm1.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "platform/base/FileUtils.h"
#include "platform/base/Masks.h"
#include "platform/base/ScopeGuard.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TListBox.h"
#include "platform/ui/toolkit/TListItems.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/TskSkinOpenDialog.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"

namespace {

/// A mask as the folder search reads it: a trailing ".*" also takes names without any extension.
bool NameMatches(const String& Name, const String& Mask) {
  if (MatchesMask(Name, Mask)) return true;
  const bool AnyExtension = Mask.size() >= 2 && Mask.compare(Mask.size() - 2, 2, ".*") == 0;
  return AnyExtension && Name.find('.') == String::npos && MatchesMask(Name, Mask.substr(0, Mask.size() - 2));
}

/// Regular files only (links followed): a FIFO, socket or device is never listed, so nothing opens it.
bool IsRegularFile(const String& Path) {
  struct stat Info;
  return stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

}  // namespace

// The dialog confirms only a focused file that exists; whether each chosen file still does is asked on the
// add's worker, which ends the command at one that is gone: the files' share may have stopped answering.
void TForm1::Button8Click(TObject*) {
  Button6->Click();
  if (LongWorkRunning() || !LoadEngineLibraries() || !OpenDialog2->Execute()) return;
  FRefusedAdds.clear();
  std::vector<String> Files;
  for (int i = 0; i < OpenDialog2->Files()->Count(); ++i) Files.push_back(OpenDialog2->Files()->Strings(i));
  AddFilesLastToFirst(std::move(Files), [this](bool AnyAdded, bool Completed) {
    EndAdds(AnyAdded, false);
    if (Completed) SelectLastRow();
    ShowRefusedAdds(true);
  });
}

// The folder is listed on a thread of its own, the window locked for the add meanwhile: its share may not
// answer, and a close then leaves the listing to itself.
void TForm1::Button12Click(TObject*) {
  Button6->Click();
  if (LongWorkRunning() || !LoadEngineLibraries() || !skSkinSelectDirectoryDialog1->Execute()) return;
  const String Folder = skSkinSelectDirectoryDialog1->Directory();
  if (Folder.empty()) return;
  LockForAdd(true);
  FFolderListing = std::make_unique<TAsideWork>([this, Folder]() -> TAsideWork::TLastPart {
    std::shared_ptr<TStringList> Listing = GetFilenames(Folder, "*.*");
    return [this, Listing] {
      FFolderListing.reset();
      LockForAdd(false);
      if (Listing) AddListedFiles(*Listing);
    };
  });
}

void TForm1::AddListedFiles(TStringList& Listing) {
  const int RowsBefore = lvFiles->Items()->Count();
  ListBox1->Items()->Clear();
  ListBox1->Items()->Assign(&Listing);
  FRefusedAdds.clear();
  std::vector<String> Files;
  for (int i = 0; i < ListBox1->Items()->Count(); ++i) Files.push_back(ListBox1->Items()->Strings(i));
  AddFilesLastToFirst(std::move(Files), [this, RowsBefore](bool AnyAdded, bool Completed) {
    EndAdds(AnyAdded, false);
    if (Completed) SelectLastRow();
    const String NothingAdded =
      Completed && lvFiles->Items()->Count() <= RowsBefore ? "在该目录没有发现可以用的视频或音频文件！" : "";
    // One folder add tells the user once: a folder whose every file was refused says so below the refusals.
    if (FRefusedAdds.empty() && !NothingAdded.empty())
      skSkinMessage1->MessageDlg2(NothingAdded, "提示", mtInformation, { mbOK }, 0);
    else
      ShowRefusedAdds(true, NothingAdded);
  });
}

void TForm1::AddFilesLastToFirst(std::vector<String> Files, std::function<void(bool, bool)> Then) {
  LockForAdd(true);
  auto Run = std::make_shared<TAddRun>();
  const int Count = int(Files.size());
  FLongWork = std::make_unique<TLongWork>(
    *this, "添加文件", Count,
    [this, Files = std::move(Files), Count, Run](int Step) {
      return PrepareAdd(Files[size_t(Count - 1 - Step)], Run);
    },
    [this, Run, Then = std::move(Then)] {
      FLongWork.reset();
      Then(Run->AnyAdded, !Run->EndedEarly);
    });
}

std::unique_ptr<TStringList> TForm1::GetFilenames(const String& FilePath, const String& ExtMask) {
  if (!DirectoryExists(FilePath)) return nullptr;
  const String Folder = IncludeTrailingPathDelimiter(FilePath);
  auto List = std::make_unique<TStringList>();
  DIR* Dir = opendir(Folder.c_str());
  if (!Dir) return List;
  ScopeGuard CloseDir([Dir] { closedir(Dir); });
  std::vector<String> Names;
  while (const dirent* Entry = readdir(Dir)) {
    const String Name = Entry->d_name;
    if (NameMatches(Name, ExtMask) && IsRegularFile(Folder + Name)) Names.push_back(Name);
  }
  // In name order, byte by byte of the UTF-8 names, whatever order the file system keeps them in.
  std::ranges::sort(Names);
  for (const String& Name : Names) List->Add(Folder + Name);
  return List;
}
