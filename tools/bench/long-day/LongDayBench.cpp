// A long day's use of the converter's main window over the real engine: cycles of a folder of 40 mixed 3 s
// clips (four kinds of container and codecs) added, converted with 4 tasks at once, stopped once 20 rows are
// done, started again until every row is done, and the list cleared. After each clear it prints the process's
// resident memory and the allocator's live heap (in use in its arenas and in blocks of their own). The
// reference is the first cycle's figure: aim, the last cycle's resident memory within 30 MB of it.
// The cycle count is the first argument (20 unless given).
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <vector>

#include "app/engine/TFFConverterEngine.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm5.h"
#include "app/program/ConverterForms.h"
#include "platform/base/FileUtils.h"
#include "platform/base/FreeMemory.h"
#include "platform/base/MainThread.h"
#include "platform/display/HeadlessPresenter.h"
#include "platform/ui/toolkit/ModalResponders.h"
#include "platform/ui/toolkit/TApplication.h"
#include "platform/ui/toolkit/TButton.h"
#include "platform/ui/toolkit/TListItem.h"
#include "platform/ui/toolkit/TListItems.h"
#include "skin/boxctrls/TskSkinComboBox.h"
#include "skin/controls/TskSkinButton.h"
#include "skin/controls/TskSkinCheckRadioBox.h"
#include "skin/controls/TskSkinCustomListView.h"
#include "skin/dialogs/TskSelDirDlgForm.h"
#include "skin/dialogs/TskSkinSelectDirectoryDialog.h"
#include "tests/MemoryBound.h"
#include "tools/bench/SilentServices.h"
#include "tools/bench/transcode/BenchSupport.h"

namespace fs = std::filesystem;

namespace {

constexpr int Rows = 40;
constexpr int StopAfter = 20;
constexpr int DefaultCycles = 20;
constexpr double AimMB = 30;

/// The clips of a day: 3 s each of the fixture picture and tone in four containers with their usual codecs.
std::vector<String> MixedClips() {
  const String Folder = bench::Folder();
  return {
    bench::Made(Folder + "/day-640x360.avi", 2, { { "t", "3" }, { "s", "640x360" }, { "vcodec", "mpeg4" }, { "acodec", "mp2" } }),
    bench::Made(Folder + "/day-640x360.mp4", 2, { { "t", "3" }, { "s", "640x360" }, { "vcodec", "libx264" }, { "acodec", "aac" } }),
    bench::Made(Folder + "/day-320x240.mkv", 2, { { "t", "3" }, { "vcodec", "mpeg4" }, { "acodec", "flac" } }),
    bench::Made(Folder + "/day-320x240.mpg", 2, { { "t", "3" }, { "vcodec", "mpeg1video" }, { "acodec", "mp2" } }),
  };
}

/// The memory figures after one cycle, in MB.
struct TAtRest {
  double Resident;
  double LiveHeap;
};

TAtRest MeasureAtRest() {
  const struct mallinfo2 Heap = mallinfo2();
  return { ResidentMiB(), double(Heap.uordblks + Heap.hblkhd) / (1024 * 1024) };
}

/// The converter's windows on a headless screen over the real engine, installed in a folder of their own for
/// a user whose home is another, with a folder of the day's clips (links to the mixed clips in turn).
class TLongDay {
public:
  TLongDay() {
    FRoot = (fs::temp_directory_path() / ("zorvik-bench-long-day-" + std::to_string(getpid()))).string();
    fs::remove_all(FRoot);
    for (const char* Folder : { "install", "home", "clips" }) fs::create_directories(fs::path(FRoot) / Folder);
    OverrideExePath(FRoot + "/install");
    setenv("HOME", (FRoot + "/home").c_str(), 1);
    // The window's logger is the process's, so it is made before the clips are.
    CreateConverterForms(FApp, { &FEngine, &FPower, &FSound, &FShellOpen });
    const std::vector<String> Clips = MixedClips();
    for (int I = 0; I < Rows; ++I) {
      const String& Clip = Clips[size_t(I) % Clips.size()];
      fs::create_symlink(Clip, fs::path(FRoot) / "clips" / ("clip-" + std::to_string(I) + fs::path(Clip).extension().string()));
    }
    Form1->Show();
    FScreen.PumpUntilIdle();
    Form5->skSkinCheckRadioBox5->SetChecked(true);
    Form5->skSkinComboBox2->SetItemIndex(3);
    SetModalResponder("TskSelDirDlgForm", [this](TCustomForm* ADialog) {
      FScreen.PumpUntilIdle();
      TskSkinButton* Ok = static_cast<TskSelDirDlgForm*>(ADialog)->OkButton;
      const TPoint Centre = Ok->ClientToScreen({ Ok->Width() / 2, Ok->Height() / 2 });
      FScreen.Click(Centre.X, Centre.Y);
    });
    SetDefaultModalResponder([this](TCustomForm* ABox) {
      FFailed = true;
      ABox->SetModalResult(mrOk);
    });
  }

  ~TLongDay() {
    SetModalResponder("TskSelDirDlgForm", {});
    SetDefaultModalResponder({});
    Form1 = nullptr;
    Form5 = nullptr;
    std::error_code Ignored;
    fs::remove_all(FRoot, Ignored);
  }

  /// One cycle: the folder added, started, stopped once StopAfter rows are done, started again until every
  /// row is done, and cleared.
  void Cycle() {
    Form1->skSkinSelectDirectoryDialog1->SetDirectory(FRoot + "/clips");
    Form1->Button12->Click();
    ServeUntil([] { return !Form1->LongWorkRunning(); });
    if (Form1->lvFiles->Items()->Count() != Rows) throw std::runtime_error("the day's clips were not all added");
    Form1->btnStart->Click();
    ServeUntil([this] { return Done() >= StopAfter; });
    Form1->btnStop->Click();
    ServeUntil([] { return Form1->btnClear->Enabled(); });
    Form1->btnStart->Click();
    ServeUntil([this] { return Form1->btnClear->Enabled() && Done() == Rows; });
    Form1->btnClear->Click();
    FScreen.PumpUntilIdle();
  }

private:
  int Done() const {
    int Count = 0;
    TListItems* Items = Form1->lvFiles->Items();
    for (int I = 0; I < Items->Count(); ++I) Count += Items->Item(I)->SubItems()->Strings(3) == "100%";
    return Count;
  }

  /// Serves the window until AHolds; a message box (a failed row) ends the day.
  void ServeUntil(const std::function<bool()>& AHolds) {
    while (!AHolds() && !FFailed) {
      FScreen.PumpUntilIdle();
      WaitServing(AHolds, 10);
    }
    if (FFailed) throw std::runtime_error("a message box came up: a row failed");
  }

  String FRoot;
  bool FFailed { false };
  HeadlessPresenter FScreen { { 1280, 800 } };
  TNoPower FPower;
  TNoSound FSound;
  TNoShellOpen FShellOpen;
  TApplication FApp { nullptr };
  // Gone before the windows, as in the program: its threads end while the window is whole.
  TFFConverterEngine FEngine;
};

}  // namespace

int main(int argc, char** argv) {
  // As the program does.
  LimitAllocatorArenas();
  const int Cycles = argc > 1 ? std::atoi(argv[1]) : DefaultCycles;
  try {
    TLongDay Day;
    std::printf("a long day: %d cycles of %d mixed 3 s clips added, 4 tasks, stopped after %d rows done, started again "
                "to the end, cleared\n", Cycles, Rows, StopAfter);
    std::vector<TAtRest> Figures;
    for (int Cycle = 1; Cycle <= Cycles; ++Cycle) {
      Day.Cycle();
      Figures.push_back(MeasureAtRest());
      std::printf("  after cycle %2d: resident %7.1f MB (%+6.1f MB from the first), live heap %6.1f MB (%+6.1f MB)\n",
                  Cycle, Figures.back().Resident, Figures.back().Resident - Figures[0].Resident,
                  Figures.back().LiveHeap, Figures.back().LiveHeap - Figures[0].LiveHeap);
      std::fflush(stdout);
    }
    const double Growth = Figures.back().Resident - Figures[0].Resident;
    std::printf("  resident growth over the day %+.1f MB (aim: within %.0f MB of the first cycle): %s\n", Growth, AimMB,
                Growth <= AimMB ? "met" : "NOT met");
  } catch (const std::exception& E) {
    std::fprintf(stderr, "bench_long_day: %s\n", E.what());
    return 1;
  }
  return 0;
}
