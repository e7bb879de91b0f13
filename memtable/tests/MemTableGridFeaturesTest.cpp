// The in-memory table's data-set features for the data grid: local sorting
// and filtering in the table, server sorting and filtering through an SQL
// data driver (values as parameters), the tree search and the filter
// drop-down entries.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AccessTestSupport.h"
#include "SQLDriverTestSupport.h"
#include "dbgrid/DBGridVx.h"
#include "memtable/tests/SortMarkTestSupport.h"
#include "memtable/DataDriverVx.h"
#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "memtable/VexorMTV.h"
#include "platform/db/DBTypes.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/tests/FormTearDownSupport.h"

namespace vx {
namespace {

// A grid over an in-memory table on a form.
class MemTableGridFeatures : public ::testing::Test {
 protected:
  // Everything made here has the form as its owner, so the pointers below are plain ones and
  // TearDown frees the lot by freeing the form. The table stays closed at this point, because a
  // test may still have settings to make before Fill opens it.
  void SetUp() override {
    Form = new TForm(nullptr, 0);
    Form->SetBounds(100, 100, 500, 400);
    T = new TMemTableVx(Form);
    T->FieldDefs()->Add("ID", ftInteger);
    T->FieldDefs()->Add("NAME", ftString, 20);
    T->FieldDefs()->Add("my name", ftString, 20);
    T->FieldDefs()->Add("PARENT", ftInteger);
    Source = new TDataSource(Form);
    Source->SetDataSet(T);
    Form->Show();
    Grid = new TCustomDBGridVx(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 400, 240);
    Grid->SetDataSource(Source);
  }
  void TearDown() override { test::FreeTestForm(Form); }

  // Opens the table from its field definitions and posts one record for each tuple. NAME and "my
  // name" get the same text, so a test can pick either spelling of the column. A Null parent makes
  // a root record when the tree is in use. Call it before Col or Mark, as the columns are set up
  // at its end.
  void Fill(const std::vector<std::tuple<Integer, const char*, Variant>>& Rows) {
    T->CreateDataSet();
    for (const auto& [Id, Name, Parent] : Rows) {
      T->Append();
      T->FieldByName("ID")->SetAsInteger(Id);
      T->FieldByName("NAME")->SetAsString(Name);
      T->FieldByName("my name")->SetAsString(Name);
      T->FieldByName("PARENT")->SetValue(Parent);
      T->Post();
    }
    // Comes after CreateDataSet, since customized columns are made from the fields of an open data
    // set.
    Grid->Columns()->SetState(csCustomized);
  }
  TColumnVx* Col(const String& FieldName) { return test::ColumnOfField(Grid, FieldName); }
  void Mark(const std::vector<std::pair<String, TSortMarkerVx>>& Markers) { test::MarkSortColumns(Grid, Markers); }
  // Walks the table from first to last in its present order and through its present filter, so the
  // result shows what a sort or filter did. It moves the cursor and leaves it at the end; a test
  // that cares about the current record has to position again.
  std::vector<Integer> Ids() {
    std::vector<Integer> R;
    for (T->First(); !T->Eof(); T->Next()) R.push_back(T->FieldByName("ID")->AsInteger());
    return R;
  }
  TDatasetFeaturesVx* Features() { return GetDatasetFeaturesForDataSet(T); }

  TForm* Form = nullptr;
  TMemTableVx* T = nullptr;
  TDataSource* Source = nullptr;
  TCustomDBGridVx* Grid = nullptr;
};

TEST_F(MemTableGridFeatures, EveryInMemoryTableHasTheFeatures) {
  ASSERT_NE(Features(), nullptr);
  EXPECT_TRUE(Features()->InheritsFrom(TMTVDatasetFeaturesVx::StaticClass()));
  EXPECT_EQ(Features()->GetLikeWildcardForSeveralCharacters(), "%");
  EXPECT_TRUE(As<TSQLDatasetFeaturesVx>(Features())->SupportsLocalLike());
  // The unit's start-up ran after the hooks it fills were made.
  EXPECT_TRUE(bool(BuildMTDataFieldForFieldHookVx()));
  EXPECT_TRUE(bool(AxisGridDatasetFeaturesProcVx()));
  EXPECT_TRUE(bool(WriteDataSetToMemTableHookVx()));
}

// Features registered for a data set's class build the table's fields and
// may copy the records their own way.
class TCountingFeatures : public TDatasetFeaturesVx {
  VX_CLASS(TCountingFeatures, TDatasetFeaturesVx)
 public:
  TCountingFeatures() = default;
  // Leaves the real work to the structure's own builder and changes just the label, which then
  // proves that the field came through this override.
  TMTDataFieldVx* CreateAndAsignMTDateField(TMTDataStructVx* Struct, TField* Field) override {
    TMTDataFieldVx* F = Struct->BuildAndCopyDataFieldForField(Field);
    F->SetDisplayLabel("built for " + Field->FieldName());
    return F;
  }
  // Returning false hands the copying back to the table's own loader; returning true claims it as
  // done, and Result becomes what LoadFromDataSet returns. In append mode nothing is copied and
  // the record count times 100 is reported, a number that the ordinary loader would not give for
  // two records.
  bool WriteDataSetToMemTable(TDataSet* DataSet, TCustomMemTableVx*, Integer, TLoadMode Mode, bool,
                              Integer& Result) override {
    if (Mode != lmAppend) return false;
    Result = DataSet->RecordCount() * 100;
    return true;
  }
};

TEST_F(MemTableGridFeatures, FeaturesOfTheSourceBuildTheFieldsAndMayCopyTheRecords) {
  TRefDataSet Src(nullptr);
  Src.FieldDefs()->Add("ID", ftInteger);
  Src.AddRecordValues({Variant(1)});
  Src.AddRecordValues({Variant(2)});
  Src.Open();
  // The registration is made for the class, not for this one data set, so it holds for any
  // TRefDataSet until it is taken back.
  RegisterDatasetFeaturesVx(TCountingFeatures::StaticClass(), TRefDataSet::StaticClass());
  TMemTableVx Copy(nullptr);
  const Integer Copied = Copy.LoadFromDataSet(&Src, 0, lmCopy, false);
  // Two source records give 2 * 100 = 200 as the result, while the copy keeps the two records of
  // the first load.
  const Integer Appended = Copy.LoadFromDataSet(&Src, 0, lmAppend, false);
  // Taken back before the checks, so that later tests in the same process meet the usual features.
  UnregisterDatasetFeaturesVx(TRefDataSet::StaticClass());
  EXPECT_EQ(Copied, 2);
  EXPECT_EQ(Copy.RecordCount(), 2) << "the append was the features' own";
  EXPECT_EQ(Appended, 200);
  EXPECT_EQ(Copy.MemTableData()->DataStruct()->DataFields(0)->GetDisplayLabel(), "built for ID");
}

TEST_F(MemTableGridFeatures, ALocalSortNamesTheFieldsWithTheirDirections) {
  Fill({{1, "b", Null()}, {2, "a", Null()}, {3, "b", Null()}, {4, "a", Null()}});
  Grid->SetSortLocal(true);
  // The order of the markers is the order of precedence. NAME ascending puts records 2 and 4 ("a")
  // before 1 and 3 ("b"); ID descending then settles each pair, which gives 4, 2, 3, 1.
  Mark({{"NAME", smUpVx}, {"ID", smDownVx}});
  // A global switch: while it is set, a local sort is written into the table's SortOrder,
  // otherwise the records are sorted once and SortOrder stays as it is. It is put back right after
  // the call because other tests share it.
  SortInView = true;
  Features()->ApplySorting(Grid, T, true);
  SortInView = false;
  EXPECT_EQ(T->SortOrder(), "NAME ,ID  DESC");
  EXPECT_EQ(Ids(), (std::vector<Integer>{4, 2, 3, 1}));
  // A name that needs it stands in brackets; the one-time sort leaves the
  // standing order alone.
  T->SetSortOrder(String());
  Mark({{"my name", smDownVx}});
  Features()->ApplySorting(Grid, T, true);
  EXPECT_EQ(T->SortOrder(), "");
  // Descending by "my name" brings the two "b" records, 1 and 3, to the front, and of the two 1
  // leads.
  EXPECT_EQ(Ids().front(), 1);
  EXPECT_EQ(WrapFieldName("a;b"), "[a;b]");
  EXPECT_EQ(WrapFieldName("ab"), "ab");
}

// A column that shows texts for its keys sorts by the texts, through the
// grid's values; the table's standing order is left empty.
TEST_F(MemTableGridFeatures, APickListColumnSortsByWhatItShows) {
  // The keys 1, 2, 3 show as c, a, b. By the shown texts the order is a (2), b (3), c (1), whereas
  // sorting by the stored ID would give 1, 2, 3.
  Fill({{1, "x", Null()}, {2, "y", Null()}, {3, "z", Null()}});
  Col("ID")->KeyList()->SetText("1\n2\n3\n");
  Col("ID")->PickList()->SetText("c\na\nb\n");
  // A standing order is set first, so that the check for an empty one afterwards means something.
  T->SetSortOrder("NAME");
  Grid->SetSortLocal(true);
  Mark({{"ID", smUpVx}});
  // The grid itself says that field names alone can't express this sort; without that answer the
  // rest of the test would exercise the ordinary path.
  ASSERT_TRUE(Grid->RequireExternalSorting());
  Features()->ApplySorting(Grid, T, true);
  EXPECT_EQ(T->SortOrder(), "");
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 1}));
}

TEST_F(MemTableGridFeatures, ALocalFilterIsTheTablesFilterText) {
  Fill({{1, "Smith", Null()}, {2, "O'Brien", Null()}, {3, "Jones", Null()}});
  Grid->STFilter()->SetLocal(true);
  // The tilde stands for Like. The quote in the pattern has to be doubled when it goes into the
  // filter text, or it would end the literal early; of the three names O'Brien alone contains one.
  Col("NAME")->STFilter()->SetExpressionStr("~ %'%");
  Features()->ApplyFilter(Grid, T, true);
  EXPECT_EQ(T->Filter(), " [NAME] Like '%''%' ");
  EXPECT_TRUE(T->Filtered());
  EXPECT_EQ(Ids(), (std::vector<Integer>{2}));
}

// Neither sorting nor filtering is set to local here, so both go to the data driver, and this
// table has none. The last check shows that the failed calls left the record readable.
TEST_F(MemTableGridFeatures, AtTheServerATableWithoutADriverRaises) {
  Fill({{1, "a", Null()}});
  Mark({{"ID", smUpVx}});
  try {
    Features()->ApplySorting(Grid, T, true);
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "MemTableVx.DataDriver is empty");
  }
  Col("ID")->STFilter()->SetExpressionStr("> 0");
  EXPECT_THROW(Features()->ApplyFilter(Grid, T, true), Exception);
  EXPECT_EQ(Ids(), (std::vector<Integer>{1}));
}

TEST_F(MemTableGridFeatures, TheFilterDropDownOffersNotEmptyButNotEmpty) {
  // The second record has an empty name, so the absence of "(Empty)" from the list does not come
  // from a lack of such records.
  Fill({{1, "a", Null()}, {2, "", Null()}});
  TStringList Items;
  Features()->FillSTFilterListCommandValues(Grid, Col("NAME"), &Items);
  bool HasNotEmpty = false, HasEmpty = false;
  for (Integer i = 0; i < Items.Count(); ++i) {
    HasNotEmpty = HasNotEmpty || Items.Strings(i) == "(Not empty)";
    HasEmpty = HasEmpty || Items.Strings(i) == "(Empty)";
  }
  EXPECT_TRUE(HasNotEmpty);
  EXPECT_FALSE(HasEmpty);
  TStringList Values;
  Features()->FillFieldUniqueValues(T->FieldByName("ID"), &Values);
  EXPECT_EQ(Values.Count(), 2);
}

// A tree: 1 { 2 { 4 }, 3 }, 5; everything collapsed.
TEST_F(MemTableGridFeatures, ATreeSearchFindsADeepNodeAndOpensItsBranch) {
  // The key and parent fields are named before Fill, and the tree is switched on once the records
  // are there.
  T->TreeList()->SetKeyFieldName("ID");
  T->TreeList()->SetRefParentFieldName("PARENT");
  Fill({{1, "top", Null()}, {2, "mid", Variant(1)}, {4, "deep", Variant(2)}, {3, "side", Variant(1)},
        {5, "other", Null()}});
  T->TreeList()->SetActive(true);
  T->TreeList()->FullCollapse();
  T->First();
  TLocateTextOptionsVx Options;
  // Record 4 lies two levels below a collapsed root, so it is not among the visible rows when the
  // search starts at record 1. "dee" matches a part of "deep"; the search has to make the node
  // current and expand both of its ancestors.
  EXPECT_TRUE(Features()->LocateText(Grid, "NAME", "dee", Options, ltdDownVx, ltmAnyPartVx, lttInAllNodesVx, 0,
                                     nullptr));
  EXPECT_EQ(T->FieldByName("ID")->AsInteger(), 4);
  ASSERT_NE(T->TreeNode(), nullptr);
  EXPECT_TRUE(T->TreeNode()->Parent()->Expanded()) << "2 opened";
  EXPECT_TRUE(T->TreeNode()->Parent()->Parent()->Expanded()) << "1 opened";
  // Searching down never reports the current cell; from the last it fails
  // and the table stays.
  EXPECT_FALSE(Features()->LocateText(Grid, "NAME", "deep", Options, ltdDownVx, ltmWholeVx, lttInAllNodesVx, 0,
                                      nullptr));
  EXPECT_EQ(T->FieldByName("ID")->AsInteger(), 4);
  // With the find dialog's node as base, a search in its level stays there.
  T->First();
  Features()->ExecuteFindDialog(Grid, "", "", false);
  // The base is record 1, whose level holds 1 and 5. "mid" belongs to record 2, one level down,
  // and is not found; "other" is record 5 and is.
  EXPECT_FALSE(Features()->LocateText(Grid, "NAME", "mid", Options, ltdAllVx, ltmWholeVx, lttInCurrentLevelVx, 0,
                                      nullptr));
  EXPECT_TRUE(Features()->LocateText(Grid, "NAME", "other", Options, ltdAllVx, ltmWholeVx, lttInCurrentLevelVx, 0,
                                     nullptr));
  EXPECT_EQ(T->FieldByName("ID")->AsInteger(), 5);
}

// Table P read through an SQL driver; its select text has the filter
// marker line.
class MemTableServerFeatures : public MemTableGridFeatures {
 protected:
  // Reuses the form, grid and source of the base fixture but takes the source away from T, which
  // stays closed, and gives it S once S is open. The columns are then made from the fields of S.
  void SetUp() override {
    MemTableGridFeatures::SetUp();
    Source->SetDataSet(nullptr);
    C = test::TestConnection("SQLITE");
    test::RecreateTable(C.get(), "P", "ID INTEGER PRIMARY KEY, NAME VARCHAR(40)");
    test::Exec(C.get(), "INSERT INTO P VALUES (1, 'O''Brien')");
    // SQLite gives the backslash no special meaning, so the stored name is a backslash, a quote
    // and the text OR 1=1 --. A filter for it finds one record if the name travels as a value, and
    // would change the condition if it were pasted into the text.
    test::Exec(C.get(), "INSERT INTO P VALUES (2, '\\'' OR 1=1 --')");
    test::Exec(C.get(), "INSERT INTO P VALUES (3, 'Smith')");
    Provider = std::make_unique<sqltest::TAccessProviderVx>(C.get());
    D = new TSQLDataDriverVx(Form);
    D->SetConnectionProvider(Provider.get());
    // The tests address these lines by index: 2 is the marker, 3 the order. WHERE 1=1 gives the
    // condition after the marker something to be joined to with "and".
    D->SelectSQL()->SetText("SELECT ID, NAME FROM P\nWHERE 1=1\n/*FILTER*/\nORDER BY ID");
    S = new TMemTableVx(Form);
    S->SetDataDriver(D);
    S->SetFetchAllOnOpen(true);
    S->Open();
    Source->SetDataSet(S);
    Grid->Columns()->SetState(csCustomized);
  }
  // The form goes first because it owns the driver, which was given a plain pointer to the
  // provider. The provider in turn was made over the connection, which lives until the fixture is
  // destroyed.
  void TearDown() override {
    MemTableGridFeatures::TearDown();
    Provider.reset();
  }
  std::vector<Integer> ServerIds() {
    std::vector<Integer> R;
    for (S->First(); !S->Eof(); S->Next()) R.push_back(S->FieldByName("ID")->AsInteger());
    return R;
  }
  std::unique_ptr<TEngineConnection> C;
  std::unique_ptr<sqltest::TAccessProviderVx> Provider;
  TSQLDataDriverVx* D = nullptr;
  TMemTableVx* S = nullptr;
};

TEST_F(MemTableServerFeatures, TheDriversSelectTextTakesTheFilterWithItsValuesAsParameters) {
  TDatasetFeaturesVx* F = GetDatasetFeaturesForDataSet(S);
  // The expressions double the quotes as SQL does, so the second one stands for the odd name of
  // record 2. The empty filter comes last: it must bring all the records back, and it leaves the
  // text that is checked after the loop.
  const struct {
    const char* Filter;
    std::vector<Integer> Rows;
  } Cases[] = {
      {"= 'O''Brien'", {1}},
      {"= '\\'' OR 1=1 --'", {2}},
      {"", {1, 2, 3}},
  };
  for (const auto& Case : Cases) {
    Col("NAME")->STFilter()->SetExpressionStr(Case.Filter);
    F->ApplyFilter(Grid, S, true);
    EXPECT_EQ(ServerIds(), Case.Rows) << Case.Filter << "\n" << D->SelectSQL()->Text();
  }
  // An empty filter does not restore the bare marker line; it puts a condition there that is true
  // for each record.
  EXPECT_EQ(D->SelectSQL()->Strings(2), "/*FILTER*/ and (1=1)");
  Col("NAME")->STFilter()->SetExpressionStr("= 'Smith'");
  F->ApplyFilter(Grid, S, true);
  // The text holds a parameter's name where the value would be; Smith itself does not appear in
  // it.
  EXPECT_EQ(D->SelectSQL()->Strings(2), "/*FILTER*/ and ( NAME = :VX_FILTER_1 )");
}

TEST_F(MemTableServerFeatures, WithoutAMarkerLineAFilterRaisesAndNothingIsReread) {
  D->SelectSQL()->SetText("SELECT ID, NAME FROM P ORDER BY ID");
  // Reopened so that the table is read with the replaced text; the columns are set up again for
  // the newly opened fields.
  S->Close();
  S->Open();
  Grid->Columns()->SetState(csCustomized);
  Col("ID")->STFilter()->SetExpressionStr("> 1");
  try {
    GetDatasetFeaturesForDataSet(S)->ApplyFilter(Grid, S, true);
    ADD_FAILURE() << "no error";
  } catch (const EDatabaseError& E) {
    EXPECT_STREQ(E.what(), "TSQLDataDriverVx: the SQL text has no /*FILTER*/ line");
  }
  // The error has to come before the driver's text is touched, and the records already read stay
  // in the table.
  EXPECT_EQ(D->SelectSQL()->Text(), "SELECT ID, NAME FROM P ORDER BY ID\n");
  EXPECT_EQ(ServerIds(), (std::vector<Integer>{1, 2, 3}));
}

TEST_F(MemTableServerFeatures, ServerSortingRewritesTheDriversOrderByClause) {
  TDatasetFeaturesVx* F = GetDatasetFeaturesForDataSet(S);
  Mark({{"NAME", smDownVx}});
  F->ApplySorting(Grid, S, true);
  // The clause names the column by its place in the select list, where NAME is the second.
  // Descending, the names start with a backslash, S and O.
  EXPECT_EQ(D->SelectSQL()->Strings(3), "ORDER BY 2 DESC");
  // The backslash sorts after the letters.
  EXPECT_EQ(ServerIds(), (std::vector<Integer>{2, 3, 1}));
  // Taken away: the driver's own order comes back.
  Mark({});
  F->ApplySorting(Grid, S, true);
  EXPECT_EQ(D->SelectSQL()->Strings(3), "ORDER BY ID");
  EXPECT_EQ(ServerIds(), (std::vector<Integer>{1, 2, 3}));
}

}  // namespace

// Goes with the VX_CLASS line in the class. It stands outside the unnamed namespace, whose names
// can still be reached from here.
VX_IMPLEMENT_CLASS(TCountingFeatures)

}  // namespace vx
