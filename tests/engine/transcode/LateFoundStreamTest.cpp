// A stream a demuxer finds only after the stretch opening the file reads (MPEG-TS sound whose first packet lies
// ten seconds into the file): its first time stamp may come before the wrap of the stream's clock that the
// demuxer set by the other streams, and reads as a day later. It plays where it is, beside the pictures.
#include <gtest/gtest.h>

#include "engine/task/FFmpeg.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/TaskTesting.h"

namespace {

class LateFoundStreamTest : public TTaskTest {};

}  // namespace

TEST_F(LateFoundStreamTest, SoundFoundLateInATransportStreamConvertsBesideThePictures) {
  constexpr int Seconds = 30;
  const String Input = Folder.Path("sound late in the file.ts");
  WriteClipOf(Input, "mpegts", "mpeg4", "aac", Seconds, false);
  TCustomFFmpeg Conversion(20);
  ASSERT_TRUE(Conversion.OpenInputFile(Input)) << Conversion.LastErrMsg();
  const String Output = Folder.Path("converted.mkv");
  for (const auto& [Name, Value] : { std::pair { "vcodec", "mpeg4" }, std::pair { "acodec", "pcm_s16le" } }) Conversion.ApplyOption(Name, Value);
  ASSERT_GT(Conversion.OpenOutputFile(Output, false), 0) << Conversion.LastErrMsg();
  Conversion.StartConvert(false, tpNormal);
  ASSERT_TRUE(Conversion.Finished()) << Conversion.FatalMessage();
  double Sound = 0;
  int Pictures = 0;
  DecodeFile(Output, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
    if (ADecoder->codec_type == AVMEDIA_TYPE_VIDEO) ++Pictures;
    else Sound += double(AFrame->nb_samples) / AFrame->sample_rate;
  });
  EXPECT_NEAR(Sound, Seconds, 0.2);
  EXPECT_NEAR(Pictures, Seconds * Fixture::FrameRate, 2);
}
