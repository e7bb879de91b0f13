// Pointer feedback of the data grid while no press is being decided: the
// cursor, hot tracking of cells, the mouse wheel, and the auto-scroll of
// selections dragged beyond the data area. The hot spots, the wheel's
// forwarding and row dragging are the pointer part's (DBGridPointerVx.h),
// which the grid makes here on first need and reaches its grid through
// TPointerHost.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/WindowManager.h"

namespace vx {

// Pixels at the bottom of a title cell in which GetCursorAtPos offers the column selection cursor.
// The strip is capped at the cell's height; for a title whose bottom is 20 it covers Y 13 to 19.
Integer ColSelectionAreaHeight = 7;

namespace {
// Auto-scroll moves at most this many rows a tick.
constexpr Integer MaxRowsPerTick = 8;
// The engine's timed-scroll directions.
constexpr UInt32 sdUp = 4, sdDown = 8;

// The division truncates, so nothing moves until the pointer is 6 pixels out: 5 gives 0 rows, 20
// gives 3, and 48 or more stays at 8. Callers pass a distance, never a signed offset, and apply
// the direction themselves.
Integer RowsForDistance(Integer Distance) { return std::min(Distance / 6, MaxRowsPerTick); }
}  // namespace

// Being nested in the grid, it may reach private state such as FPress and the hot cell fields,
// which the pointer part cannot. It keeps a plain pointer to the grid and owns nothing, so the
// grid must outlive it.
class TCustomDBGridVx::TPointerHost final : public IDBGridPointerHostVx {
 public:
  explicit TPointerHost(TCustomDBGridVx* Grid) : G(Grid) {}

  void SetDBGridVxState(TDBGridVxState State) override { G->FPress.State = State; }
  void SetTracking(bool Value) override { G->FPress.Tracking = Value; }
  TShiftState MouseDownShift() const override { return G->FPress.DownShift; }
  bool BeginDataRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) override {
    return G->BeginDataRowDrag(Origin, Destination, MousePos);
  }
  Integer CalcLeftMoveLine(Integer Row, const TPoint& MousePos, Integer& TreeLevel) override {
    return G->CalcLeftMoveLine(Row, MousePos, TreeLevel);
  }
  TColumnVx* RawColumn(Integer RawCol) const override { return G->RawColumn(RawCol); }
  TRect ColumnOwnTitlePart(TColumnVx* Column, const TRect& Cell) override {
    return G->ColumnOwnTitlePart(Column, Cell);
  }
  bool CellInDataArea(const TGridCoord& Cell, bool Title) override { return G->CellInDataArea(Cell, Title); }
  void SetHotTrackCell(const TGridCoord& Cell) override { G->FHotTrackCell = Cell; }
  void SetHotTrackInCellPos(const TPoint& Pos) override { G->FHotTrackInCellPos = Pos; }
  bool MouseCellTextBoundsObsolete() const override { return G->FMouseCellTextBoundsObsolete; }
  Integer MousePointInCellTextBoundIndex() const override { return G->FMousePointInCellTextBoundIndex; }
  void SetMousePointInCellTextBoundIndex(Integer Index) override { G->FMousePointInCellTextBoundIndex = Index; }
  void SetHotTrackInCellControl(TObject* Control) override { G->FHotTrackInCellControl = Control; }

 private:
  TCustomDBGridVx* G;
};

// Later calls return the same object. A const query such as HotTrackColumn tests FPointer itself,
// so merely asking does not create the part.
TDBGridPointerVx& TCustomDBGridVx::PointerWork() {
  if (!FPointer) FPointer = std::make_unique<TDBGridPointerVx>(this, std::make_unique<TPointerHost>(this));
  return *FPointer;
}

TColumnVx* TCustomDBGridVx::HotTrackColumn() const {
  TColumnVx* Column = FPointer ? FPointer->HotTrackColumn() : nullptr;
  // The remembered column counts only while it still stands at the hot cell's raw position. After
  // columns are moved or removed the comparison fails and the answer is null.
  return Column && Column == RawColumn(FHotTrackCell.X) ? Column : nullptr;
}

// ---------------------------------------------------------------------------
// Cursor

TCursor TCustomDBGridVx::GetCursorAtPos(const TPoint& P) {
  const bool Designing = ComponentState().Contains(csDesigning);
  TAxisGridDataLinkVx* Link = DataLink();
  const bool LinkActive = Link && Link->Active();
  // At design time the default columns of default fields are not sized here.
  if (Designing && (!LinkActive || (Columns()->State() == csDefault && Link->DefaultFields()))) return crDefault;
  const bool BothNormal = GridState() == gsNormalVx && FPress.State == TDBGridVxState::dgsNormal;
  // During a sizing, a drag or another active state, an explicitly set cursor wins over everything
  // below. With crDefault the tests go on, so column sizing still gets its split cursor.
  if (!BothNormal && Cursor() != crDefault) return Cursor();
  if (FPress.State == TDBGridVxState::dgsColSizing) return crHSplit;
  if (BothNormal) {
    TDBGridVxState S = TDBGridVxState::dgsNormal;
    Integer Index = 0, Pos = 0, Ofs = 0;
    // Only the resulting state matters here. Index, Pos and Ofs are required outputs and are
    // dropped, and S is a local, so hovering does not start a sizing.
    CalcFrozenSizingState(P.X, P.Y, S, Index, Pos, Ofs);
    if (S == TDBGridVxState::dgsColSizing) return crHSplit;
  }
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  // In the row panel's data the hot cell is the panel cell under the point.
  const TGridCoord LinkCell = PointerWork().HotTrackCellAt(P.X, P.Y);
  // MouseCellIsLink answers for the stored hot cell, not for P. Without the comparison, a hot cell
  // that has not yet caught up with the pointer would lend its hand cursor to a neighbour.
  const auto LinkRule = [&]() -> TCursor {
    if (LinkCell == FHotTrackCell && MouseCellIsLink()) return crHandPoint;
    return TCustomDBAxisGridVx::GetCursorAtPos(P);
  };
  // The selection cursors below need run time, an active link, multi-selection and a point outside
  // the sizing zones. Everything else goes straight to the link rule.
  if (Designing || !LinkActive || Sizing(P.X, P.Y) || !FOptions.Contains(dgMultiSelect)) return LinkRule();
  // Where a row move could begin, neither selection cursor is offered and the link rule decides.
  if (!CheckBeginRowMoving(P.X, P.Y, true)) {
    const Integer Top = TopDataOffset();
    // The row range is half open: with Top 1 and 10 data rows, rows 1 to 10 qualify. The arrow is
    // mirrored for right-to-left layout.
    if (Cell.X >= 0 && Cell.X < FIndicatorOffset && Cell.Y >= Top && Cell.Y < Top + DataRowCount() &&
        !Link->DataSet()->IsEmpty() && CanSelectType(gstRecordBookmarks) &&
        !IndicatorOptions().Contains(gioShowRowselCheckboxesVx))
      return TCursor(UseRightToLeftAlignment() ? hcrLeftCurVx : hcrRightCurVx);
    // The panel's titles select no columns; their presses are the panel's.
    if (Cell.Y == 0 && Cell.X >= FIndicatorOffset && FOptions.Contains(dgTitles) && !FOptions.Contains(dgRowSelect) &&
        !RowPanelActive()) {
      TColumnVx* Column = RawColumn(Cell.X);
      if (Column && CanSelectType(gstColumns)) {
        const TRect R = CellRect(Cell.X, Cell.Y);
        const Integer Strip = std::min(ColSelectionAreaHeight, R.Height());
        TRect Button;
        // The hit test must report the normal state, so a title button or other active spot that
        // reaches into the strip keeps its own cursor.
        if (P.Y >= R.Bottom - Strip && P.Y < R.Bottom &&
            GetMouseHitCellState(Cell, P, R, Column, Button) == TDBGridVxState::dgsNormal)
          return TCursor(hcrDownCurVx);
      }
      return TCustomDBAxisGridVx::GetCursorAtPos(P);
    }
  }
  return LinkRule();
}

// ---------------------------------------------------------------------------
// Hot tracking

bool TCustomDBGridVx::CanMouseTrackMode() {
  // Two state machines must both be idle: the engine's own grid state and the press state kept in
  // FPress.
  return GridState() == gsNormalVx && FPress.State == TDBGridVxState::dgsNormal;
}

bool TCustomDBGridVx::CanHotTackCell(Integer ACol, Integer ARow) {
  if (FOptionsVx.Contains(dghHotTrack)) return ACol >= 0 && ARow >= 0;
  // The filter row is the last title row, so with two title rows it is row 1. Without title rows
  // the comparison would be with -1, and the ARow >= 0 test keeps the "no cell" row from matching
  // it.
  if (STFilter()->Visible() && STFilter()->Location() == stflInTitleFilterVx && ARow >= 0 &&
      ARow == GetTitleRows() - 1)
    return true;
  if (FOptions.Contains(dgIndicator) && ACol == 0) return true;
  return TCustomDBAxisGridVx::CanHotTackCell(ACol, ARow);
}

// Answers 0 when the point is on the cell's filter button and -1 otherwise. InCellX and InCellY
// are relative to the cell's rectangle, which in the row panel is the column's own panel cell.
Integer TCustomDBGridVx::GetEditButtonIndexAt(Integer ACol, Integer ARow, TColumnVx* Column, Integer InCellX,
                                             Integer InCellY) {
  if (ACol < 0 || ARow < 0 || ARow >= RowCount()) return -1;
  // A hot panel cell names its column; its area is the master cell's and
  // its rectangle the column's cell in the panel.
  const bool Panel = RowPanelActive() && Column && ACol >= FIndicatorOffset;
  // Panel columns share one engine column, so a panel index may lie beyond ColCount. With
  // FIndicatorOffset 1, panel column 5 is looked up as engine column 1, and the range check must
  // use this mapped value.
  const Integer EngineCol = Panel ? FIndicatorOffset : ACol;
  if (EngineCol >= ColCount()) return -1;
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx Area = GetCellAreaType(EngineCol, ARow, AreaCol, AreaRow);
  const TRect R = Panel ? PointerWork().HotTrackPanelCellRect(Column, ARow) : CellRect(ACol, ARow);
  if (Area.VertType == vctSubTitleVx) {
    const Integer W = InplaceEditorButtonWidth();
    // As the button is drawn: the whole cell high until its height is known.
    const Integer BH = STFilter()->InplaceEditorButtonHeight();
    const Integer H = BH > 0 ? std::min(BH, R.Height()) : R.Height();
    // The button sits at the right edge, measured from the cell's top. In a cell 100 wide with a
    // 17 pixel button, X 83 to 99 hits.
    const bool In = InCellX >= R.Width() - W && InCellX < R.Width() && InCellY >= 0 && InCellY < H;
    return In ? 0 : -1;
  }
  if (Area.VertType != vctTitleVx) return -1;
  TRect Button;
  // The hit test expects the point in the same coordinates as R, so the in-cell offset is added
  // back: with R.Left 40, an InCellX of 90 becomes 130.
  return GetMouseHitCellState(TGridCoord{EngineCol, ARow}, TPoint(R.Left + InCellX, R.Top + InCellY), R, Column,
                              Button) == TDBGridVxState::dgsTitleFilterButtonDown
             ? 0
             : -1;
}

void TCustomDBGridVx::UpdateHotTrackInfo(Integer X, Integer Y) {
  // Under a layout or update lock the cell geometry is not consulted; only the base tracking runs,
  // and the grid's extra hot spots wait for a later call.
  if (LayoutLock() > 0 || UpdateLock() > 0) {
    TCustomDBAxisGridVx::UpdateHotTrackInfo(X, Y);
    return;
  }
  TDBGridPointerVx& Hot = PointerWork();
  Hot.SetHotTrackColumn(nullptr);
  // Must be copied before the calls below replace FHotTrackCell; the repaint decisions further
  // down compare the two.
  const TGridCoord Old = FHotTrackCell;
  const TGridCoord Cell = MouseCoord(X, Y);
  const bool InGroupPanel = Y >= 0 && Y < OutBoundaryData()->TopIndent();
  const bool Valid = Cell.X >= 0 && Cell.Y >= 0 && Cell.Y < RowCount() && Cell.X < ColCount();
  const TRect R = Valid ? CellRect(Cell.X, Cell.Y) : TRect();
  const TPoint InCell(X - R.Left, Y - R.Top);

  if (RowPanelActive() && Valid && Cell.X >= FIndicatorOffset && !ComponentState().Contains(csDesigning)) {
    Hot.UpdateRowPanelHotTrackInfo(Cell, X, Y);
  } else {
    // The engine repaints engine cells only; a panel cell it leaves is ours.
    if (RowPanelActive() && Old.X > FIndicatorOffset) Hot.InvalidateHotTrackCell(Old);
    // The base goes first, so the hot spot step works on the hot cell it has just set.
    TCustomDBAxisGridVx::UpdateHotTrackInfo(X, Y);
    Hot.UpdateEngineCellHotSpot(Old, Cell, Valid, R, InCell, X, Y, InGroupPanel);
  }

  // A repaint is due when the row changes, or when the pointer crosses between indicator and data
  // within one row. With FIndicatorOffset 1, going from column 0 to column 2 of row 3 repaints row
  // 3.
  if (FOptionsVx.Contains(dghHotTrack) && (FOptionsVx.Contains(dghRowHighlight) || FOptions.Contains(dgRowSelect)) &&
      (Old.Y != FHotTrackCell.Y || (Old.X < FIndicatorOffset) != (FHotTrackCell.X < FIndicatorOffset))) {
    for (const Integer Row : {FHotTrackCell.Y, Old.Y})
      if (Row >= 0 && Row < FullRowCount()) InvalidateRow(Row);
  }

  // The second condition covers leaving the group panel: while a level is still marked hot the
  // update runs once more outside it and can clear the mark.
  if (InGroupPanel || (DataGrouping() && DataGrouping()->HotTrackGroupLevelIdx() >= 0)) Hot.UpdateGroupPanelHot(X, Y);

  if (FOptions.Contains(dgTitles) && STFilter()->FilterButtonDrawTime() == fbdtWhenRowHotVx) {
    // Filter buttons that show only over a hot title row need a repaint on entering or leaving row
    // 0, not on moves within it.
    if ((Old.Y == 0) != (FHotTrackCell.Y == 0)) InvalidateRow(0);
    Hot.SetMouseInTitleRow(FHotTrackCell.Y == 0 && FHotTrackCell.X >= FIndicatorOffset);
  }
}

void TCustomDBGridVx::UpdateCellTextBoundsAtPos(Integer ACol, Integer ARow) {
  // Old results are dropped before any early return, so a cell without measurable text cannot
  // inherit the bounds of the previous one.
  FMouseCellTextBounds.clear();
  FMousePointInCellTextBoundIndex = -1;
  FHotTrackAxisBar = nullptr;
  // No rectangles is an answer too, until the content changes again.
  FMouseCellTextBoundsObsolete = false;
  TAxisGridDataLinkVx* Link = DataLink();
  TAxisBarVx* Bar = AxisBarOfRawCol(ACol);
  if (!Bar || !Link || !Link->Active() || ARow < GetTopDataOffset() || ARow >= RowCount()) return;
  // The row's own record shows the text, not the current one.
  TDBGridInstantReadVx Read(this, ARow - GetTopDataOffset());
  // Read has to stay in scope until the measuring call at the end, since it is what makes the
  // row's own record readable. ARow is turned into a data row for it: with a top offset of 2, grid
  // row 5 is data row 3.
  if (!Read.Entered()) return;
  // Under grouping, a row may stand for a node that is not a dataset record; such a row has no
  // column text to measure.
  if (TGroupDataTreeNodeVx* Node = GroupingWorks() ? InstantReadCurDataNode() : nullptr)
    if (Node->NodeType() != dntDataSetRecordVx) return;
  // Set only after all checks have passed, so a non-null bar tells the link tests below which bar
  // the bounds belong to.
  FHotTrackAxisBar = Bar;
  UpdateDataCellTextBoundsAtPos(ACol, ARow, Bar);
}

void TCustomDBGridVx::UpdateDataCellTextBoundsAtPos(Integer ACol, Integer ARow, TAxisBarVx* AxisBar) {
  auto* Column = dynamic_cast<TColumnVx*>(AxisBar);
  if (!RowPanelActive() || !Column) {
    TCustomDBAxisGridVx::UpdateDataCellTextBoundsAtPos(ACol, ARow, AxisBar);
    return;
  }
  CellPlaceBoxVisibleList()->ValidateBuffer();
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  const Integer Indent = TDBGridRowPanelVx::DataCellIndent(this, Column);
  // A panel cell's size comes from the column's placement, not from the engine cell. A width of
  // 100 with an indent of 16 leaves 84; an indent wider than the cell gives 0, not a negative
  // width.
  UpdateDataCellTextBoundsAtDataPos(TSize(std::max(0, P.DataCellWidth - Indent), P.Height), AxisBar);
}

bool TCustomDBGridVx::MouseCellIsTextLink() {
  // Bounds measured for a bar that is no longer the hot cell's say nothing.
  if (FHotTrackAxisBar && FHotTrackAxisBar != AxisBarOfRawCol(FHotTrackCell.X)) return false;
  return TCustomDBAxisGridVx::MouseCellIsTextLink();
}

bool TCustomDBGridVx::MouseCellIsImageLink() {
  // Same guard as in MouseCellIsTextLink; with no measured bar the base decides alone.
  if (FHotTrackAxisBar && FHotTrackAxisBar != AxisBarOfRawCol(FHotTrackCell.X)) return false;
  return TCustomDBAxisGridVx::MouseCellIsImageLink();
}

void TCustomDBGridVx::CMMouseLeave(TMessage& Message) {
  TCustomDBAxisGridVx::CMMouseLeave(Message);
  if (FOptionsVx.Contains(dghHotTrack) && FHotTrackCell.Y > 0) {
    const Integer Row = FHotTrackCell.Y;
    // Cleared before the invalidation, so the repaint no longer finds this row hot. The row number
    // was saved for that reason.
    FHotTrackCell = TGridCoord{-1, -1};
    if (Row < FullRowCount()) InvalidateRow(Row);
  }
}

// ---------------------------------------------------------------------------
// Wheel

void TCustomDBGridVx::CMMouseWheel(TMessage& Message) {
  const TCMMouseWheel W = TCMMouseWheel::From(Message);
  // The wheel is offered in a fixed order: the pointer part's list, then an open filter editor
  // that has a window, then the grid itself. The first taker ends the handling.
  if (PointerWork().ListWheel(W.ShiftState, W.WheelDelta, W.Pos)) {
    Message.Result = 1;
    return;
  }
  if (FilterEditMode() && FFilterEdit && FFilterEdit->HandleAllocated()) {
    PointerWork().ForwardWheel(FFilterEdit, Message);
    return;
  }
  TCustomDBAxisGridVx::CMMouseWheel(Message);
}

bool TCustomDBGridVx::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  // The list comes first here too, so a call that does not arrive through CMMouseWheel keeps the
  // same precedence.
  if (PointerWork().ListWheel(Shift, WheelDelta, MousePos)) return true;
  return TCustomDBAxisGridVx::DoMouseWheel(Shift, WheelDelta, MousePos);
}

// With extended view scrolling, Shift moves the record by one and Shift+Ctrl by a page of visible
// rows. Otherwise each notch moves one record, whatever the keys. The event handler may take over
// before any record moves, and the result is true even without an active dataset.
bool TCustomDBGridVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  TAxisGridDataLinkVx* Link = DataLink();
  const bool Active = Link && Link->Active();
  if (ViewScroll() && Active && ExtendedScrolling()) {
    // The plain wheel scrolls the view and leaves the record where it is.
    if (!Shift.Contains(ssShift)) return TCustomDBAxisGridVx::DoMouseWheelDown(Shift, MousePos);
    if (DoMouseWheelDownEvent(Shift, MousePos)) return true;
    if (Shift.Contains(ssCtrl))
      MoveBy(VisibleDataRowCount());
    else
      Link->DataSet()->Next();
    return true;
  }
  if (DoMouseWheelDownEvent(Shift, MousePos)) return true;
  if (Active) MoveBy(1);
  return true;
}

// Mirrors DoMouseWheelDown with negative steps; a change to the key rules belongs in both.
bool TCustomDBGridVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  TAxisGridDataLinkVx* Link = DataLink();
  const bool Active = Link && Link->Active();
  if (ViewScroll() && Active && ExtendedScrolling()) {
    if (!Shift.Contains(ssShift)) return TCustomDBAxisGridVx::DoMouseWheelUp(Shift, MousePos);
    if (DoMouseWheelUpEvent(Shift, MousePos)) return true;
    if (Shift.Contains(ssCtrl))
      MoveBy(-VisibleDataRowCount());
    else
      Link->DataSet()->Prior();
    return true;
  }
  if (DoMouseWheelUpEvent(Shift, MousePos)) return true;
  if (Active) MoveBy(-1);
  return true;
}

// ---------------------------------------------------------------------------
// Auto-scroll

void TCustomDBGridVx::TimedScroll(UInt32 Directions) {
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active()) {
    // MoveBy counts from the active record, so the step first covers the way to the edge of the
    // buffer and then goes one past it. With 10 buffered records and record 3 active, up moves -4
    // and down moves 7.
    if (Directions & sdUp) Link->MoveBy(-(Link->ActiveRecord() + 1));
    if (Directions & sdDown) Link->MoveBy(Link->RecordCount() - Link->ActiveRecord());
    // The vertical bits are done, so the base must not scroll for them again; any horizontal ones
    // still go to it.
    Directions &= ~UInt32(sdUp | sdDown);
  }
  if (Directions != 0) TCustomDBAxisGridVx::TimedScroll(Directions);
}

void TCustomDBGridVx::GridTimerEvent(TObject* Sender) {
  // The branches are exclusive and the first match takes the tick: selections, then row moving,
  // then a panel title drag, then the base.
  if (FPress.IndicatorPressed || FPress.DataTracking || FPress.State == TDBGridVxState::dgsColSelecting) {
    TimerScroll();
    return;
  }
  if (FPress.State == TDBGridVxState::dgsRowMoving && HandleAllocated()) {
    TPoint P;
    // A timer tick carries no mouse position, so the current one is fetched and converted to
    // client coordinates.
    GetCursorPos(&P);
    P = ScreenToClient(P);
    const TGridCoord Cell = MouseCoord(P.X, P.Y);
    MoveDataRowAndScroll(P.Y, Cell.Y, VertAxis(), true, P);
    return;
  }
  if (RowPanelTitleCellDragging()) {
    GoRowPanelTitleCellDrag(FPress.MoveShift, FPress.LastMovePos.X, FPress.LastMovePos.Y);
    return;
  }
  TCustomDBAxisGridVx::GridTimerEvent(Sender);
}

void TCustomDBGridVx::TimerScroll() {
  // Column selection is handled wholly by the pointer part; this path returns before the timer is
  // set again at the end.
  if (FPress.State == TDBGridVxState::dgsColSelecting) {
    TPoint P;
    GetCursorPos(&P);
    PointerWork().ColSelectingTimerScroll(ScreenToClient(P));
    return;
  }
  const TRect Data = DataRect();
  const TPoint P = FPress.DownPos;
  const bool RTL = UseRightToLeftAlignment();
  Integer VDir = 0, HDir = 0, Distance = 0;
  if (P.Y < Data.Top) {
    VDir = -1;
    Distance = Data.Top - P.Y;
  } else if (P.Y >= Data.Bottom) {
    VDir = 1;
    // Bottom is the first pixel outside the data, so the 1 makes a pointer exactly on it count as
    // distance 1, matching Top - 1 on the upper side.
    Distance = P.Y - Data.Bottom + 1;
  }
  // Only a drag that started in the data cells scrolls sideways: a row
  // selection runs over the indicator, left of the data cells.
  if (FPress.DataTracking && P.X < Data.Left) {
    // In right-to-left layout the columns run the other way, so the left edge leads to higher
    // column numbers.
    HDir = RTL ? 1 : -1;
    if (!RTL) Distance = std::max(Distance, Data.Left - P.X);
  } else if (FPress.DataTracking && P.X >= Data.Right) {
    HDir = RTL ? -1 : 1;
    if (!RTL) Distance = std::max(Distance, P.X - Data.Right + 1);
  }
  // Back inside the data area there is nothing to scroll, so the timer is switched off.
  if (VDir == 0 && HDir == 0) {
    SetGridTimer(false, 0);
    return;
  }
  const bool Rect = FPress.State == TDBGridVxState::dgsRectSelecting;
  // Read before BeginUpdate, because it asks whether a caller already held a lock. Only without an
  // outer lock is the grid painted at once below.
  const bool Locked = UpdateLock() > 0;
  BeginUpdate();
  {
    // Its block ends before the Update call, so the lock is released first, and also when a
    // selection or move throws.
    TScopeGuard Cleanup([&] { EndUpdate(); });
    // Rectangle selection is left out here because it moves the record and extends itself further
    // down.
    if (VDir != 0 && !Rect)
      DoSelection(FPress.MoveShift.Contains(ssLeft), RowsForDistance(Distance) * VDir, false, true);
    if (HDir != 0 && FPress.DataTracking) {
      // Scrolling left stops at the first scrollable column, and scrolling right stops once the
      // last column is fully visible.
      if (HDir < 0 && LeftCol() > FixedColCount()) SetLeftCol(LeftCol() - 1);
      if (HDir > 0 && GetLastFullVisibleCol() < ColCount() - 1) SetLeftCol(LeftCol() + 1);
      // While whole rows are being selected the view may scroll sideways, but the current column
      // stays where it is.
      if (FPress.State != TDBGridVxState::dgsRowSelecting) {
        const Integer Target = RawToDataColumn(Col()) + HDir;
        MoveCol(std::max(Target, 0), Target <= 0 ? -1 : 1,
                FPress.MoveShift.Contains(ssLeft) && CanSelectType(gstRectangle));
      }
    }
    if (Rect && DataLink()->Active()) {
      // The record must move before the rectangle is extended, since Select takes the bookmark of
      // the record reached.
      if (VDir != 0) MoveBy(RowsForDistance(Distance) * VDir);
      const Integer DataCol = LeftCol() <= FixedColCount() && HDir < 0 ? 0 : RawToDataColumn(Col());
      FSelection->Rect()->Select(std::max(DataCol, 0), DataLink()->DataSet()->Bookmark(), true);
    }
  }
  if (!Locked) Update();
  // The timer is set anew on each tick because the interval depends on the distance: 1 pixel out
  // gives 185, 10 gives 50, and from 14 on the result is held at 0.
  SetGridTimer(true, std::max(0, 200 - 15 * Distance));
}

}  // namespace vx
