// A file that announces a stream it never sends (a broadcast service announcing a language it does not send)
// is read at its opening only as far as a file without it: no opening reads on to find a stream whose
// packets the stretch it read never held.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <utility>

#include "engine/libav/UnicodeProtocol.h"
#include "engine/probe/AVProbe.h"
#include "engine/task/FFmpeg.h"
#include "tests/engine/TaskTesting.h"

namespace fs = std::filesystem;

namespace {

/// While it lives, counts the bytes the engine reads of one file through its byte stream.
class TCountedReads {
public:
  explicit TCountedReads(const String& AFile) {
    struct stat Info {};
    stat(AFile.c_str(), &Info);
    File = Info.st_ino;
    Counted = 0;
    Previous = ReplaceDescriptorRead(&Read);
  }
  ~TCountedReads() { ReplaceDescriptorRead(Previous); }
  TCountedReads(const TCountedReads&) = delete;
  TCountedReads& operator=(const TCountedReads&) = delete;

  /// The bytes read since the last call (or the start), counted from zero again.
  Int64 Take() { return Counted.exchange(0); }

private:
  static ssize_t Read(int ADescriptor, void* ABuffer, size_t ASize) {
    const ssize_t Got = ::read(ADescriptor, ABuffer, ASize);
    struct stat Info {};
    if (Got > 0 && fstat(ADescriptor, &Info) == 0 && Info.st_ino == File) Counted += Got;
    return Got;
  }

  static inline ino_t File { 0 };
  static inline std::atomic<Int64> Counted { 0 };
  TDescriptorRead Previous;
};

class AnnouncedStreamTest : public TTaskTest {};

}  // namespace

// The probe, a task's opening and the run's second opening each read the stretch that opening a file reads
// (a few seconds, and the end for its length), not the whole file; the conversion then reads it once.
TEST_F(AnnouncedStreamTest, AStreamAnnouncedButNeverSentIsNotReadFor) {
  const String Input = Folder.Path("unsent language.ts");
  WriteClipWithUnsentSound(Input, 60);
  const Int64 Size = Int64(fs::file_size(Input));
  TCountedReads Reads(Input);
  {
    TAVProbe Probe(nullptr);
    ASSERT_TRUE(Probe.LoadFile(Input)) << Probe.LastErrMsg();
    EXPECT_EQ(Probe.AudioStreamCount(), 2);
    EXPECT_EQ(Probe.FirstAudioStreamInfo().Channels, 2);
  }
  EXPECT_LT(Reads.Take() * 2, Size) << "the probe read on";
  TCustomFFmpeg Conversion(20);
  ASSERT_TRUE(Conversion.OpenInputFile(Input)) << Conversion.LastErrMsg();
  EXPECT_LT(Reads.Take() * 2, Size) << "the task's opening read on";
  for (const auto& [Name, Value] : { std::pair { "vcodec", "mpeg4" }, std::pair { "acodec", "pcm_s16le" } }) Conversion.ApplyOption(Name, Value);
  ASSERT_GT(Conversion.OpenOutputFile(Folder.Path("converted.mkv"), false), 0) << Conversion.LastErrMsg();
  Conversion.StartConvert(false, tpNormal);
  ASSERT_TRUE(Conversion.Finished()) << Conversion.FatalMessage();
  EXPECT_LT(Reads.Take(), Size * 2) << "the run's opening read on";
}
