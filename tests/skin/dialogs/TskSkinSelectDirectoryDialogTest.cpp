// The select-directory dialog: where it opens, the folder a click and OK answer, Cancel and nodes without
// a path leaving Directory alone, the remembered size, and the tool bar's typed paths and New Folder.
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <optional>

#include "platform/shell/PopupMenuCalls.h"
#include "platform/shell/TShellContextMenu.h"
#include "platform/shell/TShellImageList.h"
#include "platform/ui/toolkit/TCustomLabel.h"
#include "platform/ui/toolkit/TScreen.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "resources/EmbeddedSkins.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/controls/TskPngImageList.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"
#include "skin/dialogs/skShellContextMenu.h"
#include "skin/dialogs/skFileCtrlPaths.h"
#include "skin/form/TskSkinForm.h"
#include "tests/ProcessorBound.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/StalledShare.h"
#include "tests/platform/ui/AppFixture.h"
#include "tests/skin/dialogs/MessageBoxAnswer.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

/// Folders with Chinese names, one of them hidden, in a temporary folder that is also HOME.
class SelectDirectoryDialogTest : public AppTest {
protected:
  void SetUp() override {
    AppTest::SetUp();
    for (const char* Folder : { "视频", "视频/旅行", "视频/旅行/二〇二六 春节", "视频/.缓存", "音乐" })
      ASSERT_EQ(mkdir((Dir / Folder).c_str(), 0755), 0) << Folder;
    Dialog = new TskSkinSelectDirectoryDialog(App.get());
  }

  TskSelDirDlgForm* Box() const { return Dialog->DlgFrm(); }
  TskSkinDirTreeView* Tree() const { return Box()->DirTreeView; }
  static TTreeNode* ChildNamed(TTreeNode* Node, const String& Text) {
    for (TTreeNode* Child = Node->GetFirstChild(); Child; Child = Child->GetNextSibling())
      if (Child->Text() == Text) return Child;
    return nullptr;
  }
  /// Runs Inspect on the open dialog, then Finish (a click on Cancel unless given).
  void WhileOpen(std::function<void()> Inspect, std::function<void()> Finish = {}) {
    WhenShownModal("TskSelDirDlgForm", [this, Inspect, Finish] {
      ASSERT_NE(Box(), nullptr);
      Display->PumpUntilIdle();
      Inspect();
      if (Finish) Finish();
      else ClickOn(Box()->CancelButton);
    });
  }
  void ClickNode(TTreeNode* Node) {
    const TRect R = Node->DisplayRect(true);
    const TPoint P = Tree()->ClientToScreen({ R.Left + 3, (R.Top + R.Bottom) / 2 });
    Display->Click(P.X, P.Y);
    Display->PumpUntilIdle();
  }
  /// Types Text into the path edit and presses Enter there.
  void TypePath(const String& Text) {
    Box()->DirEdit->SetFocus();
    Box()->DirEdit->SetText(Text);
    Display->Key(VK_RETURN);
    Display->PumpUntilIdle();
  }

  TScratchFolder Dir;
  TEnvironmentOverride Home { "HOME", Dir.Path() };
  TskSkinSelectDirectoryDialog* Dialog { nullptr };
};

TEST_F(SelectDirectoryDialogTest, OpensAtDirectoryAndOkAnswersTheClickedFolder) {
  Dialog->SetDirectory(Dir / "视频");
  std::vector<String> Events;
  Dialog->OnShow = [&](TObject*) { Events.push_back(Box() ? "show with form" : "show"); };
  Dialog->OnClose = [&](TObject*) { Events.push_back(Box() ? "close with form" : "close"); };
  WhileOpen([this] {
    EXPECT_EQ(Box()->Caption(), "Select folder");
    ASSERT_TRUE(Tree()->Selected());
    EXPECT_EQ(Tree()->Selected()->Text(), "视频");
    EXPECT_EQ(Tree()->Path(), Dir / "视频");
    for (TTreeNode* Node = Tree()->Selected(); Node; Node = Node->Parent()) EXPECT_TRUE(Node->Expanded()) << Node->Text();
    EXPECT_TRUE(ChildNamed(Tree()->Selected(), ".缓存")) << "hidden folders are offered";
    EXPECT_FALSE(Tree()->HideSelection());
    EXPECT_EQ(Screen->ActiveControl(), Tree());

    EXPECT_EQ(TSize(Box()->ClientWidth(), Box()->ClientHeight()), TSize(280, 280));
    EXPECT_FALSE(Box()->ToolPanel) << "without the tool bar only the tree and the buttons";
    EXPECT_FALSE(Box()->DirEdit);
    EXPECT_EQ(Box()->BottomPanel->Height(), 50);
    EXPECT_EQ(Box()->OkButton->BoundsRect(), Bounds(20, 15, 70, 25));
    EXPECT_EQ(Box()->CancelButton->BoundsRect(), Bounds(100, 15, 70, 25));
    EXPECT_EQ(Box()->OkButton->Caption(), "OK");
    EXPECT_EQ(Box()->CancelButton->Caption(), "Cancel");
    EXPECT_EQ(Tree()->VScrollBar(), Box()->VScrollBar);
    EXPECT_EQ(Tree()->HScrollBar(), Box()->HScrollBar);

    ClickNode(ChildNamed(Tree()->Selected(), "旅行"));
    EXPECT_EQ(Tree()->Path(), Dir / "视频/旅行");
  }, [this] { ClickOn(Box()->OkButton); });
  EXPECT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->Directory(), Dir / "视频/旅行");
  EXPECT_EQ(Events, (std::vector<String> { "show", "close with form" }));
  EXPECT_EQ(Box(), nullptr);
}

// A key pressed with Alt or Ctrl is a command, never a search: the tree keeps the folder the user chose
// (the desktop commits the chord's letter as text as well). Plain letters still search.
TEST_F(SelectDirectoryDialogTest, ChordsLeaveTheSelectedFolderAndPlainLettersSearch) {
  ASSERT_EQ(mkdir((Dir / "视频/fotos").c_str(), 0755), 0);
  Dialog->SetDirectory(Dir / "视频");
  WhileOpen([this] {
    ASSERT_EQ(Screen->ActiveControl(), Tree());
    for (const UINT Held : { VK_MENU, VK_CONTROL }) {
      Display->KeyDown(Held);
      Display->KeyDown('F');
      Display->TypeText("f");
      Display->KeyUp('F');
      Display->KeyUp(Held);
      Display->PumpUntilIdle();
      ASSERT_TRUE(Box()) << "the dialog closed on a chord with key " << Held;
      EXPECT_EQ(Tree()->Path(), Dir / "视频") << "a chord with key " << Held << " searched";
    }
    Display->Key('F');
    Display->TypeText("f");
    EXPECT_EQ(Tree()->Path(), Dir / "视频/fotos") << "a plain letter searches";
  });
  EXPECT_FALSE(Dialog->Execute());
}

TEST_F(SelectDirectoryDialogTest, CancelAndNodesWithoutAPathLeaveDirectoryAsItWas) {
  struct Case {
    const char* Name;
    String Start;
    bool Ok;                  // close with OK, else Cancel
    const char* Selected;     // the node selected at the start
  };
  const Case Cases[] = {
    { "Cancel on a folder", Dir / "视频/旅行", false, "旅行" },
    { "a missing start folder opens at Computer", Dir / "不存在", false, "Computer" },
    { "a relative start folder opens at Computer", "视频", false, "Computer" },
    { "OK on Computer answers nothing", Dir / "不存在", true, "Computer" },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Dialog->SetDirectory(C.Start);
    WhileOpen([&] {
      ASSERT_TRUE(Tree()->Selected());
      EXPECT_EQ(Tree()->Selected()->Text(), C.Selected);
      EXPECT_TRUE(Tree()->Selected()->Expanded());
    }, [&] { ClickOn(C.Ok ? Box()->OkButton : Box()->CancelButton); });
    EXPECT_FALSE(Dialog->Execute());
    EXPECT_EQ(Dialog->Directory(), C.Start);
  }
}

TEST_F(SelectDirectoryDialogTest, TheNextRunOpensWithTheSizeTheLastClosedWith) {
  WhileOpen([this] {
    Box()->SetClientWidth(360);
    Box()->SetClientHeight(330);
  });
  Dialog->Execute();
  EXPECT_EQ(Dialog->DialogWidth(), 360);
  EXPECT_EQ(Dialog->DialogHeight(), 330);
  WhileOpen([this] {
    EXPECT_EQ(TSize(Box()->ClientWidth(), Box()->ClientHeight()), TSize(360, 330));
    EXPECT_EQ(Box()->OkButton->Left(), 20) << "the buttons keep their places";
    EXPECT_EQ(Box()->CancelButton->Left(), 100);
  });
  Dialog->Execute();

  const auto Skin = LoadEmbeddedSkin(ProductSkinContainer());
  Dialog->SetSkinData(Skin.get());
  Dialog->SetCtrlSkinData(Skin.get());
  Dialog->SetDialogWidth(20);
  Dialog->SetDialogHeight(20);
  WhileOpen([this] {
    TskSkinForm* Frame = Box()->BSF;
    EXPECT_GT(Frame->GetMinWidth(), 20);
    EXPECT_EQ(Box()->ClientWidth(), Frame->GetMinWidth()) << "raised to what the skinned frame needs";
    EXPECT_EQ(Box()->ClientHeight(), std::max(20, Frame->GetMinHeight()));
    EXPECT_TRUE(Tree()->DrawSkin());
  });
  Dialog->Execute();
  Dialog->SetSkinData(nullptr);
  Dialog->SetCtrlSkinData(nullptr);
}

TEST_F(SelectDirectoryDialogTest, TheToolBarsEditFollowsTheTreeAndNavigatesToTypedFolders) {
  Dialog->SetShowToolBar(true);
  Dialog->SetDirectory(Dir / "视频");
  WhileOpen([this] {
    TskSkinToolBar* Bar = Box()->ToolPanel;
    ASSERT_TRUE(Bar);
    EXPECT_EQ(Bar->Height(), 25);
    EXPECT_EQ(Box()->NewFolderToolButton->BoundsRect().Right, Bar->ClientWidth());
    EXPECT_EQ(Box()->NewFolderToolButton->Left(), Box()->DirEdit->BoundsRect().Right + 5) << "the spacer on its left";
    EXPECT_EQ(Box()->NewFolderToolButton->Width(), 27);
    EXPECT_EQ(Box()->NewFolderToolButton->Hint(), "Create New Folder");
    EXPECT_EQ(Bar->Images(), static_cast<TCustomImageList*>(Box()->PngImgList)) << "the built-in glyph without a list of the caller";
    EXPECT_EQ(Box()->DirEdit->Text(), Dir / "视频");

    TypePath(Dir / "音乐");
    EXPECT_EQ(Tree()->Path(), Dir / "音乐");
    EXPECT_EQ(Box()->ModalResult(), mrNone) << "Enter in the edit is no OK";
    ClickNode(Tree()->Selected()->Parent());
    EXPECT_EQ(Box()->DirEdit->Text(), Dir.Path());

    for (const String& Bad : { Dir / "不存在", String("视频"), Dir / "视频/../音乐/../不存在" }) {
      SCOPED_TRACE(Bad);
      String Shown;
      OnMessageBox([&](TskMessageForm* Error) {
        Shown = Error->Message->Caption();
        Display->Key(VK_RETURN);
      });
      TypePath(Bad);
      EXPECT_FALSE(Screen->OnActiveFormChange) << "no message box opened";
      Screen->OnActiveFormChange = nullptr;
      EXPECT_EQ(Shown, "Error setting path: \"" + Bad + "\"");
      EXPECT_EQ(Box()->DirEdit->Text(), Bad) << "the typed text stays to be mended";
      EXPECT_EQ(Tree()->Path(), Dir.Path());
      EXPECT_EQ(Box()->ModalResult(), mrNone);
    }
  }, [this] { ClickOn(Box()->OkButton); });
  EXPECT_TRUE(Dialog->Execute());
  EXPECT_EQ(Dialog->Directory(), Dir.Path());
}

TEST_F(SelectDirectoryDialogTest, NewFolderCreatesNewFolderOnceAndOnlyInFileSystemFolders) {
  Dialog->SetShowToolBar(true);
  Dialog->SetDirectory(Dir / "音乐");
  WhileOpen([this] {
    ClickOn(Box()->NewFolderToolButton);
    Display->PumpUntilIdle();
    EXPECT_TRUE(FolderExists(Dir / "音乐/New Folder"));
    ASSERT_TRUE(Tree()->Selected());
    EXPECT_EQ(Tree()->Selected()->Text(), "音乐") << "the selection stays";
    EXPECT_TRUE(ChildNamed(Tree()->Selected(), "New Folder")) << "the tree shows the new folder";

    ClickOn(Box()->NewFolderToolButton);
    Display->PumpUntilIdle();
    EXPECT_EQ(Tree()->Selected()->Count(), 1) << "a second click adds nothing";
    EXPECT_FALSE(FolderExists(Dir / "音乐/New Folder(2)"));

    Tree()->ExpandMyComputer();
    ClickOn(Box()->NewFolderToolButton);
    Display->PumpUntilIdle();
    EXPECT_FALSE(FolderExists("New Folder")) << "Computer has no folder to hold one";
  });
  Dialog->Execute();
}

// A share of the machine that does not answer, mounted away from every folder the dialog shows, neither
// holds the dialog's opening nor shows under Computer: the dialog opens within a tenth of a second of the
// window thread's time. (Should it wait for the share, the share goes on after a while so that the test
// ends and fails.)
TEST_F(SelectDirectoryDialogTest, OpensAtOnceWhileAMountElsewhereDoesNotAnswer) {
  TScratchFolder Elsewhere;
  TStalledShare Share(Elsewhere / "source", Elsewhere / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Dialog->SetDirectory(Dir / "视频");
  std::optional<TThreadStretch> Opening;
  WhileOpen([&] {
    // Under the sanitizer a probe's thread is slower to start, and the window thread waits for that too.
    EXPECT_LT(Opening->Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
    EXPECT_LT(Opening->Ran(), ProcessorBoundSeconds(0.1));
    EXPECT_EQ(Tree()->Path(), Dir / "视频");
    TTreeNode* Computer = ChildNamed(Tree()->Items()->GetFirstNode(), "Computer");
    ASSERT_TRUE(Computer);
    EXPECT_TRUE(ChildNamed(Computer, "File System"));
    for (TTreeNode* Volume = Computer->GetFirstChild(); Volume; Volume = Volume->GetNextSibling())
      EXPECT_EQ(Volume->Text().find(Share.Folder()), String::npos) << "the share that does not answer is listed";
  });
  Opening.emplace();
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_FALSE(Share.Rescued()) << "the dialog waited for the share";
}

// A share mounted in the folder the dialog opens on, that does not answer: the dialog opens on the folder
// within a tenth of a second of the window thread's time and shows its folders, the share as one that does
// not answer and holds nothing to expand. Started on a folder below the share, with the home folder on it
// too, it opens as fast on the share, which cannot be listed, Home shown as not answering likewise; the
// share's context menu and a new folder in it answer at once, each telling why it cannot.
TEST_F(SelectDirectoryDialogTest, OpensAtOnceOnOrBesideAShareThatDoesNotAnswerAndShowsItSo) {
  TScratchFolder Elsewhere;
  TStalledShare Share(Elsewhere / "source", Dir / "共享");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  ASSERT_EQ(mkdir((Elsewhere / "source/below").c_str(), 0755), 0);
  Share.WaitUntilForgotten();
  Share.WaitUntilSilent();
  Dialog->SetDirectory(Dir.Path());
  std::optional<TThreadStretch> Opening;
  WhileOpen([&] {
    // Under the sanitizer a probe's thread is slower to start, and the window thread waits for that too.
    EXPECT_LT(Opening->Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
    EXPECT_EQ(Tree()->Path(), Dir.Path());
    Tree()->Selected()->Expand(false);
    Display->PumpUntilIdle();
    EXPECT_TRUE(ChildNamed(Tree()->Selected(), "视频"));
    TTreeNode* Silent = ChildNamed(Tree()->Selected(), "共享 (没有响应)");
    ASSERT_TRUE(Silent) << "the share is shown as not answering";
    EXPECT_EQ(Silent->ImageIndex(), siNotAnswering);
    EXPECT_FALSE(Silent->HasChildren());
    EXPECT_LT(Opening->Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
  });
  Opening.emplace();
  EXPECT_FALSE(Dialog->Execute());

  const TEnvironmentOverride HomeOnShare("HOME", Share.Folder());
  Dialog->SetShowToolBar(true);
  Dialog->SetDirectory(Share.Folder() + "/below");
  String Told;
  String Refused;
  WhileOpen([&] {
    EXPECT_LT(Opening->Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
    ASSERT_TRUE(Tree()->Selected());
    EXPECT_EQ(Tree()->Selected()->Text(), "共享 (没有响应)");
    EXPECT_EQ(Tree()->Path(), Share.Folder());
    EXPECT_EQ(Tree()->Selected()->ImageIndex(), siNotAnswering);
    TTreeNode* Home = ChildNamed(Tree()->Items()->GetFirstNode(), "Home (没有响应)");
    ASSERT_TRUE(Home) << "Home is shown as not answering";
    EXPECT_EQ(Home->ImageIndex(), siNotAnswering);

    OnMessageBox([&](TskMessageForm* Box) {
      Told = dynamic_cast<TskSkinStdLabel*>(Box->FindComponent("Message"))->Caption();
      Display->Key(VK_RETURN);
    });
    SetPopupMenuTracker([](HMENU, UINT, TPoint, HWND) -> UINT { return TShellContextMenu::vProperties + 1; });
    InvokeShellContextMenu(Tree(), Tree()->SelectedFolder(), 5, 5);
    SetPopupMenuTracker(nullptr);
    EXPECT_EQ(Told, "无法处理“共享”：它所在的卷没有响应");
    // The refusal of the new folder shows in the program's error box.
    Screen->OnActiveFormChange = [&](TObject*) {
      TCustomForm* Error = Screen->ActiveForm();
      if (!Error || Error == Box()) return;
      Screen->OnActiveFormChange = nullptr;
      Queue([&Refused, Error] {
        for (int I = 0; I < Error->ControlCount(); ++I)
          if (auto* Label = dynamic_cast<TCustomLabel*>(Error->Controls(I))) Refused = Label->Caption();
        Error->SetModalResult(mrOk);
      });
    };
    ClickOn(Box()->NewFolderToolButton);
    EXPECT_NE(Refused.find("does not answer"), String::npos) << Refused;
    EXPECT_LT(Opening->Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
  });
  Opening.emplace();
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_FALSE(Share.Rescued()) << "the dialog waited for the share";
}

// A share mounted in the folder the dialog shows, still looked at when the folder is listed: it shows as
// looked at, and within a second of its answer it shows again as a folder like the others, with its own
// folders below it.
TEST_F(SelectDirectoryDialogTest, AShareLookedAtWhenListedShowsAgainOnceItAnswers) {
  TScratchFolder Elsewhere;
  TStalledShare Share(Elsewhere / "source", Dir / "共享");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  ASSERT_EQ(mkdir((Elsewhere / "source/below").c_str(), 0755), 0);
  Share.WaitUntilForgotten();
  Dialog->SetDirectory(Dir.Path());
  WhileOpen([&] {
    Tree()->Selected()->Expand(false);
    Display->PumpUntilIdle();
    EXPECT_TRUE(ChildNamed(Tree()->Selected(), "共享 (正在查看…)")) << "the share is shown as looked at";
    Share.End();
    const auto Answered = std::chrono::steady_clock::now();
    EXPECT_TRUE(WaitUntil([&] {
      Display->Advance(100);
      return ChildNamed(Tree()->Selected(), "共享") != nullptr;
    })) << "the share is shown again once it answered";
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - Answered).count(),
              ProcessorBoundSeconds(1.0));
    TTreeNode* Shown = ChildNamed(Tree()->Selected(), "共享");
    ASSERT_TRUE(Shown);
    EXPECT_TRUE(Shown->HasChildren());
    EXPECT_EQ(Tree()->Path(), Dir.Path()) << "the selection stays";
  });
  EXPECT_FALSE(Dialog->Execute());
  EXPECT_FALSE(Share.Rescued()) << "the dialog waited for the share";
}

}  // namespace
