// The designer host: selecting a designed data grid shows its published
// properties in the object inspector through the property editors (the
// lines made by the registered editors, their values read and the
// inspector painted). Goal: at most 16 ms on one core.
//
// A designed data grid's full repaint: the grid of BM_DBGridFullRepaint/1000
// (dbgrid_bench: 1920 x 1080 client without border, 40 columns of 48
// pixels over the city table of 1,000 records, rows of 18) made by the
// designer host on a form, so that it carries its design panel, and shown
// in a host window. BM_DesignedGridRepaintRunTime paints the same grid made
// at run time in the same run; goal: the designed one at most 1.15 times
// BM_DBGridFullRepaint/1000.
//
// The object tree of the InterBase DB service over a Firebird database of
// 1,000 tables (ten columns each): the root level shown (goal: within
// 0.2 s); the counters say that expanding every table read the columns
// class once.
//
// The in-memory table's fields editor: "Apply" after one field's type was
// changed on a table of 100,000 records (the records converted), beside
// copying the same table with LoadFromMemTableVx. Goal: at most twice the
// copy.
//
// The ADO schema tree over PostgreSQL (through its ODBC driver) with 1,000
// tables of ten columns: the root level shown (goal: within 0.5 s), then
// the tables level and every table expanded, which read the COLUMNS rowset
// once (the counters).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "bench/CityTableBench.h"
#include "bench/HostWindowBench.h"
#include "dbgrid/DBGridVx.h"
#include "AccessTestSupport.h"
#include "design/ADODataDriverDesignVx.h"
#include "design/DBServicesVx.h"
#include "design/DesignDataBaseVx.h"
#include "design/DesignInspector.h"
#include "design/DesignerHost.h"
#include "design/MemTableDesignVx.h"
#include "grids/ObjectInspectorVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/ADODB.h"
#include "platform/access/AccessDataSet.h"
#include "platform/access/AccessEngine.Firebird.h"
#include "platform/access/AccessEngine.h"
#include "platform/db/DataLinks.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Painting.h"
#include "tools/vx-designer/DesignedForm.h"

namespace vx {
namespace {

void BM_DesignerSelectGrid(benchmark::State& State) {
  designer::TDesignedForm Session;
  Session.Host()->SetOnUnanswered([&](const String& Message) { State.SkipWithError(Message.c_str()); });
  TForm Window(nullptr);
  Window.SetBounds(0, 0, 400, 700);
  auto* Inspector = new TObjectInspectorVx(&Window);
  Inspector->SetParent(&Window);
  Inspector->SetAlign(alClient);
  Window.Show();
  TDesignInspector Follow(Inspector);
  TDesignModule* Module = Session.Module();
  for (auto _ : State) {
    State.PauseTiming();
    Module->SelectComponent(Session.Table());
    ProcessPendingMessages();
    State.ResumeTiming();
    Module->SelectComponent(Session.Grid());
    Inspector->Repaint();
    ProcessPendingMessages();
  }
  State.counters["rows"] = static_cast<double>(Inspector->RowCount());
  Module->ClearSelection();
  Inspector->SetSelection({});
}
BENCHMARK(BM_DesignerSelectGrid)->Unit(benchmark::kMillisecond);

constexpr Integer kGridWidth = 1920, kGridHeight = 1080;

// The grid's columns and rows as the data grid benchmark has them, over Source.
void ShapeRepaintGrid(TDBGridVx* Grid, TDataSource* Source) {
  Grid->SetBorderStyle(bsNone);
  Grid->SetBounds(0, 0, kGridWidth, kGridHeight);
  Grid->SetParentWindow(bench::HostWindow("DesignedGridBenchHost", kGridWidth, kGridHeight));
  Grid->HandleNeeded();
  for (Integer Copy = 0; Copy < 8; ++Copy)
    for (const char* F : {"id", "city", "cat", "qty", "price"}) {
      TColumnVx* C = Grid->Columns()->Add();
      C->SetFieldName(F);
      C->SetWidth(48);
    }
  Grid->SetRowHeight(18);
  Grid->SetDataSource(Source);
  ProcessPendingMessages();
}

void PaintRepaintGrid(benchmark::State& State, TDBGridVx* Grid) {
  InvalidateRect(Grid->Handle(), nullptr, FALSE);
  UpdateWindow(Grid->Handle());
  for (auto _ : State) {
    InvalidateRect(Grid->Handle(), nullptr, FALSE);
    UpdateWindow(Grid->Handle());
  }
  State.counters["rows"] = Grid->RowCount();
}

std::unique_ptr<TMemTableVx> RepaintTable() {
  auto T = bench::NewCityTable();
  bench::LoadCityRows(T.get(), bench::MakeCityRows(1000));
  T->Open();
  return T;
}

void BM_DesignedGridRepaint(benchmark::State& State) {
  TDesignerHost Host;
  Host.LoadPackage(RuntimePackageName);
  Host.LoadPackage(DesignPackageName);
  Host.SetOnUnanswered([&](const String& Message) { State.SkipWithError(Message.c_str()); });
  TDesignModule* Module = Host.NewModule(TForm::StaticClass());
  std::unique_ptr<TMemTableVx> Table = RepaintTable();
  auto* Source = static_cast<TDataSource*>(Module->CreateComponent(TDataSource::StaticClass(), nullptr, 0, 0, 0, 0));
  Source->SetDataSet(Table.get());
  auto* Grid = static_cast<TDBGridVx*>(Module->CreateComponent(TDBGridVx::StaticClass(), nullptr, 0, 0, 0, 0));
  Grid->SetParent(nullptr);
  ShapeRepaintGrid(Grid, Source);
  TControl* Panel = Grid->FindChildControl("DesignTimePanel");
  if (!Panel || Panel->Width() == 0) State.SkipWithError("the designed grid shows no design panel");
  PaintRepaintGrid(State, Grid);
  Grid->SetDataSource(nullptr);
}
BENCHMARK(BM_DesignedGridRepaint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DesignedGridRepaintRunTime(benchmark::State& State) {
  std::unique_ptr<TMemTableVx> Table = RepaintTable();
  TDataSource Source(nullptr);
  Source.SetDataSet(Table.get());
  auto Grid = std::make_unique<TDBGridVx>(nullptr);
  ShapeRepaintGrid(Grid.get(), &Source);
  PaintRepaintGrid(State, Grid.get());
  Grid->SetDataSource(nullptr);
  Grid.reset();
  ProcessPendingMessages();
}
BENCHMARK(BM_DesignedGridRepaintRunTime)->Unit(benchmark::kMillisecond)->MinTime(1.0);

class TBenchReader : public TAccessDataSet {
 public:
  explicit TBenchReader(TEngineConnection* C) : TAccessDataSet(nullptr), FConnection(C) {}

 protected:
  TEngineConnection* EngineConnection() override { return FConnection; }

 private:
  TEngineConnection* FConnection;
};

// A design database over one Firebird connection whose object tree is the
// InterBase service's; counts the reads per text.
class TBenchDesignDataBase : public TDesignDataBaseVx {
 public:
  explicit TBenchDesignDataBase(TEngineConnection* C) : TDesignDataBaseVx(false, nullptr), FConnection(C) {}
  ~TBenchDesignDataBase() override { FreeTreeDataSet(); }
  bool GetConnected() override { return true; }
  TDataSet* CreateReader(const String& SQL, const TParamsArr&) override {
    ++Reads[SQL];
    auto Reader = std::make_unique<TBenchReader>(FConnection);
    Reader->SetCommandText(SQL);
    Reader->Open();
    return Reader.release();
  }
  TCustomDBService* GetCustomDBService() override { return FService.get(); }
  bool BuildObjectTree(TObjectList* List) override {
    FService.reset(DBServiceClassOf<TInterbaseDBService>()->Create(this));
    auto Root = FService->CreateRootNodes();
    for (Integer I = 0; I < Root->Count(); ++I) List->Add(Root->Items(I));
    return true;
  }
  std::map<String, Integer> Reads;

 private:
  // The tree's rows point at the service's nodes: the rows go first.
  void FreeTreeDataSet() {
    if (TreeDataSet()) TreeDataSet()->Close();
  }
  TEngineConnection* FConnection;
  std::unique_ptr<TCustomDBService> FService;
};

// The benchmark's own database, made once per run and dropped at exit.
class TThousandTables {
 public:
  TThousandTables() {
    Dir = std::filesystem::temp_directory_path() / ("vx-dbservice-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(Dir / "lock");
    setenv("FIREBIRD_LOCK", (Dir / "lock").c_str(), 1);
    setenv("FIREBIRD_TMP", (Dir / "lock").c_str(), 1);
    TEngineParams Params;
    Params.SetValue("Database", (Dir / "bench.fdb").string());
    Params.SetValue("User_Name", "SYSDBA");
    Connection = CreateFirebirdDatabase(Params);
    for (int T = 0; T < 1000; ++T) {
      String Ddl = "create table BENCH_TABLE_" + std::to_string(T) + " (ID integer not null primary key";
      for (int C = 1; C < 10; ++C) Ddl += ", COL_" + std::to_string(C) + " varchar(20)";
      Connection->ExecuteDirect(Ddl + ")");
    }
  }
  ~TThousandTables() {
    try {
      DropFirebirdDatabase(std::move(Connection));
    } catch (...) {
      // The folder goes below anyway.
    }
    std::error_code E;
    std::filesystem::remove_all(Dir, E);
  }
  std::filesystem::path Dir;
  std::unique_ptr<TEngineConnection> Connection;
};

TThousandTables& ThousandTables() {
  static TThousandTables Db;
  return Db;
}

TSQLTreeNode* RootChild(TCustomDBService* S, const String& Name) {
  for (Integer I = 0; I < S->SQLRoot()->Count(); ++I)
    if (S->SQLRoot()->Nodes(I)->Name() == Name) return S->SQLRoot()->Nodes(I);
  return nullptr;
}

// The root level shown in the design database's tree table; then, not
// timed, the tables level and every table expanded.
void BM_DBServiceTree1000(benchmark::State& State) {
  TEngineConnection* C = nullptr;
  try {
    C = ThousandTables().Connection.get();
  } catch (const Exception& E) {
    State.SkipWithError(("Firebird: " + E.Message()).c_str());
    return;
  }
  Integer RootRows = 0, Tables = 0, ColumnReads = 0, Columns = 0;
  for (auto _ : State) {
    TBenchDesignDataBase DB(C);
    RootRows = DB.GetObjectTreeDataSet()->RecordCount();
    State.PauseTiming();
    TCustomDBService* S = DB.GetCustomDBService();
    TSQLTreeNode* TablesNode = RootChild(S, "Tables");
    Tables = DB.LoadNodeChildren(TablesNode, Null());
    Columns = 0;
    for (Integer I = 0; I < TablesNode->Count(); ++I) Columns += DB.LoadNodeChildren(TablesNode->Nodes(I), Null());
    ColumnReads = DB.Reads[S->SQLClassTextByName("TableColumns")];
    State.ResumeTiming();
  }
  State.counters["root_rows"] = static_cast<double>(RootRows);
  State.counters["tables"] = static_cast<double>(Tables);
  State.counters["columns"] = static_cast<double>(Columns);
  State.counters["column_reads"] = static_cast<double>(ColumnReads);
}
BENCHMARK(BM_DBServiceTree1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One more table expanded once the columns are read: a filter of the shared
// columns table (10,000 rows).
void BM_DBServiceTree1000ExpandTable(benchmark::State& State) {
  TBenchDesignDataBase DB(ThousandTables().Connection.get());
  DB.GetObjectTreeDataSet();
  TCustomDBService* S = DB.GetCustomDBService();
  TSQLTreeNode* TablesNode = RootChild(S, "Tables");
  DB.LoadNodeChildren(TablesNode, Null());
  Integer Next = 0;
  for (auto _ : State) {
    S->CreateNodes(TablesNode->Nodes(Next++ % TablesNode->Count()));
  }
}
BENCHMARK(BM_DBServiceTree1000ExpandTable)->Unit(benchmark::kMillisecond)->Iterations(20);

// 100,000 records of an integer, a text and a float field.
constexpr Integer ApplyBenchRecords = 100000;

void FillApplyBenchTable(TMemTableVx* T) {
  T->FieldDefs()->Add("ID", ftInteger);
  T->FieldDefs()->Add("Name", ftString, 20);
  T->FieldDefs()->Add("Price", ftFloat);
  T->CreateDataSet();
  T->DisableControls();
  for (Integer I = 0; I < ApplyBenchRecords; ++I)
    T->AppendRecord({Variant(I), Variant("Name " + IntToStr(I)), Variant(I * 0.5)});
  T->EnableControls();
}

void BM_FieldsEditorApply(benchmark::State& State) {
  TDesignerHost Host;
  Host.SetOnUnanswered([&](const String& Message) { State.SkipWithError(Message.c_str()); });
  TDesignModule* Module = Host.NewModule(TForm::StaticClass());
  auto* Table = static_cast<TMemTableVx*>(Module->CreateComponent(TMemTableVx::StaticClass(), nullptr, 0, 0, 0, 0));
  FillApplyBenchTable(Table);
  bool Shared = false;
  TMemTableFieldsEditorVx* Editor =
      CreateFieldsEditorVx(Module, Table, TDSDesignerClass::Of<TMTDesigner>(), Shared);
  auto* Structure = static_cast<TMemTableVx*>(Editor->FindComponent("mtStructure"));
  auto* Apply = static_cast<TSpeedButton*>(Editor->FindComponent("sbApply"));
  // The text field turns into a variant field and back.
  bool ToVariant = true;
  for (auto _ : State) {
    State.PauseTiming();
    Structure->Locate("FName", String("Name"), {});
    Structure->Edit();
    Structure->FieldByName("FType")->SetAsString(ToVariant ? "TMTVariantDataFieldVx" : "TMTStringDataFieldVx");
    Structure->Post();
    ToVariant = !ToVariant;
    State.ResumeTiming();
    Apply->Click();
  }
  State.counters["records"] = Table->MemTableData()->RecordsList()->Count();
  Editor->Close();
  ProcessPendingMessages();
}
BENCHMARK(BM_FieldsEditorApply)->Unit(benchmark::kMillisecond)->Iterations(6);

// The yardstick of the goal: the same table copied value by value.
void BM_FieldsEditorApplyCopyBaseline(benchmark::State& State) {
  TMemTableVx Source(nullptr);
  FillApplyBenchTable(&Source);
  TMemTableVx Dest(nullptr);
  for (auto _ : State) Dest.LoadFromMemTableVx(&Source, 0, lmCopy, {tloOpenOnLoad});
  State.counters["records"] = Dest.RecordCount();
}
BENCHMARK(BM_FieldsEditorApplyCopyBaseline)->Unit(benchmark::kMillisecond)->Iterations(6);
// 1,000 tables in the PostgreSQL test database (made once per run; the
// database goes with the run).
const String& PgThousandTables() {
  static const String ConnectionString = [] {
    const TEngineParams P = test::TestParams("ODBC-PGSQL");
    auto C = test::TestConnection("ODBC-PGSQL");
    String Script;
    for (int T = 0; T < 1000; ++T) {
      Script += "create table ado_bench_" + std::to_string(T) + " (id integer not null primary key";
      for (int Col = 1; Col < 10; ++Col) Script += ", col_" + std::to_string(Col) + " varchar(20)";
      Script += ");";
      if (T % 100 == 99) {
        C->ExecuteDirect(Script);
        Script.clear();
      }
    }
    return P.Value("ConnectionString") + ";UID=" + P.Value("User_Name") + ";PWD=" + P.Value("Password");
  }();
  return ConnectionString;
}

// A connected ADO design database on the 1,000 tables, its tree from the
// ADO service; nullptr (the benchmark skipped) when PostgreSQL cannot start.
std::unique_ptr<TADODesignDataBaseVx> PgDesignDataBase(benchmark::State& State) {
  try {
    auto DB = std::make_unique<TADODesignDataBaseVx>(false, nullptr);
    DB->Connection()->SetConnectionString(PgThousandTables());
    DB->SetDBServiceClass(DBServiceClassOf<TADOUniService>());
    DB->SetConnected(true);
    return DB;
  } catch (const Exception& E) {
    State.SkipWithError(("PostgreSQL: " + E.Message()).c_str());
    return nullptr;
  }
}

void BM_ADOSchemaTree1000(benchmark::State& State) {
  Integer RootRows = 0, Tables = 0, Columns = 0, ColumnReads = 0;
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TADODesignDataBaseVx> DB = PgDesignDataBase(State);
    if (!DB) return;
    State.ResumeTiming();
    RootRows = DB->GetObjectTreeDataSet()->RecordCount();
    State.PauseTiming();
    auto* Service = static_cast<TADOUniService*>(DB->GetCustomDBService());
    TSQLTreeNode* TablesNode = RootChild(Service, "Tables");
    Tables = DB->LoadNodeChildren(TablesNode, Null());
    Columns = 0;
    for (Integer I = 0; I < TablesNode->Count(); ++I) Columns += DB->LoadNodeChildren(TablesNode->Nodes(I), Null());
    ColumnReads = Service->SchemaReads("TableColumns");
    State.ResumeTiming();
  }
  State.counters["root_rows"] = static_cast<double>(RootRows);
  State.counters["tables"] = static_cast<double>(Tables);
  State.counters["columns"] = static_cast<double>(Columns);
  State.counters["column_reads"] = static_cast<double>(ColumnReads);
}
BENCHMARK(BM_ADOSchemaTree1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The tables level and the first table's columns: the TABLES rowset and the
// one COLUMNS read of all 10,000 columns.
void BM_ADOSchemaTree1000FirstTable(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TADODesignDataBaseVx> DB = PgDesignDataBase(State);
    if (!DB) return;
    DB->GetObjectTreeDataSet();
    State.ResumeTiming();
    TSQLTreeNode* TablesNode = RootChild(DB->GetCustomDBService(), "Tables");
    DB->LoadNodeChildren(TablesNode, Null());
    DB->LoadNodeChildren(TablesNode->Nodes(0), Null());
  }
}
BENCHMARK(BM_ADOSchemaTree1000FirstTable)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vx
