// Snapshots of the preview: the picture on screen saved as base_n.ext in the snapshot folder, the menu of
// the snapshot settings, and the capture button's save dialog.
#include "app/forms/TForm1.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

#include "app/settings/OptionFile.h"
#include "app/settings/WritableCheck.h"
#include "app/snapshots/SnapshotNames.h"
#include "app/snapshots/SnapshotWriter.h"
#include "engine/player/FFPlay.h"
#include "engine/player/TScreenPicture.h"
#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/shell/IShellOpenService.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "platform/ui/winsys/Input.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/TskSkinSavePictureDialog.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"
#include "skin/form/TskSkinPopupMenu.h"

namespace {

TMenuItem* TypeItem(TForm1& Form, TSnapshotFormat Type) {
  TMenuItem* const Items[] = { Form.BMP1, Form.JPG1, Form.GIF1, Form.PNG1 };
  return Items[Type];
}

/// The type rule: the stored picture type, "BMP" written back when it is missing or invalid.
TSnapshotFormat StoredSnapshotType() {
  TSnapshotFormat Type = snBMP;
  SnapshotFormatFromText(ReadOption(okPicture), Type);
  return Type;
}

/// The stored picture type, its menu item ticked.
TSnapshotFormat ReadSnapshotType(TForm1& Form) {
  const TSnapshotFormat Type = StoredSnapshotType();
  TypeItem(Form, Type)->SetChecked(true);
  return Type;
}

void ChooseSnapshotType(TForm1& Form, TSnapshotFormat Type) {
  WriteOption(okPicture, SnapshotFormatText(Type));
  TypeItem(Form, Type)->SetChecked(true);
}

/// Work on the snapshot settings off the window's thread goes one after another: each reads and writes the
/// settings file, and a snapshot numbers its picture after the last.
std::mutex InTurn;

/// Forgets the work of Pictures whose end the window has heard.
void ForgetEnded(std::vector<std::unique_ptr<TAsideWork>>& Pictures) {
  std::erase_if(Pictures, [](const std::unique_ptr<TAsideWork>& Picture) { return !Picture->Running(); });
}

/// How long one call of the snapshot folder's opening may last before the folder counts as not answering:
/// far longer than a call to a slow share takes, and short enough for the user to hear within a second.
constexpr std::chrono::milliseconds OpeningPatience { 500 };

/// The snapshot folder's opening under way: the folder, once its thread read and made it.
class TFolderOpening {
public:
  /// On the opening's thread: its read of the folder begins.
  void Begin() {
    std::lock_guard Guard(FLock);
    FThread = GetCurrentThreadId();
  }
  void Come(const String& AFolder) {
    {
      std::lock_guard Guard(FLock);
      FFolder = AFolder;
    }
    FCame.notify_all();
  }
  /// Waits until the folder came (true), or until the opening counts as held by a share that does not
  /// answer (false): a call of its read has lasted OpeningPatience, or the read could not even begin within
  /// StuckFileCallBound (a snapshot before it waits on the folder).
  bool Await() {
    const auto Began = std::chrono::steady_clock::now();
    std::unique_lock Guard(FLock);
    for (;;) {
      if (FFolder) return true;
      if (!FThread) {
        if (std::chrono::steady_clock::now() - Began >= StuckFileCallBound) return false;
      } else if (const std::optional<TFileWait> Wait = FileWaitOf(FThread); Wait && Wait->Waited >= OpeningPatience) {
        return false;
      }
      FCame.wait_for(Guard, OpeningPatience / 4);
    }
  }
  /// The folder that came.
  String Folder() {
    std::lock_guard Guard(FLock);
    return FFolder.value_or(String());
  }

private:
  std::mutex FLock;
  std::condition_variable FCame;
  Cardinal FThread { 0 };
  std::optional<String> FFolder;
};

/// What a snapshot's thread found, for the window's part.
struct TSnapshotOutcome {
  TSnapshotFormat Type { snBMP };
  std::vector<String> Lines;  // what cleaning up the folder found
  String Folder;
  String DiskGone;            // why the folder was not made: its disk is gone (WhyDiskGone); "" else
  std::exception_ptr Failure;
};

}  // namespace

// The snapshot folder may sit on a share that stops answering, and converting a large picture takes a
// while: the window only takes its own reference to the picture on screen; the picture is converted, the
// folder read and made, cleaned up and the picture encoded and published on a thread of the snapshot's own,
// and the window hears how it went through the queued hand-over, a failure as the box of an error raised
// there.
void TForm1::skSkinButton22Click(TObject*) {
  ForgetEnded(FSnapshots);
  auto Outcome = std::make_shared<TSnapshotOutcome>();
  const String BaseName = SnapshotBaseName(T_Movie_PLayer_FileName);
  // The thread alone holds the picture, and lets go of it.
  FSnapshots.push_back(std::make_unique<TAsideWork>(
    [Picture = std::make_shared<const TScreenPicture>(FFPlayer->PictureOnScreen()), Outcome, BaseName] {
      const std::lock_guard Turn(InTurn);
      const String Folder = ReadSnapshotFolder();
      Outcome->Type = StoredSnapshotType();
      const std::unique_ptr<TBitmap> Bitmap = Picture->Bitmap();
      if (Bitmap->Width() == 0) return;
      // A folder on a disk that is gone was not made beneath its mount point: the picture is not written
      // there, where it would hide once the disk is back.
      Outcome->Folder = Folder;
      Outcome->DiskGone = WhyDiskGone(Folder);
      if (!Outcome->DiskGone.empty()) return;
      // What a snapshot that died left half written goes, and a complete picture kept unnamed gets its name.
      Outcome->Lines = RemoveDeadUnfinishedFiles(Folder);
      try {
        SaveSnapshot(*Bitmap, Outcome->Type, SnapshotFileName(Folder, BaseName, SnapshotExtension(Outcome->Type)),
                     SnapshotNumbering());
      } catch (...) {
        Outcome->Failure = std::current_exception();
      }
    },
    [this, Outcome] {
      TypeItem(*this, Outcome->Type)->SetChecked(true);
      for (const String& Line : Outcome->Lines) LogBetweenEmptyLines("***" + Line);
      if (!Outcome->DiskGone.empty())
        skSkinMessage1->MessageDlg2("快照文件夹无法使用：" + Outcome->Folder + "\n原因：" + Outcome->DiskGone, "提示",
                                    mtWarning, { mbOK }, 0);
      if (Outcome->Failure) std::rethrow_exception(Outcome->Failure);
    }));
}

bool TForm1::SnapshotRunning() const {
  return std::ranges::any_of(FSnapshots, [](const std::unique_ptr<TAsideWork>& Snapshot) { return Snapshot->Running(); });
}

// ---- The settings button and its menu ----

void TForm1::skSkinButton23MouseDown(TObject*, TMouseButton Button, TShiftState, int, int) {
  if (Button != mbLeft) return;
  TPoint Cursor;
  GetCursorPos(&Cursor);
  skSkinPopupMenu2->Popup(Cursor.X, Cursor.Y);
}

void TForm1::skSkinButton23Click(TObject*) { ReadSnapshotType(*this); }

// The folder is read, and made where it is missing, on a thread of its own: it may sit on a share that
// stopped answering. One that does not answer is told at once and its opening given up: the file manager
// does not open long after the click, out of the blue, once the share answers.
void TForm1::MenuItem1Click(TObject*) {
  auto Opening = std::make_shared<TFolderOpening>();
  FSnapshotFolderWork = std::make_unique<TAsideWork>(
    [Opening] {
      const std::lock_guard Turn(InTurn);
      Opening->Begin();
      Opening->Come(ReadSnapshotFolder());
    },
    [this, Opening] {
      FSnapshotFolderWork.reset();
      FSnapshotFolderWatch.reset();
      Services.ShellOpen->Open(Opening->Folder(), "");
    });
  FSnapshotFolderWatch = std::make_unique<TAsideWork>([this, Opening]() -> TAsideWork::TLastPart {
    if (Opening->Await()) return {};
    return [this] {
      FSnapshotFolderWork.reset();
      FSnapshotFolderWatch.reset();
      skSkinMessage1->MessageDlg2("快照文件夹没有响应：\n" + ReadOption(okSnapshotDir), "提示", mtWarning, { mbOK }, 0);
    };
  });
}

// A cancelled dialog changes nothing; a chosen folder is stored when it exists, and one that does not
// answer is not.
void TForm1::MenuItem2Click(TObject*) {
  if (!skSkinSelectDirectoryDialog2->Execute()) return;
  FSnapshotFolderWatch.reset();
  LookAtChosenFolder(skSkinSelectDirectoryDialog2->Directory(), FSnapshotFolderWork,
                     [this](const String& Folder, const std::optional<TFolderFacts::TFacts>& Found) {
                       if (!Found)
                         skSkinMessage1->MessageDlg2("快照文件夹没有响应，未使用：\n" + Folder, "提示", mtWarning, { mbOK }, 0);
                       else if (Found->IsFolder)
                         WriteSnapshotFolder(Folder, Found->DiskRoot);
                     });
}

void TForm1::BMP1Click(TObject*) { ChooseSnapshotType(*this, snBMP); }
void TForm1::JPG1Click(TObject*) { ChooseSnapshotType(*this, snJPG); }
void TForm1::GIF1Click(TObject*) { ChooseSnapshotType(*this, snGIF); }
void TForm1::PNG1Click(TObject*) { ChooseSnapshotType(*this, snPNG); }

// ---- The capture button: a name chosen in the save dialog, BMP for ".bmp" and JPEG for any other ----

// The picture is converted, encoded and written on a thread of its own, as a snapshot is: the chosen folder
// may sit on a share that stops answering.
void TForm1::btnCaptureClick(TObject*) {
  auto Picture = std::make_shared<const TScreenPicture>(FFPlayer->PictureOnScreen());
  if (Picture->Width() <= 0 || !SavePictureDialog1->Execute()) return;
  const String FileName = SavePictureDialog1->FileName();
  auto Saved = std::make_shared<String>(FileName);
  ForgetEnded(FSnapshots);
  FSnapshots.push_back(std::make_unique<TAsideWork>(
    [Picture = std::move(Picture), FileName, Saved] {
      const std::unique_ptr<TBitmap> Bitmap = Picture->Bitmap();
      if (Bitmap->Width() == 0) return;
      // The dialog asked before an existing file is written over; a file that may not be written over keeps
      // its name, and the picture takes the next number, which the user is told.
      *Saved = SaveSnapshot(*Bitmap, SameText(ExtractFileExt(FileName), ".bmp") ? snBMP : snJPG, FileName,
                            TPublishRule::Replacing());
    },
    [this, FileName, Saved] {
      if (*Saved != FileName)
        skSkinMessage1->MessageDlg2(FileName + " 不能覆盖，图片已保存为 " + *Saved, "提示", mtInformation, { mbOK }, 0);
    }));
}
