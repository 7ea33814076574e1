#include "engine/task/TConvertThread.h"

#include "engine/task/FFmpeg.h"

void TConvertThread::Execute() {
  struct TSignalStop {
    TEvent& Event;
    ~TSignalStop() { Event.SetEvent(); }
  } Signal { FOwner->FStopEvent };
  try {
    FOwner->RunConvert();
  } catch (...) {
    EndFailed(*FOwner, std::current_exception());
  }
}

void TConvertThread::EndUnstarted(TCustomFFmpeg& ATask, std::exception_ptr AError) {
  // A worker that never ran is dropped, so that a Stop or the task's end does not start it late.
  ATask.FWorker.reset();
  EndFailed(ATask, std::move(AError));
}

void TConvertThread::EndFailed(TCustomFFmpeg& ATask, std::exception_ptr AError) {
  // The task words the failure as its own run's would be: memory that could not be had names its input.
  try {
    if (AError) std::rethrow_exception(AError);
  } catch (const Exception& E) {
    ATask.RecordFailure(E.Message);
  } catch (const std::exception& E) {
    ATask.RecordFailure(E);
  } catch (...) {
    ATask.RecordFailure(String("Unknown exception"));
  }
  try {
    ATask.TerminateConvert();
  } catch (...) {
  }
}
