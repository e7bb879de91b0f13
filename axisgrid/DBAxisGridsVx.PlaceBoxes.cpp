// DBAxisGridsVx: the place boxes of in-cell controls and the grid's cache of
// the boxes of its visible cells.

#include "axisgrid/DBAxisGridsVx.h"

namespace vx {

// Keeps a tree of place boxes for the controls inside a cell, and a column-by-row buffer holding
// one root box for each visible grid cell. ValidateBuffer rebuilds the buffer through UpdateData
// when FBufferValid is false; the grid then fills each box through UpdatePlaceBoxListForCell.
// Lookups go from a grid coordinate through GridToPlaceBoxArrayCoord to GetPlaceBox, then down the
// children by position or control. Boxes are reused between refills, so a list may hold more
// objects than are in use.
VX_IMPLEMENT_CLASS(TInCellPlaceBoxVx)
VX_IMPLEMENT_CLASS(TCellPlaceBoxVisibleListVx)

// ---------------------------------------------------------------------------
// A place box

TInCellPlaceBoxVx::TInCellPlaceBoxVx() : FMargins(std::make_unique<TMargins>(nullptr)) {
  FMargins->SetLeft(0);
  FMargins->SetTop(0);
  FMargins->SetRight(0);
  FMargins->SetBottom(0);
}

TInCellPlaceBoxVx::~TInCellPlaceBoxVx() { ResetChildList(); }

// The first FCount entries are in use and the rest are spares. With 3 allocated and FCount 1, this
// returns the entry at index 1 and makes FCount 2; a new box is made only when no spare is left.
TInCellPlaceBoxVx* TInCellPlaceBoxVx::AddChild() {
  if (!FChildItems) FChildItems = std::make_unique<TObjectListVx>();
  if (FCount < FChildItems->Count()) {
    ++FCount;
    return static_cast<TInCellPlaceBoxVx*>(FChildItems->Items(FCount - 1));
  }
  auto Child = std::make_unique<TInCellPlaceBoxVx>();
  // The unique_ptr still owns the box during Add, so it is freed if Add throws.
  FChildItems->Add(Child.get());
  FCount = FChildItems->Count();
  return Child.release();
}

// Spares are cleared along with the boxes in use, and Clear recurses into their children. The
// objects stay allocated for AddChild.
void TInCellPlaceBoxVx::ClearChildList() {
  if (FChildItems)
    for (Integer I = 0; I < FChildItems->Count(); ++I)
      static_cast<TInCellPlaceBoxVx*>(FChildItems->Items(I))->Clear();
  FCount = 0;
}

void TInCellPlaceBoxVx::ResetChildList() {
  if (FChildItems) {
    // Deleting a child runs its own ResetChildList, so the whole subtree goes, spares included.
    for (Integer I = 0; I < FChildItems->Count(); ++I) delete static_cast<TInCellPlaceBoxVx*>(FChildItems->Items(I));
    FChildItems->Clear();
  }
  FCount = 0;
}

void TInCellPlaceBoxVx::Clear() {
  ClearChildList();
  FControl = nullptr;
  FCtrlClientRect = TRect();
}

// The limit is the allocated count, not FCount, so an index past the boxes in use can return a
// spare.
TInCellPlaceBoxVx* TInCellPlaceBoxVx::GetChildItem(Integer Index) const {
  if (!FChildItems || Index < 0 || Index >= FChildItems->Count()) return nullptr;
  return static_cast<TInCellPlaceBoxVx*>(FChildItems->Items(Index));
}

Integer TInCellPlaceBoxVx::AllocatedChildCount() const { return FChildItems ? FChildItems->Count() : 0; }

// Right and bottom edges are exclusive, so a point on the border of two adjoining boxes belongs to
// one of them. If boxes overlap, the earliest added wins.
TInCellPlaceBoxVx* TInCellPlaceBoxVx::GetChildAtPos(Integer X, Integer Y) {
  for (Integer I = 0; I < FCount; ++I) {
    TInCellPlaceBoxVx* Child = GetChildItem(I);
    const TRect& R = Child->FCtrlClientRect;
    if (X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom) return Child;
  }
  return nullptr;
}

// Searches depth first and does not test this box itself.
TInCellPlaceBoxVx* TInCellPlaceBoxVx::FindChildBoxByControl(TObject* AControl) {
  for (Integer I = 0; I < FCount; ++I) {
    TInCellPlaceBoxVx* Child = GetChildItem(I);
    if (Child->FControl == AControl) return Child;
    if (TInCellPlaceBoxVx* Found = Child->FindChildBoxByControl(AControl)) return Found;
  }
  return nullptr;
}

void TInCellPlaceBoxVx::CancelMode(TCustomDBAxisGridVx*) {
  if (IInCellControlVx* Control = Supports<IInCellControlVx>(FControl)) Control->CancelMode(this);
}

// ---------------------------------------------------------------------------
// The cache of the visible cells' boxes

TCellPlaceBoxVisibleListVx::~TCellPlaceBoxVisibleListVx() { Reset(); }

void TCellPlaceBoxVisibleListVx::ValidateBuffer() {
  if (!FBufferValid) UpdateData();
}

TInCellPlaceBoxVx* TCellPlaceBoxVisibleListVx::GetPlaceBox(Integer ACol, Integer ARow) const {
  if (ACol < 0 || ARow < 0 || ACol >= BufferColCount()) return nullptr;
  const TInCellPlaceBoxArrayVx& Column = FBuffer[static_cast<std::size_t>(ACol)];
  // Columns can differ in length because SetColRowCount lengthens only those it is asked for, so
  // the row is checked per column.
  if (ARow >= static_cast<Integer>(Column.size())) return nullptr;
  return Column[static_cast<std::size_t>(ARow)];
}

Integer TCellPlaceBoxVisibleListVx::BufferRowCount(Integer ACol) const {
  if (ACol < 0 || ACol >= BufferColCount()) return 0;
  return static_cast<Integer>(FBuffer[static_cast<std::size_t>(ACol)].size());
}

namespace {

// One axis: fixed cells, then the visible roll cells, then the contra cells.
Integer AxisToBuffer(TGridAxisDataVx* Axis, Integer X) {
  // With F=1, N=10, S=3 and L=6, roll cell 4 maps to 1 and contra cell 10 to 5. A roll cell must
  // be visible for its result to be meaningful.
  const Integer F = Axis->FixedCelCount();
  const Integer N = Axis->CelCount();
  const Integer S = Axis->RolStartVisCel();
  const Integer L = Axis->RolLastVisCel();
  if (X < F) return X;
  if (X < N) return X - S;
  return X - N + F + (L - S + 1);
}

struct TAxisBlocks {
  Integer F, S, R, C, N;
};

TAxisBlocks BlocksOf(TGridAxisDataVx* Axis) {
  TAxisBlocks B;
  B.F = Axis->FixedCelCount();
  B.S = Axis->RolStartVisCel();
  const Integer L = Axis->RolLastVisCel();
  B.R = Axis->RolCelCount() > 0 ? L - B.S + 1 : 0;
  if (B.R < 0) B.R = 0;
  B.C = Axis->ContraCelCount();
  B.N = Axis->CelCount();
  return B;
}

}  // namespace

TGridCoord TCellPlaceBoxVisibleListVx::GridToPlaceBoxArrayCoord(const TGridCoord& GridCoord) const {
  TGridCoord Result;
  Result.X = AxisToBuffer(FGrid->HorzAxis(), GridCoord.X);
  Result.Y = AxisToBuffer(FGrid->VertAxis(), GridCoord.Y);
  return Result;
}

// Only grows the buffer; a smaller view leaves surplus boxes in place.
void TCellPlaceBoxVisibleListVx::SetColRowCount(Integer AColCount, Integer ARowCount) {
  if (AColCount > BufferColCount()) FBuffer.resize(static_cast<std::size_t>(AColCount));
  for (Integer I = 0; I < AColCount; ++I) {
    TInCellPlaceBoxArrayVx& Column = FBuffer[static_cast<std::size_t>(I)];
    if (ARowCount > static_cast<Integer>(Column.size())) Column.resize(static_cast<std::size_t>(ARowCount), nullptr);
    for (TInCellPlaceBoxVx*& Box : Column)
      if (!Box) Box = new TInCellPlaceBoxVx();
  }
}

// Keeps the boxes and FBufferValid as they are; Reset frees the boxes and invalidates the buffer.
void TCellPlaceBoxVisibleListVx::Clear() {
  for (TInCellPlaceBoxArrayVx& Column : FBuffer)
    for (TInCellPlaceBoxVx* Box : Column)
      if (Box) Box->Clear();
}

void TCellPlaceBoxVisibleListVx::Reset() {
  for (TInCellPlaceBoxArrayVx& Column : FBuffer)
    for (TInCellPlaceBoxVx*& Box : Column) {
      delete Box;
      Box = nullptr;
    }
  FBuffer.clear();
  FBuffer.shrink_to_fit();
  FBufferValid = false;
}

void TCellPlaceBoxVisibleListVx::UpdateRange(Integer BufCol, Integer BufRow, Integer ColCount, Integer RowCount,
                                             Integer GridCol, Integer GridRow) {
  if (ColCount <= 0 || RowCount <= 0) return;
  for (Integer I = 0; I < ColCount; ++I)
    for (Integer J = 0; J < RowCount; ++J) {
      TInCellPlaceBoxVx* Box = GetPlaceBox(BufCol + I, BufRow + J);
      if (Box) FGrid->UpdatePlaceBoxListForCell(GridCol + I, GridRow + J, Box);
    }
}

void TCellPlaceBoxVisibleListVx::UpdateData() {
  const TAxisBlocks X = BlocksOf(FGrid->HorzAxis());
  const TAxisBlocks Y = BlocksOf(FGrid->VertAxis());
  SetColRowCount(X.F + X.R + X.C, Y.F + Y.R + Y.C);
  UpdateRange(0, 0, X.F, Y.F, 0, 0);
  // S counts from the first roll cell, so F is added to get the grid column.
  UpdateRange(X.F, 0, X.R, Y.F, X.F + X.S, 0);
  UpdateRange(0, Y.F, X.F, Y.R, 0, Y.F + Y.S);
  UpdateRange(X.F, Y.F, X.R, Y.R, X.F + X.S, Y.F + Y.S);
  UpdateRange(X.F + X.R, 0, X.C, Y.F, X.N, 0);
  UpdateRange(X.F + X.R, Y.F, X.C, Y.R, X.N, Y.F + Y.S);
  UpdateRange(0, Y.F + Y.R, X.F, Y.C, 0, Y.N);
  UpdateRange(X.F, Y.F + Y.R, X.R, Y.C, X.F + X.S, Y.N);
  UpdateRange(X.F + X.R, Y.F + Y.R, X.C, Y.C, X.N, Y.N);
  // Set last, so an exception during filling leaves the buffer marked for another rebuild.
  FBufferValid = true;
}

}  // namespace vx
