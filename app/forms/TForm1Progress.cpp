// Progress, completion and the after-done actions of a batch.
#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/engine/IFFConverter.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm5.h"
#include "app/jobs/FileListText.h"
#include "app/jobs/JobTexts.h"
#include "app/jobs/PublishedOutput.h"
#include "platform/base/FileUtils.h"
#include "platform/base/FreeMemory.h"
#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/shell/IPowerService.h"
#include "platform/shell/ISoundService.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TListItem.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/dialogs/TskSkinMessage.h"

namespace {

constexpr const char* ShutdownPrivilege = "SeShutdownPrivilege";
/// The completion sound, beside the executable.
constexpr const char* CompletionSound = "sounds/ring001.wav";

/// The progress of a source whose length is not known.
constexpr const char* NoShare = "N/A";

/// Why the row of FileName failed when its task, stopped, did not answer (a share that stopped answering):
/// the engine left it to itself.
/// Why the row of FileName was given up: its own file, or the folder of the other file its task waited on
/// (an output's share), did not answer.
String NotAnsweringCause(const String& FileName, const String& WaitedOn) {
  if (WaitedOn.empty() || WaitedOn == FileName) return FileName + ": 文件没有响应，已放弃转换";
  return FileName + ": 文件夹没有响应：" + ExtractFileDir(WaitedOn) + "，已放弃转换";
}

/// The progress cell of a converting row whose file does not answer.
constexpr const char* NotAnsweringText = "没有响应";

/// Whether a row's progress cell Shown tells a task under way: it reported, and has not ended.
bool Converting(const String& Shown) { return !Shown.empty() && Shown != "100%" && Shown != FailedText; }

/// The share of Total done as a whole percentage with "%", unbounded above; NoShare without a total.
String PercentText(Int64 Current, Int64 Total) {
  return Total > 0 ? IntToStr(Current * 100 / Total) + "%" : String(NoShare);
}

}  // namespace

void TForm1::FFConverterProgress(TObject*, PProgressInfo AProgressInfo) {
  TListItem* Row = Batch.Routes.RowOf(AProgressInfo->TaskIndex, *lvFiles->Items(), JobSlots);
  if (!Row) return;
  TStrings* Cells = Row->SubItems();
  Cells->Put(JobCell::Progress, PercentText(AProgressInfo->CurrentDuration, AProgressInfo->TotalDuration));
  if (AProgressInfo->FPS > 0) Cells->Put(JobCell::Fps, IntToStr(AProgressInfo->FPS));
  // Whole seconds cut, as the source's time in the caption's row is: a 4.97 s clip reads 00:00:04 in both.
  Cells->Put(JobCell::ConvertedTime, SecToDate(int(AProgressInfo->CurrentDuration / 1000000)));
  Cells->Put(JobCell::ConvertedSize, SizeText(AProgressInfo->CurrentSize));
}

// The one end handler, also while the window closes: arrives on a thread of the engine's; everything is
// done on the user-interface thread, which keeps serving other hand-overs (further ends, the batch end)
// while a failed task's message box is open.
void TForm1::FFConverterTerminate(TObject*, const TTerminateInfo& ATerminateInfo) {
  Synchronize([this, &ATerminateInfo] {
    try {
      // Each run's end is its own batch's: the end of a run stopped before this batch began ends nothing.
      // The run's end of a closing window completes its close.
      if (ATerminateInfo.TaskIndex < 0) {
        if (!Batch.RunEnded()) return;
        if (Batch.Closing()) return Close();
        return EndBatch();
      }
      // Nothing of the batch shows while the window closes.
      if (Batch.Closing()) return;
      // A task's end starts the next task, which the engine does not pause by itself.
      if (Batch.State() == TBatchState::Paused) FFConverter->Pause();
      TListItem* Row = Batch.Routes.RowOf(ATerminateInfo.TaskIndex, *lvFiles->Items(), JobSlots);
      if (Row)
        ShowPublishedOutput(*Row->SubItems(), FWrittenOutputs, JobSlots.SlotOf(Row), ATerminateInfo.OutputFileName);
      if (ATerminateInfo.Exception) {
        // Told once, at the batch's end, with every row that failed: a box per task would stop the user at
        // each one of a batch that fails throughout, as on a full disk.
        const String FileName = Row ? Row->Caption() : String();
        Batch.Fail(TBatchPhase::Run, FileName,
                   ATerminateInfo.Abandoned ? NotAnsweringCause(FileName, ATerminateInfo.UnansweredPath) : ATerminateInfo.ExceptionMsg);
        if (Row) Row->SubItems()->Put(JobCell::Progress, FailedText);
        if (Batch.State() == TBatchState::Ended || Batch.State() == TBatchState::Idle) ShowFailures();
      } else if (ATerminateInfo.Finished && Row && Row->SubItems()->Strings(JobCell::Progress) != NoShare) {
        // A source of unknown length has no whole to reach: its row keeps the time converted, as it showed it.
        Row->SubItems()->Put(JobCell::Progress, "100%");
      }
    } catch (...) {
      Application->HandleException();
    }
  });
}

// A task stuck on a share reports nothing: without a word its row would keep its last percentage for as
// long as the share is away.
void TForm1::ShowBatchWaits(const std::set<String>& Paths) {
  const bool OutputHeld =
    std::ranges::any_of(Paths, [this](const String& Path) { return ExtractFileDir(Path) == FileOutPutPath; });
  String Folder;
  for (int i = 0; i < lvFiles->Items()->Count(); ++i) {
    TListItem* Row = lvFiles->Items()->Item(i);
    TStrings* Cells = Row->SubItems();
    const String Shown = Cells->Strings(JobCell::Progress);
    const int Slot = JobSlots.SlotOf(Row);
    const bool SourceHeld = Paths.contains(Row->Caption());
    const auto Before = FProgressBeforeWait.find(Slot);
    // A row whose source is held before its first report waits as much as one that reported: its task
    // reads the file. A row whose task is still made waiting alone is told by the build, and an output
    // folder held says nothing of rows whose tasks have not begun.
    const bool HeldBeforeReport = Shown.empty() && SourceHeld && !FRowWorks.contains(Slot);
    if ((Converting(Shown) && (SourceHeld || OutputHeld)) || HeldBeforeReport) {
      if (Before == FProgressBeforeWait.end()) FProgressBeforeWait[Slot] = Shown;
      Cells->Put(JobCell::Progress, NotAnsweringText);
      if (Folder.empty()) Folder = SourceHeld ? ExtractFileDir(Row->Caption()) : FileOutPutPath;
    } else if (Before != FProgressBeforeWait.end()) {
      // A report that came since shows already.
      if (Shown == NotAnsweringText) Cells->Put(JobCell::Progress, Before->second);
      FProgressBeforeWait.erase(Before);
    }
  }
  if (!Folder.empty()) {
    if (FCaptionBeforeWait.empty()) FCaptionBeforeWait = Caption();
    SetCaption(FCaptionBeforeWait + " - " + NotAnsweringFolderCause(Folder));
  } else if (!FCaptionBeforeWait.empty()) {
    SetCaption(std::exchange(FCaptionBeforeWait, String()));
  }
}

void TForm1::EndBatch() {
  FBatchWaits.reset();
  ShowBatchWaits({});
  ShowBatchCommands();
  // What the batch's threads read, decoded and encoded is freed by now; without this it stays resident.
  ReleaseFreeMemory();
  // The outputs' stamps are read aside: the output folder may be the very share whose stop ended the batch.
  // The next build's workers wait for them; nothing on this thread does.
  // Without a thread for them the outputs are nobody's: the next batch writes none of them over.
  try {
    TAsideWork([Stamps = FWrittenOutputs.BatchEnded()] {
      Stamps();
      return TAsideWork::TLastPart();
    });
  } catch (const std::system_error&) {
  }
  Button23->Click();
  ShowFailures();
  // A Stop ends the batch quietly: the user who stopped it asked for no power-off, folder or sound, and a
  // Start kept meanwhile begins at once; a close while the box was up does neither.
  if (Batch.RanToEnd()) RunAfterDoneAction();
  if (Batch.TakeKeptStart()) btnStart->Click();
}

void TForm1::RunAfterDoneAction() {
  // The choice in force now, also when it changed during the batch.
  if (Form5->skSkinCheckRadioBox1->Checked())
    Button20->Click();
  else if (Form5->skSkinCheckRadioBox2->Checked())
    Button25->Click();
  else if (Form5->skSkinCheckRadioBox4->Checked())
    Button29->Click();
}

// In the skinned box, which scrolls a text taller than the work area lets it grow: a batch that fails
// throughout (a full disk) still gives one box on the screen.
void TForm1::ShowFailures() {
  const std::vector<TFileCause> Failures = Batch.TakeFailures();
  if (Failures.empty() || Batch.Closing()) return;
  skSkinMessage1->MessageDlg2(FailedRowsText(Failures), Application->Title(), mtWarning, { mbOK }, 0);
}

// The power service needs no privilege; a refused power-off passes silently.
void TForm1::Button25Click(TObject*) {
  SetPrivilege(ShutdownPrivilege, true);
  if (!Services.Power->PowerOff().Started) SetPrivilege(ShutdownPrivilege, false);
}

void TForm1::Button29Click(TObject*) {
  const String Sound = ExePath() + CompletionSound;
  if (FileExists(Sound)) Services.Sound->PlaySound(Sound);
}

bool TForm1::SetPrivilege(const String&, bool) { return true; }
