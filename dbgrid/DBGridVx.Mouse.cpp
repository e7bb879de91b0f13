// Mouse presses, moves and releases of the data grid: title buttons and
// title clicks, clicks in data cells, check boxes stepped on release, the
// auto-drag of a selection and the hand-over to the engine's column moving.

#include <algorithm>
#include <cstdlib>

#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"

namespace vx {

namespace {
// A title press becomes column moving once the mouse leaves this square.
constexpr Integer ColumnMoveThreshold = 3;

bool MovedBeyond(const TPoint& From, Integer X, Integer Y) {
  return std::abs(X - From.X) > ColumnMoveThreshold || std::abs(Y - From.Y) > ColumnMoveThreshold;
}
}  // namespace

void TCustomDBGridVx::OptimizeSelectedColsWidth(TColumnVx*, Integer) {}

void TCustomDBGridVx::DoTitleClick(Integer ACol, TColumnVx* Column) {
  if (FOnTitleBtnClick) FOnTitleBtnClick(this, ACol, Column);
}

void TCustomDBGridVx::CheckTitleButton(Integer ACol, bool& Enabled) {
  if (ACol < 0 || ACol >= VisibleColumns()->Count()) {
    Enabled = false;
    return;
  }
  if (FOnCheckButton) FOnCheckButton(this, ACol, VisibleColumns()->Columns(ACol), Enabled);
}

void TCustomDBGridVx::DoMouseDownEvent(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TControl::MouseDown(Button, Shift, X, Y);
}

TColumnVx* TCustomDBGridVx::MouseColumn(Integer RawCol) const {
  const Integer DataCol = RawToDataColumn(RawCol);
  if (RawCol < 0 || DataCol < 0 || DataCol >= VisibleColumns()->Count()) return nullptr;
  return VisibleColumns()->Columns(DataCol);
}

bool TCustomDBGridVx::IsStepValueColumn(TColumnVx* Column) const {
  if (!Column) return false;
  const TAxisBarVxType T = Column->GetBarType();
  return T == ctKeyImageList || T == ctCheckboxes;
}

void TCustomDBGridVx::TrackButton(Integer X, Integer Y) {
  bool Pressed = false;
  if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    Pressed = Cell.Y == 0 && Cell.X == FPressedCol && FPressedCol >= 0;
  }
  if (Pressed != FTitleButtonDown) {
    FTitleButtonDown = Pressed;
    InvalidateRow(0);
  }
}

void TCustomDBGridVx::StopTracking() {
  if (!FTracking) return;
  SetGridTimer(false, 0);
  FIndicatorPressed = false;
  TrackButton(-1, -1);
  FTracking = false;
  SetMouseCapture(false);
  FPressedCol = -1;
  FPressedDataCol = -1;
  FDataTracking = false;
  FDBGridVxState = TDBGridVxState::dgsNormal;
}

void TCustomDBGridVx::TitleMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift, Integer X,
                                     Integer Y) {
  TColumnVx* Column = MouseColumn(Cell.X);
  if (Column && !ComponentState().Contains(csDesigning) && Button == mbLeft) {
    // after merge: the in-title filter button of the filter row.
    bool Enabled = Column->Title()->TitleButton();
    CheckTitleButton(RawToDataColumn(Cell.X), Enabled);
    if (Enabled) {
      if (MouseCapture()) {
        FTracking = true;
        FPressedCol = Cell.X;
        FPressedDataCol = RawToDataColumn(Cell.X);
        TrackButton(X, Y);
      }
      return;
    }
  }
  if (Cell.X == 0 && Cell.Y == 0 && FOptions.Contains(dgIndicator) && FOptions.Contains(dgTitles)) {
    if (Button == mbLeft && FCenter) FCenter->IndicatorTitleMouseDown(this, Cell, Button, Shift, X, Y);
    InvalidateEditor();
    return;
  }
  DataLink()->UpdateRecord();
  Canvas()->Pen()->SetColor(clSilver);
  TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
}

void TCustomDBGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const bool Designing = ComponentState().Contains(csDesigning);
  // The left button is captured through the control style; the right one
  // the grid takes itself, the middle one stays free.
  if (Button == mbRight) SetMouseCapture(true);
  if (Designing) FDesignCapture = true;
  FTreeElementPressed = false;
  FPressedCell = TGridCoord{-1, -1};
  FPressedDataCol = -1;
  FSelectedCellPressed = false;
  FMouseDownShift = Shift;
  FMouseDownPos = TPoint(X, Y);

  if (!Designing && CanFocus()) {
    SetFocus();
    if (!IsActiveControl()) {
      SetMouseCapture(false);
      return;
    }
  }
  TGridCoord Cell = MouseCoord(X, Y);
  FPressedCell = Cell;

  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    TGridStateVx S = gsNormalVx;
    Integer Index = 0, Pos = 0, Ofs = 0;
    CalcSizingState(X, Y, S, Index, Pos, Ofs);
    bool Optimized = false;
    if (S == gsColSizingVx && FOptionsVx.Contains(dghDblClickOptimizeColWidth)) {
      if (TColumnVx* Column = MouseColumn(Index)) {
        OptimizeSelectedColsWidth(Column, FCenter ? FCenter->ColWidthsOptimizationMaxWaitingTime() : 0);
        Optimized = true;
      }
    } else if (Cell.Y >= TopDataOffset() && DataLink()->Active()) {
      TColumnVx* Column = MouseColumn(Cell.X);
      if (IsStepValueColumn(Column) && Column->DblClickNextVal())
        Column->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
    }
    if (!Optimized) DblClick();
    DoMouseDownEvent(Button, Shift, X, Y);
    return;
  }

  if (Sizing(X, Y)) {
    DataLink()->UpdateRecord();
    TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
    return;
  }

  if (Cell.Y >= 0 && Cell.Y < TopDataOffset()) {
    TitleMouseDown(Cell, Button, Shift, X, Y);
    return;
  }
  if (Cell.X < 0 || Cell.Y < 0 || !DataLink()->Active()) {
    DoMouseDownEvent(Button, Shift, X, Y);
    return;
  }

  TColumnVx* Column = MouseColumn(Cell.X);
  if (CellTreeElementMouseDown(X, Y, false)) {
    FTreeElementPressed = true;
    return;
  }

  DataLink()->UpdateRecord();
  HideEditor();
  const TGridCoord OldCurrent{Col(), Row()};
  if (Cell.Y != Row() &&
      !(Shift.Contains(ssShift) && FOptions.Contains(dgMultiSelect) &&
        (FOptions.Contains(dgRowSelect) || Cell.X < FIndicatorOffset))) {
    MoveBy(Cell.Y - Row());
    Cell = MouseCoord(X, Y);
    FPressedCell = Cell;
    if (Cell.Y < TopDataOffset()) return;
  }
  if (Column) MoveCol(RawToDataColumn(Cell.X), 0, false);

  if (!MouseCapture()) return;

  if (FAutoDrag && !Shift.Contains(ssShift) && Button == mbLeft && Column &&
      FSelection->DataCellSelected(RawToDataColumn(Cell.X), DataLink()->DataSet()->Bookmark())) {
    FSelectedCellPressed = true;
    DoMouseDownEvent(Button, Shift, X, Y);
    return;
  }

  // A plain press starts afresh: the old selection goes.
  if (!Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && FOptionsVx.Contains(dghClearSelection))
    CheckClearSelection();
  FTracking = true;
  FDataTracking = true;
  // after merge: rectangle and row selection by dragging.

  if (Button == mbLeft && Column && CanEditShow() &&
      (OldCurrent == TGridCoord{Cell.X, Cell.Y} || FOptions.Contains(dgAlwaysShowEditor)))
    ShowEditor();
  DoMouseDownEvent(Button, Shift, X, Y);
}

void TCustomDBGridVx::WndProc(TMessage& Message) {
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic &&
      !ComponentState().Contains(csDesigning) && !Dragging()) {
    SetDragMode(dmManual);
    FAutoDrag = true;
    try {
      TCustomDBAxisGridVx::WndProc(Message);
    } catch (...) {
      FAutoDrag = false;
      SetDragMode(dmAutomatic);
      throw;
    }
    FAutoDrag = false;
    SetDragMode(dmAutomatic);
    return;
  }
  TCustomDBAxisGridVx::WndProc(Message);
}

void TCustomDBGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FLastMouseMovePos = TPoint(X, Y);
  FMouseMoveShift = Shift;
  // The move the press itself may bring (same point) starts no drag.
  if (FSelectedCellPressed && (X != FMouseDownPos.X || Y != FMouseDownPos.Y)) {
    FSelectedCellPressed = false;
    BeginDrag(true, -1);
  } else if (FTracking && FPressedCol >= 0) {
    TrackButton(X, Y);
    if (FDBGridVxState != TDBGridVxState::dgsTitleDown && FDBGridVxState != TDBGridVxState::dgsTitleFilterButtonDown &&
        FOptionsVx.Contains(dghColumnMove) && MovedBeyond(FMouseDownPos, X, Y)) {
      StopTracking();
      if (ControlStyle().Contains(csCaptureMouse)) SetMouseCapture(true);
      Canvas()->Pen()->SetColor(clSilver);
      TCustomDBAxisGridVx::MouseDown(mbLeft, FMouseDownShift, FMouseDownPos.X, FMouseDownPos.Y);
    }
  }
  TCustomDBAxisGridVx::MouseMove(Shift, X, Y);
}

void TCustomDBGridVx::TitleButtonUp(TShiftState Shift, Integer X, Integer Y) {
  const Integer RawCol = FPressedCol;
  bool Click = false;
  if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    Click = Cell.Y == 0 && Cell.X == RawCol;
  }
  StopTracking();
  if (!Click) return;
  TColumnVx* Column = MouseColumn(RawCol);
  if (!Column) return;
  DoTitleClick(RawToDataColumn(RawCol), Column);
  SortMarkingTitleClick(Column, Shift.Contains(ssCtrl));
}

void TCustomDBGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FDesignCapture = false;
  const TGridCoord Cell = MouseCoord(X, Y);

  if (FSelectedCellPressed) {
    // Pressed inside the selection and released without dragging.
    FSelectedCellPressed = false;
    if (Shift.Contains(ssCtrl) && FOptions.Contains(dgRowSelect)) {
      // after merge: toggle the current row's selection.
    } else if (FOptionsVx.Contains(dghClearSelection)) {
      FSelection->Clear();
    }
  }

  const TGridStateVx EngineState = GridState();
  FDBGridVxState = TDBGridVxState::dgsNormal;
  FSelecting = false;

  if (FTracking && FPressedCol >= 0) {
    TitleButtonUp(Shift, X, Y);
  } else if (FIndicatorPressed || FDataTracking) {
    StopTracking();
  }

  TCustomDBAxisGridVx::MouseUp(Button, Shift, X, Y);

  if (EngineState != gsRowSizingVx && EngineState != gsColSizingVx) {
    TColumnVx* Column = MouseColumn(Cell.X);
    if (Button == mbLeft && Column && Cell.Y >= 0 && Cell.Y < TopDataOffset() && !FTracking)
      TitleClick(Column);
    else if (Button == mbLeft && Column && Cell.Y >= TopDataOffset() && !FTreeElementPressed)
      CellClick(Column);
  }

  if (Cell == FPressedCell && Cell.Y >= TopDataOffset() && !FTreeElementPressed && DataLink()->Active()) {
    TColumnVx* Column = MouseColumn(Cell.X);
    if (IsStepValueColumn(Column)) {
      if (!Column->DblClickNextVal() && Button == mbLeft && !Shift.Contains(ssDouble) && Column->CanModify(false))
        Column->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
      SetMouseCapture(false);
      return;
    }
  }
  SetMouseCapture(false);
}

}  // namespace vx
