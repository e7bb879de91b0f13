// The walk-through's forms and their data.

#include "demos/dbgrid/DBGridDemo.h"

#include <cstdio>

#include "bench/CityTableBench.h"
#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "dbgrid/DBUtilsVx.h"
#include "memtable/MemTableVx.h"
#include "platform/access/DBTables.h"
#include "platform/access/SqlExpr.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Graphics.h"

namespace vx::demo {

// Builds the two demo forms and the SQLite file behind the second. Both factories first give the
// form its data set, then call the shared CreateGrid, which hangs the same grid on whatever FData
// points to, and last choose whether sorting and filtering happen in the grid or at the server.
// The database file has to be written before the query form is made, because that form opens its
// query at once. Both sources take their rows from MakeCityRows, so the same steps can be run on
// either form.
VX_IMPLEMENT_CLASS(TDemoGridForm)

namespace {

// The query text, one line a clause; the filter goes on the marker line.
const char* const QueryLines[] = {"SELECT id, city, cat, qty, price", "FROM t", "WHERE", "/*FILTER*/ 1=1",
                                  "ORDER BY id"};

void Exec(TSQLConnection* C, const String& SQL) {
  auto* Q = new TSQLQuery(nullptr);
  Q->SetSQLConnection(C);
  Q->SQL()->SetText(SQL);
  // The guard deletes the query on leaving the function, also when ExecSQL throws.
  TScopeGuard Free([&] { delete Q; });
  Q->ExecSQL();
}

}  // namespace

void WriteDemoDatabase(const String& FileName, Integer Records) {
  // A file left from an earlier run would already hold table t and make CREATE TABLE fail. The
  // result is ignored because having no file to remove is the normal case.
  std::remove(FileName.c_str());
  TSQLConnection Conn(nullptr);
  Conn.SetDriverName("SQLITE");
  Conn.Params()->SetValues("Database", FileName);
  // The file was just removed, so connecting must be allowed to create it.
  Conn.Params()->SetValues("FailIfMissing", "False");
  Conn.SetLoginPrompt(false);
  Conn.SetConnected(true);
  Exec(&Conn,
       "CREATE TABLE t (id INTEGER PRIMARY KEY, city VARCHAR(20), cat VARCHAR(20), qty INTEGER, price DOUBLE PRECISION)");
  // One insert with bound values a record, in one transaction.
  TSQLQuery Insert(nullptr);
  Insert.SetSQLConnection(&Conn);
  Insert.SQL()->SetText("INSERT INTO t VALUES (:id, :city, :cat, :qty, :price)");
  // Without an explicit transaction SQLite would commit after each insert, which is far slower for
  // thousands of rows.
  Exec(&Conn, "BEGIN");
  const auto& Cities = bench::CityNames();
  const auto& Cats = bench::CatNames();
  for (const bench::TCityRow& R : bench::MakeCityRows(Records)) {
    Insert.ParamByName("id")->SetValue(R.Id);
    // R.City and R.Cat are positions in the name lists, not texts; the names are looked up here.
    Insert.ParamByName("city")->SetValue(Cities[static_cast<std::size_t>(R.City)]);
    Insert.ParamByName("cat")->SetValue(Cats[static_cast<std::size_t>(R.Cat)]);
    Insert.ParamByName("qty")->SetValue(R.Qty);
    Insert.ParamByName("price")->SetValue(R.Price);
    Insert.ExecSQL();
  }
  Exec(&Conn, "COMMIT");
  Conn.SetConnected(false);
}

TDemoGridForm::TDemoGridForm(TComponent* AOwner) : TForm(AOwner, 0) {
  SetBounds(80, 60, 900, 640);
}

// FData must be set, and its data set open, before this is called: the data source takes it here,
// and the loop at the end goes over columns that exist by then. The source and the grid are owned
// by the form.
void TDemoGridForm::CreateGrid() {
  FSource = new TDataSource(this);
  FSource->SetDataSet(FData);
  FGrid = new TDBGridVx(this);
  FGrid->SetName("Grid");
  FGrid->SetParent(this);
  FGrid->SetAlign(alClient);
  FGrid->SetOptions(FGrid->Options() + TDBGridOptions{dgEditing});
  FGrid->SetOptionsVx(FGrid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking, dghMultiSortMarking});
  // Title clicks sort: the titles are buttons.
  static_cast<TColumnDefValuesVx*>(FGrid->AxisBarDefValues())->Title()->SetTitleButton(true);
  FGrid->STFilter()->SetVisible(true);
  FGrid->STFilter()->SetLocation(stflUnderTitleFilterVx);
  FGrid->SearchPanel()->SetEnabled(true);
  FGrid->SearchPanel()->SetFilterOnTyping(true);
  FGrid->SetDataSource(FSource);
  // Columns of its own, as a form designer keeps them: they and their
  // filters stay when the server sorts or filters and the query reopens.
  FGrid->Columns()->SetState(csCustomized);
  for (Integer I = 0; I < FGrid->Columns()->Count(); ++I) {
    TColumnVx* C = FGrid->Columns()->Columns(I);
    if (SameText(C->FieldName(), "price")) C->SetDisplayFormat("#,##0.00");
    if (SameText(C->FieldName(), "city") || SameText(C->FieldName(), "cat")) C->SetWidth(90);
  }
}

TDemoGridForm* CreateMemTableDemoForm(TComponent* AOwner, Integer Records) {
  auto* F = new TDemoGridForm(AOwner);
  F->SetCaption("Vexor data grid: 10,000 records in memory");
  std::unique_ptr<TMemTableVx> T = bench::NewCityTable();
  bench::LoadCityRows(T.get(), bench::MakeCityRows(Records));
  F->InsertComponent(T.get());
  // The form owns the table once it is inserted, so the unique_ptr has to let go of it, or the
  // table would be deleted twice. Until that point the unique_ptr frees it if loading throws.
  F->FTable = T.release();
  F->FTable->SetName("Records");
  F->FTable->Open();
  F->FData = F->FTable;
  F->CreateGrid();
  F->FGrid->SetSortLocal(true);
  F->FGrid->STFilter()->SetLocal(true);
  F->FGrid->DataGrouping()->SetActive(true);
  F->FGrid->DataGrouping()->SetGroupPanelVisible(true);
  return F;
}

// The two checks differ. For TSQLQuery a missing registration and one of another type both make
// the cast give nullptr, so both are replaced; for TQuery whatever is registered stays.
void RegisterDemoQueryFeatures() {
  // Registered again when the program took a registration away meanwhile.
  if (!dynamic_cast<TSQLDatasetFeaturesVx*>(GetDatasetFeaturesForDataSetClass(TSQLQuery::StaticClass())))
    RegisterDatasetFeaturesVx(TSQLDatasetFeaturesVx::StaticClass(), TSQLQuery::StaticClass());
  if (!GetDatasetFeaturesForDataSetClass(TQuery::StaticClass()))
    RegisterDatasetFeaturesVx(TDatasetFeaturesVx::StaticClass(), TQuery::StaticClass());
}

TDemoGridForm* CreateQueryDemoForm(TComponent* AOwner, const String& DatabaseFile) {
  RegisterDemoQueryFeatures();
  auto* F = new TDemoGridForm(AOwner);
  F->SetCaption("Vexor data grid: an SQL query on SQLite");
  F->FDatabaseFile = DatabaseFile;
  F->FConnection = new TSQLConnection(F);
  F->FConnection->SetName("Connection");
  F->FConnection->SetDriverName("SQLITE");
  F->FConnection->Params()->SetValues("Database", DatabaseFile);
  F->FConnection->SetLoginPrompt(false);
  F->FQuery = new TSQLQuery(F);
  F->FQuery->SetName("Query");
  F->FQuery->SetSQLConnection(F->FConnection);
  // The 1=1 on the marker line keeps the WHERE clause valid while there is no filter.
  for (const char* L : QueryLines) F->FQuery->SQL()->Add(L);
  F->FQuery->Open();
  F->FData = F->FQuery;

  auto* Db = new TDatabase(F);
  Db->SetName("Database");
  // The low 24 bits of the form's address tell the database names of several forms apart: an
  // address ending in 345678 hex gives VXDEMO_3430008.
  Db->SetDatabaseName("VXDEMO_" + IntToStr(reinterpret_cast<std::uintptr_t>(F) & 0xFFFFFF));
  Db->SetDriverName("SQLITE");
  Db->Params()->SetValues("PATH", DatabaseFile);
  Db->SetLoginPrompt(false);
  // This query is only prepared here. The price step opens it, puts it behind the grid while it
  // edits, and closes it again.
  F->FEditQuery = new TQuery(F);
  F->FEditQuery->SetName("EditQuery");
  F->FEditQuery->SetDatabaseName(Db->DatabaseName());
  F->FEditQuery->SQL()->SetText("SELECT id, city, cat, qty, price FROM t ORDER BY id");

  F->CreateGrid();
  F->FGrid->SetSortLocal(false);
  F->FGrid->STFilter()->SetLocal(false);
  return F;
}

}  // namespace vx::demo
