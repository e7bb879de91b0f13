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
// Neither this header nor its sources include dbgrid/DBGridVx.h (which
// includes it): the grid classes are declared ahead where needed, and the
// model asks the grid what it needs through IGridDataGroupsHostVx, which
// the data grid's grouping object hands it.
//
// Group footers show one aggregate per grid column under every group and,
// at the root, the grand totals.
//
// Everything here is for the UI thread.

#include <memory>
#include <vector>

#include "foundation/MemTreeVx.h"
#include "foundation/VexorVCL.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Collection.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Graphics.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

class TCustomDBGridVx;
class TColumnVx;
class TDBGridColumnsVx;
class TDataSet;
class IMemTableVx;
class TGridDataGroupFooterVx;
class TGridDataGroupFootersVx;
class TGridDataGroupFootersDefValuesVx;
class TGridDataGroupFooterColumnItemVx;
class TGridDataGroupFooterColumnItemsVx;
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

// The aggregate of a group footer item.
enum TGroupFooterValueTypeVx {
  gfvNonVx, gfvSumVx, gfvAvgVx, gfvCountVx, gfvMaxVx, gfvMinVx, gfvStaticTextVx, gfvCustomVx
};
VX_ENUM_NAMES(TGroupFooterValueTypeVx, gfvNonVx, gfvSumVx, gfvAvgVx, gfvCountVx, gfvMaxVx, gfvMinVx,
              gfvStaticTextVx, gfvCustomVx)

// What the grouping model asks of the grid it groups: the grid's name,
// state and look, its data, its columns and their fields, the steps the
// grid takes when the group tree changes, the heights of the tree's rows,
// the selected records and the application's steps of group footers. The
// data grid's grouping object hands its grid's answer to the model; a
// model without one groups nothing for a grid.
class IGridDataGroupsHostVx {
 public:
  virtual ~IGridDataGroupsHostVx() = default;

  // The grid as the owner of its grouping, its name, state and look.
  virtual TPersistent* GridOwner() = 0;
  virtual String GridName() = 0;
  virtual TComponentState GridComponentState() = 0;
  virtual bool GridDestroying() = 0;
  virtual bool GridHandleAllocated() = 0;
  virtual TColor GridColor() = 0;
  virtual TFont* GridFont() = 0;
  // The in-memory table the grid reads (nil: none) and its data set.
  virtual IMemTableVx* MemTable() = 0;
  virtual TDataSet* DataSet() = 0;

  // The grid's columns in collection order, whether Column is one of them,
  // whether they are the grid's own (customized) ones, and a column's
  // field (nil), field name and display format.
  virtual Integer ColumnCount() = 0;
  virtual TColumnVx* Column(Integer Index) = 0;
  virtual bool IsGridColumn(const TColumnVx* Column) = 0;
  virtual bool ColumnsCustomized() = 0;
  virtual TField* ColumnField(TColumnVx* Column) = 0;
  virtual String ColumnFieldName(const TColumnVx* Column) = 0;
  virtual String ColumnDisplayFormat(const TColumnVx* Column) = 0;

  // The grid's steps: repaint, relayout, the group panel's visibility
  // changed, the shown rows changed, a node and its subtree about to go,
  // the current group row follows the view record ViewNo.
  virtual void Invalidate() = 0;
  virtual void LayoutChanged() = 0;
  virtual void GroupPanelVisibleChanged() = 0;
  virtual void DataGroupsVisibleChanged() = 0;
  virtual void GroupNodeDeleting(const TBaseTreeNodeVx* Node) = 0;
  virtual void GotoRecordViewNo(Integer ViewNo) = 0;
  // The grid's flag that it moves the data set itself: set while the tree
  // adds a record, so that the grid does not follow the data set meanwhile.
  virtual bool& UpdatingDatasetPos() = 0;

  // Heights: of the record being read, of a group or footer node, and the
  // grid's cached height of data row Index is to be computed again.
  virtual Integer CurRecordRowHeight() = 0;
  virtual Integer GroupNodeHeight(TGroupDataTreeNodeVx* Node) = 0;
  virtual void UpdateDataRowHeight(Integer Index) = 0;

  // The grid's selected records: how many, and whether Bookmark is one.
  virtual Integer SelectedRowCount() = 0;
  virtual bool IsSelectedRow(const TBookmark& Bookmark) = 0;

  // Group footers: the function name in front of a value, and the steps of
  // a footer item the application may take over (Processed: it did).
  virtual String GroupFooterFunctionName(TGroupFooterValueTypeVx ValueType) = 0;
  virtual void FooterItemAggregateValue(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                        TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                        TGroupDataTreeNodeVx* Node, bool& Processed) = 0;
  virtual void FooterItemFinalizeValue(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                       TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                       bool& Processed) = 0;
  virtual void FooterItemToDisplayText(TColumnVx* Column, TGridDataGroupFooterVx* GroupFooter,
                                       TGridDataGroupFooterColumnItemVx* FooterColumnItem, Variant& AValue,
                                       String& DisplayValue, bool& Processed) = 0;
};

// The order of two group key values (-1, 0, 1): the order of DBVarCompareValue
// for values it can compare (Null first); values it cannot compare (a text
// against a number, say) by their Variant type code, then by their text, so
// that they never count as one key. Arrays element by element.
Integer CompareGroupKeyValues(const Variant& A, const Variant& B);

// A colour that follows a default while its Parent flag is on: the rule of
// the grouping object, its levels, the footers and their items.
class TGroupParentColorVx {
 public:
  TColor Get(TColor Default) const { return FParentColor ? Default : FColor; }
  TColor Own() const { return FColor; }
  bool ParentColor() const { return FParentColor; }
  // Stores the colour and clears the Parent flag; whether anything changed.
  bool SetColor(TColor Value) {
    if (!FParentColor && FColor == Value) return false;
    FColor = Value;
    FParentColor = false;
    return true;
  }
  bool SetParentColor(bool Value) {
    if (FParentColor == Value) return false;
    FParentColor = Value;
    return true;
  }

 private:
  TColor FColor = clWindow;
  bool FParentColor = true;
};

// A value that follows a default until it is set (then it is stored):
// the rule of the levels' and the footers' stored-or-default settings.
template <class T>
class TGroupStoredValueVx {
 public:
  T Get(const T& Default) const { return FStored ? FValue : Default; }
  bool Stored() const { return FStored; }
  // Nothing when stored and equal; else stores; whether it changed.
  bool Set(const T& Value) {
    if (FStored && FValue == Value) return false;
    FStored = true;
    FValue = Value;
    return true;
  }
  // A new flag resets the value to the default; whether it changed.
  bool SetStored(bool Value, const T& Default) {
    if (FStored == Value) return false;
    FStored = Value;
    FValue = Default;
    return true;
  }

 private:
  T FValue{};
  bool FStored = false;
};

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
  // A footer node's footer; nil for the other kinds.
  TGridDataGroupFooterVx* DataGroupFooter() const { return FDataGroupFooter; }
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
  // How many children at the end are footer nodes.
  Integer FooterItemCount() const { return FFooterItemCount; }
  // Appends footer nodes at the end, or frees them from the last one
  // backwards, until there are Value of them.
  void SetFooterItemCount(Integer Value);

  // The data children: groups or records, without the footer nodes.
  Integer Count() const;
  Integer FullItemCount() const { return TBaseTreeNodeVx::Count(); }
  TGroupDataTreeNodeVx* DataItem(Integer Index) const;
  TGroupDataTreeNodeVx* FooterItem(Integer Index) const;
  // A footer node's value for column item Index (Empty out of range).
  Variant FooterValues(Integer Index) const;
  // A footer node's values, one per column item of its footer: the
  // accumulators while the values are counted, the shown values after.
  std::vector<Variant>& FooterValueArr() { return FFooterValue; }
  TGroupDataTreeNodeVx* Parent() const;
  TGridGroupDataTreeVx* Tree() const;

  // The cached row height, recomputed first when marked dirty.
  Integer RowHeight();
  void SetRowHeight(Integer Value);
  bool RowHeightNeedUpdate() const { return FRowHeightNeedUpdate; }
  void RowDataChanged() { FRowHeightNeedUpdate = true; }
  // Group and footer nodes ask the grid's group row height, a record node
  // its record's row height (read instantly); 0 outside a grid.
  void UpdateRowHeight();

  // Binds the footer nodes: the root's to the grouping object's footers, a
  // group node's to its level's used footers; every value Empty.
  void ResetFooters();
  // A record node that is the last data child of its parent.
  bool RecordNodeLastInGroup() const;
  // A group of the last active level, or the first footer of one.
  bool CanAppendDataRec() const;
  // Inserts a record after the last record of this group (the Insert key
  // on a group row): the inserting key places it there.
  void AppendDataRec(IMemTableVx* MemTable, TDataSet* DataSet);
  // Over the records below: 0 none selected, 1 all, 2 some.
  Integer GetChildSelectionState();

  // Sorts only the data children; the footer nodes stay last.
  void SortData(const TCompareNodesVx& Compare, TObject* ParamSort, bool ARecurse) override;

 private:
  friend class TGridGroupDataTreeVx;
  void BindFooter(TGridDataGroupFooterVx* Footer);

  TGroupDataTreeNodeTypeVx FGroupDataTreeNodeType = dntDataSetRecordVx;
  TGridDataGroupLevelVx* FDataGroupLevel = nullptr;
  TGridDataGroupFooterVx* FDataGroupFooter = nullptr;
  Integer FDataSetRecordViewNo = -1;
  Variant FKeyValue;
  Variant FFullKey;
  String FDisplayValue;
  Integer FFooterItemCount = 0;
  std::vector<Variant> FFooterValue;
  Integer FRowHeight = 0;
  bool FRowHeightNeedUpdate = true;
};

// The tree behind a grouped grid, owned by the grouping object; its nodes
// are TGroupDataTreeNodeVx. The root holds the first level's groups (or the
// records, without active levels) and then the grand-total footer nodes; a
// group holds its sub-groups or records and then its footer nodes. Filled
// from the in-memory table by instant reads and kept up to date record by
// record. The flat list holds the nodes the grid shows, one per data row.
class TGridGroupDataTreeVx : public TTreeListVx {
  VX_CLASS(TGridGroupDataTreeVx, TTreeListVx)
 public:
  TGridGroupDataTreeVx(TGridDataGroupsVx* AGridDataGroups, TTreeNodeClassVx NodeClass);
  ~TGridGroupDataTreeVx() override;

  TGridDataGroupsVx* GridDataGroups() const { return FGridDataGroups; }
  TGroupDataTreeNodeVx* Root() const;
  TGroupDataTreeNodeVx* GetRoot() const { return Root(); }
  // Nesting count; while above 0 expanding and collapsing do not rebuild
  // the flat list and the grid skips view rebuilds.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  Integer UpdateCount() const { return FUpdateCount; }
  // Frees every node (hides the base's, which tells nothing of it).
  void Clear();

  // Building and updating.
  // Re-adds every record, keeping the groups that still have records with
  // their place, expanded state and display value.
  void RebuildDataTreeEx(IMemTableVx* MemTable);
  // Clears the tree first and makes the grand-total footer nodes again;
  // counts no footers.
  void RebuildDataTree(IMemTableVx* MemTable);
  void RecordInserted(Integer RecNum);
  void RecordChanged(Integer RecNum);
  void RecordDeleted(Integer RecNum);
  void UpdateRecordNodePosInTree(TGroupDataTreeNodeVx* RecNode);
  // Frees the record node and the ancestors it leaves without data children.
  void DeleteRecordNode(TGroupDataTreeNodeVx* RecNode);
  // Frees every record node, and the empty groups whose level is no longer
  // the active one at their depth.
  void DeleteRecordNodes();
  // Frees every group node without data children (emptied parents too).
  void DeleteEmptyNodes();
  // Frees every node of tree level Level (1 = the first level's groups)
  // with its subtree.
  void DeleteRecordNodesUpToLevel(Integer Level);
  // Places a new record node for a full key, making the missing groups;
  // the caller fills in the record node.
  TGroupDataTreeNodeVx* AddRecordNodeForKey(const Variant& Key, Integer RecViewNo);
  // Where Key1 goes among ParentNode's data children: naAddChildVx with a
  // node means that node has the key; naInsertVx before it; naAddVx after
  // it; naAddChildVx without a node: no data children.
  TGroupDataTreeNodeVx* GetNodeToInsertForKey1(TGroupDataTreeNodeVx* ParentNode, const Variant& Key1,
                                               TSortOrderVx SortOrder, TNodeAttachModeVx& InsertMode);
  // A new last data child of Parent, before its footer nodes.
  TGroupDataTreeNodeVx* AddChildDataNode(const String& Text, TGroupDataTreeNodeVx* Parent, TObject* Data);
  // AddNode that keeps footer nodes last.
  void AddDataNode(TGroupDataTreeNodeVx* Node, TGroupDataTreeNodeVx* Destination, TNodeAttachModeVx Mode,
                   bool ReIndex);
  // Writes the inserting key's level values into the fields of the record
  // being inserted.
  void SetDataSetkeyValue();

  // Shown rows.
  void RebuildFlatVisibleList();
  // The flat list follows every change of the tree's shape on its next read.
  TGroupDataTreeNodeVx* FlatVisibleItem(Integer Index) const;
  TGroupDataTreeNodeVx* GetFlatVisibleItem(Integer Index) const { return FlatVisibleItem(Index); }
  Integer FlatVisibleCount() const;
  Integer GetVisibleCount() const { return FlatVisibleCount(); }
  Integer IndexOfVisibleNode(const TGroupDataTreeNodeVx* Node) const;
  // The first shown node of any kind with that record number; -1 for none.
  Integer IndexOfVisibleRecordViewNo(Integer RecordViewNo) const;

  // Order and expansion.
  // Re-sorts the groups of active level LevelIndex (0-based).
  void ResortLevel(Integer LevelIndex, TSortOrderVx SortOrder);
  Integer CompareNodes(TGroupDataTreeNodeVx* Node1, TGroupDataTreeNodeVx* Node2, TSortOrderVx SortOrder);
  void CollapseLevel(Integer Level);
  void ExpandLevel(Integer Level);
  // Expands every ancestor of Node below the root.
  void ExpandNodePathToView(TGroupDataTreeNodeVx* Node);

  // Walking.
  TGroupDataTreeNodeVx* GetFirstNodeAtLevel(Integer Level) const;
  TGroupDataTreeNodeVx* GetNextNodeAtLevel(TGroupDataTreeNodeVx* Node, Integer Level) const;
  // The first record node in tree order with that number; nil for none.
  TGroupDataTreeNodeVx* GetNodeByRecordViewNo(Integer RecordViewNo) const;

  // Footers and heights.
  void RebuildFooters();
  void RecalculateFootersValues();
  // Adds the record read instantly (Node's) to the footers of every group
  // around it and of the root.
  void AggregateValuesForDataNode(TGroupDataTreeNodeVx* Node);
  void UpdateAllDataRowHeights();

  // Rebuilds the flat list unless inside an update.
  void ExpandedChanged(TBaseTreeNodeVx* Node) override;

 protected:
  void TreeChanged(TBaseTreeNodeVx* Node, TTreeListNotificationVx Operation, Integer OldIndex,
                   TBaseTreeNodeVx* OldParent) override;
  // Neither the shown list nor the grid's current node keeps a node that goes.
  void NodeDeleting(TBaseTreeNodeVx* Node) override;

 public:
  // The grouping object's grid and its in-memory table (nil without).
  TCustomDBGridVx* Grid() const;
  // What the grid answers the grouping model; nil without a grid.
  IGridDataGroupsHostVx* GridHost() const;
  IMemTableVx* MemTable() const;

 private:
  // The record node's fields for view row R and its full key.
  void FillRecordNode(TGroupDataTreeNodeVx* Node, Integer R, const Variant& Key);
  // Tells the grid that the shown rows changed.
  void VisibleChanged();
  // UpdateAllDataRowHeights (unless the grid does it on hearing of the
  // shown rows), then RebuildFlatVisibleList.
  void UpdateHeightsAndShownRows();
  // Every node numbered from RecNum on moves by Delta (records also in their keys).
  void ShiftRecordViewNumbers(Integer RecNum, Integer Delta, bool FromAbove);
  bool AnyFooterItems() const;
  void BuildFlatVisibleList() const;
  const std::vector<TGroupDataTreeNodeVx*>& FlatList() const;

  TGridDataGroupsVx* FGridDataGroups;
  mutable std::vector<TGroupDataTreeNodeVx*> FFlatVisibleList;
  mutable bool FFlatVisibleListObsolete = false;
  Integer FUpdateCount = 0;
};

// Holds the tree inside an update for as long as it lives.
class TGroupDataTreeUpdateVx {
 public:
  explicit TGroupDataTreeUpdateVx(TGridGroupDataTreeVx* ATree) : FTree(ATree) { FTree->BeginUpdate(); }
  ~TGroupDataTreeUpdateVx() { FTree->EndUpdate(); }
  TGroupDataTreeUpdateVx(const TGroupDataTreeUpdateVx&) = delete;
  TGroupDataTreeUpdateVx& operator=(const TGroupDataTreeUpdateVx&) = delete;

 private:
  TGridGroupDataTreeVx* FTree;
};

// Reads one view row of an in-memory table for as long as it lives (an
// instant read with its leave on every path); nothing when the row is the
// one read already, or without a table.
class TGroupInstantReadVx {
 public:
  TGroupInstantReadVx(IMemTableVx* AMemTable, Integer ViewRow, bool Always = false);
  ~TGroupInstantReadVx();
  TGroupInstantReadVx(const TGroupInstantReadVx&) = delete;
  TGroupInstantReadVx& operator=(const TGroupInstantReadVx&) = delete;

 private:
  IMemTableVx* FMemTable = nullptr;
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
// Group footers

// The defaults of every footer's ShowFunctionName and RunTimeCustomizable.
class TGridDataGroupFootersDefValuesVx : public TPersistent {
  VX_CLASS(TGridDataGroupFootersDefValuesVx, TPersistent)
 public:
  explicit TGridDataGroupFootersDefValuesVx(TGridDataGroupsVx* ADataGroups) : FDataGroups(ADataGroups) {}
  void Assign(TPersistent* Source) override;

  TGridDataGroupsVx* DataGroups() const { return FDataGroups; }
  bool ShowFunctionName() const { return FShowFunctionName; }
  // A change has the footer values shown again.
  void SetShowFunctionName(bool Value);
  bool RunTimeCustomizable() const { return FRunTimeCustomizable; }
  void SetRunTimeCustomizable(bool Value) { FRunTimeCustomizable = Value; }

 protected:
  TPersistent* GetOwner() override;

 private:
  TGridDataGroupsVx* FDataGroups;
  bool FShowFunctionName = false;
  bool FRunTimeCustomizable = false;
};

// One cell of a group footer: the aggregate of one grid column (not owned),
// its text, format, alignment, colour and font. Colour and font follow the
// footer while the Parent flags are on; ShowFunctionName and
// RunTimeCustomizable follow it while not stored.
class TGridDataGroupFooterColumnItemVx : public TCollectionItem {
  VX_CLASS(TGridDataGroupFooterColumnItemVx, TCollectionItem)
 public:
  explicit TGridDataGroupFooterColumnItemVx(TCollection* Collection);
  ~TGridDataGroupFooterColumnItemVx() override;
  // Alignment, colour, format, font, Parent flags, ValueType and the two
  // stored-or-default values; not Text and not the column.
  void Assign(TPersistent* Source) override;

  TGridDataGroupFooterColumnItemsVx* Items() const;
  TGridDataGroupFooterVx* Footer() const;
  TCustomDBGridVx* Grid() const;
  // What the grid answers the grouping model; nil without a grid.
  IGridDataGroupsHostVx* GridHost() const;
  TColumnVx* Column() const { return FColumn; }
  const String& FieldName() const { return FFieldName; }
  // Binds the item to a grid column and takes its field name.
  void BindColumn(TColumnVx* Column);
  void SetFieldName(const String& Value) { FFieldName = Value; }

  TGroupFooterValueTypeVx ValueType() const { return FValueType; }
  // A change recounts the values.
  void SetValueType(TGroupFooterValueTypeVx Value);
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  const String& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const String& Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TColor Color();
  void SetColor(TColor Value);
  bool ParentColor() const { return FColorRule.ParentColor(); }
  void SetParentColor(bool Value);
  TFont* Font();
  void SetFont(TFont* Value);
  bool ParentFont() const;
  void SetParentFont(bool Value);
  void RefreshDefaultFont();
  bool ShowFunctionName() const;
  void SetShowFunctionName(bool Value);
  bool ShowFunctionNameStored() const { return FShowFunctionName.Stored(); }
  void SetShowFunctionNameStored(bool Value);
  bool RunTimeCustomizable() const;
  void SetRunTimeCustomizable(bool Value);
  bool RunTimeCustomizableStored() const { return FRunTimeCustomizable.Stored(); }
  void SetRunTimeCustomizableStored(bool Value);

  virtual void DrawFormatChanged();
  virtual bool DefaultRunTimeCustomizable() const;
  virtual bool IsShowFunctionNameStored() const { return FShowFunctionName.Stored(); }
  // Adds the record being read (Node's) to the accumulator AValue.
  virtual void AggregateValue(Variant& AValue, TGroupDataTreeNodeVx* Node);
  // Turns the accumulator into the shown value.
  virtual void FinalizeValue(Variant& AValue);
  // The text a footer cell shows for a value.
  String ConvertToDisplayText(const Variant& AValue);
  // The value of a footer node at this item's place.
  Variant AggrValue(TGroupDataTreeNodeVx* FooterNode) const;
  // The grid's hooks; true when the application did the step.
  bool CheckCustomAggregateValue(Variant& AValue, TGroupDataTreeNodeVx* Node);
  bool CheckCustomFinalizeValue(Variant& AValue);
  bool CheckCustomConvertToDisplayText(Variant& AValue, String& DisplayValue);

 protected:
  // The footer's display name, then the field name in square brackets.
  String GetDisplayName() const override;

 private:
  // The bound column's field; nil without a column or a grid.
  TField* ColumnField() const;
  TColor DefaultColor();
  TFont* DefaultFont();
  bool DefaultShowFunctionName() const;
  void FooterValuesChanged();

  TColumnVx* FColumn = nullptr;
  String FFieldName;
  TGroupFooterValueTypeVx FValueType = gfvNonVx;
  String FText;
  String FDisplayFormat;
  TAlignment FAlignment = taRightJustify;
  std::unique_ptr<TParentFontVx> FFont;
  TGroupParentColorVx FColorRule;
  TGroupStoredValueVx<bool> FShowFunctionName;
  TGroupStoredValueVx<bool> FRunTimeCustomizable;
};

// The column items of one footer, one per grid column and in their order.
class TGridDataGroupFooterColumnItemsVx : public TCollection {
  VX_CLASS(TGridDataGroupFooterColumnItemsVx, TCollection)
 public:
  explicit TGridDataGroupFooterColumnItemsVx(TGridDataGroupFooterVx* AOwner);

  TGridDataGroupFooterColumnItemVx* Add();
  TGridDataGroupFooterColumnItemVx* Items(Integer Index) const;
  // Copies Value into the item at Index.
  void SetItems(Integer Index, TGridDataGroupFooterColumnItemVx* Value);
  TGridDataGroupFooterVx* Footer() const { return FOwner; }
  // The index of the item bound to Column, -1 for none.
  Integer ItemIndexByColumn(const TColumnVx* Column) const;
  // One new item per grid column, bound to it.
  void ResetItems();
  void RefreshDefaultFont();
  // Item i of another collection into item i, for every index of it.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;

  virtual void FooterValuesChanged();

 private:
  TGridDataGroupFooterVx* FOwner;
};

// One group footer row: a column item per grid column. Invisible until
// Visible is set; then it adds a row under every group of the levels that
// use it.
class TGridDataGroupFooterVx : public TCollectionItem {
  VX_CLASS(TGridDataGroupFooterVx, TCollectionItem)
 public:
  explicit TGridDataGroupFooterVx(TCollection* Collection);
  ~TGridDataGroupFooterVx() override;
  void Assign(TPersistent* Source) override;

  TGridDataGroupFootersVx* Footers() const;
  TCustomDBGridVx* Grid() const;
  // What the grid answers the grouping model; nil without a grid.
  IGridDataGroupsHostVx* GridHost() const;
  TGridDataGroupFooterColumnItemsVx* ColumnItems() const { return FColumnItems.get(); }
  void SetColumnItems(TGridDataGroupFooterColumnItemsVx* Value) { FColumnItems->Assign(Value); }
  TColor Color();
  void SetColor(TColor Value);
  bool ParentColor() const { return FColorRule.ParentColor(); }
  void SetParentColor(bool Value);
  TFont* Font();
  void SetFont(TFont* Value);
  bool ParentFont() const;
  void SetParentFont(bool Value);
  void RefreshDefaultFont();
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool ShowFunctionName() const;
  void SetShowFunctionName(bool Value);
  bool ShowFunctionNameStored() const { return FShowFunctionName.Stored(); }
  void SetShowFunctionNameStored(bool Value);
  bool RunTimeCustomizable() const;
  void SetRunTimeCustomizable(bool Value);
  bool RunTimeCustomizableStored() const { return FRunTimeCustomizable.Stored(); }
  void SetRunTimeCustomizableStored(bool Value);

  // Makes the items mirror the grid's columns one to one and in order;
  // true when anything changed. Without a grid every item goes.
  virtual bool CheckColumnsChanged();
  // Item i bound to the grid's column i, after loading.
  void ColumnsLoaded();
  // Frees the items bound to Column; true when there was one.
  bool RemoveColumnItems(const TColumnVx* Column);
  virtual void DrawFormatChanged();
  virtual void FooterValuesChanged();
  virtual bool DefaultRunTimeCustomizable() const;

 protected:
  // The grid's name and ".DataGrouping", with ".Footers[i]" for a footer of
  // the grouping object.
  String GetDisplayName() const override;

 private:
  friend class TGridDataGroupFooterColumnItemVx;
  TColor DefaultColor();
  TFont* DefaultFont();
  bool DefaultShowFunctionName() const;

  std::unique_ptr<TGridDataGroupFooterColumnItemsVx> FColumnItems;
  std::unique_ptr<TParentFontVx> FFont;
  TGroupParentColorVx FColorRule;
  bool FVisible = false;
  TGroupStoredValueVx<bool> FShowFunctionName;
  TGroupStoredValueVx<bool> FRunTimeCustomizable;
};

// The footers of the grouping object (used by the levels with
// ParentFooters and for the grand totals) or of one level.
class TGridDataGroupFootersVx : public TCollection {
  VX_CLASS(TGridDataGroupFootersVx, TCollection)
 public:
  // AOwner is the grouping object or a level.
  explicit TGridDataGroupFootersVx(TPersistent* AOwner);
  ~TGridDataGroupFootersVx() override;

  TGridDataGroupFooterVx* Add();
  TGridDataGroupFooterVx* Footer(Integer Index) const;
  // Copies Value into the footer at Index.
  void SetFooter(Integer Index, TGridDataGroupFooterVx* Value);
  // The footers whose Visible is on, in order.
  TGridDataGroupFooterVx* VisibleFooter(Integer Index) const;
  Integer VisibleItemsCount() const { return static_cast<Integer>(FVisibleFooters.size()); }
  void RefreshVisibleFooters();
  TPersistent* GetOwner() override { return FOwner; }
  TGridDataGroupsVx* Groups() const;
  TGridDataGroupLevelVx* GroupLevel() const;
  // The grouping object, for the level's footers too.
  TGridDataGroupsVx* GetMasterGroups() const;
  TCustomDBGridVx* GridComponent() const;
  IGridDataGroupsHostVx* GridHost() const;
  void RefreshDefaultFont();
  // Frees every item bound to Column in every footer; true when any went.
  bool RemoveColumnItems(const TColumnVx* Column);
  // Whether any footer has column items.
  bool HasItems() const;

  virtual void DrawFormatChanged();
  virtual void FooterValuesChanged();
  // The visible list again, then the tree's footer nodes.
  virtual void StructureChanged();

 protected:
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  friend class TGridDataGroupFooterVx;
  TPersistent* FOwner;
  std::vector<TGridDataGroupFooterVx*> FVisibleFooters;
  bool FDestroying = false;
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
  // What the grid answers the grouping model; nil without a grid.
  IGridDataGroupsHostVx* GridHost() const;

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
  bool ParentColor() const { return FColorRule.ParentColor(); }
  void SetParentColor(bool Value);
  TFont* Font();
  void SetFont(TFont* Value);
  bool ParentFont() const;
  void SetParentFont(bool Value);
  // With ParentFont on, copies the default font in without a change report.
  void RefreshDefaultFont();
  virtual TColor DefaultColor();
  virtual TFont* DefaultFont();

  // The group-row defaults' values (False, 0 and 0 outside a collection).
  bool DefaultFooterInGroupRow() const;
  Integer DefaultRowHeight() const;
  Integer DefaultRowLines() const;
  bool FooterInGroupRow() const;
  void SetFooterInGroupRow(bool Value);
  bool FooterInGroupRowStored() const { return FFooterInGroupRow.Stored(); }
  void SetFooterInGroupRowStored(bool Value);
  Integer RowHeight() const;
  void SetRowHeight(Integer Value);
  bool RowHeightStored() const { return FRowHeight.Stored(); }
  void SetRowHeightStored(bool Value);
  Integer RowLines() const;
  void SetRowLines(Integer Value);
  bool RowLinesStored() const { return FRowLines.Stored(); }
  void SetRowLinesStored(bool Value);
  bool ParentFooters() const { return FParentFooters; }
  void SetParentFooters(bool Value) { FParentFooters = Value; }
  // The level's own footers (used when ParentFooters is off).
  TGridDataGroupFootersVx* Footers() const { return FFooters.get(); }
  void SetFooters(TGridDataGroupFootersVx* Value);
  // The footers the level shows: the grouping object's with ParentFooters,
  // else its own.
  TGridDataGroupFootersVx* UsedFooters() const;
  // Every item of UsedFooters (Visible is applied by the shown rows).
  Integer VisibleFootersCount() const;
  TGridDataGroupFooterVx* VisibleFooter(Integer Index) const;
  // Collapse or expand every group of this level (nothing without a column).
  void CollapseNodes();
  void ExpandNodes();
  void ExtractNodes();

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
  TGroupParentColorVx FColorRule;
  // The own font under the ParentFont rule of the data grid's settings.
  std::unique_ptr<TParentFontVx> FFont;
  bool FParentFooters = true;
  std::unique_ptr<TGridDataGroupFootersVx> FFooters;
  TGroupStoredValueVx<bool> FFooterInGroupRow;
  TGroupStoredValueVx<Integer> FRowHeight;
  TGroupStoredValueVx<Integer> FRowLines;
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
  // Host: the grid's answers (nil: none); the grid itself is only named.
  TGridDataGroupsVx(TCustomDBGridVx* AGrid, std::unique_ptr<IGridDataGroupsHostVx> Host);
  ~TGridDataGroupsVx() override;

  TCustomDBGridVx* Grid() const { return FGrid; }
  IGridDataGroupsHostVx* GridHost() const { return FHost.get(); }

  bool Active() const { return FActive; }
  // Stores a changed value and calls ActiveChanged.
  void SetActive(bool Value);
  TColor Color();
  void SetColor(TColor Value);
  bool ParentColor() const { return FColorRule.ParentColor(); }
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
  // Footers shared by the levels with ParentFooters, and the grand totals.
  TGridDataGroupFootersVx* Footers() const { return FFooters.get(); }
  void SetFooters(TGridDataGroupFootersVx* Value);
  TGridDataGroupFootersDefValuesVx* FootersDefValues() const { return FFootersDefValues.get(); }
  void SetFootersDefValues(TGridDataGroupFootersDefValuesVx* Value);
  // Whether the shared footers or any level's own footers have items.
  bool AnyFooterItems() const;
  // A grid column goes: its items leave every footer, the shared ones and
  // every level's own, active or not; the footer nodes are rebuilt when
  // grouping works.
  void RemoveColumnFooterItems(const TColumnVx* Column);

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
  // The grid's columns changed: with columns loaded and Active the shared
  // footers mirror them again (and the footer nodes are rebuilt).
  virtual void ColumnsChanged();
  virtual void ColumnsLoaded();
  // The tree rebuilds its footer nodes.
  virtual void FooterStructureChanged();
  // When grouping works, the footer values and the row heights again.
  virtual void FooterValuesChanged();

 protected:
  TPersistent* GetOwner() override;
  // The constructor made the levels through this class's own factory; a
  // descendant's constructor calls this to make them through its override.
  void RecreateGroupLevels();

 private:
  void FontChanged();

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IGridDataGroupsHostVx> FHost;
  bool FActive = false;
  std::unique_ptr<TGridDataGroupLevelsVx> FGroupLevels;
  std::vector<TGridDataGroupLevelVx*> FActiveGroupLevels;
  std::vector<TColumnVx*> FActiveGroupColumns;
  std::unique_ptr<TGridGroupDataTreeVx> FGroupDataTree;
  std::unique_ptr<TGridDataGroupRowDefValuesVx> FGroupRowDefValues;
  std::unique_ptr<TGridDataGroupFootersDefValuesVx> FFootersDefValues;
  std::unique_ptr<TGridDataGroupFootersVx> FFooters;
  // The own font under the ParentFont rule of the data grid's settings.
  std::unique_ptr<TParentFontVx> FFont;
  TGroupParentColorVx FColorRule;
  bool FGroupPanelVisible = false;
  bool FDefaultStateExpanded = false;
  bool FShiftFolldataGroupRow = true;
  Variant FInsertingKeyValue;
  bool FColumsLoaded = false;
  bool FDestroying = false;
};

}  // namespace vx
