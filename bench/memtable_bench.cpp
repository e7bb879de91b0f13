// Record store: appending records, keeping a unique index, saving and loading;
// the in-memory table over ten thousand and a million rows against SQLite in
// memory doing the same work (the sort and the filter return the ids), and
// the data grid's filter row over the large table.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>

#include "bench/CityTableBench.h"
#include "bench/HostWindowBench.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableViewsVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/Filer.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "platform/win/Windows.h"

namespace vx {
namespace {

std::unique_ptr<TMemTableDataVx> NewStore() {
  auto Store = std::make_unique<TMemTableDataVx>(nullptr);
  auto* Id = Store->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  Id->SetFieldName("Id");
  Id->SetNumericDataType(fdtIntegerVx);
  Store->DataStruct()->CreateField<TMTStringDataFieldVx>()->SetFieldName("Name");
  auto* Amount = Store->DataStruct()->CreateField<TMTNumericDataFieldVx>();
  Amount->SetFieldName("Amount");
  Amount->SetNumericDataType(fdtFloatVx);
  return Store;
}

void Fill(TMemTableDataVx* Store, Integer Count) {
  TRecordsListVx* L = Store->RecordsList();
  for (Integer I = 0; I < Count; ++I) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, I);
    R->SetDataValue(1, dvvValueVx, "name");
    R->SetDataValue(2, dvvValueVx, I * 0.5);
    L->AddRecord(std::move(R));
  }
}

void BM_AppendRecords(benchmark::State& State) {
  for (auto _ : State) {
    auto Store = NewStore();
    Fill(Store.get(), static_cast<Integer>(State.range(0)));
    benchmark::DoNotOptimize(Store->RecordsList()->Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_AppendRecords)->Arg(10000)->Arg(100000);

void BM_AppendWithUniqueIndex(benchmark::State& State) {
  for (auto _ : State) {
    auto Store = NewStore();
    TMTIndexVx* Index = Store->RecordsList()->Indexes()->Add();
    Index->SetFields("Id");
    Index->SetUnique(true);
    Index->SetActive(true);
    Fill(Store.get(), static_cast<Integer>(State.range(0)));
    benchmark::DoNotOptimize(Index->Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_AppendWithUniqueIndex)->Arg(10000)->Arg(100000);

void BM_SaveAndLoad(benchmark::State& State) {
  auto Store = NewStore();
  Fill(Store.get(), static_cast<Integer>(State.range(0)));
  Store->SetStoreStructInStream(true);
  Store->SetStoreRecordsInStream(true);
  for (auto _ : State) {
    TMemoryStream S;
    WriteComponent(S, Store.get());
    S.SetPosition(0);
    TMemTableDataVx Loaded(nullptr);
    ReadComponent(S, &Loaded);
    benchmark::DoNotOptimize(Loaded.RecordsList()->Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_SaveAndLoad)->Arg(10000);

// Records views over the same stores.

Integer CompareAmount(TMemoryRecordVx* A, TMemoryRecordVx* B, TObject*) {
  const double X = A->GetDataValue(2, dvvValueVx).AsDouble(), Y = B->GetDataValue(2, dvvValueVx).AsDouble();
  if (X != Y) return X < Y ? -1 : 1;
  return A->Index() - B->Index();
}

// One filter pass (a closure) over every record; no node is allocated.
void BM_ViewFilterPass(benchmark::State& State) {
  auto Store = NewStore();
  Fill(Store.get(), static_cast<Integer>(State.range(0)));
  TRecordsViewVx View(nullptr);
  View.SetMemTableData(Store.get());
  Integer Mod = 2;
  View.SetOnFilterRecord([&](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % Mod == 0; });
  for (auto _ : State) {
    Mod = Mod == 2 ? 3 : 2;
    View.RefreshFilteredRecsList(true);
    benchmark::DoNotOptimize(View.Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ViewFilterPass)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same pass through the expression evaluator ("Amount > 1000 and Name like 'na%'").
void BM_ViewExpressionFilterPass(benchmark::State& State) {
  auto Store = NewStore();
  Fill(Store.get(), static_cast<Integer>(State.range(0)));
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("Id", ftInteger);
  DS.FieldDefs()->Add("Name", ftString, 20);
  DS.FieldDefs()->Add("Amount", ftFloat);
  DS.CreateDataSet();
  TDataSetExprParserVx Filter(&DS, dsptFilterVx);
  Filter.ParseExpression("Amount > 1000 and Name like 'na%'");
  TRecordsViewVx View(&DS);
  View.SetMemTableData(Store.get());
  View.SetOnFilterRecord([&](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return Filter.IsCurRecordInFilter(R); });
  for (auto _ : State) {
    View.RefreshFilteredRecsList(true);
    benchmark::DoNotOptimize(View.Count());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}
BENCHMARK(BM_ViewExpressionFilterPass)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Editing one record of a sorted, filtered view, then looking it up: a
// binary insertion and at most one renumbering pass.
void BM_ViewEditSortedFiltered(benchmark::State& State) {
  auto Store = NewStore();
  const Integer N = static_cast<Integer>(State.range(0));
  Fill(Store.get(), N);
  TRecordsViewVx View(nullptr);
  View.SetMemTableData(Store.get());
  View.SetOnCompareRecords(CompareAmount);
  View.SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsInteger() % 4 != 1; });
  View.RefreshFilteredRecsList(false);
  View.SetSortOrder("Amount");
  TRecordsListVx* L = Store->RecordsList();
  Integer I = 0;
  for (auto _ : State) {
    TMemoryRecordVx* R = L->Rec((I * 7919) % N);
    R->Edit();
    R->SetDataValue(2, dvvValueVx, static_cast<double>((I * 104729) % N) / 2);
    R->Post();
    benchmark::DoNotOptimize(View.IndexOfRec(R));
    ++I;
  }
}
BENCHMARK(BM_ViewEditSortedFiltered)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Loading a tree of records with an active index over the key field.
void BM_TreeLoadWithKeyIndex(benchmark::State& State) {
  const Integer N = static_cast<Integer>(State.range(0));
  auto Store = std::make_unique<TMemTableDataVx>(nullptr);
  for (const char* Name : {"Id", "Parent"}) {
    auto* F = Store->DataStruct()->CreateField<TMTNumericDataFieldVx>();
    F->SetFieldName(Name);
    F->SetNumericDataType(fdtIntegerVx);
  }
  TMTIndexVx* Index = Store->RecordsList()->Indexes()->Add();
  Index->SetFields("Id");
  Index->SetActive(true);
  // Parents come in a scattered order, so the inserted-node stack rarely helps.
  TRecordsListVx* L = Store->RecordsList();
  for (Integer I = 1; I <= N; ++I) {
    auto R = L->NewRecord();
    R->SetDataValue(0, dvvValueVx, I);
    R->SetDataValue(1, dvvValueVx, I == 1 ? 0 : 1 + static_cast<Integer>((static_cast<long long>(I) * 7919) % (I - 1)));
    L->AddRecord(std::move(R));
  }
  TRecordsViewVx View(nullptr);
  View.SetMemTableData(Store.get());
  View.SetTreeViewKeyFieldName("Id");
  View.SetTreeViewRefParentFieldName("Parent");
  for (auto _ : State) {
    View.SetViewAsTreeList(true);
    benchmark::DoNotOptimize(View.Count());
    State.PauseTiming();
    View.SetViewAsTreeList(false);
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_TreeLoadWithKeyIndex)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The in-memory table over 1,000,000 rows, against SQLite in memory.

constexpr Integer KRows = 1000000;
// The small table: what a form's lookup or a detail shows; it must not pay
// for the large table's machinery.
constexpr Integer KSmallRows = 10000;

using bench::TCityRow;

const std::vector<TCityRow>& Rows(Integer Count = KRows) {
  static std::map<Integer, std::vector<TCityRow>> R;
  auto& V = R[Count];
  if (V.empty()) V = bench::MakeCityRows(Count);
  return V;
}

std::unique_ptr<TMemTableVx> NewTable() { return bench::NewCityTable(); }

// Large blocks (the lists of a million pointers) may come straight from the
// system instead of the heap, depending on what ran before: both count.
std::size_t HeapInUse() {
  const struct mallinfo2 M = mallinfo2();
  return M.uordblks + M.hblkhd;
}

TMemTableVx* SharedTable(Integer Count = KRows) {
  static std::map<Integer, std::unique_ptr<TMemTableVx>> Tables;
  auto& T = Tables[Count];
  if (!T) {
    T = NewTable();
    bench::LoadCityRows(T.get(), Rows(Count));
    T->Open();
  }
  return T.get();
}

// What loading the rows into SQLite took from the allocator, per row (set
// when the shared database of KRows rows is made).
double SQLiteHeapPerRecord = 0;

sqlite3* SharedSQLite(Integer Count = KRows) {
  static std::map<Integer, sqlite3*> Dbs;
  sqlite3*& D = Dbs[Count];
  if (D) return D;
  Rows(Count);
  const std::size_t Before = HeapInUse();
  sqlite3_open(":memory:", &D);
  sqlite3_exec(D, "CREATE TABLE t(id INTEGER, city TEXT, cat TEXT, qty INTEGER, price REAL)", nullptr, nullptr, nullptr);
  sqlite3_exec(D, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* St = nullptr;
  sqlite3_prepare_v2(D, "INSERT INTO t VALUES(?,?,?,?,?)", -1, &St, nullptr);
  for (const TCityRow& R : Rows(Count)) {
    const std::string City = "City" + std::to_string(R.City), Cat = "Cat" + std::to_string(R.Cat);
    sqlite3_bind_int(St, 1, R.Id);
    sqlite3_bind_text(St, 2, City.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(St, 3, Cat.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(St, 4, R.Qty);
    sqlite3_bind_double(St, 5, R.Price);
    sqlite3_step(St);
    sqlite3_reset(St);
  }
  sqlite3_finalize(St);
  sqlite3_exec(D, "COMMIT", nullptr, nullptr, nullptr);
  if (Count == KRows) SQLiteHeapPerRecord = double(HeapInUse() - Before) / KRows;
  return D;
}

Integer SQLiteStep(const char* Sql, Integer Count = KRows) {
  sqlite3_stmt* St = nullptr;
  sqlite3_prepare_v2(SharedSQLite(Count), Sql, -1, &St, nullptr);
  Integer N = 0;
  while (sqlite3_step(St) == SQLITE_ROW) {
    benchmark::DoNotOptimize(sqlite3_column_int(St, 0));
    ++N;
  }
  sqlite3_finalize(St);
  return N;
}

const char* const KOrderBy = "SELECT id FROM t ORDER BY city, price DESC";
const char* const KWhere = "SELECT id FROM t WHERE price > 10 AND city LIKE 'City1%' AND qty <> 5";
const char* const KFilter = "price > 10 and city like 'City1%' and qty <> 5";

// SQLite's pages per row, the other figure of its size.
double SQLitePagesPerRecord() {
  sqlite3* Db = SharedSQLite();
  sqlite3_stmt* St = nullptr;
  Integer Pages = 0, PageSize = 0;
  sqlite3_prepare_v2(Db, "PRAGMA page_count", -1, &St, nullptr);
  if (sqlite3_step(St) == SQLITE_ROW) Pages = sqlite3_column_int(St, 0);
  sqlite3_finalize(St);
  sqlite3_prepare_v2(Db, "PRAGMA page_size", -1, &St, nullptr);
  if (sqlite3_step(St) == SQLITE_ROW) PageSize = sqlite3_column_int(St, 0);
  sqlite3_finalize(St);
  return double(Pages) * PageSize / KRows;
}

// Sets the counters of one memory figure of the table (bytes per row from
// the allocator) against SQLite's loaded rows, and prints it.
void ReportMemory(benchmark::State& State, const char* What, double BytesPerRecord, double Factor) {
  SharedSQLite();
  const double Pages = SQLitePagesPerRecord();
  State.counters["bytes_per_record"] = BytesPerRecord;
  State.counters["sqlite_bytes_per_record"] = SQLiteHeapPerRecord;
  State.counters["sqlite_page_bytes_per_record"] = Pages;
  State.counters["memory_goal_met"] = BytesPerRecord <= Factor * SQLiteHeapPerRecord ? 1 : 0;
  std::printf("memory per record %s %.1f bytes; goal at most %.1f x SQLite's %.1f = %.1f (SQLite's pages %.1f)\n", What,
              BytesPerRecord, Factor, SQLiteHeapPerRecord, Factor * SQLiteHeapPerRecord, Pages);
}

// Makes a table of the rows R in each iteration and runs Then on it (all
// timed); the heap the table then holds, per row.
double LoadedBytesPerRecord(benchmark::State& State, const std::vector<TCityRow>& R,
                            const std::function<void(TMemTableVx*)>& Then) {
  bench::CityNames();
  bench::CatNames();
  double BytesPerRecord = 0;
  for (auto _ : State) {
    const std::size_t Before = HeapInUse();
    auto T = NewTable();
    bench::LoadCityRows(T.get(), R);
    if (Then) Then(T.get());
    State.PauseTiming();
    BytesPerRecord = double(HeapInUse() - Before) / double(R.size());
    State.ResumeTiming();
  }
  return BytesPerRecord;
}

void BM_MemTableLoad(benchmark::State& State) {
  ReportMemory(State, "loaded", LoadedBytesPerRecord(State, Rows(), nullptr), 4);
}
BENCHMARK(BM_MemTableLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// The whole table's memory per row once its view is sorted, or filtered
// (a third of the rows left out), measured from before the table was made.
void BM_MemTableSortedMemory(benchmark::State& State) {
  const bool Sorted = State.range(0) != 0;
  const double BytesPerRecord = LoadedBytesPerRecord(State, Rows(), [Sorted](TMemTableVx* T) {
    T->Open();
    if (Sorted) {
      T->SetSortOrder("city;price DESC");
    } else {
      T->SetFilter("qty > 6");
      T->SetFiltered(true);
    }
  });
  ReportMemory(State, Sorted ? "sorted" : "filtered", BytesPerRecord, 4.5);
}
BENCHMARK(BM_MemTableSortedMemory)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MemTableAppendPost(benchmark::State& State) {
  for (auto _ : State) {
    auto T = NewTable();
    T->Open();
    for (Integer I = 0; I < 100000; ++I) {
      T->Append();
      T->Fields()->Fields(0)->SetAsInteger(I);
      T->Fields()->Fields(1)->SetAsString("City7");
      T->Fields()->Fields(4)->SetAsFloat(1.5);
      T->Post();
    }
  }
  State.SetItemsProcessed(State.iterations() * 100000);
}
BENCHMARK(BM_MemTableAppendPost)->Iterations(1)->Unit(benchmark::kMillisecond);

// The best seconds of each case by table size, so that the SQLite cases can
// print every figure beside its goal.
std::map<Integer, double> SortSeconds, FilterSeconds;

double Seconds(std::chrono::steady_clock::time_point Since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Since).count();
}

void KeepBest(std::map<Integer, double>& Best, Integer Count, double S) {
  auto It = Best.find(Count);
  if (It == Best.end() || S < It->second) Best[Count] = S;
}

void PrintAgainstGoal(const char* What, Integer Count, double Ours, double Theirs, double Factor) {
  std::printf("%s of %d records %.1f ms; goal at most %.2f x SQLite's %.1f ms = %.1f ms: %s\n", What, Count,
              Ours * 1000, Factor, Theirs * 1000, Factor * Theirs * 1000, Ours <= Factor * Theirs ? "met" : "missed");
}

// The ids of the rows the table's view shows, in its order: what the
// SQLite cases step through.
std::vector<Integer> ShownIds(TMemTableVx* T) {
  TRecordsViewVx* V = T->RecordsView();
  std::vector<Integer> Ids;
  Ids.reserve(static_cast<std::size_t>(V->Count()));
  for (Integer I = 0; I < V->Count(); ++I) Ids.push_back(V->Rec(I)->Data()[0].AsInteger());
  return Ids;
}

// The standing sort order set, then the ordered ids read.
void BM_MemTableSort(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TMemTableVx* T = SharedTable(Count);
  std::size_t Shown = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    T->SetSortOrder("city;price DESC");
    Shown = ShownIds(T).size();
    KeepBest(SortSeconds, Count, Seconds(Start));
    State.PauseTiming();
    T->SetSortOrder("");
    State.ResumeTiming();
  }
  State.counters["rows"] = static_cast<double>(Shown);
}
BENCHMARK(BM_MemTableSort)->Arg(KSmallRows)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemTableSort)->Arg(KRows)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MemTableSortByFields(benchmark::State& State) {
  TMemTableVx* T = SharedTable();
  for (auto _ : State) T->SortByFields("city;price DESC");
  T->SortByFields("id");
}
BENCHMARK(BM_MemTableSortByFields)->Iterations(1)->Unit(benchmark::kMillisecond);

// The filter set, then the matching ids read.
void BM_MemTableFilter(benchmark::State& State) {
  const Integer Count = static_cast<Integer>(State.range(0));
  TMemTableVx* T = SharedTable(Count);
  std::size_t Shown = 0;
  // The first filter of the table also reads the columns it decides from.
  double First = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    T->SetFilter(KFilter);
    T->SetFiltered(true);
    Shown = ShownIds(T).size();
    const double Took = Seconds(Start);
    if (First == 0) First = Took;
    KeepBest(FilterSeconds, Count, Took);
    State.PauseTiming();
    T->SetFiltered(false);
    State.ResumeTiming();
  }
  const Integer Expected = SQLiteStep(KWhere, Count);
  State.counters["rows"] = static_cast<double>(Shown);
  State.counters["same_rows_as_sqlite"] = static_cast<Integer>(Shown) == Expected ? 1 : 0;
  State.counters["first_ms"] = First * 1000;
}
BENCHMARK(BM_MemTableFilter)->Arg(KSmallRows)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemTableFilter)->Arg(KRows)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MemTableLocate(benchmark::State& State) {
  TMemTableVx* T = SharedTable();
  TMTIndexVx* Index = nullptr;
  if (State.range(0)) {
    Index = T->MemTableData()->RecordsList()->Indexes()->Add();
    Index->SetFields("id");
    Index->SetUnique(true);
    Index->SetActive(true);
  }
  for (auto _ : State) benchmark::DoNotOptimize(T->Locate("id", KRows - 10, TLocateOptions()));
  if (Index) delete Index;
}
BENCHMARK(BM_MemTableLocate)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Editing the first row of T, sorted and filtered, again and again.
void EditSortedFiltered(benchmark::State& State, TMemTableVx* T) {
  T->SetSortOrder("city;price DESC");
  T->SetFilter(KFilter);
  T->SetFiltered(true);
  T->First();
  double P = 50;
  for (auto _ : State) {
    T->Edit();
    T->FieldByName("price")->SetAsFloat(P += 0.001);
    T->Post();
  }
  T->SetFiltered(false);
  T->SetSortOrder("");
}

void BM_MemTableEditSortedFiltered(benchmark::State& State) { EditSortedFiltered(State, SharedTable()); }
BENCHMARK(BM_MemTableEditSortedFiltered)->Iterations(10)->Unit(benchmark::kMillisecond);

// Steps Sql to its last row (best of the iterations) and sets the rows
// counter; prints the table's best seconds for the same work, if it ran,
// against Factor x SQLite's.
void SQLiteAgainstGoal(benchmark::State& State, const char* Sql, const char* What,
                       const std::map<Integer, double>& Ours, double Factor, const char* GoalCounter) {
  const Integer Count = static_cast<Integer>(State.range(0));
  SharedSQLite(Count);
  Integer N = 0;
  double Took = 0;
  for (auto _ : State) {
    const auto Start = std::chrono::steady_clock::now();
    N = SQLiteStep(Sql, Count);
    const double S = Seconds(Start);
    if (Took == 0 || S < Took) Took = S;
  }
  if (auto It = Ours.find(Count); It != Ours.end()) {
    PrintAgainstGoal(What, Count, It->second, Took, Factor);
    State.counters[GoalCounter] = It->second <= Factor * Took ? 1 : 0;
  }
  State.counters["rows"] = static_cast<double>(N);
}

void BM_SQLiteOrderBy(benchmark::State& State) {
  SQLiteAgainstGoal(State, KOrderBy, "sort", SortSeconds, 0.25, "sort_goal_met");
  State.counters["same_rows_as_table"] =
      State.counters["rows"] == SharedTable(static_cast<Integer>(State.range(0)))->RecordCount() ? 1 : 0;
}
BENCHMARK(BM_SQLiteOrderBy)->Arg(KSmallRows)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteOrderBy)->Arg(KRows)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SQLiteWhere(benchmark::State& State) {
  SQLiteAgainstGoal(State, KWhere, "filter", FilterSeconds, 0.25, "filter_goal_met");
}
BENCHMARK(BM_SQLiteWhere)->Arg(KSmallRows)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteWhere)->Arg(KRows)->Iterations(3)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The data grid's filter row over the 1,000,000-record table: "> 10" typed
// into the price cell through the grid's keys, then Enter; the figure runs
// from the Enter key press to the repainted grid (headless backend).
// Goal: within 50 ms.

constexpr Integer KGridWidth = 1280, KGridHeight = 720;

HWND GridHost() {
  static HWND W = bench::HostWindow("MemTableBenchHost", KGridWidth, KGridHeight);
  return W;
}

// The grid over the shared table with the filter row shown, on the host
// window, and the price column's index among the visible ones.
struct TFilterRowRig {
  TFilterRowRig() : T(SharedTable()), Source(nullptr), Grid(std::make_unique<TDBGridVx>(nullptr)) {
    T->First();
    Source.SetDataSet(T);
    Grid->SetBorderStyle(bsNone);
    Grid->SetBounds(0, 0, KGridWidth, KGridHeight);
    Grid->SetParentWindow(GridHost());
    Grid->HandleNeeded();
    for (const char* F : {"id", "city", "cat", "qty", "price"}) {
      TColumnVx* C = Grid->Columns()->Add();
      C->SetFieldName(F);
      C->SetWidth(100);
    }
    Grid->STFilter()->SetVisible(true);
    Grid->STFilter()->SetLocal(true);
    Grid->SetDataSource(&Source);
    ProcessPendingMessages();
    Price = Grid->VisibleColumns()->IndexOf(Grid->Columns()->Columns(4));
  }
  ~TFilterRowRig() {
    Grid->SetDataSource(nullptr);
    Grid.reset();
    ProcessPendingMessages();
  }
  // Leaves the filter row and takes every filter away, untimed.
  void Reset() {
    Grid->StopEditFilter();
    Grid->ClearFilter();
    T->SetFiltered(false);
    T->SetFilter("");
    ProcessPendingMessages();
  }

  TMemTableVx* T;
  TDataSource Source;
  std::unique_ptr<TDBGridVx> Grid;
  Integer Price = -1;
};

// One character typed into the grid's filter editor, to the repainted grid.
double TypeIntoFilterEdit(TDBGridVx* Grid, char Ch) {
  const auto Start = std::chrono::steady_clock::now();
  SendMessage(Grid->FilterEdit()->Handle(), WM_CHAR, WPARAM(static_cast<unsigned char>(Ch)), 0);
  ProcessPendingMessages();
  UpdateWindow(Grid->Handle());
  return Seconds(Start);
}

void BM_DBGridFilterRowTyped(benchmark::State& State) {
  TFilterRowRig Rig;
  TMemTableVx* T = Rig.T;
  TDBGridVx* Grid = Rig.Grid.get();
  const Integer Price = Rig.Price;
  double Best = 0;
  Integer Shown = 0;
  for (auto _ : State) {
    State.PauseTiming();
    Grid->StartEditFilter(Price);
    for (char Ch : std::string("> 10")) SendMessage(Grid->FilterEdit()->Handle(), WM_CHAR, WPARAM(Ch), 0);
    ProcessPendingMessages();
    State.ResumeTiming();
    const double S = TypeIntoFilterEdit(Grid, '\r');
    if (Best == 0 || S < Best) Best = S;
    State.PauseTiming();
    Shown = T->RecordCount();
    Rig.Reset();
    State.ResumeTiming();
  }
  State.counters["rows"] = Shown;
  State.counters["goal_met"] = Best <= 0.050 ? 1 : 0;
  std::printf("filter row of %d records, Enter to repainted grid %.1f ms; goal at most 50 ms: %s\n", KRows,
              Best * 1000, Best <= 0.050 ? "met" : "missed");
}
BENCHMARK(BM_DBGridFilterRowTyped)->Iterations(3)->Unit(benchmark::kMillisecond);

// Each key of "> 10" typed into the price cell before Enter, from the key
// press to the repainted grid: the first key after the cell opens, the
// slowest of all keys and of the later ones, and the first key after a
// filter was applied (the data unchanged); best of the runs, and the very
// first key of the grid, when its column's value list is made. Goal: each
// within 50 ms.
void BM_DBGridFilterRowKeyPress(benchmark::State& State) {
  TFilterRowRig Rig;
  TDBGridVx* Grid = Rig.Grid.get();
  const Integer Price = Rig.Price;
  double First = 0, Slowest = 0, Later = 0, AfterApply = 0, Cold = 0;
  auto Best = [](double& B, double S) {
    if (B == 0 || S < B) B = S;
  };
  for (auto _ : State) {
    State.PauseTiming();
    Grid->StartEditFilter(Price);
    ProcessPendingMessages();
    State.ResumeTiming();
    double Worst = 0, WorstLater = 0;
    for (std::size_t I = 0; I < 4; ++I) {
      const double S = TypeIntoFilterEdit(Grid, "> 10"[I]);
      if (I == 0) {
        if (Cold == 0) Cold = S;
        Best(First, S);
      }
      Worst = std::max(Worst, S);
      if (I > 0) WorstLater = std::max(WorstLater, S);
    }
    Best(Slowest, Worst);
    Best(Later, WorstLater);
    State.PauseTiming();
    SendMessage(Grid->FilterEdit()->Handle(), WM_CHAR, '\r', 0);
    ProcessPendingMessages();
    State.ResumeTiming();
    Best(AfterApply, TypeIntoFilterEdit(Grid, '0'));
    State.PauseTiming();
    Rig.Reset();
    State.ResumeTiming();
  }
  // The very first key fills the column's value list: it counts too.
  const double Worst = std::max({Cold, First, Slowest, AfterApply});
  State.counters["cold_first_key_ms"] = Cold * 1000;
  State.counters["first_key_ms"] = First * 1000;
  State.counters["slowest_key_ms"] = Slowest * 1000;
  State.counters["slowest_later_key_ms"] = Later * 1000;
  State.counters["key_after_apply_ms"] = AfterApply * 1000;
  State.counters["goal_met"] = Worst <= 0.050 ? 1 : 0;
  std::printf("filter row of %d records, a typed key to repainted grid: very first %.1f ms, first %.1f ms, "
              "slowest %.1f ms, slowest later %.1f ms, after Enter %.1f ms; goal at most 50 ms: %s\n",
              KRows, Cold * 1000, First * 1000, Slowest * 1000, Later * 1000, AfterApply * 1000,
              Worst <= 0.050 ? "met" : "missed");
}
BENCHMARK(BM_DBGridFilterRowKeyPress)->Iterations(3)->Unit(benchmark::kMillisecond);

// A value typed first into the price cell of a fresh grid: its first key
// completes from the column's value list, which it fills (a million
// distinct prices); best of the runs.
void BM_DBGridFilterRowValueKeyPress(benchmark::State& State) {
  double Best = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto Rig = std::make_unique<TFilterRowRig>();
    Rig->Grid->StartEditFilter(Rig->Price);
    ProcessPendingMessages();
    State.ResumeTiming();
    const double S = TypeIntoFilterEdit(Rig->Grid.get(), '5');
    if (Best == 0 || S < Best) Best = S;
    State.PauseTiming();
    Rig.reset();
    State.ResumeTiming();
  }
  State.counters["first_value_key_ms"] = Best * 1000;
  std::printf("filter row of %d records, a value's first key on a fresh grid (the value list filled): %.1f ms\n",
              KRows, Best * 1000);
}
BENCHMARK(BM_DBGridFilterRowValueKeyPress)->Iterations(3)->Unit(benchmark::kMillisecond);


// ---------------------------------------------------------------------------
// A table of 10,000 rows: what a small table costs to load, sort, filter
// and edit, so that the machinery for large tables shows where it does not pay.

void BM_SmallTableLoad(benchmark::State& State) {
  State.counters["bytes_per_record"] = LoadedBytesPerRecord(State, Rows(KSmallRows), [](TMemTableVx* T) { T->Open(); });
  State.SetItemsProcessed(State.iterations() * KSmallRows);
}
BENCHMARK(BM_SmallTableLoad)->Unit(benchmark::kMicrosecond);

// (Sorting and filtering the small table: BM_MemTableSort and BM_MemTableFilter at KSmallRows.)

void BM_SmallTableEditSortedFiltered(benchmark::State& State) { EditSortedFiltered(State, SharedTable(KSmallRows)); }
BENCHMARK(BM_SmallTableEditSortedFiltered)->Unit(benchmark::kMicrosecond);

// Walking every row of the sorted table through the cursor.
void BM_SmallTableWalkSorted(benchmark::State& State) {
  TMemTableVx* T = SharedTable(KSmallRows);
  T->SetSortOrder("city;price DESC");
  for (auto _ : State) {
    double Sum = 0;
    for (T->First(); !T->Eof(); T->Next()) Sum += T->Fields()->Fields(4)->AsFloat();
    benchmark::DoNotOptimize(Sum);
  }
  T->SetSortOrder("");
  State.SetItemsProcessed(State.iterations() * KSmallRows);
}
BENCHMARK(BM_SmallTableWalkSorted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vx
