#include "engine/libav/UnicodeProtocol.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/TCodecLockForReading.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"

namespace {

constexpr int IOBufferSize = 32768;

/// What the engine's I/O context keeps of its file.
struct TUnicodeFile {
  int Descriptor;
  /// The file's name, which its calls name as what they wait on; "" when unknown.
  String Path;
};

int DescriptorOf(void* AOpaque) { return static_cast<TUnicodeFile*>(AOpaque)->Descriptor; }
const String& PathOf(void* AOpaque) { return static_cast<TUnicodeFile*>(AOpaque)->Path; }

std::atomic<TDescriptorRead> DescriptorRead { ::read };

// Each call that reaches the file system is marked: a share that stopped answering holds it for good. A
// reading of stream information lets go of the codec lock for the reads and seeks, so such a share holds
// no other thread's codec open.
int ReadPacket(void* AOpaque, uint8_t* ABuffer, int ASize) {
  const TCodecLockLetGo LetGo;
  const TFileCall Call(PathOf(AOpaque));
  ssize_t Count;
  do Count = DescriptorRead.load()(DescriptorOf(AOpaque), ABuffer, size_t(ASize));
  while (Count < 0 && errno == EINTR);
  if (Count < 0) return AVERROR(errno);
  return Count == 0 ? AVERROR_EOF : int(Count);
}

int WritePacket(void* AOpaque, uint8_t* ABuffer, int ASize) {
  const TFileCall Call(PathOf(AOpaque));
  // FFmpeg hands over each buffer once, so a short write is continued until all of it is out.
  for (int Written = 0; Written < ASize;) {
    const ssize_t Count = ::write(DescriptorOf(AOpaque), ABuffer + Written, ASize - Written);
    if (Count < 0 && errno == EINTR) continue;
    // The system's reason goes to the caller: a full disk must not read as a refused permission.
    if (Count < 0) return AVERROR(errno);
    if (Count == 0) return AVERROR(EIO);
    Written += int(Count);
  }
  return ASize;
}

int64_t SeekPacket(void* AOpaque, int64_t APosition, int AWhence) {
  AWhence &= ~AVSEEK_FORCE;
  const TCodecLockLetGo LetGo;
  const TFileCall Call(PathOf(AOpaque));
  if (AWhence == AVSEEK_SIZE) {
    struct stat Info;
    return fstat(DescriptorOf(AOpaque), &Info) == 0 ? int64_t(Info.st_size) : -1;
  }
  if (AWhence != SEEK_SET && AWhence != SEEK_CUR && AWhence != SEEK_END) return -1;
  const off_t Position = lseek(DescriptorOf(AOpaque), APosition, AWhence);
  return Position < 0 ? -1 : int64_t(Position);
}

// A file opened to write is always a new one: nothing there is emptied, and no link is followed.
int OpenFlags(int AFlags) {
  if ((AFlags & AVIO_FLAG_READ_WRITE) == AVIO_FLAG_READ_WRITE) return O_RDWR | ExclusiveCreateFlags;
  if (AFlags & AVIO_FLAG_WRITE) return O_WRONLY | ExclusiveCreateFlags;
  return O_RDONLY;
}

}  // namespace

bool IsUnicodeProtocolName(std::string_view AName) {
  return AName.size() > UnicodeProtocolPrefix.size() && AName.starts_with(UnicodeProtocolPrefix);
}

String FFmpegToName(const String& AName) {
  return IsUnicodeProtocolName(AName) ? AName.substr(UnicodeProtocolPrefix.size()) : AName;
}

AVIOContext* DescriptorIO(int ADescriptor, int AFlags, const String& APath) {
  auto* Buffer = static_cast<unsigned char*>(LibAVUtil.av_malloc(IOBufferSize));
  auto* File = new TUnicodeFile { ADescriptor, APath };
  const bool Writing = AFlags & AVIO_FLAG_WRITE;
  AVIOContext* Context = Buffer ? LibAVFormat.avio_alloc_context(Buffer, IOBufferSize, Writing, File,
                                                                 Writing && !(AFlags & AVIO_FLAG_READ) ? nullptr : ReadPacket,
                                                                 Writing ? WritePacket : nullptr, SeekPacket)
                                : nullptr;
  if (!Context) {
    LibAVUtil.av_free(Buffer);
    delete File;
    FileCall(APath, [ADescriptor] { return ::close(ADescriptor); });
    errno = ENOMEM;
  }
  return Context;
}

bool IsDescriptorIO(const AVIOContext* AContext) { return AContext && AContext->seek == SeekPacket; }

int DescriptorOfIO(const AVIOContext* AContext) { return IsDescriptorIO(AContext) ? DescriptorOf(AContext->opaque) : -1; }

AVIOContext* UnicodeOpenIO(const String& AFileName, int AFlags) {
  const String Name = FFmpegToName(AFileName);
  const int Descriptor = FileCall(Name, [&] { return ::open(Name.c_str(), OpenFlags(AFlags) | O_CLOEXEC, 0666); });
  return Descriptor < 0 ? nullptr : DescriptorIO(Descriptor, AFlags, Name);
}

TDescriptorRead ReplaceDescriptorRead(TDescriptorRead ARead) { return DescriptorRead.exchange(ARead); }

int UnicodeCloseIO(AVIOContext** AContext) {
  AVIOContext* Context = *AContext;
  if (!Context) return 0;
  auto* File = static_cast<TUnicodeFile*>(Context->opaque);
  int Result = 0;
  const TFileCall Call(File->Path);
  if (Context->write_flag) {
    // What the disk refuses only now (a full network share, a pulled stick) is the write's failure too,
    // and what it took must be on it before the file is given a name.
    LibAVFormat.avio_flush(Context);
    Result = Context->error;
    if (const int Error = SyncAndClose(File->Descriptor); Result == 0 && Error != 0) Result = AVERROR(Error);
  } else {
    ::close(File->Descriptor);
  }
  delete File;
  LibAVUtil.av_freep(&Context->buffer);
  LibAVFormat.avio_context_free(AContext);
  return Result;
}

int UnicodeOpenOutput(AVFormatContext* AContext, const String& AUrl, const AVIOInterruptCB* AInterrupt,
                      AVDictionary** AOptions) {
  if (!IsUnicodeProtocolName(AUrl))
    return LibAVFormat.avio_open2(&AContext->pb, AUrl.c_str(), AVIO_FLAG_WRITE, AInterrupt, AOptions);
  AContext->pb = UnicodeOpenIO(AUrl, AVIO_FLAG_WRITE);
  if (!AContext->pb) return AVERROR(errno);
  AContext->flags |= AVFMT_FLAG_CUSTOM_IO;
  return 0;
}

int UnicodeOpenOutputDescriptor(AVFormatContext* AContext, int ADescriptor) {
  AContext->pb = DescriptorIO(ADescriptor, AVIO_FLAG_WRITE, AContext->url ? FFmpegToName(AContext->url) : String());
  if (!AContext->pb) return AVERROR(ENOMEM);
  AContext->flags |= AVFMT_FLAG_CUSTOM_IO;
  return 0;
}

int UnicodeCloseOutput(AVFormatContext* AContext) {
  return IsDescriptorIO(AContext->pb) ? UnicodeCloseIO(&AContext->pb) : LibAVFormat.avio_closep(&AContext->pb);
}
