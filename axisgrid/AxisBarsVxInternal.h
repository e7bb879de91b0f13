#pragma once
// What the bars, their titles, defaults, drop-down boxes and their collection
// ask of their grid, in one place. Private to the axis grid's sources.

#include "axisgrid/DBAxisGridsVx.h"
#include "platform/rtl/ScopeGuard.h"

namespace vx::axisbars {

// The list exists and holds at least one line.
inline bool HasItems(TStrings* List) { return List && List->Count() > 0; }

TAxisBarDefValuesVx* GridBarDefValues(TCustomDBAxisGridVx* Grid);
bool GridReadOnly(TCustomDBAxisGridVx* Grid);
TDataSource* GridDataSource(TCustomDBAxisGridVx* Grid);
// The data set of the grid's data link, or null.
TDataSet* GridDataSet(TCustomDBAxisGridVx* Grid);
bool GridLinkActive(TCustomDBAxisGridVx* Grid);
// The field the data link maps to position Index, or null.
TField* GridMappedField(TCustomDBAxisGridVx* Grid, Integer Index);
void GridBeginLayout(TCustomDBAxisGridVx* Grid);
void GridEndLayout(TCustomDBAxisGridVx* Grid);
void GridLayoutChanged(TCustomDBAxisGridVx* Grid);
void GridDatasetFieldList(TCustomDBAxisGridVx* Grid, TList* List);
TPersistent* GridAxisBarOwner(TCustomDBAxisGridVx* Grid);
void GridColumnDeleting(TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar);
void GridLookupStateChanged(TCustomDBAxisGridVx* Grid, TAxisBarVx* Bar);
TFont* GridTitleFont(TCustomDBAxisGridVx* Grid);
TAlignment GridDefaultTitleAlignment(TCustomDBAxisGridVx* Grid);
TColor GridDefaultTitleColor(TCustomDBAxisGridVx* Grid);
TGridAxisBarsVx* GridCreateAxisBars(TCustomDBAxisGridVx* Grid);
TAxisColCellParamsVx* GridCreateColCellParams(TCustomDBAxisGridVx* Grid);
bool GridLoading(TCustomDBAxisGridVx* Grid);
bool GridDesigning(TCustomDBAxisGridVx* Grid);

using ::vx::AssignFontQuietly;

// Runs Fn inside the grid's BeginLayout and EndLayout (the end also when Fn
// raises); without a grid Fn runs alone.
template <class F>
void WithGridLayout(TCustomDBAxisGridVx* Grid, F&& Fn) {
  if (!Grid) {
    Fn();
    return;
  }
  GridBeginLayout(Grid);
  TScopeGuard End([&] { GridEndLayout(Grid); });
  Fn();
}

}  // namespace vx::axisbars
