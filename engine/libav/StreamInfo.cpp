#include "engine/libav/StreamInfo.h"

#include <algorithm>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/TCodecLockForReading.h"
#include "platform/base/SysUtils.h"

namespace {

/// How far into a file (µs) the second reading looks for a frame that decodes: pictures whose start is lost
/// for longer than this fail the file as one whose pictures cannot be decoded.
constexpr int64_t LongestSearch = 10 * 60 * int64_t(AV_TIME_BASE);
/// How much of a file (bytes) the second reading reads at most; it keeps none of it.
constexpr int64_t LargestSearch = int64_t(2) << 30;

/// Whether ACodec describes moving pictures or sound without the size or format of their frames.
bool FormatUnknown(const AVCodecParameters* ACodec) {
  switch (ACodec->codec_type) {
    case AVMEDIA_TYPE_VIDEO: return ACodec->width <= 0 || ACodec->height <= 0 || ACodec->format < 0;
    case AVMEDIA_TYPE_AUDIO: return ACodec->sample_rate <= 0 || ACodec->ch_layout.nb_channels <= 0 || ACodec->format < 0;
    default: return false;
  }
}

/// Whether the reading of the stream information met packets of AStream.
bool Seen(const AVStream* AStream) { return AStream->event_flags & AVSTREAM_EVENT_FLAG_NEW_PACKETS; }

/// Whether reading on may teach AContext's stream AStream the size or format of its frames: a stream a
/// conversion reads, of a codec a decoder exists for, whose format is unknown though its packets were met
/// (a start too damaged to decode), or that is all the file may hold of its kind (sound whose first packet
/// lies beyond the stretch read). A stream the file announces beside one of its kind that it sends, but whose
/// packets the stretch read never held (a service announcing a language it does not send), is not read for:
/// that would read the whole file for nothing, at every opening.
bool WorthReadingOn(const AVFormatContext* AContext, const AVStream* AStream) {
  const AVMediaType Kind = AStream->codecpar->codec_type;
  const auto SentOfItsKind = [Kind](const AVStream* AOther) { return AOther->codecpar->codec_type == Kind && Seen(AOther); };
  return FormatUnknown(AStream->codecpar) &&
         (Seen(AStream) || std::none_of(AContext->streams, AContext->streams + AContext->nb_streams, SentOfItsKind)) &&
         !(AStream->disposition & AV_DISPOSITION_ATTACHED_PIC) && AStream->discard != AVDISCARD_ALL &&
         LibAVCodec.avcodec_find_decoder(AStream->codecpar->codec_id);
}

int FindUnderCodecLock(AVFormatContext* AContext) {
  // Reading the stream information opens and closes decoders; the file's own reads wait for the file alone.
  const TCodecLockForReading Lock;
  return LibAVFormat.avformat_find_stream_info(AContext, nullptr);
}

/// Leaves every stream of AFurther, a second opening of AFirst's file, that AFirst is not read on for out of
/// AFurther's reading: its packets are dropped and, taken for data, whose parameters are complete as they
/// are, nothing of it is waited for. The reading then ends where the streams read for decode.
void ReadOnlyFor(AVFormatContext* AFurther, const AVFormatContext* AFirst) {
  for (unsigned I = 0; I < AFurther->nb_streams; ++I) {
    if (I < AFirst->nb_streams && WorthReadingOn(AFirst, AFirst->streams[I])) continue;
    AVStream* Stream = AFurther->streams[I];
    Stream->discard = AVDISCARD_ALL;
    Stream->codecpar->codec_type = AVMEDIA_TYPE_DATA;
  }
}

/// Opens AContext's file again as it was opened, reads it on to where every stream worth reading on for
/// decodes, and gives each such stream of AContext the parameters found there.
void LearnFormats(AVFormatContext* AContext) {
  AVFormatContext* Further = LibAVFormat.avformat_alloc_context();
  if (!Further) return;
  // The first open's options, codecs and interrupt check; whether the engine supplies the byte stream is
  // the open's to say again.
  LibAVUtil.av_opt_copy(Further, AContext);
  Further->flags = (Further->flags & ~AVFMT_FLAG_CUSTOM_IO) | AVFMT_FLAG_NOBUFFER;
  Further->interrupt_callback = AContext->interrupt_callback;
  Further->video_codec_id = AContext->video_codec_id;
  Further->audio_codec_id = AContext->audio_codec_id;
  Further->subtitle_codec_id = AContext->subtitle_codec_id;
  Further->max_analyze_duration = AContext->duration > 0 ? std::min(AContext->duration, LongestSearch) : LongestSearch;
  Further->probesize = LargestSearch;
  if (OpenMediaInput(&Further, AContext->url, AContext->iformat, nullptr) < 0) return;
  ReadOnlyFor(Further, AContext);
  if (FindUnderCodecLock(Further) >= 0) {
    for (unsigned I = 0; I < std::min(AContext->nb_streams, Further->nb_streams); ++I) {
      AVCodecParameters* Codec = AContext->streams[I]->codecpar;
      const AVCodecParameters* Found = Further->streams[I]->codecpar;
      if (WorthReadingOn(AContext, AContext->streams[I]) && !FormatUnknown(Found) &&
          Found->codec_type == Codec->codec_type && Found->codec_id == Codec->codec_id)
        LibAVCodec.avcodec_parameters_copy(Codec, Found);
    }
  }
  CloseMediaInput(&Further);
}

}  // namespace

bool ReadableTwice(const AVFormatContext* AContext) {
  return AContext->pb && (AContext->pb->seekable & AVIO_SEEKABLE_NORMAL) && !(AContext->iformat->flags & AVFMT_NOFILE);
}

int FindStreamInfo(AVFormatContext* AContext) {
  const int Found = FindUnderCodecLock(AContext);
  if (Found >= 0 && ReadableTwice(AContext) &&
      std::any_of(AContext->streams, AContext->streams + AContext->nb_streams,
                  [AContext](const AVStream* AStream) { return WorthReadingOn(AContext, AStream); }))
    LearnFormats(AContext);
  return Found;
}

String StreamInfoFailure(const String& AFileName, int ACode) {
  return ACode == AVERROR(ENOMEM) ? ErrorText(AFileName, ACode) : Format("%s: could not find codec parameters", AFileName);
}
