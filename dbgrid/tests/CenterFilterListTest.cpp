// The center's standard items of a filter drop-down: the commands, and the
// values of a column that pass the other columns' filters, with key-list and
// lookup texts.

#include <gtest/gtest.h>

#include "dbgrid/tests/MemTableDoubleTestSupport.h"

namespace vx::test {
namespace {

class CenterFilterListTest : public MemTableGridFixture {
 protected:
  void SetUp() override {
    MemTableGridFixture::SetUp();
    Grid->Columns()->RebuildColumns();
  }
  std::vector<String> DataValues(TColumnVx* Column) {
    TStringList Items;
    Grid->Center()->StandardFillSTFilterListDataValues(Grid, Column, &Items);
    std::vector<String> R;
    for (Integer I = 0; I < Items.Count(); ++I) R.push_back(Items.Strings(I));
    return R;
  }
  TDBGridVxCenter* C() { return Grid->Center(); }
};

TEST_F(CenterFilterListTest, TheColumnsOwnFilterDoesNotNarrowItsValuesAndStaysWhole) {
  TColumnVx* Qty = ColumnOf("QTY");
  Qty->STFilter()->SetExpressionStr("=10");
  const TSTFilterExpressionVx Before = Qty->STFilter()->Expression();
  EXPECT_EQ(DataValues(Qty), (std::vector<String>{"0", "10", "20", "30", "40", "50"}));
  // The column's own filter is whole again.
  EXPECT_EQ(Qty->STFilter()->ExpressionStr(), "=10");
  EXPECT_EQ(Qty->STFilter()->Expression().Operator1, Before.Operator1);
  EXPECT_TRUE(VarEquals(Qty->STFilter()->Expression().Operand1, Before.Operand1));
  // The grid left the data set's changes alone only while reading.
  EXPECT_EQ(Grid->SuppressDataSetChangedCount(), 0);
}

TEST_F(CenterFilterListTest, ANumericColumnListsTheValuesThatPassTheOtherColumnsFilters) {
  TColumnVx* Qty = ColumnOf("QTY");
  ColumnOf("CITY")->STFilter()->SetExpressionStr("Paris");
  Qty->STFilter()->SetExpressionStr("=10");
  EXPECT_EQ(DataValues(Qty), (std::vector<String>{"0", "20", "50"}));
  EXPECT_EQ(Qty->STFilter()->ExpressionStr(), "=10");
  // A quote in another column's value stays inside its condition.
  ColumnOf("CITY")->STFilter()->SetExpressionStr("O'Brien");
  EXPECT_TRUE(DataValues(Qty).empty());
}

TEST_F(CenterFilterListTest, KeyListValuesShowAsTheirPickListTextsSorted) {
  TColumnVx* Qty = ColumnOf("QTY");
  Qty->KeyList()->SetCommaText("10,40");
  Qty->PickList()->SetCommaText("Zeta,Alpha");
  EXPECT_EQ(DataValues(Qty), (std::vector<String>{"0", "20", "30", "50", "Alpha", "Zeta"}));
}

TEST_F(CenterFilterListTest, LookupTextsComeFromTheLookupDataSetWithoutMovingIt) {
  TRefDataSet* Cities = BindCityLookup();
  TColumnVx* City = ColumnOf("CITY");

  // The lookup data set is shared: its current record must stay. Finding
  // each key with Locate would leave it on the last one, Rome.
  Cities->Locate("CODE", Variant("Paris"), {});
  EXPECT_EQ(DataValues(City), (std::vector<String>{"City of Oslo", "City of Paris", "City of Rome"}));
  EXPECT_EQ(Cities->FieldByName("CODE")->AsString(), "Paris");
}

TEST_F(CenterFilterListTest, CommandItemsFollowSortingAndInstantApply) {
  TColumnVx* City = ColumnOf("CITY");
  auto Commands = [&] {
    TStringList Items;
    C()->StandardFillSTFilterListCommandValues(Grid, City, &Items, true, true);
    std::vector<String> R;
    for (Integer I = 0; I < Items.Count(); ++I) R.push_back(Items.Strings(I));
    return std::make_pair(R, Items.Count() > 0 ? Items.Objects(0) : nullptr);
  };
  Grid->SetOptionsVx(Grid->OptionsVx() - TDBGridVxOptions{dghAutoSortMarking});
  Grid->STFilter()->SetInstantApply(true);
  auto [Plain, First] = Commands();
  EXPECT_EQ(Plain, (std::vector<String>{"(Clear filter)", "(Custom...)", "(All)", "(Not empty)", "(Empty)"}));
  EXPECT_EQ(First, PopupListboxItemVxClearFilter());

  Grid->STFilter()->SetInstantApply(false);
  Grid->SetOptionsVx(Grid->OptionsVx() + TDBGridVxOptions{dghAutoSortMarking});
  City->Title()->SetTitleButton(true);
  auto [Full, Sort] = Commands();
  EXPECT_EQ(Full, (std::vector<String>{"(Order by ascending)", "(Order by descending)", "-", "(Clear filter)",
                                       "(Apply filter)", "(Custom...)", "(All)", "(Not empty)", "(Empty)"}));
  EXPECT_EQ(Sort, PopupListboxItemVxSortAsc());

  TStringList NoEmpties;
  C()->StandardFillSTFilterListCommandValues(Grid, City, &NoEmpties, false, false);
  EXPECT_EQ(NoEmpties.Strings(NoEmpties.Count() - 1), "(All)");
}

TEST_F(CenterFilterListTest, DefaultOperatorByOperandTypeAndEqualityForLookups) {
  TColumnVx* Qty = ColumnOf("QTY");
  C()->SetSTFilterDefaultNumberOperator(fdoGreaterThan);
  C()->SetSTFilterDefaultStringOperator(fdoContains);
  TSTFilterExpressionVx E;
  E.ExpressionType = botNumber;
  EXPECT_EQ(C()->GetSTFilterDefaultOperator(Grid, Qty, E), fdoGreaterThan);
  E.ExpressionType = botString;
  EXPECT_EQ(C()->GetSTFilterDefaultOperator(Grid, Qty, E), fdoContains);
  E.ExpressionType = botDateTime;
  EXPECT_EQ(C()->GetSTFilterDefaultOperator(Grid, Qty, E), fdoAuto);
  Qty->STFilter()->SetKeyField("QTY");
  EXPECT_EQ(C()->GetSTFilterDefaultOperator(Grid, Qty, E), fdoEqual);
  C()->SetSTFilterDefaultNumberOperator(fdoAuto);
  C()->SetSTFilterDefaultStringOperator(fdoAuto);
}

}  // namespace
}  // namespace vx::test
