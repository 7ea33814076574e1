#pragma once
// The state of one playback: the open file, its decoders, the queues between the threads, the clocks and
// the display, from the moment a file starts opening until its playback is closed.
//
// Who owns what. The threads: U the user-interface thread, P the play thread (the player's owner of the
// playback: it carries out the callers' commands and the playback's events one at a time under the player's
// data lock, opens and closes the playback, and runs the refresh step), R the reader, V the video decoder,
// S the subtitle decoder, F the refresh thread (it only asks P for refreshes), A the sound output (SDL's
// device thread or the silent sound thread, calling AudioCallback). U never waits for any of them: it sends
// commands through the player's queue and reads the reports they send back.
//
//   field                                   owner (writes)           guarded by / read by
//   ---------------------------------------------------------------------------------------------------------
//   Owner, filename, iformat, ic,           P before R starts, then  fixed while the playback lives; R closes
//     StartTime, Duration, VideoLead,         R while it opens         ic after every reader of it ended
//     AudioLead, IsImage2, IsDevice, Opened,
//     FileSize
//   *_tid                                    P (start and join)       joined only by P; the reader's
//                                                                       (parse_tid) is left by P instead
//                                                                       while it waits in the file system
//                                                                       for StuckFileCallBound (reader_leave)
//   reader_leave                             P decides, R looks       its own lock: once left, R owns what is
//                                              before it touches the    left of the playback (a reference of
//                                              player on its way out    its own) and touches nothing of the
//                                                                       player; P closed its streams for it
//   abort_request                            P (close), U (an open    atomic; everyone reads, rings every bell
//                                              that is given up)
//   paused, last_paused                      P (pause commands, and   atomic; R follows paused into last_paused
//                                              a step's end V asks for)
//   seek, seek_asked, seek_req              P asks (RequestSeek),    seek_lock: a request replaces one R has not
//                                              R carries out (DoSeek)   taken yet; seek_req is atomic for readers
//   seek_paused, seek_done, seek_flushed,   R (DoSeek), V (landing)  atomic; V, S and the display read them
//     seek_landing
//   read_pause_return, input_ended,          R                        atomic where others read (P, A)
//     ErrorEOF, ReachEOF
//   sound_left_behind                        R                        atomic; A, P and V read it
//   EventEOF                                 P sets (refresh step);   atomic
//                                              R (seek), V (a picture
//                                              queued) clear it
//   audio_*, swr_ctx, audio_buf*            A; P and R while the     sound_lock: starting and stopping the
//     (decoder and buffers)                   output is stopped        output, and decoding while it is stopped
//   audio_tgt_* (the sound's format)         P at a stream's open,    stream_lock; A is stopped then; V reads
//                                              A stopped                only the published clock
//   sound_output, audio_dev, audio_start_*  whoever calls            sound_lock
//                                             UpdateSoundOutput
//   audio_clock, audio_seek_pending,         A (or R/P while stopped) atomic; the others read the clock
//     audio_played_out, audio_output_clock                              only as audio_output_clock, published
//                                                                         whole after each change
//   audio_stream/_st, video_stream/_st,      R at the open, P (a      stream_lock against R's putting packets;
//     subtitle_stream/_st, *_dec, *q          stream switch, under     the queues have their own mutex
//                                              the data lock)
//   video decoder fields (video_clock,       V                        V only, atomic where P reads them
//     video_held, video_landing, graph,
//     faulty_*, video_out_*, video_memory_told)
//   audio_reports, video_reports             the decoder's own        atomic; reset with *_memory_told where
//                                              threads                  the stream opens, before its decoder
//   skip_frames                              V (a full queue), P (a   atomic
//                                              late picture)
//   pictq, pictq_size/_rindex/_windex,       V queues, P shows        pictq_mutex (a slot's due time too: a
//     alloc_width/_height                      and allocates            seek's flush clears it); each overlay
//                                                                         its bmp_lock
//   subpq*                                   S queues, P shows        subpq_mutex
//   frame_timer, frame_timer_start           V (each picture's due    pictq_mutex
//                                              time), P (a resume
//                                              moves them on)
//   frame_last_*                             V                        V only
//   video_current_*, external_clock*         P (refresh step and      the data lock; atomic where V reads them
//                                              resume); V clears
//                                              video_current_pos at a
//                                              seek's flush
//   shown, shown_pts, shown_aspect           P                        P writes them under shown_lock; U's
//                                                                       snapshot takes its own reference there;
//                                                                       the overlays' and shown's references
//                                                                       are let go of in turn (SharedPictures.h)
//   shown_width, shown_height                R at the open, P (a      shown_lock
//                                              stream switch), R at
//                                              the close
//   display (img_convert_ctx, width,         P                        the data lock
//     height, xleft, ytop, rdft, xpos,
//     sample display state)
//   sample_array, sample_array_index         whoever decodes the      atomic samples, a lock-free ring: P
//                                              sound (A; R or P while   reads behind the writer
//                                              the output is stopped,
//                                              under sound_lock)
//   show_audio                               P (its toggle is a       atomic
//                                              command), U (the
//                                              display chosen)
//   refresh, refresh_asked                   F asks, P carries out    atomic, with refresh_bell
//   open_paused                              P at the open, V         atomic
//   rest_bell, read_bell, refresh_bell       anyone rings             their own lock
//
// The player's own fields (FFPlay.h, TPlaybackHost.h): the settings are U's, read by the engine's threads
// when a file opens (plain) or at each use (atomic); the settings of one file (Fwanted_stream, seek_by_bytes,
// start_time, FPlayTime, FRepeatType, FVerticalFlip) are U's too, atomic, and P resets them when a playback
// ends (R decides seek_by_bytes at the open when it is -1); the playback (FVideoState, FOpening) is P's,
// published under the player's state lock; the position's fields (FLastPTS, FCurrentPTS, FPositionFloor,
// FFloorSeekCount, FFloorRun, FLimitArmed) are P's, as UpdatePosition runs only there (U reads FCurrentPTS);
// FSeekCount is P's, FSeeking is set by P and cleared where the seek lands (V, or R without video); the
// reports go through the report ring to U, whose delivery alone looks at the handlers (OnHook, which V calls,
// is dropped only once V ended: its owner leaves it set while the player plays); FSurface is bound and
// unbound by P on U's thread, and drawn into by P. The play thread's queue (FEvents) takes the callers'
// commands and the playback's events; the events a playback and its window left are dropped once its threads
// ended, so that none acts on the next playback. FPlayThread is U's: started by the first open, it rests
// after a close and is joined at StopForGood, a bounded wait, as P waits for no thread held by the file
// system: a reader stuck there is left to itself (reader_leave), and no other thread calls the file system.
// The playback's threads call the player through FCalls, never through the player's own virtual functions,
// which a player destroyed while it plays is tearing down.
#include <atomic>
#include <mutex>
#include <vector>

#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/avfft.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "engine/libav/AVHandles.h"
#include "engine/libav/DecoderReports.h"
#include "engine/player/PlayerTypes.h"
#include "engine/player/SharedPictures.h"
#include "engine/player/TPacketQueue.h"
#include "engine/player/TReaderLeave.h"
#include "engine/player/TRestBell.h"

class TPlaybackHost;

/// Pictures the decoder may queue ahead of the display.
inline constexpr int VIDEO_PICTURE_QUEUE_SIZE = 2;
/// Decoded subtitles waiting for their time.
inline constexpr int SUBPICTURE_QUEUE_SIZE = 4;
/// Recent output samples kept for the sound display.
inline constexpr int SAMPLE_ARRAY_SIZE = 2 * 65536;

/// One slot of the picture queue. The overlay is a reference-counted planar YUV 4:2:0 picture of width x
/// height; whoever writes it first makes it writable, so a picture still referenced as the one on screen is
/// never overwritten.
struct TVideoPicture {
  double pts { 0 };           // seconds
  double target_clock { 0 };  // seconds of the monotonic clock at which it is due
  Int64 pos { -1 };           // byte position of its packet
  TSharedPictureHandle bmp;  // the overlay
  std::mutex bmp_lock;        // the overlay lock
  int width { 0 };
  int height { 0 };
  int allocated { 0 };
  AVRational sample_aspect { 0, 1 };
  unsigned serial { 0 };      // the decoder's run it came from (video_serial)
};

/// One of the playback's threads: the SDL thread, its id once it runs (what its calls to the file system are
/// marked with), and whether its function has returned.
struct TEngineThread {
  SDL_Thread* Handle { nullptr };
  std::atomic<Cardinal> ID { 0 };
  std::atomic<bool> Finished { false };
};

/// A seek asked of the reader: where to (µs on the file's time line, or a byte with AVSEEK_FLAG_BYTE), the
/// distance asked for (its sign the direction), and the seek flags.
struct TSeekRequest {
  Int64 pos { 0 };
  Int64 rel { 0 };
  int flags { 0 };
};

/// One decoded bitmap subtitle; its palette is already YUVA.
struct TSubPicture {
  double pts { 0 };
  AVSubtitle sub {};
};

/// The playback of one open file (see the file comment for which thread owns each field and what guards
/// it). Field names follow the player's option names.
struct TVideoState {
  TVideoState();
  ~TVideoState();
  TVideoState(const TVideoState&) = delete;
  TVideoState& operator=(const TVideoState&) = delete;

  /// Rings every thread's bell: after a change that concerns them all (pause, seek, close).
  void RingEveryBell();
  /// Has the refresh thread ask for a refresh now.
  void AskRefresh();
  /// A reference of the caller's own to the picture on screen (none before the first), with the snapshot's
  /// size and the picture's time; any thread, holding up nothing.
  TSharedPictureHandle ShownPicture(int& AWidth, int& AHeight, double& APts);

  TPlaybackHost* Owner { nullptr };
  String filename;
  const AVInputFormat* iformat { nullptr };
  TEngineThread parse_tid;
  TEngineThread video_tid;
  TEngineThread refresh_tid;
  TEngineThread subtitle_tid;
  TEngineThread audio_tid;  // feeds the sound callback on a clock of its own when there is no sound device
  /// Held by the read thread while it puts packets into the queues or flushes them, and by a stream switch
  /// while it closes one queue and opens another.
  std::mutex stream_lock;

  std::atomic<int> abort_request { 0 };
  /// Whether the play thread left the reader to a call of the file system that did not return.
  TReaderLeave reader_leave;
  std::atomic<int> paused { 0 };
  /// What the decoders and the silent sound output rest on: rung when the pause changes, a seek is asked
  /// for or done, a paused seek's first picture was decoded, or the playback closes (RingEveryBell).
  TRestBell rest_bell;
  /// What the reader rests on: rung as for rest_bell, and when a decoder takes a packet, the decoder gives
  /// up its last picture, the display takes a picture after that, or the sound decoder finds nothing left.
  TRestBell read_bell;
  /// What the refresh thread rests on: rung as for rest_bell, and when a picture is queued, a refresh was
  /// asked for or the play thread carried out the one pending.
  TRestBell refresh_bell;
  /// The next refresh shows the state as it is now (the first one, a pause, a seek carried out, the sound
  /// held after a paused seek): set with AskRefresh.
  std::atomic<bool> refresh_asked { true };
  int last_paused { 0 };
  /// Guards seek and seek_asked, and seek_req's changes: a seek asked for replaces one not taken yet.
  std::mutex seek_lock;
  std::atomic<int> seek_req { 0 };  // a seek waits for the reader
  TSeekRequest seek;
  unsigned seek_asked { 0 };  // seeks asked for so far
  /// Where the pictures of the seek carried out last land: the latest time (video stream ticks) of its first
  /// picture shown, AV_NOPTS_VALUE for any. Written before the video queue's flush, read at it.
  std::atomic<Int64> seek_landing { AV_NOPTS_VALUE };
  // The input's answer to the reader's last pause; until the reader paused it, that it does not pause.
  std::atomic<int> read_pause_return { AVERROR(ENOSYS) };
  AVFormatContext* ic { nullptr };
  Tav_sync_type av_sync_type { AV_SYNC_AUDIO_MASTER };
  double external_clock { 0 };
  Int64 external_clock_time { 0 };

  // Sound: packets, decoder, conversion to the device's signed 16-bit samples, the device.
  std::atomic<int> audio_stream { -1 };
  std::atomic<AVStream*> audio_st { nullptr };
  AVCodecContext* audio_dec { nullptr };
  TDecoderReports audio_reports;     // what the sound decoder tells beside its answers
  bool audio_memory_told { false };  // that memory refused the sound decoder a buffer was told
  TPacketQueue audioq;
  std::atomic<double> audio_clock { 0 };  // seconds: the end of the decoded sound
  // Seconds: the sound clock, the time of the sound handed out last. Published whole by the writer of the
  // decoded sound's fields after each change of them, so that a reader never sees them halfway.
  std::atomic<double> audio_output_clock { 0 };
  double audio_diff_cum { 0 };
  double audio_diff_avg_coef { 0 };
  double audio_diff_threshold { 0 };
  int audio_diff_avg_count { 0 };
  SDL_AudioDeviceID audio_dev { 0 };  // open only while the sound output runs on it
  /// Held while the sound output starts or stops, while the silent sound thread calls the sound callback,
  /// and while the sound is decoded with the output stopped.
  std::mutex sound_lock;
  /// Where the sound goes while it plays: the device, or without one the silent sound thread.
  enum class TSoundOutput { Stopped, Device, Silent };
  std::atomic<TSoundOutput> sound_output { TSoundOutput::Stopped };
  Int64 audio_start_time { 0 };       // when the sound device was started (µs of the monotonic clock)
  int audio_hw_buf_size { 0 };
  int audio_tgt_freq { 0 };      // the device's rate
  int audio_tgt_channels { 0 };  // and channel count
  uint8_t* audio_buf { nullptr };
  std::atomic<int> audio_buf_size { 0 };
  std::atomic<int> audio_buf_index { 0 };
  uint8_t audio_buf1[1024] {};        // the silence played while nothing is decoded
  std::vector<uint8_t> audio_buf2;    // decoded sound in the device's format
  TAVFrameHandle audio_frame;
  bool audio_pkt_pending { false };  // the decoder holds a packet whose frames are not all taken
  // A seek flushed the sound and no sound after it was decoded yet: the sound clock tells a time from before it.
  std::atomic<bool> audio_seek_pending { false };
  std::atomic<bool> audio_played_out { false };  // all decoded sound was handed out and no packet was waiting
  std::atomic<bool> input_ended { false };  // the reader met the input's end; a seek clears it
  // The reader read the pictures far past the last sound it read: the sound has ended, or pauses for long.
  // A seek clears it, and so does sound read again.
  std::atomic<bool> sound_left_behind { false };
  TSwrContextHandle swr_ctx;
  AVSampleFormat audio_src_fmt { AV_SAMPLE_FMT_NONE };  // what swr_ctx converts from
  AVChannelLayout audio_src_layout {};
  int audio_src_freq { 0 };

  // Sound display.
  std::atomic<int> show_audio { 0 };  // TShowAudio
  std::atomic<int16_t> sample_array[SAMPLE_ARRAY_SIZE] {};
  std::atomic<int> sample_array_index { 0 };
  int last_i_start { 0 };
  RDFTContext* rdft { nullptr };
  int rdft_bits { 0 };
  float* rdft_data { nullptr };  // 4 x bins floats from FFmpeg's allocator: the transform needs its alignment
  int xpos { 0 };
  bool paused_display_shown { false };  // the refresh step drew the sound's picture since the pause began

  // Subtitles.
  std::atomic<int> subtitle_stream { -1 };
  std::atomic<int> subtitle_stream_changed { 0 };
  std::atomic<AVStream*> subtitle_st { nullptr };
  AVCodecContext* subtitle_dec { nullptr };
  TPacketQueue subtitleq;
  TSubPicture subpq[SUBPICTURE_QUEUE_SIZE];
  int subpq_size { 0 };
  int subpq_rindex { 0 };
  int subpq_windex { 0 };
  SDL_mutex* subpq_mutex { nullptr };
  SDL_cond* subpq_cond { nullptr };

  // Video: timing, decoder, filter graph, picture queue.
  double frame_timer { 0 };  // system seconds when the picture queued last is due
  double frame_timer_start { 0 };  // system seconds when the current run's first picture was ready
  double frame_last_pts { 0 };
  double frame_last_delay { 0 };
  std::atomic<double> video_clock { 0 };  // seconds: the time of the next picture
  std::atomic<int> video_stream { -1 };
  std::atomic<AVStream*> video_st { nullptr };
  AVCodecContext* video_dec { nullptr };
  TDecoderReports video_reports;     // as audio_reports
  bool video_memory_told { false };  // as audio_memory_told
  TPacketQueue videoq;
  std::atomic<double> video_current_pts { 0 };
  std::atomic<double> video_current_pts_drift { 0 };
  std::atomic<double> video_current_pts_time { 0 };  // system seconds when video_current_pts was set, 0 before any
  std::atomic<Int64> video_current_pos { -1 };
  std::atomic<unsigned> video_current_serial { 0 };  // the run of the picture video_current_pts is the time of
  std::atomic<unsigned> video_serial { 0 };  // the decoder's run of pictures: each flush (a seek) starts one
  double video_frame_duration { 0 };  // seconds of one picture at the stream's frame rate, 0 unknown
  bool video_pkt_pending { false };   // as audio_pkt_pending
  Int64 video_landing { AV_NOPTS_VALUE };  // seek_landing while no picture after the seek was given out
  TAVFrameHandle video_held;  // the picture decoded last at or before video_landing, or the one to give out next
  bool video_draining { false };     // the decoder was told the input ended
  std::atomic<bool> video_drained { false };  // and has given up every picture it held
  std::atomic<bool> picture_ready { false };  // a picture was queued since the file opened
  TAVFilterGraphHandle video_graph;
  AVFilterContext* in_video_filter { nullptr };
  AVFilterContext* out_video_filter { nullptr };
  int graph_width { 0 };  // the picture format the graph was built for
  int graph_height { 0 };
  int graph_format { -1 };
  std::atomic<int> video_out_width { 0 };  // the filtered picture size, 0 before the first picture
  std::atomic<int> video_out_height { 0 };
  TVideoPicture pictq[VIDEO_PICTURE_QUEUE_SIZE];
  int pictq_size { 0 };
  int pictq_rindex { 0 };
  int pictq_windex { 0 };
  SDL_mutex* pictq_mutex { nullptr };
  SDL_cond* pictq_cond { nullptr };
  int alloc_width { 0 };  // the overlay size the decoder waits for
  int alloc_height { 0 };
  Int64 faulty_pts { 0 };
  Int64 faulty_dts { 0 };
  Int64 last_dts_for_fault_detection { 0 };
  Int64 last_pts_for_fault_detection { 0 };
  std::atomic<double> skip_frames { 1 };
  double skip_frames_index { 0 };

  // The picture on screen: a reference to the overlay last shown, for snapshots and redisplays.
  std::mutex shown_lock;
  TSharedPictureHandle shown;
  double shown_pts { 0 };
  AVRational shown_aspect { 0, 1 };
  // A snapshot's size before any picture was shown: the video stream's pictures stood upright, 0 x 0
  // without a video stream.
  int shown_width { 0 };
  int shown_height { 0 };

  // Display area in the video surface, and the scaler that draws pictures into it.
  TSwsContextHandle img_convert_ctx;
  std::vector<uint8_t> scaled_rows;  // the scaler's output, copied into the surface row by row
  int width { 0 };
  int height { 0 };
  int xleft { 0 };
  int ytop { 0 };
  std::atomic<int> refresh { 0 };  // a refresh event is pending

  std::atomic<int> Opened { 0 };  // 0 opening, 1 open, -1 failed and cleaning up, -2 failed
  Int64 StartTime { 0 };           // µs
  // How far (µs) the played streams start after the earliest beyond a gap the time line does not fill:
  // their times move back by this, so that all of them share the time line of the probe and conversion.
  Int64 VideoLead { 0 };
  Int64 AudioLead { 0 };
  Int64 Duration { -1 };
  Int64 FileSize { -1 };  // bytes, for the player's probe: measured by the reader, as P calls no file system
  std::atomic<Int64> AudioDuration { -1 };
  int IsImage2 { 0 };
  int IsDevice { 0 };
  std::atomic<int> ErrorEOF { 0 };
  std::atomic<int> EventEOF { 0 };
  std::atomic<int> ReachEOF { 0 };
  std::atomic<int> open_paused { 0 };
  std::atomic<int> seek_paused { 0 };
  std::atomic<int> seek_done { 0 };
  std::atomic<int> seek_flushed { 0 };
};
