#pragma once
// The ring through which the playback's threads hand position and state reports to their delivery on the
// user-interface thread.
#include <array>
#include <mutex>

#include "platform/base/Types.h"

/// A ring of 10 slots holding at most 9 unread reports. A position report replaces a newest unread position,
/// so a slow reader sees the latest position rather than a backlog; every state change is kept, as each
/// one tells the reader something the next does not (a reopened file's play and its pause). When the ring is
/// full the oldest unread report is dropped. Any thread may push; one thread at a time pops.
class TPlayEvent {
public:
  /// Report kinds.
  enum TKind { ekNone, ekPosition, ekState, ekOpenFail };

  void PushEvent(TKind AKind, Int64 AValue);
  /// The oldest unread report; ekNone when the ring is empty.
  TKind PopEvent(Int64& AValue);
  /// Drops every unread report.
  void Clear();

private:
  struct TSlot {
    TKind Kind { ekNone };
    Int64 Value { 0 };
  };
  static constexpr int SlotCount = 10;

  std::mutex Lock;
  int Header { 0 };  // the oldest unread report
  int Tailer { 0 };  // the slot after the newest report
  std::array<TSlot, SlotCount> Events;
};
