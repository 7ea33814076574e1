/*
 * Encodes a bitmap into memory in the chosen format, writes those bytes whole to an unfinished
 * file, then publishes that file under a name chosen by the given rule. Encoder picks the graphic
 * class and its settings. WriteWhole copies the encoded bytes and closes the file. SaveSnapshot
 * turns each publishing failure into an EFCreateError whose text tells where a complete picture
 * was left.
 */
#include "app/snapshots/SnapshotWriter.h"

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

String CreateFailure(const String& AFileName, const String& AReason) {
  return "Cannot create file \"" + AFileName + "\". " + AReason;
}

/// Writes ABytes into AFile and ends the writing; a failure raises EWriteError.
void WriteWhole(TUnfinishedFile& AFile, TMemoryStream& ABytes) {
  THandleStream Stream(AFile.Descriptor());
  ABytes.SaveToStream(&Stream);
  if (const int Error = AFile.Close(); Error != 0)
    throw EWriteError("Stream write error. " + std::system_category().message(Error));
}

}  // namespace

String SaveSnapshot(TBitmap& APicture, TSnapshotFormat AFormat, const String& AFileName, const TPublishRule& ARule) {
  // Done before Encoder copies the pixels, so every format starts from 24-bit data.
  APicture.SetPixelFormat(pf24bit);
  const std::unique_ptr<TGraphic> Picture = Encoder(APicture, AFormat);
  TMemoryStream Encoded;
  (Picture ? *Picture : static_cast<TGraphic&>(APicture)).SaveToStream(&Encoded);
  // Failures name the first name the picture would take.
  const String FirstName = ARule.FirstNumber > 0 ? NumberedFileName(AFileName, ARule.FirstNumber) : AFileName;
  // The picture is encoded whole before the file is created, so an encoding failure leaves no file
  // behind.
  TUnfinishedFile File = TUnfinishedFile::Create(AFileName);
  if (!File) throw EFCreateError(CreateFailure(FirstName, std::system_category().message(errno)));
  WriteWhole(File, Encoded);
  const TPublishing Published = File.Publish(ARule);
  if (Published) return Published.Name;
  const String Failure = CreateFailure(FirstName, Published.Reason);
  // A Lost publishing gives up the picture: Keep is not called, and the error names no kept file.
  if (Published.Failure == TPublishing::Lost) throw EFCreateError(Failure);
  // A complete picture refused its name stays, and the failure says where.
  const String Kept = File.Keep();
  if (!Kept.empty()) throw EFCreateError(Failure + "; the picture is kept as " + Kept);
  // Keep gave no name: a FolderGone failure says nothing of where the picture is, and any other
  // failure tells that the next snapshot into the folder names it.
  if (Published.Failure == TPublishing::FolderGone) throw EFCreateError(Failure);
  throw EFCreateError(Failure + "; the picture is kept, and named by the next snapshot taken into that folder");
}
