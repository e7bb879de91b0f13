// Scrolling: scroll-bar codes by pixel or by cell, keeping a cell in view,
// what a scroll repaints, and the timer that auto-scrolls while the mouse
// drags outside the scrolling area.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {
// Turns scroll-bar codes, requested cells and mouse drags into new start positions on the
// horizontal and vertical axes. ScrollBarMessage picks the axis and mirrors codes for
// right-to-left layout, after which a smooth or a discrete helper works out the new position.
// RolPosChanged takes the old positions after a move and brings the screen, scroll bars, editor
// and hot-track state into line with the new ones. GridTimerEvent is a second source of movement,
// stepping a dragged row, column or selection on each tick. The sd flags are separate bits, so a
// drag past a corner can combine two directions.
constexpr UInt32 sdLeft = 1, sdRight = 2, sdUp = 4, sdDown = 8;

// Pixel scrolling: the position moves by a delta, clamped by the axis.
void ModifySmoothScrollBar(Integer Code, Integer Pos, TGridAxisDataVx* Axis, TGridScrollBarVx* Bar, Integer Step) {
  const Int64 Cur = Axis->RolStartVisPos();
  Int64 Delta = 0;
  switch (Code) {
    case SB_LINEUP: Delta = -Step; break;
    case SB_LINEDOWN: Delta = Step; break;
    case SB_PAGEUP: Delta = -Axis->RolClientLen(); break;
    case SB_PAGEDOWN: Delta = Axis->RolClientLen(); break;
    // Pos is absolute, so it is turned into a distance from the current position to share the code
    // below.
    case SB_THUMBPOSITION: Delta = Pos - Cur; break;
    // Thumb tracking moves the view only while the bar reports Tracking; otherwise the view waits
    // for the final thumb position.
    case SB_THUMBTRACK: Delta = Bar->Tracking() ? Pos - Cur : 0; break;
    case SB_TOP: Delta = -Cur; break;
    case SB_BOTTOM: Delta = Axis->RolStopVisPos() - Cur; break;
    default: break;
  }
  // Codes without a case leave Delta at zero and the view where it is. Paging down from 100 with a
  // view of 300 asks for 400, and the axis then limits that.
  if (Delta != 0) Axis->SetRolStartVisPos(Axis->CheckRolStartVisPos(Cur + Delta));
}

// Cell scrolling: a target cell is placed at the start of the view.
void ModifyDiscreteScrollBar(Integer Code, Integer Pos, TGridAxisDataVx* Axis, TGridScrollBarVx* Bar) {
  const Integer First = Axis->RolStartVisCel();
  Integer Target;
  Integer Cel = 0, Ofs = 0;
  switch (Code) {
    // A first cell that is partly scrolled off is brought fully into view before the view goes
    // further back. From cell 5 the target is 5 at offset 8, but 4 at offset 0.
    case SB_LINEUP: Target = Axis->RolStartVisCelOfst() > 0 ? First : First - 1; break;
    case SB_LINEDOWN: Target = First + 1; break;
    case SB_PAGEUP: {
      const Int64 P = Axis->RolStartVisPos() - Axis->RolClientLen();
      if (P <= 0) {
        Target = 0;
        break;
      }
      Axis->RolCellAtPos(P, Cel, Ofs);
      // Rounding up to a full cell keeps the page from moving more than one view. With cells of
      // 20, position 100 and a view of 50, P is 50 inside cell 2, so the target is cell 3 at 60.
      Target = Ofs > 0 ? Cel + 1 : Cel;
      break;
    }
    case SB_PAGEDOWN:
      // A last cell that is only partly visible becomes the first of the next page, so its hidden
      // part isn't skipped. If it was fully visible, the page starts with the cell after it.
      Target = Axis->RolLastFullVisCel() >= Axis->RolLastVisCel() ? Axis->RolLastVisCel() + 1 : Axis->RolLastVisCel();
      break;
    case SB_THUMBTRACK:
      if (!Bar->Tracking()) return;
      [[fallthrough]];
    case SB_THUMBPOSITION:
      // The end of the range need not be the start of a cell. The pixel position is set after the
      // cell move, so that the thumb's last position shows the very end of the data.
      if (Pos == Axis->RolLen() - Axis->RolClientLen()) {
        Target = Axis->RolCelCount() - 1;
        Axis->SafeSetRolStartVisCel(Target, sstByPixelVx);
        Axis->SetRolStartVisPos(Axis->CheckRolStartVisPos(Pos));
        return;
      }
      Axis->RolCellAtPos(std::max(0, Pos), Cel, Ofs);
      // The nearer cell edge wins. In a cell 21 long, offset 11 goes on to the next cell and
      // offset 10 stays.
      Target = Ofs > Axis->RolCelLens(Cel) / 2 ? Cel + 1 : Cel;
      break;
    case SB_TOP: Target = 0; break;
    case SB_BOTTOM: Target = Axis->RolCelCount(); break;
    default: return;
  }
  if (Axis->RolCelCount() == 0) return;
  // A line up from cell 0 gives -1, which is raised to 0 here. The target can also be one past the
  // last cell, and that end is left to SafeSetRolStartVisCel.
  Axis->SafeSetRolStartVisCel(std::max(0, Target), sstByPixelVx);
}
}  // namespace

void TCustomGridVx::ScrollBarMessage(Integer Bar, Integer ScrollCode, Integer Pos, bool Mirror) {
  // Anything other than SB_HORZ is treated as the vertical bar, which mirroring doesn't affect.
  if (Bar != SB_HORZ) {
    VertScrollBarMessage(ScrollCode, Pos);
    return;
  }
  if (Mirror && UseRightToLeftAlignment()) {
    switch (ScrollCode) {
      case SB_LINELEFT: ScrollCode = SB_LINERIGHT; break;
      case SB_LINERIGHT: ScrollCode = SB_LINELEFT; break;
      case SB_PAGELEFT: ScrollCode = SB_PAGERIGHT; break;
      case SB_PAGERIGHT: ScrollCode = SB_PAGELEFT; break;
      case SB_LEFT: ScrollCode = SB_RIGHT; break;
      case SB_RIGHT: ScrollCode = SB_LEFT; break;
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: {
        Integer P = 0, Mn = 0, Mx = 0, Pg = 0;
        GetDataForHorzScrollBar(P, Mn, Mx, Pg);
        // Measures the thumb from the other end of the track. With a maximum of 999 and a page of
        // 200, position 0 becomes 800 and 800 becomes 0.
        Pos = Mx - Pos - Pg + 1;
        break;
      }
      default: break;
    }
  }
  HorzScrollBarMessage(ScrollCode, Pos);
}

// Each axis has its own scroll mode, so one can move by pixels while the other moves by cells.
// Only the pixel helper uses the step.
void TCustomGridVx::HorzScrollBarMessage(Integer ScrollCode, Integer Pos) {
  if (IsSmoothHorzScroll())
    ModifySmoothScrollBar(ScrollCode, Pos, FHorzAxis.get(), FHorzScrollBar.get(), GetHorzScrollStep());
  else
    ModifyDiscreteScrollBar(ScrollCode, Pos, FHorzAxis.get(), FHorzScrollBar.get());
}

void TCustomGridVx::VertScrollBarMessage(Integer ScrollCode, Integer Pos) {
  if (IsSmoothVertScroll())
    ModifySmoothScrollBar(ScrollCode, Pos, FVertAxis.get(), FVertScrollBar.get(), GetVertScrollStep());
  else
    ModifyDiscreteScrollBar(ScrollCode, Pos, FVertAxis.get(), FVertScrollBar.get());
}

// Moves the view as little as needed to show the cell. Both positions are worked out in locals
// before either axis is changed.
void TCustomGridVx::ClampInView(const TGridCoord& Cell, bool CheckHorz, bool CheckVert) {
  if (!HandleAllocated()) return;
  const auto Clamp = [](TGridAxisDataVx* A, Integer Index, Int64& P) {
    // Fixed cells are always in view, and indexes past the normal cells have no rolling position,
    // so that axis is left alone.
    if (Index < A->FixedCelCount() || Index >= A->CelCount()) return;
    const Integer R = Index - A->FixedCelCount();
    const Int64 Start = A->RolLocCelPosArr(R);
    const Int64 Len = A->RolCelLens(R);
    const Int64 Visible = A->ContraStart() - A->FixedBoundary();
    if (Start < P) {
      P = Start;
    } else if (Start + Len > P + Visible) {
      // Lines the cell's end up with the view's end. With a view of 100 at 0, a cell at 90 that is
      // 30 long moves the view to 20.
      P = Start + Len - Visible;
      // A cell longer than the view can't fit, so its start is shown. At 90 with length 150 the
      // line above gives 140, which is pulled back to 90.
      if (Start < P) P = Start;
    }
  };
  Int64 X = FHorzAxis->RolStartVisPos(), Y = FVertAxis->RolStartVisPos();
  if (CheckHorz) Clamp(FHorzAxis.get(), Cell.X, X);
  if (CheckVert) Clamp(FVertAxis.get(), Cell.Y, Y);
  Integer Cel, Ofs;
  if (!IsSmoothHorzScroll() && FHorzAxis->RolCelCount() > 0) {
    FHorzAxis->RolCellAtPos(X, Cel, Ofs);
    X -= Ofs;
  }
  if (!IsSmoothVertScroll() && FVertAxis->RolCelCount() > 0) {
    FVertAxis->RolCellAtPos(Y, Cel, Ofs);
    // The top row must start at a cell edge. Rounding up keeps the target's lower edge in view,
    // where rounding down could push it out again. With rows of 20, a Y of 35 becomes 40.
    if (Ofs > 0 && Cel + 1 < FVertAxis->RolCelCount()) Y = FVertAxis->RolLocCelPosArr(Cel + 1);
  }
  SetRolStartVisPosX(std::clamp<Int64>(X, 0, FHorzAxis->RolLen()));
  SetRolStartVisPosY(std::clamp<Int64>(Y, 0, FVertAxis->RolLen()));
}

// A zero distance leaves its axis untouched; other moves are limited by CheckRolStartVisPos, so
// overshooting is allowed.
void TCustomGridVx::SafeScrollData(Int64 DX, Int64 DY) {
  if (DX != 0) SetRolStartVisPosX(FHorzAxis->CheckRolStartVisPos(FHorzAxis->RolStartVisPos() + DX));
  if (DY != 0) SetRolStartVisPosY(FVertAxis->CheckRolStartVisPos(FVertAxis->RolStartVisPos() + DY));
}

void TCustomGridVx::SafeScrollDataTo(Int64 X, Int64 Y) {
  SetRolStartVisPosX(FHorzAxis->CheckRolStartVisPos(X));
  SetRolStartVisPosY(FVertAxis->CheckRolStartVisPos(Y));
}

// Call it once the axes hold their new positions, as only the old ones are passed in. The scroll
// bars are updated even before a window exists.
void TCustomGridVx::RolPosChanged(Int64 OldX, Int64 OldY) {
  UpdateScrollBars();
  if (!HandleAllocated()) return;
  // The editor follows its cell.
  if (FEditorMode && FInplaceEdit && CanEditShow()) UpdateEdit();
  // The cell under a resting mouse changed.
  if (!PaintLocked() && !BoundariesUpdating() && !GetCapture()) {
    TPoint P;
    GetCursorPos(&P);
    P = ScreenToClient(P);
    UpdateHotTrackInfo(P.X, P.Y);
  }
  if (FullRedrawOnScroll()) {
    InvalidateGrid();
    return;
  }
  const Int64 NewX = FHorzAxis->RolStartVisPos(), NewY = FVertAxis->RolStartVisPos();
  const bool RTL = UseRightToLeftAlignment();
  const Integer CW = ClientWidth();
  // The picture moves against the position: going from 100 to 130 gives -30, which shifts the
  // pixels left.
  Integer DX = static_cast<Integer>(OldX - NewX);
  if (NewY == OldY) {
    // Only the band beside the fixed columns moves. It runs the full height, since fixed rows
    // scroll sideways with their columns.
    TRect R(FHorzAxis->FixedBoundary(), FVertAxis->GridClientStart(), FHorzAxis->RolInClientBoundary(),
            FVertAxis->GridClientStop());
    if (RTL) {
      // The axis measures from the right edge in this layout, so the band is mirrored within the
      // client width and the direction turns round.
      R.Left = CW - FHorzAxis->GridClientStop();
      R.Right = CW - FHorzAxis->FixedBoundary();
      DX = -DX;
    }
    // The pixels already drawn are moved, and SW_INVALIDATE marks just the uncovered strip for
    // painting. The clip rectangle keeps the fixed cells in place.
    if (DX != 0) ScrollWindowEx(Handle(), DX, 0, &R, &R, nullptr, nullptr, SW_INVALIDATE);
  } else if (DX != 0) {
    // With both axes moved, fixed rows, fixed columns and data would each need a different shift,
    // so everything is repainted.
    Invalidate();
  } else {
    TRect R(FHorzAxis->GridClientStart(), FVertAxis->FixedBoundary(), FHorzAxis->GridClientStop(),
            FVertAxis->ContraStart());
    if (RTL) {
      R.Left = CW - FHorzAxis->GridClientStop();
      R.Right = CW - FHorzAxis->GridClientStart();
    }
    ScrollWindowEx(Handle(), 0, static_cast<Integer>(OldY - NewY), &R, &R, nullptr, nullptr, SW_INVALIDATE);
  }
  TopLeftChanged();
}

// The timer is created on the first enable, and disabling before that needs no timer. An interval
// of 0 becomes 1, because a VCL timer with interval 0 doesn't fire.
void TCustomGridVx::SetGridTimer(bool Enable, Integer Interval) {
  FGridTimerEnabled = Enable;
  if (Enable) FGridTimerInterval = Interval == 0 ? 1 : Interval;
  if (!FGridTimer) {
    if (!Enable) return;
    FGridTimer = std::make_unique<TTimer>(nullptr);
    // A VCL timer starts enabled, so it is switched off until its handler and interval are in
    // place.
    FGridTimer->SetEnabled(false);
    FGridTimer->SetOnTimer([this](TObject* Sender) { GridTimerEvent(Sender); });
  }
  if (Enable) FGridTimer->SetInterval(static_cast<Cardinal>(FGridTimerInterval));
  FGridTimer->SetEnabled(Enable);
}

void TCustomGridVx::GridTimerEvent(TObject*) {
  if (!HandleAllocated()) return;
  TPoint P;
  // The cursor is read directly, since a mouse that rests outside the view sends no moves to act
  // on.
  GetCursorPos(&P);
  ::vx::ScreenToClient(Handle(), &P);
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (FGridState == gsRowMovingVx) {
    MoveAndScroll(P.Y, Cell.Y, FVertAxis.get(), SB_VERT, P);
    return;
  }
  if (FGridState == gsColMovingVx) {
    // Taken before the move so that the code below can tell whether this tick scrolled the view
    // forward.
    const Integer OldLeft = LeftCol();
    const Int64 OldPos = FHorzAxis->RolStartVisPos();
    MoveAndScroll(P.X, Cell.X, FHorzAxis.get(), SB_HORZ, P);
    // The farther the mouse is beyond an edge, the faster the view scrolls.
    Integer Interval = 60;
    if (FMoveToIndex >= FixedColCount()) {
      const TPoint Screen = ClientToScreen(P);
      const Integer BoundX = ClientToScreen(TPoint(FHorzAxis->FixedBoundary(), 0)).X;
      const Integer ContraX = ClientToScreen(TPoint(FHorzAxis->ContraStart(), 0)).X;
      const auto Formula = [](Integer E, Integer D) {
        // The interval shrinks as the distance D grows. With E at 200, a distance up to 10 gives
        // 360 ms, 50 gives 67 and 200 gives 61.
        return static_cast<Integer>(E / static_cast<double>(D > 10 ? D - 10 : 1) * 1.5) + 60;
      };
      if (P.X < FHorzAxis->FixedBoundary()) {
        const Integer E = std::min(BoundX, 200);
        Interval = Formula(E, std::min(BoundX - Screen.X, E));
      } else if (P.X > FHorzAxis->ContraStart()) {
        const Integer E = std::min(GetSystemMetrics(SM_CXSCREEN) - ContraX, 200);
        Interval = Formula(E, std::min(Screen.X - ContraX, E));
      } else {
        // With the mouse between the edges, a tick that scrolled forward is followed by a long
        // pause, so that the view doesn't run on too fast.
        Interval = (LeftCol() > OldLeft || FHorzAxis->RolStartVisPos() > OldPos) ? 360 : 60;
      }
    }
    // Sets the timer again with the new interval, so the pace is adjusted at each tick of a column
    // drag.
    SetGridTimer(true, std::clamp(Interval, 60, 360));
    return;
  }
  // In other states, a tick does nothing.
  if (FGridState != gsSelectingVx) return;
  UInt32 Dirs = 0;
  const Integer CW = ClientWidth();
  if (UseRightToLeftAlignment()) {
    // Sides are swapped in right-to-left layout: passing the left edge of the screen area means
    // going on to higher columns.
    if (P.X < CW - FHorzAxis->ContraStart()) Dirs |= sdRight;
    if (P.X > CW - FHorzAxis->FixedBoundary()) Dirs |= sdLeft;
  } else {
    if (P.X < FHorzAxis->FixedBoundary()) Dirs |= sdLeft;
    if (P.X > FHorzAxis->ContraStart()) Dirs |= sdRight;
  }
  if (P.Y < FVertAxis->FixedBoundary()) Dirs |= sdUp;
  if (P.Y > FVertAxis->ContraStart()) Dirs |= sdDown;
  if (Dirs != 0) TimedScroll(Dirs);
}

// Moves the anchor one cell per tick in each given direction, within the cells that aren't fixed.
// From (5, 5), right and down together give (6, 6).
void TCustomGridVx::TimedScroll(UInt32 Directions) {
  TGridCoord A = FAnchorCell;
  if ((Directions & sdLeft) && A.X > FixedColCount()) --A.X;
  if ((Directions & sdRight) && A.X < ColCount() - 1) ++A.X;
  if ((Directions & sdUp) && A.Y > FixedRowCount()) --A.Y;
  if ((Directions & sdDown) && A.Y < RowCount() - 1) ++A.Y;
  // At the limit the anchor stays equal to FAnchorCell, so no move or repaint is started.
  if (!(A == FAnchorCell)) MoveAnchorCell(A.X, A.Y, true);
}

bool TCustomGridVx::ChildControlCanMouseDown(TControl*) {
  // A press on a child control gives the grid the focus first, unless the grid already has it or
  // can't take it.
  if (CanFocus() && !Focused()) SetFocus();
  return true;
}

void TCustomGridVx::FastInvalidate() {
  if (!HandleAllocated()) return;
  ::vx::InvalidateRect(Handle(), nullptr, !ControlStyle().Contains(csOpaque));
  if (!ThemesEnabled()) return;
  // Children that show the grid through their background must repaint with it.
  for (Integer I = 0; I < ControlCount(); ++I)
    if (Controls(I)->ControlStyle().Contains(csParentBackground)) Controls(I)->Invalidate();
}

}  // namespace vx
