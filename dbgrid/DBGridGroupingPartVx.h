// The data grid's grouping: the grid's grouping settings (the grouping
// object, its levels bound to grid columns by name, the group panel's
// settings), the parameter objects group rows and group footers are drawn
// with, and the grouping part (TDBGridGroupingPartVx), the part of a data
// grid that keeps the current node of the shown group rows, moves among
// them with the data set in step, answers keys and clicks on group and
// footer rows, and lays out and drives the group panel above the titles.
// The grid (dbgrid/DBGridVx.h) owns its grouping part and forwards its
// public grouping members to it; this header does not include the grid's.

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "dbgrid/DBGridVxGrouping.h"
#include "grids/GridsVx.h"
#include "platform/vcl/Controls.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TCustomImageList;
class TDBGridVxDataGroupsVx;
class TDBGridVxDataGroupLevelVx;
class TPopupMenu;
// The data grid's own mouse and drag state (dbgrid/DBGridVx.h).
enum class TDBGridVxState : Byte;

// What a group row is drawn with, filled by the grid and handed to
// OnDataGroupGetRowParams, which may change the colour, the text and the
// image. The font is the grid canvas's (not owned); one object per grid.
class TGroupRowParamsVx : public TObject {
  VX_CLASS(TGroupRowParamsVx, TObject)
 public:
  TGroupRowParamsVx() = default;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TFont* Font() const { return FFont; }
  const String& GroupRowText() const { return FGroupRowText; }
  void SetGroupRowText(const String& Value) { FGroupRowText = Value; }
  Integer ImageIndex() const { return FImageIndex; }
  void SetImageIndex(Integer Value) { FImageIndex = Value; }
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value) { FImages = Value; }
  TGridDrawState State() const { return FState; }
  bool Highlight() const { return FHighlight; }
  // Set by the grid before the event.
  void SetFont(TFont* Value) { FFont = Value; }
  void SetState(TGridDrawState Value) { FState = Value; }
  void SetHighlight(bool Value) { FHighlight = Value; }

 private:
  TColor FColor = clWindow;
  TFont* FFont = nullptr;
  String FGroupRowText;
  Integer FImageIndex = 0;
  TCustomImageList* FImages = nullptr;
  TGridDrawState FState;
  bool FHighlight = false;
};

// What a value of a group footer is drawn with, handed to
// OnDataGroupGetFooterParams, which may change the colour and the text.
class TGroupFooterParamsVx : public TObject {
  VX_CLASS(TGroupFooterParamsVx, TObject)
 public:
  TGroupFooterParamsVx() = default;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TFont* Font() const { return FFont; }
  const Variant& Value() const { return FValue; }
  const String& Text() const { return FText; }
  void SetText(const String& Value) { FText = Value; }
  TGridDrawState State() const { return FState; }
  // Set by the grid before the event.
  void SetFont(TFont* Value) { FFont = Value; }
  void SetValue(const Variant& Value) { FValue = Value; }
  void SetState(TGridDrawState Value) { FState = Value; }

 private:
  TColor FColor = clWindow;
  TFont* FFont = nullptr;
  Variant FValue;
  String FText;
  TGridDrawState FState;
};

using TDBGridVxDataGroupGetKeyValueEvent =
    std::function<void(TCustomDBGridVx* Sender, TDBGridVxDataGroupLevelVx* GroupLevel, Variant& KeyValue)>;
using TDBGridVxDataGroupGetKeyValueAsTextEvent =
    std::function<void(TCustomDBGridVx* Sender, TGroupDataTreeNodeVx* GroupDataTreeNode, const Variant& KeyValue,
                       String& KeyValueAsText)>;
using TDBGridVxDataGroupGetGroupRowTextEvent =
    std::function<void(TCustomDBGridVx* Sender, TGroupDataTreeNodeVx* GroupDataTreeNode, String& GroupRowText)>;

// The settings of the grid's grouping panel, owned by its grouping object.
class TDBGridVxGroupingPanelVx : public TPersistent {
  VX_CLASS(TDBGridVxGroupingPanelVx, TPersistent)
 public:
  explicit TDBGridVxGroupingPanelVx(TDBGridVxDataGroupsVx* ADataGroups) : FDataGroups(ADataGroups) {}
  void Assign(TPersistent* Source) override;

  TDBGridVxDataGroupsVx* DataGroups() const { return FDataGroups; }
  // The own colour unless clDefault, else the grid style's group panel colour.
  TColor Color() { return GetColor(); }
  TColor StoredColor() const { return FColor; }
  // Stores a changed colour and repaints the grid.
  void SetColor(TColor Value);
  virtual TColor GetColor();

 protected:
  TPersistent* GetOwner() override;

 private:
  TDBGridVxDataGroupsVx* FDataGroups;
  TColor FColor = clDefault;
};

// A grouping level of the data grid: bound to a grid column by its name,
// which is what the form stores; while the grid loads, the name is only
// remembered and bound once the columns are there. The column's and the
// level's events may replace the key, its text and the group row's caption;
// none of them runs without a bound column.
class TDBGridVxDataGroupLevelVx : public TGridDataGroupLevelVx {
  VX_CLASS(TDBGridVxDataGroupLevelVx, TGridDataGroupLevelVx)
 public:
  explicit TDBGridVxDataGroupLevelVx(TCollection* Collection) : TGridDataGroupLevelVx(Collection) {}
  // From another level of this class: the published settings and events.
  void Assign(TPersistent* Source) override;

  TColumnVx* GetColumn() const { return Column(); }
  // The bound column's name; empty without one.
  String ColumnName() const;
  // While the grid loads only remembered; otherwise binds the grid column
  // of that name, or none when no column has it.
  void SetColumnName(const String& Value);
  const String& LoadingColumnName() const { return FLoadingColumnName; }

  const TDBGridVxDataGroupGetKeyValueEvent& OnGetKeyValue() const { return FOnGetKeyValue; }
  void SetOnGetKeyValue(TDBGridVxDataGroupGetKeyValueEvent Value) { FOnGetKeyValue = std::move(Value); }
  const TDBGridVxDataGroupGetKeyValueAsTextEvent& OnGetKeyValueAsText() const { return FOnGetKeyValueAsText; }
  void SetOnGetKeyValueAsText(TDBGridVxDataGroupGetKeyValueAsTextEvent Value) {
    FOnGetKeyValueAsText = std::move(Value);
  }
  const TDBGridVxDataGroupGetGroupRowTextEvent& OnGetGroupRowText() const { return FOnGetGroupRowText; }
  void SetOnGetGroupRowText(TDBGridVxDataGroupGetGroupRowTextEvent Value) { FOnGetGroupRowText = std::move(Value); }

  // With a column in a grid: repaints and recomputes the data row heights.
  void DrawFormatChanged() override;
  // "<title caption>: " with a column, the node's display value, " (<count>)",
  // then the grid's and the level's events.
  String GetGroupRowText(TGroupDataTreeNodeVx* GroupDataTreeNode) override;
  Variant GetKeyValue() override;
  String GetKeyValueAsText(TGroupDataTreeNodeVx* GroupDataTreeNode) override;

 private:
  friend class TDBGridVxDataGroupsVx;
  String FLoadingColumnName;
  TDBGridVxDataGroupGetKeyValueEvent FOnGetKeyValue;
  TDBGridVxDataGroupGetGroupRowTextEvent FOnGetGroupRowText;
  TDBGridVxDataGroupGetKeyValueAsTextEvent FOnGetKeyValueAsText;
};

// The data grid's grouping object (its DataGrouping): grouping works only
// while the grid reads an in-memory table through its interface and the
// data link is active. Hands the grouping model it derives from the grid's
// answers (IGridDataGroupsHostVx). Owns its grouping panel settings; the
// grid owns it.
class TDBGridVxDataGroupsVx : public TGridDataGroupsVx {
  VX_CLASS(TDBGridVxDataGroupsVx, TGridDataGroupsVx)
 public:
  explicit TDBGridVxDataGroupsVx(TCustomDBGridVx* AGrid);
  ~TDBGridVxDataGroupsVx() override;

  TCustomDBGridVx* GetGrid() const { return Grid(); }
  TDBGridVxGroupingPanelVx* GroupPanel() const { return FGroupPanel.get(); }
  void SetGroupPanel(TDBGridVxGroupingPanelVx* Value) { FGroupPanel->Assign(Value); }
  Integer Top() const { return FTop; }
  void SetTop(Integer Value) { FTop = Value; }
  // The level under the mouse in the grouping panel, -1 for none.
  Integer HotTrackGroupLevelIdx() const { return FHotTrackGroupLevelIdx; }
  void SetHotTrackGroupLevelIdx(Integer Value) { FHotTrackGroupLevelIdx = Value; }
  TDBGridVxDataGroupLevelVx* Level(Integer Index) const;

  bool IsGroupingWorksWithLevel();
  // Unbinds every level bound to Column; the grid calls it before the column goes.
  virtual void ColumnDeleting(TColumnVx* Column);
  // After the grid's columns are loaded: binds each level by its remembered
  // name, then the base's ColumnsLoaded.
  void ResetGroupLevelNames();
  // The grid's current group data node; nil without a grid.
  TGroupDataTreeNodeVx* GetCurDataNode();

  TGridDataGroupLevelsVx* CreateGroupLevels() override;
  TColor DefaultFooterColor() override;
  TFont* DefaultFooterFont() override;
  void ActiveChanged() override;
  void ActiveGroupingStructChanged() override;
  void DrawFormatChanged() override;
  void RebuildActiveGroupLevels() override;
  void ResortActiveLevel(Integer LevelIndex, TSortOrderVx SortOrder) override;
  bool IsGroupingWorks() override;

 private:
  // The grid rebuilds its rows from the view and tells its listeners.
  void GroupingStructChanged(bool RerunLinkActive);

  std::unique_ptr<TDBGridVxGroupingPanelVx> FGroupPanel;
  Integer FTop = 0;
  Integer FHotTrackGroupLevelIdx = -1;
};

// The complaint at design time about grouping over a data set that is no in-memory table.
inline constexpr const char* SGroupingNeedsMemTableVx =
    "DataSet doesn't support IMemTableVx interface. Grouping won't work.";

// What a grouping part asks of the grid that owns it beyond the grid's
// public members: the grid's mouse and drag state and where the mouse was
// last pressed, the grid's flag that the part keeps while it moves the
// data set, the grid engine's own steps of moving the current cell, sizing
// the rows, cancelling a mode and moving a column, and the filter row's form.
class IDBGridGroupingHostVx {
 public:
  virtual ~IDBGridGroupingHostVx() = default;

  // The mouse: the grid's own state, the point of the last press, the data
  // column pressed in the titles (-1), the column a column move started
  // from (nil when none).
  virtual void SetDBGridVxState(TDBGridVxState State) = 0;
  virtual TPoint MouseDownPos() const = 0;
  virtual Integer PressedDataCol() const = 0;
  virtual void SetPressedDataCol(Integer DataCol) = 0;
  virtual TColumnVx* ColumnMovedFrom() const = 0;

  // Set while the part moves the data set to the current node, so that
  // the grid does not move the node back.
  virtual bool& UpdatingDatasetPos() = 0;
  // While set, moving the current row does not scroll it into view.
  virtual bool AutoShowCurCellLocked() const = 0;

  // The shown nodes of the group tree and their count.
  virtual Integer GroupVisibleCount() = 0;
  virtual TGroupDataTreeNodeVx* GroupVisibleNode(Integer Index) = 0;

  // The grid engine's steps.
  virtual void MoveColRow(Integer ACol, Integer ARow, bool MoveAnchor, bool Show) = 0;
  virtual TRect EngineCellRect(Integer ACol, Integer ARow) = 0;
  virtual void SetRowCount(Integer Value) = 0;
  virtual void SetContraRowCount(Integer Value) = 0;
  virtual void UpdateScrollBars() = 0;
  virtual void CancelEngineMode() = 0;
  virtual void StartColMoving(Integer RawCol, Integer X, Integer Y) = 0;
  // Left and right on a group footer row in the row panel's cell-to-cell mode.
  virtual void SelectNextHorzColumnInRowPanel(bool GoRight) = 0;
  // The grid's overridable title click.
  virtual void DoTitleClick(Integer ACol, TColumnVx* Column) = 0;
  // Opens the grid's in-title filter form of Column under ARect (its panel title).
  virtual void DropDownInTitleFilterForRect(TColumnVx* Column, const TRect& ARect) = 0;
};

// The grouping part of one data grid: the current node of the shown group
// rows (a record, a group row or a group footer row) with the data set kept
// in step, moving, inserting and appending among them, the keys and clicks
// on group and footer rows, and the group panel above the titles: its
// layout, its title buttons and dragging titles into, within and out of
// it. Also holds the scratch parameter objects the grid draws group rows
// and group footers with, the group rows drawn in the current paint and
// the grid's footer aggregate menu. The grid makes its grouping part when
// it first needs one (grouping at work, the group panel pressed, a group
// row drawn) and owns it; the part holds its host, through which it reaches
// the grid's protected side, and the grid itself for the public. Where the
// grid has an overridable step (a virtual member), the part calls the grid.
class TDBGridGroupingPartVx {
 public:
  TDBGridGroupingPartVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridGroupingHostVx> Host);
  ~TDBGridGroupingPartVx();
  TDBGridGroupingPartVx(const TDBGridGroupingPartVx&) = delete;
  TDBGridGroupingPartVx& operator=(const TDBGridGroupingPartVx&) = delete;

  // Whether a mouse event is the part's before any part is made: a press
  // on the shown group panel or while grouping works; a move while a panel
  // title is pressed or dragged, or while a column title is dragged up into
  // the panel; a release while a panel title is pressed or dragged.
  static bool TakesMouseDown(TCustomDBGridVx* Grid, Integer Y);
  static bool TakesMouseMove(TCustomDBGridVx* Grid, Integer Y);
  static bool InPanelTitleMode(TCustomDBGridVx* Grid);
  // The indent of a group level: 18 pixels at 100 %.
  static Integer IndentUnit(TCustomDBGridVx* Grid);
  // The indent grouping adds to the first visible column: one unit per
  // active level (one fewer without ShiftFolldataGroupRow), 0 when
  // grouping does not work.
  static Integer FirstColumnIndent(TCustomDBGridVx* Grid);

  // The current node of the shown group rows: a record, a group row or a
  // group footer row; nil when none. Setting it expands the groups around
  // it, moves the grid's current row there and the data set to its record.
  TGroupDataTreeNodeVx* CurNode() const { return FCurNode; }
  void SetCurNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell);
  // A node inside a collapsed group makes its nearest shown group current.
  void CheckSetCurNode(TGroupDataTreeNodeVx* Node, bool ShowCurCell);
  // The record node of a view record becomes current; Force expands its path.
  void GotoRecordViewNo(Integer ViewNo, bool Force);
  // Node and its subtree are about to be freed: a current node among them
  // is dropped.
  void NodeDeleting(const TBaseTreeNodeVx* Node);
  // The current node follows the data set's current record, unless locked
  // or the part itself moves the data set.
  void RowPosFromDatasetPos();
  // The data set goes to the current node's record (a group's first, a
  // footer's last record before it).
  void DatasetPosFromRowPos();
  void LockRowPosFromDatasetPos() { ++FLockRowPosFromDatasetPos; }
  void UnlockRowPosFromDatasetPos() { --FLockRowPosFromDatasetPos; }
  // Whether the last move ran into the first or the last shown row.
  bool CurListBof() const { return FCurListBof; }
  bool CurListEof() const { return FCurListEof; }

  // Moving among the shown rows; past the last record a new one is added in
  // its groups when AllowAppend. Without a current node the rows are the
  // records. The grid's first and last step through its DataGroupsMoveBy.
  Integer MoveBy(Integer Distance, bool AllowAppend);
  bool MovesAmongGroupRows() const;
  void First();
  void Last();
  // While grouping works, a record the grid inserts next goes into the
  // current record's groups, just before it.
  void PrepareInsert();

  // The shown rows changed (a group expanded or collapsed, the tree
  // rebuilt): the grid's row count, the footer rows and the heights follow.
  // The grid calls it while grouping works; a call from inside does nothing.
  void ShownRowsChanged();
  // Expands or collapses every group of a tree level (from 1).
  void SetLevelExpanded(Integer TreeLevel, bool Expanded);

  // Keys on the current group row and group footer row.
  void GroupRowKeyDown(Word& Key, TShiftState Shift);
  void FooterRowKeyDown(Word& Key, TShiftState Shift);

  // Group rows: the row's rectangle across the scrolling columns, indented
  // by its level; a press on it (the sign toggles, Ctrl the whole level,
  // the rest moves there); a press on its indicator selects or deselects
  // all its records.
  TRect GroupCellRect(Integer ACol, Integer ARow);
  void GroupCellMouseDown(TShiftState Shift, Integer X, Integer Y, TGroupDataTreeNodeVx* Node);
  void IndicatorMouseDown(TGroupDataTreeNodeVx* Node);

  // The group panel: level titles stepping down to the right. The grid
  // lends its canvas a device context for the measuring.
  void ResetPanel();
  // The width W of an "o" in the grid's font and the step S between titles.
  void PanelMetrics(Integer& W, Integer& S);
  // A press on a title: its filter button, a drag, or a title button.
  void PanelMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // The release of a pressed title button over it reverses the level's sort.
  void PanelTitleUp(Integer X, Integer Y);
  // The insertion mark for a drop at X: point, height and level position.
  void MoveLineInfo(Integer X, TPoint& Pos, Integer& Height, Integer& Index);
  void StartTitleMoving(Integer X);
  void DragTitleMoving(TShiftState Shift, Integer X, Integer Y);
  // Without Accept only the mode ends. Raises (with the levels unchanged)
  // for a dropped column whose values cannot be compared.
  void StopTitleMoving(Integer X, bool Accept);
  // The active level whose title is dragged (-1: a grid column's title).
  Integer MovingIndex() const { return FMovingIndex; }
  void SetMovingIndex(Integer Value) { FMovingIndex = Value; }
  // The active level whose title button is pressed (-1), and whether it is down.
  Integer PressedLevelIdx() const { return FPressedLevelIdx; }
  bool PanelTitleButtonDown() const { return FPanelTitleButtonDown; }

  // The mouse steps; each answers whether it took the event.
  bool MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  bool MouseMove(TShiftState Shift, Integer X, Integer Y);
  bool MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);

  // Drawing: the scratch parameter objects (made on first use), and the
  // group rows drawn in the current paint: MarkDrawn answers false for a
  // key already drawn.
  TGroupRowParamsVx* RowParams();
  TGroupFooterParamsVx* FooterParams();
  bool MarkDrawn(const void* Key);
  void ClearDrawn() { FDrawn.clear(); }
  // The grid's own footer aggregate menu (a component of the grid), nil
  // until made.
  TPopupMenu*& FooterPopupMenu() { return FFooterPopupMenu; }

 private:
  static bool DragsTitleIntoPanel(TCustomDBGridVx* Grid, Integer Y);
  TGridGroupDataTreeVx* Tree() const;
  // The grouping object works: active over an in-memory table.
  bool Works() const;
  // The flat index of a shown node, -1 when it is not shown.
  Integer FlatIndexOf(TGroupDataTreeNodeVx* Node) const;
  bool InTree(TGroupDataTreeNodeVx* Node) const;
  // The record a node stands for in the data set; nil for none.
  TGroupDataTreeNodeVx* RecordOf(TGroupDataTreeNodeVx* Node) const;
  // Tab, the moving keys and Insert, alike on group and footer rows; true
  // when Key is one of them.
  bool RowKeyDown(Word Key, TShiftState Shift, bool FooterRow);
  void RowTab(bool GoForward, bool FooterRow);
  void RowMoveKey(Word Key);
  void RowInsertKey(TGroupDataTreeNodeVx* Node);
  // A level's title in the panel, in client coordinates.
  TRect PanelTitleRect(TGridDataGroupLevelVx* Level);

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridGroupingHostVx> FHost;
  TGroupDataTreeNodeVx* FCurNode = nullptr;
  bool FCurListBof = false;
  bool FCurListEof = false;
  Integer FLockRowPosFromDatasetPos = 0;
  Integer FMovingIndex = -1;
  Integer FPressedLevelIdx = -1;
  bool FPanelTitleButtonDown = false;
  bool FInShownRowsChanged = false;
  std::unique_ptr<TGroupRowParamsVx> FRowParams;
  std::unique_ptr<TGroupFooterParamsVx> FFooterParams;
  std::vector<const void*> FDrawn;
  TPopupMenu* FFooterPopupMenu = nullptr;
};

}  // namespace vx
