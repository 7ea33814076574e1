#pragma once
// Where a written file's sound is heard: its first audio stream decoded and laid out at the times its frames
// are stamped with, as a player places them, and measured by level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/libav/AVFormatStubs.h"
#include "engine/libav/AVUtilStubs.h"
#include "tests/engine/DecodeFile.h"

/// The value of sample AIndex of channel AChannel of a decoded frame (1.0 = full scale).
inline double SampleValue(const AVFrame* AFrame, int AChannel, int AIndex) {
  const auto Format = AVSampleFormat(AFrame->format);
  const bool Planar = LibAVUtil.av_sample_fmt_is_planar(Format);
  const int Slot = Planar ? AIndex : AIndex * AFrame->ch_layout.nb_channels + AChannel;
  const uint8_t* Plane = AFrame->extended_data[Planar ? AChannel : 0];
  switch (Format) {
    case AV_SAMPLE_FMT_U8:
    case AV_SAMPLE_FMT_U8P: return (Plane[Slot] - 128) / 128.0;
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P: return reinterpret_cast<const int16_t*>(Plane)[Slot] / 32768.0;
    case AV_SAMPLE_FMT_S32:
    case AV_SAMPLE_FMT_S32P: return reinterpret_cast<const int32_t*>(Plane)[Slot] / 2147483648.0;
    case AV_SAMPLE_FMT_FLT:
    case AV_SAMPLE_FMT_FLTP: return reinterpret_cast<const float*>(Plane)[Slot];
    case AV_SAMPLE_FMT_DBL:
    case AV_SAMPLE_FMT_DBLP: return reinterpret_cast<const double*>(Plane)[Slot];
    default: ADD_FAILURE() << "sample format " << Format; return 0;
  }
}

/// The largest magnitude of the sound in windows of Window seconds, the file's sound placed by the time
/// stamps of its decoded frames from where a player begins the file.
struct TSoundTimeline {
  static constexpr double Window = 0.01;
  std::vector<double> Peaks;
  double LongestFrame { 0 };  // the longest decoded frame (s): how exactly a sound can be placed

  /// The loudest the sound is from AFrom to ATo seconds (windows wholly inside).
  double LoudestIn(double AFrom, double ATo) const {
    double Loudest = 0;
    for (size_t W = size_t(std::ceil(AFrom / Window)); W < Peaks.size() && double(W + 1) * Window <= ATo + 1e-9; ++W)
      Loudest = std::max(Loudest, Peaks[W]);
    return Loudest;
  }
  /// When the sound is first heard (above ALevel) from AFrom seconds on; -1 when it is not.
  double HeardFrom(double AFrom, double ALevel = 0.1) const {
    for (size_t W = size_t(std::ceil(AFrom / Window)); W < Peaks.size(); ++W)
      if (Peaks[W] > ALevel) return double(W) * Window;
    return -1;
  }
};

/// Where a player begins AFileName (s): at its first picture, or where sound only begins.
inline double FileBegin(const String& AFileName) {
  AVFormatContext* Input = nullptr;
  if (LibAVFormat.avformat_open_input(&Input, AFileName.c_str(), nullptr, nullptr) < 0) return 0;
  ScopeGuard Close([&] { LibAVFormat.avformat_close_input(&Input); });
  LibAVFormat.avformat_find_stream_info(Input, nullptr);
  for (unsigned I = 0; I < Input->nb_streams; ++I) {
    const AVStream* Stream = Input->streams[I];
    if (Stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && Stream->start_time != AV_NOPTS_VALUE)
      return double(Stream->start_time) * av_q2d(Stream->time_base);
  }
  return Input->start_time == AV_NOPTS_VALUE ? 0 : double(Input->start_time) / AV_TIME_BASE;
}

inline TSoundTimeline SoundTimeline(const String& AFileName) {
  TSoundTimeline Timeline;
  const double Begin = FileBegin(AFileName);
  DecodeFile(AFileName, true, nullptr, [&](const AVCodecContext* ADecoder, const AVFrame* AFrame) {
    if (ADecoder->codec_type != AVMEDIA_TYPE_AUDIO || AFrame->best_effort_timestamp == AV_NOPTS_VALUE) return;
    const double At = double(AFrame->best_effort_timestamp) * av_q2d(ADecoder->pkt_timebase) - Begin;
    Timeline.LongestFrame = std::max(Timeline.LongestFrame, double(AFrame->nb_samples) / AFrame->sample_rate);
    for (int I = 0; I < AFrame->nb_samples; ++I) {
      const double Time = At + double(I) / AFrame->sample_rate;
      if (Time < 0) continue;
      const size_t W = size_t(Time / TSoundTimeline::Window);
      if (W >= Timeline.Peaks.size()) Timeline.Peaks.resize(W + 1, 0.0);
      for (int C = 0; C < AFrame->ch_layout.nb_channels; ++C)
        Timeline.Peaks[W] = std::max(Timeline.Peaks[W], std::fabs(SampleValue(AFrame, C, I)));
    }
  });
  return Timeline;
}
