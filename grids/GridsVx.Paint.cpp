// Painting: the paint message, the areas in their order, the cell pipeline,
// the line decisions and the drawing routines offered to descendants.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Themes.h"
#include "platform/win/Gdi.h"
#include "platform/win/Painting.h"
#include "platform/win/Regions.h"

namespace vx {

// The count stops at zero, so an unmatched call does no harm. The grid is invalidated only if
// WMPaint turned a paint away meanwhile; a lock that blocked nothing costs no repaint.
void TCustomGridVx::UnlockPaint() {
  if (FLockPaint > 0) --FLockPaint;
  if (FLockPaint == 0 && FPaintSkipped) {
    FPaintSkipped = false;
    InvalidateGrid();
  }
}

// Result 1 reports the background as already erased, so Windows does not clear the window first
// and cause flicker. The paint code fills the areas itself.
void TCustomGridVx::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

// The buffer owns its bitmap between paints. WMPaint takes the bitmap out of its memory DC before
// returning, because GDI will not delete a bitmap that is still selected.
TCustomGridVx::TPaintBufferVx::~TPaintBufferVx() {
  if (Bitmap) DeleteObject(Bitmap);
}


void TCustomGridVx::WMPaint(TMessage& Message) {
  if (PaintLocked()) {
    // Validate, or the queue would hand the same paint back at once; the
    // last UnlockPaint invalidates the whole grid again.
    FPaintSkipped = true;
    // A non-zero WParam carries a DC supplied by the caller. Such a request leaves no update
    // region to validate, so only the queue's own paint message goes through BeginPaint and
    // EndPaint.
    if (Message.WParam == 0) {
      PAINTSTRUCT PS;
      BeginPaint(Handle(), &PS);
      EndPaint(Handle(), &PS);
    }
    return;
  }
  // This only ever raises the flag, so later paints stay buffered even when the condition no
  // longer holds. Debug drawing keeps it from being raised here.
  if ((NeedBufferedPaint() || DoubleBuffered()) && !GridVxDebugDraw()) FBufferedPaint = true;
  // With a DC in WParam the drawing goes straight to that DC, even if buffering is on. This also
  // keeps the message built further down from being buffered a second time.
  if (!FBufferedPaint || Message.WParam != 0) {
    PaintHandler(Message);
    return;
  }
  PAINTSTRUCT PS;
  HDC DC = BeginPaint(Handle(), &PS);
  if (!DC) return;
  // An empty client area still gets a bitmap of 1 by 1, so neither side is ever zero.
  const Integer W = std::max(1, ClientWidth()), H = std::max(1, ClientHeight());
  HDC MemDC = CreateCompatibleDC(DC);
  // The bitmap is kept from paint to paint and replaced only when the client size changes. It is
  // selected nowhere at this point, so the old one can be deleted directly.
  if (!FPaintBuffer.Bitmap || FPaintBuffer.Width != W || FPaintBuffer.Height != H) {
    if (FPaintBuffer.Bitmap) DeleteObject(FPaintBuffer.Bitmap);
    // The bitmap is made from the window's DC, not from MemDC: a new memory DC holds a monochrome
    // bitmap, and one compatible with it would lose all colour.
    FPaintBuffer.Bitmap = CreateCompatibleBitmap(DC, W, H);
    FPaintBuffer.Width = W;
    FPaintBuffer.Height = H;
  }
  HGDIOBJ Old = SelectObject(MemDC, FPaintBuffer.Bitmap);
  const auto Release = [&] {
    SelectObject(MemDC, Old);
    DeleteDC(MemDC);
    EndPaint(Handle(), &PS);
  };
  // The guard runs on return and also when PaintHandler throws. The old bitmap goes back in before
  // the memory DC is deleted, which leaves the buffer's bitmap free for the next paint.
  TScopeGuard OnExit([&] { Release(); });
  HRGN Rgn = CreateRectRgnIndirect(&PS.rcPaint);
  // This is sent before the clip region is set, so a handler that erases can reach the whole
  // bitmap. WMEraseBkgnd above draws nothing.
  Perform(WM_ERASEBKGND, HandleToInt(MemDC), static_cast<LPARAM>(HandleToInt(MemDC)));
  SelectClipRgn(MemDC, Rgn);
  // SelectClipRgn works with a copy of the region, so the handle can go at once.
  DeleteObject(Rgn);
  TMessage P = Message;
  // A copy of the message carries the memory DC in WParam, which makes PaintHandler treat it as a
  // supplied DC and draw into the buffer.
  P.WParam = HandleToInt(MemDC);
  PaintHandler(P);
  // The whole bitmap is copied, but the DC from BeginPaint clips to the update region, so stale
  // pixels outside it never reach the screen. The copy must come before the guard runs, while the
  // bitmap is still selected in MemDC.
  BitBlt(DC, 0, 0, W, H, MemDC, 0, 0, SRCCOPY);
}

// ---------------------------------------------------------------------------
// Colours

void TCustomGridVx::SetPaintColors() {
  // The grid's own colours go in first and a custom style then overwrites what it defines. Paint
  // calls this before it draws, since DrawEmptyAreaCell relies on FInternalColor.
  FInternalColor = CheckSysColor(Color());
  FInternalFontColor = CheckSysColor(Font()->Color());
  FInternalFixedColor = CheckSysColor(FFixedColor);
  FInternalFixedFontColor = CheckSysColor(Font()->Color());
  if (!TStyleManager::IsCustomStyleActive()) return;
  // A custom style colours the cells itself; what it leaves open keeps the
  // grid's own colour.
  TCustomStyleServices* S = StyleServices();
  const auto Take = [S](TThemedGrid Element, TElementColor Which, TColor& Field) {
    TColor C = clNone;
    // Both a failed query and an answer of clNone leave the field as it was.
    if (S->GetElementColor(S->GetElementDetails(Element), Which, C) && C != clNone) Field = C;
  };
  Take(tgCellNormal, ecFillColor, FInternalColor);
  Take(tgCellNormal, ecTextColor, FInternalFontColor);
  Take(tgFixedCellNormal, ecFillColor, FInternalFixedColor);
  Take(tgFixedCellNormal, ecTextColor, FInternalFixedFontColor);
}

// Paint and DrawEmptyArea pass their clip rectangles through here. Only the left and right
// positions change, and the horizontal axis does the conversion; top and bottom stay as they are.
TRect TCustomGridVx::MirrorRect(const TRect& R) const {
  // A mirrored canvas turns logical rectangles round by itself.
  if (!UseRightToLeftAlignment() || FCanvasRightToLeftReflected) return R;
  TRect M = R;
  FHorzAxis->SwapRightToLeftPoses(M.Left, M.Right);
  return M;
}

// ---------------------------------------------------------------------------
// Cells

void TCustomGridVx::DrawCells(Integer ACol, Integer ARow, Integer StopCol, Integer StopRow, Integer X, Integer Y,
                              Integer StopX, Integer StopY, TGridDrawState State) {
  // ACol and ARow are the first cell, StopCol and StopRow lie one past the last, and X and Y are
  // where the first cell begins. StopX and StopY only end the loops and do not cut a cell: with X
  // 50, StopX 120 and columns 40 wide, cells start at 50 and 90, and the second reaches 130.
  // Callers that need a sharp edge must set a clip region.
  HDC DC = Canvas()->Handle();
  const TGridRect Sel = Selection();
  const bool HasFocus = Focused();
  const bool RowSelect = FOptions.Contains(goRowSelectVx);
  Integer RowTop = Y;
  for (Integer R = ARow; R < StopRow && RowTop < StopY; ++R) {
    const Integer RH = FVertAxis->CelLens(R);
    Integer ColLeft = X;
    for (Integer C = ACol; C < StopCol && ColLeft < StopX; ++C) {
      const Integer CW = FHorzAxis->CelLens(C);
      // A column without width is passed over, yet the index still advances, so the cells after it
      // keep their right numbers.
      if (CW > 0) {
        const TRect CellR(ColLeft, RowTop, ColLeft + CW, RowTop + RH);
        // The test is against the DC's clip region, so cells outside the update region or the
        // caller's clip are never drawn.
        if (RectVisible(DC, &CellR)) {
          TGridDrawState S = State;
          const bool Current = C == FCurCell.X && R == FCurCell.Y;
          // The current cell counts as selected even when the grid lacks the focus; gdFocused is
          // added separately below.
          if (Current) S += TGridDrawState{gdCurrent, gdSelected};
          if (C == FHotTrackCell.X && R == FHotTrackCell.Y) S += gdHotTrack;
          if (Current && HasFocus) S += gdFocused;
          // This flag follows the row of the current cell, not the selection rectangle, so it
          // marks one row even when several are selected.
          if (RowSelect && R == FCurCell.Y) S += gdRowSelected;
          if (PointInGridRect(C, R, Sel)) S += gdSelected;
          DrawCellArea(C, R, CellR, S);
        }
      }
      ColLeft += CW;
    }
    RowTop += RH;
  }
}

// The lines come first because drawing them shrinks R, and DrawCell then gets only the inside. A
// cell of 0,0,64,20 with both lines on reaches DrawCell as 0,0,63,19. Each cell draws just its
// right and bottom line, so neighbours do not draw a shared line twice.
void TCustomGridVx::DrawCellArea(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  TRect R = ARect;
  DrawBordersForCellArea(ACol, ARow, R, AState, TGridCellBorderTypesVx{cbtBottomVx, cbtRightVx});
  DrawCell(ACol, ARow, R, AState);
}

void TCustomGridVx::CheckDrawCellBorder(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType, bool& IsDraw,
                                        TColor& LineColor, bool& IsExtent) {
  // Frozen cells lie within the fixed counts, so the fixed line options switch their lines on and
  // off. The colour below treats them as data cells instead. With 3 fixed columns of which 2 are
  // frozen, column 1 in a data row obeys goFixedVertLineVx but gets the bright colour.
  const bool Fixed = ACol < FixedColCount() || ARow < FixedRowCount();
  if (BorderType == cbtLeftVx || BorderType == cbtRightVx)
    IsDraw = FOptions.Contains(Fixed ? goFixedVertLineVx : goVertLineVx);
  else
    IsDraw = FOptions.Contains(Fixed ? goFixedHorzLineVx : goHorzLineVx);
  IsExtent = true;
  TGridLineColorsVx* LC = FGridLineColors.get();
  // The top of row RowCount() and the left of column ColCount() are the boundary lines before the
  // contra cells, which DrawContraLine asks for.
  if ((BorderType == cbtTopVx && ARow == RowCount()) || (BorderType == cbtLeftVx && ACol == ColCount())) {
    LineColor = LC->GetDarkColor();
  } else if (ACol >= FixedColCount() - FrozenColCount() && ARow >= FixedRowCount() - FrozenRowCount()) {
    // The last fixed column and row close off the scrolling cells, so their outer line is dark
    // even where they are frozen.
    const bool LastFixedCol = BorderType == cbtRightVx && ACol == FixedColCount() - 1;
    const bool LastFixedRow = BorderType == cbtBottomVx && ARow == FixedRowCount() - 1;
    LineColor = LastFixedCol || LastFixedRow ? LC->GetDarkColor() : LC->GetBrightColor();
  } else {
    LineColor = LC->GetDarkColor();
  }
}

// This answers only whether the line is drawn and drops the colour and extent.
// DrawCellDataBackground uses it to decide whether its band must cross the line.
bool TCustomGridVx::CheckCellLine(Integer ACol, Integer ARow, TGridCellBorderTypeVx BorderType) {
  bool Draw = false, Extend = false;
  TColor C = clNone;
  CheckDrawCellBorder(ACol, ARow, BorderType, Draw, C, Extend);
  return Draw;
}

bool TCustomGridVx::CheckPersistentContraLine(TGridCellBorderTypeVx BorderType) {
  // One of the two options is enough, since the line runs along fixed cells as well as data cells.
  // Every border type other than cbtTopVx is taken as vertical.
  if (BorderType == cbtTopVx) return FOptions.Contains(goFixedHorzLineVx) || FOptions.Contains(goHorzLineVx);
  return FOptions.Contains(goFixedVertLineVx) || FOptions.Contains(goVertLineVx);
}

void TCustomGridVx::DrawBordersForCellArea(Integer ACol, Integer ARow, TRect& ARect, TGridDrawState,
                                           TGridCellBorderTypesVx Borders) {
  // A border that was not asked for keeps its false flag, so it is neither drawn nor taken off the
  // rectangle.
  bool RDraw = false, RExt = false, BDraw = false, BExt = false;
  TColor RColor = clNone, BColor = clNone;
  if (Borders.Contains(cbtRightVx)) CheckDrawCellBorder(ACol, ARow, cbtRightVx, RDraw, RColor, RExt);
  if (Borders.Contains(cbtBottomVx)) CheckDrawCellBorder(ACol, ARow, cbtBottomVx, BDraw, BColor, BExt);
  // Both lines would end in the bottom right pixel. If the colours differ but are equally bright,
  // the vertical line keeps it.
  if (RDraw && BDraw && RExt && BExt && RColor != BColor) {
    // Only the darker line takes the corner pixel.
    if (GetColorLuminance(BColor) < GetColorLuminance(RColor))
      RExt = false;
    else
      BExt = false;
  }
  TCanvas* C = Canvas();
  // On a mirrored canvas a pen line lands one pixel left of the fills'
  // pixels; the shift puts it on the cell's own edge again.
  const Integer S = FCanvasRightToLeftReflected ? 1 : 0;
  if (RDraw) {
    C->Pen()->SetColor(StyleServices()->GetSystemColor(RColor));
    C->MoveTo(ARect.Right - 1 + S, ARect.Top);
    // LineTo leaves out its end point. In a cell 20 high the line covers rows 0 to 19 when it
    // takes the corner, otherwise 0 to 18.
    C->LineTo(ARect.Right - 1 + S, RExt ? ARect.Bottom : ARect.Bottom - 1);
  }
  if (BDraw) {
    C->Pen()->SetColor(StyleServices()->GetSystemColor(BColor));
    C->MoveTo(ARect.Left + S, ARect.Bottom - 1);
    C->LineTo((BExt ? ARect.Right : ARect.Right - 1) + S, ARect.Bottom - 1);
  }
  // The rectangle shrinks only after both lines are drawn, because each is placed by the original
  // right and bottom edges. The caller goes on with the reduced rectangle.
  if (RDraw) --ARect.Right;
  if (BDraw) --ARect.Bottom;
}

void TCustomGridVx::DrawCell(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas* C = Canvas();
  TCustomStyleServices* S = StyleServices();
  C->Font()->SetColor(S->GetSystemColor(clWindowText));
  // Frozen cells count as data here: the frozen counts are taken off the fixed ones before
  // comparing.
  const bool Data = ACol >= FixedColCount() - FrozenColCount() && ARow >= FixedRowCount() - FrozenRowCount();
  C->Brush()->SetColor(S->GetSystemColor(Data ? clWindow : clMoneyGreen));
  if (AState.Contains(gdSelected)) {
    TCustomForm* F = GetParentForm(this);
    // This asks which control is active on the form, not which has the keyboard focus, so the
    // highlight colour can outlast the form losing activation.
    const bool Active = F && F->ActiveControl() == this;
    C->Font()->SetColor(S->GetSystemColor(clHighlightText));
    C->Brush()->SetColor(S->GetSystemColor(Active ? clHighlight : clBtnShadow));
  }
  C->Brush()->SetStyle(bsSolid);
  // TextRect also fills the rectangle with the brush, so the background needs no fill of its own.
  C->TextRect(ARect, ARect.Left + 2, ARect.Top + 2, std::to_string(ACol) + ":" + std::to_string(ARow));
}

bool TCustomGridVx::IsDrawCellSelectionThemed(Integer, Integer, TGridDrawState AState) {
  // Without row selection, a cell that is merely selected gets false in both styles: the grid
  // style wants gdFocused, the list view style gdFocused or gdCurrent. Row selection lets
  // gdSelected or gdRowSelected suffice.
  if (!ThemesEnabled()) return false;
  const TGridSelectionDrawStyleVx St = FSelectionDrawParams->GetActualSelectionStyle();
  if (St == gsdsGridThemedVx && AState.Contains(gdFocused)) return true;
  if (St == gsdsListViewThemedVx && (AState.Contains(gdFocused) || AState.Contains(gdCurrent))) return true;
  return (St == gsdsGridThemedVx || St == gsdsListViewThemedVx) && FOptions.Contains(goRowSelectVx) &&
         (AState.Contains(gdSelected) || AState.Contains(gdRowSelected));
}

void TCustomGridVx::DrawCellDataBackground(Integer ACol, Integer ARow, const TRect& ARect, TGridDrawState AState) {
  const TGridSelectionDrawStyleVx St = FSelectionDrawParams->GetActualSelectionStyle();
  const bool Sel = AState.Contains(gdSelected) || AState.Contains(gdFocused);
  const bool Focus = Focused();
  TThemedElementDetails D;
  // The order matters: the focused list view case has to come before the unfocused one, whose
  // condition it would also meet. The grid style has no unfocused look, so it falls through to the
  // return and nothing is drawn.
  if (St == gsdsListViewThemedVx && Sel && Focus)
    D = StyleServices()->GetElementDetails(tlListItemSelected);
  else if (St == gsdsListViewThemedVx && (AState.Contains(gdSelected) || AState.Contains(gdCurrent)))
    D = StyleServices()->GetElementDetails(tlListItemSelectedNotFocus);
  else if (St == gsdsGridThemedVx && Sel && Focus)
    D = StyleServices()->GetElementDetails(tgCellSelected);
  else
    return;
  // R is where the element is laid out and Clip is what may show of it. Keeping them apart lets
  // the element run past the cell without touching its neighbours.
  TRect R = ARect;
  TRect Clip = ARect;
  if (FOptions.Contains(goRowSelectVx)) {
    // One continuous band along the row.
    if (ACol > FixedColCount()) R.Left -= 10;
    // Stretching by 10 pushes the element's side edges out of the clip, so the cells join up. With
    // 1 fixed column and 5 in all, column 1 keeps its left end, column 4 its right end, and
    // columns 2 and 3 show neither.
    if (ACol < ColCount() - 1) R.Right += 10;
    // The cell's rectangle has already lost the pixel of the right line, so the clip grows by one
    // to carry the band across it.
    if (CheckCellLine(ACol, ARow, cbtRightVx)) ++Clip.Right;
  }
  StyleServices()->DrawElement(Canvas()->Handle(), D, R, &Clip);
}

// The column and row are not used here. DrawEmptyArea passes -1 for the direction in which the
// strip belongs to no cell.
void TCustomGridVx::DrawEmptyAreaCell(Integer, Integer, const TRect& ARect) {
  Canvas()->Brush()->SetColor(FInternalColor);
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(ARect);
}

// Each side is drawn only if it has a rectangle to fill. Paint calls this before the cells.
void TCustomGridVx::DrawOutBoundaryData() {
  TRect R;
  if (FOutBoundaryData->GetOutBoundaryRect(R, cbtTopVx)) DrawTopOutBoundaryData(R);
  if (FOutBoundaryData->GetOutBoundaryRect(R, cbtLeftVx)) DrawLeftOutBoundaryData(R);
  if (FOutBoundaryData->GetOutBoundaryRect(R, cbtBottomVx)) DrawBottomOutBoundaryData(R);
  if (FOutBoundaryData->GetOutBoundaryRect(R, cbtRightVx)) DrawRightOutBoundaryData(R);
}

namespace {
// The brush keeps this colour and style afterwards, so later drawing has to set its own.
void FillWith(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetColor(Color);
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(R);
}
}  // namespace

void TCustomGridVx::DrawTopOutBoundaryData(const TRect& ARect) { FillWith(Canvas(), ARect, FFixedColor); }
void TCustomGridVx::DrawLeftOutBoundaryData(const TRect& ARect) { FillWith(Canvas(), ARect, FFixedColor); }
void TCustomGridVx::DrawBottomOutBoundaryData(const TRect& ARect) { FillWith(Canvas(), ARect, FFixedColor); }
void TCustomGridVx::DrawRightOutBoundaryData(const TRect& ARect) { FillWith(Canvas(), ARect, FFixedColor); }

// ---------------------------------------------------------------------------
// The whole grid

void TCustomGridVx::DrawContraLine(bool Vertical, Integer FirstCell, Integer StopCell, Integer Start, Integer Stop,
                                   Integer At) {
  // One segment per cell along the line, each as that cell decides.
  TGridAxisDataVx* A = Vertical ? FVertAxis.get() : FHorzAxis.get();
  // P follows the cell edges from Start, which may lie before the visible area when the first cell
  // is partly scrolled out; the caller's clip cuts that part off.
  Integer P = Start;
  for (Integer I = FirstCell; I < StopCell && P < Stop; ++I) {
    const Integer L = A->CelLens(I);
    bool Draw = false, Ext = false;
    TColor Col = clNone;
    if (Vertical)
      CheckDrawCellBorder(ColCount(), I, cbtLeftVx, Draw, Col, Ext);
    else
      CheckDrawCellBorder(I, RowCount(), cbtTopVx, Draw, Col, Ext);
    // A cell that refuses the line leaves a gap, but P still moves on. Lengths 20, 0 and 30 from
    // position 0 give segments 0 to 20 and 20 to 50.
    if (Draw && L > 0) {
      Canvas()->Pen()->SetColor(Col);
      const TPoint Pts[2] = {Vertical ? TPoint(At, P) : TPoint(P, At),
                             Vertical ? TPoint(At, P + L) : TPoint(P + L, At)};
      DrawPolyline(Canvas(), Pts, 1);
    }
    P += L;
  }
}

void TCustomGridVx::DrawEmptyArea() {
  TGridAxisDataVx& H = *FHorzAxis;
  TGridAxisDataVx& V = *FVertAxis;
  // HEnd and VEnd are where the scrolling cells stop. The space from there to the contra cells is
  // filled in two strips, one right of the columns and one below the rows; without a gap that
  // strip is skipped.
  const Integer HEnd = H.RolInClientBoundary(), VEnd = V.RolInClientBoundary();
  if (HEnd < H.ContraStart()) {
    Integer Y = V.GridClientStart();
    for (Integer R = 0; R < FixedRowCount(); ++R) {
      const Integer L = V.CelLens(R);
      DrawEmptyAreaCell(-1, R, TRect(HEnd, Y, H.ContraStart(), Y + L));
      Y += L;
    }
    Y = V.FixedBoundary() - V.RolStartVisCelOfst();
    for (Integer R = FixedRowCount() + V.RolStartVisCel(); R < RowCount() && Y < V.ContraStart(); ++R) {
      const Integer L = V.CelLens(R);
      // The first row may start above the fixed boundary, so the rectangle is trimmed by hand.
      // With the boundary at 20, an offset of 5 and a height of 20, the row runs from 15 to 35 and
      // is filled from 20 to 35.
      const TRect Cell(HEnd, std::max(Y, V.FixedBoundary()), H.ContraStart(), std::min(Y + L, V.ContraStart()));
      if (Cell.Bottom > Cell.Top) DrawEmptyAreaCell(-1, R, Cell);
      Y += L;
    }
    // The corner where both gaps meet belongs to no row or column. It is filled here, and the
    // strip below the rows does not cover it.
    if (VEnd < V.ContraStart()) DrawEmptyAreaCell(-1, -1, TRect(HEnd, VEnd, H.ContraStart(), V.ContraStart()));
    Y = V.ContraStart();
    for (Integer R = RowCount(); R < FullRowCount(); ++R) {
      Integer L = V.CelLens(R);
      // The boundary line takes one pixel before the first contra row, so that row's strip is one
      // longer and the following ones stay level with their cells.
      if (R == RowCount() && FOptions.Contains(goContraHorzBoundaryLineVx)) ++L;
      DrawEmptyAreaCell(-1, R, TRect(HEnd, Y, H.ContraStart(), Y + L));
      Y += L;
    }
  }
  if (VEnd < V.ContraStart()) {
    Integer X = H.GridClientStart();
    for (Integer C = 0; C < FixedColCount(); ++C) {
      const Integer L = H.CelLens(C);
      DrawEmptyAreaCell(C, -1, TRect(X, VEnd, X + L, V.ContraStart()));
      X += L;
    }
    // Columns are not trimmed one by one as the rows are; a clip region keeps a partly scrolled
    // column off the fixed ones. The fixed columns are filled before it and the contra columns
    // after it is restored, as both lie outside it.
    HRGN Saved = SelectClipRectangleVx(
        Canvas(), MirrorRect(TRect(H.FixedBoundary(), V.GridClientStart(), H.ContraStart(), V.GridClientStop())));
    X = H.FixedBoundary() - H.RolStartVisCelOfst();
    for (Integer C = FixedColCount() + H.RolStartVisCel(); C < ColCount() && X <= H.ContraStart(); ++C) {
      const Integer L = H.CelLens(C);
      DrawEmptyAreaCell(C, -1, TRect(X, VEnd, X + L, V.ContraStart()));
      X += L;
    }
    RestoreClipRectangleVx(Canvas(), Saved);
    X = H.ContraStart();
    for (Integer C = ColCount(); C < FullColCount(); ++C) {
      Integer L = H.CelLens(C);
      if (C == ColCount() && FOptions.Contains(goContraVertBoundaryLineVx)) ++L;
      DrawEmptyAreaCell(C, -1, TRect(X, VEnd, X + L, V.ContraStart()));
      X += L;
    }
  }
}

void TCustomGridVx::Paint() {
  if (PaintLocked()) return;
  TCanvas* C = Canvas();
  const bool RTL = UseRightToLeftAlignment();
  // From here the drawing works in left to right coordinates and the canvas turns them round. The
  // matching call at the end has to undo this.
  if (RTL) ChangeGridOrientation(C, true, ClientWidth(), ClientHeight());
  if (GridVxDebugDraw()) FillWith(C, TRect(0, 0, ClientWidth(), ClientHeight()), clMoneyGreen);
  ValidateRolSize();
  SetPaintColors();
  if (FBackgroundData->Showing()) FBackgroundData->PaintBackgroundData();
  DrawOutBoundaryData();
  TGridAxisDataVx& H = *FHorzAxis;
  TGridAxisDataVx& V = *FVertAxis;
  const Integer FC = FixedColCount(), FR = FixedRowCount();
  const Integer CC = ColCount(), RC = RowCount();
  // RolStartVisCel counts from the first scrolling cell, so the fixed count is added to get a grid
  // index: 2 fixed columns and a start of 5 give column 7.
  const Integer SC = FC + H.RolStartVisCel(), SR = FR + V.RolStartVisCel();
  // The first scrolling cell starts behind the fixed boundary by its hidden part: a boundary of
  // 100 and an offset of 12 give 88. The scrolled areas are therefore drawn through Clipped, or
  // they would paint over the fixed cells.
  const Integer SX = H.FixedBoundary() - H.RolStartVisCelOfst(), SY = V.FixedBoundary() - V.RolStartVisCelOfst();
  const TGridDrawState Fx{gdFixed};
  const auto Clipped = [&](const TRect& Clip, const auto& Body) {
    HRGN Saved = SelectClipRectangleVx(C, MirrorRect(Clip));
    // The guard restores the previous clip even if the body throws, so one area's clip cannot leak
    // into the next.
    TScopeGuard Restore([&] { RestoreClipRectangleVx(C, Saved); });
    Body();
  };
  // The order is fixed corner, fixed rows, fixed columns, then data. Frozen cells belong to the
  // fixed counts and so are drawn with gdFixed; the data area alone starts from an empty state.
  DrawCells(0, 0, CC, RC, H.GridClientStart(), V.GridClientStart(), H.FixedBoundary(), V.FixedBoundary(), Fx);
  Clipped(TRect(H.FixedBoundary(), 0, H.ContraStart(), V.ContraStart()),
          [&] { DrawCells(SC, 0, CC, RC, SX, V.GridClientStart(), H.ContraStart(), V.FixedBoundary(), Fx); });
  Clipped(TRect(0, V.FixedBoundary(), H.ContraStart(), V.ContraStart()),
          [&] { DrawCells(0, SR, CC, RC, H.GridClientStart(), SY, H.FixedBoundary(), V.ContraStart(), Fx); });
  Clipped(TRect(H.FixedBoundary(), V.FixedBoundary(), H.ContraStart(), V.ContraStart()),
          [&] { DrawCells(SC, SR, CC, RC, SX, SY, H.ContraStart(), V.ContraStart(), TGridDrawState()); });
  const bool VLine = FOptions.Contains(goContraVertBoundaryLineVx);
  const bool HLine = FOptions.Contains(goContraHorzBoundaryLineVx);
  // A boundary line takes the pixel at ContraStart and moves the contra cells on by one: with
  // ContraStart at 300 the line is at 300 and the cells begin at 301.
  const Integer X0 = H.ContraStart() + (VLine ? 1 : 0);
  const Integer Y0 = V.ContraStart() + (HLine ? 1 : 0);
  if (ContraColCount() > 0) {
    if (VLine) DrawContraLine(true, 0, FR, V.GridClientStart(), V.FixedBoundary(), H.ContraStart());
    DrawCells(CC, 0, FullColCount(), RC, X0, V.GridClientStart(), H.GridClientStop(), V.FixedBoundary(), Fx);
    Clipped(TRect(H.ContraStart(), V.FixedBoundary(), H.GridClientStop(), V.ContraStart()), [&] {
      // The line is drawn inside the clip because its first segment starts at SY, which can lie
      // above the fixed boundary.
      if (VLine) DrawContraLine(true, SR, RC, SY, V.ContraStart(), H.ContraStart());
      DrawCells(CC, SR, FullColCount(), RC, X0, SY, H.GridClientStop(), V.ContraStart(), Fx);
    });
  }
  if (ContraRowCount() > 0) {
    if (HLine) DrawContraLine(false, 0, FC, H.GridClientStart(), H.FixedBoundary(), V.ContraStart());
    DrawCells(0, RC, CC, FullRowCount(), H.GridClientStart(), Y0, H.FixedBoundary(), V.GridClientStop(), Fx);
    Clipped(TRect(H.FixedBoundary(), V.ContraStart(), H.ContraStart(), V.GridClientStop()), [&] {
      if (HLine) DrawContraLine(false, SC, CC, SX, H.ContraStart(), V.ContraStart());
      DrawCells(SC, RC, CC, FullRowCount(), SX, Y0, H.ContraStart(), V.GridClientStop(), Fx);
    });
  }
  if (ContraRowCount() > 0 && ContraColCount() > 0) {
    // These lines begin at Y0 and X0, past the crossing of the two boundary lines, which is drawn
    // separately below.
    if (VLine) DrawContraLine(true, RC, FullRowCount(), Y0, V.GridClientStop(), H.ContraStart());
    if (HLine) DrawContraLine(false, CC, FullColCount(), X0, H.GridClientStop(), V.ContraStart());
    if (VLine && HLine) {
      bool Draw = false, Ext = false;
      TColor Col = clNone;
      CheckDrawCellBorder(CC, RC, cbtTopVx, Draw, Col, Ext);
      if (Draw) {
        // The end point of a polyline is not drawn, so two points one apart colour exactly the one
        // pixel at the crossing.
        const TPoint Pts[2] = {TPoint(H.ContraStart(), V.ContraStart()), TPoint(H.ContraStart() + 1, V.ContraStart())};
        C->Pen()->SetColor(Col);
        DrawPolyline(C, Pts, 1);
      }
    }
    DrawCells(CC, RC, FullColCount(), FullRowCount(), X0, Y0, H.GridClientStop(), V.GridClientStop(), Fx);
  }
  DrawEmptyArea();
  // The sizing lines come last so that no cell or empty area covers them, but still before the
  // canvas is turned back.
  DrawSizingLines();
  if (RTL) ChangeGridOrientation(C, false, ClientWidth(), ClientHeight());
}

// ---------------------------------------------------------------------------
// Drawing routines

void TCustomGridVx::DrawPolyline(TCanvas* ACanvas, const TPoint* Points, Integer HighIndex) {
  // HighIndex is the index of the last point, not a count, so Points must hold HighIndex + 1
  // entries. The copy keeps the shift away from the caller's array.
  std::vector<TPoint> P(Points, Points + HighIndex + 1);
  // On a mirrored canvas this puts the line on the same pixels as unmirrored.
  if (UseRightToLeftAlignment())
    for (TPoint& Pt : P) ++Pt.X;
  ACanvas->Polyline(P);
}

void TCustomGridVx::DrawPolyPolyline(const TPointArrayVx& Points, const TDWORDArrayVx& Counts, Integer PointCount) {
  const Integer Size = static_cast<Integer>(Points.size());
  PointCount = std::clamp<Integer>(PointCount, 0, Size);
  TPointArrayVx P(Points);
  if (UseRightToLeftAlignment())
    for (Integer I = 0; I < PointCount; ++I) ++P[I].X;
  // Never more polylines than there are counts, nor more points than given.
  Integer Lines = 0, Used = 0;
  // A polyline needs two points, so PointCount / 2 limits their number. With 6 points and counts
  // 2, 2 and 4, the limit is 3, but the third would need 8 points, so two are drawn.
  const Integer MaxLines = std::min<Integer>(PointCount / 2, static_cast<Integer>(Counts.size()));
  while (Lines < MaxLines && Used + static_cast<Integer>(Counts[Lines]) <= Size) Used += Counts[Lines++];
  if (Lines > 0) PolyPolyLineVx(Canvas(), P, Counts, Lines);
}

void TCustomGridVx::DrawWideLine(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer AWidth) {
  TCanvas* C = Canvas();
  // The line is drawn as a filled rectangle in the pen's colour, and the brush stays changed
  // afterwards.
  C->Brush()->SetColor(C->Pen()->Color());
  C->Brush()->SetStyle(bsSolid);
  // Only straight lines are meant: if X1 and X2 differ, Y2 is ignored. The width grows down or to
  // the right, so 10,5 to 50,5 at width 3 fills 10,5,50,8. Equal points draw nothing.
  if (X1 != X2)
    C->FillRect(TRect(X1, Y1, X2, Y1 + AWidth));
  else if (Y1 != Y2)
    C->FillRect(TRect(X1, Y1, X2 + AWidth, Y2));
}

void TCustomGridVx::FillGradient(TCanvas* ACanvas, const TRect& ARect, TColor FromColor, TColor ToColor) {
  TRect R = ARect;
  // A gradient one pixel wide stands in for a line, so it gets the same shift to the right as the
  // points in DrawPolyline.
  if (UseRightToLeftAlignment() && R.Width() == 1) {
    ++R.Left;
    ++R.Right;
  }
  FillGradientVx(ACanvas, R, FromColor, ToColor);
}

void TCustomGridVx::DrawEdgeVx(TCanvas* ACanvas, const TRect& ARect, bool IsDown, bool IsSelected, bool LeftEdge,
                               bool RightEdge) {
  const UINT Edge = IsDown || IsSelected ? BDR_SUNKENINNER : BDR_RAISEDINNER;
  TRect R = ARect;
  // While reflection is cancelled the code itself must swap the sides: the leading edge, asked for
  // by LeftEdge, then lies on the right and the trailing one on the left.
  const bool Mirrored = CheckStartTmpCancelCanvasRTLReflecting(R);
  const UINT Near = Mirrored ? (BF_TOP | BF_RIGHT) : BF_TOPLEFT;
  const UINT Far = Mirrored ? (BF_LEFT | BF_BOTTOM) : BF_BOTTOMRIGHT;
  HDC DC = ACanvas->Handle();
  if (!FFlat) {
    if (LeftEdge && RightEdge) {
      DrawEdge(DC, &R, Edge, BF_RECT);
    } else {
      // The top and bottom are drawn even when a side is left out, so a row of joined cells keeps
      // an unbroken frame.
      DrawEdge(DC, &R, Edge, LeftEdge ? Near : BF_TOP);
      DrawEdge(DC, &R, Edge, RightEdge ? Far : BF_BOTTOM);
    }
  } else {
    // The flat look uses a plain line in the brush colour for the bottom and the right side, and
    // leaves the rest to DrawEdge.
    ACanvas->Pen()->SetColor(Canvas()->Brush()->Color());
    ACanvas->MoveTo(R.Left, R.Bottom - 1);
    ACanvas->LineTo(R.Right, R.Bottom - 1);
    if (RightEdge && !Mirrored) {
      ACanvas->MoveTo(R.Right - 1, R.Top);
      ACanvas->LineTo(R.Right - 1, R.Bottom);
    }
    if (Mirrored && RightEdge) DrawEdge(DC, &R, Edge, BF_LEFT);
    DrawEdge(DC, &R, Edge, LeftEdge && !Mirrored ? Near : BF_TOP);
    if (Mirrored && LeftEdge) {
      ACanvas->MoveTo(R.Right - 1, R.Top);
      ACanvas->LineTo(R.Right - 1, R.Bottom);
    }
  }
  // Reflection is resumed only if it was cancelled above, so the two calls stay paired.
  if (Mirrored) StopTmpCancelCanvasRTLReflecting();
}

void TCustomGridVx::WriteCellText(TCanvas* ACanvas, const TRect& ARect, bool AFillRect, Integer DX, Integer DY,
                                  const String& Text, TAlignment Alignment, TTextLayout Layout, bool MultiLine,
                                  bool EndEllipsis, Integer LeftMarg, Integer RightMarg, bool Flag) {
  TRect R = ARect;
  const bool RTL = UseRightToLeftAlignment() && FCanvasRightToLeftReflected;
  // Text is written with reflection off, so left and right alignment and the two margins are
  // swapped to keep it on the intended side. Centred text needs no change of alignment.
  if (RTL) {
    CheckStartTmpCancelCanvasRTLReflecting(R);
    if (Alignment == taLeftJustify)
      Alignment = taRightJustify;
    else if (Alignment == taRightJustify)
      Alignment = taLeftJustify;
    std::swap(LeftMarg, RightMarg);
  }
  (void)ACanvas;
  WriteTextVx(Canvas(), R, AFillRect, DX, DY, Text, Alignment, Layout, MultiLine, EndEllipsis, LeftMarg, RightMarg,
              UseRightToLeftAlignment(), Flag);
  // Reflection has to come back on before returning, because the cells drawn next count on the
  // mirrored canvas.
  if (RTL) StopTmpCancelCanvasRTLReflecting();
}

}  // namespace vx
