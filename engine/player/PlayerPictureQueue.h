#pragma once
// The queue of decoded pictures between the video decoder and the display, the refresh step that shows
// each picture when it is due, and the refresh thread that paces the display.
#include "engine/player/TVideoState.h"

/// Waits for a free slot, has the play thread allocate its overlay when the picture's size is new, copies
/// AFrame (planar YUV 4:2:0) into it (upside down with VerticalFlip), lets the hook draw on it, and queues
/// it with its due time. 0, or -1 once the video queue is aborted.
int QueuePicture(TVideoState& AState, const AVFrame* AFrame, double APts, Int64 APos);
/// How many decoded pictures wait for the display.
int QueuedPictures(TVideoState& AState);
/// When the first picture waiting for the display is due (seconds of SystemTime), -1 when none waits.
double FirstPictureDue(TVideoState& AState);
/// The refresh step, on the play thread: with AConsume, shows the queued picture whose time has come
/// (dropping late ones) and reports the position; without, shows the picture on screen again.
void RefreshVideo(TVideoState& AState, bool AConsume);
/// Whether the decoder gave up its last picture at the end of the input and the display took every queued
/// one; true without video.
bool AllPicturesShown(TVideoState& AState);
/// Waits until the display took every queued picture, making them due at once (the decoder after a seek).
void DrainPictureQueue(TVideoState& AState);
/// The refresh thread: asks the play thread for a refresh, at most one pending, when a queued picture is due,
/// when one was asked for (AskRefresh) or the end is to be reported, and every rdftspeed ms while the sound
/// display or a sound-only position runs; otherwise it rests on the refresh bell.
int RefreshThread(void* AOpaque);
