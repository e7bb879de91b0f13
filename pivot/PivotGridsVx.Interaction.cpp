// What the user does with the pivot grid beyond scrolling and selecting:
// expanding and collapsing groups and levels, sorting by a caption or a
// data column, the value filter drop-down, dragging field captions, editing
// data cells through the two application events, copying cells as text.
// Every cell is read through GetVisPivotGridArray.

#include <algorithm>
#include <memory>

#include "dbgrid/FilterDropDownFormsVx.h"
#include "foundation/DynVarsVx.h"
#include "memtable/MemTableVx.h"
#include "pivot/PivotGridsVx.h"
#include "pivot/PivotGridsVxInternal.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Messages.h"
#include "toolctrls/GridToolCtrlsVx.h"
#include "toolctrls/ToolCtrlsVx.h"

namespace vx {

namespace {

// Null counts as no caption, so callers may pass the result of a cell lookup straight in, as the
// drop hit test does.
bool IsFieldNameCell(const TPivotCellVx* Cell) {
  return Cell && (Cell->CelType == sctFieldNameForRowVx || Cell->CelType == sctFieldNameForColVx);
}

// A missing cell, a Null value and an unassigned value give the same empty string. The editor text
// and the clipboard text both come from here, so an empty cell looks alike in both.
String CellValueText(const TPivotCellVx* Cell) {
  if (!Cell || VarIsNull(Cell->Value) || VarIsEmpty(Cell->Value)) return String();
  return VarToStr(Cell->Value);
}

// May be called at any point of a drag, even when no line was shown: the visibility test makes a
// second call do nothing.
void HideMoveLine() {
  TGridMoveLineVx* L = GetMoveLineVx();
  if (L->Visible()) L->Hide();
}

// Keys of the source table against the keys of a cell: Nulls match Nulls.
bool SameKey(const Variant& A, const Variant& B) {
  // The Null test has to come first. After it an unassigned value matches nothing, not even
  // another unassigned one, so a key that was never filled in cannot select a record.
  if (VarIsNull(A) || VarIsNull(B)) return VarIsNull(A) && VarIsNull(B);
  if (VarIsEmpty(A) || VarIsEmpty(B)) return false;
  return VarSameValue(A, B);
}

// The summary functions whose value over a single record is that record's
// value, so that writing the typed value makes the cell show it.
bool WritesThroughOneRecord(TPivotValueTypeVx F) {
  // Over one record holding 5, the sum, average, minimum, maximum and product are each 5. A count
  // would show 1 whatever was typed, so functions outside this list are refused when an edit is
  // written back.
  return F == svtSumVx || F == svtAvgVx || F == svtMinVx || F == svtMaxVx || F == svtProductVx;
}

}  // namespace

// ---------------------------------------------------------------------------
// Drag objects

TPivotGridDrabObj* TCustomPivotGridVx::PivotDragObjectOf(TObject* Source) {
  // Source may be the drag object itself or the control the drag came from; this first test covers
  // the former.
  if (auto* O = dynamic_cast<TPivotGridDrabObj*>(Source)) return O;
  // A control's own drag object reaches the targets as the control.
  auto* O = dynamic_cast<TPivotGridDrabObj*>(DragObject());
  // The running drag object is taken only if it belongs to Source; otherwise the caller gets
  // nullptr and treats the drag as foreign.
  if (O && Source && O->Control() == Source) return O;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Hit testing

Integer TCustomPivotGridVx::GetMouseHitCellState(TPivotCellVx* Cell, const TPoint& Pos, const TRect& CellRect,
                                                 TRect& ButtonRect) {
  // The result is 0 for nothing special, 1 for the filter button and 4 for the expand sign.
  // ButtonRect is cleared first and then filled whenever the caption has an active filter button,
  // even if Pos misses it; only result 1 says that it was hit.
  ButtonRect = TRect();
  if (!IsFieldNameCell(Cell)) return 0;
  const bool RTL = UseRightToLeftAlignment();
  // The button is tested before the sign, so where the two overlap in a narrow caption the click
  // opens the filter.
  if (Cell->DrawFilterButton && Cell->PivotField && FOptions.Contains(pgoDataFiltersVx)) {
    TRect Area;
    GetFilterButtonRect(CellRect, ButtonRect, Area, RTL);
    if (ButtonRect.Contains(Pos)) return 1;
  }
  // The sign's hit area is as wide as the sign but as high as the whole cell. With a size of 9 and
  // a cell from 100 to 160, X hits from 100 to 108, or from 151 to 159 when the grid runs right to
  // left.
  if (Cell->VertAggrLevelRow > 0 || Cell->HorzAggrLevelCol > 0) {
    const Integer S = SignSquareSize();
    const bool InSign = RTL ? Pos.X >= CellRect.Right - S && Pos.X < CellRect.Right
                            : Pos.X >= CellRect.Left && Pos.X < CellRect.Left + S;
    if (InSign && Pos.Y >= CellRect.Top && Pos.Y < CellRect.Bottom) return 4;
  }
  return 0;
}

// The hit code alone, for callers that have no use for the button rectangle.
Integer TCustomPivotGridVx::GetCellHitArea(TPivotCellVx* Cell, const TRect& CellRect, const TPoint& Pos) {
  TRect Button;
  return GetMouseHitCellState(Cell, Pos, CellRect, Button);
}

// Tests only the inner edge of the sign strip. The caller must already know that Pos lies inside
// CellRect, because a point beyond the outer edge would pass too.
bool TCustomPivotGridVx::InSignArea(const TRect& CellRect, const TPoint& Pos) {
  const Integer S = SignSquareSize();
  return UseRightToLeftAlignment() ? Pos.X >= CellRect.Right - S : Pos.X < CellRect.Left + S;
}

// ---------------------------------------------------------------------------
// Mouse

void TCustomPivotGridVx::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Kept for MouseMove, which starts a caption drag only once the mouse has left this point.
  FMouseDownPos = TPoint(X, Y);
  TCustomGridVx::MouseDown(Button, Shift, X, Y);
}

// The group signs in the top row get the click first. When one of them takes it, the inherited
// handler is skipped, so the press neither moves the current cell nor begins a selection.
void TCustomPivotGridVx::WMLButtonDown(TMessage& Message) {
  const TPoint P = LParamToPoint(Message.LParam);
  if (CheckTopGroupRowMouseDown(mbLeft, KeysToShiftState(Message.WParam), P.X, P.Y)) return;
  TCustomGridVx::WMLButtonDown(Message);
}

void TCustomPivotGridVx::CellMouseDown(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                       const TRect& ACellRect, const TPoint& GridMousePos,
                                       const TPoint& CellMousePos) {
  // Each press starts with no drag pending. This comes before the early returns below, so a press
  // elsewhere cannot leave an old caption ready to be dragged.
  FDragCell = nullptr;
  FDragStarted = false;
  TCustomGridVx::CellMouseDown(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  if (Button != mbLeft) return;
  if (Cell.X < 0 || Cell.Y < 0) return;
  // Read after the inherited call, which may have turned the press into column or row sizing; such
  // a press must not expand or drag anything.
  if (GridState() == gsColSizingVx || GridState() == gsRowSizingVx) return;
  if (Cell.X >= FVisPivotColCount || Cell.Y >= FVisPivotRowCount) return;
  TPivotCellVx* C = GetVisPivotGridArray(Cell.X, Cell.Y);
  if (!C) return;
  if (IsFieldNameCell(C)) {
    TRect ButtonRect;
    const Integer Hit = GetMouseHitCellState(C, GridMousePos, ACellRect, ButtonRect);
    // Button and sign clicks return before FDragCell is set, so neither can turn into a caption
    // drag.
    if (Hit == 1) {
      FilterFormDropDown(C, ACellRect, ButtonRect);
      return;
    }
    if (Hit == 4) {
      // The new state is stored in the caption and applied to its whole level. A caption with
      // VertAggrLevelRow of 1 or more drives a column level; otherwise HorzAggrLevelCol names the
      // row level.
      const bool Expanded = !C->Expanded;
      C->Expanded = Expanded;
      if (C->VertAggrLevelRow >= 1)
        SetColLevelExpanded(C->VertAggrLevelRow, Expanded);
      else
        SetRowLevelExpanded(C->HorzAggrLevelCol, Expanded);
      InvalidateGrid();
      return;
    }
    // The caption is only remembered here. A press without movement stays a click and sorts in
    // CellMouseClick; movement makes MouseMove start the drag.
    if (C->PivotField) {
      FDragCell = C;
      TStringList* List = C->CelType == sctFieldNameForRowVx ? GetActualRowFlds() : GetActualColFlds();
      FDragPos = List ? List->IndexOf(C->PivotField->FieldName()) : -1;
    }
    return;
  }
  if (C->CelType == sctAxisValueVx && C->ShowGroupingSign && InSignArea(ACellRect, GridMousePos)) {
    // Columns left of the row field count belong to the row axis, the rest to the column axis.
    // With two row fields, a sign in column 1 toggles a row node and one in column 2 a column
    // node. A cell without the matching node changes nothing.
    if (Cell.X < ActualRowFldsCount()) {
      if (C->RowsTreeNode) SetAxisRowExpandedState(C, !C->RowsTreeNode->Expanded());
    } else if (C->ColsTreeNode) {
      SetAxisColExpandedState(C, !C->ColsTreeNode->Expanded());
    }
    InvalidateGrid();
  }
}

void TCustomPivotGridVx::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  // FDragStarted lets one press start one drag at most; without it each further move would try
  // again. The comparison with the pressed point filters out moves that report the same position.
  if (FDragCell && !FDragStarted && MouseCapture() && CanMouseTrackMode() && !Dragging() &&
      !(TPoint(X, Y) == FMouseDownPos))
    StartDrag();
  TCustomGridVx::MouseMove(Shift, X, Y);
}

void TCustomPivotGridVx::StartDrag() {
  // Set before BeginDrag, which starts the drag at once, so mouse messages handled meanwhile
  // already see the drag as started. CellMouseClick reads the same flag to avoid sorting after a
  // drag.
  FDragStarted = true;
  BeginDrag(true);
}

void TCustomPivotGridVx::CellMouseClick(const TGridCoord& Cell, TMouseButton Button, TShiftState Shift,
                                        const TRect& ACellRect, const TPoint& GridMousePos,
                                        const TPoint& CellMousePos) {
  TCustomGridVx::CellMouseClick(Cell, Button, Shift, ACellRect, GridMousePos, CellMousePos);
  // A double click, a click that became a drag and a grid without data do not sort.
  if (Shift.Contains(ssDouble) || GridIsEmpty() || FDragStarted || Button != mbLeft ||
      !FOptions.Contains(pgoDataSortingVx))
    return;
  if (Cell.X < 0 || Cell.Y < 0 || Cell.X >= FVisPivotColCount || Cell.Y >= FVisPivotRowCount) return;
  TPivotCellVx* C = GetVisPivotGridArray(Cell.X, Cell.Y);
  if (!C) return;
  if (IsFieldNameCell(C) && C->PivotField) {
    // The filter button and the sign were already served on mouse down; sorting here as well would
    // make one click do two things.
    if (GetCellHitArea(C, ACellRect, GridMousePos) != 0) return;
    // Sorting by a caption and sorting by a data column exclude each other: -1 switches the column
    // sort off.
    FDataSortColNum = -1;
    C->PivotField->SetNextSortOrder();
  } else if (Cell.Y == FStartDataRow - 1 && Cell.X >= FStartDataCol) {
    // The sort column is kept as a position in the source array, not as a visible column, hence
    // the conversion before the comparison.
    Integer X = 0, Y = 0;
    VisPivotPosToSrcArrayPos(Cell.X, Cell.Y, X, Y);
    if (X == FDataSortColNum) {
      // The first click on a data column sorts descending, the second ascending, the third
      // descending again. Clicking another column starts over with descending.
      FDataSortSortOrder = FDataSortSortOrder == soAscVx ? soDescVx : soAscVx;
    } else {
      FDataSortColNum = X;
      FDataSortSortOrder = soDescVx;
    }
  } else {
    return;
  }
  // The order matters: the visible array is made from the row tree, so the tree must be sorted
  // first, and the repaint comes last.
  ResortRowSortingTree();
  MakeVisPivotGridArray();
  InvalidateGrid();
}

// Gives one rectangle per row axis column except the last; the index in Cells is the column. An
// empty rectangle means that this column has no group cell at the top, so callers must test for
// it.
void TCustomPivotGridVx::GetTopGroupRowCells(std::vector<TRect>& Cells) {
  Cells.clear();
  const Integer R = ActualRowFldsCount();
  // With fewer than two row fields there is no outer group, and Cells stays empty.
  if (GridIsEmpty() || R < 2) return;
  const Integer Top = TopRow();
  Cells.assign(static_cast<size_t>(R - 1), TRect());
  if (Top >= FVisPivotRowCount) return;
  for (Integer I = 0; I < R - 1; ++I) {
    TPivotCellVx* C = GetVisPivotGridArray(I, Top);
    TPivotCellVx* Below = Top + 1 < FVisPivotRowCount ? GetVisPivotGridArray(I, Top + 1) : nullptr;
    // Both the top cell and the one below it must have a master row, so a group whose last row is
    // at the top gets no rectangle.
    if (C && C->MasterRow >= 0 && Below && Below->MasterRow >= 0 && C->VertAggrLevelRow < C->VertAggrLevelCol)
      Cells[static_cast<size_t>(I)] = CellRect(I, Top, false, false);
  }
}

// Collapses the group whose cell stands in the top visible row. True means the click was used up;
// false lets the normal mouse handling go on.
bool TCustomPivotGridVx::CheckTopGroupRowMouseDown(TMouseButton Button, TShiftState, Integer X, Integer Y) {
  if (Button != mbLeft) return false;
  std::vector<TRect> Cells;
  GetTopGroupRowCells(Cells);
  const TPoint P(X, Y);
  for (size_t I = 0; I < Cells.size(); ++I) {
    const TRect& R = Cells[I];
    // The containment test must precede InSignArea, which checks one edge only.
    if (R.IsEmpty() || !R.Contains(P) || !InSignArea(R, P)) continue;
    TPivotCellVx* C = GetVisPivotGridArray(static_cast<Integer>(I), TopRow());
    if (!C || C->MasterRow < 0 || C->MasterRow >= ArrayRowCount()) return false;
    // The top cell merely belongs to the group. The cell that owns the tree node is found through
    // MasterRow, in the full array and not in the visible one.
    TPivotCellVx* Group = ArrayCell(static_cast<Integer>(I), C->MasterRow);
    // Fetched before the collapse, because the search afterwards goes by the node and no longer
    // needs the cell.
    TPivotAxisTreeNodeVx* Node = Group->RowsTreeNode;
    SetAxisRowExpandedState(Group, false);
    TGridCoord Pos{-1, -1};
    if (Node) GetVisPivotGridArrayPosByAxisTreeNode(Node, Pos);
    // Brings the collapsed group's own row to the top. If the node was not found, Pos.Y is -1, the
    // test fails and the scroll position stays as it is.
    if (Pos.Y >= FixedRowCount() && Pos.Y < RowCount()) SetTopRow(Pos.Y);
    InvalidateGrid();
    return true;
  }
  return false;
}

// Searches by address, column by column, and returns the first match. A null or absent cell leaves
// Pos at -1, -1.
void TCustomPivotGridVx::GetVisPivotGridArrayPosByAxisCell(TPivotCellVx* Cell, TGridCoord& Pos) {
  Pos = TGridCoord{-1, -1};
  if (!Cell) return;
  for (Integer X = 0; X < FFullVisPivotColCount; ++X)
    for (Integer Y = 0; Y < FVisPivotRowCount; ++Y)
      if (GetVisPivotGridArray(X, Y) == Cell) {
        Pos = TGridCoord{X, Y};
        return;
      }
}

void TCustomPivotGridVx::GetVisPivotGridArrayPosByAxisTreeNode(TPivotAxisTreeNodeVx* Node, TGridCoord& Pos) {
  Pos = TGridCoord{-1, -1};
  if (!Node) return;
  // Row nodes stand only in the row axis columns.
  const Integer Cols = std::min(FFullVisPivotColCount, std::max(FStartDataCol, 1));
  // At least one column is searched even when FStartDataCol is 0. As with the cell search, -1, -1
  // reports that nothing was found.
  for (Integer X = 0; X < Cols; ++X)
    for (Integer Y = 0; Y < FVisPivotRowCount; ++Y) {
      TPivotCellVx* C = GetVisPivotGridArray(X, Y);
      if (C && C->RowsTreeNode == Node) {
        Pos = TGridCoord{X, Y};
        return;
      }
    }
}

// ---------------------------------------------------------------------------
// Dragging captions

void TCustomPivotGridVx::DoStartDrag(TDragObject*& DragObject) {
  TCustomGridVx::DoStartDrag(DragObject);
  // The inherited call may have supplied a drag object of its own, which then stands.
  if (DragObject) return;
  auto* Obj = new TPivotGridDrabObj(this);
  Obj->SetDragCell(FDragCell);
  // The field and its name travel in the object, because a grid other than the source takes them
  // from there and does not look at the drag cell.
  if (FDragCell && FDragCell->PivotField) {
    Obj->SetPivotField(FDragCell->PivotField);
    Obj->SetPivotFieldName(FDragCell->PivotField->FieldName());
  }
  DragObject = Obj;
}

bool TCustomPivotGridVx::DragDropHitTestInfo(Integer X, Integer Y, TPoint& Point, Integer& Height, Integer& DropPos,
                                             TPivotCellVx*& DropCell) {
  // The outputs are set to neutral values first, so each early return of false leaves them
  // defined.
  DropCell = nullptr;
  DropPos = -1;
  Height = 0;
  Point = TPoint();
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X < 0 || Cell.Y < 0 || Cell.X >= FFullVisPivotColCount || Cell.Y >= FVisPivotRowCount) return false;
  const Integer R = ActualRowFldsCount();
  const Integer C = ActualColFldsCount();
  Integer TX = Cell.X, TY = Cell.Y;
  // Positions beside the captions are moved to the nearest one. With 2 row and 3 column fields,
  // column captions stand in cells 2 to 4 of row 0 and row captions in cells 0 and 1 of row 3. A
  // mouse over cell 7, 0 aims at 4, 0; over 0, 0 at 2, 0; over 5, 3 at 1, 3.
  if (Cell.Y == 0 && Cell.X >= R + C) {
    TX = R + C - 1;
  } else if (Cell.Y == 0 && Cell.X < R) {
    TX = R;
  } else if (Cell.Y == C && Cell.X >= R) {
    TX = R - 1;
    TY = C;
  }
  if (TX < 0 || TX >= FFullVisPivotColCount || TY >= FVisPivotRowCount) return false;
  TPivotCellVx* Target = GetVisPivotGridArray(TX, TY);
  if (!IsFieldNameCell(Target)) return false;
  if (TPivotGridDrabObj* Obj = dynamic_cast<TPivotGridDrabObj*>(DragObject());
      Obj && Obj->Control() == this && Obj->DragCell() && FPivotDataSource) {
    TStringList* Own =
        Obj->DragCell()->CelType == sctFieldNameForRowVx ? FPivotDataSource->RowFields() : FPivotDataSource->ColumnFields();
    // When the axis list that the dragged caption comes from is empty, there is no field to take
    // away, so no drop is offered.
    if (Own->Count() == 0) return false;
  }
  const TRect TR = CellRect(TX, TY, false, false);
  // X is the real mouse position even when the target was moved to a neighbour, so a mouse far to
  // the right of the last caption counts as its right half and means appending.
  const bool RightEdge = X > (TR.Left + TR.Right) / 2;
  Point = TPoint(RightEdge ? TR.Right : TR.Left, TR.Top);
  Height = TR.Height();
  DropCell = Target;
  const bool HasCols = FPivotDataSource && FPivotDataSource->ColumnFields()->Count() > 0;
  const bool HasRows = FPivotDataSource && FPivotDataSource->RowFields()->Count() > 0;
  // DropPos is an index into the target axis list, before or after the caption. With 2 row fields,
  // the right half of the caption in cell 4 gives 4 - 2 + 1 = 3. On an axis without fields the
  // index does not step past the caption, as there is nothing to stand behind.
  if (Target->CelType == sctFieldNameForColVx)
    DropPos = !RightEdge ? TX - R : (HasCols ? TX - R + 1 : TX - R);
  else
    DropPos = !RightEdge ? TX : (HasRows ? TX + 1 : TX);
  return true;
}

void TCustomPivotGridVx::DragOver(TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept) {
  Accept = false;
  TCustomGridVx::DragOver(Source, X, Y, State, Accept);
  // The inherited answer is dropped on purpose: from here on only a caption drag over a valid
  // place is accepted.
  Accept = false;
  TPoint Point;
  Integer Height = 0, Pos = -1;
  TPivotCellVx* Target = nullptr;
  const bool Found = PivotDragObjectOf(Source) && DragDropHitTestInfo(X, Y, Point, Height, Pos, Target);
  // The answer to the leave decides whether a release drops here.
  if (State == dsDragLeave) {
    HideMoveLine();
    Accept = Found;
    return;
  }
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X < 0 || Cell.Y < 0) return;
  if (!Found) {
    HideMoveLine();
    return;
  }
  Accept = true;
  FDropToCell = Target;
  FDropToPos = Pos;
  TGridMoveLineVx* L = GetMoveLineVx();
  const TPoint Screen = ClientToScreen(Point);
  // A line already on screen is moved; it is started only once per appearance.
  if (L->Visible())
    L->MoveToFor(Screen);
  else
    L->StartShow(Screen, true, Height, this);
}

void TCustomPivotGridVx::DragDrop(TObject* Source, Integer X, Integer Y) {
  TCustomGridVx::DragDrop(Source, X, Y);
  TPivotGridDrabObj* Obj = PivotDragObjectOf(Source);
  TPoint Point;
  Integer Height = 0, Pos = -1;
  TPivotCellVx* Target = nullptr;
  // The place is worked out again from the release point; the position stored by DragOver is not
  // used here.
  if (!Obj || !FPivotDataSource || !DragDropHitTestInfo(X, Y, Point, Height, Pos, Target)) {
    HideMoveLine();
    return;
  }
  TPivotDataSourceVx* DS = FPivotDataSource;
  const bool ToRows = Target->CelType == sctFieldNameForRowVx;
  TStringList* ToList = ToRows ? DS->RowFields() : DS->ColumnFields();
  TStringList* OtherList = ToRows ? DS->ColumnFields() : DS->RowFields();
  pivotinternal::TChoiceBatch Batch(DS);
  try {
    // A field from another control is inserted, while a caption of this grid is moved. A field
    // already on the target axis is left where it is, so no name appears twice.
    if (Obj->Control() != this) {
      TPivotFieldVx* F = Obj->PivotField();
      if (F && ToList->IndexOf(F->FieldName()) < 0) {
        // The batch is told before the lists are touched. Its Changed state later decides whether
        // the data is rebuilt at all.
        Batch.Change();
        // One field stands on one axis: a field taken from the other axis leaves it.
        const Integer Other = OtherList->IndexOf(F->FieldName());
        if (Other >= 0) OtherList->Delete(Other);
        ToList->InsertObject(std::clamp(Pos, 0, ToList->Count()), F->FieldName(), F);
      }
    } else if (TPivotCellVx* From = Obj->DragCell(); From && From->PivotField && From != Target) {
      const bool FromRows = From->CelType == sctFieldNameForRowVx;
      TStringList* FromList = FromRows ? DS->RowFields() : DS->ColumnFields();
      const String Name = From->PivotField->FieldName();
      const Integer Cur = FromList->IndexOf(Name);
      if (FromRows == ToRows) {
        const Integer To = Pos < Cur ? Pos : Pos - 1;
        if (Cur >= 0 && To >= 0 && To < FromList->Count() && To != Cur) {
          Batch.Change();
          FromList->Move(Cur, To);
        }
      } else if (Cur >= 0) {
        Batch.Change();
        FromList->Delete(Cur);
        // Between the axes the field leaves one list and enters the other. Clamping keeps the
        // index valid: 3 on a list of 2 becomes 2, which appends.
        ToList->InsertObject(std::clamp(Pos, 0, ToList->Count()), Name, From->PivotField);
      }
    }
  } catch (...) {
    // The batch is closed and the line hidden before the exception goes on, so a failed drop
    // leaves neither open.
    Batch.End();
    HideMoveLine();
    throw;
  }
  HideMoveLine();
  FDragCell = nullptr;
  if (!Batch.Changed()) return;
  pivot::StartWait();
  // The guard ends the wait state even if closing the batch or building the data throws.
  TScopeGuard OnExit([&] { pivot::StopWait(); });
  Batch.End();
  DS->BuildGridData();
}

// Also reached when the drag ends without a drop, so the line and the remembered caption are
// cleared here as well as in DragDrop.
void TCustomPivotGridVx::DoEndDrag(TObject* Target, Integer X, Integer Y) {
  HideMoveLine();
  FDragCell = nullptr;
  TCustomGridVx::DoEndDrag(Target, X, Y);
}

void TCustomPivotGridVx::FinishDragFrom(TObject*) { HideMoveLine(); }

// ---------------------------------------------------------------------------
// Value filter

TFilterDropDownForm* TCustomPivotGridVx::GetInTitleFilterForm() {
  // An application hook takes precedence over the default form. The caller copes with a null
  // result by not opening anything.
  if (GetFilterDropDownFormProc) return GetFilterDropDownFormProc();
  return DefaultGetFilterDropDownForm();
}

void TCustomPivotGridVx::FilterFormDropDown(TPivotCellVx* Cell, const TRect&, const TRect& ButtonRect) {
  if (!Cell) return;
  // A list still open closes first: it holds the parameter bag that a new
  // opening would replace.
  if (TFilterDropDownForm* Open = FFilterListGuard.Form; Open && Open->Visible()) {
    Open->SetModalResult(mrCancel);
    Open->Close();
  }
  if (HandleAllocated()) {
    // The click that closed this caption's list must not open it again.
    MSG Msg{};
    // The close callback posts this message with the cell's address. It is only looked at, not
    // removed. A message for another caption does not match, so clicking a second caption closes
    // the first list and opens its own.
    if (PeekMessage(&Msg, Handle(), WM_USER, WM_USER, PM_NOREMOVE) &&
        Msg.wParam == reinterpret_cast<WPARAM>(Handle()) && Msg.lParam == reinterpret_cast<LPARAM>(Cell))
      return;
  }
  TFilterDropDownForm* Form = GetInTitleFilterForm();
  if (!Form) return;
  if (TPivotFieldVx* F = Cell->PivotField) {
    // The values are filled in before the form prepares its data, and the check marks are set
    // last, since they are matched against the finished list.
    Form->BaseList()->Clear();
    F->FillFilterValues(Form->BaseList());
    Form->InitDataForBaseList();
    F->UpdateValuesCheckingStateFromFilter(Form->BaseList(), Form->ListValuesCheckingState());
    FInTitleFilterPivotField = F;
  }
  const TPoint TopLeft = ClientToScreen(TPoint(ButtonRect.Left, ButtonRect.Top));
  const TRect ScreenRect(TopLeft.X, TopLeft.Y, TopLeft.X + ButtonRect.Width(), TopLeft.Y + ButtonRect.Height());
  Form->SetReadOnly(false);
  Form->SetBiDiMode(BiDiMode());
  // The grid owns this bag and passes a plain pointer to the form. Sys has no such owner: the
  // callback deletes it, or the handler below if opening fails.
  FFilterDynParams = std::make_unique<TDynVarsVx>(nullptr);
  auto* Sys = new TEditControlDropDownFormSysParams();
  Sys->FreeFormOnClose = false;
  Sys->FEditControl = this;
  Sys->FEditButton = nullptr;
  Sys->FEditButtonObj = Cell;
  FFilterListGuard.Grid = this;
  FFilterListGuard.Form = Form;
  try {
    Form->ExecuteNomodal(ScreenRect, nullptr, UseRightToLeftAlignment() ? daRight : daLeft, FFilterDynParams.get(), Sys,
                         [this](TCustomForm* AForm, bool Accept, TDynVarsVx* DynParams,
                                TDropDownFormSysParams* SysParams) {
                           InTitleFilterDropDownFormCallbackProc(AForm, Accept, DynParams, SysParams);
                         });
  } catch (...) {
    // Opening failed, so the guard must forget the form and the field must be cleared, or a later
    // step would act on a list that never opened.
    FFilterListGuard.Form = nullptr;
    FFilterDynParams.reset();
    delete Sys;
    FInTitleFilterPivotField = nullptr;
    throw;
  }
}

TCustomPivotGridVx::TFilterListGuard::~TFilterListGuard() {
  if (!Form || !Grid) return;
  // The application may have freed its form already.
  bool Alive = false;
  // Compares addresses only. The form is not touched until it has been found among the screen's
  // forms.
  for (Integer I = 0; I < Screen()->FormCount() && !Alive; ++I) Alive = Screen()->Forms(I) == Form;
  if (!Alive || !Form->Visible()) return;
  // Must be set before Close: it tells the callback to free the system parameters and keep away
  // from the rest of the grid.
  GridGoing = true;
  Form->SetModalResult(mrCancel);
  Form->Close();
}

void TCustomPivotGridVx::InTitleFilterDropDownFormCallbackProc(TCustomForm* Form, bool Accept,
                                                               TDynVarsVx* DynParams,
                                                               TDropDownFormSysParams* SysParams) {
  FFilterListGuard.Form = nullptr;
  if (FFilterListGuard.GridGoing) {
    // The grid is going: its parameter bag goes with it.
    delete SysParams;
    return;
  }
  // The message names the cell by its address only; it is never reached through it.
  if (auto* Sys = dynamic_cast<TEditControlDropDownFormSysParams*>(SysParams);
      Sys && Sys->FEditButtonObj && HandleAllocated())
    PostMessage(Handle(), WM_USER, reinterpret_cast<WPARAM>(Handle()), reinterpret_cast<LPARAM>(Sys->FEditButtonObj));
  // The grid's own bag is released through its owner; deleting the raw pointer would free it
  // twice. A different bag is deleted directly.
  if (DynParams == FFilterDynParams.get())
    FFilterDynParams.reset();
  else
    delete DynParams;
  delete SysParams;
  // Moved into a local and cleared first, so the grid no longer refers to the field while the
  // filter is applied.
  TPivotFieldVx* F = FInTitleFilterPivotField;
  FInTitleFilterPivotField = nullptr;
  auto* DDForm = dynamic_cast<TFilterDropDownForm*>(Form);
  if (Accept && F && DDForm) {
    F->UpdateFilterFromValuesCheckingState(DDForm->BaseList(), DDForm->ListValuesCheckingState());
    // The check marks are read before the form is hidden, and the form is out of the way before
    // the data source applies the filter.
    DDForm->Hide();
    if (FPivotDataSource) FPivotDataSource->SetDataFilter();
  }
  FilterFormCloseUp(Accept);
  InvalidateGrid();
}

// ---------------------------------------------------------------------------
// Editing

TInplaceEdit* TCustomPivotGridVx::CreateEditor() { return new TPivotGridInplaceEditVx(this); }

void TCustomPivotGridVx::ShowEditor() {
  // Unassigned means that no text has come from the editor yet; PostEditText then writes nothing.
  // Calling this while the editor is already open keeps the text typed so far.
  if (!EditorMode()) FEditText = Unassigned();
  TCustomGridVx::ShowEditor();
}

// Posts the text while the editor is still open. If posting throws, the inherited call is not
// reached, and the modified flag and the text survive for another attempt. The pivot data is
// rebuilt only after the editor is gone and only if the table was written.
void TCustomPivotGridVx::HideEditor() {
  bool Changed = false;
  if (EditorMode() && FEditUserTextModified) PostEditText(Changed);
  TCustomGridVx::HideEditor();
  FEditUserTextModified = false;
  if (Changed && FPivotDataSource) FPivotDataSource->BuildPivotData();
}

void TCustomPivotGridVx::CancelEditor() {
  if (!EditorMode()) return;
  FEditText = Unassigned();
  FEditUserTextModified = false;
  // Calls the inherited method directly; the grid's own HideEditor is the one that posts the text.
  TCustomGridVx::HideEditor();
}

String TCustomPivotGridVx::GetEditText(Integer ACol, Integer ARow) {
  if (ACol < 0 || ARow < 0 || ACol >= FFullVisPivotColCount || ARow >= FVisPivotRowCount) return String();
  return CellValueText(GetVisPivotGridArray(ACol, ARow));
}

// Only stores the text. The data is not touched until HideEditor posts it.
void TCustomPivotGridVx::SetEditText(Integer, Integer, const String& Value) { FEditText = Value; }

bool TCustomPivotGridVx::CanEditModify() {
  TInplaceEdit* E = InplaceEditor();
  if (!E || E->ReadOnly()) return false;
  // Being asked for permission to modify counts as a user edit. HideEditor relies on this flag to
  // tell a changed editor from one merely opened.
  FEditUserTextModified = true;
  return true;
}

void TCustomPivotGridVx::UpdateText(bool Flag) {
  // A call with false is swallowed here and does not reach the inherited method.
  if (Flag) TCustomGridVx::UpdateText(Flag);
}

void TCustomPivotGridVx::SetColRowAxisPosForDataCell(Integer AreaCol, Integer AreaRow,
                                                     std::vector<Variant>& ColsAxisPos,
                                                     std::vector<Variant>& RowsAxisPos) {
  // The vector sizes decide how many keys are read. Column keys come from the header rows 1, 2 and
  // so on above the cell, row keys from the leftmost columns of its row.
  const Integer NC = static_cast<Integer>(ColsAxisPos.size());
  for (Integer I = 0; I < NC; ++I) {
    TPivotCellVx* C = GetVisPivotGridArray(AreaCol + FStartDataCol, I + 1);
    // Keys that a total runs over stay unassigned. With two column fields, level 0 gives both
    // keys, level 1 only the first (1 < 2 holds, 1 < 1 does not) and level 2 none. Row keys follow
    // the same rule.
    ColsAxisPos[static_cast<size_t>(I)] = C && C->HorzAggrLevelCol < NC - I ? C->Value : Unassigned();
  }
  const Integer NR = static_cast<Integer>(RowsAxisPos.size());
  for (Integer I = 0; I < NR; ++I) {
    TPivotCellVx* C = GetVisPivotGridArray(I, AreaRow + FStartDataRow);
    RowsAxisPos[static_cast<size_t>(I)] = C && NR - I > C->VertAggrLevelRow ? C->Value : Unassigned();
  }
}

template <class TParams>
void TCustomPivotGridVx::FillDataCellPosition(TParams* Params, Integer ACol, Integer ARow) {
  // Shared by the parameters of both application events. The area position counts from the first
  // data cell, the plain one from the grid's corner.
  Params->FCol = ACol;
  Params->FRow = ARow;
  Params->FAreaCol = ACol - FStartDataCol;
  Params->FAreaRow = ARow - FStartDataRow;
  const Integer NC = FPivotDataSource ? FPivotDataSource->ColumnFields()->Count() : 0;
  const Integer NR = FPivotDataSource ? FPivotDataSource->RowFields()->Count() : 0;
  Params->FColsAxisPos.assign(static_cast<size_t>(NC), Unassigned());
  Params->FRowsAxisPos.assign(static_cast<size_t>(NR), Unassigned());
  SetColRowAxisPosForDataCell(Params->FAreaCol, Params->FAreaRow, Params->FColsAxisPos, Params->FRowsAxisPos);
  // The group levels are read from the first column header row and from the first grid column.
  // Level 0 stands for a detail cell, and so does a missing header.
  TPivotCellVx* ColHead = ACol >= 0 && ACol < FFullVisPivotColCount && FVisPivotRowCount > 1
                              ? GetVisPivotGridArray(ACol, 1)
                              : nullptr;
  TPivotCellVx* RowHead = ARow >= 0 && ARow < FVisPivotRowCount ? GetVisPivotGridArray(0, ARow) : nullptr;
  Params->FColsGroupLevel = ColHead ? ColHead->HorzAggrLevelCol : 0;
  Params->FRowsGroupLevel = RowHead ? RowHead->VertAggrLevelRow : 0;
}

void TCustomPivotGridVx::FillDataCellEditorParams(TPivotDataCellEditorParamsVx* Params, Integer ACol, Integer ARow) {
  FillDataCellPosition(Params, ACol, ARow);
  if (ACol >= 0 && ARow >= 0 && ACol < FFullVisPivotColCount && ARow < FVisPivotRowCount) {
    if (TPivotCellVx* Cell = GetVisPivotGridArray(ACol, ARow)) {
      const bool Aggregate = Cell->CelType == sctHorzAggregateData || Cell->CelType == sctVertAggregateData;
      TPivotGridCellParamsVx* P = FGridCellParams.get();
      Params->FFillColor = Aggregate ? P->ActualDataAggregateColor() : P->ActualDataColor();
      if (Params->FFont) Params->FFont->Assign(Aggregate ? P->DataAggregateFont() : P->DataFont());
      Params->FValue = Cell->Value;
      Params->FEditValue = CellValueText(Cell);
    }
  }
  // Cells are read-only unless the application's handler says otherwise, which is why this is set
  // just before the event.
  Params->FCanModify = false;
  if (FOnGetDataCellEditorParams) FOnGetDataCellEditorParams(this, ACol, ARow, Params);
}

void TCustomPivotGridVx::FillDataCellEditorSetValueParams(TPivotDataCellEditorSetValueParamsVx* Params, Integer ACol,
                                                          Integer ARow) {
  FillDataCellPosition(Params, ACol, ARow);
  Params->FEditValue = VarIsEmpty(FEditText) || VarIsNull(FEditText) ? String() : VarToStr(FEditText);
  const Integer V = FPivotDataSource ? FPivotDataSource->ValueFieldDefs()->Count() : 0;
  // Value fields repeat side by side across the data columns. With 3 value fields, area column 7
  // gives 7 % 3 = 1, the second field. Without value fields the result is 0, which avoids a
  // division by zero.
  Params->FValuesAxisPos = V > 0 && Params->FAreaCol >= 0 ? Params->FAreaCol % V : 0;
  Params->FUpdateInternalTables = true;
}

void TCustomPivotGridVx::PostEditText(bool& Changed) {
  if (VarIsEmpty(FEditText)) return;
  TPivotDataCellEditorSetValueParamsVx Params;
  FillDataCellEditorSetValueParams(&Params, Col(), Row());
  Params.FUpdateInternalTables = true;
  // The handler may store the value itself and clear the update flag. Then the source table is not
  // written, Changed stays as the caller set it and no rebuild follows.
  if (FOnSetDataCellEditorValue) FOnSetDataCellEditorValue(this, Col(), Row(), &Params);
  if (!Params.UpdateInternalTables()) return;
  UpdateInternalTablesForEditorValue(&Params);
  Changed = true;
}

void TCustomPivotGridVx::UpdateInternalTablesForEditorValue(TPivotDataCellEditorSetValueParamsVx* Params) {
  TPivotDataSourceVx* DS = FPivotDataSource;
  // Does not return. The lines after each check depend on that, for instance when they use Cell,
  // Def or Target without testing again.
  const auto Refuse = [] { throw EPivotGridVx(SPivotGridCellNotWritableVx); };
  if (!DS) Refuse();
  TPivotCellVx* Cell = nullptr;
  if (Params->Col() >= 0 && Params->Row() >= 0 && Params->Col() < FFullVisPivotColCount &&
      Params->Row() < FVisPivotRowCount)
    Cell = GetVisPivotGridArray(Params->Col(), Params->Row());
  // Only a detail cell stands for the records of its keys; the value field
  // must give a single record's value back unchanged.
  if (!Cell || Cell->CelType != sctDataVx || Params->ColsGroupLevel() != 0 || Params->RowsGroupLevel() != 0) Refuse();
  TValueFieldsCollectionVx* Defs = DS->ValueFieldDefs();
  if (Params->ValuesAxisPos() < 0 || Params->ValuesAxisPos() >= Defs->Count()) Refuse();
  TPivotFieldValueInfoVx* Def = Defs->Items(Params->ValuesAxisPos());
  if (!WritesThroughOneRecord(Def->SumFunction())) Refuse();
  std::vector<String> Names;
  std::vector<Variant> Keys;
  for (Integer I = 0; I < DS->ColumnFields()->Count(); ++I) Names.push_back(DS->ColumnFields()->Strings(I));
  for (Integer I = 0; I < DS->RowFields()->Count(); ++I) Names.push_back(DS->RowFields()->Strings(I));
  Keys.insert(Keys.end(), Params->ColsAxisPos().begin(), Params->ColsAxisPos().end());
  Keys.insert(Keys.end(), Params->RowsAxisPos().begin(), Params->RowsAxisPos().end());
  if (Keys.size() != Names.size()) Refuse();
  // An unassigned key means the cell covers several values of that field. Null is allowed, as it
  // is a real key that SameKey can match.
  for (const Variant& K : Keys)
    if (VarIsEmpty(K)) Refuse();
  TMemTableVx* T = DS->SourceTable();
  if (!T || !T->Active()) Refuse();
  TField* Target = T->FindField(Def->PivotFieldName());
  std::vector<TField*> KeyFields;
  for (const String& N : Names) KeyFields.push_back(T->FindField(N));
  if (!Target || std::find(KeyFields.begin(), KeyFields.end(), nullptr) != KeyFields.end()) Refuse();
  // Reads the fields at the table's current record, so the answer changes as the loop below moves
  // on.
  const auto Matches = [&] {
    for (size_t I = 0; I < KeyFields.size(); ++I)
      if (!SameKey(KeyFields[I]->Value(), Keys[I])) return false;
    return true;
  };
  T->DisableControls();
  // The controls are enabled again on each way out, including refusals and a failed post.
  TScopeGuard Cleanup([&] { T->EnableControls(); });
  Integer Found = 0;
  Integer FoundRecNo = -1;
  for (T->First(); !T->Eof(); T->Next())
    if (Matches()) {
      // The scan stops at the second match, as one is already too many. Found therefore ends as 0,
      // 1 or 2.
      if (++Found == 1) FoundRecNo = T->RecNo();
      if (Found > 1) break;
    }
  // With several records behind the cell there is no telling which should take the value; with
  // none there is nowhere to put it.
  if (Found != 1) Refuse();
  T->SetRecNo(FoundRecNo);
  T->Edit();
  try {
    // The text is converted by the field itself. If that or the post fails, the edit is cancelled
    // so the table does not stay in edit state, and the error reaches the user.
    Target->SetAsString(Params->EditValue());
    T->Post();
  } catch (...) {
    T->Cancel();
    throw;
  }
}

// ---------------------------------------------------------------------------
// Keys and clipboard

void TCustomPivotGridVx::KeyDown(Word& Key, TShiftState Shift) {
  // Saved because the inherited handler gets Key by reference and may change it.
  const Word Pressed = Key;
  TCustomGridVx::KeyDown(Key, Shift);
  // The shift state must be exactly Ctrl; Ctrl+Shift+C does not copy.
  if (Shift == TShiftState{ssCtrl} && (Pressed == 'C' || Pressed == VK_INSERT)) {
    DoCopyAction();
  } else if (Pressed == VK_ESCAPE) {
    CancelEditor();
  }
}

String TCustomPivotGridVx::SelectionAsText() {
  const auto Text = [this](Integer X, Integer Y) {
    // A position outside the visible array gives empty text, yet its tab is still written, so the
    // columns of the copied block stay aligned.
    if (X < 0 || Y < 0 || X >= FFullVisPivotColCount || Y >= FVisPivotRowCount) return String();
    return CellValueText(GetVisPivotGridArray(X, Y));
  };
  if (!IsMultiSelected()) return Text(Col(), Row());
  const TGridRect S = Selection();
  String Result;
  // Tabs separate cells and line breaks separate rows, with none at the end: a block of 2 by 2
  // becomes a, tab, b, line break, c, tab, d.
  for (Integer Y = S.Top; Y <= S.Bottom; ++Y) {
    if (Y > S.Top) Result += "\r\n";
    for (Integer X = S.Left; X <= S.Right; ++X) {
      if (X > S.Left) Result += "\t";
      Result += Text(X, Y);
    }
  }
  return Result;
}

void TCustomPivotGridVx::DoCopyAction() { Clipboard()->SetAsText(SelectionAsText()); }

// ---------------------------------------------------------------------------
// Current cell, selection, scrolling

void TCustomPivotGridVx::CurrentCellMoved(TGridCoord OldCurrent) {
  TCustomGridVx::CurrentCellMoved(OldCurrent);
  // The old column and row are repainted as well as the new ones. A negative coordinate means
  // there was no earlier cell on that axis. The application's event comes last, after the repaint
  // has been requested.
  if (OldCurrent.X >= 0) InvalidateCol(OldCurrent.X);
  if (OldCurrent.Y >= 0) InvalidateRow(OldCurrent.Y);
  InvalidateCol(Col());
  InvalidateRow(Row());
  if (FOnCurrentCellMoved) FOnCurrentCellMoved(this, OldCurrent);
}

void TCustomPivotGridVx::SelectionChanged(const TGridRect& OldSelection) {
  TCustomGridVx::SelectionChanged(OldSelection);
  // The cast also covers a grid whose panel is missing or of another kind; then nobody is told.
  if (auto* P = dynamic_cast<TPivotGridScrollBarPanelControl*>(HorzScrollBarPanelControl())) P->GridSelectionChanged();
}

void TCustomPivotGridVx::WndProc(TMessage& Message) { TCustomGridVx::WndProc(Message); }

// The grid follows the thumb while it is dragged.
void TCustomPivotGridVx::HorzScrollBarMessage(Integer ScrollCode, Integer Pos) {
  TCustomGridVx::HorzScrollBarMessage(ScrollCode == SB_THUMBTRACK ? SB_THUMBPOSITION : ScrollCode, Pos);
}

// Tracking is passed on as a final thumb position, so rows scroll during the drag in the same way
// as columns do.
void TCustomPivotGridVx::VertScrollBarMessage(Integer ScrollCode, Integer Pos) {
  TCustomGridVx::VertScrollBarMessage(ScrollCode == SB_THUMBTRACK ? SB_THUMBPOSITION : ScrollCode, Pos);
}

}  // namespace vx
