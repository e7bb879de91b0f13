#pragma once
// PivotGridsVx: the pivot grid. The engine below the control (pivot fields
// and value definitions, the data source with its working tables, the
// aggregation tables, aggregate calculators and the axis grouping trees)
// and the unit's shared routines.
//
// Everything here is for the UI thread.

#include "foundation/VexorVCL.h"
#include "platform/db/Fields.h"

#include <vector>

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
// Pivot fields (least)
// ===========================================================================
// (block of h55b)

// (end of pivot fields (least))

// ===========================================================================
// Aggregate function calculators
// ===========================================================================
// (block of h55b)

// (end of aggregate function calculators)

}  // namespace vx
