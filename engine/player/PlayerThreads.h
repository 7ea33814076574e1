#pragma once
// The playback's threads: each started with its state and a name, joined, and the readers left to a call of
// the file system that did not return counted until their end.
#include <memory>

#include "engine/player/TVideoState.h"

/// Starts AFunction(&AState) on a new thread named AName; false, with "SDL_CreateThread() failed." logged
/// and in LastErrMsg, when the system refused it. AKeep, the reader's, is a reference of its own to the
/// playback, which the thread frees at its end when it was left to itself.
bool StartEngineThread(TEngineThread& AThread, int (*AFunction)(void*), const char* AName, TVideoState& AState,
                       std::shared_ptr<TVideoState> AKeep = nullptr);
/// Waits for the end of AThread (nothing when it was not started). The playback's threads never wait for
/// the user-interface thread, and only the reader calls the file system, so the wait is bounded on any
/// thread for every thread but the reader, which StreamClose ends.
void JoinEngineThread(TEngineThread& AThread);
/// Counts a reader as left to itself (the play thread, as it hands the playback over): it counts until its
/// end.
void CountLeftReader();
/// How many readers StreamClose left to themselves still run: what the process must not end under (by its
/// static destructors and the libraries they unload).
int ReadersLeft();
