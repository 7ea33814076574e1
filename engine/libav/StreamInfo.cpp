#include "engine/libav/StreamInfo.h"

#include <algorithm>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/TCodecLockForReading.h"

namespace {

/// How far into a file (µs) the second reading looks for a frame that decodes: pictures whose start is lost
/// for longer than this fail the file as one whose pictures cannot be decoded.
constexpr int64_t LongestSearch = 10 * 60 * int64_t(AV_TIME_BASE);
/// How much of a file (bytes) the second reading reads at most; it keeps none of it.
constexpr int64_t LargestSearch = int64_t(2) << 30;

/// Whether AStream is a stream of moving pictures or of sound a conversion reads whose frames' size or format
/// is unknown though a decoder for them exists: reading on would find nothing for a codec nothing decodes.
bool LacksFormat(const AVStream* AStream) {
  const AVCodecParameters* Codec = AStream->codecpar;
  const bool Unknown = Codec->codec_type == AVMEDIA_TYPE_VIDEO   ? Codec->width <= 0 || Codec->height <= 0 || Codec->format < 0
                       : Codec->codec_type == AVMEDIA_TYPE_AUDIO ? Codec->sample_rate <= 0 || Codec->ch_layout.nb_channels <= 0 || Codec->format < 0
                                                                 : false;
  return Unknown && !(AStream->disposition & AV_DISPOSITION_ATTACHED_PIC) && AStream->discard != AVDISCARD_ALL &&
         LibAVCodec.avcodec_find_decoder(Codec->codec_id);
}

int FindUnderCodecLock(AVFormatContext* AContext) {
  // Reading the stream information opens and closes decoders; the file's own reads wait for the file alone.
  const TCodecLockForReading Lock;
  return LibAVFormat.avformat_find_stream_info(AContext, nullptr);
}

/// Opens AContext's file again as it was opened, reads it on to where every stream decodes, and gives each of
/// AContext's streams left without the size or format of its frames the parameters found there.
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
  if (FindUnderCodecLock(Further) >= 0) {
    for (unsigned I = 0; I < std::min(AContext->nb_streams, Further->nb_streams); ++I) {
      AVCodecParameters* Codec = AContext->streams[I]->codecpar;
      const AVCodecParameters* Found = Further->streams[I]->codecpar;
      if (LacksFormat(AContext->streams[I]) && !LacksFormat(Further->streams[I]) &&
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
      std::any_of(AContext->streams, AContext->streams + AContext->nb_streams, LacksFormat))
    LearnFormats(AContext);
  return Found;
}
