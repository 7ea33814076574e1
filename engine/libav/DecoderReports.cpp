#include "engine/libav/DecoderReports.h"

#include <cerrno>
#include <cstring>

#include "engine/libav/AVCodecStubs.h"

namespace {

/// How the H.264 decoder begins the line telling that pictures are missing from its stream.
constexpr const char* PicturesMissing = "Frame num gap";

/// The buffers of the frames a decoder decodes, noting in its reports when memory refused one: a decoder may
/// then give no frame and no error, as if its data were damaged.
int GetDecoderBuffer(AVCodecContext* AContext, AVFrame* AFrame, int AFlags) {
  const int Got = LibAVCodec.avcodec_default_get_buffer2(AContext, AFrame, AFlags);
  if (Got == AVERROR(ENOMEM) && AContext->opaque)
    static_cast<TDecoderReports*>(AContext->opaque)->MemoryRefused.store(true, std::memory_order_relaxed);
  return Got;
}

}  // namespace

void ReportDamageTo(AVCodecContext* ADecoder, TDecoderReports* AReports) {
  ADecoder->opaque = AReports;
  ADecoder->get_buffer2 = GetDecoderBuffer;
}

void CountDecoderReport(void* AObject, int ALevel, const char* AFormat) {
  // Only a decoder given a count has its opaque set: no other codec context of the engine uses it.
  if (!AObject || !LibAVCodec.avcodec_get_class || *static_cast<const AVClass* const*>(AObject) != LibAVCodec.avcodec_get_class()) return;
  const auto* Decoder = static_cast<const AVCodecContext*>(AObject);
  if (!Decoder->opaque) return;
  if (ALevel <= AV_LOG_ERROR || (AFormat && std::strncmp(AFormat, PicturesMissing, std::strlen(PicturesMissing)) == 0))
    static_cast<TDecoderReports*>(Decoder->opaque)->Count.fetch_add(1, std::memory_order_relaxed);
}
