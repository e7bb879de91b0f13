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

#include <functional>

#include "foundation/VexorVCL.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/win/Messages.h"

namespace vx {

class TDataSet;
class TField;
class TStringList;
class TStrings;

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

// ---------------------------------------------------------------------------
// Size-grip corners and the message that moves a grip

// The corner a size grip occupies.
enum TSizeGripPosition { sgpTopLeft, sgpTopRight, sgpBottomRight, sgpBottomLeft };
// A request to move a size grip to the other side horizontally or vertically.
enum TSizeGripChangePosition { sgcpToLeft, sgcpToRight, sgcpToTop, sgcpToBottom };

// Sent to a drop-down window just placed, wParam a TSizeGripChangePosition,
// so that it moves its size grip away from the anchor.
inline constexpr UINT CMSetSizeGripChangePosition = WM_USER + 100;

// ---------------------------------------------------------------------------
// Colours

// The channel-wise blend from FromColor towards ToColor; Quota is a share
// of 0..255 (0 keeps FromColor, 255 reaches ToColor). System colours are
// resolved first.
TColor ApproximateColor(TColor FromColor, TColor ToColor, Double Quota);
// The darker of the two (lower luminance); Color1 on a tie.
TColor MightierColor(TColor Color1, TColor Color2);
// The grey of the same luminance.
TColor ColorToGray(TColor Color);
// (77 R + 150 G + 29 B) shr 8: 0..255.
Integer GetColorLuminance(TColor Color);
// The colour with its HSL saturation, respectively lightness, set to Value / 256.
TColor ChangeColorSaturation(TColor Color, Integer Saturation);
TColor ChangeColorLuminance(TColor Color, Integer Luminance);
// A system colour as the active custom style shows it; every other colour,
// and every colour under the system's own look, comes back unchanged.
TColor CheckSysColor(TColor Color);

// ---------------------------------------------------------------------------
// Points, rectangles and right-to-left mirroring
//
// Max and Min of two integers are the run-time library's (platform/rtl/Math.h).

// P1 + Trunc((P2 - P1) * Ratio) per coordinate.
TPoint ApproximatePoint(const TPoint& P1, const TPoint& P2, Double Ratio);
// Left <= X < Right and Top <= Y < Bottom.
bool PointInRect(const TRect& R, const TPoint& P);
// True unless one lies wholly beside, above or below the other; touching
// edges count as intersecting.
bool RectIntersected(const TRect& R1, const TRect& R2);
void SwapInt(Integer& A, Integer& B);
// A := Width - B and B := Width - A, from the old values.
void SwapForRTLClient(Integer& A, Integer& B, Integer Width);
// The same on Left and Right.
void SwapForRTLClient(TRect& R, Integer Width);
// A := Width - A.
void ShiftForRTLClient(Integer& A, Integer Width);
inline Integer iif(bool Condition, Integer A, Integer B) { return Condition ? A : B; }
// The corner a grip takes when its window is mirrored.
TSizeGripPosition ChangeRightToLeftSizeGripPosition(TSizeGripPosition Position);
// The control's client origin on the screen, with the control's width and height.
TRect ClientToScreenRect(TControl* Control);

// The comparison (negative, 0, positive) and exchange of two positions I, J
// of the sorted data.
using TAbstractQuickSortCompareVx = std::function<Integer(void* Data, Integer I, Integer J)>;
using TAbstractQuickSortExchangeVx = std::function<void(void* Data, Integer I, Integer J)>;
// Sorts the positions L..R of Data in place; the data is reached only
// through the two functions.
void AbstractQuickSort(void* Data, Integer L, Integer R, const TAbstractQuickSortCompareVx& Compare,
                       const TAbstractQuickSortExchangeVx& Exchange);

// ---------------------------------------------------------------------------
// Text search and string lists
//
// Positions count characters (code points).

// The 31 characters that end a word, in this order (UTF-8).
inline constexpr const char WordDelimitersVx[] =
    " .;,:(){}\"'/\\<>!?[]-+*=\t\u2018\u2019\u201C\u201D\u00A0\u00D0\u201E";

// 1-based position of the first SearchText in Text at or after StartPos; 0
// when there is none. CaseInsensitive compares by the user locale's upper
// case; WholeWord wants a word boundary (a text end or one of
// WordDelimitersVx) on both sides.
Integer StringSearch(const String& SearchText, const String& Text, bool CaseInsensitive, bool WholeWord,
                     Integer StartPos);
// Every occurrence of SearchText in Text, overlapping ones too, as 0-based
// positions. With FirstHitAtStart only the first occurrence is recorded and
// the result tells whether it is at the start; otherwise whether there was any.
bool GetAllStrEntry(const String& Text, const String& SearchText, std::vector<Integer>& Positions,
                    bool CaseInsensitive, bool WholeWords, bool FirstHitAtStart);
// Index of the first item equal to Value (its first characters with
// loPartialKey, ignoring case by the locale with loCaseInsensitive); -1
// when none is.
Integer StringsLocate(TStrings* Strings, const String& Value, TLocateOptions Options);
// Ordinal, case-sensitive comparison of two items, for custom sorting.
Integer StringListSysSortCompare(TStringList* List, Integer Index1, Integer Index2);
// Value laid out by the edit mask, empty positions shown as the mask's blank.
String FormatMaskTextVx(const String& EditMask, const String& Value);

// ---------------------------------------------------------------------------
// Messages

// Performs the message on every component of ControlClass owned by Owner,
// and recursively on the components they own, in order.
void BroadcastPerformMessageFor(TComponent* Owner, TClass ControlClass, UINT Msg, WPARAM WParam, LPARAM LParam);
// Posts Msg to the application window unless one already waits in the
// thread's queue (then True without posting): coalesces deferred work.
bool CheckPostApplicationMessage(UINT Msg, WPARAM WParam, LPARAM LParam);
// Whether two clicks ElapsedMs apart at P1 and P2 make a double click by
// the system's double-click time and size.
bool IsDoubleClickMessage(const TPoint& P1, const TPoint& P2, Int64 ElapsedMs);

// ---------------------------------------------------------------------------
// Placement of drop-down windows

// Where DropDownWin opens at the screen rectangle MasterAbsRect, inside the
// work area of the monitor nearest to it: above or below, whichever has
// room, aligned by Align. Shrinks the window to fit and sends it
// CMSetSizeGripChangePosition once for the vertical and once for the
// horizontal side.
TPoint AlignDropDownWindowRect(const TRect& MasterAbsRect, TWinControl* DropDownWin, TDropDownAlign Align);
// The same at the screen rectangle of MasterWin.
TPoint AlignDropDownWindow(TWinControl* MasterWin, TWinControl* DropDownWin, TDropDownAlign Align);

// ---------------------------------------------------------------------------
// Design-time hooks and replaceable search routines

class TBitmap;
class TCanvas;
class TCollectionItem;

// What the grids ask of the form designer. The design-time package installs
// an implementation; at run time there is none. Every operation of this
// abstract base raises EAbstractError.
class TDesignControlerVx : public TInterfacedObject {
  VX_CLASS(TDesignControlerVx, TInterfacedObject)
 public:
  TDesignControlerVx() = default;
  ~TDesignControlerVx() override = default;

  virtual bool IsDesignHitTest(TPersistent* Control, Integer X, Integer Y, TShiftState AShift);
  virtual bool ControlIsObjInspSelected(TPersistent* Control);
  virtual TPersistent* GetObjInspSelectedControl(TPersistent* BaseControl);
  virtual TCollectionItemClass GetDesignInfoItemClass();
  virtual TBitmap* GetSelectComponentCornerImage();
  virtual void DesignMouseDown(TPersistent* Control, Integer X, Integer Y, TShiftState AShift);
  virtual void DrawDesignSelectedBorder(TCanvas* Canvas, const TRect& ARect);
  virtual void RegisterChangeSelectedNotification(TPersistent* Control);
  virtual void UnregisterChangeSelectedNotification(TPersistent* Control);
  virtual void KeyProperyModified(TControl* Control);
  virtual void SelectComponent(TComponent* Component, TPersistent* Instance);
};

// The design controller the grids consult (not owned); nullptr outside the
// designer. The setter returns the previous one.
TDesignControlerVx* DBGridVxDesigntControler();
TDesignControlerVx* SetDBGridVxDesigntControler(TDesignControlerVx* Value);

// (SearchText, Text, CaseInsensitive, WholeWord, StartPos) -> 1-based position or 0.
using TRoughStringSearchVx = Integer (*)(const String& SearchText, const String& Text, bool CaseInsensitive,
                                         bool WholeWord, Integer StartPos);
// (SubText, Text, Offset) -> 1-based position or 0.
using TStringPosProcVx = Integer (*)(const String& SubText, const String& Text, Integer Offset);
// A normalisation applied to both texts before a rough search (such as
// removing diacritics).
using TMakeStringRoughVx = String (*)(const String& S);

// The search GetAllStrEntry and the grids' text searches use when they
// ignore case; this unit's start-up sets it to DefaultRoughStringSearchVx.
extern TRoughStringSearchVx RoughStringSearchProcVx;
// The position search of the grids' filters; DefaultRoughStringPosVx at start-up.
extern TStringPosProcVx RoughStringPosProcVx;
// Unset by the library; an application may set one.
extern TMakeStringRoughVx MakeStringRoughProcVx;

// Both texts through MakeStringRoughProcVx when it is set, then StringSearch.
Integer DefaultRoughStringSearchVx(const String& SearchText, const String& Text, bool CaseInsensitive,
                                   bool WholeWord, Integer StartPos);
// Both texts through MakeStringRoughProcVx when it is set, then PosEx.
Integer DefaultRoughStringPosVx(const String& SubText, const String& Text, Integer Offset);

}  // namespace vx
