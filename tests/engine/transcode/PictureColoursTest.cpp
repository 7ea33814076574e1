// Colour bars keep their colours through a conversion, as a player shows source and output: a player reads
// a picture's values in the matrix its file tags, else in BT.601 below 720 lines and BT.709 from 720, and a
// full-range picture as full range. A change between those sizes must convert the values.
#include <gtest/gtest.h>

extern "C" {
#include <libswscale/swscale.h>
}

#include "engine/libav/SwScaleStubs.h"
#include "engine/task/FFmpeg.h"
#include "platform/base/SysUtils.h"
#include "tests/engine/TaskTesting.h"

namespace {

/// A decoded picture in RGB as a player reads its values.
class TShownPicture {
public:
  // Converts the decoded frame to packed RGB24 the way a player would, picking range and matrix
  // from the frame's tags and falling back to the size and pixel-format rules; FRgb starts zeroed,
  // so if the scaler cannot be made every bar reads as black.
  explicit TShownPicture(const AVFrame* AFrame)
      : FWidth(AFrame->width), FHeight(AFrame->height), FRgb(size_t(FWidth) * FHeight * 3 + 64) {
    const auto Format = AVPixelFormat(AFrame->format);
    const bool JPEGFormat = Format == AV_PIX_FMT_YUVJ420P || Format == AV_PIX_FMT_YUVJ422P || Format == AV_PIX_FMT_YUVJ444P;
    // A JPEG pixel format counts as full range only while the range is not tagged limited:
    // YUVJ420P untagged is full, YUV420P untagged is limited.
    const bool FullRange = AFrame->color_range == AVCOL_RANGE_JPEG || (AFrame->color_range != AVCOL_RANGE_MPEG && JPEGFormat);
    // A colourspace tag wins over the size rule; an untagged 576-line picture gets BT.601 and an
    // untagged 720-line one BT.709.
    const int Matrix = AFrame->colorspace != AVCOL_SPC_UNSPECIFIED ? AFrame->colorspace
                       : FHeight >= 720                            ? SWS_CS_ITU709
                                                                   : SWS_CS_ITU601;
    // Source and target sizes are equal, so the scaler only changes the pixel format.
    SwsContext* Scaler = LibSwScale.sws_getContext(FWidth, FHeight, Format, FWidth, FHeight, AV_PIX_FMT_RGB24, SWS_POINT, nullptr,
                                                   nullptr, nullptr);
    EXPECT_TRUE(Scaler);
    if (!Scaler) return;
    const int* Coefficients = LibSwScale.sws_getCoefficients(Matrix);
    // Brightness 0 with contrast and saturation of 1 << 16 (1.0 in 16.16 fixed point) leave the
    // converted values as the matrix gives them.
    LibSwScale.sws_setColorspaceDetails(Scaler, Coefficients, FullRange, Coefficients, 0, 0, 1 << 16, 1 << 16);
    uint8_t* Target[] = { FRgb.data() };
    const int Stride[] = { FWidth * 3 };
    // The stride is exactly three bytes a pixel with no row padding, which is what BarMean's
    // indexing assumes.
    LibSwScale.sws_scale(Scaler, AFrame->data, AFrame->linesize, 0, FHeight, Target, Stride);
    LibSwScale.sws_freeContext(Scaler);
  }

  /// The mean colour of bar ABar (of Fixture::Bars), away from its edges and from the picture's top and bottom.
  Fixture::TRGB BarMean(int ABar) const {
    const int BarCount = int(std::size(Fixture::Bars));
    // With a 320-wide picture and eight bars, bar 1 would span columns 40 to 79, its margin of 10
    // leaving columns 50 to 69.
    const int Left = ABar * FWidth / BarCount, Right = (ABar + 1) * FWidth / BarCount;
    const int Margin = (Right - Left) / 4;
    int64_t Sum[3] = {};
    int64_t Count = 0;
    // Only the middle half of the rows is used; for 240 rows that is rows 60 to 179. Count grows
    // once per pixel, not per channel.
    for (int Y = FHeight / 4; Y < FHeight * 3 / 4; ++Y)
      for (int X = Left + Margin; X < Right - Margin; ++X, ++Count)
        for (int C = 0; C < 3; ++C) Sum[C] += FRgb[(size_t(Y) * FWidth + X) * 3 + C];
    // Integer division truncates each mean toward zero.
    return { int(Sum[0] / Count), int(Sum[1] / Count), int(Sum[2] / Count) };
  }

private:
  int FWidth;
  int FHeight;
  std::vector<uint8_t> FRgb;
};

class PictureColoursTest : public TTaskTest {};

}  // namespace

TEST_F(PictureColoursTest, BarsKeepTheirColoursAsAPlayerShowsThem) {
  const auto& Bars = Media().BarsClips;
  struct TCase {
    const char* Name;
    const TBarsClip& Source;
    const char* Size;
    const char* Codec;
    const char* File;
    const char* Filters;
  };
  // Each case either crosses the 720-line boundary, starts full range, or carries a BT.709 tag
  // below 720 lines, so each output needs its values converted. The "null" cases send the picture
  // through the filter path.
  const TCase Cases[] = {
    { "HD to 320x240 MPEG-4 in AVI", Bars[0], "320x240", "mpeg4", "out.avi", "" },
    { "HD to 640x480 WMV", Bars[0], "640x480", "wmv2", "out.wmv", "" },
    { "HD to 640x480 H.264 in MP4", Bars[0], "640x480", "libx264", "out.mp4", "" },
    { "HD to 320x240 through filters", Bars[0], "320x240", "mpeg4", "out.avi", "null" },
    { "HD to 320x240 RealVideo, letterboxed", Bars[0], "320x240", "rv20", "out.rm", "" },
    { "SD to 1280x720 MPEG-4 in AVI", Bars[1], "1280x720", "mpeg4", "out.avi", "" },
    { "SD to 1280x720 MPEG-2", Bars[1], "1280x720", "mpeg2video", "out.mpg", "" },
    { "PAL to 1920x1080 H.264 in Matroska", Bars[2], "1920x1080", "libx264", "out.mkv", "" },
    { "PAL to 1280x720 through filters", Bars[2], "1280x720", "mpeg4", "out.avi", "null" },
    { "full range to 320x240", Bars[3], "320x240", "mpeg4", "out.avi", "" },
    { "full range to 1280x720", Bars[3], "1280x720", "mpeg4", "out.avi", "" },
    { "tagged BT.709 SD to SD in AVI", Bars[4], "640x480", "mpeg4", "out.avi", "" },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    // Each case writes into its own scratch folder.
    TScratchFolder Folder;
    TCustomFFmpeg Task(20);
    ASSERT_TRUE(Task.OpenInputFile(Case.Source.File)) << Task.LastErrMsg();
    Task.ApplyOption("s", Case.Size);
    Task.ApplyOption("vcodec", Case.Codec);
    // A quantiser of 2 keeps coding loss small enough for the bar means to fall within the
    // tolerance.
    Task.ApplyOption("qscale", "2");
    Task.ApplyOption("vf", Case.Filters);
    const String Output = Folder.Path(Case.File);
    // OpenOutputFile is asserted to return a positive value on success.
    ASSERT_GT(Task.OpenOutputFile(Output, false), 0) << Task.LastErrMsg();
    Task.StartConvert(false, tpNormal);
    ASSERT_TRUE(Task.Finished()) << Task.FatalMessage();
    // The picture is taken 0.2 seconds in.
    const TFramePtr Frame = DecodeVideoFrameAt(Output, 0.2);
    ASSERT_TRUE(Frame);
    const TShownPicture Picture(Frame.get());
    for (int Bar = 0; Bar < int(std::size(Fixture::Bars)); ++Bar) {
      const Fixture::TRGB Mean = Picture.BarMean(Bar);
      const Fixture::TRGB Drawn = Fixture::Bars[Bar];
      // Each channel may differ from the drawn colour by up to 6 of 255.
      EXPECT_NEAR(Mean.R, Drawn.R, 6) << "bar " << Bar;
      EXPECT_NEAR(Mean.G, Drawn.G, 6) << "bar " << Bar;
      EXPECT_NEAR(Mean.B, Drawn.B, 6) << "bar " << Bar;
    }
  }
}
