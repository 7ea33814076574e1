/*
 * Builds the benchmarks' input clips with the engine's own conversion task and keeps them between
 * runs. Made joins copies of the fixture clip, applies the options and writes the result under a
 * partial name, renaming it only once the task has finished. Each clip accessor calls Made once,
 * on its first call, through a function-local static, with Folder creating the shared folder
 * first.
 */
#include "tools/bench/transcode/BenchSupport.h"

#include <filesystem>
#include <utility>

#include "engine/task/FFmpeg.h"
#include "tests/engine/fixtures/MediaFixtures.h"

namespace fs = std::filesystem;

namespace bench {

String Made(const String& AName, int ACopies, const std::vector<std::pair<const char*, const char*>>& AOptions) {
  // An existing file counts as finished, because only the rename below gives a file this name.
  if (fs::exists(AName)) return AName;
  TCustomFFmpeg Task(20);
  for (int I = 0; I < ACopies; ++I) Task.OpenInputFile(MediaFixtures().ClipAVI);
  for (const auto& [Option, Value] : AOptions) Task.ApplyOption(Option, Value);
  // The partial name keeps the extension at its end: "dir/a.mp4" becomes "dir/a.mp4.part.mp4".
  const String Partial = AName + ".part" + fs::path(AName).extension().string();
  if (Task.OpenOutputFile(Partial, true) < 0) throw std::runtime_error(Task.LastErrMsg());
  Task.StartConvert(false, tpNormal);
  // A failed conversion raises before the rename, so AName stays absent and the next run converts
  // again.
  if (!Task.Finished()) throw std::runtime_error(Task.FatalMessage());
  fs::rename(Partial, AName);
  return AName;
}

String Folder() {
  const String Path = MediaFixtures().Folder + "/bench-transcode";
  fs::create_directories(Path);
  return Path;
}

const String& Clip() {
  // Later calls return this path without checking that the file still exists.
  static const String Path =
    Made(Folder() + "/clip-640x360.avi", 5, { { "s", "640x360" }, { "vcodec", "mpeg4" }, { "qscale", "3" }, { "acodec", "mp2" } });
  return Path;
}

const String& SoundMP2() {
  static const String Path = Made(Folder() + "/sound.mp2", 5, { { "vn", "1" }, { "acodec", "mp2" } });
  return Path;
}

const String& ClipH264() {
  static const String Path = Made(Folder() + "/clip-1280x720.mp4", 2,
                                  { { "s", "1280x720" }, { "vcodec", "libx264" }, { "bf", "3" }, { "acodec", "aac" } });
  return Path;
}

const String& ClipH264FullHD() {
  static const String Path = Made(Folder() + "/clip-1920x1080.mp4", 5,
                                  { { "s", "1920x1080" }, { "vcodec", "libx264" }, { "bf", "3" }, { "acodec", "aac" } });
  return Path;
}

}  // namespace bench
