/*
 * Guards one deque with a mutex and wakes the taker through a condition variable. FAttended and
 * FTaken record whether the play thread attends to the queue and whether a taking thread exists at
 * all.
 */
#include "engine/player/TPlayerEventQueue.h"

#include <algorithm>
#include <utility>

namespace {

bool IsSeek(TPlayerEventType AType) { return AType == pcSeek || AType == pcSeekRelative; }

}  // namespace

void TPlayerEventQueue::Push(TPlayerEventType AType, TSize ASize) {
  TPlayerEvent Event;
  Event.Type = AType;
  Event.Size = ASize;
  Push(Event);
}

void TPlayerEventQueue::Push(const TPlayerEvent& AEvent) {
  {
    std::lock_guard Guard(FLock);
    FEvents.push_back(AEvent);
  }
  FPosted.notify_one();
}

TPlayerEventQueue::TQueued TPlayerEventQueue::PushCommand(const TPlayerEvent& ACommand) {
  TQueued Queued;
  {
    std::lock_guard Guard(FLock);
    // While the queue is unattended, any command other than an open is refused; a refused seek
    // counts as one dropped.
    if (!FAttended && ACommand.Type != pcOpen) {
      Queued.SeeksDropped = IsSeek(ACommand.Type);
      return Queued;
    }
    FAttended = true;
    // Start is true only for the first command since the queue was made or Reset, because FTaken
    // stays set while the thread rests.
    Queued.Start = !std::exchange(FTaken, true);
    // An open drops the first waiting open and everything queued after it. A seek to a place drops
    // every waiting seek, relative ones included. A relative seek drops nothing.
    if (ACommand.Type == pcOpen)
      Queued.SeeksDropped = DropFrom(std::ranges::find(FEvents, pcOpen, &TPlayerEvent::Type));
    else if (ACommand.Type == pcSeek)
      Queued.SeeksDropped = int(std::erase_if(FEvents, [](const TPlayerEvent& AEvent) { return IsSeek(AEvent.Type); }));
    FEvents.push_back(ACommand);
  }
  FPosted.notify_one();
  return Queued;
}

int TPlayerEventQueue::DropFrom(std::deque<TPlayerEvent>::iterator AFirst) {
  const auto Seeks = int(std::count_if(AFirst, FEvents.end(), [](const TPlayerEvent& AEvent) { return IsSeek(AEvent.Type); }));
  FEvents.erase(AFirst, FEvents.end());
  return Seeks;
}

TPlayerEvent TPlayerEventQueue::Wait() {
  std::unique_lock Guard(FLock);
  FPosted.wait(Guard, [this] { return !FEvents.empty(); });
  const TPlayerEvent Event = FEvents.front();
  FEvents.pop_front();
  return Event;
}

bool TPlayerEventQueue::Leave() {
  std::lock_guard Guard(FLock);
  // A waiting event keeps the thread attending, so no event is left unread.
  if (!FEvents.empty()) return false;
  FAttended = false;
  return true;
}

bool TPlayerEventQueue::Attended() {
  std::lock_guard Guard(FLock);
  return FAttended;
}

void TPlayerEventQueue::DropPlaybackEvents() {
  std::lock_guard Guard(FLock);
  std::erase_if(FEvents, [](const TPlayerEvent& AEvent) { return AEvent.Type < pcOpen && AEvent.Type != peQuit; });
}

void TPlayerEventQueue::Reset() {
  std::lock_guard Guard(FLock);
  FEvents.clear();
  FAttended = false;
  FTaken = false;
}
