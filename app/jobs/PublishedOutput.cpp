/*
 * Applies a published output name: the row's cell shows the bare file name, and the
 * written-outputs record keeps the full path for the slot.
 */
#include "app/jobs/PublishedOutput.h"

#include "app/catalogue/ISelectedJobRow.h"
#include "app/jobs/WrittenOutputs.h"
#include "platform/base/FileUtils.h"
#include "platform/base/TStrings.h"

void ShowPublishedOutput(TStrings& Cells, TWrittenOutputs& Written, int Slot, const String& FileName) {
  if (FileName.empty()) return;
  Cells.Put(JobCell::OutputFile, ExtractFileName(FileName));
  Written.Published(Slot, FileName);
}
