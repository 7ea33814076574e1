#include "engine/task/TInputFileContext.h"

#include <utility>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/StreamInfo.h"
#include "engine/libav/UnicodeProtocol.h"
#include "engine/task/FFmpegException.h"
#include "engine/task/TCodecItem.h"
#include "platform/base/SysUtils.h"

namespace {

/// Whether AFresh holds the streams AFirst held when it was read: the same kinds and codecs.
bool SameStreams(const AVFormatContext* AFirst, const AVFormatContext* AFresh, size_t ACount) {
  if (AFresh->nb_streams < ACount) return false;
  for (size_t I = 0; I < ACount; ++I) {
    const AVCodecParameters* First = AFirst->streams[I]->codecpar;
    const AVCodecParameters* Fresh = AFresh->streams[I]->codecpar;
    if (First->codec_type != Fresh->codec_type || First->codec_id != Fresh->codec_id) return false;
  }
  return true;
}

}  // namespace

TInputFileContext::~TInputFileContext() {
  for (AVCodecContext*& Decoder : Decoders) FreeCodecContext(&Decoder);
  CloseMediaInput(&Context);
  CloseMediaInput(&FProbed);
  LibAVUtil.av_dict_free(&FOpenOptions);
}

void TInputFileContext::Park(const AVDictionary* AOpenOptions) {
  if (FParked || !ReadableTwice(Context)) return;
  LibAVUtil.av_dict_copy(&FOpenOptions, AOpenOptions, 0);
  LibAVFormat.avformat_flush(Context);
  FParked = true;
}

bool TInputFileContext::Interrupted() const { return InterruptAsked(Context); }

AVFormatContext* TInputFileContext::ReleaseParked() {
  if (!FParked || FProbed) return nullptr;
  FParked = false;
  return std::exchange(Context, nullptr);
}

void TInputFileContext::ReopenForRun() {
  if (!FParked) return;
  FParked = false;
  const String Name = FFmpegToName(Context->url);
  AVFormatContext* Fresh = LibAVFormat.avformat_alloc_context();
  if (!Fresh) throw FFmpegException("avformat_alloc_context failed");
  // The first open's options, codecs, flags and interrupt check; whether the engine supplies the byte
  // stream is the open's to say again.
  LibAVUtil.av_opt_copy(Fresh, Context);
  Fresh->flags &= ~AVFMT_FLAG_CUSTOM_IO;
  Fresh->interrupt_callback = Context->interrupt_callback;
  Fresh->video_codec_id = Context->video_codec_id;
  Fresh->audio_codec_id = Context->audio_codec_id;
  Fresh->subtitle_codec_id = Context->subtitle_codec_id;
  AVDictionary* Options = nullptr;
  LibAVUtil.av_dict_copy(&Options, FOpenOptions, 0);
  const int Opened = OpenMediaInput(&Fresh, Context->url, Context->iformat, &Options);
  LibAVUtil.av_dict_free(&Options);
  // A task stopped while its file is opened again cuts the open or the reading of the streams short: that is
  // no change of the file. The run, which ends at once, keeps the first context.
  if (Interrupted()) {
    CloseMediaInput(&Fresh);
    return;
  }
  if (Opened < 0) throw FFmpegException(ErrorText(Name, Opened));
  const int Found = FindStreamInfo(Fresh);
  if (Interrupted()) {
    CloseMediaInput(&Fresh);
    return;
  }
  if (Found == AVERROR(ENOMEM)) {
    CloseMediaInput(&Fresh);
    throw FFmpegException(ErrorText(Name, Found));
  }
  if (Found < 0 || !SameStreams(Context, Fresh, Decoders.size())) {
    CloseMediaInput(&Fresh);
    throw FFmpegException(Format("%s: the file has changed since it was added", Name));
  }
  for (size_t I = 0; I < Decoders.size(); ++I) Fresh->streams[I]->discard = Context->streams[I]->discard;
  if (StartSeek != AV_NOPTS_VALUE) LibAVFormat.av_seek_frame(Fresh, -1, StartSeek, AVSEEK_FLAG_BACKWARD);
  FProbed = Context;
  Context = Fresh;
}
