#pragma once
// Shared set-up of the conversion-task tests: the libraries and media fixtures, a scratch folder and the
// logger's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/libav/FFmpegLoader.h"
#include "engine/tasklist/FFConverter.h"
#include "platform/base/MainThread.h"
#include "tests/ScratchFolder.h"
#include "tests/engine/TLogRecorder.h"
#include "tests/engine/fixtures/MediaFixtures.h"

inline void WriteFile(const String& AName, const String& AContent) { std::ofstream(AName, std::ios::binary) << AContent; }

inline String ReadFile(const String& AName) {
  std::ifstream File(AName, std::ios::binary);
  return String(std::istreambuf_iterator<char>(File), {});
}

/// The ends a converter tells (its OnTerminate), recorded from whichever thread tells them, each waking
/// the waits that serve the window.
class TConverterEnds {
public:
  explicit TConverterEnds(TFFConverter& AConverter) {
    AConverter.OnTerminate = [this](TObject*, const TTerminateInfo& AInfo) {
      std::lock_guard Lock(FLock);
      FEnds.push_back(AInfo);
      WakeWaiters();
    };
  }
  size_t Count() const {
    std::lock_guard Lock(FLock);
    return FEnds.size();
  }
  TTerminateInfo First() const {
    std::lock_guard Lock(FLock);
    return FEnds.front();
  }

private:
  mutable std::mutex FLock;
  std::vector<TTerminateInfo> FEnds;
};

/// Base of the task tests: transcoder libraries loaded, fixtures made, log lines recorded.
class TTaskTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    String Error;
    ASSERT_TRUE(LoadAVLib("", TranscoderLibraries, Error)) << Error;
    MediaFixtures();
  }
  static const TMediaFixtures& Media() { return MediaFixtures(); }

  /// Whether some line ASender logged so far contains AText (FFmpeg's own lines come from the logger).
  bool Logged(const String& AText, TObject* ASender) {
    for (const auto& Event : Log.From(ASender))
      if (Event.Text.find(AText) != String::npos) return true;
    return false;
  }

  TLogRecorder Log { llDebug };
  TScratchFolder Folder;
};
