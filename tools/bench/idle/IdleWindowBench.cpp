// What the converter's main window costs while the user does nothing: the window on the X server through the
// SDL2 presenter over the real engine, as the program runs it, left alone for a few seconds in each state of
// its preview: no file (the reference), a 10 s 640x360 25-fps clip held as it opens, playing, paused and
// stopped, a 10 s sound file held, playing and paused, and then the pointer left on the output folder's edit
// (over its text, the sound file still paused). The sound goes to SDL's dummy device, whose
// thread calls the player's sound callback at a real device's pace, so the sound's path counts as on a
// desktop. Counted: the presents (changed pixels handed to the X server) a second, the process's processor
// time against the time the state lasted, its wake-ups (context switches of all its threads) a second, and
// the main thread's voluntary wake-ups over the span. The reference is the same process with no window
// shown. Aims: without anything changing on screen no present, at most 0.3 % of one processor more than the
// reference and at most 20 main-thread wake-ups in the 10 s; playing the 25-fps clip at most 25 presents a
// second. Needs an X server: run under xvfb-run -a -s "-screen 0 1280x800x24".
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/engine/TFFConverterEngine.h"
#include "app/forms/TForm1.h"
#include "app/program/ConverterForms.h"
#include "platform/base/Clock.h"
#include "platform/base/FileUtils.h"
#include "platform/display/SdlPresenter.h"
#include "platform/ui/toolkit/ModalResponders.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TListItems.h"
#include "platform/ui/winsys/Input.h"
#include "platform/ui/winsys/MessageLoop.h"
#include "skin/boxctrls/TskSkinEdit.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/dialogs/TskOpenDlgForm.h"
#include "skin/dialogs/TskSkinOpenDialog.h"
#include "tests/engine/fixtures/MediaFixtures.h"
#include "tools/bench/SilentServices.h"
#include "tools/bench/transcode/BenchSupport.h"

namespace fs = std::filesystem;

namespace {

using namespace bench;

/// How long each state is watched, in milliseconds of real time.
constexpr Int64 SpanMs = 10000;
/// How long an added file may take to be probed and shown in its row.
constexpr Int64 AddPatienceMs = 20000;
/// How long a state is left to settle before it is watched (the preview shows its first pictures).
constexpr Int64 SettleMs = 1500;

/// The program's presenter, counting what it hands to the X server.
class TCountingPresenter : public SdlPresenter {
public:
  void Present(HWND Wnd, const Region& Dirty) override {
    ++FPresents;
    SdlPresenter::Present(Wnd, Dirty);
  }
  long Presents() const { return FPresents; }

private:
  long FPresents { 0 };
};

/// What one state cost.
struct TFigures {
  double PresentsPerSecond { 0 };
  double CpuPercent { 0 };  // of one processor
  double WakeUpsPerSecond { 0 };
  long MainThreadWakeUps { 0 };  // voluntary, over the span
};

/// How many times the process's threads, those that ended too, were switched out so far.
long ContextSwitches() {
  rusage Usage {};
  getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_nvcsw + Usage.ru_nivcsw;
}

/// How many times the calling thread gave up the processor to wait so far.
long VoluntaryWakeUps() {
  rusage Usage {};
  getrusage(RUSAGE_THREAD, &Usage);
  return Usage.ru_nvcsw;
}

/// The converter's windows as the program makes them, installed in a folder of their own for a user whose
/// home is another.
class TConverter {
public:
  TConverter() {
    const fs::path Root = fs::temp_directory_path() / ("zorvik-bench-idle-" + std::to_string(getpid()));
    fs::remove_all(Root);
    fs::create_directories(Root / "install");
    fs::create_directories(Root / "home");
    FRoot = Root.string();
    OverrideExePath((Root / "install").string());
    setenv("HOME", (Root / "home").c_str(), 1);
    FApp.Initialize();
    CreateConverterForms(FApp, { &FEngine, &FPower, &FSound, &FShellOpen });
    Form1->Show();
  }

  ~TConverter() {
    Form1 = nullptr;
    std::error_code Ignored;
    fs::remove_all(FRoot, Ignored);
  }

  /// Adds AFile through the window's add command; its row is selected, which opens it in the preview.
  void Add(const String& AFile) {
    const int Rows = Form1->lvFiles->Items()->Count();
    SetModalResponder("TskOpenDlgForm", [](TCustomForm* ADialog) { static_cast<TskOpenDlgForm*>(ADialog)->OpenButtonClick(nullptr); });
    Form1->OpenDialog1->SetFileName(AFile);
    Form1->btnAdd->Click();
    SetModalResponder("TskOpenDlgForm", {});
    // The file is probed on a worker: its row comes when the probe reports back.
    const Int64 End = CurrentClock().Now() + AddPatienceMs;
    while (Form1->lvFiles->Items()->Count() != Rows + 1 && CurrentClock().Now() < End) Serve(10);
    if (Form1->lvFiles->Items()->Count() != Rows + 1) throw std::runtime_error("not added: " + AFile);
  }

  /// Serves the loop as the program's does for AMilliseconds of real time.
  void Serve(Int64 AMilliseconds) {
    const Int64 End = CurrentClock().Now() + AMilliseconds;
    while (CurrentClock().Now() < End)
      if (!ProcessNextMessage()) WaitForWorkUntil(End);
  }

  /// Lets the window settle, then watches it for the span.
  TFigures Watch() {
    Serve(SettleMs);
    const long Presents = FPresenter.Presents();
    const double Cpu = CpuMilliseconds();
    const long Switches = ContextSwitches();
    const long MainWakeUps = VoluntaryWakeUps();
    const auto Start = std::chrono::steady_clock::now();
    Serve(SpanMs);
    const double Wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    return { double(FPresenter.Presents() - Presents) * 1000 / Wall, (CpuMilliseconds() - Cpu) * 100 / Wall,
             double(ContextSwitches() - Switches) * 1000 / Wall, VoluntaryWakeUps() - MainWakeUps };
  }

private:
  String FRoot;
  TCountingPresenter FPresenter;
  TNoPower FPower;
  TNoSound FSound;
  TNoShellOpen FShellOpen;
  TApplication FApp { nullptr };
  // Gone before the windows, as in the program: its threads end while the window is whole.
  TFFConverterEngine FEngine;
};

/// Moves the pointer onto the middle of AControl, where it rests: the control's hover starts as under a
/// user's hand.
void RestPointerOn(TControl* AControl) {
  const TPoint Middle = AControl->ClientToScreen({ AControl->ClientWidth() / 2, AControl->ClientHeight() / 2 });
  SetCursorPos(Middle.X, Middle.Y);
}

/// A state of the window: its name, the step that brings it about from the one before, and its aim of
/// presents a second.
struct TState {
  const char* Name;
  std::function<void(TConverter&)> Enter;
  double MostPresents;
};

const std::vector<TState>& States() {
  static const std::vector<TState> List {
    { "no window", [](TConverter&) { Form1->Hide(); }, 0 },
    { "no file", [](TConverter&) { Form1->Show(); }, 0 },
    { "clip held as it opens", [](TConverter& AConverter) { AConverter.Add(Clip()); }, 0 },
    { "clip playing", [](TConverter&) { Form1->skSkinButton13Click(nullptr); }, 25 },
    { "clip paused", [](TConverter&) { Form1->skSkinButton14Click(nullptr); }, 0 },
    { "clip stopped", [](TConverter&) { Form1->skSkinButton15Click(nullptr); }, 0 },
    { "sound file held", [](TConverter& AConverter) { AConverter.Add(SoundMP2()); }, 0 },
    { "sound file playing", [](TConverter&) { Form1->skSkinButton13Click(nullptr); }, 50 },
    { "sound file paused", [](TConverter&) { Form1->skSkinButton14Click(nullptr); }, 0 },
    { "pointer over an edit", [](TConverter&) { RestPointerOn(Form1->Video_OutPut_Folder_Edit); }, 0 },
  };
  return List;
}

std::vector<TFigures> Figures(States().size());
TConverter* TheConverter = nullptr;

/// The states follow each other in one window, in order, each brought about by its step.
void BM_Idle(benchmark::State& AState, size_t AIndex) {
  for (auto _ : AState) {
    States()[AIndex].Enter(*TheConverter);
    Figures[AIndex] = TheConverter->Watch();
    AState.SetIterationTime(double(SpanMs) / 1000);
  }
  AState.counters["presents_per_s"] = Figures[AIndex].PresentsPerSecond;
  AState.counters["cpu_percent"] = Figures[AIndex].CpuPercent;
  AState.counters["wake_ups_per_s"] = Figures[AIndex].WakeUpsPerSecond;
  AState.counters["main_thread_wake_ups"] = double(Figures[AIndex].MainThreadWakeUps);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "bench_idle: needs an X server (DISPLAY)\n");
    return 1;
  }
  // The screen is what is measured: the sound goes to SDL's silent device unless one is chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  try {
    // The window's logger is the process's, so the window is made before anything logs.
    TConverter Converter;
    Clip();
    SoundMP2();
    TheConverter = &Converter;
    for (size_t I = 0; I < States().size(); ++I)
      benchmark::RegisterBenchmark((String("Idle/") + States()[I].Name).c_str(), BM_Idle, I)
          ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nthe main window left alone for %.1f s in each state (after %.1f s to settle)\n", SpanMs / 1000.0,
                SettleMs / 1000.0);
    const double Reference = Figures[0].CpuPercent;
    for (size_t I = 0; I < States().size(); ++I) {
      const bool Still = States()[I].MostPresents == 0;
      std::printf("  %-22s %6.1f presents/s (aim: at most %2.0f), %5.2f %% of one processor, %6.1f wake-ups/s, "
                  "%4ld main-thread wake-ups",
                  States()[I].Name, Figures[I].PresentsPerSecond, States()[I].MostPresents, Figures[I].CpuPercent,
                  Figures[I].WakeUpsPerSecond, Figures[I].MainThreadWakeUps);
      if (Still && I > 0)
        std::printf(" (aims: at most 20; at most 0.3 %% over no window: %+.2f %%)", Figures[I].CpuPercent - Reference);
      std::printf("\n");
    }
    benchmark::Shutdown();
  } catch (const std::exception& E) {
    std::fprintf(stderr, "bench_idle: %s\n", E.what());
    return 1;
  }
  return 0;
}
