/*
 * Checks the tables a pivot data source derives from a handful of sales records, by comparing text
 * dumps of them with literal lines. A test picks row fields, column fields and measures with
 * Choose, runs BuildPivotData on the fixture's DS, and then dumps the key tables or the result
 * tables. In the expected lines "~" marks a key that is summed over, while "null" is a real Null
 * value. The rebuild tests change the records, the fields or a caption between two builds of the
 * same DS, so they pin down what a build carries over and what it must compute afresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "memtable/MemTableDataVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/tests/PivotDataSourceFixture.h"

namespace vx {
namespace {

using pivottest::Dump;
using pivottest::TPivotFixture;
using Lines = std::vector<String>;

// The fixture's sales: A 2020/1 10, A 2020/2 20, A 2021/1 30, B 2020/1 40, B 2021/1 50.
class PivotAggregationTest : public TPivotFixture {};

// The last number of a key line counts the key fields summed over: 0 for a data key, 1 for a
// year's subtotal, 2 for the grand total of two fields. The single row field therefore ends with
// "~|1". 2021 has sales in quarter 1 only, so no "2021|2" line appears.
TEST_F(PivotAggregationTest, ColumnKeyTableHasSubtotalsAfterTheirGroupsAndTheGrandTotalLast) {
  Choose({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  EXPECT_EQ(Dump(DS->ColsTable()), (Lines{"2020|1|0", "2020|2|0", "2020|~|1", "2021|1|0", "2021|~|1", "~|~|2"}));
  EXPECT_EQ(Dump(DS->RowsTable()), (Lines{"A|0", "B|0", "~|1"}));
}

TEST_F(PivotAggregationTest, ResultTableRunsRowByRowThenTheGrandTotalRow) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  // The grand-total row holds a value only in its last cell. Its cells for 2020 and 2021 stay null
  // here, and their sums 10 + 20 + 40 = 70 and 30 + 50 = 80 are found in the transposed table.
  EXPECT_EQ(Dump(DS->ResultAggrTable()), (Lines{"A|2020|30|1", "A|2021|30|1", "A|~|60|1", "B|2020|40|1", "B|2021|50|1",
                                                "B|~|90|1", "~|2020|null|1", "~|2021|null|1", "~|~|150|1"}));
  // The grand-total row of the other columns comes from the transposed table.
  EXPECT_EQ(Dump(DS->TransResultAggrTable()), (Lines{"2020|~|70|1|1", "2021|~|80|1|1"}));
  EXPECT_EQ(DS->TransResultAggrTable()->MemTableData()->DataStruct()->DataFields(0)->GetFieldName(), "Year");
}

TEST_F(PivotAggregationTest, TransposedTableOfTwoColumnFields) {
  Choose({"Country"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  EXPECT_EQ(Dump(DS->TransResultAggrTable()),
            (Lines{"2020|1|~|50|1|2", "2020|2|~|20|1|2", "2020|~|~|70|1|2", "2021|1|~|80|1|2", "2021|~|~|80|1|2"}));
  // The base table is left in row order, its fields as they were.
  EXPECT_EQ(DS->BaseTable()->MemTableData()->DataStruct()->DataFields(0)->GetFieldName(), "Country");
  EXPECT_EQ(Dump(DS->BaseTable()).front(), "A|2020|1|10");
}

// Two row and two column fields: the pass of the full column key writes
// every row subtotal with each column key and the grand-total row; the pass
// of the first column field only the row subtotals with its subtotals.
TEST_F(PivotAggregationTest, TransposedTableWritesOnePassPerColumnLevel) {
  // Q2 is a second pivot field over the same source field, which lets quarters stand on the row
  // axis and the column axis at once.
  TPivotFieldVx* Q2 = DS->PivotFields()->Add();
  Q2->SetFieldName("Q2");
  Q2->SetSourceFieldName("Quarter");
  DS->CreateAndFillSourceTable();
  Choose({"Country", "Q2"}, {"Year", "Quarter"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  // The final number tells the passes apart: 2 on the ten lines keyed by year and quarter, 1 on
  // the four keyed by year alone. For example "2020|~|A|~|30|1|1" is country A's 10 + 20 over both
  // quarters of 2020.
  EXPECT_EQ(Dump(DS->TransResultAggrTable()),
            (Lines{"2020|1|A|~|10|1|2", "2020|1|B|~|40|1|2", "2020|1|~|~|50|1|2", "2020|2|A|~|20|1|2",
                   "2020|2|~|~|20|1|2", "2020|~|~|~|70|1|2", "2021|1|A|~|30|1|2", "2021|1|B|~|50|1|2",
                   "2021|1|~|~|80|1|2", "2021|~|~|~|80|1|2", "2020|~|A|~|30|1|1", "2020|~|B|~|40|1|1",
                   "2021|~|A|~|30|1|1", "2021|~|B|~|50|1|1"}));
  EXPECT_EQ(Dump(DS->RowsTable()), (Lines{"A|1|0", "A|2|0", "A|~|1", "B|1|0", "B|~|1", "~|~|2"}));
}

// With nothing chosen, each axis gets a placeholder field with the single key 0, and the measure
// becomes a record count. The five sales give 5 in the cell, in the row subtotal and in the grand
// total.
TEST_F(PivotAggregationTest, NoChoiceCountsTheRecordsInOneCell) {
  DS->BuildPivotData();
  EXPECT_EQ(DS->ActualRowFlds()->Strings(0), "%Value-R");
  EXPECT_EQ(DS->ActualColFlds()->Strings(0), "%Value-C");
  EXPECT_EQ(DS->ActualValueFields()->Items(0)->PivotFieldName(), "Count(*)");
  EXPECT_EQ(Dump(DS->ResultAggrTable()), (Lines{"0|0|5|1", "0|~|5|1", "~|0|null|1", "~|~|5|1"}));
  EXPECT_EQ(DS->BaseTable()->FieldByName("%Value-R")->DisplayLabel(), "(Value)");
  EXPECT_EQ(DS->BaseTable()->FieldByName("Count(*)")->DisplayLabel(), "Count(*)");
}

TEST_F(PivotAggregationTest, MeasureNamesAndLabelsFollowTheFunction) {
  Choose({"Country"}, {}, {{"Amount", svtSumVx}, {"Amount", svtAvgVx}, {"Country", svtCountDistinctVx}});
  DS->BuildPivotData();
  TMTDataStructVx* Base = DS->BaseTable()->MemTableData()->DataStruct();
  // Country, the placeholder column field and three measures make five fields, so the measures
  // start at index 2.
  ASSERT_EQ(Base->Count(), 5);
  EXPECT_EQ(Base->DataFields(2)->GetFieldName(), "Amount-Sum");
  // An average's field name and display label differ, so a lookup by name needs the field name
  // exactly as spelled here.
  EXPECT_EQ(Base->DataFields(3)->GetFieldName(), "Amount-Avarge");
  EXPECT_EQ(Base->DataFields(3)->GetDisplayLabel(), "Amount-Avg");
  EXPECT_EQ(Base->DataFields(4)->GetFieldName(), "Country-Count Distinct");
}

TEST_F(PivotAggregationTest, NullKeysFormTheirOwnGroupFirst) {
  // Load replaces the fixture's sales. The two Null countries must fall into one group, 1 + 4 = 5,
  // which is kept apart from the "~" of the totals.
  Load({{nullptr, 2020, 1, 1}, {"A", 2020, 1, 2}, {nullptr, 2021, 1, 4}});
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  EXPECT_EQ(Dump(DS->RowsTable()), (Lines{"null|0", "A|0", "~|1"}));
  EXPECT_EQ(Dump(DS->ResultAggrTable()), (Lines{"null|2020|1|1", "null|2021|4|1", "null|~|5|1", "A|2020|2|1", "A|~|2|1",
                                                "~|2020|null|1", "~|2021|null|1", "~|~|7|1"}));
}

// The measures of the result tables hold what their function gives: an
// average of integers is not rounded into an integer field.
struct TResultTypeCase {
  const char* Label;
  const char* Field;
  TPivotValueTypeVx Function;
  TFieldType Expected;
  // The type held by this Variant also selects the comparison: a double is checked with a
  // tolerance, anything else by its text.
  Variant GrandTotal;
};
// GoogleTest calls this to print a parameter, so a failure shows the label instead of raw bytes.
void PrintTo(const TResultTypeCase& Case, std::ostream* Os) { *Os << Case.Label; }

class PivotResultTypeTest : public TPivotFixture, public ::testing::WithParamInterface<TResultTypeCase> {};

TEST_P(PivotResultTypeTest, MeasureFieldTakesTheResultType) {
  const TResultTypeCase& Case = GetParam();
  Choose({"Country"}, {"Year"}, {{Case.Field, Case.Function}});
  DS->BuildPivotData();
  // Both result tables define the measure field on their own, so each must have the right type.
  for (TMemTableVx* T : {DS->ResultAggrTable(), DS->TransResultAggrTable()})
    EXPECT_EQ(T->MemTableData()->DataStruct()->FieldByName(String(Case.Field) + "-" +
                                                            PivotAggrValueTypes[Case.Function])
                  ->DataType(),
              Case.Expected);
  TRecordsListVx* Result = DS->ResultAggrTable()->MemTableData()->RecordsList();
  // The grand total is the last record, and field 2 is the measure, behind Country and Year.
  const Variant Total = Result->Rec(Result->Count() - 1)->GetDataValue(2, dvvValueVx);
  if (Case.GrandTotal.VType() == varDouble)
    EXPECT_NEAR(Total.AsDouble(), Case.GrandTotal.AsDouble(), 1e-9);
  else
    EXPECT_EQ(VarToStr(Total), VarToStr(Case.GrandTotal));
}

// The quarters of the five sales are 1, 2, 1, 1, 1. Their sum is 6 and their average 6 / 5 = 1.2;
// the population variance is 8 / 5 - 1.44 = 0.16. The labels become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PivotResultTypeTest,
    ::testing::Values(TResultTypeCase{"AvgOfIntegers", "Quarter", svtAvgVx, ftFloat, 1.2},
                      TResultTypeCase{"SumOfIntegers", "Quarter", svtSumVx, ftLargeint, 6},
                      TResultTypeCase{"CountOfTexts", "Country", svtCountVx, ftLargeint, 5},
                      TResultTypeCase{"CountDistinctOfTexts", "Country", svtCountDistinctVx, ftLargeint, 2},
                      TResultTypeCase{"MaxOfTexts", "Country", svtMaxVx, ftString, Variant("B")},
                      TResultTypeCase{"VarpOfIntegers", "Quarter", svtVarpVx, ftFloat, 0.16},
                      TResultTypeCase{"SumOfReals", "Amount", svtSumVx, ftFloat, 150.0}),
    [](const auto& Info) { return String(Info.param.Label); });

TEST_F(PivotAggregationTest, FilterKeepsAllColumnKeysInTheBaseColumnTable) {
  Choose({"Year"}, {"Country"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  TPivotKeyValueStateVx* B = DS->PivotFields()->FindFieldByName("Country")->KeyValueStates()->ItemByKeyValue("B");
  ASSERT_NE(B, nullptr);
  B->SetVisible(false);
  // The visibility change is applied here without another BuildPivotData. Country A is left with
  // 10 + 20 + 30 = 60. The base column table still lists B; its third field is the column width,
  // -1 while none is set.
  DS->SetDataFilter();
  EXPECT_EQ(Dump(DS->ColsTable()), (Lines{"A|0", "~|1"}));
  EXPECT_EQ(Dump(DS->ResultAggrTable()).back(), "~|~|60|1");
  EXPECT_EQ(Dump(DS->BaseColsTable()), (Lines{"A|0|-1", "B|0|-1", "~|1|-1"}));
}

// Country B in quarter 2 sold nothing: the filtered table is empty, and
// the base column table still lists every column key in order.
TEST_F(PivotAggregationTest, FilterHidingEverythingLeavesEmptyKeyTables) {
  Choose({"Country", "Quarter"}, {"Year"}, {{"Amount", svtSumVx}});
  // The first build provides the key value states that are hidden next. The flags then have to
  // outlast the reload and the second build.
  DS->BuildPivotData();
  DS->PivotFields()->FindFieldByName("Country")->KeyValueStates()->ItemByKeyValue("A")->SetVisible(false);
  DS->PivotFields()->FindFieldByName("Quarter")->KeyValueStates()->ItemByKeyValue(1)->SetVisible(false);
  // Each new record is either of country A or of quarter 1, so none passes both filters. 2021 is
  // loaded before 2020 to show that the base column table sorts its keys.
  Load({{"B", 2021, 1, 1}, {"A", 2020, 2, 2}, {"B", 2020, 1, 3}});
  DS->BuildPivotData();
  EXPECT_TRUE(Dump(DS->ColsTable()).empty());
  EXPECT_TRUE(Dump(DS->RowsTable()).empty());
  EXPECT_TRUE(Dump(DS->ResultAggrTable()).empty());
  EXPECT_TRUE(Dump(DS->TransResultAggrTable()).empty());
  EXPECT_EQ(Dump(DS->BaseColsTable()), (Lines{"2020|0|-1", "2021|0|-1", "~|1|-1"}));
}

TEST_F(PivotAggregationTest, ColumnWidthsSurviveAKeyThatIsGone) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  TRecordsListVx* Widths = DS->BaseColsTable()->MemTableData()->RecordsList();
  ASSERT_EQ(Widths->Count(), 3);
  const Integer W = DS->BaseColsTable()->MemTableData()->DataStruct()->FieldIndex("%Width");
  // The widths go to the records in key order: 55 to 2020, 77 to 2021, 99 to the grand total.
  const Integer Kept[] = {55, 77, 99};
  for (Integer I = 0; I < 3; ++I) {
    Widths->Rec(I)->Edit();
    Widths->Rec(I)->SetDataValue(W, dvvValueVx, Kept[I]);
    Widths->Rec(I)->Post();
  }
  Load({{"A", 2021, 1, 1}, {"B", 2022, 1, 2}});
  DS->BuildPivotData();
  // Widths follow the key, not the position: 2021 moves from second to first and keeps 77, the new
  // key 2022 starts at -1, and the total keeps 99. The table of the build before still has the
  // vanished 2020.
  EXPECT_EQ(Dump(DS->BaseColsTable()), (Lines{"2021|0|77", "2022|0|-1", "~|1|99"}));
  EXPECT_EQ(Dump(DS->OldBaseColsTable()), (Lines{"2020|0|55", "2021|0|77", "~|1|99"}));
}

// A field of Variants that held numbers at the last build and texts now:
// the kept widths cannot be matched to the new keys.
TEST_F(PivotAggregationTest, ColumnKeysThatCannotBeOrderedAgainstTheOldOnesRaise) {
  bool Texts = false;
  TPivotFieldVx* Code = DS->PivotFields()->Add();
  Code->SetFieldName("Code");
  Code->TypeDef()->SetDataType(ftVariant);
  // Texts is captured by reference, so the copy of this handler given to the second field also
  // sees the later switch from numbers to texts.
  Code->SetOnFetchValue([&](TPivotDataSourceVx* Source, TPivotFieldVx*, Variant& Value, bool& Processed) {
    const Integer Year = Source->DataSet()->FieldByName("Year")->AsInteger();
    Value = Texts ? Variant("Y" + IntToStr(Year)) : Variant(Year);
    Processed = true;
  });
  DS->CreateAndFillSourceTable();
  Choose({"Country"}, {"Code"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  ASSERT_EQ(Dump(DS->BaseColsTable()), (Lines{"2020|0|-1", "2021|0|-1", "~|1|-1"}));
  // A new field of the same name, so that the field's own key states start afresh.
  auto Fetch = Code->OnFetchValue();
  // The handler was copied out beforehand, because the field's own one goes away with the field.
  delete Code;
  Code = DS->PivotFields()->Add();
  Code->SetFieldName("Code");
  Code->TypeDef()->SetDataType(ftVariant);
  Code->SetOnFetchValue(Fetch);
  Texts = true;
  DS->CreateAndFillSourceTable();
  pivottest::TRecordingConsumer C;
  DS->RegisterChanges(&C);
  try {
    DS->BuildPivotData();
    // ADD_FAILURE records the failure and carries on, whereas FAIL would return from the test and
    // leave the local consumer registered.
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPivotDataSourceVx.FillBaseColsTableDataState() .. CompareResult = vrNotEqual");
  }
  DS->UnRegisterChanges(&C);
  // Consumers must get their closing event even when the build ends in an exception.
  EXPECT_EQ(C.Events.back(), "finish");
}

// A rebuild over the same choice writes over the base records of the last
// build; more, fewer and no records all give the new totals.
TEST_F(PivotAggregationTest, RebuildOverReloadedDataCountsOnlyTheNewRecords) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtCountVx}});
  DS->BuildPivotData();
  struct TReload {
    Integer Rows;
    const char* GrandTotal;
  };
  // LoadRows(n) sells 0 + 1 + ... + (n - 1).
  for (const TReload& Case : {TReload{40, "~|~|780|40|1"}, TReload{3, "~|~|3|3|1"}, TReload{9, "~|~|36|9|1"}}) {
    LoadRows(Case.Rows);
    DS->BuildPivotData();
    EXPECT_EQ(Dump(DS->ResultAggrTable()).back(), Case.GrandTotal) << Case.Rows;
    EXPECT_EQ(DS->BaseTable()->MemTableData()->RecordsList()->Count(), Case.Rows);
    EXPECT_EQ(DS->FullBaseTable()->RecordCount(), Case.Rows);
  }
  Load({});
  DS->BuildPivotData();
  // Without records there is not even a grand-total line.
  EXPECT_TRUE(Dump(DS->ResultAggrTable()).empty());
}

// Every table comes out the same whatever the order of the source rows.
TEST_F(PivotAggregationTest, TablesDoNotDependOnTheOrderOfTheSourceRows) {
  // The list mixes Null keys with a repeated key, B 2020/1 with 40 and 1, so that grouping and
  // sorting both have work to do.
  const std::vector<pivottest::TSale> Sales = {{"B", 2021, 1, 50},   {nullptr, 2020, 2, 7}, {"A", 2020, 2, 20},
                                               {"A", 2021, 1, 30},   {"B", 2020, 1, 40},    {"A", 2020, 1, 10},
                                               {nullptr, 2021, 1, 3}, {"B", 2020, 1, 1}};
  auto Tables = [this] {
    std::vector<Lines> Result;
    for (TMemTableVx* T : {DS->RowsTable(), DS->ColsTable(), DS->BaseColsTable(), DS->ResultAggrTable(),
                           DS->TransResultAggrTable()})
      Result.push_back(Dump(T));
    return Result;
  };
  Choose({"Country", "Quarter"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtStDevpVx}, {"Amount", svtMaxVx}});
  Load(Sales);
  DS->BuildPivotData();
  const std::vector<Lines> Forward = Tables();
  // The same sales are loaded in reverse order.
  Load(std::vector<pivottest::TSale>(Sales.rbegin(), Sales.rend()));
  DS->BuildPivotData();
  EXPECT_EQ(Tables(), Forward);
  // The Null country sorts first: its rows, its subtotal, then A.
  EXPECT_EQ(Forward[0].front(), "null|1|0");
}

// A rebuild over the same records sees every value that changed since the
// build before: a measure, a key, a measure that became Null.
TEST_F(PivotAggregationTest, RebuildSeesChangedSourceValues) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}, {"Amount", svtCountVx}});
  DS->BuildPivotData();
  ASSERT_EQ(Dump(DS->ResultAggrTable()).back(), "~|~|150|5|1");
  TMemTableVx* Source = DS->SourceTable();
  // Row counts from 0 in the order of the source table; First resets the position, so MoveBy does
  // not depend on the edit before.
  auto EditRow = [Source](Integer Row, const char* Field, const Variant& Value) {
    Source->First();
    Source->MoveBy(Row);
    Source->Edit();
    Source->FieldByName(Field)->SetValue(Value);
    Source->Post();
  };
  EditRow(0, "Amount", Variant(11.5));
  EditRow(1, "Amount", Null());
  EditRow(4, "Country", Variant("A"));
  // The edits were made in the source table itself, so it is not reloaded before this build.
  DS->BuildPivotData();
  EXPECT_EQ(Dump(DS->RowsTable()), (Lines{"A|0", "B|0", "~|1"}));
  // A in 2021 now sums 30 + 50 = 80 over two records. The Null amount of A 2020/2 is left out of
  // both sum and count, which gives 11.5 with a count of 1, and the grand count falls from 5 to 4.
  EXPECT_EQ(Dump(DS->ResultAggrTable()), (Lines{"A|2020|11.5|1|1", "A|2021|80|2|1", "A|~|91.5|3|1", "B|2020|40|1|1",
                                                "B|~|40|1|1", "~|2020|null|null|1", "~|2021|null|null|1",
                                                "~|~|131.5|4|1"}));
}

TEST_F(PivotAggregationTest, RebuildAfterACaptionChangeShowsTheNewCaption) {
  Choose({"Country"}, {"Year"}, {{"Amount", svtSumVx}});
  DS->BuildPivotData();
  DS->PivotFields()->FindFieldByName("Country")->SetDisplayName("Land");
  DS->BuildPivotData();
  // The field is still found by its name "Country"; only the label follows the new caption.
  EXPECT_EQ(DS->BaseTable()->FieldByName("Country")->DisplayLabel(), "Land");
  EXPECT_EQ(Dump(DS->ResultAggrTable()).back(), "~|~|150|1");
}

// An empty list gives an empty text. Names are bracketed one by one and joined with a comma and a
// space, so a name with a blank, such as Order Date, stays in one piece.
TEST_F(PivotAggregationTest, SortTextsAreBracketedNames) {
  TStringList L;
  EXPECT_EQ(TPivotDataSourceVx::GetSortFieldsFromList(&L), "");
  L.Add("Year");
  EXPECT_EQ(TPivotDataSourceVx::GetSortFieldsFromList(&L), "[Year]");
  L.Add("Order Date");
  EXPECT_EQ(TPivotDataSourceVx::GetSortFieldsFromList(&L), "[Year], [Order Date]");
}

}  // namespace
}  // namespace vx
