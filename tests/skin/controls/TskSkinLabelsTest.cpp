// The skinned labels, splitter and bevel: the font and colour each takes, the disabled text, ellipsis and
// auto-size of the labels, the splitter's strip and thickness, the bevel's colours and divider, and the
// model forgotten when it is freed.
#include "platform/base/TMemIniFile.h"
#include "platform/base/TStrings.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "skin/controls/TskSkinBevel.h"
#include "skin/controls/TskSkinSplitter.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/controls/TskSkinTextLabel.h"
#include "skin/core/skDataSkinSimpleControls.h"
#include "tests/skin/controls/SkinControlFixture.h"

namespace {

class LabelsTest : public SkinControlTest {
protected:
  /// A "stdlabel" record in red, a "vsplitter" strip 8 wide with a 4 x 6 lime gripper and a "bevel"
  /// record in blue and yellow.
  void BuildSkin() {
    // All pictures share one 60 x 60 black image. The label record needs no picture, only its font
    // colour and height.
    TskSkinModelBuilder Skin(Model);
    const int Pic = Skin.AddPicture(60, 60, clBlack);
    auto& Label = Skin.Add<TskDataSkinStdLabelControl>("stdlabel", "stdlabel");
    Label.FontColor = clRed;
    Label.FontHeight = 20;
    auto& Splitter = Skin.Add<TskDataSkinSplitterControl>("splitter", "vsplitter");
    Splitter.PictureIndex = Pic;
    Skin.Paint(Pic, Rect(0, 0, 8, 30), clNavy);
    // The navy strip covers the left 8 columns of rows 0 to 29. That width is what the splitter
    // later takes as its thickness.
    SetVertStrip(Splitter, Rect(0, 0, 8, 30), 2, 2);
    Splitter.GripperRect = Skin.Paint(Pic, Rect(20, 0, 24, 6), clLime);
    auto& Bevel = Skin.Add<TskDataSkinBevel>("bevel", "bevel");
    Bevel.LightColor = clYellow;
    Bevel.DarkColor = clBlue;
    Skin.Finish();
  }
  /// Whether any pixel of the control's rectangle R shows Color.
  bool Shows(TControl* Control, const TRect& R, TColor Color) {
    // Pumps pending painting first, then scans R and stops at the first pixel in Color, compared
    // as RGB.
    Display->PumpUntilIdle();
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (Shown(Control, X, Y) == ColorToRGB(Color)) return true;
    return false;
  }
};

TEST_F(LabelsTest, StandardLabelTakesDefaultFontOrSkinFontAndColour) {
  auto* Label = Add<TskSkinStdLabel>(Bounds(10, 10, 100, 20));
  Label->DefaultFont()->SetColor(clGreen);
  Label->Font()->SetColor(clPurple);
  Label->SetCaption("WWWW");
  // The first two checks run before any model exists, so they exercise the label's fallbacks.
  EXPECT_TRUE(Shows(Label, Label->ClientRect(), clGreen)) << "without a model: DefaultFont";
  Label->SetUseSkinFont(false);
  Label->Invalidate();
  EXPECT_TRUE(Shows(Label, Label->ClientRect(), clPurple)) << "UseSkinFont off: Font";

  BuildSkin();
  Label->SetUseSkinFont(true);
  Label->SetSkinData(&Model);
  // With the model, the record's red replaces both fonts, and auto-size sets the height to the
  // record's font height of 20.
  EXPECT_TRUE(Shows(Label, Label->ClientRect(), clRed));
  EXPECT_EQ(Label->Height(), 20) << "auto-sized to the record's font";
  Label->SetUseSkinColor(false);
  Label->Invalidate();
  // With UseSkinColor off, the colour comes from Font, while the size still follows the skin.
  EXPECT_TRUE(Shows(Label, Label->ClientRect(), clPurple)) << "the colour of Font, the skin's size";
}

TEST_F(LabelsTest, DisabledLabelsDrawTheirTextTwiceInHighlightAndShadow) {
  BuildSkin();
  TMemIniFile Ini;
  // Colours for the button highlight and shadow are loaded into the model's skin colours through
  // an INI section, and the disabled text is expected in them.
  Ini.WriteInteger("SKINCOLORS", "cbtnhighlight", clAqua);
  Ini.WriteInteger("SKINCOLORS", "cbtnshadow", clMaroon);
  Model.SkinColors()->LoadFromFile(&Ini);
  auto* Label = Add<TskSkinStdLabel>(Bounds(10, 10, 100, 20));
  Label->SetCaption("WWWW");
  Label->SetSkinData(&Model);
  Label->SetEnabled(false);
  EXPECT_TRUE(Shows(Label, Label->ClientRect(), clAqua));
  EXPECT_TRUE(Shows(Label, Label->ClientRect(), clMaroon));
  // Disabled text is drawn only in those two colours, never in the record's red font colour.
  EXPECT_FALSE(Shows(Label, Label->ClientRect(), clRed));

  auto* Text = Add<TskSkinTextLabel>(Bounds(10, 50, 100, 40));
  Text->Lines()->Add("WWWW");
  Text->SetEnabled(false);
  EXPECT_TRUE(Shows(Text, Text->ClientRect(), clBtnHighlight)) << "without a record: the system colours";
  EXPECT_TRUE(Shows(Text, Text->ClientRect(), clBtnShadow));
}

TEST_F(LabelsTest, StandardLabelEndsAnOverlongCaptionWithAnEllipsis) {
  auto* Label = Add<TskSkinStdLabel>(Bounds(10, 10, 60, 20));
  // Auto-size is turned off before the bounds are set, so the label keeps its 60-pixel width.
  Label->SetAutoSize(false);
  Label->SetBounds(10, 10, 60, 20);
  const String Text = "a caption far wider than the label";
  const auto Drawn = [&](TskEllipsType Type, const String& Caption) {
    // Each call paints the label, with the given ellipsis type and caption, onto a fresh white 60
    // x 20 bitmap, so renders can be compared pixel for pixel.
    Label->SetEllipsType(Type);
    auto B = std::make_unique<TBitmap>();
    B->SetSize(60, 20);
    B->Canvas()->Brush()->SetColor(clWhite);
    B->Canvas()->FillRect(Rect(0, 0, 60, 20));
    Label->PaintSkinTo(B->Canvas(), 0, 0, Caption);
    return B;
  };
  // The line shortened by hand: the longest start of the caption that fits with "..." after it.
  TBitmap Measure;
  Measure.Canvas()->SetFont(Label->Font());
  String Start = Text;
  while (!Start.empty() && Measure.Canvas()->TextWidth(Start + "...") > 60) Start.pop_back();
  ASSERT_FALSE(Start.empty());
  const auto Shortened = Drawn(sketEndEllips, Text), Expected = Drawn(sketNone, Start + "...");
  const auto Plain = Drawn(sketNone, Text);
  int Differing = 0, FromPlain = 0;
  for (int Y = 0; Y < 20; ++Y)
    for (int X = 0; X < 60; ++X) {
      // The shortened render must match the hand-shortened one in every pixel and differ from the
      // unshortened one in at least one.
      Differing += Shortened->Canvas()->Pixels(X, Y) != Expected->Canvas()->Pixels(X, Y);
      FromPlain += Shortened->Canvas()->Pixels(X, Y) != Plain->Canvas()->Pixels(X, Y);
    }
  EXPECT_EQ(Differing, 0) << "the caption's start that fits, then the ellipsis: " << Start;
  EXPECT_GT(FromPlain, 0);
}

TEST_F(LabelsTest, TextLabelSizesToItsLinesAndKeepsTheRightEdgeWhenRightAligned) {
  auto* Label = Add<TskSkinTextLabel>(Bounds(100, 10, 65, 65));
  Label->Lines()->Add("one");
  const int OneLine = Label->Height();
  Label->Lines()->Add("two");
  Label->Lines()->Add("three lines");
  // The height is three times one line's height, with no extra empty line.
  EXPECT_EQ(Label->Height(), 3 * OneLine) << "three lines, not four";
  const int Widest = Label->Width();
  Label->Lines()->Delete(2);
  EXPECT_LT(Label->Width(), Widest) << "the longest line's width";
  Label->SetAlignment(taRightJustify);
  const int Right = Label->Left() + Label->Width();
  Label->Lines()->Add("a much longer line");
  // Right-aligned, the label grows to the left, so Left + Width stays where it was.
  EXPECT_EQ(Label->Left() + Label->Width(), Right);
  Label->Lines()->Clear();
  // An empty label is 0 by 0.
  EXPECT_EQ(Label->Height(), 0) << "no text, no height, never a negative one";
  EXPECT_EQ(Label->Width(), 0);
}

TEST_F(LabelsTest, SplitterTakesItsRecordsThicknessAndDrawsItsStripAndGripper) {
  BuildSkin();
  auto* Splitter = Add<TskSkinSplitter>(Bounds(10, 10, 20, 100));
  Splitter->SetAlign(alLeft);
  Splitter->SetSkinData(&Model);
  EXPECT_EQ(Splitter->Width(), 8);
  // The gripper is centred: CX = 8 / 2 - 4 / 2 = 2 and CY = Height / 2 - 6 / 2.
  const int CX = 8 / 2 - 4 / 2, CY = Splitter->Height() / 2 - 6 / 2;
  EXPECT_EQ(Shown(Splitter, CX, CY), ColorToRGB(clLime)) << "the gripper centred";
  EXPECT_EQ(Shown(Splitter, 4, 5), ColorToRGB(clNavy));
  Splitter->SetTransparent(true);
  Splitter->ChangeSkinData();
  // Once transparent and re-read from the skin, the width falls back to the default size of 10
  // instead of the strip's 8.
  EXPECT_EQ(Splitter->Width(), 10) << "DefaultSize when transparent";
  Splitter->SetTransparent(false);
  Splitter->SetColor(clBtnFace);
  Splitter->SetAlign(alClient);
  EXPECT_EQ(Shown(Splitter, 4, 5), ColorToRGB(clBtnFace)) << "alClient paints as the platform splitter";
}

struct BevelCase {
  TBevelShape Shape;
  TBevelStyle Style;
  bool Divider;
  TPoint First, Second;  // a pixel of each colour
  TColor FirstColor, SecondColor;
};

TEST_F(LabelsTest, BevelDrawsItsShapesInTheSkinsColoursAndForgetsAFreedModel) {
  BuildSkin();
  // The bevel is 50 x 10. Lowered puts the dark blue first and the light yellow second, and raised
  // swaps them. A divider sits at the middle: rows 4 and 5 of 10, or columns 24 and 25 of 50.
  const BevelCase Cases[] = {
    { bsTopLine, bsLowered, false, { 20, 0 }, { 20, 1 }, clBlue, clYellow },
    { bsTopLine, bsRaised, false, { 20, 0 }, { 20, 1 }, clYellow, clBlue },
    { bsRightLine, bsLowered, false, { 48, 5 }, { 49, 5 }, clBlue, clYellow },
    { bsTopLine, bsLowered, true, { 20, 4 }, { 20, 5 }, clBlue, clYellow },  // divider at y 4 and 5
    { bsBox, bsLowered, true, { 24, 5 }, { 25, 5 }, clBlue, clYellow },     // vertical divider at x 24, 25
  };
  auto* Bevel = Add<TskSkinBevel>(Bounds(10, 10, 50, 10));
  Bevel->SetSkinData(&Model);
  for (const BevelCase& C : Cases) {
    Bevel->SetShape(C.Shape);
    Bevel->SetStyle(C.Style);
    Bevel->SetDividerMode(C.Divider);
    EXPECT_EQ(Shown(Bevel, C.First.X, C.First.Y), ColorToRGB(C.FirstColor)) << C.Shape << " " << C.Divider;
    EXPECT_EQ(Shown(Bevel, C.Second.X, C.Second.Y), ColorToRGB(C.SecondColor)) << C.Shape << " " << C.Divider;
  }
  Bevel->SetShape(bsTopLine);
  Bevel->SetDividerMode(false);
  {
    // The model is destroyed at the end of this block while the bevel still refers to it.
    auto Doomed = std::make_unique<TskSkinData>(nullptr);
    Bevel->SetSkinData(Doomed.get());
  }
  EXPECT_EQ(Bevel->SkinData(), nullptr) << "a freed model is forgotten";
  // Re-reading the skin without a model brings back the system colours, so the top line's first
  // pixel shows the button shadow.
  Bevel->ChangeSkinData();
  EXPECT_EQ(Shown(Bevel, 20, 0), ColorToRGB(clBtnShadow)) << "the system colours again";
}

}  // namespace
