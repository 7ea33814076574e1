#pragma once
// Driving a modal form from a test: a step that runs once the form is shown and its modal loop runs.
#include <functional>

#include "platform/base/Types.h"
#include "platform/ui/toolkit/ModalResponders.h"

/// Runs Step once, when the next modal form of class AFormClass is shown and its modal loop runs. A dialog
/// that looks at a disk while it is built serves the hand-over queue meanwhile: a step queued before the
/// dialog opens would run there, on a dialog not yet shown. Fixtures clear what no form took at their end
/// (ClearModalResponders).
inline void WhenShownModal(const String& AFormClass, std::function<void()> Step) {
  SetModalResponder(AFormClass, [AFormClass, Step = std::move(Step)](TCustomForm*) {
    SetModalResponder(AFormClass, {});
    Step();
  });
}
