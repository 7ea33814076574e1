#include "platform/ui/winsys/PresentPacing.h"

void PresentPacing::PicturePainted(Int64 Now) {
  // The first picture has no gap: a clock that starts near zero would make one up.
  FPictureGap = FPictureAt ? Now - *FPictureAt : 0;
  FPictureAt = Now;
  FPictureDue = true;
}

std::optional<Int64> PresentPacing::HeldUntil() const {
  if (FPictureDue || FPictureGap <= 0 || FPictureGap > MaxPictureGap)
    return std::nullopt;
  return *FPictureAt + FPictureGap * 2;
}
