// Painting a data grid: a TDBGridVx with a 1920 x 1080 client (no border,
// titles and the indicator on) in view mode over an in-memory table of
// 1,000 or 1,000,000 records (id, city, cat, qty, price, made as the
// in-memory table's benchmark makes them), 40 columns of 48 pixels (the
// five fields eight times) and rows of 18 pixels, on the headless backend.
// Each iteration invalidates the client and paints it through WM_PAINT;
// the scroll cases first move one page down through the vertical scroll
// bar.
//
// Beside it, in the same run, Qt 5's QTableView draws the same size with
// 1,000,000 rows, 40 columns of 48 and rows of 18 (the anchor program,
// built against qtbase5-dev, run offscreen). Goals: every case at most a
// third of the anchor's time for the same operation, and the 1,000,000-record
// cases within 10 percent of the 1,000-record ones. The summary at the end
// prints each figure beside its goal.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/CityTableBench.h"
#include "bench/HostWindowBench.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

constexpr Integer kWidth = 1920, kHeight = 1080, kColW = 48, kRowH = 18;

// ---------------------------------------------------------------------------
// The records, as the in-memory table's benchmark makes them

std::unique_ptr<TMemTableVx> NewTable(Integer Count) {
  auto T = bench::NewCityTable();
  bench::LoadCityRows(T.get(), bench::MakeCityRows(Count));
  T->Open();
  return T;
}

// One table of each size for the whole run.
TMemTableVx* Table(Integer Count) {
  static std::map<Integer, std::unique_ptr<TMemTableVx>> Tables;
  auto& T = Tables[Count];
  if (!T) T = NewTable(Count);
  return T.get();
}

HWND Host() {
  static HWND W = bench::HostWindow("DBGridBenchHost", kWidth, kHeight);
  return W;
}

// A borderless grid filling the host window, its source over the table of
// Count records (not bound yet).
std::unique_ptr<TDBGridVx> NewHostGrid(TDataSource& Source, Integer Count) {
  Source.SetDataSet(Table(Count));
  Table(Count)->First();
  auto Grid = std::make_unique<TDBGridVx>(nullptr);
  Grid->SetBorderStyle(bsNone);
  Grid->SetBounds(0, 0, kWidth, kHeight);
  Grid->SetParentWindow(Host());
  Grid->HandleNeeded();
  return Grid;
}

void FreeHostGrid(std::unique_ptr<TDBGridVx>& Grid) {
  Grid->SetDataSource(nullptr);
  Grid.reset();
  ProcessPendingMessages();
}

// The grid of the benchmark over the table of Count records.
struct TBenchGrid {
  explicit TBenchGrid(Integer Count) {
    Grid = NewHostGrid(Source, Count);
    static const char* const Fields[] = {"id", "city", "cat", "qty", "price"};
    for (Integer Copy = 0; Copy < 8; ++Copy)
      for (const char* F : Fields) {
        TColumnVx* C = Grid->Columns()->Add();
        C->SetFieldName(F);
        C->SetWidth(kColW);
      }
    Grid->SetRowHeight(kRowH);
    Grid->SetDataSource(&Source);
    ProcessPendingMessages();
  }
  ~TBenchGrid() { FreeHostGrid(Grid); }
  void Paint() {
    InvalidateRect(Grid->Handle(), nullptr, FALSE);
    UpdateWindow(Grid->Handle());
  }
  // As the vertical scroll bar reports a click below its thumb.
  void PageDown() { Grid->VertScrollBarMessage(SB_PAGEDOWN, 0); }

  TDataSource Source{nullptr};
  std::unique_ptr<TDBGridVx> Grid;
};

// ---------------------------------------------------------------------------
// Figures kept for the summary: the best milliseconds per frame of a case

std::map<std::string, double>& Best() {
  static std::map<std::string, double> M;
  return M;
}

void Keep(const std::string& Name, double Ms) {
  auto It = Best().find(Name);
  if (It == Best().end() || Ms < It->second) Best()[Name] = Ms;
}

using TClock = std::chrono::steady_clock;

// Where the view stands: 0 top, 1 middle, 2 last page.
void Repaint(benchmark::State& State, const char* Case, Integer Where) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TBenchGrid G(Count);
  TMemTableVx* T = Table(Count);
  if (Where == 1) T->SetRecNo(Count / 2);
  if (Where == 2) T->Last();
  ProcessPendingMessages();
  G.Paint();
  for (auto _ : State) {
    const auto T0 = TClock::now();
    G.Paint();
    Keep(std::string(Case) + "/" + std::to_string(Count),
         std::chrono::duration<double, std::milli>(TClock::now() - T0).count());
  }
  State.counters["rows"] = G.Grid->RowCount();
}

void BM_DBGridFullRepaint(benchmark::State& State) { Repaint(State, "BM_DBGridFullRepaint", 0); }
BENCHMARK(BM_DBGridFullRepaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DBGridFullRepaintMiddle(benchmark::State& State) { Repaint(State, "BM_DBGridFullRepaintMiddle", 1); }
BENCHMARK(BM_DBGridFullRepaintMiddle)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DBGridFullRepaintLast(benchmark::State& State) { Repaint(State, "BM_DBGridFullRepaintLast", 2); }
BENCHMARK(BM_DBGridFullRepaintLast)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DBGridScrollPage(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TBenchGrid G(Count);
  TMemTableVx* T = Table(Count);
  G.Paint();
  const std::string Name = "BM_DBGridScrollPage/" + std::to_string(Count);
  for (auto _ : State) {
    if (T->RecNo() > Count - 2 * kHeight / kRowH) {
      // Back to the top before the last pages, outside the figure: every
      // frame measured really moves a page.
      State.PauseTiming();
      T->First();
      G.Paint();
      State.ResumeTiming();
    }
    const auto T0 = TClock::now();
    G.PageDown();
    G.Paint();
    Keep(Name, std::chrono::duration<double, std::milli>(TClock::now() - T0).count());
  }
}
BENCHMARK(BM_DBGridScrollPage)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---------------------------------------------------------------------------
// Sorting by title clicks and filtering through the filter row, beside the
// same work asked of the table directly. The grid shows the five fields once
// (100 pixels each) in view mode; its reaction (rows, scroll bars, the
// repaint the pending messages bring) is inside the figure.

struct TFilterSortGrid {
  explicit TFilterSortGrid(Integer Count) {
    Grid = NewHostGrid(Source, Count);
    for (const char* F : {"id", "city", "cat", "qty", "price"}) {
      TColumnVx* C = Grid->Columns()->Add();
      C->SetFieldName(F);
      C->SetWidth(100);
      C->Title()->SetTitleButton(true);
    }
    Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking, dghMultiSortMarking});
    Grid->STFilter()->SetVisible(true);
    Grid->STFilter()->SetLocal(true);
    Grid->SetSortLocal(true);
    Grid->SetRowHeight(kRowH);
    Grid->SetDataSource(&Source);
    ProcessPendingMessages();
  }
  ~TFilterSortGrid() { FreeHostGrid(Grid); }
  TColumnVx* Column(const char* Field) {
    for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
      if (Grid->Columns()->Columns(I)->FieldName() == Field) return Grid->Columns()->Columns(I);
    return nullptr;
  }
  Integer DataCol(const char* Field) { return Grid->VisibleColumns()->IndexOf(Column(Field)); }

  TDataSource Source{nullptr};
  std::unique_ptr<TDBGridVx> Grid;
};

double Ms(TClock::time_point T0) { return std::chrono::duration<double, std::milli>(TClock::now() - T0).count(); }

// A click on the city title, then a Ctrl+click on the price title and Ctrl
// released: the grid sorts by city, then by city and price.
void BM_DBGridSortByTitle(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TFilterSortGrid G(Count);
  TMemTableVx* T = Table(Count);
  const std::string Name = "BM_DBGridSortByTitle/" + std::to_string(Count);
  for (auto _ : State) {
    const auto T0 = TClock::now();
    G.Grid->SortMarkingTitleClick(G.Column("city"), false);
    ProcessPendingMessages();
    G.Grid->SortMarkingTitleClick(G.Column("price"), true);
    G.Grid->FinishSortMarking();
    ProcessPendingMessages();
    Keep(Name, Ms(T0));
    State.PauseTiming();
    G.Grid->ClearSortMarkers();
    T->SortByFields("id");
    ProcessPendingMessages();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_DBGridSortByTitle)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same two sorts asked of the table.
void BM_MemTableSortByFields(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TMemTableVx* T = Table(Count);
  const std::string Name = "BM_MemTableSortByFields/" + std::to_string(Count);
  for (auto _ : State) {
    const auto T0 = TClock::now();
    T->SortByFields("city");
    T->SortByFields("city;price");
    Keep(Name, Ms(T0));
    State.PauseTiming();
    T->SortByFields("id");
    State.ResumeTiming();
  }
}
BENCHMARK(BM_MemTableSortByFields)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// "> 10" typed in the price filter cell, "~ City1%" in the city cell, "<> 5"
// in the qty cell, then Enter.
void BM_DBGridFilterRow(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TFilterSortGrid G(Count);
  TMemTableVx* T = Table(Count);
  const std::string Name = "BM_DBGridFilterRow/" + std::to_string(Count);
  Integer Rows = 0;
  for (auto _ : State) {
    const auto T0 = TClock::now();
    G.Grid->StartEditFilter(G.DataCol("price"));
    G.Grid->FilterEdit()->SetText("> 10");
    G.Grid->StartEditFilter(G.DataCol("city"));
    G.Grid->FilterEdit()->SetText("~ City1%");
    G.Grid->StartEditFilter(G.DataCol("qty"));
    G.Grid->FilterEdit()->SetText("<> 5");
    SendMessage(G.Grid->FilterEdit()->Handle(), WM_CHAR, '\r', 0);
    ProcessPendingMessages();
    Keep(Name, Ms(T0));
    State.PauseTiming();
    Rows = T->RecordCount();
    G.Grid->StopEditFilter();
    G.Grid->ClearFilter();
    T->SetFiltered(false);
    T->SetFilter("");
    ProcessPendingMessages();
    State.ResumeTiming();
  }
  State.counters["rows"] = Rows;
}
BENCHMARK(BM_DBGridFilterRow)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// The same filter asked of the table.
void BM_MemTableFilter(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TMemTableVx* T = Table(Count);
  const std::string Name = "BM_MemTableFilter/" + std::to_string(Count);
  Integer Rows = 0;
  for (auto _ : State) {
    const auto T0 = TClock::now();
    T->SetFilter("price > 10 and city like 'City1%' and qty <> 5");
    T->SetFiltered(true);
    Keep(Name, Ms(T0));
    State.PauseTiming();
    Rows = T->RecordCount();
    T->SetFiltered(false);
    T->SetFilter("");
    State.ResumeTiming();
  }
  State.counters["rows"] = Rows;
}
BENCHMARK(BM_MemTableFilter)->Arg(1000000)->Iterations(5)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The Qt anchor

// Milliseconds per frame of the anchor, or a negative value when it could
// not run; Scroll moves the view every frame.
double RunAnchor(bool Scroll) {
#ifdef VEXOR_QT_ANCHOR
  // For profiling the grid alone.
  if (std::getenv("VEXOR_BENCH_NO_ANCHOR")) return -1;
  const std::string Cmd = std::string("QT_QPA_PLATFORM=offscreen '") + VEXOR_QT_ANCHOR + "' 30 " +
                          (Scroll ? "1" : "0") + " 2>/dev/null";
  FILE* P = popen(Cmd.c_str(), "r");
  if (!P) return -1;
  char Line[256];
  double Ms = -1;
  while (std::fgets(Line, sizeof Line, P)) {
    const char* At = std::strstr(Line, "repaint:");
    if (At) Ms = std::atof(At + 8);
  }
  pclose(P);
  return Ms;
#else
  (void)Scroll;
  return -1;
#endif
}

void Summary() {
  const double QtFull = RunAnchor(false);
  const double QtScroll = RunAnchor(true);
  const long Cores = sysconf(_SC_NPROCESSORS_ONLN);
  std::printf("\nData grid painting, 1920 x 1080, 40 x 48 px columns, 18 px rows (best frame; cores: %ld)\n", Cores);
  if (QtFull > 0)
    std::printf("  Qt 5 QTableView anchor: full repaint %.2f ms, page scroll %.2f ms\n", QtFull, QtScroll);
  else
    std::printf("  Qt 5 QTableView anchor: not built or not runnable (qtbase5-dev and the anchor source)\n");
  const auto Row = [&](const std::string& Name, double Anchor, const std::string& Short) {
    auto It = Best().find(Name);
    if (It == Best().end()) return;
    const double Ms = It->second;
    std::printf("  %-36s %8.2f ms", Name.c_str(), Ms);
    if (Anchor > 0)
      std::printf("  goal <= %.2f ms (a third of Qt's %.2f): %s, ratio to Qt %.2f", Anchor / 3, Anchor,
                  Ms <= Anchor / 3 ? "met" : "NOT met", Ms / Anchor);
    auto S = Best().find(Short);
    if (!Short.empty() && S != Best().end() && S->second > 0)
      std::printf("; vs %s %.2f: %+.1f%% (goal within 10%%: %s)", Short.c_str(), S->second,
                  (Ms / S->second - 1) * 100, Ms <= S->second * 1.10 ? "met" : "NOT met");
    std::printf("\n");
  };
  Row("BM_DBGridFullRepaint/1000", QtFull, "");
  Row("BM_DBGridFullRepaint/1000000", QtFull, "BM_DBGridFullRepaint/1000");
  Row("BM_DBGridFullRepaintMiddle/1000000", QtFull, "BM_DBGridFullRepaint/1000");
  Row("BM_DBGridFullRepaintLast/1000000", QtFull, "BM_DBGridFullRepaint/1000");
  Row("BM_DBGridScrollPage/1000", QtScroll, "");
  Row("BM_DBGridScrollPage/1000000", QtScroll, "BM_DBGridScrollPage/1000");
  Row("BM_MemTableSortByFields/1000000", -1, "");
  Row("BM_DBGridSortByTitle/1000000", -1, "BM_MemTableSortByFields/1000000");
  Row("BM_MemTableFilter/1000000", -1, "");
  Row("BM_DBGridFilterRow/1000000", -1, "BM_MemTableFilter/1000000");
}

}  // namespace
}  // namespace vx

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  vx::Summary();
  return 0;
}
