#pragma once
// The one decision between a run giving its outputs their names and the run being abandoned.
#include <mutex>

/// Decides, once and under one lock, between a run publishing its outputs and another thread abandoning
/// the run (stuck in a share that stopped answering, its end told for it as failed). An abandoned run never
/// publishes, and a name it gave while it was being abandoned is taken back; a run whose outputs had their
/// names for good is not abandoned any more: its own outcome stands.
class TPublishGate {
public:
  /// The run, right before giving its outputs their names: false once it was abandoned (it publishes
  /// nothing then); otherwise it is publishing from now on.
  bool Enter();
  /// The run, once its outputs took their names: false when they stand for good; true when the run was
  /// abandoned meanwhile and the names it gave must be taken back.
  bool Settle();
  /// Another thread leaves the run to itself: true when nothing the run writes will stand under an output's
  /// name (it had not published, or takes back what it publishes); false when its outputs stand already.
  bool Abandon();

private:
  enum TState { Open, Publishing, Settled, Abandoned };

  std::mutex FLock;
  TState FState { Open };
};
