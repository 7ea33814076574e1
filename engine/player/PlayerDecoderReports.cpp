/*
 * Resets a sound or picture decoder's reports and its told flag before attaching the decoder to
 * them, then reports a refused buffer as an error only once, until ReportTo clears that told flag
 * again.
 */
#include "engine/player/PlayerDecoderReports.h"

#include "engine/libav/FFUtils.h"
#include "engine/player/TPlaybackHost.h"

void ReportTo(TVideoState& AState, AVCodecContext* ADecoder) {
  const bool Sound = ADecoder->codec_type == AVMEDIA_TYPE_AUDIO;
  // Decoders of any other kind get no reports here.
  if (!Sound && ADecoder->codec_type != AVMEDIA_TYPE_VIDEO) return;
  TDecoderReports& Reports = Sound ? AState.audio_reports : AState.video_reports;
  Reports.Count = 0;
  Reports.MemoryRefused = false;
  (Sound ? AState.audio_memory_told : AState.video_memory_told) = false;
  ReportDamageTo(ADecoder, &Reports);
}

void TellMemoryRefused(TVideoState& AState, const TDecoderReports& AReports, bool& ATold) {
  if (ATold || !AReports.MemoryRefused.load(std::memory_order_relaxed)) return;
  ATold = true;
  AState.Owner->ReportError(ErrorText(AState.filename, AVERROR(ENOMEM)), true);
}
