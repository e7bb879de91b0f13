// Sizing columns and rows the data grid's way (rows only over the
// indicator, frozen columns in the title area, live column sizing), the
// dotted XOR sizing line, the title drag window that follows a moved
// column title, and the design-time hit tests.

#include <algorithm>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxDrawingInternal.h"
#include "dbgrid/DBGridVxToolCtrls.h"
#include "platform/win/Painting.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {
// How far a frozen column's edge reaches either way for a line of width LW.
Integer FrozenEdgeTolerance(Integer LW) { return LW <= 6 ? (7 - LW) / 2 : 0; }

// Live column sizing: dghTraceColSizing, no row panel, not designing.
bool CanTraceColSizing(TCustomDBGridVx* G) {
  return G->OptionsVx().Contains(dghTraceColSizing) && !G->RowPanelActive() &&
         !G->ComponentState().Contains(csDesigning);
}

// Sizing or about to size a frozen column at (X, Y) the grid's own way.
bool FrozenSizing(TCustomDBGridVx* G, Integer X, Integer Y) {
  if (G->DBGridVxState() == TDBGridVxState::dgsColSizing) return true;
  if (G->DBGridVxState() != TDBGridVxState::dgsNormal) return false;
  TDBGridVxState S;
  Integer I = -1, P = 0, O = 0;
  G->CalcFrozenSizingState(X, Y, S, I, P, O);
  return S == TDBGridVxState::dgsColSizing;
}

// The dotted XOR line at P (horizontal while rows are sized), over Width or
// Height pixels.
void DrawSizingLineEx(TCanvas* Canvas, bool Rows, Integer P, Integer Width, Integer Height) {
  TSizingLinePenVx Pen(Canvas);
  if (Rows)
    Canvas->Polyline({TPoint(0, P), TPoint(Width, P)});
  else
    Canvas->Polyline({TPoint(P, 0), TPoint(P, Height)});
}

}  // namespace

TRect TCustomDBGridVx::ColumnOwnTitlePart(TColumnVx* Column, TRect Cell) {
  // The same part the title drawing gives the leaf.
  if (!Column || !IsUseMultiTitle()) return Cell;
  const Integer I = Column->Index();
  if (I < 0 || I >= static_cast<Integer>(FLeafFieldArr.size()) || !FLeafFieldArr[I].FLeaf) return Cell;
  Cell.Top = std::max(Cell.Top, Cell.Bottom - FLeafFieldArr[I].FLeaf->Height() + 1);
  return Cell;
}

TColumnVx* TCustomDBGridVx::RawColumn(Integer RawCol) const {
  // Every column has a raw column, a hidden one of the empty width.
  const Integer I = RawToDataColumn(RawCol);
  TDBGridColumnsVx* Cols = Columns();
  return RawCol >= 0 && Cols && I >= 0 && I < Cols->Count() ? Cols->Columns(I) : nullptr;
}

// ---------------------------------------------------------------------------
// Hit tests

void TCustomDBGridVx::CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                                      Integer& SizingOfs) {
  if (RowPanelActive()) {
    // Over the panel titles the panel's own cell edges decide.
    const TGridOptionsVx Opt = EffectiveGridOptions();
    const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - X : X;
    if ((Opt.Contains(goRowSizingVx) || Opt.Contains(goColSizingVx)) &&
        PX > HorzAxis()->FixedBoundary() - HorzAxis()->FrozenLen() &&
        Y <= VertAxis()->FixedBoundary() - VertAxis()->FrozenLen()) {
      State = gsNormalVx;
      CalcSizingStateForRowPanel(X, Y, State, Index, SizingPos, SizingOfs);
      return;
    }
  }
  TCustomDBAxisGridVx::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
  if (State == gsColSizingVx && !RowPanelActive()) {
    // Frozen columns are sized the grid's own way, also where the engine
    // would give their edge at the client boundary to a scrolled column.
    TDBGridVxState S;
    Integer I = -1, P = 0, O = 0;
    CalcFrozenSizingState(X, Y, S, I, P, O);
    if (S == TDBGridVxState::dgsColSizing || (Index >= FIndicatorOffset && Index < FixedColCount())) {
      State = gsNormalVx;
      Index = -1;
    }
    return;
  }
  if (State != gsRowSizingVx) return;
  // Rows are sized over the indicator only.
  Integer IndicatorWidth = 0;
  for (Integer I = 0; I < FIndicatorOffset && I < ColCount(); ++I) IndicatorWidth += ColWidths(I);
  const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - X : X;
  if (RowPanelActive() || PX < HorzAxis()->GridClientStart() ||
      PX >= HorzAxis()->GridClientStart() + IndicatorWidth)
    State = gsNormalVx;
}

void TCustomDBGridVx::CalcFrozenSizingState(Integer X, Integer Y, TDBGridVxState& State, Integer& Index,
                                            Integer& SizingPos, Integer& SizingOfs) {
  State = TDBGridVxState::dgsNormal;
  Index = -1;
  TGridOptionsVx Opt = TCustomGridVx::Options();
  if (ComponentState().Contains(csDesigning)) Opt += FDesignOptionsBoost;
  if (!Opt.Contains(goColSizingVx)) return;
  if (UseRightToLeftAlignment()) X = ClientWidth() - X;
  // Only in the title area.
  Integer TitleBottom = VertAxis()->GridClientStart();
  for (Integer R = 0; R < GetTopDataOffset() && R < RowCount(); ++R) TitleBottom += RowHeights(R);
  if (Y >= TitleBottom) return;

  TGridAxisDataVx* H = HorzAxis();
  const Integer LW = VertLineWidth();
  const Integer T = FrozenEdgeTolerance(LW);
  const Integer Boundary = H->GridClientStop();
  Integer Sum = H->GridClientStart();
  for (Integer I = 0; I < FIndicatorOffset && I < ColCount(); ++I) Sum += ColWidths(I);
  Integer Last = -1;
  bool Beyond = false;
  for (Integer I = FIndicatorOffset; I < FixedColCount(); ++I) {
    // Engine widths hold the line; the edge lies where the line starts.
    const Integer W = ColWidths(I) - LW;
    if (W > 0) {
      Sum += W;
      Last = I;
      if (Sum > Boundary) {
        Beyond = true;
        break;
      }
      if (X >= Sum - T && X <= Sum + std::max(LW, 7) - T) {
        State = TDBGridVxState::dgsColSizing;
        SizingPos = Sum;
        SizingOfs = Sum - X;
        Index = I;
        return;
      }
    }
    Sum += LW;
  }
  // A frozen column cut off by the client edge is sized at that edge.
  if (Beyond && Last >= 0 && Boundary == ClientWidth() && X >= ClientWidth() - T && X <= ClientWidth()) {
    State = TDBGridVxState::dgsColSizing;
    SizingPos = ClientWidth();
    SizingOfs = ClientWidth() - X;
    Index = Last;
  }
}

bool TCustomDBGridVx::Sizing(Integer X, Integer Y) {
  return TCustomDBAxisGridVx::Sizing(X, Y) || FrozenSizing(this, X, Y);
}

bool TCustomDBGridVx::CheckForDesigntTimeColMoving(Integer X, Integer Y) {
  if (!RowPanelActive()) return false;
  const TGridCoord Cell = MouseCoord(X, Y);
  Integer AreaCol = 0, AreaRow = 0;
  if (Cell.X < 0 || Cell.Y < 0 || Cell.X >= FullColCount() || Cell.Y >= FullRowCount()) return false;
  const TCellAreaTypeVx A = GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
  return A.HorzType == hctDataVx && A.VertType == vctTitleVx;
}

// ---------------------------------------------------------------------------
// The sizing line

void TCustomDBGridVx::DrawSizingLines() {
  if (CanTraceColSizing(this) && (GridState() == gsColSizingVx || FPress.State == TDBGridVxState::dgsColSizing))
    return;
  if (FPress.State == TDBGridVxState::dgsColSizing) {
    // Painted over the finished picture: the XOR line shows on any colour.
    const Integer X = UseRightToLeftAlignment() ? ClientWidth() - FSizingPos : FSizingPos;
    DrawSizingLineEx(Canvas(), GridState() == gsRowSizingVx, X, HorzAxis()->GridClientStop(),
                     VertAxis()->GridClientStop());
    return;
  }
  // The engine's lines where the engine puts them, in the grid's own pen.
  TSizingLinePenVx Pen(Canvas());
  DrawSizingLineStrokes();
}

void TCustomDBGridVx::InitSizingLines() {
  if (!RowPanelActive()) TCustomDBAxisGridVx::InitSizingLines();
}

void TCustomDBGridVx::GetDrawSizingLineBound(Integer& Start, Integer& Stop) {
  TDBGridColumnsVx* Cols = Columns();
  if (RowPanelActive() && FPress.DownShift.Contains(ssShift) && Cols && FSizingIndex >= 0 &&
      FSizingIndex < Cols->Count()) {
    // Only the sized cell changes: the line stays inside it.
    const TColumnVxInRowPanelPlacement& P = Cols->Columns(FSizingIndex)->RowPlacement();
    const TRect C = RowPanelMasterCellRect(0);
    if (GridState() == gsRowSizingVx) {
      const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
      Start = C.Left - Off + P.Left;
      Stop = Start + P.Width;
    } else {
      Start = C.Top + P.Top;
      Stop = Start + P.Height;
    }
    return;
  }
  TCustomDBAxisGridVx::GetDrawSizingLineBound(Start, Stop);
}

// ---------------------------------------------------------------------------
// Live sizing and the grid's own frozen sizing

void TCustomDBGridVx::TraceColSizing(Integer X) {
  FSizingPos = (UseRightToLeftAlignment() ? ClientWidth() - X : X) + FSizingOfs;
  // Under auto-fit the columns right of the sized one keep a pixel each.
  if (FAutoFitColWidths && !ComponentState().Contains(csDesigning) &&
      FSizingPos >= HorzAxis()->GridClientStop() + FSizingIndex - ColCount())
    return;
  const Integer NewWidth = std::max(1, ResizeLine(HorzAxis()));
  if (NewWidth != ColWidths(FSizingIndex)) {
    InteractiveSetColWidth(FSizingIndex, NewWidth);
    UpdateDesigner();
  }
}

bool TCustomDBGridVx::SizingMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (Button != mbLeft || Shift.Contains(ssDouble) || GridState() != gsNormalVx) return false;
  TGridStateVx S = gsNormalVx;
  Integer I = -1, P = 0, O = 0;
  TCustomDBGridVx::CalcSizingState(X, Y, S, I, P, O);
  if (S != gsNormalVx) return false;
  TDBGridVxState DS;
  CalcFrozenSizingState(X, Y, DS, I, P, O);
  if (DS != TDBGridVxState::dgsColSizing) return false;
  FPress.State = DS;
  FSizingIndex = I;
  FSizingPos = P;
  FSizingOfs = O;
  if (!CanTraceColSizing(this)) UpdateSizingLines();
  return true;
}

bool TCustomDBGridVx::SizingMouseMove(TShiftState, Integer X, Integer) {
  if (GridState() == gsColSizingVx && CanTraceColSizing(this)) {
    TraceColSizing(X);
    return true;
  }
  if (FPress.State != TDBGridVxState::dgsColSizing) return false;
  if (CanTraceColSizing(this)) {
    TraceColSizing(X);
  } else {
    // The line leaves its old place and shows at the new one.
    const Integer Old = FSizingPos;
    FSizingPos = (UseRightToLeftAlignment() ? ClientWidth() - X : X) + FSizingOfs;
    if (HandleAllocated() && Old != FSizingPos) {
      for (Integer At : {Old, FSizingPos}) {
        const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - At : At;
        const TRect R(PX - 1, 0, PX + 1, ClientHeight());
        ::vx::InvalidateRect(Handle(), &R, FALSE);
      }
    }
  }
  return true;
}

bool TCustomDBGridVx::SizingMouseUp(TMouseButton, TShiftState, Integer X, Integer) {
  if (FPress.State != TDBGridVxState::dgsColSizing) return false;
  FPress.State = TDBGridVxState::dgsNormal;
  if (CanTraceColSizing(this)) {
    TraceColSizing(X);
  } else {
    // The new width runs from the column's left edge to the line.
    Integer Left = HorzAxis()->GridClientStart();
    for (Integer I = 0; I < FSizingIndex; ++I) Left += ColWidths(I);
    const Integer NewWidth = FSizingPos - Left + VertLineWidth();
    if (NewWidth > 1) {
      InteractiveSetColWidth(FSizingIndex, NewWidth);
      UpdateDesigner();
    }
  }
  Invalidate();
  return true;
}

// ---------------------------------------------------------------------------
// Column-move feedback

bool TCustomDBGridVx::CheckBeginColumnDrag(Integer& Origin, Integer&, const TPoint&) {
  TDBGridVxSelection* Sel = Selection();
  if (!Sel || !Sel->Columns() || Sel->Columns()->Count() == 0) return true;
  TColumnVx* Column = RawColumn(Origin);
  for (Integer I = 0; Column && I < Sel->Columns()->Count(); ++I)
    if (Sel->Columns()->Columns(I) == Column) return true;
  return false;
}

bool TCustomDBGridVx::EndColumnDrag(Integer& Origin, Integer& Destination, const TPoint& MousePt) {
  const bool Result = TCustomDBAxisGridVx::EndColumnDrag(Origin, Destination, MousePt);
  TDBGridVxDataGroupsVx* G = DataGrouping();
  const Integer M = GroupDataMovingIndex();
  SetGroupDataMovingIndex(-1);
  if (M < 0 || !G || M >= G->ActiveGroupLevelsCount()) return Result;
  // A level title dragged out of the group panel: the data is no longer
  // grouped by it and its column shows again where it was dropped.
  LockPaint();
  try {
    if (TRowDetailPanelVx* P = RowDetailPanel(); P && P->Visible()) P->SetVisible(false);
    TGridDataGroupLevelVx* L = G->ActiveGroupLevels(M);
    if (TColumnVx* C = L->Column()) C->SetVisible(true);
    G->GroupLevels()->Delete(L->Index());
  } catch (...) {
    UnlockPaint();
    Invalidate();
    throw;
  }
  UnlockPaint();
  Invalidate();
  return Result;
}

void TCustomDBGridVx::GetTitleDragWinBounds(TRect& DragRect, Integer& LinePos, Integer& LineHeight,
                                            TRect& SourceBounds) {
  const bool RTL = UseRightToLeftAlignment();
  TGridAxisDataVx* H = HorzAxis();
  SourceBounds = ColumnOwnTitlePart(RawColumn(FMoveFromIndex), CellRect(FMoveFromIndex, 0));
  // The move line: one pixel left of the target column, or at the last
  // column's far edge past the end.
  const Integer To = std::min(FMoveToIndex, ColCount() - 1);
  const TRect T = CellRect(std::max(To, 0), 0);
  if (FMoveToIndex > To || FMovePosRightSite)
    LinePos = RTL ? T.Left : T.Right;
  else
    LinePos = RTL ? T.Right - 1 : T.Left - 1;
  if (!RTL) {
    if (H->ContraCelCount() > 0) LinePos = std::min(LinePos, H->ContraStart());
    LinePos = std::min(LinePos, H->RolInClientBoundary() + H->FixedBoundary() - 1);
    LinePos = std::max(LinePos, H->FixedBoundary() - 1);
  }
  LineHeight = ClientHeight();
  // The window: the source cell grown by 2 each way, following the mouse
  // at the press's distance from the cell, its bottom 5 above the cell.
  const Integer W = SourceBounds.Width() + 4, Ht = SourceBounds.Height() + 4;
  const Integer Left = FMouseMovePos.X - FMoveFromCellOriginDistance - 2;
  const Integer Bottom = SourceBounds.Top - 5;
  DragRect = TRect(Left, Bottom - Ht, Left + W, Bottom);
  if (DragRect.Left < LinePos && DragRect.Right < LinePos + 4) {
    DragRect.Right = LinePos + 4;
  } else if (DragRect.Right > LinePos && DragRect.Left > LinePos - 4) {
    // The mirror case keeps the width: the window moves with its left edge.
    const Integer Shift = DragRect.Left - (LinePos - 4);
    DragRect.Left -= Shift;
    DragRect.Right -= Shift;
  }
}

void TCustomDBGridVx::DrawMove() {
  // A panel title cell drag shows its own box and line.
  if (RowPanelActive() && GridState() == gsColMovingVx) return;
  if (GridState() != gsColMovingVx) {
    TCustomDBAxisGridVx::DrawMove();
    return;
  }
  TRect DragRect, Source;
  Integer LinePos = 0, LineHeight = 0;
  GetTitleDragWinBounds(DragRect, LinePos, LineHeight, Source);
  const TPoint TL = ClientToScreen(TPoint(DragRect.Left, DragRect.Top));
  const Integer ScreenLine = ClientToScreen(TPoint(LinePos, 0)).X;
  TDBGridTitleDragWin* Win = GetTitleDragWin();
  const Integer MoveSize = std::max(0, Source.Top - DragRect.Bottom + 4);
  if (Win->Visible()) {
    Win->SetBounds(TL.X, TL.Y, DragRect.Width(), DragRect.Height(), ScreenLine, MoveSize);
    return;
  }
  TColumnVx* Column = RawColumn(FMoveFromIndex);
  const TPoint S = ClientToScreen(TPoint(Source.Left, Source.Top));
  const TRect ScreenSource(S.X, S.Y, S.X + Source.Width(), S.Y + Source.Height());
  Win->StartShowAnimated(Column ? static_cast<TObject*>(Column->Title()) : nullptr, ScreenSource, TL,
                         DragRect.Width(), DragRect.Height(), ScreenLine, MoveSize);
}

void TCustomDBGridVx::HideMove() {
  if (RowPanelActive()) {
    TDBGridRowPanelVx::HideDragFeedback(this);
    return;
  }
  TCustomDBAxisGridVx::HideMove();
  TDBGridTitleDragWin* Win = GetTitleDragWin();
  if (!Win->Visible()) return;
  // The title cell at the target, the moved column's width wide.
  const Integer To = std::min(FMoveToIndex, ColCount() - 1);
  const TRect Source = ColumnOwnTitlePart(RawColumn(FMoveFromIndex), CellRect(FMoveFromIndex, 0));
  const TRect T = CellRect(std::max(To, 0), 0);
  const Integer W = Source.Width();
  Integer Left = FMoveToIndex > To ? T.Right : T.Left;
  if (UseRightToLeftAlignment()) Left = FMoveToIndex > To ? T.Left - W : T.Right - W;
  if (FMoveFromIndex < FMoveToIndex) Left -= W;
  const TPoint P = ClientToScreen(TPoint(Left, T.Top));
  const Integer Top = ClientToScreen(TPoint(Left, Source.Top)).Y;
  Win->HideAnimated(TRect(P.X, Top, P.X + W, Top + Source.Height()));
}

// ---------------------------------------------------------------------------
// Design time

void TCustomDBGridVx::CMDesignHitTest(TMessage& Message) {
  TCustomDBAxisGridVx::CMDesignHitTest(Message);
  const TPoint P = LParamToPoint(Message.LParam);
  if (Message.Result != 0) {
    // The axis grid's answer stands only for columns the designer may touch.
    TDBGridColumnsVx* Cols = Columns();
    const bool DefaultFields = Cols && Cols->State() == csDefault;
    if (!DataLink() || (DefaultFields && !DataLink()->Active())) Message.Result = 0;
  }
  if (Message.Result == 0 && FrozenSizing(this, P.X, P.Y)) Message.Result = 1;
  if (Message.Result == 0 && Columns() && Columns()->State() == csCustomized && CheckForDesigntTimeColMoving(P.X, P.Y))
    Message.Result = 1;
  if (Message.Result == 0) {
    if (TDesignControlerVx* D = DBGridVxDesigntControler();
        D && D->IsDesignHitTest(this, P.X, P.Y, KeysToShiftState(Message.WParam)))
      Message.Result = 1;
  }
  if (Message.Result == 0 && OutBoundaryData()->TopIndent() > 0 && P.Y >= 0 && P.Y < OutBoundaryData()->TopIndent())
    Message.Result = 1;
}

TObject* TCustomDBGridVx::DesignHitTestObject(Integer X, Integer Y) {
  if (!Columns() || Columns()->State() != csCustomized || !FOptions.Contains(dgTitles)) return nullptr;
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.Y != 0) return nullptr;
  if (RowPanelActive()) {
    if (Cell.X < FIndicatorOffset) return nullptr;
    const TRect C = RowPanelMasterCellRect(0);
    const Integer Off = static_cast<Integer>(HorzAxis()->RolStartVisPos());
    return GetColumnInRowPanelAtPos(TPoint(X + Off - C.Left, Y - C.Top), true);
  }
  return RawColumn(Cell.X);
}

}  // namespace vx
