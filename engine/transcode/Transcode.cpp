#include "engine/task/FFmpeg.h"

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/transcode/TTranscoder.h"
#include "platform/base/FileCalls.h"

void TCustomFFmpeg::Transcode() {
  TTranscoder(*this).Run();
  FFinished = !Broken();
}

TTranscoder::TTranscoder(TCustomFFmpeg& ATask) : FTask(ATask), S(ATask.FSettings) {
  for (TAVPacketHandle* Packet : { &FPacket, &FEncoded }) {
    Packet->reset(LibAVCodec.av_packet_alloc());
    if (!*Packet) throw FFmpegException("av_mallocz fail");
  }
  for (TAVFrameHandle* Frame : { &FDecoded, &FFiltered, &FAudioFrame, &FPicture, &FCropped, &FFeed, &FHookFrame }) {
    Frame->reset(LibAVUtil.av_frame_alloc());
    if (!*Frame) throw FFmpegException("av_mallocz fail");
  }
}

TTranscoder::~TTranscoder() {
  // Decoders a failed run leaves open outlive the input streams they report to: they stop reporting, and
  // their threads, parked by a flush, decode nothing more for them.
  for (const auto& Ist : Fist_table) {
    AVCodecContext* Dec = Ist->dec();
    if (!Dec) continue;
    ReportDamageTo(Dec, nullptr);
    if (Ist->decoder_open) LibAVCodec.avcodec_flush_buffers(Dec);
  }
  // The tables go first: their converters and filter graphs may still refer to the frames.
  Fost_table.clear();
  Fist_table.clear();
  if (Fvstats_file) FileCall([this] { return std::fclose(Fvstats_file); });
}
