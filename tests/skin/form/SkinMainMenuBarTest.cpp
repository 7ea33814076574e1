// The skinned main menu bar on a framed form: the converter's four menus, the keyboard menu mode (Alt,
// arrows, Enter, Esc, accelerators), the mouse moving an open menu from item to item, the hover poll at
// rest, item widths and overflow, and the built-in look of hot and pressed items.
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/TTimer.h"
#include "skin/form/TskSkinMainMenu.h"
#include "skin/form/TskSkinMainMenuBar.h"
#include "skin/form/TskSkinMainMenuBarItem.h"
#include "tests/skin/form/MenuFixture.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

// The fixture builds four top items, each with two children. substr(0, 6) keeps the first six
// bytes, which are the two leading characters in UTF-8, so the children read, for example, 文件一 and
// 文件二.
class SkinMainMenuBar : public MenuTest {
protected:
  void SetUp() override {
    MenuTest::SetUp();
    Menu = new TskSkinMainMenu(Main);
    for (const char* Caption : { "文件(&F)", "编辑(&E)", "工具(&T)", "帮助(&H)" }) {
      TMenuItem* Top = AddItem(Menu->Items(), Caption);
      // Count is read after the add, so the names run from Top1 to Top4.
      Top->SetName(std::string("Top") + std::to_string(Menu->Items()->Count()));
      AddItem(Top, std::string(Caption).substr(0, 6) + "一");
      AddItem(Top, std::string(Caption).substr(0, 6) + "二");
    }
    Bar = new TskSkinMainMenuBar(Main);
    Bar->SetParent(Main);
    Bar->SetMainMenu(Menu);
    // Besides the bar being given the menu, the frame is given the bar. The frame's InMainMenu
    // state is what the keyboard tests check.
    Frame->SetMainMenuBar(Bar);
    Display->PumpUntilIdle();
  }

  TskSkinMainMenuBarItem* BarItem(int Index) const { return Bar->Item(Index); }
  TPoint ItemPoint(int Index) const {
    const TRect& R = BarItem(Index)->ObjectRect;
    return Bar->ClientToScreen({ (R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2 });
  }
  /// The caption of the open menu's first row ("" when none is open).
  String OpenMenu() const {
    return Levels().empty() ? "" : Level(0)->ItemList.front()->MenuItem->Caption();
  }

  TskSkinMainMenu* Menu { nullptr };
  TskSkinMainMenuBar* Bar { nullptr };
};

TEST_F(SkinMainMenuBar, TheConvertersBarIs22PixelsHighWithFourItemsInARow) {
  EXPECT_EQ(Bar->Height(), 22);
  EXPECT_EQ(Bar->Align(), alTop);
  ASSERT_EQ(Bar->ItemCount(), 4);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(BarItem(i)->ObjectRect.Left, BarItem(i - 1)->ObjectRect.Right);
  // The items lie edge to edge, starting 2 pixels from the bar's left.
  EXPECT_EQ(BarItem(0)->ObjectRect.Left, 2);
}

TEST_F(SkinMainMenuBar, AltThenRightThenDownOpensTheSecondMenuAndEscStepsBack) {
  Display->Key(VK_MENU);
  EXPECT_TRUE(Frame->InMainMenu);
  EXPECT_TRUE(Bar->MenuActive);
  EXPECT_TRUE(BarItem(0)->Active);
  Display->Key(VK_RIGHT);
  EXPECT_TRUE(BarItem(1)->Active);
  EXPECT_FALSE(BarItem(0)->Active);
  Display->Key(VK_DOWN);
  EXPECT_EQ(OpenMenu(), "编辑一");
  EXPECT_TRUE(BarItem(1)->FDown);
  // The open menu's top is the item's bottom edge converted to screen coordinates.
  EXPECT_EQ(Level(0)->Top(), Bar->ClientToScreen({ 0, BarItem(1)->ObjectRect.Bottom }).Y);
  Display->Key(VK_RIGHT);
  EXPECT_EQ(OpenMenu(), "工具一") << "Right on a leaf moves the open menu to the next item";
  Display->Key(VK_LEFT);
  EXPECT_EQ(OpenMenu(), "编辑一");
  Display->Key(VK_ESCAPE);
  EXPECT_TRUE(Levels().empty());
  EXPECT_TRUE(Frame->InMainMenu) << "the first Esc closes the menu and keeps the item highlighted";
  EXPECT_TRUE(BarItem(1)->Active);
  Display->Key(VK_ESCAPE);
  EXPECT_FALSE(Frame->InMainMenu);
  EXPECT_FALSE(Bar->MenuActive);
  // After menu mode ends, a key reaches the form's edit again and is logged with its virtual-key
  // code, 65 for 'A'.
  Log.clear();
  Display->Key('A');
  EXPECT_EQ(Log, AppLog { "Edit.KeyDown(65)" }) << "the keyboard is the form's again";
}

TEST_F(SkinMainMenuBar, LeftAndRightWrapAroundAndEnterRunsAChosenRow) {
  Display->Key(VK_MENU);
  Log.clear();
  // From the first item, Left wraps to the last item, and Right wraps back to the first.
  Display->Key(VK_LEFT);
  EXPECT_TRUE(BarItem(3)->Active);
  Display->Key(VK_RIGHT);
  EXPECT_TRUE(BarItem(0)->Active);
  Display->Key(VK_RETURN);
  EXPECT_EQ(OpenMenu(), "文件一");
  // The menu opens with its first row chosen, so one Down reaches the second row. The top item's
  // own Click is logged before the row's.
  Display->Key(VK_DOWN);
  Display->Key(VK_RETURN);
  EXPECT_EQ(Log, (AppLog { "文件(&F).Click", "文件二.Click" }));
  EXPECT_FALSE(Frame->InMainMenu);
  EXPECT_FALSE(Frame->InMenu);
  EXPECT_FALSE(BarItem(0)->FDown);
}

TEST_F(SkinMainMenuBar, AltAndAnAcceleratorOpensThatMenuOrRunsALeafItem) {
  Display->Key('T', { VK_MENU });
  EXPECT_EQ(OpenMenu(), "工具一");
  EXPECT_TRUE(Frame->InMainMenu);
  Display->Key(VK_ESCAPE);
  Display->Key(VK_ESCAPE);
  EXPECT_FALSE(Frame->InMainMenu);
  TMenuItem* About = AddItem(Menu->Items(), "关于(&A)");
  // UpDateItems rebuilds the bar's items so that the new top item and its accelerator take part.
  Bar->UpDateItems();
  Display->PumpUntilIdle();
  Log.clear();
  Display->Key('A', { VK_MENU });
  // 18 is VK_MENU. A leaf top item runs its Click at once and opens no menu.
  EXPECT_EQ(Log, (AppLog { "Edit.KeyDown(18)", "关于(&A).Click" })) << "the Alt press itself reaches the control";
  EXPECT_TRUE(Levels().empty());
  EXPECT_FALSE(Frame->InMainMenu);
  (void)About;
}

TEST_F(SkinMainMenuBar, AnOpenMenuFollowsThePointerFromItemToItem) {
  std::vector<TObject*> Senders;
  // This handler replaces the item's usual one, which is why the log below holds no entry for
  // 工具(&T).
  Menu->Items()->Items(2)->OnClick = [&](TObject* Sender) { Senders.push_back(Sender); };
  ClickAt(ItemPoint(0));
  EXPECT_EQ(OpenMenu(), "文件一");
  EXPECT_TRUE(Bar->MenuActive);
  Hover(ItemPoint(2));
  EXPECT_EQ(OpenMenu(), "工具一");
  EXPECT_EQ(Levels().size(), 1u);
  EXPECT_EQ(Senders, std::vector<TObject*> { Bar }) << "the item's OnClick fires with the bar as sender";
  EXPECT_FALSE(BarItem(0)->FDown);
  EXPECT_TRUE(BarItem(2)->FDown);
  ClickAt(RowPoint(Level(0), "工具二"));
  EXPECT_EQ(Log, (AppLog { "文件(&F).Click", "工具二.Click" }));
  EXPECT_FALSE(Frame->InMainMenu);
  EXPECT_FALSE(Bar->MenuActive);
}

TEST_F(SkinMainMenuBar, ItemsThatDoNotFitAreHiddenAndListedByTheMarker) {
  const int FourItems = BarItem(3)->ObjectRect.Right;
  // The new client width leaves room for three items and a few pixels more, too little for the
  // fourth item.
  Main->SetClientWidth(BarItem(2)->ObjectRect.Right + 4 + 5);
  Display->PumpUntilIdle();
  EXPECT_TRUE(Bar->Scroll);
  EXPECT_TRUE(BarItem(2)->Shown());
  EXPECT_FALSE(BarItem(3)->Shown());
  EXPECT_FALSE(BarItem(3)->Enabled);
  // The click lands two pixels inside the marker's right edge, halfway down the bar.
  const TPoint Marker = Bar->ClientToScreen({ Bar->NewItemsRect.Right - 2, Bar->Height() / 2 });
  Display->Click(Marker.X, Marker.Y);
  ASSERT_EQ(Levels().size(), 1u);
  ASSERT_EQ(Level(0)->ItemList.size(), 1u);
  EXPECT_EQ(Level(0)->ItemList.front()->MenuItem->Caption(), "帮助(&H)");
  // The menu is hidden before widening, so the next checks see only the bar's layout.
  Frame->SkinMenu->Hide();
  Main->SetClientWidth(FourItems + 20);
  Display->PumpUntilIdle();
  EXPECT_TRUE(BarItem(3)->Shown());
  EXPECT_TRUE(BarItem(3)->Enabled) << "shown again with its former enabled state";
}

TEST_F(SkinMainMenuBar, BuiltInItemsShowHotAndPressedLooks) {
  Hover(ItemPoint(1));
  const TRect R = BarItem(1)->ObjectRect;
  const auto At = [&](int X, int Y) {
    // Messages are pumped before each read so the pixel reflects any pending paint.
    Display->PumpUntilIdle();
    const TPoint P = Bar->ClientToScreen({ X, Y });
    return Display->PixelAt(P.X, P.Y);
  };
  // The hot item has an edge colour at its top-left corner and a lighter fill two pixels in, while
  // item 0 beside it keeps the button face.
  EXPECT_EQ(At(R.Left, R.Top), TColor(RGB(59, 107, 183)));
  EXPECT_EQ(At(R.Left + 2, R.Top + 2), TColor(RGB(193, 212, 243)));
  EXPECT_EQ(At(BarItem(0)->ObjectRect.Left + 2, R.Top + 2), ColorToRGB(clBtnFace));
  Display->Click(ItemPoint(1).X, ItemPoint(1).Y);
  // Pressing the item, which opens its menu, changes the fill to a third colour.
  EXPECT_EQ(At(R.Left + 2, R.Top + 2), TColor(RGB(162, 188, 228)));
  Display->SaveScreenPng(testing::TempDir() + "menubar-builtin.png");
  Frame->SkinMenu->Hide();
}

// The hover poll runs while the pointer moves over the bar and stops once it rests or leaves, the item under
// a resting pointer staying hot.
TEST_F(SkinMainMenuBar, TheHoverPollStopsWhileThePointerRests) {
  const struct {
    const char* Where;
    TPoint Pointer;
    int Hot;
  } Steps[] = {
    { "on the second item", ItemPoint(1), 1 },
    { "on the third item", ItemPoint(2), 2 },
    { "below the bar", { ItemPoint(2).X, Bar->ClientToScreen({ 0, Bar->Height() + 40 }).Y }, -1 },
  };
  for (const auto& Step : Steps) {
    Hover(Step.Pointer);
    // Right after a move over the bar the poll is running, while a move below the bar has already
    // stopped it.
    EXPECT_EQ(Bar->MouseTimer()->Enabled(), Step.Hot != -1) << Step.Where << ": the poll stopped before the rest";
    Display->Advance(200);
    // After 200 ms of rest the poll has stopped. The item under the pointer stays hot, and below
    // the bar no item is hot.
    EXPECT_FALSE(Bar->MouseTimer()->Enabled()) << Step.Where << ": the poll ticks on";
    for (int I = 0; I < 4; ++I) EXPECT_EQ(BarItem(I)->Active, I == Step.Hot) << Step.Where << ", item " << I;
  }
}

TEST_F(SkinMainMenuBar, ItemWidthsFollowTheirCaptions) {
  TBitmap Measure;
  Measure.SetSize(1, 1);
  // A 1x1 bitmap is enough because DT_CALCRECT only measures the text and draws nothing. The bar's
  // default item font gives the same metrics the bar uses.
  Measure.Canvas()->Font()->Assign(Bar->DefItemFont());
  for (int i = 0; i < 4; ++i) {
    TRect T;
    DrawText(Measure.Canvas()->Handle(), BarItem(i)->MenuItem->Caption(), T, DT_CALCRECT | DT_SINGLELINE);
    // Each item is its caption's width plus 12 pixels.
    EXPECT_EQ(BarItem(i)->ObjectRect.Width(), T.Width() + 12) << i;
  }
}

}  // namespace

namespace {

TEST_F(SkinMainMenuBar, PicturesOfTheBarWithAnOpenMenuInTheProgramsSkins) {
  for (const auto& [Name, Container] : { std::pair { "product", ProductSkinContainer() },
                                         std::pair { "testskin", TestSkinContainer() } }) {
    const std::unique_ptr<TskSkinData> Skin = LoadEmbeddedSkin(Container);
    Bar->SetSkinData(Skin.get());
    Frame->SetMenusSkinData(Skin.get());
    Display->PumpUntilIdle();
    EXPECT_TRUE(Bar->SkinSupport()) << Name;
    ClickAt(ItemPoint(1));
    ASSERT_EQ(Levels().size(), 1u) << Name;
    Display->PumpUntilIdle();
    // Item 1's menu is open and item 2's is not, so the same offset of 3 pixels inside each
    // compares the pressed look with the normal one.
    const TRect Open = BarItem(1)->ObjectRect, Closed = BarItem(2)->ObjectRect;
    const auto Shown = [&](const TRect& R) {
      const TPoint P = Bar->ClientToScreen({ R.Left + 3, R.Top + 3 });
      return Display->PixelAt(P.X, P.Y);
    };
    EXPECT_NE(Shown(Open), Shown(Closed)) << Name << ": the item whose menu is open is drawn pressed";
    EXPECT_EQ(Level(0)->Top(), Bar->ClientToScreen({ 0, Open.Bottom }).Y) << Name << ": the menu hangs below it";
    // The menu's left edge may differ from the item's by up to 4 pixels.
    EXPECT_NEAR(Level(0)->Left(), Bar->ClientToScreen({ Open.Left, 0 }).X, 4) << Name;
    Display->SaveScreenPng(testing::TempDir() + "menubar-" + Name + ".png");
    Frame->SkinMenu->Hide();
    // Clearing both skins lets the next skin in the loop start from the built-in look.
    Bar->SetSkinData(nullptr);
    Frame->SetMenusSkinData(nullptr);
  }
}

}  // namespace
