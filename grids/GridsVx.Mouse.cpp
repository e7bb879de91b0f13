// The grid's mouse: the state machine a left press starts, cell press and
// click events, double clicks refused per cell, the cursor over sizing
// lines, hot tracking, the wheel and touch panning.

#include <cstdlib>

#include "grids/GridsVx.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/WindowManager.h"

namespace vx {

namespace {
// Turns mouse messages into grid actions. A press reaches MouseDown, which tests for sizing lines,
// data cells and headers in turn and leaves the outcome in FGridState; MouseMove, MouseUp and
// CancelMode branch on that field, and EndState brings it back to gsNormalVx. Around this path the
// button message handlers remember the pressed cell in FMouseDownCell and raise a cell click when
// the button comes up on the same cell. Hot tracking, the sizing cursor, wheel scrolling and
// panning work beside it.
bool IsDataCell(const TCustomGridVx* G, const TGridCoord& C) {
  return C.X >= G->FixedColCount() - G->FrozenColCount() && C.X < G->ColCount() &&
         C.Y >= G->FixedRowCount() - G->FrozenRowCount() && C.Y < G->RowCount();
}
}  // namespace

void TCustomGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  HideEdit();
  if (!ComponentState().Contains(csDesigning) && CanFocus()) {
    SetFocus();
    // Setting the focus runs other code that can refuse it or move it elsewhere. If the grid did
    // not end up active the press is dropped, and the mouse capture taken for it is given back.
    if (!IsActiveControl()) {
      ReleaseCapture();
      return;
    }
  }
  if (Button == mbLeft && Shift.Contains(ssDouble)) {
    DblClick();
  } else if (Button == mbLeft) {
    TGridStateVx S = gsNormalVx;
    CalcSizingState(X, Y, S, FSizingIndex, FSizingPos, FSizingOfs);
    // A sizing line wins over the cell beneath it. The press ends here, so neither the cell
    // selection nor the base MouseDown runs for it.
    if (S != gsNormalVx) {
      FGridState = S;
      // Column sizing positions are kept mirrored in a right-to-left grid: with a client width of
      // 300, a line at 80 is stored as 220. MouseMove mirrors X the same way.
      if (S == gsColSizingVx && UseRightToLeftAlignment()) FSizingPos = ClientWidth() - FSizingPos;
      InitSizingLines();
      DrawSizingLine();
      return;
    }
    const TGridCoord Cell = MouseCoord(X, Y);
    // Frozen lines lie inside the fixed counts yet can be selected like data: with 3 fixed columns
    // of which 1 is frozen, data cells start at column 2.
    if (IsDataCell(this, Cell)) {
      if (!FOptions.Contains(goEditingVx)) {
        if (FOptions.Contains(goRangeSelectVx)) FGridState = gsSelectingVx;
        SetGridTimer(true, 60);
        if (Shift.Contains(ssShift))
          MoveAnchorCell(Cell.X, Cell.Y, true);
        else
          MoveColRow(Cell.X, Cell.Y, true, true);
      } else {
        // With editing on, a press on the cell that is already current opens the editor; a press
        // on another cell moves the current cell or the selection.
        if (Cell == FCurCell) {
          ShowEditor();
        } else if (!FOptions.Contains(goRangeSelectVx)) {
          MoveColRow(Cell.X, Cell.Y, true, true);
          UpdateEdit();
        } else {
          FGridState = gsSelectingVx;
          SetGridTimer(true, 60);
          if (Shift.Contains(ssShift))
            MoveAnchorCell(Cell.X, Cell.Y, true);
          else
            MoveColRow(Cell.X, Cell.Y, true, true);
          UpdateEdit();
        }
      }
      Click();
    } else if (FOptions.Contains(goRowMovingVx) && Cell.X >= 0 && Cell.X < FixedColCount() &&
               Cell.Y >= FixedRowCount() && Cell.Y < RowCount()) {
      Integer From = Cell.Y, To = Cell.Y;
      FMoveFromCellOriginDistance = X - CellRect(Cell.X, Cell.Y, false, false).Left;
      if (CheckBeginRowDrag(From, To, TPoint(X, Y))) StartRowDrag(From, TPoint(X, Y));
    } else if (FOptions.Contains(goColMovingVx) && Cell.Y >= 0 && Cell.Y < FixedRowCount() &&
               Cell.X >= FixedColCount() && Cell.X < ColCount()) {
      Integer From = Cell.X, To = Cell.X;
      if (CheckBeginColumnDrag(From, To, TPoint(X, Y))) StartColMoving(From, X, Y);
    }
  }
  try {
    TCustomControlVx::MouseDown(Button, Shift, X, Y);
  } catch (...) {
    // The base call can run a handler that throws. A row drag started by this press has its move
    // mark taken down before the exception goes on.
    if (FGridState == gsRowMovingVx) HideMove();
    throw;
  }
}

void TCustomGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FMouseMovePos = TPoint(X, Y);
  switch (FGridState) {
    case gsRowSizingVx:
    case gsColSizingVx:
      // The line is drawn once at the old position and once at the new one, so the first call has
      // to come before FSizingPos changes.
      DrawSizingLine();
      if (FGridState == gsRowSizingVx)
        FSizingPos = Y + FSizingOfs;
      else
        FSizingPos = (UseRightToLeftAlignment() ? ClientWidth() - X : X) + FSizingOfs;
      DrawSizingLine();
      break;
    case gsNormalVx: UpdateHotTrackInfo(X, Y); break;
    default: {
      TGridCoord Cell = MouseCoord(X, Y);
      if (ComponentState().Contains(csDesigning)) {
        if (FGridState == gsRowMovingVx)
          MoveAndScroll(Y, Cell.Y, FVertAxis.get(), SB_VERT, TPoint(X, Y));
        else if (FGridState == gsColMovingVx)
          MoveAndScroll(X, Cell.X, FHorzAxis.get(), SB_HORZ, TPoint(X, Y));
      } else if (FGridState == gsSelectingVx) {
        // Cells cut off at the right or bottom edge are left out as targets. If the pointer is in
        // range on one axis alone, the other keeps the anchor's value: with the anchor at column
        // 2, row 5, a pointer below the last full row over column 4 gives column 4, row 5.
        const Integer LastCol = std::min(GetLastFullVisibleCol(), ColCount() - 1);
        const Integer LastRow = std::min(GetLastFullVisibleRow(), RowCount() - 1);
        const bool ColOk = Cell.X >= FixedColCount() - FrozenColCount() && Cell.X <= LastCol;
        const bool RowOk = Cell.Y >= FixedRowCount() - FrozenRowCount() && Cell.Y <= LastRow;
        if (ColOk || RowOk) {
          if (!ColOk) Cell.X = FAnchorCell.X;
          if (!RowOk) Cell.Y = FAnchorCell.Y;
          if (!(Cell == FAnchorCell)) MoveAnchorCell(Cell.X, Cell.Y, true);
        }
      }
      break;
    }
  }
  TCustomControlVx::MouseMove(Shift, X, Y);
}

void TCustomGridVx::EndState() {
  if (FGridState != gsNormalVx) {
    FGridState = gsNormalVx;
    Invalidate();
  }
}

void TCustomGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Whatever raises, the grid goes back to the normal state.
  {
    // EndState runs when this block closes: the cases below still see the state of the press, and
    // the base MouseUp after the block already sees the normal one.
    TScopeGuard End([&] { EndState(); });
    switch (FGridState) {
      case gsSelectingVx:
        // Brings the selection up to the release point, which may differ from the last move
        // message. This works because the state is still gsSelectingVx.
        MouseMove(Shift, X, Y);
        SetGridTimer(false, 0);
        UpdateEdit();
        Click();
        break;
      case gsRowSizingVx:
      case gsColSizingVx: {
        DrawSizingLine();
        const bool Col = FGridState == gsColSizingVx;
        TGridAxisDataVx* A = Col ? FHorzAxis.get() : FVertAxis.get();
        const Integer NewLen = ResizeLine(A);
        // A length of 1 or less is taken as no resize and the old size stays, so dragging a line
        // back onto the start of its cell does not collapse it.
        if (NewLen > 1) {
          if (Col)
            InteractiveSetColWidth(FSizingIndex, NewLen);
          else
            InteractiveSetRowHeight(FSizingIndex, NewLen);
          UpdateDesigner();
        }
        break;
      }
      case gsRowMovingVx:
      case gsColMovingVx: {
        HideMove();
        SetGridTimer(false, 0);
        Integer From = FMoveFromIndex, To = FMoveToIndex;
        const bool Rows = FGridState == gsRowMovingVx;
        if ((Rows ? EndRowDrag(From, To, TPoint(X, Y)) : EndColumnDrag(From, To, TPoint(X, Y))) && From != To) {
          if (Rows)
            MoveRow(From, To);
          else
            MoveColumn(From, To);
          UpdateDesigner();
        }
        UpdateEdit();
        break;
      }
      default:
        // A press without range selection starts the timer too; nothing
        // follows it once the button is up.
        if (FGridTimerEnabled) SetGridTimer(false, 0);
        UpdateEdit();
        break;
    }
  }
  TCustomControlVx::MouseUp(Button, Shift, X, Y);
}

// Ends a running press without committing it: the sizing line or move mark and the timer are taken
// down, but nothing is resized or moved and no click is raised.
void TCustomGridVx::CancelMode() {
  TScopeGuard End([&] { EndState(); });
  switch (FGridState) {
    case gsSelectingVx: SetGridTimer(false, 0); break;
    case gsRowSizingVx:
    case gsColSizingVx: DrawSizingLine(); break;
    case gsRowMovingVx:
    case gsColMovingVx:
      HideMove();
      SetGridTimer(false, 0);
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Button messages

TPoint TCustomGridVx::MessagePos(const TMessage& Message) {
  // The 16-bit message coordinates cannot hold a point of a huge control.
  if (Width() > 32768 || Height() > 32768) {
    // In a signed 16-bit field a position of 40000 reads as -25536. For such sizes the cursor's
    // current position is used, which can be a little later than the message's.
    TPoint P;
    GetCursorPos(&P);
    return ScreenToClient(P);
  }
  return LParamToPoint(Message.LParam);
}

void TCustomGridVx::CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                  const TRect& ACellRect, const TPoint& GridMousePos, const TPoint& CellMousePos) {
  bool Processed = false;
  if (FOnCellMouseDown) FOnCellMouseDown(this, Cell, Button, Shift, CellMousePos.X, CellMousePos.Y, Processed);
  if (!Processed) DefaultCellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}

void TCustomGridVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                   const TRect& ACellRect, const TPoint& GridMousePos, const TPoint& CellMousePos) {
  bool Processed = false;
  if (FOnCellMouseClick) FOnCellMouseClick(this, Cell, Button, Shift, CellMousePos.X, CellMousePos.Y, Processed);
  if (!Processed) DefaultCellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
}

bool TCustomGridVx::CheckCellMouseClick(const TMessage& Message) {
  const TPoint P = LParamToPoint(Message.LParam);
  return (FGridState == gsNormalVx || FGridState == gsSelectingVx) && P.X >= 0 && P.Y >= 0;
}

void TCustomGridVx::ButtonDown(TMessage& Message, TMouseButton Button) {
  if (FInplaceEdit) FInplaceEdit->FClickTime = GetMessageTime();
  const TPoint P = MessagePos(Message);
  FMouseDownCell = MouseCoord(P.X, P.Y);
  // A press outside the cells is remembered as no cell, so that the release in ButtonUp does not
  // match it and raise a click.
  if (FMouseDownCell.X < 0 && FMouseDownCell.Y < 0) {
    FMouseDownCell = MouseCoord(-1, -1);
    return;
  }
  const TRect R = CellRect(FMouseDownCell.X, FMouseDownCell.Y, false, false);
  CellMouseDown(FMouseDownCell, Button, KeysToShiftState(Message.WParam), R, P, TPoint(P.X - R.Left, P.Y - R.Top));
}

void TCustomGridVx::ButtonUp(TMessage& Message, TMouseButton Button, bool Double) {
  // Taken before the base handler runs. That handler leads to MouseUp, which resets FGridState,
  // and afterwards the end of a resize would look like an ordinary click.
  const bool Check = CheckCellMouseClick(Message);
  const TPoint P = MessagePos(Message);
  TShiftState Shift = KeysToShiftState(Message.WParam);
  if (Double) {
    Shift.Include(ssDouble);
    switch (Button) {
      case mbRight: TCustomControlVx::WMRButtonDblClk(Message); break;
      case mbMiddle: TCustomControlVx::WMMButtonDblClk(Message); break;
      default: TCustomControlVx::WMLButtonDblClk(Message); break;
    }
  } else {
    switch (Button) {
      case mbRight: TCustomControlVx::WMRButtonUp(Message); break;
      case mbMiddle: TCustomControlVx::WMMButtonUp(Message); break;
      default: TCustomControlVx::WMLButtonUp(Message); break;
    }
  }
  // Looked up after the base handler, whose events may scroll or resize the grid; the click counts
  // only if the pressed cell is still under the pointer.
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Check && FMouseDownCell.X >= 0 && FMouseDownCell.Y >= 0 && Cell == FMouseDownCell) {
    const TRect R = CellRect(Cell.X, Cell.Y, false, false);
    CellMouseClick(Cell, Button, Shift, R, P, TPoint(P.X - R.Left, P.Y - R.Top));
  }
}

void TCustomGridVx::WMLButtonDown(TMessage& Message) {
  // The base goes first, so focus, current cell and any scrolling are settled before ButtonDown
  // notes the cell under the pointer.
  TCustomControlVx::WMLButtonDown(Message);
  ButtonDown(Message, mbLeft);
}
void TCustomGridVx::WMRButtonDown(TMessage& Message) {
  TCustomControlVx::WMRButtonDown(Message);
  ButtonDown(Message, mbRight);
}
void TCustomGridVx::WMMButtonDown(TMessage& Message) {
  TCustomControlVx::WMMButtonDown(Message);
  ButtonDown(Message, mbMiddle);
}
void TCustomGridVx::WMLButtonUp(TMessage& Message) { ButtonUp(Message, mbLeft, false); }
void TCustomGridVx::WMRButtonUp(TMessage& Message) { ButtonUp(Message, mbRight, false); }
void TCustomGridVx::WMMButtonUp(TMessage& Message) { ButtonUp(Message, mbMiddle, false); }
// A double-click message arrives in place of the second press. It does not pass through
// ButtonDown, so the cell compared is the one remembered from the first press.
void TCustomGridVx::WMLButtonDblClk(TMessage& Message) { ButtonUp(Message, mbLeft, true); }
void TCustomGridVx::WMRButtonDblClk(TMessage& Message) { ButtonUp(Message, mbRight, true); }
void TCustomGridVx::WMMButtonDblClk(TMessage& Message) { ButtonUp(Message, mbMiddle, true); }

bool TCustomGridVx::WMCheckCanSendDoubleClicks(const TMessage& Message) {
  const TMouseButton B = Message.Msg == WM_RBUTTONDBLCLK   ? mbRight
                         : Message.Msg == WM_MBUTTONDBLCLK ? mbMiddle
                                                           : mbLeft;
  // The key flags of the message carry no double-click mark, so it is added here.
  const TShiftState Shift = KeysToShiftState(Message.WParam) + TShiftState{ssDouble};
  const TPoint P = MessagePos(Message);
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Cell.X < 0 || Cell.Y < 0) return true;
  const TRect R = CellRect(Cell.X, Cell.Y, false, false);
  return CheckCellCanSendDoubleClicks(Cell, B, Shift, P, TPoint(P.X - R.Left, P.Y - R.Top));
}

void TCustomGridVx::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
      if (!WMCheckCanSendDoubleClicks(Message)) {
        // Handled as a plain press: without the double-click style for this
        // message only, restored in every case.
        const bool Had = ControlStyle().Contains(csDoubleClicks);
        // Starts from the style as it is at that moment, so other style changes made while the
        // message was handled survive, and puts the flag back only if it was there before.
        const auto Restore = [this, Had] {
          TControlStyle S = ControlStyle();
          if (Had) S.Include(csDoubleClicks);
          SetControlStyle(S);
        };
        TControlStyle S = ControlStyle();
        S.Exclude(csDoubleClicks);
        SetControlStyle(S);
        {
          TScopeGuard Again([&] { Restore(); });
          TCustomControlVx::WndProc(Message);
        }
        return;
      }
      break;
    case WM_NCHITTEST:
      TCustomControlVx::WndProc(Message);
      // Keeps the pointer in client coordinates for WMSetCursor, since WM_SETCURSOR carries no
      // position. Windows sends the hit test before it.
      FHitTest = ScreenToClient(LParamToPoint(Message.LParam));
      return;
    case CM_STYLECHANGED: CMStyleChanged(Message); return;
    case WM_NCMOUSEMOVE:
      // Over the non-client area, such as the scroll bars, no WM_MOUSEMOVE arrives; without this
      // branch the last hot cell would stay lit there.
      TCustomControlVx::WndProc(Message);
      if (!ControlStyle().Contains(csNoStdEvents)) {
        TPoint P;
        if (Width() > 32768 || Height() > 32768)
          GetCursorPos(&P);
        else
          P = LParamToPoint(Message.LParam);
        P = ScreenToClient(P);
        UpdateHotTrackInfo(P.X, P.Y);
      }
      return;
    default: break;
  }
  TCustomControlVx::WndProc(Message);
}

// ---------------------------------------------------------------------------
// Cursor, cancel mode, enter and leave

TCursor TCustomGridVx::GetCursorAtPos(const TPoint& P) {
  const TGridStateVx S = CheckSizingState(P.X, P.Y);
  if (S == gsRowSizingVx) return crVSplit;
  if (S == gsColSizingVx) return crHSplit;
  return crDefault;
}

void TCustomGridVx::WMSetCursor(TMessage& Message) {
  // WParam is the window under the pointer. A child window such as the cell editor is not the
  // grid's handle and keeps its own cursor.
  if (reinterpret_cast<HWND>(Message.WParam) == Handle()) {
    const TCursor C = GetCursorAtPos(FHitTest);
    if (C != crDefault) {
      ::vx::SetCursor(Screen()->Cursors(C));
      Message.Result = 1;
      return;
    }
  }
  TCustomControlVx::WMSetCursor(Message);
}

void TCustomGridVx::WMCancelMode(TMessage& Message) {
  TCustomControlVx::WMCancelMode(Message);
  CancelMode();
}

void TCustomGridVx::CMCancelMode(TMessage& Message) {
  if (FInplaceEdit) FInplaceEdit->WindowProc()(Message);
  TCustomControlVx::CMCancelMode(Message);
  // LParam names the control the message is about; when that is the grid itself, its running press
  // goes on.
  if (reinterpret_cast<TControl*>(Message.LParam) != this) CancelMode();
}

void TCustomGridVx::CMMouseEnter(TMessage& Message) {
  TCustomControlVx::CMMouseEnter(Message);
  FMouseInControl = Message.LParam == 0;
}

void TCustomGridVx::CMMouseLeave(TMessage& Message) {
  TCustomControlVx::CMMouseLeave(Message);
  if (Message.LParam == 0) FMouseInControl = false;
  UpdateHotTrackInfo(-1, -1);
}

void TCustomGridVx::CMFontChanged(TMessage& Message) {
  if (FInplaceEdit) FInplaceEdit->Font()->Assign(Font());
  TCustomControlVx::CMFontChanged(Message);
}

void TCustomGridVx::CMDesignHitTest(TMessage& Message) {
  const TPoint P = LParamToPoint(Message.LParam);
  // A nonzero result lets the designer pass the mouse to the grid, so lines can be sized at design
  // time while presses elsewhere still select the control.
  Message.Result = Sizing(P.X, P.Y) ? -1 : 0;
}

void TCustomGridVx::CMStyleChanged(TMessage&) {
  ClearButtonsBitmapCache();
  SetPaintColors();
}

bool TCustomGridVx::IsTouchPropertyStored(TTouchProperty AProperty) {
  switch (AProperty) {
    case tpInteractiveGestures:
      return Touch()->InteractiveGestures() != TInteractiveGestures{igPan, igPressAndTap};
    case tpInteractiveGestureOptions:
      return Touch()->InteractiveGestureOptions() !=
             TInteractiveGestureOptions{igoPanSingleFingerHorizontal, igoPanSingleFingerVertical, igoPanInertia,
                                        igoPanGutter, igoParentPassthrough};
    default: return TCustomControlVx::IsTouchPropertyStored(AProperty);
  }
}

void TCustomGridVx::UpdateDesigner() {
  if (!ComponentState().Contains(csDesigning) || !HandleAllocated() || ComponentState().Contains(csUpdating)) return;
  if (TDesignControlerVx* D = DBGridVxDesigntControler()) D->KeyProperyModified(this);
}

void TCustomGridVx::CMCtl3DChanged(TMessage& Message) {
  TCustomControlVx::CMCtl3DChanged(Message);
  RecreateWndHandle();
}

// ---------------------------------------------------------------------------
// Hot tracking

void TCustomGridVx::UpdateHotTrackInfo(Integer X, Integer Y) {
  if (ComponentState().Contains(csDesigning)) return;
  const TGridCoord Cell = MouseCoord(X, Y);
  // The remembered cell can lie outside the grid by now if rows or columns were removed, so it is
  // checked against the full counts before it is repainted.
  const auto InFull = [this](const TGridCoord& C) {
    return C.X >= 0 && C.Y >= 0 && C.X < FullColCount() && C.Y < FullRowCount();
  };
  if (CanHotTackCell(Cell.X, Cell.Y)) {
    if (!(Cell == FHotTrackCell)) {
      if (InFull(FHotTrackCell)) InvalidateCell(FHotTrackCell.X, FHotTrackCell.Y);
      FHotTrackCell = Cell;
      if (Cell.X >= 0 && Cell.Y >= 0) InvalidateCell(Cell.X, Cell.Y);
    }
  } else if (!(FHotTrackCell == TGridCoord{-1, -1})) {
    if (InFull(FHotTrackCell)) InvalidateCell(FHotTrackCell.X, FHotTrackCell.Y);
    FHotTrackCell = {-1, -1};
  }
  // Refreshed even when the pointer stays in the same cell, so the position within it follows each
  // move.
  if (FHotTrackCell.X >= 0 && FHotTrackCell.Y >= 0) {
    const TRect R = CellRect(FHotTrackCell.X, FHotTrackCell.Y, false, false);
    FHotTrackInCellPos = TPoint(X - R.Left, Y - R.Top);
  }
  SetHotTrackSpotInfo(FNewHotTrackSpot.get(), X, Y);
  // Spots are compared by column and row alone, so moves inside one cell repaint nothing here.
  // When the cell changes, both the new and the old one are repainted before the old spot takes
  // over the new values.
  if (!HotTrackSpotsEqual(FOldHotTrackSpot.get(), FNewHotTrackSpot.get())) {
    if (FNewHotTrackSpot->Col() >= 0 && FNewHotTrackSpot->Row() >= 0) InvalidateSpot(FNewHotTrackSpot.get());
    if (FOldHotTrackSpot->Col() >= 0 && FOldHotTrackSpot->Row() >= 0) InvalidateSpot(FOldHotTrackSpot.get());
    FOldHotTrackSpot->Assign(FNewHotTrackSpot.get());
  }
}

void TCustomGridVx::SetHotTrackSpotInfo(TGridHotTrackSpotVx* Spot, Integer X, Integer Y) {
  if (ComponentState().Contains(csDesigning)) return;
  const TGridCoord Cell = MouseCoord(X, Y);
  if (!CanHotTackCell(Cell.X, Cell.Y)) {
    Spot->SetCol(-1);
    Spot->SetRow(-1);
    return;
  }
  Spot->SetCol(Cell.X);
  Spot->SetRow(Cell.Y);
  if (Cell.X < 0 || Cell.Y < 0) return;
  // Measured from the cell's true origin, also when it is partly scrolled out.
  const TRect R = CellRect(Cell.X, Cell.Y, false, false);
  Integer IX = X - R.Left, IY = Y - R.Top;
  // A first cell that is partly scrolled out is measured from its hidden start: with 12 pixels
  // hidden, a pointer 5 pixels from the visible edge is at 17.
  if (Cell.X == LeftCol()) IX += FHorzAxis->RolStartVisCelOfst();
  if (Cell.Y == TopRow()) IY += FVertAxis->RolStartVisCelOfst();
  Spot->SetInCellX(IX);
  Spot->SetInCellY(IY);
}

bool TCustomGridVx::HotTrackSpotsEqual(TGridHotTrackSpotVx* A, TGridHotTrackSpotVx* B) {
  return A->Col() == B->Col() && A->Row() == B->Row();
}

void TCustomGridVx::InvalidateSpot(TGridHotTrackSpotVx* Spot) {
  if (Spot->Col() < FullColCount() && Spot->Row() < FullRowCount()) InvalidateCell(Spot->Col(), Spot->Row());
}

// ---------------------------------------------------------------------------
// Wheel and pan

bool TCustomGridVx::DoMouseWheelDownEvent(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheelDown()) OnMouseWheelDown()(this, Shift, MousePos, Handled);
  return Handled;
}

bool TCustomGridVx::DoMouseWheelUpEvent(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheelUp()) OnMouseWheelUp()(this, Shift, MousePos, Handled);
  return Handled;
}

bool TCustomGridVx::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  if (DoMouseWheelDownEvent(Shift, MousePos)) return true;
  TGridAxisDataVx* V = FVertAxis.get();
  const bool Ctrl = Shift.Contains(ssCtrl);
  if (IsSmoothVertScroll()) {
    SetTopPos(V->RolStartVisPos() + (Ctrl ? V->RolClientLen() : GetVertScrollStep()));
  } else if (V->RolCelCount() > 0) {
    // With Ctrl the view moves on by a page. If rows 10 to 19 are visible and 19 fits completely,
    // the new first row is 20; if 19 is cut off, it becomes the first row itself, so that no row
    // is passed over without having been seen whole.
    const Integer Target = Ctrl ? (V->RolLastFullVisCel() >= V->RolLastVisCel() ? V->RolLastVisCel() + 1
                                                                               : V->RolLastVisCel())
                                : V->RolStartVisCel() + 1;
    V->SafeSetRolStartVisCel(Target, sstByCellVx);
  }
  // Reported as handled even when the grid cannot scroll further, so the wheel does not go on to
  // scroll a parent.
  return true;
}

bool TCustomGridVx::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  if (DoMouseWheelUpEvent(Shift, MousePos)) return true;
  TGridAxisDataVx* V = FVertAxis.get();
  const bool Ctrl = Shift.Contains(ssCtrl);
  if (IsSmoothVertScroll()) {
    SetTopPos(V->RolStartVisPos() - (Ctrl ? V->RolClientLen() : GetVertScrollStep()));
  } else if (V->RolCelCount() > 0) {
    // The same targets as the bar's page up and line up.
    VertScrollBarMessage(Ctrl ? SB_PAGEUP : SB_LINEUP, static_cast<Integer>(V->RolStartVisPos()));
  }
  return true;
}

void TCustomGridVx::DoGesture(const TGestureEventInfo& EventInfo, bool& Handled) {
  if (EventInfo.GestureID != igiPanVx) {
    TCustomControlVx::DoGesture(EventInfo, Handled);
    return;
  }
  Handled = true;
  const TPoint L = EventInfo.Location;
  if (!FPanActive) {
    FPanActive = true;
    // The first event sets the reference point and scrolls nothing.
    FPanPoint = L;
    return;
  }
  // The content follows the finger; a cell of length 0 or less scrolls one
  // line per event instead of dividing by it.
  const auto Pan = [this, &L](Integer D, Integer Len, Integer Bar, Integer Back, Integer Fwd, Integer& Ref, Integer At) {
    Integer N = Len > 0 ? std::abs(D) / Len : 1;
    // Less than one cell: FPanPoint stays where it is, so short moves add up until they make a
    // full one.
    if (Len > 0 && N == 0) return;
    for (Integer I = 0; I < N; ++I) ScrollBarMessage(Bar, D > 0 ? Back : Fwd, 0, true);
    // The unused rest is carried over: with rows of 20, a move of 45 scrolls 2 lines and leaves
    // the reference 5 behind the finger. FPanPoint is set first, because Ref is one of its
    // coordinates and would be overwritten.
    FPanPoint = L;
    if (Len > 0) Ref = At - (D % Len);
  };
  const Integer DY = L.Y - FPanPoint.Y, DX = L.X - FPanPoint.X;
  // The vertical move wins: the horizontal one is looked at only while the vertical one is 1 pixel
  // or less.
  if (std::abs(DY) > 1) {
    const Integer H = TopRow() < FullRowCount() ? RowHeights(TopRow()) : 0;
    Pan(DY, H, SB_VERT, SB_LINEUP, SB_LINEDOWN, FPanPoint.Y, L.Y);
  } else if (std::abs(DX) > 1) {
    const Integer W = LeftCol() < FullColCount() ? ColWidths(LeftCol()) : 0;
    Pan(DX, W, SB_HORZ, SB_LINELEFT, SB_LINERIGHT, FPanPoint.X, L.X);
  }
}

}  // namespace vx
