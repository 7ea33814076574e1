#pragma once
// How the player's threads have work done on the user-interface thread without that thread ever waiting
// for them: every errand is queued (never a blocking hand-over), and a thread that needs its errand done
// waits for it itself. Closing the errands drops what has not run and ends those waits, so that a player
// that goes can join its threads without serving anything: none of them waits for the user-interface
// thread any more.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

/// The errands of one player to the user-interface thread (see the file comment).
class TUiErrands {
public:
  TUiErrands();
  ~TUiErrands();
  TUiErrands(const TUiErrands&) = delete;
  TUiErrands& operator=(const TUiErrands&) = delete;

  /// Has AWork run on the user-interface thread (at once when called there) and waits until it ran: true;
  /// false when the errands were closed first, AWork then never runs. What AWork throws is thrown here.
  bool Run(const std::function<void()>& AWork);
  /// Hands AWork to the user-interface thread without waiting; it runs there unless the errands are closed
  /// first.
  void Post(std::function<void()> AWork);
  /// From now on no errand runs and no thread waits for one; returns once an errand running elsewhere
  /// ended. Any thread.
  void Close();
  /// Takes errands again, after Close.
  void Reopen();

private:
  struct TShared {
    std::recursive_mutex RunLock;  // held while an errand runs
    std::mutex Lock;               // guards Open, Generation and the tickets
    std::condition_variable Done;
    bool Open { true };
    unsigned Generation { 0 };  // errands of an earlier opening never run
  };
  struct TTicket {
    bool Finished { false };
    bool Ran { false };
    std::exception_ptr Failure;
  };

  /// Runs AWork when the errands are still open as they were when it was handed over.
  static void Carry(TShared& AShared, unsigned AGeneration, TTicket* ATicket, const std::function<void()>& AWork);

  std::shared_ptr<TShared> FShared;
};
