#include "engine/player/TPlayerEventQueue.h"

#include <utility>

void TPlayerEventQueue::Push(TPlayerEventType AType, TSize ASize) {
  TPlayerEvent Event;
  Event.Type = AType;
  Event.Size = ASize;
  Push(Event);
}

bool TPlayerEventQueue::Push(const TPlayerEvent& AEvent) { return Put(AEvent, nullptr); }

bool TPlayerEventQueue::Push(const TPlayerEvent& AEvent, bool& AStart) { return Put(AEvent, &AStart); }

bool TPlayerEventQueue::Put(const TPlayerEvent& AEvent, bool* AStart) {
  bool Added = true;
  {
    std::lock_guard Guard(FLock);
    if (AStart) *AStart = !std::exchange(FAttended, true);
    if (AEvent.Type == pcSeek && !FEvents.empty() && FEvents.back().Type == pcSeek) {
      FEvents.back() = AEvent;
      Added = false;
    } else FEvents.push_back(AEvent);
  }
  FPosted.notify_one();
  return Added;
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
  if (!FEvents.empty()) return false;
  FAttended = false;
  return true;
}

bool TPlayerEventQueue::Attended() {
  std::lock_guard Guard(FLock);
  return FAttended;
}

void TPlayerEventQueue::Reset() {
  std::lock_guard Guard(FLock);
  FEvents.clear();
  FAttended = false;
}
