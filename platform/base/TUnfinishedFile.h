#pragma once
// The owner of a file being written whole: from its creation beside its final name until it is
// published, kept or discarded.
#include <sys/stat.h>

#include <optional>

#include "platform/base/FilePublishing.h"
#include "platform/base/FileStamp.h"
#include "platform/base/Types.h"

/// What publishing a complete file gave: the name it has now, or why it has none.
struct TPublishing {
  enum TFailure {
    None,
    /// Not on the disk whole: a write the disk refused at the close, or the file removed. It is no result.
    Lost,
    /// The folder took none of the names; the file is there and can be kept.
    Refused,
    /// Its folder no longer leads to it: removed, renamed, or its disk pulled.
    FolderGone,
    /// Its unfinished name was taken over: another file is there now, or nothing.
    Displaced,
  };
  String Name;  // the name the file has now; "" when it has none
  TFailure Failure { None };
  int Error { 0 };  // the system's reason where there is one
  String Reason;    // why in words: the system's reason, "the folder is gone", what took the unfinished name
  explicit operator bool() const { return !Name.empty(); }
};

/// A file being written beside its final name, owned with its descriptor, which holds the file's lock
/// (flock) so that no clean-up takes it while the owner lives. Move-only; destruction discards the file.
class TUnfinishedFile {
public:
  /// Owns nothing.
  TUnfinishedFile() = default;
  /// Creates an unfinished file for FinalName in its folder with ExclusiveCreateFlags (mode 0666 less the
  /// umask) under UnfinishedFileName, and locks it. Owns nothing, with errno, when the folder takes no new
  /// file.
  static TUnfinishedFile Create(const String& FinalName);
  ~TUnfinishedFile() { Discard(); }
  TUnfinishedFile(TUnfinishedFile&& Other) noexcept;
  TUnfinishedFile& operator=(TUnfinishedFile&& Other) noexcept;

  explicit operator bool() const { return FDescriptor >= 0; }
  /// The descriptor to write through, which writers may duplicate; -1 when nothing is owned.
  int Descriptor() const { return FDescriptor; }
  /// The unfinished name; "" when nothing is owned.
  const String& FileName() const { return FFileName; }
  const String& FinalName() const { return FFinalName; }
  /// Whether FileName still names the file owned (and not a file or link someone put in its place).
  bool StillNamed() const;

  /// Ends the writing: makes what was written durable and checks that the file is still on the disk.
  /// 0, or the errno of what failed (a write error a network share or a pulled stick reports only at the
  /// sync; ENOENT for a file removed). The file stays owned and locked.
  int Close();
  /// Closes the file unless that was done, marks it complete (MarkComplete), then publishes it by Rule
  /// (PublishFile), a file it replaced kept aside in Displaced where that is given, and takes the mark away
  /// again. A crash at any instant of the publishing thus leaves the file complete under a name or marked
  /// for a clean-up to name. Published, the file is no longer owned; otherwise it still is, marked, and the
  /// answer says why it has no name.
  TPublishing Publish(const TPublishRule& Rule, TDisplacedFile* Displaced = nullptr);
  /// Gives the complete file, refused its final name, a plain name beside it that no result and no
  /// unfinished file has (KeptFileName), so that the user finds it: that name, or "" with errno where the
  /// folder takes none. Then the file is kept under its unfinished name, marked complete
  /// (IsKeptUnfinishedFile), for a clean-up to name once the folder takes names again. Either way the file
  /// is no longer owned.
  String Keep();
  /// Removes the file where its unfinished name still names it (anything else put there stays) and owns
  /// nothing after.
  void Discard();

private:
  TUnfinishedFile(int ADescriptor, String AFileName, String AFinalName);
  /// Why the file, refused a name with errno Error, has none.
  TPublishing Unpublished(int Error) const;
  /// Closes the descriptor, leaving the file where it is.
  void Release();
  /// Marks the file complete unless Publish did so already, remembering how it was (FUnmarked).
  void MarkCompleteOnce();
  /// Takes away the mark MarkCompleteOnce set, leaving the file as it was before.
  void Unmark();

  int FDescriptor { -1 };
  bool FClosed { false };
  std::optional<struct stat> FUnmarked;  // the file as it was before Publish marked it complete
  String FFileName;
  String FFinalName;
  std::optional<TFileStamp> FFolder;  // the folder as it was when the file was made
};

/// Called while a complete file is published, marked complete: before it takes a name, and once it has one
/// (Named); a test ends the process there as a crash would.
inline void (*WhilePublishing)(const String& FileName, bool Named) = [](const String&, bool) {};

/// Marks the complete unfinished file open as Descriptor as one IsKeptUnfinishedFile finds: its write
/// permissions taken away, or where the file system keeps no modes, its modification time set to the mark,
/// or where it takes neither, remembered by this process.
void MarkComplete(int Descriptor);
/// Whether the unfinished file Info describes is a complete file that Keep could give no plain name, or
/// whose publishing was cut short: its write permissions taken away, or where the file system keeps no
/// modes, its modification time set to the mark of a complete file (mid 1980, which a clock never set
/// cannot give: the FAT family dates anything before 1980 to its first instant), or where it would take
/// neither, kept so by this process. The marks outlive the process, so that a later run's clean-up names
/// the file. (A file written under a umask that takes every write permission counts as such too: a
/// clean-up names it rather than removing it.)
bool IsKeptUnfinishedFile(const struct stat& Info);
/// Whether the modification time of the file Info describes is the mark of a complete file, and so not
/// when it was written.
bool IsDatedComplete(const struct stat& Info);
/// Takes the marks of a complete kept file (Info, open as Descriptor) away once it has its plain name: the
/// owner may write it again, and it is modified now.
void UnmarkComplete(int Descriptor, const struct stat& Info);
