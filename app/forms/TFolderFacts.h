#pragma once
// What the program knows of an output folder, found off the window's thread.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/base/FolderNames.h"
#include "platform/base/Types.h"

/// The facts of one output folder: its name rules and, from a look that made it, why it takes no files. The
/// folder may sit on a share that stops answering, so it is looked at only on a thread of its own (TAsideWork),
/// one look at a time; the window reads what the last look found and waits for a look under way no longer
/// than BriefWaitBound (WaitBriefly). One object per folder serves the whole program (Of).
class TFolderFacts : public std::enable_shared_from_this<TFolderFacts> {
public:
  struct TFacts {
    TFolderNames Names;
    /// Why files cannot go into the folder; "" when they can, and from a look that did not make it.
    String Refusal;
    /// A folder of this name exists.
    bool IsFolder { false };
    /// The root of the mounted disk that holds the folder (DiskRootOf); "" when it is no folder.
    String DiskRoot;
  };
  /// The one object of AFolder, made on first use.
  static std::shared_ptr<TFolderFacts> Of(const String& AFolder);
  explicit TFolderFacts(const String& AFolder) : FFolder(AFolder) {}
  TFolderFacts(const TFolderFacts&) = delete;
  TFolderFacts& operator=(const TFolderFacts&) = delete;

  const String& Folder() const { return FFolder; }
  /// Looks at the folder again unless a look is under way. AMake also makes the folder when it is missing
  /// and finds why files cannot go into it (MakeFolderForWriting); a look already under way without it is
  /// followed by one with it.
  void Look(bool AMake);
  /// Looks at the folder again and answers what that look found, once it answered within the window's
  /// brief wait (WaitBriefly), counted from the beginning of the file call a look under way is held in
  /// (FileWaitOf); none while the folder does not answer.
  std::optional<TFacts> Current();
  /// What the last look that answered found, without looking or waiting; none before any answered.
  std::optional<TFacts> Known();
  /// For threads other than the window's: waits until no look is under way and answers what the last found.
  TFacts Await();
  /// Await, until the look has waited in one call to the file system for APatience (FileWaitOf): none then.
  std::optional<TFacts> Await(std::chrono::milliseconds APatience);
  /// Asks the disk or the share holding AFolder something the kernel never answers from its cache, and
  /// returns once it answered: a share that stopped answering holds the caller here.
  static void Reach(const String& AFolder);

private:
  /// The looks on the looking thread, until none is asked for any more.
  void LookWhileAsked();
  /// One look at the folder; AMake also makes it (see Look).
  TFacts LookOnce(bool AMake) const;

  const String FFolder;
  std::mutex FLock;
  std::condition_variable FLooked;
  bool FLooking { false };
  bool FMakeAsked { false };
  /// The thread of the looks under way, once it runs them; 0 when none does.
  Cardinal FLookThread { 0 };
  bool FAnswered { false };
  TFacts FKnown;
};
