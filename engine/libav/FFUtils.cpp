/*
 * Turns FFmpeg values into display texts and reads whole files into FFmpeg's memory. Error codes
 * are looked up first in a fixed table, then as negated system error numbers. Codec names fall
 * back from the codec's own names to its descriptor, then to its tag. TimeToText and FrameStep
 * work in microseconds, and ReadWholeFile hands back a buffer for the caller to free.
 */
#include "engine/libav/FFUtils.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "engine/libav/AVCodecStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

// Null for any code without an entry, so ErrorText falls back; EILSEQ and EINVAL share the texts
// of the FFmpeg codes listed with them.
const char* ErrorCodeText(int ACode) {
  switch (ACode) {
    case AVERROR_PATCHWELCOME: return "Not yet implemented in FFmpeg";
    case AVERROR_PROTOCOL_NOT_FOUND: return "Unsupported network protocol";
    case AVERROR(EILSEQ):
    case AVERROR_DEMUXER_NOT_FOUND: return "Unknown format";
    case AVERROR(EDOM): return "Number syntax expected in filename";
    case AVERROR_EOF: return "End of file";
    case AVERROR_INVALIDDATA:
    case AVERROR(EINVAL): return "Invalid data found when processing input";
    case AVERROR(ENOMEM): return "Not enough memory";
    case AVERROR(EIO): return "I/O error";
    case AVERROR(ENOENT): return "No such file or directory";
    case AVERROR_NAMED_PIPE: return "Is a named pipe";
    case AVERROR_SOCKET_FILE: return "Is a socket";
    case AVERROR_DEVICE_FILE: return "Is a device";
    case AVERROR_NOT_ONE_FILE: return "Not a media file: a playlist or list that names other files";
    default: return nullptr;
  }
}

// Printable ASCII, space to tilde.
bool IsPrintable(uint32_t AByte) { return AByte >= 32 && AByte <= 126; }

String CodecNameText(AVCodecID AId, uint32_t ATag, bool AEncoder) {
  const AVCodec* Codec = AEncoder ? LibAVCodec.avcodec_find_encoder(AId) : LibAVCodec.avcodec_find_decoder(AId);
  if (Codec) {
    const String LongName = Codec->long_name ? Trim(Codec->long_name) : String();
    return LongName.empty() ? String(Codec->name) : Format("%s(%s)", Codec->name, LongName);
  }
  if (AId == AV_CODEC_ID_MPEG2TS) return "mpeg2ts";
  if (const AVCodecDescriptor* Descriptor = LibAVCodec.avcodec_descriptor_get(AId))
    if (const String Name = Trim(Descriptor->name); !Name.empty()) return Name;
  // The tag's bytes from lowest to highest, the order its characters are read in: 0x44495658 gives
  // X, V, I, D.
  const uint32_t Bytes[4] = { ATag & 0xFF, (ATag >> 8) & 0xFF, (ATag >> 16) & 0xFF, ATag >> 24 };
  if (IsPrintable(Bytes[0]) && IsPrintable(Bytes[1]) && IsPrintable(Bytes[2]) && IsPrintable(Bytes[3]))
    return Format("%s%s%s%s / 0x%.4X", char(Bytes[0]), char(Bytes[1]), char(Bytes[2]), char(Bytes[3]), ATag);
  return Format("0x%.4x", ATag);
}

}  // namespace

String TimeToText(Int64 ATime) {
  if (ATime == AV_NOPTS_VALUE) return "N/A";
  // Each part is the time divided down and taken modulo its range, with hours unbounded:
  // 3723004000 µs gives 01:02:03.004.
  return Format("%.2d:%.2d:%.2d.%.3d", ATime / 3600000000, ATime / 60000000 % 60, ATime / 1000000 % 60,
                ATime / 1000 % 1000);
}

Int64 FrameStep(AVRational ARate) {
  // 40000 µs is one frame at 25 frames per second.
  if (ARate.num == 0 || ARate.den == 0) return 40000;
  // Multiplying before dividing keeps precision: 30000/1001 gives 1000000 * 1001 / 30000 = 33366.
  return Int64(1000000) * ARate.den / ARate.num;
}

String ErrorText(const String& AName, int ACode) {
  const char* Text = ErrorCodeText(ACode);
  // Other codes made from a system error carry the system's text.
  if (!Text && ACode < 0 && ACode > -4096) Text = strerrordesc_np(-ACode);
  return AName + ": " + (Text ? String(Text) : Format("Error number %d occurred", ACode));
}

String MediaTypeName(int AType) {
  static constexpr const char* Names[] = { "Video", "Audio", "Data", "Subtitle", "Attachment" };
  return AType >= 0 && AType < 5 ? Names[AType] : "Unknown";
}

bool InterruptAsked(const AVFormatContext* AContext) {
  const AVIOInterruptCB& Check = AContext->interrupt_callback;
  // With no callback set, no interrupt is asked.
  return Check.callback && Check.callback(Check.opaque);
}

String CodecNameText(const AVCodecContext* ACodecContext, bool AEncoder) {
  return CodecNameText(ACodecContext->codec_id, ACodecContext->codec_tag, AEncoder);
}

String CodecNameText(const AVCodecParameters* ACodecParameters, bool AEncoder) {
  return CodecNameText(ACodecParameters->codec_id, ACodecParameters->codec_tag, AEncoder);
}

String MetadataValue(const AVDictionary* AMetadata, const String& AKey, const String& ADefault) {
  const AVDictionaryEntry* Entry = LibAVUtil.av_dict_get(AMetadata, AKey.c_str(), nullptr, 0);
  return Entry ? String(Entry->value) : ADefault;
}

int ReadWholeFile(const String& AFileName, uint8_t*& ABuffer, int64_t& ASize) {
  // Every step reaches the file system, which may not answer.
  const TFileCall Call;
  struct stat Info {};
  const int Handle = OpenRegularFile(AFileName, Info);
  std::FILE* File = Handle >= 0 ? fdopen(Handle, "rb") : nullptr;
  if (!File) {
    // fdopen failed, so the descriptor is still this function's to close; once fdopen succeeds,
    // fclose closes both.
    if (Handle >= 0) close(Handle);
    return -1;
  }
  fseeko(File, 0, SEEK_END);
  const int64_t Size = ftello(File);
  // A failed ftello gives -1; the rewind is needed so the read starts at the beginning.
  if (Size < 0 || fseeko(File, 0, SEEK_SET) != 0) {
    std::fclose(File);
    return -1;
  }
  // One byte more than the file, for the terminating zero.
  ABuffer = static_cast<uint8_t*>(LibAVUtil.av_malloc(Size + 1));
  if (!ABuffer) {
    std::fclose(File);
    return AVERROR(ENOMEM);
  }
  const size_t Read = std::fread(ABuffer, 1, Size, File);
  // Read may be less than Size when the file shrank, so the zero goes right after what was read,
  // and ASize counts it.
  ABuffer[Read] = 0;
  ASize = int64_t(Read) + 1;
  std::fclose(File);
  return 0;
}
