#pragma once
// One run of a conversion task: the working tables made from its opened files, the read loop, decoding,
// audio and video output, filters, subtitles, packet writing and progress.
#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/libav/AVHandles.h"
#include "engine/transcode/TAVInputFile.h"
#include "engine/transcode/TAVInputStream.h"
#include "engine/transcode/TAVOutputStream.h"
#include "engine/transcode/TMuxedStream.h"
#include "engine/libav/TRGBConvertContext.h"
#include "engine/transcode/TSampleBuffer.h"

class TCustomFFmpeg;
struct TFFmpegSettings;

/// The body of a task's run. Run sets up the tables, reads every input, writes every output and closes
/// its codecs; a stopped run still flushes and writes its trailers. Failures raise FFmpegException and
/// leave the codecs opened so far in the task's codec lists. Everything the run allocated goes with the
/// object, also when it ends by an exception.
class TTranscoder {
public:
  explicit TTranscoder(TCustomFFmpeg& ATask);
  ~TTranscoder();
  TTranscoder(const TTranscoder&) = delete;
  TTranscoder& operator=(const TTranscoder&) = delete;

  void Run();

private:
  // Set-up (TranscodeSetup.cpp)
  void Setup();
  void BuildInputTables();
  void BuildOutputTables();
  void MapStreams();
  int DefaultSource(int AFile, const AVStream* AOutput) const;
  void SetupCodecs();
  void SetupCopy(TAVOutputStream& AOst, TAVInputStream& AIst);
  void SetupAudioEncoding(TAVOutputStream& AOst, TAVInputStream& AIst);
  void SetupVideoEncoding(TAVOutputStream& AOst, TAVInputStream& AIst);
  /// Gives an output that cannot say its pixels' shape square pixels, and the picture its shape in them.
  void FitPixelShape(TAVOutputStream& AOst);
  void SetupTwoPass(TAVOutputStream& AOst, int AIndex);
  void SetupBitstreamFilters();
  void OpenEncoders();
  void OpenEncoder(TAVOutputStream& AOst, int AIndex);
  void ReopenEncoder(TAVOutputStream& AOst, int AIndex);
  void PrepareEncoder(TAVOutputStream& AOst);
  int OpenCodec(TAVOutputStream& AOst, const AVCodec* ACodec);
  void OpenDecoders();
  void OpenDecoder(TAVInputStream& AIst);
  void InitTimes();
  void CopyMetadataMaps();
  void CopyChapters();
  /// Where input AFile begins in the output (µs): 0, or in join mode the expected end of the inputs before it.
  Int64 JoinedStart(int AFile) const;
  void WriteHeaders();
  void PrintStreamMapping();
  [[noreturn]] void FailAfterMapping(const String& AMessage);
  int OutputFileCount() const;

  // Main loop and join mode (TranscodeLoop.cpp)
  void ReadLoop();
  int ChooseInputFile(const std::vector<bool>& ANoPacket);
  int ChooseJoinedFile(int ACurrent);
  /// Gives a progress report when the report interval has passed since the last one.
  void ReportProgressWhenDue(int AFile);
  /// Logs a warning when an input's streams ended well before the file said they would (a cut file).
  void WarnOfEarlyEnd(int AFile);
  bool FeedsOutput(const TAVInputStream& AIst) const;

  // What fails a run beyond a failing step's own message (RunFailures.cpp)
  /// Whether ACode, from a call given media to read, decode, filter, convert or write, says that memory or
  /// the system failed the call, rather than that the media was damaged (which costs only what it touched).
  static bool SystemFailure(int ACode);
  /// Raises the failure ACode of a call that worked on the media of input AFile: the file's name and the cause.
  [[noreturn]] void FailInput(int AFile, int ACode) const;
  /// Raises that input AFile's pictures could not be decoded.
  [[noreturn]] void FailUndecodablePictures(int AFile) const;
  /// What says that codec AContext, working for input AFile's media, failed a call (an open, a frame) with
  /// ACode: the file's name and the cause when memory or the system failed it (threads that could not be
  /// made among them, or any failure while the address space has no room for what the codec needs), else
  /// AMessage.
  String CodecFailure(int ACode, int AFile, const AVCodecContext* AContext, const String& AMessage) const;
  /// Counts APacket, read of AIst for an output, into the stream's time the file holds.
  void NoteRead(TAVInputStream& AIst, const AVPacket* APacket);
  /// Counts the stretch from where the file states AIst starts up to ATime, its first packet's time, as held
  /// and lost, when it is long enough to notice and the file was read from its start.
  void NoteLead(TAVInputStream& AIst, Int64 ATime);
  /// Counts AFrame, decoded of AIst, into the stream's time the decoded frames show, and the damage the
  /// decoder concealed in it.
  void NoteDecoded(TAVInputStream& AIst, const AVFrame* AFrame);
  /// Once the input has been read and the decoders flushed, for a run that was not stopped: raises when an
  /// input changed while it was read, when an output got nothing of sources that held no packet, when an
  /// output stream got nothing of a source that had media for it (a cover picture is left out with a
  /// warning), or when damage cost most of a stream (less is told in the log).
  void CheckComplete() const;
  /// What says that the file lost ALost of the AHeld µs AIst holds.
  String DamageText(const TAVInputStream& AIst, Int64 AHeld, Int64 ALost) const;
  /// What says that AIst's decoder could not decode ALost of the AHeld µs the file holds, nothing of it damaged.
  String ShortDecodeText(const TAVInputStream& AIst, Int64 AHeld, Int64 ALost) const;

  // Time line of the input streams (TimeLine.cpp)
  /// Moves APacket's times onto the run's time line: the task's offset and scale, and the discontinuities
  /// its stream continues across.
  void AdjustTimestamps(TAVInputStream& AIst, int AFile, AVPacket* APacket);
  /// Whether ATime (µs, the run's time line) lies within AReach (µs) of another running stream's clock.
  bool NearAnotherClock(const TAVInputStream& AIst, Int64 ATime, Int64 AReach) const;
  /// Whether AOst ended its recording, ending it when ATime (µs) is past the recording's end.
  bool PastRecordingTime(TAVOutputStream& AOst, Int64 ATime);
  bool EndOfJoinedFile(int AFile);
  void Finish();
  void CloseCodecs();

  // Packet step (PacketStep.cpp)
  int ProcessPacket(TAVInputStream& AIst, const AVPacket* APacket);
  int DecodeFrames(TAVInputStream& AIst, const AVPacket* APacket);
  /// -1 for a decoder's failure ACode on damaged media, noted as damage of AIst where APacket (the packet
  /// sent last, nullptr at the end) lies; raises the input's failure when the system failed it.
  int DecodeFailure(TAVInputStream& AIst, const AVPacket* APacket, int ACode);
  /// Notes APacket (nullptr at the end) as sent to AIst's decoder, and counts what the decoder told of damage
  /// in its log since last asked into AIst's loss, among the packets sent last.
  void NoteReports(TAVInputStream& AIst, const AVPacket* APacket);
  void AdvanceClock(TAVInputStream& AIst, const AVPacket* APacket);
  void OutputAudioFrame(TAVInputStream& AIst, AVFrame* AFrame);
  void OutputVideoFrame(TAVInputStream& AIst, AVFrame* AFrame);
  void OutputPicture(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame);
  void OutputSubtitle(TAVInputStream& AIst, const AVPacket* APacket, AVSubtitle& ASubtitle);
  void CopyPacket(TAVOutputStream& AOst, const TAVInputStream& AIst, const AVPacket* APacket);
  void EmulateRate(const TAVInputStream& AIst) const;
  bool StartReached(const TAVInputStream& AIst) const;
  /// The time a decoded frame is heard or shown at (µs): its own time stamp, else the input clock.
  Int64 FrameTime(const TAVInputStream& AIst, const AVFrame* AFrame) const;
  int IndexOf(const TAVInputStream& AIst) const;
  void DrainEncoders(TAVInputStream& AIst);

  // Audio output (AudioOutput.cpp)
  /// Once the output's encoders are open: where AOst's output places its sound by count, moves the sound's
  /// clock on by the encoder's priming, played before the sound, and keeps the sound as late as the pictures.
  void AllowForPriming(TAVOutputStream& AOst);
  /// How long (s) the video encoders of AFile hold pictures back to reorder them.
  double PictureDelay(const TOutputFileContext& AFile) const;
  void do_audio_out(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame);
  /// ASamples samples of silence in AFrame's format, through AOst's converter into its FIFO.
  void QueueSilence(TAVOutputStream& AOst, const AVFrame* AFrame, Int64 ASamples);
  /// Converts ACount samples for AOst's encoder and encodes every whole encoder frame its FIFO then holds.
  void QueueAudio(TAVOutputStream& AOst, const uint8_t* const* ASamples, int ACount);
  void ApplyVolume(AVFrame* AFrame) const;
  /// Makes AOst's converter for AFrame, of AIst, unless it has one for its format, rate and channels. False
  /// when none can be made for a frame unlike its stream's sound (a damaged frame telling of 33 channels);
  /// raises when none can be made for the stream's own sound.
  bool PrepareResampler(TAVOutputStream& AOst, const TAVInputStream& AIst, const AVFrame* AFrame);
  /// Counts AFrame, decoded of AIst but left out, as sound the file lost to damage.
  void LoseDamagedSound(TAVInputStream& AIst, const AVFrame* AFrame);
  void EncodeAudioFifo(TAVOutputStream& AOst, bool AFinal);

  // Video output (VideoOutput.cpp)
  int WriteVideoFrame(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame);
  int FrameCount(TAVOutputStream& AOst);
  /// How long one picture of AOst's source lasts, in output frame periods; one period where the source
  /// does not tell its rate.
  double PictureSpan(const TAVOutputStream& AOst) const;
  const AVFrame* CropAndScale(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame);
  /// Follows a change of the picture's size, format or pixel shape: the scaler is made anew for it, to the output's size.
  void FollowInputSize(TAVOutputStream& AOst, const TAVInputStream& AIst, const AVFrame* AFrame);
  /// Makes AOst's scaler from its pictures' cropped size and format (colours ASource) to its picture box in
  /// the encoder's format, and the picture it scales into when there is none yet.
  void BuildScaler(TAVOutputStream& AOst, const TPictureColours& ASource);
  /// Logs that AIst's pictures changed size or format, as AFrame shows.
  void LogPictureChange(const TAVInputStream& AIst, const AVFrame* AFrame);

  // Picture pre-processing, hooks and preview outlets (PictureProcessing.cpp)
  void PreprocessVideoFrame(TAVInputStream& AIst, AVFrame* AFrame);
  void RunCustomHook(AVFrame* AFrame, Int64 APTS);
  void RunPostHooks(const AVFrame* AFrame, Int64 APTS);

  // Video filter graph (VideoFilterGraph.cpp)
  /// Builds AOst's graph for AIst's pictures, or remade for APicture, whose size or format differs from the
  /// pictures the graph was made for (the frame the output was opened with stays); true on failure.
  bool BuildFilterGraph(TAVInputStream& AIst, TAVOutputStream& AOst, const AVFrame* APicture = nullptr);
  /// Hands on what AOst's graph holds, then makes it anew for AFrame (APTS its time).
  void RebuildFilterGraph(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame, Int64 APTS);
  void FilterVideoFrame(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame, Int64 APTS);

  // Subtitle output (SubtitleOutput.cpp)
  void WriteSubtitle(TAVOutputStream& AOst, const TAVInputStream& AIst, Int64 APTS, const AVSubtitle& ASubtitle);

  // Packet writing (PacketWriter.cpp)
  int EncodeFrame(TAVOutputStream& AOst, const AVFrame* AFrame);
  void WritePacket(TAVOutputStream& AOst, AVPacket* APacket);
  void WriteFiltered(TAVOutputStream& AOst, AVPacket* APacket, size_t AFilter);
  void Interleave(TAVOutputStream& AOst, AVPacket* APacket);
  /// The filter that rewrites a copied stream's codec headers for its output, or nullptr.
  const char* HeaderFilter(const TAVOutputStream& AOst) const;

  // Progress and statistics (Progress.cpp)
  void ReportProgress(bool ALastReport, int AFileIndex);
  /// Once the trailers are written: the size of the first output's file and the length a probe of it
  /// reads, for the last report (left unknown for an output that is no file or cannot be read back).
  void ReadBackOutput();
  void WriteVideoStats(const TAVOutputStream& AOst, int AFrameSize);

  TCustomFFmpeg& FTask;
  TFFmpegSettings& S;

  std::vector<TAVInputFile> Finput_file_table;
  std::vector<std::unique_ptr<TAVInputStream>> Fist_table;
  std::vector<std::unique_ptr<TAVOutputStream>> Fost_table;
  std::deque<TMuxedStream> FMuxedStreams;
  int Fnb_ostreams_file0 { 0 };  // streams of output file 0: the size of a block in join mode

  TAVPacketHandle FPacket;         // the packet being read or written
  TAVPacketHandle FEncoded;        // packets received from encoders
  TAVFrameHandle FDecoded;         // frames received from decoders
  TAVFrameHandle FFiltered;        // frames taken from a filter graph
  TAVFrameHandle FAudioFrame;      // encoder-sized audio frames taken from a FIFO
  TAVFrameHandle FPicture;         // the picture handed to a video encoder
  TAVFrameHandle FCropped;         // a view of the cropped part of a decoded picture
  TAVFrameHandle FFeed;            // a picture on its way into a filter graph
  TSampleBuffer Faudio_buf;              // converted audio
  TSampleBuffer FSilence;                // silence in an input's sample format
  std::vector<uint8_t> FSubtitleBuf;     // encoded subtitles, made at the first one

  Int64 Ftimer_start { 0 };
  Int64 FLastReport { 0 };               // when the last progress report ended (µs, relative clock)
  Int64 FWrittenLength { 0 };            // the first output's length as read back from its file (µs), 0 = unknown
  Int64 FWrittenSize { -1 };             // the first output's file size once written, -1 = unknown
  double FReportedTime { 0 };            // the converted time of the last progress report (s)
  Int64 Fvideo_size { 0 };
  Int64 Faudio_size { 0 };
  Int64 Fextra_size { 0 };
  int Fnb_frames_dup { 0 };
  int Fnb_frames_drop { 0 };
  bool FShowDupOrDrop { false };
  std::array<int, 52> Fqp_hist {};
  FILE* Fvstats_file { nullptr };

  TAVFrameHandle FHookFrame;       // the picture deinterlacing and the custom hook work on
  int FHookFrameNumber { 0 };
  TRGBConvertContext FHookContext;
  TRGBConvertContext FPostContext;
  Int64 Fpreview_last_time { 0 };
};
