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

#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Persistent.h"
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
