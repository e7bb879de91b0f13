#pragma once
// What the columns, their titles and their collection ask of the data grid,
// in one place. Private to the data grid's sources.

#include "dbgrid/DBGridVx.h"

namespace vx::dbgridcols {

// The data grid behind an axis grid pointer, or null.
TCustomDBGridVx* AsDBGrid(TCustomDBAxisGridVx* Grid);
TCustomDBAxisGridVx* AsAxisGrid(TCustomDBGridVx* Grid);
TDBGridColumnsVx* GridColumns(TCustomDBGridVx* Grid);

bool GridMultiSortMarking(TCustomDBGridVx* Grid);
// The grid's columns in the order of their sort indexes; null without one.
TColumnsVxList* GridSortMarkedColumns(TCustomDBGridVx* Grid);
void GridSetSortMarkedColumns(TCustomDBGridVx* Grid);
TSortMarkerVx GridFirstSortMarkerState(TCustomDBGridVx* Grid, TColumnVx* Column);
TFont* GridSortMarkerFont(TCustomDBGridVx* Grid);
bool GridMultiTitle(TCustomDBGridVx* Grid);
// The width of the title images + 2, or 0 without title images.
Integer GridTitleImagesAreaWidth(TCustomDBGridVx* Grid);
// The filter row is visible and its buttons sit in the titles.
bool GridInTitleFilter(TCustomDBGridVx* Grid);

bool GridRowLines(TCustomDBGridVx* Grid);
bool GridColLines(TCustomDBGridVx* Grid);
bool GridAutoFitActive(TCustomDBGridVx* Grid);
Integer GridExtraFirstColumnWidth(TCustomDBGridVx* Grid);
bool GridRowPanelActive(TCustomDBGridVx* Grid);
bool GridRowPanelLeftToRight(TCustomDBGridVx* Grid);
Integer GridInRowPanelLineHeight(TCustomDBGridVx* Grid);
void GridSetMasterCellSize(TCustomDBGridVx* Grid, Integer Width, Integer Height);
Integer GridContraColCount(TCustomDBGridVx* Grid);
TColumnVx* GridFirstVisibleColumn(TCustomDBGridVx* Grid);
bool GridDataGroupingActive(TCustomDBGridVx* Grid);
Integer GridStdDefaultRowHeight(TCustomDBGridVx* Grid);
bool GridUseMultiTitle(TCustomDBGridVx* Grid);

// The grid column of a collection index and its widths.
void GridSetColumnAttributes(TCustomDBGridVx* Grid, TColumnVx* Column);
Integer GridDataToRawColumn(TCustomDBGridVx* Grid, Integer DataCol);
void GridInvalidateCol(TCustomDBGridVx* Grid, Integer RawCol);
Integer GridColWidthToCellWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer Width);
Integer GridColumnWidthToCellColWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer CellWidth);
// Whether the grid takes its stored widths from the data set's layout now.
bool GridUpdatingFields(TCustomDBGridVx* Grid);
void GridColumnsChangedHook(TCustomDBGridVx* Grid);
// Stops the filter editor when it edits Column; drops Column from the lists
// the grid keeps of it.
void GridColumnDestroying(TCustomDBGridVx* Grid, TColumnVx* Column);
void GridOptimizeColsWidth(TCustomDBGridVx* Grid, TColumnsVxList* Columns, Integer RowCount, bool Flag);
// The center's part in a column's cell parameters.
void GridCenterColCellParams(TCustomDBGridVx* Grid, TColumnVx* Column, bool EditMode, TAxisColCellParamsVx* Params);
// The scaled indent of the text for the row detail panel's sign, or 0.
Integer GridRowDetailPanelIndent(TCustomDBGridVx* Grid);

}  // namespace vx::dbgridcols
