/*
 * Tests how a TCustomFFmpeg run starts, fails, pauses, resumes, stops and ends, using TStubTask,
 * whose Transcode runs a test's Body in place of a real conversion. A test calls Configure to open
 * the clip and the outputs, CountTerminations to hook OnTerminate, sets Body, and then calls
 * StartConvert. With false, StartConvert runs the task on the caller's thread and returns nullptr.
 * With true, it hands back a suspended worker thread. Pause, Resume and Stop act on that worker
 * while Body loops on Broken and WaitWhilePaused.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <thread>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVFormatStubs.h"
#include "engine/task/FFmpeg.h"
#include "engine/libav/TCodecLockScope.h"
#include "platform/base/MainThread.h"
#include "tests/Patience.h"
#include "tests/engine/TaskTesting.h"

namespace fs = std::filesystem;

namespace {

/// A task whose run is a test's own body, with the run's hooks opened up to it.
class TStubTask : public TCustomFFmpeg {
public:
  using TCustomFFmpeg::TCustomFFmpeg;
  using TCustomFFmpeg::AddCodecItem;
  using TCustomFFmpeg::Broken;
  using TCustomFFmpeg::FDecoderList;
  using TCustomFFmpeg::FEncoderList;
  using TCustomFFmpeg::FFinished;
  using TCustomFFmpeg::MutableOutputFile;
  using TCustomFFmpeg::WaitWhilePaused;

  // Run by Transcode; when empty, the run does nothing and finishes unless the task was already
  // broken.
  std::function<void(TStubTask&)> Body;

protected:
  void Transcode() override {
    if (Body) Body(*this);
    // A Body that throws skips this line, so FFinished keeps its earlier value and the exception
    // leaves Transcode.
    FFinished = !Broken();
  }
};

/// The body of a run that goes on until it is stopped, counting its rounds.
std::function<void(TStubTask&)> Endless(std::atomic<int>& ARounds) {
  // ARounds is captured by reference, so the counter must outlive the task's run. WaitWhilePaused
  // holds the loop while the task is paused, so the count stops growing then.
  return [&ARounds](TStubTask& ATask) {
    while (!ATask.Broken()) {
      ATask.WaitWhilePaused();
      ++ARounds;
      // Lets a WaitServing on the test's thread check its condition again at once.
      WakeWaiters();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
}

// The encoder gets a 64x64 YUV420P picture and a 1/25 time base before opening; the decoder opens
// with its defaults. A failed open is only flagged, and the context is still returned.
AVCodecContext* OpenCodec(const AVCodec* ACodec, bool AEncoder) {
  AVCodecContext* Context = LibAVCodec.avcodec_alloc_context3(ACodec);
  if (AEncoder) {
    Context->width = 64;
    Context->height = 64;
    Context->pix_fmt = AV_PIX_FMT_YUV420P;
    Context->time_base = { 1, 25 };
  }
  // avcodec_open2 is called while this TCodecLockScope is held.
  TCodecLockScope Lock;
  EXPECT_EQ(LibAVCodec.avcodec_open2(Context, ACodec, nullptr), 0);
  return Context;
}

class FFmpegRunTest : public TTaskTest {
protected:
  /// Makes ATask ready to start: one input, one output per name.
  void Configure(TCustomFFmpeg& ATask, std::initializer_list<String> AOutputs = { "out.avi" }) {
    // An ASSERT here returns from Configure only; the calling test goes on running.
    ASSERT_TRUE(ATask.OpenInputFile(Media().ClipAVI)) << ATask.LastErrMsg();
    for (const String& Name : AOutputs) ASSERT_GT(ATask.OpenOutputFile(Folder.Path(Name), false), 0) << ATask.LastErrMsg();
  }
  void CountTerminations(TCustomFFmpeg& ATask) {
    ATask.OnTerminate = [this](TObject* Sender) {
      // Checks that the sender is the fixture's Task, so this hook is for that task only.
      EXPECT_EQ(Sender, &Task);
      // Keeps the thread of the latest end, so tests can tell a synchronous end from an end on the
      // worker.
      TerminatedOn = GetCurrentThreadId();
      ++Terminations;
    };
  }

  TStubTask Task { 20 };
  std::atomic<int> Terminations { 0 };
  std::atomic<Cardinal> TerminatedOn { 0 };
};

}  // namespace

// With no output opened, StartConvert fails before any run, ends the task, and logs the message at
// llQuiet. A later start or cancel adds no second end.
TEST_F(FFmpegRunTest, StartChecksEndTheTaskAtOnce) {
  CountTerminations(Task);
  EXPECT_EQ(Task.StartConvert(true, tpNormal), nullptr);
  EXPECT_EQ(Terminations, 1);
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), "At least one output file must be specified");
  EXPECT_EQ(Log.From(&Task), (std::vector<TLogRecorder::TEvent> { { &Task, llQuiet, "At least one output file must be specified" } }));
  // A task that ended does not start again.
  EXPECT_EQ(Task.StartConvert(false, tpNormal), nullptr);
  Task.CancelConvert(true);
  EXPECT_EQ(Terminations, 1);

  TStubTask NoInput(20);
  ASSERT_EQ(NoInput.OpenOutputFile(Folder.Path("out.avi"), false), 1);
  EXPECT_EQ(NoInput.StartConvert(false, tpNormal), nullptr);
  EXPECT_EQ(NoInput.FatalMessage(), "At least one input file must be specified");
  // The failed start releases the output that was opened, leaving zero.
  EXPECT_EQ(NoInput.nb_output_files(), 0);
}

// What the failed run made goes, written or empty, unless it was completed; a file the run never opened
// stays.
TEST_F(FFmpegRunTest, AFailedRunClosesItsCodecsAndRemovesTheFilesItLeftIncomplete) {
  const String Existing = Folder.Path("existing.avi");
  WriteFile(Existing, "");
  Configure(Task, { "written.avi", "empty.avi", "complete.avi", "existing.avi" });
  CountTerminations(Task);
  AVCodecContext* Encoder = nullptr;
  AVCodecContext* Decoder = nullptr;
  // Each codec is registered through the address of its pointer, so the task can free the context
  // and null the pointer. Outputs 0 to 2 are created, 0 and 2 get four bytes, and only 2 is marked
  // complete. Output 3, existing.avi, is never created by the run.
  Task.Body = [&](TStubTask& ATask) {
    Encoder = OpenCodec(LibAVCodec.avcodec_find_encoder(AV_CODEC_ID_MPEG4), true);
    ATask.AddCodecItem(ATask.FEncoderList, &Encoder);
    Decoder = OpenCodec(LibAVCodec.avcodec_find_decoder(AV_CODEC_ID_MP2), false);
    ATask.AddCodecItem(ATask.FDecoderList, &Decoder);
    for (int I = 0; I < 3; ++I) ASSERT_EQ(ATask.MutableOutputFile(I).CreateFile(), 0);
    for (int I : { 0, 2 })
      LibAVFormat.avio_write(ATask.MutableOutputFile(I).Context->pb, reinterpret_cast<const unsigned char*>("data"), 4);
    ATask.MutableOutputFile(2).TrailerWritten = true;
    throw FFmpegException("Video encoding failed");
  };
  EXPECT_EQ(Task.StartConvert(false, tpNormal), nullptr);
  // Both pointers are null, which shows the failed run freed the registered codecs through the
  // addresses it was given.
  EXPECT_EQ(Encoder, nullptr);
  EXPECT_EQ(Decoder, nullptr);
  EXPECT_TRUE(Task.FEncoderList.empty());
  EXPECT_TRUE(Task.FDecoderList.empty());
  EXPECT_EQ(Terminations, 1);
  // The synchronous start ends the task on the test's own thread.
  EXPECT_EQ(TerminatedOn, GetCurrentThreadId());
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), "Video encoding failed");
  EXPECT_FALSE(Task.Finished());
  EXPECT_EQ(Task.nb_input_files(), 0);
  EXPECT_EQ(Task.nb_output_files(), 0);
  EXPECT_FALSE(fs::exists(Folder.Path("written.avi")));
  EXPECT_FALSE(fs::exists(Folder.Path("empty.avi")));
  // complete.avi keeps its bytes because its trailer was marked as written.
  EXPECT_EQ(ReadFile(Folder.Path("complete.avi")), "data");
  EXPECT_TRUE(fs::exists(Existing));  // never opened by the run, so not the run's to remove
}

// Memory that ran out fails the task naming its input; the task still ends, once, when even its message
// cannot be logged.
TEST_F(FFmpegRunTest, AnAllocationThatFailsEndsTheTaskOnceNamingItsInput) {
  Configure(Task);
  CountTerminations(Task);
  Task.Body = [](TStubTask&) { throw std::bad_alloc(); };
  // Every message the task tries to log throws again, so the failure must end the task even
  // without being logged.
  GlobalLogger()->OnLog = [this](TObject* ASender, Cardinal, TLogLevel, const String&) {
    if (ASender == &Task) throw std::bad_alloc();
  };
  Task.StartConvert(false, tpNormal);
  EXPECT_EQ(Terminations, 1);
  EXPECT_FALSE(Task.Finished());
  EXPECT_TRUE(Task.FatalException());
  EXPECT_EQ(Task.FatalMessage(), Media().ClipAVI + ": Not enough memory");
}

TEST_F(FFmpegRunTest, StopEndsAPausedWorker) {
  Configure(Task);
  CountTerminations(Task);
  std::atomic<int> Rounds { 0 };
  Task.Body = Endless(Rounds);
  TThread* Worker = Task.StartConvert(true, tpNormal);
  ASSERT_NE(Worker, nullptr);
  // A start with true leaves the worker suspended, and the caller must call Start.
  EXPECT_TRUE(Worker->Suspended());  // the caller starts it
  Worker->Start();
  ASSERT_TRUE(WaitServing([&] { return Rounds > 0; }, PatienceMs));
  Task.Pause();
  const int AtPause = Rounds;
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Allows one more round, for the round that may be under way when Pause is called.
  EXPECT_LE(Rounds, AtPause + 1);  // at most the round under way finishes
  Task.Stop(true);
  EXPECT_EQ(Terminations, 1);
  // With a started worker, the end comes on the worker's thread, not on the test's.
  EXPECT_NE(TerminatedOn, GetCurrentThreadId());
  EXPECT_FALSE(Task.Finished());
  EXPECT_FALSE(Task.FatalException());
}

TEST_F(FFmpegRunTest, ResumeLetsAPausedWorkerGoOn) {
  Configure(Task);
  std::atomic<int> Rounds { 0 };
  Task.Body = Endless(Rounds);
  Task.StartConvert(true, tpNormal)->Start();
  ASSERT_TRUE(WaitServing([&] { return Rounds > 0; }, PatienceMs));
  Task.Pause();
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const int Paused = Rounds;
  Task.Resume();
  EXPECT_TRUE(WaitServing([&] { return Rounds > Paused + 2; }, PatienceMs));
  Task.Stop(true);
}

TEST_F(FFmpegRunTest, StopWaitsWhileServingTheWorkersHandOvers) {
  Configure(Task);
  std::atomic<int> HandedOver { 0 };
  // Each Synchronize waits for the main thread to run it. Stop(true) returning therefore shows
  // that it kept serving these hand-overs while it waited for the worker.
  Task.Body = [&](TStubTask& ATask) {
    while (!ATask.Broken()) Synchronize([&] { ++HandedOver; });
  };
  Task.StartConvert(true, tpNormal)->Start();
  ASSERT_TRUE(WaitServing([&] { return HandedOver > 0; }, PatienceMs));
  Task.Stop(true);
  EXPECT_FALSE(Task.Finished());
}

TEST_F(FFmpegRunTest, StopStartsAWorkerNobodyStarted) {
  Configure(Task);
  CountTerminations(Task);
  std::atomic<int> Rounds { 0 };
  Task.Body = Endless(Rounds);
  ASSERT_NE(Task.StartConvert(true, tpNormal), nullptr);
  // Stopping a worker that was never started still ends the task once, and Body never completes a
  // round.
  Task.Stop(true);
  EXPECT_EQ(Terminations, 1);
  EXPECT_EQ(Rounds, 0);
}

TEST_F(FFmpegRunTest, ACancelledTaskThatNeverRanStillEndsOnce) {
  CountTerminations(Task);
  // A cancel without waiting ends the task on another thread. The later cancel and start add no
  // second end.
  Task.CancelConvert(false);
  ASSERT_TRUE(WaitServing([&] { return Terminations > 0; }, PatienceMs));
  EXPECT_NE(TerminatedOn, GetCurrentThreadId());
  Task.CancelConvert(true);
  EXPECT_EQ(Task.StartConvert(false, tpNormal), nullptr);
  EXPECT_EQ(Terminations, 1);
  EXPECT_FALSE(Task.Finished());
  EXPECT_FALSE(Task.FatalException());
}

TEST_F(FFmpegRunTest, WorkersRunAtTheAskedPriority) {
  struct TCase {
    TThreadPriority Priority;
    int Policy;
    int Nice;
  };
  // tpIdle must give SCHED_IDLE; its Nice of -1 means the nice value is not checked. tpLower must
  // give SCHED_OTHER with nice 10.
  for (const TCase& Case : { TCase { tpIdle, SCHED_IDLE, -1 }, TCase { tpLower, SCHED_OTHER, 10 } }) {
    TStubTask Worker(20);
    Configure(Worker);
    int Policy = -1;
    int Nice = -100;
    std::atomic<bool> Ended { false };
    Worker.Body = [&](TStubTask&) {
      Policy = sched_getscheduler(0);
      // Reads the nice value of the worker thread itself, through gettid, and not of the whole
      // process.
      Nice = getpriority(PRIO_PROCESS, gettid());
    };
    Worker.OnTerminate = [&](TObject*) { Ended = true; };
    Worker.StartConvert(true, Case.Priority)->Start();
    ASSERT_TRUE(WaitServing([&] { return Ended.load(); }, PatienceMs));
    EXPECT_EQ(Policy, Case.Policy);
    if (Case.Nice >= 0) {
      EXPECT_EQ(Nice, Case.Nice);
    }
    EXPECT_TRUE(Worker.Finished());
  }
}
