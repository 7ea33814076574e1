#pragma once
// What the job list makes of a task's report of the name its output was published under.
#include "platform/base/Types.h"

class TStrings;
class TWrittenOutputs;

/// Slot's task published its output as FileName: the row's output cell (Cells) shows the name written,
/// which differs from the one shown when the name was taken meanwhile, and the file becomes the job's own
/// (Written). An empty FileName (nothing published) changes nothing.
void ShowPublishedOutput(TStrings& Cells, TWrittenOutputs& Written, int Slot, const String& FileName);
