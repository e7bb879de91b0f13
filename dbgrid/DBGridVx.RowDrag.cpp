// The grid's side of dragging data rows by their indicator cells
// (dghRecordMoving): the hooks, the insertion line's indent by tree level
// over a tree-shaped in-memory table, and the drop, which goes to
// OnMoveRecords, the in-memory table or the center. The drag itself is the
// pointer part's (dbgrid/DBGridPointerVx.h).

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/Math.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

bool TCustomDBGridVx::CheckBeginRowMoving(Integer X, Integer Y, bool CheckOnly) {
  return PointerWork().CheckBeginRowMoving(X, Y, CheckOnly);
}

bool TCustomDBGridVx::BeginDataRowDrag(Integer&, Integer&, const TPoint&) { return true; }

Integer TCustomDBGridVx::CalcLeftMoveLine(Integer Row, const TPoint& MousePos, Integer& TreeLevel) {
  TreeLevel = -1;
  IMemTableVx* MT = MemTable();
  if (!MT || !MT->MemTableIsTreeList() || DataRowCount() <= 0) return 0;
  const Integer Top = TopDataOffset();
  const TRect First = CellRect(FIndicatorOffset, Top);
  const Integer X0 = First.IsEmpty() ? DataRect().Left : First.Left;
  const Integer S = std::max<Integer>(1, TreeSlotWidth());
  const Integer DataRow = std::clamp(Row - Top, 0, DataRowCount() - 1);
  Integer L = 1, P = -1, N = 1;
  {
    TDBGridInstantReadVx Read(this, DataRow);
    if (!Read.Entered()) return 0;
    L = MT->GetTreeNodeLevel();
    P = MT->GetPrevVisibleTreeNodeLevel();
    N = std::max(1, MT->GetNextVisibleTreeNodeLevel());
  }
  const Integer Clamped = DataRow + Top;
  Integer Result = X0 + S * L;
  TreeLevel = L;
  const Integer SourceRow = PointerWork().RowMovingSourceRow();
  if (Clamped > SourceRow) {
    // Dropped after this row: the row itself is the previous node.
    P = L;
    Result = X0 + S * N;
    TreeLevel = N;
  }
  const Integer Edge = Clamped >= SourceRow ? X0 + S * N : Result;
  if (MousePos.X > Edge) {
    // Never deeper than one below the previous node, never above the top.
    TreeLevel = std::max(1, std::min((MousePos.X - X0) / S, P + 1));
    Result = X0 + S * TreeLevel;
  }
  return Result;
}

void TCustomDBGridVx::MoveDataRowAndScroll(Integer Pos, Integer Row, TGridAxisDataVx* Axis, bool IsVertical,
                                           const TPoint& MousePos) {
  PointerWork().MoveDataRowAndScroll(Pos, Row, Axis, IsVertical, MousePos);
}

void TCustomDBGridVx::EndRowMoving(Integer X, Integer Y, bool Accept) { PointerWork().EndRowMoving(X, Y, Accept); }

bool TCustomDBGridVx::MoveSelectedDataRows(Integer DataRow, Integer TreeLevel, bool CheckOnly) {
  return PointerWork().MoveSelectedDataRows(DataRow, TreeLevel, CheckOnly);
}

bool TCustomDBGridVx::MoveDataRows(TBMListVx* BookmarkList, Integer DataRow, Integer TreeLevel, bool CheckOnly) {
  const Integer ToRecNo = DataRowToRecNo(DataRow);
  if (FOnMoveRecords) return FOnMoveRecords(this, BookmarkList, ToRecNo, TreeLevel, CheckOnly);
  return DefaultMoveDataRows(BookmarkList, ToRecNo, TreeLevel, CheckOnly);
}

bool TCustomDBGridVx::DefaultMoveDataRows(TBMListVx* BookmarkList, Integer ToRecNo, Integer TreeLevel,
                                          bool CheckOnly) {
  if (IMemTableVx* MT = MemTable()) return MT->MoveRecords(BookmarkList, ToRecNo, TreeLevel, CheckOnly);
  TAxisGridDataLinkVx* Link = DataLink();
  TDataSet* DS = Link ? Link->DataSet() : nullptr;
  if (!DataSource() || !DS) return false;
  const Integer A = Link->ActiveRecord();
  const Integer N = Link->RecordCount();
  // The middle record of the window and its offset from the active one,
  // worked out now for this window (a saved offset may be another's).
  const Integer Offset = N > 0 ? A - N / 2 + (N + 1) % 2 : 0;
  Integer MiddleRecNo = -1;
  if (N > 0 && A - Offset >= 0 && A - Offset < N) {
    Link->SetActiveRecord(A - Offset);
    MiddleRecNo = DS->RecNo();
    Link->SetActiveRecord(A);
  }
  const bool Answer = FCenter && FCenter->MoveRecords(this, BookmarkList, ToRecNo, CheckOnly);
  if (CheckOnly) return Answer;
  if (MiddleRecNo > 0) {
    DS->SetRecNo(MiddleRecNo);
    MoveBy(Offset);
  }
  return Answer;
}

}  // namespace vx
