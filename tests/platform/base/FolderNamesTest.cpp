#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <future>
#include <thread>

#include "platform/base/FileCalls.h"
#include "platform/base/FolderNames.h"
#include "platform/base/MainThread.h"
#include "platform/base/ScopeGuard.h"
#include "tests/Patience.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/CardVolume.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

namespace fs = std::filesystem;

/// The rules of a memory card: no case, and the FAT family's refused characters.
TFolderNames CardRules() { return { true, "\"*:<>?\\|", true, true }; }

/// The entries of Folder.
size_t EntryCount(const String& Folder) {
  return size_t(std::distance(fs::directory_iterator(Folder), fs::directory_iterator()));
}

}  // namespace

TEST(FolderNamesTest, NamesAreOneFileExactlyWhenTheFolderComparesThemSo) {
  struct TCase {
    const char* Name1;
    const char* Name2;
    bool SameWithoutCase;
  };
  const TCase Cases[] = {
    { "Clip.mp4", "clip.MP4", true },
    { "Été.wmv", "éTÉ.wmv", true },           // Latin-1
    { "ΣΑΣ Жук.avi", "σασ жук.avi", true },  // Greek, Cyrillic
    { "中文.wmv", "中文.wmv", true },
    // Beyond them, as the cards' up-case tables fold: Latin Extended, final sigma, the Kelvin sign,
    // Armenian, Cherokee, Deseret.
    { "Ā Ǆ.mp4", "ā ǆ.mp4", true },
    { "ΟΔΟΣ.mp4", "οδος.mp4", true },
    { "\u212A.mp4", "k.mp4", true },
    { "Բ Ꭰ 𐐀.mp4", "բ ꭰ 𐐨.mp4", true },
    { "ß.mp4", "ss.mp4", false },  // simple folding: one letter for one
    { "clip.mp4", "clip_1.mp4", false },
    // Bytes that are no UTF-8 stay themselves: two of them are not one character.
    { "a\xFE.mp4", "a\xFF.mp4", false },
    { "A\xFF.mp4", "a\xFF.mp4", true },
    { "a\xFF.mp4", "a\xEF\xBF\xBD.mp4", false },
  };
  const TFolderNames Exact {};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(String(Case.Name1) + " / " + Case.Name2);
    EXPECT_EQ(CardRules().Same(Case.Name1, Case.Name2), Case.SameWithoutCase);
    EXPECT_EQ(Exact.Same(Case.Name1, Case.Name2), String(Case.Name1) == Case.Name2);
  }
}

TEST(FolderNamesTest, RefusedCharactersAndBytesBecomeUnderscores) {
  struct TCase {
    const char* Name;
    const char* OnCard;
  };
  const TCase Cases[] = {
    { "a:b?c\"d*e<f>g|h\\i.wmv", "a_b_c_d_e_f_g_h_i.wmv" },
    { "tab\there.wmv", "tab_here.wmv" },
    { "bad\xFF\xFE byte.wmv", "bad__ byte.wmv" },
    { "中文 名称.wmv", "中文 名称.wmv" },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(CardRules().Accepted(Case.Name), Case.OnCard);
    EXPECT_EQ(TFolderNames().Accepted(Case.Name), Case.Name);
  }
  TFolderNames OnlyColon;
  OnlyColon.RefusedCharacters = ":";
  EXPECT_EQ(OnlyColon.Accepted("a:b?\xFF.wmv"), "a_b?\xFF.wmv");
}

TEST(FolderNamesTest, AnOrdinaryFolderComparesBytesTakesAllAndIsLeftAsItWas) {
  const TScratchFolder Scratch;
  const String Folder = Scratch.Path();
  const TFolderNames Names = TFolderNames::Of(Folder);
  EXPECT_FALSE(Names.CaseInsensitive);
  EXPECT_EQ(Names.RefusedCharacters, "");
  EXPECT_FALSE(Names.RefusesControlCharacters);
  EXPECT_FALSE(Names.RefusesMalformedUtf8);
  EXPECT_EQ(EntryCount(Folder), 0u);
  // A folder that is not there takes nothing and tells nothing: the rules that change no name.
  fs::remove(Folder);
  EXPECT_FALSE(TFolderNames::Of(Folder).CaseInsensitive);
  EXPECT_EQ(TFolderNames::Of(Folder).Accepted("a:b"), "a:b");
}

TEST(FolderNamesTest, AMemoryCardIsFoundWithoutCaseAndRefusingWhatItRefuses) {
  const TScratchFolder Scratch;
  TCardVolume Card(Scratch.Path("card"));
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  const TFolderNames Names = TFolderNames::Of(Card.Folder());
  EXPECT_TRUE(Names.CaseInsensitive);
  EXPECT_EQ(Names.RefusedCharacters, "\"*:<>?\\|");
  EXPECT_TRUE(Names.RefusesControlCharacters);
  EXPECT_TRUE(Names.RefusesMalformedUtf8);
  EXPECT_EQ(EntryCount(Card.Folder()), 0u);
  // What the rules accept the card takes.
  const String Accepted = Card.Folder() + "/" + Names.Accepted("Été: \"bad\xFF?\".wmv");
  EXPECT_TRUE(std::ofstream(Accepted).good()) << Accepted;
  EXPECT_TRUE(fs::exists(Card.Folder() + "/" + "éTÉ_ _bad___.WMV"));
}

// On an ordinary folder the inode decides whether two spellings name one folder: a link or a path through
// ".." is the same folder, a spelling in another case is another.
TEST(FolderNamesTest, AnOrdinaryFolderIsTheSameUnderItsLinksAndPathsOnly) {
  const TScratchFolder Scratch;
  const String Folder = Scratch.Path();
  fs::create_directories(Folder + "/cam");
  fs::create_directories(Folder + "/CAM");
  fs::create_directory_symlink(Folder + "/cam", Folder + "/link");
  const TFolderNames Names = TFolderNames::Of(Folder + "/cam");
  EXPECT_TRUE(Names.SameFolder(Folder + "/cam", Folder + "/link"));
  EXPECT_TRUE(Names.SameFolder(Folder + "/cam", Folder + "/CAM/../cam/"));
  EXPECT_FALSE(Names.SameFolder(Folder + "/cam", Folder + "/CAM"));
}

// On a card each spelling of a folder has an inode number of its own: its path under the card's rules
// decides.
TEST(FolderNamesTest, OnACardAFolderIsTheSameUnderEverySpellingInAnotherCase) {
  String Skipped;
  for (const TCardFormat Format : { TCardFormat::ExFat, TCardFormat::Fat32 }) {
    const TScratchFolder Scratch;
    TCardVolume Card(Scratch.Path("card"), Format);
    if (!Card.Mounted()) {
      Skipped += Card.Refusal() + "; ";
      continue;
    }
    SCOPED_TRACE(Format == TCardFormat::ExFat ? "exFAT" : "FAT32");
    fs::create_directories(Card.Folder() + "/cam/Sub");
    fs::create_directories(Card.Folder() + "/other");
    const TFolderNames Names = TFolderNames::Of(Card.Folder() + "/CAM");
    EXPECT_TRUE(Names.CaseInsensitive);
    EXPECT_TRUE(Names.SameFolder(Card.Folder() + "/CAM", Card.Folder() + "/cam"));
    EXPECT_TRUE(Names.SameFolder(Card.Folder() + "/Cam/sUB", Card.Folder() + "/cAM/Sub"));
    EXPECT_FALSE(Names.SameFolder(Card.Folder() + "/CAM", Card.Folder() + "/other"));
    EXPECT_FALSE(Names.SameFolder(Card.Folder() + "/CAM", Card.Folder()));
  }
  if (!Skipped.empty()) GTEST_SKIP() << Skipped;
}

// A share that stops during its first look holds that look alone, which names the share as what it waits
// on: another folder's rules are found meanwhile.
TEST(FolderNamesTest, AShareStoppedDuringItsFirstLookHoldsNoOtherFolder) {
  TScratchFolder Dir;
  TSharedFolder Share(Dir / "source", Dir / "share");
  if (!Share.Mounted()) GTEST_SKIP() << Share.Refusal();
  const String Local = Dir / "local";
  fs::create_directory(Local);
  // The share's folder attributes are kept a while: the look gets past them into the probe's files.
  struct stat Kept {};
  ASSERT_EQ(stat(Share.Folder().c_str(), &Kept), 0);
  Share.Stall();
  std::atomic<Cardinal> Looker { 0 };
  std::future<TFolderNames> LocalRules;
  std::thread Look([&] {
    Looker = GetCurrentThreadId();
    TFolderNames::Of(Share.Folder());
  });
  // Whatever fails, the share answers at the end and the look ends with it.
  const ScopeGuard Release([&] {
    Share.GoOn();
    Look.join();
  });
  const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  std::optional<TFileWait> Held;
  while (!(Held = Looker ? FileWaitOf(Looker) : std::nullopt) && std::chrono::steady_clock::now() < Until)
    std::this_thread::yield();
  ASSERT_TRUE(Held) << "the look never waited on the share";
  EXPECT_EQ(Held->Path, Share.Folder());

  LocalRules = std::async(std::launch::async, [&] { return TFolderNames::Of(Local); });
  EXPECT_EQ(LocalRules.wait_for(std::chrono::milliseconds(PatienceMs)), std::future_status::ready)
    << "the local folder waited for the share";
  EXPECT_TRUE(FileWaitOf(Looker)) << "the share answered meanwhile: the test proved nothing";
}
