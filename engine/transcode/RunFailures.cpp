// What fails a transcoder run beyond a failing step's own message: memory or the system failing a call on
// the media, an input that changed while it was read, and an output stream that got nothing of its source.
#include <cerrno>

#include "engine/libav/FFUtils.h"
#include "engine/libav/MediaInput.h"
#include "engine/task/FFmpeg.h"
#include "engine/transcode/TTranscoder.h"
#include "platform/base/SysUtils.h"

namespace {

/// What a user reads when a file changed while it was being converted.
constexpr const char* ChangedSource = "源文件在转换时改变";

}  // namespace

bool TTranscoder::SystemFailure(int ACode) {
  switch (ACode) {
    case AVERROR(ENOMEM):
    case AVERROR(EIO):
    case AVERROR(ENXIO):
    case AVERROR(ENODEV):
    case AVERROR(ESTALE): return true;
    default: return false;
  }
}

void TTranscoder::FailInput(int AFile, int ACode) const { throw FFmpegException(ErrorText(FTask.InputFileName(AFile), ACode)); }

String TTranscoder::OpenFailure(int ACode, int AFile, const String& AMessage) const {
  // Opening never waits for anything: a codec refused "for now" found no memory for its threads.
  if (ACode == AVERROR(EAGAIN)) return ErrorText(FTask.InputFileName(AFile), AVERROR(ENOMEM));
  return SystemFailure(ACode) ? ErrorText(FTask.InputFileName(AFile), ACode) : AMessage;
}

void TTranscoder::CheckComplete() const {
  // Whatever was read of a file that changed meanwhile, it is not the file as it is: a recording still
  // being written has more to it than was converted.
  for (int File = 0; File < int(Finput_file_table.size()); ++File)
    if (const auto& Stamp = Finput_file_table[File].stamp; Stamp && InputFileStamp(FTask.Finput_files[File]->Context) != Stamp)
      throw FFmpegException(FTask.InputFileName(File) + ": " + ChangedSource);
  for (const auto& Ost : Fost_table) {
    const TAVInputStream& Ist = *Fist_table[Ost->source_index];
    const AVMediaType Type = Ost->st->codecpar->codec_type;
    if ((Type != AVMEDIA_TYPE_VIDEO && Type != AVMEDIA_TYPE_AUDIO) || Ist.packets_read == 0 || Ost->frame_number > 0 ||
        S.Fmax_frames[Type] <= 0)
      continue;
    throw FFmpegException(Format(Type == AVMEDIA_TYPE_VIDEO ? "%s: no picture of stream #%d.%d could be converted"
                                                              : "%s: no sound of stream #%d.%d could be converted",
                                 FTask.InputFileName(Ist.file_index), Ist.file_index, Ist.index));
  }
  // Damage costs a packet here and there. A decoder that refused most of a stream, as decoders whose
  // memory runs out do with no word of the cause, left most of it out of the output.
  for (const auto& Ist : Fist_table)
    if (Ist->packets_refused * 2 > Ist->packets_read)
      throw FFmpegException(Format("%s: %d of the %d packets of stream #%d.%d could not be decoded", FTask.InputFileName(Ist->file_index),
                                   Ist->packets_refused, Ist->packets_read, Ist->file_index, Ist->index));
}
