#include "platform/shell/AnsweringFolders.h"

#include "platform/base/Exception.h"
#include "platform/shell/Volumes.h"

std::vector<TDirEntry> ListAnsweringDirectory(const String& Directory, int* Error) {
  if (!PathAnswers(Directory)) {
    if (Error) *Error = FolderDoesNotAnswer;
    return {};
  }
  return ListDirectory(Directory, Error, PathAnswers);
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
