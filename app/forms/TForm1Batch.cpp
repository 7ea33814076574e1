// Starting, stopping, pausing and resuming a batch.
#include <set>
#include <utility>
#include <vector>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/engine/IFFConverter.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm5.h"
#include "app/forms/TLongWork.h"
#include "app/jobs/JobCellRules.h"
#include "app/jobs/JobTexts.h"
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

namespace {

/// The row among Rows tied to slot Slot; null when none is.
TListItem* RowTiedTo(TListItems& Rows, const TJobSlots& Slots, int Slot) {
  for (int i = 0; i < Rows.Count(); ++i)
    if (Slots.SlotOf(Rows.Item(i)) == Slot) return Rows.Item(i);
  return nullptr;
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
  button28->Click();
  Button22->Click();
  if (FClosing) return;
  // Stopped while the tasks were being built: none runs, and the batch ends as a stopped one does.
  if (FBuildStopped) {
    FFConverter->ClearTasks();
    FTaskRoutes.Clear();
  }
  FFConverter->Start(ChosenThreadCount());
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

void TForm1::button28Click(TObject*) {
  // The files were read when they were added: the engine keeps what it read for the new tasks.
  FFConverter->ClearTasksKeepingInputs();
  FTaskRoutes.Clear();
  // The tasks follow the rows as they stand now; a row moved while the window answers keeps its slot.
  TListItems* Rows = lvFiles->Items();
  std::vector<int> Slots;
  for (int i = 0; i < Rows->Count(); ++i) Slots.push_back(JobSlots.SlotOf(Rows->Item(i)));
  std::set<String> Outputs;
  FBuilding = true;
  FBuildStopped = false;
  ScopeGuard Built([this] { FBuilding = false; });
  TLongWork Work(*this, "准备任务", int(Slots.size()));
  for (size_t i = 0; i < Slots.size() && !FBuildStopped && !FClosing; ++i) {
    if (TListItem* Row = RowTiedTo(*Rows, JobSlots, Slots[i])) AddRowTask(Row, Outputs);
    Work.Step(int(i) + 1);
  }
}

void TForm1::AddRowTask(TListItem* Row, std::set<String>& Outputs) {
  const int Slot = JobSlots.SlotOf(Row);
  TInputOptions& Input = JobSlots.IO1.at(size_t(Slot));
  TOutputOptions& Output = JobSlots.OO1.at(size_t(Slot));
  Input.FileName = Row->Caption();
  ApplyJobCells(*Row->SubItems(), Output);

  const auto Fail = [&](const String& Reason) {
    Row->SubItems()->Put(JobCell::Progress, FailedText);
    LogBetweenEmptyLines(Reason + FFConverter->LastErrMsg());
  };
  // A format change keeps a row's base name, so two rows can come to name one output; two jobs never write
  // one file: the later row fails like a refused output.
  const String OutputFile = FileOutPutPath + "/" + Row->SubItems()->Strings(JobCell::OutputFile);
  if (!Outputs.insert(OutputFile).second) {
    Row->SubItems()->Put(JobCell::Progress, FailedText);
    LogBetweenEmptyLines("***Cannot do convert, error: another job writes " + OutputFile);
    return;
  }
  const int Task = FFConverter->AddTask(Row->Caption(), &Input);
  if (Task < 0) return Fail("***File open error: ");
  if (!FFConverter->SetOutputFile(Task, OutputFile, &Output)) {
    Fail("***Cannot do convert, error: ");
    FFConverter->RemoveTask(Task);
    return;
  }
  FTaskRoutes.Add(JobSlots, Slot);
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
