// The grid's sum list beside an application's stand-alone sum list on the
// same data set, and footers of sums that leave the currency range.

#include "dbgrid/tests/DBGridTestSupport.h"

namespace vx::test {
namespace {

class SumListGridTest : public DBGridFixture {
 protected:
  void SetUp() override {
    DBGridFixture::SetUp();
    for (const char* Name : {"ID", "NAME", "AMOUNT"}) Grid->Columns()->Add()->SetFieldName(Name);
    Amount()->Footer()->SetValueType(fvtSum);
    Pump();
  }
  TColumnVx* Amount() const { return Grid->Columns()->Columns(2); }
  void SetAmount(Integer Id, double V) {
    ASSERT_TRUE(DS->Locate("ID", Variant(Id), {}));
    DS->Edit();
    DS->FieldByName("AMOUNT")->SetAsFloat(V);
    DS->Post();
  }
  // A stand-alone list summing AMOUNT.
  TDBSumList* MakeList() {
    auto* L = new TDBSumList(Form);
    L->SumCollection()->Add()->SetFieldName("AMOUNT");
    L->SetDataSet(DS);
    return L;
  }
  double ListSum(TDBSumList* L) const { return L->SumCollection()->Items(0)->SumValue().ToDouble(); }
};

// Either may stop first: the other keeps its sums current, and the data
// set ends with the application's handler, not one of a freed list.
TEST_F(SumListGridTest, TheGridsListAndAStandAloneListStopInEitherOrder) {
  Integer Posts = 0;
  DS->SetAfterPost([&](TDataSet*) { ++Posts; });
  for (bool GridFirst : {true, false}) {
    Grid->SumList()->SetActive(true);
    TDBSumList* L = MakeList();
    if (GridFirst) {
      Grid->SumList()->SetActive(false);
      SetAmount(1, 101.5);
      EXPECT_DOUBLE_EQ(ListSum(L), 7675) << "the list still follows edits";
      delete L;
    } else {
      delete L;
      SetAmount(1, 1.5);
      EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "7575") << "the grid still follows edits";
      Grid->SumList()->SetActive(false);
    }
    Posts = 0;
    SetAmount(2, GridFirst ? 3 : 3.5);
    EXPECT_EQ(Posts, 1) << GridFirst;
    EXPECT_EQ(DataSetEventHookCount(DS, dheAfterPost), 0);
  }
}

TEST_F(SumListGridTest, AFooterOfASumPastTheRangeSaysSo) {
  Grid->SumList()->SetActive(true);
  SetAmount(1, 500'000'000'000'000.0);
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "500000000007573.5");
  SetAmount(2, 500'000'000'000'000.0);
  EXPECT_EQ(DS->State(), dsBrowse) << "the post went through";
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "Out of range");
  EXPECT_TRUE(VarIsNull(Amount()->Footer()->GetSumValue()));
  // The average of the same values is well inside the range.
  Amount()->Footer()->SetValueType(fvtAvg);
  EXPECT_NE(Grid->GetFooterValue(0, Amount()), "Out of range");
  Amount()->Footer()->SetValueType(fvtSum);
  SetAmount(2, 3);
  EXPECT_EQ(Grid->GetFooterValue(0, Amount()), "500000000007573.5");
}

}  // namespace
}  // namespace vx::test
