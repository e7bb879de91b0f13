// The data grid's pointer work between presses: the hot cell's spots (its
// button, title part, row panel cell, link and in-cell control) and the
// group panel's hot title, the mouse wheel handed to an open list or to the
// filter editor, the auto-scroll of a
// column selection dragged past the data area, the horizontal scrolling
// held while a column is sized live, and dragging data rows by their
// indicator cells (dghRecordMoving) with the insertion line that follows
// the mouse. The grid (dbgrid/DBGridVx.h) keeps the input dispatch: its
// mouse handlers and virtual hooks call this part, which the grid makes on
// first need and owns; this header does not include the grid's.

#pragma once

#include <memory>

#include "grids/GridsVx.h"
#include "platform/db/DataSet.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TWinControl;
enum class TDBGridVxState : Byte;

// What the pointer part asks of the grid that owns it beyond the grid's
// public members: the grid's own mouse state, its row-drag hooks, and the
// columns and title parts of its raw columns.
class IDBGridPointerHostVx {
 public:
  virtual ~IDBGridPointerHostVx() = default;

  virtual void SetDBGridVxState(TDBGridVxState State) = 0;
  // The mouse is tracked (captured) for a drag, or no longer.
  virtual void SetTracking(bool Value) = 0;
  // The shift state of the press that started the drag.
  virtual TShiftState MouseDownShift() const = 0;
  // The grid's hooks of a row drag (false keeps it from starting or from
  // being dropped) and the insertion line's left x at Row.
  virtual bool BeginDataRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) = 0;
  virtual Integer CalcLeftMoveLine(Integer Row, const TPoint& MousePos, Integer& TreeLevel) = 0;
  // The column of a raw (engine) column, nil for the indicator, and the part
  // of a title cell that is the column's own under multi-level titles.
  virtual TColumnVx* RawColumn(Integer RawCol) const = 0;
  virtual TRect ColumnOwnTitlePart(TColumnVx* Column, const TRect& Cell) = 0;
  // Whether Cell lies in the data columns' title rows (Title) or data rows.
  virtual bool CellInDataArea(const TGridCoord& Cell, bool Title) = 0;
  // The engine's hot cell and what it keeps of it: the point in the cell, the
  // text link under the mouse (index, and whether the bounds are outdated)
  // and the in-cell control under the mouse.
  virtual void SetHotTrackCell(const TGridCoord& Cell) = 0;
  virtual void SetHotTrackInCellPos(const TPoint& Pos) = 0;
  virtual bool MouseCellTextBoundsObsolete() const = 0;
  virtual Integer MousePointInCellTextBoundIndex() const = 0;
  virtual void SetMousePointInCellTextBoundIndex(Integer Index) = 0;
  virtual void SetHotTrackInCellControl(TObject* Control) = 0;
};

// The pointer work of one data grid, made by the grid when first needed.
// It holds its host, through which it reaches the grid's protected side,
// and the grid itself for the public.
class TDBGridPointerVx {
 public:
  TDBGridPointerVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridPointerHostVx> Host);
  ~TDBGridPointerVx();
  TDBGridPointerVx(const TDBGridPointerVx&) = delete;
  TDBGridPointerVx& operator=(const TDBGridPointerVx&) = delete;

  // Hot tracking: the hot button (-1 none, 0 the filter or editor button, 1
  // the row-select check box), the hot data column as last set, and whether
  // the mouse is over a data column's title.
  Integer HotTrackButton() const { return FHotTrackButton; }
  TColumnVx* HotTrackColumn() const { return FHotTrackColumn; }
  void SetHotTrackColumn(TColumnVx* Value) { FHotTrackColumn = Value; }
  bool MouseInTitleRow() const { return FMouseInTitleRow; }
  void SetMouseInTitleRow(bool Value) { FMouseInTitleRow = Value; }
  // Under multi-level titles: whether the mouse (InCell, cell coordinates)
  // is in Column's own title part of the lowest title row; repaints on change.
  void UpdateTitlePartHot(TColumnVx* Column, const TGridCoord& Cell, const TPoint& InCell);
  // The group panel's hot level title and its filter button under (X, Y).
  void UpdateGroupPanelHot(Integer X, Integer Y);
  // After the engine moved its hot cell from Old (outside the row panel):
  // the cell's buttons, title part and column; R and InCell place the point.
  void UpdateEngineCellHotSpot(const TGridCoord& Old, const TGridCoord& Cell, bool Valid, const TRect& R,
                               const TPoint& InCell, Integer X, Integer Y, bool InGroupPanel);
  // The hot spot over the row panel's master cell (Cell): the panel cell
  // under the mouse, its link bounds, in-cell control and button.
  void UpdateRowPanelHotTrackInfo(const TGridCoord& Cell, Integer X, Integer Y);
  // Repaints a hot cell; a panel cell alone with its lines.
  void InvalidateHotTrackCell(const TGridCoord& Cell);
  // Whether the cell showing Column is the grid's hot cell; in the row panel
  // the hot cell names the panel column under the mouse, not the master cell.
  static bool IsHotCell(const TCustomDBGridVx* Grid, Integer ACol, Integer ARow, TColumnVx* Column);
  // The cell of a hot spot at the point: over the panel's data, the panel column's.
  TGridCoord HotTrackCellAt(Integer X, Integer Y);
  // The client rectangle of a column's cell in the panel of grid row ARow.
  TRect HotTrackPanelCellRect(TColumnVx* Column, Integer ARow);

  // The wheel: an open list of the cell editor scrolls its own items (true
  // when it took the turn); the filter editor gets the message once, never
  // back again while it is handling it.
  bool ListWheel(TShiftState Shift, Integer WheelDelta, const TPoint& MousePos);
  void ForwardWheel(TWinControl* Target, TMessage& Message);

  // One step of a column selection dragged past the data area's left or
  // right edge (P in client coordinates): scrolls and selects one more.
  void ColSelectingTimerScroll(const TPoint& P);

  // While a column is sized live the view does not scroll sideways.
  bool LiveSizingHorzLocked() const { return FLiveSizingHorzLocked; }
  void LockLiveSizingHorzScrolling();
  void UnlockLiveSizingHorzScrolling();

  // Row dragging. The raw rows and tree levels of the drag (levels -1
  // outside a tree) and whether the insertion line shows.
  Integer RowMovingSourceRow() const { return FRowMovingSourceRow; }
  Integer RowMovingDestRow() const { return FRowMovingDestRow; }
  Integer RowMovingSourceLevel() const { return FRowMovingSourceLevel; }
  Integer RowMovingDestLevel() const { return FRowMovingDestLevel; }
  bool RowMovingLineVisible() const { return FRowMovingLineVisible; }
  // Whether a press at (X, Y) on an indicator cell may drag its row; unless
  // CheckOnly the drag starts (the press is taken even when the grid's hook
  // refuses it).
  bool CheckBeginRowMoving(Integer X, Integer Y, bool CheckOnly);
  // Follows the mouse (Pos along the axis, Row the cell under it), scrolling
  // at the edges; the line moves only where the records may go.
  void MoveDataRowAndScroll(Integer Pos, Integer Row, TGridAxisDataVx* Axis, bool IsVertical,
                            const TPoint& MousePos);
  // Ends the drag; with Accept the records go to the line's place.
  void EndRowMoving(Integer X, Integer Y, bool Accept);
  // The selection, else the pressed record, to DataRow at TreeLevel.
  bool MoveSelectedDataRows(Integer DataRow, Integer TreeLevel, bool CheckOnly);

 private:
  Integer RowMovingLineY();
  void DrawDataRowMove(Integer Left, Integer Right);
  void HideDataRowMove();
  bool RowMovingCanScrollTo(Integer NewTopRow);
  // To the edge of the buffered window, then one record beyond it.
  void RowMovingScrollOne(Integer Direction);

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridPointerHostVx> FHost;
  Integer FHotTrackButton = -1;
  TColumnVx* FHotTrackColumn = nullptr;
  // Under multi-level titles: the mouse is in the hot column's own title part.
  bool FMouseInOwnTitlePart = false;
  bool FMouseInTitleRow = false;
  bool FWheelForwarding = false;
  bool FLiveSizingHorzLocked = false;
  Integer FRowMovingSourceRow = -1;
  Integer FRowMovingDestRow = -1;
  Integer FRowMovingSourceLevel = -1;
  Integer FRowMovingDestLevel = -1;
  TBookmark FRowMovingSourceBookmark;
  // The insertion line's left x as last worked out, and where it is drawn.
  Integer FRowMovingLeft = 0;
  Integer FRowMovingLineLeft = 0;
  Integer FRowMovingLineRight = 0;
  bool FRowMovingLineVisible = false;
};

}  // namespace vx
