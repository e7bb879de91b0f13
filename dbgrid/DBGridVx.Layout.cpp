// The grid layout pass and column geometry.

#include <algorithm>

#include "dbgrid/DBGridVx.h"

namespace vx {

void TCustomDBGridVx::LayoutChanged() { TCustomDBAxisGridVx::LayoutChanged(); }

void TCustomDBGridVx::InternalLayout() {
  TCustomDBAxisGridVx::InternalLayout();
  if (ComponentState().Contains(csLoading) || GridDestroying()) return;
  FIndicatorOffset = FOptions.Contains(dgIndicator) ? 1 : 0;
  FVisibleAxisBars->Clear();
  for (Integer I = 0; I < AxisBars()->Count(); ++I)
    if (AxisBars()->Items(I)->Visible()) FVisibleAxisBars->Add(AxisBars()->Items(I));
  SetColCount(FIndicatorOffset + std::max<Integer>(1, FVisibleAxisBars->Count()));
  SetFixedColCount(FIndicatorOffset);
  if (IsUseMultiTitle()) FHeadTree->CreateFieldTree(this);
  UpdateRowCount();
}

TAxisBarVx* TCustomDBGridVx::AxisBarOfRawCol(Integer RawCol) const {
  const Integer I = RawToDataColumn(RawCol);
  return I >= 0 && I < VisibleAxisBars()->Count() ? VisibleAxisBars()->Items(I) : nullptr;
}

Integer TCustomDBGridVx::GetSelectedIndex() { return RawToDataColumn(Col()); }

void TCustomDBGridVx::SetSelectedIndex(Integer Value) { SetCol(DataToRawColumn(Value)); }

void TCustomDBGridVx::UpdatePlaceBoxListForCell(Integer ACol, Integer ARow, TInCellPlaceBoxVx* PlaceBox) {
  PlaceBox->Clear();
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  if (Bar && ARow >= GetTopDataOffset() && ARow < RowCount()) UpdatePlaceBoxListForAxisDataCell(ACol, ARow, Bar, PlaceBox);
}

void TCustomDBGridVx::UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) {
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  if (Bar && ARow >= GetTopDataOffset() && ARow < RowCount())
    UpdateDataCellTextBoundsAtPos(ACol, ARow, Bar);
  else
    FMouseCellTextBounds.clear();
}

}  // namespace vx
