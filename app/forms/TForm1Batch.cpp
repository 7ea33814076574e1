// Starting, stopping, pausing and resuming a batch.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/catalogue/OutputNaming.h"
#include "app/engine/IFFConverter.h"
#include "app/forms/TForm1.h"
#include "app/forms/TAwaitedFolder.h"
#include "app/forms/TFolderFacts.h"
#include "app/forms/TForm5.h"
#include "app/forms/TMainCatalogue.h"
#include "app/jobs/BatchOutputs.h"
#include "app/jobs/JobCellRules.h"
#include "app/jobs/JobTexts.h"
#include "platform/base/BriefWait.h"
#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TEdit.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/dialogs/TskSkinMessage.h"

namespace {

/// The row among Rows tied to slot Slot; null when none is.
TListItem* RowTiedTo(TListItems& Rows, const TJobSlots& Slots, int Slot) {
  for (int i = 0; i < Rows.Count(); ++i)
    if (Slots.SlotOf(Rows.Item(i)) == Slot) return Rows.Item(i);
  return nullptr;
}

/// The input files of Rows.
std::vector<String> InputFiles(TListItems& Rows) {
  std::vector<String> Inputs;
  for (int i = 0; i < Rows.Count(); ++i) Inputs.push_back(Rows.Item(i)->Caption());
  return Inputs;
}

/// The options dialog's thread-count text as a number of simultaneous tasks; 1 when it is not a number.
int ChosenThreadCount() { return StrToIntDef(Form5->skSkinComboBox2->Text(), 1); }

/// The settings group: the six preset combos, the category combo (repainted at once), the format combo
/// and the output folder's browse button, in this order.
void EnableSettings(TForm1& Form, bool Enabled) {
  for (TControl* Combo : { Form.skSkinComboBox1, Form.skSkinComboBox2, Form.skSkinComboBox3, Form.skSkinComboBox4,
                           Form.skSkinComboBox9, Form.skSkinComboBox10 })
    Combo->SetEnabled(Enabled);
  Form.skSkinOfficeComboBox2->SetEnabled(Enabled);
  Form.skSkinOfficeComboBox2->Repaint();
  Form.skSkinOfficeComboBox1->SetEnabled(Enabled);
  Form.skSkinButton5->SetEnabled(Enabled);
}

/// Readies Engine for a batch's new tasks: the options dialog's priority, and a task list emptied of the
/// last batch's. Run from a step's first part, on the user-interface thread while the build's worker waits:
/// the engine's wait for its old tasks serves hand-overs, and must not serve the build's own.
void ReadyEngine(IFFConverter& Engine) {
  // The radios are tested in this order and the last one on wins; none on keeps the engine's priority.
  for (auto [Radio, Priority] : { std::pair { Form5->skSkinCheckRadioBox9, tpIdle },
                                  std::pair { Form5->skSkinCheckRadioBox10, tpLowest },
                                  std::pair { Form5->skSkinCheckRadioBox11, tpLower },
                                  std::pair { Form5->skSkinCheckRadioBox12, tpNormal } })
    if (Radio->Checked()) Engine.SetThreadPriority(Priority);
  // The files were read when they were added: the engine keeps what it read for the new tasks.
  Engine.ClearTasksKeepingInputs();
}

}  // namespace

void TForm1::skSkinButton2Click(TObject*) { btnStart->Click(); }
void TForm1::skSkinButton10Click(TObject*) { btnStop->Click(); }

void TForm1::skSkinButton11Click(TObject*) {
  btnPause->Click();
  skSkinButton11->SetVisible(false);
  skSkinButton12->SetVisible(true);
}

void TForm1::skSkinButton12Click(TObject*) {
  btnResume->Click();
  skSkinButton11->SetVisible(true);
  skSkinButton12->SetVisible(false);
}

void TForm1::btnStartClick(TObject*) {
  // A Start while a stopped batch waits for its end is carried out once that end was handled; an add under
  // way keeps the list until it has ended.
  if (Batch.Closing() || (LongWorkRunning() && Batch.State() == TBatchState::Idle)) return;
  if (!Batch.Begin()) return;
  // A name being edited is committed first, or dropped when it cannot be: the rows are locked from now on.
  if (FRenameSlot >= 0) edtExit(edt);
  if (FRenameSlot >= 0) CloseRenameEditor();
  skSkinMenuSpeedButton1->RefreshButton();
  ShowBatchCommands();
  // Every batch starts with the pause button in front, also after a batch paused and then stopped.
  skSkinButton11->SetVisible(true);
  skSkinButton12->SetVisible(false);
  button28->Click();
  Button22->Click();
}

void TForm1::btnStopClick(TObject*) {
  // The engine is told and the batch ends when its end comes; a build stops after the row it is making.
  const bool Running = Batch.Stop();
  ShowBatchCommands();
  Button23->Click();
  if (Running) {
    // Rows still waiting alone are given up with the run, and their folders named once the engine was told.
    const std::vector<String> Silent = GiveUpWaitingRows();
    FFConverter->Stop();
    for (const String& Folder : Silent) TellUnansweringFolder(Folder, "已停止准备任务");
  } else if (FLongWork)
    StopRowSteps();
  else if (FFolderStep)
    FolderStepStopped();
}

void TForm1::btnPauseClick(TObject*) {
  const bool Tell = Batch.Pause();
  ShowBatchCommands();
  if (Tell) FFConverter->Pause();
}

void TForm1::btnResumeClick(TObject*) {
  const bool Tell = Batch.Resume();
  ShowBatchCommands();
  if (Tell) FFConverter->Resume();
}

struct TForm1::TTaskBuild {
  /// The output folder in force, its name rules (once the folder's step found them) and the overwrite
  /// choice.
  TOutputNaming Naming;
  /// The output files of the rows built so far, failed ones included, against the rows' input files as
  /// they were on disk when the build began; none until the folder's step found the folder usable.
  std::optional<TBatchOutputs> Outputs;
  /// The rows' publishing of their outputs, so that no row's result replaces another's; none until the
  /// folder's step found the folder usable.
  std::shared_ptr<TPublishingGroup> Publishers;
  /// The slots of the rows, in the order of the rows when the build began.
  std::vector<int> Slots;
  /// The engine was readied for the tasks (ReadyEngine), before the first row's.
  bool EngineReady { false };
  /// Guards the names claimed in Outputs: the makes of rows left waiting may come back while others are
  /// made. Never held across a call to the file system.
  mutable std::mutex NamingLock;
  /// The folders named in a box as not answering during this batch, each told once.
  std::set<String> Told;
};

struct TForm1::TRowMade {
  std::mutex Lock;
  std::condition_variable Came;
  /// The make's outcome, once it came while the build's worker still waited for it.
  TRowTake Take;
  bool Made { false };
  /// The build's worker went on without the row: the outcome comes through the make's own last part.
  bool Left { false };
  /// When the build was stopped: its worker waits for the row a bound longer, no more.
  std::optional<std::chrono::steady_clock::time_point> StoppedAt;
  /// The folder the make waits on, the output folder's, then the input's: its thread's calls to the file
  /// system tell whether it is stuck.
  std::shared_ptr<TAwaitedFolder> Awaited { std::make_shared<TAwaitedFolder>() };

  /// On the build's worker: waits for the make until it came (true), or until it has waited in one call to
  /// the file system for StuckFileCallBound (a share that stopped answering), or StuckFileCallBound after the
  /// build was stopped, or not at all with AtOnce: the row is then left to wait alone (false). A share that
  /// answers, however slowly, is waited for.
  bool Await(bool AtOnce) {
    using TClock = std::chrono::steady_clock;
    std::unique_lock Guard(Lock);
    for (;;) {
      if (Made) return true;
      std::optional<std::chrono::milliseconds> Waited;
      if (const std::optional<TFileWait> Held = Awaited->Held()) Waited = Held->Waited;
      const TClock::time_point Now = TClock::now();
      const bool GivenUp = StoppedAt && Now - *StoppedAt >= StuckFileCallBound;
      if (AtOnce || GivenUp || (Waited && *Waited >= StuckFileCallBound)) {
        Left = true;
        return false;
      }
      // A call beginning after this look cannot have waited the bound before the next look.
      TClock::time_point Next = Now + (Waited ? StuckFileCallBound - *Waited : StuckFileCallBound);
      if (StoppedAt) Next = std::min(Next, *StoppedAt + StuckFileCallBound);
      Came.wait_until(Guard, Next);
    }
  }
};

void TForm1::button28Click(TObject*) {
  // The tasks follow the rows as they stand now; a row moved while the build goes on keeps its slot.
  TListItems* Rows = lvFiles->Items();
  auto Build = std::make_shared<TTaskBuild>();
  Build->Naming.Folder = FileOutPutPath;
  Build->Naming.Overwrite = Form5->skSkinCheckRadioBox3->Checked();
  for (int i = 0; i < Rows->Count(); ++i) Build->Slots.push_back(JobSlots.SlotOf(Rows->Item(i)));
  // The inputs of a folder a given-up row still waits on are not read again: their rows fail at once.
  std::vector<String> Inputs;
  for (const String& Input : InputFiles(*Rows))
    if (GivenUpFolder({ ExtractFileDir(Input) }).empty()) Inputs.push_back(Input);
  // The output folder comes first, on a thread of its own: a folder that does not answer holds up the build
  // alone, which a Stop or a close ends at once.
  const std::shared_ptr<TFolderFacts> Facts = TFolderFacts::Of(Build->Naming.Folder);
  Facts->Look(true);
  FAwaitedFolder = std::make_shared<TAwaitedFolder>();
  FFolderStep = std::make_unique<TAsideWork>(FolderStep(Facts, Build, std::move(Inputs)));
  FFolderWatch = std::make_unique<TAsideWork>(FolderStepWatch());
}

std::function<TAsideWork::TLastPart()> TForm1::FolderStepWatch() {
  return [this, Awaited = FAwaitedFolder] {
    const String Silent = Awaited->Silent(StuckFileCallBound);
    return TAsideWork::TLastPart([this, Awaited, Silent] {
      FFolderWatch.reset();
      // A step that ended, or that 停止 or a close gave up, meanwhile has nothing to tell.
      if (Silent.empty() || !FFolderStep || FAwaitedFolder != Awaited) return;
      TellUnansweringFolder(Silent, "正在等待它响应，按停止可放弃准备任务");
    });
  };
}

std::function<TAsideWork::TLastPart()> TForm1::FolderStep(std::shared_ptr<TFolderFacts> Facts,
                                                         std::shared_ptr<TTaskBuild> Build,
                                                         std::vector<String> Inputs) {
  return [this, Facts = std::move(Facts), Build = std::move(Build), Inputs = std::move(Inputs),
          Awaited = FAwaitedFolder] {
    // Made and checked before any row: one box names the folder and the cause, where each row would fail on
    // it alone.
    Awaited->Set(Build->Naming.Folder);
    const TFolderFacts::TFacts Found = [&] {
      // The step waits in the file system as the look it waits for does.
      const TFileCall Waiting(Build->Naming.Folder);
      return Facts->Await();
    }();
    if (!Found.Refusal.empty()) {
      Awaited->Done();
      return TAsideWork::TLastPart([this, Refusal = Found.Refusal] {
        FFolderStep.reset();
        FFolderWatch.reset();
        Batch.BuildRefused();
        ShowBatchCommands();
        TellSettings({}, Refusal);
      });
    }
    // An input folder that does not answer holds only its own rows, in their own makes: it is given a bound
    // here, and named by the rows that wait on it.
    Awaited->Answered();
    const String& Folder = Build->Naming.Folder;
    TBatchOutputs Outputs(Folder, Found.Names, Inputs);
    // What a run that died (killed, crashed, the power cut) left half written goes before the next one starts.
    Awaited->Set(Folder);
    auto Lines = RemoveDeadUnfinishedFiles(Folder);
    Awaited->Done();
    return TAsideWork::TLastPart([this, Build, Outputs = std::move(Outputs), Lines = std::move(Lines),
                                  DiskRoot = Found.DiskRoot] {
      FFolderStep.reset();
      FFolderWatch.reset();
      RecordFolderDisk(okOutPath, Build->Naming.Folder, DiskRoot);
      for (const String& Line : Lines) LogBetweenEmptyLines("***" + Line);
      Build->Naming.Names = Outputs.Names();
      Build->Outputs.emplace(Outputs);
      Build->Publishers = std::make_shared<TPublishingGroup>(Outputs.Names());
      BuildRowTasks(Build);
    });
  };
}

void TForm1::BuildRowTasks(const std::shared_ptr<TTaskBuild>& Build) {
  FLongWork = std::make_unique<TLongWork>(
    *this, "准备任务", int(Build->Slots.size()),
    [this, Build](int Step) -> TLongWork::TSlowPart {
      if (!std::exchange(Build->EngineReady, true)) ReadyEngine(*FFConverter);
      TListItem* Row = RowTiedTo(*lvFiles->Items(), JobSlots, Build->Slots[size_t(Step)]);
      return Row ? PrepareRowTask(Row, Build) : TLongWork::TSlowPart();
    },
    [this, Build] { TasksBuilt(*Build); });
}

String TForm1::UnansweringFolder() const {
  if (FFolderStep) return FAwaitedFolder->Beyond(BriefWaitBound);
  for (const auto& [Slot, Work] : FRowWorks)
    if (const String Folder = Work.Made->Awaited->Beyond(BriefWaitBound); !Folder.empty()) return Folder;
  return "";
}

void TForm1::StopRowSteps() {
  FLongWork->Cancel();
  for (auto& [Slot, Work] : FRowWorks) {
    std::lock_guard Guard(Work.Made->Lock);
    Work.Made->StoppedAt = std::chrono::steady_clock::now();
    Work.Made->Came.notify_all();
  }
}

void TForm1::EndStoppedBuild() {
  // None of the tasks made runs. The inputs the engine opened stay with it, as after any other stop, so the
  // next Start reads none of the unchanged files again.
  FFConverter->ClearTasksKeepingInputs();
  Batch.BuildStopped();
  const std::vector<String> Silent = GiveUpWaitingRows();
  EndBatch();
  for (const String& Folder : Silent) TellUnansweringFolder(Folder, "已停止准备任务");
}

std::vector<String> TForm1::GiveUpWaitingRows() {
  std::vector<String> Folders;
  for (auto& [Slot, Work] : std::exchange(FRowWorks, {})) {
    const String Folder = Work.Made->Awaited->Beyond(std::chrono::milliseconds(0));
    if (Folder.empty()) continue;
    FGivenUpRows.push_back(Work.Made->Awaited);
    if (std::ranges::find(Folders, Folder) == Folders.end()) Folders.push_back(Folder);
  }
  return Folders;
}

String TForm1::GivenUpFolder(const std::vector<String>& Folders) {
  std::erase_if(FGivenUpRows, [](const auto& Awaited) { return Awaited->Named().empty(); });
  for (const auto& Awaited : FGivenUpRows) {
    const String Folder = Awaited->Beyond(std::chrono::milliseconds(0));
    if (std::ranges::find(Folders, Folder) != Folders.end()) return Folder;
  }
  return "";
}

String TForm1::NotAnsweringFolderCause(const String& Folder) const {
  return (Folder == FileOutPutPath ? "输出文件夹没有响应：" : "源文件所在的文件夹没有响应：") + Folder;
}

void TForm1::FolderStepStopped() {
  const String Silent = UnansweringFolder();
  FFolderStep.reset();
  FFolderWatch.reset();
  Batch.BuildStopped();
  EndBatch();
  if (!Silent.empty()) TellUnansweringFolder(Silent, "已停止准备任务");
}

void TForm1::TellUnansweringFolder(const String& Folder, const String& Outcome) {
  if (Folder == FileOutPutPath) {
    TellSettings({}, "文件夹没有响应，" + Outcome);
    return;
  }
  skSkinMessage1->MessageDlg2("源文件所在的文件夹没有响应：" + Folder + "\n" + Outcome, "提示", mtWarning, { mbOK }, 0);
}

void TForm1::TasksBuilt(const TTaskBuild& Build) {
  const bool Stopped = FLongWork->Cancelled();
  FLongWork.reset();
  if (Stopped) return EndStoppedBuild();
  const bool Paused = Batch.Built();
  ShowBatchCommands();
  if (!Build.EngineReady) ReadyEngine(*FFConverter);
  // Watched from before the start: a run that ends at once ends the watch too.
  FBatchWaits = std::make_unique<TFileWaitWatch>([this](const std::set<String>& Paths) { ShowBatchWaits(Paths); });
  FFConverter->Start(ChosenThreadCount());
  if (Paused) FFConverter->Pause();
  // What the settings file could not take since start-up is told once the batch runs.
  TellSettings({}, "");
}

/// What the window shows of a row's output, for the build's worker, which names the output and checks it
/// against the disk.
struct TForm1::TRowOutput {
  int Slot { -1 };
  /// The output name the row shows.
  String Shown;
  /// The output names the other rows show.
  std::vector<String> OtherRows;
  /// What the row's job wrote in an earlier batch of the list.
  std::optional<TWrittenOutputs::TOwn> Own;
};

TLongWork::TSlowPart TForm1::PrepareRowTask(TListItem* Row, const std::shared_ptr<TTaskBuild>& Build) {
  const int Slot = JobSlots.SlotOf(Row);
  TInputOptions& Input = JobSlots.IO1.at(size_t(Slot));
  TOutputOptions& Output = JobSlots.OO1.at(size_t(Slot));
  Input.FileName = Row->Caption();
  ApplyJobCells(*Row->SubItems(), Output);
  const std::vector<String> Folders { Build->Naming.Folder, ExtractFileDir(Input.FileName) };
  // A folder a row given up earlier still waits on is not waited on again: the row fails at once.
  if (const String Silent = GivenUpFolder(Folders); !Silent.empty())
    return [this, Slot, Cause = NotAnsweringFolderCause(Silent)] {
      return TLongWork::TFinish([this, Slot, Cause] { FailRowTask(Slot, "***File open error: ", Cause); });
    };
  // A folder a row of this batch waits on alone holds this row alone too, from the start.
  const bool AtOnce = std::ranges::any_of(FRowWorks, [&](const auto& Other) {
    const String Folder = Other.second.Made->Awaited->Beyond(std::chrono::milliseconds(0));
    return !Folder.empty() && std::ranges::find(Folders, Folder) != Folders.end();
  });
  TRowOutput Named { .Slot = Slot,
                     .Shown = Row->SubItems()->Strings(JobCell::OutputFile),
                     .OtherRows = RowOutputNames(*lvFiles, Row),
                     .Own = FWrittenOutputs.Own(Slot) };
  // The output folder may stop answering after its step, and a source's share at any time: the name is
  // looked at against the disk, and the engine opens the input and the output, on a thread of the row's
  // own, from copies; the slot takes them back after.
  auto Made = std::make_shared<TRowMade>();
  TRowWork& Work = FRowWorks[Slot];
  Work.Made = Made;
  Work.Make = std::make_unique<TAsideWork>(RowMake(Build, Made, Slot, std::move(Named), Input, Output));
  return [this, Build, Made, Slot, AtOnce] {
    if (Made->Await(AtOnce)) return TLongWork::TFinish([this, Slot, Take = Made->Take] { TakeRowTask(Slot, Take); });
    return TLongWork::TFinish([this, Build, Slot] { RowLeftWaiting(Slot, *Build); });
  };
}

std::function<TAsideWork::TLastPart()> TForm1::RowMake(std::shared_ptr<TTaskBuild> Build,
                                                      std::shared_ptr<TRowMade> Made, int Slot, TRowOutput Named,
                                                      TInputOptions Input, TOutputOptions Output) {
  return [this, Build = std::move(Build), Made = std::move(Made), Slot, Named = std::move(Named), Input, Output] {
    TRowTake Take = MakeRowTask(*Build, Named, Input, Output, *Made->Awaited);
    std::lock_guard Guard(Made->Lock);
    if (!Made->Left) {
      Made->Take = std::move(Take);
      Made->Made = true;
      Made->Came.notify_all();
      return TAsideWork::TLastPart();
    }
    return TAsideWork::TLastPart([this, Slot, Take = std::move(Take)] { TakeRowTask(Slot, Take); });
  };
}

void TForm1::TakeRowTask(int Slot, const TRowTake& Take) {
  const auto Found = FRowWorks.find(Slot);
  // A row given up meanwhile (a Stop, its bound) takes nothing in.
  if (Found == FRowWorks.end()) return;
  const bool Owed = Found->second.Owed;
  FRowWorks.erase(Found);
  Take(Owed);
}

void TForm1::RowLeftWaiting(int Slot, TTaskBuild& Build) {
  const auto Found = FRowWorks.find(Slot);
  // Its task came meanwhile, or a stopped build gives it up at its end.
  if (Found == FRowWorks.end() || FLongWork->Cancelled()) return;
  TRowWork& Work = Found->second;
  Work.Owed = true;
  FFConverter->OweTask();
  Work.Watch = std::make_unique<TAsideWork>(SilentRowWatch(Slot, Work.Made->Awaited));
  const String Folder = Work.Made->Awaited->Beyond(std::chrono::milliseconds(0));
  if (!Folder.empty() && Build.Told.insert(Folder).second)
    TellUnansweringFolder(Folder, "正在等待它响应，按停止可放弃准备任务");
}

std::function<TAsideWork::TLastPart()> TForm1::SilentRowWatch(int Slot, std::shared_ptr<TAwaitedFolder> Awaited) {
  return [this, Slot, Awaited = std::move(Awaited)] {
    const String Silent = Awaited->Silent(StuckFileCallBound, std::chrono::steady_clock::now() + SilentRowBound);
    return TAsideWork::TLastPart([this, Slot, Awaited, Silent] {
      const auto Found = FRowWorks.find(Slot);
      // A row whose task came meanwhile goes its way.
      if (Silent.empty() || Found == FRowWorks.end() || Found->second.Made->Awaited != Awaited) return;
      const bool Owed = Found->second.Owed;
      FGivenUpRows.push_back(Awaited);
      FRowWorks.erase(Found);
      FailRowTask(Slot, "***File open error: ", NotAnsweringFolderCause(Silent));
      if (Owed) FFConverter->ForgoTask();
    });
  };
}

TForm1::TRowTake TForm1::MakeRowTask(TTaskBuild& Build, const TRowOutput& Row, TInputOptions Input,
                                     TOutputOptions Output, TAwaitedFolder& Awaited) {
  // The output folder is looked at first, then the input opened: a share that stops answering holds the
  // row's make on the one named, which a Stop gives up.
  Awaited.Set(Build.Naming.Folder);
  String Logged = "***Cannot do convert, error: ";
  std::optional<TFileStamp> Before;
  const String Accepted = Build.Naming.Names.Accepted(Row.Shown);
  String OutputFile, Error;
  // The disk is asked holding no lock, so that a row whose name waits on a share that stopped answering
  // holds no other row's naming: the name found free is claimed under the lock, and one another row claimed
  // meanwhile gives way to the next free name.
  for (;;) {
    OutputFile = RowOutputFile(Build, Row, Accepted);
    // A format change keeps a row's base name, so two rows can come to name one output; two jobs never write
    // one file: with overwriting on, the later row fails like a refused output. Whatever the overwrite
    // choice, no output replaces a file the list converts, its own row's included.
    Error = WhyOutputNameUnusable(OutputFile);
    if (!Error.empty()) break;
    const String Replacing = Build.Outputs->Replacing(OutputFile);
    std::lock_guard Naming(Build.NamingLock);
    if (!Build.Naming.Overwrite && Build.Outputs->Holds(ExtractFileName(OutputFile))) continue;
    Error = Build.Outputs->Claim(OutputFile, Replacing);
    break;
  }
  if (Error.empty()) {
    // The finished file takes its name only when complete, and then replaces what the row may replace.
    Output.Publishing.Replace = Build.Naming.Overwrite;
    Output.Publishing.Replaceable = Row.Own ? Row.Own->StampOf(OutputFile) : std::nullopt;
    Output.Publishing.Group = Build.Publishers;
    Output.Publishing.Member = Build.Publishers->Join(OutputFile);
    Before = TFileStamp::Of(OutputFile);
  }
  TPreparedTask Prepared;
  if (Error.empty()) {
    // The task is made off the engine's list: only the take, which a row given up never runs, puts it in,
    // and one left out is freed on a thread of its own.
    Awaited.Set(ExtractFileDir(Input.FileName));
    Prepared = FFConverter->PrepareTask(Input.FileName, &Input, OutputFile, &Output);
    if (!Prepared.InputError.empty()) Logged = "***File open error: ";
    Error = Prepared.InputError.empty() ? Prepared.OutputError : Prepared.InputError;
  }
  Awaited.Done();
  return [this, Slot = Row.Slot, Shown = Row.Shown, Accepted, OutputFile, Input, Output, Logged, Error, Before,
          Prepared = std::make_shared<TPreparedTask>(std::move(Prepared))](bool Owed) {
    JobSlots.IO1.at(size_t(Slot)) = Input;
    JobSlots.OO1.at(size_t(Slot)) = Output;
    // A name the folder refuses (a memory card's ":" or "?", bytes that are no UTF-8) is written as one it
    // takes, and a taken name gives way to a free one: the row shows the name written.
    if (Accepted != Shown)
      LogBetweenEmptyLines("***The output folder does not take the name " + Shown + ", written as " + Accepted);
    if (TListItem* Row = RowTiedTo(*lvFiles->Items(), JobSlots, Slot))
      if (ExtractFileName(OutputFile) != Shown) Row->SubItems()->Put(JobCell::OutputFile, ExtractFileName(OutputFile));
    if (!Error.empty()) {
      FailRowTask(Slot, Logged, Error);
      if (Owed) FFConverter->ForgoTask();
      return;
    }
    // A task owed joins the run, under way or to come; the others go into the list the run starts with.
    const int Index = Owed ? FFConverter->JoinRun(std::move(*Prepared)) : FFConverter->InsertTask(std::move(*Prepared));
    if (Index < 0) return;
    FWrittenOutputs.Writing(Slot, OutputFile, Before, Output.Publishing.Replaceable.has_value());
    Batch.Routes.Add(JobSlots, Slot);
    // A task that joins a paused run starts unpaused, as one a task's end starts does.
    if (Owed && Batch.State() == TBatchState::Paused) FFConverter->Pause();
  };
}

void TForm1::FailRowTask(int Slot, const String& Logged, const String& Cause) {
  if (TListItem* Row = RowTiedTo(*lvFiles->Items(), JobSlots, Slot)) {
    Row->SubItems()->Put(JobCell::Progress, FailedText);
    Batch.Fail(TBatchPhase::Start, Row->Caption(), Cause);
  }
  LogBetweenEmptyLines(Logged + Cause);
}

String TForm1::RowOutputFile(const TTaskBuild& Build, const TRowOutput& Row, const String& Name) {
  const String OutputFile = Build.Naming.Folder + "/" + Name;
  if (Build.Naming.Overwrite) return OutputFile;
  // Taken are the outputs of the rows built before and the names the other rows show, but a later row
  // showing this row's own name gives way to it when its turn comes. Of the files on disk only the row's
  // own output of an earlier batch of the list may be written over.
  TOutputNaming Naming = Build.Naming;
  Naming.HeldByJob = [&](const String& Candidate) {
    const bool Claimed = [&] {
      std::lock_guard Guard(Build.NamingLock);
      return Build.Outputs->Holds(Candidate);
    }();
    return Claimed ||
           (!Naming.Names.Same(Candidate, Name) &&
            NameAmong(Row.OtherRows, Candidate, Naming.Names));
  };
  Naming.Replaceable = [&](const String& FileName) { return Row.Own && Row.Own->StampOf(FileName).has_value(); };
  return AutoRenameOutputFile(OutputFile, Naming);
}

void TForm1::Button22Click(TObject*) { EnableSettings(*this, false); }

void TForm1::LockForAdd(bool Locked) {
  SetAddCommands(!Locked);
  SetJobCommands(!Locked && lvFiles->Items()->Count() > 0);
  EnableSettings(*this, !Locked);
  skSkinButton24->SetEnabled(!Locked);
  lvFiles->SetEnabled(!Locked);
}
void TForm1::Button23Click(TObject*) { EnableSettings(*this, true); }

void TForm1::ShowBatchCommands() {
  struct TFaces {
    TBatchCommand Command;
    TButton* Hidden;
    TskSkinButton* Visible;
    TMenuItem* Item;
  };
  const TFaces Groups[] = {
    { TBatchCommand::Remove, btnRemove, skSkinButton7, N13 }, { TBatchCommand::Rename, nullptr, skSkinButton21, N26 },
    { TBatchCommand::Clear, btnClear, skSkinButton8, N14 },   { TBatchCommand::Start, btnStart, nullptr, N7 },
    { TBatchCommand::StartButton, nullptr, skSkinButton2, nullptr },
    { TBatchCommand::Stop, btnStop, skSkinButton10, N8 },     { TBatchCommand::Pause, btnPause, skSkinButton11, N10 },
    { TBatchCommand::Resume, btnResume, skSkinButton12, N11 },
  };
  const bool HasRows = lvFiles->Items()->Count() > 0;
  SetAddCommands(Batch.Offers(TBatchCommand::Add, HasRows));
  for (const TFaces& Faces : Groups) {
    const bool Enabled = Batch.Offers(Faces.Command, HasRows);
    if (Faces.Hidden) Faces.Hidden->SetEnabled(Enabled);
    // Refreshed first, so that a button switched shows no hover or pressed look.
    if (Faces.Visible && Faces.Visible->Enabled() != Enabled) {
      Faces.Visible->RefreshButton();
      Faces.Visible->SetEnabled(Enabled);
    }
    if (Faces.Item) Faces.Item->SetEnabled(Enabled);
  }
  EnableSettings(*this, Batch.Offers(TBatchCommand::Settings, HasRows));
}
