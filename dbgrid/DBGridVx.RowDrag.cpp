// Dragging data rows by their indicator cells (dghRecordMoving): the start
// rule, the insertion line that follows the mouse (indented by tree level
// over a tree-shaped in-memory table), scrolling at the edges and the drop,
// which goes to OnMoveRecords, the in-memory table or the center.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "platform/rtl/Math.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

namespace {
// A drag that rests near an edge goes on with this tick.
constexpr Integer RowMovingTimerInterval = 60;
}  // namespace

bool TCustomDBGridVx::CheckBeginRowMoving(Integer X, Integer Y, bool CheckOnly) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (!Link || !Link->Active() || !FOptionsVx.Contains(dghRecordMoving)) return false;
  const TGridCoord Cell = MouseCoord(X, Y);
  const Integer Top = TopDataOffset();
  if (Cell.X < 0 || Cell.X >= FIndicatorOffset || Cell.Y < Top || Cell.Y >= Top + DataRowCount()) return false;
  TDataSet* DS = Link->DataSet();
  if (DS->IsEmpty()) return false;
  TBookmark Bookmark;
  Integer Level = -1;
  {
    TDBGridInstantReadVx Read(this, Cell.Y - Top);
    if (!Read.Entered()) return false;
    Bookmark = DS->Bookmark();
    if (MemTable()) Level = MemTable()->GetTreeNodeLevel();
  }
  if (CanSelectType(gstRecordBookmarks)) {
    // With selectable rows only a plain press on a selected record drags.
    const TShiftState Shift = CheckOnly ? GetShiftState() : FMouseDownShift;
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
    if (FBookmarks->IndexOf(Bookmark) < 0) return false;
  }
  if (CheckOnly) return true;

  FRowMovingSourceRow = Cell.Y;
  FRowMovingDestRow = Cell.Y;
  FRowMovingSourceBookmark = Bookmark;
  FRowMovingSourceLevel = Level;
  Integer Origin = Cell.Y, Destination = Cell.Y;
  if (!BeginDataRowDrag(Origin, Destination, TPoint(X, Y))) return true;
  FDBGridVxState = TDBGridVxState::dgsRowMoving;
  Update();
  FRowMovingLeft = CalcLeftMoveLine(Cell.Y, TPoint(X, Y), FRowMovingDestLevel);
  DrawDataRowMove(FRowMovingLeft, DataRect().Right);
  SetGridTimer(true, RowMovingTimerInterval);
  FTracking = true;
  return true;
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
  if (Clamped > FRowMovingSourceRow) {
    // Dropped after this row: the row itself is the previous node.
    P = L;
    Result = X0 + S * N;
    TreeLevel = N;
  }
  const Integer Edge = Clamped >= FRowMovingSourceRow ? X0 + S * N : Result;
  if (MousePos.X > Edge) {
    // Never deeper than one below the previous node, never above the top.
    TreeLevel = std::max(1, std::min((MousePos.X - X0) / S, P + 1));
    Result = X0 + S * TreeLevel;
  }
  return Result;
}

Integer TCustomDBGridVx::RowMovingLineY() {
  const TRect R = CellRect(0, FRowMovingDestRow);
  const bool Down = FRowMovingDestRow > FRowMovingSourceRow ||
                    (FRowMovingDestRow == FRowMovingSourceRow && FRowMovingDestLevel > FRowMovingSourceLevel);
  return Down ? R.Bottom : R.Top;
}

void TCustomDBGridVx::DrawDataRowMove(Integer Left, Integer Right) {
  if (FDBGridVxState != TDBGridVxState::dgsRowMoving || !HandleAllocated()) return;
  TGridMoveLineVx* Line = GetMoveLineVx();
  const TPoint Pos = ClientToScreen(TPoint(Left, RowMovingLineY()));
  if (Line->Visible() && Right - Left == FRowMovingLineRight - FRowMovingLineLeft)
    Line->MoveToFor(Pos);
  else
    Line->StartShow(Pos, false, std::max(1, Right - Left), this);
  FRowMovingLineLeft = Left;
  FRowMovingLineRight = Right;
  FRowMovingLineVisible = true;
}

void TCustomDBGridVx::HideDataRowMove() {
  if (FRowMovingLineVisible) GetMoveLineVx()->Hide();
  FRowMovingLineVisible = false;
}

bool TCustomDBGridVx::RowMovingCanScrollTo(Integer NewTopRow) {
  if (NewTopRow < FixedRowCount() || NewTopRow >= RowCount()) return false;
  const Int64 Old = VertAxis()->RolStartVisPos();
  SetTopRow(NewTopRow);
  return VertAxis()->RolStartVisPos() != Old;
}

void TCustomDBGridVx::RowMovingScrollOne(Integer Direction) {
  TAxisGridDataLinkVx* Link = DataLink();
  const bool Shown = FRowMovingLineVisible;
  HideDataRowMove();
  // To the edge of the buffered window, then one record beyond it.
  if (Direction > 0)
    Link->MoveBy(Link->RecordCount() - 1 - Link->ActiveRecord());
  else
    Link->MoveBy(-Link->ActiveRecord());
  Link->MoveBy(Direction);
  Update();
  if (Shown) DrawDataRowMove(FRowMovingLineLeft, FRowMovingLineRight);
}

void TCustomDBGridVx::MoveDataRowAndScroll(Integer Pos, Integer Row, TGridAxisDataVx* Axis, bool IsVertical,
                                           const TPoint& MousePos) {
  if (FDBGridVxState != TDBGridVxState::dgsRowMoving || !DataLink()->Active()) return;
  if (!IsVertical && UseRightToLeftAlignment()) Pos = ClientWidth() - Pos;
  Integer Level = -1;
  const Integer Left = CalcLeftMoveLine(Row, MousePos, Level);
  const Integer Top = TopDataOffset();
  const Integer Fixed = Axis->FixedBoundary();
  const Integer LastFull = std::min(GetLastFullVisibleRow(), Top + DataRowCount() - 1);
  const Integer E = LastFull >= Top ? CellRect(0, LastFull).Bottom : Fixed;
  if (MemTable()) {
    if (Left == FRowMovingLeft) {
      if (Row == FRowMovingDestRow) return;
      if (FRowMovingDestRow == TopRow() && Pos < Fixed) return;
      if (FRowMovingDestRow == RowCount() - 1 && Pos >= ClientHeight()) return;
    }
    if (Pos < Fixed) {
      if (FRowMovingDestRow >= FixedRowCount() && RowMovingCanScrollTo(TopRow() - 1)) Update();
      Row = TopRow();
    } else if (Pos >= E) {
      if (RowMovingCanScrollTo(TopRow() + 1)) Update();
      Row = std::min(GetLastFullVisibleRow(), RowCount() - 1);
    } else if (Row < 0) {
      Row = FRowMovingDestRow;
    }
    if (!MoveSelectedDataRows(Row - Top, Level, true)) return;
  } else {
    if (Row == FRowMovingDestRow) return;
    if (Row >= Top + DataRowCount() || Pos >= E || Row < 0) {
      if (Pos < Fixed) {
        RowMovingScrollOne(-1);
        Row = Top;
      } else {
        RowMovingScrollOne(1);
        Row = Top + DataRowCount() - 1;
      }
    } else if (Row < Top) {
      RowMovingScrollOne(-1);
      Row = Top;
    }
    if (!MoveSelectedDataRows(Row - Top, Level, true)) return;
  }
  FRowMovingDestRow = Row;
  FRowMovingDestLevel = Level;
  DrawDataRowMove(Left, DataRect().Right);
  FRowMovingLeft = Left;
}

void TCustomDBGridVx::EndRowMoving(Integer X, Integer Y, bool Accept) {
  SetGridTimer(false, 0);
  HideDataRowMove();
  const bool Moving = FDBGridVxState == TDBGridVxState::dgsRowMoving;
  if (Moving) {
    FDBGridVxState = TDBGridVxState::dgsNormal;
    FTracking = false;
  }
  if (!Moving || !Accept) return;
  Integer Origin = FRowMovingSourceRow, Destination = FRowMovingDestRow;
  if (!EndRowDrag(Origin, Destination, TPoint(X, Y))) return;
  if (FRowMovingDestRow == FRowMovingSourceRow && FRowMovingDestLevel == FRowMovingSourceLevel) return;
  MoveSelectedDataRows(FRowMovingDestRow - TopDataOffset(), FRowMovingDestLevel, false);
}

bool TCustomDBGridVx::MoveSelectedDataRows(Integer DataRow, Integer TreeLevel, bool CheckOnly) {
  if (FBookmarks->Count() > 0) return MoveDataRows(FBookmarks.get(), DataRow, TreeLevel, CheckOnly);
  TBMListVx Single;
  Single.AppendItem(FRowMovingSourceBookmark);
  return MoveDataRows(&Single, DataRow, TreeLevel, CheckOnly);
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
