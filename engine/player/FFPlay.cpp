#include "engine/player/FFPlay.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/DisplayOrientation.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/MyUtils.h"
#include "engine/libav/PictureColours.h"
#include "engine/player/PlayerClocks.h"
#include "engine/player/PlayerPictureQueue.h"
#include "engine/player/PlayerStream.h"
#include "engine/player/PlayerThreads.h"
#include "engine/player/PlayerVideoOutput.h"
#include "engine/libav/SwScaleStubs.h"
#include "engine/libav/libsdl.h"
#include "platform/base/MainThread.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/TCanvas.h"

namespace {

Int64 Microseconds(double ASeconds) { return Int64(std::nearbyint(ASeconds * 1000000.0)); }

String MessageOf(const std::exception& E) {
  if (const auto* Own = dynamic_cast<const Exception*>(&E)) return Own->Message;
  return E.what();
}

/// Holds a TMutex from construction to destruction.
class TDataLockScope {
public:
  explicit TDataLockScope(TMutex& ALock) : FLock(ALock) { FLock.Acquire(); }
  ~TDataLockScope() { FLock.Release(); }
  TDataLockScope(const TDataLockScope&) = delete;
  TDataLockScope& operator=(const TDataLockScope&) = delete;

private:
  TMutex& FLock;
};

}  // namespace

TCustomPlayer::TCustomPlayer(TComponent* AOwner)
    : TFFBaseComponent(AOwner), TPlaybackHost(FCalls), FAVProbe(std::make_unique<TAVProbe>(nullptr)) {
  ResetOptions();
}

TCustomPlayer::~TCustomPlayer() { StopForGood(); }

void TCustomPlayer::BeforeDestruction() {
  // Deleted: the playing thread stops while the object is whole, so none reaches it halfway through its destructors.
  StopForGood();
  TFFBaseComponent::BeforeDestruction();
}

void TCustomPlayer::StopForGood() {
  OnPosition = nullptr;
  OnState = nullptr;
  // From here on no thread of the player waits for this one, which can then wait for them.
  FErrands.Close();
  AbortOpening();
  FGoing = true;
  EndPlayThread();
  // The video decoder calls it: dropped once no decoder runs.
  OnHook = nullptr;
  FEvents.Reset();
  FGoing = false;
  FLeftSurface.reset();
  FPlayEvent.Clear();
  FDeliveryAsked = false;
  FErrands.Reopen();
}

int TCustomPlayer::ThreadsLeft() { return ReadersLeft(); }

bool TCustomPlayer::AVLibLoaded() const { return FFLoader.Loaded(PlayerLibraries); }

bool TCustomPlayer::LoadAVLib(const String& APath) {
  String Error;
  if (::LoadAVLib(APath, PlayerLibraries, Error)) return true;
  SetLastErrMsg(Error);
  return false;
}

void TCustomPlayer::UnloadAVLib() { FFLoader.Unload(PlayerLibraries); }

void TCustomPlayer::Command(const TPlayerEvent& ACommand) {
  const TPlayerEventQueue::TQueued Queued = FEvents.PushCommand(ACommand);
  FSeeksQueued -= Queued.SeeksDropped;
  if (Queued.Start) StartPlayThread();
}

void TCustomPlayer::StartPlayThread() {
  // Once started, the thread stays until the player goes: starting one waits for it to run, which an open
  // after each close would make the caller do.
  FPlayThread = LibSDL.SDL_CreateThread(
      [](void* APlayer) {
        static_cast<TCustomPlayer*>(APlayer)->PlayThreadLoop();
        return 0;
      },
      "play", this);
  if (FPlayThread) return;
  // Nothing takes the open, the only command queued: it fails, and the next open starts a thread again.
  FEvents.Reset();
  SetLastErrMsg("SDL_CreateThread() failed.");
  ReportOpenFailure();
}

void TCustomPlayer::EndPlayThread() {
  if (!FPlayThread) return;
  // Also to a thread resting after a close, which takes no command until the next open.
  TPlayerEvent Close;
  Close.Type = pcClose;
  FEvents.Push(Close);
  LibSDL.SDL_WaitThread(std::exchange(FPlayThread, nullptr), nullptr);
}

void TCustomPlayer::Command(TPlayerEventType AType) {
  TPlayerEvent Event;
  Event.Type = AType;
  Command(Event);
}

void TCustomPlayer::AbortOpening() {
  std::lock_guard Lock(FStateLock);
  if (!FOpening) return;
  ++FOpensAborted;
  FOpening->abort_request = 1;
  FOpening->RingEveryBell();
}

bool TCustomPlayer::Open(const String& AFileName, HWND AScreenHandle, bool APaused) {
  if (!AVLibLoaded()) {
    ReportError("libav or libsdl not loaded.", true);
    return false;
  }
  if (InsideHandler()) return false;
  AbortOpening();
  FFileName = AFileName;
  TPlayerEvent Event;
  Event.Type = pcOpen;
  Event.FileName = AFileName;
  Event.Window = AScreenHandle;
  Event.Flag = APaused;
  Command(Event);
  return true;
}

void TCustomPlayer::Stop() {
  AbortOpening();
  // A paused playback closes paused: its threads rest on bells the close rings, and ending the pause first
  // would start the sound device and play a moment of the sound on the way out.
  Fstep = false;
  if (!Closed()) Command(peQuit);
}

void TCustomPlayer::Close() {
  AbortOpening();
  Fstep = false;
  if (!Closed()) Command(pcClose);
}

void TCustomPlayer::Pause() { Command(pcPause); }

void TCustomPlayer::Resume() { Command(pcResume); }

void TCustomPlayer::TogglePause() { Command(pcTogglePause); }

void TCustomPlayer::StepToNextFrame() { Command(pcStep); }

void TCustomPlayer::ToggleAudioDisplay() {
  if (!Closed()) Command(pcToggleAudioDisplay);
}

void TCustomPlayer::ToggleAudioDisplay(TVideoState& AState) {
  if (!FSurface || FSurface->Mode().cx == 0) return;
  AState.show_audio = (AState.show_audio + 1) % 3;
  ClearDisplayArea(AState);
  AState.AskRefresh();
}

void TCustomPlayer::Seek(Int64 APTS, TSeekFlags ASeekFlags) { CommandSeek(pcSeek, APTS, 0, ASeekFlags); }

void TCustomPlayer::SeekRelative(double ADelta, TSeekFlags ASeekFlags) {
  CommandSeek(pcSeekRelative, 0, ADelta, ASeekFlags);
}

void TCustomPlayer::CommandSeek(TPlayerEventType AType, Int64 ATarget, double ADelta, TSeekFlags AFlags) {
  TPlayerEvent Event;
  Event.Type = AType;
  Event.Value = ATarget;
  Event.Delta = ADelta;
  Event.Flags = int(AFlags.Bits());
  ++FSeeksQueued;
  Command(Event);
}

void TCustomPlayer::HandleSeek(TVideoState& AState, const TPlayerEvent& ASeek) {
  const int Flags = ASeek.Flags;
  const bool Bytes = Flags & AVSEEK_FLAG_BYTE;
  if (ASeek.Type == pcSeek) {
    if (Bytes) return RequestSeek(AState, Flags, 0, ASeek.Value);
    Int64 Target = AState.Duration > 0 ? std::min(ASeek.Value, AState.Duration) : ASeek.Value;
    if (AState.ic->start_time != AV_NOPTS_VALUE) Target += AState.ic->start_time;
    return RequestSeek(AState, Flags, ASeek.Value <= 0 ? 1 : 0, Target);
  }
  if (Bytes) {
    const Int64 BitRate = AState.ic->bit_rate;
    const Int64 Delta = BitRate ? Int64(ASeek.Delta * double(BitRate) / 8.0) : Int64(ASeek.Delta * 180000.0);
    // From the picture on screen: reading runs ahead of it by all that is queued, up to the whole file.
    Int64 Now = AState.video_current_pos;
    if (Now < 0) Now = AState.ic->pb ? LibAVFormat.avio_seek(AState.ic->pb, 0, SEEK_CUR) : 0;
    return RequestSeek(AState, Flags, Delta, Now + Delta);
  }
  // Paused, the picture on screen is where playing stands: the sound's clock follows a seek made while
  // paused only at the sound device's next call, and to where the sound, not the picture, landed.
  const double Now = AState.paused && AState.video_st ? GetVideoClock(AState) : GetMasterClock(AState);
  RequestSeek(AState, Flags, Microseconds(ASeek.Delta), Microseconds(Now + ASeek.Delta));
}

void TCustomPlayer::HandlePause(TVideoState& AState, TPlayerEventType AType) {
  if (AType == pcStep) {
    // Asked for before the pause ends, so that the decoder it wakes pauses again after its very next picture.
    const bool Stepping = Fstep.exchange(true);
    if (AState.paused) TogglePauseState(AState);
    if (!Stepping) SetState(psStep);
    return;
  }
  const bool Pauses = AType == pcTogglePause ? !AState.paused : AType == pcPause;
  if (Pauses == bool(AState.paused)) return;
  TogglePauseState(AState);
  Fstep = false;
  SetState(Pauses ? psPause : psResume);
}

TBitmap* TCustomPlayer::CurrentFrame() {
  Int64 Ignored = 0;
  return CurrentFrame(Ignored);
}

TBitmap* TCustomPlayer::CurrentFrame(Int64& APTS) {
  const TScreenPicture Picture = PictureOnScreen();
  APTS = Picture.PTS();
  Picture.DrawInto(FRGBContext);
  return FRGBContext.Bitmap.get();
}

// The picture the play thread put on screen last, whatever the playback does meanwhile.
TScreenPicture TCustomPlayer::PictureOnScreen() {
  const auto Playing = State();
  if (!Playing) return {};
  int Width = 0, Height = 0;
  double Pts = 0;
  TSharedPictureHandle Picture = Playing->ShownPicture(Width, Height, Pts);
  return TScreenPicture(std::move(Picture), Width, Height, Microseconds(Pts) - Playing->StartTime);
}

String TCustomPlayer::Format() const { return FFormat; }

void TCustomPlayer::SetFormat(const String& Value) {
  if (!AVLibLoaded()) {
    ReportError("libav or libsdl not loaded.", true);
    return;
  }
  const AVInputFormat* Found = nullptr;
  if (!Value.empty()) {
    Found = LibAVFormat.av_find_input_format(Value.c_str());
    if (!Found) throw Exception(::Format("Unknown input format: %s", Value));
  }
  FFormat = Value;
  Ffile_iformat = Found;
}

String TCustomPlayer::FileName() const { return FFileName; }

String TCustomPlayer::LastErrMsg() const {
  std::lock_guard Lock(FTextLock);
  return FLastErrMsg;
}

int TCustomPlayer::StreamIndex(std::atomic<int> TVideoState::* AField) {
  const auto Playing = State();
  return Playing ? ((*Playing).*AField).load() : -1;
}

int TCustomPlayer::AudioStreamIndex() { return StreamIndex(&TVideoState::audio_stream); }
int TCustomPlayer::VideoStreamIndex() { return StreamIndex(&TVideoState::video_stream); }
int TCustomPlayer::SubtitleStreamIndex() { return StreamIndex(&TVideoState::subtitle_stream); }
void TCustomPlayer::SetAudioStreamIndex(int Value) { SwitchTo(AVMEDIA_TYPE_AUDIO, Value); }
void TCustomPlayer::SetVideoStreamIndex(int Value) { SwitchTo(AVMEDIA_TYPE_VIDEO, Value); }
void TCustomPlayer::SetSubtitleStreamIndex(int Value) { SwitchTo(AVMEDIA_TYPE_SUBTITLE, Value); }

void TCustomPlayer::SwitchTo(AVMediaType AType, int AIndex) {
  if (Closed()) return;
  TPlayerEvent Event;
  Event.Type = pcSwitchStream;
  Event.Value = AType;
  Event.Flags = AIndex;
  Command(Event);
}

bool TCustomPlayer::Paused() {
  const auto Playing = State();
  return !Playing || Playing->paused;
}

void TCustomPlayer::SetShowAudio(TShowAudio Value) {
  FShowAudio = Value;
  const auto Playing = State();
  if (Playing && Playing->audio_st && !Fdisplay_disable) {
    Playing->show_audio = Value;
    Playing->AskRefresh();
  }
}

void TCustomPlayer::SetAudioVolume(int Value) { FAudioVolume = std::clamp(Value, 0, SDL_MIX_MAXVOLUME); }

void TCustomPlayer::set_is_full_screen(bool Value) {
  if (Fis_full_screen.exchange(Value) == Value) return;
  if (State()) PostEvent(peRedraw);
}

void TCustomPlayer::SetAspectRatio(float Value) {
  if (Value == FAspectRatio) return;
  FAspectRatio = Value;
  if (State()) PostEvent(peRedraw);
}

void TCustomPlayer::SetState(TPlayState AState) {
  FState = AState;
  // The handlers are the user-interface thread's: the delivery looks for them there.
  Report(TPlayEvent::ekState, AState);
}

Int64 TCustomPlayer::HeldPosition(Int64 ACurrent, unsigned ARun) {
  // A seek starts a new run of positions (the caller asks only once its first picture is on screen), and
  // so does a new run of the decoder's pictures.
  const unsigned Seeks = FSeekCount;
  // No floor (AV_NOPTS_VALUE) lies below every position.
  if (Seeks != FFloorSeekCount || ARun != FFloorRun || ACurrent >= FPositionFloor ||
      FPositionFloor - ACurrent > LongestHeldStepBack) {
    FPositionFloor = ACurrent;
    FFloorSeekCount = Seeks;
    FFloorRun = ARun;
    return ACurrent;
  }
  return FPositionFloor;
}

void TCustomPlayer::UpdatePosition(TVideoState& AState) {
  if (!Plays(AState) || AState.IsImage2) return;
  Int64 Current;
  // The first position of a run of pictures (after the start or a seek) is the time of the picture it
  // starts on, as the clock has run on while that picture was put on screen, and it is reported even where
  // the run before reported the same.
  const bool RunStarts = AState.video_st && (FSeekCount != FFloorSeekCount || AState.video_current_serial != FFloorRun);
  if (AState.video_st) {
    Current = Microseconds(RunStarts ? AState.video_current_pts.load() : GetVideoClock(AState)) - AState.StartTime;
  } else if (AState.audio_st) {
    Current = Microseconds(GetAudioClock(AState)) - AState.StartTime;
    // The sound may end a little before the file does.
    if (AState.AudioDuration > 0 && Current >= AState.AudioDuration && Current < AState.Duration) Current = AState.Duration;
  } else return;
  FCurrentPTS = Current;
  // From a seek's request until its first picture is on screen, the clock tells the time of the picture
  // shown before it, running on however long the seek takes: neither a position to report nor one for the
  // play-time limit to act on (a late one would arm it again and seek once more).
  const bool BeforeSeek = FSeeking || (AState.video_st && AState.video_current_serial != AState.video_serial);
  if (!BeforeSeek) {
    if (AState.video_st) Current = HeldPosition(Current, AState.video_current_serial);
    if (AState.Duration > 0 && Current >= AState.Duration) {
      if (FLastPTS != AState.Duration) FLastPTS = 0;
      Current = AState.Duration;
    }
    if (RunStarts || FLastPTS == AV_NOPTS_VALUE || std::abs(Current - FLastPTS) > 10000) {
      FLastPTS = Current;
      Report(TPlayEvent::ekPosition, Current);
    }
  }
  // Once per arrival at the end: a seek makes the end reportable again.
  if (!AState.IsDevice && !AState.EventEOF && AState.ReachEOF) {
    AState.EventEOF = 1;
    SetState(psEnd);
  }
  const Int64 Limit = FPlayTime;
  if (Limit == AV_NOPTS_VALUE || BeforeSeek) return;
  const Int64 Start = start_time;
  if (Current < (Start != AV_NOPTS_VALUE ? Start + Limit : Limit)) {
    FLimitArmed = true;
    return;
  }
  if (!FLimitArmed.exchange(false)) return;
  switch (FRepeatType.load()) {
    case rtStop: Stop(); break;
    case rtLoop:
      if (Start != AV_NOPTS_VALUE) Seek(Start, {});
      else Seek(0, { sfAny });
      break;
    case rtNone: break;
  }
}

bool TCustomPlayer::DoHook(TVideoState& AState, const uint8_t* const ASource[4], const int ASourcePitch[4],
                           AVPixelFormat ASourceFormat, uint8_t* const ADest[4], const int ADestPitch[4],
                           AVPixelFormat ADestFormat, int AWidth, int AHeight, double APTS) {
  if (!FHook || !OnHook) return false;
  std::lock_guard Lock(FHookLock);
  if (!FrameToBitmap(FHookContext, ASource, ASourcePitch, ASourceFormat, AHeight, AWidth) || !FHookContext.RGBBuf) {
    LogMessage(llError, "Cannot initialize the toRGB conversion context");
    return false;
  }
  TBitmap* Bitmap = FHookContext.Bitmap.get();
  Bitmap->Canvas()->Lock();
  try {
    OnHook(this, Bitmap, Microseconds(APTS) - AState.StartTime);
  } catch (const std::exception& E) {
    Bitmap->Canvas()->Unlock();
    LogMessage(llError, "Error occurs OnHook: " + MessageOf(E));
    return false;
  }
  Bitmap->Canvas()->Unlock();
  const int RowSize = std::min(FHookContext.RGBPictureLineSize[0], AWidth * 3);
  for (int Y = 0; Y < AHeight; ++Y)
    std::memcpy(FHookContext.RGBPicture[0] + ptrdiff_t(Y) * FHookContext.RGBPictureLineSize[0], Bitmap->ScanLine(Y),
                size_t(RowSize));
  FHookContext.fromRGB_convert_ctx =
      LibSwScale.sws_getCachedContext(FHookContext.fromRGB_convert_ctx, AWidth, AHeight, FHookContext.RGBPixFmt, AWidth,
                                      AHeight, ADestFormat, SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!FHookContext.fromRGB_convert_ctx) {
    LogMessage(llError, "Cannot initialize the fromRGB conversion context");
    return false;
  }
  SetScalerColours(FHookContext.fromRGB_convert_ctx, {}, FHookContext.PictureColours);
  LibSwScale.sws_scale(FHookContext.fromRGB_convert_ctx, FHookContext.RGBPicture, FHookContext.RGBPictureLineSize, 0,
                       AHeight, ADest, ADestPitch);
  return true;
}

void TCustomPlayer::ReportError(const String& AText, bool ASetLastError) {
  LogMessage(llError, AText);
  if (ASetLastError) SetLastErrMsg(AText);
}

void TCustomPlayer::SetLastErrMsg(const String& AText) {
  std::lock_guard Lock(FTextLock);
  FLastErrMsg = AText;
}

void TCustomPlayer::LogMessage(TLogLevel ALevel, const String& AText) { GlobalLogger()->Log(this, ALevel, AText); }

void TCustomPlayer::PostEvent(TPlayerEventType AType) { FEvents.Push(AType); }

bool TCustomPlayer::Plays(const TVideoState& AState) {
  std::lock_guard Lock(FStateLock);
  return FVideoState.get() == &AState;
}

void TCustomPlayer::DetachProbe() { FAVProbe->CloseFile(); }

void TCustomPlayer::ResetOptions() {
  Fvfilters.clear();
  Fsws_flags = SWS_BICUBIC;
  FFormat.clear();
  Ffile_iformat = nullptr;
  FFileName.clear();
  FFrameWidth = FFrameHeight = 0;
  Ffs_screen_width = Ffs_screen_height = 0;
  Fframe_pix_fmt = -1;
  workaround_bugs = 1;
  debug_mv = 0;
  fast = false;
  genpts = false;
  decoder_reorder_pts = -1;
  framedrop = 1;
  rdftspeed = 20;
  lowres = 0;
  idct_algo = 0;
  error_recognition = 1;
  error_concealment = 3;
  av_sync_type = AV_SYNC_AUDIO_MASTER;
  Fdebug = 0;
  Fskip_frame = Fskip_idct = Fskip_loop_filter = 0;
  ResetPlayState();
}

void TCustomPlayer::ResetPlayState() {
  FLastPTS = AV_NOPTS_VALUE;
  FCurrentPTS = -1;
  FPositionFloor = AV_NOPTS_VALUE;
  Fstep = false;
  for (auto& Wanted : Fwanted_stream) Wanted = -1;
  seek_by_bytes = -1;
  start_time = AV_NOPTS_VALUE;
  FPlayTime = AV_NOPTS_VALUE;
  FLimitArmed = true;
  FRepeatType = rtStop;
  FVerticalFlip = false;
  FSeeking = false;
}

std::shared_ptr<TVideoState> TCustomPlayer::State() {
  std::lock_guard Lock(FStateLock);
  return FVideoState;
}

bool TCustomPlayer::InitSDL(HWND AScreenHandle) {
  LibSDL.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without any sound driver files still play, without sound: the sound device then fails to open.
  FSDLInited = LibSDL.SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  String Reason = "the player was closed";
  TSize Screen;
  // Windows are bound on their own thread.
  OnUiThread([&] {
    FSurface = BindVideoSurface(AScreenHandle, Reason);
    if (FSurface) Screen = FSurface->ScreenSize();
  });
  if (!FSurface) {
    ShutdownSDL();
    SetLastErrMsg(::Format("Could not initialize SDL with ScreenHandle(%u): %s", Cardinal(AScreenHandle), Reason));
    return false;
  }
  Ffs_screen_width = Screen.cx;
  Ffs_screen_height = Screen.cy;
  FSurface->SetListener([this](IVideoSurface::TNotice ANotice, TSize ASize) {
    switch (ANotice) {
      case IVideoSurface::vnResize: FEvents.Push(peResize, ASize); break;
      case IVideoSurface::vnExpose: FEvents.Push(peExpose); break;
      case IVideoSurface::vnClose: FEvents.Push(peQuitRequest); break;
    }
  });
  if (const char* Driver = LibSDL.SDL_GetCurrentAudioDriver())
    LibAVUtil.av_log(nullptr, AV_LOG_DEBUG, "using audio driver: %s\n", Driver);
  return true;
}

void TCustomPlayer::ShutdownSDL() {
  if (FSurface) {
    FSurface->SetListener(nullptr);
    // A player that goes unbinds it itself, once this thread ended.
    if (!OnUiThread([this] { FSurface.reset(); })) FLeftSurface = std::move(FSurface);
  }
  if (FSDLInited.exchange(false)) LibSDL.SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Every thread of the playback ended and its window tells no more: what they asked for is of a playback
  // that is gone, and carried out on the next one it would act on that one's pictures and pause.
  FEvents.DropPlaybackEvents();
}

void TCustomPlayer::Shutdown() {
  std::shared_ptr<TVideoState> Closing;
  {
    std::lock_guard Lock(FStateLock);
    Closing.swap(FVideoState);
  }
  if (Closing) StreamClose(*Closing);
  ResetPlayState();
}

void TCustomPlayer::StopPlayback() {
  if (!State()) return;
  {
    TDataLockScope Lock(FDataLock);
    Shutdown();
  }
  // Outside the data lock: the surface is unbound on the user-interface thread, which the play thread waits
  // for holding nothing of the playback.
  ShutdownSDL();
  SetState(psStop);
}

void TCustomPlayer::OpenPlayback(const TPlayerEvent& AOpen) {
  StopPlayback();
  const unsigned Aborted = FOpensAborted;
  if (!InitSDL(AOpen.Window)) return ReportOpenFailure();
  if (Fdisplay_disable) Fvideo_disable = true;
  std::shared_ptr<TVideoState> Opened;
  const bool Open = StreamOpen(*this, AOpen.FileName, Ffile_iformat, AOpen.Flag, Opened, [this](std::shared_ptr<TVideoState> AState) {
    std::lock_guard Lock(FStateLock);
    FOpening = std::move(AState);
  });
  if (!Open) {
    ShutdownSDL();
    ResetPlayState();
    // An open a later command ended is no failure to tell.
    if (FOpensAborted == Aborted) ReportOpenFailure();
    return;
  }
  {
    TDataLockScope Lock(FDataLock);
    std::lock_guard StateLock(FStateLock);
    FVideoState = Opened;
  }
  FScreenHandle = AOpen.Window;
  FAVProbe->SetFileHandle(Opened->ic, Opened->FileSize);
  bool Told = false;
  String Failure;
  try {
    Told = OnUiThread([this] { DoFileOpen(); });
  } catch (const std::exception& E) {
    Failure = MessageOf(E);
  }
  if (Told) return SetState(psPlay);
  // The playback the handler's failure interrupted, or a going player's, does not stay half open.
  {
    TDataLockScope Lock(FDataLock);
    Shutdown();
  }
  ShutdownSDL();
  if (Failure.empty()) return;
  SetLastErrMsg(Failure);
  ReportOpenFailure();
}

void TCustomPlayer::ReportOpenFailure() {
  const String Message = LastErrMsg();
  LogMessage(llError, Message);
  {
    std::lock_guard Lock(FTextLock);
    FOpenFailure = Message;
  }
  Report(TPlayEvent::ekOpenFail, 0);
}

void TCustomPlayer::DoFileOpen() {
  ResetRGBContext(FRGBContext);
  {
    std::lock_guard Lock(FHookLock);
    ResetRGBContext(FHookContext);
  }
  const auto Playing = State();
  if (Playing && OnFileOpen) {
    const Int64 Duration = Playing->IsImage2 ? 0 : Playing->Duration;
    const bool Sized = Playing->video_dec && Playing->video_dec->width > 0;
    // The frame size told is that of the picture shown, turned as the source asks.
    int FrameWidth = Sized ? Playing->video_dec->width : -1, FrameHeight = Sized ? Playing->video_dec->height : -1;
    if (Sized) StreamOrientation(Playing->video_st).StandSize(FrameWidth, FrameHeight);
    int Width = FScreenWidth, Height = FScreenHeight;
    OnFileOpen(this, Duration, FrameWidth, FrameHeight, Width, Height);
    FScreenWidth = Width;
    FScreenHeight = Height;
  }
  // A window of the player's own takes the size of the pictures instead.
  if (FSurface && FScreenHandle && (FScreenWidth == 0 || FScreenHeight == 0)) {
    const TSize Client = FSurface->ClientSize();
    FScreenWidth = Client.cx;
    FScreenHeight = Client.cy;
  }
}

void TCustomPlayer::PlayThreadLoop() {
  // Closed, the thread rests once it took what came before the close, until an open or the player's end.
  bool Closed = false;
  for (;;) {
    if (Closed && FEvents.Leave()) Closed = false;
    const TPlayerEvent Event = FEvents.Wait();
    try {
      if (Event.Type == pcClose) {
        StopPlayback();
        // A player that goes ends its thread at once.
        if (FGoing) return;
        Closed = true;
        continue;
      }
      if (Event.Type == pcOpen) Closed = false;
      HandleCommand(Event);
    } catch (const std::exception& E) {
      LogMessage(llFatal, "PlayThread Exception: " + MessageOf(E));
      StopPlayback();
    }
  }
}

void TCustomPlayer::HandleCommand(const TPlayerEvent& AEvent) {
  switch (AEvent.Type) {
    case pcOpen: return OpenPlayback(AEvent);
    case peQuitRequest:
    case peQuit: return StopPlayback();
    default: break;
  }
  TDataLockScope Lock(FDataLock);
  const auto Playing = State();
  switch (AEvent.Type) {
    case pcPause:
    case pcResume:
    case pcTogglePause:
    case pcStep:
      if (Playing) HandlePause(*Playing, AEvent.Type);
      break;
    case pcSeek:
    case pcSeekRelative:
      if (Playing) HandleSeek(*Playing, AEvent);
      --FSeeksQueued;
      break;
    case pcToggleAudioDisplay:
      if (Playing) ToggleAudioDisplay(*Playing);
      break;
    case pcSwitchStream:
      // Under the data lock: nothing is shown or refreshed while a decoder is replaced.
      if (Playing) SwitchStream(*Playing, AVMediaType(AEvent.Value), AEvent.Flags);
      break;
    default:
      if (Playing) HandleEvent(*Playing, AEvent);
  }
}

void TCustomPlayer::HandleEvent(TVideoState& AState, const TPlayerEvent& AEvent) {
  switch (AEvent.Type) {
    case peResize: {
      // The size the window has now: a notice handled late may carry one it had before.
      const TSize Client = FSurface ? FSurface->ClientSize() : AEvent.Size;
      FScreenWidth = Client.cx;
      FScreenHeight = Client.cy;
      OpenVideoOutput(AState, true);
      if (AState.paused) RefreshVideo(AState, false);
      break;
    }
    case peExpose:
      if (AState.paused) RefreshVideo(AState, false);
      else DisplayFrame(AState);
      break;
    case peAllocPicture:
      OpenVideoOutput(AState, false);
      AllocPicture(AState);
      break;
    case peRefresh:
      RefreshVideo(AState, true);
      AState.refresh = 0;
      AState.refresh_bell.Ring();
      break;
    case peRedraw:
      OpenVideoOutput(AState, true);
      DisplayFrame(AState);
      break;
    case peStepped:
      // The step's picture is queued: the playback pauses again, unless the step was ended meanwhile.
      if (Fstep && !AState.paused) TogglePauseState(AState);
      break;
    default: break;
  }
}

void TCustomPlayer::Report(TPlayEvent::TKind AKind, Int64 AValue) {
  FPlayEvent.PushEvent(AKind, AValue);
  if (!FTriggerEventInMainThread) DeliverReports();
  else if (!FDeliveryAsked.exchange(true)) FErrands.Post([this] { DeliverReports(); });
}

void TCustomPlayer::DeliverReports() {
  std::lock_guard Delivering(FDeliveryLock);
  // Cleared first: a report pushed from now on asks for a delivery of its own.
  FDeliveryAsked = false;
  for (;;) {
    Int64 Value = 0;
    switch (FPlayEvent.PopEvent(Value)) {
      case TPlayEvent::ekPosition:
        Fire([&] {
          if (OnPosition) OnPosition(this, Value);
        });
        break;
      case TPlayEvent::ekState:
        Fire([&] {
          if (OnState) OnState(this, TPlayState(Value));
        });
        break;
      case TPlayEvent::ekOpenFail: {
        String Message;
        {
          std::lock_guard Lock(FTextLock);
          Message = FOpenFailure;
        }
        Fire([&] {
          if (OnOpenFail) OnOpenFail(this, Message);
        });
        break;
      }
      case TPlayEvent::ekNone: return;
    }
  }
}

bool TCustomPlayer::OnUiThread(const std::function<void()>& AWork) {
  if (!FTriggerEventInMainThread) {
    AWork();
    return true;
  }
  return FErrands.Run(AWork);
}

bool TCustomPlayer::InsideHandler() const { return FHandlerThread == GetCurrentThreadId(); }

void TCustomPlayer::Fire(const std::function<void()>& AHandler) {
  FHandlerThread = GetCurrentThreadId();
  struct TLeave {
    std::atomic<Cardinal>& Thread;
    ~TLeave() { Thread = 0; }
  } Leave { FHandlerThread };
  try {
    AHandler();
  } catch (const std::exception& E) {
    // A failing handler must not end the delivery, or later reports and psStop would be lost.
    ReportError(MessageOf(E), false);
  }
}
