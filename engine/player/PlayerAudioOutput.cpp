#include "engine/player/PlayerAudioOutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/player/PlayerClocks.h"
#include "engine/player/PlayerDecoderReports.h"
#include "engine/player/PlayerThreads.h"
#include "engine/libav/SwResampleStubs.h"
#include "engine/player/TPlaybackHost.h"
#include "engine/libav/libsdl.h"

namespace {

constexpr int SDL_AUDIO_BUFFER_SIZE = 1024;
/// Measures of the drift before the sound is corrected.
constexpr int AUDIO_DIFF_AVG_NB = 20;
constexpr double AV_NOSYNC_THRESHOLD = 10.0;
/// The most a buffer is shortened or lengthened, in percent.
constexpr int SAMPLE_CORRECTION_PERCENT_MAX = 10;

void LogAudio(const TVideoState& AState, TLogLevel ALevel, const String& AText) { AState.Owner->LogMessage(ALevel, AText); }

/// A converter from AFrame's sound to the device's format, remade when the frame's format changes.
bool PrepareConverter(TVideoState& AState, const AVFrame* AFrame) {
  AVChannelLayout Source {};
  if (AFrame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    LibAVUtil.av_channel_layout_default(&Source, AFrame->ch_layout.nb_channels);
  else LibAVUtil.av_channel_layout_copy(&Source, &AFrame->ch_layout);
  const auto SampleFormat = AVSampleFormat(AFrame->format);
  const bool Same = AState.swr_ctx && SampleFormat == AState.audio_src_fmt && AFrame->sample_rate == AState.audio_src_freq &&
                    LibAVUtil.av_channel_layout_compare(&Source, &AState.audio_src_layout) == 0;
  if (Same) {
    LibAVUtil.av_channel_layout_uninit(&Source);
    return true;
  }
  AState.swr_ctx.reset();
  LibAVUtil.av_channel_layout_uninit(&AState.audio_src_layout);
  AState.audio_src_fmt = AV_SAMPLE_FMT_NONE;
  AVChannelLayout Target {};
  LibAVUtil.av_channel_layout_default(&Target, AState.audio_tgt_channels);
  SwrContext* Resampler = nullptr;
  int Made = LibSwResample.swr_alloc_set_opts2(&Resampler, &Target, AV_SAMPLE_FMT_S16, AState.audio_tgt_freq, &Source,
                                                SampleFormat, AFrame->sample_rate, 0, nullptr);
  AState.swr_ctx.reset(Resampler);
  if (Made >= 0) Made = LibSwResample.swr_init(AState.swr_ctx);
  LibAVUtil.av_channel_layout_uninit(&Target);
  if (Made < 0) {
    AState.swr_ctx.reset();
    LibAVUtil.av_channel_layout_uninit(&Source);
    const char* From = LibAVUtil.av_get_sample_fmt_name(SampleFormat);
    LogAudio(AState, llError, Format("Cannot convert %s sample format to %s sample format", From ? From : "none",
                                     LibAVUtil.av_get_sample_fmt_name(AV_SAMPLE_FMT_S16)));
    return false;
  }
  AState.audio_src_fmt = SampleFormat;
  AState.audio_src_freq = AFrame->sample_rate;
  AState.audio_src_layout = Source;
  return true;
}

/// Converts AFrame into audio_buf2; the byte count, or -1.
int ConvertAudioFrame(TVideoState& AState, const AVFrame* AFrame) {
  if (!PrepareConverter(AState, AFrame)) return -1;
  const int FrameBytes = 2 * AState.audio_tgt_channels;
  // Room for the resampler's own delay on top of the frame's samples at the device's rate.
  const int Capacity = int(Int64(AFrame->nb_samples) * AState.audio_tgt_freq / AFrame->sample_rate) + 256;
  if (AState.audio_buf2.size() < size_t(Capacity) * FrameBytes) AState.audio_buf2.resize(size_t(Capacity) * FrameBytes);
  uint8_t* Output = AState.audio_buf2.data();
  const int Converted = LibSwResample.swr_convert(AState.swr_ctx, &Output, Capacity,
                                                  const_cast<const uint8_t**>(AFrame->extended_data), AFrame->nb_samples);
  if (Converted < 0) {
    LogAudio(AState, llError, "av_audio_convert() failed");
    return -1;
  }
  return Converted * FrameBytes;
}

/// After a seek: what the decoder holds and the sound not yet played belong to the time before it.
/// Publishes the sound clock: the end of the decoded sound less what of it was not handed out yet (the
/// silence played while nothing is decoded is none of it). The writer of those fields, after each change.
void PublishSoundClock(TVideoState& AState) {
  const int BytesPerSecond = 2 * AState.audio_tgt_channels * AState.audio_tgt_freq;
  const int Left = AState.audio_buf == AState.audio_buf1 ? 0 : AState.audio_buf_size - AState.audio_buf_index;
  AState.audio_output_clock = AState.audio_clock - (BytesPerSecond > 0 ? double(Left) / BytesPerSecond : 0);
}

void FlushAudioDecoder(TVideoState& AState) {
  LibAVCodec.avcodec_flush_buffers(AState.audio_dec);
  AState.audio_pkt_pending = false;
  AState.audio_buf_size = AState.audio_buf_index = 0;
  AState.audio_seek_pending = true;
  PublishSoundClock(AState);
}

/// Makes the ASize bytes just decoded into audio_buf2 the sound to play: shown, corrected against the
/// master clock; their size after the correction.
int TakeDecodedSound(TVideoState& AState, int ASize, double APts) {
  if (AState.show_audio) UpdateSampleDisplay(AState, reinterpret_cast<const int16_t*>(AState.audio_buf2.data()), ASize);
  const int Size = SynchronizeAudio(AState, ASize, APts);
  AState.audio_buf = AState.audio_buf2.data();
  return Size;
}

/// Paused, a seek still moves the sound: the sound from before it is dropped and the first sound after it
/// decoded and held for the resume, so that the clock tells where playing resumes; the refresh reports it.
void HoldSoundAfterSeek(TVideoState& AState) {
  if (AState.audioq.TakeFlush()) FlushAudioDecoder(AState);
  if (!AState.audio_seek_pending) return;
  double Pts = 0;
  const int Size = DecodeAudioFrame(AState, Pts);
  if (Size < 0) return;
  AState.audio_buf_size = TakeDecodedSound(AState, Size, Pts);
  AState.audio_buf_index = 0;
  PublishSoundClock(AState);
  AState.AskRefresh();
}

using TSoundOutput = TVideoState::TSoundOutput;

/// Opens the sound device in the prepared format, fed by AudioCallback; false with SDL's reason.
bool OpenAudioDevice(TVideoState& AState, String& AError) {
  SDL_AudioSpec Wanted {};
  SDL_AudioSpec Granted {};
  Wanted.freq = AState.audio_tgt_freq;
  Wanted.format = AUDIO_S16SYS;
  Wanted.channels = Uint8(AState.audio_tgt_channels);
  Wanted.silence = 0;
  Wanted.samples = SDL_AUDIO_BUFFER_SIZE;
  Wanted.callback = AudioCallback;
  Wanted.userdata = &AState;
  // No changes allowed: SDL converts to whatever the hardware takes.
  AState.audio_dev = LibSDL.SDL_OpenAudioDevice(nullptr, 0, &Wanted, &Granted, 0);
  if (!AState.audio_dev) AError = LibSDL.SDL_GetError();
  return AState.audio_dev != 0;
}

/// Without a sound device: calls AudioCallback for one buffer at a time, at the pace the device would,
/// and drops what it gives, so the sound's clock, the end and the sound display run as with a device.
/// While the output does not run on it, it rests. Ends once the sound queue is aborted.
int SilentAudioThread(void* AOpaque) {
  TVideoState& State = *static_cast<TVideoState*>(AOpaque);
  std::vector<uint8_t> Buffer(size_t(std::max(State.audio_hw_buf_size, 1)));
  const int BytesPerSecond = 2 * State.audio_tgt_channels * State.audio_tgt_freq;
  const Int64 Period = BytesPerSecond > 0 ? Int64(Buffer.size()) * 1000000 / BytesPerSecond : 20000;
  const auto Runs = [&] { return State.sound_output == TSoundOutput::Silent && !State.audioq.abort_request; };
  Int64 Due = SystemTimeMicroseconds();
  while (!State.audioq.abort_request) {
    if (!Runs()) {
      State.rest_bell.RestWhile([&] { return !Runs() && !State.audioq.abort_request; });
      Due = SystemTimeMicroseconds();
      continue;
    }
    {
      std::lock_guard Lock(State.sound_lock);
      if (Runs()) AudioCallback(&State, Buffer.data(), int(Buffer.size()));
    }
    Due += Period;
    const Int64 Now = SystemTimeMicroseconds();
    // Behind by more than a few buffers (a stalled machine), the pace starts afresh instead of catching up.
    if (Due < Now - 4 * Period) Due = Now;
    if (Due > Now) State.rest_bell.RestWhileUntil(Runs, TRestBell::TClock::now() + std::chrono::microseconds(Due - Now));
  }
  return 0;
}

/// Starts the output: the device, else the silent sound thread; false, the output stopped, when the system
/// refused that thread. The caller holds the sound lock.
bool StartSoundOutput(TVideoState& AState) {
  String Reason;
  if (OpenAudioDevice(AState, Reason)) {
    AState.sound_output = TSoundOutput::Device;
    LibSDL.SDL_PauseAudioDevice(AState.audio_dev, 0);
    return true;
  }
  TPlaybackHost& Player = *AState.Owner;
  // Without a sound device the file still plays, silently, on a clock of its own.
  if (!Player.FNoSoundDeviceLogged.exchange(true))
    Player.LogMessage(llWarning, "no sound device, playing without sound: " + Reason);
  if (!AState.audio_tid.Handle && !StartEngineThread(AState.audio_tid, SilentAudioThread, "sound", AState))
    return false;
  AState.sound_output = TSoundOutput::Silent;
  AState.rest_bell.Ring();
  return true;
}

/// Stops the output: the device is closed (SDL ends its thread); the silent sound thread goes to rest after
/// the callback it may be in, which the sound lock the caller holds waits for.
void StopSoundOutput(TVideoState& AState) {
  if (AState.audio_dev) LibSDL.SDL_CloseAudioDevice(AState.audio_dev);
  AState.audio_dev = 0;
  AState.sound_output = TSoundOutput::Stopped;
}

}  // namespace

void PrepareSoundFormat(TVideoState& AState) {
  const AVCodecParameters* Parameters = AState.audio_st.load()->codecpar;
  const int Channels = Parameters->ch_layout.nb_channels;
  AState.audio_tgt_freq = Parameters->sample_rate;
  AState.audio_tgt_channels = Channels == 1 || Channels == 2 ? Channels : 2;
  AState.audio_hw_buf_size = SDL_AUDIO_BUFFER_SIZE * 2 * AState.audio_tgt_channels;
}

bool UpdateSoundOutput(TVideoState& AState) {
  std::lock_guard Lock(AState.sound_lock);
  const bool Runs = AState.sound_output != TSoundOutput::Stopped;
  const bool Plays = AState.audio_stream >= 0 && !AState.paused && !AState.ReachEOF && !AState.abort_request &&
                     !AState.audioq.abort_request && !SoundEnded(AState);
  if (Plays && !Runs) return StartSoundOutput(AState);
  if (!Plays && Runs) {
    StopSoundOutput(AState);
    // A seek the output did not follow before it stopped moves the clock now.
    if (AState.paused) HoldSoundAfterSeek(AState);
  }
  return true;
}

void CloseSoundOutput(TVideoState& AState) {
  {
    std::lock_guard Lock(AState.sound_lock);
    StopSoundOutput(AState);
  }
  AState.rest_bell.Ring();
  JoinEngineThread(AState.audio_tid);
}

void HoldSoundWhilePaused(TVideoState& AState) {
  std::lock_guard Lock(AState.sound_lock);
  if (AState.paused && AState.sound_output == TSoundOutput::Stopped) HoldSoundAfterSeek(AState);
}

int DecodeAudioFrame(TVideoState& AState, double& APts) {
  for (;;) {
    while (AState.audio_pkt_pending) {
      const int Received = LibAVCodec.avcodec_receive_frame(AState.audio_dec, AState.audio_frame);
      TellMemoryRefused(AState, AState.audio_reports, AState.audio_memory_told);
      if (Received < 0) {
        if (Received != AVERROR(EAGAIN) && Received != AVERROR_EOF)
          LogAudio(AState, llInfo, "avcodec_decode_audio2() failed");
        AState.audio_pkt_pending = false;
        break;
      }
      const int Bytes = ConvertAudioFrame(AState, AState.audio_frame);
      LibAVUtil.av_frame_unref(AState.audio_frame);
      if (Bytes <= 0) continue;
      APts = AState.audio_clock;
      AState.audio_clock = AState.audio_clock + double(Bytes) / (2.0 * AState.audio_tgt_channels * AState.audio_tgt_freq);
      AState.audio_seek_pending = false;
      return Bytes;
    }
    if (AState.audioq.abort_request) return -1;
    // Nothing queued: all that was taken has been handed out, which the reader waits for at the input's end.
    // The flag stays set while nothing comes, so the reader, rung once, finds it set whenever it looks.
    if (AState.audioq.nb_packets == 0) {
      if (!AState.audio_played_out.exchange(true)) AState.read_bell.Ring();
      return -1;
    }
    // Cleared before the packet is taken (this thread alone takes from the queue), so that whoever sees the
    // queue empty sees the flag tell whether what was taken from it has been handed out.
    AState.audio_played_out = false;
    AVPacket* Packet = nullptr;
    if (AState.audioq.Get(Packet, false) <= 0) return -1;
    if (Packet == FlushPacket()) {
      FlushAudioDecoder(AState);
      continue;
    }
    if (Packet->pts != AV_NOPTS_VALUE)
      AState.audio_clock = av_q2d(AState.audio_st.load()->time_base) * double(Packet->pts) - double(AState.AudioLead) / AV_TIME_BASE;
    if (LibAVCodec.avcodec_send_packet(AState.audio_dec, Packet) < 0) LogAudio(AState, llInfo, "avcodec_decode_audio2() failed");
    else AState.audio_pkt_pending = true;
    TPacketQueue::FreePacket(Packet);
  }
}

bool AllSoundPlayed(const TVideoState& AState) { return AState.audio_stream < 0 || AState.audio_played_out; }

bool SoundOutputEnded(const TVideoState& AState) {
  return AState.sound_output != TSoundOutput::Stopped && SoundEnded(AState);
}

void AudioCallback(void* AOpaque, uint8_t* AStream, int ALength) {
  TVideoState& State = *static_cast<TVideoState*>(AOpaque);
  TPlaybackHost& Player = *State.Owner;
  Player.Faudio_callback_time = SystemTimeMicroseconds();
  // SDL hands over its buffer as it was: silence is written, not assumed.
  std::memset(AStream, 0, size_t(ALength));
  // The sound starts with the first picture: running ahead of the pictures the decoder is still making, it
  // would have the display drop them to catch up. A video stream that gives no picture holds it 1 s at most.
  constexpr Int64 PictureWait = 1000000;
  if (State.video_stream >= 0 && !State.picture_ready && Player.Faudio_callback_time - State.audio_start_time < PictureWait)
    return;
  // Paused, nothing is played and the clock stands: what is decoded waits for the resume.
  if (State.paused) {
    HoldSoundAfterSeek(State);
    return;
  }
  while (ALength > 0) {
    if (State.audio_buf_index >= State.audio_buf_size) {
      double Pts = 0;
      int Size = DecodeAudioFrame(State, Pts);
      if (State.audioq.abort_request) break;
      if (Size < 0) {
        // Silence only as long as this call needs: none of it is left over to count as sound still to come.
        State.audio_buf = State.audio_buf1;
        Size = std::min(int(sizeof State.audio_buf1), ALength);
      } else Size = TakeDecodedSound(State, Size, Pts);
      State.audio_buf_size = Size;
      State.audio_buf_index = 0;
      PublishSoundClock(State);
    }
    const int Count = std::min(State.audio_buf_size - State.audio_buf_index, ALength);
    if (!Player.FMute)
      LibSDL.SDL_MixAudioFormat(AStream, State.audio_buf + State.audio_buf_index, AUDIO_S16SYS, Uint32(Count),
                                Player.FAudioVolume);
    State.audio_buf_index += Count;
    PublishSoundClock(State);
    AStream += Count;
    ALength -= Count;
  }
}

int SynchronizeAudio(TVideoState& AState, int ASize, double APts) {
  (void)APts;
  const bool FollowsOther = (AState.av_sync_type == AV_SYNC_VIDEO_MASTER && AState.video_stream >= 0) ||
                            AState.av_sync_type == AV_SYNC_EXTERNAL_CLOCK;
  if (!FollowsOther) return ASize;
  const double Diff = GetAudioClock(AState) - GetMasterClock(AState);
  if (Diff >= AV_NOSYNC_THRESHOLD) {
    AState.audio_diff_avg_count = 0;
    AState.audio_diff_cum = 0;
    return ASize;
  }
  AState.audio_diff_cum = Diff + AState.audio_diff_avg_coef * AState.audio_diff_cum;
  if (AState.audio_diff_avg_count < AUDIO_DIFF_AVG_NB) {
    ++AState.audio_diff_avg_count;
    return ASize;
  }
  const double Average = AState.audio_diff_cum * (1.0 - AState.audio_diff_avg_coef);
  if (std::fabs(Average) < AState.audio_diff_threshold) return ASize;
  const int FrameBytes = 2 * AState.audio_tgt_channels;
  const int Frames = ASize / FrameBytes;
  const int Least = (Frames * (100 - SAMPLE_CORRECTION_PERCENT_MAX) / 100) * FrameBytes;
  const int Most = (Frames * (100 + SAMPLE_CORRECTION_PERCENT_MAX) / 100) * FrameBytes;
  const int Wanted = std::clamp(ASize + int(std::nearbyint(Diff * AState.audio_tgt_freq)) * FrameBytes, Least, Most);
  if (Wanted <= ASize || ASize < FrameBytes) return std::min(Wanted, ASize);
  if (AState.audio_buf2.size() < size_t(Wanted)) AState.audio_buf2.resize(size_t(Wanted));
  uint8_t* Samples = AState.audio_buf2.data();
  const uint8_t* Last = Samples + ASize - FrameBytes;
  for (int At = ASize; At < Wanted; At += FrameBytes) std::memcpy(Samples + At, Last, size_t(FrameBytes));
  return Wanted;
}

void UpdateSampleDisplay(TVideoState& AState, const int16_t* ASamples, int ABytes) {
  int Count = ABytes / 2;
  int Index = AState.sample_array_index;
  for (; Count > 0; --Count) {
    AState.sample_array[Index].store(*ASamples++, std::memory_order_relaxed);
    if (++Index >= SAMPLE_ARRAY_SIZE) Index = 0;
  }
  AState.sample_array_index = Index;
}
