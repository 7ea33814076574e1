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
  if (!PathAnswers(Directory)) {
    if (Error) *Error = FolderDoesNotAnswer;
    return {};
  }
  return ListDirectory(Directory, Error, [Silent](const String& Path) {
    const bool answers = PathAnswers(Path);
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
