// The menu button and the menu speed button against recording menus: what opens the menus and in which
// order, the button held down while they are open, the close notice before the chosen command, the keys,
// the drop-down part, and a menu that cannot open.
#include "skin/controls/TskSkinMenuButton.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "tests/skin/controls/RecordingMenus.h"
#include "tests/skin/controls/SkinControlFixture.h"

namespace {

/// A menu button that shows whether it is hot.
class TProbeMenuButton : public TskSkinMenuButton {
public:
  using TskSkinMenuButton::TskSkinMenuButton;
  // FMouseIn is set while the pointer is over the button, which the tests read as hot.
  bool Hot() const { return FMouseIn; }
};

class MenuButtonTest : public SkinControlTest {
protected:
  // Every button logs its mouse, click and menu events into the fixture's Log, the same log the
  // recording menus write to. That makes the order of button and menu events visible in one
  // sequence.
  template <class T> T* NewButton(TRect Bounds = ::Bounds(10, 10, 75, 25)) {
    auto* Button = Add<T>(Bounds);
    Button->SetCaption("");
    Button->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("Down"); };
    Button->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("Up"); };
    Button->OnClick = [this](TObject*) { Log.push_back("Click"); };
    Button->OnShowTrackMenu = [this](TObject*) { Log.push_back("Show"); };
    Button->OnHideTrackMenu = [this](TObject*) { Log.push_back("Hide"); };
    Button->SetSkinPopupMenu(&Popup);
    Display->PumpUntilIdle();
    return Button;
  }
  // Returns everything logged so far and leaves the log empty, so each check sees only the steps
  // since the previous one.
  AppLog Take() { return std::exchange(Log, {}); }

  // Both recording menus write their open and close steps into the fixture's Log.
  TRecordingPopupMenu Popup { &Log };
  TRecordingImagesMenu Images { &Log };
};

TEST_F(MenuButtonTest, APressOpensTheMenuBelowTheButtonWhichStaysDownUntilTheCloseNotice) {
  auto* Button = NewButton<TProbeMenuButton>();
  Press(Button, 30, 12);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" })) << "no OnMouseDown";
  // The menu is given the button's screen rectangle, 75 x 25 at its top-left, and Up is false, so
  // the menu opens below the button.
  EXPECT_EQ(Popup.At, Bounds(At(Button, 0, 0).X, At(Button, 0, 0).Y, 75, 25));
  EXPECT_FALSE(Popup.Up);
  Release(Button, 30, 12);
  EXPECT_EQ(Take(), AppLog {}) << "the release does nothing while the menu is open";
  EXPECT_TRUE(Button->Down());
  EXPECT_TRUE(Button->MenuTracked());
  // The pointer is moved off the button before the menu closes, so the button cannot stay hot
  // after the close.
  MoveTo(Button, 30, 200);
  Popup.Close([this] { Log.push_back("item.Click"); });
  // The close notice, Hide, comes before the chosen item's command.
  EXPECT_EQ(Take(), (AppLog { "Hide", "item.Click" }));
  EXPECT_FALSE(Button->Down());
  EXPECT_FALSE(Button->MenuTracked());
  EXPECT_FALSE(Button->Hot()) << "the pointer is elsewhere";

  Button->DropDown();
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" })) << "from code as from a press";
  EXPECT_TRUE(Button->Down());
}

TEST_F(MenuButtonTest, WithBothMenusEachOpeningIsAnnounced) {
  auto* Button = NewButton<TskSkinMenuButton>();
  Button->SetSkinImagesMenu(&Images);
  ClickAt(Button, 30, 12);
  // With both menus set, each one is announced with its own Show before it opens: the popup first,
  // then the images menu.
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open", "Show", "images.Open" }));
  Images.Close();
  // Closing the images menu gives a single Hide and releases the button.
  EXPECT_EQ(Take(), (AppLog { "Hide" }));
  EXPECT_FALSE(Button->Down());
}

TEST_F(MenuButtonTest, AMenuThatCannotOpenLeavesTheButtonUpAndClickable) {
  Popup.Opens = false;
  auto* Button = NewButton<TskSkinMenuButton>();
  ClickAt(Button, 30, 12);
  // The popup refuses to open. The button gets its Up but no Hide, and it stays up, so the next
  // click can open the menu normally.
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open", "Up" })) << "no OnHideTrackMenu for a menu that never opened";
  EXPECT_FALSE(Button->Down());
  EXPECT_FALSE(Button->MenuTracked());
  Popup.Opens = true;
  ClickAt(Button, 30, 12);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" }));
}

TEST_F(MenuButtonTest, SpaceOpensAtItsKeyDownOrClicksAtItsReleaseInTrackButtonMode) {
  auto* Button = NewButton<TskSkinMenuButton>();
  Button->SetFocus();
  // By default the menu opens at the key-down, and the key-up changes nothing while it is open.
  Display->KeyDown(VK_SPACE);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" }));
  Display->KeyUp(VK_SPACE);
  EXPECT_EQ(Take(), AppLog {});
  EXPECT_TRUE(Button->Down());
  Popup.Close();
  Take();

  // In track button mode the same key does nothing on key-down and clicks on key-up.
  Button->SetTrackButtonMode(true);
  Display->KeyDown(VK_SPACE);
  EXPECT_EQ(Take(), AppLog {});
  Display->KeyUp(VK_SPACE);
  EXPECT_EQ(Take(), (AppLog { "Click" }));
  EXPECT_FALSE(Button->Down());
}

TEST_F(MenuButtonTest, EnterClicksAFocusedMenuButtonOnce) {
  auto* Button = NewButton<TskSkinMenuButton>();
  Button->SetFocus();
  Display->KeyDown(VK_RETURN);
  Display->KeyUp(VK_RETURN);
  EXPECT_EQ(Take(), (AppLog { "Click" }));
}

TEST_F(MenuButtonTest, InTrackButtonModeOnlyTheDropDownPartOpensTheMenu) {
  TskSkinModelBuilder Skin(Model);
  const int Picture = Skin.AddPicture(100, 60);
  auto& Resize = Skin.Add<TskDataSkinButtonControl>("button", "resizebutton");
  Resize.PictureIndex = Picture;
  // The button record is a nine-part 40 x 25 red picture with a 3-pixel border.
  SetNinePart(Resize, Skin.Paint(Picture, Bounds(0, 0, 40, 25), clRed, clWhite), 3, Rect(3, 3, 37, 22));
  auto& Tool = Skin.Add<TskDataSkinMenuButtonControl>("menubutton", "toolmenubutton");
  Tool.PictureIndex = Picture;
  Tool.SkinRect = Skin.Paint(Picture, Bounds(0, 30, 40, 25), clBlue, clWhite);
  Skin.Finish();

  auto* Button = NewButton<TskSkinMenuButton>();
  Button->SetSkinDataName("resizebutton");
  Button->SetSkinData(&Model);
  Button->SetTrackButtonMode(true);
  Display->PumpUntilIdle();
  // The button is 75 wide and the drop-down part covers its last 15 columns. Column 59 is just
  // left of it and gives a plain click, while column 60 is the part's first column and opens the
  // menu.
  ClickAt(Button, 59, 12);
  EXPECT_EQ(Take(), (AppLog { "Down", "Click", "Up" })) << "left of the part: a plain click";
  Press(Button, 60, 12);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" })) << "the part's left edge included";
  Release(Button, 60, 12);
  Popup.Close();
  Take();

  // This button, of only 40 x 25, gets the model without a name set: the point (0, 0) opens the
  // menu, while (1, 1) is a plain click.
  auto* Empty = NewButton<TskSkinMenuButton>(Bounds(10, 60, 40, 25));
  Empty->SetSkinData(&Model);
  Empty->SetTrackButtonMode(true);
  Display->PumpUntilIdle();
  ClickAt(Empty, 1, 1);
  EXPECT_EQ(Take(), (AppLog { "Down", "Click", "Up" }));
  Press(Empty, 0, 0);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" })) << "an empty part is the single point (0, 0)";
}

TEST_F(MenuButtonTest, ANinePartMenuButtonDrawsItsTwoPartsByStateWithTheSkinsMarker) {
  TskSkinModelBuilder Skin(Model);
  const int Picture = Skin.AddPicture(200, 60);
  auto& Record = Skin.Add<TskDataSkinButtonControl>("button", "resizebutton");
  Record.PictureIndex = Picture;
  SetNinePart(Record, Skin.Paint(Picture, Bounds(0, 0, 40, 25), clRed, clWhite), 3, Rect(3, 3, 37, 22));
  // Hot and pressed pictures sit beside the normal one: lime for hot and blue for pressed.
  Record.ActiveSkinRect = Skin.Paint(Picture, Bounds(40, 0, 40, 25), clLime, clWhite);
  Record.DownSkinRect = Skin.Paint(Picture, Bounds(80, 0, 40, 25), clBlue, clWhite);
  // A 5 x 3 marker whose yellow background is left out.
  Record.MenuMarkerRect = Skin.Paint(Picture, Bounds(120, 0, 5, 3), clAqua);
  Skin.Paint(Picture, Bounds(120, 0, 1, 3), clYellow);
  Record.MenuMarkerTransparentColor = clYellow;
  Skin.Finish();
  auto* Button = NewButton<TskSkinMenuButton>(Bounds(10, 10, 90, 25));
  Button->SetSkinDataName("resizebutton");
  Button->SetSkinData(&Model);
  Button->SetCanFocused(false);
  Button->SetTrackButtonMode(true);
  EXPECT_EQ(Shown(Button, 30, 12), clRed);
  EXPECT_EQ(Shown(Button, 78, 5), clRed) << "the drop-down part, normal";
  // The part spans columns 75 to 89. The marker's left edge is 75 + 7 - 2 = 80 and its top is 12 -
  // 1 = 11.
  const TPoint Marker { 75 + 15 / 2 - 5 / 2, 25 / 2 - 3 / 2 };  // centred, halves truncated
  // Column 80 is the marker's yellow, transparent column, so the red button picture shows through,
  // while column 81 shows the marker's aqua.
  EXPECT_EQ(Shown(Button, Marker.X, Marker.Y), clRed) << "the marker's transparent column";
  EXPECT_EQ(Shown(Button, Marker.X + 1, Marker.Y), clAqua);
  // Pressing inside the part opens the menu. The part then shows the pressed picture and the main
  // part the hot one.
  Press(Button, 80, 12);
  EXPECT_EQ(Shown(Button, 30, 12), clLime) << "main part hot while the menu is open";
  EXPECT_EQ(Shown(Button, 78, 5), clBlue) << "drop-down part pressed";
  Release(Button, 80, 12);
  Popup.Close();
}

TEST_F(MenuButtonTest, TheMenuSpeedButtonOpensClosesAndRecoversAlike) {
  auto* Button = NewButton<TskSkinMenuSpeedButton>();
  Button->SetFlat(true);
  MoveTo(Button, 30, 12);
  Press(Button, 30, 12);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" }));
  // While the menu is open, the flat speed button is transparent.
  EXPECT_TRUE(Button->Transparent()) << "a flat button does not stay opaque under its menu";
  Release(Button, 30, 12);
  EXPECT_TRUE(Button->Down());
  Popup.Close([this] { Log.push_back("item.Click"); });
  EXPECT_EQ(Take(), (AppLog { "Hide", "item.Click" }));
  EXPECT_FALSE(Button->Down());

  // A menu that cannot open leaves the speed button up and untracked, as it does the menu button.
  Popup.Opens = false;
  ClickAt(Button, 30, 12);
  EXPECT_FALSE(Button->Down());
  EXPECT_FALSE(Button->MenuTracked());
}

TEST_F(MenuButtonTest, TheBuiltInMenuSpeedButtonCentresItsArrowInTheStripAndShiftsItWhileOpen) {
  auto* Button = NewButton<TskSkinMenuSpeedButton>();
  const TColor Ink = ColorToRGB(clBtnText);
  // The strip is the right 15 pixels (60 to 75); its centre (67, 12) tops a 5-3-1 arrow.
  const auto ArrowAt = [&](int X, int Y) {
    // Checks a 5-3-1 arrow with its top row at Y. Row Y is inked from X - 2 to X + 2 with X ± 3
    // clear. Row Y + 1 is inked from X - 1 to X + 1 with X - 2 clear. Row Y + 2 is inked only at
    // X.
    return Shown(Button, X - 2, Y) == Ink && Shown(Button, X + 2, Y) == Ink && Shown(Button, X - 3, Y) != Ink &&
           Shown(Button, X + 3, Y) != Ink && Shown(Button, X - 1, Y + 1) == Ink && Shown(Button, X + 1, Y + 1) == Ink &&
           Shown(Button, X - 2, Y + 1) != Ink && Shown(Button, X, Y + 2) == Ink && Shown(Button, X - 1, Y + 2) != Ink;
  };
  EXPECT_TRUE(ArrowAt(67, 12));
  Press(Button, 30, 12);
  // While the menu is open the arrow moves from (67, 12) to (69, 14).
  EXPECT_TRUE(ArrowAt(69, 14)) << "pressed in by two pixels while the menu is open";
  Release(Button, 30, 12);
  Popup.Close();
  EXPECT_TRUE(ArrowAt(67, 12));

  Button->SetFlat(true);
  Button->SetTransparent(true);
  EXPECT_TRUE(ArrowAt(67, 12)) << "a transparent flat button draws it over what lies behind";
  // Transparent, the button lets the white behind it show at (30, 2).
  EXPECT_EQ(Shown(Button, 30, 2), clWhite);
}

// Disabled, a flat menu speed button greys its mark with its caption: the skin's marker pictures only the
// enabled look, and the built-in arrow takes the caption's grey.
TEST_F(MenuButtonTest, ADisabledFlatMenuSpeedButtonGreysItsMark) {
  TskSkinModelBuilder Skin(Model);
  const int Picture = Skin.AddPicture(200, 60);
  auto& Record = Skin.Add<TskDataSkinButtonControl>("button", "resizebutton");
  Record.PictureIndex = Picture;
  SetNinePart(Record, Skin.Paint(Picture, Bounds(0, 0, 40, 25), clRed, clWhite), 3, Rect(3, 3, 37, 22));
  Record.MenuMarkerFlatRect = Skin.Paint(Picture, Bounds(120, 0, 5, 3), clAqua);
  Skin.Finish();
  auto* Skinned = NewButton<TskSkinMenuSpeedButton>();
  auto* Plain = NewButton<TskSkinMenuSpeedButton>(Bounds(10, 50, 75, 25));
  Skinned->SetSkinDataName("resizebutton");
  Skinned->SetSkinData(&Model);
  for (TskSkinMenuSpeedButton* Button : { Skinned, Plain }) {
    Button->SetFlat(true);
    Button->SetTransparent(true);
  }
  // Counts the pixels of Colour in the rightmost 20 columns, where the strip with the mark lies.
  const auto Count = [&](TskSkinMenuSpeedButton* Button, TColor Colour) {
    int N = 0;
    for (int Y = 0; Y < Button->Height(); ++Y)
      for (int X = Button->Width() - 20; X < Button->Width(); ++X) N += Shown(Button, X, Y) == Colour ? 1 : 0;
    return N;
  };
  const TColor Grey = ColorToRGB(clBtnShadow);
  // The 5 x 3 marker gives 15 aqua pixels, and the 5-3-1 arrow gives 9 text-coloured ones.
  EXPECT_EQ(Count(Skinned, clAqua), 15) << "enabled: the skin's flat marker";
  EXPECT_EQ(Count(Plain, ColorToRGB(clBtnText)), 9) << "enabled: the arrow in the text colour";
  for (TskSkinMenuSpeedButton* Button : { Skinned, Plain }) Button->SetEnabled(false);
  EXPECT_EQ(Count(Skinned, clAqua), 0);
  // Disabled, both buttons show the same 9-pixel arrow in the shadow grey.
  EXPECT_EQ(Count(Skinned, Grey), 9) << "a grey arrow instead of the marker";
  EXPECT_EQ(Count(Plain, ColorToRGB(clBtnText)), 0);
  EXPECT_EQ(Count(Plain, Grey), 9);
}

TEST_F(MenuButtonTest, TheNewStyleBottomPartIsTheOnlyPlaceThatOpensInTrackButtonMode) {
  auto* Button = NewButton<TskSkinMenuSpeedButton>(Bounds(10, 10, 40, 50));
  Button->SetNewStyle(true);
  Button->SetTrackPosition(sktpBottom);
  Button->SetTrackButtonMode(true);
  // On this 40 x 50 button, row 34 gives a plain click and row 35 opens the menu, so the bottom
  // part covers rows 35 to 49. For the speed button, Up is logged before Click.
  ClickAt(Button, 20, 34);
  EXPECT_EQ(Take(), (AppLog { "Down", "Up", "Click" }));
  Press(Button, 20, 35);
  EXPECT_EQ(Take(), (AppLog { "Show", "popup.Open" }));
}

TEST_F(MenuButtonTest, TheNewStyleDrawsTheToolButtonRecordWithThePartFromItsOwnRecordWhileHot) {
  TskSkinModelBuilder Skin(Model);
  const int Picture = Skin.AddPicture(200, 60);
  auto Record = [&](const String& Name, int Left, TColor Normal, TColor Hot) {
    auto& R = Skin.Add<TskDataSkinButtonControl>("button", Name);
    R.PictureIndex = Picture;
    SetNinePart(R, Skin.Paint(Picture, Bounds(Left, 0, 32, 32), Normal, clWhite), 4, Rect(4, 4, 28, 28));
    R.ActiveSkinRect = Skin.Paint(Picture, Bounds(Left, 32, 32, 32), Hot, clWhite);
  };
  // Two records share one picture. Each is a 32 x 32 nine-part image with a 4-pixel border, with
  // its normal picture in row 0 and its hot picture in row 32.
  Record("resizetoolbutton", 0, clRed, clLime);
  Record("htracktoolbutton", 40, clBlue, clAqua);
  Skin.Finish();
  auto* Button = NewButton<TskSkinMenuSpeedButton>(Bounds(10, 10, 40, 50));
  Button->SetNewStyle(true);
  Button->SetTrackPosition(sktpBottom);
  Button->SetTrackButtonMode(true);
  Button->SetSkinData(&Model);
  EXPECT_EQ(Shown(Button, 20, 10), clRed);
  EXPECT_EQ(Shown(Button, 3, 44), clRed) << "at rest one image over the whole button";
  MoveTo(Button, 20, 10);
  // The hot look is checked only after 200 ms have passed.
  Display->Advance(200);
  EXPECT_EQ(Shown(Button, 20, 10), clLime);
  EXPECT_EQ(Shown(Button, 20, 28), clLime) << "the hot image reaches under the part";
  // While hot, the button shows the resizetoolbutton hot picture over most of its face, but row 40
  // near the left edge shows the htracktoolbutton record's hot colour.
  EXPECT_EQ(Shown(Button, 3, 40), clAqua) << "the bottom part from its own record";
}

// Menus that are members or stack objects announce their removal from ~TComponent, when they can no
// longer be cast: each button must still let go of them.
TEST_F(MenuButtonTest, MenusFreedBeforeTheirButtonsAreLetGoAndNeverOpened) {
  auto* Button = NewButton<TskSkinMenuButton>();
  auto* Speed = NewButton<TskSkinMenuSpeedButton>(Bounds(10, 60, 75, 25));
  {
    // Both menus are locals of this block and are destroyed while both buttons still refer to
    // them.
    TRecordingPopupMenu Scoped { &Log };
    TRecordingImagesMenu ScopedImages { &Log };
    Button->SetSkinPopupMenu(&Scoped);
    Button->SetSkinImagesMenu(&ScopedImages);
    Speed->SetSkinPopupMenu(&Scoped);
    Speed->SetSkinImagesMenu(&ScopedImages);
  }
  EXPECT_EQ(Button->SkinPopupMenu(), nullptr);
  EXPECT_EQ(Button->SkinImagesMenu(), nullptr);
  EXPECT_EQ(Speed->SkinPopupMenu(), nullptr);
  EXPECT_EQ(Speed->SkinImagesMenu(), nullptr);
  ClickAt(Button, 30, 12);
  ClickAt(Speed, 30, 12);
  // With the menus gone, the menu button logs Down, Click, Up and the speed button logs Down, Up,
  // Click, and neither opens anything.
  EXPECT_EQ(Take(), (AppLog { "Down", "Click", "Up", "Down", "Up", "Click" })) << "plain clicks, no menu";
}

}  // namespace
