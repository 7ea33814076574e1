#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "platform/base/DeadUnfinishedFiles.h"
#include "platform/base/FileUtils.h"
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

/// The unfinished name for FinalName of the process Process in the namespace Namespace of the machine
/// Machine in its boot Boot.
String UnfinishedName(const String& FinalName, const String& Machine, const String& Boot, Int64 Process = 4242,
                      Int64 Namespace = ThisNamespace()) {
  return FinalName + ".~zorvik-Ab12Cd-" + std::to_string(Process) + "-" + Machine + "-" + Boot + "-" +
         std::to_string(Namespace) + ".unfinished";
}

/// The id of a process that ran and has ended.
pid_t EndedProcess() {
  const pid_t Child = fork();
  if (Child == 0) _exit(0);
  waitpid(Child, nullptr, 0);
  return Child;
}

/// Dates the file FileName's last change to When.
void Date(const String& FileName, time_t When) {
  const timespec Times[2] = { { When, 0 }, { When, 0 } };
  ASSERT_EQ(utimensat(AT_FDCWD, FileName.c_str(), Times, AT_SYMLINK_NOFOLLOW), 0) << FileName << ": " << strerror(errno);
}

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
  const String Other = UnfinishedName("other.wmv", AnotherDigest(ThisMachine()), ThisBoot());
  Write(Dir + "/" + Other, "another computer's");
  const String LookAlikes[] = { "wedding.render.unfinished", "clip.wmv.backup.unfinished", "a.draft1.unfinished",
                                "x.202412.unfinished", "clip.wmv.Ab12Cd.unfinished" };
  for (const String& Name : LookAlikes) Write(Dir + "/" + Name, "the user's");
  const String Link = UnfinishedName("link.wmv", ThisMachine(), ThisBoot());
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
// any file system; but a file of another boot written since this one began may be a live run's on another
// computer made from the same system image, and stays, as a complete one does whose mark hides when it was
// written. What another computer left stays, whichever boot it names. Each is logged with its reason.
TEST_F(DeadUnfinishedFilesTest, AnEarlierBootsFileGoesOnlyWhenWrittenBeforeThisBootBegan) {
  const TSharedFolder Share(Dir + "/source", Dir + "/share");
  std::vector<String> Folders { Dir + "/plain" };
  fs::create_directory(Folders[0]);
  if (Share.Mounted()) Folders.push_back(Share.Folder());
  const time_t BeforeThisBoot = ThisBootBegan() - 3600;
  for (const String& Folder : Folders) {
    SCOPED_TRACE(Folder);
    const String EarlierBoot = UnfinishedName(Folder + "/a.wmv", ThisMachine(), AnotherDigest(ThisBoot()), getpid());
    const String WrittenSince = UnfinishedName(Folder + "/b.wmv", ThisMachine(), AnotherDigest(ThisBoot()));
    const String MarkedSince = UnfinishedName(Folder + "/c.wmv", ThisMachine(), AnotherDigest(ThisBoot()));
    const String OtherMachine = UnfinishedName(Folder + "/d.wmv", AnotherDigest(ThisMachine()), ThisBoot(), getpid());
    const String OtherMachineEarlier = UnfinishedName(Folder + "/e.wmv", AnotherDigest(ThisMachine()), AnotherDigest(ThisBoot()));
    for (const String& Name : { EarlierBoot, WrittenSince, MarkedSince, OtherMachine, OtherMachineEarlier }) Write(Name, "half");
    Date(EarlierBoot, BeforeThisBoot);
    Date(OtherMachineEarlier, BeforeThisBoot);
    // Dated with the mark of a complete file (1 July 1980, noon), changed now.
    Date(MarkedSince, 331300800);
    const String Since = ": it was written to after this computer last started, so another computer made from the same "
                         "system image may still write it";
    EXPECT_THAT(RemoveDeadUnfinishedFiles(Folder),
                testing::UnorderedElementsAre(
                  "Removed " + EarlierBoot + ", left unfinished by a run before this computer last started",
                  "Left the unfinished file " + WrittenSince + Since, "Left the unfinished file " + MarkedSince + Since,
                  "Left the unfinished file " + OtherMachine + ": it was written on another computer",
                  "Left the unfinished file " + OtherMachineEarlier + ": it was written on another computer"));
    EXPECT_FALSE(fs::exists(EarlierBoot));
    for (const String& Name : { WrittenSince, MarkedSince, OtherMachine, OtherMachineEarlier }) EXPECT_EQ(Read(Name), "half");
  }
  if (!Share.Mounted()) GTEST_SKIP() << "checked in an ordinary folder only: " << Share.Refusal();
}

// A run in a process namespace of its own (a sandbox) names its process by the id it has there: its file
// stays while that process runs and goes once it ended, though no lock tells either (a share whose locks
// reach no other client). The sandboxed run, which sees no process outside, leaves this one's file.
TEST_F(DeadUnfinishedFilesTest, ASandboxedRunsFileGoesOnceItsProcessEnded) {
  if (ThisNamespace() != FirstNamespace) GTEST_SKIP() << "only the first process namespace sees every process";
  const String Outside = UnfinishedName(Dir + "/outside.wmv", ThisMachine(), ThisBoot(), getpid());
  Write(Outside, "half");
  int Ready[2], Go[2];
  ASSERT_EQ(pipe(Ready), 0);
  ASSERT_EQ(pipe(Go), 0);
  const pid_t Sandbox = fork();
  if (Sandbox == 0) {
    close(Ready[0]);
    close(Go[1]);
    if (unshare(CLONE_NEWPID) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWPID) != 0) _exit(2);
    const pid_t Run = fork();
    if (Run == 0) {
      const std::vector<String> Seen = RemoveDeadUnfinishedFiles(Dir);
      const bool Kept = Seen == std::vector<String> { "Left the unfinished file " + Outside +
                                                      ": it was written in another process namespace of this "
                                                      "computer, whose processes this one cannot see" };
      if (write(Ready[1], Kept ? "1" : "0", 1) < 0) _exit(2);
      // Unlocked, as through a share's second mount.
      const String Name = UnfinishedFileName(Dir + "/boxed.wmv", "Ab12Cd");
      std::ofstream(Name, std::ios::binary) << "half";
      if (write(Ready[1], Name.c_str(), Name.size() + 1) < 0) _exit(2);
      char Order = 0;
      _exit(read(Go[0], &Order, 1) < 0 ? 2 : 0);
    }
    _exit(Run > 0 && waitpid(Run, nullptr, 0) == Run ? 0 : 2);
  }
  ASSERT_GT(Sandbox, 0);
  close(Ready[1]);
  close(Go[0]);
  char OutsideKept = 0;
  const bool Reported = read(Ready[0], &OutsideKept, 1) == 1;
  String Boxed;
  char Byte = 0;
  while (read(Ready[0], &Byte, 1) == 1 && Byte != 0) Boxed += Byte;
  close(Ready[0]);
  const auto Ended = [&] {
    close(Go[1]);
    int Status = 0;
    waitpid(Sandbox, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
  };
  if (!Reported) {
    Ended();
    GTEST_SKIP() << "no process namespace can be made here";
  }
  EXPECT_EQ(OutsideKept, '1') << "the sandboxed run's clean-up left this one's file, saying why";
  EXPECT_EQ(Read(Outside), "half");
  fs::remove(Outside);
  const std::optional<TUnfinishedName> Said = ParseUnfinishedFileName(Boxed);
  ASSERT_TRUE(Said);
  EXPECT_EQ(Said->Machine, ThisMachine());
  EXPECT_NE(Said->Namespace, ThisNamespace());
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir),
              ElementsAre("Left the unfinished file " + Boxed + ": the process that wrote it (" +
                          std::to_string(Said->Process) + ", in a process namespace of its own) may still run"));
  ASSERT_EQ(Ended(), 0);
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir), ElementsAre("Removed " + Boxed + ", left unfinished by a run that ended"));
}

// The names older versions gave are read as this machine's where their digest tells so: one of this
// machine's process namespace with the boot apart, or one of this boot with everything folded in. A dead
// run's file of either goes; one whose digest tells nothing stays, and the log does not call it another
// computer's.
TEST_F(DeadUnfinishedFilesTest, OlderNamesOfThisMachineAreToldAsItsOwn) {
  const auto FirstLine = [](const char* FileName) {
    String Line;
    std::getline(std::ifstream(FileName), Line);
    return Line;
  };
  const String MachineId = FirstLine("/etc/machine-id");
  const String BootId = FirstLine("/proc/sys/kernel/random/boot_id");
  if (MachineId.empty() || BootId.empty()) GTEST_SKIP() << "this machine has no id or boot id";
  char Namespace[128] {};
  ASSERT_GT(readlink("/proc/self/ns/pid", Namespace, sizeof Namespace - 1), 0);
  char Host[256] {};
  gethostname(Host, sizeof Host - 1);
  // The digest the older names wrote: FNV-1a, in 16 hexadecimal digits.
  const auto Digest = [](const String& Text) {
    uint64_t Hash = 14695981039346656037ull;
    for (const char C : Text) Hash = (Hash ^ static_cast<unsigned char>(C)) * 1099511628211ull;
    char Digits[17] {};
    std::snprintf(Digits, sizeof Digits, "%016llx", static_cast<unsigned long long>(Hash));
    return String(Digits);
  };
  const String Ended = std::to_string(EndedProcess());
  const String Older = Dir + "/older.wmv.~zorvik-Ab12Cd-" + Ended + "-" + Digest(MachineId + "\n" + Namespace) + "-" +
                       ThisBoot() + ".unfinished";
  const String Oldest = Dir + "/oldest.wmv.~zorvik-Ab12Cd-" + Ended + "-" +
                        Digest(String(Host) + "\n" + BootId + "\n" + Namespace) + ".unfinished";
  const String Untold = Dir + "/untold.wmv.~zorvik-Ab12Cd-" + Ended + "-" + AnotherDigest(ThisMachine()) + ".unfinished";
  for (const String& Name : { Older, Oldest, Untold }) Write(Name, "half");
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir),
              testing::UnorderedElementsAre("Removed " + Older + ", left unfinished by a run that ended",
                                            "Removed " + Oldest + ", left unfinished by a run that ended",
                                            "Left the unfinished file " + Untold +
                                              ": its name, of an older version, cannot tell another computer from a "
                                              "start or a sandbox of this one"));
}

// A half file written while the clock was never set is dated 1 January 1980, 00:00 by the FAT family, in
// whatever time zone it is read: it is never taken for a complete one, on a card as in a folder, while the
// mark earlier versions set still names a complete file.
TEST_F(DeadUnfinishedFilesTest, AFileOfAClockNeverSetIsNeverTakenForComplete) {
  struct TDated {
    const char* Final;
    time_t When;
    bool Complete;
  };
  // 1 January 1980, 00:00 read at UTC+14, UTC and UTC-12; the earlier versions' mark (2 January 1980, 00:00).
  const TDated Cases[] = { { "east.wmv", 315496800, false }, { "utc.wmv", 315532800, false },
                           { "west.wmv", 315576000, false }, { "kept.wmv", 315619200, true } };
  const String Ended = std::to_string(EndedProcess());
  for (const TDated& Case : Cases) {
    SCOPED_TRACE(Case.Final);
    const String Name = UnfinishedName(Dir + "/" + Case.Final, ThisMachine(), ThisBoot(), std::stoll(Ended));
    Write(Name, "half");
    Date(Name, Case.When);
    const std::vector<String> Lines = RemoveDeadUnfinishedFiles(Dir);
    ASSERT_EQ(Lines.size(), 1u);
    EXPECT_EQ(Lines[0].starts_with("The complete file kept as " + Name + " is named "), Case.Complete) << Lines[0];
    EXPECT_EQ(Lines[0] == "Removed " + Name + ", left unfinished by a run that ended", !Case.Complete) << Lines[0];
  }
  // A card dates a file of 1970 (a clock never set) to its first instant.
  for (const TCardFormat Format : { TCardFormat::ExFat, TCardFormat::Fat32 }) {
    TCardVolume Card(Dir + "/card", Format);
    if (!Card.Mounted()) continue;
    const String Name = UnfinishedName(Card.Folder() + "/y1980.wmv", ThisMachine(), ThisBoot(), std::stoll(Ended));
    Write(Name, "half");
    Date(Name, 0);
    EXPECT_THAT(RemoveDeadUnfinishedFiles(Card.Folder()),
                ElementsAre("Removed " + Name + ", left unfinished by a run that ended"));
  }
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

// A placeholder that reserves a name for a dead run's file tells that file complete, also where the file
// system kept no mark on it: the file takes the name reserved. A placeholder naming another file is not
// the dead run's, and stays.
TEST_F(DeadUnfinishedFilesTest, APlaceholderNamingADeadRunsFileTellsItComplete) {
  const pid_t Ended = EndedProcess();
  const String Reserving = UnfinishedName(Dir + "/s5.wmv", ThisMachine(), ThisBoot(), Ended);
  const String Other = UnfinishedName(Dir + "/s6.wmv", ThisMachine(), ThisBoot(), Ended);
  Write(Reserving, "the whole result");
  Write(Other, "half");
  Write(Dir + "/s5.wmv", fs::path(Reserving).filename().string() + "\nXy34Zw");
  Write(Dir + "/s6.wmv", "another.wmv.~zorvik-Ab12Cd-1-0123456789abcdef-0123456789abcdef-1.unfinished\nXy34Zw");
  EXPECT_THAT(RemoveDeadUnfinishedFiles(Dir),
              testing::UnorderedElementsAre("The complete file kept as " + Reserving + " is named " + Dir + "/s5.wmv",
                                            "Removed " + Other + ", left unfinished by a run that ended"));
  EXPECT_EQ(Names(Dir), (std::set<String> { "s5.wmv", "s6.wmv" }));
  EXPECT_EQ(Read(Dir + "/s5.wmv"), "the whole result");
}

// An earlier version's placeholder (six random letters, made for its owner alone) at a name the publishing
// of a dead run's complete file tries, made no earlier than that file was last written and the only one it
// can be for, tells the file complete: the file takes the name and the placeholder goes, on a local disk
// and on a card that keeps no modes. Anything that may be a user's file stays, and the dead run's file
// beside it, not told complete, goes.
TEST_F(DeadUnfinishedFilesTest, AnEarlierVersionsPlaceholderBesideItsDeadRunsFileTellsItComplete) {
  TCardVolume Card(Dir + "/card", TCardFormat::Fat32);
  std::vector<String> Disks { Dir + "/disk" };
  fs::create_directory(Disks[0]);
  if (Card.Mounted()) Disks.push_back(Card.Folder());
  const time_t Now = time(nullptr);
  for (const String& Disk : Disks) {
    SCOPED_TRACE(Disk);
    const bool KeepsModes = Disk == Disks[0];
    const struct Case {
      const char* Final;       // the dead run's final name
      const char* Placeholder; // the name of the file of placeholder form
      const char* Held;
      mode_t Mode;
      time_t Age;              // how long before the dead run's last write the file was written
      int Runs;                // the dead runs' files written for the final name
      bool Reserved;
    } Cases[] = {
      { "s5.wmv", "s5.wmv", "Xy34Zw", 0600, 0, 1, true },
      { "s6.wmv", "s6_2.wmv", "Ab12Cd", 0600, 0, 1, true },
      { "u1.wmv", "u1.wmv", "Xy34Z!", 0600, 0, 1, false },
      { "u2.wmv", "u2.wmv", "Xy34Zwq", 0600, 0, 1, false },
      { "u3.wmv", "u3_02.wmv", "Xy34Zw", 0600, 0, 1, false },
      { "u4.wmv", "u4.wmv", "Xy34Zw", 0600, 3600, 1, false },
      { "u5.wmv", "u5.wmv", "Xy34Zw", 0600, 0, 2, false },
      { "u6.wmv", "u6.wmv", "Xy34Zw", 0644, 0, 1, !KeepsModes },
    };
    std::vector<String> Runs;
    for (const Case& Case : Cases) {
      for (int Run = 0; Run < Case.Runs; ++Run) {
        Runs.push_back(UnfinishedName(Disk + "/" + Case.Final, ThisMachine(), ThisBoot(), EndedProcess()));
        Write(Runs.back(), "the whole result");
        Date(Runs.back(), Now - 7200);
      }
      const String Placeholder = Disk + "/" + Case.Placeholder;
      Write(Placeholder, Case.Held);
      if (KeepsModes) {
        ASSERT_EQ(chmod(Placeholder.c_str(), Case.Mode), 0);
      }
      Date(Placeholder, Now - 7200 - Case.Age);
    }
    RemoveDeadUnfinishedFiles(Disk);
    for (const String& Run : Runs) EXPECT_FALSE(fs::exists(Run)) << Run;
    for (const Case& Case : Cases) {
      SCOPED_TRACE(Case.Placeholder);
      EXPECT_EQ(Read(Disk + "/" + Case.Placeholder), Case.Reserved ? "the whole result" : Case.Held);
    }
    EXPECT_EQ(Names(Disk).size(), std::size(Cases));
  }
  if (Disks.size() < 2) GTEST_SKIP() << "checked on a local disk only: " << Card.Refusal();
}

/// The steps of a publishing a crash can cut it short at.
enum class TCut { BeforeNaming, InsideTheLink, InsideTheRename, AfterNaming };

/// Publishes a whole result for Folder/s4.wmv in a process of its own that dies at the step Cut as a killed
/// program does (where the folder's publishing has that step; else it publishes). Whether it ran.
bool PublishCutShort(const String& Folder, TCut Cut) {
  const pid_t Child = fork();
  if (Child == 0) {
    static TCut At;
    At = Cut;
    WhilePublishing = [](const String& FileName, bool Named) {
      if ((At == TCut::BeforeNaming && !Named) || (At == TCut::AfterNaming && Named)) _exit(0);
      // A kill between the link to the final name and the unfinished name's removal, where links are made.
      if (At == TCut::InsideTheLink && !Named && link(FileName.c_str(), (ExtractFileDir(FileName) + "/s4.wmv").c_str()) == 0)
        _exit(0);
    };
    BetweenReserveAndRename = [](const String&) {
      if (At == TCut::InsideTheRename) _exit(0);
    };
    TUnfinishedFile File = TUnfinishedFile::Create(Folder + "/s4.wmv");
    if (!File || write(File.Descriptor(), "the whole result", 16) != 16) _exit(1);
    _exit(File.Publish({}) ? 0 : 1);
  }
  int Status = 0;
  return Child > 0 && waitpid(Child, &Status, 0) == Child && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

// A crash at any step of a publishing, on a local disk and on cards whose folders can neither link nor
// rename without replacing: the next clean-up leaves the whole result under a plain name (the final one
// where the publishing had taken or reserved it) and nothing else, no placeholder either.
TEST_F(DeadUnfinishedFilesTest, APublishingCutShortAtAnyStepLeavesTheWholeResult) {
  std::vector<std::unique_ptr<TCardVolume>> Cards;
  std::vector<String> Disks { Dir + "/disk" };
  fs::create_directory(Disks[0]);
  for (const TCardFormat Format : { TCardFormat::ExFat, TCardFormat::Fat32 }) {
    Cards.push_back(std::make_unique<TCardVolume>(Dir + "/card" + std::to_string(Cards.size()), Format));
    if (Cards.back()->Mounted()) Disks.push_back(Cards.back()->Folder());
  }
  const std::pair<TCut, const char*> Cuts[] = { { TCut::BeforeNaming, "before" },
                                                { TCut::InsideTheLink, "link" },
                                                { TCut::InsideTheRename, "rename" },
                                                { TCut::AfterNaming, "after" } };
  for (const String& Disk : Disks) {
    for (const auto& [Cut, Step] : Cuts) {
      SCOPED_TRACE(Disk + ", " + Step);
      const String Folder = Disk + "/" + Step;
      fs::create_directory(Folder);
      ASSERT_TRUE(PublishCutShort(Folder, Cut));
      RemoveDeadUnfinishedFiles(Folder);
      const std::set<String> Left = Names(Folder);
      ASSERT_EQ(Left.size(), 1u);
      const String Result = *Left.begin();
      EXPECT_FALSE(IsUnfinishedFileName(Result)) << Result;
      EXPECT_EQ(Read(Folder + "/" + Result), "the whole result");
      if (Cut != TCut::BeforeNaming) {
        EXPECT_EQ(Result, "s4.wmv");
      }
    }
  }
  if (Disks.size() < 3) GTEST_SKIP() << "checked on a local disk only: " << Cards[0]->Refusal() << "; " << Cards[1]->Refusal();
}

}  // namespace
