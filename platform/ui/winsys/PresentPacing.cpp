#include "platform/ui/winsys/PresentPacing.h"

void PresentPacing::PicturePainted(Int64 Now) {
  FPictureGap = Now - FPictureAt;
  FPictureAt = Now;
  FPictureDue = true;
}

std::optional<Int64> PresentPacing::HeldUntil() const {
  if (FPictureDue || FPictureGap <= 0 || FPictureGap > MaxPictureGap)
    return std::nullopt;
  return FPictureAt + FPictureGap * 2;
}
