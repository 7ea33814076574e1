#include "platform/base/FileStamp.h"

#include "platform/base/FileCalls.h"

std::optional<TFileStamp> TFileStamp::Of(const String& FileName) {
  struct stat Info {};
  if (FileCall([&] { return stat(FileName.c_str(), &Info); }) != 0) return std::nullopt;
  return Of(Info);
}

TFileStamp TFileStamp::Of(const struct stat& Info) {
  return { Info.st_dev, Info.st_ino, Int64(Info.st_size), Int64(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec };
}
