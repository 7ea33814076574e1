#pragma once
// Which colour matrix and range a picture's YUV values are in, as a player reads them: the picture's own
// tags where it has them, else BT.601 for pictures below 720 lines and BT.709 from 720 lines on. A
// conversion that changes a picture between those sizes must convert its values too, or every colour
// shifts on screen.
extern "C" {
#include <libavutil/pixfmt.h>
}

#include "platform/base/Types.h"

struct SwsContext;

/// The matrix and range of a picture's values.
struct TPictureColours {
  // BT470BG (BT.601), BT709, FCC, SMPTE240M or BT2020_NCL; RGB for pictures of RGB or palette values
  AVColorSpace Matrix { AVCOL_SPC_RGB };
  bool FullRange { false };
  friend bool operator==(const TPictureColours&, const TPictureColours&) = default;
};

/// The matrix a player assumes for an untagged picture AHeight lines high.
AVColorSpace MatrixForHeight(int AHeight);
/// How a player reads a picture of AFormat, AHeight lines high, tagged AMatrix and ARange: an unspecified
/// matrix follows the size rule, an unspecified range is full for the JPEG formats and limited otherwise;
/// the default record for a format without luma and chroma.
TPictureColours ReadColours(AVPixelFormat AFormat, int AHeight, AVColorSpace AMatrix, AVColorRange ARange);
/// The range tag that says AColours' range, for an encoder or a stream.
AVColorRange RangeTag(const TPictureColours& AColours);
/// The scaler flags AFlags for a conversion of values read as AFrom into values read as ATo: where the
/// matrix or the range changes, the values pass through RGB, and the scaler's fast rounding at each step
/// shifts the colours by several levels; it rounds accurately then.
int ScalerFlags(int AFlags, const TPictureColours& AFrom, const TPictureColours& ATo);
/// Makes AScaler convert values read as AFrom into values read as ATo; false when the scaler refuses.
bool SetScalerColours(SwsContext* AScaler, const TPictureColours& AFrom, const TPictureColours& ATo);
/// The options of the "scale" filter that convert values read as AFrom into values read as ATo.
String ScaleFilterColours(const TPictureColours& AFrom, const TPictureColours& ATo);
