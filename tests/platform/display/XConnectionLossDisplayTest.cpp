// Losing the X server while the program runs: the presenter's process is started on an X server of the
// test's own, which the test then ends. The program is asked to end as SIGTERM asks it (not ended by
// Xlib on the spot), its loop goes on without the display, and it ends with its own exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/base/MainThread.h"
#include "platform/base/TTerminationSignals.h"
#include "platform/display/X11ConnectionLoss.h"
#include "tests/ScratchFolder.h"
#include "tests/platform/display/PresenterFixture.h"
#include "tests/platform/display/SdlAppFixture.h"

extern char** environ;

namespace {

/// Where the child writes how far it got; its presence in the environment makes the child's test run.
constexpr const char* MarkerVariable = "ZORVIK_LOSS_MARKER";

String ReadFile(const String& Name) {
  std::ostringstream Text;
  Text << std::ifstream(Name).rdbuf();
  return Text.str();
}

/// Polls Done every 20 ms for up to the patience of a test: the processes under test go on by themselves.
bool WaitFor(const std::function<bool()>& Done) {
  const auto Limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(PatienceMs);
  while (!Done()) {
    if (std::chrono::steady_clock::now() > Limit) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

/// The child: a shown window on the server named by DISPLAY, the termination signals caught, and a thread
/// waking the loop again and again (as threads handing work over do), so the loss is met on the UI thread
/// and on another one. It reports "ready", then "ended" once the request to end came after the server went.
TEST(XConnectionLossChildDisplay, TheLoopHearsARequestToEndWhenTheServerGoes) {
  const char* Marker = std::getenv(MarkerVariable);
  if (!Marker) GTEST_SKIP() << "started by XConnectionLossDisplay on an X server of its own";
  WindowSystem::Get().Reset();
  auto Presenter = std::make_unique<SdlPresenter>();
  {
    PaintedWindows Windows;
    Windows.Create(Bounds(10, 10, 120, 80), clRed);
    std::atomic<bool> Ending { false };
    TTerminationSignals Signals([&] { Ending = true; });
    std::atomic<bool> Done { false };
    std::thread Waker([&] {
      while (!Done) WindowSystem::Get().Wake();
    });
    int Rounds = 0;
    RunUntil([&] { return ++Rounds > 10; });
    std::ofstream(Marker) << "ready";
    const bool Ended = RunUntil([&] { return Ending.load(); });
    Done = true;
    Waker.join();
    ASSERT_TRUE(Ended);
    EXPECT_TRUE(X11ConnectionLoss::Lost());
    // Without the display the loop still wakes for the program's own work.
    std::atomic<bool> Handed { false };
    std::thread Worker([&] { Queue([&] { Handed = true; }); });
    EXPECT_TRUE(RunUntil([&] { return Handed.load(); }));
    Worker.join();
    std::ofstream(Marker) << "ended";
  }
  WindowSystem::Get().Reset();
  Presenter.reset();
}

class XConnectionLossDisplay : public ::testing::Test {
protected:
  void TearDown() override {
    if (Child > 0) {
      kill(Child, SIGKILL);
      waitpid(Child, nullptr, 0);
    }
    EndServer();
  }

  /// Starts a private X server; its display number, or -1.
  int StartServer() {
    int Ends[2];
    if (pipe(Ends) != 0) return -1;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_adddup2(&Actions, Ends[1], 3);
    const char* Argv[] = { "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "640x480x24", nullptr };
    const bool Started =
      posix_spawnp(&Server, Argv[0], &Actions, nullptr, const_cast<char**>(Argv), environ) == 0;
    posix_spawn_file_actions_destroy(&Actions);
    close(Ends[1]);
    String Number;
    char C;
    while (Started && read(Ends[0], &C, 1) == 1 && C != '\n') Number += C;
    close(Ends[0]);
    ServerDisplay = Number.empty() ? -1 : std::atoi(Number.c_str());
    return ServerDisplay;
  }

  /// Ends the private X server at once, as a crash would, and removes the lock and socket it leaves in /tmp.
  void EndServer() {
    if (Server <= 0) return;
    kill(Server, SIGKILL);
    waitpid(Server, nullptr, 0);
    Server = -1;
    if (ServerDisplay < 0) return;
    std::error_code Ignored;
    std::filesystem::remove("/tmp/.X" + std::to_string(ServerDisplay) + "-lock", Ignored);
    std::filesystem::remove("/tmp/.X11-unix/X" + std::to_string(ServerDisplay), Ignored);
  }

  /// Runs this test program's child test on display Display, writing its marker into Marker.
  bool StartChild(int Display, const String& Marker) {
    std::vector<String> Environment;
    for (char** Entry = environ; *Entry; ++Entry) {
      const String Variable = *Entry;
      if (Variable.rfind("DISPLAY=", 0) != 0 && Variable.rfind("SDL_VIDEODRIVER=", 0) != 0)
        Environment.push_back(Variable);
    }
    Environment.push_back("DISPLAY=:" + std::to_string(Display));
    Environment.push_back(String(MarkerVariable) + "=" + Marker);
    std::vector<char*> Envp;
    for (String& E : Environment) Envp.push_back(E.data());
    Envp.push_back(nullptr);
    String Self = std::filesystem::read_symlink("/proc/self/exe").string();
    String Filter = "--gtest_filter=XConnectionLossChildDisplay.*";
    char* Argv[] = { Self.data(), Filter.data(), nullptr };
    return posix_spawn(&Child, Self.c_str(), nullptr, nullptr, Argv, Envp.data()) == 0;
  }

  pid_t Server { -1 };
  int ServerDisplay { -1 };
  pid_t Child { -1 };
  TScratchFolder Scratch;
};

TEST_F(XConnectionLossDisplay, AProgramWhoseServerEndsIsAskedToEndAsSigtermAsksAndEndsItself) {
  const int Display = StartServer();
  if (Display < 0) GTEST_SKIP() << "no Xvfb to start";
  const String Marker = Scratch.Path("marker");
  ASSERT_TRUE(StartChild(Display, Marker));
  ASSERT_TRUE(WaitFor([&] { return ReadFile(Marker) == "ready"; })) << "the child never showed its window";

  EndServer();
  int Status = -1;
  ASSERT_TRUE(WaitFor([&] { return waitpid(Child, &Status, WNOHANG) == Child; })) << "the child did not end";
  Child = -1;
  EXPECT_EQ(ReadFile(Marker), "ended");
  ASSERT_TRUE(WIFEXITED(Status)) << "ended by signal " << (WIFSIGNALED(Status) ? WTERMSIG(Status) : 0);
  EXPECT_EQ(WEXITSTATUS(Status), 0) << "Xlib's own exit ends with 1";
}

}  // namespace
