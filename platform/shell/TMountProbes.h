#pragma once
// Asking whether mount points answer without waiting on them: a network or user-space share that stops
// answering holds every call that touches it, so each mount point is probed on a thread of its own and a
// caller waits for the probes at most a short bound. A share that answers slowly is not a silent one: its
// probe is only taken for silent once it has waited as long as a user would call not answering.
#include <chrono>
#include <memory>
#include <vector>

#include "platform/base/Types.h"

/// What the latest probe of a mount point found.
enum class TMountAnswer {
  Folder,    // a folder this user can enter and list
  NoFolder,  // it answered: gone, not a folder, or not this user's to list
  Looking,   // its probe is out and has not waited the silence bound yet: a slow share may still answer
  Silent,    // its probe has waited the silence bound and not returned
};

/// Probes mount points off the calling thread. Ask starts a probe for every mount point without a fresh
/// answer or a probe still out, and waits (WaitBriefly) until each probe has answered or was started
/// BriefWaitBound ago: callers wait for one probe one bound in all. A probe that has not answered then is
/// Looking (its thread not yet run on a busy machine, or waiting on the mount point), Silent once it has
/// waited Silence on its mount point, and no second probe of that mount point starts until it returns: a
/// mount that never answers costs one parked thread, never callers' time beyond one bound. A probe waits
/// marked with its mount point (TFileCall), and how long it has waited is what the file-call registry
/// tells of its thread (FileWaitOf). A late answer is kept like any other (Answered counts them);
/// an answer stays fresh for Freshness after it came.
class TMountProbes {
public:
  TMountProbes(std::chrono::milliseconds AFreshness, std::chrono::milliseconds ASilence);
  ~TMountProbes();
  TMountProbes(const TMountProbes&) = delete;
  TMountProbes& operator=(const TMountProbes&) = delete;

  /// The answers for MountPoints (absolute paths), in their order.
  std::vector<TMountAnswer> Ask(const std::vector<String>& MountPoints);
  /// The probes started and not yet returned.
  int ProbesOut() const;
  /// How many probes have returned so far: a view showing a mount as looking asks again once it changed.
  Cardinal Answered() const;

  /// The probes the volume list of this process asks: answers fresh for a second (a mount point is touched
  /// only while it answered that recently), silent after SharedSilence.
  static TMountProbes& Shared();
  static constexpr std::chrono::milliseconds SharedSilence { 3000 };

  /// The probes' state, defined with the implementation; shared with the probe threads, which may outlive
  /// this object.
  struct TState;

private:
  std::shared_ptr<TState> FState;
};
