// A window showing a moving picture: its other changes wait for its next picture while pictures keep
// coming, at most until that picture is a whole gap late, and go out at once otherwise.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/winsys/PresentPacing.h"

namespace {

TEST(PresentPacing, ChangesWaitForTheNextPictureOnlyWhilePicturesKeepComing) {
  const struct {
    const char* Case;
    std::initializer_list<Int64> Pictures;  // when pictures were painted
    bool PresentedSince;                    // the window went out after the last one
    std::optional<Int64> HeldUntil;
  } Cases[] = {
    { "no picture yet", {}, false, std::nullopt },
    { "one picture: no pace yet", { 1000 }, true, std::nullopt },
    { "one picture early on a clock that starts at zero", { 40 }, true, std::nullopt },
    { "a picture due goes out at once", { 1000, 1040 }, false, std::nullopt },
    { "25 a second: until the next is a gap late", { 1000, 1040 }, true, 1120 },
    { "10 a second still moves", { 1000, 1100 }, true, 1300 },
    { "further apart: no moving picture", { 1000, 1101 }, true, std::nullopt },
    { "the pace follows the last gap", { 1000, 1040, 1060 }, true, 1100 },
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Case);
    PresentPacing Pacing;
    for (const Int64 At : Case.Pictures) Pacing.PicturePainted(At);
    if (Case.PresentedSince) Pacing.Presented();
    EXPECT_EQ(Pacing.HeldUntil(), Case.HeldUntil);
  }
}

}  // namespace
