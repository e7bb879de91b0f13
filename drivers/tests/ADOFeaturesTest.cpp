// The ADO data sets' features for the data grid: server types, local sort
// and filter syntax, the server filter's bound values, and the copy into
// an in-memory table.

#include <gtest/gtest.h>

#include "ADOTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "drivers/VexorADO.h"
#include "memtable/MemTableVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"

namespace vx {
namespace {

using test::Exec;

using adotest::SQLiteString;

// A grid on a form over an ADO query of the SQLite test database.
class ADOFeatures : public ::testing::Test {
 protected:
  void SetUp() override {
    // The provider named in front makes the features take the connection for SQL Server, while the
    // rest of the string opens the SQLite test database.
    Conn.SetConnectionString("Provider=SQLOLEDB.1;" + SQLiteString());
    Conn.Open();
    test::RecreateTable(Conn.Engine(), "F", "ID INTEGER PRIMARY KEY, A INTEGER, B VARCHAR(40)");
    // A holds ties (1, 2, 1, 2), so a second sort column decides the order within them. B holds
    // one Null for the comparison with the default loader.
    Exec(Conn.Engine(), "INSERT INTO F (ID, A, B) VALUES (1, 1, 'x'), (2, 2, 'y'), (3, 1, 'z'), (4, 2, NULL)");
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    // The form owns the query, the source and the grid, so freeing the form in TearDown frees them
    // too. Conn is a fixture member and outlives them.
    Q = new TADOQuery(Form);
    Q->SetConnection(&Conn);
    // The marker is the one the features report for MSSQL, and (1=1) keeps the statement valid
    // while no filter is set.
    Q->SQL()->SetText("SELECT ID, A, B FROM F WHERE\n/*FILTER*/ (1=1)\nORDER BY ID");
    Q->Open();
    Source = new TDataSource(Form);
    Source->SetDataSet(Q);
    Form->Show();
    Grid = new TCustomDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
    Grid->Columns()->SetState(csCustomized);
  }
  void TearDown() override { test::FreeTestForm(Form); }
  TDatasetFeaturesVx* Features() { return GetDatasetFeaturesForDataSet(Q); }
  TColumnVx* Col(const String& Field) { return test::ColumnOfField(Grid, Field); }
  std::vector<Integer> Ids() {
    std::vector<Integer> R;
    // Walks the query in its current order and under its current filter, and leaves the cursor at
    // the end.
    for (Q->First(); !Q->Eof(); Q->Next()) R.push_back(Q->FieldByName("ID")->AsInteger());
    return R;
  }

  TADOConnection Conn{nullptr};
  TForm* Form = nullptr;
  TADOQuery* Q = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
};

TEST_F(ADOFeatures, EachADODataSetHasItsFeatures) {
  EXPECT_TRUE(Features()->InheritsFrom(TADOSQLDatasetFeaturesVx::StaticClass()));
  TADOTable T(nullptr);
  TADODataSet D(nullptr);
  TADOStoredProc P(nullptr);
  // The list type is spelled out because pointers to three different classes have no common type
  // to deduce.
  for (TDataSet* S : std::initializer_list<TDataSet*>{&T, &D, &P}) {
    TDatasetFeaturesVx* F = GetDatasetFeaturesForDataSet(S);
    ASSERT_NE(F, nullptr);
    // ClassType compares the exact class, where InheritsFrom above would also accept a descendant.
    EXPECT_EQ(F->ClassType(), TADOCommandTextDatasetFeaturesVx::StaticClass()) << S->ClassName();
    EXPECT_EQ(static_cast<TSQLDatasetFeaturesVx*>(F)->SQLPropName(), "CommandText");
    // Only the query's features name a server type.
    EXPECT_EQ(static_cast<TSQLDatasetFeaturesVx*>(F)->GetServerTypeName(nullptr, S), "");
  }
}

TEST_F(ADOFeatures, TheServerTypeComesFromTheProviderOfTheConnectionComponent) {
  struct {
    const char* Provider;
    const char* Type;
    const char* Marker;
  } Cases[] = {
      {"SQLOLEDB.1", "MSSQL", "/*FILTER*/"}, {"SQLNCLI11", "MSSQL", "/*FILTER*/"},
      {"sqloledb", "MSACCESS", "1=1 AND"},   {"Microsoft.Jet.OLEDB.4.0", "MSACCESS", "1=1 AND"},
  };
  auto* F = static_cast<TADOSQLDatasetFeaturesVx*>(Features());
  for (const auto& Case : Cases) {
    // The test does not open this connection; the provider part of its string is enough to tell
    // the type.
    TADOConnection C(nullptr);
    C.SetConnectionString(String("Provider=") + Case.Provider + ";DSN=none");
    TADOQuery Query(nullptr);
    Query.SetConnection(&C);
    EXPECT_EQ(F->GetServerTypeName(nullptr, &Query), Case.Type) << Case.Provider;
    EXPECT_EQ(F->GetSQLFilterMarker(nullptr, &Query), Case.Marker) << Case.Provider;
  }
  // A connection string set on the query itself is not looked at. It names SQLOLEDB.1 too, yet the
  // type is MSACCESS because there is no connection component.
  TADOQuery StringOnly(nullptr);
  StringOnly.SetConnectionString("Provider=SQLOLEDB.1;DSN=none");
  EXPECT_EQ(F->GetServerTypeName(nullptr, &StringOnly), "MSACCESS");
  EXPECT_EQ(F->GetServerTypeName(nullptr, nullptr), "");
  // Day and month differ (5 March), so a swapped order would show. Q, on the SQLOLEDB connection,
  // gives the year-first text; StringOnly gives the month-first form between # signs.
  const Variant When(EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
  EXPECT_EQ(ADODateValueToSQLString(Q, When), "'20240305 14:07:09'");
  EXPECT_EQ(ADODateValueToSQLString(&StringOnly, When), "#03/05/2024 14:07:09#");
}

TEST_F(ADOFeatures, ALocalSortSetsTheDataSetsSortAndRemovingItRestoresTheOrder) {
  Grid->SetSortLocal(true);
  test::MarkSortColumns(Grid, {{"A", smUpVx}, {"B", smDownVx}});
  Features()->ApplySorting(Grid, Q, true);
  EXPECT_EQ(Q->Sort(), "[A], [B] DESC");
  // Rows 1 and 3 share A = 1, and descending B puts z before x, so 3 precedes 1. Rows 2 and 4
  // share A = 2, and the Null of row 4 sorts last.
  EXPECT_EQ(Ids(), (std::vector<Integer>{3, 1, 2, 4}));
  test::MarkSortColumns(Grid, {});
  // Applying with no marked columns empties Sort, so leftovers of the previous sort cannot stay
  // behind.
  Features()->ApplySorting(Grid, Q, true);
  EXPECT_EQ(Q->Sort(), "");
  // Another sender than a grid is ignored.
  Q->SetSort("[ID] DESC");
  test::MarkSortColumns(Grid, {{"A", smUpVx}});
  // Column A is marked again, so an accepted call would have replaced the [ID] DESC set just
  // before.
  Features()->ApplySorting(Form, Q, true);
  EXPECT_EQ(Q->Sort(), "[ID] DESC");
}

TEST_F(ADOFeatures, ALocalFilterNeverUsesInAndTestsNullByEquality) {
  Grid->STFilter()->SetLocal(true);
  for (TDataSet* S : std::initializer_list<TDataSet*>{Q}) {
    TDatasetFeaturesVx* F = GetDatasetFeaturesForDataSet(S);
    // The last argument asks about local filtering. The same data set answers differently for the
    // server, which takes IS NULL and the IN operator.
    EXPECT_EQ(F->NullComparisonSyntax(Grid, S, true), ncsAsEqualToNullVx);
    EXPECT_EQ(F->NullComparisonSyntax(Grid, S, false), ncsAsIsNullVx);
    EXPECT_FALSE(F->IsInOperatorSupported(Grid, S, true));
    EXPECT_TRUE(F->IsInOperatorSupported(Grid, S, false));
    EXPECT_EQ(F->GetLocalFilterApplyingWay(), lfawPropertyFilterVx);
  }
  Col("B")->STFilter()->SetExpressionStr("in ('x','z')");
  const String In = Features()->GetGridFilterAsFilterString(Grid, Q, true);
  // The list must be written out by other means. The text is upper-cased first so that a
  // lower-case operator is found as well.
  EXPECT_EQ(UpperCase(In).find(" IN "), String::npos) << In;
  EXPECT_NE(In.find("'x'"), String::npos) << In;
  Col("B")->STFilter()->SetExpressionStr("= Null");
  const String Null = Features()->GetGridFilterAsFilterString(Grid, Q, true);
  EXPECT_EQ(UpperCase(Null).find("IS NULL"), String::npos) << Null;
  EXPECT_NE(UpperCase(Null).find("= NULL"), String::npos) << Null;
}

TEST_F(ADOFeatures, AServerFilterBindsItsValuesAsParameters) {
  // The stored value holds a quote and a semicolon, so it would break the statement if it were
  // pasted into the SQL text unescaped.
  Exec(Conn.Engine(), "UPDATE F SET B = 'O''Brien; DROP TABLE F' WHERE ID = 2");
  // Reopening makes the query read the row just changed behind its back.
  Q->Close();
  Q->Open();
  Grid->STFilter()->SetLocal(false);
  // The quote is doubled by the rules of the filter expression; the value bound below has a single
  // one.
  Col("B")->STFilter()->SetExpressionStr("= 'O''Brien; DROP TABLE F'");
  std::vector<String> Texts;
  SetAccessTraceHook([&](const String& SQL) { Texts.push_back(SQL); });
  Features()->ApplyFilter(Grid, Q, true);
  // The hook captures the local Texts by reference, so it is removed before the test can end.
  SetAccessTraceHook(nullptr);
  EXPECT_EQ(Ids(), std::vector<Integer>{2});
  EXPECT_NE(Q->SQL()->Text().find(":VX_FILTER_1"), String::npos) << Q->SQL()->Text();
  EXPECT_EQ(Q->Parameters()->ParamByName("VX_FILTER_1")->Value().AsString(), "O'Brien; DROP TABLE F");
  // Without a recorded statement the loop below would pass without checking anything.
  ASSERT_FALSE(Texts.empty());
  for (const String& T : Texts) EXPECT_EQ(T.find("Brien"), String::npos) << T;
}

// ---------------------------------------------------------------------------
// The copy into an in-memory table

// A table with the source's structure and one row of its own.
void Prepare(TMemTableVx& T, bool Cached) {
  T.FieldDefs()->Add("ID", ftInteger);
  T.FieldDefs()->Add("A", ftInteger);
  T.FieldDefs()->Add("B", ftString, 40);
  T.CreateDataSet();
  T.SetCachedUpdates(Cached);
  T.Append();
  // Key 99 lies outside the source's 1 to 4, so the row shows whether a load kept or replaced the
  // table's own data. A is left unset and reads as Null.
  T.FieldByName("ID")->SetAsInteger(99);
  T.FieldByName("B")->SetAsString("own");
  T.Post();
  // Merging turns the row into original data, so a later "changes" in TableRows comes from the
  // load and not from this preparation.
  if (Cached) T.MergeChangeLog();
}

// Puts field names, rows and the cached-changes flag into one list, so a single comparison covers
// structure, data and state. Source row 4 reads "4|2|<null>|".
std::vector<String> TableRows(TMemTableVx& T) {
  std::vector<String> R;
  String Names;
  for (TField* F : *T.Fields()) Names += F->FieldName() + ";";
  R.push_back(Names);
  // A closed table has no rows to walk, so its field names are the whole result.
  if (!T.Active()) return R;
  for (T.First(); !T.Eof(); T.Next()) {
    String Line;
    for (TField* F : *T.Fields()) Line += (F->IsNull() ? String("<null>") : F->AsString()) + "|";
    R.push_back(Line);
  }
  R.push_back(T.HasCachedChanges() ? "changes" : "no changes");
  return R;
}

TEST_F(ADOFeatures, TheCopyGivesWhatTheDefaultLoaderGives) {
  struct {
    TLoadMode Mode;
    bool Cached;
    // A count of -1 loads all records; 2 and 3 stop short of the four in the source.
    Integer Count;
  } Cases[] = {
      {lmCopy, false, -1}, {lmCopy, false, 2},       {lmCopy, true, -1},  {lmAppend, false, -1},
      {lmAppend, true, -1}, {lmCopyStructureOnly, false, -1}, {lmAppend, false, 3},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(String("mode ") + std::to_string(Case.Mode) + (Case.Cached ? " cached" : "") + " count " +
                 std::to_string(Case.Count));
    TMemTableVx Fast(nullptr), Default(nullptr);
    Prepare(Fast, Case.Cached);
    Prepare(Default, Case.Cached);
    // Both loads read the same open query one after the other into equally prepared tables, so the
    // first must leave the query fit for the second.
    const Integer Copied = WriteADODataSetToMemTable(Q, &Fast, Case.Count, Case.Mode, Case.Cached);
    const Integer Expected = Default.DefaultLoadFromDataSet(Q, Case.Count, Case.Mode, Case.Cached);
    EXPECT_EQ(Copied, Expected);
    EXPECT_EQ(TableRows(Fast), TableRows(Default));
  }
  // The table's own LoadFromDataSet reaches the copy through the features.
  TMemTableVx Loaded(nullptr);
  // Loaded has no field definitions of its own; lmCopy brings the structure along with the four
  // rows.
  EXPECT_EQ(Loaded.LoadFromDataSet(Q, -1, lmCopy, false), 4);
  EXPECT_EQ(Loaded.RecordCount(), 4);
}

TEST_F(ADOFeatures, CopyingAnEmptyDataSetGivesItsStructureAndNoRecords) {
  Q->Close();
  Q->SQL()->SetText("SELECT ID, B FROM F WHERE ID < 0");
  // The table starts without fields, so the two found below can come from the query alone,
  // although it returns no record.
  TMemTableVx T(nullptr);
  EXPECT_EQ(WriteADODataSetToMemTable(Q, &T, -1, lmCopy, false), 0);
  EXPECT_FALSE(Q->Active()) << "a closed source is closed again";
  ASSERT_EQ(T.FieldCount(), 2);
  EXPECT_EQ(T.Fields()->Fields(1)->FieldName(), "B");
  EXPECT_EQ(T.RecordCount(), 0);
  // Controls disabled during a copy must be enabled again even when there was nothing to copy.
  EXPECT_FALSE(T.ControlsDisabled());
}

}  // namespace
}  // namespace vx
