// A run that cannot convert all of its input ends failed, with its cause and its input named, and leaves no
// output under the result's name: memory running out at any step, an input that changes while it is read,
// an output stream that gets nothing of its source.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFilterStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVHandles.h"
#include "engine/libav/SwResampleStubs.h"
#include "engine/task/FFmpeg.h"
#include "platform/base/MainThread.h"
#include "tests/engine/DecodeFile.h"
#include "tests/engine/TaskTesting.h"

namespace fs = std::filesystem;

namespace {

using TOptions = std::vector<std::pair<String, String>>;

/// How an entry point fails once its good calls are used up.
enum class TFailure { NoMemory, DamagedData, ThrowsBadAlloc };

/// While it lives, the entry point AMember of ATable works for its first ACalls calls and then fails each
/// call as AFailure says: a library whose allocations fail, damaged media, or an allocation of the engine's
/// own that fails.
template <auto& ATable, auto AMember, class TEntry = std::remove_reference_t<decltype(ATable.*AMember)>>
class TFailingEntry;

template <auto& ATable, auto AMember, class TResult, class... TArgs>
class TFailingEntry<ATable, AMember, TResult (*)(TArgs...)> {
public:
  TFailingEntry(int ACalls, TFailure AFailure) {
    Left = ACalls;
    Failure = AFailure;
    Original = std::exchange(ATable.*AMember, [](TArgs... AArgs) -> TResult {
      if (Left > 0) {
        --Left;
        return Original(AArgs...);
      }
      if (Failure == TFailure::ThrowsBadAlloc) throw std::bad_alloc();
      return Failure == TFailure::NoMemory ? AVERROR(ENOMEM) : AVERROR_INVALIDDATA;
    });
  }
  ~TFailingEntry() { ATable.*AMember = Original; }
  TFailingEntry(const TFailingEntry&) = delete;
  TFailingEntry& operator=(const TFailingEntry&) = delete;

private:
  static inline TResult (*Original)(TArgs...) = nullptr;
  static inline int Left = 0;
  static inline TFailure Failure = TFailure::NoMemory;
};

/// Something installed for the length of one run.
using TInstalled = std::shared_ptr<void>;

/// Installs a TFailingEntry of AMember for a run.
template <auto& ATable, auto AMember> std::function<TInstalled()> Failing(int ACalls, TFailure AFailure) {
  return [=] { return std::make_shared<TFailingEntry<ATable, AMember>>(ACalls, AFailure); };
}

/// While it lives, each read of an input first asks Before, with the read's number (from 1), whether to
/// answer something else than the packet: an input changed or failed under the run.
struct TWatchedReads {
  using TBefore = std::function<std::optional<int>(AVFormatContext* AContext, int ARead)>;
  static inline decltype(LibAVFormat.av_read_frame) Read = nullptr;
  static inline int Reads = 0;
  static inline TBefore Before;
  explicit TWatchedReads(TBefore ABefore) {
    Reads = 0;
    Before = std::move(ABefore);
    Read = std::exchange(LibAVFormat.av_read_frame, [](AVFormatContext* AContext, AVPacket* APacket) {
      const std::optional<int> Answer = Before(AContext, ++Reads);
      return Answer ? *Answer : Read(AContext, APacket);
    });
  }
  ~TWatchedReads() {
    LibAVFormat.av_read_frame = Read;
    Before = nullptr;
  }
};

/// Installs TWatchedReads asking ABefore for a run.
std::function<TInstalled()> Watching(TWatchedReads::TBefore ABefore) {
  return [=] { return std::make_shared<TWatchedReads>(ABefore); };
}

/// Installs TWatchedReads that, before the first read, reads and drops every packet up to the ACount-th of
/// stream AStream: a demuxer that gave nothing of the stream's start.
std::function<TInstalled()> DroppingFirstPackets(int AStream, int ACount) {
  return Watching([=](AVFormatContext* AContext, int ARead) -> std::optional<int> {
    if (ARead > 1) return std::nullopt;
    const TAVPacketHandle Packet(LibAVCodec.av_packet_alloc());
    for (int Dropped = 0; Dropped < ACount && TWatchedReads::Read(AContext, Packet) >= 0; LibAVCodec.av_packet_unref(Packet))
      Dropped += Packet->stream_index == AStream;
    return std::nullopt;
  });
}

/// While it lives, decoders take every packet after their first ACount and decode nothing of it, without
/// refusing it: a decoder that stops short of what the file holds. The end of the stream still reaches them.
struct TDecoderStoppingShort {
  static inline decltype(LibAVCodec.avcodec_send_packet) Send = nullptr;
  static inline int Left = 0;
  explicit TDecoderStoppingShort(int ACount) {
    Left = ACount;
    Send = std::exchange(LibAVCodec.avcodec_send_packet, [](AVCodecContext* AContext, const AVPacket* APacket) {
      if (APacket && Left-- <= 0) return 0;
      return Send(AContext, APacket);
    });
  }
  ~TDecoderStoppingShort() { LibAVCodec.avcodec_send_packet = Send; }
};

/// Installs TDecoderStoppingShort after ACount packets for a run.
std::function<TInstalled()> StoppingShort(int ACount) {
  return [=] { return std::make_shared<TDecoderStoppingShort>(ACount); };
}

/// While it lives, the sound frames decoders give, counted from 0, from the AFrom-th up to the ATo-th come out
/// as frames of 33 channels of unknown places, of silence, as a damaged frame header may tell of.
struct TGarbledSoundLayout {
  static inline decltype(LibAVCodec.avcodec_receive_frame) Receive = nullptr;
  static inline int From = 0;
  static inline int To = 0;
  static inline int Frames = 0;
  TGarbledSoundLayout(int AFrom, int ATo) {
    From = AFrom;
    To = ATo;
    Frames = 0;
    Receive = std::exchange(LibAVCodec.avcodec_receive_frame, [](AVCodecContext* AContext, AVFrame* AFrame) {
      const int Received = Receive(AContext, AFrame);
      if (Received < 0 || AContext->codec_type != AVMEDIA_TYPE_AUDIO) return Received;
      if (const int Frame = Frames++; Frame < From || Frame >= To) return Received;
      const int Samples = AFrame->nb_samples;
      const auto Format = AVSampleFormat(AFrame->format);
      const int Rate = AFrame->sample_rate;
      const int64_t Pts = AFrame->pts;
      const int64_t Shown = AFrame->best_effort_timestamp;
      const int64_t Duration = AFrame->pkt_duration;
      LibAVUtil.av_frame_unref(AFrame);
      AFrame->nb_samples = Samples;
      AFrame->format = Format;
      AFrame->sample_rate = Rate;
      AFrame->pts = Pts;
      AFrame->best_effort_timestamp = Shown;
      AFrame->pkt_duration = Duration;
      AFrame->ch_layout.order = AV_CHANNEL_ORDER_UNSPEC;
      AFrame->ch_layout.nb_channels = 33;
      if (LibAVUtil.av_frame_get_buffer(AFrame, 0) < 0) return AVERROR(ENOMEM);
      LibAVUtil.av_samples_set_silence(AFrame->extended_data, 0, Samples, 33, Format);
      return Received;
    });
  }
  ~TGarbledSoundLayout() { LibAVCodec.avcodec_receive_frame = Receive; }
};

/// Installs TGarbledSoundLayout for the sound frames from AFrom up to ATo for a run.
std::function<TInstalled()> GarblingSoundLayout(int AFrom, int ATo) {
  return [=] { return std::make_shared<TGarbledSoundLayout>(AFrom, ATo); };
}

/// Pictures decoded from the first video stream of AFileName.
int PicturesIn(const String& AFileName) {
  int Pictures = 0;
  DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame*) {
    if (ADecoder->codec_type == AVMEDIA_TYPE_VIDEO) ++Pictures;
  });
  return Pictures;
}

class RunFailureTest : public TTaskTest {
protected:
  /// Runs a task of its own converting AInput with AOptions into Output, with AInstall's result in place
  /// for the run; its failure's message, empty when it finished. A failed task must leave no output.
  String Convert(const String& AInput, const TOptions& AOptions, const std::function<TInstalled()>& AInstall = {}) {
    TCustomFFmpeg Task(20);
    if (!Task.OpenInputFile(AInput)) return "input: " + Task.LastErrMsg();
    for (const auto& [Name, Value] : AOptions) Task.ApplyOption(Name, Value);
    if (Task.OpenOutputFile(Output, false) <= 0) return "output: " + Task.LastErrMsg();
    {
      const TInstalled Installed = AInstall ? AInstall() : nullptr;
      Task.StartConvert(false, tpNormal);
    }
    if (Task.Finished()) return "";
    EXPECT_TRUE(Task.FatalException());
    EXPECT_FALSE(fs::exists(Output)) << "a failed task leaves no output";
    return Task.FatalMessage();
  }

  String Output { Folder.Path("out.avi") };
};

}  // namespace

// Wherever memory runs out in the run (reading, decoding, filtering, converting the sound, encoding, or an
// allocation of the engine's own), the task fails naming its file and the cause, rather than go on as if the
// input had ended there or the frame had been damaged.
TEST_F(RunFailureTest, MemoryRunningOutAtAnyStepFailsTheTaskNamingItsFile) {
  struct TCase {
    const char* Step;
    TOptions Options;
    std::function<TInstalled()> Install;
  };
  const TCase Cases[] = {
    { "read", {}, Failing<LibAVFormat, &TAVFormatStubs::av_read_frame>(20, TFailure::NoMemory) },
    { "decode", {}, Failing<LibAVCodec, &TAVCodecStubs::avcodec_send_packet>(20, TFailure::NoMemory) },
    { "decoded", {}, Failing<LibAVCodec, &TAVCodecStubs::avcodec_receive_frame>(20, TFailure::NoMemory) },
    { "filter", { { "vf", "null" } }, Failing<LibAVFilter, &TAVFilterStubs::av_buffersink_get_frame>(20, TFailure::NoMemory) },
    { "resample", { { "ar", "22050" } }, Failing<LibSwResample, &TSwResampleStubs::swr_convert>(5, TFailure::NoMemory) },
    { "open encoder", {}, Failing<LibAVCodec, &TAVCodecStubs::avcodec_open2>(0, TFailure::NoMemory) },
    { "encode", {}, Failing<LibAVCodec, &TAVCodecStubs::avcodec_send_frame>(20, TFailure::NoMemory) },
    { "engine", {}, Failing<LibAVCodec, &TAVCodecStubs::avcodec_receive_frame>(20, TFailure::ThrowsBadAlloc) },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Step);
    EXPECT_EQ(Convert(Media().ClipAVI, Case.Options, Case.Install), Media().ClipAVI + ": Not enough memory");
  }
}

// A decoder whose buffers memory refuses may give no picture and no error (the H.264 decoder drops the slice
// and goes on): the task fails for lack of memory all the same, not as if its pictures were damaged.
TEST_F(RunFailureTest, ADecoderWhoseBuffersMemoryRefusesFailsForLackOfMemory) {
  for (const String& Input : { Media().ClipAVI, Media().ReorderedMP4 }) {
    for (const int Given : { 0, 10 }) {
      SCOPED_TRACE(Input + " after " + std::to_string(Given) + " buffers");
      EXPECT_EQ(Convert(Input, { { "an", "1" } }, Failing<LibAVCodec, &TAVCodecStubs::avcodec_default_get_buffer2>(Given, TFailure::NoMemory)),
                Input + ": Not enough memory");
    }
  }
}

// A device that fails a read fails the task, whatever the demuxer makes of the failure; an error the
// demuxer ends with on its own ends the input there, as damage does.
TEST_F(RunFailureTest, ADeviceThatFailsAReadFailsTheTask) {
  for (const bool Device : { true, false }) {
    SCOPED_TRACE(Device ? "device" : "demuxer");
    // The reads end after 20 packets with an I/O error, which the byte stream keeps when the device failed.
    const auto EndingReads = [=](AVFormatContext* AContext, int ARead) -> std::optional<int> {
      if (ARead <= 20) return std::nullopt;
      if (Device) AContext->pb->error = AVERROR(EIO);
      return AVERROR(EIO);
    };
    EXPECT_EQ(Convert(Media().ClipAVI, {}, Watching(EndingReads)), Device ? Media().ClipAVI + ": I/O error" : String());
  }
}

// Damaged packets cost only themselves; a stream whose decoder refused most of its packets (as decoders
// short of memory do, calling it damage) or all of them would be missing from the output, and the task fails.
// Less lost is told in the log.
TEST_F(RunFailureTest, AnOutputStreamThatGetsLittleOrNothingOfItsSourceFailsTheTask) {
  struct TCase {
    TOptions Options;
    int Decoded;  // packets decoded before the decoder refuses the rest as damaged
    String Message;
  };
  const TCase Cases[] = {
    { { { "an", "1" } }, 0, Media().ClipAVI + ": its pictures could not be decoded" },
    { { { "vn", "1" } }, 0, Media().ClipAVI + ": no sound of stream #0.1 could be converted" },
    { { { "an", "1" } }, 10, Media().ClipAVI + ": the file is damaged: 80 % of its pictures could not be decoded" },
    { { { "an", "1" } }, 40, "" },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Message);
    EXPECT_EQ(Convert(Media().ClipAVI, Case.Options, Failing<LibAVCodec, &TAVCodecStubs::avcodec_send_packet>(Case.Decoded, TFailure::DamagedData)),
              Case.Message);
  }
}

// What a run lost without a packet refused is measured against where the stream starts and what its packets
// hold, and told by its cause: a stream whose first packets the demuxer never gave lost them (a lead shorter
// than a viewer notices goes untold), and a decoder that gave nothing for packets it took could not decode them,
// the file being whole.
TEST_F(RunFailureTest, LossWithoutARefusedPacketIsMeasuredAndToldByItsCause) {
  struct TCase {
    const char* Loss;
    TOptions Options;
    std::function<TInstalled()> Install;
    String Message;  // of the failure; empty when the run finishes
    String Warning;  // the start of the line that tells the loss; empty when none does
  };
  const TCase Cases[] = {
    { "the sound's first half second never read", { { "vn", "1" } }, DroppingFirstPackets(1, 20), "",
      Media().ClipAVI + ": the file is damaged: 25 % of its sound could not be decoded" },
    { "the sound's first tenth of a second never read", { { "vn", "1" } }, DroppingFirstPackets(1, 4), "", "" },
    { "no picture decoded after the twentieth", { { "an", "1" } }, StoppingShort(20),
      Media().ClipAVI + ": the mpeg4 decoder could not decode 60 % of its pictures", "" },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Loss);
    fs::remove(Output);
    Log.Clear();
    EXPECT_EQ(Convert(Media().ClipAVI, Case.Options, Case.Install), Case.Message);
    String Told;
    for (const auto& Event : Log.At(llWarning))
      if (Event.Text.find("decode") != String::npos) Told = Event.Text;
    EXPECT_EQ(Told.substr(0, Case.Warning.size()), Case.Warning);
    EXPECT_EQ(Told.empty(), Case.Warning.empty()) << Told;
  }
}

// A sound frame of a layout no converter takes (a damaged header read as 33 channels) is damage: left out and
// counted, so that the one rule for damage decides the file and tells it by its name.
TEST_F(RunFailureTest, SoundFramesOfAGarbledLayoutAreCountedAsDamage) {
  struct TCase {
    int From;  // the first sound frame garbled, and the one after the last (of 77 frames of 26 ms)
    int To;
    bool Converts;
    bool Told;  // the loss is told in the log
  };
  const TCase Cases[] = { { 20, 21, true, false }, { 20, 40, true, true }, { 10, 70, false, true } };
  const String Damaged = Media().ClipAVI + ": the file is damaged: ";
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.To - Case.From) + " frames");
    fs::remove(Output);
    Log.Clear();
    const String Message = Convert(Media().ClipAVI, { { "vn", "1" } }, GarblingSoundLayout(Case.From, Case.To));
    String Told;
    for (const auto& Event : Log.At(llWarning))
      if (Event.Text.find("decode") != String::npos) Told = Event.Text;
    if (Case.Converts) {
      EXPECT_EQ(Message, "");
      EXPECT_EQ(Told.starts_with(Damaged), Case.Told) << Told;
    } else {
      EXPECT_TRUE(Message.starts_with(Damaged)) << Message;
    }
    EXPECT_EQ(Message.find("resample"), String::npos) << Message;
  }
}

// A recording still being written, or a file rewritten meanwhile, is not what the output holds.
TEST_F(RunFailureTest, ASourceThatChangesWhileItConvertsFailsTheTask) {
  const String Recording = Folder.Path("recording.mkv");
  const String Whole = ReadFile(Media().ClipMKV);
  struct TCase {
    const char* Change;
    String Start;  // the file when the task opens it
    std::function<void()> During;
  };
  const TCase Cases[] = {
    { "grows", Whole.substr(0, Whole.size() / 2), [&] { std::ofstream(Recording, std::ios::binary | std::ios::app) << Whole.substr(Whole.size() / 2); } },
    { "is touched", Whole, [&] {
       const timespec Times[2] = { { 0, UTIME_OMIT }, { 1000000000, 0 } };
       ASSERT_EQ(utimensat(AT_FDCWD, Recording.c_str(), Times, 0), 0);
     } },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Change);
    WriteFile(Recording, Case.Start);
    const auto ChangeAtTheFifthRead = [&](AVFormatContext*, int ARead) -> std::optional<int> {
      if (ARead == 5) Case.During();
      return std::nullopt;
    };
    EXPECT_EQ(Convert(Recording, {}, Watching(ChangeAtTheFifthRead)), Recording + ": 源文件在转换时改变");
  }
}

namespace {

/// Bytes of address space the process holds now.
Int64 AddressSpaceInUse() {
  long Pages = 0;
  std::ifstream("/proc/self/statm") >> Pages;
  return Int64(Pages) * sysconf(_SC_PAGESIZE);
}

/// What converting AInput into AOutput came to in a child process whose address space may grow by AMargin
/// bytes: "finished", or the refusal or failure with its message. The child dying is a test failure.
String ConvertWithinAddressSpace(const String& AInput, const String& AOutput, Int64 AMargin) {
  int Pipe[2];
  if (pipe(Pipe) != 0) return "pipe";
  const pid_t Child = fork();
  if (Child == 0) {
    close(Pipe[0]);
    SetMainThread();
    const rlimit Limit { rlim_t(AddressSpaceInUse() + AMargin), rlim_t(AddressSpaceInUse() + AMargin) };
    setrlimit(RLIMIT_AS, &Limit);
    String Result;
    {
      TCustomFFmpeg Task(2);
      if (!Task.OpenInputFile(AInput)) Result = "input: " + Task.LastErrMsg();
      else if (Task.OpenOutputFile(AOutput, false) <= 0) Result = "output: " + Task.LastErrMsg();
      else {
        Task.StartConvert(false, tpNormal);
        Result = Task.Finished() ? String("finished") : "run: " + Task.FatalMessage();
      }
    }
    _exit(write(Pipe[1], Result.data(), Result.size()) == ssize_t(Result.size()) ? 0 : 1);
  }
  close(Pipe[1]);
  String Result;
  char Buffer[4096];
  for (ssize_t Read; (Read = read(Pipe[0], Buffer, sizeof Buffer)) > 0;) Result.append(Buffer, size_t(Read));
  close(Pipe[0]);
  int Status = 0;
  waitpid(Child, &Status, 0);
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the conversion took its process down, status " << Status;
  return Result;
}

}  // namespace

// Under a real limit of the address space, as a batch of large pictures meets it, a conversion ends whole
// or fails saying why, whichever step memory runs out at; with room enough it ends whole.
TEST_F(RunFailureTest, UnderALimitOfTheAddressSpaceA1080pConversionEndsWholeOrFailsWithItsCause) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves terabytes of address space for its shadow memory, so no limit on the "
                  "address space can be set under it; the plain build runs this test";
#endif
  const String Input = Media().BarsClips.front().File;
  const int Pictures = PicturesIn(Input);
  int Failed = 0;
  for (const Int64 Margin : { 0, 2, 8, 32, 128, 512, 4096 }) {
    SCOPED_TRACE(Margin);
    const String Result = ConvertWithinAddressSpace(Input, Output, Margin << 20);
    if (Result == "finished") {
      EXPECT_EQ(PicturesIn(Output), Pictures);
      fs::remove(Output);
      continue;
    }
    ++Failed;
    EXPECT_FALSE(fs::exists(Output)) << Result;
    const size_t Cause = Result.find(": ");
    EXPECT_TRUE(Cause != String::npos && Cause + 2 < Result.size()) << Result;
    EXPECT_NE(Margin, 4096) << Result;
  }
  EXPECT_GT(Failed, 0) << "no limit was met";
}
