// The directory list box: the chain down to the folder and its subfolders, the item paths, the
// selection when the window is made, opening items, and the linked file list and label.
#include "platform/base/Exception.h"
#include "platform/shell/Volumes.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/dialogs/TskSkinDirectoryListBox.h"
#include "skin/dialogs/TskSkinFileListBox.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "tests/ProcessorBound.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/StalledShare.h"
#include "tests/skin/dialogs/FileCtrlFixture.h"

namespace {

// Fixture for the directory list box tests, with helpers to build a list, to predict its chain of
// parent folders, and to open an item with the mouse.
class DirectoryListBoxTest : public FileCtrlTest {
protected:
  /// A list showing Folder whose window is made only afterwards.
  TskSkinDirectoryListBox* ListOf(const String& Folder) {
    // The directory is set before SetParent and HandleNeeded, so it is set while no window exists.
    // The items and the selection must therefore come from making the window, which the first test
    // checks.
    auto* List = new TskSkinDirectoryListBox(Form);
    List->SetBounds(10, 10, 300, 250);
    List->SetDirectory(Folder);
    List->SetParent(Form);
    List->HandleNeeded();
    return List;
  }
  /// The names of the folders from "/" down to Folder.
  static std::vector<String> Chain(const String& Folder) {
    // Worked example: "/home/u/v" gives {"/", "home", "u", "v"}. Just "/" never enters the loop
    // and gives {"/"}, and a trailing slash adds no empty part.
    std::vector<String> Parts { "/" };
    size_t Start = 1;
    while (Start < Folder.size()) {
      // find returns npos for the last name; min turns that into the string's end, so substr takes
      // the rest.
      const size_t Slash = std::min(Folder.find('/', Start), Folder.size());
      Parts.push_back(Folder.substr(Start, Slash - Start));
      Start = Slash + 1;
    }
    return Parts;
  }
  // Clicks twice at the same point, 30 pixels in from the item's left and halfway down it, as one
  // double click. It then pumps until idle, so the folder change has run before the caller checks.
  void DoubleClickItem(TskSkinDirectoryListBox* List, int Index) {
    const TRect R = List->ItemRect(Index);
    const TPoint P = At(List->ListBox, R.Left + 30, (R.Top + R.Bottom) / 2);
    Display->Click(P.X, P.Y);
    Display->Click(P.X, P.Y);
    Display->PumpUntilIdle();
  }
};

TEST_F(DirectoryListBoxTest, TheChainAndTheVisibleSubfoldersWithThePathOfEachItem) {
  TskSkinDirectoryListBox* List = ListOf(Video);
  std::vector<String> Expected = Chain(Video);
  // The current folder is the last entry of the chain; its subfolders follow it.
  const int Current = int(Expected.size()) - 1;
  Expected.insert(Expected.end(), { "子目录", "旅行 2026" });
  std::vector<String> Shown = Lines(List->Items());
  // Only the subfolders are sorted on both sides, because their order is not what is checked; the
  // chain above them keeps its fixed order.
  std::sort(Shown.begin() + Current + 1, Shown.end());
  std::sort(Expected.begin() + Current + 1, Expected.end());
  EXPECT_EQ(Shown, Expected) << "hidden folders are left out";
  // The current folder carries the current bitmap and the root the opened one.
  EXPECT_EQ(List->Items()->Objects(Current), List->CurrentBMP.get());
  EXPECT_EQ(List->Items()->Objects(0), List->OpenedBMP.get());
  EXPECT_EQ(List->ItemIndex(), Current) << "the current folder is selected when the window is made";

  EXPECT_EQ(List->GetItemPath(0), "/");
  EXPECT_EQ(List->GetItemPath(Current), Video);
  EXPECT_EQ(List->GetItemPath(Current - 1), Dir.Path());
  EXPECT_EQ(List->GetItemPath(1), "/" + Expected[1]);
  EXPECT_EQ(List->GetItemPath(List->Items()->IndexOf("子目录")), Video + "/子目录");
  // An index one past the last item gives an empty path.
  EXPECT_EQ(List->GetItemPath(List->Items()->Count()), "");
  EXPECT_EQ(List->Drive(), DriveOfPath(Video));
}

TEST_F(DirectoryListBoxTest, AtTheRootTheRootItemIsSelectedNotTheFirstSubfolder) {
  TskSkinDirectoryListBox* List = ListOf("/");
  EXPECT_EQ(List->Items()->Strings(0), "/");
  EXPECT_EQ(List->Items()->Objects(0), List->CurrentBMP.get());
  EXPECT_EQ(List->ItemIndex(), 0);
  ASSERT_GT(List->Items()->Count(), 1);
  EXPECT_EQ(List->Items()->Objects(1), List->ClosedBMP.get());
  EXPECT_EQ(List->GetItemPath(1), "/" + List->Items()->Strings(1));
}

TEST_F(DirectoryListBoxTest, ADoubleClickOrEnterOpensAnItemAndTheLinkedControlsFollow) {
  TskSkinDirectoryListBox* List = ListOf(Video);
  auto* Files = Add<TskSkinFileListBox>(Bounds(320, 10, 150, 200));
  Files->HandleNeeded();
  auto* Label = Add<TskSkinStdLabel>(Bounds(10, 265, 100, 16));
  Label->SetAutoSize(false);
  Label->SetWidth(100);
  List->SetFileList(Files);
  List->SetDirLabel(Label);
  std::vector<String> Seen;
  List->OnChange = [&](TObject*) { Seen.push_back(List->Directory()); };

  // Opening a subfolder moves the linked file list and rewrites the label.
  DoubleClickItem(List, List->Items()->IndexOf("子目录"));
  EXPECT_EQ(List->Directory(), Video + "/子目录");
  EXPECT_EQ(Files->Directory(), Video + "/子目录");
  // The label shows the path shortened to its 100-pixel width.
  EXPECT_EQ(Label->Caption(), ShortenPathToWidth(Video + "/子目录", Label->Canvas(), 100));
  EXPECT_LE(Label->Canvas()->TextWidth(Label->Caption()), 100);

  // SetItemIndex only selects; Enter with the list focused is what opens the item.
  List->SetItemIndex(List->Items()->IndexOf("深处"));
  List->ListBox->SetFocus();
  Display->Key(VK_RETURN);
  EXPECT_EQ(List->Directory(), Video + "/子目录/深处");

  // 视频 is the last part of Video, so it sits in the chain above the current folder; opening it
  // goes back up.
  DoubleClickItem(List, List->Items()->IndexOf("视频"));
  EXPECT_EQ(List->Directory(), Video);
  // OnChange ran once for each of the three opens, in order.
  EXPECT_EQ(Seen, (std::vector<String> { Video + "/子目录", Video + "/子目录/深处", Video }));
  EXPECT_EQ(List->ItemIndex(), List->Items()->IndexOf("视频"));
}

TEST_F(DirectoryListBoxTest, AFolderThatCannotBeEnteredRaisesAndKeepsTheList) {
  TskSkinDirectoryListBox* List = ListOf(Video);
  const std::vector<String> Before = Lines(List->Items());
  // A missing folder, and a path through a file, each raise EInOutError.
  EXPECT_THROW(List->SetDirectory(Video + "/不存在"), EInOutError);
  EXPECT_THROW(List->SetDirectory(Video + "/说明.txt/x"), EInOutError);
  EXPECT_EQ(List->Directory(), Video);
  EXPECT_EQ(Lines(List->Items()), Before);
  // A path naming a file opens the folder that holds it, which here is the current folder.
  List->SetDirectory(Video + "/说明.txt");
  EXPECT_EQ(List->Directory(), Video) << "a file's folder";
}

// A share mounted in the folder that stops answering: the directory and file lists open on the folder at
// once without it, and entering the share is refused at once. (Should a control wait for the share, the
// share goes on after a while so that the test ends and fails.)
TEST_F(DirectoryListBoxTest, OpensAtOnceOnAFolderHoldingAShareThatDoesNotAnswer) {
  // Mounts a share inside Video that stops answering; the test is skipped when it cannot be
  // mounted.
  TStalledShare Share(Dir / "source", Video + "/共享");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Share.WaitUntilForgotten();
  // Measures from here how long the window thread sleeps while the two controls open.
  const TThreadStretch Opening;
  TskSkinDirectoryListBox* List = ListOf(Video);
  auto* Files = Add<TskSkinFileListBox>(Bounds(320, 10, 150, 200));
  // skftDirectory makes the file list show folders too, so the share could appear in it.
  Files->SetFileType({ skftNormal, skftDirectory });
  Files->HandleNeeded();
  Files->SetDirectory(Video);
  // Under the sanitizer a probe's thread is slower to start, and the window thread waits for that too.
  EXPECT_LT(Opening.Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
  EXPECT_GE(List->Items()->IndexOf("子目录"), 0) << "the folder is listed";
  // The share is left out of both lists.
  EXPECT_EQ(List->Items()->IndexOf("共享"), -1);
  EXPECT_GE(Files->Items()->IndexOf("片段.avi"), 0);
  EXPECT_EQ(Files->Items()->IndexOf("[共享]"), -1);

  // Entering the share is refused with EInOutError, and the current folder stays Video.
  EXPECT_THROW(List->SetDirectory(Share.Folder()), EInOutError);
  EXPECT_EQ(List->Directory(), Video);
  // Rescued reports whether the share had to be let go on, which happens only if a control waited
  // for it.
  EXPECT_FALSE(Share.Rescued()) << "a control waited for the share";
}

TEST_F(DirectoryListBoxTest, OnACaseInsensitiveVolumeANameInAnotherCaseIsTheSameFolder) {
  const String Card = Dir / "Card";
  ASSERT_EQ(mkdir(Card.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((Card + "/Clips").c_str(), 0755), 0);
  // A mount table with an ext4 root and a vfat volume mounted at Card. vfat keeps the case of
  // names but compares them without case.
  OverrideMountTable("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                     "2 1 8:17 / " + Card + " rw - vfat /dev/sdz1 rw\n");
  // Restores the real mount table when the test ends, whichever assertion ends it.
  struct TRestoreMountTable {
    ~TRestoreMountTable() { OverrideMountTable(""); }
  } Restore;
  TskSkinDirectoryListBox* List = ListOf(Card + "/Clips");
  int Changes = 0;
  List->OnChange = [&](TObject*) { ++Changes; };
  EXPECT_FALSE(List->CaseSensitive());
  EXPECT_TRUE(List->PreserveCase());
  EXPECT_EQ(List->DisplayCase("Clips"), "Clips") << "names show as the volume keeps them";
  // FileCompareText returns 0 for names equal apart from case on this volume.
  EXPECT_EQ(List->FileCompareText("Clips", "CLIPS"), 0);

  const std::vector<String> Before = Lines(List->Items());
  // CLIPS names the current folder in another case, so nothing is reloaded and OnChange does not
  // run.
  List->SetDirectory(Card + "/CLIPS");
  EXPECT_EQ(List->Directory(), Card + "/Clips") << "already there";
  EXPECT_EQ(Lines(List->Items()), Before);
  EXPECT_EQ(Changes, 0);

  // The folder above the card lies on a volume whose names keep their case apart.
  List->SetDirectory(Dir.Path());
  EXPECT_TRUE(List->CaseSensitive());
  EXPECT_NE(List->FileCompareText("Card", "CARD"), 0);
  // On the case-sensitive root volume, CARD is a different name and no such folder exists.
  EXPECT_THROW(List->SetDirectory(Dir / "CARD"), EInOutError);
}

}  // namespace
