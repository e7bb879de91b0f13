// Mouse presses, moves and releases of the data grid: title buttons and
// title clicks, clicks in data cells, check boxes stepped on release, the
// auto-drag of a selection and the hand-over to the engine's column moving.

#include <algorithm>
#include <cstdlib>

#include "dbgrid/DBGridColumnSizingVx.h"
#include "dbgrid/DBGridVx.h"
#include "foundation/VexorLangConsts.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {
// A title press becomes column moving once the mouse leaves this square.
constexpr Integer ColumnMoveThreshold = 3;

bool MovedBeyond(const TPoint& From, Integer X, Integer Y) {
  return std::abs(X - From.X) > ColumnMoveThreshold || std::abs(Y - From.Y) > ColumnMoveThreshold;
}
}  // namespace


void TCustomDBGridVx::DoTitleClick(Integer ACol, TColumnVx* Column) {
  if (FOnTitleBtnClick) FOnTitleBtnClick(this, ACol, Column);
}

void TCustomDBGridVx::CheckTitleButton(Integer ACol, bool& Enabled) {
  // ACol counts all columns, hidden ones included, as raw columns do.
  TDBGridColumnsVx* Cols = Columns();
  if (ACol < 0 || !Cols || ACol >= Cols->Count()) {
    Enabled = false;
    return;
  }
  if (FOnCheckButton) FOnCheckButton(this, ACol, Cols->Columns(ACol), Enabled);
}

void TCustomDBGridVx::DoMouseDownEvent(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TControl::MouseDown(Button, Shift, X, Y);
}

bool TCustomDBGridVx::IsStepValueColumn(TColumnVx* Column) const {
  if (!Column) return false;
  const TAxisBarVxType T = Column->GetBarType();
  return T == ctKeyImageList || T == ctCheckboxes;
}

bool TCustomDBGridVx::PointInOwnTitlePart(TColumnVx* Column, const TGridCoord& Cell, Integer X, Integer Y) {
  // Over a multi-level title only the column's own (lowest) part is its.
  if (!Column || !FOptions.Contains(dgTitles) || !GetUseMultiTitle() || Cell.Y != 0) return true;
  return ColumnOwnTitlePart(Column, CellRect(Cell.X, Cell.Y)).Contains(TPoint(X, Y));
}

bool TCustomDBGridVx::CellInDataArea(const TGridCoord& Cell, bool Title) {
  if (Cell.X < FIndicatorOffset || Cell.X >= ColCount() || Cell.Y < 0 || Cell.Y >= RowCount()) return false;
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx Area = GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
  return Area.HorzType == hctDataVx && (Title ? Area.VertType == vctTitleVx : Area.VertType == vctDataVx);
}

TColumnVx* TCustomDBGridVx::RowPanelColumnAt(const TGridCoord& Cell, Integer X, Integer Y, bool Title) {
  // Panel points count from the panel's own left edge, scrolled or not;
  // the hit test mirrors them right to left itself.
  return GetColumnInRowPanelAtPos(RowPanelPointAt(X, Y, RowPanelMasterCellRect(Cell.Y)), Title);
}

void TCustomDBGridVx::TrackButton(Integer X, Integer Y) {
  bool Pressed = false;
  if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    Pressed = Cell.Y == 0 && Cell.X == FPressedCol && FPressedCol >= 0 &&
              PointInOwnTitlePart(RawColumn(Cell.X), Cell, X, Y);
    // In the row panel the point must also lie on the pressed column's title.
    if (Pressed && RowPanelActive()) {
      TColumnVx* Column = RowPanelColumnAt(Cell, X, Y, true);
      Pressed = Column && Column->Index() == FPressedDataCol;
    }
  }
  if (Pressed != FTitleButtonDown) {
    FTitleButtonDown = Pressed;
    InvalidateRow(0);
  }
}

void TCustomDBGridVx::StopTracking() {
  if (!FTracking) return;
  // A running row drag ends without moving anything.
  if (FDBGridVxState == TDBGridVxState::dgsRowMoving) EndRowMoving(-1, -1, false);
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
  TColumnVx* Column = RawColumn(Cell.X);
  if (Column && !ComponentState().Contains(csDesigning) && Button == mbLeft && PointInOwnTitlePart(Column, Cell, X, Y)) {
    // The in-title filter button opens the column's filter form (a click
    // that just closed it does not open it again).
    if (TitleFilterButtonMouseDown(Cell, X, Y, CellRect(Cell.X, Cell.Y), Column)) return;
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

bool TCustomDBGridVx::EditorModePossible() {
  return FOptions.Contains(dgEditing) && !FOptions.Contains(dgRowSelect) && CanEditorMode();
}

void TCustomDBGridVx::ColSelectMouseDown(TColumnVx* Column, TShiftState Shift) {
  InvalidateCol(DataToRawColumn(Column->Index()));
  FDBGridVxState = TDBGridVxState::dgsColSelecting;
  SetGridTimer(true, 60);
  TDBGridVxSelectionCols* Cols = FSelection->Columns();
  if (Shift.Contains(ssShift)) {
    Cols->SelectShift(Column);
  } else if (Shift.Contains(ssCtrl)) {
    Cols->InvertSelect(Column);
  } else {
    Invalidate();
    Cols->Select(Column, false);
  }
}

bool TCustomDBGridVx::DataMouseDownSelect(const TGridCoord& Cell, TColumnVx* Column, TMouseButton Button,
                                          TShiftState Shift) {
  TDataSet* DS = DataLink()->DataSet();
  const bool OnIndicator = Cell.X < FIndicatorOffset;
  const bool Ctrl = Shift.Contains(ssCtrl), ShiftKey = Shift.Contains(ssShift);
  const bool ClearOption = FOptionsVx.Contains(dghClearSelection);
  const bool RowCheckBoxes = IndicatorOptions().Contains(gioShowRowselCheckboxesVx);
  // The rectangle: a press in the data cells, unless whole rows are selected.
  if (!OnIndicator && !(FOptions.Contains(dgMultiSelect) && FOptions.Contains(dgRowSelect))) {
    FTracking = true;
    FDataTracking = true;
    if (!MouseCapture()) return false;
    if (!Ctrl && !ShiftKey && ClearOption &&
        (Button == mbLeft || !FSelection->DataCellSelected(RawToDataColumn(Cell.X), DS->Bookmark())))
      CheckClearSelection();
    if (Column && CanSelectType(gstRectangle) && Button == mbLeft && !DS->IsEmpty()) {
      TDBGridVxSelectionRect* R = FSelection->Rect();
      if (ShiftKey) {
        if (FSelection->SelectionType() != gstRectangle) {
          R->Clear();
          R->Select(FPressOldCol, FPressOldBookmark, false);
        }
        R->Select(RawToDataColumn(Cell.X), DS->Bookmark(), true);
      } else if (ClearOption) {
        FSelection->Clear();
      }
      FDBGridVxState = TDBGridVxState::dgsRectSelecting;
    }
  }
  // Rows: from the indicator, in row-select mode, or where no rectangle can be made.
  const bool RectPossible = CanSelectType(gstRectangle);
  if (CanSelectType(gstRecordBookmarks) &&
      ((FOptions.Contains(dgRowSelect) && !RowCheckBoxes) || OnIndicator || (!RectPossible && !RowCheckBoxes))) {
    TBookmarkListVx* Rows = FBookmarks.get();
    if (ShiftKey && Cell.Y != Row()) {
      if (!FSelecting || FSelectionAnchor.empty()) {
        FSelectionAnchor = Rows->CurrentRow();
        FSelectionAnchorSelected = false;
        Rows->SetCurrentRowSelected(true);
      }
      FSelecting = true;
      FAntiSelection = true;
      DoSelection(true, Cell.Y - Row(), false, true);
    } else if ((Ctrl || !ClearOption || RowCheckBoxes) && Button == mbLeft) {
      Rows->SetCurrentRowSelected(!Rows->CurrentRowSelected());
    } else if (Button == mbLeft) {
      FSelection->BeginUpdate();
      TScopeGuard End([&] { FSelection->EndUpdate(); });
      if (ClearOption) ClearSelection();
      Rows->SetCurrentRowSelected(true);
    }
    if (FOptions.Contains(dgRowSelect) || !RectPossible || (OnIndicator && !FOptions.Contains(dgRowSelect))) {
      if (!MouseCapture()) return false;
      FIndicatorPressed = true;
      FTracking = true;
      FSelecting = true;
      FSelectionAnchor = Rows->CurrentRow();
      FSelectionAnchorSelected = !Rows->CurrentRowSelected();
      FAntiSelection = Ctrl || !ClearOption || RowCheckBoxes;
      FDBGridVxState = TDBGridVxState::dgsRowSelecting;
    }
  }
  return true;
}

void TCustomDBGridVx::DataMouseDownEditor(const TGridCoord& Cell, const TGridCoord& OldCurrent, TColumnVx* Column,
                                          TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button != mbLeft && (Cell.X < FIndicatorOffset || !Column)) {
    InvalidateEditor();
    return;
  }
  if (!Column) return;
  const bool RTL = UseRightToLeftAlignment();
  const TRect CR = CellAxisBarRect(Cell.X, Cell.Y, Column);
  const TPoint InCell(RTL ? CR.Right - 1 - X : X - CR.Left, Y - CR.Top);
  // The boxes count from the cell itself: their margin already holds the
  // tree area and the indent that the bar's rectangle leaves out.
  const TRect Whole = CellRect(Cell.X, Cell.Y);
  const TPoint InWhole(RTL ? Whole.Right - 1 - X : X - Whole.Left, Y - Whole.Top);
  TInCellPlaceBoxVx* Box = GetInCellPlaceBoxAt(Cell.X, Cell.Y, Column, InWhole.X, InWhole.Y);
  if (InCellControlMouseDown(Cell, Box, Button, Shift, X, Y, InCell)) return;
  if (Button == mbLeft && EditorModePossible() && !FSearchPanelModeAtPress && !IsStepValueColumn(Column) &&
      (OldCurrent == Cell || FOptions.Contains(dgAlwaysShowEditor)))
    ShowEditor();
}

void TCustomDBGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const bool Designing = ComponentState().Contains(csDesigning);
  if (UsesDesignControler()) {
    TDesignControlerVx* D = DBGridVxDesigntControler();
    if (D->IsDesignHitTest(this, X, Y, Shift)) D->DesignMouseDown(this, X, Y, Shift);
  }
  FSearchPanelModeAtPress = SearchPanelMode();
  if (SearchPanelMode() && SearchPanel()->Location() != splCellInplaceVx) SetSearchPanelMode(false);
  // The left button is captured through the control style; the right one
  // the grid takes itself, the middle one stays free.
  if (Button == mbRight) SetMouseCapture(true);
  if (Designing) FDesignCapture = true;
  FTreeElementPressed = false;
  FDetailSignPressed = false;
  FPressedCell = TGridCoord{-1, -1};
  FPressedDataCol = -1;
  FSelectedCellPressed = false;
  FMouseDownShift = Shift;
  FMouseDownPos = TPoint(X, Y);

  if (!AcquireFocus()) {
    if (Button == mbRight) SetMouseCapture(false);
    return;
  }
  TGridCoord Cell = MouseCoord(X, Y);
  StrictEvaluateCoord(Cell);
  FPressedCell = Cell;
  // The row panel's title part takes its own presses.
  if (RowPanelActive() && CellInDataArea(Cell, true)) {
    MouseDownInTitleRowPanel(Button, Shift, X, Y);
    return;
  }
  // Group rows and the group panel above the grid take their presses.
  if (TDBGridGroupingPartVx::TakesMouseDown(this, Y) && EnsureGroupingPart().MouseDown(Button, Shift, X, Y)) {
    if (Cell.Y >= TopDataOffset()) DoMouseDownEvent(Button, Shift, X, Y);
    return;
  }

  if (FilterEditMode() && DataRect().Contains(TPoint(X, Y))) StopEditFilter();

  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    TGridStateVx S = gsNormalVx;
    Integer Index = 0, Pos = 0, Ofs = 0;
    CalcSizingState(X, Y, S, Index, Pos, Ofs);
    bool Optimized = false;
    if (S == gsColSizingVx && FOptionsVx.Contains(dghDblClickOptimizeColWidth)) {
      if (TColumnVx* Column = RawColumn(Index)) {
        OptimizeSelectedColsWidth(Column, FCenter ? FCenter->ColWidthsOptimizationMaxWaitingTime() : 0);
        Optimized = true;
      }
    } else if (Cell.Y >= TopDataOffset() && DataLink()->Active()) {
      TColumnVx* Column = RawColumn(Cell.X);
      if (IsStepValueColumn(Column) && Column->DblClickNextVal())
        Column->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
    }
    if (!Optimized) DblClick();
    DoMouseDownEvent(Button, Shift, X, Y);
    return;
  }

  if (Sizing(X, Y)) {
    DataLink()->UpdateRecord();
    // Frozen columns are sized the grid's own way.
    if (SizingMouseDown(Button, Shift, X, Y)) return;
    if (!FOptionsVx.Contains(dghTraceColSizing) || Button != mbLeft || Designing) {
      TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
      return;
    }
    CalcSizingState(X, Y, FGridState, FSizingIndex, FSizingPos, FSizingOfs);
    if (FGridState == gsColSizingVx) {
      // The sized column follows the mouse (SizingMouseMove); the view
      // keeps still meanwhile.
      PointerWork().LockLiveSizingHorzScrolling();
      if (UseRightToLeftAlignment()) FSizingPos = ClientWidth() - FSizingPos;
    } else {
      FGridState = gsNormalVx;
      TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
    }
    return;
  }
  // The group panel and group rows take their own presses.
  if (TDBGridGroupingPartVx::TakesMouseDown(this, Y) && EnsureGroupingPart().MouseDown(Button, Shift, X, Y)) return;

  TColumnVx* Column = RawColumn(Cell.X);
  // The column-selection strip of a title, as the cursor shows it.
  if (Button == mbLeft && Column && Cell.Y >= 0 && Cell.Y < TopDataOffset() && hcrDownCurVx != 0 &&
      GetCursor() == Screen()->Cursors(TCursor(hcrDownCurVx))) {
    ColSelectMouseDown(Column, Shift);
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

  if (CheckBeginRowMoving(X, Y, false)) return;
  if (CellTreeElementMouseDown(X, Y, false)) {
    FTreeElementPressed = true;
    return;
  }

  BeginUpdate();
  bool Raise = true;
  try {
    // In the row panel the panel's own cells take the press.
    if (RowPanelActive() && Cell.X >= FIndicatorOffset)
      MouseDownInDataRowPanel(Button, Shift, X, Y);
    else
      Raise = DataRowsMouseDown(Cell, Column, Button, Shift, X, Y);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
  if (Raise) DoMouseDownEvent(Button, Shift, X, Y);
}

bool TCustomDBGridVx::DataRowsMouseDown(TGridCoord& Cell, TColumnVx* Column, TMouseButton Button, TShiftState Shift,
                                        Integer X, Integer Y) {
  bool Raise = true;
  TDataSet* DS = DataLink()->DataSet();
  DataLink()->UpdateRecord();
  HideEditor();
  const TGridCoord OldCurrent{Col(), Row()};
  FPressOldCol = RawToDataColumn(Col());
  FPressOldBookmark = DS->Bookmark();
  const bool OldLock = FLockAutoShowCurCell;
  FLockAutoShowCurCell = true;
  if (RowDetailPanel() && RowDetailPanel()->Active())
    FDetailSignPressed = CheckMouseDownInRowDetailSign(Button, Shift, X, Y);
  bool Gone = false;
  if (Cell.Y != Row() && !(Shift.Contains(ssShift) && FOptions.Contains(dgMultiSelect) &&
                           (FOptions.Contains(dgRowSelect) || Cell.X < FIndicatorOffset))) {
    MoveBy(Cell.Y - Row());
    Cell = MouseCoord(X, Y);
    FPressedCell = Cell;
    Gone = Cell.Y < TopDataOffset() || Cell.Y >= RowCount();
  }
  FLockAutoShowCurCell = OldLock;
  if (Gone) {
    Raise = false;
  } else if (FDetailSignPressed) {
    RowDetailPanel()->SetVisible(!RowDetailPanel()->Visible());
  } else {
    if (Column) MoveCol(RawToDataColumn(Cell.X), 0, false);
    if (!MouseCapture()) {
      Raise = false;
    } else if (FAutoDrag && !Shift.Contains(ssShift) && Button == mbLeft && Column &&
               FSelection->DataCellSelected(RawToDataColumn(Cell.X), DS->Bookmark())) {
      // The drag starts on the next move; a release without one clears.
      FSelectedCellPressed = true;
    } else if (!DataMouseDownSelect(Cell, Column, Button, Shift)) {
      Raise = false;
    } else {
      DataMouseDownEditor(Cell, OldCurrent, Column, Button, Shift, X, Y);
    }
  }
  return Raise;
}

bool TCustomDBGridVx::CheckMouseDownInRowDetailSign(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.Y < TopDataOffset() || Cell.X < FIndicatorOffset) return false;
  if (GroupingWorks() && GroupVisibleCount() > 0) {
    // Group rows and group footers have no sign.
    TGroupDataTreeNodeVx* Node = GroupVisibleNode(Cell.Y - TopDataOffset());
    if (Node && Node->NodeType() != dntDataSetRecordVx) return false;
  }
  TColumnVx* Column = RawColumn(Cell.X);
  if (!Column) return false;
  const TRect R = CellRect(Cell.X, Cell.Y);
  return CheckDataCellMouseDownInRowDetailSign(Column, Button, Shift, X - R.Left, Y - R.Top, R);
}

bool TCustomDBGridVx::CheckDataCellMouseDownInRowDetailSign(TColumnVx* Column, TMouseButton, TShiftState, Integer X,
                                                            Integer, const TRect& CellRect) {
  TRowDetailPanelVx* P = RowDetailPanel();
  bool Active = P && P->Active();
  if (FOnCheckRowHaveDetailPanel) FOnCheckRowHaveDetailPanel(this, Active);
  if (!Active || !Column || Column->Index() != VisibleColumns()->Columns(0)->Index()) return false;
  const Integer Offset = UseRightToLeftAlignment() ? CellRect.Width() - X : X;
  const Integer Start = GetCellTreeElmentsAreaWidth() + (RowPanelActive() ? 0 : FExtraFirstColumnWidth);
  return Offset >= Start && Offset < Start + DetailPanelSignWidth();
}

TDBGridVxState TCustomDBGridVx::GetMouseHitCellState(const TGridCoord& Cell, const TPoint& MousePos,
                                                     const TRect& CellRect, TColumnVx* Column, TRect& StateRect) {
  StateRect = TRect();
  if (!FOptions.Contains(dgTitles) || Cell.Y != 0 || !Column || !STFilter()->Visible() ||
      STFilter()->Location() != stflInTitleFilterVx || !Column->STFilter()->Visible())
    return TDBGridVxState::dgsNormal;
  // With multi-level titles the button sits in the column's own part.
  const TRect Own = ColumnOwnTitlePart(Column, CellRect);
  return CheckTitleCellFilterButtonPos(MousePos, Own, Column, StateRect) ? TDBGridVxState::dgsTitleFilterButtonDown
                                                                         : TDBGridVxState::dgsNormal;
}

bool TCustomDBGridVx::CheckCellCanSendDoubleClicks(const TGridCoord&, TMouseButton, TShiftState,
                                                   const TPoint& GridMousePos, const TPoint&) {
  return !CellTreeElementMouseDown(GridMousePos.X, GridMousePos.Y, true);
}

void TCustomDBGridVx::DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                            const TRect&, const TPoint&, const TPoint& CellMousePos) {
  if (FCenter) FCenter->CellMouseClick(this, Cell, Button, Shift, CellMousePos.X, CellMousePos.Y);
}

bool TCustomDBGridVx::FilterRowMouseDown(TMessage& Message, bool Left) {
  if (ComponentState().Contains(csDesigning) || !STFilter()->Visible() ||
      STFilter()->Location() != stflUnderTitleFilterVx)
    return false;
  const TPoint P(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (!TDBGridFilterRowVx::IsFilterCell(this, Cell.Y) || (FOptions.Contains(dgIndicator) && Cell.X < FIndicatorOffset))
    return false;
  Integer Index = RawToDataColumn(Cell.X);
  if (RowPanelActive()) {
    TColumnVx* Column = RowPanelColumnAt(Cell, P.X, P.Y, true);
    Index = Column ? VisibleColumns()->IndexOf(Column) : -1;
  }
  if (!CanFilterCol(Index)) return false;
  CheckClearSelection();
  StartEditFilter(Index);
  FFilterPressTime = static_cast<Integer>(GetMessageTime());
  FFilterPressPos = P;
  if (Left && FFilterEdit && FFilterEdit->Visible() && FFilterEdit->HandleAllocated()) {
    // The editor's own control under the point takes the press.
    const TPoint Screen = ClientToScreen(P);
    HWND Target = WindowFromPoint(POINT{Screen.X, Screen.Y});
    if (!Target || (Target != FFilterEdit->Handle() && !IsChild(FFilterEdit->Handle(), Target)))
      Target = FFilterEdit->Handle();
    POINT Local{Screen.X, Screen.Y};
    vx::ScreenToClient(Target, &Local);
    SendMessage(Target, WM_LBUTTONDOWN, Message.WParam, MAKELPARAM(Local.X, Local.Y));
  }
  return true;
}

void TCustomDBGridVx::WMLButtonDown(TMessage& Message) {
  if (!FilterRowMouseDown(Message, true)) TCustomDBAxisGridVx::WMLButtonDown(Message);
}

void TCustomDBGridVx::WMRButtonDown(TMessage& Message) {
  if (!FilterRowMouseDown(Message, false)) TCustomDBAxisGridVx::WMRButtonDown(Message);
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
  // A deferred layout while the filter row is edited: the edited column's
  // filter counts as being in its list meanwhile, so the layout keeps it.
  if (Message.Msg == CM_DEFERLAYOUT && Message.WParam != 0 && FilterEditMode() && FFilterCol >= 0 &&
      FFilterCol < VisibleColumns()->Count()) {
    TSTColumnFilterVx* F = VisibleColumns()->Columns(FFilterCol)->STFilter();
    const bool Was = F->InFilterListBox();
    F->SetInFilterListBox(true);
    TScopeGuard Restore([F, Was] { F->SetInFilterListBox(Was); });
    TCustomDBAxisGridVx::WndProc(Message);
    return;
  }
  TCustomDBAxisGridVx::WndProc(Message);
}

void TCustomDBGridVx::SelectionDragMove(TShiftState Shift, Integer X, Integer Y) {
  const TRect Data = DataRect();
  if (Data.IsEmpty()) return;
  const bool Add = X != FLastMouseMovePos.X || Y != FLastMouseMovePos.Y;
  X = std::clamp(X, Data.Left, Data.Right - 1);
  Y = std::clamp(Y, Data.Top, Data.Bottom - 1);
  const TGridCoord Cell = MouseCoord(X, Y);
  const bool Left = Shift.Contains(ssLeft);
  const bool Rect = FDBGridVxState == TDBGridVxState::dgsRectSelecting;
  if (Cell.Y >= TopDataOffset() && Cell.Y < RowCount() && Cell.Y != Row())
    DoSelection(Add && Left, Cell.Y - Row(), false, !Rect);
  if (FDataTracking && Cell.X >= FIndicatorOffset && Cell.X != Col()) {
    MoveCol(RawToDataColumn(Cell.X), Cell.X > Col() ? 1 : -1, Left && CanSelectType(gstRectangle));
    if (Rect && DataLink()->Active()) FSelection->Rect()->Select(RawToDataColumn(Col()), DataLink()->DataSet()->Bookmark(), Add);
  }
}

void TCustomDBGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Live and frozen sizing and the group panel's drags follow the mouse themselves.
  if (SizingMouseMove(Shift, X, Y) ||
      (TDBGridGroupingPartVx::TakesMouseMove(this, Y) && EnsureGroupingPart().MouseMove(Shift, X, Y))) {
    FLastMouseMovePos = TPoint(X, Y);
    FMouseMoveShift = Shift;
    return;
  }
  // The move the press itself may bring (same point) starts no drag.
  if (FSelectedCellPressed && (X != FMouseDownPos.X || Y != FMouseDownPos.Y)) {
    FSelectedCellPressed = false;
    BeginDrag(true, -1);
  } else if (CanStartRowPanelTitleCellDrag(X, Y) || RowPanelTitleCellDragging()) {
    // The panel drags its title cells itself: the engine's column moving
    // must not run on the master cell.
    if (RowPanelTitleCellDragging())
      GoRowPanelTitleCellDrag(Shift, X, Y);
    else
      StartRowPanelTitleCellDrag(Shift, X, Y, FPressedDataCol);
    FLastMouseMovePos = TPoint(X, Y);
    FMouseMoveShift = Shift;
    return;
  } else if (FTracking && FPressedCol >= 0) {
    TrackButton(X, Y);
    if (FDBGridVxState != TDBGridVxState::dgsTitleDown && FDBGridVxState != TDBGridVxState::dgsTitleFilterButtonDown &&
        FOptionsVx.Contains(dghColumnMove) && MovedBeyond(FMouseDownPos, X, Y)) {
      StopTracking();
      if (ControlStyle().Contains(csCaptureMouse)) SetMouseCapture(true);
      Canvas()->Pen()->SetColor(clSilver);
      TCustomDBAxisGridVx::MouseDown(mbLeft, FMouseDownShift, FMouseDownPos.X, FMouseDownPos.Y);
    }
  } else if (FIndicatorPressed || FDataTracking || FDBGridVxState == TDBGridVxState::dgsRectSelecting) {
    SelectionDragMove(Shift, X, Y);
    FMouseDownPos = TPoint(X, Y);
    TimerScroll();
  } else if (FDBGridVxState == TDBGridVxState::dgsRowMoving) {
    MoveDataRowAndScroll(Y, MouseCoord(X, Y).Y, VertAxis(), true, TPoint(X, Y));
  } else if (FDBGridVxState == TDBGridVxState::dgsColSelecting) {
    const TRect Data = DataRect();
    TColumnVx* Column = RawColumn(MouseCoord(X, Data.Top).X);
    if (X > Data.Left && X < Data.Right - 1 && Column)
      FSelection->Columns()->SelectShift(Column);
    else
      TimerScroll();
  }
  FLastMouseMovePos = TPoint(X, Y);
  FMouseMoveShift = Shift;
  TCustomDBAxisGridVx::MouseMove(Shift, X, Y);
}

void TCustomDBGridVx::TitleButtonUp(TShiftState Shift, Integer X, Integer Y) {
  const Integer RawCol = FPressedCol;
  bool Click = false;
  if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    Click = Cell.Y == 0 && Cell.X == RawCol && PointInOwnTitlePart(RawColumn(RawCol), Cell, X, Y);
  }
  StopTracking();
  if (!Click) return;
  TColumnVx* Column = RawColumn(RawCol);
  if (!Column) return;
  DoTitleClick(RawToDataColumn(RawCol), Column);
  SortMarkingTitleClick(Column, Shift.Contains(ssCtrl));
}

void TCustomDBGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FDesignCapture = false;
  if (SizingMouseUp(Button, Shift, X, Y) || GroupMouseUp(Button, Shift, X, Y)) {
    SetMouseCapture(false);
    return;
  }
  const TGridCoord Cell = MouseCoord(X, Y);
  if (RowPanelActive()) {
    // The panel's sizing, its title cell drag and its title part end here.
    const TGridStateVx S = GridState();
    if (S == gsRowSizingVx || S == gsColSizingVx) {
      MouseUpInTitleRowPanel(Button, Shift, X, Y);
      SetMouseCapture(false);
      return;
    }
    if (RowPanelTitleCellDragging()) {
      StopRowPanelTitleCellDrag(Shift, X, Y, true);
      SetMouseCapture(false);
      return;
    }
    if (CellInDataArea(Cell, true)) {
      MouseUpInTitleRowPanel(Button, Shift, X, Y);
      SetMouseCapture(false);
      return;
    }
  }

  // A release on a group row only ends a drag in the data.
  if (GroupingWorks() && GroupVisibleCount() > 0 && GridState() == gsNormalVx &&
      FDBGridVxState == TDBGridVxState::dgsNormal && Cell.X >= FIndicatorOffset && Cell.Y >= TopDataOffset() &&
      Cell.Y < TopDataOffset() + DataRowCount()) {
    TGroupDataTreeNodeVx* Node = GroupVisibleNode(Cell.Y - TopDataOffset());
    if (Node && Node->NodeType() == dntDataGroupVx) {
      FDataTracking = false;
      SetMouseCapture(false);
      return;
    }
  }

  if (FDBGridVxState == TDBGridVxState::dgsRowMoving) EndRowMoving(X, Y, true);
  if (GroupMouseUp(Button, Shift, X, Y) || SizingMouseUp(Button, Shift, X, Y)) {
    FDBGridVxState = TDBGridVxState::dgsNormal;
    SetMouseCapture(false);
    return;
  }

  if (FSelectedCellPressed) {
    // Pressed inside the selection and released without dragging.
    FSelectedCellPressed = false;
    if (Shift.Contains(ssCtrl) && FOptions.Contains(dgRowSelect)) {
      if (DataLink()->Active()) FBookmarks->SetCurrentRowSelected(!FBookmarks->CurrentRowSelected());
    } else if (FOptionsVx.Contains(dghClearSelection)) {
      FSelection->Clear();
    }
  } else if (GridState() == gsColSizingVx && ColumnSizingPart().CanTraceColSizing()) {
    // The live sizing ends where the mouse let go: the width is already set.
    if (FPointer && FPointer->LiveSizingHorzLocked())
      FPointer->UnlockLiveSizingHorzScrolling();
    else
      UpdateScrollBars();
    FGridState = gsNormalVx;
    SetMouseCapture(false);
    return;
  }

  const TGridStateVx EngineState = GridState();
  const TDBGridVxState State = FDBGridVxState;
  FDBGridVxState = TDBGridVxState::dgsNormal;
  FSelecting = false;

  if (FTracking && FPressedCol >= 0) {
    TitleButtonUp(Shift, X, Y);
  } else if (FIndicatorPressed || FDataTracking) {
    StopTracking();
  }
  if (State != TDBGridVxState::dgsNormal) SetGridTimer(false, 0);

  TCustomDBAxisGridVx::MouseUp(Button, Shift, X, Y);

  if (EngineState != gsRowSizingVx && EngineState != gsColSizingVx) {
    if (InplaceEditorVisible() && InplaceEditor()->BoundsRect().Contains(TPoint(X, Y))) {
      SetMouseCapture(false);
      return;
    }
    TColumnVx* Column = RawColumn(Cell.X);
    if (FMouseDownInCellPlaceBox) {
      // In the row panel the box belongs to the pressed panel cell.
      if (RowPanelActive() && Columns() && FPressedDataCol >= 0 && FPressedDataCol < Columns()->Count())
        Column = Columns()->Columns(FPressedDataCol);
      TInCellPlaceBoxVx* Box = FMouseDownInCellPlaceBox;
      // The control's release still sees its press (a button clicks only
      // on the release of its own press); the press is forgotten after.
      try {
        if (Column && Cell.Y >= TopDataOffset()) {
          // The boxes lie after the cell box's margin (tree area, indent and
          // the detail panel's sign); a panel cell's rectangle leaves it out.
          const bool Panel = RowPanelActive();
          const TRect CR = Panel ? CellAxisBarRect(Cell.X, Cell.Y, Column) : CellRect(Cell.X, Cell.Y);
          TInCellPlaceBoxVx* Root = Panel ? nullptr : GetCellPlaceBox(Cell.X, Cell.Y);
          const Integer Margin = Root ? Root->Margins()->Left() : 0;
          const TPoint InCell((UseRightToLeftAlignment() ? CR.Right - 1 - X : X - CR.Left) - Margin, Y - CR.Top);
          if (auto* Control = dynamic_cast<IInCellControlVx*>(Box->Control()))
            Control->MouseUp(Cell.X, Cell.Y, Box, Button, Shift, InCell.X - Box->CtrlClientRect().Left,
                             InCell.Y - Box->CtrlClientRect().Top);
        }
      } catch (...) {
        FMouseDownInCellPlaceBox = nullptr;
        throw;
      }
      FMouseDownInCellPlaceBox = nullptr;
      if (FPressedCell.X >= 0 && FPressedCell.Y >= 0) InvalidateCell(FPressedCell.X, FPressedCell.Y);
    } else if (Button == mbLeft && Column && Cell.Y >= 0 && Cell.Y < TopDataOffset() && !FTracking) {
      TitleClick(Column);
    } else if (Button == mbLeft && Column && Cell.Y >= TopDataOffset() && !FTreeElementPressed) {
      if (RowPanelActive()) Column = RowPanelColumnAt(Cell, X, Y, false);
      if (Column) CellClick(Column);
      // Only the link the mouse is over, in the cell it was tracked in.
      if (Column && IsHotTrackCell(Cell.X, Cell.Y, Column) && MouseCellIsLink()) Column->CellDataLinkClicked();
    }
  }

  if (!RowPanelActive() && Cell == FPressedCell && Cell.Y >= TopDataOffset() && !FTreeElementPressed &&
      DataLink()->Active()) {
    TColumnVx* Column = RawColumn(Cell.X);
    if (IsStepValueColumn(Column)) {
      if (!FDetailSignPressed && !Column->DblClickNextVal() && Button == mbLeft && !Shift.Contains(ssDouble) &&
          Column->CanModify(false))
        Column->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
      SetMouseCapture(false);
      return;
    }
  }
  if (RowPanelActive() && CellInDataArea(Cell, false)) RowPanelWork().MouseUp(Button, Shift, X, Y, false);
  SetMouseCapture(false);
}

}  // namespace vx
