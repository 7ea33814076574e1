#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/base/Exception.h"
#include "platform/base/ScopeGuard.h"
#include "platform/shell/AnsweringFolders.h"
#include "platform/shell/TMountProbes.h"
#include "tests/ProcessorBound.h"
#include "tests/ScratchFolder.h"
#include "tests/ThreadTimes.h"
#include "tests/platform/shell/ShellTestSupport.h"
#include "tests/platform/shell/StalledShare.h"

namespace {

std::vector<String> SortedNames(const std::vector<TDirEntry>& Entries) {
  std::vector<String> Names;
  for (const TDirEntry& Entry : Entries) Names.push_back(Entry.Name);
  std::sort(Names.begin(), Names.end());
  return Names;
}

// A share mounted in a folder that stops answering: the folder is listed at once without it and without
// the links that lead onto it, and the share and what lies below it are asked nothing, until it answers
// again. (Should a call wait for the share, the
// share goes on after a while so that the test ends and fails.)
TEST(AnsweringFoldersTest, AShareThatDoesNotAnswerIsLeftOutOfItsFolderAndAskedNothing) {
  TScratchFolder Temp;
  WriteFile(Temp / "clip.avi", "x");
  // Listed before the share is mounted: the mount made since must be seen all the same.
  EXPECT_EQ(SortedNames(ListAnsweringDirectory(Temp.Path())), std::vector<String> { "clip.avi" });
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  WriteFile(Temp / "source/inside.avi", "x");
  ASSERT_EQ(symlink(Share.Folder().c_str(), (Temp / "nas").c_str()), 0);
  ASSERT_EQ(symlink("share/inside.avi", (Temp / "deep.avi").c_str()), 0);
  Share.WaitUntilForgotten();

  const TThreadStretch Listing;
  int Error = -1;
  EXPECT_EQ(SortedNames(ListAnsweringDirectory(Temp.Path(), &Error)), (std::vector<String> { "clip.avi", "source" }));
  EXPECT_EQ(Error, 0);
  // Under the sanitizer a probe's thread is slower to start, and the caller waits for that too.
  EXPECT_LT(Listing.Slept(), ProcessorBoundSeconds(0.1)) << "the listing waited";

  for (const String& Folder : { Share.Folder(), Share.Folder() + "/", Temp / "share/below", Temp / "./share" }) {
    SCOPED_TRACE(Folder);
    Error = -1;
    EXPECT_TRUE(ListAnsweringDirectory(Folder, &Error).empty());
    EXPECT_EQ(Error, FolderDoesNotAnswer);
    EXPECT_FALSE(AnsweringDirectoryExists(Folder));
    EXPECT_TRUE(DirectoryCanBeShown(Folder));
    EXPECT_THROW(CheckAnsweringFolderEnterable(Folder), EInOutError);
    EXPECT_THROW(MkAnsweringDir(Folder + "/new"), EInOutError);
  }
  EXPECT_TRUE(AnsweringDirectoryExists(Temp / "source"));
  EXPECT_TRUE(DirectoryCanBeShown(Temp / "source"));
  EXPECT_NO_THROW(CheckAnsweringFolderEnterable(Temp.Path()));
  EXPECT_FALSE(Share.Rescued()) << "a call waited for the share";

  Share.End();
  EXPECT_TRUE(WaitUntil([&] { return SortedNames(ListAnsweringDirectory(Temp.Path())).size() == 5; }));
  EXPECT_EQ(SortedNames(ListAnsweringDirectory(Share.Folder(), &Error)), std::vector<String> { "inside.avi" });
  EXPECT_EQ(Error, 0);
}

// A share that stops just after its probe answered is touched no longer than that answer is recent: within
// about a second its mount point is left out of its folder's listing without a look at it, and the listing
// waits for nothing.
TEST(AnsweringFoldersTest, AShareThatStopsAfterItsProbeAnsweredIsLeftAloneWithinASecond) {
  using namespace std::chrono;
  TScratchFolder Temp;
  TSharedFolder Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const auto ShareAnswer = [&] { return TMountProbes::Shared().Ask({ Share.Folder() }).front(); };
  ASSERT_TRUE(WaitUntil([&] { return ShareAnswer() == TMountAnswer::Folder; }));
  Share.Stall();
  const ScopeGuard GoOn([&] { Share.GoOn(); });
  const auto Stopped = steady_clock::now();
  ASSERT_TRUE(WaitUntil([&] { return ShareAnswer() != TMountAnswer::Folder; }));
  EXPECT_LT(duration<double>(steady_clock::now() - Stopped).count(), ProcessorBoundSeconds(1.5));
  const TThreadStretch Listing;
  std::vector<String> Silent;
  EXPECT_EQ(SortedNames(ListAnsweringDirectory(Temp.Path(), nullptr, &Silent)), std::vector<String> { "source" });
  EXPECT_EQ(Silent, std::vector<String> { "share" });
  EXPECT_LT(Listing.Slept(), ProcessorBoundSeconds(0.1)) << "the listing waited";
}

// Links that reach a share that does not answer only through further links, or through a link on their
// way, are followed to their end before anything is asked of them: each is left out at once as the share
// is, cannot be entered and is no file or folder, while links that lead to folders that answer (a loop of
// links too, which the system gives up on) are listed as ever.
TEST(AnsweringFoldersTest, EveryLinkOnTheWayOntoAShareThatDoesNotAnswerIsFollowed) {
  TScratchFolder Temp;
  TStalledShare Share(Temp / "source", Temp / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  WriteFile(Temp / "source/inside.avi", "x");
  ASSERT_EQ(mkdir((Temp / "links").c_str(), 0755), 0);
  const std::vector<std::pair<String, String>> Silent {
    { "nas", Share.Folder() },
    { "chain", "nas" },
    { "longer", Temp / "links/chain" },
    { "through", "chain/inside.avi" },
    { "up", "../links/./longer" },
  };
  const std::vector<std::pair<String, String>> Answering {
    { "local", "../source" },
    { "localchain", "local" },
    { "loop", "loop" },
  };
  for (const auto& Links : { Silent, Answering })
    for (const auto& [Name, Target] : Links)
      ASSERT_EQ(symlink(Target.c_str(), (Temp / ("links/" + Name)).c_str()), 0) << Name;
  Share.WaitUntilForgotten();

  const TThreadStretch Listing;
  int Error = -1;
  EXPECT_EQ(SortedNames(ListAnsweringDirectory(Temp / "links", &Error)),
            (std::vector<String> { "local", "localchain", "loop" }));
  EXPECT_EQ(Error, 0);
  for (const auto& [Name, Target] : Silent) {
    SCOPED_TRACE(Name);
    const String Link = Temp / ("links/" + Name);
    EXPECT_TRUE(ListAnsweringDirectory(Link, &Error).empty());
    EXPECT_EQ(Error, FolderDoesNotAnswer);
    EXPECT_FALSE(AnsweringDirectoryExists(Link));
    EXPECT_FALSE(AnsweringFileExists(Link));
    EXPECT_THROW(CheckAnsweringFolderEnterable(Link), EInOutError);
  }
  // Under the sanitizer a probe's thread is slower to start, and the caller waits for that too.
  EXPECT_LT(Listing.Slept(), ProcessorBoundSeconds(0.1)) << "a look waited";
  EXPECT_TRUE(AnsweringDirectoryExists(Temp / "links/localchain"));
  EXPECT_TRUE(AnsweringFileExists(Temp / "links/localchain/inside.avi"));
  EXPECT_FALSE(Share.Rescued()) << "a call waited for the share";

  Share.End();
  EXPECT_TRUE(WaitUntil([&] { return SortedNames(ListAnsweringDirectory(Temp / "links")).size() == 8; }));
  EXPECT_TRUE(AnsweringFileExists(Temp / "links/through"));
}

TEST(AnsweringFoldersTest, AFolderThatCannotBeEnteredIsToldAsItIs) {
  TScratchFolder Temp;
  WriteFile(Temp / "clip.avi", "x");
  for (const String& Folder : { Temp / "missing", Temp / "clip.avi", String() }) {
    SCOPED_TRACE(Folder);
    int Error = 0;
    EXPECT_TRUE(ListAnsweringDirectory(Folder, &Error).empty());
    EXPECT_NE(Error, 0);
    EXPECT_NE(Error, FolderDoesNotAnswer);
    EXPECT_FALSE(AnsweringDirectoryExists(Folder));
    EXPECT_FALSE(DirectoryCanBeShown(Folder));
    EXPECT_THROW(CheckAnsweringFolderEnterable(Folder), EInOutError);
  }
  MkAnsweringDir(Temp / "made");
  EXPECT_TRUE(AnsweringDirectoryExists(Temp / "made"));
  EXPECT_THROW(MkAnsweringDir(Temp / "made"), EInOutError) << "it is there already";
}

}  // namespace
