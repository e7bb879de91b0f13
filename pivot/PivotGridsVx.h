#pragma once
// PivotGridsVx: the pivot grid. The engine below the control (pivot fields
// and value definitions, the data source with its working tables, the
// aggregation tables, aggregate calculators and the axis grouping trees)
// and the unit's shared routines.
//
// Everything here is for the UI thread.

#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Persistent.h"

namespace vx {

// ===========================================================================
// Unit routines
// ===========================================================================
// (block of h55a)

// The garbage cursor shown while a field is dragged off its axis: its
// handle and its slot in the screen's cursor table (0 until the unit's
// routines have started).
extern HCURSOR hcrDropToGarbageVx;
extern Integer hcrDropToGarbageIndexVx;

// Starts the unit's shared objects: the garbage cursor and the display
// names of the date slices. Runs on first need and again after a
// finalisation; nested starts count.
void PivotGridsVxInitialization();
void PivotGridsVxFinalization();

// The current language's name of a date slice level, by its ordinal
// (0 "Non" .. 9 "MSec"); an empty text outside that range.
String PivotSliceDisplayNameByOrdinal(Integer Level);
template <class TSliceLevel>
String SliceDisplayNames(TSliceLevel Level) {
  return PivotSliceDisplayNameByOrdinal(static_cast<Integer>(Level));
}

// The current language's name of a summary function, by its ordinal
// (0 "Sum" .. 11 "Custom"); an empty text outside that range.
String PivotAggrValueDisplayNameByOrdinal(Integer ValueType);
template <class TValueType>
String PivotAggrValueDisplayNames(TValueType ValueType) {
  return PivotAggrValueDisplayNameByOrdinal(static_cast<Integer>(ValueType));
}

namespace pivot {
// The hourglass while the pivot works; nested calls count, and the last
// StopWait brings back the cursor the first StartWait found. It shares the
// count of the data grid's wait cursor, so interleaved waits of both
// restore the right cursor.
void StartWait();
void StopWait();
}  // namespace pivot

// The height of one text line of Font: character height plus external
// leading (on the screen when the canvas has no device yet).
Integer GetCanvasFontOneLineHeight(TControl* Control, TCanvas* Canvas, TFont* Font);

// DefaultValue for an Empty or Null value, else the value as a real.
Double VarToDoubleDef(const Variant& Value, Double DefaultValue);

// Writes Value into Field: a 64-bit integer field is cleared by Null and
// takes any other value as a 64-bit integer; other fields take it as is.
void SetFieldValueAsVariant(TField* Field, const Variant& Value);

// The shared off-screen button bitmap, at least Width x Height; it grows
// but never shrinks, and lives until the unit is finalised.
TBitmap* GetInplaceBitmap(Integer Width, Integer Height);

// Key arrays. B is at least as long as A: the count of leading positions,
// up to Depth, at which both hold the same value (two Nulls or two Empties
// are the same).
Integer VarArrayEqualLevelForDepth(const std::vector<Variant>& A, const std::vector<Variant>& B, Integer Depth);
// Whether both arrays hold the same values; arrays of different lengths
// are not equal.
bool VarArrayEqual(const std::vector<Variant>& A, const std::vector<Variant>& B);
// Orders Null before and Empty after every value; values that cannot be
// compared answer vrNotEqual.
TVariantRelationship VarForceCompareValue(const Variant& A, const Variant& B);
// vrNotEqual for different lengths; else the first element relationship
// other than vrEqual.
TVariantRelationship VarArrayForceCompareValue(const std::vector<Variant>& A, const std::vector<Variant>& B);

// (end of unit routines)

// ===========================================================================
// Pivot in-memory table and progress indication
// ===========================================================================
// (block of h55p1)

// (end of pivot in-memory table and progress indication)

// ===========================================================================
// Pivot fields (least)
// ===========================================================================
// (block of h55b)

// The summary functions of a value definition, in their stored order.
enum TPivotValueTypeVx {
  svtSumVx,
  svtCountVx,
  svtAvgVx,
  svtMaxVx,
  svtMinVx,
  svtCountDistinctVx,
  svtProductVx,
  svtStDevVx,
  svtStDevpVx,
  svtVarVx,
  svtVarpVx,
  svtCustomVx
};

// (end of pivot fields (least))

// ===========================================================================
// Key value states of pivot fields
// ===========================================================================
// (block of h55p1)

// (end of key value states of pivot fields)

// ===========================================================================
// Aggregate function calculators
// ===========================================================================
// (block of h55b)

// Raised when a summary function cannot be computed by a calculator.
VX_DECLARE_EXCEPTION(EPivotCalculatorVx, Exception)

// The class function DisplayName and its per-instance form.
#define VX_PIVOT_CALCULATOR_NAME \
  static String DisplayName();   \
  String ClassDisplayName() const override { return DisplayName(); }

// Accumulates the values of one measure for one group. Per group:
// ResetAggrHolder, any number of AggrValue, FinalizeAggregation. Arithmetic
// is the Variant's, so integers stay integers in a sum and a division gives
// a real.
class TPivotGridAggregateFunctionCalculatorVx : public TPersistent {
  VX_CLASS(TPivotGridAggregateFunctionCalculatorVx, TPersistent)
 public:
  TPivotGridAggregateFunctionCalculatorVx() = default;
  ~TPivotGridAggregateFunctionCalculatorVx() override;

  static String DisplayName();
  // The DisplayName of the calculator's own class.
  virtual String ClassDisplayName() const { return DisplayName(); }

  // Starts a new group: Value Null, SrvVars empty, SrvObj freed.
  virtual void ResetAggrHolder();
  // Adds one value, which may be Null.
  virtual void AggrValue(const Variant& AValue);
  // Adds one number that is never Null; feeds numeric columns without
  // building a Variant per value where the calculator allows it.
  virtual void AggrDouble(Double AValue) { AggrValue(Variant(AValue)); }
  // The group's aggregate.
  virtual Variant FinalizeAggregation();

  const Variant& Value() const { return FValue; }
  const std::vector<Variant>& SrvVars() const { return FSrvVars; }
  TObject* SrvObj() const { return FSrvObj.get(); }

 protected:
  Variant FValue;
  std::vector<Variant> FSrvVars;
  std::unique_ptr<TObject> FSrvObj;
};

class TPivotGridSumFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridSumFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void AggrValue(const Variant& AValue) override;
  void AggrDouble(Double AValue) override;
};

// Counts the non-Null values; Null when there was none.
class TPivotGridCountFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridCountFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void AggrValue(const Variant& AValue) override;
  void AggrDouble(Double AValue) override;
};

// The mean of the non-Null values (SrvVars: count, sum); Null when there was none.
class TPivotGridAverageFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridAverageFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void ResetAggrHolder() override;
  void AggrValue(const Variant& AValue) override;
  Variant FinalizeAggregation() override;
};

class TPivotGridMaxFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridMaxFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void AggrValue(const Variant& AValue) override;
};

class TPivotGridMinFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridMinFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void AggrValue(const Variant& AValue) override;
};

// Counts the distinct non-empty texts of the values, case-sensitively; Null
// and the empty text are not counted. SrvObj holds the texts (a TStringList).
class TPivotGridCountDistinctFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridCountDistinctFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void ResetAggrHolder() override;
  void AggrValue(const Variant& AValue) override;
  Variant FinalizeAggregation() override;
};

class TPivotGridProductFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridProductFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  VX_PIVOT_CALCULATOR_NAME
  void AggrValue(const Variant& AValue) override;
};

// Sample standard deviation; its descendants differ in Deduction (1 for the
// sample, 0 for the population) and DoSqrt. The sample functions of a single
// value give Null, the population ones 0.
class TPivotGridStDevFunctionCalculatorVx : public TPivotGridAggregateFunctionCalculatorVx {
  VX_CLASS(TPivotGridStDevFunctionCalculatorVx, TPivotGridAggregateFunctionCalculatorVx)
 public:
  TPivotGridStDevFunctionCalculatorVx() = default;
  VX_PIVOT_CALCULATOR_NAME
  void ResetAggrHolder() override;
  void AggrValue(const Variant& AValue) override;
  void AggrDouble(Double AValue) override;
  Variant FinalizeAggregation() override;

  Integer Deduction() const { return FDeduction; }
  bool DoSqrt() const { return FDoSqrt; }

 protected:
  TPivotGridStDevFunctionCalculatorVx(Integer ADeduction, bool ADoSqrt)
      : FDeduction(ADeduction), FDoSqrt(ADoSqrt) {}
  Integer FDeduction = 1;
  bool FDoSqrt = true;
};

class TPivotGridStDevpFunctionCalculatorVx : public TPivotGridStDevFunctionCalculatorVx {
  VX_CLASS(TPivotGridStDevpFunctionCalculatorVx, TPivotGridStDevFunctionCalculatorVx)
 public:
  TPivotGridStDevpFunctionCalculatorVx() : TPivotGridStDevFunctionCalculatorVx(0, true) {}
  VX_PIVOT_CALCULATOR_NAME
};

class TPivotGridVarFunctionCalculatorVx : public TPivotGridStDevFunctionCalculatorVx {
  VX_CLASS(TPivotGridVarFunctionCalculatorVx, TPivotGridStDevFunctionCalculatorVx)
 public:
  TPivotGridVarFunctionCalculatorVx() : TPivotGridStDevFunctionCalculatorVx(1, false) {}
  VX_PIVOT_CALCULATOR_NAME
};

class TPivotGridVarpFunctionCalculatorVx : public TPivotGridStDevFunctionCalculatorVx {
  VX_CLASS(TPivotGridVarpFunctionCalculatorVx, TPivotGridStDevFunctionCalculatorVx)
 public:
  TPivotGridVarpFunctionCalculatorVx() : TPivotGridStDevFunctionCalculatorVx(0, false) {}
  VX_PIVOT_CALCULATOR_NAME
};

// The calculator class of each summary function; null for svtCustomVx.
TClass PivotAggregateFunctionCalculatorClassVx(TPivotValueTypeVx AFunction);

// A new calculator for AFunction, already reset. AName names the value
// definition in the error raised for a function without a calculator:
// "Summary function Custom has no calculator: <AName>".
std::unique_ptr<TPivotGridAggregateFunctionCalculatorVx> CreatePivotAggregateFunctionCalculatorVx(
    TPivotValueTypeVx AFunction, const String& AName);

#undef VX_PIVOT_CALCULATOR_NAME

// (end of aggregate function calculators)

// ===========================================================================
// Pivot data source, source and base tables
// ===========================================================================
// (block of h55p2)

// (end of pivot data source, source and base tables)

// ===========================================================================
// Pivot aggregation tables
// ===========================================================================
// (block of h55p2)

// (end of pivot aggregation tables)

// ===========================================================================
// Axis grouping trees
// ===========================================================================
// (block of h55p3)

// (end of axis grouping trees)

}  // namespace vx
