#pragma once
// An input file of a conversion task, from its opening until the task is cleaned up.
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/base/Types.h"

/// The demuxer context of an opened input and, per stream, a decoder context made from the stream's
/// parameters and the options in force when the file was opened. The run opens the decoders it needs
/// (a context is opened once; a run that closes one frees it and empties its slot).
class TInputFileContext {
public:
  /// Takes over AContext, an opened input.
  explicit TInputFileContext(AVFormatContext* AContext) : Context(AContext), Decoders(AContext->nb_streams, nullptr) {}
  /// Frees the decoders (closing open ones under CodecLock) and closes the file (both contexts of a
  /// reopened one).
  ~TInputFileContext();
  TInputFileContext(const TInputFileContext&) = delete;
  TInputFileContext& operator=(const TInputFileContext&) = delete;

  /// Lets go of what the demuxer read ahead while the streams were probed (the packets and the parsers,
  /// most of a waiting task's memory), when the file can be opened again just as it was: with the open
  /// options AOpenOptions (those given to the first open) and the start seek StartSeek. A stream that cannot
  /// be read twice (a pipe, a device, a frame sequence) keeps all it read.
  void Park(const AVDictionary* AOpenOptions);
  /// For a parked input, before the run reads it: opens the file again the same way and makes the fresh
  /// demuxer Context, with the streams' discard choices of the first one. The parked context stays open
  /// for those who share it (the task's probes) until the input is freed. Raises FFmpegException when the
  /// file no longer opens or no longer holds the streams it held when it was added. When the context's
  /// interrupt check answers that the task stops meanwhile, the first context stays the one read.
  void ReopenForRun();
  /// For an input parked and never reopened: hands its demuxer context over to the caller, who closes it
  /// (CloseMediaInput); the input is left without one. nullptr for any other input.
  AVFormatContext* ReleaseParked();

  AVFormatContext* Context;
  std::vector<AVCodecContext*> Decoders;  // by stream index, one for each stream known once the file was read; nullptr for a stream without one
  bool CoverLeftOut { false };            // its cover picture did not decode: no output takes it
  Int64 StartSeek { AV_NOPTS_VALUE };     // where the file was sought to before it was read (µs), AV_NOPTS_VALUE = read from its start

private:
  /// The context's interrupt check answers that its task stops.
  bool Interrupted() const;

  bool FParked { false };
  AVDictionary* FOpenOptions { nullptr };
  AVFormatContext* FProbed { nullptr };  // the first context once a reopened one replaced it
};
