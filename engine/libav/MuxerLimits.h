#pragma once
// What a muxer can carry that its library flags do not tell: which sound it takes, whether it keeps sound's
// times, and how large a picture it takes.
extern "C" {
#include <libavformat/avformat.h>
}

/// Whether AMuxer is one of the MPEG program-stream muxers, which take MPEG audio, AC-3, DTS and PCM but
/// no AAC.
bool IsProgramStream(const AVOutputFormat* AMuxer);

/// Whether the muxer writes stamps of its own made from the sound's sample count: a reader plays the
/// stream's first sample, and so an encoder's priming samples, at the stream's start.
bool StampsSoundByCount(const AVOutputFormat* AFormat);

/// Whether the muxer loses a late start or a gap of the sound unless the samples themselves hold them: most
/// such muxers place sound by its sample count rather than by its time stamps.
bool LosesSoundTimes(const AVOutputFormat* AFormat);

/// The largest video packet (bytes) the muxer takes; INT_MAX when it takes any.
int LargestVideoPacket(const AVOutputFormat* AFormat);
