#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/DateUtils.h"
#include "platform/base/FileUtils.h"
#include "platform/shell/FindData.h"
#include "platform/shell/IShellFolder2.h"
#include "platform/shell/ItemIDList.h"
#include "platform/shell/ShellFileInfo.h"
#include "platform/shell/ShellNamespace.h"
#include "tests/ProcessorBound.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

// The tests expect this name to come back byte for byte from listing, parsing, naming and icon
// lookup.
const String BadName = "bad\xff\xfe.avi";  // not valid UTF-8
// Folders, non-folders and hidden entries together: the widest listing the tests compare against.
constexpr uint32_t AllItems = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
// Every bit set, so GetAttributesOf reports all it knows; the cases below then mask the answer
// with their own Set and Clear bits.
constexpr uint32_t AllAttributes = 0xFFFFFFFFu;

// dynamic_pointer_cast yields null if the desktop object is not an IShellFolder2.
std::shared_ptr<IShellFolder2> Desktop() {
  return std::dynamic_pointer_cast<IShellFolder2>(SHGetDesktopFolder());
}

// Text is parsed from the desktop, so the list starts at the desktop root; a null pointer means
// the text did not parse.
TItemIDListPtr Parse(const String& Path) {
  return SHGetDesktopFolder()->ParseDisplayName(Path);
}

String PathOf(PCItemIDList ID) {
  String path;
  return SHGetPathFromIDList(ID, path) ? path : "<none>";
}

String NameOf(IShellFolder& Folder, PCItemIDList ID, uint32_t Flags) {
  String name;
  return Folder.GetDisplayNameOf(ID, Flags, name) ? name : "<none>";
}

// A failed enumeration is recorded as a test failure, not returned; names come in SHGDN_INFOLDER
// form and in the folder's own order, unsorted.
std::vector<String> Names(IShellFolder& Folder, uint32_t Flags) {
  std::vector<TItemIDListPtr> items;
  EXPECT_TRUE(Folder.EnumObjects(Flags, items));
  std::vector<String> names;
  for (const TItemIDListPtr& id : items) names.push_back(NameOf(Folder, id.get(), SHGDN_INFOLDER));
  return names;
}

// Takes its argument by value and sorts the copy; used where the order of enumeration is not part
// of the check.
std::vector<String> Sorted(std::vector<String> Names) {
  std::sort(Names.begin(), Names.end());
  return Names;
}

/// Makes a UNIX socket file at Path; its descriptor is closed again, the file stays.
void MakeSocket(const String& Path) {
  // Zero-initialised because std::string::copy appends no terminator; the size check below leaves
  // at least one zero byte after the path.
  sockaddr_un address {};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed array, so a scratch path too long for it fails here instead of being
  // copied past the end.
  ASSERT_LT(Path.size(), sizeof address.sun_path);
  Path.copy(address.sun_path, Path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // bind creates the socket file; closing the descriptor afterwards leaves the file in place for
  // the listing tests.
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A folder holding a sub-folder (with a folder and a file in it), a hidden file, a file whose name is not
// UTF-8, a text file, a link to the sub-folder and one to the text file, and what a listing leaves out: a
// named pipe, which nothing may open, a socket, a link to a device and a link to nowhere.
class ShellTreeTest : public ::testing::Test {
protected:
  // Each test gets a fresh Root; the links are relative ("sub", "notes.txt", "gone"), so they
  // resolve inside Root, except the one to /dev/null.
  void SetUp() override {
    ASSERT_EQ(mkdir((Root / "sub").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((Root / "sub/inner").c_str(), 0755), 0);
    WriteFile(Root / "sub/inner/clip.mp4", "x");
    WriteFile(Root / ".hidden", "h");
    WriteFile(Root / BadName, "b");
    // 1500 bytes, so find data reports 1500 and the size column shows "2 KB".
    WriteFile(Root / "notes.txt", String(1500, 'n'));
    ASSERT_EQ(symlink("sub", (Root / "link").c_str()), 0);
    ASSERT_EQ(symlink("notes.txt", (Root / "notes-link").c_str()), 0);
    ASSERT_EQ(mkfifo((Root / "pipe").c_str(), 0644), 0);
    MakeSocket(Root / "socket");
    ASSERT_EQ(symlink("/dev/null", (Root / "device").c_str()), 0);
    ASSERT_EQ(symlink("gone", (Root / "nowhere").c_str()), 0);
    // Built last, once the pipe exists; TearDown reads its Fired flag.
    Guard.emplace(Root / "pipe");
  }
  // A pipe opened anywhere during the test fails it here; reset ends the guard before the fixture
  // is destroyed.
  void TearDown() override {
    EXPECT_FALSE(Guard->Fired()) << "the named pipe was opened";
    Guard.reset();
  }

  // Parses Root to an absolute item list and binds it from the desktop, giving a folder whose
  // children are parsed relative to Root.
  std::shared_ptr<IShellFolder2> RootFolder() {
    TItemIDListPtr id = Parse(Root.Path());
    return std::dynamic_pointer_cast<IShellFolder2>(SHGetDesktopFolder()->BindToObject(id.get()));
  }
  // The name may hold slashes ("sub/inner") for a deeper item; "..", ".", absolute paths, missing
  // names and embedded NULs give null.
  TItemIDListPtr Child(IShellFolder& Folder, const String& Name) { return Folder.ParseDisplayName(Name); }

  TScratchFolder Root;
  // Optional so that it can be built in SetUp, after the pipe it watches exists.
  std::optional<TPipeGuard> Guard;
};

// A listing holds folders, regular files and links to them: nothing that cannot be opened as one of them.
TEST_F(ShellTreeTest, EnumerationFollowsTheFlags) {
  auto folder = RootFolder();
  ASSERT_TRUE(folder);
  struct TCase {
    uint32_t Flags;
    std::vector<String> Expected;
  };
  // Expected names are in sorted byte order, so BadName ("b...") falls between ".hidden" and
  // "link". The pipe, socket, device link and dangling link appear under no flag, each link counts
  // as its target's kind, and flags 0 give nothing.
  for (const TCase& c : std::vector<TCase> {
           { SHCONTF_FOLDERS, { "link", "sub" } },
           { SHCONTF_NONFOLDERS, { BadName, "notes-link", "notes.txt" } },
           { SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, { ".hidden", BadName, "notes-link", "notes.txt" } },
           { SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, { BadName, "link", "notes-link", "notes.txt", "sub" } },
           { AllItems, { ".hidden", BadName, "link", "notes-link", "notes.txt", "sub" } },
           { 0, {} },
       })
    EXPECT_EQ(Sorted(Names(*folder, c.Flags)), c.Expected) << c.Flags;
}

// The folder is bound while sub/inner exists; once it is removed, the same bound object must
// report failure and leave items empty instead of a stale list.
TEST_F(ShellTreeTest, UnreadableOrVanishedFolderFailsToEnumerate) {
  auto folder = RootFolder();
  TItemIDListPtr sub = Child(*folder, "sub/inner");
  auto inner = folder->BindToObject(sub.get());
  ASSERT_TRUE(inner);
  // remove_all also deletes clip.mp4 inside it.
  std::filesystem::remove_all(Root / "sub/inner");
  std::vector<TItemIDListPtr> items;
  EXPECT_FALSE(inner->EnumObjects(AllItems, items));
  EXPECT_TRUE(items.empty());
}

// For each entry, the pipe and the folder link included, the parsed list maps back to the same
// path, and decodes to Computer, then a volume item, ending in the path's last component.
TEST_F(ShellTreeTest, PathsRoundTripThroughItemIDLists) {
  for (const String& name : { String("sub"), String(".hidden"), BadName, String("link"), String("pipe"),
                              String("sub/inner/clip.mp4") }) {
    const String path = Root / name;
    TItemIDListPtr id = Parse(path);
    ASSERT_TRUE(id) << path;
    EXPECT_EQ(PathOf(id.get()), path);
    EXPECT_EQ(NameOf(*SHGetDesktopFolder(), id.get(), SHGDN_FORPARSING), path);
    const auto items = DecodeItemIDList(id.get());
    ASSERT_TRUE(items);
    EXPECT_EQ(items->front(), (TShellItem { TShellItemKind::Virtual, "Computer" }));
    EXPECT_EQ((*items)[1].Kind, TShellItemKind::Volume);
    EXPECT_EQ(items->back().Name, ExtractFileName(path));
  }
}

// Parsing through the desktop resolves ".", ".." and doubled slashes to the real path.
TEST_F(ShellTreeTest, ParsingFoldsDotsAndRefusesWhatDoesNotExist) {
  struct TCase {
    String Text, Path;  // Path "<none>": the text does not parse
  };
  // String("\0/x", 3) keeps all three bytes because the length is given, so the embedded NUL
  // reaches the parser and must be refused; relative and empty text fail too.
  for (const TCase& c : std::vector<TCase> {
           { Root / "sub/../notes.txt", Root / "notes.txt" },
           { Root / "./sub/", Root / "sub" },
           { Root.Path() + "//sub//inner", Root / "sub/inner" },
           { Root / "missing", "<none>" },
           { Root / "notes.txt/x", "<none>" },
           { Root / "notes.txt" + String("\0/x", 3), "<none>" },
           { "relative/notes.txt", "<none>" },
           { "", "<none>" },
       }) {
    TItemIDListPtr id = Parse(c.Text);
    EXPECT_EQ(id ? PathOf(id.get()) : "<none>", c.Path) << c.Text;
  }
  auto folder = RootFolder();
  // Child parsing refuses names that leave the folder, absolute paths, missing names, "." and an
  // embedded NUL ("sub\0x" with its length 5).
  for (const String& text : { String("../x"), Root / "sub", String("missing"), String("."), String("sub\0x", 5) })
    EXPECT_FALSE(Child(*folder, text)) << text;
}

// For a direct child, the NORMAL and INFOLDER forms (with or without FORPARSING) give the bare
// name, and FORPARSING alone gives the absolute path.
TEST_F(ShellTreeTest, NamesInEachForm) {
  auto folder = RootFolder();
  for (const String& name : { BadName, String("sub"), String("pipe") }) {
    TItemIDListPtr id = Child(*folder, name);
    ASSERT_TRUE(id) << name;
    EXPECT_EQ(NameOf(*folder, id.get(), SHGDN_NORMAL), name);
    EXPECT_EQ(NameOf(*folder, id.get(), SHGDN_INFOLDER), name);
    EXPECT_EQ(NameOf(*folder, id.get(), SHGDN_INFOLDER | SHGDN_FORPARSING), name);
    EXPECT_EQ(NameOf(*folder, id.get(), SHGDN_FORPARSING), Root / name);
  }
  // A two-level child's in-folder name is only its last component, "inner".
  TItemIDListPtr deep = Child(*folder, "sub/inner");
  EXPECT_EQ(NameOf(*folder, deep.get(), SHGDN_INFOLDER), "inner");
  EXPECT_EQ(NameOf(*folder, deep.get(), SHGDN_FORPARSING), Root / "sub/inner");
}

// Each case gives bits that must be set and bits that must be clear; bits in neither set go
// unchecked.
TEST_F(ShellTreeTest, AttributesOfEachKindOfEntry) {
  auto folder = RootFolder();
  struct TCase {
    String Name;
    uint32_t Set, Clear;
  };
  // File-system bits expected on every entry here, the pipe included.
  const uint32_t fileSystem = SFGAO_FILESYSTEM | SFGAO_CANCOPY | SFGAO_CANLINK | SFGAO_CANRENAME | SFGAO_CANDELETE |
                              SFGAO_CANMOVE;
  const uint32_t folderBits = SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_DROPTARGET;
  // "sub" holds the folder "inner", so it has HASSUBFOLDER, while "sub/inner" holds only a file
  // and must not; "link" carries LINK plus the folder bits of its target.
  for (const TCase& c : std::vector<TCase> {
           { "sub", fileSystem | folderBits | SFGAO_HASSUBFOLDER, SFGAO_LINK | SFGAO_HIDDEN | SFGAO_READONLY },
           { "sub/inner", fileSystem | folderBits, SFGAO_HASSUBFOLDER | SFGAO_LINK },
           { "link", fileSystem | folderBits | SFGAO_LINK | SFGAO_HASSUBFOLDER, SFGAO_HIDDEN },
           { ".hidden", fileSystem | SFGAO_HIDDEN | SFGAO_GHOSTED, SFGAO_FOLDER | SFGAO_LINK },
           { "notes.txt", fileSystem, SFGAO_FOLDER | SFGAO_HIDDEN | SFGAO_LINK | SFGAO_HASSUBFOLDER },
           { "pipe", fileSystem, SFGAO_FOLDER | SFGAO_LINK | SFGAO_DROPTARGET },
           { BadName, fileSystem, SFGAO_FOLDER | SFGAO_SHARE | SFGAO_VALIDATE | SFGAO_REMOVABLE },
       }) {
    TItemIDListPtr id = Child(*folder, c.Name);
    ASSERT_TRUE(id) << c.Name;
    const uint32_t attributes = folder->GetAttributesOf(id.get(), AllAttributes);
    EXPECT_EQ(attributes & c.Set, c.Set) << c.Name;
    EXPECT_EQ(attributes & c.Clear, 0u) << c.Name;
    // Asking for two bits returns exactly those two bits of the full answer, so narrowing the mask
    // hides the other bits without changing these.
    EXPECT_EQ(folder->GetAttributesOf(id.get(), SFGAO_LINK | SFGAO_CANCOPY), attributes & (SFGAO_LINK | SFGAO_CANCOPY))
        << "only the bits asked for come back";
  }
}

TEST_F(ShellTreeTest, ReadOnlyFolderAndItsEntries) {
  // Permission bits do not stop the superuser, so the read-only expectations would not hold.
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
  // 0555 removes write access, so "sub" reads as READONLY and is no drop target, and "inner" can
  // still be copied but not renamed or deleted.
  ASSERT_EQ(chmod((Root / "sub").c_str(), 0555), 0);
  auto folder = RootFolder();
  TItemIDListPtr sub = Child(*folder, "sub");
  TItemIDListPtr inner = Child(*folder, "sub/inner");
  EXPECT_EQ(folder->GetAttributesOf(sub.get(), SFGAO_READONLY | SFGAO_DROPTARGET), SFGAO_READONLY);
  EXPECT_EQ(folder->GetAttributesOf(inner.get(), SFGAO_CANRENAME | SFGAO_CANDELETE | SFGAO_CANCOPY), SFGAO_CANCOPY);
  TFindData data;
  ASSERT_TRUE(GetFindData(Root / "sub", data));
  // The read-only folder's find data carries DIRECTORY and READONLY, with no ARCHIVE bit.
  EXPECT_EQ(data.Attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY);
}

TEST_F(ShellTreeTest, DetailColumns) {
  auto folder = RootFolder();
  TShellDetails details;
  std::vector<String> headers;
  // A null item asks for column headers; the loop stops at the first column GetDetailsOf refuses,
  // so the header count is whatever the folder reports.
  for (int column = 0; folder->GetDetailsOf(nullptr, column, details); ++column) headers.push_back(details.Text);
  EXPECT_EQ(headers, (std::vector<String> { "Name", "Size", "Type", "Date modified", "Date changed" }));
  uint32_t state = 0;
  std::vector<bool> shown;
  // Same loop for default column state: only "Date changed" is off by default.
  for (int column = 0; folder->GetDefaultColumnState(column, state); ++column)
    shown.push_back(state & SHCOLSTATE_ONBYDEFAULT);
  EXPECT_EQ(shown, (std::vector<bool> { true, true, true, true, false }));

  // Reads all five column texts of one child of Root.
  auto texts = [&](const String& Name) {
    TItemIDListPtr id = Child(*folder, Name);
    std::vector<String> out;
    for (int column = 0; column < 5; ++column) {
      EXPECT_TRUE(folder->GetDetailsOf(id.get(), column, details));
      out.push_back(details.Text);
    }
    return out;
  };
  const std::vector<String> notes = texts("notes.txt");
  EXPECT_EQ(notes[0], "notes.txt");
  // 1500 bytes is about 1.46 KB, so "2 KB" shows that sizes are rounded up to whole kilobytes, not
  // to the nearest.
  EXPECT_EQ(notes[1], "2 KB");
  EXPECT_EQ(notes[2], "TXT file");
  // Only the length of the date text is checked, since the file's real time changes from run to
  // run.
  EXPECT_EQ(notes[3].size(), 16u);
  EXPECT_NE(notes[4].find(':'), String::npos) << "the sort guard reads column 4 for a time";
  const std::vector<String> sub = texts("sub");
  // Folders show an empty size and the type "Folder"; the pipe, of size 0, shows "0 KB".
  EXPECT_EQ(sub[1], "");
  EXPECT_EQ(sub[2], "Folder");
  EXPECT_EQ(texts("pipe")[1], "0 KB");
  EXPECT_EQ(texts(BadName)[2], "AVI file");
}

TEST_F(ShellTreeTest, FindDataOfEachKindOfEntry) {
  // The real modification time of notes.txt is read so that its find data time can be compared
  // exactly.
  struct stat notes {};
  ASSERT_EQ(stat((Root / "notes.txt").c_str(), &notes), 0);
  struct TCase {
    String Name;
    Int64 Size;
    uint32_t Attributes;
    TDateTime Time;
  };
  // Size -1 and Time -1 are expected for the folder and the link to it; Time -2 marks a case whose
  // time goes unchecked.
  for (const TCase& c : std::vector<TCase> {
           { "notes.txt", 1500, FILE_ATTRIBUTE_ARCHIVE, UnixToLocalDateTime(notes.st_mtime) },
           { "sub", -1, FILE_ATTRIBUTE_DIRECTORY, -1 },
           { "link", -1, FILE_ATTRIBUTE_DIRECTORY, -1 },
           { ".hidden", 1, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN, -2 },
           { "pipe", 0, 0, -2 },
       }) {
    TFindData data;
    ASSERT_TRUE(GetFindData(Root / c.Name, data)) << c.Name;
    EXPECT_EQ(data.FileName, c.Name);
    EXPECT_EQ(data.Size, c.Size) << c.Name;
    EXPECT_EQ(data.Attributes, c.Attributes) << c.Name;
    if (c.Time != -2) {
      EXPECT_EQ(data.LastWriteTime, c.Time) << c.Name;
    }
  }
  TFindData data;
  // A missing path gives false instead of empty data.
  EXPECT_FALSE(GetFindData(Root / "missing", data));
}

// "sub" and "link" bind to the same contents, so a link to a folder binds through to its target;
// the file, the pipe and BadName parse but do not bind.
TEST_F(ShellTreeTest, BindingGivesFoldersOnly) {
  auto folder = RootFolder();
  for (const String& name : { String("sub"), String("link") }) {
    auto bound = folder->BindToObject(Child(*folder, name).get());
    ASSERT_TRUE(bound) << name;
    EXPECT_EQ(Sorted(Names(*bound, AllItems)), (std::vector<String> { "inner" })) << name;
  }
  for (const String& name : { String("notes.txt"), String("pipe"), BadName })
    EXPECT_FALSE(folder->BindToObject(Child(*folder, name).get())) << name;
}

// Refused names: empty, the dot names, one with a separator, the existing "sub", a name that is
// not UTF-8, and one with an embedded NUL.
TEST_F(ShellTreeTest, RenamingInPlace) {
  auto folder = RootFolder();
  TItemIDListPtr notes = Child(*folder, "notes.txt");
  for (const String& refused : { String(""), String("."), String(".."), String("a/b"), String("sub"), BadName,
                                 String("x\0y", 3) })
    EXPECT_FALSE(folder->SetNameOf(notes.get(), refused)) << refused;
  // Shows that no refused rename touched the file.
  EXPECT_EQ(ReadFile(Root / "notes.txt"), String(1500, 'n')) << "a refused rename changes nothing";

  // A non-ASCII UTF-8 name is accepted; the returned item names the new path, the old path is gone
  // and the content moves with it.
  TItemIDListPtr renamed = folder->SetNameOf(notes.get(), "新名字.txt");
  ASSERT_TRUE(renamed);
  EXPECT_EQ(NameOf(*folder, renamed.get(), SHGDN_FORPARSING), Root / "新名字.txt");
  EXPECT_FALSE(std::filesystem::exists(Root / "notes.txt"));
  EXPECT_EQ(ReadFile(Root / "新名字.txt"), String(1500, 'n'));
}

// Each case asks for the icon index, type name and display name in one call.
TEST_F(ShellTreeTest, FileInfoIconsAndTypes) {
  struct TCase {
    String Name;
    uint32_t Flags;
    int Icon;
    String Type;
  };
  for (const TCase& c : std::vector<TCase> {
           { "sub", 0, siFolder, "Folder" },
           { "sub", SHGFI_OPENICON, siFolderOpen, "Folder" },
           { BadName, 0, siVideo, "AVI file" },
           { "sub/inner/clip.mp4", SHGFI_OPENICON, siVideo, "MP4 file" },
           { "notes.txt", 0, siFile, "TXT file" },
           { "pipe", 0, siFile, "File" },
       }) {
    TShellFileInfo info;
    const HIMAGELIST list =
        SHGetFileInfo(Root / c.Name, c.Flags | SHGFI_SYSICONINDEX | SHGFI_TYPENAME | SHGFI_DISPLAYNAME, info);
    // With no SHGFI_SMALLICON the call returns the large system image list, which
    // ShellSystemImageList(true) gives here.
    ASSERT_EQ(list, ShellSystemImageList(true)) << c.Name;
    EXPECT_EQ(info.IconIndex, c.Icon) << c.Name;
    EXPECT_EQ(info.TypeName, c.Type) << c.Name;
    // The display name is only the last component, even for "sub/inner/clip.mp4".
    EXPECT_EQ(info.DisplayName, ExtractFileName(c.Name));
  }
  TShellFileInfo info;
  // SHGFI_SMALLICON selects the small list instead, and the root "/" gets the drive icon.
  EXPECT_EQ(SHGetFileInfo("/", SHGFI_SYSICONINDEX | SHGFI_SMALLICON, info), ShellSystemImageList(false));
  EXPECT_EQ(info.IconIndex, siDrive);
  // A path that does not exist gives a null list handle.
  EXPECT_EQ(SHGetFileInfo(Root / "missing", SHGFI_SYSICONINDEX, info), HIMAGELIST(0));
}

// The desktop's own layout, with HOME pointed at a folder of the test's.
class ShellDesktopTest : public ::testing::Test {
protected:
  // Declared before HomeVariable, so the folder exists before HOME is pointed at it and is
  // destroyed after the override.
  TScratchFolder Home;
  TEnvironmentOverride HomeVariable { "HOME", Home.Path() };
};

TEST_F(ShellDesktopTest, DesktopHoldsComputerHomeAndTheDesktopFolder) {
  auto desktop = Desktop();
  // The empty list stands for the desktop itself; before HOME holds a Desktop folder, its parsing
  // name is HOME.
  EXPECT_EQ(NameOf(*desktop, EncodeItemIDList({}).get(), SHGDN_FORPARSING), Home.Path()) << "no Desktop folder yet";
  ASSERT_EQ(mkdir((Home / "Desktop").c_str(), 0755), 0);
  WriteFile(Home / "Desktop/doc.txt", "d");
  WriteFile(Home / "Desktop/.secret", "s");

  // Names keeps enumeration order: Computer, then Home, then the Desktop folder's entries;
  // ".secret" is hidden and not asked for.
  EXPECT_EQ(Names(*desktop, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS),
            (std::vector<String> { "Computer", "Home", "doc.txt" }));
  EXPECT_EQ(Names(*desktop, SHCONTF_NONFOLDERS), (std::vector<String> { "doc.txt" }));
  TItemIDListPtr self = EncodeItemIDList({});
  EXPECT_EQ(NameOf(*desktop, self.get(), SHGDN_NORMAL), "Desktop");
  EXPECT_EQ(NameOf(*desktop, self.get(), SHGDN_FORPARSING), Home / "Desktop");
  EXPECT_EQ(PathOf(self.get()), Home / "Desktop");

  // A single File item under the desktop resolves inside HOME/Desktop.
  TItemIDListPtr doc = EncodeItemIDList({ { TShellItemKind::File, "doc.txt" } });
  EXPECT_EQ(PathOf(doc.get()), Home / "Desktop/doc.txt");
}

TEST_F(ShellDesktopTest, ComputerAndHome) {
  auto desktop = Desktop();
  TItemIDListPtr computer = SHGetSpecialFolderLocation(CSIDL_DRIVES);
  TItemIDListPtr home = SHGetSpecialFolderLocation(CSIDL_PERSONAL);
  ASSERT_TRUE(computer && home);
  EXPECT_EQ(NameOf(*desktop, computer.get(), SHGDN_NORMAL), "Computer");
  // Computer has no file path, but its parsing name reparses to an item that CompareIDs finds
  // equal.
  EXPECT_EQ(NameOf(*desktop, computer.get(), SHGDN_FORPARSING).substr(0, 3), "::{");
  EXPECT_EQ(PathOf(computer.get()), "<none>");
  EXPECT_EQ(NameOf(*desktop, home.get(), SHGDN_NORMAL), "Home");
  EXPECT_EQ(PathOf(home.get()), Home.Path());
  // Computer is a folder with sub-folders but carries no FILESYSTEM bit.
  EXPECT_EQ(desktop->GetAttributesOf(computer.get(), SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER),
            SFGAO_FOLDER | SFGAO_HASSUBFOLDER);

  TItemIDListPtr reparsed = desktop->ParseDisplayName(NameOf(*desktop, computer.get(), SHGDN_FORPARSING));
  EXPECT_EQ(desktop->CompareIDs(0, reparsed.get(), computer.get()), 0);
  auto drives = desktop->BindToObject(computer.get());
  ASSERT_TRUE(drives);
  const std::vector<String> volumes = Names(*drives, SHCONTF_FOLDERS);
  ASSERT_FALSE(volumes.empty());
  EXPECT_EQ(volumes.front(), "File System");
  EXPECT_TRUE(Names(*drives, SHCONTF_NONFOLDERS).empty());

  TItemIDListPtr root = Parse("/");
  // "/" parses to Computer plus a single volume item.
  EXPECT_EQ(DecodeItemIDList(root.get())->size(), 2u) << "Computer, then the root volume";
  EXPECT_EQ(NameOf(*desktop, root.get(), SHGDN_INFOLDER), "File System");
  EXPECT_EQ(PathOf(root.get()), "/");
}

// The item of a volume that stops answering, kept from a listing made while it answered, is asked nothing
// of its mount point: a folder as it was listed, shown as one that does not answer, whose listing fails
// at once, no sub-folders, no details, until it answers again. (Should the namespace wait for the share,
// the share goes on after a while so that the test ends and fails.)
TEST(ShellVolumeTest, AVolumeThatDoesNotAnswerIsAskedNothing) {
  TScratchFolder Temp;
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Share.WaitUntilSilent();
  auto desktop = Desktop();
  const TItemIDListPtr volume = EncodeItemIDList({ { TShellItemKind::Virtual, "Computer" },
                                                   { TShellItemKind::Volume, Share.Folder() } });
  // Of the four bits asked, only FILESYSTEM and FOLDER come back: sub-folders and read-only state
  // would need a look at the mount point.
  const uint32_t Asked = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM | SFGAO_READONLY;
  EXPECT_EQ(desktop->GetAttributesOf(volume.get(), Asked), SFGAO_FILESYSTEM | SFGAO_FOLDER);
  // The volume is shown as its last component with the mount path in parentheses; while silent a
  // further suffix is added, and it goes once the share answers.
  const String Shown = "share (" + Share.Folder() + ")";
  EXPECT_EQ(NameOf(*desktop, volume.get(), SHGDN_NORMAL), Shown + " (没有响应)");
  TShellFileInfo info;
  SHGetFileInfo(volume.get(), SHGFI_SYSICONINDEX, info);
  EXPECT_EQ(info.IconIndex, siNotAnswering);
  const std::shared_ptr<IShellFolder> folder = desktop->BindToObject(volume.get());
  ASSERT_TRUE(folder);
  std::vector<TItemIDListPtr> items;
  EXPECT_FALSE(folder->EnumObjects(AllItems, items));
  TShellDetails modified;
  // Column 3 ("Date modified") is given but left empty for the silent volume.
  ASSERT_TRUE(desktop->GetDetailsOf(volume.get(), 3, modified));
  EXPECT_EQ(modified.Text, "");
  EXPECT_FALSE(Share.Rescued()) << "the namespace waited for the share";

  Share.End();
  // Recovery is not immediate, so enumeration is retried until it succeeds.
  EXPECT_TRUE(WaitUntil([&] { return folder->EnumObjects(AllItems, items); }));
  EXPECT_EQ(NameOf(*desktop, volume.get(), SHGDN_NORMAL), Shown);
  SHGetFileInfo(volume.get(), SHGFI_SYSICONINDEX, info);
  EXPECT_EQ(info.IconIndex, siDrive);
}

// A share mounted in a folder that stops answering is listed among the folder's items as a folder looked
// at (not yet silent), and a path on it is parsed to folders, at once, without asking the share. (Should the
// namespace wait for the share, the share goes on after a while so that the test ends and fails.)
TEST(ShellVolumeTest, AShareMountedInAFolderThatDoesNotAnswerIsShownAsSuchAndAskedNothing) {
  TScratchFolder Temp;
  WriteFile(Temp / "clip.avi", "x");
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Share.WaitUntilForgotten();
  const TItemIDListPtr folderID = Parse(Temp.Path());
  ASSERT_TRUE(folderID);
  auto folder = Desktop()->BindToObject(folderID.get());
  ASSERT_TRUE(folder);
  // While the mount point has no answer yet, it is listed under a suffixed name instead of its
  // own, and only among folders, as SHCONTF_NONFOLDERS leaves it out.
  EXPECT_EQ(Sorted(Names(*folder, AllItems)), (std::vector<String> { "clip.avi", "share (正在查看…)", "source" }));
  EXPECT_EQ(Names(*folder, SHCONTF_NONFOLDERS), std::vector<String> { "clip.avi" });
  // Both the mount point and a path below it, clip.avi, which the share does not hold, parse to
  // Folder items without a look at the share.
  for (const String& path : { Share.Folder(), Temp / "share/clip.avi" }) {
    const TItemIDListPtr id = Parse(path);
    ASSERT_TRUE(id) << path;
    EXPECT_EQ(PathOf(id.get()), path);
    EXPECT_EQ(DecodeItemIDList(id.get())->back().Kind, TShellItemKind::Folder) << path;
    EXPECT_EQ(Desktop()->GetAttributesOf(id.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER), SFGAO_FOLDER) << path;
  }
  EXPECT_TRUE(folder->ParseDisplayName("share/clip.avi"));
  EXPECT_FALSE(Share.Rescued()) << "the namespace waited for the share";

  Share.End();
  // After the share ends, the mount point is listed under its plain name.
  EXPECT_TRUE(WaitUntil([&] {
    return Sorted(Names(*folder, AllItems)) == std::vector<String> { "clip.avi", "share", "source" };
  }));
  EXPECT_TRUE(Parse(Share.Folder()));
  // What was found of each path is kept a while, so the non-existent path parses until that answer
  // is renewed.
  EXPECT_TRUE(WaitUntil([&] { return !Parse(Temp / "share/clip.avi"); }))
      << "once the share answers, what is not there parses to nothing";
}

// A folder whose only sub-folders are links onto a share that does not answer (one of them through a
// further link) tells at once that it holds some, as it lists them as folders; an item on the share is
// neither described nor renamed; all without asking the share, until it answers. (Should the namespace wait for the share, the share goes
// on after a while so that the test ends and fails.)
TEST(ShellVolumeTest, LinksOntoAShareThatDoesNotAnswerAreAskedNothing) {
  TScratchFolder Temp;
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  // "inside" is made in source, which the share shows: the rename below is checked there.
  ASSERT_EQ(mkdir((Temp / "source/inside").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((Temp / "holder").c_str(), 0755), 0);
  // "nas" points straight at the mount point and "chain" reaches it only through "nas".
  ASSERT_EQ(symlink(Share.Folder().c_str(), (Temp / "holder/nas").c_str()), 0);
  ASSERT_EQ(symlink("nas", (Temp / "holder/chain").c_str()), 0);
  Share.WaitUntilForgotten();
  auto desktop = Desktop();
  const TItemIDListPtr holder = Parse(Temp / "holder");
  ASSERT_TRUE(holder);
  // The item is built directly as Computer, the share's volume and "inside", so no listing or
  // parse of the share is needed.
  const TItemIDListPtr inside = EncodeItemIDList({ { TShellItemKind::Virtual, "Computer" },
                                                   { TShellItemKind::Volume, Share.Folder() },
                                                   { TShellItemKind::Folder, "inside" } });

  // From here the thread's sleeping time is measured, so any wait on the share shows in Slept().
  const TThreadStretch Looking;
  // The holder reports sub-folders from its links alone, without following them onto the share.
  EXPECT_EQ(desktop->GetAttributesOf(holder.get(), SFGAO_FOLDER | SFGAO_HASSUBFOLDER),
            SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
  TFindData data;
  EXPECT_FALSE(GetFindData(Temp / "holder/chain", data));
  EXPECT_FALSE(desktop->SetNameOf(inside.get(), "renamed"));
  // Under the sanitizer a probe's thread is slower to start, and the caller waits for that too.
  EXPECT_LT(Looking.Slept(), ProcessorBoundSeconds(0.1)) << "the namespace waited";
  EXPECT_FALSE(Share.Rescued()) << "the namespace waited for the share";

  Share.End();
  // What was found of each path is kept a moment: the item is renamed once it is seen to answer too.
  EXPECT_TRUE(WaitUntil([&] { return GetFindData(Temp / "holder/chain", data); }));
  EXPECT_TRUE(WaitUntil([&] { return GetFindData(Share.Folder() + "/inside", data); }));
  EXPECT_TRUE(desktop->SetNameOf(inside.get(), "renamed"));
  EXPECT_TRUE(std::filesystem::is_directory(Temp / "source/renamed"));
}

TEST_F(ShellDesktopTest, SpecialFolders) {
  ASSERT_EQ(mkdir((Home / "Desktop").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((Home / "Templates").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((Home / "config").c_str(), 0755), 0);
  // With XDG_CONFIG_HOME overridden, CSIDL_APPDATA resolves to HOME/config.
  TEnvironmentOverride config("XDG_CONFIG_HOME", Home / "config");
  struct TCase {
    int Folder;
    String Path;
  };
  // CSIDL_DESKTOP and CSIDL_DESKTOPDIRECTORY both give HOME/Desktop; CSIDL_DRIVES gives an item
  // with no path.
  for (const TCase& c : std::vector<TCase> {
           { CSIDL_DESKTOP, Home / "Desktop" },
           { CSIDL_DESKTOPDIRECTORY, Home / "Desktop" },
           { CSIDL_PERSONAL, Home.Path() },
           { CSIDL_TEMPLATES, Home / "Templates" },
           { CSIDL_APPDATA, Home / "config" },
           { CSIDL_DRIVES, "<none>" },
       }) {
    TItemIDListPtr id = SHGetSpecialFolderLocation(c.Folder);
    ASSERT_TRUE(id) << c.Folder;
    EXPECT_EQ(PathOf(id.get()), c.Path) << c.Folder;
  }
  for (int unsupported : { 1, 2, 3, 4, 6, 10, 18, 20, 22, 27 })
    EXPECT_FALSE(SHGetSpecialFolderLocation(unsupported)) << unsupported;
  // Once Templates is removed its location is refused, so existence is checked on each lookup.
  std::filesystem::remove(Home / "Templates");
  EXPECT_FALSE(SHGetSpecialFolderLocation(CSIDL_TEMPLATES)) << "a folder that does not exist";
}

TEST(ShellCompareTest, OrderOfItems) {
  using K = TShellItemKind;
  const TShellItem computer { K::Virtual, "Computer" }, home { K::Virtual, "Home" };
  struct TCase {
    std::vector<TShellItem> A, B;
    int Order;
  };
  // Computer sorts before Home, virtual items before folders, folders before files; names compare
  // case-insensitively first ("apple" before "Banana"), uppercase first on a tie, and a list sorts
  // before any list it begins.
  for (const TCase& c : std::vector<TCase> {
           { { computer }, { home }, -1 },
           { { home }, { { K::Folder, "aaa" } }, -1 },
           { { { K::Folder, "zzz" } }, { { K::File, "aaa" } }, -1 },
           { { { K::File, "apple" } }, { { K::File, "Banana" } }, -1 },
           { { { K::File, "Movie.avi" } }, { { K::File, "movie.avi" } }, -1 },
           { { { K::File, "movie.avi" } }, { { K::File, "movie.avi" } }, 0 },
           { { computer, { K::Volume, "/" } }, { computer, { K::Volume, "/home" } }, -1 },
           { { computer, { K::Volume, "/" } }, { computer, { K::Volume, "/" }, { K::Folder, "a" } }, -1 },
           { { computer, { K::Volume, "/" }, { K::File, "b" } }, { computer, { K::Volume, "/" }, { K::Folder, "z" } }, 1 },
           { {}, { computer }, -1 },
       }) {
    TItemIDListPtr a = EncodeItemIDList(c.A), b = EncodeItemIDList(c.B);
    EXPECT_EQ(SHGetDesktopFolder()->CompareIDs(0, a.get(), b.get()), c.Order);
    // Swapping the arguments must negate the order, so every case also checks antisymmetry.
    EXPECT_EQ(SHGetDesktopFolder()->CompareIDs(0, b.get(), a.get()), -c.Order);
  }
}

TEST(ShellItemIDListTest, ForeignOrDamagedListsAreRefused) {
  // The byte vector lives for the whole call, so the decoder reads it in place.
  auto decode = [](std::vector<Byte> Bytes) { return DecodeItemIDList(reinterpret_cast<PCItemIDList>(Bytes.data())); };
  // An empty list decodes to an empty vector, not to a failure.
  EXPECT_EQ(decode({ 0, 0 }), std::vector<TShellItem> {});
  EXPECT_EQ(decode({ 5, 0, 4, 'a', 'b', 0, 0 }), (std::vector<TShellItem> { { TShellItemKind::File, "ab" } }));
  for (const std::vector<Byte>& bytes : std::vector<std::vector<Byte>> {
           { 1, 0, 0, 0 },                       // a count that would never move on
           { 2, 0, 0, 0 },                       // no kind byte
           { 4, 0, 9, 'a', 0, 0 },               // unknown kind
           { 5, 0, 4, '.', '.', 0, 0 },          // a name leading out of its folder
           { 6, 0, 3, 'a', '/', 'b', 0, 0 },     // a name with a separator
           { 5, 0, 2, 'm', 'n', 0, 0 },          // a volume that is not absolute
           { 5, 0, 1, 'C', 'D', 0, 0 },          // an unknown virtual item
       })
    EXPECT_FALSE(decode(bytes)) << int(bytes[0]) << " " << int(bytes[2]);
  // A null list is refused both by decoding and by path lookup.
  EXPECT_FALSE(DecodeItemIDList(nullptr));
  String desktopPath;
  EXPECT_FALSE(SHGetPathFromIDList(nullptr, desktopPath));
}

TEST(ShellItemIDListTest, RawNameBytesSurvive) {
  // Names with bytes that are not UTF-8 and multi-byte UTF-8 names must survive encoding and
  // decoding unchanged.
  const std::vector<TShellItem> items { { TShellItemKind::Virtual, "Computer" },
                                        { TShellItemKind::Volume, "/" },
                                        { TShellItemKind::Folder, "\xc0\xaf\xff" },
                                        { TShellItemKind::File, "片段.mkv" } };
  TItemIDListPtr id = EncodeItemIDList(items);
  EXPECT_EQ(DecodeItemIDList(id.get()), items);
  // A 70000-byte name is too long for one item, and encoding returns null instead of truncating
  // it.
  EXPECT_FALSE(EncodeItemIDList({ { TShellItemKind::File, String(70000, 'x') } })) << "longer than an item can hold";
}

TEST(ShellTypeNameTest, NamesByExtension) {
  struct TCase {
    String Name;
    bool Folder;
    String Type;
  };
  // Only the last extension counts, upper-cased before " file" ("archive.tar.gz" gives "GZ file");
  // no extension or a bare trailing dot gives "File", and any folder is "Folder".
  for (const TCase& c : std::vector<TCase> {
           { "movie.avi", false, "AVI file" },
           { "archive.tar.gz", false, "GZ file" },
           { "README", false, "File" },
           { "name.", false, "File" },
           { "clips.avi", true, "Folder" },
       })
    EXPECT_EQ(ShellTypeName(c.Name, c.Folder), c.Type) << c.Name;
}

}  // namespace
