#pragma once
// A click on a skinned control that can take the focus first takes it.
#include "platform/base/TemporaryChange.h"
#include "platform/ui/toolkit/TWinControl.h"

/// Gives Control the focus for a click, with ClicksDisabled on while the focus moves: a command that the
/// focus change brings is not the click's. Answers whether Control has the focus now; when it was refused,
/// the click is to be dropped.
inline bool TakeFocusForClick(TWinControl& Control, bool& ClicksDisabled) {
  const TemporaryChange Disabled(ClicksDisabled, true);
  Control.SetFocus();
  return Control.Focused();
}
