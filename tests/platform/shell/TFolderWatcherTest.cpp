/*
 * Tests TFolderWatcher, which watches a folder, optionally with its subtree, through inotify and
 * calls a change method on its own thread for events that pass a filter of FILE_NOTIFY_CHANGE
 * flags. Live tests make real file operations and count calls through a TChanges shared with the
 * callback; IsChange and InotifyMaskOf are checked as plain mappings. Later tests cover how the
 * worker ends: a deleted folder, paths that cannot be watched, stopping under a stream of events,
 * stopping from inside the change call, and stopping while that call waits on the main thread
 * through Synchronize.
 */
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/MainThread.h"
#include "platform/shell/TFolderWatcher.h"
#include "tests/platform/shell/ShellTestSupport.h"

namespace {

// Creates, deletes and renames of files and of folders.
constexpr uint32_t NameChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;

// Counts change calls; shared with the watcher's callback, which may run until the watcher's thread ends.
class TChanges {
public:
  // Held by shared_ptr so the lambda from Counter keeps the counter alive as long as the watcher's
  // thread holds it; a use count back at 1 shows that thread let go.
  static std::shared_ptr<TChanges> Make() { return std::make_shared<TChanges>(); }
  static TThreadMethod Counter(const std::shared_ptr<TChanges>& Changes) {
    return [Changes] { Changes->Add(); };
  }

  void Add() {
    std::lock_guard lock(FLock);
    ++FCount;
    // Notified under the lock, so a Reach rechecks FCount against its target after each call.
    FChanged.notify_all();
  }
  /// Waits for the Count-th call, up to the patience of a test.
  bool Reach(int Count) {
    std::unique_lock lock(FLock);
    // wait_for with a predicate returns the predicate's value, so a timeout gives false; counts
    // above the target pass too, so Reach(1) holds after two calls.
    return FChanged.wait_for(lock, std::chrono::milliseconds(PatienceMs), [&] { return FCount >= Count; });
  }
  int Count() {
    std::lock_guard lock(FLock);
    return FCount;
  }

private:
  std::mutex FLock;
  std::condition_variable FChanged;
  int FCount { 0 };
};

// True once Running turns false within the patience.
bool Ends(const TFolderWatcher& Watcher) {
  return WaitUntil([&] { return !Watcher.Running(); });
}

// Each step waits for its call before the next one, and Reach accepts higher counts, so a step
// giving more than one call, such as a rename, still lines up.
TEST(TFolderWatcherTest, CreateRenameAndDeleteEachArrive) {
  TScratchFolder folder;
  auto changes = TChanges::Make();
  TFolderWatcher watcher(folder.Path(), false, NameChanges, TChanges::Counter(changes));
  ASSERT_TRUE(watcher.Running());
  WriteFile(folder / "new.avi", "x");
  EXPECT_TRUE(changes->Reach(1)) << "create";
  std::filesystem::rename(folder / "new.avi", folder / "renamed.avi");
  EXPECT_TRUE(changes->Reach(2)) << "rename";
  std::filesystem::remove(folder / "renamed.avi");
  EXPECT_TRUE(changes->Reach(3)) << "delete";
  std::filesystem::create_directory(folder / "sub");
  EXPECT_TRUE(changes->Reach(4)) << "new folder";
}

// Per the table: IN_ISDIR decides between file-name and folder-name changes, IN_ATTRIB counts
// under attributes or security, IN_Q_OVERFLOW counts even with an empty filter, open and access
// never count. InotifyMaskOf gives the inotify events a filter needs.
TEST(TFolderWatcherTest, EventsCountByTheFilter) {
  struct TCase {
    uint32_t Event, Filter;
    bool Change;
  };
  for (const TCase& c : std::vector<TCase> {
           { IN_CREATE, FILE_NOTIFY_CHANGE_FILE_NAME, true },
           { IN_CREATE | IN_ISDIR, FILE_NOTIFY_CHANGE_FILE_NAME, false },
           { IN_CREATE | IN_ISDIR, FILE_NOTIFY_CHANGE_DIR_NAME, true },
           { IN_DELETE, FILE_NOTIFY_CHANGE_DIR_NAME, false },
           { IN_MOVED_FROM | IN_ISDIR, FILE_NOTIFY_CHANGE_DIR_NAME, true },
           { IN_MOVED_TO, FILE_NOTIFY_CHANGE_FILE_NAME, true },
           { IN_ATTRIB, FILE_NOTIFY_CHANGE_SECURITY, true },
           { IN_ATTRIB, FILE_NOTIFY_CHANGE_ATTRIBUTES, true },
           { IN_ATTRIB, NameChanges, false },
           { IN_MODIFY, FILE_NOTIFY_CHANGE_LAST_WRITE, true },
           { IN_CLOSE_WRITE, FILE_NOTIFY_CHANGE_SIZE, true },
           { IN_MODIFY, NameChanges | FILE_NOTIFY_CHANGE_ATTRIBUTES, false },
           { IN_Q_OVERFLOW, 0, true },
           { IN_OPEN | IN_ACCESS, 0x1FF, false },
       })
    EXPECT_EQ(TFolderWatcher::IsChange(c.Event, c.Filter), c.Change) << std::hex << c.Event << " " << c.Filter;
  EXPECT_EQ(TFolderWatcher::InotifyMaskOf(FILE_NOTIFY_CHANGE_DIR_NAME),
            uint32_t(IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO));
  EXPECT_EQ(TFolderWatcher::InotifyMaskOf(FILE_NOTIFY_CHANGE_SIZE), uint32_t(IN_MODIFY | IN_CLOSE_WRITE));
}

TEST(TFolderWatcherTest, WritesArriveUnderTheWriteFilter) {
  TScratchFolder folder;
  // Written before the watcher starts, so only the append below can make the call.
  WriteFile(folder / "log.txt", "a");
  auto changes = TChanges::Make();
  TFolderWatcher watcher(folder.Path(), false, FILE_NOTIFY_CHANGE_LAST_WRITE, TChanges::Counter(changes));
  std::ofstream(folder / "log.txt", std::ios::app) << "more";
  EXPECT_TRUE(changes->Reach(1));
}

// With the subtree, folders there at the start and folders made later, two levels at once, are
// watched; the second watcher without it must see only the file written at the top.
TEST(TFolderWatcherTest, SubTreeIncludesFoldersMadeLater) {
  TScratchFolder folder;
  std::filesystem::create_directories(folder / "a/b");
  auto changes = TChanges::Make();
  TFolderWatcher watcher(folder.Path(), true, FILE_NOTIFY_CHANGE_FILE_NAME, TChanges::Counter(changes));
  WriteFile(folder / "a/b/deep.avi", "x");
  ASSERT_TRUE(changes->Reach(1)) << "a folder below at the start";
  std::filesystem::create_directories(folder / "new/inner");
  WriteFile(folder / "new/inner/late.avi", "x");
  EXPECT_TRUE(changes->Reach(2)) << "a folder made while watching";

  auto flat = TChanges::Make();
  TFolderWatcher topOnly(folder.Path(), false, FILE_NOTIFY_CHANGE_FILE_NAME, TChanges::Counter(flat));
  WriteFile(folder / "a/b/unseen.avi", "x");
  WriteFile(folder / "top.avi", "x");
  ASSERT_TRUE(flat->Reach(1));
  EXPECT_EQ(flat->Count(), 1) << "without the subtree only the folder itself counts";
}

TEST(TFolderWatcherTest, DeletingTheWatchedFolderEndsTheWorker) {
  TScratchFolder parent;
  std::filesystem::create_directory(parent / "watched");
  auto changes = TChanges::Make();
  TFolderWatcher watcher(parent / "watched", false, NameChanges, TChanges::Counter(changes));
  ASSERT_TRUE(watcher.Running());
  // The removal is an event on the folder itself, not inside it, and must end the worker without a
  // call.
  std::filesystem::remove(parent / "watched");
  EXPECT_TRUE(Ends(watcher));
  EXPECT_EQ(changes->Count(), 0);
}

// A missing path, a plain file and an empty path, and also a null change method, each leave the
// watcher not running.
TEST(TFolderWatcherTest, WhatCannotBeWatchedNeverRuns) {
  TScratchFolder folder;
  WriteFile(folder / "file.txt", "x");
  auto changes = TChanges::Make();
  for (const String& path : { folder / "missing", folder / "file.txt", String() })
    EXPECT_FALSE(TFolderWatcher(path, true, NameChanges, TChanges::Counter(changes)).Running()) << path;
  EXPECT_FALSE(TFolderWatcher(folder.Path(), false, NameChanges, nullptr).Running()) << "no change method";
}

TEST(TFolderWatcherTest, StoppingWhileChangesPourInNeitherHangsNorCrashes) {
  // Ends the watcher both by destroying it and by Stop, while a writer keeps creating and removing
  // up to 50 names.
  for (const bool destroy : { false, true }) {
    TScratchFolder folder;
    std::atomic<bool> writing { true };
    std::thread writer([&] {
      for (int i = 0; writing; ++i) {
        const String name = folder / ("f" + std::to_string(i % 50));
        WriteFile(name, "x");
        std::filesystem::remove(name);
      }
    });
    auto changes = TChanges::Make();
    auto watcher = std::make_unique<TFolderWatcher>(folder.Path(), true, 0x1FF, TChanges::Counter(changes));
    // Three calls prove events are flowing before the watcher is ended.
    EXPECT_TRUE(changes->Reach(3));
    if (destroy) watcher.reset();
    else watcher->Stop();
    // The thread lets go of the change method when it ends.
    EXPECT_TRUE(WaitUntil([&] { return changes.use_count() == 1; })) << "destroyed: " << destroy;
    if (watcher) {
      EXPECT_FALSE(watcher->Running());
    }
    // The writer stops only after the checks, so events keep arriving while the watcher ends.
    writing = false;
    writer.join();
  }
}

// Stop is called on the watcher's own thread from within the change call; it must not wait for
// that thread, and no call may follow for the second file.
TEST(TFolderWatcherTest, StopFromInsideTheChangeCall) {
  TScratchFolder folder;
  // Atomic so the watcher's thread sees the pointer stored by the main thread; the callback runs
  // only after the first write, by which time it is stored.
  std::atomic<TFolderWatcher*> self { nullptr };  // set after the watcher's thread has started
  auto changes = TChanges::Make();
  TFolderWatcher watcher(folder.Path(), false, NameChanges, [&, changes] {
    self.load()->Stop();
    changes->Add();
  });
  self = &watcher;
  WriteFile(folder / "a", "x");
  ASSERT_TRUE(changes->Reach(1));
  EXPECT_TRUE(Ends(watcher));
  WriteFile(folder / "b", "x");
  EXPECT_EQ(changes->Count(), 1);
}

// The change call hands its work to the UI thread and waits; the UI thread stops the watcher without
// serving that hand-over first. Stopping must not wait for the thread, or both would wait for ever.
TEST(TFolderWatcherTest, StoppingWhileTheChangeWaitsForTheUIThread) {
  // Synchronize hands work to the main thread, so the test must run there to be the one serving
  // it.
  ASSERT_TRUE(IsMainThread());
  TScratchFolder folder;
  auto handed = std::make_shared<std::atomic<int>>(0);
  TFolderWatcher watcher(folder.Path(), false, NameChanges, [handed] { Synchronize([handed] { ++*handed; }); });
  WriteFile(folder / "a", "x");
  // A pending hand-over means the change call is blocked inside Synchronize.
  ASSERT_TRUE(WaitUntil([] { return HandOversPending(); }));
  watcher.Stop();
  // WaitServing serves hand-overs while polling, which lets the blocked Synchronize finish and the
  // worker end.
  EXPECT_TRUE(WaitServing([&] { return !watcher.Running(); }, PatienceMs));
  EXPECT_EQ(handed->load(), 1) << "the call that had started finishes";
}

}  // namespace
