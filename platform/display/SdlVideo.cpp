#include "platform/display/SdlVideo.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "platform/base/Exception.h"
#include "platform/base/SysUtils.h"
#include "platform/display/X11ConnectionLoss.h"
#include "platform/display/X11ErrorFilter.h"

namespace {

/// The running driver is one of those the hint names (a comma-separated list, tried in turn), or the hint
/// names none.
bool RunsWantedDriver() {
  const char* Wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const char* Running = SDL_GetCurrentVideoDriver();
  if (!Wanted || !*Wanted) return true;
  if (!Running) return false;
  const std::string_view Names = Wanted;
  for (size_t Start = 0; Start <= Names.size();) {
    const size_t End = std::min(Names.find(',', Start), Names.size());
    if (SameText(Names.substr(Start, End - Start), Running)) return true;
    Start = End + 1;
  }
  return false;
}

}  // namespace

void StartSdlVideo() {
  // Made before SDL's video first starts, so that SDL's handler passes errors on to it; kept with the video.
  static const X11ErrorFilter ErrorFilter;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (RunsWantedDriver() || X11ConnectionLoss::Lost()) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw EOutOfResources(String("The display cannot be opened: ") + SDL_GetError());
}
