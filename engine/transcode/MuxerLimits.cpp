#include "engine/transcode/MuxerLimits.h"

#include <algorithm>
#include <climits>
#include <string_view>

namespace {

bool IsMuxer(const AVOutputFormat* AFormat, std::string_view AName) { return AFormat->name && AName == AFormat->name; }

}  // namespace

bool IsProgramStream(const AVOutputFormat* AMuxer) {
  static constexpr std::string_view Names[] = { "mpeg", "vob", "dvd", "svcd", "vcd" };
  return std::ranges::any_of(Names, [&](std::string_view AName) { return IsMuxer(AMuxer, AName); });
}

bool LosesSoundTimes(const AVOutputFormat* AFormat) {
  // Raw streams say so by their flag. AVI, RealMedia, WAV, AIFF and SWF write stamps of their own made
  // from the count, and the libraries mark them with no flag, so they are named. A program stream stamps
  // a packet of several sound frames by its first: the frames after a gap in one packet follow by count.
  // ASF keeps the stamps, but its header gives every stream the file's length, which readers count from
  // the stream's own start: a late sound would lengthen the file by as much.
  if ((AFormat->flags & AVFMT_NOTIMESTAMPS) || IsProgramStream(AFormat)) return true;
  static constexpr std::string_view Counted[] = { "avi", "rm", "wav", "aiff", "swf", "asf", "asf_stream" };
  return std::ranges::any_of(Counted, [&](std::string_view AName) { return IsMuxer(AFormat, AName); });
}

int LargestVideoPacket(const AVOutputFormat* AFormat) {
  // A RealMedia packet's length is 16 bits and holds a 23-byte header: the muxer refuses a larger picture
  // as not implemented.
  return IsMuxer(AFormat, "rm") ? 65535 - 23 : INT_MAX;
}
