/*
 * Runs the batch's state machine: each method moves FState and the flags, and its answer tells the
 * window whether the engine must act. Begin saves the state and Stop flag for BuildRefused, and
 * Built sets FRunOwed so that only the matching RunEnded ends the batch.
 */
#include "app/jobs/TBatch.h"

#include <utility>

bool TBatch::Offers(TBatchCommand Command, bool HasRows) const {
  const bool Idle = FState == TBatchState::Idle;
  const bool Converting = FState == TBatchState::Building || FState == TBatchState::Running;
  switch (Command) {
  case TBatchCommand::Add: return Idle;
  case TBatchCommand::Remove:
  case TBatchCommand::Rename:
  case TBatchCommand::Start: return Idle && HasRows;
  case TBatchCommand::Clear: return (Idle && HasRows) || FState == TBatchState::Ended;
  // A Stop offers the visible Start again; the batch end keeps it as it was.
  case TBatchCommand::StartButton: return (Idle && HasRows) || (FStopGiven && !Converting);
  case TBatchCommand::Stop: return Converting;
  // A Stop leaves the pause and resume commands as they were until the end.
  case TBatchCommand::Pause: return (Converting || FState == TBatchState::Stopping) && !FPaused;
  case TBatchCommand::Resume: return (Converting || FState == TBatchState::Stopping) && FPaused;
  case TBatchCommand::Settings: return !Converting;
  }
  return false;
}

bool TBatch::Begin() {
  if (FClosing || FState == TBatchState::Building || FState == TBatchState::Running) return false;
  if (FState == TBatchState::Stopping) {
    FStartKept = true;
    return false;
  }
  // Saved before the reset below, so that BuildRefused can put back, for example, Ended with
  // FStopGiven true after a stopped batch.
  FStateBeforeBegin = FState;
  FStopGivenBeforeBegin = FStopGiven;
  FState = TBatchState::Building;
  FPaused = false;
  FStopGiven = false;
  FStartKept = false;
  FFailures.clear();
  Routes.Clear();
  return true;
}

bool TBatch::Built() {
  FState = TBatchState::Running;
  FRunOwed = true;
  return FPaused;
}

void TBatch::BuildRefused() {
  FState = FStateBeforeBegin;
  FStopGiven = FStopGivenBeforeBegin;
}

bool TBatch::Stop() {
  if (FState != TBatchState::Building && FState != TBatchState::Running) return false;
  // Read before FState changes: a Stop during Building answers false, because no engine runs yet.
  const bool Running = FState == TBatchState::Running;
  FState = TBatchState::Stopping;
  FStopGiven = true;
  return Running;
}

bool TBatch::Pause() { return SetPaused(true); }

bool TBatch::Resume() { return SetPaused(false); }

bool TBatch::SetPaused(bool Paused) {
  // A stopping engine resumes its tasks itself; the commands still show the choice until the end.
  const bool Under = FState == TBatchState::Building || FState == TBatchState::Running || FState == TBatchState::Stopping;
  if (FPaused == Paused || !Under) return false;
  FPaused = Paused;
  // During Building or Stopping only the flag changes; Built later hands a pause set during the
  // build to the engine.
  return FState == TBatchState::Running;
}

bool TBatch::RunEnded() {
  // An end that comes with no run owed, such as one after Gone or a second end, leaves the state
  // as it is.
  if (!FRunOwed) return false;
  FRunOwed = false;
  FState = TBatchState::Ended;
  return true;
}

bool TBatch::TakeKeptStart() { return std::exchange(FStartKept, false) && !FClosing; }

bool TBatch::Close() {
  FClosing = true;
  if (FState == TBatchState::Building || FState == TBatchState::Running) {
    // With no run owed the batch ends at once and Close answers true; otherwise it waits in
    // Stopping for the engine's end.
    FState = FRunOwed ? TBatchState::Stopping : TBatchState::Ended;
    FStopGiven = true;
  }
  return !FRunOwed;
}

void TBatch::Gone() {
  FClosing = true;
  FRunOwed = false;
}

void TBatch::Fail(TBatchPhase Phase, const String& FileName, const String& Cause) {
  FFailures.push_back({ Phase, { FileName, Cause } });
}

std::vector<TFileCause> TBatch::TakeFailures() {
  std::vector<TFileCause> Causes;
  // Two passes over FFailures put every Start failure ahead of every Run failure, and each phase
  // keeps its own order.
  for (TBatchPhase Phase : { TBatchPhase::Start, TBatchPhase::Run })
    for (const TFailure& Failure : FFailures)
      if (Failure.Phase == Phase) Causes.push_back(Failure.FileCause);
  FFailures.clear();
  return Causes;
}
