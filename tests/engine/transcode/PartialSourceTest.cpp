// Sources that hold less than a whole file: a cover picture that cannot be decoded, a sound shorter than one
// frame of the target's encoder, a sound track without a packet, damage that costs part or most of a stream,
// pictures that cannot be decoded at all. Each converts what the user asked for, or fails naming the file and
// a cause the user can act on, whatever the container.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <numbers>
#include <vector>

#include "app/catalogue/FormatParameters.h"
#include "engine/libav/AVHandles.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/ScopeGuard.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/FormatOutputOptions.h"
#include "tests/engine/GarbledPictures.h"
#include "tests/engine/TaskTesting.h"

namespace fs = std::filesystem;

namespace {

/// A format of every family the catalogue writes.
constexpr int Families[] = { 1700 /* WMV */, 1500 /* AVI */, 1004 /* MP4 H.264 */, 600 /* 3GP */, 1100 /* FLV */,
                             1300 /* MPEG-1 */, 100 /* MP3 */, 14 /* RM */ };
constexpr int AviFormat = 1500;
constexpr int Mp4Format = 1004;
constexpr int MkvFormat = 1600;
constexpr int WmvFormat = 1700;
constexpr int Mp3Format = 100;

struct TConversion {
  bool Converted { false };
  String Message;                 // the failure's
  std::vector<String> Warnings;   // logged by the run
};

/// Seconds of picture and of sound a written file decodes to.
struct TMedia {
  int Pictures { 0 };
  double SoundSeconds { 0 };
};

TMedia MediaOf(const String& AFileName) {
  TMedia Result;
  DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
    if (ADecoder->codec_type == AVMEDIA_TYPE_VIDEO) ++Result.Pictures;
    else Result.SoundSeconds += double(AFrame->nb_samples) / AFrame->sample_rate;
  });
  return Result;
}

/// Whether AFileName holds a picture stream, whether or not any packet of it.
bool HasPictureStream(const String& AFileName) {
  AVFormatContext* Input = nullptr;
  if (LibAVFormat.avformat_open_input(&Input, AFileName.c_str(), nullptr, nullptr) < 0) {
    ADD_FAILURE() << "cannot open " << AFileName;
    return false;
  }
  bool Found = false;
  for (unsigned I = 0; I < Input->nb_streams; ++I) Found = Found || Input->streams[I]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
  LibAVFormat.avformat_close_input(&Input);
  return Found;
}

/// A copy of AFileName as AName in AFolder whose bytes from AFrom up to ATo (shares of its length) are zero.
String ZeroedCopy(const String& AFileName, const TScratchFolder& AFolder, const String& AName, double AFrom, double ATo) {
  String Bytes = ReadFile(AFileName);
  std::fill(Bytes.begin() + std::ptrdiff_t(double(Bytes.size()) * AFrom), Bytes.begin() + std::ptrdiff_t(double(Bytes.size()) * ATo), '\0');
  const String Copy = AFolder.Path(AName);
  WriteFile(Copy, Bytes);
  return Copy;
}

/// Where a written file's pictures and sound lie (s, its own time stamps): the first picture's time, the last
/// picture's end and the sound's end.
struct TTimes {
  double FirstPicture { -1 };
  double PicturesEnd { 0 };
  double SoundEnd { 0 };
};

TTimes TimesOf(const String& AFileName) {
  TTimes Result;
  DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
    if (AFrame->best_effort_timestamp == AV_NOPTS_VALUE) return;
    const double At = double(AFrame->best_effort_timestamp) * av_q2d(ADecoder->pkt_timebase);
    if (ADecoder->codec_type == AVMEDIA_TYPE_AUDIO) {
      Result.SoundEnd = std::max(Result.SoundEnd, At + double(AFrame->nb_samples) / AFrame->sample_rate);
      return;
    }
    if (Result.FirstPicture < 0 || At < Result.FirstPicture) Result.FirstPicture = At;
    Result.PicturesEnd = std::max(Result.PicturesEnd, At + double(AFrame->pkt_duration) * av_q2d(ADecoder->pkt_timebase));
  });
  return Result;
}

/// The frame number (of the 8 bits the clips' pictures show) of AFileName's picture shown at ASeconds.
int ShownFrameNumber(const String& AFileName, double ASeconds) {
  const TFramePtr Frame = DecodeVideoFrameAt(AFileName, ASeconds);
  if (!Frame) return -1;
  const TRGBPicture Picture(Frame.get());
  return Fixture::FrameNumberOf([&](int X, int Y) { return Picture(X, Y); });
}

/// Writes at AFileName ten seconds of a 440 Hz tone as AMR-WB in 3GP, AFramesPerPacket of the encoder's frames
/// in each packet, as phones store their sound.
void WriteAmr3gp(const String& AFileName, int AFramesPerPacket) {
  const AVCodec* Codec = LibAVCodec.avcodec_find_encoder_by_name("libvo_amrwbenc");
  ASSERT_NE(Codec, nullptr);
  const TAVCodecContextHandle Encoder(LibAVCodec.avcodec_alloc_context3(Codec));
  Encoder->sample_rate = 16000;
  Encoder->sample_fmt = AV_SAMPLE_FMT_S16;
  Encoder->time_base = { 1, Encoder->sample_rate };
  Encoder->bit_rate = 23850;
  LibAVUtil.av_channel_layout_default(&Encoder->ch_layout, 1);
  ASSERT_GE(LibAVCodec.avcodec_open2(Encoder, Codec, nullptr), 0);
  AVFormatContext* Raw = nullptr;
  ASSERT_GE(LibAVFormat.avformat_alloc_output_context2(&Raw, nullptr, "3gp", AFileName.c_str()), 0);
  const TAVFormatContextHandle Output(Raw);
  AVStream* Stream = LibAVFormat.avformat_new_stream(Output, nullptr);
  ASSERT_GE(LibAVCodec.avcodec_parameters_from_context(Stream->codecpar, Encoder), 0);
  Stream->time_base = Encoder->time_base;
  ASSERT_GE(LibAVFormat.avio_open2(&Output->pb, AFileName.c_str(), AVIO_FLAG_WRITE, nullptr, nullptr), 0);
  ScopeGuard CloseFile([&] { LibAVFormat.avio_closep(&Output->pb); });
  ASSERT_GE(LibAVFormat.avformat_write_header(Output, nullptr), 0);
  // Frames are gathered until a packet holds AFramesPerPacket of them, or the sound ends.
  String Gathered;
  Int64 GatheredFrom = 0;
  int Frames = 0;
  const TAVPacketHandle Packet(LibAVCodec.av_packet_alloc());
  const auto WriteGathered = [&] {
    if (Gathered.empty()) return;
    const TAVPacketHandle Joined(LibAVCodec.av_packet_alloc());
    ASSERT_GE(LibAVCodec.av_new_packet(Joined, int(Gathered.size())), 0);
    std::copy(Gathered.begin(), Gathered.end(), Joined->data);
    Joined->pts = Joined->dts = GatheredFrom;
    Joined->duration = Int64(Frames) * Encoder->frame_size;
    LibAVCodec.av_packet_rescale_ts(Joined, Encoder->time_base, Stream->time_base);
    ASSERT_GE(LibAVFormat.av_interleaved_write_frame(Output, Joined), 0);
    Gathered.clear();
    Frames = 0;
  };
  const auto Encode = [&](const AVFrame* AFrame) {
    ASSERT_GE(LibAVCodec.avcodec_send_frame(Encoder, AFrame), 0);
    while (LibAVCodec.avcodec_receive_packet(Encoder, Packet) == 0) {
      if (Frames == 0) GatheredFrom = Packet->pts;
      Gathered.append(reinterpret_cast<const char*>(Packet->data), size_t(Packet->size));
      LibAVCodec.av_packet_unref(Packet);
      if (++Frames == AFramesPerPacket) WriteGathered();
    }
  };
  for (Int64 First = 0; First < 10 * Encoder->sample_rate; First += Encoder->frame_size) {
    const TAVFrameHandle Frame(LibAVUtil.av_frame_alloc());
    Frame->format = Encoder->sample_fmt;
    Frame->sample_rate = Encoder->sample_rate;
    Frame->nb_samples = Encoder->frame_size;
    LibAVUtil.av_channel_layout_copy(&Frame->ch_layout, &Encoder->ch_layout);
    ASSERT_GE(LibAVUtil.av_frame_get_buffer(Frame, 0), 0);
    for (int I = 0; I < Frame->nb_samples; ++I)
      reinterpret_cast<int16_t*>(Frame->data[0])[I] = int16_t(16000 * std::sin(2 * std::numbers::pi * 440 * double(First + I) / Encoder->sample_rate));
    Frame->pts = First;
    Encode(Frame);
  }
  Encode(nullptr);
  WriteGathered();
  ASSERT_GE(LibAVFormat.av_write_trailer(Output), 0);
}

class PartialSourceTest : public TTaskTest {
protected:
  /// Converts AInput into AOutput with the catalogue format AFormatKey's parameters, as the front end's job does.
  TConversion Convert(const String& AInput, int AFormatKey, const String& AOutput) {
    TFFConverter Converter { nullptr };
    TInputOptions Input;
    InitInputOptions(Input);
    const int Index = Converter.AddTask(AInput, &Input);
    if (Index < 0) return { false, "add: " + Converter.LastErrMsg() };
    TOutputOptions Output = OutputOptionsOf(*FindFormatParameters(AFormatKey));
    if (!Converter.SetOutputFile(Index, AOutput, &Output)) return { false, "output: " + Converter.LastErrMsg() };
    TConversion Result;
    Converter.OnTerminate = [&](TObject*, const TTerminateInfo& AEnd) {
      if (AEnd.TaskIndex != Index) return;
      Result.Converted = AEnd.Finished && !AEnd.Exception;
      Result.Message = AEnd.ExceptionMsg;
    };
    Log.Clear();
    Converter.Start(0);
    for (const auto& Event : Log.At(llWarning)) Result.Warnings.push_back(Event.Text);
    return Result;
  }

  /// Converts the damaged AInput to AVI by the one rule for damage: it converts with the loss told in the log
  /// when AConverts, else it fails saying the file is damaged.
  void ExpectDamageVerdict(const String& AInput, bool AConverts) {
    const TConversion Conversion = Convert(AInput, AviFormat, Folder.Path("repaired.avi"));
    const String Damaged = AInput + ": the file is damaged: ";
    EXPECT_EQ(Conversion.Converted, AConverts) << Conversion.Message;
    if (AConverts) EXPECT_TRUE(Warned(Conversion, Damaged)) << "the loss is told";
    else EXPECT_EQ(Conversion.Message.substr(0, Damaged.size()), Damaged);
  }

  /// The share (%) of its AMedia ("pictures" or "sound") that the conversion told AInput lost, by its failure
  /// or in a warning; -1 when it told none.
  static int ToldLoss(const TConversion& AConversion, const String& AInput, const String& AMedia) {
    const String Damaged = AInput + ": the file is damaged: ";
    std::vector<String> Texts = AConversion.Warnings;
    Texts.push_back(AConversion.Message);
    for (const String& Text : Texts) {
      if (Text.rfind(Damaged, 0) != 0) continue;
      int Share = -1;
      if (std::sscanf(Text.c_str() + Damaged.size(), "%d", &Share) == 1 && Text.find("% of its " + AMedia) != String::npos) return Share;
    }
    return -1;
  }

  /// Whether a warning holds AText.
  static bool Warned(const TConversion& AConversion, const String& AText) {
    return std::ranges::any_of(AConversion.Warnings, [&](const String& AWarning) { return AWarning.find(AText) != String::npos; });
  }
};

}  // namespace

// A cover picture goes with the song: one that cannot be decoded is left out of every output, with a
// warning, and the sound, which is what was asked for, converts whole. No output holds an empty picture
// stream, so each converts again.
TEST_F(PartialSourceTest, ASongWhoseCoverCannotBeDecodedConvertsItsSound) {
  String Bytes = ReadFile(Media().Cover300MP3);
  const size_t Image = Bytes.find("IDAT");
  ASSERT_NE(Image, String::npos);
  for (size_t I = Image + 8; I < Image + 208; ++I) Bytes[I] = char(I * 37);
  const String Song = Folder.Path("damaged cover.mp3");
  WriteFile(Song, Bytes);
  for (const int Format : { Mp3Format, AviFormat, MkvFormat, WmvFormat }) {
    SCOPED_TRACE(Format);
    const String Output = Folder.Path("song" + String(FindFormatParameters(Format)->Extension));
    const TConversion Conversion = Convert(Song, Format, Output);
    ASSERT_TRUE(Conversion.Converted) << Conversion.Message;
    EXPECT_TRUE(Warned(Conversion, Song + ": its cover picture could not be decoded and is left out"));
    EXPECT_FALSE(Warned(Conversion, "ends early")) << "a cover picture has no end";
    EXPECT_NEAR(MediaOf(Output).SoundSeconds, 1.0, 0.1);
    EXPECT_FALSE(HasPictureStream(Output));
    const TConversion Again = Convert(Output, Format, Folder.Path("again" + String(FindFormatParameters(Format)->Extension)));
    EXPECT_TRUE(Again.Converted) << Again.Message;
  }
}

// A sound track shorter than one frame of the target's sound encoder (21 ms of AAC beside three pictures) is
// kept, filled out with silence to a frame, in every family.
TEST_F(PartialSourceTest, ASoundShorterThanAnEncoderFrameIsKeptInEveryFamily) {
  for (const int Format : Families) {
    SCOPED_TRACE(Format);
    const String Output = Folder.Path("brief" + String(FindFormatParameters(Format)->Extension));
    const TConversion Conversion = Convert(Media().BriefSoundMP4, Format, Output);
    ASSERT_TRUE(Conversion.Converted) << Conversion.Message;
    EXPECT_GT(MediaOf(Output).SoundSeconds, 0.015);
  }
}

// A sound track that holds no packet is no sound: a sound-only target refuses the file as one without a sound
// track, and a video target converts its pictures.
TEST_F(PartialSourceTest, ASoundTrackWithoutAPacketIsRefusedByASoundOnlyTarget) {
  const TConversion WithoutTrack = Convert(Media().Turned90MP4, Mp3Format, Folder.Path("no track.mp3"));
  ASSERT_FALSE(WithoutTrack.Converted);
  const TConversion EmptyTrack = Convert(Media().SilentTrackMKV, Mp3Format, Folder.Path("empty track.mp3"));
  EXPECT_FALSE(EmptyTrack.Converted);
  EXPECT_EQ(EmptyTrack.Message, WithoutTrack.Message);
  EXPECT_FALSE(fs::exists(Folder.Path("empty track.mp3")));

  const String Pictures = Folder.Path("pictures.avi");
  const TConversion Video = Convert(Media().SilentTrackMKV, AviFormat, Pictures);
  ASSERT_TRUE(Video.Converted) << Video.Message;
  EXPECT_GE(MediaOf(Pictures).Pictures, 1);
}

// Damage is measured alike in every container, by the time of a stream that decodes against the time the file
// holds of it: an MP4 keeps its packets and its decoder refuses the zeroed ones, a transport stream's demuxer
// drops the zeroed data before it is a packet. A middle zeroed in a fifth of the file converts, told in the
// log; one zeroed in most of it fails, saying the file is damaged.
TEST_F(PartialSourceTest, DamageGivesTheSameVerdictInEveryContainer) {
  struct TCase {
    double From, To;
    bool Converts;
  };
  for (const TCase Case : { TCase { 0.4, 0.6, true }, TCase { 0.2, 0.8, false } }) {
    for (const String& Clip : { Media().ClipMP4, Media().ClipTS }) {
      const String Input = ZeroedCopy(Clip, Folder, "zeroed" + fs::path(Clip).extension().string(), Case.From, Case.To);
      SCOPED_TRACE(Input + Format(" zeroed from %.1f to %.1f", Case.From, Case.To));
      ExpectDamageVerdict(Input, Case.Converts);
    }
  }
}

// Pictures that cannot be decoded at all leave no size or picture format to convert from: the run fails
// saying so of the file, in a container that keeps the pictures' size and in one that does not.
TEST_F(PartialSourceTest, PicturesThatCannotBeDecodedFailNamingTheFile) {
  for (const String& Clip : { Media().ClipMP4, Media().ClipTS }) {
    const String Input = GarbledPictures(Clip, Folder, "undecodable" + fs::path(Clip).extension().string(), 1e9);
    SCOPED_TRACE(Input);
    const TConversion Conversion = Convert(Input, AviFormat, Folder.Path("pictures.avi"));
    EXPECT_FALSE(Conversion.Converted);
    EXPECT_EQ(Conversion.Message, Input + ": its pictures could not be decoded");
  }
}

// Pictures whose first seconds cannot be decoded, longer than opening a file reads to learn its streams: the
// output takes its size and format from the first picture that decodes, whether or not the container tells
// them. The loss is counted from the stream's start, alike in every container: a fifth lost converts with the
// loss told, more than half fails by the one rule for damage.
TEST_F(PartialSourceTest, PicturesUndecodableFromTheStartCountAsDamageInEveryContainer) {
  struct TLength {
    int Seconds;
    bool Converts;
  };
  constexpr double Garbled = 6;
  std::vector<TClipRecipe> Clips(std::begin(DamagedStartClips), std::end(DamagedStartClips));
  Clips.push_back({ "mpeg4.ts", "mpegts", "mpeg4", "aac" });
  for (const TClipRecipe& Clip : Clips) {
    for (const TLength Length : { TLength { 30, true }, TLength { 10, false } }) {
      SCOPED_TRACE(Format("%s of %d s, the first %.0f s garbled", Clip.Name, Length.Seconds, Garbled));
      const String Source = Folder.Path(Format("clip %d s ", Length.Seconds) + Clip.Name);
      WriteClipOf(Source, Clip.Format, Clip.Video, Clip.Audio, Length.Seconds);
      const String Input = GarbledPictures(Source, Folder, "bad start " + String(Clip.Name), Garbled);
      const String Output = Folder.Path("bad start.avi");
      const TConversion Conversion = Convert(Input, AviFormat, Output);
      const String Damaged = Input + ": the file is damaged: ";
      EXPECT_EQ(Conversion.Converted, Length.Converts) << Conversion.Message;
      if (!Length.Converts) {
        EXPECT_EQ(Conversion.Message.substr(0, Damaged.size()), Damaged);
        continue;
      }
      EXPECT_TRUE(Warned(Conversion, Damaged + "20 % of its pictures")) << "the loss is told";
      EXPECT_GE(MediaOf(Output).Pictures, int((Length.Seconds - Garbled - 1) * Fixture::FrameRate));
    }
  }
}

// A cut that a lossless cutter wrote by copying packets into MP4 keeps the pictures and sound from the key
// frame before the cut, hidden by an edit list: they lead the decoder in and are no part of the file's time.
// The cut converts in every family, with no damage told.
TEST_F(PartialSourceTest, AStreamCopyCutConvertsInEveryFamilyWithoutDamage) {
  for (const int Format : Families) {
    SCOPED_TRACE(Format);
    const String Output = Folder.Path("cut" + String(FindFormatParameters(Format)->Extension));
    const TConversion Conversion = Convert(Media().CutMP4, Format, Output);
    ASSERT_TRUE(Conversion.Converted) << Conversion.Message;
    EXPECT_FALSE(Warned(Conversion, "could not be decoded"));
    EXPECT_NEAR(MediaOf(Output).SoundSeconds, 4.0, 0.3);
  }
}

// Damage inside a stream's packets costs the same in every container. A transport stream's demuxer cuts its
// byte stream into pictures at their marks and joins a picture whose mark is garbled to the picture before
// it, which decodes alone; an MP4 keeps it as a packet of its own that the decoder refuses. Pictures of 720
// lines (MPEG-2 in MPEG-TS) make packets large beside the transport stream's own headers, so the joined data
// shows only in the packet that holds it. One picture in five garbled converts, told in the log; three in
// five fail, saying the file is damaged.
TEST_F(PartialSourceTest, GarbledPicturesGiveTheSameVerdictInEveryContainer) {
  struct TCase {
    int Garbled;  // the last pictures of every five
    bool Converts;
  };
  const String LargeTS = Folder.Path("720 lines.ts");
  WriteResizingClip(LargeTS, { { 1280, 720 } }, 2.0);
  for (const TCase Case : { TCase { 1, true }, TCase { 3, false } }) {
    for (const String& Clip : { Media().ClipMP4, Media().ClipTS, LargeTS }) {
      const String Input = GarbledPictures(Clip, Folder, "garbled " + fs::path(Clip).filename().string(),
                                           [&](int APicture, double) { return APicture % 5 >= 5 - Case.Garbled; });
      SCOPED_TRACE(Input + Format(": %d of every 5 pictures garbled", Case.Garbled));
      ExpectDamageVerdict(Input, Case.Converts);
    }
  }
}

// Sound whose packets hold several frames, of which its decoder gives the first only, has lost what the others
// held, though no packet was refused: a 3GP with three AMR frames in each packet keeps a third of its sound,
// which fails by the one rule for loss, naming the decoder. One frame a packet converts whole, untold.
TEST_F(PartialSourceTest, SoundPacketsOfSeveralFramesCountWhatTheDecoderGave) {
  for (const int FramesPerPacket : { 1, 3 }) {
    SCOPED_TRACE(Format("%d frames a packet", FramesPerPacket));
    const String Input = Folder.Path(Format("amr %d a packet.3gp", FramesPerPacket));
    WriteAmr3gp(Input, FramesPerPacket);
    const TConversion Conversion = Convert(Input, Mp3Format, Folder.Path("amr.mp3"));
    if (FramesPerPacket == 1) {
      EXPECT_TRUE(Conversion.Converted) << Conversion.Message;
      EXPECT_FALSE(Warned(Conversion, "of its sound")) << "nothing was lost";
      continue;
    }
    EXPECT_FALSE(Conversion.Converted);
    EXPECT_EQ(Conversion.Message, Input + ": the amr_wb decoder could not decode 66 % of its sound");
  }
}

// Pictures whose first ten seconds cannot be decoded, longer than the opening of a file reads, keep their time
// in every container: a transport stream's demuxer joins the lost pictures' data to one packet at the
// stream's start, and the next picture ten seconds later, while the sound runs on, is no jump of the file's
// clock. The first picture that decodes is held from the stream's start, every later one is shown at its own
// time, the picture stream lasts as long as the sound, and the lost third is told.
TEST_F(PartialSourceTest, AStartLostForLongerThanTheOpeningReadsKeepsThePicturesInTime) {
  constexpr int Seconds = 30;
  constexpr double Garbled = 10;
  for (const TClipRecipe Clip : { TClipRecipe { "h264.ts", "mpegts", "libx264", "aac" }, TClipRecipe { "h264.mp4", "mp4", "libx264", "aac" },
                                  TClipRecipe { "h264.mkv", "matroska", "libx264", "aac" } }) {
    SCOPED_TRACE(Clip.Name);
    const String Source = Folder.Path(String("clip ") + Clip.Name);
    WriteClipOf(Source, Clip.Format, Clip.Video, Clip.Audio, Seconds);
    const String Input = GarbledPictures(Source, Folder, "lost start " + String(Clip.Name), Garbled);
    const String Output = Folder.Path("lost start.mp4");
    const TConversion Conversion = Convert(Input, Mp4Format, Output);
    ASSERT_TRUE(Conversion.Converted) << Conversion.Message;
    EXPECT_NEAR(ToldLoss(Conversion, Input, "pictures"), 34, 2);
    const TTimes Times = TimesOf(Output);
    EXPECT_NEAR(Times.PicturesEnd, Times.SoundEnd, 0.5);
    EXPECT_LT(Times.FirstPicture, 0.2);
    // The first picture that decodes is held over the lost stretch; the pictures after it show at their time.
    const int First = ShownFrameNumber(Output, Times.FirstPicture);
    EXPECT_EQ(ShownFrameNumber(Output, Times.FirstPicture + Garbled / 2), First) << "the first picture held";
    for (const int Second : { 11, 20 })
      EXPECT_NEAR(ShownFrameNumber(Output, Times.FirstPicture + Second), Second * Fixture::FrameRate % 256, 2) << "the picture of " << Second << " s";
  }
}

// A minute's pictures lost up to a key frame N s in read alike in every container and keep their time: a
// stretch within what opening the file reads (3 s) or far beyond it, where a transport stream's demuxer joins
// the lost pictures' data to the key frame at the stream's start, which decodes to its one picture. The loss
// is told as N s of 60, the first picture after the lost stretch is held over it and every later one shows at
// its time. Half the pictures lost may fail the file by the one rule for damage.
TEST_F(PartialSourceTest, AStartLostUpToAKeyFrameReadsAlikeAndKeepsThePicturesInTime) {
  constexpr int Seconds = 60;
  TClipShape Shape;
  Shape.KeyInterval = Seconds * Fixture::FrameRate;
  Shape.KeySeconds = { 0, 3 };
  for (int Key = 4; Key < Seconds; Key += 2) Shape.KeySeconds.push_back(Key);
  for (const TClipRecipe Clip : { TClipRecipe { "h264.ts", "mpegts", "libx264", "aac" }, TClipRecipe { "h264.mp4", "mp4", "libx264", "aac" },
                                  TClipRecipe { "h264.mkv", "matroska", "libx264", "aac" } }) {
    const String Source = Folder.Path(String("keys ") + Clip.Name);
    WriteShapedClip(Source, Clip.Format, Clip.Video, Clip.Audio, Seconds, Shape);
    for (const int Lost : { 3, 10, 12, 30 }) {
      SCOPED_TRACE(Format("%s, the first %d s garbled", Clip.Name, Lost));
      const String Input = GarbledPictures(Source, Folder, "lost start " + String(Clip.Name), Lost);
      const String Output = Folder.Path("lost start.mp4");
      const TConversion Conversion = Convert(Input, Mp4Format, Output);
      EXPECT_NEAR(ToldLoss(Conversion, Input, "pictures"), Lost * 100 / Seconds, 2) << Conversion.Message;
      if (Lost * 2 < Seconds) {
        ASSERT_TRUE(Conversion.Converted) << Conversion.Message;
      } else if (!Conversion.Converted) {
        continue;
      }
      const TTimes Times = TimesOf(Output);
      EXPECT_NEAR(Times.PicturesEnd, Times.SoundEnd, 0.5);
      EXPECT_LT(Times.FirstPicture, 0.2);
      for (const double Second : { Lost / 2.0, Lost + 1.0, (Lost + Seconds) / 2.0 })
        EXPECT_NEAR(ShownFrameNumber(Output, Times.FirstPicture + Second), int(std::max<double>(Second, Lost) * Fixture::FrameRate) % 256, 2)
            << "the picture shown at " << Second << " s";
    }
  }
}

// Healthy streams whose pictures come seldom have no damage: a radio service's still picture (MPEG-2 at
// 720x576, one I picture a second on a 25/s clock, MP2 sound) in a transport stream and in a VOB, and a slide
// show (H.264, a picture every 2 s, AAC) in a transport stream. A picture many times larger than the
// average is no sign of data lost after it.
TEST_F(PartialSourceTest, StillPicturesAndSlideShowsConvertWithoutDamage) {
  struct TCase {
    const char* Name;
    const char* Format;
    const char* Video;
    const char* Audio;
    TClipShape Shape;
  };
  const TClipShape Still { 720, 576, Fixture::FrameRate, 1, 0, 0 };
  const TClipShape Slides { Fixture::Width, Fixture::Height, 2 * Fixture::FrameRate, 1, 0, 0 };
  for (const TCase& Case : { TCase { "still.ts", "mpegts", "mpeg2video", "mp2", Still }, TCase { "still.vob", "vob", "mpeg2video", "mp2", Still },
                             TCase { "slides.ts", "mpegts", "libx264", "aac", Slides } }) {
    SCOPED_TRACE(Case.Name);
    const String Input = Folder.Path(Case.Name);
    WriteShapedClip(Input, Case.Format, Case.Video, Case.Audio, 10, Case.Shape);
    const TConversion Conversion = Convert(Input, AviFormat, Folder.Path("seldom.avi"));
    EXPECT_TRUE(Conversion.Converted) << Conversion.Message;
    EXPECT_FALSE(Warned(Conversion, "could not be decoded"));
    EXPECT_FALSE(Warned(Conversion, "could not decode"));
  }
}

// A stream's lost start counts from where the container states the stream starts: Matroska states none for a
// sound that starts seconds after the pictures, beyond what opening the file reads, so that sound has lost
// nothing, whatever start the demuxer gives it.
TEST_F(PartialSourceTest, ASoundThatStartsLateInMatroskaIsNoDamage) {
  for (const int SoundFrom : { 5, 6 }) {
    SCOPED_TRACE(Format("sound from %d s", SoundFrom));
    const String Input = Folder.Path(Format("late sound %d.mkv", SoundFrom));
    TClipShape Shape;
    Shape.SoundFrom = SoundFrom;
    WriteShapedClip(Input, "matroska", "mpeg4", "aac", 10, Shape);
    for (const int Target : { AviFormat, Mp3Format }) {
      const TConversion Conversion = Convert(Input, Target, Folder.Path("late" + String(FindFormatParameters(Target)->Extension)));
      EXPECT_TRUE(Conversion.Converted) << Conversion.Message;
      EXPECT_FALSE(Warned(Conversion, "could not be decoded"));
    }
  }
}

// The same pictures lost read alike in every container, with B-frames or without: an MP4 keeps each damaged
// picture as a packet its decoder refuses, a transport stream's demuxer joins it to the picture before it in
// decoding order, which with B-frames is not the one before it in time. Two and three pictures of every five
// garbled: a loss told with the file converted, and one that fails it.
TEST_F(PartialSourceTest, TheSamePicturesLostReadAlikeWithAndWithoutBFrames) {
  for (const int BFrames : { 0, 2 }) {
    TClipShape Shape;
    Shape.KeyInterval = 25;
    Shape.BFrames = BFrames;
    for (const int Garbled : { 2, 3 }) {
      SCOPED_TRACE(Format("%d B-frames, %d of every 5 pictures garbled", BFrames, Garbled));
      int Told[2] = { -1, -1 };
      for (const int Container : { 0, 1 }) {
        const String Source = Folder.Path(Container == 0 ? "b.mp4" : "b.ts");
        WriteShapedClip(Source, Container == 0 ? "mp4" : "mpegts", "libx264", "aac", 10, Shape);
        const String Input = GarbledPictures(Source, Folder, "garbled " + fs::path(Source).filename().string(),
                                             [&](int APicture, double) { return APicture % 5 >= 5 - Garbled; });
        Told[Container] = ToldLoss(Convert(Input, AviFormat, Folder.Path("b.avi")), Input, "pictures");
        EXPECT_GT(Told[Container], 0) << Input;
      }
      EXPECT_NEAR(Told[0], Told[1], 5) << "MP4 against TS";
    }
  }
}
