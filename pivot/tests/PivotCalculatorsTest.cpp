/*
 * Runs the pivot's aggregate calculators over a table of small groups with known results. A
 * calculator comes from CreatePivotAggregateFunctionCalculatorVx, takes a group through AggrValue
 * or AggrDouble and gives its result from FinalizeAggregation; ResetAggrHolder has to stand
 * between two groups on the same calculator. The same case table drives both parameterized tests,
 * one for reuse after a reset and one comparing the two ways of feeding numbers. The remaining
 * tests pin class names, display names and the errors for Custom and for text in a sum.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pivot/PivotGridsVx.h"

namespace vx {
namespace {

struct TCalcCase {
  // Becomes the last part of the generated test name, so it has to be unique in the table and made
  // of letters, digits or underscores.
  const char* Label;
  TPivotValueTypeVx Function;
  std::vector<Variant> Values;
  Variant Expected;     // Null, an exact integer, or a real compared to 1e-3
  // Has no effect when Expected is Null, because ExpectResult looks at Null first.
  bool ExpectReal;      // the result must be a real, not an integer
};

Variant NullValue() { return Null(); }

class PivotCalculatorCaseTest : public ::testing::TestWithParam<TCalcCase> {};

// Groups with nulls at the front, in the middle and at the end, single values and empty groups.
std::vector<TCalcCase> CalcCases() {
  // The mean is 5 and the squared deviations add up to 32. Over 8 values that gives Varp 4 and
  // StDevp 2; over 7 it gives Var 4.57143 and StDev 2.13809.
  const std::vector<Variant> Spread = {2, 4, 4, 4, 5, 5, 7, 9};
  return {
      {"SumSkipsNulls", svtSumVx, {NullValue(), 2, NullValue(), 3}, 5, false},
      {"SumOfNullsIsNull", svtSumVx, {NullValue(), NullValue()}, NullValue(), false},
      {"SumOfNothingIsNull", svtSumVx, {}, NullValue(), false},
      {"SumOfIntegersStaysInteger", svtSumVx, {1, 2, 3}, 6, false},
      {"CountSkipsNulls", svtCountVx, {NullValue(), 7, 7}, 2, false},
      {"CountOfNullsIsNull", svtCountVx, {NullValue(), NullValue()}, NullValue(), false},
      {"AvgIsReal", svtAvgVx, {2, 4}, 3.0, true},
      {"AvgSkipsNulls", svtAvgVx, {2, 4, NullValue(), 6}, 4.0, true},
      {"AvgLeadingNull", svtAvgVx, {NullValue(), 2, 4}, 3.0, true},
      {"AvgOfNullsIsNull", svtAvgVx, {NullValue(), NullValue()}, NullValue(), false},
      {"MaxSkipsNulls", svtMaxVx, {3, NullValue(), 9, 1}, 9, false},
      {"MaxAfterLeadingNull", svtMaxVx, {NullValue(), 3, 1}, 3, false},
      {"MinSkipsNulls", svtMinVx, {3, NullValue(), 9, 1}, 1, false},
      {"MinAfterLeadingNull", svtMinVx, {NullValue(), 3, 5}, 3, false},
      {"MinOfNullsIsNull", svtMinVx, {NullValue()}, NullValue(), false},
      {"CountDistinctIsCaseSensitive", svtCountDistinctVx, {"x", "X", "x", NullValue(), ""}, 2, false},
      {"CountDistinctOfNothingIsZero", svtCountDistinctVx, {}, 0, false},
      {"ProductSkipsNulls", svtProductVx, {NullValue(), 2, NullValue(), 3, 4}, 24, false},
      {"StDev", svtStDevVx, Spread, 2.13809, true},
      {"StDevp", svtStDevpVx, Spread, 2.0, true},
      {"Var", svtVarVx, Spread, 4.57143, true},
      {"Varp", svtVarpVx, Spread, 4.0, true},
      {"StDevSkipsNulls", svtStDevpVx, {NullValue(), 2, 4, 4, 4, 5, 5, 7, 9, NullValue()}, 2.0, true},
      {"StDevOfOneIsNull", svtStDevVx, {5}, NullValue(), false},
      {"VarOfOneIsNull", svtVarVx, {5, NullValue()}, NullValue(), false},
      {"StDevpOfOneIsZero", svtStDevpVx, {5}, 0.0, true},
      {"VarpOfOneIsZero", svtVarpVx, {5}, 0.0, true},
      {"VarpOfNothingIsNull", svtVarpVx, {NullValue()}, NullValue(), false},
  };
}

// Picks one of three checks from the case. An ASSERT in here leaves only this helper, so the
// calling test goes on with its next step.
void ExpectResult(const TCalcCase& C, const Variant& R) {
  if (VarIsNull(C.Expected)) {
    EXPECT_TRUE(VarIsNull(R)) << VarToStr(R);
  } else if (C.ExpectReal) {
    // Checked before the value is read: an integer 3 for an average of 2 and 4 fails here,
    // although it would compare equal as a number.
    ASSERT_EQ(R.VType(), varDouble);
    EXPECT_NEAR(R.AsDouble(), C.Expected.AsDouble(), 1e-3);
  } else {
    ASSERT_FALSE(VarIsNull(R));
    // The reverse check: a sum of 1, 2 and 3 that comes back as the real 6.0 fails, even though
    // AsInteger would match.
    EXPECT_NE(R.VType(), varDouble);
    EXPECT_EQ(R.AsInteger(), C.Expected.AsInteger());
  }
}

// A calculator is used for many groups in turn: each case runs after a
// different group on the same calculator to show nothing leaks across a reset.
TEST_P(PivotCalculatorCaseTest, AggregatesOneGroupAfterAnother) {
  const TCalcCase& C = GetParam();
  auto Calc = CreatePivotAggregateFunctionCalculatorVx(C.Function, "Amount");
  // The first pass uses the calculator as created, without a reset, so the initial state is
  // covered as well as the state after one.
  ExpectResult(C, [&] {
    for (const Variant& V : C.Values) Calc->AggrValue(V);
    return Calc->FinalizeAggregation();
  }());
  Calc->ResetAggrHolder();
  // The foreign group is chosen to show up if it leaks: 100, 101 and 102 would turn the expected
  // maximum 9 into 102 and the sum 5 into 308. Count Distinct gets a text because its own cases
  // are texts.
  for (int I = 0; I < 3; ++I) Calc->AggrValue(C.Function == svtCountDistinctVx ? Variant("zz") : Variant(100 + I));
  // The foreign group is finalized too, so that whatever finalizing stores also has to be cleared
  // by the reset.
  Calc->FinalizeAggregation();
  Calc->ResetAggrHolder();
  for (const Variant& V : C.Values) Calc->AggrValue(V);
  ExpectResult(C, Calc->FinalizeAggregation());
}

// Numeric columns feed numbers without a Variant; the result must not differ.
TEST_P(PivotCalculatorCaseTest, NumbersFedDirectlyGiveTheSameAggregate) {
  const TCalcCase& C = GetParam();
  if (C.Function == svtCountDistinctVx) {
    GTEST_SKIP() << "texts only";
  }
  auto ByVariant = CreatePivotAggregateFunctionCalculatorVx(C.Function, "Amount");
  auto ByDouble = CreatePivotAggregateFunctionCalculatorVx(C.Function, "Amount");
  for (const Variant& V : C.Values) {
    // Integers are turned into reals here so that both calculators receive the same numbers and
    // differ only in the way they are fed.
    const Variant D = VarIsNull(V) ? Null() : Variant(V.AsDouble());
    ByVariant->AggrValue(D);
    // AggrDouble cannot carry a Null, so nulls are left out. A group of nulls thus reaches
    // ByDouble as an empty group and still has to finalize to Null.
    if (!VarIsNull(V)) ByDouble->AggrDouble(V.AsDouble());
  }
  const Variant A = ByVariant->FinalizeAggregation();
  const Variant B = ByDouble->FinalizeAggregation();
  // Stops the test when only one side is Null, before AsDouble is called on either.
  ASSERT_EQ(VarIsNull(A), VarIsNull(B));
  if (!VarIsNull(A)) {
    EXPECT_NEAR(A.AsDouble(), B.AsDouble(), 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, PivotCalculatorCaseTest, ::testing::ValuesIn(CalcCases()),
                         [](const auto& Info) { return std::string(Info.param.Label); });

TEST(PivotCalculatorTable, EveryFunctionButCustomHasItsClassAndName) {
  struct TRow {
    TPivotValueTypeVx Function;
    const char* ClassName;
    const char* DisplayName;
  };
  const TRow Rows[] = {
      {svtSumVx, "TPivotGridSumFunctionCalculatorVx", "Sum"},
      {svtCountVx, "TPivotGridCountFunctionCalculatorVx", "Count"},
      {svtAvgVx, "TPivotGridAverageFunctionCalculatorVx", "Avg"},
      {svtMaxVx, "TPivotGridMaxFunctionCalculatorVx", "Max"},
      {svtMinVx, "TPivotGridMinFunctionCalculatorVx", "Min"},
      {svtCountDistinctVx, "TPivotGridCountDistinctFunctionCalculatorVx", "Count Distinct"},
      {svtProductVx, "TPivotGridProductFunctionCalculatorVx", "Product"},
      {svtStDevVx, "TPivotGridStDevFunctionCalculatorVx", "StDev"},
      {svtStDevpVx, "TPivotGridStDevpFunctionCalculatorVx", "StDevp"},
      {svtVarVx, "TPivotGridVarFunctionCalculatorVx", "Var"},
      {svtVarpVx, "TPivotGridVarpFunctionCalculatorVx", "Varp"},
  };
  for (const TRow& R : Rows) {
    SCOPED_TRACE(R.ClassName);
    auto Calc = CreatePivotAggregateFunctionCalculatorVx(R.Function, "Amount");
    EXPECT_EQ(Calc->ClassType()->ClassName(), String(R.ClassName));
    EXPECT_EQ(Calc->ClassDisplayName(), String(R.DisplayName));
    // Before a value has been fed, the result reads as Null, also for Count Distinct, which
    // finalizes an empty group to 0.
    EXPECT_TRUE(VarIsNull(Calc->Value()));
  }
  EXPECT_EQ(TPivotGridAggregateFunctionCalculatorVx::DisplayName(), String("<AggregateFunction>"));
  // Pins the ordinal: a new function inserted ahead of Custom would shift it.
  EXPECT_EQ(static_cast<int>(svtCustomVx), 11);
  EXPECT_TRUE(TPivotGridVarpFunctionCalculatorVx::StaticClass()->InheritsFrom(
      TPivotGridStDevFunctionCalculatorVx::StaticClass()));
}

TEST(PivotCalculatorTable, CustomHasNoCalculatorAndSaysWhichDefinition) {
  // The class lookup answers with a null pointer, while the creating function raises an error that
  // ends with the name passed to it, here Margin.
  EXPECT_EQ(PivotAggregateFunctionCalculatorClassVx(svtCustomVx), nullptr);
  try {
    CreatePivotAggregateFunctionCalculatorVx(svtCustomVx, "Margin");
    FAIL() << "no error";
  } catch (const EPivotCalculatorVx& E) {
    EXPECT_EQ(E.Message(), String("Summary function Custom has no calculator: Margin"));
  }
}

// Texts that cannot be added raise the variant error and abandon the group.
TEST(PivotCalculatorTable, TextInASumRaisesTheVariantError) {
  auto Calc = CreatePivotAggregateFunctionCalculatorVx(svtSumVx, "Amount");
  // A number goes first so that the text meets a running sum rather than an empty one.
  Calc->AggrValue(2);
  EXPECT_THROW(Calc->AggrValue("abc"), Exception);
}

}  // namespace
}  // namespace vx
