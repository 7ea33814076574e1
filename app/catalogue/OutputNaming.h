#pragma once
// Output file names: the folder, the input's name with the format's extension, and the free-name rule.
#include <functional>
#include <string_view>

#include "platform/base/FolderNames.h"
#include "platform/base/Types.h"

/// Where output files go and which names count as taken.
struct TOutputNaming {
  String Folder;                 // the output folder as the user sees it, used unchanged
  bool Overwrite { false };      // an existing file is overwritten instead of giving way to a "_n" name
  /// True when a job already in the list writes a file of this name (without folder). Such a name is taken
  /// whatever Overwrite says: overwriting concerns files on disk, and two jobs must never write one file.
  std::function<bool(const String& Name)> HeldByJob;
  /// True for a file on disk that may be written over though overwriting is off: a job's own output of an
  /// earlier batch. Unset: none may.
  std::function<bool(const String& FileName)> Replaceable;
  /// How the folder compares and takes names: HeldByJob compares by them, and a name the folder refuses
  /// is written as one it takes.
  TFolderNames Names;
  /// The folder answers, so its files are looked at. While it does not (a share that stopped answering) only
  /// the jobs' names count and the folder takes names of up to 255 bytes; Start looks at the disk again.
  bool FolderAnswers { true };
};

/// Folder + "/" + the name part of InputFileName with its extension replaced by Extension (appended when
/// the name has no "."). One "/" is added whatever Folder ends with.
String OutputFileName(const String& Folder, const String& InputFileName, std::string_view Extension);
/// The free-name rule: Naming's folder + "/" + the name part of OutputFileName (as the folder takes it,
/// Naming.Names.Accepted) when that name is free, else the first free of base_1.ext, base_2.ext, ...
/// without an upper bound, base cut where base_n.ext would be longer than the folder takes, as the
/// publishing cuts it. A name is taken when a job
/// holds it, when a link of that name exists (dangling or not, whatever Overwrite says), or when a file
/// (not a folder) of that name exists, overwriting is off and the file is not Replaceable.
String AutoRenameOutputFile(const String& OutputFileName, const TOutputNaming& Naming);
/// Why the file system cannot take the output file OutputFileName: its folder is a file ("<folder>: not a
/// folder"), or its name is longer than the folder's file system allows. "" when neither, also when the
/// folder is missing: whoever creates the file names that.
String WhyOutputNameUnusable(const String& OutputFileName);
