// The main window's start-up in its eight independent steps and its shut-down.
#include "app/forms/TAsideWork.h"
#include "engine/libav/FFmpegLogger.h"
#include "engine/player/FFPlay.h"
#include "platform/ui/toolkit/TComboBox.h"
#include "platform/ui/toolkit/TPanel.h"
#include "platform/ui/toolkit/TCustomLabel.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/boxctrls/TskSkinOfficeComboBox.h"
#include "skin/boxctrls/TskSkinOfficeItems.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskSkinOpenDialog.h"
#include "skin/dialogs/TskSkinSavePictureDialog.h"
#include "tests/app/forms/TForm1Testing.h"
#include "platform/base/ScopeGuard.h"
#include "skin/core/TskSkinData.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

/// What the window's format and preset combos show.
struct TFormatChoice {
  std::vector<String> Formats;
  String Selected;
  std::vector<int> PresetCounts;  // combos 1, 2, 3, 4, 9, 10
};

TFormatChoice ChoiceOf(TForm1& Form) {
  TFormatChoice Choice;
  TskSkinOfficeComboBox* Formats = Form.skSkinOfficeComboBox1;
  for (int i = 0; i < Formats->Items()->Count(); ++i) Choice.Formats.push_back(Formats->Items()->Items(i)->Caption());
  if (Formats->ItemIndex() >= 0 && Formats->ItemIndex() < Formats->Items()->Count())
    Choice.Selected = Formats->Items()->Items(Formats->ItemIndex())->Caption();
  for (TskSkinComboBox* Combo : { Form.skSkinComboBox1, Form.skSkinComboBox2, Form.skSkinComboBox3,
                                  Form.skSkinComboBox4, Form.skSkinComboBox9, Form.skSkinComboBox10 })
    Choice.PresetCounts.push_back(Combo->Items()->Count());
  return Choice;
}

const std::vector<String> WmvFormats = {
  "WMV标准视频(*.wmv)",   "HD高清WMV视频(*.wmv)",  "网络上常用的WMV视频(*.wmv)", "电脑上常用的WMV标准视频(*.wmv)",
  "优化的WMV视频(*.wmv)", "高压缩的WMV视频(*.wmv)", "高清的HD WMV视频(*.wmv)",
};

/// Logs a line, as the player does until it has stopped, as soon as a component it watches announces that
/// it goes, and keeps the name of the logger that took the line.
class TLogsAtRemoval : public TComponent {
public:
  TLogsAtRemoval() : TComponent(nullptr) {}
  String LoggedTo;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    TFFLogger* Logger = GlobalLogger();
    Logger->Log(this, llError, "stopped");
    LoggedTo = Logger->Name();
  }
};

/// The text of the plain message box Box.
String BoxText(TCustomForm* Box) {
  for (int i = 0; i < Box->ControlCount(); ++i)
    if (auto* Label = dynamic_cast<TCustomLabel*>(Box->Controls(i))) return Label->Caption();
  return {};
}

TEST_F(TForm1Test, FirstStartWritesTheFolderAndSkinKeysCreatesTheFolderAndShowsTheWmvFormats) {
  TForm1* Form = Start();
  EXPECT_EQ(GetIni(), "[OutPath]\nOutPath=" + OutputFolder() + "\n[Skin]\nSetSkin=0\n");
  EXPECT_TRUE(DirectoryExists(OutputFolder()));
  EXPECT_EQ(Form->FileOutPutPath, OutputFolder());
  EXPECT_EQ(Form->Video_OutPut_Folder_Edit->Text(), OutputFolder());
  EXPECT_FALSE(Form->skSkinData1->Empty) << "SetSkin 0 loads the stored skin into the first model";
  EXPECT_EQ(Form->skSkinOfficeComboBox2->ItemIndex(), 0);
  const TFormatChoice Choice = ChoiceOf(*Form);
  EXPECT_EQ(Choice.Formats, WmvFormats);
  EXPECT_EQ(Choice.Selected, "WMV标准视频(*.wmv)");
  for (int Count : Choice.PresetCounts) EXPECT_GT(Count, 0);
  for (int k : { 0, 250, 500 }) EXPECT_EQ(Form->JobSlots.State(k), TSlotState::kong);
  EXPECT_EQ(Form->skSkinSlider1_down_UP, "UP");
  EXPECT_EQ(Form->SavePictureDialog1->Filter(), "Bitmaps (*.bmp)|*.bmp|JPEG Image File |*.jpg;*.jpeg");
  EXPECT_EQ(Form->SavePictureDialog1->FilterIndex(), 1);
  EXPECT_TRUE(Form->SavePictureDialog1->OverwritePromt());
  EXPECT_TRUE(Converter.Calls.empty()) << "start-up leaves the engine alone";
}

// Steps 5 to 8 run whatever the skin value holds; letters name no skin, so they are taken as the default.
TEST_F(TForm1Test, ASkinValueOfLettersLoadsTheStoredSkinAndTheOtherStepsRun) {
  PutIni("[OutPath]\nOutPath=" + OutputFolder() + "\n[Skin]\nSetSkin=abc\n");
  int Boxes = 0;
  SetDefaultModalResponder([&](TCustomForm* Box) {
    ++Boxes;
    Box->SetModalResult(IDOK);
  });
  TForm1* Form = Start();
  ASSERT_TRUE(PumpUntil([] { return TAsideWork::ThreadsOut() == 0; })) << "the output folder's check ended";
  EXPECT_EQ(Boxes, 0);
  EXPECT_FALSE(Form->skSkinData1->Empty);
  EXPECT_FALSE(Form->skSkinData2->Empty) << "the second model loads its skin while the window is loaded";
  const TFormatChoice Choice = ChoiceOf(*Form);
  EXPECT_EQ(Choice.Formats, WmvFormats);
  EXPECT_EQ(Choice.Selected, "WMV标准视频(*.wmv)");
  for (int Count : Choice.PresetCounts) EXPECT_GT(Count, 0);
  EXPECT_EQ(Form->cboScreens->ItemIndex(), 0);
  EXPECT_EQ(Form->skSkinSlider1_down_UP, "UP");
  EXPECT_EQ(GetIni(), "[OutPath]\nOutPath=" + OutputFolder() + "\n[Skin]\nSetSkin=0\n") << "the default written back";
}

// Only stored skin 0 exists: a value naming any other loads skin 0 and writes 0 back, as an empty one does,
// so that no start is left unskinned.
TEST_F(TForm1Test, ASkinValueNamingNoStoredSkinLoadsTheFirstAndIsWrittenBackAsZero) {
  for (const char* Value : { "0", "1", "-1", "99999", "abc", "" }) {
    SCOPED_TRACE(Value);
    PutIni(String("[Skin]\nSetSkin=") + Value + "\n");
    TForm1* Form = Start();
    EXPECT_FALSE(Form->skSkinData1->Empty);
    EXPECT_EQ(Form->skSkinData1->SkinIndex(), 0);
    EXPECT_FALSE(Form->skSkinData2->Empty);
    EXPECT_NE(GetIni().find("[Skin]\nSetSkin=0\n"), String::npos) << GetIni();
    delete Form;
  }
}

// A settings file that may not be written (an installed copy on a full or read-only home): one box in the
// skin names the file and the cause, no box of the toolkit shows, the skin is loaded and every other step
// runs; the default folder is in force though it could not be written.
TEST_F(TForm1Test, AnUnwritableSettingsFileIsToldOnceInTheSkinAndStartUpGoesOn) {
  PutIni("; kept\n");
  std::filesystem::permissions(Ini(), std::filesystem::perms(0444));
  TRespectFileModes AsAnyUser;
  std::vector<String> Shown;
  SetDefaultModalResponder([&](TCustomForm* Box) {
    Shown.push_back(Box->ClassName() + ": " + BoxText(Box));
    Box->SetModalResult(IDOK);
  });
  TForm1* Form = Start();
  ASSERT_TRUE(PumpUntil([&] { return !Shown.empty(); }));
  EXPECT_EQ(Shown, (std::vector<String> { "TskMessageForm: 设置文件无法写入：" + Ini() + "\n原因：没有写入权限" }));
  EXPECT_EQ(GetIni(), "; kept\n");
  EXPECT_FALSE(Form->skSkinData1->Empty) << "the skin is in force";
  EXPECT_EQ(Form->FileOutPutPath, OutputFolder()) << "the default folder, though it could not be written";
  EXPECT_EQ(Form->Video_OutPut_Folder_Edit->Text(), OutputFolder());
  EXPECT_EQ(ChoiceOf(*Form).Selected, "WMV标准视频(*.wmv)");
  EXPECT_EQ(Form->cboScreens->ItemIndex(), 0);
  EXPECT_EQ(Form->skSkinSlider1_down_UP, "UP");
  EXPECT_NE(Form->OpenDialog1->Filter(), "All files|*.*") << "the filter step ran";
}

// The output folder is checked at start-up: a default folder that cannot be made (its parent read-only) is
// told in the one box, naming the folder and the cause. So is a stored output folder too long to be a
// setting, which is neither cut nor replaced in the file.
TEST_F(TForm1Test, AnOutputFolderThatCannotBeUsedIsToldAtStartUpWithItsCause) {
  std::vector<String> Shown;
  SetDefaultModalResponder([&](TCustomForm* Box) {
    Shown.push_back(Box->ClassName() + ": " + BoxText(Box));
    Box->SetModalResult(IDOK);
  });
  {
    std::filesystem::permissions(Home, std::filesystem::perms(0555));
    const ScopeGuard Writable([&] { std::filesystem::permissions(Home, std::filesystem::perms(0755)); });
    TRespectFileModes AsAnyUser;
    TForm1* Form = Start();
    EXPECT_EQ(Form->FileOutPutPath, OutputFolder());
    ASSERT_TRUE(PumpUntil([&] { return !Shown.empty(); }));
    EXPECT_EQ(Shown, (std::vector<String> { "TskMessageForm: 输出文件夹无法使用：" + OutputFolder() +
                                            "\n原因：无法创建：没有写入权限" }));
  }
}

TEST_F(TForm1Test, AnOutputFolderTooLongToBeASettingIsToldAtStartUpAndNeitherCutNorReplaced) {
  std::vector<String> Shown;
  SetDefaultModalResponder([&](TCustomForm* Box) {
    Shown.push_back(Box->ClassName() + ": " + BoxText(Box));
    Box->SetModalResult(IDOK);
  });
  String Over = Root + "/";
  while (Over.size() <= 2047) Over += Over.size() % 200 == 0 ? '/' : 'd';
  const String Stored = "[OutPath]\nOutPath=" + Over + "\n[Skin]\nSetSkin=0\n";
  PutIni(Stored);
  TForm1* Form = Start();
  EXPECT_EQ(Form->FileOutPutPath, OutputFolder());
  ASSERT_TRUE(PumpUntil([&] { return !Shown.empty(); }));
  EXPECT_EQ(Shown, (std::vector<String> { "TskMessageForm: 设置文件 " + Ini() + " 中的 OutPath 超过 2047 个字符，"
                                          "未使用；本次使用默认文件夹 " + OutputFolder() }));
  EXPECT_EQ(GetIni(), Stored);
}

TEST_F(TForm1Test, TheScreenListNamesPanel6ThenTheDirectWindowedChildrenInTabOrder) {
  TForm1* Form = Start();
  const std::vector<String> Expected = {
    "Panel6",       "skSkinMainMenuBar1", "ToolBarPanel", "skSkinPanel1", "skSkinPanel5", "skSkinButton21",
    "skSkinButton3", "skSkinButton4",     "skSkinPanel3", "Panel6",       "skSkinPanel2", "Panel1",
    "Panel3",       "Panel4",             "Panel5",       "skSkinPanel4",
  };
  std::vector<String> Names;
  for (int i = 0; i < Form->cboScreens->Items()->Count(); ++i) Names.push_back(Form->cboScreens->Items()->Strings(i));
  EXPECT_EQ(Names, Expected);
  EXPECT_EQ(Form->cboScreens->ItemIndex(), 0);
  EXPECT_EQ(Form->FindControlByName("Panel6"), Form->Panel6);
  EXPECT_EQ(Form->FindControlByName("panel6"), nullptr) << "names compare case-sensitively";
  EXPECT_EQ(Form->FindControlByName("lvFiles"), nullptr) << "only direct children count";
}

TEST_F(TForm1Test, BothOpenDialogsGetTheFilterOf42PairsStartingWithAllFiles) {
  TForm1* Form = Start();
  const String Filter = Form->OpenDialog1->Filter();
  EXPECT_EQ(Form->OpenDialog2->Filter(), Filter);
  std::vector<String> Pieces;
  for (size_t From = 0, Bar; (Bar = Filter.find('|', From)) != String::npos; From = Bar + 1)
    Pieces.push_back(Filter.substr(From, Bar - From));
  ASSERT_EQ(Pieces.size(), 84u);
  EXPECT_EQ(Filter.back(), '|');
  EXPECT_EQ(Pieces[0], "所有文件格式 (*.*)");
  EXPECT_EQ(Pieces[1], "*.*");
  EXPECT_EQ(Pieces[74], "Flac无损压缩音频格式\u3000(*.flac)") << "an ideographic space before the parenthesis";
  EXPECT_EQ(Pieces[83], "*.aif; *.aiff");
  EXPECT_EQ(Form->OpenDialog1->FilterIndex(), 1);
}

// Closing without a batch detaches the engine's and the player's reporting events and closes at once: an
// idle engine has nothing to stop.
TEST_F(TForm1Test, ClosingWithoutABatchDetachesTheEventsAndClosesAtOnce) {
  TForm1* Form = Start();
  ASSERT_TRUE(Converter.OnProgress && Converter.OnTerminate) << "bound while the window is built";
  Converter.Calls.clear();
  EXPECT_TRUE(Form->CloseQuery());
  EXPECT_TRUE(Converter.Calls.empty());
  EXPECT_FALSE(Converter.OnProgress || Converter.OnTerminate || Converter.OnCustomHook);
  EXPECT_FALSE(Form->FFPlayer->OnPosition || Form->FFPlayer->OnState || Form->FFPlayer->OnHook);
  EXPECT_TRUE(Form->FFPlayer->OnFileOpen) << "the file-open event stays";
  EXPECT_FALSE(Form->FFLogger->OnLog);
}

// The player's last lines, logged while it goes with the window, reach the window's logger, which no longer
// writes them into the window; no logger made for them stays behind to stop the next window's.
TEST_F(TForm1Test, ThePlayerLogsThroughTheWindowsLoggerUntilItIsGone) {
  TForm1* Form = Start();
  TLogsAtRemoval Player;
  Form->FFPlayer->FreeNotification(&Player);
  delete Form;
  EXPECT_EQ(Player.LoggedTo, "FFLogger");
  // A logger left behind would fail every later window of this process.
  if (Player.LoggedTo != "FFLogger") delete GlobalLogger();
  EXPECT_NO_THROW(Start());
}

}  // namespace
