#pragma once
// Making a control's window again without losing the focus of a control inside it.
#include "platform/ui/toolkit/TCustomForm.h"
#include "platform/ui/toolkit/TWinControl.h"

/// Runs Remake, which makes Control's window again (its children's with it), and gives the focus back to the
/// control inside Control that had it before.
template <class TRemake> void RemakeKeepingFocus(TWinControl& Control, TRemake&& Remake) {
  TWinControl* Focused = nullptr;
  if (TCustomForm* Form = GetParentForm(&Control)) {
    TWinControl* Active = Form->ActiveControl();
    if (Active && Active != &Control && Active->Focused() && Control.ContainsControl(Active)) Focused = Active;
  }
  Remake();
  if (Focused && Focused->Visible() && !Focused->Focused() && Focused->CanFocus()) Focused->SetFocus();
}
