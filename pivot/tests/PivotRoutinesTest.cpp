// The pivot unit's shared routines: key-array comparisons, the nestable
// wait cursor, the garbage cursor's slot, the shared button bitmap and the
// display names.

#include <gtest/gtest.h>

#include <vector>

#include "pivot/PivotGridsVx.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/RefDataSet.h"
#include "platform/vcl/Forms.h"

namespace vx::test {

namespace {

using TKey = std::vector<Variant>;

// Nul holds Null, while Emp is default constructed and so is Empty. The tests need both, because
// the key comparisons put the two at opposite ends of the order.
const Variant Nul = Null();
const Variant Emp;

// Expected is the relation of A to B, in that order. What goes into the failure message, because
// the loop over the cases gives no other hint of which one broke.
struct TCompareCase {
  const char* What;
  TKey A, B;
  TVariantRelationship Expected;
};

// Length counts before contents: {1} against {1, 2} is vrNotEqual, not vrLessThan, so a prefix has
// no place in the order. At equal lengths the first differing element decides, so {1, 9} is less
// than {2, 0} although 9 exceeds 0.
TEST(PivotKeyArrays, ForceCompareOrdersNullFirstEmptyLastAndLengthsApart) {
  const TCompareCase Cases[] = {
      {"different lengths", {Variant(1)}, {Variant(1), Variant(2)}, vrNotEqual},
      {"longer first", {Variant(1), Variant(2)}, {Variant(1)}, vrNotEqual},
      {"two empty arrays", {}, {}, vrEqual},
      {"Empty and Null elements alike", {Emp, Nul}, {Emp, Nul}, vrEqual},
      {"Null before a value", {Nul}, {Variant(-1000)}, vrLessThan},
      {"a value after Null", {Variant(String("a"))}, {Nul}, vrGreaterThan},
      {"Empty after a value", {Emp}, {Variant(1000)}, vrGreaterThan},
      {"a value before Empty", {Variant(1)}, {Emp}, vrLessThan},
      {"Null before Empty", {Nul}, {Emp}, vrLessThan},
      {"Empty after Null", {Emp}, {Nul}, vrGreaterThan},
      {"first difference decides", {Variant(1), Variant(9)}, {Variant(2), Variant(0)}, vrLessThan},
      {"later difference", {Variant(1), Variant(9)}, {Variant(1), Variant(3)}, vrGreaterThan},
      {"values that cannot be compared", {Variant(String("abc"))}, {Variant(5)}, vrNotEqual},
  };
  for (const auto& C : Cases) EXPECT_EQ(VarArrayForceCompareValue(C.A, C.B), C.Expected) << C.What;
}

// The expected count is the length of the common prefix, capped by Depth and by the shorter array.
// With 0 in place of Empty in the third position the count stops at 2, although both fourth values
// are 7. A Depth of 9 over arrays of 4 and 5 elements gives 4.
TEST(PivotKeyArrays, EqualLevelCountsLeadingSameValuesUpToDepth) {
  const TKey A{Variant(2020), Nul, Emp, Variant(7)};
  struct {
    TKey B;
    Integer Depth, Expected;
  } Cases[] = {
      {{Variant(2020), Nul, Emp, Variant(7)}, 4, 4},
      {{Variant(2020), Nul, Emp, Variant(7)}, 2, 2},
      {{Variant(2020), Nul, Variant(0), Variant(7)}, 4, 2},
      {{Variant(2021), Nul, Emp, Variant(7)}, 4, 0},
      {{Variant(2020), Emp, Emp, Variant(7)}, 4, 1},
      {{Variant(2020), Nul, Emp, Variant(7), Variant(8)}, 9, 4},
  };
  for (const auto& C : Cases) EXPECT_EQ(VarArrayEqualLevelForDepth(A, C.B, C.Depth), C.Expected);
  EXPECT_TRUE(VarArrayEqual(A, A));
  EXPECT_FALSE(VarArrayEqual({Variant(1)}, {Variant(1), Variant(2)})) << "different lengths are not equal";
  EXPECT_FALSE(VarArrayEqual({Variant(1), Variant(2)}, {Variant(1)}));
  EXPECT_FALSE(VarArrayEqual({Variant(String("x"))}, {Variant(3)})) << "incomparable values are not equal";
}

// The nesting count runs 1, 2, 1, 0, and only the step to 0 brings back crHandPoint, the cursor in
// place before the first start.
TEST(PivotWaitCursor, NestedWaitsRestoreOnlyAtTheLastStop) {
  Screen()->SetCursor(crHandPoint);
  pivot::StartWait();
  EXPECT_EQ(Screen()->Cursor(), crHourGlass);
  Screen()->SetCursor(crCross);  // changed while waiting: not what is restored
  pivot::StartWait();
  pivot::StopWait();
  EXPECT_EQ(Screen()->Cursor(), crCross) << "an inner stop keeps waiting";
  pivot::StopWait();
  EXPECT_EQ(Screen()->Cursor(), crHandPoint);
  pivot::StopWait();  // one too many does nothing
  EXPECT_EQ(Screen()->Cursor(), crHandPoint);
  // Had the surplus stop left the count at -1, this start would only reach 0 and would not count
  // as the first one, so no hourglass would appear.
  pivot::StartWait();
  EXPECT_EQ(Screen()->Cursor(), crHourGlass) << "the count did not go below zero";
  pivot::StopWait();
  // The screen object outlives this test, so the cursor is put back for the tests that run later.
  Screen()->SetCursor(crDefault);
}

TEST(PivotUnit, GarbageCursorTakesTheFirstFreeSlotAndGivesItBack) {
  // Occupy the first free slots, so the cursor must go past them.
  const Integer First = FindFreeCursorSlotVx([](Integer I) { return Screen()->Cursors(I); });
  // A real slot must lie above 0, because an index of 0 means that no slot is held, as the end of
  // this test expects.
  ASSERT_GT(First, 0);
  const HCURSOR Busy = Screen()->Cursors(crHourGlass);
  Screen()->SetCursors(First, Busy);
  Screen()->SetCursors(First + 1, Busy);
  PivotGridsVxInitialization();
  PivotGridsVxInitialization();  // nested start: nothing new
  EXPECT_EQ(hcrDropToGarbageIndexVx, First + 2);
  ASSERT_NE(hcrDropToGarbageVx, nullptr);
  EXPECT_EQ(Screen()->Cursors(hcrDropToGarbageIndexVx), hcrDropToGarbageVx);
  // An empty slot reads as Cursors(0), so a difference here shows that a cursor of its own was
  // stored.
  EXPECT_NE(hcrDropToGarbageVx, Screen()->Cursors(0));
  PivotGridsVxFinalization();
  EXPECT_EQ(hcrDropToGarbageIndexVx, First + 2) << "still started once";
  PivotGridsVxFinalization();
  EXPECT_EQ(hcrDropToGarbageIndexVx, 0);
  EXPECT_EQ(Screen()->Cursors(First + 2), Screen()->Cursors(0)) << "the slot is free again";
  // Clears the two slots filled by hand, so that they do not stay occupied after the test.
  Screen()->SetCursors(First, nullptr);
  Screen()->SetCursors(First + 1, nullptr);
}

// The second request is narrower but taller, so width and height must each keep their own maximum.
// Callers share one bitmap, so a later call may resize what an earlier caller still holds.
TEST(PivotUnit, InplaceBitmapGrowsButNeverShrinks) {
  TBitmap* B = GetInplaceBitmap(40, 10);
  EXPECT_GE(B->Width(), 40);
  EXPECT_GE(B->Height(), 10);
  EXPECT_EQ(GetInplaceBitmap(20, 30), B) << "one shared bitmap";
  EXPECT_GE(B->Width(), 40);
  EXPECT_GE(B->Height(), 30);
}

TEST(PivotUnit, DisplayNamesFollowTheOrdinalsOfTheEnumerations) {
  // The position in the array is the ordinal, so an enumerator inserted in the middle shifts the
  // later names and fails here.
  const char* Functions[] = {"Sum", "Count", "Avg", "Max", "Min", "Count Distinct",
                             "Product", "StDev", "StDevp", "Var", "Varp", "Custom"};
  for (Integer I = 0; I < 12; ++I) EXPECT_EQ(PivotAggrValueDisplayNameByOrdinal(I), String(Functions[I]));
  const char* Slices[] = {"Non", "Year", "Quarter", "Month", "Week", "Day", "Hour", "Min", "Sec", "MSec"};
  for (Integer I = 0; I < 10; ++I) EXPECT_EQ(PivotSliceDisplayNameByOrdinal(I), String(Slices[I]));
  // One past the last function and one before the first slice: an ordinal out of range gives an
  // empty string.
  EXPECT_EQ(PivotAggrValueDisplayNameByOrdinal(12), String());
  EXPECT_EQ(PivotSliceDisplayNameByOrdinal(-1), String());
}

TEST(PivotUnit, VarToDoubleDefTakesTheDefaultForNullAndEmptyOnly) {
  EXPECT_EQ(VarToDoubleDef(Nul, -1.5), -1.5);
  EXPECT_EQ(VarToDoubleDef(Emp, -1.5), -1.5);
  // Zero is a value like others and must not be taken for a missing one.
  EXPECT_EQ(VarToDoubleDef(Variant(0), -1.5), 0.0);
  EXPECT_EQ(VarToDoubleDef(Variant(2.25), -1.5), 2.25);
}

TEST(PivotUnit, SetFieldValueAsVariantClearsA64BitFieldByNullAndConvertsOtherValues) {
  TRefDataSet DS(nullptr);
  DS.FieldDefs()->Add("L", ftLargeint);
  DS.FieldDefs()->Add("F", ftFloat);
  DS.Open();
  DS.Append();
  TField* L = DS.FieldByName("L");
  TField* F = DS.FieldByName("F");
  // 9000000000 is above 2147483647, so the text must not pass through a 32-bit integer on its way
  // to the field.
  SetFieldValueAsVariant(L, Variant(String("9000000000")));
  EXPECT_EQ(L->AsLargeInt(), 9000000000LL);
  SetFieldValueAsVariant(L, Variant(12.0));
  EXPECT_EQ(L->AsLargeInt(), 12);
  SetFieldValueAsVariant(L, Nul);
  EXPECT_TRUE(L->IsNull());
  SetFieldValueAsVariant(F, Variant(2.5));
  EXPECT_EQ(F->AsFloat(), 2.5);
  SetFieldValueAsVariant(F, Nul);
  EXPECT_TRUE(F->IsNull());
  // The appended record was never posted, so it is dropped before the data set closes.
  DS.Cancel();
  DS.Close();
}

}  // namespace

}  // namespace vx::test
