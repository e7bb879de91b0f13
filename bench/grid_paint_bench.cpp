// A full repaint of a draw grid with a 1920 x 1080 client (no border, no
// scroll bars, 40 columns of 48 and rows of 18 pixels, so 40 x 60 cells
// show) through WM_PAINT on the headless backend. The cell handler fills
// the cell and draws a short precomputed text; the grid draws its lines.
// Cases: 1,000 rows at the top and 100,000,000 rows at the top, the middle
// and the end. Goal: under 16 ms a frame on one core, the long grid within
// 10 percent of the short one.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/HostWindowBench.h"
#include "grids/GridsVx.h"
#include "platform/win/Headless.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

namespace {

using namespace vx;

constexpr Integer kCols = 40, kColW = 48, kRowH = 18, kWidth = 1920, kHeight = 1080;

class TBenchGrid : public TDrawGridVx {
 public:
  explicit TBenchGrid(TComponent* AOwner) : TDrawGridVx(AOwner) {
    for (Integer I = 0; I < 97; ++I) FTexts.push_back(std::to_string(1000 + (I * 37) % 9000));
    SetBorderStyle(bsNone);
    HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    SetDefaultColWidth(kColW);
    SetDefaultRowHeight(kRowH);
    SetFixedColCount(0);
    SetFixedRowCount(0);
    SetColCount(kCols);
    for (Integer I = 0; I < kCols; ++I) SetColWidths(I, kColW);
    SetOnDrawCell([this](TObject*, Integer ACol, Integer ARow, TRect R, TGridDrawState) {
      TCanvas* C = Canvas();
      C->Brush()->SetColor(((ACol + ARow) & 1) ? TColor(0xFAF4F0) : clWhite);
      C->FillRect(R);
      const std::string& S = FTexts[static_cast<size_t>((ARow * 7 + ACol) % 97)];
      TRect T(R.Left + 2, R.Top, R.Right - 3, R.Bottom);
      DrawText(C->Handle(), S.data(), static_cast<Integer>(S.size()), &T,
               DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    });
  }
  void SetRows(Integer N) {
    SetRowCount(N);
    for (Integer I = 0; I < std::min(N, 6); ++I) SetRowHeights(I, kRowH);
  }

 private:
  std::vector<std::string> FTexts;
};

HWND Host() {
  static HWND W = bench::HostWindow("GridPaintBenchHost", kWidth, kHeight);
  return W;
}

// Rows, and where the view stands: 0 top, 1 middle, 2 end.
void Repaint(benchmark::State& State, Integer Rows, Integer Where) {
  TBenchGrid G(nullptr);
  G.SetBounds(0, 0, kWidth, kHeight);
  G.SetParentWindow(Host());
  G.HandleNeeded();
  G.SetRows(Rows);
  ProcessPendingMessages();
  if (Where == 1) G.SetTopRow(Rows / 2);
  if (Where == 2) G.SafeSetTopRow(Rows - 1);
  ProcessPendingMessages();
  for (auto _ : State) {
    InvalidateRect(G.Handle(), nullptr, FALSE);
    UpdateWindow(G.Handle());
  }
  State.counters["fps"] = benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}

void BM_GridFullRepaint(benchmark::State& State) { Repaint(State, static_cast<Integer>(State.range(0)), 0); }
BENCHMARK(BM_GridFullRepaint)->Arg(1000)->Arg(100000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GridFullRepaintMiddle(benchmark::State& State) { Repaint(State, static_cast<Integer>(State.range(0)), 1); }
BENCHMARK(BM_GridFullRepaintMiddle)->Arg(100000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GridFullRepaintEnd(benchmark::State& State) { Repaint(State, static_cast<Integer>(State.range(0)), 2); }
BENCHMARK(BM_GridFullRepaintEnd)->Arg(100000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
