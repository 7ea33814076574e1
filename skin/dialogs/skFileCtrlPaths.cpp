/*
 * Path helpers built on a single "/" separator, where mounted volumes stand in for drives. Labels
 * and network sources are looked up by reading the volume list afresh on each call and matching a
 * mount point exactly, while DriveOfPath picks the volume that holds a path. SplitEditPath turns
 * typed text into a folder part and a file part, checking folders through the answering-folder
 * helpers. CutFirstFolder and ShortenPathToWidth shorten a folder part step by step behind a
 * ".../" marker until the text fits a width.
 */
#include "skin/dialogs/skFileCtrlPaths.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/base/FileUtils.h"
#include "platform/base/Masks.h"
#include "platform/base/SysUtils.h"
#include "platform/gdi/TCanvas.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/Volumes.h"

namespace {

/// What stands for the folders cut away.
constexpr std::string_view CutMarker = ".../";

/// The volume mounted exactly at Drive; null when none is.
const TVolume* MountedAt(const std::vector<TVolume>& Volumes, const String& Drive) {
  // Exact string match: "/mnt/usb/" does not find a volume mounted at "/mnt/usb".
  auto It = std::find_if(Volumes.begin(), Volumes.end(), [&](const TVolume& V) { return V.MountPoint == Drive; });
  return It == Volumes.end() ? nullptr : &*It;
}

// A "*" or "?" anywhere marks S as a pattern.
bool HasWildcard(const String& S) { return S.find_first_of("*?") != String::npos; }

}  // namespace

String InTextCase(const String& S, TTextCase TextCase) {
  // Any TextCase other than tcUpperCase gives lower case.
  return TextCase == tcUpperCase ? UpperCase(S) : LowerCase(S);
}

bool IsNetworkFileSystem(const String& FileSystem) {
  for (const char* Kind : { "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs", "9p", "afs" })
    if (FileSystem == Kind) return true;
  return false;
}

bool FolderExists(const String& Path) { return AnsweringDirectoryExists(Path); }

bool SearchFinds(const String& Name, const String& Pattern) {
  if (MatchesMask(Name, Pattern)) return true;
  // For "*.txt.*", a name that fails the full pattern is tried again against "*.txt".
  return Pattern.ends_with(".*") && MatchesMask(Name, Pattern.substr(0, Pattern.size() - 2));
}

String AppendPathPart(const String& Path, const String& S) {
  // The separator is never doubled: "/" and "a" give "/a", "/home" and "a" give "/home/a", and an
  // empty Path gives "/a".
  if (!Path.empty() && Path.back() == PathDelim) return Path + S;
  return Path + PathDelim + S;
}

void CutFirstFolder(String& S) {
  if (S == "/") {
    S.clear();
    return;
  }
  const bool Rooted = !S.empty() && S.front() == PathDelim;
  if (Rooted) S.erase(0, 1);
  // Only the marker of an earlier cut is dropped: a folder whose name starts with "." is a folder.
  if (S.starts_with(CutMarker)) S.erase(0, CutMarker.size());
  const size_t Slash = S.find(PathDelim);
  // A part with no further "/" is cut whole. Note that "/.../" (rooted, nothing after the marker)
  // comes back as "/", not empty.
  S = Slash == String::npos ? String() : String(CutMarker) + S.substr(Slash + 1);
  if (Rooted) S.insert(0, 1, PathDelim);
}

String ShortenPathToWidth(const String& FileName, TCanvas* Canvas, int MaxLen) {
  String Result = FileName;
  String Dir = ExtractFilePath(FileName);
  const String Name = ExtractFileName(FileName);
  // Stops once Dir is empty, so the result is never shorter than the bare name, even when that
  // still exceeds MaxLen.
  while (!Dir.empty() && Canvas->TextWidth(Result) > MaxLen) {
    // Without this case, "/.../" would shorten to "/" and then to nothing. Taking ".../" instead
    // gives the sequence "/.../file", ".../file", "file".
    if (Dir.size() == CutMarker.size() + 1 && Dir.ends_with(CutMarker) && Dir.front() == PathDelim)
      Dir = CutMarker;
    else CutFirstFolder(Dir);
    Result = Dir + Name;
  }
  return Result;
}

String GetVolumeLabelText(const String& Drive, TTextCase TextCase) {
  const std::vector<TVolume> Volumes = ReadVolumes();
  const TVolume* Volume = MountedAt(Volumes, Drive);
  return "[" + InTextCase(Volume ? Volume->Label : String(), TextCase) + "]";
}

String GetNetworkDriveName(const String& Drive, TTextCase TextCase) {
  const std::vector<TVolume> Volumes = ReadVolumes();
  const TVolume* Volume = MountedAt(Volumes, Drive);
  // A network volume answers with its Source; any other volume reads the volume list again through
  // GetVolumeLabelText.
  if (Volume && IsNetworkFileSystem(Volume->FileSystem)) return InTextCase(Volume->Source, TextCase);
  return GetVolumeLabelText(Drive, TextCase);
}

void SplitEditPath(const String& EditText, const String& BaseDir, String& Drive, String& DirPart, String& FilePart) {
  String Text = EditText;
  // Brackets are stripped only when both are present: "[docs]" becomes "docs".
  if (Text.size() >= 2 && Text.front() == '[' && Text.back() == ']') Text = Text.substr(1, Text.size() - 2);
  // Absolute text is used as it stands and relative text is joined to BaseDir; ExpandFileName then
  // folds it.
  const String Full = ExpandFileName(!Text.empty() && Text.front() == PathDelim ? Text : AppendPathPart(BaseDir, Text));
  FilePart = ExtractFileName(Full);
  DirPart = ExtractFileDir(Full);
  CheckAnsweringFolderEnterable(DirPart);
  // A plain last part that is not an existing file is taken as a folder. With BaseDir "/home" and
  // "docs", DirPart becomes "/home/docs" and FilePart empty, and that folder is checked as well.
  if (!FilePart.empty() && !HasWildcard(FilePart) && !AnsweringFileExists(AppendPathPart(DirPart, FilePart))) {
    DirPart = AppendPathPart(DirPart, FilePart);
    CheckAnsweringFolderEnterable(DirPart);
    FilePart.clear();
  }
  Drive = DriveOfPath(DirPart);
}

int CountBackslashes(const String& S) { return int(std::count(S.begin(), S.end(), PathDelim)); }

String DriveOfPath(const String& Path) {
  const std::vector<TVolume> Volumes = ReadVolumes();
  const String Folded = ExpandFileName(Path);
  // The trailing "/" is dropped except when the path is the root itself.
  const String Folder = Folded.size() > 1 ? ExcludeTrailingPathDelimiter(Folded) : Folded;
  const TVolume* Volume = VolumeOfPath(Volumes, Folder);
  return Volume ? Volume->MountPoint : String("/");
}
