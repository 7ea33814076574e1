#include "platform/shell/AnsweringFolders.h"

#include "platform/base/Exception.h"
#include "platform/shell/Volumes.h"

namespace {

/// What a call about the folder Dir on a volume that does not answer raises, before asking it anything.
[[noreturn]] void RaiseDoesNotAnswer(const String& Doing, const String& Dir) {
  throw EInOutError(Doing + " the folder \"" + Dir + "\": the volume that holds it does not answer");
}

}  // namespace

std::vector<TDirEntry> ListAnsweringDirectory(const String& Directory, int* Error, std::vector<String>* Silent) {
  const std::optional<String> place = AnsweringPlace(Directory);
  if (!place) {
    // The system's own look stops short of it: the listing fails as the system says, asking nothing more.
    if (PathAnswers(Directory)) return ListDirectory(Directory, Error);
    if (Error) *Error = FolderDoesNotAnswer;
    return {};
  }
  // The entries are asked about from where the folder leads: a slow share's listing outlasts what is kept
  // of its mount's answer, and its entries hold no other volume's.
  return ListDirectory(Directory, Error, [Silent, &place](const String& Path) {
    const bool answers = EntryAnswers(*place, ExtractFileName(Path));
    if (!answers && Silent) Silent->push_back(ExtractFileName(Path));
    return answers;
  });
}

bool AnsweringDirectoryExists(const String& Directory) {
  return PathAnswers(Directory) && DirectoryExists(Directory);
}

bool DirectoryCanBeShown(const String& Directory) {
  return !PathAnswers(Directory) || DirectoryExists(Directory);
}

bool AnsweringFileExists(const String& FileName) {
  return PathAnswers(FileName) && FileExists(FileName);
}

void CheckAnsweringFolderEnterable(const String& Dir) {
  if (!PathAnswers(Dir))
    RaiseDoesNotAnswer("Cannot enter", Dir);
  CheckFolderEnterable(Dir);
}

void MkAnsweringDir(const String& Dir) {
  if (!PathAnswers(Dir))
    RaiseDoesNotAnswer("Cannot create", Dir);
  MkDir(Dir);
}
