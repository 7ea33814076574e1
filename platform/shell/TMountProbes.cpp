#include "platform/shell/TMountProbes.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

/// Whether Path is a folder this user can enter and list. Opening it for listing asks the file system
/// itself: a share's attributes may come from the kernel's cache while the share does not answer.
TMountAnswer ProbeMountPoint(const String& Path) {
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
    /// When its thread began to ask the mount point: the bound counts from there, so that a busy machine
    /// slow to run a new thread does not make a mount that answers at once look silent.
    std::optional<TClock::time_point> Began;
    TClock::time_point Answered;
    bool Returned { false };
    TMountAnswer Answer { TMountAnswer::Silent };
  };
  using TProbePtr = std::shared_ptr<TProbe>;

  std::chrono::milliseconds Bound;
  std::chrono::milliseconds Freshness;
  std::mutex Lock;
  /// Told when a probe begins and when it returns.
  std::condition_variable ProbeChanged;
  /// The latest probe of each mount point asked about.
  std::map<String, TProbePtr> Latest;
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
        Probe->Began = TClock::now();
      }
      State->ProbeChanged.notify_all();
      const TMountAnswer Answer = ProbeMountPoint(Point);
      {
        std::lock_guard Guard(State->Lock);
        Probe->Answer = Answer;
        Probe->Answered = TClock::now();
        Probe->Returned = true;
      }
      State->ProbeChanged.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return nullptr;
  }
  return Probe;
}

/// The probe that answers for Point now: a probe still out, a fresh answer, else a new probe. Called under
/// the lock.
TState::TProbePtr CurrentProbe(const std::shared_ptr<TState>& State, const String& Point) {
  TState::TProbePtr& Latest = State->Latest[Point];
  if (Latest && (!Latest->Returned || TClock::now() - Latest->Answered < State->Freshness)) return Latest;
  TState::TProbePtr Probe = StartProbe(State, Point);
  if (Probe) Latest = Probe;
  return Probe;
}

/// What a caller still waits for: any probe out that has not begun (until its thread tells) or whose bound
/// runs, and the earliest end of such a bound.
struct TWait {
  bool Any { false };
  std::optional<TClock::time_point> Until;
};

/// Called under the lock.
TWait StillToWait(const std::vector<TState::TProbePtr>& Probes, std::chrono::milliseconds Bound) {
  const auto Now = TClock::now();
  TWait Wait;
  for (const TState::TProbePtr& Probe : Probes) {
    if (!Probe || Probe->Returned) continue;
    if (!Probe->Began) {
      Wait.Any = true;
    } else if (const auto BoundEnd = *Probe->Began + Bound; BoundEnd > Now) {
      Wait.Any = true;
      Wait.Until = Wait.Until ? std::min(*Wait.Until, BoundEnd) : BoundEnd;
    }
  }
  return Wait;
}

}  // namespace

TMountProbes::TMountProbes(std::chrono::milliseconds ABound, std::chrono::milliseconds AFreshness)
    : FState(std::make_shared<TState>()) {
  FState->Bound = ABound;
  FState->Freshness = AFreshness;
}

TMountProbes::~TMountProbes() = default;

std::vector<TMountAnswer> TMountProbes::Ask(const std::vector<String>& MountPoints) {
  std::unique_lock Guard(FState->Lock);
  std::vector<TState::TProbePtr> Probes;
  for (const String& Point : MountPoints) Probes.push_back(CurrentProbe(FState, Point));
  for (TWait Wait = StillToWait(Probes, FState->Bound); Wait.Any; Wait = StillToWait(Probes, FState->Bound)) {
    if (Wait.Until) FState->ProbeChanged.wait_until(Guard, *Wait.Until);
    else FState->ProbeChanged.wait(Guard);
  }
  std::vector<TMountAnswer> Answers;
  for (const TState::TProbePtr& Probe : Probes)
    Answers.push_back(Probe && Probe->Returned ? Probe->Answer : TMountAnswer::Silent);
  return Answers;
}

int TMountProbes::ProbesOut() const {
  std::lock_guard Guard(FState->Lock);
  return int(std::count_if(FState->Latest.begin(), FState->Latest.end(),
                           [](const auto& Entry) { return !Entry.second->Returned; }));
}

TMountProbes& TMountProbes::Shared() {
  static TMountProbes Probes(std::chrono::milliseconds(50), std::chrono::seconds(2));
  return Probes;
}
