#pragma once
// Calls to the file system that may never return: a read or a write of a network or user-space share that
// stopped answering waits in the system for as long as the share does, and nothing can break it.
#include <chrono>

#include "platform/base/Types.h"

/// Marks the calling thread as waiting in a call to the file system while it lives, so that another thread
/// can tell a task that is merely slow from one stuck in a share that no longer answers.
class TFileCall {
public:
  TFileCall();
  ~TFileCall();
  TFileCall(const TFileCall&) = delete;
  TFileCall& operator=(const TFileCall&) = delete;
};

/// How long the call to the file system that thread AThreadID waits in has lasted; zero while it waits in
/// none.
std::chrono::milliseconds FileCallUnderWay(Cardinal AThreadID);
