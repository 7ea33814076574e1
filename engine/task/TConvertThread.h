#pragma once
// The worker thread of a conversion task.
#include <exception>

#include "platform/base/TThread.h"

class TCustomFFmpeg;

/// Runs its task's run, then signals the task's stop event (also when the run raised). A run that raises
/// anyway (an allocation failing where the run could not catch it) still ends its task, failed, so that
/// its end is reported as every task's end is.
class TConvertThread : public TThread {
public:
  explicit TConvertThread(TCustomFFmpeg* AOwner) : FOwner(AOwner) {}
  ~TConvertThread() override { TerminateAndWait(); }

  /// Ends ATask, whose worker could not be made or started, on the calling thread: failed with AError's
  /// cause (none: a task stopped before it ran, not failed); its end is reported as a run's would be, and
  /// nothing starts it afterwards.
  static void EndUnstarted(TCustomFFmpeg& ATask, std::exception_ptr AError);

protected:
  void Execute() override;

private:
  /// Records AError (when given) as ATask's failure and ends the task, unless it ended already; raises
  /// nothing.
  static void EndFailed(TCustomFFmpeg& ATask, std::exception_ptr AError);

  TCustomFFmpeg* FOwner;
};
