// Adding one file: its row, task and slot from the real probe, output names that never collide with a
// row's, and every failure leaving the list, the slots and the engine as they were.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/forms/TFolderFacts.h"
#include "app/jobs/JobTexts.h"
#include "platform/ui/toolkit/TMenuItem.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinPanel.h"
#include "tests/app/forms/JobListFixture.h"
#include "tests/app/support/ShareWaits.h"
#include "tests/app/support/TRescue.h"
#include "tests/engine/THangingReads.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

/// The remove, rename, clear and start commands, visible and hidden.
std::vector<bool> JobCommandStates(TForm1* Form) {
  return { Form->skSkinButton7->Enabled(), Form->skSkinButton21->Enabled(), Form->skSkinButton8->Enabled(),
           Form->skSkinButton2->Enabled(), Form->N13->Enabled(),            Form->N26->Enabled(),
           Form->N14->Enabled(),           Form->N7->Enabled(),             Form->btnRemove->Enabled(),
           Form->btnClear->Enabled(),      Form->btnStart->Enabled() };
}

/// The last three log lines.
std::vector<String> LastLines(const std::vector<String>& Log) {
  return Log.size() < 3 ? Log : std::vector<String>(Log.end() - 3, Log.end());
}

TEST_F(JobListTest, AnAddedClipGetsItsRowTaskAndSlotAndIsSelected) {
  TForm1* Form = Start();
  AddFile(Media().Clip);

  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Row(0)->Caption(), Media().Clip);
  EXPECT_EQ(Cell(0, 0), "00:00:02");
  EXPECT_EQ(Cell(0, 1), SizeText(Int64(std::filesystem::file_size(Media().Clip))));
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "clip.wmv");
  for (int Progress = 3; Progress <= 6; ++Progress) EXPECT_EQ(Cell(0, Progress), "") << Progress;
  EXPECT_EQ(Cell(0, JobCell::TaskNumber), "1");
  EXPECT_EQ(Cell(0, JobCell::FormatCode), "100") << "WMV格式, its first format";
  EXPECT_EQ(Cell(0, JobCell::Presets).size(), 12u);
  EXPECT_EQ(Cell(0, JobCell::DisableVideo), "False");

  ASSERT_EQ(Engine.Tasks().size(), 1u);
  const TFakeFFConverter::TTask& Task = Engine.Tasks()[0];
  EXPECT_EQ(Task.FileName, Media().Clip);
  ASSERT_EQ(Task.Outputs.size(), 1u);
  EXPECT_EQ(Task.Outputs[0].FileName, OutputFolder() + "/clip.wmv");
  EXPECT_EQ(Task.Outputs[0].Options.VideoCodec, "wmv2");
  EXPECT_EQ(Slots(), std::vector<int> { 0 });
  EXPECT_EQ(Form->JobSlots.State(0), TSlotState::Full);
  EXPECT_EQ(Form->JobSlots.IO1[0].FileName, Media().Clip);
  EXPECT_EQ(Form->JobSlots.OO1[0].FileName, OutputFolder() + "/clip.wmv");

  EXPECT_FALSE(Form->skSkinPanel5->Visible()) << "the cover is gone";
  EXPECT_THAT(JobCommandStates(Form), testing::Each(true));
  EXPECT_TRUE(Form->btnAdd->Enabled());
  EXPECT_EQ(SelectedIndex(), 0);
  EXPECT_TRUE(Form->lvFiles->Focused());
  EXPECT_EQ(Form->T_Movie_PLayer_FileName, Media().Clip);
  // The add's last lines; the preview's open, run by the selection that follows, logs after them once the
  // player reports it.
  const auto Opened = [this] {
    const std::vector<String> Lines = Log();
    return std::find(Lines.begin(), Lines.end(), "duration: 2.00, frame size: 320x240") != Lines.end();
  };
  ASSERT_TRUE(PumpUntil(Opened));
  const std::vector<String> Lines = Log();
  const auto Added = std::find(Lines.begin(), Lines.end(), "***Can do convert.");
  ASSERT_NE(Added, Lines.end());
  EXPECT_THAT(std::vector<String>(Added - 1, Added + 2), ElementsAre("", "***Can do convert.", ""));
  EXPECT_NE(std::find(Added, Lines.end(), "duration: 2.00, frame size: 320x240"), Lines.end());
}

// Overwriting concerns files on disk: a name a row already holds is taken whatever the setting says.
TEST_F(JobListTest, TheSameClipAddedAgainGetsANameNoRowHolds) {
  TForm1* Form = Start();
  AddFile(Media().Clip);
  const String DefaultPresets = Cell(0, JobCell::Presets);
  Form->skSkinComboBox2->SetItemIndex(5);
  ASSERT_NE(Cell(0, JobCell::Presets), DefaultPresets) << "the selected row has a video bit rate of its own";
  const std::vector<String> Before = Contents(0);

  AddFile(Media().Clip);
  Form5->skSkinCheckRadioBox3->SetChecked(true);
  ASSERT_TRUE(Form5->skSkinCheckRadioBox3->Checked()) << "overwriting on";
  AddFile(Media().Clip);

  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("clip.wmv", "clip_1.wmv", "clip_2.wmv"));
  EXPECT_THAT(Column(JobCell::TaskNumber), ElementsAre("1", "2", "3"));
  EXPECT_EQ(Engine.Tasks()[2].Outputs[0].FileName, OutputFolder() + "/clip_2.wmv");
  EXPECT_EQ(Contents(0), Before) << "an add writes no other row, the selected one included";
  EXPECT_EQ(Slots(), (std::vector<int> { 0, 1, 2 }));
  EXPECT_EQ(SelectedIndex(), 2);
}

// Each failure leaves its three log lines and the engine's reason told in one box, and nothing else: no
// row, no slot, no task.
TEST_F(JobListTest, AFileTheProbeTheTaskOrTheOutputRefusesIsLoggedAndTold) {
  TForm1* Form = Start();
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });
  Engine.FailAddTask(Media().Awkward, "Cannot open the input");
  Engine.FailSetOutputFile(OutputFolder() + "/noext.wmv", "Unknown encoder 'x'");
  const struct {
    String File;
    String Logged;
    String LastCall;
  } Cases[] = {
    { Media().Corrupt, "***File load error: ", "" },
    { Media().Awkward, "***File open error: Cannot open the input", "AddTask(" + Media().Awkward + ")" },
    { Media().NoExtension, "***Cannot do convert, error: Unknown encoder 'x'", "RemoveTask(0)" },
  };
  for (const auto& Case : Cases) {
    Engine.ClearCalls();
    Shown.clear();
    AddFile(Case.File);
    const std::vector<String> Lines = LastLines(Log());
    ASSERT_EQ(Lines.size(), 3u);
    EXPECT_EQ(Lines[0], "") << Case.File;
    EXPECT_THAT(Lines[1], StartsWith(Case.Logged));
    EXPECT_EQ(Lines[2], "");
    EXPECT_THAT(Shown, ElementsAre("提示: " + Lines[1].substr(Lines[1].find(": ") + 2)));
    if (!Case.LastCall.empty()) {
      EXPECT_EQ(Engine.Calls().back(), Case.LastCall);
    }
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(Engine.TasksCount(), 0);
    EXPECT_EQ(Form->JobSlots.State(0), TSlotState::kong);
    EXPECT_TRUE(Form->skSkinPanel5->Visible());
    EXPECT_THAT(JobCommandStates(Form), testing::Each(false));
  }
  EXPECT_THAT(Log(), testing::Contains(HasSubstr("***File load error: "))) << "the probe's own reason follows";
}

// Output names the file system cannot take are refused at the add with their true cause, not found only
// when the batch starts: a name longer than the output folder's file system allows, and an output folder
// that is a file. Nothing is left of the file: no row, no task.
TEST_F(JobListTest, AnOutputNameTheFileSystemCannotTakeIsRefusedAtTheAdd) {
  TForm1* Form = Start();
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });
  const long Longest = pathconf(OutputFolder().c_str(), _PC_NAME_MAX);
  // The longest name the input's folder takes; its output name, with the longer ".wmv", is one byte too long.
  const String Long = CopyOfClip(Media().Folder, String(size_t(Longest) - 3, 'x') + ".ts");
  AddFile(Long);
  EXPECT_THAT(Shown, ElementsAre("提示: the output name is " + std::to_string(Longest + 1) + " bytes long, more than the " +
                                 std::to_string(Longest) + " its folder's file system allows"));
  EXPECT_THAT(LastLines(Log()), ElementsAre("", "***Cannot do convert, error: " + Shown[0].substr(String("提示: ").size()), ""));

  std::filesystem::remove_all(OutputFolder());
  std::ofstream(OutputFolder()) << "a file";
  Shown.clear();
  AddFile(Media().Clip);
  EXPECT_THAT(Shown, ElementsAre("提示: " + OutputFolder() + ": not a folder"));
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(Engine.TasksCount(), 0);
  EXPECT_EQ(Form->JobSlots.State(0), TSlotState::kong);
}

/// Adds with the output folder on a share of each kind.
class JobListShareTest : public JobListTest, public ::testing::WithParamInterface<TShareKind> {};

// The output folder's share answers the add's look and stops while the file is read: the output name is
// numbered against the share on the add's worker, which waits there while the window answers; once the
// share answers the row takes the first name free on it.
TEST_P(JobListShareTest, AShareThatStopsDuringAnAddHoldsTheAddAndNeverTheWindow) {
  TForm1* Form = Start();
  TSharedFolder Share(HomeDir() + "/shared", HomeDir() + "/share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  std::ofstream(HomeDir() + "/shared/a.wmv") << "the user's";
  Form->FileOutPutPath = Share.Folder();
  Form->Video_OutPut_Folder_Edit->SetText(Share.Folder());
  ASSERT_TRUE(PumpUntil([&] { return TFolderFacts::Of(Share.Folder())->Current().has_value(); }));
  const String Clip = CopyOfClip(Media().Folder, "a.mkv");
  THangingReads Reads(Clip);
  Reads.Hang();
  Form->OpenDialog1->SetFileName(Clip);
  Answer("TskOpenDlgForm", [this](TCustomForm* Dialog) { Click(static_cast<TskOpenDlgForm*>(Dialog)->OpenButton); });
  Form->btnAdd->Click();
  Answer("TskOpenDlgForm", {});
  ASSERT_TRUE(PumpUntil([&] { return Reads.Waiting(); }));
  Share.Stall();
  TRescue Rescue([&] { Share.GoOn(); });
  Reads.Answer();
  ASSERT_TRUE(PumpUntil(AThreadWaitsOnAShare));
  EXPECT_TRUE(Form->LongWorkRunning()) << "the add waits for the share";
  EXPECT_EQ(RowCount(), 0);
  ASSERT_FALSE(Rescue.Disarm()) << "the window waited for the share";
  Share.GoOn();
  WaitForLongWork();
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "a_1.wmv");
}

INSTANTIATE_TEST_SUITE_P(Shares, JobListShareTest, ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

TEST_F(JobListTest, LibrariesThatCannotBeLoadedAreLoggedWithoutADialog) {
  Start();
  Engine.ClearCalls();
  Engine.FailLoadAVLib("libavcodec.so.59: cannot open shared object file");
  AddFile(Media().Clip);
  EXPECT_EQ(Log().back(), "libavcodec.so.59: cannot open shared object file");
  EXPECT_THAT(Engine.Calls(), ElementsAre("LoadAVLib(" + InstallDir() + "LibAV)"));
  EXPECT_EQ(RowCount(), 0);
}

TEST_F(JobListTest, ACancelledDialogAddsNothing) {
  Start();
  Form1->OpenDialog1->SetFileName(Media().Clip);
  Answer("TskOpenDlgForm", [this](TCustomForm* Form) { Click(static_cast<TskOpenDlgForm*>(Form)->CancelButton); });
  Form1->btnAdd->Click();
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(Engine.TasksCount(), 0);
  EXPECT_EQ(Form1->mmoLog->Lines()->Count(), 0);
}

// 501 files fit between two clears, removed ones included: the next is refused before the engine is asked,
// logged and named in the add's one box; an add of several files names every file refused.
TEST_F(JobListTest, TheFilesAfterTheFiveHundredAndFirstSinceAClearAreRefusedAndNamed) {
  TForm1* Form = Start();
  TInputOptions Input;
  TOutputOptions Output;
  for (int Removed = 0; Removed < JobSlotCount - 2; ++Removed) Form->JobSlots.Release(Form->JobSlots.Take(Input, Output));
  AddFile(Media().Clip);
  ASSERT_EQ(Slots(), std::vector<int> { JobSlotCount - 2 });
  Engine.ClearCalls();
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });

  const String Full = "列表最多 501 个文件";
  for (const char* Name : { "x.mkv", "y.mkv", "z.mkv" }) CopyOfClip(Media().Folder + "/many", Name);
  AddFiles(Media().Folder + "/many", { "x.mkv", "y.mkv", "z.mkv" });
  EXPECT_THAT(Shown, ElementsAre("提示: 2 个文件未添加：" + Full + "\n" + Media().Folder + "/many/y.mkv\n" +
                                 Media().Folder + "/many/x.mkv"))
    << "the add runs from the last name: the first ones find the list full";
  EXPECT_EQ(RowCount(), 2);
  EXPECT_EQ(Row(1)->Caption(), Media().Folder + "/many/z.mkv");

  Shown.clear();
  Engine.ClearCalls();
  AddFile(Media().Awkward);
  EXPECT_THAT(Shown, ElementsAre("提示: 1 个文件未添加：" + Full));
  // The preview's reports of the row selected before log in their own time, so the refusal need not be last.
  EXPECT_THAT(Log(), testing::Contains(HasSubstr(Media().Awkward)));
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains(StartsWith("AddTask"))));
  EXPECT_EQ(RowCount(), 2);
  EXPECT_EQ(Form->JobSlots.IO1[JobSlotCount - 2].FileName, Media().Clip) << "the slots keep their jobs";
}

// On the real engine: the format without an encoder is refused at the add with the engine's reason, and the
// next add with another format works.
TEST_F(JobListTest, TheRealEngineRefusesTheFormatWithoutAnEncoderAtTheAdd) {
  TFFConverterEngine Real;
  TForm1* Form = Start(Real);
  Form->skSkinOfficeComboBox2->SetItemIndex(4);
  Form->skSkinOfficeComboBox1->SetItemIndex(9);
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });
  AddFile(Media().Clip);
  EXPECT_THAT(Shown, ElementsAre(testing::AllOf(StartsWith("提示: "), HasSubstr("Unknown encoder 'msmpeg4v1'"))));
  EXPECT_THAT(LastLines(Log()), ElementsAre("", testing::AllOf(StartsWith("***Cannot do convert, error: "),
                                                               HasSubstr("Unknown encoder 'msmpeg4v1'")),
                                           ""));
  EXPECT_EQ(RowCount(), 0);
  EXPECT_EQ(Real.TasksCount(), 0);

  Form->skSkinOfficeComboBox2->SetItemIndex(0);
  AddFile(Media().Clip);
  ASSERT_EQ(RowCount(), 1);
  EXPECT_EQ(Cell(0, 0), "00:00:02");
  EXPECT_EQ(Cell(0, JobCell::OutputFile), "clip.wmv");
  EXPECT_EQ(Real.TasksCount(), 1);
}

}  // namespace
