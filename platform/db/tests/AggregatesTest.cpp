/*
 * Tests aggregate expressions computed over the records a data set shows, and the collection that
 * holds them. The tests take their rows from dbtest::MakePeople, attach a TAggregates to the data
 * set and mostly read results through Value(). They cover the values themselves, the cases that
 * give Null, rejected expressions, a record being edited, and lookup and copying of the
 * collection.
 */
#include "platform/db/Aggregates.h"

#include <gtest/gtest.h>

#include "platform/db/tests/DataSetTestSupport.h"

namespace vx {
namespace {

// Id 1..10, Price = Id * 2.5, Active for even Ids.
struct AggCase {
  const char* Expression;
  const char* Filter;  // "" for none
  Variant Expected;
};

class AggregateValueTest : public ::testing::TestWithParam<AggCase> {};

TEST_P(AggregateValueTest, SummarisesTheVisibleRecords) {
  const AggCase& C = GetParam();
  auto DS = dbtest::MakePeople(10);
  DS->Open();
  // Looks at the first character, so "" leaves the data set unfiltered.
  if (*C.Filter) {
    DS->SetFilter(C.Filter);
    DS->SetFiltered(true);
  }
  TAggregates Aggs(DS.get());
  TAggregate* A = Aggs.Add();
  A->SetExpression(C.Expression);
  A->SetActive(true);
  // Moves off the first record, so that a cursor left elsewhere by the calculation shows up in the
  // last check.
  DS->MoveBy(2);
  const Integer Id = DS->FieldByName("Id")->AsInteger();
  // Compares by value, so an Integer result can match a Double expectation.
  EXPECT_EQ(VarCompareValue(A->Value(), C.Expected), vrEqual) << C.Expression << " / " << C.Filter;
  EXPECT_EQ(DS->FieldByName("Id")->AsInteger(), Id);  // back on its record
}

// The Ids add up to 55 and the Prices to 137.5, hence 275 when doubled. "Id > 7" leaves 8 + 9 + 10
// = 27, and "Id < 5" gives 4 - 1 = 3.
INSTANTIATE_TEST_SUITE_P(
    Table, AggregateValueTest,
    ::testing::Values(AggCase{"SUM(Id)", "", Variant(55)}, AggCase{"COUNT(*)", "", Variant(10)},
                      AggCase{"MIN(Price)", "", Variant(2.5)}, AggCase{"MAX(Price)", "", Variant(25.0)},
                      AggCase{"AVG(Id)", "", Variant(5.5)}, AggCase{"SUM(Price) * 2", "", Variant(275.0)},
                      AggCase{"SUM(Id)", "Id > 7", Variant(27)}, AggCase{"COUNT(*)", "Active = True", Variant(5)},
                      AggCase{"MAX(Id) - MIN(Id)", "Id < 5", Variant(3)}));

TEST(AggregateTest, InactiveEmptyOrClosedGiveNull) {
  auto DS = dbtest::MakePeople(3);
  TAggregates Aggs(DS.get());
  TAggregate* A = Aggs.Add();
  A->SetExpression("SUM(Id)");
  EXPECT_TRUE(VarIsNull(A->Value()));  // inactive
  // Activating on a closed data set must not raise; the value is just Null until it opens.
  A->SetActive(true);
  EXPECT_TRUE(VarIsNull(A->Value()));  // closed
  DS->Open();
  EXPECT_EQ(A->Value().AsInteger(), 6);
  A->SetActive(false);
  EXPECT_TRUE(VarIsNull(A->Value()));
  TAggregate* Empty = Aggs.Add();
  // Active on an open data set, but with no expression to calculate.
  Empty->SetActive(true);
  EXPECT_TRUE(VarIsNull(Empty->Value()));
}

TEST(AggregateTest, BadExpressionsRaiseAndChangeNothing) {
  auto DS = dbtest::MakePeople(3);
  DS->Open();
  TAggregates Aggs(DS.get());
  TAggregate* A = Aggs.Add();
  A->SetExpression("SUM(Id)");
  A->SetActive(true);
  // An unknown field, an unclosed bracket and a missing operand. The aggregate is active, so each
  // is refused when set and the old expression keeps working.
  for (const char* Bad : {"SUM(Nope)", "SUM(Id", "Id +"}) {
    EXPECT_THROW(A->SetExpression(Bad), EDatabaseError) << Bad;
    EXPECT_EQ(A->Expression(), "SUM(Id)");
    EXPECT_EQ(A->Value().AsInteger(), 6);
  }
  TAggregate* B = Aggs.Add();
  B->SetExpression("MAX(Missing)");  // inactive: checked when activated
  EXPECT_THROW(B->SetActive(true), EDatabaseError);
  EXPECT_FALSE(B->Active());
}

TEST(AggregateTest, EditingGivesTheLastValue) {
  auto DS = dbtest::MakePeople(3);
  DS->Open();
  TAggregates Aggs(DS.get());
  TAggregate* A = Aggs.Add();
  A->SetExpression("SUM(Id)");
  A->SetActive(true);
  EXPECT_EQ(A->Value().AsInteger(), 6);
  DS->Edit();
  // Changes Id 1 to 10. The sum stays 6 until Post, then becomes 10 + 2 + 3 = 15.
  DS->FieldByName("Id")->SetAsInteger(10);
  EXPECT_EQ(A->Value().AsInteger(), 6);
  EXPECT_EQ(DS->State(), dsEdit);  // not posted by the aggregate
  DS->Post();
  EXPECT_EQ(A->Value().AsInteger(), 15);
  EXPECT_EQ(A->DataType() == ftUnknown, false);
}

TEST(AggregatesTest, FindByNameAndAssign) {
  auto DS = dbtest::MakePeople(2);
  TAggregates Aggs(DS.get());
  Aggs.Add()->SetAggregateName("Total");
  Aggs.Add();
  Aggs.Add()->SetAggregateName("Top");
  // Names are found whatever their case. The unnamed middle item keeps its index, which puts "Top"
  // at 2, but is missing from the list of names.
  EXPECT_EQ(Aggs.IndexOf("total"), 0);
  EXPECT_EQ(Aggs.Find("TOP"), Aggs[2]);
  EXPECT_EQ(Aggs.Find("none"), nullptr);
  EXPECT_EQ(Aggs.GetAggregateNames(), (std::vector<String>{"Total", "Top"}));
  EXPECT_EQ(Aggs[0]->DisplayName(), "Total");
  EXPECT_EQ(Aggs[0]->DataSet(), DS.get());
  EXPECT_EQ(Aggs.GetOwner(), DS.get());

  Aggs[0]->SetExpression("COUNT(*)");
  Aggs[0]->SetGroupingLevel(1);
  Aggs[0]->SetIndexName("ByName");
  Aggs[0]->SetVisible(false);
  TAggregates Copy(DS.get());
  Copy.Assign(&Aggs);
  // Stops the test on a wrong count, since the lines below index into Copy.
  ASSERT_EQ(Copy.Count(), 3);
  EXPECT_EQ(Copy[0]->AggregateName(), "Total");
  EXPECT_EQ(Copy[0]->Expression(), "COUNT(*)");
  EXPECT_EQ(Copy[0]->GroupingLevel(), 1);
  EXPECT_EQ(Copy[0]->IndexName(), "ByName");
  EXPECT_FALSE(Copy[0]->Visible());
}

}  // namespace
}  // namespace vx
