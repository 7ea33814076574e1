// Starting, stopping, pausing and resuming a batch.
#include <set>
#include <utility>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/catalogue/OutputNaming.h"
#include "app/engine/IFFConverter.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm5.h"
#include "app/forms/TLongWork.h"
#include "app/forms/TMainCatalogue.h"
#include "app/jobs/JobCellRules.h"
#include "app/jobs/JobTexts.h"
#include "platform/base/FileStamp.h"
#include "platform/base/FileUtils.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TButton.h"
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

/// The input files of Rows as they are on disk now, each with its name; a missing one is left out.
std::vector<std::pair<TFileStamp, String>> InputsOnDisk(TListItems& Rows) {
  std::vector<std::pair<TFileStamp, String>> Inputs;
  for (int i = 0; i < Rows.Count(); ++i)
    if (const std::optional<TFileStamp> Stamp = TFileStamp::Of(Rows.Item(i)->Caption()))
      Inputs.emplace_back(*Stamp, Rows.Item(i)->Caption());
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
  // The visible Start comes back with a Stop while the tasks are still being built.
  if (FBuilding) return;
  FBatchEnded = false;
  // The radios are tested in this order and the last one on wins; none on keeps the engine's priority.
  for (auto [Radio, Priority] : { std::pair { Form5->skSkinCheckRadioBox9, tpIdle },
                                  std::pair { Form5->skSkinCheckRadioBox10, tpLowest },
                                  std::pair { Form5->skSkinCheckRadioBox11, tpLower },
                                  std::pair { Form5->skSkinCheckRadioBox12, tpNormal } })
    if (Radio->Checked()) FFConverter->SetThreadPriority(Priority);
  // The batch's commands first: a long list is built while the window answers, Stop included. The
  // settings step itself follows the build, in its place among the steps.
  skSkinMenuSpeedButton1->RefreshButton();
  SetAddCommands(false);
  EnableSettings(*this, false);
  for (TCommandGroup Group : { TCommandGroup::Remove, TCommandGroup::Rename, TCommandGroup::Clear, TCommandGroup::Start })
    EnableCommand(Group, false);
  EnableCommand(TCommandGroup::Stop, true);
  EnableCommand(TCommandGroup::Pause, true);
  EnableCommand(TCommandGroup::Resume, false);
  // A batch paused and then stopped left the resume button in front: every batch starts with pause shown.
  skSkinButton11->SetVisible(true);
  skSkinButton12->SetVisible(false);
  FStartFailures.clear();
  button28->Click();
  Button22->Click();
  if (FClosing) return;
  // Stopped while the tasks were being built: none runs, and the batch ends as a stopped one does. The
  // inputs the engine opened stay with it, as after any other stop, so the next Start reads none of the
  // unchanged files again; a Start of the engine would let them go.
  if (FBuildStopped) {
    FFConverter->ClearTasksKeepingInputs();
    FTaskRoutes.Clear();
    EndBatch();
  } else {
    FFConverter->Start(ChosenThreadCount());
  }
  ShowStartFailures();
}

void TForm1::btnStopClick(TObject*) {
  EnableCommand(TCommandGroup::Stop, false);
  skSkinButton2->RefreshButton();
  skSkinButton2->SetEnabled(true);
  Button23->Click();
  // The engine has not started while the tasks are being built; the build stops at its next row.
  if (FBuilding)
    FBuildStopped = true;
  else
    FFConverter->Stop(true);
}

void TForm1::btnPauseClick(TObject*) {
  EnableCommand(TCommandGroup::Pause, false);
  EnableCommand(TCommandGroup::Resume, true);
  FFConverter->Pause();
}

void TForm1::btnResumeClick(TObject*) {
  EnableCommand(TCommandGroup::Pause, true);
  EnableCommand(TCommandGroup::Resume, false);
  FFConverter->Resume();
}

struct TForm1::TTaskBuild {
  /// The output folder in force and the overwrite choice.
  TOutputNaming Naming;
  /// The output files of the rows built so far, failed ones included.
  std::set<String> Outputs;
  /// The rows' input files as they were on disk when the build began, each with its name.
  std::vector<std::pair<TFileStamp, String>> Inputs;
};

void TForm1::button28Click(TObject*) {
  // The files were read when they were added: the engine keeps what it read for the new tasks.
  FFConverter->ClearTasksKeepingInputs();
  FTaskRoutes.Clear();
  // The tasks follow the rows as they stand now; a row moved while the window answers keeps its slot.
  TListItems* Rows = lvFiles->Items();
  std::vector<int> Slots;
  for (int i = 0; i < Rows->Count(); ++i) Slots.push_back(JobSlots.SlotOf(Rows->Item(i)));
  TTaskBuild Build { MainOutputNaming(*this), {}, InputsOnDisk(*Rows) };
  Build.Naming.Folder = FileOutPutPath;
  FBuilding = true;
  FBuildStopped = false;
  SetOptionsCommand(false);
  ScopeGuard Built([this] {
    FBuilding = false;
    SetOptionsCommand(true);
  });
  TLongWork Work(*this, "准备任务", int(Slots.size()));
  for (size_t i = 0; i < Slots.size() && !FBuildStopped && !FClosing; ++i) {
    if (TListItem* Row = RowTiedTo(*Rows, JobSlots, Slots[i])) AddRowTask(Row, Build);
    Work.Step(int(i) + 1);
  }
}

void TForm1::AddRowTask(TListItem* Row, TTaskBuild& Build) {
  const int Slot = JobSlots.SlotOf(Row);
  TInputOptions& Input = JobSlots.IO1.at(size_t(Slot));
  TOutputOptions& Output = JobSlots.OO1.at(size_t(Slot));
  Input.FileName = Row->Caption();
  ApplyJobCells(*Row->SubItems(), Output);

  const auto Fail = [&](const String& Logged, const String& Cause) {
    Row->SubItems()->Put(JobCell::Progress, FailedText);
    LogBetweenEmptyLines(Logged + Cause);
    FStartFailures.emplace_back(Row->Caption(), Cause);
  };
  constexpr const char* Refused = "***Cannot do convert, error: ";
  const String OutputFile = RowOutputFile(Row, Build);
  if (const String Why = WhyOutputNameUnusable(OutputFile); !Why.empty()) return Fail(Refused, Why);
  // A format change keeps a row's base name, so two rows can come to name one output; two jobs never write
  // one file: with overwriting on, the later row fails like a refused output.
  if (!Build.Outputs.insert(OutputFile).second) return Fail(Refused, "another job writes " + OutputFile);
  // Whatever the overwrite choice, no output replaces a file the list converts, its own row's included.
  if (const std::optional<TFileStamp> Existing = TFileStamp::Of(OutputFile))
    for (const auto& [Stamp, Name] : Build.Inputs)
      if (Stamp.SameFile(*Existing)) return Fail(Refused, "the output " + OutputFile + " would replace the input " + Name);
  // The finished file takes its name only when complete, and then replaces what the row may replace.
  Output.Publishing.Replace = Build.Naming.Overwrite;
  Output.Publishing.Replaceable = FWrittenOutputs.OwnStamp(Slot, OutputFile);
  const int Task = FFConverter->AddTask(Row->Caption(), &Input);
  if (Task < 0) return Fail("***File open error: ", FFConverter->LastErrMsg());
  if (!FFConverter->SetOutputFile(Task, OutputFile, &Output)) {
    const String Error = FFConverter->LastErrMsg();
    FFConverter->RemoveTask(Task);
    return Fail(Refused, Error);
  }
  FWrittenOutputs.Writing(Slot, OutputFile);
  FTaskRoutes.Add(JobSlots, Slot);
}

String TForm1::RowOutputFile(TListItem* Row, const TTaskBuild& Build) {
  const String Name = Row->SubItems()->Strings(JobCell::OutputFile);
  const String OutputFile = Build.Naming.Folder + "/" + Name;
  if (Build.Naming.Overwrite) return OutputFile;
  // Taken are the outputs of the rows built before and the names the other rows show, but a later row
  // showing this row's own name gives way to it when its turn comes. Of the files on disk only the row's
  // own output of an earlier batch of the list may be written over.
  TOutputNaming Naming = Build.Naming;
  Naming.HeldByJob = [&](const String& Candidate) {
    return Build.Outputs.contains(Build.Naming.Folder + "/" + Candidate) ||
           (Candidate != Name && HeldByRow(*lvFiles, Candidate, Row));
  };
  const int Slot = JobSlots.SlotOf(Row);
  Naming.Replaceable = [&](const String& FileName) { return FWrittenOutputs.IsOwn(Slot, FileName); };
  const String Free = AutoRenameOutputFile(OutputFile, Naming);
  Row->SubItems()->Put(JobCell::OutputFile, ExtractFileName(Free));
  return Free;
}

void TForm1::ShowStartFailures() {
  if (FStartFailures.empty() || FClosing) return;
  const String Text = FileCauseLines(FStartFailures, true);
  FStartFailures.clear();
  skSkinMessage1->MessageDlg2(Text, "提示", mtWarning, { mbOK }, 0);
}

void TForm1::SetOptionsCommand(bool Enabled) {
  skSkinButton19->SetEnabled(Enabled);
  N24->SetEnabled(Enabled);
}

void TForm1::Button22Click(TObject*) { EnableSettings(*this, false); }

void TForm1::LockForAdd(bool Locked) {
  SetAddCommands(!Locked);
  SetJobCommands(!Locked && lvFiles->Items()->Count() > 0);
  EnableSettings(*this, !Locked);
  skSkinButton24->SetEnabled(!Locked);
  SetOptionsCommand(!Locked);
  lvFiles->SetEnabled(!Locked);
}
void TForm1::Button23Click(TObject*) { EnableSettings(*this, true); }

void TForm1::EnableCommand(TCommandGroup Group, bool Enabled) {
  struct TFaces {
    TButton* Hidden;
    TskSkinButton* Visible;
    TMenuItem* Item;
  };
  // In the order of TCommandGroup.
  const TFaces Groups[] = {
    { btnRemove, skSkinButton7, N13 }, { nullptr, skSkinButton21, N26 }, { btnClear, skSkinButton8, N14 },
    { btnStart, skSkinButton2, N7 },   { btnStop, skSkinButton10, N8 },   { btnPause, skSkinButton11, N10 },
    { btnResume, skSkinButton12, N11 },
  };
  const TFaces& Faces = Groups[int(Group)];
  if (Faces.Hidden) Faces.Hidden->SetEnabled(Enabled);
  Faces.Visible->RefreshButton();
  Faces.Visible->SetEnabled(Enabled);
  Faces.Item->SetEnabled(Enabled);
}
