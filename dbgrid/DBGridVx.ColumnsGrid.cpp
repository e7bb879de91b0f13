// What the columns, their titles and their collection ask of the data grid.
// The answers the grid does not give yet are those of a grid without the
// feature (no row panel lines, no filter row, no grouping).

#include <typeinfo>

#include "dbgrid/ColumnsVxInternal.h"
#include "dbgrid/DBGridColumnSizingVx.h"

namespace vx {

bool TCustomDBGridVx::IsDrawEditButton(TColumnVx* Column, Integer Row) {
  if (!Column->AlwaysShowEditButton()) return false;
  const TEditButtonsShowOptionsVx O = FEditButtonsShowOptions;
  const bool CurrentRow = Row == this->Row();
  if (O.Contains(sebShowOnlyForCurCellVx) && !(CurrentRow && Column->Index() == GetSelectedIndex())) return false;
  if (O.Contains(sebShowOnlyForCurRowVx) && !CurrentRow) return false;
  if (O.Contains(sebShowOnlyWhenGridActiveVx) && !IsSelectionActive()) return false;
  if (O.Contains(sebShowOnlyWhenDataEditingVx)) {
    TDataSet* DS = DataSet();
    if (!DS || (DS->State() != dsEdit && DS->State() != dsInsert)) return false;
  }
  return true;
}

}  // namespace vx

namespace vx::dbgridcols {

// Columns ask for their grid for every cell they paint or export. Whether a
// grid is a data grid depends on its class alone, so the answer for the last
// class is kept instead of a cast through the class tree each time.
TCustomDBGridVx* AsDBGrid(TCustomDBAxisGridVx* Grid) {
  if (!Grid) return nullptr;
  thread_local const std::type_info* LastType = nullptr;
  thread_local bool LastIsDBGrid = false;
  const std::type_info* Type = &typeid(*Grid);
  if (Type != LastType) {
    LastIsDBGrid = dynamic_cast<TCustomDBGridVx*>(Grid) != nullptr;
    LastType = Type;
  }
  return LastIsDBGrid ? static_cast<TCustomDBGridVx*>(Grid) : nullptr;
}
TCustomDBAxisGridVx* AsAxisGrid(TCustomDBGridVx* Grid) { return Grid; }
TDBGridColumnsVx* GridColumns(TCustomDBGridVx* Grid) { return Grid->Columns(); }

bool GridMultiSortMarking(TCustomDBGridVx* Grid) { return Grid->OptionsVx().Contains(dghMultiSortMarking); }
TColumnsVxList* GridSortMarkedColumns(TCustomDBGridVx* Grid) { return Grid->SortMarkedColumns(); }
void GridSetSortMarkedColumns(TCustomDBGridVx* Grid) { Grid->SetSortMarkedColumns(); }

// The grid's center decides, so an application changes it for every grid.
TSortMarkerVx GridFirstSortMarkerState(TCustomDBGridVx* Grid, TColumnVx* Column) {
  TDBGridVxCenter* Center = Grid && Grid->Center() ? Grid->Center() : DBGridVxCenter();
  return Center ? Center->GetFirstSortMarkerState(Grid, Column) : smDownVx;
}

TFont* GridSortMarkerFont(TCustomDBGridVx* Grid) { return Grid->SortMarkerFont(); }
bool GridMultiTitle(TCustomDBGridVx* Grid) { return Grid->TitleParams() && Grid->TitleParams()->MultiTitle(); }
Integer GridTitleImagesAreaWidth(TCustomDBGridVx*) { return 0; }
bool GridInTitleFilter(TCustomDBGridVx* Grid) {
  TSTDBGridVxFilter* F = Grid->STFilter();
  return F && F->Visible() && F->Location() == stflInTitleFilterVx;
}

bool GridRowLines(TCustomDBGridVx* Grid) { return Grid->Options().Contains(dgRowLines); }
bool GridColLines(TCustomDBGridVx* Grid) { return Grid->Options().Contains(dgColLines); }
bool GridAutoFitActive(TCustomDBGridVx* Grid) { return Grid->IsAutoFitColWidthsActiveMode(); }
Integer GridExtraFirstColumnWidth(TCustomDBGridVx* Grid) { return Grid->ExtraFirstColumnWidth(); }
bool GridRowPanelActive(TCustomDBGridVx* Grid) { return Grid->RowPanelActive(); }
bool GridRowPanelLeftToRight(TCustomDBGridVx*) { return false; }
Integer GridInRowPanelLineHeight(TCustomDBGridVx* Grid) { return Grid->InRowPanelLineHeight(); }
void GridSetMasterCellSize(TCustomDBGridVx* Grid, Integer Width, Integer Height) {
  if (TGridRowPanelVx* Panel = Grid->GridRowPanel()) Panel->SetMasterCellSize(Width, Height);
}
Integer GridContraColCount(TCustomDBGridVx* Grid) { return Grid->ContraColCount(); }

TColumnVx* GridFirstVisibleColumn(TCustomDBGridVx* Grid) {
  TColumnsVxList* V = Grid->VisibleColumns();
  return V && V->Count() > 0 ? V->Columns(0) : nullptr;
}

bool GridDataGroupingActive(TCustomDBGridVx*) { return false; }
Integer GridStdDefaultRowHeight(TCustomDBGridVx* Grid) { return Grid->DefaultRowHeight(); }
bool GridUseMultiTitle(TCustomDBGridVx* Grid) { return Grid->IsUseMultiTitle(); }

void GridSetColumnAttributes(TCustomDBGridVx*, TColumnVx*) {}
Integer GridDataToRawColumn(TCustomDBGridVx* Grid, Integer DataCol) { return Grid->DataToRawColumn(DataCol); }
void GridInvalidateCol(TCustomDBGridVx* Grid, Integer RawCol) { Grid->InvalidateCol(RawCol); }

Integer GridColWidthToCellWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer Width) {
  return TDBGridColumnSizingVx::ColWidthToCellWidth(Grid, Column, Width);
}

Integer GridColumnWidthToCellColWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer CellWidth) {
  return TDBGridColumnSizingVx::ColumnWidthToCellColWidth(Grid, Column, CellWidth);
}

bool GridUpdatingFields(TCustomDBGridVx*) { return false; }
void GridColumnsChangedHook(TCustomDBGridVx* Grid) {
  // The grouping's footers mirror the grid's columns.
  if (Grid->DataGrouping()) Grid->DataGrouping()->ColumnsChanged();
}

void GridColumnDestroying(TCustomDBGridVx* Grid, TColumnVx* Column) {
  if (TColumnsVxList* L = Grid->SortMarkedColumns()) L->Remove(Column);
  // The filter editor must not go on writing into a column that is gone.
  TColumnsVxList* V = Grid->VisibleColumns();
  if (Grid->FilterEdit() && Grid->FilterCol() >= 0 && V && Grid->FilterCol() < V->Count() &&
      V->Columns(Grid->FilterCol()) == Column)
    Grid->StopEditFilter();
  // The column's footers leave the designed form with it.
  if (!Grid->GridDestroying())
    if (TDesignControlerVx* D = Grid->DesignControler()) D->KeyProperyModified(Grid);
}

// A column's own OptimizeWidth: every record, no time limit.
void GridOptimizeColsWidth(TCustomDBGridVx* Grid, TColumnsVxList* Columns, Integer RowCount, bool) {
  Grid->OptimizeColsWidth(Columns, RowCount, 0);
}
void GridCenterColCellParams(TCustomDBGridVx*, TColumnVx*, bool, TAxisColCellParamsVx*) {}
Integer GridRowDetailPanelIndent(TCustomDBGridVx*) { return 0; }

}  // namespace vx::dbgridcols
