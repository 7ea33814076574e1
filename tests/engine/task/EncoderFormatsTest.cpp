/*
 * Checks the helpers that fit a codec context's settings to what an encoder lists: sample rate,
 * pixel and sample formats, frame size, frame rate, and the pick of a default stream in a file.
 * Each test fills the fixture's context, and for hand-made lists a zeroed AVCodec whose list
 * fields point at static arrays ending in a terminator. It then calls one helper and reads back
 * the field that helper sets. Real encoders found by name check that the chosen values are ones
 * those encoders open with or list. Warnings are read from the test log by their sender.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/task/DefaultStream.h"
#include "engine/task/EncoderFormats.h"
#include "tests/engine/TaskTesting.h"

namespace {

// avcodec_free_context takes the pointer's address, so it is given the address of the parameter
// copy rather than the unique_ptr's own pointer.
struct TCodecContextDeleter {
  void operator()(AVCodecContext* AContext) const { LibAVCodec.avcodec_free_context(&AContext); }
};

class EncoderFormatsTest : public TTaskTest {
protected:
  // The context is allocated with no codec and is shared by every case in a test, so each case
  // sets every field it relies on.
  EncoderFormatsTest() : Context(LibAVCodec.avcodec_alloc_context3(nullptr)) {}

  std::unique_ptr<AVCodecContext, TCodecContextDeleter> Context;
  // Zero-initialised, so every list is null and the id is zero until a test sets them.
  AVCodec Encoder {};  // an encoder as far as its lists go
  // Only identifies, in the log, the warnings that ChooseSampleRate gives.
  TObject Sender;
};

}  // namespace

TEST_F(EncoderFormatsTest, SampleRateIsTheNearestListedOne) {
  // The 0 ends the list.
  static const int Rates[] = { 44100, 48000, 0 };
  Encoder.supported_samplerates = Rates;
  struct TCase {
    int Requested;
    int Chosen;
    bool Warned;
  };
  // 46050 lies 1950 from both 44100 and 48000, and the expected 44100 shows that a tie goes to the
  // rate listed first; 47000 is 2900 from 44100 and 1000 from 48000, so it takes 48000. An exact
  // match gives no warning.
  for (const TCase& Case : { TCase { 22050, 44100, true }, TCase { 46050, 44100, true }, TCase { 47000, 48000, true },
                             TCase { 48000, 48000, false } }) {
    // Cleared for each case, so the count covers only this call.
    Log.Clear();
    Context->sample_rate = Case.Requested;
    ChooseSampleRate(&Sender, Context.get(), &Encoder);
    EXPECT_EQ(Context->sample_rate, Case.Chosen) << Case.Requested;
    EXPECT_EQ(Log.From(&Sender).size(), Case.Warned ? 1u : 0u) << Case.Requested;
  }
  // The log was last cleared before the 48000 case, which warned nothing, so this call's warning
  // is the only entry.
  Context->sample_rate = 22050;
  ChooseSampleRate(&Sender, Context.get(), &Encoder);
  ASSERT_EQ(Log.From(&Sender).size(), 1u);
  EXPECT_EQ(Log.From(&Sender)[0].Level, llWarning);
  // The message names the rate that was actually set.
  EXPECT_EQ(Log.From(&Sender)[0].Text, "Requested sampling rate unsupported using closest supported (44100)");
}

TEST_F(EncoderFormatsTest, FormatsOutsideTheListGiveWayToItsFirst) {
  static const AVPixelFormat Pictures[] = { AV_PIX_FMT_YUV420P, AV_PIX_FMT_NONE };
  static const AVSampleFormat Samples[] = { AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_NONE };
  Encoder.pix_fmts = Pictures;
  Encoder.sample_fmts = Samples;
  Context->pix_fmt = AV_PIX_FMT_RGB24;
  Context->sample_fmt = AV_SAMPLE_FMT_FLTP;
  // RGB24 and FLTP are absent from the one-entry lists, so each field takes the list's first
  // entry.
  ChoosePixelFormat(Context.get(), &Encoder, true);
  ChooseSampleFormat(Context.get(), &Encoder);
  EXPECT_EQ(Context->pix_fmt, AV_PIX_FMT_YUV420P);
  EXPECT_EQ(Context->sample_fmt, AV_SAMPLE_FMT_S16);

  // MJPEG keeps plain YUV 4:2:0 when unofficial extensions are allowed.
  static const AVPixelFormat Jpeg[] = { AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_NONE };
  // The list holds only YUVJ420P. With strict -1 the plain YUV420P is kept anyway; with strict 0
  // it gives way to the listed YUVJ420P.
  Encoder.id = AV_CODEC_ID_MJPEG;
  Encoder.pix_fmts = Jpeg;
  for (const auto& [Strict, Chosen] : { std::pair { -1, AV_PIX_FMT_YUV420P }, std::pair { 0, AV_PIX_FMT_YUVJ420P } }) {
    Context->pix_fmt = AV_PIX_FMT_YUV420P;
    Context->strict_std_compliance = Strict;
    ChoosePixelFormat(Context.get(), &Encoder, true);
    EXPECT_EQ(Context->pix_fmt, Chosen) << Strict;
  }

  // Without lists nothing changes.
  AVCodec Open {};
  Context->pix_fmt = AV_PIX_FMT_RGB24;
  // A codec with null lists, and a null codec, both leave the format untouched.
  ChoosePixelFormat(Context.get(), &Open, false);
  ChoosePixelFormat(Context.get(), nullptr, false);
  EXPECT_EQ(Context->pix_fmt, AV_PIX_FMT_RGB24);
}

// Without a format asked for, a picture becomes 8-bit 4:2:0 wherever the encoder takes it; one asked for
// stays when the encoder takes it.
TEST_F(EncoderFormatsTest, PicturesBecome8Bit420UnlessAFormatIsAskedFor) {
  struct TCase {
    const char* Encoder;
    AVPixelFormat Source;
    bool Asked;
    AVPixelFormat Chosen;
  };
  // The third field says whether the source format was asked for. Only the asked-for cases keep a
  // non-4:2:0 source, and only when the encoder accepts it.
  const TCase Cases[] {
    { "libx264", AV_PIX_FMT_YUV444P, false, AV_PIX_FMT_YUV420P },
    { "libx264", AV_PIX_FMT_YUV422P, false, AV_PIX_FMT_YUV420P },
    { "libx264", AV_PIX_FMT_YUV420P10LE, false, AV_PIX_FMT_YUV420P },
    { "libx264", AV_PIX_FMT_GRAY8, false, AV_PIX_FMT_YUV420P },
    { "libx264", AV_PIX_FMT_YUVJ420P, false, AV_PIX_FMT_YUVJ420P },  // full range stays: still 8-bit 4:2:0
    { "libx264", AV_PIX_FMT_NV12, false, AV_PIX_FMT_NV12 },
    { "libx264", AV_PIX_FMT_YUV444P, true, AV_PIX_FMT_YUV444P },
    { "libx264", AV_PIX_FMT_YUV420P10LE, true, AV_PIX_FMT_YUV420P10LE },
    { "libx264", AV_PIX_FMT_RGB24, true, AV_PIX_FMT_YUV420P },        // asked for, refused: the first listed
    { "mpeg2video", AV_PIX_FMT_YUV422P, false, AV_PIX_FMT_YUV420P },
    { "mpeg2video", AV_PIX_FMT_YUV422P, true, AV_PIX_FMT_YUV422P },
    { "mpeg4", AV_PIX_FMT_YUV444P, false, AV_PIX_FMT_YUV420P },
    { "mjpeg", AV_PIX_FMT_YUVJ444P, false, AV_PIX_FMT_YUV420P },
    { "png", AV_PIX_FMT_RGBA, false, AV_PIX_FMT_RGBA },               // no 4:2:0 at all: the source's stays
    { "png", AV_PIX_FMT_YUV420P, false, AV_PIX_FMT_RGB24 },
  };
  for (const TCase& Case : Cases) {
    const AVCodec* Codec = LibAVCodec.avcodec_find_encoder_by_name(Case.Encoder);
    ASSERT_NE(Codec, nullptr) << Case.Encoder;
    // Pinned to 0 for every case, so the MJPEG allowance for unofficial extensions is off
    // throughout.
    Context->strict_std_compliance = 0;
    Context->pix_fmt = Case.Source;
    ChoosePixelFormat(Context.get(), Codec, Case.Asked);
    EXPECT_EQ(Context->pix_fmt, Case.Chosen) << Case.Encoder << " " << LibAVUtil.av_get_pix_fmt_name(Case.Source) << " " << Case.Asked;
  }
  // An encoder whose only 4:2:0 is full range takes that.
  static const AVPixelFormat FullRange[] = { AV_PIX_FMT_YUVJ444P, AV_PIX_FMT_YUVJ420P, AV_PIX_FMT_NONE };
  // YUVJ444P is listed but was not asked for, so it is still moved to 4:2:0, which here exists
  // only as full range.
  Encoder.pix_fmts = FullRange;
  Context->pix_fmt = AV_PIX_FMT_YUVJ444P;
  ChoosePixelFormat(Context.get(), &Encoder, false);
  EXPECT_EQ(Context->pix_fmt, AV_PIX_FMT_YUVJ420P);
}

// A size taken from the source (a phone's 301x175, a size grown to square pixels) becomes one each encoder
// opens with.
TEST_F(EncoderFormatsTest, ASizeFromTheSourceIsRoundedDownToOneTheEncoderOpensWith) {
  for (const char* Name : { "mpeg4", "wmv2", "msmpeg4", "rv10", "rv20", "flv", "mpeg2video" }) {
    SCOPED_TRACE(Name);
    const AVCodec* Codec = LibAVCodec.avcodec_find_encoder_by_name(Name);
    ASSERT_NE(Codec, nullptr);
    // Allocated with the codec, so the context starts from that encoder's defaults.
    std::unique_ptr<AVCodecContext, TCodecContextDeleter> Encoder(LibAVCodec.avcodec_alloc_context3(Codec));
    Encoder->width = 301;
    Encoder->height = 175;
    Encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    // A time base is set because opening the encoder needs one.
    Encoder->time_base = { 1, 25 };
    RoundDownFrameSize(Encoder.get());
    // Rounding may take at most 15 off each side, e.g. 301x175 must stay at or above 286x160.
    EXPECT_GE(Encoder->width, 301 - 15);
    EXPECT_GE(Encoder->height, 175 - 15);
    // avcodec_open2 returns 0 on success, which proves the rounded size is one this encoder
    // accepts.
    EXPECT_EQ(LibAVCodec.avcodec_open2(Encoder.get(), Codec, nullptr), 0) << Encoder->width << "x" << Encoder->height;
  }
}

TEST_F(EncoderFormatsTest, FrameRateIsTheNearestListedOneTheEncoderOpensWith) {
  // The MPEG-1 encoder's own list: its unofficial rates only count when unofficial extensions are allowed.
  const AVCodec* Mpeg1 = LibAVCodec.avcodec_find_encoder_by_name("mpeg1video");
  ASSERT_NE(Mpeg1, nullptr);
  struct TCase {
    AVRational Requested;
    int Strict;
    AVRational Chosen;
  };
  // At strict 0, 12, 15 and 10 fps all go to 24000/1001, and 29.97 goes to 30000/1001 (about
  // 29.97003); 25 is listed and stays. At strict -1 the unofficial 12 is allowed and kept.
  for (const TCase& Case : { TCase { { 12, 1 }, 0, { 24000, 1001 } }, TCase { { 15, 1 }, 0, { 24000, 1001 } },
                             TCase { { 10, 1 }, 0, { 24000, 1001 } }, TCase { { 2997, 100 }, 0, { 30000, 1001 } },
                             TCase { { 25, 1 }, 0, { 25, 1 } }, TCase { { 12, 1 }, -1, { 12, 1 } } }) {
    Context->strict_std_compliance = Case.Strict;
    const AVRational Chosen = ChooseFrameRate(Case.Requested, Context.get(), Mpeg1);
    // av_cmp_q compares values, so a rate equal to the expected one but written with other terms
    // still passes.
    EXPECT_EQ(av_cmp_q(Chosen, Case.Chosen), 0) << Case.Requested.num << "/" << Case.Requested.den << " strict " << Case.Strict
                                                 << " gave " << Chosen.num << "/" << Chosen.den;
  }

  // Other encoders keep their whole list; without a list the rate stays.
  static const AVRational Rates[] = { { 25, 1 }, { 30, 1 }, { 0, 0 } };
  Encoder.supported_framerates = Rates;
  Context->strict_std_compliance = 0;
  // 12 is 13 from 25 and 18 from 30, so it takes 25; 29 is 1 from 30.
  EXPECT_EQ(av_cmp_q(ChooseFrameRate({ 12, 1 }, Context.get(), &Encoder), AVRational { 25, 1 }), 0);
  EXPECT_EQ(av_cmp_q(ChooseFrameRate({ 29, 1 }, Context.get(), &Encoder), AVRational { 30, 1 }), 0);
  AVCodec Open {};
  // No list, or no codec, returns the requested rate unchanged.
  EXPECT_EQ(av_cmp_q(ChooseFrameRate({ 12, 1 }, Context.get(), &Open), AVRational { 12, 1 }), 0);
  EXPECT_EQ(av_cmp_q(ChooseFrameRate({ 12, 1 }, Context.get(), nullptr), AVRational { 12, 1 }), 0);
}

TEST_F(EncoderFormatsTest, DefaultStreamPrefersTheMarkedThenTheLongerThenTheRicher) {
  struct TFormatDeleter {
    void operator()(AVFormatContext* AContext) const { LibAVFormat.avformat_free_context(AContext); }
  };
  std::unique_ptr<AVFormatContext, TFormatDeleter> File(LibAVFormat.avformat_alloc_context());
  struct TStreamSpec {
    AVMediaType Type;
    bool Default;
    int64_t Frames;
    int64_t BitRate;
  };
  // Streams are added in this order, so each stream's index is its position in the table.
  const TStreamSpec Specs[] = {
    { AVMEDIA_TYPE_VIDEO, false, 100, 900000 },  // 0
    { AVMEDIA_TYPE_VIDEO, false, 200, 100000 },  // 1: more frames than 0
    { AVMEDIA_TYPE_AUDIO, false, 50, 64000 },    // 2
    { AVMEDIA_TYPE_AUDIO, false, 50, 128000 },   // 3: same frames, higher rate
    { AVMEDIA_TYPE_AUDIO, false, 50, 128000 },   // 4: equal to 3
    { AVMEDIA_TYPE_SUBTITLE, false, 0, 0 },      // 5
    { AVMEDIA_TYPE_SUBTITLE, true, 0, 0 },       // 6: marked default
  };
  for (const TStreamSpec& Spec : Specs) {
    // The new streams belong to File and are freed with it.
    AVStream* Stream = LibAVFormat.avformat_new_stream(File.get(), nullptr);
    Stream->codecpar->codec_type = Spec.Type;
    Stream->disposition = Spec.Default ? AV_DISPOSITION_DEFAULT : 0;
    Stream->nb_frames = Spec.Frames;
    Stream->codecpar->bit_rate = Spec.BitRate;
  }
  // Video 1 wins on frames despite its lower bit rate. Audio 3 and 4 tie on frames and rate, and
  // the earlier one, 3, is kept. Subtitle 6 wins by its default mark. No data stream exists, so
  // the result is -1.
  EXPECT_EQ(DefaultStreamIndex(File.get(), AVMEDIA_TYPE_VIDEO), 1);
  EXPECT_EQ(DefaultStreamIndex(File.get(), AVMEDIA_TYPE_AUDIO), 3);
  EXPECT_EQ(DefaultStreamIndex(File.get(), AVMEDIA_TYPE_SUBTITLE), 6);
  EXPECT_EQ(DefaultStreamIndex(File.get(), AVMEDIA_TYPE_DATA), -1);
  // The filter rules out stream 1, leaving 0.
  EXPECT_EQ(DefaultStreamIndex(File.get(), AVMEDIA_TYPE_VIDEO, [](const AVStream* S) { return S->index != 1; }), 0);
  // Marked default, stream 0 now beats stream 1 despite having fewer frames.
  File->streams[0]->disposition = AV_DISPOSITION_DEFAULT;
  EXPECT_EQ(DefaultStreamIndex(File.get(), AVMEDIA_TYPE_VIDEO), 0);
}
