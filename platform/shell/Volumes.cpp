#include "platform/shell/Volumes.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/shell/TMountProbes.h"

namespace {

// Kernel and memory file systems that hold no user data.
constexpr std::array<std::string_view, 26> PseudoFileSystems {
  "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs", "debugfs", "devpts", "devtmpfs",
  "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "overlay", "proc", "pstore", "ramfs", "rpc_pipefs",
  "securityfs", "selinuxfs", "squashfs", "sysfs", "tmpfs", "tracefs", "fuse.portal",
};

bool IsUnder(std::string_view Path, std::string_view Folder) {
  return Path.size() > Folder.size() && Path.substr(0, Folder.size()) == Folder && Path[Folder.size()] == '/';
}

constexpr std::array<std::string_view, 6> CaseInsensitiveFileSystems {
  "vfat", "msdos", "fat", "exfat", "ntfs", "ntfs3",
};

bool IsPseudo(std::string_view FileSystem) {
  return std::find(PseudoFileSystems.begin(), PseudoFileSystems.end(), FileSystem) != PseudoFileSystems.end();
}

bool IsOctal(char C) {
  return C >= '0' && C <= '7';
}

// The table writes blanks, tabs, line breaks and backslashes inside a field as "\ooo".
String Unescape(std::string_view Field) {
  String out;
  for (size_t i = 0; i < Field.size(); ++i) {
    if (Field[i] == '\\' && i + 3 < Field.size() && IsOctal(Field[i + 1]) && IsOctal(Field[i + 2]) &&
        IsOctal(Field[i + 3])) {
      out += static_cast<char>((Field[i + 1] - '0') * 64 + (Field[i + 2] - '0') * 8 + (Field[i + 3] - '0'));
      i += 3;
    } else {
      out += Field[i];
    }
  }
  return out;
}

std::vector<std::string_view> SplitFields(std::string_view Line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (start < Line.size()) {
    const size_t end = std::min(Line.find(' ', start), Line.size());
    if (end > start) fields.push_back(Line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// One line: id parent major:minor root mount-point options [optional fields...] - type source super-options.
bool ParseLine(std::string_view Line, TVolume& Volume) {
  const std::vector<std::string_view> fields = SplitFields(Line);
  if (fields.size() < 7) return false;
  const auto dash = std::find(fields.begin() + 6, fields.end(), std::string_view("-"));
  if (dash == fields.end() || fields.end() - dash < 3) return false;
  Volume.MountPoint = Unescape(fields[4]);
  Volume.FileSystem = Unescape(dash[1]);
  Volume.Source = Unescape(dash[2]);
  Volume.Removable = IsRemovablePath(Volume.MountPoint);
  Volume.CaseInsensitive = IsCaseInsensitiveFileSystem(Volume.FileSystem);
  return true;
}

// /dev/disk/by-label holds one link per labelled device, named by the label with blanks and other
// special bytes written as "\xHH".
String UnescapeLabel(std::string_view Name) {
  String out;
  for (size_t i = 0; i < Name.size(); ++i) {
    if (Name[i] == '\\' && i + 3 < Name.size() && Name[i + 1] == 'x' && std::isxdigit(Byte(Name[i + 2])) &&
        std::isxdigit(Byte(Name[i + 3]))) {
      out += static_cast<char>(std::stoi(String(Name.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += Name[i];
    }
  }
  return out;
}

String RealPath(const String& Path) {
  char* resolved = ::realpath(Path.c_str(), nullptr);
  if (!resolved) return String();
  String out(resolved);
  std::free(resolved);
  return out;
}

/// The whole of the open file Handle from its start; "" when it cannot be read.
String ReadFromStart(int Handle) {
  String text;
  char buffer[8192];
  if (lseek(Handle, 0, SEEK_SET) != 0) return text;
  for (ssize_t n; (n = read(Handle, buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
  return text;
}

using TVolumesPtr = std::shared_ptr<const std::vector<TVolume>>;

/// The links one look at a path follows at most, as the system does before it gives up.
constexpr int MaxLinksFollowed = 40;

/// What PathAnswers found lately about an absolute path, and when: the views ask about every item they
/// draw again and again. Kept a short while, and emptied whenever the mount table changes.
struct TRecentAnswer {
  TPathState State;
  /// Where the path leads, links followed, when it answers and the system's look reaches its end; "" else.
  String Reached;
  std::chrono::steady_clock::time_point When;
};
constexpr auto RecentAnswerKept = std::chrono::milliseconds(250);
constexpr size_t RecentAnswersHeld = 4096;
std::mutex RecentAnswersLock;
std::map<String, TRecentAnswer> RecentAnswers;

void ForgetRecentAnswers() {
  std::lock_guard lock(RecentAnswersLock);
  RecentAnswers.clear();
}

std::mutex MountTableLock;
String MountTableOverride;
/// This process's mount table, kept open and read again only once the system tells that a mount or an
/// unmount changed it (a priority event on the open table): every look at a listed item asks it.
int OwnMountTable { -1 };
TVolumesPtr OwnMountedVolumes;

/// ParseMountInfo of the mount table given to OverrideMountTable, else of this process's own.
TVolumesPtr MountedVolumes() {
  std::lock_guard lock(MountTableLock);
  if (!MountTableOverride.empty()) return std::make_shared<std::vector<TVolume>>(ParseMountInfo(MountTableOverride));
  if (OwnMountTable < 0) OwnMountTable = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  pollfd changed { OwnMountTable, POLLPRI, 0 };
  const bool fresh = OwnMountedVolumes && poll(&changed, 1, 0) == 0;
  if (!fresh) {
    OwnMountedVolumes = std::make_shared<std::vector<TVolume>>(ParseMountInfo(ReadFromStart(OwnMountTable)));
    ForgetRecentAnswers();
  }
  return OwnMountedVolumes;
}

/// Whether the volumes mounted at Folded (absolute, folded, free of links) answer their probes. The walk
/// asked about the folders above it before, so only the volumes mounted right there are asked, and most
/// folders have none: the views ask about every item they draw.
TPathState VolumesHoldingAnswer(const std::vector<TVolume>& Volumes, const String& Folded) {
  std::vector<String> holding;
  for (const TVolume& volume : Volumes)
    if (volume.MountPoint == Folded) holding.push_back(volume.MountPoint);
  if (holding.empty()) return TPathState::Answers;
  const std::vector<TMountAnswer> answers = TMountProbes::Shared().Ask(holding);
  if (std::find(answers.begin(), answers.end(), TMountAnswer::Silent) != answers.end()) return TPathState::Silent;
  if (std::find(answers.begin(), answers.end(), TMountAnswer::Looking) != answers.end()) return TPathState::Looking;
  return TPathState::Answers;
}

/// Puts the parts of Path, in their order, before those Pending holds; empty parts and "." are left out.
void PutPartsFirst(std::deque<String>& Pending, std::string_view Path) {
  std::vector<String> parts;
  for (size_t start = 0; start < Path.size();) {
    const size_t end = std::min(Path.find(PathDelim, start), Path.size());
    const std::string_view part = Path.substr(start, end - start);
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  Pending.insert(Pending.begin(), parts.begin(), parts.end());
}

/// Whether the system's look at the parts Pending holds, from Reached (a folder free of links whose volumes
/// answer) on, reaches no volume of Volumes that does not answer: the parts walked one by one, links
/// followed, each part looked at only once the volumes mounted there answered. Reached becomes where the
/// walk ended, or "" where the system's own look stops short.
TPathState WalkAnswers(const std::vector<TVolume>& Volumes, std::deque<String> Pending, String& Reached) {
  int linksFollowed = 0;
  while (!Pending.empty()) {
    const String part = std::move(Pending.front());
    Pending.pop_front();
    if (part == "..") {
      Reached = ExtractFileDir(Reached);
      continue;
    }
    const String next = Reached == "/" ? Reached + part : Reached + PathDelim + part;
    if (const TPathState state = VolumesHoldingAnswer(Volumes, next); state != TPathState::Answers) return state;
    struct stat st {};
    // Where the system's own look stops (nothing there, no right to look, too many links), it touches
    // nothing further either.
    if (FileCall(next, [&] { return lstat(next.c_str(), &st); }) != 0) {
      Reached.clear();
      return TPathState::Answers;
    }
    if (!S_ISLNK(st.st_mode)) {
      Reached = next;
      continue;
    }
    String target(PATH_MAX, '\0');
    const ssize_t length = FileCall(next, [&] { return readlink(next.c_str(), target.data(), target.size()); });
    if (length < 0 || ++linksFollowed > MaxLinksFollowed) {
      Reached.clear();
      return TPathState::Answers;
    }
    target.resize(size_t(length));
    if (target.starts_with(PathDelim)) Reached = "/";
    PutPartsFirst(Pending, target);
  }
  return TPathState::Answers;
}

/// What PathAnswers found about Absolute within RecentAnswerKept of Now; none otherwise.
std::optional<TRecentAnswer> RecentAnswer(const String& Absolute, std::chrono::steady_clock::time_point Now) {
  std::lock_guard lock(RecentAnswersLock);
  const auto recent = RecentAnswers.find(Absolute);
  if (recent == RecentAnswers.end() || Now - recent->second.When >= RecentAnswerKept) return std::nullopt;
  return recent->second;
}

/// PathState of Path; Reached becomes where the path leads, links followed, when it answers and the
/// system's look reaches its end, else "".
TPathState PathStateReaching(const String& Path, String& Reached);

void FillLabels(std::vector<TVolume>& Volumes) {
  const String folder = "/dev/disk/by-label";
  for (const TDirEntry& entry : ListDirectory(folder)) {
    const String device = RealPath(folder + "/" + entry.Name);
    if (device.empty()) continue;
    for (TVolume& volume : Volumes)
      if (volume.Source.starts_with("/dev/") && RealPath(volume.Source) == device)
        volume.Label = UnescapeLabel(entry.Name);
  }
}

}  // namespace

std::vector<TVolume> ParseMountInfo(std::string_view Text) {
  TVolume root { "/", "", "", "", false };
  std::vector<TVolume> others;
  size_t start = 0;
  while (start < Text.size()) {
    const size_t end = std::min(Text.find('\n', start), Text.size());
    TVolume volume;
    if (ParseLine(Text.substr(start, end - start), volume)) {
      if (volume.MountPoint == "/") {
        root = volume;
      } else if (!IsPseudo(volume.FileSystem)) {
        std::erase_if(others, [&](const TVolume& v) { return v.MountPoint == volume.MountPoint; });
        others.push_back(volume);
      }
    }
    start = end + 1;
  }
  std::sort(others.begin(), others.end(),
            [](const TVolume& A, const TVolume& B) { return A.MountPoint < B.MountPoint; });
  others.insert(others.begin(), root);
  return others;
}

void OverrideMountTable(const String& Text) {
  std::lock_guard lock(MountTableLock);
  MountTableOverride = Text;
  ForgetRecentAnswers();
}

std::vector<TVolume> ReadVolumes() {
  std::vector<TVolume> volumes = *MountedVolumes();
  // The root comes first and stays: without it nothing could be shown at all.
  std::vector<String> mountPoints;
  for (auto volume = volumes.begin() + 1; volume != volumes.end(); ++volume) mountPoints.push_back(volume->MountPoint);
  const std::vector<TMountAnswer> answers = TMountProbes::Shared().Ask(mountPoints);
  std::vector<TVolume> shown { volumes.front() };
  for (size_t i = 0; i < answers.size(); ++i)
    if (answers[i] == TMountAnswer::Folder) shown.push_back(std::move(volumes[i + 1]));
  FillLabels(shown);
  return shown;
}

bool PathAnswers(const String& Path) { return PathState(Path) == TPathState::Answers; }

TPathState PathState(const String& Path) {
  String reached;
  return PathStateReaching(Path, reached);
}

std::optional<String> AnsweringPlace(const String& Folder) {
  String reached;
  if (PathStateReaching(Folder, reached) != TPathState::Answers || reached.empty()) return std::nullopt;
  return reached;
}

bool EntryAnswers(const String& Place, const String& Name) {
  const TVolumesPtr volumes = MountedVolumes();
  const String entry = Place == "/" ? Place + Name : Place + PathDelim + Name;
  const auto now = std::chrono::steady_clock::now();
  if (const std::optional<TRecentAnswer> known = RecentAnswer(entry, now)) return known->State == TPathState::Answers;
  String reached = Place;
  const TPathState state = WalkAnswers(*volumes, std::deque<String> { Name }, reached);
  std::lock_guard lock(RecentAnswersLock);
  if (RecentAnswers.size() >= RecentAnswersHeld) RecentAnswers.clear();
  RecentAnswers[entry] = { state, reached, now };
  return state == TPathState::Answers;
}

namespace {

TPathState PathStateReaching(const String& Path, String& Reached) {
  Reached.clear();
  if (Path.empty()) return TPathState::Answers;
  const TVolumesPtr volumes = MountedVolumes();
  const String absolute = Path.starts_with(PathDelim) ? Path : IncludeTrailingPathDelimiter(GetCurrentDir()) + Path;
  const auto now = std::chrono::steady_clock::now();
  if (const std::optional<TRecentAnswer> known = RecentAnswer(absolute, now)) {
    Reached = known->Reached;
    return known->State;
  }
  // The items of a listed folder are asked about one after another: each walks on from where its folder,
  // asked just before, was found to lead.
  std::deque<String> pending;
  String reached = "/";
  const String last = ExtractFileName(absolute);
  const std::optional<TRecentAnswer> folder =
    last.empty() || last == "." || last == ".." ? std::nullopt : RecentAnswer(ExtractFileDir(absolute), now);
  if (folder && folder->State == TPathState::Answers && !folder->Reached.empty()) {
    reached = folder->Reached;
    pending.push_back(last);
  } else {
    PutPartsFirst(pending, absolute);
  }
  const TPathState state = WalkAnswers(*volumes, std::move(pending), reached);
  std::lock_guard lock(RecentAnswersLock);
  if (RecentAnswers.size() >= RecentAnswersHeld) RecentAnswers.clear();
  RecentAnswers[absolute] = { state, reached, now };
  Reached = reached;
  return state;
}

}  // namespace

std::vector<String> SilentMountsIn(const String& Folder) {
  const String folder = Folder.size() > 1 ? ExcludeTrailingPathDelimiter(Folder) : Folder;
  std::vector<String> inside;
  for (const TVolume& volume : *MountedVolumes())
    if (volume.MountPoint != "/" && (folder == "/" || volume.MountPoint == folder || IsUnder(volume.MountPoint, folder)))
      inside.push_back(volume.MountPoint);
  const std::vector<TMountAnswer> answers = TMountProbes::Shared().Ask(inside);
  std::vector<String> silent;
  for (size_t i = 0; i < answers.size(); ++i)
    if (answers[i] == TMountAnswer::Silent || answers[i] == TMountAnswer::Looking) silent.push_back(inside[i]);
  return silent;
}

const TVolume* VolumeOfPath(const std::vector<TVolume>& Volumes, std::string_view Path) {
  const TVolume* best = nullptr;
  for (const TVolume& volume : Volumes) {
    const bool holds = volume.MountPoint == "/" || Path == volume.MountPoint || IsUnder(Path, volume.MountPoint);
    if (holds && (!best || volume.MountPoint.size() > best->MountPoint.size())) best = &volume;
  }
  return best;
}

bool IsCaseInsensitiveFileSystem(std::string_view FileSystem) {
  return std::find(CaseInsensitiveFileSystems.begin(), CaseInsensitiveFileSystems.end(), FileSystem) !=
         CaseInsensitiveFileSystems.end();
}

bool IsRemovablePath(std::string_view Path) {
  return IsUnder(Path, "/media") || IsUnder(Path, "/run/media");
}

String VolumeDisplayName(const TVolume& Volume) {
  if (Volume.MountPoint == "/") return "File System";
  const String name = Volume.Label.empty() ? ExtractFileName(Volume.MountPoint) : Volume.Label;
  return name + " (" + Volume.MountPoint + ")";
}
