#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/snapshots/SnapshotNames.h"
#include "app/snapshots/SnapshotWriter.h"
#include "platform/gdi/TBitmap.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/base/CardVolume.h"

namespace {

namespace fs = std::filesystem;

TEST(SnapshotNamesTest, TheBaseNameIsTheFileNameWithoutItsLastExtension) {
  const struct {
    String FileName;
    String Base;
  } Cases[] = {
    { "/videos/movie.avi", "movie" },
    { "/videos/a.b.mp4", "a.b" },
    { "/videos/noext", "noext" },
    { "/videos/测试 视频.a.b.mkv", "测试 视频.a.b" },
    { "/vid.eos/clip", "clip" },
    { "/videos/a:b.mkv", "a:b" },
  };
  for (const auto& Case : Cases) EXPECT_EQ(SnapshotBaseName(Case.FileName), Case.Base) << Case.FileName;
}

class SnapshotNumberingTest : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = Scratch.Path();
    Picture.SetPixelFormat(pf24bit);
    Picture.SetSize(4, 4);
  }

  void Put(const String& Name) const { std::ofstream(Folder + "/" + Name) << "x"; }
  /// Takes a snapshot of the movie as the snapshot button does; the name it was saved under.
  String Snap(const String& Extension) {
    return SaveSnapshot(Picture, Extension == ".bmp" ? snBMP : snPNG, SnapshotFileName(Folder, "movie", Extension),
                        ::SnapshotNumbering());
  }

  TScratchFolder Scratch;
  String Folder;
  TBitmap Picture;
};

TEST_F(SnapshotNumberingTest, TheFirstFreeNumberIsTakenPerExtension) {
  EXPECT_EQ(Snap(".png"), Folder + "/movie_1.png");
  Put("movie_2.png");
  EXPECT_EQ(Snap(".png"), Folder + "/movie_3.png");
  EXPECT_EQ(Snap(".bmp"), Folder + "/movie_1.bmp") << "another extension counts on its own";
  fs::remove(Folder + "/movie_1.png");
  EXPECT_EQ(Snap(".png"), Folder + "/movie_1.png") << "a freed number is taken again";
  EXPECT_EQ(fs::file_size(Folder + "/movie_2.png"), 1u) << "a taken number's file is left alone";
}

// A name taken when the snapshot is saved, by anything, also by a link planted after any look at the
// folder, gives way to the next number: nothing is written through a link or over a file.
TEST_F(SnapshotNumberingTest, FoldersAndLinksTakeTheirNumbersSoNoLinkIsWrittenThrough) {
  fs::create_directory(Folder + "/movie_1.png");
  fs::create_symlink(Folder + "/nowhere.png", Folder + "/movie_2.png");
  Put("target.png");
  fs::create_symlink(Folder + "/target.png", Folder + "/movie_3.png");
  EXPECT_EQ(Snap(".png"), Folder + "/movie_4.png");
  EXPECT_FALSE(fs::exists(Folder + "/nowhere.png"));
  EXPECT_EQ(fs::file_size(Folder + "/target.png"), 1u);
}

// A card refuses characters other folders take in a name: the snapshot's name has them replaced, and the
// picture is saved.
TEST(SnapshotCardNamesTest, CharactersTheFolderRefusesAreReplaced) {
  const TScratchFolder Scratch;
  TCardVolume Card(Scratch.Path("card"), TCardFormat::Fat32);
  if (!Card.Mounted()) GTEST_SKIP() << Card.Refusal();
  TBitmap Picture;
  Picture.SetPixelFormat(pf24bit);
  Picture.SetSize(4, 4);
  EXPECT_EQ(SaveSnapshot(Picture, snBMP, SnapshotFileName(Card.Folder(), "what?", ".bmp"), SnapshotNumbering()),
            Card.Folder() + "/what__1.bmp");
  EXPECT_TRUE(fs::is_regular_file(Card.Folder() + "/what__1.bmp"));
}

}  // namespace
