// The selection of the vertical grid: whole field rows, a rectangle of data
// cells over a range of grid rows, or every cell.
//
// Anchors and ships are grid rows throughout, so that with category rows or
// hidden rows a selection names exactly the rows the user sees; category rows
// and rows of height 0 are never taken into a row selection.

#include <algorithm>
#include <utility>

#include "platform/rtl/ScopeGuard.h"
#include "vertgrid/DBVertGridsVx.h"

namespace vx {

// Keeps what is selected in the grid: nothing, a list of field rows, a range of data cells, or
// everything. FSelectionType says which of these counts, and IsCellSelected answers from the data
// that belongs to it. A row selection has two layers: a list of rows, and an anchor-to-ship range
// that overrides the list until ApplyAnchorShipData merges it in. Changes are passed on to the
// grid, which refreshes its editor and repaints.
VX_IMPLEMENT_CLASS(TFieldRowSelectionListVx)
VX_IMPLEMENT_CLASS(TDBVertGridSelectionVx)

namespace {

// Both ends count and may come in either order, as a range can be drawn upwards: 3 lies between 5
// and 2.
bool Between(Integer Value, Integer A, Integer B) { return Value >= std::min(A, B) && Value <= std::max(A, B); }

// Runs F inside BeginUpdate/EndUpdate of L, then Last, also when F throws.
template <typename F, typename G>
void InUpdate(TFieldRowSelectionListVx* L, F&& Body, G&& Last) {
  L->BeginUpdate();
  TScopeGuard End([&] {
    L->EndUpdate();
    Last();
  });
  Body();
}

}  // namespace

// ---------------------------------------------------------------------------
// Row list

TFieldRowSelectionListVx::TFieldRowSelectionListVx(TDBVertGridSelectionVx* AGridSelection)
    : FGridSelection(AGridSelection) {}

TFieldRowSelectionListVx::~TFieldRowSelectionListVx() {
  // Emptied here, quietly: the selection is going away with the list.
  ++FUpdateCount;
  // Calls the base version, because this class's own Clear would write to the selection object and
  // report a change. The raised count makes Notify return early.
  TFieldRowListVx::Clear();
}

void TFieldRowSelectionListVx::SelectionChanged() {
  if (FGridSelection) FGridSelection->SelectionChanged();
}

// Reacts to single changes of the list made outside an update. The first row added while another
// kind of selection holds ends that selection and switches to rows.
void TFieldRowSelectionListVx::Notify(Pointer Ptr, TListNotification Action) {
  TFieldRowListVx::Notify(Ptr, Action);
  if (FUpdateCount > 0 || !FGridSelection) return;
  if (FGridSelection->FSelectionType != vgstRowsVx && Count() > 0) {
    // The new row survives this call: Clear empties the list only if the type was already rows,
    // which the test above rules out. The type is set afterwards because Clear resets it.
    FGridSelection->Clear();
    FGridSelection->FSelectionType = vgstRowsVx;
  }
  SelectionChanged();
}

// Keeps the list in order of the rows' Index() and free of duplicates: adding 5 to 1, 4, 6 inserts
// it before 6. Null is ignored, so results of SelectableRowAt can be passed in untested.
void TFieldRowSelectionListVx::AddSelectedRow(TFieldRowVx* ARow) {
  if (!ARow || IndexOf(ARow) >= 0) return;
  for (Integer I = 0; I < Count(); ++I)
    if (FieldRow(I)->Index() > ARow->Index()) {
      Insert(I, ARow);
      return;
    }
  Add(ARow);
}

void TFieldRowSelectionListVx::RemoveSelectedRow(TFieldRowVx* ARow) {
  if (ARow && IndexOf(ARow) >= 0) Remove(ARow);
}

bool TFieldRowSelectionListVx::IsRowSeleced(Integer AGridRow) {
  TFieldRowVx* R = FGridSelection ? FGridSelection->SelectableRowAt(AGridRow) : nullptr;
  if (!R) return false;
  // Inside the range the anchor's state wins over the list. With anchor 2, ship 5 and
  // FAnchorSelected false, row 3 reads as not selected even while it is still listed.
  if (FAnchorRowIndex >= 0 && Between(AGridRow, FAnchorRowIndex, FShipRowIndex)) return FAnchorSelected;
  return IndexOf(R) >= 0;
}

bool TFieldRowSelectionListVx::IsFieldRowSeleced(TFieldRowVx* AFieldRow) {
  if (!AFieldRow) return false;
  if (FAnchorRowIndex >= 0 && FGridSelection && FGridSelection->FGrid) {
    // The range is in grid rows, so the field row is converted first. A row without a grid row is
    // looked up in the list alone.
    const Integer G = FGridSelection->FGrid->DataToRawRow(AFieldRow->Index());
    if (G >= 0 && Between(G, FAnchorRowIndex, FShipRowIndex)) return FAnchorSelected;
  }
  return IndexOf(AFieldRow) >= 0;
}

// Starts a range of one row. An existing row selection is kept, so that further ranges can be
// added to it or taken out of it; any other kind is cleared.
void TFieldRowSelectionListVx::SetAnchorIndex(Integer Value, bool Selected) {
  if (FGridSelection->FSelectionType != vgstRowsVx) FGridSelection->Clear();
  FGridSelection->FSelectionType = vgstRowsVx;
  FAnchorRowIndex = Value;
  FShipRowIndex = Value;
  FAnchorSelected = Selected;
  SelectionChanged();
}

void TFieldRowSelectionListVx::SetShipIndex(Integer Value) {
  if (Value == FShipRowIndex) return;
  FShipRowIndex = Value;
  SelectionChanged();
}

// Writes the range into the list, adding or removing according to FAnchorSelected. The anchor and
// ship stay set; CancelAnchorShipData resets them, and without this call before it the range is
// discarded.
void TFieldRowSelectionListVx::ApplyAnchorShipData() {
  if (FAnchorRowIndex < 0 || FShipRowIndex < 0) return;
  InUpdate(
      this,
      [this] {
        const Integer Lo = std::min(FAnchorRowIndex, FShipRowIndex);
        const Integer Hi = std::max(FAnchorRowIndex, FShipRowIndex);
        for (Integer I = Lo; I <= Hi; ++I) {
          TFieldRowVx* R = FGridSelection->SelectableRowAt(I);
          if (FAnchorSelected)
            AddSelectedRow(R);
          else
            RemoveSelectedRow(R);
        }
      },
      [] {});
}

void TFieldRowSelectionListVx::CancelAnchorShipData() {
  FAnchorRowIndex = -1;
  FShipRowIndex = -1;
  FAnchorSelected = false;
  SelectionChanged();
}

void TFieldRowSelectionListVx::Clear() {
  // An empty list returns here, so neither the selection type changes nor the grid is told.
  if (Count() == 0) return;
  InUpdate(
      this, [this] { TFieldRowListVx::Clear(); },
      [this] {
        if (FGridSelection) FGridSelection->FSelectionType = vgstNonVx;
        SelectionChanged();
      });
}

// Replaces the list with all visible field rows in one update, so that the grid is told once at
// the end and not for every row.
void TFieldRowSelectionListVx::SelectAll() {
  InUpdate(
      this,
      [this] {
        TFieldRowListVx::Clear();
        TCustomDBVertGridVx* G = FGridSelection ? FGridSelection->FGrid : nullptr;
        if (!G) return;
        for (Integer I = 0; I < G->VisibleFieldRowCount(); ++I) Add(G->VisibleFieldRow(I));
      },
      [this] {
        if (FGridSelection) FGridSelection->FSelectionType = vgstRowsVx;
        SelectionChanged();
      });
}

// ---------------------------------------------------------------------------
// Selection object

TDBVertGridSelectionVx::TDBVertGridSelectionVx(TCustomDBVertGridVx* AGrid)
    : FGrid(AGrid), FRows(std::make_unique<TFieldRowSelectionListVx>(this)) {}

TDBVertGridSelectionVx::~TDBVertGridSelectionVx() = default;

void TDBVertGridSelectionVx::SelectionChanged() {
  if (FGrid) FGrid->SelectionChanged();
}

// The common test for rows that can be selected. Null stands for an index outside the grid, a row
// without a field row, or a row of height 0.
TFieldRowVx* TDBVertGridSelectionVx::SelectableRowAt(Integer Index) {
  if (!FGrid || Index < 0 || Index >= FGrid->RowCount()) return nullptr;
  TFieldRowVx* R = FGrid->FieldRowAtRow(Index);
  if (!R || FGrid->RowHeights(Index) < 1) return nullptr;
  return R;
}

void TDBVertGridSelectionVx::Clear() {
  const TDBVertGridSelectionTypeVx Former = FSelectionType;
  // Reset before the data is cleared, so that a repaint set off by the cases below already sees no
  // selection. Former remembers what has to be cleaned up.
  FSelectionType = vgstNonVx;
  const auto ShowEditorAgain = [this] {
    if (FGrid && FGrid->Options().Contains(dgvhAlwaysShowEditor) && FGrid->CanEditorMode()) FGrid->ShowEditor();
  };
  // Runs after the switch, also when a case throws, and brings the editor back in grids that show
  // it all the time.
  TScopeGuard Again([&] { ShowEditorAgain(); });
  switch (Former) {
    case vgstRowsVx:
      FRows->Clear();
      break;
    case vgstRectangleVx:
      FAnchorRowIndex = -1;
      FShipRowIndex = -1;
      SelectionChanged();
      break;
    case vgstAllVx:
      SelectionChanged();
      break;
    case vgstNonVx:
      break;
  }
}

void TDBVertGridSelectionVx::SelectAll() {
  if (FSelectionType == vgstAllVx) return;
  if (FSelectionType != vgstNonVx) Clear();
  FSelectionType = vgstAllVx;
  SelectionChanged();
}

void TDBVertGridSelectionVx::SelectAllDataCells() {
  if (FSelectionType != vgstNonVx) Clear();
  FAnchorRowIndex = 0;
  // Every grid row: category rows and hidden rows hold no selectable data cell.
  FShipRowIndex = FGrid && FGrid->VisibleFieldRowCount() > 0 ? FGrid->RowCount() - 1 : -1;
  FSelectionType = vgstRectangleVx;
  SelectionChanged();
}

// Sets the range of data cells by its two ends. Equal ends mean no selection: 3 and 3 give
// vgstNonVx, and moving the ship to 5 then selects rows 3 to 5.
void TDBVertGridSelectionVx::SetRangeSelection(Integer AAnchor, Integer AShip) {
  if (AAnchor == FAnchorRowIndex && AShip == FShipRowIndex) return;
  if (FSelectionType != vgstRectangleVx) Clear();
  FAnchorRowIndex = AAnchor;
  FShipRowIndex = AShip;
  FSelectionType = AAnchor == AShip ? vgstNonVx : vgstRectangleVx;
  SelectionChanged();
}

bool TDBVertGridSelectionVx::IsCellSelected(Integer ACol, Integer ARow) {
  switch (FSelectionType) {
    case vgstRowsVx:
      return FRows->IsRowSeleced(ARow);
    case vgstRectangleVx:
      // A range covers the data column only, whereas a row selection covers every column and
      // vgstAllVx every cell, category rows included.
      if (!FGrid || ACol != FGrid->DataColOffset() || FAnchorRowIndex < 0) return false;
      if (!SelectableRowAt(ARow)) return false;
      return Between(ARow, FAnchorRowIndex, FShipRowIndex);
    case vgstAllVx:
      return true;
    case vgstNonVx:
      break;
  }
  return false;
}

// Moves the free end of the selection by Distance rows, upwards if negative, with the current row
// as the fixed end. RowsMode works on the row list, otherwise on the range of data cells.
void TDBVertGridSelectionVx::MoveSelectionShip(bool RowsMode, Integer Distance) {
  if (!FGrid) return;
  const Integer C = FGrid->Row();
  const Integer N = FGrid->RowCount();
  const auto Bound = [&](Integer T) { return Distance < 0 ? std::max<Integer>(T, 0) : std::min<Integer>(T, N - 1); };
  // A step never ends on a category row or a row of height 0: the ship goes
  // on to the next selectable row, or back to the last one before the end
  // of the grid, so that every key press selects a row the user sees.
  const auto Land = [&](Integer From, Integer T) {
    // Moving from row 2 to 3 where 3 is a category row lands on 4. If nothing selectable follows,
    // the second loop walks back towards From and stops there at the latest.
    if (T == From || SelectableRowAt(T)) return T;
    const Integer Step = T > From ? 1 : -1;
    for (Integer I = T + Step; I >= 0 && I < N; I += Step)
      if (SelectableRowAt(I)) return I;
    for (Integer I = T - Step; I != From; I -= Step)
      if (SelectableRowAt(I)) return I;
    return From;
  };
  Integer T;
  if (!RowsMode) {
    const Integer P = FShipRowIndex == -1 ? C : FShipRowIndex;
    T = Land(P, Bound(P + Distance));
    SetRangeSelection(C, T);
  } else {
    TFieldRowSelectionListVx* L = FRows.get();
    Integer P;
    // A ship of -1 means that no movement has begun, so the current row is selected and becomes
    // the starting point. Nothing here sets the selection type; Notify does so when a row is
    // added.
    if (L->FShipRowIndex == -1) {
      TFieldRowVx* Current = SelectableRowAt(C);
      L->FShipRowIndex = C;
      L->FAnchorSelected = !L->IsFieldRowSeleced(Current);
      L->AddSelectedRow(Current);
      P = C;
    } else {
      P = L->FShipRowIndex;
    }
    T = Land(P, Bound(P + Distance));
    const Integer S = L->FShipRowIndex;
    if (Distance < 0) {
      // With the ship below the current row, moving up shrinks the selection: current 2, ship 6,
      // target 5 removes row 6. Otherwise it grows: current 6, ship 5, target 4 adds row 4. The
      // current row itself is never removed here.
      if (C < S) {
        for (Integer I = T + 1; I <= S; ++I)
          if (I != C) L->RemoveSelectedRow(SelectableRowAt(I));
      } else {
        for (Integer I = T; I <= S - 1; ++I) L->AddSelectedRow(SelectableRowAt(I));
      }
    } else {
      // The mirror case for moving down: current 6, ship 3, target 4 removes row 3, while current
      // 2, ship 3, target 5 adds rows 4 and 5.
      if (S < C) {
        for (Integer I = S; I <= T - 1; ++I) L->RemoveSelectedRow(SelectableRowAt(I));
      } else {
        for (Integer I = S + 1; I <= T; ++I) L->AddSelectedRow(SelectableRowAt(I));
      }
    }
    L->FShipRowIndex = T;
  }
  FGrid->ClampInView(TGridCoord{FGrid->Col(), T}, true, true);
}

// ---------------------------------------------------------------------------
// The grid's side

void TCustomDBVertGridVx::CheckClearSelection() {
  if (!FSelection) return;
  if (FOptionsVx.Contains(dgvhClearSelectionVx)) FSelection->Clear();
  // Reset even if the option keeps the selection, so that the next MoveSelectionShip in rows mode
  // starts from the current row and not from an old ship.
  FSelection->Rows()->FShipRowIndex = -1;
}

void TCustomDBVertGridVx::ClearSelection() {
  if (FSelection) FSelection->Clear();
}

void TCustomDBVertGridVx::SelectionChanged() { RefreshEditorAndRepaint(); }

void TCustomDBVertGridVx::FieldRowExtracting(TFieldRowVx* Row) {
  // A row leaving the grid is taken off the list first, so that the list keeps no pointer to it.
  if (FSelection) FSelection->Rows()->RemoveSelectedRow(Row);
}

}  // namespace vx
