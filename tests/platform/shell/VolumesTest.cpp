/*
 * Tests turn mount-table text into the volume list. ParseMountInfo makes TVolume records from
 * mountinfo lines, and ReadVolumes reads this system's table, or one set by OverrideMountTable,
 * keeping only mount points that are folders and that answer. VolumeOfPath picks the volume a path
 * belongs to, and VolumeDisplayName gives its shown name. An override stays in force until
 * OverrideMountTable("") clears it, so a test that sets one must clear it before any later read of
 * the real table.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/shell/Volumes.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

TEST(VolumesTest, MountTableGivesRootThenEveryRealFileSystemWhereverMounted) {
  // The expectations below keep only real file systems: proc, tmpfs, the garbage line and the line
  // without " - " give nothing. "\040" reads as a space. Of the two mounts on "/media/u/USB
  // STICK", the later one (ext4 on /dev/sdb2) is the one listed. The list comes out ordered by
  // mount point after root, so /boot precedes /home though the table has /home first.
  const char* table =
      "21 1 0:20 / / rw,relatime - overlay overlay rw,lowerdir=/a\n"
      "22 21 0:21 / /proc rw - proc proc rw\n"
      "30 21 8:17 / /media/u/USB\\040STICK rw shared:5 - vfat /dev/sdb1 rw\n"
      "31 21 8:2 / /home rw - ext4 /dev/sda2 rw\n"
      "32 21 8:3 / /boot rw - ext4 /dev/sda3 rw\n"
      "33 21 0:40 / /mnt/scratch rw - tmpfs tmpfs rw\n"
      "34 21 0:41 / /mnt/nas rw master:1 master:2 - nfs4 server:/export rw\n"
      "35 21 8:33 / /run/media/u/DISC rw - iso9660 /dev/sr0 ro\n"
      "36 21 8:18 / /media/u/USB\\040STICK rw - ext4 /dev/sdb2 rw\n"
      "garbage line\n"
      "37 21 8:19 / /mnt/half rw\n";
  struct TExpected {
    String MountPoint, FileSystem, Source;
    bool Removable;
  };
  // Only the mounts below /media and /run/media are expected to be removable.
  const std::vector<TExpected> expected {
    { "/", "overlay", "overlay", false },
    { "/boot", "ext4", "/dev/sda3", false },
    { "/home", "ext4", "/dev/sda2", false },
    { "/media/u/USB STICK", "ext4", "/dev/sdb2", true },
    { "/mnt/nas", "nfs4", "server:/export", false },
    { "/run/media/u/DISC", "iso9660", "/dev/sr0", true },
  };
  const std::vector<TVolume> volumes = ParseMountInfo(table);
  ASSERT_EQ(volumes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(volumes[i].MountPoint, expected[i].MountPoint);
    EXPECT_EQ(volumes[i].FileSystem, expected[i].FileSystem) << expected[i].MountPoint;
    EXPECT_EQ(volumes[i].Source, expected[i].Source) << expected[i].MountPoint;
    EXPECT_EQ(volumes[i].Removable, expected[i].Removable) << expected[i].MountPoint;
  }
  EXPECT_EQ(ParseMountInfo("").front().MountPoint, "/") << "the root is always there";
}

TEST(VolumesTest, FatExFatAndNtfsVolumesCompareWithoutCase) {
  const std::vector<TVolume> volumes = ParseMountInfo(
      "1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 8:17 / /srv/camera rw - vfat /dev/sdb1 rw\n"
      "3 1 8:18 / /data/card rw - exfat /dev/sdb2 rw\n"
      "4 1 8:19 / /opt/win rw - ntfs3 /dev/sdb3 rw\n"
      "5 1 8:20 / /srv/linux rw - btrfs /dev/sdb4 rw\n");
  ASSERT_EQ(volumes.size(), 5u);
  // Case is expected to be ignored on vfat, exfat and ntfs3, and kept on ext4 and btrfs.
  for (const TVolume& volume : volumes)
    EXPECT_EQ(volume.CaseInsensitive, volume.FileSystem != "ext4" && volume.FileSystem != "btrfs")
        << volume.MountPoint;
}

/// Whether MountPoint is in this system's mount table now.
bool MountedNow(const String& MountPoint) {
  std::ostringstream Table;
  // Copies the whole file through its buffer so it goes through the same parser as ReadVolumes.
  Table << std::ifstream("/proc/self/mountinfo").rdbuf();
  const std::vector<TVolume> Volumes = ParseMountInfo(Table.str());
  return std::ranges::any_of(Volumes, [&](const TVolume& Volume) { return Volume.MountPoint == MountPoint; });
}

TEST(VolumesTest, ThisSystemsVolumesAreFoldersItsUserCanRead) {
  const std::vector<TVolume> volumes = ReadVolumes();
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.front().MountPoint, "/");
  for (const TVolume& volume : volumes) {
    struct stat st {};
    // Other programs mount and unmount meanwhile (other tests' shares): one gone since is no volume now.
    if (::stat(volume.MountPoint.c_str(), &st) != 0 && !MountedNow(volume.MountPoint)) continue;
    ASSERT_EQ(::stat(volume.MountPoint.c_str(), &st), 0) << volume.MountPoint;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << volume.MountPoint << " (a mounted file is no volume)";
  }
}

TEST(VolumesTest, AnOverriddenMountTableGivesTheVolumesUntilItIsCleared) {
  TScratchFolder card;
  OverrideMountTable("1 0 8:1 / / rw - ext4 /dev/sda1 rw\n"
                     "2 1 8:17 / " + card.Path() + " rw - vfat /dev/sdz1 rw\n"
                     "3 1 8:18 / /no/such/folder rw - ext4 /dev/sdz2 rw\n");
  const std::vector<TVolume> volumes = ReadVolumes();
  // The override is cleared before the assertions, so a failing ASSERT cannot leave it in force
  // for later tests.
  OverrideMountTable("");
  ASSERT_EQ(volumes.size(), 2u) << "a mount point that is no folder is left out";
  EXPECT_EQ(volumes[0].FileSystem, "ext4");
  EXPECT_EQ(volumes[1].MountPoint, card.Path());
  EXPECT_TRUE(volumes[1].CaseInsensitive);
  const std::vector<TVolume> system = ReadVolumes();
  // The scratch folder lies inside some real mount, so on the real table its volume is a mount
  // above it and not the folder itself.
  EXPECT_NE(VolumeOfPath(system, card.Path())->MountPoint, card.Path()) << "cleared: this system's table again";
}

// A share of the machine that stops answering leaves the list at once, and comes back once it answers.
TEST(VolumesTest, AVolumeThatDoesNotAnswerIsLeftOutUntilItAnswers) {
  TScratchFolder Temp;
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const auto Lists = [&](const std::vector<TVolume>& Volumes) {
    return std::any_of(Volumes.begin(), Volumes.end(),
                       [&](const TVolume& V) { return V.MountPoint == Share.Folder(); });
  };
  // If this read waited on the stalled mount, the share would go on by itself and Rescued would
  // report it.
  const std::vector<TVolume> Stalled = ReadVolumes();
  EXPECT_FALSE(Share.Rescued()) << "the list waited for the share";
  EXPECT_EQ(Stalled.front().MountPoint, "/");
  EXPECT_FALSE(Lists(Stalled));
  Share.End();
  // ReadVolumes is polled because the share may take a moment to answer again after End.
  EXPECT_TRUE(WaitUntil([&] { return Lists(ReadVolumes()); }));
}

TEST(VolumesTest, PathsBelongToTheDeepestMountAbove) {
  const std::vector<TVolume> volumes = ParseMountInfo(
      "1 0 0:1 / / rw - ext4 /dev/sda1 rw\n"
      "2 1 0:2 / /home rw - ext4 /dev/sda2 rw\n"
      "3 1 0:3 / /media/u/A rw - vfat /dev/sdb1 rw\n");
  struct TCase {
    String Path, Volume;
  };
  // Matching is by whole path components: "/homeless" is not under "/home" and "/media/u/AB" is
  // not under "/media/u/A", so both fall back to "/".
  for (const TCase& c : std::vector<TCase> {
           { "/", "/" },
           { "/etc/fstab", "/" },
           { "/home", "/home" },
           { "/home/u/Videos", "/home" },
           { "/homeless", "/" },
           { "/media/u/A/clip.avi", "/media/u/A" },
           { "/media/u/AB", "/" },
       })
    EXPECT_EQ(VolumeOfPath(volumes, c.Path)->MountPoint, c.Volume) << c.Path;
}

TEST(VolumesTest, ShownNames) {
  // Root is shown as "File System" whatever name it is given. Any other volume shows its fourth
  // value, or the last part of its mount point when that value is empty, followed by the mount
  // point in brackets.
  EXPECT_EQ(VolumeDisplayName({ "/", "ext4", "/dev/sda1", "ROOT", false }), "File System");
  EXPECT_EQ(VolumeDisplayName({ "/media/u/sdb1", "vfat", "/dev/sdb1", "", true }), "sdb1 (/media/u/sdb1)");
  EXPECT_EQ(VolumeDisplayName({ "/media/u/sdb1", "vfat", "/dev/sdb1", "Holiday", true }), "Holiday (/media/u/sdb1)");
}

}  // namespace
