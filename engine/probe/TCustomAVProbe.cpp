/*
 * Opens a media file into an FFmpeg format context, or takes one shared by another component, and
 * turns that context's fields and tags into info records and a text description. LoadFile checks
 * the libraries, closes any previous file, allocates and opens the context, reads its stream
 * information, then counts the streams and measures the size; each failure after allocation goes
 * through CloseFile, so the probe returns to its no-file state with every count at -1. FOwnHandle
 * decides whether CloseFile frees the context; SetFileHandle and HandOverFile clear it, leaving
 * the context to its owner. Each query starts with CheckFileLoaded and gives empty results when no
 * context is open.
 */
#include "engine/probe/TCustomAVProbe.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <vector>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/FFmpegLoader.h"
#include "engine/libav/FFmpegLogger.h"
#include "engine/libav/MediaInput.h"
#include "engine/libav/MyUtils.h"
#include "engine/libav/StreamInfo.h"
#include "engine/libav/StreamTimeLine.h"
#include "engine/libav/UnicodeProtocol.h"
#include "engine/probe/StreamInfoText.h"
#include "platform/base/DateUtils.h"
#include "platform/base/Exception.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

// Libraries are checked in this order and the first one missing raises, so a caller sees at most
// one message even when several are absent.
void CheckLibraries() {
  static constexpr std::pair<TLibrary, const char*> Needed[] = {
    { avCodec, "LibAVCodec not loaded." },
    { avFormat, "LibAVFormat not loaded." },
    { avUtil, "LibAVUtil not loaded." },
    { swScale, "LibSwScale not loaded." },
  };
  for (const auto& [Library, Text] : Needed)
    if (!FFLoader.Loaded(Library)) throw Exception(Text);
}

// A context with a null url, such as one reading through custom I/O, yields an empty name;
// HandOverFile's name comparison then only matches an empty AFileName.
String ContextFileName(const AVFormatContext* AContext) { return AContext->url ? FFmpegToName(AContext->url) : String(); }

// Clamps rather than truncates, so a 64-bit bit rate of 3,000,000,000 becomes INT_MAX instead of
// wrapping to a negative value.
int ToInt(int64_t AValue) { return int(std::clamp<int64_t>(AValue, INT_MIN, INT_MAX)); }

// Maps FFmpeg's "no value" marker to -1, the records' value for what the file does not give.
Int64 ValueOrNone(Int64 ATime) { return ATime == AV_NOPTS_VALUE ? -1 : ATime; }

/// The value of the first of AKeys present in AMetadata. Tags are read under their current FFmpeg names
/// first and under the names of older FFmpeg generations after them.
String TagValue(const AVDictionary* AMetadata, std::initializer_list<const char*> AKeys, const String& ADefault = "") {
  // Presence is tested before reading, so a key that exists wins over later ones even when its
  // value is empty; for { "date", "year" }, "year" is read only when "date" is absent.
  for (const char* Key : AKeys)
    if (LibAVUtil.av_dict_get(AMetadata, Key, nullptr, 0)) return MetadataValue(AMetadata, Key, ADefault);
  return ADefault;
}

/// The number a tag starts with ("2009-05-01" → 2009, "3/12" → 3); -1 without one.
int LeadingNumber(const String& AText) {
  const String Text = Trim(AText);
  // Keeps only the leading run of digits, so " 3/12" trims to "3/12" and gives 3, while "-5" or
  // "abc" give an empty string and therefore -1.
  const auto End = std::ranges::find_if(Text, [](char C) { return C < '0' || C > '9'; });
  return StrToIntDef(String(Text.begin(), End), -1);
}

/// The file's creation time in seconds since 1970 UTC; -1 when the file does not give a readable one.
Int64 CreationTime(const AVDictionary* AMetadata) {
  const String Text = MetadataValue(AMetadata, "creation_time", "");
  int64_t Microseconds = 0;
  // av_parse_time is called with duration 0, so the text is read as a date; its result is in
  // microseconds since 1970 and is truncated to whole seconds.
  if (Text.empty() || LibAVUtil.av_parse_time(&Microseconds, Text.c_str(), 0) < 0) return -1;
  return Microseconds / 1000000;
}

// Works for any record with Language and CodecName fields; the audio, video and subtitle records
// all share it.
template <class TRecord> void FillStreamTexts(TRecord& ARecord, const AVStream* AStream) {
  ARecord.Language = MetadataValue(AStream->metadata, "language", "");
  ARecord.CodecName = CodecNameText(AStream->codecpar, false);
}

// Raw values stay in the stream's time base; the scaled fields are filled only when the stream
// gives a value and otherwise keep the record's -1. For example, start_time 90000 in time base
// 1/90000 gives StartTime 90000 and StartTimeScaled 1000000.
template <class TRecord> void FillStreamTimes(TRecord& ARecord, const AVStream* AStream) {
  ARecord.StartTime = ValueOrNone(AStream->start_time);
  ARecord.Duration = ValueOrNone(AStream->duration);
  if (AStream->start_time != AV_NOPTS_VALUE) ARecord.StartTimeScaled = ToMicroseconds(AStream->start_time, AStream->time_base);
  if (AStream->duration != AV_NOPTS_VALUE) ARecord.DurationScaled = ToMicroseconds(AStream->duration, AStream->time_base);
}

// Every line, including the last, ends in CR LF; an empty list gives an empty string.
String JoinLines(const std::vector<String>& ALines) {
  String Result;
  for (const String& Line : ALines) Result += Line + "\r\n";
  return Result;
}

}  // namespace

Int64 InputFileSize(AVFormatContext* AContext) {
  // avio_size can return 0 or a negative error for a byte stream it cannot measure, and a context
  // without a byte stream starts at 0. Both cases fall back to the file system when the context
  // names an existing file.
  Int64 Size = AContext->pb ? LibAVFormat.avio_size(AContext->pb) : 0;
  if (Size <= 0) {
    const String Name = ContextFileName(AContext);
    if (!Name.empty() && FileExists(Name)) Size = FileSizeOf(Name);
  }
  return Size;
}

// A virtual call made from the constructor resolves to this class's InitStreamInfo, not to a
// derived override.
TCustomAVProbe::TCustomAVProbe(TComponent* AOwner) : TFFBaseComponent(AOwner) { InitStreamInfo(); }

// Likewise, this call in the destructor runs this class's CloseFile, not a derived one.
TCustomAVProbe::~TCustomAVProbe() { CloseFile(); }

bool TCustomAVProbe::LoadFile(const String& AFileName, const String& AFormatName) {
  // Checking the libraries first means a missing library raises before the current file is
  // touched; CloseFile then drops that file, so no failure below can leave the previous file open.
  CheckLibraries();
  CloseFile();
  const AVInputFormat* InputFormat = nullptr;
  if (!AFormatName.empty()) {
    InputFormat = LibAVFormat.av_find_input_format(AFormatName.c_str());
    // The failure is recorded in LastErrMsg without being logged, and the previous file is already
    // closed.
    if (!InputFormat) {
      FLastErrMsg = Format("Unknown input format: %s", AFormatName);
      return false;
    }
  }
  FFileHandle = LibAVFormat.avformat_alloc_context();
  if (!FFileHandle) {
    ReportError(ErrorText(AFileName, AVERROR(ENOMEM)), AV_LOG_ERROR);
    return false;
  }
  // Ownership is set before opening so that the CloseFile calls on the failure paths free the
  // context.
  FOwnHandle = true;
  FFileHandle->flags |= AVFMT_FLAG_NONBLOCK;
  // A failed open frees the context and clears FFileHandle.
  const int Opened = OpenMediaInput(&FFileHandle, AFileName, InputFormat, nullptr);
  if (Opened < 0) {
    ReportError(ErrorText(AFileName, Opened), AV_LOG_ERROR);
    CloseFile();
    return false;
  }
  // The message from StreamInfoFailure is stored directly and is not logged.
  if (const int Found = FindStreamInfo(FFileHandle); Found < 0) {
    FLastErrMsg = StreamInfoFailure(AFileName, Found);
    CloseFile();
    return false;
  }
  // InitStreamInfo resets FFileSize to -1, so the size must be measured after it. FForceFormat is
  // written last because CloseFile cleared it, and HandOverFile relies on it naming only the
  // format of a successful load.
  InitStreamInfo();
  FFileSize = InputFileSize(FFileHandle);
  FForceFormat = AFormatName;
  return true;
}

void TCustomAVProbe::CloseFile() {
  FForceFormat.clear();
  // Only a context the probe opened is closed; a shared one is simply forgotten. FOwnHandle is not
  // reset here, and each path that sets a new handle sets it again.
  if (FFileHandle && FOwnHandle) CloseMediaInput(&FFileHandle);
  FFileHandle = nullptr;
  // With no handle, this resets every count and first index to -1; being virtual here, a derived
  // override runs too.
  InitStreamInfo();
}

void TCustomAVProbe::SetFileHandle(AVFormatContext* Value) {
  CheckLibraries();
  // This overload calls the file system through InputFileSize; a null context gets size -1.
  SetFileHandle(Value, Value ? InputFileSize(Value) : -1);
}

void TCustomAVProbe::SetFileHandle(AVFormatContext* Value, Int64 AFileSize) {
  CheckLibraries();
  CloseFile();
  FOwnHandle = false;
  FFileHandle = Value;
  InitStreamInfo();
  // The size is assigned after InitStreamInfo, which would otherwise reset it; a null Value leaves
  // it at -1.
  if (FFileHandle) FFileSize = AFileSize;
}

AVFormatContext* TCustomAVProbe::HandOverFile(const String& AFileName) {
  // Only a file the probe opened itself, with a detected format, whose context name equals
  // AFileName, can be handed over.
  if (!FFileHandle || !FOwnHandle || !FForceFormat.empty() || ContextFileName(FFileHandle) != AFileName) return nullptr;
  // The probe keeps describing the context, but CloseFile will no longer free it.
  FOwnHandle = false;
  return FFileHandle;
}

void TCustomAVProbe::InitStreamInfo() {
  FFileSize = -1;
  FStreamCount = FProgramCount = -1;
  FAudioStreamCount = FVideoStreamCount = FSubtitleStreamCount = -1;
  FFirstAudioStreamIndex = FFirstVideoStreamIndex = FFirstSubtitleStreamIndex = -1;
  if (!FFileHandle) return;
  FStreamCount = int(FFileHandle->nb_streams);
  FProgramCount = int(FFileHandle->nb_programs);
  FAudioStreamCount = FVideoStreamCount = FSubtitleStreamCount = 0;
  for (int I = 0; I < FStreamCount; ++I) {
    // The post-increment tests for zero before counting, so the first stream of a kind records its
    // index. For streams audio, video, audio, this gives audio count 2 with first index 0, and
    // video count 1 with first index 1; other kinds count only in FStreamCount.
    const auto Record = [I](int& ACount, int& AFirst) {
      if (ACount++ == 0) AFirst = I;
    };
    switch (FFileHandle->streams[I]->codecpar->codec_type) {
      case AVMEDIA_TYPE_VIDEO: Record(FVideoStreamCount, FFirstVideoStreamIndex); break;
      case AVMEDIA_TYPE_AUDIO: Record(FAudioStreamCount, FFirstAudioStreamIndex); break;
      case AVMEDIA_TYPE_SUBTITLE: Record(FSubtitleStreamCount, FFirstSubtitleStreamIndex); break;
      default: break;
    }
  }
}

bool TCustomAVProbe::IsAudioStream(int AStreamIndex) { return IsStreamOfType(AStreamIndex, AVMEDIA_TYPE_AUDIO); }

bool TCustomAVProbe::IsVideoStream(int AStreamIndex) { return IsStreamOfType(AStreamIndex, AVMEDIA_TYPE_VIDEO); }

bool TCustomAVProbe::IsSubtitleStream(int AStreamIndex) { return IsStreamOfType(AStreamIndex, AVMEDIA_TYPE_SUBTITLE); }

bool TCustomAVProbe::IsStreamOfType(int AStreamIndex, AVMediaType AType) {
  if (!CheckFileLoaded()) return false;
  // The index is bounded by the count taken at load time.
  if (AStreamIndex < 0 || AStreamIndex >= FStreamCount) {
    ReportError(Format("stream index #%d is invalid.", AStreamIndex), AV_LOG_ERROR);
    return false;
  }
  return FFileHandle->streams[AStreamIndex]->codecpar->codec_type == AType;
}

bool TCustomAVProbe::AVLibLoaded() const { return FFLoader.Loaded(ProbeLibraries); }

bool TCustomAVProbe::LoadAVLib(const String& APath) { return ::LoadAVLib(APath, ProbeLibraries, FLastErrMsg); }

void TCustomAVProbe::UnloadAVLib() { FFLoader.Unload(ProbeLibraries); }

String TCustomAVProbe::FileName() { return CheckFileLoaded() ? ContextFileName(FFileHandle) : String(); }

String TCustomAVProbe::FormatName() { return CheckFileLoaded() ? String(FFileHandle->iformat->name) : String(); }

String TCustomAVProbe::FormatLongName() {
  if (!CheckFileLoaded()) return String();
  // Input formats may leave long_name null.
  return FFileHandle->iformat->long_name ? String(FFileHandle->iformat->long_name) : String();
}

TFileStreamInfo TCustomAVProbe::FileStreamInfo() {
  TFileStreamInfo Info;
  if (!CheckFileLoaded()) return Info;
  const AVDictionary* Tags = FFileHandle->metadata;
  Info.StartTime = ValueOrNone(FFileHandle->start_time);
  Info.Duration = ValueOrNone(TimeLineDuration(FFileHandle));
  Info.BitRate = ToInt(FFileHandle->bit_rate);
  Info.TimeStamp = CreationTime(Tags);
  // A "date" tag of "2009-05-01" gives Year 2009; "year" is read only when "date" is absent.
  Info.Year = LeadingNumber(TagValue(Tags, { "date", "year" }));
  Info.Track = LeadingNumber(MetadataValue(Tags, "track", ""));
  Info.Title = MetadataValue(Tags, "title", "");
  Info.Author = TagValue(Tags, { "author", "artist" });
  Info.Copyright = MetadataValue(Tags, "copyright", "");
  Info.Comment = MetadataValue(Tags, "comment", "");
  Info.Album = MetadataValue(Tags, "album", "");
  Info.Genre = MetadataValue(Tags, "genre", "");
  return Info;
}

TAudioStreamInfo TCustomAVProbe::FirstAudioStreamInfo() {
  TAudioStreamInfo Info;
  if (!CheckFileLoaded()) return Info;
  if (FFirstAudioStreamIndex < 0) {
    ReportError("no audio stream.", AV_LOG_ERROR);
    return Info;
  }
  const AVStream* Stream = FFileHandle->streams[FFirstAudioStreamIndex];
  const AVCodecParameters* Codec = Stream->codecpar;
  FillStreamTexts(Info, Stream);
  FillStreamTimes(Info, Stream);
  Info.BitRate = ToInt(Codec->bit_rate);
  // The channel count comes from the channel layout, not from a separate channel field.
  Info.Channels = Codec->ch_layout.nb_channels;
  Info.SampleRate = Codec->sample_rate;
  Info.SampleFormat = AVSampleFormat(Codec->format);
  return Info;
}

TVideoStreamInfo TCustomAVProbe::FirstVideoStreamInfo() {
  TVideoStreamInfo Info;
  if (!CheckFileLoaded()) return Info;
  if (FFirstVideoStreamIndex < 0) {
    ReportError("no video stream.", AV_LOG_ERROR);
    return Info;
  }
  const AVStream* Stream = FFileHandle->streams[FFirstVideoStreamIndex];
  const AVCodecParameters* Codec = Stream->codecpar;
  FillStreamTexts(Info, Stream);
  FillStreamTimes(Info, Stream);
  Info.BitRate = ToInt(Codec->bit_rate);
  Info.Height = Codec->height;
  Info.Width = Codec->width;
  // A file that does not give its pixel shape (0/1) has a display aspect of 0.
  const AVRational Aspect = Codec->sample_aspect_ratio;
  // Example: width 720, sample aspect 16/15, height 576 gives 720 × 1.0667 / 576 ≈ 1.333. A height
  // of 0 or a zero denominator leaves the record's -1.
  if (Codec->height > 0 && Aspect.den > 0)
    Info.AspectRatio = float(Codec->width * av_q2d(Aspect) / Codec->height);
  Info.PixFmt = AVPixelFormat(Codec->format);
  Info.FrameRate = Stream->r_frame_rate;
  return Info;
}

TSubtitleStreamInfo TCustomAVProbe::FirstSubtitleStreamInfo() {
  TSubtitleStreamInfo Info;
  if (!CheckFileLoaded()) return Info;
  if (FFirstSubtitleStreamIndex < 0) {
    ReportError("no subtitle stream.", AV_LOG_ERROR);
    return Info;
  }
  FillStreamTexts(Info, FFileHandle->streams[FFirstSubtitleStreamIndex]);
  return Info;
}

String TCustomAVProbe::FileInfoText() {
  if (!CheckFileLoaded()) return String();
  const TFileStreamInfo Info = FileStreamInfo();
  std::vector<String> Lines;
  Lines.push_back(Format("File Name: %s", ContextFileName(FFileHandle)));
  Lines.push_back(Format("Format Name: %s", FormatName()));
  Lines.push_back(Format("Format Long Name: %s", FormatLongName()));
  Lines.push_back(Format("File Size: %s", SizeToText(FFileSize)));
  Lines.push_back(Info.Duration < 0 ? String("Duration: N/A") : Format("Duration: %s", TimeToText(Info.Duration)));
  if (Info.StartTime >= 0) Lines.push_back("StartTime: " + SecondsText(Info.StartTime));
  // Integer division shows kb/s, so 128000 prints as 128; a rate of 0 or -1 prints N/A.
  Lines.push_back(Info.BitRate < 1 ? String("Bit Rate: N/A") : Format("Bit Rate: %d kb/s", Info.BitRate / 1000));
  // Both -1 (unreadable) and 0 are left out.
  if (Info.TimeStamp > 0)
    Lines.push_back(Format("Time Stamp: %s", FormatDateTime("yyyy-mm-dd hh:nn:ss", UnixToLocalDateTime(Info.TimeStamp))));
  AddMetadataBlock(Lines, FFileHandle->metadata, "");
  // Marks streams already printed under a program, so the last loop prints only the streams that
  // belong to no program. A stream listed in two programs is printed under each.
  std::vector<bool> Shown(FStreamCount, false);
  for (unsigned P = 0; P < FFileHandle->nb_programs; ++P) {
    const AVProgram* Program = FFileHandle->programs[P];
    Lines.push_back(Format("Program %d %s@%s", Program->id,
                           TagValue(Program->metadata, { "service_provider", "provider_name" }, "N/A"),
                           TagValue(Program->metadata, { "service_name", "name" }, "N/A")));
    AddMetadataBlock(Lines, Program->metadata, "  ");
    for (unsigned S = 0; S < Program->nb_stream_indexes; ++S) {
      const unsigned Index = Program->stream_index[S];
      // Program entries that point past the stream count are skipped.
      if (Index >= Shown.size()) continue;
      AddStreamLines(Lines, FFileHandle, int(Index));
      Shown[Index] = true;
    }
  }
  for (int I = 0; I < FStreamCount; ++I)
    if (!Shown[I]) AddStreamLines(Lines, FFileHandle, I);
  return JoinLines(Lines);
}

void TCustomAVProbe::ReportError(const String& AMsg, int AAVLevel) {
  FLastErrMsg = AMsg;
  LogMessage(AMsg, AAVLevel);
}

// The FFmpeg level is mapped to the logger's level, and the probe is passed as the sender.
void TCustomAVProbe::LogMessage(const String& AMsg, int AAVLevel) { GlobalLogger()->Log(this, AVToLogLevel(AAVLevel), AMsg); }

bool TCustomAVProbe::CheckFileLoaded() {
  // Reports at warning level, not error level, and sets LastErrMsg.
  if (FFileHandle) return true;
  ReportError("file not loaded.", AV_LOG_WARNING);
  return false;
}
