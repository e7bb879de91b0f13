// The data grid's row panel: its settings, its geometry, the painting of its boxes and
// lines, the presses and releases on its cells, sizing a cell by its edges
// and dragging a title cell to another place of the panel.

#include "dbgrid/DBGridRowPanelVx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dbgrid/DBGridVx.h"
#include "dbgrid/DBGridVxGrouping.h"
#include "platform/rtl/ScopeGuard.h"
#include "platform/vcl/Themes.h"
#include "toolctrls/GridToolCtrlsVx.h"

namespace vx {

// Lays out, paints and edits a grid record whose columns sit as boxes on several lines inside one
// master cell. Placements count from the panel's own left edge; CellClientRect turns them into
// client rectangles, and PointAt with ColumnAt goes the other way, both allowing for scrolling and
// right to left. A press stores the down position through the host, and sizing and dragging
// measure from it later. A drag goes from CanStartTitleCellDrag through StartTitleCellDrag and
// repeated GoTitleCellDrag calls to StopTitleCellDrag; until then the target is only kept in
// FToMoveColumnIndex and FToMoveInRowLinePos.
VX_IMPLEMENT_CLASS(TGridRowPanelVx)

namespace {

// Each axis's start position moves by its delta, as the axis allows.
void SafeSmoothScrollData(TCustomDBGridVx* Grid, Int64 DX, Int64 DY) {
  Grid->SetRolStartVisPosX(Grid->HorzAxis()->CheckRolStartVisPos(Grid->RolStartVisPosX() + DX));
  Grid->SetRolStartVisPosY(Grid->VertAxis()->CheckRolStartVisPos(Grid->RolStartVisPosY() + DY));
}

// How near a cell's edge the mouse sizes it, and how near another cell's
// edge a new width snaps to it.
constexpr Integer EdgeReach = 3;
// A title press becomes a cell drag once the mouse leaves this square.
constexpr Integer DragThreshold = 3;
// The step of the drag's auto-scroll beyond the client edges.
constexpr Integer DragScrollInterval = 60;

// The title and data boxes of a column share Top and Height and differ only sideways, so a change
// to the vertical layout must suit both.
TRect PanelTitleBox(const TColumnVxInRowPanelPlacement& P) {
  return TRect(P.Left, P.Top, P.Left + P.Width, P.Top + P.Height);
}

TRect PanelDataBox(const TColumnVxInRowPanelPlacement& P) {
  return TRect(P.DataCellLeft, P.Top, P.DataCellLeft + P.DataCellWidth, P.Top + P.Height);
}

TRect Offset(TRect R, Integer DX, Integer DY) {
  R.Left += DX;
  R.Right += DX;
  R.Top += DY;
  R.Bottom += DY;
  return R;
}

// A rectangle mirrored within a client area of width W.
TRect Mirrored(const TRect& R, Integer W) { return TRect(W - R.Right, R.Top, W - R.Left, R.Bottom); }

bool LinesShared(TColumnVx* A, TColumnVx* B) {
  const Integer A0 = A->InRowLinePos(), A1 = A0 + A->InRowLineHeight();
  const Integer B0 = B->InRowLinePos(), B1 = B0 + B->InRowLineHeight();
  return A0 < B1 && B0 < A1;
}

Integer ScrollStart(TCustomDBGridVx* G) { return static_cast<Integer>(G->HorzAxis()->RolStartVisPos()); }

// The master title cell, the press point and the mouse of a title cell
// drag, all mirrored within the client width right to left.
struct TDragFrame {
  TRect C;
  TPoint D;
  TPoint M;
};

// Only the X values are mirrored. With a client width of 500 a mouse at 120 becomes 380, so the
// drag code can reckon left to right throughout and mirror back just before it shows something.
TDragFrame DragFrame(TCustomDBGridVx* G, const TPoint& Down, Integer X, Integer Y) {
  TDragFrame F{TDBGridRowPanelVx::MasterCellRect(G, 0), Down, TPoint(X, Y)};
  if (G->UseRightToLeftAlignment()) {
    const Integer W = G->ClientWidth();
    F.C = Mirrored(F.C, W);
    F.D.X = W - F.D.X;
    F.M.X = W - F.M.X;
  }
  return F;
}

}  // namespace

// ---------------------------------------------------------------------------
// Settings

void TGridRowPanelVx::Assign(TPersistent* Source) {
  // The two navigation types are copied straight into the fields, as they change no layout. Active
  // goes through its setter last, so the grid is laid out again only when the value differs. FGrid
  // is not copied: the target stays with its own grid.
  if (auto* Src = dynamic_cast<TGridRowPanelVx*>(Source)) {
    FNavKeysNavigationType = Src->NavKeysNavigationType();
    FTabNavigationType = Src->TabNavigationType();
    SetActive(Src->Active());
    return;
  }
  TPersistent::Assign(Source);
}

// Without a grid the value is only stored. FActive is set before LayoutChanged, so the new layout
// already sees the new mode.
void TGridRowPanelVx::SetActive(bool Value) {
  if (FActive == Value) return;
  FActive = Value;
  if (!FGrid) return;
  // The panel lives in the first column after the indicator, so the current column must be that
  // one before the layout is rebuilt. The count test leaves a grid without data columns alone.
  if (Value && FGrid->ColCount() > FGrid->IndicatorOffset()) FGrid->SetCol(FGrid->IndicatorOffset());
  FGrid->LayoutChanged();
}

// ---------------------------------------------------------------------------
// The panel

TDBGridRowPanelVx::TDBGridRowPanelVx(TCustomDBGridVx* Grid, std::unique_ptr<IDBGridRowPanelHostVx> Host)
    : FGrid(Grid), FHost(std::move(Host)) {}

TDBGridRowPanelVx::~TDBGridRowPanelVx() = default;

// ---------------------------------------------------------------------------
// Geometry

TRect TDBGridRowPanelVx::TitleBox(TColumnVx* Column, const TPoint& Origin) {
  // The result is relative to Origin only: neither the scroll position nor right to left is
  // applied here, unlike in CellClientRect.
  return Offset(PanelTitleBox(Column->RowPlacement()), Origin.X, Origin.Y);
}

TRect TDBGridRowPanelVx::DataBox(TColumnVx* Column, const TPoint& Origin) {
  return Offset(PanelDataBox(Column->RowPlacement()), Origin.X, Origin.Y);
}

TRect TDBGridRowPanelVx::MasterCellRect(TCustomDBGridVx* Grid, Integer ARow) {
  return Grid->CellRect(Grid->IndicatorOffset(), ARow);
}

// The scroll offset is subtracted left to right and added right to left, where positions count
// from the master cell's right edge. For a cell at 100, 80 wide, scrolled by 30: a master cell
// starting at 20 gives 90 to 170; right to left, one ending at 500 gives 350 to 430.
TRect TDBGridRowPanelVx::CellClientRect(TCustomDBGridVx* Grid, TColumnVx* Column, const TRect& MasterCell,
                                        bool Title) {
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  const Integer L = Title ? P.Left : P.DataCellLeft;
  const Integer W = Title ? P.Width : P.DataCellWidth;
  const Integer Off = ScrollStart(Grid);
  TRect R;
  if (Grid->UseRightToLeftAlignment()) {
    R.Left = MasterCell.Right - (L + W) + Off;
    R.Right = MasterCell.Right - L + Off;
  } else {
    R.Left = L - Off + MasterCell.Left;
    R.Right = R.Left + W;
  }
  R.Top = P.Top + MasterCell.Top;
  R.Bottom = R.Top + P.Height;
  return R;
}

// Expects a point as PointAt makes it. Right to left the X is mirrored here, so a caller that has
// mirrored it already would hit the wrong cell. The result is nil between cells or without
// columns.
TColumnVx* TDBGridRowPanelVx::ColumnAt(TCustomDBGridVx* Grid, const TPoint& InCellPos, bool Title) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  if (!Cols) return nullptr;
  TPoint P = InCellPos;
  if (Grid->UseRightToLeftAlignment()) P.X = Grid->GridMasterCellWidth() - P.X;
  const Integer LineW = Grid->GridLineWidth();
  const TDBGridOptions Options = Grid->Options();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    // A hidden column keeps a place of no width; it must not catch the
    // line's pixel of the cell that follows it.
    if (!C->Visible()) continue;
    TRect R = Title ? PanelTitleBox(C->RowPlacement()) : PanelDataBox(C->RowPlacement());
    // A grid line belongs to the cell on its left or above it. With a box of 0 to 100 and a line
    // of 1 pixel, a press at 100 still finds this cell rather than nothing.
    if (Options.Contains(dgColLines)) R.Right += LineW;
    if (Options.Contains(dgRowLines)) R.Bottom += LineW;
    if (R.Contains(P)) return C;
  }
  return nullptr;
}

// Unlike ColumnAt this neither mirrors the point nor looks at data boxes. CellRect comes back in
// panel coordinates, with the line added when IncludeLines is set, and is left untouched when
// nothing is hit.
TColumnVx* TDBGridRowPanelVx::TitleCellAt(TCustomDBGridVx* Grid, const TPoint& InCellPos, TRect& CellRect,
                                          bool IncludeLines) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  if (!Cols) return nullptr;
  const Integer LineW = Grid->GridLineWidth();
  const TDBGridOptions Options = Grid->Options();
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* C = Cols->Columns(I);
    if (!C->Visible()) continue;
    TRect R = PanelTitleBox(C->RowPlacement());
    if (IncludeLines) {
      if (Options.Contains(dgColLines)) R.Right += LineW;
      if (Options.Contains(dgRowLines)) R.Bottom += LineW;
    }
    if (R.Contains(InCellPos)) {
      CellRect = R;
      return C;
    }
  }
  return nullptr;
}

// Works on the title row alone. With no edge near, the four output arguments keep what the caller
// put in them, so the caller must set State beforehand to tell a hit from a miss.
void TDBGridRowPanelVx::SizingStateAt(TCustomDBGridVx* Grid, Integer X, Integer Y, TGridStateVx& State,
                                      Integer& Index, Integer& SizingPos, Integer& SizingOfs) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  if (!Cols || Grid->ColCount() <= Grid->IndicatorOffset()) return;
  const TGridCoord Cell = Grid->MouseCoord(X, Y);
  if (Cell.Y != 0 || Cell.X < Grid->IndicatorOffset()) return;
  TRect C = MasterCellRect(Grid, 0);
  if (Grid->UseRightToLeftAlignment()) {
    // From here on the cell and the mouse are both mirrored, which lets one test serve both
    // directions. SizingPos and SizingOfs therefore come out in mirrored coordinates right to
    // left.
    C = Mirrored(C, Grid->ClientWidth());
    X = Grid->ClientWidth() - X;
  }
  const Integer Off = ScrollStart(Grid);
  const TGridOptionsVx Opt = Grid->EffectiveGridOptions();
  // The first cell whose edge (right or bottom) lies near the mouse.
  const auto Hit = [&](bool Right) {
    for (Integer I = 0; I < Cols->Count(); ++I) {
      TColumnVx* Column = Cols->Columns(I);
      if (!Column->Visible()) continue;
      const TRect R = Offset(PanelTitleBox(Column->RowPlacement()), C.Left - Off, C.Top);
      // Both limits are inclusive: an edge at 200 is caught from 197 to 203. The mouse must also
      // lie along that edge, or a cell on another line with the same right edge would answer.
      const bool Near = Right ? Y >= R.Top && Y <= R.Bottom && std::abs(X - R.Right) <= EdgeReach
                              : X >= R.Left && X <= R.Right && std::abs(Y - R.Bottom) <= EdgeReach;
      if (!Near) continue;
      State = Right ? gsColSizingVx : gsRowSizingVx;
      SizingPos = Right ? R.Right : R.Bottom;
      // The distance from the mouse to the true edge, such as 2 for a press at 198 on an edge at
      // 200.
      SizingOfs = Right ? R.Right - X : R.Bottom - Y;
      // This is the place in the whole column collection, hidden columns counted, not among the
      // visible ones.
      Index = I;
      return true;
    }
    return false;
  };
  // The right edges first: near both, a right edge wins over a bottom one.
  if (Opt.Contains(goColSizingVx) && Hit(true)) return;
  if (Opt.Contains(goRowSizingVx)) Hit(false);
}

void TDBGridRowPanelVx::ScrollIntoView(TCustomDBGridVx* Grid, Integer Index) {
  TDBGridColumnsVx* Cols = Grid->Columns();
  if (!Grid->HandleAllocated() || !Cols || Index < 0 || Index >= Cols->Count()) return;
  const TColumnVxInRowPanelPlacement& P = Cols->Columns(Index)->RowPlacement();
  TGridAxisDataVx* H = Grid->HorzAxis();
  const Integer LineW = Grid->Options().Contains(dgColLines) ? Grid->GridLineWidth() : 0;
  const Int64 Client = H->RolClientLen();
  Int64 S = H->RolStartVisPos();
  if (Grid->UseRightToLeftAlignment()) S = Grid->GridMasterCellWidth() + LineW - S - Client;
  const Int64 Right = P.DataCellLeft + P.DataCellWidth;
  if (S + Client < Right) {
    // A cell that fits is brought in by its right end and its line: with a view of 300 at 0, a
    // cell at 250, 100 wide, and a line of 1, the start becomes 350 - 300 + 1 = 51. A cell wider
    // than the view is aligned by its left edge instead, so that its beginning shows.
    const Int64 T = P.DataCellWidth > Client ? P.DataCellLeft : Right - Client + LineW;
    SafeSmoothScrollData(Grid, T - S, 0);
    S = T;
  }
  // Uses the start as just moved. A cell exactly as wide as the view was pushed too far by the
  // line's width above, and this brings its left edge back.
  if (P.DataCellLeft < S) SafeSmoothScrollData(Grid, P.DataCellLeft - S, 0);
}

// The inverse of CellClientRect. Left to right, a client X of 90 with a scroll of 30 and a master
// cell at 20 gives panel point 100. Right to left the result still counts from the left, and
// ColumnAt's own mirroring turns it into MasterCell.Right + Off - X, so the master cell's width
// cancels out.
TPoint TDBGridRowPanelVx::PointAt(TCustomDBGridVx* Grid, Integer X, Integer Y, const TRect& MasterCell) {
  const Integer Off = ScrollStart(Grid);
  TPoint P(X + Off - MasterCell.Left, Y - MasterCell.Top);
  if (Grid->UseRightToLeftAlignment()) P.X = Grid->GridMasterCellWidth() + X - MasterCell.Right - Off;
  return P;
}

// Panel points count from the panel's own left edge, scrolled or not; the
// hit test mirrors them right to left itself.
TColumnVx* TDBGridRowPanelVx::ColumnAtClientPoint(TCustomDBGridVx* Grid, Integer ARow, Integer X, Integer Y,
                                                  bool Title) {
  return ColumnAt(Grid, PointAt(Grid, X, Y, MasterCellRect(Grid, ARow)), Title);
}

// ---------------------------------------------------------------------------
// Painting

void TDBGridRowPanelVx::PaintTitleBoxes(TCustomDBGridVx* Grid, const TRect& ARect, TColor Fill, TColor Line,
                                        const std::function<void(Integer, TColumnVx*, const TRect&)>& Paint) {
  TCanvas* C = Grid->Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(StyleServices()->GetSystemColor(Fill));
  // The whole panel is filled first, because the boxes need not cover it: the gaps between cells
  // keep this colour.
  C->FillRect(ARect);
  const TColor L = StyleServices()->GetSystemColor(Line);
  TColumnsVxList* Visible = Grid->VisibleColumns();
  for (Integer V = 0; V < Visible->Count(); ++V) {
    TColumnVx* Column = Visible->Columns(V);
    const TRect Cell = Offset(PanelTitleBox(Column->RowPlacement()), ARect.Left, ARect.Top);
    PaintCellLines(Grid, Cell, ARect, L);
    // V is the position among the visible columns, not Column->Index(). The call comes after the
    // cell's lines, so whatever it draws lies over them.
    Paint(V, Column, Cell);
  }
}

void TDBGridRowPanelVx::PaintCellLines(TCustomDBGridVx* Grid, const TRect& Cell, const TRect& Panel,
                                       TColor Color) {
  TCanvas* C = Grid->Canvas();
  TPen* Pen = C->Pen();
  const TColor OldColor = Pen->Color();
  Pen->SetColor(Color);
  const TDBGridOptions Options = Grid->Options();
  // The line lies just outside the cell, at Bottom. A cell that reaches the panel's own lower end
  // draws none, and the same holds for the right end below.
  if (Options.Contains(dgRowLines) && Cell.Bottom < Panel.Bottom) {
    C->MoveTo(Cell.Left, Cell.Bottom);
    // LineTo leaves out its end point, so the extra pixel fills the corner where the row line
    // meets the column line.
    C->LineTo(Cell.Right + 1, Cell.Bottom);
  }
  if (Options.Contains(dgColLines) && Cell.Right < Panel.Right) {
    const Integer X = Grid->UseRightToLeftAlignment() ? Cell.Right + 1 : Cell.Right;
    C->MoveTo(X, Cell.Top);
    C->LineTo(X, Cell.Bottom + 1);
  }
  Pen->SetColor(OldColor);
}

TGridDrawState TDBGridRowPanelVx::CellState(TCustomDBGridVx* Grid, TGridDrawState State, Integer ARow,
                                            TColumnVx* Column, bool Data) {
  // State arrives for the master cell as a whole. These flags would otherwise mark each column of
  // the panel, so they are cleared and worked out again per column.
  State.Exclude(gdSelected);
  State.Exclude(gdFocused);
  State.Exclude(gdHotTrack);
  // Only a data cell has this flag cleared and set again; a title cell keeps whatever the caller
  // passed.
  if (Data) State.Exclude(gdCurrent);
  const bool OnRow = ARow == Grid->Row();
  const bool Selected = OnRow && Column->Index() == Grid->InRowPanelCol();
  if (Selected) {
    State.Include(gdSelected);
    if (Data) State.Include(gdCurrent);
  }
  // With row select on, every cell of the current row counts as focused while the grid has the
  // focus, not just the selected one.
  if (OnRow && Grid->Focused() && (Selected || Grid->Options().Contains(dgRowSelect))) State.Include(gdFocused);
  // The hot cell counts grid columns, so the indicator's columns are added: with an offset of 1,
  // the column at index 2 matches a hot cell whose X is 3.
  if (Grid->HotTrackCell() == TGridCoord{Column->Index() + Grid->IndicatorOffset(), ARow})
    State.Include(gdHotTrack);
  return State;
}

// ---------------------------------------------------------------------------
// In-cell place boxes of the panel cells

Integer TDBGridRowPanelVx::DataCellIndent(TCustomDBGridVx* Grid, TColumnVx* Column) {
  // The first visible column's cell starts with the detail panel's sign.
  if (!Grid->RowDetailPanel() || !Grid->RowDetailPanel()->Active()) return 0;
  TColumnsVxList* Visible = Grid->VisibleColumns();
  return Visible->Count() > 0 && Visible->Columns(0) == Column ? Grid->DetailPanelSignWidth() : 0;
}

void TDBGridRowPanelVx::UpdatePlaceBoxes(TCustomDBGridVx* Grid, Integer ACol, Integer ARow,
                                         TInCellPlaceBoxVx* PlaceBox) {
  PlaceBox->Clear();
  TDBGridColumnsVx* Cols = Grid->Columns();
  if (!Cols) return;
  // One child per column, in collection order, each laid out in the
  // column's own data cell moved to the origin.
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* Column = Cols->Columns(I);
    // A hidden column gets its child as well. InCellPlaceBoxAt finds a child by Column->Index(),
    // and skipping one here would shift all that follow.
    TInCellPlaceBoxVx* Child = PlaceBox->AddChild();
    const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
    const Integer Indent = DataCellIndent(Grid, Column);
    // The width left after the sign, never negative: a cell of 100 with a sign of 18 is laid out
    // in 0 to 82, and the left margin set below carries the 18.
    const TRect R(0, 0, std::max(0, P.DataCellWidth - Indent), P.Height);
    Grid->UpdatePlaceBoxListForAxisDataCellRect(ACol, ARow, R, Column, Child);
    Child->Margins()->SetLeft(Indent);
  }
}

TInCellPlaceBoxVx* TDBGridRowPanelVx::InCellPlaceBoxAt(TCustomDBGridVx* Grid, Integer ARow, TColumnVx* Column,
                                                       Integer X, Integer Y) {
  const Integer Offset = Grid->IndicatorOffset();
  // Title rows, rows past the end and a grid with no data column have no place boxes to look in.
  if (!Column || ARow < Grid->TopDataOffset() || ARow >= Grid->RowCount() || Grid->ColCount() <= Offset)
    return nullptr;
  TInCellPlaceBoxVx* Root = Grid->GetCellPlaceBox(Offset, ARow);
  const Integer I = Column->Index();
  TInCellPlaceBoxVx* Box = Root && I >= 0 && I < Root->ChildCount() ? Root->ChildItems(I) : nullptr;
  // X and Y count from the column's data cell. The child was laid out without its indent, so the
  // margin comes off first: with an indent of 18, X 30 is looked up at 12.
  return Box ? Box->GetChildAtPos(X - Box->Margins()->Left(), Y) : nullptr;
}

// ---------------------------------------------------------------------------
// Presses and releases

void TDBGridRowPanelVx::MouseDownInData(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // Stored before any test, so the position is right even when the press then hits no cell.
  FHost->SetDownMousePos(TPoint(X, Y));
  const TGridCoord Cell = FGrid->MouseCoord(X, Y);
  TDBGridColumnsVx* Cols = FGrid->Columns();
  if (Cell.X < 0 || Cell.Y < 0 || !Cols) return;
  const TRect C = FGrid->CellRect(Cell.X, Cell.Y);
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* Column = Cols->Columns(I);
    if (!Column->Visible()) continue;
    const TRect R = CellClientRect(FGrid, Column, C, false);
    if (R.Contains(TPoint(X, Y))) {
      // The cell's own rectangle goes along, and the point is given both in client coordinates and
      // relative to that cell.
      FGrid->MouseDownInDataCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
      return;
    }
  }
}

void TDBGridRowPanelVx::MouseDownInTitle(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The drag and the sizing measure from here.
  FHost->SetDownMousePos(TPoint(X, Y));
  if (FHost->OnSizingEdge(X, Y)) {
    if (!Shift.Contains(ssDouble)) {
      // Runs before the grid starts sizing, so text still being edited reaches the record before
      // the layout changes.
      FGrid->DataLink()->UpdateRecord();
      FHost->GridMouseDown(Button, Shift, X, Y);
      return;
    }
    // The normal state stands for no edge, since SizingStateAt writes nothing on a miss. A double
    // press widens a cell at its right edge only; on a bottom edge it does nothing.
    TGridStateVx S = gsNormalVx;
    Integer Index = -1, Pos = 0, Ofs = 0;
    SizingStateAt(FGrid, X, Y, S, Index, Pos, Ofs);
    if (S == gsColSizingVx) ExpandCellWidth(Index);
    return;
  }
  const TGridCoord Cell = FGrid->MouseCoord(X, Y);
  // Away from the sizing edges, only the left button in a title row and to the right of the
  // indicator goes any further.
  if (Cell.Y < 0 || Cell.Y >= FGrid->TopDataOffset() || Cell.X < FGrid->IndicatorOffset() || Button != mbLeft)
    return;
  const TRect C = FGrid->CellRect(Cell.X, Cell.Y);
  TColumnVx* Column = ColumnAt(FGrid, PointAt(FGrid, X, Y, C), true);
  if (!Column) return;
  const TRect R = CellClientRect(FGrid, Column, C, true);
  FGrid->MouseDownInTitleCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
}

void TDBGridRowPanelVx::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y, bool Title) {
  // A title cell drag ends where the mouse lets go, over the titles too.
  if (FGrid->RowPanelTitleCellDragging()) {
    FGrid->StopRowPanelTitleCellDrag(Shift, X, Y, true);
    return;
  }
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const TGridCoord Cell = FGrid->MouseCoord(X, Y);
  const TGridStateVx State = FGrid->GridState();
  const bool Sizes = State == gsRowSizingVx || State == gsColSizingVx;
  // A sizing can end with the mouse outside the cells. The title row then stands in, so that the
  // rectangle passed on is still built from a real row.
  const TRect C = MasterCellRect(FGrid, Cell.Y >= 0 && Cell.X >= FGrid->IndicatorOffset() ? Cell.Y : 0);
  TColumnVx* Column = nullptr;
  if (Sizes) {
    // A sizing belongs to the column it began on, which need not be the one under the mouse at the
    // release.
    const Integer Sized = FGrid->SizingIndex();
    if (Cols && Sized >= 0 && Sized < Cols->Count()) Column = Cols->Columns(Sized);
  } else if (Cell.X >= FGrid->IndicatorOffset() && Cell.Y >= 0) {
    // The same panel point as the press, mirrored alike right to left.
    Column = ColumnAt(FGrid, PointAt(FGrid, X, Y, C), Title);
  }
  if (!Column) {
    // A sizing without its column still ends.
    if (Sizes) FHost->EndSizing();
    return;
  }
  const TRect R = CellClientRect(FGrid, Column, C, Title);
  if (Title)
    FGrid->MouseUpInTitleCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
  else
    FGrid->MouseUpInDataCell(Button, Shift, X, Y, Cell, Column, R, X - R.Left, Y - R.Top);
}

// ---------------------------------------------------------------------------
// Sizing a cell

Integer TDBGridRowPanelVx::LineStep() {
  // The result is used as a divisor by the row sizing and the drag, so it must not fall to zero
  // even with an empty line height.
  return std::max(1,
                  FGrid->InRowPanelLineHeight() + (FGrid->Options().Contains(dgRowLines) ? FGrid->GridLineWidth() : 0));
}

// Returns false and changes nothing unless a sizing is under way. True means the sizing is over,
// even if the new size was refused as too small.
bool TDBGridRowPanelVx::EndCellSizing(TColumnVx* Column, TShiftState Shift, Integer X, Integer Y) {
  // Read before EndSizing, because the choice between row and column below still needs the state
  // the sizing had.
  const TGridStateVx State = FGrid->GridState();
  if (State != gsRowSizingVx && State != gsColSizingVx) return false;
  FHost->EndSizing();
  if (State == gsRowSizingVx)
    EndRowSizing(Column, Shift, Y);
  else
    EndColSizing(Column, Shift, X);
  return true;
}

void TDBGridRowPanelVx::EndRowSizing(TColumnVx* Column, TShiftState Shift, Integer Y) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const Integer LH = LineStep();
  // The height is rounded to whole lines. With lines of 18 and a height of 2, a move of 20 down
  // gives (20 + 36) / 18 = 3.1, so 3 lines. In the default rounding mode exact halves go to the
  // even number: 2.5 becomes 2 and 3.5 becomes 4.
  const Integer Old = Column->InRowLineHeight();
  const Integer Lines =
      static_cast<Integer>(std::nearbyint(static_cast<Double>(Y + Old * LH - FHost->DownMousePos().Y) / LH));
  // Dragging the edge up to the cell's top or beyond is ignored, so the cell keeps its old height.
  if (Lines <= 0) return;
  const Integer Diff = Lines - Old;
  // Taken from the old height, before any column changes, since it picks out the cells that end on
  // the same line.
  const Integer Bottom = Column->InRowLinePos() + Old;
  {
    Cols->BeginUpdate();
    TScopeGuard EndUpdate([Cols] { Cols->EndUpdate(); });
    if (!Shift.Contains(ssShift)) {
      for (Integer I = 0; I < Cols->Count(); ++I) {
        TColumnVx* O = Cols->Columns(I);
        if (O == Column || O->InRowLinePos() + O->InRowLineHeight() != Bottom) continue;
        // Cells with the same bottom line follow by the same number of lines unless Shift is held.
        // One that would shrink to nothing keeps its height: at a difference of -2 a cell of 3
        // goes to 1, while a cell of 2 stays.
        if (O->InRowLineHeight() + Diff > 0) O->SetInRowLineHeight(O->InRowLineHeight() + Diff);
      }
    }
    Column->SetInRowLineHeight(Lines);
  }
  // Comes after the block above, whose guard has by then called EndUpdate, so the host sees the
  // finished heights.
  FHost->LineHeightsChanged();
  FHost->UpdateDesigner();
}

void TDBGridRowPanelVx::EndColSizing(TColumnVx* Column, TShiftState Shift, Integer X) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const TPoint Down = FHost->DownMousePos();
  // Positive means wider in both directions: right to left the cell's free edge is on its left, so
  // moving the mouse left makes it grow.
  const Integer Travel = FGrid->UseRightToLeftAlignment() ? Down.X - X : X - Down.X;
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  // Kept as a value because it must still name the old edge after the widths start to change.
  const Integer OldRight = P.Left + P.Width;
  Integer NewWidth = Column->Width() + Travel;
  // Snapping: the new right edge meets another cell's right edge nearby;
  // the cells that move with this one are no targets.
  if (!Shift.Contains(ssCtrl)) {
    const Integer NewRight = OldRight + Travel;
    for (Integer I = 0; I < Cols->Count(); ++I) {
      TColumnVx* O = Cols->Columns(I);
      if (O == Column || !O->Visible()) continue;
      const Integer Right = O->RowPlacement().Left + O->RowPlacement().Width;
      // Cells on the same old edge move along and are passed over. With Shift they stay where they
      // are, so they do count, and a small move snaps back to them.
      if (!Shift.Contains(ssShift) && Right == OldRight) continue;
      if (std::abs(NewRight - Right) <= EdgeReach) {
        // The first cell in reach wins, in collection order, even if a later one is nearer.
        // Example: width 100, old edge 300, a move of 41 puts the edge at 341; another cell ends
        // at 343, so the width becomes 141 + 2 = 143.
        NewWidth += Right - NewRight;
        break;
      }
    }
  }
  // A width of 1 or less is refused as a whole: neither this cell nor the ones aligned with it
  // change.
  if (NewWidth <= 1) return;
  const Integer Diff = NewWidth - Column->Width();
  {
    Cols->BeginUpdate();
    TScopeGuard EndUpdate([Cols] { Cols->EndUpdate(); });
    if (!Shift.Contains(ssShift)) {
      for (Integer I = 0; I < Cols->Count(); ++I) {
        TColumnVx* O = Cols->Columns(I);
        if (O == Column || !O->Visible()) continue;
        if (O->RowPlacement().Left + O->RowPlacement().Width != OldRight) continue;
        // Aligned cells get the same difference, not the same width, which keeps their right edges
        // together. One that would end up at 1 or less is left as it is.
        if (O->Width() + Diff > 1) O->SetWidth(O->Width() + Diff);
      }
    }
    Column->SetWidth(NewWidth);
  }
  FHost->UpdateDesigner();
}

void TDBGridRowPanelVx::ExpandCellWidth(Integer Index) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  if (!Cols || Index < 0 || Index >= Cols->Count()) return;
  TColumnVx* Column = Cols->Columns(Index);
  const TColumnVxInRowPanelPlacement& P = Column->RowPlacement();
  const Integer Right = P.Left + P.Width;
  const Integer LineW = FGrid->Options().Contains(dgColLines) ? FGrid->GridLineWidth() : 0;
  // The nearest left edge of a cell on a shared line, at or right of this
  // cell's edge with its line; else the panel's right end.
  bool Found = false;
  Integer Limit = 0;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* O = Cols->Columns(I);
    if (O == Column || !O->Visible() || !LinesShared(Column, O)) continue;
    const Integer L = O->RowPlacement().Left;
    // Adding the line's width keeps cells further left out of the search and lets a directly
    // adjoining cell count with no room to spare.
    if (L >= Right + LineW && (!Found || L < Limit)) {
      Limit = L;
      Found = true;
    }
  }
  // With this cell ending at 100, a line of 1 and neighbours starting at 151 and 240, the limit is
  // 151 and the cell grows by 50. A neighbour at 101 gives 0, and nothing happens.
  const Integer Grow = Found ? Limit - (Right + LineW) : FGrid->GridMasterCellWidth() - Right;
  if (Grow <= 0) return;
  Column->SetWidth(Column->Width() + Grow);
  FHost->UpdateDesigner();
}

// ---------------------------------------------------------------------------
// Dragging a title cell

bool TDBGridRowPanelVx::CanStartTitleCellDrag(Integer X, Integer Y) {
  const bool Designing = FGrid->ComponentState().Contains(csDesigning);
  const TPoint Down = FHost->DownMousePos();
  // The press must have been on a data column in title row 0, with the mouse still captured and
  // both grid states normal. At design time columns may be dragged even without dghColumnMove. The
  // distance test is strict: 3 pixels do not start a drag, 4 on either axis do.
  return (FGrid->MouseCapture() || FHost->DesignCapture()) && FHost->PressedDataCol() >= 0 &&
         FGrid->MouseCoord(Down.X, Down.Y).Y == 0 && FGrid->TopDataOffset() > 0 &&
         (Designing || FGrid->OptionsVx().Contains(dghColumnMove)) && FGrid->GridState() == gsNormalVx &&
         FGrid->DBGridVxState() == TDBGridVxState::dgsNormal &&
         (std::abs(X - Down.X) > DragThreshold || std::abs(Y - Down.Y) > DragThreshold);
}

void TDBGridRowPanelVx::StartTitleCellDrag(Integer X, Integer Y, Integer Index, const TRect& CellRect) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  if (!Cols || Index < 0 || Index >= Cols->Count()) return;
  const TDragFrame F = DragFrame(FGrid, FHost->DownMousePos(), X, Y);
  const TRect& C = F.C;
  const TPoint& D = F.D;
  const TPoint& M = F.M;
  FHost->StopTitleButtonTracking();
  // Must come before the move line is drawn, which takes its length from the pressed column and
  // gives up without a valid one.
  FHost->SetPressedDataCol(Index);
  const Integer Off = ScrollStart(FGrid);
  FHost->SetGridState(gsColMovingVx);
  // The target starts as the column itself, which StopTitleCellDrag takes as no move, so a release
  // before another target is found changes nothing.
  FToMoveColumnIndex = Index;
  FToMoveInRowLinePos = Cols->Columns(Index)->InRowLinePos();
  // From the mouse to the image's top left corner. CellRect is in panel coordinates, hence the
  // master cell and the scroll: a cell at 100, master cell at 20, scroll 30 and press at 110 give
  // -20, so the image keeps starting 20 pixels left of the mouse.
  FTopLeftCellOffset = TPoint(CellRect.Left + C.Left - D.X - Off, CellRect.Top + C.Top - D.Y);
  DrawMoveLineOrTitleCell(true);
  FDragCellRect = TRect(M.X + FTopLeftCellOffset.X, M.Y + FTopLeftCellOffset.Y,
                        M.X + FTopLeftCellOffset.X + CellRect.Width(), M.Y + FTopLeftCellOffset.Y + CellRect.Height());
  GetDragBoxVx()->StartShow(FGrid->ClientToScreen(DragBoxPos()), CellRect.Width(), CellRect.Height());
}

TPoint TDBGridRowPanelVx::DragBoxPos() {
  TPoint P(FDragCellRect.Left, FDragCellRect.Top);
  // FDragCellRect is kept mirrored right to left, and this turns it back: client width 500, left
  // 90 and width 80 give 330.
  if (FGrid->UseRightToLeftAlignment()) P.X = FGrid->ClientWidth() - P.X - FDragCellRect.Width();
  return P;
}

void TDBGridRowPanelVx::GoTitleCellDrag(TShiftState Shift, Integer X, Integer Y) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const Integer Pressed = FHost->PressedDataCol();
  if (!Cols || Pressed < 0 || Pressed >= Cols->Count()) return;
  // The grouping panel above the grid takes the column over.
  if (TDBGridVxDataGroupsVx* G = FGrid->DataGrouping();
      G && G->GroupPanelVisible() && FGrid->OutBoundaryData()->TopIndent() > 0 && Y >= 0 &&
      Y < FGrid->OutBoundaryData()->TopIndent()) {
    // The feedback and the moving state are ended first, so the group panel takes over a grid in
    // its normal state.
    HideDragFeedback(FGrid);
    FHost->SetGridState(gsNormalVx);
    FHost->HandOverToGroupPanel(Shift, X, Y);
    return;
  }
  // The line is chosen by the top of the dragged image, not by the mouse, and an image above the
  // client area counts as being at its top.
  const Integer Y0 = std::max(0, Y + FTopLeftCellOffset.Y);
  const TDragFrame F = DragFrame(FGrid, FHost->DownMousePos(), X, Y);
  const TRect& C = F.C;
  const TPoint& D = F.D;
  const TPoint& M = F.M;
  X = M.X;
  const Integer Off = ScrollStart(FGrid);
  const Integer LH = LineStep();
  const Integer Line = std::clamp((Y0 - C.Top) / LH, 0, FGrid->GridMasterCellHeight() / LH);
  // The cell whose right edge lies nearest left of the mouse on the
  // dragged image's top line; none puts the cell at the line's start.
  Integer Index = -1;
  Integer Best = 0;
  for (Integer I = 0; I < Cols->Count(); ++I) {
    TColumnVx* O = Cols->Columns(I);
    if (!O->Visible()) continue;
    const TRect R = Offset(PanelTitleBox(O->RowPlacement()), C.Left - Off, C.Top);
    // Cells scrolled out past the left edge are no candidates, as their right edge is not above 0.
    // The test on Index accepts the first match whatever its position; later ones must lie further
    // right.
    if (R.Top <= Y0 && Y0 <= R.Bottom && R.Right < X && R.Right > 0 && (Index < 0 || R.Right > Best)) {
      Index = I;
      Best = R.Right;
    }
  }
  const TColumnVxInRowPanelPlacement& P = Cols->Columns(Pressed)->RowPlacement();
  const TRect N(M.X + FTopLeftCellOffset.X, M.Y + FTopLeftCellOffset.Y, M.X + FTopLeftCellOffset.X + P.Width,
                M.Y + FTopLeftCellOffset.Y + P.Height);
  const auto DragAndMove = [&] {
    FDragCellRect = N;
    const Int64 Old = FGrid->HorzAxis()->RolStartVisPos();
    const Integer Step = std::max(1, FHost->HorzScrollStep() / 2);
    // The direction comes from the side of the press point the mouse is on, not from its last
    // movement.
    SafeSmoothScrollData(FGrid, M.X > D.X ? Step : -Step, 0);
    // At the end of the scroll range the position stays the same, and the repaint is skipped.
    // After a real scroll the move line is placed anew, because its target cell has shifted under
    // it.
    if (FGrid->HorzAxis()->RolStartVisPos() != Old) {
      FGrid->Repaint();
      FGrid->SetGridTimer(true, DragScrollInterval);
      DrawMoveLineOrTitleCell(true);
    }
    GetDragBoxVx()->MoveToFor(FGrid->ClientToScreen(DragBoxPos()));
  };
  if (N.Left == FDragCellRect.Left && N.Top == FDragCellRect.Top) {
    // The image has not moved, yet a running timer means it was last beyond an edge, so the
    // scrolling goes on while the mouse is held still.
    if (FGrid->GridTimerEnabled()) DragAndMove();
  } else if ((N.Left < 0 && M.X < D.X) || (FGrid->ClientWidth() < N.Right && D.X < M.X)) {
    DragAndMove();
  } else {
    // Back inside the client area, or moving away from the edge, the auto-scroll ends.
    FGrid->SetGridTimer(false, 0);
    FDragCellRect = N;
    GetDragBoxVx()->MoveToFor(FGrid->ClientToScreen(DragBoxPos()));
  }
  // Over the pressed cell itself the previous target stays in force; it is not reset to the cell's
  // own place.
  if ((Index == FToMoveColumnIndex && Line == FToMoveInRowLinePos) || Index == Pressed) return;
  DrawMoveLineOrTitleCell(true);
  FToMoveColumnIndex = Index;
  FToMoveInRowLinePos = Line;
  DrawMoveLineOrTitleCell(true);
}

// Leaves the grid's state alone; the drag steps that call it set the state themselves right after.
void TDBGridRowPanelVx::HideDragFeedback(TCustomDBGridVx* Grid) {
  Grid->SetGridTimer(false, 0);
  TGridMoveLineVx* L = GetMoveLineVx();
  if (L->Visible()) L->Hide();
  TGridDragBoxVx* B = GetDragBoxVx();
  if (B->Visible()) B->SetVisible(false);
}

void TDBGridRowPanelVx::StopTitleCellDrag(bool Accept) {
  HideDragFeedback(FGrid);
  FHost->SetGridState(gsNormalVx);
  // Taken before the exit below, so a cancelled drag takes the index as well and does not leave it
  // for the next one.
  const Integer Moving = FHost->TakeGroupDataMovingIndex();
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const Integer PressedIndex = FHost->PressedDataCol();
  if (!Accept || FToMoveColumnIndex == PressedIndex || !Cols || PressedIndex < 0 || PressedIndex >= Cols->Count())
    return;
  TColumnVx* Pressed = Cols->Columns(PressedIndex);
  Cols->BeginUpdate();
  // The line, the order, the visibility and the group level change inside one update, which the
  // guard ends however the function is left.
  TScopeGuard EndUpdate([Cols] { Cols->EndUpdate(); });
  Pressed->SetInRowLinePos(FToMoveInRowLinePos);
  // The last column that ends at or before the target's right edge; the
  // moved one goes after it.
  Integer T = FToMoveColumnIndex;
  if (T >= 0 && T < Cols->Count()) {
    const TColumnVxInRowPanelPlacement& TP = Cols->Columns(T)->RowPlacement();
    const Integer TargetRight = TP.Left + TP.Width;
    for (Integer I = 0; I < Cols->Count(); ++I) {
      if (I == Pressed->Index()) continue;
      const TColumnVxInRowPanelPlacement& O = Cols->Columns(I)->RowPlacement();
      if (O.Left + O.Width <= TargetRight) T = std::max(T, I);
    }
  } else {
    // No target cell means the start of the line, and the index set below then becomes 0.
    T = -1;
  }
  const Integer Last = Cols->Count() - 1;
  // Taking the column out shifts the later ones down by one. Moving column 1 after column 3
  // therefore sets index 3, giving 0, 2, 3, 1, 4, while moving column 4 after column 1 sets index
  // 2.
  Pressed->SetIndex(Pressed->Index() < T || T == Last ? T : T + 1);
  if (Moving >= 0) {
    TDBGridVxDataGroupsVx* G = FGrid->DataGrouping();
    if (G && Moving < G->ActiveGroupLevelsCount()) {
      // The drag came from a group level: the column is shown again and its level goes. Moving
      // counts the active levels only, so the level's own Index() is what GroupLevels needs for
      // the delete.
      Pressed->SetVisible(true);
      TGridDataGroupLevelVx* L = G->ActiveGroupLevels(Moving);
      G->GroupLevels()->Delete(L->Index());
    }
  }
}

void TDBGridRowPanelVx::DrawMoveLineOrTitleCell(bool ShowLine) {
  TDBGridColumnsVx* Cols = FGrid->Columns();
  const Integer Pressed = FHost->PressedDataCol();
  if (!Cols || Pressed < 0 || Pressed >= Cols->Count()) return;
  const TRect C = MasterCellRect(FGrid, 0);
  const bool RTL = FGrid->UseRightToLeftAlignment();
  const Integer ClientW = FGrid->ClientWidth();
  const TRect Cm = RTL ? Mirrored(C, ClientW) : C;
  if (ShowLine) {
    const Integer Off = ScrollStart(FGrid);
    const Integer LineW = FGrid->GridLineWidth();
    const TDBGridOptions Options = FGrid->Options();
    const Integer LH = FGrid->InRowPanelLineHeight() + (Options.Contains(dgRowLines) ? LineW : 0);
    // Without a target cell the line stands just left of the panel. The same position is the lower
    // limit for a target scrolled out to the left, so the line does not run over the indicator.
    Integer X = Cm.Left - 1;
    if (FToMoveColumnIndex >= 0 && FToMoveColumnIndex < Cols->Count()) {
      const TColumnVxInRowPanelPlacement& T = Cols->Columns(FToMoveColumnIndex)->RowPlacement();
      X = Cm.Left - Off + T.Left + T.Width;
    }
    X = std::max(X, Cm.Left - 1);
    const Integer Y = Cm.Top + FToMoveInRowLinePos * LH + (Options.Contains(dgColLines) ? LineW : 0);
    // The line is as tall as the dragged cell and at least one pixel, even for a placement without
    // height.
    const Integer Len = std::max(1, Cols->Columns(Pressed)->RowPlacement().Height);
    const TPoint At = FGrid->ClientToScreen(TPoint(RTL ? ClientW - X : X, Y));
    TGridMoveLineVx* L = GetMoveLineVx();
    if (L->Visible())
      L->MoveToFor(At);
    else
      L->StartShow(At, true, Len, FGrid);
    return;
  }
  TCanvas* Cv = FGrid->Canvas();
  TPen* Pen = Cv->Pen();
  const TPenMode OldMode = Pen->Mode();
  const TPenStyle OldStyle = Pen->Style();
  const TColor OldColor = Pen->Color();
  const TBrushStyle OldBrush = Cv->Brush()->Style();
  Pen->SetMode(pmXor);
  Pen->SetStyle(psSolid);
  Pen->SetColor(clWhite);
  Cv->Brush()->SetStyle(bsClear);
  const TPoint TL = DragBoxPos();
  Cv->Rectangle(TRect(TL.X, TL.Y, TL.X + FDragCellRect.Width(), TL.Y + FDragCellRect.Height()));
  Cv->Brush()->SetStyle(OldBrush);
  Pen->SetColor(OldColor);
  Pen->SetStyle(OldStyle);
  Pen->SetMode(OldMode);
}

// ---------------------------------------------------------------------------
// Published properties

VX_PUBLISHED(vx::TGridRowPanelVx) {
  using T = vx::TGridRowPanelVx;
  // Goes through the setter, so a value that arrives this way also moves the current column and
  // lays out the grid once there is one.
  Prop("Active", &T::Active, &T::SetActive).Default(false);
  Prop("NavKeysNavigationType", &T::NavKeysNavigationType, &T::SetNavKeysNavigationType).Default(vx::rpntRowToRowVx);
  Prop("TabNavigationType", &T::TabNavigationType, &T::SetTabNavigationType).Default(vx::rpntUpToDownPriorityVx);
}

}  // namespace vx
