/*
 * Builds the message box's form and scrolls a message too tall for it. Once MessageScrollBar
 * exists, the wheel and the keys Up, Down, Page Up, Page Down, Home and End move that bar, by
 * lines of the label font's height or by a page. Without the bar, every message and key goes to
 * TForm as usual.
 */
#include "skin/dialogs/TskMessageForm.h"

#include <algorithm>

#include "platform/ui/winsys/Messages.h"
#include "platform/ui/winsys/VirtualKeys.h"
#include "skin/boxctrls/TskSkinScrollBox.h"
#include "skin/controls/TskSkinScrollBar.h"
#include "skin/controls/TskSkinStdLabel.h"

#include "platform/ui/toolkit/TApplication.h"
#include "skin/form/TskSkinForm.h"

namespace {
/// An X below this centres the box on the screen.
constexpr int CentredBelow = -10000;
/// Lines a notch of the wheel scrolls.
constexpr int WheelLines = 3;
}  // namespace

TskMessageForm::TskMessageForm(TComponent* AOwner, int X, int Y) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetKeyPreview(true);
  if (X < CentredBelow) {
    SetPosition(poScreenCenter);
  } else {
    SetPosition(poDesigned);
    SetLeft(X);
    SetTop(Y);
  }
  BSF = new TskSkinForm(this);
  BSF->SetBorderIcons({});
}

void TskMessageForm::HelpButtonClick(TObject*) { Application->HelpContext(HelpContext()); }

void TskMessageForm::Dispatch(TMessage& Message) {
  if (MessageScrollBar && Message.Msg == WM_MOUSEWHEEL) {
    // One notch of 120 gives -1 times 3, which is three lines up. The delta is divided before the
    // multiply, so a partial notch of 60 scrolls nothing.
    ScrollLines(-int(int16_t(HIWORD(Message.WParam))) / WHEEL_DELTA * WheelLines);
    Message.Result = 0;
    return;
  }
  // Up and Down would move the focus between the buttons.
  if (MessageScrollBar && Message.Msg == CM_DIALOGKEY && (Message.WParam == VK_UP || Message.WParam == VK_DOWN)) {
    ScrollLines(Message.WParam == VK_UP ? -1 : 1);
    // A result of 1 marks the key as handled, so the focus stays where it is.
    Message.Result = 1;
    return;
  }
  TForm::Dispatch(Message);
}

void TskMessageForm::KeyDown(Word& Key, TShiftState Shift) {
  if (MessageScrollBar && Shift.Empty()) {
    // A page is the visible height less one line, so one line stays in view; it is at least 1
    // pixel.
    const int Page = std::max(1, MessageScroll->ClientHeight() - LineHeight());
    const int Position = MessageScrollBar->Position();
    switch (Key) {
      case VK_PRIOR: ScrollTo(Position - Page); Key = 0; return;
      case VK_NEXT: ScrollTo(Position + Page); Key = 0; return;
      case VK_HOME: ScrollTo(MessageScrollBar->Min()); Key = 0; return;
      case VK_END: ScrollTo(MessageScrollBar->Max()); Key = 0; return;
      default: break;
    }
  }
  TForm::KeyDown(Key, Shift);
}

void TskMessageForm::ScrollLines(int ALines) { ScrollTo(MessageScrollBar->Position() + ALines * LineHeight()); }

void TskMessageForm::ScrollTo(int APosition) { MessageScrollBar->SetPosition(APosition); }

int TskMessageForm::LineHeight() {
  // The canvas takes the label's font first, so the height is that of the shown text; "Ag" spans
  // both ascent and descent.
  Message->Canvas()->Font()->Assign(Message->Font());
  return std::max(1, Message->Canvas()->TextHeight("Ag"));
}
