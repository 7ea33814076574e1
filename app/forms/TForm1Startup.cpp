// Start-up and shut-down of the main window.
#include <functional>
#include <initializer_list>

#include "app/engine/IFFConverter.h"
#include "app/forms/TFolderFacts.h"
#include "app/forms/TForm1.h"
#include "engine/player/FFPlay.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TComboBox.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/TskSkinSavePictureDialog.h"

namespace {

/// Runs Step; an error it raises is shown by the application and ends only that step.
void RunCreationStep(const std::function<void()>& Step) {
  try {
    Step();
  } catch (...) {
    Application->HandleException();
  }
}

}  // namespace

void TForm1::FormCreate(TObject*) {
  const std::initializer_list<std::function<void()>> Steps = {
    [this] { Button15->Click(); },
    [this] { KeepUnreadableSettingsAside(); },
    [this] { Button17->Click(); },
    [this] { Button21->Click(); },
    [this] { Button3->Click(); },
    [this] { Button2->Click(); },
    [this] { FillScreenList(); },
    [this] { PrepareSnapshotDialog(); },
    [this] { skSkinSlider1_down_UP = "UP"; },
    [this] { TellSettingsProblems(); },
  };
  for (const auto& Step : Steps) RunCreationStep(Step);
}

// Before the first read, so that every reader finds no file and writes its default into a new one, and the
// user hears of it once rather than from each reader's refused write.
void TForm1::KeepUnreadableSettingsAside() { FUnreadableSettings = KeepUnreadableOptionFileAside(); }

// Said once the skin is in force, in one box: an installed copy on a full disk hears of its settings file
// and its output folder together, before a batch would fail on them.
void TForm1::TellSettingsProblems() {
  const std::shared_ptr<TFolderFacts> Facts = TFolderFacts::Of(FileOutPutPath);
  Facts->Look(true);
  FStartupCheck = std::make_unique<TAsideWork>(StartupFolderCheck(Facts, false));
}

// The output folder may sit on a share that does not answer: the window is shown and answers meanwhile,
// and hears of the folder once a share that answers would have.
std::function<TAsideWork::TLastPart()> TForm1::StartupFolderCheck(std::shared_ptr<TFolderFacts> Facts,
                                                                 bool ToldSilent) {
  return [this, Facts = std::move(Facts), ToldSilent]() -> TAsideWork::TLastPart {
    const std::optional<TFolderFacts::TFacts> Found =
      ToldSilent ? std::optional(Facts->Await()) : Facts->Await(StuckFileCallBound);
    if (Found) {
      return [this, Facts, Found = *Found] {
        FStartupCheck.reset();
        if (Found.IsFolder) RecordFolderDisk(okOutPath, Facts->Folder(), Found.DiskRoot);
        TellSettings({}, Facts->Folder() == FileOutPutPath ? Found.Refusal : String());
      };
    }
    return [this, Facts] {
      FStartupCheck = std::make_unique<TAsideWork>(StartupFolderCheck(Facts, true));
      if (Facts->Folder() == FileOutPutPath)
        TellUnansweringFolder(Facts->Folder(), "恢复响应后将再检查");
      else
        TellSettings({}, "");
    };
  };
}

void TForm1::FillScreenList() {
  cboScreens->Items()->Clear();
  cboScreens->Items()->Add("Panel6");
  for (int TabOrder = 0;; ++TabOrder) {
    TWinControl* Found = nullptr;
    for (int i = 0; i < ControlCount() && !Found; ++i) {
      auto* Child = dynamic_cast<TWinControl*>(Controls(i));
      if (Child && Child->TabOrder() == TabOrder) Found = Child;
    }
    if (!Found) break;
    cboScreens->Items()->Add(Found->Name());
  }
  cboScreens->SetItemIndex(0);
}

// The skinned save-picture dialog stands in for the plain one: it always asks before overwriting, keeps
// hidden read-only state and sizing to itself, and a typed name without extension takes the chosen type's,
// which for the first type is the default extension "bmp".
void TForm1::PrepareSnapshotDialog() {
  SavePictureDialog1->SetOverwritePromt(true);
  SavePictureDialog1->SetFilter("Bitmaps (*.bmp)|*.bmp|JPEG Image File |*.jpg;*.jpeg");
  SavePictureDialog1->SetFilterIndex(1);
}

// The window goes from the screen at once: a batch whose engine still runs is stopped, and the close is
// completed by the run's end (its tasks stopped, their outputs published as far as they got; one that does
// not answer abandoned by the engine), which the one end handler brings here whichever handler delivered
// it. Nothing of the batch shows any more meanwhile.
void TForm1::FormCloseQuery(TObject*, bool& CanClose) {
  const bool First = !Batch.Closing();
  CanClose = Batch.Close();
  if (First) {
    // Closed first: hiding would take its focus, and leaving it commits a name or asks about it.
    if (FRenameSlot >= 0) CloseRenameEditor();
    Hide();
    FFPlayer->OnPosition = nullptr;
    FFPlayer->OnState = nullptr;
    FFPlayer->OnOpenFail = nullptr;
    // The playback ends on its own thread meanwhile; the player's end at the window's freeing only joins it.
    FFPlayer->Close();
    FFConverter->OnCustomHook = nullptr;
    FFConverter->OnProgress = nullptr;
    // An add or a build under way ends now, waiting for nothing: a step left on its way does nothing more,
    // and a build's tasks never run. A snapshot on its way is written, but tells nothing any more.
    FLongWork.reset();
    FFolderStep.reset();
    GiveUpWaitingRows();
    FFolderListing.reset();
    FSnapshots.clear();
    FStartupCheck.reset();
    FFolderChoice.reset();
    FSnapshotFolderWork.reset();
    if (!CanClose) FFConverter->Stop();
  }
  if (!CanClose) return;
  FFConverter->OnTerminate = nullptr;
  FFLogger->OnLog = nullptr;
}
