#pragma once
// A file whose reads by the engine wait, as those of a file on a share that stopped answering do.
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <limits>
#include <mutex>

#include "engine/libav/UnicodeProtocol.h"
#include "platform/base/MainThread.h"
#include "platform/base/Types.h"

/// While it lives, the engine's reads of one file (or of every file in a folder) wait once Hang was called,
/// as those of a file on a share that stopped answering do, until Answer (or the end of its life).
class THangingReads {
public:
  /// The files of a folder, also those made after the start: a run's unfinished output.
  struct TFolder {
    String Path;
  };

  /// The reads of AFile that begin at its byte AFrom or further and before its byte ATo: those of the part a
  /// reading reaches first are answered, and with ATo those of an index or tags that an opening reads at
  /// the file's end.
  explicit THangingReads(const String& AFile, off_t AFrom = 0, off_t ATo = std::numeric_limits<off_t>::max()) {
    struct stat Info {};
    stat(AFile.c_str(), &Info);
    std::lock_guard Lock(State().Lock);
    State().File = Info.st_ino;
    State().From = AFrom;
    State().To = ATo;
    State().Folder.clear();
    Previous = ReplaceDescriptorRead(&Read);
  }
  explicit THangingReads(const TFolder& AFolder) {
    std::lock_guard Lock(State().Lock);
    State().File = 0;
    State().From = 0;
    State().To = std::numeric_limits<off_t>::max();
    State().Folder = std::filesystem::canonical(std::filesystem::path(AFolder.Path) / ".");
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
    off_t From { 0 };
    off_t To { std::numeric_limits<off_t>::max() };
    std::filesystem::path Folder;
    bool Hanging { false };
    int Waiting { 0 };
  };
  /// Shared with reads that may still be returning after the object went.
  static TState& State() {
    static TState Shared;
    return Shared;
  }
  /// Whether ADescriptor reads a file whose reads hang (under the lock).
  static bool Hangs(int ADescriptor) {
    if (State().Folder.empty()) {
      struct stat Info {};
      fstat(ADescriptor, &Info);
      const off_t At = lseek(ADescriptor, 0, SEEK_CUR);
      return Info.st_ino == State().File && At >= State().From && At < State().To;
    }
    std::error_code Error;
    const auto File = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(ADescriptor), Error);
    return !Error && File.parent_path() == State().Folder;
  }
  static ssize_t Read(int ADescriptor, void* ABuffer, size_t ASize) {
    {
      std::unique_lock Lock(State().Lock);
      if (State().Hanging && Hangs(ADescriptor)) {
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
