#pragma once
// Shared routines and small containers of the tool controls: Variant, field
// and date routines, colour and geometry arithmetic, text search, drop-down
// placement, the design-controller hooks, order-by lists, the special row of
// lookup lists, the most-recently-used list, the field value list and the
// bookmark list. The grids, the data-aware controls and the in-memory table
// all build on them. After them come the painting routines every grid and
// edit button shares (cell text, drawing, button faces, themes, gradients,
// pictures and their format providers) and the library-wide settings.
//
// One topic per section; each section's routines live in their own source
// (ToolCtrlsVx.<Topic>.cpp). The unit's start-up and shut-down steps are in
// ToolCtrlsVx.cpp.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/VexorVCL.h"
#include "platform/db/DBTypes.h"
#include "platform/db/DataLinks.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Actions.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Events.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Types.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Messages.h"
#include "platform/win/UxTheme.h"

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
// Names in SQL text

// An identifier as it goes into SQL: a plain name (letter or "_", then
// letters, digits, "_" or "$", optionally dotted) or one already in double
// quotes as given; any other name in double quotes with inner quotes
// doubled.
String SQLIdentifierVx(const String& Name);
// The parameter marker of a field: ":NAME", or ':"NAME"' for a name that is
// not plain. Prefix ("OLD_") goes in front of the name.
String SQLParamMarkerVx(const String& Name, const String& Prefix = String());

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
// The hue, saturation and lightness of an RGB colour, each in 0..1, and the
// opaque RGB colour of such a triple (components outside 0..1 are held there).
void ColorToHSLVx(TColor Color, Double& Hue, Double& Saturation, Double& Lightness);
TColor HSLToColorVx(Double Hue, Double Saturation, Double Lightness);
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

// ---------------------------------------------------------------------------
// Types and interfaces the in-memory table shares with the grids

enum TSortOrderVx { soAscVx, soDescVx };

// View events an in-memory table reports to its receivers.
enum TMTViewEventTypeVx { mtRowInsertedVx, mtRowChangedVx, mtRowDeletedVx, mtRowMovedVx, mtViewDataChangedVx };

enum TAggrFunctionVx { agfSumVx, agfCountVx, agfAvg, agfMin, agfMax };
using TAggrFunctionsVx = TSet<TAggrFunctionVx, 8>;
using TAggrResultArr = std::array<Variant, 5>;

// One key of a sort by the caller's values: its direction and the field type of the values.
struct TExternalSortDataItemVx {
  bool Desc = false;
  TFieldType DataType = ftUnknown;
};
using TExternalSortDataArrVx = std::vector<TExternalSortDataItemVx>;

enum TLocateTextDirectionVx { ltdUpVx, ltdDownVx, ltdAllVx };
enum TLocateTextMatchingVx { ltmAnyPartVx, ltmWholeVx, ltmFromBegingVx };
enum TLocateTextTreeFindRangeVx { lttInAllNodesVx, lttInExpandedNodesVx, lttInCurrentLevelVx, lttInCurrentNodeVx };
enum TLocateTextOptionVx {
  ltoCaseInsensitiveVx,
  ltoAllFieldsVx,
  ltoMatchFormatVx,
  ltoIgnoteCurrentPosVx,
  ltoStopOnEscapeVx,
  ltoInsideSelectionVx,
  ltoRestartAfterLastHitVx,
  ltoWholeWordsVx,
  ltoStopKeyMessageVx
};
using TLocateTextOptionsVx = TSet<TLocateTextOptionVx, 16>;

// A calculated field whose value lives in the view item's lookup buffer and
// may be changed outside edit mode when CanModifyWithoutEditMode answers True.
class ICalcFieldVx : public virtual IInterface {
  VX_INTERFACE(ICalcFieldVx, "{E564FFA8-A1D5-4A02-B64F-9E47F5C8F2DF}")
 public:
  virtual bool CanModifyWithoutEditMode() = 0;

 protected:
  ~ICalcFieldVx() = default;
};

// Receives the view events of an in-memory table (grids, lookup data).
class IMTEventReceiverVx : public virtual IInterface {
  VX_INTERFACE(IMTEventReceiverVx, "{60C6C1A2-A817-4043-885A-BDDC750587BD}")
 public:
  virtual void MTViewDataEvent(Integer RowNum, TMTViewEventTypeVx Event, Integer OldRowNum) = 0;

 protected:
  ~IMTEventReceiverVx() = default;
};

// A component that another component may own from the side.
class ISideOwnedComponentVx : public virtual IInterface {
  VX_INTERFACE(ISideOwnedComponentVx, "{C08052DC-C187-4BD3-B818-F26E7D245600}")
 public:
  virtual bool IsSideParentedBy(TComponent* AComponent) = 0;
  virtual void SetSideParent(TComponent* AComponent) = 0;

 protected:
  ~ISideOwnedComponentVx() = default;
};

// A component that can own others from the side, for some of its properties.
class ISideOwnerVx : public virtual IInterface {
  VX_INTERFACE(ISideOwnerVx, "{36EE47C7-5E1D-4FA6-91FF-1489151FB90B}")
 public:
  virtual bool IsSideParentableForProperty(const String& PropName) = 0;
  virtual bool CanSideOwnClass(TClass ComponentClass) = 0;

 protected:
  ~ISideOwnerVx() = default;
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
  // A number that changes whenever the texts GetValues gives change (no
  // two fillings of any list share one); 0 while they are out of date or
  // when the list cannot tell.
  virtual Cardinal ValuesVersion() { return 0; }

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
// Windows version

// The Windows version that the version-dependent paths ask for. This
// platform answers Windows 10; tests set an older version to reach the
// paths of older systems, and set it back.
struct TWindowsVersionVx {
  Integer Major = 10;
  Integer Minor = 0;
};
TWindowsVersionVx WindowsVersionVx();
void SetWindowsVersionVx(const TWindowsVersionVx& Value);
// Whether the version is at least Major.Minor.
bool CheckWin32VersionVx(Integer Major, Integer Minor = 0);

// ---------------------------------------------------------------------------
// Themes, gradients, clipping and the cached alpha bitmap

// Whether the platform's style services show visual themes.
bool ThemesEnabled();
// Themed selection needs Windows 6.0 or later besides themes.
bool ThemedSelectionEnabled();
// Whether a custom (not the system's) visual style is active.
bool CustomStyleActive();

// Each RGB channel moved Percent of the way from Color to ToColor (rounded
// half to even, clamped to 0..255).
TColor ApproachToColorVx(TColor Color, TColor ToColor, Integer Percent);
// A vertical gradient over ARect, one row per pixel; the pen keeps the last
// row's colour.
void FillGradientVx(TCanvas* Canvas, const TRect& ARect, TColor TopColor, TColor BottomColor);
void StdFillGradientVx(TCanvas* Canvas, const TRect& ARect, TColor TopColor, TColor BottomColor);
// Lines between the point pairs (Points[0], Points[1]), (Points[2],
// Points[3]) ... up to index High, offset by Origin, stepping from Color1
// to Color2 across the pairs. While the cached alpha bitmap is captured the
// (horizontal) lines go into it instead of onto the canvas.
void FillGradientVx(TCanvas* Canvas, const TPoint& Origin, const TPointArrayVx& Points, Integer High, TColor Color1,
                    TColor Color2);

// Intersects the canvas's clip with Rect and returns the clip region it had
// before (0 when it had none); RestoreClipRectangleVx selects that back and
// deletes it. Callers always pair the two.
HRGN SelectClipRectangleVx(TCanvas* Canvas, const TRect& Rect);
void RestoreClipRectangleVx(TCanvas* Canvas, HRGN Rgn);

inline constexpr const char* SCacheAlphaBitmapCapturedVx = "CacheAlphaBitmap have captured";

// The shared 32-bit bitmap (straight alpha) that translucent painting
// draws into before blending; one user at a time captures it.
class TCacheAlphaBitmapVx : public TBitmap {
  VX_CLASS(TCacheAlphaBitmapVx, TBitmap)
 public:
  TCacheAlphaBitmapVx() = default;
  // Raises Exception "CacheAlphaBitmap have captured" when captured already
  // (the mark stays set).
  void Capture();
  void Release() { FCaptured = false; }
  bool Captured() const { return FCaptured; }
  // Opaque pixels of Color in row Point.Y from max(Point.X, 0) to
  // min(Point.X + LineWidth, Width - 1), both ends included.
  void DrawHorzLine(const TPoint& Point, Integer LineWidth, TColor Color);

 private:
  bool FCaptured = false;
};

// The shared alpha bitmap, made on first use, grown to at least the size
// asked (it never shrinks).
TCacheAlphaBitmapVx* GetCacheAlphaBitmap(Integer Width, Integer Height);
// The bitmap exists and is captured.
bool CacheAlphaBitmapInUse();
// Frees the shared alpha bitmap (the release of the shared off-screen
// bitmap does it at unit end).
void FreeCacheAlphaBitmap();

// ---------------------------------------------------------------------------
// Progress bar

enum TProgressBarTextTypeVx { pbttAsValue, pbttAsPercent };
enum TProgressBarFrameFigureTypeVx { pbfftRectangle, pbfftRoundRect };
enum TProgressBarFrameSizeTypeVx { pbfstFull, pbfstVal };

struct TProgressBarParamsVx {
  bool ShowText = true;
  TProgressBarTextTypeVx TextType = pbttAsPercent;
  Byte TextDecimalPlaces = 0;
  TAlignment TextAlignment = taCenter;
  TProgressBarFrameFigureTypeVx FrameFigureType = pbfftRectangle;
  TProgressBarFrameSizeTypeVx FrameSizeType = pbfstVal;
  Byte Indent = 1;
  String FontName;
  TColor FontColor = clWindowText;
  Integer FontSize = 8;
  TFontStyles FontStyle;
};
using PProgressBarParamsVx = const TProgressBarParamsVx*;

// A bar for Value between MinValue and MaxValue, with its text; Params nil
// takes the defaults and the canvas's font. The bar's share is
// (Value - MinValue) / (MaxValue - MinValue); bounds without a span show a
// full bar (100%) when Value >= MaxValue and an empty one (0%) otherwise.
void DrawProgressBarVx(Double Value, Double MinValue, Double MaxValue, TCanvas* Canvas, const TRect& ARect,
                       TColor FillColor, TColor FrameColor, TColor BackgroundColor, PProgressBarParamsVx Params);
// The text DrawProgressBarVx shows for Value with the parameters.
String ProgressBarTextVx(Double Value, Double MinValue, Double MaxValue, const TProgressBarParamsVx& Params);

// ---------------------------------------------------------------------------
// Graphic providers and pictures of fields

// The class-level operation of a provider: the graphic class for the image
// whose first bytes are at Start (at least four readable), or nil.
using TGetImageClassForStreamProcVx = TGraphicClass (*)(const void* Start);

// Picks the graphic class for raw image bytes. Providers are classes, not
// instances: each derived class declares its own static
// GetImageClassForStream and registers itself with
// RegisterGraphicProviderVx<Class>().
class TGraphicProviderVx : public TPersistent {
  VX_CLASS(TGraphicProviderVx, TPersistent)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start);
};
using TGraphicProviderVxClass = TClass;

// TBitmap for data starting with "BM".
class TBMPGraphicProviderVx : public TGraphicProviderVx {
  VX_CLASS(TBMPGraphicProviderVx, TGraphicProviderVx)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start);
};

// Recognises nothing; not registered.
class TIconGraphicProviderVx : public TGraphicProviderVx {
  VX_CLASS(TIconGraphicProviderVx, TGraphicProviderVx)
 public:
  static TGraphicClass GetImageClassForStream(const void* Start);
};

// The first four (two) bytes at Start as one little-endian value, the way
// providers compare signatures whatever the host's byte order.
inline UInt32 GraphicSignature32Vx(const void* Start) {
  const Byte* P = static_cast<const Byte*>(Start);
  return UInt32(P[0]) | UInt32(P[1]) << 8 | UInt32(P[2]) << 16 | UInt32(P[3]) << 24;
}
inline Word GraphicSignature16Vx(const void* Start) {
  const Byte* P = static_cast<const Byte*>(Start);
  return static_cast<Word>(P[0] | P[1] << 8);
}

// Adds the provider class with its operation at the front of the registry
// (made when needed); a class listed already stays where it is.
void RegisterGraphicProviderVx(TGraphicProviderVxClass ProviderClass, TGetImageClassForStreamProcVx Proc);
template <class TProvider>
void RegisterGraphicProviderVx() {
  RegisterGraphicProviderVx(TProvider::StaticClass(), &TProvider::GetImageClassForStream);
}
// The first answer of the providers, newest first; nil when none answers
// or Start is nil.
TGraphicClass GetImageClassForStreamVx(const void* Start);
Integer GetGraphicProvidersCount();
// The provider class at Index (0 is the newest); nil outside the list.
TGraphicProviderVxClass GetGraphicProviderClass(Integer Index);
// Makes the registry with TBMPGraphicProviderVx (once), and frees it.
void InitGraphicProviders();
void ReleaseGraphicProviders();

// The graphic of an image field (a blob): the 8-byte graphic header of
// the database framework is skipped only when its count, type and size all
// match; data no provider recognises loads as a bitmap. Nil for nil or a
// field that is no blob field. A graphic that fails to load is freed and
// the error reaches the caller.
std::unique_ptr<TGraphic> GetGraphicForField(TField* Field);
// Loads the field's image into Picture (no image clears it).
void AssignPictureFromImageField(TField* Field, TPicture* Picture);
// A new picture (the caller owns it) with the field's image.
std::unique_ptr<TPicture> GetPictureForField(TField* Field);

enum TImagePlacementVx {
  ipTopLeftVx, ipTopCenterVx, ipTopRightVx, ipCenterLeftVx, ipCenterCenterVx, ipCenterRightVx, ipBottomLeftVx,
  ipBottomCenterVx, ipBottomRightVx, ipFillVx, ipReduceFitVx, ipFitVx, ipStretchVx, ipTileVx
};
VX_ENUM_NAMES(TImagePlacementVx, ipTopLeftVx, ipTopCenterVx, ipTopRightVx, ipCenterLeftVx, ipCenterCenterVx,
              ipCenterRightVx, ipBottomLeftVx, ipBottomCenterVx, ipBottomRightVx, ipFillVx, ipReduceFitVx, ipFitVx,
              ipStretchVx, ipTileVx)

// A picture that places itself in a rectangle.
class TPictureVx : public TPicture {
  VX_CLASS(TPictureVx, TPicture)
 public:
  TPictureVx() = default;
  // Where the picture lands in SrcRect for the placement.
  virtual TRect GetDestRect(const TRect& SrcRect, TImagePlacementVx Placement);
  // ShiftPoint and ClipRect are accepted and do not change the result.
  virtual void PaintTo(TCanvas* Canvas, const TRect& DestRect, TImagePlacementVx Placement, const TPoint& ShiftPoint,
                       const TRect& ClipRect);
};

// ---------------------------------------------------------------------------
// Text output

// The shared off-screen bitmap of the text writers for brush colours a
// device cannot show as a pure colour. UsesBitmap takes a use (making the
// bitmap for the first); ReleaseBitmap gives one back (freeing the bitmap
// with the last) and frees the cached alpha bitmap every time.
void UsesBitmap();
void ReleaseBitmap();
TBitmap* DrawBitmap();
Integer DrawBitmapUserCount();

// The transform of the canvas's DC differs from the identity.
bool CanvasHaveWorldTransform(TCanvas* Canvas);
// Turns the canvas by Angle degrees (left-multiplied onto a transform it
// has, else set in the advanced graphics mode).
void RotateCanvas(TCanvas* Canvas, Integer Angle);
// A logical font like Font's, turned by Escapement tenths of a degree; the
// caller owns the handle.
HFONT CreateRotatedFont(TFont* Font, Integer Escapement);

// The older cell writer: left at DX, right 3 pixels from the edge, centred.
void WriteText(TCanvas* ACanvas, const TRect& ARect, Integer DX, Integer DY, const String& Text,
               TAlignment Alignment);
// The cell writer of every grid: text in ARect with insets DX, DY,
// alignment, layout, word wrap, end ellipsis, margins, right-to-left
// reading and the single-line flag.
void WriteTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY, const String& Text,
                 TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis, Integer LeftMarg,
                 Integer RightMarg, bool RightToLeftReading, bool ForceSingleLine);
// Text turned by 90 degrees (reading upwards); always 0.
Integer WriteTextVerticalVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                            const String& Text, TAlignment Alignment, TTextLayout Layout, bool MultyL,
                            bool EndEllipsis, bool Unused = false);
// Text turned by Angle degrees; the text width plus the italic overhang.
// CalcTextExtent only measures.
Integer WriteRotatedTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                           const String& Text, TAlignment Alignment, TTextLayout Layout, Integer Angle, bool Unused,
                           bool CalcTextExtent);
// The characters one under the other; -1 after drawing, the column height
// when CalcTextExtent.
Integer WriteOneUnderOtherCharsTextVx(TCanvas* ACanvas, const TRect& ARect, bool FillRect, Integer DX, Integer DY,
                                      const String& Text, TAlignment Alignment, TTextLayout Layout,
                                      bool CalcTextExtent);
// The size of Text wrapped at MaxWidth (word wrap) or of its first line.
void MeasureTextVx(TCanvas* Canvas, Integer MaxWidth, const String& Text, bool WordWrap, TSize& Size);
// Paints the occurrences of SearchText over a cell text already written
// with the same rectangle, insets, alignment, layout and wrap; OutOfViewCount
// gets the hits that do not show. EndEllipsis, the margins, the
// right-to-left flag, Unused1 and Unused2 do not change what is drawn.
void DrawHighlightedSubTextVx(TCanvas* Canvas, const TRect& ARect, Integer DX, Integer DY, const String& Text,
                              TAlignment Alignment, TTextLayout Layout, bool MultyL, bool EndEllipsis,
                              Integer LeftMarg, Integer RightMarg, bool RightToLeftReading, const String& SearchText,
                              bool CaseInsensitive, bool WholeWords, bool FirstHitAtStart, TColor HighlightColor,
                              Integer Unused1, TColor Unused2, Integer& OutOfViewCount);
// Whether Text starts with a right-to-left character (or an Arabic digit);
// Default for characters without a direction; false for "".
bool CheckRightToLeftFirstCharVx(const String& Text, bool Default);

// ---------------------------------------------------------------------------
// Drawing routines

// The canvas's DC with its font, pen and brush selected, for GDI calls
// made on the handle directly.
HDC CanvasDCVx(TCanvas* Canvas);

// Copies Source into Target with Target's change event off, so a font that
// follows a default does not count as set by the user.
inline void AssignFontQuietly(TFont* Target, TFont* Source) {
  if (Source == Target) return;
  TNotifyEvent Saved = Target->OnChange();
  Target->SetOnChange(nullptr);
  TScopeGuard Restore([&] { Target->SetOnChange(Saved); });
  Target->Assign(Source);
}

// The check-box glyph's size (GetCheckSize sets them) and the flat size.
extern Integer DefaultCheckBoxWidth;
extern Integer DefaultCheckBoxHeight;
extern Integer DefaultFlatCheckBoxWidth;
extern Integer DefaultFlatCheckBoxHeight;
// The theme of the explorer-look tree view; 0 when there is none.
extern HTHEME ExplorerTreeviewTheme;

enum TTreeElementVx {
  tehMinusUpDown, tehMinusUp, tehMinusDown, tehMinusHLine, tehMinus, tehPlusUpDown, tehPlusUp, tehPlusDown,
  tehPlusHLine, tehPlus, tehCrossUpDown, tehCrossUp, tehCrossDown, tehVLine, tehHLine
};
enum TTreeViewGlyphStyleVx { tvgsDefaultVx, tvgsClassicVx, tvgsThemedVx, tvgsExplorerThemedVx };
VX_ENUM_NAMES(TTreeViewGlyphStyleVx, tvgsDefaultVx, tvgsClassicVx, tvgsThemedVx, tvgsExplorerThemedVx)
enum TEquilateralTriangleDirectionVx { etdUpVx, etdDownVx, etdLeftVx, etdRightVx };
// A yes or no that may also be left open.
enum TStateBooleanVx { sbTrueVx, sbFalseVx, stUndefinedVx };
VX_ENUM_NAMES(TStateBooleanVx, sbTrueVx, sbFalseVx, stUndefinedVx)
// How a cell text runs: along the line or turned by 90 degrees.
enum TTextOrientationVx { tohHorizontal, tohVertical };
VX_ENUM_NAMES(TTextOrientationVx, tohHorizontal, tohVertical)

// An image of the list (or the graphic) placed by alignment in ARect,
// shifted, zoomed and clipped to ARect; nothing when ARect misses ClipRect.
void DrawClipped(TCustomImageList* ImageList, TGraphic* Graphic, TCanvas* ACanvas, const TRect& ARect,
                 Integer Index, Integer ShiftX, Integer ShiftY, TAlignment Align, const TRect& ClipRect, Double Zoom,
                 bool Enabled);
// Advanced graphics mode, anisotropic mapping and a world transform that
// zooms and turns by Angle degrees about (0, 0), then moves by (DX, DY).
void SetCanvasZoomAndRotation(TCanvas* ACanvas, Double Zoom, Double Angle, Double DX, Double DY);
// The identity transform and the compatible graphics mode (the map mode
// stays anisotropic).
void ResetCanvas(TCanvas* ACanvas);
// The image centred in ARect, clipped to it when it does not fit.
void DrawImage(TCanvas* ACanvas, const TRect& ARect, TCustomImageList* Images, Integer ImageIndex, bool Selected);
void DrawImage(HDC DC, const TRect& ARect, TCustomImageList* Images, Integer ImageIndex, bool Selected);
// ColorToRGB, with clNone as CLR_NONE and clDefault as CLR_DEFAULT.
COLORREF GetRGBColor(TColor Value);
// Measures the check-box glyph into the four globals above.
void GetCheckSize();
// The check box's rectangle in ARect by alignment and layout.
TRect AdjustCheckBoxRect(const TRect& ClientRect, TAlignment Alignment, TTextLayout Layout);
void DrawCheckBoxVx(HDC DC, const TRect& R, TCheckBoxState State, bool Enabled, bool Flat, bool Down, bool Active);
// A tree-view element (box with sign, connector lines) in ARect.
void DrawTreeElement(TCanvas* Canvas, const TRect& ARect, TTreeElementVx TreeElement, bool BackDot, Double ScaleX,
                     Double ScaleY, bool RightToLeft, bool UseSysColors, TTreeViewGlyphStyleVx GlyphStyle);
// One-pixel dots on every other pixel, so that neighbouring cells join.
void DrawDotLine(TCanvas* Canvas, const TPoint& FromPoint, Integer ALength, bool Along, bool BackDot);

inline constexpr const char* SRectHeightInconsistentVx = "ARect height is inconsistent";
inline constexpr const char* SRectWidthInconsistentVx = "ARect width is inconsistent";
// A filled triangle pointing left or right (up and down draw nothing).
// ARect's height must be odd and its width height div 2 + 1, else
// Exception "ARect height is inconsistent" or "ARect width is inconsistent".
void DrawEquilateralTriangle(TCanvas* Canvas, const TRect& ARect, TEquilateralTriangleDirectionVx Direction,
                             TColor Color, TColor Unused);

// ---------------------------------------------------------------------------
// Button faces and the button bitmap cache

enum TDrawButtonControlStyleVx {
  bcsDropDownVx, bcsEllipsisVx, bcsUpDownVx, bcsCheckboxVx, bcsPlusVx, bcsMinusVx, bcsAltDropDownVx, bcsAltUpDownVx
};

// The key of a cached button face.
struct TButtonBitmapInfoVx {
  TPoint Size;
  TDrawButtonControlStyleVx BitmapType = bcsDropDownVx;
  bool Flat = false;
  bool Pressed = false;
  bool Active = false;
  bool Enabled = true;
  bool DownDirect = false;
  TCheckBoxState CheckState = cbUnchecked;
  bool DrawBack = true;
};

// One cached face: its key and the bitmap it owns.
class TButtonBitmapInfoBitmapVx : public TObject {
  VX_CLASS(TButtonBitmapInfoBitmapVx, TObject)
 public:
  TButtonBitmapInfoBitmapVx() = default;
  TButtonBitmapInfoVx BitmapInfo;
  std::unique_ptr<TBitmap> Bitmap;
};

// Pre-drawn button faces, one per distinct key, never evicted.
class TButtonsBitmapCache : public TObjectListVx {
  VX_CLASS(TButtonsBitmapCache, TObjectListVx)
 public:
  TButtonsBitmapCache() = default;
  ~TButtonsBitmapCache() override;
  TButtonBitmapInfoBitmapVx* Get(Integer Index) const;
  // The face for Info, drawn the first time it is asked for.
  TBitmap* GetButtonBitmap(const TButtonBitmapInfoVx& Info);
  // Frees every entry.
  void Clear() override;
};

// Made at unit start-up, freed at unit end.
extern TButtonsBitmapCache* ButtonsBitmapCache;
// When set, PaintButtonControlVx copies faces from the cache.
extern bool UseButtonsBitmapCache;
// GetDefaultFlatButtonWidth at unit start-up.
extern Integer FlatButtonWidth;

// The face of a button of the style. DownButton: 0 none, 1 the button (or
// its upper half), 2 its lower half. Unused has no effect.
void PaintButtonControlVx(TCanvas* Canvas, const TRect& ARect, TColor ParentColor, TDrawButtonControlStyleVx Style,
                          Integer DownButton, bool Flat, bool Active, bool Enabled, TCheckBoxState State,
                          Double Unused = 0, bool DrawBackground = true);
void PaintEditButtonBackgroundVx(TCanvas* Canvas, const TRect& ARect, TColor ParentColor, bool Pressed, bool Flat,
                                 bool Active, bool Enabled, TCheckBoxState Unused = cbUnchecked);
void DrawUserButtonBackground(TCanvas* Canvas, const TRect& ARect, TColor FillColor, bool Enabled, bool Active,
                              bool Flat, bool Pressed);
void DrawOneButton(TCanvas* Canvas, TDrawButtonControlStyleVx Style, const TRect& ARect, bool Enabled, bool Flat,
                   bool Active, bool Pressed, bool DownDirect, bool DrawBackground);
void ClearButtonsBitmapCache();
bool CompareButtonBitmapInfo(const TButtonBitmapInfoVx& Info1, const TButtonBitmapInfoVx& Info2);
TSize RectSize(const TRect& ARect);
Integer GetDefaultFlatButtonWidth();
Integer DefaultEditButtonHeight(Integer ButtonWidth, bool Flat);

// ---------------------------------------------------------------------------
// Library settings and the working-time calendar

enum TWeekDayVx {
  wwdMondayVx, wwdTuesdayVx, wwdWednesdayVx, wwdThursdayVx, wwdFridayVx, wwdSaturdayVx, wwdSundayVx
};
using TWeekDaysVx = TSet<TWeekDayVx, 7>;
enum TDayTypeVx { dtWorkdayVx, dtFreedayVx, dtPublicHolidayVx };

struct TTimeRangeVx {
  TTime StartTime = 0;
  TTime EndTime = 0;
};
using TTimeRangesVx = std::vector<TTimeRangeVx>;

// The library's registry subkey name.
inline constexpr const char* VexorRegKey = "Vexor";

// Library-wide settings.
class TVexorManager : public TPersistent {
  VX_CLASS(TVexorManager, TPersistent)
 public:
  // Takes the popup classes registered by the units that define them.
  TVexorManager();

  Char AltDecimalSeparator() const { return FAltDecimalSeparator; }
  void SetAltDecimalSeparator(Char Value) { FAltDecimalSeparator = Value; }
  bool DateTimeCalendarPickerHighlightHolidays() const { return FDateTimeCalendarPickerHighlightHolidays; }
  // A change posts WM_THEMECHANGED to the application (one at a time).
  void SetDateTimeCalendarPickerHighlightHolidays(bool Value);
  TClass PopupDateTimePickerClass() const { return FPopupDateTimePickerClass; }
  void SetPopupDateTimePickerClass(TClass Value) { FPopupDateTimePickerClass = Value; }
  TClass PopupCalculatorClass() const { return FPopupCalculatorClass; }
  void SetPopupCalculatorClass(TClass Value) { FPopupCalculatorClass = Value; }
  TWeekDaysVx WeekWorkingDays() const { return FWeekWorkingDays; }
  // A change posts WM_THEMECHANGED to the application (one at a time).
  void SetWeekWorkingDays(TWeekDaysVx Value);
  bool DateTimeCalendarPickerShowTimeSelectionPage() const { return FDateTimeCalendarPickerShowTimeSelectionPage; }
  void SetDateTimeCalendarPickerShowTimeSelectionPage(bool Value) {
    FDateTimeCalendarPickerShowTimeSelectionPage = Value;
  }
  bool UseAlphaFormatInAlphaBlend() const { return FUseAlphaFormatInAlphaBlend; }
  void SetUseAlphaFormatInAlphaBlend(bool Value) { FUseAlphaFormatInAlphaBlend = Value; }

 private:
  Char FAltDecimalSeparator = U'.';
  bool FDateTimeCalendarPickerHighlightHolidays = true;
  TClass FPopupDateTimePickerClass = nullptr;
  TClass FPopupCalculatorClass = nullptr;
  TWeekDaysVx FWeekWorkingDays;
  bool FDateTimeCalendarPickerShowTimeSelectionPage = true;
  bool FUseAlphaFormatInAlphaBlend = false;
};

TVexorManager* VexorManager();
// Installs Manager and returns the previous one, which the caller owns.
TVexorManager* SetVexorManager(TVexorManager* Manager);
// Called by the start-up of the units that define the popup classes: later
// managers take the class, and the installed one when it has none yet.
void RegisterDefaultPopupCalculatorClassVx(TClass Value);
void RegisterDefaultPopupDateTimePickerClassVx(TClass Value);
TClass DefaultPopupCalculatorClassVx();
TClass DefaultPopupDateTimePickerClassVx();

// Which days are working days and their working hours; a descendant
// installed with RegisterGlobalWorkingTimeCalendar answers for holidays.
class TWorkingTimeCalendarVx : public TComponent {
  VX_CLASS(TWorkingTimeCalendarVx, TComponent)
 public:
  explicit TWorkingTimeCalendarVx(TComponent* AOwner) : TComponent(AOwner) {}
  // The weekday is in VexorManager()->WeekWorkingDays().
  virtual bool IsWorkday(TDateTime ADate);
  // One range from 08:00 to 17:00 for any date.
  virtual void GetWorkingTime(TDateTime ADate, TTimeRangesVx& TimeRanges);
};

TWorkingTimeCalendarVx* GlobalWorkingTimeCalendar();
// Installs Calendar and returns the previous one, which the caller owns.
TWorkingTimeCalendarVx* RegisterGlobalWorkingTimeCalendar(TWorkingTimeCalendarVx* Calendar);
TWeekDayVx DateToWeekDayVx(TDateTime ADate);

// ---------------------------------------------------------------------------
// Sort markers and the library draw style

enum TSortMarkerStyleVx {
  smstDefaultVx, smstClassicVx, smst3DFrameVx, smstFrameVx, smstSolidVx, smstThemeDefinedVx
};
VX_ENUM_NAMES(TSortMarkerStyleVx, smstDefaultVx, smstClassicVx, smst3DFrameVx, smstFrameVx, smstSolidVx,
              smstThemeDefinedVx)
enum TSortMarkerVx { smNoneVx, smDownVx, smUpVx };

// Sizes and draws the sort markers of grid titles.
class TSortMarkerPainterVx : public TPersistent {
  VX_CLASS(TSortMarkerPainterVx, TPersistent)
 public:
  TSortMarkerPainterVx() = default;
  virtual TSize GetSorMarkerSize(TCanvas* Canvas, TSortMarkerStyleVx MarkerStyle);
  virtual void Draw(TCanvas* Canvas, TSortMarkerStyleVx MarkerStyle, TSortMarkerVx SortMarker, const TRect& ARect,
                    TColor FrameBrightColor, TColor FrameDarkColor, TColor FillColor);
};

// The library's replaceable drawing defaults; owns its sort-marker painter.
class TVexorDrawStyleVx : public TPersistent {
  VX_CLASS(TVexorDrawStyleVx, TPersistent)
 public:
  TVexorDrawStyleVx();
  ~TVexorDrawStyleVx() override;
  TSortMarkerPainterVx* SortmarkerPainter() const { return FSortmarkerPainter.get(); }
  // Frees the previous painter (unless it is Value) and takes Value over.
  void SetSortmarkerPainter(TSortMarkerPainterVx* Value);

 private:
  std::unique_ptr<TSortMarkerPainterVx> FSortmarkerPainter;
};

TVexorDrawStyleVx* VexorDrawStyle();
// Installs Style and returns the previous one, which the caller owns.
TVexorDrawStyleVx* SetVexorDrawStyle(TVexorDrawStyleVx* Style);

// ---------------------------------------------------------------------------
// Unit start-up and shut-down

// The unit's start-up and shut-down steps, counted: only the first start-up
// and the last shut-down act. The library calls them when it loads and
// unloads; tests call them to watch the steps.
void ToolCtrlsVxInitialization();
void ToolCtrlsVxFinalization();
// Called with the name of each step as it runs (nullptr: nobody listens).
using TToolCtrlsVxStepTrace = void (*)(const char* Step);
void SetToolCtrlsVxStepTrace(TToolCtrlsVxStepTrace Trace);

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

// ---------------------------------------------------------------------------
// Change notification

// What a component that tells others about its changes (a planner data
// source) calls on each of them; Sender is the changed component. The
// teller keeps plain references: a receiver unregisters before it goes.
class ISimpleChangeNotificationVx : public virtual IInterface {
  VX_INTERFACE(ISimpleChangeNotificationVx, "{8C0B5E1A-3D47-4F2B-9E6A-51C7D2A04B93}")
 public:
  virtual void ChangeNotification(TObject* Sender) = 0;

 protected:
  ~ISimpleChangeNotificationVx() = default;
};

// ---------------------------------------------------------------------------
// Size grip

// The square in a corner of a host control (a drop-down form) that the user
// drags to resize the host, which stays inside the nearest monitor's work
// area. The host is not owned; without one the grip resizes its parent.
class TSizeGripVx : public TCustomControlVx {
  VX_CLASS(TSizeGripVx, TCustomControlVx)
 public:
  explicit TSizeGripVx(TComponent* AOwner);

  TWinControl* HostControl() const { return FHostControl ? FHostControl : Parent(); }
  void SetHostControl(TWinControl* Value) { FHostControl = Value; }
  TSizeGripPosition Position() const { return FPosition; }
  void SetPosition(TSizeGripPosition Value);
  bool TriangleWindow() const { return FTriangleWindow; }
  void SetTriangleWindow(bool Value);
  // The window's visibility; setting it shows or hides the window only.
  bool GetVisible();
  void SetVisible(bool Value);
  const TNotifyEvent& OnParentResized() const { return FParentResized; }
  void SetOnParentResized(const TNotifyEvent& Value) { FParentResized = Value; }

  // Moves the grip to the other side as the request says, when it can.
  void ChangePosition(TSizeGripChangePosition NewPosition);
  // Places the grip in its corner of the host's adjusted client rectangle.
  void UpdatePosition();
  virtual void UpdateWindowRegion();

 protected:
  void CreateHandle() override;
  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  virtual void ParentResized();

 private:
  TPoint FInitScreenMousePos;
  bool FInternalMove = false;
  TPoint FOldMouseMovePos{-1, -1};
  TRect FParentRect;
  TNotifyEvent FParentResized;
  TSizeGripPosition FPosition = sgpBottomRight;
  bool FTriangleWindow = true;
  TWinControl* FHostControl = nullptr;
};

// The corner of a grip after a change request (the corner itself when the
// request does not apply to it).
TSizeGripPosition ChangedSizeGripPosition(TSizeGripPosition Position, TSizeGripChangePosition NewPosition);
// The triangle of a grip's window for its corner, W x H, three points.
std::vector<TPoint> SizeGripTrianglePoints(TSizeGripPosition Position, Integer W, Integer H);

}  // namespace vx

// ---------------------------------------------------------------------------
// Popup windows, popup menus and mouse routines

#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace vx {

// A borderless stay-on-top form that shows without taking the activation
// or the focus (WS_EX_NOACTIVATE, MA_NOACTIVATE, SWP_NOACTIVATE); its key
// presses go first to MasterActionsControl.
class TPopupInactiveFormVx : public TForm {
  VX_CLASS(TPopupInactiveFormVx, TForm)
 public:
  explicit TPopupInactiveFormVx(TComponent* AOwner);
  bool DropShadow() const { return FDropShadow; }
  void SetDropShadow(bool Value) { FDropShadow = Value; }
  TWinControl* MasterFocusControl() const { return FMasterFocusControl; }
  void SetMasterFocusControl(TWinControl* Value) { FMasterFocusControl = Value; }
  TWinControl* MasterActionsControl() const { return FMasterActionsControl; }
  void SetMasterActionsControl(TWinControl* Value) { FMasterActionsControl = Value; }
  // 2 with a border style, else 0.
  Integer BorderWidth() const { return BorderStyle() != bsNone ? 2 : 0; }
  // Places the window at Left, Top without activating it.
  void Show();
  bool Visible() const { return TForm::Visible(); }
  void SetVisible(bool Value);
  bool CanFocus() override { return false; }

 protected:
  void WndProc(TMessage& Message) override;
  void AdjustClientRect(TRect& Rect) override;
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;

 private:
  bool FDropShadow = true;
  TWinControl* FMasterFocusControl = nullptr;
  TWinControl* FMasterActionsControl = nullptr;
};

// A popup menu whose TMenuItemVx items may act without closing it.
class TPopupMenuVx : public TPopupMenu {
  VX_CLASS(TPopupMenuVx, TPopupMenu)
 public:
  explicit TPopupMenuVx(TComponent* AOwner);
  ~TPopupMenuVx() override;
  void Popup(Integer X, Integer Y) override;
};

// A menu item that, with CloseMenuOnClick False, runs its click and
// redraws the open menu instead of closing it. It may stand for another
// item, which then follows its check mark.
class TMenuItemVx : public TMenuItem {
  VX_CLASS(TMenuItemVx, TMenuItem)
 public:
  explicit TMenuItemVx(TComponent* AOwner) : TMenuItem(AOwner) {}
  TMenuItemVx(TComponent* AOwner, TMenuItem* ActualMenuItem) : TMenuItem(AOwner), FActualMenuItem(ActualMenuItem) {}
  bool CloseMenuOnClick() const { return FCloseMenuOnClick; }
  void SetCloseMenuOnClick(bool Value) { FCloseMenuOnClick = Value; }
  TMenuItem* ActualMenuItem() const { return FActualMenuItem; }
  void Click() override;

 private:
  bool FCloseMenuOnClick = true;
  TMenuItem* FActualMenuItem = nullptr;
};

// One hooked menu window.
class TPopupMenuWinVx : public TObject {
  VX_CLASS(TPopupMenuWinVx, TObject)
 public:
  HMENU MenuHandle = nullptr;
  HWND WindowHandle = nullptr;
  WNDPROC PrevWndProc = nullptr;
  Word SelectedId = 0;
  // The release of a press that a stay-open item took.
  bool SwallowButtonUp = false;
};

// The popup list of the library's menus: it hooks each menu window as it
// opens so that Enter and clicks on stay-open items do not close it.
class TPopupListVx : public TPopupList {
  VX_CLASS(TPopupListVx, TPopupList)
 public:
  TPopupListVx();
  ~TPopupListVx() override;
  Integer HookedWindowCount() const { return FWins.Count(); }
  // Close comes back False when a stay-open item took the click.
  void MenuSelectID(Word Id, bool& Close);
  void MenuSelectPos(HMENU Menu, Integer Pos, bool& Close);

 protected:
  LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

 private:
  friend LRESULT PopupMenuWindowProcVx(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
  friend LRESULT PopupListCbtHookVx(Integer Code, WPARAM WParam, LPARAM LParam);
  TPopupMenuWinVx* FindWin(HWND Wnd) const;
  TPopupMenuWinVx* FindHackedMenuHandle(HMENU Menu) const;
  void AddMenuPopup(HMENU Menu, HWND Wnd);
  void DeleteWin(TPopupMenuWinVx* Win);
  TObjectListVx FWins;
  HMENU FAddingMenu = nullptr;
  bool FWaitingWindow = false;
};

// The single popup list (nil outside the unit's start-up and shut-down).
TPopupListVx* PopupListVx();

// After a popup opened from a mouse press has closed, removes the queued
// left-button press that closed it when it is aimed at Control (in Rect,
// in Control's client coordinates, for the second form); true when removed.
bool KillMouseUp(TControl* Control);
bool KillMouseUp(TControl* Control, const TRect& Rect);
// The Shift, Ctrl and Alt flags are the platform's GetShiftState.
bool IsMouseButtonPressedVx(TMouseButton Button);

// The hint window of cell hints; the hint data is the hint's font.
class THintWindowVx : public THintWindow {
  VX_CLASS(THintWindowVx, THintWindow)
 public:
  explicit THintWindowVx(TComponent* AOwner) : THintWindow(AOwner) {}
  void ActivateHintData(TRect Rect, const String& AHint, void* AData) override;
  TRect CalcHintRect(Integer MaxWidth, const String& AHint, void* AData) override;

 protected:
  void Paint() override;
};

}  // namespace vx

// ---------------------------------------------------------------------------
// Edit buttons

#include "foundation/DynVarsVx.h"
#include "foundation/VexorImageReses.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

namespace vx {

class TEditButtonVx;
class TEditButtonsVx;
class TEditButtonControlVx;
class TDropDownFormCallParamsVx;
class TCustomForm;

enum TEditButtonStyleVx {
  ebsDropDownVx, ebsEllipsisVx, ebsGlyphVx, ebsUpDownVx, ebsPlusVx, ebsMinusVx, ebsAltDropDownVx, ebsAltUpDownVx
};
VX_ENUM_NAMES(TEditButtonStyleVx, ebsDropDownVx, ebsEllipsisVx, ebsGlyphVx, ebsUpDownVx, ebsPlusVx, ebsMinusVx,
              ebsAltDropDownVx, ebsAltUpDownVx)
enum TEditButtonStateVx { ebstNormalVx, ebstControlHotVx, ebstHotVx, ebstPressedVx, ebstDisabledVx };
VX_ENUM_NAMES(TEditButtonStateVx, ebstNormalVx, ebstControlHotVx, ebstHotVx, ebstPressedVx, ebstDisabledVx)
enum TEditButtonDrawBackTimeVx { edbtAlwaysVx, edbtNeverVx, edbtWhenHotVx };
VX_ENUM_NAMES(TEditButtonDrawBackTimeVx, edbtAlwaysVx, edbtNeverVx, edbtWhenHotVx)

// The state a button shows: disabled, hot while up and not down under the
// mouse, pressed while down, else normal.
TEditButtonStateVx EditButtonStateVx(bool Enabled, TButtonState State, bool Down, bool MouseIn);
// A held button repeats after the first interval, then every next interval.
inline constexpr Cardinal EditButtonFirstRepeatIntervalVx = 400;
inline constexpr Cardinal EditButtonNextRepeatIntervalVx = 100;

// Whether the style is one of the two up-down styles.
inline bool IsUpDownStyleVx(TEditButtonStyleVx Style) { return Style == ebsUpDownVx || Style == ebsAltUpDownVx; }

using TButtonClickEventVx = std::function<void(TObject* Sender, bool& Handled)>;
using TButtonDownEventVx = std::function<void(TObject* Sender, bool TopButton, bool& AutoRepeat, bool& Handled)>;
using TRefComponentNotifyEventVx = std::function<void(TObject* Sender, TComponent* RefComponent)>;

// Alt+Down, the short cut of drop-down buttons.
inline constexpr TShortCut DropDownShortCutVx = 32808;

// An owner of an edit-button collection that gives its buttons' default
// draw-back time.
class IEditButtonsOwnerVx : public virtual IInterface {
  VX_INTERFACE(IEditButtonsOwnerVx, "{752673AE-5902-47A7-9BA0-0157FFFB85C6}")
 public:
  virtual TEditButtonDrawBackTimeVx DefaultEditButtonDrawBackTime() = 0;
};

// The image lists and indexes a button shows in each of its states.
class TButtonImagesVx : public TPersistent {
  VX_CLASS(TButtonImagesVx, TPersistent)
 public:
  TButtonImagesVx() = default;
  void Assign(TPersistent* Source) override;

  // The list of the state; NormalImages when that one is nil (and always
  // for ebstControlHotVx).
  TCustomImageList* GetStateImages(TEditButtonStateVx State) const;
  // The index of the state itself, -1 for ebstControlHotVx.
  TImageIndex GetStateIndex(TEditButtonStateVx State) const;

  TCustomImageList* NormalImages() const { return FNormalImages; }
  void SetNormalImages(TCustomImageList* Value) { SetList(FNormalImages, Value); }
  TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(TCustomImageList* Value) { SetList(FHotImages, Value); }
  TCustomImageList* PressedImages() const { return FPressedImages; }
  void SetPressedImages(TCustomImageList* Value) { SetList(FPressedImages, Value); }
  TCustomImageList* DisabledImages() const { return FDisabledImages; }
  void SetDisabledImages(TCustomImageList* Value) { SetList(FDisabledImages, Value); }
  TImageIndex NormalIndex() const { return FNormalIndex; }
  void SetNormalIndex(TImageIndex Value) { SetIndex(FNormalIndex, Value); }
  TImageIndex HotIndex() const { return FHotIndex; }
  void SetHotIndex(TImageIndex Value) { SetIndex(FHotIndex, Value); }
  TImageIndex PressedIndex() const { return FPressedIndex; }
  void SetPressedIndex(TImageIndex Value) { SetIndex(FPressedIndex, Value); }
  TImageIndex DisabledIndex() const { return FDisabledIndex; }
  void SetDisabledIndex(TImageIndex Value) { SetIndex(FDisabledIndex, Value); }

 protected:
  virtual void ImagesStateChanged() {}
  virtual void RefComponentChanged(TComponent*) {}

 private:
  void SetList(TCustomImageList*& Field, TCustomImageList* Value);
  void SetIndex(TImageIndex& Field, TImageIndex Value);
  TCustomImageList* FNormalImages = nullptr;
  TCustomImageList* FHotImages = nullptr;
  TCustomImageList* FPressedImages = nullptr;
  TCustomImageList* FDisabledImages = nullptr;
  TImageIndex FNormalIndex = 0;
  TImageIndex FHotIndex = 0;
  TImageIndex FPressedIndex = 0;
  TImageIndex FDisabledIndex = 0;
};

// The image lists of a TEditButtonVx, which tell their button of changes.
class TEditButtonImagesVx : public TButtonImagesVx {
  VX_CLASS(TEditButtonImagesVx, TButtonImagesVx)
 public:
  explicit TEditButtonImagesVx(TEditButtonVx* Owner) : FOwner(Owner) {}
  TPersistent* GetOwner() override;

 protected:
  void ImagesStateChanged() override;
  void RefComponentChanged(TComponent* Component) override;

 private:
  TEditButtonVx* FOwner;
};

// The action link of an edit button; its client must be a TEditButtonVx.
class TEditButtonActionLinkVx : public TActionLink {
  VX_CLASS(TEditButtonActionLinkVx, TActionLink)
 public:
  explicit TEditButtonActionLinkVx(TObject* AClient);
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;

 protected:
  void AssignClient(TObject* AClient) override;
  void SetEnabled(bool Value) override;
  void SetHint(const String& Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;

 private:
  TEditButtonVx* FClient = nullptr;
};

// The persistent description of one small button of an edit control or a
// grid cell: what it looks like, what it opens and what it runs. Either a
// stand-alone button of an edit control or an item of a TEditButtonsVx. It
// owns its glyph, its images and its drop-down form parameters; the
// action, menu and image lists are not owned.
class TEditButtonVx : public TCollectionItem, public TNoRefCountInterface {
  VX_CLASS(TEditButtonVx, TCollectionItem)
 public:
  explicit TEditButtonVx(TCollection* Collection);
  explicit TEditButtonVx(TWinControl* EditControl);
  ~TEditButtonVx() override;
  void Assign(TPersistent* Source) override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;

  virtual TEditButtonControlVx* CreateEditButtonControl();
  // Runs OnClick, or else the action; Handled is left alone with neither.
  virtual void Click(TObject* Sender, bool& Handled);
  virtual void InitiateAction();

  TWinControl* EditControl() const { return FEditControl; }
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  bool DefaultAction() const { return FDefaultActionStored ? FDefaultAction : FParentDefinedDefaultAction; }
  void SetDefaultAction(bool Value);
  bool IsDefaultActionStored() const { return FDefaultActionStored; }
  TPopupMenu* DropdownMenu() const { return FDropdownMenu; }
  void SetDropdownMenu(TPopupMenu* Value);
  TDropDownFormCallParamsVx* DropDownFormParams() const { return FDropDownFormParams.get(); }
  // Raises the platform's assignment error: the parameters have no copy.
  void SetDropDownFormParams(TDropDownFormCallParamsVx* Value);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  TBitmap* Glyph() const { return FGlyph.get(); }
  void SetGlyph(TBitmap* Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  TEditButtonImagesVx* Images() const { return FImages.get(); }
  void SetImages(TEditButtonImagesVx* Value);
  Integer NumGlyphs() const { return FNumGlyphs; }
  // Clamped to 1..4.
  void SetNumGlyphs(Integer Value);
  TShortCut ShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut Value) { FShortCut = Value; }
  TEditButtonStyleVx Style() const { return FStyle; }
  void SetStyle(TEditButtonStyleVx Value);
  bool Visible() { return GetVisible(); }
  virtual bool GetVisible() { return FVisible; }
  virtual void SetVisible(bool Value);
  Integer Width() const { return FWidth; }
  void SetWidth(Integer Value);
  TEditButtonDrawBackTimeVx DrawBackTime();
  void SetDrawBackTime(TEditButtonDrawBackTimeVx Value);
  bool DrawBackTimeStored() { return IsDrawBackTimeStored(); }
  void SetDrawBackTimeStored(bool Value);

  // Every handler assigned is kept: std::function cannot be compared, and
  // comparing only the code address would keep events going to an old
  // object when the same method of another object is assigned.
  const TButtonClickEventVx& OnClick() const { return FOnClick; }
  void SetOnClick(const TButtonClickEventVx& Value) { FOnClick = Value; }
  const TButtonDownEventVx& OnDown() const { return FOnDown; }
  void SetOnDown(const TButtonDownEventVx& Value) { FOnDown = Value; }
  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }
  const TRefComponentNotifyEventVx& OnRefComponentChanged() const { return FOnRefComponentChanged; }
  void SetOnRefComponentChanged(const TRefComponentNotifyEventVx& Value) { FOnRefComponentChanged = Value; }

  // The default action the owning control wants when none is stored.
  bool FParentDefinedDefaultAction = false;

  // Stored rules of the properties an action can supply.
  bool IsEnabledStored();
  bool IsHintStored();
  bool IsShortCutStored();
  bool IsVisibleStored();

 protected:
  friend class TEditButtonImagesVx;
  friend class TEditButtonActionLinkVx;
  virtual TDropDownFormCallParamsVx* CreateDropDownFormParams();
  virtual TEditButtonDrawBackTimeVx DefaultDrawBackTime();
  virtual bool IsDrawBackTimeStored() { return FDrawBackTimeStored; }
  virtual TClass GetActionLinkClass();
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  void Changed();
  void RefComponentChanged(TComponent* Component);
  // A derived button whose CreateDropDownFormParams makes its own class
  // calls this from its constructor (the base constructor made the base
  // class's parameters).
  void RecreateDropDownFormParams();

 private:
  void Init();
  TEditButtonsVx* Buttons() const;
  TWinControl* FEditControl = nullptr;
  std::unique_ptr<TEditButtonActionLinkVx> FActionLink;
  bool FDefaultAction = false;
  bool FDefaultActionStored = false;
  TPopupMenu* FDropdownMenu = nullptr;
  std::unique_ptr<TDropDownFormCallParamsVx> FDropDownFormParams;
  bool FEnabled = true;
  std::unique_ptr<TBitmap> FGlyph;
  String FHint;
  std::unique_ptr<TEditButtonImagesVx> FImages;
  Integer FNumGlyphs = 1;
  TShortCut FShortCut = 0;
  TEditButtonStyleVx FStyle = ebsDropDownVx;
  bool FVisible = false;
  Integer FWidth = 0;
  TEditButtonDrawBackTimeVx FDrawBackTime = edbtAlwaysVx;
  bool FDrawBackTimeStored = false;
  TButtonClickEventVx FOnClick;
  TButtonDownEventVx FOnDown;
  TNotifyEvent FOnChanged;
  TRefComponentNotifyEventVx FOnRefComponentChanged;
};

// The drop-down button of an edit control: Alt+Down by default.
class TDropDownEditButtonVx : public TEditButtonVx {
  VX_CLASS(TDropDownEditButtonVx, TEditButtonVx)
 public:
  explicit TDropDownEditButtonVx(TCollection* Collection);
  explicit TDropDownEditButtonVx(TWinControl* EditControl);
};

// A button that is visible by default, with Alt+Down.
class TVisibleEditButtonVx : public TEditButtonVx {
  VX_CLASS(TVisibleEditButtonVx, TEditButtonVx)
 public:
  explicit TVisibleEditButtonVx(TCollection* Collection);
  explicit TVisibleEditButtonVx(TWinControl* EditControl);
};

// The edit buttons of a control or a bar; the owner is not owned.
class TEditButtonsVx : public TCollection {
  VX_CLASS(TEditButtonsVx, TCollection)
 public:
  TEditButtonsVx(TPersistent* Owner, TCollectionItemClass ItemClass);
  TPersistent* GetOwner() override { return FOwner; }
  TEditButtonVx* Add() { return static_cast<TEditButtonVx*>(TCollection::Add()); }
  TEditButtonVx* EditButton(Integer Index) const;
  void SetEditButton(Integer Index, TEditButtonVx* Value);
  virtual TEditButtonDrawBackTimeVx DefaultDrawBackTime();

  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }
  const TRefComponentNotifyEventVx& OnRefComponentChanged() const { return FOnRefComponentChanged; }
  void SetOnRefComponentChanged(const TRefComponentNotifyEventVx& Value) { FOnRefComponentChanged = Value; }

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TPersistent* FOwner;
  TNotifyEvent FOnChanged;
  TRefComponentNotifyEventVx FOnRefComponentChanged;
};

// Draws and operates one edit button on screen: the face of its style,
// the pressed half of an up-down button, and the repeated down events while
// it is held (after 400 ms, then every 100 ms).
class TEditButtonControlVx : public TSpeedButton {
  VX_CLASS(TEditButtonControlVx, TSpeedButton)
 public:
  explicit TEditButtonControlVx(TComponent* AOwner);
  ~TEditButtonControlVx() override;
  void Click() override;

  bool MouseInControl() const { return FMouseInControl; }
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  bool AdvancedPaint() const { return FAdvancedPaint; }
  void SetAdvancedPaint(bool Value) { FAdvancedPaint = Value; }
  bool AlwaysDown() const { return FAlwaysDown; }
  // Keeps the button drawn pressed while the owner's drop-down is open.
  void SetAlwaysDown(bool Value);
  TEditButtonStyleVx Style() const { return FStyle; }
  void SetStyle(TEditButtonStyleVx Value);
  TButtonImagesVx* ButtonImages() { return GetButtonImages(); }
  // External images win over the internal ones; not owned.
  void SetEditButtonImages(TEditButtonImagesVx* Value);
  TEditButtonDrawBackTimeVx DrawBackTime() const { return FDrawBackTime; }
  void SetDrawBackTime(TEditButtonDrawBackTimeVx Value);
  // 0 none, 1 the button or the top half of an up-down button, 2 the bottom.
  Integer ButtonNum() const { return FButtonNum; }
  void SetState(TButtonState NewState, bool IsActive, Integer ButtonNum);
  void SetWidthNoNotify(Integer AWidth) { SetWidth(AWidth); }
  const TButtonDownEventVx& OnDown() const { return FOnDown; }
  void SetOnDown(const TButtonDownEventVx& Value) { FOnDown = Value; }
  const TNotifyEvent& OnPaint() const { return FOnPaint; }
  void SetOnPaint(const TNotifyEvent& Value) { FOnPaint = Value; }
  // The repeat timer, made on first use.
  TTimer* GetTimer();

 protected:
  virtual TButtonImagesVx* GetButtonImages();
  virtual bool DrawActiveState();
  virtual TEditButtonStateVx GetState();
  virtual void DrawImages(const TRect& Rect);
  virtual void EditButtonDown(Integer AButtonNum, bool& AutoRepeat);
  void Paint() override;
  void DefaultPaint();
  void DrawButtonText(TCanvas* ACanvas, const String& Text, const TRect& Rect, TEditButtonStateVx State,
                      UINT Flags);
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  void UpdateDownButtonNum(Integer X, Integer Y);
  void ResetTimer(Cardinal Interval);
  void TimerEvent(TObject* Sender);
  bool FActive = false;
  bool FAdvancedPaint = true;
  bool FAlwaysDown = false;
  Integer FButtonNum = 0;
  std::unique_ptr<TButtonImagesVx> FButtonImages;
  TEditButtonImagesVx* FEditButtonImages = nullptr;
  TEditButtonDrawBackTimeVx FDrawBackTime = edbtAlwaysVx;
  bool FMouseInControl = false;
  bool FNoClickEvent = false;
  TEditButtonStyleVx FStyle = ebsDropDownVx;
  TTimer* FTimer = nullptr;
  TButtonDownEventVx FOnDown;
  TNotifyEvent FOnPaint;
};

// The published edit-button control, used as a drawn button by the
// drop-down forms, the calculator and the calendar picker.
class TSpeedButtonVx : public TEditButtonControlVx {
  VX_CLASS(TSpeedButtonVx, TEditButtonControlVx)
 public:
  explicit TSpeedButtonVx(TComponent* AOwner) : TEditButtonControlVx(AOwner) {}
};

// ---------------------------------------------------------------------------
// Tool-panel speed button

// A tool-panel speed button that draws its face itself, shows a per-state
// image (or a resource graphic) and repeats its click while it is held:
// after 400 ms, then every 100 ms, besides the click on release.
class TCustomSpeedButtonVx : public TSpeedButton {
  VX_CLASS(TCustomSpeedButtonVx, TSpeedButton)
 public:
  explicit TCustomSpeedButtonVx(TComponent* AOwner);
  ~TCustomSpeedButtonVx() override;

  bool AutoRepeat() const { return FAutoRepeat; }
  void SetAutoRepeat(bool Value) { FAutoRepeat = Value; }
  const TNotifyEvent& OnPaint() const { return FOnPaint; }
  void SetOnPaint(const TNotifyEvent& Value) { FOnPaint = Value; }
  TEditButtonImagesVx* ExternalEditButtonImages() const { return FExternalEditButtonImages; }
  void SetExternalEditButtonImages(TEditButtonImagesVx* Value) { FExternalEditButtonImages = Value; }
  TButtonImagesVx* ButtonImages() { return GetButtonImages(); }
  Double ForegroundScaleFactor() const { return FForegroundScaleFactor; }
  void SetForegroundScaleFactor(Double Value) { FForegroundScaleFactor = Value; }
  TResourceImageItemVx* ResourceImageItem() const { return FResourceImageItem; }
  void SetResourceImageItem(TResourceImageItemVx* Value) { FResourceImageItem = Value; }
  // The repeat timer; nil before the first auto-repeat press.
  TTimer* RepeatTimer() const { return FRepeatTimer.get(); }

 protected:
  virtual TButtonImagesVx* GetButtonImages();
  virtual TEditButtonStateVx GetState();
  virtual Integer GetButtonTheme() { return 4; }
  virtual void DefaultPaint();
  virtual void PaintBackground(TRect& PaintRect, TPoint& PressOffset);
  virtual void PaintForeground(const TRect& PaintRect, const TPoint& PressOffset);
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;

 private:
  void TimerExpired(TObject* Sender);
  bool FAutoRepeat = false;
  TNotifyEvent FOnPaint;
  TEditButtonImagesVx* FExternalEditButtonImages = nullptr;
  std::unique_ptr<TButtonImagesVx> FButtonImages;
  Double FForegroundScaleFactor = 1.0;
  TResourceImageItemVx* FResourceImageItem = nullptr;
  std::unique_ptr<TTimer> FRepeatTimer;
};

// ---------------------------------------------------------------------------
// Drop-down form call parameters

// The close callback of popups: the popup closes, its value accepted or not.
using TCloseWinCallbackProcVx = std::function<void(TWinControl* Control, bool Accept)>;

// An edit control that owns a popup closes its drop-down through this.
class IComboEditVx : public virtual IInterface {
  VX_INTERFACE(IComboEditVx, "{B64255B5-386A-4524-8BC7-7F49DDB410F4}")
 public:
  virtual void CloseUp(bool Accept) = 0;
};

enum TDropDownPassParamsVx { pspByFieldNamesVx, pspFieldValueVx, pspRecordValuesVx, pspCustomValuesVx };
VX_ENUM_NAMES(TDropDownPassParamsVx, pspByFieldNamesVx, pspFieldValueVx, pspRecordValuesVx, pspCustomValuesVx)

// What a run of a drop-down form needs besides its values: whether the form
// was made for the run and is freed when it closes.
class TDropDownFormSysParams : public TPersistent {
  VX_CLASS(TDropDownFormSysParams, TPersistent)
 public:
  TDropDownFormSysParams() = default;
  bool FreeFormOnClose = false;
};

// The system parameters of a run opened from an edit control's button
// (FEditButtonObj stands for the button where there is no TEditButtonVx).
class TEditControlDropDownFormSysParams : public TDropDownFormSysParams {
  VX_CLASS(TEditControlDropDownFormSysParams, TDropDownFormSysParams)
 public:
  TEditControlDropDownFormSysParams() = default;
  TControl* FEditControl = nullptr;
  TEditButtonVx* FEditButton = nullptr;
  TObject* FEditButtonObj = nullptr;
};

using TDropDownFormCallbackProcVx =
    std::function<void(TCustomForm* DropDownForm, bool Accept, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams)>;

// How edit controls, grid cells and filter drop-downs run any drop-down form.
class IDropDownFormVx : public virtual IInterface {
  VX_INTERFACE(IDropDownFormVx, "{A665F4AE-003C-465E-95E9-B1061E9EAEF4}")
 public:
  virtual bool Execute(TControl* RelativePosControl, TControl* DownStateControl, TDropDownAlign Align,
                       TDynVarsVx* DynParams) = 0;
  virtual bool GetReadOnly() = 0;
  virtual void ExecuteNomodal(const TRect& RelativePosRect, TControl* DownStateControl, TDropDownAlign Align,
                              TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams,
                              TDropDownFormCallbackProcVx CallbackProc) = 0;
  virtual void Close() = 0;
  virtual void SetReadOnly(bool Value) = 0;
};

// How edit controls open a popup calculator, hand the value in and read it back.
class IPopupCalculatorVx : public virtual IInterface {
  VX_INTERFACE(IPopupCalculatorVx, "{697F81AD-0E0F-4A4A-A016-A713620660DE}")
 public:
  virtual bool GetEnterCanClose() = 0;
  virtual bool GetFlat() = 0;
  virtual Variant GetValue() = 0;
  virtual bool WantFocus() = 0;
  virtual void SetFlat(bool Value) = 0;
  virtual void SetValue(const Variant& Value) = 0;
  virtual void SetTextHeight(const Variant& Value) = 0;
  virtual void Show(const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) = 0;
  virtual void Hide() = 0;
};

using TGetDropDownFormEventVx = std::function<void(TCustomForm*& DropDownForm, bool& FreeFormOnClose)>;
using TEditControlShowDropDownFormEventVx =
    std::function<void(TControl* EditControl, TEditButtonVx* Button, TCustomForm*& DropDownForm, TDynVarsVx* DynParams)>;
using TEditControlCloseDropDownFormEventVx = std::function<void(TControl* EditControl, TEditButtonVx* Button,
                                                                bool Accept, TCustomForm* DropDownForm,
                                                                TDynVarsVx* DynParams)>;
using TGetVarValueProcVx = std::function<void(Variant& VarValue)>;
using TSetVarValueProcVx = std::function<void(const Variant& VarValue)>;
using TCheckDataIsReadOnlyEventVx = std::function<void(bool& ReadOnly)>;

inline constexpr const char* SClassNotRegisteredVx = "Class '%s' is not registered";

inline constexpr const char* SNotDropDownFormClassVx = "Class '%s' is not a drop-down form class";

// The class-level shared instance of a drop-down form class (nil when the
// class keeps none). Each drop-down form class registers one entry; a class
// without one of its own answers through its nearest registered parent.
using TDropDownFormGlobalRefProcVx = TCustomForm* (*)();
void RegisterDropDownFormClassVx(TClass FormClass, TDropDownFormGlobalRefProcVx GetGlobalRef);
void UnregisterDropDownFormClassVx(TClass FormClass);
// False when neither FormClass nor any of its parents is registered.
bool FindDropDownFormClassVx(TClass FormClass, TDropDownFormGlobalRefProcVx& GetGlobalRef);

// How an edit button (or a grid cell) opens a drop-down form and takes its
// results back: the call context is filled by the owner before each call;
// values travel in a TDynVarsVx bag made and freed per run. Owns nothing.
class TDropDownFormCallParamsVx : public TPersistent {
  VX_CLASS(TDropDownFormCallParamsVx, TPersistent)
 public:
  TDropDownFormCallParamsVx() = default;

  TDropDownAlign Align() const { return FAlign; }
  void SetAlign(TDropDownAlign Value) { FAlign = Value; }
  const String& AssignBackFieldNames() const { return FAssignBackFieldNames; }
  void SetAssignBackFieldNames(const String& Value) { FAssignBackFieldNames = Value; }
  TCustomForm* DropDownForm() const { return FDropDownForm; }
  void SetDropDownForm(TCustomForm* Value);
  const String& DropDownFormClassName() const { return FDropDownFormClassName; }
  void SetDropDownFormClassName(const String& Value);
  Integer FormHeight() const { return FFormHeight; }
  void SetFormHeight(Integer Value) { FFormHeight = Value; }
  Integer FormWidth() const { return FFormWidth; }
  void SetFormWidth(Integer Value) { FFormWidth = Value; }
  const String& PassFieldNames() const { return FPassFieldNames; }
  void SetPassFieldNames(const String& Value) { FPassFieldNames = Value; }
  TDropDownPassParamsVx PassParams() const { return FPassParams; }
  void SetPassParams(TDropDownPassParamsVx Value) { FPassParams = Value; }
  bool SaveFormSize() const { return FSaveFormSize; }
  void SetSaveFormSize(bool Value) { FSaveFormSize = Value; }

  Integer OldFormWidth = -1;
  Integer OldFormHeight = -1;
  const TNotifyEvent& OnChanged() const { return FOnChanged; }
  void SetOnChanged(const TNotifyEvent& Value) { FOnChanged = Value; }
  const TCheckDataIsReadOnlyEventVx& OnCheckDataIsReadOnly() const { return FOnCheckDataIsReadOnly; }
  void SetOnCheckDataIsReadOnly(const TCheckDataIsReadOnlyEventVx& Value) { FOnCheckDataIsReadOnly = Value; }

  // The call context, filled by the owner before each call.
  TWinControl* FEditControl = nullptr;
  TEditButtonVx* FEditButton = nullptr;
  TEditButtonControlVx* FEditButtonControl = nullptr;
  TRect FEditControlScreenRect;
  TDataLink* FDataLink = nullptr;
  TField* FField = nullptr;
  TEditControlShowDropDownFormEventVx FOnOpenDropDownFormProc;
  TEditControlCloseDropDownFormEventVx FOnCloseDropDownFormProc;
  TGetDropDownFormEventVx FOnGetActualDropDownFormProc;
  TGetVarValueProcVx FOnGetVarValueProc;
  TSetVarValueProcVx FOnSetVarValueProc;

  virtual TWinControl* GetEditControl() { return FEditControl; }
  virtual TEditButtonVx* GetEditButton() { return FEditButton; }
  virtual TEditButtonControlVx* GetEditButtonControl() { return FEditButtonControl; }
  // Raises "Class '<name>' is not registered" for an unknown class name.
  virtual TCustomForm* GetActualDropDownForm(bool& FreeFormOnClose);
  virtual TEditControlShowDropDownFormEventVx GetOnOpenDropDownFormProc() { return FOnOpenDropDownFormProc; }
  virtual TEditControlCloseDropDownFormEventVx GetOnCloseDropDownFormProc() { return FOnCloseDropDownFormProc; }
  virtual TSetVarValueProcVx GetOnSetVarValueProc() { return FOnSetVarValueProc; }
  virtual TGetVarValueProcVx GetOnGetVarValueProc() { return FOnGetVarValueProc; }
  virtual TDataLink* GetDataLink() { return FDataLink; }
  virtual TField* GetField() { return FField; }
  virtual Variant GetControlValue();
  virtual bool GetControlReadOnly();
  virtual TRect GetEditControlScreenRect();
  virtual TDropDownFormSysParams* CreateSysParams();
  virtual void AfterCloseDropDownForm(bool, TCustomForm*, TDynVarsVx*, TDropDownFormSysParams*) {}
  virtual void BeforeOpenDropDownForm(TCustomForm* Form, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams);
  virtual void Changed();
  // Called once by the form when it closes; frees the bag and the system
  // parameters on every path and reports, never passes on, errors.
  virtual void DropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                        TDropDownFormSysParams* SysParams);
  virtual void FillPassParams(TDynVarsVx* DynParams);
  virtual void GetDataFromPassParams(TDynVarsVx* DynParams);
  virtual void InitDropDownForm(TCustomForm*& Form, TDynVarsVx* DynParams, TDropDownFormSysParams* SysParams);
  virtual void InitSysParams(TDropDownFormSysParams* SysParams);
  virtual void SetControlValue(const Variant& Value);
  // Opens the form without modality; Handled becomes true when it opened.
  virtual void CheckShowDropDownForm(bool& Handled);

 private:
  TDropDownAlign FAlign = daCenter;
  String FAssignBackFieldNames;
  TCustomForm* FDropDownForm = nullptr;
  String FDropDownFormClassName;
  Integer FFormHeight = -1;
  Integer FFormWidth = -1;
  String FPassFieldNames;
  TDropDownPassParamsVx FPassParams = pspFieldValueVx;
  bool FSaveFormSize = true;
  TNotifyEvent FOnChanged;
  TCheckDataIsReadOnlyEventVx FOnCheckDataIsReadOnly;
};

// Switches a drop-down form's KeepFormVisible; the drop-down form unit sets
// it, so that an error report during a close does not close the form.
using TKeepFormVisibleProcVx = void (*)(TCustomForm* Form, bool Value);
extern TKeepFormVisibleProcVx KeepFormVisibleProcVx;

// The message an owner's window gets when a drop-down opened from its
// button closed; before opening again on a press the owner looks for one
// naming itself and the same button (without removing it).
bool DropDownJustClosedVx(HWND Wnd, TObject* ButtonObj);

// ---------------------------------------------------------------------------
// Popup date-time pickers and the popup month calendar

// How date-time edits and grid cells show a popup date picker, read its
// value and hear when it closes (CloseCallback, once per show).
class IPopupDateTimePickerVx : public virtual IInterface {
  VX_INTERFACE(IPopupDateTimePickerVx, "{07821174-A309-4F9E-8F10-AA3F5818F167}")
 public:
  virtual TDateTime GetDateTime() = 0;
  virtual TCalendarDateTimeUnitsVx GetTimeUnits() = 0;
  // Whether the popup wants the caller's key presses.
  virtual bool WantKeyDown(Word Key, TShiftState Shift) = 0;
  // Whether the popup takes the focus when shown.
  virtual bool WantFocus() = 0;
  virtual void HidePicker() = 0;
  virtual void SetTimeUnits(TCalendarDateTimeUnitsVx Value) = 0;
  // The font to derive the popup's font from; the flag is the caller's.
  virtual void SetFontOptions(TFont* Font, bool Flag) = 0;
  virtual void ShowPicker(TDateTime DateTime, const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) = 0;
  virtual void UpdateSize() = 0;
};

// WM_NCCALCSIZE of a popup with a drawn border: the client rectangle
// shrinks by BorderWidth on every side (after the default handling).
void ShrinkPopupClientRect(TMessage& Message, Integer BorderWidth);
// Paints the two-pixel raised border of a popup window into its window DC
// (with a dark outer frame instead of the raised outer edge when asked);
// nothing without a window or with Ctl3D off.
void DrawPopupBorderVx(TWinControl* Control, bool DarkOuterFrame = false);

// The deferred close of the popup month calendar after a focus loss.
inline constexpr UINT CM_CLOSEUPVX = WM_USER + 101;

// The platform's month calendar as a top-level popup under a date edit: it
// never takes the activation and reports its end through its owner's
// IComboEditVx. The calendar holds dates only; the time of day of the last
// value set is kept beside it.
class TPopupMonthCalendarVx : public TMonthCalendar, public IPopupDateTimePickerVx {
  VX_CLASS(TPopupMonthCalendarVx, TMonthCalendar)
 public:
  explicit TPopupMonthCalendarVx(TComponent* AOwner);

  // The selected day with the kept time of day.
  TDateTime Date();
  // A date the calendar refuses raises ECommonCalendarError and keeps the
  // old value, its time of day included.
  void SetDate(TDateTime Value);
  Integer BorderWidth() const { return FBorderWidth; }
  // The calendar view current at the last mouse press.
  LRESULT MouseDownView() const { return FMouseDownView; }

  TDateTime GetDateTime() override { return Date(); }
  TCalendarDateTimeUnitsVx GetTimeUnits() override;
  bool WantKeyDown(Word, TShiftState) override { return true; }
  bool WantFocus() override { return false; }
  void HidePicker() override;
  void SetTimeUnits(TCalendarDateTimeUnitsVx) override {}
  void SetFontOptions(TFont* Font, bool Flag) override;
  void ShowPicker(TDateTime DateTime, const TPoint& Pos, TCloseWinCallbackProcVx CloseCallback) override;
  void UpdateSize() override {}
  void PostCloseUp();

 protected:
  virtual void DrawBorder();
  bool CanAutoSize(Integer& NewWidth, Integer& NewHeight) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  bool MsgSetDateTime(const SYSTEMTIME& Value) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  void Dispatch(TMessage& Message) override;
  void WMNCCalcSize(TMessage& Message) override;
  void WMNCPaint(TMessage& Message) override;
  void CMCtl3DChanged(TMessage& Message) override;

 private:
  void UpdateBorderWidth();
  void CloseUp(bool Accept);
  Integer FBorderWidth = 2;
  TDateTime FTime = 0;
  LRESULT FMouseDownView = MCMV_MONTH;
  // Enter or Escape that the special-key query of the same key press closed.
  Word FKeyClosedByQuery = 0;
};

}  // namespace vx

// ---------------------------------------------------------------------------
// The grids' direct access to an in-memory table

namespace vx {

// What an in-memory table offers the grids beside the framework's protocol:
// reading any view row without moving the cursor (instant reading, nested
// enter and leave), tree questions about the row being read, aggregates
// over a range of rows, extra filters, moving records, and row-precise view
// events for registered receivers (IMTEventReceiverVx). A grid asks its data
// set for it (Supports<IMemTableVx>) and reads any other data set the
// ordinary way. Row numbers are 0-based grid rows (with the extra row of a
// record being inserted); RecNo values are 1-based. The declared order of
// the operations is part of the contract.
class IMemTableVx : public virtual IInterface {
  VX_INTERFACE(IMemTableVx, "{A8C3C87A-E556-4BDB-B8A7-5B33497D1624}")
 public:
  virtual Integer FetchRecords(Integer Count) = 0;
  virtual Integer GetInstantReadCurRowNum() = 0;
  // Always False: the expanded state of a row is read while it is being read.
  virtual bool GetTreeNodeExpanded(Integer RowNum) = 0;
  virtual bool GetTreeNodeExpanded() = 0;
  virtual bool GetTreeNodeHasChields() = 0;
  virtual Integer GetTreeNodeLevel() = 0;
  virtual Integer GetPrevVisibleTreeNodeLevel() = 0;
  virtual Integer GetNextVisibleTreeNodeLevel() = 0;
  // The stored record of the row being read (a TMemoryRecordVx), or null.
  virtual TObject* GetRecObject() = 0;
  virtual Integer InstantReadIndexOfBookmark(const TBookmark& Bookmark) = 0;
  virtual Integer InstantReadRowCount() = 0;
  virtual Integer InstantReadViewRow() = 0;
  virtual bool IsInOperatorSupported() = 0;
  virtual bool MemTableIsTreeList() = 0;
  // The filter item made, to hand back to ResetExtraFilter and RevokeExtraFilter.
  virtual TObject* ApplyExtraFilter(const String& Filter, TFilterRecordEvent FilterProc) = 0;
  virtual bool ResetExtraFilter(TObject* FilterItem, const String& Filter, TFilterRecordEvent FilterProc) = 0;
  virtual bool RevokeExtraFilter(TObject* FilterItem) = 0;
  virtual bool ParentHasNextSibling(Integer Level) = 0;
  virtual bool ParentHasPriorSibling(Integer Level) = 0;
  virtual bool SetToRec(TObject* Rec) = 0;
  // The row the grid should move to because the change hid the current record, or -1.
  virtual Integer IMemTableSetTreeNodeExpanded(Integer RowNum, bool Value) = 0;
  // A counted list the caller releases.
  virtual TInterfacePtr<IMemTableDataFieldValueListVx> GetFieldValueList(const String& FieldName) = 0;
  virtual bool MoveRecords(TBMListVx* BookmarkList, Integer ToRecNo, Integer TreeLevel, bool CheckOnly) = 0;
  virtual String GetLikeWildcardForOneCharacter() = 0;
  virtual String GetLikeWildcardForSeveralCharacters() = 0;
  virtual bool BookmarkInVisibleView(const TBookmark& Bookmark) = 0;
  // Empty bookmarks stand for the first and the last row.
  virtual void GetAggregatedValuesForRange(const TBookmark& FromBM, const TBookmark& ToBM, const String& FieldName,
                                           TAggrResultArr& ResultArr, TAggrFunctionsVx AggrFuncs) = 0;
  virtual void MTDisableControls() = 0;
  virtual void MTEnableControls(bool ForceUpdateState) = 0;
  virtual void InstantReadEnter(Integer RowNum) = 0;
  virtual void InstantReadLeave() = 0;
  virtual void RegisterEventReceiver(TPersistent* AReceiver) = 0;
  virtual void UnregisterEventReceiver(TPersistent* AReceiver) = 0;
  virtual void FilterAbort() = 0;

 protected:
  ~IMemTableVx() = default;
};

}  // namespace vx
