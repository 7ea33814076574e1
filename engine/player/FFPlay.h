#pragma once
// The player component: plays one media file at a time into a window the caller owns, with pause, single
// steps, seeking, stream choice, volume, snapshots of the picture on screen, and reports of the position
// and the playing state.
#include <atomic>
#include <memory>
#include <mutex>

#include "engine/probe/AVProbe.h"
#include "engine/player/PlayerTypes.h"
#include "engine/libav/TFFBaseComponent.h"
#include "engine/player/TPlayEvent.h"
#include "engine/player/TPlaybackHost.h"
#include "engine/player/TPlayerEventQueue.h"
#include "engine/player/TScreenPicture.h"
#include "engine/player/TUiErrands.h"
#include "engine/libav/TRGBConvertContext.h"
#include "platform/base/TMutex.h"

struct SDL_Thread;

/// The player (see the file comment). It is driven from the user-interface thread, which it never holds up:
/// Open, Stop, Close, Pause, Resume, the steps and the seeks are commands queued to the play thread, which
/// owns the playback and carries them out in order, one at a time under the data lock, with the events of
/// the playback's threads (an open replaces a waiting open and the commands after it, a seek to a place
/// every waiting seek; on a closed player only an open acts); their outcome comes back by report
/// (OnFileOpen, OnOpenFail, OnState, OnPosition, on the user-interface thread while TriggerEventInMainThread
/// is on). The playback engine reads, decodes and displays on threads of its own. Failures are logged and
/// kept in LastErrMsg; only SetFormat raises. Times are microseconds from the file's start.
class TCustomPlayer : public TFFBaseComponent, protected TPlaybackHost {
public:
  explicit TCustomPlayer(TComponent* AOwner);
  ~TCustomPlayer() override;

  /// Whether the player's libraries (the transcoder's and SDL) are loaded.
  bool AVLibLoaded() const;
  /// Loads them from APath (then the system); False with LastErrMsg on failure.
  bool LoadAVLib(const String& APath);
  void UnloadAVLib();

  /// Asks for any playback to stop (an open under way gives up) and for AFileName to be opened into the
  /// window AScreenHandle (0: a window of the player's own, which closing stops the playback) and played,
  /// or, with APaused, to show its first pictures and pause (reporting psPause). Returns at once: True when
  /// asked; the open reports OnFileOpen and psPlay, or OnOpenFail with the reason (also in LastErrMsg), no
  /// thread of the attempt left then. False without the libraries, and from the player's OnPosition or
  /// OnState handler, which cannot open.
  bool Open(const String& AFileName, HWND AScreenHandle, bool APaused);
  /// Asks for the playback to end (an open under way gives up); returns at once, psStop reports the end.
  void Stop();
  /// Asks for the playback and the play thread to end; returns at once. psStop reports the end of a
  /// playback; Closed tells when the player rests. A later Open plays again.
  void Close();
  /// Whether the player rests: nothing plays, and no thread of it runs but its play thread, which waits for
  /// the next open.
  bool Closed() { return !FEvents.Attended(); }
  /// Drops the event handlers and ends playback and the play thread, waiting for them, as the player does
  /// when it goes; for an owner whose parts the player's last lines must still find whole. The wait is
  /// bounded and serves nothing: none of the player's threads waits for the user-interface thread once it
  /// began, and the reports not delivered by then are dropped. A playback's reader that has waited in the
  /// file system for StuckFileCallBound (its file on a share that stopped answering) is not waited for: it
  /// is left to itself, touching nothing of the player, and counts in ThreadsLeft until it ends.
  void StopForGood();
  /// The threads of the process's players left to a call of the file system that did not return, still
  /// running: the process must not end under them by its static destructors.
  static int ThreadsLeft();
  void Pause();
  void Resume();
  void TogglePause();
  /// Shows the next picture and pauses again (psStep).
  void StepToNextFrame();
  /// Cycles the sound display: none, wave, spectrum. Returns at once.
  void ToggleAudioDisplay();
  /// Seeks to APTS (a byte position with sfByte), at most the file's duration. Returns at once: Seeking
  /// holds until the seek was done and, with video, the first picture after it was decoded. A seek asked
  /// for before the last one was carried out replaces it.
  void Seek(Int64 APTS, TSeekFlags ASeekFlags);
  /// Seeks by ADelta seconds from the playing position (with sfByte, by the bytes that many seconds take).
  void SeekRelative(double ADelta, TSeekFlags ASeekFlags);
  /// The picture on screen as a 24-bit bitmap owned by the player (valid until the next Open), with its
  /// time in APTS; 0 x 0 and APTS -1 without a video stream. It does not wait for the playback: the picture
  /// is the one the play thread put on screen last. The conversion runs on the caller's thread; a caller
  /// that must answer at once takes PictureOnScreen instead.
  TBitmap* CurrentFrame();
  TBitmap* CurrentFrame(Int64& APTS);
  /// The picture the play thread put on screen last, a reference of the caller's own taken at once (any
  /// thread): its conversion runs wherever the caller asks for the bitmap.
  TScreenPicture PictureOnScreen();

  /// The forced input format's name, empty for detection. Setting an unknown name raises Exception
  /// "Unknown input format: %s"; without the libraries it reports "libav or libsdl not loaded.".
  String Format() const;
  void SetFormat(const String& Value);
  /// The file asked for last with Open.
  String FileName() const;
  String LastErrMsg() const;
  /// The window played into; 0 while playing into a window of the player's own.
  HWND ScreenHandle() const { return FScreenHandle; }
  /// Whether the video is shown full screen, covering the monitor of its window (a window played into
  /// leaves its parent meanwhile). Setting it while a file plays takes effect at once; it lasts across
  /// playbacks.
  bool FullScreen() const { return Fis_full_screen; }
  bool is_full_screen() const { return Fis_full_screen; }
  void set_is_full_screen(bool Value);
  /// The stream played of each kind, -1 when nothing is open; setting asks for a switch of streams, which
  /// the play thread makes (a refusal sets LastErrMsg).
  int AudioStreamIndex();
  void SetAudioStreamIndex(int Value);
  int VideoStreamIndex();
  void SetVideoStreamIndex(int Value);
  int SubtitleStreamIndex();
  void SetSubtitleStreamIndex(int Value);
  /// Describes the open file (sharing the playback's demuxer; it must not seek or decode it).
  TAVProbe* AVProbe() const { return FAVProbe.get(); }
  Int64 CurrentPTS() const { return FCurrentPTS; }
  /// True when nothing is open or the playback is paused.
  bool Paused();
  TPlayState PlayState() const { return FState; }
  /// Play-time limit (AV_NOPTS_VALUE: none) and what happens at it; both reset after every playback.
  Int64 PlayTime() const { return FPlayTime; }
  void SetPlayTime(Int64 Value) { FPlayTime = Value; }
  TRepeatType RepeatType() const { return FRepeatType; }
  void SetRepeatType(TRepeatType Value) { FRepeatType = Value; }
  bool Seeking() const { return FSeeking || FSeeksQueued > 0; }
  TShowAudio ShowAudio() const { return FShowAudio; }
  void SetShowAudio(TShowAudio Value);
  bool VerticalFlip() const { return FVerticalFlip; }
  void SetVerticalFlip(bool Value) { FVerticalFlip = Value; }
  const String& VideoFilters() const { return Fvfilters; }
  void SetVideoFilters(const String& Value) { Fvfilters = Value; }
  bool TriggerEventInMainThread() const { return FTriggerEventInMainThread; }
  void SetTriggerEventInMainThread(bool Value) { FTriggerEventInMainThread = Value; }
  TAudioDriver AudioDriver() const { return FAudioDriver; }
  void SetAudioDriver(TAudioDriver Value) { FAudioDriver = Value; }
  TVideoDriver VideoDriver() const { return FVideoDriver; }
  void SetVideoDriver(TVideoDriver Value) { FVideoDriver = Value; }
  /// 0 to 128.
  int AudioVolume() const { return FAudioVolume; }
  void SetAudioVolume(int Value);
  bool Mute() const { return FMute; }
  void SetMute(bool Value) { FMute = Value; }
  bool Hook() const { return FHook; }
  void SetHook(bool Value) { FHook = Value; }

  /// The ordinal of the stream to play among the file's streams of that kind, -1 for the default one.
  int wanted_audio_stream() const { return Fwanted_stream[AVMEDIA_TYPE_AUDIO]; }
  void set_wanted_audio_stream(int Value) { Fwanted_stream[AVMEDIA_TYPE_AUDIO] = Value; }
  int wanted_video_stream() const { return Fwanted_stream[AVMEDIA_TYPE_VIDEO]; }
  void set_wanted_video_stream(int Value) { Fwanted_stream[AVMEDIA_TYPE_VIDEO] = Value; }
  int wanted_subtitle_stream() const { return Fwanted_stream[AVMEDIA_TYPE_SUBTITLE]; }
  void set_wanted_subtitle_stream(int Value) { Fwanted_stream[AVMEDIA_TYPE_SUBTITLE] = Value; }
  using TPlaybackHost::av_sync_type;
  using TPlaybackHost::debug_mv;
  using TPlaybackHost::decoder_reorder_pts;
  using TPlaybackHost::error_concealment;
  using TPlaybackHost::error_recognition;
  using TPlaybackHost::fast;
  using TPlaybackHost::framedrop;
  using TPlaybackHost::genpts;
  using TPlaybackHost::idct_algo;
  using TPlaybackHost::lowres;
  using TPlaybackHost::rdftspeed;
  using TPlaybackHost::seek_by_bytes;
  using TPlaybackHost::start_time;
  using TPlaybackHost::workaround_bugs;

protected:
  void BeforeDestruction() override;
  /// > 0 a forced display aspect ratio; 0 the stream's own; < 0 fill the whole video area.
  float AspectRatio() const { return FAspectRatio; }
  void SetAspectRatio(float Value);
  bool DisableAudio() const { return Faudio_disable; }
  void SetDisableAudio(bool Value) { Faudio_disable = Value; }
  bool DisableVideo() const { return Fvideo_disable; }
  void SetDisableVideo(bool Value) { Fvideo_disable = Value; }
  bool DisableDisplay() const { return Fdisplay_disable; }
  void SetDisableDisplay(bool Value) { Fdisplay_disable = Value; }
  /// The picture size asked of the demuxer (devices and raw input), 0 for the file's own.
  int FrameWidth() const { return FFrameWidth; }
  void SetFrameWidth(int Value) { FFrameWidth = Value; }
  int FrameHeight() const { return FFrameHeight; }
  void SetFrameHeight(int Value) { FFrameHeight = Value; }
  /// The video output size; 0 follows the window (set when a file opens).
  int ScreenWidth() const { return FScreenWidth; }
  void SetScreenWidth(int Value) { FScreenWidth = Value; }
  int ScreenHeight() const { return FScreenHeight; }
  void SetScreenHeight(int Value) { FScreenHeight = Value; }
  const String& About() const { return FAbout; }
  void SetAbout(const String& Value) { FAbout = Value; }
  String Version() const { return "2.3"; }

  TFileOpenEvent OnFileOpen;
  TOpenFailEvent OnOpenFail;
  THookEvent OnHook;
  TPositionEvent OnPosition;
  TPlayStateEvent OnState;

  // The playback engine's view of the player, through FCalls.
  void SetState(TPlayState AState);
  void UpdatePosition(TVideoState& AState);
  /// ACurrent, the time of a picture of the decoder's run ARun, or the latest position of that run when
  /// ACurrent lies a little before it.
  Int64 HeldPosition(Int64 ACurrent, unsigned ARun);
  bool DoHook(TVideoState& AState, const uint8_t* const ASource[4], const int ASourcePitch[4],
              AVPixelFormat ASourceFormat, uint8_t* const ADest[4], const int ADestPitch[4], AVPixelFormat ADestFormat,
              int AWidth, int AHeight, double APTS);
  void ReportError(const String& AText, bool ASetLastError);
  void SetLastErrMsg(const String& AText);
  void LogMessage(TLogLevel ALevel, const String& AText);
  void PostEvent(TPlayerEventType AType);
  bool Plays(const TVideoState& AState);
  void DetachProbe();
  /// On the user-interface thread while TriggerEventInMainThread is on, else on the calling thread.
  bool OnUiThread(const std::function<void()>& AWork);

private:
  /// The player's answers to its playback's threads: each calls the player's function of its name.
  class TCalls final : public IPlaybackCalls {
  public:
    explicit TCalls(TCustomPlayer& APlayer) : FPlayer(APlayer) {}
    void SetState(TPlayState AState) override { FPlayer.SetState(AState); }
    void UpdatePosition(TVideoState& AState) override { FPlayer.UpdatePosition(AState); }
    bool DoHook(TVideoState& AState, const uint8_t* const ASource[4], const int ASourcePitch[4],
                AVPixelFormat ASourceFormat, uint8_t* const ADest[4], const int ADestPitch[4], AVPixelFormat ADestFormat,
                int AWidth, int AHeight, double APTS) override {
      return FPlayer.DoHook(AState, ASource, ASourcePitch, ASourceFormat, ADest, ADestPitch, ADestFormat, AWidth,
                            AHeight, APTS);
    }
    void ReportError(const String& AText, bool ASetLastError) override { FPlayer.ReportError(AText, ASetLastError); }
    void SetLastErrMsg(const String& AText) override { FPlayer.SetLastErrMsg(AText); }
    void LogMessage(TLogLevel ALevel, const String& AText) override { FPlayer.LogMessage(ALevel, AText); }
    void PostEvent(TPlayerEventType AType) override { FPlayer.PostEvent(AType); }
    bool Plays(const TVideoState& AState) override { return FPlayer.Plays(AState); }
    void DetachProbe() override { FPlayer.DetachProbe(); }
    bool OnUiThread(const std::function<void()>& AWork) override { return FPlayer.OnUiThread(AWork); }

  private:
    TCustomPlayer& FPlayer;
  };

  /// Queues a command for the play thread; an open starts the thread when it does not run.
  void Command(const TPlayerEvent& ACommand);
  void Command(TPlayerEventType AType);
  /// Queues a seek command of AType: to ATarget (pcSeek) or by ADelta seconds (pcSeekRelative).
  void CommandSeek(TPlayerEventType AType, Int64 ATarget, double ADelta, TSeekFlags AFlags);
  /// Starts the play thread for the open just queued; a refused start fails that open.
  void StartPlayThread();
  /// Ends the play thread, resting or not, and waits for it; the player goes.
  void EndPlayThread();
  /// Ends an open under way, which a later command replaces.
  void AbortOpening();
  void ResetOptions();
  void ResetPlayState();
  std::shared_ptr<TVideoState> State();
  bool InitSDL(HWND AScreenHandle);
  /// Unbinds the surface (on the user-interface thread), ends SDL's sound and drops the events the ended
  /// playback and its window left.
  void ShutdownSDL();
  /// Closes the playback: its threads, the state, SDL's sound and the surface; psStop reports it. The
  /// play thread.
  void StopPlayback();
  /// Closes the playback's threads and state (under the data lock).
  void Shutdown();
  /// Carries out Open on the play thread.
  void OpenPlayback(const TPlayerEvent& AOpen);
  /// Tells the open's failure: OnOpenFail, and LastErrMsg.
  void ReportOpenFailure();
  void DoFileOpen();
  /// The play thread: carries out commands and events, resting after a close, until the player goes.
  void PlayThreadLoop();
  /// Carries out one command or event; the play thread.
  void HandleCommand(const TPlayerEvent& AEvent);
  /// Handles one event of the playback's threads or window (under the data lock).
  void HandleEvent(TVideoState& AState, const TPlayerEvent& AEvent);
  /// Pause and step commands (under the data lock).
  void HandlePause(TVideoState& AState, TPlayerEventType AType);
  /// Seek commands (under the data lock).
  void HandleSeek(TVideoState& AState, const TPlayerEvent& ASeek);
  /// The sound display's toggle (under the data lock).
  void ToggleAudioDisplay(TVideoState& AState);
  /// Queues a report and has it delivered: on the user-interface thread while TriggerEventInMainThread is
  /// on, else at once.
  void Report(TPlayEvent::TKind AKind, Int64 AValue);
  /// Delivers the reports waiting in the ring.
  void DeliverReports();
  /// Runs a handler of the player's reports on the delivering thread.
  void Fire(const std::function<void()>& AHandler);
  /// Whether the calling thread is running one of those handlers.
  bool InsideHandler() const;
  void SwitchTo(AVMediaType AType, int AIndex);
  int StreamIndex(std::atomic<int> TVideoState::* AField);

  TCalls FCalls { *this };
  std::unique_ptr<TAVProbe> FAVProbe;
  TMutex FDataLock;  // held by the play thread while it carries out one command or event
  TPlayEvent FPlayEvent;
  TPlayerEventQueue FEvents;
  TUiErrands FErrands;
  // The play thread, an SDL thread (joined, it frees what SDL keeps for it): started by the first open,
  // ended by StopForGood.
  SDL_Thread* FPlayThread { nullptr };
  mutable std::mutex FStateLock;  // guards FVideoState and FOpening
  std::shared_ptr<TVideoState> FVideoState;
  std::shared_ptr<TVideoState> FOpening;  // the playback being opened, until its file is open or failed
  std::atomic<unsigned> FOpensAborted { 0 };
  std::atomic<bool> FGoing { false };  // StopForGood ends the play thread
  std::atomic<int> FSeeksQueued { 0 };  // seek commands not yet carried out
  std::unique_ptr<IVideoSurface> FLeftSurface;  // a surface the play thread could not unbind as the player went
  std::atomic<bool> FSDLInited { false };
  std::atomic<bool> FDeliveryAsked { false };  // a delivery of the reports is on its way to the user-interface thread
  std::recursive_mutex FDeliveryLock;  // held while reports are delivered
  std::atomic<Cardinal> FHandlerThread { 0 };  // the thread running a report's handler

  TRGBConvertContext FRGBContext;
  std::mutex FHookLock;  // guards FHookContext
  TRGBConvertContext FHookContext;
  mutable std::mutex FTextLock;  // guards FLastErrMsg and FOpenFailure
  String FLastErrMsg;
  String FOpenFailure;  // the reason of the failed open reported last
  String FFileName;  // the user-interface thread's
  String FFormat;
  const AVInputFormat* Ffile_iformat { nullptr };
  String FAbout;
  std::atomic<TPlayState> FState { psStop };
  std::atomic<Int64> FLastPTS { AV_NOPTS_VALUE };
  std::atomic<Int64> FCurrentPTS { -1 };
  // The latest position reported since the last seek: a picture stamped a little before it (a producer wrote
  // its times out of order) holds the position there, so the slider never steps back while playing on.
  std::atomic<Int64> FPositionFloor { AV_NOPTS_VALUE };
  std::atomic<unsigned> FFloorSeekCount { 0 };  // FSeekCount when FPositionFloor was set
  std::atomic<unsigned> FFloorRun { 0 };  // the decoder's run of pictures FPositionFloor belongs to
  // A step back further than this (µs) is the file's clock starting over, which the position follows.
  static constexpr Int64 LongestHeldStepBack = 2000000;
  std::atomic<Int64> FPlayTime { AV_NOPTS_VALUE };
  // The play-time limit acts once each time the position reaches it: it is armed again by a position
  // before the limit, so its seek is waited for however long the seek takes to show a picture.
  std::atomic<bool> FLimitArmed { true };
  std::atomic<TRepeatType> FRepeatType { rtStop };
  std::atomic<bool> FHook { false };
  std::atomic<bool> FTriggerEventInMainThread { true };
  TAudioDriver FAudioDriver { adDefault };
  TVideoDriver FVideoDriver { vdDefault };
};

/// The player with its settings for forms: the protected ones of TCustomPlayer made public.
class TFFPlayer : public TCustomPlayer {
public:
  using TCustomPlayer::TCustomPlayer;

  using TCustomPlayer::About;
  using TCustomPlayer::AspectRatio;
  using TCustomPlayer::DisableAudio;
  using TCustomPlayer::DisableDisplay;
  using TCustomPlayer::DisableVideo;
  using TCustomPlayer::FrameHeight;
  using TCustomPlayer::FrameWidth;
  using TCustomPlayer::OnFileOpen;
  using TCustomPlayer::OnHook;
  using TCustomPlayer::OnOpenFail;
  using TCustomPlayer::OnPosition;
  using TCustomPlayer::OnState;
  using TCustomPlayer::ScreenHeight;
  using TCustomPlayer::ScreenWidth;
  using TCustomPlayer::SetAbout;
  using TCustomPlayer::SetAspectRatio;
  using TCustomPlayer::SetDisableAudio;
  using TCustomPlayer::SetDisableDisplay;
  using TCustomPlayer::SetDisableVideo;
  using TCustomPlayer::SetFrameHeight;
  using TCustomPlayer::SetFrameWidth;
  using TCustomPlayer::SetScreenHeight;
  using TCustomPlayer::SetScreenWidth;
  using TCustomPlayer::Version;
};
