// The axis model: counts, lengths, the prefix sums, the binary search,
// visible cells, scroll positions, moves and the array routines. The axes
// are laid out by a windowless grid, so their client extents are the grid's
// size.

#include <gtest/gtest.h>

#include <vector>

#include "grids/GridsVx.h"
#include "grids/tests/GridTestErrors.h"

namespace vx {
namespace {

using namespace gridarrays;

// The array type has no list constructor, so the values are copied one by one after SetLength. The
// casts are there because the array counts in Integer and the vector in size_t.
TGridLenArrayVx Lens(const std::vector<Integer>& V) {
  TGridLenArrayVx A;
  A.SetLength(static_cast<Integer>(V.size()));
  for (size_t I = 0; I < V.size(); ++I) A[static_cast<Integer>(I)] = V[I];
  return A;
}

// Copies the range from Data() to Data() plus Length(), so that a whole array can be compared with
// a literal and a failure prints its elements.
std::vector<Integer> ToVector(const TGridLenArrayVx& A) {
  return std::vector<Integer>(A.Data(), A.Data() + A.Length());
}

TGridPosArrayVx Positions(const std::vector<Int64>& V) {
  TGridPosArrayVx A;
  A.SetLength(static_cast<Integer>(V.size()));
  for (size_t I = 0; I < V.size(); ++I) A[static_cast<Integer>(I)] = V[I];
  return A;
}

using test::ErrorOf;

// A grid without border or scroll bars whose rows are the axis under test:
// no fixed rows, so the client height is the room for scrolling rows.
struct RowAxis {
  TCustomGridVx G{nullptr};
  // Must stay below G: members are initialised in the order of their declaration, and this
  // initialiser already calls into the grid.
  TGridAxisDataVx* A = G.VertAxis();
  RowAxis(const std::vector<Integer>& RolLens, Integer ClientLen) {
    // A visible scroll bar would take its share of the 300 by ClientLen area, and the client
    // lengths the tests expect would no longer equal ClientLen.
    G.HorzScrollBar()->SetVisibleMode(sbNeverShowVx);
    G.VertScrollBar()->SetVisibleMode(sbNeverShowVx);
    G.SetFixedRowCount(0);
    G.SetRowCount(static_cast<Integer>(RolLens.size()));
    // SetRowHeights counts from the first row of the grid. With no fixed rows that index is the
    // scrolling index as well, so RolLens[I] goes to scrolling cell I.
    for (size_t I = 0; I < RolLens.size(); ++I) G.SetRowHeights(static_cast<Integer>(I), RolLens[I]);
    G.SetBounds(0, 0, 300, ClientLen);
    G.UpdateBoundaries();
  }
};

TEST(GridArrays, BinarySearchTable) {
  struct Case {
    std::vector<Int64> S;
    Int64 V;
    Integer Index, Offset;
  } Cases[] = {
      {{0, 10, 10, 10, 20}, 10, 2, 0},  // the first probe hits a shared start
      {{0, 10, 10, 10}, 10, 3, 0},      // the last position is reached at once
      {{0, 10, 20, 30}, 25, 2, 5},
      {{0, 10, 20, 30}, -5, 0, -5},
      {{0, 10, 20, 30}, 95, 3, 65},  // past the data the offset exceeds the cell
      {{0}, 7, 0, 7},
      {{0, 3000000000LL, 6000000000LL}, 3000000001LL, 1, 1},
  };
  for (const Case& C : Cases) {
    Integer I = -1, O = -1;
    // The index is the cell whose start is the last one not above the value, and the offset is the
    // distance from that start: 25 among 0, 10, 20, 30 gives cell 2 and 5. Below the first start
    // the index stays 0 and the offset turns negative. Cells that share a start are told apart by
    // the probe order alone.
    BinarySearch(Positions(C.S), C.V, I, O);
    EXPECT_EQ(I, C.Index) << C.V;
    EXPECT_EQ(O, C.Offset) << C.V;
  }
}

TEST(GridArrays, MoveInsertDeleteFill) {
  TGridLenArrayVx A = Lens({1, 2, 3, 4, 5});
  // The element is taken out and put in at its new index, and those between close up: 1 goes from
  // index 0 to 3 while 2, 3 and 4 each move down by one. The call after it moves 5 the other way.
  ArrayMove(A, 0, 3);
  EXPECT_EQ(ToVector(A), (std::vector<Integer>{2, 3, 4, 1, 5}));
  ArrayMove(A, 4, 1);
  EXPECT_EQ(ToVector(A), (std::vector<Integer>{2, 5, 3, 4, 1}));
  // A start equal to the length is allowed and appends. The two new elements are filled before
  // they are compared, so the test does not rely on what an insertion leaves in them.
  ArrayInsertRange(A, 5, 2);
  FillArray(A, 5, 2, 9);
  EXPECT_EQ(ToVector(A), (std::vector<Integer>{2, 5, 3, 4, 1, 9, 9}));
  ArrayDeleteRange(A, 1, 3);
  EXPECT_EQ(ToVector(A), (std::vector<Integer>{2, 1, 9, 9}));
  TGridLenArrayVx Empty;
  // Neither index exists in an empty array, yet the move must return without an error and without
  // adding anything.
  ArrayMove(Empty, 0, 3);
  EXPECT_EQ(Empty.Length(), 0);
}

TEST(GridArrays, BadRangesRaiseAndChangeNothing) {
  struct Case {
    bool Insert;
    Integer Start, Amount;
    const char* Text;
  } Cases[] = {
      {true, 0, -1, "ArrayInsertRange: (Amount < 0)"},
      {true, 5, 1, "ArrayInsertRange: StartIndex > Length(Extents)"},
      {false, 0, -1, "ArrayDeleteRange: (Amount < 0)"},
      {false, 2, 3, "ArrayDeleteRange: StartIndex + Amount > Length(Extents)"},
  };
  for (const Case& C : Cases) {
    // Four elements make 5 the first bad insertion index, and deleting 3 from index 2 would end at
    // 5. Each case gets its own array, so the comparison after the error concerns that call alone.
    TGridLenArrayVx A = Lens({1, 2, 3, 4});
    EXPECT_EQ(ErrorOf([&] {
                if (C.Insert)
                  ArrayInsertRange(A, C.Start, C.Amount);
                else
                  ArrayDeleteRange(A, C.Start, C.Amount);
              }),
              C.Text);
    EXPECT_EQ(ToVector(A), (std::vector<Integer>{1, 2, 3, 4}));
  }
}

TEST(GridAxis, CountErrorsKeepTheAxis) {
  TCustomGridVx G(nullptr);
  TGridAxisDataVx* H = G.HorzAxis();
  EXPECT_EQ(ErrorOf([&] { H->SetRolCelCount(0); }), "RolCelCount can't be less then 1");
  EXPECT_EQ(ErrorOf([&] { H->SetContraCelCount(-1); }), "ContraCelCount can't be less then 0");
  // One of the columns is fixed, so a total of 1 would leave 0 scrolling columns and meets the
  // same check as SetRolCelCount(0).
  EXPECT_EQ(ErrorOf([&] { G.SetColCount(1); }), "RolCelCount can't be less then 1");
  // The axis has five scrolling cells and 2 + 4 is 6, so the error comes from the array routine
  // underneath.
  EXPECT_EQ(ErrorOf([&] { H->DeleteRolCels(2, 4); }), "ArrayDeleteRange: StartIndex + Amount > Length(Extents)");
  EXPECT_NE(ErrorOf([&] { H->SetFixedCelCount(-1); }), "(no error)");
  EXPECT_EQ(H->RolCelCount(), 5);
  EXPECT_EQ(H->FixedCelCount(), 1);
  EXPECT_EQ(H->ContraCelCount(), 0);
  EXPECT_EQ(H->RolLen(), 250);
}

TEST(GridAxis, LengthsAndIndexSpaces) {
  TCustomGridVx G(nullptr);
  TGridAxisDataVx* H = G.HorzAxis();
  // The default length counts for cells added later. Those already there keep 50, which is why the
  // cell lengths below mix 50 and 7.
  H->SetDefaultCelLen(7);
  G.SetContraColCount(2);
  G.SetFixedColCount(2);
  EXPECT_EQ(G.FullColCount(), 9);
  EXPECT_EQ(H->CelCount(), 7);
  // Fixed 0..1 (the old fixed cell keeps 50), scrolling 2..6, contra 7..8.
  EXPECT_EQ(H->CelLens(0), 50);
  EXPECT_EQ(H->CelLens(1), 7);
  EXPECT_EQ(H->CelLens(2), 50);
  EXPECT_EQ(H->CelLens(7), 7);
  // Cell 3 is scrolling cell 1 (3 - 2) and cell 8 is contra cell 1 (8 - 7). Scrolling cell 2 then
  // starts at 50 + 11 = 61, and the second fixed cell ends at 50 + 7 = 57.
  H->SetCelLens(3, 11);
  H->SetCelLens(8, 13);
  EXPECT_EQ(H->RolCelLens(1), 11);
  EXPECT_EQ(H->ContraCelLens(1), 13);
  EXPECT_EQ(H->RolLocCelPosArr(2), 61);
  EXPECT_EQ(H->GetFixedCelPos(2), 57);
  EXPECT_THROW(H->CelLens(9), EInvalidGridOperationVx);
}

TEST(GridAxis, ZeroLengthCellsAndTheLastVisibleCell) {
  // The cells start at 0, 10, 10, 10 and 20. Position 10 is shared by three of them, and the
  // search answers with cell 2, which has no length. Cell 3 shows one pixel of its ten in a client
  // of 11, so it is visible, while the last wholly visible cell is 2, ending at 10.
  RowAxis R({10, 0, 0, 10, 10}, 11);
  EXPECT_EQ(R.A->RolClientLen(), 11);
  Integer C = -1, O = -1;
  R.A->RolCellAtPos(10, C, O);
  EXPECT_EQ(C, 2);
  EXPECT_EQ(O, 0);
  EXPECT_EQ(R.A->RolLastVisCel(), 3);
  EXPECT_EQ(R.A->RolLastFullVisCel(), 2);
}

TEST(GridAxis, OneEmptyCellMapsEveryPosition) {
  RowAxis R({0}, 50);
  EXPECT_EQ(R.A->RolLen(), 0);
  Integer C = -1, O = -1;
  for (Int64 P : {Int64(0), Int64(5), Int64(1000)}) {
    R.A->RolCellAtPos(P, C, O);
    EXPECT_EQ(C, 0);
  }
}

TEST(GridAxis, NoRoomForScrollingCells) {
  RowAxis R({10, 10, 10}, 100);
  R.G.SetFixedRowCount(1);
  // The fixed row takes the full 100 pixels. With nothing left to scroll in, both last-cell
  // queries fall back to the start cell, and the step stays 1 so that scrolling still moves.
  R.G.SetRowHeights(0, 100);
  EXPECT_EQ(R.A->RolClientLen(), 0);
  EXPECT_EQ(R.A->RolLastVisCel(), R.A->RolStartVisCel());
  EXPECT_EQ(R.A->RolLastFullVisCel(), R.A->RolStartVisCel());
  EXPECT_EQ(R.A->ScrollStep(), 1);
}

TEST(GridAxis, ScrollPositionBounds) {
  RowAxis R({10, 10, 10, 10}, 25);
  // The setter accepts positions up to the whole length, 40, and refuses more. CheckRolStartVisPos
  // is stricter: it limits to the length less the client, 40 - 25 = 15, and to 0 below.
  R.A->SetRolStartVisPos(R.A->RolLen());
  EXPECT_EQ(R.A->RolStartVisPos(), 40);
  EXPECT_EQ(ErrorOf([&] { R.A->SetRolStartVisPos(41); }), "RolStartVisPos can't be > RolLen");
  EXPECT_EQ(R.A->RolStartVisPos(), 40);
  EXPECT_EQ(R.A->CheckRolStartVisPos(100), 15);
  EXPECT_EQ(R.A->CheckRolStartVisPos(-5), 0);
}

TEST(GridAxis, SafeSetStartCellByCellAndByPixel) {
  RowAxis R({10, 10, 10, 10, 10}, 25);
  // The largest useful position is 50 - 25 = 25, inside cell 2. Going by cells it moves on to the
  // next cell start, 30; going by pixels it stays at 25.
  R.A->SafeSetRolStartVisCel(4, sstByCellVx);
  // The first cell from which the last cell is still wholly visible.
  EXPECT_EQ(R.A->RolStartVisPos(), 30);
  EXPECT_EQ(R.A->CalcMaxStartCellFor(4), 3);
  R.A->SafeSetRolStartVisCel(4, sstByPixelVx);
  EXPECT_EQ(R.A->RolStartVisPos(), 25);
  R.A->SafeSetRolStartVisCel(-3, sstByPixelVx);
  EXPECT_EQ(R.A->RolStartVisPos(), 0);
  EXPECT_EQ(R.A->CalcMaxStartCellFor(-1), -1);
}

TEST(GridAxis, MoveCellsWithinAreasOnly) {
  TCustomGridVx G(nullptr);
  G.SetContraColCount(2);
  TGridAxisDataVx* H = G.HorzAxis();
  // Each length is 10 plus the cell's index, so a length found after a move tells where the cell
  // came from. Cell 0 is fixed, 1 to 5 scroll, 6 and 7 are contra cells.
  for (Integer I = 0; I < H->FullCelCount(); ++I) H->SetCelLens(I, 10 + I);
  H->MoveCel(1, 3);
  EXPECT_EQ(H->CelLens(1), 12);
  EXPECT_EQ(H->CelLens(3), 11);
  EXPECT_EQ(H->RolLocCelPosArr(1), 12);
  H->MoveCel(7, 6);
  EXPECT_EQ(H->CelLens(6), 17);
  EXPECT_EQ(ErrorOf([&] { H->MoveCel(0, 3); }), "MoveCel in different areas[FromIndex:0, ToIndex:3");
  EXPECT_EQ(H->CelLens(0), 10);
  EXPECT_EQ(H->CelLens(3), 11);
}

TEST(GridAxis, RightToLeftReflection) {
  TCustomGridVx G(nullptr);
  G.SetBounds(0, 0, 400, 100);
  G.UpdateBoundaries();
  Integer L = 50, R = 114;
  // Each edge is taken from the width of 400 and the two change places, so L remains the smaller:
  // 400 - 114 = 286 and 400 - 50 = 350.
  G.HorzAxis()->SwapRightToLeftPoses(L, R);
  EXPECT_EQ(L, 286);
  EXPECT_EQ(R, 350);
  EXPECT_EQ(G.HorzAxis()->RightToLeftReflect(50), 350);
}

TEST(GridAxis, CompareAxisSize) {
  TCustomGridVx A(nullptr), B(nullptr);
  EXPECT_TRUE(CompareAxisSize(A.HorzAxis(), B.HorzAxis()));
  B.SetColWidths(2, 7);
  EXPECT_FALSE(CompareAxisSize(A.HorzAxis(), B.HorzAxis()));
  // Puts the width back to the default 50, so that the contra column is the one difference left
  // for the last comparison.
  B.SetColWidths(2, 50);
  B.SetContraColCount(1);
  EXPECT_FALSE(CompareAxisSize(A.HorzAxis(), B.HorzAxis()));
}

}  // namespace
}  // namespace vx
