#pragma once
// Opening and closing a playback: the read thread that opens the file and feeds the packet queues, the
// decoders of the chosen streams, stream switching, seek requests and pausing.
#include <functional>
#include <memory>

#include "engine/player/TVideoState.h"

class TPlaybackHost;

/// Opens AFileName for APlayer (forced demuxer AFormat or none) with its read thread, and waits until the
/// file is open or has failed (the play thread). AOpening is told the playback while the wait lasts, then
/// nullptr: its abort_request ends the attempt. True with AState holding the playback and its refresh thread
/// running; false with every thread of the attempt ended (the reader may be left to itself, as by StreamClose)
/// and, unless it was aborted, the player's LastErrMsg set.
bool StreamOpen(TPlaybackHost& APlayer, const String& AFileName, const AVInputFormat* AFormat, bool APaused,
                std::shared_ptr<TVideoState>& AState, const std::function<void(std::shared_ptr<TVideoState>)>& AOpening);
/// Ends the playback's threads and frees its pictures (play thread, under the player's data lock). A reader
/// that has waited in the file system for StuckFileCallBound (a share that stopped answering) is not waited
/// for but left to itself: it owns what is left of the playback, touches nothing of the player, and frees
/// the playback when its call returns. The close then waits for no call of the file system.
void StreamClose(TVideoState& AState);

/// OpenStreamComponent's answer when the system refused a thread the stream needs: nothing of the stream is
/// left open, and the playback cannot play.
inline constexpr int STREAM_THREAD_REFUSED = -2;
/// Opens the decoder of stream AIndex (and, for sound, the device; for video and subtitles, their
/// thread). 0; -1 with the reason logged when the stream cannot be decoded; STREAM_THREAD_REFUSED with the
/// reason in LastErrMsg.
int OpenStreamComponent(TVideoState& AState, int AIndex);
void CloseStreamComponent(TVideoState& AState, int AIndex);
/// Plays stream AIndex as the stream of AType (video, audio, or subtitle, where -1 turns subtitles off).
/// A refusal, or a thread the system refused for the new stream, is reported with LastErrMsg and gives
/// false; the current index gives true at once.
bool SwitchStream(TVideoState& AState, AVMediaType AType, int AIndex);

/// Asks the read thread to seek to ATarget (µs, or bytes with AVSEEK_FLAG_BYTE in AFlags); ARelative is
/// the distance asked for, whose sign gives the direction. A request the reader has not taken yet is
/// replaced: the last one asked for is carried out. Returns at once.
void RequestSeek(TVideoState& AState, int AFlags, Int64 ARelative, Int64 ATarget);
/// Pauses or resumes at once; on resuming the picture timing moves on by the time spent paused.
void TogglePauseState(TVideoState& AState);
