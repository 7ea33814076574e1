// The system image lists in the native views: a folder's items show the icon of their kind, given to the
// views by handle as the shell views do.
#include <sys/stat.h>

#include <algorithm>

#include "platform/base/FileUtils.h"
#include "platform/shell/IShellFolder.h"
#include "platform/shell/ShellFileInfo.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/ui/toolkit/TListView.h"
#include "platform/ui/toolkit/TTreeView.h"
#include "platform/ui/toolkit/ImageListCalls.h"
#include "platform/ui/toolkit/ViewMessages.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/ui/ViewFixture.h"

namespace {

// One folder item as the namespace lists it: its file name and the system image list index that
// SHGetFileInfo gave for it, which the test compares with an expected TShellIcon value.
struct TShownItem {
  String Name;
  int Icon;  // the TShellIcon its kind has
};

// Each test gets a scratch folder holding one subfolder and four one-byte files whose extensions
// pick different kinds, inside a root sized 400 by 360 so a list or tree can fill it.
class SystemImageListTest : public ViewTest {
protected:
  void SetUp() override {
    ViewTest::SetUp();
    // The subfolder must exist before the files so the listing holds exactly five items; a failed
    // mkdir ends the test here.
    ASSERT_EQ(mkdir((Folder / "sub").c_str(), 0755), 0);
    for (const char* name : { "movie.avi", "notes.txt", "photo.png", "song.mp3" }) WriteFile(Folder / name, "x");
    Root->SetBounds(100, 100, 400, 360);
  }

  /// The folder's items in the namespace's order, each with the icon index SHGetFileInfo gives, and the
  /// system image list of that size.
  std::vector<TShownItem> Items(bool Large, HIMAGELIST& List) {
    // Walks the namespace as a shell view would: parse the scratch path from the desktop, bind to
    // it, enumerate folders and non-folders, then sort with CompareIDs on column 0 so the order is
    // the one the expected list states.
    const std::shared_ptr<IShellFolder> desktop = SHGetDesktopFolder();
    const TItemIDListPtr folderID = desktop->ParseDisplayName(Folder.Path());
    const std::shared_ptr<IShellFolder> folder = desktop->BindToObject(folderID.get());
    std::vector<TItemIDListPtr> ids;
    // EXPECT rather than ASSERT because gtest's ASSERT cannot return from a function that returns
    // a value; a failed enumeration leaves ids empty, and the size check in the test then fails.
    EXPECT_TRUE(folder->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids));
    std::sort(ids.begin(), ids.end(), [&](const TItemIDListPtr& A, const TItemIDListPtr& B) {
      return folder->CompareIDs(0, A.get(), B.get()) < 0;
    });
    std::vector<TShownItem> items;
    for (const TItemIDListPtr& id : ids) {
      String path;
      // SHGDN_FORPARSING gives the full path, which SHGetFileInfo needs and from which
      // ExtractFileName takes the shown name.
      folder->GetDisplayNameOf(id.get(), SHGDN_FORPARSING, path);
      TShellFileInfo info;
      // Every call returns the system image list handle for the asked size, so List ends holding
      // the one from the last item; with no items it is left as the caller set it.
      List = SHGetFileInfo(path, SHGFI_SYSICONINDEX | (Large ? SHGFI_LARGEICON : SHGFI_SMALLICON), info);
      items.push_back({ ExtractFileName(path), info.IconIndex });
    }
    return items;
  }

  /// Whether the screen shows every opaque pixel of Icon somewhere inside Area of Control (client
  /// coordinates).
  bool ShowsIcon(TControl* Control, TRect Area, const Surface& Icon) {
    // Slides Icon over every position where it fits wholly inside Area, converted to screen
    // coordinates, and stops at the first where each fully opaque icon pixel matches the screen;
    // pixels with any transparency are skipped, so the background around the icon's shape does not
    // matter. A 16 by 16 icon in a 200 by 18 area is tried at 185 by 3 positions.
    const Surface& screen = Screen->Screen();
    const TPoint origin = Control->ClientToScreen({ Area.Left, Area.Top });
    const auto matches = [&](int Left, int Top) {
      for (int y = 0; y < Icon.Height(); ++y)
        for (int x = 0; x < Icon.Width(); ++x) {
          const uint32_t pixel = Icon.Pixel(x, y);
          // The XOR masked to 0xFFFFFF is zero only when red, green and blue all agree, whatever
          // the screen pixel's top byte holds.
          if ((pixel >> 24) == 0xFF && ((screen.Pixel(Left + x, Top + y) ^ pixel) & 0xFFFFFF) != 0) return false;
        }
      return true;
    };
    for (int y = 0; y + Icon.Height() <= Area.Height(); ++y)
      for (int x = 0; x + Icon.Width() <= Area.Width(); ++x)
        if (matches(origin.X + x, origin.Y + y)) return true;
    return false;
  }

  TScratchFolder Folder;
};

// Runs a list view in report style with small icons and in icon style with large icons, then a
// tree view with small icons.
TEST_F(SystemImageListTest, ListAndTreeViewsShowEachItemWithTheIconOfItsKind) {
  // Names in the order the sorted namespace must give, each with the icon of its kind.
  const std::vector<TShownItem> expected { { "sub", siFolder },    { "movie.avi", siVideo }, { "notes.txt", siFile },
                                           { "photo.png", siPicture }, { "song.mp3", siAudio } };
  struct TCase {
    TViewStyle Style;
    WPARAM Slot;
  };
  // Each case pairs a style with the image-list slot it draws from: report rows use LVSIL_SMALL
  // (16 pixels), icon view LVSIL_NORMAL (32 pixels).
  for (const TCase& c : { TCase { vsReport, LVSIL_SMALL }, TCase { vsIcon, LVSIL_NORMAL } }) {
    SCOPED_TRACE(c.Style);
    const bool large = c.Slot == LVSIL_NORMAL;
    HIMAGELIST system = 0;
    const std::vector<TShownItem> items = Items(large, system);
    ASSERT_EQ(items.size(), expected.size());
    int width = 0, height = 0;
    // Confirms the handle names an image list of the asked size before any view is given it.
    ASSERT_TRUE(ImageList_GetIconSize(system, &width, &height));
    EXPECT_EQ(width, large ? 32 : 16);

    auto* list = new TListView(Root.get());
    list->SetBorderStyle(bsNone);
    list->SetViewStyle(c.Style);
    list->Columns()->Add()->SetWidth(200);
    list->SetBounds(0, 0, 400, 360);
    list->SetParent(Root.get());
    for (const TShownItem& item : items) {
      TListItem* row = list->Items()->Add();
      row->SetCaption(item.Name);
      row->SetImageIndex(item.Icon);
    }
    ShowRoot();
    // The list goes to the native view by message, by handle; PumpUntilIdle then lets the view
    // paint before the screen is read.
    SendMessage(list->Handle(), LVM_SETIMAGELIST, c.Slot, LPARAM(system));
    Screen->PumpUntilIdle();
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].Name, expected[i].Name);
      EXPECT_EQ(items[i].Icon, expected[i].Icon) << items[i].Name;
      // The pixels to look for come from the shell's image list of the same size at the expected
      // index, so a wrong index or an icon that was never drawn both fail.
      const TShellImageList& icons = large ? TShellImageList::Large() : TShellImageList::Small();
      // drBounds covers the whole item, icon and caption, so each search stays within that item's
      // own row or cell.
      EXPECT_TRUE(ShowsIcon(list, list->Items()->Item(int(i))->DisplayRect(drBounds), icons.Icon(expected[i].Icon)))
          << items[i].Name;
    }
    // Kept to inspect a failure; the file name carries the style's number.
    Screen->SaveScreenPng(testing::TempDir() + Format("shell-icons-%d.png", int(c.Style)));
    // Removed before the next case so the next view draws on an empty root.
    delete list;
  }

  // The tree takes the small list under TVSIL_NORMAL, its only icon slot used here.
  HIMAGELIST system = 0;
  const std::vector<TShownItem> items = Items(false, system);
  auto* tree = new TTreeView(Root.get());
  tree->SetBorderStyle(bsNone);
  tree->SetBounds(0, 0, 400, 360);
  tree->SetParent(Root.get());
  for (const TShownItem& item : items) tree->Items()->Add(nullptr, item.Name)->SetImageIndex(item.Icon);
  ShowRoot();
  SendMessage(tree->Handle(), TVM_SETIMAGELIST, TVSIL_NORMAL, LPARAM(system));
  Screen->PumpUntilIdle();
  for (size_t i = 0; i < items.size(); ++i) {
    // Only the row's top and bottom are kept; the search spans the client's full width so it finds
    // the icon wherever the tree places it within the row.
    const TRect row = tree->Items()->Item(int(i))->DisplayRect(false);
    EXPECT_TRUE(ShowsIcon(tree, { 0, row.Top, tree->ClientWidth(), row.Bottom },
                          TShellImageList::Small().Icon(expected[i].Icon)))
        << items[i].Name;
  }
  Screen->SaveScreenPng(testing::TempDir() + "shell-icons-tree.png");
}

}  // namespace
