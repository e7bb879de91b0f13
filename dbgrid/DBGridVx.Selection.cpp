// The data grid's selection: records by bookmark, a rectangle of cells,
// columns, everything or nothing.

#include "dbgrid/DBGridVx.h"

namespace vx {

// Holds the parts of the grid's selection: a bookmark list for records, an anchor and a shift cell
// for a rectangle, and an object that joins them with a selection type. The bookmark list passes
// its edits on to TBMListVx and asks the grid for the data set. The joining object works on the
// grid's own record list when it has a grid, and on a private list otherwise.
VX_IMPLEMENT_CLASS(TBookmarkListVx)
VX_IMPLEMENT_CLASS(TDBGridVxSelectionRect)
VX_IMPLEMENT_CLASS(TDBGridVxSelection)

TBookmarkListVx::TBookmarkListVx(TCustomDBGridVx* AGrid) : FGrid(AGrid), FRowsRef(std::make_unique<TObjectListVx>(false)) {}
// The grid is dropped before the list is emptied, so GetDataSet answers null during Clear and the
// grid, which may itself be going away, is not reached through it.
TBookmarkListVx::~TBookmarkListVx() { FGrid = nullptr; Clear(); }
// Asked of the grid on each call, so a changed data set is picked up at once; null without a grid.
TDataSet* TBookmarkListVx::GetDataSet() { return FGrid ? FGrid->DataSet() : nullptr; }
void TBookmarkListVx::AppendItem(const TBookmark& Item) { TBMListVx::AppendItem(Item); }
void TBookmarkListVx::InsertItem(Integer Index, const TBookmark& Item) { TBMListVx::InsertItem(Index, Item); }
void TBookmarkListVx::Invalidate() {}
void TBookmarkListVx::ListChanged() { TBMListVx::ListChanged(); }
void TBookmarkListVx::SetCurrentRowSelected(bool Value) { TBMListVx::SetCurrentRowSelected(Value); }
void TBookmarkListVx::UpdateState() {}
void TBookmarkListVx::Clear() { TBMListVx::Clear(); }
void TBookmarkListVx::DeleteItem(Integer Index) { TBMListVx::DeleteItem(Index); }
TGridRect TBookmarkListVx::SelectionToGridRect() { return TGridRect{-1, -1, -1, -1}; }
void TBookmarkListVx::Assign(TBookmarkListVx*) {}
void TBookmarkListVx::AssignAsBaseRef(TBookmarkListVx*) {}

TDBGridVxSelectionRect::TDBGridVxSelectionRect(TCustomDBGridVx* AGrid) : FGrid(AGrid) {}
TBookmark TDBGridVxSelectionRect::GetTopRow() { return FAnchor.Row; }
TBookmark TDBGridVxSelectionRect::GetBottomRow() { return FAnchor.Row; }
Integer TDBGridVxSelectionRect::GetLeftCol() { return FAnchor.Col; }
Integer TDBGridVxSelectionRect::GetRightCol() { return FAnchor.Col; }
// Both cells are reset together, so that no shift cell outlives the anchor it was measured from.
void TDBGridVxSelectionRect::Clear() { FAnchor = TDBCell(); FShiftCell = TDBCell(); }
void TDBGridVxSelectionRect::Assign(TDBGridVxSelectionRect*) {}
bool TDBGridVxSelectionRect::CheckState() { return false; }
bool TDBGridVxSelectionRect::DataCellSelected(Integer, const TBookmark&) { return false; }
void TDBGridVxSelectionRect::Select(Integer, const TBookmark&, bool) {}
TGridRect TDBGridVxSelectionRect::SelectionToGridRect() { return TGridRect{-1, -1, -1, -1}; }
TRect TDBGridVxSelectionRect::BoxRect(Integer, TBookmark, Integer, TBookmark) { return TRect(); }
Integer TDBGridVxSelectionRect::FindRecNumByBookmark(TDataLink*, const TBookmark&) { return -1; }
Integer TDBGridVxSelectionRect::CompareBookmarks(const TBookmark&, const TBookmark&) { return 0; }

TRectParts4Vx XorRects(const TRect& R1, const TRect& R2) { return TRectParts4Vx{R1, R2, TRect(), TRect()}; }

// The private list is made without a grid and therefore has no data set; the rectangle does get
// the grid.
TDBGridVxSelection::TDBGridVxSelection(TCustomDBGridVx* AGrid)
    : FGrid(AGrid), FRect(std::make_unique<TDBGridVxSelectionRect>(AGrid)),
      FBMList(std::make_unique<TBookmarkListVx>(nullptr)) {}
TDBGridVxSelection::~TDBGridVxSelection() = default;
// With a grid, this is the same list as the grid's SelectedRows, so a change made through either
// is seen by both. The private list serves only when the grid is null. The caller does not own the
// result.
TBookmarkListVx* TDBGridVxSelection::Rows() const { return FGrid ? FGrid->SelectedRows() : FBMList.get(); }
void TDBGridVxSelection::SetSelectionType(TDBGridVxSelectionType Value) { FSelectionType = Value; }
bool TDBGridVxSelection::DataCellSelected(Integer, const TBookmark&) { return false; }
void TDBGridVxSelection::Clear() {}
void TDBGridVxSelection::SelectAll() {}
void TDBGridVxSelection::UpdateState() {}
void TDBGridVxSelection::Refresh() {}
void TDBGridVxSelection::LinkActive(bool) {}
TGridRect TDBGridVxSelection::SelectionToGridRect() { return TGridRect{-1, -1, -1, -1}; }
void TDBGridVxSelection::Assign(TDBGridVxSelection*) {}
void TDBGridVxSelection::AssignAsBaseRef(TDBGridVxSelection*) {}
// The count stops at 0: from 1 a first call gives 0 and a second leaves it there, so a surplus
// call cannot unbalance a later update.
void TDBGridVxSelection::EndUpdate() { if (FUpdateCount > 0) --FUpdateCount; }
void TDBGridVxSelection::SelectionChanged() {}

}  // namespace vx
