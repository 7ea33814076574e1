#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/FileCalls.h"
#include "platform/base/FilePublishing.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "platform/base/TUnfinishedFile.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

namespace fs = std::filesystem;

class FilePublishingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = Scratch.Path() + "/";
  }

  void Write(const String& Name, const String& Bytes) { std::ofstream(Dir + Name, std::ios::binary) << Bytes; }
  static String Read(const String& Path) {
    std::ostringstream Text;
    Text << std::ifstream(Path, std::ios::binary).rdbuf();
    return Text.str();
  }
  /// A complete unfinished file for FinalName holding Bytes.
  TUnfinishedFile Finished(const String& FinalName, const String& Bytes) {
    TUnfinishedFile File = TUnfinishedFile::Create(Dir + FinalName);
    EXPECT_TRUE(File) << strerror(errno);
    EXPECT_EQ(write(File.Descriptor(), Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
    return File;
  }
  /// The name File takes under Rule; "" when it takes none.
  String Published(const String& FinalName, const String& Bytes, const TPublishRule& Rule = {}) {
    return Finished(FinalName, Bytes).Publish(Rule).Name;
  }
  /// The names in the folder, sorted.
  std::vector<String> Names(const String& Folder) const {
    std::vector<String> Found;
    for (const auto& Entry : fs::directory_iterator(Folder)) Found.push_back(Entry.path().filename().string());
    std::sort(Found.begin(), Found.end());
    return Found;
  }
  std::vector<String> Names() const { return Names(Dir); }

  TScratchFolder Scratch;
  String Dir;
};

TEST(NumberedFileNameTest, TheNumberGoesBeforeTheExtensionOfTheNamePart) {
  EXPECT_EQ(NumberedFileName("/o/a.wmv", 2), "/o/a_2.wmv");
  EXPECT_EQ(NumberedFileName("/o/a.b.mp4", 10), "/o/a.b_10.mp4");
  EXPECT_EQ(NumberedFileName("/o.d/a", 1), "/o.d/a_1");
}

// An unfinished file is new, of its own, beside its final name, and its name says it is unfinished and who
// writes it; it is never made through a link or over anything there. Its owner discards it when it goes,
// unless it was published or kept, and hands it on when moved.
TEST_F(FilePublishingTest, AnUnfinishedFileIsCreatedExclusivelyAndOwnedUntilItIsDone) {
  TUnfinishedFile First = TUnfinishedFile::Create(Dir + "clip.wmv");
  TUnfinishedFile Second = TUnfinishedFile::Create(Dir + "clip.wmv");
  ASSERT_TRUE(First && Second);
  EXPECT_NE(First.FileName(), Second.FileName());
  EXPECT_TRUE(First.FileName().starts_with(Dir + "clip.wmv.")) << First.FileName();
  const std::optional<TUnfinishedName> Said = ParseUnfinishedFileName(First.FileName());
  ASSERT_TRUE(Said);
  EXPECT_EQ(Said->FinalName, Dir + "clip.wmv");
  EXPECT_EQ(Said->Process, getpid());
  EXPECT_EQ(Said->Machine, ThisMachine());
  EXPECT_EQ(Said->Boot, ThisBoot());
  EXPECT_EQ(Said->Namespace, ThisNamespace());
  EXPECT_FALSE(fs::exists(Dir + "clip.wmv"));

  const String FirstName = First.FileName();
  TUnfinishedFile Moved = std::move(First);
  EXPECT_FALSE(First);
  EXPECT_EQ(Moved.FileName(), FirstName);
  Moved = std::move(Second);
  EXPECT_FALSE(fs::exists(FirstName)) << "the file an owner held before goes";
  { const TUnfinishedFile Gone = std::move(Moved); }
  EXPECT_TRUE(fs::is_empty(Dir)) << "an owner discards what it holds";

  const String Long(250, 'x');
  const TUnfinishedFile LongOne = TUnfinishedFile::Create(Dir + Long + ".wmv");
  ASSERT_TRUE(LongOne) << strerror(errno);
  EXPECT_LE(fs::path(LongOne.FileName()).filename().string().size(), 255u);
  EXPECT_TRUE(IsUnfinishedFileName(LongOne.FileName()));

  EXPECT_FALSE(TUnfinishedFile::Create(Dir + "gone/clip.wmv"));
  EXPECT_EQ(errno, ENOENT);
}

// Only the program's own form is an unfinished name, in each form versions gave it: a user's file that
// merely looks unfinished is not.
TEST(UnfinishedFileNameTest, OnlyTheProgramsOwnFormIsUnfinished) {
  const String Machine = ThisMachine();
  const String Own = "clip.wmv.~zorvik-Ab12Cd-4242-" + Machine + ".unfinished";
  EXPECT_TRUE(IsUnfinishedFileName("/o/" + Own));
  EXPECT_EQ(ParseUnfinishedFileName("/o/" + Own)->FinalName, "/o/clip.wmv");
  const std::optional<TUnfinishedName> Older = ParseUnfinishedFileName("/o/clip.wmv.~zorvik-Ab12Cd-4242-" + Machine + "-" + ThisBoot() + ".unfinished");
  ASSERT_TRUE(Older);
  EXPECT_EQ(Older->Form, TUnfinishedName::Older);
  EXPECT_EQ(Older->Boot, ThisBoot());
  const std::optional<TUnfinishedName> Current =
    ParseUnfinishedFileName("/o/clip.wmv.~zorvik-Ab12Cd-4242-" + Machine + "-" + ThisBoot() + "-4026531836.unfinished");
  ASSERT_TRUE(Current);
  EXPECT_EQ(Current->Form, TUnfinishedName::Current);
  EXPECT_EQ(Current->Namespace, 4026531836);
  EXPECT_EQ(Current->Process, 4242);
  for (const String& Name : { String("wedding.render.unfinished"), String("clip.wmv.backup.unfinished"),
                              String("a.draft1.unfinished"), String("x.202412.unfinished"),
                              String("clip.wmv.Ab12Cd.unfinished"), "clip.~zorvik-Ab12C-4242-" + Machine + ".unfinished",
                              "clip.~zorvik-Ab12Cd-04242-" + Machine + ".unfinished",
                              "clip.~zorvik-Ab12Cd-4242-" + Machine.substr(1) + ".unfinished",
                              String("clip.~zorvik-Ab12Cd-4242-0123456789ABCDEF.unfinished"),
                              "clip.~zorvik-Ab12Cd-4242-" + Machine + "-1.unfinished",
                              "clip.~zorvik-Ab12Cd-4242-" + Machine + "-" + Machine + "-04.unfinished",
                              "clip.~zorvik-Ab12Cd-4242-" + Machine + "-" + Machine + "-4-4.unfinished",
                              "clip.~zorvik-Ab12Cd-4242-" + Machine + "-" + Machine + "-.unfinished",
                              "clip.~zorvik-Ab12Cd-99999999999-" + Machine + ".unfinished",
                              ".~zorvik-Ab12Cd-4242-" + Machine + ".unfinished", Own + ".wmv" })
    EXPECT_FALSE(IsUnfinishedFileName("/o/" + Name)) << Name;
}

// Closing syncs what was written and checks the file is still there: a disk that fails the sync, or a
// file removed meanwhile, makes it lost, and it is never published.
TEST_F(FilePublishingTest, ClosingSyncsAndChecksTheFile) {
  TUnfinishedFile Removed = Finished("removed.wmv", "video");
  fs::remove(Removed.FileName());
  EXPECT_EQ(Removed.Close(), ENOENT);

  const auto Synced = SyncFileData;
  SyncFileData = [](int) {
    errno = EIO;
    return -1;
  };
  ScopeGuard Restore([&] { SyncFileData = Synced; });
  TUnfinishedFile Failing = Finished("failing.wmv", "video");
  const TPublishing Result = Failing.Publish({});
  EXPECT_EQ(Result.Failure, TPublishing::Lost);
  EXPECT_EQ(Result.Error, EIO);
  EXPECT_FALSE(fs::exists(Dir + "failing.wmv"));
}

// Without replacing, a taken name (a file, a folder, a link dangling or not) gives way to the next number.
TEST_F(FilePublishingTest, PublishingWithoutReplacingTakesTheNextFreeNumber) {
  Write("clip.wmv", "user's");
  ASSERT_EQ(symlink((Dir + "elsewhere.txt").c_str(), (Dir + "clip_1.wmv").c_str()), 0);
  Write("target.txt", "target");
  ASSERT_EQ(symlink((Dir + "target.txt").c_str(), (Dir + "clip_2.wmv").c_str()), 0);
  fs::create_directory(Dir + "clip_3.wmv");
  TUnfinishedFile Unfinished = Finished("clip.wmv", "video");
  const String UnfinishedName = Unfinished.FileName();
  EXPECT_EQ(Unfinished.Publish({}).Name, Dir + "clip_4.wmv");
  EXPECT_FALSE(Unfinished) << "a published file is no longer owned";
  EXPECT_EQ(Read(Dir + "clip_4.wmv"), "video");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "user's");
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_FALSE(fs::exists(Dir + "elsewhere.txt"));
  EXPECT_FALSE(fs::exists(UnfinishedName));

  EXPECT_EQ(Published("free.wmv", "v"), Dir + "free.wmv");
  TPublishRule FromOne;
  FromOne.FirstNumber = 1;
  EXPECT_EQ(Published("shot.png", "p", FromOne), Dir + "shot_1.png");
}

// Replacing takes a regular file's place, never a link's, a folder's or a kept file's; a job's own earlier
// output is replaced only while it is still as it was; a rule for the first name only takes no number.
TEST_F(FilePublishingTest, ReplacingTakesOnlyARegularFilesPlace) {
  Write("clip.wmv", "old");
  EXPECT_EQ(Published("clip.wmv", "new", TPublishRule::Replacing()), Dir + "clip.wmv");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "new");

  Write("target.txt", "target");
  ASSERT_EQ(symlink((Dir + "target.txt").c_str(), (Dir + "-rf.wmv").c_str()), 0);
  EXPECT_EQ(Published("-rf.wmv", "new", TPublishRule::Replacing()), Dir + "-rf_1.wmv");
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_TRUE(fs::is_symlink(Dir + "-rf.wmv"));

  Write("-rf_1.wmv", "the user's");
  EXPECT_EQ(Published("-rf.wmv", "again", TPublishRule::Replacing()), Dir + "-rf_2.wmv")
    << "a number taken instead of the name replaces nothing";
  EXPECT_EQ(Read(Dir + "-rf_1.wmv"), "the user's");

  TPublishRule OnlyThisName = TPublishRule::Replacing();
  OnlyThisName.OnlyFirstName = true;
  TUnfinishedFile Refused = Finished("-rf.wmv", "again");
  EXPECT_EQ(Refused.Publish(OnlyThisName).Failure, TPublishing::Refused);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(fs::exists(Dir + "-rf_3.wmv"));

  Write("input.mp4", "input");
  TPublishRule KeepInput = TPublishRule::Replacing();
  KeepInput.Kept.push_back(*TFileStamp::Of(Dir + "input.mp4"));
  EXPECT_EQ(Published("input.mp4", "new", KeepInput), Dir + "input_1.mp4");
  EXPECT_EQ(Read(Dir + "input.mp4"), "input");

  Write("own.wmv", "own");
  TPublishRule Own;
  Own.Replaceable = TFileStamp::Of(Dir + "own.wmv");
  EXPECT_EQ(Published("own.wmv", "again", Own), Dir + "own.wmv");
  EXPECT_EQ(Read(Dir + "own.wmv"), "again");
  Write("own.wmv", "changed by the user");
  EXPECT_EQ(Published("own.wmv", "third", Own), Dir + "own_1.wmv");
  EXPECT_EQ(Read(Dir + "own.wmv"), "changed by the user");
}

/// A card of each format mounted for a test; the test skips where none can be.
class FilePublishingCardTest : public ::testing::TestWithParam<TCardFormat> {
protected:
  void SetUp() override {
    if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  }
  TScratchFolder Scratch;
  TCardVolume Card { Scratch.Path("card"), GetParam() };
};

String Contents(const String& Path) {
  std::ostringstream Text;
  Text << std::ifstream(Path, std::ios::binary).rdbuf();
  return Text.str();
}

TUnfinishedFile Written(const String& FinalName, const String& Bytes) {
  TUnfinishedFile File = TUnfinishedFile::Create(FinalName);
  EXPECT_TRUE(File) << FinalName << ": " << strerror(errno);
  EXPECT_EQ(write(File.Descriptor(), Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
  return File;
}

/// The names in Folder, sorted.
std::vector<String> FileNamesIn(const String& Folder) {
  std::vector<String> Found;
  for (const auto& Entry : fs::directory_iterator(Folder)) Found.push_back(Entry.path().filename().string());
  std::sort(Found.begin(), Found.end());
  return Found;
}

/// A replacing publishing in Folder over an older file (dated back) keeps that file aside until it is
/// decided, also from a clean-up of the folder meanwhile: taken back, the older file is whole under its
/// name again; settled, the result stands; nothing else stays either way. A take-back finding another file
/// at the name leaves that file, and keeps the older one under a plain name beside it.
void ExpectReplacedFilesKeptUntilSettled(const String& Folder) {
  const String Name = Folder + "/older.wmv";
  for (const bool Abandoned : { true, false }) {
    SCOPED_TRACE(Abandoned ? "taken back" : "settled");
    std::ofstream(Name, std::ios::binary) << "the older file";
    ASSERT_TRUE(DateBack(Name));
    TDisplacedFile Displaced;
    TUnfinishedFile Result = Written(Name, "replaced");
    EXPECT_EQ(Result.Publish(TPublishRule::Replacing(), &Displaced).Name, Name) << strerror(errno);
    ASSERT_TRUE(Displaced);
    EXPECT_EQ(Displaced.FileName(), Name);
    EXPECT_EQ(Contents(Name), "replaced");
    RemoveDeadUnfinishedFiles(Folder);
    EXPECT_EQ(Contents(Displaced.KeptName()), "the older file");
    if (Abandoned) EXPECT_TRUE(Displaced.TakeBack()) << strerror(errno);
    else Displaced.Settle();
    EXPECT_FALSE(Displaced);
    EXPECT_EQ(Contents(Name), Abandoned ? "the older file" : "replaced");
    WaitUntilRemovedFilesAreGone(Folder);
    EXPECT_EQ(FileNamesIn(Folder), std::vector<String> { "older.wmv" });
  }

  std::ofstream(Name, std::ios::binary) << "the older file";
  TDisplacedFile Displaced;
  EXPECT_EQ(Written(Name, "replaced").Publish(TPublishRule::Replacing(), &Displaced).Name, Name);
  ASSERT_TRUE(Displaced);
  fs::remove(Name);
  std::ofstream(Name, std::ios::binary) << "the user's since";
  EXPECT_FALSE(Displaced.TakeBack());
  EXPECT_EQ(Contents(Name), "the user's since");
  WaitUntilRemovedFilesAreGone(Folder);
  const std::vector<String> Left = FileNamesIn(Folder);
  ASSERT_EQ(Left.size(), 2u);
  const String Kept = Folder + "/" + (Left[0] == "older.wmv" ? Left[1] : Left[0]);
  EXPECT_FALSE(IsUnfinishedFileName(Kept)) << "a clean-up would remove it";
  EXPECT_EQ(Contents(Kept), "the older file");
}

// A memory card shows a file under every spelling of its name, and its driver cannot exchange two names:
// an input is kept from being replaced under another spelling by its name, as the card compares it; a
// plain file is replaced whole, and nothing else of the publishing stays on the card.
TEST_P(FilePublishingCardTest, ReplacingOnACardKeepsInputsAndLeavesOnlyTheResult) {
  const String Input = Card.Folder() + "/CLIP.WMV";
  std::ofstream(Input, std::ios::binary) << "input";
  TPublishRule KeepInput = TPublishRule::Replacing();
  KeepInput.Kept.push_back(*TFileStamp::Of(Input));
  KeepInput.KeptNames.push_back(Input);
  EXPECT_EQ(Written(Card.Folder() + "/CLIP.wmv", "new").Publish(KeepInput).Name, Card.Folder() + "/CLIP_1.wmv");
  EXPECT_EQ(Contents(Input), "input");

  // Dated back, so that a driver that dates a file anew at a rename shows it changed after the move aside.
  std::ofstream(Card.Folder() + "/older.wmv", std::ios::binary) << "older";
  ASSERT_TRUE(DateBack(Card.Folder() + "/older.wmv"));
  EXPECT_EQ(Written(Card.Folder() + "/older.wmv", "replaced").Publish(TPublishRule::Replacing()).Name,
            Card.Folder() + "/older.wmv");
  EXPECT_EQ(Contents(Card.Folder() + "/older.wmv"), "replaced");
  std::vector<String> Left;
  for (const auto& Entry : fs::directory_iterator(Card.Folder())) Left.push_back(Entry.path().filename().string());
  std::sort(Left.begin(), Left.end());
  EXPECT_EQ(Left, (std::vector<String> { "CLIP.WMV", "CLIP_1.wmv", "older.wmv" }));

  // The same with the folder spelt in another case, which such a driver gives an inode number of its own.
  fs::create_directory(Card.Folder() + "/cam");
  const String CamInput = Card.Folder() + "/cam/CLIP.WMV";
  std::ofstream(CamInput, std::ios::binary) << "input";
  TPublishRule KeepCamInput = TPublishRule::Replacing();
  KeepCamInput.Kept.push_back(*TFileStamp::Of(CamInput));
  KeepCamInput.KeptNames.push_back(CamInput);
  EXPECT_EQ(Written(Card.Folder() + "/CAM/CLIP.wmv", "new").Publish(KeepCamInput).Name, Card.Folder() + "/CAM/CLIP_1.wmv");
  EXPECT_EQ(Contents(CamInput), "input");
}

// A card's driver exchanges no names and dates a file anew at a rename: a replaced file is kept aside all the
// same until it is settled or taken back.
TEST_P(FilePublishingCardTest, AReplacedFileIsKeptAsideUntilSettled) { ExpectReplacedFilesKeptUntilSettled(Card.Folder()); }

// A card pulled while a file on it is written: the publishing says the folder is gone, not that another
// file took the unfinished one's place.
TEST_P(FilePublishingCardTest, APulledCardReadsAsAFolderGone) {
  TUnfinishedFile File = Written(Card.Folder() + "/clip.wmv", "video");
  Card.Pull();
  const TPublishing Result = File.Publish({});
  EXPECT_EQ(Result.Failure, TPublishing::FolderGone);
  EXPECT_EQ(Result.Reason, "the folder is gone");
  EXPECT_EQ(File.Keep(), "");
}

// A card that can neither rename without replacing nor link: another writer (a sync tool, a second copy)
// putting a file at the name between the look and the rename keeps it, and the result takes the next
// number; nothing of the reservation stays.
TEST_P(FilePublishingCardTest, AFilePlantedBetweenTheLookAndTheRenameSurvives) {
  static String Plant;
  Plant = Card.Folder() + "/sync.tmp";
  static int Planted;
  Planted = 0;
  BetweenReserveAndRename = [](const String& NewName) {
    if (Planted++ > 0) return;
    std::ofstream(Plant, std::ios::binary) << "the sync tool's";
    std::rename(Plant.c_str(), NewName.c_str());
  };
  const ScopeGuard Unhook([] { BetweenReserveAndRename = [](const String&) {}; });
  EXPECT_EQ(Written(Card.Folder() + "/clip.wmv", "video").Publish({}).Name, Card.Folder() + "/clip_1.wmv");
  if (Planted == 0) GTEST_SKIP() << "the card's driver renames without replacing by itself";
  EXPECT_EQ(Contents(Card.Folder() + "/clip.wmv"), "the sync tool's");
  EXPECT_EQ(Contents(Card.Folder() + "/clip_1.wmv"), "video");
  std::vector<String> Left;
  for (const auto& Entry : fs::directory_iterator(Card.Folder())) Left.push_back(Entry.path().filename().string());
  std::sort(Left.begin(), Left.end());
  EXPECT_EQ(Left, (std::vector<String> { "clip.wmv", "clip_1.wmv" }));
}

/// Publishes a file for FinalName written with the modes Modes and dated When, and checks that the file
/// published has both still: the mark of a complete file it bore while it was published is gone.
void ExpectPublishedAsWritten(const String& FinalName, mode_t Modes, time_t When) {
  TUnfinishedFile File = Written(FinalName, "video");
  fchmod(File.Descriptor(), Modes);
  const timespec Times[2] = { { When, 0 }, { When, 0 } };
  ASSERT_EQ(futimens(File.Descriptor(), Times), 0);
  struct stat Before {};
  ASSERT_EQ(fstat(File.Descriptor(), &Before), 0);
  ASSERT_EQ(File.Publish({}).Name, FinalName);
  struct stat After {};
  ASSERT_EQ(stat(FinalName.c_str(), &After), 0);
  EXPECT_EQ(After.st_mode, Before.st_mode);
  EXPECT_EQ(After.st_mtim.tv_sec, Before.st_mtim.tv_sec);
  EXPECT_EQ(After.st_mtim.tv_nsec, Before.st_mtim.tv_nsec);
}

// A card keeps no modes: the publishing marks its file complete by its time meanwhile, and gives it back.
TEST_P(FilePublishingCardTest, APublishedFileIsAsItWasWritten) {
  ExpectPublishedAsWritten(Card.Folder() + "/clip.wmv", 0640, 1700000000);
}

INSTANTIATE_TEST_SUITE_P(Formats, FilePublishingCardTest, ::testing::Values(TCardFormat::ExFat, TCardFormat::Fat32),
                         [](const auto& Info) { return String(Info.param == TCardFormat::ExFat ? "ExFat" : "Fat32"); });

// Where the folder exchanges names, a replaced file is kept aside under the unfinished name it was exchanged
// with until it is settled or taken back.
TEST_F(FilePublishingTest, AReplacedFileIsKeptAsideUntilSettled) { ExpectReplacedFilesKeptUntilSettled(Scratch.Path()); }

// A name refused for any reason but being taken costs no complete file: a file this process may not write
// is taken, a numbered name too long for the folder is cut to what it takes; where no name can be had, the
// publishing says why and the file is kept: under a plain name, or where the folder takes none, marked
// complete under its unfinished name until a clean-up names it once the folder takes names again.
TEST_F(FilePublishingTest, ARefusedNameGivesWayAndTheFileSurvives) {
  TRespectFileModes AsAnyUser;
  Write("kept.jpg", "old");
  fs::permissions(Dir + "kept.jpg", fs::perms::owner_read);
  EXPECT_EQ(Published("kept.jpg", "new", TPublishRule::Replacing()), Dir + "kept_1.jpg");
  EXPECT_EQ(Read(Dir + "kept.jpg"), "old");
  EXPECT_EQ(Read(Dir + "kept_1.jpg"), "new");

  // 83 three-byte characters and an extension, 254 bytes: the name fits, its numbered names do not.
  String Long;
  for (int I = 0; I < 83; ++I) Long += "视";
  Write(Long + ".mpeg", "user's");
  const String LongOne = Published(Long + ".mpeg", "video");
  const String Name = fs::path(LongOne).filename().string();
  EXPECT_LE(Name.size(), 255u);
  EXPECT_TRUE(Name.ends_with("_1.mpeg")) << Name;
  EXPECT_TRUE(Long.starts_with(Name.substr(0, Name.size() - 7))) << "cut at a whole character";
  EXPECT_EQ(Read(LongOne), "video");
  EXPECT_EQ(Read(Dir + Long + ".mpeg"), "user's");

  fs::create_directory(Dir + "out");
  Write("out/clip.wmv", "user's");
  TUnfinishedFile Refused = Finished("out/clip.wmv", "video");
  const String Unfinished = Refused.FileName();
  fs::permissions(Dir + "out", fs::perms::owner_read | fs::perms::owner_exec);
  const TPublishing Result = Refused.Publish({});
  EXPECT_EQ(Result.Failure, TPublishing::Refused);
  EXPECT_EQ(Result.Error, EACCES);
  EXPECT_EQ(Refused.Keep(), "") << "no plain name to be had, and never the unfinished one";
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(Read(Unfinished), "video");
  fs::permissions(Dir + "out", fs::perms::owner_all);
  TUnfinishedFile Again = Finished("out/clip.wmv", "again");
  fs::permissions(Dir + "out", fs::perms::owner_read | fs::perms::owner_exec);
  ASSERT_FALSE(Again.Publish({}));
  fs::permissions(Dir + "out", fs::perms::owner_all);
  const String Kept = Again.Keep();
  EXPECT_TRUE(Kept.starts_with(Dir + "out/clip.") && Kept.ends_with(".wmv")) << Kept;
  EXPECT_FALSE(IsUnfinishedFileName(Kept));
  EXPECT_EQ(Read(Kept), "again");

  fs::create_directory(Dir + "gone");
  TUnfinishedFile Orphan = Finished("gone/clip.wmv", "video");
  fs::remove_all(Dir + "gone");
  const TPublishing Lost = Orphan.Publish({});
  EXPECT_EQ(Lost.Failure, TPublishing::Lost);
  EXPECT_EQ(Lost.Error, ENOENT);
}

/// The publishing's tests on a share of each kind.
class FilePublishingShareTest : public FilePublishingTest, public ::testing::WithParamInterface<TShareKind> {};

// A publish makes one name and no more, whatever number the share gives each name of a file: into a free
// name, onto a taken one (the next number), and replacing; the file written is what each name holds.
TEST_P(FilePublishingShareTest, APublishMakesOneFileOnTheShare) {
  const TSharedFolder Share(Dir + "source", Dir + "share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const String Final = Share.Folder() + "/film.wmv";
  const struct {
    const char* Bytes;
    TPublishRule Rule;
    const char* Name;
    std::vector<String> Names;
  } Cases[] = {
    { "first", {}, "film.wmv", { "film.wmv" } },
    { "second", {}, "film_1.wmv", { "film.wmv", "film_1.wmv" } },
    { "third", TPublishRule::Replacing(), "film.wmv", { "film.wmv", "film_1.wmv" } },
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Bytes);
    {
      TUnfinishedFile File = TUnfinishedFile::Create(Final);
      ASSERT_TRUE(File) << strerror(errno);
      ASSERT_EQ(write(File.Descriptor(), Case.Bytes, strlen(Case.Bytes)), ssize_t(strlen(Case.Bytes)));
      EXPECT_EQ(File.Publish(Case.Rule).Name, Share.Folder() + "/" + Case.Name);
    }
    WaitUntilRemovedFilesAreGone(Dir + "source");
    EXPECT_EQ(Names(Dir + "source"), Case.Names);
    EXPECT_EQ(Read(Dir + "source/" + Case.Name), Case.Bytes);
  }
  EXPECT_EQ(Read(Dir + "source/film_1.wmv"), "second");
}

// Two rows of one batch, both replacing, the second written for the name the first would number to: a
// colleague's link put at the first's name while it converts makes the first take a number, which skips
// the name the second holds, and the second then replaces nothing of the first's. Both results stay, in an
// ordinary folder and in a shared one, whichever row publishes first.
TEST_P(FilePublishingShareTest, NoRowOfABatchReplacesAnothersResult) {
  const TSharedFolder Share(Dir + "source", Dir + "share", GetParam());
  std::vector<String> Folders { Dir + "plain" };
  fs::create_directory(Folders[0]);
  if (Share.Mounted()) Folders.push_back(Share.Folder());
  for (const String& Folder : Folders)
    for (const bool FirstRowFirst : { true, false }) {
      SCOPED_TRACE(Folder + (FirstRowFirst ? ", first row first" : ", second row first"));
      for (const auto& Entry : fs::directory_iterator(Folder)) fs::remove(Entry.path());
      const auto Publishers = std::make_shared<TPublishingGroup>(TFolderNames::Of(Folder));
      TPublishRule Rules[2] = { TPublishRule::Replacing(), TPublishRule::Replacing() };
      const String Finals[2] = { Folder + "/film.wmv", Folder + "/film_1.wmv" };
      for (int Row = 0; Row < 2; ++Row) {
        Rules[Row].Group = Publishers;
        Rules[Row].Member = Publishers->Join(Finals[Row]);
      }
      TUnfinishedFile Files[2];
      for (int Row = 0; Row < 2; ++Row) {
        Files[Row] = TUnfinishedFile::Create(Finals[Row]);
        ASSERT_TRUE(Files[Row]) << strerror(errno);
        const String Bytes = "row " + std::to_string(Row + 1);
        ASSERT_EQ(write(Files[Row].Descriptor(), Bytes.data(), Bytes.size()), ssize_t(Bytes.size()));
      }
      ASSERT_EQ(symlink((Dir + "colleague.wmv").c_str(), Finals[0].c_str()), 0);
      String Names[2];
      for (const int Row : FirstRowFirst ? std::vector { 0, 1 } : std::vector { 1, 0 })
        Names[Row] = Files[Row].Publish(Rules[Row]).Name;
      EXPECT_EQ(Names[0], Folder + "/film_2.wmv");
      EXPECT_EQ(Names[1], Folder + "/film_1.wmv");
      EXPECT_EQ(Read(Folder + "/film_2.wmv"), "row 1");
      EXPECT_EQ(Read(Folder + "/film_1.wmv"), "row 2");
      EXPECT_TRUE(fs::is_symlink(Finals[0]));
    }
  if (!Share.Mounted()) GTEST_SKIP() << "checked in an ordinary folder only: " << Share.Refusal();
}

// One share mounted twice: a source reached through one mount, or through the folder shared, is kept from an
// output replacing through the other, byte for byte, though each mount shows its own device number (and, on
// a share that numbers its files itself, its own inode number, so that only what the file holds tells it).
TEST_P(FilePublishingShareTest, ASourceReachedThroughAnotherMountOfItsShareIsKept) {
  const TSharedFolder One(Dir + "source", Dir + "one", GetParam());
  if (!One.Mounted()) GTEST_SKIP() << One.Refusal();
  const TSharedFolder Two(Dir + "source", Dir + "two", GetParam());
  if (!Two.Mounted()) GTEST_SKIP() << Two.Refusal();
  // A file looked at through one mount only sets the numbers of the two mounts apart.
  Write("source/other.wmv", "other");
  ASSERT_TRUE(TFileStamp::Of(One.Folder() + "/other.wmv"));
  fs::create_directory(Dir + "source/films");
  for (const String& Input : { One.Folder() + "/films/film.wmv", Dir + "source/films/film.wmv" }) {
    SCOPED_TRACE(Input);
    Write("source/films/film.wmv", "the source");
    TPublishRule KeepInput = TPublishRule::Replacing();
    KeepInput.Kept.push_back(*TFileStamp::Of(Input));
    KeepInput.KeptNames.push_back(Input);
    TUnfinishedFile File = TUnfinishedFile::Create(Two.Folder() + "/films/film.wmv");
    ASSERT_TRUE(File) << strerror(errno);
    ASSERT_EQ(write(File.Descriptor(), "converted", 9), 9);
    EXPECT_EQ(File.Publish(KeepInput).Name, Two.Folder() + "/films/film_1.wmv");
    EXPECT_EQ(Read(Dir + "source/films/film.wmv"), "the source");
    EXPECT_EQ(Read(Dir + "source/films/film_1.wmv"), "converted");
    fs::remove(Dir + "source/films/film_1.wmv");
  }
}

// On a share, also one that shows a published file's name under another number than its descriptor.
TEST_P(FilePublishingShareTest, AReplacedFileIsKeptAsideUntilSettled) {
  const TSharedFolder Share(Dir + "source", Dir + "share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  ExpectReplacedFilesKeptUntilSettled(Share.Folder());
}

// Letting go of a file kept aside is a call the share must answer (a close hands it the file's last
// writes): on a share that stopped answering, whoever owns the thread sees it waiting there, as in any
// other call, and can leave it to itself.
TEST_P(FilePublishingShareTest, LettingGoOfAFileKeptAsideOnASilentShareIsSeenWaiting) {
  TSharedFolder Share(Dir + "source", Dir + "share", GetParam());
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  Write("source/film.wmv", "converted");
  Write("source/film.kept.wmv", "older");
  const int Published = ::open((Share.Folder() + "/film.wmv").c_str(), O_RDONLY | O_CLOEXEC);
  const int Kept = ::open((Share.Folder() + "/film.kept.wmv").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(Published, 0);
  ASSERT_GE(Kept, 0);
  auto Displaced = std::make_unique<TDisplacedFile>(Share.Folder() + "/film.wmv", Share.Folder() + "/film.kept.wmv",
                                                    Kept, Published);
  ::close(Kept);
  ::close(Published);
  Share.Stall();
  std::atomic<Cardinal> Letting { 0 };
  std::atomic<bool> LetGo { false };
  std::thread Thread([&] {
    Letting = GetCurrentThreadId();
    Displaced.reset();
    LetGo = true;
  });
  const ScopeGuard Answer([&] {
    Share.GoOn();
    Thread.join();
  });
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  std::optional<TFileWait> Held;
  while (!LetGo && !(Held = Letting ? FileWaitOf(Letting) : std::nullopt) && std::chrono::steady_clock::now() < Until)
    std::this_thread::yield();
  if (LetGo && !Held) GTEST_SKIP() << "this share lets go of a file without answering";
  EXPECT_TRUE(Held) << "never seen waiting";
}

INSTANTIATE_TEST_SUITE_P(Shares, FilePublishingShareTest,
                         ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

// Someone who may write the folder swaps the unfinished file for a link while it is written: the file
// written is published all the same, and never the link, which stays with its target untouched; a
// replacing publishing, which must go by the name, refuses and says what happened, and the file written
// is still kept under a plain name.
TEST_F(FilePublishingTest, OnlyTheFileWrittenIsPublished) {
  Write("target.txt", "target");
  Write("clip.wmv", "old");
  for (const bool Replace : { false, true }) {
    SCOPED_TRACE(Replace ? "replacing" : "not replacing");
    TUnfinishedFile File = Finished("clip.wmv", "video");
    const String Unfinished = File.FileName();
    ASSERT_EQ(rename(Unfinished.c_str(), (Dir + "aside").c_str()), 0);
    ASSERT_EQ(symlink((Dir + "target.txt").c_str(), Unfinished.c_str()), 0);
    EXPECT_FALSE(File.StillNamed());
    const TPublishing Result = File.Publish(Replace ? TPublishRule::Replacing() : TPublishRule());
    EXPECT_EQ(Result.Name, Replace ? "" : Dir + "clip_1.wmv");
    if (Replace) {
      EXPECT_EQ(Result.Failure, TPublishing::Displaced);
      EXPECT_EQ(Result.Reason, "another file was put in place of " + Unfinished);
      const String Kept = File.Keep();
      EXPECT_EQ(Read(Kept), "video");
      fs::remove(Kept);
    }
    EXPECT_TRUE(fs::is_symlink(Unfinished));
    fs::remove(Unfinished);
    fs::remove(Dir + "aside");
  }
  EXPECT_EQ(Read(Dir + "target.txt"), "target");
  EXPECT_EQ(Read(Dir + "clip.wmv"), "old");
  EXPECT_FALSE(fs::is_symlink(Dir + "clip_1.wmv"));
  EXPECT_EQ(Read(Dir + "clip_1.wmv"), "video");
}

TEST_F(FilePublishingTest, APublishedFileIsAsItWasWritten) {
  ExpectPublishedAsWritten(Dir + "clip.wmv", 0640, 1700000000);
}

TEST_F(FilePublishingTest, RenamingWithoutReplacingRefusesATakenName) {
  Write("a", "a");
  Write("b", "b");
  ASSERT_EQ(symlink((Dir + "nowhere").c_str(), (Dir + "link").c_str()), 0);
  EXPECT_FALSE(RenameNoReplace(Dir + "a", Dir + "b"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_FALSE(RenameNoReplace(Dir + "a", Dir + "link"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(RenameNoReplace(Dir + "a", Dir + "c"));
  EXPECT_EQ(Names(), (std::vector<String> { "b", "c", "link" }));
}

}  // namespace
