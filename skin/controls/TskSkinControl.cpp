/*
 * Routes the control's window messages: a paint goes to TskSkinBinding with FromWMPaint held true
 * by a TemporaryChange, erasing reports done without drawing, and the parent-background check
 * calls CheckParentBackground.
 */
#include "skin/controls/TskSkinControl.h"

#include "platform/base/TemporaryChange.h"
#include "skin/controls/skControlMessages.h"

void TskSkinControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
  case WM_PAINT: {
    const TemporaryChange Painting(FromWMPaint, true);
    TskSkinBinding::Dispatch(Message);
    return;
  }
  case WM_ERASEBKGND: Message.Result = 1; return;
  case WM_CHECKPARENTBG: CheckParentBackground(); return;
  default: TskSkinBinding::Dispatch(Message);
  }
}
