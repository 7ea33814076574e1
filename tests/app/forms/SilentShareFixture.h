#pragma once
// A batch beside a share that stops answering: the share mounted as the test's parameter says (TShareKind),
// the boxes the window shows recorded, and rows whose sources lie on the share or beside it.
#include <chrono>
#include <optional>

#include "tests/app/forms/BatchTesting.h"
#include "tests/platform/base/SharedFolder.h"

/// Batch tests with the share HomeDir()/share (of HomeDir()/shared) of the kind ShareKind says; every
/// skinned box is answered with OK and recorded in Told, from the set-up on.
class SilentShareTest : public BatchTest {
protected:
  /// The kind of share the test mounts, from the test's parameter.
  virtual TShareKind ShareKind() const = 0;

  void SetUp() override {
    BatchTest::SetUp();
    Share.emplace(HomeDir() + "/shared", HomeDir() + "/share", ShareKind());
    if (!Share->Mounted()) GTEST_SKIP() << Share->Refusal();
    Answer("TskMessageForm", [this](TCustomForm* ABox) {
      Told.push_back(ABox->Caption() + ": " + MessageText(ABox));
      Press(ABox, "OK");
    });
  }
  void TearDown() override {
    Share.reset();
    BatchTest::TearDown();
  }

  /// Three rows, a.mkv, b.mkv and c.mkv, the middle one's source on the share, the others local; answers
  /// the middle one's source.
  String AddRowsAroundASharedSource() {
    AddFile(CopyOfClip(Media().Folder, "a.mkv"));
    CopyOfClip(HomeDir() + "/shared", "b.mkv");
    const String Shared = Share->Folder() + "/b.mkv";
    AddFile(Shared);
    AddFile(CopyOfClip(Media().Folder, "c.mkv"));
    return Shared;
  }
  /// The input file of each task the engine was given, in task order.
  std::vector<String> TaskInputs() const {
    std::vector<String> Files;
    for (const auto& Task : Engine.Tasks()) Files.push_back(Task.FileName);
    return Files;
  }
  /// Seconds since ABegan.
  static double SecondsSince(std::chrono::steady_clock::time_point ABegan) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - ABegan).count();
  }

  std::optional<TSharedFolder> Share;
  std::vector<String> Told;
};

/// SilentShareTest run once on a share of each kind, the kind its parameter.
class SilentShareKindTest : public SilentShareTest, public ::testing::WithParamInterface<TShareKind> {
protected:
  TShareKind ShareKind() const override { return GetParam(); }
};
