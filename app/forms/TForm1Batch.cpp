// Starting, stopping, pausing and resuming a batch.
#include <memory>
#include <optional>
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
#include "platform/base/DeadUnfinishedFiles.h"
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
  if (Running)
    FFConverter->Stop();
  else if (FLongWork)
    FLongWork->Cancel();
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
};

void TForm1::button28Click(TObject*) {
  // The tasks follow the rows as they stand now; a row moved while the build goes on keeps its slot.
  TListItems* Rows = lvFiles->Items();
  auto Build = std::make_shared<TTaskBuild>();
  Build->Naming.Folder = FileOutPutPath;
  Build->Naming.Overwrite = Form5->skSkinCheckRadioBox3->Checked();
  for (int i = 0; i < Rows->Count(); ++i) Build->Slots.push_back(JobSlots.SlotOf(Rows->Item(i)));
  // The output folder comes first, on a thread of its own: a folder that does not answer holds up the build
  // alone, which a Stop or a close ends at once.
  const std::shared_ptr<TFolderFacts> Facts = TFolderFacts::Of(Build->Naming.Folder);
  Facts->Look(true);
  FAwaitedFolder = std::make_shared<TAwaitedFolder>();
  FFolderStep = std::make_unique<TAsideWork>(FolderStep(Facts, Build, InputFiles(*Rows)));
}

std::function<TAsideWork::TLastPart()> TForm1::FolderStep(std::shared_ptr<TFolderFacts> Facts,
                                                         std::shared_ptr<TTaskBuild> Build,
                                                         std::vector<String> Inputs) {
  return [this, Facts = std::move(Facts), Build = std::move(Build), Inputs = std::move(Inputs),
          Awaited = FAwaitedFolder] {
    // Made and checked before any row: one box names the folder and the cause, where each row would fail on
    // it alone.
    Awaited->Set(Build->Naming.Folder);
    const TFolderFacts::TFacts Found = Facts->Await();
    if (!Found.Refusal.empty()) {
      return TAsideWork::TLastPart([this, Refusal = Found.Refusal] {
        FFolderStep.reset();
        Batch.BuildRefused();
        ShowBatchCommands();
        TellSettings({}, Refusal);
      });
    }
    // The inputs' folders are asked first, each in turn, so that one whose share does not answer is known.
    for (const String& Input : Inputs) {
      Awaited->Set(ExtractFileDir(Input));
      TFolderFacts::Reach(ExtractFileDir(Input));
    }
    Awaited->Set("");
    // What a run that died (killed, crashed, the power cut) left half written goes before the next one starts.
    const String& Folder = Build->Naming.Folder;
    return TAsideWork::TLastPart([this, Build, Outputs = TBatchOutputs(Folder, Found.Names, Inputs),
                                  Lines = RemoveDeadUnfinishedFiles(Folder)] {
      FFolderStep.reset();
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
      return Row ? PrepareRowTask(Row, *Build) : TLongWork::TSlowPart();
    },
    [this, Build] { TasksBuilt(*Build); });
}

String TForm1::UnansweringFolder() const {
  return FFolderStep ? FAwaitedFolder->Beyond(TFolderFacts::Patience) : String();
}

void TForm1::FolderStepStopped() {
  const String Silent = UnansweringFolder();
  FFolderStep.reset();
  Batch.BuildStopped();
  EndBatch();
  if (Silent.empty()) return;
  if (Silent == FileOutPutPath) {
    TellSettings({}, "文件夹没有响应，已停止准备任务");
    return;
  }
  skSkinMessage1->MessageDlg2("源文件所在的文件夹没有响应：" + Silent + "\n已停止准备任务", "提示", mtWarning, { mbOK }, 0);
}

void TForm1::TasksBuilt(const TTaskBuild& Build) {
  const bool Stopped = FLongWork->Cancelled();
  FLongWork.reset();
  if (Stopped) {
    // Stopped while the tasks were being built: none runs. The inputs the engine opened stay with it, as
    // after any other stop, so the next Start reads none of the unchanged files again.
    FFConverter->ClearTasksKeepingInputs();
    Batch.BuildStopped();
    return EndBatch();
  }
  const bool Paused = Batch.Built();
  ShowBatchCommands();
  if (!Build.EngineReady) ReadyEngine(*FFConverter);
  FFConverter->Start(ChosenThreadCount());
  if (Paused) FFConverter->Pause();
  // What the settings file could not take since start-up is told once the batch runs.
  TellSettings({}, "");
}

TLongWork::TSlowPart TForm1::PrepareRowTask(TListItem* Row, TTaskBuild& Build) {
  const int Slot = JobSlots.SlotOf(Row);
  TInputOptions& Input = JobSlots.IO1.at(size_t(Slot));
  TOutputOptions& Output = JobSlots.OO1.at(size_t(Slot));
  Input.FileName = Row->Caption();
  ApplyJobCells(*Row->SubItems(), Output);

  constexpr const char* Refused = "***Cannot do convert, error: ";
  const String OutputFile = RowOutputFile(Row, Build);
  if (const String Why = WhyOutputNameUnusable(OutputFile); !Why.empty()) return FailRowTask(Slot, Refused, Why);
  // A format change keeps a row's base name, so two rows can come to name one output; two jobs never write
  // one file: with overwriting on, the later row fails like a refused output. Whatever the overwrite
  // choice, no output replaces a file the list converts, its own row's included.
  if (const String Why = Build.Outputs->Claim(OutputFile); !Why.empty()) return FailRowTask(Slot, Refused, Why);
  // The finished file takes its name only when complete, and then replaces what the row may replace.
  Output.Publishing.Replace = Build.Naming.Overwrite;
  Output.Publishing.Replaceable = FWrittenOutputs.OwnStamp(Slot, OutputFile);
  Output.Publishing.Group = Build.Publishers;
  Output.Publishing.Member = Build.Publishers->Join(OutputFile);
  // The engine opens the input and the output on the worker, from copies: the slot takes them back after.
  return [this, Slot, OutputFile, InputCopy = Input, OutputCopy = Output]() mutable -> TLongWork::TFinish {
    const int Task = FFConverter->AddTask(InputCopy.FileName, &InputCopy);
    String Logged = "***File open error: ", Error;
    if (Task < 0) {
      Error = FFConverter->LastErrMsg();
    } else if (!FFConverter->SetOutputFile(Task, OutputFile, &OutputCopy)) {
      Logged = Refused;
      Error = FFConverter->LastErrMsg();
      FFConverter->RemoveTask(Task);
    }
    return [this, Slot, OutputFile, InputCopy, OutputCopy, Logged, Error] {
      JobSlots.IO1.at(size_t(Slot)) = InputCopy;
      JobSlots.OO1.at(size_t(Slot)) = OutputCopy;
      if (!Error.empty()) {
        FailRowTask(Slot, Logged, Error);
        return;
      }
      FWrittenOutputs.Writing(Slot, OutputFile);
      Batch.Routes.Add(JobSlots, Slot);
    };
  };
}

TLongWork::TSlowPart TForm1::FailRowTask(int Slot, const String& Logged, const String& Cause) {
  if (TListItem* Row = RowTiedTo(*lvFiles->Items(), JobSlots, Slot)) {
    Row->SubItems()->Put(JobCell::Progress, FailedText);
    Batch.Fail(TBatchPhase::Start, Row->Caption(), Cause);
  }
  LogBetweenEmptyLines(Logged + Cause);
  return {};
}

String TForm1::RowOutputFile(TListItem* Row, const TTaskBuild& Build) {
  const String Shown = Row->SubItems()->Strings(JobCell::OutputFile);
  // A name the folder refuses (a memory card's ":" or "?", bytes that are no UTF-8) is written as one it
  // takes, which the row shows.
  const String Name = Build.Naming.Names.Accepted(Shown);
  if (Name != Shown) {
    LogBetweenEmptyLines("***The output folder does not take the name " + Shown + ", written as " + Name);
    Row->SubItems()->Put(JobCell::OutputFile, Name);
  }
  const String OutputFile = Build.Naming.Folder + "/" + Name;
  if (Build.Naming.Overwrite) return OutputFile;
  // Taken are the outputs of the rows built before and the names the other rows show, but a later row
  // showing this row's own name gives way to it when its turn comes. Of the files on disk only the row's
  // own output of an earlier batch of the list may be written over.
  TOutputNaming Naming = Build.Naming;
  Naming.HeldByJob = [&](const String& Candidate) {
    return Build.Outputs->Holds(Candidate) ||
           (!Naming.Names.Same(Candidate, Name) && HeldByRow(*lvFiles, Candidate, Row, Naming.Names));
  };
  const int Slot = JobSlots.SlotOf(Row);
  Naming.Replaceable = [&](const String& FileName) { return FWrittenOutputs.IsOwn(Slot, FileName); };
  const String Free = AutoRenameOutputFile(OutputFile, Naming);
  Row->SubItems()->Put(JobCell::OutputFile, ExtractFileName(Free));
  return Free;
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
