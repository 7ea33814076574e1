#pragma once
// A memory card's file system as cameras write it: exFAT (or FAT32) in an image file, mounted through a
// user-space driver, which compares names without case, refuses the characters the FAT family refuses and
// gives each spelling of a name an inode number of its own (exFAT), or knows neither hard links nor
// exchanged names nor file modes (FAT32).
#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/Types.h"
#include "tests/platform/base/RunQuietly.h"

/// Dates FileName a year back: a card's driver that dates a file anew at a rename then shows another time
/// after it, as it does for any file not written in the last moments.
inline bool DateBack(const String& FileName) {
  timespec Times[2] {};
  clock_gettime(CLOCK_REALTIME, &Times[0]);
  Times[0].tv_sec -= 365 * 86400;
  Times[1] = Times[0];
  return utimensat(AT_FDCWD, FileName.c_str(), Times, 0) == 0;
}

/// The file systems a card may carry.
enum class TCardFormat { ExFat, Fat32 };

/// While it lives, a card (16 MB of exFAT, or 40 MB of FAT32) is mounted on the folder AFolder (made when
/// missing); at the end it is unmounted and the folder and its image removed. Mounting needs the formatter
/// and the driver installed, a free loop device (exFAT) and the right to mount: without them nothing is
/// mounted and Refusal() says why, for the test to skip.
class TCardVolume {
public:
  explicit TCardVolume(const String& AFolder, TCardFormat AFormat = TCardFormat::ExFat)
      : FFolder(AFolder), FImage(AFolder + ".img") {
    std::filesystem::create_directories(AFolder);
    const String Why = AFormat == TCardFormat::ExFat ? Mount() : MountFat32();
    FMounted = Why.empty();
    if (!FMounted) FRefusal = String(AFormat == TCardFormat::ExFat ? "no exFAT" : "no FAT32") + " card can be mounted here: " + Why;
  }
  ~TCardVolume() {
    // Detached at once, even while a file on it is still open (a preview closing on its own thread): a
    // card left mounted would show among the machine's volumes to every later test.
    if (FMounted) umount2(FFolder.c_str(), MNT_DETACH);
    if (FLoop >= 0) close(FLoop);
    std::error_code Ignored;
    std::filesystem::remove(FFolder, Ignored);
    std::filesystem::remove(FImage, Ignored);
  }
  TCardVolume(const TCardVolume&) = delete;
  TCardVolume& operator=(const TCardVolume&) = delete;

  bool Mounted() const { return FMounted; }
  /// Why nothing was mounted; empty once mounted.
  const String& Refusal() const { return FRefusal; }
  const String& Folder() const { return FFolder; }
  /// The card pulled: its folder no longer leads to it, while files open on it stay open.
  void Pull() const { umount2(FFolder.c_str(), MNT_DETACH); }

private:
  /// Formats the image, attaches it to a loop device and mounts it: "" when mounted, else why not.
  String Mount() {
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, 16 << 20);
    if (!RunQuietly({ "mkfs.exfat", FImage })) return "mkfs.exfat (exfatprogs) cannot format an image";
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
    if (!RunQuietly({ "mount.exfat-fuse", Device, FFolder }))
      return "mount.exfat-fuse (exfat-fuse) cannot mount it: it needs /dev/fuse and the right to mount";
    return "";
  }

  /// Formats the image as FAT32 and mounts it through fusefat, which takes the image itself: "" when
  /// mounted, else why not.
  String MountFat32() {
    std::ofstream(FImage).close();
    std::filesystem::resize_file(FImage, 40 << 20);
    if (!RunQuietly({ "mkfs.fat", "-F", "32", FImage })) return "mkfs.fat (dosfstools) cannot format an image";
    if (!RunQuietly({ "fusefat", "-o", "rw+", FImage, FFolder }))
      return "fusefat cannot mount it: it needs /dev/fuse and the right to mount";
    return "";
  }

  String FFolder;
  String FImage;
  String FRefusal;
  int FLoop { -1 };
  bool FMounted { false };
};
