// What fails a transcoder run beyond a failing step's own message: memory or the system failing a call on
// the media, an input that changed while it was read, an output stream that got nothing of its source, and
// a source whose damage cost most of a stream.
#include <algorithm>
#include <cerrno>
#include <set>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/StreamTimeLine.h"
#include "engine/task/FFmpeg.h"
#include "engine/task/TInputFileContext.h"
#include "engine/transcode/TTranscoder.h"
#include "platform/base/FreeMemory.h"
#include "platform/base/SysUtils.h"

namespace {

/// What a user reads when a file changed while it was being converted.
constexpr const char* ChangedSource = "源文件在转换时改变";

/// Less of a stream than this (µs) lost to damage goes untold: a broken packet here and there, an encoder's
/// priming, a sound shorter than a picture.
constexpr Int64 NoticedLoss = 250000;

/// The longest a packet of sound lasts beyond its decoded samples (µs) for frames lost inside it; a longer
/// one was stretched over a pause.
constexpr Int64 LongestPacketOfFrames = AV_TIME_BASE;

/// Room a codec's call may fairly have asked for: a run of pictures of the stream's size, or a block of sound.
size_t CodecNeeds(const AVCodecContext* AContext) {
  constexpr size_t Least = size_t(16) << 20;
  if (!AContext || AContext->codec_type != AVMEDIA_TYPE_VIDEO) return Least;
  return std::max(Least, size_t(16) * size_t(std::max(AContext->width, 0)) * size_t(std::max(AContext->height, 0)) * 3 / 2);
}

/// How long one frame of the stream lasts (µs) as the file describes it; 0 when it does not say.
Int64 NominalSpan(const TAVInputStream& AIst) {
  const AVCodecParameters* Codec = AIst.st->codecpar;
  if (Codec->codec_type == AVMEDIA_TYPE_AUDIO)
    return Codec->frame_size > 0 && Codec->sample_rate > 0 ? LibAVUtil.av_rescale(Codec->frame_size, AV_TIME_BASE, Codec->sample_rate) : 0;
  AVRational Rate = AIst.dec() ? AIst.dec()->framerate : AVRational { 0, 1 };
  for (const AVRational Other : { AIst.st->avg_frame_rate, AIst.st->r_frame_rate })
    if (Rate.num <= 0 || Rate.den <= 0) Rate = Other;
  return Rate.num > 0 && Rate.den > 0 ? LibAVUtil.av_rescale(AV_TIME_BASE, Rate.den, Rate.num) : 0;
}

/// What a user reads of a stream of AType: its pictures or its sound.
const char* MediaWord(AVMediaType AType) { return AType == AVMEDIA_TYPE_VIDEO ? "pictures" : "sound"; }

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

void TTranscoder::FailUndecodablePictures(int AFile) const {
  // Opening the file decodes its first pictures with decoders of the library's own, whose failures it keeps
  // to itself: with no room for a decoder's pictures, memory is the cause.
  if (!RoomForMemory(CodecNeeds(nullptr))) FailInput(AFile, AVERROR(ENOMEM));
  throw FFmpegException(FTask.InputFileName(AFile) + ": its pictures could not be decoded");
}

String TTranscoder::CodecFailure(int ACode, int AFile, const AVCodecContext* AContext, const String& AMessage) const {
  // Nothing a run asks of a codec waits (its output is always taken first): a codec refused "for now", as an
  // open is, found no memory for its threads. A codec whose allocations failed may say only that it failed
  // (or that its data or settings are wrong): with the address space too full for what it needs, memory is
  // the cause.
  if (ACode == AVERROR(EAGAIN) || (!SystemFailure(ACode) && !RoomForMemory(CodecNeeds(AContext))))
    return ErrorText(FTask.InputFileName(AFile), AVERROR(ENOMEM));
  return SystemFailure(ACode) ? ErrorText(FTask.InputFileName(AFile), ACode) : AMessage;
}

void TTranscoder::NoteRead(TAVInputStream& AIst, const AVPacket* APacket) {
  // What the demuxer marks for discarding (an edit list's pre-roll before a cut) only leads the decoder into
  // the pictures and sound shown: the file does not hold it as the stream's time.
  if (APacket->flags & AV_PKT_FLAG_DISCARD) return;
  const Int64 Stamp = APacket->pts != AV_NOPTS_VALUE ? APacket->pts : APacket->dts;
  if (Stamp == AV_NOPTS_VALUE) return;
  const Int64 Time = LibAVUtil.av_rescale_q(Stamp, AIst.st->time_base, AV_TIME_BASE_Q);
  const Int64 Span = APacket->duration > 0 ? LibAVUtil.av_rescale_q(APacket->duration, AIst.st->time_base, AV_TIME_BASE_Q) : NominalSpan(AIst);
  // A packet the demuxer found damaged (data missing from it, or lost before it) tells where the stream lost
  // data; a stretch without packets elsewhere is a pause of the media.
  if (APacket->flags & AV_PKT_FLAG_CORRUPT) AIst.loss.Damage(Time);
  if (!AIst.lead_counted) NoteLead(AIst, Time);
  AIst.lead_counted = true;
  AIst.loss.Read(Time, Time + Span, APacket->size);
}

void TTranscoder::NoteLead(TAVInputStream& AIst, Int64 ATime) {
  // The stream holds its time from where the file says it starts: a demuxer that dropped its damaged start
  // (data it could not make a packet of, or gave none before a key frame) brings the first packet later. A
  // start the file does not state for the stream (one the demuxer gave it from the file's start, having read
  // none of its packets) says nothing of where the stream begins. A file read from a point it was sought to,
  // or on a scaled clock, starts where its reading does.
  const TInputFileContext& Input = *FTask.Finput_files[AIst.file_index];
  const bool Scaled = AIst.index < TCustomFFmpeg::MaxStreams && FTask.Finput_files_ts_scale[AIst.file_index][AIst.index] != 0;
  if (!AIst.start_stated || Input.StartSeek != AV_NOPTS_VALUE || Scaled) return;
  const Int64 Start = LibAVUtil.av_rescale_q(AIst.st->start_time, AIst.st->time_base, AV_TIME_BASE_Q) +
                      FTask.Finput_files_ts_offset[AIst.file_index] - AIst.ts_shift;
  if (ATime - Start < NoticedLoss) return;
  AIst.loss.Lose(Start, ATime);
}

void TTranscoder::NoteDecoded(TAVInputStream& AIst, const AVFrame* AFrame) {
  if (AFrame->best_effort_timestamp == AV_NOPTS_VALUE) return;
  const Int64 Time = LibAVUtil.av_rescale_q(AFrame->best_effort_timestamp, AIst.st->time_base, AV_TIME_BASE_Q);
  // A frame whose damage the decoder concealed shows, but tells where the data was damaged.
  if (AFrame->decode_error_flags || (AFrame->flags & AV_FRAME_FLAG_CORRUPT)) AIst.loss.Damage(Time);
  // A picture covers what its packet was read to cover (a held picture), and at least a frame period: a
  // picture of two fields read as two packets shows for a whole frame. Sound covers its own samples: a packet
  // of several frames that decodes to one lost the others. A packet that lasts far longer than its sound
  // was stretched over a pause (up to a splice), which it covers.
  const Int64 Packet = LibAVUtil.av_rescale_q(AFrame->pkt_duration, AIst.st->time_base, AV_TIME_BASE_Q);
  Int64 Span = std::max(Packet, NominalSpan(AIst));
  if (AIst.st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
    const Int64 Sound = AFrame->sample_rate > 0 ? LibAVUtil.av_rescale(AFrame->nb_samples, AV_TIME_BASE, AFrame->sample_rate) : 0;
    Span = Packet - Sound > LongestPacketOfFrames ? Packet : Sound;
  }
  AIst.loss.Decoded(Time, Time + Span);
}

void TTranscoder::CheckComplete() const {
  // Whatever was read of a file that changed meanwhile, it is not the file as it is: a recording still
  // being written has more to it than was converted.
  for (int File = 0; File < int(Finput_file_table.size()); ++File)
    if (const auto& Stamp = Finput_file_table[File].stamp; Stamp && InputFileStamp(FTask.Finput_files[File]->Context) != Stamp)
      throw FFmpegException(FTask.InputFileName(File) + ": " + ChangedSource);
  // An output whose every source stream held no packet is refused as one whose source has no such stream.
  std::set<const TOutputFileContext*> Fed;
  for (const auto& Ost : Fost_table)
    if (Ost->frame_number > 0 || Fist_table[Ost->source_index]->packets_read > 0) Fed.insert(Ost->file);
  for (const auto& Ost : Fost_table)
    if (!Fed.contains(Ost->file)) throw FFmpegException(Format("Output file #%d does not contain any stream", Ost->file_index));
  for (const auto& Ost : Fost_table) {
    const TAVInputStream& Ist = *Fist_table[Ost->source_index];
    const AVMediaType Type = Ost->st->codecpar->codec_type;
    if ((Type != AVMEDIA_TYPE_VIDEO && Type != AVMEDIA_TYPE_AUDIO) || Ist.packets_read == 0 || Ost->frame_number > 0 ||
        S.Fmax_frames[Type] <= 0)
      continue;
    // A cover picture goes with the sound: the sound is what was asked for.
    if (Ist.st->disposition & AV_DISPOSITION_ATTACHED_PIC) {
      FTask.Log(llWarning, Format("%s: its cover picture could not be decoded and is left out", FTask.InputFileName(Ist.file_index)));
      continue;
    }
    // Pictures none of which decoded are told so, whatever opening the file learnt of them.
    if (Type == AVMEDIA_TYPE_VIDEO && !Ist.loss.AnyShown()) FailUndecodablePictures(Ist.file_index);
    throw FFmpegException(Format(Type == AVMEDIA_TYPE_VIDEO ? "%s: no picture of stream #%d.%d could be converted"
                                                              : "%s: no sound of stream #%d.%d could be converted",
                                 FTask.InputFileName(Ist.file_index), Ist.file_index, Ist.index));
  }
  // Damage costs what it touched, whatever the container: what the kept frames show against what the file
  // holds of the stream. A source that lost most of a stream, as one damaged throughout or a decoder short of
  // memory refusing it, fails; one that lost less converts, told in the log. Where the file lost nothing and
  // no damage was reported, its codec stopped short.
  for (const auto& Ist : Fist_table) {
    if (!Ist->decoding_needed || Ist->packets_read == 0 || !IsTimedStream(Ist->st)) continue;
    const Int64 Held = Ist->loss.Expected();
    const Int64 Lost = Ist->loss.Lost();
    if (Lost < NoticedLoss) continue;
    const String Loss = Ist->loss.Damaged() ? DamageText(*Ist, Held, Lost) : ShortDecodeText(*Ist, Held, Lost);
    if (Lost * 2 > Held) throw FFmpegException(Loss);
    FTask.Log(llWarning, Loss + ", " + TimeToText(Lost) + " of " + TimeToText(Held) + " are left out");
  }
}

String TTranscoder::DamageText(const TAVInputStream& AIst, Int64 AHeld, Int64 ALost) const {
  return Format("%s: the file is damaged: %d %% of its %s could not be decoded", FTask.InputFileName(AIst.file_index),
                int(ALost * 100 / AHeld), MediaWord(AIst.st->codecpar->codec_type));
}

String TTranscoder::ShortDecodeText(const TAVInputStream& AIst, Int64 AHeld, Int64 ALost) const {
  const AVCodecDescriptor* Codec = LibAVCodec.avcodec_descriptor_get(AIst.st->codecpar->codec_id);
  return Format("%s: the %s decoder could not decode %d %% of its %s", FTask.InputFileName(AIst.file_index),
                Codec ? Codec->name : "stream's", int(ALost * 100 / AHeld), MediaWord(AIst.st->codecpar->codec_type));
}
