#pragma once
// The converter's settings file option.ini: its place, its keys with their defaults and value sets, and the
// one rule by which every reader turns a missing or invalid value into its default.
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Types.h"

/// The file an install puts beside the program to mark it as an installed copy; a build folder has none.
extern const char* const InstalledMarkName;
/// The settings file: "option.ini" in the user's configuration folder's "zorvik" (made when missing) for an
/// installed copy, whoever runs it, and for a program whose folder this process may not write; else
/// "option.ini" in the executable's folder (a build folder, a copy of one's own).
String OptionFileName();
/// The output folder used when option.ini names none: $HOME + "/Zorvik视频软件/输出".
String DefaultOutputFolder();
/// The snapshot folder used when option.ini names none: $HOME + "/Zorvik视频软件/快照".
String DefaultSnapshotFolder();

/// One key of option.ini and what a reader does with its value.
struct TOptionKey {
  String Section;
  String Ident;
  String Default;                          // written back for a missing or invalid value
  std::vector<String> ValueSet;            // empty: any value that is not missing is taken
  String (*DefaultFolder)() { nullptr };   // folder keys: the default is this folder, taken at each read
                                           // (Default is then empty), and a relative value is invalid
  const TOptionKey* Disk { nullptr };      // folder keys: the key beside it that remembers the root of
                                           // the disk the folder was on (DiskRootOf), or none

  /// Default, or for a folder key its default folder.
  String DefaultValue() const { return DefaultFolder ? DefaultFolder() : Default; }
};

extern const TOptionKey okThreadCount;     // [Options] Thread_Count: "0"; only a missing value is replaced
extern const TOptionKey okAfterDone;       // [Options] After_Done: "0".."3", default "0"
extern const TOptionKey okShowPreview;     // [Options] Show_Preview: "0" or "1", default "0"
extern const TOptionKey okThreadPriority;  // [Options] Thread_Priority: "0".."3", default "3"
extern const TOptionKey okOverwriteFile;   // [Options] Overwrite_File: "0" or "1", default "1"
extern const TOptionKey okOutPath;         // [OutPath] OutPath: an absolute folder, default DefaultOutputFolder()
extern const TOptionKey okOutPathDisk;     // [OutPath] OutPathDisk: the root of the disk OutPath was chosen on
extern const TOptionKey okSetSkin;         // [Skin] SetSkin: any text (the reader converts it), default "0"
extern const TOptionKey okSnapshotDir;     // [SnapShot] Dir: an absolute folder, default DefaultSnapshotFolder()
extern const TOptionKey okSnapshotDirDisk; // [SnapShot] DirDisk: the root of the disk Dir was chosen or found on
extern const TOptionKey okPicture;         // [SnapShot] Picture: "BMP", "JPG", "GIF" or "PNG", default "BMP"

/// What start-up found of a settings file that is there but cannot be read.
struct TUnreadableOptionFile {
  String Cause;    // why it cannot be read, naming the file
  String KeptAs;   // the name it was moved to; "" when it could not be moved and stays where it is
};

/// When option.ini is there but cannot be read (a folder, a file this process may not read, one beyond the
/// settings size or one that is no text), moves it beside itself to the first free name of
/// "option.ini.damaged", "option.ini.damaged-2", ... so that the settings start again from their defaults
/// in a new file and the old one is kept as it was. None when the file reads or is absent.
std::optional<TUnreadableOptionFile> KeepUnreadableOptionFileAside();

/// The value of Key by the reading rule: an absent file, section or key, an empty value and the text
/// "Error" count as missing; a missing value, a value outside a non-empty ValueSet (compared exactly, case
/// counts) and a relative value of a folder key are replaced: the default is written back at once and
/// returned. A refused write-back raises nothing: the default is returned all the same and the refusal is
/// noted (TakeSettingsNotes), naming the file and its cause. A file that is there but cannot be read gives
/// every key its default and is not written back to.
String ReadOption(const TOptionKey& Key);
/// Writes Value as Key; a refused write raises EIniFileException "Unable to write to <full path of
/// option.ini>". Each write (and WriteOptions whole) reads, changes and writes the file as one step that no
/// other thread's write comes between, so writers of different keys never lose each other's change.
void WriteOption(const TOptionKey& Key, const String& Value);
/// Writes Value as Key as a reader writes back a default: not into a file that cannot be read, and a
/// refusal raises nothing but is noted (TakeSettingsNotes).
void WriteBackOption(const TOptionKey& Key, const String& Value);
/// Writes each value as its key, in the given order; the first refused write raises EIniFileException and
/// the values after it are not written.
void WriteOptions(const std::vector<std::pair<const TOptionKey*, String>>& Values);

/// Why option.ini cannot be written, in the user's words: "设置文件无法写入：<file>\n原因：<cause>", the cause
/// that of the refused write Refusal (WhyWriteFailed).
String UnwritableOptionFileText(const EIniFileException& Refusal);

/// Whether Value can be stored as a setting and read back whole: at most TIniFile::MaxValueLength code
/// points.
bool FitsOptionValue(const String& Value);
/// What the reads met since the last call that the user must hear of, one text each in the user's words:
/// a default that could not be written back (naming the file and the cause), a folder value too long to
/// be a setting (naming the file, the key and the folder used instead). Each is given once a run, however
/// many reads meet it.
std::vector<String> TakeSettingsNotes();

/// The output folder by the start-up read: the folder OutPath names, or the default folder written back
/// (unless the file cannot be read) when OutPath is missing or relative, and then created with its missing
/// parents (whether that succeeds is not checked). A stored folder is not looked at: it may sit on a share
/// that does not answer, and whoever makes it (MakeFolderForWriting, on a thread of its own) makes it on its
/// own disk only, told the disk's root OutPathDisk remembers, which the read notes (NoteFormerDiskRoot). A
/// value longer than a setting may be is never taken cut short: the default folder is used, the file is
/// left as it is and a note says so. When anything raises, the read starts once more with the default
/// folder; an error of that second attempt is not caught.
String ReadOutputFolder();
/// The snapshot folder by the same read of [SnapShot] Dir, told the disk's root DirDisk remembers, a stored
/// folder also made where it is missing, on its own disk only (MakeFolderOnItsDisk); once there, its disk
/// is recorded (RecordFolderDisk).
String ReadSnapshotFolder();
/// Writes the existing folder Folder as OutPath, and beside it DiskRoot, the root of the disk it is on
/// (DiskRootOf), so that a later start finds the disk gone when its mount point is empty; a refused write
/// raises EIniFileException.
void WriteOutputFolder(const String& Folder, const String& DiskRoot);
/// Writes the existing folder Folder as [SnapShot] Dir, and beside it DiskRoot as DirDisk, as
/// WriteOutputFolder does.
void WriteSnapshotFolder(const String& Folder, const String& DiskRoot);
/// Records DiskRoot, the root of the disk the existing folder Folder was found on (DiskRootOf), beside the
/// folder key Key where that holds Folder and no disk yet (settings of an earlier version): a later start
/// then finds the folder's disk gone wherever it was mounted. Nothing is recorded for a disk the home
/// folder lies on ("/" among them), which never goes while the program runs, nor into a file that cannot be
/// read; a refused write raises nothing and is not noted.
void RecordFolderDisk(const TOptionKey& Key, const String& Folder, const String& DiskRoot);
