#include "engine/task/TOutputFileContext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/task/TCodecItem.h"
#include "engine/libav/UnicodeProtocol.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

/// How the muxer's own open of the file written opens it again: as FFmpeg's file protocol would, the file
/// being there.
int ReopenFlags(int AFlags) {
  if ((AFlags & AVIO_FLAG_READ_WRITE) == AVIO_FLAG_READ_WRITE) return O_RDWR;
  return AFlags & AVIO_FLAG_WRITE ? O_WRONLY | O_TRUNC : O_RDONLY;
}

/// How the muxer's open of another local file opens it, as FFmpeg's file protocol would (to write from the
/// start, made when missing), except that a link at the name is not followed to write.
int MuxerFileFlags(int AFlags) {
  if ((AFlags & AVIO_FLAG_READ_WRITE) == AVIO_FLAG_READ_WRITE) return O_RDWR | O_CREAT | O_NOFOLLOW;
  return AFlags & AVIO_FLAG_WRITE ? O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW : O_RDONLY;
}

/// Deletes the regular file at AName where it still is AFile: a file put under the name since stays. Taken
/// by name, the stamp there tells the file also where its file system gives each name a number of its own.
void DeleteIfStill(const String& AName, const TFileStamp& AFile) {
  const TFileCall Call(AName);
  struct stat There {};
  if (lstat(AName.c_str(), &There) != 0 || !S_ISREG(There.st_mode)) return;
  if (const std::optional<TFileStamp> Named = TFileStamp::Of(AName); Named && Named->SameFile(AFile)) unlink(AName.c_str());
}

}  // namespace

String LocalOutputPath(const String& AName) {
  if (IsUnicodeProtocolName(AName)) return FFmpegToName(AName);
  if (AName.starts_with("file:")) return AName.substr(5);
  const auto Colon = AName.find(':');
  if (Colon != String::npos && Colon > 1 && AName.find('/') > Colon) return String();
  return AName;
}

TOutputFileContext::~TOutputFileContext() {
  for (TStream& Stream : Streams) {
    LibAVUtil.av_dict_free(&Stream.encoder_options);
    FreeCodecContext(&Stream.enc);
  }
  LibAVUtil.av_dict_free(&MuxerOptions);
  CloseFile();
  FUnfinished.Discard();
  ClosePublished();
  // The muxer closes what it still holds open as the context goes.
  LibAVFormat.avformat_free_context(Context);
  if (FDiscarded || !FMadeFilesKept)
    for (const TMadeFile& Made : FMadeFiles) DeleteIfStill(Made.Name, Made.File);
}

String TOutputFileContext::FileName() const { return Context->url ? FFmpegToName(Context->url) : String(); }

String TOutputFileContext::WriteFailure(const String& AStepFailure) const {
  return Context->pb && Context->pb->error < 0 ? ErrorText(FileName(), Context->pb->error) : AStepFailure;
}

int TOutputFileContext::CreateFile() {
  if (Context->oformat->flags & AVFMT_NOFILE) {
    RouteOwnOpens();
    return 0;
  }
  const String Path = LocalOutputPath(Context->url ? Context->url : "");
  if (Path.empty()) return UnicodeOpenOutput(Context, Context->url, &Context->interrupt_callback, nullptr);
  FUnfinished = TUnfinishedFile::Create(Path);
  if (!FUnfinished) return AVERROR(errno);
  // The byte stream writes through a descriptor of its own and closes it; the context keeps the file's
  // owner, whose descriptor holds the file's lock and is what the file is published from.
  const int Writing = ::dup(FUnfinished.Descriptor());
  if (Writing < 0) return AVERROR(errno);
  RouteOwnOpens();
  return UnicodeOpenOutputDescriptor(Context, Writing);
}

void TOutputFileContext::RouteOwnOpens() {
  FOpenByName = Context->io_open;
  FCloseByName = Context->io_close2;
  Context->opaque = this;
  Context->io_open = OpenOwnFile;
  Context->io_close2 = CloseOwnFile;
}

String TOutputFileContext::CreateFailure(int AError) const {
  const String Path = LocalOutputPath(Context->url ? Context->url : "");
  if (AError == AVERROR(ENOENT) && !Path.empty() && !DirectoryExists(ExtractFileDir(Path)))
    return Format("%s: the output folder is gone", FileName());
  return ErrorText(FileName(), AError);
}

int TOutputFileContext::OpenOwnFile(AVFormatContext* AContext, AVIOContext** AIO, const char* AUrl, int AFlags,
                                    AVDictionary** AOptions) {
  auto& Output = *static_cast<TOutputFileContext*>(AContext->opaque);
  const bool Own = Output.FUnfinished && AUrl && AContext->url && std::strcmp(AUrl, AContext->url) == 0;
  if (!Own) {
    if (const String Path = LocalOutputPath(AUrl ? AUrl : ""); !Path.empty()) return Output.OpenMuxerFile(Path, AIO, AFlags);
    return FileCall([&] { return Output.FOpenByName(AContext, AIO, AUrl ? AUrl : "", AFlags, AOptions); });
  }
  // Opened again through the context's own descriptor: the file written, whatever its name holds by now, at
  // a position of its own, and read and written through the engine's marked calls as the first pass was.
  const String Written = DescriptorFileName(Output.FUnfinished.Descriptor());
  const String Path = LocalOutputPath(AUrl);
  const int Descriptor = FileCall(Path, [&] { return ::open(Written.c_str(), ReopenFlags(AFlags) | O_CLOEXEC); });
  if (Descriptor < 0) return AVERROR(errno);
  *AIO = DescriptorIO(Descriptor, AFlags, Path);
  return *AIO ? 0 : AVERROR(ENOMEM);
}

int TOutputFileContext::OpenMuxerFile(const String& APath, AVIOContext** AIO, int AFlags) {
  const int Flags = MuxerFileFlags(AFlags) | O_CLOEXEC;
  const bool Writing = Flags & O_CREAT;
  // A name that is free is the run's own file from now on; one already taken is written over, as FFmpeg does.
  const TFileCall Call(APath);
  int Descriptor = Writing ? ::open(APath.c_str(), (Flags & ~O_TRUNC) | O_EXCL, 0666) : -1;
  const bool Made = Descriptor >= 0;
  if (!Made && (!Writing || errno == EEXIST)) Descriptor = ::open(APath.c_str(), Flags & ~O_CREAT);
  if (Descriptor < 0) return AVERROR(errno);
  if (const std::optional<TFileStamp> File = Made ? TFileStamp::OfOpen(Descriptor) : std::nullopt)
    FMadeFiles.push_back({ APath, *File });
  *AIO = DescriptorIO(Descriptor, AFlags, APath);
  return *AIO ? 0 : AVERROR(ENOMEM);
}

int TOutputFileContext::CloseOwnFile(AVFormatContext* AContext, AVIOContext* AIO) {
  if (IsDescriptorIO(AIO)) return UnicodeCloseIO(&AIO);
  return static_cast<const TOutputFileContext*>(AContext->opaque)->FCloseByName(AContext, AIO);
}

int TOutputFileContext::CloseFile() {
  if (!Context->pb || (Context->oformat->flags & AVFMT_NOFILE)) return 0;
  return UnicodeCloseOutput(Context);
}

int TOutputFileContext::Seal() {
  if (FSealed) return *FSealed;
  int Sealed = CloseFile();
  if (Sealed == 0 && FUnfinished && !FDiscarded)
    if (const int Error = FUnfinished.Close(); Error != 0) Sealed = AVERROR(Error);
  FSealed = Sealed;
  return Sealed;
}

String TOutputFileContext::Publish(const TPublishRule& ARule) {
  const String Failure = PublishFile(ARule);
  FMadeFilesKept = !FDiscarded;
  return Failure;
}

String TOutputFileContext::PublishFile(const TPublishRule& ARule) {
  const int Closing = Seal();
  if (!FUnfinished || FDiscarded) return String();
  // What the disk did not take whole is no result.
  if (Closing < 0) {
    FDiscarded = true;
    return ErrorText(FileName(), Closing);
  }
  const std::optional<TFileStamp> Written = TFileStamp::OfOpen(FUnfinished.Descriptor());
  if (Written && Written->Size == 0) return String();
  // Followed by a descriptor of its own: a take-back finds it by that wherever the publishing put it, never
  // by its times, which a card's driver sets anew at a rename.
  const int Publishing = fcntl(FUnfinished.Descriptor(), F_DUPFD_CLOEXEC, 0);
  const TPublishing Published = FUnfinished.Publish(ARule, &FDisplaced);
  if (Published) {
    FPublishedName = Published.Name;
    FPublished = Publishing;
    return String();
  }
  if (Publishing >= 0) FileCall([Publishing] { return ::close(Publishing); });
  // The file gone from under the run (its folder removed) is no result.
  if (Published.Failure == TPublishing::Lost) {
    FDiscarded = true;
    return ErrorText(FileName(), AVERROR(Published.Error));
  }
  const String Cause = Published.Failure == TPublishing::FolderGone ? Format("%s: the output folder is gone", FileName())
                                                                   : Format("%s: %s", FileName(), Published.Reason);
  // Refused its name, the complete file stays and the failure says where.
  const String Unfinished = FUnfinished.FileName();
  FKeptName = FUnfinished.Keep();
  if (!FKeptName.empty()) return Format("%s; the converted file is kept as %s", Cause, FKeptName);
  if (Published.Failure == TPublishing::FolderGone) return Cause;
  return Format("%s; the converted file is kept as %s, and named when a batch next starts in that folder", Cause,
                Unfinished);
}

void TOutputFileContext::Settle() {
  FDisplaced.Settle();
  ClosePublished();
}

void TOutputFileContext::ClosePublished() {
  if (FPublished >= 0) FileCall(FPublishedName, [this] { return ::close(std::exchange(FPublished, -1)); });
}

void TOutputFileContext::Unpublish() {
  FDiscarded = true;
  if (FPublishedName.empty()) return;
  // A file the output replaced that takes its name back removes the published file itself.
  if (FDisplaced && FDisplaced.TakeBack()) ClosePublished();
  else RemoveOpenFile(FPublishedName, FPublished);
  FPublishedName.clear();
}
