#include "engine/libav/MuxerLimits.h"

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

bool StampsSoundByCount(const AVOutputFormat* AFormat) {
  // The libraries mark these with no flag, so they are named.
  static constexpr std::string_view Counted[] = { "avi", "rm", "wav", "aiff", "swf" };
  return std::ranges::any_of(Counted, [&](std::string_view AName) { return IsMuxer(AFormat, AName); });
}

bool LosesSoundTimes(const AVOutputFormat* AFormat) {
  // Raw streams say so by their flag. A program stream stamps a packet of several sound frames by its
  // first: the frames after a gap in one packet follow by count. ASF keeps the stamps, but its header
  // gives every stream the file's length, which readers count from the stream's own start: a late sound
  // would lengthen the file by as much.
  if ((AFormat->flags & AVFMT_NOTIMESTAMPS) || IsProgramStream(AFormat) || StampsSoundByCount(AFormat)) return true;
  return IsMuxer(AFormat, "asf") || IsMuxer(AFormat, "asf_stream");
}

int LargestVideoPacket(const AVOutputFormat* AFormat) {
  // A RealMedia packet's length is 16 bits and holds a 23-byte header: the muxer refuses a larger picture
  // as not implemented.
  return IsMuxer(AFormat, "rm") ? 65535 - 23 : INT_MAX;
}
