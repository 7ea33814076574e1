#pragma once
// What the rename editor may commit as a job's new output name.
#include "platform/base/Types.h"

/// Why Text cannot name an output file inside the output folder, as the user is told; empty when it can.
/// Refused: the empty text, "/", "\" or NUL in it, "." and "..". Any other text is taken as typed, an
/// extension of its own included (the format's extension follows it, so no name committed has the form of
/// a run's unfinished file).
String OutputNameRefusal(const String& Text);
/// True when OutputNameRefusal has nothing against Text.
bool IsAcceptableOutputName(const String& Text);
