// Pictures of the three dialogs in the skin the main window's start-up loads, with the fonts a user sees:
// each shows the product frame with its title, the options dialog the page of its selected tab; they are
// also written into the build folder for a person to review (TForm2.png, TForm5-general.png,
// TForm5-cpu.png, TForm7.png).
#include "app/forms/TForm2.h"
#include "app/forms/TForm5.h"
#include "app/forms/TForm7.h"
#include "platform/gdi/FontFace.h"
#include "skin/controls/TskSkinPageControl.h"
#include "tests/app/forms/DialogFormsFixture.h"
#include "tests/app/forms/WindowPictureChecks.h"

namespace {

class DialogScreenshots : public DialogFormsTest {
protected:
  void SetUp() override {
    DialogFormsTest::SetUp();
    UseTestFontFace(false);
  }
  void TearDown() override {
    DialogFormsTest::TearDown();
    UseTestFontFace(true);
  }

  /// Shows Form, checks its frame and writes its window, frame included, as Name in the build folder.
  void Picture(TCustomForm* Form, const String& Name) {
    const String FileName = String(REVIEW_PICTURES) + Name;
    Form->Show();
    Display->PumpUntilIdle();
    ExpectProductCaption(*Display, Form);
    Display->SaveWindowPng(Form->Handle(), FileName);
  }
  /// The colours of screen rectangle R, row by row.
  std::vector<TColor> Pixels(const TRect& R) {
    std::vector<TColor> All;
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X) All.push_back(Display->PixelAt(X, Y));
    return All;
  }
};

TEST_F(DialogScreenshots, EachDialogShowsTheProductFrameAndTheOptionsTheirSelectedPage) {
  Picture(Build<TForm2>(), "TForm2.png");
  auto* Options = Build<TForm5>();
  TskSkinPageControl* Pages = Options->skSkinPageControl1;
  Picture(Options, "TForm5-general.png");
  const TRect Area = Pages->ClientRect().Offset(Pages->ClientOrigin().X, Pages->ClientOrigin().Y);
  const TRect FirstTab = Pages->TCustomTabControl::TabRect(0).Offset(Pages->ClientOrigin().X, Pages->ClientOrigin().Y);
  const std::vector<TColor> General = Pixels(Area), GeneralTab = Pixels(FirstTab);
  Pages->SetActivePage(Options->skSkinTabSheet1);
  Picture(Options, "TForm5-cpu.png");
  EXPECT_NE(Pixels(Area), General) << "another page shows";
  EXPECT_NE(Pixels(FirstTab), GeneralTab) << "the first tab no longer looks selected";
  Picture(Build<TForm7>(), "TForm7.png");
}

}  // namespace
