#pragma once
// A stream over an open POSIX file descriptor.
#include <utility>

#include "platform/base/TStream.h"

/// Reads, writes and seeks an open file descriptor that it does not own. Failing system calls raise
/// EReadError, EWriteError or EStreamError with the system's message. Each call is a file call (TFileCall)
/// naming the stream's file when it was given one.
class THandleStream : public TStream {
public:
  explicit THandleStream(int AHandle) : FHandle(AHandle) {}
  /// A stream over AHandle, open on the file APath, which its file calls name.
  THandleStream(int AHandle, String APath) : FHandle(AHandle), FPath(std::move(APath)) {}

  int Handle() const { return FHandle; }

  Int64 Read(void* Buffer, Int64 Count) override;
  Int64 Write(const void* Buffer, Int64 Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  void SetSize(Int64 NewSize) override;

protected:
  int FHandle { -1 };
  /// The file the calls wait on, "" when unknown.
  String FPath;
};
