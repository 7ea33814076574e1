#include "platform/base/FolderNames.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/base/CaseFolding.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FileStamp.h"
#include "platform/base/SysUtils.h"

namespace {

/// The characters the FAT family refuses in a name, besides "/" and NUL, which no folder takes.
constexpr std::string_view SuspectCharacters = "\"*:<>?\\|";
constexpr std::string_view SomeControlCharacter = "\x01";
constexpr std::string_view SomeMalformedByte = "\xFF";

/// Creates a new empty file in Folder, exclusively, named ".name-probe-" + six random characters + Suffix;
/// answers its name, or "" when the folder refused it.
String CreateProbe(const String& Folder, std::string_view Suffix) {
  String Name = Folder + "/.name-probe-XXXXXX" + String(Suffix);
  const int Descriptor = mkostemps(Name.data(), int(Suffix.size()), O_CLOEXEC);
  if (Descriptor < 0) return String();
  close(Descriptor);
  return Name;
}

/// Whether Folder takes a new file whose name ends in Suffix.
bool Takes(const String& Folder, std::string_view Suffix) {
  const String Probe = CreateProbe(Folder, Suffix);
  if (Probe.empty()) return false;
  unlink(Probe.c_str());
  return true;
}

/// FileName with the case of the ASCII letters of its name part swapped.
String OtherCase(const String& FileName) {
  String Other = FileName;
  for (size_t I = FileName.rfind('/') + 1; I < Other.size(); ++I) {
    const char C = Other[I];
    if (C >= 'a' && C <= 'z') Other[I] = char(C - 32);
    else if (C >= 'A' && C <= 'Z') Other[I] = char(C + 32);
  }
  return Other;
}

/// The rules of Folder by probing it; none when it takes no new file at all.
std::optional<TFolderNames> ProbeFolder(const String& Folder) {
  const String Plain = CreateProbe(Folder, "");
  if (Plain.empty()) return std::nullopt;
  TFolderNames Names;
  struct stat Info {};
  Names.CaseInsensitive = lstat(OtherCase(Plain).c_str(), &Info) == 0;
  // The plain probe showed that the folder takes new files: a refused probe is refused for its character.
  for (const char C : SuspectCharacters)
    if (!Takes(Folder, std::string_view(&C, 1))) Names.RefusedCharacters += C;
  Names.RefusesControlCharacters = !Takes(Folder, SomeControlCharacter);
  Names.RefusesMalformedUtf8 = !Takes(Folder, SomeMalformedByte);
  unlink(Plain.c_str());
  return Names;
}

/// Calls Visit(Text, CodePoint) for each code point of Name and its bytes; a malformed byte comes alone,
/// with no code point.
template <typename TVisit>
void ForEachCodePoint(const String& Name, TVisit Visit) {
  static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
  for (size_t I = 0; I < Name.size();) {
    size_t Next = I;
    const char32_t C = ReadCodePoint(Name, Next);
    const bool Malformed = C == 0xFFFD && std::string_view(Name).substr(I, Next - I) != Replacement;
    Visit(std::string_view(Name).substr(I, Next - I), Malformed ? std::nullopt : std::optional(C));
    I = Next;
  }
}

}  // namespace

TFolderNames TFolderNames::Of(const String& Folder) {
  using TIdentity = std::pair<dev_t, ino_t>;
  // Held only to read and write what is known, never across a look at a folder: a folder whose share
  // stopped answering holds its own asker, and no other folder's.
  static std::mutex Lock;
  static std::map<String, std::pair<TIdentity, TFolderNames>> Known;
  const TFileCall Call(Folder);
  struct stat Info {};
  if (stat(Folder.c_str(), &Info) != 0 || !S_ISDIR(Info.st_mode)) return {};
  const TIdentity Identity { Info.st_dev, Info.st_ino };
  {
    std::lock_guard Guard(Lock);
    if (const auto Found = Known.find(Folder); Found != Known.end() && Found->second.first == Identity)
      return Found->second.second;
  }
  // Two first looks at one folder at once probe it each: their probes' names are their own.
  const std::optional<TFolderNames> Names = ProbeFolder(Folder);
  if (!Names) return {};
  std::lock_guard Guard(Lock);
  Known[Folder] = { Identity, *Names };
  return *Names;
}

String TFolderNames::Key(const String& Name) const {
  if (!CaseInsensitive) return Name;
  String Key;
  ForEachCodePoint(Name, [&](std::string_view Text, std::optional<char32_t> C) {
    Key += C ? CodePointToUtf8(FoldCodePoint(*C)) : String(Text);
  });
  return Key;
}

bool TFolderNames::SameFolder(const String& Folder1, const String& Folder2) const {
  const std::optional<TFileStamp> Stamp1 = TFileStamp::Of(Folder1);
  const std::optional<TFileStamp> Stamp2 = TFileStamp::Of(Folder2);
  if (!Stamp1 || !Stamp2) return false;
  if (Stamp1->SameFile(*Stamp2)) return true;
  if (Stamp1->Device != Stamp2->Device) return false;
  char* Path1 = FileCall(Folder1, [&] { return realpath(Folder1.c_str(), nullptr); });
  char* Path2 = FileCall(Folder2, [&] { return realpath(Folder2.c_str(), nullptr); });
  const bool Same = Path1 && Path2 && this->Same(Path1, Path2);
  free(Path1);
  free(Path2);
  return Same;
}

String TFolderNames::Accepted(const String& Name) const {
  String Taken;
  ForEachCodePoint(Name, [&](std::string_view Text, std::optional<char32_t> C) {
    const bool Refused = !C ? RefusesMalformedUtf8
                            : *C < 0x80 && ((RefusesControlCharacters && *C > 0 && *C < 0x20) ||
                                            RefusedCharacters.find(char(*C)) != String::npos);
    Taken += Refused ? std::string_view("_") : Text;
  });
  return Taken;
}
