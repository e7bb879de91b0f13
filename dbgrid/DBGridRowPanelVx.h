// The data grid's row panel: its settings (TGridRowPanelVx, the grid's
// RowPanel) and the panel itself. In row panel mode every data column shares
// one wide engine column (the master cell) and each column has its own cell
// inside it, on one or more panel lines. TDBGridRowPanelVx holds the panel's
// geometry, its cells' in-cell place boxes, the painting of its boxes and
// lines, the presses and releases on its cells, the sizing of a cell by its
// edges and the dragging of a title cell to another place of the panel. The grid (dbgrid/DBGridVx.h)
// owns its row panel, makes it when the panel is first pressed, and
// forwards its public row panel members to it; this header does not
// include the grid's.
//
// Panel points have their origin at the master cell's top-left corner.

#pragma once

#include <functional>
#include <memory>

#include "grids/GridsVx.h"

namespace vx {

class TColumnVx;
class TCustomDBGridVx;
class TInCellPlaceBoxVx;

enum TGridRowPanelNavKeysNavigationTypeVx { rpntRowToRowVx, rpntCellToCellVx };
VX_ENUM_NAMES(TGridRowPanelNavKeysNavigationTypeVx, rpntRowToRowVx, rpntCellToCellVx)
enum TGridRowPanelTabNavigationTypeVx { rpntUpToDownPriorityVx, rpntLeftToRightPriorityVx };
VX_ENUM_NAMES(TGridRowPanelTabNavigationTypeVx, rpntUpToDownPriorityVx, rpntLeftToRightPriorityVx)

// The grid's RowPanel: the mode that draws a record as a panel of cells,
// how the keys move in it, and where the panel stands (kept whether or not
// the grid made its row panel part).
class TGridRowPanelVx : public TPersistent {
  VX_CLASS(TGridRowPanelVx, TPersistent)
 public:
  explicit TGridRowPanelVx(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}
  // Only Active is taken over.
  void Assign(TPersistent* Source) override;
  bool Active() const { return FActive; }
  // Switching on makes the first data column current.
  void SetActive(bool Value);
  TGridRowPanelNavKeysNavigationTypeVx NavKeysNavigationType() const { return FNavKeysNavigationType; }
  void SetNavKeysNavigationType(TGridRowPanelNavKeysNavigationTypeVx Value) { FNavKeysNavigationType = Value; }
  TGridRowPanelTabNavigationTypeVx TabNavigationType() const { return FTabNavigationType; }
  void SetTabNavigationType(TGridRowPanelTabNavigationTypeVx Value) { FTabNavigationType = Value; }

  // The master cell's size, as the columns' placement pass left it.
  Integer MasterCellWidth() const { return FMasterCellWidth; }
  Integer MasterCellHeight() const { return FMasterCellHeight; }
  void SetMasterCellSize(Integer Width, Integer Height) {
    FMasterCellWidth = Width;
    FMasterCellHeight = Height;
  }
  // The current data column in the panel, and the one the cell editor was
  // last placed on (-1: none).
  Integer CurrentCol() const { return FCurrentCol; }
  void SetCurrentCol(Integer Value) { FCurrentCol = Value; }
  Integer EditorCol() const { return FEditorCol; }
  void SetEditorCol(Integer Value) { FEditorCol = Value; }

 private:
  bool FActive = false;
  TCustomDBGridVx* FGrid;
  TGridRowPanelNavKeysNavigationTypeVx FNavKeysNavigationType = rpntRowToRowVx;
  TGridRowPanelTabNavigationTypeVx FTabNavigationType = rpntUpToDownPriorityVx;
  Integer FMasterCellWidth = 0;
  Integer FMasterCellHeight = 0;
  Integer FCurrentCol = 0;
  Integer FEditorCol = -1;
};

// What a row panel asks of the grid that owns it beyond the grid's public
// members: the press the grid remembers, the grid's state while a cell is
// sized or moved, the grid's own steps it runs for the panel, and the hand
// over of a dragged title cell to the group panel.
class IDBGridRowPanelHostVx {
 public:
  virtual ~IDBGridRowPanelHostVx() = default;

  // The client point of the last press, which drags and sizings measure
  // from, and the column (collection index, -1) it pressed.
  virtual TPoint DownMousePos() const = 0;
  virtual void SetDownMousePos(const TPoint& Pos) = 0;
  virtual Integer PressedDataCol() const = 0;
  virtual void SetPressedDataCol(Integer Index) = 0;
  // Sets the grid's state (normal, sizing, moving a column).
  virtual void SetGridState(TGridStateVx State) = 0;
  // Whether the press is the designer's (which may move cells too).
  virtual bool DesignCapture() const = 0;
  // Whether (X, Y) lies on a sizing edge; the grid's own press there.
  virtual bool OnSizingEdge(Integer X, Integer Y) = 0;
  virtual void GridMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) = 0;
  // Takes the sizing line away and puts the grid back to normal.
  virtual void EndSizing() = 0;
  // A title press tracked as a button stops being one (a drag starts).
  virtual void StopTitleButtonTracking() = 0;
  // The cells' line heights changed: the grid sizes its rows again.
  virtual void LineHeightsChanged() = 0;
  // A cell's size or place changed: the form's designer hears of it.
  virtual void UpdateDesigner() = 0;
  // The step of one horizontal scroll.
  virtual Integer HorzScrollStep() = 0;
  // The grouping level (-1 for none) whose title was dragged from the group
  // panel onto the row panel, taken away; and the hand over of a drag that
  // reaches the group panel.
  virtual Integer TakeGroupDataMovingIndex() = 0;
  virtual void HandOverToGroupPanel(TShiftState Shift, Integer X, Integer Y) = 0;
};

// The row panel of one data grid. The grid makes it when it is first
// needed and owns it; the panel holds its host, through which it reaches
// the grid's protected side, and the grid itself for the public. The
// static members need no panel made: they answer from the grid's columns.
class TDBGridRowPanelVx {
 public:
  TDBGridRowPanelVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridRowPanelHostVx> Host);
  ~TDBGridRowPanelVx();
  TDBGridRowPanelVx(const TDBGridRowPanelVx&) = delete;
  TDBGridRowPanelVx& operator=(const TDBGridRowPanelVx&) = delete;

  // Geometry. A column's title cell and data cell in panel points, moved
  // by Origin.
  static TRect TitleBox(TColumnVx* Column, const TPoint& Origin = {});
  static TRect DataBox(TColumnVx* Column, const TPoint& Origin = {});
  // The first visible column (collection order) whose title cell
  // (Title) or data cell, widened by the grid lines, holds the panel point;
  // nil when none.
  static TColumnVx* ColumnAt(TCustomDBGridVx* Grid, const TPoint& InCellPos, bool Title);
  // As above over title cells, with the lines only when IncludeLines; the
  // cell goes to CellRect.
  static TColumnVx* TitleCellAt(TCustomDBGridVx* Grid, const TPoint& InCellPos, TRect& CellRect, bool IncludeLines);
  // The sizing edge of a panel title cell under the client point: the right
  // edge wins over the bottom edge; State stays as it was when no edge is
  // within reach.
  static void SizingStateAt(TCustomDBGridVx* Grid, Integer X, Integer Y, TGridStateVx& State, Integer& Index,
                            Integer& SizingPos, Integer& SizingOfs);
  // The column's cell in client coordinates (the title cell with Title,
  // else the data cell), mirrored under right-to-left alignment.
  static TRect CellClientRect(TCustomDBGridVx* Grid, TColumnVx* Column, const TRect& MasterCell, bool Title);
  // The master cell's client rectangle in grid row ARow.
  static TRect MasterCellRect(TCustomDBGridVx* Grid, Integer ARow);
  // The panel point under a client point of the master cell.
  static TPoint PointAt(TCustomDBGridVx* Grid, Integer X, Integer Y, const TRect& MasterCell);
  // The column whose title cell (Title) or data cell lies under client
  // point (X, Y) of the master cell in grid row ARow; nil when none.
  static TColumnVx* ColumnAtClientPoint(TCustomDBGridVx* Grid, Integer ARow, Integer X, Integer Y, bool Title);
  // Scrolls the master cell so that the data cell of the column with this
  // collection index is in view.
  static void ScrollIntoView(TCustomDBGridVx* Grid, Integer Index);

  // Painting: fills the panel and paints each visible column's title-sized
  // box in it, with the lines right of and below each box; a panel cell's
  // drawing state (selected, focused and hot of its own).
  static void PaintTitleBoxes(TCustomDBGridVx* Grid, const TRect& ARect, TColor Fill, TColor Line,
                              const std::function<void(Integer, TColumnVx*, const TRect&)>& Paint);
  static void PaintCellLines(TCustomDBGridVx* Grid, const TRect& Cell, const TRect& Panel, TColor Color);
  static TGridDrawState CellState(TCustomDBGridVx* Grid, TGridDrawState State, Integer ARow, TColumnVx* Column,
                                  bool Data);

  // In-cell place boxes: the master cell's box has one child per column
  // (collection order) laid out in the column's data cell, whose content
  // starts DataCellIndent in (after the detail panel's sign in the first
  // visible column). InCellPlaceBoxAt answers the box under a point of the
  // column's data cell (cell coordinates).
  static void UpdatePlaceBoxes(TCustomDBGridVx* Grid, Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox);
  static TInCellPlaceBoxVx* InCellPlaceBoxAt(TCustomDBGridVx* Grid, Integer ARow, TColumnVx* Column, Integer X,
                                             Integer Y);
  static Integer DataCellIndent(TCustomDBGridVx* Grid, TColumnVx* Column);

  // Presses and releases on the panel: each reaches the grid's press or
  // release of the one panel cell under the mouse.
  void MouseDownInData(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseDownInTitle(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Title);

  // Sizing a title cell by its edges: a release while sizing rows sets the
  // column's line height (and of the cells that end on the same line,
  // unless Shift); while sizing columns, its width (and of the cells that
  // end at the same edge, unless Shift), snapping to another cell's edge
  // unless Ctrl. True when the release ended a sizing.
  bool EndCellSizing(TColumnVx* Column, TShiftState Shift, Integer X, Integer Y);
  // The double click on a cell's right sizing edge: the cell widens up to
  // the next cell on any of its lines, or to the panel's right end.
  void ExpandCellWidth(Integer Index);

  // Dragging a title cell to another place of the panel.
  bool CanStartTitleCellDrag(Integer X, Integer Y);
  void StartTitleCellDrag(Integer X, Integer Y, Integer Index, const TRect& CellRect);
  void GoTitleCellDrag(TShiftState Shift, Integer X, Integer Y);
  void StopTitleCellDrag(bool Accept);
  // The move line at the drag's target place (ShowLine), or the dragged
  // cell's XOR frame.
  void DrawMoveLineOrTitleCell(bool ShowLine);
  // Takes the move line, the drag box and the drag's scroll timer away.
  static void HideDragFeedback(TCustomDBGridVx* Grid);

 private:
  // The drag box's client position (mirrored back right to left).
  TPoint DragBoxPos();
  // One row's height of the panel's lines, with the row line.
  Integer LineStep();
  void EndRowSizing(TColumnVx* Column, TShiftState Shift, Integer Y);
  void EndColSizing(TColumnVx* Column, TShiftState Shift, Integer X);

  TCustomDBGridVx* FGrid;
  std::unique_ptr<IDBGridRowPanelHostVx> FHost;
  // The drag's target: the column the dragged cell goes after (-1: a line's
  // start) and its line; where the dragged cell's corner sits from the
  // mouse, and the dragged cell now.
  Integer FToMoveColumnIndex = -1;
  Integer FToMoveInRowLinePos = 0;
  TPoint FTopLeftCellOffset;
  TRect FDragCellRect;
};

}  // namespace vx
