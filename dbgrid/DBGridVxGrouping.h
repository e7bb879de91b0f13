#pragma once
// DBGridVxGrouping: the data grid's grouping model: group levels, the group data tree and its nodes.
//
// A grid groups its records by the values of chosen columns: each level of
// the grouping object is bound to a column; the levels that have a column
// are the active ones, in collection order. A record's full group key is an
// array of the active levels' key values followed by its view record
// number, so that no two records share one. Grouping reads an in-memory
// table's view (IMemTableVx) without moving the data set.
//
// This header does not include dbgrid/DBGridVx.h (which includes it): the
// grid classes are declared ahead where needed.
//
// Everything here is for the UI thread.

#include <memory>
#include <vector>

#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TGridDataGroupsVx;
class TParentFontVx;
class TGridDataGroupLevelVx;
class TGridDataGroupLevelsVx;
class TGridGroupDataTreeVx;
class TGroupDataTreeNodeVx;
class TGridDataGroupRowDefValuesVx;
class TGridGroupLinePenVx;

// A full group key asked of a grid that reads no in-memory table.
inline constexpr const char* SGroupKeyNeedsMemTableVx =
    "TGridDataGroupsVx.GetKeyValueForViewRecNo: the grid reads no in-memory table";

// A level given a column that is not one of its grid's columns.
inline constexpr const char* SGroupLevelForeignColumnVx =
    "TGridDataGroupLevelVx.SetColumn: the column is not one of the grid's columns";

// ---------------------------------------------------------------------------
// The group data tree

enum TGroupDataTreeNodeTypeVx { dntDataSetRecordVx, dntDataGroupVx, dntDataGroupFooterVx };
VX_ENUM_NAMES(TGroupDataTreeNodeTypeVx, dntDataSetRecordVx, dntDataGroupVx, dntDataGroupFooterVx)

// One node of the group tree: a group of the records that share a level's
// key value, a record of the in-memory table's view, or a group footer row.
// Footer nodes are the last FooterItemCount children of their parent.
// Neither the level nor the data set is owned.
class TGroupDataTreeNodeVx : public TBaseTreeNodeVx {
  VX_CLASS(TGroupDataTreeNodeVx, TBaseTreeNodeVx)
 public:
  TGroupDataTreeNodeVx() = default;

  TGroupDataTreeNodeTypeVx NodeType() const { return FGroupDataTreeNodeType; }
  void SetNodeType(TGroupDataTreeNodeTypeVx Value) { FGroupDataTreeNodeType = Value; }
  // A group node's level; nil for the other kinds.
  TGridDataGroupLevelVx* DataGroupLevel() const { return FDataGroupLevel; }
  void SetDataGroupLevel(TGridDataGroupLevelVx* Value) { FDataGroupLevel = Value; }
  // A record node's view record number; for a group node the record that
  // made or last re-found it (-1 while records are re-added).
  Integer DataSetRecordViewNo() const { return FDataSetRecordViewNo; }
  void SetDataSetRecordViewNo(Integer Value) { FDataSetRecordViewNo = Value; }
  // A group node: its level's key value. A record node: its view record number.
  const Variant& KeyValue() const { return FKeyValue; }
  void SetKeyValue(const Variant& Value) { FKeyValue = Value; }
  // A record node's full group key.
  const Variant& FullKey() const { return FFullKey; }
  void SetFullKey(const Variant& Value) { FFullKey = Value; }
  // A group node's key as text, fixed when the node is made.
  const String& DisplayValue() const { return FDisplayValue; }
  void SetDisplayValue(const String& Value) { FDisplayValue = Value; }
  Integer FooterItemCount() const { return FFooterItemCount; }
  void SetFooterItemCount(Integer Value) { FFooterItemCount = Value < 0 ? 0 : Value; }

  // The data children: groups or records, without the footer nodes.
  Integer Count() const;
  Integer FullItemCount() const { return TBaseTreeNodeVx::Count(); }
  TGroupDataTreeNodeVx* DataItem(Integer Index) const;
  TGroupDataTreeNodeVx* Parent() const;

 private:
  TGroupDataTreeNodeTypeVx FGroupDataTreeNodeType = dntDataSetRecordVx;
  TGridDataGroupLevelVx* FDataGroupLevel = nullptr;
  Integer FDataSetRecordViewNo = -1;
  Variant FKeyValue;
  Variant FFullKey;
  String FDisplayValue;
  Integer FFooterItemCount = 0;
};

// The tree behind a grouped grid, owned by the grouping object; its nodes
// are TGroupDataTreeNodeVx. Empty until grouping works; filling it from the
// in-memory table is the grid's (a later part).
class TGridGroupDataTreeVx : public TTreeListVx {
  VX_CLASS(TGridGroupDataTreeVx, TTreeListVx)
 public:
  TGridGroupDataTreeVx(TGridDataGroupsVx* AGridDataGroups, TTreeNodeClassVx NodeClass);

  TGridDataGroupsVx* GridDataGroups() const { return FGridDataGroups; }
  TGroupDataTreeNodeVx* Root() const;
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  Integer UpdateCount() const { return FUpdateCount; }
  // Frees every node of tree level Level (1 = the first level's groups)
  // with its subtree.
  void DeleteRecordNodesUpToLevel(Integer Level);

 private:
  TGridDataGroupsVx* FGridDataGroups;
  Integer FUpdateCount = 0;
};

// ---------------------------------------------------------------------------
// Group-row defaults

// The line under every group row: clDefault means the grid's bright line colour.
class TGridGroupLinePenVx : public TPersistent {
  VX_CLASS(TGridGroupLinePenVx, TPersistent)
 public:
  explicit TGridGroupLinePenVx(TGridDataGroupRowDefValuesVx* AOwner) : FOwner(AOwner) {}
  void Assign(TPersistent* Source) override;

  TColor Color() { return GetColor(); }
  Integer Width() { return GetWidth(); }

  virtual TColor GetColor() { return FColor; }
  virtual Integer GetWidth() { return FWidth; }
  // Each stores a changed value and has the grouping object repaint.
  virtual void SetColor(TColor Value);
  virtual void SetWidth(Integer Value);

 protected:
  TPersistent* GetOwner() override;

 private:
  TGridDataGroupRowDefValuesVx* FOwner;
  TColor FColor = clDefault;
  Integer FWidth = 1;
};

// The defaults of every level's FooterInGroupRow, RowHeight and RowLines
// that the level does not store. No copying of its own: assigning one
// raises the platform's assignment error.
class TGridDataGroupRowDefValuesVx : public TPersistent {
  VX_CLASS(TGridDataGroupRowDefValuesVx, TPersistent)
 public:
  explicit TGridDataGroupRowDefValuesVx(TGridDataGroupsVx* ADataGroups);
  ~TGridDataGroupRowDefValuesVx() override;

  TGridDataGroupsVx* DataGroups() const { return FDataGroups; }
  // Each setter stores a changed value and reports a footer structure change.
  bool FooterInGroupRow() const { return FFooterInGroupRow; }
  void SetFooterInGroupRow(bool Value);
  Integer RowHeight() const { return FRowHeight; }
  void SetRowHeight(Integer Value);
  Integer RowLines() const { return FRowLines; }
  void SetRowLines(Integer Value);
  TGridGroupLinePenVx* BottomLine() const { return FBottomLine.get(); }
  void SetBottomLine(TGridGroupLinePenVx* Value) { FBottomLine->Assign(Value); }

 protected:
  TPersistent* GetOwner() override;

 private:
  TGridDataGroupsVx* FDataGroups;
  bool FFooterInGroupRow = false;
  Integer FRowHeight = 0;
  Integer FRowLines = 0;
  std::unique_ptr<TGridGroupLinePenVx> FBottomLine;
};

// ---------------------------------------------------------------------------
// Levels

// One grouping level: the column whose value it groups by (not owned; no
// key without it), the order of its groups and the look of its group rows.
// Colour and font follow the grouping object while the Parent flags are on;
// RowHeight, RowLines and FooterInGroupRow follow the group-row defaults
// while their Stored flags are off.
class TGridDataGroupLevelVx : public TCollectionItem {
  VX_CLASS(TGridDataGroupLevelVx, TCollectionItem)
 public:
  explicit TGridDataGroupLevelVx(TCollection* Collection);
  ~TGridDataGroupLevelVx() override;

  // The levels collection and its grouping object and grid (nil outside one).
  TGridDataGroupLevelsVx* Levels() const;
  TGridDataGroupsVx* DataGroups() const;
  TCustomDBGridVx* Grid() const;

  TColumnVx* Column() const { return FColumn; }
  // Stores a changed column and reports the change, which re-checks the
  // active levels. In a grid, raises EInvalidGridOperationVx for a column
  // that is not one of the grid's, keeping the old one.
  void SetColumn(TColumnVx* Value);
  TSortOrderVx SortOrder() const { return FSortOrder; }
  // Stores a changed order and has the active level re-sorted.
  void SetSortOrder(TSortOrderVx Value);

  TColor Color();
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font();
  void SetFont(TFont* Value);
  bool ParentFont() const;
  void SetParentFont(bool Value);
  // With ParentFont on, copies the default font in without a change report.
  void RefreshDefaultFont();
  virtual TColor DefaultColor();
  virtual TFont* DefaultFont();

  bool FooterInGroupRow() const;
  void SetFooterInGroupRow(bool Value);
  bool FooterInGroupRowStored() const { return FFooterInGroupRowStored; }
  void SetFooterInGroupRowStored(bool Value);
  Integer RowHeight() const;
  void SetRowHeight(Integer Value);
  bool RowHeightStored() const { return FRowHeightStored; }
  void SetRowHeightStored(bool Value);
  Integer RowLines() const;
  void SetRowLines(Integer Value);
  bool RowLinesStored() const { return FRowLinesStored; }
  void SetRowLinesStored(bool Value);
  bool ParentFooters() const { return FParentFooters; }
  void SetParentFooters(bool Value) { FParentFooters = Value; }

  // The level's title rectangle in the grouping panel, set by the grid.
  const TRect& GroupPanelRect() const { return FGroupPanelRect; }
  void SetGroupPanelRect(const TRect& Value) { FGroupPanelRect = Value; }

  virtual TColor DefaultFooterColor();
  virtual TFont* DefaultFooterFont();
  // Repaints the grid.
  virtual void DrawFormatChanged();
  // Empty here; the grid's level builds the caption.
  virtual String GetGroupRowText(TGroupDataTreeNodeVx* GroupDataTreeNode);
  // Null, or the bound column's field value when its data set is open.
  virtual Variant GetKeyValue();
  // The node's key value as text (Null gives an empty text).
  virtual String GetKeyValueAsText(TGroupDataTreeNodeVx* GroupDataTreeNode);

  void Assign(TPersistent* Source) override;

 protected:
  // The grid's name, ".DataGrouping", and "['<field name>']" when the
  // column has a field name; empty outside a grid.
  String GetDisplayName() const override;

 private:
  void FontChanged();

  TColumnVx* FColumn = nullptr;
  TSortOrderVx FSortOrder = soAscVx;
  TColor FColor = clWindow;
  // The own font under the ParentFont rule of the data grid's settings.
  std::unique_ptr<TParentFontVx> FFont;
  bool FParentColor = true;
  bool FParentFooters = true;
  bool FFooterInGroupRow = false;
  bool FFooterInGroupRowStored = false;
  Integer FRowHeight = 0;
  bool FRowHeightStored = false;
  Integer FRowLines = 0;
  bool FRowLinesStored = false;
  TRect FGroupPanelRect{};
};

// The levels of a grouping object, owned by it.
class TGridDataGroupLevelsVx : public TCollection {
  VX_CLASS(TGridDataGroupLevelsVx, TCollection)
 public:
  TGridDataGroupLevelsVx(TGridDataGroupsVx* AOwner, TCollectionItemClass ItemClass);

  TGridDataGroupLevelVx* Add();
  TGridDataGroupLevelVx* Items(Integer Index) const;
  // Copies Value into the level at Index.
  void SetItems(Integer Index, TGridDataGroupLevelVx* Value);
  TGridDataGroupsVx* DataGroup() const { return FDataGroups; }
  TCustomDBGridVx* Grid() const;
  TPersistent* GetOwner() override;

  // A level's sort order changed: an active level is re-sorted.
  virtual void OrderChanged(TGridDataGroupLevelVx* Level);

 protected:
  // Then re-checks the active levels.
  void Update(TCollectionItem* Item) override;

 private:
  TGridDataGroupsVx* FDataGroups;
};

// ---------------------------------------------------------------------------
// The grouping object

// The grouping of a grid: whether it is on, the levels and the active ones
// (those with a column, with their columns), the group tree, the group-row
// defaults, the colour and font of group rows and whether the grid shows
// its grouping panel. Owns the levels, the tree, the defaults and its
// font; the grid is not owned. The grid's descendant decides when grouping
// works and binds levels to columns by name.
class TGridDataGroupsVx : public TPersistent {
  VX_CLASS(TGridDataGroupsVx, TPersistent)
 public:
  explicit TGridDataGroupsVx(TCustomDBGridVx* AGrid);
  ~TGridDataGroupsVx() override;

  TCustomDBGridVx* Grid() const { return FGrid; }

  bool Active() const { return FActive; }
  // Stores a changed value and calls ActiveChanged.
  void SetActive(bool Value);
  TColor Color();
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font();
  void SetFont(TFont* Value);
  bool ParentFont() const;
  void SetParentFont(bool Value);
  void RefreshDefaultFont();
  bool DefaultStateExpanded() const { return FDefaultStateExpanded; }
  void SetDefaultStateExpanded(bool Value) { FDefaultStateExpanded = Value; }
  TGridDataGroupLevelsVx* GroupLevels() const { return FGroupLevels.get(); }
  void SetGroupLevels(TGridDataGroupLevelsVx* Value);
  bool GroupPanelVisible() const { return FGroupPanelVisible; }
  // Stores a changed value and has the grid relayout its grouping panel.
  void SetGroupPanelVisible(bool Value);
  TGridDataGroupRowDefValuesVx* GroupRowDefValues() const { return FGroupRowDefValues.get(); }
  void SetGroupRowDefValues(TGridDataGroupRowDefValuesVx* Value);
  bool ShiftFolldataGroupRow() const { return FShiftFolldataGroupRow; }
  // Stores a changed value and relayouts the grid.
  void SetShiftFolldataGroupRow(bool Value);

  TGridDataGroupLevelVx* ActiveGroupLevels(Integer Index) const;
  Integer ActiveGroupLevelsCount() const { return static_cast<Integer>(FActiveGroupLevels.size()); }
  TColumnVx* ActiveGroupColumns(Integer Index) const;
  TGridGroupDataTreeVx* GroupDataTree() const { return FGroupDataTree.get(); }
  bool ColumnsLoadedFlag() const { return FColumsLoaded; }

  // The full group key of a view record: the active levels' keys and the
  // record number last. Reads the record by instant read when it is not
  // the one being read; raises EInvalidGridOperationVx when the grid
  // reads no in-memory table.
  Variant GetKeyValueForViewRecNo(Integer ViewRecNo);
  const Variant& InsertingKeyValue() const { return FInsertingKeyValue; }
  void SetInsertingKeyValue(const Variant& KeyValue) { FInsertingKeyValue = KeyValue; }

  // Compares the active levels with the levels that have a column; on a
  // difference drops the groups below the part that still matches,
  // rebuilds the lists and, when Active, reports the structure change.
  void CheckActiveGroupLevels();

  // Active, GroupLevels and GroupPanelVisible from another grouping object.
  void Assign(TPersistent* Source) override;

  virtual TGridDataGroupLevelsVx* CreateGroupLevels();
  // The grid's colour and font; the own ones without a grid.
  virtual TColor DefaultColor();
  virtual TFont* DefaultFont();
  virtual TColor DefaultFooterColor();
  virtual TFont* DefaultFooterFont();
  virtual void ActiveChanged() {}
  virtual void ActiveGroupingStructChanged() {}
  // Repaints the grid.
  virtual void DrawFormatChanged();
  // The levels that have a column, in order, with their columns.
  virtual void RebuildActiveGroupLevels();
  virtual void ResortActiveLevel(Integer LevelIndex, TSortOrderVx SortOrder);
  virtual bool IsGroupingWorks() { return FActive; }
  virtual void ColumnsChanged() {}
  virtual void ColumnsLoaded();
  virtual void FooterStructureChanged() {}
  virtual void FooterValuesChanged() {}

 protected:
  TPersistent* GetOwner() override;
  // The constructor made the levels through this class's own factory; a
  // descendant's constructor calls this to make them through its override.
  void RecreateGroupLevels();

 private:
  void FontChanged();

  TCustomDBGridVx* FGrid;
  bool FActive = false;
  std::unique_ptr<TGridDataGroupLevelsVx> FGroupLevels;
  std::vector<TGridDataGroupLevelVx*> FActiveGroupLevels;
  std::vector<TColumnVx*> FActiveGroupColumns;
  std::unique_ptr<TGridGroupDataTreeVx> FGroupDataTree;
  std::unique_ptr<TGridDataGroupRowDefValuesVx> FGroupRowDefValues;
  // The own font under the ParentFont rule of the data grid's settings.
  std::unique_ptr<TParentFontVx> FFont;
  TColor FColor = clWindow;
  bool FParentColor = true;
  bool FGroupPanelVisible = false;
  bool FDefaultStateExpanded = false;
  bool FShiftFolldataGroupRow = true;
  Variant FInsertingKeyValue;
  bool FColumsLoaded = false;
};

}  // namespace vx
