#include "platform/shell/AnsweringFolders.h"

#include "platform/base/Exception.h"
#include "platform/shell/Volumes.h"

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

bool AnsweringFileExists(const String& FileName) {
  return PathAnswers(FileName) && FileExists(FileName);
}

void CheckAnsweringFolderEnterable(const String& Dir) {
  if (!PathAnswers(Dir))
    throw EInOutError("Cannot enter the folder \"" + Dir + "\": the volume that holds it does not answer");
  CheckFolderEnterable(Dir);
}
