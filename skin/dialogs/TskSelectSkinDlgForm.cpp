/*
 * Builds the select-skin form. The constructor makes the controls; CreateEx and CreateEx2 then
 * fill the list, select and try the start skin, and finish with FinishBuilding. A click on the
 * list goes through SLBOnChange to PreviewItem, which loads the skin by LoadPreview. When loading
 * fails, PreviewItem puts both the preview and the list back to FShownIndex. A failure at the
 * start waits in FStartFailure until TellStartFailure; later failures are shown at once by
 * TellFailure.
 */
#include "skin/dialogs/TskSelectSkinDlgForm.h"

#include <algorithm>
#include <utility>

#include "platform/base/SysUtils.h"
#include "skin/boxctrls/TskListBox.h"
#include "skin/boxctrls/TskSkinListBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/core/TskCompressedSkinList.h"
#include "skin/core/TskCompressedStoredSkin.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skzlibcompress.h"
#include "skin/dialogs/TskSkinMessage.h"
#include "skin/dialogs/skDialogText.h"
#include "skin/form/TskSkinForm.h"

namespace {

// Left, top, right, bottom, so the list is 180 - 10 = 170 pixels wide and 170 high.
constexpr TRect ListBounds { 10, 10, 180, 180 };
constexpr TPoint PreviewPlace { 190, 10 };
constexpr TSize PreviewSize { 220, 170 };
constexpr TPoint SampleButtonPlace { 20, 20 };
constexpr int SampleButtonWidth = 100;
constexpr int ButtonTop = 200;
constexpr int OpenButtonLeft = 260;
constexpr int CancelButtonLeft = 340;
constexpr int ButtonWidth = 70;
constexpr int ButtonHeight = 25;

}  // namespace

// Without a controls' skin model FStrings is null, and every caption falls back to the built-in
// text.
TskSelectSkinDlgForm::TskSelectSkinDlgForm(TComponent* AOwner, TskSkinData* ACtrlSkinData)
    : TForm(AOwner), FCtrlSD(ACtrlSkinData), FStrings(ACtrlSkinData ? ACtrlSkinData->ResourceStrData() : nullptr) {
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  BSF = new TskSkinForm(this);

  // The preview is a disabled child form, so it takes no input. It starts at (0, 0) and is moved
  // to PreviewPlace in FinishBuilding.
  PreviewForm = new TForm(this);
  PreviewForm->SetParent(this);
  PreviewForm->SetCaption(Text("MSG_PREVIEWSKIN", "Preview"));
  PreviewForm->SetEnabled(false);
  PreviewForm->SetBounds(0, 0, PreviewSize.cx, PreviewSize.cy);

  PreviewSkinData = new TskSkinData(this);
  if (FStrings) PreviewSkinData->SetResourceStrData(FStrings);

  PreviewButton = new TskSkinButton(this);
  PreviewButton->SetParent(PreviewForm);
  PreviewButton->SetCaption(Text("MSG_PREVIEWBUTTON", "Button"));
  PreviewButton->SetBounds(SampleButtonPlace.X, SampleButtonPlace.Y, SampleButtonWidth, PreviewButton->Height());
  PreviewButton->SetSkinData(PreviewSkinData);

  PreviewBSF = new TskSkinForm(PreviewForm);
  PreviewBSF->SetSkinData(PreviewSkinData);
  PreviewBSF->PreviewMode = true;

  auto AddButton = [this](const String& Caption, int Left, TModalResult Result) {
    auto* Button = new TskSkinButton(this);
    Button->SetCaption(Caption);
    Button->SetCanFocused(true);
    Button->SetBounds(Left, ButtonTop, ButtonWidth, ButtonHeight);
    Button->SetDefaultHeight(ButtonHeight);
    Button->SetParent(this);
    Button->SetModalResult(Result);
    return Button;
  };
  OpenButton = AddButton(Text("MSG_BTN_OK", "OK"), OpenButtonLeft, mrOk);
  OpenButton->SetDefault(true);
  CancelButton = AddButton(Text("MSG_BTN_CANCEL", "Cancel"), CancelButtonLeft, mrCancel);
  CancelButton->SetCancel(true);

  SkinsListBox = new TskSkinListBox(this);
  SkinsListBox->SetParent(this);
  SkinsListBox->SetBounds(ListBounds.Left, ListBounds.Top, ListBounds.Width(), ListBounds.Height());
  SkinsListBox->OnListBoxClick = [this](TObject* Sender) { SLBOnChange(Sender); };
  SkinsListBox->OnListBoxDblClick = [this](TObject* Sender) { SLBOnDblClick(Sender); };
}

std::unique_ptr<TskSelectSkinDlgForm> TskSelectSkinDlgForm::CreateEx(TComponent* AOwner, TComponent* AForm,
                                                                     TskCompressedStoredSkin* ADefaultSkin,
                                                                     TskSkinData* ACtrlSkinData) {
  std::unique_ptr<TskSelectSkinDlgForm> Form(new TskSelectSkinDlgForm(AOwner, ACtrlSkinData));
  // The AForm test in the loop condition makes a null AForm give an empty list. Skins are taken in
  // component order, shown by their description or else their name, so SkinList and the list items
  // share indices.
  for (int I = 0; AForm && I < AForm->ComponentCount(); ++I)
    if (auto* Skin = dynamic_cast<TskCompressedStoredSkin*>(AForm->Components(I))) {
      Form->SkinList.push_back(Skin);
      Form->SkinsListBox->Items()->Add(Skin->Description().empty() ? Skin->Name() : Skin->Description());
    }
  // Example: with three skins and ADefaultSkin the second, Index is 1. When ADefaultSkin is not
  // among them (or is null), Index is 0; with no skins it is -1 and nothing is loaded.
  const auto Default = std::find(Form->SkinList.begin(), Form->SkinList.end(), ADefaultSkin);
  const int Index = Form->SkinList.empty() ? -1
                    : Default == Form->SkinList.end() ? 0
                                                      : int(Default - Form->SkinList.begin());
  Form->SkinsListBox->SetItemIndex(Index);
  // The failure text is kept rather than shown, since the dialog's frame has no skin yet.
  if (Index >= 0) Form->FStartFailure = Form->PreviewItem(Index);
  Form->FinishBuilding();
  return Form;
}

std::unique_ptr<TskSelectSkinDlgForm> TskSelectSkinDlgForm::CreateEx2(TComponent* AOwner,
                                                                      TskCompressedSkinList* ASkinList,
                                                                      int ASkinIndex, TskSkinData* ACtrlSkinData) {
  std::unique_ptr<TskSelectSkinDlgForm> Form(new TskSelectSkinDlgForm(AOwner, ACtrlSkinData));
  Form->FCSkinList = ASkinList;
  Form->FCSkinIndex = ASkinIndex;
  TskSkinListItems* Skins = ASkinList->Skins();
  for (int I = 0; I < Skins->Count(); ++I) {
    const TskSkinListItem* Item = Skins->Items(I);
    Form->SkinsListBox->Items()->Add(Item->Description().empty() ? Item->Name() : Item->Description());
  }
  Form->SkinsListBox->SetItemIndex(ASkinIndex);
  // Unlike CreateEx, this tries the start index even when it lies outside the list; the model is
  // then just given that index.
  Form->FStartFailure = Form->PreviewItem(ASkinIndex);
  Form->FinishBuilding();
  return Form;
}

TskCompressedStoredSkin* TskSelectSkinDlgForm::GetSelectedSkin() const {
  return PreviewSkinData->CompressedStoredSkin();
}

String TskSelectSkinDlgForm::Text(const char* Name, const char* Builtin) const { return DialogText(FStrings, Name, Builtin); }

void TskSelectSkinDlgForm::FinishBuilding() {
  PreviewForm->SetLeft(PreviewPlace.X);
  PreviewForm->SetTop(PreviewPlace.Y);
  PreviewForm->Show();
  SetActiveControl(SkinsListBox->ListBox);
}

// A click on the item already shown does nothing. In the stored-skin variant an index outside
// SkinList (such as -1 with nothing selected) is ignored, because LoadPreview would index the
// vector with it. The list variant passes any index on to the model.
void TskSelectSkinDlgForm::SLBOnChange(TObject*) {
  const int Index = SkinsListBox->ItemIndex();
  if (Index == FShownIndex) return;
  if (!FCSkinList && (Index < 0 || Index >= int(SkinList.size()))) return;
  if (const String Failure = PreviewItem(Index); !Failure.empty()) TellFailure(Failure);
}

// Example: item 2 fails while item 0 is shown. The text is built, the preview reloads item 0, the
// list selects 0 again, and the text is answered. If the start skin fails, FShownIndex is still
// -1, so the preview gets no skin and the list no selection.
String TskSelectSkinDlgForm::PreviewItem(int Index) {
  String Cause;
  try {
    LoadPreview(Index);
    // An index outside the list loads nothing and stays as the answer, as the start index does.
    FShownIndex = Index;
    return {};
  } catch (const EDecompressionError&) {
    Cause = "its data is damaged or cut short";
  } catch (const Exception& E) {
    Cause = E.Message;
    // The sentence below ends it.
    if (Cause.ends_with('.')) Cause.pop_back();
  }
  // The item's name is read here, before the list's selection is moved back.
  const String Failure = Format("The skin \"%s\" cannot be loaded: %s.", SkinsListBox->Items()->Strings(Index), Cause);
  LoadPreview(FShownIndex);
  SkinsListBox->SetItemIndex(FShownIndex);
  return Failure;
}

void TskSelectSkinDlgForm::LoadPreview(int Index) {
  if (!FCSkinList) {
    PreviewSkinData->SetCompressedStoredSkin(Index < 0 ? nullptr : SkinList[size_t(Index)]);
    return;
  }
  // Without its list the model only stores the index; attaching the list then loads the skin at it, if any.
  PreviewSkinData->SetSkinList(nullptr);
  PreviewSkinData->SetSkinIndex(Index);
  PreviewSkinData->SetSkinList(FCSkinList);
}

void TskSelectSkinDlgForm::TellFailure(const String& Failure) {
  // The box has no owner. It takes the dialog frame's skin and the controls' skin, so it looks
  // like the dialog.
  TskSkinMessage Box(nullptr);
  Box.SetSkinData(BSF->SkinData());
  Box.SetCtrlSkinData(FCtrlSD);
  Box.MessageDlg(Failure, mtError, { mbOK }, 0);
}

void TskSelectSkinDlgForm::TellStartFailure() {
  // std::exchange empties FStartFailure before the box is shown, so a later call shows nothing.
  if (!FStartFailure.empty()) TellFailure(std::exchange(FStartFailure, {}));
}

// Setting the modal result to mrOk ends ShowModal the same way the OK button does.
void TskSelectSkinDlgForm::SLBOnDblClick(TObject*) { SetModalResult(mrOk); }
