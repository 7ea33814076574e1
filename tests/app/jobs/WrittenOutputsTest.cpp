#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "app/jobs/PublishedOutput.h"
#include "app/jobs/WrittenOutputs.h"
#include "platform/base/TStringList.h"
#include "tests/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

class WrittenOutputsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Folder = Scratch.Path();
  }

  String File(const String& Name) const { return Folder + "/" + Name; }
  /// Writes Bytes as the file Name, in place when it exists.
  void Write(const String& Name, const String& Bytes) const { std::ofstream(File(Name), std::ios::binary) << Bytes; }
  /// Puts a new file of Bytes in the place of Name, as a user copying a file over it does.
  void Replace(const String& Name, const String& Bytes) const {
    Write("new", Bytes);
    fs::rename(File("new"), File(Name));
  }

  /// The stamp of FileName when it is the output Slot's job wrote in an earlier batch, still as that batch
  /// left it; none otherwise.
  std::optional<TFileStamp> OwnStamp(int Slot, const String& FileName) const {
    const std::optional<TWrittenOutputs::TOwn> Own = Written.Own(Slot);
    return Own ? Own->StampOf(FileName) : std::nullopt;
  }
  bool IsOwn(int Slot, const String& FileName) const { return OwnStamp(Slot, FileName).has_value(); }

  /// The batch ends, its outputs' stamps read at once.
  void EndBatch() { Written.BatchEnded()(); }

  /// Slot's job writes Name in the batch being built, as the build finds the file on disk now.
  void Writing(int Slot, const String& Name) {
    Written.Writing(Slot, File(Name), TFileStamp::Of(File(Name)), IsOwn(Slot, File(Name)));
  }

  TScratchFolder Scratch;
  String Folder;
  TWrittenOutputs Written;
};

// What a batch wrote is its job's own for the next batch, as long as the file stays as the batch left it;
// a file already there that the batch never reached stays the user's.
TEST_F(WrittenOutputsTest, AnOutputIsItsJobsOwnWhileItStaysAsItsBatchLeftIt) {
  Write("user.mp4", "user's");
  Writing(0, "a.mp4");
  Writing(1, "user.mp4");
  Writing(2, "b.mp4");
  Write("a.mp4", "converted");
  EndBatch();
  EXPECT_TRUE(IsOwn(0, File("a.mp4")));
  EXPECT_FALSE(IsOwn(1, File("user.mp4"))) << "never written by the batch";
  EXPECT_FALSE(IsOwn(2, File("b.mp4"))) << "never made";
  EXPECT_FALSE(IsOwn(1, File("a.mp4"))) << "another job's output";
  EXPECT_FALSE(IsOwn(0, File("b.mp4")));

  // A batch stopped before the job ran leaves its own file its own.
  Writing(0, "a.mp4");
  EndBatch();
  EXPECT_TRUE(IsOwn(0, File("a.mp4")));
  // Written over by the job again (overwriting on, the user's file): now the job's own.
  Writing(1, "user.mp4");
  Write("user.mp4", "converted over");
  EndBatch();
  EXPECT_TRUE(IsOwn(1, File("user.mp4")));

  Replace("a.mp4", "the user's again");
  EXPECT_FALSE(IsOwn(0, File("a.mp4"))) << "replaced since";
  Write("user.mp4", "changed by the user");
  EXPECT_FALSE(IsOwn(1, File("user.mp4"))) << "changed since";
}

// A run publishes its output under the next number when its name was taken meanwhile: the row shows that
// name, and the file it names, not the one taken meanwhile, is the job's own; its stamp lets the next run
// replace exactly that file.
TEST_F(WrittenOutputsTest, AnOutputPublishedUnderAnotherNameIsTheJobsOwnAndShownInItsRow) {
  TStringList Cells;
  for (int I = 0; I < 4; ++I) Cells.Add("");
  Cells.Put(2, "a.mp4");
  Writing(0, "a.mp4");
  Write("a.mp4", "another program's");
  Write("a_1.mp4", "converted");
  ShowPublishedOutput(Cells, Written, 0, File("a_1.mp4"));
  EXPECT_EQ(Cells.Strings(2), "a_1.mp4");
  ShowPublishedOutput(Cells, Written, 1, "");
  EndBatch();
  EXPECT_FALSE(IsOwn(0, File("a.mp4")));
  EXPECT_TRUE(IsOwn(0, File("a_1.mp4")));
  EXPECT_EQ(OwnStamp(0, File("a_1.mp4")), TFileStamp::Of(File("a_1.mp4")));
  Write("a_1.mp4", "changed by the user");
  EXPECT_EQ(OwnStamp(0, File("a_1.mp4")), std::nullopt);
}

// A batch's end reads no disk itself: its work does. A copy of a job's own output taken meanwhile waits for
// its own slot's stamp, at most ReadBound: one unread by then owns nothing, and an end whose work has not
// run (its share stopped answering) holds neither another slot nor a later end, nor a name it never named.
// Work never run leaves its slots owning nothing, known at once.
TEST_F(WrittenOutputsTest, EachSlotsStampIsItsOwnAndAwaitedWithinABound) {
  using std::chrono::steady_clock;
  Writing(0, "a.mp4");
  Write("a.mp4", "converted");
  const std::function<void()> FirstEnd = Written.BatchEnded();
  const std::optional<TWrittenOutputs::TOwn> Own = Written.Own(0);
  ASSERT_TRUE(Own) << "not known yet";
  auto Asked = std::async(std::launch::async, [&] { return Own->StampOf(File("a.mp4")); });
  EXPECT_EQ(Asked.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  FirstEnd();
  EXPECT_EQ(Asked.get(), TFileStamp::Of(File("a.mp4")));

  Written.Writing(1, File("b.mp4"), std::nullopt, false);
  Write("b.mp4", "converted");
  const std::function<void()> SilentEnd = Written.BatchEnded();
  Writing(2, "c.mp4");
  Write("c.mp4", "converted");
  EndBatch();
  EXPECT_TRUE(IsOwn(2, File("c.mp4"))) << "a later end reads on";
  EXPECT_TRUE(IsOwn(0, File("a.mp4"))) << "another slot's stamp is its own";
  auto Began = steady_clock::now();
  EXPECT_FALSE(IsOwn(1, File("elsewhere.mp4")));
  EXPECT_LT(steady_clock::now() - Began, TWrittenOutputs::ReadBound) << "a name never named waits for nothing";
  Began = steady_clock::now();
  EXPECT_FALSE(IsOwn(1, File("b.mp4"))) << "unread within the bound";
  EXPECT_GE(steady_clock::now() - Began, TWrittenOutputs::ReadBound);
  SilentEnd();
  EXPECT_TRUE(IsOwn(1, File("b.mp4"))) << "read late";

  Written.Writing(3, File("d.mp4"), std::nullopt, false);
  Write("d.mp4", "converted");
  (void)Written.BatchEnded();
  EXPECT_FALSE(Written.Own(3)) << "known at once";
  EXPECT_TRUE(IsOwn(1, File("b.mp4"))) << "an end dropped unrun takes nothing from the slots it did not name";
}

TEST_F(WrittenOutputsTest, AClearedListOwnsNothing) {
  Writing(0, "a.mp4");
  Write("a.mp4", "converted");
  EndBatch();
  Writing(0, "a.mp4");
  Written.Clear();
  EndBatch();
  EXPECT_FALSE(IsOwn(0, File("a.mp4")));
}

}  // namespace
