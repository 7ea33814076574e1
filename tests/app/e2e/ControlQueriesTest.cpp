// What the program answers a scripted run: where its showing controls and menu items lie on the screen,
// nothing for hidden ones, the job list's rows with their places, and the socket that carries the answers
// from the user-interface thread to this user's processes only.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/program/ControlQueries.h"
#include "app/program/TControlQueryServer.h"
#include "platform/base/Exception.h"
#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/form/TskSkinMainMenuBar.h"
#include "tests/app/forms/ConverterFormsFixture.h"

namespace {

String RectText(const TRect& R) {
  return IntToStr(R.Left) + " " + IntToStr(R.Top) + " " + IntToStr(R.Right) + " " + IntToStr(R.Bottom);
}

TRect ScreenRect(TControl* Control) {
  const TPoint Origin = Control->ClientToScreen({ 0, 0 });
  return Bounds(Origin.X, Origin.Y, Control->Width(), Control->Height());
}

TRect ParseRect(const String& Text) {
  TRect R;
  std::sscanf(Text.c_str(), "%d %d %d %d", &R.Left, &R.Top, &R.Right, &R.Bottom);
  return R;
}

/// Sends ARequest on the socket at APath and reads the answer to its end; "" when nothing answers.
String AskOn(const String& APath, const char* ARequest) {
  const int Socket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un Address {};
  Address.sun_family = AF_UNIX;
  std::strncpy(Address.sun_path, APath.c_str(), sizeof Address.sun_path - 1);
  String Answer;
  if (connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0 &&
      send(Socket, ARequest, std::strlen(ARequest), MSG_NOSIGNAL) == ssize_t(std::strlen(ARequest))) {
    char Buffer[256];
    for (ssize_t Read; (Read = recv(Socket, Buffer, sizeof Buffer, 0)) > 0;) Answer.append(Buffer, size_t(Read));
  }
  close(Socket);
  return Answer;
}

String ReadText(const String& AFileName) {
  std::ifstream In(AFileName);
  return String(std::istreambuf_iterator<char>(In), {});
}

class ControlQueriesTest : public ConverterFormsTest {
protected:
  /// AskOn from a thread of its own, while this thread runs the loop that answers.
  String AskWhileServing(const String& APath, const char* ARequest) {
    std::atomic<bool> Answered { false };
    String Answer;
    std::thread Client([&] {
      Answer = AskOn(APath, ARequest);
      Answered = true;
    });
    PumpUntil([&] { return Answered.load(); });
    Client.join();
    return Answer;
  }
};

TEST_F(ControlQueriesTest, ShowingControlsAndMenuItemsAnswerTheirScreenRectanglesHiddenOnesNone) {
  EXPECT_EQ(AnswerControlQuery("where Form1"), RectText(Main().BoundsRect()) + "\n");
  EXPECT_EQ(AnswerControlQuery("where skSkinButton2"), RectText(ScreenRect(Main().skSkinButton2)) + "\n");
  EXPECT_EQ(AnswerControlQuery("where form1.SKSKINBUTTON2"), AnswerControlQuery("where skSkinButton2"))
      << "names in any case, with or without their form";
  EXPECT_EQ(AnswerControlQuery("where edt"), "none\n") << "the rename editor is hidden";
  EXPECT_EQ(AnswerControlQuery("where Form5.skSkinButton6"), "none\n") << "the options dialog is closed";
  EXPECT_EQ(AnswerControlQuery("where nothing"), "none\n");

  // 文件 on the menu bar, and its items once its menu is open.
  const TRect File = ParseRect(AnswerControlQuery("where Item11"));
  const TRect Bar = ScreenRect(Main().skSkinMainMenuBar1);
  EXPECT_TRUE(Bar.Contains(File.TopLeft()) && File.Width() > 10) << RectText(File) << " on " << RectText(Bar);
  EXPECT_EQ(AnswerControlQuery("where N21"), "none\n");
  Display->Click((File.Left + File.Right) / 2, (File.Top + File.Bottom) / 2);
  Display->PumpUntilIdle();
  const TRect Add = ParseRect(AnswerControlQuery("where Item111"));
  const TRect Folder = ParseRect(AnswerControlQuery("where N21"));
  EXPECT_GT(Add.Top, File.Top);
  EXPECT_GT(Folder.Top, Add.Top) << "添加整个目录 lies below 添加一个文件";
}

TEST_F(ControlQueriesTest, AListViewAnswersItsRowsWithPlaceSelectionCaptionAndCells) {
  EXPECT_EQ(AnswerControlQuery("rows lvFiles"), "");
  for (const char* Name : { "a.mkv", "b.mkv" }) {
    TListItem* Row = Main().lvFiles->Items()->Add();
    Row->SetCaption(Name);
    Row->SubItems()->Add("00:00:02");
    Row->SubItems()->Add("");
    Row->SubItems()->Add(String(Name) + ".wmv");
  }
  Main().lvFiles->Items()->Item(1)->SetSelected(true);
  Display->PumpUntilIdle();
  const auto Place = [&](int Index) {
    const TRect R = Main().lvFiles->Items()->Item(Index)->DisplayRect(drBounds);
    const TPoint Origin = Main().lvFiles->ClientToScreen(R.TopLeft());
    return RectText(Bounds(Origin.X, Origin.Y, R.Width(), R.Height()));
  };
  EXPECT_EQ(AnswerControlQuery("rows lvFiles"), Place(0) + "\t-\ta.mkv\t00:00:02\t\ta.mkv.wmv\n" + Place(1) +
                                                    "\t*\tb.mkv\t00:00:02\t\tb.mkv.wmv\n");
  EXPECT_EQ(AnswerControlQuery("rows Form7.lvFiles"), "none\n") << "the preset dialog is closed";
  EXPECT_EQ(AnswerControlQuery("rows skSkinButton2"), "error: skSkinButton2 is no list view\n");
  EXPECT_EQ(AnswerControlQuery("press skSkinButton2"), "error: unknown request \"press\"\n");
  EXPECT_EQ(AnswerControlQuery("where"), "error: no control named\n");
}

// A combo box answers its item index and whether its drop-down list shows, so a script knows when its
// keys reach the open list and when a choice was taken.
TEST_F(ControlQueriesTest, AComboBoxAnswersItsChoiceAndWhetherItsListIsOpen) {
  TskSkinOfficeComboBox* Category = Main().skSkinOfficeComboBox2;
  EXPECT_EQ(AnswerControlQuery("choice skSkinOfficeComboBox2"), "0 closed\n");
  const TPoint Arrow = Category->ClientToScreen({ Category->Width() - 8, Category->Height() / 2 });
  Display->Click(Arrow.X, Arrow.Y);
  Display->PumpUntilIdle();
  EXPECT_EQ(AnswerControlQuery("choice skSkinOfficeComboBox2"), "0 open\n");
  Display->Key(VK_ESCAPE);
  Display->PumpUntilIdle();
  Category->SetItemIndex(3);
  EXPECT_EQ(AnswerControlQuery("choice skSkinOfficeComboBox2"), "3 closed\n");

  Main().skSkinComboBox3->SetItemIndex(2);
  EXPECT_EQ(AnswerControlQuery("choice skSkinComboBox3"), "2 closed\n");
  Pick(Main().skSkinOfficeComboBox1, 1);
  EXPECT_EQ(AnswerControlQuery("choice Form1.skSkinOfficeComboBox1"), "1 closed\n");
  EXPECT_EQ(AnswerControlQuery("choice skSkinButton2"), "error: skSkinButton2 is no combo box\n");
}

// A control answers its text between quotes with its line feeds, so a script can read what a box says.
TEST_F(ControlQueriesTest, AControlAnswersItsTextAsItStands) {
  String Said;
  Answer("MessageBox", [&](TCustomForm* ABox) {
    Display->PumpUntilIdle();
    Said = AnswerControlQuery("text MessageBox.Message");
    Press(ABox, "OK");
  });
  Application->MessageBox("a.mkv: none\nb.mkv: \"full\"", "Box", MB_OK);
  EXPECT_EQ(Said, "\"a.mkv: none\nb.mkv: \"full\"\"\n");
  EXPECT_EQ(AnswerControlQuery("text MessageBox.Message"), "none\n") << "the box has closed";
  Main().Video_OutPut_Folder_Edit->SetText("/out");
  EXPECT_EQ(AnswerControlQuery("text Video_OutPut_Folder_Edit"), "\"/out\"\n");
}

// The socket's answers come from the user-interface thread while it runs its loop; the socket file goes
// with the server.
TEST_F(ControlQueriesTest, TheSocketCarriesARequestAndItsAnswer) {
  const String Path = InstallDir() + "queries";
  String Answer;
  {
    TControlQueryServer Server(Path);
    Answer = AskWhileServing(Path, "where skSkinButton2\n");
  }
  EXPECT_EQ(Answer, AnswerControlQuery("where skSkinButton2"));
  EXPECT_FALSE(std::filesystem::exists(Path));
}

// The socket is its owner's alone whatever the umask, and a process of another user that reaches it all
// the same (its mode widened) is sent nothing.
TEST_F(ControlQueriesTest, OnlyTheOwnersProcessesAreAnswered) {
  if (geteuid() != 0) GTEST_SKIP() << "a second user needs the superuser to become it";
  const String Path = InstallDir() + "queries";
  // The other user reaches the socket's folder, as any user reaches a folder of the shared temporary folder.
  const std::filesystem::path Root = std::filesystem::path(InstallDir()).parent_path().parent_path();
  ASSERT_EQ(chmod(Root.c_str(), 0755), 0);
  const mode_t Umask = umask(0);
  TControlQueryServer Server(Path);
  umask(Umask);
  struct stat Info {};
  ASSERT_EQ(lstat(Path.c_str(), &Info), 0);
  EXPECT_EQ(Info.st_mode & 07777, 0600u);

  /// What a process of the user "nobody" gets: -1 when it cannot connect, else the bytes of the answer.
  const auto AnswerToNobody = [&] {
    int Result[2];
    EXPECT_EQ(pipe2(Result, O_CLOEXEC), 0);
    const pid_t Child = fork();
    if (Child == 0) {
      int Got = -1;
      const int Socket = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un Address {};
      Address.sun_family = AF_UNIX;
      std::strncpy(Address.sun_path, Path.c_str(), sizeof Address.sun_path - 1);
      // The server may drop the connection before the request is out: the send's result says nothing.
      if (setgid(65534) == 0 && setuid(65534) == 0 &&
          connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof Address) == 0) {
        [[maybe_unused]] const ssize_t Sent = send(Socket, "where skSkinButton2\n", 20, MSG_NOSIGNAL);
        char Buffer[256];
        Got = 0;
        for (ssize_t Read; (Read = recv(Socket, Buffer, sizeof Buffer, 0)) > 0;) Got += int(Read);
      }
      _exit(write(Result[1], &Got, sizeof Got) == sizeof Got ? 0 : 1);
    }
    close(Result[1]);
    bool Ended = false;
    PumpUntil([&] { return Ended || (Ended = waitpid(Child, nullptr, WNOHANG) == Child); });
    int Got = -2;
    EXPECT_EQ(read(Result[0], &Got, sizeof Got), ssize_t(sizeof Got));
    close(Result[0]);
    return Got;
  };
  EXPECT_EQ(AnswerToNobody(), -1);
  ASSERT_EQ(chmod(Path.c_str(), 0666), 0);
  EXPECT_EQ(AnswerToNobody(), 0);
  // The owner is still answered.
  EXPECT_EQ(AskWhileServing(Path, "where skSkinButton2\n"), AnswerControlQuery("where skSkinButton2"));
}

// A mistyped path that names a file of the user's (or a link to one) is refused and the file stays; a socket
// left behind by an earlier run is replaced, and the socket is removed when the server ends.
TEST_F(ControlQueriesTest, OnlyASocketAtThePathIsReplacedOrRemoved) {
  const String Thesis = InstallDir() + "thesis.txt";
  const String Link = InstallDir() + "link";
  { std::ofstream(Thesis) << "chapter one"; }
  ASSERT_EQ(symlink(Thesis.c_str(), Link.c_str()), 0);
  for (const String& Path : { Thesis, Link }) {
    try {
      TControlQueryServer Server(Path);
      ADD_FAILURE() << "listening on " << Path;
    } catch (const Exception& E) {
      EXPECT_EQ(String(E.what()), "Cannot listen for control queries on " + Path + ": a file that is not a socket is there");
    }
  }
  EXPECT_EQ(ReadText(Thesis), "chapter one");
  EXPECT_TRUE(std::filesystem::is_symlink(Link.c_str()));

  const String Path = InstallDir() + "queries";
  {
    TControlQueryServer Left(Path);
    ASSERT_EQ(rename(Path.c_str(), (Path + ".left").c_str()), 0);
  }
  ASSERT_EQ(rename((Path + ".left").c_str(), Path.c_str()), 0);
  {
    TControlQueryServer Server(Path);
    EXPECT_TRUE(std::filesystem::is_socket(Path.c_str()));
  }
  EXPECT_FALSE(std::filesystem::exists(Path.c_str()));

  // A file put in the socket's place while the server ran is not the server's to remove.
  {
    TControlQueryServer Server(Path);
    ASSERT_EQ(unlink(Path.c_str()), 0);
    std::ofstream(Path) << "notes";
  }
  EXPECT_EQ(ReadText(Path), "notes");
}

}  // namespace
