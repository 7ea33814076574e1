/*
 * Adds a picture preview to the open/save dialog form: a framed panel at the right edge, with a
 * splitter beside it, holds a scroll box on its own skinned scroll bars, and the scroll box holds
 * the image. CreateEx runs the base build steps with the preview steps between them: the stretch
 * button is placed from the view button, so it follows BuildToolBar, and PlaceBottomRow moves
 * controls that BuildBottomPanel made. Each list selection puts its file name in the name edit and
 * loads the picture. The Stretch button switches the image between filling the box and its natural
 * size with a scroll range.
 */
#include "skin/dialogs/TskOpenPictureDlgForm.h"

#include <exception>

#include "platform/base/FileUtils.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/ui/toolkit/TImage.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskPngImageList.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinMenuSpeedButton.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinSplitter.h"
#include "skin/controls/TskSkinToolBar.h"
#include "skin/dialogs/TskCustomShellListView.h"
#include "skin/dialogs/TskSkinFilterComboBox.h"

namespace {

constexpr int PreviewWidth = 200;
constexpr int SplitterWidth = 10;
constexpr int ScrollBarThickness = 19;
constexpr TSize StretchButtonSize { 27, 25 };
constexpr int StretchGlyph = 4;
// A group of its own with AllowAllUp makes the button a toggle: one click leaves it down, the next
// lets it up.
constexpr int StretchGroup = 2;
constexpr int FieldLeft = 70;
constexpr int FieldWidth = 280;
constexpr int FirstRowTop = 10;
constexpr int SecondRowTop = 45;
constexpr int ButtonLeft = 370;

}  // namespace

TskOpenPictureDlgForm::TskOpenPictureDlgForm(TComponent* AOwner, bool ASaveMode, TskSkinData* ACtrlSkinData)
    : TskOpenDlgForm(AOwner, ASaveMode, ACtrlSkinData) {
  // Appended to the picture list the base constructor made.
  AddResourcePngs(PngImgList, { "BS_STRETCH_PNG" });
}

std::unique_ptr<TskOpenPictureDlgForm> TskOpenPictureDlgForm::CreateEx(TComponent* AOwner, bool ASaveMode,
                                                                       TskSkinData* ACtrlSkinData,
                                                                       bool AToolButtonsTransparent,
                                                                       TCustomImageList* AToolBarImageList) {
  std::unique_ptr<TskOpenPictureDlgForm> Form(new TskOpenPictureDlgForm(AOwner, ASaveMode, ACtrlSkinData));
  Form->BuildPreview();
  Form->BuildToolBar(AToolButtonsTransparent, AToolBarImageList);
  Form->BuildStretchButton(AToolButtonsTransparent);
  Form->BuildBottomPanel();
  Form->PlaceBottomRow();
  Form->BuildList();
  // Set only after BuildList made the list; this class's FLVChange takes each selection, filling
  // the name edit and the preview.
  Form->FileListView->OnChange = [Dlg = Form.get()](TObject* Sender, TListItem* Item, TItemChange Change) {
    Dlg->FLVChange(Sender, Item, Change);
  };
  // Typing starts in the name edit.
  Form->SetActiveControl(Form->FileNameEdit);
  return Form;
}

void TskOpenPictureDlgForm::BuildPreview() {
  ImagePanel = new TskSkinPanel(this);
  ImagePanel->SetBorderStyle(TskSkinBorderStyle::bvFrame);
  ImagePanel->SetWidth(PreviewWidth);
  ImagePanel->SetAlign(alRight);
  ImagePanel->SetParent(this);
  // Made after the panel, the splitter lines up on its left.
  Splitter = new TskSkinSplitter(this);
  Splitter->SetDefaultSize(SplitterWidth);
  Splitter->SetWidth(SplitterWidth);
  Splitter->SetBeveled(false);
  Splitter->SetAlign(alRight);
  Splitter->SetParent(this);

  SBVScrollBar = new TskSkinScrollBar(this);
  SBVScrollBar->SetSkinDataName("vscrollbar");
  SBVScrollBar->SetKind(sbVertical);
  SBVScrollBar->SetDefaultWidth(ScrollBarThickness);
  SBVScrollBar->SetAlign(alRight);
  SBVScrollBar->SetParent(ImagePanel);
  SBHScrollBar = new TskSkinScrollBar(this);
  SBHScrollBar->SetSkinDataName("hscrollbar");
  SBHScrollBar->SetDefaultHeight(ScrollBarThickness);
  SBHScrollBar->SetBothMarkerWidth(ScrollBarThickness);
  SBHScrollBar->SetAlign(alBottom);
  SBHScrollBar->SetParent(ImagePanel);

  // The box fills what the bars leave of the panel and scrolls through those skinned bars;
  // FitImage updates their range.
  ScrollBox = new TskSkinScrollBox(this);
  ScrollBox->SetBorderStyle(TskSkinBorderStyle::bvNone);
  ScrollBox->SetAlign(alClient);
  ScrollBox->SetParent(ImagePanel);
  ScrollBox->SetVScrollBar(SBVScrollBar);
  ScrollBox->SetHScrollBar(SBHScrollBar);
  Image = new TImage(this);
  // Starts at 0 by 0 with no picture; FitImage gives it the picture's size.
  Image->SetBounds(0, 0, 0, 0);
  Image->SetParent(ScrollBox);
}

void TskOpenPictureDlgForm::BuildStretchButton(bool AToolButtonsTransparent) {
  StretchButton = new TskSkinSpeedButton(this);
  StretchButton->SetSkinDataName("toolbutton");
  StretchButton->SetDefaultWidth(StretchButtonSize.cx);
  StretchButton->SetDefaultHeight(StretchButtonSize.cy);
  StretchButton->SetGroupIndex(StretchGroup);
  StretchButton->SetAllowAllUp(true);
  StretchButton->SetImageIndex(StretchGlyph);
  StretchButton->SetHint(Text("MSG_BTN_STRETCH_HINT", "Stretch Picture"));
  StretchButton->SetShowHint(true);
  StretchButton->SetFlat(AToolButtonsTransparent);
  // Right of the view button: right-aligned controls line up by their right edges.
  StretchButton->SetLeft(StyleToolButton->Left() + StyleToolButton->Width());
  StretchButton->SetAlign(alRight);
  StretchButton->SetParent(ToolPanel);
  StretchButton->OnClick = [this](TObject* Sender) { StretchButtonClick(Sender); };
}

void TskOpenPictureDlgForm::PlaceBottomRow() {
  // Left/top anchors keep the bottom row at these fixed positions when the form is resized: both
  // fields start at left 70 and are 280 wide, ending at 350, and both buttons sit at 370, 20 to
  // the right of them.
  for (TControl* Control : std::initializer_list<TControl*> { FileNameEdit, FilterComboBox, OpenButton, CancelButton })
    Control->SetAnchors({ akLeft, akTop });
  FileNameEdit->SetBounds(FieldLeft, FirstRowTop, FieldWidth, FileNameEdit->Height());
  FilterComboBox->SetBounds(FieldLeft, SecondRowTop, FieldWidth, FilterComboBox->Height());
  OpenButton->SetLeft(ButtonLeft);
  CancelButton->SetLeft(ButtonLeft);
}

void TskOpenPictureDlgForm::FLVChange(TObject*, TListItem*, TItemChange) {
  // Only the name part goes in the edit; the preview gets the full path.
  const String Selected = FileListView->GetSelectedFile();
  FileNameEdit->SetText(ExtractFileName(Selected));
  ShowPicture(Selected);
}

void TskOpenPictureDlgForm::ShowPicture(const String& FileName) {
  TPicture* Picture = Image->Picture();
  // A file that is not there, or is on a volume that does not answer, shows nothing.
  if (!AnsweringFileExists(FileName)) Picture->SetGraphic(nullptr);
  else {
    // The preview opens whatever the user selects; a file it cannot show leaves it empty.
    try {
      Picture->LoadFromFile(FileName);
    } catch (const std::exception&) {
      Picture->SetGraphic(nullptr);
    }
  }
  // Runs after either branch, so a cleared picture also resizes the image and its scroll range.
  FitImage();
}

void TskOpenPictureDlgForm::FitImage() {
  // Unstretched, the image takes its picture's size at its place and the box scrolls over it;
  // stretched, client alignment sizes it and only the scroll range is updated.
  if (!Image->Stretch())
    Image->SetBounds(Image->Left(), Image->Top(), Image->Picture()->Width(), Image->Picture()->Height());
  ScrollBox->UpDateScrollRange();
}

void TskOpenPictureDlgForm::StretchButtonClick(TObject*) {
  Image->Hide();
  // Down is read after the click has toggled it.
  const bool Stretch = StretchButton->Down();
  // Align and Stretch change while the image is hidden; alNone keeps the bounds that client
  // alignment left until FitImage sets the picture's size.
  Image->SetAlign(Stretch ? alClient : alNone);
  Image->SetStretch(Stretch);
  Image->Show();
  FitImage();
}
