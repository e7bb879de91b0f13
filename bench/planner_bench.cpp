// The planner: a data source loading a year of items through its field map
// from an in-memory table of ten thousand rows, against a plain walk of the
// same table reading the same eight fields, measured in the same run (goal:
// the load takes at most three times the walk); and the week view rebuilt
// (and painted) over a busy calendar and over a crammed week.

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "bench/HostWindowBench.h"
#include "bench/PlannerViewBench.h"
#include "bench/PlannerYearBench.h"
#include "memtable/MemTableVx.h"
#include "planner/PlannerDataVx.h"
#include "planner/PlannerTimelinesVx.h"
#include "planner/PlannerViewsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"

namespace vx {
namespace {

constexpr Integer PlannerRows = 10000;

// Ten thousand items of 2027 with the eight mapped fields, from a fixed seed.
std::unique_ptr<TMemTableVx> NewPlanTable() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  T->FieldDefs()->Add("Title", ftString, 40);
  T->FieldDefs()->Add("Body", ftString, 100);
  T->FieldDefs()->Add("StartTime", ftDateTime);
  T->FieldDefs()->Add("EndTime", ftDateTime);
  T->FieldDefs()->Add("AllDay", ftBoolean);
  T->FieldDefs()->Add("ResourceID", ftInteger);
  T->FieldDefs()->Add("ItemID", ftInteger);
  T->FieldDefs()->Add("FillColor", ftInteger);
  T->CreateDataSet();
  std::mt19937 Rng(20270101);
  std::uniform_int_distribution<int> Day(0, 363), Minute(0, 23 * 60), Length(15, 240), Resource(1, 8);
  const TDateTime Year = EncodeDate(2027, 1, 1);
  for (Integer I = 0; I < PlannerRows; ++I) {
    const TDateTime Start = Year + Day(Rng) + Minute(Rng) / 1440.0;
    T->AppendRecord({"Meeting " + IntToStr(I), "Agenda of meeting " + IntToStr(I), Start,
                     Start + Length(Rng) / 1440.0, I % 17 == 0, Resource(Rng), I, Integer(0x80A0C0 + I % 64)});
  }
  return T;
}

// What any reader of the table pays: every row, the same eight fields.
double PlainWalk(TMemTableVx* T) {
  TField* F[8];
  for (Integer I = 0; I < 8; ++I) F[I] = T->Fields()->Fields(I);
  double Sum = 0;
  for (T->First(); !T->Eof(); T->Next()) {
    Sum += F[0]->AsString().size() + F[1]->AsString().size();
    Sum += F[2]->AsFloat() + F[3]->AsFloat();
    Sum += F[4]->AsInteger() + F[5]->AsInteger();
    Sum += VarIsNull(F[6]->Value()) ? 0 : 1;
    Sum += F[7]->AsInteger();
  }
  return Sum;
}

void BM_PlannerLoad(benchmark::State& State) {
  auto Table = NewPlanTable();
  TPlannerDataSourceVx Source(nullptr);
  Source.ItemSourceParams()->SetDataSet(Table.get());
  Source.ItemSourceParams()->FieldsMap()->AddAllItems(false);
  double LoadSeconds = 0, WalkSeconds = 0;
  for (auto _ : State) {
    State.PauseTiming();
    const auto W0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(PlainWalk(Table.get()));
    WalkSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - W0).count();
    Source.ResetAutoLoadProcess();
    State.ResumeTiming();
    const auto L0 = std::chrono::steady_clock::now();
    Source.EnsureDataForPeriod(EncodeDate(2027, 1, 1), EncodeDate(2028, 1, 1));
    LoadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - L0).count();
    if (Source.Count() != PlannerRows) State.SkipWithError("not every row was loaded");
  }
  const double N = static_cast<double>(State.iterations());
  State.counters["plain_walk_ms"] = WalkSeconds / N * 1000;
  State.counters["load_ms"] = LoadSeconds / N * 1000;
  State.counters["load_per_walk"] = LoadSeconds / WalkSeconds;
  State.SetItemsProcessed(State.iterations() * PlannerRows);
}
BENCHMARK(BM_PlannerLoad)->Unit(benchmark::kMillisecond);

void BM_PlannerPlainWalk(benchmark::State& State) {
  auto Table = NewPlanTable();
  for (auto _ : State) benchmark::DoNotOptimize(PlainWalk(Table.get()));
  State.SetItemsProcessed(State.iterations() * PlannerRows);
}
BENCHMARK(BM_PlannerPlainWalk)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The week view on the headless screen, 1,400 x 900 pixels, three resources.
// Each iteration rebuilds the view from its items (read the period, sort,
// group, lay out, place); BM_PlannerWeek also paints it whole into its
// window. Goals: a rebuilt and painted week of a busy calendar within one
// frame (16 ms); a week crammed with 10,000 items at most twelve times one
// with 1,000, and under 50 ms.

constexpr Integer ViewWidth = 1400, ViewHeight = 900;

// A planner control filling a host window, its week view showing the week
// of ShownDay over Count items between FirstDay and FirstDay + Days.
struct TBenchWeekView {
  TBenchWeekView(Integer Count, TDateTime FirstDay, Integer Days, TDateTime ShownDay) {
    static HWND Host = bench::HostWindow("PlannerWeekBenchHost", ViewWidth, ViewHeight);
    bench::FillPlannerBenchItems(Source, Count, FirstDay, Days);
    Control = std::make_unique<TPlannerControlVx>(nullptr);
    Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoPlannerToolBoxVx});
    Control->SetBounds(0, 0, ViewWidth, ViewHeight);
    Control->SetParentWindow(Host);
    Control->SetPlannerDataSource(&Source);
    View = static_cast<TPlannerWeekViewVx*>(
        Control->CreatePlannerGrid(TPlannerWeekViewVx::StaticClass(), Control.get()));
    Control->HandleNeeded();
    Control->SetCurrentTime(ShownDay);
    ProcessPendingMessages();
  }
  ~TBenchWeekView() {
    Control->SetPlannerDataSource(nullptr);
    Control.reset();
    ProcessPendingMessages();
  }
  void Paint() {
    InvalidateRect(View->Handle(), nullptr, FALSE);
    UpdateWindow(View->Handle());
  }

  TPlannerDataSourceVx Source{nullptr};
  std::unique_ptr<TPlannerControlVx> Control;
  TPlannerWeekViewVx* View = nullptr;
};

const TDateTime BenchFirstDay = EncodeDate(2027, 3, 1);

void BM_PlannerWeek(benchmark::State& State) {
  TBenchWeekView W(10000, BenchFirstDay, 20 * 7, BenchFirstDay + 10 * 7 + 2);
  for (auto _ : State) {
    W.View->ResetAllData();
    W.Paint();
  }
  State.counters["boxes"] = W.View->SpanItemsCount();
  State.counters["cols"] = W.View->ColCount();
}
BENCHMARK(BM_PlannerWeek)->Unit(benchmark::kMillisecond);

void BM_PlannerWeekDense(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  // The items of the week the view shows, and nothing outside it.
  const TDateTime Week = PlannerStartOfTheWeekVx(BenchFirstDay, PlannerFirstWeekDayNumVx());
  TBenchWeekView W(Count, Week, 7, Week + 2);
  for (auto _ : State) W.View->ResetAllData();
  if (W.View->SpanItemsCount() != Count) State.SkipWithError("not every item is shown");
  Integer Columns = 0;
  for (Integer I = 0; I < W.View->InDayListCount(); ++I) Columns = std::max(Columns, W.View->InDayList(I)->InCellCols());
  State.counters["widest_cluster"] = Columns;
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_PlannerWeekDense)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);


// ---------------------------------------------------------------------------
// The year view of one resource over 10,000 items of its year (fixed seed),
// 1,400 x 900 pixels on the headless screen. Each iteration rebuilds the
// view from its items (read the year into month pieces, sort, lay out the
// lanes, place the boxes) and paints it whole into its window. Goal: one
// frame (16 ms); beside it BM_DBGridFullRepaint/1000 of dbgrid_bench.

void BM_PlannerYear(benchmark::State& State) {
  static HWND Host = bench::HostWindow("PlannerYearBenchHost", ViewWidth, ViewHeight);
  const TDateTime Year = EncodeDate(2027, 1, 1);
  TPlannerDataSourceVx Source(nullptr);
  bench::FillPlannerYearBenchItems(Source, PlannerRows, Year);
  auto Control = std::make_unique<TPlannerControlVx>(nullptr);
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoPlannerToolBoxVx});
  Control->SetBounds(0, 0, ViewWidth, ViewHeight);
  Control->SetParentWindow(Host);
  Control->SetPlannerDataSource(&Source);
  auto* View = static_cast<TPlannerHorzYearViewVx*>(
      Control->CreatePlannerGrid(TPlannerHorzYearViewVx::StaticClass(), Control.get()));
  Control->HandleNeeded();
  Control->SetCurrentTime(Year + 180);
  ProcessPendingMessages();
  for (auto _ : State) {
    View->ResetAllData();
    InvalidateRect(View->Handle(), nullptr, FALSE);
    UpdateWindow(View->Handle());
  }
  Integer Shown = 0;
  for (Integer I = 0; I < View->SpanItemsCount(); ++I) Shown += View->GetSpanItems(I)->BoundRect().IsEmpty() ? 0 : 1;
  if (View->SpanItemsCount() < PlannerRows) State.SkipWithError("not every item is read");
  State.counters["pieces"] = View->SpanItemsCount();
  State.counters["boxes"] = Shown;
  State.SetItemsProcessed(State.iterations() * PlannerRows);
  Control->SetPlannerDataSource(nullptr);
  Control.reset();
  ProcessPendingMessages();
}
BENCHMARK(BM_PlannerYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx

// ---------------------------------------------------------------------------
// The vertical hoursline of one day with three resources on the headless
// screen, 1,400 x 900 pixels, over a store of 10,000 items of one year (fixed
// seed), about 30 of them on the day shown. Each iteration rebuilds the view
// from the store (read the period, sort, lanes, layout, boxes) and paints it
// whole. Goal: within one frame (16 ms) on one core.

#include "planner/PlannerTimelinesVx.h"

namespace vx {
namespace {

void BM_PlannerHoursline(benchmark::State& State) {
  static HWND Host = bench::HostWindow("PlannerHourslineBenchHost", ViewWidth, ViewHeight);
  const TDateTime Year = EncodeDate(2027, 1, 1);
  TPlannerDataSourceVx Source(nullptr);
  bench::FillPlannerBenchItems(Source, 10000, Year, 365);
  auto Control = std::make_unique<TPlannerControlVx>(nullptr);
  Control->SetOptions(Control->Options() - TPlannerViewOptionsVx{pvoPlannerToolBoxVx});
  Control->SetBounds(0, 0, ViewWidth, ViewHeight);
  Control->SetParentWindow(Host);
  Control->SetPlannerDataSource(&Source);
  auto* View = static_cast<TPlannerVertHourslineViewVx*>(
      Control->CreatePlannerGrid(TPlannerVertHourslineViewVx::StaticClass(), Control.get()));
  Control->HandleNeeded();
  Control->SetCurrentTime(Year + 150);
  ProcessPendingMessages();
  for (auto _ : State) {
    View->ResetAllData();
    InvalidateRect(View->Handle(), nullptr, FALSE);
    UpdateWindow(View->Handle());
  }
  State.counters["boxes"] = View->SpanItemsCount();
  State.counters["cols"] = View->ColCount();
  State.counters["rows"] = View->RowCount();
  Control->SetPlannerDataSource(nullptr);
  Control.reset();
  ProcessPendingMessages();
}
BENCHMARK(BM_PlannerHoursline)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
