// The reference data set under a grid-sized data link: scrolling a window of
// 50 rows through 1,000,000 records, and a three-condition Filter over them.
// Reported as records per second; compare with BM_RawRecordCopy, the data
// set's own work per record, to see the framework's overhead.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/db/DB.h"

namespace {

using namespace vx;

constexpr int RecordCount = 1000000;

std::unique_ptr<TRefDataSet> MakeRecords() {
  auto DS = std::make_unique<TRefDataSet>(nullptr);
  DS->FieldDefs()->Add("Id", ftInteger);
  DS->FieldDefs()->Add("Name", ftString, 20);
  DS->FieldDefs()->Add("Price", ftFloat);
  DS->FieldDefs()->Add("Qty", ftInteger);
  for (int i = 0; i < RecordCount; ++i)
    DS->AddRecordValues({Variant(i), Variant(i % 7 == 0 ? "Widget" : "Gadget"), Variant((i % 1000) * 0.1),
                         Variant(i % 13)});
  return DS;
}

TRefDataSet& Records() {
  static std::unique_ptr<TRefDataSet> DS = MakeRecords();
  return *DS;
}

// A grid's link: reads every visible cell after each scroll.
class TGridLink : public TDataLink {
 public:
  Int64 Cells = 0;

 protected:
  void DataSetScrolled(Integer) override { ++Cells; }
  void DataSetChanged() override { ++Cells; }
};

void BM_ScrollDataLink(benchmark::State& state) {
  TRefDataSet& DS = Records();
  DS.SetFiltered(false);
  TDataSource Src(nullptr);
  Src.SetDataSet(&DS);
  TGridLink Link;
  Link.SetBufferCount(50);
  Link.SetDataSource(&Src);
  DS.Open();
  TField* Price = DS.FieldByName("Price");
  Int64 Rows = 0;
  for (auto _ : state) {
    DS.First();
    while (!DS.Eof()) {
      benchmark::DoNotOptimize(Price->AsFloat());
      DS.Next();
      ++Rows;
    }
  }
  state.SetItemsProcessed(Rows);
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(Rows), benchmark::Counter::kIsRate);
  Link.SetDataSource(nullptr);
  DS.Close();
}
BENCHMARK(BM_ScrollDataLink)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ScrollByPages(benchmark::State& state) {
  TRefDataSet& DS = Records();
  DS.SetFiltered(false);
  TDataSource Src(nullptr);
  Src.SetDataSet(&DS);
  TGridLink Link;
  Link.SetBufferCount(50);
  Link.SetDataSource(&Src);
  DS.Open();
  Int64 Rows = 0;
  for (auto _ : state) {
    DS.First();
    while (!DS.Eof()) Rows += DS.MoveBy(50);
  }
  state.SetItemsProcessed(Rows);
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(Rows), benchmark::Counter::kIsRate);
  Link.SetDataSource(nullptr);
  DS.Close();
}
BENCHMARK(BM_ScrollByPages)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FilterThreeConditions(benchmark::State& state) {
  TRefDataSet& DS = Records();
  DS.Open();
  DS.SetFilter("[Price] > 10 AND [Name] like 'W%' AND [Qty] In (1, 2, 3)");
  Int64 Rows = 0;
  Integer Accepted = 0;
  for (auto _ : state) {
    DS.SetFiltered(true);
    Accepted = DS.RecordCount();  // evaluates the filter over every record
    Rows += RecordCount;
    DS.SetFiltered(false);
  }
  state.SetItemsProcessed(Rows);
  state.counters["accepted"] = Accepted;
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(Rows), benchmark::Counter::kIsRate);
  DS.SetFilter("");
  DS.Close();
}
BENCHMARK(BM_FilterThreeConditions)->Unit(benchmark::kMillisecond)->Iterations(2);

// The data set's own work per record: copying its values into a buffer.
void BM_RawRecordCopy(benchmark::State& state) {
  std::vector<std::vector<Variant>> Rows(static_cast<std::size_t>(RecordCount) / 10,
                                         {Variant(1), Variant("Gadget"), Variant(2.5), Variant(3)});
  std::vector<Variant> Buffer(4);
  Int64 N = 0;
  for (auto _ : state) {
    for (const auto& R : Rows) {
      std::copy(R.begin(), R.end(), Buffer.begin());
      benchmark::DoNotOptimize(Buffer.data());
      ++N;
    }
  }
  state.SetItemsProcessed(N);
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(N), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RawRecordCopy)->Unit(benchmark::kMillisecond);

}  // namespace
