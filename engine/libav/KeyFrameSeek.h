#pragma once
// A seek that ends where a picture can be decoded. Some demuxers' searches land on any packet (MPEG-TS
// takes every packet for a key frame) or past a file's last key frame, and a decoder gives no picture until
// the next key frame, which may lie after the target or not come at all. The seek is checked by reading on
// from where it landed, and sought back further where it leads to no key frame at or before its target.
#include <functional>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/base/Types.h"

/// What the first key frame read after a seek's landing must be.
enum class TKeyFrameRule {
  krAtOrBefore,  // at or before the target (a target before the stream's start: at its start)
  krAny,         // any key frame: a forward seek's demuxer chose one at or after the target
};

/// Moves AContext's reader with ASeek (which returns FFmpeg's result) and makes sure that reading from where
/// it landed gives stream AStream a key frame as ARule asks, ATarget being in the stream's time base. Where
/// it gives none, the stream is sought back to ever earlier times until the first key frame read lies at or
/// before ATarget, and at worst to its start, where the first key frame is taken; so is it where ASeek
/// fails, unless ARule asks for any key frame (a forward step). Returns the result of the seek kept:
/// ASeek's, or that of the seek back; when no earlier time leads to a key frame, ASeek's result, the reader
/// left where ASeek left it when that succeeded. The search gives up with AVERROR_EXIT at its first look
/// at AContext's interrupt callback after it asked to stop (before each of its seeks and reads).
int SeekToKeyFrame(AVFormatContext* AContext, int AStream, Int64 ATarget, TKeyFrameRule ARule,
                   const std::function<int()>& ASeek);
