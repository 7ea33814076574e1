#pragma once
// The pace at which a window showing a moving picture is presented: while its pictures keep coming (at most
// MaxPictureGap apart), the window's other changes (a time, a slider) wait for its next picture and go out
// with it, one present per picture; once the next picture is a whole gap late they go out alone.
#include <optional>

#include "platform/base/Types.h"

/// The present pacing of one top-level window that shows pictures; see the file comment. Times are
/// CurrentClock() milliseconds.
class PresentPacing {
public:
  /// Pictures further apart than this are no moving picture: the window's changes go out at once.
  static constexpr Int64 MaxPictureGap = 100;

  /// A picture was painted into the window at Now.
  void PicturePainted(Int64 Now);
  /// The window's changes went out, its picture with them.
  void Presented() { FPictureDue = false; }
  /// Until when the window's changes wait for its next picture: none while a picture is due or no moving
  /// picture shows.
  std::optional<Int64> HeldUntil() const;

private:
  std::optional<Int64> FPictureAt;  // when the last picture was painted
  Int64 FPictureGap { 0 };          // how long after the one before it
  bool FPictureDue { false };       // a picture was painted since the window last went out
};
