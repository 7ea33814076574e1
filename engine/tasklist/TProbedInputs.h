#pragma once
// Opened inputs of tasks that were freed before they ran, kept for the next tasks of the same files.
#include <mutex>
#include <optional>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/base/FileStamp.h"

/// Demuxer contexts of inputs whose streams were read, each with the file's stamp at that time, so that
/// a list built again from the same files reads none of them twice. What it lets go is closed on a thread
/// of its own (FreeAside): a close may wait on a share that stopped answering. Safe to use from several
/// threads; only Take reads the disk, and it holds no lock meanwhile.
class TProbedInputs {
public:
  TProbedInputs() = default;
  TProbedInputs(const TProbedInputs&) = delete;
  TProbedInputs& operator=(const TProbedInputs&) = delete;
  ~TProbedInputs() { Clear(); }

  /// Keeps AContext, its file read when it was AStamp; one without a stamp is closed.
  void Keep(const std::optional<TFileStamp>& AStamp, AVFormatContext* AContext);
  /// A kept context of AFileName while the file is still what it was, handed over to the caller; nullptr
  /// when none is kept for it. A context of a file that changed since is closed here.
  AVFormatContext* Take(const String& AFileName);
  /// Closes every kept context.
  void Clear();

private:
  struct TKept {
    String FileName;
    TFileStamp Stamp;
    AVFormatContext* Context;
  };
  std::mutex FLock;
  std::vector<TKept> FKept;
};
