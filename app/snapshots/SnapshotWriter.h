#pragma once
// Writing a snapshot picture as a file of one of the snapshot types.
#include "app/snapshots/TSnapshotFormat.h"
#include "platform/base/FilePublishing.h"

class TBitmap;

/// Writes APicture (turned 24-bit first) as AFormat: BMP as a 24-bit bitmap; JPEG baseline colour at
/// quality 90; GIF reduced to at most 256 colours with Floyd-Steinberg dithering; PNG 8-bit RGB, zlib level
/// 7, row filter Sub, not interlaced. The picture is written whole to an unfinished file beside AFileName,
/// then published under AFileName by ARule (PublishFile), and the name it took is returned. A file that
/// cannot be created or given its name raises EFCreateError (naming the first name ARule lets it take and
/// the system's reason); a write that fails on the way raises EWriteError. Either way nothing of the
/// picture stays behind, and nothing under AFileName or a number of it is touched.
String SaveSnapshot(TBitmap& APicture, TSnapshotFormat AFormat, const String& AFileName, const TPublishRule& ARule);
