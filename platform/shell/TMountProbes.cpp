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
#include <utility>

#include "platform/base/FileCalls.h"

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
  std::chrono::milliseconds Silence;
  std::mutex Lock;
  /// The probes that returned.
  Cardinal Answered { 0 };
  /// Told when a probe begins and when it returns.
  std::condition_variable ProbeChanged;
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
        Probe->Began = TClock::now();
      }
      State->ProbeChanged.notify_all();
      const TMountAnswer Answer = ProbeMountPoint(Point);
      {
        std::lock_guard Guard(State->Lock);
        Probe->Answer = Answer;
        Probe->Answered = TClock::now();
        Probe->Returned = true;
        ++State->Answered;
      }
      State->ProbeChanged.notify_all();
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
    : TMountProbes(ABound, AFreshness, ABound) {}

TMountProbes::TMountProbes(std::chrono::milliseconds ABound, std::chrono::milliseconds AFreshness,
                           std::chrono::milliseconds ASilence)
    : FState(std::make_shared<TState>()) {
  FState->Bound = ABound;
  FState->Freshness = AFreshness;
  FState->Silence = ASilence;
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
  const auto Now = TClock::now();
  std::vector<TMountAnswer> Answers;
  for (const TState::TProbePtr& Probe : Probes) {
    if (Probe && Probe->Returned) Answers.push_back(Probe->Answer);
    else if (Probe && Probe->Began && Now - *Probe->Began < FState->Silence) Answers.push_back(TMountAnswer::Looking);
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
  static TMountProbes Probes(std::chrono::milliseconds(50), std::chrono::seconds(1), SharedSilence);
  return Probes;
}
