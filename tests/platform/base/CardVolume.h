#pragma once
// A memory card's file system as cameras write it: exFAT in an image file, mounted through the user-space
// driver, which compares names without case, refuses the characters the FAT family refuses and gives each
// spelling of a name an inode number of its own.
#include <fcntl.h>
#include <linux/loop.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/Types.h"

/// The file systems of cards: exFAT, and FAT32 through its own user-space driver, which also finds a name
/// under any spelling in another case and gives each spelling an inode number of its own.
enum class TCardFormat { ExFat, Fat32 };

/// While it lives, a 16 MB exFAT card (or a 40 MB FAT32 one) is mounted on the folder AFolder (made when
/// missing); at the end it is unmounted and the folder and its image removed. Mounting needs the formatter
/// and the driver installed, a free loop device (exFAT) and the right to mount: without them nothing is
/// mounted and Refusal() says why, for the test to skip.
class TCardVolume {
public:
  explicit TCardVolume(const String& AFolder, TCardFormat AFormat = TCardFormat::ExFat)
      : FFolder(AFolder), FImage(AFolder + ".img") {
    std::filesystem::create_directories(AFolder);
    const String Why = AFormat == TCardFormat::ExFat ? MountExFat() : MountFat32();
    FMounted = Why.empty();
    if (!FMounted) FRefusal = String("no ") + (AFormat == TCardFormat::ExFat ? "exFAT" : "FAT32") +
                              " card can be mounted here: " + Why;
  }
  ~TCardVolume() {
    // Detached at once, even while a file on it is still open (a preview closing on its own thread): a
    // card left mounted would show among the machine's volumes to every later test.
    Pull();
    if (FLoop >= 0) close(FLoop);
    std::error_code Ignored;
    std::filesystem::remove(FFolder, Ignored);
    std::filesystem::remove(FImage, Ignored);
  }
  TCardVolume(const TCardVolume&) = delete;
  TCardVolume& operator=(const TCardVolume&) = delete;

  /// The card is pulled: detached at once, its folder left empty, as a mount point whose card is gone.
  void Pull() {
    if (FMounted) umount2(FFolder.c_str(), MNT_DETACH);
    FMounted = false;
  }
  bool Mounted() const { return FMounted; }
  /// Why nothing was mounted; empty once mounted.
  const String& Refusal() const { return FRefusal; }
  const String& Folder() const { return FFolder; }

private:
  /// Formats the image as FAT32 and mounts it through the user-space driver: "" when mounted, else why not.
  String MountFat32() {
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, 40 << 20);
    if (!Run({ "mkfs.fat", "-F", "32", FImage })) return "mkfs.fat (dosfstools) cannot format an image";
    if (!Run({ "fusefat", "-o", "rw+", FImage, FFolder }))
      return "fusefat cannot mount it: it needs /dev/fuse and the right to mount";
    return "";
  }

  /// Formats the image, attaches it to a loop device and mounts it: "" when mounted, else why not.
  String MountExFat() {
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, 16 << 20);
    if (!Run({ "mkfs.exfat", FImage })) return "mkfs.exfat (exfatprogs) cannot format an image";
    const int Control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    const int Number = Control < 0 ? -1 : ioctl(Control, LOOP_CTL_GET_FREE);
    if (Control >= 0) close(Control);
    if (Number < 0) return "no loop device can be had (" + String(std::strerror(errno)) + ")";
    const String Device = "/dev/loop" + std::to_string(Number);
    FLoop = open(Device.c_str(), O_RDWR | O_CLOEXEC);
    const int Image = open(FImage.c_str(), O_RDWR | O_CLOEXEC);
    loop_config Config {};
    Config.fd = unsigned(Image);
    Config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
    const bool Attached = FLoop >= 0 && Image >= 0 && ioctl(FLoop, LOOP_CONFIGURE, &Config) == 0;
    const String Error = std::strerror(errno);
    if (Image >= 0) close(Image);
    if (!Attached) return "the image cannot be attached to " + Device + " (" + Error + ")";
    if (!Run({ "mount.exfat-fuse", Device, FFolder }))
      return "mount.exfat-fuse (exfat-fuse) cannot mount it: it needs /dev/fuse and the right to mount";
    return "";
  }

  /// Runs the program of AArguments, found on the path, its output dropped; true when it exits with 0.
  static bool Run(std::vector<String> AArguments) {
    std::vector<char*> Argv;
    for (String& Argument : AArguments) Argv.push_back(Argument.data());
    Argv.push_back(nullptr);
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&Actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t Child = 0;
    const bool Spawned = posix_spawnp(&Child, Argv[0], &Actions, nullptr, Argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&Actions);
    int Status = 0;
    return Spawned && waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
  }

  String FFolder;
  String FImage;
  String FRefusal;
  int FLoop { -1 };
  bool FMounted { false };
};
