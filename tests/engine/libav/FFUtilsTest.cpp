/*
 * Checks the engine's text helpers over the libav libraries: time, size and frame-step texts,
 * error messages, media type and codec names, metadata lookup, whole-file reading and text
 * splitting. The suite loads the transcoder libraries once, because the codec parameters and
 * dictionaries here are made and freed through the LibAVCodec and LibAVUtil tables. Each test
 * feeds boundary and odd inputs and compares exact strings or return codes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/MyUtils.h"
#include "tests/ScratchFolder.h"

namespace {

class FFUtilsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    String Error;
    ASSERT_TRUE(LoadAVLib("", TranscoderLibraries, Error)) << Error;
  }
};

}  // namespace

TEST_F(FFUtilsTest, TimeSizeAndFrameStepTexts) {
  // Times are in microseconds: 3725500000 µs is 1 h 2 min 5.5 s. 360000000000 µs is 100 h, so
  // hours grow past two digits.
  EXPECT_EQ(TimeToText(3725500000), "01:02:05.500");
  EXPECT_EQ(TimeToText(360000000000), "100:00:00.000");
  EXPECT_EQ(TimeToText(0), "00:00:00.000");
  EXPECT_EQ(TimeToText(AV_NOPTS_VALUE), "N/A");

  // A unit steps up only above 1024 of the smaller one. 1024 stays in bytes, 1025 is 1.00 KB, and
  // 1073741824 is still 1024.00 MB. A negative size stays in bytes.
  const std::pair<Int64, String> Sizes[] = { { 1024, "1024 Byte" },           { 1025, "1.00 KB" },
                                             { 1048577, "1.00 MB" },          { 1073741824, "1024.00 MB" },
                                             { 1073741825 * Int64(3), "3.00 GB" }, { -5, "-5 Byte" } };
  for (const auto& [Size, Text] : Sizes) EXPECT_EQ(SizeToText(Size), Text) << Size;

  // Microseconds per frame, truncated: 1e6 * 1001 / 30000 = 33366.67 gives 33366. A zero rate or
  // zero denominator falls back to 40000, the step at 25 fps.
  EXPECT_EQ(FrameStep({ 25, 1 }), 40000);
  EXPECT_EQ(FrameStep({ 30000, 1001 }), 33366);
  EXPECT_EQ(FrameStep({ 0, 0 }), 40000);
  EXPECT_EQ(FrameStep({ 25, 0 }), 40000);
}

TEST_F(FFUtilsTest, ErrorTextNamesEveryKnownCode) {
  // Some codes share a text, such as EILSEQ with a missing demuxer and EINVAL with invalid data.
  // An unknown code, or a library code with no text of its own, is given as its number.
  const std::pair<int, const char*> Codes[] = {
    { AVERROR_PATCHWELCOME, "Not yet implemented in FFmpeg" },
    { AVERROR_PROTOCOL_NOT_FOUND, "Unsupported network protocol" },
    { AVERROR(EILSEQ), "Unknown format" },
    { AVERROR_DEMUXER_NOT_FOUND, "Unknown format" },
    { AVERROR(EDOM), "Number syntax expected in filename" },
    { AVERROR_EOF, "End of file" },
    { AVERROR_INVALIDDATA, "Invalid data found when processing input" },
    { AVERROR(EINVAL), "Invalid data found when processing input" },
    { AVERROR(ENOMEM), "Not enough memory" },
    { AVERROR(EIO), "I/O error" },
    { AVERROR(ENOENT), "No such file or directory" },
    { AVERROR(EACCES), "Permission denied" },
    { AVERROR(EPERM), "Operation not permitted" },
    { AVERROR(EISDIR), "Is a directory" },
    { AVERROR_NAMED_PIPE, "Is a named pipe" },
    { AVERROR_SOCKET_FILE, "Is a socket" },
    { AVERROR_DEVICE_FILE, "Is a device" },
    { AVERROR_NOT_ONE_FILE, "Not a media file: a playlist or list that names other files" },
    { -100000, "Error number -100000 occurred" },
    { AVERROR_MUXER_NOT_FOUND, "Error number -1481985528 occurred" },
  };
  // Every text is prefixed with the file name and ": ".
  for (const auto& [Code, Text] : Codes) EXPECT_EQ(ErrorText("a.avi", Code), String("a.avi: ") + Text);
}

TEST_F(FFUtilsTest, MediaTypeAndCodecNames) {
  EXPECT_EQ(MediaTypeName(AVMEDIA_TYPE_VIDEO), "Video");
  EXPECT_EQ(MediaTypeName(AVMEDIA_TYPE_ATTACHMENT), "Attachment");
  // Values outside the named media types, such as -1 and 5, give Unknown.
  EXPECT_EQ(MediaTypeName(-1), "Unknown");
  EXPECT_EQ(MediaTypeName(5), "Unknown");

  // One parameters block is reused for every case, with only id and tag changed, and is freed at
  // the end.
  AVCodecParameters* Parameters = LibAVCodec.avcodec_parameters_alloc();
  const struct {
    AVCodecID Id;
    uint32_t Tag;
    bool Encoder;
    const char* Text;
  } Cases[] = {
    { AV_CODEC_ID_MPEG4, 0, false, "mpeg4(MPEG-4 part 2)" },
    { AV_CODEC_ID_MP2, 0, true, "mp2(MP2 (MPEG audio layer 2))" },
    { AV_CODEC_ID_MPEG2TS, 0, false, "mpeg2ts" },
    { AV_CODEC_ID_NONE, MKTAG('X', 'V', 'I', 'D'), false, "XVID / 0x44495658" },
    { AV_CODEC_ID_NONE, 0x0001, false, "0x0001" },
  };
  // A known id gives its short name with the long name in brackets, and MPEG2TS gives its short
  // name alone. With no id, a letter tag gives its characters and hex, and a tag like 0x0001 gives
  // only its number.
  for (const auto& Case : Cases) {
    Parameters->codec_id = Case.Id;
    Parameters->codec_tag = Case.Tag;
    EXPECT_EQ(CodecNameText(Parameters, Case.Encoder), Case.Text);
  }
  LibAVCodec.avcodec_parameters_free(&Parameters);
}

TEST_F(FFUtilsTest, MetadataLookupIgnoresCase) {
  AVDictionary* Metadata = nullptr;
  LibAVUtil.av_dict_set(&Metadata, "Title", "中文标题", 0);
  // Stored as "Title" and found as "title". A missing key, or a null dictionary, yields the given
  // default, and the UTF-8 value comes back intact.
  EXPECT_EQ(MetadataValue(Metadata, "title", "-"), "中文标题");
  EXPECT_EQ(MetadataValue(Metadata, "artist", "-"), "-");
  EXPECT_EQ(MetadataValue(nullptr, "title", "none"), "none");
  LibAVUtil.av_dict_free(&Metadata);
}

TEST_F(FFUtilsTest, ReadWholeFileAddsATerminatorAndReadsOnlyARegularFile) {
  const TScratchFolder Scratch;
  const std::filesystem::path File = Scratch.Path("read-whole-file.txt");
  std::ofstream(File, std::ios::binary) << "pass 1\nstats";
  uint8_t* Buffer = nullptr;
  int64_t Size = 0;
  // 0 means the file was read. Size counts the 13 bytes without the terminator the buffer is
  // given, which STREQ relies on. The caller frees the buffer with av_free.
  ASSERT_EQ(ReadWholeFile(File.string(), Buffer, Size), 0);
  EXPECT_EQ(Size, 13);
  EXPECT_STREQ(reinterpret_cast<const char*>(Buffer), "pass 1\nstats");
  LibAVUtil.av_free(Buffer);
  std::filesystem::remove(File);
  // A file that no longer exists gives -1.
  EXPECT_EQ(ReadWholeFile(File.string(), Buffer, Size), -1);
  // A pipe nobody writes to would hold the reader for good.
  ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(File.string(), Buffer, Size), -1);
}

TEST_F(FFUtilsTest, SplitTextAtTheFirstDelimiter) {
  const struct {
    String Text, Delimiter;
    bool Remove;
    String Head, Rest;
  } Cases[] = {
    { "a=b=c", "=", true, "a", "b=c" },  { "a=b=c", "=", false, "a", "a=b=c" }, { "abc", "=", true, "abc", "" },
    { "abc", "=", false, "abc", "abc" }, { "a<CRLF>b", "<CRLF>", true, "a", "b" }, { "abc", "", true, "abc", "" },
  };
  // Head gets the text before the first delimiter. With Remove, the text keeps only what follows
  // the delimiter; without it, the text is left whole. No match, or an empty delimiter, puts the
  // whole text in Head and, with Remove, empties the text.
  for (const auto& Case : Cases) {
    String Text = Case.Text, Head = "unchanged";
    SplitText(Text, Case.Delimiter, Case.Remove, Head);
    EXPECT_EQ(Head, Case.Head) << Case.Text;
    EXPECT_EQ(Text, Case.Rest) << Case.Text;
  }
}
