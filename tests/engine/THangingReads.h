#pragma once
// A file whose reads by the engine wait, as those of a file on a share that stopped answering do.
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "engine/libav/UnicodeProtocol.h"
#include "platform/base/MainThread.h"
#include "platform/base/Types.h"

/// While it lives, the engine's reads of one file wait once Hang was called, as those of a file on a share
/// that stopped answering do, until Answer (or the end of its life).
class THangingReads {
public:
  explicit THangingReads(const String& AFile) {
    struct stat Info {};
    stat(AFile.c_str(), &Info);
    std::lock_guard Lock(State().Lock);
    State().File = Info.st_ino;
    Previous = ReplaceDescriptorRead(&Read);
  }
  ~THangingReads() {
    Answer();
    ReplaceDescriptorRead(Previous);
  }
  THangingReads(const THangingReads&) = delete;
  THangingReads& operator=(const THangingReads&) = delete;

  void Hang() {
    std::lock_guard Lock(State().Lock);
    State().Hanging = true;
  }
  void Answer() {
    {
      std::lock_guard Lock(State().Lock);
      State().Hanging = false;
    }
    State().Answered.notify_all();
  }
  /// A read waits for the answer.
  bool Waiting() const {
    std::lock_guard Lock(State().Lock);
    return State().Waiting > 0;
  }

private:
  struct TState {
    std::mutex Lock;
    std::condition_variable Answered;
    ino_t File { 0 };
    bool Hanging { false };
    int Waiting { 0 };
  };
  /// Shared with reads that may still be returning after the object went.
  static TState& State() {
    static TState Shared;
    return Shared;
  }
  static ssize_t Read(int ADescriptor, void* ABuffer, size_t ASize) {
    struct stat Info {};
    fstat(ADescriptor, &Info);
    {
      std::unique_lock Lock(State().Lock);
      if (State().Hanging && Info.st_ino == State().File) {
        ++State().Waiting;
        WakeWaiters();
        State().Answered.wait(Lock, [] { return !State().Hanging; });
        --State().Waiting;
      }
    }
    return ::read(ADescriptor, ABuffer, ASize);
  }

  TDescriptorRead Previous;
};
