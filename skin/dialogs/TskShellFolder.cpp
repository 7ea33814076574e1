/*
 * Wraps one shell namespace item. Each object keeps its item ID relative to its parent, the
 * absolute ID joined from the parent's, its bound IShellFolder and its depth. Names, attributes,
 * capabilities and properties come from asking the parent's IShellFolder about the relative ID;
 * the parsing name and icon use the absolute ID. The desktop object is made once, on first use,
 * and becomes the parent of any other object made without one. DetailText needs LoadColumnDetails
 * first. The free functions make root folders from special-folder names or parsed paths.
 */
#include "skin/dialogs/TskShellFolder.h"

#include <cerrno>
#include <cctype>

#include "platform/base/FileUtils.h"
#include "platform/base/SysUtils.h"
#include "platform/base/TemporaryChange.h"
#include "platform/shell/IShellOpenService.h"
#include "platform/shell/ShellNamespace.h"

namespace {

/// A name of the form "?12abc": the "?" marks stand for characters the name could not show.
bool HasQuestionMarkPrefix(const String& Text) {
  // At least two characters, a '?' then a digit; ItemDisplayText then removes every '?', e.g.
  // "?1?2 x" becomes "12 x". The unsigned char cast keeps isdigit defined for bytes above 127.
  return Text.size() > 1 && Text[0] == '?' && std::isdigit(static_cast<unsigned char>(Text[1]));
}

struct TRootFolderName {
  const char* Name;
  TRootFolder Value;
};

// FindRootFolderName matches these names ignoring case and returns the first match. A root not in
// this table is parsed as a display name instead.
constexpr TRootFolderName RootFolderNames[] {
  { "rfDesktop", rfDesktop },
  { "rfMyComputer", rfMyComputer },
  { "rfNetwork", rfNetwork },
  { "rfRecycleBin", rfRecycleBin },
  { "rfAppData", rfAppData },
  { "rfCommonDesktopDirectory", rfCommonDesktopDirectory },
  { "rfCommonPrograms", rfCommonPrograms },
  { "rfCommonStartMenu", rfCommonStartMenu },
  { "rfCommonStartup", rfCommonStartup },
  { "rfControlPanel", rfControlPanel },
  { "rfDesktopDirectory", rfDesktopDirectory },
  { "rfFavorites", rfFavorites },
  { "rfFonts", rfFonts },
  { "rfInternet", rfInternet },
  { "rfPersonal", rfPersonal },
  { "rfPrinters", rfPrinters },
  { "rfPrintHood", rfPrintHood },
  { "rfPrograms", rfPrograms },
  { "rfRecent", rfRecent },
  { "rfSendTo", rfSendTo },
  { "rfStartMenu", rfStartMenu },
  { "rfStartup", rfStartup },
  { "rfTemplates", rfTemplates },
};

const TRootFolderName* FindRootFolderName(const String& Root) {
  for (const TRootFolderName& entry : RootFolderNames)
    if (SameText(Root, entry.Name)) return &entry;
  return nullptr;
}

/// True while the desktop object is being made: it is the one object without a parent.
bool MakingDesktop = false;

// Counts the ancestors above Folder, and 0 for null. The constructor passes the parent, so the
// desktop and its children get level 0, and a grandchild of the desktop gets 1.
int AncestorCount(const TskShellFolder* Folder) {
  int count = 0;
  for (const TskShellFolder* p = Folder ? Folder->Parent() : nullptr; p; p = p->Parent()) ++count;
  return count;
}

}  // namespace

TskShellFolder::TskShellFolder(TskShellFolder* AParent, PCItemIDList ID, std::shared_ptr<IShellFolder> SF)
    : FPIDL(CopyItemIDList(ID)), FIShellFolder(std::move(SF)) {
  FParent = AParent;
  // A null parent becomes the desktop object, but FFullPIDL and FLevel below still use the null
  // argument. Such an object's absolute ID is therefore its given ID, and its level is 0.
  if (!FParent && !MakingDesktop) FParent = DesktopFolderObject();
  FFullPIDL = JoinItemIDLists(AParent ? AParent->AbsoluteID() : nullptr, ID);
  FLevel = AncestorCount(AParent);
}

// Only the desktop object has no parent; it asks the desktop's own IShellFolder.
IShellFolder* TskShellFolder::ParentShellFolder() const {
  return FParent ? FParent->ShellFolder() : DesktopShellFolder().get();
}

String TskShellFolder::DisplayName() const {
  return ItemDisplayText(ParentShellFolder(), FPIDL.get(), SHGDN_INFOLDER);
}

String TskShellFolder::PathName() const {
  return ItemDisplayText(DesktopShellFolder().get(), FFullPIDL.get(), SHGDN_FORPARSING);
}

String TskShellFolder::FullObjectName() const {
  String path;
  return SHGetPathFromIDList(FFullPIDL.get(), path) ? path : String();
}

// The folder attribute alone is not enough: an item whose file-system path ends in ".zip", in any
// case (e.g. "C:\a\b.Zip"), counts as no folder.
bool TskShellFolder::IsFolder() const {
  IShellFolder* parent = ParentShellFolder();
  if (!parent || !(parent->GetAttributesOf(FPIDL.get(), SFGAO_FOLDER) & SFGAO_FOLDER)) return false;
  return UpperCase(ExtractFileExt(FullObjectName())) != ".ZIP";
}

bool TskShellFolder::SubFolders() const {
  IShellFolder* parent = ParentShellFolder();
  return parent && (parent->GetAttributesOf(FPIDL.get(), SFGAO_HASSUBFOLDER) & SFGAO_HASSUBFOLDER);
}

// All seven attribute bits are asked in one call, then mapped one by one onto capabilities.
TskShellFolderCapabilities TskShellFolder::Capabilities() const {
  IShellFolder* parent = ParentShellFolder();
  if (!parent) return {};
  const uint32_t mask = SFGAO_CANCOPY | SFGAO_CANMOVE | SFGAO_CANLINK | SFGAO_CANRENAME | SFGAO_CANDELETE |
                        SFGAO_HASPROPSHEET | SFGAO_DROPTARGET;
  const uint32_t attributes = parent->GetAttributesOf(FPIDL.get(), mask);
  TskShellFolderCapabilities result;
  const std::pair<uint32_t, TskShellFolderCapability> bits[] {
    { SFGAO_CANCOPY, fcCanCopy },       { SFGAO_CANDELETE, fcCanDelete },   { SFGAO_CANLINK, fcCanLink },
    { SFGAO_CANMOVE, fcCanMove },       { SFGAO_CANRENAME, fcCanRename },   { SFGAO_DROPTARGET, fcDropTarget },
    { SFGAO_HASPROPSHEET, fcHasPropSheet },
  };
  for (const auto& [bit, capability] : bits)
    if (attributes & bit) result.Include(capability);
  return result;
}

// Unlike Capabilities, each attribute bit is asked in a call of its own.
TskShellFolderProperties TskShellFolder::Properties() const {
  IShellFolder* parent = ParentShellFolder();
  if (!parent) return {};
  const std::pair<uint32_t, TskShellFolderProperty> bits[] {
    { SFGAO_GHOSTED, fpCut },           { SFGAO_LINK, fpIsLink },
    { SFGAO_SHARE, fpShared },          { SFGAO_READONLY, fpReadOnly },
    { SFGAO_FILESYSTEM, fpFileSystem }, { SFGAO_FILESYSANCESTOR, fpFileSystemAncestor },
    { SFGAO_REMOVABLE, fpRemovable },   { SFGAO_VALIDATE, fpValidate },
  };
  TskShellFolderProperties result;
  for (const auto& [bit, property] : bits)
    if (parent->GetAttributesOf(FPIDL.get(), bit) & bit) result.Include(property);
  return result;
}

int TskShellFolder::ImageIndex(bool LargeIcon) const {
  return ShellImageIndex(FFullPIDL.get(), LargeIcon, false);
}

// Answers false when the item cannot be renamed, and true without a call when the name is
// unchanged; a rejected name throws. The new absolute ID is joined from the new relative ID before
// that ID is moved into FPIDL, since the move empties it.
bool TskShellFolder::Rename(const String& NewName) {
  if (!Capabilities().Contains(fcCanRename)) return false;
  // Accepting the offered name unchanged is no rename: the file system would refuse it as taken.
  if (NewName == DisplayName()) return true;
  IShellFolder* parent = ParentShellFolder();
  TItemIDListPtr renamed = parent ? parent->SetNameOf(FPIDL.get(), NewName) : nullptr;
  if (!renamed) throw Exception(Format("Rename to %s failed", NewName));
  FFullPIDL = JoinItemIDLists(FParent ? FParent->AbsoluteID() : nullptr, renamed.get());
  FPIDL = std::move(renamed);
  return true;
}

// Items without a file-system path answer false without opening anything; others open with their
// own directory as the working directory.
bool TskShellFolder::ExecuteDefault() const {
  const String path = FullObjectName();
  return !path.empty() && IShellOpenService::Current().Open(path, ExtractFileDir(path));
}

// Nothing is reloaded while at least ColumnCount details are held. Otherwise the list is cleared
// and refilled. With IShellFolder2 columns 1 to ColumnCount are read, and a column that fails
// gives an empty text. For a file-system root without it, there are always four details: size,
// extension, last write time and attributes. Without a root, or with neither, the list stays
// empty, and DetailText then throws.
void TskShellFolder::LoadColumnDetails(TskShellFolder* RootFolder, HWND ViewHandle, int ColumnCount) {
  if (int(FDetails.size()) >= ColumnCount) return;
  FDetails.clear();
  FViewHandle = ViewHandle;
  if (!RootFolder) return;
  if (IShellFolder2* details = RootFolder->ShellFolder2()) {
    for (int column = 1; column <= ColumnCount; ++column) {
      TShellDetails text;
      FDetails.push_back(details->GetDetailsOf(FPIDL.get(), column, text) ? text.Text : String());
    }
  } else if (RootFolder->Properties().Contains(fpFileSystem)) {
    const TFindData data = ReadFindData();
    FDetails = { IntToStr(data.Size), ExtractFileExt(data.FileName), DateTimeToStr(data.LastWriteTime),
                 IntToStr(data.Attributes) };
  }
}

// Columns count from 1; a column outside the loaded details gives an empty text.
String TskShellFolder::DetailText(int Column) const {
  if (FDetails.empty()) throw Exception(Format("%s: Missing call to LoadColumnDetails", DisplayName()));
  return Column >= 1 && Column <= int(FDetails.size()) ? FDetails[Column - 1] : String();
}

TFindData TskShellFolder::ReadFindData() const {
  TFindData data;
  const String path = FullObjectName();
  // errno is set beforehand so that an empty path, which makes no call, still reports ENOENT in
  // the message.
  errno = ENOENT;
  if (path.empty() || !GetFindData(path, data))
    throw EInvalidPath(Format("Unable to retrieve folder details for \"%s\". Error code $%x", DisplayName(), errno));
  return data;
}

// A null folder gives a fixed text without any query, and a failed query an empty one. A parsing
// name of the form "::{...}" is replaced by the normal display name, or emptied if that query
// fails.
String ItemDisplayText(IShellFolder* Folder, PCItemIDList ID, uint32_t Flags) {
  if (!Folder) return "parentfolder = nil";
  String text;
  if (!Folder->GetDisplayNameOf(ID, Flags, text)) return String();
  if (HasQuestionMarkPrefix(text)) text = StringReplace(text, "?", "", { rfReplaceAll });
  if (text.starts_with("::{") && !Folder->GetDisplayNameOf(ID, SHGDN_NORMAL, text)) text.clear();
  return text;
}

// Answers null both for a null parent and for a bind that fails.
std::shared_ptr<IShellFolder> BindItemFolder(IShellFolder* Parent, PCItemIDList ID) {
  if (Parent)
    if (std::shared_ptr<IShellFolder> folder = Parent->BindToObject(ID)) return folder;
  return nullptr;
}

// When the ID cannot be bound, the desktop's own IShellFolder is used. Either way the root's
// parent is the desktop object.
std::unique_ptr<TskShellFolder> CreateRootFromItemIDList(PCItemIDList ID) {
  std::shared_ptr<IShellFolder> folder = BindItemFolder(DesktopShellFolder().get(), ID);
  if (!folder) folder = DesktopShellFolder();
  return std::make_unique<TskShellFolder>(DesktopFolderObject(), ID, std::move(folder));
}

// A special-folder name gives its location; any other non-empty root is parsed. An empty root
// gives no ID and fails too. On failure the message is built first, so it names the rejected root,
// and then Root goes back to OldRoot before the throw.
std::unique_ptr<TskShellFolder> CreateRootFolder(const TRoot& OldRoot, TRoot& Root) {
  TItemIDListPtr id;
  if (const TRootFolderName* special = FindRootFolderName(Root)) id = SHGetSpecialFolderLocation(special->Value);
  else if (!Root.empty()) id = DesktopShellFolder()->ParseDisplayName(Root);
  if (!id) {
    const String message = Format("Error setting path: \"%s\"", Root);
    Root = OldRoot;
    throw Exception(message);
  }
  return CreateRootFromItemIDList(id.get());
}

TskShellFolder* DesktopFolderObject() {
  // The function-local static is built once, on the first call, and lives until the program ends.
  static const std::unique_ptr<TskShellFolder> Desktop = [] {
    // MakingDesktop stays true only while the desktop object is being made. This keeps its
    // constructor from calling back into DesktopFolderObject.
    const TemporaryChange Making(MakingDesktop, true);
    TItemIDListPtr id = DesktopItemIDList();
    return std::make_unique<TskShellFolder>(nullptr, id.get(), DesktopShellFolder());
  }();
  return Desktop.get();
}

// A single lock shared by every caller, made on first use.
TCriticalSection& ShellNotifyLock() {
  static TCriticalSection Lock;
  return Lock;
}
