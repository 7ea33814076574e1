#pragma once
// The form of one message box, built in code by TskSkinMessage (TskSkinMessage.h says how it is laid out).
// A dialog-bordered form that previews keys, centred on the screen when its X is below -10000 (-10000
// itself is a real place) and otherwise put at (X, Y), with a frame of its own that shows no caption buttons.
#include "platform/ui/toolkit/TForm.h"

class TskSkinCheckRadioBox;
class TskSkinForm;
class TskSkinScrollBar;
class TskSkinScrollBox;
class TskSkinStdLabel;

/// The message box's form; see the file comment.
class TskMessageForm : public TForm {
public:
  /// A form owned by AOwner, centred or at (X, Y), with its frame.
  TskMessageForm(TComponent* AOwner, int X, int Y);

  /// The Help button's click: the application's help for the form's HelpContext.
  void HelpButtonClick(TObject* Sender);

  /// The form's frame, owned by the form.
  TskSkinForm* BSF { nullptr };
  /// The show-again box; null unless the box asked for it.
  TskSkinCheckRadioBox* DisplayCheckBox { nullptr };
  /// The label that shows the message.
  TskSkinStdLabel* Message { nullptr };
  /// The box the label scrolls in, with its bar beside it, when the message is taller than the work area
  /// lets the box grow; null otherwise, and the label sits on the form.
  TskSkinScrollBox* MessageScroll { nullptr };
  TskSkinScrollBar* MessageScrollBar { nullptr };

protected:
  /// A text that scrolls scrolls with the wheel (which goes to the focused button and on to the box) and
  /// with the keys, whatever has the focus: Up and Down by a line, Page Up and Page Down by a page, Home
  /// and End to either end.
  void Dispatch(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;

private:
  /// Moves the text by ALines lines; the wheel's notch is three.
  void ScrollLines(int ALines);
  /// Puts the text at APosition (pixels from its top), kept within its range.
  void ScrollTo(int APosition);
  int LineHeight();
};
