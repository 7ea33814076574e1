/*
 * Turns the open dialog into a picture dialog: CreateForm builds a TskOpenPictureDlgForm, and
 * Prepare runs the base setup first and then adjusts the picture parts. The title, filter and
 * blend value are set in the constructor, and a first run is 550 wide. KeepLayout adds the stretch
 * state and the image panel width to what the base keeps, and the next run restores them.
 */
#include "skin/dialogs/TskSkinOpenPictureDialog.h"

#include "platform/gdi/TPicture.h"
#include "platform/ui/toolkit/TApplication.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinPanel.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinSpeedButton.h"
#include "skin/controls/TskSkinSplitter.h"
#include "skin/dialogs/TskOpenPictureDlgForm.h"

namespace {

constexpr int DefaultClientWidth = 550;

}  // namespace

// The blend value 200 replaces the base default of 225.
TskSkinOpenPictureDialog::TskSkinOpenPictureDialog(TComponent* AOwner) : TskSkinOpenDialog(AOwner) {
  SetTitle("Open picture");
  SetFilter(GraphicFilter());
  SetAlphaBlendValue(200);
}

std::unique_ptr<TskOpenDlgForm> TskSkinOpenPictureDialog::CreateForm() {
  return TskOpenPictureDlgForm::CreateEx(Application, FSaveMode, CtrlSkinData(), ToolButtonsTransparent(),
                                         ToolBarImageList());
}

void TskSkinOpenPictureDialog::Prepare(TskOpenDlgForm& AForm) {
  auto& Form = static_cast<TskOpenPictureDlgForm&>(AForm);
  // The open dialog fills in its own first size only below 1.
  if (DialogWidth() < 1) SetDialogWidth(DefaultClientWidth);
  TskSkinOpenDialog::Prepare(Form);
  // The base put these on the form; they are cleared so the picture form completes no extension
  // and fires no folder change.
  Form.DefaultExt.clear();
  Form.OnFolderChange = nullptr;

  Form.ImagePanel->SetWidth(ImagePanelWidth);
  for (TskSkinControl* Control : std::initializer_list<TskSkinControl*> {
         Form.ImagePanel, Form.ScrollBox, Form.SBVScrollBar, Form.SBHScrollBar })
    Control->SetSkinData(CtrlSkinData());
  Form.Splitter->SetSkinData(CtrlSkinData());
  Form.StretchButton->SetSkinData(CtrlSkinData());
  // Copies the record name the base gave the back button, "resizetoolbutton" when the skin has
  // one.
  Form.StretchButton->SetSkinDataName(Form.BackToolButton->SkinDataName());

  Form.StretchButton->SetDown(FStretchPicture || DialogStretch);
  // The click handler is called directly so the picture view matches the button state set just
  // before.
  Form.StretchButtonClick(Form.StretchButton);
  Form.ShowPicture(FileName());
}

void TskSkinOpenPictureDialog::KeepLayout(TskOpenDlgForm& AForm) {
  TskSkinOpenDialog::KeepLayout(AForm);
  auto& Form = static_cast<TskOpenPictureDlgForm&>(AForm);
  DialogStretch = Form.StretchButton->Down();
  ImagePanelWidth = Form.ImagePanel->Width();
}
