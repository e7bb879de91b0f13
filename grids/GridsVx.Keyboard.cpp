// The current cell, the anchor and the selection between them; the grid's
// keyboard and its focus messages.

#include <algorithm>

#include "grids/GridsVx.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"

namespace vx {

void TCustomGridVx::SetCol(Integer Value) {
  if (Value != FCurCell.X) FocusCell(Value, FCurCell.Y, true);
}

void TCustomGridVx::SetRow(Integer Value) {
  if (Value != FCurCell.Y) FocusCell(FCurCell.X, Value, true);
}

void TCustomGridVx::FocusCell(Integer ACol, Integer ARow, bool) {
  MoveColRow(ACol, ARow, true, true);
  UpdateEdit();
}

void TCustomGridVx::MoveColRow(Integer ACol, Integer ARow, bool ClampHorz, bool ClampVert) {
  MoveCurrent(ACol, ARow, ClampHorz, ClampVert);
}

void TCustomGridVx::MoveCurrent(Integer ACol, Integer ARow, bool ClampHorz, bool ClampVert) {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount())
    throw EInvalidGridOperationVx("Grid index out of range");
  if (!SelectCell(ACol, ARow)) return;
  const TGridRect OldSel = Selection();
  const TGridCoord OldCur = FCurCell;
  const bool WasMulti = IsMultiSelected();
  // Writing the editor back may raise: the cell then stays where it was.
  if (!FOptions.Contains(goAlwaysShowEditorVx)) HideEditor();
  FCurCell = {ACol, ARow};
  FAnchorCell = FCurCell;
  if (ClampHorz || ClampVert) ClampInView(FCurCell, ClampHorz, ClampVert);
  if (IsMultiSelected() == WasMulti) {
    InvalidateCell(OldCur.X, OldCur.Y);
    InvalidateCell(FCurCell.X, FCurCell.Y);
  } else {
    InvalidateGrid();
  }
  SelectionChanged(OldSel);
  CurrentCellMoved(OldCur);
}

void TCustomGridVx::SetSelection(const TGridRect& Value) {
  const TGridRect OldSel = Selection();
  FAnchorCell = {Value.Left, Value.Top};
  FCurCell = {Value.Right, Value.Bottom};
  SelectionChanged(OldSel);
}

void TCustomGridVx::MoveAnchorCell(Integer ACol, Integer ARow, bool) {
  if (TGridCoord{ACol, ARow} == FAnchorCell) return;
  if (ACol < 0 || ARow < 0 || ACol >= FullColCount() || ARow >= FullRowCount())
    throw EInvalidGridOperationVx("TCustomGridVx.SetAnchorCell: Grid index out of range");
  const TGridRect OldSel = Selection();
  FAnchorCell = {ACol, ARow};
  ClampInView(FAnchorCell, true, true);
  SelectionChanged(OldSel);
}

void TCustomGridVx::SelectionChanged(const TGridRect& OldSel) {
  InvalidateRect(OldSel);
  InvalidateRect(Selection());
}

TGridCoord TCustomGridVx::NextSelectableCellFor(Integer CurCol, Integer CurRow, Integer NewCol, Integer NewRow) {
  // The first index from Wanted on, away from Cur, that Test passes; else Wanted.
  const auto Search = [](Integer Cur, Integer Wanted, Integer Count, auto&& Test) {
    const Integer Step = Wanted > Cur ? 1 : -1;
    if (Wanted != Cur)
      for (Integer I = Wanted; I >= 0 && I < Count; I += Step)
        if (Test(I)) return I;
    return Wanted;
  };
  return {Search(CurCol, NewCol, ColCount(), [&](Integer C) { return SelectCell(C, NewRow); }),
          Search(CurRow, NewRow, RowCount(), [&](Integer R) { return SelectCell(NewCol, R); })};
}

namespace {
Integer Restrict(Integer Value, Integer Min, Integer Max) {
  if (Value > Max) return Max;
  if (Value < Min) return Min;
  return Value;
}
}  // namespace

void TCustomGridVx::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControlVx::KeyDown(Key, Shift);
  if (Key == 0) return;
  TGridCoord NewCur = FCurCell;
  bool FullRepaint = false;
  const bool RTL = UseRightToLeftAlignment();
  const Integer Dir = RTL ? -1 : 1;
  TGridAxisDataVx* V = FVertAxis.get();

  // The rows Page Down and Page Up go to.
  const auto PageDownRow = [&] {
    const Int64 ClientLen = V->RolClientLen();
    const Int64 P = V->RolStartVisPos() + ClientLen;
    Integer Target = V->RolCelCount() - 1;
    if (P < V->RolLen()) {
      Integer Cel, Ofs;
      V->RolCellAtPos(P, Cel, Ofs);
      for (Integer I = Cel; I < V->RolCelCount(); ++I)
        if (V->RolLocCelPosArr(I) + V->RolCelLens(I) > P + ClientLen) {
          Target = I - 1;
          break;
        }
    }
    Integer Row = Target + FixedRowCount();
    if (!(FCurCell.Y < Row) && Row < RowCount()) Row = FCurCell.Y + 1;
    return Row;
  };
  const auto PageUpRow = [&] {
    const Int64 P = V->RolStartVisPos() - V->RolClientLen();
    Integer Cel = 0, Ofs = 0;
    if (P > 0) {
      V->RolCellAtPos(P, Cel, Ofs);
      if (Ofs > 0) ++Cel;
    }
    Integer Row = Cel + FixedRowCount();
    if (!(Row < FCurCell.Y) && Row > 0) Row = FCurCell.Y - 1;
    return Row;
  };

  if (Shift.Contains(ssShift) && FOptions.Contains(goRangeSelectVx)) {
    TGridCoord A = FAnchorCell;
    switch (Key) {
      case VK_LEFT: --A.X; break;
      case VK_RIGHT: ++A.X; break;
      case VK_UP: --A.Y; break;
      case VK_DOWN: ++A.Y; break;
      default: break;
    }
    A.X = Restrict(A.X, FixedColCount() - FrozenColCount(), FullColCount() - 1);
    A.Y = Restrict(A.Y, FixedRowCount() - FrozenRowCount(), FullRowCount() - 1);
    MoveAnchorCell(A.X, A.Y, true);
    return;
  }
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case VK_PRIOR: NewCur.Y = TopRow(); break;
      case VK_HOME:
        NewCur = {FixedColCount(), FixedRowCount()};
        FullRepaint = RTL;
        break;
      case VK_END:
        NewCur = {ColCount() - 1, RowCount() - 1};
        FullRepaint = RTL;
        break;
      default: break;
    }
  } else {
    switch (Key) {
      case VK_TAB:
        if (!Shift.Contains(ssAlt)) {
          // Shift+Tab searches backward all the way, every step wrapping to
          // the end of the previous row.
          const bool Back = Shift.Contains(ssShift);
          do {
            if (Back) {
              if (--NewCur.X < FixedColCount()) {
                NewCur.X = ColCount() - 1;
                if (--NewCur.Y < FixedRowCount()) NewCur.Y = RowCount() - 1;
              }
            } else if (++NewCur.X >= ColCount()) {
              NewCur.X = FixedColCount();
              if (++NewCur.Y >= RowCount()) NewCur.Y = FixedRowCount();
            }
          } while (!GetTabStops(NewCur.X) && NewCur.X != FCurCell.X);
          // The anchor moves with the cell, as for Tab.
          Shift.Exclude(ssShift);
        }
        break;
      case VK_PRIOR: NewCur.Y = PageUpRow(); break;
      case VK_NEXT: NewCur.Y = PageDownRow(); break;
      case VK_HOME: NewCur.X = FixedColCount(); break;
      case VK_END: NewCur.X = ColCount() - 1; break;
      case VK_LEFT:
      case VK_RIGHT: {
        const bool Right = Key == VK_RIGHT;
        if (FOptions.Contains(goRowSelectVx))
          HorzScrollBarMessage(Right ? SB_LINERIGHT : SB_LINELEFT, 0);
        else
          NewCur.X = NextSelectableCellFor(FCurCell.X, FCurCell.Y, NewCur.X + (Right ? Dir : -Dir), NewCur.Y).X;
        break;
      }
      case VK_UP: NewCur.Y = NextSelectableCellFor(FCurCell.X, FCurCell.Y, NewCur.X, NewCur.Y - 1).Y; break;
      case VK_DOWN: NewCur.Y = NextSelectableCellFor(FCurCell.X, FCurCell.Y, NewCur.X, NewCur.Y + 1).Y; break;
      case VK_F2: SetEditorMode(true); break;
      default: break;
    }
  }
  NewCur.X = Restrict(NewCur.X, FixedColCount() - FrozenColCount(), ColCount() - 1);
  NewCur.Y = Restrict(NewCur.Y, FixedRowCount() - FrozenRowCount(), RowCount() - 1);
  if (!(NewCur == FCurCell)) FocusCell(NewCur.X, NewCur.Y, !Shift.Contains(ssShift));
  if (FullRepaint) Invalidate();
}

void TCustomGridVx::KeyPress(Char& Key) {
  TCustomControlVx::KeyPress(Key);
  if (!FOptions.Contains(goAlwaysShowEditorVx) && FOptions.Contains(goEditingVx) && Key == Char(13)) {
    if (FEditorMode)
      HideEditor();
    else
      ShowEditor();
    Key = Char(0);
  }
}

namespace {
// Wnd is Root or lies inside it, walking up the parent windows.
bool WindowWithin(HWND Wnd, HWND Root) {
  while (Wnd && IsWindow(Wnd)) {
    if (Wnd == Root) return true;
    Wnd = GetParent(Wnd);
  }
  return false;
}
}  // namespace

bool TCustomGridVx::IsActiveControl() {
  if (TCustomForm* F = GetParentForm(this)) return F->ActiveControl() == this;
  return HandleAllocated() && WindowWithin(GetFocus(), Handle());
}

bool TCustomGridVx::HasFocus() { return HandleAllocated() && WindowWithin(GetFocus(), Handle()); }

void TCustomGridVx::DoExit() {
  TCustomControlVx::DoExit();
  if (!FOptions.Contains(goAlwaysShowEditorVx)) HideEditor();
}

void TCustomGridVx::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS;
  if (FOptions.Contains(goRowSelectVx)) return;
  if (FOptions.Contains(goTabsVx)) Message.Result |= DLGC_WANTTAB;
  if (FOptions.Contains(goEditingVx)) Message.Result |= DLGC_WANTCHARS;
}

void TCustomGridVx::CMWantSpecialKey(TMessage& Message) {
  TCustomControlVx::CMWantSpecialKey(Message);
  if (FOptions.Contains(goEditingVx) && (Message.WParam & 0xFFFF) == VK_RETURN) Message.Result = 1;
}

void TCustomGridVx::WMSetFocus(TMessage& Message) {
  FFocused = true;
  TCustomControlVx::WMSetFocus(Message);
  if (FInternalFocusResetting || IsEditorContainerWindow(reinterpret_cast<HWND>(Message.WParam))) return;
  Invalidate();
  UpdateEdit();
}

void TCustomGridVx::WMKillFocus(TMessage& Message) {
  FFocused = false;
  TCustomControlVx::WMKillFocus(Message);
  InvalidateGrid();
  if (FInternalFocusResetting || !HasEditor() || IsEditorContainerWindow(reinterpret_cast<HWND>(Message.WParam)))
    return;
  HideEdit();
}

}  // namespace vx
