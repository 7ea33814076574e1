/*
 * Builds and runs a modal message box from window-system style flags. ShowPlainMessageBox creates
 * a TBoxForm, shows it modally and returns the form's modal result. The form's constructor reads
 * the flags in a set order: the icon field first, because the icon decides where the text starts;
 * then the wrapped label, whose height decides whether it moves into a scrolling TBoxTextView;
 * then the buttons, laid out below whichever is lower. Each TBoxButton writes its answer into the
 * form's modal result when pressed. The form turns the close box into the Esc answer and passes
 * wheel messages to the text view.
 */
#include "platform/ui/toolkit/PlainMessageBox.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Text.h"
#include "platform/ui/toolkit/ShortCuts.h"
#include "platform/ui/toolkit/TCustomControl.h"
#include "platform/ui/toolkit/TCustomForm.h"
#include "platform/ui/toolkit/TGraphicControl.h"
#include "platform/ui/toolkit/TLabel.h"
#include "platform/ui/toolkit/TScreen.h"
#include "platform/ui/toolkit/ViewScrolling.h"
#include "platform/ui/winsys/ScreenMetrics.h"
#include "platform/ui/winsys/Ui.h"
#include "platform/ui/winsys/VirtualKeys.h"

namespace {

// Layout in client pixels: Margin surrounds the content and separates the icon, the text and the
// button row.
constexpr int Margin = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int ButtonGap = 6;
constexpr int MaxTextWidth = 400;
constexpr int IconSize = 32;

// True only when Shift, Ctrl and Alt are all up in the key data, so Enter or Esc held with a
// modifier presses no button.
bool NoModifiers(LPARAM KeyData) {
  const TShiftState Shift = KeyDataToShiftState(KeyData);
  return !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
}

/// A button of the box: its component name, its caption and the answer it gives.
struct ButtonSpec {
  const char* Name;
  // The caption may mark its accelerator with '&'; CM_DIALOGCHAR matches typed characters against
  // it.
  const char* Caption;
  int Result;
};

/// A push button of the box. Enter presses the focused button, or the default one while the focus is on
/// no button; Esc presses the cancel button; its accelerator presses it too.
class TBoxButton : public TCustomControl {
public:
  // FActive starts as ADefault, so the default button draws its dark frame before any focus change
  // arrives.
  TBoxButton(TComponent* AOwner, const ButtonSpec& ASpec, bool ADefault, bool ACancel)
      : TCustomControl(AOwner), FResult(ASpec.Result), FDefault(ADefault), FCancel(ACancel), FActive(ADefault) {
    SetName(ASpec.Name);
    SetCaption(ASpec.Caption);
    SetTabStop(true);
    SetColor(clBtnFace);
  }

protected:
  // The answer lands in the parent form's modal result, which ShowModal then returns to
  // ShowPlainMessageBox.
  void Click() override {
    if (TCustomForm* Form = GetParentForm(this)) Form->SetModalResult(FResult);
  }

  // A left press takes the focus, so the focus rectangle and the active frame follow the mouse,
  // and FPressed draws the edge sunken until the release; the base class still gets the press.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    if (Button == mbLeft) {
      if (CanFocus()) SetFocus();
      FPressed = true;
      Invalidate();
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }

  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    if (Button == mbLeft) {
      FPressed = false;
      Invalidate();
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
  }

  // Space presses the button on release, after the base class has handled the key.
  void KeyUp(Word& Key, TShiftState Shift) override {
    TCustomControl::KeyUp(Key, Shift);
    if (Key == VK_SPACE) Click();
  }

  // An active button gets a one-pixel window-frame border and its edge is drawn one pixel further
  // in; the focus rectangle sits 3 pixels inside that edge.
  void Paint() override {
    TCanvas* C = Canvas();
    TRect R = ClientRect();
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(R);
    if (FActive) {
      C->Brush()->SetColor(clWindowFrame);
      C->FrameRect(R);
      R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    }
    DrawEdge(C->Handle(), R, FPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    C->Font()->Assign(Font());
    C->Brush()->SetStyle(bsClear);
    TRect Text = R;
    const String Label = Caption();
    DrawText(C->Handle(), Label, Text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (Focused()) C->DrawFocusRect(Rect(R.Left + 3, R.Top + 3, R.Right - 3, R.Bottom - 3));
  }

  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
    // Enter presses only the active button and Esc only the cancel button; Result 1 marks the key
    // as taken, and these messages never reach the base class.
    case CM_DIALOGKEY:
      if (((Message.WParam == VK_RETURN && FActive) || (Message.WParam == VK_ESCAPE && FCancel)) &&
          NoModifiers(Message.LParam) && CanFocus()) {
        Click();
        Message.Result = 1;
      }
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(char32_t(Message.WParam), Caption()) && CanFocus()) {
        Click();
        Message.Result = 1;
      }
      return;
    case CM_FOCUSCHANGED: {
      // LParam carries the newly focused control. A button is active while it has the focus, or
      // while it is the default and the focus is not on a box button. Example: with Yes as
      // default, focusing No makes No active and Yes inactive; moving the focus to the text view
      // makes Yes active again.
      auto* Focus = reinterpret_cast<TControl*>(Message.LParam);
      FActive = Focus == this || (FDefault && !dynamic_cast<TBoxButton*>(Focus));
      Invalidate();
      return;
    }
    // Tells the dialog manager this is a push button, and whether it currently acts as the default
    // one.
    case WM_GETDLGCODE: Message.Result = DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON); return;
    case CM_ENTER:
    // Repaints so the focus rectangle follows the focus; unlike the cases above, these messages
    // still go on to the base class.
    case CM_EXIT: Invalidate(); break;
    }
    TCustomControl::Dispatch(Message);
  }

private:
  // The answer given to the form; FDefault and FCancel are fixed at construction, FActive changes
  // with the focus.
  int FResult;
  bool FDefault;
  bool FCancel;
  bool FActive;
  bool FPressed { false };
};

/// The standard icon the flags ask for, 0 for none.
uintptr_t IconNameOf(UINT Flags) {
  // Bits 4 to 7 hold the icon; the aliases such as MB_ICONSTOP share their values, so they map to
  // the same icon. Any other value in the field, including none, gives 0.
  switch (Flags & 0xF0) {
  case MB_ICONHAND: return IDI_HAND;
  case MB_ICONQUESTION: return IDI_QUESTION;
  case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
  case MB_ICONASTERISK: return IDI_ASTERISK;
  default: return 0;
  }
}

/// The box's standard icon, drawn at its standard size.
class TBoxIcon : public TGraphicControl {
public:
  TBoxIcon(TComponent* AOwner, HICON AIcon) : TGraphicControl(AOwner), FIcon(AIcon) { SetName("Icon"); }

protected:
  void Paint() override { DrawIconEx(Canvas()->Handle(), 0, 0, FIcon, IconSize, IconSize, 0, nullptr, DI_NORMAL); }

private:
  HICON FIcon;
};

/// The text where it is taller than the work area lets the box grow: the label in a view of the height that
/// fits, with a vertical bar; the wheel and the bar's requests scroll it a line at a time.
class TBoxTextView : public TCustomControl {
public:
  TBoxTextView(TComponent* AOwner, TLabel* AText) : TCustomControl(AOwner), FText(AText) {
    SetName("MessageScroll");
    SetColor(clBtnFace);
  }

protected:
  // WS_VSCROLL gives the window its vertical bar.
  void CreateParams(TCreateParams& Params) override {
    TCustomControl::CreateParams(Params);
    Params.Style |= WS_VSCROLL;
  }
  void CreateWnd() override {
    TCustomControl::CreateWnd();
    // Publishes the bar's range and position once a handle exists, since ScrollTo skips that while
    // none does.
    ScrollTo(FPos);
  }
  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
    case WM_VSCROLL: {
      SCROLLINFO Info;
      Info.fMask = SIF_ALL;
      // The bar's current state and a line step of LineHeight are handed to
      // RequestedScrollPosition; when it returns no position, nothing moves.
      GetScrollInfo(FHandle, SB_VERT, &Info);
      if (const std::optional<int> To = RequestedScrollPosition(FHandle, SB_VERT, Message.WParam, Info, FPos, LineHeight()))
        ScrollTo(*To);
      return;
    }
    case WM_MOUSEWHEEL:
      // The high word is the signed wheel delta, and turning the wheel away scrolls up. Example: a
      // delta of 120 gives -1 * 3 = -3 lines. Integer division turns a delta below WHEEL_DELTA,
      // such as 60, into no movement.
      Scroll(-int(int16_t(HIWORD(Message.WParam))) / WHEEL_DELTA * WheelLines);
      return;
    }
    TCustomControl::Dispatch(Message);
  }

private:
  static constexpr int WheelLines = 3;

  void Scroll(int Lines) { ScrollTo(FPos + Lines * LineHeight()); }
  int LineHeight() const {
    FText->Canvas()->Font()->Assign(FText->Font());
    // A line is the height of "Ag" in the label's font, at least 1 so that each scroll step moves.
    return std::max(1, FText->Canvas()->TextHeight("Ag"));
  }
  void ScrollTo(int Pos) {
    // The position stays within 0 to label height minus view height, and is 0 when the label fits.
    // Example: a 900-pixel label in a 600-pixel view scrolls from 0 to 300. The label is moved up
    // by the position.
    FPos = std::clamp(Pos, 0, std::max(0, FText->Height() - ClientHeight()));
    FText->SetTop(-FPos);
    // The range covers the whole label, and the page is the visible height.
    if (HandleAllocated()) PublishScrollState(FHandle, SB_VERT, 0, FText->Height() - 1, ClientHeight(), FPos);
  }

  TLabel* FText;
  int FPos { 0 };
};

// Bits 0 to 3 pick the buttons, and any value not listed, MB_OK included, gives OK alone. Every
// button except OK and Cancel has an accelerator.
std::vector<ButtonSpec> ButtonsOf(UINT Flags) {
  switch (Flags & 0xF) {
  case MB_OKCANCEL: return { { "OK", "OK", IDOK }, { "Cancel", "Cancel", IDCANCEL } };
  case MB_ABORTRETRYIGNORE:
    return { { "Abort", "&Abort", IDABORT }, { "Retry", "&Retry", IDRETRY }, { "Ignore", "&Ignore", IDIGNORE } };
  case MB_YESNOCANCEL: return { { "Yes", "&Yes", IDYES }, { "No", "&No", IDNO }, { "Cancel", "Cancel", IDCANCEL } };
  case MB_YESNO: return { { "Yes", "&Yes", IDYES }, { "No", "&No", IDNO } };
  case MB_RETRYCANCEL: return { { "Retry", "&Retry", IDRETRY }, { "Cancel", "Cancel", IDCANCEL } };
  default: return { { "OK", "OK", IDOK } };
  }
}

/// The box: the standard icon the flags ask for at the top left, the text (a label) beside it, the
/// buttons centred below them.
class TBoxForm : public TCustomForm {
public:
  // The form has no owner; ShowPlainMessageBox frees it.
  TBoxForm(const String& AText, const String& ACaption, UINT Flags) : TCustomForm(nullptr) {
    SetName("MessageBox");
    SetCaption(ACaption);
    SetBorderStyle(bsDialog);
    SetBorderIcons({ biSystemMenu });
    SetPosition(poMainFormCenter);
    int TextLeft = Margin;
    // The text moves right of the icon only when an icon handle was loaded.
    if (const HICON Icon = LoadIcon(0, IconNameOf(Flags))) {
      auto* Picture = new TBoxIcon(this, Icon);
      Picture->SetBounds(Margin, Margin, IconSize, IconSize);
      Picture->SetParent(this);
      TextLeft += IconSize + Margin;
    }
    // The box never outgrows the work area: the text wraps within its width and scrolls beyond its height.
    const TRect Work = Screen->WorkAreaRect();
    // The frame sizes are the outer size less the client size, so the work-area limits below apply
    // to the whole window.
    const int FrameWidth = Width() - ClientWidth(), FrameHeight = Height() - ClientHeight();
    auto* Text = new TLabel(this);
    Text->SetName("Message");
    Text->SetShowAccelChar(false);
    Text->SetWordWrap(true);
    // The text is at most MaxTextWidth wide and narrower when the work area leaves less room. The
    // check below uses the label's height as it stands after the caption is set.
    Text->SetBounds(TextLeft, Margin, std::min(MaxTextWidth, Work.Width() - FrameWidth - TextLeft - Margin), 0);
    Text->SetCaption(AText);
    Text->SetParent(this);
    TControl* Shown = Text;
    // The work height less the frame, three margins (top, above the buttons, bottom) and the
    // button row.
    const int Tallest = Work.Height() - FrameHeight - 3 * Margin - ButtonHeight;
    if (Text->Height() > Tallest) {
      FTextView = new TBoxTextView(this, Text);
      // The view is one scroll bar wider than the label, so the label keeps its wrapped width
      // beside the bar.
      FTextView->SetBounds(TextLeft, Margin, Text->Width() + GetSystemMetrics(SM_CXVSCROLL), Tallest);
      FTextView->SetParent(this);
      Text->SetParent(FTextView);
      Text->SetLeft(0);
      Text->SetTop(0);
      Shown = FTextView;
    }
    const std::vector<ButtonSpec> Specs = ButtonsOf(Flags);
    const int Count = int(Specs.size());
    // Bits 8 to 11 pick the default, clamped to the last button. Example: MB_YESNO | MB_DEFBUTTON3
    // gives 2, clamped to 1, so No is the default.
    const int DefaultIndex = std::min(int((Flags >> 8) & 0xF), Count - 1);
    // The Esc answer is Cancel when there is one, or OK when it is the only button. Otherwise it
    // stays 0, as for MB_YESNO or MB_ABORTRETRYIGNORE.
    for (const ButtonSpec& S : Specs)
      if (S.Result == IDCANCEL || (Count == 1 && S.Result == IDOK)) FEscapeResult = S.Result;
    const int ButtonsWidth = Count * ButtonWidth + (Count - 1) * ButtonGap;
    const int ClientW = std::max(TextLeft + Shown->Width() + Margin, ButtonsWidth + 2 * Margin);
    // The buttons go one margin below the text or its view, or below the icon when it is lower;
    // TextLeft > Margin holds only when an icon was placed.
    const int ButtonTop = std::max(Shown->Top() + Shown->Height(), TextLeft > Margin ? Margin + IconSize : 0) + Margin;
    SetClientWidth(ClientW);
    SetClientHeight(ButtonTop + ButtonHeight + Margin);
    for (int I = 0; I < Count; ++I) {
      auto* B = new TBoxButton(this, Specs[size_t(I)], I == DefaultIndex, Specs[size_t(I)].Result == FEscapeResult);
      // The row is centred. Example: with two buttons ButtonsWidth is 2 * 75 + 6 = 156.
      B->SetBounds((ClientW - ButtonsWidth) / 2 + I * (ButtonWidth + ButtonGap), ButtonTop, ButtonWidth, ButtonHeight);
      B->SetParent(this);
      // The default button starts with the focus.
      if (I == DefaultIndex) SetActiveControl(B);
    }
  }

protected:
  // The close box and Alt+F4 answer like Esc; a box without a way out keeps open. The wheel, which goes to
  // the focused button and on to the box, scrolls a text that scrolls.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_CLOSE) {
      // WM_CLOSE never reaches the base class, so the window closes only through a modal result.
      if (FEscapeResult) SetModalResult(FEscapeResult);
      Message.Result = 0;
      return;
    }
    if (Message.Msg == WM_MOUSEWHEEL && FTextView) {
      // The wheel goes to the view through Perform and is not passed on.
      FTextView->Perform(Message.Msg, Message.WParam, Message.LParam);
      Message.Result = 0;
      return;
    }
    TCustomForm::Dispatch(Message);
  }

private:
  // 0 when the box has no button for Esc and the close box.
  int FEscapeResult { 0 };
  TBoxTextView* FTextView { nullptr };
};

}  // namespace

int ShowPlainMessageBox(const String& Text, const String& Caption, UINT Flags) {
  // The unique_ptr frees the form once ShowModal returns, or when it throws.
  const std::unique_ptr<TBoxForm> Box(new TBoxForm(Text, Caption, Flags));
  return Box->ShowModal();
}
