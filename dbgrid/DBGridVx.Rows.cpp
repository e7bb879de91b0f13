// Record binding and the row model: the data link's buffer window is the
// grid's window of data rows.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/db/DataLinks.h"

namespace vx {

void TCustomDBGridVx::LinkActive(bool Value) {
  if (GridDestroying()) return;
  if (FSelection) FSelection->LinkActive(Value);
  TCustomDBAxisGridVx::LinkActive(Value);
  UpdateSumListDataSet();
}

void TCustomDBGridVx::InvalidateCol(Integer ACol) {
  InvalidateRect(TGridRect{ACol, 0, ACol, std::max(0, FullRowCount() - 1)});
}

Integer TCustomDBGridVx::GetTopDataOffset() { return FOptions.Contains(dgTitles) ? 1 : 0; }

Integer TCustomDBGridVx::VisibleDataRowCount() { return GetVisibleRowCount(); }

void TCustomDBGridVx::UpdateRowCount() {
  const Integer Top = GetTopDataOffset();
  if (RowCount() <= Top) SetRowCount(Top + 1);
  SetFixedRowCount(Top);
  TAxisGridDataLinkVx* Link = DataLink();
  const Integer LineHeight = FOptions.Contains(dgRowLines) ? GridLineWidth() : 0;
  const Integer RowStep = std::max(1, DefaultRowHeight());
  Integer Fixed = 0;
  if (FOptions.Contains(dgTitles)) Fixed += RowHeights(0) + LineHeight;
  SetTopRow(FixedRowCount());
  if (Link->Active() && Link->RecordCount() > 0 && HandleAllocated()) {
    const Integer DataHeight = ClientHeight() - Fixed;
    Link->SetBufferCount(std::max(1, (DataHeight - RowDetailPanelRoom(DataHeight)) / RowStep));
    SetRowCount(Link->RecordCount() + Top);
    const Integer Cur = Top + Link->ActiveRecord();
    if (Cur != Row() && Cur < RowCount()) SetRow(Cur);
  } else {
    SetRowCount(Top + 1);
  }
  UpdateRowDetailPanel();
}

void TCustomDBGridVx::DataChanged() {
  // The center reads value lists through the data set meanwhile.
  if (GridDestroying() || SuppressDataSetChangedCount() > 0) return;
  UpdateRowCount();
  Invalidate();
}

void TCustomDBGridVx::Scroll(Integer Distance) {
  if (GridDestroying()) return;
  UpdateRowCount();
  if (Distance != 0) Invalidate();
}

TDataSet* TCustomDBGridVx::DataSet() const { return DataLink()->DataSet(); }

}  // namespace vx
