// The data grid's pointer work between presses: hot button and title part
// state, the group panel's hot title, the wheel's forwarding, the column
// selection's auto-scroll, the live sizing's scroll lock and row dragging.

#include "dbgrid/DBGridPointerVx.h"

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

namespace {
// A drag that rests near an edge goes on with this tick.
constexpr Integer RowMovingTimerInterval = 60;
}  // namespace

// The host is moved in, so this object owns it. The grid is held as a plain pointer that most
// methods dereference without a check, so it must be non-null and outlive this object.
TDBGridPointerVx::TDBGridPointerVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridPointerHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridPointerVx::~TDBGridPointerVx() = default;

// ---------------------------------------------------------------------------
// Hot tracking

void TDBGridPointerVx::UpdateTitlePartHot(TColumnVx* Column, const TGridCoord& Cell, const TPoint& InCell) {
  TCustomDBGridVx* G = FGrid;
  // Only the bottom title row has an own title part: with 2 title rows that is row 1. Without
  // title rows the sum gives -1, which a cell off the grid would match, hence the test for a
  // negative row.
  if (!G->Options().Contains(dgTitles) || Cell.Y != G->GetTitleRows() - 1 || Cell.Y < 0) return;
  const TRect R = G->CellRect(Cell.X, Cell.Y);
  // InCell counts from the cell's corner while the part's rectangle is in grid coordinates, so the
  // cell's origin is added before the test.
  const bool Own = FHost->ColumnOwnTitlePart(Column, R).Contains(TPoint(R.Left + InCell.X, R.Top + InCell.Y));
  if (Own != FMouseInOwnTitlePart) {
    FMouseInOwnTitlePart = Own;
    G->InvalidateCell(Cell.X, Cell.Y);
  }
}

void TDBGridPointerVx::UpdateGroupPanelHot(Integer X, Integer Y) {
  TDBGridVxDataGroupsVx* G = FGrid->DataGrouping();
  if (!G) return;
  // Level -1 means no hot title. For the button, 0 is the title's filter button and -1 is none.
  Integer Level = -1;
  Integer Button = FHotTrackButton;
  const bool RTL = FGrid->UseRightToLeftAlignment();
  const Integer ClientW = FGrid->ClientWidth();
  // Turns a level's panel rectangle into grid coordinates: down by the panel's top, mirrored for
  // right to left, then one pixel smaller on each side so that the border does not count as a hit.
  // In a client width of 400, a title at 10 to 110 mirrors to 290 to 390 and is tested as 291 to
  // 389.
  const auto PanelRect = [&](Integer I) {
    TRect R = G->ActiveGroupLevels(I)->GroupPanelRect();
    R = TRect(R.Left, R.Top + G->Top(), R.Right, R.Bottom + G->Top());
    if (RTL) R = TRect(ClientW - R.Right, R.Top, ClientW - R.Left, R.Bottom);
    return TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  };
  TSTDBGridVxFilter* Filter = FGrid->STFilter();
  for (Integer I = 0; I < G->ActiveGroupLevelsCount(); ++I) {
    const TRect R = PanelRect(I);
    if (!R.Contains(TPoint(X, Y))) continue;
    Level = I;
    TColumnVx* Column = G->ActiveGroupLevels(I)->Column();
    TRect Btn;
    Button = (Column && Filter->Visible() && Filter->Location() == stflInTitleFilterVx &&
              TCustomDBGridVx::CheckTitleCellFilterButtonPos(TPoint(X, Y), R, Column, Btn))
                 ? 0
                 : -1;
    break;
  }
  // FHotTrackButton also serves ordinary cells, so Button starts with its current value. Off the
  // titles it has to be cleared here, or a button number from a cell would survive in the panel.
  if (Level < 0) Button = -1;
  const Integer OldLevel = G->HotTrackGroupLevelIdx();
  if (Level == OldLevel && Button == FHotTrackButton) return;
  G->SetHotTrackGroupLevelIdx(Level);
  FHotTrackButton = Button;
  // Both the title that was hot and the one that is hot now need a repaint. The old level is
  // tested against the current count because the number of active levels may have dropped since it
  // was stored.
  for (const Integer I : {OldLevel, Level}) {
    if (I < 0 || I >= G->ActiveGroupLevelsCount() || !FGrid->HandleAllocated()) continue;
    const TRect R = PanelRect(I);
    // Gives back the pixel that PanelRect took off, so the border is repainted too.
    const TRect W(R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
    ::vx::InvalidateRect(FGrid->Handle(), &W, false);
  }
}

// Old is the cell that was hot before this mouse move, and the grid's HotTrackCell is already the
// new one. Comparing the two tells a move into another cell from a move within the same cell, and
// the two cases refresh different parts of the hot state.
void TDBGridPointerVx::UpdateEngineCellHotSpot(const TGridCoord& Old, const TGridCoord& Cell, bool Valid,
                                               const TRect& R, const TPoint& InCell, Integer X, Integer Y,
                                               bool InGroupPanel) {
  TCustomDBGridVx* G = FGrid;
  const TGridCoord HotCell = G->HotTrackCell();
  const Integer Indicator = G->IndicatorOffset();
  // Indicator cells come through here even when the hot cell has not changed, because the pointer
  // can enter or leave the check box within one cell.
  if (!(HotCell == Old) || (Valid && Cell.X < Indicator)) {
    if (Valid && Cell == HotCell && Cell.X == 0 && Indicator > 0) {
      // The row-select check box at the right end of the indicator.
      bool BoxHot = false;
      if (G->IndicatorOptions().Contains(gioShowRowselCheckboxesVx) && Cell.Y >= G->TopDataOffset()) {
        // The box ends 11 pixels short of the cell's right edge when the row indicator is shown.
        // With the edge at 40 and a box width of 18, X from 11 to 28 is hot; without the indicator
        // it is 22 to 39.
        const Integer Right = R.Right - (G->IndicatorOptions().Contains(gioShowRowIndicatorVx) ? 11 : 0);
        BoxHot = X >= Right - G->RowselCheckboxesWidth() && X < Right && Y >= R.Top && Y < R.Bottom;
      }
      const Integer Button = BoxHot ? 1 : -1;
      if (Button != FHotTrackButton) {
        FHotTrackButton = Button;
        G->InvalidateCell(Cell.X, Cell.Y);
      }
    } else if (!InGroupPanel) {
      // Inside the group panel the field belongs to UpdateGroupPanelHot, so it is left alone
      // there. Elsewhere a change of cell drops the old cell's button.
      FHotTrackButton = -1;
    }
    if (!(HotCell == Old)) FMouseInOwnTitlePart = false;
  }
  // Edit buttons are looked up only when the pointer moves within a cell that was already hot. The
  // move that enters a cell takes the branch below, which sets the column and title part but
  // leaves the button at -1 until the next move.
  if (Valid && Cell == HotCell && Cell == Old && Cell.X >= Indicator) {
    TColumnVx* Column = FHost->RawColumn(Cell.X);
    FHotTrackColumn = Column;
    if (Column) {
      if (G->IsUseMultiTitle()) UpdateTitlePartHot(Column, Cell, InCell);
      const Integer Button = G->GetEditButtonIndexAt(Cell.X, Cell.Y, Column, InCell.X, InCell.Y);
      // While another cursor than the default is showing, the hot button keeps its last value and
      // nothing is repainted.
      if (Button != FHotTrackButton && GetCursor() == Screen()->Cursors(crDefault)) {
        FHotTrackButton = Button;
        G->InvalidateCell(Cell.X, Cell.Y);
      }
    }
  } else if (Valid && Cell == HotCell && Cell.X >= Indicator) {
    FHotTrackColumn = FHost->RawColumn(Cell.X);
    if (FHotTrackColumn && G->IsUseMultiTitle()) UpdateTitlePartHot(FHotTrackColumn, Cell, InCell);
  }
}

TRect TDBGridPointerVx::HotTrackPanelCellRect(TColumnVx* Column, Integer ARow) {
  // The first column after the indicator stands for the whole row here, as only the row decides
  // between title and data layout.
  const bool Title = !FHost->CellInDataArea({FGrid->IndicatorOffset(), ARow}, false);
  return FGrid->RowPanelCellClientRect(Column, FGrid->RowPanelMasterCellRect(ARow), Title);
}

void TDBGridPointerVx::UpdateRowPanelHotTrackInfo(const TGridCoord& Cell, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  // Outside the data box (titles, filter row, footers) the panel's cells
  // are the title cells.
  const bool Title = !FHost->CellInDataArea(Cell, false);
  // A cell that is not tracked has no hot spot, a gap of the panel no column.
  const bool Tracked = G->CanHotTackCell(Cell.X, Cell.Y);
  TColumnVx* Column = Tracked ? TDBGridRowPanelVx::ColumnAtClientPoint(FGrid, Cell.Y, X, Y, Title) : nullptr;
  // In row panel mode several columns share one grid cell, so the hot cell's X is built from the
  // column's index and not from the grid column under the pointer. With an indicator offset of 1,
  // the column with index 3 gives X = 4. A gap keeps the row with X = -1, and an untracked cell is
  // -1 in both.
  const TGridCoord Hot = Column    ? TGridCoord{Column->Index() + G->IndicatorOffset(), Cell.Y}
                         : Tracked ? TGridCoord{-1, Cell.Y}
                                   : TGridCoord{-1, -1};
  if (!(Hot == G->HotTrackCell())) {
    InvalidateHotTrackCell(G->HotTrackCell());
    FHost->SetHotTrackCell(Hot);
    InvalidateHotTrackCell(Hot);
    FMouseInOwnTitlePart = false;
    FHotTrackButton = -1;
    FHost->SetHotTrackInCellControl(nullptr);
    // The text bounds are renewed when the hot cell changes or when they are marked obsolete,
    // ahead of the hit test further down that relies on them.
    G->UpdateCellTextBoundsAtPos(Hot.X, Hot.Y);
  } else if (FHost->MouseCellTextBoundsObsolete()) {
    G->UpdateCellTextBoundsAtPos(Hot.X, Hot.Y);
  }
  FHotTrackColumn = Column;
  if (!Column) {
    FHost->SetMousePointInCellTextBoundIndex(-1);
    return;
  }
  const TRect Box = G->RowPanelCellClientRect(Column, G->RowPanelMasterCellRect(Cell.Y), Title);
  // Cell points run from the cell's reading start, mirrored right to left.
  const TPoint InCell(G->UseRightToLeftAlignment() ? Box.Right - 1 - X : X - Box.Left, Y - Box.Top);
  // InBox always counts from the left edge, unlike InCell. For a box from 100 to 200 and X = 110,
  // InBox.X is 10, while InCell.X is 89 when reading right to left. The edit button test takes
  // InBox; the text and in-cell control tests take InCell.
  const TPoint InBox(X - Box.Left, Y - Box.Top);
  FHost->SetHotTrackInCellPos(InBox);
  // The text and image of a data cell start after its sign.
  const Integer Indent = Title ? 0 : TDBGridRowPanelVx::DataCellIndent(G, Column);
  const Integer Index = G->CheckPointInCellTextBounds(Hot.X, Hot.Y, InCell.X - Indent, InCell.Y);
  if (Index != FHost->MousePointInCellTextBoundIndex()) {
    FHost->SetMousePointInCellTextBoundIndex(Index);
    InvalidateHotTrackCell(Hot);
  }
  TInCellPlaceBoxVx* Control = Title ? nullptr : G->GetInCellPlaceBoxAt(Cell.X, Cell.Y, Column, InCell.X, InCell.Y);
  if (Control != G->HotTrackInCellControl()) {
    FHost->SetHotTrackInCellControl(Control);
    InvalidateHotTrackCell(Hot);
  }
  const Integer Button = G->GetEditButtonIndexAt(Hot.X, Hot.Y, Column, InBox.X, InBox.Y);
  if (Button != FHotTrackButton && GetCursor() == Screen()->Cursors(crDefault)) {
    FHotTrackButton = Button;
    InvalidateHotTrackCell(Hot);
  }
}

void TDBGridPointerVx::InvalidateHotTrackCell(const TGridCoord& Cell) {
  TCustomDBGridVx* G = FGrid;
  // Takes the -1 coordinates used for "no hot cell", so callers can pass the old and new hot cell
  // without checking them.
  if (Cell.X < 0 || Cell.Y < 0 || Cell.Y >= G->FullRowCount() || !G->HandleAllocated()) return;
  TColumnVx* Column = G->RowPanelActive() && Cell.X >= G->IndicatorOffset() ? FHost->RawColumn(Cell.X) : nullptr;
  if (!Column) {
    // In row panel mode X comes from a column index and may lie past the grid's real columns, so
    // it is checked before the cell is invalidated.
    if (Cell.X < G->FullColCount()) G->InvalidateCell(Cell.X, Cell.Y);
    return;
  }
  // A panel cell repaints alone, with its lines.
  TRect R = HotTrackPanelCellRect(Column, Cell.Y);
  const Integer LineW = G->GridLineWidth();
  R = TRect(R.Left - LineW, R.Top, R.Right + LineW, R.Bottom + LineW);
  ::vx::InvalidateRect(G->Handle(), &R, false);
}

// Painting code must compare through this method's rule and not with ACol directly: with the row
// panel active the hot cell holds the column's index plus the indicator offset, the form
// UpdateRowPanelHotTrackInfo stores.
bool TDBGridPointerVx::IsHotCell(const TCustomDBGridVx* Grid, Integer ACol, Integer ARow, TColumnVx* Column) {
  const Integer Offset = Grid->IndicatorOffset();
  if (Grid->RowPanelActive() && Column && ACol >= Offset)
    return Grid->HotTrackCell() == TGridCoord{Column->Index() + Offset, ARow};
  return Grid->HotTrackCell() == TGridCoord{ACol, ARow};
}

TGridCoord TDBGridPointerVx::HotTrackCellAt(Integer X, Integer Y) {
  const TGridCoord Cell = FGrid->MouseCoord(X, Y);
  // Only the data area is translated to the column-based form. Outside it the plain grid cell is
  // returned, even with the row panel active.
  if (!FGrid->RowPanelActive() || !FHost->CellInDataArea(Cell, false)) return Cell;
  TColumnVx* Column = TDBGridRowPanelVx::ColumnAtClientPoint(FGrid, Cell.Y, X, Y, false);
  return TGridCoord{Column ? Column->Index() + FGrid->IndicatorOffset() : -1, Cell.Y};
}

// ---------------------------------------------------------------------------
// Wheel

bool TDBGridPointerVx::ListWheel(TShiftState Shift, Integer WheelDelta, const TPoint& MousePos) {
  // The cast gives null both when there is no editor and when the editor is of another class, so
  // one test covers both.
  auto* Editor = dynamic_cast<TDBAxisGridInplaceEdit*>(FGrid->InplaceEditor());
  if (!Editor || !Editor->Visible() || !Editor->ListVisible() || !Editor->ActiveList()) return false;
  // The shift bits go in the low word and the delta in the high word. The delta passes through a
  // signed 16-bit value so that its sign survives: -120 is stored as 65416 and reads back as -120.
  const WPARAM WParam =
      MAKEWPARAM(static_cast<Word>(Shift.ToBits()), static_cast<Word>(static_cast<SmallInt>(WheelDelta)));
  const LPARAM LParam = MAKELPARAM(MousePos.X, MousePos.Y);
  return Editor->ActiveList()->Perform(CM_MOUSEWHEEL, WParam, LParam) != 0;
}

void TDBGridPointerVx::ForwardWheel(TWinControl* Target, TMessage& Message) {
  // The target's window procedure may send the wheel back here. The flag ends that loop: the
  // nested call returns at once and leaves its message untouched.
  if (FWheelForwarding) return;
  FWheelForwarding = true;
  const TScopeGuard Reset([this] { FWheelForwarding = false; });
  // The target works on a copy, so whatever it does to the message, only the result reaches the
  // caller.
  TMessage Copy = Message;
  Target->WindowProc()(Copy);
  Message.Result = Copy.Result;
}

// ---------------------------------------------------------------------------
// Auto-scroll and live sizing

void TDBGridPointerVx::ColSelectingTimerScroll(const TPoint& P) {
  TCustomDBGridVx* G = FGrid;
  const TRect Data = G->DataRect();
  TDBGridVxSelectionCols* Cols = G->Selection()->Columns();
  // RawColumn may find no column for a position; the selection then stays as it is.
  const auto SelectTo = [&](Integer RawCol) {
    if (TColumnVx* Column = FHost->RawColumn(RawCol)) Cols->SelectShift(Column);
  };
  Integer Distance = 0;
  if (P.X >= Data.Right) {
    // Data.Right is the first pixel outside, so one is added to make the distance start at 1, as
    // it does on the left side.
    Distance = P.X - Data.Right + 1;
    const Integer Last = G->GetLastFullVisibleCol();
    if (Last < G->ColCount() - 1 && Last != G->LeftCol()) G->SetLeftCol(G->LeftCol() + 1);
    // The last full column is asked for again because the scroll above may have changed it.
    SelectTo(std::min(G->GetLastFullVisibleCol(), G->ColCount() - 1));
  } else if (P.X < Data.Left) {
    Distance = Data.Left - P.X;
    if (G->LeftCol() > G->FixedColCount()) G->SetLeftCol(G->LeftCol() - 1);
    // Selects one column ahead of the view when there is one. With 1 fixed column and LeftCol 5,
    // the grid scrolls to 4 and column 3 is selected; at LeftCol 1 nothing scrolls and column 1 is
    // selected.
    SelectTo(G->LeftCol() - 1 >= G->FixedColCount() ? G->LeftCol() - 1 : G->LeftCol());
  } else {
    return;
  }
  // The further out the pointer, the shorter the interval: 5 pixels give 150, and 20 or more give
  // 0.
  G->SetGridTimer(true, std::max(0, 200 - 10 * Distance));
}

void TDBGridPointerVx::LockLiveSizingHorzScrolling() {
  // The grid counts its locks, but this object takes one at most, however often the method is
  // called. One unlock therefore always balances it.
  if (FLiveSizingHorzLocked) return;
  FGrid->LockGridHorzScotlling();
  FLiveSizingHorzLocked = true;
}

void TDBGridPointerVx::UnlockLiveSizingHorzScrolling() {
  if (!FLiveSizingHorzLocked) return;
  FLiveSizingHorzLocked = false;
  FGrid->UnlockGridHorzScotlling();
  // Another holder may still have the grid locked; the scroll bars are brought up to date only
  // once the count is back to zero.
  if (FGrid->HorzScotllingLockCount() == 0) FGrid->UpdateScrollBars();
}

// ---------------------------------------------------------------------------
// Row dragging

bool TDBGridPointerVx::CheckBeginRowMoving(Integer X, Integer Y, bool CheckOnly) {
  TCustomDBGridVx* G = FGrid;
  TAxisGridDataLinkVx* Link = G->DataLink();
  if (!Link || !Link->Active() || !G->OptionsVx().Contains(dghRecordMoving)) return false;
  const TGridCoord Cell = G->MouseCoord(X, Y);
  const Integer Top = G->TopDataOffset();
  // A drag starts only from the indicator columns and only on a data row, so titles above and rows
  // below the data are turned away.
  if (Cell.X < 0 || Cell.X >= G->IndicatorOffset() || Cell.Y < Top || Cell.Y >= Top + G->DataRowCount())
    return false;
  TDataSet* DS = Link->DataSet();
  if (DS->IsEmpty()) return false;
  TBookmark Bookmark;
  Integer Level = -1;
  {
    // The bookmark and tree level belong to the pressed row, not the current record, so both are
    // fetched within the lifetime of Read. Level stays -1 without a memory table.
    TDBGridInstantReadVx Read(G, Cell.Y - Top);
    if (!Read.Entered()) return false;
    Bookmark = DS->Bookmark();
    if (G->MemTable()) Level = G->MemTable()->GetTreeNodeLevel();
  }
  if (G->CanSelectType(gstRecordBookmarks)) {
    // With selectable rows only a plain press on a selected record drags.
    const TShiftState Shift = CheckOnly ? GetShiftState() : FHost->MouseDownShift();
    if (Shift.Contains(ssShift) || Shift.Contains(ssCtrl) || Shift.Contains(ssAlt)) return false;
    if (G->SelectedRows()->IndexOf(Bookmark) < 0) return false;
  }
  // Up to here no field has changed, so a check leaves no trace.
  if (CheckOnly) return true;

  FRowMovingSourceRow = Cell.Y;
  FRowMovingDestRow = Cell.Y;
  FRowMovingSourceBookmark = Bookmark;
  FRowMovingSourceLevel = Level;
  Integer Origin = Cell.Y, Destination = Cell.Y;
  // A refused drag still returns true, but the state never becomes dgsRowMoving, so the later drag
  // methods do nothing.
  if (!FHost->BeginDataRowDrag(Origin, Destination, TPoint(X, Y))) return true;
  // The state has to be set before the line is drawn, as DrawDataRowMove returns in any other
  // state. CalcLeftMoveLine also has to come first, because it fills the level that decides the
  // line's height.
  FHost->SetDBGridVxState(TDBGridVxState::dgsRowMoving);
  G->Update();
  FRowMovingLeft = FHost->CalcLeftMoveLine(Cell.Y, TPoint(X, Y), FRowMovingDestLevel);
  DrawDataRowMove(FRowMovingLeft, G->DataRect().Right);
  G->SetGridTimer(true, RowMovingTimerInterval);
  FHost->SetTracking(true);
  return true;
}

Integer TDBGridPointerVx::RowMovingLineY() {
  const TRect R = FGrid->CellRect(0, FRowMovingDestRow);
  // The line lies below the target when the row moves down and above it when it moves up. From row
  // 5 to 7 it is the bottom of row 7, to row 3 the top of row 3. On the source row itself a deeper
  // level puts it at the bottom.
  const bool Down = FRowMovingDestRow > FRowMovingSourceRow ||
                    (FRowMovingDestRow == FRowMovingSourceRow && FRowMovingDestLevel > FRowMovingSourceLevel);
  return Down ? R.Bottom : R.Top;
}

void TDBGridPointerVx::DrawDataRowMove(Integer Left, Integer Right) {
  if (FGrid->DBGridVxState() != TDBGridVxState::dgsRowMoving || !FGrid->HandleAllocated()) return;
  TGridMoveLineVx* Line = GetMoveLineVx();
  const TPoint Pos = FGrid->ClientToScreen(TPoint(Left, RowMovingLineY()));
  // Moving keeps the line's length, so a line whose length changed is started anew.
  if (Line->Visible() && Right - Left == FRowMovingLineRight - FRowMovingLineLeft)
    Line->MoveToFor(Pos);
  else
    Line->StartShow(Pos, false, std::max(1, Right - Left), FGrid);
  FRowMovingLineLeft = Left;
  FRowMovingLineRight = Right;
  FRowMovingLineVisible = true;
}

void TDBGridPointerVx::HideDataRowMove() {
  // The line object is obtained from a shared getter, so it is hidden only if this drag has shown
  // it.
  if (FRowMovingLineVisible) GetMoveLineVx()->Hide();
  FRowMovingLineVisible = false;
}

bool TDBGridPointerVx::RowMovingCanScrollTo(Integer NewTopRow) {
  if (NewTopRow < FGrid->FixedRowCount() || NewTopRow >= FGrid->RowCount()) return false;
  const Int64 Old = FGrid->VertAxis()->RolStartVisPos();
  // Despite its name the method does scroll. It then compares the start position to report whether
  // the grid really moved.
  FGrid->SetTopRow(NewTopRow);
  return FGrid->VertAxis()->RolStartVisPos() != Old;
}

void TDBGridPointerVx::RowMovingScrollOne(Integer Direction) {
  TAxisGridDataLinkVx* Link = FGrid->DataLink();
  const bool Shown = FRowMovingLineVisible;
  HideDataRowMove();
  // The first step goes to the edge of the loaded records, so that the second one pushes the
  // window on. With 10 records and number 4 active, scrolling down moves by 5 and then by 1;
  // scrolling up moves by -4 and then by -1.
  if (Direction > 0)
    Link->MoveBy(Link->RecordCount() - 1 - Link->ActiveRecord());
  else
    Link->MoveBy(-Link->ActiveRecord());
  Link->MoveBy(Direction);
  FGrid->Update();
  if (Shown) DrawDataRowMove(FRowMovingLineLeft, FRowMovingLineRight);
}

void TDBGridPointerVx::MoveDataRowAndScroll(Integer Pos, Integer Row, TGridAxisDataVx* Axis, bool IsVertical,
                                            const TPoint& MousePos) {
  TCustomDBGridVx* G = FGrid;
  if (G->DBGridVxState() != TDBGridVxState::dgsRowMoving || !G->DataLink()->Active()) return;
  if (!IsVertical && G->UseRightToLeftAlignment()) Pos = G->ClientWidth() - Pos;
  Integer Level = -1;
  const Integer Left = FHost->CalcLeftMoveLine(Row, MousePos, Level);
  const Integer Top = G->TopDataOffset();
  const Integer Fixed = Axis->FixedBoundary();
  const Integer LastFull = std::min(G->GetLastFullVisibleRow(), Top + G->DataRowCount() - 1);
  // Bottom edge of the last data row that is fully visible; a pointer at or below it asks for
  // scrolling down. With no such row it falls back to the fixed boundary.
  const Integer E = LastFull >= Top ? G->CellRect(0, LastFull).Bottom : Fixed;
  if (G->MemTable()) {
    // Left reflects the tree level, so a changed Left goes on even on the same row: the drop may
    // then differ by level alone.
    if (Left == FRowMovingLeft) {
      if (Row == FRowMovingDestRow) return;
      if (FRowMovingDestRow == G->TopRow() && Pos < Fixed) return;
      if (FRowMovingDestRow == G->RowCount() - 1 && Pos >= G->ClientHeight()) return;
    }
    if (Pos < Fixed) {
      if (FRowMovingDestRow >= G->FixedRowCount() && RowMovingCanScrollTo(G->TopRow() - 1)) G->Update();
      Row = G->TopRow();
    } else if (Pos >= E) {
      if (RowMovingCanScrollTo(G->TopRow() + 1)) G->Update();
      Row = std::min(G->GetLastFullVisibleRow(), G->RowCount() - 1);
    } else if (Row < 0) {
      // The pointer is over no row but still between the edges, so the last target is kept.
      Row = FRowMovingDestRow;
    }
    // This is only a trial. If the move is refused, the line and the stored target stay at the
    // last accepted place, though a scroll already done remains.
    if (!G->MoveSelectedDataRows(Row - Top, Level, true)) return;
  } else {
    if (Row == FRowMovingDestRow) return;
    // Without a memory table, scrolling goes through the data link and the target is held at the
    // edge row. With Top 1 and 10 rows, a pointer on row 11 scrolls one record and aims at row 10;
    // as 11 still differs from 10, the next tick scrolls again.
    if (Row >= Top + G->DataRowCount() || Pos >= E || Row < 0) {
      if (Pos < Fixed) {
        RowMovingScrollOne(-1);
        Row = Top;
      } else {
        RowMovingScrollOne(1);
        Row = Top + G->DataRowCount() - 1;
      }
    } else if (Row < Top) {
      RowMovingScrollOne(-1);
      Row = Top;
    }
    if (!G->MoveSelectedDataRows(Row - Top, Level, true)) return;
  }
  // Row and level are stored before drawing because RowMovingLineY reads them.
  FRowMovingDestRow = Row;
  FRowMovingDestLevel = Level;
  DrawDataRowMove(Left, G->DataRect().Right);
  FRowMovingLeft = Left;
}

void TDBGridPointerVx::EndRowMoving(Integer X, Integer Y, bool Accept) {
  FGrid->SetGridTimer(false, 0);
  HideDataRowMove();
  // Remembered before the state is reset, since the rest of the method depends on it. The timer
  // and the line are cleared in any case, also after a cancelled drag.
  const bool Moving = FGrid->DBGridVxState() == TDBGridVxState::dgsRowMoving;
  if (Moving) {
    FHost->SetDBGridVxState(TDBGridVxState::dgsNormal);
    FHost->SetTracking(false);
  }
  if (!Moving || !Accept) return;
  Integer Origin = FRowMovingSourceRow, Destination = FRowMovingDestRow;
  if (!FGrid->EndRowDrag(Origin, Destination, TPoint(X, Y))) return;
  // A drop on the source row still counts when the level differs; only an unchanged row and level
  // end here.
  if (FRowMovingDestRow == FRowMovingSourceRow && FRowMovingDestLevel == FRowMovingSourceLevel) return;
  // Grid rows are turned into data rows by taking off the rows above: with the data starting at
  // row 2, target row 6 is data row 4.
  FGrid->MoveSelectedDataRows(FRowMovingDestRow - FGrid->TopDataOffset(), FRowMovingDestLevel, false);
}

bool TDBGridPointerVx::MoveSelectedDataRows(Integer DataRow, Integer TreeLevel, bool CheckOnly) {
  TBookmarkListVx* Selected = FGrid->SelectedRows();
  if (Selected->Count() > 0) return FGrid->MoveDataRows(Selected, DataRow, TreeLevel, CheckOnly);
  // With no selection, the record pressed at the start of the drag moves alone. Its saved bookmark
  // is used because scrolling during the drag may have changed the active record.
  TBMListVx Single;
  Single.AppendItem(FRowMovingSourceBookmark);
  return FGrid->MoveDataRows(&Single, DataRow, TreeLevel, CheckOnly);
}

}  // namespace vx
