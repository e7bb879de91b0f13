// Aggregates of a records view bound to a data set's aggregate fields.

#include <gtest/gtest.h>

#include "memtable/MemTableViewsVx.h"
#include "memtable/tests/MemTableTestUtil.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"
#include "platform/db/RefDataSet.h"

namespace vx {
namespace {

using mttest::TStoreFixture;

// The records live in the store S, while DS has the same two field names but no rows and supplies
// the aggregate fields and the open or closed state. The view V joins them. The starting
// quantities 1, Null and 3 give a SUM of 4.
class Aggregates : public ::testing::Test {
 protected:
  void SetUp() override {
    S.Add<TMTStringDataFieldVx>("Name");
    S.Add<TMTNumericDataFieldVx>("Qty")->SetNumericDataType(fdtIntegerVx);
    DS.FieldDefs()->Add("Name", ftString, 40);
    DS.FieldDefs()->Add("Qty", ftInteger);
    Total = AddField("Total", "SUM(Qty)");
    DS.CreateDataSet();
    V = std::make_unique<TRecordsViewVx>(&DS);
    V->SetMemTableData(S.Store.get());
    for (const Variant& Q : {Variant(1), Variant(Null()), Variant(3)}) S.Append({"n", Q});
  }
  TAggregateField* AddField(const String& Name, const String& Expression) {
    auto* F = new TAggregateField(&Owner);
    F->SetFieldName(Name);
    F->SetExpression(Expression);
    F->SetActive(true);
    F->SetDataSet(&DS);
    return F;
  }
  // The field's handle is an untyped pointer to the view's aggregate. The cast is unchecked, and
  // the result is null once the aggregates are freed.
  TMTAggregateVx* AggregateOf(TAggregateField* F) const { return static_cast<TMTAggregateVx*>(F->Handle()); }
  TStoreFixture S;
  TComponent Owner{nullptr};
  TRefDataSet DS{nullptr};
  TAggregateField* Total = nullptr;
  // Declared last and so destroyed first, while the store, DS and the fields whose handles it
  // clears still exist.
  std::unique_ptr<TRecordsViewVx> V;
};

TEST_F(Aggregates, FollowEveryChangeOfTheView) {
  V->Aggregates()->SetActive(true);
  TMTAggregateVx* A = AggregateOf(Total);
  ASSERT_NE(A, nullptr);
  EXPECT_TRUE(A->InUse());
  EXPECT_EQ(A->DataType(), ftFloat);
  EXPECT_EQ(Total->ResultType(), ftFloat);
  EXPECT_EQ(A->Value().AsInteger(), 4);
  // No Recalc is called in this test; changing the store is enough. The sum goes from 4 to 9, then
  // to 8 when record 0 with its quantity of 1 is deleted.
  S.Append({"m", 5});
  EXPECT_EQ(A->Value().AsInteger(), 9);
  S.List()->DeleteRecord(0);
  EXPECT_EQ(A->Value().AsInteger(), 8);
  // Only the appended record is named "m", so the sum shrinks to its 5.
  V->SetOnFilterRecord([](TMemoryRecordVx* R, TBaseTreeNodeVx*) { return R->GetDataValue(0, dvvValueVx).AsString() == "m"; });
  V->RefreshFilteredRecsList(true);
  EXPECT_EQ(A->Value().AsInteger(), 5);
}

TEST_F(Aggregates, NullWhenClosedUpdatingOrInactive) {
  // The new field is added while DS is closed, as SetUp adds Total before CreateDataSet.
  DS.Close();
  TAggregateField* Off = AddField("Off", "COUNT(*)");
  Off->SetActive(false);
  DS.Open();
  V->Aggregates()->SetActive(true);
  EXPECT_TRUE(VarIsNull(AggregateOf(Off)->Value()));
  V->Aggregates()->BeginUpdate();
  // A Recalc between BeginUpdate and EndUpdate yields Null, not the earlier sum.
  V->Aggregates()->Recalc();
  EXPECT_TRUE(VarIsNull(AggregateOf(Total)->Value()));
  V->Aggregates()->EndUpdate();
  V->Aggregates()->Recalc();
  EXPECT_EQ(AggregateOf(Total)->Value().AsInteger(), 4);
  DS.Close();
  V->Aggregates()->Recalc();
  EXPECT_TRUE(VarIsNull(AggregateOf(Total)->Value()));
  // After a Reset with DS closed the aggregate still exists and is reachable through the handle,
  // but is no longer in use.
  V->Aggregates()->Reset();
  EXPECT_FALSE(AggregateOf(Total)->InUse());
}

TEST_F(Aggregates, FreedAggregatesClearTheFieldHandles) {
  V->Aggregates()->SetActive(true);
  ASSERT_NE(Total->Handle(), nullptr);
  V->Aggregates()->Clear();
  EXPECT_EQ(Total->Handle(), nullptr);
  // Reset creates the aggregates again from the fields of DS, so the handle is set once more
  // before the view is destroyed.
  V->Aggregates()->Reset();
  ASSERT_NE(Total->Handle(), nullptr);
  V.reset();
  EXPECT_EQ(Total->Handle(), nullptr);
}

TEST_F(Aggregates, ErrorsOfExpressionAndEvaluation) {
  V->Aggregates()->SetActive(true);
  TMTAggregateVx* A = AggregateOf(Total);
  EXPECT_THROW(A->SetExpression("SUM(Nope)"), Exception);
  A->SetActive(false);
  // An inactive aggregate stores this expression without an error; the error comes on activation,
  // which leaves it inactive with a Null value.
  A->SetExpression("MAX(SUBSTRING(Name))");
  EXPECT_THROW(A->SetActive(true), Exception);
  EXPECT_FALSE(A->Active());
  EXPECT_TRUE(VarIsNull(A->Value()));
  EXPECT_EQ(A->DisplayName(), "MAX(SUBSTRING(Name))");
}

TEST_F(Aggregates, OneFieldAggregateOfAnExpressionText) {
  TMTAggregateVx* A = V->Aggregates()->Add();
  // Letter case and blanks do not matter. COUNT(*) counts all three records, while COUNT(Qty)
  // skips the Null and gives 2.
  struct {
    const char* Text;
    Integer Expected;
  } Cases[] = {{"count( * )", 3}, {"Sum(Qty)", 4}, {"max ( qty )", 3}, {"COUNT(Qty)", 2}};
  for (auto& C : Cases) {
    A->SetExpression(C.Text);
    EXPECT_EQ(CalcAggregateValue(A, &DS, V.get()).AsInteger(), C.Expected) << C.Text;
  }
  // A bare field without a function is an error whose message ends in an empty name.
  A->SetExpression("Qty");
  try {
    CalcAggregateValue(A, &DS, V.get());
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Invalid field name: ");
  }
  // Blanks inside the parentheses go too, so "a b" becomes the single name AB.
  EXPECT_EQ(PrepareExpr(" sum( a b ) "), "SUM(AB)");
}

}  // namespace
}  // namespace vx
