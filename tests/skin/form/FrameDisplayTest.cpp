// A skinned form on the SDL2 presenter and a real X server: the screen shows the skin's frame, a drag on
// the caption moves the window through the window system's own move loop, the frame's minimize,
// maximize and restore reach the native window, and under a compositing manager the layered border's
// half-transparent pixels blend with what lies beneath; the desktop's names of the window follow the
// caption the frame shows. Skipped without DISPLAY.
#include <cstdlib>
#include <string>

#include "platform/display/X11Native.h"
#include "platform/gdi/Capabilities.h"
#include "platform/gdi/TPngImage.h"
#include "platform/ui/toolkit/TForm.h"
#include "skin/form/TskFormLayerBorder.h"
#include "tests/platform/display/SdlAppFixture.h"
#include "tests/platform/display/XRunningCompositor.h"
#include "tests/platform/display/XScreenshot.h"
#include "tests/platform/display/XWindowProperties.h"
#include "tests/skin/form/FormFrameFixture.h"
#include "tests/skin/support/EmbeddedSkinModels.h"

namespace {

using FrameDisplay = SdlAppFixture;

TEST_F(FrameDisplay, TheScreenShowsTheSkinnedFrameAndACaptionDragMovesTheWindow) {
  auto Skin = LoadEmbeddedSkin(ProductSkinContainer());
  auto* Form = new TForm(App.get());
  Form->SetBorderStyle(bsSingle);
  Form->SetBounds(200, 150, 400, 200);
  Form->SetCaption("视频格式转换");
  auto* Frame = new TskSkinForm(Form);
  Frame->SetSkinData(Skin.get());
  Form->Show();
  // The caption band above the buttons, and the bottom border, as the frame picture has them.
  TBitmap* Picture = Skin->FPicture.get();
  const TColor Caption = ColorToRGB(Picture->Canvas()->Pixels(Picture->Width() / 2, 2));
  const TColor Border = ColorToRGB(Picture->Canvas()->Pixels(Picture->Width() / 2, Picture->Height() - 1));
  XScreenshot Shot;
  // Captures one pixel again and again until it shows the color or RunUntil gives up.
  auto Shows = [&](TPoint P, TColor Color) {
    return RunUntil([&] { return Shot.Take(Rect(P.X, P.Y, P.X + 1, P.Y + 1)) && Shot.At(P.X, P.Y) == Color; });
  };
  // 400 = 200 + 400 / 2 and 152 = 150 + 2, matching the sampled picture row.
  EXPECT_TRUE(Shows({ 400, 152 }, Caption)) << "the caption band";
  // 349 = 150 + 200 - 1, the form's last row.
  EXPECT_TRUE(Shows({ 400, 349 }, Border)) << "the bottom border";

  // Presses on the caption at (300, 165), moves in two steps by (60, 40) in all, then releases.
  const std::string Drag = "xdotool mousemove --sync 300 165 mousedown 1 mousemove --sync 330 185 "
                           "mousemove --sync 360 205 mouseup 1";
  ASSERT_EQ(std::system(Drag.c_str()), 0);
  // The form's expected origin is (200 + 60, 150 + 40).
  EXPECT_TRUE(RunUntil([&] { return Form->Left() == 260 && Form->Top() == 190; }))
      << "at " << Form->Left() << ", " << Form->Top();
  // (460, 192) is (400, 152) shifted by the drag.
  EXPECT_TRUE(Shows({ 460, 192 }, Caption)) << "the frame is drawn at the new place";
}

TEST_F(FrameDisplay, TheWindowsXNamesFollowTheCaptionTheFrameShows) {
  auto Skin = LoadEmbeddedSkin(ProductSkinContainer());
  App->SetTitle("ZorvikWMV格式转换器");
  TForm* Form = nullptr;
  App->CreateForm(Form);
  Form->SetBorderStyle(bsSingle);
  Form->SetBounds(200, 150, 400, 200);
  Form->SetCaption("ZorvikWMV格式转换器");
  auto* Frame = new TskSkinForm(Form);
  Frame->SetSkinData(Skin.get());
  Form->Show();
  // The presenter's native window for the form, as an X11 window; null would end the test here.
  const auto X = X11Native::Of(Presenter->NativeWindow(Form->Handle()));
  ASSERT_TRUE(X);
  const String Progress = "ZorvikWMV格式转换器 - 添加文件 3/10";
  Form->SetCaption(Progress);
  // Polls, because the property appears on the X window only some time after SetCaption.
  EXPECT_TRUE(RunUntil([&] { return XUtf8Property(X->Id(), "_NET_WM_NAME") == Progress; }))
      << XUtf8Property(X->Id(), "_NET_WM_NAME");
  // The legacy WM_NAME must carry the same text once the UTF-8 name has arrived.
  EXPECT_EQ(XLegacyTextProperty(X->Id(), "WM_NAME").Text, Progress);
}

TEST_F(FrameDisplay, MinimizeAndRestoreTakeTheWindowOffTheScreenAndBringItBackMaximizeFillsTheUsableArea) {
  auto Skin = LoadEmbeddedSkin(ProductSkinContainer());
  TForm* Form = nullptr;
  App->CreateForm(Form);
  Form->SetBorderStyle(bsSingle);
  Form->SetBounds(200, 150, 400, 200);
  auto* Frame = new TskSkinForm(Form);
  Frame->SetSkinData(Skin.get());
  Form->Show();
  TBitmap* Picture = Skin->FPicture.get();
  const TColor Caption = ColorToRGB(Picture->Canvas()->Pixels(Picture->Width() / 2, 2));
  XScreenshot Shot;
  auto Shows = [&](TPoint P, TColor Color) {
    return RunUntil([&] { return Shot.Take(Rect(P.X, P.Y, P.X + 1, P.Y + 1)) && Shot.At(P.X, P.Y) == Color; });
  };
  // Looked up again on every call and checked for null before its geometry is read.
  auto Native = [&] { return X11Native::Of(Presenter->NativeWindow(Form->Handle())); };
  ASSERT_TRUE(Shows({ 400, 152 }, Caption));

  Frame->SetWindowState(wsMinimized);
  EXPECT_TRUE(IsIconic(Form->Handle())) << "the main form minimizes the program";
  // Minimized once the caption pixel shows anything but the caption color.
  EXPECT_TRUE(RunUntil([&] {
    return Shot.Take(Rect(400, 152, 401, 153)) && Shot.At(400, 152) != Caption;
  })) << "the window left the screen";
  Frame->SetWindowState(wsNormal);
  EXPECT_TRUE(Shows({ 400, 152 }, Caption)) << "its pixels are back";
  // Restoring returns the bounds the form had before it was minimized.
  EXPECT_EQ(Form->BoundsRect(), Bounds(200, 150, 400, 200));

  Frame->SetWindowState(wsMaximized);
  TRect Usable = PlatformCapabilities().Monitors.front().WorkArea;
  // With no panel the work area equals the monitor, and the expected geometry is then inset by 1
  // on each side, e.g. a 1920 x 1080 monitor gives (1, 1, 1919, 1079).
  if (Usable == PlatformCapabilities().Monitors.front().Bounds)
    Usable = Rect(Usable.Left + 1, Usable.Top + 1, Usable.Right - 1, Usable.Bottom - 1);
  EXPECT_TRUE(RunUntil([&] { return Native() && Native()->Geometry() == Usable; })) << "the native window fills it";
  // The caption's sampled row, 2 pixels below the top, in the middle of the usable area.
  EXPECT_TRUE(Shows({ Usable.Left + Usable.Width() / 2, Usable.Top + 2 }, Caption));
  Frame->SetWindowState(wsNormal);
  EXPECT_TRUE(RunUntil([&] { return Native() && Native()->Geometry() == Bounds(200, 150, 400, 200); }));
  EXPECT_TRUE(Shows({ 400, 152 }, Caption));
}

// The layer picture's left corner is RGB(0, 120, 250) at alpha 128 in its outer 5 columns: over a red
// window the screen shows it premultiplied once, (0, 60, 125) plus half the red beneath.
TEST_F(FrameDisplay, UnderACompositingManagerTheLayeredBorderBlendsItsHalfTransparentPixels) {
  XRunningCompositor Manager;
  // Without a compositing manager the test is skipped rather than failed.
  if (!Manager.Started()) GTEST_SKIP() << "no compositing manager installed";
  // Waits until the platform reports layered windows as available.
  ASSERT_TRUE(RunUntil([] { return PlatformCapabilities().LayeredWindowsAvailable(); }));
  TskSkinData Model { nullptr };
  BuildFrameSkin(Model);
  AddLayerFrame(Model);
  // A red borderless form larger than the skinned form, so the border layer's pixels lie over red.
  auto* Beneath = new TForm(App.get());
  Beneath->SetBorderStyle(bsNone);
  Beneath->SetColor(clRed);
  Beneath->SetBounds(240, 140, 520, 400);
  Beneath->Show();
  auto* Form = new TForm(App.get());
  Form->SetBorderStyle(bsSizeable);
  Form->SetBounds(300, 200, 400, 300);
  Form->SetCaption("分层边框");
  auto* Frame = new TskSkinForm(Form);
  Frame->SetSkinData(&Model);
  Form->Show();
  // Samples taken before the border layer shows would see only red.
  ASSERT_TRUE(RunUntil([&] { return Frame->BorderLayer()->Visible(); }));
  XScreenshot Shot;
  const struct {
    TPoint At;
    TColor Shown;
    const char* What;
  } Cases[] = {
    { { 282, 185 }, RGB(127, 60, 125), "the corner's half-transparent column over red" },
    { { 290, 185 }, LayerLeftCorner, "the corner's opaque part" },
  };
  for (const auto& Case : Cases) {
    TColor Seen = clNone;
    // Reads from the compositor's overlay; Seen keeps the last color read for the failure message.
    EXPECT_TRUE(RunUntil([&] { return Shot.NearFrom(Manager.Overlay(), Case.At, Case.Shown, 2, Seen); }))
        << Case.What << ": " << std::hex << Seen;
  }
  // The screen around the form, for a look.
  const TRect Around = Bounds(240, 140, 520, 400);
  // A failed capture ends the test without an image and without a failure.
  if (!Shot.TakeFrom(Manager.Overlay(), Around)) return;
  TBitmap Picture;
  Picture.SetPixelFormat(pf24bit);
  Picture.SetSize(Around.Width(), Around.Height());
  // Copies the capture pixel by pixel, offset by Around's origin, into a 24-bit bitmap.
  for (int Y = 0; Y < Around.Height(); ++Y)
    for (int X = 0; X < Around.Width(); ++X)
      Picture.Canvas()->SetPixels(X, Y, Shot.At(Around.Left + X, Around.Top + Y));
  TPngImage Png;
  Png.Assign(&Picture);
  // Written to the test framework's temporary folder, where it can be looked at after a run.
  Png.SaveToFile(testing::TempDir() + "layer-border-compositor.png");
}

}  // namespace
