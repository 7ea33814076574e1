#include "platform/shell/TMountProbes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/BriefWait.h"
#include "platform/base/FileCalls.h"
#include "platform/base/MainThread.h"

namespace {

using TClock = std::chrono::steady_clock;

/// Whether Path is a folder this user can enter and list. Opening it for listing asks the file system
/// itself: a share's attributes may come from the kernel's cache while the share does not answer.
TMountAnswer ProbeMountPoint(const String& Path) {
  const TFileCall Call(Path);
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || ::access(Path.c_str(), R_OK | X_OK) != 0)
    return TMountAnswer::NoFolder;
  DIR* Listing = ::opendir(Path.c_str());
  if (!Listing) return TMountAnswer::NoFolder;
  ::closedir(Listing);
  return TMountAnswer::Folder;
}

}  // namespace

struct TMountProbes::TState {
  /// One probe of a mount point; its fields change under Lock.
  struct TProbe {
    /// When it was started: callers wait for it one brief wait from then in all, however many ask.
    TClock::time_point Started { TClock::now() };
    /// Its thread, once it began (0 before): how long the probe has waited on the mount point is that
    /// thread's wait in the file system (FileWaitOf), counted from there, so that a busy machine slow to run
    /// a new thread does not make a mount that answers at once look silent.
    Cardinal Thread { 0 };
    TClock::time_point Answered;
    bool Returned { false };
    TMountAnswer Answer { TMountAnswer::Silent };
  };
  using TProbePtr = std::shared_ptr<TProbe>;

  std::chrono::milliseconds Freshness;
  std::chrono::milliseconds Silence;
  std::mutex Lock;
  /// The probes that returned. A probe's return wakes the waits (WakeWaiters).
  Cardinal Answered { 0 };
  /// Of each mount point asked about: its latest probe that returned, and the one out, if any.
  struct TMount {
    TProbePtr Answered;
    TProbePtr Out;
  };
  std::map<String, TMount> Mounts;
};

namespace {

using TState = TMountProbes::TState;

/// A probe of Point on a thread of its own; null when no thread can be made. Called under the lock.
TState::TProbePtr StartProbe(const std::shared_ptr<TState>& State, const String& Point) {
  auto Probe = std::make_shared<TState::TProbe>();
  try {
    std::thread([State, Probe, Point] {
      {
        std::lock_guard Guard(State->Lock);
        Probe->Thread = GetCurrentThreadId();
      }
      const TMountAnswer Answer = ProbeMountPoint(Point);
      {
        std::lock_guard Guard(State->Lock);
        Probe->Answer = Answer;
        Probe->Answered = TClock::now();
        Probe->Returned = true;
        ++State->Answered;
      }
      WakeWaiters();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  return Probe;
}

/// The probe that answers for Point now: a fresh answer, else the probe out, else a new probe. An answer
/// half its freshness old is asked again meanwhile, so that a mount that goes on answering, however slowly,
/// has a fresh answer when the old one is stale. Called under the lock.
TState::TProbePtr CurrentProbe(const std::shared_ptr<TState>& State, const String& Point) {
  TState::TMount& Mount = State->Mounts[Point];
  if (Mount.Out && Mount.Out->Returned) Mount.Answered = std::exchange(Mount.Out, nullptr);
  const auto Age = Mount.Answered ? TClock::now() - Mount.Answered->Answered : TClock::duration::max();
  if (Age < State->Freshness) {
    if (!Mount.Out && Age >= State->Freshness / 2) Mount.Out = StartProbe(State, Point);
    return Mount.Answered;
  }
  if (!Mount.Out) Mount.Out = StartProbe(State, Point);
  return Mount.Out;
}

/// How long Probe, out, has waited on its mount point; nothing before its call began.
std::chrono::milliseconds WaitedOn(const TState::TProbe& Probe) {
  const std::optional<TFileWait> Wait = Probe.Thread ? FileWaitOf(Probe.Thread) : std::nullopt;
  return Wait ? Wait->Waited : std::chrono::milliseconds(0);
}

/// Whether a caller still waits for any of Probes: one out that was started less than BriefWaitBound ago.
/// Called under the lock.
bool StillToWait(const std::vector<TState::TProbePtr>& Probes) {
  const auto Now = TClock::now();
  return std::ranges::any_of(Probes, [Now](const TState::TProbePtr& Probe) {
    return Probe && !Probe->Returned && Now - Probe->Started < BriefWaitBound;
  });
}

}  // namespace

TMountProbes::TMountProbes(std::chrono::milliseconds AFreshness, std::chrono::milliseconds ASilence)
    : FState(std::make_shared<TState>()) {
  FState->Freshness = AFreshness;
  FState->Silence = ASilence;
}

TMountProbes::~TMountProbes() = default;

std::vector<TMountAnswer> TMountProbes::Ask(const std::vector<String>& MountPoints) {
  const auto Asked = TClock::now();
  std::vector<TState::TProbePtr> Probes;
  {
    std::lock_guard Guard(FState->Lock);
    for (const String& Point : MountPoints) Probes.push_back(CurrentProbe(FState, Point));
  }
  WaitBriefly(
    [&] {
      std::lock_guard Guard(FState->Lock);
      return !StillToWait(Probes);
    },
    Asked);
  std::lock_guard Guard(FState->Lock);
  std::vector<TMountAnswer> Answers;
  for (const TState::TProbePtr& Probe : Probes) {
    if (Probe && Probe->Returned) Answers.push_back(Probe->Answer);
    else if (Probe && WaitedOn(*Probe) < FState->Silence) Answers.push_back(TMountAnswer::Looking);
    else Answers.push_back(TMountAnswer::Silent);
  }
  return Answers;
}

int TMountProbes::ProbesOut() const {
  std::lock_guard Guard(FState->Lock);
  return int(std::count_if(FState->Mounts.begin(), FState->Mounts.end(),
                           [](const auto& Entry) { return Entry.second.Out && !Entry.second.Out->Returned; }));
}

Cardinal TMountProbes::Answered() const {
  std::lock_guard Guard(FState->Lock);
  return FState->Answered;
}

TMountProbes& TMountProbes::Shared() {
  static TMountProbes Probes(std::chrono::seconds(1), SharedSilence);
  return Probes;
}
