#include "engine/player/PlayerPictureQueue.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/player/PlayerClocks.h"
#include "engine/player/PlayerVideoOutput.h"
#include "engine/player/TPlaybackHost.h"
#include "engine/libav/libsdl.h"

namespace {

/// Late pictures make the decoder hand on fewer of its pictures; a full queue lets it hand on more.
constexpr double FRAME_SKIP_LATE = 1.05;
constexpr double FRAME_SKIP_FULL = 0.95;

/// Advances the read index past the picture just shown or dropped and wakes the decoder; after the
/// decoder's last picture, the reader too, which waits for the end.
void ReleaseFirstPicture(TVideoState& AState) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  AState.pictq_rindex = (AState.pictq_rindex + 1) % VIDEO_PICTURE_QUEUE_SIZE;
  --AState.pictq_size;
  LibSDL.SDL_CondSignal(AState.pictq_cond);
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  if (AState.video_drained) AState.read_bell.Ring();
}

/// Waits until the play thread gave ASlot an overlay of the wanted size; false once aborted.
bool WaitForOverlay(TVideoState& AState, TVideoPicture& ASlot, int AWidth, int AHeight) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  ASlot.allocated = 0;
  AState.alloc_width = AWidth;
  AState.alloc_height = AHeight;
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  AState.Owner->PostEvent(peAllocPicture);
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  while (!ASlot.allocated && !AState.videoq.abort_request) LibSDL.SDL_CondWait(AState.pictq_cond, AState.pictq_mutex);
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  return !AState.videoq.abort_request;
}

/// How many decoded pictures wait for the display, and when the first two are due: read under the queue's
/// lock, as a seek's flush makes them due at once.
int QueuedPictureTimes(TVideoState& AState, double& AFirst, double& ASecond) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  const int Count = AState.pictq_size;
  AFirst = AState.pictq[AState.pictq_rindex].target_clock;
  ASecond = AState.pictq[(AState.pictq_rindex + 1) % VIDEO_PICTURE_QUEUE_SIZE].target_clock;
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  return Count;
}

/// Copies AFrame into the overlay, upside down when asked, and lets the hook draw on it.
void FillOverlay(TVideoState& AState, TVideoPicture& ASlot, const AVFrame* AFrame, double APts) {
  TPlaybackHost& Player = *AState.Owner;
  std::lock_guard Lock(ASlot.bmp_lock);
  // The overlay on screen keeps its own pixels; this one gets a buffer of its own if it shares them.
  if (MakeSharedPictureWritable(ASlot.bmp) < 0) return;
  const uint8_t* Source[4] = { AFrame->data[0], AFrame->data[1], AFrame->data[2], nullptr };
  int Pitch[4] = { AFrame->linesize[0], AFrame->linesize[1], AFrame->linesize[2], 0 };
  if (Player.FVerticalFlip) {
    // An odd height has one chroma row more than half its rows.
    const int ChromaRows = (ASlot.height + 1) / 2;
    const int Rows[3] = { ASlot.height - 1, ChromaRows - 1, ChromaRows - 1 };
    for (int Plane = 0; Plane < 3; ++Plane) {
      Source[Plane] += ptrdiff_t(Rows[Plane]) * Pitch[Plane];
      Pitch[Plane] = -Pitch[Plane];
    }
  }
  LibAVUtil.av_image_copy(ASlot.bmp->data, ASlot.bmp->linesize, Source, Pitch, AV_PIX_FMT_YUV420P, ASlot.width,
                          ASlot.height);
  // The screen and the snapshot read the values as the picture's tags say.
  ASlot.bmp->colorspace = AFrame->colorspace;
  ASlot.bmp->color_range = AFrame->color_range;
  Player.DoHook(AState, Source, Pitch, AVPixelFormat(AFrame->format), ASlot.bmp->data, ASlot.bmp->linesize,
                AV_PIX_FMT_YUV420P, ASlot.width, ASlot.height, APts);
}

/// Frees the first queued subtitle.
void ReleaseFirstSubtitle(TVideoState& AState) {
  LibAVCodec.avsubtitle_free(&AState.subpq[AState.subpq_rindex].sub);
  AState.subpq_rindex = (AState.subpq_rindex + 1) % SUBPICTURE_QUEUE_SIZE;
  LibSDL.SDL_LockMutex(AState.subpq_mutex);
  --AState.subpq_size;
  LibSDL.SDL_CondSignal(AState.subpq_cond);
  LibSDL.SDL_UnlockMutex(AState.subpq_mutex);
}

/// Drops subtitles whose time is over, or all of them after a subtitle stream change.
void ExpireSubtitles(TVideoState& AState) {
  if (AState.subtitle_stream_changed) {
    LibSDL.SDL_LockMutex(AState.subpq_mutex);
    while (AState.subpq_size) {
      LibAVCodec.avsubtitle_free(&AState.subpq[AState.subpq_rindex].sub);
      AState.subpq_rindex = (AState.subpq_rindex + 1) % SUBPICTURE_QUEUE_SIZE;
      --AState.subpq_size;
    }
    AState.subtitle_stream_changed = 0;
    LibSDL.SDL_CondSignal(AState.subpq_cond);
    LibSDL.SDL_UnlockMutex(AState.subpq_mutex);
    return;
  }
  const double Now = AState.video_current_pts;
  while (AState.subpq_size > 0) {
    const TSubPicture& First = AState.subpq[AState.subpq_rindex];
    const TSubPicture* Second =
        AState.subpq_size > 1 ? &AState.subpq[(AState.subpq_rindex + 1) % SUBPICTURE_QUEUE_SIZE] : nullptr;
    const bool Expired = Now > First.pts + double(First.sub.end_display_time) / 1000 ||
                         (Second && Now > Second->pts + double(Second->sub.start_display_time) / 1000);
    if (!Expired) break;
    ReleaseFirstSubtitle(AState);
  }
}

/// When the refresh thread asks for the next refresh (seconds of SystemTime, infinity: only when its bell
/// rings): once the one pending was carried out, at once when one was asked for or the end is to be
/// reported, else when the first queued picture is due, and while the sound display or a sound-only
/// position runs, rdftspeed ms after ALast. Nothing else changes the screen or the position.
double NextRefresh(TVideoState& AState, double ALast) {
  constexpr double Never = std::numeric_limits<double>::infinity();
  if (AState.refresh) return Never;
  if (AState.refresh_asked.exchange(false)) return 0;
  if (AState.ReachEOF && !AState.EventEOF) return 0;
  const double Picture = FirstPictureDue(AState);
  double Due = Picture >= 0 ? Picture : Never;
  const bool SoundShown = AState.audio_st && (AState.show_audio || AState.video_stream < 0);
  if (SoundShown && !AState.paused && !AState.EventEOF)
    Due = std::min(Due, ALast + AState.Owner->rdftspeed / 1000.0);
  return Due;
}

}  // namespace

int QueuedPictures(TVideoState& AState) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  const int Count = AState.pictq_size;
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  return Count;
}

int QueuePicture(TVideoState& AState, const AVFrame* AFrame, double APts, Int64 APos) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  if (AState.pictq_size >= VIDEO_PICTURE_QUEUE_SIZE && AState.refresh != 1)
    AState.skip_frames = std::max(FRAME_SKIP_FULL, AState.skip_frames * FRAME_SKIP_FULL);
  while (AState.pictq_size >= VIDEO_PICTURE_QUEUE_SIZE && !AState.videoq.abort_request)
    LibSDL.SDL_CondWait(AState.pictq_cond, AState.pictq_mutex);
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  if (AState.videoq.abort_request) return -1;

  TVideoPicture& Slot = AState.pictq[AState.pictq_windex];
  // The overlay holds the whole picture, odd sizes too: a snapshot is taken of it.
  const int Width = AFrame->width;
  const int Height = AFrame->height;
  if ((!Slot.bmp || Slot.width != Width || Slot.height != Height) && !WaitForOverlay(AState, Slot, Width, Height))
    return -1;
  if (Slot.bmp) FillOverlay(AState, Slot, AFrame, APts);
  Slot.pts = APts;
  Slot.pos = APos;
  Slot.serial = AState.video_serial;
  Slot.sample_aspect = AFrame->sample_aspect_ratio;
  AState.pictq_windex = (AState.pictq_windex + 1) % VIDEO_PICTURE_QUEUE_SIZE;
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  Slot.target_clock = ComputeTargetTime(AState, APts);
  ++AState.pictq_size;
  AState.picture_ready = true;
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  AState.refresh_bell.Ring();
  return 0;
}

double FirstPictureDue(TVideoState& AState) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  const double Due = AState.pictq_size > 0 ? AState.pictq[AState.pictq_rindex].target_clock : -1;
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
  return Due;
}

bool AllPicturesShown(TVideoState& AState) {
  return AState.video_stream < 0 || (AState.video_drained && QueuedPictures(AState) == 0);
}

void DrainPictureQueue(TVideoState& AState) {
  LibSDL.SDL_LockMutex(AState.pictq_mutex);
  for (TVideoPicture& Slot : AState.pictq) Slot.target_clock = 0;
  while (AState.pictq_size && !AState.videoq.abort_request) LibSDL.SDL_CondWait(AState.pictq_cond, AState.pictq_mutex);
  AState.video_current_pos = -1;
  LibSDL.SDL_UnlockMutex(AState.pictq_mutex);
}

void RefreshVideo(TVideoState& AState, bool AConsume) {
  TPlaybackHost& Player = *AState.Owner;
  if (AState.video_stream < 0) {
    if (AState.audio_stream < 0) return;
    // Paused, the sound's picture stands still: the refresh steps draw it once, not again at every step.
    const bool Paused = AState.paused;
    if (!AConsume || !Paused || !AState.paused_display_shown) DisplayFrame(AState);
    AState.paused_display_shown = Paused;
    Player.UpdatePosition(AState);
    return;
  }
  if (!AConsume) {
    // The picture on screen, not the next queued one, which is not due yet.
    DisplayFrame(AState);
    Player.UpdatePosition(AState);
    return;
  }
  bool Dropped = false;
  for (;;) {
    double Due = 0, NextDue = 0;
    const int Queued = QueuedPictureTimes(AState, Due, NextDue);
    if (Queued == 0) break;
    const double Now = SystemTime();
    TVideoPicture& Slot = AState.pictq[AState.pictq_rindex];
    if (Now < Due) return;
    // The first picture after a seek is where the seek ended: it is shown however late it comes.
    const bool SeekLanding = Slot.serial != AState.video_current_serial;
    AState.video_current_pts = Slot.pts;
    AState.video_current_pts_drift = Slot.pts - Now;
    AState.video_current_pts_time = Now;
    AState.video_current_pos = Slot.pos;
    AState.video_current_serial = Slot.serial;
    const double NextTarget = Queued > 1 ? NextDue : Due + AState.video_clock - Slot.pts;
    // Only playing catches up by dropping: paused (the pictures of a file opened paused) and stepping, a
    // picture is shown however late it comes.
    const bool Late = Player.framedrop && Now > NextTarget && !AState.IsDevice && !AState.paused && !Player.Fstep;
    if ((Late && !SeekLanding) || AState.seek_done) {
      AState.skip_frames = AState.skip_frames * FRAME_SKIP_LATE;
      if (Queued > 1 || Now > NextTarget + 0.5 || AState.seek_done) {
        ReleaseFirstPicture(AState);
        Dropped = true;
        continue;
      }
    }
    if (AState.subtitle_st) ExpireSubtitles(AState);
    DisplayVideoImage(AState, Slot);
    ReleaseFirstPicture(AState);
    // Reported also after pictures dropped before it: the first picture after a seek follows those.
    Player.UpdatePosition(AState);
    return;
  }
  if (!Dropped) Player.UpdatePosition(AState);
}

int RefreshThread(void* AOpaque) {
  TVideoState& State = *static_cast<TVideoState*>(AOpaque);
  TPlaybackHost& Player = *State.Owner;
  double Last = 0;  // when the last refresh was asked for
  while (!State.abort_request) {
    const uint64_t Heard = State.refresh_bell.Rings();
    const double Now = SystemTime();
    const double Due = NextRefresh(State, Last);
    if (Due <= Now) {
      Last = Now;
      State.refresh = 1;
      Player.PostEvent(peRefresh);
      continue;
    }
    if (std::isinf(Due)) State.refresh_bell.RestAfter(Heard);
    else State.refresh_bell.RestAfter(Heard, TRestBell::TClock::now() + std::chrono::microseconds(Int64((Due - Now) * 1e6)));
  }
  return 0;
}
