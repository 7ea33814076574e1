// The main window's object: construction, the global, and the order in which its parts go.
#include "app/forms/TForm1.h"

#include "engine/player/FFPlay.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* AOwner, const TConverterServices& Services)
  : TForm(AOwner), FFConverter(Services.Converter), Services(Services) {}

// The window's parts go one by one after this: the batch first, so that an end of the engine's served
// meanwhile does nothing (a window may go without a close); an add or a build under way ends next, none of
// its steps running any more; then the player, its last lines still reaching a whole window, and whatever
// logs later must not reach a log memo that is already gone.
TForm1::~TForm1() {
  Batch.Gone();
  FLongWork.reset();
  FFolderStep.reset();
  FRowWorks.clear();
  FFolderListing.reset();
  if (FFPlayer) FFPlayer->StopForGood();
  if (FFLogger) FFLogger->OnLog = nullptr;
}
