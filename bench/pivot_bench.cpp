// The pivot build over 1,000,000 rows against SQLite in memory.
//
// The rows: two row fields (Region, 50 texts; Product, 20 integers), one
// column field (Month, 12 integers) and a float measure Amount with 5 %
// Nulls. Both sides compute the same grouping sets, with Sum and Avg of
// Amount: the detail cells (Region, Product, Month), the row subtotals with
// each column (Region, Month) and with the total column (Region, Product)
// and (Region), the column totals (Month) and the grand total.
//
// BM_PivotBuild times BuildPivotData of a data source whose source table is
// already filled; BM_SQLiteGroupBy times the same grouping sets as GROUP BY
// queries joined by UNION ALL; BM_PandasPivotTable runs
// bench/anchors/pivot_pandas.py over the same rows (written as CSV), which
// times pandas' pivot_table with margins, the tool an analyst would take.
// Goal: the pivot build takes at most a tenth of SQLite's time and at most
// half of pandas', with the same grand totals. Peak memory: the most bytes
// held at once through operator new during the build (counted here), and
// SQLite's own high-water mark.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "pivot/PivotGridsVx.h"

// Bytes held through operator new now and at most since the last reset.
namespace {
std::atomic<long long> GHeld{0};
std::atomic<long long> GPeak{0};

// Relaxed counting: the program allocates on one thread, and a figure a few
// bytes off does not matter, a slower allocator would.
void CountAlloc(void* P) {
  if (!P) return;
  const long long Now =
      GHeld.fetch_add(static_cast<long long>(malloc_usable_size(P)), std::memory_order_relaxed) +
      static_cast<long long>(malloc_usable_size(P));
  if (Now > GPeak.load(std::memory_order_relaxed)) GPeak.store(Now, std::memory_order_relaxed);
}

void CountFree(void* P) {
  if (P) GHeld.fetch_sub(static_cast<long long>(malloc_usable_size(P)), std::memory_order_relaxed);
}

void* CountedNew(std::size_t Size) {
  void* P = std::malloc(Size ? Size : 1);
  if (!P) throw std::bad_alloc();
  CountAlloc(P);
  return P;
}

void* CountedAlignedNew(std::size_t Size, std::align_val_t Align) {
  void* P = nullptr;
  if (posix_memalign(&P, static_cast<std::size_t>(Align), Size ? Size : 1) != 0) throw std::bad_alloc();
  CountAlloc(P);
  return P;
}

void CountedDelete(void* P) {
  CountFree(P);
  std::free(P);
}
}  // namespace

void* operator new(std::size_t Size) { return CountedNew(Size); }
void* operator new[](std::size_t Size) { return CountedNew(Size); }
void* operator new(std::size_t Size, std::align_val_t Align) { return CountedAlignedNew(Size, Align); }
void* operator new[](std::size_t Size, std::align_val_t Align) { return CountedAlignedNew(Size, Align); }
void operator delete(void* P) noexcept { CountedDelete(P); }
void operator delete[](void* P) noexcept { CountedDelete(P); }
void operator delete(void* P, std::size_t) noexcept { CountedDelete(P); }
void operator delete[](void* P, std::size_t) noexcept { CountedDelete(P); }
void operator delete(void* P, std::align_val_t) noexcept { CountedDelete(P); }
void operator delete[](void* P, std::align_val_t) noexcept { CountedDelete(P); }
void operator delete(void* P, std::size_t, std::align_val_t) noexcept { CountedDelete(P); }
void operator delete[](void* P, std::size_t, std::align_val_t) noexcept { CountedDelete(P); }

namespace vx {
namespace {

constexpr int KRows = 1000000;
constexpr int KRegions = 50;
constexpr int KProducts = 20;
constexpr int KMonths = 12;

struct TPivotRow {
  int Region;
  int Product;
  int Month;
  bool AmountNull;
  double Amount;
};

const std::vector<TPivotRow>& Rows() {
  static const std::vector<TPivotRow> R = [] {
    std::vector<TPivotRow> V;
    V.reserve(KRows);
    std::mt19937 Rng(20261227);
    std::uniform_int_distribution<int> Region(0, KRegions - 1), Product(0, KProducts - 1), Month(1, KMonths);
    std::uniform_int_distribution<int> Percent(0, 99);
    std::uniform_real_distribution<double> Amount(-500, 5000);
    for (int I = 0; I < KRows; ++I) {
      const bool Null = Percent(Rng) < 5;
      V.push_back({Region(Rng), Product(Rng), Month(Rng), Null, Amount(Rng)});
    }
    return V;
  }();
  return R;
}

std::string RegionName(int Region) {
  char Buf[16];
  std::snprintf(Buf, sizeof Buf, "Region%02d", Region);
  return Buf;
}

double MiB(long long Bytes) { return static_cast<double>(Bytes) / (1024.0 * 1024.0); }

double Seconds(std::chrono::steady_clock::time_point Since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

// Seconds of the last timed run of each side, printed beside the goal.
double GPivotSeconds = 0;
double GSQLiteSeconds = 0;
double GPandasSeconds = 0;
// The grand total's Sum and Avg of Amount on each side.
double GPivotSum = NAN, GPivotAvg = NAN;
double GSQLiteSum = NAN, GSQLiteAvg = NAN;

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V.empty() ? 0 : V[V.size() / 2];
}

bool SameTotal(double A, double B) { return std::fabs(A - B) <= 1e-9 * std::max(std::fabs(A), std::fabs(B)); }

// ---------------------------------------------------------------------------
// The pivot build

// The rows in an in-memory table behind a data source whose source table
// is loaded; Sum and Avg of Amount by Region, Product and Month.
TPivotDataSourceVx* SharedPivot() {
  static std::unique_ptr<TMemTableVx> Data;
  static std::unique_ptr<TPivotDataSourceVx> Source = [] {
    Data = std::make_unique<TMemTableVx>(nullptr);
    Data->FieldDefs()->Add("Region", ftString, 16);
    Data->FieldDefs()->Add("Product", ftInteger);
    Data->FieldDefs()->Add("Month", ftInteger);
    Data->FieldDefs()->Add("Amount", ftFloat);
    Data->CreateDataSet();
    // Texts of repeated values share one string, as a driver reading them would.
    std::vector<Variant> Regions;
    for (int I = 0; I < KRegions; ++I) Regions.emplace_back(String(RegionName(I)));
    TRecordsListVx* L = Data->MemTableData()->RecordsList();
    L->BeginUpdate();
    for (const TPivotRow& R : Rows()) {
      auto Rec = L->NewRecord();
      Rec->SetDataValue(0, dvvValueVx, Regions[static_cast<std::size_t>(R.Region)]);
      Rec->SetDataValue(1, dvvValueVx, R.Product);
      Rec->SetDataValue(2, dvvValueVx, R.Month);
      Rec->SetDataValue(3, dvvValueVx, R.AmountNull ? Null() : Variant(R.Amount));
      L->FetchRecord(std::move(Rec));
    }
    L->EndUpdate();
    Data->Refresh();
    auto S = std::make_unique<TPivotDataSourceVx>(nullptr);
    for (const char* Name : {"Region", "Product", "Month", "Amount"}) {
      TPivotFieldVx* F = S->PivotFields()->Add();
      F->SetFieldName(Name);
      F->SetSourceFieldName(Name);
    }
    S->SetDataSet(Data.get());
    S->PivotDataStructBeginUpdate();
    S->RowFields()->Add("Region");
    S->RowFields()->Add("Product");
    S->ColumnFields()->Add("Month");
    for (TPivotValueTypeVx F : {svtSumVx, svtAvgVx}) {
      TPivotFieldValueInfoVx* Def = S->ValueFieldDefs()->Add();
      Def->SetPivotFieldName("Amount");
      Def->SetSumFunction(F);
    }
    S->PivotDataStructEndUpdate();
    S->CreateAndFillSourceTable();
    return S;
  }();
  return Source.get();
}

void BM_PivotBuild(benchmark::State& State) {
  TPivotDataSourceVx* S = SharedPivot();
  // The steps of the last build: the data source reports each at its end,
  // so a step took the time since the report before it.
  std::vector<std::pair<String, double>> Steps;
  auto Last = std::chrono::steady_clock::now();
  S->SetOnLogTimeMetric([&Steps, &Last](TObject*, const String& Name, Cardinal) {
    const auto Now = std::chrono::steady_clock::now();
    Steps.emplace_back(Name, std::chrono::duration<double>(Now - Last).count());
    Last = Now;
  });
  long long Peak = 0;
  long long Before = 0;
  long long FirstPeak = -1;
  long long FirstBefore = 0;
  std::vector<double> Times;
  for (auto _ : State) {
    Steps.clear();
    Before = GHeld.load();
    GPeak.store(Before);
    const auto Start = std::chrono::steady_clock::now();
    Last = Start;
    S->BuildPivotData();
    Times.push_back(Seconds(Start));
    Peak = GPeak.load() - Before;
    if (FirstPeak < 0) {
      FirstPeak = Peak;
      FirstBefore = Before;
    }
  }
  S->SetOnLogTimeMetric(nullptr);
  GPivotSeconds = Median(Times);
  // The grand total is the last record of the result table.
  TRecordsListVx* Result = S->ResultAggrTable()->MemTableData()->RecordsList();
  if (Result->Count() > 0) {
    const TMemoryRecordVx* Grand = Result->Rec(Result->Count() - 1);
    TMTDataStructVx* Struct = S->ResultAggrTable()->MemTableData()->DataStruct();
    GPivotSum = Grand->GetDataValue(Struct->FieldIndex("Amount-Sum"), dvvValueVx).AsDouble();
    GPivotAvg = Grand->GetDataValue(Struct->FieldIndex("Amount-Avarge"), dvvValueVx).AsDouble();
  }
  const Integer Groups = S->ResultAggrTable()->RecordCount() + S->TransResultAggrTable()->RecordCount();
  State.counters["result_records"] = Groups;
  State.counters["peak_MiB"] = MiB(Peak);
  State.counters["first_peak_MiB"] = MiB(FirstPeak);
  // The first build starts from the data set and the loaded source table;
  // a rebuild frees the tables of the one before.
  State.counters["first_build_ms"] = Times.empty() ? 0 : Times.front() * 1000;
  std::printf("pivot build: %.0f ms (median of %zu; the first, which makes the base table's records, %.0f ms); "
              "peak heap of the first build %.1f MiB above the %.1f MiB of data set and source table, of a rebuild "
              "%.1f MiB above the %.1f MiB held before; steps:",
              GPivotSeconds * 1000, Times.size(), Times.empty() ? 0 : Times.front() * 1000, MiB(FirstPeak),
              MiB(FirstBefore), MiB(Peak), MiB(Before));
  for (const auto& [Name, Took] : Steps)
    if (Name[0] == ' ') std::printf(" %s %.0f ms;", Name.c_str() + 2, Took * 1000);
  std::printf("\n");
}
BENCHMARK(BM_PivotBuild)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// SQLite

sqlite3* SharedSQLite() {
  static sqlite3* Db = [] {
    sqlite3* D = nullptr;
    sqlite3_open(":memory:", &D);
    sqlite3_exec(D, "CREATE TABLE t(region TEXT, product INTEGER, month INTEGER, amount REAL)", nullptr, nullptr,
                 nullptr);
    sqlite3_exec(D, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* St = nullptr;
    sqlite3_prepare_v2(D, "INSERT INTO t VALUES(?,?,?,?)", -1, &St, nullptr);
    for (const TPivotRow& R : Rows()) {
      const std::string Region = RegionName(R.Region);
      sqlite3_bind_text(St, 1, Region.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(St, 2, R.Product);
      sqlite3_bind_int(St, 3, R.Month);
      if (R.AmountNull)
        sqlite3_bind_null(St, 4);
      else
        sqlite3_bind_double(St, 4, R.Amount);
      sqlite3_step(St);
      sqlite3_reset(St);
    }
    sqlite3_finalize(St);
    sqlite3_exec(D, "COMMIT", nullptr, nullptr, nullptr);
    return D;
  }();
  return Db;
}

// The pivot's grouping sets, one GROUP BY each.
const char* const KGroupingSets =
    "SELECT region, product, month, SUM(amount), AVG(amount) FROM t GROUP BY region, product, month "
    "UNION ALL SELECT region, product, NULL, SUM(amount), AVG(amount) FROM t GROUP BY region, product "
    "UNION ALL SELECT region, NULL, month, SUM(amount), AVG(amount) FROM t GROUP BY region, month "
    "UNION ALL SELECT region, NULL, NULL, SUM(amount), AVG(amount) FROM t GROUP BY region "
    "UNION ALL SELECT NULL, NULL, month, SUM(amount), AVG(amount) FROM t GROUP BY month "
    "UNION ALL SELECT NULL, NULL, NULL, SUM(amount), AVG(amount) FROM t";

// The number of result rows of the grouping sets.
constexpr int KGroups = KRegions * KProducts * KMonths + KRegions * KProducts + KRegions * KMonths + KRegions +
                        KMonths + 1;

int SQLiteGroupBy() {
  sqlite3_stmt* St = nullptr;
  sqlite3_prepare_v2(SharedSQLite(), KGroupingSets, -1, &St, nullptr);
  int N = 0;
  // The last row is the grand total.
  while (sqlite3_step(St) == SQLITE_ROW) {
    GSQLiteSum = sqlite3_column_double(St, 3);
    GSQLiteAvg = sqlite3_column_double(St, 4);
    ++N;
  }
  sqlite3_finalize(St);
  return N;
}

void BM_SQLiteGroupBy(benchmark::State& State) {
  SharedSQLite();
  int N = 0;
  sqlite3_int64 Peak = 0;
  std::vector<double> Times;
  for (auto _ : State) {
    sqlite3_memory_highwater(1);
    const sqlite3_int64 Before = sqlite3_memory_used();
    const auto Start = std::chrono::steady_clock::now();
    N = SQLiteGroupBy();
    Times.push_back(Seconds(Start));
    Peak = sqlite3_memory_highwater(0) - Before;
  }
  GSQLiteSeconds = Median(Times);
  State.counters["groups"] = N;
  State.counters["same_groups_as_expected"] = N == KGroups ? 1 : 0;
  State.counters["peak_MiB"] = MiB(Peak);
  State.counters["table_MiB"] = MiB(sqlite3_memory_used());
  std::printf("SQLite GROUP BY: %.0f ms (median of 3), %d groups, peak %.1f MiB above the table's %.1f MiB\n",
              GSQLiteSeconds * 1000, N, MiB(Peak), MiB(sqlite3_memory_used()));
  State.counters["same_totals_as_pivot"] = SameTotal(GSQLiteSum, GPivotSum) && SameTotal(GSQLiteAvg, GPivotAvg);
}
BENCHMARK(BM_SQLiteGroupBy)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// pandas

// The rows as the script reads them; an empty amount is missing.
std::string WriteRowsCsv() {
  const std::filesystem::path Dir =
      std::filesystem::temp_directory_path() / ("vexor_pivot_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(Dir);
  const std::string Path = (Dir / "rows.csv").string();
  std::ofstream Out(Path);
  Out << "region,product,month,amount\n";
  char Buf[64];
  for (const TPivotRow& R : Rows()) {
    Out << RegionName(R.Region) << ',' << R.Product << ',' << R.Month << ',';
    if (!R.AmountNull) {
      std::snprintf(Buf, sizeof Buf, "%.17g", R.Amount);
      Out << Buf;
    }
    Out << '\n';
  }
  return Path;
}

// The value of Key in a line of key=value pairs, or NaN.
double PairValue(const std::string& Line, const std::string& Key) {
  std::istringstream In(Line);
  for (std::string Pair; In >> Pair;)
    if (Pair.compare(0, Key.size() + 1, Key + "=") == 0) return std::stod(Pair.substr(Key.size() + 1));
  return NAN;
}

void BM_PandasPivotTable(benchmark::State& State) {
  const std::string Csv = WriteRowsCsv();
  char Expect[128];
  std::snprintf(Expect, sizeof Expect, " --expect-sum %.17g --expect-avg %.17g", GPivotSum, GPivotAvg);
  const std::string Cmd = std::string("\"") + VX_PYTHON3_EXECUTABLE + "\" \"" + VX_PIVOT_PANDAS_SCRIPT + "\" \"" + Csv +
                          "\" --repeat 3" + (std::isnan(GPivotSum) ? "" : Expect);
  std::string Line;
  for (auto _ : State) {
    FILE* P = popen(Cmd.c_str(), "r");
    if (!P) break;
    char Buf[512];
    while (std::fgets(Buf, sizeof Buf, P)) Line = Buf;
    if (pclose(P) != 0) Line.clear();
  }
  std::filesystem::remove_all(std::filesystem::path(Csv).parent_path());
  if (Line.empty()) {
    State.SkipWithError("the pandas anchor did not run (python3-pandas installed?)");
    return;
  }
  GPandasSeconds = PairValue(Line, "pivot_table_ms") / 1000;
  const bool SameTotals = PairValue(Line, "same_totals") == 1;
  State.counters["pivot_table_ms"] = GPandasSeconds * 1000;
  State.counters["six_sets_ms"] = PairValue(Line, "six_sets_ms");
  State.counters["same_totals_as_pivot"] = SameTotals ? 1 : 0;
  std::printf("pandas pivot_table with margins: %.0f ms (median of 3; with the two region subtotals %.0f ms), "
              "grand total %s the pivot's\n",
              GPandasSeconds * 1000, PairValue(Line, "six_sets_ms"), SameTotals ? "equals" : "DIFFERS FROM");
  if (GPivotSeconds > 0 && GSQLiteSeconds > 0) {
    const bool Met = GPivotSeconds <= 0.1 * GSQLiteSeconds && GPivotSeconds <= 0.5 * GPandasSeconds && SameTotals &&
                     SameTotal(GSQLiteSum, GPivotSum) && SameTotal(GSQLiteAvg, GPivotAvg);
    State.counters["goal_met"] = Met ? 1 : 0;
    std::printf("pivot build %.0f ms = %.3f of SQLite's %.0f ms (goal 0.1) and %.3f of pandas' %.0f ms (goal 0.5), "
                "same totals on all three sides: %s; goal %s (cores: %ld)\n",
                GPivotSeconds * 1000, GPivotSeconds / GSQLiteSeconds, GSQLiteSeconds * 1000,
                GPivotSeconds / GPandasSeconds, GPandasSeconds * 1000,
                SameTotals && SameTotal(GSQLiteSum, GPivotSum) && SameTotal(GSQLiteAvg, GPivotAvg) ? "yes" : "no",
                Met ? "met" : "missed", sysconf(_SC_NPROCESSORS_ONLN));
  }
}
BENCHMARK(BM_PandasPivotTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vx
