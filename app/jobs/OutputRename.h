#pragma once
// What the rename editor may commit as a job's new output name.
#include "platform/base/Types.h"

/// Why Text cannot name an output file inside the output folder, as the user is told; empty when it can.
/// Refused: the empty text, "/", "\" or NUL in it, "." and "..", and a name of an unfinished file's form
/// (IsUnfinishedFileName), which no result may have. Any other text is taken as typed, an extension of its
/// own included.
String OutputNameRefusal(const String& Text);
/// True when OutputNameRefusal has nothing against Text.
bool IsAcceptableOutputName(const String& Text);
