#include "engine/task/TOutputFileContext.h"

#include <cerrno>
#include <cstring>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/FFUtils.h"
#include "engine/task/TCodecItem.h"
#include "engine/libav/UnicodeProtocol.h"
#include "platform/base/FileUtils.h"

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
  if (Context->pb && !(Context->oformat->flags & AVFMT_NOFILE)) UnicodeCloseOutput(Context);
  if (!FUnfinished.empty()) DeleteFile(FUnfinished);
  LibAVFormat.avformat_free_context(Context);
}

String TOutputFileContext::FileName() const { return Context->url ? FFmpegToName(Context->url) : String(); }

String TOutputFileContext::WriteFailure(const String& AStepFailure) const {
  return Context->pb && Context->pb->error < 0 ? ErrorText(FileName(), Context->pb->error) : AStepFailure;
}

int TOutputFileContext::CreateFile() {
  if (Context->oformat->flags & AVFMT_NOFILE) return 0;
  const String Path = LocalOutputPath(Context->url ? Context->url : "");
  if (Path.empty()) return UnicodeOpenOutput(Context, Context->url, &Context->interrupt_callback, nullptr);
  const TUnfinishedFile File = CreateUnfinishedFile(Path);
  if (File.Descriptor < 0) return AVERROR(errno);
  FUnfinished = File.FileName;
  FOpenByName = Context->io_open;
  Context->opaque = this;
  Context->io_open = OpenOwnFile;
  return UnicodeOpenOutputDescriptor(Context, File.Descriptor);
}

int TOutputFileContext::OpenOwnFile(AVFormatContext* AContext, AVIOContext** AIO, const char* AUrl, int AFlags,
                                    AVDictionary** AOptions) {
  const auto& Output = *static_cast<const TOutputFileContext*>(AContext->opaque);
  const bool Own = !Output.FUnfinished.empty() && AUrl && AContext->url && std::strcmp(AUrl, AContext->url) == 0;
  const String Url = Own ? "file:" + Output.FUnfinished : String(AUrl ? AUrl : "");
  return Output.FOpenByName(AContext, AIO, Url.c_str(), AFlags, AOptions);
}

String TOutputFileContext::Publish(const TPublishRule& ARule) {
  if (Context->pb && !(Context->oformat->flags & AVFMT_NOFILE)) UnicodeCloseOutput(Context);
  if (FUnfinished.empty() || FDiscarded) return String();
  // The file gone from under the run (its folder removed, its disk pulled) is no result.
  const Int64 Size = FileSizeOf(FUnfinished);
  if (Size < 0) {
    FDiscarded = true;
    return ErrorText(FileName(), AVERROR(ENOENT));
  }
  if (Size == 0) return String();
  const String Published = PublishFile(FUnfinished, LocalOutputPath(Context->url), ARule);
  if (Published.empty()) {
    // Refused its name, the file is no result: it goes with the context.
    FDiscarded = true;
    return ErrorText(FileName(), AVERROR(errno));
  }
  FPublishedName = Published;
  FUnfinished.clear();
  return String();
}
