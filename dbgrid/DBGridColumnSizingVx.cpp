// The data grid's column sizing: frozen edges, live sizing, the width
// conversions between columns and cells, and the title drag window's place.

#include "dbgrid/DBGridColumnSizingVx.h"

#include <algorithm>
#include <cmath>

#include "dbgrid/DBGridVx.h"
#include "platform/win/Painting.h"

namespace vx {

namespace {
// How far a frozen column's edge reaches either way for a line of width LW.
Integer FrozenEdgeTolerance(Integer LW) { return LW <= 6 ? (7 - LW) / 2 : 0; }

// Compares by pointer with the first entry of the visible list. A missing or empty list gives
// false, so the width conversions then leave a width without the indent.
bool IsFirstVisibleColumn(TCustomDBGridVx* Grid, TColumnVx* Column) {
  TColumnsVxList* V = Grid->VisibleColumns();
  return V && V->Count() > 0 && V->Columns(0) == Column;
}
}  // namespace

TDBGridColumnSizingVx::TDBGridColumnSizingVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridColumnSizingHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridColumnSizingVx::~TDBGridColumnSizingVx() = default;

// ---------------------------------------------------------------------------
// Frozen columns

void TDBGridColumnSizingVx::CalcFrozenSizingState(Integer X, Integer Y, TDBGridVxState& State, Integer& Index,
                                                  Integer& SizingPos, Integer& SizingOfs) {
  TCustomDBGridVx* G = FGrid;
  // State and Index are set before the first return, but SizingPos and SizingOfs are written only
  // on a hit. Callers must not read those two unless State is dgsColSizing.
  State = TDBGridVxState::dgsNormal;
  Index = -1;
  if (!FHost->SizingOptions().Contains(goColSizingVx)) return;
  // Right to left, X is mirrored so that one left-to-right walk serves both directions. SizingPos
  // and SizingOfs then stay in mirrored coordinates, and the sizing steps mirror the mouse in the
  // same way.
  if (G->UseRightToLeftAlignment()) X = G->ClientWidth() - X;
  // Only in the title area.
  Integer TitleBottom = G->VertAxis()->GridClientStart();
  for (Integer R = 0; R < G->GetTopDataOffset() && R < G->RowCount(); ++R) TitleBottom += G->RowHeights(R);
  if (Y >= TitleBottom) return;

  TGridAxisDataVx* H = G->HorzAxis();
  const Integer LW = G->VertLineWidth();
  const Integer T = FrozenEdgeTolerance(LW);
  const Integer Boundary = H->GridClientStop();
  Integer Sum = H->GridClientStart();
  for (Integer I = 0; I < G->IndicatorOffset() && I < G->ColCount(); ++I) Sum += G->ColWidths(I);
  Integer Last = -1;
  bool Beyond = false;
  for (Integer I = G->IndicatorOffset(); I < G->FixedColCount(); ++I) {
    // Engine widths hold the line; the edge lies where the line starts.
    const Integer W = G->ColWidths(I) - LW;
    if (W > 0) {
      Sum += W;
      Last = I;
      // An edge exactly at the boundary can still be grabbed. The first one past it ends the walk,
      // with Last already naming the cut-off column for the test after the loop.
      if (Sum > Boundary) {
        Beyond = true;
        break;
      }
      // With a line of 1 the tolerance is 3, so an edge at 100 is grabbed from 97 to 104. With a
      // line of 10 the tolerance is 0 and the range is the line itself, 100 to 110.
      if (X >= Sum - T && X <= Sum + std::max(LW, 7) - T) {
        State = TDBGridVxState::dgsColSizing;
        SizingPos = Sum;
        // A press at 98 on an edge at 100 keeps 2. The later steps add it to the mouse position,
        // so the edge does not jump to the pointer.
        SizingOfs = Sum - X;
        Index = I;
        return;
      }
    }
    Sum += LW;
  }
  // A frozen column cut off by the client edge is sized at that edge.
  const Integer CW = G->ClientWidth();
  if (Beyond && Last >= 0 && Boundary == CW && X >= CW - T && X <= CW) {
    State = TDBGridVxState::dgsColSizing;
    SizingPos = CW;
    SizingOfs = CW - X;
    Index = Last;
  }
}

// A sizing under way counts wherever the point is, and any state besides that and normal rules a
// new one out. Only the normal state needs the hit test.
bool TDBGridColumnSizingVx::FrozenSizing(Integer X, Integer Y) {
  if (FGrid->DBGridVxState() == TDBGridVxState::dgsColSizing) return true;
  if (FGrid->DBGridVxState() != TDBGridVxState::dgsNormal) return false;
  TDBGridVxState S;
  Integer I = -1, P = 0, O = 0;
  CalcFrozenSizingState(X, Y, S, I, P, O);
  return S == TDBGridVxState::dgsColSizing;
}

bool TDBGridColumnSizingVx::CanTraceColSizing() const {
  return FGrid->OptionsVx().Contains(dghTraceColSizing) && !FGrid->RowPanelActive() &&
         !FGrid->ComponentState().Contains(csDesigning);
}

bool TDBGridColumnSizingVx::DesignTimeColMoving(Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  if (!G->RowPanelActive()) return false;
  const TGridCoord Cell = G->MouseCoord(X, Y);
  Integer AreaCol = 0, AreaRow = 0;
  // The cell must be checked against the full counts before its area type is asked for, since a
  // point need not lie over a cell.
  if (Cell.X < 0 || Cell.Y < 0 || Cell.X >= G->FullColCount() || Cell.Y >= G->FullRowCount()) return false;
  const TCellAreaTypeVx A = G->GetCellAreaType(Cell.X, Cell.Y, AreaCol, AreaRow);
  return A.HorzType == hctDataVx && A.VertType == vctTitleVx;
}

// ---------------------------------------------------------------------------
// The sizing steps

void TDBGridColumnSizingVx::TraceColSizing(Integer X) {
  TCustomDBGridVx* G = FGrid;
  const Integer Pos = (G->UseRightToLeftAlignment() ? G->ClientWidth() - X : X) + FHost->SizingOfs();
  // ResizeLine gets only the axis, so the position has to be stored before it is called. It is
  // stored even when the auto-fit limit below then keeps the width: with the client stop at 400,
  // six columns and index 2, positions from 396 on change nothing.
  FHost->SetSizingPos(Pos);
  // Under auto-fit the columns right of the sized one keep a pixel each.
  if (G->AutoFitColWidths() && !G->ComponentState().Contains(csDesigning) &&
      Pos >= G->HorzAxis()->GridClientStop() + G->SizingIndex() - G->ColCount())
    return;
  const Integer NewWidth = std::max(1, G->ResizeLine(G->HorzAxis()));
  // An unchanged width is not set again, which spares a layout and a designer notice on each mouse
  // move.
  if (NewWidth != G->ColWidths(G->SizingIndex())) {
    G->InteractiveSetColWidth(G->SizingIndex(), NewWidth);
    FHost->UpdateDesigner();
  }
}

bool TDBGridColumnSizingVx::SizingMouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  TCustomDBGridVx* G = FGrid;
  if (Button != mbLeft || Shift.Contains(ssDouble) || G->GridState() != gsNormalVx) return false;
  TGridStateVx S = gsNormalVx;
  Integer I = -1, P = 0, O = 0;
  // The qualified call runs the data grid's own test, not a descendant's override. If it finds
  // something to size, the press is left to the caller and the frozen edges are not tried.
  G->TCustomDBGridVx::CalcSizingState(X, Y, S, I, P, O);
  if (S != gsNormalVx) return false;
  TDBGridVxState DS;
  CalcFrozenSizingState(X, Y, DS, I, P, O);
  if (DS != TDBGridVxState::dgsColSizing) return false;
  FHost->SetDBGridVxState(DS);
  FHost->SetSizing(I, P, O);
  // Live sizing shows the new width in the column itself, so a line is needed only without it.
  if (!CanTraceColSizing()) G->UpdateSizingLines();
  return true;
}

bool TDBGridColumnSizingVx::SizingMouseMove(Integer X) {
  TCustomDBGridVx* G = FGrid;
  if (G->GridState() == gsColSizingVx && CanTraceColSizing()) {
    TraceColSizing(X);
    return true;
  }
  if (G->DBGridVxState() != TDBGridVxState::dgsColSizing) return false;
  if (CanTraceColSizing()) {
    TraceColSizing(X);
    return true;
  }
  // The line leaves its old place and shows at the new one.
  const bool RTL = G->UseRightToLeftAlignment();
  // The old position must be read before SetSizingPos replaces it, or the old line would not be
  // repainted.
  const Integer Old = G->SizingPos();
  const Integer Pos = (RTL ? G->ClientWidth() - X : X) + FHost->SizingOfs();
  FHost->SetSizingPos(Pos);
  if (G->HandleAllocated() && Old != Pos) {
    for (Integer At : {Old, Pos}) {
      const Integer PX = RTL ? G->ClientWidth() - At : At;
      // The right side of a rectangle is exclusive, so a line at 132 repaints pixels 131 and 132
      // over the full height.
      const TRect R(PX - 1, 0, PX + 1, G->ClientHeight());
      ::vx::InvalidateRect(G->Handle(), &R, FALSE);
    }
  }
  return true;
}

bool TDBGridColumnSizingVx::SizingMouseUp(Integer X) {
  TCustomDBGridVx* G = FGrid;
  if (G->DBGridVxState() != TDBGridVxState::dgsColSizing) return false;
  // The state returns to normal before the width is set, so whatever the width change calls no
  // longer sees a sizing under way.
  FHost->SetDBGridVxState(TDBGridVxState::dgsNormal);
  if (CanTraceColSizing()) {
    TraceColSizing(X);
  } else {
    // The new width runs from the column's left edge to the line.
    Integer Left = G->HorzAxis()->GridClientStart();
    for (Integer I = 0; I < G->SizingIndex(); ++I) Left += G->ColWidths(I);
    // The line stands where the grid line starts, and raw widths include that line, so its width
    // is added. With Left 100, the line at 150 and a grid line of 1, the width is 51. A result of
    // 1 or less leaves the column as it was.
    const Integer NewWidth = G->SizingPos() - Left + G->VertLineWidth();
    if (NewWidth > 1) {
      G->InteractiveSetColWidth(G->SizingIndex(), NewWidth);
      FHost->UpdateDesigner();
    }
  }
  G->Invalidate();
  return true;
}

// ---------------------------------------------------------------------------
// Column moving

void TDBGridColumnSizingVx::TitleDragWinBounds(TRect& DragRect, Integer& LinePos, Integer& LineHeight,
                                               TRect& SourceBounds) {
  TCustomDBGridVx* G = FGrid;
  const bool RTL = G->UseRightToLeftAlignment();
  TGridAxisDataVx* H = G->HorzAxis();
  const Integer From = G->MoveFromIndex(), ToIndex = G->MoveToIndex();
  SourceBounds = FHost->ColumnOwnTitlePart(FHost->RawColumn(From), G->CellRect(From, 0));
  // The move line: one pixel left of the target column, or at the last
  // column's far edge past the end.
  const Integer To = std::min(ToIndex, G->ColCount() - 1);
  // A target past the end uses the last column's cell, and a negative one uses column 0.
  const TRect T = G->CellRect(std::max(To, 0), 0);
  if (ToIndex > To || G->MovePosRightSite())
    LinePos = RTL ? T.Left : T.Right;
  else
    LinePos = RTL ? T.Right - 1 : T.Left - 1;
  if (!RTL) {
    if (H->ContraCelCount() > 0) LinePos = std::min(LinePos, H->ContraStart());
    LinePos = std::min(LinePos, H->RolInClientBoundary() + H->FixedBoundary() - 1);
    // This limit comes last and so wins over the two before it: the line never falls left of the
    // fixed part's last pixel.
    LinePos = std::max(LinePos, H->FixedBoundary() - 1);
  }
  LineHeight = G->ClientHeight();
  // The window: the source cell grown by 2 each way, following the mouse
  // at the press's distance from the cell, its bottom 5 above the cell.
  const Integer W = SourceBounds.Width() + 4, Ht = SourceBounds.Height() + 4;
  const Integer Left = FHost->MouseMovePos().X - FHost->MoveFromCellOriginDistance() - 2;
  const Integer Bottom = SourceBounds.Top - 5;
  // An 80 by 20 cell at top 0, with the mouse at 150 and pressed 30 from the cell's left, gives a
  // window from 118 to 202 and from -29 to -5.
  DragRect = TRect(Left, Bottom - Ht, Left + W, Bottom);
  // A window short of the line is stretched to 4 past it: 118 to 202 with the line at 300 becomes
  // 118 to 304.
  if (DragRect.Left < LinePos && DragRect.Right < LinePos + 4) {
    DragRect.Right = LinePos + 4;
  } else if (DragRect.Right > LinePos && DragRect.Left > LinePos - 4) {
    // The mirror case keeps the width: the window moves with its left edge.
    const Integer Shift = DragRect.Left - (LinePos - 4);
    DragRect.Left -= Shift;
    DragRect.Right -= Shift;
  }
}

// ---------------------------------------------------------------------------
// Widths

Integer TDBGridColumnSizingVx::CellColWidth(TCustomDBGridVx* Grid, Integer RawCol) {
  const Integer W = Grid->ColWidths(RawCol);
  return Grid->Options().Contains(dgColLines) ? SaturatedAdd(W, -Grid->GridLineWidth()) : W;
}

// Undoes CellColWidth: both look at dgColLines, so a width read by one and written by the other
// comes back the same unless it saturates.
void TDBGridColumnSizingVx::SetCellColWidth(TCustomDBGridVx* Grid, Integer RawCol, Integer W) {
  Grid->SetColWidths(RawCol, Grid->Options().Contains(dgColLines) ? SaturatedAdd(W, Grid->GridLineWidth()) : W);
}

Integer TDBGridColumnSizingVx::ColWidthToCellWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer W) {
  // A hidden column's cell takes the grid's empty width, whatever W is.
  if (!Column->Visible()) return Grid->EmptyColWidth();
  return IsFirstVisibleColumn(Grid, Column) ? SaturatedAdd(W, Grid->ExtraFirstColumnWidth()) : W;
}

Integer TDBGridColumnSizingVx::ColumnWidthToCellColWidth(TCustomDBGridVx* Grid, TColumnVx* Column, Integer W) {
  return IsFirstVisibleColumn(Grid, Column) ? SaturatedAdd(W, -Grid->ExtraFirstColumnWidth()) : W;
}

Integer TDBGridColumnSizingVx::WideMulDiv(Int64 Number, Int64 Numerator, Int64 Denominator) {
  // MulDiv also answers -1 for a zero denominator.
  if (Denominator == 0) return -1;
  const long double Q = std::round(static_cast<long double>(Number) * Numerator / Denominator);
  // The range is checked before the cast, because casting a floating value outside the integer
  // range is undefined.
  if (Q >= MaxInt) return MaxInt;
  if (Q <= -MaxInt - 1.0L) return -MaxInt - 1;
  return static_cast<Integer>(Q);
}

void TDBGridColumnSizingVx::RecalcAutoFitRightCols(TCustomDBGridVx* Grid, Integer Index) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  TColumnVx* C = Cols->Columns(Index);
  const Integer RawW = CellColWidth(Grid, Index + Grid->IndicatorOffset());
  const Integer N = ColumnWidthToCellColWidth(Grid, C, RawW);
  // The old width has to be read before SetWidth, since the difference O - N is what the columns
  // to the right share.
  const Integer O = C->Width();
  if (C->AutoFitColWidth())
    C->SetInitWidth(O != 0 ? MulDiv(RawW, C->InitWidth(), O) : RawW);
  else
    C->SetWidth(N);
  Int64 S = 0;
  for (Integer I = Index + 1; I < Cols->Count(); ++I)
    if (Cols->Columns(I)->Visible() && Cols->Columns(I)->AutoFitColWidth()) S += Cols->Columns(I)->Width();
  // Without a visible auto-fit column to the right, there is nothing to share and no valid
  // divisor.
  if (S <= 0) return;
  for (Integer I = Index + 1; I < Cols->Count(); ++I) {
    TColumnVx* R = Cols->Columns(I);
    // With S 300, an old width of 100 and a new one of 130, the right part shrinks to 270, so a
    // share of 50 becomes 45. The floor of 1 holds even when the sized column took more than the
    // whole right part.
    if (R->Visible() && R->AutoFitColWidth()) R->SetInitWidth(std::max(1, WideMulDiv(S + O - N, R->InitWidth(), S)));
  }
}

}  // namespace vx
