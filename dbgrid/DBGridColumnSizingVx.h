// The data grid's own column sizing: the frozen columns' edges in the title
// area, which the grid sizes itself (the engine would give an edge at the
// client boundary to a scrolled column), live sizing with dghTraceColSizing,
// the conversions between a column's width and its cell's, and where the
// title drag window and the move line go while a column is moved. The grid
// (dbgrid/DBGridVx.h) keeps its sizing overrides and mouse dispatch, which
// call this part; the grid makes it on first need and owns it; this header
// does not include the grid's.

#pragma once

#include <memory>

#include "grids/GridsVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
enum class TDBGridVxState : Byte;

// What the sizing part asks of the grid that owns it beyond the grid's
// public members: the grid's mouse state, the engine's sizing and moving
// state, and the columns and title parts of its raw columns.
class IDBGridColumnSizingHostVx {
 public:
  virtual ~IDBGridColumnSizingHostVx() = default;

  virtual void SetDBGridVxState(TDBGridVxState State) = 0;
  // The engine's sizing state: the sized raw column, the line's position
  // and the press's distance from the edge.
  virtual void SetSizing(Integer Index, Integer Pos, Integer Ofs) = 0;
  virtual void SetSizingPos(Integer Pos) = 0;
  virtual Integer SizingOfs() const = 0;
  // The engine's options, with what the designer adds at design time.
  virtual TGridOptionsVx SizingOptions() const = 0;
  // Tells the form's designer that the grid changed.
  virtual void UpdateDesigner() = 0;
  // Column moving: the mouse's last position and the press's distance from
  // the moved cell's left edge.
  virtual TPoint MouseMovePos() const = 0;
  virtual Integer MoveFromCellOriginDistance() const = 0;
  // The column of a raw (engine) column, nil for the indicator, and the part
  // of a title cell that is the column's own under multi-level titles.
  virtual TColumnVx* RawColumn(Integer RawCol) const = 0;
  virtual TRect ColumnOwnTitlePart(TColumnVx* Column, const TRect& Cell) = 0;
};

// The column sizing of one data grid, made by the grid when first needed.
// It holds its host, through which it reaches the grid's protected side,
// and the grid itself for the public.
class TDBGridColumnSizingVx {
 public:
  TDBGridColumnSizingVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridColumnSizingHostVx> Host);
  ~TDBGridColumnSizingVx();
  TDBGridColumnSizingVx(const TDBGridColumnSizingVx&) = delete;
  TDBGridColumnSizingVx& operator=(const TDBGridColumnSizingVx&) = delete;

  // The right edges of the frozen columns in the title area: State becomes
  // dgsColSizing with the column's raw index when (X, Y) grabs one.
  void CalcFrozenSizingState(Integer X, Integer Y, TDBGridVxState& State, Integer& Index, Integer& SizingPos,
                             Integer& SizingOfs);
  // A frozen column is being sized, or a press at (X, Y) would size one.
  bool FrozenSizing(Integer X, Integer Y);
  // Live sizing: dghTraceColSizing, no row panel, not designing.
  bool CanTraceColSizing() const;
  // The grid's own sizing steps, each true when it took the event: Down starts
  // sizing a frozen column, Move sizes live or moves the line, Up ends it.
  bool SizingMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  bool SizingMouseMove(Integer X);
  bool SizingMouseUp(Integer X);
  // Row panel mode: a (data, title) cell lies under the point.
  bool DesignTimeColMoving(Integer X, Integer Y);
  // Client coordinates: the drag window, the move line's x and height, and
  // the moved column's title cell.
  void TitleDragWinBounds(TRect& DragRect, Integer& LinePos, Integer& LineHeight, TRect& SourceBounds);

  // Cell widths exclude the vertical grid line; the first visible column's
  // cell also holds the grouping indent. Widths saturate: a huge width set
  // from code gives a huge cell, never a wrapped one.
  static Integer CellColWidth(TCustomDBGridVx* Grid, Integer RawCol);
  static void SetCellColWidth(TCustomDBGridVx* Grid, Integer RawCol, Integer W);
  static Integer ColWidthToCellWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer W);
  static Integer ColumnWidthToCellColWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer W);
  // Number * Numerator / Denominator rounded as MulDiv rounds (halves away
  // from zero), for sums of many widths that may pass the integers; saturated.
  static Integer WideMulDiv(Int64 Number, Int64 Numerator, Int64 Denominator);
  // The user sized column Index with dghResizeWholeRightPart under auto-fit:
  // the auto-fit columns right of it share what it gained or lost.
  static void RecalcAutoFitRightCols(TCustomDBGridVx* Grid, Integer Index);

 private:
  // Sets the sized column's width from the sizing position.
  void TraceColSizing(Integer X);

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridColumnSizingHostVx> FHost;
};

}  // namespace vx
