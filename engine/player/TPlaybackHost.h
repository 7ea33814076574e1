#pragma once
// What the playback engine reads from its player and reports back to it.
#include <atomic>
#include <functional>
#include <memory>

extern "C" {
#include <libavutil/avutil.h>
#include <libavutil/pixfmt.h>
}

#include "engine/libav/FFmpegLogger.h"
#include "engine/player/IVideoSurface.h"
#include "engine/player/PlayerTypes.h"
#include "engine/player/TPlayerEventQueue.h"

struct TVideoState;

/// What the playback's threads ask of their player (see TPlaybackHost, which forwards each call here).
class IPlaybackCalls {
public:
  virtual ~IPlaybackCalls() = default;

  virtual void SetState(TPlayState AState) = 0;
  /// Reports the position and the end of the file, and applies the play-time limit: the play thread's
  /// refresh step only, the one writer of the position's floor and of the end's report.
  virtual void UpdatePosition(TVideoState& AState) = 0;
  virtual bool DoHook(TVideoState& AState, const uint8_t* const ASource[4], const int ASourcePitch[4],
                      AVPixelFormat ASourceFormat, uint8_t* const ADest[4], const int ADestPitch[4],
                      AVPixelFormat ADestFormat, int AWidth, int AHeight, double APTS) = 0;
  virtual void ReportError(const String& AText, bool ASetLastError) = 0;
  virtual void SetLastErrMsg(const String& AText) = 0;
  virtual void LogMessage(TLogLevel ALevel, const String& AText) = 0;
  virtual void PostEvent(TPlayerEventType AType) = 0;
  virtual bool Plays(const TVideoState& AState) = 0;
  virtual void DetachProbe() = 0;
  virtual bool OnUiThread(const std::function<void()>& AWork) = 0;
};

/// The player as its playback engine sees it: the settings a playback is opened with (read when the file
/// opens), the settings that act at once while it plays (atomic, any thread), the video surface, and the
/// reports the engine's threads make. The reports go to an object apart from the player (ACalls): a player
/// destroyed while it plays stops its threads in its own destructor, after those of the classes made from
/// it ran, and a call through the player's own virtual functions could meet them halfway.
class TPlaybackHost {
public:
  explicit TPlaybackHost(IPlaybackCalls& ACalls) : FCalls(ACalls) {}

  /// OnState's report; any thread.
  void SetState(TPlayState AState) { FCalls.SetState(AState); }
  /// Reports the position and the end of the file, and applies the play-time limit (refresh step and
  /// video decoder).
  void UpdatePosition(TVideoState& AState) { FCalls.UpdatePosition(AState); }
  /// Hands a picture to OnHook and copies what the handler drew back into ADest (video decoder, with the
  /// picture's overlay locked). False when nothing was drawn.
  bool DoHook(TVideoState& AState, const uint8_t* const ASource[4], const int ASourcePitch[4],
              AVPixelFormat ASourceFormat, uint8_t* const ADest[4], const int ADestPitch[4], AVPixelFormat ADestFormat,
              int AWidth, int AHeight, double APTS) {
    return FCalls.DoHook(AState, ASource, ASourcePitch, ASourceFormat, ADest, ADestPitch, ADestFormat, AWidth, AHeight,
                         APTS);
  }
  /// Logs AText at llError with the player as sender and, with ASetLastError, makes it LastErrMsg.
  void ReportError(const String& AText, bool ASetLastError) { FCalls.ReportError(AText, ASetLastError); }
  void SetLastErrMsg(const String& AText) { FCalls.SetLastErrMsg(AText); }
  /// Logs AText at ALevel with the player as sender.
  void LogMessage(TLogLevel ALevel, const String& AText) { FCalls.LogMessage(ALevel, AText); }
  /// Posts an event to the play thread.
  void PostEvent(TPlayerEventType AType) { FCalls.PostEvent(AType); }
  /// Whether AState is still the player's open playback.
  bool Plays(const TVideoState& AState) { return FCalls.Plays(AState); }
  /// The read thread is about to close the file the player's probe shares.
  void DetachProbe() { FCalls.DetachProbe(); }
  /// Runs AWork on the user-interface thread and waits for it, as window changes need; false, AWork not run,
  /// once the player began to go.
  bool OnUiThread(const std::function<void()>& AWork) { return FCalls.OnUiThread(AWork); }

  // Settings of one file, which the play thread resets when its playback ends (atomic): index
  // Fwanted_stream by AVMediaType (0 video, 1 audio, 3 subtitle); seek_by_bytes -1 is decided at the open.
  std::atomic<int> Fwanted_stream[AVMEDIA_TYPE_NB] { -1, -1, -1, -1, -1 };
  std::atomic<int> seek_by_bytes { -1 };
  std::atomic<Int64> start_time { AV_NOPTS_VALUE };
  // Settings read when a file opens.
  int workaround_bugs { 1 };
  int debug_mv { 0 };
  bool fast { false };
  bool genpts { false };
  int decoder_reorder_pts { -1 };
  int lowres { 0 };
  int idct_algo { 0 };
  int error_recognition { 1 };
  int error_concealment { 3 };
  Tav_sync_type av_sync_type { AV_SYNC_AUDIO_MASTER };
  int Fsws_flags { 4 };  // bicubic, for the scalers the video filters insert
  int Fframe_pix_fmt { -1 };
  int Fdebug { 0 };
  int Fskip_frame { 0 };
  int Fskip_idct { 0 };
  int Fskip_loop_filter { 0 };
  String Fvfilters;
  bool Faudio_disable { false };
  bool Fvideo_disable { false };
  bool Fdisplay_disable { false };
  int FFrameWidth { 0 };
  int FFrameHeight { 0 };

  // Settings that act while a file plays.
  std::atomic<int> framedrop { 1 };
  std::atomic<int> rdftspeed { 20 };  // milliseconds between spectrum columns
  std::atomic<bool> FMute { false };
  std::atomic<int> FAudioVolume { 128 };
  std::atomic<float> FAspectRatio { 0 };
  std::atomic<TShowAudio> FShowAudio { saWave };
  std::atomic<bool> FVerticalFlip { false };
  std::atomic<bool> Fstep { false };  // single-step: pause again after the next picture
  std::atomic<bool> FSeeking { false };
  std::atomic<unsigned> FSeekCount { 0 };  // seeks asked for since the player was made
  std::atomic<Int64> Faudio_callback_time { 0 };  // µs of the monotonic clock, 0 before any callback
  std::atomic<bool> FNoSoundDeviceLogged { false };  // playing without sound was logged once
  std::atomic<int> FScreenWidth { 0 };
  std::atomic<int> FScreenHeight { 0 };
  std::atomic<bool> Fis_full_screen { false };  // the video is shown full screen
  std::atomic<int> Ffs_screen_width { 0 };      // the size full screen has: the monitor's
  std::atomic<int> Ffs_screen_height { 0 };

  /// The surface bound to the window played into, while a file is open (the play thread binds and
  /// unbinds it).
  std::unique_ptr<IVideoSurface> FSurface;
  std::atomic<HWND> FScreenHandle { 0 };

private:
  IPlaybackCalls& FCalls;
};
