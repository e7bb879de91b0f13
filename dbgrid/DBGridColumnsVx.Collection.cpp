// The data grid's column collection: keeping the grid's layout in step with
// column changes, the row-panel layout, auto-fit distribution, scaling and
// keyboard navigation between columns.

#include "dbgrid/DBGridColumnsVx.h"

#include <algorithm>
#include <cmath>

#include "dbgrid/ColumnsVxInternal.h"
#include "dbgrid/RowPanelLimitsVx.h"
#include "platform/rtl/Math.h"

namespace vx {

using namespace dbgridcols;

VX_IMPLEMENT_CLASS(TDBGridColumnsVx)
VX_IMPLEMENT_CLASS(TColumnsVxList)

namespace {

// Hidden columns never qualify; the tab stop counts only when the caller asks for it.
bool IsCandidate(TColumnVx* C, bool CheckTabStop) { return C->Visible() && (!CheckTabStop || C->IsTabStop()); }

// Round of a ratio with halves to even; a ratio beyond the integers saturates.
Integer RoundRatio(Extended Numerator, Extended Denominator) { return SaturatedRound(Numerator / Denominator); }

}  // namespace

// A null Grid is allowed and makes a detached collection. That is why the methods below test their
// grid and fall back to a line width of 1.
TDBGridColumnsVx::TDBGridColumnsVx(TCustomDBGridVx* Grid, TCollectionItemClass ColumnClass)
    : TBaseColumnsVx(Grid ? AsAxisGrid(Grid) : nullptr, ColumnClass) {}

TColumnVx* TDBGridColumnsVx::Add() { return static_cast<TColumnVx*>(TBaseColumnsVx::Add()); }

// The cast is not checked, so the class given to the constructor must be TColumnVx or a
// descendant.
TColumnVx* TDBGridColumnsVx::Columns(Integer Index) const { return static_cast<TColumnVx*>(Items(Index)); }

void TDBGridColumnsVx::SetColumns(Integer Index, TColumnVx* Value) { SetItems(Index, Value); }

TCustomDBGridVx* TDBGridColumnsVx::Grid() const { return AsDBGrid(TBaseColumnsVx::Grid()); }

TColumnVx* TDBGridColumnsVx::FindColumnByName(const String& ColumnName) const {
  return static_cast<TColumnVx*>(FindBarByName(ColumnName));
}

bool TDBGridColumnsVx::ExistFooterValueType(TFooterValueType AFooterValueType) const {
  for (Integer I = 0; I < Count(); ++I)
    if (Columns(I)->Footer()->ValueType() == AFooterValueType) return true;
  return false;
}

void TDBGridColumnsVx::Assign(TPersistent* Source) {
  TBaseColumnsVx::Assign(Source);
  auto* Src = dynamic_cast<TGridAxisBarsVx*>(Source);
  // The base class has already copied the bars by now. A source that is no bar collection, or is
  // this one, has no filters to bring over.
  if (!Src || Src == this) return;
  // The columns of a grid copy between grids without their filters; a
  // detached collection is a stored layout, whose filters must survive.
  TCustomDBGridVx* SrcGrid = AsDBGrid(Src->Grid());
  if (SrcGrid && static_cast<TGridAxisBarsVx*>(SrcGrid->Columns()) == Src) return;
  // Filters are paired by index, and the shorter collection sets the limit.
  const Integer N = Count() < Src->Count() ? Count() : Src->Count();
  for (Integer I = 0; I < N; ++I)
    if (auto* From = dynamic_cast<TColumnVx*>(Src->Items(I))) Columns(I)->STFilter()->Assign(From->STFilter());
}

void TDBGridColumnsVx::ActiveChanged() {
  // The bar collection brings the lookup states up to date.
  TBaseColumnsVx::ActiveChanged();
  // The value lists are dropped both on opening and on closing, so that none outlives the data it
  // was read from.
  for (Integer I = 0; I < Count(); ++I) Columns(I)->ReleaseFieldValueList();
}

void TDBGridColumnsVx::SetVisibleAreaColumns(TColumnVx* FirstScroll, TColumnVx* LastScroll, TColumnVx* FirstFrozen,
                                             TColumnVx* LastFrozen, TColumnVx* FirstContra,
                                             TColumnVx* LastContra) {
  // The six are stored as given, null included, without a check that they belong to this
  // collection.
  FFirstScrollVisibleColumn = FirstScroll;
  FLastScrollVisibleColumn = LastScroll;
  FFirstFrozenVisibleColumn = FirstFrozen;
  FLastFrozenVisibleColumn = LastFrozen;
  FFirstContraVisibleColumn = FirstContra;
  FLastContraVisibleColumn = LastContra;
}

// --- change notification ----------------------------------------------------

void TDBGridColumnsVx::Update(TCollectionItem* Item) {
  TCustomDBAxisGridVx* A = TBaseColumnsVx::Grid();
  TCustomDBGridVx* G = Grid();
  // While the form is loading, columns arrive with half their properties set, so no layout work is
  // done for them.
  if (!A || !G || A->ComponentState().Contains(csLoading)) return;
  // A null Item means that the collection as a whole changed. The cast then gives null as well and
  // the else branch lays out everything.
  if (auto* Column = dynamic_cast<TColumnVx*>(Item)) {
    GridSetColumnAttributes(G, Column);
    const Integer Raw = GridDataToRawColumn(G, Column->Index());
    GridInvalidateCol(G, Raw);
    // Raw must be checked before it indexes the grid's widths, as the engine may not have that
    // column yet.
    const bool ValidRaw = Raw >= 0 && Raw < A->ColCount();
    // Without auto-fit, or in the designer, the column's width goes straight to the engine. Under
    // auto-fit at run time the width is instead turned into a new share, and the layout works out
    // the cells.
    if (!GridAutoFitActive(G) || A->ComponentState().Contains(csDesigning)) {
      if (ValidRaw && Column->FullWidth() != A->ColWidths(Raw) && !GridRowPanelActive(G))
        A->SetColWidths(Raw, Column->Visible() ? GridColWidthToCellWidth(G, Column, Column->Width()) : 0);
      else if (GridUseMultiTitle(G))
        A->LayoutChanged();
    } else if (ValidRaw && A->ColWidths(Raw) != -1) {
      // The old share is kept because the next column is corrected by the change. With share 100,
      // cell 100 and a new width of 150, the share becomes 150 and a neighbour's 100 becomes 50.
      const Integer Old = Column->InitWidth();
      const Integer Cell = GridColumnWidthToCellColWidth(G, Column, A->ColWidths(Raw));
      if (Cell < 1)
        Column->SetInitWidth(Column->Width());
      else
        Column->SetInitWidth(MulDiv(Column->InitWidth(), Column->Width(), Cell));
      // The next column takes up the difference, so that the sum of the
      // shares stays the same.
      if (Column->Index() < Count() - 1) {
        TColumnVx* Next = Columns(Column->Index() + 1);
        // The neighbour's share stops at 0, and the last column has no neighbour to correct; in
        // both cases the sum does change.
        Next->SetInitWidth(std::max(0, Next->InitWidth() + Old - Column->InitWidth()));
      }
      A->LayoutChanged();
    }
  } else {
    GridSetSortMarkedColumns(G);
    A->LayoutChanged();
  }
  // Keep the selected column on a visible column. The grid lays out only
  // the visible columns, so its selected index counts visible columns: one
  // at or past their number moves to the first of them.
  Integer VisibleCount = 0;
  for (Integer I = 0; I < Count(); ++I)
    if (Columns(I)->Visible()) ++VisibleCount;
  if (VisibleCount > 0 && A->SelectedIndex() >= VisibleCount) A->SetSelectedIndex(0);
  // Under a layout lock the editor, the hook and the edit buttons are left alone.
  if (A->LayoutLock() == 0) {
    A->InvalidateEditor();
    GridColumnsChangedHook(G);
    if (!A->ComponentState().Contains(csDestroying)) A->UpdateEditButtonsBox();
  }
}

// --- row panel, scaling and auto-fit ------------------------------------------

void TDBGridColumnsVx::RelayoutCellsInRowPanel() {
  TCustomDBGridVx* G = Grid();
  TCustomDBAxisGridVx* A = TBaseColumnsVx::Grid();
  const Int64 LineWidth = A ? A->GridLineWidth() : 1;
  const bool RowLines = G && GridRowLines(G);
  const bool ColLines = G && GridColLines(G);
  const Int64 H = G ? GridInRowPanelLineHeight(G) : 0;
  // The pitch from one panel line to the next: the line's height plus the grid line, if row lines
  // are drawn.
  const Int64 LH = RowLines ? H + LineWidth : H;
  const Int64 Extra = G ? GridExtraFirstColumnWidth(G) : 0;
  // Sums in 64 bits, stored saturated: huge widths or heights set from code
  // give a huge panel, never a wrapped one.
  std::vector<Int64> Edges(1, 0);
  Int64 MasterWidth = 0;
  Int64 MasterHeight = H;
  for (Integer I = 0; I < Count(); ++I) {
    TColumnVx* C = Columns(I);
    // Position and height are capped, so a huge value set from code cannot make Edges grow without
    // limit.
    const Integer Pos = std::min(C->InRowLinePos(), MaxInRowPanelLinesVx - 1);
    const Integer Lines = std::min(C->InRowLineHeight(), MaxInRowPanelLinesVx);
    const std::size_t End = static_cast<std::size_t>(Pos) + static_cast<std::size_t>(Lines);
    if (Edges.size() < End) Edges.resize(End, 0);
    Int64 Left = 0;
    for (std::size_t L = static_cast<std::size_t>(Pos); L < End; ++L) Left = std::max(Left, Edges[L]);
    const Int64 Top = LH * Pos;
    // A tall cell covers the grid lines inside it but not the one below: two lines of 17 with a
    // grid line of 1 give 18 * 2 - 1 = 35.
    const Int64 Height = LH * Lines - (RowLines ? LineWidth : 0);
    Int64 Width = C->Visible() ? C->Width() : 0;
    Int64 DataCellLeft = Left;
    const Int64 DataCellWidth = Width;
    // Only cells at the panel's left edge hold the indent. The cell grows by it and the data part
    // moves right, while DataCellWidth stays the column's own width.
    if (Left == 0) {
      Width += Extra;
      DataCellLeft += Extra;
    }
    TColumnVxInRowPanelPlacement& P = C->RowPlacementRef();
    P.Left = SaturatedInteger(Left);
    P.Top = SaturatedInteger(Top);
    P.Width = SaturatedInteger(Width);
    P.Height = SaturatedInteger(Height);
    P.DataCellLeft = SaturatedInteger(DataCellLeft);
    P.DataCellWidth = SaturatedInteger(DataCellWidth);
    // A hidden column passes on its left edge unchanged, so the next one takes its place without a
    // gap or a line.
    const Int64 Right = C->Visible() ? Left + Width + (ColLines ? LineWidth : 0) : Left;
    for (std::size_t L = static_cast<std::size_t>(Pos); L < End; ++L) Edges[L] = Right;
    // The master width leaves out the line after the last cell. The height, unlike the width,
    // counts hidden columns too.
    if (C->Visible()) MasterWidth = std::max(MasterWidth, Left + Width);
    MasterHeight = std::max(MasterHeight, Top + Height);
  }
  if (G) GridSetMasterCellSize(G, SaturatedInteger(MasterWidth), SaturatedInteger(MasterHeight));
}

void TDBGridColumnsVx::ScaleWidths(Integer Multiplier, Integer Divisor) {
  TCustomDBAxisGridVx* A = TBaseColumnsVx::Grid();
  const Integer V = A ? A->GridLineWidth() : 1;
  for (Integer I = 0; I < Count(); ++I) {
    TColumnVx* C = Columns(I);
    const Extended L = C->RowPlacement().Left;
    // Scaled edges are rounded and subtracted, not the widths, so rounding errors do not add up
    // along a line. At 3 to 2 with a line of 1, two columns of 50 at 0 and 51 become 75 and 76:
    // their ends round to 76 and 153.
    C->SetWidth(RoundRatio((C->Width() + L + V) * Multiplier, Divisor) - RoundRatio(L * Multiplier, Divisor) - V);
  }
  // The loop reads the left edges of the old layout, so the panel is laid out anew only after it.
  RelayoutCellsInRowPanel();
}

void TDBGridColumnsVx::FixupAutoFitColWidths(Integer GridWidth) {
  TCustomDBAxisGridVx* A = TBaseColumnsVx::Grid();
  const Integer Line = A ? A->GridLineWidth() : 1;
  Integer LastLine = 0;
  for (Integer I = 0; I < Count(); ++I) LastLine = std::max(LastLine, Columns(I)->InRowLinePos());
  // Each panel line is fitted by itself. A column over several lines counts only on the line where
  // it starts.
  for (Integer Ln = 0; Ln <= LastLine; ++Ln) {
    Extended Sum = 0;
    Extended Available = GridWidth;
    for (Integer I = 0; I < Count(); ++I) {
      TColumnVx* C = Columns(I);
      if (C->InRowLinePos() != Ln) continue;
      if (C->AutoFitColWidth())
        Sum += C->Width() + Line;
      else
        Available -= C->Width() + Line;
    }
    // A line without auto-fit columns keeps its widths, and the division by Sum below is avoided.
    if (Sum <= 0) continue;
    // The running total counts each width with its line, as the sum does,
    // so that the columns with their lines fill the whole width.
    Extended T = 0;
    for (Integer I = 0; I < Count(); ++I) {
      TColumnVx* C = Columns(I);
      if (C->InRowLinePos() != Ln || !C->AutoFitColWidth()) continue;
      // W is taken before SetWidth, because T must add up the old widths that Sum was made of.
      const Extended W = C->Width() + Line;
      const Integer NewWidth =
          RoundRatio((T + W) * Available, Sum) - RoundRatio(T * Available, Sum) - Line;
      // With 101 available and two columns of 49, the ends round to 50 and 101, so the widths are
      // 49 and 50 and with their lines fill 101 exactly. The floor of 1 can make a line wider than
      // the grid when fixed columns leave too little.
      C->SetWidth(std::max(1, NewWidth));
      T += W;
    }
  }
  RelayoutCellsInRowPanel();
}

// --- navigation ---------------------------------------------------------------

TColumnVx* TDBGridColumnsVx::GetNextTabColumn(TColumnVx* ForColumn, bool GoForward) {
  TCustomDBGridVx* G = Grid();
  if (G && GridRowPanelActive(G) && GridRowPanelLeftToRight(G))
    return GetNextHorzColumn(ForColumn, GoForward, true, true);
  const Integer Start = ForColumn->Index();
  // The contra columns stand at the end of the collection and are not reached by tabbing.
  const Integer Limit = Count() - (G ? GridContraColCount(G) : 0);
  Integer I = Start;
  for (;;) {
    I += GoForward ? 1 : -1;
    // There is no wrapping: past either end the starting column comes back, which tells the caller
    // that there is no next one.
    if (I < 0 || I >= Limit || I == Start) return ForColumn;
    if (Columns(I)->IsTabStop()) return Columns(I);
  }
}

TColumnVx* TDBGridColumnsVx::GetFirstTabColumn() {
  for (Integer I = 0; I < Count(); ++I)
    if (IsCandidate(Columns(I), true)) return Columns(I);
  return nullptr;
}

TColumnVx* TDBGridColumnsVx::GetLastTabColumn() {
  TCustomDBGridVx* G = Grid();
  if (G && GridRowPanelActive(G) && GridRowPanelLeftToRight(G)) {
    TColumnVx* Best = nullptr;
    for (Integer I = 0; I < Count(); ++I) {
      TColumnVx* C = Columns(I);
      if (!IsCandidate(C, true)) continue;
      const auto& P = C->RowPlacement();
      // In the panel the last column is the one on the lowest starting line and, within that, the
      // farthest right, whatever its index.
      if (!Best || P.Top > Best->RowPlacement().Top ||
          (P.Top == Best->RowPlacement().Top && P.Left > Best->RowPlacement().Left))
        Best = C;
    }
    return Best;
  }
  for (Integer I = Count() - (G ? GridContraColCount(G) : 0) - 1; I >= 0; --I)
    if (IsCandidate(Columns(I), true)) return Columns(I);
  return nullptr;
}

TColumnVx* TDBGridColumnsVx::GetNextHorzColumn(TColumnVx* ForColumn, bool GoForward, bool TillTheLastCol,
                                               bool CheckTabStop) {
  const auto& F = ForColumn->RowPlacement();
  TColumnVx* Best = nullptr;
  for (Integer I = 0; I < Count(); ++I) {
    TColumnVx* C = Columns(I);
    if (C == ForColumn || !IsCandidate(C, CheckTabStop)) continue;
    const auto& P = C->RowPlacement();
    // Only cells that start on the same line are neighbours here. A taller cell that starts higher
    // up and reaches down beside this one is passed over.
    if (P.Top != F.Top) continue;
    if (GoForward) {
      if (P.DataCellLeft > F.DataCellLeft && (!Best || P.Left < Best->RowPlacement().Left)) Best = C;
    } else if (P.Left < F.Left && (!Best || P.Left > Best->RowPlacement().Left)) {
      Best = C;
    }
  }
  // The second pass leaves the line, going to those below or above. It runs only on request, so
  // without TillTheLastCol the move stops at the line's end.
  if (!Best && TillTheLastCol) {
    for (Integer I = 0; I < Count(); ++I) {
      TColumnVx* C = Columns(I);
      if (C == ForColumn || !IsCandidate(C, CheckTabStop)) continue;
      const auto& P = C->RowPlacement();
      if (GoForward) {
        if (P.Top > F.Top &&
            (!Best || (P.Top <= Best->RowPlacement().Top && P.Left <= Best->RowPlacement().Left)))
          Best = C;
      } else if (P.Top < F.Top &&
                 (!Best || (Best->RowPlacement().Top <= P.Top && Best->RowPlacement().Left <= P.Left))) {
        Best = C;
      }
    }
  }
  return Best ? Best : ForColumn;
}

TColumnVx* TDBGridColumnsVx::GetNextVertColumn(TColumnVx* ForColumn, bool GoForward) {
  // The base column, when set, supplies the horizontal range while ForColumn supplies the vertical
  // start. Repeated moves thus keep to the base's range even after passing through a wider or
  // narrower cell.
  TColumnVx* Base = FUpDownBaseColumn ? FUpDownBaseColumn : ForColumn;
  const auto& B = Base->RowPlacement();
  const auto& F = ForColumn->RowPlacement();
  TColumnVx* Best = nullptr;
  for (Integer I = 0; I < Count(); ++I) {
    TColumnVx* C = Columns(I);
    if (C == ForColumn || !C->Visible()) continue;
    const auto& P = C->RowPlacement();
    // Both ranges include their ends, so cells that merely touch count as overlapping: a base from
    // 0 to 100 meets a cell that starts at 100.
    const bool Intersects = (P.Left >= B.Left && P.Left <= B.Left + B.Width) ||
                            (B.Left >= P.Left && B.Left <= P.Left + P.Width);
    if (!Intersects) continue;
    if (GoForward) {
      if (P.Top <= F.Top + F.Height) continue;
      if (!Best || P.Top < Best->RowPlacement().Top ||
          (P.Top == Best->RowPlacement().Top && P.Left < Best->RowPlacement().Left))
        Best = C;
    } else {
      if (P.Top >= F.Top) continue;
      // The nearest line above wins, and of several cells on it the leftmost.
      if (!Best || P.Top > Best->RowPlacement().Top ||
          (P.Top == Best->RowPlacement().Top && P.Left < Best->RowPlacement().Left))
        Best = C;
    }
  }
  return Best ? Best : ForColumn;
}

TColumnVx* TDBGridColumnsVx::GetTopColumn(TColumnVx* ForColumn) {
  for (;;) {
    TColumnVx* Next = GetNextVertColumn(ForColumn, false);
    // A step with nowhere to go returns its argument, which ends the loop. It must end, since each
    // step up lands on a strictly smaller Top.
    if (Next == ForColumn) return ForColumn;
    ForColumn = Next;
  }
}

TColumnVx* TDBGridColumnsVx::GetBottomColumn(TColumnVx* ForColumn) {
  for (;;) {
    TColumnVx* Next = GetNextVertColumn(ForColumn, true);
    // The same signal ends the walk down, so a column with nothing below it is its own bottom
    // column.
    if (Next == ForColumn) return ForColumn;
    ForColumn = Next;
  }
}

// --- the plain list -------------------------------------------------------------

TColumnVx* TColumnsVxList::Columns(Integer Index) const { return static_cast<TColumnVx*>(Items(Index)); }

void TColumnsVxList::SetColumns(Integer Index, TColumnVx* Value) { SetItems(Index, Value); }

}  // namespace vx
