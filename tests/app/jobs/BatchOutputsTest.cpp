#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/jobs/BatchOutputs.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/SharedFolder.h"

namespace {

namespace fs = std::filesystem;

/// A memory card's rules, forced onto an ordinary folder: names compared without case.
TFolderNames WithoutCase() {
  TFolderNames Names;
  Names.CaseInsensitive = true;
  return Names;
}

class BatchOutputsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Root = Scratch.Path();
    fs::create_directory(Out());
    fs::create_directory(Root + "/elsewhere");
    for (const String& Input : Inputs()) std::ofstream(Input) << "source";
    fs::create_hard_link(Out() + "/CLIP.WMV", Out() + "/second name.wmv");
  }

  String Out() const { return Root + "/out"; }
  std::vector<String> Inputs() const { return { Out() + "/CLIP.WMV", Root + "/elsewhere/trip.wmv" }; }

  TScratchFolder Scratch;
  String Root;
};

}  // namespace

TEST_F(BatchOutputsTest, NoOutputReplacesAnInputUnderAnySpellingTheFolderTakesForIt) {
  struct TCase {
    const char* Name;
    bool ReplacesWithoutCase;
    bool ReplacesWithCase;
  };
  const TCase Cases[] = {
    { "CLIP.WMV", true, true },
    { "clip.wmv", true, false },
    { "second name.wmv", true, true },  // another name of an input's file
    { "trip.wmv", false, false },       // an input of that name in another folder
  };
  for (const TCase& Case : Cases)
    for (const bool Caseless : { true, false }) {
      SCOPED_TRACE(String(Case.Name) + (Caseless ? " without case" : " with case"));
      TBatchOutputs Outputs(Out(), Caseless ? WithoutCase() : TFolderNames(), Inputs());
      const String Why = Outputs.Claim(Out() + "/" + Case.Name);
      if (Caseless ? Case.ReplacesWithoutCase : Case.ReplacesWithCase)
        EXPECT_EQ(Why, "the output " + Out() + "/" + Case.Name + " would replace the input " + Inputs()[0]);
      else
        EXPECT_EQ(Why, "");
    }
}

TEST_F(BatchOutputsTest, TwoRowsNeverWriteOneFileAsTheFolderComparesNames) {
  for (const bool Caseless : { true, false }) {
    SCOPED_TRACE(Caseless ? "without case" : "with case");
    TBatchOutputs Outputs(Out(), Caseless ? WithoutCase() : TFolderNames(), {});
    EXPECT_EQ(Outputs.Claim(Out() + "/Été.wmv"), "");
    EXPECT_EQ(Outputs.Claim(Out() + "/éTÉ.wmv"), Caseless ? "another job writes " + Out() + "/éTÉ.wmv" : "");
    EXPECT_EQ(Outputs.Claim(Out() + "/Été.wmv"), "another job writes " + Out() + "/Été.wmv");
    // Letters beyond Latin-1, Greek and Cyrillic fold as a card folds them.
    EXPECT_EQ(Outputs.Claim(Out() + "/Ā.wmv"), "");
    EXPECT_EQ(Outputs.Claim(Out() + "/ā.wmv"), Caseless ? "another job writes " + Out() + "/ā.wmv" : "");
    EXPECT_EQ(Outputs.Holds("ÉTÉ.WMV"), Caseless);
    EXPECT_FALSE(Outputs.Holds("Été_1.wmv"));
  }
}

/// The batch's outputs on a share of each kind.
class BatchOutputsShareTest : public BatchOutputsTest, public ::testing::WithParamInterface<TShareKind> {};

// One share mounted twice (a network folder reached by two mounts): an input added through one mount, or
// through the folder shared, is the file an output through the other would replace, though each mount
// shows its own device number and, on a share that numbers its files itself, its own inode number.
TEST_P(BatchOutputsShareTest, AnInputReachedThroughAnotherMountOfItsShareIsNeverReplaced) {
  const TSharedFolder One(Root + "/share", Root + "/one", GetParam());
  if (!One.Mounted()) GTEST_SKIP() << One.Refusal();
  const TSharedFolder Two(Root + "/share", Root + "/two", GetParam());
  if (!Two.Mounted()) GTEST_SKIP() << Two.Refusal();
  std::ofstream(Root + "/share/film.wmv") << "source";
  // Another file of the same size and time, looked at through one mount only, which sets the numbers of the
  // two mounts apart.
  std::ofstream(Root + "/share/other.wmv") << "origin";
  fs::last_write_time(Root + "/share/other.wmv", fs::last_write_time(Root + "/share/film.wmv"));
  ASSERT_TRUE(fs::exists(One.Folder() + "/other.wmv"));
  const String Input = One.Folder() + "/film.wmv";
  for (const bool Caseless : { true, false }) {
    SCOPED_TRACE(Caseless ? "without case" : "with case");
    const TFolderNames Names = Caseless ? WithoutCase() : TFolderNames();
    EXPECT_EQ(TBatchOutputs(Two.Folder(), Names, { Input }).Claim(Two.Folder() + "/film.wmv"),
              "the output " + Two.Folder() + "/film.wmv would replace the input " + Input);
    EXPECT_EQ(TBatchOutputs(Two.Folder(), Names, { Input }).Claim(Two.Folder() + "/FILM.wmv"),
              Caseless ? "the output " + Two.Folder() + "/FILM.wmv would replace the input " + Input : "");
  }
  const String Shared = Root + "/share/film.wmv";
  EXPECT_EQ(TBatchOutputs(Two.Folder(), TFolderNames(), { Shared }).Claim(Two.Folder() + "/film.wmv"),
            "the output " + Two.Folder() + "/film.wmv would replace the input " + Shared);
  EXPECT_EQ(TBatchOutputs(Two.Folder(), TFolderNames(), { Shared }).Claim(Two.Folder() + "/other.wmv"), "");
}

INSTANTIATE_TEST_SUITE_P(Shares, BatchOutputsShareTest,
                         ::testing::Values(TShareKind::PassesNumbers, TShareKind::OwnNumbers),
                         ::testing::PrintToStringParamName());
