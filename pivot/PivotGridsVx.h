#pragma once
// PivotGridsVx: the pivot grid. The engine below the control (pivot fields
// and value definitions, the data source with its working tables, the
// aggregation tables, aggregate calculators and the axis grouping trees)
// and the unit's shared routines.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/DBUtilsVx.h"
#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "memtable/MemTableVx.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Interfaces.h"
#include "platform/rtl/Persistent.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "toolctrls/ToolCtrlsVx.h"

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

class TPivotDataSourceVx;
class TPivotFieldVx;
class TPivotFieldsVx;
class TPivotKeyValueStatesVx;
class TPivotMemTableDataVx;

// The record list of a pivot working table. Its sort reports progress to
// the record store while it runs, so that a build over a large table stays
// cancellable: a callback that raises (the silent abort) stops the sort and
// leaves the list in its old order.
class TPivotRecordsListVx : public TRecordsListVx {
  VX_CLASS(TPivotRecordsListVx, TRecordsListVx)
 public:
  // AOwner is the record store, as for every records list.
  explicit TPivotRecordsListVx(TComponent* AOwner);

  // One step of the sort. Only every ProgressStepInterval-th step reaches
  // the store, so a consumer that reads the clock does so rarely.
  void CallBackProgress() {
    if (++FProgressSteps >= ProgressStepInterval) ReportProgress();
  }
  static constexpr Integer ProgressStepInterval = 4096;

  // Sorts L..R: a quick sort on the middle of three that goes on in the
  // larger part and recurses into the smaller one, falling back to a heap
  // sort when the ranges stop shrinking, so the worst case is O(n log n).
  void QuickSort(Integer L, Integer R, const TCompareRecords& Compare, TObject* ParamSort) override;

  // The same sort over one number per record, for orders whose keys fit
  // in 64 bits: Keys holds one per current position, with the position in
  // its lowest PositionBits(Count()) bits, so no two are equal. Keys of
  // another length raise EListError and change nothing.
  void SortByKeysWithProgress(const std::vector<UInt64>& Keys);
  static Integer PositionBits(Integer ACount);
  static UInt64 PositionMask(Integer ACount);

 private:
  // Tells the store and starts counting again.
  void ReportProgress();
  // Position L + i takes the record that stood at L + Order[i].
  void PlaceRecords(Integer L, const std::vector<Integer>& Order);
  Integer FProgressSteps = 0;
};

// The record store of a pivot working table: its records list is a
// TPivotRecordsListVx, whose progress it hands on as OnCallBackProgress
// with the store as Sender.
class TPivotMemTableDataVx : public TMemTableDataVx {
  VX_CLASS(TPivotMemTableDataVx, TMemTableDataVx)
 public:
  explicit TPivotMemTableDataVx(TComponent* AOwner);
  ~TPivotMemTableDataVx() override;

  std::unique_ptr<TRecordsListVx> CreateRecordsList() override;
  TRecordsListVx* GetRecordsList() const override;
  void CallBackProgress();
  const TNotifyEvent& OnCallBackProgress() const { return FCallBackProgress; }
  void SetOnCallBackProgress(TNotifyEvent Value) { FCallBackProgress = std::move(Value); }

 private:
  TNotifyEvent FCallBackProgress;
  // The base store makes its list before this class exists; this one is
  // the list the store really uses.
  std::unique_ptr<TRecordsListVx> FPivotRecordsList;
};

// The in-memory table of every working table of the pivot engine. Its
// SortByFields sorts the stored records through TPivotRecordsListVx,
// comparing their stored values directly, and reports progress through
// OnCallBackProgress with the table as Sender.
class TPivotMemTableVx : public TMemTableVx {
  VX_CLASS(TPivotMemTableVx, TMemTableVx)
 public:
  explicit TPivotMemTableVx(TComponent* AOwner);

  const TNotifyEvent& OnCallBackProgress() const { return FOnCallBackProgress; }
  void SetOnCallBackProgress(TNotifyEvent Value) { FOnCallBackProgress = std::move(Value); }
  // The store's progress: calls OnCallBackProgress when assigned.
  void MTCallBackProgress(TObject* Sender);
  TPivotMemTableDataVx* PivotMemTableData() const;

 protected:
  std::unique_ptr<TMemTableDataVx> CreateMemTableData() override;
  void DoOrderBy(const String& OrderByStr) override;

 private:
  TNotifyEvent FOnCallBackProgress;
};

// Whether TPivotProgressBarVx paints itself flat (initially true).
extern bool FlatPivotProgressIndicator;

// The flat, double-buffered progress bar of the progress panel.
class TPivotProgressBarVx : public TProgressBar {
  VX_CLASS(TPivotProgressBarVx, TProgressBar)
 public:
  explicit TPivotProgressBarVx(TComponent* AOwner);
  ~TPivotProgressBarVx() override;

 protected:
  void Paint() override;

 private:
  std::unique_ptr<TBitmap> FBufferBitmap;
};

// The panel a pivot grid shows over itself while a build runs: the bar,
// a note, the elapsed time and how to cancel. The grid fills in the
// elapsed time and the bar's position.
class TPivotProgressIndicatorPanelVx : public TCustomPanel {
  VX_CLASS(TPivotProgressIndicatorPanelVx, TCustomPanel)
 public:
  explicit TPivotProgressIndicatorPanelVx(TComponent* AOwner);

  TPivotProgressBarVx* ProgressBar() const { return FProgressBar; }
  TLabel* LabelNote() const { return FLabelNote; }
  TLabel* LabelEsc() const { return FLabelEsc; }
  TLabel* LabelTimePassed() const { return FLabelTimePassed; }
  // Whether the panel is laid out for right-to-left reading.
  bool ControlFlipChildren() const { return FControlFlipChildren; }

 protected:
  // Mirrors the panel and its two lower labels when the reading order
  // turns, and puts them back when it turns again.
  void CMBiDiModeChanged(TMessage& Message) override;

 private:
  bool FControlFlipChildren = false;
  TLabel* FLabelEsc = nullptr;
  TLabel* FLabelNote = nullptr;
  TLabel* FLabelTimePassed = nullptr;
  TPivotProgressBarVx* FProgressBar = nullptr;
};

// (end of pivot in-memory table and progress indication)

// ===========================================================================
// Pivot fields and value definitions
// ===========================================================================
// (block of h55p1)

// The levels to which a date-time value of a pivot field may be cut.
enum TFieldDateTimeSliceLevelVx {
  dtslNonVx,
  dtslYearVx,
  dtslQuarterVx,
  dtslMonthVx,
  dtslWeekVx,
  dtslDayVx,
  dtslHourVx,
  dtslMinVx,
  dtslSecVx,
  dtslMSecVx
};
VX_ENUM_NAMES(TFieldDateTimeSliceLevelVx, dtslNonVx, dtslYearVx, dtslQuarterVx, dtslMonthVx, dtslWeekVx, dtslDayVx,
              dtslHourVx, dtslMinVx, dtslSecVx, dtslMSecVx)
// Bit n is level n (so {Year, Month, Day} is 42).
using TDateTimeSliceLevelsVx = TSet<TFieldDateTimeSliceLevelVx, 16>;
VX_SET_NAME(TDateTimeSliceLevelsVx)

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
VX_ENUM_NAMES(TPivotValueTypeVx, svtSumVx, svtCountVx, svtAvgVx, svtMaxVx, svtMinVx, svtCountDistinctVx,
              svtProductVx, svtStDevVx, svtStDevpVx, svtVarVx, svtVarpVx, svtCustomVx)
using TPivotValueTypesVx = TSet<TPivotValueTypeVx, 16>;
VX_SET_NAME(TPivotValueTypesVx)

// Lets the application supply a field's value while the source table is
// filled; Processed true keeps Value.
using TPivotFieldFetchValueEventVx =
    std::function<void(TPivotDataSourceVx* DataSource, TPivotFieldVx* PivotField, Variant& Value, bool& Processed)>;

// The name of a slice level as it appears in field names ("Year" for
// OrderDate.Year) and its display format ("YYYY/MM"); empty texts outside
// the levels.
String PivotSliceLevelName(TFieldDateTimeSliceLevelVx Level);
String PivotSliceLevelDisplayFormat(TFieldDateTimeSliceLevelVx Level);

// Value cut to Level: every part finer than the level reset (Quarter gives
// the first day of its quarter, Week the Monday of its ISO week, both at
// midnight). Null, Empty and every value at dtslNonVx stay as they are; a
// value that is no date-time raises the Variant conversion error.
Variant SliceDateTimeValueVx(const Variant& Value, TFieldDateTimeSliceLevelVx Level);

// The data type of a pivot field that has no source field.
class TPivotFieldDataTypeDefVx : public TPersistent {
  VX_CLASS(TPivotFieldDataTypeDefVx, TPersistent)
 public:
  TPivotFieldDataTypeDefVx() = default;

  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }
  Integer Precision() const { return FPrecision; }
  void SetPrecision(Integer Value) { FPrecision = Value; }
  Integer Size() const { return FSize; }
  void SetSize(Integer Value) { FSize = Value; }

  // From another definition: its three properties.
  void Assign(TPersistent* Source) override;

 private:
  Integer FPrecision = 0;
  TFieldType FDataType = ftUnknown;
  Integer FSize = 0;
};

// One field of a pivot data source: a column of the data set (or one the
// application fills), maybe cut to a date slice, with its caption, format,
// axis sort order, default summary function, value filter and the states
// of its distinct key values.
class TPivotFieldVx : public TCollectionItem {
  VX_CLASS(TPivotFieldVx, TCollectionItem)
 public:
  explicit TPivotFieldVx(TCollection* Collection);
  ~TPivotFieldVx() override;

  // From another pivot field: its published properties.
  void Assign(TPersistent* Source) override;

  // Published
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  // Empty means that FieldName is the caption.
  const String& DisplayNameValue() const { return FDisplayName; }
  void SetDisplayName(const String& Value) override;
  bool IsDisplayNameStored() const { return FDisplayName != FFieldName; }
  Integer DisplayWidth() const { return FDisplayWidth; }
  void SetDisplayWidth(Integer Value) { FDisplayWidth = Value; }
  const String& FieldName() const { return FFieldName; }
  void SetFieldName(const String& Value);
  TFieldDateTimeSliceLevelVx SliceLevel() const { return FSliceLevel; }
  void SetSliceLevel(TFieldDateTimeSliceLevelVx Value) { FSliceLevel = Value; }
  const String& SourceFieldName() const { return FSourceFieldName; }
  void SetSourceFieldName(const String& Value) { FSourceFieldName = Value; }
  // The stored function when SumFunctionStored, else DefaultSumFunction.
  TPivotValueTypeVx SumFunction() const;
  // Marks the function stored, also when Value is the default.
  void SetSumFunction(TPivotValueTypeVx Value);
  bool SumFunctionStored() const { return FSumFunctionStored; }
  void SetSumFunctionStored(bool Value);
  TPivotFieldDataTypeDefVx* TypeDef() const { return FTypeDef.get(); }
  void SetTypeDef(TPivotFieldDataTypeDefVx* Value);
  const TPivotFieldFetchValueEventVx& OnFetchValue() const { return FOnFetchValue; }
  void SetOnFetchValue(TPivotFieldFetchValueEventVx Value) { FOnFetchValue = std::move(Value); }

  // Public
  TSTFilterExpressionVx Expression() const { return FExpression; }
  void SetExpression(const TSTFilterExpressionVx& Value) { FExpression = Value; }
  const String& ExpressionStr() const { return FExpressionStr; }
  TPivotFieldsVx* PivotFields() const;
  // The data source that owns the collection; null outside one.
  TPivotDataSourceVx* PivotDataSource() const;
  TSortOrderVx SortOrder() const { return FSortOrder; }
  void SetSortOrder(TSortOrderVx Value) { FSortOrder = Value; }
  void SetNextSortOrder();
  TPivotKeyValueStatesVx* KeyValueStates() const { return FKeyValueStates.get(); }
  std::vector<bool>& ListValuesCheckingState() { return FListValuesCheckingState; }
  Integer PopupListboxDownIndex() const { return FPopupListboxDownIndex; }
  void SetPopupListboxDownIndex(Integer Value) { FPopupListboxDownIndex = Value; }

  // The value that goes into the source table for the current record of
  // SourceDataSet: the field's value (read from the stored record of an
  // in-memory table), cut to SliceLevel. Null without a field.
  Variant GetValueForSource(TDataSet* SourceDataSet, TField* Field);
  // Null for an empty text, else the text cast to the field's data type:
  // by the current locale, or locale-independently (SysStrToVar).
  Variant StringToDataValue(const String& StringValue);
  Variant SysStringToDataValue(const String& StringValue);
  // TypeDef's type when set, else that of the data set's field named
  // SourceFieldName; raises EPivotFieldVx "GetDataFieldType is not Defined"
  // when neither is there.
  TFieldType GetDataFieldType();
  TPivotValueTypeVx ProposedSumFunction() const { return SumFunction(); }
  // Sum for a numeric or Boolean field, else Count.
  virtual TPivotValueTypeVx DefaultSumFunction() const;
  // Value as a caption: formatted with DisplayFormat as a date-time when
  // there is one; a week label shows the ISO week-year and week ("WW").
  String ValueAsDispayText(const Variant& Value);
  // Rebuilds KeyValueStates from the data source's source table.
  void UpdateKeyValueStates();

  // The value filter and the filter drop-down list of the field.
  // The distinct texts of the base table's column, ordered by text.
  void FillFilterValues(TStrings* Items);
  // Builds the filter text from the checked data entries, parses it and
  // carries the checks to the key value states.
  void UpdateFilterFromValuesCheckingState(TStrings* Items, const std::vector<bool>& CheckStates);
  // Each entry's check to the key value state whose value as text is the
  // entry's text; nothing checked shows every value.
  void UpdateKeyValueStatesFromFilterCheckedState(TStrings* Items, const std::vector<bool>& CheckStates);
  // When values are hidden: each entry's check from the visibility of the
  // state whose value as text is the entry's text.
  void UpdateValuesCheckingStateFromFilter(TStrings* Items, std::vector<bool>& CheckStates);
  // The filter of the visible key values for the base table, empty when
  // none is hidden.
  String GetFilterExpressionAsStr();
  void ParseExpression(const String& Text);
  void ClearExpression();

 protected:
  String GetDisplayName() const override;
  virtual void InternalSetExpressionStr(const String& Text);
  virtual void DisplayDefinitionChanged();

 private:
  // The filter operand kind of the base table's column of this field.
  TSTOperandTypeVx FilterOperandType();

  String FDisplayFormat;
  String FDisplayName;
  TSTFilterExpressionVx FExpression;
  String FExpressionStr;
  String FFieldName;
  TPivotFieldFetchValueEventVx FOnFetchValue;
  TFieldDateTimeSliceLevelVx FSliceLevel = dtslNonVx;
  TSortOrderVx FSortOrder = soAscVx;
  String FSourceFieldName;
  TPivotValueTypeVx FSumFunction = svtCountVx;
  bool FSumFunctionStored = false;
  std::unique_ptr<TPivotFieldDataTypeDefVx> FTypeDef;
  Integer FDisplayWidth = 0;
  std::unique_ptr<TPivotKeyValueStatesVx> FKeyValueStates;
  std::vector<bool> FListValuesCheckingState;
  Integer FPopupListboxDownIndex = -1;
};

// Raised by pivot fields for a data type they cannot find.
VX_DECLARE_EXCEPTION(EPivotFieldVx, Exception)

// The pivot fields of a data source, which owns the collection.
class TPivotFieldsVx : public TCollection {
  VX_CLASS(TPivotFieldsVx, TCollection)
 public:
  explicit TPivotFieldsVx(TPivotDataSourceVx* APDSource);

  TPivotFieldVx* Add();
  TPivotFieldVx* Items(Integer Index) const;
  void SetItems(Integer Index, TPivotFieldVx* Value);
  TPivotDataSourceVx* PDSource() const { return FPDSource; }
  TPersistent* GetOwner() override;

  // The first field whose FieldName is PivotFieldName ignoring case; null
  // when none.
  TPivotFieldVx* FindFieldByName(const String& PivotFieldName) const;
  Integer IndexOf(const TPivotFieldVx* APivotField) const;
  // One field per data set field, and for each date or date-time field one
  // per level of the data source's DefaultDateTimeSliceLevels.
  void AddAllPivotFields(bool DeleteExistend);
  void RebuildPivotFields() { AddAllPivotFields(true); }
  // A field's caption or format changed: tells the data source.
  void DisplayDefinitionChanged();

 protected:
  void Update(TCollectionItem* Item) override;

 private:
  TPivotDataSourceVx* FPDSource = nullptr;
};

// One measure of the pivot: a pivot field with a summary function and the
// float format of its cells. Built in code; nothing is stored in a form.
class TPivotFieldValueInfoVx : public TCollectionItem {
  VX_CLASS(TPivotFieldValueInfoVx, TCollectionItem)
 public:
  explicit TPivotFieldValueInfoVx(TCollection* Collection);

  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  TPivotFieldVx* PivotField() const { return FPivotField; }
  void SetPivotField(TPivotFieldVx* Value);
  const String& PivotFieldName() const { return FPivotFieldName; }
  void SetPivotFieldName(const String& Value);
  TPivotValueTypeVx SumFunction() const { return FSumFunction; }
  void SetSumFunction(TPivotValueTypeVx Value);

  // From another value definition: its pivot field, format and function.
  void Assign(TPersistent* Source) override;
  // Resolves PivotFieldName among the data source's pivot fields (null
  // when it does not resolve) without a change report.
  TPivotFieldVx* UpdatePivotFieldFromPivotFieldName();
  // "Amount (Sum)" with a resolved field, else the field name.
  String DisplayDescription() const;

 private:
  String FDisplayFormat;
  TPivotFieldVx* FPivotField = nullptr;
  String FPivotFieldName;
  TPivotValueTypeVx FSumFunction = svtSumVx;
};

using TCollectionChangeEventVx =
    std::function<void(TCollection* Sender, TCollectionItem* Item, TCollectionNotification Action)>;

// The value definitions of a data source.
class TValueFieldsCollectionVx : public TCollection {
  VX_CLASS(TValueFieldsCollectionVx, TCollection)
 public:
  TValueFieldsCollectionVx();
  ~TValueFieldsCollectionVx() override;

  TPivotFieldValueInfoVx* Add();
  TPivotFieldValueInfoVx* Items(Integer Index) const;
  void SetItems(Integer Index, TPivotFieldValueInfoVx* Value);
  TPivotDataSourceVx* PivotDataSource() const { return FPivotDataSource; }
  void SetPivotDataSource(TPivotDataSourceVx* Value) { FPivotDataSource = Value; }
  const TCollectionChangeEventVx& OnChangeNotification() const { return FOnChangeNotification; }
  void SetOnChangeNotification(TCollectionChangeEventVx Value) { FOnChangeNotification = std::move(Value); }

  void UpdatePivotFieldsFromPivotFieldNames();
  // The first definition whose PivotFieldName is Name (case-sensitive); -1 when none.
  Integer IndexByPivotFieldName(const String& Name) const;
  Integer IndexOf(const TPivotFieldValueInfoVx* Item) const;
  void Move(Integer CurIndex, Integer NewIndex);
  // A definition of APivotField with its proposed function and format, at Position.
  TPivotFieldValueInfoVx* AddForPivotField(TPivotFieldVx* APivotField, Integer Position);
  // The data lines of a cell: the count, except that a second definition
  // that counts shares the first one's line.
  Integer DataLines() const;

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void Update(TCollectionItem* Item) override;

 private:
  TCollectionChangeEventVx FOnChangeNotification;
  TPivotDataSourceVx* FPivotDataSource = nullptr;
};

// (end of pivot fields and value definitions)

// ===========================================================================
// Key value states of pivot fields
// ===========================================================================
// (block of h55p1)

// The expanded and visible flags of one distinct key value of a pivot field.
class TPivotKeyValueStateVx : public TCollectionItem {
  VX_CLASS(TPivotKeyValueStateVx, TCollectionItem)
 public:
  // In a collection: expanded, visible, the key Empty.
  explicit TPivotKeyValueStateVx(TCollection* Collection);
  // Outside any collection (a saved copy): expanded, visible, the key copied.
  explicit TPivotKeyValueStateVx(const Variant& AKeyValue);

  TPivotKeyValueStatesVx* List() const;
  const Variant& KeyValue() const { return FKeyValue; }
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value) { FExpanded = Value; }
  bool Visible() const { return FVisible; }
  // Keeps the list's HaveHiddenKeys up to date.
  void SetVisible(bool Value);

 private:
  friend class TPivotKeyValueStatesVx;
  bool FExpanded = true;
  bool FVisible = true;
  Variant FKeyValue;
};

// The distinct values of a pivot field in the source table, sorted (Null
// first), one state per value. Expanded and visible flags live here per
// value, so they survive reloads and rebuilds.
class TPivotKeyValueStatesVx : public TCollection {
  VX_CLASS(TPivotKeyValueStatesVx, TCollection)
 public:
  explicit TPivotKeyValueStatesVx(TPivotFieldVx* APivotField);

  TPivotFieldVx* PivotField() const { return FPivotField; }
  TPivotKeyValueStateVx* Add();
  // Appends a state for KeyValue; the caller keeps the order.
  TPivotKeyValueStateVx* Add(const Variant& KeyValue);
  TPivotKeyValueStateVx* Items(Integer Index) const;
  // The position of the state of KeyValue, -1 when there is none; a value
  // that cannot be ordered against the keys raises.
  Integer BinarySearch(const Variant& KeyValue) const;
  TPivotKeyValueStateVx* ItemByKeyValue(const Variant& KeyValue) const;

  // The distinct values of the pivot field's column in every stored record
  // of ATable, merged into the states: a kept value keeps its flags, a new
  // one is expanded and visible, a gone one is dropped.
  void UpdateData(TCustomMemTableVx* ATable);
  // Copies the flags of the values AList (sorted by value) shares with the
  // states, then brings HaveHiddenKeys up to date.
  void UpdateStateFromSortedList(const std::vector<TPivotKeyValueStateVx*>& AList);

  bool HaveHiddenKeys() const { return FHaveHiddenKeys; }
  // Outside an update bracket: whether some state is not visible.
  void UpdateHaveHiddenKeysProp();
  // The states are always sorted.
  void SortData() {}

 private:
  TPivotFieldVx* FPivotField = nullptr;
  bool FHaveHiddenKeys = false;
};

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
  void AggrDouble(Double AValue) override;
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

class TDataSet;
class TField;
class TStrings;
class TStringList;
class TInterfaceList;
class TMemTableVx;
class TMemoryRecordVx;
class TMTDataFieldVx;
class TPivotFieldVx;
class TPivotFieldsVx;
class TPivotFieldValueInfoVx;
class TValueFieldsCollectionVx;
class TPivotDataSourceVx;

// Raised when a pivot's definitions cannot be built (an entry naming no
// pivot field, a summary function without a calculator).
VX_DECLARE_EXCEPTION(EPivotDataSourceVx, Exception)

// What a pivot data source tells its consumers (pivot grids, tool boxes).
// Consumers register with RegisterChanges and unregister before they go.
class IPivotDataSourceNotificationVx : public virtual IInterface {
  VX_INTERFACE(IPivotDataSourceNotificationVx, "{79ED2D2A-D1EC-4095-80CC-12F6D4D31BC7}")
 public:
  // During a build, at most every 300 ms and always at 100 %; true asks to cancel.
  virtual bool PivotDataChangeProgress(TObject* Sender, Cardinal ElapsedTicks, Integer Percent) = 0;
  // The pivot field set or a field's display definition changed.
  virtual void PivotFieldsChanged(TObject* Sender) = 0;
  // The row, column or value choice changed.
  virtual void PivotStructureChanged(TObject* Sender) = 0;
  // New aggregate tables are ready (or there is nothing to build).
  virtual void PivotDataChanged(TObject* Sender) = 0;
  virtual void PivotDataStartChanging(TObject* Sender) = 0;
  // A build was cancelled (or failed) and its tables emptied.
  virtual void PivotDataChangingCanceled(TObject* Sender) = 0;
  // A build ended: normally, cancelled or failed.
  virtual void PivotDataFinishChanging(TObject* Sender) = 0;

 protected:
  ~IPivotDataSourceNotificationVx() = default;
};

// The duration of one step of a load or build, in milliseconds.
using TLogTimeMetricEventVx = std::function<void(TObject* Sender, const String& MetricName, Cardinal Duration)>;

// The stored names of the summary functions, by TPivotValueTypeVx; they
// name the base table's measures (field name, "-", this name).
extern const char* const PivotAggrValueTypes[12];

// The placeholders of an empty row, column and value choice.
inline constexpr const char* PivotRowPlaceholderNameVx = "%Value-R";
inline constexpr const char* PivotColumnPlaceholderNameVx = "%Value-C";
inline constexpr const char* PivotCountPlaceholderNameVx = "Count(*)";
// The fields the working tables add to the keys and measures.
inline constexpr const char* PivotRecTypeFieldNameVx = "%RecType";
inline constexpr const char* PivotWidthFieldNameVx = "%Width";
inline constexpr const char* PivotAggrLevelFieldNameVx = "ForGridAggrLevel";

// The engine behind a pivot grid: it holds the pivot fields and the row,
// column and value choices, copies a data set into its source table, and
// builds from it the working tables that the grid reads (base table, key
// tables, result tables). Owns its fields, choices and tables; DataSet is
// a reference, cleared when the data set goes. Consumers are told of every
// change and build through IPivotDataSourceNotificationVx; a consumer may
// cancel a build from its progress call. Runs on the UI thread.
class TPivotDataSourceVx : public TComponent {
  VX_CLASS(TPivotDataSourceVx, TComponent)
 public:
  explicit TPivotDataSourceVx(TComponent* AOwner);
  ~TPivotDataSourceVx() override;

  // Published
  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  TPivotFieldsVx* PivotFields() const { return FPivotFields.get(); }
  void SetPivotFields(TPivotFieldsVx* Value);
  TDateTimeSliceLevelsVx DefaultDateTimeSliceLevels() const { return FDefaultDateTimeSliceLevels; }
  void SetDefaultDateTimeSliceLevels(TDateTimeSliceLevelsVx Value) { FDefaultDateTimeSliceLevels = Value; }
  // Pivot field names; each entry's object is its resolved TPivotFieldVx.
  TStringList* ColumnFields() const { return FColumnFields.get(); }
  void SetColumnFields(TStrings* Value);
  TStringList* RowFields() const { return FRowFields.get(); }
  void SetRowFields(TStrings* Value);
  TValueFieldsCollectionVx* ValueFieldDefs() const { return FValueFieldsInfo.get(); }
  void SetValueFieldDefs(TValueFieldsCollectionVx* Value);
  const TLogTimeMetricEventVx& OnLogTimeMetric() const { return FOnLogTimeMetric; }
  void SetOnLogTimeMetric(TLogTimeMetricEventVx Value) { FOnLogTimeMetric = std::move(Value); }

  // One field per pivot field, one record per data set record.
  TMemTableVx* SourceTable() const { return FSourceTable.get(); }

  // The working tables of the last build, read by the grid and tool box.
  // The base table holds row keys, column keys and raw measures, filtered;
  // the full base table shows the same records unfiltered (opened when
  // first asked for after a build).
  TMemTableVx* BaseTable() const { return FBaseTable.get(); }
  TMemTableVx* FullBaseTable() const;
  TMemTableVx* ColsTable() const { return FColsTable.get(); }
  TMemTableVx* RowsTable() const { return FRowsTable.get(); }
  TMemTableVx* BaseColsTable() const { return FBaseColsTable.get(); }
  TMemTableVx* OldBaseColsTable() const { return FOldBaseColsTable.get(); }
  TMemTableVx* ResultAggrTable() const { return FResultAggrTable.get(); }
  TMemTableVx* TransResultAggrTable() const { return FTransResultAggrTable.get(); }
  // The choices the last build used, with the placeholders of empty ones.
  TStringList* ActualColFlds() const { return FActualColFlds.get(); }
  TStringList* ActualRowFlds() const { return FActualRowFlds.get(); }
  TValueFieldsCollectionVx* ActualValueFields() const { return FActualValueFields.get(); }
  // The last reported progress percentage.
  Integer Percent() const { return FPercent; }

  // Consumers, in registration order; registering twice keeps one entry.
  void RegisterChanges(IPivotDataSourceNotificationVx* Value);
  void UnRegisterChanges(IPivotDataSourceNotificationVx* Value);
  Integer NotificationConsumerCount() const;

  virtual void ClearSourceData();
  virtual void PivotDataChanged();
  virtual void PivotDataStartChanging();
  virtual void PivotDataFinishChanging();
  virtual void PivotDataChangingCanceled();
  virtual void PivotDataSourceChanged();
  virtual void PivotFieldsChanged();
  virtual void PivotFieldsDisplayChanged();
  // Rebuilds the tables after a field's filter changed; a cancel keeps
  // what the consumers show.
  virtual void SetDataFilter();

  // The change handler of the row, column and value choices.
  void PivotStructureChanged(TObject* Sender);
  void PivotDataStructBeginUpdate();
  void PivotDataStructEndUpdate();

  // Asks the consumers whether to cancel (at most every 300 ms, and always
  // at 100 %); a cancel raises the silent abort.
  bool PivotDataChangeProgress(Cardinal ElapsedTicks, Integer APercent);
  // The base table's progress event, fired from inside its sorts.
  void CallBackProgress(TObject* Sender);

  bool DataIsEmpty() const;

  // Copies the data set into the source table and refreshes the fields'
  // key value states.
  void CreateAndFillSourceTable();
  // Builds every working table from the source table.
  void BuildPivotData();
  void LoadAndBuildPivotData();
  // As BuildPivotData; without any choice it only tells the consumers.
  void BuildGridData();

  void LogTimeMetric(const String& MetricName, Cardinal Duration);
  void UpdateKeyValueStates();
  // Resolves the row, column and value entries to pivot fields.
  void UpdateColRowValueFields();
  // Clears the filter of every field on neither axis.
  void UpdatePivotFieldFilters();

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  void CreateSourceTableStruct();
  void FillSourceTable();
  void CreateAndFillBaseTable();
  void CreateBaseTableStruct();
  void FillBasePivotData();
  void SetBaseTableFilter();
  void BuildGridDataForBaseTable();

 private:
  // Raises, before anything changes, for an entry or value definition
  // whose pivot field does not resolve and for a Custom definition.
  void CheckBuildDefinitions();
  // The checks and the clock of every build.
  void StartBuild();
  // The common frame of BuildPivotData, BuildGridData and SetDataFilter.
  void RunBuild(const char* MetricName, bool EmptyOnCancel, const std::function<void()>& Body);
  // Cancel or failure of a build: the consumers are told, the tables emptied.
  void CancelBuildTables();
  void SetBuildTablesControls(bool Enable);
  // A cheap progress point for loops: the clock is read only every few
  // thousand steps.
  void ProgressStep(Integer APercent) {
    FPercent = APercent;
    if ((++FProgressSteps & ProgressStepMask) == 0) ReportProgress(APercent);
  }
  // A progress point: reports the time since the build started.
  void ReportProgress(Integer APercent);
  template <class F>
  void ForEachConsumer(F Call);
  static constexpr UInt64 ProgressStepMask = 4095;

  TDataSet* FDataSet = nullptr;
  TDateTimeSliceLevelsVx FDefaultDateTimeSliceLevels;
  bool FInternalDefinitionUpdating = false;
  std::unique_ptr<TInterfaceList> FNotificationConsumers;
  TLogTimeMetricEventVx FOnLogTimeMetric;
  std::unique_ptr<TPivotFieldsVx> FPivotFields;
  Integer FUpdateCount = 0;
  std::unique_ptr<TMemTableVx> FSourceTable;
  std::unique_ptr<TMemTableVx> FBaseTable;
  std::unique_ptr<TMemTableVx> FFullBaseTable;
  std::unique_ptr<TMemTableVx> FColsTable;
  std::unique_ptr<TMemTableVx> FRowsTable;
  std::unique_ptr<TMemTableVx> FResultAggrTable;
  std::unique_ptr<TMemTableVx> FTransResultAggrTable;
  std::unique_ptr<TMemTableVx> FBaseColsTable;
  std::unique_ptr<TMemTableVx> FOldBaseColsTable;
  std::unique_ptr<TStringList> FActualColFlds;
  std::unique_ptr<TStringList> FActualRowFlds;
  std::unique_ptr<TValueFieldsCollectionVx> FActualValueFields;
  Cardinal FBuildDataProgressTicks = 0;
  Cardinal FCheckCancelRequestTime = 0;
  std::unique_ptr<TStringList> FColumnFields;
  Integer FPercent = 0;
  std::unique_ptr<TStringList> FRowFields;
  std::unique_ptr<TValueFieldsCollectionVx> FValueFieldsInfo;
  UInt64 FProgressSteps = 0;
  bool FDestroying = false;
  // The next base fill writes over the records the table has.
  bool FReuseBaseRecords = false;

  // --- the aggregation tables ---------------------------------------------
 public:
  // The sort text of SortByFields for names: "[A], [B]".
  static String GetSortFieldsFromList(const TStrings* List);
  static String GetSortFieldsFromList(const std::vector<String>& Names);
  // Column and row key tables, the base column table with kept widths.
  void MakeColsRowsTables();
  // The aggregates by row-then-column key prefixes.
  void MakeResultAggrTable();
  // The aggregates by column-then-row key prefixes.
  void MakeInverseGaussMatrix();
  void AggregateBasePivotData() {}
  bool StructureIsConsistent() const { return true; }

 protected:
  void MakeBaseColsTable();
  void MakeBaseColsTableStruct(TMemTableVx* Table);
  void CopyBaseColsTable(TMemTableVx* Table);
  void FillBaseColsTableDataState(TMemTableVx* OldTable);
  void MakeColsTable();
  void MakeColsTableStruct(TMemTableVx* Table);
  void FillColsTableData(TMemTableVx* Target, TMemTableVx* Source, Integer N);
  void MakeRowsTable();
  void MakeRowsTableStruct(TMemTableVx* Table);
  void FillRowsTableData(TMemTableVx* Target, Integer N);
  // One pass of the transposed table over the records of the pass order.
  void FillInverseGaussMatrixForLevel(Integer Level);

 private:
  // Sorts the base table; the same order asked twice in a row sorts once.
  void SortBaseTable(const String& SortStr);
  // The distinct column keys of Records, sorted in a working table of their own.
  std::unique_ptr<TMemTableVx> SortedColumnKeys(const std::vector<TMemoryRecordVx*>& Records);
  void FillKeyTableFromColumnKeys(TMemTableVx* Target, TMemTableVx* Keys, Integer N);
  // The column keys of all base records while the column tables are made.
  std::unique_ptr<TMemTableVx> FAllColumnKeys;
  // Key table fill over Records (all of the source, or its view).
  void FillKeyTable(TMemTableVx* Target, const std::vector<TMemoryRecordVx*>& Records,
                    const std::vector<Integer>& SourceIndexes, Integer Percent);
  // The transposed passes order the records by the column keys' positions
  // in the column table instead of sorting the base table again.
  std::vector<UInt32> ColumnKeyPositions(const std::vector<TMemoryRecordVx*>& RowOrder);
  std::vector<TMemoryRecordVx*> ColumnPassOrder(const std::vector<TMemoryRecordVx*>& RowOrder,
                                                const std::vector<UInt32>& Ranks);
  // The base table's view rows while a build runs, in their order; made
  // anew after every sort and filter change.
  const std::vector<TMemoryRecordVx*>& BaseViewRecords();
  void ForgetBaseView();
  std::vector<TMemoryRecordVx*> FBaseView;
  bool FBaseViewValid = false;
  // The column key positions of the base view rows, left by the result pass.
  std::vector<UInt32> FColumnKeyPos;
  String FLastBaseSort;
  // The records of the running transposed pass, in its order.
  std::vector<TMemoryRecordVx*> FPassOrder;
  // --- (end of aggregation tables' members)
};

// (end of pivot data source, source and base tables)

// ===========================================================================
// Pivot aggregation tables
// ===========================================================================
// (block of h55p2)
// The aggregation tables are made by TPivotDataSourceVx (its members in the
// block above); their layout:
// - ColsTable, RowsTable: the axis key fields and "%RecType": 0 for a data
//   key, k for a subtotal whose last k keys are empty (after its group),
//   the key count for the grand total (last).
// - BaseColsTable, OldBaseColsTable: as ColsTable over all base records,
//   plus "%Width" (a kept column width, -1 for the default).
// - ResultAggrTable: row keys, column keys, measures, "%RecType" (1); the
//   aggregates by row-then-column key prefixes, then the grand-total row.
// - TransResultAggrTable: column keys, row keys, measures, "%RecType",
//   "ForGridAggrLevel" (the column level of the pass that wrote it).
// Empty key values are Unassigned, not Null.

// (end of pivot aggregation tables)

// ===========================================================================
// Axis grouping trees
// ===========================================================================
// (block of h55p3)

class TPivotAxisTreeNodeVx;
class TPivotAxisGroupingTreeVx;
class TPivotKeyValueStateVx;
class TMemoryRecordVx;
class TDataSet;
class TStringList;
class TStrings;

// The two axes of the pivot grid.
enum TPivotAxisDirectionVx {
  padVerticalVx,   // the row axis
  padHorizontalVx  // the column axis
};

// The visitor of TPivotAxisGroupingTreeVx::ForAllNode.
using TPivotTreeNodeIterativeEvent = std::function<void(TPivotAxisTreeNodeVx* Sender, TObject* Param)>;

// What an axis tree needs of the pivot grid that owns it: the key table of
// its axis with the actual fields, the layout of the grid array, and the
// array cells that the tree numbers and reads when it sorts. The pivot grid
// implements it; a tree never outlives its grid.
class IPivotAxisTreeGridVx {
 public:
  // The data source's RowsTable (row axis) or ColsTable (column axis).
  virtual TDataSet* PivotAxisTable(TPivotAxisDirectionVx AAxisDir) const = 0;
  // The data source's actual row or column fields (placeholders included).
  virtual TStringList* PivotActualAxisFlds(TPivotAxisDirectionVx AAxisDir) const = 0;
  // The number of actual value definitions (columns per column key).
  virtual Integer PivotValueFieldCount() const = 0;
  // Whether a group's subtotal row stands before its members.
  virtual bool RowAggrBeforeData() const = 0;
  // First data column and first data row of the grid array.
  virtual Integer StartDataCol() const = 0;
  virtual Integer StartDataRow() const = 0;
  // The cell's RowsTreeNode (row axis) or ColsTreeNode (column axis).
  virtual void SetAxisCellTreeNode(TPivotAxisDirectionVx AAxisDir, Integer ACol, Integer ARow,
                                   TPivotAxisTreeNodeVx* ANode) = 0;
  // The cell's VisRowsGroupFlatNodePos or VisColsGroupFlatNodePos, with its
  // ShowGroupingSign and ShowValue.
  virtual void SetAxisCellGroupState(TPivotAxisDirectionVx AAxisDir, Integer ACol, Integer ARow,
                                     Integer AFlatNodePos, bool AShowGroupingSign, bool AShowValue) = 0;
  // The value of an array cell.
  virtual Variant AxisCellValue(Integer ACol, Integer ARow) const = 0;
  // Called after an expansion change of the row or the column tree; nil
  // when a whole level changed.
  virtual void RowExpandedChanged(TPivotAxisTreeNodeVx* Node) = 0;
  virtual void ColExpandedChanged(TPivotAxisTreeNodeVx* Node) = 0;

 protected:
  ~IPivotAxisTreeGridVx() = default;
};

// One node of an axis tree: one distinct key prefix of the axis. A new node
// is expanded.
class TPivotAxisTreeNodeVx : public TBaseTreeNodeVx {
  VX_CLASS(TPivotAxisTreeNodeVx, TBaseTreeNodeVx)
 public:
  TPivotAxisTreeNodeVx();

  // Row number (row axis) or first data column (column axis) of the node's
  // line in the grid array.
  Integer AxisPos() const { return FAxisPos; }
  // One entry per axis field: the first Level entries are the node's key
  // prefix, the rest empty.
  const std::vector<Variant>& KeyValue() const { return FKeyValue; }
  void SetKeyValue(const std::vector<Variant>& Value) { FKeyValue = Value; }
  TPivotAxisGroupingTreeVx* Owner() const;
  TPivotAxisTreeNodeVx* Parent() const { return static_cast<TPivotAxisTreeNodeVx*>(TBaseTreeNodeVx::Parent()); }
  TPivotAxisTreeNodeVx* Items(Integer Index) const {
    return static_cast<TPivotAxisTreeNodeVx*>(TBaseTreeNodeVx::Items(Index));
  }
  // The state of the node's own key value and its record of the base column
  // table; the grid binds both, the node owns neither.
  TPivotKeyValueStateVx* PivotKeyValueState() const { return FPivotKeyValueState; }
  void SetPivotKeyValueState(TPivotKeyValueStateVx* Value) { FPivotKeyValueState = Value; }
  TMemoryRecordVx* RefBaseAxisTableRec() const { return FRefBaseAxisTableRec; }
  void SetRefBaseAxisTableRec(TMemoryRecordVx* Value) { FRefBaseAxisTableRec = Value; }

 private:
  friend class TPivotAxisGroupingTreeVx;

  Integer FAxisPos = 0;
  std::vector<Variant> FKeyValue;
  TPivotKeyValueStateVx* FPivotKeyValueState = nullptr;
  TMemoryRecordVx* FRefBaseAxisTableRec = nullptr;
};

// The row or the column axis of a pivot grid as a tree: one level per axis
// field, one node per distinct key prefix in the key table's order. It
// numbers the grid array's lines, keeps the visible nodes in display order
// (the flat list) and sorts siblings by the values of a grid line.
class TPivotAxisGroupingTreeVx : public TTreeListVx {
  VX_CLASS(TPivotAxisGroupingTreeVx, TTreeListVx)
 public:
  // ItemClass is TPivotAxisTreeNodeVx or a descendant.
  TPivotAxisGroupingTreeVx(IPivotAxisTreeGridVx* AGrid, TTreeNodeClassVx ItemClass, TPivotAxisDirectionVx AAxisDir);
  ~TPivotAxisGroupingTreeVx() override;

  TStringList* ActualAxisFlds() const;
  // False for the column axis; the grid's setting for the row axis.
  bool AxisAggrBeforeData() const;
  TPivotAxisDirectionVx AxisDir() const { return FAxisDir; }
  TDataSet* AxisTable() const;
  Integer FlatListCount() const;
  TPivotAxisTreeNodeVx* FlatList(Integer Index) const;
  IPivotAxisTreeGridVx* Grid() const { return FGrid; }
  TPivotAxisTreeNodeVx* Root() const { return static_cast<TPivotAxisTreeNodeVx*>(TTreeListVx::Root()); }

  // Calls AProg for every node below the root, children in order; with
  // RowAggrBeforeData a node comes before its children, else after them.
  // A collapsed node's children are entered only with ConsideCollapsed.
  void ForAllNode(const TPivotTreeNodeIterativeEvent& AProg, TObject* Param, bool RowAggrBeforeData,
                  bool ConsideCollapsed);

  // Rebuilds the tree from the axis table; subtotal and grand-total records
  // make no nodes.
  void BuildTree();
  // The visible nodes in display order.
  void BuildFlatList();
  // Numbers every node (collapsed ones included) in display order and binds
  // the array's axis cells to their nodes.
  void SetGridArrayAxisNums();
  // The visible positions and the group captions and signs of the axis cells.
  void SetVisArrayGridNums();
  // Sorts siblings by the array values on grid line PivotGridAxisLine:
  // Level -1 the whole tree, 1 the root's children, else the children of
  // every node of level Level - 1. Raises "Error Message", changing nothing,
  // when two values cannot be ordered.
  using TTreeListVx::SortData;
  void SortData(Integer Level, Integer PivotGridAxisLine, TSortOrderVx ASortOrder);
  // Every node of ALevel and its bound key value state take IsExpanded;
  // then one notification for the whole level.
  void SetLevelExpanded(Integer ALevel, bool IsExpanded);
  // Every node bound to a key value state takes the state's expanded flag;
  // nothing is notified.
  void UpdateExpandedState();
  // The number of expanded nodes of ALevel in the whole tree.
  Integer GetExpandedCounts(Integer ALevel);
  // A diagnostic listing: per node its level in blanks, its text, " : " and
  // its axis position.
  void WriteTree(TStrings* Strings, bool AxisAggrBeforeData);

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() { --FUpdateCount; }
  bool Updating() const { return FUpdateCount > 0; }

  void ExpandedChanged(TBaseTreeNodeVx* Node) override;

 private:
  TPivotAxisDirectionVx FAxisDir;
  Integer FCurIncAxisNum = 0;
  Integer FExpandedStateIterativeLevel = 0;
  std::unique_ptr<TObjectListVx> FFlatList;
  Integer FGetExpandedCountsResult = 0;
  IPivotAxisTreeGridVx* FGrid;
  std::vector<Integer> FRowNums;
  TSortOrderVx FSortOrder = soAscVx;
  Integer FUpdateCount = 0;
};

// (end of axis grouping trees)

}  // namespace vx
