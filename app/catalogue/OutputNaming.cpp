#include "app/catalogue/OutputNaming.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/FileCalls.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"

namespace {

bool IsLink(const String& FileName) {
  struct stat Entry {};
  return FileCall(FileName, [&] { return lstat(FileName.c_str(), &Entry); }) == 0 && S_ISLNK(Entry.st_mode);
}

bool IsTaken(const String& FileName, const TOutputNaming& Naming) {
  if (Naming.HeldByJob && Naming.HeldByJob(ExtractFileName(FileName)))
    return true;
  if (!Naming.FolderAnswers) return false;
  // An output is never written through a link, nor put in a link's place: a link's name is taken whatever
  // it points at, nothing included.
  if (IsLink(FileName)) return true;
  return !Naming.Overwrite && FileExists(FileName) && !(Naming.Replaceable && Naming.Replaceable(FileName));
}

/// The longest name Folder's file system takes; -1 when it says nothing.
long LongestNameOf(const String& Folder) {
  return FileCall(Folder, [&] { return pathconf(Folder.c_str(), _PC_NAME_MAX); });
}

/// The longest name Naming's folder takes, as its file system says; 255, what most take, when it says nothing
/// (the folder not made yet) or does not answer.
size_t LongestNameIn(const TOutputNaming& Naming) {
  const long Longest = Naming.FolderAnswers ? LongestNameOf(Naming.Folder) : -1;
  return Longest > 0 ? size_t(Longest) : 255;
}

/// Stem + "_" + Number + Extension, Stem cut at a character's end so that the whole holds at most Longest
/// bytes: the name the publishing gives a numbered name too long for its folder.
String NumberedName(const String& Stem, const String& Extension, Int64 Number, size_t Longest) {
  const String Added = "_" + IntToStr(Number) + Extension;
  size_t End = Stem.size();
  while (End > 0 && End + Added.size() > Longest) End = PrevCodePointStart(Stem, End);
  return Stem.substr(0, End) + Added;
}

}  // namespace

String OutputFileName(const String& Folder, const String& InputFileName, std::string_view Extension) {
  return Folder + PathDelim + ChangeFileExt(ExtractFileName(InputFileName), String(Extension));
}

String AutoRenameOutputFile(const String& OutputFileName, const TOutputNaming& Naming) {
  const String Name = Naming.Names.Accepted(ExtractFileName(OutputFileName));
  const String Extension = ExtractFileExt(Name);
  const String Stem = Name.substr(0, Name.size() - Extension.size());
  const String Folder = Naming.Folder + PathDelim;
  if (!IsTaken(Folder + Name, Naming))
    return Folder + Name;
  const size_t Longest = LongestNameIn(Naming);
  for (Int64 Number = 1;; ++Number) {
    const String Candidate = Folder + NumberedName(Stem, Extension, Number, Longest);
    if (!IsTaken(Candidate, Naming))
      return Candidate;
  }
}

String WhyOutputNameUnusable(const String& OutputFileName) {
  const String Folder = ExtractFileDir(OutputFileName);
  if (FileExists(Folder)) return Folder + ": not a folder";
  const long Longest = LongestNameOf(Folder);
  const size_t Length = ExtractFileName(OutputFileName).size();
  if (Longest > 0 && Length > size_t(Longest))
    return Format("the output name is %d bytes long, more than the %d its folder's file system allows", int(Length),
                  int(Longest));
  return "";
}
