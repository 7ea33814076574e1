/*
 * Opens files as descriptors for TFileStream and reads whole files into strings. OpenForMode
 * creates and truncates when all fmCreate bits are set, otherwise takes its access from the low
 * two mode bits and refuses anything but a regular file. The descriptor is handed to
 * THandleStream, and TFileStream closes it in its destructor. ReadFileToString streams the file in
 * 64 KiB blocks and raises EReadError before the text would exceed MaxSize.
 */
#include "platform/base/TFileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/base/Exception.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

String Reason(int Error) { return std::system_category().message(Error); }

int OpenForMode(const String& FileName, uint16_t Mode) {
  const TFileCall Call(FileName);
  // All fmCreate bits must be set, so a mode sharing only some of them opens an existing file
  // instead.
  if ((Mode & fmCreate) == fmCreate) {
    int fd = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason(errno));
    return fd;
  }
  // Only the low two bits choose the access; other bits do not change the open.
  int access = (Mode & 3) == fmOpenWrite ? O_WRONLY : (Mode & 3) == fmOpenReadWrite ? O_RDWR : O_RDONLY;
  // Opened without blocking, so a pipe nobody writes to cannot hold the opener; only a regular file is a
  // file to stream (a folder opens for reading on POSIX, a device may never end).
  int fd = ::open(FileName.c_str(), access | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason(errno));
  String refused = WhyNotRegularFile(fd);
  // Blocking is restored once the file is known to be regular, so later reads wait as usual; a
  // failure here also closes the descriptor and refuses.
  if (refused.empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) refused = Reason(errno);
  if (!refused.empty()) {
    ::close(fd);
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + refused);
  }
  return fd;
}

}  // namespace

TFileStream::TFileStream(const String& AFileName, uint16_t Mode)
    : THandleStream(OpenForMode(AFileName, Mode), AFileName), FFileName(AFileName) {}

TFileStream::~TFileStream() {
  FileCall(FPath, [this] { return ::close(FHandle); });
}

String ReadFileToString(const String& FileName, Int64 MaxSize) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyNone);
  String text;
  char block[64 * 1024];
  // A read returning 0 is end of file and ends the loop.
  while (Int64 n = file.Read(block, sizeof block)) {
    // Checked before appending, so a file of exactly MaxSize bytes passes; the message rounds
    // MaxSize down to whole MB (16 for 16 << 20).
    if (Int64(text.size()) + n > MaxSize)
      throw EReadError("The file \"" + FileName + "\" is larger than " + IntToStr(MaxSize >> 20) + " MB");
    text.append(block, static_cast<size_t>(n));
  }
  return text;
}
