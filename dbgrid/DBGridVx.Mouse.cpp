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

// The steps of a press, taken by MouseDown, WMLButtonDown, WMRButtonDown
// and the release of a title button; they set the press state (FPress) and
// the Shift range (FShiftRange) for the moves and the release.
class TCustomDBGridVx::TPressSteps {
 public:
  // The control's own OnMouseDown, without the engine's press handling.
  static void DoMouseDownEvent(TCustomDBGridVx& G, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  // Over a multi-level title only the column's own (lowest) part is its; elsewhere every point is.
  static bool PointInOwnTitlePart(TCustomDBGridVx& G, TColumnVx* Column, const TGridCoord& Cell, Integer X, Integer Y);
  // A title press: filter button, title button tracking, indicator title, then the engine's column moving.
  static void TitleMouseDown(TCustomDBGridVx& G, const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                             Integer X, Integer Y);
  // The release of a tracked title button: a click when it ends on the pressed title.
  static void TitleButtonUp(TCustomDBGridVx& G, TShiftState Shift, Integer X, Integer Y);
  // A press in the column-selection strip of a title.
  static void ColSelectMouseDown(TCustomDBGridVx& G, TColumnVx* Column, TShiftState Shift);
  // A press on a data row outside the row panel; whether OnMouseDown is raised.
  static bool DataRowsMouseDown(TCustomDBGridVx& G, TGridCoord& Cell, TColumnVx* Column, TMouseButton Button,
                                TShiftState Shift, Integer X, Integer Y);
  // A press on the filter row under the titles starts editing there (a left press goes on to the editor).
  static bool FilterRowMouseDown(TCustomDBGridVx& G, TMessage& Message, bool Left);
  // A selection drag over the data: rows, and the current column with the rectangle.
  static void SelectionDragMove(TCustomDBGridVx& G, TShiftState Shift, Integer X, Integer Y);

 private:
  // A press in the data rows: the selection; false when the press ends there.
  static bool DataMouseDownSelect(TCustomDBGridVx& G, const TGridCoord& Cell, TColumnVx* Column, TMouseButton Button,
                                  TShiftState Shift);
  // Then the in-cell controls and the editor.
  static void DataMouseDownEditor(TCustomDBGridVx& G, const TGridCoord& Cell, const TGridCoord& OldCurrent,
                                  TColumnVx* Column, TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
};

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

void TCustomDBGridVx::TPressSteps::DoMouseDownEvent(TCustomDBGridVx& G, TMouseButton Button, TShiftState Shift,
                                                    Integer X, Integer Y) {
  G.TControl::MouseDown(Button, Shift, X, Y);
}

bool TCustomDBGridVx::IsStepValueColumn(TColumnVx* Column) const {
  if (!Column) return false;
  const TAxisBarVxType T = Column->GetBarType();
  return T == ctKeyImageList || T == ctCheckboxes;
}

bool TCustomDBGridVx::TPressSteps::PointInOwnTitlePart(TCustomDBGridVx& G, TColumnVx* Column, const TGridCoord& Cell,
                                                       Integer X, Integer Y) {
  // Over a multi-level title only the column's own (lowest) part is its.
  if (!Column || !G.FOptions.Contains(dgTitles) || !G.IsUseMultiTitle() || Cell.Y != 0) return true;
  return G.ColumnOwnTitlePart(Column, G.CellRect(Cell.X, Cell.Y)).Contains(TPoint(X, Y));
}

bool TCustomDBGridVx::CellInDataArea(const TGridCoord& Cell, bool Title) {
  if (Cell.X < FIndicatorOffset || Cell.X >= ColCount() || Cell.Y < 0 || Cell.Y >= RowCount()) return false;
  Integer AreaCol = 0, AreaRow = 0;
  const TCellAreaTypeVx Area = GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
  return Area.HorzType == hctDataVx && (Title ? Area.VertType == vctTitleVx : Area.VertType == vctDataVx);
}

void TCustomDBGridVx::TrackButton(Integer X, Integer Y) {
  bool Pressed = false;
  if (X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    Pressed = Cell.Y == 0 && Cell.X == FPress.TitleCol && FPress.TitleCol >= 0 &&
              TPressSteps::PointInOwnTitlePart(*this, RawColumn(Cell.X), Cell, X, Y);
    // In the row panel the point must also lie on the pressed column's title.
    if (Pressed && RowPanelActive()) {
      TColumnVx* Column = TDBGridRowPanelVx::ColumnAtClientPoint(this, Cell.Y, X, Y, true);
      Pressed = Column && Column->Index() == FPressedDataCol;
    }
  }
  if (Pressed != FPress.TitleButtonDown) {
    FPress.TitleButtonDown = Pressed;
    InvalidateRow(0);
  }
}

void TCustomDBGridVx::StopTracking() {
  if (!FPress.Tracking) return;
  // A running row drag ends without moving anything.
  if (FPress.State == TDBGridVxState::dgsRowMoving) EndRowMoving(-1, -1, false);
  SetGridTimer(false, 0);
  FPress.IndicatorPressed = false;
  TrackButton(-1, -1);
  FPress.Tracking = false;
  SetMouseCapture(false);
  FPress.TitleCol = -1;
  FPressedDataCol = -1;
  FPress.DataTracking = false;
  FPress.State = TDBGridVxState::dgsNormal;
}

void TCustomDBGridVx::TPressSteps::TitleMouseDown(TCustomDBGridVx& G, const TGridCoord& Cell, TMouseButton Button,
                                                  TShiftState Shift, Integer X, Integer Y) {
  TColumnVx* Column = G.RawColumn(Cell.X);
  if (Column && !G.ComponentState().Contains(csDesigning) && Button == mbLeft &&
      PointInOwnTitlePart(G, Column, Cell, X, Y)) {
    // The in-title filter button opens the column's filter form (a click
    // that just closed it does not open it again).
    if (G.TitleFilterButtonMouseDown(Cell, X, Y, G.CellRect(Cell.X, Cell.Y), Column)) return;
    bool Enabled = Column->Title()->TitleButton();
    G.CheckTitleButton(G.RawToDataColumn(Cell.X), Enabled);
    if (Enabled) {
      if (G.MouseCapture()) {
        G.FPress.Tracking = true;
        G.FPress.TitleCol = Cell.X;
        G.FPressedDataCol = G.RawToDataColumn(Cell.X);
        G.TrackButton(X, Y);
      }
      return;
    }
  }
  if (Cell.X == 0 && Cell.Y == 0 && G.FOptions.Contains(dgIndicator) && G.FOptions.Contains(dgTitles)) {
    if (Button == mbLeft && G.FCenter) G.FCenter->IndicatorTitleMouseDown(&G, Cell, Button, Shift, X, Y);
    G.InvalidateEditor();
    return;
  }
  G.DataLink()->UpdateRecord();
  G.Canvas()->Pen()->SetColor(clSilver);
  G.TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
}

bool TCustomDBGridVx::EditorModePossible() {
  return FOptions.Contains(dgEditing) && !FOptions.Contains(dgRowSelect) && CanEditorMode();
}

void TCustomDBGridVx::TPressSteps::ColSelectMouseDown(TCustomDBGridVx& G, TColumnVx* Column, TShiftState Shift) {
  G.InvalidateCol(G.DataToRawColumn(Column->Index()));
  G.FPress.State = TDBGridVxState::dgsColSelecting;
  G.SetGridTimer(true, 60);
  TDBGridVxSelectionCols* Cols = G.FSelection->Columns();
  if (Shift.Contains(ssShift)) {
    Cols->SelectShift(Column);
  } else if (Shift.Contains(ssCtrl)) {
    Cols->InvertSelect(Column);
  } else {
    G.Invalidate();
    Cols->Select(Column, false);
  }
}

bool TCustomDBGridVx::TPressSteps::DataMouseDownSelect(TCustomDBGridVx& G, const TGridCoord& Cell, TColumnVx* Column,
                                                       TMouseButton Button, TShiftState Shift) {
  TDataSet* DS = G.DataLink()->DataSet();
  TDBGridVxSelection* Selection = G.FSelection.get();
  TDBGridPressStateVx& Press = G.FPress;
  TDBGridShiftRangeVx& Range = G.FShiftRange;
  const bool OnIndicator = Cell.X < G.FIndicatorOffset;
  const bool Ctrl = Shift.Contains(ssCtrl), ShiftKey = Shift.Contains(ssShift);
  const bool ClearOption = G.FOptionsVx.Contains(dghClearSelection);
  const bool RowCheckBoxes = G.IndicatorOptions().Contains(gioShowRowselCheckboxesVx);
  // The rectangle: a press in the data cells, unless whole rows are selected.
  if (!OnIndicator && !(G.FOptions.Contains(dgMultiSelect) && G.FOptions.Contains(dgRowSelect))) {
    Press.Tracking = true;
    Press.DataTracking = true;
    if (!G.MouseCapture()) return false;
    if (!Ctrl && !ShiftKey && ClearOption &&
        (Button == mbLeft || !Selection->DataCellSelected(G.RawToDataColumn(Cell.X), DS->Bookmark())))
      G.CheckClearSelection();
    if (Column && G.CanSelectType(gstRectangle) && Button == mbLeft && !DS->IsEmpty()) {
      TDBGridVxSelectionRect* R = Selection->Rect();
      if (ShiftKey) {
        if (Selection->SelectionType() != gstRectangle) {
          R->Clear();
          R->Select(Press.OldCol, Press.OldBookmark, false);
        }
        R->Select(G.RawToDataColumn(Cell.X), DS->Bookmark(), true);
      } else if (ClearOption) {
        Selection->Clear();
      }
      Press.State = TDBGridVxState::dgsRectSelecting;
    }
  }
  // Rows: from the indicator, in row-select mode, or where no rectangle can be made.
  const bool RectPossible = G.CanSelectType(gstRectangle);
  if (G.CanSelectType(gstRecordBookmarks) &&
      ((G.FOptions.Contains(dgRowSelect) && !RowCheckBoxes) || OnIndicator || (!RectPossible && !RowCheckBoxes))) {
    TBookmarkListVx* Rows = G.FBookmarks.get();
    if (ShiftKey && Cell.Y != G.Row()) {
      if (!Range.Selecting || Range.Anchor.empty()) {
        Range.Anchor = Rows->CurrentRow();
        Range.AnchorSelected = false;
        Rows->SetCurrentRowSelected(true);
      }
      Range.Selecting = true;
      Range.AntiSelection = true;
      G.DoSelection(true, Cell.Y - G.Row(), false, true);
    } else if ((Ctrl || !ClearOption || RowCheckBoxes) && Button == mbLeft) {
      Rows->SetCurrentRowSelected(!Rows->CurrentRowSelected());
    } else if (Button == mbLeft) {
      Selection->BeginUpdate();
      TScopeGuard End([&] { Selection->EndUpdate(); });
      if (ClearOption) G.ClearSelection();
      Rows->SetCurrentRowSelected(true);
    }
    if (G.FOptions.Contains(dgRowSelect) || !RectPossible || (OnIndicator && !G.FOptions.Contains(dgRowSelect))) {
      if (!G.MouseCapture()) return false;
      Press.IndicatorPressed = true;
      Press.Tracking = true;
      Range.Selecting = true;
      Range.Anchor = Rows->CurrentRow();
      Range.AnchorSelected = !Rows->CurrentRowSelected();
      Range.AntiSelection = Ctrl || !ClearOption || RowCheckBoxes;
      Press.State = TDBGridVxState::dgsRowSelecting;
    }
  }
  return true;
}

void TCustomDBGridVx::TPressSteps::DataMouseDownEditor(TCustomDBGridVx& G, const TGridCoord& Cell,
                                                       const TGridCoord& OldCurrent, TColumnVx* Column,
                                                       TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button != mbLeft && (Cell.X < G.FIndicatorOffset || !Column)) {
    G.InvalidateEditor();
    return;
  }
  if (!Column) return;
  const bool RTL = G.UseRightToLeftAlignment();
  const TRect CR = G.CellAxisBarRect(Cell.X, Cell.Y, Column);
  const TPoint InCell(RTL ? CR.Right - 1 - X : X - CR.Left, Y - CR.Top);
  // The boxes count from the cell itself: their margin already holds the
  // tree area and the indent that the bar's rectangle leaves out.
  const TRect Whole = G.CellRect(Cell.X, Cell.Y);
  const TPoint InWhole(RTL ? Whole.Right - 1 - X : X - Whole.Left, Y - Whole.Top);
  TInCellPlaceBoxVx* Box = G.GetInCellPlaceBoxAt(Cell.X, Cell.Y, Column, InWhole.X, InWhole.Y);
  if (G.InCellControlMouseDown(Cell, Box, Button, Shift, X, Y, InCell)) return;
  if (Button == mbLeft && G.EditorModePossible() && !G.FPress.SearchPanelModeAtPress && !G.IsStepValueColumn(Column) &&
      (OldCurrent == Cell || G.FOptions.Contains(dgAlwaysShowEditor)))
    G.ShowEditor();
}

void TCustomDBGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const bool Designing = ComponentState().Contains(csDesigning);
  if (UsesDesignControler()) {
    TDesignControlerVx* D = DBGridVxDesigntControler();
    if (D->IsDesignHitTest(this, X, Y, Shift)) D->DesignMouseDown(this, X, Y, Shift);
  }
  FPress.SearchPanelModeAtPress = SearchPanelMode();
  if (SearchPanelMode() && SearchPanel()->Location() != splCellInplaceVx) SetSearchPanelMode(false);
  // The left button is captured through the control style; the right one
  // the grid takes itself, the middle one stays free.
  if (Button == mbRight) SetMouseCapture(true);
  if (Designing) FPress.DesignCapture = true;
  FPress.TreeElementPressed = false;
  FPress.DetailSignPressed = false;
  FPress.Cell = TGridCoord{-1, -1};
  FPressedDataCol = -1;
  FPress.SelectedCellPressed = false;
  FPress.DownShift = Shift;
  FPress.DownPos = TPoint(X, Y);

  if (!AcquireFocus()) {
    if (Button == mbRight) SetMouseCapture(false);
    return;
  }
  TGridCoord Cell = MouseCoord(X, Y);
  StrictEvaluateCoord(Cell);
  FPress.Cell = Cell;
  // The row panel's title part takes its own presses.
  if (RowPanelActive() && CellInDataArea(Cell, true)) {
    MouseDownInTitleRowPanel(Button, Shift, X, Y);
    return;
  }
  // Group rows and the group panel above the grid take their presses.
  if (TDBGridGroupingPartVx::TakesMouseDown(this, Y) && EnsureGroupingPart().MouseDown(Button, Shift, X, Y)) {
    if (Cell.Y >= TopDataOffset()) TPressSteps::DoMouseDownEvent(*this, Button, Shift, X, Y);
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
    TPressSteps::DoMouseDownEvent(*this, Button, Shift, X, Y);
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
    TPressSteps::ColSelectMouseDown(*this, Column, Shift);
    return;
  }

  if (Cell.Y >= 0 && Cell.Y < TopDataOffset()) {
    TPressSteps::TitleMouseDown(*this, Cell, Button, Shift, X, Y);
    return;
  }
  if (Cell.X < 0 || Cell.Y < 0 || !DataLink()->Active()) {
    TPressSteps::DoMouseDownEvent(*this, Button, Shift, X, Y);
    return;
  }

  if (CheckBeginRowMoving(X, Y, false)) return;
  if (CellTreeElementMouseDown(X, Y, false)) {
    FPress.TreeElementPressed = true;
    return;
  }

  BeginUpdate();
  bool Raise = true;
  {
    TScopeGuard Cleanup([&] { EndUpdate(); });
    // In the row panel the panel's own cells take the press.
    if (RowPanelActive() && Cell.X >= FIndicatorOffset)
      MouseDownInDataRowPanel(Button, Shift, X, Y);
    else
      Raise = TPressSteps::DataRowsMouseDown(*this, Cell, Column, Button, Shift, X, Y);
  }
  if (Raise) TPressSteps::DoMouseDownEvent(*this, Button, Shift, X, Y);
}

bool TCustomDBGridVx::TPressSteps::DataRowsMouseDown(TCustomDBGridVx& G, TGridCoord& Cell, TColumnVx* Column,
                                                     TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  bool Raise = true;
  TDataSet* DS = G.DataLink()->DataSet();
  TDBGridPressStateVx& Press = G.FPress;
  G.DataLink()->UpdateRecord();
  G.HideEditor();
  const TGridCoord OldCurrent{G.Col(), G.Row()};
  Press.OldCol = G.RawToDataColumn(G.Col());
  Press.OldBookmark = DS->Bookmark();
  const bool OldLock = G.FLockAutoShowCurCell;
  G.FLockAutoShowCurCell = true;
  TRowDetailPanelVx* Panel = G.RowDetailPanel();
  if (Panel && Panel->Active()) Press.DetailSignPressed = G.CheckMouseDownInRowDetailSign(Button, Shift, X, Y);
  bool Gone = false;
  if (Cell.Y != G.Row() && !(Shift.Contains(ssShift) && G.FOptions.Contains(dgMultiSelect) &&
                             (G.FOptions.Contains(dgRowSelect) || Cell.X < G.FIndicatorOffset))) {
    G.MoveBy(Cell.Y - G.Row());
    Cell = G.MouseCoord(X, Y);
    Press.Cell = Cell;
    Gone = Cell.Y < G.TopDataOffset() || Cell.Y >= G.RowCount();
  }
  G.FLockAutoShowCurCell = OldLock;
  if (Gone) {
    Raise = false;
  } else if (Press.DetailSignPressed) {
    G.RowDetailPanel()->SetVisible(!G.RowDetailPanel()->Visible());
  } else {
    if (Column) G.MoveCol(G.RawToDataColumn(Cell.X), 0, false);
    if (!G.MouseCapture()) {
      Raise = false;
    } else if (Press.AutoDrag && !Shift.Contains(ssShift) && Button == mbLeft && Column &&
               G.FSelection->DataCellSelected(G.RawToDataColumn(Cell.X), DS->Bookmark())) {
      // The drag starts on the next move; a release without one clears.
      Press.SelectedCellPressed = true;
    } else if (!DataMouseDownSelect(G, Cell, Column, Button, Shift)) {
      Raise = false;
    } else {
      DataMouseDownEditor(G, Cell, OldCurrent, Column, Button, Shift, X, Y);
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

bool TCustomDBGridVx::TPressSteps::FilterRowMouseDown(TCustomDBGridVx& G, TMessage& Message, bool Left) {
  TSTDBGridVxFilter* Filter = G.STFilter();
  if (G.ComponentState().Contains(csDesigning) || !Filter->Visible() || Filter->Location() != stflUnderTitleFilterVx)
    return false;
  const TPoint P(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
  const TGridCoord Cell = G.MouseCoord(P.X, P.Y);
  if (!TDBGridFilterRowVx::IsFilterCell(&G, Cell.Y) ||
      (G.FOptions.Contains(dgIndicator) && Cell.X < G.FIndicatorOffset))
    return false;
  Integer Index = G.RawToDataColumn(Cell.X);
  if (G.RowPanelActive()) {
    TColumnVx* Column = TDBGridRowPanelVx::ColumnAtClientPoint(&G, Cell.Y, P.X, P.Y, true);
    Index = Column ? G.VisibleColumns()->IndexOf(Column) : -1;
  }
  if (!G.CanFilterCol(Index)) return false;
  G.CheckClearSelection();
  G.StartEditFilter(Index);
  TInplaceFilterEditVx* Edit = G.FFilterEdit;
  if (Left && Edit && Edit->Visible() && Edit->HandleAllocated()) {
    // The editor's own control under the point takes the press.
    const TPoint Screen = G.ClientToScreen(P);
    HWND Target = WindowFromPoint(POINT{Screen.X, Screen.Y});
    if (!Target || (Target != Edit->Handle() && !IsChild(Edit->Handle(), Target))) Target = Edit->Handle();
    POINT Local{Screen.X, Screen.Y};
    vx::ScreenToClient(Target, &Local);
    SendMessage(Target, WM_LBUTTONDOWN, Message.WParam, MAKELPARAM(Local.X, Local.Y));
  }
  return true;
}

void TCustomDBGridVx::WMLButtonDown(TMessage& Message) {
  if (!TPressSteps::FilterRowMouseDown(*this, Message, true)) TCustomDBAxisGridVx::WMLButtonDown(Message);
}

void TCustomDBGridVx::WMRButtonDown(TMessage& Message) {
  if (!TPressSteps::FilterRowMouseDown(*this, Message, false)) TCustomDBAxisGridVx::WMRButtonDown(Message);
}

void TCustomDBGridVx::WndProc(TMessage& Message) {
  if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && DragMode() == dmAutomatic &&
      !ComponentState().Contains(csDesigning) && !Dragging()) {
    SetDragMode(dmManual);
    FPress.AutoDrag = true;
    {
      TScopeGuard Cleanup([&] {
        FPress.AutoDrag = false;
        SetDragMode(dmAutomatic);
      });
      TCustomDBAxisGridVx::WndProc(Message);
    }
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

void TCustomDBGridVx::TPressSteps::SelectionDragMove(TCustomDBGridVx& G, TShiftState Shift, Integer X, Integer Y) {
  const TRect Data = G.DataRect();
  if (Data.IsEmpty()) return;
  const bool Add = X != G.FPress.LastMovePos.X || Y != G.FPress.LastMovePos.Y;
  X = std::clamp(X, Data.Left, Data.Right - 1);
  Y = std::clamp(Y, Data.Top, Data.Bottom - 1);
  const TGridCoord Cell = G.MouseCoord(X, Y);
  const bool Left = Shift.Contains(ssLeft);
  const bool Rect = G.FPress.State == TDBGridVxState::dgsRectSelecting;
  if (Cell.Y >= G.TopDataOffset() && Cell.Y < G.RowCount() && Cell.Y != G.Row())
    G.DoSelection(Add && Left, Cell.Y - G.Row(), false, !Rect);
  if (G.FPress.DataTracking && Cell.X >= G.FIndicatorOffset && Cell.X != G.Col()) {
    G.MoveCol(G.RawToDataColumn(Cell.X), Cell.X > G.Col() ? 1 : -1, Left && G.CanSelectType(gstRectangle));
    if (Rect && G.DataLink()->Active())
      G.FSelection->Rect()->Select(G.RawToDataColumn(G.Col()), G.DataLink()->DataSet()->Bookmark(), Add);
  }
}

void TCustomDBGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // Live and frozen sizing and the group panel's drags follow the mouse themselves.
  if (SizingMouseMove(Shift, X, Y) ||
      (TDBGridGroupingPartVx::TakesMouseMove(this, Y) && EnsureGroupingPart().MouseMove(Shift, X, Y))) {
    FPress.LastMovePos = TPoint(X, Y);
    FPress.MoveShift = Shift;
    return;
  }
  // The move the press itself may bring (same point) starts no drag.
  if (FPress.SelectedCellPressed && (X != FPress.DownPos.X || Y != FPress.DownPos.Y)) {
    FPress.SelectedCellPressed = false;
    BeginDrag(true, -1);
  } else if (CanStartRowPanelTitleCellDrag(X, Y) || RowPanelTitleCellDragging()) {
    // The panel drags its title cells itself: the engine's column moving
    // must not run on the master cell.
    if (RowPanelTitleCellDragging())
      GoRowPanelTitleCellDrag(Shift, X, Y);
    else
      StartRowPanelTitleCellDrag(Shift, X, Y, FPressedDataCol);
    FPress.LastMovePos = TPoint(X, Y);
    FPress.MoveShift = Shift;
    return;
  } else if (FPress.Tracking && FPress.TitleCol >= 0) {
    TrackButton(X, Y);
    if (FPress.State != TDBGridVxState::dgsTitleDown && FPress.State != TDBGridVxState::dgsTitleFilterButtonDown &&
        FOptionsVx.Contains(dghColumnMove) && MovedBeyond(FPress.DownPos, X, Y)) {
      StopTracking();
      if (ControlStyle().Contains(csCaptureMouse)) SetMouseCapture(true);
      Canvas()->Pen()->SetColor(clSilver);
      TCustomDBAxisGridVx::MouseDown(mbLeft, FPress.DownShift, FPress.DownPos.X, FPress.DownPos.Y);
    }
  } else if (FPress.IndicatorPressed || FPress.DataTracking || FPress.State == TDBGridVxState::dgsRectSelecting) {
    TPressSteps::SelectionDragMove(*this, Shift, X, Y);
    FPress.DownPos = TPoint(X, Y);
    TimerScroll();
  } else if (FPress.State == TDBGridVxState::dgsRowMoving) {
    MoveDataRowAndScroll(Y, MouseCoord(X, Y).Y, VertAxis(), true, TPoint(X, Y));
  } else if (FPress.State == TDBGridVxState::dgsColSelecting) {
    const TRect Data = DataRect();
    TColumnVx* Column = RawColumn(MouseCoord(X, Data.Top).X);
    if (X > Data.Left && X < Data.Right - 1 && Column)
      FSelection->Columns()->SelectShift(Column);
    else
      TimerScroll();
  }
  FPress.LastMovePos = TPoint(X, Y);
  FPress.MoveShift = Shift;
  TCustomDBAxisGridVx::MouseMove(Shift, X, Y);
}

void TCustomDBGridVx::TPressSteps::TitleButtonUp(TCustomDBGridVx& G, TShiftState Shift, Integer X, Integer Y) {
  const Integer RawCol = G.FPress.TitleCol;
  bool Click = false;
  if (X >= 0 && Y >= 0 && X < G.ClientWidth() && Y < G.ClientHeight()) {
    const TGridCoord Cell = G.MouseCoord(X, Y);
    Click = Cell.Y == 0 && Cell.X == RawCol && PointInOwnTitlePart(G, G.RawColumn(RawCol), Cell, X, Y);
  }
  G.StopTracking();
  if (!Click) return;
  TColumnVx* Column = G.RawColumn(RawCol);
  if (!Column) return;
  G.DoTitleClick(G.RawToDataColumn(RawCol), Column);
  G.SortMarkingTitleClick(Column, Shift.Contains(ssCtrl));
}

void TCustomDBGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  FPress.DesignCapture = false;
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
      FPress.State == TDBGridVxState::dgsNormal && Cell.X >= FIndicatorOffset && Cell.Y >= TopDataOffset() &&
      Cell.Y < TopDataOffset() + DataRowCount()) {
    TGroupDataTreeNodeVx* Node = GroupVisibleNode(Cell.Y - TopDataOffset());
    if (Node && Node->NodeType() == dntDataGroupVx) {
      FPress.DataTracking = false;
      SetMouseCapture(false);
      return;
    }
  }

  if (FPress.State == TDBGridVxState::dgsRowMoving) EndRowMoving(X, Y, true);
  if (GroupMouseUp(Button, Shift, X, Y) || SizingMouseUp(Button, Shift, X, Y)) {
    FPress.State = TDBGridVxState::dgsNormal;
    SetMouseCapture(false);
    return;
  }

  if (FPress.SelectedCellPressed) {
    // Pressed inside the selection and released without dragging.
    FPress.SelectedCellPressed = false;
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
  const TDBGridVxState State = FPress.State;
  FPress.State = TDBGridVxState::dgsNormal;
  FShiftRange.Selecting = false;

  if (FPress.Tracking && FPress.TitleCol >= 0) {
    TPressSteps::TitleButtonUp(*this, Shift, X, Y);
  } else if (FPress.IndicatorPressed || FPress.DataTracking) {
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
      {
        TScopeGuard Cleanup([&] { FMouseDownInCellPlaceBox = nullptr; });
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
      }
      if (FPress.Cell.X >= 0 && FPress.Cell.Y >= 0) InvalidateCell(FPress.Cell.X, FPress.Cell.Y);
    } else if (Button == mbLeft && Column && Cell.Y >= 0 && Cell.Y < TopDataOffset() && !FPress.Tracking) {
      TitleClick(Column);
    } else if (Button == mbLeft && Column && Cell.Y >= TopDataOffset() && !FPress.TreeElementPressed) {
      if (RowPanelActive()) Column = TDBGridRowPanelVx::ColumnAtClientPoint(this, Cell.Y, X, Y, false);
      if (Column) CellClick(Column);
      // Only the link the mouse is over, in the cell it was tracked in.
      if (Column && TDBGridPointerVx::IsHotCell(this, Cell.X, Cell.Y, Column) && MouseCellIsLink())
        Column->CellDataLinkClicked();
    }
  }

  if (!RowPanelActive() && Cell == FPress.Cell && Cell.Y >= TopDataOffset() && !FPress.TreeElementPressed &&
      DataLink()->Active()) {
    TColumnVx* Column = RawColumn(Cell.X);
    if (IsStepValueColumn(Column)) {
      if (!FPress.DetailSignPressed && !Column->DblClickNextVal() && Button == mbLeft && !Shift.Contains(ssDouble) &&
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
