#pragma once
// One input file in the working tables of a transcoder run.
#include <optional>

#include "platform/base/FileStamp.h"
#include "platform/base/Types.h"

/// Where an input file's streams start in the run's input stream table, whether it was read to its end,
/// and what the file was when the run began to read it.
struct TAVInputFile {
  bool eof_reached { false };
  int ist_index { 0 };   // index of the file's first stream in the input stream table
  int nb_streams { 0 };
  std::optional<TFileStamp> stamp;  // none for an input that reads no file of its own
};
