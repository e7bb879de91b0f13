// The vertical grid's mouse: row selection from the label column with
// auto-scroll beyond the rows, the label column border's double click, and
// the row drag that keeps field rows inside their categories.

#include <algorithm>

#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Menus.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowManager.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

namespace {

// Follows a mouse press through movement to release and decides what it means: a row move, a
// selection, a column resize, a category fold, a row drag or a click. MouseDown picks the gesture
// and records it in FTracking, FVertGridState and FTrackDownCell. While it lasts, MouseMove or the
// auto-scroll timer feeds TrackMouse, and MouseUp commits the row range before StopTracking resets
// the state. Row drags are steered by the category tree, whose flat index equals the grid row. The
// remaining methods answer for cursors, hot tracking, edit buttons and the form designer.
TDBVertGridCategoryTreeNodeVx* FlatNode(TCustomDBVertGridVx* G, Integer Index) {
  if (!G->RowCategoriesActive()) return nullptr;
  TDBVertGridCategoryTreeListVx* Tree = G->RowCategories()->CurrentCategoryTree();
  if (!Tree || Index < 0 || Index >= Tree->GetFlatItemsCount()) return nullptr;
  return Tree->GetFlatItem(Index);
}

// Null for a null node and for one without children, so callers test the result or the count
// before using it.
TDBVertGridCategoryTreeNodeVx* LastChild(TDBVertGridCategoryTreeNodeVx* N) {
  return N && N->Count() > 0 ? N->Item(N->Count() - 1) : nullptr;
}

TDBVertGridCategoryTreeNodeVx* FirstChild(TDBVertGridCategoryTreeNodeVx* N) {
  return N && N->Count() > 0 ? N->Item(0) : nullptr;
}

}  // namespace

// Milliseconds between scroll steps, shorter the further the mouse is outside: 10 pixels give 150,
// and 40 or more give 0, which TrackMouse raises to 1.
Integer TCustomDBVertGridVx::AutoScrollInterval(Integer Distance) { return std::max<Integer>(0, 200 - 5 * Distance); }

bool TCustomDBVertGridVx::InRowSelectionZone(Integer X, Integer Y) {
  if (!FAllowedSelections.Contains(vgstRowsVx) || FDataColOffset != 1) return false;
  const Integer W = ColWidths(0);
  const Integer M = W < 32 ? W / 2 : 16;
  // The strip is at most 16 pixels wide and half the column when that is narrow. A label column of
  // 100 gives X from 85 to 99, one of 20 gives 11 to 19.
  if (!(W - M < X && X < W)) return false;
  if (RowCategoriesActive()) {
    const TGridCoord Cell = MouseCoord(X, Y);
    // With categories shown the strip works beside field rows only; a category row cannot be
    // selected this way.
    return FieldRowAtRow(Cell.Y) != nullptr;
  }
  return true;
}

TDBVertGridStateVx TCustomDBVertGridVx::CheckVertGridState(Integer X, Integer Y) {
  // The border's sizing zone overlaps the selection strip, and sizing wins.
  if (Sizing(X, Y)) return vdgsNormalVx;
  return InRowSelectionZone(X, Y) ? dgsRowSelecting : vdgsNormalVx;
}

void TCustomDBVertGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  const bool Designing = ComponentState().Contains(csDesigning);
  if (Designing && UsesDesignControler()) {
    TDesignControlerVx* D = DBGridVxDesigntControler();
    if (D->IsDesignHitTest(this, X, Y, Shift)) D->DesignMouseDown(this, X, Y, Shift);
  }
  if (SearchEditorMode()) SetSearchEditorMode(false);
  // If the grid cannot take the focus the press is dropped before any state changes.
  if (!AcquireFocus()) return;
  const bool Double = Button == mbLeft && Shift.Contains(ssDouble);
  // A double click on a column border is left for the sizing branch, which gives it a meaning of
  // its own.
  if (Double && !Sizing(X, Y)) {
    DblClick();
    return;
  }
  if (SearchEditorMode()) SetSearchEditorMode(false);
  // TimerScroll replays this point, so it must be set before the TimerScroll calls below.
  FMoveMousePos = TPoint(X, Y);
  FTrackY = Y;

  if (Sizing(X, Y)) {
    if (DataLink()->Active()) DataLink()->UpdateRecord();
    TGridStateVx State = gsNormalVx;
    Integer Index = 0, Pos = 0, Ofs = 0;
    CalcSizingState(X, Y, State, Index, Pos, Ofs);
    // A double click on the label column's border fits the width instead of starting a sizing
    // drag. Any other press on a border goes to the base class.
    if (Shift == TShiftState{ssLeft, ssDouble} && State == gsColSizingVx && Index == 0) {
      OptimizeColWidthAndPassToNext();
      return;
    }
    TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
    return;
  }

  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X < 0 || Cell.Y < 0 || Cell.Y >= RowCount()) {
    TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
    return;
  }
  const Integer DataRow = RawToDataRow(Cell.Y);

  // A press in the strip at the label column's right edge selects rows.
  if (!Designing && InRowSelectionZone(X, Y) && MouseCapture() && DataRow >= 0) {
    // Ctrl keeps the rows already selected, so the new range adds to them or takes away from them.
    if (!Shift.Contains(ssCtrl)) CheckClearSelection();
    FVertGridState = dgsRowSelecting;
    FTracking = true;
    FTrackDownCell = Cell;
    TFieldRowVx* R = FieldRowAtRow(Cell.Y);
    TFieldRowSelectionListVx* L = Selection()->Rows();
    // The second argument is true when the pressed row is not yet selected. It is worked out after
    // the clearing above, so it goes by what is still selected.
    L->SetAnchorIndex(Cell.Y, !(R && L->IsFieldRowSeleced(R)));
    // Tracking once straight away puts the range's moving end on the pressed row, so a press
    // without any movement already covers that row.
    TimerScroll();
    TCustomControlVx::MouseDown(Button, Shift, X, Y);
    return;
  }

  // The label cell of the first row drags a docking grid away.
  if (DragKind() == dkDock && Cell.X < DataColOffset() && Cell.Y < DataColOffset() && !Designing) {
    BeginDrag(false);
    TCustomControlVx::MouseDown(Button, Shift, X, Y);
    return;
  }

  bool TrackAfter = false;
  const bool Live = !Designing && DataLink()->Active();
  if (Live) {
    BeginUpdate();
    {
      TScopeGuard End([&] { EndUpdate(); });
      // The edit is written while its own row is still current, before MoveCurRow leaves it.
      DataLink()->UpdateRecord();
      HideEditor();
      // The old cell is remembered before the move, since afterwards the pressed row is the
      // current one. A press on the cell that was already current opens the editor.
      const TGridCoord Old{Col(), Row()};
      MoveCurRow(Cell.Y, 0);
      TPoint InCell;
      TInCellPlaceBoxVx* Box = InCellBoxAt(Cell, X, Y, InCell);
      // A cell whose box holds a control of its own neither opens the editor nor starts tracking;
      // DefaultCellMouseDown hands it the press.
      if (!Box || !dynamic_cast<IInCellControlVx*>(Box->Control())) {
        if (Button == mbLeft && (Cell == Old || FOptions.Contains(dgvhAlwaysShowEditor)) && !MouseCellIsLink())
          ShowEditor();
        else
          InvalidateEditor();
        // Dragging from a label cell, or from a data cell while rectangles
        // may be selected, follows the mouse.
        TrackAfter = Button == mbLeft && MouseCapture() && GridState() == gsNormalVx &&
                     (Cell.X < DataColOffset() ||
                      (Cell.X == DataColOffset() && FAllowedSelections.Contains(vgstRectangleVx)));
      }
    }

    // A press on a category row's sign expands or collapses it; with Ctrl
    // alone of Shift, Alt and Ctrl the whole tree.
    TDBVertGridCategoryTreeNodeVx* Node = CurrentCategoryRowNode();
    if (Node && Cell.X < DataColOffset()) {
      const Integer D = DefaultRowHeight();
      const Integer L = Node->Level();
      const Integer PX = UseRightToLeftAlignment() ? ClientWidth() - X : X;
      // The sign sits in the indent square of the node's level. With rows 20 high, level 1 reacts
      // to 1 to 19 and level 2 to 21 to 39, counted from the right edge in a right-to-left grid.
      if (D * (L - 1) < PX && PX < D * L) {
        const bool CtrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
        if (!CtrlOnly)
          Node->SetExpanded(!Node->Expanded());
        else if (Node->Expanded())
          Node->NodeOwner()->CollapseAll();
        else
          Node->NodeOwner()->ExpandAll();
      }
    }
  }

  // Presses on labels go to the base class where rows may be dragged. Others bypass it, as the
  // current row has been moved above.
  if ((Designing || FOptions.Contains(dgvhRowMove)) && Cell.X < DataColOffset()) {
    if (DataLink()->Active()) DataLink()->UpdateRecord();
    TCustomDBAxisGridVx::MouseDown(Button, Shift, X, Y);
  } else {
    // The grid's own mouse-down event hears of every press in the cells.
    TCustomControlVx::MouseDown(Button, Shift, X, Y);
  }

  // Capture and state are asked again because the handlers called in between may have released the
  // mouse or begun another gesture.
  if (TrackAfter && MouseCapture() && GridState() == gsNormalVx) {
    FTracking = true;
    FTrackDownCell = Cell;
    TimerScroll();
  }
}

TInCellPlaceBoxVx* TCustomDBVertGridVx::InCellBoxAt(const TGridCoord& Cell, Integer X, Integer Y, TPoint& InCell) {
  const TRect CR = CellRectAbs(Cell.X, Cell.Y, false);
  // The point is measured from the cell's leading edge. For a cell from 100 to 180, X = 170 gives
  // 70, or 9 when the layout runs right to left. It is filled in even when no box is found.
  InCell = TPoint(UseRightToLeftAlignment() ? CR.Right - 1 - X : X - CR.Left, Y - CR.Top);
  TFieldRowVx* R = Cell.X >= 0 && Cell.Y >= 0 ? DataCellRow(Cell.X, Cell.Y) : nullptr;
  return R ? GetInCellPlaceBoxAt(Cell.X, Cell.Y, R, InCell.X, InCell.Y) : nullptr;
}

void TCustomDBVertGridVx::DefaultCellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                               const TRect&, const TPoint& GridMousePos, const TPoint&) {
  if (Button != mbLeft) return;
  TPoint InCell;
  TInCellPlaceBoxVx* Box = InCellBoxAt(Cell, GridMousePos.X, GridMousePos.Y, InCell);
  auto* Control = Box ? dynamic_cast<IInCellControlVx*>(Box->Control()) : nullptr;
  if (!Control) return;
  const TRect& CR = Box->CtrlClientRect();
  // Second shift of origin: from the cell to the control's rectangle inside it.
  const TPoint P(InCell.X - CR.Left, InCell.Y - CR.Top);
  if (!Control->IsMouseDownPassToEditor()) {
    // The release goes to the control that took the press.
    FMouseDownInCellPlaceBox = Box;
    Control->MouseDown(Cell.X, Cell.Y, Box, Button, Shift, P.X, P.Y);
    return;
  }
  if (FOptions.Contains(dgvhEditing)) ShowEditor();
  if (!InplaceEditorVisible()) return;
  // The press now belongs to the editor, so the grid must stop following the mouse.
  if (FTracking) StopTracking();
  // The editor's own window under the mouse (its button) takes the press.
  const TPoint Screen = ClientToScreen(GridMousePos);
  const HWND Target = WindowFromPoint(POINT{Screen.X, Screen.Y});
  // If the grid itself is under the point there is no editor window to serve, and sending the
  // press to the own handle would only bring it back.
  if (!Target || Target == Handle()) return;
  POINT TP{Screen.X, Screen.Y};
  vx::ScreenToClient(Target, &TP);
  SendMessage(Target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(TP.X, TP.Y));
}

void TCustomDBVertGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  FTrackY = Y;
  TCustomDBAxisGridVx::MouseMove(Shift, X, Y);
  // While the timer runs, its ticks do the tracking; movements of the mouse would otherwise add
  // extra scroll steps.
  if (FTracking && !(FAutoScrollTimer && FAutoScrollTimer->Enabled())) TrackMouse(X, Y);
}

void TCustomDBVertGridVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // A sizing or moving gesture that ended clicks nothing.
  const TGridStateVx S = GridState();
  // State and indexes are read before the base class handles the release. A row or column dropped
  // where it started does not count as a gesture and can still click.
  const bool GestureEnded = S == gsRowSizingVx || S == gsColSizingVx ||
                            ((S == gsRowMovingVx || S == gsColMovingVx) && MoveFromIndex() != MoveToIndex());
  if (S == gsRowMovingVx) {
    BeginUpdate();
    TScopeGuard End([&] { EndUpdate(); });
    TCustomDBAxisGridVx::MouseUp(Button, Shift, X, Y);
  } else {
    TCustomDBAxisGridVx::MouseUp(Button, Shift, X, Y);
  }
  // This must come before StopTracking, which discards a range that has not been applied.
  if (FVertGridState == dgsRowSelecting) Selection()->Rows()->ApplyAnchorShipData();
  if (FTracking || FVertGridState != vdgsNormalVx) StopTracking();

  const TGridCoord Cell = MouseCoord(X, Y);
  if (TInCellPlaceBoxVx* Box = FMouseDownInCellPlaceBox) {
    // The field is cleared before the control is called, so an exception there cannot leave a
    // stale box for the next release.
    FMouseDownInCellPlaceBox = nullptr;
    // The point is the pressed cell's, so the control sees whether the
    // release is still over it.
    const TGridCoord Down = MouseDownCell();
    if (auto* Control = dynamic_cast<IInCellControlVx*>(Box->Control())) {
      TPoint InCell;
      InCellBoxAt(Down, X, Y, InCell);
      const TRect& CR = Box->CtrlClientRect();
      Control->MouseUp(Down.X, Down.Y, Box, Button, Shift, InCell.X - CR.Left, InCell.Y - CR.Top);
    }
    if (Down.X >= 0 && Down.Y >= 0) InvalidateCell(Down.X, Down.Y);
    return;
  }
  // Click events are raised for a plain left click on a field row; category rows yield no row and
  // end here.
  if (GestureEnded || Button != mbLeft) return;
  TFieldRowVx* R = Cell.Y >= 0 && Cell.X >= 0 ? FieldRowAtRow(Cell.Y) : nullptr;
  if (!R) return;
  if (Cell.X == DataColOffset()) {
    CellClick(R);
    if (MouseCellIsLink()) R->CellDataLinkClicked();
  } else if (Cell.X < DataColOffset()) {
    LabelColClick(R);
  }
}

void TCustomDBVertGridVx::DefaultHandler(TMessage& Message) {
  TCustomDBAxisGridVx::DefaultHandler(Message);
  if (Message.Msg != WM_RBUTTONUP) return;
  // The casts keep the sign: a low word of 0xFFFB is -5, not 65531, when the release lies left of
  // the client area.
  const TPoint P(static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam)));
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Cell.X != DataColOffset() || Cell.Y < 0) return;
  // A category row shows no row menu.
  TFieldRowVx* R = FieldRowAtRow(Cell.Y);
  TPopupMenu* Menu = R ? R->PopupMenu() : nullptr;
  if (!Menu || !Menu->AutoPopup()) return;
  // The menu runs its own mouse loop, so the grid gives up the capture first.
  SetMouseCapture(false);
  Menu->SetPopupComponent(this);
  const TPoint S = ClientToScreen(P);
  Menu->Popup(S.X, S.Y);
}

TCursor TCustomDBVertGridVx::GetCursorAtPos(const TPoint& P) {
  if (ComponentState().Contains(csDesigning)) {
    TDataSet* DS = DataLink() ? DataLink()->DataSet() : nullptr;
    // The plain arrow marks a grid whose rows cannot be designed: no active link, or no row
    // objects while the dataset works with default fields.
    if (!DataLink() || !DataLink()->Active() || (Rows()->Count() == 0 && DS && DS->DefaultFields())) return crArrow;
    return TCustomDBAxisGridVx::GetCursorAtPos(P);
  }
  // The label border's sizing zone keeps its cursor, as it keeps the press.
  if (InRowSelectionZone(P.X, P.Y) && !Sizing(P.X, P.Y)) return UseRightToLeftReading() ? hcrLeftCurVx : hcrRightCurVx;
  const TGridCoord Cell = MouseCoord(P.X, P.Y);
  if (Cell == HotTrackCell() && MouseCellIsLink()) return crHandPoint;
  return TCustomDBAxisGridVx::GetCursorAtPos(P);
}

void TCustomDBVertGridVx::WMSetCursor(TMessage& Message) {
  if (RowCategoriesActive()) InvalidateRow(Row());
  TCustomDBAxisGridVx::WMSetCursor(Message);
}

// Ends a gesture from whatever state it is in. A row range not yet applied is lost, while a
// rectangle set through SetRangeSelection is not touched here.
void TCustomDBVertGridVx::StopTracking() {
  if (FAutoScrollTimer) FAutoScrollTimer->SetEnabled(false);
  FTracking = false;
  FVertGridState = vdgsNormalVx;
  Selection()->Rows()->CancelAnchorShipData();
}

void TCustomDBVertGridVx::TimerScroll() { TrackMouse(FMoveMousePos.X, FMoveMousePos.Y); }

void TCustomDBVertGridVx::AutoScrollTimerTick(TObject*) {
  if (FTracking)
    TimerScroll();
  else
    FAutoScrollTimer->SetEnabled(false);
}

void TCustomDBVertGridVx::TrackMouse(Integer X, Integer Y) {
  // X is held at 0 or more so that a pointer left of the grid still finds the row beside it.
  const TGridCoord Cell = MouseCoord(std::max<Integer>(X, 0), Y);
  Integer RowUnder = Cell.Y;
  const Integer Bottom = VertAxis()->GridClientStop();
  Integer Dist = 100;
  const bool Above = Y < 0;
  const bool Below = Y >= Bottom;
  if (Above || Below) {
    // Distance outside the rows in pixels: 12 below the bottom edge gives 12 and so a tick every
    // 140 milliseconds.
    Dist = Above ? -Y : Y - Bottom;
    RowUnder = Above ? TopRow() : GetLastFullVisibleRow();
    // The timer is created at the first scroll and stays disabled until its handler and interval
    // are set.
    if (!FAutoScrollTimer) {
      FAutoScrollTimer = std::make_unique<TTimer>(nullptr);
      FAutoScrollTimer->SetEnabled(false);
      FAutoScrollTimer->SetOnTimer([this](TObject* Sender) { AutoScrollTimerTick(Sender); });
    }
    // An interval of 0 would stop the timer: the fastest scroll steps on
    // every tick.
    FAutoScrollTimer->SetInterval(static_cast<Cardinal>(std::max<Integer>(1, AutoScrollInterval(Dist))));
    FAutoScrollTimer->SetEnabled(true);
  } else if (FAutoScrollTimer) {
    FAutoScrollTimer->SetEnabled(false);
  }
  const Integer LastRow = RowCount() - 1;
  // Outside the rows the target is the very first or last row, not the edge of the visible part.
  // The inner maximum keeps the clamp's bounds in order when there are no rows and LastRow is -1.
  const Integer Target = Above ? 0 : Below ? LastRow : std::clamp<Integer>(RowUnder, 0, std::max<Integer>(LastRow, 0));

  // A drag from a data cell to another row selects the data cells between;
  // back on the pressed row a started rectangle shrinks to that row.
  if ((FVertGridState == vdgsNormalVx || FVertGridState == dgsRectSelecting) &&
      FTrackDownCell.X == DataColOffset() && FAllowedSelections.Contains(vgstRectangleVx) && LastRow >= 0 &&
      RawToDataRow(Row()) >= 0 && (Target != FTrackDownCell.Y || FVertGridState == dgsRectSelecting)) {
    // Row() is the fixed end of the rectangle. It holds still because the state set next makes
    // Selecting true, and no branch below moves the current row then.
    Selection()->SetRangeSelection(Row(), Target);
    FVertGridState = dgsRectSelecting;
  }

  // Worked out after the block above, so a rectangle begun in this very call already counts as
  // selecting.
  const bool Selecting = FVertGridState == dgsRowSelecting || FVertGridState == dgsRectSelecting;
  Integer Ship = Selection()->Rows()->ShipRowIndex();
  if (Above) {
    if (Selecting) {
      // The distance is also the scroll amount, so a far pointer scrolls both more often and
      // further. The top row is read after the scroll to get the newly shown one.
      SafeScrollData(0, -Dist);
      Ship = TopRow();
    } else {
      // Without a selection the current row itself steps, one row for each tick.
      MoveCurRow(Row() - 1, -1);
    }
  } else if (Below) {
    if (Selecting) {
      SafeScrollData(0, Dist);
      Ship = std::min<Integer>(GetLastFullVisibleRow(), LastRow);
    } else {
      MoveCurRow(Row() + 1, 1);
    }
  } else if (FVertGridState == dgsRowSelecting) {
    if (RowUnder >= 0) Ship = RowUnder;
  } else if (!Selecting && RowUnder >= 0) {
    MoveCurRow(Target, 0);
  }
  if (FVertGridState == dgsRowSelecting && Ship >= 0) Selection()->Rows()->SetShipIndex(Ship);
}

void TCustomDBVertGridVx::CalcSizingState(Integer X, Integer Y, TGridStateVx& State, Integer& Index,
                                          Integer& SizingPos, Integer& SizingOfs) {
  // The base class answers first, and the two borders below override it. The label border returns
  // early and so wins if both zones meet.
  TCustomDBAxisGridVx::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
  if (UseRightToLeftAlignment()) X = ClientWidth() - X;
  const Integer B = HorzAxis()->FixedBoundary();
  if (FDataColOffset == 1 && B - VertLineWidth() - 4 < X && X < B + 4) {
    State = gsColSizingVx;
    Index = 0;
    SizingPos = B;
    SizingOfs = B - X - 1;
    return;
  }
  const Integer E = HorzAxis()->GridClientStop();
  // The data column's right edge reacts within 2 pixels either way, 298 to 302 for an edge at 300,
  // unless its width is 0.
  if (FDataColParams->ColWidth() != 0 && E - 3 < X && X < E + 3) {
    State = gsColSizingVx;
    Index = FDataColOffset;
    SizingPos = E;
    SizingOfs = E - X - 1;
  }
}

void TCustomDBVertGridVx::DefaultCellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                                const TRect&, const TPoint&, const TPoint&) {
  if (Button != mbLeft) return;
  const bool Double = Shift.Contains(ssDouble);
  if (TDBVertGridCategoryTreeNodeVx* Node = CurrentCategoryRowNode()) {
    // A category folds on a double click, and a single one changes nothing here.
    if (Double) Node->SetExpanded(!Node->Expanded());
    return;
  }
  TFieldRowVx* R = FieldRowAtRow(Cell.Y);
  // DblClickNextVal names the one kind of click that changes the value: rows with it set ignore
  // single clicks, the others ignore double ones.
  if (!R || Cell.X < FDataColOffset || Double != R->DblClickNextVal()) return;
  const TAxisBarVxType T = R->GetBarType();
  if ((T == ctKeyImageList || T == ctCheckboxes) && R->CanModify(true))
    R->SetNextFieldValue(Shift.Contains(ssShift) ? -1 : 1);
}

// --- timed scroll, cancel, hot tracking -------------------------------------

void TCustomDBVertGridVx::TimedScroll(UInt32 Directions) {
  // The directions of the base grid's timer: 1 left, 2 right, 4 up, 8 down.
  constexpr UInt32 Up = 4, Down = 8;
  TAxisGridDataLinkVx* Link = DataLink();
  if (Link && Link->Active()) {
    // Enough steps to pass the edge of the buffered records. With 10 records buffered and number 3
    // active, counting from 0, Up moves by -4 to one before the first and Down by 7 to one after
    // the last.
    if (Directions & Up) Link->MoveBy(-(Link->ActiveRecord() + 1));
    if (Directions & Down) Link->MoveBy(Link->RecordCount() - Link->ActiveRecord());
    // The handled directions are removed so the base class does not scroll them again: 6, up and
    // right, leaves 2. With an inactive link it gets them unchanged.
    Directions &= ~(Up | Down);
  }
  if (Directions != 0) TCustomDBAxisGridVx::TimedScroll(Directions);
}

void TCustomDBVertGridVx::CancelMode() {
  TCustomDBAxisGridVx::CancelMode();
  // A cancelled press gets no release, so tracking and its timer have to end here.
  if (FTracking) StopTracking();
}

void TCustomDBVertGridVx::UpdateHotTrackInfo(Integer X, Integer Y) {
  TCustomDBAxisGridVx::UpdateHotTrackInfo(X, Y);
  const TGridCoord H = HotTrackCell();
  FHotTrackAxisBar = H.X >= 0 && H.Y >= 0 ? FieldRowAtRow(H.Y) : nullptr;
}

void TCustomDBVertGridVx::SetHotTrackSpotInfo(TGridHotTrackSpotVx* Spot, Integer X, Integer Y) {
  TCustomDBAxisGridVx::SetHotTrackSpotInfo(Spot, X, Y);
  auto* S = dynamic_cast<TDBVertGridHotTrackSpotVx*>(Spot);
  if (!S) return;
  TFieldRowVx* R = S->Col() >= 0 && S->Row() >= 0 ? DataCellRow(S->Col(), S->Row()) : nullptr;
  // The button number is stored as part of the spot, with -1 for none, so that HotTrackSpotsEqual
  // can compare it.
  S->SetHotTrackEditButton(R ? GetEditButtonIndexAt(S->Col(), S->Row(), R, S->InCellX(), S->InCellY()) : -1);
}

bool TCustomDBVertGridVx::HotTrackSpotsEqual(TGridHotTrackSpotVx* A, TGridHotTrackSpotVx* B) {
  if (!TCustomDBAxisGridVx::HotTrackSpotsEqual(A, B)) return false;
  auto* SA = dynamic_cast<TDBVertGridHotTrackSpotVx*>(A);
  auto* SB = dynamic_cast<TDBVertGridHotTrackSpotVx*>(B);
  // Two spots in one cell still differ when the mouse passes from one button to another. If either
  // is of another type, the base class's verdict stands.
  return !SA || !SB || SA->HotTrackEditButton() == SB->HotTrackEditButton();
}

Integer TCustomDBVertGridVx::GetEditButtonIndexAt(Integer ACol, Integer ARow, TFieldRowVx* Row, Integer InCellX,
                                                  Integer InCellY) {
  if (!Row || ACol < 0 || ARow < 0 || InCellX < 0 || InCellY < 0 || ACol < FDataColOffset) return -1;
  const TRect R = CellRect(ACol, ARow);
  // Buttons fill the right end of the cell and are one button high, so in a taller row the space
  // beneath them does not count.
  const TRect Area(R.Right - Row->EditButtonsWidth(), R.Top, R.Right, R.Top + Row->InplaceEditorButtonHeight());
  const TPoint P(InCellX + R.Left, InCellY + R.Top);
  if (P.Y > Area.Bottom || P.X < Area.Left) return -1;
  const Integer FlatExtra = Flat() ? 1 : 0;
  Integer Left = Area.Left;
  // Left runs along as the right edge of the button just passed. From 100 with a 16 wide button it
  // becomes 116, and a point at 110 returns 0.
  if (Row->EditButton() && Row->EditButton()->Visible()) {
    Left += Row->InplaceEditorButtonWidth() + FlatExtra;
    if (Left > P.X) return 0;
  }
  TAxisBarEditButtonsVx* Buttons = Row->EditButtons();
  for (Integer I = 0; Buttons && I < Buttons->Count(); ++I) {
    TEditButtonVx* B = Buttons->EditButton(I);
    // A hidden button takes no room but keeps its number, so the results still match the list.
    if (!B->Visible()) continue;
    // A button's own width gets the flat margin on both sides, the default width on one: in a flat
    // grid 20 adds 22, and a default of 16 adds 17.
    Left += FlatExtra + (B->Width() > 0 ? B->Width() + FlatExtra : Row->InplaceEditorButtonWidth());
    if (Left > P.X) return I + 1;
  }
  return -1;
}

// --- design time ---------------------------------------------------------------

namespace {

// A designer leaves a grid alone while its rows would come from default
// fields or an inactive link.
bool RowsDesignable(TCustomDBVertGridVx* G) {
  TAxisGridDataLinkVx* Link = G->DataLink();
  if (!Link) return false;
  // Rows defined by hand exist without data, so they can be designed even while the link is
  // inactive.
  if (G->Rows()->State() == csCustomized) return true;
  TDataSet* DS = Link->DataSet();
  return Link->Active() && !(DS && DS->DefaultFields());
}

}  // namespace

void TCustomDBVertGridVx::CMDesignHitTest(TMessage& Message) {
  TCustomDBAxisGridVx::CMDesignHitTest(Message);
  // The base class may claim a hit on rows that do not belong to the design; that claim is
  // withdrawn.
  if (Message.Result != 0 && !RowsDesignable(this)) {
    Message.Result = 0;
    return;
  }
  const TPoint P = LParamToPoint(Message.LParam);
  // Labels of hand-defined rows belong to the designer, which learns from DesignHitTestObject what
  // was hit.
  if (Rows()->State() == csCustomized && FOptions.Contains(dgvhLabelCol) && MouseCoord(P.X, P.Y).X == 0)
    Message.Result = 1;
}

TObject* TCustomDBVertGridVx::DesignHitTestObject(Integer X, Integer Y) {
  if (Rows()->State() != csCustomized || !FOptions.Contains(dgvhLabelCol)) return nullptr;
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X != 0 || Cell.Y < 0) return nullptr;
  if (!RowCategoriesActive()) return FieldRowAtRow(Cell.Y);
  TDBVertGridCategoryTreeNodeVx* N = FlatNode(this, Cell.Y);
  if (!N) return nullptr;
  // With categories shown a label may stand for a field row or for a category, and the node's type
  // decides which object is returned.
  if (N->RowType() == vgctFieldRowVx) return N->FieldRow();
  return N->CategoryProp();
}

void TCustomDBVertGridVx::WndProc(TMessage& Message) {
  // A sizing or moving gesture in progress is not intercepted and takes the normal way at the end.
  if (Message.Msg == WM_LBUTTONDOWN && ComponentState().Contains(csDesigning) && UsesDesignControler() &&
      GridState() == gsNormalVx) {
    const TPoint P = LParamToPoint(Message.LParam);
    if (DBGridVxDesigntControler()->IsDesignHitTest(this, P.X, P.Y, TShiftState{ssLeft})) {
      // A child control under the press takes it first.
      if (TControl* C = ControlAtPos(P, false); C && C->Parent() == this) {
        // The child expects the point relative to its own corner.
        const TPoint CP(P.X - C->Left(), P.Y - C->Top());
        Message.Result = C->Perform(Message.Msg, Message.WParam, PointToLParam(CP));
        return;
      }
      // The grid's own handlers, past the axis grid's window procedure.
      SetControlState(ControlState() + TControlState{csLButtonDown});
      {
        // The button state lasts just for the dispatch and is taken back even if a handler raises.
        TScopeGuard Release([&] { SetControlState(ControlState() - TControlState{csLButtonDown}); });
        Dispatch(Message);
      }
      return;
    }
  }
  TCustomDBAxisGridVx::WndProc(Message);
}

// --- row drag ----------------------------------------------------------------

bool TCustomDBVertGridVx::CheckBeginRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  // A category grid decides by indentation. With rows 20 high, a field row at level 2 can be
  // dragged from X = 20 within the label column. A category at level 1 starts at 20 too, right of
  // the square whose press folds it.
  if (!RowCategoriesActive()) return TCustomDBAxisGridVx::CheckBeginRowDrag(Origin, Destination, MousePos);
  TDBVertGridCategoryTreeNodeVx* N = FlatNode(this, Row());
  if (!N) return false;
  const Integer D = DefaultRowHeight();
  const Integer L = N->Level();
  const TGridCoord Cell = MouseCoord(MousePos.X, MousePos.Y);
  if (N->RowType() == vgctFieldRowVx) return Cell.X == 0 && MousePos.X >= D * (L - 1);
  if (N->CategoryProp() && Cell.Y >= 0) return MousePos.X >= D * L;
  return false;
}

bool TCustomDBVertGridVx::CheckRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  // A refusal by the base class is final; the category rules merely adjust the destination of a
  // drag it permits.
  if (!TCustomDBAxisGridVx::CheckRowDrag(Origin, Destination, MousePos)) return false;
  if (!RowCategoriesActive()) return true;
  return CalcDestinationRowDrag(Origin, Destination, MousePos);
}

bool TCustomDBVertGridVx::CalcDestinationRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  // The base class works on a copy, so the caller's Origin stays as it was.
  Integer O = Origin;
  const bool Result = TCustomDBAxisGridVx::CheckRowDrag(O, Destination, MousePos);
  if (!Result || !RowCategoriesActive()) return Result;
  TDBVertGridCategoryTreeNodeVx* F = FlatNode(this, Origin);
  TDBVertGridCategoryTreeNodeVx* T = FlatNode(this, Destination);
  if (!F || !T) return Result;
  TDBVertGridCategoryTreeListVx* Tree = RowCategories()->CurrentCategoryTree();
  if (F->RowType() == vgctFieldRowVx) {
    if (T->NodeParent() != F->NodeParent()) {
      if (RowCategories()->RowMoveOptions().Contains(crmoFieldRowMoveToOtherCategoryVx) &&
          RowCategories()->CategoryGroupingType() == cgtFieldRowCategoryNameVx) {
        // Row 0 is the first category's header and no category lies above it, so the drop goes
        // just below it.
        if (Destination == 0 && T->RowType() == vgctCategoryRowVx) Destination = 1;
      } else if (TDBVertGridCategoryTreeNodeVx* P = F->NodeParent()) {
        // The row may not leave its category, so the target is held at the near end of it. With
        // headers at 0 and 4 and fields at 1 to 3 and 5 to 6, dragging 2 over 5 gives 3, and
        // dragging 6 over 1 gives 5.
        TDBVertGridCategoryTreeNodeVx* C = Origin < Destination ? LastChild(P) : FirstChild(P);
        if (C) Destination = Tree->FlatIndexOfNode(C);
      }
    }
  } else if (T->NodeParent() == F) {
    // A category dropped on one of its own rows goes nowhere.
    Destination = Origin;
  } else if (T->RowType() == vgctFieldRowVx) {
    TDBVertGridCategoryTreeNodeVx* P = T->NodeParent();
    if (P) {
      // A category must not land inside another one. In the same layout, header 0 over row 5 goes
      // to 6, the end of that category, and header 4 over row 2 goes to 0, its header.
      TDBVertGridCategoryTreeNodeVx* C = Origin < Destination ? LastChild(P) : P;
      if (C) Destination = Tree->FlatIndexOfNode(C);
    }
  } else if (Origin < Destination && T->Expanded()) {
    // Going down onto an open category means passing its rows as well: header 0 over header 4 also
    // ends at 6.
    if (TDBVertGridCategoryTreeNodeVx* C = LastChild(T)) Destination = Tree->FlatIndexOfNode(C);
  }
  return Result;
}

bool TCustomDBVertGridVx::EndRowDrag(Integer& Origin, Integer& Destination, const TPoint& MousePos) {
  // The base class's answer is returned when the row stays within its category. Once this method
  // has settled the drop itself it returns false.
  bool Result = TCustomDBAxisGridVx::EndRowDrag(Origin, Destination, MousePos);
  if (!RowCategoriesActive()) return Result;
  // The destination is corrected by the same rules as during the drag, so the drop agrees with
  // them.
  CalcDestinationRowDrag(Origin, Destination, MousePos);
  TDBVertGridCategoryTreeNodeVx* F = FlatNode(this, Origin);
  TDBVertGridCategoryTreeNodeVx* T = FlatNode(this, Destination);
  if (!F || !T) return Result;
  TDBVertGridCategoryTreeListVx* Tree = RowCategories()->CurrentCategoryTree();
  if (F->RowType() == vgctCategoryRowVx) {
    // A field row under the drop stands for the category that holds it.
    if (T->RowType() == vgctFieldRowVx) T = T->NodeParent();
    if (T && T->CategoryProp() && F->CategoryProp()) F->CategoryProp()->SetIndex(T->CategoryProp()->Index());
    return false;
  }
  if (F->NodeParent() == T->NodeParent()) return Result;
  TDBVertGridCategoryTreeNodeVx* FP = F->NodeParent();
  // The only row of a category stays where it is.
  if (!FP || FP->Count() <= 1) return false;
  TFieldRowVx* R = F->FieldRow();
  if (!R) return false;
  const bool Down = Origin < Destination;
  // This is the position in the row collection, not the grid row; the grouping by category can
  // make the two orders differ.
  Integer NewIndex = R->Index();
  String NewCategory;
  auto CategoryOf = [](TDBVertGridCategoryTreeNodeVx* N) {
    TDBVertGridCategoryTreeNodeVx* C = N->RowType() == vgctCategoryRowVx ? N : N->NodeParent();
    return C ? C->CategoryName() : String();
  };
  if (T->RowType() == vgctFieldRowVx) {
    TFieldRowVx* Q = T->FieldRow();
    NewIndex = Q->Index();
    // Taking the row out from before its target shifts the target down by one. Moving row 2 in
    // front of row 5 therefore needs index 4.
    if (!Down && R->Index() < Q->Index()) --NewIndex;
    NewCategory = CategoryOf(T);
  } else if (Down) {
    if (T->Count() > 0) {
      // A drop from above onto a header goes to the start of that category. Its first row is the
      // next flat row when open, and has to come from the node when closed.
      TDBVertGridCategoryTreeNodeVx* N = T->Expanded() ? FlatNode(this, Tree->FlatIndexOfNode(T) + 1) : FirstChild(T);
      if (N && N->FieldRow()) {
        NewIndex = N->FieldRow()->Index();
        if (R->Index() < NewIndex) --NewIndex;
      }
      NewCategory = N ? CategoryOf(N) : T->CategoryName();
    } else {
      // An empty category offers no row to line up with, so the row keeps its index and just
      // changes its category.
      NewCategory = T->CategoryName();
    }
  } else {
    // A drop from below onto a header goes to the end of whatever stands above it.
    TDBVertGridCategoryTreeNodeVx* P = FlatNode(this, Tree->FlatIndexOfNode(T) - 1);
    if (P && P->RowType() == vgctFieldRowVx && P->FieldRow()) {
      NewIndex = P->FieldRow()->Index();
      // The row goes right behind P: from index 6 with P at 2 it gets 3. Coming from a lower index
      // it takes P's own, since P moves down by one.
      if (NewIndex < R->Index()) ++NewIndex;
      NewCategory = CategoryOf(P);
    } else if (P && P->Count() > 0 && FirstChild(P)->FieldRow()) {
      // Here a closed category stands above, and the row goes in front of its first row.
      NewIndex = FirstChild(P)->FieldRow()->Index();
      if (R->Index() < NewIndex) --NewIndex;
      NewCategory = P->CategoryName();
    } else if (P) {
      NewCategory = P->CategoryName();
    } else {
      // Nothing above the first category: the row keeps its place and category.
      return false;
    }
  }
  // Index and category are both worked out before either is changed, so the lookups above saw the
  // tree as it was during the drag.
  R->SetIndex(NewIndex);
  R->SetCategoryName(NewCategory);
  return false;
}

}  // namespace vx
