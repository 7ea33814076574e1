#pragma once
// A task of the task-list component made outside its list, for the list to take in later.
#include <memory>

#include "engine/tasklist/TFFmpeg.h"

/// A task made and its input opened outside the component's list (TCustomFFConverter::OpenTask), on any
/// thread, since opening reads the disk; the list takes it in on its own thread (InsertTask), without the
/// disk. A task the list never took in is freed on a thread of its own: its close may wait on a share that
/// stopped answering.
class TOpenedTask {
public:
  TOpenedTask() = default;
  TOpenedTask(TOpenedTask&&) noexcept = default;
  TOpenedTask& operator=(TOpenedTask&& AOther) noexcept;
  ~TOpenedTask();

  /// Its input was opened: the list can take it in.
  bool Opened() const { return FTask != nullptr; }
  /// Why the input could not be opened, or why the output last given could not be added; "" when neither
  /// failed.
  const String& Error() const { return FError; }

private:
  friend class TCustomFFConverter;
  /// Frees the task held, off the calling thread.
  void Drop();

  std::unique_ptr<TFFmpeg> FTask;
  String FError;
};
