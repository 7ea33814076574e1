#pragma once
// The output files the rows of one batch are given, compared the way their folder compares names.
#include <chrono>
#include <optional>
#include <set>
#include <vector>

#include "platform/base/FileCalls.h"
#include "platform/base/FileStamp.h"
#include "platform/base/FolderNames.h"

/// The outputs a batch's rows write into its output folder: two rows never write one file, and no output
/// replaces an input of the list, also where the folder finds a file under its name spelt in another case
/// (and may give each spelling an inode number of its own).
class TBatchOutputs {
public:
  /// Outputs into Folder, whose name rules are Names, for a list converting InputFiles, taken as they are
  /// on disk now; an input is in the folder when its folder is Folder under any spelling the folder's file
  /// system takes (TFolderNames::SameFolder). Each input folder is read on a thread of its own: the inputs
  /// of one that has not answered within ABound (a share that stopped answering) are known by their names
  /// only.
  TBatchOutputs(const String& Folder, const TFolderNames& Names, const std::vector<String>& InputFiles,
                std::chrono::milliseconds ABound = StuckFileCallBound);

  const TFolderNames& Names() const { return FNames; }
  /// Gives the output file OutputFile (in the folder) to a row: "" when the row may write it, else why
  /// not: another row writes it, or it would replace an input. The name is held from now on either way.
  String Claim(const String& OutputFile) { return Claim(OutputFile, Replacing(OutputFile)); }
  /// Why writing OutputFile would replace an input of the list; "" when it would not. Reads the disk but
  /// changes nothing, so that callers sharing the object call it holding no lock of theirs.
  String Replacing(const String& OutputFile) const;
  /// Claim with what Replacing answered for OutputFile: reads no disk.
  String Claim(const String& OutputFile, const String& Replacing);
  /// Whether a row was given the output name Name (without folder), or refused it.
  bool Holds(const String& Name) const { return FHeld.contains(FNames.Key(Name)); }

private:
  struct TInput {
    String FileName;
    std::optional<TFileStamp> Stamp;  // none when its folder did not answer
    bool InFolder;  // the input is in the output folder
  };
  /// The input OutputFile would replace; none when it replaces none.
  const TInput* ReplacedInput(const String& OutputFile) const;

  TFolderNames FNames;
  std::set<String> FHeld;  // the keys of the names given
  std::vector<TInput> FInputs;
};
