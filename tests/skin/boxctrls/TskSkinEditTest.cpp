// The skinned edit with buttons: its frame geometry with and without a skin, the edit button and the
// image buttons hit by their codes, hover on the virtual clock, and the program's read-only folder field.
#include "skin/boxctrls/TskSkinEdit.h"

#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TImageList.h"
#include "platform/ui/winsys/WindowSystem.h"
#include "skin/boxctrls/skBoxMessages.h"
#include "skin/core/skDataSkinListControls.h"
#include "skin/controls/TskSkinToolBar.h"
#include "tests/skin/controls/SkinControlFixture.h"

namespace {

// TColor keeps red in its low byte, so 0x0000C0 is a red and 0xC00000 a blue.
constexpr TColor FrameRed = TColor(0x0000C0);
constexpr TColor FaceGreen = TColor(0x00C000);
constexpr TColor HotBlue = TColor(0xC00000);
constexpr TColor ButtonHot = TColor(0x00C0C0);

class TskSkinEditTest : public SkinControlTest {
protected:
  /// An "edit" record 80 x 24: 5-pixel ends (the right end 24 wide holding the button), client (3, 4, 55,
  /// 20); the face green inside a red frame, hot in blue; the button's hot look yellow.
  TskDataSkinEditControl& BuildSkin() {
    // One 200 x 100 picture holds the normal face at the top, the hot face from y 30 and the
    // button's hot look at x 100.
    TskSkinModelBuilder Skin(Model);
    const int Picture = Skin.AddPicture(200, 100);
    auto& Edit = Skin.Add<TskDataSkinEditControl>("edit", "edit");
    Edit.PictureIndex = Picture;
    Edit.SkinRect = Skin.Paint(Picture, Rect(0, 0, 80, 24), FaceGreen, FrameRed);
    Edit.ActiveSkinRect = Skin.Paint(Picture, Rect(0, 30, 80, 54), HotBlue, FrameRed);
    // The left end is x 0 to 5 and the right end runs from x 56 to the record's width of 80, which
    // is what stretches when the edit is wider.
    Edit.LTPoint = { 5, 0 };
    Edit.RTPoint = { 56, 0 };
    Edit.ClRect = Rect(3, 4, 55, 20);
    // The button lies in the right end, so on a wider edit it shifts with that end: at width 200
    // it moves 120 to (177, 2, 198, 22).
    Edit.ButtonRect = Rect(57, 2, 78, 22);
    Edit.ActiveButtonRect = Skin.Paint(Picture, Rect(100, 2, 121, 22), ButtonHot);
    Edit.FontColor = clBlack;
    Edit.ActiveFontColor = clBlack;
    Edit.DisabledFontColor = TColor(0x808000);
    Skin.Finish();
    return Edit;
  }

  // Every edit logs Enter, Leave, Button and Left into Log; the pump lets the window be created
  // and laid out before the test reads it.
  TskSkinEdit* NewEdit(TRect Bounds, bool Skinned) {
    auto* Edit = Add<TskSkinEdit>(Bounds);
    if (Skinned) Edit->SetSkinData(&Model);
    Edit->OnMouseEnter = [this](TObject*) { Log.push_back("Enter"); };
    Edit->OnMouseLeave = [this](TObject*) { Log.push_back("Leave"); };
    Edit->OnButtonClick = [this](TObject*) { Log.push_back("Button"); };
    Edit->OnLeftButtonClick = [this](TObject*) { Log.push_back("Left"); };
    Display->PumpUntilIdle();
    return Edit;
  }
  // Returns what was logged and leaves the log empty for the next step.
  AppLog Take() { return std::exchange(Log, {}); }

  /// The client area's place in the window.
  static TRect ClientInWindow(TskSkinEdit* Edit) {
    TRect Window;
    GetWindowRect(Edit->Handle(), &Window);
    const TPoint Origin = Edit->ClientToScreen({ 0, 0 });
    return Bounds(Origin.X - Window.Left, Origin.Y - Window.Top, Edit->ClientWidth(), Edit->ClientHeight());
  }
  /// A point of the edit in window coordinates, as the pointer reaches it.
  void PressAtWindow(TskSkinEdit* Edit, int X, int Y) {
    TRect Window;
    GetWindowRect(Edit->Handle(), &Window);
    Display->MoveTo(Window.Left + X, Window.Top + Y);
    Display->ButtonDown(Window.Left + X, Window.Top + Y);
  }
  void ReleaseAtWindow(TskSkinEdit* Edit, int X, int Y) {
    TRect Window;
    GetWindowRect(Edit->Handle(), &Window);
    Display->MoveTo(Window.Left + X, Window.Top + Y);
    Display->ButtonUp(Window.Left + X, Window.Top + Y);
  }
};

TEST_F(TskSkinEditTest, FrameGeometryWithAndWithoutSkin) {
  BuildSkin();
  struct Case {
    bool Skinned, ButtonMode;
    TRect Client, EditRect, ButtonRect;
  };
  // 200 wide; without skin the height is the font's, with the record and its font the record's 24.
  auto* Probe = NewEdit(Bounds(10, 10, 200, 20), false);
  const int H = Probe->Height();
  delete Probe;
  // Unskinned, the frame is 2 pixels on each side and the button takes an H-wide square at the
  // right; skinned, the client keeps the record's 25 pixels to the right edge, so 80 - 55 = 25
  // gives a right edge of 200 - 25 = 175.
  const Case Cases[] = {
    { false, false, Rect(2, 2, 198, H - 2), Rect(2, 2, 198, H - 2), TRect {} },
    { false, true, Rect(2, 2, 200 - H - 2, H - 2), Rect(2, 2, 200 - H - 2, H - 2), Rect(200 - H, 0, 200, H) },
    { true, false, Rect(3, 4, 175, 20), Rect(3, 4, 175, 20), Rect(57, 2, 78, 22) },
    // The button in the record's right end moves with it.
    { true, true, Rect(3, 4, 175, 20), Rect(3, 4, 175, 20), Rect(177, 2, 198, 22) },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Skinned) + " " + std::to_string(C.ButtonMode));
    auto* Edit = NewEdit(Bounds(10, 10, 200, 20), C.Skinned);
    Edit->SetButtonMode(C.ButtonMode);
    Display->PumpUntilIdle();
    EXPECT_EQ(Edit->Height(), C.Skinned ? 24 : H);
    EXPECT_EQ(ClientInWindow(Edit), C.Client);
    Edit->Perform(WM_NCHITTEST, 0, PointToLParam(Edit->ClientToScreen({ 0, 0 })));
    EXPECT_EQ(Edit->EditRect(), C.EditRect);
    // The button rectangle is only compared in button mode.
    if (C.ButtonMode) EXPECT_EQ(Edit->EditButtonRect(), C.ButtonRect);
    delete Edit;
  }
}

// A click needs both the press and the release over the button; a press on it released over the
// text logs nothing.
TEST_F(TskSkinEditTest, EditButtonClicksOnPressAndReleaseOverIt) {
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), false);
  Edit->SetButtonMode(true);
  Display->PumpUntilIdle();
  const TRect B = Edit->EditButtonRect();
  // y 5 lies inside the button, which spans the edit's full height when unskinned.
  PressAtWindow(Edit, B.Left + 5, 5);
  ReleaseAtWindow(Edit, B.Left + 5, 5);
  EXPECT_EQ(Take(), (AppLog { "Enter", "Button" }));
  EXPECT_TRUE(Edit->Focused());
  PressAtWindow(Edit, B.Left + 5, 5);
  ReleaseAtWindow(Edit, 20, 8);
  EXPECT_EQ(Take(), AppLog {}) << "a release away from the button is no click";
}

TEST_F(TskSkinEditTest, SkinnedEditButtonShowsItsHotLook) {
  BuildSkin();
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), true);
  Edit->SetButtonMode(true);
  Display->PumpUntilIdle();
  TRect Window;
  GetWindowRect(Edit->Handle(), &Window);
  const TRect B = Edit->EditButtonRect();
  // The sampled point lies inside the button; its pixel shows the hot look only once the pointer
  // rests on it.
  EXPECT_NE(Display->PixelAt(Window.Left + B.Left + 10, Window.Top + 12), ButtonHot);
  Display->MoveTo(Window.Left + B.Left + 10, Window.Top + 12);
  EXPECT_EQ(Display->PixelAt(Window.Left + B.Left + 10, Window.Top + 12), ButtonHot);
}

TEST_F(TskSkinEditTest, ImageButtonsShowHotAndDownImagesAndClickWithoutMovingTheCaret) {
  TImageList Images(nullptr);
  Images.SetSize(24, 24);
  // Image 0 is red for the normal look, 1 lime for hot and 2 blue for pressed.
  for (TColor Color : { clRed, clLime, clBlue }) {
    TBitmap B;
    B.SetSize(24, 24);
    B.Canvas()->Brush()->SetColor(Color);
    B.Canvas()->FillRect(Rect(0, 0, 24, 24));
    Images.Add(&B, nullptr);
  }
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), false);
  Edit->SetImages(&Images);
  Edit->SetLeftImageIndex(0);
  Edit->LeftImageHotIndex = 1;
  Edit->LeftImageDownIndex = 2;
  Edit->SetText("输出目录");
  Edit->SetFocus();
  Edit->SetSelStart(2);
  Display->PumpUntilIdle();
  // 28 is the 24-pixel images plus 2 pixels of frame at the top and at the bottom.
  EXPECT_EQ(Edit->Height(), 24 + 4) << "the images are taller than the font";
  EXPECT_EQ(Shown(Edit, 8, 8), clRed);
  MoveTo(Edit, 8, 8);
  EXPECT_EQ(Shown(Edit, 8, 8), clLime);
  Press(Edit, 8, 8);
  EXPECT_EQ(Shown(Edit, 8, 8), clBlue);
  Release(Edit, 8, 8);
  EXPECT_EQ(Take(), (AppLog { "Enter", "Left" }));
  // Clicking the image leaves the caret where SetSelStart put it.
  EXPECT_EQ(Edit->SelStart(), 2);
  // x 27 lies just past the 24-pixel image strip, so the click falls before the first character.
  ClickAt(Edit, 27, 8);
  EXPECT_EQ(Edit->SelStart(), 0) << "the text starts right of the strip";
}

TEST_F(TskSkinEditTest, EveryEntryAndLeaveFiresOnceAlsoWithoutHotTracking) {
  auto* Other = Add<TskSkinEdit>(Bounds(10, 100, 200, 20));
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), false);  // no skin, button or images
  // Each round moves twice inside the edit, then onto the other edit, and advances the clock so
  // the leave poll can run; exactly one Enter and one Leave must be logged per round.
  for (int Round = 0; Round < 2; ++Round) {
    MoveTo(Edit, 20, 8);
    MoveTo(Edit, 40, 8);
    Display->Advance(100);
    MoveTo(Other, 20, 8);
    Display->Advance(100);
    Display->Advance(100);
  }
  EXPECT_EQ(Take(), (AppLog { "Enter", "Leave", "Enter", "Leave" }));
}

// The leave poll runs while the pointer moves over the edit and stops once the pointer rests, on the text
// as on the frame, so a pointer left on an edit wakes nothing; the edit stays hot. Moving off in one step
// from rest still ends the hover, and moving on over the edit starts the poll again.
TEST_F(TskSkinEditTest, TheLeavePollStopsWhileThePointerRestsAndTheLeaveStillComes) {
  BuildSkin();
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), true);
  // True while the window system has any timer pending, which here is the edit's leave poll.
  const auto Polling = [] { return WindowSystem::Get().NextTimerDue().has_value(); };
  TRect Window;
  GetWindowRect(Edit->Handle(), &Window);
  const struct {
    const char* Where;
    TPoint At;
  } Rests[] = {
    { "on the text", { Window.Left + 40, Window.Top + 12 } },
    { "on the frame", { Window.Left + 40, Window.Top + 1 } },
  };
  for (const auto& Rest : Rests) {
    SCOPED_TRACE(Rest.Where);
    Display->MoveTo(Rest.At.X, Rest.At.Y);
    EXPECT_TRUE(Polling()) << "the moving pointer is watched";
    // 300 ms without movement is long enough for the poll to stop.
    Display->Advance(300);
    EXPECT_FALSE(Polling()) << "a resting pointer is not";
    EXPECT_EQ(Shown(Edit, 160, 2), HotBlue);
    Display->MoveTo(Rest.At.X + 3, Rest.At.Y);
    EXPECT_TRUE(Polling()) << "moving on starts the poll again";
    Display->Advance(300);
    // Moving on inside the edit logs no second Enter.
    EXPECT_EQ(Take(), AppLog { "Enter" });
    // One move to 40 pixels below the window, with no step in between over the edit.
    Display->MoveTo(Rest.At.X, Window.Bottom + 40);
    Display->PumpUntilIdle();
    EXPECT_EQ(Take(), AppLog { "Leave" }) << "left in one step from rest";
    EXPECT_EQ(Shown(Edit, 160, 2), FaceGreen);
    EXPECT_FALSE(Polling());
  }
}

TEST_F(TskSkinEditTest, ReadOnlyFolderFieldWithTheSkin) {
  BuildSkin();
  auto* Edit = NewEdit(Bounds(10, 10, 345, 20), true);
  Edit->SetReadOnly(true);
  Edit->SetText("/home/用户/输出");
  Edit->OnClick = [this](TObject*) { Log.push_back("Click"); };
  Display->PumpUntilIdle();
  EXPECT_EQ(Edit->Height(), 24);
  // The click both focuses the edit and fires OnClick; the typed "x" and the Backspace must leave
  // the text unchanged.
  ClickAt(Edit, 50, 8);
  Display->TypeText("x");
  Display->Key(VK_BACK);
  EXPECT_EQ(Edit->Text(), "/home/用户/输出");
  EXPECT_EQ(Take(), (AppLog { "Enter", "Click" }));
  EXPECT_EQ(Shown(Edit, 160, 2), HotBlue) << "hovered and focused: the hot face";
}

TEST_F(TskSkinEditTest, DisabledEditDrawsItsTextInTheDisabledColourOverTheSkin) {
  BuildSkin();
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), true);
  Edit->SetText("输出目录");
  Edit->SetEnabled(false);
  Display->PumpUntilIdle();
  int Disabled = 0, Face = 0;
  for (int X = 0; X < Edit->ClientWidth(); ++X)
    for (int Y = 0; Y < Edit->ClientHeight(); ++Y) {
      const TColor C = Shown(Edit, X, Y);
      // 0x808000 is the record's DisabledFontColor, so these pixels are text drawn in the disabled
      // colour.
      Disabled += C == TColor(0x808000);
      Face += C == FaceGreen;
    }
  // Both counts must exceed 10, so the text is drawn and the skin face still shows around it.
  EXPECT_GT(Disabled, 10);
  EXPECT_GT(Face, 10);
}

TEST_F(TskSkinEditTest, FramePrintedOnRequestOnlyWithTheKey) {
  BuildSkin();
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), true);
  TBitmap B;
  B.SetSize(200, 24);
  const HDC DC = B.Canvas()->Handle();
  // Only the key makes the edit answer with the key; any other lParam gets 0.
  EXPECT_EQ(Edit->Perform(WM_SKINPRINTNCEX, WPARAM(DC), 1), 0);
  EXPECT_EQ(Edit->Perform(WM_SKINPRINTNCEX, WPARAM(DC), SkinPrintNCExKey), SkinPrintNCExKey);
  // The frame is printed from the bitmap's origin: red at the corner and the green face at (2,
  // 12).
  EXPECT_EQ(B.Canvas()->Pixels(0, 0), FrameRed);
  EXPECT_EQ(B.Canvas()->Pixels(2, 12), FaceGreen);
}

TEST_F(TskSkinEditTest, PaintSkinToDrawsTheGivenTextAndLeavesTheEdit) {
  BuildSkin();
  auto* Edit = NewEdit(Bounds(10, 10, 200, 20), true);
  Edit->SetText("原文");
  Edit->OnChange = [this](TObject*) { Log.push_back("Change"); };
  TBitmap B;
  B.SetSize(220, 40);
  B.Canvas()->Brush()->SetColor(clWhite);
  B.Canvas()->FillRect(Rect(0, 0, 220, 40));
  // Draws the edit's skin at (10, 10) with the given text; pixel (9, 9) stays white, and the
  // edit's own text and OnChange are left alone.
  Edit->PaintSkinTo(B.Canvas(), 10, 10, "输出目录");
  EXPECT_EQ(B.Canvas()->Pixels(10, 10), FrameRed);
  EXPECT_EQ(B.Canvas()->Pixels(9, 9), clWhite);
  int Ink = 0;
  // The area searched for black ink lies inside the drawn face, where the text goes.
  for (int X = 15; X < 100; ++X)
    for (int Y = 14; Y < 30; ++Y) Ink += B.Canvas()->Pixels(X, Y) == clBlack;
  EXPECT_GT(Ink, 10);
  EXPECT_EQ(Edit->Text(), "原文");
  EXPECT_EQ(Take(), AppLog {});
}

TEST_F(TskSkinEditTest, AnAlignedEditInAToolBarSitsInTheMiddleOfItsClientArea) {
  BuildSkin();
  auto* Bar = Add<TskSkinToolBar>(Bounds(10, 10, 300, 40));
  auto* Edit = Add<TskSkinEdit>(Bounds(0, 0, 120, 24), Bar);
  Edit->SetSkinData(&Model);
  Edit->SetAlign(alLeft);
  Display->PumpUntilIdle();
  const TRect Client = Bar->GetSkinClientRect();
  EXPECT_EQ(Edit->Height(), 24) << "the skin fixes the height";
  // The edit is centred on the bar's client area: with a client starting at 2 and 36 high, Top is
  // 2 + 18 - 12 = 8.
  EXPECT_EQ(Edit->Top(), Client.Top + Client.Height() / 2 - 12);
  // With adjustment off and the alignment dropped, SetTop(0) must hold even after the bar grows.
  Bar->SetAdjustControls(false);
  Bar->SetHeight(60);
  Edit->SetAlign(alNone);
  Edit->SetTop(0);
  EXPECT_EQ(Edit->Top(), 0) << "an edit that is not aligned stays where it is put";
}

}  // namespace
