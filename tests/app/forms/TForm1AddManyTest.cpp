// Adding several files and whole folders: last to first, the last row selected, files the probe rejects
// passed over, a refused task ending the command, and a folder's listing that never opens anything but a
// regular file.
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include <fstream>

#include "app/catalogue/ISelectedJobRow.h"
#include "platform/base/ScopeGuard.h"
#include "platform/gdi/FontFace.h"
#include "platform/ui/toolkit/TListBox.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/dialogs/TskMessageForm.h"
#include "tests/app/forms/JobListFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

int CountStarting(const std::vector<String>& Lines, const String& Prefix) {
  return int(std::ranges::count_if(Lines, [&](const String& Line) { return Line.starts_with(Prefix); }));
}

TEST_F(JobListTest, SeveralFilesAreAddedLastToFirstWithTheFirstChosenSelected) {
  Start();
  const String Folder = Media().Folder + "/three";
  const String A = CopyOfClip(Folder, "a.mkv"), B = CopyOfClip(Folder, "b.mkv"), C = CopyOfClip(Folder, "c.mkv");
  AddFiles(Folder, { "a.mkv", "b.mkv", "c.mkv" });
  EXPECT_THAT(Inputs(), ElementsAre(C, B, A));
  EXPECT_THAT(Column(JobCell::OutputFile), ElementsAre("c.wmv", "b.wmv", "a.wmv"));
  EXPECT_THAT(Column(JobCell::TaskNumber), ElementsAre("1", "2", "3"));
  EXPECT_EQ(Slots(), (std::vector<int> { 0, 1, 2 }));
  EXPECT_EQ(SelectedIndex(), 2);
  EXPECT_TRUE(List()->Focused());
}

// The rejected file is passed over; the refused task ends the command with the rows made so far, and no
// row is selected. One box tells both refusals, under a line that counts them.
TEST_F(JobListTest, AFileTheProbeRejectsIsPassedOverAndARefusedTaskEndsTheCommand) {
  Start();
  const String Folder = Media().Folder + "/four";
  const String A = CopyOfClip(Folder, "a.mkv"), C = CopyOfClip(Folder, "c.mkv"), D = CopyOfClip(Folder, "d.mkv");
  std::filesystem::copy_file(Media().Corrupt, Folder + "/b.mp4");
  Engine.FailAddTask(A, "Cannot open the input");
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });
  AddFiles(Folder, { "a.mkv", "b.mp4", "c.mkv", "d.mkv" });
  ASSERT_EQ(Shown.size(), 1u) << "one box for the command";
  EXPECT_THAT(Shown[0], StartsWith("提示: 2 个文件未添加\n" + Folder + "/b.mp4: "))
    << "the count first, then the probe's reason, which names the file";
  EXPECT_THAT(Shown[0], testing::EndsWith("\n" + A + ": Cannot open the input")) << "the file named before a reason that does not";
  EXPECT_THAT(Inputs(), ElementsAre(D, C));
  EXPECT_EQ(SelectedIndex(), -1);
  EXPECT_EQ(CountStarting(Log(), "***File load error: "), 1);
  EXPECT_EQ(Log()[Log().size() - 2], "***File open error: Cannot open the input");
}

// The listing is in name order. The FIFO is watched: a completed open of it, for reading or writing, would be reported. A blocking
// open would never return and hang the test instead.
TEST_F(JobListTest, AFolderAddsItsRegularFilesLastToFirstAndNeverOpensItsFifo) {
  Start();
  const String Folder = Media().Mixed;
  std::filesystem::create_symlink(Media().Clip, Folder + "/link.mkv");
  const int Watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(Watch, 0);
  ASSERT_GE(inotify_add_watch(Watch, (Folder + "/pipe").c_str(), IN_OPEN | IN_ACCESS), 0);

  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(MessageText(Box));
    Press(Box, "OK");
  });
  AddFolder(Folder);
  EXPECT_THAT(Shown, ElementsAre(StartsWith(Folder + "/corrupt.mp4: ")));
  char Event[4096];
  EXPECT_EQ(read(Watch, Event, sizeof Event), -1) << "the FIFO was opened";
  close(Watch);

  std::vector<String> Listed;
  for (int I = 0; I < Form1->ListBox1->Items()->Count(); ++I) Listed.push_back(Form1->ListBox1->Items()->Strings(I));
  EXPECT_THAT(Listed, ElementsAre(Folder + "/.hidden.mkv", Folder + "/clip.mkv", Folder + "/corrupt.mp4",
                                  Folder + "/link.mkv"))
    << "in name order; no sub-folder and no FIFO";
  std::vector<String> Expected;
  for (auto Entry = Listed.rbegin(); Entry != Listed.rend(); ++Entry)
    if (!Entry->ends_with("corrupt.mp4")) Expected.push_back(*Entry);
  EXPECT_EQ(Inputs(), Expected) << "rows in the reverse of the listing";
  EXPECT_EQ(SelectedIndex(), RowCount() - 1);
  EXPECT_EQ(CountStarting(Log(), "***File load error: "), 1);
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains(HasSubstr("/sub/"))));
}

// The message also comes when the list already had rows; its last row is selected again. A folder whose
// every file is refused shows one box: the refusals, then the message. A cancelled folder dialog adds
// nothing, although the folder it opened on stays its Directory.
TEST_F(JobListTest, AFolderWithoutAnythingToConvertShowsTheMessageAndACancelledOneAddsNothing) {
  Start();
  AddFile(Media().Clip);
  const String OnlyCorrupt = Media().Folder + "/broken";
  std::filesystem::create_directories(OnlyCorrupt);
  std::filesystem::copy_file(Media().Corrupt, OnlyCorrupt + "/x.avi");
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });

  for (const String& Folder : { Media().Empty, OnlyCorrupt }) {
    Shown.clear();
    AddFolder(Folder);
    ASSERT_EQ(Shown.size(), 1u) << Folder;
    EXPECT_THAT(Shown[0], testing::EndsWith("在该目录没有发现可以用的视频或音频文件！")) << Folder;
    EXPECT_THAT(Shown[0], StartsWith(Folder == OnlyCorrupt ? "提示: " + OnlyCorrupt + "/x.avi: " : "提示: 在该目录"))
      << "the refused file is told first";
    EXPECT_EQ(RowCount(), 1);
    EXPECT_EQ(SelectedIndex(), 0);
  }
  EXPECT_EQ(CountStarting(Log(), "***File load error: "), 1);

  Shown.clear();
  Engine.ClearCalls();
  AddFolder(Media().Mixed, true);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_TRUE(Shown.empty());
  EXPECT_THAT(Engine.Calls(), testing::Not(testing::Contains(StartsWith("AddTask"))));
}

// A folder of 600 files on a list with no slot left: one box, on a small screen as on a large one, says
// first how many were refused and why, then names a screenful of them, and its button covers no text; on a
// screen too low for even that, the text scrolls. The pictures go into the build folder for a person to
// review (refused-folder-<width>x<height>.png).
TEST_F(JobListTest, AFolderOfManyRefusedFilesGivesOneBoxWithinTheScreenWithItsSummaryFirst) {
  UseTestFontFace(false);
  const ScopeGuard TestFace([] { UseTestFontFace(true); });
  TForm1* Form = Start();
  TInputOptions Input;
  TOutputOptions Output;
  while (Form->JobSlots.HasFree()) Form->JobSlots.Take(Input, Output);
  const String Folder = Media().Folder + "/six-hundred";
  std::filesystem::create_directories(Folder);
  for (int i = 0; i < 600; ++i) std::ofstream(Folder + "/" + Format("%03d", i) + ".mkv");
  for (const TRect WorkArea : { Rect(0, 0, 1280, 800), Rect(0, 0, 1024, 600), Rect(0, 0, 800, 360) }) {
    SCOPED_TRACE(WorkArea.Width());
    Display->SetWorkArea(WorkArea);
    int Boxes = 0;
    Answer("TskMessageForm", [&](TCustomForm* Shown) {
      ++Boxes;
      auto* Box = static_cast<TskMessageForm*>(Shown);
      Display->PumpUntilIdle();
      Display->SaveWindowPng(Box->Handle(), String(REVIEW_PICTURES) + "refused-folder-" +
                                              IntToStr(WorkArea.Width()) + "x" + IntToStr(WorkArea.Height()) + ".png");
      const String Text = MessageText(Box);
      EXPECT_THAT(Text, StartsWith("600 个文件未添加：列表最多 501 个文件\n" + Folder + "/599.mkv\n"));
      EXPECT_THAT(Text, testing::EndsWith("……另有 580 个文件\n在该目录没有发现可以用的视频或音频文件！"));
      EXPECT_LE(Box->Height(), WorkArea.Height());
      const TControl* Message = Box->MessageScroll ? static_cast<TControl*>(Box->MessageScroll) : Box->Message;
      auto* Ok = dynamic_cast<TControl*>(Box->FindComponent("OK"));
      ASSERT_NE(Ok, nullptr);
      EXPECT_GE(Ok->Top(), Message->Top() + Message->Height()) << "the button covers no text";
      Press(Box, "OK");
    });
    AddFolder(Folder);
    EXPECT_EQ(Boxes, 1);
  }
  EXPECT_EQ(RowCount(), 0);
}

}  // namespace
