// Files that name other files (a playlist, a clip list) posing as clips: the add refuses them as not media
// files and names them in its box, so nothing they name reaches a conversion.
#include "tests/app/forms/JobListFixture.h"
#include "tests/engine/FilesNamingFiles.h"

namespace {

using testing::ElementsAre;

TEST_F(JobListTest, APlaylistOrAClipListIsRefusedAtTheAddAsNotAMediaFile) {
  Start();
  const String Folder = Media().Folder + "/sent";
  const String Secret = CopyOfClip(Folder, "secret.mkv");
  const String Clip = CopyOfClip(Folder, "clip.mkv");
  const String Playlist = Folder + "/holiday.avi";
  WritePlaylist(Playlist, Secret);
  const String List = Folder + "/list.mp4";
  WriteConcatList(List, "secret.mkv");
  std::vector<String> Shown;
  Answer("TskMessageForm", [&](TCustomForm* Box) {
    Shown.push_back(Box->Caption() + ": " + MessageText(Box));
    Press(Box, "OK");
  });
  const String NotMedia = ": Not a media file: a playlist or list that names other files";

  AddFile(Playlist);
  EXPECT_THAT(Shown, ElementsAre("提示: " + Playlist + NotMedia));
  EXPECT_EQ(RowCount(), 0);

  Shown.clear();
  AddFiles(Folder, { "clip.mkv", "holiday.avi", "list.mp4" });
  ASSERT_EQ(Shown.size(), 1u) << "one box for the command";
  EXPECT_THAT(Shown[0], testing::HasSubstr(Playlist + NotMedia));
  EXPECT_THAT(Shown[0], testing::HasSubstr(List + NotMedia));
  EXPECT_THAT(Inputs(), ElementsAre(Clip));
  EXPECT_EQ(Engine.TasksCount(), 1);
}

}  // namespace
