#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "app/catalogue/OutputNaming.h"
#include "platform/base/FileUtils.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class OutputNamingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = Scratch.Path();
    Naming.Folder = Folder;
    Naming.HeldByJob = [this](const String& Name) { return Held.contains(Name); };
  }

  void Touch(const String& Name) const { std::ofstream(Folder + "/" + Name) << "x"; }
  String Named(const String& Input) const {
    return AutoRenameOutputFile(OutputFileName(Naming.Folder, Input, ".wmv"), Naming);
  }

  TScratchFolder Scratch;
  String Folder;
  TOutputNaming Naming;
  std::set<String> Held;
};

TEST_F(OutputNamingTest, TheInputsNameWithTheFormatsExtension) {
  EXPECT_EQ(Named("/src/trip.day.mkv"), Folder + "/trip.day.wmv");
  EXPECT_EQ(Named("/src/trip"), Folder + "/trip.wmv");
  EXPECT_EQ(Named("/src/a.b.c.avi"), Folder + "/a.b.c.wmv");
  EXPECT_EQ(Named("/src.d/noext"), Folder + "/noext.wmv") << "a dot in the folder is no extension";
  EXPECT_EQ(OutputFileName("/", "/src/trip.day.mkv", ".wmv"), "//trip.day.wmv")
    << "one separator is added whatever the folder ends with";
}

TEST_F(OutputNamingTest, AnExistingFileGivesWayToTheFirstFreeNumber) {
  Touch("trip.day.wmv");
  EXPECT_EQ(Named("/src/trip.day.mkv"), Folder + "/trip.day_1.wmv");
  Touch("trip.day_1.wmv");
  Touch("trip.day_2.wmv");
  EXPECT_EQ(Named("/src/trip.day.mkv"), Folder + "/trip.day_3.wmv");
  Naming.Overwrite = true;
  EXPECT_EQ(Named("/src/trip.day.mkv"), Folder + "/trip.day.wmv");
}

TEST_F(OutputNamingTest, NumberedNamesAreTriedOnlyWhenTheNameIsTaken) {
  Touch("trip_1.wmv");
  Touch("trip.wmv.Ab12Cd.unfinished");  // what a run that crashed left behind
  EXPECT_EQ(Named("/src/trip.mkv"), Folder + "/trip.wmv");
}

TEST_F(OutputNamingTest, AFolderOfThatNameIsNoFile) {
  ASSERT_TRUE(fs::create_directory(Folder + "/trip.day.wmv"));
  EXPECT_EQ(Named("/src/trip.day.mkv"), Folder + "/trip.day.wmv");
}

// A link is never written through nor replaced, so its name is taken, whatever it points at and whatever
// the overwrite setting.
TEST_F(OutputNamingTest, ALinkDanglingOrNotIsTakenWhateverTheOverwriteSetting) {
  Touch("target.txt");
  fs::create_symlink(Folder + "/target.txt", Folder + "/-rf.wmv");
  fs::create_symlink(Folder + "/nowhere", Folder + "/-rf_1.wmv");
  fs::create_symlink(Folder, Folder + "/-rf_2.wmv");
  for (bool Overwrite : { false, true }) {
    Naming.Overwrite = Overwrite;
    EXPECT_EQ(Named("/src/-rf.mkv"), Folder + "/-rf_3.wmv") << Overwrite;
  }
}

TEST_F(OutputNamingTest, ANameAJobAlreadyWritesIsTakenWhateverTheOverwriteSetting) {
  Held = { "trip.day.wmv" };
  EXPECT_EQ(Named("/a/trip.day.mkv"), Folder + "/trip.day_1.wmv");
  Naming.Overwrite = true;
  EXPECT_EQ(Named("/b/trip.day.mkv"), Folder + "/trip.day_1.wmv");
  Held.insert("trip.day_1.wmv");
  Touch("trip.day_2.wmv");
  EXPECT_EQ(Named("/b/trip.day.mkv"), Folder + "/trip.day_2.wmv") << "overwriting concerns files on disk";
  Naming.Overwrite = false;
  EXPECT_EQ(Named("/b/trip.day.mkv"), Folder + "/trip.day_3.wmv");
}

// A job's own output of an earlier batch may be written over; any other file gives way to a number.
TEST_F(OutputNamingTest, AReplaceableFileKeepsItsNameAndOnlyThatOne) {
  Touch("trip.wmv");
  Touch("trip_1.wmv");
  Naming.Replaceable = [this](const String& FileName) { return FileName == Folder + "/trip_1.wmv"; };
  EXPECT_EQ(Named("/src/trip.mkv"), Folder + "/trip_1.wmv");
  Held = { "trip_1.wmv" };
  EXPECT_EQ(Named("/src/trip.mkv"), Folder + "/trip_2.wmv") << "a name a job holds stays taken";
}

// The names the file system cannot take are told apart from the engine's later, vaguer failures.
TEST_F(OutputNamingTest, ANameTooLongOrAFolderThatIsAFileIsUnusable) {
  const long Longest = pathconf(Folder.c_str(), _PC_NAME_MAX);
  ASSERT_GT(Longest, 4);
  const String Fits(size_t(Longest) - 4, 'x');
  EXPECT_EQ(WhyOutputNameUnusable(Folder + "/" + Fits + ".wmv"), "");
  EXPECT_EQ(WhyOutputNameUnusable(Folder + "/" + Fits + "x.wmv"),
            "the output name is " + std::to_string(Longest + 1) + " bytes long, more than the " +
              std::to_string(Longest) + " its folder's file system allows");
  Touch("a.mp4");
  EXPECT_EQ(WhyOutputNameUnusable(Folder + "/a.mp4/x.wmv"), Folder + "/a.mp4: not a folder");
  EXPECT_EQ(WhyOutputNameUnusable(Folder + "/missing/x.wmv"), "") << "the engine names a missing folder";
}

TEST_F(OutputNamingTest, AnEmptyNameLeavesTheFolderAlone) {
  EXPECT_EQ(AutoRenameOutputFile("", Naming), Folder + "/");
}

}  // namespace

// A folder that refuses characters (a memory card) gets the name with each of them as "_", which is then
// free or numbered like any other.
TEST_F(OutputNamingTest, ANameTheFolderRefusesIsWrittenAsOneItTakes) {
  Naming.Names.RefusedCharacters = ":?";
  Naming.Names.RefusesMalformedUtf8 = true;
  EXPECT_EQ(Named("/src/why? 10:30.mkv"), Folder + "/why_ 10_30.wmv");
  EXPECT_EQ(Named("/src/bad\xFF.mkv"), Folder + "/bad_.wmv");
  Touch("why_ 10_30.wmv");
  EXPECT_EQ(Named("/src/why? 10:30.mkv"), Folder + "/why_ 10_30_1.wmv");
  Naming.Names = {};
  EXPECT_EQ(Named("/src/why? 10:30.mkv"), Folder + "/why? 10:30.wmv");
}

// A name as long as the folder takes that is taken gives way to a numbered name cut to fit, never inside a
// character, as the publishing cuts it: the add takes the name the result will have instead of refusing it.
TEST_F(OutputNamingTest, ATakenNameAsLongAsTheFolderTakesGivesWayToANumberedNameCutToFit) {
  const size_t Longest = size_t(pathconf(Folder.c_str(), _PC_NAME_MAX));
  const size_t StemLength = Longest - 4;  // with ".wmv", the longest name
  const String Ascii(StemLength, 'x');
  // Three-byte characters to the end: the cut falls before the one it would split.
  String Wide(StemLength % 3 + 3, 'z');
  while (Wide.size() < StemLength) Wide += "视";
  struct TCase {
    String Stem;
    String Numbered;  // the stem kept before "_1.wmv"
  };
  const TCase Cases[] = {
    { Ascii, Ascii.substr(0, StemLength - 2) },
    { Wide, Wide.substr(0, StemLength - 3) },
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Stem);
    ASSERT_EQ(Case.Stem.size(), StemLength);
    Touch(Case.Stem + ".wmv");
    const String First = Named("/src/" + Case.Stem + ".mkv");
    EXPECT_EQ(First, Folder + "/" + Case.Numbered + "_1.wmv");
    EXPECT_EQ(WhyOutputNameUnusable(First), "");
    Touch(ExtractFileName(First));
    EXPECT_EQ(Named("/src/" + Case.Stem + ".mkv"), Folder + "/" + Case.Numbered + "_2.wmv");
  }
}
