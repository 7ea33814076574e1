// The picture dialogs driven through their modal form: the preview of each readable format, damaged and
// unknown files previewing empty, folders and no selection clearing it, the stretch button, the layout
// kept between runs, and the save-picture dialog as the converter's snapshot dialog uses it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/base/FileUtils.h"
#include "platform/base/TFileStream.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "platform/gdi/TGIFImage.h"
#include "platform/gdi/TJPEGImage.h"
#include "platform/gdi/TPicture.h"
#include "platform/gdi/TPngImage.h"
#include "platform/ui/toolkit/TImage.h"
#include "platform/ui/toolkit/TScreen.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinSplitter.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/TskOpenPictureDlgForm.h"
#include "skin/dialogs/TskSkinFilterComboBox.h"
#include "skin/dialogs/TskSkinOpenPictureDialog.h"
#include "skin/dialogs/TskSkinSavePictureDialog.h"
#include "tests/ProcessorBound.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/StalledShare.h"
#include "tests/skin/dialogs/ShellViewFixture.h"

namespace {

/// A readable picture of the fixture: one colour all over.
struct TSample {
  // File name inside the pictures folder; WritePicture picks the format from its extension, and
  // Select and the expectations find the entry by this same name.
  String Name;
  TColor Color;
  // Width cx and height cy in pixels; unstretched, the preview image is expected to take exactly
  // this size.
  TSize Size;
};

// big.bmp, at 400 by 300, is the one sample the tests rely on to overflow the preview so that its
// scroll bars show.
const TSample Samples[] = {
  { "red.bmp", clRed, { 40, 30 } },
  { "green.png", clLime, { 50, 20 } },
  { "blue.jpg", clBlue, { 30, 30 } },
  { "yellow.gif", clYellow, { 20, 40 } },
  { "big.bmp", clTeal, { 400, 300 } },
};

// Each test gets a fresh pictures folder and a fresh open dialog owned by App; the dialog's form
// exists only while Execute runs, so every check of the form goes inside a WhileOpen registered
// before Execute is called.
class SkinOpenPictureDialogTest : public ShellViewTest {
protected:
  void SetUp() override {
    ShellViewTest::SetUp();
    Pictures = Dir / "图片";
    ASSERT_TRUE(CreateDir(Pictures));
    for (const TSample& S : Samples) WritePicture(S);
    // Reads at most 1 << 20 bytes, 1 MiB, which holds the whole small PNG; writing its first half
    // gives a file that starts as that PNG and ends too early.
    const String Png = ReadFileToString(Pictures + "/green.png", 1 << 20);
    WriteFile(Pictures + "/cut.png", Png.substr(0, Png.size() / 2));
    String Noise;
    // A fixed seed makes every run write the same 4000 bytes, so a failure on noise.jpg repeats.
    std::srand(7);
    for (int I = 0; I < 4000; ++I) Noise += char(std::rand());
    WriteFile(Pictures + "/noise.jpg", Noise);
    WriteFile(Pictures + "/drawing.emf", String(200, '\1'));
    Open = new TskSkinOpenPictureDialog(App.get());
    Open->SetInitialDir(Pictures);
    // Every file is listed, so the damaged files and drawing.emf can be selected even where a
    // picture filter would not offer them.
    Open->SetFilter("All|*.*");
  }

  // Fills a 24-bit bitmap of the sample's size with its one colour and saves it in the format its
  // extension names: .bmp directly, .png and .jpg through Save, anything else as GIF.
  void WritePicture(const TSample& S) const {
    TBitmap Pixels;
    Pixels.SetPixelFormat(pf24bit);
    Pixels.SetSize(S.Size.cx, S.Size.cy);
    Pixels.Canvas()->Brush()->SetColor(S.Color);
    Pixels.Canvas()->FillRect({ 0, 0, S.Size.cx, S.Size.cy });
    const String Path = Pictures + "/" + S.Name;
    if (S.Name.ends_with(".bmp")) Pixels.SaveToFile(Path);
    else if (S.Name.ends_with(".png")) Save<TPngImage>(Pixels, Path);
    else if (S.Name.ends_with(".jpg")) Save<TJPEGImage>(Pixels, Path);
    else Save<TGIFImage>(Pixels, Path);
  }
  // Converts through Assign into the picture class G, so the bitmap's pixels are encoded in G's
  // format on saving.
  template <class G> static void Save(TBitmap& Pixels, const String& Path) {
    G Picture;
    Picture.Assign(&Pixels);
    Picture.SaveToFile(Path);
  }

  // Returns the form of Dialog, or of Open when none is given; it is null outside Execute, and the
  // cast takes the form to be the picture form for both the open and the save-picture dialog used
  // here.
  TskOpenPictureDlgForm* Dlg(TskSkinOpenDialog* Dialog = nullptr) const {
    return static_cast<TskOpenPictureDlgForm*>((Dialog ? Dialog : Open)->DlgFrm());
  }
  TskSkinFileListView* List() const { return Dlg()->FileListView; }
  /// Runs Steps on the open dialog, then cancels it unless a step closed it.
  void WhileOpen(std::function<void()> Steps, TskSkinOpenDialog* Dialog = nullptr) {
    // The callback runs once a form of this class is shown modally, inside Execute, so WhileOpen
    // must come before Execute and the steps run with the dialog up.
    WhenShownModal("TskOpenPictureDlgForm", [this, Steps, Dialog] {
      ASSERT_NE(Dlg(Dialog), nullptr);
      // Lets the list fill and the preview of any start file settle before the steps look at them.
      Display->PumpUntilIdle();
      Steps();
      // Cancelling only when no step set a result keeps an OK given by a step, so Execute can
      // return true.
      if (Dlg(Dialog)->ModalResult() == mrNone) Dlg(Dialog)->SetModalResult(mrCancel);
    });
  }
  /// Selects the entry named Name alone.
  void Select(const String& Name) {
    for (int I = 0; I < List()->EntryCount(); ++I)
      if (List()->EntryAt(I)->DisplayName() == Name) {
        List()->Items()->Item(I)->SetSelected(true);
        return;
      }
    // Reports the missing name and goes on, so later checks in the same test still run.
    ADD_FAILURE() << Name << " is not listed";
  }
  TImage* Image() const { return Dlg()->Image; }
  /// Clicks the stretch button with the pointer coming from elsewhere, as a hand brings it.
  void ClickStretch() {
    // Moving the pointer away first makes the click arrive as an entry into the button followed by
    // a press.
    Display->MoveTo(0, 0);
    ClickOn(Dlg()->StretchButton);
  }
  /// The colour the preview shows at a point of the scroll box.
  TColor Previewed(int X, int Y) { return Shown(Dlg()->ScrollBox, X, Y); }
  /// Whether Shown is Expected within the small error of a lossy format.
  static bool Near(TColor Shown, TColor Expected) {
    // Compares the three 8-bit channels at shifts 0, 8 and 16 and allows 8 in each: Expected
    // 0x0000FF and Shown 0x0403F8 differ by 7, 3 and 4 and count as near, while a difference of 9
    // in any one channel does not.
    for (int Shift : { 0, 8, 16 })
      if (std::abs(int((Shown >> Shift) & 0xFF) - int((Expected >> Shift) & 0xFF)) > 8) return false;
    return true;
  }
  // Checks that the preview holds no graphic, that point 5,5 no longer shows Before, the colour of
  // the picture shown earlier, and that neither scroll bar is left over from it.
  void ExpectEmptyPreview(TColor Before) {
    EXPECT_EQ(Image()->Picture()->Graphic(), nullptr);
    EXPECT_FALSE(Near(Previewed(5, 5), Before)) << "the earlier picture is gone";
    EXPECT_FALSE(Dlg()->SBHScrollBar->Visible());
    EXPECT_FALSE(Dlg()->SBVScrollBar->Visible());
  }

  String Pictures;
  TskSkinOpenPictureDialog* Open { nullptr };
};

// Selects each sample in turn; the point read is 3 pixels in from the far corner, capped at 100,
// so red.bmp is read at 37,27 and big.bmp at 100,100 rather than 397,297.
TEST_F(SkinOpenPictureDialogTest, EachReadableFormatPreviewsAtItsOwnSize) {
  WhileOpen([&] {
    for (const TSample& S : Samples) {
      SCOPED_TRACE(S.Name);
      Select(S.Name);
      EXPECT_EQ(Dlg()->FileNameEdit->Text(), S.Name);
      EXPECT_EQ(Image()->Width(), S.Size.cx);
      EXPECT_EQ(Image()->Height(), S.Size.cy);
      const TColor Inside = Previewed(std::min(S.Size.cx - 3, 100), std::min(S.Size.cy - 3, 100));
      EXPECT_TRUE(Near(Inside, S.Color)) << std::hex << Inside;
    }
    // big.bmp is the last sample, so the scroll bars checked here are the ones it needs.
    EXPECT_TRUE(Dlg()->SBHScrollBar->Visible()) << "the big picture scrolls";
    EXPECT_TRUE(Dlg()->SBVScrollBar->Visible());
  });
  EXPECT_FALSE(Open->Execute());
}

TEST_F(SkinOpenPictureDialogTest, AFileThatIsNoReadablePicturePreviewsEmptyAndRaisesNothing) {
  WhileOpen([&] {
    for (const char* Damaged : { "cut.png", "noise.jpg", "drawing.emf" }) {
      SCOPED_TRACE(Damaged);
      // Selecting big.bmp first puts a teal picture with scroll bars in the preview, so each
      // damaged file must clear both.
      Select("big.bmp");
      ASSERT_TRUE(Near(Previewed(5, 5), clTeal));
      EXPECT_NO_THROW(Select(Damaged));
      EXPECT_EQ(Dlg()->FileNameEdit->Text(), Damaged);
      ExpectEmptyPreview(clTeal);
    }
  });
  EXPECT_FALSE(Open->Execute());

  // Started on a damaged file, the dialog still opens with its name in the edit and nothing in the
  // preview.
  Open->SetFileName(Pictures + "/cut.png");
  WhileOpen([&] {
    EXPECT_EQ(Dlg()->FileNameEdit->Text(), "cut.png");
    EXPECT_EQ(Image()->Picture()->Graphic(), nullptr);
  });
  EXPECT_NO_THROW(EXPECT_FALSE(Open->Execute())) << "a damaged start file opens the dialog all the same";
  EXPECT_EQ(Open->DlgFrm(), nullptr);
}

TEST_F(SkinOpenPictureDialogTest, AFolderOrNoSelectionEmptiesTheNameAndThePreview) {
  ASSERT_TRUE(CreateDir(Pictures + "/sub"));
  // Stretched, the red picture fills the whole box, so the empty-preview checks after it cover a
  // preview as large as the box.
  Open->SetStretchPicture(true);
  WhileOpen([&] {
    Select("red.bmp");
    ASSERT_TRUE(Near(Previewed(5, 5), clRed));
    Select("sub");
    EXPECT_EQ(Dlg()->FileNameEdit->Text(), "");
    ExpectEmptyPreview(clRed);
    Select("red.bmp");
    // Emptying the selection after a file must clear name and preview just as a folder does.
    List()->ClearSelection();
    EXPECT_EQ(Dlg()->FileNameEdit->Text(), "");
    ExpectEmptyPreview(clRed);
  });
  EXPECT_FALSE(Open->Execute());
}

TEST_F(SkinOpenPictureDialogTest, ItOffersThePictureTypesTheProgramLoads) {
  // Built without owner and never executed, the dialog's default filter is compared with the
  // program's GraphicFilter.
  const TskSkinOpenPictureDialog Fresh(nullptr);
  EXPECT_EQ(Fresh.Filter(), GraphicFilter());
}

TEST_F(SkinOpenPictureDialogTest, ExecuteReturnsTheChosenPictureAndStartsOnAGivenOne) {
  WhileOpen([&] {
    Select("green.png");
    ClickOn(Dlg()->OpenButton);
  });
  ASSERT_TRUE(Open->Execute());
  EXPECT_EQ(Open->FileName(), Pictures + "/green.png");
  EXPECT_EQ(Open->Files()->Count(), 1);

  // The initial folder names Dir, but the list opens in the given file's own folder, as the check
  // of Path shows.
  Open->SetInitialDir(Dir.Path());
  Open->SetFileName(Pictures + "/yellow.gif");
  WhileOpen([&] {
    EXPECT_EQ(List()->Path(), Pictures);
    EXPECT_EQ(Dlg()->FileNameEdit->Text(), "yellow.gif");
    EXPECT_TRUE(Near(Previewed(5, 5), clYellow));
    EXPECT_EQ(Image()->Height(), 40);
  });
  EXPECT_FALSE(Open->Execute());
  EXPECT_EQ(Open->FileName(), Pictures + "/yellow.gif") << "Cancel keeps the file name";
}

// A picture given on a share that does not answer: the dialog opens at once on the share, which shows as
// not answering, and previews nothing, without reading the picture. (Should the dialog wait for the share,
// the share goes on after a while so that the test ends and fails.)
TEST_F(SkinOpenPictureDialogTest, APictureOnAShareThatDoesNotAnswerOpensAtOnceAndPreviewsNothing) {
  TScratchFolder Elsewhere;
  // Mounts Elsewhere/source at Elsewhere/share as a share that does not answer; where the machine
  // refuses the mount the test is skipped with the reason given.
  TStalledShare Share(Elsewhere / "source", Elsewhere / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  std::filesystem::copy_file(Pictures + "/green.png", Elsewhere / "source/green.png");
  Share.WaitUntilForgotten();
  Open->SetFileName(Share.Folder() + "/green.png");
  // Emplaced just before Execute, so the window thread's time that the steps read covers only the
  // dialog's opening.
  std::optional<TThreadStretch> Opening;
  WhileOpen([&] {
    // Under the sanitizer a probe's thread is slower to start, and the window thread waits for that too.
    EXPECT_LT(Opening->Slept(), ProcessorBoundSeconds(0.1)) << "the window thread waited";
    EXPECT_EQ(List()->Path(), Share.Folder());
    EXPECT_EQ(Image()->Picture()->Graphic(), nullptr);
  });
  Opening.emplace();
  EXPECT_FALSE(Open->Execute());
  EXPECT_FALSE(Share.Rescued()) << "the dialog waited for the share";
}

TEST_F(SkinOpenPictureDialogTest, TheStretchButtonFitsThePictureToTheBoxAndTheNextRunStartsAsItWasLeft) {
  WhileOpen([&] {
    Select("big.bmp");
    ASSERT_TRUE(Dlg()->SBVScrollBar->Visible());
    // Scrolled to 50 first, so stretched bounds equal to the client rect show the scroll offset is
    // dropped as well.
    Dlg()->SBVScrollBar->SetPosition(50);
    ClickStretch();
    EXPECT_TRUE(Dlg()->StretchButton->Down());
    EXPECT_EQ(Image()->BoundsRect(), Dlg()->ScrollBox->ClientRect());
    EXPECT_FALSE(Dlg()->SBVScrollBar->Visible());
    EXPECT_FALSE(Dlg()->SBHScrollBar->Visible());
    Select("red.bmp");
    EXPECT_EQ(Image()->BoundsRect(), Dlg()->ScrollBox->ClientRect()) << "a stretched picture keeps the box's size";
    EXPECT_TRUE(Near(Previewed(Dlg()->ScrollBox->ClientWidth() - 3, 5), clRed));
  });
  EXPECT_FALSE(Open->Execute());
  // The stretch state is kept in DialogStretch on close, even on Cancel, and the next run starts
  // from it.
  EXPECT_TRUE(Open->DialogStretch);

  WhileOpen([&] {
    EXPECT_TRUE(Dlg()->StretchButton->Down());
    Select("big.bmp");
    ClickStretch();
    EXPECT_FALSE(Dlg()->StretchButton->Down());
    // Unstretched, big.bmp goes back to its own 400 by 300 at the box's top left.
    EXPECT_EQ(Image()->BoundsRect(), TRect(0, 0, 400, 300));
    EXPECT_TRUE(Dlg()->SBVScrollBar->Visible()) << "back at its own size the picture scrolls again";
  });
  EXPECT_FALSE(Open->Execute());
  EXPECT_FALSE(Open->DialogStretch);

  // Setting StretchPicture on after a run that left it off starts the next run stretched.
  Open->SetStretchPicture(true);
  WhileOpen([&] { EXPECT_TRUE(Dlg()->StretchButton->Down()); });
  Open->Execute();
}

TEST_F(SkinOpenPictureDialogTest, FirstRunLayoutAndWhatCancelKeepsForTheNext) {
  Open->SetFilter("Bitmaps|*.bmp|Pictures|*.png;*.jpg|All|*.*");
  WhileOpen([&] {
    // On a first run the client is 550 by 290 and the 190-wide preview panel spans 360 to 550,
    // with splitter and list panel packed to its left.
    EXPECT_EQ(Dlg()->ClientWidth(), 550);
    EXPECT_EQ(Dlg()->ClientHeight(), 290);
    EXPECT_EQ(Dlg()->Caption(), "Open picture");
    TskSkinPanel* Preview = Dlg()->ImagePanel;
    EXPECT_EQ(Preview->Width(), 190);
    EXPECT_EQ(Preview->Left() + Preview->Width(), 550);
    EXPECT_EQ(Dlg()->Splitter->Left() + Dlg()->Splitter->Width(), Preview->Left());
    EXPECT_EQ(Dlg()->FileListViewPanel->Left() + Dlg()->FileListViewPanel->Width(), Dlg()->Splitter->Left());
    EXPECT_EQ(Dlg()->StretchButton->Left(),
              Dlg()->StyleToolButton->Left() + Dlg()->StyleToolButton->Width()) << "the stretch button comes last";
    // Bounds takes left, top, width and height, so the edit runs from 70 to 350, leaving 20 pixels
    // before the buttons at 370.
    EXPECT_EQ(Dlg()->FileNameEdit->BoundsRect(), Bounds(70, 10, 280, Dlg()->FileNameEdit->Height()));
    EXPECT_EQ(Dlg()->OpenButton->BoundsRect(), Bounds(370, 10, 70, 25));
    EXPECT_EQ(Dlg()->CancelButton->BoundsRect(), Bounds(370, 45, 70, 25));
    Dlg()->SetClientWidth(640);
    Dlg()->SetClientHeight(330);
    EXPECT_EQ(Dlg()->OpenButton->Left(), 370) << "the bottom row keeps its places";
    EXPECT_EQ(Dlg()->FileNameEdit->Width(), 280);
    Preview->SetWidth(230);
    // Item index 1 is the second filter, Pictures; FilterIndex counts from 1, so it reads back as
    // 2 below.
    Dlg()->FilterComboBox->SetItemIndex(1);
    Dlg()->SelectViewStyle(vsReport);
    ClickStretch();
  });
  EXPECT_FALSE(Open->Execute());
  // Size, preview width, filter, view style and stretch are all kept although the run ended by
  // Cancel.
  EXPECT_EQ(Open->DialogWidth(), 640);
  EXPECT_EQ(Open->DialogHeight(), 330);
  EXPECT_EQ(Open->ImagePanelWidth, 230);
  EXPECT_EQ(Open->FilterIndex(), 2);
  EXPECT_EQ(Open->ListViewStyle, vsReport);
  EXPECT_TRUE(Open->DialogStretch);
  WhileOpen([&] {
    EXPECT_EQ(Dlg()->ClientWidth(), 640);
    EXPECT_EQ(Dlg()->ImagePanel->Width(), 230);
    EXPECT_EQ(Dlg()->FilterComboBox->ItemIndex(), 1);
  });
  Open->Execute();
}

/// The save-picture dialog as the converter's snapshot dialog configures it.
class SkinSavePictureDialogTest : public SkinOpenPictureDialogTest {
protected:
  // Adds a save dialog on the same pictures folder, with three file types and the overwrite
  // question on.
  void SetUp() override {
    SkinOpenPictureDialogTest::SetUp();
    Save = new TskSkinSavePictureDialog(App.get());
    Save->SetInitialDir(Pictures);
    Save->SetFilter("Bitmaps (*.bmp)|*.bmp|JPEG Image File |*.jpg;*.jpeg|All|*.*");
    Save->SetOverwritePromt(true);
  }
  TskOpenPictureDlgForm* Form() const { return Dlg(Save); }
  /// Types Name and presses Save; Answer, when given, answers the overwrite question, which runs its own
  /// modal loop.
  void TypeAndSave(const String& Name, std::optional<TModalResult> Answer = std::nullopt) {
    // The answer is queued with Later before OpenButtonClick is called, because the overwrite
    // question's own modal loop runs inside that call and would hold up any step placed after it.
    Form()->FileNameEdit->SetText(Name);
    if (Answer)
      Later([Answer] {
        auto* Question = dynamic_cast<TskMessageForm*>(Screen->ActiveForm());
        EXPECT_NE(Question, nullptr) << "the overwrite question is asked";
        if (Question) Question->SetModalResult(*Answer);
      });
    Form()->OpenButtonClick(Form()->OpenButton);
  }

  TskSkinSavePictureDialog* Save { nullptr };
};

TEST_F(SkinSavePictureDialogTest, ATypedNameTakesTheSelectedTypesExtension) {
  struct Case {
    int FilterIndex;
    String Typed;
    String Expected;
  };
  // FilterIndex counts from 1: type 1 adds .bmp, type 2 takes the first of its two patterns, type
  // 3 is *.* and adds nothing, and a typed extension is kept even when the type names another.
  const Case Cases[] = {
    { 1, "shot", "shot.bmp" },
    { 2, "shot", "shot.jpg" },  // the first pattern of "*.jpg;*.jpeg"
    { 3, "shot", "shot" },      // "*.*" adds nothing
    { 2, "shot.png", "shot.png" },
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Typed + " with type " + std::to_string(C.FilterIndex));
    Save->SetFilterIndex(C.FilterIndex);
    WhileOpen([&] {
      EXPECT_EQ(Form()->Caption(), "Save file");
      EXPECT_EQ(Form()->OpenButton->Caption(), "&Save");
      TypeAndSave(C.Typed);
    }, Save);
    ASSERT_TRUE(Save->Execute());
    EXPECT_EQ(Save->FileName(), Pictures + "/" + C.Expected);
  }
}

TEST_F(SkinSavePictureDialogTest, AnExistingFileIsTakenOnlyAfterTheOverwriteQuestionsOK) {
  WhileOpen([&] {
    // red.bmp is one of the samples, so typing red under the first type names an existing file and
    // the question comes up; Cancel leaves the dialog open with the typed name, and OK then closes
    // it.
    TypeAndSave("red", mrCancel);
    EXPECT_EQ(Form()->ModalResult(), mrNone) << "Cancel keeps the dialog open";
    EXPECT_EQ(Form()->FileNameEdit->Text(), "red");
    TypeAndSave("red", mrOk);
  }, Save);
  ASSERT_TRUE(Save->Execute());
  EXPECT_EQ(Save->FileName(), Pictures + "/red.bmp");
}

}  // namespace
