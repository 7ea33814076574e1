#pragma once
// Learning what an opened input's streams hold (their codecs' parameters), far enough into a file whose
// first pictures cannot be decoded to know the size and pixel format of its pictures, and the format of a
// sound found late in it.
extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/base/Types.h"

/// Whether AContext can be opened a second time and read the same from its start: a seekable byte stream
/// of a demuxer that reads one.
bool ReadableTwice(const AVFormatContext* AContext);

/// avformat_find_stream_info on AContext, an input of OpenMediaInput, under the codec lock, which each read
/// of the file lets go of (TCodecLockForReading); its result.
/// That reads a few seconds of the file: a stream none of whose frames decoded there (a recording damaged
/// from its start) is left without the size or format of its frames. For such a stream of a file that can be
/// read twice, a second opening of the file reads on, up to the file's length or ten minutes of it, to the
/// first frame that decodes, and the stream takes the parameters learnt there. A stream whose packets those
/// seconds did not hold is read for only when the file showed nothing else of its kind (sound whose first
/// packet lies further into the file): one announced beside another of its kind and never sent there (a
/// second language a service announces) stays unknown and costs no reading. A file whose streams are known
/// from the first few seconds is read no further.
int FindStreamInfo(AVFormatContext* AContext);
/// What says that FindStreamInfo failed with ACode for the input AFileName: lack of memory as such, any other
/// failure as "%s: could not find codec parameters".
String StreamInfoFailure(const String& AFileName, int ACode);
