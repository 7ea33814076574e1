#include "engine/player/PlayerThreads.h"

#include <atomic>
#include <utility>

#include "engine/libav/libsdl.h"
#include "engine/player/TPlaybackHost.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"

namespace {

/// What a new engine thread runs and where it reports its end; for the reader, a reference of its own to the
/// playback, which it frees when it was left to itself.
struct TThreadStart {
  int (*Function)(void*);
  TVideoState* State;
  TEngineThread* Thread;
  std::shared_ptr<TVideoState> Keep;
};

/// The readers left to a call of the file system that did not return, still running.
std::atomic<int> LeftReaders { 0 };

int RunEngineThread(void* AStart) {
  std::unique_ptr<TThreadStart> Start(static_cast<TThreadStart*>(AStart));
  Start->Thread->ID = GetCurrentThreadId();
  const int Result = Start->Function(Start->State);
  Start->Thread->Finished = true;
  // A close waiting for the end looks again.
  WakeFileCallWatchers();
  const bool Left = Start->Keep && Start->State->reader_leave.Left();
  // Left to itself, the reader frees what is left of the playback, and counts as gone only then.
  Start.reset();
  if (Left) --LeftReaders;
  return Result;
}

}  // namespace

bool StartEngineThread(TEngineThread& AThread, int (*AFunction)(void*), const char* AName, TVideoState& AState,
                       std::shared_ptr<TVideoState> AKeep) {
  auto Start = std::make_unique<TThreadStart>(TThreadStart { AFunction, &AState, &AThread, std::move(AKeep) });
  AThread.Finished = false;
  AThread.Handle = LibSDL.SDL_CreateThread(RunEngineThread, AName, Start.get());
  if (AThread.Handle) {
    Start.release();
    return true;
  }
  AState.Owner->ReportError("SDL_CreateThread() failed.", true);
  return false;
}

void JoinEngineThread(TEngineThread& AThread) {
  if (!AThread.Handle) return;
  LibSDL.SDL_WaitThread(AThread.Handle, nullptr);
  AThread.Handle = nullptr;
}

void CountLeftReader() { ++LeftReaders; }

int ReadersLeft() { return LeftReaders; }
