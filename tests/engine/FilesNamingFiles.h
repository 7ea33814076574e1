#pragma once
// Files that name other files, as a user may be sent them under the name of a clip: an HLS playlist that
// names a clip by its absolute path and a concat list that names one beside itself. A demuxer for either
// would read the named clip into the conversion.
#include <fstream>

#include "platform/base/Types.h"

/// Writes at AFileName a playlist whose one segment is the clip at the absolute path AClip.
inline void WritePlaylist(const String& AFileName, const String& AClip) {
  std::ofstream(AFileName) << "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" << AClip << "\n#EXT-X-ENDLIST\n";
}

/// Writes at AFileName a concat list whose one file is AClipName, a name beside the list.
inline void WriteConcatList(const String& AFileName, const String& AClipName) {
  std::ofstream(AFileName) << "ffconcat version 1.0\nfile " << AClipName << "\n";
}
