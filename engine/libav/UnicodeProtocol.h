#pragma once
// File names of the form "unicode:utf8:" + a UTF-8 path. Every other name reaches FFmpeg unchanged (names
// are UTF-8 already); a name of this form is opened by the engine itself, through an I/O context of its
// own over the decoded path, and FFmpeg reads and writes the file through it. Every open of an output in
// the engine goes through the functions below, which accept both forms; inputs are opened by
// MediaInput.h.
#include <sys/types.h>

#include <string_view>

extern "C" {
#include <libavformat/avformat.h>
}

#include "platform/base/Types.h"

/// The prefix of a protocol name.
inline constexpr std::string_view UnicodeProtocolPrefix = "unicode:utf8:";

/// True when AName is the prefix followed by at least one byte.
bool IsUnicodeProtocolName(std::string_view AName);
/// The file name AName stands for: a protocol name without its prefix, any other name unchanged.
String FFmpegToName(const String& AName);

/// The engine's I/O context over ADescriptor, an open file it takes over: it reads with AVIO_FLAG_READ,
/// writes with AVIO_FLAG_WRITE, and seeks. Returns nullptr when it cannot be made (errno ENOMEM), the
/// descriptor closed then. Free it with UnicodeCloseIO. Its file calls name APath, the file's name, as what
/// they wait on.
AVIOContext* DescriptorIO(int ADescriptor, int AFlags, const String& APath = String());
/// True when AContext was made by DescriptorIO (or UnicodeOpenIO).
bool IsDescriptorIO(const AVIOContext* AContext);
/// The descriptor a context of DescriptorIO (or UnicodeOpenIO) reads or writes; -1 for any other context.
int DescriptorOfIO(const AVIOContext* AContext);
/// The call the engine's I/O contexts read a descriptor with: ::read, unless a test put in one of its own (a
/// file whose read waits, as one on a share that stopped answering).
using TDescriptorRead = ssize_t (*)(int ADescriptor, void* ABuffer, size_t ASize);
/// Puts ARead in place of the call; answers the one it replaces.
TDescriptorRead ReplaceDescriptorRead(TDescriptorRead ARead);
/// Opens the file AFileName (a protocol name or a plain path) for FFmpeg with AVIO_FLAG_READ (the file
/// must exist), AVIO_FLAG_WRITE or AVIO_FLAG_READ_WRITE (both create a new file with ExclusiveCreateFlags:
/// a name already taken, by a link too, fails with EEXIST, and nothing is emptied or written through).
/// Returns nullptr when it cannot be opened, errno saying why. Free it with UnicodeCloseIO.
AVIOContext* UnicodeOpenIO(const String& AFileName, int AFlags);
/// Frees a context from UnicodeOpenIO or DescriptorIO and closes its file; *AContext becomes nullptr. A
/// context that writes is flushed and its file synced to the disk first (SyncAndClose): 0, or the FFmpeg
/// error of the first write, sync or close that failed.
int UnicodeCloseIO(AVIOContext** AContext);

/// Opens the byte stream of an output context for writing: a protocol name through the engine's I/O
/// context, anything else with avio_open2 (AInterrupt and AOptions go there). Returns 0 or an FFmpeg error.
int UnicodeOpenOutput(AVFormatContext* AContext, const String& AUrl, const AVIOInterruptCB* AInterrupt,
                      AVDictionary** AOptions);
/// Opens the byte stream of an output context over ADescriptor, a file open for writing that the stream
/// takes over (UnicodeCloseOutput closes it; a failure closes it at once). Returns 0 or an FFmpeg error.
int UnicodeOpenOutputDescriptor(AVFormatContext* AContext, int ADescriptor);
/// Closes the byte stream opened by UnicodeOpenOutput or UnicodeOpenOutputDescriptor; AContext->pb becomes
/// nullptr. Returns 0 or the FFmpeg error of what was written failing on the way to the disk.
int UnicodeCloseOutput(AVFormatContext* AContext);
