#pragma once
// PivotGridsVx: the pivot grid. The engine below the control (pivot fields
// and value definitions, the data source with its working tables, the
// aggregation tables, aggregate calculators and the axis grouping trees)
// and the unit's shared routines.
//
// Everything here is for the UI thread.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBUtilsVx.h"
#include "dbgrid/FilterDropDownFormsVx.h"
#include "grids/GridLoadingOverlayVx.h"
#include "grids/GridsVx.h"
#include "printing/PrintUtilsVx.h"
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
  void SetDisplayWidth(Integer Value) { FDisplayWidth = GridExtentInRangeVx(Value); }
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
namespace pivotinternal {
class TPivotCellsVx;
}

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
  // The cells of the base table's view, made once per build by
  // MakeColsRowsTables and read by every table made after it.
  pivotinternal::TPivotCellsVx& Cells();
  std::unique_ptr<pivotinternal::TPivotCellsVx> FCells;
  // Key table fill from distinct keys in their order: Keys holds the ids of
  // the cells' key positions Positions, one key after the other.
  void FillKeyTable(TMemTableVx* Target, const std::vector<UInt32>& Keys, const std::vector<Integer>& Positions,
                    Integer Percent);
  // The key positions of the row fields, then the column fields.
  std::vector<String> KeyFieldNames() const;
  // The base table's view rows while a build runs, in their order; made
  // anew after every filter change.
  const std::vector<TMemoryRecordVx*>& BaseViewRecords();
  void ForgetBaseView();
  std::vector<TMemoryRecordVx*> FBaseView;
  bool FBaseViewValid = false;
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


// ===========================================================================
// Pivot grid control, companions, array and drawing; interaction, field
// list and tool box, print service and export
// ===========================================================================
// (block of h56a; the declarations of the interaction, tool box, print
// service and export sources are part of it)

class TCustomPivotGridVx;
class TCustomPivotGridToolBoxVx;
class TCustomPivotGridPrintServiceVx;
class TPivotGridSelectionInfoPanel;
class TVirtualPrinter;
class TDynVarsVx;
class TFilterDropDownForm;

// Raised by the pivot grid for a build that cannot go on and for a data
// cell that cannot be written.
VX_DECLARE_EXCEPTION(EPivotGridVx, Exception)

// The fixed texts of the grid's failures.
inline constexpr const char* SPivotGridAggrLevelErrorVx = "Algorithmic error: ForGridAggrLevel=";
inline constexpr const char* SPivotGridBindNodesErrorVx =
    "TCustomPivotGridVx.BindNodesListToPivotKeyValueState() .. CompareResult = vrNotEqual";
inline constexpr const char* SPivotGridBindBaseColsErrorVx =
    "TCustomPivotGridVx.BindAxisTreeToBaseAxisRecs() .. key arrays cannot be compared";
inline constexpr const char* SPivotGridCellNotWritableVx =
    "The cell does not stand for one record and cannot be written";
inline constexpr const char* SPivotGridPrintNoGridVx = "TPivotGridPrintServiceVx.Grid property is not assigned";

// The kinds of the cells of the pivot grid array.
enum TPivotCelTypeVx {
  sctEmptyVx,               // nothing
  sctFieldNameForRowVx,     // caption of a row field
  sctFieldNameForColVx,     // caption of a column field
  sctAxisValueVx,           // a key value of the row or column axis
  sctDataVx,                // an aggregate of detail keys
  sctHorzAggregateData,     // an aggregate of a column subtotal or total
  sctVertAggregateData,     // an aggregate of a row subtotal or total
  sctValuesColCaptionVx     // the name of a value field above its columns
};
VX_ENUM_NAMES(TPivotCelTypeVx, sctEmptyVx, sctFieldNameForRowVx, sctFieldNameForColVx, sctAxisValueVx, sctDataVx,
              sctHorzAggregateData, sctVertAggregateData, sctValuesColCaptionVx)

// The sign a draw-cell handler may ask for in a data cell.
enum TPivotCellSignTypeVx { pcstNonVx, pcstRectangleVx, pcstCircleVx };
VX_ENUM_NAMES(TPivotCellSignTypeVx, pcstNonVx, pcstRectangleVx, pcstCircleVx)

// One cell of the pivot grid array. A plain record: the build writes its
// fields, drawing and interaction read them.
class TPivotCellVx : public TPersistent {
  VX_CLASS(TPivotCellVx, TPersistent)
 public:
  TPivotCellVx() = default;
  // Back to an empty cell: both lines drawn, visible, no field, no nodes.
  void Clear();

  TPivotCelTypeVx CelType = sctEmptyVx;
  std::vector<Variant> ArrayValue;
  TPivotAxisTreeNodeVx* ColsTreeNode = nullptr;
  bool ColVisible = true;
  bool DrawDownLine = true;
  bool DrawFilterButton = false;
  bool DrawRightLine = true;
  bool Expanded = true;
  Integer HorzAggrLevelCol = 0;
  Integer HorzAggrLevelRow = 0;
  Integer MasterCol = -1;
  Integer MasterRow = -1;
  TPivotFieldVx* PivotField = nullptr;
  TPivotAxisTreeNodeVx* RowsTreeNode = nullptr;
  bool RowVisible = true;
  bool ShowGroupingSign = false;
  bool ShowValue = true;
  Variant Value;
  Integer VertAggrLevelCol = 0;
  Integer VertAggrLevelRow = 0;
  Integer VisColsGroupFlatNodePos = -1;
  Integer VisRowsGroupFlatNodePos = -1;
};

// The pivot grid array: ColCount x RowCount cells, addressed by column,
// then row. It owns its cells. A cell is made, cleared, on first access
// (OnMakeCell fills it), so a large pivot holds objects only for the cells
// that were written or read, not for every cell of the layout.
class TPivotGridArray {
 public:
  TPivotGridArray() = default;
  TPivotGridArray(const TPivotGridArray&) = delete;
  TPivotGridArray& operator=(const TPivotGridArray&) = delete;
  ~TPivotGridArray() { SetSize(0, 0); }

  Integer ColCount() const { return FColCount; }
  Integer RowCount() const { return FRowCount; }
  // Frees every cell; the new range reads as cleared cells.
  void SetSize(Integer AColCount, Integer ARowCount);
  // The cell, made on first access; null outside the array.
  TPivotCellVx* Cell(Integer ACol, Integer ARow);
  // The cell when it was made, else null.
  TPivotCellVx* Find(Integer ACol, Integer ARow) const;
  Integer AllocatedCount() const { return static_cast<Integer>(FCells.size()); }
  // Moves row AFrom to ATo in every column at once, the rows between
  // shifting by one.
  void MoveRow(Integer AFrom, Integer ATo);
  // The row the cells of logical row ARow were made for (rows move).
  Integer PhysicalRow(Integer ARow) const {
    return ARow >= 0 && ARow < static_cast<Integer>(FRowMap.size()) ? FRowMap[static_cast<std::size_t>(ARow)] : ARow;
  }
  // Fills a cell as it is made: column and physical row.
  std::function<void(Integer ACol, Integer APhysRow, TPivotCellVx* Cell)> OnMakeCell;

 private:
  UInt64 Key(Integer ACol, Integer APhysRow) const {
    return static_cast<UInt64>(ACol) * static_cast<UInt64>(FRowCount) + static_cast<UInt64>(APhysRow);
  }
  Integer FColCount = 0;
  Integer FRowCount = 0;
  std::vector<Integer> FRowMap;
  std::unordered_map<UInt64, std::unique_ptr<TPivotCellVx>> FCells;
};

// The values with which one cell is drawn or printed. The grid writes the
// positions, levels, state and value; a draw-cell handler may change the
// display text, colours, sign and font. Font refers to a font that the grid
// draws with; assigning it copies into that font.
class TPivotCellDrawParamsVx : public TPersistent {
  VX_CLASS(TPivotCellDrawParamsVx, TPersistent)
 public:
  Integer AreaCol() const { return FAreaCol; }
  Integer AreaRow() const { return FAreaRow; }
  Integer Col() const { return FCol; }
  const std::vector<Variant>& ColsAxisPos() const { return FColsAxisPos; }
  Integer ColsGroupLevel() const { return FColsGroupLevel; }
  TGridDrawState DrawState() const { return FDrawState; }
  Integer Row() const { return FRow; }
  const std::vector<Variant>& RowsAxisPos() const { return FRowsAxisPos; }
  Integer RowsGroupLevel() const { return FRowsGroupLevel; }
  const Variant& Value() const { return FValue; }
  const String& DisplayValue() const { return FDisplayValue; }
  void SetDisplayValue(const String& Value) { FDisplayValue = Value; }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { FFillColor = Value; }
  TFont* Font() const { return FFont; }
  void SetFont(TFont* Value);
  TColor SignFillColor() const { return FSignFillColor; }
  void SetSignFillColor(TColor Value) { FSignFillColor = Value; }
  TColor SignFrameColor() const { return FSignFrameColor; }
  void SetSignFrameColor(TColor Value) { FSignFrameColor = Value; }
  TPivotCellSignTypeVx SignType() const { return FSignType; }
  void SetSignType(TPivotCellSignTypeVx Value) { FSignType = Value; }

  // Makes Font refer to Value (not copied, not owned).
  void InitFont(TFont* Value) { FFont = Value; }

 private:
  friend class TCustomPivotGridVx;
  friend class TPivotGridPrintServiceVx;
  Integer FAreaCol = 0;
  Integer FAreaRow = 0;
  Integer FCol = 0;
  std::vector<Variant> FColsAxisPos;
  Integer FColsGroupLevel = 0;
  String FDisplayValue;
  TGridDrawState FDrawState;
  TColor FFillColor = clDefault;
  TFont* FFont = nullptr;
  Integer FRow = 0;
  std::vector<Variant> FRowsAxisPos;
  Integer FRowsGroupLevel = 0;
  TColor FSignFillColor = clNone;
  TColor FSignFrameColor = clNone;
  TPivotCellSignTypeVx FSignType = pcstNonVx;
  Variant FValue;
};

// The colours and fonts of the cell kinds of a pivot grid. A font follows
// the grid's font while its Parent flag is set; changing the font clears
// the flag. clDefault colours resolve through the Actual functions.
class TPivotGridCellParamsVx : public TPersistent {
  VX_CLASS(TPivotGridCellParamsVx, TPersistent)
 public:
  explicit TPivotGridCellParamsVx(TCustomPivotGridVx* AGrid);
  ~TPivotGridCellParamsVx() override;
  void Assign(TPersistent* Source) override;

  TFont* AxisAggregateFont() const { return FAxisAggregateFont.get(); }
  void SetAxisAggregateFont(TFont* Value);
  TColor AxisColor() const { return FAxisColor; }
  void SetAxisColor(TColor Value);
  TFont* AxisFont() const { return FAxisFont.get(); }
  void SetAxisFont(TFont* Value);
  TColor DataAggregateColor() const { return FDataAggregateColor; }
  void SetDataAggregateColor(TColor Value);
  TFont* DataAggregateFont() const { return FDataAggregateFont.get(); }
  void SetDataAggregateFont(TFont* Value);
  TColor DataColor() const { return FDataColor; }
  void SetDataColor(TColor Value);
  TFont* DataFont() const { return FDataFont.get(); }
  void SetDataFont(TFont* Value);
  TColor FieldNameColor() const { return FFieldNameColor; }
  void SetFieldNameColor(TColor Value);
  TFont* FieldNameFont() const { return FFieldNameFont.get(); }
  void SetFieldNameFont(TFont* Value);
  bool ParentAxisAggregateFont() const { return FParentAxisAggregateFont; }
  void SetParentAxisAggregateFont(bool Value);
  bool ParentAxisFont() const { return FParentAxisFont; }
  void SetParentAxisFont(bool Value);
  bool ParentDataAggregateFont() const { return FParentDataAggregateFont; }
  void SetParentDataAggregateFont(bool Value);
  bool ParentDataFont() const { return FParentDataFont; }
  void SetParentDataFont(bool Value);
  bool ParentFieldNameFont() const { return FParentFieldNameFont; }
  void SetParentFieldNameFont(bool Value);

  TCustomPivotGridVx* Grid() const { return FGrid; }
  TFont* DefaultFont() const;
  TColor ActualAxisColor() const;
  TColor ActualDataColor() const;
  TColor ActualDataAggregateColor() const;
  TColor ActualFieldNameColor() const;

  void RefreshDefaultAxisAggregateFont();
  void RefreshDefaultAxisFont();
  void RefreshDefaultDataAggregateFont();
  void RefreshDefaultDataFont();
  void RefreshDefaultFieldNameFont();

 protected:
  virtual void FontChanged(TObject* Sender);

 private:
  void StoreColor(TColor& Field, TColor Value);
  void StoreParent(bool& Field, bool Value, TFont* Font, bool Bold);
  void RefreshFont(TFont* Font, bool Parent, bool Bold);

  std::unique_ptr<TFont> FAxisAggregateFont;
  TColor FAxisColor = clDefault;
  std::unique_ptr<TFont> FAxisFont;
  TColor FDataAggregateColor = clDefault;
  std::unique_ptr<TFont> FDataAggregateFont;
  TColor FDataColor = clDefault;
  std::unique_ptr<TFont> FDataFont;
  TColor FFieldNameColor = clDefault;
  std::unique_ptr<TFont> FFieldNameFont;
  TCustomPivotGridVx* FGrid;
  bool FParentAxisAggregateFont = true;
  bool FParentAxisFont = true;
  bool FParentDataAggregateFont = true;
  bool FParentDataFont = true;
  bool FParentFieldNameFont = true;
  bool FRefreshing = false;
};

// The summary of the selected cells beside the grid's horizontal scroll bar.
class TPivotGridSelectionInfoPanel : public TCustomControl {
  VX_CLASS(TPivotGridSelectionInfoPanel, TCustomControl)
 public:
  explicit TPivotGridSelectionInfoPanel(TComponent* AOwner);
  // The owner of the scroll-bar panel that owns this panel.
  TCustomPivotGridVx* Grid() const;
  const String& AggrText() const { return FAggrText; }
  void GridSelectionChanged();
  bool HaveData() const { return !FAggrText.empty(); }
  Integer InfoWidth();

 protected:
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;

 private:
  String FAggrText;
};

// The summary text of a selection rectangle of Grid's visible cells (empty
// for a single cell); what the selection info panel shows.
String PivotGridSelectionSummaryTextVx(TCustomPivotGridVx* Grid, const TGridRect& Selection);

// The horizontal scroll-bar panel of the pivot grid: the bar and the
// selection summary at its start.
class TPivotGridScrollBarPanelControl : public TGridScrollBarPanelControlVx {
  VX_CLASS(TPivotGridScrollBarPanelControl, TGridScrollBarPanelControlVx)
 public:
  TPivotGridScrollBarPanelControl(TComponent* AOwner, TScrollBarKind AKind, IGridScrollBarPanelOwnerVx* Owner);
  TPivotGridSelectionInfoPanel* SelInfoPanel() const { return FSelInfoPanel; }
  void GridSelectionChanged();

 protected:
  void Resize() override;

 private:
  // Owned as a component, child of the panel.
  TPivotGridSelectionInfoPanel* FSelInfoPanel = nullptr;
};

// The grid's scroll-bar settings: the horizontal bar area stays while the
// selection summary has something to show.
class TPivotGridScrollBarVx : public TGridScrollBarVx {
  VX_CLASS(TPivotGridScrollBarVx, TGridScrollBarVx)
 public:
  using TGridScrollBarVx::TGridScrollBarVx;
  bool CheckScrollBarMustBeShown() override;
};

// The in-place editor of data cells: text and read-only state come from
// the grid's editor parameters of the cell.
class TPivotGridInplaceEditVx : public TInplaceEdit {
  VX_CLASS(TPivotGridInplaceEditVx, TInplaceEdit)
 public:
  explicit TPivotGridInplaceEditVx(TComponent* AOwner) : TInplaceEdit(AOwner) {}
  TCustomPivotGridVx* Grid() const;
  void UpdateContents() override;
  void UserChange() {}
};

// The drag object of a field drag: from a caption of a pivot grid or from a
// field list of a tool box.
class TPivotGridDrabObj : public TDragControlObjectEx {
  VX_CLASS(TPivotGridDrabObj, TDragControlObjectEx)
 public:
  using TDragControlObjectEx::TDragControlObjectEx;
  TPivotCellVx* DragCell() const { return FDragCell; }
  void SetDragCell(TPivotCellVx* Value) { FDragCell = Value; }
  TPivotFieldVx* PivotField() const { return FPivotField; }
  void SetPivotField(TPivotFieldVx* Value) { FPivotField = Value; }
  const String& PivotFieldName() const { return FPivotFieldName; }
  void SetPivotFieldName(const String& Value) { FPivotFieldName = Value; }
  TPivotFieldValueInfoVx* PivotFieldValueInfo() const { return FPivotFieldValueInfo; }
  void SetPivotFieldValueInfo(TPivotFieldValueInfoVx* Value) { FPivotFieldValueInfo = Value; }

 protected:
  TCursor GetDragCursor(bool Accepted, Integer X, Integer Y) override;

 private:
  TPivotCellVx* FDragCell = nullptr;
  TPivotFieldVx* FPivotField = nullptr;
  String FPivotFieldName;
  TPivotFieldValueInfoVx* FPivotFieldValueInfo = nullptr;
};

// The base of the entries of a pivot grid's value filter list; the entry
// reaches the field under filter through the list's owner, a pivot grid.
class TPivotGridFilterPopupListboxItemVx : public TPopupListboxItemVx {
  VX_CLASS(TPivotGridFilterPopupListboxItemVx, TPopupListboxItemVx)
 public:
  // Null when the list's owner is not a pivot grid.
  TCustomPivotGridVx* GetGrid(TCustomListboxVx* Sender);
  TPivotFieldVx* GetPivotField(TCustomListboxVx* Sender);
  bool CanFocus(TCustomListboxVx* Sender, Integer Index) override;
};

// The pivot grid's filter entries have their own namespace: the data grid's
// filter list has entries of the same names.
namespace pivotgridsvx {

enum TPopupListboxItemVxSpecType { ptFilterSpecSelectAll, ptFilterApply, ptFilterRowLine };
VX_ENUM_NAMES(TPopupListboxItemVxSpecType, ptFilterSpecSelectAll, ptFilterApply, ptFilterRowLine)

// A value entry with a check box.
class TPopupListboxItemVxData : public TPivotGridFilterPopupListboxItemVx {
  VX_CLASS(TPopupListboxItemVxData, TPivotGridFilterPopupListboxItemVx)
 public:
  bool CloseOnExecute(TCustomListboxVx* Sender, Integer Index) override;
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                 TShiftState Shift) override;
  void MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
  using TPivotGridFilterPopupListboxItemVx::MouseUp;
  void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button, TShiftState Shift,
               bool& IsCloseListbox) override;
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
};

// "Select all", "Apply" and the separator line.
class TPopupListboxItemVxSpec : public TPivotGridFilterPopupListboxItemVx {
  VX_CLASS(TPopupListboxItemVxSpec, TPivotGridFilterPopupListboxItemVx)
 public:
  explicit TPopupListboxItemVxSpec(TPopupListboxItemVxSpecType AType) : FType(AType) {}
  TPopupListboxItemVxSpecType Type() const { return FType; }
  bool IsDataItem() override { return false; }
  bool CloseOnExecute(TCustomListboxVx* Sender, Integer Index) override;
  void DrawItem(TCustomListboxVx* Sender, Integer Index, const TRect& ARect, TGridDrawState State) override;
  void MouseDown(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button,
                 TShiftState Shift) override;
  void MouseMove(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;
  using TPivotGridFilterPopupListboxItemVx::MouseUp;
  void MouseUp(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TMouseButton Button, TShiftState Shift,
               bool& IsCloseListbox) override;
  void Execute(TCustomListboxVx* Sender, Integer Index, TPoint InItemPos, TShiftState Shift) override;

 private:
  TPopupListboxItemVxSpecType FType;
};

// The shared entries (made by the unit's start-up; null outside it).
TPopupListboxItemVxData* PivotFilterDataItemVx();
TPopupListboxItemVxSpec* PivotFilterSpecItemVx(TPopupListboxItemVxSpecType AType);

}  // namespace pivotgridsvx

// What an application may change before a data cell is edited: CanModify,
// EditValue, FillColor and Font; the rest describes the cell.
class TPivotDataCellEditorParamsVx : public TPersistent {
  VX_CLASS(TPivotDataCellEditorParamsVx, TPersistent)
 public:
  Integer AreaCol() const { return FAreaCol; }
  Integer AreaRow() const { return FAreaRow; }
  bool CanModify() const { return FCanModify; }
  void SetCanModify(bool Value) { FCanModify = Value; }
  Integer Col() const { return FCol; }
  Integer Row() const { return FRow; }
  const std::vector<Variant>& ColsAxisPos() const { return FColsAxisPos; }
  Integer ColsGroupLevel() const { return FColsGroupLevel; }
  const String& EditValue() const { return FEditValue; }
  void SetEditValue(const String& Value) { FEditValue = Value; }
  TColor FillColor() const { return FFillColor; }
  void SetFillColor(TColor Value) { FFillColor = Value; }
  TFont* Font() const { return FFont; }
  // Copies into the referenced font.
  void SetFont(TFont* Value);
  void InitFont(TFont* Value) { FFont = Value; }
  const std::vector<Variant>& RowsAxisPos() const { return FRowsAxisPos; }
  Integer RowsGroupLevel() const { return FRowsGroupLevel; }
  const Variant& Value() const { return FValue; }

 private:
  friend class TCustomPivotGridVx;
  Integer FAreaCol = 0;
  Integer FAreaRow = 0;
  bool FCanModify = false;
  Integer FCol = 0;
  std::vector<Variant> FColsAxisPos;
  Integer FColsGroupLevel = 0;
  String FEditValue;
  TColor FFillColor = clDefault;
  TFont* FFont = nullptr;
  Integer FRow = 0;
  std::vector<Variant> FRowsAxisPos;
  Integer FRowsGroupLevel = 0;
  Variant FValue;
};

// What an application sees before an edited value is written; clearing
// UpdateInternalTables keeps the data as it is.
class TPivotDataCellEditorSetValueParamsVx : public TPersistent {
  VX_CLASS(TPivotDataCellEditorSetValueParamsVx, TPersistent)
 public:
  Integer AreaCol() const { return FAreaCol; }
  Integer AreaRow() const { return FAreaRow; }
  Integer Col() const { return FCol; }
  Integer Row() const { return FRow; }
  const std::vector<Variant>& ColsAxisPos() const { return FColsAxisPos; }
  const std::vector<Variant>& RowsAxisPos() const { return FRowsAxisPos; }
  Integer ColsGroupLevel() const { return FColsGroupLevel; }
  Integer RowsGroupLevel() const { return FRowsGroupLevel; }
  const String& EditValue() const { return FEditValue; }
  bool UpdateInternalTables() const { return FUpdateInternalTables; }
  void SetUpdateInternalTables(bool Value) { FUpdateInternalTables = Value; }
  Integer ValuesAxisPos() const { return FValuesAxisPos; }

 private:
  friend class TCustomPivotGridVx;
  Integer FAreaCol = 0;
  Integer FAreaRow = 0;
  Integer FCol = 0;
  Integer FRow = 0;
  std::vector<Variant> FColsAxisPos;
  std::vector<Variant> FRowsAxisPos;
  Integer FColsGroupLevel = 0;
  Integer FRowsGroupLevel = 0;
  String FEditValue;
  bool FUpdateInternalTables = true;
  Integer FValuesAxisPos = 0;
};

using TGetPivotDataCellDrawParamsEventVx = std::function<void(
    TCustomPivotGridVx* Grid, Integer ACol, Integer ARow, TPivotCellDrawParamsVx* Params, bool& Processed)>;
using TGetDataCellEditorParamsEventVx =
    std::function<void(TCustomPivotGridVx* Grid, Integer ACol, Integer ARow, TPivotDataCellEditorParamsVx* Params)>;
using TSetDataCellEditorValueEventVx = std::function<void(TCustomPivotGridVx* Grid, Integer ACol, Integer ARow,
                                                          TPivotDataCellEditorSetValueParamsVx* Params)>;
using TCurrentCellMovedEvent = std::function<void(TCustomPivotGridVx* Grid, TGridCoord OldCurrent)>;

// The behaviour switches of the pivot grid.
enum TPivotGridOptionVx {
  pgoRowSizingVx,
  pgoColSizingVx,
  pgoEditingVx,
  pgoWantTabVx,
  pgoFieldDraggingVx,
  pgoGrandTotalColumnVx,
  pgoGrandTotalRowVx,
  pgoDataSortingVx,
  pgoDataFiltersVx
};
VX_ENUM_NAMES(TPivotGridOptionVx, pgoRowSizingVx, pgoColSizingVx, pgoEditingVx, pgoWantTabVx, pgoFieldDraggingVx,
              pgoGrandTotalColumnVx, pgoGrandTotalRowVx, pgoDataSortingVx, pgoDataFiltersVx)
using TPivotGridOptionsVx = TSet<TPivotGridOptionVx, 16>;
// Every member but row sizing (510).
inline const TPivotGridOptionsVx PivotGridVxDefaultOptions{pgoColSizingVx,       pgoEditingVx,       pgoWantTabVx,
                                                           pgoFieldDraggingVx,   pgoGrandTotalColumnVx,
                                                           pgoGrandTotalRowVx,   pgoDataSortingVx,   pgoDataFiltersVx};

// The grid line colours of a pivot grid.
class TPivotGridLineParamsVx : public TGridLineColorsVx {
  VX_CLASS(TPivotGridLineParamsVx, TGridLineColorsVx)
 public:
  using TGridLineColorsVx::TGridLineColorsVx;
};

// The visual pivot table: shows the results of a TPivotDataSourceVx as the
// pivot grid array through a visible mapping that follows the two axis
// trees. Owns its cells, trees, parameter objects, progress panel and print
// service; the data source is a reference, cleared by free notification.
class TCustomPivotGridVx : public TCustomGridVx,
                           public IPivotDataSourceNotificationVx,
                           public IPivotAxisTreeGridVx {
  VX_CLASS(TCustomPivotGridVx, TCustomGridVx)
 public:
  explicit TCustomPivotGridVx(TComponent* AOwner);
  ~TCustomPivotGridVx() override;

  // --- properties -----------------------------------------------------------
  TPivotDataSourceVx* PivotDataSource() const { return FPivotDataSource; }
  void SetPivotDataSource(TPivotDataSourceVx* Value);
  // Hides the base grid's options, which follow these.
  TPivotGridOptionsVx Options() const { return FOptions; }
  void SetOptions(TPivotGridOptionsVx Value);
  Integer DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(Integer Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  Integer DataBuildingProgressDelay() const { return FDataBuildingProgressDelay; }
  void SetDataBuildingProgressDelay(Integer Value) { FDataBuildingProgressDelay = Value; }
  bool ShowDataBuildingProgress() const { return FShowDataBuildingProgress; }
  void SetShowDataBuildingProgress(bool Value) { FShowDataBuildingProgress = Value; }
  TPivotGridCellParamsVx* GridCellParams() const { return FGridCellParams.get(); }
  void SetGridCellParams(TPivotGridCellParamsVx* Value);
  TGridLineColorsVx* GridLineParams() const { return GridLineColors(); }
  void SetGridLineParams(TGridLineColorsVx* Value);
  TCustomPivotGridPrintServiceVx* PrintService() const { return FPrintService; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ShowToolTips() const { return FShowToolTips; }
  void SetShowToolTips(bool Value);
  bool RowAggrBeforeData() const override { return FRowAggrBeforeData; }
  void SetRowAggrBeforeData(bool Value) { FRowAggrBeforeData = Value; }
  TDateTimeSliceLevelsVx DefaultDateTimeSliceLevels() const { return FDefaultDateTimeSliceLevels; }
  void SetDefaultDateTimeSliceLevels(TDateTimeSliceLevelsVx Value) { FDefaultDateTimeSliceLevels = Value; }
  TPivotAxisGroupingTreeVx* ColsAxisTree() const { return FColsAxisTree.get(); }
  TPivotAxisGroupingTreeVx* RowsAxisTree() const { return FRowsAxisTree.get(); }
  TStringList* ActualColFlds() const { return GetActualColFlds(); }
  TStringList* ActualRowFlds() const { return GetActualRowFlds(); }
  TValueFieldsCollectionVx* ActualValueFields() const { return GetActualValueFields(); }
  TPivotFieldsVx* PivotFields() const { return GetSourcePivotFields(); }

  const TGetPivotDataCellDrawParamsEventVx& OnDrawDataCell() const { return FOnDrawDataCell; }
  void SetOnDrawDataCell(TGetPivotDataCellDrawParamsEventVx Value) { FOnDrawDataCell = std::move(Value); }
  const TGetDataCellEditorParamsEventVx& OnGetDataCellEditorParams() const { return FOnGetDataCellEditorParams; }
  void SetOnGetDataCellEditorParams(TGetDataCellEditorParamsEventVx Value) {
    FOnGetDataCellEditorParams = std::move(Value);
  }
  const TSetDataCellEditorValueEventVx& OnSetDataCellEditorValue() const { return FOnSetDataCellEditorValue; }
  void SetOnSetDataCellEditorValue(TSetDataCellEditorValueEventVx Value) {
    FOnSetDataCellEditorValue = std::move(Value);
  }
  const TNotifyEvent& OnGridDefinitionChanged() const { return FOnGridDefinitionChanged; }
  void SetOnGridDefinitionChanged(TNotifyEvent Value) { FOnGridDefinitionChanged = std::move(Value); }
  const TNotifyEvent& OnGridLayoutChanged() const { return FOnGridLayoutChanged; }
  void SetOnGridLayoutChanged(TNotifyEvent Value) { FOnGridLayoutChanged = std::move(Value); }
  const TCurrentCellMovedEvent& OnCurrentCellMoved() const { return FOnCurrentCellMoved; }
  void SetOnCurrentCellMoved(TCurrentCellMovedEvent Value) { FOnCurrentCellMoved = std::move(Value); }

  // --- the data source --------------------------------------------------------
  virtual void PivotDataSourceChanged() {}
  void PivotDataSourceChange(TObject*) { PivotDataSourceChanged(); }
  bool PivotDataChangeProgress(TObject* Sender, Cardinal ElapsedTicks, Integer Percent) override;
  void PivotFieldsChanged(TObject* Sender) override;
  void PivotStructureChanged(TObject* Sender) override;
  void PivotDataChanged(TObject* Sender) override;
  void PivotDataStartChanging(TObject* Sender) override;
  void PivotDataChangingCanceled(TObject* Sender) override;
  void PivotDataFinishChanging(TObject* Sender) override;
  TPivotFieldsVx* GetSourcePivotFields() const;
  TStringList* GetActualRowFlds() const;
  TStringList* GetActualColFlds() const;
  TValueFieldsCollectionVx* GetActualValueFields() const;
  Integer ActualRowFldsCount() const;
  Integer ActualColFldsCount() const;
  virtual bool DataSourceIsEmpty() const;
  bool GridIsEmpty() const { return DataSourceIsEmpty(); }
  bool GridTextIsVisible() const;
  void GetValueFieldsInfoFromCommaText(const String&) {}

  // --- the array --------------------------------------------------------------
  TPivotGridArray PivotGridArray;
  void RebuildGrid();
  TPivotCellVx* GetVisPivotGridArray(Integer ACol, Integer ARow);
  void VisPivotPosToSrcArrayPos(Integer AVisCol, Integer AVisRow, Integer& ASrcCol, Integer& ASrcRow);
  TPivotCellVx* GetPivotRowSortedGridArray(Integer ACol, Integer ARow);
  Integer GrandTotalColCount() const;
  Integer GrandTotalRowCount() const;
  bool GrandTotalColVisible() const { return FShowGrandTotalCols; }
  bool GrandTotalRowVisible() const { return FShowGrandTotalRows; }
  void SetColLevelExpanded(Integer AColLevel, bool IsExpanded, const std::vector<Variant>& KeyValues = {});
  void SetRowLevelExpanded(Integer ARowLevel, bool IsExpanded, const std::vector<Variant>& KeyValues = {});
  virtual void SetAxisRowExpandedState(TPivotCellVx* Cell, bool Expanded);
  void SetAxisColExpandedState(TPivotCellVx* Cell, bool Expanded);
  void RowExpandedChanged(TPivotAxisTreeNodeVx* Node) override;
  void ColExpandedChanged(TPivotAxisTreeNodeVx* Node) override;
  void EmptyGridData();
  void SetPivotGridArraySize(Integer AColCount, Integer ARowCount);
  Integer StartDataCol() const override { return FStartDataCol; }
  Integer StartDataRow() const override { return FStartDataRow; }
  Integer ValsCapDeltaRow() const { return FValsCapDeltaRow; }
  Integer PivotArrayDataColCount() const { return FPivotArrayDataColCount; }
  Integer PivotArrayDataRowCount() const { return FPivotArrayDataRowCount; }
  Integer VisPivotColCount() const { return FVisPivotColCount; }
  Integer VisPivotColCountAffix() const { return FVisPivotColCountAffix; }
  Integer FullVisPivotColCount() const { return FFullVisPivotColCount; }
  Integer VisPivotRowCount() const { return FVisPivotRowCount; }
  Integer DataSortColNum() const { return FDataSortColNum; }
  TSortOrderVx DataSortSortOrder() const { return FDataSortSortOrder; }
  // Whether any node of column level ALevel is expanded (caption state).
  bool RowsCaptionExpandedState(Integer ALevel) const;
  // The number of cells made so far (they are made on first access).
  Integer AllocatedCellCount() const;

  // --- sizes ------------------------------------------------------------------
  void SetRowHeightsColumnWidths();
  void SetGridSizes(bool GridSizeChanged);
  void AdjustContraData();
  Integer CalcDefaultRowHeight();
  void InternalSetColWidth(Integer Index, Integer Value);
  void InternalSetRowHeight(Integer Index, Integer Value);
  virtual void GridCellParamsChanged();
  virtual void GridLayoutChanged();
  void ShowProgressPanel(Cardinal Elapsed, Integer Percent);
  void HideProgressPanel();
  TPivotProgressIndicatorPanelVx* ProgressPanel() const { return FProgressPanel; }

  // --- drawing ----------------------------------------------------------------
  void DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) override;
  virtual void DrawFieldNameCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                                 TPivotCellVx* Cell);
  virtual void DrawAxisValueCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                                 TPivotCellVx* Cell);
  // Answers whether the visual style painted the selection.
  virtual bool DrawDataCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                            TPivotCellVx* Cell);
  void DrawAxisValueCellData(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState,
                             TPivotCellVx* Cell, bool DrawSign, bool ShowValue, const String& Text);
  virtual void FillDrawCellParams(TPivotCellDrawParamsVx* Params, Integer ACol, Integer ARow, const TRect& ARect,
                                  TGridDrawState AState, TPivotCellVx* Cell);
  virtual void FillDataCellParams(TPivotCellDrawParamsVx* Params, Integer ACol, Integer ARow, const TRect& ARect,
                                  TGridDrawState AState, TPivotCellVx* Cell);
  virtual void FillAxisValueCellParams(TPivotCellDrawParamsVx* Params, Integer ACol, Integer ARow,
                                       const TRect& ARect, TGridDrawState AState, TPivotCellVx* Cell);
  virtual void FillFieldNameCellParams(TPivotCellDrawParamsVx*, Integer, Integer, const TRect&, TGridDrawState,
                                       TPivotCellVx*) {}
  void DrawSortMarker(TRect& ARect, TGridDrawState AState, TSortOrderVx Order);
  virtual void DrawFilterButton(TRect& ARect, TGridDrawState AState, bool HasHiddenKeys);
  void GetFilterButtonRect(const TRect& CellRect, TRect& ButtonRect, TRect& AreaRect, bool RightToLeft);
  void PaintInplaceButton(TCanvas* Canvas, TEditButtonStyleVx ButtonStyle, const TRect& Rect,
                          const TRect& ClipRect, bool Pressed, bool Hot, bool Flat, bool Enabled, TColor Color,
                          TBitmap* Picture, Integer TransparencyPercent, TCustomImageList* ImageList,
                          Integer ImageIndex);
  void DrawCellSign(Integer ACol, Integer ARow, TRect& ARect, TPivotCellDrawParamsVx* Params);
  virtual void MergeRectForCell(Integer ACol, Integer ARow, TRect& ARect, TGridDrawState AState,
                                TPivotCellVx* Cell);
  virtual bool CheckCellAreaDrawn(Integer ACol, Integer ARow);
  virtual void SetCellDrawn(Integer ACol, Integer ARow);
  void CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                           TColor& LineColor, bool& IsExtent) override;
  virtual void DrawTopGroupRowValues();
  virtual void PaintEmptyDataInfo();
  virtual TRect GetCellContentRect(Integer ACol, Integer ARow, const TRect& CellRect, TPivotCellVx* Cell);
  // The display text of an axis or value caption cell (the label rules).
  String AxisCellDisplayText(Integer ACol, Integer ARow, TPivotCellVx* Cell);
  // The display text of a data cell (the value text rules).
  String DataCellDisplayText(Integer ACol, TPivotCellVx* Cell);
  // Whether an axis cell is a subtotal or grand-total caption.
  static bool IsAxisAggregateCell(const TPivotCellVx* Cell);
  // The square of the expand signs: 18 pixels at the grid's scale.
  Integer SignSquareSize() const;

  // While the loading mode is on the grid paints a dimmed picture of itself.
  // Calls nest: the outermost start fades in, its finish out; -1 takes the
  // grid's duration (300 ms in, 500 ms out); a finish without a start does
  // nothing.
  void StartLoadingStatus(Integer RenderDuration = -1);
  void FinishLoadingStatus(Integer RenderDuration = -1);
  // The fades themselves; outside the loading mode they do nothing.
  void PaintLoadingMode(Integer Duration);
  void UnpaintLoadingMode(Integer Duration);
  bool ShowingLoadingMode() const { return FLoadingOverlay->Showing(); }
  Integer LoadingModeCallCount() const { return FLoadingOverlay->CallCount(); }
  // Only between the first start and the matching finish.
  TBitmap* LoadingModeBitmap() const { return FLoadingOverlay->Bitmap(); }

  // --- interaction ------------------------------------------------------------
  void CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                     const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  virtual bool CheckTopGroupRowMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // The label rectangles of the top group row, one per row axis column but
  // the last (empty where there is no label).
  void GetTopGroupRowCells(std::vector<TRect>& Cells);
  // 0 none, 1 the filter button, 4 the expand sign.
  Integer GetCellHitArea(TPivotCellVx* Cell, const TRect& CellRect, const TPoint& Pos);
  Integer GetMouseHitCellState(TPivotCellVx* Cell, const TPoint& Pos, const TRect& CellRect, TRect& ButtonRect);
  bool CanMouseTrackMode() const { return FGridState == gsNormalVx; }
  bool DragDropHitTestInfo(Integer X, Integer Y, TPoint& Point, Integer& Height, Integer& DropPos,
                           TPivotCellVx*& DropCell);
  virtual void FinishDragFrom(TObject* Source);
  virtual TFilterDropDownForm* GetInTitleFilterForm();
  void FilterFormDropDown(TPivotCellVx* Cell, const TRect& CellRect, const TRect& ButtonRect);
  void InTitleFilterDropDownFormCallbackProc(TCustomForm* Form, bool Accept, TDynVarsVx* DynParams,
                                             TDropDownFormSysParams* SysParams);
  virtual void FilterFormCloseUp(bool) {}
  TPivotFieldVx* InTitleFilterPivotField() const { return FInTitleFilterPivotField; }
  void GetVisPivotGridArrayPosByAxisCell(TPivotCellVx* Cell, TGridCoord& Pos);
  void GetVisPivotGridArrayPosByAxisTreeNode(TPivotAxisTreeNodeVx* Node, TGridCoord& Pos);
  TInplaceEdit* CreateEditor() override;
  void ShowEditor() override;
  void HideEditor() override;
  String GetEditText(Integer ACol, Integer ARow) override;
  void SetEditText(Integer ACol, Integer ARow, const String& Value) override;
  bool CanEditModify() override;
  void UpdateText(bool Flag) override;
  virtual void PostEditText(bool& Changed);
  void CancelEditor();
  void FillDataCellEditorParams(TPivotDataCellEditorParamsVx* Params, Integer ACol, Integer ARow);
  void FillDataCellEditorSetValueParams(TPivotDataCellEditorSetValueParamsVx* Params, Integer ACol, Integer ARow);
  void SetColRowAxisPosForDataCell(Integer AreaCol, Integer AreaRow, std::vector<Variant>& ColsAxisPos,
                                   std::vector<Variant>& RowsAxisPos);
  // Writes the edited value into the data source's source table; raises
  // SPivotGridCellNotWritableVx for a cell that is not one record's value.
  void UpdateInternalTablesForEditorValue(TPivotDataCellEditorSetValueParamsVx* Params);
  virtual void DoCopyAction();
  // The clipboard text of the selection (or of the current cell).
  String SelectionAsText();
  void CurrentCellMoved(TGridCoord OldCurrent) override;
  void SelectionChanged(const TGridRect& OldSelection) override;
  bool CanHotTackCell(Integer, Integer) override { return true; }

  // --- IPivotAxisTreeGridVx -----------------------------------------------------
  TDataSet* PivotAxisTable(TPivotAxisDirectionVx AAxisDir) const override;
  TStringList* PivotActualAxisFlds(TPivotAxisDirectionVx AAxisDir) const override;
  Integer PivotValueFieldCount() const override;
  void SetAxisCellTreeNode(TPivotAxisDirectionVx AAxisDir, Integer ACol, Integer ARow,
                           TPivotAxisTreeNodeVx* ANode) override;
  void SetAxisCellGroupState(TPivotAxisDirectionVx AAxisDir, Integer ACol, Integer ARow, Integer AFlatNodePos,
                             bool AShowGroupingSign, bool AShowValue) override;
  Variant AxisCellValue(Integer ACol, Integer ARow) const override;

 protected:
  virtual TPivotGridCellParamsVx* CreateGridCellParams();
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateWnd() override;
  void Paint() override;
  void Resize() override;
  void ChangeScale(Integer M, Integer D) override;
  void CMFontChanged(TMessage& Message) override;
  void CMHintShow(TMessage& Message) override;
  void CMHintShowPause(TMessage& Message) override;
  TGridLineColorsVx* CreateGridLineColors() override;
  TGridScrollBarPanelControlVx* CreateHorzScrollBarPanelControl() override;
  TGridScrollBarVx* CreateScrollBar(TScrollBarKind Kind) override;
  bool FixedColsSizingAllowed() override { return true; }
  bool FullRedrawOnScroll() override { return true; }
  bool IsSmoothHorzScroll() override { return true; }
  bool IsSmoothVertScroll() override { return true; }
  bool NeedBufferedPaint() override { return true; }
  bool WMCheckCanSendDoubleClicks(const TMessage&) override { return false; }
  void CelLenChanged(TGridAxisDataVx* Axis, Integer Index, Integer OldLen) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void WMLButtonDown(TMessage& Message) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  void WndProc(TMessage& Message) override;
  // The progress panel and the editor are the grid's own: never streamed.
  void GetChildren(TGetChildProc Proc, TComponent* Root) override;

 public:
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;

 private:
  friend class TPivotGridCellParamsVx;
  friend class TPivotGridPrintServiceVx;
  // The array build steps.
  void MakePivotGridArray();
  void SetPivotGridArrayVars();
  void BuildGridArrayColsMeasures();
  void BuildGridArrayRowsMeasures();
  void BuildGridArrayValuesMeasures();
  void AggregateGridForColumns();
  void AggregateGridForColumnsLevel(Integer Level);
  void MoveAggrRowBeforeData();
  void MakeRowSortingTree();
  void MakeColSortingTree();
  void BindAxisTreeToPivotKeyValueStates(TPivotAxisGroupingTreeVx* Tree);
  void BindNodesListToPivotKeyValueState(TPivotAxisTreeNodeVx* Node);
  void BindAxisTreeToBaseAxisRecs();
  void ResortRowSortingTree();
  void ResortColSortingTree();
  void SetRowsColsCaptionsExpandedState();
  void SetRowsCaptionsExpandedState();
  void SetColsCaptionsExpandedState();
  void MakeVisPivotGridArray();
  void FillGridDataForActualRowFlds();
  void UpdateBaseOptions();
  // A cell of the array, made on first access.
  TPivotCellVx* ArrayCell(Integer ACol, Integer ARow);
  Integer ArrayColCount() const { return PivotGridArray.ColCount(); }
  Integer ArrayRowCount() const { return PivotGridArray.RowCount(); }
  // Fills a value cell made on first access from the build's index of the
  // result tables.
  void MakeValueCell(Integer ACol, Integer APhysRow, TPivotCellVx* Cell);
  // Where the result and transposed tables hold the value of a pair.
  struct TValueIndexVx {
    std::vector<Integer> RowResultStart;  // per row record: its first result record
    std::vector<Integer> ResultCol;       // per result record: its column record
    std::vector<Integer> RowLevels, ColLevels;
    std::unordered_map<UInt64, Integer> TransOf;  // (column record, row record) -> transposed record
    bool Active = false;
  };
  TValueIndexVx FValueIndex;
  void MapFontColor(TFont* Font);
  TColor MapColor(TColor Color) const;

  std::unique_ptr<TPivotAxisGroupingTreeVx> FColsAxisTree;
  bool FDragStarted = false;
  std::unique_ptr<TPivotCellDrawParamsVx> FDrawCellParams;
  Integer FFinishLoadingStatusRenderDuration = 500;
  std::unique_ptr<TPivotGridCellParamsVx> FGridCellParams;
  TCurrentCellMovedEvent FOnCurrentCellMoved;
  TGetPivotDataCellDrawParamsEventVx FOnDrawDataCell;
  TGetDataCellEditorParamsEventVx FOnGetDataCellEditorParams;
  TNotifyEvent FOnGridDefinitionChanged;
  TNotifyEvent FOnGridLayoutChanged;
  TSetDataCellEditorValueEventVx FOnSetDataCellEditorValue;
  TPivotGridOptionsVx FOptions = PivotGridVxDefaultOptions;
  TPivotDataSourceVx* FPivotDataSource = nullptr;
  // Owned as a component, child of the grid.
  TPivotProgressIndicatorPanelVx* FProgressPanel = nullptr;
  bool FRowAggrBeforeData = false;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  std::unique_ptr<TPivotAxisGroupingTreeVx> FRowsAxisTree;
  bool FShowDataBuildingProgress = true;
  bool FShowHint = false;
  bool FShowToolTips = false;
  Integer FStartLoadingStatusRenderDuration = 300;
  // Owned as the sub-component "PrintService".
  TCustomPivotGridPrintServiceVx* FPrintService = nullptr;
  Integer FDataBuildingProgressDelay = 1000;
  Integer FDataSortColNum = -1;
  TSortOrderVx FDataSortSortOrder = soAscVx;
  TPivotCellVx* FDragCell = nullptr;
  Integer FDragPos = -1;
  std::vector<TGridCoord> FDrawenCellArr;
  TPivotCellVx* FDropToCell = nullptr;
  Integer FDropToPos = -1;
  Variant FEditText;
  bool FEditUserTextModified = false;
  Integer FFullVisPivotColCount = 0;
  bool FInternalCellSizeSetting = false;
  TPivotFieldVx* FInTitleFilterPivotField = nullptr;
  TPoint FMouseDownPos{-1, -1};
  Integer FPivotArrayDataColCount = 0;
  Integer FPivotArrayDataRowCount = 0;
  std::vector<bool> FRowsCaptionExpandedState;
  bool FShowGrandTotalCols = false;
  bool FShowGrandTotalRows = false;
  Integer FStartDataCol = 0;
  Integer FStartDataRow = 0;
  Integer FValsCapDeltaRow = 0;
  Integer FVisPivotColCount = 0;
  Integer FVisPivotColCountAffix = 0;
  Integer FVisPivotRowCount = 0;
  Integer FDefaultColWidth = 80;
  TDateTimeSliceLevelsVx FDefaultDateTimeSliceLevels;
  bool FDestroying = false;
  Integer FAllocatedCells = 0;
  std::unique_ptr<TDynVarsVx> FFilterDynParams;
  // What GetVisPivotGridArray gives outside the array: an empty cell.
  TPivotCellVx FNoCell;
  // The running record of the column subtotal passes.
  Integer FTransPos = 0;
  // The loading mode: the dimmed picture without a caption, in the style's
  // colours, kept through nested starts; its fades do not wait between
  // pictures and paint at most 60.
  std::unique_ptr<TGridLoadingOverlayVx> FLoadingOverlay{std::make_unique<TGridLoadingOverlayVx>(
      this, TGridLoadingOverlayOptionsVx{.RenderNestedStarts = false,
                                         .StyleColors = true,
                                         .WaitForClock = false,
                                         .MaxFadeFrames = 60})};
  // With subtotals before data: the first member row of an expanded group
  // leaves the group's label and sign to the subtotal row above it.
  void HideRepeatedGroupLabels();
  // An expansion change of one axis: the visible layout and sizes anew.
  void AxisExpandedChanged(TPivotAxisDirectionVx AAxisDir);
  // Whether the cell continues a group that began in an earlier array row.
  bool ContinuesGroup(Integer AVisCol, Integer AVisRow, const TPivotCellVx* Cell);
  // (members of the interaction, h56b)
 public:
  // The drag object of a field drag that Source stands for in a drag
  // handler: the object itself, or the running drag of the control Source.
  static TPivotGridDrabObj* PivotDragObjectOf(TObject* Source);
  // Starts the drag of the pressed caption at once.
  void StartDrag();

 protected:
  // The grid follows the thumb while it is dragged.
  void HorzScrollBarMessage(Integer ScrollCode, Integer Pos) override;
  void VertScrollBarMessage(Integer ScrollCode, Integer Pos) override;

 private:
  // Whether Pos lies in the expand-sign square of a cell.
  bool InSignArea(const TRect& CellRect, const TPoint& Pos);
  // The position, axis keys and group levels of both editor parameter kinds.
  template <class TParams>
  void FillDataCellPosition(TParams* Params, Integer ACol, Integer ARow);
  // Closes the value filter list this grid opened when the grid goes, so
  // that the list never calls back into a grid that is gone.
  struct TFilterListGuard {
    TCustomPivotGridVx* Grid = nullptr;
    TFilterDropDownForm* Form = nullptr;
    bool GridGoing = false;
    TFilterListGuard() = default;
    TFilterListGuard(const TFilterListGuard&) = delete;
    TFilterListGuard& operator=(const TFilterListGuard&) = delete;
    ~TFilterListGuard();
  };
  TFilterListGuard FFilterListGuard;
  // (end of the members of the interaction, h56b)
};

// The pivot grid with its properties published.
class TPivotGridVx : public TCustomPivotGridVx {
  VX_CLASS(TPivotGridVx, TCustomPivotGridVx)
 public:
  explicit TPivotGridVx(TComponent* AOwner) : TCustomPivotGridVx(AOwner) {}
};

// --- print service -------------------------------------------------------------

// Prints a pivot grid's visible layout through the grid print service base.
class TCustomPivotGridPrintServiceVx : public TBaseGridPrintServiceVx {
  VX_CLASS(TCustomPivotGridPrintServiceVx, TBaseGridPrintServiceVx)
 public:
  explicit TCustomPivotGridPrintServiceVx(TComponent* AOwner) : TBaseGridPrintServiceVx(AOwner) {}
  TCustomPivotGridVx* Grid() const { return FGrid; }
  void SetGrid(TCustomPivotGridVx* Value) { FGrid = Value; }

 private:
  TCustomPivotGridVx* FGrid = nullptr;
};

class TPivotGridPrintServiceVx : public TCustomPivotGridPrintServiceVx {
  VX_CLASS(TPivotGridPrintServiceVx, TCustomPivotGridPrintServiceVx)
 public:
  explicit TPivotGridPrintServiceVx(TComponent* AOwner);
  ~TPivotGridPrintServiceVx() override;

  virtual void DrawFieldNameCell(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell);
  virtual void DrawDataCell(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell);
  virtual void DrawAxisValueCell(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell);
  virtual void DrawAxisValueCellData(Integer ACol, Integer ARow, const TRect& Rect, TPivotCellVx* Cell,
                                     bool DrawSign, bool ShowValue);

  TCanvas* GetControlCanvas() override;
  // Raises SPivotGridPrintNoGridVx without a grid, printing nothing.
  void PrintTo(TVirtualPrinter* VPrinter) override;
  bool CheckDrawLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, TColor& Color,
                     Integer& Width) override;
  void PrintCellData(Integer ACol, Integer ARow, const TRect& Rect) override;
  void SetColRowSize() override;
  // (members of the print service, h56b)
};

// The draw parameters all print services fill for data cells.
TPivotCellDrawParamsVx* PivotPrintDrawCellParamsVx();

// --- field lists and tool box -----------------------------------------------------

enum TPivotGridFieldsTypeVx { sgftFieldsListVx, sgftColFieldsVx, sgftRowFieldsVx, sgftValueFieldsVx };
VX_ENUM_NAMES(TPivotGridFieldsTypeVx, sgftFieldsListVx, sgftColFieldsVx, sgftRowFieldsVx, sgftValueFieldsVx)

// One of the four lists of a tool box: a small read-only data grid over a
// private in-memory table of texts and the pivot fields or value
// definitions they stand for.
class TCustomPivotGridFieldsVx : public TCustomDBGridVx {
  VX_CLASS(TCustomPivotGridFieldsVx, TCustomDBGridVx)
 public:
  explicit TCustomPivotGridFieldsVx(TComponent* AOwner);
  ~TCustomPivotGridFieldsVx() override;

  TPivotGridFieldsTypeVx ListType() const { return FListType; }
  void SetListType(TPivotGridFieldsTypeVx Value) { FListType = Value; }
  TMemTableVx* DataTable() const { return FDataTable; }
  TDataSource* DataSource() const { return FDataSource; }
  TPivotDataSourceVx* PivotDataSource() const { return FPivotDataSource; }
  void SetPivotDataSource(TPivotDataSourceVx* Value) { FPivotDataSource = Value; }
  TCustomPivotGridToolBoxVx* ToolBox() const { return FToolBox; }
  void SetToolBox(TCustomPivotGridToolBoxVx* Value) { FToolBox = Value; }
  TPivotFieldVx* DragPivotField() const { return FDragPivotField; }
  const String& DragPivotFieldName() const { return FDragPivotFieldName; }
  TPivotFieldValueInfoVx* DragPivotFieldValueInfo() const { return FPivotFieldValueInfo; }

  void PivotFieldGridDefinitionChanged();
  TPivotDataSourceVx* GetPivotDataSourceVx() const { return FPivotDataSource; }
  bool DragDropHitTestInfo(Integer X, Integer Y, TPoint& Point, Integer& Width, Integer& Position);
  // (members of the field list, h56b)
  // Grey for an entry that names no pivot field; the value list adds the
  // summary function: "Amount (Sum)".
  void GetColCellParamsEvent(TObject* Sender, bool EditMode, TAxisColCellParamsVx* Params);
  bool IsAutoFitColWidthsActiveMode() override;
  void CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                     const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, const TRect& ACellRect,
                      const TPoint& GridMousePos, const TPoint& CellMousePos) override;
  void DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) override;
  void DragDrop(TObject* Source, Integer X, Integer Y) override;
  // A choice changed through the list: the data source builds again when
  // it has data, so that the bound grids follow.
  void ChoicesChanged();

 protected:
  void DoStartDrag(TDragObject*& DragObject) override;
  void DoEndDrag(TObject* Target, Integer X, Integer Y) override;
  // The rows take the heights of the window's font.
  void CreateWnd() override;
  // The object of the table's current record (a pivot field or value
  // definition), or none.
  TObject* CurrentRef() const;
  void AppendItem(const String& Text, TObject* Ref);

 public:
  // (end of the members of the field list, h56b)

 protected:
  TDataSource* FDataSource = nullptr;
  TMemTableVx* FDataTable = nullptr;
  TPivotFieldVx* FDragPivotField = nullptr;
  String FDragPivotFieldName;
  TPivotGridFieldsTypeVx FListType = sgftFieldsListVx;
  TPivotFieldValueInfoVx* FPivotFieldValueInfo = nullptr;
  TPivotDataSourceVx* FPivotDataSource = nullptr;
  TCustomPivotGridToolBoxVx* FToolBox = nullptr;
};

// A panel that lays out a pivot: all pivot fields of a data source and its
// row, column and value lists, with drags between them.
class TCustomPivotGridToolBoxVx : public TCustomPanel, public IPivotDataSourceNotificationVx {
  VX_CLASS(TCustomPivotGridToolBoxVx, TCustomPanel)
 public:
  explicit TCustomPivotGridToolBoxVx(TComponent* AOwner);
  ~TCustomPivotGridToolBoxVx() override;

  TPivotDataSourceVx* PivotDataSource() const { return FPivotDataSource; }
  void SetPivotDataSource(TPivotDataSourceVx* Value);
  TStringList* ColumnFields() const { return GetColumnFields(); }
  TStringList* RowFields() const { return GetRowFields(); }
  TValueFieldsCollectionVx* ValueFieldsInfo() const { return GetValueFieldsInfo(); }
  TPivotValueTypesVx VisibleAggregateFunctions() const { return FVisibleAggregateFunctions; }
  void SetVisibleAggregateFunctions(TPivotValueTypesVx Value) { FVisibleAggregateFunctions = Value; }
  TStringList* GetColumnFields() const;
  TStringList* GetRowFields() const;
  TValueFieldsCollectionVx* GetValueFieldsInfo() const;

  TCustomPivotGridFieldsVx* FieldListGrid() const { return FFieldListGrid; }
  TCustomPivotGridFieldsVx* ColsListGrid() const { return FColsListGrid; }
  TCustomPivotGridFieldsVx* RowsListGrid() const { return FRowsListGrid; }
  TCustomPivotGridFieldsVx* ValsListGrid() const { return FValsListGrid; }

  void PivotGridDefinitionChanged(TObject* Grid);
  void PivotDataPanelResize(TObject* Sender);

  bool PivotDataChangeProgress(TObject* Sender, Cardinal ElapsedTicks, Integer Percent) override;
  void PivotFieldsChanged(TObject* Sender) override;
  void PivotStructureChanged(TObject* Sender) override;
  void PivotDataChanged(TObject* Sender) override;
  void PivotDataStartChanging(TObject* Sender) override;
  void PivotDataChangingCanceled(TObject* Sender) override;
  void PivotDataFinishChanging(TObject* Sender) override;
  // (members of the tool box, h56b)
  // All twelve summary functions, the default of VisibleAggregateFunctions.
  static TPivotValueTypesVx AllAggregateFunctions();
  // (end of the members of the tool box, h56b)

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

  TPivotDataSourceVx* FPivotDataSource = nullptr;
  TPivotValueTypesVx FVisibleAggregateFunctions;
  // The children, owned as components of the tool box.
  TLabel* FColsLabel = nullptr;
  TCustomPivotGridFieldsVx* FColsListGrid = nullptr;
  TCustomPivotGridFieldsVx* FFieldListGrid = nullptr;
  TCustomPanel* FFieldListPanel = nullptr;
  TCustomPanel* FPivotDataPanel = nullptr;
  TLabel* FRowsLabel = nullptr;
  TCustomPivotGridFieldsVx* FRowsListGrid = nullptr;
  TSplitter* FSplitter = nullptr;
  TLabel* FValsLabel = nullptr;
  TCustomPivotGridFieldsVx* FValsListGrid = nullptr;
};

// The tool box with its properties published.
class TPivotGridToolBoxVx : public TCustomPivotGridToolBoxVx {
  VX_CLASS(TPivotGridToolBoxVx, TCustomPivotGridToolBoxVx)
 public:
  explicit TPivotGridToolBoxVx(TComponent* AOwner) : TCustomPivotGridToolBoxVx(AOwner) {}
};

// --- export --------------------------------------------------------------------

enum TPivotGridExportAsOLEXLSOptionVx { pgxlsColoredVx, pgxlsDataAsEditText };
VX_ENUM_NAMES(TPivotGridExportAsOLEXLSOptionVx, pgxlsColoredVx, pgxlsDataAsEditText)
using TPivotGridExportAsOLEXLSOptionsVx = TSet<TPivotGridExportAsOLEXLSOptionVx, 8>;

// Copies what the grid shows into a new workbook of the spreadsheet
// application and returns the application's automation object.
Variant ExportPivotGridVxToOleExcel(TCustomPivotGridVx* Grid, TPivotGridExportAsOLEXLSOptionsVx Options);

// (end of pivot grid control)

}  // namespace vx
