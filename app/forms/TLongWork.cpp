#include "app/forms/TLongWork.h"

#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TForm.h"

TLongWork::TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal)
    : FWindow(AWindow), FActivity(AActivity), FTotal(ATotal), FCaption(AWindow.Caption()) {}

TLongWork::~TLongWork() {
  if (FShown) FWindow.SetCaption(FCaption);
}

void TLongWork::Step(int ADone) {
  if (TClock::now() - FTurned < Slice) return;
  FShown = true;
  FWindow.SetCaption(Format("%s - %s %d/%d", FCaption, FActivity, ADone, FTotal));
  Application->ProcessMessages();
  FTurned = TClock::now();
}
