#include "app/settings/OptionFile.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "app/settings/WritableCheck.h"
#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TIniFile.h"
#include "platform/base/TMemIniFile.h"

namespace {

// What every read passes as its default, so that an absent file, section or key reads as missing.
constexpr const char* MissingText = "Error";

const String ProgramFolder = "/Zorvik视频软件";

bool IsMissing(const String& Value) { return Value.empty() || Value == MissingText; }

// Anything but an absolute path would name a folder below whatever the current folder happens to be.
bool IsValid(const TOptionKey& Key, const String& Value) {
  if (Key.DefaultFolder) return Value.starts_with(PathDelim);
  return Key.ValueSet.empty() || std::ranges::find(Key.ValueSet, Value) != Key.ValueSet.end();
}

String ReadStored(const TOptionKey& Key) {
  return TIniFile(OptionFileName()).ReadString(Key.Section, Key.Ident, MissingText);
}

// The stored value whole: the file's reader cuts a value at TIniFile::MaxValueLength, and a folder cut
// short is another folder.
String ReadStoredWhole(const TOptionKey& Key) {
  try {
    return TMemIniFile(OptionFileName()).ReadString(Key.Section, Key.Ident, MissingText);
  } catch (const Exception&) {
    return MissingText;
  }
}

/// The notes of this run told so far or still to tell, and those still to tell; a snapshot reads its folder
/// on a thread of its own.
std::mutex NotesLock;
std::set<String> Noted;
std::vector<String> NotesToTell;

/// Held across each change of the file, which reads it whole, changes it and writes it whole: the window and
/// a snapshot's work both change it, and a change written between another's read and write would be lost.
std::mutex ChangeLock;

// Each note is told once a run, however many readers meet its cause.
void Note(const String& Text) {
  std::lock_guard Guard(NotesLock);
  if (Noted.insert(Text).second) NotesToTell.push_back(Text);
}

// Why the settings file that is there cannot be read; "" when it reads or is absent.
String WhyUnreadable(const String& FileName) {
  try {
    TMemIniFile ini(FileName);
  } catch (const EStreamError& e) {
    return e.Message;
  }
  return {};
}

bool NameTaken(const String& FileName) { return FileExists(FileName) || DirectoryExists(FileName); }

String FreeDamagedName(const String& FileName) {
  String name = FileName + ".damaged";
  for (int number = 2; NameTaken(name); ++number) name = FileName + ".damaged-" + IntToStr(number);
  return name;
}

String UseDefaultFolder(const TOptionKey& Key) {
  String folder = Key.DefaultValue();
  ForceDirectories(folder);
  WriteBackOption(Key, folder);
  return folder;
}

/// The stored folder of Key, checked as a setting; made (on its own disk) only when Make says so.
String UseStoredFolder(const TOptionKey& Key, bool Make) {
  String folder = ReadStoredWhole(Key);
  if (IsMissing(folder) || !IsValid(Key, folder)) return UseDefaultFolder(Key);
  if (!FitsOptionValue(folder)) {
    // Never taken cut short, nor replaced in the file: the user's value stays for the user to see.
    String kept = Key.DefaultValue();
    ForceDirectories(kept);
    Note("设置文件 " + OptionFileName() + " 中的 " + Key.Ident + " 超过 " + IntToStr(int(TIniFile::MaxValueLength)) +
         " 个字符，未使用；本次使用默认文件夹 " + kept);
    return kept;
  }
  // A folder on a card that was pulled is not made on the disk beneath the card's empty mount point, where
  // the results would hide once the card is back: Start tells why it cannot be used.
  if (Key.Disk) {
    if (const String root = ReadStoredWhole(*Key.Disk); !IsMissing(root)) NoteFormerDiskRoot(root);
  }
  if (Make && MakeFolderOnItsDisk(folder).empty()) RecordFolderDisk(Key, folder, DiskRootOf(folder));
  return folder;
}

String ReadFolder(const TOptionKey& Key, bool Make) {
  try {
    return UseStoredFolder(Key, Make);
  } catch (const Exception&) {
    return UseDefaultFolder(Key);
  }
}

}  // namespace

const char* const InstalledMarkName = "installed";

// The superuser may write an installed program's folder, yet its settings must not land there: the install
// owns that folder and an uninstall removes it.
String OptionFileName() {
  if (!FileExists(ExePath() + InstalledMarkName) && DirectoryWritable(ExePath())) return ExePath() + "option.ini";
  const String folder = GetUserConfigDir() + "/zorvik";
  ForceDirectories(folder);
  return folder + "/option.ini";
}

String DefaultOutputFolder() { return GetHomeDir() + ProgramFolder + "/输出"; }

String DefaultSnapshotFolder() { return GetHomeDir() + ProgramFolder + "/快照"; }

const TOptionKey okThreadCount { "Options", "Thread_Count", "0", {} };
const TOptionKey okAfterDone { "Options", "After_Done", "0", { "0", "1", "2", "3" } };
const TOptionKey okShowPreview { "Options", "Show_Preview", "0", { "0", "1" } };
const TOptionKey okThreadPriority { "Options", "Thread_Priority", "3", { "0", "1", "2", "3" } };
const TOptionKey okOverwriteFile { "Options", "Overwrite_File", "1", { "0", "1" } };
const TOptionKey okOutPathDisk { "OutPath", "OutPathDisk", "", {} };
const TOptionKey okOutPath { "OutPath", "OutPath", "", {}, DefaultOutputFolder, &okOutPathDisk };
const TOptionKey okSetSkin { "Skin", "SetSkin", "0", {} };
const TOptionKey okSnapshotDirDisk { "SnapShot", "DirDisk", "", {} };
const TOptionKey okSnapshotDir { "SnapShot", "Dir", "", {}, DefaultSnapshotFolder, &okSnapshotDirDisk };
const TOptionKey okPicture { "SnapShot", "Picture", "BMP", { "BMP", "JPG", "GIF", "PNG" } };

std::optional<TUnreadableOptionFile> KeepUnreadableOptionFileAside() {
  const String fileName = OptionFileName();
  String cause = WhyUnreadable(fileName);
  if (cause.empty()) return std::nullopt;
  String keptAs = FreeDamagedName(fileName);
  if (!RenameFile(fileName, keptAs)) keptAs.clear();
  return TUnreadableOptionFile { std::move(cause), std::move(keptAs) };
}

String ReadOption(const TOptionKey& Key) {
  String value = ReadStored(Key);
  if (!IsMissing(value) && IsValid(Key, value)) return value;
  value = Key.DefaultValue();
  WriteBackOption(Key, value);
  return value;
}

void WriteOption(const TOptionKey& Key, const String& Value) {
  std::lock_guard Guard(ChangeLock);
  TIniFile(OptionFileName()).WriteString(Key.Section, Key.Ident, Value);
}

// A default is written back only where it may land: a file that cannot be read is never written over. A
// write-back refused (a read-only file, a full disk) leaves the value read in force and is noted, so the
// reader goes on and the user hears of it once.
void WriteBackOption(const TOptionKey& Key, const String& Value) {
  const String fileName = OptionFileName();
  if (!WhyUnreadable(fileName).empty()) return;
  try {
    WriteOption(Key, Value);
  } catch (const EIniFileException& e) {
    Note(UnwritableOptionFileText(e));
  }
}

String UnwritableOptionFileText(const EIniFileException& Refusal) {
  const String fileName = OptionFileName();
  return "设置文件无法写入：" + fileName + "\n原因：" + WhyWriteFailed(fileName, Refusal.Error);
}

void WriteOptions(const std::vector<std::pair<const TOptionKey*, String>>& Values) {
  std::lock_guard Guard(ChangeLock);
  TIniFile ini(OptionFileName());
  for (const auto& [key, value] : Values) ini.WriteString(key->Section, key->Ident, value);
}

bool FitsOptionValue(const String& Value) {
  return CodePointOffset(Value, TIniFile::MaxValueLength) >= Value.size();
}

std::vector<String> TakeSettingsNotes() {
  std::lock_guard Guard(NotesLock);
  return std::exchange(NotesToTell, {});
}

String ReadOutputFolder() { return ReadFolder(okOutPath, false); }

String ReadSnapshotFolder() { return ReadFolder(okSnapshotDir, true); }

void WriteOutputFolder(const String& Folder, const String& DiskRoot) {
  WriteOptions({ { &okOutPath, Folder }, { &okOutPathDisk, DiskRoot } });
}

void WriteSnapshotFolder(const String& Folder, const String& DiskRoot) {
  WriteOptions({ { &okSnapshotDir, Folder }, { &okSnapshotDirDisk, DiskRoot } });
}

// The home folder's disk is told by the path alone: the window records what a look found, and the home
// folder may sit on a share. A record refused passes without a word, unlike a default's write-back: the
// folder is used all the same, and where the system mounts disks its path still tells a disk gone.
void RecordFolderDisk(const TOptionKey& Key, const String& Folder, const String& DiskRoot) {
  const String Home = IncludeTrailingPathDelimiter(GetHomeDir());
  if (!Key.Disk || Home.starts_with(IncludeTrailingPathDelimiter(DiskRoot))) return;
  if (ReadStoredWhole(Key) != Folder || !IsMissing(ReadStoredWhole(*Key.Disk))) return;
  try {
    WriteOption(*Key.Disk, DiskRoot);
  } catch (const EIniFileException&) {
  }
}
