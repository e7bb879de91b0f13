// Cell rectangles, hit testing, range widths, sizing and canvas mirroring.
// Positions in the scrolling area are 64-bit; a client coordinate is formed
// only after the scroll position has been subtracted.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/win/Gdi.h"

namespace vx {

namespace {

// The near and far client edges of cell Index of an axis; Cut limits a
// scrolled cell to the scrolling area.
Integer NearEdge(TCustomGridVx* G, TGridAxisDataVx* A, Integer Index, bool Cut, bool Horz) {
  // Picks the column or the row sum, so one function serves both axes.
  const auto Range = [&](Integer S, Integer N) {
    return Horz ? G->CalcColRangeWidth(S, N) : G->CalcRowRangeHeight(S, N);
  };
  if (Index < A->FixedCelCount()) return A->GridClientStart() + Range(0, Index);
  if (Index < A->CelCount()) {
    // The subtraction is done in 64 bits. With FixedBoundary 51, a cell at 100 and a scroll
    // position of 130, P is -30: the edge is 51 when cut and 21 when not.
    const Int64 P = A->RolLocCelPosArr(Index - A->FixedCelCount()) - A->RolStartVisPos();
    if (Cut && P < 0) return A->FixedBoundary();
    // The limits keep the difference of two such edges within 32 bits: 2 * 0x3FFFFFFF is
    // 0x7FFFFFFE.
    return static_cast<Integer>(std::clamp<Int64>(A->FixedBoundary() + P, -0x3FFFFFFF, 0x3FFFFFFF));
  }
  return A->ContraStart() + Range(A->CelCount(), Index - A->CelCount());
}

Integer FarEdge(TCustomGridVx* G, TGridAxisDataVx* A, Integer Index, bool Cut, bool Horz) {
  const auto Range = [&](Integer S, Integer N) {
    return Horz ? G->CalcColRangeWidth(S, N) : G->CalcRowRangeHeight(S, N);
  };
  if (Index < A->FixedCelCount()) return std::min(A->GridClientStart() + Range(0, Index + 1), A->ContraStart());
  if (Index < A->CelCount()) {
    const Integer R = Index - A->FixedCelCount();
    const Int64 E = A->RolLocCelPosArr(R) + A->RolCelLens(R) - A->RolStartVisPos();
    // A cell scrolled wholly behind the fixed cells ends one pixel before its near edge, which
    // NearEdge puts at FixedBoundary, so GridRectToScreenRect sees Right < Left and reports no
    // rectangle.
    if (Cut && E < 0) return A->FixedBoundary() - 1;
    Int64 X = A->FixedBoundary() + E;
    if (Cut) X = std::min<Int64>(X, A->ContraStart());
    return static_cast<Integer>(std::clamp<Int64>(X, -0x3FFFFFFF, 0x3FFFFFFF));
  }
  return A->ContraStart() + Range(A->CelCount(), Index - A->CelCount() + 1);
}

}  // namespace

// Rect is zeroed first and filled only on the last line, so an inverted, out-of-range or wholly
// hidden range yields the empty rectangle.
void TCustomGridVx::GridRectToScreenRect(const TGridRect& G, TRect& Rect, bool Cut, bool Mirror) {
  Rect = TRect(0, 0, 0, 0);
  if (G.Right < G.Left || G.Bottom < G.Top) return;
  TGridAxisDataVx* H = FHorzAxis.get();
  TGridAxisDataVx* V = FVertAxis.get();
  if (G.Left < 0 || G.Top < 0 || G.Right >= H->FullCelCount() || G.Bottom >= V->FullCelCount()) return;
  TRect R;
  R.Left = NearEdge(this, H, G.Left, Cut, true);
  R.Top = NearEdge(this, V, G.Top, Cut, false);
  R.Right = FarEdge(this, H, G.Right, Cut, true);
  R.Bottom = FarEdge(this, V, G.Bottom, Cut, false);
  if (R.Right < R.Left || R.Bottom < R.Top) return;
  // A canvas already reflected by ChangeGridOrientation mirrors the drawing through its mapping
  // mode; swapping here as well would mirror it twice.
  if (Mirror && UseRightToLeftAlignment() && !FCanvasRightToLeftReflected) H->SwapRightToLeftPoses(R.Left, R.Right);
  Rect = R;
}

void TCustomGridVx::GridRectToScreenRectAbs(const TGridRect& AGridRect, TRect& Rect, bool) {
  GridRectToScreenRect(AGridRect, Rect, false, true);
}

TRect TCustomGridVx::BoxRect(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool, bool Mirror) {
  TRect R;
  GridRectToScreenRect(TGridRect{ALeft, ATop, ARight, ABottom}, R, true, Mirror);
  return R;
}

TRect TCustomGridVx::BoxRectAbs(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool Flag) {
  TRect R;
  GridRectToScreenRectAbs(TGridRect{ALeft, ATop, ARight, ABottom}, R, Flag);
  return R;
}

TRect TCustomGridVx::CellRect(Integer ACol, Integer ARow, bool Flag, bool Mirror) {
  return BoxRect(ACol, ARow, ACol, ARow, Flag, Mirror);
}

TRect TCustomGridVx::CellRectAbs(Integer ACol, Integer ARow, bool Flag) {
  return BoxRectAbs(ACol, ARow, ACol, ARow, Flag);
}

TRect TCustomGridVx::CellEditRect(Integer ACol, Integer ARow) {
  TRect R = CellRect(ACol, ARow, false, true);
  if (CheckCellLine(ACol, ARow, cbtRightVx) && R.Width() >= ColWidths(ACol)) {
    if (UseRightToLeftAlignment())
      R.Left += FGridLineWidth;
    else
      R.Right -= FGridLineWidth;
  }
  if (CheckCellLine(ACol, ARow, cbtBottomVx)) R.Bottom -= FGridLineWidth;
  return R;
}

namespace {

// The cell of one axis under client coordinate P (see CalcCoordFromPoint);
// ContraInclusive says whether P = ContraStart still counts as scrolling.
Integer CalcAxis(TGridAxisDataVx* A, Integer P, bool ContraInclusive) {
  // Misses have two answers: -1 before the grid or in a gap of the fixed or contra area,
  // FullCelCount past the last scrolling cell or the grid's end.
  if (P < A->GridClientStart()) return -1;
  if (P < A->FixedBoundary()) {
    Integer X = A->GridClientStart();
    for (Integer I = 0; I < A->FixedCelCount(); ++I) {
      X += A->FixedCelLens(I);
      if (X > P) return I;
    }
    return -1;
  }
  if (ContraInclusive ? P <= A->ContraStart() : P < A->ContraStart()) {
    // The first visible cell may begin behind the fixed cells, so the walk starts at its true
    // edge: boundary 51 and offset 30 give 21, and a cell of 50 then holds the points below 71.
    Int64 X = A->FixedBoundary() - A->RolStartVisCelOfst();
    for (Integer I = A->RolStartVisCel(); I < A->RolCelCount(); ++I) {
      X += A->RolCelLens(I);
      if (X > P) return A->FixedCelCount() + I;
    }
    return A->FullCelCount();
  }
  if (P < A->GridClientStop()) {
    Integer X = A->ContraStart();
    for (Integer I = 0; I < A->ContraCelCount(); ++I) {
      X += A->ContraCelLens(I);
      if (X > P) return A->CelCount() + I;
    }
    // Reached on the boundary line that UpdateBoundaries adds to the contra length after the
    // cells.
    return -1;
  }
  return A->FullCelCount();
}

}  // namespace

TGridCoord TCustomGridVx::CalcCoordFromPoint(Integer X, Integer Y) {
  ValidateRolSize();
  if (UseRightToLeftAlignment()) X = FHorzAxis->RightToLeftReflect(X);
  // Kept apart on purpose: derived grids rely on the column test taking the
  // contra start pixel as scrolling and the row test taking it as contra.
  return TGridCoord{CalcAxis(FHorzAxis.get(), X, true), CalcAxis(FVertAxis.get(), Y, false)};
}

TGridCoord TCustomGridVx::MouseCoord(Integer X, Integer Y) {
  // Each coordinate is judged by itself: a point below the rows in column 3 gives (3, -1), where
  // StrictEvaluateCoord would turn the pair into (-1, -1).
  TGridCoord C = CalcCoordFromPoint(X, Y);
  if (C.X < 0 || C.X >= FullColCount()) C.X = -1;
  if (C.Y < 0 || C.Y >= FullRowCount()) C.Y = -1;
  return C;
}

void TCustomGridVx::FixCoordToBound(Integer& ACol, Integer& ARow) {
  ACol = std::clamp(ACol, 0, FullColCount() - 1);
  ARow = std::clamp(ARow, 0, FullRowCount() - 1);
}

void TCustomGridVx::StrictEvaluateCoord(TGridCoord& Coord) {
  if (Coord.X < 0 || Coord.X >= FullColCount() || Coord.Y < 0 || Coord.Y >= FullRowCount()) Coord = {-1, -1};
}

namespace {
// The range may span all three areas. The scrolling part is a difference of two positions, so its
// cost does not grow with Count.
Int64 RangeLen(TGridAxisDataVx* A, Integer Start, Integer Count) {
  if (Count <= 0) return 0;
  const Integer Stop = Start + Count;
  Int64 L = 0;
  if (Start < A->FixedCelCount())
    for (Integer I = Start; I < std::min(Stop, A->FixedCelCount()); ++I) L += A->FixedCelLens(I);
  if (Start < A->CelCount() && Stop > A->FixedCelCount()) {
    const Integer a = std::max(Start, A->FixedCelCount()) - A->FixedCelCount();
    const Integer b = std::min(Stop, A->CelCount()) - A->FixedCelCount();
    const Int64 PB = b == A->RolCelCount() ? A->RolLen() : A->RolLocCelPosArr(b);
    L += PB - A->RolLocCelPosArr(a);
  }
  if (Stop > A->CelCount())
    for (Integer I = std::max(Start, A->CelCount()); I < Stop && I < A->FullCelCount(); ++I)
      L += A->ContraCelLens(I - A->CelCount());
  return L;
}
}  // namespace

Integer TCustomGridVx::CalcColRangeWidth(Integer StartCol, Integer Count) {
  return static_cast<Integer>(std::min<Int64>(RangeLen(FHorzAxis.get(), StartCol, Count), 0x7FFFFFFF));
}

Integer TCustomGridVx::CalcRowRangeHeight(Integer StartRow, Integer Count) {
  return static_cast<Integer>(std::min<Int64>(RangeLen(FVertAxis.get(), StartRow, Count), 0x7FFFFFFF));
}

// Gives the new length of the line being sized. It can be zero or negative, since nothing is
// clamped here.
Integer TCustomGridVx::ResizeLine(TGridAxisDataVx* A) {
  const Integer I = FSizingIndex;
  if (I < A->FixedCelCount()) return FSizingPos - (A->GridClientStart() + A->GetFixedCelPos(I));
  if (I < A->CelCount()) {
    // Cells before the first visible one are left out of the sum. Boundary 50, offset 10 and one
    // cell of 50 put the edge at 90, so position 130 gives 40.
    Integer Edge = A->FixedBoundary() - A->RolStartVisCelOfst();
    for (Integer C = A->StartVisCel(); C < I; ++C) Edge += A->CelLens(C);
    return FSizingPos - Edge;
  }
  // A contra cell keeps its far edge, so it grows as the position falls: far edge 400 and position
  // 340 give 60.
  Integer Far = A->ContraStart();
  for (Integer C = A->CelCount(); C <= I; ++C) Far += A->CelLens(C);
  return Far - FSizingPos;
}

void TCustomGridVx::ChangeGridOrientation(TCanvas* ACanvas, bool RightToLeft, Integer AWidth, Integer AHeight) {
  HDC DC = ACanvas->Handle();
  SetMapMode(DC, MM_ANISOTROPIC);
  if (RightToLeft) {
    // With origin W and extent -W a logical x lands on W - x: for a width of 200, 10 goes to 190.
    SetWindowOrgEx(DC, AWidth, 0, nullptr);
    SetWindowExtEx(DC, -AWidth, AHeight, nullptr);
  } else {
    SetWindowOrgEx(DC, 0, 0, nullptr);
    SetWindowExtEx(DC, AWidth, AHeight, nullptr);
  }
  SetViewportExtEx(DC, AWidth, AHeight, nullptr);
  FCanvasRightToLeftReflected = RightToLeft;
}

void TCustomGridVx::ChangeGridOrientation(TCanvas* ACanvas, bool RightToLeft) {
  TSize S{0, 0};
  // The size comes from the extents left in the DC by the sized form, so that form has to run
  // first; an untouched DC reports 1 by 1.
  GetViewportExtEx(ACanvas->Handle(), &S);
  ChangeGridOrientation(ACanvas, RightToLeft, S.cx, S.cy);
}

// Returns true when the reflection was switched off, with ARect turned into plain coordinates: for
// W = 200, 10..60 becomes 140..190. Call StopTmpCancelCanvasRTLReflecting only after true, for it
// switches the reflection on unconditionally.
bool TCustomGridVx::CheckStartTmpCancelCanvasRTLReflecting(TRect& ARect) {
  if (!FCanvasRightToLeftReflected) return false;
  const Integer W = FHorzAxis->WinClientBoundSto() - FHorzAxis->WinClientBoundSta();
  const Integer L = ARect.Left;
  ARect.Left = W - ARect.Right;
  ARect.Right = W - L;
  ChangeGridOrientation(Canvas(), false);
  return true;
}

void TCustomGridVx::StopTmpCancelCanvasRTLReflecting() { ChangeGridOrientation(Canvas(), true); }

}  // namespace vx
