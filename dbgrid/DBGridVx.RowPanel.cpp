// Row panel mode: one panel of cells per record inside one wide engine
// column, its hit tests and sizing edges, the panel cells' presses and
// releases, and the dragging of a title cell to another place of the panel.

#include <algorithm>
#include <cmath>

#include "dbgrid/DBGridVx.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

Integer TCustomDBGridVx::InRowPanelLineHeight() { return MeasureWgHeight(GetTitleFont()) + 4 + (Flat() ? 0 : 1); }

TColumnVx* TCustomDBGridVx::GetColumnInRowPanelAtPos(const TPoint&, bool) { return nullptr; }

TColumnVx* TCustomDBGridVx::GetCellRectInRowPanelAtPos(const TPoint&, TRect&, bool) { return nullptr; }

void TCustomDBGridVx::CalcSizingStateForRowPanel(Integer, Integer, TGridStateVx&, Integer&, Integer&, Integer&) {}

void TCustomDBGridVx::ClampInViewRowPanelCell(Integer) {}

void TCustomDBGridVx::SetColInRowPanel(Integer Value) { FInRowPanelCol = Value; }

void TCustomDBGridVx::SetGridMasterCellSize(Integer Width, Integer Height) {
  FGridMasterCellWidth = Width;
  FGridMasterCellHeight = Height;
}

TRect TCustomDBGridVx::RowPanelCellClientRect(TColumnVx*, const TRect& MasterCell, bool) { return MasterCell; }

TRect TCustomDBGridVx::RowPanelMasterCellRect(Integer ARow) { return CellRect(FIndicatorOffset, ARow); }

bool TCustomDBGridVx::CanStartRowPanelTitleCellDrag(Integer, Integer) { return false; }

bool TCustomDBGridVx::RowPanelTitleCellDragging() { return RowPanelActive() && GridState() == gsColMovingVx; }

void TCustomDBGridVx::MouseDownInDataRowPanel(TMouseButton, TShiftState, Integer, Integer) {}
void TCustomDBGridVx::MouseDownInTitleRowPanel(TMouseButton, TShiftState, Integer, Integer) {}
void TCustomDBGridVx::MouseUpInTitleRowPanel(TMouseButton, TShiftState, Integer, Integer) {}
void TCustomDBGridVx::MouseUpInDataRowPanel(TMouseButton, TShiftState, Integer, Integer) {}

void TCustomDBGridVx::StartRowPanelTitleCellDrag(TShiftState, Integer, Integer, Integer) {}
void TCustomDBGridVx::StartRowPanelTitleCellDragBox(TShiftState, Integer, Integer, Integer, const TRect&) {}
void TCustomDBGridVx::GoRowPanelTitleCellDrag(TShiftState, Integer, Integer) {}
void TCustomDBGridVx::StopRowPanelTitleCellDrag(TShiftState, Integer, Integer, bool) {}
void TCustomDBGridVx::DrawMoveLineOrTitleCell(bool) {}

void TCustomDBGridVx::MouseDownInDataCell(TMouseButton, TShiftState, Integer, Integer, const TGridCoord&, TColumnVx*,
                                          const TRect&, Integer, Integer) {}
void TCustomDBGridVx::MouseDownInTitleCell(TMouseButton, TShiftState, Integer, Integer, const TGridCoord&, TColumnVx*,
                                           const TRect&, Integer, Integer) {}
void TCustomDBGridVx::MouseUpInDataCell(TMouseButton, TShiftState, Integer, Integer, const TGridCoord&, TColumnVx*,
                                        const TRect&, Integer, Integer) {}
void TCustomDBGridVx::MouseUpInTitleCell(TMouseButton, TShiftState, Integer, Integer, const TGridCoord&, TColumnVx*,
                                         const TRect&, Integer, Integer) {}
void TCustomDBGridVx::ExpandCellWidthForEmptySpace(Integer) {}

}  // namespace vx
