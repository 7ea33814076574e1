#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/TUnfinishedFile.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/SharedFolder.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/RespectFileModes.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;

/// A digest of the unfinished names' form that is not Digest.
String AnotherDigest(const String& Digest) { return Digest == "0123456789abcdef" ? "fedcba9876543210" : "0123456789abcdef"; }

String Read(const String& Path) {
  std::ostringstream Text;
  Text << std::ifstream(Path, std::ios::binary).rdbuf();
  return Text.str();
}

/// Another process of the program writing FinalName: it creates the unfinished file, writes AHalf and
/// then waits, holding it, until the test lets it go on (Finish); it then writes ARest and publishes the
/// file, or dies at once without a word (Die), as a killed program does.
class TOtherWriter {
public:
  TOtherWriter(const String& AFinalName, const String& AHalf, const String& ARest) {
    int Ready[2], Go[2];
    if (pipe(Ready) != 0 || pipe(Go) != 0) return;
    FChild = fork();
    if (FChild == 0) {
      close(Ready[0]);
      close(Go[1]);
      TUnfinishedFile File = TUnfinishedFile::Create(AFinalName);
      const bool Wrote = File && write(File.Descriptor(), AHalf.data(), AHalf.size()) == ssize_t(AHalf.size());
      const String Name = Wrote ? File.FileName() : String();
      if (write(Ready[1], Name.c_str(), Name.size() + 1) < 0) _exit(2);
      char Order = 0;
      if (read(Go[0], &Order, 1) != 1 || Order != 'f') _exit(3);
      const bool Published = write(File.Descriptor(), ARest.data(), ARest.size()) == ssize_t(ARest.size()) &&
                             File.Publish({});
      _exit(Published ? 0 : 1);
    }
    close(Ready[1]);
    close(Go[0]);
    FGo = Go[1];
    char Byte = 0;
    while (read(Ready[0], &Byte, 1) == 1 && Byte != 0) FFileName += Byte;
    close(Ready[0]);
  }
  ~TOtherWriter() { Die(); }
  /// The unfinished file it writes; "" when it could make none.
  const String& FileName() const { return FFileName; }
  /// Lets it write the rest and publish: whether it published.
  bool Finish() { return Order('f') == 0; }
  void Die() { Order('k'); }

private:
  /// Tells the process and waits for its end: its exit code.
  int Order(char AOrder) {
    if (FChild <= 0) return -1;
    if (write(FGo, &AOrder, 1) != 1) return -1;
    close(FGo);
    int Status = 0;
    waitpid(std::exchange(FChild, -1), &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  }

  pid_t FChild { -1 };
  int FGo { -1 };
  String FFileName;
};

class DeadUnfinishedFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = Scratch.Path();
  }
  void Write(const String& Path, const String& Bytes) const { std::ofstream(Path, std::ios::binary) << Bytes; }
  static std::set<String> Names(const String& Folder) {
    std::set<String> Found;
    for (const auto& Entry : fs::directory_iterator(Folder)) Found.insert(Entry.path().filename().string());
    return Found;
  }

  TScratchFolder Scratch;
  String Dir;
};

// The clean-up removes the unfinished files that dead processes of this machine left, and says so; a
// live writer's file, another computer's, a link of that form and any file a user named alike stay, and
// only the other computer's, which may be anyone's, is named in the log.
TEST_F(DeadUnfinishedFilesTest, OnlyWhatDeadRunsOfThisMachineLeftIsRemoved) {
  TOtherWriter Dead(Dir + "/dead.wmv", "half", "");
  Dead.Die();
  TOtherWriter Live(Dir + "/live.wmv", "half", " and the rest");
  ASSERT_FALSE(Dead.FileName().empty());
  ASSERT_FALSE(Live.FileName().empty());
  const String Other = "other.wmv.~zorvik-Ab12Cd-4242-" + AnotherDigest(ThisMachine()) + "-" + ThisBoot() + ".unfinished";
  Write(Dir + "/" + Other, "another computer's");
  const String LookAlikes[] = { "wedding.render.unfinished", "clip.wmv.backup.unfinished", "a.draft1.unfinished",
                                "x.202412.unfinished", "clip.wmv.Ab12Cd.unfinished" };
  for (const String& Name : LookAlikes) Write(Dir + "/" + Name, "the user's");
  const String Link = "link.wmv.~zorvik-Xy34Zw-4242-" + ThisMachine() + "-" + ThisBoot() + ".unfinished";
  ASSERT_EQ(symlink((Dir + "/target.txt").c_str(), (Dir + "/" + Link).c_str()), 0);
  Write(Dir + "/target.txt", "target");

  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir),
              testing::UnorderedElementsAre("Removed " + Dead.FileName() + ", left unfinished by a run that ended",
                                            "Left the unfinished file " + Dir + "/" + Other + ": it was written on another computer"));
  EXPECT_FALSE(fs::exists(Dead.FileName()));
  EXPECT_TRUE(fs::exists(Live.FileName()));
  for (const String& Name : LookAlikes) EXPECT_EQ(Read(Dir + "/" + Name), "the user's") << Name;
  EXPECT_TRUE(fs::is_symlink(Dir + "/" + Link));
  EXPECT_EQ(Read(Dir + "/target.txt"), "target");

  ASSERT_TRUE(Live.Finish());
  EXPECT_EQ(Read(Dir + "/live.wmv"), "half and the rest");
  TOtherWriter Killed(Dir + "/killed.wmv", "half", "");
  Killed.Die();
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir), testing::Contains("Removed " + Killed.FileName() + ", left unfinished by a run that ended"));
}

// A complete file kept while its folder took no name stays under its unfinished name until the folder
// takes names again: then the clean-up gives it a plain name the user finds, whether the process that kept
// it still runs or not.
TEST_F(DeadUnfinishedFilesTest, AKeptFileIsNamedOnceTheFolderTakesNamesAgain) {
  TRespectFileModes AsAnyUser;
  const String Out = Dir + "/out";
  fs::create_directory(Out);
  const auto KeepRefused = [&](const String& AName) {
    TUnfinishedFile File = TUnfinishedFile::Create(Out + "/" + AName);
    EXPECT_EQ(write(File.Descriptor(), "video", 5), 5);
    const String Unfinished = File.FileName();
    fs::permissions(Out, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(File.Publish({}).Failure, TPublishing::Refused);
    EXPECT_EQ(File.Keep(), "");
    fs::permissions(Out, fs::perms::owner_all);
    return Unfinished;
  };
  const String Here = KeepRefused("here.wmv");
  String Elsewhere;
  const pid_t Child = fork();
  if (Child == 0) _exit(KeepRefused("there.wmv").empty() ? 1 : 0);
  ASSERT_GT(Child, 0);
  ASSERT_EQ(waitpid(Child, nullptr, 0), Child);
  for (const auto& Entry : fs::directory_iterator(Out))
    if (Entry.path().filename().string().starts_with("there.wmv.")) Elsewhere = Entry.path().string();
  ASSERT_FALSE(Elsewhere.empty());

  const std::vector<String> Lines = RemoveDeadUnfinishedFiles(Out);
  ASSERT_EQ(Lines.size(), 2u);
  std::set<String> Plain;
  for (const String& Line : Lines) {
    EXPECT_TRUE(Line.starts_with("The complete file kept as " + Here + " is named ") ||
                Line.starts_with("The complete file kept as " + Elsewhere + " is named "))
      << Line;
    Plain.insert(Line.substr(Line.rfind(' ') + 1));
  }
  for (const String& Name : Plain) {
    EXPECT_FALSE(IsUnfinishedFileName(Name)) << Name;
    EXPECT_EQ(Read(Name), "video") << Name;
    EXPECT_TRUE(fs::status(Name).permissions() == (fs::status(Name).permissions() | fs::perms::owner_write)) << Name;
  }
  EXPECT_EQ(Names(Out).size(), 2u) << "nothing unfinished stays";
}

// What this machine left before its last start (a power cut) is dead, whatever process id it names and on
// any file system; what another computer left stays, whichever boot it names. Each is logged with its
// reason.
TEST_F(DeadUnfinishedFilesTest, AnEarlierBootsFileGoesAndAnotherMachinesStays) {
  const TSharedFolder Share(Dir + "/source", Dir + "/share");
  std::vector<String> Folders { Dir + "/plain" };
  fs::create_directory(Folders[0]);
  if (Share.Mounted()) Folders.push_back(Share.Folder());
  const String Running = std::to_string(getpid());
  for (const String& Folder : Folders) {
    SCOPED_TRACE(Folder);
    const String EarlierBoot = Folder + "/a.wmv.~zorvik-Ab12Cd-" + Running + "-" + ThisMachine() + "-" +
                               AnotherDigest(ThisBoot()) + ".unfinished";
    const String OtherMachine = Folder + "/b.wmv.~zorvik-Ab12Cd-" + Running + "-" + AnotherDigest(ThisMachine()) + "-" +
                                ThisBoot() + ".unfinished";
    const String OtherMachineEarlier = Folder + "/c.wmv.~zorvik-Ab12Cd-4242-" + AnotherDigest(ThisMachine()) + "-" +
                                       AnotherDigest(ThisBoot()) + ".unfinished";
    for (const String& Name : { EarlierBoot, OtherMachine, OtherMachineEarlier }) Write(Name, "half");
    EXPECT_THAT(RemoveDeadUnfinishedFiles(Folder),
                testing::UnorderedElementsAre(
                  "Removed " + EarlierBoot + ", left unfinished by a run before this computer last started",
                  "Left the unfinished file " + OtherMachine + ": it was written on another computer",
                  "Left the unfinished file " + OtherMachineEarlier + ": it was written on another computer"));
    EXPECT_FALSE(fs::exists(EarlierBoot));
    EXPECT_EQ(Read(OtherMachine), "half");
    EXPECT_EQ(Read(OtherMachineEarlier), "half");
  }
  if (!Share.Mounted()) GTEST_SKIP() << "checked in an ordinary folder only: " << Share.Refusal();
}

/// The clean-up's tests on a share of each kind.
class DeadUnfinishedFilesShareTest : public DeadUnfinishedFilesTest, public ::testing::WithParamInterface<TShareKind> {};

// Two copies of the program on one folder mounted twice: the other's clean-up does not see the live
// writer's lock through its own mount, but finds its process running, so it removes nothing and says what
// it left; both results are whole.
TEST_P(DeadUnfinishedFilesShareTest, ALiveFileSurvivesTheCleanUpOfACopyThroughAnotherMount) {
  const TSharedFolder One(Dir + "/shared", Dir + "/one", GetParam());
  if (!One.Mounted()) GTEST_SKIP() << One.Refusal();
  const TSharedFolder Two(Dir + "/shared", Dir + "/two", GetParam());
  if (!Two.Mounted()) GTEST_SKIP() << Two.Refusal();

  TOtherWriter First(One.Folder() + "/clip.wmv", "first half", ", first rest");
  ASSERT_FALSE(First.FileName().empty());
  const String Seen = Two.Folder() + "/" + fs::path(First.FileName()).filename().string();
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Two.Folder()),
              ElementsAre(testing::StartsWith("Left the unfinished file " + Seen + ": the process that wrote it (")));
  EXPECT_TRUE(fs::exists(First.FileName()));

  TUnfinishedFile Second = TUnfinishedFile::Create(Two.Folder() + "/clip.wmv");
  ASSERT_TRUE(Second);
  ASSERT_EQ(write(Second.Descriptor(), "second, whole", 13), 13);
  ASSERT_TRUE(Second.Publish({}));
  ASSERT_TRUE(First.Finish());
  WaitUntilRemovedFilesAreGone(Dir + "/shared");
  EXPECT_EQ((std::set<String> { Read(Dir + "/shared/clip.wmv"), Read(Dir + "/shared/clip_1.wmv") }),
            (std::set<String> { "first half, first rest", "second, whole" }));
  EXPECT_EQ(Names(Dir + "/shared"), (std::set<String> { "clip.wmv", "clip_1.wmv" }));
}

INSTANTIATE_TEST_SUITE_P(Shares, DeadUnfinishedFilesShareTest,
                         ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());

// On a card through a user-space driver, whose locks only this machine's kernel keeps, a dead run's file is
// removed as anywhere else, and a complete file kept there, marked so though the card keeps no modes, is
// named; a user's look-alike is not even named.
TEST_F(DeadUnfinishedFilesTest, OnACardDeadFilesGoAndKeptOnesAreNamed) {
  TCardVolume Card(Dir + "/card", TCardFormat::Fat32);
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  TOtherWriter Dead(Card.Folder() + "/clip.wmv", "half", "");
  Dead.Die();
  ASSERT_FALSE(Dead.FileName().empty());
  Write(Card.Folder() + "/wedding.render.unfinished", "the user's");
  // A run that kept its complete file unnamed (the card was full, or went away and came back), in a
  // process of its own, so that only the mark on the card tells the file complete.
  const pid_t Child = fork();
  if (Child == 0) {
    TUnfinishedFile File = TUnfinishedFile::Create(Card.Folder() + "/kept.wmv");
    if (!File || write(File.Descriptor(), "video", 5) != 5) _exit(1);
    MarkComplete(File.Descriptor());
    _exit(0);
  }
  ASSERT_GT(Child, 0);
  int Status = 0;
  ASSERT_EQ(waitpid(Child, &Status, 0), Child);
  ASSERT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
  String Kept;
  for (const auto& Entry : fs::directory_iterator(Card.Folder()))
    if (Entry.path().filename().string().starts_with("kept.wmv.")) Kept = Entry.path().string();
  ASSERT_FALSE(Kept.empty());
  const std::vector<String> Lines = RemoveDeadUnfinishedFiles(Card.Folder());
  ASSERT_EQ(Lines.size(), 2u);
  EXPECT_THAT(Lines, testing::Contains("Removed " + Dead.FileName() + ", left unfinished by a run that ended"));
  const auto Named = std::find_if(Lines.begin(), Lines.end(), [&](const String& Line) {
    return Line.starts_with("The complete file kept as " + Kept + " is named ");
  });
  ASSERT_NE(Named, Lines.end()) << Lines[0] << "\n" << Lines[1];
  const String Plain = Named->substr(Named->rfind(' ') + 1);
  EXPECT_EQ(Read(Plain), "video");
  EXPECT_FALSE(fs::exists(Dead.FileName()));
  EXPECT_EQ(Read(Card.Folder() + "/wedding.render.unfinished"), "the user's");
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir + "/missing"), IsEmpty());
}

}  // namespace
