#include "app/jobs/BatchOutputs.h"

#include "platform/base/FileUtils.h"

TBatchOutputs::TBatchOutputs(const String& Folder, const TFolderNames& Names, const std::vector<String>& InputFiles)
  : FNames(Names) {
  for (const String& Input : InputFiles)
    if (const std::optional<TFileStamp> Stamp = TFileStamp::Of(Input))
      FInputs.push_back({ Input, *Stamp, Names.SameFolder(Folder, ExtractFileDir(Input)) });
}

String TBatchOutputs::Claim(const String& OutputFile) {
  if (!FHeld.insert(FNames.Key(ExtractFileName(OutputFile))).second) return "another job writes " + OutputFile;
  if (const TInput* Input = ReplacedInput(OutputFile))
    return "the output " + OutputFile + " would replace the input " + Input->FileName;
  return "";
}

const TBatchOutputs::TInput* TBatchOutputs::ReplacedInput(const String& OutputFile) const {
  // A link or a second name of an input is found by its stamp (its inode, or on a share that numbers its
  // own files, what such a share keeps of it: a file that cannot be told from the input is taken for it);
  // where the folder finds a file under a name in another case, the name is what counts.
  const std::optional<TFileStamp> Existing = TFileStamp::Of(OutputFile);
  for (const TInput& Input : FInputs)
    if ((Existing && Input.Stamp.SameFile(*Existing)) ||
        (Input.InFolder && FNames.Same(ExtractFileName(Input.FileName), ExtractFileName(OutputFile))))
      return &Input;
  return nullptr;
}
