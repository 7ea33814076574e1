// The converter's program: its windows on the desktop over the conversion engine and the system's
// services. It reads no arguments and ends with 0 when the main window closes. With the environment
// variable ZORVIK_CONTROL_QUERIES set it also answers scripted runs on that socket (TControlQueryServer.h).
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/engine/TFFConverterEngine.h"
#include "app/forms/TAsideWork.h"
#include "app/forms/TConverterServices.h"
#include "app/program/ConverterForms.h"
#include "app/program/TControlQueryServer.h"
#include "engine/player/FFPlay.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FreeMemory.h"
#include "platform/base/TTerminationSignals.h"
#include "platform/display/SdlPresenter.h"
#include "platform/shell/TSdlSoundService.h"
#include "platform/shell/TSystemPowerService.h"
#include "platform/shell/TXdgOpenService.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TCustomForm.h"
#include "platform/ui/winsys/Messages.h"
#include "platform/ui/winsys/Ui.h"

namespace {

/// Ends the process without its static destructors, which would unload the libraries under threads left to
/// calls of the file system that may never return.
[[noreturn]] void EndLeavingThreads() {
  std::fflush(nullptr);
  std::_Exit(0);
}

/// Shows the windows until the main window closes, and takes them down.
void RunConverter() {
  SdlPresenter Presenter;
  TSystemPowerService Power;
  TSdlSoundService Sound;
  TXdgOpenService ShellOpen;
  TApplication App(nullptr);
  // Gone before the windows: its threads, task ends still on their way among them, end first.
  TFFConverterEngine Engine;
  App.Initialize();
  // Before the windows: their creation may already ask the user something.
  std::optional<TControlQueryServer> Queries;
  if (const char* Socket = std::getenv("ZORVIK_CONTROL_QUERIES")) Queries.emplace(Socket);
  CreateConverterForms(App, { &Engine, &Power, &Sound, &ShellOpen });
  // A logout, a shut-down or a kill closes the main window as its user would: the tasks stop, their
  // outputs are published as far as they got, and the program ends through its destructors.
  TTerminationSignals Signals([&App] {
    if (TCustomForm* Main = App.MainForm()) PostMessage(Main->Handle(), WM_CLOSE, 0, 0);
  });
  App.Run();
  // A task abandoned in a share that stopped answering may never return, nor may an add or a build left
  // on its way by the close, nor a playback's closing: the program ends without waiting for them, an
  // unfinished file left for the next Start to remove.
  if (Engine.AbandonedThreadsWait() || TAsideWork::ThreadsOut() > 0 || !FileCallsReturn()) EndLeavingThreads();
}

}  // namespace

int main() {
  LimitAllocatorArenas();
  try {
    RunConverter();
    // The player's end, with the main window's, leaves a playback's reader held by such a share to itself.
    if (TCustomPlayer::ThreadsLeft() > 0) EndLeavingThreads();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "zorvik: %s\n", E.what());
    return 1;
  }
  return 0;
}
