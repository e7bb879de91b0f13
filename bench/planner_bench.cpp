// The planner: a data source loading a year of items through its field map
// from an in-memory table of ten thousand rows, against a plain walk of the
// same table reading the same eight fields, measured in the same run (goal:
// the load takes at most three times the walk).

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "memtable/MemTableVx.h"
#include "planner/PlannerDataVx.h"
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

}  // namespace
}  // namespace vx
