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

// One share mounted twice (a network folder reached by two mounts): an input added through one mount is
// the file an output through the other would replace, though each mount shows its own device number.
TEST_F(BatchOutputsTest, AnInputReachedThroughAnotherMountOfItsShareIsNeverReplaced) {
  const TSharedFolder One(Root + "/share", Root + "/one");
  if (!One.Mounted()) GTEST_SKIP() << One.Refusal();
  const TSharedFolder Two(Root + "/share", Root + "/two");
  if (!Two.Mounted()) GTEST_SKIP() << Two.Refusal();
  std::ofstream(Root + "/share/film.wmv") << "source";
  const String Input = One.Folder() + "/film.wmv";
  for (const bool Caseless : { true, false }) {
    SCOPED_TRACE(Caseless ? "without case" : "with case");
    const TFolderNames Names = Caseless ? WithoutCase() : TFolderNames();
    EXPECT_EQ(TBatchOutputs(Two.Folder(), Names, { Input }).Claim(Two.Folder() + "/film.wmv"),
              "the output " + Two.Folder() + "/film.wmv would replace the input " + Input);
    EXPECT_EQ(TBatchOutputs(Two.Folder(), Names, { Input }).Claim(Two.Folder() + "/FILM.wmv"),
              Caseless ? "the output " + Two.Folder() + "/FILM.wmv would replace the input " + Input : "");
  }
}
