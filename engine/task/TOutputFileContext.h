#pragma once
// An output file of a conversion task, from its opening until the task is cleaned up.
#include <optional>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "platform/base/FileStamp.h"
#include "platform/base/TUnfinishedFile.h"
#include "platform/base/Types.h"

/// The local path an output name writes to: a protocol name's path, a "file:" name's path, a plain path;
/// empty for a name another protocol serves ("udp://...").
String LocalOutputPath(const String& AName);

/// The muxer context of an opened output with what the run needs of each of its streams. Opening an output
/// touches nothing on disk: the run creates a local file (CreateFile) just before it writes the header, as
/// an unfinished file of its own beside the final name, and Publish gives it the final name once it is
/// complete. An unfinished file that was not published (discarded, still empty, or not written whole) is
/// deleted when the context goes; a complete file refused its name is kept under a plain name. Files the
/// muxer makes under names of its own (segments, playlists, the pictures of a sequence) are written where
/// it names them, and deleted when the context goes unless Publish ran on the output not discarded.
class TOutputFileContext {
public:
  /// One stream as the options configured it.
  struct TStream {
    AVStream* st { nullptr };
    AVCodecContext* enc { nullptr };             // the encoder's settings; owned, opened by the run
    bool stream_copy { false };                  // written from its input's packets instead of encoded
    float quality { 0 };                         // fixed quantiser as lambda, 0 = none
    AVDictionary* encoder_options { nullptr };   // private options for the encoder's open; owned
  };

  /// Takes over AContext, a muxer context with its format and file name set.
  explicit TOutputFileContext(AVFormatContext* AContext) : Context(AContext) {}
  /// Frees the encoders (closing open ones under CodecLock), closes the byte stream, deletes the unfinished
  /// file when it was not published, and frees the context.
  ~TOutputFileContext();
  TOutputFileContext(const TOutputFileContext&) = delete;
  TOutputFileContext& operator=(const TOutputFileContext&) = delete;

  /// The file name without the "unicode:utf8:" prefix.
  String FileName() const;
  /// Opens the byte stream for writing, unless the muxer writes no file of its own: a local file is created
  /// new and unfinished beside FileName (TUnfinishedFile), nothing under FileName is touched. From then on
  /// every local file the muxer opens itself is read and written through the engine's marked calls
  /// (OpenOwnFile). Returns 0 or an FFmpeg error code.
  int CreateFile();
  /// Why CreateFile failed with AError, naming the file: "the output folder is gone" where its folder is
  /// missing (a card pulled), else the system's reason.
  String CreateFailure(int AError) const;
  /// Closes the byte stream and makes the unfinished file durable (TUnfinishedFile::Close), once: 0 or the
  /// FFmpeg error of what the disk did not take, which Publish then tells.
  int Seal();
  /// Seals the file and gives the unfinished file its name under ARule (TUnfinishedFile::Publish); a
  /// discarded or still empty file is not published. Returns "" or why
  /// the file could not be given a name, naming it: a write the disk reported failing at the close, or a
  /// file removed, discards the file; a folder gone (its disk pulled) is said as such; a complete file
  /// refused its name (or whose unfinished name was taken over) is kept (TUnfinishedFile::Keep) under a
  /// plain name, or where the folder takes none, marked complete under its unfinished name for the next
  /// clean-up of the folder to name; the cause names the file where it is kept. Once published or kept, a
  /// further call does nothing.
  String Publish(const TPublishRule& ARule);
  /// The local file the run wrote: the unfinished file while there is one, then the name it was published
  /// or kept under; FileName before the file is made.
  String WrittenFileName() const {
    return FUnfinished               ? FUnfinished.FileName()
           : !FPublishedName.empty() ? FPublishedName
           : !FKeptName.empty()      ? FKeptName
                                     : FileName();
  }
  /// The name the file was published under; "" before, and when it was not.
  const String& PublishedName() const { return FPublishedName; }
  /// The run's publishing is final: a file the output replaced, kept aside until now, goes.
  void Settle();
  /// Takes back the name Publish gave (the run was abandoned while it published): a file the output
  /// replaced takes its name again, or where there is none (or it cannot), the name goes where it still
  /// names the file written, and the file with it; so do the files the muxer made. Afterwards the file
  /// counts as discarded.
  void Unpublish();
  /// Marks the file for deletion when the context goes: it holds nothing a user could take for a result.
  void Discard() { FDiscarded = true; }
  bool Discarded() const { return FDiscarded; }
  /// Why a write to the file failed: where its byte stream failed (a full disk, a lost device), the
  /// file's name with the system's reason; otherwise AStepFailure, a refusal of the muxer's own.
  String WriteFailure(const String& AStepFailure) const;

  AVFormatContext* Context;
  std::vector<TStream> Streams;               // by stream index
  AVDictionary* MuxerOptions { nullptr };     // private options for the header; owned
  bool PacketWritten { false };               // the muxer took a packet of some stream
  bool TrailerWritten { false };              // the file is complete

private:
  /// A file the muxer made under a name of its own.
  struct TMadeFile {
    String Name;
    TFileStamp File;
  };

  /// Routes the muxer's own opens and closes (also those of the contexts it makes inside, which take them
  /// over) through OpenOwnFile and CloseOwnFile.
  void RouteOwnOpens();
  /// The context's io_open once CreateFile ran: the muxer's own opens of the output by its name (a second
  /// pass over what it wrote, as a fast start's) reach the unfinished file, as under the name there is
  /// nothing yet or an older file; other local names are opened as FFmpeg's file protocol opens them
  /// (OpenMuxerFile). Both go through the engine's own byte stream (DescriptorIO), whose every call to the
  /// file system is marked as the first pass's are; names another protocol serves go to FOpenByName.
  static int OpenOwnFile(AVFormatContext* AContext, AVIOContext** AIO, const char* AUrl, int AFlags, AVDictionary** AOptions);
  /// The context's io_close2 with OpenOwnFile: closes what it opened through the engine's byte stream (and
  /// answers its failure), anything else through FCloseByName.
  static int CloseOwnFile(AVFormatContext* AContext, AVIOContext* AIO);
  /// Opens the local file APath for the muxer into *AIO: to read, or to write from its start (made when
  /// missing, and then remembered as made by the run); a link at the name is not followed to write. 0 or
  /// an FFmpeg error code.
  int OpenMuxerFile(const String& APath, AVIOContext** AIO, int AFlags);
  /// Closes the byte stream where it is open: 0 or the FFmpeg error of what the disk did not take.
  int CloseFile();
  /// Publish's work on the output's own file.
  String PublishFile(const TPublishRule& ARule);
  /// Lets go of the descriptor on the published file, marked: a close on a share waits for its answer.
  void ClosePublished();

  TUnfinishedFile FUnfinished;  // the unfinished file CreateFile made, until it is published, kept or deleted
  decltype(AVFormatContext::io_open) FOpenByName { nullptr };  // the context's own io_open
  decltype(AVFormatContext::io_close2) FCloseByName { nullptr };  // and io_close2
  String FPublishedName;
  String FKeptName;  // where a complete file refused its name was kept
  int FPublished { -1 };  // a descriptor on the file given FPublishedName, until the run's publishing is final
  TDisplacedFile FDisplaced;  // the file FPublishedName held before, kept aside until the run's publishing is final
  std::optional<int> FSealed;  // what Seal answered, once it ran
  std::vector<TMadeFile> FMadeFiles;  // the files the muxer made, in the order it made them
  bool FMadeFilesKept { false };  // Publish ran on the output not discarded
  bool FDiscarded { false };
};
