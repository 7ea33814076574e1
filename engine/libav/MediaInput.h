#pragma once
// Opening a user's media file as an FFmpeg input. Files come from anywhere: a file may name other files
// (a playlist, a list of clips) or be swapped for a pipe while it is being opened. Every input of the
// engine (probes, conversion tasks, the player) is opened here: the file once, by its descriptor, and read
// only by demuxers that read that one file.
extern "C" {
#include <libavformat/avformat.h>
}

#include <optional>

#include "platform/base/FileStamp.h"
#include "platform/base/Types.h"

/// avformat_open_input for the input AUrl (a plain path, a "file:" name or a protocol name of
/// UnicodeProtocol.h) with AContext, AFormat and AOptions as there: on failure FFmpeg has freed the
/// context and *AContext is nullptr.
/// A name of the file system is opened once (OpenRegularFile): something other than a regular file gives
/// AVERROR(EISDIR), AVERROR_NAMED_PIPE, AVERROR_SOCKET_FILE or AVERROR_DEVICE_FILE, a file that cannot be
/// opened the system's error; the demuxer reads that descriptor and nothing else. A file whose format
/// reads other files or addresses (playlists, clip lists, manifests, filter graphs) gives
/// AVERROR_NOT_ONE_FILE, also when AFormat names such a format. A name that is no file but the address of
/// a network protocol (http, tcp, udp, rtp, gopher) is opened by FFmpeg through those protocols only, and
/// its demuxer too may open nothing else; an address of any other protocol (one that reads files or other
/// addresses: "concat:", "cache:", "async:", ...) gives AVERROR_PROTOCOL_NOT_FOUND.
/// Close the result with CloseMediaInput.
int OpenMediaInput(AVFormatContext** AContext, const String& AUrl, const AVInputFormat* AFormat, AVDictionary** AOptions);
/// avformat_close_input that also closes the file OpenMediaInput opened; *AContext becomes nullptr.
void CloseMediaInput(AVFormatContext** AContext);
/// What the file an input of OpenMediaInput reads is now (size, modification time), taken on the descriptor
/// it reads, so a file put at its name meanwhile does not count; none for an input that reads no file of
/// its own (an address).
std::optional<TFileStamp> InputFileStamp(const AVFormatContext* AContext);
