// Opening a user's file as an input: a file that names other files is refused before anything it names is
// read, whatever its name says it is, and every name form of the engine reaches the same opening.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/UnicodeProtocol.h"
#include "tests/ScratchFolder.h"
#include "tests/engine/FilesNamingFiles.h"
#include "tests/engine/fixtures/MediaFixtures.h"

namespace fs = std::filesystem;

namespace {

int OpenDescriptors() {
  return int(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

/// Writes a 2x2 24-bit bitmap picture at AFileName.
void WriteBitmap(const String& AFileName) {
  const unsigned char Bytes[] = {
    'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                            // file header
    40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 16, 0, 0, 0,  // picture header
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0,                    // two rows of two red pixels
  };
  std::ofstream(AFileName, std::ios::binary).write(reinterpret_cast<const char*>(Bytes), sizeof Bytes);
}

class MediaInputTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    String Error;
    ASSERT_TRUE(LoadAVLib("", TranscoderLibraries, Error)) << Error;
  }

  /// OpenMediaInput's result for AUrl (with the input format AFormat when given); an opened input is closed.
  static int Open(const String& AUrl, const char* AFormat = nullptr) {
    AVFormatContext* Input = nullptr;
    const AVInputFormat* Format = AFormat ? LibAVFormat.av_find_input_format(AFormat) : nullptr;
    const int Result = OpenMediaInput(&Input, AUrl, Format, nullptr);
    EXPECT_EQ(Input == nullptr, Result < 0);
    CloseMediaInput(&Input);
    return Result;
  }

  const TScratchFolder Scratch;
  const String Folder = Scratch.Path();
};

}  // namespace

// The playlist names a clip elsewhere by its absolute path and the list one beside itself; both pose as
// clips. Each is refused as what it is, by every name form, and also when its format is asked for by name.
TEST_F(MediaInputTest, FilesThatNameOtherFilesAreRefusedAsNotMediaFiles) {
  const String Secret = Folder + "/secret.ts";
  fs::copy_file(MediaFixtures().KeysTS, Secret);
  fs::copy_file(MediaFixtures().ClipAVI, Folder + "/secret.avi");
  const String Playlist = Folder + "/holiday.avi";
  WritePlaylist(Playlist, Secret);
  const String List = Folder + "/list.mkv";
  WriteConcatList(List, "secret.avi");
  ASSERT_EQ(Open(Secret), 0);
  const struct {
    String Url;
    const char* Format;
  } Cases[] = {
    { Playlist, nullptr },
    { String(UnicodeProtocolPrefix) + Playlist, nullptr },
    { "file:" + Playlist, nullptr },
    { List, nullptr },
    { Secret, "hls" },
    { Folder + "/secret.avi", "concat" },
  };
  const int Descriptors = OpenDescriptors();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Url);
    const int Result = Open(Case.Url, Case.Format);
    EXPECT_EQ(ErrorText(Case.Url, Result), Case.Url + ": Not a media file: a playlist or list that names other files");
  }
  EXPECT_EQ(OpenDescriptors(), Descriptors);
}

// Addresses of the protocols that read files named in the address, or wrap another address, would read
// clips beside or instead of the one named: each is refused, however the clip is named inside it.
TEST_F(MediaInputTest, AddressesThatReadOtherFilesAreRefused) {
  const String Clip = MediaFixtures().ClipAVI;
  const String Urls[] = {
    "concat:" + Clip + "|" + Clip,
    "concat:" + Clip,
    "cache:" + Clip,
    "async:" + Clip,
    "async:file:" + Clip,
    "subfile:,,start,0,end,0,,:" + Clip,
    "file:concat:" + Clip,
  };
  const int Descriptors = OpenDescriptors();
  for (const String& Url : Urls) {
    SCOPED_TRACE(Url);
    EXPECT_EQ(ErrorText(Url, Open(Url)), Url + ": Unsupported network protocol");
  }
  EXPECT_EQ(OpenDescriptors(), Descriptors);
}

// A name with the marks of a numbered sequence is the one file of that name: the pictures numbered beside
// it are not read. (By such a name FFmpeg reads the numbered pictures, not the file.)
TEST_F(MediaInputTest, ANameLikeAPictureSequenceReadsOnlyItsOwnFile) {
  const String Pattern = Folder + "/frame%03d.bmp";
  WriteBitmap(Pattern);
  for (const char* Numbered : { "/frame001.bmp", "/frame002.bmp", "/frame003.bmp" }) WriteBitmap(Folder + Numbered);
  AVFormatContext* Input = nullptr;
  ASSERT_EQ(OpenMediaInput(&Input, Pattern, nullptr, nullptr), 0);
  AVPacket* Packet = LibAVCodec.av_packet_alloc();
  int Pictures = 0;
  while (LibAVFormat.av_read_frame(Input, Packet) >= 0) {
    ++Pictures;
    LibAVCodec.av_packet_unref(Packet);
  }
  LibAVCodec.av_packet_free(&Packet);
  CloseMediaInput(&Input);
  EXPECT_EQ(Pictures, 1);
}
