#include "engine/player/PlayerStream.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVHandles.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/DisplayOrientation.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/KeyFrameSeek.h"
#include "engine/libav/MyUtils.h"
#include "engine/player/PlayerAudioOutput.h"
#include "engine/player/PlayerClocks.h"
#include "engine/player/PlayerDecoderReports.h"
#include "engine/player/PlayerDecoders.h"
#include "engine/player/PlayerPictureQueue.h"
#include "engine/player/PlayerThreads.h"
#include "engine/player/PlayerVideoOutput.h"
#include "engine/libav/TCodecLockScope.h"
#include "engine/player/TPlaybackHost.h"
#include "engine/probe/TCustomAVProbe.h"
#include "engine/libav/StreamTimeLine.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/StreamInfo.h"
#include "engine/libav/libsdl.h"
#include "platform/base/FileCalls.h"
#include "platform/base/SysUtils.h"

namespace {

/// All queued packets together stay below this.
constexpr int MAX_QUEUE_SIZE = 15 * 1024 * 1024;
/// A queue holding more than this has enough to go on with.
constexpr int MIN_AUDIOQ_SIZE = 20 * 16 * 1024;
constexpr int MIN_FRAMES = 5;
/// Pictures read this far (s) past the end of the last sound read leave the sound behind: muxers interleave
/// their streams closer (FFmpeg's within 10 s), so the sound has ended there, or pauses for long.
constexpr double SOUND_LEFT_BEHIND = 15.0;

/// FFmpeg's interrupt callback: a read in progress gives up once the playback is ending.
int DecodeInterrupt(void* AOpaque) { return static_cast<TVideoState*>(AOpaque)->abort_request ? 1 : 0; }

/// Whether stream ACandidate is a better default than the best so far (AIncumbent, earlier in the file):
/// the one marked default, then the one with more frames, then the higher bit rate.
bool BetterDefault(const AVStream* ACandidate, const AVStream* AIncumbent) {
  const bool CandidateDefault = ACandidate->disposition & AV_DISPOSITION_DEFAULT;
  const bool IncumbentDefault = AIncumbent->disposition & AV_DISPOSITION_DEFAULT;
  if (CandidateDefault != IncumbentDefault) return CandidateDefault;
  if (ACandidate->nb_frames != AIncumbent->nb_frames) return ACandidate->nb_frames > AIncumbent->nb_frames;
  return ACandidate->codecpar->bit_rate > AIncumbent->codecpar->bit_rate;
}

/// The stream of each media type to play: the wanted one of its type when the player names one (its
/// ordinal among the streams of that type), else the best default.
void ChooseStreams(TVideoState& AState, int AChosen[AVMEDIA_TYPE_NB]) {
  const TPlaybackHost& Player = *AState.Owner;
  int Count[AVMEDIA_TYPE_NB] {};
  for (unsigned I = 0; I < AState.ic->nb_streams; ++I) {
    AVStream* Stream = AState.ic->streams[I];
    Stream->discard = AVDISCARD_ALL;
    const int Type = Stream->codecpar->codec_type;
    if (Type < 0 || Type >= AVMEDIA_TYPE_NB) continue;
    const int Ordinal = Count[Type]++;
    if (Player.Fwanted_stream[Type] >= 0 && Player.Fwanted_stream[Type] != Ordinal) continue;
    if (AChosen[Type] < 0 || BetterDefault(Stream, AState.ic->streams[AChosen[Type]])) AChosen[Type] = int(I);
  }
  if (Player.Fvideo_disable) AChosen[AVMEDIA_TYPE_VIDEO] = AChosen[AVMEDIA_TYPE_SUBTITLE] = -1;
  if (Player.Faudio_disable) AChosen[AVMEDIA_TYPE_AUDIO] = -1;
}

/// Opens the file, reads its streams and opens the chosen decoders; false with LastErrMsg set, or without it
/// when the playback closed meanwhile.
bool OpenInput(TVideoState& AState) {
  TPlaybackHost& Player = *AState.Owner;
  AVFormatContext* Context = LibAVFormat.avformat_alloc_context();
  if (!Context) {
    Player.SetLastErrMsg(ErrorText(AState.filename, AVERROR(ENOMEM)));
    return false;
  }
  Context->interrupt_callback = { DecodeInterrupt, &AState };
  AVDictionary* Options = nullptr;
  if (Player.FFrameWidth > 0 && Player.FFrameHeight > 0)
    LibAVUtil.av_dict_set(&Options, "video_size", Format("%dx%d", Player.FFrameWidth, Player.FFrameHeight).c_str(), 0);
  if (Player.Fframe_pix_fmt >= 0)
    if (const char* Name = LibAVUtil.av_get_pix_fmt_name(AVPixelFormat(Player.Fframe_pix_fmt)))
      LibAVUtil.av_dict_set(&Options, "pixel_format", Name, 0);
  LibAVUtil.av_dict_set(&Options, "framerate", "25", 0);
  // A failed open frees the context.
  const int Opened = OpenMediaInput(&Context, AState.filename, AState.iformat, &Options);
  LibAVUtil.av_dict_free(&Options);
  if (Opened >= 0) AState.ic = Context;
  // After each call that may wait on the file, a playback closed meanwhile goes no further: its reader may
  // have been left to the call, and then touches nothing of the player.
  if (AState.abort_request) return false;
  if (Opened < 0) {
    Player.SetLastErrMsg(ErrorText(AState.filename, Opened));
    return false;
  }
  if (Player.genpts) Context->flags |= AVFMT_FLAG_GENPTS;
  const int Found = FindStreamInfo(Context);
  if (AState.abort_request) return false;
  if (Found < 0) {
    Player.SetLastErrMsg(StreamInfoFailure(AState.filename, Found));
    return false;
  }
  // Measured here, where the playback's calls of the file system belong: the play thread makes none.
  AState.FileSize = FileCall(AState.filename, [&] { return InputFileSize(Context); });
  if (AState.abort_request) return false;
  if (Context->pb) Context->pb->eof_reached = 0;
  if (Player.seek_by_bytes < 0) Player.seek_by_bytes = Context->iformat->flags & AVFMT_TS_DISCONT ? 1 : 0;
  const String Demuxer = Context->iformat->name;
  AState.IsImage2 = Demuxer == "image2";
  AState.IsDevice = Demuxer == "vfwcap" || Demuxer == "vfwcapture";
  AState.StartTime = Context->start_time != AV_NOPTS_VALUE ? Context->start_time : 0;
  // The length on the time line the probe and the conversion give the file.
  const Int64 Length = TimeLineDuration(Context);
  AState.Duration = Length != AV_NOPTS_VALUE ? Length : -1;
  if (Player.start_time != AV_NOPTS_VALUE) {
    const Int64 Target = Player.start_time + (Context->start_time != AV_NOPTS_VALUE ? Context->start_time : 0);
    const int Sought = LibAVFormat.avformat_seek_file(Context, -1, INT64_MIN, Target, INT64_MAX, 0);
    if (AState.abort_request) return false;
    if (Sought < 0)
      Player.ReportError(Format("%s: could not seek to position %0.3f", AState.filename, double(Target) / AV_TIME_BASE),
                         false);
  }
  int Chosen[AVMEDIA_TYPE_NB] = { -1, -1, -1, -1, -1 };
  ChooseStreams(AState, Chosen);
  // A stream that cannot be decoded is left out; one whose thread the system refused fails the open.
  const auto Open = [&](AVMediaType AType) {
    return Chosen[AType] < 0 || OpenStreamComponent(AState, Chosen[AType]) != STREAM_THREAD_REFUSED;
  };
  if (!Open(AVMEDIA_TYPE_AUDIO) || !Open(AVMEDIA_TYPE_VIDEO)) return false;
  // Without a picture the display shows the sound: the chosen display for a file that has no video, the
  // spectrum when its video cannot be decoded.
  if (AState.video_stream < 0 && !Player.Fdisplay_disable)
    AState.show_audio = Chosen[AVMEDIA_TYPE_VIDEO] >= 0 ? saRDFT : Player.FShowAudio.load();
  if (!Open(AVMEDIA_TYPE_SUBTITLE)) return false;
  if (AState.video_stream < 0 && AState.audio_stream < 0) {
    Player.SetLastErrMsg(Format("%s: could not open codecs, no stream to play.", AState.filename));
    return false;
  }
  return true;
}

void FlushForSeek(TPacketQueue& AQueue) {
  AQueue.Flush();
  AQueue.Put(FlushPacket());
}

/// The time of the first entry at or after byte APosition in the index of the stream played (video, else
/// sound): a key frame's, or any picture's with AVSEEK_FLAG_ANY. False when the demuxer keeps no such index
/// or it ends before that byte, and for demuxers made for byte seeks (time stamps that jump).
bool IndexedTime(const TVideoState& AState, Int64 APosition, int AFlags, int& AStream, Int64& ATime) {
  if (AState.ic->iformat->flags & AVFMT_TS_DISCONT) return false;
  AStream = AState.video_stream >= 0 ? AState.video_stream.load() : AState.audio_stream.load();
  if (AStream < 0) return false;
  AVStream* Stream = AState.ic->streams[AStream];
  const int Count = LibAVFormat.avformat_index_get_entries_count(Stream);
  for (int I = 0; I < Count; ++I) {
    const AVIndexEntry* Entry = LibAVFormat.avformat_index_get_entry(Stream, I);
    if (Entry->pos < APosition || (!(AFlags & AVSEEK_FLAG_ANY) && !(Entry->flags & AVINDEX_KEYFRAME))) continue;
    ATime = Entry->timestamp;
    return true;
  }
  return false;
}

/// Where a seek to a time (µs on the player's time line) lands in the video stream: the ticks of its time
/// there, rounded down, as no picture after the time may be where it lands.
Int64 VideoLanding(const TVideoState& AState, Int64 ATime) {
  return LibAVUtil.av_rescale_q_rnd(ATime + AState.VideoLead, AV_TIME_BASE_Q, AState.video_st.load()->time_base,
                                    AV_ROUND_DOWN);
}

/// Moves the demuxer as ARequest asks; negative on failure.
int SeekInput(TVideoState& AState, const TSeekRequest& ARequest) {
  const int Flags = ARequest.flags;
  const Int64 Relative = ARequest.rel;
  // The demuxer searches the times of its own stream, the video's or else the sound's.
  const Int64 Lead = Flags & AVSEEK_FLAG_BYTE ? 0 : AState.video_stream >= 0 ? AState.VideoLead : AState.AudioLead;
  const Int64 Target = ARequest.pos + Lead;
  // A demuxer that counts its time stamps instead of reading them (AVI) does not follow a raw byte seek:
  // the pictures after it would carry the times of where reading was before. Where its index reaches the
  // byte, the seek goes to the time of the picture found there, which it does follow.
  int Stream = -1;
  Int64 Time = 0;
  if ((Flags & AVSEEK_FLAG_BYTE) && IndexedTime(AState, Target, Flags, Stream, Time))
    return LibAVFormat.av_seek_frame(AState.ic, Stream, Time, (Flags & ~AVSEEK_FLAG_BYTE) | AVSEEK_FLAG_BACKWARD);
  const Int64 Least = Relative > 0 ? Target - Relative + 2 : INT64_MIN;
  const Int64 Most = Relative < 0 ? Target - Relative - 2 : INT64_MAX;
  const auto SeekReader = [&] {
    int Sought = LibAVFormat.avformat_seek_file(AState.ic, -1, Least, Target, Most, Flags);
    if (Sought < 0) Sought = LibAVFormat.av_seek_frame(AState.ic, -1, Target, Flags);
    if (Sought < 0) Sought = LibAVFormat.av_seek_frame(AState.ic, -1, Target, Flags ^ AVSEEK_FLAG_BACKWARD);
    return Sought;
  };
  const int Video = AState.video_stream;
  if (Video < 0 || (Flags & AVSEEK_FLAG_BYTE)) return SeekReader();
  // The seek ends where the video decoder gets a picture: a forward step on any key frame after its landing,
  // any other at or before its target.
  const Int64 Start = AState.ic->start_time != AV_NOPTS_VALUE ? AState.ic->start_time : 0;
  const TKeyFrameRule Rule = Relative > 0 && ARequest.pos > Start ? TKeyFrameRule::krAny : TKeyFrameRule::krAtOrBefore;
  return SeekToKeyFrame(AState.ic, Video, VideoLanding(AState, ARequest.pos), Rule, SeekReader);
}

/// Carries out the seek asked for last. A seek asked for meanwhile stays pending: it follows at once.
void DoSeek(TVideoState& AState) {
  TPlaybackHost& Player = *AState.Owner;
  TSeekRequest Request;
  unsigned Taken;
  {
    std::lock_guard Lock(AState.seek_lock);
    Request = AState.seek;
    Taken = AState.seek_asked;
  }
  const int Sought = SeekInput(AState, Request);
  if (AState.abort_request) return;
  if (Sought < 0) {
    Player.ReportError(Format("%s: error while seeking", AState.filename), false);
    // Nothing moved: the playback stays where it was, at its end too, which is not reported again (the
    // window answers the end with a rewind, and a stream that cannot seek would go round for ever).
    Player.FSeeking = false;
  } else {
    // Marked before the queues are flushed, so the display drops every picture from before the seek.
    if (AState.video_stream >= 0) AState.seek_flushed = 0;
    AState.seek_done = 1;
    {
      std::lock_guard Lock(AState.stream_lock);
      if (AState.audio_stream >= 0) {
        FlushForSeek(AState.audioq);
        AState.audio_seek_pending = true;
      }
      if (AState.subtitle_stream >= 0) FlushForSeek(AState.subtitleq);
      if (AState.video_stream >= 0) {
        AState.seek_landing = Request.flags & AVSEEK_FLAG_BYTE ? AV_NOPTS_VALUE : VideoLanding(AState, Request.pos);
        FlushForSeek(AState.videoq);
      }
    }
    AState.ErrorEOF = 0;
    AState.ReachEOF = 0;
    AState.input_ended = false;
    AState.sound_left_behind = false;
    // The end may be reached, and reported, again.
    AState.EventEOF = 0;
  }
  bool Later;
  {
    std::lock_guard Lock(AState.seek_lock);
    Later = AState.seek_asked != Taken;
    if (!Later) AState.seek_req = 0;
  }
  AState.seek_done = 1;
  if (AState.video_stream < 0 && !Later) Player.FSeeking = false;
  AState.RingEveryBell();
  // Playing on from the end, the sound starts again.
  UpdateSoundOutput(AState);
}

bool QueuesFull(const TVideoState& AState) {
  if (AState.audioq.size + AState.videoq.size + AState.subtitleq.size > MAX_QUEUE_SIZE) return true;
  // Sound left behind fills its queue no more: waiting for it, the reader would read the file's rest ahead.
  return (AState.audioq.size > MIN_AUDIOQ_SIZE || AState.audio_stream < 0 || AState.sound_left_behind) &&
         (AState.videoq.nb_packets > MIN_FRAMES || AState.video_stream < 0) &&
         (AState.subtitleq.nb_packets > MIN_FRAMES || AState.subtitle_stream < 0);
}

/// Whether the reader has something to do besides reading: a seek, a pause change, the end of the playback,
/// the sound output to stop after the sound's end.
bool ReaderCalled(const TVideoState& AState) {
  return AState.seek_req || AState.abort_request || AState.paused != AState.last_paused || SoundOutputEnded(AState);
}

/// The reader's wait while the queues are full: until a decoder takes a packet (paused, none does until
/// the pause ends or a seek flushes them) or the reader is called.
void WaitForRoom(TVideoState& AState) {
  AState.read_bell.RestWhile([&] { return QueuesFull(AState) && !ReaderCalled(AState); });
}

/// Whether everything read was played: the queues are empty, the last picture is on screen and the last
/// sound was handed to the device, not only taken by the decoders.
bool AllPlayed(TVideoState& AState) {
  return AState.audioq.size + AState.videoq.size + AState.subtitleq.size == 0 && AllPicturesShown(AState) &&
         AllSoundPlayed(AState);
}

/// At the input's end: stops the sound output once all of the sound was played, waits until everything was
/// played and marks the end, which has the refresh report it; then rests until the reader is called.
void WaitAtTheEnd(TVideoState& AState) {
  AState.read_bell.RestWhile([&] {
    return (AState.ReachEOF || !AllPlayed(AState)) && !ReaderCalled(AState) && !SoundOutputEnded(AState);
  });
  if (SoundOutputEnded(AState)) UpdateSoundOutput(AState);
  if (AState.ReachEOF || !AllPlayed(AState)) return;
  AState.ReachEOF = 1;
  AState.refresh_bell.Ring();
  UpdateSoundOutput(AState);
}

/// After a failed read that may pass (nothing available yet, an error the demuxer may skip): a short wait
/// before reading again, which a call for the reader ends.
void WaitToReadAgain(TVideoState& AState, int AMilliseconds) {
  AState.read_bell.RestWhileUntil([&] { return !ReaderCalled(AState); },
                                  TRestBell::TClock::now() + std::chrono::milliseconds(AMilliseconds));
}

/// How far the reader has read the sound and the pictures since the open or the last seek (s, on the
/// player's time line).
struct TReadReach {
  double SoundEnd { std::nan("") };  // the end of the last sound read; before any, where reading started
  double Pictures { std::nan("") };  // the time of the last picture read
};

/// Follows how far APacket takes the reading of the sound or the pictures, and whether the pictures left the
/// sound behind. The reader, under the stream lock.
void FollowReadReach(TVideoState& AState, TReadReach& AReach, const AVPacket* APacket) {
  const bool Sound = APacket->stream_index == AState.audio_stream;
  if (!Sound && APacket->stream_index != AState.video_stream) return;
  const Int64 Stamp = APacket->dts != AV_NOPTS_VALUE ? APacket->dts : APacket->pts;
  if (Stamp == AV_NOPTS_VALUE) return;
  const double TimeBase = av_q2d(AState.ic->streams[APacket->stream_index]->time_base);
  const double Time = double(Stamp) * TimeBase - double(Sound ? AState.AudioLead : AState.VideoLead) / AV_TIME_BASE;
  if (std::isnan(AReach.SoundEnd)) AReach.SoundEnd = Time;
  if (Sound) AReach.SoundEnd = Time + double(APacket->duration) * TimeBase;
  else AReach.Pictures = Time;
  AState.sound_left_behind = AReach.Pictures > AReach.SoundEnd + SOUND_LEFT_BEHIND;
}

/// Reads packets into the queues until the playback ends, carrying out seeks and pause changes.
void ReadLoop(TVideoState& AState) {
  TPlaybackHost& Player = *AState.Owner;
  const TAVPacketHandle Packet(LibAVCodec.av_packet_alloc());
  bool Eof = false;
  bool EndQueued = false;  // the video decoder was told the input ended
  TReadReach Reach;
  while (Packet && !AState.abort_request) {
    if (AState.paused != AState.last_paused) {
      AState.last_paused = AState.paused;
      if (AState.paused) AState.read_pause_return = LibAVFormat.av_read_pause(AState.ic);
      else LibAVFormat.av_read_play(AState.ic);
    }
    if (AState.seek_req) {
      DoSeek(AState);
      if (AState.abort_request) break;
      Eof = EndQueued = false;
      Reach = {};
    }
    // The sound has ended before the file does: its output stops (a seek, or sound after a long pause in
    // it, starts it again).
    if (SoundOutputEnded(AState)) UpdateSoundOutput(AState);
    if (QueuesFull(AState)) {
      WaitForRoom(AState);
      continue;
    }
    if (Eof) {
      if (AState.video_stream >= 0) {
        // One empty packet lets the decoder give up its last pictures; more would only pile up while paused.
        if (!EndQueued) {
          LibAVCodec.av_packet_unref(Packet);
          std::lock_guard Lock(AState.stream_lock);
          Packet->stream_index = AState.video_stream;
          if (AState.video_stream >= 0) AState.videoq.Put(Packet);
          EndQueued = true;
        }
      }
      WaitAtTheEnd(AState);
      continue;
    }
    const int Read = LibAVFormat.av_read_frame(AState.ic, Packet);
    if (AState.abort_request) break;
    if (Read < 0) {
      if (Read == AVERROR(EAGAIN)) {
        WaitToReadAgain(AState, 10);
        continue;
      }
      if (!AState.IsImage2 && !AState.ErrorEOF) {
        AState.ErrorEOF = 1;
        if (Read == AVERROR_EOF) Player.LogMessage(llInfo, Format("reach end of file: %s", AState.filename));
        else Player.ReportError(Format("error #%d while reading file: %s", Read, AState.filename), false);
      }
      // The byte stream ends before the demuxer does: a demuxer that parses its packets out of what it
      // read, or one that read ahead while the streams were probed, still holds packets then.
      if (Read == AVERROR_EOF || (AState.ic->pb && LibAVFormat.avio_feof(AState.ic->pb))) Eof = true;
      AState.input_ended = Eof;
      if (AState.ic->pb && AState.ic->pb->error) break;
      if (!Eof) WaitToReadAgain(AState, 100);
      continue;
    }
    {
      // A stream switch closes and opens queues: the packet goes to the queue of the stream played now.
      std::lock_guard Lock(AState.stream_lock);
      FollowReadReach(AState, Reach, Packet);
      if (Packet->stream_index == AState.audio_stream) {
        AState.audioq.Put(Packet);
        if (AState.paused) HoldSoundWhilePaused(AState);
        // Sound after a long pause in it, which stopped the output.
        else if (AState.sound_output == TVideoState::TSoundOutput::Stopped) UpdateSoundOutput(AState);
      } else if (Packet->stream_index == AState.video_stream) AState.videoq.Put(Packet);
      else if (Packet->stream_index == AState.subtitle_stream) AState.subtitleq.Put(Packet);
    }
    LibAVCodec.av_packet_unref(Packet);
  }
}

/// Closes the streams played (under the stream lock).
void CloseStreams(TVideoState& AState) {
  std::lock_guard Lock(AState.stream_lock);
  CloseStreamComponent(AState, AState.audio_stream);
  CloseStreamComponent(AState, AState.video_stream);
  CloseStreamComponent(AState, AState.subtitle_stream);
}

int ReadThread(void* AOpaque) {
  TVideoState& State = *static_cast<TVideoState*>(AOpaque);
  TPlaybackHost& Player = *State.Owner;
  if (OpenInput(State)) {
    State.Opened = 1;
    State.read_bell.Ring();
    ReadLoop(State);
    State.read_bell.RestWhile([&] { return !State.abort_request; });
  }
  if (State.Opened != 1) {
    State.Opened = -1;
    State.read_bell.Ring();
  }
  // Left to itself, the reader touches nothing of the player: the play thread closed its streams for it.
  if (!State.reader_leave.Left()) {
    CloseStreams(State);
    if (State.ic) Player.DetachProbe();
  }
  CloseMediaInput(&State.ic);
  if (State.Opened == -1) State.Opened = -2;
  return 0;
}

void DestroyQueueLocks(TVideoState& AState) {
  LibSDL.SDL_DestroyMutex(AState.pictq_mutex);
  LibSDL.SDL_DestroyCond(AState.pictq_cond);
  LibSDL.SDL_DestroyMutex(AState.subpq_mutex);
  LibSDL.SDL_DestroyCond(AState.subpq_cond);
  AState.pictq_mutex = AState.subpq_mutex = nullptr;
  AState.pictq_cond = AState.subpq_cond = nullptr;
}

/// Whether the reader has waited in the file system for StuckFileCallBound: a share that stopped answering
/// holds it.
bool ReaderStuck(const TVideoState& AState) {
  const std::optional<std::chrono::milliseconds> Waited = FileCallUnderWay(AState.parse_tid.ID);
  return Waited && *Waited >= StuckFileCallBound;
}

/// Ends the read thread (the play thread): waits for its end, unless it waits in the file system for
/// StuckFileCallBound. Then it is left to itself, owning what is left of the playback, once its streams were
/// closed here and the player's probe let go of its file.
void CloseReader(TVideoState& AState) {
  AState.abort_request = 1;
  AState.RingEveryBell();
  TEngineThread& Reader = AState.parse_tid;
  if (!Reader.Handle) return;
  const auto HandOver = [&] {
    CloseStreams(AState);
    AState.Owner->DetachProbe();
    CountLeftReader();
  };
  for (;;) {
    // Taken before the looks: a call beginning or ending after them, or the reader's end, ends the wait.
    const Cardinal Seen = FileCallChanges();
    if (Reader.Finished) return JoinEngineThread(Reader);
    const std::optional<std::chrono::milliseconds> Waited = FileCallUnderWay(Reader.ID);
    const bool Stuck = Waited && *Waited >= StuckFileCallBound;
    if (Stuck && AState.reader_leave.LeaveIf([&] { return ReaderStuck(AState); }, HandOver)) {
      LibSDL.SDL_DetachThread(std::exchange(Reader.Handle, nullptr));
      return;
    }
    WaitForFileCallChange(Seen, Waited ? std::chrono::steady_clock::now() + (StuckFileCallBound - *Waited)
                                       : std::chrono::steady_clock::time_point::max());
  }
}

void ConfigureDecoder(const TPlaybackHost& APlayer, AVCodecContext* ADecoder) {
  ADecoder->debug = APlayer.Fdebug;
  ADecoder->workaround_bugs = APlayer.workaround_bugs;
  ADecoder->lowres = APlayer.lowres;
  ADecoder->idct_algo = APlayer.idct_algo;
  if (APlayer.fast) ADecoder->flags2 |= AV_CODEC_FLAG2_FAST;
  ADecoder->skip_frame = AVDiscard(APlayer.Fskip_frame);
  ADecoder->skip_idct = AVDiscard(APlayer.Fskip_idct);
  ADecoder->skip_loop_filter = AVDiscard(APlayer.Fskip_loop_filter);
  // The levels of error recognition, from careful to aggressive, as detection flags.
  int Recognition = 0;
  if (APlayer.error_recognition >= 1) Recognition |= AV_EF_CAREFUL;
  if (APlayer.error_recognition >= 2) Recognition |= AV_EF_COMPLIANT;
  if (APlayer.error_recognition >= 3) Recognition |= AV_EF_AGGRESSIVE;
  ADecoder->err_recognition = Recognition;
  ADecoder->error_concealment = APlayer.error_concealment;
  ADecoder->thread_count = 1;
}

void FreeDecoder(AVCodecContext*& ADecoder) {
  TCodecLockScope Lock;
  LibAVCodec.avcodec_free_context(&ADecoder);
}

/// Closes stream AIndex, whose thread the system refused; STREAM_THREAD_REFUSED.
int RefuseStream(TVideoState& AState, int AIndex) {
  CloseStreamComponent(AState, AIndex);
  return STREAM_THREAD_REFUSED;
}

/// The size a snapshot has before any picture was shown: that of the video stream played, 0 x 0 for none.
void SetSnapshotSize(TVideoState& AState, int AWidth, int AHeight) {
  std::lock_guard Lock(AState.shown_lock);
  AState.shown_width = AWidth;
  AState.shown_height = AHeight;
}

}  // namespace

bool StreamOpen(TPlaybackHost& APlayer, const String& AFileName, const AVInputFormat* AFormat, bool APaused,
                std::shared_ptr<TVideoState>& AState, const std::function<void(std::shared_ptr<TVideoState>)>& AOpening) {
  std::shared_ptr<TVideoState> State;
  try {
    State = std::make_shared<TVideoState>();
  } catch (const std::bad_alloc&) {
    APlayer.ReportError("av_mallocz() failed.", true);
    return false;
  }
  State->Owner = &APlayer;
  if (APaused) {
    State->paused = 1;
    State->open_paused = 1;
    APlayer.Fstep = false;
  }
  State->filename = AFileName;
  State->iformat = AFormat;
  State->pictq_mutex = LibSDL.SDL_CreateMutex();
  State->pictq_cond = LibSDL.SDL_CreateCond();
  State->subpq_mutex = LibSDL.SDL_CreateMutex();
  State->subpq_cond = LibSDL.SDL_CreateCond();
  State->av_sync_type = APlayer.av_sync_type;
  if (!StartEngineThread(State->parse_tid, ReadThread, "read", *State, State)) {
    DestroyQueueLocks(*State);
    return false;
  }
  AOpening(State);
  State->read_bell.RestWhile([&] { return State->Opened == 0 && !State->abort_request; });
  AOpening(nullptr);
  if (State->Opened > 0 && !State->abort_request) {
    if (StartEngineThread(State->refresh_tid, RefreshThread, "refresh", *State)) {
      AState = State;
      return true;
    }
    // Without its refresh the playback would stand open and never play.
    StreamClose(*State);
    return false;
  }
  CloseReader(*State);
  DestroyQueueLocks(*State);
  return false;
}

void StreamClose(TVideoState& AState) {
  CloseReader(AState);
  JoinEngineThread(AState.refresh_tid);
  for (TVideoPicture& Picture : AState.pictq) {
    std::lock_guard Lock(Picture.bmp_lock);
    Picture.bmp.reset();
  }
  DestroyQueueLocks(AState);
}

int OpenStreamComponent(TVideoState& AState, int AIndex) {
  if (AIndex < 0 || AIndex >= int(AState.ic->nb_streams)) return -1;
  TPlaybackHost& Player = *AState.Owner;
  AVStream* Stream = AState.ic->streams[AIndex];
  const AVCodec* Codec = LibAVCodec.avcodec_find_decoder(Stream->codecpar->codec_id);
  AVCodecContext* Decoder = Codec ? LibAVCodec.avcodec_alloc_context3(Codec) : nullptr;
  int Opened = Decoder ? LibAVCodec.avcodec_parameters_to_context(Decoder, Stream->codecpar) : -1;
  if (Opened >= 0) {
    Decoder->pkt_timebase = Stream->time_base;
    ConfigureDecoder(Player, Decoder);
    ReportTo(AState, Decoder);
    TCodecLockScope Lock;
    Opened = LibAVCodec.avcodec_open2(Decoder, Codec, nullptr);
  }
  if (Opened < 0) {
    Player.ReportError("avcodec_open() failed.", false);
    if (Decoder) FreeDecoder(Decoder);
    return -1;
  }
  switch (Decoder->codec_type) {
    case AVMEDIA_TYPE_AUDIO: {
      AState.audio_st = Stream;
      PrepareSoundFormat(AState);
      Stream->discard = AVDISCARD_DEFAULT;
      AState.audio_stream = AIndex;
      AState.audio_dec = Decoder;
      AState.AudioLead = LeadBeyondGap(AState.ic, Stream);
      AState.AudioDuration =
          Stream->duration != AV_NOPTS_VALUE ? LibAVUtil.av_rescale_q(Stream->duration, Stream->time_base, AV_TIME_BASE_Q) : -1;
      AState.audio_buf_size = 0;
      AState.audio_buf_index = 0;
      AState.audio_diff_avg_coef = std::exp(std::log10(0.01) / 20);
      AState.audio_diff_avg_count = 0;
      AState.audio_diff_threshold = 2.0 * 1024 / AState.audio_tgt_freq;
      AState.audio_frame.reset(LibAVUtil.av_frame_alloc());
      AState.audio_pkt_pending = false;
      AState.audio_seek_pending = false;
      AState.audio_played_out = false;
      AState.audioq.Init(&AState.read_bell);
      AState.audioq.Put(FlushPacket());
      AState.audio_start_time = SystemTimeMicroseconds();
      if (!UpdateSoundOutput(AState)) return RefuseStream(AState, AIndex);
      break;
    }
    case AVMEDIA_TYPE_VIDEO: {
      AState.video_held.reset(LibAVUtil.av_frame_alloc());
      if (!AState.video_held) {
        FreeDecoder(Decoder);
        return -1;
      }
      Stream->discard = AVDISCARD_DEFAULT;
      AState.video_stream = AIndex;
      AState.video_st = Stream;
      AState.video_dec = Decoder;
      int Width = Decoder->width, Height = Decoder->height;
      StreamOrientation(Stream).StandSize(Width, Height);
      SetSnapshotSize(AState, Width, Height);
      const AVRational Rate = LibAVFormat.av_guess_frame_rate(AState.ic, Stream, nullptr);
      AState.video_frame_duration = Rate.num > 0 && Rate.den > 0 ? double(Rate.den) / Rate.num : 0;
      AState.VideoLead = LeadBeyondGap(AState.ic, Stream);
      // A new stream's pictures follow on from where reading is, not from a seek.
      AState.seek_landing = AV_NOPTS_VALUE;
      AState.videoq.Init(&AState.read_bell);
      AState.videoq.Put(FlushPacket());
      if (!StartEngineThread(AState.video_tid, VideoThread, "video", AState)) return RefuseStream(AState, AIndex);
      break;
    }
    case AVMEDIA_TYPE_SUBTITLE:
      Stream->discard = AVDISCARD_DEFAULT;
      AState.subtitle_stream = AIndex;
      AState.subtitle_st = Stream;
      AState.subtitle_dec = Decoder;
      AState.subtitleq.Init(&AState.read_bell);
      AState.subtitleq.Put(FlushPacket());
      if (!StartEngineThread(AState.subtitle_tid, SubtitleThread, "subtitle", AState))
        return RefuseStream(AState, AIndex);
      break;
    default:
      FreeDecoder(Decoder);
      return -1;
  }
  return 0;
}

void CloseStreamComponent(TVideoState& AState, int AIndex) {
  // The index first: a reader left to itself may be closing the file once its streams are closed.
  if (AIndex < 0 || !AState.ic || AIndex >= int(AState.ic->nb_streams)) return;
  AVStream* Stream = AState.ic->streams[AIndex];
  if (AIndex == AState.audio_stream) {
    AState.audioq.Abort();
    CloseSoundOutput(AState);
    AState.audioq.Done();
    FreeDecoder(AState.audio_dec);
    AState.audio_st = nullptr;
    AState.audio_stream = -1;
    AState.AudioDuration = -1;
  } else if (AIndex == AState.video_stream) {
    AState.videoq.Abort();
    AState.rest_bell.Ring();
    LibSDL.SDL_LockMutex(AState.pictq_mutex);
    LibSDL.SDL_CondSignal(AState.pictq_cond);
    LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
    JoinEngineThread(AState.video_tid);
    AState.videoq.Done();
    FreeDecoder(AState.video_dec);
    SetSnapshotSize(AState, 0, 0);
    AState.video_st = nullptr;
    AState.video_stream = -1;
  } else if (AIndex == AState.subtitle_stream) {
    AState.subtitleq.Abort();
    AState.rest_bell.Ring();
    LibSDL.SDL_LockMutex(AState.subpq_mutex);
    AState.subtitle_stream_changed = 1;
    LibSDL.SDL_CondSignal(AState.subpq_cond);
    LibSDL.SDL_UnlockMutex(AState.subpq_mutex);
    JoinEngineThread(AState.subtitle_tid);
    AState.subtitleq.Done();
    FreeDecoder(AState.subtitle_dec);
    AState.subtitle_st = nullptr;
    AState.subtitle_stream = -1;
  } else return;
  Stream->discard = AVDISCARD_ALL;
}

bool SwitchStream(TVideoState& AState, AVMediaType AType, int AIndex) {
  TPlaybackHost& Player = *AState.Owner;
  auto Refuse = [&](const char* AText) {
    Player.ReportError(AText, true);
    return false;
  };
  const int Current = AType == AVMEDIA_TYPE_VIDEO   ? AState.video_stream
                      : AType == AVMEDIA_TYPE_AUDIO ? AState.audio_stream
                                                    : AState.subtitle_stream;
  const int Least = AType == AVMEDIA_TYPE_SUBTITLE ? -1 : 0;
  if (Current < Least) return Refuse("the current stream is not valid.");
  if (AIndex < Least || AIndex >= int(AState.ic->nb_streams)) return Refuse("the stream index is not valid.");
  if (AIndex == Current) return true;
  if (AIndex == -1) {
    std::lock_guard Lock(AState.stream_lock);
    CloseStreamComponent(AState, Current);
    return true;
  }
  const AVCodecParameters* Parameters = AState.ic->streams[AIndex]->codecpar;
  if (Parameters->codec_type != AType) return Refuse("the stream type is not matched.");
  if (AType == AVMEDIA_TYPE_AUDIO && (Parameters->sample_rate <= 0 || Parameters->ch_layout.nb_channels <= 0))
    return Refuse("the audio stream is not invalid.");
  if (AType != AVMEDIA_TYPE_VIDEO && AType != AVMEDIA_TYPE_AUDIO && AType != AVMEDIA_TYPE_SUBTITLE)
    return Refuse("the stream type is invalid.");
  std::lock_guard Lock(AState.stream_lock);
  CloseStreamComponent(AState, Current);
  return OpenStreamComponent(AState, AIndex) != STREAM_THREAD_REFUSED;
}

void RequestSeek(TVideoState& AState, int AFlags, Int64 ARelative, Int64 ATarget) {
  TPlaybackHost& Player = *AState.Owner;
  Player.FSeeking = true;
  ++Player.FSeekCount;
  {
    std::lock_guard Lock(AState.seek_lock);
    // A seek the reader has not taken yet keeps its pause: it was asked for as this one is.
    if (!AState.seek_req) AState.seek_paused = AState.paused.load();
    AState.seek = { ATarget, ARelative, AFlags };
    ++AState.seek_asked;
    AState.seek_req = 1;
  }
  AState.RingEveryBell();
}

void TogglePauseState(TVideoState& AState) {
  if (AState.paused) {
    const double Now = SystemTime();
    // The pictures still to come are due as much later as the playback stood still: since the picture on
    // screen came there, or since the current run's first picture was ready when none of that run (the
    // start, a seek) is on screen yet. Before either, the first picture sets the pace itself.
    const double Shown = AState.video_current_pts_time;
    LibSDL.SDL_LockMutex(AState.pictq_mutex);
    const double Stood = std::max(Shown, AState.frame_timer_start);
    if (Stood > 0) AState.frame_timer += Now - Stood;
    LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
    // The clock of the picture on screen runs on from now; without one, the first picture shown starts it.
    if (Shown > 0) {
      if (AState.read_pause_return != AVERROR(ENOSYS)) AState.video_current_pts = Now + AState.video_current_pts_drift;
      AState.video_current_pts_drift = AState.video_current_pts - Now;
      AState.video_current_pts_time = Now;
    }
    AState.paused = 0;
    AState.RingEveryBell();
    UpdateSoundOutput(AState);
    return;
  }
  AState.paused = 1;
  AState.RingEveryBell();
  UpdateSoundOutput(AState);
  // The sound display and the position stand still at what was heard last.
  AState.AskRefresh();
}
