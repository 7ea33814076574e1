/*
 * Reports enter at Tailer and leave at Header, both stepping modulo SlotCount; equal indices mean
 * the ring is empty.
 */
#include "engine/player/TPlayEvent.h"

namespace {

int Next(int ASlot, int ACount) { return (ASlot + 1) % ACount; }
int Previous(int ASlot, int ACount) { return (ASlot + ACount - 1) % ACount; }

}  // namespace

void TPlayEvent::PushEvent(TKind AKind, Int64 AValue) {
  std::lock_guard Guard(Lock);
  // When the ring is empty, the slot behind Tailer was already read, so Tailer must advance. When
  // it is full, with Header 0 and Tailer 9, Tailer steps onto Header, which then steps to 1 and
  // drops slot 0's report.
  if (Header == Tailer || AKind != ekPosition || Events[Previous(Tailer, SlotCount)].Kind != AKind) {
    Tailer = Next(Tailer, SlotCount);
    if (Tailer == Header) Header = Next(Header, SlotCount);
  }
  Events[Previous(Tailer, SlotCount)] = { AKind, AValue };
}

TPlayEvent::TKind TPlayEvent::PopEvent(Int64& AValue) {
  std::lock_guard Guard(Lock);
  if (Header == Tailer) return ekNone;
  const TSlot Slot = Events[Header];
  Header = Next(Header, SlotCount);
  AValue = Slot.Value;
  return Slot.Kind;
}

void TPlayEvent::Clear() {
  std::lock_guard Guard(Lock);
  Header = Tailer;
}
