#pragma once
// Holding the process's codec lock for a reading of a file that opens and closes decoders as it goes (the
// reading of its stream information), but never while the file system is asked for the file's bytes.
#include "engine/libav/TCodecLockScope.h"

/// Holds CodecLock from construction to destruction, except while this thread reads or seeks through the
/// engine's byte streams (TCodecLockLetGo): the decoders' opens and closes of the reading stay apart from
/// every other codec open of the process, and a share that stops answering holds the reader alone, not
/// every later codec open. Made on a thread that holds CodecLock in no other way; on the user-interface
/// thread each wait for the lock serves the hand-over queue.
class TCodecLockForReading : public TCodecLockScope {
public:
  TCodecLockForReading();
  ~TCodecLockForReading();
  TCodecLockForReading(const TCodecLockForReading&) = delete;
  TCodecLockForReading& operator=(const TCodecLockForReading&) = delete;
};

/// Where this thread holds CodecLock for a TCodecLockForReading, lets go of it from construction to
/// destruction and then takes it back; elsewhere does nothing. Made around each call to the file system
/// of the engine's byte streams; errno is left as the call left it.
class TCodecLockLetGo {
public:
  TCodecLockLetGo();
  ~TCodecLockLetGo();
  TCodecLockLetGo(const TCodecLockLetGo&) = delete;
  TCodecLockLetGo& operator=(const TCodecLockLetGo&) = delete;

private:
  bool FLeft { false };
};
