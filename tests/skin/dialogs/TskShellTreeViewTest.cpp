// The shell tree: the desktop's Home expanded, a nested path selected with its ancestors expanded and the
// linked list following, child marks by object types, refresh keeping expansion and selection after
// folders come and go, dropped folders, and bad roots.
#include <sys/stat.h>

#include "platform/base/FileUtils.h"
#include "platform/shell/PopupMenuCalls.h"
#include "platform/shell/TShellContextMenu.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskCustomShellTreeView.h"
#include "tests/skin/dialogs/ShellViewFixture.h"

namespace {

// Fixture for the shell tree tests: Tree stays null until MakeTree runs, and every test calls
// MakeTree before it reads a node.
class ShellTreeViewTest : public ShellViewTest {
protected:
  // Adds the tree at fixed bounds and sets its root. It then pumps the display until idle, so
  // whatever the root change queued has run before the caller walks Items. The default root is the
  // desktop.
  TskSkinDirTreeView* MakeTree(const TRoot& Root = "rfDesktop") {
    Tree = Add<TskSkinDirTreeView>(Bounds(10, 10, 250, 260));
    Tree->SetRoot(Root);
    Display->PumpUntilIdle();
    return Tree;
  }
  /// The child of Node shown as Text; null when none.
  static TTreeNode* ChildNamed(TTreeNode* Node, const String& Text) {
    // Walks only Node's direct children, first to last, and returns the first whose text matches,
    // so a later sibling with the same text is never returned.
    for (TTreeNode* child = Node->GetFirstChild(); child; child = child->GetNextSibling())
      if (child->Text() == Text) return child;
    return nullptr;
  }
  // The texts of Node's direct children in sibling order. The result is empty for a node without
  // children and for a node whose children have not been read yet.
  static std::vector<String> ChildTexts(TTreeNode* Node) {
    std::vector<String> texts;
    for (TTreeNode* child = Node->GetFirstChild(); child; child = child->GetNextSibling()) texts.push_back(child->Text());
    return texts;
  }

  TskSkinDirTreeView* Tree { nullptr };
};

TEST_F(ShellTreeViewTest, TheDesktopShowsComputerAndHomeWhichExpandsToItsFolders) {
  MakeTree();
  TTreeNode* top = Tree->Items()->GetFirstNode();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->Text(), "Desktop");
  EXPECT_TRUE(top->Expanded());
  EXPECT_EQ(Tree->Selected(), top);
  const std::vector<String> desktop = ChildTexts(top);
  // Asserted rather than expected, so the two indexings below never read past the end of a shorter
  // list.
  ASSERT_GE(desktop.size(), 2u);
  EXPECT_EQ(desktop[0], "Computer");
  EXPECT_EQ(desktop[1], "Home");
  TTreeNode* home = ChildNamed(top, "Home");
  EXPECT_TRUE(home->HasChildren());
  // HasChildren true while Count is 0: the node shows that it can expand before its folders are
  // read.
  EXPECT_EQ(home->Count(), 0) << "read when first expanded";
  // Expand(false) expands only this level, which reads Home's folders.
  home->Expand(false);
  EXPECT_EQ(ChildTexts(home), (std::vector<String> { "a", "New Folder", "only-files", "视频 文件夹" }))
      << "folders only, hidden ones left out, in the namespace's order";
  EXPECT_FALSE(ChildNamed(home, "only-files")->HasChildren());
  EXPECT_TRUE(ChildNamed(home, "a")->HasChildren());
  EXPECT_NE(top->ImageIndex(), ChildNamed(home, "a")->ImageIndex()) << "the shell's own icons";
}

TEST_F(ShellTreeViewTest, APathExpandsItsAncestorsAndMovesTheLinkedList) {
  MakeTree();
  auto* list = Add<TskSkinFileListView>(Bounds(265, 10, 120, 260));
  Tree->SetShellListView(list);
  EXPECT_EQ(list->ShellTreeView(), Tree);
  // SetPath is expected to select the node for b, expand every ancestor on the way and move the
  // linked list with it.
  Tree->SetPath(Dir / "a/b");
  ASSERT_TRUE(Tree->Selected());
  EXPECT_EQ(Tree->Selected()->Text(), "b");
  EXPECT_EQ(Tree->Path(), Dir / "a/b");
  bool UnderComputer = false;
  // Walks from b's parent up to the top node; each must be expanded, and one of them must be
  // Computer.
  for (TTreeNode* node = Tree->Selected()->Parent(); node; node = node->Parent()) {
    EXPECT_TRUE(node->Expanded()) << node->Text();
    UnderComputer = UnderComputer || node->Text() == "Computer";
  }
  EXPECT_TRUE(UnderComputer) << "Computer, the volume, the folders down to the fixture, a, b";
  EXPECT_EQ(list->Path(), Dir / "a/b");

  list->SetPath(Dir / "a/b/c");
  EXPECT_EQ(Tree->Path(), Dir / "a/b/c") << "the list's navigation selects the tree's node";
  // After the list moved to c, the selected node is c, and its parent's parent is a.
  Tree->SetSelected(Tree->Selected()->Parent()->Parent());
  EXPECT_EQ(list->Path(), Dir / "a") << "and the tree's selection moves the list";

  // A path that does not exist raises EInvalidPath.
  EXPECT_THROW(Tree->SetPath(Dir / "missing"), EInvalidPath);
  // After the list is deleted, the tree must no longer point at it.
  delete list;
  EXPECT_EQ(Tree->ShellListView(), nullptr) << "a freed list is forgotten";
}

TEST_F(ShellTreeViewTest, NonFoldersGiveFilesNodesAndMarkFolderHoldingOnlyFiles) {
  // The root is the fixture folder itself, so the top node's children are that folder's entries.
  MakeTree(Dir.Path());
  TTreeNode* top = Tree->Items()->GetFirstNode();
  EXPECT_FALSE(ChildNamed(top, "only-files")->HasChildren());
  // Changing the object types rebuilds the nodes, so top is read again instead of reusing the old
  // pointer.
  Tree->SetObjectTypes({ otFolders, otNonFolders });
  top = Tree->Items()->GetFirstNode();
  TTreeNode* onlyFiles = ChildNamed(top, "only-files");
  ASSERT_TRUE(onlyFiles);
  EXPECT_TRUE(onlyFiles->HasChildren());
  // The fixture's pipe gets no node even with non-folders listed.
  EXPECT_FALSE(ChildNamed(top, "pipe")) << "neither listed nor opened";
  auto* list = Add<TskSkinFileListView>(Bounds(265, 10, 120, 260));
  Tree->SetShellListView(list);
  onlyFiles->Expand(false);
  // Selecting a file node sends its folder, not the file, to the linked list.
  Tree->SetSelected(ChildNamed(onlyFiles, "f.txt"));
  EXPECT_EQ(list->Path(), Dir / "only-files") << "a file node moves the list to its folder";
}

TEST_F(ShellTreeViewTest, RefreshKeepsExpansionSelectionAndTopAfterFoldersComeAndGo) {
  MakeTree(Dir.Path());
  // A height of 60 keeps the tree short, so the top item can be set to a node below the root.
  Tree->SetHeight(60);
  Tree->SetPath(Dir / "a/b/c");
  TTreeNode* top = Tree->Items()->GetFirstNode();
  Tree->SetTopItem(ChildNamed(top, "a"));
  // The folders change on disk after the tree was built: one is added and one removed, so Refresh
  // has both cases to handle.
  ASSERT_EQ(mkdir((Dir / "新的").c_str(), 0755), 0);
  ASSERT_EQ(rmdir((Dir / "New Folder").c_str()), 0);
  Tree->Refresh(top);
  // Refresh replaces the nodes, so the top node is fetched anew.
  top = Tree->Items()->GetFirstNode();
  EXPECT_EQ(ChildTexts(top), (std::vector<String> { "a", "only-files", "新的", "视频 文件夹" }));
  ASSERT_TRUE(Tree->Selected());
  EXPECT_EQ(Tree->Path(), Dir / "a/b/c");
  EXPECT_TRUE(ChildNamed(top, "a")->Expanded());
  EXPECT_TRUE(ChildNamed(ChildNamed(top, "a"), "b")->Expanded());
  EXPECT_EQ(Tree->TopItem(), ChildNamed(top, "a"));
  // Worked count: the root 1, plus a, only-files, 新的 and 视频 文件夹 (4), plus b and c (2), gives 7. c
  // stays unexpanded, so its children are not read.
  EXPECT_EQ(Tree->Items()->Count(), 7) << "the old subtree is gone: the root, its four folders, b and c";
}

TEST_F(ShellTreeViewTest, RefusedFoldersAreDroppedAndABadRootRebuildsTheOldOne) {
  MakeTree(Dir.Path());
  // The handler refuses the folder shown as a; every other folder is kept.
  Tree->OnAddFolder = [](TObject*, TskShellFolder* Folder, bool& CanAdd) { CanAdd = Folder->DisplayName() != "a"; };
  // Refresh is what runs the new handler over the root's children.
  Tree->Refresh(Tree->Items()->GetFirstNode());
  EXPECT_EQ(ChildTexts(Tree->Items()->GetFirstNode()), (std::vector<String> { "New Folder", "only-files", "视频 文件夹" }));

  // try/catch instead of EXPECT_THROW so that the exception's message can be compared.
  try {
    Tree->SetRoot(Dir / "missing");
    ADD_FAILURE();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message, "Error setting path: \"" + Dir / "missing" + "\"");
  }
  // The failed SetRoot leaves the old root in place.
  EXPECT_EQ(Tree->Root(), Dir.Path());
  ASSERT_TRUE(Tree->Items()->GetFirstNode());
  EXPECT_EQ(Tree->Items()->GetFirstNode()->Text(), ExtractFileName(Dir.Path())) << "the old root was rebuilt";
}

TEST_F(ShellTreeViewTest, ARightClickSelectsTheNodeAndItsMenuRenamesInPlace) {
  MakeTree(Dir.Path());
  TTreeNode* target = ChildNamed(Tree->Items()->GetFirstNode(), "only-files");
  std::vector<String> offered;
  // Stands in for the popup menu's tracking: it records which node was selected while the menu was
  // open, then picks Rename.
  SetPopupMenuTracker([&](HMENU, UINT, TPoint, HWND) -> UINT {
    offered.push_back(Tree->Selected()->Text());
    return TShellContextMenu::vRename + 1;  // commands are numbered from 1
  });
  // DisplayRect(true) is the rectangle of the node's text; the click lands 3 pixels inside it.
  const TRect R = target->DisplayRect(true);
  ClickAt(Tree, R.Left + 3, R.Top + 3, PointerButton::Right);
  Display->PumpUntilIdle();
  // Clears the stub, so later popups in the process are tracked normally again.
  SetPopupMenuTracker(nullptr);
  EXPECT_EQ(offered, (std::vector<String> { "only-files" })) << "selected before the menu opened";
  EXPECT_TRUE(Tree->IsEditing()) << "rename comes back to the tree as in-place editing";
  // The typed name replaces the edit's text, and Enter commits it as a rename on disk.
  Display->TypeText("改名");
  Display->Key(VK_RETURN);
  Display->PumpUntilIdle();
  EXPECT_TRUE(DirectoryExists(Dir / "改名"));
  EXPECT_TRUE(ChildNamed(Tree->Items()->GetFirstNode(), "改名")) << "the parent node was read again";
}

}  // namespace
