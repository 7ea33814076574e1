#include "app/jobs/OutputRename.h"

#include "platform/base/FilePublishing.h"

bool IsAcceptableOutputName(const String& Text) {
  // An unfinished file's name is no result's: a run's temporary file must never be taken for one.
  if (Text.empty() || Text == "." || Text == ".." || IsUnfinishedFileName(Text)) return false;
  return Text.find_first_of(String("/\\\0", 3)) == String::npos;
}
