// The converter end to end under a real X server: the installed program driven only through the screen, as a
// user drives it, from its first start to the power-off after a batch. Each test is one stretch of that
// walk on a fresh installation; every step checks what it left: the rows of the job list, the settings
// file, the files written (probed with the engine's probe) and, where only the eye could tell, pixels.
#include <gmock/gmock.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "app/jobs/JobTexts.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/Colors.h"
#include "tests/ProcessorBound.h"
#include "tests/app/e2e/ConverterScreenTest.h"
#include "tests/app/e2e/PreviewPicture.h"
#include "tests/app/support/ProbedOutput.h"
#include "tests/platform/base/SmallVolume.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;

// Cells of a row as Rows() gives them: the caption first.
constexpr int InputCell = 0;
constexpr int DurationCell = 1;
constexpr int SizeCell = 2;
constexpr int OutputCell = 3;
constexpr int ProgressCell = 4;
constexpr int TimeCell = 6;
constexpr int SizeWrittenCell = 7;
constexpr int RowFormatCell = 9;
constexpr int PresetCodeCell = 10;
constexpr int VideoCodecCell = 11;
constexpr int AudioCodecCell = 12;

/// Whether Look answers the same through Span, looking every 100 ms; Last gets its first answer. A state
/// that holds still is told apart from a slow change only by watching it for a while: Span is several
/// times the longest pause between two changes of a running state.
template <class T> bool HoldsStill(const std::function<T()>& Look, std::chrono::milliseconds Span, T& Last) {
  Last = Look();
  for (const auto End = std::chrono::steady_clock::now() + Span; std::chrono::steady_clock::now() < End;) {
    std::this_thread::sleep_for(100ms);
    if (Look() != Last) return false;
  }
  return true;
}

class EndToEndDisplay : public ConverterScreenTest {
protected:
  String OutputFolder() const { return Program().HomeFolder() + "/Zorvik视频软件/输出"; }

  /// Chooses the folder and then the file in the open dialog, by typing as a user does.
  void ChooseInOpenDialog(const String& FileName) {
    ASSERT_TRUE(WaitShowing("TskOpenDlgForm"));
    Enter(fs::path(FileName).parent_path().string());
    Enter(fs::path(FileName).filename().string());
    WaitGone("TskOpenDlgForm");
  }

  /// Starts the program on one long clip converting to H.264 720p in MP4 (a while to convert), one task at a
  /// time, and returns once its row shows progress; AOutput is the row's output file.
  void StartALongConversion(String& AOutput) {
    PutOptions("[Options]\nThread_Count=1\nAfter_Done=0\n");
    ASSERT_TRUE(StartProgram());
    AddOneFile(Media().Long);
    WaitRows(1);
    StepFormat(7, 2);  // 高清格式, H.264 720p in MP4
    std::vector<TJobRow> Rows;
    ASSERT_TRUE(WaitFor([&] { return fs::path((Rows = this->Rows())[0].Cells[OutputCell]).extension() == ".mp4"; }, "MP4"));
    AOutput = OutputFolder() + "/" + Rows[0].Cells[OutputCell];
    Click("skSkinButton2");
    ASSERT_TRUE(WaitFor([&] {
      const String Progress = this->Rows()[0].Cells[ProgressCell];
      return !Progress.empty() && Progress != "0%" && Progress != "100%";
    }, "the row converting"));
  }

  /// 文件 › 添加一个文件, then FileName in the dialog.
  void AddOneFile(const String& FileName) {
    Click("Item11");
    Click("Item111");
    ChooseInOpenDialog(FileName);
  }

  /// 文件 › 添加整个目录, then the folder Name of the media folder chosen in the folder tree by keyboard: the
  /// media folder found by typing its name, opened, and Name reached with the arrow keys.
  void AddMediaFolder(const String& Name) {
    Click("Item11");
    Click("N21");
    ASSERT_TRUE(WaitShowing("TskSelDirDlgForm"));
    std::vector<String> Folders;
    for (const auto& Entry : fs::directory_iterator(Media().Folder))
      if (Entry.is_directory()) Folders.push_back(Entry.path().filename().string());
    std::sort(Folders.begin(), Folders.end());
    Type("media");
    std::vector<String> Moves { "Right" };
    Moves.insert(Moves.end(), size_t(std::find(Folders.begin(), Folders.end(), Name) - Folders.begin()) + 1, "Down");
    Keys(Moves);
    Picture("folder-" + Name);
    Keys({ "Return" });
  }

  void ClickRow(const TJobRow& Row, int Clicks = 1) {
    ClickAt({ Row.Place.Left + 40, (Row.Place.Top + Row.Place.Bottom) / 2 }, Clicks);
  }

  /// Waits until the job list holds Count rows and answers them.
  std::vector<TJobRow> WaitRows(size_t Count, std::source_location At = std::source_location::current()) {
    std::vector<TJobRow> Now;
    WaitFor([&] { return (Now = Rows()).size() == Count; }, IntToStr(int(Count)) + " rows", Patience, At);
    return Now;
  }

  /// How many pixels of the showing control Name are dark (text in an enabled control's black).
  int DarkPixelsOf(const String& Name) {
    const std::optional<TRect> Place = Where(Name);
    if (!Place || !Look(*Place)) return -1;
    int Dark = 0;
    for (int Y = Place->Top; Y < Place->Bottom; ++Y)
      for (int X = Place->Left; X < Place->Right; ++X) {
        const TColor C = PixelAt(X, Y);
        Dark += GetRValue(C) < 80 && GetGValue(C) < 80 && GetBValue(C) < 80;
      }
    return Dark;
  }

  /// The pixels of the showing control Name, row by row; empty when it does not show.
  std::vector<TColor> PixelsOf(const String& Name) {
    std::vector<TColor> Pixels;
    const std::optional<TRect> Place = Where(Name);
    if (!Place || !Look(*Place)) return Pixels;
    for (int Y = Place->Top; Y < Place->Bottom; ++Y)
      for (int X = Place->Left; X < Place->Right; ++X) Pixels.push_back(PixelAt(X, Y));
    return Pixels;
  }

  /// Writes the settings file the program finds at its first start.
  void PutOptions(const String& Lines) { std::ofstream(Program().InstallFolder() + "/option.ini") << Lines; }

  /// The cells of every row that shows Text in its progress cell.
  static int RowsShowing(const std::vector<TJobRow>& Rows, const String& Text) {
    return int(std::count_if(Rows.begin(), Rows.end(), [&](const TJobRow& Row) { return Row.Cells[ProgressCell] == Text; }));
  }

  /// A row's 24 cells, without its caption.
  static std::vector<String> CellsOf(const TJobRow& Row) { return { Row.Cells.begin() + 1, Row.Cells.end() }; }

  /// Clicks the tab Index of the page control Name; its tabs lie side by side along its top edge, about
  /// 42 pixels apart.
  void ClickTab(const String& Name, int Index) {
    if (const std::optional<TRect> Pages = WaitShowing(Name)) ClickAt({ Pages->Left + 20 + 42 * Index, Pages->Top + 12 });
  }

  /// The frame of the clip the preview panel shows now; -1 for none.
  int PreviewFrame() {
    const std::optional<TRect> Panel = Where("Panel6");
    if (!Panel || !Look(*Panel)) return -1;
    return PreviewFrameNumber(*Panel, [this](int X, int Y) { return PixelAt(X, Y); });
  }

  /// Waits until the preview shows one frame for a second (a playing clip changes frames every 40 ms),
  /// and answers it.
  int StillPreviewFrame(std::source_location At = std::source_location::current()) {
    int Frame = -2;
    WaitFor([&] {
      return HoldsStill<int>([&] { return PreviewFrame(); }, 1000ms, Frame) && Frame >= 0;
    }, "a still preview", Patience, At);
    return Frame;
  }
};

// Steps 1 and 2: the first start writes the settings file and the output folder and shows the WMV formats;
// a file added through the menu gets its row and opens paused in the preview, which plays, pauses, seeks,
// mutes and rewinds at the end.
TEST_F(EndToEndDisplay, FirstStartThenAFileAddedThroughTheMenuPlaysInThePreview) {
  ASSERT_TRUE(StartProgram());
  Picture("first-start");
  EXPECT_EQ(OptionFile(), "[OutPath]\nOutPath=" + OutputFolder() +
                              "\n[Skin]\nSetSkin=0\n[Options]\nThread_Count=0\nAfter_Done=0\nThread_Priority=3\n"
                              "Overwrite_File=1\nShow_Preview=0\n");
  EXPECT_TRUE(fs::is_directory(OutputFolder()));
  EXPECT_TRUE(Rows().empty());

  AddOneFile(Media().Clip);
  // The row comes with the add's probe, its selection when the whole add has ended.
  std::vector<TJobRow> Rows;
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows()).size() == 1 && Rows[0].Selected; }, "the clip's row, selected"));
  EXPECT_EQ(Rows[0].Cells[InputCell], Media().Clip);
  EXPECT_EQ(Rows[0].Cells[DurationCell], "00:00:02");
  EXPECT_EQ(Rows[0].Cells[SizeCell], SizeText(Int64(fs::file_size(Media().Clip))));
  EXPECT_EQ(Rows[0].Cells[OutputCell], "clip.wmv");
  // The player holds at the first pictures it shows (frame 1, or a little later on a slow display).
  EXPECT_THAT(StillPreviewFrame(), testing::AllOf(testing::Ge(0), testing::Le(3))) << "the clip opens paused";
  Picture("added");

  Click("skSkinButton13");
  EXPECT_TRUE(WaitFor([&] { return PreviewFrame() > 5; }, "the clip playing"));
  Click("skSkinButton14");
  const int Paused = StillPreviewFrame();
  EXPECT_GT(Paused, 5);
  Picture("paused");

  Click("skSkinButton16");
  EXPECT_TRUE(WaitShowing("skSkinButton20")) << "mute shows the unmute button in its place";
  EXPECT_TRUE(WaitGone("skSkinButton16"));

  // Pressed and released at the middle of its track, the slider seeks to the middle and plays on to the
  // end, which rewinds to the first picture.
  const std::optional<TRect> Slider = Where("skSkinSlider1");
  ASSERT_TRUE(Slider);
  ClickAt({ (Slider->Left + Slider->Right) / 2, (Slider->Top + Slider->Bottom) / 2 });
  EXPECT_TRUE(WaitFor([&] { const int Frame = PreviewFrame(); return Frame >= 20 && Frame < 45; }, "the middle"));
  Picture("seeked");
  // Rewound to the start and paused, it shows the pictures decoded by then: before the second key frame.
  EXPECT_THAT(StillPreviewFrame(), testing::AllOf(testing::Ge(0), testing::Lt(12))) << "the end rewinds";
  Picture("rewound");
}

// A window that shows nothing new costs next to no processor time: a clip held in the preview as it opens,
// the same clip paused after playing, and a sound file (whose picture is the sound's) each leave the
// program well under a processor's 10 s in 10 s. A window presented again and again with nothing new took
// all of them: a fiftieth of one processor at most, what a sanitizer build spends on it counted in.
TEST_F(EndToEndDisplay, AnIdlePreviewTakesNextToNoProcessorTime) {
  constexpr double MostSeconds = ProcessorBoundSeconds(0.2);
  ASSERT_TRUE(StartProgram());
  const auto ProcessorSecondsAtRest = [&](const String& What) {
    std::vector<TColor> Panel;
    WaitFor([&] { return HoldsStill<std::vector<TColor>>([&] { return PixelsOf("Panel6"); }, 1000ms, Panel); },
            "the preview at rest: " + What);
    const double Before = Program().CpuSeconds();
    std::this_thread::sleep_for(10s);
    const double Used = Program().CpuSeconds() - Before;
    Picture("rest-" + What);
    std::cout << What << ": " << Used << " s of processor time in 10 s\n";
    return Used;
  };
  AddOneFile(Media().Clip);
  WaitRows(1);
  EXPECT_LT(ProcessorSecondsAtRest("opened"), MostSeconds) << "a clip held as it opens";

  Click("skSkinButton13");
  EXPECT_TRUE(WaitFor([&] { return PreviewFrame() > 5; }, "the clip playing"));
  Click("skSkinButton14");
  EXPECT_LT(ProcessorSecondsAtRest("paused"), MostSeconds) << "a clip paused after playing";

  AddOneFile(Media().Tone);
  std::vector<TJobRow> Rows;
  WaitFor([&] { return (Rows = this->Rows()).size() == 2 && Rows[1].Selected; }, "the sound file's row selected");
  EXPECT_LT(ProcessorSecondsAtRest("sound"), MostSeconds) << "a sound file in the preview";
}

// Without a window manager nothing hands the keyboard back when a dialog goes: the main window takes it back
// itself, so the job list answers Home and End right after the open dialog closed.
TEST_F(EndToEndDisplay, TheJobListTakesKeysRightAfterTheOpenDialogClosed) {
  ASSERT_TRUE(StartProgram());
  AddOneFile(Media().Clip);
  WaitRows(1);
  AddOneFile(Media().Tone);
  std::vector<TJobRow> Rows;
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows()).size() == 2 && Rows[1].Selected; }, "the added row selected"));
  Keys({ "Home" });
  EXPECT_TRUE(WaitFor([&] { return (Rows = this->Rows())[0].Selected; }, "Home selecting the first row"));
  Keys({ "End" });
  EXPECT_TRUE(WaitFor([&] { return (Rows = this->Rows())[1].Selected; }, "End selecting the last row"));
}

// A modal window holds the main window, with no window manager to do it: with 选项 open a click on the
// main window's 文件 menu opens nothing and leaves 选项 on top; a message box (a refused file of a folder
// add) stays on top through a click on 开始 and closes by Return.
TEST_F(EndToEndDisplay, AModalWindowHoldsTheMainWindowAndStaysOnTop) {
  ASSERT_TRUE(StartProgram());
  // On top at its centre, and for a while: a click the program takes late would still show.
  const auto StaysOnTop = [&](const String& Name) {
    const std::optional<TRect> Place = Where(Name);
    if (!Place) return false;
    const TPoint Centre { (Place->Left + Place->Right) / 2, (Place->Top + Place->Bottom) / 2 };
    bool OnTop = false;
    return HoldsStill<bool>([&] { return TopmostWindowAt(Centre) == Place; }, 1500ms, OnTop) && OnTop;
  };

  Click("skSkinButton19");
  ASSERT_TRUE(WaitShowing("Form5"));
  Click("Item11");
  EXPECT_TRUE(StaysOnTop("Form5")) << "选项 under the main window";
  EXPECT_FALSE(Where("Item111")) << "the 文件 menu opened";
  Picture("options-held");
  Click("Form5.skSkinButton6");
  WaitGone("Form5");

  AddMediaFolder("mixed");
  ASSERT_TRUE(WaitShowing("TskMessageForm")) << "the refused file told";
  Click("skSkinButton2");
  EXPECT_TRUE(StaysOnTop("TskMessageForm")) << "the box under the main window";
  Picture("box-held");
  Keys({ "Return" });
  EXPECT_TRUE(WaitGone("TskMessageForm"));
  WaitRows(2);
}

// Resting the pointer on a button with a hint shows the hint window below the pointer: a top-level window
// titled with the hint, painted in the hint colour with the text in black inside its black border. The
// two move buttons in turn; the second one's hint follows after the short pause.
TEST_F(EndToEndDisplay, RestingOnTheMoveButtonsShowsTheirHints) {
  ASSERT_TRUE(StartProgram());
  const std::pair<String, String> Buttons[] { { "skSkinButton3", "上移" }, { "skSkinButton4", "下移" } };
  for (const auto& [Button, Hint] : Buttons) {
    const std::optional<TRect> Place = WaitShowing(Button);
    ASSERT_TRUE(Place);
    Hover(Button);
    // The product skin's hint picture: light text on a dark fill, not the plain pale-yellow box.
    std::optional<TRect> Window;
    int Text = 0;
    const auto Light = [](TColor C) { return GetRValue(C) + GetGValue(C) + GetBValue(C) > 3 * 150; };
    const bool Shown = WaitFor(
        [&] {
          if (!(Window = TopLevelWindow(Hint)) || !Look(*Window)) return false;
          const TColor Fill = PixelAt(Window->Left + 3, (Window->Top + Window->Bottom) / 2);
          Text = 0;
          for (int Y = Window->Top; Y < Window->Bottom; ++Y)
            for (int X = Window->Left; X < Window->Right; ++X) Text += Light(PixelAt(X, Y)) ? 1 : 0;
          return !Light(Fill) && PixelsLike(*Window, Fill) > Window->Width() * Window->Height() / 3 && Text > 10;
        },
        Hint + " showing, painted");
    Picture("hint-" + Button);
    ASSERT_TRUE(Shown) << "text pixels " << Text;
    EXPECT_GE(Window->Top, (Place->Top + Place->Bottom) / 2) << "below the pointer";
  }
}

// Steps 3 to 6: a folder of good and bad entries adds its media files only, an empty folder says so, a
// cancelled folder dialog adds nothing; the preset dialog switches the selected row to MP3 with the video
// presets disabled and takes back nothing on 取消; renaming refuses a name leaving the folder and takes
// "holiday"; the options dialog writes its choices.
TEST_F(EndToEndDisplay, AFolderThePresetDialogRenamingAndTheOptions) {
  ASSERT_TRUE(StartProgram());
  AddMediaFolder("mixed");
  // The folder is listed in name order and added last to first: its clips only, neither the damaged file
  // (one box tells its refusal), the sub-folder's clip nor the FIFO (opening it would hang the add).
  ASSERT_TRUE(WaitShowing("TskMessageForm")) << "the refused file told";
  Picture("refused-file");
  Click("TskMessageForm.OK");
  WaitGone("TskMessageForm");
  const std::vector<String> Listed { Media().Mixed + "/clip.mkv", Media().Mixed + "/.hidden.mkv" };
  std::vector<TJobRow> Rows = WaitRows(Listed.size());
  ASSERT_EQ(Rows.size(), 2u);
  for (size_t Row = 0; Row < Rows.size(); ++Row) EXPECT_EQ(Rows[Row].Cells[InputCell], Listed[Row]);
  EXPECT_FALSE(Rows[0].Selected);
  EXPECT_TRUE(Rows[1].Selected) << "the last row added is selected";
  Picture("folder-added");

  AddMediaFolder("empty");
  ASSERT_TRUE(WaitShowing("TskMessageForm")) << "the message that the folder holds no media";
  Picture("empty-folder");
  Click("TskMessageForm.OK");
  WaitGone("TskMessageForm");
  Click("Item11");
  Click("N21");
  ASSERT_TRUE(WaitShowing("TskSelDirDlgForm"));
  Keys({ "Escape" });
  WaitGone("TskSelDirDlgForm");
  EXPECT_EQ(this->Rows().size(), 2u) << "neither the empty folder nor a cancelled dialog adds rows";

  // The preset dialog on the first row: 音频格式 (the last category) brings MP3 with no video presets.
  ClickRow(Rows[0]);
  WaitFor([&] { return this->Rows()[0].Selected; }, "the first row selected");
  const std::vector<String> Before = this->Rows()[0].Cells;
  Click("skSkinButton24");
  ASSERT_TRUE(WaitShowing("Form7"));
  const std::vector<String> VideoCombos { "Form7.skSkinComboBox1", "Form7.skSkinComboBox2", "Form7.skSkinComboBox4",
                                          "Form7.skSkinComboBox9" };
  for (const String& Combo : VideoCombos) EXPECT_GT(DarkPixelsOf(Combo), 20) << Combo << " shows its text enabled";
  StepCombo("Form7.skSkinOfficeComboBox2", 14);
  std::vector<String> Mp3;
  WaitFor([&] { return ExtractFileExt((Mp3 = this->Rows()[0].Cells)[OutputCell]) == ".mp3"; }, "the row as MP3");
  for (const String& Combo : VideoCombos) EXPECT_EQ(DarkPixelsOf(Combo), 0) << Combo << " is disabled";
  for (const char* Combo : { "Form7.skSkinComboBox3", "Form7.skSkinComboBox10" })
    EXPECT_GT(DarkPixelsOf(Combo), 20) << Combo << " stays enabled";
  Picture("preset-dialog-mp3");
  Click("Form7.skSkinButton2");
  WaitGone("Form7");
  Mp3 = this->Rows()[0].Cells;
  EXPECT_EQ(Mp3[OutputCell], fs::path(Listed[0]).stem().string() + ".mp3");
  EXPECT_EQ(Mp3[RowFormatCell], "1500") << "category 14 + 1, format 0";
  EXPECT_NE(Mp3[PresetCodeCell], Before[PresetCodeCell]);
  EXPECT_NE(std::vector<String>(Mp3.begin() + 11, Mp3.end()), std::vector<String>(Before.begin() + 11, Before.end()));
  EXPECT_EQ(Mp3[VideoCodecCell], "");
  EXPECT_EQ(Mp3[AudioCodecCell], "libmp3lame");
  Click("skSkinButton24");
  ASSERT_TRUE(WaitShowing("Form7"));
  Click("Form7.skSkinButton3");
  WaitGone("Form7");
  EXPECT_EQ(this->Rows()[0].Cells, Mp3) << "取消 without changes leaves the row";

  // Renaming: a name that would leave the output folder is refused in a box and the editor stays; "holiday" keeps
  // the format's extension.
  ClickRow(this->Rows()[0], 2);
  ASSERT_TRUE(WaitShowing("edt"));
  Enter("../x");
  ASSERT_TRUE(WaitShowing("TskMessageForm")) << "the refusal told";
  Click("TskMessageForm.OK");
  WaitGone("TskMessageForm");
  EXPECT_TRUE(WaitShowing("edt"));
  EXPECT_EQ(this->Rows()[0].Cells[OutputCell], Mp3[OutputCell]);
  Picture("rename-refused");
  Click("edt");
  Keys({ "End", "shift+Home" });
  Type("holiday");
  Keys({ "Tab" });
  WaitGone("edt");
  EXPECT_EQ(this->Rows()[0].Cells[OutputCell], "holiday.mp3");
  Picture("renamed");

  // Options: two files at a time, the completion sound after a batch.
  Click("skSkinButton19");
  ClickTab("Form5.skSkinPageControl1", 0);
  StepCombo("Form5.skSkinComboBox2", 1);
  ClickTab("Form5.skSkinPageControl1", 1);
  Click("Form5.skSkinCheckRadioBox4");
  Picture("options");
  Click("Form5.skSkinButton6");
  WaitGone("Form5");
  const String Options = OptionFile();
  EXPECT_NE(Options.find("Thread_Count=2\n"), String::npos) << Options;
  EXPECT_NE(Options.find("After_Done=2\n"), String::npos) << Options;
}

// Step 7: a batch of three rows in three formats, one at a time, is paused (its cells and the locked
// format choice hold still) and resumed; its first row converts a 20-s clip to H.264 720p, long enough for
// the pause to land while it runs also on a loaded machine; it ends with every row at 100%, the format choice unlocked, only
// Clear left among the list commands, the completion sound played (SDL's disk audio writes what the
// program plays) and each output probing back as its row's cells say.
TEST_F(EndToEndDisplay, ABatchPausesResumesAndEndsWithItsSoundAndOutputsAsTheRowsSay) {
  const String Sound = Program().HomeFolder() + "/../sound.raw";
  PutOptions("[Options]\nThread_Count=1\nAfter_Done=2\n");
  ASSERT_TRUE(StartProgram({ "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + Sound }));
  const std::vector<String> ListCommands { "skSkinButton7", "skSkinButton8", "skSkinButton21", "skSkinButton3",
                                           "skSkinButton4" };
  std::map<String, std::vector<TColor>> Disabled, Enabled;
  for (const String& Button : ListCommands) Disabled[Button] = PixelsOf(Button);

  // Each row gets its format as a user gives it: the combos act on the row just added and selected.
  AddOneFile(Media().Long);
  WaitRows(1);
  StepFormat(7, 2);  // 高清格式, H.264 720p in MP4
  AddOneFile(Media().Tone);
  WaitRows(2);
  StepFormat(7, 0);  // 音频格式, MP3
  AddOneFile(Media().Clip);
  WaitRows(3);
  StepFormat(-14, 0);  // WMV格式
  std::vector<TJobRow> Rows;
  ASSERT_TRUE(WaitFor([&] {
    Rows = this->Rows();
    return Rows.size() == 3 && ExtractFileExt(Rows[2].Cells[OutputCell]) == ".wmv";
  }, "the third row as WMV"));
  EXPECT_THAT(std::vector<String>({ Rows[0].Cells[OutputCell], Rows[1].Cells[OutputCell], Rows[2].Cells[OutputCell] }),
              ElementsAre("long.mp4", "tone.mp3", "clip.wmv"));
  for (const char* Button : { "skSkinButton7", "skSkinButton8" }) Enabled[Button] = PixelsOf(Button);
  // The category combo as the open format choice shows it; locked, it loses its arrow and its picture fades.
  const std::vector<TColor> OpenChoice = PixelsOf("skSkinOfficeComboBox2");
  const auto Silent = [&] {
    std::ifstream In(Sound, std::ios::binary);
    return std::all_of(std::istreambuf_iterator<char>(In), {}, [](char Byte) { return Byte == 0; });
  };
  EXPECT_TRUE(Silent()) << "nothing played before the batch";
  Picture("rows");

  Click("skSkinButton2");
  ASSERT_TRUE(WaitFor([&] { return !this->Rows()[0].Cells[ProgressCell].empty(); }, "progress in the first row"));
  Click("skSkinButton11");
  ASSERT_TRUE(WaitShowing("skSkinButton12")) << "Pause shows Resume in its place";
  // Paused, no report comes: the cells hold still for four times the engine's report interval.
  std::vector<std::vector<String>> Paused;
  const std::function<std::vector<std::vector<String>>()> Look = [&] {
    std::vector<std::vector<String>> Cells;
    for (const TJobRow& Row : this->Rows()) Cells.push_back(Row.Cells);
    return Cells;
  };
  EXPECT_TRUE(WaitFor([&] { return HoldsStill(Look, 2000ms, Paused) && Paused.size() == 3; },
                      "the paused cells to hold still"));
  ASSERT_EQ(Paused.size(), 3u);
  EXPECT_NE(Paused[0][ProgressCell], "100%") << "paused while the long clip converts";
  EXPECT_NE(PixelsOf("skSkinOfficeComboBox2"), OpenChoice) << "the format choice is locked during the batch";
  Picture("paused");

  Click("skSkinButton12");
  EXPECT_TRUE(WaitShowing("skSkinButton11")) << "Resume shows Pause again";
  ASSERT_TRUE(WaitFor([&] { return RowsShowing(Rows = this->Rows(), "100%") == 3; }, "every row at 100%"));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf("skSkinOfficeComboBox2") == OpenChoice; }, "the format choice open again"));
  EXPECT_TRUE(WaitFor([&] { return PixelsOf("skSkinButton7") == Disabled["skSkinButton7"] &&
                                   PixelsOf("skSkinButton8") == Enabled["skSkinButton8"]; }, "only Clear offered"));
  for (const char* Button : { "skSkinButton21", "skSkinButton3", "skSkinButton4" })
    EXPECT_EQ(PixelsOf(Button), Disabled[Button]) << Button << " is off";
  EXPECT_TRUE(WaitFor([&] { return !Silent(); }, "the completion sound"));
  Picture("done");
  for (const TJobRow& Row : Rows) {
    SCOPED_TRACE(Row.Cells[OutputCell]);
    EXPECT_FALSE(Row.Cells[TimeCell].empty()) << "the time cell was written";
    EXPECT_FALSE(Row.Cells[SizeWrittenCell].empty()) << "the size cell was written";
    EXPECT_EQ(ProbeOutput(OutputFolder() + "/" + Row.Cells[OutputCell]), ExpectedOutput(CellsOf(Row)));
  }
}

// Steps 8 and 9: an output that cannot be written (a folder stands where it would go) fails its row with
// the engine's words while the other row converts; a batch stopped at once ends promptly with its
// after-done action (the output folder opened) and Start offered, and Start converts the rows again.
// A batch in which no row can run (its only file deleted after it was added) ends in the program as any
// batch does: the row failed, the after-done action, and 清空 empties the list for a new file.
TEST_F(EndToEndDisplay, ABatchWhoseEveryRowFailsEndsAndTheListTakesANewFile) {
  PutOptions("[Options]\nThread_Count=1\nAfter_Done=0\n");
  ASSERT_TRUE(StartProgram());
  const String Gone = Media().Folder + "/gone.mkv";
  fs::copy_file(Media().Clip, Gone);
  AddOneFile(Gone);
  WaitRows(1);
  fs::remove(Gone);
  Click("skSkinButton2");
  ASSERT_TRUE(WaitShowing("TskMessageForm")) << "the failed row told in the batch end's box";
  Picture("told");
  EXPECT_TRUE(Calls().empty()) << "the after-done action waits for the box";
  Click("TskMessageForm.OK");
  WaitGone("TskMessageForm");
  ASSERT_TRUE(WaitFor([&] { return Rows()[0].Cells[ProgressCell] == "失败" && Calls().size() == 1; }, "the batch end"));
  Click("skSkinButton8");
  WaitRows(0);
  AddOneFile(Media().Clip);
  WaitRows(1);
}

TEST_F(EndToEndDisplay, AFailingRowAStoppedBatchAndItsRestart) {
  PutOptions("[Options]\nThread_Count=1\nAfter_Done=0\n");
  ASSERT_TRUE(StartProgram());
  // A source that is gone by the time the batch starts: its row fails.
  const String Gone = Media().Folder + "/gone.mkv";
  fs::copy_file(Media().Clip, Gone);
  AddOneFile(Gone);
  WaitRows(1);
  AddOneFile(Media().Tone);
  WaitRows(2);
  StepFormat(14, 0);  // 音频格式, MP3
  std::vector<TJobRow> Rows;
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows())[1].Cells[OutputCell] == "tone.mp3"; }, "tone.mp3"));
  ASSERT_EQ(Rows[0].Cells[OutputCell], "gone.wmv");
  fs::remove(Gone);
  const std::vector<TColor> StartOffered = PixelsOf("skSkinButton2");

  // Whether the engine refuses the output at Start or the task fails as it runs, the row shows 失败 and the
  // batch's end tells it in its one warning box with the engine's text; the user closes the box and the other
  // row has converted.
  Click("skSkinButton2");
  const String Box = "TskMessageForm";
  ASSERT_TRUE(WaitFor([&] { return Where(Box).has_value(); }, "the failure shown"));
  Picture("failure");
  Click(Box + ".OK");
  WaitGone(Box);
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows())[1].Cells[ProgressCell] == "100%" && Calls().size() == 1; },
                      "the batch end"));
  EXPECT_EQ(Rows[0].Cells[ProgressCell], "失败");
  EXPECT_FALSE(Where("MessageBox") || Where("TskMessageForm"));
  EXPECT_THAT(Calls(), ElementsAre("xdg-open " + OutputFolder())) << "the batch end opens the output folder";
  EXPECT_EQ(ProbeOutput(OutputFolder() + "/tone.mp3"), ExpectedOutput(CellsOf(Rows[1])));

  // Stopped at once: the batch ends before its rows are done, quietly: the output folder is not opened.
  Click("skSkinButton8");
  WaitRows(0);
  AddOneFile(Media().Clip);
  WaitRows(1);
  StepFormat(-7, 2);  // from 音频格式 to 高清格式, H.264 720p in MP4
  AddOneFile(Media().Clip);
  WaitRows(2);
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows())[1].Cells[OutputCell] == "clip_1.mp4"; }, "clip_1.mp4"));
  Click("skSkinButton2");
  Click("skSkinButton10");
  EXPECT_TRUE(WaitFor([&] { return PixelsOf("skSkinButton2") == StartOffered; }, "Start offered again"));
  EXPECT_LT(RowsShowing(this->Rows(), "100%"), 2) << "stopped before the end";
  Picture("stopped");
  EXPECT_EQ(Calls().size(), 1u) << "a stopped batch opens no folder";

  Click("skSkinButton2");
  EXPECT_TRUE(WaitShowing("skSkinButton11")) << "the pause button";
  EXPECT_FALSE(Where("skSkinButton12"));
  ASSERT_TRUE(WaitFor([&] { return RowsShowing(Rows = this->Rows(), "100%") == 2 && Calls().size() == 2; },
                      "both rows converted and the folder opened"));
  for (const TJobRow& Row : Rows)
    EXPECT_EQ(ProbeOutput(OutputFolder() + "/" + Row.Cells[OutputCell]), ExpectedOutput(CellsOf(Row)));
  Picture("restarted");
}

// With 自动重命名输出文件 on (the default), a row switched to MP4 after its add, whose a.mp4 the user already
// has in the output folder, writes a_1.mp4 and shows that name; the user's a.mp4 stays byte for byte.
TEST_F(EndToEndDisplay, AStartLeavesTheUsersFileAndWritesTheNextFreeName) {
  PutOptions("[Options]\nThread_Count=1\nAfter_Done=3\n");
  ASSERT_TRUE(StartProgram());
  const String Input = Media().Folder + "/a.mkv";
  fs::copy_file(Media().Clip, Input);
  String Users(4096, '\0');
  for (size_t i = 0; i < Users.size(); ++i) Users[i] = char(i * 7 + 3);
  std::ofstream(OutputFolder() + "/a.mp4", std::ios::binary) << Users;
  AddOneFile(Input);
  ASSERT_EQ(WaitRows(1)[0].Cells[OutputCell], "a.wmv");
  StepFormat(2, 0);  // MP4格式, its first format, for the selected row
  std::vector<TJobRow> Rows;
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows())[0].Cells[OutputCell] == "a.mp4"; }, "a.mp4"));

  Click("skSkinButton2");
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows())[0].Cells[ProgressCell] == "100%"; }, "the row converted"));
  Picture("renamed");
  EXPECT_EQ(Rows[0].Cells[OutputCell], "a_1.mp4");
  std::ifstream Kept(OutputFolder() + "/a.mp4", std::ios::binary);
  EXPECT_TRUE(String(std::istreambuf_iterator<char>(Kept), {}) == Users) << "the user's a.mp4 as it was";
  EXPECT_EQ(ProbeOutput(OutputFolder() + "/a_1.mp4"), ExpectedOutput(CellsOf(Rows[0])));
}

// The output folder on a full disk: both rows of a batch run out of space and show that they failed, one
// box at the batch's end names both files with the cause, and the folder holds only what it held before.
TEST_F(EndToEndDisplay, ABatchOnAFullDiskFailsBothRowsNamedInOneBoxAndLeavesNoFile) {
  TSmallVolume Volume(Program().HomeFolder() + "/full", 3 << 20);
  if (!Volume.Mounted()) GTEST_SKIP() << Volume.Refusal();
  const String Kept = Volume.Fill("kept.bin", 96 << 10);
  PutOptions("[Options]\nThread_Count=1\nAfter_Done=3\n[OutPath]\nOutPath=" + Volume.Folder() + "\n");
  ASSERT_TRUE(StartProgram());
  AddOneFile(Media().Clip);
  WaitRows(1);
  AddOneFile(Media().Clip);
  std::vector<TJobRow> Rows = WaitRows(2);
  ASSERT_EQ(Rows[1].Cells[OutputCell], "clip_1.wmv");

  Click("skSkinButton2");
  ASSERT_TRUE(WaitShowing("TskMessageForm"));
  // The box's picture once it has painted: a box not yet painted is black.
  WaitFor([&] {
    const std::optional<TRect> Box = Where("TskMessageForm");
    return Box && Look(*Box) && PixelsLike(*Box, clBlack) < Box->Width() * Box->Height() / 4;
  }, "the box painted");
  Picture("full-disk");
  const auto Told = [&](const String& AOutput) {
    return Media().Clip + ": " + Volume.Folder() + "/" + AOutput + ": No space left on device";
  };
  EXPECT_EQ(Text("TskMessageForm.Message"), "2 个文件转换失败\n" + Told("clip.wmv") + "\n" + Told("clip_1.wmv"));
  Rows = this->Rows();
  EXPECT_EQ(RowsShowing(Rows, "失败"), 2);
  Click("TskMessageForm.OK");
  WaitGone("TskMessageForm");
  std::vector<String> Left;
  for (const auto& Entry : fs::directory_iterator(Volume.Folder())) Left.push_back(Entry.path().string());
  EXPECT_THAT(Left, ElementsAre(Kept));
}

// Step 10: the snapshot button saves the picture on screen as clip_1.bmp in the snapshot folder; with PNG
// chosen in the ⚙ menu the next one is clip_1.png; a sound-only row gives no file.
TEST_F(EndToEndDisplay, SnapshotsSaveThePictureOnScreenInTheChosenType) {
  ASSERT_TRUE(StartProgram());
  const String Folder = Program().HomeFolder() + "/Zorvik视频软件/快照";
  AddOneFile(Media().Clip);
  WaitRows(1);
  const int Shown = StillPreviewFrame();
  Click("skSkinButton22");
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Folder + "/clip_1.bmp"); }, "clip_1.bmp"));
  EXPECT_EQ(SavedFrameNumber(Folder + "/clip_1.bmp"), Shown) << "the picture on screen";

  Click("skSkinButton23");
  Click("N27");
  WaitShowing("PNG1");
  Picture("snapshot-type-menu");
  Click("PNG1");
  WaitGone("PNG1");
  Click("skSkinButton22");
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Folder + "/clip_1.png"); }, "clip_1.png"));
  EXPECT_EQ(SavedFrameNumber(Folder + "/clip_1.png"), Shown);

  // The sound-only row's snapshot writes nothing; the clip's next one, asked after it, shows it was handled.
  AddOneFile(Media().Tone);
  const std::vector<TJobRow> Rows = WaitRows(2);
  Click("skSkinButton22");
  ClickRow(Rows[0]);
  WaitFor([&] { return this->Rows()[0].Selected && StillPreviewFrame() >= 0; }, "the clip in the preview again");
  Click("skSkinButton22");
  EXPECT_TRUE(WaitFor([&] { return fs::exists(Folder + "/clip_2.png"); }, "clip_2.png"));
  std::vector<String> Files;
  for (const auto& Entry : fs::directory_iterator(Folder)) Files.push_back(Entry.path().filename().string());
  std::sort(Files.begin(), Files.end());
  EXPECT_THAT(Files, ElementsAre("clip_1.bmp", "clip_1.png", "clip_2.png"));
}

// Step 11: closing the main window during a batch ends the program at once, with no message box (it would
// hold the program open) and no after-done action (the output folder is not opened).
TEST_F(EndToEndDisplay, ClosingDuringABatchEndsTheProgramWithoutAWordOrAnAfterDoneAction) {
  PutOptions("[Options]\nThread_Count=1\nAfter_Done=0\n");
  ASSERT_TRUE(StartProgram());
  AddOneFile(Media().Clip);
  WaitRows(1);
  StepFormat(7, 2);  // 高清格式, H.264 720p in MP4
  AddOneFile(Media().Clip);
  WaitRows(2);
  Click("skSkinButton2");
  ASSERT_TRUE(WaitShowing("skSkinButton11")) << "the batch runs";
  Picture("running");
  const std::optional<TRect> Frame = Where("Form1");
  ASSERT_TRUE(Frame);
  ClickAt({ Frame->Right - 21, Frame->Top + 15 });  // the caption's close button
  EXPECT_EQ(Program().WaitForExit(Patience), std::optional<int>(0)) << "the program ended with exit code 0";
  EXPECT_THAT(Calls(), testing::IsEmpty());
}

// A logout, a shut-down or a `kill` (SIGTERM) during a batch ends the program as closing its window does,
// within seconds and with exit code 0: the output converted so far is published under its row's name and
// plays, nothing unfinished stays, the settings file is as closing the window leaves it and the control-query
// socket is gone.
TEST_F(EndToEndDisplay, ATerminationSignalDuringABatchEndsTheProgramAsClosingItsWindowDoes) {
  String Output;
  ASSERT_NO_FATAL_FAILURE(StartALongConversion(Output));
  const String Settings = OptionFile();
  const auto Signalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(Program().Signal(SIGTERM));
  EXPECT_EQ(Program().WaitForExit(Patience), std::optional<int>(0)) << "the program ended with exit code 0";
  EXPECT_LT(std::chrono::steady_clock::now() - Signalled, 10s);
  const TProbedOutput Partial = ProbeOutput(Output);
  EXPECT_EQ(Partial.Container, "mov,mp4,m4a,3gp,3g2,mj2") << "the partial output plays: " << Partial;
  EXPECT_EQ(Partial.VideoCodec, "h264") << Partial;
  for (const auto& Entry : fs::directory_iterator(OutputFolder()))
    EXPECT_FALSE(IsUnfinishedFileName(Entry.path().string())) << Entry.path();
  EXPECT_EQ(OptionFile(), Settings);
  EXPECT_FALSE(fs::exists(QuerySocket())) << "the control-query socket goes with the program";
}

// Losing the display during a batch (the X server ending the program's connection, as a dropped remote
// session or an ended server does) ends the program as SIGTERM does: within seconds and with exit code 0,
// the output converted so far published under its row's name, nothing unfinished left, the settings file
// untouched.
TEST_F(EndToEndDisplay, LosingTheDisplayDuringABatchEndsTheProgramAsATerminationSignalDoes) {
  String Output;
  ASSERT_NO_FATAL_FAILURE(StartALongConversion(Output));
  const String Settings = OptionFile();
  const auto Lost = std::chrono::steady_clock::now();
  // The server closes the connection of the client owning the program's main window.
  const char* Cut[] = { "xdotool", "search", "--limit", "1", "--name", "ZorvikWMV", "windowkill", nullptr };
  pid_t Cutter = -1;
  ASSERT_EQ(posix_spawnp(&Cutter, Cut[0], nullptr, nullptr, const_cast<char**>(Cut), environ), 0);
  waitpid(Cutter, nullptr, 0);
  EXPECT_EQ(Program().WaitForExit(Patience), std::optional<int>(0)) << "the program ended with exit code 0";
  EXPECT_LT(std::chrono::steady_clock::now() - Lost, 10s);
  const TProbedOutput Partial = ProbeOutput(Output);
  EXPECT_EQ(Partial.VideoCodec, "h264") << "the partial output plays: " << Partial;
  for (const auto& Entry : fs::directory_iterator(OutputFolder()))
    EXPECT_FALSE(IsUnfinishedFileName(Entry.path().string())) << Entry.path();
  EXPECT_EQ(OptionFile(), Settings);
}

// A kill that cannot be caught (kill -9, a crash) leaves only an unfinished file, never a broken one under
// the row's name; the next batch neither counts it as taken nor trips over it, and removes it, since no live
// run holds it any more.
TEST_F(EndToEndDisplay, AKilledBatchLeavesOnlyAnUnfinishedFileThatTheNextBatchRemoves) {
  String Output;
  ASSERT_NO_FATAL_FAILURE(StartALongConversion(Output));
  std::vector<TJobRow> Rows;
  ASSERT_TRUE(Program().Signal(SIGKILL));
  Program().WaitForExit(Patience);
  EXPECT_FALSE(fs::exists(Output));
  const auto Unfinished = [&] {
    int Count = 0;
    for (const auto& Entry : fs::directory_iterator(OutputFolder())) Count += IsUnfinishedFileName(Entry.path().string());
    return Count;
  };
  EXPECT_EQ(Unfinished(), 1);

  ASSERT_TRUE(StartProgram());
  AddOneFile(Media().Long);
  WaitRows(1);
  StepFormat(7, 2);
  ASSERT_TRUE(WaitFor([&] { return OutputFolder() + "/" + (Rows = this->Rows())[0].Cells[OutputCell] == Output; }, Output));
  Click("skSkinButton2");
  ASSERT_TRUE(WaitFor([&] { return (Rows = this->Rows())[0].Cells[ProgressCell] == "100%"; }, "the row converted"));
  EXPECT_EQ(ProbeOutput(Output), ExpectedOutput(CellsOf(Rows[0])));
  EXPECT_EQ(Unfinished(), 0) << "the dead run's file is gone";
}

// Step 12: with 自动关闭计算机 chosen, the end of a batch asks for a power-off exactly once; a batch stopped
// before its end, and the Start given at once after the Stop, ask for none. The program runs without the
// guards that make its power service refuse, so it really runs "systemctl poweroff": PATH holds nothing but
// the recording stand-ins, so no real power-off can be reached.
TEST_F(EndToEndDisplay, TheShutDownActionAsksForOnePowerOffAfterTheBatch) {
  PutOptions("[Options]\nAfter_Done=1\n");
  ASSERT_TRUE(StartProgram({ "ZORVIK_NO_POWEROFF", "CI" }));
  AddOneFile(Media().Long);
  WaitRows(1);
  Click("skSkinButton2");
  ASSERT_TRUE(WaitShowing("skSkinButton11")) << "the batch runs";
  Click("skSkinButton10");
  Click("skSkinButton2");
  ASSERT_TRUE(WaitFor([&] { return RowsShowing(Rows(), "100%") == 1 && !Calls().empty(); },
                      "the kept Start's batch ran to its end"));
  EXPECT_THAT(Calls(), ElementsAre("systemctl poweroff")) << "only the batch that ran to its end";
  Click("skSkinButton8");
  WaitRows(0);
  AddOneFile(Media().Clip);
  WaitRows(1);
  Click("skSkinButton2");
  ASSERT_TRUE(WaitFor([&] { return RowsShowing(Rows(), "100%") == 1 && Calls().size() == 2; }, "the batch end"));
  ASSERT_TRUE(WaitFor([&] { return RowsShowing(Rows(), "100%") == 1 && !Calls().empty(); }, "the batch end"));
  const std::optional<TRect> Frame = Where("Form1");
  ASSERT_TRUE(Frame);
  ClickAt({ Frame->Right - 21, Frame->Top + 15 });
  EXPECT_EQ(Program().WaitForExit(Patience), std::optional<int>(0));
  EXPECT_THAT(Calls(), ElementsAre("systemctl poweroff", "systemctl poweroff"));
}

// A settings file too large to be settings (its keys among lines of junk): one box says so before the
// window, the file stays as it was beside the new one, and the program runs on its defaults: the default
// output folder shows and takes the file added.
TEST_F(EndToEndDisplay, ASettingsFileThatCannotBeReadIsKeptAsideAndTheProgramStartsOnItsDefaults) {
  String Damaged = "[OutPath]\nOutPath=/media/videos\n[Options]\nAfter_Done=3\n";
  while (Damaged.size() < (size_t(33) << 20)) Damaged += "junk line, no setting at all 0123456789\n";
  PutOptions(Damaged);
  ASSERT_TRUE(LaunchProgram());
  ASSERT_TRUE(WaitShowing("TskMessageForm"));
  WaitFor([&] {
    const std::optional<TRect> Box = Where("TskMessageForm");
    return Box && Look(*Box) && PixelsLike(*Box, clBlack) < Box->Width() * Box->Height() / 2;
  }, "the box painted");
  Picture("unreadable-settings");
  Click("TskMessageForm.OK");
  ASSERT_TRUE(WaitForMainWindow());
  Picture("defaults");
  EXPECT_FALSE(Where("TskMessageForm")) << "one box";
  EXPECT_EQ(OptionFile(), "[OutPath]\nOutPath=" + OutputFolder() +
                              "\n[Skin]\nSetSkin=0\n[Options]\nThread_Count=0\nAfter_Done=0\nThread_Priority=3\n"
                              "Overwrite_File=1\nShow_Preview=0\n");
  EXPECT_EQ(fs::file_size(Program().InstallFolder() + "/option.ini.damaged"), Damaged.size());
  AddOneFile(Media().Clip);
  const std::vector<TJobRow> Rows = WaitRows(1);
  ASSERT_EQ(Rows.size(), 1u);
  EXPECT_EQ(Rows[0].Cells[OutputCell], "clip.wmv");
}

// Installed under a prefix as a user installs it: the program, its helper and sound under lib/zorvik, the
// link in bin, the desktop entry (valid) and the icons. Started through the link by whoever runs the test,
// the superuser too, with a program folder it may write, it keeps its settings in the user's configuration
// folder: an option changed in one run is what the next run's options dialog shows. The README's uninstall
// then leaves nothing of the prefix, which the install made.
TEST_F(EndToEndDisplay, TheInstalledProgramKeepsItsSettingsInTheUsersConfigFolder) {
  const String Prefix = Program().HomeFolder() + "/../prefix";
  ASSERT_EQ(std::system(("'" CMAKE_PROGRAM "' --install '" ZORVIK_BUILD "' --prefix '" + Prefix + "' >/dev/null").c_str()), 0);
  const String Folder = Prefix + "/lib/zorvik";
  for (const String& File : { Folder + "/zorvik", Folder + "/zorvik-trial-open", Folder + "/sounds/ring001.wav",
                              Prefix + "/share/icons/hicolor/48x48/apps/zorvik.png",
                              Prefix + "/share/icons/hicolor/256x256/apps/zorvik.png" })
    EXPECT_TRUE(fs::is_regular_file(File)) << File;
  EXPECT_EQ(fs::read_symlink(Prefix + "/bin/zorvik"), "../lib/zorvik/zorvik");
  const String Entry = Prefix + "/share/applications/zorvik.desktop";
  EXPECT_EQ(std::system(("desktop-file-validate '" + Entry + "'").c_str()), 0);
  std::ifstream EntryText(Entry);
  EXPECT_NE(String(std::istreambuf_iterator<char>(EntryText), {}).find("Exec=\"" + Prefix + "/bin/zorvik\"\n"),
            String::npos);

  const std::vector<String> Command { Prefix + "/bin/zorvik" };
  const String Settings = Program().HomeFolder() + "/.config/zorvik/option.ini";
  const auto Stored = [&] {
    std::ifstream In(Settings);
    return String(std::istreambuf_iterator<char>(In), {});
  };
  const auto ChooseTwoThreads = [&] {
    Click("skSkinButton19");
    ClickTab("Form5.skSkinPageControl1", 0);
    StepCombo("Form5.skSkinComboBox2", 1);
  };
  const auto Close = [&] {
    const std::optional<TRect> Frame = Where("Form1");
    ASSERT_TRUE(Frame);
    ClickAt({ Frame->Right - 21, Frame->Top + 15 });
    EXPECT_EQ(Program().WaitForExit(Patience), std::optional<int>(0));
  };

  ASSERT_TRUE(StartProgram({ "XDG_CONFIG_HOME" }, Command));
  ChooseTwoThreads();
  Click("Form5.skSkinButton6");
  WaitGone("Form5");
  EXPECT_TRUE(WaitFor([&] { return Stored().find("Thread_Count=2\n") != String::npos; }, "the option stored"));
  Close();

  // The dialog opens with the stored choice, so one step down shows 3 and 确定 stores it.
  ASSERT_TRUE(StartProgram({ "XDG_CONFIG_HOME" }, Command));
  ChooseTwoThreads();
  Picture("options-kept");
  Click("Form5.skSkinButton6");
  WaitGone("Form5");
  EXPECT_TRUE(WaitFor([&] { return Stored().find("Thread_Count=3\n") != String::npos; }, "the option kept")) << Stored();
  Close();
  EXPECT_FALSE(fs::exists(Folder + "/option.ini"));
  EXPECT_FALSE(fs::exists(Prefix + "/bin/option.ini"));

  EXPECT_EQ(std::system("xargs rm -f < '" ZORVIK_BUILD "/install_manifest.txt'"), 0);
  EXPECT_EQ(std::system("xargs -r rmdir --ignore-fail-on-non-empty < '" ZORVIK_BUILD "/install_folders.txt'"), 0);
  EXPECT_FALSE(fs::exists(Prefix)) << "the uninstall left some of the prefix";
}

}  // namespace
