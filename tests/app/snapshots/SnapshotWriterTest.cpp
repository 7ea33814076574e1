/*
 * Writes a gradient picture through SaveSnapshot and checks the files it leaves. The test checks
 * each format's header bytes and compares the file, read back by its own picture class, with the
 * original. The picture must come back exact for BMP and PNG, close for JPEG, and within 256
 * colours for GIF. Other tests lock the folder or the file, limit the file size, or swap the
 * SyncFileData hook, to check that a failed save raises the right error and leaves behind only
 * what its message names.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "app/snapshots/SnapshotWriter.h"
#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/Exception.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TGIFImage.h"
#include "platform/gdi/TJPEGImage.h"
#include "platform/gdi/TPngImage.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

namespace fs = std::filesystem;

// Every loop in Gradient and Compare runs over Width by Height, so both pictures must have this
// size.
constexpr int Width = 96;
constexpr int Height = 64;

/// A picture of many colours: red grows to the right, green downwards.
std::unique_ptr<TBitmap> Gradient() {
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetPixelFormat(pf24bit);
  Picture->SetSize(Width, Height);
  for (int Y = 0; Y < Height; ++Y) {
    // A 24-bit row holds three bytes per pixel; the gradient writes them blue, green, red, so byte
    // X*3+2 is red.
    auto* Row = static_cast<uint8_t*>(Picture->ScanLine(Y));
    for (int X = 0; X < Width; ++X) {
      Row[X * 3] = 128;
      // Integer division spreads 0..63 over 0..255: Y=1 gives 4 and Y=63 gives 255; likewise X=95
      // gives 255 for red.
      Row[X * 3 + 1] = uint8_t(Y * 255 / (Height - 1));
      Row[X * 3 + 2] = uint8_t(X * 255 / (Width - 1));
    }
  }
  return Picture;
}

std::vector<uint8_t> Bytes(const String& FileName) {
  std::ifstream File(FileName, std::ios::binary);
  // Reads the whole file as raw bytes so the tests can check header fields by their fixed offsets.
  return { std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>() };
}

/// Offset of the JPEG marker 0xFF AMarker, -1 when absent.
long Marker(const std::vector<uint8_t>& AData, uint8_t AMarker) {
  // Returns the first match only, so callers look for markers that come before the compressed
  // data.
  for (size_t I = 0; I + 1 < AData.size(); ++I)
    if (AData[I] == 0xFF && AData[I + 1] == AMarker) return long(I);
  return -1;
}

/// The file read back by the picture class of its type, as a 24-bit bitmap.
template <class TPicture> std::unique_ptr<TBitmap> Decoded(const String& FileName) {
  TPicture Picture;
  Picture.LoadFromFile(FileName);
  auto Bitmap = std::make_unique<TBitmap>();
  // The decoded picture is converted to 24 bits so its rows have the same three-byte layout that
  // Compare walks.
  Bitmap->Assign(&Picture);
  Bitmap->SetPixelFormat(pf24bit);
  return Bitmap;
}

struct TComparison {
  double MeanError { 0 };
  int MaxError { 0 };
  size_t Colours { 0 };
};

// Both bitmaps must be 24-bit and Width by Height, because rows are read as raw bytes with no
// check.
TComparison Compare(TBitmap& Original, TBitmap& Read) {
  TComparison Result;
  std::set<uint32_t> Colours;
  double Sum = 0;
  for (int Y = 0; Y < Height; ++Y) {
    const auto* A = static_cast<const uint8_t*>(Original.ScanLine(Y));
    const auto* B = static_cast<const uint8_t*>(Read.ScanLine(Y));
    for (int X = 0; X < Width * 3; X += 3) {
      for (int C = 0; C < 3; ++C) {
        // The difference is taken per channel, so the maximum is per sample and the mean is over
        // Width*Height*3 = 18432 samples.
        const int Error = std::abs(A[X + C] - B[X + C]);
        Sum += Error;
        Result.MaxError = std::max(Result.MaxError, Error);
      }
      // Packs the three bytes of a pixel into one key, so Colours counts the distinct colours of
      // the read-back picture.
      Colours.insert(B[X] | B[X + 1] << 8 | B[X + 2] << 16);
    }
  }
  Result.MeanError = Sum / (Width * Height * 3);
  Result.Colours = Colours.size();
  return Result;
}

class SnapshotWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = Scratch.Path();
  }

  TScratchFolder Scratch;
  String Folder;
};

TEST_F(SnapshotWriterTest, EachTypeIsWrittenInItsFormatAndReadsBackAsThePicture) {
  const auto Picture = Gradient();

  SaveSnapshot(*Picture, snBMP, Folder + "/shot.bmp", {});
  const auto Bmp = Bytes(Folder + "/shot.bmp");
  // 54 bytes is the 14-byte file header plus the 40-byte info header; byte 28 is the bit count, 14
  // bytes into the info header.
  ASSERT_GE(Bmp.size(), 54u);
  EXPECT_EQ(Bmp[0], 'B');
  EXPECT_EQ(Bmp[28], 24) << "24 bits per pixel";
  auto Read = Decoded<TBitmap>(Folder + "/shot.bmp");
  EXPECT_EQ(Compare(*Picture, *Read).MaxError, 0);

  SaveSnapshot(*Picture, snPNG, Folder + "/shot.png", {});
  const auto Png = Bytes(Folder + "/shot.png");
  // The 8-byte signature, the chunk length and "IHDR" come first, then width and height; bit depth
  // sits at 24, colour type at 25 and interlace at 28.
  ASSERT_GE(Png.size(), 29u);
  EXPECT_EQ(Png[24], 8) << "8 bits per sample";
  EXPECT_EQ(Png[25], 2) << "RGB";
  EXPECT_EQ(Png[28], 0) << "not interlaced";
  Read = Decoded<TPngImage>(Folder + "/shot.png");
  EXPECT_EQ(Compare(*Picture, *Read).MaxError, 0);

  SaveSnapshot(*Picture, snJPG, Folder + "/shot.jpg", {});
  const auto Jpeg = Bytes(Folder + "/shot.jpg");
  const long Baseline = Marker(Jpeg, 0xC0);
  // In the frame header, offset 9 from the marker is the component count, after the length,
  // precision, height and width.
  ASSERT_GE(Baseline, 0) << "a baseline frame";
  EXPECT_EQ(Marker(Jpeg, 0xC2), -1) << "not progressive";
  EXPECT_EQ(Jpeg[Baseline + 9], 3) << "three colour components";
  // The first luminance quantiser of the standard table (16) scaled for quality 90.
  const long Quantisers = Marker(Jpeg, 0xDB);
  ASSERT_GE(Quantisers, 0);
  // Offset 5 skips the marker, the two length bytes and the precision-and-table byte, and lands on
  // the table's first entry.
  EXPECT_EQ(Jpeg[Quantisers + 5], 3);
  Read = Decoded<TJPEGImage>(Folder + "/shot.jpg");
  EXPECT_LT(Compare(*Picture, *Read).MeanError, 3.0);

  SaveSnapshot(*Picture, snGIF, Folder + "/shot.gif", {});
  const auto Gif = Bytes(Folder + "/shot.gif");
  ASSERT_GE(Gif.size(), 6u);
  EXPECT_EQ(String(Gif.begin(), Gif.begin() + 3), "GIF");
  Read = Decoded<TGIFImage>(Folder + "/shot.gif");
  const TComparison Reduced = Compare(*Picture, *Read);
  EXPECT_LE(Reduced.Colours, 256u);
  // A gradient this wide has far more than 64 colours, so a fixed small palette would fail this
  // count.
  EXPECT_GT(Reduced.Colours, 64u) << "the palette is used, not a fixed handful of colours";
  EXPECT_LT(Reduced.MeanError, 6.0);
}

// A file the user may not write is not replaced: the picture takes the next number beside it. A folder
// that takes no file raises the creation error.
TEST_F(SnapshotWriterTest, AFileThatCannotBeCreatedRaisesTheCreationErrorAndKeepsWhatWasThere) {
  TRespectFileModes AsAnyUser;
  const auto Picture = Gradient();
  const String Kept = Folder + "/kept.jpg";
  std::ofstream(Kept) << "old";
  // With the file read-only, a rule that replaces it must give way and take the next number
  // instead of overwriting.
  fs::permissions(Kept, fs::perms::owner_read);
  EXPECT_EQ(SaveSnapshot(*Picture, snJPG, Kept, TPublishRule::Replacing()), Folder + "/kept_1.jpg");
  EXPECT_EQ(fs::file_size(Kept), 3u) << "the file is left as it was";

  // Without write permission on the folder no entry can be made in it, so no temporary file and no
  // final name can be created.
  fs::permissions(Folder, fs::perms::owner_read | fs::perms::owner_exec);
  try {
    SaveSnapshot(*Picture, snBMP, Folder + "/new.bmp", {});
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message, "Cannot create file \"" + Folder + "/new.bmp\". Permission denied");
  }
  fs::permissions(Folder, fs::perms::owner_all);
  // Only kept.jpg and kept_1.jpg may remain: the failed BMP must leave nothing at all.
  EXPECT_EQ(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()), 2) << "only the two pictures";
}

// A complete picture whose folder takes no name for it (made read-only as the picture reaches the disk)
// stays, as the failure says, and the next clean-up of the folder names it once the folder takes names.
TEST_F(SnapshotWriterTest, ACompletePictureTheFolderRefusesIsKept) {
  TRespectFileModes AsAnyUser;
  const auto Picture = Gradient();
  // The hook gets no captures, so the folder reaches it through this static.
  static String Locking;
  Locking = Folder;
  const auto Synced = SyncFileData;
  // The folder is locked just before the data is synced, so the picture is whole on disk but
  // cannot be given its name.
  SyncFileData = [](int Descriptor) {
    fs::permissions(Locking, fs::perms::owner_read | fs::perms::owner_exec);
    return ::fsync(Descriptor);
  };
  TPublishRule FromOne;
  // FirstNumber 1 makes the name the failure reports "shot_1.png".
  FromOne.FirstNumber = 1;
  try {
    SaveSnapshot(*Picture, snPNG, Folder + "/shot.png", FromOne);
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(E.Message, "Cannot create file \"" + Folder +
                           "/shot_1.png\". Permission denied; the picture is kept, and named by the next snapshot taken into that folder");
  }
  SyncFileData = Synced;
  fs::permissions(Folder, fs::perms::owner_all);
  const std::vector<String> Lines = RemoveDeadUnfinishedFiles(Folder);
  ASSERT_EQ(Lines.size(), 1u);
  // The last word of the clean-up's line is the name it gave the kept picture.
  const String Named = Lines[0].substr(Lines[0].rfind(' ') + 1);
  EXPECT_TRUE(Named.starts_with(Folder + "/shot.") && Named.ends_with(".png")) << Named;
  EXPECT_EQ(Compare(*Picture, *Decoded<TPngImage>(Named)).MaxError, 0);
}

TEST_F(SnapshotWriterTest, AWriteFailingHalfWayLeavesNoPartialFile) {
  const auto Picture = Gradient();
  // The file-size limit makes the writes beyond 1 KiB fail, as a full disk would.
  const auto OldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit Saved;
  getrlimit(RLIMIT_FSIZE, &Saved);
  rlimit Small = Saved;
  // The BMP needs 54 + 96*64*3 = 18486 bytes, far past the 1024-byte limit, so it fails partway
  // through.
  Small.rlim_cur = 1024;
  setrlimit(RLIMIT_FSIZE, &Small);
  EXPECT_THROW(SaveSnapshot(*Picture, snBMP, Folder + "/cut.bmp", {}), EWriteError);
  // The limit and the signal handler are restored before the folder is checked, so the scratch
  // clean-up is not limited.
  setrlimit(RLIMIT_FSIZE, &Saved);
  signal(SIGXFSZ, OldHandler);
  EXPECT_TRUE(fs::is_empty(Folder)) << "nothing of the picture stays, under no name";

  // A disk that reports the failure only when the picture is synced to it.
  const auto Synced = SyncFileData;
  SyncFileData = [](int) {
    // Every write succeeds here; only the sync fails with EIO, so the error must come from the
    // sync result alone.
    errno = EIO;
    return -1;
  };
  EXPECT_THROW(SaveSnapshot(*Picture, snBMP, Folder + "/lost.bmp", {}), EWriteError);
  SyncFileData = Synced;
  EXPECT_TRUE(fs::is_empty(Folder));
}

}  // namespace
