#include "app/jobs/BatchOutputs.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/base/FileUtils.h"

TBatchOutputs::TBatchOutputs(const String& Folder, const TFolderNames& Names, const std::vector<String>& InputFiles,
                             std::chrono::milliseconds ABound)
  : FNames(Names) {
  // Per input, what its folder's thread found: its stamp (none when the file is gone) and whether it lies in
  // the output folder; nothing while the folder has not answered.
  struct TRead {
    std::optional<TFileStamp> Stamp;
    bool InFolder { false };
  };
  struct TShared {
    std::mutex Lock;
    std::condition_variable Read;
    std::vector<std::optional<TRead>> Inputs;
    size_t FoldersLeft { 0 };
  };
  auto Shared = std::make_shared<TShared>();
  Shared->Inputs.resize(InputFiles.size());
  std::map<String, std::vector<std::pair<size_t, String>>> ByFolder;
  for (size_t I = 0; I < InputFiles.size(); ++I) ByFolder[ExtractFileDir(InputFiles[I])].emplace_back(I, InputFiles[I]);
  Shared->FoldersLeft = ByFolder.size();
  for (auto& [InputFolder, Files] : ByFolder) {
    try {
      std::thread([Shared, Names, Folder, InputFolder, Files = std::move(Files)] {
        const bool InFolder = Names.SameFolder(Folder, InputFolder);
        for (const auto& [Index, File] : Files) {
          TRead Read { TFileStamp::Of(File), InFolder };
          std::lock_guard Guard(Shared->Lock);
          Shared->Inputs[Index] = Read;
        }
        std::lock_guard Guard(Shared->Lock);
        --Shared->FoldersLeft;
        Shared->Read.notify_all();
      }).detach();
    } catch (const std::system_error&) {
      // No thread for the folder: its inputs stay unread, known by name.
      std::lock_guard Guard(Shared->Lock);
      --Shared->FoldersLeft;
    }
  }
  std::unique_lock Guard(Shared->Lock);
  Shared->Read.wait_for(Guard, ABound, [&] { return Shared->FoldersLeft == 0; });
  for (size_t I = 0; I < InputFiles.size(); ++I) {
    const std::optional<TRead>& Read = Shared->Inputs[I];
    if (!Read)
      FInputs.push_back({ InputFiles[I], std::nullopt, ExtractFileDir(InputFiles[I]) == Folder });
    else if (Read->Stamp)
      FInputs.push_back({ InputFiles[I], Read->Stamp, Read->InFolder });
  }
}

String TBatchOutputs::Replacing(const String& OutputFile) const {
  if (const TInput* Input = ReplacedInput(OutputFile))
    return "the output " + OutputFile + " would replace the input " + Input->FileName;
  return "";
}

String TBatchOutputs::Claim(const String& OutputFile, const String& Replacing) {
  if (!FHeld.insert(FNames.Key(ExtractFileName(OutputFile))).second) return "another job writes " + OutputFile;
  return Replacing;
}

const TBatchOutputs::TInput* TBatchOutputs::ReplacedInput(const String& OutputFile) const {
  // A link or a second name of an input is found by its stamp (its inode, or on a share that numbers its
  // own files, what such a share keeps of it: a file that cannot be told from the input is taken for it);
  // where the folder finds a file under a name in another case, the name is what counts.
  const std::optional<TFileStamp> Existing = TFileStamp::Of(OutputFile);
  for (const TInput& Input : FInputs)
    if ((Existing && Input.Stamp && Input.Stamp->SameFile(*Existing)) ||
        (Input.InFolder && FNames.Same(ExtractFileName(Input.FileName), ExtractFileName(OutputFile))))
      return &Input;
  return nullptr;
}
