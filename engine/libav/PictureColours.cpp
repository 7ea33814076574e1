#include "engine/libav/PictureColours.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/SwScaleStubs.h"
#include "platform/base/SysUtils.h"

namespace {

/// Whether the values of AFormat are luma and chroma, the only ones a matrix and a range apply to.
bool IsYUV(AVPixelFormat AFormat) {
  const AVPixFmtDescriptor* Desc = LibAVUtil.av_pix_fmt_desc_get(AFormat);
  return Desc && !(Desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_PAL)) && Desc->nb_components >= 3;
}

/// Whether AFormat is one of the formats whose values are full range by name.
bool IsJPEGFormat(AVPixelFormat AFormat) {
  switch (AFormat) {
    case AV_PIX_FMT_YUVJ420P:
    case AV_PIX_FMT_YUVJ422P:
    case AV_PIX_FMT_YUVJ444P:
    case AV_PIX_FMT_YUVJ440P:
    case AV_PIX_FMT_YUVJ411P: return true;
    default: return false;
  }
}

/// The matrix of a tag, one of the five the scaler knows; AVCOL_SPC_UNSPECIFIED for a tag that says none.
AVColorSpace KnownMatrix(AVColorSpace ATag) {
  switch (ATag) {
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M: return AVCOL_SPC_BT470BG;
    case AVCOL_SPC_BT709: return AVCOL_SPC_BT709;
    case AVCOL_SPC_FCC: return AVCOL_SPC_FCC;
    case AVCOL_SPC_SMPTE240M: return AVCOL_SPC_SMPTE240M;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL: return AVCOL_SPC_BT2020_NCL;
    default: return AVCOL_SPC_UNSPECIFIED;
  }
}

/// The "scale" filter's name of a matrix.
const char* ScaleFilterMatrix(AVColorSpace AMatrix) {
  switch (AMatrix) {
    case AVCOL_SPC_BT709: return "bt709";
    case AVCOL_SPC_FCC: return "fcc";
    case AVCOL_SPC_SMPTE240M: return "smpte240m";
    case AVCOL_SPC_BT2020_NCL: return "bt2020";
    default: return "bt601";
  }
}

}  // namespace

AVColorSpace MatrixForHeight(int AHeight) { return AHeight >= 720 ? AVCOL_SPC_BT709 : AVCOL_SPC_BT470BG; }

TPictureColours ReadColours(AVPixelFormat AFormat, int AHeight, AVColorSpace AMatrix, AVColorRange ARange) {
  if (!IsYUV(AFormat)) return {};
  const AVColorSpace Tagged = KnownMatrix(AMatrix);
  const bool FullRange = ARange == AVCOL_RANGE_JPEG || (ARange != AVCOL_RANGE_MPEG && IsJPEGFormat(AFormat));
  return { Tagged == AVCOL_SPC_UNSPECIFIED ? MatrixForHeight(AHeight) : Tagged, FullRange };
}

AVColorRange RangeTag(const TPictureColours& AColours) { return AColours.FullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG; }

int ScalerFlags(int AFlags, const TPictureColours& AFrom, const TPictureColours& ATo) {
  return AFrom == ATo ? AFlags : AFlags | SWS_ACCURATE_RND;
}

bool SetScalerColours(SwsContext* AScaler, const TPictureColours& AFrom, const TPictureColours& ATo) {
  return LibSwScale.sws_setColorspaceDetails(AScaler, LibSwScale.sws_getCoefficients(AFrom.Matrix), AFrom.FullRange,
                                             LibSwScale.sws_getCoefficients(ATo.Matrix), ATo.FullRange, 0, 1 << 16, 1 << 16) >= 0;
}

String ScaleFilterColours(const TPictureColours& AFrom, const TPictureColours& ATo) {
  return Format("in_color_matrix=%s:out_color_matrix=%s:in_range=%s:out_range=%s", ScaleFilterMatrix(AFrom.Matrix),
                ScaleFilterMatrix(ATo.Matrix), AFrom.FullRange ? "full" : "limited", ATo.FullRange ? "full" : "limited");
}
