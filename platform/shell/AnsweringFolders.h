#pragma once
// Folders asked about by a caller that must not wait, such as the window's thread: a share that stops
// answering holds every call that touches it, the folder it is mounted on included, for as long as it does
// not answer. These ask the volumes' probes first (PathAnswers, Volumes.h) and leave alone what does not
// answer, as the volume list leaves it out.
#include <cerrno>
#include <vector>

#include "platform/base/FileUtils.h"

/// The error a folder on a volume that does not answer gives.
inline constexpr int FolderDoesNotAnswer = ETIMEDOUT;

/// The entries of Directory as ListDirectory gives them, without waiting on a share. When Directory is on
/// a volume that does not answer, nothing is asked of it: the result is empty and Error (when given)
/// receives FolderDoesNotAnswer. An entry on which a volume is mounted that does not answer, or a link
/// that leads onto such a volume, is left out without being looked at; Silent (when given) receives the
/// names of the entries left out so.
std::vector<TDirEntry> ListAnsweringDirectory(const String& Directory, int* Error = nullptr,
                                              std::vector<String>* Silent = nullptr);
/// Whether Directory is a folder (as DirectoryExists tells); false at once when it is on a volume that
/// does not answer.
bool AnsweringDirectoryExists(const String& Directory);
/// Whether a view may open Directory now, at once: it is a folder (as AnsweringDirectoryExists tells), or
/// it lies on a volume that does not answer, where it may be one, to show as not answering.
bool DirectoryCanBeShown(const String& Directory);
/// Whether FileName is there and no folder (as FileExists tells); false at once when it is on a volume
/// that does not answer.
bool AnsweringFileExists(const String& FileName);
/// CheckFolderEnterable of Dir; when Dir is on a volume that does not answer, raises EInOutError at once,
/// naming the folder.
void CheckAnsweringFolderEnterable(const String& Dir);
/// MkDir of Dir; when Dir is on a volume that does not answer, raises EInOutError at once, naming the
/// folder.
void MkAnsweringDir(const String& Dir);
