#pragma once
// The rule by which the streams of a file share one time line, kept alike by the conversion and the probe:
// which streams keep time, where a stream starts, and the gap between streams' starts that is taken as a
// discontinuity rather than a pause the media plays.
extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/base/Types.h"

/// The longest gap (µs) the output fills: a gap between the starts of a file's streams, or a jump of the
/// time stamps of all its streams at once, is taken as a pause the output shows (a still picture, silence)
/// up to this length and as a discontinuity beyond it. A player shows a still picture or keeps silent for
/// seconds (a title card, a slide, a pause between pieces), not minutes; a capture clock, a camera's clock
/// or a splice of a broadcast jumps by minutes to hours. A minute of filling costs at most a minute of the
/// frame rate's copies of one picture, which a run encodes in seconds holding one picture. A jump of one
/// stream while the file's other streams run on (a picture held while the sound plays) is a pause of the
/// media however long, and is filled: the output lasts as long as the media plays.
constexpr Int64 LongestFilledGap = 60 * Int64(AV_TIME_BASE);

/// Whether the stream carries a time line of its own that the output keeps in step: sound or moving
/// pictures (not a cover picture, subtitles or data).
bool IsTimedStream(const AVStream* AStream);

/// Where the file says the stream starts (µs, the file's own times); AV_NOPTS_VALUE when unknown.
Int64 StreamStart(const AVStream* AStream);

/// How far (µs) AStream starts after the earliest timed stream of AFile, also of one an output leaves
/// out, when that is a gap the time line does not fill; 0 otherwise.
Int64 LeadBeyondGap(const AVFormatContext* AFile, const AVStream* AStream);

/// The file's length (µs) on that time line: the streams that start beyond a gap moved back to the
/// earliest start; the file's own duration when none does or a stream's length is unknown.
Int64 TimeLineDuration(const AVFormatContext* AFile);
