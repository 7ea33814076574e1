/*
 * Builds, reads and writes the zlib-packed form of a skin. LoadFromSkinData and LoadFromIniFile
 * lay out the inflated data in a memory stream (version, three flagged pictures, counted further
 * pictures, ini text), and Pack compresses it into FCompressedStream. The container functions wrap
 * that zlib data in a version and length header. ReadContainer serves both the file and the stream
 * loader, which empty the data first, so a rejected container leaves the skin empty.
 */
#include "skin/core/TskCompressedStoredSkin.h"

#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TFileStream.h"
#include "platform/base/TMemIniFile.h"
#include "platform/base/TStringList.h"
#include "platform/gdi/TBitmap.h"
#include "skin/core/TskSkinData.h"
#include "skin/core/skSkinFolder.h"
#include "skin/core/skSkinIni.h"
#include "skin/core/skzlibcompress.h"

namespace {

// Written both in the container header and at the start of the inflated data; readers accept this
// version and any lower one.
constexpr int32_t ContainerVersion = 3;

// A picture of the inflated data: its flag (0 when a BMP follows) and the BMP.
void WriteFlagged(TMemoryStream* Inner, TBitmap* Picture) {
  // Flag 1 marks a missing picture, so an empty bitmap costs one byte and no BMP data.
  Inner->WriteByte(Picture->Empty() ? 1 : 0);
  if (!Picture->Empty()) Picture->SaveToStream(Inner);
}

// A picture beside a skin ini; an empty name is no picture.
void WritePictureFile(TMemoryStream* Inner, const String& Folder, const String& Name) {
  TBitmap picture;
  // An empty name leaves the bitmap empty, which WriteFlagged stores as flag 1; a picture that
  // cannot be opened raises here, before Pack touches the stored data.
  if (!Name.empty()) picture.LoadFromFile(SkinPicturePath(Folder, Name, fmOpenRead));
  WriteFlagged(Inner, &picture);
}

}  // namespace

TskCompressedStoredSkin::TskCompressedStoredSkin(TComponent* AOwner) : TComponent(AOwner) {}

void TskCompressedStoredSkin::LoadFromSkinData(TskSkinData* ASkinData) {
  TMemoryStream inner;
  // The order written here must match ReadContainerPictures in TskSkinData: version, three flagged
  // pictures, count, unflagged further pictures, then the text.
  inner.WriteInt32(ContainerVersion);
  WriteFlagged(&inner, ASkinData->FPicture.get());
  WriteFlagged(&inner, ASkinData->FInActivePicture.get());
  WriteFlagged(&inner, ASkinData->FMask.get());
  // The count is of pictures, not of names; the reader checks it against the names the text lists.
  inner.WriteInt32(int32_t(ASkinData->FActivePictures.size()));
  for (const auto& picture : ASkinData->FActivePictures) picture->SaveToStream(&inner);
  TMemIniFile ini;
  ASkinData->WriteSkinIni(&ini);
  TStringList lines;
  ini.GetStrings(&lines);
  const String text = lines.Text();
  // The text goes last with no length of its own: the reader takes every byte left as the ini
  // text.
  inner.WriteBuffer(text.data(), Int64(text.size()));
  Pack(&inner);
}

void TskCompressedStoredSkin::LoadFromIniFile(const String& AFileName) {
  TMemIniFile ini(AFileName);
  if (!IsValidSkinIni(&ini)) return;
  // The file's own bytes are packed rather than text rewritten from the parsed ini.
  const String text = ReadFileToString(AFileName, TMemIniFile::MaxFileSize);
  const String folder = ExtractFilePath(AFileName);
  // Everything is built aside first, so a picture that cannot be read leaves the skin as it was.
  TMemoryStream inner;
  inner.WriteInt32(ContainerVersion);
  for (const char* key : { "picture", "inactivepicture", "mask" })
    WritePictureFile(&inner, folder, ini.ReadString("PICTURES", key, String()));
  TStringList names;
  ReadStrings(&ini, "PICTURES", "activepictures", &names);
  // Each listed picture must load; the first one that fails raises before Pack, so the stored data
  // stays as it was.
  inner.WriteInt32(names.Count());
  for (int i = 0; i < names.Count(); ++i) {
    TBitmap picture;
    picture.LoadFromFile(SkinPicturePath(folder, names.Strings(i), fmOpenRead));
    picture.SaveToStream(&inner);
  }
  inner.WriteBuffer(text.data(), Int64(text.size()));
  Pack(&inner);
}

void TskCompressedStoredSkin::LoadFromCompressFile(const String& AFileName) {
  // Cleared before reading, so a rejected version or length ends with an empty skin rather than
  // the old data.
  FCompressedStream->Clear();
  TFileStream file(AFileName, fmOpenRead | fmShareDenyWrite);
  ReadContainer(&file);
}

void TskCompressedStoredSkin::SaveToCompressFile(const String& AFileName) {
  // With nothing stored, no file is created and an existing one is left untouched.
  if (Empty()) return;
  TFileStream file(AFileName, fmCreate);
  SaveToCompressStream(&file);
}

void TskCompressedStoredSkin::LoadFromCompressStream(TStream* Stream) {
  FCompressedStream->Clear();
  // Read from position 0, whatever position the caller left the stream at.
  Stream->SetPosition(0);
  ReadContainer(Stream);
}

void TskCompressedStoredSkin::SaveToCompressStream(TStream* Stream) {
  // The 8-byte header: version, then the length of the zlib data that follows.
  Stream->WriteInt32(ContainerVersion);
  Stream->WriteInt32(int32_t(FCompressedStream->Size()));
  FCompressedStream->SaveToStream(Stream);
}

void TskCompressedStoredSkin::DeCompressToStream(TMemoryStream* S) {
  DecompressStream(S, FCompressedStream.get(), MaxSkinSize);
}

void TskCompressedStoredSkin::SetCompressedData(std::span<const Byte> Data) {
  FCompressedStream->Clear();
  FCompressedStream->WriteBuffer(Data.data(), Int64(Data.size()));
}

void TskCompressedStoredSkin::ReadContainer(TStream* Stream) {
  // A newer version returns quietly; the caller has already emptied the data.
  if (Stream->ReadInt32() > ContainerVersion) return;
  // The length comes from the data itself: one the stream cannot hold is damage, not a request to read
  // everything (a copy of 0 bytes means "all") or a negative amount.
  const int32_t length = Stream->ReadInt32();
  if (length < 0 || length > Stream->Size() - Stream->Position()) throw EReadError("Stream read error");
  // MaxSkinSize >> 20 gives the limit in MB, here 64.
  if (length > MaxSkinSize) throw EReadError("The skin is larger than " + IntToStr(MaxSkinSize >> 20) + " MB");
  if (length > 0) FCompressedStream->CopyFrom(Stream, length);
}

void TskCompressedStoredSkin::Pack(TMemoryStream* Inner) {
  TMemoryStream packed;
  CompressStream(Inner, &packed);
  // The old data is dropped only after compression succeeded, so a failing CompressStream keeps
  // the previous skin.
  FCompressedStream->Clear();
  FCompressedStream->CopyFrom(&packed, 0);
}
