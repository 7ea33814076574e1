#pragma once
// The main window running a batch on the scripted engine, with the helpers the batch tests share: rows
// renamed and written to an output folder of the test's choosing, boxes recorded, a share stalled under the
// build, and the command states before and after 开始.
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/app/support/ShareWaits.h"
#include "tests/platform/base/SharedFolder.h"

/// The batch tests' fixture: the windows of BatchTest with rows, output files and boxes at hand.
class TForm1BatchTest : public BatchTest {
protected:
  String Output(const String& AName) const { return Form->FileOutPutPath + "/" + AName; }

  /// A progress report of ADone of 10 seconds at AFps, AKiB written.
  static TProgressInfo Report(Int64 ADoneSeconds, int AFps = 25, Int64 ABytes = 1048576) {
    return { .FPS = AFps, .CurrentSize = ABytes, .CurrentDuration = ADoneSeconds * 1000000, .TotalDuration = 10000000 };
  }

  /// Answers every skinned message box with OK, recording caption and text in Boxes (the failures' box).
  void RecordBoxes() {
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Boxes.push_back(ABox->Caption() + ": " + MessageText(ABox));
      Press(ABox, "OK");
    });
  }
  /// Answers every skinned message box with OK, recording caption and text.
  void RecordTold() {
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Told.push_back(ABox->Caption() + ": " + MessageText(ABox));
      Press(ABox, "OK");
    });
  }

  // ---- The output folder, a real one ----
  void PutOutput(const String& AName, const String& ABytes) const {
    std::ofstream(Output(AName), std::ios::binary) << ABytes;
  }
  String OutputText(const String& AName) const {
    std::ifstream File(Output(AName), std::ios::binary);
    return String(std::istreambuf_iterator<char>(File), {});
  }
  /// The output file of each task the engine was given, in task order.
  std::vector<String> TaskOutputs() const {
    std::vector<String> Files;
    for (const auto& Task : Engine.Tasks()) Files.push_back(Task.Outputs.at(0).FileName);
    return Files;
  }
  /// Renames the output of row ARow to AName through the rename editor.
  void Rename(int ARow, const String& AName) {
    Row(ARow)->SetSelected(true);
    Click(Form->skSkinButton21);
    Key(VK_END);
    Key(VK_HOME, { VK_SHIFT });
    TypeText(AName);
    Key(VK_RETURN);
  }
  /// Chooses AFolder as the output folder through 浏览... and the folder dialog, and waits until it is taken.
  void BrowseTo(const String& AFolder) {
    Answer("TskSelDirDlgForm", [this, AFolder](TCustomForm* ABox) {
      auto* Dialog = static_cast<TskSelDirDlgForm*>(ABox);
      Dialog->DirTreeView->SetPath(AFolder);
      Click(Dialog->OkButton);
    });
    Click(Form->skSkinButton5);
    Answer("TskSelDirDlgForm", {});
    ASSERT_TRUE(PumpUntil([&] { return Form->FileOutPutPath == AFolder; }));
  }
  void SetOverwrite() { Form5->skSkinCheckRadioBox3->SetChecked(true); }
  /// Two rows whose outputs go into AFolder; the boxes are recorded in Told from now on.
  void AddRowsWritingTo(const String& AFolder) {
    Form->FileOutPutPath = AFolder;
    AddRows(2);
    RecordTold();
    Engine.ClearCalls();
  }
  /// A row whose source lies on Share, the share then stopped; the boxes are recorded in Told from now on.
  void AddSourceOnStalledShare(TSharedFolder& Share) {
    CopyOfClip(HomeDir() + "/shared", "a.mkv");
    AddFile(Share.Folder() + "/a.mkv");
    ASSERT_EQ(RowCount(), 1);
    RecordTold();
    Engine.ClearCalls();
    Share.Stall();
  }
  /// 开始, Share stalled once the build's first row is being made, the folder step past: returns once the
  /// build's worker waits on Share at the second row.
  void StartAndStallAtTheSecondRow(TSharedFolder& Share) {
    Engine.HoldAdding(Media().Folder + "/a.mkv");
    Click(Form->skSkinButton2);
    ASSERT_TRUE(PumpUntil([&] { return Engine.AddingHeld(); }));
    Share.Stall();
    Engine.ReleaseAdding();
    ASSERT_TRUE(PumpUntil(AThreadWaitsOnAShare));
  }
  /// Stops the running batch and waits for its end.
  void StopBatch() {
    Click(Form->skSkinButton10);
    ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  }

  std::vector<String> Boxes;
  std::vector<String> Told;
};

inline const TCommandStates BeforeStart { { "Add", "on" },         { "Remove", "on" },      { "Rename", "on" },
                                          { "Clear", "on" },       { "Start", "on" },       { "StartButton", "on" },
                                          { "Stop", "off" },       { "Pause", "off" },      { "Resume", "off" },
                                          { "Settings", "on" } };
inline const TCommandStates AfterStart { { "Add", "off" },         { "Remove", "off" },     { "Rename", "off" },
                                         { "Clear", "off" },       { "Start", "off" },      { "StartButton", "off" },
                                         { "Stop", "on" },         { "Pause", "on" },       { "Resume", "off" },
                                         { "Settings", "off" } };

/// Seconds since ABegan.
inline double SecondsSince(std::chrono::steady_clock::time_point ABegan) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - ABegan).count();
}

/// States differing from Base in Changes.
inline TCommandStates With(TCommandStates Base, const TCommandStates& Changes) {
  for (const auto& [Group, State] : Changes) Base[Group] = State;
  return Base;
}
