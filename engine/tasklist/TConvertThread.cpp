#include "engine/tasklist/TConvertThread.h"

#include <new>

#include "engine/task/FFmpeg.h"

namespace {

/// What a task's failure says of AError: "内存不足" for memory that could not be had, else its message.
String FailureText(const std::exception_ptr& AError) {
  try {
    std::rethrow_exception(AError);
  } catch (const std::bad_alloc&) {
    return "内存不足";
  } catch (const Exception& E) {
    return E.Message;
  } catch (const std::exception& E) {
    return E.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace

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
  try {
    if (AError) ATask.RecordFailure(FailureText(AError));
  } catch (...) {
    ATask.FFatalException = true;
  }
  try {
    ATask.TerminateConvert();
  } catch (...) {
  }
}
