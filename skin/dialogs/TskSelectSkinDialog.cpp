/*
 * Wraps the select-skin form as a component. Execute builds one of the form's two variants, and
 * ShowDialog skins the form's frame, buttons and list with this component's skin models and shows
 * it modally. After OK, Execute reads the answer back from the form. The two skin models and the
 * skin list are held through FBorrowed: the setters record them, and Notification drops any of
 * them whose component is being removed. FDlgFrm points at the form only while ShowDialog runs.
 */
#include "skin/dialogs/TskSelectSkinDialog.h"

#include "platform/base/ScopeGuard.h"
#include "platform/ui/toolkit/TApplication.h"
#include "skin/boxctrls/TskSkinListBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/core/TskCompressedSkinList.h"
#include "skin/core/TskSkinData.h"
#include "skin/dialogs/TskSelectSkinDlgForm.h"
#include "skin/dialogs/skDialogFrame.h"
#include "skin/form/TskSkinForm.h"

namespace {

constexpr int DialogClientWidth = 420;
constexpr int DialogClientHeight = 240;

}  // namespace

TskSelectSkinDialog::TskSelectSkinDialog(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(DialogDefaultFont()), FBorrowed(this, FSD, FSkinList, FCtrlFSD) {}

// Clearing the three references through their setters lets FBorrowed let go of each of them before
// the component goes.
TskSelectSkinDialog::~TskSelectSkinDialog() {
  SetSkinData(nullptr);
  SetCtrlSkinData(nullptr);
  SetSkinList(nullptr);
}

// Without a skin list no form is built and the answer is false. On Cancel FSelectedSkinIndex stays
// -1; on OK it takes the preview model's skin index, which is the last skin that loaded.
bool TskSelectSkinDialog::Execute(int SkinIndex) {
  if (!FSkinList) return false;
  auto Form = TskSelectSkinDlgForm::CreateEx2(Application, FSkinList, SkinIndex, FCtrlFSD);
  FSelectedSkin = nullptr;
  FSelectedSkinIndex = -1;
  if (!ShowDialog(*Form)) return false;
  FSelectedSkinIndex = Form->PreviewSkinData->SkinIndex();
  return true;
}

// The stored skins offered are those owned by this component's Owner. On OK FSelectedSkin is the
// stored skin under preview; FSelectedSkinIndex is left as it was.
bool TskSelectSkinDialog::Execute(TskCompressedStoredSkin* DefaultCompressedSkin) {
  auto Form = TskSelectSkinDlgForm::CreateEx(Application, Owner(), DefaultCompressedSkin, FCtrlFSD);
  FSelectedSkin = nullptr;
  if (!ShowDialog(*Form)) return false;
  FSelectedSkin = Form->GetSelectedSkin();
  return true;
}

void TskSelectSkinDialog::SetSkinData(TskSkinData* Value) { FBorrowed.Set(FSD, Value); }

void TskSelectSkinDialog::SetCtrlSkinData(TskSkinData* Value) { FBorrowed.Set(FCtrlFSD, Value); }

void TskSelectSkinDialog::SetSkinList(TskCompressedSkinList* Value) { FBorrowed.Set(FSkinList, Value); }

void TskSelectSkinDialog::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation == opRemove) FBorrowed.Forget(AComponent);
}

bool TskSelectSkinDialog::ShowDialog(TskSelectSkinDlgForm& Form) {
  FDlgFrm = &Form;
  // The guard resets FDlgFrm on every way out, including an exception thrown by ShowModal.
  ScopeGuard Forget([this] { FDlgFrm = nullptr; });
  TskSkinForm* Frame = Form.BSF;
  SetUpDialogFrame(Form, *Frame, FTitle,
                   { .SkinData = FSD, .MenusSkinData = FCtrlFSD, .AlphaBlend = FAlphaBlend,
                     .AlphaBlendAnimation = FAlphaBlendAnimation, .AlphaBlendValue = FAlphaBlendValue });
  for (TskSkinButton* Button : { Form.OpenButton, Form.CancelButton }) {
    Button->SetDefaultFont(FDefaultFont.get());
    Button->SetSkinData(FCtrlFSD);
  }
  Form.SkinsListBox->SetDefaultFont(FDefaultFont.get());
  Form.SkinsListBox->SetSkinData(FCtrlFSD);
  SetDialogClientSize(Form, *Frame, { DialogClientWidth, DialogClientHeight });
  // The start skin's error box comes only now, after the frame has its skin, and before the dialog
  // itself appears.
  Form.TellStartFailure();
  return Form.ShowModal() == mrOk;
}
