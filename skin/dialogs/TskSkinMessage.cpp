/*
 * Builds and runs skinned message boxes. Each public variant packs its arguments into a TRequest
 * and a TRun and calls Execute. Execute builds the form with CreateMessageForm, applies help and
 * an optional position, shows it modally, and stores the show-again checkbox answer when it
 * returns. Building runs in a fixed order: label, wrap to width, bound to height with a scroll
 * box, image, client size, optional checkbox, clamp to the frame's width limits, then a centred
 * row of buttons. Two skin data links are kept: FSD skins the frame, and FCtrlFSD skins controls
 * and menus and supplies strings. Both are watched by free notifications and cleared in
 * Notification and the destructor.
 */
#include "skin/dialogs/TskSkinMessage.h"

#include <algorithm>

#include "platform/base/ScopeGuard.h"
#include "platform/gdi/TCanvas.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TCustomImageList.h"
#include "platform/ui/toolkit/TImage.h"
#include "platform/ui/toolkit/TScreen.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinStdLabel.h"
#include "skin/core/TskResourceStrData.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skDataSkinButtonControls.h"
#include "skin/dialogs/TskMessageForm.h"
#include "skin/dialogs/skDialogFrame.h"
#include "skin/form/TskSkinForm.h"

namespace {

constexpr int ButtonWidth = 70;
constexpr int DefaultButtonHeight = 25;
constexpr int ButtonGap = 10;
// The label's left edge, which leaves room for the image at ImageLeft.
constexpr int LabelLeft = 50;
constexpr int LabelTop = 15;
/// Space right of the label or the row, and below the label and around the row.
constexpr int Margin = 40;
// Client height added below the message for the button row.
constexpr int RowMargin = 50;
/// The row's distance from the bottom.
constexpr int RowBottom = 10;
constexpr int ImageLeft = 5;
/// The highest place of the system icon.
constexpr int IconTopMin = 10;
constexpr int IconSize = 32;
constexpr int CheckBoxHeight = 30;
// The least client width beyond the checkbox text.
constexpr int CheckBoxTextSpace = 60;
// Checkbox width beyond its measured text.
constexpr int CheckBoxWidthExtra = 55;
// Checkbox caption used when the skin's string table has no text for it.
constexpr const char* ShowAgainText = "Do not display this message again";
// Width of the message's scroll bar, also taken from the width the text may use.
constexpr int ScrollBarWidth = 19;

const TskMsgDialogKind* DialogKind(TMsgDlgType DlgType) {
  // Null when the type is not in MsgDialogKinds.
  for (const TskMsgDialogKind& Kind : MsgDialogKinds)
    if (Kind.Type == DlgType) return &Kind;
  return nullptr;
}

int CountButtons(TMsgDlgButtons Buttons) {
  // Only kinds listed in MsgButtonKinds count, so any other flag adds no width.
  return int(std::count_if(std::begin(MsgButtonKinds), std::end(MsgButtonKinds),
                           [Buttons](const TskMsgButtonKind& Kind) { return Buttons.Contains(Kind.Kind); }));
}

/// The default button by the rule: OK, else Yes, else Retry.
TMsgDlgBtn RuleDefault(TMsgDlgButtons Buttons) {
  if (Buttons.Contains(mbOK)) return mbOK;
  if (Buttons.Contains(mbYes)) return mbYes;
  // With neither OK nor Yes present, Retry is picked even if absent; then no button is made
  // default.
  return mbRetry;
}

/// The cancel button: Cancel, else No, else OK.
TMsgDlgBtn CancelKind(TMsgDlgButtons Buttons) {
  if (Buttons.Contains(mbCancel)) return mbCancel;
  if (Buttons.Contains(mbNo)) return mbNo;
  // Likewise OK is picked even if absent, and then no button is made cancel.
  return mbOK;
}

}  // namespace

TskSkinMessage::TskSkinMessage(TComponent* AOwner)
    : TComponent(AOwner), FDefaultFont(DialogDefaultFont()), FDefaultButtonFont(DialogDefaultFont()) {}

TskSkinMessage::~TskSkinMessage() {
  SetSkinData(nullptr);
  SetCtrlSkinData(nullptr);
}

void TskSkinMessage::SetSkinData(TskSkinData* Value) {
  // Notification from the old data is stopped only when FCtrlFSD does not also hold it, since that
  // link still needs it.
  if (FSD && FSD != Value && FSD != FCtrlFSD) FSD->RemoveFreeNotification(this);
  FSD = Value;
  if (FSD) FSD->FreeNotification(this);
}

void TskSkinMessage::SetCtrlSkinData(TskSkinData* Value) {
  // Mirrors SetSkinData: the notification stays while FSD holds the same data.
  if (FCtrlFSD && FCtrlFSD != Value && FCtrlFSD != FSD) FCtrlFSD->RemoveFreeNotification(this);
  FCtrlFSD = Value;
  if (FCtrlFSD) FCtrlFSD->FreeNotification(this);
}

void TskSkinMessage::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // A removed skin data clears whichever links point at it, possibly both.
  if (Operation != opRemove) return;
  if (AComponent == FSD) FSD = nullptr;
  if (AComponent == FCtrlFSD) FCtrlFSD = nullptr;
}

// ---- Message methods ----

int TskSkinMessage::MessageDlg2(const String& Msg, const String& ACaption, TMsgDlgType DlgType,
                                TMsgDlgButtons Buttons, int HelpCtx) {
  // The variants differ only in the fields they fill: caption, default button, position, help
  // file, images, and whether the checkbox is allowed.
  return Execute({ .Msg = Msg, .Caption = ACaption, .DlgType = DlgType, .Buttons = Buttons }, { .HelpCtx = HelpCtx });
}

int TskSkinMessage::MessageDlgHelp2(const String& Msg, const String& ACaption, TMsgDlgType DlgType,
                                    TMsgDlgButtons Buttons, int HelpCtx, const String& HelpFileName) {
  return Execute({ .Msg = Msg, .Caption = ACaption, .DlgType = DlgType, .Buttons = Buttons },
                 { .HelpCtx = HelpCtx, .HelpFile = HelpFileName });
}

int TskSkinMessage::MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  return Execute({ .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons }, { .HelpCtx = HelpCtx });
}

int TskSkinMessage::MessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                               TMsgDlgBtn DefaultButton) {
  return Execute({ .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons, .DefaultButton = DefaultButton },
                 { .HelpCtx = HelpCtx });
}

int TskSkinMessage::MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                  int X, int Y) {
  // The Pos variants also set AskShowPos, which lets OnSetShowPos move the box.
  return Execute({ .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons, .X = X, .Y = Y },
                 { .HelpCtx = HelpCtx, .AskShowPos = true });
}

int TskSkinMessage::MessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                  int X, int Y, TMsgDlgBtn DefaultButton) {
  return Execute(
    { .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons, .DefaultButton = DefaultButton, .X = X, .Y = Y },
    { .HelpCtx = HelpCtx, .AskShowPos = true });
}

int TskSkinMessage::MessageDlgHelp(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                   const String& HelpFileName) {
  return Execute({ .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons },
                 { .HelpCtx = HelpCtx, .HelpFile = HelpFileName });
}

int TskSkinMessage::WideMessageDlg(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  // The wide variants never show the show-again checkbox.
  return Execute({ .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons, .CheckBoxAllowed = false },
                 { .HelpCtx = HelpCtx });
}

int TskSkinMessage::WideMessageDlgPos(const String& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                                      int X, int Y) {
  // Unlike the other Pos variants, this one leaves AskShowPos unset, so OnSetShowPos is not
  // consulted.
  return Execute({ .Msg = Msg, .DlgType = DlgType, .Buttons = Buttons, .CheckBoxAllowed = false, .X = X, .Y = Y },
                 { .HelpCtx = HelpCtx });
}

int TskSkinMessage::CustomMessageDlg(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                     int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx) {
  // UseImages makes AddImage take the picture from the list instead of a system icon.
  return Execute({ .Msg = Msg, .Caption = ACaption, .UseImages = true, .Images = AImages, .ImageIndex = AImageIndex,
                   .Buttons = Buttons },
                 { .HelpCtx = HelpCtx });
}

int TskSkinMessage::CustomMessageDlg(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                     int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton) {
  return Execute({ .Msg = Msg, .Caption = ACaption, .UseImages = true, .Images = AImages, .ImageIndex = AImageIndex,
                   .Buttons = Buttons, .DefaultButton = DefaultButton },
                 { .HelpCtx = HelpCtx });
}

int TskSkinMessage::CustomMessageDlgPos(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                        int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y) {
  return Execute({ .Msg = Msg, .Caption = ACaption, .UseImages = true, .Images = AImages, .ImageIndex = AImageIndex,
                   .Buttons = Buttons, .X = X, .Y = Y },
                 { .HelpCtx = HelpCtx, .AskShowPos = true });
}

int TskSkinMessage::CustomMessageDlgPos(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                        int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y,
                                        TMsgDlgBtn DefaultButton) {
  return Execute({ .Msg = Msg, .Caption = ACaption, .UseImages = true, .Images = AImages, .ImageIndex = AImageIndex,
                   .Buttons = Buttons, .DefaultButton = DefaultButton, .X = X, .Y = Y },
                 { .HelpCtx = HelpCtx, .AskShowPos = true });
}

int TskSkinMessage::CustomMessageDlgHelp(const String& Msg, const String& ACaption, TCustomImageList* AImages,
                                         int AImageIndex, TMsgDlgButtons Buttons, int HelpCtx,
                                         const String& HelpFileName) {
  return Execute({ .Msg = Msg, .Caption = ACaption, .UseImages = true, .Images = AImages, .ImageIndex = AImageIndex,
                   .Buttons = Buttons },
                 { .HelpCtx = HelpCtx, .HelpFile = HelpFileName });
}

// ---- Running ----

int TskSkinMessage::Execute(const TRequest& Request, const TRun& Run) {
  std::unique_ptr<TskMessageForm> Form = CreateMessageForm(Request);
  // Runs on every exit, including an exception from ShowModal. Being declared after Form, it runs
  // while the form still exists. A checked box (do not show again) sets FShowAgainFlagValue false.
  ScopeGuard KeepAnswer([&] {
    if (Form->DisplayCheckBox) FShowAgainFlagValue = !Form->DisplayCheckBox->Checked();
  });
  Form->SetHelpContext(Run.HelpCtx);
  if (Run.HelpFile) Form->SetHelpFile(*Run.HelpFile);
  if (Run.AskShowPos && OnSetShowPos) {
    // A centred box reports where it is going to be, so the event can move it from there.
    if (Form->Position() == poScreenCenter) {
      // Example: a 1920-wide screen and a 400-wide form give Left 760.
      Form->SetBounds((Screen->Width() - Form->Width()) / 2, (Screen->Height() - Form->Height()) / 2, Form->Width(),
                      Form->Height());
      // poDesigned makes showing keep these bounds and any the event sets.
      Form->SetPosition(poDesigned);
    }
    int AX = Form->Left(), AY = Form->Top();
    // The handler gets the place by reference and may change it; the size is for reference.
    OnSetShowPos(AX, AY, Form->Width(), Form->Height());
    Form->SetLeft(AX);
    Form->SetTop(AY);
  }
  return Form->ShowModal();
}

// ---- Building ----

std::unique_ptr<TskMessageForm> TskSkinMessage::CreateMessageForm(const TRequest& Request) {
  // The requested X and Y go to the form's constructor.
  auto Form = std::make_unique<TskMessageForm>(Application, Request.X, Request.Y);
  TskSkinForm* Frame = Form->BSF;
  Frame->SetSkinData(FSD);
  Frame->SetMenusSkinData(FCtrlFSD);
  Frame->SetAlphaBlend(FAlphaBlend);
  Frame->SetAlphaBlendAnimation(FAlphaBlendAnimation);
  Frame->SetAlphaBlendValue(FAlphaBlendValue);

  const int BtnHeight = ButtonHeight();
  const int Count = CountButtons(Request.Buttons);
  // Example: 3 buttons give 3*70 + 2*10 = 230 pixels.
  const int RowWidth = Count == 0 ? 0 : Count * ButtonWidth + (Count - 1) * ButtonGap;

  // The caller's caption wins; otherwise the type's caption is used.
  Form->SetCaption(Request.Caption ? *Request.Caption : DialogCaption(Request.DlgType));

  auto* Label = new TskSkinStdLabel(Form.get());
  Form->Message = Label;
  Label->Font()->Assign(FDefaultFont.get());
  Label->SetDefaultFont(FDefaultFont.get());
  Label->SetUseSkinFont(FUseSkinFont);
  Label->SetSkinDataName(FMessageLabelSkinDataName);
  Label->SetSkinData(FCtrlFSD);
  Label->SetName("Message");
  Label->SetParent(Form.get());
  Label->SetAutoSize(true);
  Label->SetCaption(Request.Msg);
  Label->SetLeft(LabelLeft);
  Label->SetTop(LabelTop);
  // Frame max width less the form's non-client width, the right margin and the label's left: a 600
  // max and a 16 border give 600-16-40-50 = 494.
  const int Widest = Frame->GetMaxWidth() - (Form->Width() - Form->ClientWidth()) - Margin - LabelLeft;
  FitMessageToFrame(Form.get(), Widest);
  const bool CheckBox = FShowAgainFlag && Request.CheckBoxAllowed;
  // The room below the label is the button height plus RowMargin, and one Margin more when a
  // checkbox shows.
  const TRect Shown = BoundMessageToFrame(Form.get(), Widest, BtnHeight + RowMargin + (CheckBox ? Margin : 0));
  const int LabelRight = Shown.Right;

  AddImage(Form.get(), Request, Shown);

  Form->SetClientHeight(BtnHeight + Shown.Height() + RowMargin);
  // Example: a label right edge of 300 and a row of 230 give a client width of 340.
  Form->SetClientWidth(RowWidth < LabelRight ? LabelRight + Margin : RowWidth + Margin);

  if (CheckBox) AddCheckBox(Form.get(), BtnHeight);

  // The whole form width is clamped to the frame's limits.
  if (Frame->GetMaxWidth() < Form->Width())
    Form->SetWidth(Frame->GetMaxWidth());
  else if (Form->Width() < Frame->GetMinWidth())
    Form->SetWidth(Frame->GetMinWidth());

  // Buttons come last because they centre on the final client width.
  AddButtons(Form.get(), Request, BtnHeight, RowWidth);
  return Form;
}

int TskSkinMessage::ButtonHeight() const {
  // The skin's button image height is used; otherwise 25 with no control data, empty data, a name
  // not found or a record not of the button type.
  if (!FCtrlFSD || FCtrlFSD->Empty) return DefaultButtonHeight;
  const int Index = FCtrlFSD->GetControlIndex(FButtonSkinDataName);
  if (Index == -1) return DefaultButtonHeight;
  const auto* Record = dynamic_cast<const TskDataSkinButtonControl*>(FCtrlFSD->CtrlList[Index].get());
  return Record ? Record->SkinRect.Height() : DefaultButtonHeight;
}

String TskSkinMessage::ButtonCaption(const TskMsgButtonKind& Kind) const {
  const TskResourceStrData* Table = FCtrlFSD ? FCtrlFSD->ResourceStrData() : nullptr;
  if (!Table) return Kind.Caption;
  // With a string table, a kind without a resource name gets an empty caption, not its built-in
  // one.
  return *Kind.StrName ? Table->GetResStr(Kind.StrName) : String();
}

String TskSkinMessage::DialogCaption(TMsgDlgType DlgType) const {
  const TskMsgDialogKind* Kind = DialogKind(DlgType);
  // A type with no kind entry gets the application title.
  if (!Kind) return Application->Title();
  const TskResourceStrData* Table = FCtrlFSD ? FCtrlFSD->ResourceStrData() : nullptr;
  return Table ? Table->GetResStr(Kind->StrName) : String(Kind->Caption);
}

String TskSkinMessage::ShowAgainCaption() const {
  const TskResourceStrData* Table = FCtrlFSD ? FCtrlFSD->ResourceStrData() : nullptr;
  const String Text = Table ? Table->GetResStr("MSG_CAP_SHOWFLAG") : String();
  // The built-in text is used when there is no table or its entry is empty.
  return Text.empty() ? String(ShowAgainText) : Text;
}

void TskSkinMessage::FitMessageToFrame(TskMessageForm* Form, int Widest) {
  TskSkinStdLabel* Label = Form->Message;
  // Wraps only when the label is wider than Widest and Widest is positive. AutoSize goes off so
  // the width can be fixed, then back on so the height follows the wrapped lines.
  if (Label->Width() <= Widest || Widest <= 0) return;
  Label->SetAutoSize(false);
  Label->SetWordWrap(true);
  Label->SetWidth(Widest);
  Label->SetAutoSize(true);
}

TRect TskSkinMessage::BoundMessageToFrame(TskMessageForm* Form, int Widest, int Below) {
  TskSkinStdLabel* Label = Form->Message;
  // The label keeps its own bounds if it fits under the frame's max height, less the non-client
  // height and Below. Otherwise it moves into a scroll box Tallest high, with a bar to its right.
  const int Tallest = Form->BSF->GetMaxHeight() - (Form->Height() - Form->ClientHeight()) - Below;
  if (Label->Height() <= Tallest || Tallest <= 0) return Label->BoundsRect();
  // The bar takes its width from the text's, which wraps again where the two would be too wide.
  FitMessageToFrame(Form, Widest - ScrollBarWidth);
  auto* Bar = new TskSkinScrollBar(Form);
  Form->MessageScrollBar = Bar;
  Bar->SetName("MessageScrollBar");
  Bar->SetKind(sbVertical);
  Bar->SetSkinDataName("vscrollbar");
  Bar->SetSkinData(FCtrlFSD);
  Bar->SetParent(Form);
  // The bar sits against the label's right edge, after the narrower wrap.
  Bar->SetBounds(LabelLeft + Label->Width(), LabelTop, ScrollBarWidth, Tallest);
  auto* Scroll = new TskSkinScrollBox(Form);
  Form->MessageScroll = Scroll;
  Scroll->SetName("MessageScroll");
  Scroll->SetBorderStyle(TskSkinBorderStyle::bvNone);
  Scroll->SetSkinData(FCtrlFSD);
  Scroll->SetParent(Form);
  Scroll->SetBounds(LabelLeft, LabelTop, Label->Width(), Tallest);
  // The label moves into the scroll box, at its origin.
  Label->SetParent(Scroll);
  Label->SetLeft(0);
  Label->SetTop(0);
  Scroll->SetVScrollBar(Bar);
  // The width includes the bar, so the client width leaves room for it.
  return Bounds(LabelLeft, LabelTop, Label->Width() + ScrollBarWidth, Tallest);
}

void TskSkinMessage::AddImage(TskMessageForm* Form, const TRequest& Request, const TRect& Message) {
  // The image is centred on the message's middle; only the system icon is held at least IconTopMin
  // from the top.
  const int Middle = Message.Top + Message.Height() / 2;
  if (!Request.UseImages) {
    const TskMsgDialogKind* Kind = DialogKind(Request.DlgType);
    auto* Image = new TImage(Form);
    Image->SetName("Image");
    Image->SetParent(Form);
    Image->Picture()->Icon()->SetHandle(LoadIconW(0, Kind ? Kind->IconName : 0));
    Image->SetBounds(ImageLeft, std::max(IconTopMin, Middle - IconSize / 2), IconSize, IconSize);
    return;
  }
  TCustomImageList* Images = Request.Images;
  // No list, or an index outside 0 to Count-1, adds no image.
  if (!Images || Request.ImageIndex < 0 || Request.ImageIndex > Images->Count() - 1) return;
  auto* Image = new TImage(Form);
  Image->SetName("Image");
  Image->SetParent(Form);
  Image->SetTransparent(true);
  Image->SetBounds(ImageLeft, Middle - IconSize / 2, Images->Width(), Images->Height());
  Images->GetIcon(Request.ImageIndex, Image->Picture()->Icon());
}

void TskSkinMessage::AddCheckBox(TskMessageForm* Form, int BtnHeight) {
  // One Margin more of client height, then the box sits just above the button row.
  Form->SetClientHeight(Form->ClientHeight() + Margin);
  auto* Box = new TskSkinCheckRadioBox(Form);
  Form->DisplayCheckBox = Box;
  Box->SetName("checkbox");
  Box->SetDefaultHeight(CheckBoxHeight);
  // Checked means do not show again, so it starts as the inverse of FShowAgainFlagValue.
  Box->SetChecked(!FShowAgainFlagValue);
  Box->SetParent(Form);
  Box->SetDefaultFont(FDefaultFont.get());
  Box->SetUseSkinFont(FUseSkinFont);
  Box->SetSkinData(FCtrlFSD);
  const int Top = Form->ClientHeight() - BtnHeight - RowMargin;
  Box->SetCaption(ShowAgainCaption());

  TFont* Measure = Form->Canvas()->Font();
  // The text is measured with the skin's font when the box found skin data (FIndex not -1) and
  // skin fonts are on; otherwise with the default font.
  if (Box->FIndex != -1 && FUseSkinFont) {
    Measure->SetName(Box->FontName);
    Measure->SetHeight(Box->FontHeight);
  } else {
    Measure->Assign(FDefaultFont.get());
  }
  const int TextWidth = Form->Canvas()->TextWidth(Box->Caption());
  // Example: 200-pixel text makes the client at least 260 wide and the box 255.
  if (Form->ClientWidth() < TextWidth + CheckBoxTextSpace) Form->SetClientWidth(TextWidth + CheckBoxTextSpace);
  Box->SetBounds(ImageLeft, Top, TextWidth + CheckBoxWidthExtra, Box->DefaultHeight());
}

void TskSkinMessage::AddButtons(TskMessageForm* Form, const TRequest& Request, int BtnHeight, int RowWidth) {
  // A default the caller named wins over the rule.
  const TMsgDlgBtn DefaultKind = Request.DefaultButton.value_or(RuleDefault(Request.Buttons));
  const TMsgDlgBtn Cancel = CancelKind(Request.Buttons);
  // Buttons go left to right in MsgButtonKinds order, centred: a client width of 340 and a row of
  // 230 start at 55, then 135 and 215.
  int Left = (Form->ClientWidth() - RowWidth) / 2;
  for (const TskMsgButtonKind& Kind : MsgButtonKinds) {
    if (!Request.Buttons.Contains(Kind.Kind)) continue;
    auto* Button = new TskSkinButton(Form);
    Button->SetParent(Form);
    Button->SetName(Kind.Name);
    Button->SetCanFocused(true);
    Button->SetCaption(ButtonCaption(Kind));
    Button->SetModalResult(Kind.Result);
    if (Kind.Kind == DefaultKind) {
      Button->SetDefault(true);
      // Only a default the caller named takes the focus; otherwise the first button holds it and answers Enter.
      if (Request.DefaultButton) Form->SetActiveControl(Button);
    }
    if (Kind.Kind == Cancel) Button->SetCancel(true);
    Button->SetDefaultHeight(BtnHeight);
    // The row's bottom sits RowBottom above the client bottom.
    Button->SetBounds(Left, Form->ClientHeight() - BtnHeight - RowBottom, ButtonWidth, BtnHeight);
    Button->SetDefaultFont(FDefaultButtonFont.get());
    Button->SetUseSkinFont(FUseSkinFont);
    Left += ButtonWidth + ButtonGap;
    // The help button also gets a click handler that calls the form's help.
    if (Kind.Kind == mbHelp) Button->OnClick = [Form](TObject* Sender) { Form->HelpButtonClick(Sender); };
    Button->SetSkinDataName(FButtonSkinDataName);
    Button->SetSkinData(FCtrlFSD);
  }
}
