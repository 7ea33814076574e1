#include "app/forms/TLongWork.h"

#include "platform/base/SysUtils.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TForm.h"

TLongWork::TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, std::function<void()> ALock,
                     std::function<void()> AUnlock)
    : FWindow(AWindow), FActivity(AActivity), FTotal(ATotal), FLock(std::move(ALock)), FUnlock(std::move(AUnlock)),
      FCaption(AWindow.Caption()) {}

TLongWork::~TLongWork() {
  if (!FLocked) return;
  FWindow.SetCaption(FCaption);
  FUnlock();
}

void TLongWork::Step(int ADone) {
  if (TClock::now() - FTurned < Slice) return;
  FLock();
  FLocked = true;
  FWindow.SetCaption(Format("%s - %s %d/%d", FCaption, FActivity, ADone, FTotal));
  Application->ProcessMessages();
  FTurned = TClock::now();
}
