// Coordinates, the axis' array routines and the axis model.

#include <algorithm>
#include <cstring>

#include "grids/GridsVx.h"

namespace vx {

// Keeps the cell lengths of one axis and turns them into pixel positions and visible cells. A full
// index runs through the fixed cells, then the rolling ones, then the contra cells, each group
// with its own array. A change to the rolling cells only marks their positions obsolete;
// CheckUpdateRolCelPosArr rebuilds them on the next read, finds the visible cells again and tells
// the grid, so direct reads of the position array need that check first. Scrolling stores a pixel
// position and derives the cells from it. Without a grid the notifications are skipped.
TGridCoord GridCoord(Integer X, Integer Y) { return TGridCoord{X, Y}; }

// Takes the two corners in any order. Right and Bottom are inside the rectangle, as
// PointInGridRect tests them, so equal corners give a rectangle of one cell.
TGridRect GridRect(TGridCoord Coord1, TGridCoord Coord2) {
  TGridRect R;
  R.Left = std::min(Coord1.X, Coord2.X);
  R.Right = std::max(Coord1.X, Coord2.X);
  R.Top = std::min(Coord1.Y, Coord2.Y);
  R.Bottom = std::max(Coord1.Y, Coord2.Y);
  return R;
}

bool PointInGridRect(Integer Col, Integer Row, const TGridRect& Rect) {
  return Col >= Rect.Left && Col <= Rect.Right && Row >= Rect.Top && Row <= Rect.Bottom;
}

bool EqualGridRect(const TGridRect& Rect1, const TGridRect& Rect2) { return Rect1 == Rect2; }

template <class T>
void TGridPodArrayVx<T>::SetLength(Integer N) {
  if (N == FLength) return;
  if (N <= 0) {
    std::free(FData);
    FData = nullptr;
    FLength = 0;
    return;
  }
  // realloc moves large blocks by remapping pages, so no second copy is held.
  void* P = std::realloc(FData, static_cast<size_t>(N) * sizeof(T));
  // A failed realloc leaves the old block alone, and FData and FLength are not yet changed, so the
  // array still holds its old content after the throw.
  if (!P) throw EOutOfMemory("Out of memory");
  FData = static_cast<T*>(P);
  FLength = N;
}

// realloc moves elements as raw bytes, which suits plain integers such as these two.
template class TGridPodArrayVx<Integer>;
template class TGridPodArrayVx<Int64>;

namespace gridarrays {

void SwapInteger(Integer& A, Integer& B) { std::swap(A, B); }

// Takes one element out and puts it back so that it ends at EndIndex, shifting those between by
// one. With 10, 20, 30, 40 a move from 0 to 2 gives 20, 30, 10, 40, and from 2 to 0 gives 30, 10,
// 20, 40. The indexes are not checked here; MoveCel checks them first.
void ArrayMove(TGridLenArrayVx& Extents, Integer StartIndex, Integer EndIndex) {
  if (Extents.Length() == 0 || StartIndex == EndIndex) return;
  Integer* D = Extents.Data();
  if (StartIndex < EndIndex)
    std::rotate(D + StartIndex, D + StartIndex + 1, D + EndIndex + 1);
  else
    std::rotate(D + EndIndex, D + StartIndex, D + StartIndex + 1);
}

// Opens a gap of Amount elements at StartIndex; an index equal to the length appends. The gap
// still holds leftover values, which InsertRolCels overwrites through FillArray.
void ArrayInsertRange(TGridLenArrayVx& Extents, Integer StartIndex, Integer Amount) {
  if (Amount < 0) throw Exception("ArrayInsertRange: (Amount < 0)");
  if (StartIndex > Extents.Length()) throw Exception("ArrayInsertRange: StartIndex > Length(Extents)");
  if (StartIndex < 0) throw Exception("ArrayInsertRange: StartIndex < 0");
  const Integer OldLen = Extents.Length();
  Extents.SetLength(OldLen + Amount);
  std::memmove(Extents.Data() + StartIndex + Amount, Extents.Data() + StartIndex,
               static_cast<size_t>(OldLen - StartIndex) * sizeof(Integer));
}

void ArrayDeleteRange(TGridLenArrayVx& Extents, Integer StartIndex, Integer Amount) {
  if (Amount < 0) throw Exception("ArrayDeleteRange: (Amount < 0)");
  if (StartIndex < 0) throw Exception("ArrayDeleteRange: StartIndex < 0");
  // Added in 64 bits, so a large Amount cannot wrap round and pass the test.
  if (Int64(StartIndex) + Amount > Extents.Length())
    throw Exception("ArrayDeleteRange: StartIndex + Amount > Length(Extents)");
  const Integer OldLen = Extents.Length();
  // The tail is moved down before the array shrinks, since shrinking gives up the memory it stood
  // in.
  std::memmove(Extents.Data() + StartIndex, Extents.Data() + StartIndex + Amount,
               static_cast<size_t>(OldLen - StartIndex - Amount) * sizeof(Integer));
  Extents.SetLength(OldLen - Amount);
}

void FillArray(TGridLenArrayVx& Extents, Integer StartIndex, Integer Count, Integer Value) {
  std::fill(Extents.Data() + StartIndex, Extents.Data() + StartIndex + Count, Value);
}

// Finds the cell whose start is the last one not beyond V, and V's distance from that start. With
// starts 0, 40, 80 a V of 50 gives index 1, offset 10. A V before the first start gives a negative
// offset, and one past the last start gives the last index with an offset that may exceed the
// cell. Where zero-length cells share a start, the index may be that of any of them.
void BinarySearch(const TGridPosArrayVx& S, Int64 V, Integer& Index, Integer& Offset) {
  const Integer N = S.Length();
  if (N == 0) {
    Index = 0;
    Offset = 0;
    return;
  }
  Integer I;
  if (V <= S[0]) {
    I = 0;
  } else if (V >= S[N - 1]) {
    I = N - 1;
  } else {
    // S[Lo] stays below V and S[Hi] above it. The middle rounds down, so once the two are
    // neighbours Next equals P and the search ends on the lower one.
    Integer Lo = 0, Hi = N - 1, P = Hi / 2;
    for (;;) {
      Integer Next;
      if (V < S[P]) {
        Hi = P;
        Next = (P + Lo) / 2;
      } else if (V > S[P]) {
        Lo = P;
        Next = (P + Hi) / 2;
      } else {
        break;
      }
      if (Next == P) break;
      P = Next;
    }
    I = P;
  }
  Index = I;
  Offset = static_cast<Integer>(V - S[I]);
}

}  // namespace gridarrays

using namespace gridarrays;

// Compares total counts and lengths through the full index only; how the cells are divided into
// fixed, rolling and contra does not matter.
bool CompareAxisSize(const TGridAxisDataVx* Axis1, const TGridAxisDataVx* Axis2) {
  if (Axis1->FullCelCount() != Axis2->FullCelCount()) return false;
  for (Integer I = 0; I < Axis1->FullCelCount(); ++I)
    if (Axis1->CelLens(I) != Axis2->CelLens(I)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Counts

void TGridAxisDataVx::SetFixedCelCount(Integer Value) {
  if (Value == FFixedCelCount) return;
  if (Value < 0) throw Exception("FixedCelCount can't be less then 0");
  // Resized before the count is stored, so a failed allocation leaves the count matching the
  // array. New cells get the default length.
  FFixedCelLens.resize(static_cast<size_t>(Value), FDefaultCelLen);
  FFixedCelCount = Value;
  if (FGrid) {
    FGrid->CellCountChanged();
    FGrid->UpdateBoundaries();
  }
}

void TGridAxisDataVx::SetContraCelCount(Integer Value) {
  if (Value == FContraCelCount) return;
  if (Value < 0) throw Exception("ContraCelCount can't be less then 0");
  FContraCelLens.resize(static_cast<size_t>(Value), FDefaultCelLen);
  FContraCelCount = Value;
  if (FGrid) {
    FGrid->CellCountChanged();
    FGrid->UpdateBoundaries();
  }
}

void TGridAxisDataVx::SetRolCelCount(Integer Value) {
  if (Value == FRolCelCount) return;
  // At least one rolling cell must remain when the count is set here.
  if (Value < 1) throw Exception("RolCelCount can't be less then 1");
  if (Value > FRolCelCount)
    InsertRolCels(FRolCelCount, Value - FRolCelCount);
  else
    DeleteRolCels(Value, FRolCelCount - Value);
}

void TGridAxisDataVx::InsertRolCels(Integer StartIndex, Integer Amount) {
  // Grow the positions first: a failure then leaves the lengths untouched.
  const Integer NewCount = FRolCelLens.Length() + Amount;
  if (Amount < 0) throw Exception("ArrayInsertRange: (Amount < 0)");
  if (StartIndex > FRolCelLens.Length()) throw Exception("ArrayInsertRange: StartIndex > Length(Extents)");
  if (NewCount > FRolLocCelPosArr.Length()) FRolLocCelPosArr.SetLength(NewCount);
  ArrayInsertRange(FRolCelLens, StartIndex, Amount);
  FillArray(FRolCelLens, StartIndex, Amount, FDefaultCelLen);
  // Brings the positions to exactly one entry per rolling cell, which BinarySearch relies on, as
  // it takes its range from the array's length. Their values wait for the next rebuild.
  FRolLocCelPosArr.SetLength(FRolCelLens.Length());
  FRolCelCount = FRolCelLens.Length();
  FRolLocCelPosArrObsolete = true;
  if (FGrid) FGrid->CellCountChanged();
}

void TGridAxisDataVx::DeleteRolCels(Integer StartIndex, Integer Amount) {
  ArrayDeleteRange(FRolCelLens, StartIndex, Amount);
  FRolLocCelPosArr.SetLength(FRolCelLens.Length());
  FRolCelCount = FRolCelLens.Length();
  FRolLocCelPosArrObsolete = true;
  if (FGrid) FGrid->CellCountChanged();
}

void TGridAxisDataVx::SetFrozenCelCount(Integer Value) {
  if (Value == FFrozenCelCount) return;
  FFrozenCelCount = Value;
  if (FGrid) FGrid->UpdateBoundaries();
}

// ---------------------------------------------------------------------------
// Lengths

Integer TGridAxisDataVx::CelLens(Integer Index) const {
  // The full index covers all three groups. With 2 fixed cells and a CelCount() of 7, index 1 is
  // fixed cell 1, index 3 is rolling cell 1 and index 7 is contra cell 0.
  if (Index < 0 || Index >= FullCelCount()) throw EInvalidGridOperationVx("Grid index out of range");
  if (Index < FFixedCelCount) return FFixedCelLens[Index];
  if (Index < CelCount()) return FRolCelLens[Index - FFixedCelCount];
  return FContraCelLens[Index - CelCount()];
}

void TGridAxisDataVx::SetCelLens(Integer Index, Integer Value) {
  if (Index < 0 || Index >= FullCelCount()) throw EInvalidGridOperationVx("Grid index out of range");
  if (Index < FFixedCelCount)
    SetFixedCelLens(Index, Value);
  else if (Index < CelCount())
    SetRolCelLens(Index - FFixedCelCount, Value);
  else
    SetContraCelLens(Index - CelCount(), Value);
}

void TGridAxisDataVx::SetFixedCelLens(Integer Index, Integer Value) {
  const Integer Old = FFixedCelLens[Index];
  if (Old == Value) return;
  FFixedCelLens[Index] = Value;
  if (FGrid) FGrid->CelLenChanged(this, Index, Old);
}

void TGridAxisDataVx::SetRolCelLens(Integer Index, Integer Value) {
  const Integer Old = FRolCelLens[Index];
  if (Old == Value) return;
  FRolCelLens[Index] = Value;
  // Set before the grid is told, so that a position read from within those calls is already
  // rebuilt with the new length.
  FRolLocCelPosArrObsolete = true;
  if (FGrid) {
    // The grid is given the full index, so the fixed count is added back to the rolling one.
    FGrid->CelLenChanged(this, Index + FFixedCelCount, Old);
    FGrid->CellCountChanged();
  }
}

void TGridAxisDataVx::SetContraCelLens(Integer Index, Integer Value) {
  const Integer Old = FContraCelLens[Index];
  if (Old == Value) return;
  FContraCelLens[Index] = Value;
  if (FGrid) FGrid->CelLenChanged(this, Index + CelCount(), Old);
}

// Sums the lengths before Index; an Index beyond the fixed cells gives the length of all of them.
Integer TGridAxisDataVx::GetFixedCelPos(Integer Index) const {
  Integer P = 0;
  for (Integer I = 0; I < Index && I < FFixedCelCount; ++I) P += FFixedCelLens[I];
  return P;
}

Int64 TGridAxisDataVx::RolLocCelPosArr(Integer Index) {
  CheckUpdateRolCelPosArr();
  return FRolLocCelPosArr[Index];
}

// ---------------------------------------------------------------------------
// Moving

void TGridAxisDataVx::MoveCel(Integer FromIndex, Integer ToIndex) {
  const auto Area = [this](Integer I) {
    if (I < 0 || I >= FullCelCount()) return -1;
    return I < FFixedCelCount ? 0 : I < CelCount() ? 1 : 2;
  };
  const Integer A = Area(FromIndex);
  // A cell can move only within its own group, and an index out of range is refused too. The
  // rotations below rely on this for their bounds.
  if (A < 0 || A != Area(ToIndex))
    throw Exception("MoveCel in different areas[FromIndex:%D, ToIndex:%D", {FromIndex, ToIndex});
  if (A == 0) {
    std::vector<Integer>& L = FFixedCelLens;
    if (FromIndex < ToIndex)
      std::rotate(L.begin() + FromIndex, L.begin() + FromIndex + 1, L.begin() + ToIndex + 1);
    else
      std::rotate(L.begin() + ToIndex, L.begin() + FromIndex, L.begin() + FromIndex + 1);
  } else if (A == 1) {
    ArrayMove(FRolCelLens, FromIndex - FFixedCelCount, ToIndex - FFixedCelCount);
    // The order of the lengths changed, so the starts between the two indexes no longer hold. The
    // other two groups keep no stored positions here.
    FRolLocCelPosArrObsolete = true;
  } else {
    std::vector<Integer>& L = FContraCelLens;
    const Integer F = FromIndex - CelCount(), T = ToIndex - CelCount();
    if (F < T)
      std::rotate(L.begin() + F, L.begin() + F + 1, L.begin() + T + 1);
    else
      std::rotate(L.begin() + T, L.begin() + F, L.begin() + F + 1);
  }
  if (FGrid) FGrid->AxisMoved(this, FromIndex, ToIndex);
}

// ---------------------------------------------------------------------------
// Layout values

void TGridAxisDataVx::CheckUpdateAxises() {
  if (FGrid)
    FGrid->CheckUpdateAxises();
  else
    CheckUpdateRolCelPosArr();
}

Integer TGridAxisDataVx::GridClientStart() {
  CheckUpdateAxises();
  return FGridClientStart;
}

Integer TGridAxisDataVx::GridClientStop() {
  CheckUpdateAxises();
  return FGridClientStop;
}

Int64 TGridAxisDataVx::RolLen() {
  // Also keeps the code below from reading index -1.
  if (FRolCelCount == 0) return 0;
  return RolLocCelPosArr(FRolCelCount - 1) + FRolCelLens[FRolCelCount - 1];
}

Integer TGridAxisDataVx::RolInClientBoundary() {
  // Where the last rolling cell ends on screen. With a fixed boundary of 50, a rolling length of
  // 300 and a scroll position of 100 it is 250; it is cut off at FContraStart when that comes
  // first.
  const Int64 End = FFixedBoundary + RolLen() - FRolStartVisPos;
  return static_cast<Integer>(std::min<Int64>(FContraStart, End));
}

bool TGridAxisDataVx::InEndOfRol() { return FFixedBoundary + RolLen() - FRolStartVisPos <= FContraStart; }

// A twentieth of the room between the fixed and contra parts, but at least 1 so that a narrow view
// still moves.
Integer TGridAxisDataVx::ScrollStep() const { return std::max(1, (FContraStart - FFixedBoundary) / 20); }

// ---------------------------------------------------------------------------
// Scroll position

void TGridAxisDataVx::SetRolStartVisPos(Int64 Value) {
  if (Value == FRolStartVisPos) return;
  if (Value > RolLen()) throw Exception("RolStartVisPos can't be > RolLen");
  const Int64 Old = FRolStartVisPos;
  FRolStartVisPos = Value;
  CheckUpdateRolCelPosArr();
  // The check above returns at once when the positions are current, so the visible cells are found
  // here for the new scroll position.
  UpdateVisCells();
  if (FGrid) FGrid->RolPosAxisChanged(this, Old);
}

Int64 TGridAxisDataVx::CheckRolStartVisPos(Int64 ARolStartVisPos) {
  // The order of the two limits matters: when the cells are shorter than the view, RolLen() -
  // RolClientLen() is negative and the second limit brings it to 0.
  Int64 P = std::min<Int64>(ARolStartVisPos, RolLen() - RolClientLen());
  return std::max<Int64>(P, 0);
}

// Scrolls so that NewStartCell comes first, as far as the end allows. With four cells of 40 and
// room for 100 the furthest position is 60, and cell 2 starts at 80. By cell, the view goes to 80,
// the start of a whole cell, with 20 left empty at the end; otherwise it stops at 60.
void TGridAxisDataVx::SafeSetRolStartVisCel(Integer NewStartCell, TScrollStepTypeVx ScrollStepType) {
  NewStartCell = std::clamp(NewStartCell, 0, std::max(0, FRolCelCount - 1));
  const Int64 P = RolLocCelPosArr(NewStartCell);
  const Int64 Max = RolLen() - RolClientLen();
  if (P <= Max)
    SetRolStartVisPos(CheckRolStartVisPos(P));
  else if (ScrollStepType == sstByCellVx)
    SetRolStartVisPos(RolLocCelPosArr(CalcMaxStartCellFor(FRolCelCount - 1)));
  else
    SetRolStartVisPos(CheckRolStartVisPos(Max));
}

// The earliest cell from which RolFinishCell still fits in the view completely. With cells of 40
// and room for 100, finishing at cell 3 (end 160) gives cell 2, as starting at cell 1 would need
// 120. A finishing cell larger than the room is its own answer.
Integer TGridAxisDataVx::CalcMaxStartCellFor(Integer RolFinishCell) {
  if (RolFinishCell < 0) return RolFinishCell;
  const Int64 End = RolLocCelPosArr(RolFinishCell) + FRolCelLens[RolFinishCell];
  const Int64 Room = RolClientLen();
  Integer Result = RolFinishCell;
  for (Integer I = RolFinishCell; I >= 0; --I) {
    // The array may be read directly because RolLocCelPosArr above has just brought it up to date.
    if (End - FRolLocCelPosArr[I] > Room) break;
    Result = I;
  }
  return Result;
}

void TGridAxisDataVx::RolCellAtPos(Int64 Pos, Integer& ACel, Integer& ACelOffset) {
  CheckUpdateRolCelPosArr();
  BinarySearch(FRolLocCelPosArr, Pos, ACel, ACelOffset);
}

Integer TGridAxisDataVx::RolLastVisCel() {
  // A rebuild also refreshes the stored visible cells, so the check comes before the field is
  // read.
  CheckUpdateRolCelPosArr();
  return FRolLastVisCel;
}

Integer TGridAxisDataVx::RolLastFullVisCel() {
  CheckUpdateRolCelPosArr();
  return FRolLastFullVisCel;
}

void TGridAxisDataVx::UpdateVisCells() {
  // Comes first, because GetLastVisibleCell compares with FRolStartVisCel.
  BinarySearch(FRolLocCelPosArr, FRolStartVisPos, FRolStartVisCel, FRolStartVisCelOfst);
  GetLastVisibleCell(FRolLastVisCel, FRolLastFullVisCel);
}

void TGridAxisDataVx::GetLastVisibleCell(Integer& LastVis, Integer& LastFullVis) {
  LastVis = -1;
  LastFullVis = -1;
  // Without room between the fixed and contra parts, or without rolling cells, the first visible
  // cell stands for the last one too.
  if (FFixedBoundary >= FContraStart || FRolCelCount == 0) {
    LastVis = LastFullVis = FRolStartVisCel;
    return;
  }
  // The last visible pixel, counted in rolling positions.
  const Int64 A = FRolStartVisPos + RolClientLen() - 1;
  Integer C, F;
  BinarySearch(FRolLocCelPosArr, A, C, F);
  while (C + 1 < FRolCelCount && FRolLocCelPosArr[C + 1] <= A) ++C;
  // The offset is that of the cell the search returned; after skipping
  // zero-length cells it is measured from the new cell's start.
  const Int64 Off = A - FRolLocCelPosArr[C];
  LastVis = C;
  // The last cell is full only if its final pixel is visible. With cells of 40 from position 0 and
  // room for 100, A is 99, cell 2 shows 20 pixels and the last full cell is 1; with room for 120
  // it is 2. The first visible cell is kept even when it is cut off.
  LastFullVis = (Off < Int64(FRolCelLens[C]) - 1 && C > FRolStartVisCel) ? C - 1 : C;
  (void)F;
}

// ---------------------------------------------------------------------------
// Rebuilding

void TGridAxisDataVx::UpdateRolCelPosArr() {
  // Each start is the sum of the lengths before it, so 30, 0, 50 gives 0, 30, 30. The sum is
  // 64-bit, as many rows can exceed the range of an Integer.
  Int64 P = 0;
  for (Integer I = 0; I < FRolCelCount; ++I) {
    FRolLocCelPosArr[I] = P;
    P += FRolCelLens[I];
  }
  UpdateVisCells();
  FRolLocCelPosArrObsolete = false;
}

void TGridAxisDataVx::CheckUpdateRolCelPosArr() {
  if (!FRolLocCelPosArrObsolete) return;
  UpdateRolCelPosArr();
  // The flag is already cleared by now, so a position read by the grid during this call does not
  // start another rebuild.
  if (FGrid) FGrid->RolSizeUpdated();
}

// Mirrors a span within the client width. The ends change places so that Pos1 stays the smaller:
// in a width of 200, 10 to 50 becomes 150 to 190.
void TGridAxisDataVx::SwapRightToLeftPoses(Integer& Pos1, Integer& Pos2) const {
  const Integer W = FWinClientBoundSto - FWinClientBoundSta;
  const Integer Old2 = Pos2;
  Pos2 = W - Pos1;
  Pos1 = W - Old2;
}

}  // namespace vx
