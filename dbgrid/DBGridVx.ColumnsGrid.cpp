// What the columns ask of the data grid. Stand-ins until the grid class is
// declared: a column then behaves as one without a data grid.

#include "dbgrid/ColumnsVxInternal.h"

namespace vx::dbgridcols {

TCustomDBGridVx* AsDBGrid(TCustomDBAxisGridVx*) { return nullptr; }
TCustomDBAxisGridVx* AsAxisGrid(TCustomDBGridVx*) { return nullptr; }
TDBGridColumnsVx* GridColumns(TCustomDBGridVx*) { return nullptr; }
bool GridMultiSortMarking(TCustomDBGridVx*) { return false; }
TColumnsVxList* GridSortMarkedColumns(TCustomDBGridVx*) { return nullptr; }
void GridSetSortMarkedColumns(TCustomDBGridVx*) {}
TSortMarkerVx GridFirstSortMarkerState(TCustomDBGridVx*, TColumnVx* Column) {
  TField* F = Column ? Column->GetField() : nullptr;
  if (F && (F->DataType() == ftString || F->DataType() == ftWideString || F->DataType() == ftMemo ||
            F->DataType() == ftFmtMemo || F->DataType() == ftWideMemo || F->DataType() == ftFixedChar))
    return smUpVx;
  return smDownVx;
}
TFont* GridSortMarkerFont(TCustomDBGridVx*) { return nullptr; }
bool GridMultiTitle(TCustomDBGridVx*) { return false; }
Integer GridTitleImagesAreaWidth(TCustomDBGridVx*) { return 0; }
bool GridInTitleFilter(TCustomDBGridVx*) { return false; }
bool GridRowLines(TCustomDBGridVx*) { return false; }
bool GridColLines(TCustomDBGridVx*) { return false; }
bool GridAutoFitActive(TCustomDBGridVx*) { return false; }
Integer GridExtraFirstColumnWidth(TCustomDBGridVx*) { return 0; }
bool GridRowPanelActive(TCustomDBGridVx*) { return false; }
bool GridRowPanelLeftToRight(TCustomDBGridVx*) { return false; }
Integer GridInRowPanelLineHeight(TCustomDBGridVx*) { return 0; }
void GridSetMasterCellSize(TCustomDBGridVx*, Integer, Integer) {}
Integer GridContraColCount(TCustomDBGridVx*) { return 0; }
TColumnVx* GridFirstVisibleColumn(TCustomDBGridVx*) { return nullptr; }
bool GridDataGroupingActive(TCustomDBGridVx*) { return false; }
Integer GridStdDefaultRowHeight(TCustomDBGridVx*) { return 0; }
bool GridUseMultiTitle(TCustomDBGridVx*) { return false; }
void GridSetColumnAttributes(TCustomDBGridVx*, TColumnVx*) {}
Integer GridDataToRawColumn(TCustomDBGridVx*, Integer DataCol) { return DataCol; }
void GridInvalidateCol(TCustomDBGridVx*, Integer) {}
Integer GridColWidthToCellWidth(TCustomDBGridVx*, TColumnVx*, Integer Width) { return Width; }
Integer GridColumnWidthToCellColWidth(TCustomDBGridVx*, TColumnVx*, Integer CellWidth) { return CellWidth; }
bool GridUpdatingFields(TCustomDBGridVx*) { return false; }
void GridColumnsChangedHook(TCustomDBGridVx*) {}
void GridColumnDestroying(TCustomDBGridVx*, TColumnVx*) {}
void GridOptimizeColsWidth(TCustomDBGridVx*, TColumnsVxList*, Integer, bool) {}
void GridCenterColCellParams(TCustomDBGridVx*, TColumnVx*, bool, TAxisColCellParamsVx*) {}
Integer GridRowDetailPanelIndent(TCustomDBGridVx*) { return 0; }

}  // namespace vx::dbgridcols
