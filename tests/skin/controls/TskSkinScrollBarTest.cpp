// The skinned scroll bar: position rules, the built-in and the skinned geometry and pieces, the step and
// page repeats on the virtual clock, the thumb drag, and keys, wheel and focus only when it may take the
// focus.
#include "platform/gdi/TCanvas.h"
#include "resources/EmbeddedSkins.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "tests/skin/controls/SkinControlFixture.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

// Fixture for the scroll bar tests: NewBar makes a bar whose events all append to Log, so a test
// can compare the exact order of events; Take hands over what has gathered so far.
class ScrollBarTest : public SkinControlTest {
protected:
  // The default bounds give a horizontal bar 200 by 19 pixels. Pumping until idle lets the bar
  // settle before a test reads its position or rectangles.
  TskSkinScrollBar* NewBar(TRect Bounds = ::Bounds(10, 10, 200, 19)) {
    auto* Bar = Add<TskSkinScrollBar>(Bounds);
    Bar->OnChange = [this, Bar](TObject*) { Log.push_back("Change " + std::to_string(Bar->Position())); };
    Bar->OnPageDown = [this](TObject*) { Log.push_back("PageDown"); };
    Bar->OnPageUp = [this](TObject*) { Log.push_back("PageUp"); };
    Bar->OnLastChange = [this](TObject*) { Log.push_back("LastChange"); };
    Bar->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Log.push_back("MouseDown"); };
    Display->PumpUntilIdle();
    return Bar;
  }
  // Exchanging Log with an empty one means each check sees only the events raised since the
  // previous Take.
  AppLog Take() { return std::exchange(Log, {}); }
};

// One clamping case: the range and page set with SetRange, the position asked for, and the
// position expected back.
struct ClampCase {
  int Min, Max, PageSize, Set, Result;
};

TEST_F(ScrollBarTest, PositionIsClampedIntoTheRangeAndFiresOnlyWhenItChanges) {
  // The highest position is Max - PageSize + 1, so 0..100 with a page of 10 takes 95 as 91. A page
  // wider than the range puts that limit below Min: for 0..10 with a page of 20 it would be -9,
  // and the position stays at Min.
  const ClampCase Cases[] = {
    { 0, 100, 0, 150, 100 }, { 0, 100, 0, -5, 0 }, { 0, 100, 10, 95, 91 }, { 10, 100, 0, 5, 10 },
    { 10, 100, 20, 95, 81 }, { 0, 100, 0, 40, 40 },
    { 0, 10, 20, 3, 0 },     { 0, 10, 20, -5, 0 }, { 5, 10, 20, 8, 5 },  // a page beyond the range
  };
  auto* Bar = NewBar();
  for (const ClampCase& C : Cases) {
    // The position is reset to Min with each range, so one case's result does not carry into the
    // next.
    Bar->SetRange(C.Min, C.Max, C.Min, C.PageSize);
    Bar->SetPosition(C.Set);
    EXPECT_EQ(Bar->Position(), C.Result) << C.Min << ".." << C.Max << " page " << C.PageSize << " := " << C.Set;
  }
  // Drops the Change events that the table raised.
  Take();
  // The last case left 5..10 with a page of 20, so 40 clamps back to the unchanged 5 and raises no
  // event.
  Bar->SetPosition(40);
  Bar->SimplySetPosition(70);
  Bar->SetRange(0, 50, 60, 0);
  EXPECT_EQ(Bar->Position(), 50);
  EXPECT_TRUE(Take().empty()) << "no event for the same position, SimplySetPosition or SetRange";
  Bar->SetPosition(20);
  EXPECT_EQ(Take(), (AppLog { "Change 20" }));
}

/// A bar that counts its paints.
class TCountingBar : public TskSkinScrollBar {
public:
  using TskSkinScrollBar::TskSkinScrollBar;
  // Counts every Paint call, including those raised by settling and pumping.
  int Paints { 0 };

protected:
  void Paint() override {
    ++Paints;
    TskSkinScrollBar::Paint();
  }
};

TEST_F(ScrollBarTest, ARefusedPageSizeStillRepaints) {
  auto* Bar = Add<TCountingBar>(Bounds(10, 10, 200, 19));
  // Position 95 leaves too few positions for a page of 10, so SetPageSize below is refused.
  Bar->SetPosition(95);
  Display->PumpUntilIdle();
  // Taken after pumping, so the difference counts only the repaint that SetPageSize caused.
  const int Paints = Bar->Paints;
  Bar->SetPageSize(10);
  EXPECT_EQ(Bar->PageSize(), 0);
  EXPECT_EQ(Bar->Paints, Paints + 1);
}

TEST_F(ScrollBarTest, MaxAndPageSizeCountThePositionFromMin) {
  auto* Bar = NewBar();
  Bar->SetRange(10, 100, 85, 10);
  // Position 85 with a page of 10 in 10..90 clamps to 90 - 10 + 1 = 81.
  Bar->SetMax(90);
  EXPECT_EQ(Bar->Position(), 81) << "the last position a page of 10 allows in 10..90";
  Bar->SetRange(10, 100, 50, 0);
  // From position 50 in 10..100 there are 51 positions (50..100), so a page of 50 fits and a page
  // of 60 does not.
  Bar->SetPageSize(50);
  EXPECT_EQ(Bar->PageSize(), 50) << "positions 10..51 hold 50";
  Bar->SetPageSize(60);
  EXPECT_EQ(Bar->PageSize(), 50) << "refused: 60 does not fit beside 50";
  Bar->SetRange(0, 100, 0, 0);
  Bar->SetPosition(95);
  // Positions 95..100 are only 6, so a page of 10 is refused and PageSize stays 0.
  Bar->SetPageSize(10);
  EXPECT_EQ(Bar->PageSize(), 0);
  Bar->SetMin(40);
  Bar->SetMax(90);
  // With no page, position 95 clamps to the new Max of 90.
  EXPECT_EQ(Bar->Position(), 90);
}

TEST_F(ScrollBarTest, BuiltInGeometryHas17PixelButtonsAndAThumbSizedByThePage) {
  auto* Bar = NewBar();
  Shown(Bar, 0, 0);
  // Buttons[2] is the decrease button, Buttons[1] the increase button and Buttons[0] the thumb.
  // Each button is 16 pixels wide inside a 1-pixel border, which leaves a track from 17 to 183,
  // 166 pixels long.
  EXPECT_EQ(Bar->Buttons[2].R, Rect(1, 1, 17, 18));
  EXPECT_EQ(Bar->Buttons[1].R, Rect(183, 1, 199, 18));
  EXPECT_EQ(Bar->Buttons[0].R, Rect(17, 1, 33, 18)) << "a 16-pixel thumb at the start";
  Bar->SetRange(0, 99, 0, 10);
  Shown(Bar, 0, 0);
  EXPECT_EQ(Bar->Buttons[0].R.Width(), 16) << "round(166 * 10 / 100) = 17, halved and doubled";
  Bar->SetRange(0, 99, 0, 100);
  Shown(Bar, 0, 0);
  EXPECT_EQ(Bar->Buttons[0].R, Rect(17, 1, 183, 18)) << "a page of the whole range fills the track";
  Bar->SetRange(0, 10, 3, 20);
  Shown(Bar, 0, 0);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Bar->Buttons[0].R, Rect(17, 1, 183, 18)) << "so does a page beyond the range, over no button";
  // Reserving the corner moves the increase button to end at 199 - 19 = 180.
  Bar->SetBoth(true);
  Shown(Bar, 0, 0);
  EXPECT_EQ(Bar->Buttons[1].R, Rect(164, 1, 180, 18)) << "the corner marker keeps 19 pixels free";
  auto* Vertical = NewBar(Bounds(250, 10, 19, 200));
  Vertical->SetKind(sbVertical);
  Shown(Vertical, 0, 0);
  // A vertical bar lays out the same 16-pixel button along its height.
  EXPECT_EQ(Vertical->Buttons[1].R, Rect(1, 183, 18, 199));
}

TEST_F(ScrollBarTest, HoldingAStepButtonRepeatsAfter550MsThenEvery50WhileOnTheButton) {
  auto* Bar = NewBar();
  // x = 190 lies on the increase button (183..199).
  Press(Bar, 190, 9);
  EXPECT_EQ(Bar->Position(), 1) << "one step at the press";
  Display->Advance(549);
  EXPECT_EQ(Bar->Position(), 1);
  Display->Advance(1);
  EXPECT_EQ(Bar->Position(), 2);
  Display->Advance(100);
  EXPECT_EQ(Bar->Position(), 4);
  // Moving off the button pauses the repeat but keeps it alive, so returning resumes without a new
  // 550 ms delay.
  MoveTo(Bar, 100, 9);  // off the button: the repeat pauses
  Display->Advance(300);
  EXPECT_EQ(Bar->Position(), 4);
  MoveTo(Bar, 190, 9);  // back: it resumes at once
  Display->Advance(50);
  EXPECT_EQ(Bar->Position(), 5);
  Release(Bar, 190, 9);
  Display->Advance(500);
  EXPECT_EQ(Bar->Position(), 5);
  // x = 8 lies on the decrease button (1..17).
  ClickAt(Bar, 8, 9);
  EXPECT_EQ(Bar->Position(), 4) << "the decrease button";
  int Replaced = 0;
  // Once OnDownButtonClick is assigned, a decrease click calls it instead of stepping.
  Bar->OnDownButtonClick = [&](TObject*) { ++Replaced; };
  ClickAt(Bar, 8, 9);
  EXPECT_EQ(Bar->Position(), 4) << "an assigned button event replaces the step";
  EXPECT_EQ(Replaced, 1);
}

TEST_F(ScrollBarTest, PressingTheTrackPagesUntilTheThumbReachesThePointer) {
  auto* Bar = NewBar();
  // Each page then moves 10 positions.
  Bar->SetLargeChange(10);
  Take();
  Press(Bar, 150, 9);
  // One page happens at the press, and its order is Change, then PageDown, then MouseDown.
  EXPECT_EQ(Take(), (AppLog { "Change 10", "PageDown", "MouseDown" }));
  Display->Advance(2000);
  Release(Bar, 150, 9);
  // The thumb has 150 pixels of travel for 100 positions, 1.5 pixels each. At 70 its right edge is
  // 33 + 105 = 138, short of 150. At 80 it is 153, past the pointer, so paging stops there after 8
  // pages.
  EXPECT_EQ(Bar->Position(), 80) << "the thumb (right edge 33 + 1.5 x position) passed the pointer at 150";
  const AppLog Paged = Take();
  // The first of the 8 PageDown events was already taken after the press, which leaves 7 here.
  EXPECT_EQ(std::count(Paged.begin(), Paged.end(), "PageDown"), 7);
  // x = 20 is in the track left of the thumb (thumb left edge 137 at position 80), so the press
  // pages up once before the release.
  Press(Bar, 20, 9);
  Release(Bar, 20, 9);
  EXPECT_EQ(Bar->Position(), 70);
  EXPECT_EQ(Take(), (AppLog { "Change 70", "PageUp", "MouseDown" }));
}

TEST_F(ScrollBarTest, DraggingTheThumbFollowsThePointerAndEndsWithLastChange) {
  auto* Bar = NewBar();
  Bar->SetRange(0, 99, 0, 10);
  Shown(Bar, 0, 0);
  const TRect Thumb = Bar->Buttons[0].R;
  Press(Bar, Thumb.Left + 4, 9);
  MoveTo(Bar, Thumb.Left + 4 + 75, 9);
  // A 16-pixel thumb in a 166-pixel track travels 150 pixels over positions 0..90 (99 - 10 + 1).
  // So 75 pixels gives 45.
  EXPECT_EQ(Bar->Position(), 45) << "75 of 150 pixels of travel: half of 0..90";
  MoveTo(Bar, 400, 9);
  EXPECT_EQ(Bar->Position(), 90) << "beyond the end: Max - PageSize + 1";
  MoveTo(Bar, -300, 9);
  EXPECT_EQ(Bar->Position(), 0);
  Release(Bar, -300, 9);
  const AppLog Events = Take();
  ASSERT_FALSE(Events.empty());
  EXPECT_EQ(Events.back(), "LastChange");
}

TEST_F(ScrollBarTest, ARightClickOnlyRaisesOnMouseDown) {
  auto* Bar = NewBar();
  Take();
  // One right click lands on the increase button and the other on the track. Neither moves the
  // bar.
  ClickAt(Bar, 190, 9, PointerButton::Right);
  ClickAt(Bar, 150, 9, PointerButton::Right);
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Take(), (AppLog { "MouseDown", "MouseDown" }));
}

TEST_F(ScrollBarTest, KeysWheelAndFocusOnlyWithCanFocused) {
  // The probe takes the focus first, so a key that the bar may not handle lands on the probe
  // instead.
  auto* Edit = new KeyProbe(Form, &Log, "edit", Form, Bounds(10, 100, 50, 20));
  auto* Bar = NewBar();
  EXPECT_FALSE(Bar->TabStop());
  Edit->SetFocus();
  ClickAt(Bar, 100, 9);
  EXPECT_FALSE(Bar->Focused()) << "a bar that may not take the focus leaves it where it is";
  Display->Key(VK_RIGHT);
  // The click paged once, to 1; VK_RIGHT went to the probe and did not move the bar.
  EXPECT_EQ(Bar->Position(), 1) << "only the click's page";

  Bar->SetCanFocused(true);
  EXPECT_TRUE(Bar->TabStop());
  // This click also pages once, so Before already includes it.
  ClickAt(Bar, 100, 9);
  EXPECT_TRUE(Bar->Focused());
  const int Before = Bar->Position();
  Display->Key(VK_RIGHT);
  EXPECT_EQ(Bar->Position(), Before + 1);
  Display->Key(VK_UP);
  EXPECT_EQ(Bar->Position(), Before);
  const TPoint P = At(Bar, 100, 9);
  // A negative delta moves the bar one position toward Max.
  Display->Wheel(-WHEEL_DELTA, P.X, P.Y);
  EXPECT_EQ(Bar->Position(), Before + 1) << "a wheel turned toward the user scrolls toward Max";
}

// The colour-coded test skin: each probe of the bar shows the colour of the piece that should be there.
class ScrollBarPieces : public ScrollBarTest {
protected:
  // Loads the embedded test skin and finds its "hscrollbar" record; the ASSERT stops a test before
  // it dereferences a missing record.
  void SetUp() override {
    ScrollBarTest::SetUp();
    Skin = LoadEmbeddedSkin(TestSkinContainer());
    Record = FindSkinRecord<TskDataSkinScrollBarControl>(*Skin, "hscrollbar");
    ASSERT_NE(Record, nullptr);
  }
  /// The picture's colour at P of a rectangle of the picture.
  TColor Piece(const TRect& R, TPoint P) {
    // Reads from the active picture that the record's PictureIndex selects, offset by R's top-left
    // corner.
    return Skin->FActivePictures[Record->PictureIndex]->Canvas()->Pixels(R.Left + P.X, R.Top + P.Y);
  }
  /// The same of a rectangle given in the bar's skin coordinates.
  TColor InSkin(const TRect& R, TPoint P) {
    // Turns P into a point inside the bar's SkinRect before reading through Piece. This is for
    // rectangles such as DownButtonRect and TrackArea, which are given relative to the bar's skin.
    return Piece(R, { Record->SkinRect.Left + P.X, Record->SkinRect.Top + P.Y });
  }

  std::unique_ptr<TskSkinData> Skin;
  // Points into Skin's data, so it is valid only while Skin lives.
  TskDataSkinScrollBarControl* Record { nullptr };
};

TEST_F(ScrollBarPieces, ButtonsTrackAndThumbComeFromTheirPiecesAtTwoSizes) {
  const int SkinWidth = Record->SkinRect.Width();
  // The skin's own width, then 150. At 150 the increase button must shift by D while the decrease
  // button stays where it is.
  for (int Width : { SkinWidth, 150 }) {
    auto* Bar = NewBar(Bounds(10, 10, Width, 40));
    Bar->SetSkinData(Skin.get());
    // The bounds ask for a height of 40, but SetSkinData gives the bar the skin's thickness.
    ASSERT_EQ(Bar->Height(), Record->SkinRect.Height()) << "the skin's thickness";
    ASSERT_EQ(Bar->Width(), Width);
    const int D = Width - SkinWidth;
    const int Mid = Record->SkinRect.Height() / 2;
    const TPoint Probe { 3, Mid };
    const TRect Decrease = Record->DownButtonRect, Increase = Record->UpButtonRect;
    EXPECT_EQ(Shown(Bar, Decrease.Left + 3, Mid), InSkin(Decrease, Probe)) << Width;
    EXPECT_EQ(Shown(Bar, Increase.Left + D + 3, Mid), InSkin(Increase, Probe)) << Width;
    const TRect Thumb = Bar->Buttons[0].R;
    EXPECT_EQ(Thumb.Width(), Record->ThumbRect.Width());
    EXPECT_EQ(Shown(Bar, Thumb.Left + 3, Mid), Piece(Record->ThumbRect, Probe)) << Width;
    const TRect& Track = Record->TrackArea;
    // Two pixels right of the thumb is track. It must show the middle column of TrackArea at the
    // same height.
    EXPECT_EQ(Shown(Bar, Thumb.Right + 2, Mid), InSkin(Track, { Track.Width() / 2, Mid })) << Width;

    MoveTo(Bar, Increase.Left + D + 3, Mid);
    // Hovering shows ActiveUpButtonRect, and pressing shows DownUpButtonRect.
    EXPECT_EQ(Shown(Bar, Increase.Left + D + 3, Mid), Piece(Record->ActiveUpButtonRect, Probe)) << "hot";
    Press(Bar, Increase.Left + D + 3, Mid);
    EXPECT_EQ(Shown(Bar, Increase.Left + D + 3, Mid), Piece(Record->DownUpButtonRect, Probe)) << "pressed";
    Release(Bar, Increase.Left + D + 3, Mid);
    // Each width's bar has the same left and top, so the first bar is deleted before the second
    // one is probed.
    delete Bar;
  }
}

}  // namespace
