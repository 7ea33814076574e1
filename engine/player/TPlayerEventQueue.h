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

/// A first-in first-out queue of play-thread events, safe for any number of posting threads. A command
/// replaces the waiting ones it makes pointless: an open replaces a waiting open and whatever was queued
/// after it, a seek to a place replaces every waiting seek; the last one asked for is carried out, none after
/// it is lost. The queue knows whether its thread attends to it: only an open makes it attend (and starts the
/// thread the first time), and the thread leaves only while nothing waits, to rest until the next open, so no
/// event is left behind unattended.
class TPlayerEventQueue {
public:
  /// What queueing a command did.
  struct TQueued {
    bool Start { false };  // the command is an open and no thread takes the events: the caller starts one now
    int SeeksDropped { 0 };  // seek commands that will not be carried out: replaced, or this one refused
  };

  void Push(TPlayerEventType AType, TSize ASize = {});
  /// Queues an event of the playback or its window.
  void Push(const TPlayerEvent& AEvent);
  /// Queues a command of the player's callers, replacing the waiting commands it makes pointless. While
  /// the queue is not attended only an open is queued: other commands have nothing to act on.
  TQueued PushCommand(const TPlayerEvent& ACommand);
  /// Takes the oldest event, waiting for one.
  TPlayerEvent Wait();
  /// The taking thread stops attending when nothing waits: true; false when events came meanwhile.
  bool Leave();
  /// Whether the taking thread attends: from an open until it left.
  bool Attended();
  /// Drops the waiting events of a playback and its window, which has ended: all but the commands and the
  /// callers' stop.
  void DropPlaybackEvents();
  /// Forgets every waiting event and the thread that took them, which has ended.
  void Reset();

private:
  /// Drops the waiting events from AFirst on; how many of them were seeks. The caller holds the lock.
  int DropFrom(std::deque<TPlayerEvent>::iterator AFirst);

  std::mutex FLock;
  std::condition_variable FPosted;
  std::deque<TPlayerEvent> FEvents;
  bool FAttended { false };
  bool FTaken { false };  // a thread takes the events, attending or resting
};
