#pragma once
// Shared routines and small containers of the tool controls: Variant, field
// and date routines, colour and geometry arithmetic, text search, drop-down
// placement, the design-controller hooks, order-by lists, the special row of
// lookup lists, the most-recently-used list, the field value list and the
// bookmark list. The grids, the data-aware controls and the in-memory table
// all build on them.
//
// One topic per section; each section's routines live in their own source
// (ToolCtrlsVx.<Topic>.cpp). The unit's start-up and shut-down steps are in
// ToolCtrlsVx.cpp.

#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/db/DBTypes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"

namespace vx {

class TDataSet;
class TField;

// ---------------------------------------------------------------------------
// Library-wide switches

// Turns on the self-checks that cost time (the in-memory table's records
// list checks that a record is no longer listed before it is freed). Off by
// default.
extern bool VexorDebugChecks;

// ---------------------------------------------------------------------------
// Variant, field and date routines

using TVariantArrayVx = std::vector<Variant>;
using TFieldsArrVx = std::vector<TField*>;

enum TCalendarDateTimeUnitVx {
  cdtuYearVx,
  cdtuMonthVx,
  cdtuDayVx,
  cdtuHourVx,
  cdtuMinuteVx,
  cdtuSecondVx,
  cdtuAmPmVx
};
using TCalendarDateTimeUnitsVx = TSet<TCalendarDateTimeUnitVx, 7>;

enum THoursTimeFormatVx { htfAmPm12hVx, htf24hVx };
enum TAmPmPosVx { appAmPmSuffixVx, appAmPmPrefixVx };

inline constexpr const char* SArrayInsertNegativeAmountVx = "ArrayInsertRange: (Amount < 0)";
inline constexpr const char* SArrayInsertStartBeyondVx = "ArrayInsertRange: StartIndex > Length(Extents)";
inline constexpr const char* SArrayDeleteNegativeAmountVx = "ArrayDeleteRange: (Amount < 0)";
inline constexpr const char* SArrayDeleteRangeBeyondVx = "ArrayDeleteRange: StartIndex + Amount > Length(Extents)";
// A negative start would reach before the array.
inline constexpr const char* SArrayInsertNegativeStartVx = "ArrayInsertRange: (StartIndex < 0)";
inline constexpr const char* SArrayDeleteNegativeStartVx = "ArrayDeleteRange: (StartIndex < 0)";

// Equality of keys and lookup values. Exactly one array: False. Two
// one-dimensional arrays of the same bounds: element by element (an empty
// range is unequal). Otherwise Empty equals only Empty and everything else
// follows the Variant equality. Never raises: values that cannot be compared
// are unequal.
bool VarEquals(const Variant& V1, const Variant& V2);

// The order used for sorting and filtering values: Null before every value,
// arrays of the same bounds element by element, an array against a
// non-array vrNotEqual. Comparison errors of the values pass through.
TVariantRelationship DBVarCompareValue(const Variant& A, const Variant& B);
// The same for two values that are no arrays.
TVariantRelationship DBVarCompareOneValue(const Variant& A, const Variant& B);

// Text of a value under the current locale; dates by the date-time conversion.
String VarToStrVx(const Variant& V);
// Text of any value; an array as "[e1, e2, ...]", nested arrays bracketed too.
String AnyVarToStrVx(const Variant& V);
// As VarToStr, but a date-time with milliseconds shows them.
String StrictVarToStrVx(const Variant& V);

// Locale-independent text of a value, for the library's own storage: "."
// decimals, dates as year-month-day with "-", times as hh:nn:ss (left out
// at midnight). The process-wide format settings are not touched, so any
// thread may call these.
String SysVarToStr(const Variant& V);
// The text of SysVarToStr read back as a Variant of VarType; a text that is
// no value of the type raises the Variant cast error.
Variant SysStrToVar(const String& S, TVarType VarType);

// The display text of a field's value: DisplayFormat when given, else the
// field's own display format, else the type's default text.
String FieldValueToDispayValue(const Variant& AValue, TField* Field, const String& DisplayFormat);

// True when every field can be modified (also for no fields).
bool FieldsCanModify(const TFieldListVx& Fields);
bool FieldsCanModify(const TFieldsArrVx& Fields);

// Open Amount slots at StartIndex (0 .. Length); the slots keep what stood
// there and the caller assigns them. Bad arguments raise Exception and leave
// the array unchanged.
void ArrayInsertRange(TVariantArrayVx& Extents, Integer StartIndex, Integer Amount);
// Remove Amount elements from StartIndex; StartIndex + Amount may not pass
// the length.
void ArrayDeleteRange(TVariantArrayVx& Extents, Integer StartIndex, Integer Amount);

// The same moment with the milliseconds set to 0.
TDateTime TruncDateTimeToSeconds(TDateTime DateTime);
// ReplaceTime (keep the date, take the time; before the epoch the time counts
// backwards from the date) is the run-time library's.
// The units a date-time format shows; quoted text is skipped.
void ParseDateTimeFormatForTimeUnits(const String& DateTimeFormat, TCalendarDateTimeUnitsVx& TimeUnits);
// The user locale's 12/24-hour setting and where it puts the AM/PM marker.
void GetHoursTimeFormat(THoursTimeFormatVx& HoursTimeFormat, TAmPmPosVx& AmPmPos);

}  // namespace vx
