#include "engine/libav/MediaInput.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/UnicodeProtocol.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"

namespace {

/// Demuxers that open further files or addresses named by what they read (or run what they read): a file
/// handed over as media must never reach them.
constexpr std::string_view ListFormats[] = {
  "hls", "applehttp", "dash", "concat", "imf", "sdp", "rtsp", "rtp", "sap", "vobsub", "lavfi", "avisynth", "vapoursynth",
};

/// A protocol whitelist no protocol is on: a demuxer that opens a context of its own passes the
/// whitelists on to it, so it can open nothing.
constexpr const char* NoProtocol = "none";

/// The protocols an input that is no file is read through, as FFmpeg's protocol whitelist: the network
/// addresses the engine takes and what they connect through. Protocols that read files or other addresses
/// named in the address itself (concat:, cache:, async:, subfile:, pipe:, ...) are not among them.
constexpr const char* AddressProtocols = "http,tcp,udp,rtp,gopher";

/// Whether AName is one of the comma-separated names of ANames ("mov,mp4,m4a,...").
bool NamedIn(std::string_view ANames, std::string_view AName) {
  for (;;) {
    const size_t Comma = ANames.find(',');
    if (ANames.substr(0, Comma) == AName) return true;
    if (Comma == std::string_view::npos) return false;
    ANames.remove_prefix(Comma + 1);
  }
}

/// Whether any of the names of AFormat is a list format's.
bool IsListFormat(const AVInputFormat* AFormat) {
  for (std::string_view Listed : ListFormats)
    if (NamedIn(AFormat->name, Listed)) return true;
  return false;
}

/// Every demuxer but the list formats, as FFmpeg's format whitelist: the format FFmpeg settles on is
/// checked against it before its demuxer reads anything.
String SingleFileFormats() {
  String Names;
  void* Iterator = nullptr;
  while (const AVInputFormat* Format = LibAVFormat.av_demuxer_iterate(&Iterator))
    if (!IsListFormat(Format)) Names += (Names.empty() ? "" : ",") + String(Format->name);
  return Names;
}

/// The open a demuxer asks for of any other file or address than its input: refused. Only the input's
/// own open by FFmpeg (an address that is no file, before the context has its byte stream) goes through.
int RefuseNestedOpen(AVFormatContext* AContext, AVIOContext** AIO, const char* AUrl, int AFlags, AVDictionary** AOptions) {
  if (AIO == &AContext->pb && !AContext->pb)
    return LibAVFormat.avio_open2(AIO, AUrl, AFlags, &AContext->interrupt_callback, AOptions);
  LibAVUtil.av_log(AContext, AV_LOG_ERROR, "Refused to open \"%s\" named by the input\n", AUrl);
  return AVERROR(EPERM);
}

/// The code OpenMediaInput gives for a name that is something other than a regular file.
int NotRegularFileCode(const struct stat& AInfo) {
  if (S_ISDIR(AInfo.st_mode)) return AVERROR(EISDIR);
  if (S_ISFIFO(AInfo.st_mode)) return AVERROR_NAMED_PIPE;
  if (S_ISSOCK(AInfo.st_mode)) return AVERROR_SOCKET_FILE;
  return AVERROR_DEVICE_FILE;
}

/// Whether AName starts with the scheme of an address ("http:", two characters at least, so that no
/// single letter reads as one); "file:" names are file names.
bool IsAddress(std::string_view AName) {
  const size_t Colon = AName.find(':');
  if (Colon == std::string_view::npos || Colon < 2 || AName.substr(0, Colon) == "file") return false;
  for (size_t I = 0; I < Colon; ++I) {
    const char C = AName[I];
    const bool Letter = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
    if (!Letter && (I == 0 || !((C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.'))) return false;
  }
  return true;
}

/// Whether the address AName (IsAddress) is of a protocol of AddressProtocols.
bool IsAddressProtocol(std::string_view AName) { return NamedIn(AddressProtocols, AName.substr(0, AName.find(':'))); }

/// The file an input name stands for: a protocol name's path, a "file:" name's path, else the name.
String InputPath(const String& AUrl) {
  const String Path = FFmpegToName(AUrl);
  return Path.starts_with("file:") ? Path.substr(5) : Path;
}

/// Gives AContext the byte stream of the regular file at APath, opened once; 0 or the code of the refusal.
int AttachFile(AVFormatContext* AContext, const String& APath) {
  struct stat Info {};
  const int Descriptor = OpenRegularFile(APath, Info);
  if (Descriptor < 0) return errno ? AVERROR(errno) : NotRegularFileCode(Info);
  AContext->pb = DescriptorIO(Descriptor, AVIO_FLAG_READ, APath);
  if (!AContext->pb) return AVERROR(ENOMEM);
  AContext->flags |= AVFMT_FLAG_CUSTOM_IO;
  // No other file can be reached through a protocol, even by a demuxer that opens a context of its own.
  LibAVUtil.av_opt_set(AContext, "protocol_whitelist", NoProtocol, 0);
  return 0;
}

/// Refuses a file of a list format before any demuxer reads it, with the code that says so: FFmpeg's
/// own check of the whitelist would only call it invalid data. The probe leaves the byte stream where
/// FFmpeg's own probe of the open starts again.
int CheckSingleFileFormat(AVFormatContext* AContext, const String& AUrl) {
  const AVInputFormat* Format = nullptr;
  const int Probed = LibAVFormat.av_probe_input_buffer2(AContext->pb, &Format, AUrl.c_str(), AContext, 0,
                                                         unsigned(AContext->format_probesize));
  if (Probed < 0) return Probed;
  return Format && IsListFormat(Format) ? AVERROR_NOT_ONE_FILE : 0;
}

/// Frees a context that never reached avformat_open_input, with its byte stream.
int Abandon(AVFormatContext** AContext, int ACode) {
  if (IsDescriptorIO((*AContext)->pb)) UnicodeCloseIO(&(*AContext)->pb);
  LibAVFormat.avformat_free_context(*AContext);
  *AContext = nullptr;
  return ACode;
}

}  // namespace

int OpenMediaInput(AVFormatContext** AContext, const String& AUrl, const AVInputFormat* AFormat, AVDictionary** AOptions) {
  AVFormatContext* Context = *AContext ? *AContext : LibAVFormat.avformat_alloc_context();
  if (!Context) return AVERROR(ENOMEM);
  *AContext = Context;
  if (AFormat && IsListFormat(AFormat)) return Abandon(AContext, AVERROR_NOT_ONE_FILE);
  Context->io_open = RefuseNestedOpen;
  const String Whitelist = SingleFileFormats();
  LibAVUtil.av_opt_set(Context, "format_whitelist", Whitelist.c_str(), 0);
  const String Path = InputPath(AUrl);
  if (const int Attached = AttachFile(Context, Path); Attached < 0) {
    // Only a name that is nothing in the file system may be an address, and only of a network protocol:
    // neither the address nor what it connects to may open anything else.
    if (Attached != AVERROR(ENOENT) || !IsAddress(Path)) return Abandon(AContext, Attached);
    if (!IsAddressProtocol(Path)) return Abandon(AContext, AVERROR_PROTOCOL_NOT_FOUND);
    LibAVUtil.av_opt_set(Context, "protocol_whitelist", AddressProtocols, 0);
    if (AOptions) LibAVUtil.av_dict_set(AOptions, "protocol_whitelist", nullptr, 0);
  } else if (!AFormat) {
    if (const int Checked = CheckSingleFileFormat(Context, AUrl); Checked < 0) return Abandon(AContext, Checked);
  }
  AVIOContext* IO = IsDescriptorIO(Context->pb) ? Context->pb : nullptr;
  // On failure FFmpeg frees the format context but leaves a byte stream of the caller's to the caller.
  const int Result = LibAVFormat.avformat_open_input(AContext, AUrl.c_str(), AFormat, AOptions);
  if (Result < 0) UnicodeCloseIO(&IO);
  return Result;
}

void CloseMediaInput(AVFormatContext** AContext) {
  if (!*AContext) return;
  AVIOContext* IO = ((*AContext)->flags & AVFMT_FLAG_CUSTOM_IO) && IsDescriptorIO((*AContext)->pb) ? (*AContext)->pb : nullptr;
  LibAVFormat.avformat_close_input(AContext);
  UnicodeCloseIO(&IO);
}

std::optional<TFileStamp> InputFileStamp(const AVFormatContext* AContext) {
  struct stat Info {};
  const int Descriptor = AContext ? DescriptorOfIO(AContext->pb) : -1;
  if (Descriptor < 0 || FileCall([&] { return fstat(Descriptor, &Info); }) != 0) return std::nullopt;
  return TFileStamp::Of(Info);
}
