#include "engine/libav/StreamInfo.h"

#include <algorithm>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/TCodecLockScope.h"

namespace {

/// How far into a file (µs) the second reading looks for a picture that decodes: a start lost for longer
/// than this fails the file as one whose pictures cannot be decoded.
constexpr int64_t LongestSearch = 10 * 60 * int64_t(AV_TIME_BASE);
/// How much of a file (bytes) the second reading reads at most; it keeps none of it.
constexpr int64_t LargestSearch = int64_t(2) << 30;

/// Whether AStream is a stream of moving pictures a conversion reads whose pictures' size or format is unknown
/// though a decoder for them exists: reading on would find nothing for a codec nothing decodes.
bool LacksPictureFormat(const AVStream* AStream) {
  const AVCodecParameters* Codec = AStream->codecpar;
  return Codec->codec_type == AVMEDIA_TYPE_VIDEO && !(AStream->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
         AStream->discard != AVDISCARD_ALL && (Codec->width <= 0 || Codec->height <= 0 || Codec->format < 0) &&
         LibAVCodec.avcodec_find_decoder(Codec->codec_id);
}

int FindUnderCodecLock(AVFormatContext* AContext) {
  // Reading the stream information opens and closes decoders.
  TCodecLockScope Lock;
  return LibAVFormat.avformat_find_stream_info(AContext, nullptr);
}

/// Opens AContext's file again as it was opened, reads it on to where every picture stream decodes, and gives
/// each of AContext's picture streams left without a size or format the parameters found there.
void LearnPictureFormats(AVFormatContext* AContext) {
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
      if (LacksPictureFormat(AContext->streams[I]) && !LacksPictureFormat(Further->streams[I]) &&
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
      std::any_of(AContext->streams, AContext->streams + AContext->nb_streams, LacksPictureFormat))
    LearnPictureFormats(AContext);
  return Found;
}
