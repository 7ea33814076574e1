#pragma once
// Writing a snapshot picture as a file of one of the snapshot types.
#include "app/snapshots/TSnapshotFormat.h"
#include "platform/base/TUnfinishedFile.h"

class TBitmap;

/// Writes APicture (turned 24-bit first) as AFormat: BMP as a 24-bit bitmap; JPEG baseline colour at
/// quality 90; GIF reduced to at most 256 colours with Floyd-Steinberg dithering; PNG 8-bit RGB, zlib level
/// 7, row filter Sub, not interlaced. The picture is written whole to an unfinished file beside AFileName,
/// then published under AFileName by ARule (TUnfinishedFile::Publish), and the name it took is returned. A
/// file that cannot be created, or a write that fails on the way, leaves nothing of the picture and raises
/// EFCreateError or EWriteError. A complete picture refused its name raises EFCreateError (naming the
/// first name ARule lets it take and why) and stays: under a plain name beside AFileName, which the error
/// names, or where the folder takes none, marked complete for the next clean-up of the folder to name
/// (RemoveDeadUnfinishedFiles). Nothing under AFileName or a number of it is touched.
String SaveSnapshot(TBitmap& APicture, TSnapshotFormat AFormat, const String& AFileName, const TPublishRule& ARule);
