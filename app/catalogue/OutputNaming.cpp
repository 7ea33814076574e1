#include "app/catalogue/OutputNaming.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/FilePublishing.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

bool IsLink(const String& FileName) {
  struct stat Entry {};
  return lstat(FileName.c_str(), &Entry) == 0 && S_ISLNK(Entry.st_mode);
}

bool IsTaken(const String& FileName, const TOutputNaming& Naming) {
  if (Naming.HeldByJob && Naming.HeldByJob(ExtractFileName(FileName)))
    return true;
  // An output is never written through a link, nor put in a link's place: a link's name is taken whatever
  // it points at, nothing included.
  if (IsLink(FileName)) return true;
  return !Naming.Overwrite && FileExists(FileName) && !(Naming.Replaceable && Naming.Replaceable(FileName));
}

}  // namespace

String OutputFileName(const String& Folder, const String& InputFileName, std::string_view Extension) {
  return Folder + PathDelim + ChangeFileExt(ExtractFileName(InputFileName), String(Extension));
}

String AutoRenameOutputFile(const String& OutputFileName, const TOutputNaming& Naming) {
  const String Name = Naming.Names.Accepted(ExtractFileName(OutputFileName));
  const String Extension = ExtractFileExt(Name);
  const String Stem = Naming.Folder + PathDelim + Name.substr(0, Name.size() - Extension.size());
  if (!IsTaken(Stem + Extension, Naming))
    return Stem + Extension;
  for (Int64 Number = 1;; ++Number) {
    const String Candidate = NumberedFileName(Stem + Extension, Number);
    if (!IsTaken(Candidate, Naming))
      return Candidate;
  }
}

String WhyOutputNameUnusable(const String& OutputFileName) {
  const String Folder = ExtractFileDir(OutputFileName);
  if (FileExists(Folder)) return Folder + ": not a folder";
  const long Longest = pathconf(Folder.c_str(), _PC_NAME_MAX);
  const size_t Length = ExtractFileName(OutputFileName).size();
  if (Longest > 0 && Length > size_t(Longest))
    return Format("the output name is %d bytes long, more than the %d its folder's file system allows", int(Length),
                  int(Longest));
  return "";
}
