#pragma once
// Damaging a clip's pictures in tests: chosen pictures made undecodable where they lie in the file, the
// container's own bytes kept, as a recording whose start or whose every few pictures were damaged.
#include <algorithm>
#include <functional>

#include "tests/engine/DecodeFile.h"
#include "tests/engine/TaskTesting.h"

/// A copy of AClip as AName in AFolder whose pictures AGarbled picks, by their number in reading order and
/// their time in seconds from the stream's start (0 when unknown), are garbled where they lie in the file
/// (their first bytes), the container's own bytes kept.
inline String GarbledPictures(const String& AClip, const TScratchFolder& AFolder, const String& AName,
                              const std::function<bool(int APicture, double ASeconds)>& AGarbled) {
  String Bytes = ReadFile(AClip);
  int Picture = 0;
  DecodeFile(AClip, true, [&](const AVStream* AStream, const AVPacket* APacket) {
    if (AStream->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) return;
    const int Number = Picture++;
    if (APacket->pos < 0) return;
    const Int64 Start = AStream->start_time == AV_NOPTS_VALUE ? 0 : AStream->start_time;
    const double Time = APacket->pts == AV_NOPTS_VALUE ? 0 : double(APacket->pts - Start) * av_q2d(AStream->time_base);
    if (!AGarbled(Number, Time)) return;
    const size_t Payload = Bytes.find(String(reinterpret_cast<const char*>(APacket->data), std::min(APacket->size, 16)), size_t(APacket->pos));
    if (Payload == String::npos) return;
    for (size_t I = Payload; I < std::min(Bytes.size(), Payload + std::min<size_t>(size_t(APacket->size), 120)); ++I) Bytes[I] = char(I * 131);
  }, [](const AVCodecContext*, const AVFrame*) {});
  const String Copy = AFolder.Path(AName);
  WriteFile(Copy, Bytes);
  return Copy;
}

/// A copy of AClip as AName in AFolder whose pictures of its first ASeconds are garbled.
inline String GarbledPictures(const String& AClip, const TScratchFolder& AFolder, const String& AName, double ASeconds) {
  return GarbledPictures(AClip, AFolder, AName, [&](int, double ATime) { return ATime < ASeconds; });
}
