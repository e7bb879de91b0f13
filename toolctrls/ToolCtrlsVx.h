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

#include <functional>
#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Messages.h"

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
// field's own display format, else the type's default text (without a
// field, the Variant's text).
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
VX_ENUM_NAMES(TSizeGripPosition, sgpTopLeft, sgpTopRight, sgpBottomRight, sgpBottomLeft)
// A request to move a size grip to the other side horizontally or vertically.
enum TSizeGripChangePosition { sgcpToLeft, sgcpToRight, sgcpToTop, sgcpToBottom };
VX_ENUM_NAMES(TSizeGripChangePosition, sgcpToLeft, sgcpToRight, sgcpToTop, sgcpToBottom)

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

// ---------------------------------------------------------------------------
// Order-by lists

// One key of a parsed sort order.
class TOrderByItemVx : public TObject {
  VX_CLASS(TOrderByItemVx, TObject)
 public:
  TOrderByItemVx() = default;
  // The data set's field index; -1 when the key names a field of the record store.
  Integer FieldIndex = -1;
  // The record store's field index.
  Integer MTFieldIndex = -1;
  bool Desc = false;
  // Texts compare without regard to case.
  bool CaseIns = false;
  Integer ExtObjIndex = 0;
  TFieldType DataType = ftUnknown;
};

// A sort order parsed from a text such as "Name DESC; [Order Date], City ASC".
// The base only parses: descendants resolve field names (FindFieldIndex)
// and store the index where they keep it (AssignFieldIndex), so that every
// non-empty text fails on its first field here. The items that
// ParseOrderByStr makes belong to the list even when it does not own the
// items its user adds: they are freed by the next parse, ClearFreeItems or
// the destructor.
class TOrderByList : public TObjectListVx {
  VX_CLASS(TOrderByList, TObjectListVx)
 public:
  TOrderByList() : TObjectListVx(false) {}
  explicit TOrderByList(bool AOwnsObjects) : TObjectListVx(AOwnsObjects) {}
  ~TOrderByList() override;

  TOrderByItemVx* Items(Integer Index) const { return static_cast<TOrderByItemVx*>(TObjectListVx::Items(Index)); }
  void SetItems(Integer Index, TOrderByItemVx* Item) { TObjectListVx::SetItems(Index, Item); }
  TOrderByItemVx* GetItem(Integer Index) const { return Items(Index); }

  // The next token of Exp from the 1-based character position FromIndex,
  // which moves past it: "" at the end, "," or ";" alone, a name in square
  // brackets without them, or a run up to a blank, ",", ";" or #0.
  String GetToken(const String& Exp, Integer& FromIndex) const;
  // Replaces the items by those of OrderByStr, only once the whole text has
  // parsed; on an error (an Exception naming the field or the token) the old
  // items stay. A blank text empties the list.
  void ParseOrderByStr(const String& OrderByStr);
  // Frees every item, whatever the ownership, and empties the list.
  void ClearFreeItems();

  virtual void AssignFieldIndex(TOrderByItemVx* Item, Integer FieldIndex);
  // The index of the named field, -1 when there is none (always here).
  virtual Integer FindFieldIndex(const String& FieldName);

 private:
  // The items the parser made, which the list frees even when it owns nothing.
  std::vector<TOrderByItemVx*> FParsedItems;
};

// The string-list base whose descendants can replace text (the rich-text
// headers of the grid printer). Replace answers the position of the last
// replacement, -1 when nothing was replaced: always here.
class TStringsVx : public TStrings {
  VX_CLASS(TStringsVx, TStrings)
 public:
  TStringsVx() = default;
  virtual Integer Replace(const String& SearchStr, const String& ReplaceStr, Integer StartPos, Integer Length,
                          TSearchTypes Options, bool ReplaceAll);
};

// ---------------------------------------------------------------------------
// Field and Variant type tests

// Small and large signed and unsigned integers of at most 32 bits, the
// float types and the BCD types; not ftAutoInc and not ftLargeint.
bool IsFieldTypeNumeric(TFieldType FieldType);
// The text types, ftVariant and ftGuid.
bool IsFieldTypeString(TFieldType FieldType);
// Integer types up to Int64 (not UInt64), floats, Currency and FMTBcd.
bool VarIsNumericType(const Variant& V);

// ---------------------------------------------------------------------------
// The special row of lookup lists

// The one extra row a lookup list shows above its data rows (typically "no
// value" or "all values"): its cell texts, the key value it stands for, its
// colour and font, when it is shown and its keyboard shortcut. Owned by the
// lookup control, grid column or drop-down box that shows it. Until Color
// and Font are set they follow the owner (when it is a control).
class TSpecRowVx : public TPersistent {
  VX_CLASS(TSpecRowVx, TPersistent)
 public:
  using TCreateArg = TPersistent;
  // Alt+Del.
  static constexpr TShortCut DefaultShortCut = 0x8000 | 46;

  explicit TSpecRowVx(TPersistent* AOwner);
  ~TSpecRowVx() override;

  void Assign(TPersistent* Source) override;

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  Integer UpdateCount() const { return FUpdateCount; }
  // Raises OnChanged unless an update is open.
  void Changed();

  // The cell text at Index; "" outside the cells.
  String GetCellText(Integer Index) const;
  // Visible and Value equal to KeyValue.
  bool LocateKey(const Variant& KeyValue) const;
  // The parsed cell texts.
  TStrings* CellsStrings() const { return FCellsStrings.get(); }

  // The cell texts as one line: cells separated by ";", a cell in double
  // quotes may hold ";" (a doubled quote stands for one).
  const String& CellsText() const { return FCellsText; }
  void SetCellsText(const String& Value);
  TColor GetColor() const;
  void SetColor(TColor Value);
  TColor Color() const { return GetColor(); }
  TFont* GetFont();
  void SetFont(TFont* Value);
  TFont* Font() { return GetFont(); }
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  // Whether the row shows also when the current key is not among the list's keys.
  bool ShowIfNotInKeyList() const { return FShowIfNotInKeyList; }
  void SetShowIfNotInKeyList(bool Value);
  const Variant& Value() const { return FValue; }
  void SetValue(const Variant& Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // For the owner's use: the special row is the chosen one.
  bool Selected() const { return FSelected; }
  void SetSelected(bool Value) { FSelected = Value; }
  TPersistent* Owner() const { return FOwner; }
  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(TNotifyEvent Value) { FOnChanged = std::move(Value); }

  bool IsColorStored() const { return FColorAssigned; }
  bool IsFontStored() const { return FFontAssigned; }
  bool IsValueStored() const { return !VarIsNull(FValue); }

  virtual TColor DefaultColor() const;
  virtual TFont* DefaultFont();

 protected:
  TPersistent* GetOwner() override { return FOwner; }

 private:
  void FontChanged(TObject* Sender);
  void SetCellsStrings();

  std::unique_ptr<TStrings> FCellsStrings;
  String FCellsText;
  TColor FColor = clWindow;
  std::unique_ptr<TFont> FFont;
  TNotifyEvent FOnChanged;
  TPersistent* FOwner;
  bool FSelected = false;
  TShortCut FShortCut = DefaultShortCut;
  bool FShowIfNotInKeyList = true;
  Integer FUpdateCount = 0;
  Variant FValue;
  bool FVisible = false;
  bool FColorAssigned = false;
  bool FFontAssigned = false;
};

// Checks every ";"-separated name of FieldNames against DataSet and adds
// the fields to List when it is given. A missing name raises EDatabaseError
// (field not found, with Control as the component); the fields found before
// it are in List by then.
void GetFieldsProperty(TObjectList* List, TDataSet* DataSet, TComponent* Control, const String& FieldNames);
TFieldsArrVx GetFieldsProperty(TDataSet* DataSet, TComponent* Control, const String& FieldNames);
// Null clears every named field; anything else is assigned through
// FieldValues (an array with one element per field for several names).
void DataSetSetFieldValues(TDataSet* DataSet, const String& Fields, const Variant& Value);
// One field: its value; several: an array (0 .. Count - 1) of their values;
// none: Unassigned. DataSet is not used.
void DataSetGetFieldValues(TDataSet* DataSet, const TFieldsArrVx& Fields, Variant& Result);

// ---------------------------------------------------------------------------
// Most-recently-used lists

enum TMRUListSourceKindVx { lskMRUListItemsVx, lskDataSetFieldValuesVx };
VX_ENUM_NAMES(TMRUListSourceKindVx, lskMRUListItemsVx, lskDataSetFieldValuesVx)

class TMRUListVx;
using TMRUListFillAutogenItemsEventVx = std::function<void(TMRUListVx* Sender, TStrings* AutogenItems)>;
using TFilterMRUItemEventVx = std::function<void(TObject* Sender, bool& Accept)>;
using TSetCloseUpEventVx = std::function<void(TObject* Sender, bool Accept)>;
using TSetDropDownEventVx = std::function<void(TObject* Sender)>;

// The texts an edit control or grid column remembers from earlier input
// (oldest first) and offers while the user types, or texts its owner
// generates on demand (ListSourceKind). It holds the texts and filters them;
// the drop-down window belongs to the owner, which the events tell when to
// open and close it.
class TMRUListVx : public TPersistent {
  VX_CLASS(TMRUListVx, TPersistent)
 public:
  using TCreateArg = TPersistent;
  explicit TMRUListVx(TPersistent* AOwner);
  ~TMRUListVx() override;

  void Assign(TPersistent* Source) override;

  // Remembers S (untrimmed) unless it is blank; a text already there (by
  // CaseSensitive) moves to the end instead, unchanged. The oldest texts
  // go beyond Limit.
  void Add(const String& S);
  // FilteredItems becomes the active texts that begin with MaskText (by
  // CaseSensitive, OnFilterItem deciding last). With CancelIfKeyInQueue a
  // pending key-down message, looked for every 100 texts, stops the filter:
  // the result is then False, with the texts found so far.
  bool FilterItemsTo(TStrings* FilteredItems, const String& MaskText);

  virtual void CloseUp(bool Accept);
  virtual void DropDown();
  // Has the owner fill the generated texts when they are the source.
  virtual void PrepareActiveItems();

  // The generated texts, or the remembered ones for lskMRUListItemsVx.
  TStrings* GetActiveItems() const;
  TStrings* ActiveItems() const { return GetActiveItems(); }

  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool AutoAdd() const { return FAutoAdd; }
  void SetAutoAdd(bool Value) { FAutoAdd = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value) { FCaseSensitive = Value; }
  TStrings* Items() const { return FItems.get(); }
  // Copies the texts.
  void SetItems(TStrings* Value);
  TStrings* AutogenItems() const { return FAutogenItems.get(); }
  Integer Limit() const { return FLimit; }
  void SetLimit(Integer Value);
  TMRUListSourceKindVx ListSourceKind() const { return FListSourceKind; }
  void SetListSourceKind(TMRUListSourceKindVx Value) { FListSourceKind = Value; }
  Integer Rows() const { return FRows; }
  void SetRows(Integer Value) { FRows = Value; }
  bool CancelIfKeyInQueue() const { return FCancelIfKeyInQueue; }
  void SetCancelIfKeyInQueue(bool Value) { FCancelIfKeyInQueue = Value; }
  bool DroppedDown() const { return FDroppedDown; }
  void SetDroppedDown(bool Value) { FDroppedDown = Value; }
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value) { FWidth = Value; }
  TPersistent* Owner() const { return FOwner; }

  const TNotifyEvent& OnActiveChanged() const { return FOnActiveChanged; }
  void SetOnActiveChanged(TNotifyEvent Value) { FOnActiveChanged = std::move(Value); }
  const TMRUListFillAutogenItemsEventVx& OnFillAutogenItems() const { return FOnFillAutogenItems; }
  void SetOnFillAutogenItems(TMRUListFillAutogenItemsEventVx Value) { FOnFillAutogenItems = std::move(Value); }
  const TFilterMRUItemEventVx& OnFilterItem() const { return FOnFilterItem; }
  void SetOnFilterItem(TFilterMRUItemEventVx Value) { FOnFilterItem = std::move(Value); }
  const TSetCloseUpEventVx& OnSetCloseUp() const { return FOnSetCloseUp; }
  void SetOnSetCloseUp(TSetCloseUpEventVx Value) { FOnSetCloseUp = std::move(Value); }
  const TSetDropDownEventVx& OnSetDropDown() const { return FOnSetDropDown; }
  void SetOnSetDropDown(TSetDropDownEventVx Value) { FOnSetDropDown = std::move(Value); }

 protected:
  TPersistent* GetOwner() override { return FOwner; }

 private:
  void TrimToLimit();

  bool FActive = false;
  bool FAutoAdd = true;
  std::unique_ptr<TStrings> FAutogenItems;
  bool FCancelIfKeyInQueue = true;
  bool FCaseSensitive = false;
  std::unique_ptr<TStrings> FItems;
  Integer FLimit = 100;
  TMRUListSourceKindVx FListSourceKind = lskMRUListItemsVx;
  TPersistent* FOwner;
  Integer FRows = 7;
  Integer FWidth = 0;
  TNotifyEvent FOnActiveChanged;
  TMRUListFillAutogenItemsEventVx FOnFillAutogenItems;
  TFilterMRUItemEventVx FOnFilterItem;
  TSetCloseUpEventVx FOnSetCloseUp;
  TSetDropDownEventVx FOnSetDropDown;
  bool FDroppedDown = false;
};

// ---------------------------------------------------------------------------
// Field value lists

using TDataEventVx = std::function<void(TDataEvent Event, NativeInt Info)>;

// A data link that hands every data event on to OnDataEvent.
class TDataLinkVx : public TDataLink {
  VX_CLASS(TDataLinkVx, TDataLink)
 public:
  TDataLinkVx() = default;
  const TDataEventVx& OnDataEvent() const { return FOnDataEvent; }
  void SetOnDataEvent(TDataEventVx Value) { FOnDataEvent = std::move(Value); }

 protected:
  void DataEvent(TDataEvent Event, NativeInt Info) override;

 private:
  TDataEventVx FOnDataEvent;
};

// The distinct texts of one field, as the filter drop-downs and lookup
// fields read them. GetValues gives the texts, rebuilt first when they are
// out of date; SetFilter restricts them to the records that pass Filter
// where the implementation supports it.
class IMemTableDataFieldValueListVx : public virtual IInterface {
  VX_INTERFACE(IMemTableDataFieldValueListVx, "{28F8194C-5FF3-42C4-87A6-8B3E06210FA6}")
 public:
  virtual TStrings* GetValues() = 0;
  virtual void SetFilter(const String& Filter) = 0;

 protected:
  ~IMemTableDataFieldValueListVx() = default;
};

// The sorted distinct texts (AsString) of the field FieldName of a data
// set, given directly (DataSet) or through a data source. Any change of the
// data set, its fields or the field name marks the texts out of date, and
// the next GetValues walks the data set once, putting its position and its
// controls back afterwards. Filters are not supported.
class TDatasetFieldValueListVx : public TInterfacedObject, public IMemTableDataFieldValueListVx {
  VX_CLASS(TDatasetFieldValueListVx, TInterfacedObject)
 public:
  TDatasetFieldValueListVx();
  ~TDatasetFieldValueListVx() override;

  TStrings* GetValues() override;
  TStrings* Values() { return GetValues(); }
  // Does nothing.
  void SetFilter(const String& Filter) override;

  // Case sensitivity of the texts, which also decides which texts are
  // duplicates at the next rebuild. False at creation.
  bool CaseSensitive() const;
  void SetCaseSensitive(bool Value);
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  TDataSet* DataSet() const;
  // Links the list to DataSet through its own data source.
  void SetDataSet(TDataSet* Value);
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  // Whether the next read rebuilds the texts.
  bool DataObsoleted() const { return FDataObsoleted; }

 protected:
  virtual void RefreshValues();
  void DataSetEvent(TDataEvent Event, NativeInt Info);

 private:
  std::unique_ptr<TDataLinkVx> FDataLink;
  bool FDataObsoleted = false;
  std::unique_ptr<TDataSource> FDataSource;
  String FFieldName;
  std::unique_ptr<TStringList> FValues;
};

// ---------------------------------------------------------------------------
// Bookmark lists

class TBMListVx;
// The comparison of two positions of the list, used by sorting.
using TBMListSortCompare = std::function<Integer(TBMListVx* List, TDataSet* DataSet, Integer Index1, Integer Index2)>;

// The selected records of a data-aware grid: bookmarks kept sorted in the
// data set's own order, so that whether a record is selected is a binary
// search. A descendant supplies the data set (GetDataSet), redraws its grid
// (Invalidate) and follows the link's state (UpdateState, LinkActive); the
// base has no data set.
class TBMListVx : public TObject {
  VX_CLASS(TBMListVx, TObject)
 public:
  TBMListVx() = default;
  // Clears the list. A descendant that overrides Clear or UpdateState calls
  // them in its own destructor, where they still reach the override.
  ~TBMListVx() override;

  Integer Count() const { return Integer(FList.size()); }
  Integer GetCount() const { return Count(); }
  const TBookmark& Items(Integer Index) const;
  // Replaces the bookmark without sorting.
  void SetItems(Integer Index, const TBookmark& Item);
  const TBookmark& GetItem(Integer Index) const { return Items(Index); }
  void SetItem(Integer Index, const TBookmark& Item) { SetItems(Index, Item); }
  TDataSet* DataSet() { return GetDataSet(); }

  // -1, 0 or 1 in the data set's bookmark order.
  Integer Compare(const TBookmark& Bookmark1, const TBookmark& Bookmark2);
  // Whether Item is listed; Index gets the first position whose bookmark is
  // not less than Item. The last answer is cached until the list changes.
  bool Find(const TBookmark& Item, Integer& Index);
  Integer IndexOf(const TBookmark& Item);
  // The bookmark of the current record; raises the closed-data-set error
  // when the link is not active.
  TBookmark CurrentRow();
  bool CurrentRowSelected();

  void BeginUpdate() { ++FUpdateCount; }
  // The end of the outermost bracket calls ListChanged.
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  void ListChangedEventHandler(TObject* Sender);
  // Called when the data link opens or closes: empties the list.
  void LinkActive(bool Value);
  bool IsLinkActive() const { return FLinkActive; }

  // Drops the bookmarks the data set no longer knows (with DeleteInvalid)
  // and sorts again; True when bookmarks were dropped.
  bool Refresh(bool DeleteInvalid);
  // Selects every record, keeping the current one; nothing while the link
  // is not active.
  void SelectAll();
  // Deletes the selected records from the data set, from the last; a record
  // the data set refuses stops it, and the bookmarks not yet deleted stay.
  void Delete();

  static Integer CompareBookmarkStr(TBMListVx* List, TDataSet* DataSet, Integer Index1, Integer Index2);

  virtual TDataSet* GetDataSet();
  // Adds at the end without sorting.
  virtual void AppendItem(const TBookmark& Item);
  // Sorts with Compare when there are two bookmarks or more.
  virtual void CustomSort(TDataSet* DataSet, const TBMListSortCompare& Compare);
  // 0 <= Index <= Count, else EListError; the list is then unchanged.
  virtual void InsertItem(Integer Index, const TBookmark& Item);
  virtual void Invalidate();
  // Empties the search cache; a descendant also redraws.
  virtual void ListChanged();
  [[noreturn]] virtual void RaiseBMListError(const String& Message);
  virtual void Resort();
  virtual void SetCurrentRowSelected(bool Value);
  virtual void UpdateState();
  virtual bool DeleteBookmark(const TBookmark& Item);
  // Inserts at the sorted position unless it is already there.
  virtual void AppendBookmark(const TBookmark& Item);
  virtual void Clear();
  // 0 <= Index < Count, else EListError; the list is then unchanged.
  virtual void DeleteItem(Integer Index);

 private:
  void ForgetCache() { FCacheIndex = -1; }

  TBookmark FCache;
  bool FCacheFind = false;
  Integer FCacheIndex = -1;
  bool FLinkActive = false;
  Integer FUpdateCount = 0;
  std::vector<TBookmark> FList;
};

// ---------------------------------------------------------------------------
// Collections that fill themselves

// A collection that can fill itself with its default items (a field map
// with one item per field of its data set), for the design-time editors.
class IDefaultItemsCollectionVx : public virtual IInterface {
  VX_INTERFACE(IDefaultItemsCollectionVx, "{D1290A0E-951F-4CB5-B5E7-55DD82D298A4}")
 public:
  // Whether default items can be added now.
  virtual bool CanAddDefaultItems() = 0;
  // Adds the default items, with ClearBefore after removing the old ones.
  virtual void AddAllItems(bool ClearBefore) = 0;

 protected:
  ~IDefaultItemsCollectionVx() = default;
};

}  // namespace vx
