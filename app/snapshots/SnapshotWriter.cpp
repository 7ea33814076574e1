#include "app/snapshots/SnapshotWriter.h"

#include <unistd.h>

#include <memory>
#include <system_error>

#include "platform/base/Exception.h"
#include "platform/base/THandleStream.h"
#include "platform/base/TMemoryStream.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TGIFImage.h"
#include "platform/gdi/TJPEGImage.h"
#include "platform/gdi/TPngImage.h"

namespace {

constexpr int JpegQuality = 90;
constexpr int PngCompressionLevel = 7;

/// A picture of AFormat's class holding APicture's pixels; null for BMP, which the bitmap writes itself.
std::unique_ptr<TGraphic> Encoder(TBitmap& APicture, TSnapshotFormat AFormat) {
  switch (AFormat) {
  case snBMP: return nullptr;
  case snJPG: {
    auto Jpeg = std::make_unique<TJPEGImage>();
    Jpeg->Assign(&APicture);
    Jpeg->SetCompressionQuality(JpegQuality);
    return Jpeg;
  }
  case snGIF: {
    auto Gif = std::make_unique<TGIFImage>();
    Gif->Assign(&APicture);
    return Gif;
  }
  case snPNG: {
    auto Png = std::make_unique<TPngImage>();
    Png->Assign(&APicture);
    Png->SetCompressionLevel(PngCompressionLevel);
    return Png;
  }
  }
  return nullptr;
}

String CreateFailure(const String& AFileName, int AError) {
  return "Cannot create file \"" + AFileName + "\". " + std::system_category().message(AError);
}

/// Writes ABytes into AFile through a second descriptor, synced and closed, AFile's own staying open for
/// the publishing; a failure removes the file and raises EWriteError.
void WriteWhole(TUnfinishedFile& AFile, TMemoryStream& ABytes) {
  const int Writing = ::dup(AFile.Descriptor);
  try {
    if (Writing < 0) throw EWriteError("Stream write error. " + std::system_category().message(errno));
    THandleStream Stream(Writing);
    ABytes.SaveToStream(&Stream);
  } catch (...) {
    if (Writing >= 0) ::close(Writing);
    DiscardUnfinishedFile(AFile);
    throw;
  }
  if (const int Error = SyncAndClose(Writing); Error != 0) {
    DiscardUnfinishedFile(AFile);
    throw EWriteError("Stream write error. " + std::system_category().message(Error));
  }
}

}  // namespace

String SaveSnapshot(TBitmap& APicture, TSnapshotFormat AFormat, const String& AFileName, const TPublishRule& ARule) {
  APicture.SetPixelFormat(pf24bit);
  const std::unique_ptr<TGraphic> Picture = Encoder(APicture, AFormat);
  TMemoryStream Encoded;
  (Picture ? *Picture : static_cast<TGraphic&>(APicture)).SaveToStream(&Encoded);
  // Failures name the first name the picture would take.
  const String FirstName = ARule.FirstNumber > 0 ? NumberedFileName(AFileName, ARule.FirstNumber) : AFileName;
  TUnfinishedFile File = CreateUnfinishedFile(AFileName);
  if (File.Descriptor < 0) throw EFCreateError(CreateFailure(FirstName, errno));
  WriteWhole(File, Encoded);
  const String Published = PublishFile(File, AFileName, ARule);
  if (Published.empty()) {
    const String Failure = CreateFailure(FirstName, errno);
    DiscardUnfinishedFile(File);
    throw EFCreateError(Failure);
  }
  ::close(File.Descriptor);
  return Published;
}
