/*
 * Computes one summary value from a series of values, with a calculator class for each built-in
 * summary function. A calculator is reset, given the values one at a time through AggrValue or
 * AggrDouble, and asked for its result by FinalizeAggregation. The state sits in the base class:
 * sum, count, extremes and product run on in FValue, the average keeps a count and a sum in
 * FSrvVars, the spread functions collect their values there, and the distinct count gathers texts
 * in FSrvObj. The factory at the end turns a function code into a calculator that is already
 * reset.
 */
#include <cmath>

#include "foundation/VexorLangConsts.h"
#include "pivot/PivotGridsVx.h"
#include "platform/rtl/StringList.h"

namespace vx {

// A calculator class with its display name from the language texts.
#define VX_PIVOT_CALCULATOR(Class, Text) \
  VX_IMPLEMENT_CLASS(Class)              \
  String Class::DisplayName() { return VexorLanguageConsts()->Text(); }

namespace {

// Sum and Product: the first value starts the aggregate, later Nulls are skipped.
template <typename Op>
void Accumulate(Variant& AAggregate, const Variant& AValue, Op AOp) {
  // A Null aggregate means that no value has come yet, so AOp is given two non-Null values. Null,
  // 3, Null, 4 sums to 7, and nothing but Nulls stays Null, not 0.
  if (VarIsNull(AAggregate))
    AAggregate = AValue;
  else if (!VarIsNull(AValue))
    AAggregate = AOp(AAggregate, AValue);
}

}  // namespace

VX_IMPLEMENT_CLASS(EPivotCalculatorVx)

// --- base ------------------------------------------------------------------

VX_IMPLEMENT_CLASS(TPivotGridAggregateFunctionCalculatorVx)

TPivotGridAggregateFunctionCalculatorVx::~TPivotGridAggregateFunctionCalculatorVx() = default;

String TPivotGridAggregateFunctionCalculatorVx::DisplayName() { return "<AggregateFunction>"; }

// Drops all three kinds of state. An override calls this first and then puts up its own start
// state, as the average and the distinct count do.
void TPivotGridAggregateFunctionCalculatorVx::ResetAggrHolder() {
  FValue = Null();
  FSrvObj.reset();
  FSrvVars.clear();
}

void TPivotGridAggregateFunctionCalculatorVx::AggrValue(const Variant&) {}

Variant TPivotGridAggregateFunctionCalculatorVx::FinalizeAggregation() { return FValue; }

// --- Sum -------------------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridSumFunctionCalculatorVx, PivotSumFunctionSum)

void TPivotGridSumFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  Accumulate(FValue, AValue, [](const Variant& A, const Variant& B) { return A + B; });
}

void TPivotGridSumFunctionCalculatorVx::AggrDouble(Double AValue) {
  // Once the sum is a Double, plain addition replaces Variant arithmetic. The first value and a
  // sum of another type go through AggrValue.
  if (FValue.VType() == varDouble)
    FValue = FValue.AsDouble() + AValue;
  else
    AggrValue(Variant(AValue));
}

// --- Count -----------------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridCountFunctionCalculatorVx, PivotSumFunctionCount)

void TPivotGridCountFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  if (!VarIsNull(AValue)) AggrDouble(0);
}

void TPivotGridCountFunctionCalculatorVx::AggrDouble(Double) {
  // Starting from Null makes the count of no values Null, not 0.
  FValue = VarIsNull(FValue) ? Variant(1) : FValue + Variant(1);
}

// --- Avg -------------------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridAverageFunctionCalculatorVx, PivotSumFunctiontAvg)

void TPivotGridAverageFunctionCalculatorVx::ResetAggrHolder() {
  inherited::ResetAggrHolder();
  // Slot 0 counts the values; slot 1 is their sum and stays Null until the first one.
  FSrvVars = {Variant(0), Null()};
}

// Only non-Null values count: a Null would otherwise reset the running sum
// (Null + x is Null) and weigh in the divisor.
void TPivotGridAverageFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  if (VarIsNull(AValue)) return;
  if (FSrvVars.size() < 2) FSrvVars = {Variant(0), Null()};
  FSrvVars[0] = FSrvVars[0] + Variant(1);
  FSrvVars[1] = VarIsNull(FSrvVars[1]) ? AValue : FSrvVars[1] + AValue;
}

// A number: the count and a real sum move on without Variant arithmetic.
void TPivotGridAverageFunctionCalculatorVx::AggrDouble(Double AValue) {
  if (FSrvVars.size() < 2) FSrvVars = {Variant(0), Null()};
  const bool RealSum = FSrvVars[1].VType() == varDouble;
  // A sum of another type, such as one of integers, is left to AggrValue. This comes before the
  // count moves, since AggrValue counts the value itself.
  if (!RealSum && !VarIsNull(FSrvVars[1])) return AggrValue(Variant(AValue));
  FSrvVars[0] = Variant(FSrvVars[0].AsInteger() + 1);
  FSrvVars[1] = RealSum ? Variant(FSrvVars[1].AsDouble() + AValue) : Variant(AValue);
}

Variant TPivotGridAverageFunctionCalculatorVx::FinalizeAggregation() {
  // The pair is left as it is, so more values may follow and the result be asked for again. 2,
  // Null, 4 gives 6 / 2 = 3.
  if (FSrvVars.size() < 2 || VarIsNull(FSrvVars[1]) || FSrvVars[0].AsInteger() == 0)
    FValue = Null();
  else
    FValue = FSrvVars[1] / FSrvVars[0];
  return FValue;
}

// --- Max, Min --------------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridMaxFunctionCalculatorVx, PivotSumFunctionMax)

void TPivotGridMaxFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  // The first value is taken without a comparison and a later Null is skipped, so Nulls neither
  // win nor wipe out the maximum.
  if (VarIsNull(FValue) || (!VarIsNull(AValue) && AValue > FValue)) FValue = AValue;
}

VX_PIVOT_CALCULATOR(TPivotGridMinFunctionCalculatorVx, PivotSumFunctionMin)

void TPivotGridMinFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  if (VarIsNull(FValue) || (!VarIsNull(AValue) && AValue < FValue)) FValue = AValue;
}

// --- Count Distinct --------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridCountDistinctFunctionCalculatorVx, PivotSumFunctionCountDistinct)

void TPivotGridCountDistinctFunctionCalculatorVx::ResetAggrHolder() {
  inherited::ResetAggrHolder();
  FSrvObj = std::make_unique<TStringList>(dupAccept, false, true);
}

void TPivotGridCountDistinctFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  if (!FSrvObj) ResetAggrHolder();
  // Values are told apart by their text, so the number 1 and the string 1 are one value.
  static_cast<TStringList*>(FSrvObj.get())->Add(VarIsNull(AValue) ? String() : VarToStr(AValue));
}

Variant TPivotGridCountDistinctFunctionCalculatorVx::FinalizeAggregation() {
  Integer Count = 0;
  if (auto* List = static_cast<TStringList*>(FSrvObj.get())) {
    List->Sort();
    // After sorting, equal texts are neighbours and each change of text counts once. Previous
    // begins empty, so empty texts, Nulls among them, are not counted: b, Null, a, b gives 2.
    String Previous;
    for (Integer I = 0; I < List->Count(); ++I) {
      const String S = List->Strings(I);
      if (S != Previous) {
        ++Count;
        Previous = S;
      }
    }
  }
  // The texts are released with the result, so a second call without new values answers 0. An
  // empty series also gives 0 here, where the other functions give Null.
  FSrvObj.reset();
  FValue = Count;
  return FValue;
}

// --- Product ---------------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridProductFunctionCalculatorVx, PivotSumFunctionProduct)

void TPivotGridProductFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  Accumulate(FValue, AValue, [](const Variant& A, const Variant& B) { return A * B; });
}

// --- StDev family ----------------------------------------------------------

VX_PIVOT_CALCULATOR(TPivotGridStDevFunctionCalculatorVx, PivotSumFunctionStDev)
VX_PIVOT_CALCULATOR(TPivotGridStDevpFunctionCalculatorVx, PivotSumFunctionStDevp)
VX_PIVOT_CALCULATOR(TPivotGridVarFunctionCalculatorVx, PivotSumFunctionVar)
VX_PIVOT_CALCULATOR(TPivotGridVarpFunctionCalculatorVx, PivotSumFunctionVarp)

void TPivotGridStDevFunctionCalculatorVx::ResetAggrHolder() { inherited::ResetAggrHolder(); }

// The values have to be kept, since the deviations are taken from a mean that is known only at the
// end; memory grows with the series.
void TPivotGridStDevFunctionCalculatorVx::AggrValue(const Variant& AValue) {
  if (!VarIsNull(AValue)) FSrvVars.push_back(AValue);
}

void TPivotGridStDevFunctionCalculatorVx::AggrDouble(Double AValue) { FSrvVars.emplace_back(AValue); }

// With no more values than the deduction (one value of a sample function)
// the spread is undefined: Null, not the value itself.
Variant TPivotGridStDevFunctionCalculatorVx::FinalizeAggregation() {
  const auto N = static_cast<Integer>(FSrvVars.size());
  if (N == 0 || N <= FDeduction) {
    FValue = Null();
    return FValue;
  }
  Variant Total = 0;
  // One pass for the mean, one for the squared deviations. For 2, 4, 6 the mean is 4 and S is 8: a
  // deduction of 1 gives 8 / 2 = 4, with the root 2, and a deduction of 0 gives 8 / 3.
  for (const Variant& X : FSrvVars) Total = Total + X;
  const Variant Mean = Total / Variant(N);
  Variant S = 0;
  for (const Variant& X : FSrvVars) {
    const Variant D = X - Mean;
    S = S + D * D;
  }
  FValue = S / Variant(N - FDeduction);
  if (FDoSqrt) FValue = std::sqrt(FValue.AsDouble());
  return FValue;
}

// --- class table -----------------------------------------------------------

TClass PivotAggregateFunctionCalculatorClassVx(TPivotValueTypeVx AFunction) {
  // Null comes back for Custom and for a value outside the enumeration; the factory below turns it
  // into an exception.
  switch (AFunction) {
    case svtSumVx: return TPivotGridSumFunctionCalculatorVx::StaticClass();
    case svtCountVx: return TPivotGridCountFunctionCalculatorVx::StaticClass();
    case svtAvgVx: return TPivotGridAverageFunctionCalculatorVx::StaticClass();
    case svtMaxVx: return TPivotGridMaxFunctionCalculatorVx::StaticClass();
    case svtMinVx: return TPivotGridMinFunctionCalculatorVx::StaticClass();
    case svtCountDistinctVx: return TPivotGridCountDistinctFunctionCalculatorVx::StaticClass();
    case svtProductVx: return TPivotGridProductFunctionCalculatorVx::StaticClass();
    case svtStDevVx: return TPivotGridStDevFunctionCalculatorVx::StaticClass();
    case svtStDevpVx: return TPivotGridStDevpFunctionCalculatorVx::StaticClass();
    case svtVarVx: return TPivotGridVarFunctionCalculatorVx::StaticClass();
    case svtVarpVx: return TPivotGridVarpFunctionCalculatorVx::StaticClass();
    case svtCustomVx: break;
  }
  return nullptr;
}

std::unique_ptr<TPivotGridAggregateFunctionCalculatorVx> CreatePivotAggregateFunctionCalculatorVx(
    TPivotValueTypeVx AFunction, const String& AName) {
  const TClass Class = PivotAggregateFunctionCalculatorClassVx(AFunction);
  if (!Class) {
    if (AFunction == svtCustomVx)
      throw EPivotCalculatorVx("Summary function Custom has no calculator: " + AName);
    throw EPivotCalculatorVx("Unknown summary function: " + AName);
  }
  std::unique_ptr<TPivotGridAggregateFunctionCalculatorVx> Result(
      static_cast<TPivotGridAggregateFunctionCalculatorVx*>(Class->Create()));
  // Reset before it is handed out, so that start states such as the average's pair exist before
  // the first value.
  Result->ResetAggrHolder();
  return Result;
}

}  // namespace vx
