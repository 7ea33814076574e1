/*
 * Answers icon, name and type-name queries about namespace items. SHGetFileInfo decodes the item
 * list and checks it through the desktop folder's parsing name. It then picks an icon from the
 * last item's kind, or from a file's extension, unless the item's volume does not answer. The path
 * form parses through the desktop folder first and then takes the same route. The text helpers
 * format type names, sizes and times for the detail columns.
 */
#include "platform/shell/ShellFileInfo.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/base/DateUtils.h"
#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/shell/IShellFolder.h"
#include "platform/shell/ShellNamespace.h"
#include "platform/shell/Volumes.h"

namespace {

// Entries carry the leading dot, because FileIcon compares them with the lower-cased extension,
// dot included.
constexpr std::array<std::string_view, 22> VideoExtensions {
  ".3gp", ".asf", ".avi", ".dv", ".f4v", ".flv", ".m2ts", ".m4v", ".mkv", ".mov", ".mp4",
  ".mpeg", ".mpg", ".mts", ".ogv", ".rm", ".rmvb", ".swf", ".ts", ".vob", ".webm", ".wmv",
};
constexpr std::array<std::string_view, 14> AudioExtensions {
  ".aac", ".ac3", ".aiff", ".amr", ".ape", ".flac", ".m4a", ".mka", ".mp2", ".mp3", ".ogg", ".opus", ".wav", ".wma",
};
constexpr std::array<std::string_view, 9> PictureExtensions {
  ".bmp", ".gif", ".ico", ".jpeg", ".jpg", ".png", ".tif", ".tiff", ".webp",
};

template <size_t N> bool Contains(const std::array<std::string_view, N>& List, std::string_view Value) {
  return std::find(List.begin(), List.end(), Value) != List.end();
}

// "Clip.MKV" lowers to ".mkv" and gives siVideo. A name with no extension, or an unlisted one,
// gives siFile.
TShellIcon FileIcon(const String& Name) {
  const String extension = LowerCase(ExtractFileExt(Name));
  if (Contains(VideoExtensions, extension)) return siVideo;
  if (Contains(AudioExtensions, extension)) return siAudio;
  if (Contains(PictureExtensions, extension)) return siPicture;
  return siFile;
}

// Only the last item decides. The empty list is the desktop, and a virtual item not named Computer
// is taken for Home.
TShellIcon IconOf(const std::vector<TShellItem>& Items, bool Open) {
  if (Items.empty()) return siDesktop;
  const TShellItem& item = Items.back();
  switch (item.Kind) {
    case TShellItemKind::Virtual: return item.Name == "Computer" ? siComputer : siHome;
    case TShellItemKind::Volume: return IsRemovablePath(item.Name) ? siRemovableDrive : siDrive;
    case TShellItemKind::Folder: return Open ? siFolderOpen : siFolder;
    case TShellItemKind::File: break;
  }
  return FileIcon(item.Name);
}

/// False for an item (the desktop aside) on a volume that does not answer.
bool Answers(PCItemIDList ID, const std::vector<TShellItem>& Items) {
  String path;
  // The order of the tests keeps PathAnswers from being asked about the desktop, or about
  // Computer, which has no path.
  return Items.empty() || !SHGetPathFromIDList(ID, path) || PathAnswers(path);
}

}  // namespace

HIMAGELIST SHGetFileInfo(PCItemIDList ID, uint32_t Flags, TShellFileInfo& Info) {
  const std::shared_ptr<IShellFolder> desktop = SHGetDesktopFolder();
  const std::optional<std::vector<TShellItem>> items = DecodeItemIDList(ID);
  String name;
  // The parsing form checks the list without reading the volume table, which the shown name of a volume needs.
  if (!items || !desktop->GetDisplayNameOf(ID, SHGDN_INFOLDER | SHGDN_FORPARSING, name)) return 0;
  // SHGFI_OPENICON changes only folders; files still go by extension.
  if (Flags & SHGFI_SYSICONINDEX) Info.IconIndex = Answers(ID, *items) ? IconOf(*items, Flags & SHGFI_OPENICON) : siNotAnswering;
  if (Flags & SHGFI_DISPLAYNAME) desktop->GetDisplayNameOf(ID, SHGDN_INFOLDER, Info.DisplayName);
  if (Flags & SHGFI_TYPENAME) {
    // The desktop and every item that is not a file (Computer, Home, volumes, folders) are typed
    // as folders.
    const bool folder = items->empty() || items->back().Kind != TShellItemKind::File;
    Info.TypeName = ShellTypeName(items->empty() ? String() : items->back().Name, folder);
  }
  // The image list is returned even when only names were asked for.
  return ShellSystemImageList(!(Flags & SHGFI_SMALLICON));
}

HIMAGELIST SHGetFileInfo(const String& Path, uint32_t Flags, TShellFileInfo& Info) {
  const TItemIDListPtr id = SHGetDesktopFolder()->ParseDisplayName(Path);
  return id ? SHGetFileInfo(id.get(), Flags, Info) : 0;
}

String ShellTypeName(const String& Name, bool IsFolder) {
  if (IsFolder) return "Folder";
  const String extension = ExtractFileExt(Name);
  // The size test drops an extension that is only the dot: "a.avi" gives "AVI file", while "a"
  // gives "File".
  return extension.size() > 1 ? UpperCase(extension.substr(1)) + " file" : "File";
}

String ShellSizeText(Int64 Bytes) {
  // Rounds up: 0 bytes gives "0 KB", 1 and 1024 give "1 KB", and 1025 gives "2 KB".
  return IntToStr((Bytes + 1023) / 1024) + " KB";
}

String ShellTimeText(Int64 Seconds) {
  return FormatDateTime("yyyy-mm-dd hh:nn", UnixToLocalDateTime(Seconds));
}
