#pragma once
// Where a test keeps the files it makes: a folder of its own under the test's temporary folder, which CTest
// points into the build folder, so that nothing a test makes lands in a shared /tmp.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/base/Types.h"

/// A fresh folder for one test under the test's temporary folder (TEST_TMPDIR, else TMPDIR, else /tmp),
/// removed with everything in it when the object goes, also where the test took away the owner's rights.
class TScratchFolder {
public:
  TScratchFolder() {
    const std::filesystem::path Base = testing::TempDir();
    std::error_code Ignored;
    std::filesystem::create_directories(Base, Ignored);
    String Pattern = (Base / "zorvik-XXXXXX").string();
    if (!::mkdtemp(Pattern.data()))
      throw std::runtime_error("no scratch folder can be made in " + Base.string() + ": " + std::strerror(errno));
    FPath = Pattern;
  }
  ~TScratchFolder() {
    namespace fs = std::filesystem;
    std::error_code Ignored;
    fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, Ignored);
    // Each folder is opened up before the walk enters it; links are not followed out of the folder.
    for (auto Entry = fs::recursive_directory_iterator(FPath, fs::directory_options::skip_permission_denied, Ignored);
         Entry != fs::recursive_directory_iterator(); Entry.increment(Ignored))
      if (Entry->symlink_status(Ignored).type() == fs::file_type::directory)
        fs::permissions(Entry->path(), fs::perms::owner_all, fs::perm_options::add, Ignored);
    fs::remove_all(FPath, Ignored);
  }
  TScratchFolder(const TScratchFolder&) = delete;
  TScratchFolder& operator=(const TScratchFolder&) = delete;

  /// The folder, without a trailing delimiter.
  const String& Path() const { return FPath; }
  /// AName (a name or a relative path) inside the folder.
  String Path(const String& AName) const { return FPath + "/" + AName; }
  String operator/(const String& AName) const { return Path(AName); }

private:
  String FPath;
};
