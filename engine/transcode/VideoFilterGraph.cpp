// The video filter graph of a transcoder run: from the decoded pictures through the display turn, crop,
// scale and the task's own filter description to the pictures the encoder takes.
#include "engine/libav/AVFilterStubs.h"
#include "engine/libav/DisplayOrientation.h"
#include "engine/libav/FFUtils.h"
#include "engine/libav/PictureColours.h"
#include "engine/libav/AVUtilStubs.h"
#include "engine/task/FFmpeg.h"
#include "engine/transcode/PixelAspect.h"
#include "engine/transcode/TTranscoder.h"
#include "platform/base/SysUtils.h"

namespace {

/// Parses ADescription between ALast (its open input, "in") and ASink (its open output, "out").
bool ParseDescription(AVFilterGraph* AGraph, const String& ADescription, AVFilterContext* ALast, AVFilterContext* ASink) {
  AVFilterInOut* Outputs = LibAVFilter.avfilter_inout_alloc();
  AVFilterInOut* Inputs = LibAVFilter.avfilter_inout_alloc();
  bool Parsed = false;
  if (Outputs && Inputs) {
    Outputs->name = LibAVUtil.av_strdup("in");
    Outputs->filter_ctx = ALast;
    Inputs->name = LibAVUtil.av_strdup("out");
    Inputs->filter_ctx = ASink;
    Parsed = LibAVFilter.avfilter_graph_parse_ptr(AGraph, ADescription.c_str(), &Inputs, &Outputs, nullptr) >= 0;
  }
  LibAVFilter.avfilter_inout_free(&Outputs);
  LibAVFilter.avfilter_inout_free(&Inputs);
  return Parsed;
}

/// Whether AOst's graph was made for pictures of AFrame's size and format, of APixel's pixel shape.
bool GraphTakes(const TAVOutputStream& AOst, const AVFrame* AFrame, AVRational APixel) {
  const AVFilterLink* Link = AOst.input_video_filter->outputs[0];
  return Link->w == AFrame->width && Link->h == AFrame->height && Link->format == AFrame->format &&
         av_cmp_q(MeaningfulPixelAspect(Link->sample_aspect_ratio), APixel) == 0;
}

}  // namespace

bool TTranscoder::BuildFilterGraph(TAVInputStream& AIst, TAVOutputStream& AOst, const AVFrame* APicture) {
  AVCodecContext* Enc = AOst.enc();
  const AVCodecContext* Dec = AIst.dec();
  const int Width = APicture ? APicture->width : Dec->width;
  const int Height = APicture ? APicture->height : Dec->height;
  const AVPixelFormat PixelFormat = APicture ? AVPixelFormat(APicture->format) : Dec->pix_fmt;
  AOst.graph.reset(LibAVFilter.avfilter_graph_alloc());
  AVFilterGraph* Graph = AOst.graph;
  if (!Graph) return true;
  // The pictures are fed with the decoder's pixel shape.
  const AVRational Aspect = MeaningfulPixelAspect(Dec->sample_aspect_ratio);
  // Pictures enter with the input clock in microseconds.
  const String Source = Format("video_size=%dx%d:pix_fmt=%d:time_base=1/%d:pixel_aspect=%d/%d", Width, Height, int(PixelFormat),
                               AV_TIME_BASE, Aspect.num, Aspect.den);
  if (LibAVFilter.avfilter_graph_create_filter(&AOst.input_video_filter, LibAVFilter.avfilter_get_by_name("buffer"), "src",
                                               Source.c_str(), nullptr, Graph) < 0 ||
      LibAVFilter.avfilter_graph_create_filter(&AOst.out_video_filter, LibAVFilter.avfilter_get_by_name("buffersink"), "out",
                                               nullptr, nullptr, Graph) < 0)
    return true;
  const int Formats[] = { Enc->pix_fmt };
  if (LibAVUtil.av_opt_set_bin(AOst.out_video_filter, "pix_fmts", reinterpret_cast<const uint8_t*>(Formats), sizeof Formats,
                               AV_OPT_SEARCH_CHILDREN) < 0)
    return true;
  AVFilterContext* Last = AOst.input_video_filter;
  // The picture is first stood as a player shows it; the bands and the output size are meant for that picture.
  const TDisplayOrientation Orientation = StreamOrientation(AIst.st);
  if (!AppendOrientationFilters(Graph, Orientation, Last)) return true;
  int ShownWidth = Width, ShownHeight = Height;
  Orientation.StandSize(ShownWidth, ShownHeight);
  const int CroppedWidth = ShownWidth - S.Fframe_leftBand - S.Fframe_rightBand;
  const int CroppedHeight = ShownHeight - S.Fframe_topBand - S.Fframe_bottomBand;
  // A picture of another size than the first keeps its own shape in the frame the output was opened with.
  if (APicture)
    AOst.picture_box = Width == AOst.original_width && Height == AOst.original_height && av_cmp_q(Aspect, AOst.original_sar) == 0
                           ? AOst.first_picture_box
                           : FittedPictureBox(Enc->width, Enc->height, Enc->sample_aspect_ratio, CroppedWidth, CroppedHeight,
                                              Orientation.SwapsSides() ? AVRational { Aspect.den, Aspect.num } : Aspect);
  // The crop keeps the picture inside the bands; a different output size is the scaler's business after it.
  if (AOst.video_crop &&
      !AppendFilter(Graph, "crop", Format("w=%d:h=%d:x=%d:y=%d", CroppedWidth, CroppedHeight, AOst.leftBand, AOst.topBand).c_str(),
                    Last))
    return true;
  const int64_t Flags = FTask.FOptions.ScalerFlags();
  // The scaler also converts the values into the matrix and range the output is read in.
  const TPictureColours SourceColours = APicture ? ReadColours(PixelFormat, Height, APicture->colorspace, APicture->color_range)
                                                 : ReadColours(PixelFormat, Height, Dec->colorspace, Dec->color_range);
  const TPictureBox& Box = AOst.picture_box;
  if ((CroppedWidth != Box.Width || CroppedHeight != Box.Height || SourceColours != AOst.colours) &&
      !AppendFilter(Graph, "scale",
                    Format("w=%d:h=%d:flags=0x%X:%s", Box.Width, Box.Height,
                           unsigned(ScalerFlags(int(Flags), SourceColours, AOst.colours)), ScaleFilterColours(SourceColours, AOst.colours))
                        .c_str(),
                    Last))
    return true;
  // A picture that fills a part of the frame is shown between black bars, in the frame's pixels (square
  // ones where the output cannot say their shape).
  const AVRational FramePixel = Enc->sample_aspect_ratio.num > 0 ? Enc->sample_aspect_ratio : AVRational { 1, 1 };
  if (Box != TPictureBox { 0, 0, Enc->width, Enc->height } &&
      (!AppendFilter(Graph, "pad",
                     Format("width=%d:height=%d:x=%d:y=%d:color=black", Enc->width, Enc->height, Box.X, Box.Y).c_str(), Last) ||
       !AppendFilter(Graph, "setsar", Format("%d/%d", FramePixel.num, FramePixel.den).c_str(), Last)))
    return true;
  Graph->scale_sws_opts = LibAVUtil.av_strdup(Format("flags=0x%X", unsigned(Flags)).c_str());
  if (S.Fvfilters.empty() ? LibAVFilter.avfilter_link(Last, 0, AOst.out_video_filter, 0) < 0
                          : !ParseDescription(Graph, S.Fvfilters, Last, AOst.out_video_filter))
    return true;
  if (LibAVFilter.avfilter_graph_config(Graph, nullptr) < 0) return true;
  // The encoder is open when the graph is made anew for a picture of another size: its frame stays.
  if (APicture)
    return LibAVFilter.av_buffersink_get_w(AOst.out_video_filter) != Enc->width ||
           LibAVFilter.av_buffersink_get_h(AOst.out_video_filter) != Enc->height;
  Enc->width = LibAVFilter.av_buffersink_get_w(AOst.out_video_filter);
  Enc->height = LibAVFilter.av_buffersink_get_h(AOst.out_video_filter);
  // A pixel shape the filters changed must reach the encoder and the stream before the header is written.
  const AVRational Filtered = LibAVFilter.av_buffersink_get_sample_aspect_ratio(AOst.out_video_filter);
  if (Filtered.num > 0 && av_cmp_q(Filtered, Aspect) != 0) AOst.st->sample_aspect_ratio = Enc->sample_aspect_ratio = Filtered;
  return false;
}

void TTranscoder::FilterVideoFrame(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame, Int64 APTS) {
  const AVRational Pixel = MeaningfulPixelAspect(AIst.dec()->sample_aspect_ratio);
  if (AFrame && !GraphTakes(AOst, AFrame, Pixel)) RebuildFilterGraph(AOst, AIst, AFrame, APTS);
  // Without a picture the source is told that no more come, so the filters hand over what they hold.
  // A picture the filters cannot take or give is lost from the output: the run fails rather than go on without it.
  const auto Failed = [&](int ACode) {
    if (SystemFailure(ACode)) FailInput(AIst.file_index, ACode);
    throw FFmpegException(ErrorText(Format("Error while filtering output stream #%d.%d", AOst.file_index, AOst.index), ACode));
  };
  if (AFrame) {
    LibAVUtil.av_frame_unref(FFeed);
    if (const int Referenced = LibAVUtil.av_frame_ref(FFeed, AFrame); Referenced < 0) Failed(Referenced);
    FFeed->pts = APTS;
    FFeed->sample_aspect_ratio = Pixel;
  }
  // A source told already that no more come has nothing to add to that.
  if (const int Added = LibAVFilter.av_buffersrc_add_frame_flags(AOst.input_video_filter, AFrame ? FFeed.get() : nullptr, 0);
      Added < 0 && !(Added == AVERROR_EOF && !AFrame))
    Failed(Added);
  AVCodecContext* Enc = AOst.enc();
  int Taken;
  while ((Taken = LibAVFilter.av_buffersink_get_frame(AOst.out_video_filter, FFiltered)) >= 0) {
    AIst.pts = FFiltered->pts;
    if (FFiltered->sample_aspect_ratio.num) Enc->sample_aspect_ratio = FFiltered->sample_aspect_ratio;
    OutputPicture(AOst, AIst, FFiltered);
    LibAVUtil.av_frame_unref(FFiltered);
  }
  if (Taken != AVERROR(EAGAIN) && Taken != AVERROR_EOF) Failed(Taken);
}

void TTranscoder::RebuildFilterGraph(TAVOutputStream& AOst, TAVInputStream& AIst, const AVFrame* AFrame, Int64 APTS) {
  LogPictureChange(AIst, AFrame);
  // The pictures the graph holds go out first, at the size it was made for.
  FilterVideoFrame(AOst, AIst, nullptr, APTS);
  if (BuildFilterGraph(AIst, AOst, AFrame)) throw FFmpegException("Error opening filters!");
}
