// The picture keeps the shape a player shows the source in, through the catalogue's formats whose
// container and codec cannot say a pixel's shape (RealMedia, FLV, SWF) or only a few (MPEG-1, MPEG-2):
// anamorphic, wide and turned sources, measured on the part of the frame the picture fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "app/catalogue/FormatParameters.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/FormatOutputOptions.h"
#include "tests/engine/TaskTesting.h"

namespace {

/// The shape (width to height) a player shows the part of a written file's APicture-th picture that is not
/// black bars: the rows and columns with a pixel brighter than black, in the pixel shape the container
/// says, else the one the codec says.
double ShownShape(const String& AFileName, int APicture) {
  AVRational StreamShape { 0, 1 };
  TFramePtr Picture;
  int Count = 0;
  DecodeFile(
      AFileName, true,
      [&](const AVStream* AStream, const AVPacket*) {
        if (AStream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) StreamShape = AStream->sample_aspect_ratio;
      },
      [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
        if (ADecoder->codec_type != AVMEDIA_TYPE_VIDEO || Picture) return;
        if (Count++ < APicture) return;
        Picture.reset(LibAVUtil.av_frame_alloc());
        LibAVUtil.av_frame_ref(Picture.get(), AFrame);
      });
  if (!Picture) return 0;
  const TRGBPicture Rgb(Picture.get());
  const auto Lit = [&](int X, int Y) {
    const Fixture::TRGB C = Rgb(X, Y);
    return std::max({ C.R, C.G, C.B }) > 40;
  };
  int Left = Rgb.Width(), Right = -1, Top = Rgb.Height(), Bottom = -1;
  for (int Y = 0; Y < Rgb.Height(); ++Y)
    for (int X = 0; X < Rgb.Width(); ++X)
      if (Lit(X, Y)) {
        Left = std::min(Left, X);
        Right = std::max(Right, X);
        Top = std::min(Top, Y);
        Bottom = std::max(Bottom, Y);
      }
  if (Right < Left) return 0;
  const AVRational Pixel = StreamShape.num > 0                 ? StreamShape
                           : Picture->sample_aspect_ratio.num > 0 ? Picture->sample_aspect_ratio
                                                                  : AVRational { 1, 1 };
  return double(Right - Left + 1) * av_q2d(Pixel) / double(Bottom - Top + 1);
}

class PictureShapeTest : public TTaskTest {};

}  // namespace

TEST_F(PictureShapeTest, TheActivePictureKeepsTheSourcesShape) {
  struct TSource {
    const char* Name;
    String File;
    double Shape;
    int Picture;  // one whose edges are not black
  };
  const TSource Sources[] = {
    { "720x576 anamorphic 16:9", Media().BarsClips[5].File, 16.0 / 9, 5 },
    { "1920x1080", Media().BarsClips[0].File, 16.0 / 9, 5 },
    // Its frame number's blocks, turned to its right side, are all black in its first picture.
    { "turned a quarter", Media().Turned90MP4, 3.0 / 4, 5 },
  };
  // RealMedia at 320x240, FLV and SWF at the source's size, VCD, DVD, a VOB at 1280x720, MPEG-1 and MPEG-2
  // at the source's size, 3GP at 176x144 in the aspect mode it starts in (keep the source's shape), and
  // WMV and MPEG-4 in AVI, whose containers say the pixels' shape.
  const int Formats[] = { 14, 1100, 1101, 13, 11, 2000, 1300, 1302, 9, 1700, 1500 };
  TFFConverter Converter { nullptr };
  std::map<int, String> Outputs, Names;
  for (const TSource& Source : Sources)
    for (const int Key : Formats) {
      const FormatParameters& Format = *FindFormatParameters(Key);
      TInputOptions Input;
      InitInputOptions(Input);
      const int Task = Converter.AddTask(Source.File, &Input);
      ASSERT_GE(Task, 0) << Converter.LastErrMsg();
      TOutputOptions Output = OutputOptionsOf(Format);
      // The aspect mode's first entry keeps the source's shape; format 9's parameter is replaced by it.
      Output.FrameAspectRatio.clear();
      Outputs[Task] = Folder.Path(IntToStr(Task) + String(Format.Extension));
      Names[Task] = String(Source.Name) + " as " + IntToStr(Key);
      ASSERT_TRUE(Converter.SetOutputFile(Task, Outputs[Task], &Output)) << Converter.LastErrMsg();
    }
  std::map<int, String> Failures;
  Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AEnd) {
    if (AEnd.TaskIndex >= 0 && (!AEnd.Finished || AEnd.Exception)) Failures[AEnd.TaskIndex] = AEnd.ExceptionMsg;
  };
  Converter.Start(0);
  for (const auto& [Task, Message] : Failures) ADD_FAILURE() << Names[Task] << ": " << Message;
  for (const auto& [Task, Output] : Outputs) {
    SCOPED_TRACE(Names[Task]);
    const TSource& Source = Sources[size_t(Task) / std::size(Formats)];
    EXPECT_NEAR(ShownShape(Output, Source.Picture) / Source.Shape, 1, 0.02);
  }
}

// A source that says its pixels are a hundred times as wide as high, or as high as wide (a damaged or
// hostile file), has no shape a picture can mean: each output keeps the stored size or the format's own,
// and says no such shape either, instead of growing a frame a hundred times the source.
TEST_F(PictureShapeTest, AnAbsurdPixelShapeIsTakenAsUnknown) {
  const auto NoFrames = [](const AVCodecContext*, const AVFrame*) {};
  TFFConverter Converter { nullptr };
  std::map<int, String> Outputs, Names;
  const auto Add = [&](const String& AInput, const TOutputOptions& AOutput, const String& AOutputName) {
    TInputOptions Input;
    InitInputOptions(Input);
    const int Task = Converter.AddTask(AInput, &Input);
    ASSERT_GE(Task, 0) << Converter.LastErrMsg();
    Outputs[Task] = Folder.Path(AOutputName);
    Names[Task] = AOutputName;
    TOutputOptions Output = AOutput;
    ASSERT_TRUE(Converter.SetOutputFile(Task, Outputs[Task], &Output)) << Converter.LastErrMsg();
  };
  const auto RunAll = [&] {
    Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AEnd) {
      if (AEnd.TaskIndex >= 0 && (!AEnd.Finished || AEnd.Exception)) ADD_FAILURE() << Names[AEnd.TaskIndex] << ": " << AEnd.ExceptionMsg;
    };
    Converter.Start(0);
    Converter.ClearTasks();
  };
  // The H.264 clip as it is, its container saying 100:1 or 1:100 pixels.
  for (const char* Aspect : { "400:3", "1:75" }) {
    TOutputOptions Copy;
    InitOutputOptions(Copy);
    Copy.VideoCodec = "copy";
    Copy.DisableAudio = true;
    Copy.FrameAspectRatio = Aspect;
    Add(Media().ReorderedMP4, Copy, String(Aspect[0] == '4' ? "wide" : "tall") + ".mp4");
  }
  RunAll();
  const String Sources[] = { Folder.Path("wide.mp4"), Folder.Path("tall.mp4") };
  for (const String& Source : Sources) {
    AVRational Said { 0, 1 };
    DecodeFile(Source, true, [&](const AVStream* AStream, const AVPacket*) { Said = AStream->sample_aspect_ratio; }, NoFrames);
    ASSERT_GE(std::max(av_q2d(Said), 1 / av_q2d(Said)), 100 * 0.99) << Source;
  }
  // FLV at the source's size, 3GP at 176x144, and MPEG-4 in AVI, whose container says a pixel's shape.
  struct TTarget {
    int Key;
    int Width;
    int Height;
  };
  const TTarget Targets[] = { { 1100, 320, 240 }, { 9, 176, 144 }, { 1500, 320, 240 } };
  for (const String& Source : Sources)
    for (const TTarget& Target : Targets) {
      TOutputOptions Output = OutputOptionsOf(*FindFormatParameters(Target.Key));
      Output.FrameAspectRatio.clear();
      Add(Source, Output, ExtractFileName(Source) + "." + IntToStr(Target.Key) + String(FindFormatParameters(Target.Key)->Extension));
    }
  RunAll();
  for (const auto& [Task, Output] : Outputs) {
    SCOPED_TRACE(Names[Task]);
    const TTarget& Target = Targets[size_t(Task) % std::size(Targets)];
    int Width = 0, Height = 0;
    AVRational Said { 0, 1 };
    DecodeFile(Output, true, [&](const AVStream* AStream, const AVPacket*) {
      if (AStream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) return;
      Width = AStream->codecpar->width;
      Height = AStream->codecpar->height;
      Said = AStream->sample_aspect_ratio;
    }, NoFrames);
    EXPECT_EQ(Width, Target.Width);
    EXPECT_EQ(Height, Target.Height);
    EXPECT_TRUE(Said.num == 0 || (av_q2d(Said) >= 1.0 / 8 && av_q2d(Said) <= 8)) << Said.num << ":" << Said.den;
  }
}

// A recording whose picture changes between 4:3 and 16:9 midway (a change of programme, joined camera
// clips), by its size or, at the same size, by its pixels' shape (a PAL channel's programmes): every family
// converts it whole, at the size it opened with, each picture in its own shape, the one of the other shape
// between black bars. Opened 16:9, RealMedia's 4:3 frame holds the first picture between bars already.
TEST_F(PictureShapeTest, APictureThatChangesSizeIsFollowedToTheEnd) {
  using TParts = std::vector<TPicturePart>;
  const TParts Sources[] = { { { 320, 240 }, { 640, 360 }, { 320, 240 } },
                             { { 640, 360 }, { 320, 240 }, { 640, 360 } },
                             { { 720, 576, { 16, 15 } }, { 720, 576, { 64, 45 } }, { 720, 576, { 16, 15 } } } };
  constexpr double PartSeconds = 1.0;
  const struct {
    const char* Family;
    int Key;
  } Targets[] = { { "WMV", 1700 }, { "AVI", 1500 }, { "MP4", 1004 }, { "3GP", 600 }, { "FLV", 1100 }, { "MPEG-1", 1300 }, { "RealMedia", 14 } };
  TFFConverter Converter { nullptr };
  std::map<int, String> Outputs, Names;
  for (size_t Source = 0; Source < std::size(Sources); ++Source) {
    const String Input = Folder.Path("resizing" + IntToStr(int(Source)) + ".ts");
    WriteResizingClip(Input, Sources[Source], PartSeconds);
    for (const auto& Target : Targets) {
      const FormatParameters& Format = *FindFormatParameters(Target.Key);
      TInputOptions InputOptions;
      InitInputOptions(InputOptions);
      const int Task = Converter.AddTask(Input, &InputOptions);
      ASSERT_GE(Task, 0) << Converter.LastErrMsg();
      TOutputOptions Output = OutputOptionsOf(Format);
      Output.FrameAspectRatio.clear();
      Outputs[Task] = Folder.Path(IntToStr(Task) + String(Format.Extension));
      Names[Task] = ExtractFileName(Input) + " as " + Target.Family;
      ASSERT_TRUE(Converter.SetOutputFile(Task, Outputs[Task], &Output)) << Converter.LastErrMsg();
    }
  }
  std::map<int, String> Failures;
  Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AEnd) {
    if (AEnd.TaskIndex >= 0 && (!AEnd.Finished || AEnd.Exception)) Failures[AEnd.TaskIndex] = AEnd.ExceptionMsg;
  };
  Converter.Start(0);
  for (const auto& [Task, Output] : Outputs) {
    SCOPED_TRACE(Names[Task]);
    EXPECT_EQ(Failures[Task], "");
    const TParts& Parts = Sources[size_t(Task) / std::size(Targets)];
    int Pictures = 0;
    double Last = 0;
    DecodeFile(Output, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
      if (ADecoder->codec_type != AVMEDIA_TYPE_VIDEO) return;
      ++Pictures;
      Last = std::max(Last, double(AFrame->best_effort_timestamp) * av_q2d(ADecoder->pkt_timebase));
    });
    // The pictures reach the source's end, the 3GP's 12 pictures a second at most a picture short.
    EXPECT_GE(Last, double(Parts.size()) * PartSeconds - 0.1) << Pictures << " pictures";
    // Each part keeps its shape: the middle picture of each (the small 3GP's edges blur by a few pixels).
    for (size_t Part = 0; Part < Parts.size(); ++Part) {
      const int Middle = int((2 * Part + 1) * size_t(Pictures) / (2 * Parts.size()));
      const double Shape = av_q2d(Parts[Part].PixelAspect) * Parts[Part].Width / Parts[Part].Height;
      EXPECT_NEAR(ShownShape(Output, Middle) / Shape, 1, 0.05) << "part " << Part << ", picture " << Middle;
    }
  }
}

// A pixel eight times as wide as high, or as high as wide, is the widest shape taken: a frame grown to show
// it in square pixels stays within the sides MPEG-1 can describe (4095), fitted in the same shape, instead
// of being refused by the encoder.
TEST_F(PictureShapeTest, AFrameGrownToItsPixelsShapeStaysWithinTheEncodersBounds) {
  const TBarsClip& Bars = Media().BarsClips[2];  // 720x576
  ASSERT_EQ(Bars.Width, 720);
  const struct {
    const char* Name;
    const char* DisplayAspect;
    double Shape;
  } Cases[] = { { "wide", "10:1", 10.0 }, { "tall", "5:32", 5.0 / 32 } };
  TFFConverter Converter { nullptr };
  const auto RunAll = [&] {
    Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AEnd) {
      if (AEnd.TaskIndex >= 0 && (!AEnd.Finished || AEnd.Exception)) ADD_FAILURE() << AEnd.TaskIndex << ": " << AEnd.ExceptionMsg;
    };
    Converter.Start(0);
    Converter.ClearTasks();
  };
  const auto Add = [&](const String& AInput, TOutputOptions AOutput, const String& AOutputName) {
    TInputOptions Input;
    InitInputOptions(Input);
    const int Task = Converter.AddTask(AInput, &Input);
    ASSERT_GE(Task, 0) << Converter.LastErrMsg();
    ASSERT_TRUE(Converter.SetOutputFile(Task, Folder.Path(AOutputName), &AOutput)) << Converter.LastErrMsg();
  };
  // The bars as they are, their container saying 8:1 or 1:8 pixels.
  for (const auto& Case : Cases) {
    TOutputOptions Copy;
    InitOutputOptions(Copy);
    Copy.VideoCodec = "copy";
    Copy.FrameAspectRatio = Case.DisplayAspect;
    Add(Bars.File, Copy, String(Case.Name) + ".mp4");
  }
  RunAll();
  for (const auto& Case : Cases) {
    TOutputOptions Output = OutputOptionsOf(*FindFormatParameters(1300));
    Output.FrameAspectRatio.clear();
    Add(Folder.Path(String(Case.Name) + ".mp4"), Output, String(Case.Name) + ".mpg");
  }
  RunAll();
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const String Output = Folder.Path(String(Case.Name) + ".mpg");
    int Width = 0, Height = 0;
    DecodeFile(Output, true, [&](const AVStream* AStream, const AVPacket*) {
      Width = AStream->codecpar->width;
      Height = AStream->codecpar->height;
    }, [](const AVCodecContext*, const AVFrame*) {});
    EXPECT_LE(Width, 4095);
    EXPECT_LE(Height, 4095);
    // Fitted, not cut down: the longer side reaches the bound.
    EXPECT_GE(std::max(Width, Height), 4094);
    EXPECT_NEAR(ShownShape(Output, 5) / Case.Shape, 1, 0.02);
  }
}
