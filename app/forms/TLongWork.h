#pragma once
// Long work of many steps on a thread of its own, while the window goes on answering.
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "app/forms/TAsideWork.h"
#include "platform/base/Types.h"

class TCustomForm;

/// Work of many steps whose slow part runs on a worker thread: adding many files, building the tasks of a
/// long list. Each step has three parts: Prepare runs on the user-interface thread (through the blocking
/// hand-over, so it reads the window as the earlier steps left it) and answers the step's slow part, or
/// nothing when the step is done already; the slow part runs on the worker and answers the step's last
/// part, which runs on the user-interface thread through the queued hand-over. Once a slice of time has
/// passed since the work began the window's caption shows "<activity> n/total" after each step; Done runs
/// last, through the queued hand-over, with the window's own caption given back, once every step ran or
/// Cancel took effect. No part turns the message loop: the window answers between them as at any time.
///
/// A Prepare or slow part that raises ends the work as Cancel does: Done runs, then the error is raised
/// from the queued hand-over that ran Done.
///
/// Everything but the worker's part is for the user-interface thread. Destroying the work cancels it without
/// waiting for the worker, which may wait on a disk that stopped answering: parts not run by then never run,
/// Done included, and the worker ends after the slow part under way (TAsideWork). The worker holds only the
/// slow parts: Prepare, Done and a step's Then stay with the work and go with it, so a slow part that keeps
/// nothing of the window (a state of its own instead) leaves nothing behind that could touch a freed window.
class TLongWork {
public:
  using TFinish = std::function<void()>;
  using TSlowPart = std::function<TFinish()>;
  using TPrepare = std::function<TSlowPart(int AStep)>;
  /// A step's parts as Prepare hands them out: Slow for the worker, then Then on the user-interface thread
  /// after Slow's own finish, with what Slow left in a state the two share.
  struct TStep {
    TSlowPart Slow;
    TFinish Then;
  };
  using TPrepareStep = std::function<TStep(int AStep)>;

  /// Starts the work of ATotal steps, numbered from 0, at once.
  TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, TPrepare APrepare, std::function<void()> ADone);
  /// The same with steps whose window part stays on the user-interface thread.
  TLongWork(TCustomForm& AWindow, const String& AActivity, int ATotal, TPrepareStep APrepare,
            std::function<void()> ADone);
  ~TLongWork();
  TLongWork(const TLongWork&) = delete;
  TLongWork& operator=(const TLongWork&) = delete;

  /// No step prepares after this one; Done follows the step under way.
  void Cancel();
  /// Cancel was called.
  bool Cancelled() const;

private:
  using TClock = std::chrono::steady_clock;
  /// How long work may last before its progress shows in the caption.
  static constexpr std::chrono::milliseconds Slice { 30 };
  struct TShared;

  /// The worker's part: every step's Prepare and slow part, the last parts handed back; answers Done's part.
  static TAsideWork::TLastPart Work(const std::shared_ptr<TShared>& AShared);

  /// On the user-interface thread: step AStep's parts, its Then kept here; the slow part for the worker.
  TSlowPart Prepare(int AStep);
  /// On the user-interface thread once step AStep's slow part returned: its Then, then the caption.
  void Finish(int AStep, const TFinish& AFinish);
  /// After step ADone of the total ran: the caption, once the slice has passed.
  void Stepped(int ADone);

  TCustomForm& FWindow;
  String FActivity;
  int FTotal;
  String FCaption;  // the window's own, given back at the end
  bool FShown { false };
  TClock::time_point FBegan { TClock::now() };
  TPrepareStep FPrepare;
  std::function<void()> FDone;
  std::map<int, TFinish> FThens;  // of the steps whose slow part has not finished yet
  std::shared_ptr<TShared> FShared;
  std::unique_ptr<TAsideWork> FWorker;
};
