// Video output of a transcoder run: frame-rate sync (dropping or repeating pictures against the input
// clock), cropping and scaling without the filter graph, and encoding each copy.
#include <cmath>

#include "engine/libav/AVUtilStubs.h"
#include "engine/libav/PictureColours.h"
#include "engine/task/FFmpeg.h"
#include "engine/libav/SwScaleStubs.h"
#include "engine/transcode/PixelAspect.h"
#include "engine/transcode/TTranscoder.h"
#include "platform/base/SysUtils.h"

namespace {

/// The description of AFormat when a part of its pictures can be addressed by moving plane pointers; else
/// nullptr.
const AVPixFmtDescriptor* AddressableFormat(int AFormat) {
  const AVPixFmtDescriptor* Desc = LibAVUtil.av_pix_fmt_desc_get(AVPixelFormat(AFormat));
  return Desc && !(Desc->flags & (AV_PIX_FMT_FLAG_BITSTREAM | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_PAL)) ? Desc : nullptr;
}

/// Moves APlanes, the planes of a picture of AFormat with ALineSizes, to the pixel at (ALeft, ATop); false
/// for pixel formats whose planes cannot be addressed that way.
bool OffsetPlanes(uint8_t* APlanes[4], const int ALineSizes[4], int AFormat, int ATop, int ALeft) {
  const AVPixFmtDescriptor* Desc = AddressableFormat(AFormat);
  if (!Desc) return false;
  for (int Plane = 0; Plane < 4 && APlanes[Plane]; ++Plane) {
    int Step = 0;
    for (int C = 0; C < Desc->nb_components; ++C)
      if (Desc->comp[C].plane == Plane) Step = std::max(Step, Desc->comp[C].step);
    const bool Chroma = (Plane == 1 || Plane == 2) && !(Desc->flags & AV_PIX_FMT_FLAG_RGB);
    const int Rows = Chroma ? ATop >> Desc->log2_chroma_h : ATop;
    const int Columns = Chroma ? ALeft >> Desc->log2_chroma_w : ALeft;
    APlanes[Plane] += ptrdiff_t(Rows) * ALineSizes[Plane] + ptrdiff_t(Columns) * Step;
  }
  return true;
}

/// Turns AView (a reference to the whole picture) into a view of the part inside the bands, by moving its
/// plane pointers; false for pixel formats whose planes cannot be addressed that way.
bool CropView(AVFrame* AView, int ATop, int ABottom, int ALeft, int ARight) {
  if (ATop + ABottom >= AView->height || ALeft + ARight >= AView->width) return false;
  if (!OffsetPlanes(AView->data, AView->linesize, AView->format, ATop, ALeft)) return false;
  AView->width -= ALeft + ARight;
  AView->height -= ATop + ABottom;
  return true;
}

}  // namespace

int TTranscoder::WriteVideoFrame(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame) {
  const int Copies = FrameCount(AOst);
  if (Copies <= 0) return 0;
  const AVFrame* Final = AOst.graph ? AFrame : CropAndScale(AOst, AIst, AFrame);
  if (!Final) return 0;
  const AVCodecContext* Enc = AOst.enc();
  int FrameSize = 0;
  for (int Copy = 0; Copy < Copies && !FTask.Broken(); ++Copy) {
    // A long pause of the media is filled copy by copy: the run reports and answers Pause and Stop meanwhile.
    if (Copy > 0) {
      FTask.WaitWhilePaused();
      ReportProgressWhenDue(AIst.file_index);
    }
    // A reference of its own, so the encoder's time and quality can be set without touching the source.
    LibAVUtil.av_frame_unref(FPicture);
    if (const int Referenced = LibAVUtil.av_frame_ref(FPicture, Final); Referenced < 0) FailInput(AIst.file_index, Referenced);
    FPicture->interlaced_frame = AFrame->interlaced_frame;
    if (Enc->flags & (AV_CODEC_FLAG_INTERLACED_DCT | AV_CODEC_FLAG_INTERLACED_ME))
      FPicture->top_field_first = S.Ftop_field_first == -1 ? AFrame->top_field_first : S.Ftop_field_first;
    FPicture->quality = S.Fsame_quality ? AFrame->quality : int(std::lrint(AOst.config->quality));
    FPicture->pict_type = AV_PICTURE_TYPE_NONE;
    FPicture->pts = AOst.sync_opts;
    if (const int Size = EncodeFrame(AOst, FPicture); Size > 0) {
      FrameSize = Size;
      if (!FTask.PostHooks().Empty()) RunPostHooks(FPicture, LibAVUtil.av_rescale_q(AOst.sync_opts, Enc->time_base, AV_TIME_BASE_Q));
    }
    ++AOst.sync_opts;
    ++AOst.frame_number;
  }
  LibAVUtil.av_frame_unref(FPicture);
  return FrameSize;
}

int TTranscoder::FrameCount(TAVOutputStream& AOst) {
  const AVCodecContext* Enc = AOst.enc();
  // The input position in output frame periods.
  const double SyncTime = double(AOst.sync_ist->pts - S.Fstart_time) / AV_TIME_BASE / av_q2d(Enc->time_base);
  int Copies = 1;
  if (S.Fvideo_sync_method == 0) {
    AOst.sync_opts = Int64(std::nearbyint(SyncTime));
  } else {
    const double Delta = SyncTime - double(AOst.sync_opts);
    const bool Variable = S.Fvideo_sync_method == 2 || (S.Fvideo_sync_method < 0 && (AOst.file->Context->oformat->flags & AVFMT_VARIABLE_FPS));
    // Each output frame shows the source picture whose time is nearest to it: this picture fills the
    // frames up to the middle of its own time, a frame exactly half-way going to it rather than to the
    // next, which would show before its time. A picture that falls between two frames is left out, unless
    // it misses by no more than stamps rounded to milliseconds are off: a source whose pictures fall about
    // half-way between the output's frames then does not have a picture repeated here and one left out
    // there.
    constexpr double StampJitter = 0.002;  // s
    const double Reach = Delta + PictureSpan(AOst) / 2;
    const bool BetweenFrames = Reach < -StampJitter / av_q2d(Enc->time_base);
    if (Variable) {
      // A container that keeps each picture's time takes a late picture at its own time instead of
      // repeating the one before.
      if (Delta <= -0.6 || BetweenFrames) Copies = 0;
      else if (Delta > 0.6) AOst.sync_opts = Int64(std::nearbyint(SyncTime));
    } else {
      // At a constant rate frames before the picture that no picture filled (the start, a pause) show it too.
      if (BetweenFrames) Copies = 0;
      else Copies = 1 + int(std::floor(std::min(std::max(Reach, 0.0), double(S.Fmax_frames[AVMEDIA_TYPE_VIDEO]) - 1)));
    }
    if (Copies == 0) {
      ++Fnb_frames_drop;
      FShowDupOrDrop = true;
      if (S.Fverbose > 2) FTask.Log(llVerbose, "*** drop!");
    } else if (Copies > 1) {
      Fnb_frames_dup += Copies - 1;
      FShowDupOrDrop = true;
      if (S.Fverbose > 2) FTask.Log(llVerbose, Format("*** %d dup!", Copies - 1));
    }
  }
  return std::min(Copies, S.Fmax_frames[AVMEDIA_TYPE_VIDEO] - AOst.frame_number);
}

double TTranscoder::PictureSpan(const TAVOutputStream& AOst) const {
  const AVCodecContext* Dec = AOst.sync_ist->dec();
  if (!Dec || Dec->framerate.num <= 0 || Dec->framerate.den <= 0) return 1;
  return 1 / av_q2d(Dec->framerate) / av_q2d(AOst.enc()->time_base);
}

const AVFrame* TTranscoder::CropAndScale(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame) {
  // A change of the picture's size or format is followed first, so the bands fit the picture they cut.
  FollowInputSize(AOst, AIst, AFrame);
  const AVFrame* Picture = AFrame;
  if (AOst.video_crop) {
    LibAVUtil.av_frame_unref(FCropped);
    if (const int Referenced = LibAVUtil.av_frame_ref(FCropped, AFrame); Referenced < 0) FailInput(AIst.file_index, Referenced);
    if (!CropView(FCropped, AOst.topBand, AOst.bottomBand, AOst.leftBand, AOst.rightBand)) {
      if (S.Fexit_on_error) throw FFmpegException("error cropping picture");
      FTask.Log(llError, "error cropping picture");
      return nullptr;
    }
    Picture = FCropped;
  }
  if (!AOst.video_resample) return Picture;
  // The encoder may still hold the previous picture: it then keeps that buffer and this one gets a new one.
  AVFrame* Scaled = AOst.pict_tmp;
  if (LibAVUtil.av_frame_make_writable(Scaled) < 0) throw FFmpegException("Cannot allocate temp picture, check pix fmt");
  uint8_t* Planes[4] = { Scaled->data[0], Scaled->data[1], Scaled->data[2], Scaled->data[3] };
  const TPictureBox& Box = AOst.picture_box;
  if (Box != TPictureBox { 0, 0, Scaled->width, Scaled->height }) {
    const ptrdiff_t LineSizes[4] = { Scaled->linesize[0], Scaled->linesize[1], Scaled->linesize[2], Scaled->linesize[3] };
    LibAVUtil.av_image_fill_black(Scaled->data, LineSizes, AVPixelFormat(Scaled->format), AOst.enc()->color_range, Scaled->width,
                                  Scaled->height);
    OffsetPlanes(Planes, Scaled->linesize, Scaled->format, Box.Y, Box.X);
  }
  LibSwScale.sws_scale(AOst.img_resample_ctx, Picture->data, Picture->linesize, 0, AOst.resample_height, Planes, Scaled->linesize);
  return Scaled;
}

void TTranscoder::FollowInputSize(TAVOutputStream& AOst, const TAVInputStream& AIst, const AVFrame* AFrame) {
  const int Width = AFrame->width;
  const int Height = AFrame->height;
  // A picture that does not say its pixels' shape keeps the shape of those before it.
  const AVRational Said = MeaningfulPixelAspect(AFrame->sample_aspect_ratio);
  const AVRational Pixel = Said.num ? Said : AOst.resample_sar;
  if (Height - AOst.topBand - AOst.bottomBand == AOst.resample_height && Width - AOst.leftBand - AOst.rightBand == AOst.resample_width &&
      AFrame->format == AOst.resample_pix_fmt && av_cmp_q(Pixel, AOst.resample_sar) == 0)
    return;
  LogPictureChange(AIst, AFrame);
  // The bands keep their share of the picture, on even lines and columns.
  if (AOst.original_height && AOst.original_width) {
    AOst.topBand = (Height * AOst.original_topBand / AOst.original_height) & ~1;
    AOst.bottomBand = (Height * AOst.original_bottomBand / AOst.original_height) & ~1;
    AOst.leftBand = (Width * AOst.original_leftBand / AOst.original_width) & ~1;
    AOst.rightBand = (Width * AOst.original_rightBand / AOst.original_width) & ~1;
  }
  AOst.resample_height = Height - AOst.topBand - AOst.bottomBand;
  AOst.resample_width = Width - AOst.leftBand - AOst.rightBand;
  AOst.resample_pix_fmt = AFrame->format;
  AOst.resample_sar = Pixel;
  // The output keeps the size it was opened with; a picture of another size or pixel shape keeps its own
  // shape in it.
  const AVCodecContext* Enc = AOst.enc();
  const bool FirstShape = Width == AOst.original_width && Height == AOst.original_height && av_cmp_q(Pixel, AOst.original_sar) == 0;
  AOst.picture_box = FirstShape                         ? AOst.first_picture_box
                     : !AddressableFormat(Enc->pix_fmt) ? TPictureBox { 0, 0, Enc->width, Enc->height }
                                                        : FittedPictureBox(Enc->width, Enc->height, Enc->sample_aspect_ratio, AOst.resample_width,
                                            AOst.resample_height, Pixel);
  AOst.video_resample = true;
  BuildScaler(AOst, ReadColours(AVPixelFormat(AFrame->format), Height, AFrame->colorspace, AFrame->color_range));
}

void TTranscoder::LogPictureChange(const TAVInputStream& AIst, const AVFrame* AFrame) {
  FTask.Log(llQuiet, Format("Input Stream #%d.%d frame size changed to %dx%d, %s", AIst.file_index, AIst.index, AFrame->width,
                            AFrame->height, LibAVUtil.av_get_pix_fmt_name(AVPixelFormat(AFrame->format))));
}

void TTranscoder::BuildScaler(TAVOutputStream& AOst, const TPictureColours& ASource) {
  const AVCodecContext* Enc = AOst.enc();
  if (!AOst.pict_tmp) {
    AOst.pict_tmp.reset(LibAVUtil.av_frame_alloc());
    if (!AOst.pict_tmp) throw FFmpegException("Cannot allocate temp picture, check pix fmt");
    AOst.pict_tmp->format = Enc->pix_fmt;
    AOst.pict_tmp->width = Enc->width;
    AOst.pict_tmp->height = Enc->height;
    if (LibAVUtil.av_frame_get_buffer(AOst.pict_tmp, 0) < 0) throw FFmpegException("Cannot allocate temp picture, check pix fmt");
  }
  AOst.img_resample_ctx.reset();
  // The scaler aborts the process on a format it has no description of, which a damaged stream can report.
  if (!LibAVUtil.av_pix_fmt_desc_get(AVPixelFormat(AOst.resample_pix_fmt))) throw FFmpegException("Cannot get resampling context");
  S.Fsws_flags = uint32_t(FTask.FOptions.ScalerFlags());
  const TPictureBox& Box = AOst.picture_box;
  AOst.img_resample_ctx.reset(LibSwScale.sws_getContext(AOst.resample_width, AOst.resample_height, AVPixelFormat(AOst.resample_pix_fmt),
                                                        Box.Width, Box.Height, Enc->pix_fmt,
                                                        ScalerFlags(int(S.Fsws_flags), ASource, AOst.colours), nullptr, nullptr, nullptr));
  if (!AOst.img_resample_ctx) throw FFmpegException("Cannot get resampling context");
  SetScalerColours(AOst.img_resample_ctx, ASource, AOst.colours);
}
