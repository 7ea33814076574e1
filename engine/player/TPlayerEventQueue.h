#pragma once
// The play thread's own queue: the commands of the player's callers and the events of the playback's
// threads and window, taken one at a time by the play thread, which owns the playback.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/base/Types.h"
#include "platform/gdi/WindowHandle.h"

/// Event numbers of the play thread: the window's and the engine's events, then the callers' commands.
enum TPlayerEventType {
  peNone = 0,
  peQuitRequest = 12,  // the window asked to quit
  peResize = 16,       // the window's client size changed (Size)
  peExpose = 17,       // the window needs its picture again
  peAllocPicture = 24, // the video decoder waits for a picture buffer
  peRefresh = 25,      // time to show the next picture or the sound display
  peQuit = 26,         // the playback ends
  peRedraw = 27,       // lay the picture out again (AspectRatio changed)
  peStepped = 28,      // the video decoder queued a step's picture: pause again
  pcOpen = 100,        // open FileName into Window, paused with Flag
  pcPause,
  pcResume,
  pcTogglePause,
  pcStep,
  pcSeek,              // seek to Value with the seek flags Flags
  pcSeekRelative,      // seek by Delta seconds with the seek flags Flags
  pcToggleAudioDisplay,  // show the next sound display
  pcSwitchStream,      // play stream Flags as the stream of media type Value
  pcClose,             // end the playback and the play thread
};

struct TPlayerEvent {
  TPlayerEventType Type { peNone };
  TSize Size;
  String FileName;
  HWND Window { 0 };
  bool Flag { false };
  Int64 Value { 0 };
  double Delta { 0 };
  int Flags { 0 };
};

/// A first-in first-out queue of play-thread events, safe for any number of posting threads. A seek
/// replaces a seek that waits at the queue's end: the last one asked for is carried out, none after it is
/// lost. The queue knows whether a thread takes its events: one that leaves it does so only while nothing
/// waits, so no event is left behind without a thread.
class TPlayerEventQueue {
public:
  void Push(TPlayerEventType AType, TSize ASize = {});
  /// Queues AEvent; false when it replaced a seek still waiting.
  bool Push(const TPlayerEvent& AEvent);
  /// As Push, and the events are to be taken from now on: AStart tells that no thread takes them, which the
  /// caller starts now.
  bool Push(const TPlayerEvent& AEvent, bool& AStart);
  /// Takes the oldest event, waiting for one.
  TPlayerEvent Wait();
  /// The taking thread leaves when nothing waits: true; false when events came meanwhile.
  bool Leave();
  /// Whether a thread takes the events.
  bool Attended();
  /// Forgets every waiting event and the thread that took them, which has ended.
  void Reset();

private:
  bool Put(const TPlayerEvent& AEvent, bool* AStart);

  std::mutex FLock;
  std::condition_variable FPosted;
  std::deque<TPlayerEvent> FEvents;
  bool FAttended { false };
};
