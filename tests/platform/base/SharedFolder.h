#pragma once
// A folder shared the way a network share or a user-space file system shares it: another folder mounted
// through a user-space file system whose daemon the test can stop, so that every access to the share waits,
// as on a share that stops answering, until it goes on. Two kinds: bindfs passes the folder's own inode
// numbers through, as a share that knows them does; unionfs-fuse numbers its files itself, as sshfs, gvfs's
// and rclone's mounts do, so that one file shows under another number at each mount and a hard link gets a
// number of its own.
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <thread>
#include <vector>

#include "platform/base/Types.h"
#include "tests/Patience.h"

/// How a share numbers its files.
enum class TShareKind {
  PassesNumbers,  // the folder's own inode numbers (bindfs)
  OwnNumbers,     // numbers of its own, one per name and mount (unionfs-fuse)
};

inline std::ostream& operator<<(std::ostream& Out, TShareKind Kind) {
  return Out << (Kind == TShareKind::PassesNumbers ? "PassesNumbers" : "OwnNumbers");
}

/// Waits until the share holding Folder (the folder or its source) let go of the files removed while they
/// were open, which a user-space file system keeps under hidden names of its own until the last close
/// reaches its daemon, a moment after the close itself.
inline void WaitUntilRemovedFilesAreGone(const String& Folder) {
  const auto Hidden = [&] {
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
      if (Entry.path().filename().string().starts_with(".fuse_hidden")) return true;
    return false;
  };
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  while (Hidden() && std::chrono::steady_clock::now() < Deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

/// While it lives, the folder ASource (made when missing) is mounted on AFolder (made when missing) through
/// the file system of AKind, run in the foreground as a child of the test; at the end the share goes on, is
/// unmounted and its daemon ended. Mounting needs that file system installed, /dev/fuse and the right to
/// mount: without them nothing is mounted and Refusal() says why, for the test to skip.
class TSharedFolder {
public:
  TSharedFolder(const String& ASource, const String& AFolder, TShareKind AKind = TShareKind::PassesNumbers)
      : FFolder(AFolder) {
    std::filesystem::create_directories(ASource);
    std::filesystem::create_directories(AFolder);
    const String Program = AKind == TShareKind::PassesNumbers ? "bindfs" : "unionfs-fuse";
    std::vector<String> Arguments { Program, "-f", AKind == TShareKind::PassesNumbers ? ASource : ASource + "=RW", AFolder };
    std::vector<char*> Argv;
    for (String& Argument : Arguments) Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    if (posix_spawnp(&FDaemon, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0) {
      FDaemon = -1;
      FRefusal = Program + " cannot be run: it is not installed";
      return;
    }
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
    while (!Mounted() && waitpid(FDaemon, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < Deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!Mounted()) FRefusal = Program + " cannot mount a folder here: it needs /dev/fuse and the right to mount";
  }
  ~TSharedFolder() {
    if (FDaemon < 0) return;
    GoOn();
    umount2(FFolder.c_str(), MNT_DETACH);
    kill(FDaemon, SIGTERM);
    waitpid(FDaemon, nullptr, 0);
  }
  TSharedFolder(const TSharedFolder&) = delete;
  TSharedFolder& operator=(const TSharedFolder&) = delete;

  /// The share is mounted: its folder is on another device than the folder holding it.
  bool Mounted() const {
    struct stat Own {};
    struct stat Parent {};
    return FDaemon >= 0 && stat(FFolder.c_str(), &Own) == 0 &&
           stat(std::filesystem::path(FFolder).parent_path().c_str(), &Parent) == 0 && Own.st_dev != Parent.st_dev;
  }
  const String& Refusal() const { return FRefusal; }
  const String& Folder() const { return FFolder; }
  /// The share stops answering: every access to it waits until GoOn. Returns once every thread of the
  /// daemon has stopped: a stop reaches a daemon's threads one after another, and one still running answers
  /// meanwhile, on a busy machine for long enough to let a call through that the test means to hold.
  void Stall() {
    if (FStalled.exchange(true)) return;
    kill(FDaemon, SIGSTOP);
    int Status = 0;
    while (waitpid(FDaemon, &Status, WUNTRACED) < 0 && errno == EINTR) {
    }
  }
  void GoOn() {
    FStalled = false;
    kill(FDaemon, SIGCONT);
  }

private:
  String FFolder;
  String FRefusal;
  pid_t FDaemon { -1 };
  std::atomic<bool> FStalled { false };
};
