/*
 * Checks the list of key states that a pivot field keeps, one state for each distinct value in its
 * source column. Load refills the table and calls UpdateData, which merges the new values into the
 * existing states; the tests then look at order, flags and lookup. The list stays sorted with Null
 * first, and both the binary search and the copying of flags from another list depend on that
 * order. Loading twice in one test therefore stands for a reload of the data, not a fresh start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/Fields.h"

namespace vx {
namespace {

// A source table with one integer column K and a pivot field on it.
class PivotKeyValueStates : public ::testing::Test {
 protected:
  void SetUp() override {
    Table.FieldDefs()->Add("K", ftInteger);
    Table.CreateDataSet();
    Field = Fields.Add();
    Field->SetFieldName("K");
  }
  // Replaces the table's rows but leaves the states alone until UpdateData runs, so flags set
  // after an earlier Load are still there to be carried over.
  void Load(const std::vector<Variant>& Keys) {
    Table.EmptyTable();
    for (const Variant& K : Keys) {
      Table.Append();
      Table.FieldByName("K")->SetValue(K);
      Table.Post();
    }
    States()->UpdateData(&Table);
  }
  TPivotKeyValueStatesVx* States() { return Field->KeyValueStates(); }
  std::vector<Variant> Keys() {
    std::vector<Variant> R;
    for (Integer I = 0; I < States()->Count(); ++I) R.push_back(States()->Items(I)->KeyValue());
    return R;
  }
  // Compares with the database comparison, under which two Nulls are equal, and checks the sizes
  // first so that B is not read past its end.
  static bool Same(const std::vector<Variant>& A, const std::vector<Variant>& B) {
    if (A.size() != B.size()) return false;
    for (std::size_t I = 0; I < A.size(); ++I)
      if (DBVarCompareValue(A[I], B[I]) != vrEqual) return false;
    return true;
  }

  TPivotMemTableVx Table{nullptr};
  TPivotFieldsVx Fields{nullptr};
  // Owned by Fields, and so valid for as long as the fixture.
  TPivotFieldVx* Field = nullptr;
};

TEST_F(PivotKeyValueStates, UpdateDataKeepsTheSortedDistinctValuesNullFirst) {
  // Seven rows with 1, 3 and Null twice each leave four states.
  Load({Variant(3), Null(), Variant(1), Variant(3), Variant(2), Null(), Variant(1)});
  EXPECT_TRUE(Same(Keys(), {Null(), Variant(1), Variant(2), Variant(3)}));
  for (Integer I = 0; I < States()->Count(); ++I) {
    EXPECT_TRUE(States()->Items(I)->Expanded());
    EXPECT_TRUE(States()->Items(I)->Visible());
    EXPECT_EQ(States()->Items(I)->List(), States());
  }
  EXPECT_FALSE(States()->HaveHiddenKeys());
}

TEST_F(PivotKeyValueStates, AReloadKeepsTheFlagsOfValuesThatStay) {
  Load({Variant(1), Variant(2), Variant(3), Null()});
  TPivotKeyValueStateVx* Two = States()->ItemByKeyValue(Variant(2));
  ASSERT_NE(Two, nullptr);
  Two->SetVisible(false);
  Two->SetExpanded(false);
  States()->ItemByKeyValue(Variant(3))->SetExpanded(false);
  Load({Variant(4), Variant(2), Variant(1), Variant(2)});
  ASSERT_TRUE(Same(Keys(), {Variant(1), Variant(2), Variant(4)}));
  // The state object itself survives, not just its flags, so a pointer to it stays good while its
  // value remains in the data.
  EXPECT_EQ(States()->Items(1), Two);
  EXPECT_FALSE(Two->Visible());
  EXPECT_FALSE(Two->Expanded());
  EXPECT_TRUE(States()->Items(0)->Visible() && States()->Items(0)->Expanded());
  // The new value starts expanded and visible; 3 and Null are gone.
  EXPECT_TRUE(States()->Items(2)->Visible() && States()->Items(2)->Expanded());
  EXPECT_EQ(States()->ItemByKeyValue(Variant(3)), nullptr);
  EXPECT_EQ(States()->ItemByKeyValue(Null()), nullptr);
}

// The states are ordered with Null first; the search finds every position,
// Null included, and nothing for a value that is not there.
TEST_F(PivotKeyValueStates, ItemByKeyValueFindsFirstMiddleAndLastNullIncluded) {
  Load({Variant(50), Variant(10), Null(), Variant(30), Variant(20), Variant(40)});
  const struct {
    Variant Key;
    Integer Index;
  } Cases[] = {
      {Null(), 0}, {Variant(10), 1}, {Variant(30), 3}, {Variant(50), 5}, {Variant(35), -1}, {Variant(60), -1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(VarToStr(C.Key));
    // The sorted keys are Null, 10, 20, 30, 40, 50. The missing 35 falls between two of them and
    // 60 past the end; both give -1.
    EXPECT_EQ(States()->BinarySearch(C.Key), C.Index);
    EXPECT_EQ(States()->ItemByKeyValue(C.Key), C.Index < 0 ? nullptr : States()->Items(C.Index));
  }
  Load({});
  EXPECT_EQ(States()->BinarySearch(Variant(1)), -1);
}

TEST_F(PivotKeyValueStates, AKeyThatCannotBeOrderedRaises) {
  Load({Variant(1), Variant(2)});
  try {
    // An array compared with a number is neither less nor greater, so the search has no half to go
    // on with and raises instead of returning -1.
    States()->BinarySearch(VarArrayOf({Variant(1), Variant(2)}));
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "TPivotKeyValueStatesVx.BinarySearch() .. CompareResult = vrNotEqual");
  }
}

TEST_F(PivotKeyValueStates, AMissingColumnRaisesAndKeepsTheStates) {
  Load({Variant(1), Variant(2)});
  Field->SetFieldName("Other");
  try {
    States()->UpdateData(&Table);
    FAIL();
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Pivot field 'Other' not found");
  }
  // The missing column is noticed before the states are touched, so a failed update loses nothing.
  EXPECT_EQ(States()->Count(), 2);
}

TEST_F(PivotKeyValueStates, HaveHiddenKeysFollowsVisibilityOutsideUpdates) {
  Load({Variant(1), Variant(2)});
  States()->Items(0)->SetVisible(false);
  EXPECT_TRUE(States()->HaveHiddenKeys());
  States()->BeginUpdate();
  States()->Items(0)->SetVisible(true);
  // Inside an update the mark keeps its old value although no key is hidden any more; it is
  // recalculated explicitly after EndUpdate.
  EXPECT_TRUE(States()->HaveHiddenKeys());
  States()->EndUpdate();
  States()->UpdateHaveHiddenKeysProp();
  EXPECT_FALSE(States()->HaveHiddenKeys());
}

TEST_F(PivotKeyValueStates, SortedListCopiesTheFlagsOfSharedValues) {
  Load({Null(), Variant(1), Variant(3), Variant(5)});
  // These states belong to no list. They are passed in key order, Null, 2, 3, 9, as the sorted
  // walk requires.
  TPivotKeyValueStateVx SavedNull(Null()), Saved2(Variant(2)), Saved3(Variant(3)), Saved9(Variant(9));
  EXPECT_EQ(Saved3.List(), nullptr);
  SavedNull.SetExpanded(false);
  Saved2.SetVisible(false);
  Saved3.SetVisible(false);
  Saved3.SetExpanded(false);
  Saved9.SetVisible(false);
  // Null and 3 are in both lists and pass on their flags. The saved 2 falls between 1 and 3, and 9
  // lies past 5; neither may affect a neighbour or add a state.
  States()->UpdateStateFromSortedList({&SavedNull, &Saved2, &Saved3, &Saved9});
  EXPECT_FALSE(States()->Items(0)->Expanded());
  EXPECT_TRUE(States()->Items(0)->Visible());
  EXPECT_TRUE(States()->Items(1)->Visible() && States()->Items(1)->Expanded());
  EXPECT_FALSE(States()->Items(2)->Visible() || States()->Items(2)->Expanded());
  EXPECT_TRUE(States()->Items(3)->Visible());
  EXPECT_TRUE(States()->HaveHiddenKeys());
  // An empty list changes no flag and still brings the hidden mark up to date.
  States()->BeginUpdate();
  // Made visible inside an update, so the hidden mark is still set when the empty list is applied.
  States()->Items(2)->SetVisible(true);
  States()->EndUpdate();
  States()->UpdateStateFromSortedList({});
  EXPECT_FALSE(States()->HaveHiddenKeys());
}

TEST_F(PivotKeyValueStates, TextKeysSortAsTheDataSortsThem) {
  TPivotMemTableVx T(nullptr);
  T.FieldDefs()->Add("K", ftString, 10);
  T.CreateDataSet();
  for (const char* S : {"b", "a", "B", "b", "c"}) {
    T.Append();
    T.FieldByName("K")->SetValue(Variant(String(S)));
    T.Post();
  }
  States()->UpdateData(&T);
  // Five rows give four states: "b" occurs twice, while "B" differs from it and keeps a state of
  // its own.
  ASSERT_EQ(States()->Count(), 4);
  // Strictly ascending neighbours prove both the order and that no duplicate is left.
  for (Integer I = 1; I < States()->Count(); ++I)
    EXPECT_EQ(DBVarCompareValue(States()->Items(I - 1)->KeyValue(), States()->Items(I)->KeyValue()), vrLessThan);
  EXPECT_NE(States()->ItemByKeyValue(Variant(String("B"))), nullptr);
}

}  // namespace
}  // namespace vx
