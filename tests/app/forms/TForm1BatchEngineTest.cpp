// Running a batch on the real engine: rows of three formats converted two at a time and probed back
// against their cells, and an output that cannot be written failing only its own row.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "app/catalogue/ISelectedJobRow.h"
#include "app/engine/TFFConverterEngine.h"
#include "app/jobs/JobTexts.h"
#include "engine/libav/UnicodeProtocol.h"
#include "engine/player/FFPlay.h"
#include "engine/probe/AVProbe.h"
#include "engine/task/FFmpeg.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/MainThread.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "tests/app/forms/BatchTesting.h"
#include "tests/ProcessorBound.h"
#include "tests/app/support/ProbedOutput.h"
#include "tests/engine/THangingReads.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SmallVolume.h"

namespace {

using testing::ElementsAre;

class TForm1BatchEngineTest : public BatchTest {
protected:
  IFFConverter& Converter() override { return *Real; }

  void SetUp() override {
    BatchTest::SetUp();
    SetAfterDone(Form5->skSkinCheckRadioBox5);
  }
  /// The engine goes before the windows, as in the program: its threads end while the window is whole.
  void TearDown() override {
    Real.reset();
    BatchTest::TearDown();
  }

  /// Starts the batch with the visible button and waits for its end and for AEnds task ends (the batch end
  /// may come before the last of them).
  void RunBatch(const std::function<int()>& AEnds, int AExpected) {
    Click(Form->skSkinButton2);
    PumpUntil([&] { return Form->btnClear->Enabled() && AEnds() == AExpected; }, 120000);
  }
  int Finished() const {
    int Count = 0;
    for (int Row = 0; Row < RowCount(); ++Row) Count += Cell(Row, 3) == "100%";
    return Count;
  }

  /// The bytes of File.
  static String FileText(const String& File) {
    std::ifstream In(File, std::ios::binary);
    return String(std::istreambuf_iterator<char>(In), {});
  }
  String OutputOf(int ARow) const { return Form->FileOutPutPath + "/" + Cell(ARow, 2); }
  /// Makes AFolder the output folder of the rows added next and of the batch.
  void OutputInto(const String& AFolder) {
    Form->FileOutPutPath = AFolder;
    Form->Video_OutPut_Folder_Edit->SetText(AFolder);
  }
  /// Answers every skinned message box (the failures' box) with OK, keeping its text in Boxes.
  void KeepBoxes() {
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Boxes.push_back(MessageText(ABox));
      Press(ABox, "OK");
    });
  }

  std::vector<String> Boxes;

  std::optional<TFFConverterEngine> Real { std::in_place };
};

TEST_F(TForm1BatchEngineTest, ThreeFormatsConvertedTwoAtATimeProbeBackAsTheirRowsSay) {
  for (const String& File : { Media().Clip, Media().Awkward, Media().NoExtension }) AddFile(File);
  // As a user gives rows their formats: select the row, then choose; the first keeps the WMV it got.
  for (auto [Row, Category] : { std::pair { 1, 2 }, std::pair { 2, 14 } }) {
    Form->lvFiles->Items()->Item(Row)->SetSelected(true);
    ChooseFormat(Category, 0);
  }
  SetThreadCount(2);
  RunBatch([this] { return Finished(); }, 3);
  for (int Row = 0; Row < 3; ++Row) {
    SCOPED_TRACE(Cell(Row, 2));
    std::vector<String> Cells;
    for (int k = 0; k < 24; ++k) Cells.push_back(Cell(Row, k));
    EXPECT_EQ(Cell(Row, 3), "100%");
    EXPECT_EQ(ProbeOutput(OutputOf(Row)), ExpectedOutput(Cells));
  }
  EXPECT_THAT(std::vector<String>({ Cell(0, 2), Cell(1, 2), Cell(2, 2) }),
              ElementsAre("clip.wmv", "测试 视频.a.b.mp4", "noext.mp3"));
}

// A finished row shows its output's length in whole seconds cut and its size, as a probe of the file finds
// them: the task's last report comes at its real end.
TEST_F(TForm1BatchEngineTest, AFinishedRowShowsItsOutputsLengthAndSize) {
  AddFile(Media().Clip);
  AddFile(Media().Tone);
  RunBatch([this] { return Finished(); }, 2);
  for (int Row = 0; Row < 2; ++Row) {
    SCOPED_TRACE(Cell(Row, 2));
    TAVProbe Probe(nullptr);
    ASSERT_TRUE(Probe.LoadFile(OutputOf(Row))) << Probe.LastErrMsg();
    EXPECT_EQ(Cell(Row, JobCell::ConvertedTime), SecToDate(int(Probe.FileStreamInfo().Duration / 1000000)));
    EXPECT_EQ(Cell(Row, JobCell::ConvertedSize), SizeText(Int64(std::filesystem::file_size(OutputOf(Row)))));
  }
}

// Files deleted or cut short after they were added fail their rows at Start, told in the batch's one box
// with the engine's reasons, and the batch still ends: the list clears and takes a new file.
TEST_F(TForm1BatchEngineTest, ABatchWhoseFilesWereDeletedOrCutShortEndsAndTellsWhy) {
  const String Gone = CopyOfClip(Media().Folder + "/gone", "gone.mkv");
  const String Cut = CopyOfClip(Media().Folder + "/gone", "cut.mkv");
  AddFile(Gone);
  AddFile(Cut);
  std::filesystem::remove(Gone);
  std::filesystem::resize_file(Cut, 0);
  std::vector<String> Told;
  Answer("TskMessageForm", [&](TCustomForm* ABox) {
    Told.push_back(ABox->Caption() + ": " + MessageText(ABox));
    Press(ABox, "OK");
  });
  Click(Form->skSkinButton2);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }));
  EXPECT_EQ(Cell(0, 3), "失败");
  EXPECT_EQ(Cell(1, 3), "失败");
  ASSERT_EQ(Told.size(), 1u);
  ASSERT_EQ(std::ranges::count(Told[0], '\n'), 2) << "the count, then one line each: " << Told[0];
  const size_t Break = Told[0].find('\n'), Second = Told[0].find('\n', Break + 1);
  EXPECT_EQ(Told[0].substr(0, Break), "ZorvikWMV格式转换器: 2 个文件转换失败");
  EXPECT_THAT(Told[0].substr(Break + 1, Second - Break - 1), testing::StartsWith(Gone + ": "));
  EXPECT_THAT(Told[0].substr(Second + 1), testing::StartsWith(Cut + ": "));
  Click(Form->skSkinButton8);
  AddFile(Media().Clip);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_TRUE(Form->skSkinButton2->Enabled());
}

// A file the user may not write at a row's output name, overwriting on: the file stays as it is and the
// output takes the next free number, which the row shows; the other row is not touched.
TEST_F(TForm1BatchEngineTest, AnOutputFileThatMayNotBeWrittenGivesWayToTheNextNumber) {
  AddFile(Media().Clip);
  AddFile(Media().NoExtension);
  Form5->skSkinCheckRadioBox3->SetChecked(true);
  const String Asked = OutputOf(1);
  std::ofstream(Asked) << "kept";
  std::filesystem::permissions(Asked, std::filesystem::perms::owner_read);
  KeepBoxes();
  {
    TRespectFileModes AsAnyUser;
    RunBatch([&] { return Finished(); }, 2);
  }
  EXPECT_TRUE(Boxes.empty());
  EXPECT_EQ(OutputOf(1), NumberedFileName(Asked, 1));
  EXPECT_EQ(ProbeOutput(OutputOf(0)).Container, "asf");
  EXPECT_EQ(ProbeOutput(OutputOf(1)).Container, "asf");
  std::ifstream Kept(Asked);
  EXPECT_EQ(String(std::istreambuf_iterator<char>(Kept), {}), "kept");
}

// Two rows whose output folder fills up: each task fails as it runs out of space, its row shows it failed
// and its file is gone; one box at the batch's end names both files with the cause, and the folder holds
// only what it held before.
TEST_F(TForm1BatchEngineTest, TasksThatFillTheDiskFailTheirRowsAndOneBoxNamesThemAtTheEnd) {
  TSmallVolume Volume(HomeDir() + "/full", 3 << 20);
  if (!Volume.Mounted()) GTEST_SKIP() << Volume.Refusal();
  const String Kept = Volume.Fill("kept.bin", 96 << 10);
  OutputInto(Volume.Folder());
  AddRows(2);
  SetThreadCount(1);
  KeepBoxes();
  RunBatch([&] { return int(Boxes.size()); }, 1);
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("失败", "失败"));
  const auto Told = [&](int ARow) { return Inputs()[ARow] + ": " + OutputOf(ARow) + ": No space left on device"; };
  EXPECT_THAT(Boxes, ElementsAre("2 个文件转换失败\n" + Told(0) + "\n" + Told(1)));
  std::vector<String> Left;
  for (const auto& Entry : std::filesystem::directory_iterator(Volume.Folder())) Left.push_back(Entry.path().string());
  EXPECT_THAT(Left, ElementsAre(Kept));
}

// Stopped again and again as its tasks start, a batch of FLV files (whose streams show only in their packets,
// so opening them again for the run takes a while) and other clips never fails an unchanged input: after
// ten stops the next Start converts every row, none past 100 %, and no box is shown.
TEST_F(TForm1BatchEngineTest, StopsAsTasksStartNeverFailAnUnchangedInput) {
  for (int I = 0; I < 4; ++I) {
    const String Flv = Media().Folder + "/produced-" + std::to_string(I) + ".flv";
    std::filesystem::copy_file(MediaFixtures().ProducedFLV, Flv);
    AddFile(Flv);
    AddFile(CopyOfClip(Media().Folder, "clip-" + std::to_string(I) + ".mkv"));
  }
  SetThreadCount(4);
  KeepBoxes();
  for (int Cycle = 0; Cycle < 10; ++Cycle) {
    SCOPED_TRACE(Cycle);
    StartBatch();
    Click(Form->skSkinButton10);
    ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled(); }, 120000));
  }
  RunBatch([this] { return Finished(); }, RowCount());
  EXPECT_THAT(Column(JobCell::Progress), testing::Each(testing::Eq("100%")));
  EXPECT_THAT(Boxes, ElementsAre());
}

// Closed during a batch, the window answers at once and goes once the stopped run has ended: the rows still
// queued never run, and nothing unfinished is left in the output folder.
TEST_F(TForm1BatchEngineTest, ClosingDuringABatchEndsTheRunAndThenTheWindow) {
  AddRows(4);
  SetThreadCount(1);
  StartBatch();
  Form->Close();
  EXPECT_FALSE(App->Terminated()) << "closed before the run's end came";
  ASSERT_TRUE(PumpUntil([&] { return App->Terminated(); }, 120000));
  for (int Row = 1; Row < RowCount(); ++Row) EXPECT_NE(Cell(Row, 3), "100%") << Row;
  EXPECT_FALSE(std::filesystem::exists(OutputOf(3)));
  for (const auto& Entry : std::filesystem::directory_iterator(Form->FileOutPutPath))
    EXPECT_FALSE(IsUnfinishedFileName(Entry.path().string())) << Entry.path();
}

// A source on a share that stops answering mid-read: 停止 ends the batch within 2 s (the plain build), the row failed and named
// as not answering; closing (Alt+F4) takes the window off the screen at once and closes it within 2 s,
// leaving the stuck task to the program's end. The task's late end, once the share answers, changes nothing.
TEST_F(TForm1BatchEngineTest, AStopOrACloseEndsWithinTwoSecondsWhileASourcesReadHangs) {
  using namespace std::chrono;
  // The run is abandoned once its read has waited StopAnswerBound; the rest is the program's own work, which
  // the sanitizers slow.
  const auto Bound = TFFConverter::StopAnswerBound + milliseconds(long(ProcessorBoundSeconds(1.0) * 1000));
  SetThreadCount(1);
  for (bool Closing : { false, true }) {
    SCOPED_TRACE(Closing);
    const String Source = Media().Folder + "/share-" + std::to_string(Closing) + ".mkv";
    std::filesystem::copy_file(MediaFixtures().LongMKV, Source);
    AddFile(Source);
    // The preview goes to the row added last, the clip: only the batch reads the source.
    AddFile(CopyOfClip(Media().Folder, "local-" + std::to_string(Closing) + ".mkv"));
    THangingReads Share(Source);
    Boxes.clear();
    KeepBoxes();
    StartBatch();
    Share.Hang();
    ASSERT_TRUE(PumpUntil([&] { return Share.Waiting(); }));
    const auto Began = steady_clock::now();
    if (Closing) {
      Key(VK_F4, { VK_MENU });
      ASSERT_TRUE(PumpUntil([&] { return !Form->Visible(); }));
      EXPECT_FALSE(App->Terminated()) << "the window goes before the run's end";
      ASSERT_TRUE(PumpUntil([&] { return App->Terminated(); }));
      EXPECT_LT(steady_clock::now() - Began, Bound);
      EXPECT_TRUE(Real->AbandonedThreadsWait()) << "the program ends without waiting for it";
      EXPECT_THAT(Boxes, ElementsAre());
      break;
    }
    Click(Form->skSkinButton10);
    ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && !Boxes.empty(); }));
    EXPECT_LT(steady_clock::now() - Began, Bound);
    EXPECT_EQ(Cell(0, 3), FailedText);
    EXPECT_THAT(Boxes, ElementsAre(Source + ": 文件没有响应，已放弃转换"));
    EXPECT_TRUE(Real->AbandonedThreadsWait());
    Share.Answer();
    ASSERT_TRUE(PumpUntil([&] { return !Real->AbandonedThreadsWait(); }));
    Display->PumpUntilIdle();
    EXPECT_EQ(Cell(0, 3), FailedText);
    EXPECT_EQ(Boxes.size(), 1u);
    Click(Form->skSkinButton8);
    ASSERT_EQ(RowCount(), 0);
  }
}

// A task abandoned in a source's share that stopped answering (停止, its row told 失败 as not answering)
// leaves nothing under the row's name once the share answers again: its run discards what it wrote.
TEST_F(TForm1BatchEngineTest, AnAbandonedTaskLeavesNoFileUnderItsRowsNameOnceTheShareAnswers) {
  SetThreadCount(1);
  const String Source = Media().Folder + "/share-answering.mkv";
  std::filesystem::copy_file(MediaFixtures().LongMKV, Source);
  AddFile(Source);
  AddFile(CopyOfClip(Media().Folder, "local-answering.mkv"));
  THangingReads Share(Source);
  KeepBoxes();
  const auto Unfinished = [this] {
    for (const auto& Entry : std::filesystem::directory_iterator(Form->FileOutPutPath))
      if (IsUnfinishedFileName(Entry.path().string())) return true;
    return false;
  };
  StartBatch();
  ASSERT_TRUE(PumpUntil(Unfinished)) << "the row's output is being written";
  Share.Hang();
  ASSERT_TRUE(PumpUntil([&] { return Share.Waiting(); }));
  Click(Form->skSkinButton10);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && !Boxes.empty(); }));
  EXPECT_THAT(Boxes, ElementsAre(Source + ": 文件没有响应，已放弃转换"));
  Share.Answer();
  ASSERT_TRUE(PumpUntil([&] { return !Real->AbandonedThreadsWait(); }));
  EXPECT_FALSE(std::filesystem::exists(OutputOf(0)));
  EXPECT_FALSE(Unfinished());
  EXPECT_EQ(Cell(0, 3), FailedText);
}

// A source deleted while the batch runs fails its own row when its turn comes, named in the batch's box
// with the cause; the row before it converts.
TEST_F(TForm1BatchEngineTest, ASourceDeletedDuringTheBatchFailsItsRowByName) {
  SetThreadCount(1);
  const String Long = Media().Folder + "/long.mkv";
  std::filesystem::copy_file(MediaFixtures().LongMKV, Long);
  AddFile(Long);
  const String Gone = CopyOfClip(Media().Folder + "/gone", "gone.mkv");
  AddFile(Gone);
  KeepBoxes();
  // The long row converts first and for a while: its successor's file goes before that one's turn.
  StartBatch();
  std::filesystem::remove(Gone);
  PumpUntil([&] { return Form->btnClear->Enabled() && Boxes.size() == 1; }, 120000);
  EXPECT_THAT(Column(JobCell::Progress), ElementsAre("100%", "失败"));
  EXPECT_THAT(Boxes, ElementsAre(Gone + ": No such file or directory"));
  EXPECT_FALSE(std::filesystem::exists(OutputOf(1)));
}

// Auto-rename on: a file put under a row's name after Start (a download, another program) stays as it is;
// the row's result takes the next number, and the row shows the name written.
TEST_F(TForm1BatchEngineTest, AFileAppearingAfterStartStaysAndTheRowShowsTheNameWritten) {
  SetThreadCount(1);
  const String Long = Media().Folder + "/long.mkv";
  std::filesystem::copy_file(MediaFixtures().LongMKV, Long);
  AddFile(Long);
  AddFile(Media().Clip);
  const String Taken = OutputOf(1);
  KeepBoxes();
  Click(Form->skSkinButton2);
  std::ofstream(Taken) << "downloaded";
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && Finished() == 2; }, 120000)) << Boxes.size();
  EXPECT_EQ(OutputOf(1), NumberedFileName(Taken, 1));
  EXPECT_EQ(ProbeOutput(OutputOf(1)).Container, "asf");
  std::ifstream Kept(Taken);
  EXPECT_EQ(String(std::istreambuf_iterator<char>(Kept), {}), "downloaded");
}

// A link planted at a row's output name after the add, to a file or dangling, is neither written through
// nor replaced, with overwriting off or on: the result takes the next number, shown in the row.
TEST_F(TForm1BatchEngineTest, ALinkPlantedAtARowsNameIsNeverWrittenThrough) {
  const String Target = HomeDir() + "/target.txt";
  std::ofstream(Target) << "target";
  for (const bool Overwrite : { false, true }) {
    SCOPED_TRACE(Overwrite ? "overwriting" : "renaming");
    const String Folder = HomeDir() + (Overwrite ? "/overwriting" : "/renaming");
    std::filesystem::create_directory(Folder);
    OutputInto(Folder);
    Form5->skSkinCheckRadioBox3->SetChecked(Overwrite);
    AddFile(Media().Clip);
    AddFile(Media().NoExtension);
    const String Linked = OutputOf(0);
    const String Dangling = OutputOf(1);
    std::filesystem::create_symlink(Target, Linked);
    std::filesystem::create_symlink(HomeDir() + "/nowhere.wmv", Dangling);
    RunBatch([this] { return Finished(); }, 2);
    EXPECT_EQ(OutputOf(0), NumberedFileName(Linked, 1));
    EXPECT_EQ(OutputOf(1), NumberedFileName(Dangling, 1));
    for (int Row = 0; Row < 2; ++Row) EXPECT_EQ(ProbeOutput(OutputOf(Row)).Container, "asf") << Row;
    EXPECT_TRUE(std::filesystem::is_symlink(Linked));
    EXPECT_TRUE(std::filesystem::is_symlink(Dangling));
    Click(Form->skSkinButton8);
  }
  std::ifstream Kept(Target);
  EXPECT_EQ(String(std::istreambuf_iterator<char>(Kept), {}), "target");
  EXPECT_FALSE(std::filesystem::exists(HomeDir() + "/nowhere.wmv"));
}

// A camera's card (names compared without case, each spelling with an inode number of its own) as the
// output folder of its own clip, CLIP.WMV, the folder as the clip's or typed in capitals: with overwriting on
// the add already knows the card's one file under both spellings and is refused naming both, with it off the
// output takes a number; the clip is never replaced, not by a byte. (The same rules on an ordinary folder:
// BatchOutputsTest.)
TEST_F(TForm1BatchEngineTest, OnACameraCardNoOutputReplacesItsInputSpeltInAnotherCase) {
  struct TCase {
    TCardFormat Format;
    const char* InputFolder;
    const char* OutputFolder;  // the same folder as the user typed it
  };
  const TCase Cases[] = {
    { TCardFormat::ExFat, "", "" },
    { TCardFormat::ExFat, "/cam", "/CAM" },
    { TCardFormat::Fat32, "/cam", "/CAM" },
  };
  KeepBoxes();
  for (const TCase& Case : Cases) {
    TCardVolume Card(HomeDir() + "/card", Case.Format);
    if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
    // Written through the stream: the FAT32 driver copies no file range.
    const String Original = FileText(Media().Clip);
    const String Input = Card.Folder() + Case.InputFolder + "/CLIP.WMV";
    std::filesystem::create_directories(Card.Folder() + Case.InputFolder);
    std::ofstream(Input, std::ios::binary) << Original;
    OutputInto(Card.Folder() + Case.OutputFolder);
    for (const bool Overwrite : { true, false }) {
      SCOPED_TRACE(String(Case.Format == TCardFormat::ExFat ? "exFAT " : "FAT32 ") + Case.OutputFolder +
                   (Overwrite ? " overwriting" : " renaming"));
      Boxes.clear();
      Form5->skSkinCheckRadioBox3->SetChecked(Overwrite);
      AddFile(Input);
      if (Overwrite) {
        EXPECT_EQ(RowCount(), 0);
        EXPECT_THAT(Boxes, ElementsAre(Form->FileOutPutPath + "/CLIP.wmv: the output is the same file as the input " + Input));
      } else {
        RunBatch([this] { return Finished(); }, 1);
        EXPECT_EQ(OutputOf(0), Form->FileOutPutPath + "/CLIP_1.wmv");
        EXPECT_EQ(ProbeOutput(OutputOf(0)).Container, "asf");
      }
      EXPECT_TRUE(FileText(Input) == Original) << "the clip changed";
      Click(Form->skSkinButton8);
    }
  }
}

// Two clips whose names differ in case alone, from two folders onto a camera's card with overwriting on:
// the second row's output takes a number at the add, and both results stay, also for letters beyond Latin-1,
// which the card folds as it folds every letter.
TEST_F(TForm1BatchEngineTest, OnACameraCardRowsWhoseNamesDifferInCaseWriteTwoFiles) {
  TCardVolume Card(HomeDir() + "/card");
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  OutputInto(Card.Folder());
  Form5->skSkinCheckRadioBox3->SetChecked(true);
  for (const auto& [Upper, Lower] : { std::pair<String, String> { "Clip", "clip" }, { "Ā", "ā" } }) {
    SCOPED_TRACE(Upper);
    AddFile(CopyOfClip(HomeDir() + "/one", Upper + ".mkv"));
    AddFile(CopyOfClip(HomeDir() + "/two", Lower + ".mkv"));
    EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre(Upper + ".wmv", Lower + "_1.wmv"));
    RunBatch([this] { return Finished(); }, 2);
    for (int Row = 0; Row < 2; ++Row) EXPECT_EQ(ProbeOutput(OutputOf(Row)).Container, "asf") << Row;
    Click(Form->skSkinButton8);
  }
}

// Two copies of the program converting a clip of one name into one folder at once (the other one here is
// its engine, as the job list runs it): both results stay, each under a name of its own, and the row shows
// the name its result got.
TEST_F(TForm1BatchEngineTest, TwoBatchesOnOneFolderAtOnceKeepBothResults) {
  AddFile(Media().Clip);
  const String Output = OutputOf(0);
  TCustomFFmpeg OtherCopy(20);
  ASSERT_TRUE(OtherCopy.OpenInputFile(Media().Clip)) << OtherCopy.LastErrMsg();
  OtherCopy.SetPublishRule({});
  ASSERT_GT(OtherCopy.OpenOutputFile(Output, false), 0) << OtherCopy.LastErrMsg();
  std::thread Other([&] { OtherCopy.StartConvert(false, tpNormal); });
  RunBatch([this] { return Finished(); }, 1);
  Other.join();
  ASSERT_TRUE(OtherCopy.Finished()) << OtherCopy.FatalMessage();
  EXPECT_THAT((std::set<String> { OutputOf(0), OtherCopy.PublishedFileName() }),
              testing::UnorderedElementsAre(Output, NumberedFileName(Output, 1)));
  for (const String& Result : { Output, NumberedFileName(Output, 1) }) EXPECT_EQ(ProbeOutput(Result).Container, "asf") << Result;
}

// The output folder removed while its row converts (a pulled disk alike): the row fails, named with the
// cause in the batch's one box, instead of reading 100% for a file that does not exist.
TEST_F(TForm1BatchEngineTest, AnOutputFolderRemovedDuringTheRunFailsItsRowWithTheCause) {
  const String Folder = HomeDir() + "/removed";
  std::filesystem::create_directory(Folder);
  OutputInto(Folder);
  const String Long = Media().Folder + "/long.mkv";
  std::filesystem::copy_file(MediaFixtures().LongMKV, Long);
  AddFile(Long);
  const String Output = OutputOf(0);
  KeepBoxes();
  Click(Form->skSkinButton2);
  const auto Writing = [&] {
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
      if (IsUnfinishedFileName(Entry.path().string())) return true;
    return false;
  };
  ASSERT_TRUE(PumpUntil(Writing));
  std::filesystem::remove_all(Folder);
  ASSERT_TRUE(PumpUntil([&] { return Form->btnClear->Enabled() && Boxes.size() == 1; }, 120000));
  EXPECT_EQ(Cell(0, JobCell::Progress), "失败");
  EXPECT_THAT(Boxes, ElementsAre(Long + ": " + Output + ": No such file or directory"));
}

}  // namespace
