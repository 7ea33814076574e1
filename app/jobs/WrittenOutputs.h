#pragma once
// The output files the batches of one job list wrote, so that a list started again may write over its own
// earlier outputs and over nothing else the user has.
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "platform/base/FileStamp.h"

/// Per job slot, the output file a batch of the list wrote, with the file's stamp when that batch ended. A
/// file changed or replaced since is no longer the job's own. A batch being built names each job's output
/// (Writing); its end (BatchEnded) decides which of them the batch wrote: those that changed since they
/// were named, or that were the job's own already. The outputs may lie on a share that stops answering, so
/// the stamps of a batch's end are read by work the caller runs off the window's thread, each slot's stamp
/// its own: a slot whose stamp is not read within ReadBound owns nothing, and no slot waits for another's.
/// Everything else is for the window's thread and reads no disk.
class TWrittenOutputs {
  /// One slot's file as a batch's end leaves it: the file the batch named and the stamp its end read, none
  /// when the batch left the slot's file as the batch before left it (Earlier).
  struct TSlotFile {
    String FileName;
    std::shared_future<std::optional<TFileStamp>> Stamp;
    std::shared_ptr<const TSlotFile> Earlier;
  };
  using TSlotFiles = std::map<int, std::shared_ptr<const TSlotFile>>;

public:
  /// How long a job's own output waits for the stamp its batch's end reads: one unread by then (its share
  /// stopped answering) is taken as not the job's own, so that nothing is written over because of it.
  static constexpr std::chrono::milliseconds ReadBound { 1000 };

  /// The output a job wrote in an earlier batch, as that batch left it: a copy that a thread other than the
  /// window's compares with the disk, which may not answer.
  class TOwn {
  public:
    /// The stamp of AFileName when it is this output and still as its batch left it, so that the job's run
    /// may replace exactly that file; none otherwise. A name the job's batches never named is answered at
    /// once; otherwise waits at most ReadBound for the stamp of the batch's end, then reads AFileName's.
    std::optional<TFileStamp> StampOf(const String& AFileName) const;

  private:
    friend class TWrittenOutputs;
    explicit TOwn(std::shared_ptr<const TSlotFile> AFile) : FFile(std::move(AFile)) {}
    std::shared_ptr<const TSlotFile> FFile;
  };
  /// Slot's job's own output; none when its job wrote none (as far as is known without waiting for the
  /// stamps of a batch's end). Reads no disk.
  std::optional<TOwn> Own(int Slot) const;
  /// True when Slot's job has published its output since the list was last cleared: its row describes a
  /// file written.
  bool Wrote(int Slot) const { return FWrote.contains(Slot); }
  /// Slot's job writes FileName in the batch being built; Before is the file as the build found it on disk
  /// (none when there was none) and WasOwn whether it was the job's own then. Reads no disk.
  void Writing(int Slot, const String& FileName, std::optional<TFileStamp> Before, bool WasOwn);
  /// Slot's job published its output as FileName (the name it was given may differ from the one it was
  /// built with): the file is the job's own once the batch ends.
  void Published(int Slot, const String& FileName);
  /// The batch ended: every output it wrote becomes its job's own, with its stamp as the answered work
  /// reads it. Reads no disk: the work does, on a thread nobody joins, since the outputs' share may not
  /// answer. A slot whose stamp the work never read owns nothing; a job whose output it read was the job's
  /// own already stays so.
  [[nodiscard]] std::function<void()> BatchEnded();
  /// The list was cleared: no job is left to own a file.
  void Clear();

private:
  struct TNamed {
    String FileName;
    std::optional<TFileStamp> Before;  // the file when its job was built; none when there was none
    bool WasOwn { false };
    bool Published { false };
  };
  TSlotFiles FOwn;
  std::map<int, TNamed> FNamed;
  std::set<int> FWrote;
};
