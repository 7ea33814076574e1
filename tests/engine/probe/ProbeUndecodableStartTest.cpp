// A file whose first seconds of pictures cannot be decoded, longer than opening a file reads to learn its
// streams, is described by the pictures that follow: their size and pixel format, whatever the container
// tells of them.
#include <gtest/gtest.h>

#include "engine/probe/AVProbe.h"
#include "tests/engine/GarbledPictures.h"
#include "tests/engine/TaskTesting.h"

namespace {

class ProbeUndecodableStartTest : public TTaskTest {
protected:
  TAVProbe Probe { nullptr };
};

}  // namespace

TEST_F(ProbeUndecodableStartTest, TheProbeTellsTheSizeOfThePicturesThatDecode) {
  for (const TClipRecipe& Clip : DamagedStartClips) {
    SCOPED_TRACE(Clip.Name);
    const String Source = Folder.Path(String("clip ") + Clip.Name);
    WriteClipOf(Source, Clip.Format, Clip.Video, Clip.Audio, 10);
    const String Input = GarbledPictures(Source, Folder, String("bad start ") + Clip.Name, 6);
    ASSERT_TRUE(Probe.LoadFile(Input)) << Probe.LastErrMsg();
    const TVideoStreamInfo Video = Probe.FirstVideoStreamInfo();
    EXPECT_EQ(Video.Width, Fixture::Width);
    EXPECT_EQ(Video.Height, Fixture::Height);
    EXPECT_EQ(Video.PixFmt, AV_PIX_FMT_YUV420P);
  }
}
