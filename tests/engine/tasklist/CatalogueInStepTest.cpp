// Picture and sound in step through the catalogue's own formats: clips flashing white with a beep under
// each flash, converted through the task list with a format's parameters as the front end gives them, and
// each flash's first picture held against its beep's first sound in the written file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "app/catalogue/FormatParameters.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/tasklist/FFConverter.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/FormatOutputOptions.h"
#include "tests/engine/SoundTimeline.h"
#include "tests/engine/TaskTesting.h"

namespace {

/// Where a written file shows its first picture and each flash and sounds each beep first (s, from where
/// a player begins it).
struct TFlashesAndBeeps {
  double FirstPicture { -1 };
  std::vector<double> Flashes;
  std::vector<double> Beeps;
};

/// Whether a decoded picture is one of the white ones: its centre's brightness.
bool IsWhite(const AVFrame* AFrame) { return AFrame->data[0][ptrdiff_t(AFrame->height / 2) * AFrame->linesize[0] + AFrame->width / 2] > 128; }

TFlashesAndBeeps FlashesAndBeeps(const String& AFileName) {
  TFlashesAndBeeps Found;
  const double Begin = FileBegin(AFileName);
  bool White = false;
  DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
    if (ADecoder->codec_type != AVMEDIA_TYPE_VIDEO || AFrame->best_effort_timestamp == AV_NOPTS_VALUE) return;
    const double Time = double(AFrame->best_effort_timestamp) * av_q2d(ADecoder->pkt_timebase) - Begin;
    if (Found.FirstPicture < 0) Found.FirstPicture = Time;
    if (IsWhite(AFrame) && !White) Found.Flashes.push_back(Time);
    White = IsWhite(AFrame);
  });
  // A beep is first heard after a stretch of silence longer than itself.
  const TSoundTimeline Sound = SoundTimeline(AFileName);
  for (double From = 0, Heard; (Heard = Sound.HeardFrom(From)) >= 0;) {
    Found.Beeps.push_back(Heard);
    From = Heard;
    while (Sound.LoudestIn(From, From + Fixture::FlashLength) > 0.1) From += TSoundTimeline::Window;
  }
  return Found;
}

class CatalogueInStepTest : public TTaskTest {
protected:
  /// Adds a task converting AInput to AOutput with AFormat's parameters, as the front end adds a job.
  void AddJob(const String& AInput, const String& AOutput, const FormatParameters& AFormat) {
    TInputOptions Input;
    InitInputOptions(Input);
    const int Index = Converter.AddTask(AInput, &Input);
    ASSERT_GE(Index, 0) << Converter.LastErrMsg();
    TOutputOptions Output = OutputOptionsOf(AFormat);
    ASSERT_TRUE(Converter.SetOutputFile(Index, AOutput, &Output)) << Converter.LastErrMsg();
  }

  TFFConverter Converter { nullptr };
};

}  // namespace

// Each flash is shown at the output frames nearest its pictures (never a frame early) and its beep heard
// within an output frame of it, in formats that change the frame rate (15 and 12 fps), in those whose
// container places sound by its sample count, the encoder's priming with it (AVI, SWF), and in MP4; with the
// sound starting before the pictures, where the output starts both together, and with a pause in the sound.
TEST_F(CatalogueInStepTest, EachFlashIsShownAtItsFrameAndItsBeepHeardWithIt) {
  // 15 fps H.263 + MP3 in AVI, SWF, 12 fps AMR in 3GP, 15 fps and 25 fps MPEG-4 in MP4, 25 fps MPEG-4 and
  // H.264 (its pictures reordered) with MP3 in AVI.
  const int Formats[] = { 606, 1101, 600, 607, 1000, 1500, 1501 };
  struct TSource {
    String File;
    double Start;  // where the pictures start in an output that starts with the sound (s)
  };
  const TSource Sources[] = { { Media().FlashBeepsMKV, 0 },
                              { Media().FlashBeepsEarlySoundMKV, Fixture::EarlySoundLead },
                              { Media().FlashBeepsSoundPauseMKV, 0 } };
  std::vector<String> Outputs;
  for (const int Key : Formats)
    for (size_t Source = 0; Source < std::size(Sources); ++Source) {
      const FormatParameters& Format = *FindFormatParameters(Key);
      Outputs.push_back(Folder.Path(IntToStr(Key) + "-" + IntToStr(int(Source)) + String(Format.Extension)));
      AddJob(Sources[Source].File, Outputs.back(), Format);
    }
  std::map<int, String> Failures;
  Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AEnd) {
    if (AEnd.TaskIndex >= 0 && (!AEnd.Finished || AEnd.Exception)) Failures[AEnd.TaskIndex] = AEnd.ExceptionMsg;
  };
  Converter.Start(0);
  ASSERT_TRUE(Failures.empty()) << Outputs[size_t(Failures.begin()->first)] << ": " << Failures.begin()->second;
  for (size_t Job = 0; Job < Outputs.size(); ++Job) {
    SCOPED_TRACE(Outputs[Job]);
    const FormatParameters& Format = *FindFormatParameters(Formats[Job / std::size(Sources)]);
    const double Frame = 1 / std::stod(String(Format.FrameRate));
    constexpr double Picture = 1.0 / Fixture::FrameRate;  // a source picture
    const TFlashesAndBeeps Found = FlashesAndBeeps(Outputs[Job]);
    ASSERT_EQ(Found.Flashes.size(), std::size(Fixture::FlashTimes));
    ASSERT_EQ(Found.Beeps.size(), std::size(Fixture::FlashTimes));
    for (size_t I = 0; I < Found.Flashes.size(); ++I) {
      // The flash shows from the first output frame whose nearest source picture is white: less than half
      // a source picture before its time, within an output frame after that (a millisecond for the stamps).
      // Its time counts from the output's first picture, which a container may show a little late.
      const double Late = Found.Flashes[I] - Found.FirstPicture - (Sources[Job % std::size(Sources)].Start + Fixture::FlashTimes[I]);
      EXPECT_TRUE(Late > -Picture / 2 + 0.001 && Late < Frame - Picture / 2 + 0.001) << "flash " << I << " shown " << Late << " s late";
      EXPECT_NEAR(Found.Beeps[I], Found.Flashes[I], Frame) << "flash " << I;
    }
  }
}


