// Sizing rows and columns by their borders and moving them by their fixed
// cells: the border hit test, the sizing lines, the move target with its
// insertion line and the final resize or move.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/WindowManager.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

namespace {
// The borders of one axis a press at P grabs; W is the grab width.
bool CalcAxisState(TGridAxisDataVx* A, Integer P, Integer W, bool FixedAllowed, Integer& Index, Integer& Pos,
                   Integer& Ofs) {
  // The window is uneven: W 7 gives H 3, so a border at 100 is hit from 97 to 104; W 5 gives H 2
  // and reaches from 98 to 103.
  const Integer H = W / 2;
  const auto Hit = [&](Integer B, Integer I) {
    if (B - H <= P && P <= B + W - H) {
      Index = I;
      Pos = B;
      // The signed distance from the press to the border; adding it to a mouse position gives back
      // the border's position.
      Ofs = B - P;
      return true;
    }
    return false;
  };
  // Without FixedAllowed the walk starts behind the plain fixed cells, so of the fixed group only
  // the frozen cells, which are its last ones, can be grabbed.
  Integer B = FixedAllowed ? A->GridClientStart() : A->FixedBoundary() - A->FrozenLen();
  for (Integer I = FixedAllowed ? 0 : A->FixedCelCount() - A->FrozenCelCount(); I < A->FixedCelCount(); ++I) {
    B += A->CelLens(I);
    if (B > A->GridClientStop()) break;
    if (Hit(B, I)) return true;
  }
  // The first visible cell may be partly scrolled out. With the boundary at 50, an offset of 10
  // and a length of 80 its far border lies at 120.
  B = A->FixedBoundary() - A->RolStartVisCelOfst();
  bool Filled = false;
  // The first hit wins, so when a cell of no length shares its border with the cell before it, the
  // cell before it is sized.
  for (Integer I = A->StartVisCel(); I < A->CelCount(); ++I) {
    B += A->CelLens(I);
    if (B >= A->ContraStart()) {
      Filled = true;
      break;
    }
    if (Hit(B, I)) return true;
  }
  // The last visible cell reaches the contra area or runs under it, so its own border was not
  // tested above. The contra start stands in for it, grabbed only from the near side so that the
  // far side is left to the contra cells.
  if (Filled && A->ContraStart() - H <= P && P <= A->ContraStart()) {
    Index = A->FixedCelCount() + A->RolLastVisCel();
    Pos = A->ContraStart();
    Ofs = Pos - P;
    return true;
  }
  // Contra cells are grabbed by their leading border: the contra start belongs to the first one,
  // and the border after cell K to K + 1. The trailing border of the last one is not tested.
  if (A->ContraCelCount() > 0) {
    if (A->ContraStart() <= P && P <= A->ContraStart() + H) {
      Index = A->CelCount();
      Pos = A->ContraStart();
      Ofs = Pos - P;
      return true;
    }
    B = A->ContraStart();
    for (Integer K = A->CelCount(); K < A->FullCelCount() - 1; ++K) {
      B += A->CelLens(K);
      if (B > A->GridClientStop()) break;
      if (Hit(B, K + 1)) return true;
    }
  }
  return false;
}
}  // namespace

// SizingPos and SizingOfs are written only when a border is hit, so callers must look at State
// before using them. In a right-to-left grid a column's SizingPos counts from the right client
// edge.
void TCustomGridVx::CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index, Integer& SizingPos,
                                    Integer& SizingOfs) {
  State = gsNormalVx;
  Index = -1;
  TGridOptionsVx Opt = FOptions;
  if (ComponentState().Contains(csDesigning)) Opt += FDesignOptionsBoost;
  if (!Opt.Contains(goRowSizingVx) && !Opt.Contains(goColSizingVx)) return;
  TGridAxisDataVx* H = FHorzAxis.get();
  TGridAxisDataVx* V = FVertAxis.get();
  const bool RTL = UseRightToLeftAlignment();
  const Integer CW = ClientWidth();
  const Integer ColStart = FixedColsSizingAllowed() ? H->GridClientStart() : H->FixedBoundary() - H->FrozenLen();
  // Right to left, the test is mirrored: with a client width of 400 and ColStart 30, the column
  // area is X below 370.
  const bool BeyondColStart = RTL ? X < CW - ColStart : X > ColStart;
  if (BeyondColStart && Opt.Contains(goColSizingVx)) {
    // Column borders answer only within the fixed rows that are not frozen. A press elsewhere in
    // the column area still returns below and is not tried as row sizing.
    if (V->GridClientStart() <= Y && Y < V->FixedBoundary() - V->FrozenLen())
      if (CalcAxisState(H, RTL ? CW - X : X, 7, FixedColsSizingAllowed(), Index, SizingPos, SizingOfs))
        State = gsColSizingVx;
    return;
  }
  const Integer RowLimit = H->FixedBoundary() - H->FrozenLen();
  const bool InFixedCols = RTL ? X > CW + H->FrozenLen() - H->FixedBoundary() : X < RowLimit;
  if (Y > V->FixedBoundary() - V->FrozenLen() && Opt.Contains(goRowSizingVx) && InFixedCols)
    if (CalcAxisState(V, Y, 5, FixedRowsSizingAllowed(), Index, SizingPos, SizingOfs)) State = gsRowSizingVx;
}

TGridStateVx TCustomGridVx::CheckSizingState(Integer X, Integer Y) {
  // While a selection, resize or move is running the state stays as it is, wherever the mouse
  // goes.
  if (FGridState != gsNormalVx) return FGridState;
  TGridStateVx S;
  Integer I, P, O;
  CalcSizingState(X, Y, S, I, P, O);
  return S;
}

// Needs FGridState, FSizingIndex and FSizingPos set beforehand. It finds the edge of the sized
// cell opposite the dragged border: the start of a scrolling cell, the far end of a contra cell.
void TCustomGridVx::InitSizingLines() {
  FDrawenSizingPos2 = FSizingPos;
  TGridAxisDataVx* A = FGridState == gsColSizingVx ? FHorzAxis.get() : FVertAxis.get();
  Integer Edge = -1;
  if (FSizingIndex >= A->FixedCelCount() && FSizingIndex < A->CelCount()) {
    Edge = static_cast<Integer>(A->FixedBoundary() + A->RolLocCelPosArr(FSizingIndex - A->FixedCelCount()) -
                                A->RolStartVisPos());
  } else if (FSizingIndex >= A->CelCount()) {
    Edge = A->ContraStart();
    for (Integer C = A->CelCount(); C <= FSizingIndex; ++C) Edge += A->CelLens(C);
  }
  // Fixed cells, and cells whose start is scrolled under the fixed area, get -1, which means that
  // no second line is drawn.
  if (Edge < A->FixedBoundary()) Edge = -1;
  FDrawenSizingPos1 = Edge;
  InvalidateGrid();
}

void TCustomGridVx::UpdateSizingLines() {
  if (!HandleAllocated()) return;
  const bool Col = FGridState == gsColSizingVx || (FGridState == gsNormalVx && FHorzAxis.get());
  // One pixel wide at At - 1, the same pixel that DrawSizingLineStrokes paints; the two must
  // change together.
  const auto Strip = [&](Integer At) {
    const TRect R = Col ? TRect(At - 1, 0, At, ClientHeight()) : TRect(0, At - 1, ClientWidth(), At);
    ::vx::InvalidateRect(Handle(), &R, FALSE);
  };
  // Both strips are needed: the old one to wipe the line, the new one to show it. The old position
  // is replaced only after the repaint.
  Strip(FDrawenSizingPos2);
  Strip(FSizingPos);
  Update();
  FDrawenSizingPos2 = FSizingPos;
}

void TCustomGridVx::GetDrawSizingLineBound(Integer& Start, Integer& Stop) {
  if (FGridState == gsColSizingVx) {
    Start = FVertAxis->GridClientStart();
    Stop = FVertAxis->GridClientStop();
    return;
  }
  Start = FHorzAxis->GridClientStart();
  Stop = FHorzAxis->GridClientStop();
  if (UseRightToLeftAlignment()) {
    Start = FHorzAxis->GridClientStop();
    Stop = FHorzAxis->GridClientStop() - FHorzAxis->GridClientStart();
  }
}

void TCustomGridVx::DrawSizingLines() {
  if (FGridState != gsColSizingVx && FGridState != gsRowSizingVx) return;
  Canvas()->Pen()->SetColor(cl3DDkShadow);
  DrawSizingLineStrokes();
}

void TCustomGridVx::DrawSizingLineStrokes() {
  if (FGridState != gsColSizingVx && FGridState != gsRowSizingVx) return;
  TCanvas* C = Canvas();
  Integer Start, Stop;
  GetDrawSizingLineBound(Start, Stop);
  const auto Line = [&](Integer At) {
    if (FGridState == gsColSizingVx)
      C->Polyline({TPoint(At - 1, Start), TPoint(At - 1, Stop)});
    else
      C->Polyline({TPoint(Start, At - 1), TPoint(Stop, At - 1)});
  };
  Line(FSizingPos);
  // Drawn twice, a line in an XOR pen would vanish.
  if (FDrawenSizingPos1 >= 0 && FDrawenSizingPos1 != FSizingPos) Line(FDrawenSizingPos1);
}

// For columns FMoveToIndex is a gap, the column the marker stands before, not a target cell. If
// column 3 spans 100 to 180, a left-to-right press at 150 is past the middle and gives 4.
void TCustomGridVx::StartColMoving(Integer FromIndex, Integer X, Integer Y) {
  FMoveFromIndex = FromIndex;
  const TGridCoord Cell = MouseCoord(X, Y);
  const TRect R = CellRect(std::max(Cell.X, 0), 0, false, false);
  const double Mid = R.Left + (R.Right - R.Left) / 2.0;
  FMoveToIndex = Cell.X;
  if (Cell.X >= 0) {
    const bool After = UseRightToLeftAlignment() ? X <= Mid : X >= Mid;
    if (After) ++FMoveToIndex;
  }
  FMoveFromCellOriginDistance = X - R.Left;
  // These cases override the middle test. A hit before the first visible scrolling column is
  // raised to LeftCol, which keeps the target out of the fixed columns.
  if (Cell.X == -1 && X >= FHorzAxis->RolInClientBoundary())
    FMoveToIndex = ColCount() - 1;
  else if (Cell.X < LeftCol())
    FMoveToIndex = LeftCol();
  FMovePosRightSite = false;
  // Must come before DrawMove, which does nothing outside the two moving states.
  FGridState = gsColMovingVx;
  Update();
  DrawMove();
  SetGridTimer(true, 60);
}

void TCustomGridVx::StartRowDrag(Integer FromIndex, const TPoint&) {
  // For rows FMoveToIndex is the target row itself. Starting equal to the source, it puts the
  // marker at the top of the dragged row.
  FMoveFromIndex = FMoveToIndex = FromIndex;
  FGridState = gsRowMovingVx;
  Update();
  DrawMove();
  SetGridTimer(true, 60);
}

// Turns the gap into a final index: origin 2 with marker 5 ends at 4, origin 2 with marker 3 stays
// at 2, and origin 4 with marker 1 ends at 1.
bool TCustomGridVx::EndColumnDrag(Integer& Origin, Integer& Destination, const TPoint&) {
  // The marker before column Destination means one less once the source is out.
  if (Origin < Destination && !FMovePosRightSite) --Destination;
  return true;
}

void TCustomGridVx::MoveAndScroll(Integer Mouse, Integer CellHit, TGridAxisDataVx* Axis, Integer ScrollBar,
                                  const TPoint& MousePt) {
  const bool Horz = ScrollBar == SB_HORZ;
  // From here Mouse runs in axis direction, while MousePt keeps its client coordinates; that is
  // why the middle test for columns below has its own right-to-left case.
  if (Horz && UseRightToLeftAlignment()) Mouse = ClientWidth() - Mouse;
  // Taken from the previous target, as FMoveToIndex is overwritten only further down. Only the row
  // branch stores it.
  bool RightSite = FMoveFromIndex < FMoveToIndex;
  // A moved cell of no length with only empty cells up to the hit one: before
  // the hit cell's middle the marker stays before it.
  if (CellHit > FMoveFromIndex && CellHit < Axis->CelCount() && Axis->CelLens(FMoveFromIndex) < 1 &&
      Axis->CelLens(CellHit) >= 1) {
    // If cells 2 and 3 are empty and 2 is dragged onto 4, Skipped reaches 4 and the middle test
    // applies; if 3 has a length, Skipped stops there and RightSite stays.
    Integer Skipped = FMoveFromIndex + 1;
    while (Skipped < CellHit && Axis->CelLens(Skipped) < 1) ++Skipped;
    const TRect R = Horz ? CellRect(CellHit, 0, false, false) : CellRect(0, CellHit, false, false);
    const Integer Start = Horz ? (UseRightToLeftAlignment() ? ClientWidth() - R.Right : R.Left) : R.Top;
    const Integer Len = Horz ? R.Right - R.Left : R.Bottom - R.Top;
    if (Skipped == CellHit && Mouse < Start + Len / 2.0) RightSite = false;
  }
  if (Axis->RolStartVisCelOfst() == 0 && FMoveToIndex == Axis->FixedCelCount() && Mouse < Axis->FixedBoundary())
    return;
  // Before the scrolling area: scroll back one step unless the first cell is already the target
  // and fully in view, then aim at the first visible cell as it is after the scroll.
  if (Mouse < Axis->FixedBoundary()) {
    if (FMoveToIndex > Axis->FixedCelCount() || Axis->RolStartVisCelOfst() > 0) {
      ScrollBarMessage(ScrollBar, SB_LINEUP, 0, false);
      Update();
    }
    CellHit = Axis->FixedCelCount() + Axis->RolStartVisCel();
  } else if (Mouse < Axis->GridClientStop()) {
    // Behind the last cell the last one is meant; any other miss keeps the previous target.
    if (CellHit == -1 && Mouse >= Axis->RolInClientBoundary())
      CellHit = Axis->CelCount() - 1;
    else if (CellHit < 0)
      CellHit = FMoveToIndex;
  } else {
    if (!Axis->InEndOfRol()) {
      ScrollBarMessage(ScrollBar, SB_LINEDOWN, 0, false);
      Update();
    }
    CellHit = Axis->FixedCelCount() + Axis->RolLastFullVisCel();
  }
  // The inner max keeps the bounds in order, which std::clamp requires: with 2 fixed and no
  // scrolling cells CelCount() - 1 is 1, below the lower bound 2.
  CellHit = std::clamp(CellHit, Axis->FixedCelCount(), std::max(Axis->FixedCelCount(), Axis->CelCount() - 1));
  // The drag checks take references. The copy protects FMoveFromIndex from them, whereas a changed
  // CellHit is honoured below.
  Integer From = FMoveFromIndex;
  if (Horz) {
    if (CheckColumnDrag(From, CellHit, MousePt)) {
      const TRect R = CellRect(CellHit, 0, false, false);
      const double Mid = R.Left + (R.Right - R.Left) / 2.0;
      const bool After = UseRightToLeftAlignment() ? MousePt.X <= Mid : MousePt.X >= Mid;
      FMoveToIndex = After ? CellHit + 1 : CellHit;
      FMovePosRightSite = false;
    }
  } else if (CheckRowDrag(From, CellHit, MousePt)) {
    FMoveToIndex = CellHit;
    FMovePosRightSite = RightSite;
  }
  DrawMove();
}

void TCustomGridVx::DrawMove() {
  if (FGridState != gsRowMovingVx && FGridState != gsColMovingVx) return;
  TPoint P;
  Integer Len;
  bool Vert;
  if (FGridState == gsRowMovingVx) {
    const TRect R = CellRect(0, FMoveToIndex, false, true);
    // The marker lies where the row would land: below the target when moving down, above it when
    // moving up.
    P = TPoint(FHorzAxis->GridClientStart(), FMoveFromIndex < FMoveToIndex ? R.Bottom : R.Top);
    Len = FHorzAxis->GridClientLen();
    Vert = false;
  } else {
    const bool RTL = UseRightToLeftAlignment();
    // The gap after the last column has no cell of its own. With 5 columns in full and
    // FMoveToIndex 5, the rectangle is that of column 4 and the marker goes to its far side.
    const Integer To = std::min(FMoveToIndex, FullColCount() - 1);
    const TRect R = CellRect(To, 0, false, true);
    const bool AtRight = FMovePosRightSite || FMoveToIndex > To;
    const Integer X = AtRight ? (RTL ? R.Left : R.Right) : (RTL ? R.Right : R.Left - 1);
    P = TPoint(X, FVertAxis->GridClientStart());
    Len = FOptions.Contains(goExtendVertLinesVx) ? FVertAxis->RolInClientBoundary() - FVertAxis->GridClientStart()
                                                 : FVertAxis->GridClientLen();
    Vert = true;
  }
  P = ClientToScreen(P);
  TGridMoveLineVx* L = GetMoveLineVx();
  // Direction and length are handed over only when the line is first shown; later calls pass just
  // the new point.
  if (L->Visible())
    L->MoveToFor(P);
  else
    L->StartShow(P, Vert, Len, this);
}

void TCustomGridVx::HideMove() { GetMoveLineVx()->Hide(); }

Integer TCustomGridVx::EmptyColWidth() const {
  return FOptions.Contains(goFixedVertLineVx) || FOptions.Contains(goVertLineVx) ? -1 : 0;
}

Integer TCustomGridVx::EmptyRowHeight() const {
  return FOptions.Contains(goFixedHorzLineVx) || FOptions.Contains(goHorzLineVx) ? -1 : 0;
}

void TCustomGridVx::ColumnMoved(Integer FromIndex, Integer ToIndex) {
  if (FOptions.Contains(goRowSelectVx)) return;
  // Compared before the current cell changes. An anchor that marks a separate range corner keeps
  // its index.
  const bool AnchorWithCell = FAnchorCell == FCurCell;
  Integer C = FCurCell.X;
  // Moving 2 to 5 turns a current column 2 into 5 and 4 into 3, while 6 stays; moving 5 to 2 turns
  // 3 into 4.
  if (C == FromIndex)
    C = ToIndex;
  else if (FromIndex < C && C <= ToIndex)
    --C;
  else if (ToIndex <= C && C < FromIndex)
    ++C;
  FCurCell.X = C;
  if (AnchorWithCell) FAnchorCell = FCurCell;
}

}  // namespace vx
