// Columns together with the grid's other parts: which group-footer
// aggregates a column's field allows, the edit button through the grid,
// the column events reaching the form stream, and stored column layouts
// that keep their filter settings.

#include <gtest/gtest.h>

#include <memory>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/tests/DBGridTestSupport.h"
#include "dbgrid/tests/MemTableDoubleTestSupport.h"
#include "platform/rtl/FormText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/TypInfo.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/StdCtrls.h"

namespace vx {
namespace {

using test::DBGridFixture;

// Linear search that returns the first column bound to the field, or nullptr when none matches.
// AddAllColumns has to run before it where a test relies on one column for each field, and callers
// assert the result is not null before they use it.
TColumnVx* ColumnOfField(TCustomDBGridVx* Grid, const String& FieldName) {
  for (Integer I = 0; I < Grid->Columns()->Count(); ++I)
    if (Grid->Columns()->Columns(I)->FieldName() == FieldName) return Grid->Columns()->Columns(I);
  return nullptr;
}

// --- aggregates a field allows ------------------------------------------------

struct TAggregateCase {
  TFieldType FieldType;
  // Expected answers by aggregate. Count, max, min, static text and custom share one flag because
  // each field type below treats these five alike.
  bool Sum, Avg, CountMaxMinTextCustom;
};

class AggregateFunctionTest : public ::testing::TestWithParam<TAggregateCase> {};

TEST_P(AggregateFunctionTest, FollowsTheFieldKind) {
  const TAggregateCase& C = GetParam();
  std::unique_ptr<TRefDataSet> DS(new TRefDataSet(nullptr));
  // Only the string field is given a size, 10; the other types pass 0. The definition must exist
  // before Open, since FieldByName looks the field up afterwards.
  DS->FieldDefs()->Add("F", C.FieldType, C.FieldType == ftString ? 10 : 0);
  DS->Open();
  // The null first argument makes a collection without a grid, so the answer can depend on the
  // column and its field alone. Declared after DS, the collection is destroyed first and the
  // column never outlives the field it points to.
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  TColumnVx* Col = Columns.Add();
  Col->SetField(DS->FieldByName("F"));
  EXPECT_EQ(Col->CanApplyAggregateFunction(gfvSumVx), C.Sum);
  EXPECT_EQ(Col->CanApplyAggregateFunction(gfvAvgVx), C.Avg);
  for (TGroupFooterValueTypeVx T : {gfvCountVx, gfvMaxVx, gfvMinVx, gfvStaticTextVx, gfvCustomVx})
    EXPECT_EQ(Col->CanApplyAggregateFunction(T), C.CountMaxMinTextCustom) << T;
  // The "no value" type is refused for each of the field types, even the numeric ones that allow
  // everything else.
  EXPECT_FALSE(Col->CanApplyAggregateFunction(gfvNonVx));
}

// Boolean is the case that separates the two numeric aggregates: it can be summed but not
// averaged. Date-time sides with string, so neither sum nor average applies although count, max
// and min do.
INSTANTIATE_TEST_SUITE_P(Fields, AggregateFunctionTest,
                         ::testing::Values(TAggregateCase{ftInteger, true, true, true},
                                           TAggregateCase{ftFloat, true, true, true},
                                           TAggregateCase{ftBoolean, true, false, true},
                                           TAggregateCase{ftString, false, false, true},
                                           TAggregateCase{ftDateTime, false, false, true}));

// With no field set, even aggregates that ignore the field's type, such as count and static text,
// are refused. The missing field is therefore decided before the type of aggregate.
TEST(AggregateFunctionWithoutFieldTest, NothingApplies) {
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  TColumnVx* Col = Columns.Add();
  for (TGroupFooterValueTypeVx T : {gfvNonVx, gfvSumVx, gfvAvgVx, gfvCountVx, gfvMaxVx, gfvMinVx, gfvStaticTextVx,
                                    gfvCustomVx})
    EXPECT_FALSE(Col->CanApplyAggregateFunction(T)) << T;
}

// --- the edit button through the grid ---------------------------------------------

class EditButtonGrid : public test::TDBGridTestGrid {
 public:
  using test::TDBGridTestGrid::TDBGridTestGrid;
  // Logs the query before answering, so the log also holds calls that are answered by a forced
  // value. Without a forced value the inherited grid method decides, which keeps the default
  // behaviour testable through the same class.
  bool IsDrawEditButton(TColumnVx* Column, Integer Row) override {
    Asked.push_back({Column, Row});
    return Answer ? *Answer : test::TDBGridTestGrid::IsDrawEditButton(Column, Row);
  }
  struct TAsk {
    TColumnVx* Column;
    Integer Row;
  };
  std::vector<TAsk> Asked;
  // A pointer rather than a bool gives three states: null passes the question on to the inherited
  // method, otherwise the pointed-to value is the answer. It is read again at each query.
  const bool* Answer = nullptr;
};

class ColumnsLinkedTest : public DBGridFixture {};

TEST_F(ColumnsLinkedTest, TheGridDecidesWhetherTheEditButtonIsDrawn) {
  auto* G = new EditButtonGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  // The test works on column 1, so at least two columns must have come from the data source.
  ASSERT_GT(G->Columns()->Count(), 1);
  TColumnVx* Col = G->Columns()->Columns(1);
  // By default the grid answers with the column's own setting.
  EXPECT_FALSE(Col->IsDrawEditButton(2, 3));
  Col->SetAlwaysShowEditButton(true);
  EXPECT_TRUE(Col->IsDrawEditButton(2, 3));
  const bool No = false;
  // The column's own setting is still true here, so a false answer can come only from the grid's
  // override.
  G->Answer = &No;
  EXPECT_FALSE(Col->IsDrawEditButton(2, 3));
  // One entry for each of the three column calls above, which shows that the column asks the grid
  // once per call and keeps no earlier answer. Of the arguments (2, 3) only the 3 reaches the
  // grid, as the row; the column passes itself in place of the 2.
  ASSERT_EQ(G->Asked.size(), 3u);
  EXPECT_EQ(G->Asked.back().Column, Col);
  EXPECT_EQ(G->Asked.back().Row, 3);
}

// The counterpart of the grid test: with nobody to ask, the column must answer from its own
// setting and not reach through a null grid.
TEST(LooseColumnEditButtonTest, WithoutGridTheColumnsOwnSettingHolds) {
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  TColumnVx* Col = Columns.Add();
  EXPECT_FALSE(Col->IsDrawEditButton(0, 0));
  Col->SetAlwaysShowEditButton(true);
  EXPECT_TRUE(Col->IsDrawEditButton(0, 0));
}

// --- the column events in the form stream -----------------------------------------

TEST(ColumnEventsTest, GroupAndFilterListEventsArePublished) {
  // The names are looked up as strings, the way a form stream refers to events. Renaming one would
  // still compile but would break this lookup, and with it forms that store the event under the
  // old name.
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  TColumnVx* Col = Columns.Add();
  for (const char* Name : {"OnDataGroupFooterAggregateValue", "OnDataGroupFooterFinalizeValue",
                           "OnDataGroupFooterToDisplayText", "OnFillSTFilterListValues", "OnGroupGetKeyValueAsText"})
    EXPECT_NE(GetPropInfo(Col, Name), nullptr) << Name;
}

TEST(ColumnEventsTest, HandlersAreCalledWithTheirArguments) {
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  TColumnVx* Col = Columns.Add();
  String Seen;
  Col->SetOnGroupGetKeyValueAsText(
      [&](TCustomDBGridVx*, TGroupDataTreeNodeVx*, const Variant& Key, String& Text) { Text = "key " + VarToStr(Key); });
  // The handler marks its text with "!" only if it receives the very column that raised the event,
  // so a wrong column argument would show up as "3?".
  Col->SetOnDataGroupFooterToDisplayText([&](TCustomDBGridVx*, TColumnVx* C, TGridDataGroupFooterVx*,
                                             TGridDataGroupFooterColumnItemVx*, Variant& V, String& Text,
                                             bool& Processed) {
    Text = VarToStr(V) + (C == Col ? "!" : "?");
    Processed = true;
  });
  // The getter returns the stored handler and the second pair of parentheses calls it. Null grid
  // and node are fine here because the lambda above uses only the key and the text.
  Col->OnGroupGetKeyValueAsText()(nullptr, nullptr, Variant(7), Seen);
  EXPECT_EQ(Seen, "key 7");
  // V and Processed are named variables because the handler takes both by non-const reference and
  // may change them.
  Variant V(3);
  bool Processed = false;
  Col->OnDataGroupFooterToDisplayText()(nullptr, Col, nullptr, nullptr, V, Seen, Processed);
  EXPECT_EQ(Seen, "3!");
  EXPECT_TRUE(Processed);
}

// --- the center and the filter editor -----------------------------------------------

// A center that starts every sort upwards.
class UpFirstCenter : public TDBGridVxCenter {
 public:
  TSortMarkerVx GetFirstSortMarkerState(TCustomDBGridVx*, TColumnVx*) override { return smUpVx; }
};

TEST_F(ColumnsLinkedTest, TitleClicksStartWhereTheGridsCenterSays) {
  Grid->Columns()->AddAllColumns(true);
  TColumnVx* Id = ColumnOfField(Grid, "ID");
  ASSERT_NE(Id, nullptr);
  // The default center starts a numeric column downwards.
  Id->Title()->SetNextSortMarkerValue(true);
  EXPECT_EQ(Id->Title()->SortMarker(), smDownVx);
  // Back to no marker, so that the next click has to ask for a first marker again instead of
  // continuing from the downward one.
  Id->Title()->SetSortMarker(smNoneVx);

  UpFirstCenter Center;
  Grid->SetCenter(&Center);
  std::vector<TSortMarkerVx> Seen;
  // Three clicks walk the full cycle. The center chooses only the first marker, up; the next click
  // turns to the opposite one, down, and the third removes the marker.
  for (int I = 0; I < 3; ++I) {
    Id->Title()->SetNextSortMarkerValue(true);
    Seen.push_back(Id->Title()->SortMarker());
  }
  // Center is a local object while the grid belongs to the fixture, so the grid must let go of it
  // before this scope ends. Doing it ahead of the check keeps that true whatever the check finds.
  Grid->SetCenter(nullptr);
  EXPECT_EQ(Seen, (std::vector<TSortMarkerVx>{smUpVx, smDownVx, smNoneVx}));
}

// Records when the filter editor is closed.
class FilterEditGrid : public test::TDBGridTestGrid {
 public:
  using test::TDBGridTestGrid::TDBGridTestGrid;
  // Puts the grid into the state of an open filter editor by setting the two inherited fields
  // directly, without going through the real opening steps.
  void Edit(TInplaceFilterEditVx* Editor, Integer DataCol) {
    FFilterEdit = Editor;
    FFilterCol = DataCol;
  }
  // Replaces the inherited closing steps with a counter. Setting the column to -1 still matters:
  // it means "no column is being filtered", so a later deletion can't match the old index and
  // count a second time.
  void StopEditFilter() override {
    ++Stopped;
    FFilterCol = -1;
  }
  Integer Stopped = 0;
};

TEST_F(ColumnsLinkedTest, FreeingTheColumnUnderTheFilterEditorClosesTheEditor) {
  auto* G = new FilterEditGrid(Form);
  G->SetParent(Form);
  G->SetDataSource(Source);
  G->Columns()->AddAllColumns(true);
  // Three visible columns make index 1, given to Edit below, a valid column to filter.
  ASSERT_EQ(G->VisibleColumns()->Count(), 3);
  auto* Editor = new TInplaceFilterEditVx(Form);
  G->Edit(Editor, 1);
  ASSERT_NE(ColumnOfField(G, "AMOUNT"), nullptr);
  delete ColumnOfField(G, "AMOUNT");  // another column: the editor stays
  EXPECT_EQ(G->Stopped, 0);
  // NAME is the column at the index given to Edit. Together with the deletion before it, this
  // shows that the grid compares the dying column with the edited one and doesn't close the editor
  // on every removal.
  delete ColumnOfField(G, "NAME");
  EXPECT_EQ(G->Stopped, 1);
  // The override resets only the column index, so the editor pointer is cleared here before the
  // fixture takes the form down.
  G->Edit(nullptr, -1);
}

// --- a lookup column over an in-memory table's view -----------------------------------

// QTY (0, 10 .. 50) looked up in a list of codes "Q0" .. "Q50".
class MemTableLookupTest : public test::MemTableGridFixture {
 protected:
  // The base SetUp comes first because it provides the form, table and grid used below. A failed
  // ASSERT in SetUp keeps the test body from running, so the tests can use Qty without checking it
  // again.
  void SetUp() override {
    test::MemTableGridFixture::SetUp();
    Codes = new TRefDataSet(Form);
    Codes->FieldDefs()->Add("CODE", ftInteger);
    Codes->FieldDefs()->Add("TEXT", ftString, 20);
    for (Integer I = 0; I < 6; ++I) Codes->AddRecordValues({Variant(I * 10), Variant(String("Q") + IntToStr(I * 10))});
    Codes->Open();
    Grid->Columns()->AddAllColumns(true);
    Qty = ColumnOfField(Grid, "QTY");
    ASSERT_NE(Qty, nullptr);
    TDBGridColumnLookupDataVx* L = Qty->LookupParams();
    L->SetKeyFieldNames("QTY");
    L->SetLookupDataSet(Codes);
    L->SetLookupKeyFieldNames("CODE");
    L->SetLookupDisplayFieldName("TEXT");
    // The lookup is set up in several steps, and its state is checked only once the messages they
    // may have queued are handled.
    ProcessPendingMessages();
    ASSERT_TRUE(L->LookupActive());
    ASSERT_TRUE(L->LookupValuesCached());
    // One empty slot for each of the six view rows. An empty Variant means "not looked up yet", so
    // each test starts with nothing cached, whatever was read during setup.
    L->LookupValues().assign(6, Variant());
  }
  TRefDataSet* Codes = nullptr;
  TColumnVx* Qty = nullptr;
};

TEST_F(MemTableLookupTest, AViewRowsTextIsLookedUpOnceAndThenComesFromTheCache) {
  // A reference, not a copy: the test sees what the column writes to its cache and can plant
  // values of its own.
  std::vector<Variant>& Cache = Qty->LookupParams()->LookupValues();
  Table->First();
  // Between Enter and Leave the grid reads view row 2 while the table stays on its first record.
  // Row 2 has QTY 20, which the code list turns into "Q20". Each Enter needs its Leave, or later
  // reads would still see this row.
  ASSERT_TRUE(Grid->InstantReadRecordEnter(2));
  EXPECT_EQ(Qty->DisplayText(), "Q20");
  Grid->InstantReadRecordLeave();
  EXPECT_EQ(VarToStr(Cache[2]), "Q20");
  // The neighbouring slot is untouched, so the cache is filled row by row on demand and not in one
  // pass.
  EXPECT_TRUE(VarIsEmpty(Cache[3]));
  // Filled once: a later read of the row takes the cached value.
  Cache[2] = Variant(String("kept"));
  ASSERT_TRUE(Grid->InstantReadRecordEnter(2));
  EXPECT_EQ(Qty->DisplayText(), "kept");
  Grid->InstantReadRecordLeave();
  // Outside an instant read the current record is looked up directly.
  EXPECT_EQ(Qty->DisplayText(), "Q0");
  // The direct lookup above gave "Q0" for row 0 without storing it; only instant reads fill slots.
  EXPECT_TRUE(VarIsEmpty(Cache[0]));
}

TEST_F(MemTableLookupTest, AViewRowTheCacheDoesNotHoldShowsNothing) {
  // Leaves slots 0 and 1, so row 4 lies past the end. The column then shows an empty text; it
  // neither looks up "Q40" nor grows the cache.
  Qty->LookupParams()->LookupValues().resize(2);
  Table->First();
  ASSERT_TRUE(Grid->InstantReadRecordEnter(4));
  EXPECT_EQ(Qty->DisplayText(), "");
  Grid->InstantReadRecordLeave();
}

TEST_F(MemTableLookupTest, AChangedRecordRefreshesItsRowOfTheCacheAndRepaints) {
  std::vector<Variant>& Cache = Qty->LookupParams()->LookupValues();
  Table->First();
  Cache[2] = Variant(String("stale"));
  // RecordChanged has no row argument, so the instant read is what ties the change to slot 2.
  ASSERT_TRUE(Grid->InstantReadRecordEnter(2));
  // A field that is neither the key nor the column's: nothing to do.
  Qty->RecordChanged(Table->FieldByName("NAME"));
  EXPECT_EQ(VarToStr(Cache[2]), "stale");
  Grid->Reset();
  Qty->RecordChanged(Table->FieldByName("QTY"));
  Grid->InstantReadRecordLeave();
  // A changed key field overwrites a slot that is already filled, unlike a plain read of the text,
  // which would have kept "stale".
  EXPECT_EQ(VarToStr(Cache[2]), "Q20");
  EXPECT_GT(Grid->InvalidateCount, 0);
}

// --- the title's filter button in the title tree ---------------------------------

TEST_F(ColumnsLinkedTest, AnAlwaysDrawnFilterButtonInTheTitleWidensTheTitleIndent) {
  Grid->Columns()->AddAllColumns(true);
  TSTDBGridVxFilter* Filter = Grid->STFilter();
  Filter->SetVisible(true);
  Filter->SetLocation(stflInTitleFilterVx);
  TColumnVx* Col = Grid->Columns()->Columns(1);
  Col->Title()->SetSortMarker(smUpVx);
  const Integer Button = Col->Title()->GetFilterButtonAreaWidth();
  // With a zero width the expected indents 16 and 16 + Button would be equal and the cases below
  // would prove nothing.
  ASSERT_GT(Button, 0);
  struct Case {
    TDBGridFilterButtonDrawTimeVx DrawTime;
    bool ColumnFilterVisible;
    Integer Indent;
  };
  // The marked column keeps an indent of 16 in every case. The button's width is added only when
  // the button is always drawn and the column's own filter is visible; buttons that appear on
  // hover reserve no room.
  const Case Cases[] = {{fbdtAlwaysVx, true, 16 + Button},
                        {fbdtWhenCellHotVx, true, 16},
                        {fbdtWhenRowHotVx, true, 16},
                        {fbdtAlwaysVx, false, 16}};
  for (const Case& K : Cases) {
    Filter->SetFilterButtonDrawTime(K.DrawTime);
    Col->STFilter()->SetVisible(K.ColumnFilterVisible);
    // The indents belong to the title tree's leaves, so the tree is rebuilt after the settings
    // change and before they are read.
    Grid->HeadTree()->CreateFieldTree(Grid);
    EXPECT_EQ(Grid->LeafFieldArr()[1].FLeaf->WIndent(), K.Indent) << K.DrawTime << K.ColumnFilterVisible;
    // Column 0 has no sort marker and its own filter setting is never changed, so its indent is
    // either the button or nothing. In the last case it still has the button, which shows that
    // hiding column 1's filter affects that column alone.
    EXPECT_EQ(Grid->LeafFieldArr()[0].FLeaf->WIndent(), K.DrawTime == fbdtAlwaysVx ? Button : 0);
  }
}

TEST_F(MemTableLookupTest, AutoFitRowHeightsMeasureAWrappedTextOnlyWhenAsked) {
  TColumnVx* Name = ColumnOfField(Grid, "NAME");
  Name->SetWidth(30);
  // The long text comes from the event and not from the table, so the measured height must be
  // based on the text after the handler has run.
  Name->SetOnGetCellParams([](TObject*, bool, TAxisColCellParamsVx* Params) {
    Params->SetText("a text long enough to wrap over several lines of a narrow column");
  });
  Name->SetWordWrap(true);
  ASSERT_TRUE(Grid->HandleAllocated());
  const Integer Std = Grid->DefaultRowHeight();
  // Word wrap alone changes nothing: without dghAutoFitRowHeight the standard height is returned
  // however long the text is.
  EXPECT_EQ(Name->CalcRowHeight(), Std);
  Grid->SetOptionsVx(Grid->OptionsVx() + dghAutoFitRowHeight);
  EXPECT_GT(Name->CalcRowHeight(), 2 * Std);
  // A text that fits keeps the standard height.
  Name->SetWordWrap(false);
  EXPECT_EQ(Name->CalcRowHeight(), Std);
}

// --- the column events raised by the grid ---------------------------------------

TEST_F(ColumnsLinkedTest, TheColumnFillsTheFilterListAfterTheGridAndStopsTheDefaultFill) {
  Grid->Columns()->AddAllColumns(true);
  TColumnVx* Col = Grid->Columns()->Columns(1);
  std::vector<String> Seen;
  // The grid's handler leaves Processed alone, so the column's handler still gets its turn.
  Grid->SetOnFillSTFilterListValues([&](TCustomDBGridVx*, TColumnVx*, TStrings*, bool&) { Seen.push_back("grid"); });
  Col->SetOnFillSTFilterListValues([&](TCustomDBGridVx* G, TColumnVx* C, TStrings* Items, bool& Processed) {
    Seen.push_back(G == Grid && C == Col ? "column" : "?");
    Items->Add("mine");
    Processed = true;
  });
  TStringList Items;
  Grid->FillSTFilterListValues(Col, &Items);
  EXPECT_EQ(Seen, (std::vector<String>{"grid", "column"}));
  // Exactly one item: Processed = true in the column's handler kept the default values out of the
  // list.
  ASSERT_EQ(Items.Count(), 1);
  EXPECT_EQ(Items.Strings(0), "mine");
  // Another column's list is not the handler's business.
  Seen.clear();
  Grid->FillSTFilterListValues(Grid->Columns()->Columns(0), &Items);
  EXPECT_EQ(Seen, (std::vector<String>{"grid"}));
}

TEST_F(MemTableLookupTest, AGroupKeyTextGoesThroughTheColumnAndThenTheLevel) {
  TColumnVx* City = ColumnOfField(Grid, "CITY");
  auto* Level = static_cast<TDBGridVxDataGroupLevelVx*>(Grid->DataGrouping()->GroupLevels()->Add());
  // The level finds its column by name, so the column's name must be set here for the column's
  // event to take part.
  Level->SetColumnName(City->GetName());
  auto* Node = static_cast<TGroupDataTreeNodeVx*>(Grid->DataGrouping()->GroupDataTree()->AddChild("", nullptr, nullptr));
  Node->SetNodeType(dntDataGroupVx);
  // The key differs from the city in the record on purpose. The result then shows which part came
  // from the field and which from the node's key.
  Node->SetKeyValue(Variant(String("k")));
  // Both handlers append to the text instead of replacing it, so the final string records the
  // order of the calls.
  City->SetOnGroupGetKeyValueAsText([](TCustomDBGridVx*, TGroupDataTreeNodeVx*, const Variant& Key, String& Text) {
    Text += "/column " + VarToStr(Key);
  });
  Level->SetOnGetKeyValueAsText([](TCustomDBGridVx*, TGroupDataTreeNodeVx*, const Variant&, String& Text) {
    Text += "/level";
  });
  // Selects the row whose CITY is "Rome" for the time of the call. The text grows from "Rome" to
  // "Rome/column k" and then to "Rome/column k/level".
  Table->InstantReadEnter(1);
  const String Text = Level->GetKeyValueAsText(Node);
  Table->InstantReadLeave();
  EXPECT_EQ(Text, "Rome/column k/level");
}

// --- stored layouts keep the filter settings ---------------------------------------

TEST(StoredColumnFilterTest, LoadingAStreamKeepsTheFilterSettings) {
  TDBGridColumnsVx Columns{nullptr, TDBGridColumnVx::StaticClass()};
  TColumnVx* A = Columns.Add();
  A->STFilter()->SetVisible(false);
  A->STFilter()->SetListField("NAME");
  A->STFilter()->SetKeyField("ID");
  TColumnVx* B = Columns.Add();
  B->STFilter()->SetDataField("CODE");
  TMemoryStream Stream;
  Columns.SaveToStream(Stream);
  // Saving leaves the position at the end of the stream, so it goes back to the start before
  // loading.
  Stream.SetPosition(0);
  TDBGridColumnsVx Loaded{nullptr, TDBGridColumnVx::StaticClass()};
  Loaded.LoadFromStream(Stream);
  ASSERT_EQ(Loaded.Count(), 2);
  EXPECT_FALSE(Loaded[0]->STFilter()->Visible());
  EXPECT_EQ(Loaded[0]->STFilter()->ListField(), "NAME");
  EXPECT_EQ(Loaded[0]->STFilter()->KeyField(), "ID");
  // Column B never had its visibility set, so true is the default, and the false read from the
  // first column must have come through the stream.
  EXPECT_TRUE(Loaded[1]->STFilter()->Visible());
  EXPECT_EQ(Loaded[1]->STFilter()->DataField(), "CODE");
}

TEST_F(ColumnsLinkedTest, LoadingIntoAGridKeepsTheFilterSettingsButGridToGridCopiesLeaveThem) {
  Grid->Columns()->AddAllColumns(true);
  Grid->Columns()->Columns(1)->STFilter()->SetVisible(false);
  Grid->Columns()->Columns(1)->STFilter()->SetListField("NAME");
  TMemoryStream Stream;
  Grid->Columns()->SaveToStream(Stream);

  test::TDBGridTestGrid* Other = MakeGrid();
  Stream.SetPosition(0);
  Other->Columns()->LoadFromStream(Stream);
  ASSERT_EQ(Other->Columns()->Count(), Grid->Columns()->Count());
  EXPECT_FALSE(Other->Columns()->Columns(1)->STFilter()->Visible());
  EXPECT_EQ(Other->Columns()->Columns(1)->STFilter()->ListField(), "NAME");

  // A copy between two live grids copies what a column's Assign copies.
  test::TDBGridTestGrid* Third = MakeGrid();
  Third->Columns()->Assign(Grid->Columns());
  ASSERT_EQ(Third->Columns()->Count(), Grid->Columns()->Count());
  // Both values differ from the source grid, where the filter is hidden and its list field is
  // "NAME". Assign leaves the new column's filter settings at their defaults, whereas the stream
  // above carried them over.
  EXPECT_TRUE(Third->Columns()->Columns(1)->STFilter()->Visible());
  EXPECT_EQ(Third->Columns()->Columns(1)->STFilter()->ListField(), "");
}

}  // namespace
}  // namespace vx
