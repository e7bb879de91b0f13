// Exports of a data grid over an in-memory table of 100,000 records and ten
// fields (numbers in the even fields, texts built from record and field in
// the odd ones), everything to a file: the CSV, HTML and RTF exports, against
// the sqlite3 shell writing the same rows as CSV from an SQLite file made
// before timing (a child process, timed the same way). Each reports cells
// per second; the goal is a CSV export at least as fast as the shell's.
// The XLSX exports (through the workbook and written as text) run over the
// same cells.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dbgrid/DBGridVx.h"
#include "impexp/DBGridVxImpExp.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "platform/db/DataLinks.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Headless.h"
#include "platform/win/MessageQueue.h"

namespace vx {
namespace {

constexpr Integer RecordCount = 100000;
constexpr Integer FieldCount = 10;

Double NumberOf(Integer Record, Integer Field) { return Record * 10 + Field + 0.25; }
String TextOf(Integer Record, Integer Field) { return "r" + IntToStr(Record) + " f" + IntToStr(Field); }

// The files of one run, removed at its end.
struct TBenchDir {
  std::filesystem::path Path =
      std::filesystem::temp_directory_path() / ("vx_export_bench_" + std::to_string(::getpid()));
  TBenchDir() { std::filesystem::create_directories(Path); }
  ~TBenchDir() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
};

std::filesystem::path BenchDir() {
  static const TBenchDir Dir;
  return Dir.Path;
}

std::unique_ptr<TMemTableVx> NewTable() {
  auto T = std::make_unique<TMemTableVx>(nullptr);
  TMTDataStructVx* S = T->MemTableData()->DataStruct();
  for (Integer F = 0; F < FieldCount; ++F) {
    if (F % 2 == 0) {
      auto* N = S->CreateField<TMTNumericDataFieldVx>();
      N->SetFieldName("N" + IntToStr(F));
      N->SetNumericDataType(fdtFloatVx);
    } else {
      auto* Text = S->CreateField<TMTStringDataFieldVx>();
      Text->SetFieldName("S" + IntToStr(F));
      Text->SetSize(20);
    }
  }
  TRecordsListVx* L = T->MemTableData()->RecordsList();
  L->BeginUpdate();
  for (Integer R = 0; R < RecordCount; ++R) {
    auto Rec = L->NewRecord();
    for (Integer F = 0; F < FieldCount; ++F)
      Rec->SetDataValue(F, dvvValueVx, F % 2 == 0 ? Variant(NumberOf(R, F)) : Variant(TextOf(R, F)));
    L->FetchRecord(std::move(Rec));
  }
  L->EndUpdate();
  T->Open();
  return T;
}

// The table shown by a data grid on a form; built once for all benchmarks.
struct TGridSetup {
  std::unique_ptr<TMemTableVx> Table = NewTable();
  TForm Form{nullptr, 0};
  TDataSource Source{&Form};
  TCustomDBGridVx* Grid = nullptr;
  TGridSetup() {
    Form.SetBounds(0, 0, 820, 640);
    Source.SetDataSet(Table.get());
    Grid = new TCustomDBGridVx(&Form);
    Grid->SetParent(&Form);
    Grid->SetBounds(0, 0, 800, 600);
    Form.Show();
    Grid->SetDataSource(&Source);
    ProcessPendingMessages();
  }
  ~TGridSetup() { Grid->SetDataSource(nullptr); }
};

// Left for the process's end to free: the platform is gone before static
// objects are destroyed.
TGridSetup& Setup() {
  static TGridSetup* S = new TGridSetup();
  return *S;
}

void ReportCells(benchmark::State& State) {
  State.counters["cells/s"] = benchmark::Counter(double(RecordCount) * FieldCount * double(State.iterations()),
                                                 benchmark::Counter::kIsRate);
}

void RunExport(benchmark::State& State, TDBGridVxExportClass Class, const char* Name) {
  TGridSetup& S = Setup();
  const String File = (BenchDir() / Name).string();
  for (auto _ : State) SaveDBGridVxToExportFile(Class, S.Grid, File, true);
  ReportCells(State);
}

void BM_ExportCsv(benchmark::State& State) {
  RunExport(State, &CreateDBGridVxExport<TDBGridVxExportAsCSV>, "out.csv");
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportHtml(benchmark::State& State) {
  RunExport(State, &CreateDBGridVxExport<TDBGridVxExportAsHTML>, "out.html");
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportRtf(benchmark::State& State) {
  RunExport(State, &CreateDBGridVxExport<TDBGridVxExportAsRTF>, "out.rtf");
}
BENCHMARK(BM_ExportRtf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same cells into an XLSX file through the in-memory workbook, and as
// the package written as text without the workbook.
void BM_ExportXlsx(benchmark::State& State) {
  TGridSetup& S = Setup();
  const String File = (BenchDir() / "out.xlsx").string();
  for (auto _ : State) ExportDBGridVxToXlsx(S.Grid, File, TDBGridVxExportAsXlsxOptions(), true);
  ReportCells(State);
}
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportXlsxStringBuilt(benchmark::State& State) {
  RunExport(State, &CreateDBGridVxExport<TDBGridVxExportAsXlsx>, "out_text.xlsx");
}
BENCHMARK(BM_ExportXlsxStringBuilt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows in an SQLite file, written once.
String SQLiteFile() {
  static const String File = [] {
    const String Name = (BenchDir() / "rows.db").string();
    std::filesystem::remove(Name);
    sqlite3* Db = nullptr;
    sqlite3_open(Name.c_str(), &Db);
    String Create = "CREATE TABLE t(";
    String Insert = "INSERT INTO t VALUES(";
    for (Integer F = 0; F < FieldCount; ++F) {
      Create += (F ? ", " : "") + String(F % 2 == 0 ? "N" : "S") + IntToStr(F) + (F % 2 == 0 ? " REAL" : " TEXT");
      Insert += F ? ", ?" : "?";
    }
    sqlite3_exec(Db, (Create + ")").c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(Db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* St = nullptr;
    sqlite3_prepare_v2(Db, (Insert + ")").c_str(), -1, &St, nullptr);
    for (Integer R = 0; R < RecordCount; ++R) {
      for (Integer F = 0; F < FieldCount; ++F) {
        if (F % 2 == 0) sqlite3_bind_double(St, F + 1, NumberOf(R, F));
        else {
          const String T = TextOf(R, F);
          sqlite3_bind_text(St, F + 1, T.c_str(), int(T.size()), SQLITE_TRANSIENT);
        }
      }
      sqlite3_step(St);
      sqlite3_reset(St);
    }
    sqlite3_finalize(St);
    sqlite3_exec(Db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(Db);
    return Name;
  }();
  return File;
}

void BM_SQLite3Csv(benchmark::State& State) {
  const String Db = SQLiteFile();
  const String Out = (BenchDir() / "sqlite.csv").string();
  const String Command = "sqlite3 -csv -header '" + Db + "' 'SELECT * FROM t' > '" + Out + "'";
  for (auto _ : State)
    if (std::system(Command.c_str()) != 0) {
      State.SkipWithError("the sqlite3 shell failed");
      break;
    }
  ReportCells(State);
}
BENCHMARK(BM_SQLite3Csv)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vx
