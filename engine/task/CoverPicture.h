#pragma once
// Whether an audio file's cover picture can be shown.
extern "C" {
#include <libavformat/avformat.h>
}

/// Whether AStream, a picture attached to a file (an audio file's cover), decodes to a picture; true for
/// any other stream. An output stream made for a cover that does not decode would stay empty, and a file
/// with an empty picture stream is one no converter can read the pictures of.
bool CoverDecodes(const AVStream* AStream);
