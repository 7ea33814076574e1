// Shortening a job-list cell: a 500-character path cut with "..." to a 200-pixel cell, each way of
// measuring against one measurement of the whole path the same way. In a sanitizer build run with
// ASAN_OPTIONS=quarantine_size_mb=0: the allocator's quarantine otherwise hands the first benchmark of
// the run fresh pages only, which makes it several times slower than the same work later.
#include <benchmark/benchmark.h>

#include "platform/base/SysUtils.h"
#include "platform/gdi/TBitmap.h"
#include "platform/gdi/TCanvas.h"
#include "skin/core/skCaptionText.h"

namespace {

constexpr int CellWidth = 200;

// Folders of Latin and Chinese names, 500 characters in all.
String LongPath() {
  String Path;
  for (int I = 0; CodePointCount(Path) < 500; ++I) Path += "/视频素材" + IntToStr(I) + "/holiday_clips";
  size_t End = 0;
  for (int I = 0; I < 500; ++I) ReadCodePoint(Path, End);
  return Path.substr(0, End);
}

const String Path = LongPath();

// A cell's canvas in the list's 13-pixel font, with the path's glyphs in the cache before anything is timed.
TCanvas* CellCanvas() {
  static TBitmap* Cell = [] {
    auto* B = new TBitmap;
    B->SetSize(CellWidth, 20);
    B->Canvas()->Font()->SetName("Tahoma");
    B->Canvas()->Font()->SetHeight(-13);
    GetTextWidthW(B->Canvas(), Path);
    return B;
  }();
  return Cell->Canvas();
}

void BM_MeasureWholeText(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(CellCanvas()->TextWidth(Path));
}

void BM_ShortenText(benchmark::State& State) {
  for (auto _ : State) {
    String Text = Path;
    ShortenText(CellCanvas(), Text, CellWidth);
    benchmark::DoNotOptimize(Text.data());
  }
}

void BM_MeasureWholeTextW(benchmark::State& State) {
  for (auto _ : State) benchmark::DoNotOptimize(GetTextWidthW(CellCanvas(), Path));
}

void BM_ShortenTextW(benchmark::State& State) {
  for (auto _ : State) {
    String Text = Path;
    ShortenTextW(CellCanvas(), Text, CellWidth);
    benchmark::DoNotOptimize(Text.data());
  }
}

}  // namespace

BENCHMARK(BM_MeasureWholeText);
BENCHMARK(BM_ShortenText);
BENCHMARK(BM_MeasureWholeTextW);
BENCHMARK(BM_ShortenTextW);
